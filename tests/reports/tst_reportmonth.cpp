/*
 * Drives the monthly report dialog and the main window commands that open it. For each title it
 * checks what is sent to the database, which definition file is opened, and which values,
 * subreports, caption and group-tree setting reach the viewer. initTestCase writes one generated
 * definition per report file into a temporary home and installs recorders that append each
 * preparing procedure's statement to `sent`. init and cleanup give every test function a fresh
 * session database, session values and shared forms. Each test queues its ScriptedPrompt handlers
 * before showing the dialog, the dialog's first and the viewer's second, and calls verify once the
 * dialog returns.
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
#include "reports/frmReportMonth.h"
#include "reports/frmReportRange.h"
#include "reports/frmSelectReligion.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

namespace tst_reportmonth {

namespace {

// Procedures that RecordedProcedures replaces with recorders: each call appends its full statement
// to `sent`. A title backed by one of them leaves, for example, "Patient_Data..sp_Adm_Membership
// '02/01/2016','02/29/2016'", while titles that prepare no data leave `sent` empty.
const QStringList PreparingProcedures{
    QStringLiteral("sp_Adm_Statistics"), QStringLiteral("sp_Adm_Membership"), QStringLiteral("sp_Adm_ServicePatients"),
    QStringLiteral("sp_Adm_WalkInPatients"), QStringLiteral("sp_Adm_NewAdmissionAndReAdmission"),
    QStringLiteral("sp_Adm_OccupanyReport"),
};

// The one subreport each generated monthly definition declares. The viewer helper lists each one
// it receives values for, as "DeathCounts: 02/01/2016, 02/29/2016" in the row whose report passes
// the month's first and last day to it.
const QStringList Subreports{QStringLiteral("DeathCounts")};

// Definition files written under shipped/REPORTS in initTestCase and kept for the whole run.
// dialogStaysOpen deletes MonthlyMonitoringOfPhicMember for one row, and its scope guard writes
// the file back so later tests still find it.
const QStringList ReportFiles{
    QStringLiteral("Statistics"), QStringLiteral("DailyCensus_TotalHMO"), QStringLiteral("DailyCensus_by_Service"),
    QStringLiteral("DailyCensus_by_PatientType"), QStringLiteral("MonthlySummaryOfHospitalStatistics"),
    QStringLiteral("Membership"), QStringLiteral("rptBreakdownByCompanyAndPatientClass"),
    QStringLiteral("rptAdmissionByCompany"), QStringLiteral("rptServiceByDoctor"),
    QStringLiteral("rptTotalMonthlyServicePatients"), QStringLiteral("rptTotalMonthlyWalkInPatients"),
    QStringLiteral("rptTotalNewAdmissionAndReAdmission"), QStringLiteral("MonthlyAdmissionLogbook"),
    QStringLiteral("MonthlyPatientCaseReport"), QStringLiteral("MonthlySummaryAdmLogbook"),
    QStringLiteral("DoctorsInvolvement"), QStringLiteral("OccupanyReport"), QStringLiteral("MonthlyMonitoringOfPhicMember"),
    QStringLiteral("CensusHMOCompany"),
};

using ReportDialogScript::Shown;
using ReportDialogScript::write;

// A stand-in for any of the monthly reports: four parameters and the death counts subreport.
QByteArray standIn(const QString& title)
{
    // Every monthly definition has the same four parameters and subreport and differs only in the
    // title given here, either the file's stem or "Site copy". The viewer reports that title as
    // Shown::title, which is how titleRunsItsRow tells which file was opened.
    return ReportDialogScript::standIn(title, 4, Subreports);
}

} // namespace

// The monthly report dialog: the month's values; per title the statement, the file, the values,
// the subreport and the viewer; unknown titles, failures and the keyboard; and the main
// window's commands that open it and its three small siblings.
class tst_ReportMonth : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportDialogScript::Home> home;
    // Rebuilt in init and dropped in cleanup, so rows written in one test function, such as the
    // rights row in commandsOpenTheDialogs, never reach the next.
    std::unique_ptr<SessionDatabase> db;
    // Statements in the order the recorders received them. The list is cleared in init and
    // compared as a whole, so an extra or repeated call fails the test.
    QStringList sent;
    // Created once, after the suite's procedures are registered, so its recorders take the place
    // of the registered preparing procedures; they append into `sent`.
    std::unique_ptr<ReportDialogScript::RecordedProcedures> recorded;

    // Resolves a path under the temporary home, so it works only once initTestCase has created
    // home.
    QString folder(const QString& relative) const { return home->folder(relative); }

    // Queues the dialog's part: the month picked, OK pressed, afterOk shown the dialog (when it
    // stays open), then Cancel.
    static void queueDialog(ScriptedPrompt& script, const QDate& day, std::function<void(frmReportMonth&)> afterOk = {})
    {
        // The handler runs when the window named frmReportMonth comes up modally inside
        // showDialog. day and afterOk are captured by value because the handler runs after this
        // function has returned.
        script.onModal(QStringLiteral("frmReportMonth"), [day, afterOk](QDialog& window) {
            auto& w = static_cast<frmReportMonth&>(window);
            w.dtpReportDate->setDate(day);
            // cmdOptions[0] is OK and cmdOptions[1] is Cancel, the button whose object name
            // opensOnTodayAndEnterCancels expects as "cmdOptions(1)".
            QTest::mouseClick(&w.cmdOptions[0], Qt::LeftButton);
            if (afterOk)
                afterOk(w);
            // A report that ran closes the dialog before its viewer shows, so Cancel is pressed
            // only when the dialog is still loaded after OK, as after an unknown title or a
            // failure. That click is what closes the dialog and lets Show return in those cases.
            if (w.isLoaded())
                QTest::mouseClick(&w.cmdOptions[1], Qt::LeftButton);
        });
    }

    // The dialog is the shared instance, so settings made on it before this call stay. The case
    // type is set only when one is given, which caseTypeIsKept depends on. Show(true) returns only
    // after the queued handlers have run, so the tests read their results right after it.
    static void showDialog(const QString& title, const QString& caseType = {})
    {
        frmReportMonth& dialog = FormBase::shared<frmReportMonth>();
        dialog.setReportType(title);
        if (!caseType.isEmpty())
            dialog.setCaseType(caseType);
        dialog.Show(true);
    }

    static void expectViewer(ScriptedPrompt& script, Shown& result)
    {
        // The callback lets the shared helper ask, at the moment the viewer appears, whether the
        // month dialog is still loaded. The tests read the answer back as viewer.dialogGone.
        ReportDialogScript::expectViewer(script, result, Subreports, [] { return FormBase::shared<frmReportMonth>().isLoaded(); });
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The home holds both the shipped/ and the site/ trees written below, and folder()
        // resolves every path against it.
        home = std::make_unique<ReportDialogScript::Home>();
        for (const QString& file : ReportFiles)
            write(folder(QStringLiteral("shipped/REPORTS/%1.rpt").arg(file)), standIn(file));
        // A second Statistics definition in the site's CUSTOMIZED folder, titled "Site copy" so
        // rows can tell it apart. The "kev" row expects it, while the "KEV" and "HOQ" rows expect
        // the shipped title "Statistics".
        write(folder(QStringLiteral("site/CUSTOMIZED/Statistics.rpt")), standIn(QStringLiteral("Site copy")));

        // Registration comes before the recorders are made, since a later Procedures::add for the
        // same name replaces the earlier one, as dialogStaysOpen's restore also relies on.
        Suite::registerProcedures();
        recorded = std::make_unique<ReportDialogScript::RecordedProcedures>(sent, PreparingProcedures);
    }

    void cleanupTestCase()
    {
        recorded.reset();
    }

    void init()
    {
        db = std::make_unique<SessionDatabase>();
        // The company name and address reach the viewer as values for some titles. For example,
        // the address is the second logbook value, and both are the last two values of Admission
        // By Company.
        session().CompanyName = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        session().CompanyAddress = QStringLiteral("MAIN ST., PORT AREA");
        // CLERK1 is the employee whose rights commandsOpenTheDialogs inserts before loading the
        // main window.
        session().CurrentEmployeeCode = QStringLiteral("CLERK1");
        sent.clear();
    }

    void cleanup()
    {
        // Releasing the shared forms gives the next test a newly made dialog, so a case type or
        // title set in one test is not carried into another.
        FormBase::releaseAll();
        // titleRunsItsRow sets ClientName per row, and that choice decides which Statistics file
        // is used, so it is cleared between tests.
        siteSettings().ClientName.clear();
        // monthValues sets the default locale per row; going back to C keeps later tests' date
        // text independent of it.
        QLocale::setDefault(QLocale::c());
        db.reset();
    }

    // First day, last day, day count and month text from any day of the month, the month's
    // name in English whatever the workstation's language.
    void monthValues_data()
    {
        QTest::addColumn<QDate>("picked");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("monthText");
        // Picking 15 February 2016 gives 02/01/2016 to 02/29/2016 and 29 days, since 2016 is a
        // leap year. The next row picks the month's first day and expects the same values.
        QTest::newRow("15 February 2016") << QDate(2016, 2, 15) << "en_US" << "02/01/2016" << "02/29/2016" << 29
                                          << "Report Month: February, 2016";
        QTest::newRow("1 February 2016, the same month") << QDate(2016, 2, 1) << "en_US" << "02/01/2016" << "02/29/2016" << 29
                                                         << "Report Month: February, 2016";
        QTest::newRow("a day in December") << QDate(2023, 12, 9) << "en_US" << "12/01/2023" << "12/31/2023" << 31
                                           << "Report Month: December, 2023";
        // 2023 is not a leap year, so February ends on the 28th and dayCount is 28.
        QTest::newRow("February of a common year") << QDate(2023, 2, 28) << "en_US" << "02/01/2023" << "02/28/2023" << 28
                                                   << "Report Month: February, 2023";
        // Under a German default locale the dates keep the MM/dd/yyyy form and the month name
        // stays "March".
        QTest::newRow("in German") << QDate(2016, 3, 31) << "de_DE" << "03/01/2016" << "03/31/2016" << 31
                                   << "Report Month: March, 2016";
    }
    void monthValues()
    {
        QFETCH(QDate, picked);
        QFETCH(QString, language);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(int, days);
        QFETCH(QString, monthText);
        // Set before reportMonthOf so the computation runs under the row's locale; cleanup sets it
        // back.
        QLocale::setDefault(QLocale(language));
        // reportMonthOf works from the date alone, without the dialog, so these rows check the
        // month arithmetic by itself.
        const ReportMonth month = reportMonthOf(picked);
        QCOMPARE(month.firstDay, first);
        QCOMPARE(month.lastDay, last);
        QCOMPARE(month.dayCount, days);
        QCOMPARE(month.monthText, monthText);
    }

    // Title by title: the statement, the file, the values and subreport, the viewer's caption and
    // group tree; the dialog gone before the viewer.
    void titleRunsItsRow_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("caseType");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("reportTitle");
        QTest::addColumn<QString>("reportFile");   // as the dialog keeps it
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("subreports");
        QTest::addColumn<QString>("viewerCaption");
        QTest::addColumn<bool>("groupTree");

        // The month text for 15 February 2016, the day every handler in this test picks.
        const QString month = QStringLiteral("Report Month: February, 2016");
        const QStringList firstLast{"02/01/2016", "02/29/2016"};
        const QStringList none;
        const QString statistics = QStringLiteral("Patient_Data..sp_Adm_Statistics '02/01/2016','02/29/2016'");
        // "#29" is the day count of February 2016 with a leading "#". Values are compared exactly
        // and in order, so each text and its position must match what the dialog passes.
        QTest::newRow("Membership") << "Membership" << "GHN" << ""
                                    << QStringList{"Patient_Data..sp_Adm_Membership '02/01/2016','02/29/2016'"} << "Membership"
                                    << "shipped/REPORTS/Membership.rpt"
                                    << QStringList{month, "Mothly Statistical Report", "#29"} << none << "Membership" << false;
        // The title is given in mixed letter case and still runs its report, so titles are matched
        // without regard to case. The viewer caption comes out in its own fixed form.
        QTest::newRow("re-admissions in another mix of cases")
            << "MONTHLY admission and RE-ADMISSION" << "GHN" << ""
            << QStringList{"Patient_Data..sp_Adm_NewAdmissionAndReAdmission '02/01/2016','02/29/2016'"}
            << "rptTotalNewAdmissionAndReAdmission" << "shipped/REPORTS/rptTotalNewAdmissionAndReAdmission.rpt"
            << QStringList{month} << none << "Monthly Admission And Re-admission" << false;
        // With client "KEV" the shipped Statistics file is used even though the site has a
        // customized copy. reportFile is expected empty, meaning the dialog keeps no path for this
        // file, and no death counts subreport is filled.
        QTest::newRow("statistics at KEV: the shipped file, no death counts")
            << "MONTHLY STATISTICAL REPORT" << "KEV" << "" << QStringList{statistics} << "Statistics" << ""
            << QStringList{month, "Monthly Statistical Report", "#29"} << none << "Monthly Statistical Report" << true;
        QTest::newRow("statistics at HOQ") << "Monthly Statistical Report" << "HOQ" << "" << QStringList{statistics}
                                           << "Statistics" << "" << QStringList{month, "Monthly Statistical Report", "#29"}
                                           << none << "Monthly Statistical Report" << true;
        // The same title under lower-case "kev" takes the general path: the site's copy ("Site
        // copy"), the death counts with the month's first and last day, and a different second
        // value than the KEV and HOQ rows.
        QTest::newRow("statistics at kev: the general path")
            << "MONTHLY STATISTICAL REPORT" << "kev" << "" << QStringList{statistics} << "Site copy"
            << "site/CUSTOMIZED/Statistics.rpt" << QStringList{month, "Mothly Statistical Report", "#29"}
            << QStringList{"DeathCounts: 02/01/2016, 02/29/2016"} << "Monthly Statistical Report" << true;
        // Only the patient type title adds the case type as a third value after the first and last
        // day.
        QTest::newRow("patient type passes the case type")
            << "Monthly Report of Patient Type" << "GHN" << "S" << none << "MonthlyPatientCaseReport"
            << "shipped/REPORTS/MonthlyPatientCaseReport.rpt" << firstLast + QStringList{"S"} << none
            << "Monthly Report of Patient Type" << false;
        // A case type is set here too but does not appear in the values, so other titles leave it
        // out.
        QTest::newRow("another title leaves the case type out")
            << "DAILY CENCUS BY SERVICE" << "GHN" << "S" << none << "DailyCensus_by_Service"
            << "shipped/REPORTS/DailyCensus_by_Service.rpt" << firstLast << none << "Daily Census By Service" << true;
        // The logbook takes only the first day and the company address, with no last day.
        QTest::newRow("monthly logbook: two values") << "Monthly Admission Logbook" << "GHN" << "" << none
                                                     << "MonthlyAdmissionLogbook" << "shipped/REPORTS/MonthlyAdmissionLogbook.rpt"
                                                     << QStringList{"02/01/2016", "MAIN ST., PORT AREA"} << none
                                                     << "Monthly Admission Logbook" << false;
        // Its file differs from the logbook's, but the viewer shows the logbook's caption.
        QTest::newRow("summary logbook under the logbook's caption")
            << "Monthly Summary Admission Logbook" << "GHN" << "" << none << "MonthlySummaryAdmLogbook"
            << "shipped/REPORTS/MonthlySummaryAdmLogbook.rpt" << firstLast << none << "Monthly Admission Logbook" << false;
        // Occupancy takes four values: first day, last day, address and the day count "#29".
        QTest::newRow("occupancy") << "MONTHLY OCCUPANCY REPORT" << "GHN" << ""
                                   << QStringList{"Patient_Data..sp_Adm_OccupanyReport '02/01/2016','02/29/2016'"}
                                   << "OccupanyReport" << "shipped/REPORTS/OccupanyReport.rpt"
                                   << firstLast + QStringList{"MAIN ST., PORT AREA", "#29"} << none
                                   << "Monthly Occupancy Report" << false;
        QTest::newRow("by company, with name and address")
            << "ADMISSION BY COMPANY" << "GHN" << "" << none << "rptAdmissionByCompany"
            << "shipped/REPORTS/rptAdmissionByCompany.rpt"
            << firstLast + QStringList{"GENERAL HOSPITAL OF THE NORTH", "MAIN ST., PORT AREA"} << none << "Admission By Company"
            << false;
        QTest::newRow("HMO and company census") << "MONTHLY HMO & COMPANY" << "GHN" << "" << none << "CensusHMOCompany"
                                                << "shipped/REPORTS/CensusHMOCompany.rpt" << firstLast << none
                                                << "Monthly HMO & COMPANY" << false;
    }

    void titleRunsItsRow()
    {
        QFETCH(QString, title);
        QFETCH(QString, client);
        QFETCH(QString, caseType);
        QFETCH(QStringList, statements);
        QFETCH(QString, reportTitle);
        QFETCH(QString, reportFile);
        QFETCH(QStringList, values);
        QFETCH(QStringList, subreports);
        QFETCH(QString, viewerCaption);
        QFETCH(bool, groupTree);

        // Set before the dialog opens, because the Statistics rows choose their file by client.
        siteSettings().ClientName = client;
        ScriptedPrompt script;
        Shown viewer;
        QString caption;
        // Unlike queueDialog, this handler presses only OK, because every row runs a report and
        // the dialog closes on its own. The caption is read before the date is changed.
        script.onModal(QStringLiteral("frmReportMonth"), [&caption](QDialog& window) {
            auto& w = static_cast<frmReportMonth&>(window);
            caption = w.windowTitle();
            w.dtpReportDate->setDate(QDate(2016, 2, 15));
            QTest::mouseClick(&w.cmdOptions[0], Qt::LeftButton);
        });
        // Queued second, in the order the windows appear: the viewer shows while the dialog's OK
        // is handled.
        expectViewer(script, viewer);
        showDialog(title, caseType);
        script.verify();

        frmReportMonth& dialog = FormBase::shared<frmReportMonth>();
        QCOMPARE(caption, title);
        QCOMPARE(sent, statements);
        QCOMPARE(viewer.title, reportTitle);
        // A dialog that keeps no file path gives an empty reportFile, compared as an empty string.
        // Otherwise the path is made relative to the home so rows can name it as shipped/… or
        // site/….
        QCOMPARE(dialog.reportFile().isEmpty() ? QString() : QDir(home->path()).relativeFilePath(dialog.reportFile()), reportFile);
        QCOMPARE(viewer.values, values);
        QCOMPARE(viewer.subreports, subreports);
        QCOMPARE(viewer.caption, viewerCaption);
        QCOMPARE(viewer.groupTree, groupTree);
        // The dialog had already closed when the viewer showed.
        QVERIFY(viewer.dialogGone);
        // No report is left current after the viewer is done, and no override cursor is left on
        // the application.
        QVERIFY(!session().CurrentReport);
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // The case type stays from an earlier call when a caller sets only the title.
    void caseTypeIsKept()
    {
        // Set on the shared dialog before showDialog, which is then called without a case type.
        // "H" must therefore survive the title change and end up as the third value.
        FormBase::shared<frmReportMonth>().setCaseType(QStringLiteral("H"));
        ScriptedPrompt script;
        Shown viewer;
        queueDialog(script, QDate(2016, 2, 15));
        expectViewer(script, viewer);
        // The upper-case title still reaches the patient type report, whose values end with the
        // kept case type.
        showDialog(QStringLiteral("MONTHLY REPORT OF PATIENT TYPE"));
        script.verify();
        QCOMPARE(viewer.values, QStringList({"02/01/2016", "02/29/2016", "H"}));
    }

    // A title outside the catalogue runs nothing and leaves the dialog open with its month; a
    // failing statement or a missing definition is told under "Error" and keeps it open.
    void dialogStaysOpen_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");   // empty: none shown
        // An unknown or empty title shows no message at all. The failing-statement row expects the
        // database error's text, and the deleted-definition row expects the file's name.
        QTest::newRow("unknown title") << "MONTHLY NOTHING" << "" << "";
        QTest::newRow("empty title") << "" << "" << "";
        QTest::newRow("failing statement") << "Membership" << "statement" << "Deadlock victim";
        QTest::newRow("missing definition") << "MONTHLY PHIC REPORT" << "missing" << "MonthlyMonitoringOfPhicMember";
    }
    void dialogStaysOpen()
    {
        QFETCH(QString, title);
        QFETCH(QString, failure);
        QFETCH(QString, message);
        // The scope guard runs on every return, including one after a failed QCOMPARE. The
        // MonthlyMonitoringOfPhicMember file is written back and sp_Adm_Membership becomes a
        // recorder again before the next row.
        const QString shipped = folder(QStringLiteral("shipped/REPORTS/MonthlyMonitoringOfPhicMember.rpt"));
        const auto restore = qScopeGuard([&] {
            write(shipped, standIn(QStringLiteral("MonthlyMonitoringOfPhicMember")));
            Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_Membership"),
                            ReportDialogScript::recorder(sent, QStringLiteral("sp_Adm_Membership")));
        });
        // "missing" deletes the file the PHIC title opens. "statement" makes sp_Adm_Membership
        // throw a DbError, which this test expects to see reported under "Error".
        if (failure == QLatin1String("missing"))
            QFile::remove(shipped);
        else if (failure == QLatin1String("statement"))
            Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_Membership"),
                            [](Conn&, const QVariantList&) -> ProcResult { throw DbError(QStringLiteral("Deadlock victim")); });

        ScriptedPrompt script;
        bool open = false;
        QDate kept;
        // Runs after OK: it records whether the dialog is still loaded and which date the picker
        // kept, before queueDialog presses Cancel.
        queueDialog(script, QDate(2016, 2, 15), [&](frmReportMonth& w) {
            open = w.isLoaded();
            kept = w.dtpReportDate->date();
        });
        // Only rows that expect a message queue an answer for it; in the other rows a message
        // would find no scripted answer.
        if (!message.isEmpty())
            script.expectMessage(message, vbOK);
        showDialog(title);
        script.verify();
        QVERIFY(open);
        QCOMPARE(kept, QDate(2016, 2, 15));
        // Each message shown must carry the title "Error". The count must be exactly one where a
        // message is expected and zero otherwise.
        int messages = 0;
        for (const ScriptedPrompt::Shown& s : script.shown())
            if (s.kind == ScriptedPrompt::Kind::Message) {
                ++messages;
                QCOMPARE(s.title, QStringLiteral("Error"));
            }
        QCOMPARE(messages, message.isEmpty() ? 0 : 1);
        // Only rows without a forced failure check that nothing was sent; the failure rows are
        // judged by their message instead.
        if (failure.isEmpty())
            QVERIFY(sent.isEmpty());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // The picker opens on the workstation's today showing month and year; the caption is the
    // title as set; Enter at once presses Cancel, where the focus starts.
    void opensOnTodayAndEnterCancels()
    {
        // A workstation time one minute before midnight, so the picker must still open on 1 March
        // 2024. The guard clears the override even when a check fails.
        Clock::setWorkstationNow(QDateTime(QDate(2024, 3, 1), QTime(23, 59)));
        const auto restore = qScopeGuard([] { Clock::setWorkstationNow(std::nullopt); });
        ScriptedPrompt script;
        QDate opened;
        QString format;
        QString focus;
        bool closed = false;
        script.onModal(QStringLiteral("frmReportMonth"), [&](QDialog& window) {
            auto& w = static_cast<frmReportMonth&>(window);
            opened = w.dtpReportDate->date();
            format = w.dtpReportDate->displayFormat();
            // The dialog is activated and events are processed so that its initial focus is in
            // place before it is read.
            w.activateWindow();
            QCoreApplication::processEvents();
            focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            // Return goes to the focused widget, or to the dialog itself if nothing has focus.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Return);
            closed = !w.isLoaded();
        });
        showDialog(QStringLiteral("Monthly Admission Logbook"));
        QCOMPARE(opened, QDate(2024, 3, 1));
        // "MM/yyyy" shows only month and year, since the dialog asks for a month, not a day.
        QCOMPARE(format, QStringLiteral("MM/yyyy"));
        // Focus starts on Cancel, so Return closes the dialog without running the report, as the
        // empty `sent` below confirms.
        QCOMPARE(focus, QStringLiteral("cmdOptions(1)"));
        QVERIFY(closed);
        QVERIFY(sent.isEmpty());
        QVERIFY(!session().CurrentReport);
    }

    // The main window's commands: the title and case type they hand the month dialog, the
    // logbook flag, the number 1 for the range dialog; Membership and Patient By Religion open
    // beside the main window, which still takes input.
    void commandsOpenTheDialogs_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("values");   // of the month dialog's report
        QTest::addColumn<bool>("logbookFlag");
        const QStringList walkIns{"02/01/2016", "02/29/2016", "W"};
        // Both walk-in commands hand the dialog the patient type title with case type "W", which
        // becomes the third value.
        QTest::newRow("Daily Report of Patient Type > Walk In Case")
            << "mnuDailyRepWalkInCase" << "frmReportMonth" << "Monthly Report of Patient Type" << walkIns << false;
        QTest::newRow("Monthly Report of Patient Type > Walk In Case")
            << "mnuMonthlyWalkInCase" << "frmReportMonth" << "Monthly Report of Patient Type" << walkIns << false;
        // The only command here that sets the logbook flag while its dialog is up.
        QTest::newRow("Monthly Admission Logbook") << "mnuMonthlyAdmLogbook" << "frmReportMonth" << "Monthly Admission Logbook"
                                                   << QStringList{"02/01/2016", "MAIN ST., PORT AREA"} << true;
        // The statistics command passes its title in upper case. With no client set, the values
        // take the general form that titleRunsItsRow checks.
        QTest::newRow("Monthly Hospital Statistical Report")
            << "mnuReportStatisticsMonthly" << "frmReportMonth" << "MONTHLY STATISTICAL REPORT"
            << QStringList{"Report Month: February, 2016", "Mothly Statistical Report", "#29"} << false;
        // Statistics By User opens the range dialog, captioned "Form1", with ReportType 1. The
        // handler rejects it, so no viewer is expected.
        QTest::newRow("Statistics By User") << "mnuStatisticByShifting" << "frmReportRange" << "Form1" << QStringList() << false;
        QTest::newRow("Yearly Patient by Area") << "mnuYearlyPxByArea" << "frmReportYear" << "Report Year" << QStringList()
                                                << false;
        // Membership and Patient By Religion open without a modal loop, so no handler is queued
        // for them and their values stay empty.
        QTest::newRow("Membership") << "mnuMembership" << "frmReportMonth" << "Membership" << QStringList() << false;
        QTest::newRow("Patient By Religion") << "mnuPatientByReligion" << "frmSelectReligion" << "Select Religion"
                                             << QStringList() << false;
    }

    void commandsOpenTheDialogs()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QStringList, values);
        QFETCH(bool, logbookFlag);

        // Gives CLERK1 the rights string "|16|" before the main window loads.
        db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
                           {QStringLiteral("CLERK1"), QStringLiteral("|16|")});
        frmMainNew& w = FormBase::shared<frmMainNew>();
        w.Load();
        // Cleared after Load, so a true seen inside the handler can only have come from the
        // command.
        session().LogbookReportFlag = false;
        // For these two the command returns with the dialog still up, so nothing can be scripted
        // to run inside a modal loop.
        const bool modeless = command == QLatin1String("mnuMembership") || command == QLatin1String("mnuPatientByReligion");

        ScriptedPrompt script;
        bool flagWhileOpen = false;
        QString shownCaption;
        QVariant rangeType;
        Shown viewer;
        if (!modeless) {
            // Registered under the row's window name, so one handler serves the month, range and
            // year dialogs.
            script.onModal(window, [&](QDialog& dialog) {
                shownCaption = dialog.windowTitle();
                flagWhileOpen = session().LogbookReportFlag;
                if (auto* range = qobject_cast<frmReportRange*>(&dialog))
                    rangeType = range->ReportType;
                if (auto* month = qobject_cast<frmReportMonth*>(&dialog)) {
                    month->dtpReportDate->setDate(QDate(2016, 2, 15));
                    QTest::mouseClick(&month->cmdOptions[0], Qt::LeftButton);
                } else {
                    // Dialogs other than the month dialog are dismissed without running anything.
                    dialog.reject();
                }
            });
            // Only rows whose month dialog runs a report expect a viewer.
            if (!values.isEmpty())
                expectViewer(script, viewer);
        }
        // Made visible first, as at a site whose switches show every item, then triggered
        // directly.
        w.menuItem(command)->setVisible(true);
        w.menuItem(command)->trigger();

        if (modeless) {
            // The command has returned with the dialog up, and the main window is not blocked.
            QWidget* dialog = nullptr;
            // The last visible top-level widget with the row's object name is taken as the dialog.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == window && top->isVisible())
                    dialog = top;
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), caption);
            QVERIFY(!dialog->isModal());
            QVERIFY(QApplication::activeModalWidget() == nullptr);
            QVERIFY(w.isEnabled());
            // No script.verify here, because nothing was queued. The modeless dialog stays until
            // cleanup releases the forms.
            return;
        }
        script.verify();
        QCOMPARE(shownCaption, caption);
        QCOMPARE(flagWhileOpen, logbookFlag);
        QCOMPARE(viewer.values, values);
        if (window == QLatin1String("frmReportRange")) {
            // ReportType must hold the int 1, not a string or another type that merely converts to
            // 1.
            QCOMPARE(rangeType.typeId(), int(QMetaType::Int));
            QCOMPARE(rangeType.toInt(), 1);
        }
    }
};

} // namespace tst_reportmonth

KORVIS_TEST_MAIN(tst_reportmonth::tst_ReportMonth)
#include "tst_reportmonth.moc"
