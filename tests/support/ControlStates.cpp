/*
 * Writes a window's controls out as text lines and overwrites them, so a test can snapshot a
 * window, scribble over it and compare. walk goes depth first through the widgets, actions and
 * timers under the window, naming each by class plus object name, or by class plus an index, under
 * its parent's path. ControlStates writes one line per object, from its common state and from what
 * valueOf reads for its kind. DifferingStates pairs two snapshots line by line.
 * ScribbleOverControls changes the properties these lines report. Since lines are paired by
 * position, two snapshots only line up if their windows walk the same way.
 */
#include "ControlStates.h"

#include "platform/ui/LaidOutControls.h"
#include "platform/ui/TextGridModel.h"

#include <QAbstractButton>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMetaProperty>
#include <QPlainTextEdit>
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
#include <QMenuBar>
#include <QTreeWidget>

#include <functional>

namespace {

// The text written over controls. It also becomes a new combo item's text and data, and the value
// of writable user properties.
const QString Scribble = QStringLiteral("SCRIBBLE");

bool ofTheProgram(const QObject& object)
{
    // Qt's own class names all begin with Q, so any other class name is taken as one of the
    // program's.
    return !QLatin1String(object.metaObject()->className()).startsWith(QLatin1Char('Q'));
}

// Controls whose children are parts of them, described with the control: Qt's compound controls
// and the program's own that are marked so; a panel of the program is walked as any frame is.
bool describedWhole(const QWidget& widget)
{
    // Checked first because QScrollArea is also a QAbstractScrollArea, which would otherwise make
    // it a whole and hide the controls inside it.
    if (qobject_cast<const QScrollArea*>(&widget))
        return false;
    return LaidOutControls::recordedWhole(widget) || qobject_cast<const QAbstractSpinBox*>(&widget)
        || qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QAbstractScrollArea*>(&widget)
        || qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QAbstractButton*>(&widget)
        || qobject_cast<const QCalendarWidget*>(&widget) || qobject_cast<const QTabBar*>(&widget)
        || qobject_cast<const QToolBar*>(&widget) || qobject_cast<const QMenuBar*>(&widget);
}

// Every object below parent that belongs to the window, with its place, parents first.
void walk(QObject& parent, const QString& path, const std::function<void(QObject&, const QString&)>& visit)
{
    // Counts per class name among this parent's children only. Two unnamed QLabels under one
    // parent become QLabel[0] and QLabel[1], and the count starts again under each parent.
    QMap<QString, int> seen;
    // A stack raises the page it shows: its pages go in their own order.
    QObjectList children = parent.children();
    if (auto* stack = qobject_cast<QStackedWidget*>(&parent)) {
        // Children that are not pages, such as the stack's layout, drop out, and each page takes
        // the position it has in the stack.
        children.clear();
        for (int page = 0; page < stack->count(); ++page)
            children.append(stack->widget(page));
    }
    for (QObject* child : children) {
        // Qt's parts of a control are no controls, but the pages of a tab control and the inside
        // of a scroll area hold the window's own.
        if (child->objectName().startsWith(QLatin1String("qt_"))) {
            if (child->objectName() == QLatin1String("qt_tabwidget_stackedwidget")
                || child->objectName() == QLatin1String("qt_scrollarea_viewport"))
                walk(*child, path, visit);
            // Every other qt_ part is skipped together with all that is below it, and takes no
            // index.
            continue;
        }
        auto* widget = qobject_cast<QWidget*>(child);
        // Separate windows parented here are left out. Menus are windows too, but they stay, so
        // their contents are walked.
        if (widget && widget->isWindow() && !qobject_cast<QMenu*>(widget))
            continue;
        // Among non-widgets only actions and timers are kept; layouts, models and other helpers
        // neither appear nor use up an index.
        if (!widget && !qobject_cast<QAction*>(child) && !qobject_cast<QTimer*>(child))
            continue;
        const QString type = QString::fromLatin1(child->metaObject()->className());
        const int index = seen[type]++;
        // The index counts named children too, so an unnamed QLabel after a named one is
        // QLabel[1], and the named one is QLabel: followed by its name.
        const QString name = child->objectName().isEmpty() ? QStringLiteral("%1[%2]").arg(type).arg(index)
                                                           : type + QLatin1Char(':') + child->objectName();
        const QString place = path.isEmpty() ? name : path + QLatin1Char('/') + name;
        visit(*child, place);
        // Only a control described whole stops the descent; anything else, actions and timers
        // included, is walked into.
        if (!widget || !describedWhole(*widget))
            walk(*child, place, visit);
    }
}

// The picture itself, whichever copy of it the control holds.
QString pictureOf(const QPixmap& picture)
{
    // A SHA-1 of the converted image's bytes, in hex; a null pixmap reads as "none".
    if (picture.isNull())
        return QStringLiteral("none");
    const QImage image = picture.toImage();
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArrayView(image.constBits(), image.sizeInBytes()), QCryptographicHash::Sha1).toHex());
}

