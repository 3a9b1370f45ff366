/*
 * Drives the period report dialog, which is keyed by short report codes, and the main window
 * commands that open it. Each row of keyRunsItsReport pairs a key, client and date range with the
 * statement sent, the file chosen by its folder rule, and what reaches the viewer. Other tests
 * cover unknown keys, failures, the pickers' defaults and the keyboard. initTestCase writes
 * generated definitions into shipped/REPORTS and a few into site/CUSTOMIZED, and installs
 * recorders that append preparing statements to `sent`. Each test queues the dialog's handler,
 * then the viewer's, before showing the dialog.
 */
#include "ReportDialogScript.h"
#include "ScriptedPrompt.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "mainwindow/frmMainNew.h"
#include "platform/Clock.h"
#include "platform/sql/DbError.h"
#include "platform/sql/Procedures.h"
#include "platform/suite/Suite.h"
#include "reports/frmReportPeriod.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

namespace tst_reportperiod {

namespace {

// Procedures replaced by recorders that append their statement to `sent`. Among the rows below,
// keys A, F, G, K, M and N each send one; the other keys leave `sent` empty.
const QStringList PreparingProcedures{
    QStringLiteral("sp_Adm_Statistics"), QStringLiteral("sp_Adm_HMOCompany_Format2"),
    QStringLiteral("sp_Adm_HMOCompany"), QStringLiteral("sp_Adm_DailyAdmissionNewBorn"),
    QStringLiteral("sp_Adm_DailyAdmission"), QStringLiteral("sp_Adm_DailyDischarges"),
};

// Definition files written under shipped/REPORTS for the whole run. failureKeepsTheDialogOpen
// deletes Statistics for one row, and its scope guard writes the file back.
const QStringList ReportFiles{
    QStringLiteral("Statistics"), QStringLiteral("TypeOfAdmissionSummary"), QStringLiteral("WalkIn"),
    QStringLiteral("RevokeDischarges"), QStringLiteral("Absconded"), QStringLiteral("rptTotalMonthlyHMOPatients_Format2"),
    QStringLiteral("rptTotalMonthlyHMOPatients"), QStringLiteral("TransfertoOtherHospital"),
    QStringLiteral("AdmissionLogbookbyPeriod"), QStringLiteral("StatisticByShifting"),
    QStringLiteral("NewBornAdmissionList"), QStringLiteral("HMOLOAMonitoringSummary"),
    QStringLiteral("DailyAdmissionList"), QStringLiteral("DailyDischargeList"), QStringLiteral("CensusHMOCompany"),
    QStringLiteral("StatisticsByStation"), QStringLiteral("MonthlyCensus_SummaryOfActivities"),
    QStringLiteral("SummaryOfActivities"), QStringLiteral("UpcommingPatientBdate"),
    QStringLiteral("DoctorPatientLoadByPeriod"), QStringLiteral("ListOfRevokeAdmission"),
    QStringLiteral("DailySummaryOfRoomTransfer"), QStringLiteral("DailyAdmissionLogbookRange"),
    QStringLiteral("WatchersListRange"), QStringLiteral("GrandCensusByRange"), QStringLiteral("CensusByStationByRange"),
    QStringLiteral("CensusByRoomByRange"), QStringLiteral("Admission_SummaryByRange"),
};

// The three subreport names each generated period definition declares. Key A fills DeathCounts and
// key R fills both SummaryOfActivities parts, each with the first and last day.
const QStringList Subreports{
    QStringLiteral("DeathCounts"), QStringLiteral("SummaryOfActivitiesPart1"), QStringLiteral("SummaryOfActivitiesPart2"),
};

using ReportDialogScript::Shown;
using ReportDialogScript::write;

// A stand-in for any of the period reports: five parameters and every subreport the period reports name.
QByteArray standIn(const QString& title)
{
    // Five parameters, one more than the monthly definitions. Only the title differs between
    // files, and the viewer reports it as Shown::title.
    return ReportDialogScript::standIn(title, 5, Subreports);
}

} // namespace

// The period report dialog: per key, the statement it sends, the file it opens by its folder
// rule, the values and subreports it hands over, the viewer it shows; what it does with keys it
// does not know, with failures and with the keyboard; and the main window's commands that open it.
class tst_ReportPeriod : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportDialogScript::Home> home;
    // Rebuilt in init and dropped in cleanup, so the rights row commandOpensTheDialog inserts
    // never outlives its test.
    std::unique_ptr<SessionDatabase> db;
    // Statements in the order the recorders got them. The list is cleared in init and compared
    // whole, so an unexpected or repeated call fails the row.
    QStringList sent;
    // Created after the suite's procedures are registered so its recorders replace them; it writes
    // into `sent` and is released in cleanupTestCase.
    std::unique_ptr<ReportDialogScript::RecordedProcedures> recorded;

