/*
 * Records a window's controls as laid out and later puts them back without their handlers running.
 * The constructor walks the window's child tree once and captures the state of each control, menu
 * command and timer in a closure: grids and lists of items go into grids_, everything else into
 * controls_. Each closure holds a QPointer and does nothing once its object is gone. restore()
 * blocks the signals of every recorded widget and command, and of each grid's model, selection
 * model and headers. It then runs grids_ before controls_, lays the grids out again and lets the
 * signals go; startTimers() starts only the timers that ran when the record was made.
 */
#include "platform/ui/LaidOutControls.h"

#include "platform/ui/TextGridModel.h"

#include <QAbstractButton>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QValidator>

#include <memory>

namespace {

// Qt's own parts of a compound control (a list's drop-down, a grid's scroll bars).
bool isQtPart(const QObject& object)
{
    // Qt gives the inner widgets it builds (a spin box's editor, a scroll area's viewport) names
    // with this prefix; their state belongs to the control around them.
    return object.objectName().startsWith(QLatin1String("qt_"));
}

// A control whose children are its own parts, not controls of the window: Qt's compound
// controls and the program's own that say so on their class. A panel of the program is
// recorded control by control, as any frame is.
bool isWholeControl(const QWidget& widget)
{
    // Checked first, so a program class marked whole stops the descent even where it derives from
    // a plain frame.
    if (LaidOutControls::recordedWhole(widget))
        return true;
    // These Qt classes build their own children; walking into them would record those parts as
    // controls of the window.
    return qobject_cast<const QAbstractSpinBox*>(&widget) || qobject_cast<const QComboBox*>(&widget)
        || qobject_cast<const QAbstractScrollArea*>(&widget) || qobject_cast<const QLineEdit*>(&widget)
        || qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QCalendarWidget*>(&widget)
        || qobject_cast<const QToolBar*>(&widget) || qobject_cast<const QMenuBar*>(&widget)
        || qobject_cast<const QTabBar*>(&widget);
}

// The widths and hidden columns of a grid's header, where the grid sizes them.
struct ColumnLayout {
    // One width per column index, as the header had it at recording.
    std::vector<int> widths;
    // Parallel to widths: whether each column was hidden.
    std::vector<bool> hidden;

    static QHeaderView* headerOf(QAbstractItemView& view)
    {
        // Only a table's horizontal header is kept; row heights in its vertical header are not
        // recorded.
        if (auto* table = qobject_cast<QTableView*>(&view))
            return table->horizontalHeader();
        if (auto* tree = qobject_cast<QTreeView*>(&view))
            return tree->header();
        return nullptr;
    }

    // A view with no header yields empty vectors, and restore then changes nothing.
    explicit ColumnLayout(QAbstractItemView& view)
    {
        if (QHeaderView* header = headerOf(view))
            for (int column = 0; column < header->count(); ++column) {
                widths.push_back(header->sectionSize(column));
                hidden.push_back(header->isSectionHidden(column));
            }
    }