QString colours(const QWidget& widget)
{
    // Six palette roles, each as QColor::name() writes it (#rrggbb), joined by commas in this
    // fixed order.
    const QPalette& p = widget.palette();
    QStringList names;
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::Base, QPalette::Window,
                                     QPalette::Button})
        names << p.color(role).name();
    return names.join(QLatin1Char(','));
}

QString rowsOf(const QAbstractItemView& view)
{
    const QAbstractItemModel* model = view.model();
    if (!model)
        return QStringLiteral("no model");
    QStringList parts;
    for (int column = 0; column < model->columnCount(); ++column)
        parts << model->headerData(column, Qt::Horizontal).toString();
    // The header line comes first, then one '|'-joined line per row, all joined by ';'. Headers A
    // and B with one row 1,2 give rows=[A|B;1|2], with current=-1,-1 when no index is current.
    QStringList rows{parts.join(QLatin1Char('|'))};
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells.join(QLatin1Char('|'));
    }
    const QModelIndex current = view.currentIndex();
    return QStringLiteral("rows=[%1] current=%2,%3").arg(rows.join(QLatin1Char(';'))).arg(current.row()).arg(current.column());
}

QString valueOf(QWidget& widget)
{
    // The first cast that succeeds decides, so QDateTimeEdit comes before its base
    // QAbstractSpinBox. A control that matches no branch gives an empty value.
    if (auto* edit = qobject_cast<QLineEdit*>(&widget))
        return QStringLiteral("text='%1' readOnly=%2 maxLength=%3 mask='%4'")
            .arg(edit->text())
            .arg(edit->isReadOnly())
            .arg(edit->maxLength())
            .arg(edit->inputMask());
    if (auto* button = qobject_cast<QAbstractButton*>(&widget))
        return QStringLiteral("text='%1' checked=%2 icon=%3").arg(button->text()).arg(button->isChecked()).arg(!button->icon().isNull());
    if (auto* group = qobject_cast<QGroupBox*>(&widget))
        return QStringLiteral("title='%1' checked=%2").arg(group->title()).arg(group->isChecked());
    if (auto* label = qobject_cast<QLabel*>(&widget))
        return QStringLiteral("text='%1' picture=%2").arg(label->text(), pictureOf(label->pixmap()));
    if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i) + QLatin1Char('=') + combo->itemData(i).toString();
        // Each item is written as text=data, so item A with data x reads A=x. The shown text is
        // listed apart from the index, since an editable combo can show text that is no item.
        return QStringLiteral("items=[%1] index=%2 text='%3'").arg(items.join(QLatin1Char(','))).arg(combo->currentIndex()).arg(combo->currentText());
    }
    if (auto* picker = qobject_cast<QDateTimeEdit*>(&widget))
        return QStringLiteral("value=%1 range=%2..%3 readOnly=%4")
            .arg(picker->dateTime().toString(Qt::ISODate), picker->minimumDateTime().toString(Qt::ISODate),
                 picker->maximumDateTime().toString(Qt::ISODate))
            .arg(picker->isReadOnly());
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(&widget))
        return QStringLiteral("text='%1'").arg(spin->text());
    if (auto* rich = qobject_cast<QTextEdit*>(&widget))
        return QStringLiteral("text='%1' readOnly=%2").arg(rich->toPlainText()).arg(rich->isReadOnly());
    if (auto* plain = qobject_cast<QPlainTextEdit*>(&widget))
        return QStringLiteral("text='%1' readOnly=%2").arg(plain->toPlainText()).arg(plain->isReadOnly());
    if (auto* tabs = qobject_cast<QTabWidget*>(&widget)) {
        QStringList pages;
        for (int page = 0; page < tabs->count(); ++page)
            pages << QStringLiteral("%1:%2%3").arg(tabs->tabText(page)).arg(tabs->isTabVisible(page)).arg(tabs->isTabEnabled(page));
        return QStringLiteral("current=%1 pages=[%2]").arg(tabs->currentIndex()).arg(pages.join(QLatin1Char(',')));
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(&widget))
        return rowsOf(*view);
    if (qobject_cast<QToolBar*>(&widget) || qobject_cast<QMenuBar*>(&widget)) {
        QStringList commands;
        for (const QAction* action : widget.actions())
            commands << QStringLiteral("%1:%2%3%4").arg(action->text()).arg(action->isEnabled()).arg(action->isVisible()).arg(action->isChecked());
        return QStringLiteral("commands=[%1]").arg(commands.join(QLatin1Char(',')));
    }
    // For the program's own controls that matched nothing above, the class's user property, if it
    // declares one, stands for the value.
    if (ofTheProgram(widget)) {
        const QMetaProperty property = widget.metaObject()->userProperty();
        if (property.isValid())
            return QStringLiteral("value='%1'").arg(property.read(&widget).toString());
    }
    return {};
}

} // namespace

