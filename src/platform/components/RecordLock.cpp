/*
 * Keeps one row per Kind and KeyValue in the lock table as a hold shared by all stations. Taking a
 * hold first tries an insert that cannot collide, and falls back to a conditional takeover.
 * Renewing and releasing match the row only by workstation and log sequence, so a row another
 * log-in has taken over is neither refreshed nor deleted. Each write stamps both the server's
 * wall-clock time and its epoch seconds, and only the epoch column decides whether a row is stale.
 */
#include "platform/components/RecordLock.h"

#include "platform/sql/Recordset.h"

namespace RecordLock {

Outcome take(Conn& conn, const QString& kind, const QString& key, const LockOwner& owner)
{
    // Both stamps are read from the server, so every station ages rows on one clock rather than
    // its own.
    const QVariant lockedAt = SqlDate::bind(conn.serverNow());
    const qint64 now = conn.serverInstant().toSecsSinceEpoch();
    const int inserted = conn.execute(
        QStringLiteral("INSERT INTO Patient_Data.tbAdmRecordLock (Kind, KeyValue, Workstation, LogSequence, EmployeeID, LockedAt, "
                       "LockedAtEpoch) VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (Kind, KeyValue) DO NOTHING"),
        {kind, key, owner.workstation, owner.logSequence, owner.employeeCode, lockedAt, now});
    // Zero rows inserted means the key already has a row. ON CONFLICT turns that duplicate into a
    // no-op instead of an error, so the transaction stays usable for the takeover below.
    if (inserted == 1)
        return {true, {}};
    // The owner's own row, one not renewed for five minutes, or one whose log-in has been closed.
    const int takenOver = conn.execute(
        QStringLiteral("UPDATE Patient_Data.tbAdmRecordLock SET Workstation = ?, LogSequence = ?, EmployeeID = ?, LockedAt = ?, "
                       "LockedAtEpoch = ? "
                       "WHERE Kind = ? AND KeyValue = ? AND ((Workstation = ? AND LogSequence = ?) OR LockedAtEpoch <= ? "
                       "OR EXISTS (SELECT 1 FROM Patient_Data.tbAdm_UserLogin l "
                       "WHERE l.LogSequence = Patient_Data.tbAdmRecordLock.LogSequence AND l.LogOutDate IS NOT NULL))"),
        {owner.workstation, owner.logSequence, owner.employeeCode, lockedAt, now, kind, key, owner.workstation,
         owner.logSequence, now - abandonedAfterSeconds});
    // Exactly one row matched the takeover. With now at 1000000 the cut-off is 999700, so a row
    // stamped 999700 is taken over and one stamped 999701 is not.
    if (takenOver == 1)
        return {true, {}};
    // Neither path matched, so the row belongs to a live holder, whose name is read back for the
    // refusal. The name is empty if the row vanished meanwhile.
    return {false, holder(conn, kind, key, owner)};
}

bool renew(Conn& conn, const QString& kind, const QString& key, const LockOwner& owner)
{
    // EmployeeID is not part of the match, so a change of clerk within the same log-in still
    // renews. Exactly one updated row means the hold is still this owner's.
    return conn.execute(QStringLiteral("UPDATE Patient_Data.tbAdmRecordLock SET LockedAt = ?, LockedAtEpoch = ? "
                                       "WHERE Kind = ? AND KeyValue = ? AND Workstation = ? AND LogSequence = ?"),
                        {SqlDate::bind(conn.serverNow()), conn.serverInstant().toSecsSinceEpoch(), kind, key,
                         owner.workstation, owner.logSequence})
           == 1;
}

Outcome confirm(Conn& conn, const QString& kind, const QString& key, const LockOwner& owner)
{
    // A failed renewal falls through to reading who holds the row now, if anyone does.
    if (renew(conn, kind, key, owner))
        return {true, {}};
    return {false, holder(conn, kind, key, owner)};
}

QString holder(Conn& conn, const QString& kind, const QString& key, const LockOwner& owner)
{
    const Recordset row = conn.query(
        QStringLiteral("SELECT Workstation, EmployeeID FROM Patient_Data.tbAdmRecordLock WHERE Kind = ? AND KeyValue = ?"),
        {kind, key});
    // No row means nobody holds the key. An empty holder is what refusal and the callers test for
    // "nobody".
    if (row.isEmpty())
        return {};
    // Another log-in on the owner's own computer is named by its clerk as well.
    const QString workstation = row.textOrEmpty(QStringLiteral("Workstation"));
    const QString clerk = row.textOrEmpty(QStringLiteral("EmployeeID")).trimmed();
    // Example: an owner on WS1 and a WS1 row with clerk " E12 " give "WS1 (E12)". A WS2 row gives
    // just "WS2", and a WS1 row with a blank clerk gives "WS1".
    return workstation == owner.workstation && !clerk.isEmpty() ? QStringLiteral("%1 (%2)").arg(workstation, clerk) : workstation;
}

void release(Conn& conn, const QString& kind, const QString& key, const LockOwner& owner)
{
    // The delete count is ignored: a row already taken over or already gone is left as it is,
    // without error.
    conn.execute(QStringLiteral("DELETE FROM Patient_Data.tbAdmRecordLock "
                                "WHERE Kind = ? AND KeyValue = ? AND Workstation = ? AND LogSequence = ?"),
                 {kind, key, owner.workstation, owner.logSequence});
}

QString refusal(const QString& message, const QString& holder)
{
    // Example: message "Busy" with holder "WS2" becomes "Busy", a blank line, then "In use at
    // WS2.". An empty holder returns the message unchanged.
    return holder.isEmpty() ? message : QStringLiteral("%1\n\nIn use at %2.").arg(message, holder);
}

} // namespace RecordLock