    void restore(QAbstractItemView& view) const
    {
        QHeaderView* header = headerOf(view);
        if (!header)
            return;
        // Bounded by both the header's count now and the count recorded, so columns added since
        // keep their state and columns removed since are skipped.
        for (int column = 0; column < header->count() && column < int(widths.size()); ++column) {
            header->setSectionHidden(column, hidden[size_t(column)]);
            const QHeaderView::ResizeMode mode = header->sectionResizeMode(column);
            // Only sections whose width the user or the code sets are resized; sections the header
            // sizes itself (stretch, fit to contents) are left to it, and an unchanged width is
            // not set again.
            if ((mode == QHeaderView::Interactive || mode == QHeaderView::Fixed)
                && header->sectionSize(column) != widths[size_t(column)])
                header->resizeSection(column, widths[size_t(column)]);
        }
    }
};

// The headers of a grid, whose signals reach the window's handlers as the grid's own do.
QList<QHeaderView*> headersOf(const QAbstractItemView& view)
{
    // A table has a header above and one at the side; a tree has only the one above.
    if (auto* table = qobject_cast<const QTableView*>(&view))
        return {table->horizontalHeader(), table->verticalHeader()};
    if (auto* tree = qobject_cast<const QTreeView*>(&view))
        return {tree->header()};
    return {};
}

// A grid whose model was put back while the model's signals were held has heard nothing of it:
// it and its headers read the model afresh, as the model's reset would have made them.
void readModelAfresh(QAbstractItemView& view)
{
    // The headers are reset as well as the view, because the blocked model never told them that
    // columns or sections changed.
    for (QHeaderView* header : headersOf(view))
        header->reset();
    view.reset();
}

void restoreCurrent(QAbstractItemView& view, int row, int column)
{
    // The old selection goes first, so only the cell made current below remains marked.
    view.clearSelection();
    QAbstractItemModel* model = view.model();
    if (!model)
        return;
    // The recorded cell is row -1, column -1 when nothing was current; the model answers an
    // invalid index, and the current index is cleared instead.
    const QModelIndex index = model->index(row, column);
    if (index.isValid())
        view.setCurrentIndex(index);
    else if (QItemSelectionModel* selection = view.selectionModel())
        selection->clearCurrentIndex();
}

// Shared so that each copy of a closure uses the same prototypes; a view owns the items given to
// it, so only clones are ever handed over and the prototypes outlive every restore.
template<class Item>
using Items = std::vector<std::shared_ptr<Item>>;

// A whole-number or decimal spin box: its range, value and read-only state.
template <typename SpinBox>
std::function<void()> spinBoxAsLaidOut(SpinBox* spin)
{
    const QPointer<SpinBox> at(spin);
    // Typed by the spin box: int for QSpinBox, double for QDoubleSpinBox.
    const auto low = spin->minimum(), high = spin->maximum(), value = spin->value();
    const bool readOnly = spin->isReadOnly();
    return [=] {
        if (!at)
            return;
        // Range before value, so the value is not clamped by a range set at runtime: range 0..10
        // narrowed to 0..5, value 8 recorded, comes back as 8.
        at->setRange(low, high);
        at->setValue(value);
        at->setReadOnly(readOnly);
    };
}

} // namespace

LaidOutControls::LaidOutControls(QWidget& window)
    : window_(&window)
{
    // The style sheets' colours and fonts are part of the layout: applied first, they are
    // recorded with the rest.
    window.ensurePolished();
    // Only the window's own children are walked here; deeper levels follow through recordWidget.
    recordChildren(window);
}

void LaidOutControls::recordChildren(QObject& parent)
{
    // Stacking is captured before the children's closures, so at restore the order comes back
    // before their state does.
    recordStacking(parent);
    for (QObject* child : parent.children()) {
        // Qt's inner parts are neither walked nor recorded.
        if (isQtPart(*child))
            continue;
        if (auto* widget = qobject_cast<QWidget*>(child)) {
            // A menu is part of this window; any other window has controls of its own.
            if (qobject_cast<QMenu*>(widget))
                recordChildren(*widget);
            else if (!widget->isWindow())
                recordWidget(*widget);
        } else if (auto* action = qobject_cast<QAction*>(child)) {
            // Actions and timers count only as direct children; any other kind of object is passed
            // over.
            recordAction(*action);
        } else if (auto* timer = qobject_cast<QTimer*>(child)) {
            recordTimer(*timer);
        }
    }
}