QStringList ControlStates(const QWidget& window)
{
    QStringList lines;
    // The walk only reads here; the cast lets ControlStates share walk with ScribbleOverControls,
    // which writes.
    QWidget& root = const_cast<QWidget&>(window);
    walk(root, {}, [&](QObject& object, const QString& place) {
        if (auto* timer = qobject_cast<QTimer*>(&object)) {
            lines << place + QStringLiteral(": running=%1 interval=%2").arg(timer->isActive()).arg(timer->interval());
            return;
        }
        if (auto* action = qobject_cast<QAction*>(&object)) {
            lines << place + QStringLiteral(": text='%1' enabled=%2 shown=%3 checked=%4")
                                 .arg(action->text())
                                 .arg(action->isEnabled())
                                 .arg(action->isVisible())
                                 .arg(action->isChecked());
            return;
        }
        auto& widget = static_cast<QWidget&>(object);
        // Menus reach this point as windows and get no line of their own; only what the walk finds
        // under them does.
        if (widget.isWindow())
            return;
        lines << place + QStringLiteral(": enabled=%1 shown=%2 colours=%3 font='%4' style='%5' tip='%6' %7")
                             .arg(widget.isEnabled())
                             .arg(widget.isVisibleTo(&root))
                             .arg(colours(widget), widget.font().toString(), widget.styleSheet(), widget.toolTip(),
                                  valueOf(widget));
    });
    return lines;
}

QStringList DifferingStates(const QStringList& first, const QStringList& second)
{
    QStringList differing;
    // Lines are paired by position, not by place, so one line added or lost shifts every later
    // pair into the result. A missing line reads as empty: three lines against two give a last
    // pair ending in "  |  ".
    for (qsizetype i = 0; i < std::max(first.size(), second.size()); ++i) {
        const QString a = first.value(i), b = second.value(i);
        if (a != b)
            differing << a + QStringLiteral("  |  ") + b;
    }
    return differing;
}

