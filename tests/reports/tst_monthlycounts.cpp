/*
 * Checks the shipped monthly, yearly, range and religion reports against the small hospital that
 * CountingFixture inserts, together with its period and month additions. Each report is opened
 * from its shipped definition, given positional parameter values and run over a fresh
 * TestDatabase. Its extracted figures are then compared as an ordered list, and its printed lines
 * are searched for expected text. Reports that read a recorded period need their preparing
 * procedure called first, so that a tbAdmReportPeriod row exists for this session. The database is
 * rebuilt by init and dropped by cleanup around every test row, so no row sees rows inserted by
 * another.
 */
#include "CountingFixture.h"
#include "ShippedReports.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "platform/reporting/CrossTable.h"
#include "platform/reporting/Report.h"
#include "platform/sql/DbError.h"
#include "platform/sql/Procedures.h"
#include "platform/suite/Suite.h"

#include <QtTest>

namespace tst_monthlycounts {

using namespace CountingFixture;

namespace {

using ShippedReports::figures;
using ShippedReports::pageLines;

// The same id goes to setLogSequence, to every ReportContext and to the SessionID key of
// tbAdmReportPeriod. Session + 1 is used only as a second login whose recorded period must be
// ignored.
const int Session = 7;

// The print time is fixed at 4 Mar 2024 07:30, so the "Printed:" heading in the golden page text
// never changes between runs.
ReportContext context()
{
    return {Session, QStringLiteral("CLERK1"), QDateTime(QDate(2024, 3, 4), QTime(7, 30))};
}

// The days of February 2024 from..to with the same figures.
QStringList days(int from, int to, const QString& figures)
{
    // Builds one line per day of February 2024 as MM/dd/yyyy with the day zero-padded, followed by
    // the given figures. For example, days(20, 25, " | 1") gives six lines, "02/20/2024 | 1"
    // through "02/25/2024 | 1". If from is greater than to, the list is empty.
    QStringList lines;
    for (int day = from; day <= to; ++day)
        lines << QStringLiteral("02/%1/2024%2").arg(day, 2, 10, QLatin1Char('0')).arg(figures);
    return lines;
}

// Each name becomes its own row in preparingProcedures_data, tagged with the name and called with
// the whole of February.
const QStringList MonthlyProcedures{
    QStringLiteral("sp_Adm_Membership"), QStringLiteral("sp_Adm_ServicePatients"), QStringLiteral("sp_Adm_WalkInPatients"),
    QStringLiteral("sp_Adm_NewAdmissionAndReAdmission"), QStringLiteral("sp_Adm_OccupanyReport"),
    QStringLiteral("sp_adm_YearlyPatientPerArea"),
};

} // namespace

// The monthly, yearly, range and religion reports against the small hospital of CountingFixture
// with its additions for periods and months, the figures worked out by hand beside the cases;
// and the daily census by service for the fixture's month as its page reads.
class tst_MonthlyCounts : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;

    // This is valid only between init and cleanup, because cleanup resets db.
    Conn& conn() { return db->conn(); }

    // Values are set by position, so the order of the list must match the report's parameter
    // order. The report is returned shared so the caller can read both its figures and its pages.
    std::shared_ptr<Report> run(const QString& name, const QVariantList& values)
    {
        auto report = Report::open(ShippedReports::path(name));
        // As the openers head every report: the session's hospital name and address.
        report->NameText = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        report->AddressText = QStringLiteral("MAIN ST., PORT AREA");
        for (int i = 0; i < values.size(); ++i)
            report->setParameterValue(i, values.at(i));
        // The run comes after the heading texts and all parameters are set, so the run uses them.
        report->run(conn(), context());
        return report;
    }

private Q_SLOTS:
    // Runs once before any test function, so the procedures are registered before any init builds
    // a database that calls them.
    void initTestCase()
    {
        Suite::registerProcedures();
    }

    void init()
    {
        // A new database for every data row, so rows inserted by one case never leak into another.
        db = std::make_unique<TestDatabase>();
        conn().setLogSequence(Session);
        // The base fixture goes in first; the period and month additions are inserted after it.
        insertAll(conn());
        insertPeriodAdditions(conn());
        insertMonthAdditions(conn());
    }
    // Dropping the database here pairs with init, so each row starts from the same fixture state.
    void cleanup() { db.reset(); }

