/*
 * Checks the admission counting rules and the shipped census and statistics report definitions
 * against a small hospital seeded into a fresh test database for every test function and every
 * data row. init builds the database and seeds it, and cleanup drops it, so no row ever sees
 * another row's inserts, periods or clock. A report is opened through openPrepared: first the
 * optional preparing stored procedure records the period for the session, then the report's and
 * subreports' parameters are set by position, then run receives a ReportContext holding the
 * session, the clerk and the moment the report runs at. Results are read back as field figures
 * joined by " | ", as the text lines of the rendered pages, and as the cells of an exported
 * spreadsheet. Most slots are data driven: a _data function adds the QTest columns and rows, and
 * the body QFETCHes them in the same order.
 */
#include "CountingFixture.h"
#include "ShippedReports.h"
#include "SpreadsheetFile.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "platform/Clock.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportDefinition.h"
#include "platform/sql/DbError.h"
#include "platform/sql/Money.h"
#include "platform/sql/Procedures.h"
#include "platform/suite/CountingWords.h"
#include "platform/suite/Suite.h"

#include <QtTest>

namespace tst_countingreports {

using namespace CountingFixture;

namespace {

using ShippedReports::figures;

// The session every report runs under and the log sequence set in init; the preparing procedures
// keep one period per session, which is why preparingProcedures also seeds a row for Session + 1
// and checks it is left alone.
const int Session = 7;

// The default run context: this session, the clerk CLERK1, and the moment 2 March 2024 07:30,
// after every day the fixture counts, so each fixture day counts as fully past; it is also the
// time printed as "Printed: 03/02/2024 07:30 AM" on the golden page below.
ReportContext context()
{
    return {Session, QStringLiteral("CLERK1"), QDateTime(QDate(2024, 3, 2), QTime(7, 30))};
}

} // namespace

// The counting rules and the census and statistics reports over one small hospital
// (CountingFixture), against the figures worked out by hand from its admissions.
class tst_CountingReports : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;

    // Valid only between init and cleanup, when db holds a database; calling it elsewhere
    // dereferences an empty pointer.
    Conn& conn() { return db->conn(); }

    // STAYING, confined since 29 Feb 11:00 in S202; and an admission of 1 Mar 07:00 in N101,
    // moved to S201 at 08:00, revoked as Revoke Admission does it.
    void insertStayingAndRevokedTransfer()
    {
        // The admission number that gets the room transfer and is then revoked; STAYING (24000020)
        // stays open.
        const QString revoked = QStringLiteral("24000021");
        // Each tuple gives the admission number, the hospital number, the last name, the current
        // room and the admission moment; the same three patient tables are filled for both
        // admissions.
        for (const auto& [idNum, hospNum, name, room, admitted] :
             QList<std::tuple<QString, QString, QString, QString, QDateTime>>{
                 {QStringLiteral("24000020"), QStringLiteral("H0020"), QStringLiteral("STAYING"), QStringLiteral("S202"),
                  QDateTime(LeapDay, QTime(11, 0))},
                 {revoked, QStringLiteral("H0021"), QStringLiteral("REVOKED"), QStringLiteral("S201"),
                  QDateTime(QDate(2024, 3, 1), QTime(7, 0))}}) {
            // The master row is keyed by HospNum; the last name is what the pages print, as in
            // "STAYING, PAT M".
            conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) "
                                          "VALUES (?, ?, 'PAT', 'M', 'F')"),
                           {hospNum, name});
            // AccountNum is bound to the hospital number as well; RoomID is the room the admission
            // stands in now, so the revoked admission is already recorded in S201, its room after
            // the 08:00 move.
            conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, AccountNum, HospPlan, "
                                          "MedicareType, PatientCode, ServiceID, AttendingDr1, AdmittingClerk, RoomID) "
                                          "VALUES (?, ?, ?, ?, 'P', 'NN', 'N', '01', 'D1', 'CLERK1', ?)"),
                           {idNum, hospNum, SqlDate::bind(admitted), hospNum, room});
            // Every patient needs its tbPatient2 row too; all of them get the same admission type
            // and class codes.
            conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, AdmissionTypeID, PatientType, PatientClass) "
                                          "VALUES (?, '1', '1', 'S')"),
                           {idNum});
        }
        // The transfer out of N101 into S201 at 08:00 matches the room written into tbPatient
        // above, so the transfer history and the current room agree before the revoke.
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmRoomTransfer (IDNum, OldRoomID, NewRoomID, TransferDate, Clerk) "
                                      "VALUES (?, 'N101', 'S201', ?, 'CLERK1')"),
                       {revoked, SqlDate::bind(QDateTime(QDate(2024, 3, 1), QTime(8, 0)))});
        // The report procedure runs first, while the admission still exists, and only then the
        // revoking procedure with the clerk; censusAtThreeMoments expects neither this admission
        // nor its transfer in any figure, for example S201 holds only two confined patients and
        // the transfer list shows only 24000006.
        conn().callProc(QStringLiteral("Patient_data..sp_adm_RevokeAdmission_Report"), {revoked});
        conn().callProc(QStringLiteral("Patient_Data..sp_Adm_RevokeAdmission"), {revoked, QStringLiteral("CLERK1")});
    }

    // A shipped counting definition opened as its dialog opens it: the statement prepared, the
    // values given; a subreport gets the first value, the statistics' death list the period of
    // the statement, as the dialogs give it (sent or not).
    std::shared_ptr<Report> openPrepared(const QString& report, const QString& procedure,
                                         const QVariantList& procedureArguments, const QVariantList& values)
    {
        // An empty procedure name skips the preparing call, so the report runs on whatever period
        // this session has recorded in the fresh database; the "no period prepared" row of
        // countingReports relies on that and expects no figures at all.
        if (!procedure.isEmpty())
            conn().callProc(procedure, procedureArguments);
        // The definition is opened from its shipped path; each call opens a new Report, so setting
        // parameters never touches another test's report.
        auto opened = Report::open(ShippedReports::path(report));
        // The name heading is set for every report opened here, so page lines that include the
        // heading are the same for every report.
        opened->NameText = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        // Values are set by position, index 0 first, in the order the dialogs pass them; extra or
        // missing values are just not set.
        for (int i = 0; i < values.size(); ++i)
            opened->setParameterValue(i, values.at(i));
        // Every subreport except DeathCounts gets the report's first value, usually the day;
        // values.value(0) gives an invalid QVariant when no values were given, as for
        // rptRoomStatus.
        for (const ReportSubreport& sub : opened->definition().subreports) {
            // The death list is given the same arguments as the preparing procedure, whether or
            // not a procedure name was given, so a statistics report and its death list always
            // share one period.
            if (sub.name != QLatin1String("DeathCounts"))
                opened->subreport(sub.name).setParameterValue(0, values.value(0));
            else
                for (int i = 0; i < procedureArguments.size(); ++i)
                    opened->subreport(sub.name).setParameterValue(i, procedureArguments.at(i));
        }
        // The report has not run yet; callers run it with a context so that its moment can differ
        // per row.
        return opened;
    }

