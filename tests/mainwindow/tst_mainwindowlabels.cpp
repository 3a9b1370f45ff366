/*
 * Drives the main window's Print toolbar button and its two label menu commands against a seeded
 * test database, and checks what each one produces. Every test function runs between init and
 * cleanup. init points the shared session at a fresh temporary settings folder, a new database, a
 * logged-in clerk, and admission and patient-class objects. cleanup releases every shared form and
 * then drops those objects in reverse order. A ScriptedPrompt is filled with answers before each
 * command runs. Printed output goes to a PDF under the temporary folder. Results are read back
 * from files, barcode images, the hand-over state and the data sheet table.
 */
#include "BarcodeReader.h"
#include "LoggedInUser.h"
#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "core/HandOver.h"
#include "core/ProgramFolders.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "mainwindow/PatientListModel.h"
#include "mainwindow/frmMainNew.h"
#include "platform/components/clsAdmission.h"
#include "platform/components/clsPatientClass.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportViewerControl.h"
#include "platform/suite/Suite.h"
#include "reports/frmBarcodePrint.h"
#include "reports/frmReportViewer.h"

#include <QAction>
#include <QLabel>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_mainwindowlabels {

namespace {

// The same code is the session's logged-in employee and the row in the admission user rights
// table, so the two always agree.
const QString Clerk = QStringLiteral("CLERK1");

// Two confined patients of one ward, born in January and in May 1980, admitted on 6 Oct 2016.
void seedWard(Conn& conn)
{
    // Lookup rows go in before the patients, so the station, accommodation, service, doctor and
    // room codes that the admissions name can be resolved.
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
    // Both patients carry the middle name X, which appears as the trailing initial in the label
    // name the labels test compares.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, "
                                    "Age) VALUES (?, ?, ?, 'X', 'F', ?, '36')"),
               {{"H1", "AQUINO", "ANA", SqlDate::bind(QDate(1980, 1, 10))},
                {"H2", "BAUTISTA", "BEA", SqlDate::bind(QDate(1980, 5, 20))}});
    // Both admissions share this moment. Each birth date falls earlier in the same calendar year,
    // so each patient is 36 whole years old on the admission day.
    const QDateTime admitted(QDate(2016, 10, 6), QTime(8, 30));
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, RoomID, ServiceID, "
                                    "AttendingDr1) VALUES (?, ?, ?, '101', '1', 'D1')"),
               {{"A1000001", "H1", SqlDate::bind(admitted)}, {"A1000002", "H2", SqlDate::bind(admitted)}});
    // Each admission gets its matching tbPatient2 row, marked not confidential, with the same
    // credit line.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, CreditLine) VALUES (?, 0, 5000)"),
               {{"A1000001"}, {"A1000002"}});
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
                 {Clerk, QStringLiteral("|9")});
}

// Selects the list row whose column 1, trimmed, equals key. If several rows match, the last one
// wins. The closing QCOMPARE fails the test when no row matched.
void highlight(frmMainNew& w, const QString& key)
{
    for (int row = 0; row < w.listModel().rowCount(); ++row)
        if (w.listModel().text(row, 1).trimmed() == key)
            w.grdPatient->setCurrentIndex(w.listModel().index(row, 1));
    QCOMPARE(w.listModel().text(w.grdPatient->currentIndex().row(), 1).trimmed(), key);
}

} // namespace

// The main window's data sheet, patient label and wristband commands.
class tst_MainWindowLabels : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    // Each of these is owned per test. The session holds raw pointers into the database's
    // connection, the admission and the factory, so cleanup clears those pointers before resetting
    // these.
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<clsAdmission> admission;
    std::unique_ptr<clsPatientClass> factory;

    // Takes the shared frmMainNew instance and calls Load on it. Tests call this after init has
    // seeded the tables, so the patient list is filled from those rows.
    frmMainNew& loadWindow()
    {
        frmMainNew& w = FormBase::shared<frmMainNew>();
        w.Load();
        return w;
    }

