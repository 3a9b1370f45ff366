#include "platform/sql/Procedures.h"
#include "platform/suite/Suite.h"

namespace {

// Arguments: admission number, the mark 1 or 0. Whether the patient shares the mother's room.
ProcResult roomIn(Conn& conn, const QVariantList& args)
{
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomIn = ? WHERE IDNum = ?"),
                 {Procedures::argFlag(args, 1) ? 1 : 0, Procedures::arg(args, 0).trimmed()});
    return {};
}

// Twelve arguments: patient kind ("I" in-patient, else out-patient), admission number,
// hospital number, room, revenue code, reference, quantity, amount, clerk, charging room,
// debit or credit, remarks. One entry on the patient's account, dated by the server's clock;
// an amount that is not a number raises.
ProcResult saveCharges(Conn& conn, const QVariantList& args)
{
    const QString side = Procedures::arg(args, 10).trimmed().toUpper();
    const Money amount = Procedures::argMoney(args, 7);
    conn.execute(QStringLiteral("INSERT INTO Billing.tbAccountEntry (IDNum, PatientKind, HospNum, DrCr, RevenueID, Amount, "
                                "EntryDate, EmployeeID, RoomID, Reference) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {Procedures::arg(args, 1).trimmed(), Procedures::arg(args, 0).trimmed() == QLatin1String("I") ? 1 : 2,
                  Procedures::arg(args, 2).trimmed(), side, Procedures::arg(args, 4).trimmed(), amount.toVariant(),
                  SqlDate::bind(conn.serverNow()), Procedures::arg(args, 8).trimmed(), Procedures::arg(args, 3).trimmed(),
                  Procedures::arg(args, 5).trimmed()});
    return {};
}

} // namespace

void registerTransferProcedures()
{
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_RoomIn"), roomIn);
    Procedures::add(QStringLiteral("Billing"), QStringLiteral("sp_RURO_SaveCharges"), saveCharges);
}
