#include "TestDatabase.h"
#include "platform/sql/DbError.h"
#include "platform/sql/Procedures.h"
#include "platform/suite/Schema.h"

#include <QtTest>

// The session connection on the engine the environment names.
class TestConn : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    int echoCalls = 0;

private Q_SLOTS:
    void initTestCase()
    {
        qInfo("engine: %s", qPrintable(TestDatabase::engineName()));
        Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Test_Echo"),
                        [this](Conn& conn, const QVariantList& args) {
                            ++echoCalls;
                            return ProcResult{conn.query(QStringLiteral("SELECT CAST(? AS TEXT) AS Echo"),
                                                         {Procedures::arg(args, 0)}),
                                              {{QStringLiteral("@Out"), Procedures::arg(args, 1)}}};
                        });
    }
    void init() { db = std::make_unique<TestDatabase>(); }
    void cleanup() { db.reset(); }

    void procedureSpellings_data()
    {
        QTest::addColumn<QString>("spelling");
        QTest::newRow("two dots") << "Patient_Data..sp_Test_Echo";
        QTest::newRow("dbo") << "Patient_Data.dbo.sp_Test_Echo";
        QTest::newRow("upper case") << "PATIENT_DATA..SP_TEST_ECHO";
        QTest::newRow("lower case dbo") << "patient_data.dbo.sp_test_echo";
        QTest::newRow("blanks around") << "  Patient_data..Sp_Test_Echo ";
    }
    void procedureSpellings()
    {
        QFETCH(QString, spelling);
        const int before = echoCalls;
        ProcResult result = db->conn().callProc(spelling, {QStringLiteral("hello"), QStringLiteral("@out value")});
        QCOMPARE(echoCalls, before + 1);
        QCOMPARE(result.rows.text(QStringLiteral("echo")), QStringLiteral("hello"));
        QCOMPARE(result.outputs.value(QStringLiteral("@Out")).toString(), QStringLiteral("@out value"));
    }

    void unknownProcedureNamesItself()
    {
        try {
            db->conn().callProc(QStringLiteral("Patient_Data..sp_NoSuchThing"));
            QFAIL("an unknown procedure must raise");
        } catch (const DbError& e) {
            QVERIFY(e.description().contains(QLatin1String("sp_NoSuchThing")));
        }
    }

    void transactionOverTwoDatabases_data()
    {
        QTest::addColumn<bool>("commit");
        QTest::newRow("commit") << true;
        QTest::newRow("rollback") << false;
    }
    void transactionOverTwoDatabases()
    {
        QFETCH(bool, commit);
        Conn& conn = db->conn();
        conn.BeginTrans();
        conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES (?, ?)"),
                     {QStringLiteral("9"), QStringLiteral("NINTH")});
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName) VALUES (?, ?, ?)"),
                     {QStringLiteral("E9"), QStringLiteral("NINE"), QStringLiteral("NORA")});
        if (commit)
            conn.CommitTrans();
        else
            conn.RollbackTrans();
        QVERIFY(!conn.inTransaction());

        // Read from another workstation: only committed rows are there.
        auto other = db->openAnother();
        const int expected = commit ? 1 : 0;
        QCOMPARE(other->query(QStringLiteral("SELECT StationID FROM Build_File.tbCoStation WHERE StationID = ?"),
                              {QStringLiteral("9")}).RecordCount(), expected);
        QCOMPARE(other->query(QStringLiteral("SELECT EmployeeID FROM Patient_Data.tbAdmUsers WHERE EmployeeID = ?"),
                              {QStringLiteral("E9")}).RecordCount(), expected);
    }

    void failedStatementInsideTransactionRollsBackWhole()
    {
        Conn& conn = db->conn();
        conn.BeginTrans();
        conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES (?, ?)"),
                     {QStringLiteral("8"), QStringLiteral("EIGHTH")});
        QVERIFY_THROWS_EXCEPTION(DbError, conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES (?, ?)"),
                                                       {QStringLiteral("8"), QStringLiteral("DUPLICATE")}));
        conn.RollbackTrans();
        QVERIFY(conn.query(QStringLiteral("SELECT StationID FROM Build_File.tbCoStation")).isEmpty());
    }

    void textRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("apostrophe") << QStringLiteral("O'BRIEN");
        QTest::newRow("statement end") << QStringLiteral("A; DROP TABLE Build_File.tbCoStation; --");
        QTest::newRow("comment") << QStringLiteral("-- nothing after");
        QTest::newRow("enye") << QStringLiteral("PEÑAFLOR, SANTO NIÑO");
        QTest::newRow("quotes and backslash") << QStringLiteral("\"x\" \\ `y`");
    }
    void textRoundTrip()
    {
        QFETCH(QString, text);
        Conn& conn = db->conn();
        conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES (?, ?)"),
                     {QStringLiteral("1"), text});
        Recordset rs = conn.query(QStringLiteral("SELECT StationID, Station FROM Build_File.tbCoStation WHERE Station = ?"), {text});
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.text(QStringLiteral("STATION")), text);
        QCOMPARE(conn.query(QStringLiteral("SELECT StationID FROM Build_File.tbCoStation")).RecordCount(), 1);
    }

    void dateTimeRoundTrip_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::newRow("leap day afternoon") << QDateTime(QDate(1980, 2, 29), QTime(13, 5, 7));
        QTest::newRow("milliseconds") << QDateTime(QDate(2026, 12, 13), QTime(23, 59, 59, 987));
        QTest::newRow("midnight") << QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    }
    void dateTimeRoundTrip()
    {
        QFETCH(QDateTime, moment);
        Conn& conn = db->conn();
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LoginDate) VALUES (?, ?, ?)"),
                     {1, QStringLiteral("E1"), SqlDate::bind(moment)});
        Recordset rs = conn.query(QStringLiteral("SELECT LoginDate, LogOutDate FROM Patient_Data.tbAdm_UserLogin WHERE LoginDate >= ?"),
                                  {SqlDate::bind(moment.addSecs(-1))});
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.dateTime(QStringLiteral("LoginDate")), moment);
        QVERIFY(rs.isNull(QStringLiteral("LogOutDate")));
    }

    void nullIsNotEmptyText()
    {
        Conn& conn = db->conn();
        conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, MiddleName) VALUES (?, ?, ?)"),
                     {QStringLiteral("D1"), QString(""), QVariant()});
        Recordset rs = conn.query(QStringLiteral("SELECT LastName, MiddleName FROM Build_File.tbCoDoctor"));
        QVERIFY(!rs.isNull(QStringLiteral("LastName")));
        QCOMPARE(rs.text(QStringLiteral("LastName")), QString());
        QVERIFY(rs.isNull(QStringLiteral("MiddleName")));
        QCOMPARE(rs.textOrEmpty(QStringLiteral("MiddleName")), QString());
        try {
            rs.text(QStringLiteral("MiddleName"));
            QFAIL("a null read as text must raise");
        } catch (const NullValueError& e) {
            QVERIFY(e.description().contains(QLatin1String("Invalid use of Null")));
            QVERIFY(e.description().contains(QLatin1String("MiddleName")));
        }
        QVERIFY_THROWS_EXCEPTION(NullValueError, rs.integer(QStringLiteral("middlename")));
    }

    void amountsStayExact()
    {
        Conn& conn = db->conn();
        conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, RoomRate, RoomInRate) VALUES (?, ?, ?)"),
                     {QStringLiteral("R1"), Money::parse(QStringLiteral("1234567.8912"))->toVariant(), QVariant()});
        Recordset rs = conn.query(QStringLiteral("SELECT RoomRate, RoomInRate FROM Build_File.tbCoRoom"));
        QCOMPARE(rs.money(QStringLiteral("RoomRate")).units(), Q_INT64_C(12345678912));
        QCOMPARE(rs.moneyOrZero(QStringLiteral("RoomInRate")), Money());
    }

    void driverErrorCarriesDescription()
    {
        try {
            db->conn().query(QStringLiteral("SELECT Anything FROM Patient_Data.tbNoSuchTable"));
            QFAIL("a failing statement must raise");
        } catch (const DbError& e) {
            QVERIFY2(e.description().contains(QLatin1String("tbnosuchtable"), Qt::CaseInsensitive), qPrintable(e.description()));
        }
    }

    void unknownFieldIsAnError()
    {
        Recordset rs = db->conn().query(QStringLiteral("SELECT 1 AS One"));
        QCOMPARE(rs.integer(QStringLiteral("ONE")), 1);
        QVERIFY_THROWS_EXCEPTION(DbError, rs.value(QStringLiteral("Two")));
        rs.MoveNext();
        QVERIFY(rs.eof());
        QVERIFY_THROWS_EXCEPTION(DbError, rs.value(QStringLiteral("One")));
    }

    void schemaUpgradeIsIdempotent()
    {
        Schema::upgrade(db->conn());
        QCOMPARE(Schema::currentVersion(db->conn()), Schema::latestVersion());
        auto other = db->openAnother();
        Schema::upgrade(*other);
        QCOMPARE(Schema::currentVersion(*other), Schema::latestVersion());
    }

    void commandTimeout()
    {
        db->conn().setCommandTimeout(120);
        QCOMPARE(db->conn().CommandTimeout(), 120);
        QVERIFY(db->conn().serverNow().isValid());
    }
};

QTEST_GUILESS_MAIN(TestConn)
#include "tst_conn.moc"
