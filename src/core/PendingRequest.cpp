/*
 * Finds an admission's open nurse log-book request, one with an empty RecordStatus, together with
 * the station of the patient's room.
 */
#include "core/PendingRequest.h"

#include "platform/sql/Conn.h"

std::optional<QString> PendingRequestStation(Conn& conn, const QString& idNum)
{
    Recordset rs = conn.query(QStringLiteral(
        "SELECT A.Hospnum, A.IDnum, A.RecordStatus, A.RevenueID, D.Station FROM Station.tbNurseLogBook A"
        " LEFT OUTER JOIN Patient_Data.tbPatient B ON A.IDnum = B.IDNum"
        " LEFT OUTER JOIN Build_File.tbCoRoom C ON B.RoomID = C.RoomID"
        " LEFT OUTER JOIN Build_File.tbCoStation D ON C.StationID = D.StationID"
        " WHERE A.IDnum = ? AND A.RecordStatus = '' ORDER BY A.LogID"), {idNum});
    // No open request gives nullopt. Otherwise the station is read from the returned row, the
    // first of the rows ordered by LogID. The outer joins keep the request even when no patient,
    // room or station row matches.
    if (rs.isEmpty())
        return std::nullopt;
    return rs.text(QStringLiteral("Station"));
}