// The order in which the controls of a container lie over one another (the old ZOrder); the
// pages of a stack are its own business.
void LaidOutControls::recordStacking(QObject& parent)
{
    // A stack raises its current page itself; forcing the recorded order would disturb which page
    // shows.
    if (qobject_cast<QStackedWidget*>(&parent))
        return;
    QList<QPointer<QWidget>> order;
    for (QObject* child : parent.children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            order.append(widget);
    // With fewer than two widgets there is no order to keep.
    if (order.size() < 2)
        return;
    const QPointer<QObject> at(&parent);
    controls_.push_back([at, order] {
        if (!at)
            return;
        // A parent's children list follows the stacking order, bottom first, so this reads the
        // recorded widgets' order as it stands now.
        QList<QPointer<QWidget>> now;
        for (QObject* child : at->children())
            if (auto* widget = qobject_cast<QWidget*>(child); widget && order.contains(widget))
                now.append(widget);
        // Unchanged order means no raise at all, and no needless repaint.
        if (now == order)
            return;
        // Raising each in recorded order leaves them bottom to top as recorded; with A, B, C
        // recorded and now C, A, B, raising A, then B, then C gives A, B, C. Widgets added since
        // end up beneath them.
        for (const QPointer<QWidget>& widget : order)
            if (widget)
                widget->raise();
    });
}

void LaidOutControls::recordWidget(QWidget& control)
{
    // Listed so its signals are held while everything is put back.
    quiet_.append(&control);
    const QPointer<QWidget> at(&control);
    // Set only when this control itself was disabled, not when it is disabled through a disabled
    // parent.
    const bool disabled = control.testAttribute(Qt::WA_ForceDisabled);
    // A control counts as hidden only when it was hidden by its own call, not merely because
    // nothing above it has been shown yet.
    const bool hidden = control.isHidden() && control.testAttribute(Qt::WA_WState_ExplicitShowHide);
    // Whether the palette was set on this control itself rather than inherited; the font below is
    // read the same way.
    const bool ownPalette = control.testAttribute(Qt::WA_SetPalette);
    const QPalette palette = control.palette();
    const bool ownFont = control.testAttribute(Qt::WA_SetFont);
    const QFont font = control.font();
    const QString styleSheet = control.styleSheet();
    const QString toolTip = control.toolTip();
    const Qt::FocusPolicy focusPolicy = control.focusPolicy();
    const bool autoFill = control.autoFillBackground();
    controls_.push_back([=] {
        if (!at)
            return;
        QWidget& c = *at;
        // Inherited again where it was inherited; a style sheet that keeps the font or colours
        // set aside may need them given back as they were.
        if (!ownPalette && c.testAttribute(Qt::WA_SetPalette))
            c.setPalette(QPalette());
        // Compared first, so an unchanged palette is not set again; the same holds for the font
        // and style sheet below.
        if (c.palette() != palette)
            c.setPalette(palette);
        if (!ownFont && c.testAttribute(Qt::WA_SetFont))
            c.setFont(QFont());
        if (c.font() != font)
            c.setFont(font);
        if (c.styleSheet() != styleSheet)
            c.setStyleSheet(styleSheet);
        c.setToolTip(toolTip);
        c.setFocusPolicy(focusPolicy);
        c.setAutoFillBackground(autoFill);
        // The control's own flag decides: a control disabled only through its parent is not
        // enabled or disabled here, so the parent's state keeps working.
        if (c.testAttribute(Qt::WA_ForceDisabled) != disabled)
            c.setEnabled(!disabled);
        // A control shown as laid out is shown again only when it was hidden by its own call
        // since; one hidden only through a hidden parent is left alone.
        if (hidden && !c.isHidden())
            c.setVisible(false);
        else if (!hidden && c.isHidden() && c.testAttribute(Qt::WA_WState_ExplicitShowHide))
            c.setVisible(true);
    });

    // Both run for every control; each does nothing for a kind it does not handle.
    recordValue(control);
    recordItemView(control);

    // Tab pages and a scroll area's content sit under Qt's inner parts, which recordChildren
    // skips, so they are reached here.
    if (auto* tabs = qobject_cast<QTabWidget*>(&control)) {
        for (int page = 0; page < tabs->count(); ++page)
            recordWidget(*tabs->widget(page));
    } else if (auto* scroll = qobject_cast<QScrollArea*>(&control)) {
        if (scroll->widget())
            recordWidget(*scroll->widget());
    } else if (qobject_cast<QToolBar*>(&control) || qobject_cast<QMenuBar*>(&control)) {
        // The commands on a bar, wherever they were made; the bar's buttons follow them.
        for (QAction* action : control.actions())
            if (!action->isSeparator())
                recordAction(*action);
        // A bar counts as whole, but its children are still walked after its commands.
        recordChildren(control);
    } else if (!isWholeControl(control)) {
        // Frames, group boxes and the other containers get their children recorded as controls of
        // the window.
        recordChildren(control);
    }
}

// The first matching branch wins, so a program class derived from one of these Qt classes is
// recorded as that class; only classes outside Qt's naming reach the last branch.
void LaidOutControls::recordValue(QWidget& control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        const QPointer<QLineEdit> at(edit);
        const QString mask = edit->inputMask();
        const int maxLength = edit->maxLength();
        // Held weakly: a validator deleted since recording is null by restore, and the edit gets
        // none.
        const QPointer<const QValidator> validator(edit->validator());
        const QString text = edit->text();
        const bool readOnly = edit->isReadOnly();
        const QLineEdit::EchoMode echo = edit->echoMode();
        const Qt::Alignment alignment = edit->alignment();
        const QString placeholder = edit->placeholderText();
        controls_.push_back([=] {
            if (!at)
                return;
            // The mask is put back before the text, since a mask changes how the text reads.
            if (at->inputMask() != mask)
                at->setInputMask(mask);
            at->setMaxLength(maxLength);
            if (at->validator() != validator)
                at->setValidator(validator);
            if (at->text() != text)
                at->setText(text);
            // Counts the text as unedited at the next opening, whatever the clerk typed before.
            at->setModified(false);
            at->setReadOnly(readOnly);
            at->setEchoMode(echo);
            at->setAlignment(alignment);
            at->setPlaceholderText(placeholder);
        });
    } else if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        const QPointer<QAbstractButton> at(button);
        const QString text = button->text();
        const QIcon icon = button->icon();
        const bool checkable = button->isCheckable();
        const bool checked = button->isChecked();
        auto* push = qobject_cast<QPushButton*>(button);
        const bool isDefault = push && push->isDefault();
        controls_.push_back([=] {
            if (!at)
                return;
            if (at->text() != text)
                at->setText(text);
            if (at->icon().cacheKey() != icon.cacheKey())
                at->setIcon(icon);
            at->setCheckable(checkable);
            if (at->isChecked() != checked) {
                // An option button of a group is cleared with the group's exclusion off.
                const bool exclusive = at->autoExclusive();
                // With checked true the exclusion stays as it was; with checked false and
                // exclusion on, it is switched off for the moment, because an exclusive option
                // cannot be cleared on its own, then switched back.
                at->setAutoExclusive(exclusive && checked);
                at->setChecked(checked);
                at->setAutoExclusive(exclusive);
            }
            // The default button of a dialog is given back as laid out.
            if (auto* p = qobject_cast<QPushButton*>(at.data()); p && p->isDefault() != isDefault)
                p->setDefault(isDefault);
        });
    } else if (auto* group = qobject_cast<QGroupBox*>(&control)) {
        const QPointer<QGroupBox> at(group);
        const QString title = group->title();
        const bool checkable = group->isCheckable();
        const bool checked = group->isChecked();
        controls_.push_back([=] {
            if (!at)
                return;
            at->setTitle(title);
            at->setCheckable(checkable);
            at->setChecked(checked);
        });
    } else if (auto* label = qobject_cast<QLabel*>(&control)) {
        const QPointer<QLabel> at(label);
        const QString text = label->text();
        const QPixmap picture = label->pixmap();
        controls_.push_back([=] {
            if (!at)
                return;
            // A picture label has its picture put back only when the cache key shows a different
            // one.
            if (!picture.isNull()) {
                if (at->pixmap().cacheKey() != picture.cacheKey())
                    at->setPixmap(picture);
            } else if (!at->pixmap().isNull() || at->text() != text) {
                // Clearing first drops any picture set since, so a text label does not keep
                // showing it.
                at->clear();
                at->setText(text);
            }
        });
    } else if (auto* rich = qobject_cast<QTextEdit*>(&control)) {
        const QPointer<QTextEdit> at(rich);
        const QString html = rich->toHtml();
        const bool readOnly = rich->isReadOnly();
        controls_.push_back([=] {
            if (!at)
                return;
            if (at->toHtml() != html)
                at->setHtml(html);
            at->setReadOnly(readOnly);
        });
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(&control)) {
        const QPointer<QPlainTextEdit> at(plain);
        const QString text = plain->toPlainText();
        const bool readOnly = plain->isReadOnly();
        controls_.push_back([=] {
            if (!at)
                return;
            if (at->toPlainText() != text)
                at->setPlainText(text);
            at->setReadOnly(readOnly);
        });
    } else if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        const QPointer<QComboBox> at(combo);
        QStringList texts;
        QVariantList data;
        for (int i = 0; i < combo->count(); ++i) {
            texts.append(combo->itemText(i));
            data.append(combo->itemData(i));
        }
        const bool editable = combo->isEditable();
        const int current = combo->currentIndex();
        const QString typed = combo->currentText();
        // Read only from an editable list, since a list that cannot be edited has no line editor.
        const int maxLength = editable ? combo->lineEdit()->maxLength() : 0;
        const bool readOnly = editable && combo->lineEdit()->isReadOnly();
        controls_.push_back([=] {
            if (!at)
                return;
            // Made editable first, so the line editor exists before its settings are put back
            // below.
            at->setEditable(editable);
            // The entries are rebuilt only when a text or a data value differs; an entry appended
            // since, such as one for a stored code no entry carries, changes the count and forces
            // the rebuild.
            bool same = at->count() == texts.size();
            for (int i = 0; same && i < texts.size(); ++i)
                same = at->itemText(i) == texts[i] && at->itemData(i) == data[i];
            if (!same) {
                at->clear();
                for (int i = 0; i < texts.size(); ++i)
                    at->addItem(texts[i], data[i]);
            }
            // After the entries, so the index refers to the entries as laid out; -1 leaves nothing
            // chosen.
            at->setCurrentIndex(current);
            if (editable) {
                at->lineEdit()->setMaxLength(maxLength);
                at->lineEdit()->setReadOnly(readOnly);
                // Last, because choosing an entry replaces the editor's text with that entry's.
                at->setEditText(typed);
            }
        });
    } else if (auto* picker = qobject_cast<QDateTimeEdit*>(&control)) {
        const QPointer<QDateTimeEdit> at(picker);
        const QString format = picker->displayFormat();
        const QDateTime earliest = picker->minimumDateTime();
        const QDateTime latest = picker->maximumDateTime();
        const QDateTime value = picker->dateTime();
        const bool readOnly = picker->isReadOnly();
        const QString special = picker->specialValueText();
        controls_.push_back([=] {
            if (!at)
                return;
            if (at->displayFormat() != format)
                at->setDisplayFormat(format);
            // A picker that stood in for a missing date at the last opening shows days again.
            at->setSpecialValueText(special);
            // Range before value, so the recorded value is not clamped to a range narrowed since.
            at->setDateTimeRange(earliest, latest);
            at->setDateTime(value);
            at->setReadOnly(readOnly);
        });
    } else if (auto* spin = qobject_cast<QSpinBox*>(&control)) {
        // Both kinds of spin box share one template.
        controls_.push_back(spinBoxAsLaidOut(spin));
    } else if (auto* number = qobject_cast<QDoubleSpinBox*>(&control)) {
        controls_.push_back(spinBoxAsLaidOut(number));
    } else if (auto* tabs = qobject_cast<QTabWidget*>(&control)) {
        // Tab captions and page states are kept here; the pages' own controls were walked in
        // recordWidget.
        const QPointer<QTabWidget> at(tabs);
        QStringList captions;
        QList<bool> shown, enabled;
        for (int page = 0; page < tabs->count(); ++page) {
            captions.append(tabs->tabText(page));
            shown.append(tabs->isTabVisible(page));
            enabled.append(tabs->isTabEnabled(page));
        }
        const int current = tabs->currentIndex();
        controls_.push_back([=] {
            if (!at)
                return;
            // Bounded by both counts: pages added since keep their captions and states.
            for (int page = 0; page < at->count() && page < captions.size(); ++page) {
                at->setTabText(page, captions[page]);
                at->setTabVisible(page, shown[page]);
                at->setTabEnabled(page, enabled[page]);
            }
            // The front page is set after the pages are shown and enabled again.
            at->setCurrentIndex(current);
        });
    } else if (!QLatin1String(control.metaObject()->className()).startsWith(QLatin1Char('Q'))) {
        // A control of the program's own: its value, where it declares one.
        const QMetaProperty property = control.metaObject()->userProperty();
        // A control with no user property, or a read-only one, keeps only the general state
        // recorded in recordWidget.
        if (!property.isValid() || !property.isWritable())
            return;
        const QPointer<QWidget> at(&control);
        const QVariant value = property.read(&control);
        controls_.push_back([=] {
            // Written only when the value differs.
            if (at && property.read(at) != value)
                property.write(at, value);
        });
    }
}

