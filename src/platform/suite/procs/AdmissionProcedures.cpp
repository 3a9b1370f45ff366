/*
 * Implements five stored procedures of the Patient_Data database in C++ and registers them by name
 * through Procedures::add. Each handler reads its positional arguments trimmed with argTrimmed and
 * returns a ProcResult whose first part is a Recordset, or an empty result for the save. Text keys
 * are compared through TextMatch::equals, whose SQL fragment and bound values are built for the
 * connection's engine, and coded lookups are joined through TextFold::leftJoinOnCode. The three
 * patient searches share patientCardRow, which turns one master record into a row of composed name
 * and address columns. registerAdmissionProcedures has to run before any of these names is called.
 */
#include "platform/sql/Procedures.h"
#include "platform/sql/TextFold.h"
#include "platform/suite/CompleteText.h"
#include "platform/suite/Suite.h"

namespace {

using Procedures::argTrimmed;

// Shared by the found and not-found results, so callers always see the same 11 columns; the order
// must match the values built at the end of patientCardRow.
const QStringList& patientCardColumns()
{
    static const QStringList columns{QStringLiteral("HospNum"),     QStringLiteral("PatientName"),
                                     QStringLiteral("Address1"),    QStringLiteral("Address2"),
                                     QStringLiteral("CardNumber"),  QStringLiteral("Address"),
                                     QStringLiteral("Telnum"),      QStringLiteral("BirthDate"),
                                     QStringLiteral("ContactName"), QStringLiteral("ContactTelNum"),
                                     QStringLiteral("IsBdayEstimated")};
    return columns;
}

// The patient card and the layouts that print names and addresses: one row for the patient
// whose master record meets the condition. Address1 is the street part, Address2 the town and
// province, Address the whole.
Recordset patientCardRow(Conn& conn, const TextMatch& condition)
{
    // The condition's SQL is appended after WHERE with its values bound; ORDER BY HospNum with
    // LIMIT 1 picks the lowest hospital number when several records match. The LEFT JOINs keep the
    // patient when tbMaster2 or the address row is missing, and those fields then come back empty.
    Recordset rs = conn.query(QStringLiteral("SELECT m.HospNum, m.LastName, m.FirstName, m.MiddleName, m.HouseStreet, "
                                             "m.Barangay, a.Town, a.Province, m.ZipCode, m.CardNumber, m.TelNum, "
                                             "m.BirthDate, m2.ContactName, m2.ContactTelNum, m.isBDayEstimated "
                                             "FROM Patient_Data.tbMaster m "
                                             "LEFT JOIN Patient_Data.tbMaster2 m2 ON m2.HospNum = m.HospNum "
                                             "LEFT JOIN Build_File.tbCoAddress a ON a.ZipCode = m.ZipCode WHERE ")
                                  + condition.sql + QStringLiteral(" ORDER BY m.HospNum LIMIT 1"),
                              condition.values);
    // No match returns the columns with no rows, which callers detect with isEmpty.
    if (rs.isEmpty())
        return Recordset(patientCardColumns(), {});
    // text feeds CompleteText with empty strings in place of nulls; raw passes a stored value
    // through unchanged, nulls included.
    auto text = [&](const char* field) { return rs.textOrEmpty(QLatin1String(field)); };
    auto raw = [&](const char* field) { return rs.value(QLatin1String(field)); };
    const QString house = text("HouseStreet");
    const QString barangay = text("Barangay");
    const QString town = text("Town");
    const QString province = text("Province");
    // Address1 uses only house and barangay, Address2 only town and province, and Address all four
    // plus the zip code.
    return Recordset(patientCardColumns(),
                     {{raw("HospNum"), CompleteText::name(text("LastName"), text("FirstName"), text("MiddleName")),
                       CompleteText::address(house, barangay, {}, {}, {}), CompleteText::address({}, {}, town, province, {}),
                       raw("CardNumber"), CompleteText::address(house, barangay, town, province, text("ZipCode")),
                       raw("TelNum"), raw("BirthDate"), raw("ContactName"), raw("ContactTelNum"), raw("isBDayEstimated")}});
}

Recordset patientByHospNum(Conn& conn, const QString& hospNum)
{
    return patientCardRow(conn, TextMatch::equals(conn.engine(), QStringLiteral("m.HospNum"), hospNum));
}

Recordset patientByCard(Conn& conn, const QString& cardNumber)
{
    return patientCardRow(conn, TextMatch::equals(conn.engine(), QStringLiteral("m.CardNumber"), cardNumber));
}

// The admission is looked up in tbPatient first, then its hospital number is passed to
// patientCardRow as a plain equality on the value just read.
Recordset patientByAdmission(Conn& conn, const QString& idNum)
{
    const TextMatch admission = TextMatch::equals(conn.engine(), QStringLiteral("IDNum"), idNum);
    const Recordset found = conn.query(QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient WHERE ") + admission.sql
                                           + QStringLiteral(" ORDER BY IDNum LIMIT 1"),
                                       admission.values);
    // An unknown admission gives the empty card rather than an error.
    if (found.isEmpty())
        return Recordset(patientCardColumns(), {});
    // The number just read is the stored spelling.
    return patientCardRow(conn, {QStringLiteral("m.HospNum = ?"), {found.value(QStringLiteral("HospNum"))}});
}

// Arguments: the search key and its type: "6" a hospital number; "4" an admission number, or,
// when no admission has it, a card number; "7" a card number or, when no card has it, a
// hospital number.
ProcResult barSearchPatient(Conn& conn, const QVariantList& args)
{
    // Argument 0 is the key and argument 1 the search type; any type other than "6", "4" or "7"
    // leaves the result empty.
    const QString key = argTrimmed(args, 0);
    const QString type = argTrimmed(args, 1);
    Recordset found(patientCardColumns(), {});
    // A blank key returns the empty card without querying.
    if (key.isEmpty())
        return {found, {}};
    if (type == QLatin1String("6"))
        found = patientByHospNum(conn, key);
    else if (type == QLatin1String("4")) {
        // Example: type "4" with key "10000013" returns that admission's patient; if no admission
        // has that number, the same text is tried as a card number.
        found = patientByAdmission(conn, key);
        if (found.isEmpty())
            found = patientByCard(conn, key);
    } else if (type == QLatin1String("7")) {
        found = patientByCard(conn, key);
        if (found.isEmpty())
            found = patientByHospNum(conn, key);
    }
    return {found, {}};
}

// The admission's added information: package, admission type, notice, the second account (the
// one the Company plan fills), membership numbers of the master record and the newborn marks.
// Bits come back as stored (0, 1 or null); a code stored in other letters than its table's is
// described all the same. An unknown admission gives no row.
ProcResult loadAddedInfo(Conn& conn, const QVariantList& args)
{
    // The names as the callers spell them, whatever the engine does to the statement's aliases.
    static const QStringList columns{
        QStringLiteral("PackageID"),     QStringLiteral("Package"),           QStringLiteral("AdmissionTypeid"),
        QStringLiteral("AdmissionType"), QStringLiteral("NoticeOfAdmId"),     QStringLiteral("NoticeOfAdm"),
        QStringLiteral("SeniorCitizen"), QStringLiteral("GuarantorRelation"), QStringLiteral("GuarantorOccupation"),
        QStringLiteral("InformantOccupation"), QStringLiteral("GSISNum"),     QStringLiteral("SSSNum"),
        QStringLiteral("HospPlan"),      QStringLiteral("AccountNum"),        QStringLiteral("Company"),
        QStringLiteral("Transient"),     QStringLiteral("CardNum"),           QStringLiteral("DTR"),
        QStringLiteral("OkeyPH"),        QStringLiteral("isWellBaby"),        QStringLiteral("MotherIDNum"),
        QStringLiteral("Title")};
    const Engine engine = conn.engine();
    const TextMatch admission = TextMatch::equals(engine, QStringLiteral("p.IDNum"), argTrimmed(args, 0));
    // Left joins give nulls, not a missing row, when tbPatient2, guarantor, informant, master or
    // code rows are absent; only a missing tbPatient row yields no row. LIMIT 1 keeps one
    // admission.
    const Recordset rs = conn.query(
        QStringLiteral("SELECT p2.PackageID, pk.Package, p2.AdmissionTypeID, t.AdmissionType, p2.NoticeOfAdmID, n.NoticeOfAdm, "
                       "p2.SeniorCitizen, g.GuarantorRelation, g.GuarantorOccupation, i.InformantOccupation, m.GSISNum, "
                       "m.SSSNum, p.HospPlan, p.AccountNumII, c.Company, p2.Transient, p.CardNum, p2.DTR, p2.OkeyPH, "
                       "p.isWellBaby, p.MotherIDNum, m.Title "
                       "FROM Patient_Data.tbPatient p "
                       "LEFT JOIN Patient_Data.tbPatient2 p2 ON p2.IDNum = p.IDNum "
                       "LEFT JOIN Patient_Data.tbPatientGuarantor g ON g.IDNum = p.IDNum "
                       "LEFT JOIN Patient_Data.tbPatientInformant i ON i.IDNum = p.IDNum "
                       "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum")
            + TextFold::leftJoinOnCode(engine, "Build_File.tbCoCompany c", "c.AccountNum", "p.AccountNumII")
            + TextFold::leftJoinOnCode(engine, "Build_File.tbCoPackage pk", "pk.PackageID", "p2.PackageID")
            + TextFold::leftJoinOnCode(engine, "Build_File.tbCoAdmissionType t", "t.AdmissionTypeID", "p2.AdmissionTypeID")
            + TextFold::leftJoinOnCode(engine, "Build_File.tbCoNoticeOfAdm n", "n.NoticeOfAdmID", "p2.NoticeOfAdmID") + QStringLiteral(" WHERE ")
            + admission.sql + QStringLiteral(" ORDER BY p.IDNum LIMIT 1"),
        admission.values);
    // The rows are relabelled by position: both the SELECT and the columns list hold 22 entries in
    // the same order, so p.AccountNumII comes out as AccountNum. Reordering either side shifts
    // every later column.
    return {Recordset(columns, rs.rows()), {}};
}

// The patient's earlier confinements that ended in absconding (disposition "3"), newest first.
ProcResult abscondedInfo(Conn& conn, const QVariantList& args)
{
    // DcrDate IS NOT NULL leaves out a confinement still open; equal discharge dates are ordered
    // by admission number.
    const TextMatch patient = TextMatch::equals(conn.engine(), QStringLiteral("HospNum"), argTrimmed(args, 0));
    return {conn.query(QStringLiteral("SELECT AdmDate, DcrDate, IDNum AS IdNum FROM Patient_Data.tbPatient WHERE ")
                           + patient.sql
                           + QStringLiteral(" AND DispositionID = '3' AND DcrDate IS NOT NULL ORDER BY DcrDate DESC, IDNum"),
                       patient.values),
            {}};
}

// One role per admission and doctor: the last one saved replaces the one before.
ProcResult saveDoctorType(Conn& conn, const QVariantList& args)
{
    const QString idNum = argTrimmed(args, 0);
    const QString doctorID = argTrimmed(args, 1);
    const QString role = argTrimmed(args, 2);
    const TextMatch admission = TextMatch::equals(conn.engine(), QStringLiteral("IDNum"), idNum);
    const TextMatch doctor = TextMatch::equals(conn.engine(), QStringLiteral("DoctorID"), doctorID);
    // The update touches every row of that admission and doctor; only when it changes none is a
    // row inserted. Example: the first save of role "A" inserts, and a later save of "B"
    // overwrites it in place.
    const int updated = conn.execute(QStringLiteral("UPDATE Patient_Data.tbAdmDoctor SET DoctorType = ? WHERE ")
                                         + admission.sql + QStringLiteral(" AND ") + doctor.sql,
                                     QVariantList{role} + admission.values + doctor.values);
    if (updated == 0)
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmDoctor (IDNum, DoctorID, DoctorType) VALUES (?, ?, ?)"),
                     {idNum, doctorID, role});
    return {};
}

