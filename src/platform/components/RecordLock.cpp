#include "platform/components/RecordLock.h"

#include "platform/sql/Recordset.h"

namespace RecordLock {

Outcome take(Conn& conn, const QString& kind, const QString& key, const LockOwner& owner)
{
    const QDateTime now = conn.serverNow();
    const int inserted = conn.execute(
        QStringLiteral("INSERT INTO Patient_Data.tbAdmRecordLock (Kind, KeyValue, Workstation, LogSequence, EmployeeID, LockedAt) "
                       "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (Kind, KeyValue) DO NOTHING"),
        {kind, key, owner.workstation, owner.logSequence, owner.employeeCode, SqlDate::bind(now)});
    if (inserted == 1)
        return {true, {}};
    // The owner's own row, one not renewed for five minutes, or one whose log-in has been closed.
    const int takenOver = conn.execute(
        QStringLiteral("UPDATE Patient_Data.tbAdmRecordLock SET Workstation = ?, LogSequence = ?, EmployeeID = ?, LockedAt = ? "
                       "WHERE Kind = ? AND KeyValue = ? AND ((Workstation = ? AND LogSequence = ?) OR LockedAt <= ? "
                       "OR EXISTS (SELECT 1 FROM Patient_Data.tbAdm_UserLogin l "
                       "WHERE l.LogSequence = Patient_Data.tbAdmRecordLock.LogSequence AND l.LogOutDate IS NOT NULL))"),
        {owner.workstation, owner.logSequence, owner.employeeCode, SqlDate::bind(now), kind, key, owner.workstation,
         owner.logSequence, SqlDate::bind(now.addSecs(-abandonedAfterSeconds))});
    if (takenOver == 1)
        return {true, {}};
    const Recordset holder = conn.query(
        QStringLiteral("SELECT Workstation, EmployeeID FROM Patient_Data.tbAdmRecordLock WHERE Kind = ? AND KeyValue = ?"),
        {kind, key});
    if (holder.isEmpty())
        return {false, {}};
    // Another log-in on the owner's own computer is named by its clerk as well.
    const QString workstation = holder.textOrEmpty(QStringLiteral("Workstation"));
    const QString clerk = holder.textOrEmpty(QStringLiteral("EmployeeID")).trimmed();
    return {false, workstation == owner.workstation && !clerk.isEmpty() ? QStringLiteral("%1 (%2)").arg(workstation, clerk)
                                                                        : workstation};
}

bool renew(Conn& conn, const QString& kind, const QString& key, const LockOwner& owner)
{
    return conn.execute(QStringLiteral("UPDATE Patient_Data.tbAdmRecordLock SET LockedAt = ? "
                                       "WHERE Kind = ? AND KeyValue = ? AND Workstation = ? AND LogSequence = ?"),
                        {SqlDate::bind(conn.serverNow()), kind, key, owner.workstation, owner.logSequence})
           == 1;
}

void release(Conn& conn, const QString& kind, const QString& key, const LockOwner& owner)
{
    conn.execute(QStringLiteral("DELETE FROM Patient_Data.tbAdmRecordLock "
                                "WHERE Kind = ? AND KeyValue = ? AND Workstation = ? AND LogSequence = ?"),
                 {kind, key, owner.workstation, owner.logSequence});
}

QString refusal(const QString& message, const QString& holder)
{
    return holder.isEmpty() ? message : QStringLiteral("%1\n\nIn use at %2.").arg(message, holder);
}

} // namespace RecordLock
