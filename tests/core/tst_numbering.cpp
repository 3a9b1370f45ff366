/*
 * Tests how new admission and file numbers are handed out. GetNewIDNum and RequestNewIDNum both
 * draw from the admission series into handOver().CurrentIDNum, and GetNewFileNum draws from the
 * file series into handOver().NewHospNum, each as eight zero-padded digits. Numbers come from
 * procedures run on the session connection inside the caller's transaction, so a rollback returns
 * the number and a commit spends it. NumberSeries is also tested directly for counters past 32
 * bits and for a spent range. Tests that need two workstations open a second connection, either on
 * this thread or on a StationThread. Failure cases swap registered procedures and restore them on
 * scope exit.
 */
#include "ScriptedPrompt.h"
#include "SessionDatabase.h"
#include "StationThread.h"
#include "TestMain.h"
#include "core/HandOver.h"
#include "core/Numbering.h"
#include "core/Session.h"
#include "platform/sql/DbError.h"
#include "platform/sql/Procedures.h"
#include "platform/suite/NumberSeries.h"
#include "platform/suite/Suite.h"

#include <QtTest>

#include <limits>

namespace tst_numbering {

// New admission and file numbers: drawn from the number series inside the caller's
// transaction, never twice for two saved records, whatever the workstations do at once.
class TestNumbering : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;

    static QString outputOf(Conn& conn, const char* procedure, const char* output)
    {
        // Runs the procedure with no arguments and returns the named output parameter as text.
        return conn.callProc(QLatin1String(procedure)).outputs.value(QLatin1String(output)).toString();
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<SessionDatabase>();
    }
    void cleanup()
    {
        db.reset();
    }

    void seriesStartWithoutSeedAndCount()
    {
        // No series row yet: the procedures create it and begin at 1.
        QVERIFY(GetNewIDNum());
        QCOMPARE(handOver().CurrentIDNum, QStringLiteral("00000001"));
        QVERIFY(RequestNewIDNum());
        QCOMPARE(handOver().CurrentIDNum, QStringLiteral("00000002"));
        QVERIFY(GetNewFileNum());
        QCOMPARE(handOver().NewHospNum, QStringLiteral("00000001"));
        QVERIFY(GetNewFileNum());
        QCOMPARE(handOver().NewHospNum, QStringLiteral("00000002"));
    }

    void demoDataSeedsBothSeries()
    {
        Suite::seedDemoData(db->conn());
        // The clerk's first admission follows the demo's own.
        const int lastDemoAdmission =
            db->conn().query(QStringLiteral("SELECT MAX(CAST(IDNum AS INTEGER)) AS N FROM Patient_Data.tbPatient")).integer(QStringLiteral("N"));
        QVERIFY(lastDemoAdmission > 0);
        QVERIFY(GetNewIDNum());
        // The expected number is the demo's highest admission plus one, padded to eight digits: 12
        // would give "00000013".
        QCOMPARE(handOver().CurrentIDNum, QStringLiteral("%1").arg(lastDemoAdmission + 1, 8, 10, QLatin1Char('0')));
        QVERIFY(GetNewFileNum());
        // Seeding demo data leaves the file series still starting at 00000001.
        QCOMPARE(handOver().NewHospNum, QStringLiteral("00000001"));
    }

