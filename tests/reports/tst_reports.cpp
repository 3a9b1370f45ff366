/*
 * Tests how a report file is picked between the site and shipped folders, how the openers fill
 * parameters and set a report's texts and database, and how the two modal viewer windows behave.
 * initTestCase points HOME, the config folder, the data folder and QSettings into one temporary
 * directory and writes three definitions under its shipped REPORTS folder. init gives each test a
 * fresh SessionDatabase and company texts, and cleanup undoes per-test state. Tests that show a
 * viewer register ScriptedPrompt handlers before ShowReport, because the modal viewer runs those
 * handlers itself and they must close it. Message and file-chooser answers are queued in the order
 * the viewer asks for them.
 */
#include "FakeMainWindow.h"
#include "ScriptedPrompt.h"
#include "LoggedInUser.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "core/SiteSettings.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/reporting/DesktopFolder.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportViewerControl.h"
#include "reports/ReportFiles.h"
#include "reports/ReportOpeners.h"
#include "reports/frmReportViewer.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace tst_reports {

namespace {

// Three parameters with defaults, a subreport with one, and a statement on the report's {db}.
const char* const ParamReport =
    "report-definition 1\n"
    "title Parameter Check\n"
    "param a text d1\nparam b text d2\nparam c text d3\n"
    "query SELECT COUNT(*) AS N FROM {db}.tbAdmNumberSeries\n"
    " WHERE CAST(:a AS TEXT) <> CAST(:b AS TEXT) OR CAST(:c AS TEXT) = ''\nend\n"
    "subreport Detail after\n  param x text dx\n  query SELECT CAST(:x AS TEXT) AS X\n  end\n  column X \"X\" 20\nend\n"
    "column N \"N\" 20\n";

// A parameter without a default in the main report and in its subreport; the subreport's
// second parameter is one the main report has.
const char* const InheritReport =
    "report-definition 1\n"
    "title Inherit Check\n"
    "param a text\nparam b text d2\n"
    "query SELECT CAST(:a AS TEXT) AS A, CAST(:b AS TEXT) AS B\nend\n"
    "subreport Detail after\n  param y text\n  param a text\n"
    "  query SELECT CAST(:y AS TEXT) AS Y, CAST(:a AS TEXT) AS A\n  end\n  column Y \"Y\" 20\n  column A \"A\" 20\nend\n"
    "column A \"A\" 20\ncolumn B \"B\" 20\n";

// Two stations, one of them with a group each: enough for the viewer's group tree.
const char* const StationReport =
    "report-definition 1\n"
    "title Station List\n"
    "query SELECT StationID, Station FROM Build_File.tbCoStation ORDER BY Station\nend\n"
    "group Station\n"
    "column StationID \"Code\" 20\n"
    "total count \"Stations\"\n";

} // namespace

// The report-file rule, the openers and the two viewer windows.
class tst_Reports : public QObject
{
    Q_OBJECT

    QTemporaryDir home;
    // Made anew in init and reset in cleanup, so no report, user or flag set on the session
    // carries from one test function to the next.
    std::unique_ptr<SessionDatabase> db;

    // Paths under the temporary home: shipped() is the folder named by KORVIS_DATA_FOLDER, and
    // site() is the folder stored as Reports/SiteFolder; site(QString()) gives the site folder
    // itself.
    QString shipped(const QString& relative) const { return home.filePath(QStringLiteral("shipped/") + relative); }
    QString site(const QString& relative) const { return home.filePath(QStringLiteral("site/") + relative); }

