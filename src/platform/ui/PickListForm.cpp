/*
 * A search box over a read-only grid, with keys routed by eventFilter ahead of Qt's defaults. Each
 * change of the box runs LoadGrid through txtSearchStr_Change, which calls the subclass's
 * LoadRows. A row change in the grid may echo a field into the box, and Select, Enter or a
 * double-click lead to cmdSelect_Click, which copies the current row and sets valid_. Two flags
 * keep the echo from looping: movingInCode_ is raised while code moves the current cell, so those
 * moves write nothing into the box, and showingRow_ marks a box change made by the quiet echo, so
 * it does not search. Subclasses react through rowPicked, searchTextChanged and gridLoaded.
 */
#include "platform/ui/PickListForm.h"

#include "platform/sql/DbError.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Prompt.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>

#include <utility>

PickListForm::PickListForm(QWidget* parent)
    : FormBase(parent)
    , txtSearchStr(new QLineEdit(this))
    , grdDispWindow(new QTableWidget(this))
    , cmdSelect(new QPushButton(QStringLiteral("&Select"), this))
    , cmdCancel(new QPushButton(QStringLiteral("&Cancel"), this))
{
    txtSearchStr->setObjectName(QStringLiteral("txtSearchStr"));
    grdDispWindow->setObjectName(QStringLiteral("grdDispWindow"));
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    // Whole-row single selection makes currentRow the one row a pick takes; without Tab
    // navigation, Tab leaves the grid.
    grdDispWindow->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDispWindow->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDispWindow->setSelectionMode(QAbstractItemView::SingleSelection);
    grdDispWindow->setTabKeyNavigation(false);
    // Enter in the grid takes the row instead of moving on.
    setEnterKey(grdDispWindow, EnterKey::Keep);
    setEnterAsTab(true);
    setKeyPreview(true);
    fitRowsToFont();

    connect(txtSearchStr, &QLineEdit::textChanged, this,
            guard([this](const QString& text) { txtSearchStr_Change(text); }));
    connect(grdDispWindow, &QTableWidget::currentCellChanged, this,
            guard([this](int row, int, int previousRow, int) {
                // currentCellChanged also fires when only the column moves; only a new row is
                // handled.
                if (row != previousRow)
                    grdDispWindow_RowColChange(row);
            }));
    connect(grdDispWindow, &QTableWidget::cellDoubleClicked, this, guard([this] {
        // A double-click takes a row under the same rule as Enter in the grid: only while Select
        // is enabled.
        if (cmdSelect->isEnabled())
            cmdSelect_Click();
    }));
    connect(cmdSelect, &QPushButton::clicked, this, guard([this] { cmdSelect_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, guard([this] { cmdCancel_Click(); }));
}

bool PickListForm::hasRows() const
{
    return grdDispWindow->rowCount() > 0;
}

void PickListForm::LoadGrid(const QString& filter)
{
    Recordset rows;
    try {
        rows = LoadRows(filter);
    } catch (const DbError& e) {
        // The clerk sees what the server said; the list stays empty and nothing can be picked.
        // A pick list is the clerk's own step, never part of a save, so no transaction is open.
        MsgBox(e.description(), vbOKOnly | vbCritical);
    }
    // Raised for the whole reload, so clearing, resizing and setCurrentCell(0, 0) never echo into
    // the box, which would search and reload again; the rollback lowers it when LoadGrid returns.
    const QScopedValueRollback inCode(movingInCode_, true);
    // clearContents keeps the old row and column counts, which the recordset's counts then
    // replace.
    grdDispWindow->clearContents();
    grdDispWindow->setColumnCount(rows.columnCount());
    grdDispWindow->setHorizontalHeaderLabels(columnCaptions_.isEmpty() ? rows.columns() : columnCaptions_);
    grdDispWindow->setRowCount(rows.RecordCount());
    // The narrow fixed column left of the data stays blank, as in a grid without row numbers.
    grdDispWindow->setVerticalHeaderLabels(QStringList(rows.RecordCount(), QString()));
    for (int r = 0; r < rows.RecordCount(); ++r) {
        const QVariantList& values = rows.rows().at(r);
        for (int c = 0; c < values.size(); ++c)
            grdDispWindow->setItem(r, c, new QTableWidgetItem(values.at(c).toString()));
    }
    if (hasRows())
        grdDispWindow->setCurrentCell(0, 0);
    // With no rows and no message Select stays disabled, so Enter or a double-click in the grid
    // does nothing; a list with a message keeps it enabled to show that message.
    cmdSelect->setEnabled(hasRows() || !noRowMessage_.isEmpty());
    if (lblTotal)
        lblTotal->setText(QString::number(rows.RecordCount()));
    // Runs after a failed query too, with whatever count rows reports.
    gridLoaded(rows.RecordCount());
}

void PickListForm::startShowing(const QString& criteria, const QString& boxText)
{
    // Resets the last pick and the echo mark, so a window shown again does not report an earlier
    // pick.
    valid_ = false;
    showingRow_ = false;
    {
        // The box holds what the caller handed in (often nothing), whatever the list shows.
        const QSignalBlocker quiet(txtSearchStr);
        txtSearchStr->setText(boxText);
    }
    LoadGrid(criteria);
}

QPushButton* PickListForm::addFindButton(const QRect& place)
{
    auto* find = new QPushButton(this);
    find->setObjectName(QStringLiteral("cmdFind"));
    find->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    find->setGeometry(place);
    // Without focus and auto-default, the find button is never the button Enter presses.
    find->setFocusPolicy(Qt::NoFocus);
    find->setAutoDefault(false);
    find->setEnabled(false);
    return find;
}

QGroupBox* PickListForm::frameTheList(const QString& caption, const QRect& frame, const QRect& grid, const QRect& countCaption,
                                      const QRect& count)
{
    auto* box = new QGroupBox(caption, this);
    box->setFont(makeFont(QStringLiteral("Arial"), 8, true, true));
    box->setGeometry(frame);
    // Moving the grid into the group box makes the grid's rectangle relative to the frame, as are
    // both labels below.
    grdDispWindow->setParent(box);
    // Children would otherwise take the box's bold italic font; the window's own font is set on
    // them instead.
    grdDispWindow->setFont(font());
    grdDispWindow->setGeometry(grid);
    // Makes the labels if missing, so the loop below never meets a null label.
    showRecordCount();
    const std::pair<QLabel*, QRect> labels[] = {{lblTotalCap, countCaption}, {lblTotal, count}};
    for (const auto& [label, place] : labels) {
        label->setParent(box);
        label->setFont(font());
        label->setGeometry(place);
    }
    return box;
}

void PickListForm::showRecordCount()
{
    // Testing lblTotal makes a second call do nothing; LoadGrid writes the count only when the
    // label exists.
    if (lblTotal)
        return;
    lblTotalCap = new QLabel(QStringLiteral("Total Records Listed:"), this);
    lblTotalCap->setObjectName(QStringLiteral("lblTotalCap"));
    lblTotal = new QLabel(QStringLiteral("0"), this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
}

void PickListForm::ShowCurrentRow()
{
    const int row = grdDispWindow->currentRow();
    // Nothing happens without an echo column or without a current row.
    if (quietEchoColumn_ < 0 || row < 0)
        return;
    const QTableWidgetItem* item = grdDispWindow->item(row, quietEchoColumn_);
    // The mark is set before setText, so txtSearchStr_Change sees it and does not search.
    showingRow_ = true;
    txtSearchStr->setText(item ? item->text() : QString());
}

void PickListForm::fitRowsToFont()
{
    grdDispWindow->verticalHeader()->setMinimumSectionSize(0);
    // A zero minimum lets rows fall below the style's minimum; each row is the font's line height
    // plus 6 pixels, 19 for a 13-pixel font.
    grdDispWindow->verticalHeader()->setDefaultSectionSize(grdDispWindow->fontMetrics().height() + 6);
}

void PickListForm::txtSearchStr_Change(const QString& text)
{
    searchTextChanged();
    // exchange reads and clears the mark in one step, so only one change goes without a search.
    const bool echo = std::exchange(showingRow_, false);
    if (!echo)
        LoadGrid(searchesUntrimmed_ ? text : text.trimmed());
}

void PickListForm::grdDispWindow_RowColChange(int row)
{
    // The quiet echo takes precedence over rowEchoesSearch_; rows made current by code are not
    // echoed.
    if (quietEchoColumn_ >= 0) {
        if (!movingInCode_)
            ShowCurrentRow();
        return;
    }
    if (!rowEchoesSearch_ || movingInCode_ || row < 0)
        return;
    const QTableWidgetItem* description = grdDispWindow->item(row, 0);
    // This text is not marked, so its change runs txtSearchStr_Change and loads the rows again.
    txtSearchStr->setText(description ? description->text() : QString());
}

void PickListForm::selectTopVisibleRow()
{
    // rowAt(0) is the row at the top of the viewport, -1 when none is there, which falls back to
    // row 0; scrolled so row 12 shows first, row 12 becomes current. Callers that want the echo
    // call ShowCurrentRow themselves.
    const int top = grdDispWindow->rowAt(0);
    const QScopedValueRollback inCode(movingInCode_, true);
    grdDispWindow->setCurrentCell(top < 0 ? 0 : top, 0);
}

void PickListForm::cmdSelect_Click()
{
    const int row = grdDispWindow->currentRow();
    // Without a current row, a list with a message shows it and stays open; any other list does
    // nothing.
    if (row < 0) {
        if (!noRowMessage_.isEmpty())
            MsgBox(noRowMessage_, vbOKOnly | vbExclamation);
        return;
    }
    QStringList values;
    // One entry per column, an empty cell giving an empty string, so pickedRow always has
    // columnCount entries.
    for (int c = 0; c < grdDispWindow->columnCount(); ++c) {
        const QTableWidgetItem* item = grdDispWindow->item(row, c);
        values << (item ? item->text() : QString());
    }
    pickedRow_ = values;
    // Valid() is already true when rowPicked runs, even for a hook that closes the window itself.
    valid_ = true;
    rowPicked(pickedRow_);
    if (!keepsOpenOnPick_)
        accept();
}

void PickListForm::cmdCancel_Click()
{
    valid_ = false;
    reject();
}

void PickListForm::Form_Activate()
{
    txtSearchStr->setFocus();
    txtSearchStr->selectAll();
}

void PickListForm::showEvent(QShowEvent* e)
{
    // Built without a parent (one shared instance serves every caller), so Qt would centre it
    // on the screen rather than on the caller.
    if (!parentWidget()) {
        // The active window may be null or this window; then Qt's own placement stands.
        const QWidget* owner = QApplication::activeWindow();
        if (owner && owner != this)
            move(owner->frameGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
    FormBase::showEvent(e);
}

void PickListForm::Form_KeyPress(int& KeyAscii)
{
    QWidget* focus = focusWidget();
    const bool onButton = qobject_cast<QPushButton*>(focus) != nullptr;
    // Keys typed in the grid or any other control pass unchanged.
    if (!onButton && !qobject_cast<QLineEdit*>(focus))
        return;
    if (KeyAscii == '\r') {
        // The window moves a text box on by itself; a button keeps Enter unless sent on here.
        if (onButton) {
            SendTab();
            // A KeyAscii of 0 swallows the key.
            KeyAscii = 0;
        }
    } else if (KeyAscii == '\'' && !keepsApostrophe_) {
        KeyAscii = 0;
    } else {
        // A typed 'a' (97) becomes 'A' (65); other characters without an upper case pass
        // unchanged.
        KeyAscii = QChar(KeyAscii).toUpper().unicode();
    }
}

bool PickListForm::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && watched == txtSearchStr) {
        // However the box gets the focus, the clerk types over the whole text; after a click,
        // once the click has placed the cursor.
        QTimer::singleShot(0, txtSearchStr, &QLineEdit::selectAll);
    }
    // Only the widget that holds the focus is acted on.
    if (e->type() == QEvent::KeyPress && watched == focusWidget()) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (key == Qt::Key_Escape) {
            // Escape is always swallowed; it cancels unless Select and Cancel are neither default
            // nor cancel button and escapeCancels_ is off.
            if (!noDefaultOrCancel_ || escapeCancels_)
                cmdCancel_Click();
            return true;
        }
        // This test comes before the plain Down below: with no rows, Down is swallowed and the
        // focus stays in the box.
        if (watched == txtSearchStr && key == Qt::Key_Down && downNeedsRows_) {
            if (hasRows()) {
                selectTopVisibleRow();
                ShowCurrentRow();
                grdDispWindow->setFocus();
            }
            return true;
        }
        if (watched == grdDispWindow && key == Qt::Key_Backspace && backspaceReturns_) {
            txtSearchStr->setFocus();
            txtSearchStr->selectAll();
            return true;
        }
        // Swallowed before the branch that takes the top row, so Enter in the box never picks on
        // such a list.
        if (watched == txtSearchStr && enter && noDefaultOrCancel_)
            return true;
        // Plain Down moves into the grid even when it is empty.
        if (watched == txtSearchStr && key == Qt::Key_Down) {
            if (hasRows())
                selectTopVisibleRow();
            grdDispWindow->setFocus();
            return true;
        }
        // Key-down comes before key-press: Enter in the box takes the top row when there is one.
        if (watched == txtSearchStr && enter && hasRows()) {
            selectTopVisibleRow();
            cmdSelect_Click();
            return true;
        }
        // Enter in the grid is always swallowed, taking a row only while Select is enabled.
        if (watched == grdDispWindow && enter) {
            if (cmdSelect->isEnabled())
                cmdSelect_Click();
            return true;
        }
    }
    return FormBase::eventFilter(watched, e);
}
