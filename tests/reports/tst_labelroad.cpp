/*
 * Tests the data sheet's two ways of printing, the label viewer and its modes, and the patient
 * label and wristband window. initTestCase points HOME, the config folder and QSettings into a
 * temporary directory whose "site" folder is the reports' site folder, so customized report copies
 * are written there. Each slot then gets a fresh database with the fixture rows, a logged-in
 * clerk, the company name and address, and a hospital-info row whose client code is GHN. Slots set
 * siteSettings and handOver switches, call PrintDataSheet, frmCRViewer or frmBarcodePrint, and
 * check which report file, values, page text and barcodes come out. Scripted prompts answer
 * messages and printer choices. cleanup unloads the viewer, releases forms, clears the main-window
 * services, drops the database and deletes the site folder, in that order.
 */
#include "AdmissionFixture.h"
#include "BarcodeReader.h"
#include "FakeMainWindow.h"
#include "LoggedInUser.h"
#include "ScriptedPrompt.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "core/HandOver.h"
#include "core/ProgramFolders.h"
#include "core/SiteSettings.h"
#include "platform/Clock.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportViewerControl.h"
#include "reports/LabelLayouts.h"
#include "reports/ReportFiles.h"
#include "reports/frmBarcodePrint.h"
#include "reports/frmCRViewer.h"
#include "reports/frmReportViewer.h"
#include "reports/modDataSheet.h"

#include <QLabel>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_labelroad {

namespace {

using namespace AdmissionFixture;

// Every barcode a laid-out page carries, as a scanner reads them.
QStringList barcodesOn(const PageModel& pages, int page = 0)
{
    // Reads the barcodes from every picture on one page, the first page by default, in picture
    // order.
    QStringList found;
    for (const PagePicture& picture : pages.pages.at(page).pictures)
        found += ReadBarcodes(picture.image);
    return found;
}

// Every page's text, one after the other.
QString allText(const PageModel& pages)
{
    // Joins the text of all pages with newlines, so a golden line list compares across page
    // breaks.
    QStringList text;
    for (int page = 0; page < pages.pageCount(); ++page)
        text.append(pages.pageText(page));
    return text.join(QLatin1Char('\n'));
}

} // namespace

// The data sheet's two roads, the label viewer and its layouts, and the patient label and wristband.
class TestLabelRoad : public QObject
{
    Q_OBJECT

    QTemporaryDir home;
    // A fresh session database for each slot, filled by init and dropped in cleanup.
    std::unique_ptr<SessionDatabase> db;

    // Builds a path under the temporary site folder. An empty argument gives the folder itself,
    // which the Reports/SiteFolder setting names.
    QString site(const QString& relative) const { return home.filePath(QStringLiteral("site/") + relative); }

