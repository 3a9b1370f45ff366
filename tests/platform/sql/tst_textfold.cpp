/*
 * Checks that text comparisons ignore letter case on both SQLite and PostgreSQL, while Ñ and the
 * accented letters stay distinct from their plain forms. It covers the SQL fold expression against
 * the C++ fold, TextMatch conditions on a seeded barangay table, the stored procedures, rows
 * written by a plain driver connection, the main list's query plan, and a database made with the C
 * locale. init builds a new TestDatabase before every test row, and cleanup drops it. Each row
 * therefore seeds its own data and never sees another row's inserts.
 */
#include "TestMain.h"
#include "platform/sql/DbError.h"
#include "platform/sql/QueryPlan.h"
#include "platform/sql/TextFold.h"
#include "platform/suite/Suite.h"
#include "platform/suite/procs/MainListStatements.h"
#include "TestDatabase.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace tst_textfold {

namespace {

// Takes the recordset by value and walks it from the first row to eof, giving one entry per row
// for the named field.
QStringList columnOf(Recordset rs, const QString& field)
{
    QStringList values;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        values << rs.textOrEmpty(field);
    return values;
}

// Sorts a copy, so results of queries without ORDER BY compare in a fixed order.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The main list's arguments with only the last name given, every admission.
QVariantList admissionsByLastName(const QString& lastName)
{
    // The last name is the fourth of eleven arguments. The other positions are the same for every
    // caller, so the rows differ only in the name.
    return {QString(), QString(), QString(), lastName, QString(), QString(), QString(), QStringLiteral("A"),
            QStringLiteral("N"), QString(), QStringLiteral("1")};
}

} // namespace

// Codes and names compared as the old server compared them: in any letter case, Ñ included,
// the same on both engines, on an index, and for rows that other programs write.
class TestTextFold : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;

    // Writes through the program's own connection, one row per pair of code and name.
    void addBarangays(const QList<QVariantList>& rows)
    {
        insertRows(db->conn(), QStringLiteral("INSERT INTO Build_File.tbCoBarangay (BarangayID, Barangay) VALUES (?, ?)"), rows);
    }

    // A plain connection of another program: the engine's own driver, none of this program's
    // set-up. On SQLite it opens the database's file by itself, as a tool would.
    QSqlDatabase anotherProgram(const QString& database)
    {
        // insertAsAnotherProgram later removes this fixed name from Qt's connection registry.
        const QString name = QStringLiteral("another-program");
        QSqlDatabase other;
        if (TestDatabase::engine() == Engine::SQLite) {
            other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            // On SQLite each database is its own file in the data folder, named after it, for
            // example Build_File.db.
            other.setDatabaseName(QDir(db->settings().dataFolder).filePath(database + QStringLiteral(".db")));
        } else {
            other = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            other.setHostName(db->settings().host);
            other.setPort(db->settings().port);
            // On PostgreSQL all schemas live in the one database of the settings. The database
            // argument is unused here and instead names the schema in the statement.
            other.setDatabaseName(db->settings().database);
            other.setUserName(db->settings().user);
        }
        // qFatal ends the whole run, because no later step could mean anything without this
        // connection.
        if (!other.open())
            qFatal("another program cannot open the database: %s", qPrintable(other.lastError().text()));
        return other;
    }

    void insertAsAnotherProgram(const QString& database, const QString& table, const QString& columns, const QVariantList& values)
    {
        {
            // The inner braces destroy the connection and the query before removeDatabase runs,
            // since Qt expects no object of that connection to still be in use then.
            QSqlDatabase other = anotherProgram(database);
            // The file holds the one database; the server holds all six under their names.
            const QString target = TestDatabase::engine() == Engine::SQLite ? table : database + QLatin1Char('.') + table;
            QSqlQuery insert(other);
            QStringList marks;
            // One ? marker per value, joined by commas: two values give ?,? and are bound in the
            // same order below.
            for (qsizetype i = 0; i < values.size(); ++i)
                marks << QStringLiteral("?");
            QVERIFY(insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(target, columns, marks.join(QLatin1Char(',')))));
            for (const QVariant& value : values)
                insert.addBindValue(value);
            QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("another-program"));
    }

