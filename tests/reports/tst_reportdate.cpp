/*
 * Drives the daily report date dialog through a ScriptedPrompt and checks what each report key
 * does: the statements sent, the definition file chosen, the values and subreports handed to the
 * viewer, and the behaviour on failure. initTestCase writes a definition for every report name
 * under a temporary home, plus two site copies of the census by station. It also puts recorders in
 * place of the preparing procedures, and each recorder appends its statement to the shared sent
 * list. Each test queues the dialog's steps and the expected viewer or message before showing the
 * dialog, because Show(true) runs it modally and the queued callbacks act while it is up. init
 * gives every row a fresh session database, company details and an empty sent; cleanup releases
 * the shared forms, clears the client name and drops the database.
 */
#include "ReportDialogScript.h"
#include "ScriptedPrompt.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "platform/Clock.h"
#include "platform/sql/DbError.h"
#include "platform/sql/Procedures.h"
#include "platform/suite/Suite.h"
#include "reports/frmReportDate.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

namespace tst_reportdate {

namespace {

const QStringList PreparingProcedures{
    QStringLiteral("sp_Adm_DailyAdmission"), QStringLiteral("sp_Adm_DailyDischarges"),
    QStringLiteral("sp_Adm_CensusByStation"), QStringLiteral("sp_Adm_CensusTotal"),
    QStringLiteral("sp_Adm_GrandCensus"), QStringLiteral("sp_Adm_Statistics"),
};

// Sixteen names, each written as shipped/REPORTS/<name>.rpt; keys L and P both open
// Nursing_Statistics, so names and keys do not pair one to one.
const QStringList ReportFiles{
    QStringLiteral("DailyAdmissionList"), QStringLiteral("DailyDischargeList"), QStringLiteral("CensusByStation"),
    QStringLiteral("CensusAllPatient"), QStringLiteral("GrandCensus"), QStringLiteral("Statistics"),
    QStringLiteral("DailySummaryOfRoomTransfer"), QStringLiteral("ListOfReservations"),
    QStringLiteral("DailyAdmissionLogbook"), QStringLiteral("NarrativeReport"), QStringLiteral("FinancialStatus"),
    QStringLiteral("Nursing_Statistics"), QStringLiteral("DailyPatientCaseReport"), QStringLiteral("CensusWithDeposits"),
    QStringLiteral("Admission_Summary"), QStringLiteral("CensusByRoomStatus"),
};

// Occupancy and Occupany are separate entries: key J's row expects Occupancy and key K's row
// expects Occupany, so both must stay.
const QStringList Subreports{
    QStringLiteral("Summary"), QStringLiteral("DeathCounts"), QStringLiteral("Occupancy"), QStringLiteral("Doctors"),
    QStringLiteral("Occupany"), QStringLiteral("AdmissionType"), QStringLiteral("AccomodationAdult"),
    QStringLiteral("SCUAccomodation"),
};

using ReportDialogScript::Shown;
using ReportDialogScript::write;

// A stand-in for any of the daily reports: five parameters and every subreport the daily reports name.
QByteArray standIn(const QString& title)
{
    // Every written definition takes five parameters and carries all subreports, so one file fits
    // whichever key opens it; only the title differs between files.
    return ReportDialogScript::standIn(title, 5, Subreports);
}

} // namespace

// The daily report dialog: per key, the statements it sends, the file it opens, the values
// and subreports it hands over, the viewer it shows; and what it does when something fails.
class tst_ReportDate : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportDialogScript::Home> home;
    // Recreated in init and dropped in cleanup, so each data row runs against its own session
    // database.
    std::unique_ptr<SessionDatabase> db;
    // Filled by the recorders with each statement's text, emptied in init, and compared whole
    // against the expected statements.
    QStringList sent;
    // Kept from initTestCase until cleanupTestCase resets it, so the recorders stay registered for
    // every test.
    std::unique_ptr<ReportDialogScript::RecordedProcedures> recorded;

    // Returns an absolute path under the home; keyRunsItsReport turns the dialog's file back into
    // this relative form before comparing.
    QString folder(const QString& relative) const { return home->folder(relative); }

