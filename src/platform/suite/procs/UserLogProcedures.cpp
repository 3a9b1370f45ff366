// The two logs a supervisor reads: the login sessions (each with its activity text) and the
// change log of admissions. Both only read; every typed value is a bound argument, and a date
// that is no date finds nothing rather than failing.
#include "platform/sql/Procedures.h"
#include "platform/sql/TextFold.h"
#include "platform/suite/Suite.h"

#include <QDate>
#include <QLocale>

#include <optional>

namespace {

// "LAST, FIRST MIDDLE" of a users-store or patient row under the alias given.
QString personName(const QString& alias)
{
    return QStringLiteral("COALESCE(%1.LastName || ', ' || %1.FirstName || COALESCE(' ' || NULLIF(%1.MiddleName, ''), ''), '')")
        .arg(alias);
}

// A moment as the logs show it: "mm/dd/yyyy hh:mm:ss AM"; a null gives empty text.
QString logMomentText(const QVariant& value)
{
    const QDateTime when = SqlDate::read(value);
    return when.isValid() ? QLocale::c().toString(when, QStringLiteral("MM/dd/yyyy hh:mm:ss AP")) : QString();
}

QString nullAsEmpty(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

// The whole days from the first date to the last, both "mm/dd/yyyy": the bounds [from, until).
struct DayRange
{
    QVariant from;
    QVariant until;
};

std::optional<DayRange> dayRange(const QString& first, const QString& last)
{
    const QDate from = QDate::fromString(first.trimmed(), QStringLiteral("MM/dd/yyyy"));
    const QDate to = QDate::fromString(last.trimmed(), QStringLiteral("MM/dd/yyyy"));
    if (!from.isValid() || !to.isValid())
        return std::nullopt;
    return DayRange{SqlDate::bind(from), SqlDate::bind(to.addDays(1))};
}

// Conditions joined with AND, and their values in order.
struct Filter
{
    QStringList conditions;
    QVariantList values;

    void add(const QString& sql, const QVariantList& bound)
    {
        conditions << sql;
        values << bound;
    }
    void add(const TextMatch& match) { add(match.sql, match.values); }
    QString where() const
    {
        return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    }
};

// The sessions the filter keeps, newest first: log sequence, user ID, user name, login,
// logout (empty while open), remarks.
Recordset sessionRows(Conn& conn, const Filter& filter)
{
    const Recordset found = conn.query(QStringLiteral("SELECT L.LogSequence, L.EmployeeID, ") + personName(QStringLiteral("U"))
                                           + QStringLiteral(" AS UserName, L.LoginDate, L.LogOutDate, L.Remarks "
                                                            "FROM Patient_Data.tbAdm_UserLogin L "
                                                            "LEFT JOIN Patient_Data.tbAdmUsers U ON U.EmployeeID = L.EmployeeID")
                                           + filter.where()
                                           + QStringLiteral(" ORDER BY L.LoginDate DESC, L.LogSequence DESC"),
                                       filter.values);
    QVector<QVariantList> rows;
    rows.reserve(found.RecordCount());
    for (const QVariantList& row : found.rows())
        rows.append({row.at(0).toInt(), nullAsEmpty(row.at(1)), nullAsEmpty(row.at(2)), logMomentText(row.at(3)), logMomentText(row.at(4)),
                     nullAsEmpty(row.at(5))});
    return Recordset({QStringLiteral("LogSequence"), QStringLiteral("EmployeeID"), QStringLiteral("UserName"),
                      QStringLiteral("LoginDate"), QStringLiteral("LogoutDate"), QStringLiteral("Remarks")},
                     std::move(rows));
}

// One session by its log sequence: EmployeeID, Name, LoginDate, LogoutDate, Remarks.
Recordset sessionDetail(Conn& conn, const QString& sequenceText)
{
    bool isNumber = false;
    const int sequence = sequenceText.trimmed().toInt(&isNumber);
    if (!isNumber)
        return {};
    const Recordset found = conn.query(QStringLiteral("SELECT L.EmployeeID, ") + personName(QStringLiteral("U"))
                                           + QStringLiteral(" AS Name, L.LoginDate, L.LogOutDate, L.Remarks "
                                                            "FROM Patient_Data.tbAdm_UserLogin L "
                                                            "LEFT JOIN Patient_Data.tbAdmUsers U ON U.EmployeeID = L.EmployeeID "
                                                            "WHERE L.LogSequence = ?"),
                                       {sequence});
    if (found.isEmpty())
        return {};
    const QVariantList& row = found.rows().first();
    return Recordset({QStringLiteral("EmployeeID"), QStringLiteral("Name"), QStringLiteral("LoginDate"),
                      QStringLiteral("LogoutDate"), QStringLiteral("Remarks")},
                     {{nullAsEmpty(row.at(0)), nullAsEmpty(row.at(1)), logMomentText(row.at(2)), logMomentText(row.at(3)), row.at(4)}});
}

// (mode, ...):
//   "1", user ID              the user's sessions (letter case ignored)
//   "2", log sequence         one session's detail
//   "3"                       every session
//   "4", user ID, from, to    the user's sessions that began on those days ("mm/dd/yyyy")
//   "5", from, to             every session that began on those days
ProcResult searchUser(Conn& conn, const QVariantList& args)
{
    const QString mode = Procedures::arg(args, 0).trimmed();
    if (mode == QLatin1String("2"))
        return {sessionDetail(conn, Procedures::arg(args, 1)), {}};
    Filter filter;
    if (mode == QLatin1String("1") || mode == QLatin1String("4"))
        filter.add(TextMatch::equals(conn.engine(), QStringLiteral("L.EmployeeID"), Procedures::arg(args, 1).trimmed()));
    if (mode == QLatin1String("4") || mode == QLatin1String("5")) {
        const int first = mode == QLatin1String("4") ? 2 : 1;
        const auto days = dayRange(Procedures::arg(args, first), Procedures::arg(args, first + 1));
        if (!days)
            return {};
        filter.add(QStringLiteral("L.LoginDate >= ? AND L.LoginDate < ?"), {days->from, days->until});
    } else if (mode != QLatin1String("1") && mode != QLatin1String("3")) {
        return {};
    }
    return {sessionRows(conn, filter), {}};
}

// (start date, end date, user ID, hospital number, type[, admission number]): the change-log
// rows, newest first: hospital number, admission number, patient name, transaction date, user
// name, remarks. Each value given narrows the list (the dates only as a pair); the type names
// the one that must be given: "1" hospital number, "2" user ID, "3" the dates, "4" admission
// number.
ProcResult searchUserUpdates(Conn& conn, const QVariantList& args)
{
    const QString start = Procedures::arg(args, 0).trimmed();
    const QString end = Procedures::arg(args, 1).trimmed();
    const QString userID = Procedures::arg(args, 2).trimmed();
    const QString hospNum = Procedures::arg(args, 3).trimmed();
    const QString type = Procedures::arg(args, 4).trimmed();
    const QString idNum = Procedures::arg(args, 5).trimmed();

    const bool datesGiven = !start.isEmpty() && !end.isEmpty();
    const bool required = (type == QLatin1String("1") && !hospNum.isEmpty())
                          || (type == QLatin1String("2") && !userID.isEmpty())
                          || (type == QLatin1String("3") && datesGiven)
                          || (type == QLatin1String("4") && !idNum.isEmpty());
    if (!required)
        return {};

    Filter filter;
    if (!hospNum.isEmpty())
        filter.add(TextMatch::equals(conn.engine(), QStringLiteral("G.HospNum"), hospNum));
    if (!userID.isEmpty())
        filter.add(TextMatch::equals(conn.engine(), QStringLiteral("G.EmployeeID"), userID));
    if (!idNum.isEmpty())
        filter.add(TextMatch::equals(conn.engine(), QStringLiteral("G.IDNum"), idNum));
    if (datesGiven) {
        const auto days = dayRange(start, end);
        if (!days)
            return {};
        filter.add(QStringLiteral("G.TransDate >= ? AND G.TransDate < ?"), {days->from, days->until});
    }
    const Recordset found = conn.query(QStringLiteral("SELECT G.HospNum, G.IDNum, ") + personName(QStringLiteral("M"))
                                           + QStringLiteral(" AS PatientName, G.TransDate, ") + personName(QStringLiteral("U"))
                                           + QStringLiteral(" AS UserName, G.Remarks "
                                                            "FROM Patient_Data.tbAdmUpdateLog G "
                                                            "LEFT JOIN Patient_Data.tbMaster M ON M.HospNum = G.HospNum "
                                                            "LEFT JOIN Patient_Data.tbAdmUsers U ON U.EmployeeID = G.EmployeeID")
                                           + filter.where() + QStringLiteral(" ORDER BY G.TransDate DESC, G.LogID DESC"),
                                       filter.values);
    QVector<QVariantList> rows;
    rows.reserve(found.RecordCount());
    for (const QVariantList& row : found.rows())
        rows.append({nullAsEmpty(row.at(0)), nullAsEmpty(row.at(1)), nullAsEmpty(row.at(2)), logMomentText(row.at(3)), nullAsEmpty(row.at(4)),
                     nullAsEmpty(row.at(5))});
    return {Recordset({QStringLiteral("HospNum"), QStringLiteral("IDNum"), QStringLiteral("PatientName"),
                       QStringLiteral("TransDate"), QStringLiteral("UserName"), QStringLiteral("Remarks")},
                      std::move(rows)),
            {}};
}

} // namespace

void registerUserLogProcedures()
{
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_Search_User"), searchUser);
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("Sp_Adm_SearchUserUpdates"), searchUserUpdates);
}