private Q_SLOTS:
    // Qt calls init before every test function and before each of its data rows, so every row
    // starts from the seeded fixture alone.
    void init()
    {
        db = std::make_unique<TestDatabase>();
        // Sets the connection's log sequence to the same number the run contexts carry as the
        // session.
        conn().setLogSequence(Session);
        // Seeds the fixture hospital: rooms, stations, admissions, transfers and ledger rows the
        // hand-worked figures rely on.
        insertAll(conn());
    }
    // Dropping the database here removes every row a test added, STAYING and the revoked admission
    // included.
    void cleanup() { db.reset(); }

    // The calendar table holds one row per day from 1 January 1950 to 31 December 2100, numbered
    // from 0 without gaps.
    void calendarCoversTheYears()
    {
        Recordset all = conn().query(QStringLiteral("SELECT COUNT(*) AS Days, MIN(DayNum) AS FirstNum, MAX(DayNum) AS LastNum, "
                                                    "MIN(DayStart) AS FirstDay, MAX(DayEnd) AS LastEnd FROM Patient_Data.tbAdmCalendar"));
        // 151 years of 365 days are 55115, plus the 37 leap days from 1952 to 2096 (2000 included,
        // 2100 not) give 55152.
        QCOMPARE(all.integer(QStringLiteral("Days")), 55152);
        QCOMPARE(all.integer(QStringLiteral("FirstNum")), 0);
        QCOMPARE(all.integer(QStringLiteral("LastNum")), 55151);
        // DayStart and DayEnd are read back as date times; the last day ends at 1 January 2101
        // 00:00, the start of a day that has no row.
        QCOMPARE(SqlDate::read(all.value(QStringLiteral("FirstDay"))), QDateTime(QDate(1950, 1, 1), QTime(0, 0)));
        QCOMPARE(SqlDate::read(all.value(QStringLiteral("LastEnd"))), QDateTime(QDate(2101, 1, 1), QTime(0, 0)));
        // A day's row found by its midnight, as reports bind it; its end is the next day's start.
        Recordset leap = conn().query(QStringLiteral("SELECT d.DayNum, d.CalYear, d.CalMonth, d.CalDay, d.DayEnd, n.DayNum AS NextNum "
                                                     "FROM Patient_Data.tbAdmCalendar d "
                                                     "JOIN Patient_Data.tbAdmCalendar n ON n.DayStart = d.DayEnd WHERE d.DayStart = ?"),
                                      {SqlDate::bind(LeapDay)});
        // Exactly one row: a midnight identifies one day, and the self-join finds the following
        // day as the row whose DayStart equals this DayEnd.
        QCOMPARE(leap.RecordCount(), 1);
        QCOMPARE(leap.integer(QStringLiteral("CalYear")), 2024);
        QCOMPARE(leap.integer(QStringLiteral("CalMonth")), 2);
        QCOMPARE(leap.integer(QStringLiteral("CalDay")), 29);
        // Consecutive days carry consecutive DayNum values, here across the leap day.
        QCOMPARE(leap.integer(QStringLiteral("NextNum")), leap.integer(QStringLiteral("DayNum")) + 1);
        QCOMPARE(SqlDate::read(leap.value(QStringLiteral("DayEnd"))), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    }

    // Each admission as the views count it: the station it is counted in at the end of 28 and
    // 29 February and 1 March ("-": not confined), its length of stay, death and under-48 flags.
    void handChecks_data()
    {
        // One row per admission: the admission number and the hand-worked values the views must
        // give for it.
        QTest::addColumn<QString>("idNum");
        // Three station ids or "-" separated by single spaces, one for each day end in the order
        // 28 Feb, 29 Feb, 1 Mar.
        QTest::addColumn<QString>("censuses");
        // A QVariant so that an invalid value stands for a stay still open, whose StayDays the
        // view leaves null.
        QTest::addColumn<QVariant>("stay");
        QTest::addColumn<int>("died");
        QTest::addColumn<int>("under48");
        // Default-constructed and so invalid: the expected stay of admissions still open at the
        // end of the fixture.
        const QVariant confined;
        // 28 Feb 10:00 to 1 Mar 09:00 is 47 hours, so Under48 is set although no one died; the
        // stay is counted as 2 days and it is gone from the census at the end of 1 March.
        QTest::newRow("28 Feb 10:00 to 1 Mar 09:00: two censuses, stay 2") << Stay2IDNum << "1 1 -" << QVariant(2) << 0 << 1;
        QTest::newRow("in and out on 29 Feb: no census, stay 1") << SameDayIDNum << "- - -" << QVariant(1) << 0 << 1;
        // The end of 29 February is the moment 1 Mar 00:00; a stay that starts exactly at that
        // moment is not in that census but is in the next one.
        QTest::newRow("admitted at 00:00 on 1 Mar: not in 29 Feb's") << MidnightIDNum << "- - 2" << confined << 0 << 0;
        // The same boundary rule for a move: the move at 1 Mar 00:00 is not yet applied at that
        // moment, so the end of 29 February still finds station 1 and the end of 1 March finds
        // station 2.
        QTest::newRow("moved at 00:00 on 1 Mar: station 1 on 29 Feb") << MovedIDNum << "1 1 2" << confined << 0 << 0;
        // 22 hours from admission to death: both Died and Under48 are set, and the stay still
        // counts as 1 day.
        QTest::newRow("died after 22 hours: a death under 48") << DiedIDNum << "1 - -" << QVariant(1) << 1 << 1;
        // 74 hours: Died set, Under48 clear, 3 days of stay.
        QTest::newRow("autopsied after 74 hours: a death of 48 or more") << AutopsiedIDNum << "2 - -" << QVariant(3) << 1 << 0;
        // Absconding closes the stay (2 days) without counting a death; at 48 hours or more
        // Under48 stays 0.
        QTest::newRow("absconded: no death") << AbscondedIDNum << "2 - -" << QVariant(2) << 0 << 0;
        QTest::newRow("newborn beside its mother") << NewbornIDNum << "1 1 1" << confined << 0 << 0;
        // Admitted after 1 March, so it is in no census of these three days and its stay is still
        // open.
        QTest::newRow("admitted later") << LateIDNum << "- - -" << confined << 0 << 0;
    }
    void handChecks()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, censuses);
        QFETCH(QVariant, stay);
        QFETCH(int, died);
        QFETCH(int, under48);
        // The station of the stay at each day's end, as the censuses read it.
        const PositionalStatement atEnd = positionalStatement(CountingWords::expand(
            QStringLiteral("SELECT r.StationID FROM {STAYS :moment, :moment} s JOIN Build_File.tbCoRoom r ON r.RoomID = s.RoomID "
                           "WHERE s.IDNum = :id"),
            conn().engine()));
        // Built in day order so that joining it with spaces gives the same shape as the censuses
        // column.
        QStringList stations;
        // Each day's end is asked as the next day's midnight, the way the reports bind it, for
        // example 1 March 00:00 for 29 February.
        for (const QDate day : {QDate(2024, 2, 28), LeapDay, QDate(2024, 3, 1)}) {
            Recordset rs = conn().query(atEnd.sql, atEnd.bound({{QStringLiteral("moment"), SqlDate::bind(day.addDays(1))},
                                                                {QStringLiteral("id"), idNum}}));
            // A stay stands in one room at a given moment, so more than one row would mean
            // overlapping room pieces.
            QVERIFY(rs.RecordCount() <= 1);
            // No row means not confined at that moment, written as "-".
            stations.append(rs.isEmpty() ? QStringLiteral("-") : rs.text(QStringLiteral("StationID")));
        }
        QCOMPARE(stations.join(QLatin1Char(' ')), censuses);
        // The counting view holds one row per admission.
        Recordset count = conn().query(QStringLiteral("SELECT StayDays, Died, Under48 FROM Patient_Data.vwAdmCount WHERE IDNum = ?"), {idNum});
        QCOMPARE(count.RecordCount(), 1);
        // A null StayDays becomes an invalid QVariant so that it compares equal to the confined
        // marker.
        QCOMPARE(count.isNull(QStringLiteral("StayDays")) ? QVariant() : QVariant(count.integer(QStringLiteral("StayDays"))), stay);
        QCOMPARE(count.integer(QStringLiteral("Died")), died);
        QCOMPARE(count.integer(QStringLiteral("Under48")), under48);
    }

    // The preparing procedures check their dates and keep the period in this session's row.
    void preparingProcedures_data()
    {
        // Each row names the procedure, its text arguments, a refusal text (empty when the call
        // must succeed) and the period it must record.
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        const QDate leap = LeapDay;
        // Both mm/dd/yyyy and yyyy/mm/dd are read; a one-date procedure records that day as both
        // first and last.
        QTest::newRow("mm/dd/yyyy") << "Patient_Data..sp_Adm_DailyAdmission" << QVariantList{"02/29/2024"} << QString() << leap << leap;
        QTest::newRow("yyyy/mm/dd") << "Patient_Data..sp_Adm_GrandCensus" << QVariantList{"2024/02/29"} << QString() << leap << leap;
        QTest::newRow("two dates") << "Patient_Data..sp_Adm_DailyDischarges" << QVariantList{"02/01/2024", "2024/02/29"} << QString()
                                   << QDate(2024, 2, 1) << leap;
        // The empty second argument of the census by station is accepted and does not affect the
        // recorded period.
        QTest::newRow("census with its empty station") << "Patient_Data..sp_Adm_CensusByStation" << QVariantList{"2024/02/29", ""}
                                                        << QString() << leap << leap;
        QTest::newRow("census total") << "Patient_Data..sp_Adm_CensusTotal" << QVariantList{"02/29/2024"} << QString() << leap << leap;
        QTest::newRow("the same day twice") << "Patient_Data..sp_Adm_Statistics" << QVariantList{"02/29/2024", "02/29/2024"}
                                            << QString() << leap << leap;
        // A period whose end comes before its start is recorded as given, neither refused nor
        // swapped.
        QTest::newRow("a reversed period is kept") << "Patient_Data..sp_Adm_Statistics" << QVariantList{"03/01/2024", "02/28/2024"}
                                                   << QString() << QDate(2024, 3, 1) << QDate(2024, 2, 28);
        // 30 February does not exist; the refusal quotes the argument as it was passed.
        QTest::newRow("no such day") << "Patient_Data..sp_Adm_Statistics" << QVariantList{"02/30/2024", "03/01/2024"}
                                     << "\"02/30/2024\" is not a date" << QDate() << QDate();
        // 29/02/2024 read as mm/dd would have month 29, so it is refused rather than read with day
        // and month swapped.
        QTest::newRow("day and month swapped") << "Patient_Data..sp_Adm_DailyAdmission" << QVariantList{"29/02/2024"}
                                               << "\"29/02/2024\" is not a date" << QDate() << QDate();
        // An empty argument is refused as well; only the words "is not a date" are checked because
        // there is nothing to quote.
        QTest::newRow("no date") << "Patient_Data..sp_Adm_CensusTotal" << QVariantList{""} << "is not a date" << QDate() << QDate();
        QTest::newRow("bad second date") << "Patient_Data..sp_Adm_DailyDischarges" << QVariantList{"02/01/2024", "Feb 29"}
                                         << "\"Feb 29\" is not a date" << QDate() << QDate();
        // The accepted years are exactly those of the calendar table: 31 December 1949 is the day
        // before its first row, 1 January 2101 the day after its last; this refusal gives the date
        // without quotes.
        QTest::newRow("before the calendar") << "Patient_Data..sp_Adm_Statistics" << QVariantList{"12/31/1949", "01/31/1950"}
                                             << "12/31/1949 is outside the years the reports count, 1950 to 2100" << QDate() << QDate();
        QTest::newRow("after the calendar") << "Patient_Data..sp_Adm_GrandCensus" << QVariantList{"2101/01/01"}
                                            << "2101/01/01 is outside the years the reports count, 1950 to 2100" << QDate() << QDate();
    }
    void preparingProcedures()
    {
        QFETCH(QString, procedure);
        QFETCH(QVariantList, arguments);
        QFETCH(QString, refusal);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        // The last section after a dot, e.g. "sp_Adm_Statistics" from
        // "Patient_Data..sp_Adm_Statistics"; the period table is keyed by it and refusals are
        // prefixed with it.
        const QString name = procedure.section(QLatin1Char('.'), -1);
        // An earlier period of this session, and one of another session.
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmReportPeriod (SessionID, ProcName, FirstDay, LastDay) VALUES (?, ?, ?, ?)"),
                       {Session, name, SqlDate::bind(QDate(2023, 1, 1)), SqlDate::bind(QDate(2023, 1, 31))});
        // The same procedure for session 8: a call made under session 7 must leave this row as it
        // is.
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmReportPeriod (SessionID, ProcName, FirstDay, LastDay) VALUES (?, ?, ?, ?)"),
                       {Session + 1, name, SqlDate::bind(QDate(2022, 5, 1)), SqlDate::bind(QDate(2022, 5, 1))});
        // Stays empty when the procedure succeeds; a refusal surfaces as a DbError whose
        // description is kept for the checks below.
        QString error;
        try {
            conn().callProc(procedure, arguments);
        } catch (const DbError& e) {
            error = e.description();
        }
        if (refusal.isEmpty()) {
            QCOMPARE(error, QString());
        } else {
            // The message must start with the procedure name and a colon and contain the refusal
            // text; on failure the whole message is printed.
            QVERIFY2(error.startsWith(name + QStringLiteral(": ")) && error.contains(refusal), qPrintable(error));
            first = QDate(2023, 1, 1);   // the earlier period stays
            last = QDate(2023, 1, 31);
        }
        // Ordered by session, this session's row (7) comes first and the other session's (8)
        // second.
        Recordset rs = conn().query(QStringLiteral("SELECT SessionID, FirstDay, LastDay FROM Patient_Data.tbAdmReportPeriod "
                                                   "WHERE ProcName = ? ORDER BY SessionID"),
                                    {name});
        // Still two rows: a successful call replaces this session's earlier period rather than
        // adding a second one, and a refused call changes nothing.
        QCOMPARE(rs.RecordCount(), 2);
        QCOMPARE(SqlDate::read(rs.value(QStringLiteral("FirstDay"))).date(), first);
        QCOMPARE(SqlDate::read(rs.value(QStringLiteral("LastDay"))).date(), last);
        // The other session's row keeps its first day of 1 May 2022.
        rs.MoveNext();
        QCOMPARE(SqlDate::read(rs.value(QStringLiteral("FirstDay"))).date(), QDate(2022, 5, 1));
    }

    // The counting reports as the dialogs open them: the preparing statement, the values, and
    // the figures of the hand computation. Beds: N101 2 + N102 2 + N103 1 + S201 2 + S202 2 = 9
    // (S203 is inactive). 29 February: census at start 9 (north 5: TWODAYS, MOVED, DIED, MOTHER,
    // NEWBORN; south 4: LONGSTAY, TRANSFERRED, AUTOPSIED, ABSCONDED), admitted SAMEDAY (north),
    // discharged SAMEDAY and DIED (north) and TRANSFERRED, AUTOPSIED, ABSCONDED (south), census
    // at end 5; patient days 5 + 1 (SAMEDAY) = 6; stays 1 + 1 + 3 + 3 + 2 = 10 over 5 discharges.
    // 28 February to 1 March: day censuses 9 + 5 + 5, plus SAMEDAY: 20 patient days over 3 days;
    // discharges also TWODAYS (stay 2): 12 days over 6.
    void countingReports_data()
    {
        // Each row: the report, an optional preparing procedure and its arguments, the report's
        // values, the fields compared, the figures expected, and page lines that must appear in
        // this order.
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QVariantList>("procedureArguments");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("pageLines");

        // figures joins the named fields of each detail row with " | ", in the order given here.
        const QStringList census{"Station", "RoomID", "IDNum", "Days"};
        // The procedure takes yyyy/mm/dd and the report mm/dd/yyyy. Days counts from the admission
        // date to the day after the census day: LONGSTAY, admitted 20 February, has 10 on 29
        // February and those admitted 28 February have 2.
        QTest::newRow("census by station, 29 Feb")
            << "CensusByStation" << "Patient_Data..sp_Adm_CensusByStation" << QVariantList{"2024/02/29", ""} << QVariantList{"02/29/2024"}
            << census
            << QStringList{"NORTH WING | N101 | 24000006 | 2", "NORTH WING | N101 | 24000005 | 2", "NORTH WING | N102 | 24000008 | 2",
                           "NORTH WING | N102 | 24000009 | 2", "SOUTH WING | S201 | 24000001 | 10"}
            << QStringList{"Patients in NORTH WING: 4", "Patients in SOUTH WING: 1", "Patients confined: 5"};
        // No procedure is called; the moved patient 24000006 is now under the south wing in S202
        // with 3 days, and 24000011, admitted at 1 March 00:00, has 1.
        QTest::newRow("census by station, 1 Mar: the moved patient in station 2")
            << "CensusByStation" << QString() << QVariantList() << QVariantList{"03/01/2024"} << census
            << QStringList{"NORTH WING | N102 | 24000008 | 3", "NORTH WING | N102 | 24000009 | 3", "SOUTH WING | S201 | 24000001 | 11",
                           "SOUTH WING | S201 | 24000011 | 1", "SOUTH WING | S202 | 24000006 | 3"}
            << QStringList{"Patients in NORTH WING: 2", "Patients in SOUTH WING: 3"};

        // The census movement of one day per station; AtEnd is AtStart plus Admitted and MovedIn,
        // less MovedOut and Discharged.
        const QStringList movement{"Station", "AtStart", "Admitted", "MovedIn", "MovedOut", "Discharged", "Deaths", "AtEnd"};
        // 28 February: south starts with 4, north admits 5, the end census is 9; the totals line
        // prints each column two spaces apart.
        QTest::newRow("summary, 28 Feb") << "Summary" << QString() << QVariantList() << QVariantList{"02/28/2024"} << movement
                                         << QStringList{"NORTH WING | 0 | 5 | 0 | 0 | 0 | 0 | 5", "SOUTH WING | 4 | 0 | 0 | 0 | 0 | 0 | 4"}
                                         << QStringList{"Total  4  5  0  0  0  0  9"};
        // North 5 + 1 - 2 = 4 and south 4 - 3 = 1; Deaths are among the discharges, one in each
        // wing.
        QTest::newRow("summary, 29 Feb") << "Summary" << QString() << QVariantList() << QVariantList{"02/29/2024"} << movement
                                         << QStringList{"NORTH WING | 5 | 1 | 0 | 0 | 2 | 1 | 4", "SOUTH WING | 4 | 0 | 0 | 0 | 3 | 1 | 1"}
                                         << QStringList{"Total  9  1  0  0  5  2  5"};
        // North 4 - 1 moved out - 1 discharged = 2; south 1 + 1 admitted + 1 moved in = 3.
        QTest::newRow("summary, 1 Mar: a transfer out and in")
            << "Summary" << QString() << QVariantList() << QVariantList{"03/01/2024"} << movement
            << QStringList{"NORTH WING | 4 | 0 | 0 | 1 | 1 | 0 | 2", "SOUTH WING | 1 | 1 | 1 | 0 | 0 | 0 | 3"}
            << QStringList{"Total  5  1  1  1  1  0  5"};

        const QStringList byService{"Service", "IDNum", "Station"};
        // The empty second value selects every station; rows are grouped by service with a count
        // per service.
        QTest::newRow("all patients, 29 Feb") << "CensusAllPatient" << QString() << QVariantList() << QVariantList{"02/29/2024", ""}
                                              << byService
                                              << QStringList{"MEDICINE | 24000001 | SOUTH WING", "MEDICINE | 24000006 | NORTH WING",
                                                             "MEDICINE | 24000005 | NORTH WING", "NEWBORN | 24000009 | NORTH WING",
                                                             "OBSTETRICS | 24000008 | NORTH WING"}
                                              << QStringList{"MEDICINE: 3", "NEWBORN: 1", "OBSTETRICS: 1", "Patients confined: 5"};
        // The value "2" keeps only the south wing, and nothing requires a count line.
        QTest::newRow("all patients of station 2") << "CensusAllPatient" << QString() << QVariantList() << QVariantList{"02/29/2024", "2"}
                                                   << byService << QStringList{"MEDICINE | 24000001 | SOUTH WING"} << QStringList();
        // The quote and the OR are compared as part of the station text, so no station matches; an
        // empty census still prints its count of 0.
        QTest::newRow("a station with a quote is just text") << "CensusAllPatient" << QString() << QVariantList()
                                                             << QVariantList{"02/29/2024", "2' OR '1'='1"} << byService << QStringList()
                                                             << QStringList{"Patients confined: 0"};

        // The Rate column is blank for counts and holds only the occupancy: patient days 5 +
        // SAMEDAY = 6 over 9 beds for one day is 66.67; both discharge lists add up to the 5
        // discharges.
        QTest::newRow("grand census, 29 Feb")
            << "GrandCensus" << "Patient_Data..sp_Adm_GrandCensus" << QVariantList{"2024/02/29"} << QVariantList{"02/29/2024"}
            << QStringList{"Section", "Item", "Figure", "Rate"}
            << QStringList{"Census at the start of the day | Patients | 9 | ",
                           "Admissions | Old patients | 1 | ",
                           "Discharges by disposition | Absconded | 1 | ",
                           "Discharges by disposition | Autopsied | 1 | ",
                           "Discharges by disposition | Discharged | 2 | ",
                           "Discharges by disposition | Transferred | 1 | ",
                           "Discharges by result | Autopsied | 1 | ",
                           "Discharges by result | Died | 1 | ",
                           "Discharges by result | Recovered | 1 | ",
                           "Discharges by result | Unimproved | 2 | ",
                           "Deaths | 48 hours or more | 1 | ",
                           "Deaths | Under 48 hours | 1 | ",
                           "Room transfers | Transfers | 0 | ",
                           "Census at the end of the day | Patients | 5 | ",
                           "Census at the end of the day by accommodation | PRIVATE | 2 | ",
                           "Census at the end of the day by accommodation | WARD | 3 | ",
                           "Census at the end of the day by plan | Company - PORT SHIPPING CO. | 1 | ",
                           "Census at the end of the day by plan | Insurance or HMO - MEDCARE HMO | 1 | ",
                           "Census at the end of the day by plan | Self-pay | 3 | ",
                           "Census at the end of the day by PHIC membership | Not members | 4 | ",
                           "Census at the end of the day by PHIC membership | PHIC members | 1 | ",
                           "Beds and occupancy | Beds in active rooms | 9 | ",
                           "Beds and occupancy | Occupancy (%) |  | 66.67"}
            << QStringList{"Number  Per cent", "Census at the end of the day", "Patients  5", "Beds and occupancy",
                           "Beds in active rooms  9", "Occupancy (%)    66.67"};   // its figure in the per cent column
        // Only the Figure column is compared, and the occupancy line has none; there are no page
        // lines to look for.
        QTest::newRow("grand census, 1 Mar: admitted at midnight, one transfer")
            << "GrandCensus" << QString() << QVariantList() << QVariantList{"03/01/2024"}
            << QStringList{"Section", "Item", "Figure"}
            << QStringList{"Census at the start of the day | Patients | 5", "Admissions | New patients | 1",
                           "Discharges by disposition | Discharged | 1", "Discharges by result | Improved | 1",
                           "Room transfers | Transfers | 1", "Census at the end of the day | Patients | 5",
                           "Census at the end of the day by accommodation | PRIVATE | 2",
                           "Census at the end of the day by accommodation | WARD | 3",
                           "Census at the end of the day by plan | Company - PORT SHIPPING CO. | 1",
                           "Census at the end of the day by plan | Insurance or HMO - MEDCARE HMO | 2",
                           "Census at the end of the day by plan | Self-pay | 2",
                           "Census at the end of the day by PHIC membership | Not members | 4",
                           "Census at the end of the day by PHIC membership | PHIC members | 1",
                           "Beds and occupancy | Beds in active rooms | 9", "Beds and occupancy | Occupancy (%) | "}
            << QStringList();

        // The fields of the statistics report's single detail row, in this order.
        const QStringList statistics{"CensusStart", "Admissions", "Discharges", "CensusEnd", "Recovered", "Improved", "Unimproved", "Died",
                                     "Autopsied", "SentHome", "Transferred", "Absconded", "AutopsyDisposition", "Deaths", "DeathsUnder48",
                                     "Deaths48", "PatientDays", "Beds", "DailyCensus", "Occupancy", "AverageStay", "GrossDeathRate",
                                     "NetDeathRate"};
        // 6 patient days over 1 day give 6.00 a day and 6 of 9 bed days 66.67 %; 10 stay days over
        // 5 discharges 2.00; 2 deaths of 5 discharges 40.00; deaths at 48 hours or more over
        // discharges less those under 48, 1 of 4, 25.00.
        QTest::newRow("daily statistics, 29 Feb")
            << "Statistics" << "Patient_Data..sp_Adm_Statistics" << QVariantList{"02/29/2024", "02/29/2024"}
            << QVariantList{"Report Date: 02/29/2024", "Daily Hospital Statistics", 1} << statistics
            << QStringList{"9 | 1 | 5 | 5 | 1 | 0 | 2 | 1 | 1 | 2 | 1 | 1 | 1 | 2 | 1 | 1 | 6 | 9 | 6.00 | 66.67 | 2.00 | 40.00 | 25.00"}
            << QStringList{"Daily Hospital Statistics - Report Date: 02/29/2024", "Period from  02/29/2024", "Occupancy (%)  66.67",
                           "Deaths: 2"};
        // 20 patient days over 3 days are 6.67 and 20 of 27 bed days 74.07 %; stays 12 over 6
        // discharges 2.00; gross 2 of 6 33.33; net 1 of (6 - 1) 20.00.
        QTest::newRow("statistics, 28 Feb to 1 Mar")
            << "Statistics" << "Patient_Data..sp_Adm_Statistics" << QVariantList{"02/28/2024", "03/01/2024"}
            << QVariantList{"Period: 02/28/2024 - 03/01/2024", "Hospital Statistics", 3} << statistics
            << QStringList{"4 | 7 | 6 | 5 | 1 | 1 | 2 | 1 | 1 | 3 | 1 | 1 | 1 | 2 | 1 | 1 | 20 | 9 | 6.67 | 74.07 | 2.00 | 33.33 | 20.00"}
            << QStringList{"Period to  03/01/2024", "Discharges  6", "Results", "Recovered  1", "Unimproved  2", "Dispositions",
                           "Against medical advice  0", "Census at the end  5", "Deaths  2", "Deaths in the period",
                           "Adm. No.  Name  Admitted  Died  Hours  Result", "Deaths: 2"};
        // Taken as given: confined at 1 Mar 00:00 LONGSTAY, TWODAYS, MOVED, MOTHER, NEWBORN (5);
        // at 29 Feb 00:00 LONGSTAY, TRANSFERRED, AUTOPSIED, ABSCONDED, TWODAYS, MOVED, DIED,
        // MOTHER, NEWBORN (9); no day between them, so nothing counted and no divisor.
        QTest::newRow("statistics of a reversed period: its two midnights, no day, no divisor")
            << "Statistics" << "Patient_Data..sp_Adm_Statistics" << QVariantList{"03/01/2024", "02/28/2024"}
            << QVariantList{"Reversed", "Hospital Statistics", 1}
            << QStringList{"CensusStart", "Admissions", "Discharges", "CensusEnd", "Deaths", "PatientDays", "DailyCensus", "Occupancy",
                           "AverageStay", "GrossDeathRate", "NetDeathRate"}
            << QStringList{"5 | 0 | 0 | 9 | 0 | 0 | - | - | - | - | -"}
            << QStringList{"Period from  03/01/2024", "Period to  02/28/2024", "Average daily census  -", "Occupancy (%)  -",
                           "Deaths: 0"};
        // With no preparing call this session has no recorded period, so the report yields no
        // detail rows and no listed page lines.
        QTest::newRow("statistics with no period prepared: nothing to show")
            << "Statistics" << QString() << QVariantList{"02/29/2024", "02/29/2024"}
            << QVariantList{"Report Date: 02/29/2024", "Daily Hospital Statistics", 1}
            << QStringList{"PatientDays"} << QStringList() << QStringList();

        // The day as words and the day's figures in one row, occupancy 66.67 as in the grand
        // census.
        QTest::newRow("narrative, 29 Feb") << "NarrativeReport" << QString() << QVariantList() << QVariantList{"02/29/2024"}
                                           << QStringList{"DayText", "CensusStart", "CensusEnd", "Admissions", "Discharges", "Deaths",
                                                          "DeathsUnder48", "Transfers", "Beds", "Occupancy"}
                                           << QStringList{"February 29, 2024 | 9 | 5 | 1 | 5 | 2 | 1 | 0 | 9 | 66.67"} << QStringList();
        // By accommodation at the end of 29 February: the ICU bed is free after DIED, and 9 beds
        // less 5 occupied leave 4 vacant.
        QTest::newRow("occupancy, 29 Feb") << "Occupancy" << QString() << QVariantList() << QVariantList{"02/29/2024"}
                                           << QStringList{"Accomodation", "Beds", "Occupied", "Vacant"}
                                           << QStringList{"ICU | 1 | 0 | 1", "PRIVATE | 2 | 2 | 0", "WARD | 6 | 3 | 3"}
                                           << QStringList{"Total  9  5  4"};
        // Patients per attending doctor for the day before and the day given; both days total 5.
        QTest::newRow("doctors, 29 Feb and 1 Mar") << "Doctors" << QString() << QVariantList() << QVariantList{"02/29/2024"}
                                                   << QStringList{"Doctor", "DayBefore", "TheDay"}
                                                   << QStringList{"REYES, JOSE | 2 | 2", "SANTOS, ANA | 3 | 3"}
                                                   << QStringList{"Total  5  5"};

        // Occupancy per station is that station's patient days over its beds: north 4 + SAMEDAY =
        // 5 of 5 is 100.00, south 1 of 4 is 25.00.
        QTest::newRow("nursing statistics, 29 Feb")
            << "Nursing_Statistics" << QString() << QVariantList() << QVariantList{"02/29/2024"}
            << QStringList{"Station", "Beds", "AtStart", "Admitted", "MovedIn", "MovedOut", "Discharged", "Deaths", "AtEnd", "Occupancy"}
            << QStringList{"NORTH WING | 5 | 5 | 1 | 0 | 0 | 2 | 1 | 4 | 100.00", "SOUTH WING | 4 | 4 | 0 | 0 | 0 | 3 | 1 | 1 | 25.00"}
            << QStringList{"Total  9  9  1  0  0  5  2  5"};
        // The inactive S203's bed is out of service, not vacant.
        QTest::newRow("rooms, 29 Feb: the reservation of N103, S203 inactive")
            << "CensusByRoomStatus" << QString() << QVariantList() << QVariantList{"02/29/2024"}
            << QStringList{"RoomID", "RoomStatus", "Beds", "Confined", "Watchers", "Vacant", "OutOfService", "Reserved"}
            << QStringList{"N101 | Active | 2 | 2 | 0 | 0 | 0 | 0", "N102 | Active | 2 | 2 | 0 | 0 | 0 | 0",
                           "N103 | Active | 1 | 0 | 0 | 1 | 0 | 1", "S201 | Active | 2 | 1 | 0 | 1 | 0 | 0",
                           "S202 | Active | 2 | 0 | 0 | 2 | 0 | 0", "S203 | Inactive | 1 | 0 | 0 | 0 | 1 | 0"}
            << QStringList{"Rooms in NORTH WING: 3", "Total  10  5  0  4  1  1", "Rooms: 6"};
        // The move at 1 March 00:00 prints as 12:00 AM on that day.
        QTest::newRow("room transfers of 1 Mar") << "DailySummaryOfRoomTransfer" << QString() << QVariantList() << QVariantList{"03/01/2024"}
                                                 << QStringList{"TransferDate", "IDNum", "OldRoomID", "OldStation", "NewRoomID", "NewStation"}
                                                 << QStringList{"03/01/2024 12:00 AM | 24000006 | N101 | NORTH WING | S202 | SOUTH WING"}
                                                 << QStringList{"Transfers: 1"};
        // A range passed as one text with a dash; no transfer falls in those days, and the count
        // still prints 0.
        QTest::newRow("room transfers of a period without any")
            << "DailySummaryOfRoomTransfer" << QString() << QVariantList() << QVariantList{"02/26/2024-02/29/2024"} << QStringList{"IDNum"}
            << QStringList() << QStringList{"Transfers: 0"};
        // LONGSTAY's balance is charges 9,000.00 less deposits 5,000.00 and payments 1,500.50,
        // i.e. 2,499.50; the others have no ledger rows.
        QTest::newRow("financial status, 29 Feb: the ledger up to its end")
            << "FinancialStatus" << QString() << QVariantList() << QVariantList{"02/29/2024", "MAIN ST."}
            << QStringList{"Accomodation", "IDNum", "Charges", "Deposits", "Payments", "Balance"}
            << QStringList{"PRIVATE | 24000008 | 0.00 | 0.00 | 0.00 | 0.00", "PRIVATE | 24000009 | 0.00 | 0.00 | 0.00 | 0.00",
                           "WARD | 24000001 | 9,000.00 | 5,000.00 | 1,500.50 | 2,499.50", "WARD | 24000006 | 0.00 | 0.00 | 0.00 | 0.00",
                           "WARD | 24000005 | 0.00 | 0.00 | 0.00 | 0.00"}
            << QStringList{"PRIVATE: 2", "WARD: 3", "Patients confined: 5"};
        // The second value is yyyy/mm/dd; LONGSTAY's payments reach 2,200.50 by 1 March against
        // 1,500.50 at 29 February; "-" stands for no deposit date.
        QTest::newRow("deposits, 1 Mar: the later payment counts")
            << "CensusWithDeposits" << QString() << QVariantList() << QVariantList{"03/01/2024", "2024/03/01"}
            << QStringList{"Station", "IDNum", "Deposits", "Payments", "LastDeposit"}
            << QStringList{"NORTH WING | 24000008 | 0.00 | 0.00 | -", "NORTH WING | 24000009 | 0.00 | 0.00 | -",
                           "SOUTH WING | 24000001 | 5,000.00 | 2,200.50 | 02/21/2024", "SOUTH WING | 24000011 | 0.00 | 0.00 | -",
                           "SOUTH WING | 24000006 | 0.00 | 0.00 | -"}
            << QStringList{"Patients in SOUTH WING: 3"};
        // All five patients of the end census fall under "Not given".
        QTest::newRow("admission types, 29 Feb") << "AdmissionType" << QString() << QVariantList() << QVariantList{"02/29/2024"}
                                                 << QStringList{"AdmissionType", "Patients"} << QStringList{"Not given | 5"}
                                                 << QStringList();
        // 28 February's end census of 9 is ICU 1, private 1, ward 6 and the newborn 1; this report
        // counts only the 7 outside critical care, the newborn left out.
        QTest::newRow("outside critical care, 28 Feb: no newborn")
            << "AccomodationAdult" << QString() << QVariantList() << QVariantList{"02/28/2024"} << QStringList{"Accomodation", "Patients"}
            << QStringList{"PRIVATE | 1", "WARD | 6"} << QStringList{"Total  7"};
        QTest::newRow("critical care, 28 Feb") << "SCUAccomodation" << QString() << QVariantList() << QVariantList{"02/28/2024"}
                                               << QStringList{"Accomodation", "Patients"} << QStringList{"ICU | 1"} << QStringList();

        // Hours from admission to death with two decimals; Under48 follows those hours, 74 giving
        // 0 and 22 giving 1.
        QTest::newRow("deaths, 28 Feb to 1 Mar") << "DeathCounts" << QString() << QVariantList() << QVariantList{"02/28/2024", "03/01/2024"}
                                                 << QStringList{"IDNum", "Hours", "Result", "Under48"}
                                                 << QStringList{"24000003 | 74.00 | Autopsied | 0", "24000007 | 22.00 | Died | 1"}
                                                 << QStringList{"Deaths: 2", "Under 48 hours: 1", "48 hours or more: 1"};
        // The statement records 29 Feb to 28 Feb while the list's own values say 1 Mar to 28 Feb;
        // no death falls in it and every count line prints 0.
        QTest::newRow("deaths, 1 Mar to 28 Feb, within the statistics' reversed period: none")
            << "DeathCounts" << "Patient_Data..sp_Adm_Statistics" << QVariantList{"02/29/2024", "02/28/2024"}
            << QVariantList{"03/01/2024", "02/28/2024"} << QStringList{"IDNum"} << QStringList()
            << QStringList{"Deaths: 0", "Under 48 hours: 0", "48 hours or more: 0"};
        QTest::newRow("deaths of 1 Mar: none") << "DeathCounts" << QString() << QVariantList() << QVariantList{"03/01/2024", "03/01/2024"}
                                               << QStringList{"IDNum"} << QStringList() << QStringList{"Deaths: 0"};
    }
    void countingReports()
    {
        QFETCH(QString, report);
        QFETCH(QString, procedure);
        QFETCH(QVariantList, procedureArguments);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, pageLines);

        // The preparing call, if any, runs inside openPrepared before the definition is opened.
        auto opened = openPrepared(report, procedure, procedureArguments, values);
        // Every row runs at the default moment, 2 March 07:30, after all the days counted.
        opened->run(conn(), context());

        // The detail figures must match in full and in order; extra or missing rows fail.
        QCOMPARE(figures(*opened, fields), expected);
        // The lines in the order the pages show them: a label stands where it belongs.
        const QStringList lines = ShippedReports::pageLines(*opened);
        // The search for each expected line resumes at the previous line's position, so the lines
        // must appear in the given order without being adjacent.
        qsizetype from = 0;
        for (const QString& line : pageLines) {
            from = lines.indexOf(line, from);
            QVERIFY2(from >= 0, qPrintable(QStringLiteral("no line \"%1\" where expected in\n%2").arg(line, lines.join(QLatin1Char('\n')))));
        }
        // Texts shortened on the page to fit their box are reported here; any such text fails the
        // row and is printed.
        const QStringList cut = ShippedReports::cutTexts(*opened);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // Census by Room Status prints a room's status and housekeeping in the words Room Status
    // prints them, from one wording of the codes; an unknown code stands as it is. The beds of the
    // defective N102, taken by MOTHER and NEWBORN at the day's end, are neither vacant nor out of
    // service; the defective S202, empty, has its two out of service.
    void roomWordsAsRoomStatusPrintsThem()
    {
        // insertRows runs the update once per tuple: status, housekeeping, room; N101 and N103
        // keep Active, N102 and S202 become Defective, one housekeeping code (X) is not in the
        // wording and S202's is empty.
        insertRows(conn(), QStringLiteral("UPDATE Build_File.tbCoRoom SET RoomStatus = ?, HousekeepingStatus = ? WHERE RoomID = ?"),
                   {{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("N101")},
                    {QStringLiteral("D"), QStringLiteral("H"), QStringLiteral("N102")},
                    {QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("N103")},
                    {QStringLiteral("D"), QStringLiteral(""), QStringLiteral("S202")}});
        // Runs for 29 February without a preparing procedure, like the dialog.
        auto census = openPrepared(QStringLiteral("CensusByRoomStatus"), QString(), {}, {QStringLiteral("02/29/2024")});
        census->run(conn(), context());
        // A stands as Active, D as Defective, C as For Cleaning and H as On Hold; X prints
        // unchanged, an empty code prints nothing, and S203 keeps its Inactive status from the
        // fixture.
        const QStringList words{"N101 | Active | For Cleaning", "N102 | Defective | On Hold", "N103 | Active | X",
                                "S201 | Active | ", "S202 | Defective | ", "S203 | Inactive | "};
        const QStringList fields{"RoomID", "RoomStatus", "Housekeeping"};
        QCOMPARE(figures(*census, fields), words);
        // N102's two beds are taken, so defective counts none out of service; S202 is defective
        // and empty, so both of its beds are; S203 inactive has its one bed out of service.
        QCOMPARE(figures(*census, {"RoomID", "Vacant", "OutOfService"}),
                 (QStringList{"N101 | 0 | 0", "N102 | 0 | 0", "N103 | 1 | 0", "S201 | 1 | 0", "S202 | 0 | 2", "S203 | 0 | 1"}));
        // The room status report takes no values, and it must word every room as the census does.
        auto status = openPrepared(QStringLiteral("rptRoomStatus"), QString(), {}, {});
        status->run(conn(), context());
        QCOMPARE(figures(*status, fields), words);
        // Each housekeeping word appears on exactly one page line, its room's, and is not repeated
        // elsewhere on the page.
        const QStringList lines = ShippedReports::pageLines(*census);
        QVERIFY2(lines.filter(QStringLiteral("For Cleaning")).size() == 1 && lines.filter(QStringLiteral("On Hold")).size() == 1,
                 qPrintable(lines.join(QLatin1Char('\n'))));
    }

    // The statistics list the discharges twice, by result and by disposition, each list under its
    // own sub-heading and adding up to the discharges: Autopsied (a result) and Autopsy (a
    // disposition) never read as one list.
    void statisticsListResultsAndDispositionsApart_data()
    {
        // The period given to sp_Adm_Statistics and the discharges it must count.
        QTest::addColumn<QVariantList>("period");
        QTest::addColumn<int>("discharges");
        QTest::newRow("29 Feb") << QVariantList{"02/29/2024", "02/29/2024"} << 5;
        QTest::newRow("28 Feb to 1 Mar") << QVariantList{"02/28/2024", "03/01/2024"} << 6;
        // A day without discharges: each list must add up to 0, and its lines still appear under
        // their sub-headings.
        QTest::newRow("2 Mar, none discharged") << QVariantList{"03/02/2024", "03/02/2024"} << 0;
    }
    void statisticsListResultsAndDispositionsApart()
    {
        QFETCH(QVariantList, period);
        QFETCH(int, discharges);
        // The values are the heading, the title and a day count of 1 whatever the period's length.
        auto opened = openPrepared(QStringLiteral("Statistics"), QStringLiteral("Patient_Data..sp_Adm_Statistics"), period,
                                   {QStringLiteral("Period"), QStringLiteral("Hospital Statistics"), 1});
        opened->run(conn(), context());
        // Each list's figures add up to the discharges.
        const QStringList results{"Recovered", "Improved", "Unimproved", "Died", "Autopsied", "NotAutopsied", "OtherResult"};
        const QStringList dispositions{"SentHome", "Transferred", "Absconded", "AutopsyDisposition", "AgainstAdvice", "OtherDisposition"};
        // The first detail row of the chosen fields, split back into one text per field.
        const auto figuresOf = [&](const QStringList& fields) { return figures(*opened, fields).value(0).split(QStringLiteral(" | ")); };
        for (const QStringList& list : {results, dispositions}) {
            int sum = 0;
            for (const QString& figure : figuresOf(list))
                sum += figure.toInt();
            QCOMPARE(sum, discharges);
        }
        // On the page each list stands under its sub-heading after the discharges, the results first.
        const QStringList result = figuresOf(results);
        const QStringList disposition = figuresOf(dispositions);
        // Prefixes of the expected lines: each label is followed on the page by two spaces and its
        // figure, for example "Recovered  1".
        const QStringList expected{QStringLiteral("Discharges  %1").arg(discharges), QStringLiteral("Results"),
                                   QStringLiteral("Recovered  ") + result.first(), QStringLiteral("Autopsied  ") + result.at(4),
                                   QStringLiteral("Other or not recorded  ") + result.last(), QStringLiteral("Dispositions"),
                                   QStringLiteral("Discharged  ") + disposition.first(), QStringLiteral("Autopsy  ") + disposition.at(3),
                                   QStringLiteral("Other or not recorded  ") + disposition.last(), QStringLiteral("Census at the end")};
        const QStringList lines = ShippedReports::pageLines(*opened);
        qsizetype from = 0;
        for (const QString& line : expected) {
            // Finds the first line at or after the previous match that starts with the expected
            // text; from = at + 1 then forbids two expected lines from sharing one page line.
            const qsizetype at = std::find_if(lines.cbegin() + from, lines.cend(), [&](const QString& l) { return l.startsWith(line); })
                                 - lines.cbegin();
            QVERIFY2(at < lines.size(), qPrintable(QStringLiteral("no line \"%1\" where expected in\n%2").arg(line, lines.join(QLatin1Char('\n')))));
            from = at + 1;
        }
    }

    // The note on status and housekeeping never takes a page of its own: whatever the number of
    // rooms, the last page holds the count of the rooms, and while the rooms fit on one page the
    // report is that page.
    void roomStatusNoteTakesNoPageOfItsOwn()
    {
        // The note text that must stand on the first page, whatever the page count.
        const QString note = QStringLiteral("status and housekeeping as they stand now, no history of them is kept");
        // From 0 to 32 added rooms, the report is run again after each insert so that the page
        // break moves across the note.
        for (int added = 0; added <= 32; ++added) {
            if (added > 0)
                conn().execute(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, BedCapacity, BedsLeft, "
                                              "RoomStatus, HousekeepingStatus) VALUES (?, '1', 'W', 1, 1, 'A', '')"),
                               {QStringLiteral("N1%1").arg(added + 10)});
            auto rooms = openPrepared(QStringLiteral("CensusByRoomStatus"), QString(), {}, {QStringLiteral("02/29/2024")});
            rooms->run(conn(), context());
            const PageModel& pages = rooms->pages();
            // The last page must hold the count line standing by itself between newlines.
            const QString last = pages.pageText(pages.pageCount() - 1);
            QVERIFY2(last.contains(QStringLiteral("\nRooms: %1\n").arg(6 + added)),
                     qPrintable(QStringLiteral("%1 rooms added, the last page:\n%2").arg(added).arg(last)));
            QVERIFY2(pages.pageText(0).contains(note), qPrintable(pages.pageText(0)));
        }
    }

    // The spreadsheet a clerk exports holds what the paper shows, with counts, days, amounts and
    // rates as numbers a spreadsheet adds up: each column of a table in its kind ("s" text, "d"
    // a date, "t" a date and time, "n" a number, "m" an amount, "f" a number with two decimals),
    // the admission numbers, codes of digits, as text; the totals line the sums of the rows above
    // it, as printed; a count of the rows a number; the printing line with its user, as the page
    // has it. A subreport's table stands below the report's as on paper, from its first line
    // (`from`), typed as the report's own.
    void exportKeepsNumbersAsNumbers_data()
    {
        // Each row gives the report and how to open it, the first cell of the line where the
        // checked table starts, the column kinds, the table's row count and the label of its count
        // line.
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QVariantList>("procedureArguments");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("from");
        // One letter per column separated by spaces, matched to the table's heading by the number
        // of cells.
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<QString>("countLabel");
        // Empty procedure arguments, for the rows without a preparing call.
        const QVariantList none;
        const QVariantList onDay{"02/29/2024"};
        const QVariantList february{"02/01/2024", "02/29/2024"};
        // The monthly dialog's values: heading, title and the month's day count.
        const QVariantList monthly{"Report Month: February, 2024", "Mothly Statistical Report", 29};
        // Six days from 26 February to 2 March, one row each; this report prints no count line.
        QTest::newRow("daily census by service") << "DailyCensus_by_Service" << QString() << none
                                                 << QVariantList{"02/26/2024", "03/02/2024"} << QString() << "d n n n n" << 6
                                                 << QString();
        QTest::newRow("financial status") << "FinancialStatus" << QString() << none << QVariantList{"02/29/2024", "MAIN ST."}
                                          << QString() << "s s s d m m m m" << 5 << "Patients confined";
        // Rooms: id, station, accommodation and status as text, the six bed counts as numbers.
        QTest::newRow("rooms") << "CensusByRoomStatus" << QString() << none << onDay << QString() << "s s s s n n n n n n" << 6 << "Rooms";
        QTest::newRow("deaths") << "DeathCounts" << QString() << none << QVariantList{"02/28/2024", "03/01/2024"} << QString()
                                << "s s t t f s" << 2 << "Deaths";
        // Confined at the end of 29 Feb: LONGSTAY, TWODAYS, MOVED, MOTHER, NEWBORN; the summary a
        // line per station.
        QTest::newRow("census by station") << "CensusByStation" << QString() << none << onDay << QString() << "s s s s d n s s" << 5
                                           << "Patients confined";
        // The subreport's table starts at the line whose first cell is its title; one row per
        // station, with the totals line checked below it.
        QTest::newRow("census by station, its summary of the day")
            << "CensusByStation" << QString() << none << onDay << "Census summary of the day" << "s n n n n n n n" << 2 << QString();
        // The death list of the statistics, found by its title after the printing line.
        QTest::newRow("monthly statistics, its deaths") << "Statistics" << "Patient_Data..sp_Adm_Statistics" << february << monthly
                                                        << "Deaths in the period" << "s s t t f s" << 2 << "Deaths";
        QTest::newRow("summary of hospital statistics, its figures")
            << "MonthlySummaryOfHospitalStatistics" << QString() << none << february << "Discharges" << "n n n n f f f" << 1
            << QString();
        QTest::newRow("membership") << "Membership" << "Patient_Data..sp_Adm_Membership" << february << monthly << QString()
                                    << "s n f n f n f" << 2 << QString();
        // The occupancy report takes the period, the address and the day count as its four values.
        QTest::newRow("occupancy of the month") << "OccupanyReport" << "Patient_Data..sp_Adm_OccupanyReport" << february
                                                << february + QVariantList{"MAIN ST.", 29} << QString() << "s n n f f" << 3
                                                << QString();
    }
    void exportKeepsNumbersAsNumbers()
    {
        QFETCH(QString, report);
        QFETCH(QString, procedure);
        QFETCH(QVariantList, procedureArguments);
        QFETCH(QVariantList, values);
        QFETCH(QString, from);
        QFETCH(QString, kinds);
        QFETCH(int, rowCount);
        QFETCH(QString, countLabel);
        // The user text appears on the printing line, which is checked as text below.
        auto opened = openPrepared(report, procedure, procedureArguments, values);
        opened->UserText = QStringLiteral("CLERK ONE");
        opened->run(conn(), context());
        // The temporary folder and the file in it are removed when the test ends.
        const QTemporaryDir folder;
        const QString path = folder.filePath(report + QStringLiteral(".xlsx"));
        opened->exportSpreadsheet(path);
        const SpreadsheetFile sheet(path);
        // The rows as the paper shows them, one list of cell texts per line, in the sheet's order.
        const QList<QStringList> paper = opened->spreadsheetRows();

        for (int row = 0; row < paper.size(); ++row) {
            for (int column = 0; column < paper.at(row).size(); ++column) {
                const QString& text = paper.at(row).at(column);
                const SpreadsheetCell cell = sheet.cell(row, column);
                const QString where = QStringLiteral("row %1, column %2").arg(row + 1).arg(column + 1);
                // A plain number without a format is compared by value, since its stored text need
                // not be written as the paper writes it; every other cell must show exactly the
                // paper's text.
                if (cell.isNumber() && cell.numberFormat.isEmpty())
                    QVERIFY2(Money::parse(cell.value) == Money::parse(text), qPrintable(where + QStringLiteral(": ") + cell.value));
                else
                    QVERIFY2(cell.shown() == text, qPrintable(where + QStringLiteral(": ") + cell.shown() + QStringLiteral(" for ") + text));
            }
        }
        // The first line whose first cell starts with "Printed: "; its second cell must be a text
        // cell holding the user.
        const qsizetype printing = std::find_if(paper.cbegin(), paper.cend(), [](const QStringList& line) {
                                       return line.value(0).startsWith(QStringLiteral("Printed: "));
                                   }) - paper.cbegin();
        QCOMPARE(sheet.cell(int(printing), 1).type, QStringLiteral("s"));
        QCOMPARE(sheet.cell(int(printing), 1).value, QStringLiteral("User: CLERK ONE"));

        const QStringList kind = kinds.split(QLatin1Char(' '));
        const auto lineFrom = [&](qsizetype start, const std::function<bool(const QStringList&)>& is) {
            return std::find_if(paper.cbegin() + start, paper.cend(), is) - paper.cbegin();
        };
        // Without a from title the table is searched after the printing line; otherwise after the
        // line whose first cell equals that title.
        const qsizetype section = from.isEmpty() ? printing : lineFrom(printing, [&](const QStringList& line) { return line.value(0) == from; });
        // The heading is the first line with as many cells as kinds; its data rows follow it.
        const qsizetype heading = lineFrom(section, [&](const QStringList& line) { return line.size() == kind.size(); });
        QVERIFY(heading < paper.size());
        // The number format each kind must carry; a plain number has none.
        const QHash<QString, QString> formats{{"d", "mm/dd/yyyy"}, {"t", "mm/dd/yyyy hh:mm AM/PM"}, {"n", ""}, {"m", "#,##0.00"},
                                              {"f", "0.00"}};
        // Running sums per column, kept as Money so that amounts add up without rounding drift.
        QList<Money> sums(kind.size());
        int rows = 0;
        int row = int(heading) + 1;
        // The table ends at its totals, or at the empty line before a subreport, or with the sheet.
        for (; row < paper.size() && paper.at(row).value(0) != QLatin1String("Total") && !paper.at(row).isEmpty(); ++row) {
            if (paper.at(row).size() != kind.size())
                continue;   // a group's line
            ++rows;
            for (int column = 0; column < kind.size(); ++column) {
                const SpreadsheetCell cell = sheet.cell(row, column);
                // An empty cell on paper is neither typed nor summed.
                if (paper.at(row).at(column).isEmpty())
                    continue;
                const QString where = QStringLiteral("row %1, column %2").arg(row + 1).arg(column + 1);
                // Every cell not of kind "s" must be numeric, and every "s" cell text, which keeps
                // the admission numbers as text.
                QVERIFY2(cell.isNumber() == (kind.at(column) != QLatin1String("s")), qPrintable(where + QStringLiteral(": ") + cell.value));
                if (cell.isNumber())
                    QVERIFY2(cell.numberFormat == formats.value(kind.at(column)), qPrintable(where + QStringLiteral(": ") + cell.numberFormat));
                // A value that does not parse adds zero, so only the numeric columns end up with
                // sums.
                sums[column] += Money::parse(cell.value).value_or(Money());
            }
        }
        QCOMPARE(rows, rowCount);
        // A table ending on a totals line: each non-empty total cell must be a number equal to the
        // column's sum.
        if (row < paper.size() && paper.at(row).value(0) == QLatin1String("Total")) {
            // The sums of the rows above, and the totals line the page prints.
            QStringList printed{QStringLiteral("Total")};
            // Column 0 holds the "Total" label and is not summed.
            for (int column = 1; column < kind.size(); ++column) {
                const SpreadsheetCell total = sheet.cell(row, column);
                if (total.value.isEmpty())
                    continue;
                QVERIFY(total.isNumber());
                QCOMPARE(Money::parse(total.value), sums.at(column));
                printed.append(total.shown());
            }
            // The totals joined with two spaces must equal a page line exactly, for example "Total
            // 9  5  4".
            QVERIFY2(ShippedReports::pageLines(*opened).contains(printed.join(QStringLiteral("  "))), qPrintable(printed.join(QStringLiteral("  "))));
        }
        if (!countLabel.isEmpty()) {
            // The count line, searched after the heading, carries the number of data rows in its
            // second cell as a number.
            const qsizetype counted = lineFrom(heading, [&](const QStringList& line) { return line.value(0) == countLabel; });
            QVERIFY(counted < paper.size());
            const SpreadsheetCell count = sheet.cell(int(counted), 1);
            QVERIFY(count.isNumber());
            QCOMPARE(count.value, QString::number(rows));
        }
    }

    // The statistics of March 2024 as the monthly dialog opens them, at moments in the month and
    // after it: the census at the end counts every stay still open, whenever the report runs;
    // the patient days count the days up to and including the day of the report's moment, and
    // the averages divide by those days, not by the month's 31 the dialog gives. 1 March: census
    // at its start 5 (LONGSTAY, TWODAYS, MOVED, MOTHER, NEWBORN), admitted MIDNIGHT and LATE (2
    // March), discharged TWODAYS (1 March), census at the end 6; day censuses: 1 March 5, then 6 a
    // day from 2 March. Beds 9. On 2 March 11 patient days over 2 days: 5.50 a day, 11 of 18 bed
    // days; on 3 March 17 over 3 (27 bed days); on 4 March 23 over 4 (36); after the month 185
    // over 31 (279).
    void monthOfTheReportsMoment_data()
    {
        // The moment the server clock reports, and the expected figures of March joined by " | ".
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("expected");
        // 5 on 1 March and 6 on 2 March make 11 patient days over 2 days: 5.50 a day and 11 of 18
        // bed days 61.11 %.
        QTest::newRow("2 March: two days") << QDateTime(QDate(2024, 3, 2), QTime(10, 0)) << "5 | 2 | 1 | 6 | 11 | 2 | 5.50 | 61.11";
        QTest::newRow("4 March: four days") << QDateTime(QDate(2024, 3, 4), QTime(10, 0)) << "5 | 2 | 1 | 6 | 23 | 4 | 5.75 | 63.89";
        // At 4 March 00:00 that day already counts: 5 + 6 + 6 + 6 = 23 over 4 days, 5.75 a day and
        // 23 of 36 bed days 63.89 %.
        QTest::newRow("4 March at midnight: its day counts")
            << QDateTime(QDate(2024, 3, 4), QTime(0, 0)) << "5 | 2 | 1 | 6 | 23 | 4 | 5.75 | 63.89";
        // A second before midnight on 3 March gives 3 days: 17 over 3 is 5.67 and 17 of 27 is
        // 62.96 %.
        QTest::newRow("3 March just before midnight: three days")
            << QDateTime(QDate(2024, 3, 3), QTime(23, 59, 59)) << "5 | 2 | 1 | 6 | 17 | 3 | 5.67 | 62.96";
        // After the month every day counts: 5 + 30 × 6 = 185 over 31 is 5.97 and 185 of 279 bed
        // days 66.31 %.
        QTest::newRow("after the month: every day")
            << QDateTime(QDate(2024, 4, 1), QTime(8, 0)) << "5 | 2 | 1 | 6 | 185 | 31 | 5.97 | 66.31";
    }
    void monthOfTheReportsMoment()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QString, expected);
        // Fixes the server's now before the preparing procedure runs, so both the statement and
        // the report see the same moment.
        Clock::setServerNow(moment);
        // The guard clears the moment when the row ends, pass or fail, so later rows and tests run
        // at the fixture's own times.
        const auto restore = qScopeGuard([] { Clock::setServerNow({}); });
        const QVariantList month{QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024")};
        conn().callProc(QStringLiteral("Patient_Data..sp_Adm_Statistics"), month);
        auto statistics = Report::open(ShippedReports::path(QStringLiteral("Statistics")));
        // The 31 days of the month are given, but the expected divisors follow the moment.
        const QVariantList values{QStringLiteral("Report Month: March, 2024"), QStringLiteral("Mothly Statistical Report"), 31};
        for (int i = 0; i < values.size(); ++i)
            statistics->setParameterValue(i, values.at(i));
        // The death list gets the same month as the statement.
        for (int i = 0; i < month.size(); ++i)
            statistics->subreport(QStringLiteral("DeathCounts")).setParameterValue(i, month.at(i));
        // The context's moment is read back from the connection, so the report runs at the moment
        // set above.
        statistics->run(conn(), {Session, QStringLiteral("CLERK1"), conn().serverNow()});
        QCOMPARE(figures(*statistics,
                         {"CensusStart", "Admissions", "Discharges", "CensusEnd", "PatientDays", "Days", "DailyCensus", "Occupancy"}),
                 QStringList{expected});
    }

    // Every definition that counts stays, over 28 February to 1 March (the daily ones for 1
    // March, as the daily dialog gives today), run after the period (2 March 07:30), inside its
    // last day (1 March 14:00, the dialog's default of today) and before its last day (29
    // February 14:00). Besides the fixture: STAYING, admitted 29 Feb 11:00 in S202 and still
    // confined, and an admission of 1 Mar 07:00 in N101 moved to S201 at 08:00 and then revoked,
    // which must move no figure, its transfer included.
    //
    // A census at a moment counts every open stay, whenever the report runs: start of 28 Feb 4
    // (LONGSTAY, TRANSFERRED, AUTOPSIED, ABSCONDED), end of 28 Feb 9 (+ TWODAYS, MOVED, DIED,
    // MOTHER, NEWBORN), end of 29 Feb 6 (LONGSTAY, TWODAYS, MOVED, MOTHER, NEWBORN, STAYING), end
    // of 1 Mar 6 (TWODAYS out, MIDNIGHT in). The period: 8 admissions, 6 discharges, 2 deaths,
    // 1 transfer (MOVED, north to south). A day's census in a day-by-day count and in the
    // patient days counts an open stay only up to the day of the moment: after the period and
    // inside its last day 9 + 6 + 6 + SAMEDAY = 22 patient days; before its last day 1 March
    // counts none of its open stays (its census holds none other): 9 + 6 + 0 + 1 = 16. Beds 9
    // (north 5, south 4). The averages divide by the days counted as the patient days count
    // them: after the period and inside its last day its 3 days (27 bed days: 22 patient days
    // are 7.33 a day, 81.48 %); before its last day 28 and 29 February (18 bed days: 16 are 8.00
    // a day, 88.89 %). For 1 March alone that is one day, and none before it has come: no rate.
    // A patient's days in the census of 1 March stop at the day of the moment as well.
    void censusAtThreeMoments_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QVariantList>("procedureArguments");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("fields");
        // Prefixes that keep only some lines, for reports whose other lines depend on data not
        // checked here.
        QTest::addColumn<QStringList>("only");   // the lines that begin with one of these; none: every line
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QStringList>("expected");

        // One report definition with its expected figures at each of the three moments; add turns
        // it into three data rows.
        struct Case
        {
            const char* name;
            QString report;
            QString procedure;
            QVariantList procedureArguments;
            QVariantList values;
            QStringList fields;
            QStringList only;
            QStringList after;
            // Inside the last day, 1 March 14:00.
            QStringList today;   // inside the last day
            QStringList before;
        };
        // Every case is added as three rows named "<case>, <moment>", each with its own moment and
        // expected lines.
        const auto add = [](const Case& c) {
            const QList<std::pair<const char*, std::pair<QDateTime, QStringList>>> moments{
                {"after the period", {QDateTime(QDate(2024, 3, 2), QTime(7, 30)), c.after}},
                {"inside its last day", {QDateTime(QDate(2024, 3, 1), QTime(14, 0)), c.today}},
                {"before its last day", {QDateTime(QDate(2024, 2, 29), QTime(14, 0)), c.before}},
            };
            for (const auto& [when, moment] : moments)
                QTest::addRow("%s, %s", c.name, when) << c.report << c.procedure << c.procedureArguments << c.values << c.fields
                                                      << c.only << moment.first << moment.second;
        };
        // The daily dialog's value, 1 March as today.
        const QVariantList day{"03/01/2024"};
        // The period of every period report below.
        const QVariantList period{"02/28/2024", "03/01/2024"};
        const QString statistics = QStringLiteral("Patient_Data..sp_Adm_Statistics");

        // The daily censuses: the same patients at every moment. Their days up to 1 March:
        // MOTHER, NEWBORN and MOVED from 28 February 3, LONGSTAY from 20 February 11, MIDNIGHT
        // from 1 March 1, STAYING from 29 February 2; before 1 March has come, up to 29 February:
        // a day less each, MIDNIGHT none.
        const QStringList byStation{"NORTH WING | N102 | 24000008 | 3", "NORTH WING | N102 | 24000009 | 3",
                                    "SOUTH WING | S201 | 24000001 | 11", "SOUTH WING | S201 | 24000011 | 1",
                                    "SOUTH WING | S202 | 24000006 | 3", "SOUTH WING | S202 | 24000020 | 2"};
        // Before 1 March has come each patient has a day less and MIDNIGHT, admitted at 1 March
        // 00:00, none; who is listed is the same.
        add({"census by station", "CensusByStation", {}, {}, day, {"Station", "RoomID", "IDNum", "Days"}, {}, byStation, byStation,
             {"NORTH WING | N102 | 24000008 | 2", "NORTH WING | N102 | 24000009 | 2", "SOUTH WING | S201 | 24000001 | 10",
              "SOUTH WING | S201 | 24000011 | 0", "SOUTH WING | S202 | 24000006 | 2", "SOUTH WING | S202 | 24000020 | 1"}});
        const QStringList all{"MEDICINE | 24000001 | SOUTH WING", "MEDICINE | 24000011 | SOUTH WING", "MEDICINE | 24000006 | SOUTH WING",
                              "MEDICINE | 24000020 | SOUTH WING", "NEWBORN | 24000009 | NORTH WING", "OBSTETRICS | 24000008 | NORTH WING"};
        // The daily dialog gives every station as an empty text.
        add({"all patients", "CensusAllPatient", {}, {}, {"03/01/2024", QString()}, {"Service", "IDNum", "Station"}, {}, all, all, all});
        // The day's movements do not depend on the moment: north 4 - 1 moved out - 1 discharged =
        // 2, south 2 + 1 admitted + 1 moved in = 4.
        const QStringList summary{"NORTH WING | 4 | 0 | 0 | 1 | 1 | 0 | 2", "SOUTH WING | 2 | 1 | 1 | 0 | 0 | 0 | 4"};
        const QStringList movement{"Station", "AtStart", "Admitted", "MovedIn", "MovedOut", "Discharged", "Deaths", "AtEnd"};
        add({"summary", "Summary", {}, {}, day, movement, {}, summary, summary, summary});
        // The start census of 1 March is 6, STAYING included; one transfer, MOVED's.
        const QStringList grand{"Census at the start of the day | Patients | 6", "Room transfers | Transfers | 1",
                                "Census at the end of the day | Patients | 6",
                                "Census at the end of the day by accommodation | PRIVATE | 2",
                                "Census at the end of the day by accommodation | WARD | 4",
                                "Census at the end of the day by plan | Company - PORT SHIPPING CO. | 1",
                                "Census at the end of the day by plan | Insurance or HMO - MEDCARE HMO | 2",
                                "Census at the end of the day by plan | Self-pay | 3",
                                "Census at the end of the day by PHIC membership | Not members | 5",
                                "Census at the end of the day by PHIC membership | PHIC members | 1"};
        // Only the census and transfer lines are compared; the admission and discharge lines are
        // left out.
        add({"grand census", "GrandCensus", {}, {}, day, {"Section", "Item", "Figure"}, {"Census", "Room"}, grand, grand, grand});
        // 6 patient days of 9 bed days give 66.67; before 1 March has come the rate is left blank,
        // as no day of it has passed.
        add({"grand census's occupancy", "GrandCensus", {}, {}, day, {"Section", "Figure", "Rate"}, {"Beds"},
             {"Beds and occupancy | 9 | ", "Beds and occupancy |  | 66.67"}, {"Beds and occupancy | 9 | ", "Beds and occupancy |  | 66.67"},
             {"Beds and occupancy | 9 | ", "Beds and occupancy |  | "}});
        const QStringList narrativeFields{"CensusStart", "CensusEnd", "Admissions", "Discharges", "Transfers", "Beds", "Occupancy"};
        // The same counts at every moment; before the day the occupancy prints "-".
        add({"narrative", "NarrativeReport", {}, {}, day, narrativeFields, {}, {"6 | 6 | 1 | 1 | 1 | 9 | 66.67"},
             {"6 | 6 | 1 | 1 | 1 | 9 | 66.67"}, {"6 | 6 | 1 | 1 | 1 | 9 | -"}});
        const QStringList nursingFields{"Station", "Beds", "AtStart", "Admitted", "MovedIn", "MovedOut", "Discharged", "Deaths",
                                        "AtEnd", "Occupancy"};
        const QStringList nursing{"NORTH WING | 5 | 4 | 0 | 0 | 1 | 1 | 0 | 2 | 40.00", "SOUTH WING | 4 | 2 | 1 | 1 | 0 | 0 | 0 | 4 | 100.00"};
        // North 2 of 5 beds is 40.00, south 4 of 4 is 100.00; before the day both print "-".
        add({"nursing statistics", "Nursing_Statistics", {}, {}, day, nursingFields, {}, nursing, nursing,
             {"NORTH WING | 5 | 4 | 0 | 0 | 1 | 1 | 0 | 2 | -", "SOUTH WING | 4 | 2 | 1 | 1 | 0 | 0 | 0 | 4 | -"}});
        const QStringList statisticsFields{"CensusStart", "Admissions", "Discharges", "CensusEnd", "PatientDays", "Days",
                                           "DailyCensus", "Occupancy"};
        // Before the day no day is counted: 0 patient days over 0 days and "-" for both averages,
        // while the census and movement counts stand.
        add({"daily statistics", "Statistics", statistics, {"03/01/2024", "03/01/2024"},
             {"Report Date: 03/01/2024", "Daily Hospital Statistics", 1}, statisticsFields, {}, {"6 | 1 | 1 | 6 | 6 | 1 | 6.00 | 66.67"},
             {"6 | 1 | 1 | 6 | 6 | 1 | 6.00 | 66.67"}, {"6 | 1 | 1 | 6 | 0 | 0 | - | -"}});
        // The ward's 6 beds hold 4 at the end of 1 March: MIDNIGHT and STAYING join the two still
        // there.
        const QStringList occupancy{"ICU | 1 | 0 | 1", "PRIVATE | 2 | 2 | 0", "WARD | 6 | 4 | 2"};
        add({"occupancy", "Occupancy", {}, {}, day, {"Accomodation", "Beds", "Occupied", "Vacant"}, {}, occupancy, occupancy, occupancy});
        // The day before (29 Feb: TWODAYS still in) and the day (1 Mar).
        const QStringList doctors{"REYES, JOSE | 2 | 2", "SANTOS, ANA | 4 | 4"};
        add({"doctors", "Doctors", {}, {}, {"02/29/2024"}, {"Doctor", "DayBefore", "TheDay"}, {}, doctors, doctors, doctors});
        // S201 holds LONGSTAY and MIDNIGHT only: the revoked admission placed there is not
        // confined; N101 is empty after TWODAYS and MOVED left.
        const QStringList rooms{"N101 | 0 | 2", "N102 | 2 | 0", "N103 | 0 | 1", "S201 | 2 | 0", "S202 | 2 | 0", "S203 | 0 | 0"};
        add({"rooms", "CensusByRoomStatus", {}, {}, day, {"RoomID", "Confined", "Vacant"}, {}, rooms, rooms, rooms});
        const QStringList financial{"PRIVATE | 24000008", "PRIVATE | 24000009", "WARD | 24000001", "WARD | 24000011", "WARD | 24000006",
                                    "WARD | 24000020"};
        add({"financial status", "FinancialStatus", {}, {}, {"03/01/2024", "MAIN ST."}, {"Accomodation", "IDNum"}, {}, financial,
             financial, financial});
        const QStringList deposits{"NORTH WING | 24000008", "NORTH WING | 24000009", "SOUTH WING | 24000001", "SOUTH WING | 24000011",
                                   "SOUTH WING | 24000006", "SOUTH WING | 24000020"};
        add({"deposits", "CensusWithDeposits", {}, {}, {"03/01/2024", "2024/03/01"}, {"Station", "IDNum"}, {}, deposits, deposits,
             deposits});
        // All six patients fall under "Not given" at every moment.
        add({"admission types", "AdmissionType", {}, {}, day, {"AdmissionType", "Patients"}, {}, {"Not given | 6"}, {"Not given | 6"},
             {"Not given | 6"}});
        const QStringList adult{"PRIVATE | 1", "WARD | 4"};
        add({"outside critical care", "AccomodationAdult", {}, {}, day, {"Accomodation", "Patients"}, {}, adult, adult, adult});
        // The ICU is empty at the end of 1 March, so no row at any moment.
        add({"critical care, empty at the day's end", "SCUAccomodation", {}, {}, day, {"Accomodation", "Patients"}, {}, {}, {}, {}});
        // Only MOVED's transfer; the revoked admission's N101 to S201 move is not listed.
        const QStringList transfers{"24000006 | N101 | S202"};
        add({"the transfer list", "DailySummaryOfRoomTransfer", {}, {}, day, {"IDNum", "OldRoomID", "NewRoomID"}, {}, transfers,
             transfers, transfers});

        // The period.
        add({"statistics of the period", "Statistics", statistics, period, {"Period: 02/28/2024 - 03/01/2024", "Hospital Statistics", 3},
             statisticsFields, {}, {"4 | 8 | 6 | 6 | 22 | 3 | 7.33 | 81.48"}, {"4 | 8 | 6 | 6 | 22 | 3 | 7.33 | 81.48"},
             {"4 | 8 | 6 | 6 | 16 | 2 | 8.00 | 88.89"}});
        // 1 March before its day: TWODAYS at its start (discharged at 09:00), MIDNIGHT admitted;
        // none of its open stays counted.
        const QStringList dayRows{"DayStart", "CensusStart", "Admissions", "Discharges", "Deaths", "CensusEnd", "PatientDays",
                                  "Days", "DailyCensus", "Occupancy"};
        // Each day's row repeats the period's patient days, days and averages.
        const QStringList monthly{"02/28/2024 | 4 | 5 | 0 | 0 | 9 | 22 | 3 | 7.33 | 81.48",
                                  "02/29/2024 | 9 | 2 | 5 | 2 | 6 | 22 | 3 | 7.33 | 81.48",
                                  "03/01/2024 | 6 | 1 | 1 | 0 | 6 | 22 | 3 | 7.33 | 81.48"};
        const QStringList monthlyBefore{"02/28/2024 | 4 | 5 | 0 | 0 | 9 | 16 | 2 | 8.00 | 88.89",
                                        "02/29/2024 | 9 | 2 | 5 | 2 | 6 | 16 | 2 | 8.00 | 88.89",
                                        "03/01/2024 | 1 | 1 | 1 | 0 | 0 | 16 | 2 | 8.00 | 88.89"};
        // Both monthly summaries give the same day rows.
        add({"monthly summary of activities", "MonthlyCensus_SummaryOfActivities", {}, {}, period, dayRows, {}, monthly, monthly,
             monthlyBefore});
        add({"monthly summary of hospital statistics", "MonthlySummaryOfHospitalStatistics", {}, {}, period, dayRows, {}, monthly,
             monthly, monthlyBefore});
        const QStringList activities{"CensusStart", "Admissions", "Discharges", "Deaths", "CensusEnd", "PatientDays"};
        // The address is passed as a third value after the period.
        add({"summary of activities", "SummaryOfActivities", {}, {}, period + QVariantList{"MAIN ST."}, activities, {},
             {"4 | 8 | 6 | 2 | 6 | 22"}, {"4 | 8 | 6 | 2 | 6 | 22"}, {"4 | 8 | 6 | 2 | 6 | 16"}});
        // North: 5 + 4 + 2 day censuses + SAMEDAY = 12 (before: 1 Mar's MOTHER and NEWBORN not
        // counted, 10); south 4 + 2 + 4 = 10 (before: 6).
        const QStringList byStationFields{"Station", "Beds", "AtStart", "Admitted", "MovedIn", "MovedOut", "Discharged", "Deaths",
                                          "AtEnd", "PatientDays", "DailyCensus", "Occupancy", "AllOccupancy"};
        // North 12 over 3 days is 4.00 and 12 of 15 bed days 80.00 %, south 10 over 3 is 3.33 and
        // 10 of 12 83.33 %; AllOccupancy is the hospital's 81.48. Before: 10 over 2 is 5.00 and
        // 100.00 %, 6 over 2 is 3.00 and 75.00 %.
        const QStringList stations{"NORTH WING | 5 | 0 | 6 | 0 | 1 | 3 | 1 | 2 | 12 | 4.00 | 80.00 | 81.48",
                                   "SOUTH WING | 4 | 4 | 2 | 1 | 0 | 3 | 1 | 4 | 10 | 3.33 | 83.33 | 81.48"};
        add({"statistics by station", "StatisticsByStation", {}, {}, period, byStationFields, {}, stations, stations,
             {"NORTH WING | 5 | 0 | 6 | 0 | 1 | 3 | 1 | 2 | 10 | 5.00 | 100.00 | 88.89",
              "SOUTH WING | 4 | 4 | 2 | 1 | 0 | 3 | 1 | 4 | 6 | 3.00 | 75.00 | 88.89"}});
        // The period's movements per station are the same at every moment.
        const QStringList rangeMovement{"NORTH WING | 0 | 6 | 0 | 1 | 3 | 1 | 2", "SOUTH WING | 4 | 2 | 1 | 0 | 3 | 1 | 4"};
        add({"census by station over the period", "CensusByStationByRange", {}, {}, period, movement, {}, rangeMovement, rangeMovement,
             rangeMovement});
        const QStringList grandRange{"Census at the start of the period | Patients | 4", "Room transfers | Transfers | 1",
                                     "Census at the end of the period | Patients | 6",
                                     "Census at the end of the period by accommodation | PRIVATE | 2",
                                     "Census at the end of the period by accommodation | WARD | 4"};
        // Prefixes that keep the start census, the transfers, the end census and its accommodation
        // lines, leaving out the lines by plan and membership.
        add({"grand census over the period", "GrandCensusByRange", {}, {}, period, {"Section", "Item", "Figure"},
             {"Census at the start", "Room", "Census at the end of the period |", "Census at the end of the period by acc"}, grandRange,
             grandRange, grandRange});
        // Occupancy 81.48 after the period and inside its last day, 88.89 before it, as in the
        // statistics of the period.
        add({"grand census's occupancy over the period", "GrandCensusByRange", {}, {}, period, {"Section", "Figure", "Rate"}, {"Beds"},
             {"Beds and occupancy | 9 | ", "Beds and occupancy |  | 81.48"}, {"Beds and occupancy | 9 | ", "Beds and occupancy |  | 81.48"},
             {"Beds and occupancy | 9 | ", "Beds and occupancy |  | 88.89"}});
        // PORT SHIPPING: LONGSTAY 3 days (before: 2) and SAMEDAY; MEDCARE: MOVED 3 days (2) and
        // MIDNIGHT 1 (0).
        const QStringList hmoFields{"Kind", "Company", "CensusStart", "Admissions", "Discharges", "CensusEnd", "PatientDays"};
        // The census start, admissions, discharges and end census are the same at every moment;
        // only the patient days change.
        const QStringList hmo{"Company | PORT SHIPPING CO. | 1 | 1 | 1 | 1 | 4", "HMO | MEDCARE HMO | 0 | 2 | 0 | 2 | 4"};
        add({"census of HMO and company patients", "CensusHMOCompany", {}, {}, period, hmoFields, {}, hmo, hmo,
             {"Company | PORT SHIPPING CO. | 1 | 1 | 1 | 1 | 3", "HMO | MEDCARE HMO | 0 | 2 | 0 | 2 | 2"}});
        // S202: AUTOPSIED and ABSCONDED one day each, MOVED from 1 Mar, STAYING from 29 Feb; 2 beds: 5 of
        // 6 bed days, before 1 March 3 of 4.
        const QStringList roomFields{"RoomID", "IDNum", "Days", "BedDays", "Occupancy"};
        // 5 patient days of 2 beds × 3 days = 6 bed days is 83.33; before 1 March 3 of 4 is 75.00,
        // MOVED's day there not yet counted.
        const QStringList s202{"S202 | 24000003 | 1 | 5 | 83.33", "S202 | 24000004 | 1 | 5 | 83.33", "S202 | 24000006 | 1 | 5 | 83.33",
                               "S202 | 24000020 | 2 | 5 | 83.33"};
        add({"census by room over the period", "CensusByRoomByRange", {}, {}, period, roomFields, {"S202"}, s202, s202,
             {"S202 | 24000003 | 1 | 3 | 75.00", "S202 | 24000004 | 1 | 3 | 75.00", "S202 | 24000006 | 0 | 3 | 75.00",
              "S202 | 24000020 | 1 | 3 | 75.00"}});
        // Admissions and discharges stay the same; only the patient days shrink before the last
        // day.
        const QStringList load{"REYES, JOSE | 5 | 9 | 3", "SANTOS, ANA | 7 | 13 | 3"};
        add({"doctors' patient load", "DoctorPatientLoadByPeriod", {}, {}, period + QVariantList{"GHN", "MAIN ST."},
             {"Doctor", "Admissions", "PatientDays", "Discharges"}, {}, load, load,
             {"REYES, JOSE | 5 | 7 | 3", "SANTOS, ANA | 7 | 9 | 3"}});

        // The monthly dialog's reports over the same days.
        const QStringList censusFields{"DayStart", "Census", "Hmo", "Company", "SelfPay", "Others"};
        // Before 1 March has come its row counts nobody.
        const QStringList totalHmo{"02/28/2024 | 9 | 1 | 1 | 7 | 0", "02/29/2024 | 6 | 1 | 1 | 4 | 0", "03/01/2024 | 6 | 2 | 1 | 3 | 0"};
        add({"daily census, total and by plan", "DailyCensus_TotalHMO", {}, {}, period, censusFields, {}, totalHmo, totalHmo,
             {"02/28/2024 | 9 | 1 | 1 | 7 | 0", "02/29/2024 | 6 | 1 | 1 | 4 | 0", "03/01/2024 | 0 | 0 | 0 | 0 | 0"}});
        // With no fields named the whole table is compared, its heading row and totals row
        // included: 9 + 6 + 6 = 21.
        const QStringList byService{"Day | MEDICINE | NEWBORN | OBSTETRICS | Total", "02/28/2024 | 7 | 1 | 1 | 9",
                                    "02/29/2024 | 4 | 1 | 1 | 6", "03/01/2024 | 4 | 1 | 1 | 6", "Total | 15 | 3 | 3 | 21"};
        // Before the day 1 March's cells are blank with a total of 0, and the grand total is 9 + 6
        // = 15.
        add({"daily census by service", "DailyCensus_by_Service", {}, {}, period, {}, {}, byService, byService,
             {"Day | MEDICINE | NEWBORN | OBSTETRICS | Total", "02/28/2024 | 7 | 1 | 1 | 9", "02/29/2024 | 4 | 1 | 1 | 6",
              "03/01/2024 |  |  |  | 0", "Total | 11 | 2 | 2 | 15"}});
        // A blank cell stands for no patients of that type that day.
        const QStringList byCase{"Day | House | Private | Service | Total", "02/28/2024 | 2 | 5 | 2 | 9", "02/29/2024 |  | 5 | 1 | 6",
                                 "03/01/2024 |  | 4 | 2 | 6", "Total | 2 | 14 | 5 | 21"};
        add({"daily census by case type", "DailyCensus_by_PatientType", {}, {}, period, {}, {}, byCase, byCase,
             {"Day | House | Private | Service | Total", "02/28/2024 | 2 | 5 | 2 | 9", "02/29/2024 |  | 5 | 1 | 6",
              "03/01/2024 |  |  |  | 0", "Total | 2 | 10 | 3 | 15"}});
        // MOTHER, the one PHIC member: 3 days (before: 2).
        const QStringList membershipFields{"MemberGroup", "Admissions", "Discharges", "PatientDays", "PatientDayShare"};
        // The share of the period's patient days: 3 of 22 is 13.64 and 19 of 22 86.36; before the
        // last day 2 of 16 is 12.50 and 14 of 16 87.50.
        const QStringList membership{"PHIC members | 1 | 0 | 3 | 13.64", "NON-PHIC | 7 | 6 | 19 | 86.36"};
        add({"membership", "Membership", QStringLiteral("Patient_Data..sp_Adm_Membership"), period,
             {"Period: 02/28/2024 - 03/01/2024", "Mothly Statistical Report", 3}, membershipFields, {}, membership, membership,
             {"PHIC members | 1 | 0 | 2 | 12.50", "NON-PHIC | 7 | 6 | 14 | 87.50"}});
        // Ward (6 beds): 6 + 4 + 4 (before: 6 + 4 + 0); private (2): 2 + 2 + 2 + SAMEDAY (2 + 2 + 0
        // + 1); ICU (1): DIED. Over 3 days, before 1 March over 2, whatever day count is given.
        const QStringList accommodation{"Accomodation", "PatientDays", "DailyCensus", "Occupancy", "TotalCensus", "TotalOccupancy"};
        // ICU 1 over 3 days is 0.33 and 1 of 3 bed days 33.33; private 7 over 3 is 2.33 and 7 of 6
        // is 116.67, above 100 because SAMEDAY adds a day; ward 14 over 3 is 4.67 and 14 of 18
        // 77.78.
        const QStringList accommodations{"ICU | 1 | 0.33 | 33.33 | 7.33 | 81.48", "PRIVATE | 7 | 2.33 | 116.67 | 7.33 | 81.48",
                                         "WARD | 14 | 4.67 | 77.78 | 7.33 | 81.48"};
        add({"occupancy by accommodation", "OccupanyReport", {}, {}, period + QVariantList{"MAIN ST.", 3}, accommodation, {},
             accommodations, accommodations,
             {"ICU | 1 | 0.50 | 50.00 | 8.00 | 88.89", "PRIVATE | 5 | 2.50 | 125.00 | 8.00 | 88.89",
              "WARD | 10 | 5.00 | 83.33 | 8.00 | 88.89"}});
        // Service cases admitted in the period: STAYING 2 days (before: 1), MIDNIGHT 1 (0).
        add({"service patients", "rptTotalMonthlyServicePatients", QStringLiteral("Patient_Data..sp_Adm_ServicePatients"), period,
             {"Report Month"}, {"Service", "Admissions", "PatientDays"}, {}, {"MEDICINE | 2 | 3"}, {"MEDICINE | 2 | 3"},
             {"MEDICINE | 2 | 1"}});
        // The admissions by company and HMO; before the last day MIDNIGHT adds no day.
        const QStringList hmoAdmitted{"Company | PORT SHIPPING CO. | 1 | 1", "HMO | MEDCARE HMO | 2 | 4"};
        add({"HMO patients admitted", "rptTotalMonthlyHMOPatients_Format2", QStringLiteral("Patient_Data..sp_Adm_HMOCompany_Format2"),
             period, {"For the period"}, {"Kind", "Company", "Admissions", "PatientDays"}, {}, hmoAdmitted, hmoAdmitted,
             {"Company | PORT SHIPPING CO. | 1 | 1", "HMO | MEDCARE HMO | 2 | 2"}});
    }
    void censusAtThreeMoments()
    {
        QFETCH(QString, report);
        QFETCH(QString, procedure);
        QFETCH(QVariantList, procedureArguments);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, only);
        QFETCH(QDateTime, moment);
        QFETCH(QStringList, expected);

        // Inserted before openPrepared so that the preparing procedure already sees STAYING and
        // the revoked admission.
        insertStayingAndRevokedTransfer();
        auto opened = openPrepared(report, procedure, procedureArguments, values);
        // Unlike the other slots, the row's own moment is used here.
        opened->run(conn(), {Session, QStringLiteral("CLERK1"), moment});
        QStringList lines = figures(*opened, fields);
        // Without prefixes every line is compared; otherwise only the lines starting with one of
        // them.
        if (!only.isEmpty())
            lines.removeIf([&](const QString& line) {
                return std::none_of(only.cbegin(), only.cend(), [&](const QString& start) { return line.startsWith(start); });
            });
        QCOMPARE(lines, expected);
    }

    // The statistics' death list by every road: the general one gives it the period; the sites
    // with their own statistics give the daily report five values and the monthly three, and
    // open no subreport. The list keeps to the period the statement recorded. Deaths:
    // AUTOPSIED and DIED, both discharged 29 February.
    void statisticsDeathListByEveryRoad_data()
    {
        QTest::addColumn<QVariantList>("period");            // sp_Adm_Statistics
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QVariantList>("subreportValues");   // empty: no subreport opened
        QTest::addColumn<QStringList>("deaths");
        const QVariantList leapDay{"02/29/2024", "02/29/2024"};
        const QVariantList february{"02/01/2024", "02/29/2024"};
        const QVariantList march{"03/01/2024", "03/31/2024"};
        const QStringList both{AutopsiedIDNum, DiedIDNum};
        QTest::newRow("daily, general") << leapDay << QVariantList{"Report Date: 02/29/2024", "Daily Hospital Statistics", 1}
                                        << leapDay << both;
        // The daily report given five values and no subreport values: the list still shows both
        // deaths from the recorded period.
        QTest::newRow("daily at KEV and HOQ: five values")
            << leapDay << QVariantList{"Report Date: 02/29/2024", "Daily Hospital Statistics", 1, "02/29/2024", "02/29/2024"}
            << QVariantList() << both;
        // A recorded day without deaths: the list is empty and the deaths figure is 0.
        QTest::newRow("daily at KEV and HOQ, a day without deaths")
            << QVariantList{"03/01/2024", "03/01/2024"}
            << QVariantList{"Report Date: 03/01/2024", "Daily Hospital Statistics", 1, "03/01/2024", "03/01/2024"}
            << QVariantList() << QStringList();
        QTest::newRow("monthly, general") << february << QVariantList{"Report Month: February, 2024", "Mothly Statistical Report", 29}
                                          << february << both;
        // Three values and no subreport values, again listing both deaths of February.
        QTest::newRow("monthly at KEV, WISB and HOQ: three values")
            << february << QVariantList{"Report Month: February, 2024", "Monthly Statistical Report", 29} << QVariantList() << both;
        // March has no deaths, so the list and the count are empty and 0.
        QTest::newRow("monthly at KEV, WISB and HOQ, a month without deaths")
            << march << QVariantList{"Report Month: March, 2024", "Monthly Statistical Report", 31} << QVariantList()
            << QStringList();
    }
    void statisticsDeathListByEveryRoad()
    {
        QFETCH(QVariantList, period);
        QFETCH(QVariantList, values);
        QFETCH(QVariantList, subreportValues);
        QFETCH(QStringList, deaths);
        // The period is recorded first; the death list keeps to it.
        conn().callProc(QStringLiteral("Patient_Data..sp_Adm_Statistics"), period);
        auto statistics = Report::open(ShippedReports::path(QStringLiteral("Statistics")));
        for (int i = 0; i < values.size(); ++i)
            statistics->setParameterValue(i, values.at(i));
        // The subreport is taken once and its values set only when the row gives any; it is read
        // back after the run.
        Report& deathList = statistics->subreport(QStringLiteral("DeathCounts"));
        for (int i = 0; i < subreportValues.size(); ++i)
            deathList.setParameterValue(i, subreportValues.at(i));
        // Runs at the default moment, after the fixture's days.
        statistics->run(conn(), context());
        // The list's admission numbers, autopsied first.
        QCOMPARE(figures(deathList, {"IDNum"}), deaths);
        // The statistics' own deaths figure equals the number of listed deaths.
        QCOMPARE(figures(*statistics, {"Deaths"}), QStringList{QString::number(deaths.size())});
    }

    // The census by station with its summary for 29 February, as the pages read.
    void censusByStationReadsBackAsText()
    {
        // Prepared for 29 February with the empty station that selects every station.
        conn().callProc(QStringLiteral("Patient_Data..sp_Adm_CensusByStation"), {QStringLiteral("2024/02/29"), QString()});
        auto census = Report::open(ShippedReports::path(QStringLiteral("CensusByStation")));
        census->NameText = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        // Address and user appear as the second heading line and on the printing line.
        census->AddressText = QStringLiteral("MAIN ST.,PORT AREA");
        census->UserText = QStringLiteral("CLERK ONE");
        census->setParameterValue(0, QStringLiteral("02/29/2024"));
        // The summary subreport gets the same day.
        census->subreport(QStringLiteral("Summary")).setParameterValue(0, QStringLiteral("02/29/2024"));
        census->run(conn(), context());
        // The whole report, summary included, fits on one page.
        QCOMPARE(census->pages().pageCount(), 1);
        // The page text line by line: fields on a line are joined by two spaces and Days counts to
        // the day after 29 February, so LONGSTAY from 20 February has 10.
        const QStringList golden{
            "GENERAL HOSPITAL OF THE NORTH",
            "MAIN ST.,PORT AREA",
            "Census Report by Station",
            "As of the end of 02/29/2024",
            "Printed: 03/02/2024 07:30 AM  User: CLERK ONE",
            "Room  Name  Hosp. No.  Adm. No.  Admitted  Days  Service  Doctor",
            "NORTH WING",
            "N101  MOVED, PAT M  H0006  24000006  02/28/2024  2  MEDICINE  REYES, JOSE",
            "N101  TWODAYS, PAT M  H0005  24000005  02/28/2024  2  MEDICINE  SANTOS, ANA",
            "N102  MOTHER, PAT M  H0008  24000008  02/28/2024  2  OBSTETRICS  REYES, JOSE",
            "N102  NEWBORN, PAT M  H0009  24000009  02/28/2024  2  NEWBORN  SANTOS, ANA",
            "Patients in NORTH WING: 4",
            "SOUTH WING",
            "S201  LONGSTAY, PAT M  H0001  24000001  02/20/2024  10  MEDICINE  SANTOS, ANA",
            "Patients in SOUTH WING: 1",
            "Patients confined: 5",
            "Census summary of the day",
            // Right-aligned headings side by side leave a heading's gap, going on over a second line.
            "Station  Census at  Admissions  Transfers in  Transfers  Discharges  Deaths  Census at",
            "start  out  end",
            "NORTH WING  5  1  0  0  2  1  4",
            "SOUTH WING  4  0  0  0  3  1  1",
            "Total  9  1  0  0  5  2  5",
            "Page 1 of 1",
        };
        // Compared in full, so any change in order, spacing or wording fails.
        QCOMPARE(census->pages().pageText(0).split(QLatin1Char('\n')), golden);
    }
};

} // namespace tst_countingreports

// Runs the test class as its own executable.
KORVIS_TEST_MAIN(tst_countingreports::tst_CountingReports)
#include "tst_countingreports.moc"