// The master records of a patient card, by its number as printed (leading zeros count), with
// the descriptions of the codes they hold.
ProcResult searchMasterPatientBySmartCard(Conn& conn, const QVariantList& args)
{
    // The card number is compared directly, without TextMatch, and every matching master record is
    // returned in hospital-number order, unlike the single row patientCardRow gives.
    return {conn.query(QStringLiteral(
                "SELECT m.LastName, m.FirstName, m.MiddleName, m.HospNum AS Hospnum, m.BloodType, m.BirthDate, "
                "m.Age AS age, m.Sex, m.BirthPlace, m.TelNum, m.HouseStreet, m.Barangay, m.ZipCode AS zipcode, "
                "m.Occupation, n.Nationality, r.Religion, a.Town, m.BarangayCaptain AS barangaycaptain, m2.Spouse, "
                "m2.Father, m2.FatherAddress, m2.FatherTelNum, m2.NationalityID, m2.ReligionID, m.CardNumber, "
                "m2.Mother, m2.MotherAddress, m2.MotherTelNum, m2.Employer, m2.EmployerAddress, m2.EmployerTelNum, "
                "m2.ContactName, m2.ContactAddress, m2.ContactTelNum, m2.ContactRelation, m.SSSGSISNum "
                "FROM Patient_Data.tbMaster m "
                "LEFT JOIN Patient_Data.tbMaster2 m2 ON m2.HospNum = m.HospNum "
                "LEFT JOIN Build_File.tbCoAddress a ON a.ZipCode = m.ZipCode "
                "LEFT JOIN Build_File.tbCoNationality n ON n.NationalityID = m2.NationalityID "
                "LEFT JOIN Build_File.tbCoReligion r ON r.ReligionID = m2.ReligionID "
                "WHERE m.CardNumber = ? ORDER BY m.HospNum"),
                       {argTrimmed(args, 0)}),
            {}};
}

} // namespace

// All five handlers are registered under the Patient_Data database.
void registerAdmissionProcedures()
{
    const QString db = QStringLiteral("Patient_Data");
    Procedures::add(db, QStringLiteral("proc_Bar_Search_Patient"), barSearchPatient);
    Procedures::add(db, QStringLiteral("sp_Adm_LoadAddedInfo"), loadAddedInfo);
    Procedures::add(db, QStringLiteral("sp_Adm_AbscondedInfo"), abscondedInfo);
    Procedures::add(db, QStringLiteral("sp_Adm_SaveDoctorType"), saveDoctorType);
    Procedures::add(db, QStringLiteral("sp_searchMasterPatientBySmartCard"), searchMasterPatientBySmartCard);
}