void ScribbleOverControls(QWidget& window)
{
    // A 4x4 red picture, used as the new icon of buttons and as the picture of labels that had
    // none.
    QPixmap picture(4, 4);
    picture.fill(Qt::red);
    walk(window, {}, [&](QObject& object, const QString&) {
        // Blocks this object's own signals for the visit only. Signals that these setters cause in
        // other objects, such as a view's selection model, still go out.
        const QSignalBlocker quiet(&object);
        if (auto* timer = qobject_cast<QTimer*>(&object)) {
            // 600000 ms (ten minutes), so the timer reads as running with a changed interval.
            timer->start(10 * 60 * 1000);
            return;
        }
        if (auto* action = qobject_cast<QAction*>(&object)) {
            action->setText(Scribble);
            action->setEnabled(!action->isEnabled());
            // Made checkable first, because setChecked has no effect on an action that is not
            // checkable.
            action->setCheckable(true);
            action->setChecked(!action->isChecked());
            return;
        }
        auto& widget = static_cast<QWidget&>(object);
        if (widget.isWindow())
            return;
        if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
            // The mask is cleared first so that it cannot reshape the text set next. The maximum
            // length of 5 is set last and cuts the text, so SCRIBBLE ends as SCRIB.
            edit->setInputMask({});
            edit->setText(Scribble);
            edit->setReadOnly(!edit->isReadOnly());
            edit->setMaxLength(5);
        } else if (auto* radio = qobject_cast<QRadioButton*>(&widget)) {
            // A radio button is only checked, never unchecked, because a checked button in an
            // exclusive group cannot be unchecked directly.
            radio->setChecked(true);
        } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
            button->setText(Scribble);
            button->setIcon(QIcon(picture));
            if (button->isCheckable())
                button->setChecked(!button->isChecked());
        } else if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
            group->setTitle(Scribble);
        } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
            // A label without a picture gets one. A label with a picture gets text instead, which
            // replaces the picture.
            if (label->pixmap().isNull())
                label->setPixmap(picture);
            else
                label->setText(Scribble);
        } else if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
            // The item is added and made current, so both the list and the index change. An
            // editable combo then gets edit text that matches no item, SCRIBBLE!.
            combo->addItem(Scribble, Scribble);
            combo->setCurrentIndex(combo->count() - 1);
            if (combo->isEditable())
                combo->setEditText(Scribble + QLatin1Char('!'));
        } else if (auto* picker = qobject_cast<QDateTimeEdit*>(&widget)) {
            // The minimum is lowered first so the new value is not clamped from below. The value
            // moves one day and 3660 s (one hour and one minute) later, which the maximum can
            // still clamp.
            picker->setMinimumDateTime(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
            picker->setDateTime(picker->dateTime().addDays(1).addSecs(3660));
        } else if (auto* spin = qobject_cast<QSpinBox*>(&widget)) {
            // Steps up by one and wraps to the minimum at the maximum, so 99 in 0..99 becomes 0. A
            // QDoubleSpinBox matches no branch here and gets only the common changes below.
            spin->setValue(spin->value() == spin->maximum() ? spin->minimum() : spin->value() + 1);
        } else if (auto* rich = qobject_cast<QTextEdit*>(&widget)) {
            rich->setPlainText(Scribble);
            rich->setReadOnly(!rich->isReadOnly());
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(&widget)) {
            plain->setPlainText(Scribble);
            plain->setReadOnly(!plain->isReadOnly());
        } else if (auto* tabs = qobject_cast<QTabWidget*>(&widget)) {
            tabs->setCurrentIndex(tabs->count() - 1);
            // With two or more pages, the first is renamed and disabled and the second's
            // visibility is flipped. A single page only has its current index set, which is
            // already 0.
            if (tabs->count() > 1) {
                tabs->setTabText(0, Scribble);
                tabs->setTabEnabled(0, false);
                tabs->setTabVisible(1, !tabs->isTabVisible(1));
            }
        } else if (auto* table = qobject_cast<QTableWidget*>(&widget)) {
            // At least one column is ensured so the new row has a cell 0 for its item; an empty
            // 0x0 table becomes 1x1.
            table->setColumnCount(std::max(1, table->columnCount()));
            table->setRowCount(table->rowCount() + 1);
            table->setItem(table->rowCount() - 1, 0, new QTableWidgetItem(Scribble));
            table->setCurrentCell(table->rowCount() - 1, 0);
        } else if (auto* tree = qobject_cast<QTreeWidget*>(&widget)) {
            tree->addTopLevelItem(new QTreeWidgetItem(QStringList{Scribble}));
            tree->setCurrentItem(tree->topLevelItem(tree->topLevelItemCount() - 1));
        } else if (auto* list = qobject_cast<QListWidget*>(&widget)) {
            list->addItem(Scribble);
            list->setCurrentRow(list->count() - 1);
        } else if (auto* view = qobject_cast<QAbstractItemView*>(&widget)) {
            // Other views change only if their model is a TextGridModel, rebuilt with one more
            // row. An empty header gains a SCRIBBLE column so the row has a column to show in.
            if (auto* model = qobject_cast<TextGridModel*>(view->model())) {
                QStringList header = model->header();
                if (header.isEmpty())
                    header << Scribble;
                QVector<QVariantList> rows = model->rows();
                rows.append(QVariantList{Scribble});
                model->setContents(header, rows);
                view->setCurrentIndex(model->index(int(rows.size()) - 1, 0));
            }
        } else if (qobject_cast<QToolBar*>(&widget) || qobject_cast<QMenuBar*>(&widget)) {
            for (QAction* action : widget.actions()) {
                // Each command's signals are blocked as well, since the blocker above covers the
                // toolbar or menu bar only.
                const QSignalBlocker quietAction(action);
                action->setText(Scribble);
                action->setEnabled(!action->isEnabled());
            }
        } else if (ofTheProgram(widget)) {
            const QMetaProperty property = widget.metaObject()->userProperty();
            if (property.isValid() && property.isWritable())
                property.write(&widget, Scribble);
        }
        // Every non-window control, whichever branch it took, also gets changed colours, flipped
        // boldness, the tooltip and flipped enabled and hidden states, all of which ControlStates
        // reports.
        QPalette palette = widget.palette();
        palette.setColor(QPalette::WindowText, Qt::red);
        palette.setColor(QPalette::Base, Qt::yellow);
        widget.setPalette(palette);
        QFont font = widget.font();
        font.setBold(!font.bold());
        widget.setFont(font);
        widget.setToolTip(Scribble);
        widget.setEnabled(!widget.isEnabled());
        // A control hidden here reads shown=false even in a shown window. One unhidden here still
        // reads hidden while a parent is hidden.
        widget.setHidden(!widget.isHidden());
    });
}
