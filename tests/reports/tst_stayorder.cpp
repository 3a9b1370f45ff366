#include "CountingFixture.h"
#include "ShippedReports.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportDefinition.h"
#include "platform/sql/Conn.h"
#include "platform/sql/QueryPlan.h"
#include "platform/suite/CountingWords.h"
#include "platform/suite/Suite.h"

#include <QtTest>

#include <algorithm>

namespace tst_stayorder {

namespace {

using namespace CountingFixture;

// Admitted on 1 March 09:00 into N101. The first move, N101 to S201, was saved late with the
// time of its saving, 3 March 08:00; the second, S201 to S202, typed afterwards with its true,
// earlier time, 2 March 20:00. The record holds S202.
const QString OutOfOrderIDNum = QStringLiteral("24000050");

QDateTime at(int day, int hour)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, 0));
}

void admitOutOfOrder(Conn& conn)
{
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H0050', 'ORDER', 'OUT', 'OF')"));
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, RoomID, ServiceID, AttendingDr1, PatientCode, HospPlan) "
                                "VALUES (?, 'H0050', ?, 'S202', '1', 'D1', 'N', 'P')"),
                 {OutOfOrderIDNum, SqlDate::bind(at(1, 9))});
    const QString move = QStringLiteral("INSERT INTO Patient_Data.tbAdmRoomTransfer (IDNum, OldRoomID, NewRoomID, TransferDate, Clerk) "
                                        "VALUES (?, ?, ?, ?, 'CLERK1')");
    conn.execute(move, {OutOfOrderIDNum, QStringLiteral("N101"), QStringLiteral("S201"), SqlDate::bind(at(3, 8))});
    conn.execute(move, {OutOfOrderIDNum, QStringLiteral("S201"), QStringLiteral("S202"), SqlDate::bind(at(2, 20))});
}

// Older rows hold moves dated outside their stay: one typed before its admission (STRAY BEFORE,
// admitted 3 March 10:00 into N101, moved to S201 "on 2 March 23:00"), one after its discharge
// (STRAY AFTER, in S201 from 1 March 08:00 to 2 March 12:00, moved to N101 "on 3 March 09:00").
const QString MovedBeforeIDNum = QStringLiteral("24000051");
const QString MovedAfterIDNum = QStringLiteral("24000052");

void admitWithStrayMoves(Conn& conn)
{
    const QString patient = QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, ServiceID, "
                                           "AttendingDr1, PatientCode, HospPlan) VALUES (?, ?, ?, ?, ?, '1', 'D1', 'N', 'P')");
    const QString move = QStringLiteral("INSERT INTO Patient_Data.tbAdmRoomTransfer (IDNum, OldRoomID, NewRoomID, TransferDate, Clerk) "
                                        "VALUES (?, ?, ?, ?, 'CLERK1')");
    conn.execute(patient, {MovedBeforeIDNum, QStringLiteral("H0051"), SqlDate::bind(at(3, 10)), QVariant(), QStringLiteral("S201")});
    conn.execute(move, {MovedBeforeIDNum, QStringLiteral("N101"), QStringLiteral("S201"), SqlDate::bind(at(2, 23))});
    conn.execute(patient, {MovedAfterIDNum, QStringLiteral("H0052"), SqlDate::bind(at(1, 8)), SqlDate::bind(at(2, 12)), QStringLiteral("N101")});
    conn.execute(move, {MovedAfterIDNum, QStringLiteral("S201"), QStringLiteral("N101"), SqlDate::bind(at(3, 9))});
}

// The IDNums a word gives over a span, in order.
QStringList idNumsOf(Conn& conn, const QString& word, const QDateTime& from, const QDateTime& to)
{
    const PositionalStatement statement = positionalStatement(
        CountingWords::expand(QStringLiteral("SELECT DISTINCT w.IDNum FROM ") + word + QStringLiteral(" w ORDER BY w.IDNum"), conn.engine()));
    const QVariantMap values{{QStringLiteral("from"), SqlDate::bind(from)}, {QStringLiteral("to"), SqlDate::bind(to)}};
    QStringList ids;
    for (Recordset rs = conn.query(statement.sql, statement.bound(values)); !rs.eof(); rs.MoveNext())
        ids.append(rs.text(QStringLiteral("IDNum")));
    return ids;
}

