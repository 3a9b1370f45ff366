#include "platform/suite/DischargeRecords.h"

#include "platform/sql/Conn.h"
#include "platform/sql/Recordset.h"

namespace DischargeRecords {

namespace {

// The stored free beds of every room the statement's condition names, counted as freeBedsOf
// counts them.
QString bedsLeftUpdate()
{
    return QStringLiteral("UPDATE Build_File.tbCoRoom SET BedsLeft = ") + freeBedsOf(QStringLiteral("tbCoRoom"));
}

// The rooms' rows are held before they are counted, one by one in the rooms' order (never in the
// order the database happens to keep them), so that two workstations never wait for each other
// crosswise. The count is a statement of its own: under PostgreSQL's read committed a statement
// sees what was committed when it began, so a count that had to wait for another workstation's
// hold would miss the patient that workstation has just confined.
void holdRooms(Conn& conn, QStringList roomIDs)
{
    roomIDs.sort();
    roomIDs.removeDuplicates();
    for (const QString& room : roomIDs)
        conn.execute(QStringLiteral("UPDATE Build_File.tbCoRoom SET BedsLeft = BedsLeft WHERE RoomID = ?"), {room});
}

} // namespace

void recountBeds(Conn& conn, const QString& roomID)
{
    holdRooms(conn, {roomID});
    conn.execute(bedsLeftUpdate() + QStringLiteral(" WHERE RoomID = ?"), {roomID});
}

void recountBeds(Conn& conn, const QString& roomID, const QString& otherRoomID)
{
    holdRooms(conn, {roomID, otherRoomID});
    conn.execute(bedsLeftUpdate() + QStringLiteral(" WHERE RoomID IN (?, ?)"), {roomID, otherRoomID});
}

void recountAllBeds(Conn& conn)
{
    QStringList rooms;
    for (Recordset rs = conn.query(QStringLiteral("SELECT RoomID FROM Build_File.tbCoRoom")); !rs.eof(); rs.MoveNext())
        rooms << rs.text(QStringLiteral("RoomID"));
    holdRooms(conn, rooms);
    conn.execute(bedsLeftUpdate());
}

QString confinedElsewhere(Conn& conn, const QString& hospNum, const QString& IDNum)
{
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET HospNum = HospNum WHERE HospNum = ?"), {hospNum});
    const Recordset confined =
        conn.query(QStringLiteral("SELECT IDNum FROM Patient_Data.tbPatient WHERE HospNum = ? AND IDNum <> ? AND DcrDate IS NULL "
                                  "ORDER BY AdmDate LIMIT 1"),
                   {hospNum, IDNum});
    return confined.isEmpty() ? QString() : confined.text(QStringLiteral("IDNum"));
}

bool fullyOccupied(int bedsLeft)
{
    return bedsLeft <= 0;
}

QString freeBedsOf(const QString& roomAlias)
{
    return QStringLiteral("(%1.BedCapacity - (SELECT COUNT(*) FROM Patient_Data.vwAdmRoomOccupant occupant "
                          "WHERE occupant.RoomID = %1.RoomID))")
        .arg(roomAlias);
}

std::optional<int> freeBeds(Conn& conn, const QString& roomID)
{
    const Recordset room = conn.query(QStringLiteral("SELECT ") + freeBedsOf(QStringLiteral("R"))
                                          + QStringLiteral(" AS FreeBeds FROM Build_File.tbCoRoom R WHERE R.RoomID = ?"),
                                      {roomID});
    if (room.isEmpty())
        return std::nullopt;
    return room.integer(QStringLiteral("FreeBeds"));
}

RoomFilled::RoomFilled(const QString& roomID)
    : DbError(QStringLiteral("Room %1 has no free bed left. Nothing was saved...").arg(roomID)), m_room(roomID)
{
}

void confirmRegularBed(Conn& conn, const QString& roomID)
{
    recountBeds(conn, roomID);
    const std::optional<int> free = freeBeds(conn, roomID);
    // The count holds the newcomer already: the room as it was before him decides.
    if (free && fullyOccupied(*free + 1))
        throw RoomFilled(roomID);
}

bool watcherStaying(Conn& conn, const QString& IDNum)
{
    return !conn.query(QStringLiteral("SELECT watcherID FROM Patient_Data.tbAdmWatcherMaster WHERE IDNum = ? AND DcrDate IS NULL "
                                      "LIMIT 1"),
                       {IDNum})
                .isEmpty();
}

bool holdAdmission(Conn& conn, const QString& IDNum)
{
    return conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET IDNum = IDNum WHERE IDNum = ?"), {IDNum}) > 0;
}

StoredDischarge storedDischarge(Conn& conn, const QString& IDNum)
{
    StoredDischarge stored;
    const Recordset admission = conn.query(
        QStringLiteral("SELECT p.HospNum, p.HospID, h.HospitalName, p.TransferDate, p.RefuseDischarge "
                       "FROM Patient_Data.tbPatient p LEFT JOIN Build_File.tbCoHospital h ON h.HospitalID = p.HospID "
                       "WHERE p.IDNum = ? AND p.DcrDate IS NOT NULL"),
        {IDNum});
    if (admission.isEmpty())
        return stored;
    stored.hospitalID = admission.textOrEmpty(QStringLiteral("HospID"));
    stored.hospitalName = admission.textOrEmpty(QStringLiteral("HospitalName"));
    stored.transferDate = SqlDate::read(admission.value(QStringLiteral("TransferDate")));
    stored.refused = admission.integerOr(QStringLiteral("RefuseDischarge"), 0) != 0;
    const Recordset record = conn.query(
        QStringLiteral("SELECT HowDischargeID, Remarks, dateofdeath FROM Patient_Data.tbAdmDischarge WHERE idNum = ? "
                       "ORDER BY DischargeSeq DESC LIMIT 1"),
        {IDNum});
    if (!record.isEmpty()) {
        stored.howDischarged = record.textOrEmpty(QStringLiteral("HowDischargeID"));
        stored.remarks = record.textOrEmpty(QStringLiteral("Remarks"));
        stored.death = SqlDate::read(record.value(QStringLiteral("dateofdeath")));
    }
    if (!stored.death.isValid()) {
        const Recordset certificate =
            conn.query(QStringLiteral("SELECT DeathTime FROM Patient_Data.tbMasterDeathCertificate WHERE HospNum = ?"),
                       {admission.textOrEmpty(QStringLiteral("HospNum"))});
        if (!certificate.isEmpty())
            stored.death = SqlDate::read(certificate.value(QStringLiteral("DeathTime")));
    }
    return stored;
}

bool revokeAdmission(Conn& conn, const QString& IDNum, const QString& clerk)
{
    // The admission's row is held before its watchers are looked at, as the watcher's admission
    // holds it: a watcher admitted at another workstation meanwhile is seen here, or finds the
    // admission gone.
    if (!holdAdmission(conn, IDNum) || watcherStaying(conn, IDNum))
        return false;
    const Recordset admission =
        conn.query(QStringLiteral("SELECT HospNum, RoomID, OPDIDNum FROM Patient_Data.tbPatient WHERE IDNum = ?"), {IDNum});
    const QString hospNum = admission.textOrEmpty(QStringLiteral("HospNum"));
    const QString room = admission.textOrEmpty(QStringLiteral("RoomID"));
    const QString visit = admission.textOrEmpty(QStringLiteral("OPDIDNum"));

    for (const char* table : {"tbPatient", "tbPatient2", "tbPatientHistory", "tbPatientInformant", "tbPatientGuarantor",
                              "tbAdmDoctor"})
        conn.execute(QStringLiteral("DELETE FROM Patient_Data.%1 WHERE IDNum = ?").arg(QLatin1String(table)), {IDNum});
    if (!room.isEmpty())
        recountBeds(conn, room);
    // The request the emergency room sent is no longer admitted: it counts as revoked.
    if (!visit.isEmpty())
        conn.execute(QStringLiteral("UPDATE Patient_Data.tbER_Admitting_Communication SET RecordStatus = 'R' "
                                    "WHERE HospNum = ? AND OPDIDNum = ? AND RecordStatus = 'A'"),
                     {hospNum, visit});
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbpatient_Revoke_Report SET RevokedBy = ?, RevokedAt = ? WHERE IDNum = ?"),
                 {clerk, SqlDate::bind(conn.serverNow()), IDNum});
    return true;
}

}