private Q_SLOTS:
    // Printed once so that the log shows which engine the run used.
    void initTestCase() { qInfo("engine: %s", qPrintable(TestDatabase::engineName())); }
    // A new TestDatabase before each test row and a reset after it, so every row starts from empty
    // tables.
    void init() { db = std::make_unique<TestDatabase>(); }
    void cleanup() { db.reset(); }

    void databaseFoldsAsTheProgram_data();
    void databaseFoldsAsTheProgram();
    void matches_data();
    void matches();
    void throughTheProcedures_data();
    void throughTheProcedures();
    void rowsOfAnotherProgramAreFound();
    void lastNameSearchRunsOnItsIndex();
    void databaseLocaleDoesNotMatter();
};

void TestTextFold::databaseFoldsAsTheProgram_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("town with enye") << QStringLiteral("parañaque") << QStringLiteral("PARAÑAQUE");
    QTest::newRow("capital enye stays") << QStringLiteral("SANTO NIÑO") << QStringLiteral("SANTO NIÑO");
    QTest::newRow("accented vowels") << QStringLiteral("josé maría peñalosa") << QStringLiteral("JOSÉ MARÍA PEÑALOSA");
    QTest::newRow("diaeresis") << QStringLiteral("agüero") << QStringLiteral("AGÜERO");
    // ß folds to two letters, so folded text can be longer than its input. The SQL side and the
    // C++ side must both do this.
    QTest::newRow("sharp s is two letters") << QStringLiteral("straße") << QStringLiteral("STRASSE");
    // LIKE wildcards, the backslash and the apostrophe pass through folding unchanged.
    QTest::newRow("signs and digits") << QStringLiteral("o'brien-2 %_\\") << QStringLiteral("O'BRIEN-2 %_\\");
}

void TestTextFold::databaseFoldsAsTheProgram()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    Conn& conn = db->conn();
    // The parameter is cast to text so the engine types the bound value before the fold expression
    // applies to it. The same row then checks the C++ fold, so the SQL side and the program side
    // must agree.
    const QString sql = QStringLiteral("SELECT %1 AS Folded").arg(TextFold::expression(conn.engine(), QStringLiteral("CAST(? AS TEXT)")));
    QCOMPARE(conn.query(sql, {text}).text(QStringLiteral("Folded")), folded);
    QCOMPARE(TextFold::fold(text), folded);
}

void TestTextFold::matches_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("beginsWith");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");   // codes
    const QString name = QStringLiteral("Barangay");
    const QString code = QStringLiteral("BarangayID");
    QTest::newRow("begins, small letters with ñ") << name << true << "parañ" << QStringList{"B01", "B02"};
    // PARAN finds PARANG but not PARAÑAQUE, because Ñ and N stay different letters.
    QTest::newRow("begins, N is not Ñ") << name << true << "PARAN" << QStringList{"B03"};
    QTest::newRow("begins, blank then Ñ") << name << true << "santo niñ" << QStringList{"B04"};
    QTest::newRow("begins, capitals ending in Z") << name << true << "CRUZ" << QStringList{"B19"};
    QTest::newRow("begins, first letter Ñ") << name << true << "ñaÑ" << QStringList{"B15", "B16"};
    QTest::newRow("begins, é then more letters") << name << true << "san josé s" << QStringList{"B21"};
    // SAN JOSÉ finds B20 and B21 but not B23, SAN JOSE. Accents are kept and only case is folded.
    QTest::newRow("begins, É typed capital") << name << true << "SAN JOSÉ" << QStringList{"B20", "B21"};
    QTest::newRow("equals, ü typed small") << name << false << "agüero" << QStringList{"B22"};
    QTest::newRow("equals, small letters with ñ") << name << false << "peña" << QStringList{"B06", "B07"};
    QTest::newRow("equals, plain N") << name << false << "pena" << QStringList{"B08"};
    // Equality with PARAÑAQUE finds B01 but not B02, which only begins with it.
    QTest::newRow("equals, not a beginning") << name << false << "PARAÑAQUE" << QStringList{"B01"};
    // straße and STRASSE fold alike, so both B17 and B18 equal it.
    QTest::newRow("equals, sharp s") << name << false << "straße" << QStringList{"B17", "B18"};
    // If % were a wildcard, 100% would also find B10, 100 PURE. The same holds for _ with B12 AXB
    // and for the backslash with B14.
    QTest::newRow("typed % is plain") << name << true << "100%" << QStringList{"B09"};
    QTest::newRow("typed _ is plain") << name << true << "a_" << QStringList{"B11"};
    QTest::newRow("typed backslash is plain") << name << true << "c:\\" << QStringList{"B13"};
    QTest::newRow("code in capitals finds small") << code << false << "ABC1" << QStringList{"abc1"};
    QTest::newRow("code in small finds capitals") << code << false << "b05" << QStringList{"B05"};
    QTest::newRow("code of digits") << code << false << "2000" << QStringList{"2000"};
    QTest::newRow("code begins") << code << true << "b1"
                                  << QStringList{"B10", "B11", "B12", "B13", "B14", "B15", "B16", "B17", "B18", "B19"};
}

