/*
 * Checks the small look-up helpers against a fresh database for each test, seeded with one town
 * address and two patients, one full and one mostly null. Each test calls a helper directly and
 * compares its result, with the database altered first where a failure path is wanted. cleanup
 * clears both clock overrides, so a later test reads real time and never a fixed date, and then
 * drops the database. The helpers read the connection through session(), so setting session().conn
 * to null is how a test reaches the no-connection case.
 */
#include "SessionDatabase.h"
#include "TestMain.h"
#include "core/LookupHelpers.h"
#include "core/Session.h"
#include "platform/Clock.h"
#include "platform/sql/DbError.h"

#include <QTemporaryDir>
#include <QtTest>

namespace tst_lookuphelpers {

// The small look-ups every window uses: never failing ones give empty text, the report
// ones raise, and the server date falls back to the workstation's midnight.
class TestLookupHelpers : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;

    // Binds the values in the order HospNum, LastName, FirstName, MiddleName, Title, HouseStreet,
    // Barangay, ZipCode, so each list needs eight entries; a null QVariant stores NULL.
    void addPatient(const QVariantList& values)
    {
        db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Title, "
                                          "HouseStreet, Barangay, ZipCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                           values);
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<SessionDatabase>();
        // Zip code 4000 is the only address row; H1's address finds its town and province through
        // it, while H2 has no zip code.
        db->conn().execute(QStringLiteral("INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES (?, ?, ?)"),
                           {QStringLiteral("4000"), QStringLiteral("CALAMBA"), QStringLiteral("LAGUNA")});
        addPatient({"H1", "DELA CRUZ", "JUAN", "PONCE", "MR.", "12 MABINI ST.", "REAL", "4000"});
        // H2 has a first and last name only, so the "nulls" row can show which helpers still build
        // text from a partial record.
        addPatient({"H2", "SANTOS", "ANA", QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    }
    void cleanup()
    {
        // Both overrides are cleared before the database goes, so no later test inherits the fixed
        // dates set below.
        Clock::setServerNow(std::nullopt);
        Clock::setWorkstationNow(std::nullopt);
        db.reset();
    }

    void refreshServerDate()
    {
        // Server time is late on 29 Feb while the workstation is on the morning of 1 Mar, so the
        // resulting date shows which source was used; the fallback is the workstation's date at
        // 00:00, not its time of day.
        Clock::setServerNow(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 30)));
        Clock::setWorkstationNow(QDateTime(QDate(2024, 3, 1), QTime(10, 15)));
        const QDateTime midnight(QDate(2024, 3, 1), QTime(0, 0));

        // No hospital record: the workstation's date stands in.
        RefreshServerDate();
        QCOMPARE(session().CurrentDate, midnight);

        // Once a tbHospitalInfo row exists, RefreshServerDate takes the server time whole, seconds
        // included.
        db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbHospitalInfo (Company, ClientName, PediaAgeLimit, SeaFarer) "
                                          "VALUES (?, ?, ?, ?)"),
                           {QStringLiteral("H"), QStringLiteral("DEMO"), 14, 0});
        RefreshServerDate();
        QCOMPARE(session().CurrentDate, QDateTime(QDate(2024, 2, 29), QTime(23, 59, 30)));

        // With the table gone the query fails, yet RefreshServerDate raises nothing and falls back
        // to the workstation midnight.
        db->conn().execute(QStringLiteral("DROP TABLE Patient_Data.tbHospitalInfo"));
        RefreshServerDate();
        QCOMPARE(session().CurrentDate, midnight);

        session().conn = nullptr;
        // CurrentDate is cleared first so the comparison cannot pass on the value left by the
        // previous call.
        session().CurrentDate = {};
        RefreshServerDate();
        QCOMPARE(session().CurrentDate, midnight);
    }

    void singleValueLookups_data()
    {
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("completeName");
        QTest::addColumn<QString>("completeAddress");
        // The complete address joins street and barangay, then town, province and zip from
        // tbCoAddress; names read "LAST, FIRST MIDDLE".
        QTest::newRow("full record") << "H1" << "MR." << "DELA CRUZ, JUAN PONCE" << "DELA CRUZ, JUAN PONCE"
                                     << "12 MABINI ST. REAL, CALAMBA, LAGUNA 4000";
        // With nulls, GetCompleteName still gives "SANTOS, ANA" while GetPatientName gives empty
        // text.
        QTest::newRow("nulls") << "H2" << "" << "" << "SANTOS, ANA" << "";
        QTest::newRow("unknown patient") << "H9" << "" << "" << "" << "";
        // A number holding a quote finds no row and raises nothing: all four helpers give empty
        // text.
        QTest::newRow("apostrophe in the number") << "H'1" << "" << "" << "" << "";
    }
    void singleValueLookups()
    {
        QFETCH(QString, hospNum);
        QFETCH(QString, title);
        QFETCH(QString, name);
        QFETCH(QString, completeName);
        QFETCH(QString, completeAddress);
        QCOMPARE(GetPatientTitle(hospNum), title);
        QCOMPARE(GetPatientName(hospNum), name);
        QCOMPARE(GetCompleteName(hospNum), completeName);
        QCOMPARE(GetCompleteAddress(hospNum), completeAddress);
    }

    void failuresOfTheLookups()
    {
        db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName, MiddleName) "
                                          "VALUES (?, ?, ?, ?)"),
                           {QStringLiteral("E1"), QStringLiteral("CRUZ"), QStringLiteral("MARIA"), QStringLiteral("SANTOS")});
        // The clerk name reads first name, middle initial with a period, then last name.
        QCOMPARE(GetClerkName(QStringLiteral("E1")), QStringLiteral("MARIA S. CRUZ"));
        QCOMPARE(GetClerkName(QStringLiteral("E9")), QString());

        // Without tbMaster, the title and name helpers give empty text while the complete-name and
        // address helpers throw DbError.
        db->conn().execute(QStringLiteral("DROP TABLE Patient_Data.tbMaster"));
        QCOMPARE(GetPatientTitle(QStringLiteral("H1")), QString());
        QCOMPARE(GetPatientName(QStringLiteral("H1")), QString());
        // The report look-ups pass their failure on to the caller.
        QVERIFY_THROWS_EXCEPTION(DbError, GetCompleteName(QStringLiteral("H1")));
        QVERIFY_THROWS_EXCEPTION(DbError, GetCompleteAddress(QStringLiteral("H1")));
        // With no connection the clerk look-up gives empty text instead of throwing.
        session().conn = nullptr;
        QCOMPARE(GetClerkName(QStringLiteral("E1")), QString());
    }

    void fileExists()
    {
        // QTemporaryDir deletes the folder and its file when the test ends.
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("report.rpt"));
        QFile f(file);
        // An empty file still counts as existing.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(FileExists(file));
        QVERIFY(!FileExists(folder.filePath(QStringLiteral("other.rpt"))));
        // A missing folder, the folder itself and an empty path all give false.
        QVERIFY(!FileExists(folder.filePath(QStringLiteral("no such folder/report.rpt"))));
        QVERIFY(!FileExists(folder.path()));
        QVERIFY(!FileExists(QString()));
    }
};

} // namespace tst_lookuphelpers

KORVIS_TEST_MAIN(tst_lookuphelpers::TestLookupHelpers)
#include "tst_lookuphelpers.moc"
