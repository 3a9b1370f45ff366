#include "CountingFixture.h"
#include "ShippedReports.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "platform/reporting/CrossTable.h"
#include "platform/reporting/Report.h"
#include "platform/sql/DbError.h"
#include "platform/sql/Procedures.h"
#include "platform/suite/Suite.h"

#include <QRegularExpression>
#include <algorithm>
#include <QtTest>

namespace tst_periodcounts {

using namespace CountingFixture;

namespace {

using ShippedReports::figures;
using ShippedReports::pageLines;

const int Session = 7;

ReportContext context()
{
    return {Session, QStringLiteral("CLERK1"), QDateTime(QDate(2024, 3, 4), QTime(7, 30))};
}

} // namespace

// The reports over a period against the small hospital of CountingFixture with its additions
// for periods, the figures worked out by hand beside the cases; the cross table on a case of
// its own; and the monthly summary as its pages read.
class tst_PeriodCounts : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;

    Conn& conn() { return db->conn(); }

    std::shared_ptr<Report> run(const QString& name, const QVariantList& values)
    {
        auto report = Report::open(ShippedReports::path(name));
        // As the openers head every report: the session's hospital name and address.
        report->NameText = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        report->AddressText = QStringLiteral("MAIN ST., PORT AREA");
        for (int i = 0; i < values.size(); ++i)
            report->setParameterValue(i, values.at(i));
        for (const ReportSubreport& sub : report->definition().subreports)
            for (int i = 0; i < report->subreport(sub.name).parameterCount(); ++i)
                report->subreport(sub.name).setParameterValue(i, values.value(i));
        report->run(conn(), context());
        return report;
    }

private Q_SLOTS:
    void initTestCase()
    {
        Suite::registerProcedures();
    }

    void init()
    {
        db = std::make_unique<TestDatabase>();
        conn().setLogSequence(Session);
        insertAll(conn());
        insertPeriodAdditions(conn());
    }
    void cleanup() { db.reset(); }

