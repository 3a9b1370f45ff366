#include "platform/sql/DbError.h"
#include "platform/sql/Procedures.h"
#include "platform/suite/Suite.h"

#include <QLocale>

#include <optional>

namespace {

// The login moment comes as a date-time, in the stored text form, or as the workstation's
// general date text the older callers send.
QDateTime loginMoment(const QVariant& value)
{
    const QDateTime moment = SqlDate::read(value);
    if (moment.isValid())
        return moment;
    return QLocale::system().toDateTime(value.toString().trimmed(), QLocale::ShortFormat);
}

// Arguments: the sequence the station read itself, employee code, remarks, login time,
// workstation, the account the program runs under there and the computer's machine id (older
// callers send neither).
// Stations that log in together read the same "next" number, so the number comes from the
// counter row instead: the update locks that row until the record is in, and the other
// station's update then sees the new value. The record's number is returned.
ProcResult userLogin(Conn& conn, const QVariantList& args)
{
    const QString employee = Procedures::arg(args, 1);
    if (employee.trimmed().isEmpty())
        throw DbError(QStringLiteral("A login record needs the employee code."));
    const QDateTime loginDate = loginMoment(args.value(3));
    if (!loginDate.isValid())
        throw DbError(QStringLiteral("The login time '%1' is not a date.").arg(Procedures::arg(args, 3)));

    // The login record is written in the caller's transaction when there is one.
    std::optional<Transaction> own;
    if (!conn.inTransaction())
        own.emplace(conn);
    // Rows written without the counter (an older program, a restore) are stepped over.
    Recordset next = conn.query(QStringLiteral(
        "UPDATE Patient_Data.tbAdmLoginSequence SET LastNumber = 1 + CASE "
        "WHEN LastNumber >= (SELECT COALESCE(MAX(LogSequence), 0) FROM Patient_Data.tbAdm_UserLogin) "
        "THEN LastNumber ELSE (SELECT COALESCE(MAX(LogSequence), 0) FROM Patient_Data.tbAdm_UserLogin) END "
        "RETURNING LastNumber"));
    if (next.isEmpty())
        throw DbError(QStringLiteral("The login sequence counter (Patient_Data.tbAdmLoginSequence) has no row."));
    const int sequence = next.integer(QStringLiteral("LastNumber"));
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin "
                                "(LogSequence, EmployeeID, LoginDate, LogOutDate, Remarks, Workstation, WorkstationAccount, "
                                "WorkstationMachine) VALUES (?, ?, ?, NULL, ?, ?, ?, ?)"),
                 {sequence, employee, SqlDate::bind(loginDate), Procedures::arg(args, 2), Procedures::arg(args, 4),
                  Procedures::arg(args, 5), Procedures::arg(args, 6)});
    if (own)
        own->commit();
    return {Recordset({QStringLiteral("LogSequence")}, {{sequence}}), {}};
}

} // namespace

void registerStartupProcedures()
{
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("SP_Adm_UserLogin"), userLogin);
}