    // Queues the dialog's part: the date put in, OK pressed, afterOk shown the dialog (when it
    // stays open), then Cancel. What OK brings up is queued after it.
    static void queueDialog(ScriptedPrompt& script, const QDate& date, std::function<void(frmReportDate&)> afterOk = {})
    {
        // Keyed on the form's class name, so the callback runs when that modal window comes up.
        script.onModal(QStringLiteral("frmReportDate"), [date, afterOk](QDialog& window) {
            auto& w = static_cast<frmReportDate&>(window);
            w.dtpReportDate->setDate(date);
            // cmdOptions[0] is OK and cmdOptions[1] is Cancel; a successful OK unloads the dialog
            // before the viewer appears.
            QTest::mouseClick(&w.cmdOptions[0], Qt::LeftButton);
            if (afterOk)
                afterOk(w);
            // Only a dialog that is still loaded, after an unknown key or a failure, needs Cancel
            // to end its modal run.
            if (w.isLoaded())
                QTest::mouseClick(&w.cmdOptions[1], Qt::LeftButton);
        });
    }

    // Shows the dialog as the main window does: key, case type where there is one, modally.
    static void showDialog(const QString& key, const QString& caseType = {})
    {
        // Tests read this same shared instance back afterwards, and it lives until
        // FormBase::releaseAll in cleanup.
        frmReportDate& dialog = FormBase::shared<frmReportDate>();
        dialog.setReportType(key);
        // Only key M rows pass a case type; every other key leaves it unset.
        if (!caseType.isEmpty())
            dialog.setCaseType(caseType);
        dialog.Show(true);
    }

    static void expectViewer(ScriptedPrompt& script, Shown& result)
    {
        // The predicate lets the viewer check record whether the dialog was still loaded when the
        // viewer appeared, which keyRunsItsReport reads back as dialogGone.
        ReportDialogScript::expectViewer(script, result, Subreports, [] { return FormBase::shared<frmReportDate>().isLoaded(); });
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Each test case gets one home, under which all the relative folders below resolve.
        home = std::make_unique<ReportDialogScript::Home>();
        for (const QString& file : ReportFiles)
            write(folder(QStringLiteral("shipped/REPORTS/%1.rpt").arg(file)), standIn(file));
        // The site's two copies of the census by station: KEV and HOQ look in REPORTS/CUSTOMIZED/.
        write(folder(QStringLiteral("site/CUSTOMIZED/CensusByStation.rpt")), standIn(QStringLiteral("Site copy")));
        // The two site copies carry different titles. KEV and HOQ rows expect
        // site/REPORTS/CUSTOMIZED, while GHN and lower-case kev rows expect site/CUSTOMIZED.
        write(folder(QStringLiteral("site/REPORTS/CUSTOMIZED/CensusByStation.rpt")),
              standIn(QStringLiteral("Site reports copy")));

        // The preparing procedures as doubles that record the statement as the old dialog sent it,
        // in place of the registered ones.
        Suite::registerProcedures();
        // Built after registerProcedures so that its recorders take the place of the registered
        // preparing procedures; it is handed sent to append to.
        recorded = std::make_unique<ReportDialogScript::RecordedProcedures>(sent, PreparingProcedures);
    }

    void cleanupTestCase()
    {
        // Unregisters the recorders after the last test.
        recorded.reset();
    }

    void init()
    {
        db = std::make_unique<SessionDatabase>();
        session().CompanyName = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        session().CompanyAddress = QStringLiteral("MAIN ST., PORT AREA");
        // Without this, statements from the previous row would stay in the comparison.
        sent.clear();
    }

    void cleanup()
    {
        // Releasing the shared forms gives the next row a fresh dialog; the client name is cleared
        // because keyRunsItsReport sets it per row.
        FormBase::releaseAll();
        siteSettings().ClientName.clear();
        db.reset();
    }

    // Key by key: the statements, in order; the file by the folder rule; the values and
    // subreports; the viewer's caption and group tree; the dialog gone before the viewer.
    void keyRunsItsReport_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caseType");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("dialogCaption");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("subreports");
        QTest::addColumn<QString>("viewerCaption");
        QTest::addColumn<bool>("groupTree");

