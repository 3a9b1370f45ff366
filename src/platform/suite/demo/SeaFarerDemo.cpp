/*
 * Loads the code tables and the patient, member and dependent rows that a hospital in seafarer
 * mode reads, through two helpers that seedSeaFarerDemo runs in order: codes first, then people.
 * Every relative date is taken from the server's date, so the sea records and computed ages move
 * with the clock. Patients are first inserted into tbMaster and tbMaster2 with common fields and
 * then completed by UPDATEs keyed on HospNum, so those inserts must come first. The REGISTER rows
 * are linked to patients by Hospnum and to dependents by SelvanID.
 */
#include "platform/suite/Suite.h"

#include <QDateTime>

// The union's side of the demo, for a hospital that runs in seafarer mode (the hospital
// record's SeaFarer switch, off in the demo as shipped): the seaman's departments, trades and
// union offices, and four patients on file without an open admission, to be readmitted:
// - BAUTISTA, ROMEO: a member back from sea two months ago, with three vessels in the register,
//   a union ID and three dependents;
// - BAUTISTA, LIZA: his wife, a member's dependent;
// - VILLANUEVA, CORAZON: a union employee of the Cebu office, with two dependents;
// - OCAMPO, ERNESTO: a member who came ashore eight months ago, whose membership has lapsed.

namespace {

// One patient's master-record fields; selvanID is written as the card number and is the key the
// REGISTER tables use, empty for the wife, who has no membership of her own.
struct SeaFarer
{
    const char* hospNum;
    const char* lastName;
    const char* firstName;
    const char* middleName;
    const char* sex;
    QDate born;
    const char* civilStatus;
    const char* patientClass;
    const char* selvanID;
};

// Short-code lookup tables; the "CEB" office here is the code the union employee's register row
// refers to.
void codeTables(Conn& conn)
{
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoSeamanDepartment (DepartmentID, Department) VALUES (?, ?)"),
               {{"DCK", "DECK"}, {"ENG", "ENGINE"}, {"CAT", "CATERING"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoTrade (TradeID, Trade) VALUES (?, ?)"),
               {{"01", "ABLE SEAMAN"}, {"02", "OILER"}, {"03", "COOK"}, {"04", "BOSUN"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoOffice (OfficeCode, Office) VALUES (?, ?)"),
               {{"MNL", "MANILA HEAD OFFICE"}, {"CEB", "CEBU BRANCH"}});
}

// mask is the blank date shape written into the sea-date columns of patients with no sea record.
// shown turns dates into MM/dd/yyyy text for those text columns, while birth dates go through
// SqlDate::bind.
void patients(Conn& conn, const QDate& today)
{
    const QString mask = QStringLiteral("  /  /    ");
    auto shown = [](const QDate& date) { return date.toString(QStringLiteral("MM/dd/yyyy")); };
    // The patient-class letter differs between the two members, the dependent and the employee;
    // the two members carry SV- IDs that reappear in the register and dependent rows below.
    const SeaFarer people[] = {
        {"0000201", "BAUTISTA", "ROMEO", "DIAZ", "M", QDate(1978, 4, 12), "2", "M", "SV-1001"},
        {"0000202", "BAUTISTA", "LIZA", "MORALES", "F", QDate(1982, 9, 3), "2", "D", ""},
        {"0000203", "VILLANUEVA", "CORAZON", "LIM", "F", QDate(1975, 1, 28), "2", "E", "EMP-0203"},
        {"0000204", "OCAMPO", "ERNESTO", "REYES", "M", QDate(1969, 11, 7), "2", "M", "SV-0874"},
    };
    // Age is whole days divided by 365, leap days ignored: a birth 10,000 days before today gives
    // 10000 / 365 = 27. AccountNum repeats the hospital number, and CardNumber takes the selvan
    // ID.
    for (const SeaFarer& p : people) {
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, "
                                    "Age, BirthPlace, CivilStatus, HouseStreet, Barangay, ZipCode, HospPlan, AccountNum, "
                                    "isBDayEstimated, PatientType, CardNumber) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, 'CEBU CITY', ?, '21 Pier Road', 'POBLACION', '6000', 'P', ?, 'N', ?, ?)"),
                     {QLatin1String(p.hospNum), QLatin1String(p.lastName), QLatin1String(p.firstName),
                      QLatin1String(p.middleName), QLatin1String(p.sex), SqlDate::bind(p.born),
                      QString::number(p.born.daysTo(today) / 365), QLatin1String(p.civilStatus), QLatin1String(p.hospNum),
                      QLatin1String(p.patientClass), QLatin1String(p.selvanID)});
        // Every one of the four patients gets the same contact person, address, relation and
        // telephone number.
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster2 (HospNum, NationalityID, ReligionID, ContactName, "
                                    "ContactAddress, ContactRelation, ContactTelNum) "
                                    "VALUES (?, '1', 'RC', 'LIZA BAUTISTA', '21 Pier Road', 'WIFE', '032-5550201')"),
                     {QLatin1String(p.hospNum)});
    }

    // The two members' sea records: the member ashore for two months, the lapsed one for eight.
    insertRows(conn, QStringLiteral("UPDATE Patient_Data.tbMaster SET PassportNum = ?, SeamansbookNum = ?, CurrentVessel = ?, "
                                    "EmbarkedDate = ?, DisEmbarkedDate = ? WHERE HospNum = ?"),
               {{"P1234567A", "SIRB-55012", "MV PACIFIC STAR", shown(today.addMonths(-11)), shown(today.addMonths(-2)), "0000201"},
                {"P7654321B", "SIRB-31877", "MT MANILA BAY", shown(today.addMonths(-20)), shown(today.addMonths(-8)), "0000204"},
                {"", "", "", mask, mask, "0000202"},
                {"", "", "", mask, mask, "0000203"}});
    // Only the two members get vessel and union fields; OCAMPO's null QVariants leave his spouse
    // columns null, while his wife-less record still has the common contact.
    insertRows(conn, QStringLiteral("UPDATE Patient_Data.tbMaster2 SET VesselID = ?, Rating = ?, UnionMember = ?, Spouse = ?, "
                                    "SpouseTelNum = ? WHERE HospNum = ?"),
               {{"V001", "ABLE SEAMAN", "C", "LIZA M. BAUTISTA", "032-5550201", "0000201"},
                {"V003", "OILER", "C", QVariant(), QVariant(), "0000204"}});

    // 22 placeholders per row. ROMEO's vessels run newest first, slot 1 matching his CurrentVessel
    // and sea dates above; OCAMPO has one vessel, and his other two slots plus the spouse columns
    // are empty strings.
    insertRows(conn, QStringLiteral("INSERT INTO REGISTER.tbMember (Hospnum, SelvanID, "
                                    "VesselCode1, VesselName1, Agent1, Position1, From1, To1, "
                                    "VesselCode2, VesselName2, Agent2, Position2, From2, To2, "
                                    "VesselCode3, VesselName3, Agent3, Position3, From3, To3, "
                                    "SpouseName, SpouseTelNum) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {{"0000201", "SV-1001", "V001", "MV PACIFIC STAR", "OCEANIC MANNING", "ABLE SEAMAN", shown(today.addMonths(-11)),
                 shown(today.addMonths(-2)), "V002", "MV PACIFIC DAWN", "OCEANIC MANNING", "ORDINARY SEAMAN",
                 shown(today.addMonths(-24)), shown(today.addMonths(-14)), "V003", "MT MANILA BAY", "HARBOR CREW AGENCY",
                 "DECK CADET", shown(today.addMonths(-36)), shown(today.addMonths(-27)), "LIZA M. BAUTISTA", "032-5550201"},
                {"0000204", "SV-0874", "V003", "MT MANILA BAY", "HARBOR CREW AGENCY", "OILER", shown(today.addMonths(-20)),
                 shown(today.addMonths(-8)), "", "", "", "", "", "", "", "", "", "", "", "", "", ""}});
    // The employee's register row carries status, remarks and the "CEB" office instead of vessel
    // columns.
    conn.execute(QStringLiteral("INSERT INTO REGISTER.tbMember (Hospnum, SelvanID, Status, Remarks, Office) "
                                "VALUES ('0000203', 'EMP-0203', 'A', 'PAYROLL CLERK', 'CEB')"));

