/*
 * Checks that each report command of the main window opens the right dialog or direct report and
 * hands it the expected report key, case type, modality and logbook flag, with AllowByPeriodReport
 * both off and on. Every name in Dialogs and DirectReports is registered in ReportDialogs as a
 * recording double, so running a command appends one Opened entry instead of showing a window.
 * init builds a fresh session, a temporary settings folder and a test database holding the clerk's
 * rights, then registers the doubles. cleanup undoes this in reverse order. The frmReportDate
 * opener found in initTestCase is kept so dailyDialogItemsComeAlive and cleanupTestCase can
 * register it again.
 */
#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "mainwindow/ReportDialogs.h"
#include "mainwindow/frmMainNew.h"

#include <QAction>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_reportcommands {

namespace {

// The employee code the session runs as; init gives it rights 1 through 19 in tbAdmUserRights, so
// commandAllowed passes for the items tested.
const QString Clerk = QStringLiteral("CLERK1");

// Dialog windows that the doubles replace; removing one from the registry disables every item that
// opens it, as itemWaitsForItsWindow checks.
const QStringList Dialogs{
    QStringLiteral("frmReportDate"), QStringLiteral("frmReportMonth"), QStringLiteral("frmReportPeriod"),
    QStringLiteral("frmReportRange"), QStringLiteral("frmReportYear"), QStringLiteral("frmSelectReligion"),
};
// Reports that open straight from their own item: in commandRows each of these uses its own name
// as its window and hands no key.
const QStringList DirectReports{
    QStringLiteral("mnuReportAvailability"), QStringLiteral("mnuReportDoctorPxList"), QStringLiteral("mnuCompanyList"),
    QStringLiteral("MnuPatientWithBirthDate"), QStringLiteral("mnuPatientTransferSummary"),
    QStringLiteral("mnuPatientsOldAccounts"),
};

// What a command handed the window it opened.
struct Opened
{
    // Name the double was registered under, which is the window the command asked for.
    QString window;
    // The request's ReportType as handed over; an invalid QVariant when the command passes no key.
    QVariant reportType;
    QString caseType;
    // Whether the request asked the main window to wait.
    bool modal = true;
    // Session's LogbookReportFlag read when the double runs, so it records what the command set
    // before opening the window.
    bool logbookFlag = false;
};

// One command as the menus give it: the window and key with the switch off, and with it on
// where the item follows AllowByPeriodReport.
struct Row
{
    // Command name as passed to toolbarButton or menuItem.
    const char* item;
    const char* window;
    const char* key = nullptr;         // "#1" for the number 1; null for none
    // Empty for commands that hand no case type.
    const char* caseType = "";
    bool modal = true;
    // Expected value of LogbookReportFlag when the window opens.
    bool logbook = false;
    const char* periodKey = nullptr;   // frmReportPeriod's key with AllowByPeriodReport on
};

// One Row per report command, in menu order. For example {"mnuDailyRepWalkInCase", Month,
// patientType, "W"} expects frmReportMonth with key "Monthly Report of Patient Type", case type
// "W", modal, no logbook flag. Only rows that carry a periodKey change with AllowByPeriodReport:
// mnuReportAdmissionList goes from frmReportDate with "A" to frmReportPeriod with "M".
QList<Row> commandRows()
{
    const char* Date = "frmReportDate";
    const char* Month = "frmReportMonth";
    const char* Period = "frmReportPeriod";
    // Null key for the direct reports and the religion selection, which hand no report type.
    const char* none = nullptr;
    const char* patientType = "Monthly Report of Patient Type";
    return {
        {"mnuDailyLogbook", Date, "I", "", true, false, "I"},
        {"mnuReportAdmissionList", Date, "A", "", true, false, "M"},
        {"mnuReportDischargeList", Date, "B", "", true, false, "N"},
        {"mnuDailySummaryofRoomTransfer", Date, "G", "", true, false, "AG"},
        {"mnuNarrativeReport", Date, "J"},
        {"mnuDailyRepHouseCase", Date, "M", "H"},
        {"mnuDailyRepPrivateCase", Date, "M", "P"},
        {"mnuDailyRepServiceCase", Date, "M", "S"},
        {"mnuDailyRepWalkInCase", Month, patientType, "W"},
        {"mnuDailySummary", Date, "O"},
        {"mnuReportCensusAllPatient", Date, "D"},
        {"mnuReportCensusByStation", Date, "C"},
        {"mnuCensusRoomStatus", Date, "Q"},
        {"mnuReportCensusByDeposits", Date, "N"},
        {"mnuReportGrandCensus", Date, "E"},
        {"mnuFinancialReport", Date, "K"},
        {"mnuReportStatisticsDaily", Date, "F"},
        {"mnuStatisticsByStation", Period, "P"},
        {"mnuReportStatisticsMonthly", Month, "MONTHLY STATISTICAL REPORT"},
        {"mnuReportStatisticsPeriod", Period, "A"},
        {"mnuAdmissionByCompany", Month, "ADMISSION BY COMPANY"},
        {"mnuMonthlyAdmissionAndReAdmission", Month, "Monthly Admission And Re-Admission"},
        {"mnuMonSumHospStat", Month, "MONTHLY SUMMARY OF HOSPITAL STATISTICS"},
        {"mnuMonthlyMonitoringPhicMember", Month, "MONTHLY PHIC REPORT"},
        {"mnuReportHMOCompany", Month, "MONTHLY HMO & COMPANY"},
        {"mnuMonthlyAdmLogbook", Month, "Monthly Admission Logbook", "", true, true},
        {"mnuAdmLogbookbyRange", Period, "I", "", true, true},
        {"mnuMonthlySummaryAdmLogbook", Month, "Monthly Summary Admission Logbook"},
        {"mnuMonthlyRepHouseCase", Month, patientType, "H"},
        {"mnuMonthlyRepPrivateCase", Month, patientType, "P"},
        {"mnuMonthlyRepServiceCase", Month, patientType, "S"},
        {"mnuMonthlyWalkInCase", Month, patientType, "W"},
        {"mnuStatisticByShifting", "frmReportRange", "#1"},
        {"mnuDailyCensusByPatientType", Month, "DAILY CENCUS BY PATIENT TYPE"},
        {"MnuDailyCensusByService", Month, "DAILY CENCUS BY SERVICE"},
        {"mnuDailyCensusTotalHMO", Month, "DAILY CENCUS TOTAL HMO"},
        {"mnuSummaryOfActivitiesA", Period, "Q"},
        {"SummaryOfActivitiesB", Period, "R"},
        {"mnuSummaryHMOLOA", Period, "L"},
        {"mnuSummaryAdmission", Period, "AH"},
        {"mnuDoctorsPatientLoad", Period, "T"},
        {"mnuReportAvailability", "mnuReportAvailability", none},
        {"mnuReportDoctorPxList", "mnuReportDoctorPxList", none},
        {"mnuCompanyList", "mnuCompanyList", none},
        {"mnuListOfReservations", Date, "H"},
        {"mnuListOfRevokeAdmission", Period, "U"},
        {"mnuTypeOfAdmission", Period, "B"},
        {"mnuWalkIn", Period, "C"},
        {"mnuListOfRevokeDischarges", Period, "D"},
        {"mnuAbsconded", Period, "E"},
        {"mnuMembership", Month, "Membership", "", false},
        {"mnu_Transferred", Period, "H"},
        {"mnuWellBabyAdmList", Period, "K"},
        {"MnuPatientWithBirthDate", "MnuPatientWithBirthDate", none},
        {"mnuYearlyPxByArea", "frmReportYear", "A"},
        {"mnuPatientByReligion", "frmSelectReligion", none, "", false},
        {"mnuMonthlyDoctorsInvolvement", Month, "MONTHLY DOCTOR'S INVOLVEMENT REPORT"},
        {"mnuMonthlyOccupancy", Month, "MONTHLY OCCUPANCY REPORT"},
        {"NursingDeptStatistics", Date, "P"},
        {"mnuAdmissionLogbookRange", Period, "AA"},
        {"mnuAdmissionRange", Period, "M"},
        {"mnuDischargeRange", Period, "N"},
        {"mnuWatchersListRange", Period, "AB"},
        {"mnuGrandCencusRange", Period, "AC"},
        {"mnuCensusByStationRange", Period, "AD"},
        {"mnuRoomStatusRange", Period, "AE"},
        {"mnuIPDDailyHMO", Period, "AF"},
        {"mnuTransferSummaryRange", Period, "V"},
        {"SummaryOfRoomTransfer", Period, "AI"},
        {"mnuPatientTransferSummary", "mnuPatientTransferSummary", none},
        {"mnuPatientsOldAccounts", "mnuPatientsOldAccounts", none},
    };
}

// Turns a Row key into the QVariant the request should carry: null gives an invalid QVariant, "#1"
// gives the int 1, anything else a QString. The type matters because commandOpensItsWindow
// compares typeId before the value, so the string "1" would not pass for the number 1.
QVariant keyOf(const char* key)
{
    if (!key)
        return {};
    if (qstrcmp(key, "#1") == 0)
        return 1;
    return QString::fromLatin1(key);
}

} // namespace

