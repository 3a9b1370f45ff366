#include "platform/sql/DbError.h"
#include "platform/sql/Procedures.h"
#include "platform/suite/Suite.h"
#include "platform/suite/procs/ReportPeriodProcedure.h"

#include <QDate>

// The procedures the report dialogs send before a census or statistics report opens. The
// reports read the base tables and the counting views themselves; what a procedure adds is
// the check of its dates and the period it was given, kept in this session's row of
// Patient_Data.tbAdmReportPeriod for the reports whose values carry no usable date.

namespace {

// The years the calendar of the counting views covers.
constexpr int FirstCalendarYear = 1950;
constexpr int LastCalendarYear = 2100;

// A date as the dialogs send it: "mm/dd/yyyy" or "yyyy/mm/dd".
QDate reportDate(const QString& procedure, const QString& text)
{
    const QString t = text.trimmed();
    QDate date = QDate::fromString(t, QStringLiteral("MM/dd/yyyy"));
    if (!date.isValid())
        date = QDate::fromString(t, QStringLiteral("yyyy/MM/dd"));
    if (!date.isValid())
        throw DbError(QStringLiteral("%1: \"%2\" is not a date; a report date is written mm/dd/yyyy or yyyy/mm/dd.")
                          .arg(procedure, text));
    if (date.year() < FirstCalendarYear || date.year() > LastCalendarYear)
        throw DbError(QStringLiteral("%1: %2 is outside the years the reports count, %3 to %4.")
                          .arg(procedure, t)
                          .arg(FirstCalendarYear)
                          .arg(LastCalendarYear));
    return date;
}

// Keeps the period as this session's latest for the procedure. A reversed period is kept as
// given: the reports print "-" for figures it leaves without a divisor.
void recordPeriod(Conn& conn, const QString& procedure, const QDate& first, const QDate& last)
{
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmReportPeriod (SessionID, ProcName, FirstDay, LastDay) "
                                "VALUES (?, ?, ?, ?) "
                                "ON CONFLICT (SessionID, ProcName) DO UPDATE SET FirstDay = excluded.FirstDay, LastDay = excluded.LastDay"),
                 {conn.logSequence(), procedure, SqlDate::bind(first), SqlDate::bind(last)});
}

// A procedure given one day (its first argument; any further one, as the census's station,
// only chooses what the report shows).
ProcFunction oneDay(const QString& procedure)
{
    return [procedure](Conn& conn, const QVariantList& arguments) {
        const QDate day = reportDate(procedure, Procedures::arg(arguments, 0));
        recordPeriod(conn, procedure, day, day);
        return ProcResult{};
    };
}

// A procedure given a period, first and last day; a second day left out or empty makes it the
// first day alone, as the daily dialog sends it.
ProcFunction period(const QString& procedure)
{
    return [procedure](Conn& conn, const QVariantList& arguments) {
        const QDate first = reportDate(procedure, Procedures::arg(arguments, 0));
        const QString lastText = Procedures::arg(arguments, 1);
        const QDate last = lastText.trimmed().isEmpty() ? first : reportDate(procedure, lastText);
        recordPeriod(conn, procedure, first, last);
        return ProcResult{};
    };
}

} // namespace

ProcFunction reportPeriodProcedure(const QString& procedure)
{
    return period(procedure);
}

void registerReportProcedures()
{
    const QString db = QStringLiteral("Patient_Data");
    for (const char* name : {"sp_Adm_DailyAdmission", "sp_Adm_DailyDischarges", "sp_Adm_Statistics"})
        Procedures::add(db, QLatin1String(name), period(QLatin1String(name)));
    for (const char* name : {"sp_Adm_CensusByStation", "sp_Adm_CensusTotal", "sp_Adm_GrandCensus"})
        Procedures::add(db, QLatin1String(name), oneDay(QLatin1String(name)));
    // The period dialog's: the HMO and company summaries and the newborn list, given two days.
    for (const char* name : {"sp_Adm_HMOCompany_Format2", "sp_Adm_HMOCompany", "sp_Adm_DailyAdmissionNewBorn"})
        Procedures::add(db, QLatin1String(name), period(QLatin1String(name)));
}
