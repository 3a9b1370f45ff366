/*
 * Qt Test cases that drive the main window's Admit a Non - Patient and Discharge a Non - Patient
 * menu commands through a MainWindowSession fixture, which owns the connection, the scripted
 * prompts and the loaded main window. Each case seeds rows, loads the window on an admission,
 * triggers a menu action and then checks the shared frmWatcher form, the handOver() flags and the
 * database. ScriptedPrompt takes the expected messages and answers before the trigger, and
 * verify() after it checks that they all came. init builds a fresh session for every test function
 * and data row, and cleanup tears it down.
 */
#include "FormDriving.h"
#include "LoggedInUser.h"
#include "MainWindowSession.h"
#include "ScriptedPrompt.h"
#include "TestMain.h"
#include "TestPasswords.h"
#include "core/HandOver.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "mainwindow/PatientListModel.h"
#include "mainwindow/frmMainNew.h"
#include "platform/Clock.h"
#include "platform/components/clsAdmission.h"
#include "platform/suite/Suite.h"
#include "rooms/frmDischarge.h"
#include "rooms/frmWatcher.h"
#include "rooms/frmWatchersList.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

namespace tst_mainwindowwatchers {

namespace {

const QString Clerk = QStringLiteral("CLERK1");
// Fixed session time; seedWard dates its admissions from it, so A1 is admitted at 2024-05-02 10:15
// and A2 at 2024-04-30 10:15.
const QDateTime Now(QDate(2024, 5, 3), QTime(10, 15));

// One ward room of four beds with two confined patients.
void seedWard(Conn& conn)
{
    // seedWard writes only lookup, room and patient rows, and each test calls it again on the
    // fresh database that init provides.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES (?, ?)"),
               {{"1", "MEDICAL WARD"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation) VALUES (?, ?)"),
               {{"W", "WARD"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoService (ServiceID, Service) VALUES (?, ?)"), {{"1", "MEDICINE"}});
    // Room 101 has a capacity of 4 with 2 beds left, which fits the two confined admissions
    // inserted below.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, "
                                    "BedCapacity, BedsLeft, RoomStatus, Remarks) VALUES (?, '1', 'W', 800, 4, 2, 'A', '')"),
               {{"101"}});
    // H1's surname holds an apostrophe, and commandsOpenTheWatcherWindow reads it back unchanged
    // from the watcher form's patient name field.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) "
                                    "VALUES (?, ?, ?, ?, 'F')"),
               {{"H1", "D'ANGELO", "ANA", "CRUZ"}, {"H2", "BAUTISTA", "BEA", "LIM"}});
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, RoomID, ServiceID) "
                                    "VALUES (?, ?, ?, '101', '1')"),
               {{"A1", "H1", SqlDate::bind(Now.addDays(-1))}, {"A2", "H2", SqlDate::bind(Now.addDays(-3))}});
    // Each admission needs its tbPatient2 row as well as its tbPatient row.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, CreditLine) VALUES (?, 0, 5000)"),
               {{"A1"}, {"A2"}});
}

} // namespace

// Admit a Non - Patient and Discharge a Non - Patient, and the watcher road as a clerk meets it.
class tst_MainWindowWatchers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Gives every test a new session at the fixed time, so no rows or form state carry over
    // between cases.
    void init();
    void cleanup();

    void commandsOpenTheWatcherWindow_data();
    void commandsOpenTheWatcherWindow();
    void failingStepIsAnApplicationError_data();
    void failingStepIsAnApplicationError();
    void demoWatcherRoadAsANewClerkTriesIt();

private:
    // Owns the session; prompts points into it and is valid only while db lives.
    std::unique_ptr<MainWindowSession> db;
    ScriptedPrompt* prompts = nullptr;
};

void tst_MainWindowWatchers::init()
{
    // The rights string is passed to the session as it stands; the tests depend only on the
    // commands it enables.
    db = std::make_unique<MainWindowSession>(QStringLiteral("|2|4|6|7|17"), Now);
    prompts = &db->prompts();
}

void tst_MainWindowWatchers::cleanup()
{
    // prompts is cleared first because it points into the session that db.reset() destroys.
    prompts = nullptr;
    db.reset();
}

