// The discharge order (processing sheet) the admitting section writes for the nurse station and
// billing, the lists around it, and the housekeeping state of the rooms: Station.tbDischargeOrder,
// one order per admission, and Build_File.tbCoRoom.HousekeepingStatus.
#include "platform/sql/DbError.h"
#include "platform/sql/Procedures.h"
#include "platform/sql/TextFold.h"
#include "platform/suite/CompleteText.h"
#include "platform/suite/Suite.h"
#include "platform/suite/procs/RowText.h"

#include <QLocale>

namespace {

// The order's dates as the discharge order window sends them: "MM/dd/yyyy hh:mm:ss AM" or the
// same without leading zeros; the stored form passes too. Empty text is no date.
QDateTime orderDate(const QVariantList& args, int n)
{
    const QString text = Procedures::arg(args, n).simplified();
    if (text.isEmpty())
        return {};
    for (const char* format : {"MM/dd/yyyy hh:mm:ss AP", "M/d/yyyy h:mm:ss AP", "M/d/yyyy hh:mm:ss AP"}) {
        const QDateTime sent = QLocale::c().toDateTime(text, QLatin1String(format));
        if (sent.isValid())
            return sent;
    }
    return Procedures::argDate(args, n);
}

QString momentText(const QVariant& value)
{
    const QDateTime when = SqlDate::read(value);
    return when.isValid() ? QLocale::c().toString(when, QStringLiteral("MM/dd/yyyy hh:mm AP")) : QString();
}

QString patientName(const Recordset& rs)
{
    return CompleteText::name(rs.textOrEmpty(QStringLiteral("LastName")), rs.textOrEmpty(QStringLiteral("FirstName")),
                              rs.textOrEmpty(QStringLiteral("MiddleName")));
}

// Arguments: admission number. The admission's order, if it has one.
ProcResult checkDcrNotice(Conn& conn, const QVariantList& args)
{
    return {conn.query(QStringLiteral("SELECT IDNum, BillUpTo, OperationDate, OrderedDate, MedicalFees, Remarks, RecordStatus, "
                                      "MedicalDiagnosis, OperationProcedure FROM Station.tbDischargeOrder WHERE IDNum = ?"),
                       {Procedures::arg(args, 0).trimmed()}),
            {}};
}

// Arguments: admission number, clerk, saving moment, ordered, billed up to, operation, diagnosis,
// procedure, medical fees, remarks, status. The admission's order is written, or replaced while
// billing has not taken it over; an order billing forwarded ("Y") is refused. Each replacement
// is a new revision of the order.
ProcResult sendDcrNotice(Conn& conn, const QVariantList& args)
{
    const QString IDNum = Procedures::arg(args, 0).trimmed();
    if (IDNum.isEmpty())
        throw DbError(QStringLiteral("A discharge order needs an admission number."));
    const QVariantList values{Procedures::arg(args, 1).trimmed(),
                              SqlDate::bind(orderDate(args, 2)),
                              SqlDate::bind(orderDate(args, 3)),
                              SqlDate::bind(orderDate(args, 4)),
                              SqlDate::bind(orderDate(args, 5)),
                              Procedures::arg(args, 6),
                              Procedures::arg(args, 7),
                              Procedures::arg(args, 8),
                              Procedures::arg(args, 9),
                              Procedures::arg(args, 10).trimmed().toUpper()};
    const int replaced = conn.execute(QStringLiteral("UPDATE Station.tbDischargeOrder SET EmployeeID = ?, SavedAt = ?, "
                                                     "OrderedDate = ?, BillUpTo = ?, OperationDate = ?, MedicalDiagnosis = ?, "
                                                     "OperationProcedure = ?, MedicalFees = ?, Remarks = ?, RecordStatus = ?, "
                                                     "Revision = Revision + 1 WHERE IDNum = ? AND COALESCE(RecordStatus, '') <> 'Y'"),
                                      values + QVariantList{IDNum});
    if (replaced > 0)
        return {};
    if (!conn.query(QStringLiteral("SELECT IDNum FROM Station.tbDischargeOrder WHERE IDNum = ?"), {IDNum}).isEmpty())
        throw DbError(QStringLiteral("The discharge order of admission %1 has been forwarded to billing and can no longer be changed.")
                          .arg(IDNum));
    conn.execute(QStringLiteral("INSERT INTO Station.tbDischargeOrder (EmployeeID, SavedAt, OrderedDate, BillUpTo, OperationDate, "
                                "MedicalDiagnosis, OperationProcedure, MedicalFees, Remarks, RecordStatus, IDNum) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 values + QVariantList{IDNum});
    return {};
}

// The orders of the admissions still confined, with their billing state: nine columns for the
// discharge-status list. The confined admissions come from their own index, each order by its key.
ProcResult checkDischargeStatus(Conn& conn, const QVariantList&)
{
    Recordset rs = conn.query(QStringLiteral(
        "SELECT p.IDNum, m.LastName, m.FirstName, m.MiddleName, p.RoomID, o.SavedAt, o.OrderedDate, o.BillUpTo, "
        "p.BillingDate, o.HBPSPrintDate, o.RecordStatus "
        "FROM Patient_Data.tbPatient p "
        "JOIN Station.tbDischargeOrder o ON o.IDNum = p.IDNum "
        "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum "
        "WHERE p.DcrDate IS NULL "
        "ORDER BY o.SavedAt, p.IDNum"));
    QVector<QVariantList> rows;
    for (; !rs.eof(); rs.MoveNext()) {
        const QString status = rs.textOrEmpty(QStringLiteral("RecordStatus")).trimmed();
        rows.append({rs.text(QStringLiteral("IDNum")).trimmed(), patientName(rs), rs.textOrEmpty(QStringLiteral("RoomID")).trimmed(),
                     momentText(rs.value(QStringLiteral("SavedAt"))), momentText(rs.value(QStringLiteral("OrderedDate"))),
                     RowText::dayText(rs.value(QStringLiteral("BillUpTo"))), RowText::dayText(rs.value(QStringLiteral("BillingDate"))),
                     momentText(rs.value(QStringLiteral("HBPSPrintDate"))),
                     status == QLatin1String("Y")   ? QStringLiteral("Forwarded to Billing")
                     : status == QLatin1String("P") ? QStringLiteral("Sent to Billing")
                                                    : QStringLiteral("Ordered")});
    }
    return {Recordset({QStringLiteral("Adm. #"), QStringLiteral("Patient Name"), QStringLiteral("Room"),
                       QStringLiteral("Notice Date"), QStringLiteral("Ordered"), QStringLiteral("Bill Up To"),
                       QStringLiteral("Billed"), QStringLiteral("Processed by Billing"), QStringLiteral("Status")},
                      rows),
            {}};
}

// The discharge orders of the admissions still confined or discharged today: the rooms being
// vacated, with the admission's discharge date and the order's notice and billing dates.
ProcResult loadDischargeNotice(Conn& conn, const QVariantList&)
{
    const QDateTime today(conn.serverNow().date(), QTime(0, 0));
    Recordset rs = conn.query(QStringLiteral(
                                  "SELECT p.IDNum, m.LastName, m.FirstName, m.MiddleName, p.DcrDate, p.RoomID, o.SavedAt, p.BillingDate "
                                  "FROM Station.tbDischargeOrder o "
                                  "JOIN Patient_Data.tbPatient p ON p.IDNum = o.IDNum "
                                  "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum "
                                  "WHERE p.DcrDate IS NULL OR p.DcrDate >= ? "
                                  "ORDER BY o.SavedAt, p.IDNum"),
                              {SqlDate::bind(today)});
    QVector<QVariantList> rows;
    for (; !rs.eof(); rs.MoveNext()) {
        const QDateTime notice = SqlDate::read(rs.value(QStringLiteral("SavedAt")));
        const bool hasName = !rs.isNull(QStringLiteral("LastName"));
        rows.append({hasName ? QVariant(patientName(rs)) : QVariant(), rs.value(QStringLiteral("IDNum")),
                     rs.isNull(QStringLiteral("DcrDate")) ? QVariant() : QVariant(momentText(rs.value(QStringLiteral("DcrDate")))),
                     rs.value(QStringLiteral("RoomID")),
                     notice.isValid() ? QVariant(notice.toString(QStringLiteral("MM/dd/yyyy"))) : QVariant(),
                     notice.isValid() ? QVariant(QLocale::c().toString(notice, QStringLiteral("hh:mm AP"))) : QVariant(),
                     rs.isNull(QStringLiteral("BillingDate")) ? QVariant() : QVariant(RowText::dayText(rs.value(QStringLiteral("BillingDate"))))});
    }
    return {Recordset({QStringLiteral("PatientName"), QStringLiteral("IdNum"), QStringLiteral("DischargeDate"), QStringLiteral("RoomID"),
                       QStringLiteral("NoticeDate"), QStringLiteral("NoticeTime"), QStringLiteral("BillingDate")},
                      rows),
            {}};
}

// Billing's inbox: the orders not yet forwarded, the order key (the admission number) first.
ProcResult searchDischargeNotices(Conn& conn, const QVariantList&)
{
    Recordset rs = conn.query(QStringLiteral(
        "SELECT o.IDNum, m.LastName, m.FirstName, m.MiddleName, p.HospNum, p.RoomID, o.MedicalDiagnosis, o.OrderedDate, "
        "o.BillUpTo, o.RecordStatus, o.Remarks, o.EmployeeID "
        "FROM Station.tbDischargeOrder o "
        "LEFT JOIN Patient_Data.tbPatient p ON p.IDNum = o.IDNum "
        "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum "
        "WHERE o.RecordStatus IS NULL OR o.RecordStatus <> 'Y' "
        "ORDER BY o.SavedAt, o.IDNum"));
    QVector<QVariantList> rows;
    for (; !rs.eof(); rs.MoveNext()) {
        rows.append({rs.text(QStringLiteral("IDNum")), patientName(rs), rs.textOrEmpty(QStringLiteral("HospNum")),
                     rs.textOrEmpty(QStringLiteral("RoomID")), rs.textOrEmpty(QStringLiteral("MedicalDiagnosis")),
                     momentText(rs.value(QStringLiteral("OrderedDate"))), RowText::dayText(rs.value(QStringLiteral("BillUpTo"))),
                     rs.textOrEmpty(QStringLiteral("RecordStatus")), rs.textOrEmpty(QStringLiteral("Remarks")),
                     rs.textOrEmpty(QStringLiteral("EmployeeID"))});
    }
    return {Recordset({QStringLiteral("Order Key"), QStringLiteral("Patient Name"), QStringLiteral("Hospital #"),
                       QStringLiteral("Room"), QStringLiteral("Diagnosis"), QStringLiteral("Ordered"),
                       QStringLiteral("Bill Up To"), QStringLiteral("Status"), QStringLiteral("Remarks"), QStringLiteral("Clerk")},
                      rows),
            {}};
}

// Arguments: order key, the revision of the order the processing sheet printed. Billing has
// printed the sheet: the order is forwarded ("Y"), with the moment and the clerk of this
// session's login, only while it is still the revision printed; an order the admitting section
// saved again since, or a sheet that names no revision, is refused.
ProcResult updateStatusHBPS(Conn& conn, const QVariantList& args)
{
    const QString key = Procedures::arg(args, 0).trimmed();
    bool named = false;
    const int revision = Procedures::arg(args, 1).trimmed().toInt(&named);
    const Recordset login = conn.query(QStringLiteral("SELECT EmployeeID FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = ?"),
                                       {conn.logSequence()});
    const QVariant clerk = login.isEmpty() ? QVariant() : login.value(QStringLiteral("EmployeeID"));
    if (named
        && conn.execute(QStringLiteral("UPDATE Station.tbDischargeOrder SET RecordStatus = 'Y', HBPSPrintDate = ?, PrintedBy = ? "
                                       "WHERE IDNum = ? AND Revision = ?"),
                        {SqlDate::bind(conn.serverNow()), clerk, key, revision})
               > 0)
        return {};
    if (conn.query(QStringLiteral("SELECT IDNum FROM Station.tbDischargeOrder WHERE IDNum = ?"), {key}).isEmpty())
        throw DbError(QStringLiteral("There is no discharge order %1.").arg(key));
    throw DbError(QStringLiteral("The discharge order was changed by Admitting after it was printed. Print it again."));
}

// Argument: an accommodation's code or name, a room number, or nothing for every room. The rooms
// with their housekeeping state in the first, unheaded column: "" ready for a patient, "C" to be
// cleaned, "H" on hold, "D" defective. Inactive rooms and rooms of inactive accommodations are
// not listed.
ProcResult showRoom(Conn& conn, const QVariantList& args)
{
    const QString what = Procedures::arg(args, 0).trimmed();
    QString sql = QStringLiteral(
        "SELECT CASE WHEN r.RoomStatus = 'D' THEN 'D' ELSE COALESCE(r.HousekeepingStatus, '') END AS State, "
        "r.RoomID, a.Accomodation AS RoomClass, r.Remarks, r.RoomRate "
        "FROM Build_File.tbCoRoom r JOIN Build_File.tbCoAccomodation a ON a.AccomodationID = r.AccomodationID "
        "WHERE r.RoomStatus <> 'I' AND a.Status = 'A'");
    QVariantList values;
    if (!what.isEmpty()) {
        const TextMatch code = TextMatch::equals(conn.engine(), QStringLiteral("a.AccomodationID"), what);
        const TextMatch name = TextMatch::equals(conn.engine(), QStringLiteral("a.Accomodation"), what);
        const TextMatch room = TextMatch::equals(conn.engine(), QStringLiteral("r.RoomID"), what);
        sql += QStringLiteral(" AND ((") + code.sql + QStringLiteral(") OR (") + name.sql + QStringLiteral(") OR (") + room.sql
               + QStringLiteral("))");
        values << code.values << name.values << room.values;
    }
    Recordset rs = conn.query(sql + QStringLiteral(" ORDER BY r.RoomID"), values);
    QVector<QVariantList> rows;
    for (; !rs.eof(); rs.MoveNext())
        rows.append({rs.textOrEmpty(QStringLiteral("State")).trimmed(), rs.text(QStringLiteral("RoomID")).trimmed(),
                     rs.textOrEmpty(QStringLiteral("RoomClass")), rs.textOrEmpty(QStringLiteral("Remarks")),
                     rs.moneyOrZero(QStringLiteral("RoomRate")).toString(2)});
    return {Recordset({QString(), QStringLiteral("RoomID"), QStringLiteral("RoomClass"), QStringLiteral("Remarks"),
                       QStringLiteral("Roomrate")},
                      rows),
            {}};
}

} // namespace

void registerDischargeOrderProcedures()
{
    Procedures::add(QStringLiteral("Station"), QStringLiteral("Nurse_CheckDcrNotice"), checkDcrNotice);
    Procedures::add(QStringLiteral("Station"), QStringLiteral("Nurse_SendDcrNotice"), sendDcrNotice);
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_CheckDischargeStatus"), checkDischargeStatus);
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_LoadDischargeNotice"), loadDischargeNotice);
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_ShowRoom"), showRoom);
    Procedures::add(QStringLiteral("Billing"), QStringLiteral("sp_BILLING_SearchDischargeNotices"), searchDischargeNotices);
    Procedures::add(QStringLiteral("Billing"), QStringLiteral("sp_Billing_UpdateStatusHBPS"), updateStatusHBPS);
}
