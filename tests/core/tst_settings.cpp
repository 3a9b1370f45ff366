/*
 * Tests the loaders that fill the site settings from the hospital record, the admitting setup
 * table and the report setup table. Each case writes rows straight through the connection, runs
 * LoadHospitalSettings, LoadAdmittingSetup, LoadReportSetup or LoadSeaFarerSetting, and reads the
 * result back from siteSettings(). The switch cases walk admittingSwitchColumns and
 * reportSwitchColumns, the lists that tie each column to a bool member of SiteSettings, and
 * switchesOn turns the loaded members back into column names. The null and range cases rebuild a
 * table without its constraints, so that a loader meets a value the real schema refuses and must
 * throw a DbError naming the column.
 */
#include "TestMain.h"
#include "core/Session.h"
#include "core/SessionSettings.h"
#include "core/SiteSettings.h"
#include "platform/sql/DbError.h"
#include "SessionDatabase.h"

#include <QTest>

namespace tst_settings {

namespace {

// The session switches these cases name, by the names the program knows them by.
bool SiteSettings::*switchNamed(const QString& name)
{
    // Built once, on the first call; each key is the member's name without its class, as the data
    // rows of eachColumnSetsItsSwitch spell it.
    static const QMap<QString, bool SiteSettings::*> named{
        {"AllowEstimateAge", &SiteSettings::AllowEstimateAge},
        {"AllowShowNewResult", &SiteSettings::AllowShowNewResult},
        {"AllowDischargewithoutBillingDate", &SiteSettings::AllowDischargewithoutBillingDate},
        {"AllowAdmitBlockListed", &SiteSettings::AllowAdmitBlockListed},
        {"AllowAccountConsolidation", &SiteSettings::AllowAccountConsolidation},
        {"RptDailyAdmLogBook", &SiteSettings::RptDailyAdmLogBook},
        {"RptCenusReportByStation", &SiteSettings::RptCenusReportByStation},
        {"RptDailynarrativeReport", &SiteSettings::RptDailynarrativeReport},
        {"RptOthermnuMonthlyOccupancy", &SiteSettings::RptOthermnuMonthlyOccupancy},
        {"RptOtherTransferedToOtherHospital", &SiteSettings::RptOtherTransferedToOtherHospital},
        {"RptDoctorsPatientLoad", &SiteSettings::RptDoctorsPatientLoad},
        {"RptOtherNursingStatistics", &SiteSettings::RptOtherNursingStatistics},
        {"RptOtherTypeOfAdmissionSummaryReport", &SiteSettings::RptOtherTypeOfAdmissionSummaryReport},
        {"RptListOfDischargeOrders", &SiteSettings::RptListOfDischargeOrders},
    };
    // QMap::value gives a null member pointer for a name missing from the map; every name the data
    // rows list appears above.
    return named.value(name);
}

// Lists, in list order (admitting entries first, then report entries), the column of each entry
// whose member is on. A column read by two entries appears once for each of them: with only
// OtherTypeOfAdmissionSummaryReport set, both RptListOfDischargeOrders and
// RptOtherTypeOfAdmissionSummaryReport are on and the column is listed twice.
QStringList switchesOn()
{
    QStringList on;
    // Walks pointers to the two lists, so both go through one loop without copying either.
    for (const auto* columns : {&admittingSwitchColumns(), &reportSwitchColumns()})
        for (const SwitchColumn& c : *columns)
            if (siteSettings().*c.value)
                on << QString::fromLatin1(c.column);
    return on;
}

} // namespace

class SettingsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;

    Conn& conn() { return db->conn(); }

