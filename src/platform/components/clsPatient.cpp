/*
 * Reads and stores the admission's patient master record, split over Patient_Data.tbMaster and
 * tbMaster2, on the connection the object was built with. LoadPatient runs one SELECT from
 * masterRecord, whose lookups put a description beside each code, and copies the columns into the
 * public fields with nulls read as empty text. Update goes the other way: it lists the stored
 * fields as column/value pairs, then either draws a new hospital number and inserts both rows, or
 * updates both rows of the number on file. Both use only m_conn, so they run inside any
 * transaction the caller holds on it.
 */
#include "platform/components/clsPatient.h"

#include "platform/sql/Conn.h"
#include "platform/sql/TextFold.h"
#include "platform/suite/CompleteText.h"
#include "platform/suite/NumberSeries.h"

namespace {

// The master record with its descriptions, up to its condition. A stored code in other letters
// than its table's is still described, as the old server compared them.
QString masterRecord(Engine engine)
{
    // The text ends in " WHERE ", so the caller appends the match and its ordering. Every join is
    // a LEFT JOIN, so a patient with no tbMaster2 row, or with a code missing from a lookup table,
    // still comes back with nulls in those columns. The allergy table is joined five times, as a1
    // to a5, and each description is renamed (Allergy1Name and so on) so the five do not clash.
    return QStringLiteral(
               "SELECT m.HospNum, m.LastName, m.FirstName, m.MiddleName, m.BirthDate, m.Age, m.Sex, m.BirthPlace, m.TelNum, "
               "m.Occupation, m2.Spouse, m.BarangayCaptain, m.BloodType, m.PatientStatus, m.HouseStreet, m.Barangay, "
               "ad.Town, ad.Province, m.ZipCode, m2.Father, m2.FatherAddress, m2.FatherTelNum, m2.Mother, m2.MotherAddress, "
               "m2.MotherTelNum, m2.Employer, m2.EmployerAddress, m2.EmployerTelNum, m2.ContactName, m2.ContactAddress, "
               "m2.ContactTelNum, m2.ContactRelation, m.AccountNum, co.Company, m2.NationalityID, na.Nationality, m2.ReligionID, "
               "re.Religion, m.Allergy1, a1.Allergy AS Allergy1Name, m.Allergy2, a2.Allergy AS Allergy2Name, m.Allergy3, "
               "a3.Allergy AS Allergy3Name, m.Allergy4, a4.Allergy AS Allergy4Name, m.Allergy5, a5.Allergy AS Allergy5Name "
               "FROM Patient_Data.tbMaster m "
               "LEFT JOIN Patient_Data.tbMaster2 m2 ON m2.HospNum = m.HospNum")
           + TextFold::leftJoinOnCode(engine, "Build_File.tbCoAddress ad", "ad.ZipCode", "m.ZipCode")
           + TextFold::leftJoinOnCode(engine, "Build_File.tbCoCompany co", "co.AccountNum", "m.AccountNum")
           + TextFold::leftJoinOnCode(engine, "Build_File.tbCoNationality na", "na.NationalityID", "m2.NationalityID")
           + TextFold::leftJoinOnCode(engine, "Build_File.tbCoReligion re", "re.ReligionID", "m2.ReligionID")
           + TextFold::leftJoinOnCode(engine, "Build_File.tbCoAllergy a1", "a1.AllergyID", "m.Allergy1")
           + TextFold::leftJoinOnCode(engine, "Build_File.tbCoAllergy a2", "a2.AllergyID", "m.Allergy2")
           + TextFold::leftJoinOnCode(engine, "Build_File.tbCoAllergy a3", "a3.AllergyID", "m.Allergy3")
           + TextFold::leftJoinOnCode(engine, "Build_File.tbCoAllergy a4", "a4.AllergyID", "m.Allergy4")
           + TextFold::leftJoinOnCode(engine, "Build_File.tbCoAllergy a5", "a5.AllergyID", "m.Allergy5") + QStringLiteral(" WHERE ");
}

} // namespace