    void numbersAlreadySavedArePassedOver()
    {
        // Admissions 1 and 2 and file number 1 are already saved with no series row, so the draws
        // pass over them to 3 and 2.
        db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum) VALUES (?, ?)"),
                           {QStringLiteral("00000001"), QStringLiteral("H1")});
        db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum) VALUES (?, ?)"),
                           {QStringLiteral("00000002"), QStringLiteral("H1")});
        db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, FileNum) VALUES (?, ?)"),
                           {QStringLiteral("H1"), QStringLiteral("00000001")});
        QVERIFY(GetNewIDNum());
        QCOMPARE(handOver().CurrentIDNum, QStringLiteral("00000003"));
        QVERIFY(GetNewFileNum());
        QCOMPARE(handOver().NewHospNum, QStringLiteral("00000002"));
    }

    void rolledBackNumberIsDrawnAgain()
    {
        Conn& conn = db->conn();
        conn.BeginTrans();
        QVERIFY(GetNewIDNum());
        QCOMPARE(handOver().CurrentIDNum, QStringLiteral("00000001"));
        // Rolling back returns the counter, so the same 00000001 is drawn again; once a patient
        // with it is committed, the next draw is 2.
        conn.RollbackTrans();

        conn.BeginTrans();
        QVERIFY(GetNewIDNum());
        QCOMPARE(handOver().CurrentIDNum, QStringLiteral("00000001"));
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum) VALUES (?, ?)"),
                     {handOver().CurrentIDNum, QStringLiteral("H1")});
        conn.CommitTrans();

        QVERIFY(GetNewIDNum());
        QCOMPARE(handOver().CurrentIDNum, QStringLiteral("00000002"));
    }

    // A counter read whole past 32 bits (a site numbering reservations from ten digits), and a
    // series that cannot give its next number, its width's digits or its counter's range spent:
    // the save that asked stores nothing and the counter stays where it was.
    void countersPastThirtyTwoBits_data()
    {
        // A width of 0 means unpadded; each accepted row draws the counter plus one, across
        // 2147483647, the largest signed 32-bit value.
        QTest::addColumn<qint64>("counter");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("drawn");   // empty: refused
        QTest::addColumn<QString>("refusal");
        const QString runOut = QStringLiteral("The reservation numbers have run out: the series has reached %1, %2. "
                                              "Please tell the system administrator.");
        QTest::newRow("two below 32 bits' end") << Q_INT64_C(2147483646) << 0 << "2147483647" << QString();
        QTest::newRow("at 32 bits' end") << Q_INT64_C(2147483647) << 0 << "2147483648" << QString();
        QTest::newRow("past 32 bits") << Q_INT64_C(2147483648) << 0 << "2147483649" << QString();
        QTest::newRow("ten digits") << Q_INT64_C(9999999991) << 10 << "9999999992" << QString();
        QTest::newRow("the last of ten digits") << Q_INT64_C(9999999998) << 10 << "9999999999" << QString();
        // At 9999999999 with width 10 the series refuses, and the message names the last number
        // and the limit reached.
        QTest::newRow("ten digits run out") << Q_INT64_C(9999999999) << 10 << QString()
                                            << runOut.arg(QStringLiteral("9999999999"), QStringLiteral("the largest number of 10 digits"));
        // Unpadded, the numbers still fit a column of ten.
        QTest::newRow("ten digits run out, unpadded") << Q_INT64_C(9999999999) << 0 << QString()
                                                      << runOut.arg(QStringLiteral("9999999999"), QStringLiteral("the largest number of 10 digits"));
        // At the largest qint64 the counter itself cannot grow, so the message names the
        // database's range instead of a digit count.
        QTest::newRow("the counter's range run out")
            << std::numeric_limits<qint64>::max() << 0 << QString()
            << runOut.arg(QStringLiteral("9223372036854775807"), QStringLiteral("the largest number the database can count to"));
    }
    void countersPastThirtyTwoBits()
    {
        QFETCH(qint64, counter);
        QFETCH(int, width);
        QFETCH(QString, drawn);
        QFETCH(QString, refusal);
        Conn& conn = db->conn();
        // The series row starts at the row's counter and width, and the waiting list starts empty,
        // so one stored row at most can follow.
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmNumberSeries (SeriesName, LastNumber, Width) VALUES ('ReservationNum', ?, ?)"),
                     {counter, width});
        const NumberSeries reservations(QStringLiteral("ReservationNum"), QStringLiteral("reservation numbers"), 0,
                                        QStringLiteral("SELECT 1 FROM Patient_Data.tbAdmWaitingList WHERE ReservationNum = ?"), {}, 10);
        QString number;
        QString refused;
        try {
            // If draw throws, save is destroyed without commit, so neither the counter change nor
            // the waiting-list row survives.
            Transaction save(conn);
            number = reservations.draw(conn);
            conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName) VALUES (?, 'SANTOS')"), {number});
            save.commit();
        } catch (const DbError& e) {
            refused = e.description();
        }
        // Whether or not the draw was refused, no transaction may be left open.
        QVERIFY(!conn.inTransaction());
        QCOMPARE(refused, refusal);
        QCOMPARE(number, drawn);
        const Recordset stored = conn.query(QStringLiteral("SELECT ReservationNum FROM Patient_Data.tbAdmWaitingList"));
        QCOMPARE(stored.isEmpty() ? QString() : stored.text(QStringLiteral("ReservationNum")), drawn);
        QCOMPARE(stored.RecordCount(), drawn.isEmpty() ? 0 : 1);
        const QString counted = conn.query(QStringLiteral("SELECT CAST(LastNumber AS TEXT) AS N FROM Patient_Data.tbAdmNumberSeries "
                                                          "WHERE SeriesName = 'ReservationNum'"))
                                    .text(QStringLiteral("N"));
        // A refused draw leaves LastNumber at the seeded counter; an accepted one moves it to the
        // drawn number.
        QCOMPARE(counted, drawn.isEmpty() ? QString::number(counter) : drawn);
    }

    // Two workstations, one thread: the second station's save meets the first one's open
    // transaction, gives up after its short time-out, and draws the next number once the
    // first has committed.
    void secondStationWaitsForTheFirst()
    {
        Conn& first = db->conn();
        auto second = db->openAnother();
        // A one-second command time-out makes the blocked second station give up quickly.
        second->setCommandTimeout(1);

        first.BeginTrans();
        // The first station keeps its transaction open after drawing 1, holding the series.
        QCOMPARE(outputOf(first, "Patient_Data..sp_Adm_GetNewIDNum", "@IDNum"), QStringLiteral("00000001"));

        session().conn = second.get();
        // GetNewIDNum now uses the second connection, and KEPT shows that a failed draw leaves the
        // previous number untouched.
        handOver().CurrentIDNum = QStringLiteral("KEPT");
        // The two engines block at different points: SQLite at BeginTrans, the others at the draw
        // inside it.
        if (TestDatabase::engine() == Engine::SQLite) {
            // SQLite takes the write lock when the save begins: the second station waits there.
            QVERIFY_THROWS_EXCEPTION(DbError, second->BeginTrans());
            QVERIFY(!second->inTransaction());
        } else {
            second->BeginTrans();
            ScriptedPrompt script;
            script.expectMessage(QStringLiteral("Unable to assign a new Admission Number"), vbOK);
            QVERIFY(!GetNewIDNum());
            second->RollbackTrans();
        }
        QCOMPARE(handOver().CurrentIDNum, QStringLiteral("KEPT"));

        first.CommitTrans();
        second->BeginTrans();
        // After the first station commits, the second draws 2.
        QVERIFY(GetNewIDNum());
        QCOMPARE(handOver().CurrentIDNum, QStringLiteral("00000002"));
        second->CommitTrans();

        // Alternating transactions keep handing out distinct numbers on both series.
        QStringList drawn;
        for (int round = 0; round < 3; ++round) {
            // Each round gives one admission and one file number per station; the admission series
            // goes on from 3 to 8 and the file series from 1 to 6, interleaved in the expected
            // list.
            for (Conn* station : {&first, second.get()}) {
                station->BeginTrans();
                drawn << outputOf(*station, "Patient_Data..sp_Adm_GetNewIDNum", "@IDNum")
                      << outputOf(*station, "Patient_Data..sp_Adm_GetNewFileNum", "@FileNum");
                station->CommitTrans();
            }
        }
        QCOMPARE(drawn, (QStringList{"00000003", "00000001", "00000004", "00000002", "00000005", "00000003",
                                     "00000006", "00000004", "00000007", "00000005", "00000008", "00000006"}));
    }

    // Two workstations at the same moment: the second one's draw blocks on the counter row
    // until the first commits, then gets the next number.
    void concurrentDrawBlocksUntilCommit()
    {
        Conn& first = db->conn();
        first.BeginTrans();
        QCOMPARE(outputOf(first, "Patient_Data..sp_Adm_GetNewIDNum", "@IDNum"), QStringLiteral("00000001"));

        QString secondNumber, secondError;
        const ConnectionSettings settings = db->settings();
        // The first callable opens its own connection from the same settings on another thread;
        // the second rolls back the first station's transaction if it is still open.
        StationThread station(
            [&] {
                try {
                    auto conn = Conn::open(settings);
                    conn->setCommandTimeout(20);
                    conn->BeginTrans();
                    secondNumber = outputOf(*conn, "Patient_Data..sp_Adm_GetNewIDNum", "@IDNum");
                    conn->CommitTrans();
                } catch (const DbError& e) {
                    secondError = e.description();
                }
            },
            [&] {
                if (first.inTransaction())
                    first.RollbackTrans();
            });
        // finish returns false here while the thread is still blocked on the first station's lock.
        QVERIFY(!station.finish(700));   // still waiting for the first station's lock
        first.CommitTrans();
        // Once the first commits, the thread ends within the longer wait with no error and the
        // next number.
        QVERIFY(station.finish(20000));
        QCOMPARE(secondError, QString());
        QCOMPARE(secondNumber, QStringLiteral("00000002"));
    }

    void failures_data()
    {
        QTest::addColumn<int>("which");         // 0 file number, 1 GetNewIDNum, 2 RequestNewIDNum
        QTest::addColumn<QVariant>("output");   // "<none>": no connection; "<raise>": the procedure fails
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        // GetNewFileNum and GetNewIDNum show a critical message titled "Error"; RequestNewIDNum
        // shows a plain message with no title or icon, passing a procedure failure's own text
        // through.
        const QString file = QStringLiteral("Unable to assign a new Control Number");
        const QString admission = QStringLiteral("Unable to assign a new Admission Number");
        const QString noNumber = QStringLiteral("The database handed out no admission number.");
        const QString error = QStringLiteral("Error");
        QTest::newRow("file, empty") << 0 << QVariant(QString()) << file << error << int(vbCritical);
        QTest::newRow("file, null") << 0 << QVariant() << file << error << int(vbCritical);
        QTest::newRow("file, no connection") << 0 << QVariant(QStringLiteral("<none>")) << file << error << int(vbCritical);
        QTest::newRow("admission, empty") << 1 << QVariant(QString()) << admission << error << int(vbCritical);
        QTest::newRow("admission, null") << 1 << QVariant() << admission << error << int(vbCritical);
        QTest::newRow("admission, no connection") << 1 << QVariant(QStringLiteral("<none>")) << admission << error << int(vbCritical);
        QTest::newRow("well baby, empty") << 2 << QVariant(QString()) << noNumber << QString() << 0;
        QTest::newRow("well baby, null") << 2 << QVariant() << noNumber << QString() << 0;
        const QVariant raise(QStringLiteral("<raise>"));
        const QString failed = QStringLiteral("Series table is locked.");
        QTest::newRow("file, procedure fails") << 0 << raise << file << error << int(vbCritical);
        QTest::newRow("admission, procedure fails") << 1 << raise << admission << error << int(vbCritical);
        QTest::newRow("well baby, procedure fails") << 2 << raise << failed << QString() << 0;
        QTest::newRow("well baby, no connection") << 2 << QVariant(QStringLiteral("<none>"))
                                                  << QStringLiteral("The database connection is not open.") << QString() << 0;
    }
    void failures()
    {
        QFETCH(int, which);
        QFETCH(QVariant, output);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(int, icon);

        const QString procedure = which == 0 ? QStringLiteral("Patient_Data.sp_Adm_GetNewFileNum")
                                             : QStringLiteral("Patient_Data.sp_Adm_GetNewIDNum");
        const QString parameter = which == 0 ? QStringLiteral("@FileNum") : QStringLiteral("@IDNum");
        const ProcFunction original = *Procedures::find(procedure);
        // The registered procedure is saved and put back on scope exit, even when a failing
        // QCOMPARE returns early; section('.', 1) takes the procedure name after "Patient_Data.".
        const auto restore = qScopeGuard([&] { Procedures::add(QStringLiteral("Patient_Data"), procedure.section('.', 1), original); });
        if (output == QVariant(QStringLiteral("<none>")))
            session().conn = nullptr;
        else if (output == QVariant(QStringLiteral("<raise>")))
            Procedures::add(QStringLiteral("Patient_Data"), procedure.section('.', 1), [](Conn&, const QVariantList&) -> ProcResult {
                throw DbError(QStringLiteral("Series table is locked."));
            });
        else
            Procedures::add(QStringLiteral("Patient_Data"), procedure.section('.', 1),
                            [&](Conn&, const QVariantList&) { return ProcResult{{}, {{parameter, output}}}; });

        // Both values are set beforehand so the test can show that a failure changes neither.
        handOver().NewHospNum = QStringLiteral("F-BEFORE");
        handOver().CurrentIDNum = QStringLiteral("A-BEFORE");
        ScriptedPrompt script;
        script.expectMessage(message, vbOK);
        // which picks the helper: 0 for GetNewFileNum, 1 for GetNewIDNum, 2 for RequestNewIDNum.
        const bool result = which == 0 ? GetNewFileNum() : which == 1 ? GetNewIDNum() : RequestNewIDNum();
        QVERIFY(!result);
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.shown()[0].text, message);
        QCOMPARE(script.shown()[0].title, title);
        QCOMPARE(script.shown()[0].icon, icon);
        QCOMPARE(script.shown()[0].buttons, int(vbOKOnly));
        QCOMPARE(handOver().NewHospNum, QStringLiteral("F-BEFORE"));
        QCOMPARE(handOver().CurrentIDNum, QStringLiteral("A-BEFORE"));
    }

    // Inside a save, a failed draw takes back what the procedure wrote, leaves the save able
    // to commit the rest, and tells the clerk only once the transaction has ended.
    void failedDrawInsideSave()
    {
        const QString name = QStringLiteral("sp_Adm_GetNewIDNum");
        const ProcFunction original = *Procedures::find(QStringLiteral("Patient_Data..") + name);
        const auto restore = qScopeGuard([&] { Procedures::add(QStringLiteral("Patient_Data"), name, original); });
        // The procedure writes one row and then repeats StationID 'P'; the test expects that
        // repeat to make it fail after one row is written.
        Procedures::add(QStringLiteral("Patient_Data"), name, [](Conn& conn, const QVariantList&) -> ProcResult {
            conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES ('P', 'BY PROCEDURE')"));
            conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES ('P', 'DUPLICATE')"));
            return {};
        });

        Conn& conn = db->conn();
        ScriptedPrompt script;
        script.expectMessage(QStringLiteral("Unable to assign a new Admission Number"), vbOK);
        {
            Transaction save(conn);
            conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES ('S', 'BY SAVE')"));
            // While the save is still open the draw fails and no message is shown yet.
            QVERIFY(!GetNewIDNum());
            QVERIFY(script.shown().isEmpty());
            save.commit();
        }
        // The message appears once the save has ended, and only the save's own row S is kept; the
        // procedure's P row is taken back.
        QCOMPARE(script.shown().size(), 1);
        const Recordset stations = conn.query(QStringLiteral("SELECT StationID FROM Build_File.tbCoStation ORDER BY StationID"));
        QCOMPARE(stations.RecordCount(), 1);
        QCOMPARE(stations.text(QStringLiteral("StationID")), QStringLiteral("S"));
    }
};

} // namespace tst_numbering

KORVIS_TEST_MAIN(tst_numbering::TestNumbering)
#include "tst_numbering.moc"
