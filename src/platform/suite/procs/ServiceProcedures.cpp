/*
 * Backs seven named procedures of the Patient_Data database with C++ handlers, each taking a
 * connection and the caller's argument list and returning a ProcResult made of a recordset and a
 * set of named output values. The two number handlers return no rows, only one output value drawn
 * from a NumberSeries, while the others build their WHERE clauses from TextMatch conditions and
 * pass the matched values as bound arguments. registerServiceProcedures must run before any of
 * these names can be called, since the handlers are reachable only through Procedures::add.
 */
#include "platform/sql/DbError.h"
#include "platform/sql/Procedures.h"
#include "platform/sql/TextFold.h"
#include "platform/suite/CompleteText.h"
#include "platform/suite/NumberSeries.h"
#include "platform/suite/Suite.h"

namespace {

// Each series carries a query that finds a row when a number already exists in its table:
// tbPatient for admission numbers, tbMaster for file numbers.
const NumberSeries admissionSeries(QStringLiteral("IDNum"), QStringLiteral("admission numbers"), 8,
                                   QStringLiteral("SELECT 1 AS Found FROM Patient_Data.tbPatient WHERE IDNum = ?"));
const NumberSeries fileSeries(QStringLiteral("FileNum"), QStringLiteral("file numbers"), 8,
                              QStringLiteral("SELECT 1 AS Found FROM Patient_Data.tbMaster WHERE FileNum = ?"));

// The arguments are ignored; the caller reads the number from the output named @IDNum, and the
// recordset stays empty.
ProcResult getNewIDNum(Conn& conn, const QVariantList&)
{
    return {{}, {{QStringLiteral("@IDNum"), admissionSeries.draw(conn)}}};
}

ProcResult getNewFileNum(Conn& conn, const QVariantList&)
{
    return {{}, {{QStringLiteral("@FileNum"), fileSeries.draw(conn)}}};
}

// Appends one activity text to this session's own open login record, in one statement, so
// that two workstations of one clerk and two quick saves never overwrite each other.
// Arguments: employee code, activity text, log sequence of the session's login record.
ProcResult updateLogRemarks(Conn& conn, const QVariantList& args)
{
    // A log sequence that is not a whole number, or is zero or below (for example "abc" or "0"),
    // returns an empty result without any statement being run.
    bool numeric = false;
    const int logSequence = Procedures::arg(args, 2).trimmed().toInt(&numeric);
    if (!numeric || logSequence <= 0)
        return {};
    const TextMatch employee = TextMatch::equals(conn.engine(), QStringLiteral("EmployeeID"), Procedures::arg(args, 0));
    // LogOutDate IS NULL leaves a closed session unchanged. COALESCE keeps a null Remarks from
    // making the whole result null. The bound values follow the placeholder order: the text, then
    // the sequence, then the employee match values.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbAdm_UserLogin SET Remarks = COALESCE(Remarks, '') || CAST(? AS TEXT) "
                                "WHERE LogSequence = ? AND LogOutDate IS NULL AND ")
                     + employee.sql,
                 QVariantList{Procedures::arg(args, 1), logSequence} + employee.values);
    return {};
}

// A known name is any last or middle name of the patient master, in any letter case.
ProcResult validateLastName(Conn& conn, const QVariantList& args)
{
    const QString name = Procedures::arg(args, 0);
    // UNION drops duplicates, so a name found as both a last and a middle name, or in many rows,
    // gives one row; the column takes the name Name from the first SELECT.
    const TextMatch last = TextMatch::equals(conn.engine(), QStringLiteral("LastName"), name);
    const TextMatch middle = TextMatch::equals(conn.engine(), QStringLiteral("MiddleName"), name);
    return {conn.query(QStringLiteral("SELECT LastName AS Name FROM Patient_Data.tbMaster WHERE ") + last.sql
                           + QStringLiteral(" UNION SELECT MiddleName FROM Patient_Data.tbMaster WHERE ") + middle.sql,
                       last.values + middle.values),
            {}};
}