    // Company, Address1, MTSServerName and AdditionalRate get fixed text; the four arguments fill
    // the placeholders in order, and a QVariant() binds NULL.
    void insertHospital(const QVariant& clientName, const QVariant& pediaAgeLimit, const QVariant& roomTransfer,
                        const QVariant& seaFarer)
    {
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbHospitalInfo (Company, Address1, MTSServerName, "
                                      "AdditionalRate, ClientName, PediaAgeLimit, IsAllowRoomTransferWithPendingRequest, "
                                      "SeaFarer) VALUES ('H', 'A', 'M', '1', ?, ?, ?, ?)"),
                       {clientName, pediaAgeLimit, roomTransfer, seaFarer});
    }

    // The real columns refuse a null; the fault the loaders guard against needs a table that takes one.
    void recreateWithoutNotNull(const QString& table, const QStringList& columns, const QString& type)
    {
        conn().execute(QStringLiteral("DROP TABLE Patient_Data.%1").arg(table));
        QStringList defs;
        for (const QString& c : columns)
            defs << c + QLatin1Char(' ') + type;
        // Every column gets the one type and no constraint, so the table takes a NULL anywhere;
        // columns {A, B} with SMALLINT give "(A SMALLINT, B SMALLINT)".
        conn().execute(QStringLiteral("CREATE TABLE Patient_Data.%1 (%2)").arg(table, defs.join(QLatin1String(", "))));
    }

    // Gives the distinct column names in first-seen order; two report entries share one column, so
    // the 51 report entries give 50 names.
    static QStringList columnsOf(const std::vector<SwitchColumn>& list)
    {
        QStringList names;
        for (const SwitchColumn& c : list)
            if (!names.contains(QLatin1String(c.column)))
                names << QString::fromLatin1(c.column);
        return names;
    }

