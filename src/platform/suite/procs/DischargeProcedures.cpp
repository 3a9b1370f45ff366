#include "platform/sql/Procedures.h"
#include "platform/suite/DischargeRecords.h"
#include "platform/suite/Suite.h"

namespace {

// Arguments: admission number, refuse flag.
ProcResult updateRefuseDischarge(Conn& conn, const QVariantList& args)
{
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET RefuseDischarge = ? WHERE IDNum = ?"),
                 {Procedures::argFlag(args, 1), Procedures::arg(args, 0)});
    return {};
}

// The admission's room-status milestones: one row once a nurse station has sent its discharge
// order, none before. The billed date is the admission's billing date, the paid date its last
// payment; the billing clerk and the clearing date are billing's and stay empty here.
ProcResult loadRoomStatus(Conn& conn, const QVariantList& args)
{
    return {conn.query(QStringLiteral(
                           "SELECT p.IDNum AS IdNum, o.SavedAt AS NoticeDate, p.BillingDate AS \"Billed Date\", "
                           "o.BillUpTo AS \"BillUpTo Date\", "
                           "(SELECT MAX(e.EntryDate) FROM Billing.tbAccountEntry e WHERE e.IDNum = p.IDNum "
                           "AND e.PatientKind = 1 AND e.DrCr = 'C' AND e.RevenueID = 'PY') AS \"Paid Date\", "
                           "CAST(NULL AS VARCHAR(20)) AS \"Billing Clerk\", p.RoomID AS RoomID, "
                           "CAST(NULL AS TIMESTAMP) AS ClearingDate, o.HBPSPrintDate AS HPBSPrintDate, "
                           "o.PrintedBy AS PrintedBy "
                           "FROM Patient_Data.tbPatient p JOIN Station.tbDischargeOrder o ON o.IDNum = p.IDNum "
                           "WHERE p.IDNum = ?"),
                       {Procedures::arg(args, 0)}),
            {}};
}

// Arguments: the ten milestone values in the order sp_Adm_LoadRoomStatus gives them.
ProcResult insertRoomStatus(Conn& conn, const QVariantList& args)
{
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmRoomStatus (IdNum, NoticeDate, BilledDate, BillUpToDate, "
                                "PaidDate, BillingClerk, RoomID, ClearingDate, HPBSPrintDate, PrintedBy, CopiedAt) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {Procedures::arg(args, 0), SqlDate::bind(Procedures::argDate(args, 1)),
                  SqlDate::bind(Procedures::argDate(args, 2)), SqlDate::bind(Procedures::argDate(args, 3)),
                  SqlDate::bind(Procedures::argDate(args, 4)), Procedures::arg(args, 5), Procedures::arg(args, 6),
                  SqlDate::bind(Procedures::argDate(args, 7)), SqlDate::bind(Procedures::argDate(args, 8)),
                  Procedures::arg(args, 9), SqlDate::bind(conn.serverNow())});
    return {};
}

// Arguments: confirming clerk, admission number.
ProcResult confirmingUser(Conn& conn, const QVariantList& args)
{
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET ConfirmingUser = ? WHERE IDNum = ?"),
                 {Procedures::arg(args, 0).trimmed(), Procedures::arg(args, 1).trimmed()});
    return {};
}