// Item views come back through grids_, which restore runs before any other control.
void LaidOutControls::recordItemView(QWidget& control)
{
    auto* view = qobject_cast<QAbstractItemView*>(&control);
    if (!view)
        return;
    const QPointer<QAbstractItemView> at(view);
    // Column widths and hidden columns as laid out, put back after the rows.
    const ColumnLayout columns(*view);
    const QModelIndex current = view->currentIndex();
    // Both are -1 when no cell was current.
    const int row = current.row(), column = current.column();

    if (auto* table = qobject_cast<QTableWidget*>(view)) {
        const int rows = table->rowCount(), cols = table->columnCount();
        // Clones are kept, since the items in the table belong to it and may be deleted or changed
        // after recording.
        std::vector<std::tuple<int, int, std::shared_ptr<QTableWidgetItem>>> cells;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                if (const QTableWidgetItem* item = table->item(r, c))
                    cells.emplace_back(r, c, std::shared_ptr<QTableWidgetItem>(item->clone()));
        // Empty cells have no item and are not recorded; clearContents leaves them empty again.
        Items<QTableWidgetItem> headers;
        for (int c = 0; c < cols; ++c) {
            const QTableWidgetItem* item = table->horizontalHeaderItem(c);
            // A null placeholder keeps one entry per column, so entries line up with column
            // indexes.
            headers.emplace_back(item ? item->clone() : nullptr);
        }
        grids_.push_back([=] {
            auto* t = qobject_cast<QTableWidget*>(at.data());
            if (!t)
                return;
            // Clears the cells but not the headers; the counts are then set back.
            t->clearContents();
            t->setRowCount(rows);
            t->setColumnCount(cols);
            // Each restore hands the table fresh clones, which it then owns; the recorded
            // prototypes stay untouched.
            for (int c = 0; c < cols; ++c)
                t->setHorizontalHeaderItem(c, headers[size_t(c)] ? headers[size_t(c)]->clone() : nullptr);
            for (const auto& [r, c, item] : cells)
                t->setItem(r, c, item->clone());
            // The view heard nothing of these changes, so it and its headers read the model again.
            readModelAfresh(*t);
            // Widths go back after the headers have re-read the columns, so they apply to the
            // columns as now counted.
            columns.restore(*t);
            restoreCurrent(*t, row, column);
        });
    } else if (auto* tree = qobject_cast<QTreeWidget*>(view)) {
        const int cols = tree->columnCount();
        // Cloning the header item and each top-level item copies its children too, so whole
        // branches come back.
        const std::shared_ptr<QTreeWidgetItem> header(tree->headerItem()->clone());
        Items<QTreeWidgetItem> items;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            items.emplace_back(tree->topLevelItem(i)->clone());
        grids_.push_back([=] {
            auto* t = qobject_cast<QTreeWidget*>(at.data());
            if (!t)
                return;
            // clear deletes every item the tree holds before the clones go in.
            t->clear();
            t->setColumnCount(cols);
            t->setHeaderItem(header->clone());
            for (const auto& item : items)
                t->addTopLevelItem(item->clone());
            readModelAfresh(*t);
            columns.restore(*t);
            restoreCurrent(*t, row, column);
        });
    } else if (auto* list = qobject_cast<QListWidget*>(view)) {
        // A list has no header, so no column layout is kept for it.
        Items<QListWidgetItem> items;
        for (int i = 0; i < list->count(); ++i)
            items.emplace_back(list->item(i)->clone());
        grids_.push_back([=] {
            auto* l = qobject_cast<QListWidget*>(at.data());
            if (!l)
                return;
            l->clear();
            for (const auto& item : items)
                l->addItem(item->clone());
            readModelAfresh(*l);
            restoreCurrent(*l, row, column);
        });
    } else if (auto* model = qobject_cast<TextGridModel*>(view->model())) {
        // Held weakly; a grid whose model was replaced or deleted since is left alone.
        const QPointer<TextGridModel> rowsOf(model);
        const QStringList header = model->header();
        const QVector<QVariantList> contents = model->rows();
        grids_.push_back([=] {
            if (!at || !rowsOf || at->model() != rowsOf)
                return;
            // The model gets its header and rows back in one call.
            rowsOf->setContents(header, contents);
            readModelAfresh(*at);
            columns.restore(*at);
            restoreCurrent(*at, row, column);
        });
    }
}

