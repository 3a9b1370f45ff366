/*
 * Checks that TestDatabase hands each case the databases exactly as built. describe turns columns,
 * indexes, sequences and every row into one sorted list of lines. initTestCase records that list
 * from a fresh database, and each data row of nextCaseFindsTheDatabasesAsBuilt alters one case's
 * database, then requires the next case's description to match the record again. On PostgreSQL,
 * programsDatabaseGoesWithIt reruns this program as a child under another test name and checks
 * that the child's database is dropped after a passing run and kept after a failing one;
 * failsWhenAsked supplies that failure.
 */
#include "TestDatabase.h"
#include "TestMain.h"
#include "platform/suite/Schema.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <functional>

namespace tst_testdatabase {

using Change = std::function<void(TestDatabase&)>;

namespace {

// NULL is written out so it stays distinct from an empty string; a row of 1, null and A becomes
// 1|NULL|A.
QString rowText(const QVariantList& row)
{
    QStringList values;
    for (const QVariant& value : row)
        values << (value.isNull() ? QStringLiteral("NULL") : value.toString());
    return values.join(QLatin1Char('|'));
}

QStringList lines(Conn& conn, const QString& sql, const QVariantList& values = {})
{
    QStringList result;
    const Recordset rs = conn.query(sql, values);
    for (const QVariantList& row : rs.rows())
        result << rowText(row);
    return result;
}

// Everything a case could find in the databases: tables, columns, indexes, every row, and
// where each numbering column would go on.
QStringList describe(Conn& conn)
{
    QStringList description;
    QStringList tables;
    if (conn.engine() == Engine::PostgreSQL) {
        QVariantList schemas;
        // Lower-cased because PostgreSQL folds unquoted schema names to lower case, and its
        // catalogs report them that way.
        for (const QString& name : suiteDatabases())
            schemas << name.toLower();
        // The six placeholders must match the number of names suiteDatabases returns, since the
        // same schemas list is bound to each query.
        const QString inSchemas = QStringLiteral("IN (?, ?, ?, ?, ?, ?)");
        description << lines(conn,
                             QStringLiteral("SELECT table_schema, table_name, ordinal_position, column_name, data_type, "
                                            "column_default, is_nullable FROM information_schema.columns "
                                            "WHERE table_schema %1")
                                 .arg(inSchemas),
                             schemas)
                    << lines(conn, QStringLiteral("SELECT indexdef FROM pg_indexes WHERE schemaname %1").arg(inSchemas),
                             schemas)
                    << lines(conn,
                             QStringLiteral("SELECT schemaname, sequencename, last_value FROM pg_sequences "
                                            "WHERE schemaname %1")
                                 .arg(inSchemas),
                             schemas);
        tables = lines(conn,
                       QStringLiteral("SELECT table_schema || '.' || table_name FROM information_schema.tables "
                                      "WHERE table_schema %1")
                           .arg(inSchemas),
                       schemas);
    } else {
        for (const QString& database : suiteDatabases()) {
            // Each suite database is reached by its name as a prefix on the one SQLite connection.
            description << lines(conn, QStringLiteral("SELECT type, name, sql FROM %1.sqlite_master").arg(database));
            // sqlite_sequence is among them: it holds where each numbering column goes on.
            for (const QString& table :
                 lines(conn, QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table'").arg(database)))
                tables << database + QLatin1Char('.') + table;
        }
    }
    // Each row is prefixed with its table, so equal rows of different tables stay apart after
    // sorting.
    for (const QString& table : tables)
        for (const QString& row : lines(conn, QStringLiteral("SELECT * FROM %1").arg(table)))
            description << table + QLatin1Char(' ') + row;
    // Sorting removes any dependence on the order in which the server returns rows, so two
    // descriptions compare line by line.
    description.sort();
    return description;
}

} // namespace

class TestDatabaseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void nextCaseFindsTheDatabasesAsBuilt_data();
    void nextCaseFindsTheDatabasesAsBuilt();
    void programsDatabaseGoesWithIt_data();
    void programsDatabaseGoesWithIt();
    // Fails on purpose, and only when the case above runs this program to see it fail.
    void failsWhenAsked();

private:
    QStringList built_;
};

void TestDatabaseTest::initTestCase()
{
    qInfo("engine: %s", qPrintable(TestDatabase::engineName()));
    TestDatabase db;
    built_ = describe(db.conn());
    // The schema steps' own rows are part of a freshly built database.
    const QRegularExpression patientClassRow(QStringLiteral(R"(^Build_File\.tbCoPatientClass [MED]\|)"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Exactly three tbCoPatientClass rows, with codes M, E and D, show that rows and not just
    // structure enter the description. Case is ignored because PostgreSQL reports the schema name
    // lower-cased.
    QCOMPARE(built_.filter(patientClassRow).size(), 3);
}

void TestDatabaseTest::nextCaseFindsTheDatabasesAsBuilt_data()
{
    QTest::addColumn<Change>("change");

    const auto run = [](const QString& sql) {
        return Change([sql](TestDatabase& db) { db.conn().execute(Schema::forEngine(sql, db.conn().engine())); });
    };
    QTest::newRow("row added") << run("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES ('ER', 'Emergency')");
    QTest::newRow("row of the schema deleted") << run("DELETE FROM Build_File.tbCoPatientClass WHERE ClassCode = 'E'");
    QTest::newRow("counter row moved on") << run("UPDATE Patient_Data.tbAdmLoginSequence SET LastNumber = 41");
    QTest::newRow("schema version changed") << run("UPDATE Patient_Data.tbSchemaVersion SET Version = 99");
    QTest::newRow("numbered entry added")
        << run("INSERT INTO Billing.tbAccountEntry (IDNum, PatientKind) VALUES ('A1', 0)");
    // Written through a second connection, so the reset must undo changes that the case's own
    // connection never made.
    QTest::newRow("row added by a second station") << Change([](TestDatabase& db) {
        db.openAnother()->execute(QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID) VALUES ('OR')"));
    });
    QTest::newRow("table dropped") << run("DROP TABLE Build_File.tbCoStation");
    QTest::newRow("table made anew with other columns") << Change([](TestDatabase& db) {
        db.conn().execute(QStringLiteral("DROP TABLE Patient_Data.tbAdmUserSettings"));
        db.conn().execute(QStringLiteral("CREATE TABLE Patient_Data.tbAdmUserSettings (ItemID VARCHAR(2))"));
    });
    QTest::newRow("column added") << run("ALTER TABLE Build_File.tbCoStation ADD COLUMN Floor INTEGER");
    QTest::newRow("index added") << run("CREATE INDEX {Build_File.ixStationName ON tbCoStation} (Station)");
}

void TestDatabaseTest::nextCaseFindsTheDatabasesAsBuilt()
{
    QFETCH(Change, change);
    {
        // The inner scope destroys this TestDatabase before the next one is made; on PostgreSQL
        // its destructor ends the case, and that is what puts the database back.
        TestDatabase db;
        change(db);
        // Without a visible difference here, the equality checked below would prove nothing.
        QVERIFY(describe(db.conn()) != built_);
    }
    TestDatabase next;
    QCOMPARE(describe(next.conn()), built_);
}

void TestDatabaseTest::programsDatabaseGoesWithIt_data()
{
    QTest::addColumn<QString>("testCase");
    QTest::addColumn<bool>("failing");
    QTest::addColumn<bool>("kept");
    // A QTest argument of the form function:tag runs only that data row in the child.
    QTest::newRow("every case passed") << QStringLiteral("nextCaseFindsTheDatabasesAsBuilt:row added") << false << false;
    QTest::newRow("a case failed") << QStringLiteral("failsWhenAsked") << true << true;
}

// This program run again with one case, under a program name of its own: its PostgreSQL
// database is dropped as it ends, unless the case failed.
void TestDatabaseTest::programsDatabaseGoesWithIt()
{
    if (TestDatabase::engine() != Engine::PostgreSQL)
        QSKIP("SQLite's test databases are temporary folders");
    QFETCH(QString, testCase);
    QFETCH(bool, failing);
    QFETCH(bool, kept);

    const QString child = QStringLiteral("tst_testdatabase_child");
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // testDatabaseName joins KORVIS_TEST_NAME into the database name, so the child works on a
    // database apart from this program's.
    environment.insert(QStringLiteral("KORVIS_TEST_NAME"), child);
    if (failing)
        environment.insert(QStringLiteral("KORVIS_TEST_PLANT_FAILURE"), QStringLiteral("1"));
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationFilePath(), {testCase});
    QVERIFY(program.waitForFinished(120000));
    // QTest gives a nonzero exit code when a case failed, and zero otherwise.
    QCOMPARE(program.exitCode() != 0, failing);

    TestDatabase db;
    auto server = db.openAnother();
    // This program's database name holds its own program name where the child's holds the child's.
    const QString own = qEnvironmentVariable("KORVIS_TEST_NAME").toLower();
    QString database = db.settings().database;
    // The build-tree hash at the end stays, so only the program name changes: with own tst_a,
    // korvis_test_tst_a_1f2e3d4c becomes korvis_test_tst_testdatabase_child_1f2e3d4c.
    database.replace(database.lastIndexOf(own), own.size(), child);
    const auto exists = [&] {
        return !server->query(QStringLiteral("SELECT 1 AS Found FROM pg_database WHERE datname = ?"), {database}).isEmpty();
    };
    QCOMPARE(exists(), kept);
    // A kept database is dropped here so it does not stay on the server; WITH (FORCE) ends any
    // session still connected to it.
    if (exists())
        server->execute(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(database)); // a name of our own making
}

void TestDatabaseTest::failsWhenAsked()
{
    if (qEnvironmentVariableIsEmpty("KORVIS_TEST_PLANT_FAILURE"))
        QSKIP("run only by programsDatabaseGoesWithIt");
    // A TestDatabase is open, so the failure reaches the fixture's endCase as a failed case, which
    // keeps the database.
    TestDatabase db;
    QFAIL("a planted failure");
}

} // namespace tst_testdatabase

// Becomes either Qt's main() or a registration, depending on KORVIS_TEST_BUNDLED.
KORVIS_TEST_MAIN(tst_testdatabase::TestDatabaseTest)
#include "tst_testdatabase.moc"