    // The period dialog's preparing procedures check both days and keep the period as given.
    void preparingProcedures_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        const QDate first(2024, 2, 1);
        const QDate last(2024, 2, 29);
        for (const char* name : {"sp_Adm_HMOCompany_Format2", "sp_Adm_HMOCompany", "sp_Adm_DailyAdmissionNewBorn"})
            QTest::addRow("%s", name) << QString::fromLatin1(name) << QVariantList{"02/01/2024", "02/29/2024"} << QString()
                                      << first << last;
        QTest::newRow("a reversed period is kept") << "sp_Adm_HMOCompany" << QVariantList{"02/29/2024", "02/01/2024"} << QString()
                                                   << last << first;
        QTest::newRow("a bad last day") << "sp_Adm_DailyAdmissionNewBorn" << QVariantList{"02/01/2024", "02/30/2024"}
                                        << "is not a date" << QDate() << QDate();
    }
    void preparingProcedures()
    {
        QFETCH(QString, procedure);
        QFETCH(QVariantList, arguments);
        QFETCH(QString, refusal);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QString error;
        try {
            conn().callProc(QStringLiteral("Patient_Data..") + procedure, arguments);
        } catch (const DbError& e) {
            error = e.description();
        }
        Recordset rs = conn().query(QStringLiteral("SELECT FirstDay, LastDay FROM Patient_Data.tbAdmReportPeriod "
                                                   "WHERE SessionID = ? AND ProcName = ?"),
                                    {Session, procedure});
        if (!refusal.isEmpty()) {
            QVERIFY2(error.startsWith(procedure + QStringLiteral(": ")) && error.contains(refusal), qPrintable(error));
            QCOMPARE(rs.RecordCount(), 0);
            return;
        }
        QCOMPARE(error, QString());
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(SqlDate::read(rs.value(QStringLiteral("FirstDay"))).date(), first);
        QCOMPARE(SqlDate::read(rs.value(QStringLiteral("LastDay"))).date(), last);
    }

    // The reports with the values the dialog gives them, against the hand computation.
    //
    // 28 February to 2 March 2024, day by day (CountingFixture): at the start of 28 Feb
    // LONGSTAY, TRANSFERRED, AUTOPSIED, ABSCONDED (4, all south). 28 Feb: admitted TWODAYS,
    // MOVED, DIED, MOTHER, NEWBORN, census at end 9. 29 Feb: admitted SAMEDAY; discharged
    // TRANSFERRED, AUTOPSIED (death), ABSCONDED, DIED (death), SAMEDAY; 5 at end. 1 Mar:
    // admitted MIDNIGHT, discharged TWODAYS, 5 at end. 2 Mar: admitted LATECOMER, 6 at end.
    // Patient days 9 + 5 + 5 + 6 + 1 (SAMEDAY) = 26 over 4 days: 6.50 a day; beds 9:
    // 26 / 36 = 72.22 %.
    // By station: north starts at 0, admits 7 (all but MIDNIGHT), sends MOVED south at 1 Mar
    // 00:00, discharges TWODAYS, DIED, SAMEDAY, ends at 3 (MOTHER, NEWBORN, LATECOMER); its
    // day censuses 5 + 4 (MOVED still north at 1 Mar 00:00) + 2 + 3 plus SAMEDAY = 15 over
    // 5 beds and 4 days: 3.75, 75.00 %. South: 4, admits MIDNIGHT, takes MOVED, discharges 3,
    // ends at 3 (LONGSTAY, MOVED, MIDNIGHT); 4 + 1 + 3 + 3 = 11 over 4 beds: 2.75, 68.75 %.
    // The additions: 3 Mar EARLYBIRD 05:59 (night), DAWN 06:00 (morning), AFTERNOON 14:00,
    // NIGHT 22:00; LONGSTAY's discharge revoked on 29 Feb, admission 24000099 revoked on 29 Feb.
    void periodReports_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("pageLines");

        const QVariantList period{"02/28/2024", "03/02/2024"};
        const QVariantList reversed{"03/02/2024", "02/28/2024"};
        const QStringList none;

        const QStringList daily{"DayStart", "CensusStart", "Admissions", "Discharges", "Deaths", "CensusEnd"};
        QTest::newRow("monthly summary, 28 Feb to 2 Mar")
            << "MonthlyCensus_SummaryOfActivities" << period << daily
            << QStringList{"02/28/2024 | 4 | 5 | 0 | 0 | 9", "02/29/2024 | 9 | 1 | 5 | 2 | 5", "03/01/2024 | 5 | 1 | 1 | 0 | 5",
                           "03/02/2024 | 5 | 1 | 0 | 0 | 6"}
            << QStringList{"Patient days: 26 in 4 days", "Average daily census: 6.50", "Beds: 9; occupancy: 72.22 %"};
        QTest::newRow("monthly summary of a reversed period: no day, no rate")
            << "MonthlyCensus_SummaryOfActivities" << reversed << daily << QStringList{" |  |  |  |  | "}
            << QStringList{"Patient days: 0 in 0 days", "Average daily census: -", "Beds: 9; occupancy: - %"};

        QTest::newRow("shifts, 28 Feb to 4 Mar: 05:59 at night, 06:00 in the morning")
            << "StatisticByShifting" << QVariantList{"02/28/2024", "03/04/2024"}
            << QStringList{"DayStart", "Morning", "Afternoon", "Night", "Admissions"}
            << QStringList{"02/28/2024 | 3 | 1 | 1 | 5", "02/29/2024 | 1 | 0 | 0 | 1", "03/01/2024 | 0 | 0 | 1 | 1",
                           "03/02/2024 | 1 | 0 | 0 | 1", "03/03/2024 | 1 | 1 | 2 | 4", "03/04/2024 | 0 | 0 | 0 | 0"}
            << QStringList{"Total  6  2  4  12"};

        const QStringList headline{"CensusStart", "Admissions", "Discharges", "Deaths", "CensusEnd", "PatientDays"};
        QTest::newRow("summary of activities, 28 Feb to 2 Mar")
            << "SummaryOfActivities" << period + QVariantList{"MAIN ST., PORT AREA"} << headline
            << QStringList{"4 | 8 | 6 | 2 | 6 | 26"}
            << QStringList{"Service  Company  Insurance or  Self-pay  Total", "HMO", "MEDICINE  1  2  3  6",
                           "Service  Autopsied  Died  Improved  Recovered  Unimproved  Total", "Total  1  1  1  1  2  6"};
        QTest::newRow("summary of activities of a reversed period: zeros")
            << "SummaryOfActivities" << reversed + QVariantList{"MAIN ST., PORT AREA"} << headline
            << QStringList{"0 | 0 | 0 | 0 | 0 | 0"} << none;
        QTest::newRow("admissions by service and plan")
            << "SummaryOfActivitiesPart1" << period << none
            << QStringList{"Service | Company | Insurance or HMO | Self-pay | Total", "MEDICINE | 1 | 2 | 3 | 6",
                           "NEWBORN |  |  | 1 | 1", "OBSTETRICS |  |  | 1 | 1", "Total | 1 | 2 | 5 | 8"}
            << none;
        QTest::newRow("discharges by service and result")
            << "SummaryOfActivitiesPart2" << period << none
            << QStringList{"Service | Autopsied | Died | Improved | Recovered | Unimproved | Total",
                           "MEDICINE | 1 | 1 | 1 | 1 | 2 | 6", "Total | 1 | 1 | 1 | 1 | 2 | 6"}
            << none;

        QTest::newRow("type of admission, new and old")
            << "TypeOfAdmissionSummary" << period << QStringList{"AdmissionType", "NewPatients", "OldPatients", "Admissions", "Share"}
            << QStringList{"1 | 5 | 3 | 8 | 100.00"} << none;
        QTest::newRow("walk-ins and carried orders apart")
            << "WalkIn" << QVariantList{"02/28/2024", "03/03/2024", "MAIN ST., PORT AREA"} << QStringList{"Came", "IDNum"}
            << QStringList{"Walk-in | 24000009", "Walk-in | 24000014", "OPDF (carried order) | 24000005",
                           "OPDF (carried order) | 24000012", "OPDF (carried order) | 24000015"}
            << QStringList{"Walk-in: 2", "OPDF (carried order): 3", "Admissions: 5"};
        QTest::newRow("absconded") << "Absconded" << period << QStringList{"IDNum", "RoomID", "AdmDate", "DcrDate", "Doctor"}
                                   << QStringList{"24000004 | S202 | 02/27/2024 09:00 AM | 02/29/2024 03:00 PM | REYES, JOSE"}
                                   << QStringList{"Absconded patients: 1"};
        QTest::newRow("transferred to another hospital")
            << "TransfertoOtherHospital" << period << QStringList{"Hospital", "IDNum", "DcrDate"}
            << QStringList{"H01 | 24000002 | 02/29/2024 01:00 PM"} << QStringList{"Transferred to H01: 1"};
        QTest::newRow("revoked discharges") << "RevokeDischarges" << period
                                            << QStringList{"IDNum", "PatientName", "DcrDate", "RevokedBy", "RevokedAt"}
                                            << QStringList{"24000001 | LONGSTAY, PAT M | 02/29/2024 12:00 PM | CLERK2 | 02/29/2024 02:00 PM"}
                                            << QStringList{"Revoked discharges: 1"};
        QTest::newRow("revoked discharges of a period without any")
            << "RevokeDischarges" << QVariantList{"03/01/2024", "03/02/2024"} << QStringList{"IDNum"} << QStringList()
            << QStringList{"Revoked discharges: 0"};
        QTest::newRow("revoked admissions") << "ListOfRevokeAdmission" << period
                                            << QStringList{"IDNum", "PatientName", "AdmDate", "RevokedBy", "Remarks"}
                                            << QStringList{"24000099 | REVOKED, PAT M | 02/29/2024 09:00 AM | CLERK1 | WRONG PATIENT"}
                                            << QStringList{"Revoked admissions: 1"};

        const QStringList birthdays{"Birthday", "PatientName", "TurnsAge", "RoomID"};
        QTest::newRow("birthdays across the new year")
            << "UpcommingPatientBdate" << QVariantList{"12/30/2024", "01/02/2025"} << birthdays
            << QStringList{"12/31/2024 | DAWN, PAT M | 34 | S201"} << none;
        QTest::newRow("29 February on 28 February in 2025")
            << "UpcommingPatientBdate" << QVariantList{"02/27/2025", "03/01/2025"} << birthdays
            << QStringList{"02/28/2025 | EARLYBIRD, PAT M | 25 | N101"} << none;
        QTest::newRow("29 February on its day in 2028")
            << "UpcommingPatientBdate" << QVariantList{"02/27/2028", "03/01/2028"} << birthdays
            << QStringList{"02/29/2028 | EARLYBIRD, PAT M | 28 | N101"} << none;

        QTest::newRow("statistics by station")
            << "StatisticsByStation" << period
            << QStringList{"Station", "Beds", "AtStart", "Admitted", "MovedIn", "MovedOut", "Discharged", "Deaths", "AtEnd",
                           "PatientDays", "DailyCensus", "Occupancy"}
            << QStringList{"NORTH WING | 5 | 0 | 7 | 0 | 1 | 3 | 1 | 3 | 15 | 3.75 | 75.00",
                           "SOUTH WING | 4 | 4 | 1 | 1 | 0 | 3 | 1 | 3 | 11 | 2.75 | 68.75"}
            << QStringList{"Total  9  4  8  1  1  6  2  6  26  6.50", "Occupancy of the hospital: 72.22 %"};
        // Taken as given: the census at 2 Mar 00:00 (north MOTHER, NEWBORN; south LONGSTAY,
        // MOVED, MIDNIGHT) and at 29 Feb 00:00 (north TWODAYS, MOVED, DIED, MOTHER, NEWBORN;
        // south LONGSTAY, TRANSFERRED, AUTOPSIED, ABSCONDED); no day between them.
        QTest::newRow("statistics by station of a reversed period: its two midnights, no day, no rate")
            << "StatisticsByStation" << reversed
            << QStringList{"Station", "AtStart", "Admitted", "Discharged", "AtEnd", "PatientDays", "DailyCensus", "Occupancy"}
            << QStringList{"NORTH WING | 2 | 0 | 0 | 5 | 0 | - | -", "SOUTH WING | 3 | 0 | 0 | 4 | 0 | - | -"}
            << QStringList{"Total  9  5  0  0  0  0  0  9  0  -", "Occupancy of the hospital: - %"};
        QTest::newRow("census by station over the period")
            << "CensusByStationByRange" << period
            << QStringList{"Station", "AtStart", "Admitted", "MovedIn", "MovedOut", "Discharged", "Deaths", "AtEnd"}
            << QStringList{"NORTH WING | 0 | 7 | 0 | 1 | 3 | 1 | 3", "SOUTH WING | 4 | 1 | 1 | 0 | 3 | 1 | 3"}
            << QStringList{"Total  4  8  1  1  6  2  6"};
        // Reversed, the same two midnights as the statistics by station: the census at 2 Mar 00:00
        // and at 29 Feb 00:00, and no movement between them.
        QTest::newRow("census by station of a reversed period: its two midnights, no movement")
            << "CensusByStationByRange" << reversed
            << QStringList{"Station", "AtStart", "Admitted", "MovedIn", "MovedOut", "Discharged", "Deaths", "AtEnd"}
            << QStringList{"NORTH WING | 2 | 0 | 0 | 0 | 0 | 0 | 5", "SOUTH WING | 3 | 0 | 0 | 0 | 0 | 0 | 4"}
            << QStringList{"Total  5  0  0  0  0  0  9"};

        QTest::newRow("grand census over the period")
            << "GrandCensusByRange" << period << none << none
            << QStringList{"Census at the start of the period", "New patients  4", "Old patients  3", "Newborn  1",
                           "Under 48 hours  1", "48 hours or more  1", "Transfers  1", "Census at the end of the period",
                           "Patients  6", "Beds in active rooms  9", "Occupancy (%)    72.22"};
        QTest::newRow("admission summary over the period")
            << "Admission_SummaryByRange" << period << none << none
            << QStringList{"All  8", "MEDICINE  6", "NEWBORN  1", "OBSTETRICS  1", "New  5", "Old  3", "Not given  8"};

        // Plans I and C, 28 Feb to 2 Mar: PORT SHIPPING CO. has LONGSTAY (confined throughout:
        // 4 day censuses) and SAMEDAY (in and out on 29 Feb: 1); MEDCARE HMO has MOVED (admitted
        // 28 Feb: 4) and MIDNIGHT (admitted 1 Mar 00:00: in the censuses of 1 and 2 Mar only: 2).
        QTest::newRow("census of HMO and company patients")
            << "CensusHMOCompany" << period
            << QStringList{"Kind", "Company", "CensusStart", "Admissions", "Discharges", "CensusEnd", "PatientDays"}
            << QStringList{"Company | PORT SHIPPING CO. | 1 | 1 | 1 | 1 | 5", "HMO | MEDCARE HMO | 0 | 2 | 0 | 2 | 6"}
            << QStringList{"Total  1  3  1  3  11"};
        QTest::newRow("census of HMO and company patients, reversed: nothing")
            << "CensusHMOCompany" << reversed << QStringList{"Company"} << QStringList() << QStringList{"Total  0  0  0  0  0"};
        QTest::newRow("HMO LOA numbers, with the second HMO")
            << "HMOLOAMonitoringSummary" << QVariantList{"02/28/2024", "03/03/2024"}
            << QStringList{"HMO", "WithLOA", "WithoutLOA", "Admissions"}
            << QStringList{"LIFEGUARD HMO | 1 | 0 | 1", "MEDCARE HMO | 0 | 3 | 3"}
            << QStringList{"Total  1  3  4", "Admissions without an LOA number",
                           "MEDCARE HMO  24000015  H0015  03/03/2024 02:00 PM  AFTERNOON, PAT M"};
        QTest::newRow("newborns with the mother")
            << "NewBornAdmissionList" << QVariantList{"02/28/2024-03/02/2024"}
            << QStringList{"IDNum", "BabyName", "MotherName", "Condition", "RoomID"}
            << QStringList{"24000009 | NEWBORN, PAT M | MOTHER, PAT M | Well | N102"}
            << QStringList{"Newborns: 1", "Well: 1  Sick: 0"};
        QTest::newRow("watchers") << "WatchersListRange" << period
                                  << QStringList{"WatcherName", "Relation", "IDNum", "PatientName", "RoomID", "DcrDate"}
                                  << QStringList{"WATCHER, JUAN M | HUSBAND | 24000008 | MOTHER, PAT M | N102 | 03/01/2024 08:00 AM"}
                                  << QStringList{"Watchers: 1"};
        // Doctors alternate by admission: SANTOS (D1) has LONGSTAY 4, AUTOPSIED 1, TWODAYS 2,
        // DIED 1, NEWBORN 4, MIDNIGHT 2 patient days; REYES (D2) TRANSFERRED 1, ABSCONDED 1,
        // MOVED 4, MOTHER 4, SAMEDAY 1, LATECOMER 1.
        QTest::newRow("doctors' patient load")
            << "DoctorPatientLoadByPeriod" << period + QVariantList{"GENERAL HOSPITAL OF THE NORTH", "MAIN ST., PORT AREA"}
            << QStringList{"Doctor", "Admissions", "PatientDays", "Discharges"}
            << QStringList{"REYES, JOSE | 6 | 12 | 3", "SANTOS, ANA | 6 | 14 | 3"} << QStringList{"Total  12  26  6"};

        // Room by room, the day censuses of the period in it (MOVED counts in N101 on 28 and
        // 29 Feb, in S202 on 1 and 2 Mar), SAMEDAY's one day in N102; over beds × 4 days.
        QTest::newRow("census by room over the period")
            << "CensusByRoomByRange" << period << QStringList{"RoomID", "Beds", "BedDays", "Occupancy", "IDNum", "Days"}
            << QStringList{"N101 | 2 | 5 | 62.50 | 24000005 | 2", "N101 | 2 | 5 | 62.50 | 24000006 | 2",
                           "N101 | 2 | 5 | 62.50 | 24000012 | 1", "N102 | 2 | 9 | 112.50 | 24000008 | 4",
                           "N102 | 2 | 9 | 112.50 | 24000009 | 4", "N102 | 2 | 9 | 112.50 | 24000010 | 1",
                           "N103 | 1 | 1 | 25.00 | 24000007 | 1", "S201 | 2 | 7 | 87.50 | 24000001 | 4",
                           "S201 | 2 | 7 | 87.50 | 24000002 | 1", "S201 | 2 | 7 | 87.50 | 24000011 | 2",
                           "S202 | 2 | 4 | 50.00 | 24000003 | 1", "S202 | 2 | 4 | 50.00 | 24000004 | 1",
                           "S202 | 2 | 4 | 50.00 | 24000006 | 2", "S203 | 0 | 0 | - |  | "}
            << QStringList{"N101: beds 2, occupied bed days 5, occupancy 62.50 %", "S203: beds 0, occupied bed days 0, occupancy - %",
                           "Occupied bed days  26"};

        // The one transfer, MOVED from N101 to S202 at 1 Mar 00:00, by each way the dialogs
        // give the period: first and last day as two values, or joined in one.
        const QStringList transferFields{"TransferDate", "IDNum", "OldRoomID", "NewRoomID"};
        const QStringList theTransfer{"03/01/2024 12:00 AM | 24000006 | N101 | S202"};
        QTest::newRow("room transfers, first and last day") << "DailySummaryOfRoomTransfer" << QVariantList{"02/29/2024", "03/02/2024"}
                                                            << transferFields << theTransfer
                                                            << QStringList{"02/29/2024 to 03/02/2024", "Transfers: 1"};
        QTest::newRow("room transfers, the period in one value")
            << "DailySummaryOfRoomTransfer" << QVariantList{"02/29/2024,03/02/2024"} << transferFields << theTransfer
            << QStringList{"02/29/2024 to 03/02/2024", "Transfers: 1"};
        QTest::newRow("room transfers of one day") << "DailySummaryOfRoomTransfer" << QVariantList{"03/01/2024"} << transferFields
                                                   << theTransfer << QStringList{"03/01/2024 to 03/01/2024", "Transfers: 1"};
        QTest::newRow("room transfers, the last day before the first: none")
            << "DailySummaryOfRoomTransfer" << QVariantList{"03/02/2024", "02/29/2024"} << transferFields << QStringList()
            << QStringList{"Transfers: 0"};

        QTest::newRow("logbook by period, a section a day")
            << "AdmissionLogbookbyPeriod" << QVariantList{"02/28/2024", "02/29/2024", "MAIN ST., PORT AREA"}
            << QStringList{"AdmDay", "IDNum"}
            << QStringList{"02/28/2024 | 24000008", "02/28/2024 | 24000009", "02/28/2024 | 24000005", "02/28/2024 | 24000006",
                           "02/28/2024 | 24000007", "02/29/2024 | 24000010"}
            << QStringList{"MAIN ST., PORT AREA", "Admissions of 02/28/2024: 5", "Admissions of 02/29/2024: 1", "Admissions: 6"};
        QTest::newRow("logbook by range, without the address")
            << "DailyAdmissionLogbookRange" << QVariantList{"02/29/2024", "03/01/2024"} << QStringList{"AdmDay", "IDNum"}
            << QStringList{"02/29/2024 | 24000010", "03/01/2024 | 24000011"}
            << QStringList{"Admissions of 03/01/2024: 1", "2 admissions in the period"};
    }

    void periodReports()
    {
        QFETCH(QString, report);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, pageLines);

        const auto opened = run(report, values);
        // A report of many sections is checked by its page lines alone.
        if (!fields.isEmpty() || !expected.isEmpty())
            QCOMPARE(figures(*opened, fields), expected);
        const QStringList lines = ShippedReports::pageLines(*opened);
        for (const QString& line : pageLines)
            QVERIFY2(lines.contains(line), qPrintable(QStringLiteral("no line \"%1\" in\n%2").arg(line, lines.join(QLatin1Char('\n')))));
    }

    // Statistics by Station and the Hospital Statistical Report by Period, given the same two
    // days as the period dialog gives them, count the same: the stations' census at the start
    // and end, admissions, discharges, deaths and patient days add up to the hospital's; the
    // total's average daily census and the hospital's occupancy are the hospital report's; the
    // death list holds its deaths. Two days chosen last first are taken as given: the census at
    // the start stands at the first chosen day's midnight, the census at the end at the midnight
    // after the last chosen day, and no day lies between them. A period with no day counted
    // (reversed, or wholly to come) prints "-" for every rate, the total's included, and no 0.00
    // anywhere. Printed 4 Mar 2024 07:30.
    //
    // 28 Feb to 2 Mar: as worked out above periodReports.
    // 2 Mar to 28 Feb, reversed: confined at 2 Mar 00:00 north MOTHER, NEWBORN, south LONGSTAY,
    // MOVED (south since 1 Mar 00:00), MIDNIGHT (admitted 1 Mar 00:00): 5; confined at 29 Feb
    // 00:00 north TWODAYS, MOVED, DIED, MOTHER, NEWBORN, south LONGSTAY, TRANSFERRED, AUTOPSIED,
    // ABSCONDED: 9; no admission, transfer, discharge, death or patient day.
    // 5 to 31 Mar, wholly to come: confined at 5 Mar 00:00 and still at 1 Apr 00:00, north
    // MOTHER, NEWBORN, LATECOMER, EARLYBIRD, NIGHT, south LONGSTAY, MOVED, MIDNIGHT, DAWN,
    // AFTERNOON; no movement; no day counted, so no patient day.
    // 3 to 6 Mar, running: at 3 Mar 00:00 north MOTHER, NEWBORN, LATECOMER, south LONGSTAY,
    // MOVED, MIDNIGHT; admitted 3 Mar EARLYBIRD, NIGHT (north), DAWN, AFTERNOON (south); days
    // counted 3 and 4 Mar, 10 confined at the end of each (5 a station): 20 patient days, 10.00
    // a day (5.00 a station), north 10 / (5 x 2) = 100.00 %, south 10 / (4 x 2) = 125.00 %,
    // hospital 20 / (9 x 2) = 111.11 %.
    void stationsAgreeWithTheHospitalStatistics_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QStringList>("stations");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("hospital");

        const QStringList passed{"NORTH WING | 5 | 0 | 7 | 0 | 1 | 3 | 1 | 3 | 15 | 3.75 | 75.00",
                                 "SOUTH WING | 4 | 4 | 1 | 1 | 0 | 3 | 1 | 3 | 11 | 2.75 | 68.75"};
        const QString passedTotal = QStringLiteral("Total  9  4  8  1  1  6  2  6  26  6.50");
        const QString passedHospital = QStringLiteral("4 | 8 | 6 | 2 | 6 | 26 | 4 | 6.50 | 72.22");
        QTest::newRow("28 Feb to 2 Mar") << "02/28/2024" << "03/02/2024" << passed << passedTotal << passedHospital;
        QTest::newRow("2 Mar to 28 Feb, reversed")
            << "03/02/2024" << "02/28/2024"
            << QStringList{"NORTH WING | 5 | 2 | 0 | 0 | 0 | 0 | 0 | 5 | 0 | - | -",
                           "SOUTH WING | 4 | 3 | 0 | 0 | 0 | 0 | 0 | 4 | 0 | - | -"}
            << "Total  9  5  0  0  0  0  0  9  0  -" << "5 | 0 | 0 | 0 | 9 | 0 | 0 | - | -";

        const QStringList toCome{"NORTH WING | 5 | 5 | 0 | 0 | 0 | 0 | 0 | 5 | 0 | - | -",
                                 "SOUTH WING | 4 | 5 | 0 | 0 | 0 | 0 | 0 | 5 | 0 | - | -"};
        const QString toComeTotal = QStringLiteral("Total  9  10  0  0  0  0  0  10  0  -");
        const QString toComeHospital = QStringLiteral("10 | 0 | 0 | 0 | 10 | 0 | 0 | - | -");
        QTest::newRow("tomorrow to the month's end, wholly to come")
            << "03/05/2024" << "03/31/2024" << toCome << toComeTotal << toComeHospital;
        QTest::newRow("wholly to come, reversed") << "03/31/2024" << "03/05/2024" << toCome << toComeTotal << toComeHospital;

        QTest::newRow("3 to 6 Mar, holding the day of printing")
            << "03/03/2024" << "03/06/2024"
            << QStringList{"NORTH WING | 5 | 3 | 2 | 0 | 0 | 0 | 0 | 5 | 10 | 5.00 | 100.00",
                           "SOUTH WING | 4 | 3 | 2 | 0 | 0 | 0 | 0 | 5 | 10 | 5.00 | 125.00"}
            << "Total  9  6  4  0  0  0  0  10  20  10.00" << "6 | 4 | 0 | 0 | 10 | 20 | 2 | 10.00 | 111.11";
    }
    void stationsAgreeWithTheHospitalStatistics()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QStringList, stations);
        QFETCH(QString, total);
        QFETCH(QString, hospital);

        const auto byStation = run(QStringLiteral("StatisticsByStation"), {first, last});
        const QStringList stationFields{"Station", "Beds", "AtStart", "Admitted", "MovedIn", "MovedOut", "Discharged", "Deaths",
                                        "AtEnd", "PatientDays", "DailyCensus", "Occupancy"};
        QCOMPARE(figures(*byStation, stationFields), stations);
        const QStringList stationLines = pageLines(*byStation);
        QVERIFY2(stationLines.contains(total), qPrintable(stationLines.join(QLatin1Char('\n'))));

        // The hospital report as the dialog's key "A" runs it: the procedure records the days,
        // the report reads them, the death list is given them as chosen.
        conn().callProc(QStringLiteral("Patient_Data..sp_Adm_Statistics"), {first, last});
        auto statistics = Report::open(ShippedReports::path(QStringLiteral("Statistics")));
        statistics->NameText = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        const int dayCount = int(QDate::fromString(first, QStringLiteral("MM/dd/yyyy")).daysTo(QDate::fromString(last, QStringLiteral("MM/dd/yyyy")))) + 1;
        const QVariantList values{QStringLiteral("for the period %1 to %2").arg(first, last),
                                  QStringLiteral("Hospital Statistical Report"), dayCount};
        for (int i = 0; i < values.size(); ++i)
            statistics->setParameterValue(i, values.at(i));
        statistics->subreport(QStringLiteral("DeathCounts")).setParameterValue(0, first);
        statistics->subreport(QStringLiteral("DeathCounts")).setParameterValue(1, last);
        statistics->run(conn(), context());
        const QStringList hospitalFields{"CensusStart", "Admissions", "Discharges", "Deaths", "CensusEnd", "PatientDays", "Days",
                                         "DailyCensus", "Occupancy"};
        QCOMPARE(figures(*statistics, hospitalFields), QStringList{hospital});

        // The stations add up to the hospital, figure by figure.
        const QStringList h = hospital.split(QStringLiteral(" | "));
        const QStringList sums = total.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QCOMPARE(sums.at(2), h.at(0));   // census at the start
        QCOMPARE(sums.at(3), h.at(1));   // admissions
        QCOMPARE(sums.at(6), h.at(2));   // discharges
        QCOMPARE(sums.at(7), h.at(3));   // deaths
        QCOMPARE(sums.at(8), h.at(4));   // census at the end
        QCOMPARE(sums.at(9), h.at(5));   // patient days
        QCOMPARE(sums.at(10), h.at(7));  // average daily census
        QVERIFY2(stationLines.contains(QStringLiteral("Occupancy of the hospital: %1 %").arg(h.at(8))),
                 qPrintable(stationLines.join(QLatin1Char('\n'))));
        QCOMPARE(QString::number(statistics->subreport(QStringLiteral("DeathCounts")).rows().RecordCount()), h.at(3));

        if (h.at(6) == QLatin1String("0")) {
            const QRegularExpression zeroRate(QStringLiteral("(^|\\s)0\\.00(\\s|$)"));
            for (const QStringList& lines : {stationLines, pageLines(*statistics)})
                for (const QString& line : lines)
                    QVERIFY2(!zeroRate.match(line).hasMatch(), qPrintable(line));
        }
    }

    // Codes as the admissions store them: a transfer moves the admission's room, a new/old code
    // may be missing, a code may carry a trailing blank. Each row changes the small hospital
    // by one statement and reads one report.
    void codesAsStored_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QVariantList>("changeValues");
        QTest::addColumn<QString>("procedure");   // run with `values` first; empty: none
        QTest::addColumn<QString>("report");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("expected");
        const QString none;
        const QString setCode = QStringLiteral("UPDATE Patient_Data.tbPatient SET PatientCode = ? WHERE IDNum IN (?, ?)");
        const QVariantList codeMissing{QVariant(QMetaType(QMetaType::QString)), NewbornIDNum, LateIDNum};
        const QVariantList codeBlank{QStringLiteral(" "), NewbornIDNum, LateIDNum};

        // 28 Feb: TWODAYS, MOVED, DIED, MOTHER and NEWBORN admitted, all in the north; MOVED is
        // in S202 since 1 Mar.
        QTest::newRow("admissions by station of the day: where admitted")
            << none << QVariantList() << none << "Admission_Summary" << QVariantList{"02/28/2024", "2024/02/28"}
            << QStringList{"Category", "Item", "Admissions"} << QStringList{"By station | NORTH WING | 5"};
        QTest::newRow("admissions by station over the period: where admitted")
            << none << QVariantList() << none << "Admission_SummaryByRange" << QVariantList{"02/28/2024", "03/02/2024"}
            << QStringList{"Category", "Item", "Admissions"}
            << QStringList{"By station | NORTH WING | 7", "By station | SOUTH WING | 1"};

        // 28 Feb to 2 Mar: new TWODAYS, DIED, NEWBORN, MIDNIGHT, LATECOMER; old MOVED, MOTHER,
        // SAMEDAY; NEWBORN and LATECOMER lose their code.
        const QStringList typeFields{"NewPatients", "OldPatients", "NotGiven", "Admissions"};
        QTest::newRow("type of admission, a code missing") << setCode << codeMissing << none << "TypeOfAdmissionSummary"
                                                           << QVariantList{"02/28/2024", "03/02/2024"} << typeFields
                                                           << QStringList{"3 | 3 | 2 | 8"};
        QTest::newRow("type of admission, a code blank") << setCode << codeBlank << none << "TypeOfAdmissionSummary"
                                                         << QVariantList{"02/28/2024", "03/02/2024"} << typeFields
                                                         << QStringList{"3 | 3 | 2 | 8"};
        // February: NEWBORN is the newborn service's one admission.
        QTest::newRow("new admissions and re-admissions, a code missing")
            << setCode << codeMissing << "Patient_Data..sp_Adm_NewAdmissionAndReAdmission" << "rptTotalNewAdmissionAndReAdmission"
            << QVariantList{"02/01/2024", "02/29/2024"} << QStringList{"Service", "NewPatients", "Readmissions", "NotGiven", "Admissions"}
            << QStringList{"MEDICINE | 5 | 3 | 0 | 8", "NEWBORN | 0 | 0 | 1 | 1", "OBSTETRICS | 0 | 1 | 0 | 1"};

        // LATECOMER, admitted 2 Mar, came by no way recorded but a blank.
        QTest::newRow("walk-in with a blank way of coming")
            << QStringLiteral("UPDATE Patient_Data.tbPatient2 SET PatientType = ? WHERE IDNum = ?")
            << QVariantList{QStringLiteral(" "), LateIDNum} << none << "DailyPatientCaseReport"
            << QVariantList{"03/02/2024", "03/02/2024", "W"} << QStringList{"IDNum"} << QStringList{LateIDNum};

        // SAMEDAY, discharged 29 Feb, recovered: its result code with a trailing blank.
        const QString padResult = QStringLiteral("UPDATE Patient_Data.tbPatient SET ResultID = ? WHERE IDNum = ?");
        const QVariantList recoveredPadded{QStringLiteral("1 "), SameDayIDNum};
        QTest::newRow("discharges by result, a code with a blank")
            << padResult << recoveredPadded << none << "DailyDischargeList" << QVariantList{"02/29/2024"}
            << QStringList{"Result", "IDNum"}
            << QStringList{"Autopsied | 24000003", "Died | 24000007", "Recovered | 24000010", "Unimproved | 24000002",
                           "Unimproved | 24000004"};
        QTest::newRow("discharges by service and result, a code with a blank")
            << padResult << recoveredPadded << none << "SummaryOfActivitiesPart2" << QVariantList{"02/28/2024", "03/02/2024"}
            << QStringList()
            << QStringList{"Service | Autopsied | Died | Improved | Recovered | Unimproved | Total",
                           "MEDICINE | 1 | 1 | 1 | 1 | 2 | 6", "Total | 1 | 1 | 1 | 1 | 2 | 6"};
    }
    void codesAsStored()
    {
        QFETCH(QString, change);
        QFETCH(QVariantList, changeValues);
        QFETCH(QString, procedure);
        QFETCH(QString, report);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, expected);

        if (!change.isEmpty())
            conn().execute(change, changeValues);
        QVariantList shown = values;
        if (!procedure.isEmpty()) {
            conn().callProc(procedure, values);
            shown = {QStringLiteral("Report Month: February, 2024")};
        }
        const auto opened = run(report, shown);
        QStringList figures = ShippedReports::figures(*opened, fields);
        // Of a summary in sections, the lines of the section the row is about.
        if (fields.contains(QLatin1String("Category")))
            figures = figures.filter(QRegularExpression(QStringLiteral("^By station ")));
        QCOMPARE(figures, expected);
    }

    // The HMO and company summaries read the period their procedure recorded for this login.
    void hmoSummariesReadTheRecordedPeriod_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("summary") << "rptTotalMonthlyHMOPatients_Format2" << "sp_Adm_HMOCompany_Format2"
                                 << QStringList{"Kind", "Company", "Admissions", "PatientDays"}
                                 << QStringList{"Company | PORT SHIPPING CO. | 1 | 1", "HMO | MEDCARE HMO | 2 | 6"};
        QTest::newRow("detailed") << "rptTotalMonthlyHMOPatients" << "sp_Adm_HMOCompany"
                                  << QStringList{"Company", "IDNum", "RoomID"}
                                  << QStringList{"PORT SHIPPING CO. | 24000010 | N102", "MEDCARE HMO | 24000006 | N101",
                                                 "MEDCARE HMO | 24000011 | S201"};
    }
    void hmoSummariesReadTheRecordedPeriod()
    {
        QFETCH(QString, report);
        QFETCH(QString, procedure);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, expected);
        // Another login's period is not this one's.
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmReportPeriod (SessionID, ProcName, FirstDay, LastDay) VALUES (?, ?, ?, ?)"),
                       {Session + 1, procedure, SqlDate::bind(QDate(2024, 3, 3)), SqlDate::bind(QDate(2024, 3, 3))});
        conn().callProc(QStringLiteral("Patient_Data..") + procedure, {QStringLiteral("02/28/2024"), QStringLiteral("03/02/2024")});
        const auto opened = run(report, {QStringLiteral("For the period of 02/28/2024 to 03/02/2024")});
        QCOMPARE(figures(*opened, fields), expected);
        QVERIFY(pageLines(*opened).contains(QStringLiteral("For the period of 02/28/2024 to 03/02/2024")));
    }

    // Every list of the admissions of a day prints the room each was admitted into (here the
    // room the census of that day counts the patient in), not the room a later transfer took
    // the patient to: of 28 Feb, MOVED (N101, to S202 at 1 Mar 00:00) in N101 of NORTH WING; NEWBORN, moved
    // twice here (N102, to S201 on 29 Feb 10:00, to S202 on 1 Mar 12:00), in N102; TWODAYS,
    // never moved, in N101. Each list holds those of the three it selects.
    void datedListsPrintTheRoomOfAdmission_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("procedure");   // called first with the day twice, as the dialog calls it
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("expected");

        const QString day = QStringLiteral("02/28/2024");
        const QString address = QStringLiteral("MAIN ST., PORT AREA");
        const QStringList room{"IDNum", "RoomID"};
        const QStringList threeRooms{"24000009 | N102", "24000005 | N101", "24000006 | N101"};
        QTest::newRow("daily admission list, with the station")
            << "DailyAdmissionList" << QString() << QVariantList{day} << QStringList{"IDNum", "RoomID", "Station"}
            << QStringList{"24000009 | N102 | NORTH WING", "24000005 | N101 | NORTH WING", "24000006 | N101 | NORTH WING"};
        QTest::newRow("daily admission logbook") << "DailyAdmissionLogbook" << QString() << QVariantList{day, address} << room << threeRooms;
        QTest::newRow("admission logbook by period")
            << "AdmissionLogbookbyPeriod" << QString() << QVariantList{day, day, address} << room << threeRooms;
        QTest::newRow("admission logbook by range") << "DailyAdmissionLogbookRange" << QString() << QVariantList{day, day} << room
                                                    << threeRooms;
        QTest::newRow("monthly admission logbook") << "MonthlyAdmissionLogbook" << QString() << QVariantList{day, address} << room
                                                   << threeRooms;
        QTest::newRow("newborn admission list") << "NewBornAdmissionList" << "Patient_Data..sp_Adm_DailyAdmissionNewBorn"
                                                << QVariantList{day + QLatin1Char('-') + day} << room << QStringList{"24000009 | N102"};
        QTest::newRow("private cases") << "DailyPatientCaseReport" << QString() << QVariantList{day, day, QStringLiteral("P")} << room
                                       << threeRooms;
        QTest::newRow("private cases of the month")
            << "MonthlyPatientCaseReport" << QString() << QVariantList{"02/01/2024", "02/29/2024", "P"} << room << threeRooms;
        // MOVED came through the ER.
        QTest::newRow("walk-ins and carried orders") << "WalkIn" << QString() << QVariantList{day, day, address} << room
                                                     << QStringList{"24000009 | N102", "24000005 | N101"};
        // Of the three only MOVED is on an HMO plan.
        QTest::newRow("admissions by company")
            << "rptAdmissionByCompany" << QString() << QVariantList{day, day, QStringLiteral("GENERAL HOSPITAL OF THE NORTH"), address}
            << room << QStringList{"24000006 | N101"};
        QTest::newRow("HMO patients, detailed") << "rptTotalMonthlyHMOPatients" << "Patient_Data..sp_Adm_HMOCompany"
                                                << QVariantList{QStringLiteral("For 02/28/2024")} << room << QStringList{"24000006 | N101"};
    }
    void datedListsPrintTheRoomOfAdmission()
    {
        QFETCH(QString, report);
        QFETCH(QString, procedure);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, expected);

        insertRows(conn(), QStringLiteral("INSERT INTO Patient_Data.tbAdmRoomTransfer (IDNum, OldRoomID, NewRoomID, TransferDate, Clerk) "
                                          "VALUES (?, ?, ?, ?, 'CLERK1')"),
                   {{NewbornIDNum, QStringLiteral("N102"), QStringLiteral("S201"), SqlDate::bind(QDateTime(LeapDay, QTime(10, 0)))},
                    {NewbornIDNum, QStringLiteral("S201"), QStringLiteral("S202"),
                     SqlDate::bind(QDateTime(QDate(2024, 3, 1), QTime(12, 0)))}});
        conn().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomID = 'S202' WHERE IDNum = ?"), {NewbornIDNum});
        if (!procedure.isEmpty())
            conn().callProc(procedure, {QStringLiteral("02/28/2024"), QStringLiteral("02/28/2024")});

        const auto opened = run(report, values);
        const QStringList watched{NewbornIDNum, Stay2IDNum, MovedIDNum};
        QStringList shown;
        for (const QString& row : figures(*opened, fields))
            if (watched.contains(row.section(QStringLiteral(" | "), 0, 0)))
                shown.append(row);
        QCOMPARE(shown, expected);
        // On paper too: the admission's line holds the room admitted into.
        const QStringList lines = pageLines(*opened);
        for (const QString& row : expected) {
            const QString idNum = row.section(QStringLiteral(" | "), 0, 0);
            const QString roomID = row.section(QStringLiteral(" | "), 1, 1);
            const bool printed = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
                const QStringList cells = line.split(QStringLiteral("  "));
                return cells.contains(idNum) && cells.contains(roomID);
            });
            QVERIFY2(printed, qPrintable(QStringLiteral("no line of %1 in %2 in\n%3").arg(idNum, roomID, lines.join(QLatin1Char('\n')))));
        }
    }

    // The logbook by range leaves the hospital's address out.
    void logbookByRangeHasNoAddress()
    {
        const auto opened = run(QStringLiteral("DailyAdmissionLogbookRange"), {QStringLiteral("02/29/2024"), QStringLiteral("03/01/2024")});
        QCOMPARE(opened->parameterCount(), 2);
        QVERIFY(!pageLines(*opened).join(QLatin1Char('\n')).contains(QStringLiteral("{hospitaladdress}")));
    }

    // A cross table on a case of its own: columns from the data in the order of their texts,
    // a row whose column is null standing with empty cells, sums added exactly, an empty
    // cell's text, totals of rows and columns; the same cells in the spreadsheet.
    void crossTable()
    {
        const ReportDefinition def = ReportDefinition::parse(QStringLiteral(
            "report-definition 1\n"
            "title Charges by Ward and Kind\n"
            "kind cross\n"
            "query\n"
            "SELECT 'WARD B' AS Ward, 'ROOM' AS Kind, 100.10 AS Amount\n"
            "UNION ALL SELECT 'WARD B', 'DRUGS', 20.05\n"
            "UNION ALL SELECT 'WARD A', 'ROOM', 50.00\n"
            "UNION ALL SELECT 'WARD B', 'ROOM', 0.20\n"
            "UNION ALL SELECT 'WARD C', NULL, NULL\n"
            "end\n"
            "cross-row Ward \"Ward\" 30mm\n"
            "cross-column Kind 25mm total \"All\"\n"
            "cross-cell sum Amount money empty \"-\"\n"), QStringLiteral("cross.rpt"));
        Report report(def);
        report.NameText = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        report.run(conn(), context());

        const QList<QStringList> lines = CrossTable(def.cross, report.rows()).lines();
        const QList<QStringList> expected{
            {"Ward", "DRUGS", "ROOM", "All"},
            {"WARD B", "20.05", "100.30", "120.35"},
            {"WARD A", "-", "50.00", "50.00"},
            {"WARD C", "-", "-", "0.00"},
            {"All", "20.05", "150.30", "170.35"},
        };
        QCOMPARE(lines, expected);
        const QStringList page = pageLines(report);
        for (const char* line : {"Ward  DRUGS  ROOM  All", "WARD B  20.05  100.30  120.35", "WARD C  -  -  0.00",
                                 "All  20.05  150.30  170.35"})
            QVERIFY2(page.contains(QLatin1String(line)), qPrintable(page.join(QLatin1Char('\n'))));
        const QList<QStringList> sheet = report.spreadsheetRows();
        QCOMPARE(sheet.mid(sheet.size() - expected.size()), expected);
    }

    // A cross table without its rows or columns is refused, naming the file.
    void crossTableNeedsRowsAndColumns()
    {
        QVERIFY_THROWS_EXCEPTION(ReportError, ReportDefinition::parse(QStringLiteral(
            "report-definition 1\nkind cross\nquery SELECT 1 AS N\nend\ncross-row N \"N\" 10\n"), QStringLiteral("half.rpt")));
        try {
            ReportDefinition::parse(QStringLiteral("report-definition 1\nkind cross\nquery SELECT 1 AS N\nend\ncross-cell average\n"),
                                    QStringLiteral("bad.rpt"));
            QFAIL("a cell that is neither count nor sum was taken");
        } catch (const ReportError& e) {
            QVERIFY2(e.description().contains(QStringLiteral("bad.rpt")) && e.description().contains(QStringLiteral("line 5")),
                     qPrintable(e.description()));
        }
    }

    // The monthly summary of activities for the fixture's period, as its page reads.
    void monthlySummaryReadsBackAsText()
    {
        auto summary = Report::open(ShippedReports::path(QStringLiteral("MonthlyCensus_SummaryOfActivities")));
        summary->NameText = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        summary->AddressText = QStringLiteral("MAIN ST.,PORT AREA");
        summary->UserText = QStringLiteral("CLERK ONE");
        summary->setParameterValue(0, QStringLiteral("02/28/2024"));
        summary->setParameterValue(1, QStringLiteral("03/02/2024"));
        summary->run(conn(), context());
        QCOMPARE(summary->pages().pageCount(), 1);
        const QStringList golden{
            "GENERAL HOSPITAL OF THE NORTH",
            "MAIN ST.,PORT AREA",
            "Monthly Summary of Activities",
            "For the period 02/28/2024 to 03/02/2024",
            "Printed: 03/04/2024 07:30 AM  User: CLERK ONE",
            // Right-aligned headings side by side leave a heading's gap, going on over a second line.
            "Day  Census at  Admissions  Discharges  Deaths  Census at end",
            "start",
            "02/28/2024  4  5  0  0  9",
            "02/29/2024  9  1  5  2  5",
            "03/01/2024  5  1  1  0  5",
            "03/02/2024  5  1  0  0  6",
            "Total  8  6  2",
            "Patient days: 26 in 4 days",
            "Average daily census: 6.50",
            "Beds: 9; occupancy: 72.22 %",
            "Page 1 of 1",
        };
        QCOMPARE(summary->pages().pageText(0).split(QLatin1Char('\n')), golden);
    }
};

} // namespace tst_periodcounts

KORVIS_TEST_MAIN(tst_periodcounts::tst_PeriodCounts)
#include "tst_periodcounts.moc"
