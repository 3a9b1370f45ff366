#include "platform/sql/Money.h"
#include "platform/sql/Procedures.h"
#include "platform/suite/CompleteText.h"
#include "platform/suite/Suite.h"

namespace {

// The admission requests the emergency room and the out-patient department sent that are still
// pending (neither admitted nor revoked), the earliest first, with the patient's name. A request
// without a date comes last.
ProcResult pendingERRequests(Conn& conn, const QVariantList&)
{
    Recordset rs = conn.query(QStringLiteral("SELECT c.HospNum, c.OPDIDNum, c.RequestBy, c.RequestDate, "
                                             "m.LastName, m.FirstName, m.MiddleName "
                                             "FROM Patient_Data.tbER_Admitting_Communication c "
                                             "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = c.HospNum "
                                             "WHERE c.RecordStatus IS NULL OR c.RecordStatus = '' "
                                             "ORDER BY CASE WHEN c.RequestDate IS NULL THEN 1 ELSE 0 END, c.RequestDate, "
                                             "c.HospNum, c.OPDIDNum"));
    QVector<QVariantList> rows;
    for (; !rs.eof(); rs.MoveNext()) {
        auto text = [&](const char* field) { return rs.textOrEmpty(QLatin1String(field)); };
        rows.append({rs.value(QStringLiteral("HospNum")), CompleteText::name(text("LastName"), text("FirstName"), text("MiddleName")),
                     rs.value(QStringLiteral("OPDIDNum")), rs.value(QStringLiteral("RequestBy")),
                     rs.value(QStringLiteral("RequestDate"))});
    }
    return {Recordset({QStringLiteral("HospNum"), QStringLiteral("Patient_Name"), QStringLiteral("OPDIdNum"),
                       QStringLiteral("RequestBy"), QStringLiteral("RequestDate")},
                      rows),
            {}};
}

// A visit's bill: its charges (debits) as HospitalBill, its payments and deposits as
// TotalPayment. A visit without account entries has no row.
ProcResult visitBill(Conn& conn, const QVariantList& args)
{
    Recordset rs = conn.query(QStringLiteral("SELECT DrCr, RevenueID, Amount FROM Billing.tbAccountEntry "
                                             "WHERE PatientKind = 2 AND IDNum = ?"),
                              {Procedures::arg(args, 0).trimmed()});
    if (rs.isEmpty())
        return {Recordset({QStringLiteral("HospitalBill"), QStringLiteral("TotalPayment")}, {}), {}};
    Money bill;
    Money paid;
    for (; !rs.eof(); rs.MoveNext()) {
        const QString drCr = rs.textOrEmpty(QStringLiteral("DrCr")).trimmed().toUpper();
        const QString revenue = rs.textOrEmpty(QStringLiteral("RevenueID")).trimmed().toUpper();
        const Money amount = rs.moneyOrZero(QStringLiteral("Amount"));
        if (drCr == QLatin1String("D"))
            bill += amount;
        // Credits are carried as negative amounts.
        else if (drCr == QLatin1String("C")
                 && (revenue == QLatin1String("PY") || revenue == QLatin1String("PP") || revenue == QLatin1String("DE")))
            paid -= amount;
    }
    return {Recordset({QStringLiteral("HospitalBill"), QStringLiteral("TotalPayment")}, {{bill.toVariant(), paid.toVariant()}}),
            {}};
}

// Arguments: admission number, visit number, hospital number, balance, clerk. The visit's
// balance moves to the admission's account (a debit on the admission, a credit on the visit),
// the link is kept for a later unconsolidation, and the admission records the visit it was
// consolidated from. A balance of 0 moves nothing but still links the accounts.
ProcResult consolidate(Conn& conn, const QVariantList& args)
{
    const QString IDNum = Procedures::arg(args, 0).trimmed();
    const QString visit = Procedures::arg(args, 1).trimmed();
    const QString hospNum = Procedures::arg(args, 2).trimmed();
    const Money balance = Procedures::argMoney(args, 3);
    const QString clerk = Procedures::arg(args, 4).trimmed();
    const QVariant now = SqlDate::bind(conn.serverNow());
    if (balance != Money()) {
        const QString entry = QStringLiteral("INSERT INTO Billing.tbAccountEntry (IDNum, PatientKind, HospNum, DrCr, RevenueID, "
                                             "Amount, EntryDate, EmployeeID, Reference) VALUES (?, ?, ?, ?, 'CN', ?, ?, ?, ?)");
        const QString reference = QStringLiteral("CONSOLIDATED ") + visit;
        conn.execute(entry, {IDNum, 1, hospNum, QStringLiteral("D"), balance.toVariant(), now, clerk, reference});
        conn.execute(entry, {visit, 2, hospNum, QStringLiteral("C"), (-balance).toVariant(), now, clerk, reference});
    }
    conn.execute(QStringLiteral("INSERT INTO Billing.tbConsolidation (IDNum, OPDIDNum, HospNum, Balance, EmployeeID, ConsolidatedAt) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {IDNum, visit, hospNum, balance.toVariant(), clerk, now});
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET OPDIDNum = ? WHERE IDNum = ?"), {visit, IDNum});
    return {};
}

} // namespace

void registerERProcedures()
{
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("Check_ER_Admitting_Communication"), pendingERRequests);
    Procedures::add(QStringLiteral("Billing"), QStringLiteral("sp_RURO_LoadConfinementBill_OutPatient"), visitBill);
    Procedures::add(QStringLiteral("Billing"), QStringLiteral("sp_BILLING_Consolidate"), consolidate);
}