    // The shared label viewer that the label way loads and the checks inspect.
    static frmCRViewer& viewer() { return FormBase::shared<frmCRViewer>(); }

private Q_SLOTS:
    void initTestCase()
    {
        // The environment is redirected before any settings or standard path is read, so nothing
        // from the real home directory leaks in.
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath(QStringLiteral("settings")));
        // The site folder is set once for the whole run. Each slot that customizes a report writes
        // into it, and cleanup empties it again.
        QSettings().setValue(QStringLiteral("Reports/SiteFolder"), site(QString()));
        QStandardPaths::setTestModeEnabled(true);
    }

    void init()
    {
        db = std::make_unique<SessionDatabase>();
        insertAll(db->conn());
        // This clerk's name is what the "Prepared by" and "User" lines on the sheet must show.
        session().CurrentUser = std::make_unique<LoggedInUser>(db->conn(), QStringLiteral("CLERK1"), QStringLiteral("ROSA BAUTISTA"));
        session().LogSequence = 5;
        session().CompanyName = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        session().CompanyAddress = QStringLiteral("MAIN ST., PORT AREA");
        // The hospital-info row gives the sheet its company and address, and sets the client code
        // to GHN unless a slot overrides siteSettings.
        db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbHospitalInfo (Company, Address1, ClientName, PediaAgeLimit) "
                                          "VALUES (?, ?, ?, ?)"),
                           {session().CompanyName, session().CompanyAddress, QStringLiteral("GHN"), 18});
    }
    void cleanup()
    {
        // The viewer is unloaded before the forms are released, since only a loaded viewer needs
        // unloading.
        if (viewer().isLoaded())
            viewer().Unload();
        FormBase::releaseAll();
        setMainWindowServices(nullptr);
        db.reset();
        // Deleting the site folder keeps a customized copy made by one data row from steering the
        // next.
        QDir(site(QString())).removeRecursively();
    }

    // Switch on or off × "S" or "P" × TRUV or another site × a customized copy or not.
    void dataSheetRoads_data()
    {
        // allowBarcode is the site switch for the label way, and withBarcode is the hand-over
        // flag. letter is the print mode and client is the site code. customized says whether a
        // site copy of the report exists. printed says whether a PDF must appear.
        QTest::addColumn<bool>("allowBarcode");
        QTest::addColumn<bool>("withBarcode");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("customized");
        QTest::addColumn<QString>("road");          // "label", or the report file used: "shipped", "site"
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("printed");
        const QStringList address{QStringLiteral("MAIN ST., PORT AREA")};
        const QStringList truv{QStringLiteral("MAIN ST., PORT AREA"), QStringLiteral("ROSA BAUTISTA")};
        // With the switch on, the label way is taken whatever the letter, client code or
        // customized copy, and nothing goes to the printer.
        QTest::newRow("switch on, S") << true << false << "S" << "GHN" << false << "label" << QStringList() << false;
        QTest::newRow("switch on, P, customized") << true << true << "P" << "GHN" << true << "label" << QStringList() << false;
        QTest::newRow("switch on, TRUV") << true << false << "S" << "TRUV" << false << "label" << QStringList() << false;
        // With the switch off, "S" prints through the printer choice and "P" only shows the
        // report.
        QTest::newRow("off, S prints") << false << false << "S" << "GHN" << false << "shipped" << address << true;
        QTest::newRow("off, P shows") << false << false << "P" << "GHN" << false << "shipped" << address << false;
        QTest::newRow("off, P shows, with barcode") << false << true << "P" << "GHN" << false << "shipped" << address << false;
        // A customized copy in the site folder replaces the shipped file, except for TRUV.
        QTest::newRow("off, customized copy wins") << false << false << "S" << "GHN" << true << "site" << address << true;
        // For TRUV the shipped file is used even when a customized copy exists, and the clerk's
        // name comes as a second value.
        QTest::newRow("off, TRUV prints the shipped file") << false << false << "S" << "TRUV" << true << "shipped" << truv << true;
        QTest::newRow("off, TRUV shows") << false << true << "P" << "TRUV" << false << "shipped" << truv << false;
        // "truv" in small letters does not count as TRUV, so it is treated like any other site.
        QTest::newRow("off, site code compared exactly") << false << false << "P" << "truv" << true << "site" << address << false;
    }
    void dataSheetRoads()
    {
        QFETCH(bool, allowBarcode);
        QFETCH(bool, withBarcode);
        QFETCH(QString, letter);
        QFETCH(QString, client);
        QFETCH(bool, customized);
        QFETCH(QString, road);
        QFETCH(QStringList, values);
        QFETCH(bool, printed);
        siteSettings().AllowBarcode = allowBarcode;
        siteSettings().ClientName = client;
        handOver().WithBarcode = withBarcode;
        // Mode 2 is set beforehand so the label way can be seen to put it back to 0.
        handOver().CRViewerMode = 2;
        if (customized) {
            // Builds the customized copy from the shipped file with only its title changed, under
            // site/CUSTOMIZED.
            QFile shipped(ShippedReportPath(QStringLiteral("DataSheet")));
            QVERIFY(shipped.open(QIODevice::ReadOnly));
            QDir().mkpath(site(QStringLiteral("CUSTOMIZED")));
            QFile copy(site(QStringLiteral("CUSTOMIZED/DataSheet.rpt")));
            QVERIFY(copy.open(QIODevice::WriteOnly));
            copy.write(shipped.readAll().replace("title Admission Data Sheet", "title Site Data Sheet"));
        }
        const QString pdf = home.filePath(QStringLiteral("sheet.pdf"));
        // Removing an old PDF first means its existence afterwards shows that this call printed.
        QFile::remove(pdf);
        ScriptedPrompt script;
        // The printer choice is answered with the PDF file only in rows that must print, so any
        // other row that printed would leave a prompt unanswered.
        if (printed)
            script.answerPrinter(true, pdf);
        bool shown = false;
        if (road != QLatin1String("label")) {
            // Checks the viewer window while it is open as a modal window, then closes it.
            script.onModal(QStringLiteral("frmReportViewer"), [&](QDialog& w) {
                shown = true;
                QCOMPARE(w.windowTitle(), QStringLiteral("Data Sheet"));
                const std::shared_ptr<Report>& report = static_cast<ReportViewerWindow&>(w).CRViewer1->reportSource();
                const QString expectedFile = road == QLatin1String("site") ? site(QStringLiteral("CUSTOMIZED/DataSheet.rpt"))
                                                                            : ShippedReportPath(QStringLiteral("DataSheet"));
                QCOMPARE(report->definition().file, expectedFile);
                for (int i = 0; i < values.size(); ++i)
                    QCOMPARE(report->parameterValue(i).toString(), values.at(i));
                // One value given: the clerk's line keeps the file's blank.
                if (values.size() == 1)
                    QCOMPARE(report->parameterValue(1).toString(), QStringLiteral(" "));
                const QString page = allText(report->pages());
                QVERIFY2(page.contains(QStringLiteral("O`NEIL")), qPrintable(page));
                // No barcode picture is drawn on the report way, even when the hand-over asks for
                // a barcode.
                QVERIFY(report->pages().pages.at(0).pictures.isEmpty());
                // The "Prepared by" line appears only when the clerk's name is given as the second
                // value, which happens for TRUV.
                QCOMPARE(page.contains(QStringLiteral("Prepared by: ROSA BAUTISTA")), values.size() == 2);
                w.close();
            });
        }

        // The admission number is passed with blanks around it, and the sheet is still found. The
        // print mode comes from the row's letter.
        PrintDataSheet(QStringLiteral(" ") + ConfinedIDNum + QStringLiteral(" "), QStringLiteral("46Y"), dataSheetPrintMode(letter));

        QCOMPARE(QFileInfo::exists(pdf), printed);
        if (road == QLatin1String("label")) {
            QVERIFY(viewer().isLoaded());
            // The label way leaves the viewer in mode 0, the data sheet, whatever mode was set
            // before.
            QCOMPARE(handOver().CRViewerMode, 0);
            const std::shared_ptr<Report> sheet = frmCRViewer::designer(0);
            QVERIFY(sheet);
            QVERIFY(sheet->pages().pageText(0).contains(QStringLiteral("O`NEIL")));
            // The label-way sheet carries the admission number's barcode twice.
            QCOMPARE(barcodesOn(sheet->pages()), (QStringList{ConfinedIDNum, ConfinedIDNum}));
        } else {
            QVERIFY(shown);
            QVERIFY(!viewer().isLoaded());
        }
        // Every scripted prompt must have been used: the printer choice where printing was
        // expected.
        QVERIFY(script.allAnswered());
    }

    // The shipped sheet as the clerk reads it: the address once, in the heading; the clerk who
    // prepared it once, at the foot.
    void shippedSheetReadsBackAsText()
    {
        siteSettings().AllowBarcode = false;
        siteSettings().ClientName = QStringLiteral("TRUV");
        // The server clock is fixed so the "Printed:" line has a known date and time. It is
        // cleared again after the call.
        Clock::setServerNow(QDateTime(QDate(2024, 5, 3), QTime(10, 15)));
        ScriptedPrompt script;
        QStringList lines;
        script.onModal(QStringLiteral("frmReportViewer"), [&](QDialog& w) {
            const std::shared_ptr<Report>& report = static_cast<ReportViewerWindow&>(w).CRViewer1->reportSource();
            lines = allText(report->pages()).split(QLatin1Char('\n'));
            w.close();
        });
        PrintDataSheet(ConfinedIDNum, QStringLiteral("46Y"), DataSheetPrintMode::Show);
        Clock::setServerNow({});
        // The shipped layout shows the address once in the heading and the clerk twice: after
        // "User:" in the heading and in "Prepared by" at the foot. It all fits on one page.
        const QStringList golden{
            "GENERAL HOSPITAL OF THE NORTH",
            "MAIN ST., PORT AREA",
            "Admission Data Sheet",
            "Printed: 05/03/2024 10:15 AM  User: ROSA BAUTISTA",
            "Admission No.  20000001",
            "Hospital No.  0100001",
            "Last Name  O`NEIL",
            "First Name  MARY GRACE",
            "Middle Name  DELA PAZ",
            "Age  46Y",
            "Sex  Female",
            "Birth Date  03/15/1978",
            "Birth Place  CEBU CITY",
            "Civil Status  MARRIED",
            "Nationality  FILIPINO",
            "Religion  ROMAN CATHOLIC",
            "Occupation  TEACHER",
            "Address  12 ACACIA ST. SAN ISIDRO, CEBU CITY, CEBU 6000",
            "Telephone  032-555-0101",
            "Admitted  05/01/2024 08:30 AM",
            "Room  R101",
            "Room Rate  1,500.00",
            "Service  SURGERY",
            "Attending Doctor  DEL ROSARIO, JOSE MARI LUNA",
            "Second Attending  VILLANUEVA, CARLOS REYES",
            "Admitting Doctor  SY, ANNA",
            "Referring Doctor  TAN, GRACE LIM",
            "Admitting Clerk  CLERK1",
            "Father  ANTONIO D'ANGELO",
            "Mother  LUCIA D'ANGELO",
            "Spouse  JOHN O`NEIL",
            "Contact Person  JOHN O`NEIL",
            "Relation  HUSBAND",
            "Contact Address  12 ACACIA ST., CEBU CITY",
            "Contact Telephone  0917-555-0102",
            "Employer  CEBU NORMAL SCHOOL",
            "Employer's Address  OSMENA BLVD., CEBU CITY",
            "Guarantor  ANTONIO D'ANGELO",
            "Guarantor's Address  5 MANGO AVE., CEBU CITY",
            "Informant  JOHN O`NEIL",
            "Informant's Relation  HUSBAND",
            "Plan  Company",
            "Company  CEBU SHIPPING LINES",
            "Membership  PHIC MEMBER",
            "PHIC No.  PH-1234567",
            "Admitting Diagnosis  ACUTE APPENDICITIS",
            "Chief Complaint  RIGHT LOWER QUADRANT PAIN",
            "Remarks  LOA 2024-0501 FROM HMO",
            "Prepared by: ROSA BAUTISTA",
            "Page 1 of 1",
        };
        QCOMPARE(lines, golden);
    }

    // The unknown admission is tried on both the label way and the report way.
    void unknownAdmissionIsTold_data()
    {
        QTest::addColumn<bool>("allowBarcode");
        QTest::newRow("label road") << true;
        QTest::newRow("report road") << false;
    }
    void unknownAdmissionIsTold()
    {
        QFETCH(bool, allowBarcode);
        siteSettings().AllowBarcode = allowBarcode;
        ScriptedPrompt script;
        // Both ways tell the clerk the admission number was not found.
        script.expectMessage(QStringLiteral("99999999 was not found"), vbOK);
        PrintDataSheet(QStringLiteral("99999999"), QStringLiteral("1Y"), DataSheetPrintMode::Show);
        // The viewer does not stay loaded after the message.
        QVERIFY(!viewer().isLoaded());
        QVERIFY(script.allAnswered());
    }

    // Each mode's layout, values and barcode; the poller stopped while the viewer is open; the
    // mode's instance released when it closes.
    void viewerModes_data()
    {
        // mode chooses the viewer's layout and key is the search key handed over. pollerSwitch
        // sets AllowShowNewMainForm. values are the report's first two parameters, line is text
        // the page must hold, and barcodes are the expected scans.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("pollerSwitch");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("barcodes");
        // The data sheet carries the admission number's barcode twice: over the patient and over the stay.
        QTest::newRow("0 data sheet") << 0 << "" << true
                                      << QStringList{"MAIN ST., PORT AREA", "GENERAL HOSPITAL OF THE NORTH"}
                                      << "Attending Doctor  DEL ROSARIO, JOSE MARI LUNA"
                                      << QStringList{ConfinedIDNum, ConfinedIDNum};
        // Mode 1 found by card number prints the card number in its barcode.
        QTest::newRow("1 card by card number") << 1 << "5550100001" << false << QStringList{"5550100001", "7"}
                                               << "O`NEIL, MARY GRACE DELA PAZ" << QStringList{"5550100001"};
        // With no card on file, mode 1 falls back to the hospital number.
        QTest::newRow("1 card by hospital number, no card") << 1 << MaleHospNum << true << QStringList{MaleHospNum, "7"}
                                                            << "GARCIA, JOSE MARTIN" << QStringList{MaleHospNum};
        QTest::newRow("2 name tag by admission") << 2 << NewbornIDNum << true << QStringList{NewbornIDNum, "4"}
                                                 << "REYES, BABY BOY LOPEZ" << QStringList{NewbornIDNum};
        // The wristband puts name, hospital number and birth date on one line.
        QTest::newRow("3 wristband") << 3 << ConfinedHospNum << false << QStringList{ConfinedHospNum, "7"}
                                     << "O`NEIL, MARY GRACE DELA PAZ   Hospital No. 0100001   Born 03/15/1978"
                                     << QStringList{ConfinedHospNum};
    }
    void viewerModes()
    {
        QFETCH(int, mode);
        QFETCH(QString, key);
        QFETCH(bool, pollerSwitch);
        QFETCH(QStringList, values);
        QFETCH(QString, line);
        QFETCH(QStringList, barcodes);
        FakeMainWindow mainWindow;
        // The fake main window records whether the poller is running and how often it was
        // switched.
        setMainWindowServices(&mainWindow);
        siteSettings().AllowShowNewMainForm = pollerSwitch;
        // Fills the admission data that mode 0's sheet reads.
        db->conn().callProc(QStringLiteral("Patient_Data..sp_Adm_PatientData"), {ConfinedIDNum, QStringLiteral("46Y"), 5});
        handOver().CRViewerMode = mode;
        // All three search keys get the same key, so whichever one the mode reads holds it.
        handOver().CardSearchKey = handOver().NameTagSearchKey = handOver().WristBandSearchKey = key;

        viewer().Show(false);

        QVERIFY(viewer().isLoaded());
        QCOMPARE(viewer().windowTitle(), QStringLiteral("="));
        // The poller is stopped while the viewer is open only when the switch is on.
        QCOMPARE(mainWindow.erPollerRunning, !pollerSwitch);
        ReportViewerControl& control = *viewer().CRViewer1;
        // The viewer opens at 75 percent zoom with the group tree hidden.
        QCOMPARE(control.zoomLevel(), 75);
        QVERIFY(!control.groupTreeShown());
        const std::shared_ptr<Report> report = frmCRViewer::designer(mode);
        QVERIFY(report);
        QCOMPARE(control.reportSource(), report);
        QCOMPARE(report->parameterValue(0).toString(), values.at(0));
        QCOMPARE(report->parameterValue(1).toString(), values.at(1));
        // The data sheet takes two pages in this layout, while the label modes take one.
        QCOMPARE(report->pages().pageCount(), mode == 0 ? 2 : 1);
        const QString page = allText(report->pages());
        QVERIFY2(page.contains(line), qPrintable(page));
        QCOMPARE(barcodesOn(report->pages()), barcodes);

        // Unloading releases the mode's report instance and leaves the poller running. With the
        // switch on it was switched twice, once off and once back on; otherwise never.
        QVERIFY(viewer().Unload());
        QVERIFY(!frmCRViewer::designer(mode));
        QVERIFY(mainWindow.erPollerRunning);
        QCOMPARE(mainWindow.erPollerSwitches, pollerSwitch ? 2 : 0);
    }

    void modeOutsideTheRangeShowsNothing()
    {
        FakeMainWindow mainWindow;
        setMainWindowServices(&mainWindow);
        siteSettings().AllowShowNewMainForm = true;
        // Mode 4 lies outside the modes 0 to 3 that the viewer lays out.
        handOver().CRViewerMode = 4;
        ScriptedPrompt script;
        script.expectMessage(QStringLiteral("no label report for the viewer's mode 4"), vbOK);
        viewer().Show(false);
        // Only a message is shown. The viewer does not stay loaded and the poller is never
        // switched.
        QVERIFY(!viewer().isLoaded());
        QCOMPARE(mainWindow.erPollerSwitches, 0);
        QVERIFY(script.allAnswered());
    }

    // A second request while the viewer is open shows the admission asked for now; another
    // station's sheet is never shown here.
    void secondRequestShowsTheNewAdmission()
    {
        siteSettings().AllowBarcode = true;
        // A second connection acts as another station with its own data-sheet request.
        std::unique_ptr<Conn> other = db->openAnother();
        // The first request loads the viewer on the label way with the confined admission.
        PrintDataSheet(ConfinedIDNum, QStringLiteral("46Y"), DataSheetPrintMode::Show);
        other->callProc(QStringLiteral("Patient_Data..sp_Adm_PatientData"), {DischargedIDNum, QStringLiteral("63Y"), 6});
        // The mode is left at 3 to show that a new request goes back to the data sheet anyway.
        handOver().CRViewerMode = 3;

        // The second request arrives while the viewer is still open.
        PrintDataSheet(NewbornIDNum, QStringLiteral("0D"), DataSheetPrintMode::PrintAtOnce);

        QVERIFY(viewer().isLoaded());
        const std::shared_ptr<Report> sheet = frmCRViewer::designer(0);
        QCOMPARE(viewer().CRViewer1->reportSource(), sheet);
        const QString page = allText(sheet->pages());
        QVERIFY2(page.contains(QStringLiteral("REYES")), qPrintable(page));
        // Neither the first admission nor the other station's admission appears on the page.
        QVERIFY(!page.contains(QStringLiteral("O`NEIL")));
        QVERIFY(!page.contains(QStringLiteral("SANTOS")));
        QCOMPARE(barcodesOn(sheet->pages()), (QStringList{NewbornIDNum, NewbornIDNum}));
    }

    // The data sheet of the confined fixture admission, its pages read back as text.
    void dataSheetReadsBackAsText()
    {
        Clock::setServerNow(QDateTime(QDate(2024, 6, 4), QTime(9, 15)));
        // The guard clears the server clock even when a failed check returns early from the slot.
        const auto restore = qScopeGuard([] { Clock::setServerNow(std::nullopt); });
        siteSettings().AllowBarcode = true;
        PrintDataSheet(ConfinedIDNum, QStringLiteral("46Y"), DataSheetPrintMode::Show);
        const std::shared_ptr<Report> sheet = frmCRViewer::designer(0);
        QVERIFY(sheet);
        // The label-way heading puts the title before the address and repeats on each page. The
        // shipped layout puts the address first.
        const QStringList heading{"GENERAL HOSPITAL OF THE NORTH", "Admission Data Sheet", "MAIN ST., PORT AREA",
                                  "Printed: 06/04/2024 09:15 AM"};
        // The page break falls after "Guarantor's Address". This layout also prints lines the
        // shipped one leaves out, such as the telephones, "Business Class" and "Impression".
        const QStringList golden = heading + QStringList{
            "Admission No.  20000001",
            "Hospital No.  0100001",
            "Last Name  O`NEIL",
            "First Name  MARY GRACE",
            "Middle Name  DELA PAZ",
            "Age  46Y",
            "Sex  Female",
            "Birth Date  03/15/1978",
            "Birth Place  CEBU CITY",
            "Civil Status  MARRIED",
            "Nationality  FILIPINO",
            "Religion  ROMAN CATHOLIC",
            "Occupation  TEACHER",
            "Address  12 ACACIA ST. SAN ISIDRO, CEBU CITY, CEBU 6000",
            "Telephone  032-555-0101",
            "Admitted  05/01/2024 08:30 AM",
            "Room  R101",
            "Room Rate  1,500.00",
            "Service  SURGERY",
            "Attending Doctor  DEL ROSARIO, JOSE MARI LUNA",
            "Second Attending  VILLANUEVA, CARLOS REYES",
            "Admitting Doctor  SY, ANNA",
            "Referring Doctor  TAN, GRACE LIM",
            "Admitting Clerk  CLERK1",
            "Father  ANTONIO D'ANGELO",
            "Mother  LUCIA D'ANGELO",
            "Spouse  JOHN O`NEIL",
            "Contact Person  JOHN O`NEIL",
            "Relation  HUSBAND",
            "Contact Address  12 ACACIA ST., CEBU CITY",
            "Contact Telephone  0917-555-0102",
            "Employer  CEBU NORMAL SCHOOL",
            "Employer's Address  OSMENA BLVD., CEBU CITY",
            "Employer's Telephone  032-555-0199",
            "Guarantor  ANTONIO D'ANGELO",
            "Guarantor's Address  5 MANGO AVE., CEBU CITY",
            "Page 1 of 2",
        } + heading + QStringList{
            "Guarantor's Telephone  032-555-0103",
            "Informant  JOHN O`NEIL",
            "Informant's Relation  HUSBAND",
            "Informant's Telephone  0917-555-0102",
            "Plan  Company",
            "Company  CEBU SHIPPING LINES",
            "Business Class  SH",
            "Membership  PHIC MEMBER",
            "PHIC No.  PH-1234567",
            "Admitting Diagnosis  ACUTE APPENDICITIS",
            "Chief Complaint  RIGHT LOWER QUADRANT PAIN",
            "Impression  R/O RUPTURED APPENDIX",
            "Remarks  LOA 2024-0501 FROM HMO",
            "Page 2 of 2",
        };
        QCOMPARE(allText(sheet->pages()).split(QLatin1Char('\n')), golden);
        // The barcode stands over the patient and over the stay.
        QCOMPARE(barcodesOn(sheet->pages()), (QStringList{ConfinedIDNum, ConfinedIDNum}));
    }

    // The patient label and the wristband, printed through the printer choice.
    void printBarcode_data()
    {
        // size "s" chooses the patient label and "l" the wristband. An empty message means
        // printing must succeed.
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("lines");
        const QStringList confined{"O`NEIL, MARY GRACE DELA PAZ", "HospNum: 0100001   Room: R101",
                                   "Birthdate: 03/15/1978   Age: 46   Sex: F", "Dr. Name: DEL ROSARIO, JOSE MARI LUNA"};
        // Both sizes print the same four lines.
        QTest::newRow("patient label") << "s" << ConfinedHospNum << ConfinedIDNum << "" << confined;
        QTest::newRow("wristband") << "l" << ConfinedHospNum << ConfinedIDNum << "" << confined;
        // An unknown hospital number stops printing with "Patient not found."
        QTest::newRow("patient not found") << "s" << "9999999" << ConfinedIDNum << "Patient not found." << QStringList();
        // An unknown admission number stops printing with the "was not found" message.
        QTest::newRow("no admission row") << "l" << ConfinedHospNum << "88888888" << "88888888 was not found" << QStringList();
    }
    void printBarcode()
    {
        QFETCH(QString, size);
        QFETCH(QString, hospNum);
        QFETCH(QString, idNum);
        QFETCH(QString, message);
        QFETCH(QStringList, lines);
        const QString pdf = home.filePath(QStringLiteral("label.pdf"));
        QFile::remove(pdf);
        // The label size is handed over before the window prints.
        handOver().WristbandSize = size;
        frmBarcodePrint& window = FormBase::shared<frmBarcodePrint>();
        // The hospital and admission numbers are read from these two captions.
        window.lblHospnum->setText(hospNum);
        window.lblIDnum->setText(idNum);
        ScriptedPrompt script;
        if (message.isEmpty())
            script.answerPrinter(true, pdf);
        else
            script.expectMessage(message, vbOK);

        window.PrintBarcode();

        QVERIFY(script.allAnswered());
        // A PDF is written only when no message was shown. After a failure the name caption stays
        // empty.
        QCOMPARE(QFileInfo::exists(pdf), message.isEmpty());
        if (!message.isEmpty()) {
            QCOMPARE(window.lblPatName->text(), QString());
            return;
        }
        QCOMPARE(window.lblPatName->text(), lines.first());
        QCOMPARE(window.labelPage().pageText(0), lines.join(QLatin1Char('\n')));
        // The label's barcode holds the admission number, not the hospital number.
        QCOMPARE(barcodesOn(window.labelPage()), QStringList{idNum});
        // The paper size is compared in tenths of a millimetre. "l" is 279.4 × 25.4 mm (11 × 1
        // inch) and "s" is 50.8 × 25.4 mm (2 × 1 inch).
        const QSizeF paper = window.labelPage().layout.fullRect(QPageLayout::Millimeter).size();
        QCOMPARE(qRound(paper.width() * 10), size == QLatin1String("l") ? 2794 : 508);
        QCOMPARE(qRound(paper.height() * 10), 254);
    }

    // Every caption of the window shows its whole text.
    void captionsShowWholly()
    {
        frmBarcodePrint& window = FormBase::shared<frmBarcodePrint>();
        // The window is shown so its labels have their real widths and fonts.
        window.show();
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            // Empty captions are skipped, since they need no room.
            if (label->text().isEmpty())
                continue;
            // The width needed is the text advance plus the margin and the frame on both sides.
            // For example, a text of 100 pixels with a margin of 2 and a frame of 1 needs 106
            // pixels.
            const int needed = label->fontMetrics().horizontalAdvance(label->text()) + 2 * label->margin() + 2 * label->frameWidth();
            QVERIFY2(needed <= label->width(),
                     qPrintable(QStringLiteral("\"%1\" needs %2 pixels, has %3").arg(label->text()).arg(needed).arg(label->width())));
        }
    }

    void cancelledPrinterChoicePrintsNothing()
    {
        handOver().WristbandSize = QStringLiteral("s");
        frmBarcodePrint& window = FormBase::shared<frmBarcodePrint>();
        window.lblHospnum->setText(ConfinedHospNum);
        window.lblIDnum->setText(ConfinedIDNum);
        ScriptedPrompt script;
        // The printer choice is cancelled.
        script.answerPrinter(false);
        window.PrintBarcode();
        QVERIFY(script.allAnswered());
        // Cancelling shows nothing after the printer choice: it stays the only prompt.
        QCOMPARE(script.shown().size(), 1);
    }
};

} // namespace tst_labelroad

KORVIS_TEST_MAIN(tst_labelroad::TestLabelRoad)
#include "tst_labelroad.moc"