// The rooms {STAYS} gives an admission over a span, in the order of its stays' beginnings.
QStringList roomsOf(Conn& conn, const QString& idNum, const QDateTime& from, const QDateTime& to, const QString& which = QString())
{
    const PositionalStatement statement = positionalStatement(CountingWords::expand(
        QStringLiteral("SELECT s.RoomID FROM {STAYS :from, :to} s WHERE s.IDNum = :id") + which + QStringLiteral(" ORDER BY s.StayFrom, s.RoomID"),
        conn.engine()));
    const QVariantMap values{{QStringLiteral("from"), SqlDate::bind(from)}, {QStringLiteral("to"), SqlDate::bind(to)}, {QStringLiteral("id"), idNum}};
    QStringList rooms;
    for (Recordset rs = conn.query(statement.sql, statement.bound(values)); !rs.eof(); rs.MoveNext())
        rooms.append(rs.text(QStringLiteral("RoomID")));
    return rooms;
}

} // namespace

// Moves typed out of date order: the stays follow the moves in the order they were made, so the
// room admitted into is the first move's old room, the room of now the patient's record, and no
// moment finds the patient in two rooms.
class tst_StayOrder : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    Conn& conn() { return db->conn(); }

    std::shared_ptr<Report> run(const QString& name, const QVariantList& values)
    {
        auto report = Report::open(ShippedReports::path(name));
        for (int i = 0; i < values.size(); ++i)
            report->setParameterValue(i, values.at(i));
        for (const ReportSubreport& sub : report->definition().subreports)
            for (int i = 0; i < report->subreport(sub.name).parameterCount(); ++i)
                report->subreport(sub.name).setParameterValue(i, values.value(i));
        report->run(conn(), {1, QStringLiteral("CLERK1"), QDateTime(QDate(2024, 3, 4), QTime(7, 30))});
        return report;
    }

