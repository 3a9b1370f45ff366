#include "platform/ui/ControlBuilders.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>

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
    return QDateTime(date->date(), time->time());
}

QLineEdit* makeDateBox(QWidget* parent, const char* name, const QRect& where)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setInputMask(QStringLiteral("99/99/9999"));
    box->setGeometry(where);
    return box;
}
