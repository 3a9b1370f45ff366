/*
 * Exercises the main window's report and printing menu items against a seeded database. Each item
 * is triggered through run. What opens is captured by a ScriptedPrompt whose modal handler fills a
 * Viewed record from the session's current report. initTestCase replaces three preparation
 * procedures with recorders that append to sent, and cleanupTestCase puts the saved originals
 * back. init builds a fresh settings folder, database and session per test. cleanup tears these
 * down and also forgets the printer setup, the installed printer list and the fixed workstation
 * clock. Printers write PDF files, so printing is checked by whether a file exists and how large
 * it is.
 */
#include "LoggedInUser.h"
#include "ReportDialogScript.h"
#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "admission/intake/frmAdmitPatient.h"
#include "admission/intake/frmRequirementSetting.h"
#include "core/HandOver.h"
#include "core/LookupHelpers.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "mainwindow/PatientListModel.h"
#include "mainwindow/frmMainNew.h"
#include "platform/Clock.h"
#include "platform/components/PatientCardPrinter.h"
#include "platform/components/clsAdmission.h"
#include "platform/components/clsPatientClass.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportViewerControl.h"
#include "platform/sql/Procedures.h"
#include "platform/suite/Suite.h"
#include "platform/ui/Printers.h"
#include "reports/LabelLayouts.h"
#include "reports/ReportFiles.h"
#include "reports/frmReportViewer.h"

#include <QAction>
#include <QApplication>
#include <QPrinter>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_mainwindowprinting {

namespace {

using ReportDialogScript::Unset;
using ReportDialogScript::write;

// The same code is the logged-in employee and the user rights row, so the two always agree.
const QString Clerk = QStringLiteral("CLERK1");
// These procedures are replaced with recorders in initTestCase. Each name is also looked up under
// the Patient_Data.. prefix to save its original function.
const QStringList DirectProcedures{QStringLiteral("sp_Adm_CompanyList"), QStringLiteral("sp_Adm_RoomAvailability"),
                                   QStringLiteral("sp_Adm_SummaryOfRoomTransfer")};

// Two confined patients of one ward (AQUINO, ANA X in A1000001 and BAUTISTA, BEA X in
// A1000002, of Dr SANTOS) and an earlier, discharged admission of AQUINO.
void seedWard(Conn& conn)
{
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES (?, ?)"),
               {{"1", "MEDICAL WARD"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation) VALUES (?, ?)"),
               {{"W", "WARD"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoService (ServiceID, Service) VALUES (?, ?)"), {{"1", "MEDICINE"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES (?, ?, ?, ?)"),
               {{"D1", "SANTOS", "PEDRO", "L"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, "
                                    "BedCapacity, BedsLeft, RoomStatus, Remarks) VALUES (?, '1', 'W', 800, 4, 2, 'A', '')"),
               {{"101"}});
    // Each patient gets a house street, which feeds the complete address that the old accounts row
    // compares against GetCompleteAddress.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, "
                                    "Age, HouseStreet) VALUES (?, ?, ?, 'X', 'F', ?, '36', ?)"),
               {{"H1", "AQUINO", "ANA", SqlDate::bind(QDate(1980, 1, 10)), "12 ACACIA ST."},
                {"H2", "BAUTISTA", "BEA", SqlDate::bind(QDate(1980, 5, 20)), "3 MABINI ST."}});
    const QDateTime admitted(QDate(2016, 10, 6), QTime(8, 30));
    // DcrDate is a null, string-typed value for the two confined admissions. The third admission
    // belongs to the first patient, starts a year earlier and is discharged three days later. It
    // is the past record the old accounts report finds.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, ServiceID, "
                                    "AttendingDr1) VALUES (?, ?, ?, ?, '101', '1', 'D1')"),
               {{"A1000001", "H1", SqlDate::bind(admitted), QVariant(QMetaType(QMetaType::QString))},
                {"A1000002", "H2", SqlDate::bind(admitted), QVariant(QMetaType(QMetaType::QString))},
                {"A0900001", "H1", SqlDate::bind(admitted.addYears(-1)), SqlDate::bind(admitted.addYears(-1).addDays(3))}});
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, CreditLine) VALUES (?, 0, 5000)"),
               {{"A1000001"}, {"A1000002"}, {"A0900001"}});
    // Grants the clerk the rights numbered 1 to 19.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
                 {Clerk, QStringLiteral("|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19")});
}

