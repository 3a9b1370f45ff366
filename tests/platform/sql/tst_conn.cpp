#include "DatabaseLog.h"
#include "StationThread.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "platform/sql/DbError.h"
#include "platform/sql/Procedures.h"
#include "platform/suite/Schema.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>
#include <QtTest>

#include <future>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace tst_conn {

// The session connection on the engine the environment names.
namespace {

// A file's permission bits, as the system keeps them.
int modeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// How a workstation gives its zone: the setting as it is, or the path of the zone's file (after a
// colon, as the C library also reads it), or the path of a copy of that file.
enum class ZoneGiven { AsIs, ByFilePath, ByColonFilePath, ByCopiedFile };

} // namespace

} // namespace tst_conn

Q_DECLARE_METATYPE(tst_conn::ZoneGiven)

namespace tst_conn {

class TestConn : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    int echoCalls = 0;

    static void insertStation(Conn& conn, const char* id, const char* name)
    {
        conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES (?, ?)"),
                     {QLatin1String(id), QLatin1String(name)});
    }
    // PostgreSQL: whether the server shows the connection of that backend waiting for a lock,
    // looked at for up to 20 seconds.
    static bool seenWaitingForALock(Conn& watcher, int pid)
    {
        QElapsedTimer looked;
        looked.start();
        while (looked.elapsed() < 20000) {
            if (watcher.query(QStringLiteral("SELECT COUNT(*) AS N FROM pg_locks WHERE pid = ? AND NOT granted"), {pid})
                    .integer(QStringLiteral("N")) > 0)
                return true;
            QThread::msleep(20);
        }
        return false;
    }
    static QStringList stationIds(Conn& conn)
    {
        QStringList ids;
        for (Recordset rs = conn.query(QStringLiteral("SELECT StationID FROM Build_File.tbCoStation ORDER BY StationID"));
             !rs.eof(); rs.MoveNext())
            ids << rs.text(QStringLiteral("StationID"));
        return ids;
    }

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
        Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Test_Fail"), [](Conn&, const QVariantList&) -> ProcResult {
            throw DbError(QStringLiteral("The procedure refused."));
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

    // Procedure arguments read as the server converted them; '' is zero, false or no date.
    void typedProcedureArguments_data()
    {
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QString>("integer");   // "error" when the conversion must raise
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("date");
        QTest::newRow("empty text") << QVariant(QString()) << "0" << "0.0000" << "0" << "";
        QTest::newRow("null") << QVariant() << "0" << "0.0000" << "0" << "";
        QTest::newRow("whole number") << QVariant(QStringLiteral(" 12 ")) << "12" << "12.0000" << "1" << "error";
        QTest::newRow("amount") << QVariant(QStringLiteral("1,234.5678")) << "error" << "1234.5678" << "error" << "error";
        QTest::newRow("C++ bool") << QVariant(true) << "1" << "1.0000" << "1" << "error";
        QTest::newRow("stored date") << SqlDate::bind(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)))
                                     << "error" << "error" << "error" << "2026-01-02 03:04:05";
        QTest::newRow("Money") << QVariant::fromValue(Money::fromUnits(5)) << "error" << "0.0005" << "error" << "error";
    }
    void typedProcedureArguments()
    {
        QFETCH(QVariant, argument);
        const QVariantList arguments{argument};
        auto read = [](auto fn) {
            try {
                return fn();
            } catch (const DbError&) {
                return QStringLiteral("error");
            }
        };
        QTEST(read([&] { return QString::number(Procedures::argInteger(arguments, 0)); }), "integer");
        QTEST(read([&] { return Procedures::argMoney(arguments, 0).toString(4); }), "money");
        QTEST(read([&] { return QString::number(Procedures::argFlag(arguments, 0)); }), "flag");
        QTEST(read([&] { return SqlDate::text(Procedures::argDate(arguments, 0)); }), "date");
        // A missing argument reads as an empty one.
        QCOMPARE(Procedures::argInteger(arguments, 5), 0);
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

    // A save that catches a failed statement and commits anyway must not be told it saved
    // (PostgreSQL answers such a COMMIT with a silent rollback; SQLite would keep half).
    void failedStatementSpoilsTheCommit_data()
    {
        QTest::addColumn<bool>("failInProcedure");
        QTest::newRow("statement") << false;
        QTest::newRow("procedure") << true;
    }
    void failedStatementSpoilsTheCommit()
    {
        QFETCH(bool, failInProcedure);
        Conn& conn = db->conn();
        Transaction save(conn);
        insertStation(conn, "8", "EIGHTH");
        try {
            if (failInProcedure)
                conn.callProc(QStringLiteral("Patient_Data..sp_Test_Fail"));
            else
                insertStation(conn, "8", "DUPLICATE");
            QFAIL("the failing step must raise");
        } catch (const DbError&) {
        }
        try {
            save.commit();
            QFAIL("the commit must raise");
        } catch (const DbError& e) {
            QVERIFY2(e.description().startsWith(QLatin1String("The transaction was cancelled by an earlier error: ")),
                     qPrintable(e.description()));
        }
        QVERIFY(!conn.inTransaction());
        QCOMPARE(stationIds(*db->openAnother()), QStringList());
        // The connection is usable again.
        insertStation(conn, "9", "NINTH");
        QCOMPARE(stationIds(conn), QStringList{"9"});
    }

    void guardRollsBackWhenLeftEarly()
    {
        Conn& conn = db->conn();
        try {
            Transaction save(conn);
            insertStation(conn, "7", "SEVENTH");
            throw std::runtime_error("the clerk's data was refused");
        } catch (const std::runtime_error&) {
        }
        QVERIFY(!conn.inTransaction());
        QCOMPARE(stationIds(conn), QStringList());
    }

    // A report reads in a read-only transaction: it sees the rows, cannot write, and the
    // connection writes again once it has ended, however it ended.
    void readOnlyTransactionRefusesWrites_data()
    {
        QTest::addColumn<bool>("commit");
        QTest::newRow("committed") << true;
        QTest::newRow("left early") << false;
    }
    void readOnlyTransactionRefusesWrites()
    {
        QFETCH(bool, commit);
        Conn& conn = db->conn();
        insertStation(conn, "1", "FIRST");
        {
            Transaction read(conn, TransactionMode::ReadOnly);
            QCOMPARE(stationIds(conn), QStringList{QStringLiteral("1")});
            QVERIFY_THROWS_EXCEPTION(DbError, insertStation(conn, "2", "SECOND"));
            if (commit)
                QVERIFY_THROWS_EXCEPTION(DbError, read.commit());
        }
        QVERIFY(!conn.inTransaction());
        insertStation(conn, "3", "THIRD");
        QCOMPARE(stationIds(conn), QStringList({QStringLiteral("1"), QStringLiteral("3")}));
    }

    // A step run through tolerate() may fail without spoiling the save: what it wrote is taken
    // back, the rest commits, and the caller still hears of the failure.
    void toleratedStepLeavesTheSaveSound_data()
    {
        QTest::addColumn<bool>("swallowsItsOwnError");
        QTest::newRow("step raises") << false;
        QTest::newRow("step catches its own error") << true;
    }
    void toleratedStepLeavesTheSaveSound()
    {
        QFETCH(bool, swallowsItsOwnError);
        Conn& conn = db->conn();
        Transaction save(conn);
        insertStation(conn, "1", "BEFORE");
        bool raised = false;
        try {
            conn.tolerate([&] {
                insertStation(conn, "2", "INSIDE THE STEP");
                try {
                    insertStation(conn, "1", "DUPLICATE");
                } catch (const DbError&) {
                    if (!swallowsItsOwnError)
                        throw;
                }
            });
        } catch (const DbError&) {
            raised = true;
        }
        QVERIFY(raised);
        insertStation(conn, "3", "AFTER");
        QCOMPARE(conn.tolerate([&] { return stationIds(conn); }), (QStringList{"1", "3"}));
        save.commit();
        QCOMPARE(stationIds(*db->openAnother()), (QStringList{"1", "3"}));
    }

    void toleratedStepOutsideTransaction()
    {
        Conn& conn = db->conn();
        QCOMPARE(conn.tolerate([] { return 42; }), 42);
        QVERIFY_THROWS_EXCEPTION(DbError, conn.tolerate([&] { insertStation(conn, "1", "A"); insertStation(conn, "1", "B"); }));
        QCOMPARE(stationIds(conn), QStringList{"1"});
    }

    void afterTransactionWaitsForTheEnd()
    {
        Conn& conn = db->conn();
        QStringList told;
        conn.whenTransactionEnds([&] { told << QStringLiteral("at once"); });
        QCOMPARE(told, QStringList{"at once"});
        for (const bool commit : {true, false}) {
            told.clear();
            conn.BeginTrans();
            conn.whenTransactionEnds([&] { told << QStringLiteral("first") << QString::number(conn.inTransaction()); });
            conn.whenTransactionEnds([&] { told << QStringLiteral("second"); });
            QVERIFY(told.isEmpty());
            commit ? conn.CommitTrans() : conn.RollbackTrans();
            QCOMPARE(told, (QStringList{"first", "0", "second"}));
        }
    }

    // Two stations each read, then write, in their own save: the second waits for the first
    // instead of failing at its first write, and both saves are kept.
    void twoStationsReadThenWriteBothSave()
    {
        Conn& first = db->conn();
        first.BeginTrans();
        stationIds(first);
        insertStation(first, "1", "FIRST");

        QString secondError;
        const ConnectionSettings settings = db->settings();
        StationThread station(
            [&] {
                try {
                    auto conn = Conn::open(settings);
                    conn->setCommandTimeout(20);
                    Transaction save(*conn);
                    stationIds(*conn);
                    insertStation(*conn, "2", "SECOND");
                    save.commit();
                } catch (const DbError& e) {
                    secondError = e.description();
                }
            },
            [&] {
                if (first.inTransaction())
                    first.RollbackTrans();
            });
        // A moment for the second station to reach the first one's hold; it saves either way.
        static_cast<void>(station.finish(500));
        first.CommitTrans();
        QVERIFY(station.finish(20000));
        QCOMPARE(secondError, QString());
        QCOMPARE(stationIds(first), (QStringList{"1", "2"}));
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

    // A file's bytes go in as a bound blob and come back byte for byte, also where the bytes
    // read as quotes, backslashes or the end of a text.
    void blobRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray everyByte;
        for (int b = 0; b < 256; ++b)
            everyByte.append(char(b));
        QTest::newRow("every byte value") << everyByte;
        QTest::newRow("zeros inside") << QByteArray("\xFF\xD8\x00\x00\xFF\xD9", 6);
        QTest::newRow("quotes and backslash") << QByteArray("'\\x00'; DROP TABLE x; --\\\\");
        QTest::newRow("large") << QByteArray(300 * 1024, '\x5A');
    }
    void blobRoundTrip()
    {
        QFETCH(QByteArray, bytes);
        Conn& conn = db->conn();
        conn.execute(QStringLiteral("INSERT INTO Patient_Files.tbdbimage (TableName, FieldName, IDKEY, DbImage) VALUES (?, ?, ?, ?)"),
                     {QStringLiteral("tbMaster"), QStringLiteral("PatientImages"), QStringLiteral("1"), bytes});
        Recordset rs = conn.query(QStringLiteral("SELECT DbImage, FileSize FROM Patient_Files.tbdbimage WHERE IDKEY = ?"),
                                  {QStringLiteral("1")});
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.value(QStringLiteral("DbImage")).toByteArray(), bytes);
        QVERIFY(rs.isNull(QStringLiteral("FileSize")));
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

    void amountsStayExact_data()
    {
        QTest::addColumn<QString>("amount");
        // None of these is a binary fraction: a double holds each only approximately.
        QTest::newRow("four decimals") << "1234567.8912";
        QTest::newRow("fifteen digits") << "12345678901.2345";
        QTest::newRow("a tenth") << "0.1";
        QTest::newRow("negative") << "-98765.4321";
    }
    void amountsStayExact()
    {
        QFETCH(QString, amount);
        Conn& conn = db->conn();
        const Money exact = *Money::parse(amount);
        // Bound as Money itself, as a caller hands it over.
        conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, RoomRate, RoomInRate) VALUES (?, ?, ?)"),
                     {QStringLiteral("R1"), QVariant::fromValue(exact), QVariant()});
        Recordset rs = conn.query(QStringLiteral("SELECT RoomRate, RoomInRate FROM Build_File.tbCoRoom"));
        QCOMPARE(rs.money(QStringLiteral("RoomRate")), exact);
        QCOMPARE(rs.moneyOrZero(QStringLiteral("RoomInRate")), Money());
    }

    // SQLite keeps NUMERIC amounts as REAL: a sum is rounded in SQL before it is compared.
    void summedAmountsRoundInSql()
    {
        Conn& conn = db->conn();
        for (int i = 0; i < 10; ++i)
            conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, RoomRate) VALUES (?, ?)"),
                         {QStringLiteral("R%1").arg(i), QVariant::fromValue(*Money::parse(QStringLiteral("0.1")))});
        const Recordset rs = conn.query(QStringLiteral("SELECT Total FROM (SELECT ROUND(SUM(RoomRate), 4) AS Total "
                                                       "FROM Build_File.tbCoRoom) sums WHERE Total = CAST(? AS NUMERIC)"),
                                        {QVariant::fromValue(Money::fromUnits(10000))});
        QCOMPARE(rs.RecordCount(), 1);
    }

    // Values reach the database in the one stored form whatever C++ type the caller used.
    void boundValuesAreNormalised()
    {
        Conn& conn = db->conn();
        const QDateTime moment(QDate(2026, 3, 1), QTime(8, 30, 15));
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName, IsSupervisor, Active) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {QStringLiteral("E1"), QStringLiteral("ONE"), QStringLiteral("UNO"), true, false});
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LoginDate) VALUES (?, ?, ?)"),
                     {1, QStringLiteral("E1"), moment});
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LoginDate) VALUES (?, ?, ?)"),
                     {2, QStringLiteral("E1"), moment.date().addDays(1)});

        Recordset user = conn.query(QStringLiteral("SELECT IsSupervisor, Active FROM Patient_Data.tbAdmUsers WHERE IsSupervisor = ?"),
                                    {true});
        QCOMPARE(user.RecordCount(), 1);
        QVERIFY(user.flag(QStringLiteral("IsSupervisor")));
        QVERIFY(!user.flag(QStringLiteral("Active")));

        // A raw QDateTime and a raw QDate compare with what SqlDate::bind stored.
        Recordset logins = conn.query(QStringLiteral("SELECT LogSequence FROM Patient_Data.tbAdm_UserLogin "
                                                     "WHERE LoginDate >= ? AND LoginDate < ? ORDER BY LogSequence"),
                                      {moment.addSecs(-1), moment.date().addDays(1)});
        QCOMPARE(logins.RecordCount(), 1);
        QCOMPARE(logins.integer(QStringLiteral("LogSequence")), 1);
    }

    // A date column reads as the same text on both engines, and as a date.
    void dateReadAsText_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole seconds") << QDateTime(QDate(1980, 2, 29), QTime(13, 5, 7)) << "1980-02-29 13:05:07";
        QTest::newRow("milliseconds") << QDateTime(QDate(2026, 12, 13), QTime(23, 59, 59, 987)) << "2026-12-13 23:59:59";
        QTest::newRow("midnight") << QDateTime(QDate(2000, 1, 1), QTime(0, 0)) << "2000-01-01 00:00:00";
    }
    void dateReadAsText()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QString, text);
        Conn& conn = db->conn();
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LoginDate, Remarks) "
                                    "VALUES (?, ?, ?, ?)"),
                     {1, QStringLiteral("E1"), SqlDate::bind(moment), QStringLiteral("2026-01-01 garden")});
        Recordset rs = conn.query(QStringLiteral("SELECT LoginDate, Remarks FROM Patient_Data.tbAdm_UserLogin"));
        QCOMPARE(rs.text(QStringLiteral("LoginDate")), text);
        QCOMPARE(rs.date(QStringLiteral("LoginDate")), moment.date());
        QCOMPARE(rs.text(QStringLiteral("Remarks")), QStringLiteral("2026-01-01 garden"));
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

    // The server gone: every later statement still raises with words the clerk can read.
    void lostConnectionIsDescribed()
    {
        Conn& conn = db->conn();
        if (TestDatabase::engine() == Engine::PostgreSQL) {
            const int pid = conn.query(QStringLiteral("SELECT pg_backend_pid() AS Pid")).integer(QStringLiteral("Pid"));
            db->openAnother()->query(QStringLiteral("SELECT pg_terminate_backend(?) AS Done"), {pid});
        } else {
            conn.database().close();
        }
        QString last;
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                conn.query(QStringLiteral("SELECT StationID FROM Build_File.tbCoStation"));
                QFAIL("a statement on a lost connection must raise");
            } catch (const DbError& e) {
                QVERIFY(!e.description().trimmed().isEmpty());
                last = e.description();
            }
        }
        QVERIFY2(last.contains(QLatin1String("connection to the database was lost")), qPrintable(last));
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

    // The embedded databases and the settings file (the card reader's key) are the user's
    // alone, in folders made for the user alone; a folder that was there keeps its permissions.
    void filesAreTheUsersAlone()
    {
        if (TestDatabase::engine() != Engine::SQLite)
            QSKIP("the embedded files only");
        const auto permissions = [](const QString& path) { return QFileInfo(path).permissions() & QFile::Permissions(0x7077); };
        const QFile::Permissions userOnly = QFile::ReadOwner | QFile::WriteOwner;
        const QFile::Permissions userFolder = userOnly | QFile::ExeOwner;
        const QFile::Permissions shared = userFolder | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        QTemporaryDir root;
        const QDir home(root.filePath(QStringLiteral("home")));
        QVERIFY(QDir().mkdir(home.path(), shared));

        ConnectionSettings settings = db->settings();
        settings.dataFolder = home.filePath(QStringLiteral("korvis/databases"));
        {
            const std::unique_ptr<Conn> conn = Conn::open(settings);
            Schema::upgrade(*conn);
            insertStation(*conn, "1", "PRIVATE");
        }
        QCOMPARE(permissions(home.path()), shared);
        QCOMPARE(permissions(home.filePath(QStringLiteral("korvis"))), userFolder);
        QCOMPARE(permissions(settings.dataFolder), userFolder);
        const QStringList files = QDir(settings.dataFolder).entryList(QDir::Files);
        QCOMPARE(files.size(), suiteDatabases().size() + 1);
        for (const QString& file : files)
            QVERIFY2(permissions(QDir(settings.dataFolder).filePath(file)) == userOnly, qPrintable(file));

        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath(QStringLiteral("config")));
        ConnectionSettings::fromUserSettings();
        const QString stored = QSettings().fileName();
        QVERIFY(stored.startsWith(home.filePath(QStringLiteral("config/"))));
        QCOMPARE(permissions(stored), userOnly);
        QCOMPARE(permissions(QFileInfo(stored).path()), userFolder);
        QCOMPARE(permissions(home.filePath(QStringLiteral("config"))), userFolder);
    }

    // What an earlier version made with the user's wider default permissions is narrowed at the
    // next start: the databases and the settings file to the user's own, with the folders the
    // program keeps them in. A folder the site chose elsewhere keeps its permissions; nothing is
    // ever widened.
    void earlierFilesAreNarrowed_data()
    {
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<bool>("chosenFolder");
        QTest::addColumn<int>("expectedFile");
        QTest::addColumn<int>("expectedOwnFolder");
        QTest::newRow("group and others could read") << 0644 << 0755 << false << 0600 << 0700;
        QTest::newRow("everyone could write") << 0666 << 0777 << false << 0600 << 0700;
        QTest::newRow("the group could read") << 0640 << 0750 << false << 0600 << 0700;
        QTest::newRow("already the user's own") << 0600 << 0700 << false << 0600 << 0700;
        QTest::newRow("the user's own, narrower still") << 0400 << 0300 << false << 0400 << 0300;
        QTest::newRow("a database folder the site chose") << 0644 << 0755 << true << 0600 << 0700;
    }
    void earlierFilesAreNarrowed()
    {
        if (TestDatabase::engine() != Engine::SQLite)
            QSKIP("the embedded files only");
        QFETCH(int, fileMode);
        QFETCH(int, folderMode);
        QFETCH(bool, chosenFolder);
        QFETCH(int, expectedFile);
        QFETCH(int, expectedOwnFolder);
        QTemporaryDir root;
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        const QString dataRoot = root.filePath(QStringLiteral("data"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataRoot));
        QVERIFY(QDir().mkpath(dataRoot));
        const auto restoreDataHome = qScopeGuard([&] { qputenv("XDG_DATA_HOME", dataHome); });
        QCoreApplication::setOrganizationName(QStringLiteral("KORVIS"));
        const auto noOrganization = qScopeGuard([] { QCoreApplication::setOrganizationName(QString()); });
        const QString own = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        QVERIFY(own.startsWith(dataRoot + QLatin1Char('/')));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root.filePath(QStringLiteral("config")));

        ConnectionSettings settings = db->settings();
        settings.dataFolder = chosenFolder ? root.filePath(QStringLiteral("site/korvis")) : own + QStringLiteral("/databases");
        // As an earlier version left them, then made wider as its user's defaults made them.
        { Conn::open(settings); }
        ConnectionSettings::fromUserSettings();
        const QString stored = QSettings().fileName();
        const QString settingsFolder = QFileInfo(stored).path();
        QCOMPARE(QFileInfo(settingsFolder).fileName(), QStringLiteral("KORVIS"));
        QStringList files{stored};
        for (const QString& file : QDir(settings.dataFolder).entryList(QDir::Files))
            files << QDir(settings.dataFolder).filePath(file);
        QCOMPARE(files.size(), suiteDatabases().size() + 2);
        QStringList ownFolders{settingsFolder};
        if (!chosenFolder)
            ownFolders << settings.dataFolder << own;
        for (const QString& file : files)
            QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(fileMode)), 0);
        for (const QString& folder : ownFolders + QStringList{settings.dataFolder, dataRoot})
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)), 0);
        // The folder above the program's own is the user's, whatever it allows.
        QCOMPARE(::chmod(QFile::encodeName(dataRoot).constData(), 0755), 0);

        { Conn::open(settings); }
        ConnectionSettings::fromUserSettings();

        for (const QString& file : files)
            QVERIFY2(modeOf(file) == expectedFile, qPrintable(QStringLiteral("%1: %2").arg(file).arg(modeOf(file), 0, 8)));
        for (const QString& folder : ownFolders)
            QVERIFY2(modeOf(folder) == expectedOwnFolder,
                     qPrintable(QStringLiteral("%1: %2").arg(folder).arg(modeOf(folder), 0, 8)));
        if (chosenFolder)
            QCOMPARE(modeOf(settings.dataFolder), folderMode);
        QCOMPARE(modeOf(dataRoot), 0755);
    }

    // A settings file of another owner is left as it is, and the start goes on without a word.
    void anotherOwnersFileIsLeftAlone()
    {
        QTemporaryDir root;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root.path());
        const QString stored = QSettings().fileName();
        QVERIFY(QDir().mkpath(QFileInfo(stored).path()));
        QFile file(stored);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(::chmod(QFile::encodeName(stored).constData(), 0644), 0);
        if (::chown(QFile::encodeName(stored).constData(), 65534, 65534) != 0)
            QSKIP("only the superuser can give a file to another owner");
        ConnectionSettings::fromUserSettings();
        QCOMPARE(modeOf(stored), 0644);
    }

    // A site on an older version keeps its rows when the program brings the schema up to date.
    void schemaUpgradeKeepsRows()
    {
        QTemporaryDir folder;
        std::unique_ptr<Conn> owned;
        Conn* conn = &db->conn();
        if (TestDatabase::engine() == Engine::SQLite) {
            ConnectionSettings settings = db->settings();
            settings.dataFolder = folder.path();
            owned = Conn::open(settings);
            conn = owned.get();
        } else {
            for (const QString& schema : suiteDatabases())
                conn->execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
        }
        // The step before the last, whatever its number.
        const int older = Schema::steps().at(Schema::steps().size() - 2).version;
        Schema::upgrade(*conn, older);
        QCOMPARE(Schema::currentVersion(*conn), older);
        insertStation(*conn, "1", "KEPT");

        Schema::upgrade(*conn);
        QCOMPARE(Schema::currentVersion(*conn), Schema::latestVersion());
        QCOMPARE(stationIds(*conn), QStringList{"1"});
    }

    void schemaUpgradeIsIdempotent()
    {
        Schema::upgrade(db->conn());
        QCOMPARE(Schema::currentVersion(db->conn()), Schema::latestVersion());
        auto other = db->openAnother();
        Schema::upgrade(*other);
        QCOMPARE(Schema::currentVersion(*other), Schema::latestVersion());
    }

    // A station that meets another's open save waits (a lock time-out a little under its command
    // time-out, or until the server finds the two waiting on each other), then gives up with an
    // error instead of hanging: the clerk reads a plain sentence, and the server's own words go to
    // the log. A statement that waited for no lock and still ran past the command time-out is told
    // as that, not as another station's hold.
    void lockWaitIsToldPlainly_data()
    {
        QTest::addColumn<QString>("wait");
        QTest::addColumn<QString>("serverSaid");
        QTest::addColumn<QString>("clerkReads");
        const bool postgres = TestDatabase::engine() == Engine::PostgreSQL;
        const QString held = LockWaitError().description();
        QTest::newRow("a lock held past the lock time-out")
            << "lock" << (postgres ? "canceling statement due to lock timeout" : "database is locked") << held;
        QTest::newRow("deadlock") << "deadlock" << "deadlock detected" << held;
        QTest::newRow("commit behind another station's read") << "commit" << "database is locked" << held;
        QTest::newRow("a long read, no lock") << "long read" << "canceling statement due to statement timeout"
                                              << StatementTimeoutError(1, false).description();
        QTest::newRow("a long statement in a save, no lock")
            << "long save" << "canceling statement due to statement timeout" << StatementTimeoutError(1, true).description();
    }
    void lockWaitIsToldPlainly()
    {
        QFETCH(QString, wait);
        QFETCH(QString, serverSaid);
        QFETCH(QString, clerkReads);
        const bool postgres = TestDatabase::engine() == Engine::PostgreSQL;
        const bool runsLong = wait.startsWith(QLatin1String("long"));
        if (!postgres && wait == QLatin1String("deadlock"))
            QSKIP("SQLite has no deadlock: a second writer waits at BEGIN IMMEDIATE");
        if (!postgres && runsLong)
            QSKIP("SQLite stops a statement only for a lock: it has no statement time-out");
        if (postgres && wait == QLatin1String("commit"))
            QSKIP("A PostgreSQL commit never waits for a reader");
        Conn& first = db->conn();
        if (!runsLong) {
            first.BeginTrans(wait == QLatin1String("commit") ? TransactionMode::ReadOnly : TransactionMode::ReadWrite);
            if (wait == QLatin1String("commit"))
                stationIds(first);
            else
                insertStation(first, "1", "HELD");
        }

        const DatabaseLog log;
        auto second = db->openAnother();
        second->setCommandTimeout(1);
        QCOMPARE(second->CommandTimeout(), 1);
        QStringList told;
        bool thirdSavedItsRows = false;
        QElapsedTimer waited;
        waited.start();
        if (wait == QLatin1String("deadlock")) {
            // Each station holds a row the other then waits for, and the server ends one of the
            // two: the third station, on a thread of its own, which is seen waiting before this
            // station takes its second step.
            std::promise<int> holding;
            QString theirs;
            bool thirdCommitted = false;
            const ConnectionSettings settings = db->settings();
            StationThread third(
                [&] {
                    try {
                        auto conn = Conn::open(settings);
                        conn->setCommandTimeout(10);
                        Transaction save(*conn);
                        insertStation(*conn, "2", "HELD");
                        holding.set_value(conn->query(QStringLiteral("SELECT pg_backend_pid() AS Pid")).integer(QStringLiteral("Pid")));
                        insertStation(*conn, "1", "WAITING");
                        save.commit();
                        thirdCommitted = true;
                    } catch (const DbError& e) {
                        theirs = e.description();
                    }
                },
                [&] {
                    if (first.inTransaction())
                        first.RollbackTrans();
                });
            std::future<int> pid = holding.get_future();
            QCOMPARE(pid.wait_for(std::chrono::seconds(30)), std::future_status::ready);
            QVERIFY2(seenWaitingForALock(*second, pid.get()), "the third station never waited for this one's row");
            try {
                insertStation(first, "2", "WAITING");
            } catch (const DbError& e) {
                told << e.description();
            }
            QVERIFY2(third.finish(20000), "the third station is still waiting");
            if (!theirs.isEmpty())
                told << theirs;
            thirdSavedItsRows = thirdCommitted;
        } else if (runsLong) {
            try {
                std::optional<Transaction> save;
                if (wait == QLatin1String("long save")) {
                    save.emplace(*second);
                    insertStation(*second, "4", "NEVER KEPT");
                }
                second->query(QStringLiteral("SELECT pg_sleep(5)"));
                if (save)
                    save->commit();
            } catch (const DbError& e) {
                told << e.description();
            }
        } else {
            try {
                Transaction save(*second);
                insertStation(*second, "1", "WAITING");
                save.commit();
            } catch (const DbError& e) {
                told << e.description();
            }
        }
        QCOMPARE(told, QStringList{clerkReads});
        if (wait == QLatin1String("lock") || runsLong)
            QVERIFY2(waited.elapsed() >= 900, qPrintable(QString::number(waited.elapsed())));
        if (runsLong)
            QVERIFY2(waited.elapsed() < 4000, qPrintable(QString::number(waited.elapsed())));
        QVERIFY(!second->inTransaction());
        const QStringList logged = log.lines();
        QCOMPARE(logged.size(), 1);
        QVERIFY2(logged.first().contains(serverSaid), qPrintable(logged.first()));
        if (first.inTransaction())
            first.RollbackTrans();
        QVERIFY(second->serverNow().isValid());
        insertStation(*second, "3", "AFTERWARDS");
        // The server ends either station of a deadlock, whichever finds it first (the one that
        // has waited longer, usually the third, but not on a busy machine): the other's save goes
        // through whole.
        const QStringList kept = thirdSavedItsRows ? QStringList{"1", "2", "3"} : QStringList{"3"};
        QCOMPARE(stationIds(first), kept);
    }

    // Any other failure still says what the server said, and is not logged as a lock wait.
    void otherFailuresKeepTheServersWords()
    {
        const DatabaseLog log;
        insertStation(db->conn(), "1", "FIRST");
        try {
            insertStation(db->conn(), "1", "AGAIN");
            QFAIL("a key given twice must raise");
        } catch (const LockWaitError&) {
            QFAIL("a key given twice is no lock wait");
        } catch (const DbError& e) {
            QVERIFY2(e.description().contains(QLatin1String("unique"), Qt::CaseInsensitive)
                         || e.description().contains(QLatin1String("duplicate"), Qt::CaseInsensitive),
                     qPrintable(e.description()));
        }
        QCOMPARE(log.lines(), QStringList());
    }

    // The saves rely on PostgreSQL's read committed: a save that waited for another station's row
    // reads it as committed. A server set to another default does not change it for the program.
    void sessionReadsCommittedWhateverTheServersDefault()
    {
        if (TestDatabase::engine() != Engine::PostgreSQL)
            QSKIP("SQLite has no isolation levels: its writers are serialised at BEGIN IMMEDIATE");
        db->setServerDefault(QStringLiteral("default_transaction_isolation"), QStringLiteral("repeatable read"));
        auto station = db->openAnother();
        QCOMPARE(station->query(QStringLiteral("SHOW transaction_isolation")).text(QStringLiteral("transaction_isolation")),
                 QStringLiteral("read committed"));
    }

    void olderServerIsRefusedNamingItsVersion_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("refusal");   // empty: the server is taken

        auto refused = [](const char* version) {
            return QStringLiteral("The database server runs PostgreSQL %1, and the program needs PostgreSQL 14 or later. "
                                  "Please ask the administrator of the database server to upgrade it.")
                .arg(QLatin1String(version));
        };
        QTest::newRow("9.6") << 90624 << "9.6.24" << refused("9.6.24");
        QTest::newRow("13, as Debian names it") << 130012 << "13.12 (Debian 13.12-1.pgdg120+1)" << refused("13.12");
        QTest::newRow("14.0") << 140000 << "14.0" << QString();
        QTest::newRow("15, as Debian names it") << 150018 << "15.18 (Debian 15.18-0+deb12u1)" << QString();
    }

    // A server too old for the schema is told in words at the start, not as a statement's
    // syntax error halfway through building the databases.
    void olderServerIsRefusedNamingItsVersion()
    {
        QFETCH(int, number);
        QFETCH(QString, version);
        QFETCH(QString, refusal);
        QCOMPARE(unsupportedServerRefusal(number, version), refusal);
    }

    void serverClockReadsTheWallTimeOfTheZone_data()
    {
        QTest::addColumn<QTimeZone>("zone");
        QTest::newRow("Asia/Manila, by its name") << QTimeZone("Asia/Manila");
        QTest::newRow("America/St_Johns, half an hour off and with summer time") << QTimeZone("America/St_Johns");
        QTest::newRow("Europe/Berlin") << QTimeZone("Europe/Berlin");
        // Named "UTC+08:00", which PostgreSQL would read as eight hours west.
        QTest::newRow("eight hours east, by its offset") << QTimeZone(8 * 3600);
        QTest::newRow("three and a half hours west, by its offset") << QTimeZone(-(3 * 3600 + 1800));
    }

    // A server kept on UTC, as server machines often are, shows every workstation its own zone's
    // wall time: the hospital's dates are not moved by the difference.
    void serverClockReadsTheWallTimeOfTheZone()
    {
        if (TestDatabase::engine() != Engine::PostgreSQL)
            QSKIP("The embedded files have no server clock but this machine's");
        QFETCH(QTimeZone, zone);
        QVERIFY(zone.isValid());
        db->setServerDefault(QStringLiteral("TimeZone"), QStringLiteral("UTC"));
        auto station = db->openAnother();
        station->keepWallTimeOf(zone);
        QCOMPARE(secondsFromWallTime(station->serverNow(), zone), 0);
        // What the server works out in the session's zone agrees too.
        const Recordset today = station->query(QStringLiteral("SELECT CAST(CURRENT_DATE AS TEXT) AS Today"));
        QCOMPARE(today.text(QStringLiteral("Today")),
                 QDateTime::currentDateTimeUtc().toTimeZone(zone).date().toString(Qt::ISODate));
    }

    // An older server is refused in words before anything is set on its session: a setting it
    // lacks (jit, unknown before PostgreSQL 11) would stop the start in the server's own words.
    void serverVersionIsReadBeforeAnySetting()
    {
        if (TestDatabase::engine() != Engine::PostgreSQL)
            QSKIP("Only a PostgreSQL server has a version to check");
        QStringList sent;
        ConnectionSettings settings = db->settings();
        settings.statementTrace = [&sent](const QString& sql, const QVariantList&) { sent << sql; };
        const auto station = Conn::open(settings);
        QVERIFY(!sent.isEmpty());
        QVERIFY2(sent.first().contains(QLatin1String("server_version_num")), qPrintable(sent.join(QLatin1Char('\n'))));
        QVERIFY2(sent.contains(QStringLiteral("SET jit = off")), qPrintable(sent.join(QLatin1Char('\n'))));
    }

    void connectionOpensInTheWorkstationsZone_data()
    {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<ZoneGiven>("given");
        QTest::addColumn<QTimeZone>("zone");        // the zone the workstation's clock then runs in
        QTest::addColumn<bool>("qtNamesIt");        // Qt's zone of the system agrees with that clock

        const QTimeZone manila("Asia/Manila"), stJohns("America/St_Johns");
        QTest::newRow("Asia/Manila, by its name") << QByteArray("Asia/Manila") << ZoneGiven::AsIs << manila << true;
        QTest::newRow("America/St_Johns, by its name") << QByteArray("America/St_Johns") << ZoneGiven::AsIs << stJohns << true;
        QTest::newRow("Asia/Manila, a zone file's path")
            << QByteArray("Asia/Manila") << ZoneGiven::ByFilePath << manila << false;
        QTest::newRow("America/St_Johns, a zone file's path after a colon")
            << QByteArray("America/St_Johns") << ZoneGiven::ByColonFilePath << stJohns << false;
        // /etc/localtime a copy of the zone's file, with no name of the zone beside it.
        QTest::newRow("Asia/Kolkata, a copy of its file named by no zone")
            << QByteArray("Asia/Kolkata") << ZoneGiven::ByCopiedFile << QTimeZone("Asia/Kolkata") << false;
        QTest::newRow("GMT-8, a rule Qt does not read") << QByteArray("GMT-8") << ZoneGiven::AsIs << QTimeZone(8 * 3600) << false;
        // Eight hours east to the C library, as POSIX writes it; eight hours west to Qt.
        QTest::newRow("UTC-8, a rule Qt reads the other way")
            << QByteArray("UTC-8") << ZoneGiven::AsIs << QTimeZone(8 * 3600) << false;
    }

    // The program opens its connection in the zone its own clock runs in, on both engines, however
    // the workstation names it: the server's clock reads the workstation's wall time.
    void connectionOpensInTheWorkstationsZone()
    {
        QFETCH(QByteArray, setting);
        QFETCH(ZoneGiven, given);
        QFETCH(QTimeZone, zone);
        QFETCH(bool, qtNamesIt);
        QVERIFY(zone.isValid());
        if (TestDatabase::engine() == Engine::PostgreSQL)
            db->setServerDefault(QStringLiteral("TimeZone"), QStringLiteral("UTC"));

        QTemporaryDir folder;
        QByteArray tz = setting;
        if (given != ZoneGiven::AsIs) {
            const QString file = zoneFile(QString::fromLatin1(setting));
            QVERIFY2(!file.isEmpty(), setting.constData());
            tz = QFile::encodeName(file);
            if (given == ZoneGiven::ByCopiedFile) {
                const QString copy = folder.filePath(QStringLiteral("localtime"));
                QVERIFY(QFile::copy(file, copy));
                tz = QFile::encodeName(copy);
            } else if (given == ZoneGiven::ByColonFilePath) {
                tz.prepend(':');
            }
        }
        const QByteArray zoneBefore = qgetenv("TZ");
        const bool hadZone = qEnvironmentVariableIsSet("TZ");
        const auto restore = qScopeGuard([&] {
            if (hadZone)
                qputenv("TZ", zoneBefore);
            else
                qunsetenv("TZ");
        });
        qputenv("TZ", tz);
        // The workstation's clock runs in the zone, whatever Qt makes of its name.
        const QDateTime now = QDateTime::currentDateTime();
        QCOMPARE(now.offsetFromUtc(), zone.offsetFromUtc(now));
        const QTimeZone named = QTimeZone::systemTimeZone();
        QCOMPARE(named.isValid() && named.offsetFromUtc(now) == now.offsetFromUtc(), qtNamesIt);

        auto station = db->openAnother();
        QCOMPARE(secondsFromWallTime(station->serverNow(), zone), 0);
    }

private:
    // The file the system keeps a zone in, where the C library and Qt look for it.
    static QString zoneFile(const QString& zone)
    {
        QStringList folders{QStringLiteral("/usr/share/zoneinfo"), QStringLiteral("/usr/lib/zoneinfo")};
        if (const QString own = qEnvironmentVariable("TZDIR"); !own.isEmpty())
            folders.prepend(own);
        for (const QString& folder : folders) {
            const QString path = QDir(folder).filePath(zone);
            if (QFileInfo(path).isFile())
                return path;
        }
        return {};
    }

    // How far a wall time read from the server lies from the zone's present one: 0 within the
    // minute the two readings may straddle.
    static int secondsFromWallTime(const QDateTime& read, const QTimeZone& zone)
    {
        const QDateTime wall = QDateTime::currentDateTimeUtc().toTimeZone(zone);
        const auto asRead = [](const QDateTime& t) { return QDateTime(t.date(), t.time(), Qt::UTC); };
        const qint64 apart = asRead(read).secsTo(asRead(wall));
        return std::abs(apart) < 60 ? 0 : int(apart);
    }
};

} // namespace tst_conn

KORVIS_TEST_GUILESS_MAIN(tst_conn::TestConn)
#include "tst_conn.moc"
