/*
 * Runs the shipped daily list reports (admissions, discharges, reservations, admission logbook,
 * case report and admission summary) against a small seeded database and compares the printed
 * first page line by line. Each data row names a report, the values handed to it and the expected
 * body lines. The test slot builds a fresh SessionDatabase and seeds it, then opens the report
 * through OpenReport and runs the session's CurrentReport. body() then cuts the page down to the
 * column headings and rows for QCOMPARE. A second test checks that the logbook prints the hospital
 * address once, as the page's second line.
 */
#include "SessionDatabase.h"
#include "TestMain.h"
#include "core/Session.h"
#include "platform/reporting/Report.h"
#include "platform/sql/Recordset.h"
#include "platform/suite/Suite.h"
#include "reports/ReportFiles.h"
#include "reports/ReportOpeners.h"

#include <QtTest>

namespace tst_dailylists {

namespace {

// Every fixture date falls in 2024, a leap year, so at(2, 29, ...) is a valid date; minute
// defaults to 0 and the value goes through SqlDate::bind before it reaches the insert.
QVariant at(int month, int day, int hour, int minute = 0)
{
    return SqlDate::bind(QDateTime(QDate(2024, month, day), QTime(hour, minute)));
}

// Two stations with a room each, five admissions around the leap day and five reservations:
//   A1 AQUINO    28 Feb 10:00, room 101, self-pay, new, house case, from the ER;
//                discharged 1 Mar 09:00 recovered (a stay of two days over the leap day)
//   A2 BAUTISTA  29 Feb 08:15, room 201, company ACME, old, private case, walk-in;
//                discharged 29 Feb 18:00 died (a stay of one day)
//   A3 CRUZ      29 Feb 23:59, room 101, HMO ACME, new, service case, on a carried order; confined
//   A4 DIAZ      1 Mar 00:00, room 201, self-pay, old, house case, walk-in; confined
//   A5 ESPINO    27 Feb 14:00, room 101, others, old, private case, from the DR;
//                discharged 29 Feb 00:00 improved, transferred to hospital H01
//   R1 open from 28 Feb 09:00 without an end     R2 open 29 Feb 10:00 to 12:00
//   R3 revoked                                   R4 from 1 Mar 08:00
//   R5 ended 28 Feb 23:00
void seedFixture(Conn& conn)
{
    // Lookup rows are seeded before the patient and reservation rows that refer to them by ID, so
    // the reports can resolve station, service, doctor and type names.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES (?, ?)"),
               {{"1", "MEDICAL WARD"}, {"2", "SURGICAL WARD"}});
    // Accommodation, capacity and status are fixed in the statement, so each room row supplies
    // only its ID and station.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, BedCapacity, RoomStatus) "
                                    "VALUES (?, ?, 'W', 4, 'A')"),
               {{"101", "1"}, {"201", "2"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoService (ServiceID, Service) VALUES (?, ?)"),
               {{"1", "MEDICINE"}, {"2", "SURGERY"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoAdmissionType (AdmissionTypeID, AdmissionType) VALUES (?, ?)"),
               {{"1", "REGULAR"}, {"2", "EMERGENCY"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName) VALUES (?, ?, ?)"),
               {{"D1", "REYES", "JOSE"}, {"D2", "SANTOS", "MARIA"}});
    // C01 is the AccountNum of A2 and A3; its name ACME CORP is what wraps onto the following line
    // under the Plan column.
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoCompany (AccountNum, Company) VALUES ('C01', 'ACME CORP')"));
    // Only zip 2900 has a town and province, and only H1 and H2 use it; the others leave the
    // address empty, which is why A3's logbook line has a blank Address column.
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('2900', 'LAOAG', 'ILOCOS NORTE')"));
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES (?, ?)"),
               {{"1", "SINGLE"}, {"2", "MARRIED"}});
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoReligion (ReligionID, Religion) VALUES ('RC', 'ROMAN CATHOLIC')"));

    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Age, Sex, "
                                    "CivilStatus, HouseStreet, Barangay, ZipCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {{"H1", "AQUINO", "ANA", "B", "44", "F", "2", "12 RIZAL ST.", "POBLACION", "2900"},
                {"H2", "BAUTISTA", "BEN", "C", "49", "M", "1", "3 MABINI ST.", "SAN LORENZO", "2900"},
                {"H3", "CRUZ", "CARLA", "D", "33", "F", "1", "", "", ""},
                {"H4", "DIAZ", "DAN", "E", "60", "M", "2", "", "", ""},
                {"H5", "ESPINO", "EVA", "F", "25", "F", "1", "", "", ""}});
    // Only H2 has a religion, so A2 is the only logbook row showing ROMAN CATHOLIC.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster2 (HospNum, ReligionID) VALUES ('H2', 'RC')"));
    // Confined patients A3 and A4 get a null DcrDate and empty result and disposition IDs, which
    // keeps them off the discharge lists. Self-pay rows carry the patient's own HospNum as
    // AccountNum.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, ServiceID, "
                                    "AttendingDr1, HospPlan, AccountNum, PatientCode, AdmittingClerk, ResultID, DispositionID, HospID) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {{"A1", "H1", at(2, 28, 10), at(3, 1, 9), "101", "1", "D1", "P", "H1", "N", "CLERK1", "1", "1", ""},
                {"A2", "H2", at(2, 29, 8, 15), at(2, 29, 18), "201", "2", "D2", "C", "C01", "O", "CLERK2", "4", "1", ""},
                {"A3", "H3", at(2, 29, 23, 59), QVariant(), "101", "1", "D1", "I", "C01", "N", "CLERK1", "", "", ""},
                {"A4", "H4", at(3, 1, 0), QVariant(), "201", "2", "D2", "P", "H4", "O", "CLERK2", "", "", ""},
                {"A5", "H5", at(2, 27, 14), at(2, 29, 0), "101", "1", "D1", "O", "H5", "O", "CLERK1", "2", "2", "H01"}});
    // PatientClass supplies the H, P and S values the case report filters on. A4's PatientType is
    // null while A2's is an empty string, so both the null and the empty case are seeded.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, AdmissionTypeID, PatientClass, PatientType) "
                                    "VALUES (?, ?, ?, ?)"),
               {{"A1", "2", "H", "1"}, {"A2", "1", "P", ""}, {"A3", "2", "S", "2"}, {"A4", "1", "H", QVariant()},
                {"A5", "1", "P", "3"}});
    // Only A2 and A3 get an admitting diagnosis; the logbook shows it for exactly those two.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis) VALUES (?, ?)"),
               {{"A2", "CHEST PAIN"}, {"A3", "DENGUE FEVER"}});
    // R1 has no room and prints its accommodation WARD in the Room column. R3's status R keeps it
    // off the list. R4 starts after 29 Feb and R5 ends before it, so only R1 and R2 are open on
    // that day.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, MiddleName, "
                                    "RoomID, Accomodation, Clerk, Remarks, DateReserved, EndDateReserved, ServiceID, "
                                    "AdmissionTypeID, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {{"1", "FLORES", "FE", "G", "", "WARD", "CLERK1", "FOR CS", at(2, 28, 9), QVariant(), "1", "1", ""},
                {"2", "GARCIA", "GIL", "H", "201", "WARD", "CLERK2", "", at(2, 29, 10), at(2, 29, 12), "2", "2", ""},
                {"3", "HERRERA", "HAL", "I", "101", "WARD", "CLERK1", "", at(2, 28, 9), QVariant(), "1", "1", "R"},
                {"4", "IGNACIO", "IDA", "J", "101", "WARD", "CLERK1", "", at(3, 1, 8), QVariant(), "1", "1", ""},
                {"5", "JACINTO", "JO", "K", "101", "WARD", "CLERK1", "", at(2, 25, 8), at(2, 28, 23), "1", "1", ""}});
}