// Selects the last list row whose trimmed column 1 equals key. The closing QCOMPARE fails when no
// row matched.
void highlight(frmMainNew& w, const QString& key)
{
    for (int row = 0; row < w.listModel().rowCount(); ++row)
        if (w.listModel().text(row, 1).trimmed() == key)
            w.grdPatient->setCurrentIndex(w.listModel().index(row, 1));
    QCOMPARE(w.listModel().text(w.grdPatient->currentIndex().row(), 1).trimmed(), key);
}

// Runs a menu item as the clerk would, the item shown and enabled as at a site that shows it.
void run(frmMainNew& w, const QString& item)
{
    // A missing item fails the check, with the item's name in the message. The action is then made
    // visible and enabled, because trigger does nothing on a disabled action.
    QAction* action = w.menuItem(item);
    QVERIFY2(action, qPrintable(item));
    action->setVisible(true);
    action->setEnabled(true);
    action->trigger();
}

// Turns the application's override cursor into a word. It gives "default" when none is set,
// "hourglass" for the wait cursor, "arrow" for the arrow cursor and "other" for any other shape.
QString pointerNow()
{
    const QCursor* cursor = QApplication::overrideCursor();
    if (!cursor)
        return QStringLiteral("default");
    return cursor->shape() == Qt::WaitCursor ? QStringLiteral("hourglass")
                                             : cursor->shape() == Qt::ArrowCursor ? QStringLiteral("arrow") : QStringLiteral("other");
}

// A stand-in for any report: five parameters that default to Unset, so what was given shows.
QByteArray standIn(const QString& title)
{
    // Builds a report definition with the given title and five parameters left at Unset.
    // expectViewer keeps only the parameters changed from Unset, so the values list shows exactly
    // what the command passed, in parameter order.
    return ReportDialogScript::standIn(title, 5, {});
}

// What a viewer showed.
struct Viewed
{
    // caption is the viewer's window title. groupTree says whether its group tree shows. title and
    // database come from the current report. values are the parameters changed from Unset. pointer
    // is pointerNow while the viewer is up. page is the text of the first page.
    QString caption;
    bool groupTree = false;
    QString title;
    QString database;
    QStringList values;
    QString pointer;
    QString page;
};

// The installed printers as a test names them: each prints into "<name>.pdf" of a folder.
class PrinterList : public InstalledPrinters
{
public:
    // names keeps the list order as given, which roomLabel relies on when the first matching
    // printer must win.
    PrinterList(QStringList names, QString folder) : m_names(std::move(names)), m_folder(std::move(folder)) {}
    QStringList names() const override { return m_names; }
    // Every selection becomes a PDF named after the printer inside the folder, so the file names
    // show which printer was used.
    void select(QPrinter& printer, const QString& name) const override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_folder + QLatin1Char('/') + name + QStringLiteral(".pdf"));
    }

private:
    QStringList m_names;
    QString m_folder;
};

// Answers the printer choice alone (cancelled), noting whether the main window then marked a
// window of its own open; anything else it is asked is noted as unexpected.
class PrinterChoiceWatch : public Prompt
{
public:
    // Keeps references to the window and to the caller's list, so both must outlive this prompt.
    PrinterChoiceWatch(const frmMainNew& window, QStringList& seen) : m_window(window), m_seen(seen) {}
    int MsgBox(const QString& text, int, const QString&) override
    {
        unexpected(text);
        return vbCancel;
    }
    std::optional<QString> InputBox(const QString& text, const QString&, const QString&, bool) override
    {
        unexpected(text);
        return std::nullopt;
    }
    int runModal(QDialog& window) override
    {
        unexpected(window.objectName());
        return 0;
    }
    QString chooseOpenFile(const QString& caption, const QString&, const QString&) override
    {
        unexpected(caption);
        return {};
    }
    QString chooseSaveFile(const QString& caption, const QString&, const QString&) override
    {
        unexpected(caption);
        return {};
    }
    // Records whether ChildFormOpen was true at the moment the choice was asked, then cancels the
    // choice by returning false.
    bool choosePrinter(QPrinter&) override
    {
        m_seen << (m_window.ChildFormOpen ? QStringLiteral("printer, child window open") : QStringLiteral("printer"));
        return false;
    }

private:
    // Any other prompt is logged with its text or object name. The test then sees it in the list
    // instead of getting a silent answer.
    void unexpected(const QString& what) { m_seen << QStringLiteral("unexpected: ") + what; }