void TestTextFold::matches()
{
    QFETCH(QString, column);
    QFETCH(bool, beginsWith);
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    // Pairs that differ only by case, or by Ñ against N, sit side by side. A fold that dropped
    // accents or kept case would change the codes found.
    addBarangays({{"B01", "PARAÑAQUE"},  {"B02", "Parañaque Heights"}, {"B03", "PARANG"},   {"B04", "SANTO NIÑO"},
                  {"B05", "SANTO NINO"}, {"B06", "PEÑA"},              {"B07", "peña"},     {"B08", "PENA"},
                  {"B09", "100% PURE"},  {"B10", "100 PURE"},          {"B11", "A_B"},      {"B12", "AXB"},
                  {"B13", "C:\\DATA"},   {"B14", "C:DATA"},            {"B15", "ÑAÑO"},     {"B16", "ñaño east"},
                  {"B17", "STRASSE"},    {"B18", "Straße"},            {"B19", "Cruz na Ligas"},
                  {"B20", "SAN JOSÉ"},   {"B21", "san josé sur"},      {"B22", "AGÜERO"},   {"B23", "SAN JOSE"},
                  {"B24", "AGUERO"},            {"abc1", "SMALL"},   {"2000", "DOS MIL"}});
    Conn& conn = db->conn();
    // TextMatch carries an SQL condition and its values. The condition is appended after WHERE,
    // and the values are bound in order.
    const TextMatch match = beginsWith ? TextMatch::beginsWith(conn.engine(), column, typed)
                                       : TextMatch::equals(conn.engine(), column, typed);
    const Recordset rs = conn.query(QStringLiteral("SELECT BarangayID FROM Build_File.tbCoBarangay WHERE ") + match.sql, match.values);
    // Sorted because the query has no ORDER BY.
    QCOMPARE(sorted(columnOf(rs, QStringLiteral("BarangayID"))), found);
}

void TestTextFold::throughTheProcedures_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QStringList>("found");
    const QString list = QStringLiteral("Patient_Data..sp_Adm_LoadAdmission");
    const QString barangay = QStringLiteral("Patient_Data..sp_Adm_SearchBarangay");
    QTest::newRow("main list, last name with ñ")
        << list << admissionsByLastName(QStringLiteral("parañ")) << "Last Name" << QStringList{"PARAÑAQUE"};
    QTest::newRow("main list, last name in small letters")
        << list << admissionsByLastName(QStringLiteral("peña")) << "Last Name" << QStringList{"PEÑA"};
    // If _ were a wildcard, PE_A would match both PEÑA and PENA, so the empty list shows it is
    // taken literally.
    QTest::newRow("main list, typed _ is plain")
        << list << admissionsByLastName(QStringLiteral("PE_A")) << "Last Name" << QStringList{};
    // Only the seventh argument is set. Room icu1 finds the patient in ICU1, H1, whose last name
    // is PARAÑAQUE.
    QTest::newRow("main list, room in small letters")
        << list
        << QVariantList{QString(), QString(), QString(), QString(), QString(), QString(), QStringLiteral("icu1"),
                        QStringLiteral("A"), QStringLiteral("N"), QString(), QStringLiteral("1")}
        << "Last Name" << QStringList{"PARAÑAQUE"};
    QTest::newRow("barangay begins with ñ") << barangay << QVariantList{"SANTO NIÑ"} << "Description" << QStringList{"SANTO NIÑO"};
    QTest::newRow("barangay code in small letters") << barangay << QVariantList{"abc"} << "code" << QStringList{"ABC"};
    // If _ were a wildcard, SANTO NI_ would match both seeded barangays.
    QTest::newRow("barangay, typed _ is plain") << barangay << QVariantList{"SANTO NI_"} << "code" << QStringList{};
    QTest::newRow("name check in small letters")
        << "Patient_Data..sp_Adm_ValidateLastName" << QVariantList{"peña"} << "Name" << QStringList{"PEÑA"};
    QTest::newRow("clerk's name by code in small letters")
        << "Patient_Data..sp_Adm_GetClerkName" << QVariantList{"c001"} << "employeename" << QStringList{"JUAN D. DELA CRUZ"};
    QTest::newRow("room occupant by code in small letters")
        << "Patient_Data..sp_Adm_GetRoomStatus" << QVariantList{"icu1"} << "IdNum" << QStringList{"A1"};
    QTest::newRow("station by code in small letters")
        << "Patient_Data..sp_Adm_LoadStation" << QVariantList{"icu"} << "Station" << QStringList{"INTENSIVE CARE"};
}