void LaidOutControls::recordAction(QAction& action)
{
    // A command's signals are held too, so a checked or enabled change runs no handler.
    quiet_.append(&action);
    const QPointer<QAction> at(&action);
    const QString text = action.text();
    const bool enabled = action.isEnabled(), visible = action.isVisible();
    const bool checkable = action.isCheckable(), checked = action.isChecked();
    controls_.push_back([=] {
        if (!at)
            return;
        at->setText(text);
        at->setEnabled(enabled);
        at->setVisible(visible);
        at->setCheckable(checkable);
        at->setChecked(checked);
    });
}

// A timer is not held quiet; it is stopped instead.
void LaidOutControls::recordTimer(QTimer& timer)
{
    const QPointer<QTimer> at(&timer);
    const int interval = timer.interval();
    const bool singleShot = timer.isSingleShot();
    // Only timers running at recording are started again by startTimers.
    if (timer.isActive())
        runningTimers_.append(at);
    controls_.push_back([=] {
        if (!at)
            return;
        // Every recorded timer stops at restore, running or not.
        at->stop();
        at->setInterval(interval);
        at->setSingleShot(singleShot);
    });
}

bool LaidOutControls::recordedWhole(const QObject& control)
{
    const QMetaObject* type = control.metaObject();
    // Looks up the marker LAID_OUT_WHOLE declares; the lookup also covers base classes, so a class
    // derived from a marked one is recorded whole too.
    const int marker = type->indexOfClassInfo("LaidOut");
    // The marker counts only when its value is exactly "whole".
    return marker >= 0 && qstrcmp(type->classInfo(marker).value(), "whole") == 0;
}

