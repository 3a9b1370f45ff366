#pragma once

#include <QRect>
#include <QString>

class QDateTime;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTimeEdit;
class QWidget;

// The controls many windows lay out alike: each made in its parent at its laid-out place.

// A caption without a name of its own, as most captions of the old layouts were.
QLabel* makeLabel(QWidget* parent, const QString& caption, const QRect& where);

// Whether a date picker drops a month's calendar down or only steps its fields, as each
// window's design has it.
enum class DateDropDown { None, Calendar };

// A date picker showing the day as every window writes it, "MM/dd/yyyy".
QDateEdit* makeDatePicker(QWidget* parent, const char* name, const QRect& where, DateDropDown dropDown);

// How finely a time picker shows its time on the 12-hour clock: "hh:mm AP" to the minute, or
// "hh:mm:ss AP" for the windows whose times are sent on to the second.
enum class TimeShown { ToTheMinute, ToTheSecond };

QTimeEdit* makeTimePicker(QWidget* parent, const char* name, const QRect& where, TimeShown shown);

// A moment in a date picker and a time picker, to the minute, as the moments are typed.
void showMoment(QDateEdit* date, QTimeEdit* time, const QDateTime& moment);

// What a date picker and a time picker hold, as one moment: the time as the picker holds it,
// which keeps the seconds it was given where it shows only minutes.
QDateTime pickedMoment(const QDateEdit* date, const QTimeEdit* time);

// A box for a day typed as mm/dd/yyyy: the mask "99/99/9999", which an empty box shows as
// "  /  /    ".
QLineEdit* makeDateBox(QWidget* parent, const char* name, const QRect& where);
