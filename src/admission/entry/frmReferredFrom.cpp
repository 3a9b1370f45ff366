/*
 * Lets the clerk pick a referral source from a grid that re-queries on every change to the search
 * box. referralSources chooses the query: the whole table for empty text, a code lookup for
 * numeric text, and a description lookup otherwise. cmdFind_Click binds the result, upper-cased
 * headings included, into the TextGridModel. Keys in the box or grid and the buttons all end in
 * selectCurrentRow, which stores the row's code and description and accepts. Cancel clears both
 * values and rejects. Form_Load moves the preset code into the box and clears the properties, so
 * they hold nothing until a choice is made.
 */
#include "admission/entry/frmReferredFrom.h"

#include "core/Session.h"
#include "core/modFunctions.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/TextGridModel.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>

namespace {

// These values index both the control array and the captions array, so their order fixes which
// caption each button gets.
enum Option { SelectOption = 0, CancelOption = 1 };

// The referral sources a search text asks for, code first and description second.
Recordset referralSources(Conn& conn, const QString& text)
{
    if (text.isEmpty())
        return conn.query(QStringLiteral("SELECT ReferredFromID AS CODE, Description AS DESCRIPTION "
                                         "FROM Build_File.tbCoReferredFrom ORDER BY ReferredFromID"));
    // Only the code lookup trims the text; the description lookup receives it exactly as typed.
    if (IsNumeric(text))
        return conn.proc(QStringLiteral("Patient_Data..sp_Adm_LoadReferredFromByCode"), {text.trimmed()});
    return conn.proc(QStringLiteral("Patient_Data..sp_Adm_LoadReferredFromByDescription"), {text});
}

// PostgreSQL hands back the column names it folded to small letters.
QStringList headings(const QStringList& columns)
{
    // For example, "code" and "description" become "CODE" and "DESCRIPTION", matching the initial
    // headings whatever the database returns.
    QStringList upper;
    for (const QString& column : columns)
        upper << column.toUpper();
    return upper;
}

} // namespace