void tst_MainWindowWatchers::commandsOpenTheWatcherWindow_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("admit");
    // The admit column is the mode that each command must give the watcher window.
    QTest::newRow("Admit a Non - Patient") << "mnuAdmitNonPatient" << true;
    QTest::newRow("Discharge a Non - Patient") << "mnuDischargeNonPatient" << false;
}

void tst_MainWindowWatchers::commandsOpenTheWatcherWindow()
{
    QFETCH(QString, command);
    QFETCH(bool, admit);
    seedWard(db->conn());
    frmMainNew& w = db->loadWindow(QStringLiteral("A1"));
    // The command must be connected and enabled on the loaded window before it is triggered.
    QVERIFY(w.isWired(command));
    QVERIFY(w.menuItem(command)->isEnabled());
    // Both flags are preset to the opposite of what the command should leave, so the checks below
    // show that the command wrote them: WatcherRoomPreset ends false, and WatcherDischargeMode
    // ends equal to admit.
    handOver().WatcherRoomPreset = true;
    handOver().WatcherDischargeMode = !admit;

    w.menuItem(command)->trigger();
    prompts->verify();
    // FormBase::shared returns the one shared frmWatcher instance, which is why the second trigger
    // below reaches the same window.
    frmWatcher& watcher = FormBase::shared<frmWatcher>();
    QVERIFY(watcher.isVisible());
    // The window is not modal, so trigger() returns while it is open and ChildFormOpen stays
    // false.
    QVERIFY(!watcher.isModal());
    QVERIFY(!w.ChildFormOpen);
    QCOMPARE(handOver().CurrentIDNum, QStringLiteral("A1"));
    QCOMPARE(handOver().WatcherDischargeMode, admit);
    QCOMPARE(handOver().WatcherRoomPreset, false);
    // The watcher form takes hospital number H1 from admission A1's patient row.
    QCOMPARE(watcher.HospNumWatcher(), QStringLiteral("H1"));
    QCOMPARE(watcher.admitMode(), admit);
    QCOMPARE(watcher.txtIDNum->text(), QStringLiteral("A1"));
    QCOMPARE(watcher.txtPatientName[0].text(), QStringLiteral("D'ANGELO"));

    // The other command on another patient while the window is open brings it to the front;
    // the window keeps the mode and the patient it opened with.
    db->loadWindow(QStringLiteral("A2"));
    // Triggers the opposite command on A2 while the window is still open. The handOver() flag
    // flips to the new command's mode, but the open window keeps its first mode and A1.
    w.menuItem(admit ? QStringLiteral("mnuDischargeNonPatient") : QStringLiteral("mnuAdmitNonPatient"))->trigger();
    prompts->verify();
    QCOMPARE(handOver().WatcherDischargeMode, !admit);
    QCOMPARE(watcher.admitMode(), admit);
    QCOMPARE(watcher.txtIDNum->text(), QStringLiteral("A1"));
}

// A step that fails tells the command and the step, and leaves the ER question free to come.
void tst_MainWindowWatchers::failingStepIsAnApplicationError_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Admit a Non - Patient") << "mnuAdmitNonPatient";
    QTest::newRow("Discharge a Non - Patient") << "mnuDischargeNonPatient";
}

void tst_MainWindowWatchers::failingStepIsAnApplicationError()
{
    QFETCH(QString, command);
    seedWard(db->conn());
    frmMainNew& w = db->loadWindow(QStringLiteral("A1"));
    // Another station revoked the admission after the list was loaded.
    db->conn().execute(QStringLiteral("DELETE FROM Patient_Data.tbPatient WHERE IDNum = 'A1'"));
    // The expected error text names the form, the command's handler and the step, and it is
    // answered with OK.
    prompts->expectMessage(QStringLiteral("\nin Admission.frmMainNew.") + command + QStringLiteral("_Click at line 4"), vbOK);
    w.menuItem(command)->trigger();
    prompts->verify();
    // The last prompt shown must be the error box, with its title and exclamation icon.
    const ScriptedPrompt::Shown& shown = prompts->shown().last();
    QCOMPARE(shown.title, QStringLiteral("Application Error"));
    QCOMPARE(shown.icon, int(vbExclamation));
    // After the failure the command neither marks a child form open nor shows the watcher window.
    QVERIFY(!w.ChildFormOpen);
    QVERIFY(!FormBase::shared<frmWatcher>().isVisible());
}