    // The monthly and yearly preparing procedures check both days and keep the period as given.
    void preparingProcedures_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QVariantList>("arguments");
        // An empty refusal means the call must succeed and record first and last. Otherwise the
        // error must contain this text and nothing may be recorded.
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        for (const QString& name : MonthlyProcedures)
            QTest::addRow("%s", qPrintable(name)) << name << QVariantList{"02/01/2024", "02/29/2024"} << QString()
                                                  << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        // The yearly procedure also accepts a full calendar year and stores it unchanged.
        QTest::newRow("the year") << "sp_adm_YearlyPatientPerArea" << QVariantList{"01/01/2024", "12/31/2024"} << QString()
                                  << QDate(2024, 1, 1) << QDate(2024, 12, 31);
        // 2023 is not a leap year, so 02/29/2023 is not a date. The procedure must refuse it even
        // though the first day is valid.
        QTest::newRow("a day that is not") << "sp_Adm_OccupanyReport" << QVariantList{"02/01/2023", "02/29/2023"}
                                           << "is not a date" << QDate() << QDate();
        // A trailing quote makes the first day unreadable. It must be refused as not a date and
        // never stored.
        QTest::newRow("a quote in the day") << "sp_Adm_Membership" << QVariantList{"02/01/2024'", "02/29/2024"}
                                            << "is not a date" << QDate() << QDate();
    }
    void preparingProcedures()
    {
        QFETCH(QString, procedure);
        QFETCH(QVariantList, arguments);
        QFETCH(QString, refusal);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        // Stays empty when the call succeeds; a DbError's description is kept for the checks
        // below.
        QString error;
        try {
            conn().callProc(QStringLiteral("Patient_Data..") + procedure, arguments);
        } catch (const DbError& e) {
            error = e.description();
        }
        // Reads only this session's row for this procedure, so rows left by other logins or
        // procedures do not count.
        Recordset rs = conn().query(QStringLiteral("SELECT FirstDay, LastDay FROM Patient_Data.tbAdmReportPeriod "
                                                   "WHERE SessionID = ? AND ProcName = ?"),
                                    {Session, procedure});
        // A refused call must also leave no period row behind. A half-recorded period would make
        // the count 1 here.
        if (!refusal.isEmpty()) {
            QVERIFY2(error.contains(refusal), qPrintable(error));
            QCOMPARE(rs.RecordCount(), 0);
            return;
        }
        QCOMPARE(error, QString());
        // Exactly one row is expected; a duplicate from a repeated insert would fail this count.
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(SqlDate::read(rs.value(QStringLiteral("FirstDay"))).date(), first);
        QCOMPARE(SqlDate::read(rs.value(QStringLiteral("LastDay"))).date(), last);
    }

    // The reports with the values their dialogs give them, against the hand computation.
    //
    // February 2024 (CountingFixture): LONGSTAY admitted 20 Feb (company), TRANSFERRED and
    // AUTOPSIED 26 Feb, ABSCONDED 27 Feb, TWODAYS, MOVED (HMO), DIED, MOTHER, NEWBORN 28 Feb,
    // SAMEDAY 29 Feb (company, in and out); discharged on 29 Feb TRANSFERRED, AUTOPSIED, ABSCONDED,
    // DIED and SAMEDAY. Census at the day's end: 0 to 19 Feb, 1 to 25 Feb, 3 on the 26th, 4 on
    // the 27th, 9 on the 28th, 5 on the 29th: 27, and 28 patient days with SAMEDAY. By plan:
    // company 1 a day from the 20th (10 + SAMEDAY: 11), HMO MOVED on the 28th and 29th (2),
    // self-pay 2, 3, 7, 3 (15). By service: MEDICINE 1 a day from the 20th, 3, 4, 7, 3 (23),
    // NEWBORN and OBSTETRICS 1 each on the 28th and 29th.
    // Membership: 10 admissions: SAMEDAY GSIS (1 discharge, 1 patient day), MOTHER SSS (2 days),
    // the other 8 NON-PHIC (4 discharges, 25 days).
    // 2024 by area: BOHOL - TAGBILARAN CITY MOTHER and NEWBORN (Feb), CEBU - MANDAUE CITY
    // LATECOMER (Mar), CEBU - CEBU CITY the other 8 of February and 5 of March; discharges of
    // the year: 2 unimproved, 1 each autopsied, died, improved and recovered.
    void monthlyReports_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("procedure");   // sent first, for the month, where the report has one
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("expected");
        // Lines that must appear somewhere in the printed pages. Their order and position are not
        // checked.
        QTest::addColumn<QStringList>("pageLines");

        const QVariantList february{"02/01/2024", "02/29/2024"};
        // With no field names, the expected list holds whole table lines, starting with the header
        // line, as figures returns them.
        const QStringList none;

        // The HMO column counts MOVED on the 28th and 29th only, so the total is 2. The others
        // column stays 0 every day.
        QTest::newRow("daily census, total and by plan")
            << "DailyCensus_TotalHMO" << QString() << february
            << QStringList{"DayStart", "Census", "Hmo", "Company", "SelfPay", "Others"}
            << days(1, 19, QStringLiteral(" | 0 | 0 | 0 | 0 | 0")) + days(20, 25, QStringLiteral(" | 1 | 0 | 1 | 0 | 0"))
                   + QStringList{"02/26/2024 | 3 | 0 | 1 | 2 | 0", "02/27/2024 | 4 | 0 | 1 | 3 | 0",
                                 "02/28/2024 | 9 | 1 | 1 | 7 | 0", "02/29/2024 | 5 | 1 | 1 | 3 | 0"}
            << QStringList{"Total  27  2  10  15  0", "Patient days: 28; HMO 2, company 11, self-pay 15, others 0"};
        // Columns with no patient that day print empty cells, while the total column still prints
        // 0, as on 1 to 19 Feb.
        QTest::newRow("daily census by service")
            << "DailyCensus_by_Service" << QString() << february << none
            << QStringList{"Day | MEDICINE | NEWBORN | OBSTETRICS | Total"} + days(1, 19, QStringLiteral(" |  |  |  | 0"))
                   + days(20, 25, QStringLiteral(" | 1 |  |  | 1"))
                   + QStringList{"02/26/2024 | 3 |  |  | 3", "02/27/2024 | 4 |  |  | 4", "02/28/2024 | 7 | 1 | 1 | 9",
                                 "02/29/2024 | 3 | 1 | 1 | 5", "Total | 23 | 2 | 2 | 27"}
            << QStringList{"Patient days: 28"};
        // Shares are taken from the month's totals. For example, GSIS has 1 of 10 admissions
        // (10.00), 1 of 5 discharges (20.00) and 1 of 28 patient days (3.57). NON-PHIC has 25 / 28
        // patient days, giving 89.29.
        QTest::newRow("membership, NON-PHIC apart")
            << "Membership" << "sp_Adm_Membership" << QVariantList{"Report Month: February, 2024", "Mothly Statistical Report", 29}
            << QStringList{"MemberGroup", "Membership", "Admissions", "AdmissionShare", "Discharges", "DischargeShare",
                           "PatientDays", "PatientDayShare"}
            << QStringList{"PHIC members | PHIC - GSIS MEMBER | 1 | 10.00 | 1 | 20.00 | 1 | 3.57",
                           "PHIC members | PHIC - SSS MEMBER | 1 | 10.00 | 0 | 0.00 | 2 | 7.14",
                           "NON-PHIC | NON-PHIC | 8 | 80.00 | 4 | 80.00 | 25 | 89.29"}
            << QStringList{"Mothly Statistical Report - Report Month: February, 2024", "Total  10  5  28"};
        // Only one day is given, yet all ten February admissions come back. The rows of 28 Feb
        // follow the report's own order (08, 09, 05, 06, 07), and the ordered comparison holds it
        // to that.
        QTest::newRow("monthly logbook, from any day of the month")
            << "MonthlyAdmissionLogbook" << QString() << QVariantList{"02/01/2024", "MAIN ST., PORT AREA"}
            << QStringList{"AdmDay", "IDNum"}
            << QStringList{"02/20/2024 | 24000001", "02/26/2024 | 24000003", "02/26/2024 | 24000002", "02/27/2024 | 24000004",
                           "02/28/2024 | 24000008", "02/28/2024 | 24000009", "02/28/2024 | 24000005", "02/28/2024 | 24000006",
                           "02/28/2024 | 24000007", "02/29/2024 | 24000010"}
            << QStringList{"MAIN ST., PORT AREA", "Admissions of 02/28/2024: 5", "Admissions: 10"};
        // The third value selects the case type; W lists the two walk-ins with their case types S
        // and P.
        QTest::newRow("walk-ins of the month")
            << "MonthlyPatientCaseReport" << QString() << february + QVariantList{"W"} << QStringList{"IDNum", "CaseType"}
            << QStringList{"24000004 | S", "24000009 | P"} << QStringList{"Admissions: 2"};
        QTest::newRow("house cases of the month")
            << "MonthlyPatientCaseReport" << QString() << february + QVariantList{"H"} << QStringList{"IDNum"}
            << QStringList{"24000003", "24000007"} << QStringList{"Admissions: 2"};
        // Column totals are the daily sums. House is 1 + 1 + 2 = 4; Private is 6 days of 1 plus 1
        // + 1 + 5 + 5 = 18; Service is 1 + 2 + 2 = 5. Together they make 27, matching the census
        // total.
        QTest::newRow("daily census by case type")
            << "DailyCensus_by_PatientType" << QString() << february << none
            << QStringList{"Day | House | Private | Service | Total"} + days(1, 19, QStringLiteral(" |  |  |  | 0"))
                   + days(20, 25, QStringLiteral(" |  | 1 |  | 1"))
                   + QStringList{"02/26/2024 | 1 | 1 | 1 | 3", "02/27/2024 | 1 | 1 | 2 | 4", "02/28/2024 | 2 | 5 | 2 | 9",
                                 "02/29/2024 |  | 5 |  | 5", "Total | 4 | 18 | 5 | 27"}
            << none;
        // Discharges of February: stays of 3, 3, 2, 1 and 1 days; AUTOPSIED died after 74 hours,
        // DIED after 22.
        QTest::newRow("summary of hospital statistics")
            << "MonthlySummaryOfHospitalStatistics" << QString() << february
            << QStringList{"DayStart", "CensusStart", "Admissions", "Discharges", "Deaths", "CensusEnd"}
            << days(1, 19, QStringLiteral(" | 0 | 0 | 0 | 0 | 0")) + QStringList{"02/20/2024 | 0 | 1 | 0 | 0 | 1"}
                   + days(21, 25, QStringLiteral(" | 1 | 0 | 0 | 0 | 1"))
                   + QStringList{"02/26/2024 | 1 | 2 | 0 | 0 | 3", "02/27/2024 | 3 | 1 | 0 | 0 | 4",
                                 "02/28/2024 | 4 | 5 | 0 | 0 | 9", "02/29/2024 | 9 | 1 | 5 | 2 | 5"}
            << QStringList{"Patient days: 28 in 29 days", "Average daily census: 0.97", "Beds: 9; occupancy: 10.73 %",
                           "5  2  1  1  2.00  40.00  25.00"};
        // Only February's company and HMO admissions count: MOVED under MEDCARE HMO, and LONGSTAY
        // and SAMEDAY under PORT SHIPPING CO. All three are private cases.
        QTest::newRow("company and HMO admissions by case type")
            << "rptBreakdownByCompanyAndPatientClass" << QString() << february + QVariantList{"GHN", "MAIN ST."} << none
            << QStringList{"Company or HMO | Private | Total", "MEDCARE HMO | 1 | 1", "PORT SHIPPING CO. | 2 | 2", "Total | 3 | 3"}
            << none;
        // The same three admissions are listed, grouped by company, with a count line for each
        // group and one for all.
        QTest::newRow("company and HMO admissions listed")
            << "rptAdmissionByCompany" << QString() << february + QVariantList{"GHN", "MAIN ST."} << QStringList{"Company", "IDNum"}
            << QStringList{"MEDCARE HMO | 24000006", "PORT SHIPPING CO. | 24000001", "PORT SHIPPING CO. | 24000010"}
            << QStringList{"MEDCARE HMO: 1", "PORT SHIPPING CO.: 2", "Admissions: 3"};
        // Ten February admissions split five and five between the two attending doctors across
        // three services.
        QTest::newRow("services by attending doctor")
            << "rptServiceByDoctor" << QString() << february << none
            << QStringList{"Attending doctor | MEDICINE | NEWBORN | OBSTETRICS | Total", "REYES, JOSE | 4 |  | 1 | 5",
                           "SANTOS, ANA | 4 | 1 |  | 5", "Total | 8 | 1 | 1 | 10"}
            << none;
        // TRANSFERRED is in the censuses of 26 to 28 Feb, ABSCONDED of 27 and 28 Feb.
        QTest::newRow("service patients") << "rptTotalMonthlyServicePatients" << "sp_Adm_ServicePatients"
                                          << QVariantList{"Report Month: February, 2024"}
                                          << QStringList{"Service", "Admissions", "PatientDays"} << QStringList{"MEDICINE | 2 | 5"}
                                          << QStringList{"Report Month: February, 2024", "Total  2  5"};
        // Counts only the walk-ins of the month recorded by the preparing procedure: one in
        // MEDICINE and one in NEWBORN.
        QTest::newRow("walk-in patients") << "rptTotalMonthlyWalkInPatients" << "sp_Adm_WalkInPatients"
                                          << QVariantList{"Report Month: February, 2024"} << QStringList{"Service", "Admissions"}
                                          << QStringList{"MEDICINE | 1", "NEWBORN | 1"} << QStringList{"Total  2"};
        // 6 new plus 4 readmissions make the 10 admissions. The total line carries an extra 0
        // column between readmissions and admissions.
        QTest::newRow("new admissions and re-admissions")
            << "rptTotalNewAdmissionAndReAdmission" << "sp_Adm_NewAdmissionAndReAdmission"
            << QVariantList{"Report Month: February, 2024"} << QStringList{"Service", "NewPatients", "Readmissions", "Admissions"}
            << QStringList{"MEDICINE | 5 | 3 | 8", "NEWBORN | 1 | 0 | 1", "OBSTETRICS | 0 | 1 | 1"} << QStringList{"Total  6  4  0  10"};
        // The per-day new and old counts add up to the month's 6 and 4. The plan columns total HMO
        // 1, company 2 and self-pay 7, which is 10 in all.
        QTest::newRow("summary of the admission logbook")
            << "MonthlySummaryAdmLogbook" << QString() << february
            << QStringList{"DayStart", "Admissions", "NewPatients", "OldPatients", "Hmo", "Company", "SelfPay", "Others"}
            << days(1, 19, QStringLiteral(" | 0 | 0 | 0 | 0 | 0 | 0 | 0"))
                   + QStringList{"02/20/2024 | 1 | 0 | 1 | 0 | 1 | 0 | 0"} + days(21, 25, QStringLiteral(" | 0 | 0 | 0 | 0 | 0 | 0 | 0"))
                   + QStringList{"02/26/2024 | 2 | 2 | 0 | 0 | 0 | 2 | 0", "02/27/2024 | 1 | 1 | 0 | 0 | 0 | 1 | 0",
                                 "02/28/2024 | 5 | 3 | 2 | 1 | 0 | 4 | 0", "02/29/2024 | 1 | 0 | 1 | 0 | 1 | 0 | 0"}
            << QStringList{"Total  10  6  4  1  2  7  0"};
        // A doctor counts once per role held on an admission. CRUZ's three roles across admissions
        // give 3, while REYES and SANTOS each reach 6.
        QTest::newRow("doctors' involvement in every role")
            << "DoctorsInvolvement" << QString() << february + QVariantList{"MAIN ST., PORT AREA"}
            << QStringList{"Doctor", "Attending1", "Attending2", "Admitting", "Referring", "OtherRole", "Admissions"}
            << QStringList{"CRUZ, MARIA | 0 | 1 | 1 | 0 | 1 | 3", "REYES, JOSE | 5 | 0 | 0 | 1 | 0 | 6",
                           "SANTOS, ANA | 5 | 0 | 0 | 0 | 1 | 6"}
            << QStringList{"MAIN ST., PORT AREA"};
        // Room by room at each day's end (MOVED still in N101 at 1 Mar 00:00), SAMEDAY in N102:
        // ward 10 + 3 + 3 + 2 + 2 + 2, private 2 + 2 + 1, ICU 1; over 29 days.
        QTest::newRow("occupancy by accommodation")
            << "OccupanyReport" << QString() << february + QVariantList{"MAIN ST., PORT AREA", 29}
            << QStringList{"Accomodation", "Beds", "PatientDays", "DailyCensus", "Occupancy"}
            << QStringList{"ICU | 1 | 1 | 0.03 | 3.45", "PRIVATE | 2 | 5 | 0.17 | 8.62", "WARD | 6 | 22 | 0.76 | 12.64"}
            << QStringList{"Hospital: beds 9, patient days 28, average daily census 0.97, occupancy 10.73 %"};
        // Lists only members with a PHIC membership, each with a count line per membership kind
        // and one for all.
        QTest::newRow("PHIC members of the month")
            << "MonthlyMonitoringOfPhicMember" << QString() << february
            << QStringList{"Membership", "IDNum", "PatientName", "PhicNum"}
            << QStringList{"PHIC - GSIS MEMBER | 24000010 | SAMEDAY, PAT M | 19-0000010",
                           "PHIC - SSS MEMBER | 24000008 | MOTHER, PAT M | 19-0000008"}
            << QStringList{"PHIC - GSIS MEMBER: 1", "PHIC members: 2"};
        // Month columns come from the data, 02 and 03. February's 10 plus March's 6 make 16,
        // matching the six outcomes in the second section.
        QTest::newRow("yearly patients by area, then the outcome")
            << "YearlyPatientPerArea" << "sp_adm_YearlyPatientPerArea"
            << QVariantList{"01/01/2024", "12/31/2024", "Total Outcome of Treatment"} << none
            << QStringList{"Province - Town | 02 | 03 | Total", "BOHOL - TAGBILARAN CITY | 2 |  | 2",
                           "CEBU - CEBU CITY | 8 | 5 | 13", "CEBU - MANDAUE CITY |  | 1 | 1", "Total | 10 | 6 | 16"}
            << QStringList{"Total Outcome of Treatment", "Autopsied  1", "Died  1", "Improved  1", "Recovered  1",
                           "Unimproved  2", "Total  6"};
        // Only patients still confined are listed, each with their current room.
        QTest::newRow("patients of a religion, confined now")
            << "Patient_By_Religion" << QString() << QVariantList{"RC", "ROMAN CATHOLIC"}
            << QStringList{"PatientName", "IDNum", "RoomID"}
            << QStringList{"LONGSTAY, PAT M | 24000001 | S201", "MIDNIGHT, PAT M | 24000011 | S201",
                           "MOTHER, PAT M | 24000008 | N102", "NEWBORN, PAT M | 24000009 | N102"}
            << QStringList{"RC ROMAN CATHOLIC", "Patients: 4"};
        // A quote inside the code must match nobody rather than fail, so no rows are returned and
        // the count reads 0.
        QTest::newRow("a religion code with a quote finds nobody")
            << "Patient_By_Religion" << QString() << QVariantList{"R'C", ""} << QStringList{"IDNum"} << QStringList()
            << QStringList{"Patients: 0"};
        const QStringList byUser{"ClerkName", "DayStart", "Admissions"};
        // An empty clerk value means every clerk. CLERK1's 5 + 1 and CLERK2's 1 + 1 give the total
        // of 8.
        QTest::newRow("admissions by every clerk")
            << "AdmissionStatisticsByUser" << QString() << QVariantList{"02/28/2024", "03/02/2024", ""} << byUser
            << QStringList{"CLERK1 UNO, ANA | 02/28/2024 | 5", "CLERK1 UNO, ANA | 03/02/2024 | 1",
                           "CLERK2 DOS, BEN | 02/29/2024 | 1", "CLERK2 DOS, BEN | 03/01/2024 | 1"}
            << QStringList{"Admissions by CLERK1 UNO, ANA: 6", "Admissions by CLERK2 DOS, BEN: 2", "Total  8"};
        // Naming a clerk keeps only that clerk's rows, so the total drops to 2.
        QTest::newRow("admissions by one clerk")
            << "AdmissionStatisticsByUser" << QString() << QVariantList{"02/28/2024", "03/02/2024", "CLERK2"} << byUser
            << QStringList{"CLERK2 DOS, BEN | 02/29/2024 | 1", "CLERK2 DOS, BEN | 03/01/2024 | 1"} << QStringList{"Total  2"};
    }

    void monthlyReports()
    {
        QFETCH(QString, report);
        QFETCH(QString, procedure);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, pageLines);

        // The other login's row holds a different period (3 Mar). If the report read that row
        // instead of this session's, its figures would come out wrong.
        if (!procedure.isEmpty()) {
            // Another login's period is not this one's.
            conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmReportPeriod (SessionID, ProcName, FirstDay, LastDay) "
                                          "VALUES (?, ?, ?, ?)"),
                           {Session + 1, procedure, SqlDate::bind(QDate(2024, 3, 3)), SqlDate::bind(QDate(2024, 3, 3))});
            // The yearly procedure is called with all of 2024, and every other procedure with
            // February, whatever values the report itself receives.
            const bool yearly = procedure == QLatin1String("sp_adm_YearlyPatientPerArea");
            conn().callProc(QStringLiteral("Patient_Data..") + procedure,
                            {yearly ? "01/01/2024" : "02/01/2024", yearly ? "12/31/2024" : "02/29/2024"});
        }
        const auto opened = run(report, values);
        // Figures are compared in order, so a change in sort order fails the row just as a wrong
        // count would.
        QCOMPARE(figures(*opened, fields), expected);
        const QStringList lines = ShippedReports::pageLines(*opened);
        // On failure, the message prints every page line so the missing one can be located.
        for (const QString& line : pageLines)
            QVERIFY2(lines.contains(line), qPrintable(QStringLiteral("no line \"%1\" in\n%2").arg(line, lines.join(QLatin1Char('\n')))));
    }

    // The daily census by service for the fixture's month, as its page reads.
    void censusByServiceReadsBackAsText()
    {
        // The address here has no blank after the comma, unlike run's, and the page must print it
        // exactly as given.
        auto census = Report::open(ShippedReports::path(QStringLiteral("DailyCensus_by_Service")));
        census->NameText = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        census->AddressText = QStringLiteral("MAIN ST.,PORT AREA");
        census->UserText = QStringLiteral("CLERK ONE");
        census->setParameterValue(0, QStringLiteral("02/01/2024"));
        census->setParameterValue(1, QStringLiteral("02/29/2024"));
        census->run(conn(), context());
        // The whole month must fit on one page for the single-page golden text below.
        QCOMPARE(census->pages().pageCount(), 1);
        // The heading lines appear in print order, and the printed time comes from context().
        QStringList golden{
            "GENERAL HOSPITAL OF THE NORTH",
            "MAIN ST.,PORT AREA",
            "Daily Census by Service",
            "For the period 02/01/2024 to 02/29/2024",
            "Printed: 03/04/2024 07:30 AM  User: CLERK ONE",
            "Patient days: 28",
            "Day  MEDICINE  NEWBORN  OBSTETRICS  Total",
        };
        // An empty cell keeps its place between the others.
        golden << days(1, 19, QStringLiteral("        0")) << days(20, 25, QStringLiteral("  1      1"))
               << QStringList{"02/26/2024  3      3", "02/27/2024  4      4", "02/28/2024  7  1  1  9", "02/29/2024  3  1  1  5",
                              "Total  23  2  2  27", "Page 1 of 1"};
        // Each line is trimmed at both ends only, so the spacing between cells is still checked.
        // For example, "02/01/2024        0" keeps the gap left by three empty service cells.
        QStringList page = census->pages().pageText(0).split(QLatin1Char('\n'));
        for (QString& line : page)
            line = line.trimmed();
        // The page is compared line for line, so any added, dropped or reordered line fails the
        // test.
        QCOMPARE(page, golden);
    }
};

} // namespace tst_monthlycounts

KORVIS_TEST_MAIN(tst_monthlycounts::tst_MonthlyCounts)
#include "tst_monthlycounts.moc"
