#include "platform/sql/Procedures.h"
#include "platform/sql/TextFold.h"
#include "platform/suite/DischargeRecords.h"
#include "platform/suite/Suite.h"
#include "platform/suite/procs/ReservationStatements.h"

namespace {

// Who fills the room when it is fully occupied (Patient_Data.vwAdmRoomOccupant): its confined
// patients, then the watchers staying in it, each the earliest first. No row while the room has a
// free bed (or is no room), so any row means that a newcomer takes an additional bed; a full room
// that nobody fills (a room of no beds) answers one row without a name.
ProcResult getRoomStatus(Conn& conn, const QVariantList& args)
{
    const QStringList columns{QStringLiteral("PatientName"), QStringLiteral("IdNum")};
    const TextMatch room = TextMatch::equals(conn.engine(), QStringLiteral("RoomID"), Procedures::arg(args, 0));
    const Recordset found = conn.query(QStringLiteral("SELECT RoomID FROM Build_File.tbCoRoom WHERE ") + room.sql, room.values);
    if (found.isEmpty())
        return {Recordset(columns, {}), {}};
    const QVariantList roomID{found.text(QStringLiteral("RoomID"))};
    const std::optional<int> free = DischargeRecords::freeBeds(conn, roomID.first().toString());
    if (!free || !DischargeRecords::fullyOccupied(*free))
        return {Recordset(columns, {}), {}};

    const QString name = QStringLiteral("COALESCE(%1.LastName, '') || ', ' || COALESCE(%1.FirstName, '') || "
                                        "COALESCE(' ' || NULLIF(%1.MiddleName, ''), '')");
    QVector<QVariantList> occupants =
        conn.query(QStringLiteral("SELECT CASE WHEN O.Kind = 'P' THEN ") + name.arg(QLatin1Char('M'))
                       + QStringLiteral(" ELSE ") + name.arg(QLatin1Char('W'))
                       + QStringLiteral(" END AS PatientName, O.IDNum AS IdNum FROM Patient_Data.vwAdmRoomOccupant O "
                                        "LEFT JOIN Patient_Data.tbMaster M ON O.Kind = 'P' AND M.HospNum = O.HospNum "
                                        "LEFT JOIN Patient_Data.tbAdmWatcherMaster W ON O.Kind = 'W' AND W.watcherID = O.OccupantID "
                                        "WHERE O.RoomID = ? ORDER BY O.Kind, O.AdmDate, O.OccupantID"),
                   roomID)
            .rows();
    if (occupants.isEmpty())
        occupants.append({QString(), QString()});
    return {Recordset(columns, occupants), {}};
}

// The open reservations of the room, the oldest first.
ProcResult loadReservedRoom(Conn& conn, const QVariantList& args)
{
    const ReservationCondition open = openReservation(conn.serverNow().date());
    const TextMatch room = TextMatch::equals(conn.engine(), QStringLiteral("RoomID"), Procedures::arg(args, 0));
    return {conn.query(QStringLiteral("SELECT FirstName, LastName, ReservationNum FROM Patient_Data.tbAdmWaitingList WHERE ")
                           + open.sql + QStringLiteral(" AND ") + room.sql + QStringLiteral(" ORDER BY CAST(ReservationNum AS BIGINT)"),
                       open.values + room.values),
            {}};
}

// Frees the room the reservation held. It joins whatever transaction the caller has open;
// an already revoked reservation keeps who revoked it and when. A second argument names
// the clerk. Its one row tells in Revoked how many reservations it revoked: 0 for an empty,
// unknown or already revoked number.
ProcResult revokeReservation(Conn& conn, const QVariantList& args)
{
    const TextMatch reservation = TextMatch::equals(conn.engine(), QStringLiteral("ReservationNum"), Procedures::arg(args, 0));
    const int revoked = conn.execute(QStringLiteral("UPDATE Patient_Data.tbAdmWaitingList SET Status = 'R', RevokedBy = ?, "
                                                    "RevokedAt = ? WHERE Status = '' AND ")
                                         + reservation.sql,
                                     QVariantList{Procedures::arg(args, 1), SqlDate::bind(conn.serverNow())} + reservation.values);
    return {Recordset({QStringLiteral("Revoked")}, {{revoked}}), {}};
}

// The room's base daily rate.
ProcResult checkOriginalPrice(Conn& conn, const QVariantList& args)
{
    const TextMatch room = TextMatch::equals(conn.engine(), QStringLiteral("RoomID"), Procedures::arg(args, 0));
    return {conn.query(QStringLiteral("SELECT RoomRate AS Roomrate FROM Build_File.tbCoRoom WHERE ") + room.sql, room.values),
            {}};
}

// Every room's free beds from its confined admissions and admitted watchers, in one
// statement. A room holding more people than beds (additional beds) shows a negative count: full.
ProcResult recomputeRoom(Conn& conn, const QVariantList&)
{
    DischargeRecords::recountAllBeds(conn);
    return {};
}

} // namespace

void registerRoomProcedures()
{
    const QString db = QStringLiteral("Patient_Data");
    Procedures::add(db, QStringLiteral("sp_Adm_GetRoomStatus"), getRoomStatus);
    Procedures::add(db, QStringLiteral("sp_Adm_LoadReservedRoom"), loadReservedRoom);
    Procedures::add(db, QStringLiteral("sp_Adm_RevokeReservation"), revokeReservation);
    Procedures::add(db, QStringLiteral("sp_Adm_CheckOriginalPrice"), checkOriginalPrice);
    Procedures::add(db, QStringLiteral("sp_Adm_RecomputeRoom"), recomputeRoom);
}
