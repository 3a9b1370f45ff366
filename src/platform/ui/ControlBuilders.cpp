#include "platform/ui/ControlBuilders.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>

namespace {

// The day a picker holding no date is set to, before any day a record can carry; the picker
// shows its special text there instead of the day.
const QDate NoDateDay(1752, 9, 14);
const QString NoDateText = QStringLiteral("no date");

// Whether the picker was set to stand in for a missing date at this opening: it can hold none.
bool canHoldNoDate(const QDateEdit* picker)
{
    return picker->specialValueText() == NoDateText && picker->minimumDate() == NoDateDay;
}

// What the clerk does to a picker that holds no date: a step starts from today, the calendar
// drops down on today's month; Delete empties a picker that may hold no date.
class NoDateStandIn : public QObject
{
public:
    explicit NoDateStandIn(QDateEdit* picker) : QObject(picker), m_picker(picker)
    {
        setObjectName(QStringLiteral("noDateStandIn"));
        picker->installEventFilter(this);
        if (picker->calendarPopup())
            picker->calendarWidget()->installEventFilter(this);
    }

    void setToday(const QDate& today) { m_today = today; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!holdsNoDate(m_picker)) {
            if (watched == m_picker && event->type() == QEvent::KeyPress && canHoldNoDate(m_picker)
                && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
                m_picker->setDate(NoDateDay);
                return true;
            }
            return false;
        }
        if (watched != m_picker) {
            if (event->type() == QEvent::Show)
                static_cast<QCalendarWidget*>(watched)->setCurrentPage(m_today.year(), m_today.month());
            return false;
        }
        if (event->type() == QEvent::Wheel) {
            m_picker->setDate(m_today);
            return true;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            m_picker->setDate(m_today);
            return true;
        default: {
            // A figure typed over "no date" starts a day typed over today's, from its first part.
            const QString typed = static_cast<QKeyEvent*>(event)->text();
            if (!typed.isEmpty() && typed.at(0).isDigit()) {
                m_picker->setDate(m_today);
                m_picker->setSelectedSection(m_picker->sectionAt(0));
            }
            return false;
        }
        }
    }

private:
    QDateEdit* m_picker;
    QDate m_today;
};

} // namespace

QLabel* makeLabel(QWidget* parent, const QString& caption, const QRect& where)
{
    auto* label = new QLabel(caption, parent);
    label->setGeometry(where);
    return label;
}

QDateEdit* makeDatePicker(QWidget* parent, const char* name, const QRect& where, DateDropDown dropDown)
{
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    picker->setCalendarPopup(dropDown == DateDropDown::Calendar);
    picker->setGeometry(where);
    return picker;
}

QTimeEdit* makeTimePicker(QWidget* parent, const char* name, const QRect& where, TimeShown shown)
{
    auto* picker = new QTimeEdit(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setDisplayFormat(shown == TimeShown::ToTheSecond ? QStringLiteral("hh:mm:ss AP")
                                                              : QStringLiteral("hh:mm AP"));
    picker->setGeometry(where);
    return picker;
}

void showMoment(QDateEdit* date, QTimeEdit* time, const QDateTime& moment)
{
    date->setDate(moment.date());
    time->setTime(QTime(moment.time().hour(), moment.time().minute()));
}

QDateTime pickedMoment(const QDateEdit* date, const QTimeEdit* time)
{
    if (holdsNoDate(date))
        return {};
    return QDateTime(date->date(), time->time());
}

void showNoDate(QDateEdit* picker, const QDate& today)
{
    auto* standIn = dynamic_cast<NoDateStandIn*>(
        picker->findChild<QObject*>(QStringLiteral("noDateStandIn"), Qt::FindDirectChildrenOnly));
    if (!standIn)
        standIn = new NoDateStandIn(picker);
    standIn->setToday(today);
    picker->setMinimumDate(NoDateDay);
    picker->setSpecialValueText(NoDateText);
    picker->setDate(NoDateDay);
}

bool holdsNoDate(const QDateEdit* picker)
{
    return canHoldNoDate(picker) && picker->date() == NoDateDay;
}

QDate pickedDate(const QDateEdit* picker)
{
    return holdsNoDate(picker) ? QDate() : picker->date();
}

QLineEdit* makeDateBox(QWidget* parent, const char* name, const QRect& where)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setInputMask(QStringLiteral("99/99/9999"));
    box->setGeometry(where);
    return box;
}