    // Dependents are keyed by SelvanID plus DependentNum; only LIZA links to a patient (0000202),
    // the rest have an empty Hospnum. Their ages are fixed text, not computed from today like the
    // tbMaster ages.
    insertRows(conn, QStringLiteral("INSERT INTO REGISTER.tbDependent (SelvanID, DependentNum, Hospnum, LastName, FirstName, "
                                    "MiddleName, BirthDate, Age, SSSGSISNum, CivilStatus, Relationship) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {{"SV-1001", 1, "0000202", "BAUTISTA", "LIZA", "MORALES", SqlDate::bind(QDate(1982, 9, 3)), "44", "33-1234567-8", "1", "S"},
                {"SV-1001", 2, "", "BAUTISTA", "MARK", "MORALES", SqlDate::bind(QDate(2008, 2, 14)), "18", "", "0", "C"},
                {"SV-1001", 3, "", "BAUTISTA", "ANNE", "MORALES", SqlDate::bind(QDate(2012, 6, 30)), "14", "", "0", "C"},
                {"EMP-0203", 1, "", "VILLANUEVA", "JOSE", "SANTOS", SqlDate::bind(QDate(1973, 5, 5)), "53", "04-7654321-0", "1", "S"},
                {"EMP-0203", 2, "", "VILLANUEVA", "PAOLO", "LIM", SqlDate::bind(QDate(2004, 10, 21)), "22", "", "0", "C"}});
}

} // namespace

// The code tables go in before the patients, and the server's date is read once for all patient
// rows.
void seedSeaFarerDemo(Conn& conn)
{
    codeTables(conn);
    patients(conn, conn.serverNow().date());
}