// The lines of the first page from the column headings on, without the page's foot.
QStringList body(const Report& report)
{
    // SkipEmptyParts drops blank lines, so the expected lists never contain empty strings.
    const QStringList lines = report.pages().pageText(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // With no columns the heading is an empty string, and every line starts with it, so the body
    // then starts at the page's first line.
    const QString heading = report.definition().columns.isEmpty() ? QString() : report.definition().columns.first().heading;
    qsizetype first = 0;
    // The scan stops at the first line beginning with the first column heading, skipping the page
    // header above it. If no line matches, first reaches lines.size() and the result is empty.
    while (first < lines.size() && !lines.at(first).startsWith(heading))
        ++first;
    QStringList result = lines.mid(first);
    // Only a last line starting with "Page " counts as the foot; any other last line, such as a
    // total, is kept.
    if (!result.isEmpty() && result.last().startsWith(QStringLiteral("Page ")))
        result.removeLast();
    return result;
}

} // namespace

// The daily list reports as shipped, run on a small fixture on the engine under test.
class tst_DailyLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A name or free text wider than its column goes on over the lines under it, as it is
    // printed (a station, a plan with its company, an address).
    void reportShowsItsRows_data()
    {
        // Each row gives the shipped report's name, the values handed to it in order, and the
        // expected body lines as returned by body().
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("lines");

        // A4 is admitted at exactly 1 Mar 00:00 and is left out, while A3 at 23:59 on 29 Feb is
        // included, so the day's upper edge is exclusive of midnight.
        QTest::newRow("admissions of the day")
            << "DailyAdmissionList" << QStringList{"02/29/2024"}
            << QStringList{
                   "Admitted  Adm. No.  Hosp. No.  Patient  Age  Sex  Room  Station  Service  Doctor  Plan  Clerk",
                   "02/29/2024 08:15 AM  A2  H2  BAUTISTA, BEN C  49  M  201  SURGICAL  SURGERY  SANTOS, MARIA  Company ACME  CLERK2",
                   "WARD  CORP",
                   "02/29/2024 11:59 PM  A3  H3  CRUZ, CARLA D  33  F  101  MEDICAL WARD  MEDICINE  REYES, JOSE  HMO ACME  CLERK1",
                   "CORP",
                   "Admissions: 2"};
        // The period covers 28 Feb to 1 Mar inclusive, taking A1 to A4; A5, admitted 27 Feb, falls
        // outside.
        QTest::newRow("admissions of a period")
            << "DailyAdmissionList" << QStringList{"02/28/2024-03/01/2024"}
            << QStringList{
                   "Admitted  Adm. No.  Hosp. No.  Patient  Age  Sex  Room  Station  Service  Doctor  Plan  Clerk",
                   "02/28/2024 10:00 AM  A1  H1  AQUINO, ANA B  44  F  101  MEDICAL WARD  MEDICINE  REYES, JOSE  Self-pay  CLERK1",
                   "02/29/2024 08:15 AM  A2  H2  BAUTISTA, BEN C  49  M  201  SURGICAL  SURGERY  SANTOS, MARIA  Company ACME  CLERK2",
                   "WARD  CORP",
                   "02/29/2024 11:59 PM  A3  H3  CRUZ, CARLA D  33  F  101  MEDICAL WARD  MEDICINE  REYES, JOSE  HMO ACME  CLERK1",
                   "CORP",
                   "03/01/2024 12:00 AM  A4  H4  DIAZ, DAN E  60  M  201  SURGICAL  SURGERY  SANTOS, MARIA  Self-pay  CLERK2",
                   "WARD",
                   "Admissions: 4"};
        // A5 is discharged at 29 Feb 00:00 and still counts for that day. Its stay from 27 Feb
        // 14:00 is 2, while A2's same-day stay prints as 1. Groups print a heading and a count
        // each, ahead of the grand total.
        QTest::newRow("discharges of the day, by result")
            << "DailyDischargeList" << QStringList{"02/29/2024"}
            << QStringList{
                   "Adm. No.  Hosp. No.  Patient  Room  Admitted  Discharged  Stay  Disposition  Doctor",
                   "Result: Died",
                   "A2  H2  BAUTISTA, BEN C  201  02/29/2024 08:15 AM  02/29/2024 06:00 PM  1  Discharged  SANTOS, MARIA",
                   "Died: 1",
                   "Result: Improved",
                   "A5  H5  ESPINO, EVA F  101  02/27/2024 02:00 PM  02/29/2024 12:00 AM  2  Transferred (H01)  REYES, JOSE",
                   "Improved: 1",
                   "Discharges: 2"};
        // A1 runs from 28 Feb 10:00 to 1 Mar 09:00, and the printed stay is 2 because 29 Feb lies
        // between them.
        QTest::newRow("a stay over the leap day")
            << "DailyDischargeList" << QStringList{"03/01/2024"}
            << QStringList{
                   "Adm. No.  Hosp. No.  Patient  Room  Admitted  Discharged  Stay  Disposition  Doctor",
                   "Result: Recovered",
                   "A1  H1  AQUINO, ANA B  101  02/28/2024 10:00 AM  03/01/2024 09:00 AM  2  Discharged  REYES, JOSE",
                   "Recovered: 1",
                   "Discharges: 1"};
        QTest::newRow("reservations open on the day")
            << "ListOfReservations" << QStringList{"02/29/2024"}
            << QStringList{
                   "No.  Name  Room  From  Until  Service  Type  Clerk  Remarks",
                   "1  FLORES, FE G  WARD  02/28/2024 09:00 AM  -  MEDICINE  REGULAR  CLERK1  FOR CS",
                   "2  GARCIA, GIL H  201  02/29/2024 10:00 AM  02/29/2024 12:00 PM  SURGERY  EMERGENCY  CLERK2  ",
                   "Reservations: 2"};
        // The second value is the hospital address the dialog hands over; the logbook test below
        // checks it is printed only once.
        QTest::newRow("admission logbook")
            << "DailyAdmissionLogbook" << QStringList{"02/29/2024", "MAIN ST., PORT AREA"}
            << QStringList{
                   "Adm. No.  Admitted  Patient  Address  Age  Sex  Civil St.  Religion  Diagnosis  Room  Doctor  Plan",
                   "A2  02/29/2024 08:15 AM  BAUTISTA, BEN C  3 MABINI ST. SAN  49  M  SINGLE  ROMAN  CHEST PAIN  201  SANTOS, MARIA  Company",
                   "LORENZO LAOAG  CATHOLIC  ACME CORP",
                   "ILOCOS NORTE",
                   "A3  02/29/2024 11:59 PM  CRUZ, CARLA D    33  F  SINGLE    DENGUE FEVER  101  REYES, JOSE  HMO ACME",
                   "CORP",
                   "Admissions: 2"};
        // Each case type becomes its own data row over 28 Feb to 1 Mar, with the shared heading
        // line put in front of that type's expected rows.
        for (const auto& [caseType, rows] : QList<std::pair<QString, QStringList>>{
                 {"H", {"02/28/2024 10:00 AM  A1  H1  AQUINO, ANA B  101  MEDICINE  REYES, JOSE  H",
                        "03/01/2024 12:00 AM  A4  H4  DIAZ, DAN E  201  SURGERY  SANTOS, MARIA  H", "Admissions: 2"}},
                 {"P", {"02/29/2024 08:15 AM  A2  H2  BAUTISTA, BEN C  201  SURGERY  SANTOS, MARIA  P", "Admissions: 1"}},
                 {"S", {"02/29/2024 11:59 PM  A3  H3  CRUZ, CARLA D  101  MEDICINE  REYES, JOSE  S", "Admissions: 1"}},
                 {"W", {"02/29/2024 08:15 AM  A2  H2  BAUTISTA, BEN C  201  SURGERY  SANTOS, MARIA  P",
                        "03/01/2024 12:00 AM  A4  H4  DIAZ, DAN E  201  SURGERY  SANTOS, MARIA  H", "Admissions: 2"}}})
            QTest::addRow("case type %s", qPrintable(caseType))
                << "DailyPatientCaseReport" << QStringList{"02/28/2024", "03/01/2024", caseType}
                << QStringList{"Admitted  Adm. No.  Hosp. No.  Patient  Room  Service  Doctor  Case"} + rows;
        // The summary receives the same day twice, once in each of the two date formats shown.
        QTest::newRow("admission summary")
            << "Admission_Summary" << QStringList{"02/29/2024", "2024/02/29"}
            << QStringList{"Item  Admissions",
                           "Admissions", "All  2",
                           "By service", "MEDICINE  1", "SURGERY  1",
                           "By admission type", "EMERGENCY  1", "REGULAR  1",
                           "By plan", "Company  1", "Insurance or HMO  1",
                           "By station", "MEDICAL WARD  1", "SURGICAL WARD  1",
                           "New or old", "New  1", "Old  1"};
    }

    void reportShowsItsRows()
    {
        QFETCH(QString, report);
        QFETCH(QStringList, values);
        QFETCH(QStringList, lines);

        // Each data row gets a new database and a new seed, so no row sees data left by another.
        SessionDatabase db;
        seedFixture(db.conn());
        // The company name is set on the shared session before the report opens, so every row's
        // page header is built from the same name.
        session().CompanyName = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        // OpenReport takes its values as a QVariantList, so the strings are copied over one by
        // one.
        QVariantList given;
        for (const QString& v : values)
            given << v;
        // OpenReport leaves the opened report in session().CurrentReport, which the next line
        // reads through a reference.
        OpenReport(ShippedReportPath(report), given);
        Report& opened = *session().CurrentReport;
        // The run gets a fixed date-time, 2 Mar 2024 08:00, later than every fixture date, so the
        // output does not depend on the clock.
        opened.run(db.conn(), {0, QStringLiteral("CLERK1"), QDateTime(QDate(2024, 3, 2), QTime(8, 0))});
        QCOMPARE(body(opened), lines);
    }

    // The logbook is headed by the hospital's address once, the page header's, though the dialog
    // hands it the address as a value too; never by a patient's address.
    void logbookCarriesTheAddressOnce()
    {
        // The database and seed are the same as in reportShowsItsRows; only the session address
        // and the values handed to the report differ.
        SessionDatabase db;
        seedFixture(db.conn());
        // The address is set on the session before the report opens, and the same string is also
        // passed as the report's second value.
        session().CompanyAddress = QStringLiteral("MAIN ST., PORT AREA");
        OpenReport(ShippedReportPath(QStringLiteral("DailyAdmissionLogbook")), {QStringLiteral("02/29/2024"), session().CompanyAddress});
        session().CurrentReport->run(db.conn(), {0, QStringLiteral("CLERK1"), QDateTime(QDate(2024, 3, 2), QTime(8, 0))});
        // This split keeps empty lines, so indexes match the page's real line positions, unlike
        // body().
        const QStringList lines = session().CurrentReport->pages().pageText(0).split(QLatin1Char('\n'));
        // count matches whole lines only, so an address printed once in the header and once more
        // anywhere else on the page would give 2.
        QCOMPARE(lines.count(QStringLiteral("MAIN ST., PORT AREA")), 1);
        QCOMPARE(lines.at(1), QStringLiteral("MAIN ST., PORT AREA"));
    }
};

} // namespace tst_dailylists

// The macro supplies main for this test class. The moc include is needed because the Q_OBJECT
// class is defined in this .cpp file.
KORVIS_TEST_MAIN(tst_dailylists::tst_DailyLists)
#include "tst_dailylists.moc"
