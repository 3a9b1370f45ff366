/*
 * Holds the admission windows' checks as free functions. Dates are read from text by DateOfText
 * and compared as "yyyy/mm/dd" strings. Ages are computed from whole days or split into days,
 * months and years. The name and service checks may ask the clerk through MsgBox, and
 * ValidateNameSpelling queries the patient master through the session's patient class, raising
 * DbError when that is not connected.
 */
#include "core/modAdmitPatient.h"

#include "core/Session.h"
#include "core/SiteSettings.h"
#include "core/modFunctions.h"
#include "platform/components/clsPatientClass.h"
#include "platform/sql/DbError.h"
#include "platform/ui/Prompt.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The number at the start of a text, as the old Val read it: blanks anywhere are skipped,
// and the reading stops at the first character that cannot continue the number.
double leadingNumber(QString text)
{
    // Blanks are removed first, so " 1 2.5x" reads as 12.5; a text with no leading number, such as
    // "abc", gives 0.
    text.remove(QRegularExpression(QStringLiteral("[ \\t\\r\\n]")));
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
    const auto match = number.match(text);
    return match.hasMatch() ? match.captured(0).toDouble() : 0.0;
}

bool isBlankDate(const QString& text)
{
    // The mask is compared as it stands, since its slashes keep it from trimming to empty.
    return TrimBlanks(text).isEmpty() || text == QLatin1String(EmptyDateMask);
}

// "yyyy/mm/dd": comparable character by character.
QString comparable(const QDate& date)
{
    // Four-digit years and two-digit months and days make string order the same as date order.
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

} // namespace

std::optional<QDate> DateOfText(const QString& text)
{
    static const QRegularExpression form(QStringLiteral(
        R"(^\s*(?:(\d{1,2})[/-](\d{1,2})[/-](\d{4})|(\d{4})[/-](\d{1,2})[/-](\d{1,2}))(?:[ T]+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?\s*$)"));
    const auto match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // Group 1 is set only by the month-first form, which takes year, month and day from groups 3,
    // 1 and 2; the year-first form takes them from groups 4, 5 and 6.
    const bool monthFirst = !match.captured(1).isEmpty();
    const QDate date(match.captured(monthFirst ? 3 : 4).toInt(), match.captured(monthFirst ? 1 : 5).toInt(),
                     match.captured(monthFirst ? 2 : 6).toInt());
    // A day the month lacks, such as 02/30/2024, gives nullopt.
    if (!date.isValid())
        return std::nullopt;
    if (!match.captured(7).isEmpty()) {
        const int hour = match.captured(7).toInt();
        const bool twelveHour = !match.captured(10).isEmpty();
        // With AM or PM the hour must be 1 to 12, otherwise 0 to 23, and minutes and seconds run
        // to 59. The time only decides whether the text is accepted; it never enters the returned
        // date.
        if ((twelveHour ? hour < 1 || hour > 12 : hour > 23) || match.captured(8).toInt() > 59 || match.captured(9).toInt() > 59)
            return std::nullopt;
    }
    return date;
}

bool ValidateNameSpelling(QString& name, bool blankResult, bool lastNameFlag)
{
    if (TrimBlanks(name).isEmpty())
        return blankResult;
    // The padding is written back to the caller and also appears in the name shown in the question
    // below.
    name = QLatin1Char(' ') + name + QLatin1Char(' ');

    // Whole name parts only: IVAN and IVY are names, IV is a label.
    static const QStringList labels{QStringLiteral("SR"), QStringLiteral("JR"), QStringLiteral("II"), QStringLiteral("III"),
                                    QStringLiteral("IV")};
    // Splitting on blanks compares whole parts, so "JR" is refused but "JRE" passes.
    const QStringList parts = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (labels.contains(part)) {
            MsgBox(QStringLiteral("Please enter labels like Jr, Sr, II, VI or the like in the patient's firstname..."), vbCritical);
            return false;
        }
    }

    if (!session().PatientClass)
        throw DbError(QStringLiteral("The patient search is not connected."));
    const Recordset known =
        session().PatientClass->ExecuteCommand(QStringLiteral("Patient_Data..sp_Adm_ValidateLastName"), {TrimBlanks(name)});
    if (!known.isEmpty())
        return true;
    const QString which = lastNameFlag ? QStringLiteral("last name") : QStringLiteral("middle name");
    return MsgBox(QStringLiteral("The ") + which + QStringLiteral(" '") + name
                      + QStringLiteral("' may not be spelled correctly. Select the 'Yes' button if correct or 'No' button if not..."),
                  vbYesNo | vbCritical)
           == vbYes;
}

bool IsDateWithinRange(const QString& date, const QString& earliest, const QString& latest, bool blankAllowed)
{
    if (isBlankDate(date))
        return blankAllowed;
    const auto value = DateOfText(date);
    if (!value)
        return false;
    const QString day = comparable(*value);
    auto bound = [&](const QString& limit) {
        // A blank or unreadable limit yields the date itself, so the comparison on that side
        // always holds.
        const auto limitDate = isBlankDate(limit) ? std::nullopt : DateOfText(limit);
        return limitDate ? comparable(*limitDate) : day;
    };
    return bound(earliest) <= day && day <= bound(latest);
}

int ComputeAge(const QString& birthDate, const QString& asOfDate)
{
    const qsizetype period = asOfDate.indexOf(QLatin1Char('.'));
    const auto birth = DateOfText(birthDate);
    // Example: "2024-03-05 10:20:30.123" is read as "2024-03-05 10:20:30".
    const auto asOf = DateOfText(period < 0 ? asOfDate : asOfDate.left(period));
    if (!birth || !asOf)
        return 0;
    return ComputeAge(*birth, *asOf);
}