// The first start's demo data, as a clerk new to the program would try the watcher road: a
// watcher for a patient, the patient's discharge refused while the watcher stays, the watcher
// discharged through the pick list, then the patient.
void tst_MainWindowWatchers::demoWatcherRoadAsANewClerkTriesIt()
{
    Conn& conn = db->conn();
    conn.execute(QStringLiteral("DELETE FROM Patient_Data.tbHospitalInfo"));
    Suite::seedDemoData(conn);
    const QString admin = QStringLiteral("ADMIN");
    // Sets ADMIN's stored hash to the test password, so the password checks that confirmPassword
    // answers during discharge accept it.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbAdmUsers SET PasswordHash = ? WHERE EmployeeID = ?"),
                 {testPasswordHash(MainWindowSession::Password), admin});
    // The demo road runs as ADMIN at STATION-1, not as the session's default user.
    session().CurrentEmployeeCode = admin;
    session().CurrentUser = std::make_unique<LoggedInUser>(conn, admin);
    db->admission().setStation(QStringLiteral("STATION-1"), admin, 1);
    // Pinning both clocks to the database's own time makes workstation and server readings agree
    // with the demo rows written by the server.
    const QDateTime now = conn.serverNow();
    Clock::setWorkstationNow(now);
    Clock::setServerNow(now);
    // DcrDate stays null until the patient is discharged.
    auto dischargeDate = [&](const char* IDNum) {
        return conn.query(QStringLiteral("SELECT DcrDate FROM Patient_Data.tbPatient WHERE IDNum = ?"), {QLatin1String(IDNum)})
            .value(QStringLiteral("DcrDate"));
    };
    auto bedsLeft = [&] {
        return conn.query(QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = '101'"))
            .integer(QStringLiteral("BedsLeft"));
    };
    // Baseline for room 101. The watcher's admission takes one bed and the watcher's discharge
    // returns it.
    const int bedsBefore = bedsLeft();

    // A watcher for MENDOZA, PEDRO, in the patient's own ward.
    frmMainNew& w = db->loadWindow(QStringLiteral("10000003"));
    w.menuItem(QStringLiteral("mnuAdmitNonPatient"))->trigger();
    prompts->verify();
    frmWatcher& watcher = FormBase::shared<frmWatcher>();
    QVERIFY(watcher.isVisible());
    // The watcher is made the active window so that leaveWithTab can move focus inside it.
    QApplication::setActiveWindow(&watcher);
    QCOMPARE(watcher.txtPatientName[0].text(), QStringLiteral("MENDOZA"));
    // The &Save caption belongs to admit mode, and the discharge path below expects &Discharge.
    QCOMPARE(watcher.cmdOptions[0].text(), QStringLiteral("&Save"));
    // The watcher's own surname and first name go in name slots 4 and 5, while slot 0 holds the
    // patient's surname.
    watcher.txtPatientName[4].setText(QStringLiteral("MENDOZA"));
    watcher.txtPatientName[5].setText(QStringLiteral("LUZVIMINDA"));
    watcher.optSex[2].setChecked(true);
    watcher.txtRelation->setText(QStringLiteral("WIFE"));
    // The ward has free beds: no question, and the watcher takes a regular bed.
    QVERIFY(bedsBefore > 0);
    watcher.txtRoom[0].setText(QStringLiteral("101"));
    // Leaving the room field with Tab runs the room lookup. With beds free it asks nothing and
    // fills the rate, here with a leading space.
    QVERIFY(leaveWithTab(watcher, &watcher.txtRoom[0]));
    prompts->verify();
    QCOMPARE(watcher.txtRoomRate->text(), QStringLiteral(" 1200"));
    watcher.cmdOptions[0].click();
    prompts->verify();
    // No prompt at all was shown during the whole save.
    QVERIFY(prompts->shown().isEmpty());
    QVERIFY(!watcher.isVisible());
    QCOMPARE(bedsLeft(), bedsBefore - 1);
    // AdditionalBed "0" records that the watcher took a regular bed, which matches the one bed
    // taken from BedsLeft.
    QCOMPARE(conn.query(QStringLiteral("SELECT AdditionalBed FROM Patient_Data.tbAdmWatcherMaster WHERE IDNum = '10000003'"))
                 .text(QStringLiteral("AdditionalBed")),
             QStringLiteral("0"));

    // The patient cannot go home while the watcher stays.
    db->loadWindow(QStringLiteral("10000003"));
    // The discharge dialog handler selects option 2 and clicks both buttons. The two scripted
    // answers cover the refusal and the exit-without-saving question that those clicks raise.
    prompts->onModal(QStringLiteral("frmDischarge"), [&](QDialog& window) {
        auto& form = static_cast<frmDischarge&>(window);
        form.OptMDischarge[2].click();
        form.cmdOptions[0].click();
        form.cmdOptions[1].click();
    });
    // Queues the password for the discharge command's password check.
    db->confirmPassword(MainWindowSession::Password);
    prompts->expectMessage(QStringLiteral("Cannot discharged patient, Discharged first the patient's watcher!"), vbOK);
    prompts->expectMessage(QStringLiteral("Are you sure you want to exit w/o saving the changes done?"), vbYes);
    w.menuItem(QStringLiteral("mnuAdmissionDischarge"))->trigger();
    prompts->verify();
    QVERIFY(dischargeDate("10000003").isNull());

    // The watcher goes home first, picked from the list by name.
    db->loadWindow(QStringLiteral("10000003"));
    // In discharge mode the window opens with the &Discharge button disabled until a watcher is
    // picked.
    w.menuItem(QStringLiteral("mnuDischargeNonPatient"))->trigger();
    prompts->verify();
    QVERIFY(watcher.isVisible());
    QApplication::setActiveWindow(&watcher);
    QCOMPARE(watcher.cmdOptions[0].text(), QStringLiteral("&Discharge"));
    QVERIFY(!watcher.cmdOptions[0].isEnabled());
    // A partial surname is enough; leaving the field opens the frmWatchersList pick list.
    watcher.txtPatientName[4].setText(QStringLiteral("MEN"));
    // The list must hold exactly the one watcher saved above, and Return on the grid picks it.
    prompts->onModal(QStringLiteral("frmWatchersList"), [](QDialog& window) {
        auto& list = static_cast<frmWatchersList&>(window);
        QCOMPARE(list.grdReferredFrom->rowCount(), 1);
        QCOMPARE(list.grdReferredFrom->item(0, 1)->text(), QStringLiteral("MENDOZA, LUZVIMINDA"));
        list.grdReferredFrom->setFocus();
        QTest::keyClick(list.grdReferredFrom, Qt::Key_Return);
    });
    // The pick list took the activation, so the watcher window is made active again before the
    // Tab.
    QApplication::setActiveWindow(&watcher);
    QVERIFY(leaveWithTab(watcher, &watcher.txtPatientName[4]));
    prompts->verify();
    // In discharge mode the rate is shown without the leading space seen on admission.
    QCOMPARE(watcher.txtRoomRate->text(), QStringLiteral("1200"));
    watcher.cmdOptions[0].click();
    prompts->verify();
    QVERIFY(!watcher.isVisible());
    // Discharging the watcher returns the bed, so BedsLeft is back at its baseline.
    QCOMPARE(bedsLeft(), bedsBefore);

    // Now the patient goes home.
    db->loadWindow(QStringLiteral("10000003"));
    // This time only the first button is clicked, and the discharge goes through to the
    // confirmation and the success message.
    prompts->onModal(QStringLiteral("frmDischarge"), [&](QDialog& window) {
        auto& form = static_cast<frmDischarge&>(window);
        form.OptMDischarge[2].click();
        form.cmdOptions[0].click();
    });
    db->confirmPassword(MainWindowSession::Password);
    prompts->expectMessage(QStringLiteral("Are you sure you want to discharge this patient?"), vbYes);
    prompts->expectMessage(QStringLiteral("Patient successfully discharged..."), vbOK);
    w.menuItem(QStringLiteral("mnuAdmissionDischarge"))->trigger();
    prompts->verify();
    QVERIFY(!dischargeDate("10000003").isNull());
}

} // namespace tst_mainwindowwatchers

KORVIS_TEST_MAIN(tst_mainwindowwatchers::tst_MainWindowWatchers)
#include "tst_mainwindowwatchers.moc"