void TestTextFold::throughTheProcedures()
{
    QFETCH(QString, procedure);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, column);
    QFETCH(QStringList, found);
    Conn& conn = db->conn();
    // Three patients, where PEÑA and PENA differ only by Ñ. Each is admitted once: A1 into ICU1
    // and the other two into 101.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES (?, ?, ?)"),
               {{"H1", "PARAÑAQUE", "JUAN"}, {"H2", "PEÑA", "ANA"}, {"H3", "PENA", "BEN"}});
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, RoomID) VALUES (?, ?, ?)"),
               {{"A1", "H1", "ICU1"}, {"A2", "H2", "101"}, {"A3", "H3", "101"}});
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES ('ICU', 'INTENSIVE CARE')"));
    // A1 takes the one bed of ICU1.
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, BedCapacity, BedsLeft) "
                                "VALUES ('ICU1', 'ICU', 1, 0)"));
    addBarangays({{"ABC", "SANTO NIÑO"}, {"ABD", "SANTO NINO"}});
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName, MiddleName) "
                                "VALUES ('C001', 'DELA CRUZ', 'JUAN', 'DIZON')"));

    // Compared unsorted, because every row expects at most one result, so the order cannot vary.
    QCOMPARE(columnOf(conn.proc(procedure, arguments), column), found);
}

void TestTextFold::rowsOfAnotherProgramAreFound()
{
    // Each insert opens a plain connection, writes one row and removes the connection. The rows
    // therefore miss whatever this program's own connection does when writing.
    insertAsAnotherProgram(QStringLiteral("Build_File"), QStringLiteral("tbCoBarangay"), QStringLiteral("BarangayID, Barangay"),
                           {QStringLiteral("T1"), QStringLiteral("Parañaque Tool")});
    insertAsAnotherProgram(QStringLiteral("Patient_Data"), QStringLiteral("tbMaster"), QStringLiteral("HospNum, LastName"),
                           {QStringLiteral("T9"), QStringLiteral("Peñaflor")});
    Conn& conn = db->conn();
    // The search in capitals must find T1, although the tool wrote Parañaque Tool in mixed case.
    const Recordset barangay = conn.proc(QStringLiteral("Patient_Data..sp_Adm_SearchBarangay"), {QStringLiteral("PARAÑAQUE T")});
    QCOMPARE(columnOf(barangay, QStringLiteral("code")), QStringList{"T1"});
    const Recordset name = conn.proc(QStringLiteral("Patient_Data..sp_Adm_ValidateLastName"), {QStringLiteral("PEÑAFLOR")});
    // The name comes back as stored, Peñaflor, while the match itself used the folded form.
    QCOMPARE(columnOf(name, QStringLiteral("Name")), QStringList{"Peñaflor"});
}