    // Resolves a path under the temporary home, so it works only after initTestCase.
    QString folder(const QString& relative) const { return home->folder(relative); }

    // Queues the dialog's part: the two days put in, OK pressed, afterOk shown the dialog (when
    // it stays open), then Cancel.
    static void queueDialog(ScriptedPrompt& script, const QDate& first, const QDate& last,
                            std::function<void(frmReportPeriod&)> afterOk = {})
    {
        // The handler runs later, inside showDialog, so the days and afterOk are captured by
        // value.
        script.onModal(QStringLiteral("frmReportPeriod"), [first, last, afterOk](QDialog& window) {
            auto& w = static_cast<frmReportPeriod&>(window);
            // dtpPeriod[0] is the first day and dtpPeriod[1] the last. They are not checked
            // against each other, so reversed days reach the report as given, as the "A reversed"
            // row shows.
            w.dtpPeriod[0].setDate(first);
            w.dtpPeriod[1].setDate(last);
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
            if (afterOk)
                afterOk(w);
            // After a report runs the dialog has already closed itself, so Cancel is pressed only
            // when it stayed open, as with an unknown key or a failure.
            if (w.isLoaded())
                QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        });
    }

    static void showDialog(const QString& key)
    {
        // The shared instance keeps its state between calls within a test; only the key is set
        // here before the modal Show.
        frmReportPeriod& dialog = FormBase::shared<frmReportPeriod>();
        dialog.setReportType(key);
        dialog.Show(true);
    }

    static void expectViewer(ScriptedPrompt& script, Shown& result)
    {
        // The callback tells the helper whether the period dialog is still loaded when the viewer
        // appears; tests read it back as viewer.dialogGone.
        ReportDialogScript::expectViewer(script, result, Subreports, [] { return FormBase::shared<frmReportPeriod>().isLoaded(); });
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The home holds the shipped/ and site/ trees; every file below is resolved through
        // folder().
        home = std::make_unique<ReportDialogScript::Home>();
        for (const QString& file : ReportFiles)
            write(folder(QStringLiteral("shipped/REPORTS/%1.rpt").arg(file)), standIn(file));
        // Copies in the site's plain customized folder, which "K" at HOQ, "O" and "U" pass by.
        for (const char* file : {"NewBornAdmissionList", "CensusHMOCompany", "ListOfRevokeAdmission"})
            write(folder(QStringLiteral("site/CUSTOMIZED/%1.rpt").arg(QLatin1String(file))), standIn(QStringLiteral("Site copy")));

        // Registered first, so the recorders created next take the place of the registered
        // preparing procedures.
        Suite::registerProcedures();
        recorded = std::make_unique<ReportDialogScript::RecordedProcedures>(sent, PreparingProcedures);
    }

    void cleanupTestCase()
    {
        recorded.reset();
    }

    void init()
    {
        // A fresh database per test, so rights rows from one row do not leak into the next.
        db = std::make_unique<SessionDatabase>();
        // Name and address reach the viewer for keys C, R and T as values after the days.
        session().CompanyName = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        session().CompanyAddress = QStringLiteral("MAIN ST., PORT AREA");
        // CLERK1 is the employee whose rights commandOpensTheDialog inserts.
        session().CurrentEmployeeCode = QStringLiteral("CLERK1");
        sent.clear();
    }

    void cleanup()
    {
        // Releasing the shared forms means the next test starts with a newly made dialog.
        FormBase::releaseAll();
        siteSettings().ClientName.clear();
        // commandOpensTheDialog sets the by-period switch per row.
        siteSettings().AllowByPeriodReport = false;
        // Deletes the reports-first copy that keyRunsItsReport writes for rows with
        // siteReportsCopy, so a later row without it falls back to the other folders.
        QFile::remove(folder(QStringLiteral("site/REPORTS/CUSTOMIZED/NewBornAdmissionList.rpt")));
        db.reset();
    }