    const frmMainNew& m_window;
    QStringList& m_seen;
};

} // namespace

// The main window's direct reports, print questions, room label, smart card, printer set-up,
// room status and watchers' reports, and the two hidden maintenance windows.
class tst_MainWindowPrinting : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<clsAdmission> admission;
    std::unique_ptr<clsPatientClass> factory;
    // The original procedure functions are saved by name in initTestCase and restored in
    // cleanupTestCase, so the recorders last for this test case only.
    std::map<QString, ProcFunction> originals;
    // Holds one line per recorded procedure call. init clears it for each test.
    QStringList sent;

    frmMainNew& loadWindow()
    {
        frmMainNew& w = FormBase::shared<frmMainNew>();
        w.Load();
        return w;
    }

    // Builds a path under the site folder that init stores as Reports/SiteFolder. directReports
    // puts its CUSTOMIZED copies there.
    QString site(const QString& relative) const { return home->filePath(QStringLiteral("site/") + relative); }

    // Queues a viewer of the given class that records what it shows and closes.
    static void expectViewer(ScriptedPrompt& script, Viewed& result, const QString& viewerClass = QStringLiteral("frmReportViewer"))
    {
        // The handler captures result by reference, so result must live until the viewer has run.
        // It reads session().CurrentReport while the viewer is open, then closes the viewer so the
        // modal call returns.
        script.onModal(viewerClass, [&result](QDialog& viewer) {
            result.caption = viewer.windowTitle();
            result.groupTree = static_cast<ReportViewerWindow&>(viewer).CRViewer1->groupTreeShown();
            result.pointer = pointerNow();
            Report& report = *session().CurrentReport;
            result.title = report.title();
            result.database = report.database();
            for (int i = 0; i < report.parameterCount(); ++i)
                if (report.parameterValue(i).toString() != Unset)
                    result.values << report.parameterValue(i).toString();
            result.page = report.pages().pageText(0);
            viewer.close();
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // The preparing procedures as doubles that record what they were sent, and that the
        // report was not yet opened then.
        Suite::registerProcedures();
        for (const QString& name : DirectProcedures) {
            // find is dereferenced without a check, so registerProcedures must have added each
            // name before this loop runs.
            originals[name] = *Procedures::find(QStringLiteral("Patient_Data..") + name);
            // For sp_Adm_SummaryOfRoomTransfer called with A1000001, the recorder notes
            // "sp_Adm_SummaryOfRoomTransfer 'A1000001'". With no arguments, trimmed drops the
            // trailing space and only the name is noted. The suffix marks calls made while a
            // current report already existed.
            Procedures::add(QStringLiteral("Patient_Data"), name, [this, name](Conn&, const QVariantList& args) {
                QStringList quoted;
                for (const QVariant& a : args)
                    quoted << QLatin1Char('\'') + a.toString() + QLatin1Char('\'');
                sent << (name + QLatin1Char(' ') + quoted.join(QLatin1Char(','))).trimmed()
                            + (session().CurrentReport ? QStringLiteral(" (after the report)") : QString());
                // An empty result lets the command go on to open its report.
                return ProcResult{};
            });
        }
    }
    void cleanupTestCase()
    {
        // Re-registers each saved original under the same schema and name.
        for (const auto& [name, original] : originals)
            Procedures::add(QStringLiteral("Patient_Data"), name, original);
    }

    void init()
    {
        resetSession();
        home = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home->path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home->path());
        QSettings().setValue(QStringLiteral("Reports/SiteFolder"), home->filePath(QStringLiteral("site")));
        db = std::make_unique<TestDatabase>();
        session().conn = &db->conn();
        session().CurrentEmployeeCode = Clerk;
        session().CurrentUser = std::make_unique<LoggedInUser>(db->conn(), Clerk);
        // Keyed data sheet rows and the station set below use this sequence of 3.
        session().LogSequence = 3;
        // The hospital's name and address are the parameter values expected by the birthdays and
        // watchers rows.
        session().CompanyName = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        session().CompanyAddress = QStringLiteral("MAIN ST., PORT AREA");
        admission = std::make_unique<clsAdmission>(db->conn());
        admission->setStation(QStringLiteral("STATION-1"), Clerk, 3);
        session().Admission = admission.get();
        factory = std::make_unique<clsPatientClass>(db->conn());
        session().PatientClass = factory.get();
        seedWard(db->conn());
        // sent is cleared after seeding, so only the calls made by the test's command are
        // compared.
        sent.clear();
    }
    void cleanup()
    {
        FormBase::releaseAll();
        // The printer setup, the installed printer list and the fixed clock are process-wide. They
        // are undone here so they do not carry into the next test.
        PrinterSetup::forget();
        setInstalledPrinters(nullptr);
        Clock::setWorkstationNow(std::nullopt);
        session().Admission = nullptr;
        session().PatientClass = nullptr;
        admission.reset();
        factory.reset();
        resetSession();
        db.reset();
        home.reset();
    }

    // Each direct report from its item, over a site copy of its file: the procedure before
    // the report, the copy, the values in order, the database, the caption and group tree, and
    // the pointer while the viewer is open; the pointer is back once the viewer has closed.
    void directReports_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("procedures");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("groupTree");
        QTest::addColumn<QString>("pointer");

        const QString pd = QStringLiteral("Patient_Data");
        // The columns are the menu item, the report file's base name, the recorded procedure
        // calls, the parameter values that were set, the database, the viewer caption, whether the
        // group tree shows, and the pointer while the viewer is open.
        QTest::newRow("company list") << "mnuCompanyList" << "CompanyList" << QStringList{"sp_Adm_CompanyList"} << QStringList{}
                                      << pd << "Company List" << true << "arrow";
        QTest::newRow("room availability") << "mnuReportAvailability" << "RoomAvailability"
                                           << QStringList{"sp_Adm_RoomAvailability"} << QStringList{} << pd << "Room Availability"
                                           << true << "hourglass";
        // The doctors' list gets an empty value and the workstation time as text. The expected
        // text is the long form of the clock that directReports fixes.
        QTest::newRow("doctors' patient list")
            << "mnuReportDoctorPxList" << "DoctorPxList" << QStringList{} << QStringList{"", "Saturday, March 02, 2024, 09:05 PM"}
            << pd << "Doctor's Patient List" << true << "hourglass";
        QTest::newRow("patients with birthdays")
            << "MnuPatientWithBirthDate" << "Patient_WithBirthDays" << QStringList{}
            << QStringList{"GENERAL HOSPITAL OF THE NORTH", "MAIN ST., PORT AREA"} << pd << "Patient With Birthday" << true
            << "default";
        QTest::newRow("summary of room transfer of the highlighted admission")
            << "mnuPatientTransferSummary" << "SummaryOfRoomTransfer" << QStringList{"sp_Adm_SummaryOfRoomTransfer 'A1000001'"}
            << QStringList{"A1000001"} << pd << "Summary of Room Transfer/Patient" << false << "default";
        // "<address>" is replaced at run time by GetCompleteAddress of the first patient, so the
        // expectation follows that function's formatting. This report reads from the Billing
        // database.
        QTest::newRow("old accounts of a patient with a discharge")
            << "mnuPatientsOldAccounts" << "ConfinementBalances" << QStringList{}
            << QStringList{"H1", "", "false", "AQUINO, ANA X", "<address>"} << "Billing" << "Patient's old Accounts" << false
            << "default";
    }
    void directReports()
    {
        QFETCH(QString, item);
        QFETCH(QString, file);
        QFETCH(QStringList, procedures);
        QFETCH(QStringList, values);
        QFETCH(QString, database);
        QFETCH(QString, caption);
        QFETCH(bool, groupTree);
        QFETCH(QString, pointer);
        // The workstation clock is fixed so the time value passed to the doctors' list is
        // predictable.
        Clock::setWorkstationNow(QDateTime(QDate(2024, 3, 2), QTime(21, 5)));
        // The site copy is titled "Site copy". A matching title therefore proves that the copy was
        // opened and not the shipped file.
        const QString copy = site(QStringLiteral("CUSTOMIZED/%1.rpt").arg(file));
        write(copy, standIn(QStringLiteral("Site copy")));
        frmMainNew& w = loadWindow();
        highlight(w, QStringLiteral("A1000001"));
        for (QString& value : values)
            if (value == QLatin1String("<address>"))
                value = GetCompleteAddress(QStringLiteral("H1"));
        ScriptedPrompt script;
        Viewed viewed;
        expectViewer(script, viewed);

        run(w, item);

        script.verify();
        QCOMPARE(sent, procedures);
        QCOMPARE(session().ReportFileName, copy);
        QCOMPARE(viewed.title, QStringLiteral("Site copy"));
        QCOMPARE(viewed.values, values);
        QCOMPARE(viewed.database, database);
        QCOMPARE(viewed.caption, caption);
        QCOMPARE(viewed.groupTree, groupTree);
        QCOMPARE(viewed.pointer, pointer);
        QCOMPARE(pointerNow(), QStringLiteral("default"));
        // Only the transfer summary is checked to hand over the highlighted admission number.
        if (item == QLatin1String("mnuPatientTransferSummary"))
            QCOMPARE(handOver().CurrentIDNum, QStringLiteral("A1000001"));
    }

    // Without a site copy the shipped definition opens; one missing from both folders is the
    // opener's message, once, and the pointer comes back.
    void directReportFileRule()
    {
        frmMainNew& w = loadWindow();
        ScriptedPrompt script;
        Viewed viewed;
        expectViewer(script, viewed);
        run(w, QStringLiteral("mnuCompanyList"));
        script.verify();
        QCOMPARE(session().ReportFileName, ShippedReportPath(QStringLiteral("CompanyList")));
        QCOMPARE(viewed.title, QStringLiteral("Company List"));

        // The data folder points at a path that does not exist, so the shipped file is missing as
        // well. The scope guard unsets the variable even when a check fails and the function
        // returns early.
        qputenv("KORVIS_DATA_FOLDER", QFile::encodeName(home->filePath(QStringLiteral("nothing"))));
        const auto restore = qScopeGuard([] { qunsetenv("KORVIS_DATA_FOLDER"); });
        ScriptedPrompt failing;
        failing.expectMessage(QStringLiteral("RoomAvailability.rpt"), vbOK);
        run(w, QStringLiteral("mnuReportAvailability"));
        failing.verify();
        // Exactly one message was shown, so the missing file is reported once.
        QCOMPARE(failing.shown().size(), 1);
        QCOMPARE(pointerNow(), QStringLiteral("default"));
    }

    // A patient without a discharged admission, and an empty list: the message and no report;
    // the transfer summary of an empty list runs for the empty number.
    void oldAccountsWithoutAPastRecord_data()
    {
        QTest::addColumn<bool>("emptyList");
        QTest::newRow("a patient only confined") << false;
        QTest::newRow("an empty list") << true;
    }
    void oldAccountsWithoutAPastRecord()
    {
        QFETCH(bool, emptyList);
        // Deleting every admission leaves the list with no rows, so no row is highlighted.
        if (emptyList)
            db->conn().execute(QStringLiteral("DELETE FROM Patient_Data.tbPatient"));
        frmMainNew& w = loadWindow();
        if (!emptyList)
            highlight(w, QStringLiteral("A1000002"));
        ScriptedPrompt script;
        script.expectMessage(QStringLiteral("The Patient is newly admitted! No Past Record/s found"), vbOK);
        run(w, QStringLiteral("mnuPatientsOldAccounts"));
        script.verify();
        QCOMPARE(script.shown().first().title, QStringLiteral("INFORMATION MESSAGE"));
        QCOMPARE(script.shown().first().buttons, int(vbOKOnly));
        QCOMPARE(script.shown().first().icon, 0);
        QCOMPARE(script.shown().size(), 1);
        // Only the empty-list row goes on. There, the transfer summary still runs with an empty
        // admission number, as the recorded "''" argument shows.
        if (!emptyList)
            return;
        ScriptedPrompt transfer;
        Viewed viewed;
        expectViewer(transfer, viewed);
        run(w, QStringLiteral("mnuPatientTransferSummary"));
        transfer.verify();
        QCOMPARE(sent, QStringList{"sp_Adm_SummaryOfRoomTransfer ''"});
        QCOMPARE(viewed.values, QStringList{""});
    }

    // Yes prints and shows, No shows, Cancel does neither; each paper of the highlighted
    // admission, the name tag under the data sheet's caption.
    void printQuestions_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shows");
        // Each paper is paired with each of the three answers, which gives nine rows named like
        // "Name Tag, yes". The question text is built from the document name.
        const struct
        {
            const char* item;
            const char* document;
            const char* caption;
            const char* title;
            const char* shows;
        } papers[] = {
            {"mnuPrintNameTag", "Name Tag", "Data Sheet", "Name Tag", "BAUTISTA, BEA X"},
            {"mnuDischargeSummary", "Discharge Summary", "Patient Discharge Summary", "Patient Discharge Summary", "BAUTISTA, BEA X"},
            {"mnuCertification", "Certification", "Certification", "Certification", "BEA X BAUTISTA"},
        };
        using Answer = std::pair<int, const char*>;
        const Answer answers[] = {{vbYes, "yes"}, {vbNo, "no"}, {vbCancel, "cancel"}};
        for (const auto& p : papers)
            for (const auto& [answer, name] : answers)
                QTest::addRow("%s, %s", p.document, name)
                    << p.item << QStringLiteral("Select [YES] to print or [No] to view Patient's %1.").arg(QLatin1String(p.document))
                    << answer << p.caption << p.title << p.shows;
    }
    void printQuestions()
    {
        QFETCH(QString, item);
        QFETCH(QString, question);
        QFETCH(int, answer);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(QString, shows);
        frmMainNew& w = loadWindow();
        highlight(w, QStringLiteral("A1000002"));
        const QString pdf = home->filePath(QStringLiteral("paper.pdf"));
        ScriptedPrompt script;
        script.expectMessage(question, answer);
        // Only Yes queues a printer answer. Any answer except Cancel queues a viewer.
        if (answer == vbYes)
            script.answerPrinter(true, pdf);
        Viewed viewed;
        if (answer != vbCancel)
            expectViewer(script, viewed);

        run(w, item);

        script.verify();
        QCOMPARE(script.shown().first().buttons, int(vbYesNoCancel));
        QCOMPARE(script.shown().first().icon, 0);
        // The PDF exists only when the answer was Yes.
        QCOMPARE(QFileInfo::exists(pdf), answer == vbYes);
        if (answer == vbCancel) {
            QVERIFY(viewed.caption.isEmpty());
            return;
        }
        QCOMPARE(viewed.caption, caption);
        QCOMPARE(viewed.title, title);
        QCOMPARE(viewed.values, QStringList{"A1000002"});
        QVERIFY2(viewed.page.contains(shows), qPrintable(viewed.page));
        QCOMPARE(viewed.pointer, QStringLiteral("hourglass"));
        QCOMPARE(pointerNow(), QStringLiteral("default"));
    }

    // The first printer whose name holds "label" in any case prints the attending doctor's line.
    void roomLabel_data()
    {
        QTest::addColumn<QStringList>("printers");
        QTest::addColumn<QString>("chosen");
        // Matching ignores case and takes the first printer in list order, so "Ward LABEL" is
        // chosen over "Label2". "Lab Printer" does not contain "label". With no match, the message
        // is shown and nothing is printed.
        QTest::newRow("the first of two label printers") << QStringList{"Office", "Ward LABEL", "Label2"} << "Ward LABEL";
        QTest::newRow("lower case") << QStringList{"Office", "zebra-label"} << "zebra-label";
        QTest::newRow("none") << QStringList{"Office", "Lab Printer"} << "";
        QTest::newRow("no printer at all") << QStringList{} << "";
    }
    void roomLabel()
    {
        QFETCH(QStringList, printers);
        QFETCH(QString, chosen);
        const QString folder = home->filePath(QStringLiteral("printers"));
        QDir().mkpath(folder);
        setInstalledPrinters(std::make_unique<PrinterList>(printers, folder));
        frmMainNew& w = loadWindow();
        highlight(w, QStringLiteral("A1000002"));
        // Column 11 of the highlighted row holds the doctor text that the label's line repeats.
        const QString doctor = w.listModel().text(w.grdPatient->currentIndex().row(), 11);
        QVERIFY(!doctor.trimmed().isEmpty());
        ScriptedPrompt script;
        if (chosen.isEmpty())
            script.expectMessage(QStringLiteral("No LABEL printer found, rename the label printer to something with 'LABEL'"), vbOK);

        run(w, QStringLiteral("mnuPrintLabel"));

        script.verify();
        QStringList printed;
        // Each printer writes "<name>.pdf", so the base names of the files in the folder list the
        // printers that were used.
        for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files))
            printed << f.completeBaseName();
        QCOMPARE(printed, chosen.isEmpty() ? QStringList{} : QStringList{chosen});
        if (!chosen.isEmpty()) {
            QCOMPARE(w.roomLabelPage().pageText(0), QStringLiteral("ATND DR: ") + doctor);
            QCOMPARE(w.roomLabelPage().layout.orientation(), QPageLayout::Landscape);
        }
    }

    // Printer Setup marks a window of the main window open while the choice is up, and keeps
    // the printer chosen for the session: the name tag printed at once then goes to it; a
    // cancelled set-up keeps nothing.
    void printerSetupIsKept()
    {
        frmMainNew& w = loadWindow();
        const QString pdf = home->filePath(QStringLiteral("setup.pdf"));
        {
            QStringList seen;
            // setPrompt returns the prompt it replaces, and that prompt is put back right after
            // the run.
            std::unique_ptr<Prompt> previous = setPrompt(std::make_unique<PrinterChoiceWatch>(w, seen));
            run(w, QStringLiteral("mnuPrinterSetUp"));
            setPrompt(std::move(previous));
            // This single entry shows that the choice was asked while ChildFormOpen was true and
            // that no other prompt appeared. The cancel keeps no printer and clears the flag
            // again.
            QCOMPARE(seen, QStringList{"printer, child window open"});
            QVERIFY(!PrinterSetup::isSet());
            QVERIFY(!w.ChildFormOpen);
        }
        {
            ScriptedPrompt setup;
            setup.answerPrinter(true, pdf);
            run(w, QStringLiteral("mnuPrinterSetUp"));
            setup.verify();
            QVERIFY(PrinterSetup::isSet());
            QVERIFY(!w.ChildFormOpen);
        }
        highlight(w, QStringLiteral("A1000001"));
        ScriptedPrompt script;
        script.expectMessage(QStringLiteral("Name Tag"), vbYes);
        // The offered printer is accepted without a path of its own. Output reaching setup.pdf
        // therefore proves that the kept choice was offered.
        script.answerPrinter(true);   // the choice as offered
        Viewed viewed;
        expectViewer(script, viewed);
        run(w, QStringLiteral("mnuPrintNameTag"));
        script.verify();
        QVERIFY(QFileInfo(pdf).size() > 0);
    }

    // The card of the highlighted row's patient goes to the printer chosen; the card component
    // lays out the program's card for the hospital number, and prints nothing for no patient.
    void smartCard()
    {
        frmMainNew& w = loadWindow();
        highlight(w, QStringLiteral("A1000002"));
        const QString pdf = home->filePath(QStringLiteral("card.pdf"));
        ScriptedPrompt script;
        script.answerPrinter(true, pdf);
        run(w, QStringLiteral("mnuPrintSmartCard"));
        script.verify();
        QVERIFY(QFileInfo::exists(pdf));

        // A card printer built over the built-in card layout and called directly, without the
        // menu.
        PatientCardPrinter card([] { return BuiltInLayout(LabelLayout::Card); });
        card.SetKorvisUser(*session().CurrentUser);
        ScriptedPrompt second;
        // The printer choice is declined here, yet the laid-out card can still be read through
        // lastCard.
        second.answerPrinter(false);
        card.PrintPatientCard(QStringLiteral("H2"));
        second.verify();
        const QString text = card.lastCard()->pages().pageText(0);
        QVERIFY2(text.contains(QStringLiteral("BAUTISTA, BEA X")) && text.contains(QStringLiteral("Hospital No. H2")), qPrintable(text));

        // An empty number and H404, which has no patient row, each lead to the "No card was
        // printed" message.
        for (const QString& unknown : {QString(), QStringLiteral("H404")}) {
            ScriptedPrompt none;
            none.expectMessage(QStringLiteral("No card was printed"), vbOK);
            card.PrintPatientCard(unknown);
            none.verify();
        }
    }

    // The room status report with its group tree under the hourglass, and the watchers' list
    // given the hospital's address, each from the shipped definition.
    void roomStatusAndWatchers_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("groupTree");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("pointer");
        // Room status keeps its group tree and shows the hourglass. The watchers' list gets only
        // the hospital's address as a value.
        QTest::newRow("room status") << "mnuRoomStatus" << "rptRoomStatus" << "Room Status Report" << true << QStringList{}
                                     << "hourglass";
        QTest::newRow("watchers") << "mnuWatchersList" << "WatchersList" << "Daily Watcher's List" << false
                                  << QStringList{"MAIN ST., PORT AREA"} << "default";
    }
    void roomStatusAndWatchers()
    {
        QFETCH(QString, item);
        QFETCH(QString, file);
        QFETCH(QString, caption);
        QFETCH(bool, groupTree);
        QFETCH(QStringList, values);
        QFETCH(QString, pointer);
        frmMainNew& w = loadWindow();
        ScriptedPrompt script;
        Viewed viewed;
        expectViewer(script, viewed);
        run(w, item);
        script.verify();
        // No site copy is written here, so both reports open from the shipped definition.
        QCOMPARE(session().ReportFileName, ShippedReportPath(file));
        QCOMPARE(viewed.caption, caption);
        QCOMPARE(viewed.groupTree, groupTree);
        QCOMPARE(viewed.values, values);
        QCOMPARE(viewed.pointer, pointer);
        QCOMPARE(pointerNow(), QStringLiteral("default"));
    }

    // The field requirements open without blocking, list the save's required fields read-only
    // on their three pages, and close with Save; each names a control of the admission form.
    void fieldRequirements()
    {
        frmMainNew& w = loadWindow();
        run(w, QStringLiteral("mnuAdmFillUpRequirement"));
        // The requirements window is shown without blocking, so after run returns it is fetched as
        // the shared instance.
        frmRequirementSetting& requirements = FormBase::shared<frmRequirementSetting>();
        QVERIFY(requirements.isVisible());
        QCOMPARE(requirements.windowTitle(), QStringLiteral("Admission Field Requirements"));
        QTableWidget* grids[] = {requirements.grdPersonalInformation, requirements.grdAdmInformation, requirements.grdDiagnosis};
        // Counts the requirements per page from the static list. Each grid must have that many
        // rows and no edit triggers.
        int rows[3] = {};
        for (const frmRequirementSetting::Requirement& r : frmRequirementSetting::requirements())
            ++rows[r.page];
        for (int page = 0; page < 3; ++page) {
            QCOMPARE(grids[page]->rowCount(), rows[page]);
            QCOMPARE(grids[page]->editTriggers(), QAbstractItemView::EditTriggers(QAbstractItemView::NoEditTriggers));
        }
        QCOMPARE(grids[0]->item(0, 0)->text(), QStringLiteral("Last Name"));
        QCOMPARE(grids[2]->item(0, 2)->text(), QStringLiteral("Please fill up Admission diagnosis"));

        frmAdmitPatient form;
        // Every requirement's control name must exist as a child widget of a freshly built
        // admission form.
        for (const frmRequirementSetting::Requirement& r : frmRequirementSetting::requirements())
            QVERIFY2(form.findChild<QWidget*>(QLatin1String(r.control)), r.control);

        // Save closes the window, which leaves it no longer loaded.
        QTest::mouseClick(requirements.cmdSave, Qt::LeftButton);
        QVERIFY(!requirements.isLoaded());
    }

    // The barangays' window opens modally.
    void barangays()
    {
        // A barangay row is seeded so the table is not empty when the window opens.
        db->conn().execute(QStringLiteral("INSERT INTO Build_File.tbCoBarangay (BarangayID, Barangay) VALUES ('001', 'POBLACION')"));
        frmMainNew& w = loadWindow();
        ScriptedPrompt script;
        bool opened = false;
        // Opening modally is shown by the handler being reached. It then closes the window so run
        // returns.
        script.onModal(QStringLiteral("frmBarangayBF"), [&opened](QDialog& window) {
            opened = true;
            window.close();
        });
        run(w, QStringLiteral("mnuBarangayBF"));
        script.verify();
        QVERIFY(opened);
    }
};

} // namespace tst_mainwindowprinting

// Expands to the test entry point for this class.
KORVIS_TEST_MAIN(tst_mainwindowprinting::tst_MainWindowPrinting)
#include "tst_mainwindowprinting.moc"
