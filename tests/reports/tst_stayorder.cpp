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

    // The words read what overlaps their span by the discharge's index and find a stay's days by
    // the calendar's index of day ends: the admission date's index would read every admission of
    // the years before the span, and a range of the calendar walk it from its first day. SQLite
    // plans without figures, by the statement alone; PostgreSQL's plans follow its figures.
    void wordsReadByTheirIndexes_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("used");
        QTest::newRow("admissions") << "{ADMISSIONS :from, :to}" << QStringList{QStringLiteral("ixPatientDcrDate")};
        QTest::newRow("stays") << "{STAYS :from, :to}" << QStringList{QStringLiteral("ixPatientDcrDate"), QStringLiteral("ixRoomTransferMove")};
        QTest::newRow("bed stays") << "{BEDSTAYS :from, :to}" << QStringList{QStringLiteral("ixAdmWatcherMasterDcrDate")};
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
        QVERIFY2(!plan.contains(QLatin1String("DayStart<")), qPrintable(plan));
    }
};

} // namespace tst_stayorder

KORVIS_TEST_MAIN(tst_stayorder::tst_StayOrder)
#include "tst_stayorder.moc"