    // Key by key: the statement, the file by its folder rule, the values and subreports, the
    // viewer's caption and group tree; the dialog gone before the viewer.
    void keyRunsItsReport_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("siteReportsCopy");   // a NewBornAdmissionList in the site's REPORTS/CUSTOMIZED/
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("dialogCaption");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("subreports");
        QTest::addColumn<QString>("viewerCaption");
        QTest::addColumn<bool>("groupTree");

        // 28 February to 2 March 2024 crosses the leap day, so the range covers four days.
        const QDate first(2024, 2, 28);
        const QDate last(2024, 3, 2);
        const QStringList none;
        const QStringList firstLast{"02/28/2024", "03/02/2024"};
        const QString range = QStringLiteral("Report by Range");
        // The day count comes out as "#4": 28 and 29 February plus 1 and 2 March. Among these rows
        // only A fills the death counts and shows the group tree.
        QTest::newRow("A") << "A" << "GHN" << false << first << last << "Hospital Statistical Report"
                           << QStringList{"Patient_Data..sp_Adm_Statistics '02/28/2024','03/02/2024'"}
                           << "shipped/REPORTS/Statistics.rpt"
                           << QStringList{"for the period 02/28/2024 to 03/02/2024", "Hospital Statistical Report", "#4"}
                           << QStringList{"DeathCounts: 02/28/2024, 03/02/2024"} << "Hospital Statistical Report" << true;
        // A single day counts as "#1", so the count includes both ends.
        QTest::newRow("A on one day") << "A" << "GHN" << false << first << first << "Hospital Statistical Report"
                                      << QStringList{"Patient_Data..sp_Adm_Statistics '02/28/2024','02/28/2024'"}
                                      << "shipped/REPORTS/Statistics.rpt"
                                      << QStringList{"for the period 02/28/2024 to 02/28/2024", "Hospital Statistical Report", "#1"}
                                      << QStringList{"DeathCounts: 02/28/2024, 02/28/2024"} << "Hospital Statistical Report" << true;
        // Reversed days are passed as given and the count goes negative: 2 March back to 28
        // February is −3 days, plus one gives "#-2".
        QTest::newRow("A reversed") << "A" << "GHN" << false << last << first << "Hospital Statistical Report"
                                    << QStringList{"Patient_Data..sp_Adm_Statistics '03/02/2024','02/28/2024'"}
                                    << "shipped/REPORTS/Statistics.rpt"
                                    << QStringList{"for the period 03/02/2024 to 02/28/2024", "Hospital Statistical Report", "#-2"}
                                    << QStringList{"DeathCounts: 03/02/2024, 02/28/2024"} << "Hospital Statistical Report" << true;
        // B has its own dialog caption; the viewer's caption differs from it only in letter case.
        QTest::newRow("B") << "B" << "GHN" << false << first << last << "Type of Admission Summary Report" << none
                           << "shipped/REPORTS/TypeOfAdmissionSummary.rpt" << firstLast << none
                           << "Type Of Admission Summary Report" << false;
        // C adds the company address as a third value after the two days.
        QTest::newRow("C") << "C" << "GHN" << false << first << last << range << none << "shipped/REPORTS/WalkIn.rpt"
                           << firstLast + QStringList{"MAIN ST., PORT AREA"} << none << "Walk-In and OPDF Admission" << false;
        // F and G each send their own HMO procedure and pass one sentence containing the range
        // instead of two separate days.
        QTest::newRow("F") << "F" << "GHN" << false << first << last << range
                           << QStringList{"Patient_Data..sp_Adm_HMOCompany_Format2 '02/28/2024','03/02/2024'"}
                           << "shipped/REPORTS/rptTotalMonthlyHMOPatients_Format2.rpt"
                           << QStringList{"For the period of 02/28/2024 to 03/02/2024"} << none
                           << "Monthly HMO Patients (Summary)" << false;
        QTest::newRow("G") << "G" << "GHN" << false << first << last << range
                           << QStringList{"Patient_Data..sp_Adm_HMOCompany '02/28/2024','03/02/2024'"}
                           << "shipped/REPORTS/rptTotalMonthlyHMOPatients.rpt"
                           << QStringList{"For the period of 02/28/2024 to 03/02/2024"} << none
                           << "Monthly HMO Patients (Detailed)" << false;
        // The statement shared by the three K rows, which differ only in where the file comes
        // from.
        const QStringList newborn{"Patient_Data..sp_Adm_DailyAdmissionNewBorn '02/28/2024','03/02/2024'"};
        // At HOQ, a copy in site/REPORTS/CUSTOMIZED is taken over the shipped file.
        QTest::newRow("K at HOQ with a reports-first copy")
            << "K" << "HOQ" << true << first << last << range << newborn << "site/REPORTS/CUSTOMIZED/NewBornAdmissionList.rpt"
            << QStringList{"02/28/2024-03/02/2024"} << none << "Daily Admission List" << false;
        // Without that copy HOQ takes the shipped file, not the site/CUSTOMIZED copy initTestCase
        // wrote.
        QTest::newRow("K at HOQ without one") << "K" << "HOQ" << false << first << last << range << newborn
                                              << "shipped/REPORTS/NewBornAdmissionList.rpt"
                                              << QStringList{"02/28/2024-03/02/2024"} << none << "Daily Admission List" << false;
        // Away from HOQ the site/REPORTS/CUSTOMIZED copy is not used, even when present, and the
        // site/CUSTOMIZED copy is taken instead.
        QTest::newRow("K elsewhere") << "K" << "GHN" << true << first << last << range << newborn
                                     << "site/CUSTOMIZED/NewBornAdmissionList.rpt"
                                     << QStringList{"02/28/2024-03/02/2024"} << none << "Daily Admission List" << false;
        QTest::newRow("M") << "M" << "GHN" << false << first << last << range
                           << QStringList{"Patient_Data..sp_Adm_DailyAdmission '02/28/2024','03/02/2024'"}
                           << "shipped/REPORTS/DailyAdmissionList.rpt" << QStringList{"02/28/2024-03/02/2024"} << none
                           << "Daily Admission List" << false;
        QTest::newRow("N") << "N" << "GHN" << false << first << last << range
                           << QStringList{"Patient_Data..sp_Adm_DailyDischarges '02/28/2024','03/02/2024'"}
                           << "shipped/REPORTS/DailyDischargeList.rpt" << QStringList{"02/28/2024-03/02/2024"} << none
                           << "Daily Discharge List" << false;
        // O and AF open the same CensusHMOCompany definition by different folder rules: O the
        // shipped file, AF the site's customized copy.
        QTest::newRow("O passes the plain customized copy")
            << "O" << "GHN" << false << first << last << range << none << "shipped/REPORTS/CensusHMOCompany.rpt" << firstLast
            << none << "Census HMO and Company" << false;
        QTest::newRow("AF takes it") << "AF" << "GHN" << false << first << last << range << none
                                     << "site/CUSTOMIZED/CensusHMOCompany.rpt" << firstLast << none
                                     << "Census HMO and Company" << false;
        // R passes the address after the days and fills both SummaryOfActivities parts with the
        // range.
        QTest::newRow("R") << "R" << "GHN" << false << first << last << range << none
                           << "shipped/REPORTS/SummaryOfActivities.rpt" << firstLast + QStringList{"MAIN ST., PORT AREA"}
                           << QStringList{"SummaryOfActivitiesPart1: 02/28/2024, 03/02/2024",
                                          "SummaryOfActivitiesPart2: 02/28/2024, 03/02/2024"}
                           << "Monthly Summary of Activities" << false;
        // T passes both the company name and the address after the days.
        QTest::newRow("T") << "T" << "GHN" << false << first << last << range << none
                           << "shipped/REPORTS/DoctorPatientLoadByPeriod.rpt"
                           << firstLast + QStringList{"GENERAL HOSPITAL OF THE NORTH", "MAIN ST., PORT AREA"} << none
                           << "DoctorPatientLoad" << false;
        QTest::newRow("U passes the plain customized copy")
            << "U" << "GHN" << false << first << last << range << none << "shipped/REPORTS/ListOfRevokeAdmission.rpt"
            << firstLast << none << "ListOfRevokeAdmission" << false;
        // V, AG and AI open the same room transfer file. V joins the two days into one value with
        // a comma, the other two pass them separately, and each key has its own viewer caption.
        QTest::newRow("V: one joined value") << "V" << "GHN" << false << first << last << range << none
                                             << "shipped/REPORTS/DailySummaryOfRoomTransfer.rpt"
                                             << QStringList{"02/28/2024,03/02/2024"} << none << "Room Transfer List" << false;
        QTest::newRow("AG: two values") << "AG" << "GHN" << false << first << last << range << none
                                        << "shipped/REPORTS/DailySummaryOfRoomTransfer.rpt" << firstLast << none
                                        << "Summary of Room Transfer" << false;
        QTest::newRow("AI: two values") << "AI" << "GHN" << false << first << last << range << none
                                        << "shipped/REPORTS/DailySummaryOfRoomTransfer.rpt" << firstLast << none
                                        << "Summary of Room Transfers" << false;
        QTest::newRow("AB") << "AB" << "GHN" << false << first << last << range << none
                            << "shipped/REPORTS/WatchersListRange.rpt" << firstLast << none << "Watchers List" << false;
    }

    void keyRunsItsReport()
    {
        QFETCH(QString, key);
        QFETCH(QString, client);
        QFETCH(bool, siteReportsCopy);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, dialogCaption);
        QFETCH(QStringList, statements);
        QFETCH(QString, file);
        QFETCH(QStringList, values);
        QFETCH(QStringList, subreports);
        QFETCH(QString, viewerCaption);
        QFETCH(bool, groupTree);

        siteSettings().ClientName = client;
        // Written only for rows that ask for it, under the title "HOQ copy", and removed again in
        // cleanup.
        if (siteReportsCopy)
            write(folder(QStringLiteral("site/REPORTS/CUSTOMIZED/NewBornAdmissionList.rpt")), standIn(QStringLiteral("HOQ copy")));
        ScriptedPrompt script;
        Shown viewer;
        // Dialog handler first, viewer second, in the order the windows appear.
        queueDialog(script, first, last);
        expectViewer(script, viewer);
        showDialog(key);
        script.verify();

        frmReportPeriod& dialog = FormBase::shared<frmReportPeriod>();
        QCOMPARE(dialog.windowTitle(), dialogCaption);
        QCOMPARE(sent, statements);
        // Every row here names a file, so the path is always made relative to the home and
        // compared as shipped/… or site/….
        QCOMPARE(QDir(home->path()).relativeFilePath(dialog.reportFile()), file);
        QCOMPARE(viewer.values, values);
        QCOMPARE(viewer.subreports, subreports);
        QCOMPARE(viewer.caption, viewerCaption);
        QCOMPARE(viewer.groupTree, groupTree);
        QVERIFY(viewer.dialogGone);
        // The helper saw no hourglass cursor when the viewer appeared.
        QVERIFY(!viewer.hourglass);
        QVERIFY(!session().CurrentReport);
    }

    // A key outside the catalogue, in another letter case or empty, sends nothing and opens
    // nothing; the dialog stays open with its days until Cancel.
    void unknownKeyRunsNothing_data()
    {
        QTest::addColumn<QString>("key");
        // Keys match exactly: lower-case "a" does not run key A, unlike the monthly dialog's
        // titles.
        QTest::newRow("lower case a") << "a";
        QTest::newRow("empty") << "";
        QTest::newRow("W") << "W";
    }

    void unknownKeyRunsNothing()
    {
        QFETCH(QString, key);
        ScriptedPrompt script;
        bool stayedOpen = false;
        QDate kept;
        queueDialog(script, QDate(2024, 2, 28), QDate(2024, 3, 2), [&](frmReportPeriod& w) {
            // Besides staying loaded, the dialog must show the general caption "Report by Range"
            // for a key it does not know.
            stayedOpen = w.isLoaded() && w.windowTitle() == QStringLiteral("Report by Range");
            // Only the last day is read back; it must still be the day set before OK.
            kept = w.dtpPeriod[1].date();
        });
        showDialog(key);
        QVERIFY(stayedOpen);
        QCOMPARE(kept, QDate(2024, 3, 2));
        QVERIFY(sent.isEmpty());
        QVERIFY(!session().CurrentReport);
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // A missing definition or a failing statement is told once under "Error" with the report's
    // name, and the dialog stays open with the clerk's days.
    void failureKeepsTheDialogOpen_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        // Both rows run key A. The deleted-definition row expects the file's name in the message,
        // and the failing statement expects the database error's text.
        QTest::newRow("missing definition") << "missing" << "Statistics";
        QTest::newRow("failing statement") << "statement" << "Deadlock victim";
    }

    void failureKeepsTheDialogOpen()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        const QString shipped = folder(QStringLiteral("shipped/REPORTS/Statistics.rpt"));
        // Runs on every return, even after a failed check, writing Statistics back and making
        // sp_Adm_Statistics a recorder again for later tests.
        const auto restore = qScopeGuard([&] {
            write(shipped, standIn(QStringLiteral("Statistics")));
            Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_Statistics"),
                            ReportDialogScript::recorder(sent, QStringLiteral("sp_Adm_Statistics")));
        });
        if (failure == QLatin1String("missing"))
            QFile::remove(shipped);
        else
            Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_Statistics"),
                            [](Conn&, const QVariantList&) -> ProcResult { throw DbError(QStringLiteral("Deadlock victim")); });

        ScriptedPrompt script;
        bool open = false;
        QDate keptFirst;
        QDate keptLast;
        // A December 2023 range, unlike the other tests' days, so the days read back are plainly
        // the ones entered.
        queueDialog(script, QDate(2023, 12, 1), QDate(2023, 12, 31), [&](frmReportPeriod& w) {
            open = w.isLoaded();
            keptFirst = w.dtpPeriod[0].date();
            keptLast = w.dtpPeriod[1].date();
        });
        // Both rows queue an answer to a message naming the report. The row's own text is then
        // searched for in what was shown, ignoring case, so a statement failure's message must
        // carry both.
        script.expectMessage(QStringLiteral("Statistics"), vbOK);
        showDialog(QStringLiteral("A"));
        script.verify();
        QVERIFY(open);
        QCOMPARE(keptFirst, QDate(2023, 12, 1));
        QCOMPARE(keptLast, QDate(2023, 12, 31));
        QList<ScriptedPrompt::Shown> messages;
        for (const ScriptedPrompt::Shown& s : script.shown())
            if (s.kind == ScriptedPrompt::Kind::Message)
                messages << s;
        // Exactly one message, titled "Error".
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().title, QStringLiteral("Error"));
        QVERIFY2(messages.first().text.contains(message, Qt::CaseInsensitive), qPrintable(messages.first().text));
    }

    // Both pickers open on the workstation's today, whatever the last use left; the captions.
    void opensOnToday()
    {
        // One minute before midnight; the guard clears the override even when a check fails.
        Clock::setWorkstationNow(QDateTime(QDate(2024, 3, 1), QTime(23, 59)));
        const auto restore = qScopeGuard([] { Clock::setWorkstationNow(std::nullopt); });
        // Load and Unload are called directly, without Show, so no handler is needed.
        frmReportPeriod& dialog = FormBase::shared<frmReportPeriod>();
        dialog.setReportType(QStringLiteral("B"));
        dialog.Load();
        // Both pickers open on the workstation date and show the full date, unlike the monthly
        // picker's month and year.
        QCOMPARE(dialog.dtpPeriod[0].date(), QDate(2024, 3, 1));
        QCOMPARE(dialog.dtpPeriod[1].date(), QDate(2024, 3, 1));
        QCOMPARE(dialog.dtpPeriod[0].displayFormat(), QStringLiteral("MM/dd/yyyy"));
        QCOMPARE(dialog.Label1[0].text(), QStringLiteral(" Report Period:"));
        QCOMPARE(dialog.Label1[1].text(), QStringLiteral("to"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Type of Admission Summary Report"));
        // The last day is moved, then the dialog is unloaded and reloaded under key P. Reloading
        // must put the day back to today and switch to the general caption.
        dialog.dtpPeriod[1].setDate(QDate(2024, 3, 9));
        dialog.Unload();
        dialog.setReportType(QStringLiteral("P"));
        dialog.Load();
        QCOMPARE(dialog.dtpPeriod[1].date(), QDate(2024, 3, 1));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Report by Range"));
        dialog.Unload();
    }

    // Enter in a picker moves the focus on (from the last day to OK) and never runs the report;
    // Escape closes the window without running anything.
    void keyboard()
    {
        ScriptedPrompt script;
        QStringList focus;
        bool closedByEscape = false;
        script.onModal(QStringLiteral("frmReportPeriod"), [&](QDialog& window) {
            auto& w = static_cast<frmReportPeriod&>(window);
            // Activated and focused on the first picker so key presses go where a clerk would
            // type.
            w.activateWindow();
            w.dtpPeriod[0].setFocus();
            // Return in the first picker moves focus to the second, and Return there moves it to
            // OK. Neither press runs the report, and the dialog stays loaded.
            QTest::keyClick(&w.dtpPeriod[0], Qt::Key_Return);
            QCoreApplication::processEvents();
            focus << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
            QTest::keyClick(&w.dtpPeriod[1], Qt::Key_Return);
            QCoreApplication::processEvents();
            focus << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
            QVERIFY(w.isLoaded());
            // Escape closes the dialog; nothing is sent and no report becomes current.
            QTest::keyClick(&w, Qt::Key_Escape);
            closedByEscape = !w.isLoaded();
        });
        showDialog(QStringLiteral("A"));
        QCOMPARE(focus, QStringList({"dtpPeriod(1)", "cmdOK"}));
        QVERIFY(closedByEscape);
        QVERIFY(sent.isEmpty());
        QVERIFY(!session().CurrentReport);
    }

    // The main window's commands that open the dialog: the key they hand it, the logbook flag,
    // and the toolbar's transfer summary under right 16.
    void commandOpensTheDialog_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("byPeriod");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("key");        // empty: the dialog does not open
        QTest::addColumn<bool>("logbookFlag");   // while the dialog is up
        // With the by-period switch on, the admission list command opens key M.
        QTest::newRow("Daily Admission List by period") << "mnuReportAdmissionList" << true << "|16|" << "M" << false;
        QTest::newRow("Admission Logbook by Range") << "mnuAdmLogbookbyRange" << false << "|16|" << "I" << true;
        // The toolbar's transfer summary opens key AI only when the rights string includes 16;
        // with "|1|2|" nothing opens.
        QTest::newRow("Trnsfr Smry with right 16") << "SummaryOfRoomTransfer" << false << "|1|16|" << "AI" << false;
        QTest::newRow("Trnsfr Smry without it") << "SummaryOfRoomTransfer" << false << "|1|2|" << "" << false;
    }

    void commandOpensTheDialog()
    {
        QFETCH(QString, command);
        QFETCH(bool, byPeriod);
        QFETCH(QString, rights);
        QFETCH(QString, key);
        QFETCH(bool, logbookFlag);

        // The switch is set before the main window loads; cleanup turns it off again.
        siteSettings().AllowByPeriodReport = byPeriod;
        // Gives CLERK1 the row's rights before Load.
        db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
                           {QStringLiteral("CLERK1"), rights});
        frmMainNew& w = FormBase::shared<frmMainNew>();
        w.Load();
        // Cleared after Load, so a true seen in the handler can only come from the command.
        session().LogbookReportFlag = false;

        ScriptedPrompt script;
        bool flagWhileOpen = false;
        Shown viewer;
        // Without the right nothing opens: nothing is queued, and a window that opened
        // would find no script.
        if (!key.isEmpty()) {
            // Records the flag while the dialog is up, then enters a range and presses OK so a
            // report runs.
            script.onModal(QStringLiteral("frmReportPeriod"), [&](QDialog& window) {
                auto& d = static_cast<frmReportPeriod&>(window);
                flagWhileOpen = session().LogbookReportFlag;
                d.dtpPeriod[0].setDate(QDate(2024, 2, 28));
                d.dtpPeriod[1].setDate(QDate(2024, 3, 2));
                QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            });
            expectViewer(script, viewer);
        }
        // A toolbar button of that name is clicked through the main window's handler; other
        // commands go through their menu action.
        if (w.toolbarButton(command)) {
            w.tbToolBar_ButtonClick(command);
        } else {
            // Shown, as at a site whose switches show every item.
            w.menuItem(command)->setVisible(true);
            w.menuItem(command)->trigger();
        }

        // Without the right, nothing is sent and no report is current. script.verify is skipped
        // because nothing was queued.
        if (key.isEmpty()) {
            QVERIFY(sent.isEmpty());
            QVERIFY(!session().CurrentReport);
            return;
        }
        script.verify();
        QCOMPARE(flagWhileOpen, logbookFlag);
        // OpenReport clears the flag again.
        QVERIFY(!session().LogbookReportFlag);
        // Only the file name is checked here; keyRunsItsReport covers the folder rules.
        const QString file = FormBase::shared<frmReportPeriod>().reportFile();
        const QMap<QString, QString> fileOfKey{{"M", "DailyAdmissionList.rpt"}, {"I", "AdmissionLogbookbyPeriod.rpt"},
                                               {"AI", "DailySummaryOfRoomTransfer.rpt"}};
        QVERIFY2(file.endsWith(fileOfKey.value(key)), qPrintable(file));
    }
};

} // namespace tst_reportperiod

KORVIS_TEST_MAIN(tst_reportperiod::tst_ReportPeriod)
#include "tst_reportperiod.moc"
