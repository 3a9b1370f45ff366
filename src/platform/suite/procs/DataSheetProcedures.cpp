/*
 * Fills the admission data sheet and resolves doctor names. patientData deletes the session's row
 * in tbAdmDataSheet, reads one admission through SheetSource and wraps the result, with the
 * clerk's age text, in a SheetSourceRow. Each entry of sheetColumns then turns that row into one
 * column value, and the whole set is inserted as the session's new row. doctorName turns a doctor
 * code into a display name, both for the sheet's doctor columns and for fn_GetDrName.
 */
#include "platform/sql/Procedures.h"
#include "platform/sql/TextFold.h"
#include "platform/suite/CompleteText.h"
#include "platform/suite/Suite.h"

#include <functional>

namespace {

// A doctor's display name, "LAST, FIRST MIDDLE"; empty for no code or an unknown one.
QString doctorName(Conn& conn, const QString& doctorID)
{
    // A blank or all-space code gives an empty name without querying, and any other code is
    // trimmed before it is matched.
    if (doctorID.trimmed().isEmpty())
        return {};
    // The match is built for the connection's engine and gives both the condition text and the
    // values it binds.
    const TextMatch doctor = TextMatch::equals(conn.engine(), QStringLiteral("DoctorID"), doctorID.trimmed());
    const Recordset rs = conn.query(QStringLiteral("SELECT LastName, FirstName, MiddleName FROM Build_File.tbCoDoctor WHERE ")
                                        + doctor.sql,
                                    doctor.values);
    // An unknown code gives an empty name, just as a blank one does.
    if (rs.isEmpty())
        return {};
    return CompleteText::name(rs.textOrEmpty(QStringLiteral("LastName")), rs.textOrEmpty(QStringLiteral("FirstName")),
                              rs.textOrEmpty(QStringLiteral("MiddleName")));
}

// The result is always one row with the single column DrName, and an empty name is sent as NULL
// rather than as empty text.
ProcResult getDrName(Conn& conn, const QVariantList& args)
{
    const QString name = doctorName(conn, Procedures::arg(args, 0));
    return {Recordset({QStringLiteral("DrName")}, {{name.isEmpty() ? QVariant() : QVariant(name)}}), {}};
}

// Everything the sheet is made from, for one admission: its own rows, its patient's master
// rows and the code tables that describe them. A missing secondary row reads as empty texts.
constexpr const char* SheetSource =
    "SELECT p.IDNum, p.HospNum, p.AccountNum, p.RoomID, p.RoomRate, p.AdmDate, p.HospPlan, p.Remarks, "
    "p.AttendingDr1, p.AttendingDr2, p.AdmittingDr, p.ReferringDr, p.AdmittingClerk, "
    "m.LastName, m.FirstName, m.MiddleName, m.Sex, m.BirthDate, m.BirthPlace, m.TelNum, m.Occupation, "
    "m.HouseStreet, m.Barangay, m.ZipCode, m.BarangayCaptain, m.SSSGSISNum, "
    "a.Town, a.Province, cs.CivilStatus, n.Nationality, r.Religion, "
    "m2.Father, m2.FatherAddress, m2.FatherTelNum, m2.Mother, m2.MotherAddress, m2.MotherTelNum, m2.Spouse, "
    "m2.ContactName, m2.ContactAddress, m2.ContactTelNum, m2.ContactRelation, "
    "m2.Employer, m2.EmployerAddress, m2.EmployerTelNum, m2.PHICNum, "
    "c.Company, c.Class, mt.Description AS Membership, s.Service, "
    "p2.AdmissionTypeID, p2.HowAdmitted, p2.PatientClass, "
    "g.GuarantorName, g.GuarantorAddress, g.GuarantorTelNum, g.GuarantorEmployer, "
    "i.InformantName, i.InformantAddress, i.InformantTelNum, i.InformantRelation, "
    "h.AdmDiagnosis, h.ChiefComplaint, h.AdmImpression, h.FinalDiagnosis, "
    "u.LastName AS ClerkLastName, u.FirstName AS ClerkFirstName, u.MiddleName AS ClerkMiddleName "
    "FROM Patient_Data.tbPatient p "
    "JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum "
    "LEFT JOIN Patient_Data.tbMaster2 m2 ON m2.HospNum = p.HospNum "
    "LEFT JOIN Patient_Data.tbPatient2 p2 ON p2.IDNum = p.IDNum "
    "LEFT JOIN Patient_Data.tbPatientGuarantor g ON g.IDNum = p.IDNum "
    "LEFT JOIN Patient_Data.tbPatientInformant i ON i.IDNum = p.IDNum "
    "LEFT JOIN Patient_Data.tbPatientHistory h ON h.IDNum = p.IDNum "
    "LEFT JOIN Patient_Data.tbAdmUsers u ON u.EmployeeID = p.AdmittingClerk "
    "LEFT JOIN Build_File.tbCoAddress a ON a.ZipCode = m.ZipCode "
    "LEFT JOIN Build_File.tbCoCivilStatus cs ON cs.CivilStatusID = m.CivilStatus "
    "LEFT JOIN Build_File.tbCoNationality n ON n.NationalityID = m2.NationalityID "
    "LEFT JOIN Build_File.tbCoReligion r ON r.ReligionID = m2.ReligionID "
    "LEFT JOIN Build_File.tbCoCompany c ON c.AccountNum = p.AccountNum "
    "LEFT JOIN Build_File.tbCoMedicareType mt ON mt.MedicareTypeID = p.MedicareType "
    "LEFT JOIN Build_File.tbCoService s ON s.ServiceID = p.ServiceID WHERE ";

// The row holds references to the connection and the recordset, so it must not outlive them;
// patientData builds it on the stack after its query. ageText is kept exactly as the caller sent
// it.
struct SheetSourceRow
{
    Conn& conn;
    const Recordset& rs;
    QString ageText;