private Q_SLOTS:
    void initTestCase() { Suite::registerProcedures(); }

    void init()
    {
        db = std::make_unique<TestDatabase>();
        conn().setLogSequence(1);
        insertAll(conn());
        admitOutOfOrder(conn());
        admitWithStrayMoves(conn());
    }

    void cleanup() { db.reset(); }

    void oneRoomAtEveryMoment_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QStringList>("rooms");
        QTest::newRow("out of order: before the earliest move") << OutOfOrderIDNum << at(2, 19) << QStringList{QStringLiteral("N101")};
        QTest::newRow("out of order: at the earliest move") << OutOfOrderIDNum << at(2, 20) << QStringList{QStringLiteral("N101")};
        QTest::newRow("out of order: after it") << OutOfOrderIDNum << at(2, 21) << QStringList{QStringLiteral("S202")};
        QTest::newRow("out of order: after the late one") << OutOfOrderIDNum << at(3, 9) << QStringList{QStringLiteral("S202")};
        QTest::newRow("out of order: before the admission") << OutOfOrderIDNum << at(1, 8) << QStringList();
        QTest::newRow("in order: before the move") << MovedIDNum << QDateTime(QDate(2024, 2, 29), QTime(23, 0)) << QStringList{QStringLiteral("N101")};
        QTest::newRow("in order: after it") << MovedIDNum << at(1, 1) << QStringList{QStringLiteral("S202")};
    }

    void oneRoomAtEveryMoment()
    {
        QFETCH(QString, idNum);
        QFETCH(QDateTime, moment);
        QFETCH(QStringList, rooms);
        QCOMPARE(roomsOf(conn(), idNum, moment, moment), rooms);
    }

    void firstAndLastStayAreTheMovesFirstAndLast()
    {
        const QDateTime from = at(1, 0);
        const QDateTime to = at(5, 0);
        QCOMPARE(roomsOf(conn(), OutOfOrderIDNum, from, to, QStringLiteral(" AND s.FirstStay = 1")), QStringList{QStringLiteral("N101")});
        QCOMPARE(roomsOf(conn(), OutOfOrderIDNum, from, to, QStringLiteral(" AND s.LastStay = 1")), QStringList{QStringLiteral("S202")});
        Recordset record = conn().query(QStringLiteral("SELECT RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {OutOfOrderIDNum});
        QCOMPARE(record.text(QStringLiteral("RoomID")), QStringLiteral("S202"));
    }

    // The dated list prints the room admitted into; the census of a later day the room of now.
    void reportsPrintTheRoomsOfTheMoves()
    {
        const auto admitted = run(QStringLiteral("DailyAdmissionList"), {QStringLiteral("03/01/2024")});
        QStringList listed;
        for (const QString& row : ShippedReports::figures(*admitted, {QStringLiteral("IDNum"), QStringLiteral("RoomID")}))
            if (row.startsWith(OutOfOrderIDNum))
                listed.append(row);
        QCOMPARE(listed, QStringList{OutOfOrderIDNum + QStringLiteral(" | N101")});

        const auto census = run(QStringLiteral("CensusByStation"), {QStringLiteral("03/03/2024")});
        QStringList confined;
        for (const QString& row : ShippedReports::figures(*census, {QStringLiteral("IDNum"), QStringLiteral("RoomID")}))
            if (row.startsWith(OutOfOrderIDNum))
                confined.append(row);
        QCOMPARE(confined, QStringList{OutOfOrderIDNum + QStringLiteral(" | S202")});
    }

    // Census at start + admissions + transfers in - transfers out - discharges = census at end, on
    // every station line, for days and periods over moves typed out of date order and moves dated
    // outside their stay: the movement counts the moves at the moments the censuses take for them.
    void stationLinesBalance_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QVariantList>("values");
        for (const char* name : {"Summary", "Nursing_Statistics"})
            for (int day = 1; day <= 5; ++day)
                QTest::addRow("%s of %d March", name, day) << QString::fromLatin1(name) << QVariantList{QStringLiteral("03/%1/2024").arg(day, 2, 10, QLatin1Char('0'))};
        for (const char* name : {"CensusByStationByRange", "StatisticsByStation"}) {
            QTest::addRow("%s of 2 March", name) << QString::fromLatin1(name) << QVariantList{QStringLiteral("03/02/2024"), QStringLiteral("03/02/2024")};
            QTest::addRow("%s of 3 March", name) << QString::fromLatin1(name) << QVariantList{QStringLiteral("03/03/2024"), QStringLiteral("03/03/2024")};
            QTest::addRow("%s of 1-5 March", name) << QString::fromLatin1(name) << QVariantList{QStringLiteral("03/01/2024"), QStringLiteral("03/05/2024")};
            QTest::addRow("%s of February", name) << QString::fromLatin1(name) << QVariantList{QStringLiteral("02/01/2024"), QStringLiteral("02/29/2024")};
        }
    }

    void stationLinesBalance()
    {
        QFETCH(QString, definition);
        QFETCH(QVariantList, values);
        const auto report = run(definition, values);
        const QStringList lines = ShippedReports::figures(*report, {QStringLiteral("Station"), QStringLiteral("AtStart"), QStringLiteral("Admitted"),
                                                                   QStringLiteral("MovedIn"), QStringLiteral("MovedOut"), QStringLiteral("Discharged"),
                                                                   QStringLiteral("AtEnd")});
        QVERIFY(!lines.isEmpty());
        for (const QString& line : lines) {
            const QStringList f = line.split(QStringLiteral(" | "));
            QCOMPARE(f.size(), 7);
            const int computed = f[1].toInt() + f[2].toInt() + f[3].toInt() - f[4].toInt() - f[5].toInt();
            QVERIFY2(computed == f[6].toInt(), qPrintable(line));
        }
    }

    // A move dated outside its stay counts at the stay's edge: the one typed before the admission
    // at the admission, the one after the discharge at the discharge.
    void strayMovesCountWithinTheirStay_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<QStringList>("moves");
        QTest::newRow("before the admission, on its date") << MovedBeforeIDNum << at(2, 0) << at(3, 10) << QStringList();
        QTest::newRow("before the admission, at it") << MovedBeforeIDNum << at(3, 10) << at(4, 0) << QStringList{QStringLiteral("N101 S201")};
        QTest::newRow("after the discharge, at it") << MovedAfterIDNum << at(2, 0) << at(3, 0) << QStringList{QStringLiteral("S201 N101")};
        QTest::newRow("after the discharge, on its date") << MovedAfterIDNum << at(3, 0) << at(4, 0) << QStringList();
        QTest::newRow("out of order: both on the earlier date") << OutOfOrderIDNum << at(2, 0) << at(3, 0)
                                                              << QStringList{QStringLiteral("N101 S201"), QStringLiteral("S201 S202")};
        QTest::newRow("out of order: none on the later") << OutOfOrderIDNum << at(3, 0) << at(4, 0) << QStringList();
    }

    void strayMovesCountWithinTheirStay()
    {
        QFETCH(QString, idNum);
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(QStringList, moves);
        const PositionalStatement statement = positionalStatement(CountingWords::expand(
            QStringLiteral("SELECT m.OldRoomID, m.NewRoomID FROM {MOVES :from, :to} m WHERE m.IDNum = :id ORDER BY m.TransferSeq"), conn().engine()));
        const QVariantMap values{{QStringLiteral("from"), SqlDate::bind(from)}, {QStringLiteral("to"), SqlDate::bind(to)}, {QStringLiteral("id"), idNum}};
        QStringList found;
        for (Recordset rs = conn().query(statement.sql, statement.bound(values)); !rs.eof(); rs.MoveNext())
            found.append(rs.text(QStringLiteral("OldRoomID")) + QLatin1Char(' ') + rs.text(QStringLiteral("NewRoomID")));
        QCOMPARE(found, moves);
    }

    // Every stay that overlaps a span is read, whichever index finds it: a short one by its
    // discharge near the span, a long one (more than a month) by the long stays' index, an open one
    // by its missing discharge; the words agree with the rule itself over stays of every kind, the
    // views of the stays with the words.
    void everyOverlappingStayIsRead_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        const QDateTime noon(QDate(2021, 6, 15), QTime(12, 0));
        QTest::newRow("a moment") << noon << noon;
        QTest::newRow("a day") << QDateTime(QDate(2021, 6, 15), QTime(0, 0)) << QDateTime(QDate(2021, 6, 16), QTime(0, 0));
        QTest::newRow("a month") << QDateTime(QDate(2021, 6, 1), QTime(0, 0)) << QDateTime(QDate(2021, 7, 1), QTime(0, 0));
        QTest::newRow("a year") << QDateTime(QDate(2021, 1, 1), QTime(0, 0)) << QDateTime(QDate(2022, 1, 1), QTime(0, 0));
        QTest::newRow("reversed") << QDateTime(QDate(2021, 7, 1), QTime(0, 0)) << QDateTime(QDate(2021, 6, 1), QTime(0, 0));
    }

    void everyOverlappingStayIsRead()
    {
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        struct Stay
        {
            const char* idNum;
            QDateTime admitted;
            QDateTime discharged;
        };
        const QDateTime june15(QDate(2021, 6, 15), QTime(12, 0));
        const std::vector<Stay> stays{
            {"25000001", june15.addDays(-2), june15.addDays(2)},          // short, around the middle
            {"25000002", june15.addDays(-100), june15.addDays(100)},      // long, far past both ends
            {"25000003", june15.addDays(-31), june15.addDays(1)},         // a month and a day
            {"25000004", june15.addDays(-400), june15.addSecs(-3600)},    // over a year, ending just before
            {"25000005", june15.addDays(-5), QDateTime()},                // still confined
            {"25000006", june15.addDays(-3000), QDateTime()},             // confined for years
            {"25000007", june15.addDays(40), june15.addDays(45)},         // after
            {"25000008", june15.addDays(-45), june15.addDays(-40)},       // before
            {"25000009", june15, june15},                                 // a moment long
            {"25000010", june15.addDays(1), june15.addDays(-1)},          // discharged before admitted
            {"25000011", june15.addDays(-20), june15.addDays(20)},        // short enough, but past the span's end
        };
        const QString insert = QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, ServiceID, "
                                              "AttendingDr1, PatientCode, HospPlan) VALUES (?, ?, ?, ?, 'N101', '1', 'D1', 'N', 'P')");
        const QString watcher = QStringLiteral("INSERT INTO Patient_Data.tbAdmWatcherMaster (watcherID, IDNum, HospNum, LastName, FirstName, "
                                               "RoomID, AdmDate, DcrDate, AdmClerk) VALUES (?, ?, ?, 'WATCHER', 'W', 'N101', ?, ?, 'CLERK1')");
        conn().execute(QStringLiteral("DELETE FROM Patient_Data.tbAdmRoomTransfer"));
        conn().execute(QStringLiteral("DELETE FROM Patient_Data.tbAdmWatcherMaster"));
        conn().execute(QStringLiteral("DELETE FROM Patient_Data.tbPatient"));
        QStringList expected;
        for (const Stay& stay : stays) {
            const QString id = QString::fromLatin1(stay.idNum);
            const QVariant discharged = stay.discharged.isValid() ? QVariant(SqlDate::bind(stay.discharged)) : QVariant();
            conn().execute(insert, {id, id, SqlDate::bind(stay.admitted), discharged});
            conn().execute(watcher, {QLatin1Char('W') + id.right(4), id, id, SqlDate::bind(stay.admitted), discharged});
            if (stay.admitted < to && (!stay.discharged.isValid() || stay.discharged >= from))
                expected.append(id);
        }
        for (const char* word : {"{ADMISSIONS :from, :to}", "{STAYS :from, :to}", "{BEDSTAYS :from, :to}"})
            QCOMPARE(idNumsOf(conn(), QString::fromLatin1(word), from, to), expected);
        QCOMPARE(idNumsOf(conn(), QStringLiteral("(SELECT b.* FROM Patient_Data.vwAdmBedStay b WHERE b.Kind = 'W')"), from, to).size(), int(stays.size()));
        const QString viewed = QStringLiteral("(SELECT v.* FROM Patient_Data.vwAdmStay v WHERE v.StayFrom < :to AND (v.StayTo IS NULL OR v.StayTo >= :from))");
        QCOMPARE(idNumsOf(conn(), viewed, from, to), expected);
    }

    // A site's own definition, copied from an older census that read the views of the stays, keeps
    // printing: the views hold the words' stays.
    void aSiteDefinitionReadingTheViewsPrints()
    {
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("OldCensus.rpt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("report-definition 1\n"
                   "title Old census\n"
                   "kind list\n"
                   "param day date\n"
                   "query\n"
                   "SELECT s.IDNum, s.RoomID FROM Patient_Data.vwAdmStay s\n"
                   " WHERE s.StayFrom < :day_to AND (s.StayTo IS NULL OR s.StayTo >= :day_to)\n"
                   "UNION ALL\n"
                   "SELECT b.IDNum, b.RoomID FROM Patient_Data.vwAdmBedStay b\n"
                   " WHERE b.Kind = 'W' AND b.StayFrom < :day_to AND (b.StayTo IS NULL OR b.StayTo >= :day_to)\n"
                   " ORDER BY 1, 2\n"
                   "end\n"
                   "column IDNum \"Adm. No.\" 30mm\n"
                   "column RoomID \"Room\" 20mm\n");
        file.close();
        auto report = Report::open(file.fileName());
        report->setParameterValue(0, QStringLiteral("03/02/2024"));
        report->run(conn(), {1, QStringLiteral("CLERK1"), QDateTime(QDate(2024, 3, 4), QTime(7, 30))});
        const QStringList rows = ShippedReports::figures(*report, {QStringLiteral("IDNum"), QStringLiteral("RoomID")});
        QVERIFY(rows.contains(OutOfOrderIDNum + QStringLiteral(" | S202")));
        QVERIFY(rows.contains(MovedIDNum + QStringLiteral(" | S202")));
    }

    // The words read what overlaps their span by the discharge's index, bounded from both ends, and
    // the long stays by theirs, and find a stay's days by the calendar's index of day ends: the
    // admission date's index would read every admission of the years before the span, and a range
    // of the calendar walk it from its first day. SQLite
    // plans without figures, by the statement alone; PostgreSQL's plans follow its figures.
    void wordsReadByTheirIndexes_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("used");
        QTest::newRow("admissions") << "{ADMISSIONS :from, :to}" << QStringList{QStringLiteral("ixPatientDcrDate"), QStringLiteral("ixPatientLongStay")};
        QTest::newRow("stays") << "{STAYS :from, :to}"
                               << QStringList{QStringLiteral("ixPatientDcrDate"), QStringLiteral("ixPatientLongStay"), QStringLiteral("ixRoomTransferMove")};
        QTest::newRow("moves") << "{MOVES :from, :to}" << QStringList{QStringLiteral("ixPatientLongStay"), QStringLiteral("ixRoomTransferMove")};
        QTest::newRow("bed stays") << "{BEDSTAYS :from, :to}"
                                   << QStringList{QStringLiteral("ixAdmWatcherMasterDcrDate"), QStringLiteral("ixAdmWatcherMasterLongStay")};
        QTest::newRow("day census") << "{DAYCENSUS :from, :to}" << QStringList{QStringLiteral("ixPatientDcrDate"), QStringLiteral("ixCalendarDayEnd")};
        QTest::newRow("room day census") << "{ROOMDAYCENSUS :from, :to}" << QStringList{QStringLiteral("ixCalendarDayEnd")};
    }

    void wordsReadByTheirIndexes()
    {
        if (conn().engine() != Engine::SQLite)
            QSKIP("PostgreSQL plans by its figures of the tables");
        QFETCH(QString, word);
        QFETCH(QStringList, used);
        const PositionalStatement statement = positionalStatement(
            CountingWords::expand(QStringLiteral("SELECT COUNT(*) FROM ") + word + QStringLiteral(" w"), conn().engine()));
        const QVariantMap values{{QStringLiteral("from"), SqlDate::bind(at(1, 0))}, {QStringLiteral("to"), SqlDate::bind(at(2, 0))},
                                 {QStringLiteral("printed_to"), SqlDate::bind(at(5, 0))}};
        const QString plan = queryPlan(conn(), statement.sql, statement.bound(values)).join(QLatin1Char('\n'));
        for (const QString& index : used)
            QVERIFY2(plan.contains(index), qPrintable(plan));
        QVERIFY2(!plan.contains(QLatin1String("ixPatientAdmDate")), qPrintable(plan));
        // A discharge's index read from the span's start alone reads every discharge since: a
        // span years back would cost what the years after it hold. Only the long stays' own index,
        // of a few rows, is read from one end.
        QVERIFY2(!plan.contains(QLatin1String("DcrDate (DcrDate>?)")), qPrintable(plan));
        QVERIFY2(!plan.contains(QLatin1String("DayStart<")), qPrintable(plan));
    }

    // PostgreSQL finds the few long stays as few, by its figures of a stay's length: by the columns'
    // figures alone it took a third of all stays for long ones, and joined a day's census years back
    // to every admission by a hash of them all.
    void longStaysAreFiguredAsFew()
    {
        if (conn().engine() != Engine::PostgreSQL)
            QSKIP("SQLite plans without figures");
        conn().execute(QStringLiteral("DELETE FROM Patient_Data.tbAdmRoomTransfer"));
        conn().execute(QStringLiteral("DELETE FROM Patient_Data.tbPatient"));
        const QString insert = QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, ServiceID, "
                                              "AttendingDr1, PatientCode, HospPlan) VALUES (?, ?, ?, ?, 'N101', '1', 'D1', 'N', 'P')");
        const QDateTime first(QDate(2021, 1, 1), QTime(9, 0));
        for (int n = 0; n < 300; ++n) {
            const QString id = QString::number(26000000 + n);
            const QDateTime admitted = first.addDays(n);
            const int days = n % 100 == 0 ? 100 : 3;
            conn().execute(insert, {id, id, SqlDate::bind(admitted), SqlDate::bind(admitted.addDays(days))});
        }
        conn().execute(QStringLiteral("ANALYZE Patient_Data.tbPatient"));
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient a WHERE a.AdmDate < ? AND ")
            + CountingWords::longStay(QStringLiteral("a."), conn().engine());
        const QStringList plan = queryPlan(conn(), sql, {SqlDate::bind(first.addYears(5))});
        static const QRegularExpression estimate(QStringLiteral(R"(on tbpatient a .*rows=(\d+))"));
        const auto found = std::find_if(plan.cbegin(), plan.cend(), [](const QString& line) { return estimate.match(line).hasMatch(); });
        QVERIFY2(found != plan.cend(), qPrintable(plan.join(QLatin1Char('\n'))));
        QVERIFY2(estimate.match(*found).captured(1).toInt() <= 10, qPrintable(plan.join(QLatin1Char('\n'))));
    }
};

} // namespace tst_stayorder

KORVIS_TEST_MAIN(tst_stayorder::tst_StayOrder)
#include "tst_stayorder.moc"
