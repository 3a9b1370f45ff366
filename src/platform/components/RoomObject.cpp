/*
 * Loads one room's row, with its station and accommodation names, into public fields, and writes a
 * new status and remarks back under the room's record lock. The free-bed count comes from a
 * separate count, not from the stored capacity. FullyOccupied, Active and StatusName judge only
 * the values loaded last. UpdateStatus needs a successful LoadRoom first, because it keys on the
 * loaded RoomID and compares against the loaded status.
 */
#include "platform/components/RoomObject.h"

#include "platform/sql/Conn.h"
#include "platform/sql/TextFold.h"
#include "platform/suite/DischargeRecords.h"

#include <QSysInfo>

// The default owner has log sequence 0 and no clerk code. The lock rows this object takes and
// releases match on that pair.
RoomObject::RoomObject(Conn& conn) : m_conn(conn), m_owner{QSysInfo::machineHostName(), {}, 0} {}

bool RoomObject::LoadRoom(QString& code)
{
    // RoomID takes the room's own spelling of the code.
    const TextMatch room = TextMatch::equals(m_conn.engine(), QStringLiteral("R.RoomID"), code);
    // TextMatch supplies both the WHERE fragment and its bound values for the engine. The LEFT
    // JOINs keep a room whose station or accommodation is missing, with empty descriptions.
    Recordset rs = m_conn.query(QStringLiteral(
                                    "SELECT R.RoomID, R.RoomStatus, R.Remarks, R.RoomClassID, R.BedCapacity, "
                                    "R.RoomRate, S.Station, A.Accomodation FROM Build_File.tbCoRoom R "
                                    "LEFT JOIN Build_File.tbCoStation S ON S.StationID = R.StationID "
                                    "LEFT JOIN Build_File.tbCoAccomodation A ON A.AccomodationID = R.AccomodationID "
                                    "WHERE ")
                                    + room.sql,
                                room.values);
    // Cleared before the empty check, so a failed load never leaves the previous room's values
    // behind.
    clear();
    if (rs.isEmpty())
        return false;
    RoomID = rs.text(QStringLiteral("RoomID"));
    RoomStatus = rs.textOrEmpty(QStringLiteral("RoomStatus"));
    Remarks = rs.textOrEmpty(QStringLiteral("Remarks"));
    RoomClassID = rs.textOrEmpty(QStringLiteral("RoomClassID"));
    // A null capacity reads as 0. The free-bed count below also falls to 0 when freeBeds gives no
    // value, which the BedsLeft rule counts as full.
    BedCapacity = rs.integerOr(QStringLiteral("BedCapacity"), 0);
    // Counted from the room's rows, as the save will count them.
    BedsLeft = DischargeRecords::freeBeds(m_conn, RoomID).value_or(0);
    Roomrate = rs.moneyOrZero(QStringLiteral("RoomRate"));
    Station.Description = rs.textOrEmpty(QStringLiteral("Station"));
    Accomodation.Description = rs.textOrEmpty(QStringLiteral("Accomodation"));
    return true;
}

bool RoomObject::FullyOccupied() const
{
    // Judged on BedsLeft as loaded, so the answer goes stale until LoadRoom runs again.
    return DischargeRecords::fullyOccupied(BedsLeft);
}

QString RoomObject::StatusName() const
{
    if (RoomStatus == QLatin1String("A"))
        return QStringLiteral("Active");
    if (RoomStatus == QLatin1String("D"))
        return QStringLiteral("Defective");
    if (RoomStatus == QLatin1String("I"))
        return QStringLiteral("Inactive");
    // Any other code, including an empty one, comes back unchanged.
    return RoomStatus;
}

bool RoomObject::UpdateStatus(QString& status, const QString& remarks)
{
    // A status is accepted when it is one of the three offered codes, or a non-empty code equal to
    // the loaded one. Example: with "X" loaded, passing "X" writes it back, while "Y" or "" is
    // refused.
    const bool offered = status == QLatin1String("A") || status == QLatin1String("D") || status == QLatin1String("I");
    if (RoomID.isEmpty() || (!offered && (status.isEmpty() || status != RoomStatus)))
        return false;
    const QString lockKind = QStringLiteral("ROOM");
    // Taking the lock, updating and releasing run in one transaction, or under a savepoint of the
    // caller's. If the take fails, the lambda returns false and nothing is written.
    const bool stored = RecordLock::inTransaction(m_conn, [&] {
        if (!RecordLock::take(m_conn, lockKind, RoomID, m_owner).taken)
            return false;
        const int updated = m_conn.execute(
            QStringLiteral("UPDATE Build_File.tbCoRoom SET RoomStatus = ?, Remarks = ? WHERE RoomID = ?"), {status, remarks, RoomID});
        // Released inside the same transaction, so the lock row is gone by the time it commits.
        RecordLock::release(m_conn, lockKind, RoomID, m_owner);
        // Zero rows updated, as when the room was deleted after loading, reports failure while the
        // release still goes through.
        return updated == 1;
    });
    if (!stored)
        return false;
    // The loaded fields change only after the write has succeeded.
    RoomStatus = status;
    Remarks = remarks;
    return true;
}

void RoomObject::clear()
{
    // Resets every loaded field, including BedsLeft to 0. The connection and the lock owner are
    // kept.
    RoomID.clear();
    RoomStatus.clear();
    Remarks.clear();
    RoomClassID.clear();
    BedCapacity = 0;
    BedsLeft = 0;
    Roomrate = Money();
    Station.Description.clear();
    Accomodation.Description.clear();
}