bool clsPatient::LoadPatient(QString& HospNum)
{
    // The number is trimmed before matching, so " 000123 " looks up "000123"; the condition text
    // and its bound values travel together into query.
    const TextMatch patient = TextMatch::equals(m_conn->engine(), QStringLiteral("m.HospNum"), HospNum.trimmed());
    const Recordset rs =
        m_conn->query(masterRecord(m_conn->engine()) + patient.sql + QStringLiteral(" ORDER BY m.HospNum LIMIT 1"), patient.values);
    // Cleared before the empty check, so a failed lookup leaves every field empty rather than the
    // previous patient's values.
    clear();
    if (rs.isEmpty())
        return false;
    auto text = [&rs](const char* field) { return rs.textOrEmpty(QLatin1String(field)); };
    auto coded = [&text](const char* code, const char* description) { return CodedValue{text(code), text(description)}; };

    HospitalNumber = text("HospNum");
    LastName = text("LastName");
    FirstName = text("FirstName");
    MiddleName = text("MiddleName");
    BirthDate = SqlDate::read(rs.value(QStringLiteral("BirthDate")));
    age = text("Age");
    Sex = text("Sex");
    BirthPlace = text("BirthPlace");
    TelNumber = text("TelNum");
    Occupation = text("Occupation");
    Spouse = text("Spouse");
    barangaycaptain = text("BarangayCaptain");
    BloodType = text("BloodType");
    PatientStatus = text("PatientStatus");
    // CompleteAddress is built from the same five parts, so as loaded it agrees with the separate
    // fields.
    Address = {text("HouseStreet"), text("Barangay"), text("Town"), text("Province"), text("ZipCode"),
               CompleteText::address(text("HouseStreet"), text("Barangay"), text("Town"), text("Province"), text("ZipCode"))};
    Father = {text("Father"), text("FatherAddress"), text("FatherTelNum")};
    Mother = {text("Mother"), text("MotherAddress"), text("MotherTelNum")};
    Employer = {text("Employer"), text("EmployerAddress"), text("EmployerTelNum")};
    Contact = {text("ContactName"), text("ContactAddress"), text("ContactTelNum"), text("ContactRelation")};
    Account = {text("AccountNum"), text("Company")};
    Nationality = coded("NationalityID", "Nationality");
    Religion = coded("ReligionID", "Religion");
    Allergy1 = coded("Allergy1", "Allergy1Name");
    Allergy2 = coded("Allergy2", "Allergy2Name");
    Allergy3 = coded("Allergy3", "Allergy3Name");
    Allergy4 = coded("Allergy4", "Allergy4Name");
    Allergy5 = coded("Allergy5", "Allergy5Name");
    // Writes the stored spelling back through the reference, so a caller that typed the number in
    // another letter case sees it as on file.
    HospNum = HospitalNumber;
    return true;
}

// Assigning a freshly built object resets every field to its default (strings empty, BirthDate
// null) while keeping the same connection, so a field added to the class is cleared too.
void clsPatient::clear()
{
    *this = clsPatient(*m_conn);
}

// ---------------------------------------------------------------------------------------------
// Storing the patient

namespace {

// Hospital numbers keyed in before the series existed are skipped.
const NumberSeries& hospitalNumbers()
{
    // Built once, on the first call, and shared by every later Update; the existence query takes
    // the candidate number as its one parameter.
    static const NumberSeries series(QStringLiteral("HospNum"), QStringLiteral("hospital numbers"), 7,
                                     QStringLiteral("SELECT 1 AS Found FROM Patient_Data.tbMaster WHERE HospNum = ?"));
    return series;
}

using Columns = QList<std::pair<QString, QVariant>>;

// {LastName, FirstName} gives "LastName = ?, FirstName = ?"; these placeholders line up with
// valuesOf on the same list, so both must walk the columns in one order.
QString assignments(const Columns& columns)
{
    QStringList parts;
    for (const auto& column : columns)
        parts << column.first + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(", "));
}

QVariantList valuesOf(const Columns& columns)
{
    QVariantList values;
    for (const auto& column : columns)
        values << column.second;
    return values;
}

// HospNum always comes first: for columns A and B this runs "INSERT INTO table (HospNum, A, B)
// VALUES (?, ?, ?)" bound to hospNum, a, b. Table and column names are pasted into the text, not
// bound; every caller here passes literal names.
void insertRow(Conn& conn, const QString& table, const QString& hospNum, const Columns& columns)
{
    QStringList names{QStringLiteral("HospNum")};
    for (const auto& column : columns)
        names << column.first;
    conn.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(table, names.join(QStringLiteral(", ")), QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                 QVariantList{hospNum} + valuesOf(columns));
}

} // namespace