frmReferredFrom::frmReferredFrom()
    : Label1(new QLabel(QStringLiteral("Referred From"), this))
    , txtCode(new QLineEdit(this))
    , cmdFind(new QPushButton(this))
    , Frame1(new QGroupBox(this))
    , grdReferredFrom(new QTableView(Frame1))
    , m_rows(new TextGridModel(this))
{
    setObjectName(QStringLiteral("frmReferredFrom"));
    setWindowTitle(QStringLiteral("Referred From"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(twips(0, 0, 6900, 5400).size());

    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twips(120, 165, 1335, 255));
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtCode->setGeometry(twips(1500, 120, 4575, 315));
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setGeometry(twips(6150, 90, 555, 375));
    cmdFind->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));

    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twips(120, 480, 6585, 4200));
    grdReferredFrom->setObjectName(QStringLiteral("grdReferredFrom"));
    grdReferredFrom->setGeometry(twips(105, 180, 6375, 3915));
    grdReferredFrom->setModel(m_rows);
    grdReferredFrom->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdReferredFrom->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdReferredFrom->setSelectionMode(QAbstractItemView::SingleSelection);
    grdReferredFrom->setTabKeyNavigation(false);
    grdReferredFrom->verticalHeader()->hide();
    grdReferredFrom->horizontalHeader()->setStretchLastSection(true);
    // Rows are six pixels taller than the font's line height.
    grdReferredFrom->verticalHeader()->setDefaultSectionSize(grdReferredFrom->fontMetrics().height() + 6);
    // The grid as laid out, before a result is bound to it.
    m_rows->setContents({QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")}, {});
    grdReferredFrom->setColumnWidth(0, 1200 / 15);

    const QString captions[] = {QStringLiteral("&Select"), QStringLiteral("&Cancel")};
    for (int index : {SelectOption, CancelOption}) {
        QPushButton& button = cmdOptions.add(index, new QPushButton(captions[index], this));
        // Select is placed at 3720 twips and Cancel at 3720 + 1515 = 5235 twips.
        button.setGeometry(twips(3720 + 1515 * index, 4800, 1455, 435));
        // Neither button answers to Enter or Escape by itself.
        button.setAutoDefault(false);
    }
    cmdFind->setAutoDefault(false);

    setTabOrder(txtCode, cmdFind);
    setTabOrder(cmdFind, grdReferredFrom);
    setTabOrder(grdReferredFrom, &cmdOptions[SelectOption]);
    setTabOrder(&cmdOptions[SelectOption], &cmdOptions[CancelOption]);

    connect(txtCode, &QLineEdit::textChanged, this, guard([this] { txtCode_Change(); }));
    connect(cmdFind, &QPushButton::clicked, this, guard([this] { cmdFind_Click(); }));
    connect(grdReferredFrom, &QTableView::doubleClicked, this, guard([this] { grdReferredFrom_DblClick(); }));
    cmdOptions.connectEach(&QPushButton::clicked, guard([this](int Index) { cmdOptions_Click(Index); }));
}

// A preset code is searched for first; the properties then read empty until the clerk chooses.
void frmReferredFrom::Form_Load()
{
    {
        // The box of a window opened afresh is empty: only a preset code is a change of it.
        const QSignalBlocker quiet(txtCode);
        // Clearing with signals blocked triggers no search, so the setText that follows raises
        // textChanged only when a preset code is non-empty.
        txtCode->clear();
    }
    txtCode->setText(m_code);
    m_code.clear();
    m_description.clear();
    // The explicit search also runs when no code was preset, so the grid opens with the whole
    // table.
    cmdFind_Click();
}

// A query the database refuses is shown; the window stays open with an empty grid, and Find
// stays enabled to try again.
void frmReferredFrom::cmdFind_Click()
{
    Recordset result;
    try {
        result = referralSources(sessionConnection(), txtCode->text());
    } catch (const DbError& e) {
        // On failure the current headings are kept but re-cased, every row is dropped, and the
        // grid is disabled, so selectCurrentRow finds nothing to take.
        m_rows->setContents(headings(m_rows->header()), {});
        grdReferredFrom->setEnabled(false);
        MsgBox(e.description(), vbOKOnly | vbCritical);
        return;
    }
    grdReferredFrom->setEnabled(!result.isEmpty());
    m_rows->setContents(headings(result.columns()), result.rows());
    // The first row is made current so that Select or Enter in the grid has something to take
    // immediately.
    if (!result.isEmpty())
        grdReferredFrom->setCurrentIndex(m_rows->index(0, 0));
    // Find is disabled only after a successful search; txtCode_Change re-enables it just before
    // searching.
    cmdFind->setEnabled(false);
}

void frmReferredFrom::txtCode_Change()
{
    cmdFind->setEnabled(true);
    cmdFind_Click();
}

void frmReferredFrom::cmdOptions_Click(int Index)
{
    if (Index == SelectOption) {
        selectCurrentRow();
        return;
    }
    // Cancel clears any code the caller preset, so the caller sees no choice.
    m_code.clear();
    m_description.clear();
    reject();
}

void frmReferredFrom::grdReferredFrom_DblClick()
{
    selectCurrentRow();
}

void frmReferredFrom::selectCurrentRow()
{
    const int row = grdReferredFrom->currentIndex().row();
    // row is -1 when the grid has no current index, for example after a failed search.
    if (row < 0 || m_rows->rowCount() == 0)
        return;
    m_code = m_rows->text(row, 0);
    m_description = m_rows->text(row, 1);
    accept();
}

void frmReferredFrom::makeTopRowCurrent()
{
    // rowAt(0) is the row drawn at the top of the viewport, which may be a scrolled-down row; -1
    // when there is none falls back to row 0.
    const int top = grdReferredFrom->rowAt(0);
    grdReferredFrom->setCurrentIndex(m_rows->index(top < 0 ? 0 : top, 0));
}

void frmReferredFrom::txtCode_KeyDown(int KeyCode)
{
    // With no rows the key does nothing, but eventFilter has already consumed it, so Enter does
    // not reach the window.
    if (m_rows->rowCount() == 0)
        return;
    makeTopRowCurrent();
    if (KeyCode == Qt::Key_Down)
        grdReferredFrom->setFocus();
    else
        selectCurrentRow();
}

bool frmReferredFrom::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == txtCode && (key == Qt::Key_Down || enter)) {
            // Return and keypad Enter are both passed on as Key_Return, which txtCode_KeyDown
            // treats as "take the top row".
            txtCode_KeyDown(key == Qt::Key_Down ? Qt::Key_Down : Qt::Key_Return);
            return true;
        }
        if (watched == grdReferredFrom && enter) {
            selectCurrentRow();
            return true;
        }
    }
    // Every other key and event follows FormBase's handling.
    return FormBase::eventFilter(watched, e);
}