void TestTextFold::lastNameSearchRunsOnItsIndex()
{
    Conn& conn = db->conn();
    // A hospital's worth of patients, each admitted once, and the engine's statistics of them:
    // on a nearly empty table every way of reading costs the same and the planner's choice says
    // nothing of the index.
    conn.execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) "
        "SELECT 'H' || i, CASE i % 4 WHEN 0 THEN 'SANTOS' WHEN 1 THEN 'REYES' WHEN 2 THEN 'GARCIA' ELSE 'DELA CRUZ' END "
        "|| ' ' || i, 'JUAN' FROM n"));
    // One admission per patient, with IDNum built from HospNum, for example AH7 for H7. The
    // recursive insert made 3000 patients whose last names rotate by i % 4, so i = 7 gives DELA
    // CRUZ 7.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum) SELECT 'A' || HospNum, HospNum FROM Patient_Data.tbMaster"));
    // ANALYZE refreshes the planner's statistics after the bulk inserts, so the planner sees full
    // tables rather than nearly empty ones.
    conn.execute(QStringLiteral("ANALYZE Patient_Data.tbMaster"));
    conn.execute(QStringLiteral("ANALYZE Patient_Data.tbPatient"));
    // The main list's statement is built, not run, so its plan can be read. The last name is typed
    // in small letters, and the plan must still name ixMasterLastNameFold.
    const ListQuery q = MainListStatements::admissions(conn, admissionsByLastName(QStringLiteral("dela cruz 12")));
    const QString plan = queryPlan(conn, q.sql, q.values).join('\n');
    // The whole plan is the failure message, so a miss shows how the engine chose to read the
    // tables.
    QVERIFY2(plan.contains(QLatin1String("ixMasterLastNameFold"), Qt::CaseInsensitive), qPrintable(plan));
}

void TestTextFold::databaseLocaleDoesNotMatter()
{
    if (TestDatabase::engine() != Engine::PostgreSQL)
        QSKIP("SQLite has no database locale");
    // A database made with the C locale, whose own UPPER leaves ñ alone.
    ConnectionSettings settings = db->settings();
    // A separate database beside the test one, named with _clocale appended.
    settings.database += QStringLiteral("_clocale");
    ConnectionSettings server = db->settings();
    // Creating and dropping a database needs a connection to a different database, here postgres.
    server.database = QStringLiteral("postgres");
    {
        auto admin = Conn::open(server);
        // Created only when missing, so a database left by a failed run is reused. template0 is
        // used because the new locale differs from the default template's.
        if (admin->query(QStringLiteral("SELECT 1 AS Found FROM pg_database WHERE datname = ?"), {settings.database}).isEmpty())
            admin->execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'")
                               .arg(settings.database)); // a name of our own making
        auto cleaner = Conn::open(settings);
        // Dropping every suite schema clears whatever a failed run left behind, so the case starts
        // from nothing.
        for (const QString& schema : suiteDatabases())
            cleaner->execute(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
        // Confirms the premise: if this database's own UPPER already turned ñ into Ñ, the case
        // would prove nothing.
        QCOMPARE(cleaner->query(QStringLiteral("SELECT UPPER('ñ') AS Own")).text(QStringLiteral("Own")), QStringLiteral("ñ"));
    }
    {
        // The braces end the earlier connection objects before this one opens, and end this one
        // before the drop below. That drop uses FORCE to end any sessions still open.
        auto conn = Suite::open(settings);
        conn->execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName) VALUES ('H1', 'parañaque')"));
        // The row is stored in small letters and searched in capitals, so the match must fold ñ
        // itself without relying on the database locale.
        const TextMatch match = TextMatch::beginsWith(conn->engine(), QStringLiteral("LastName"), QStringLiteral("PARAÑ"));
        const Recordset rs = conn->query(QStringLiteral("SELECT HospNum FROM Patient_Data.tbMaster WHERE ") + match.sql, match.values);
        QCOMPARE(columnOf(rs, QStringLiteral("HospNum")), QStringList{"H1"});
    }
    // Gone with the case, as the program's own test database goes with the program; a failed
    // case leaves it for inspection.
    Conn::open(server)->execute(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(settings.database));
}

} // namespace tst_textfold

KORVIS_TEST_GUILESS_MAIN(tst_textfold::TestTextFold)
#include "tst_textfold.moc"