bool clsPatient::Update()
{
    // BloodType and PatientStatus are loaded but not written; SSSGSIS is written though
    // LoadPatient never reads it.
    const Columns master{
        {QStringLiteral("LastName"), LastName},
        {QStringLiteral("FirstName"), FirstName},
        {QStringLiteral("MiddleName"), MiddleName},
        {QStringLiteral("AccountNum"), Account.AccountNumber},
        {QStringLiteral("HouseStreet"), Address.HouseStreet},
        {QStringLiteral("Barangay"), Address.Barangay},
        {QStringLiteral("ZipCode"), Address.zipcode},
        {QStringLiteral("Sex"), Sex},
        {QStringLiteral("BirthDate"), SqlDate::bind(BirthDate)},
        {QStringLiteral("Occupation"), Occupation},
        {QStringLiteral("Age"), age},
        {QStringLiteral("TelNum"), TelNumber},
        {QStringLiteral("SSSGSISNum"), SSSGSIS},
        {QStringLiteral("BirthPlace"), BirthPlace},
        {QStringLiteral("Allergy1"), Allergy1.code},
        {QStringLiteral("Allergy2"), Allergy2.code},
        {QStringLiteral("Allergy3"), Allergy3.code},
        {QStringLiteral("Allergy4"), Allergy4.code},
        {QStringLiteral("Allergy5"), Allergy5.code},
        {QStringLiteral("BarangayCaptain"), barangaycaptain},
    };
    const Columns master2{
        {QStringLiteral("NationalityID"), Nationality.code},
        {QStringLiteral("ReligionID"), Religion.code},
        {QStringLiteral("Spouse"), Spouse},
        {QStringLiteral("Mother"), Mother.MotherName},
        {QStringLiteral("MotherAddress"), Mother.MotherAddress},
        {QStringLiteral("MotherTelNum"), Mother.MotherTelNumber},
        {QStringLiteral("Father"), Father.FatherName},
        {QStringLiteral("FatherAddress"), Father.FatherAddress},
        {QStringLiteral("FatherTelNum"), Father.FatherTelNumber},
        {QStringLiteral("Employer"), Employer.EmployerName},
        {QStringLiteral("EmployerAddress"), Employer.EmployerAddress},
        {QStringLiteral("EmployerTelNum"), Employer.EmployerTelNumber},
        {QStringLiteral("ContactName"), Contact.ContactName},
        {QStringLiteral("ContactAddress"), Contact.ContactAddress},
        {QStringLiteral("ContactRelation"), Contact.ContactRelationship},
        {QStringLiteral("ContactTelNum"), Contact.ContactTelNumber},
    };

    const QString number = HospitalNumber.trimmed();
    // Empty, or "new" in any letter case, is a patient not yet on file; any other text is taken as
    // an existing number.
    if (number.isEmpty() || number.compare(QLatin1String("NEW"), Qt::CaseInsensitive) == 0) {
        const QString assigned = hospitalNumbers().draw(*m_conn);
        // A new patient's account is his own number until a company's is given.
        Columns withAccount = master;
        // Only an account still equal to the placeholder is replaced: with HospitalNumber "New"
        // and AccountNum "New", the account becomes the drawn number, while a company account
        // stays. This comparison is exact after trimming.
        for (auto& column : withAccount) {
            if (column.first == QLatin1String("AccountNum") && column.second.toString().trimmed() == number)
                column.second = assigned;
        }
        insertRow(*m_conn, QStringLiteral("Patient_Data.tbMaster"), assigned, withAccount);
        insertRow(*m_conn, QStringLiteral("Patient_Data.tbMaster2"), assigned, master2);
        // The object takes the drawn number, and the account when the same rule applied, so it
        // matches the rows just inserted.
        HospitalNumber = assigned;
        if (Account.AccountNumber.trimmed() == number)
            Account.AccountNumber = assigned;
        return true;
    }

    // The number is appended after the SET values to fill the WHERE placeholder. Zero rows changed
    // means no tbMaster row has this number, and tbMaster2 is left untouched.
    if (m_conn->execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET ") + assignments(master) + QStringLiteral(" WHERE HospNum = ?"),
                        valuesOf(master) << number)
        == 0)
        return false;
    // A patient on file may lack a tbMaster2 row; when this update touches none, the row is
    // inserted instead.
    if (m_conn->execute(QStringLiteral("UPDATE Patient_Data.tbMaster2 SET ") + assignments(master2) + QStringLiteral(" WHERE HospNum = ?"),
                        valuesOf(master2) << number)
        == 0)
        insertRow(*m_conn, QStringLiteral("Patient_Data.tbMaster2"), number, master2);
    return true;
}
