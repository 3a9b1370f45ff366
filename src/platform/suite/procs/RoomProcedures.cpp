#include "platform/sql/Procedures.h"
#include "platform/suite/Suite.h"

namespace {

// The confined admissions in the room, the earliest first; any row means occupied.
ProcResult getRoomStatus(Conn& conn, const QVariantList& args)
{
    return {conn.query(QStringLiteral(
                           "SELECT COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || "
                           "COALESCE(' ' || NULLIF(M.MiddleName, ''), '') AS PatientName, P.IDNum AS IdNum "
                           "FROM Patient_Data.tbPatient P LEFT JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum "
                           "WHERE P.RoomID = ? AND P.DcrDate IS NULL ORDER BY P.AdmDate, P.IDNum"),
                       {Procedures::arg(args, 0)}),
            {}};
}

// The open reservations of the room, the oldest first.
ProcResult loadReservedRoom(Conn& conn, const QVariantList& args)
{
    return {conn.query(QStringLiteral(
                           "SELECT FirstName, LastName, ReservationNum FROM Patient_Data.tbAdmWaitingList "
                           "WHERE RoomID = ? AND Status = '' ORDER BY CAST(ReservationNum AS INTEGER)"),
                       {Procedures::arg(args, 0)}),
            {}};
}

// Frees the room the reservation held. It joins whatever transaction the caller has open;
// an already revoked reservation keeps who revoked it and when. A second argument names
// the clerk.
ProcResult revokeReservation(Conn& conn, const QVariantList& args)
{
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbAdmWaitingList SET Status = 'R', RevokedBy = ?, RevokedAt = ? "
                                "WHERE ReservationNum = ? AND Status = ''"),
                 {Procedures::arg(args, 1), SqlDate::bind(conn.serverNow()), Procedures::arg(args, 0)});
    return {};
}

// The room's base daily rate.
ProcResult checkOriginalPrice(Conn& conn, const QVariantList& args)
{
    return {conn.query(QStringLiteral("SELECT RoomRate AS Roomrate FROM Build_File.tbCoRoom WHERE RoomID = ?"),
                       {Procedures::arg(args, 0)}),
            {}};
}

} // namespace

void registerRoomProcedures()
{
    const QString db = QStringLiteral("Patient_Data");
    Procedures::add(db, QStringLiteral("sp_Adm_GetRoomStatus"), getRoomStatus);
    Procedures::add(db, QStringLiteral("sp_Adm_LoadReservedRoom"), loadReservedRoom);
    Procedures::add(db, QStringLiteral("sp_Adm_RevokeReservation"), revokeReservation);
    Procedures::add(db, QStringLiteral("sp_Adm_CheckOriginalPrice"), checkOriginalPrice);
}