void LaidOutControls::restore() const
{
    // Each object once: a blocker set over another would block it again as it lets go.
    QList<QObject*> quiet;
    // Objects deleted since recording come back as null and are skipped.
    const auto hold = [&quiet](QObject* object) {
        if (object && !quiet.contains(object))
            quiet.append(object);
    };
    QList<QPointer<QAbstractItemView>> views;
    // Controls and commands recorded at construction; grids add their helpers below.
    for (const QPointer<QObject>& object : quiet_) {
        hold(object.data());
        auto* view = qobject_cast<QAbstractItemView*>(object.data());
        if (!view)
            continue;
        // A grid's model, selection and headers reach the window's handlers as the grid does.
        views.append(view);
        // The model, selection model and headers are not in quiet_, so they are added here for
        // each grid.
        hold(view->model());
        hold(view->selectionModel());
        for (QHeaderView* header : headersOf(*view))
            hold(header);
    }
    // Each blocker keeps its object quiet until it is destroyed; reserving space keeps the vector
    // from reallocating as blockers are added.
    std::vector<QSignalBlocker> held;
    held.reserve(size_t(quiet.size()));
    for (QObject* object : quiet)
        held.emplace_back(object);
    // Grids before other controls.
    for (const auto& put : grids_)
        put();
    for (const auto& put : controls_)
        put();
    // The grids lay out their rows again over the column widths put back unheard; a header
    // that stretches a column on the way tells no handler either.
    for (const QPointer<QAbstractItemView>& view : views)
        if (view)
            view->doItemsLayout();
    // Destroying the blockers returns each object to the blocked state it had before restore.
    held.clear();
    // The next opening starts where a new window's focus would.
    if (window_)
        if (QWidget* focus = window_->focusWidget())
            focus->clearFocus();
}

// Starts the timers recorded as running, with the interval and single-shot setting restore put
// back; timers deleted since are skipped.
void LaidOutControls::startTimers() const
{
    for (const QPointer<QTimer>& timer : runningTimers_)
        if (timer)
            timer->start();
}