        // A leap day tells month-first from year-first dates apart, as 02/29/2024 against
        // 2024/02/29, and it also sets up the previous-day case for J.
        const QDate leapDay(2024, 2, 29);
        const QString mdy = QStringLiteral("02/29/2024");
        const QStringList none;
        QTest::newRow("A") << "A" << "" << "GHN" << leapDay << "Daily Admission List"
                           << QStringList{"Patient_Data..sp_Adm_DailyAdmission '02/29/2024'"}
                           << "shipped/REPORTS/DailyAdmissionList.rpt" << QStringList{mdy} << none
                           << "Daily Admission List" << false;
        QTest::newRow("B") << "B" << "" << "GHN" << leapDay << "Daily Discharge List"
                           << QStringList{"Patient_Data..sp_Adm_DailyDischarges '02/29/2024'"}
                           << "shipped/REPORTS/DailyDischargeList.rpt" << QStringList{mdy} << none
                           << "Daily Discharge List" << false;
        // At KEV and HOQ the station statement gets a month-first date with an empty second
        // argument, and no Summary subreport is set.
        const QStringList censusAtKev{"Patient_Data..sp_Adm_CensusByStation '02/29/2024',''",
                                      "Patient_Data..sp_Adm_CensusTotal '02/29/2024'"};
        for (const char* site : {"KEV", "HOQ"})
            QTest::addRow("C at %s", site)
                << "C" << "" << site << leapDay << "Census Report by Station" << censusAtKev
                << "site/REPORTS/CUSTOMIZED/CensusByStation.rpt" << QStringList{mdy} << none
                << "Census Report by Station" << true;
        // At GHN and at lower-case kev the station date is year first and the Summary subreport
        // gets the date, so the site match is case-sensitive.
        const QStringList censusElsewhere{"Patient_Data..sp_Adm_CensusByStation '2024/02/29',''",
                                          "Patient_Data..sp_Adm_CensusTotal '02/29/2024'"};
        for (const char* site : {"GHN", "kev"})
            QTest::addRow("C at %s", site)
                << "C" << "" << site << leapDay << "Census Report by Station" << censusElsewhere
                << "site/CUSTOMIZED/CensusByStation.rpt" << QStringList{mdy} << QStringList{"Summary: 02/29/2024"}
                << "Census Report by Station" << true;
        // D sends no statement and hands over two values, the second one empty.
        QTest::newRow("D") << "D" << "" << "GHN" << leapDay << "Census Report -All Patient" << none
                           << "shipped/REPORTS/CensusAllPatient.rpt" << QStringList{mdy, ""} << none
                           << "Census Report - All Patient" << true;
        QTest::newRow("E") << "E" << "" << "GHN" << leapDay << "Grand Census Report"
                           << QStringList{"Patient_Data..sp_Adm_GrandCensus '2024/02/29'"}
                           << "shipped/REPORTS/GrandCensus.rpt" << QStringList{mdy} << none << "Grand Census Report" << false;
        // The report date fills both statement arguments.
        const QStringList statistics{"Patient_Data..sp_Adm_Statistics '02/29/2024','02/29/2024'"};
        const QStringList statisticsValues{"Report Date: 02/29/2024", "Daily Hospital Statistics", "#1"};
        // At HOQ two extra month-first values are appended after the three shared ones and no
        // subreport is set; elsewhere DeathCounts gets the date twice. The viewer caption is
        // compared verbatim, double space included.
        QTest::newRow("F at HOQ") << "F" << "" << "HOQ" << leapDay << "Daily Hospital Statistics" << statistics
                                  << "shipped/REPORTS/Statistics.rpt" << statisticsValues + QStringList{mdy, mdy} << none
                                  << "Daily  Hospital Statistics" << true;
        QTest::newRow("F elsewhere") << "F" << "" << "GHN" << leapDay << "Daily Hospital Statistics" << statistics
                                     << "shipped/REPORTS/Statistics.rpt" << statisticsValues
                                     << QStringList{"DeathCounts: 02/29/2024, 02/29/2024"}
                                     << "Daily  Hospital Statistics" << true;
        QTest::newRow("I") << "I" << "" << "GHN" << leapDay << "Daily Admission Logbook" << none
                           << "shipped/REPORTS/DailyAdmissionLogbook.rpt" << QStringList{mdy, "MAIN ST., PORT AREA"} << none
                           << "Daily Admission Logbook" << false;
        // Doctors gets the day before the report date: 1 March 2024 gives 02/29/2024, and the next
        // row's 1 January 2025 gives 12/31/2024 across the year.
        QTest::newRow("J on 1 March 2024") << "J" << "" << "GHN" << QDate(2024, 3, 1) << "Narrative Report" << none
                                           << "shipped/REPORTS/NarrativeReport.rpt" << QStringList{"03/01/2024"}
                                           << QStringList{"Occupancy: 03/01/2024", "Doctors: 02/29/2024"}
                                           << "Narrative Report" << false;
        QTest::newRow("J on 1 January") << "J" << "" << "GHN" << QDate(2025, 1, 1) << "Narrative Report" << none
                                        << "shipped/REPORTS/NarrativeReport.rpt" << QStringList{"01/01/2025"}
                                        << QStringList{"Occupancy: 01/01/2025", "Doctors: 12/31/2024"}
                                        << "Narrative Report" << false;
        QTest::newRow("K") << "K" << "" << "GHN" << leapDay << "Financial Status Report" << none
                           << "shipped/REPORTS/FinancialStatus.rpt" << QStringList{mdy, "MAIN ST., PORT AREA"}
                           << QStringList{"Summary: " + mdy, "Occupany: " + mdy, "AdmissionType: " + mdy,
                                          "AccomodationAdult: " + mdy, "SCUAccomodation: " + mdy}
                           << "Financial Status Report" << false;
        QTest::newRow("L") << "L" << "" << "GHN" << leapDay << "Nursing Service Department" << none
                           << "shipped/REPORTS/Nursing_Statistics.rpt" << QStringList{mdy} << none
                           << "Nursing Service Department" << false;
        // The case type comes through unchanged as the third value, after the date twice.
        for (const char* caseType : {"H", "P", "S"})
            QTest::addRow("M case %s", caseType)
                << "M" << caseType << "GHN" << leapDay << "Daily Patient Case Report" << none
                << "shipped/REPORTS/DailyPatientCaseReport.rpt" << QStringList{mdy, mdy, caseType} << none
                << "Daily Patient Case Report" << false;
        // N's second value repeats the date year first.
        QTest::newRow("N") << "N" << "" << "GHN" << leapDay << "Census Report by Deposits" << none
                           << "shipped/REPORTS/CensusWithDeposits.rpt" << QStringList{mdy, "2024/02/29"} << none
                           << "Census Report by Deposits" << true;
        // P and Q keep the design caption on the dialog, while the viewer gets its own caption; P
        // opens the same file as L under a different viewer caption.
        QTest::newRow("P") << "P" << "" << "GHN" << leapDay << "Report Date Entry" << none
                           << "shipped/REPORTS/Nursing_Statistics.rpt" << QStringList{mdy} << none
                           << "Nursing Department Statistics" << true;
        QTest::newRow("Q") << "Q" << "" << "GHN" << leapDay << "Report Date Entry" << none
                           << "shipped/REPORTS/CensusByRoomStatus.rpt" << QStringList{mdy} << none
                           << "Census by Room Status" << true;
    }

    void keyRunsItsReport()
    {
        QFETCH(QString, key);
        QFETCH(QString, caseType);
        QFETCH(QString, client);
        QFETCH(QDate, date);
        QFETCH(QString, dialogCaption);
        QFETCH(QStringList, statements);
        QFETCH(QString, file);
        QFETCH(QStringList, values);
        QFETCH(QStringList, subreports);
        QFETCH(QString, viewerCaption);
        QFETCH(bool, groupTree);

        // Read by the dialog when it picks the folder and the date form for key C, and for F's
        // values.
        siteSettings().ClientName = client;
        ScriptedPrompt script;
        Shown viewer;
        // The dialog is queued first because the viewer only comes up after its OK.
        queueDialog(script, date);
        expectViewer(script, viewer);
        showDialog(key, caseType);
        // Fails if a queued step never ran.
        script.verify();

        frmReportDate& dialog = FormBase::shared<frmReportDate>();
        QCOMPARE(dialog.windowTitle(), dialogCaption);
        QCOMPARE(sent, statements);
        // Relative to the home, so the expected paths stay independent of where the temporary
        // folder lives.
        QCOMPARE(QDir(home->path()).relativeFilePath(dialog.reportFile()), file);
        QCOMPARE(viewer.values, values);
        QCOMPARE(viewer.subreports, subreports);
        QCOMPARE(viewer.caption, viewerCaption);
        QCOMPARE(viewer.groupTree, groupTree);
        // The dialog must unload before the viewer shows, leave no hourglass, and clear the
        // current report.
        QVERIFY(viewer.dialogGone);
        QVERIFY(!viewer.hourglass);
        QVERIFY(!session().CurrentReport);
    }

    // A key outside "A" to "Q", in another letter case among them, sends nothing and opens
    // nothing; the dialog stays open under its design caption until Cancel.
    void unknownKeyRunsNothing_data()
    {
        QTest::addColumn<QString>("key");
        // Lower-case "a" counts as unknown, so key matching is case-sensitive.
        QTest::newRow("lower case a") << "a";
        QTest::newRow("W") << "W";
    }

    void unknownKeyRunsNothing()
    {
        QFETCH(QString, key);
        ScriptedPrompt script;
        bool stayedOpen = false;
        // Checked after OK: the dialog must still be loaded and must not have taken any report
        // caption.
        queueDialog(script, QDate(2024, 2, 29), [&stayedOpen](frmReportDate& w) {
            stayedOpen = w.isLoaded() && w.windowTitle() == QStringLiteral("Report Date Entry");
        });
        showDialog(key);
        QVERIFY(stayedOpen);
        QVERIFY(sent.isEmpty());
        QVERIFY(!session().CurrentReport);
        // The queued Cancel unloads it.
        QVERIFY(!FormBase::shared<frmReportDate>().isLoaded());
        // No busy cursor may be left behind after the dialog closes.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // Whatever fails before the viewer is told once under "Error" with the report's name, and
    // the dialog stays open with the clerk's date.
    void failureKeepsTheDialogOpen_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        // Each message column is a substring that the one error text must contain, compared
        // without regard to case.
        QTest::newRow("missing definition") << "missing" << "DailyAdmissionList";
        QTest::newRow("refused definition") << "refused" << "report-definition";
        QTest::newRow("failing statement") << "statement" << "Deadlock victim";
        QTest::newRow("report that cannot run") << "run" << "Nothing";
    }

    void failureKeepsTheDialogOpen()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        const QString shipped = folder(QStringLiteral("shipped/REPORTS/DailyAdmissionList.rpt"));
        // Runs after the row to rewrite the shipped definition and put back a recorder for
        // sp_Adm_DailyAdmission, since rows delete or overwrite the file or install a throwing
        // procedure.
        const auto restore = qScopeGuard([&] {
            write(shipped, standIn(QStringLiteral("DailyAdmissionList")));
            Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_DailyAdmission"),
                            [this](Conn&, const QVariantList& args) {
                                sent << QStringLiteral("Patient_Data..sp_Adm_DailyAdmission '%1'").arg(args.value(0).toString());
                                return ProcResult{};
                            });
        });
        // missing deletes the file, refused writes content without a report-definition header, run
        // writes a definition whose query names Patient_Data.Nothing, and any other value makes
        // the procedure throw DbError.
        if (failure == QLatin1String("missing"))
            QFile::remove(shipped);
        else if (failure == QLatin1String("refused"))
            write(shipped, "title An old runtime's file\n");
        else if (failure == QLatin1String("run"))
            write(shipped, "report-definition 1\nparam day date\nquery SELECT 1 AS N FROM Patient_Data.Nothing\nend\ncolumn N \"N\" 10\n");
        else
            Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_DailyAdmission"),
                            [](Conn&, const QVariantList&) -> ProcResult { throw DbError(QStringLiteral("Deadlock victim")); });

        ScriptedPrompt script;
        QDate kept;
        bool open = false;
        // 31 December 2023 differs from the clock's date, so reading it back proves the failure
        // did not reset the date picker.
        queueDialog(script, QDate(2023, 12, 31), [&](frmReportDate& w) {
            open = w.isLoaded();
            kept = w.dtpReportDate->date();
        });
        // Queued after the dialog so that the message raised while it is up is answered with OK.
        script.expectMessage(QStringLiteral("DailyAdmissionList"), vbOK);
        showDialog(QStringLiteral("A"));
        script.verify();
        QVERIFY(open);
        QCOMPARE(kept, QDate(2023, 12, 31));
        // The run case is exempt from the CurrentReport check.
        QVERIFY(!session().CurrentReport || failure == QLatin1String("run"));
        QList<ScriptedPrompt::Shown> messages;
        for (const ScriptedPrompt::Shown& s : script.shown())
            if (s.kind == ScriptedPrompt::Kind::Message)
                messages << s;
        // Exactly one message box may appear, whatever fails.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().title, QStringLiteral("Error"));
        QVERIFY2(messages.first().text.contains(message, Qt::CaseInsensitive), qPrintable(messages.first().text));
    }

    // The dialog opens on today's date from the workstation clock.
    void opensOnToday()
    {
        // 23:59 on 1 March: the picker must still show 1 March.
        Clock::setWorkstationNow(QDateTime(QDate(2024, 3, 1), QTime(23, 59)));
        // Puts the workstation clock back so later tests see the real time.
        const auto restore = qScopeGuard([] { Clock::setWorkstationNow(std::nullopt); });
        frmReportDate& dialog = FormBase::shared<frmReportDate>();
        dialog.setReportType(QStringLiteral("J"));
        // Load without Show avoids the modal run, so no script is needed; Unload closes the dialog
        // again.
        dialog.Load();
        QCOMPARE(dialog.dtpReportDate->date(), QDate(2024, 3, 1));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Narrative Report"));
        dialog.Unload();
    }
};

} // namespace tst_reportdate

// Provides main for this test class; the moc include is needed because the class declares Q_OBJECT
// in a .cpp file.
KORVIS_TEST_MAIN(tst_reportdate::tst_ReportDate)
#include "tst_reportdate.moc"