    // Every text the sheet takes from a field is trimmed, so padded stored values are written
    // without surrounding blanks.
    QString text(const char* field) const { return rs.textOrEmpty(QLatin1String(field)).trimmed(); }
    QString date(const char* field, const char* format) const
    {
        // A null or unreadable date gives empty text instead of a formatted invalid moment.
        const QDateTime value = SqlDate::read(rs.value(QLatin1String(field)));
        return value.isValid() ? value.toString(QLatin1String(format)) : QString();
    }
    // Each call runs a further lookup on the same connection, so the sheet's four doctor columns
    // cost up to four extra queries.
    QString doctor(const char* field) const { return doctorName(conn, text(field)); }
};

// Matches the code case-insensitively against the given pairs, so "m" reads "Male". A code with no
// pair, including an empty one, is returned unchanged: "X" stays "X".
QString described(const QString& code, std::initializer_list<std::pair<const char*, const char*>> texts)
{
    for (const auto& [key, description] : texts)
        if (code.compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
            return QLatin1String(description);
    return code;
}

using SheetValue = std::function<QVariant(const SheetSourceRow&)>;

QVariant plain(const SheetSourceRow& row, const char* field)
{
    return row.text(field);
}

// Each column of the sheet and where its text comes from.
const std::vector<std::pair<const char*, SheetValue>>& sheetColumns()
{
    // Wraps a plain trimmed read of one source field as a column value.
    const auto field = [](const char* name) { return SheetValue([name](const SheetSourceRow& row) { return plain(row, name); }); };
    // Built once, on first use. The order of the entries is the order of the inserted columns.
    // Each key is a tbAdmDataSheet column, which is not always its source field: AdmType reads
    // AdmissionTypeID, SSSGSISNum reads PHICNum and MedicareType reads Membership.
    static const std::vector<std::pair<const char*, SheetValue>> columns{
        {"AccountNum", field("AccountNum")},
        {"HospNum", field("HospNum")},
        {"IDNum", field("IDNum")},
        {"RoomID", field("RoomID")},
        {"RoomRate", [](const SheetSourceRow& row) { return row.rs.value(QStringLiteral("RoomRate")); }},
        {"AdmType", field("AdmissionTypeID")},
        {"LastName", field("LastName")},
        {"FirstName", field("FirstName")},
        {"MiddleName", field("MiddleName")},
        {"Age", [](const SheetSourceRow& row) { return row.ageText; }},
        {"Sex", [](const SheetSourceRow& row) { return described(row.text("Sex"), {{"M", "Male"}, {"F", "Female"}}); }},
        {"CivilStatus", field("CivilStatus")},
        {"Address", [](const SheetSourceRow& row) {
             // The address is assembled from street, barangay, the town and province looked up by
             // zip code, and the zip code itself.
             return CompleteText::address(row.text("HouseStreet"), row.text("Barangay"), row.text("Town"), row.text("Province"),
                                          row.text("ZipCode"));
         }},
        {"BirthPlace", field("BirthPlace")},
        {"BirthDate", [](const SheetSourceRow& row) { return row.date("BirthDate", "MM/dd/yyyy"); }},
        {"TelNum", field("TelNum")},
        {"HowAdmitted", field("HowAdmitted")},
        {"Nationality", field("Nationality")},
        {"Religion", field("Religion")},
        {"Occupation", field("Occupation")},
        {"Father", field("Father")},
        {"Mother", field("Mother")},
        {"Spouse", field("Spouse")},
        {"ContactName", field("ContactName")},
        {"ContactAddress", field("ContactAddress")},
        {"ContactTelNum", field("ContactTelNum")},
        {"ContactRelation", field("ContactRelation")},
        {"Employer", field("Employer")},
        {"EmployerAddress", field("EmployerAddress")},
        {"EmployerTelNum", field("EmployerTelNum")},
        {"Company", field("Company")},
        {"HospPlan", [](const SheetSourceRow& row) {
             // Plan codes outside these four, or an empty plan, pass through as stored.
             return described(row.text("HospPlan"),
                              {{"P", "Self-Pay"}, {"C", "Company"}, {"I", "Insurance/HMO"}, {"O", "Others"}});
         }},
        {"SSSGSISNum", field("PHICNum")},
        {"GuarantorName", field("GuarantorName")},
        {"GuarantorAddress", field("GuarantorAddress")},
        {"GuarantorTelNum", field("GuarantorTelNum")},
        {"GuarantorEmployer", field("GuarantorEmployer")},
        {"AdmDateTime", [](const SheetSourceRow& row) { return row.date("AdmDate", "MM/dd/yyyy hh:mm AP"); }},
        {"AdmClerk", [](const SheetSourceRow& row) {
             // The clerk's name comes from the tbAdmUsers row joined on the stored clerk code.
             const QString name = CompleteText::name(row.text("ClerkLastName"), row.text("ClerkFirstName"),
                                                     row.text("ClerkMiddleName"));
             // When that join found no user, so the name is empty, the sheet shows the stored
             // clerk code instead.
             return name.isEmpty() ? row.text("AdmittingClerk") : name;
         }},
        {"InformantName", field("InformantName")},
        {"InformantAddress", field("InformantAddress")},
        {"InformantTelNum", field("InformantTelNum")},
        {"InformantRelation", field("InformantRelation")},
        {"RefDoctor", [](const SheetSourceRow& row) { return row.doctor("ReferringDr"); }},
        {"AttDoctor1", [](const SheetSourceRow& row) { return row.doctor("AttendingDr1"); }},
        {"AttDoctor2", [](const SheetSourceRow& row) { return row.doctor("AttendingDr2"); }},
        {"AdmDiagnosis", field("AdmDiagnosis")},
        {"ChiefComplaint", field("ChiefComplaint")},
        {"AdmImpression", field("AdmImpression")},
        {"FatherAddress", field("FatherAddress")},
        {"FatherTelNum", field("FatherTelNum")},
        {"MotherAddress", field("MotherAddress")},
        {"MotherTelNum", field("MotherTelNum")},
        {"BarangayCaptain", field("BarangayCaptain")},
        {"Remarks", field("Remarks")},
        {"AdmittingDr", [](const SheetSourceRow& row) { return row.doctor("AdmittingDr"); }},
        {"MedicareType", field("Membership")},
        {"PatientClass", [](const SheetSourceRow& row) {
             // Class codes other than H, P and S are shown as stored.
             return described(row.text("PatientClass"), {{"H", "House Case"}, {"P", "Private"}, {"S", "Service"}});
         }},
        {"Service", field("Service")},
        {"FinalDiagnosis", field("FinalDiagnosis")},
        {"BusinessClass", field("Class")},
    };
    return columns;
}

// Arguments: admission number, age text as the clerk sees it, this session's log sequence.
// Replaces the session's row of the data sheet with the admission's; an admission that is not
// there leaves the session without a row.
ProcResult patientData(Conn& conn, const QVariantList& args)
{
    const QString idNum = Procedures::arg(args, 0).trimmed();
    // The log sequence keys the session's row, so one session's sheet never replaces another's.
    const int session = Procedures::argInteger(args, 2);
    // The delete runs before the lookup, so an admission that is not found leaves the session with
    // no row at all rather than a stale one.
    conn.execute(QStringLiteral("DELETE FROM Patient_Data.tbAdmDataSheet WHERE LogSequence = ?"), {session});
    const TextMatch admission = TextMatch::equals(conn.engine(), QStringLiteral("p.IDNum"), idNum);
    // The inner join to tbMaster means an admission without a master record is treated as not
    // found. The ordering and limit keep at most one row.
    const Recordset rs = conn.query(QLatin1String(SheetSource) + admission.sql + QStringLiteral(" ORDER BY p.IDNum LIMIT 1"),
                                    admission.values);
    // Returns with no result set; the session's old row is already gone.
    if (rs.isEmpty())
        return {};
    // The age argument goes in untrimmed, as the clerk sees it.
    const SheetSourceRow row{conn, rs, Procedures::arg(args, 1)};
    // Names and values are appended in lockstep, LogSequence first, so the column at each position
    // always matches its value.
    QStringList names{QStringLiteral("LogSequence")};
    QVariantList values{session};
    for (const auto& [column, value] : sheetColumns()) {
        names.append(QLatin1String(column));
        values.append(value(row));
    }
    // One placeholder per name: with N sheet columns the statement binds N + 1 values.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmDataSheet (%1) VALUES (%2)")
                     .arg(names.join(QStringLiteral(", ")), QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                 values);
    return {};
}

} // namespace

// Both procedures are registered under the Patient_Data database, by the names callers use.
void registerDataSheetProcedures()
{
    const QString db = QStringLiteral("Patient_Data");
    Procedures::add(db, QStringLiteral("sp_Adm_PatientData"), patientData);
    Procedures::add(db, QStringLiteral("fn_GetDrName"), getDrName);
}