private Q_SLOTS:
    // Test mode keeps QStandardPaths away from the real user folders for the whole run.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        resetSession();
        home = std::make_unique<QTemporaryDir>();
        // Both the native and the INI user settings are redirected into this test's temporary
        // folder, so the site folder set next starts empty and nothing carries over between data
        // rows.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home->path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home->path());
        QSettings().setValue(QStringLiteral("Reports/SiteFolder"), home->filePath(QStringLiteral("site")));
        db = std::make_unique<TestDatabase>();
        // The connection goes into the session before LoggedInUser and clsAdmission are built on
        // it.
        session().conn = &db->conn();
        session().CurrentEmployeeCode = Clerk;
        session().CurrentUser = std::make_unique<LoggedInUser>(db->conn(), Clerk);
        // dataSheetQuestion later finds the data sheet row by this LogSequence of 3.
        session().LogSequence = 3;
        admission = std::make_unique<clsAdmission>(db->conn());
        admission->setStation(QStringLiteral("STATION-1"), Clerk, 3);
        session().Admission = admission.get();
        factory = std::make_unique<clsPatientClass>(db->conn());
        session().PatientClass = factory.get();
        // Seeding runs last, once the session is wired to the new database.
        seedWard(db->conn());
    }
    void cleanup()
    {
        // Shared forms are released first, before any session object is torn down. The session's
        // pointers are cleared before the objects they point to are destroyed. The database goes
        // before the settings folder.
        FormBase::releaseAll();
        session().Admission = nullptr;
        session().PatientClass = nullptr;
        admission.reset();
        factory.reset();
        resetSession();
        db.reset();
        home.reset();
    }

    // Yes prints, No shows, Cancel does neither; the admission's barcode picture is written
    // whatever the answer. The age is the whole years on the admission day.
    void dataSheetQuestion_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("age");
        // Each row gives the admission to highlight, the answer to the question, whether a PDF
        // appears, whether the viewer opens, and the age expected in the data sheet. An empty age
        // means no data sheet row is written.
        QTest::newRow("yes prints, born in January") << "A1000001" << int(vbYes) << true << true << "36";
        QTest::newRow("no shows, born in May") << "A1000002" << int(vbNo) << false << true << "36";
        QTest::newRow("cancel") << "A1000001" << int(vbCancel) << false << false << "";
    }
    void dataSheetQuestion()
    {
        QFETCH(QString, idNum);
        QFETCH(int, answer);
        QFETCH(bool, printed);
        QFETCH(bool, shown);
        QFETCH(QString, age);
        // The barcode picture is removed first, so the final check proves that this run wrote it.
        const QString picture = UserDataFolder() + QStringLiteral("/Barcode.bmp");
        QFile::remove(picture);
        const QString pdf = home->filePath(QStringLiteral("sheet.pdf"));
        frmMainNew& w = loadWindow();
        highlight(w, idNum);
        ScriptedPrompt script;
        script.expectMessage(QStringLiteral("Select [YES] to print or [No] to view Patient's Data Sheet."), answer);
        // Only a Yes answer queues a printer choice. It is accepted, with the PDF path as the
        // output.
        if (printed)
            script.answerPrinter(true, pdf);
        bool viewed = false;
        if (shown)
            script.onModal(QStringLiteral("frmReportViewer"), [&](QDialog& window) {
                viewed = true;
                const QString page = static_cast<ReportViewerWindow&>(window).CRViewer1->reportSource()->pages().pageText(0);
                QVERIFY2(page.contains(idNum), qPrintable(page));
                window.close();
            });

        w.tbToolBar_ButtonClick(QStringLiteral("Print"));

        // allAnswered fails when a queued answer was never used, so a question that was not asked
        // also fails the test.
        QVERIFY(script.allAnswered());
        QCOMPARE(viewed, shown);
        QCOMPARE(QFileInfo::exists(pdf), printed);
        // This is checked on every row, including Cancel, because the picture is written whatever
        // the answer.
        QCOMPARE(ReadBarcodes(QImage(picture)), QStringList{idNum});
        // The data sheet row is found by the LogSequence of 3 set in init. On Cancel there must be
        // no row at all.
        const Recordset sheet = db->conn().query(
            QStringLiteral("SELECT Age FROM Patient_Data.tbAdmDataSheet WHERE LogSequence = ?"), {3});
        QCOMPARE(sheet.RecordCount(), age.isEmpty() ? 0 : 1);
        if (!age.isEmpty())
            QCOMPARE(sheet.textOrEmpty(QStringLiteral("Age")), age);
    }

    // The patient label takes the row into the hand-over numbers; the wristband leaves the
    // hospital number (the admission number follows the highlighted row, as the list keeps it).
    void labelCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("setsCurrent");
        // size is the WristbandSize that each command puts into the hand-over state. setsCurrent
        // says whether the command also takes the row's hospital number.
        QTest::newRow("patient label") << "mnuWristBand" << "s" << true;
        QTest::newRow("wristband, wide") << "mnuWristBandLong" << "l" << false;
    }
    void labelCommands()
    {
        QFETCH(QString, command);
        QFETCH(QString, size);
        QFETCH(bool, setsCurrent);
        frmMainNew& w = loadWindow();
        highlight(w, QStringLiteral("A1000002"));
        // Old values are planted so the checks can tell which hand-over fields the command
        // overwrote.
        handOver().CurrentIDNum = QStringLiteral("OLD-ID");
        handOver().CurrentHospNum = QStringLiteral("OLD-HN");
        const QString pdf = home->filePath(QStringLiteral("label.pdf"));
        ScriptedPrompt script;
        script.answerPrinter(true, pdf);
        QAction* item = w.menuItem(command);
        // The action is enabled explicitly, because QAction::trigger does nothing on a disabled
        // action.
        item->setEnabled(true);

        item->trigger();

        QVERIFY(script.allAnswered());
        QVERIFY(QFileInfo::exists(pdf));
        QCOMPARE(handOver().WristbandSize, size);
        QCOMPARE(handOver().CurrentIDNum, QStringLiteral("A1000002"));
        // The admission number always follows the highlighted row. The hospital number changes to
        // H2 only for the patient label command.
        QCOMPARE(handOver().CurrentHospNum, setsCurrent ? QStringLiteral("H2") : QStringLiteral("OLD-HN"));
        // The command leaves the shared frmBarcodePrint visible. Its name label, its first page's
        // doctor line and the first picture's decoded barcode all come from the highlighted
        // admission.
        frmBarcodePrint& label = FormBase::shared<frmBarcodePrint>();
        QVERIFY(label.isVisible());
        QCOMPARE(label.lblPatName->text(), QStringLiteral("BAUTISTA, BEA X"));
        QVERIFY(label.labelPage().pageText(0).contains(QStringLiteral("Dr. Name: SANTOS, PEDRO L")));
        QCOMPARE(ReadBarcodes(label.labelPage().pages.at(0).pictures.at(0).image), QStringList{QStringLiteral("A1000002")});
    }
};

} // namespace tst_mainwindowlabels

// Expands to the test entry point for this class.
KORVIS_TEST_MAIN(tst_mainwindowlabels::tst_MainWindowLabels)
#include "tst_mainwindowlabels.moc"