int ComputeAge(const QDate& birthDate, const QDate& asOfDate)
{
    if (!birthDate.isValid() || !asOfDate.isValid())
        return 0;
    // (days + 1) / 365.25 in whole numbers, so that no rounding of a double creeps in.
    const qint64 days = birthDate.daysTo(asOfDate);
    // Example: born 2000-01-01 and aged as of 2001-01-01 gives 366 days, and 367 * 4 / 1461 = 1.
    // As of 2000-12-31 gives 365 days, and 1464 / 1461 = 1 as well. Integer division cuts towards
    // zero, so an as-of date up to 366 days before the birth still gives 0.
    return int((days + 1) * 4 / 1461);
}

int AgeYears(const QString& ageText)
{
    const QString text = ageText.trimmed();
    if (EndsWithYearsOrMonths(text) || !IsNumeric(text))
        return 0;
    // The default rounding mode sends halves to the even neighbour, so "2.5" gives 2 and "3.5"
    // gives 4. The clamp keeps the result within qint16 before the cast.
    const double years = std::nearbyint(text.toDouble());
    return int(std::clamp(years, double(std::numeric_limits<qint16>::min()), double(std::numeric_limits<qint16>::max())));
}

bool EndsWithYearsOrMonths(const QString& ageText)
{
    return ageText.endsWith(QLatin1Char('Y')) || ageText.endsWith(QLatin1Char('M'));
}

AgeParts AgeInParts(const QDate& birthDate, const QDate& asOfDate)
{
    QDate from = birthDate;
    AgeParts age;
    // Example: born 2024-01-31, aged as of 2024-03-15. The days come out as -16, so the birth date
    // moves to 2024-02-15, 15 days on. The months are then 3 - 2 = 1, giving 1 month and 15 days.
    age.Days = asOfDate.day() - from.day();
    if (age.Days < 0) {
        const QDate nextMonth = QDate(from.year(), from.month(), 1).addMonths(1);
        // Only February is short of the day: 28 or 29, whatever the year (1900 had no 29th).
        const QDate moved(nextMonth.year(), nextMonth.month(), std::min(asOfDate.day(), nextMonth.daysInMonth()));
        age.Days = int(from.daysTo(moved));
        from = moved;
    }
    age.Years = asOfDate.year() - from.year();
    age.Months = 12 * age.Years + asOfDate.month() - from.month();
    // Example: 2023-05-10 to 2024-03-20 starts with 1 year and 12 + 3 - 5 = 10 months. Since May
    // comes after March, the year is taken back, and the subtraction below leaves 0 years and 10
    // months.
    if (from.month() > asOfDate.month())
        --age.Years;
    age.Months -= 12 * age.Years;
    return age;
}

void FilterNameKey(int& KeyAscii)
{
    // Control keys, backspace among them, pass unchanged.
    if (KeyAscii < 32)
        return;
    const int upper = UpperKeyCode(KeyAscii);
    static const QString punctuation = QStringLiteral(",-'./() ");
    const bool admitted = (upper >= 'A' && upper <= 'Z') || upper == 0xD1 /* Ñ */
                          || (upper < 128 && punctuation.contains(QChar(char16_t(upper))));
    KeyAscii = admitted ? upper : 0;
}

int TrimmedLength(const QString& text)
{
    return int(TrimBlanks(text).size());
}

bool ValidateServiceForPatient(const QString& serviceCode, const QString& sexCode, const QString& age)
{
    // Rounded as the old whole-number conversion did: halves to the even neighbour.
    const double service = std::nearbyint(leadingNumber(serviceCode));
    const double years = leadingNumber(age);
    // The sex check comes first, so a male patient is refused services 9 and 16 before any age
    // check or question.
    if (sexCode == QLatin1String("M") && (service == 9 || service == 16)) {
        MsgBox(QStringLiteral("Cannot use this service for male patient..."), vbCritical);
        return false;
    }
    if (years > 0 && service == 13) {
        MsgBox(QStringLiteral("Patient's age indicates that Newborn is not a valid service..."), vbCritical);
        return false;
    }
    // PediaAgeLimit from the site settings is the highest age that still admits service 14.
    if (years > siteSettings().PediaAgeLimit && service == 14) {
        MsgBox(QStringLiteral("Patient's age indicates that Pediatrics is not a valid service..."), vbCritical);
        return false;
    }
    // Only this case asks the clerk, and the answer decides the result; each earlier refusal shows
    // its message and returns false.
    if (years < 15 && service == 16)
        return MsgBox(QStringLiteral("Patient's age indicates that this is a Pediatric case. Are you sure this is an obsteric case?"),
                      vbYesNo | vbQuestion)
               == vbYes;
    return true;
}

void SplitPatientName(const QString& fullName, QString& lastName, QString& firstName, QString& middleName)
{
    const qsizetype comma = fullName.indexOf(QLatin1Char(','));
    if (comma < 0) {
        lastName = TrimBlanks(fullName);
        firstName.clear();
        middleName.clear();
        return;
    }
    lastName = TrimBlanks(fullName.left(comma));
    const QString rest = TrimBlanks(fullName.mid(comma + 1));
    const qsizetype second = rest.indexOf(QLatin1Char(','));
    firstName = TrimBlanks(second < 0 ? rest : rest.left(second));
    // Example: "DELA CRUZ, JUAN, SANTOS" gives DELA CRUZ, JUAN and SANTOS. Without a second comma
    // the middle name is empty, and any further commas stay in the middle name.
    middleName = second < 0 ? QString() : TrimBlanks(rest.mid(second + 1));
}
