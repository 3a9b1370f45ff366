#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Checks shared by the admission windows: name spelling, date range, age, service, key
// filter of name boxes.

// The unfilled text of a masked date box; date checks treat it as no date.
inline constexpr const char* EmptyDateMask = "  /  /    ";

// The date of a date text as the clerk's boxes and the program write them ("mm/dd/yyyy",
// "yyyy/mm/dd", "yyyy-mm-dd", each optionally followed by a time of day); nullopt for
// anything else, the empty date mask included.
std::optional<QDate> DateOfText(const QString& text);

// A blank name gives blankResult with no question. Otherwise the name gets a blank at each end
// (written back); a name part SR, JR, II, III or IV is refused with a message (labels belong
// in the first name); a name the patient master does not know asks whether it is correct.
// Raises DbError when the look-up fails.
bool ValidateNameSpelling(QString& name, bool blankResult, bool lastNameFlag);
// Whether the date lies within the limits, both inclusive; a blank, invalid or empty-mask
// limit sets no bound on its side; a blank date passes only when blankAllowed.
bool IsDateWithinRange(const QString& date, const QString& earliest, const QString& latest, bool blankAllowed);
// Whole years: the whole part of (days + 1) / 365.25, cut towards zero; 0 when either text
// is no date. The as-of text is cut at its first period (a fraction of a second).
int ComputeAge(const QString& birthDate, const QString& asOfDate);
// The same for dates; 0 when either is not valid.
int ComputeAge(const QDate& birthDate, const QDate& asOfDate);
// The whole years of an age text as the civil-status check, the service rules and the save
// read it: a plain number gives that number (halves to the even neighbour, held to 16 bits, so
// a larger number reads as very old); a blank text, a text ending in "Y" or "M" and any other
// text that is not a plain number ("12D") give 0. The form writes a bare number of years for a
// patient of one year or more and unit letters only below that, so this is the age in years.
int AgeYears(const QString& ageText);
// Whether an age text ends in the unit letter of years or of months ("45Y", "3M").
bool EndsWithYearsOrMonths(const QString& ageText);
// An age in days, months and years, as the age texts of a patient under one year count it.
struct AgeParts
{
    int Days = 0;
    int Months = 0;
    int Years = 0;
};
// When the as-of day of the month comes before the birth day, the birth date first moves on to
// that day of the following month (cut to the month's last day: February) and the days are
// counted up to there; months and years then count the calendar boundaries that remain, a year
// only once its month has come round. Both dates must be valid.
AgeParts AgeInParts(const QDate& birthDate, const QDate& asOfDate);
// The key filter of name, relation and occupation boxes: letters (capitalised), Ñ, the
// comma, hyphen, apostrophe, period, slash, parentheses and blank; control keys pass;
// everything else becomes 0.
void FilterNameKey(int& KeyAscii);
// The length of the text without leading and trailing blanks: 0 means an empty field.
int TrimmedLength(const QString& text);
// Refuses a service that the patient's sex or age rules out, and asks before an obstetric
// service for a patient under 15.
bool ValidateServiceForPatient(const QString& serviceCode, const QString& sexCode, const QString& age);
// "LAST, FIRST, MIDDLE" into its parts, each without leading and trailing blanks.
void SplitPatientName(const QString& fullName, QString& lastName, QString& firstName, QString& middleName);