private Q_SLOTS:
    void init()
    {
        // A fresh database for each case, so no row of one case reaches the next.
        db = std::make_unique<SessionDatabase>();
    }
    void cleanup()
    {
        db.reset();
    }

    void hospitalSettingsAreTakenAsStored()
    {
        // The trailing space in the client name checks that the value is not trimmed on the way
        // in.
        insertHospital(QStringLiteral("SMC "), 18, 1, 1);

        QCOMPARE(LoadHospitalSettings(), QStringLiteral("SMC "));
        // SeaFarerEnabled comes from its own loader, not from LoadHospitalSettings, so both are
        // called.
        LoadSeaFarerSetting();

        QCOMPARE(siteSettings().ClientName, QStringLiteral("SMC "));
        QCOMPARE(siteSettings().PediaAgeLimit, qint16(18));
        QCOMPARE(siteSettings().AllowRoomTransferWithPendingRequest.toInt(), 1);
        QVERIFY(siteSettings().SeaFarerEnabled);
    }

    void nullRoomTransferPermissionStaysNull()
    {
        insertHospital(QStringLiteral("DEMO"), 14, QVariant(), 0);

        LoadHospitalSettings();

        // A NULL column gives a valid QVariant holding null, which differs from the invalid
        // QVariant of a setting that was never loaded.
        QVERIFY(siteSettings().AllowRoomTransferWithPendingRequest.isValid());
        QVERIFY(siteSettings().AllowRoomTransferWithPendingRequest.isNull());
        QCOMPARE(siteSettings().PediaAgeLimit, qint16(14));
    }

    void emptyTablesKeepTheDefaults()
    {
        // With no rows, no loader throws, and LoadHospitalSettings returns an empty client name.
        QCOMPARE(LoadHospitalSettings(), QString());
        LoadAdmittingSetup();
        LoadReportSetup();
        LoadSeaFarerSetting();

        QCOMPARE(siteSettings().ClientName, QString());
        QCOMPARE(siteSettings().PediaAgeLimit, qint16(0));
        QVERIFY(!siteSettings().AllowRoomTransferWithPendingRequest.isValid());
        QVERIFY(!siteSettings().SeaFarerEnabled);
        QCOMPARE(switchesOn(), QStringList());
    }

    // Each row sets one column to 1 and names the members that must then be on; the row names mark
    // the odd spellings the column and member names must match exactly.
    void eachColumnSetsItsSwitch_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("sessionValues");
        const QString admitting = QStringLiteral("tbAdmittingSetup");
        const QString report = QStringLiteral("tbAdmReportSetup");
        QTest::newRow("first admitting") << admitting << "isAllowEstimateAge" << QStringList{"AllowEstimateAge"};
        QTest::newRow("Is spelling") << admitting << "IsAllowShowNewResult" << QStringList{"AllowShowNewResult"};
        QTest::newRow("long name") << admitting << "isAllowDischargewithoutBillingDate"
                                   << QStringList{"AllowDischargewithoutBillingDate"};
        QTest::newRow("consulted by none") << admitting << "isAllowAdmitBlockListed" << QStringList{"AllowAdmitBlockListed"};
        QTest::newRow("last admitting") << admitting << "IsAllowAccountConsolidation"
                                        << QStringList{"AllowAccountConsolidation"};
        QTest::newRow("first report") << report << "DailyAdmLogBook" << QStringList{"RptDailyAdmLogBook"};
        QTest::newRow("Cenus") << report << "CenusReportByStation" << QStringList{"RptCenusReportByStation"};
        QTest::newRow("lower-case n") << report << "DailynarrativeReport" << QStringList{"RptDailynarrativeReport"};
        QTest::newRow("with mnu") << report << "OthermnuMonthlyOccupancy" << QStringList{"RptOthermnuMonthlyOccupancy"};
        QTest::newRow("one r") << report << "OtherTransferedToOtherHospital"
                               << QStringList{"RptOtherTransferedToOtherHospital"};
        QTest::newRow("between stat and other") << report << "DoctorsPatientLoad" << QStringList{"RptDoctorsPatientLoad"};
        QTest::newRow("last report") << report << "OtherNursingStatistics" << QStringList{"RptOtherNursingStatistics"};
        QTest::newRow("discharge orders follow type of admission")
            << report << "OtherTypeOfAdmissionSummaryReport"
            << QStringList{"RptListOfDischargeOrders", "RptOtherTypeOfAdmissionSummaryReport"};
    }
    void eachColumnSetsItsSwitch()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QStringList, sessionValues);
        // One row in each table; the final comparison needs every column other than the chosen one
        // to read as off.
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmittingSetup (isAllowEstimateAge) VALUES (0)"));
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmReportSetup (DailyAdmLogBook) VALUES (0)"));
        // The table and column come from the data rows and are put into the statement as text.
        conn().execute(QStringLiteral("UPDATE Patient_Data.%1 SET %2 = 1").arg(table, column));

        LoadAdmittingSetup();
        LoadReportSetup();

        for (const QString& name : sessionValues)
            QVERIFY2(siteSettings().*switchNamed(name), qPrintable(name));
        // QStringList(n, column) holds n copies of the column; the last row expects it twice, once
        // for each member read from it.
        QCOMPARE(switchesOn(), QStringList(sessionValues.size(), column));
    }

    // Pins the entry counts (18 admitting, 51 report over 50 columns), sets every distinct column
    // to 1, and expects all 69 entries on, both members of the shared column included.
    void allSwitchesAreRead()
    {
        QCOMPARE(admittingSwitchColumns().size(), size_t(18));
        QCOMPARE(reportSwitchColumns().size(), size_t(51));
        QCOMPARE(columnsOf(reportSwitchColumns()).size(), 50);
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmittingSetup (isAllowEstimateAge) VALUES (0)"));
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmReportSetup (DailyAdmLogBook) VALUES (0)"));
        for (const QString& c : columnsOf(admittingSwitchColumns()))
            conn().execute(QStringLiteral("UPDATE Patient_Data.tbAdmittingSetup SET %1 = 1").arg(c));
        for (const QString& c : columnsOf(reportSwitchColumns()))
            conn().execute(QStringLiteral("UPDATE Patient_Data.tbAdmReportSetup SET %1 = 1").arg(c));

        LoadAdmittingSetup();
        LoadReportSetup();

        QCOMPARE(switchesOn().size(), 18 + 51);
    }

    void nullIsAnErrorNamingTheColumn_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::newRow("ClientName") << "tbHospitalInfo" << "ClientName";
        QTest::newRow("PediaAgeLimit") << "tbHospitalInfo" << "PediaAgeLimit";
        QTest::newRow("SeaFarer") << "tbHospitalInfo" << "SeaFarer";
        QTest::newRow("admitting switch") << "tbAdmittingSetup" << "isAllowOldHospNumEntry";
        QTest::newRow("report switch") << "tbAdmReportSetup" << "OtherTypeOfAdmissionSummaryReport";
    }
    void nullIsAnErrorNamingTheColumn()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        // With no NOT NULL the hospital table keeps these eight columns, all as VARCHAR(20), so
        // the loader has to turn the text '1' into its numbers and flags.
        const QStringList hospitalColumns{"Company", "Address1", "MTSServerName", "AdditionalRate", "ClientName",
                                          "PediaAgeLimit", "IsAllowRoomTransferWithPendingRequest", "SeaFarer"};
        const QStringList columns = table == QLatin1String("tbHospitalInfo") ? hospitalColumns
                                    : table == QLatin1String("tbAdmittingSetup") ? columnsOf(admittingSwitchColumns())
                                                                                 : columnsOf(reportSwitchColumns());
        recreateWithoutNotNull(table, columns, table == QLatin1String("tbHospitalInfo") ? "VARCHAR(20)" : "SMALLINT");
        QStringList values;
        for (const QString& c : columns)
            values << (c == column ? QStringLiteral("NULL") : QStringLiteral("'1'"));
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.%1 (%2) VALUES (%3)")
                           .arg(table, columns.join(QLatin1String(", ")), values.join(QLatin1String(", "))));

        // SeaFarer is read by its own loader; every other hospital column goes through
        // LoadHospitalSettings.
        try {
            if (table == QLatin1String("tbAdmittingSetup"))
                LoadAdmittingSetup();
            else if (table == QLatin1String("tbAdmReportSetup"))
                LoadReportSetup();
            else if (column == QLatin1String("SeaFarer"))
                LoadSeaFarerSetting();
            else
                LoadHospitalSettings();
            // Reached only if the loader returned without throwing.
            QFAIL("a null was read as a value");
        } catch (const DbError& error) {
            QVERIFY2(error.description().contains(column), qPrintable(error.description()));
        }
        // The hospital values stay at their defaults in every row, even where ClientName itself
        // held '1', while the switch loaders keep what they set before the null.
        QVERIFY(!siteSettings().SeaFarerEnabled);
        QCOMPARE(siteSettings().ClientName, QString());
        // What was read before the null keeps its value; what comes after it stays off.
        if (table == QLatin1String("tbAdmittingSetup")) {
            QVERIFY(siteSettings().AllowEstimateAge && siteSettings().AllowSearchBarangay);
            QVERIFY(!siteSettings().AllowShowNewMainForm);
        }
        if (table == QLatin1String("tbAdmReportSetup")) {
            QVERIFY(siteSettings().RptOtherListofReservation);
            QVERIFY(!siteSettings().RptListOfDischargeOrders && !siteSettings().RptOtherTypeOfAdmissionSummaryReport);
        }
    }

    // The three columns are INTEGER, so 40000, above the qint16 maximum of 32767, can be stored;
    // the insert has no column list and fills ClientName, PediaAgeLimit and
    // IsAllowRoomTransferWithPendingRequest in that order. The loader must throw and leave
    // PediaAgeLimit at 0.
    void pediatricAgeLimitOutside16BitsIsAnError()
    {
        recreateWithoutNotNull(QStringLiteral("tbHospitalInfo"), {"ClientName", "PediaAgeLimit", "IsAllowRoomTransferWithPendingRequest"},
                               QStringLiteral("INTEGER"));
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbHospitalInfo VALUES (7, 40000, 0)"));
        QVERIFY_THROWS_EXCEPTION(DbError, LoadHospitalSettings());
        QCOMPARE(siteSettings().PediaAgeLimit, qint16(0));
    }
};

} // namespace tst_settings

KORVIS_TEST_MAIN(tst_settings::SettingsTest)
#include "tst_settings.moc"