// The account entries of an admission (1) or a visit (2), doctors' entries included.
ProcResult accountEntries(Conn& conn, const QVariantList& args)
{
    // The kind goes in before the account values to match the placeholder order; a kind that is
    // not a number binds 0.
    const TextMatch account = TextMatch::equals(conn.engine(), QStringLiteral("IDNum"), Procedures::arg(args, 0));
    return {conn.query(QStringLiteral("SELECT EntryID, IDNum, HospNum, DrCr, RevenueID, Amount, EntryDate, RoomID, Reference "
                                      "FROM Billing.tbAccountEntry WHERE PatientKind = ? AND ")
                           + account.sql + QStringLiteral(" ORDER BY EntryDate, EntryID"),
                       QVariantList{Procedures::arg(args, 1).trimmed().toInt()} + account.values),
            {}};
}

// One row with one column, as the old function-call batches returned; null for an unknown patient.
ProcResult singleValue(const QString& column, const QVariant& value)
{
    // Lets completeName and completeAddress answer with a null value rather than an empty
    // recordset.
    return {Recordset({column}, {{value}}), {}};
}

ProcResult completeName(Conn& conn, const QVariantList& args)
{
    // The name parts are read from the first matched row and combined by CompleteText::name.
    const TextMatch patient = TextMatch::equals(conn.engine(), QStringLiteral("HospNum"), Procedures::arg(args, 0));
    const Recordset rs = conn.query(QStringLiteral("SELECT LastName, FirstName, MiddleName FROM Patient_Data.tbMaster WHERE ")
                                        + patient.sql,
                                    patient.values);
    if (rs.isEmpty())
        return singleValue(QStringLiteral("PatientName"), {});
    auto part = [&](const char* field) { return rs.textOrEmpty(QLatin1String(field)); };
    return singleValue(QStringLiteral("PatientName"), CompleteText::name(part("LastName"), part("FirstName"), part("MiddleName")));
}

ProcResult completeAddress(Conn& conn, const QVariantList& args)
{
    // The LEFT JOIN keeps a patient whose zip code has no row in tbCoAddress, whose town and
    // province then come back null.
    const TextMatch patient = TextMatch::equals(conn.engine(), QStringLiteral("m.HospNum"), Procedures::arg(args, 0));
    const Recordset rs = conn.query(QStringLiteral("SELECT m.HouseStreet, m.Barangay, a.Town, a.Province, m.ZipCode "
                                                   "FROM Patient_Data.tbMaster m LEFT JOIN Build_File.tbCoAddress a "
                                                   "ON a.ZipCode = m.ZipCode WHERE ")
                                        + patient.sql,
                                    patient.values);
    if (rs.isEmpty())
        return singleValue(QStringLiteral("PatientAddress"), {});
    auto part = [&](const char* field) { return rs.textOrEmpty(QLatin1String(field)); };
    return singleValue(QStringLiteral("PatientAddress"), CompleteText::address(part("HouseStreet"), part("Barangay"), part("Town"),
                                                                               part("Province"), part("ZipCode")));
}

} // namespace

// Every handler here is registered under the database name Patient_Data.
void registerServiceProcedures()
{
    const QString patientData = QStringLiteral("Patient_Data");
    Procedures::add(patientData, QStringLiteral("sp_Adm_GetNewIDNum"), getNewIDNum);
    Procedures::add(patientData, QStringLiteral("sp_Adm_GetNewFileNum"), getNewFileNum);
    Procedures::add(patientData, QStringLiteral("sp_Adm_UpdateLogRemarks"), updateLogRemarks);
    Procedures::add(patientData, QStringLiteral("sp_Adm_ValidateLastName"), validateLastName);
    Procedures::add(patientData, QStringLiteral("sp_transactions_with_doctor_related_entries"), accountEntries);
    Procedures::add(patientData, QStringLiteral("Fn_GetCompleteName"), completeName);
    Procedures::add(patientData, QStringLiteral("fn_GetCompleteAddress"), completeAddress);
}