// Arguments: admission number. A copy made earlier for the same number is replaced.
ProcResult revokeAdmissionReport(Conn& conn, const QVariantList& args)
{
    const QString IDNum = Procedures::arg(args, 0).trimmed();
    conn.execute(QStringLiteral("DELETE FROM Patient_Data.tbpatient_Revoke_Report WHERE IDNum = ?"), {IDNum});
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbpatient_Revoke_Report (IDNum, HospNum, AdmDate, RoomID, ServiceID, "
                                "AttendingDr1, AdmittingClerk, HospPlan, AccountNum, OPDIDNum) "
                                "SELECT IDNum, HospNum, AdmDate, RoomID, ServiceID, AttendingDr1, AdmittingClerk, HospPlan, "
                                "AccountNum, OPDIDNum FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                 {IDNum});
    return {};
}

// Arguments: admission number, clerk. Its one row tells in Revoked whether the admission was
// revoked: 0, with nothing written, for no such admission or one a watcher still stays with.
ProcResult revokeAdmission(Conn& conn, const QVariantList& args)
{
    const bool revoked =
        DischargeRecords::revokeAdmission(conn, Procedures::arg(args, 0).trimmed(), Procedures::arg(args, 1).trimmed());
    return {Recordset({QStringLiteral("Revoked")}, {{revoked ? 1 : 0}}), {}};
}

// Arguments: admission number, clerk, and 1 when the clerk accepts an additional bed. The
// admission is confined again in its room, and the discharge taken back is kept with the clerk
// and the time. A confined admission is left alone, and so is one whose patient is confined
// again under another admission: the one row's ConfinedUnder names that admission (empty when
// the discharge was taken back or left alone). A room filled since the discharge takes him back
// only in an additional bed: without one accepted, RoomFull is 1 and nothing is taken back.
ProcResult revokeDischarge(Conn& conn, const QVariantList& args)
{
    const QString IDNum = Procedures::arg(args, 0).trimmed();
    const Recordset admission = conn.query(
        QStringLiteral("SELECT HospNum, RoomID, DcrDate FROM Patient_Data.tbPatient WHERE IDNum = ? AND DcrDate IS NOT NULL"),
        {IDNum});
    auto answer = [](const QString& confinedUnder, bool roomFull) -> ProcResult {
        return {Recordset({QStringLiteral("ConfinedUnder"), QStringLiteral("RoomFull")}, {{confinedUnder, roomFull ? 1 : 0}}), {}};
    };
    if (admission.isEmpty())
        return answer({}, false);
    const QString confinedUnder = DischargeRecords::confinedElsewhere(conn, admission.textOrEmpty(QStringLiteral("HospNum")), IDNum);
    if (!confinedUnder.isEmpty())
        return answer(confinedUnder, false);
    // Counted once the room is held, so that two workstations never both take its last bed.
    const QString room = admission.textOrEmpty(QStringLiteral("RoomID"));
    bool additionalBed = false;
    if (!room.isEmpty()) {
        DischargeRecords::recountBeds(conn, room);
        const std::optional<int> free = DischargeRecords::freeBeds(conn, room);
        additionalBed = free && DischargeRecords::fullyOccupied(*free);
        if (additionalBed && !Procedures::argFlag(args, 2))
            return answer({}, true);
    }
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmRevokedDischarge (IDNum, HospNum, DcrDate, RevokedBy, RevokedAt) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 {IDNum, admission.textOrEmpty(QStringLiteral("HospNum")),
                  SqlDate::bind(admission.dateTime(QStringLiteral("DcrDate"))), Procedures::arg(args, 1).trimmed(),
                  SqlDate::bind(conn.serverNow())});
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = NULL, ResultID = NULL, DispositionID = NULL, "
                                "DischargeClerk = NULL WHERE IDNum = ?"),
                 {IDNum});
    if (additionalBed)
        conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AdditionalBed = '1' WHERE IDNum = ?"), {IDNum});
    if (!room.isEmpty())
        DischargeRecords::recountBeds(conn, room);
    return answer({}, false);
}

// Arguments: admission number, hospital number, clerk. Each open consolidation link of the
// admission is reversed: the visit's balance leaves the admission's account and returns to the
// visit's, and the link is closed.
ProcResult unConsolidate(Conn& conn, const QVariantList& args)
{
    const QString IDNum = Procedures::arg(args, 0).trimmed();
    const QString clerk = Procedures::arg(args, 2).trimmed();
    const QDateTime now = conn.serverNow();
    Recordset links = conn.query(QStringLiteral("SELECT ConsolidationID, OPDIDNum, HospNum, Balance FROM Billing.tbConsolidation "
                                                "WHERE IDNum = ? AND HospNum = ? AND UnconsolidatedAt IS NULL"),
                                 {IDNum, Procedures::arg(args, 1).trimmed()});
    for (; !links.eof(); links.MoveNext()) {
        const Money balance = links.moneyOrZero(QStringLiteral("Balance"));
        const QString visit = links.textOrEmpty(QStringLiteral("OPDIDNum"));
        const QString hospNum = links.textOrEmpty(QStringLiteral("HospNum"));
        const QString reference = QStringLiteral("UNCONSOLIDATED ") + visit;
        const QString entry = QStringLiteral("INSERT INTO Billing.tbAccountEntry (IDNum, PatientKind, HospNum, DrCr, RevenueID, "
                                             "Amount, EntryDate, EmployeeID, Reference) VALUES (?, ?, ?, ?, 'CN', ?, ?, ?, ?)");
        // Credits are carried as negative amounts.
        conn.execute(entry, {IDNum, 1, hospNum, QStringLiteral("C"), (-balance).toVariant(), SqlDate::bind(now), clerk, reference});
        conn.execute(entry, {visit, 2, hospNum, QStringLiteral("D"), balance.toVariant(), SqlDate::bind(now), clerk, reference});
        conn.execute(QStringLiteral("UPDATE Billing.tbConsolidation SET UnconsolidatedAt = ?, UnconsolidatedBy = ? "
                                    "WHERE ConsolidationID = ?"),
                     {SqlDate::bind(now), clerk, links.integer(QStringLiteral("ConsolidationID"))});
    }
    return {};
}

} // namespace

void registerDischargeProcedures()
{
    const QString db = QStringLiteral("Patient_Data");
    Procedures::add(db, QStringLiteral("sp_Adm_UpdateRefuseDischarge"), updateRefuseDischarge);
    Procedures::add(db, QStringLiteral("sp_Adm_LoadRoomStatus"), loadRoomStatus);
    Procedures::add(db, QStringLiteral("sp_Adm_InsertRoomStatus"), insertRoomStatus);
    Procedures::add(db, QStringLiteral("sp_adm_ConfirmingUser"), confirmingUser);
    Procedures::add(db, QStringLiteral("sp_adm_RevokeAdmission_Report"), revokeAdmissionReport);
    Procedures::add(db, QStringLiteral("sp_Adm_RevokeAdmission"), revokeAdmission);
    Procedures::add(db, QStringLiteral("sp_Adm_RevokeDischarge"), revokeDischarge);
    Procedures::add(QStringLiteral("Billing"), QStringLiteral("sp_BILLING_UnConsolidate"), unConsolidate);
}