// The report commands of the main window: every item, what it opens and hands over.
class tst_ReportCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    // Created in init for each test and reset in cleanup.
    std::unique_ptr<ScriptedPrompt> prompts;
    // Temporary directory that user-scope QSettings point at during a test, so no test reads
    // settings another wrote.
    std::unique_ptr<QTemporaryDir> settingsFolder;
    // The frmReportDate opener registered before this test case started, if there was one.
    std::optional<ReportDialogOpener> shippedDateDialog;
    // One entry per call of any double, in call order; cleared at the end of init.
    QList<Opened> opened;

    // Every dialog and direct report as a double that records what it was handed.
    void registerDoubles()
    {
        // Called from init for every test, and again in itemWaitsForItsWindow to bring back a
        // window the test removed. The lambdas capture this, and cleanupTestCase removes every one
        // of these names.
        for (const QString& name : Dialogs + DirectReports)
            ReportDialogs::instance().add(name, [this, name](const ReportDialogRequest& request) {
                // Reads LogbookReportFlag at call time, not at registration.
                opened << Opened{name, request.ReportType, request.CaseType, request.modal, session().LogbookReportFlag};
            });
    }

    frmMainNew& loadWindow()
    {
        // Shared instance; FormBase::releaseAll in cleanup releases it. Load runs before any
        // action is looked up.
        frmMainNew& w = FormBase::shared<frmMainNew>();
        w.Load();
        return w;
    }

    // The command's toolbar button or menu item, shown as at a site whose report switches show
    // every item (a hidden action is a disabled one).
    static QAction* shownAction(frmMainNew& w, const QString& command)
    {
        // The toolbar button wins when a command has both; null when it has neither, which
        // commandOpensItsWindow reports together with the command name.
        QAction* action = w.toolbarButton(command) ? w.toolbarButton(command) : w.menuItem(command);
        if (action)
            action->setVisible(true);
        return action;
    }

    // Runs a command the way the clerk reaches it: the toolbar button or the menu item.
    static void run(frmMainNew& w, const QString& command)
    {
        // The toolbar path goes through tbToolBar_ButtonClick with the command name, as a click
        // does, instead of triggering the button's action. The menu path assumes the item exists;
        // callers have found it through shownAction first.
        if (w.toolbarButton(command))
            w.tbToolBar_ButtonClick(command);
        else
            w.menuItem(command)->trigger();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // find gives the registered opener or null. A copy is kept because later removals drop the
        // registry's own.
        if (const ReportDialogOpener* shipped = ReportDialogs::instance().find(QStringLiteral("frmReportDate")))
            shippedDateDialog = *shipped;
    }

    void cleanupTestCase()
    {
        // Takes out the doubles, then restores the shipped date dialog only if one existed at the
        // start; the other names stay unregistered.
        for (const QString& name : Dialogs + DirectReports)
            ReportDialogs::instance().remove(name);
        if (shippedDateDialog)
            ReportDialogs::instance().add(QStringLiteral("frmReportDate"), *shippedDateDialog);
    }

    void init()
    {
        // The session is reset before its connection and employee are set below.
        resetSession();
        settingsFolder = std::make_unique<QTemporaryDir>();
        // Both native and INI user-scope settings go to the new folder before the window can read
        // or write any.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder->path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder->path());
        db = std::make_unique<TestDatabase>();
        // The session holds a pointer to the database's connection, so cleanup resets the session
        // before destroying the database.
        session().conn = &db->conn();
        session().CurrentEmployeeCode = Clerk;
        db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
                           {Clerk, QStringLiteral("|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19")});
        // Doubles are registered last, after the session and database they read are in place.
        prompts = std::make_unique<ScriptedPrompt>();
        registerDoubles();
        opened.clear();
    }

    void cleanup()
    {
        // Forms are released first, while the session and database they may use still exist; the
        // settings folder goes last.
        FormBase::releaseAll();
        prompts.reset();
        resetSession();
        db.reset();
        settingsFolder.reset();
    }

    // Every item with both values of AllowByPeriodReport: the window, the key (a number for
    // statistics by user), the case type, whether the main window waits, the logbook flag.
    void commandOpensItsWindow_data()
    {
        QTest::addColumn<bool>("byPeriod");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QVariant>("reportType");
        QTest::addColumn<QString>("caseType");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<bool>("logbook");
        // Every row appears twice. With the switch on only rows with a periodKey change:
        // mnuDailyLogbook then expects frmReportPeriod with "I", while mnuNarrativeReport keeps
        // frmReportDate with "J".
        for (const bool byPeriod : {false, true}) {
            for (const Row& row : commandRows()) {
                const bool switched = byPeriod && row.periodKey;
                QTest::addRow("%s, by period %s", row.item, byPeriod ? "on" : "off")
                    << byPeriod << QString::fromLatin1(row.item)
                    << QString::fromLatin1(switched ? "frmReportPeriod" : row.window)
                    << keyOf(switched ? row.periodKey : row.key)
                    << QString::fromLatin1(row.caseType) << row.modal << row.logbook;
            }
        }
    }

    void commandOpensItsWindow()
    {
        QFETCH(bool, byPeriod);
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(QVariant, reportType);
        QFETCH(QString, caseType);
        QFETCH(bool, modal);
        QFETCH(bool, logbook);

        // The switch is set before the window loads.
        siteSettings().AllowByPeriodReport = byPeriod;
        frmMainNew& w = loadWindow();
        QAction* action = shownAction(w, command);
        QVERIFY2(action, qPrintable(command));
        // The item must be enabled as well as present before it runs.
        QVERIFY(action->isEnabled());
        // Cleared so an expected true flag can come only from the command itself.
        session().LogbookReportFlag = false;
        run(w, command);

        // Exactly one window per command; a second open or none fails here.
        QCOMPARE(opened.size(), 1);
        const Opened& o = opened.first();
        QCOMPARE(o.window, window);
        // typeId is compared on its own so a key of the wrong type fails even where the two values
        // would compare equal.
        QCOMPARE(o.reportType.typeId(), reportType.typeId());
        QCOMPARE(o.reportType, reportType);
        QCOMPARE(o.caseType, caseType);
        QCOMPARE(o.modal, modal);
        QCOMPARE(o.logbookFlag, logbook);
    }

    // An item whose window is not registered stays disabled; registering it brings the item to
    // life. A switched item follows the dialog the session's switch names.
    void itemWaitsForItsWindow_data()
    {
        QTest::addColumn<bool>("byPeriod");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("otherCommand");   // opens the same window
        // With the switch off, mnuReportAdmissionList and mnuReportGrandCensus both open
        // frmReportDate.
        QTest::newRow("daily dialog") << false << "frmReportDate" << "mnuReportAdmissionList" << "mnuReportGrandCensus";
        // With the switch on, mnuReportAdmissionList moves to frmReportPeriod, the window
        // SummaryOfRoomTransfer always opens.
        QTest::newRow("period dialog for a switched item") << true << "frmReportPeriod" << "mnuReportAdmissionList"
                                                           << "SummaryOfRoomTransfer";
        // A direct report is its own window, so command and otherCommand are the same item.
        QTest::newRow("direct report") << false << "mnuCompanyList" << "mnuCompanyList" << "mnuCompanyList";
    }

    void itemWaitsForItsWindow()
    {
        QFETCH(bool, byPeriod);
        QFETCH(QString, window);
        QFETCH(QString, command);
        QFETCH(QString, otherCommand);

        siteSettings().AllowByPeriodReport = byPeriod;
        // The window is removed before the main window loads.
        ReportDialogs::instance().remove(window);
        frmMainNew& w = loadWindow();
        const auto action = [&w](const QString& c) { return shownAction(w, c); };
        // The clerk's rights allow the item, so its disabled state below comes only from the
        // missing window.
        QVERIFY(w.commandAllowed(action(command)));
        QVERIFY(!action(command)->isEnabled());
        QVERIFY(!action(otherCommand)->isEnabled());
        // The items of the windows that are there are alive.
        QVERIFY(action(QStringLiteral("mnuReportStatisticsMonthly"))->isEnabled());

        // Re-adding the doubles enables both items without reloading the main window.
        registerDoubles();
        QVERIFY(action(command)->isEnabled());
        QVERIFY(action(otherCommand)->isEnabled());
        run(w, command);
        QCOMPARE(opened.size(), 1);
        // The command opens the window that was missing.
        QCOMPARE(opened.first().window, window);
    }

    // As the program starts: the daily dialog is registered and its items are alive; the items
    // of the windows still to come stay disabled.
    void dailyDialogItemsComeAlive()
    {
        // Leaves only the shipped daily dialog registered, as at program start.
        for (const QString& name : Dialogs + DirectReports)
            ReportDialogs::instance().remove(name);
        // Fails if no frmReportDate opener was registered before the test case started.
        QVERIFY(shippedDateDialog);
        ReportDialogs::instance().add(QStringLiteral("frmReportDate"), *shippedDateDialog);
        frmMainNew& w = loadWindow();
        QStringList alive;
        for (const Row& row : commandRows()) {
            const QString command = QString::fromLatin1(row.item);
            if (shownAction(w, command)->isEnabled())
                alive << command;
        }
        // Exactly the rows whose window is frmReportDate, in commandRows order; every Month,
        // Period, Range, Year, religion and direct-report item stays disabled.
        QCOMPARE(alive, QStringList({
            "mnuDailyLogbook", "mnuReportAdmissionList", "mnuReportDischargeList", "mnuDailySummaryofRoomTransfer",
            "mnuNarrativeReport", "mnuDailyRepHouseCase", "mnuDailyRepPrivateCase", "mnuDailyRepServiceCase",
            "mnuDailySummary", "mnuReportCensusAllPatient", "mnuReportCensusByStation", "mnuCensusRoomStatus",
            "mnuReportCensusByDeposits", "mnuReportGrandCensus", "mnuFinancialReport", "mnuReportStatisticsDaily",
            "mnuListOfReservations", "NursingDeptStatistics"}));
    }
};

} // namespace tst_reportcommands

KORVIS_TEST_MAIN(tst_reportcommands::tst_ReportCommands)
#include "tst_reportcommands.moc"
