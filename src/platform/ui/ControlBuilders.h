#pragma once

#include <QRect>
#include <QString>

class QDate;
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
// which keeps the seconds it was given where it shows only minutes. No moment where the date
// picker holds no date.
QDateTime pickedMoment(const QDateEdit* date, const QTimeEdit* time);

// A date picker standing in for a date the record lacks. Any day it showed in its place would be
// a day the clerk could not save (picking the day shown changes nothing), so it shows "no date"
// and holds none until the clerk sets a day: by the arrow keys or the wheel, which start from
// `today`, by typing one, or from its calendar, which drops down on today's month. Delete takes
// the day back out. The picker returns to its layout at the window's next opening, as every
// control does.
void showNoDate(QDateEdit* picker, const QDate& today);
// Whether the picker holds no date, as showNoDate left it or Delete made it again.
bool holdsNoDate(const QDateEdit* picker);
// The day the picker holds; no date (a null one) where it holds none.
QDate pickedDate(const QDateEdit* picker);

// A box for a day typed as mm/dd/yyyy: the mask "99/99/9999", which an empty box shows as
// "  /  /    ".
QLineEdit* makeDateBox(QWidget* parent, const char* name, const QRect& where);