    // Creates the parent folders, then truncates and writes the text. A failed open is recorded by
    // QVERIFY but only returns from this helper, so the calling test goes on.
    static void write(const QString& path, const char* text)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    // Adds two stations and opens the shipped StationList by its direct path, so it becomes the
    // current report; the viewer tests show this one and the parameter test checks that a refusal
    // keeps it.
    void openStations()
    {
        sessionConnection().execute(QStringLiteral(
            "INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES ('1', 'NORTH WING'), ('2', 'SOUTH WING')"));
        OpenReport(ShippedReportPath(QStringLiteral("StationList")), {});
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The shipped folder, the site folder, the Desktop and the settings all in a folder of the test's own.
        qputenv("HOME", QFile::encodeName(home.path()));
        // Settings written through QSettings and the standard config location land inside the
        // temporary folder, not the real user's.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
        // With XDG_DATA_HOME unset, Qt's standard data locations fall back under HOME, which is
        // now the temporary folder.
        qunsetenv("XDG_DATA_HOME");
        // ReportFilePath's unchecked fallback and ProgramFolderReport both resolve under this
        // folder, as reportFileRule's expected paths show.
        qputenv("KORVIS_DATA_FOLDER", QFile::encodeName(home.filePath(QStringLiteral("shipped"))));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath(QStringLiteral("settings")));
        // The site folder that ReportFilePath searches for customized copies; tests that write a
        // site copy put it here.
        QSettings().setValue(QStringLiteral("Reports/SiteFolder"), home.filePath(QStringLiteral("site")));
        // Written once for the whole run, because cleanup removes only the site folder, so every
        // test can open these three.
        write(shipped(QStringLiteral("REPORTS/ParamCheck.rpt")), ParamReport);
        write(shipped(QStringLiteral("REPORTS/StationList.rpt")), StationReport);
        write(shipped(QStringLiteral("REPORTS/InheritCheck.rpt")), InheritReport);
    }

    void init()
    {
        db = std::make_unique<SessionDatabase>();
        // OpenReport copies these into a report's NameText and AddressText, as
        // documentTextsPerOpener checks.
        session().CompanyName = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        session().CompanyAddress = QStringLiteral("MAIN ST.,PORT AREA");
    }
    void cleanup()
    {
        // Cleared first because tests pass a FakeMainWindow that lives on their stack; a pointer
        // left behind would dangle in the next test.
        setMainWindowServices(nullptr);
        db.reset();
        // Removes any customized copy a test wrote, so the next test resolves every report to its
        // shipped file again.
        QDir(site(QString())).removeRecursively();
    }

    // A site's copy wins where it is; otherwise the shipped REPORTS/ path, unchecked.
    void reportFileRule_data()
    {
        QTest::addColumn<QString>("copyAt");        // where the site keeps a copy, if anywhere
        QTest::addColumn<bool>("copyIsFolder");     // a folder of that name: the check fails
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("expected");
        // The variant travels as an int in the table and is cast back to CustomizedFolder in the
        // test.
        const int siteFolder = int(CustomizedFolder::Site);
        const int reportsFolder = int(CustomizedFolder::SiteReports);
        QTest::newRow("no copy") << QString() << false << siteFolder << QStringLiteral("shipped/REPORTS/N.rpt");
        QTest::newRow("customized copy") << QStringLiteral("CUSTOMIZED/N.rpt") << false << siteFolder << QStringLiteral("site/CUSTOMIZED/N.rpt");
        // A copy under REPORTS/CUSTOMIZED is not looked at by the Site variant, which looks only
        // in CUSTOMIZED, so the shipped path comes back.
        QTest::newRow("copy in the other folder") << QStringLiteral("REPORTS/CUSTOMIZED/N.rpt") << false << siteFolder << QStringLiteral("shipped/REPORTS/N.rpt");
        // The SiteReports variant looks in site/REPORTS/CUSTOMIZED and finds the copy there.
        QTest::newRow("reports-first copy") << QStringLiteral("REPORTS/CUSTOMIZED/N.rpt") << false << reportsFolder << QStringLiteral("site/REPORTS/CUSTOMIZED/N.rpt");
        QTest::newRow("reports-first, no copy") << QStringLiteral("CUSTOMIZED/N.rpt") << false << reportsFolder << QStringLiteral("shipped/REPORTS/N.rpt");
        // A folder named N.rpt sits where the copy would be; it is not taken as a copy, so the
        // shipped path is returned.
        QTest::newRow("failing check") << QStringLiteral("CUSTOMIZED/N.rpt") << true << siteFolder << QStringLiteral("shipped/REPORTS/N.rpt");
    }
    void reportFileRule()
    {
        QFETCH(QString, copyAt);
        QFETCH(bool, copyIsFolder);
        QFETCH(int, variant);
        QFETCH(QString, expected);
        // Only a folder is made for the failing-check row; the other rows with a path get a
        // one-line definition there.
        if (copyIsFolder)
            QVERIFY(QDir().mkpath(site(copyAt)));
        else if (!copyAt.isEmpty())
            write(site(copyAt), "report-definition 1\n");
        // No shipped N.rpt exists, so the shipped rows show the fallback path is returned without
        // checking that the file is there.
        QCOMPARE(ReportFilePath(QStringLiteral("N"), CustomizedFolder(variant)), home.filePath(expected));
        // ProgramFolderReport resolves directly in the shipped folder, without REPORTS/, and also
        // without the file existing.
        QCOMPARE(ProgramFolderReport(QStringLiteral("HBPSCommunication.rpt")), shipped(QStringLiteral("HBPSCommunication.rpt")));
    }

    // The k-th value fills the k-th parameter, a value not given keeps the default; a value no
    // parameter takes is refused with the file and both counts, and the report that was
    // current stays.
    void parameterFilling_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("refusal");
        // ParamCheck's three parameters default to d1, d2 and d3, so with no values all three
        // defaults stand.
        QTest::newRow("empty") << QVariantList() << QStringList({"d1", "d2", "d3"}) << QString();
        QTest::newRow("fewer") << QVariantList({"v1"}) << QStringList({"v1", "d2", "d3"}) << QString();
        QTest::newRow("as many") << QVariantList({"v1", "v2", "v3"}) << QStringList({"v1", "v2", "v3"}) << QString();
        // Four values for three parameters are refused; the refusal text carries both counts, and
        // the test also expects the file's path in it.
        QTest::newRow("more") << QVariantList({"v1", "v2", "v3", "v4"}) << QStringList()
                              << QStringLiteral("takes 3 values, and 4 were given.");
    }
    void parameterFilling()
    {
        QFETCH(QVariantList, values);
        QFETCH(QStringList, expected);
        QFETCH(QString, refusal);
        // Makes StationList current first, so a refused open can be shown to leave that same
        // report current.
        openStations();
        const std::shared_ptr<Report> before = session().CurrentReport;
        const QString file = ReportFilePath(QStringLiteral("ParamCheck"));
        try {
            OpenReport(file, values);
            // Reaching this line when a refusal was expected fails the row.
            QVERIFY2(refusal.isEmpty(), "opened");
        } catch (const ReportError& e) {
            QVERIFY2(!refusal.isEmpty() && e.description().contains(refusal) && e.description().contains(file),
                     qPrintable(e.description()));
            // Compares the shared pointers: the very object that was current before must still be
            // current, not a copy.
            QCOMPARE(session().CurrentReport, before);
            return;
        }
        QStringList filled;
        // Reads back exactly the three parameters ParamCheck declares, in declaration order.
        for (int i = 0; i < 3; ++i)
            filled.append(session().CurrentReport->parameterValue(i).toString());
        QCOMPARE(filled, expected);
    }

    // A parameter without a default needs a value: in the main report from the opener, in a
    // subreport from OpenSubreport or from the main report's parameter of its name.
    void parametersWithoutDefault_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<bool>("subreportOpened");
        QTest::addColumn<QVariantList>("subreportValues");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("printed");                // a line of the page
        // Parameter a has no default and no value is given, so the refusal names the report
        // InheritCheck.
        QTest::newRow("no value for a") << QVariantList() << true << QVariantList() << "The report InheritCheck" << QString();
        // m1 fills a and b keeps d2; the main report's line prints its columns A and B separated
        // by two blanks.
        QTest::newRow("a given, b kept") << QVariantList({"m1"}) << true << QVariantList({"s1"}) << QString() << "m1  d2";
        // The subreport's y gets s1, and its a, given nothing, takes the main report's a, which is
        // m1.
        QTest::newRow("the subreport's a from the main report") << QVariantList({"m1", "m2"}) << true << QVariantList({"s1"})
                                                                << QString() << "s1  m1";
        // The subreport is opened with no values, so its y, which has no default, is refused with
        // the subreport's and the report's names.
        QTest::newRow("the subreport's y given nothing") << QVariantList({"m1"}) << true << QVariantList({})
                                                         << "The subreport Detail of the report InheritCheck" << QString();
        // Values given to the subreport take precedence over the main report's: y is s1 and a is
        // s2.
        QTest::newRow("the subreport given both") << QVariantList({"m1"}) << true << QVariantList({"s1", "s2"}) << QString() << "s1  s2";
        // The subreport declares two parameters, so three values are refused with both counts.
        QTest::newRow("the subreport given three") << QVariantList({"m1"}) << true << QVariantList({"s1", "s2", "s3"})
                                                   << "takes 2 values, and 3 were given." << QString();
        // Without OpenSubreport, y never gets a value, and the refusal names the parameter.
        QTest::newRow("the subreport never opened") << QVariantList({"m1"}) << false << QVariantList() << "no value was given for y"
                                                    << QString();
    }
    void parametersWithoutDefault()
    {
        QFETCH(QVariantList, values);
        QFETCH(bool, subreportOpened);
        QFETCH(QVariantList, subreportValues);
        QFETCH(QString, refusal);
        QFETCH(QString, printed);
        QString error;
        try {
            // Any of the open, the subreport's values or the run may throw; the description is
            // kept and checked against the row.
            OpenReport(ReportFilePath(QStringLiteral("InheritCheck")), values);
            if (subreportOpened)
                OpenSubreport(QStringLiteral("Detail"), subreportValues);
            session().CurrentReport->run(sessionConnection(), {});
        } catch (const ReportError& e) {
            error = e.description();
        }
        if (!refusal.isEmpty()) {
            QVERIFY2(error.contains(refusal), qPrintable(error));
            return;
        }
        QCOMPARE(error, QString());
        // The printed text must be one whole line of the first page, not just a part of one.
        QVERIFY2(session().CurrentReport->pages().pageText(0).split(QLatin1Char('\n')).contains(printed),
                 qPrintable(session().CurrentReport->pages().pageText(0)));
    }

    void documentTextsPerOpener_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QStringList>("texts");     // name, address, user
        QTest::addColumn<QString>("database");
        QTest::addColumn<bool>("logbookFlagAfter");
        // OpenReport uses the session's company texts and the logged-in user's name, runs on
        // Patient_Data and clears the logbook flag.
        QTest::newRow("OpenReport") << QStringLiteral("OpenReport")
            << QStringList({"GENERAL HOSPITAL OF THE NORTH", "MAIN ST.,PORT AREA", "Juana Clerk"}) << QStringLiteral("Patient_Data") << false;
        // OpenBillingReport gives the name and address in title case and no user text, runs on
        // Billing and keeps the flag.
        QTest::newRow("OpenBillingReport") << QStringLiteral("OpenBillingReport")
            << QStringList({"General Hospital Of The North", "Main St.,Port Area", ""}) << QStringLiteral("Billing") << true;
        // OpenReportForDatabase, given STATION, keeps only the name, runs on Station and keeps the
        // flag.
        QTest::newRow("OpenReportForDatabase") << QStringLiteral("OpenReportForDatabase")
            << QStringList({"GENERAL HOSPITAL OF THE NORTH", "", ""}) << QStringLiteral("Station") << true;
    }
    void documentTextsPerOpener()
    {
        QFETCH(QString, opener);
        QFETCH(QStringList, texts);
        QFETCH(QString, database);
        QFETCH(bool, logbookFlagAfter);
        // A logged-in user is needed so OpenReport has a name for its user text.
        session().CurrentUser = std::make_unique<LoggedInUser>(db->conn(), QStringLiteral("CLERK1"), QStringLiteral("Juana Clerk"));
        // Set before each opener, so a reset to false can be seen afterwards.
        session().LogbookReportFlag = true;
        const QString file = ReportFilePath(QStringLiteral("ParamCheck"));
        if (opener == QLatin1String("OpenReport"))
            OpenReport(file, {});
        else if (opener == QLatin1String("OpenBillingReport"))
            OpenBillingReport(file, {});
        else
            OpenReportForDatabase(file, QStringLiteral("STATION"), {});
        const Report& report = *session().CurrentReport;
        QCOMPARE(QStringList({report.NameText, report.AddressText, report.UserText}), texts);
        QCOMPARE(report.database(), database);
        QCOMPARE(session().LogbookReportFlag, logbookFlagAfter);
        // {db} reaches the statement: the counter table is Patient_Data's, so only there it runs.
        if (database == QLatin1String("Patient_Data"))
            session().CurrentReport->run(sessionConnection(), {});
        else
            QVERIFY_THROWS_EXCEPTION(ReportError, session().CurrentReport->run(sessionConnection(), {}));
    }

    // The database's name is written into the statement, so only the suite's own are taken.
    void unknownDatabaseIsRefused()
    {
        // The name goes into the statement's text, so anything outside the suite's databases must
        // be refused before the report opens.
        QVERIFY_THROWS_EXCEPTION(ReportError, OpenReportForDatabase(ReportFilePath(QStringLiteral("ParamCheck")),
                                                                    QStringLiteral("Billing; DROP"), {}));
        // The session was fresh from init and the refused open made nothing current.
        QVERIFY(!session().CurrentReport);
    }

    void subreportLeavesTheMainReportAlone()
    {
        // With no report current, a subreport has nothing to open in.
        QVERIFY_THROWS_EXCEPTION(ReportError, OpenSubreport(QStringLiteral("Detail"), {QStringLiteral("v")}));
        OpenReport(ReportFilePath(QStringLiteral("ParamCheck")), {QStringLiteral("m1")});
        const std::shared_ptr<Report> main = session().CurrentReport;
        // Detail declares only x, so two values are refused, and the main report must stay as it
        // was.
        QVERIFY_THROWS_EXCEPTION(ReportError, OpenSubreport(QStringLiteral("Detail"), {QStringLiteral("s1"), QStringLiteral("s2")}));
        OpenSubreport(QStringLiteral("Detail"), {QStringLiteral("s1")});
        QCOMPARE(session().CurrentReport, main);
        // Filling the subreport did not touch the main report's first parameter.
        QCOMPARE(main->parameterValue(0).toString(), QStringLiteral("m1"));
        QCOMPARE(main->subreport(QStringLiteral("Detail")).parameterValue(0).toString(), QStringLiteral("s1"));
        // A subreport name the definition lacks is refused.
        QVERIFY_THROWS_EXCEPTION(ReportError, OpenSubreport(QStringLiteral("Nothing"), {}));
        main->run(sessionConnection(), {});
        // The Detail subreport prints its heading X with s1 on the line under it.
        QVERIFY(main->pages().pageText(0).contains(QStringLiteral("X\ns1")));
    }

    // A report becomes current only once its file has opened; the billing opener lets go first.
    void failedOpenKeepsWhatWasCurrent()
    {
        OpenReport(ReportFilePath(QStringLiteral("ParamCheck")), {});
        const std::shared_ptr<Report> before = session().CurrentReport;
        // A missing file is refused, and the report that was current stays current.
        QVERIFY_THROWS_EXCEPTION(ReportError, OpenReport(ReportFilePath(QStringLiteral("Missing")), {}));
        QCOMPARE(session().CurrentReport, before);
        // The billing opener releases the current report before opening the file, so its failure
        // leaves nothing current.
        QVERIFY_THROWS_EXCEPTION(ReportError, OpenBillingReport(ReportFilePath(QStringLiteral("Missing")), {}));
        QVERIFY(!session().CurrentReport);
    }

    // With the switch on, the ER poller is off while a viewer is open; with it off, untouched.
    void viewerSwitchesThePoller_data()
    {
        QTest::addColumn<bool>("switchOn");
        QTest::addColumn<bool>("altViewer");
        QTest::newRow("switch on") << true << false;
        QTest::newRow("switch on, other viewer") << true << true;
        QTest::newRow("switch off") << false << false;
    }
    void viewerSwitchesThePoller()
    {
        QFETCH(bool, switchOn);
        QFETCH(bool, altViewer);
        // Records whether the ER poller runs and how many times it was switched; it must outlive
        // ShowReport, which is why cleanup clears the pointer.
        FakeMainWindow mainWindow;
        setMainWindowServices(&mainWindow);
        // The site setting that decides whether showing a viewer stops the poller.
        siteSettings().AllowShowNewMainForm = switchOn;
        openStations();
        ScriptedPrompt script;
        // The alternative viewer shows under a different dialog name, so the handler is keyed to
        // whichever one the row opens.
        script.onModal(altViewer ? QStringLiteral("frmReportViewervbModal") : QStringLiteral("frmReportViewer"), [&](QDialog& w) {
            auto& viewer = static_cast<ReportViewerWindow&>(w);
            QCOMPARE(viewer.windowTitle(), QStringLiteral("Stations"));
            // Checked while the modal viewer is open: the poller is stopped only when the switch
            // is on.
            QCOMPARE(mainWindow.erPollerRunning, !switchOn);
            QCOMPARE(viewer.CRViewer1->pageCount(), 1);
            QVERIFY(viewer.CRViewer1->reportSource()->pages().pageText(0).contains(QStringLiteral("NORTH WING\n1\nSOUTH WING\n2")));
            w.close();
        });
        // Arguments as the tests use them: group tree shown, window title, print at once, and the
        // alternative viewer.
        ShowReport(false, QStringLiteral("Stations"), false, altViewer);
        QVERIFY(mainWindow.erPollerRunning);
        // With the switch on, the count is two: off when the viewer opens, on again when it
        // closes.
        QCOMPARE(mainWindow.erPollerSwitches, switchOn ? 2 : 0);
        // Closing released the report: a subreport has nothing to open in.
        QVERIFY(!session().CurrentReport);
        QVERIFY_THROWS_EXCEPTION(ReportError, OpenSubreport(QStringLiteral("Detail"), {}));
    }

    void groupTreeFollowsItsFlag_data()
    {
        QTest::addColumn<bool>("showGroupTree");
        QTest::newRow("shown") << true;
        QTest::newRow("not shown") << false;
    }
    void groupTreeFollowsItsFlag()
    {
        QFETCH(bool, showGroupTree);
        openStations();
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmReportViewer"), [&](QDialog& w) {
            ReportViewerControl& control = *static_cast<ReportViewerWindow&>(w).CRViewer1;
            QCOMPARE(control.groupTreeShown(), showGroupTree);
            QCOMPARE(control.tvwGroups->isEnabled(), showGroupTree);
            // The tree holds one entry per station group, in the query's order by name, and it is
            // filled even when not shown.
            QCOMPARE(control.tvwGroups->topLevelItemCount(), 2);
            QCOMPARE(control.tvwGroups->topLevelItem(1)->text(0), QStringLiteral("SOUTH WING"));
            w.close();
        });
        ShowReport(showGroupTree, QStringLiteral("Stations"), false, false);
    }

    // The page buttons, the group tree's pages and the zoom, over sixty stations on three pages.
    void pagesAndZoom()
    {
        Conn& conn = sessionConnection();
        // Names are zero-padded, WARD 01 to WARD 60, so ordering by name matches the numbers and
        // WARD 60 is the 60th entry, index 59.
        for (int i = 1; i <= 60; ++i)
            conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES (?, ?)"),
                         {QString::number(i), QStringLiteral("WARD %1").arg(i, 2, 10, QLatin1Char('0'))});
        OpenReport(ShippedReportPath(QStringLiteral("StationList")), {});
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmReportViewer"), [&](QDialog& w) {
            ReportViewerControl& control = *static_cast<ReportViewerWindow&>(w).CRViewer1;
            // Sixty stations fill three pages.
            QCOMPARE(control.pageCount(), 3);
            QCOMPARE(control.zoomLevel(), 1);
            QCOMPARE(control.lblPage->text(), QStringLiteral("Page 1 of 3"));
            QVERIFY(!control.cmdPrevious->isEnabled());
            QTest::mouseClick(control.cmdNext, Qt::LeftButton);
            // currentPage counts from zero while the label counts from one: after Next, index 1 is
            // page 2.
            QCOMPARE(control.currentPage(), 1);
            QTest::mouseClick(control.cmdLast, Qt::LeftButton);
            QCOMPARE(control.lblPage->text(), QStringLiteral("Page 3 of 3"));
            QVERIFY(!control.cmdNext->isEnabled());
            QTest::mouseClick(control.cmdFirst, Qt::LeftButton);
            QCOMPARE(control.currentPage(), 0);
            // The last ward's entry in the tree leads to the page it begins on.
            QTreeWidgetItem* last = control.tvwGroups->topLevelItem(59);
            QCOMPARE(last->text(0), QStringLiteral("WARD 60"));
            // The signal is emitted directly, so the test does not depend on where the item is
            // drawn.
            Q_EMIT control.tvwGroups->itemClicked(last, 0);
            // WARD 60 begins on the third page, index 2.
            QCOMPARE(control.currentPage(), 2);
            QVERIFY(control.reportSource()->pages().pageText(2).contains(QStringLiteral("WARD 60\n60")));
            control.Zoom(75);
            QCOMPARE(control.zoomLevel(), 75);
            QCOMPARE(control.cboZoom->currentText(), QStringLiteral("75%"));
            w.close();
        });
        ShowReport(true, QStringLiteral("Stations"), false, false);
    }

    // DirectPrint prints as the window opens, on the printer chosen; the window stays until closed.
    void directPrintPrintsAndStays()
    {
        openStations();
        // The file the scripted printer chooser hands back as the chosen printer's output.
        const QString pdf = home.filePath(QStringLiteral("printed.pdf"));
        ScriptedPrompt script;
        // Accepts the printer chooser and prints to the PDF path.
        script.answerPrinter(true, pdf);
        bool shown = false;
        script.onModal(QStringLiteral("frmReportViewer"), [&](QDialog& w) {
            shown = true;
            // Inside the modal handler the PDF already has content, so printing happened before
            // the window waited for input.
            QVERIFY(QFileInfo(pdf).size() > 0);
            w.close();
        });
        ShowReport(false, QStringLiteral("Stations"), true, false);
        QVERIFY(shown);
        QFile printed(pdf);
        QVERIFY(printed.open(QIODevice::ReadOnly));
        QVERIFY(printed.readAll().startsWith("%PDF"));
    }

    // Export writes the fixed file on the Desktop, twice to the same path; a failure is shown
    // as what failed, and ReportFileName keeps the last export that succeeded.
    void exportToTheDesktop()
    {
        openStations();
        // The first viewer exports to this fixed name on the Desktop without asking.
        const QString path = QDir(DesktopFolder()).filePath(QStringLiteral("AdmissionExportReport.xlsx"));
        // Removes a leftover from an earlier run, so the size check below proves this run wrote
        // the file.
        QFile::remove(path);
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmReportViewer"), [&](QDialog& w) {
            ReportViewerControl& control = *static_cast<ReportViewerWindow&>(w).CRViewer1;
            QTest::mouseClick(control.cmdExport, Qt::LeftButton);
            // The second export goes to the same path and succeeds again, which the second
            // expected message confirms.
            QTest::mouseClick(control.cmdExport, Qt::LeftButton);
            QCOMPARE(session().ReportFileName, path);
            QVERIFY(QFileInfo(path).size() > 0);
            // The Desktop's file replaced by a folder of that name: the export cannot be put in place.
            session().ReportFileName.clear();
            QVERIFY(QFile::remove(path));
            // A folder now has the export's name, so writing the file there fails.
            QVERIFY(QDir().mkpath(path));
            QTest::mouseClick(control.cmdExport, Qt::LeftButton);
            QVERIFY(session().ReportFileName.isEmpty());
            w.close();
        });
        // Messages are matched in order: two successes, then the failure.
        script.expectMessage(QStringLiteral("Report was successfully exported to ") + path, vbOK);
        script.expectMessage(QStringLiteral("Report was successfully exported to ") + path, vbOK);
        script.expectMessage(QStringLiteral("cannot be written"), vbOK);
        ShowReport(false, QStringLiteral("Stations"), false, false);
        const QList<ScriptedPrompt::Shown>& shown = script.shown();
        QCOMPARE(shown.at(0).title, QStringLiteral("Information"));
        QCOMPARE(shown.at(0).icon, int(vbInformation));
        // The third message, the failure, uses the critical icon, while the success message uses
        // the information icon and title.
        QCOMPARE(shown.at(2).icon, int(vbCritical));
        // Removes the folder the test put in the export's place, since it lies outside the site
        // folder cleanup clears.
        QDir(path).removeRecursively();
    }

    // The other viewer asks where the export and the PDF go.
    void otherViewerAsksForTheFile()
    {
        openStations();
        const QString xlsx = home.filePath(QStringLiteral("chosen.xlsx"));
        const QString pdf = home.filePath(QStringLiteral("chosen.pdf"));
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmReportViewervbModal"), [&](QDialog& w) {
            ReportViewerControl& control = *static_cast<ReportViewerWindow&>(w).CRViewer1;
            QTest::mouseClick(control.cmdExport, Qt::LeftButton);
            QTest::mouseClick(control.cmdSavePdf, Qt::LeftButton);
            QTest::mouseClick(control.cmdSavePdf, Qt::LeftButton);   // cancelled
            w.close();
        });
        // Answers are queued in the order asked: the export's path, the first PDF's path, and an
        // empty answer that cancels the second save.
        script.answerSaveFile(xlsx).answerSaveFile(pdf).answerSaveFile(QString());
        ShowReport(false, QStringLiteral("Stations"), false, true);
        QVERIFY(QFileInfo(xlsx).size() > 0);
        QVERIFY(QFileInfo(pdf).size() > 0);
        // The exports through the choosers leave ReportFileName empty, unlike the first viewer's
        // fixed export.
        QVERIFY(session().ReportFileName.isEmpty());
    }

    // On a fresh home without a Desktop, both choosers open on the Desktop, made for them.
    void choosersOpenOnTheDesktop()
    {
        openStations();
        // Removes the Desktop, so the choosers must create it before offering it.
        QDir(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)).removeRecursively();
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmReportViewervbModal"), [&](QDialog& w) {
            ReportViewerControl& control = *static_cast<ReportViewerWindow&>(w).CRViewer1;
            QTest::mouseClick(control.cmdSavePdf, Qt::LeftButton);
            QTest::mouseClick(control.cmdExport, Qt::LeftButton);
            w.close();
        });
        // Both choosers are cancelled; only the paths they offered matter.
        script.answerSaveFile(QString()).answerSaveFile(QString());
        ShowReport(false, QStringLiteral("Stations"), false, true);
        const QString desktop = home.filePath(QStringLiteral("Desktop"));
        // The Desktop folder was made again by the choosers.
        QVERIFY(QFileInfo(desktop).isDir());
        QStringList offered;
        for (const ScriptedPrompt::Shown& shown : script.shown())
            if (shown.kind == ScriptedPrompt::Kind::SaveFile)
                offered.append(shown.offered);
        // Offered in click order: the PDF first, then the workbook, each named after the report
        // file.
        QCOMPARE(offered, (QStringList{desktop + QStringLiteral("/StationList.pdf"), desktop + QStringLiteral("/StationList.xlsx")}));
    }

    // A report that cannot run is shown as its error, and no viewer stays behind.
    void failingReportIsShown()
    {
        FakeMainWindow mainWindow;
        setMainWindowServices(&mainWindow);
        siteSettings().AllowShowNewMainForm = true;
        // A site copy wins over the shipped file, so StationList now lays out a field B that its
        // query, which gives only A, lacks.
        write(site(QStringLiteral("CUSTOMIZED/StationList.rpt")), "report-definition 1\nquery SELECT 1 AS A\nend\ncolumn B \"B\" 10\n");
        OpenReport(ReportFilePath(QStringLiteral("StationList")), {});
        ScriptedPrompt script;
        // The run's error is shown as a message instead of a viewer.
        script.expectMessage(QStringLiteral("it lays out the field B, which its query does not give."), vbOK);
        ShowReport(false, QStringLiteral("Stations"), false, false);
        // No viewer opened, so the poller was never switched even with the switch on.
        QCOMPARE(mainWindow.erPollerSwitches, 0);
    }
};

} // namespace tst_reports

KORVIS_TEST_MAIN(tst_reports::tst_Reports)
#include "tst_reports.moc"
