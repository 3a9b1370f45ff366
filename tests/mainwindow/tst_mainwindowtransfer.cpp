/*
 * Tests the main window's Room Transfer command against a database seeded for each test, reaching
 * it through the menu item, the toolbar button or the click handler and then checking the shared
 * frmRoomTransfer form, the prompts shown and the rows left behind. init gives each test a fresh
 * MainWindowSession: its connection, its loaded main window and its scripted prompts. Each test
 * queues expected messages with their answers before the step that raises them, then confirms they
 * were all answered. The cases cover an open nurse-station request against the site setting, an
 * already open transfer window holding its admission, the rights string that enables the command,
 * and a full transfer on demo data.
 */
#include "FormDriving.h"
#include "MainWindowSession.h"
#include "ScriptedPrompt.h"
#include "TestMain.h"
#include "core/HandOver.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "mainwindow/PatientListModel.h"
#include "mainwindow/frmMainNew.h"
#include "platform/Clock.h"
#include "platform/suite/Suite.h"
#include "rooms/frmRoomTransfer.h"

#include <QAction>
#include <QApplication>
#include <QTableView>
#include <QTextEdit>
#include <QtTest>

namespace tst_mainwindowtransfer {

namespace {

// Employee ID whose rights row the toolbar test rewrites; dropping right 5 only disables the
// command if this is the user the session runs as.
const QString Clerk = QStringLiteral("CLERK1");
// Fixed time handed to the session; the seeded admissions are dated two and three days before it.
const QDateTime Now(QDate(2024, 5, 3), QTime(10, 15));

// A ward of four beds with two confined patients, A1 and A2.
void seedWard(Conn& conn)
{
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES (?, ?)"),
               {{"1", "MEDICAL WARD"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation) VALUES (?, ?)"),
               {{"W", "WARD"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoService (ServiceID, Service) VALUES (?, ?)"), {{"1", "MEDICINE"}});
    // Room 101 holds four beds with BedsLeft 2, which matches the two patients seeded into it
    // below.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, "
                                    "BedCapacity, BedsLeft, RoomStatus, Remarks) VALUES (?, '1', 'W', 800, 4, 2, 'A', '')"),
               {{"101"}});
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) "
                                    "VALUES (?, ?, ?, ?, 'F')"),
               {{"H1", "DIZON", "ANA", "CRUZ"}, {"H2", "BAUTISTA", "BEA", "LIM"}});
    // Both admissions are regular beds in room 101 under service 1, whose station name 'MEDICAL
    // WARD' is the one the pending-request message quotes.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, RoomID, ServiceID, "
                                    "AdditionalBed) VALUES (?, ?, ?, '101', '1', '0')"),
               {{"A1", "H1", SqlDate::bind(Now.addDays(-2))}, {"A2", "H2", SqlDate::bind(Now.addDays(-3))}});
    // Each admission also needs its tbPatient2 row, so A1 and A2 each get one.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, CreditLine) VALUES (?, 0, 5000)"),
               {{"A1"}, {"A2"}});
}

// Logs a nurse-station request for IDNum with the given status, stamped at Now; HospNum is always
// H1, whatever IDNum is passed.
void logRequest(Conn& conn, const QString& IDNum, const QString& status)
{
    conn.execute(QStringLiteral("INSERT INTO Station.tbNurseLogBook (Hospnum, IDnum, RecordStatus, RevenueID, LoggedAt) "
                                "VALUES ('H1', ?, ?, 'PH', ?)"),
                 {IDNum, status, SqlDate::bind(Now)});
}

} // namespace

// Room Transfer from the main window: the pending-request check, the window it opens and the
// admission the window holds.
class tst_MainWindowTransfer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init before every test function and every data row, so no test sees rows,
    // windows or prompts left by another.
    void init();
    void cleanup();

    void pendingRequestHoldsTheTransferBack_data();
    void pendingRequestHoldsTheTransferBack();
    void anOpenWindowComesToTheFront();
    void reachableFromTheToolbarUnderItsRight();
    void demoPatientAsAClerkMeetsIt();

private:
    // Owns the session; prompts points into it and is cleared in cleanup before the session is
    // destroyed.
    std::unique_ptr<MainWindowSession> db;
    ScriptedPrompt* prompts = nullptr;
};

void tst_MainWindowTransfer::init()
{
    // The rights string includes 5, which the toolbar test shows is the right that enables
    // Transfer.
    db = std::make_unique<MainWindowSession>(QStringLiteral("|4|5|6|7"), Now);
    prompts = &db->prompts();
}

void tst_MainWindowTransfer::cleanup()
{
    prompts = nullptr;
    db.reset();
}

void tst_MainWindowTransfer::pendingRequestHoldsTheTransferBack_data()
{
    // A QVariant rather than a bool, so that an unset setting (a null QVariant) can be tested
    // apart from 0.
    QTest::addColumn<QVariant>("allowed");   // the hospital's setting as read
    QTest::addColumn<QString>("request");    // the request's status; "none": no request
    QTest::addColumn<bool>("opens");

    QTest::newRow("not allowed, no request") << QVariant(0) << "none" << true;
    QTest::newRow("not allowed, open request") << QVariant(0) << "" << false;
    QTest::newRow("not allowed, processed request") << QVariant(0) << "P" << true;
    // An unset setting acts like 0: the open request still blocks the transfer.
    QTest::newRow("setting empty, open request") << QVariant() << "" << false;
    QTest::newRow("allowed, open request") << QVariant(1) << "" << true;
}

void tst_MainWindowTransfer::pendingRequestHoldsTheTransferBack()
{
    QFETCH(QVariant, allowed);
    QFETCH(QString, request);
    QFETCH(bool, opens);
    Conn& conn = db->conn();
    seedWard(conn);
    if (request != QLatin1String("none"))
        logRequest(conn, QStringLiteral("A1"), request);
    siteSettings().AllowRoomTransferWithPendingRequest = allowed;
    frmMainNew& w = db->loadWindow(QStringLiteral("A1"));
    QStringList statements;
    // The trace starts after the window has loaded and stops right after the command, so
    // statements holds only what the transfer command ran; it must be cleared while the captured
    // local still exists.
    conn.setStatementTrace([&](const QString& sql, const QVariantList&) { statements.append(sql); });
    // The blocking message is queued only for rows that expect no window; allAnswered then fails
    // if it was never shown.
    if (!opens)
        prompts->expectMessage(QStringLiteral("Please contact station 'MEDICAL WARD' to cancel/process pending request before "
                                              "transferring patient."),
                               vbOK);
    w.menuItem(QStringLiteral("mnuAdmissionTransfer"))->trigger();
    conn.setStatementTrace({});
    QVERIFY(prompts->allAnswered());
    frmRoomTransfer& transfer = FormBase::shared<frmRoomTransfer>();
    QCOMPARE(transfer.isLoaded(), opens);
    QCOMPARE(transfer.isVisible(), opens);
    // ChildFormOpen is false afterwards whether the window opened or not.
    QVERIFY(!w.ChildFormOpen);
    if (opens)
        QCOMPARE(transfer.txtIDNum->text(), QStringLiteral("A1"));
    // With the setting on, the station's log is not even read.
    if (allowed.toBool())
        QVERIFY(statements.filter(QStringLiteral("tbNurseLogBook"), Qt::CaseInsensitive).isEmpty());
    // PendingRequestFound is set exactly when the request blocked the window.
    QCOMPARE(w.PendingRequestFound, !opens);
    // The main window holds no admission after the command: the window holds its own, if any.
    QCOMPARE(db->conn()
                 .query(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmRecordLock WHERE Workstation = 'STATION-1'"))
                 .integer(QStringLiteral("N")),
             0);
}

void tst_MainWindowTransfer::anOpenWindowComesToTheFront()
{
    seedWard(db->conn());
    frmMainNew& w = db->loadWindow(QStringLiteral("A1"));
    w.menuItem(QStringLiteral("mnuAdmissionTransfer"))->trigger();
    frmRoomTransfer& transfer = FormBase::shared<frmRoomTransfer>();
    QVERIFY(transfer.isLoaded());
    // Typed text marks this instance, so the next trigger can be seen not to reload it.
    transfer.txtReason->setPlainText(QStringLiteral("TYPED"));

    // Another admission highlighted, the same command: the open window keeps its patient.
    db->loadWindow(QStringLiteral("A2"));
    w.menuItem(QStringLiteral("mnuAdmissionTransfer"))->trigger();
    QCOMPARE(transfer.txtIDNum->text(), QStringLiteral("A1"));
    QCOMPARE(transfer.txtReason->toPlainText(), QStringLiteral("TYPED"));
    QVERIFY(prompts->shown().isEmpty());

    // The main window opening A1 for another command finds it held by the window.
    db->loadWindow(QStringLiteral("A1"));
    prompts->expectMessage(QStringLiteral("Unable to load admission. It may be exclusively in use by another station!"), vbOK);
    // The prompt shows the main window cannot load A1 while the transfer window holds it.
    QVERIFY(!w.ValidateSelectedPatient());
    QVERIFY(prompts->allAnswered());

    // Once it is closed, the next transfer opens the admission highlighted.
    QVERIFY(transfer.Unload());
    db->loadWindow(QStringLiteral("A2"));
    w.menuItem(QStringLiteral("mnuAdmissionTransfer"))->trigger();
    QCOMPARE(transfer.txtIDNum->text(), QStringLiteral("A2"));
    // An empty reason shows the form was loaded afresh rather than reused.
    QVERIFY(transfer.txtReason->toPlainText().isEmpty());
}

void tst_MainWindowTransfer::reachableFromTheToolbarUnderItsRight()
{
    seedWard(db->conn());
    frmMainNew& w = db->loadWindow(QStringLiteral("A2"));
    QAction* button = w.toolbarButton(QStringLiteral("Transfer"));
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    QVERIFY(w.menuItem(QStringLiteral("mnuAdmissionTransfer"))->isEnabled());
    QCOMPARE(w.menuItem(QStringLiteral("mnuAdmissionTransfer"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
    button->trigger();
    QCOMPARE(FormBase::shared<frmRoomTransfer>().txtIDNum->text(), QStringLiteral("A2"));
    QVERIFY(FormBase::shared<frmRoomTransfer>().Unload());

    // Without right 5 neither route opens it.
    db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbAdmUserRights SET EmployeeRights = '|4|6|7' WHERE EmployeeID = ?"),
                       {Clerk});
    // Releasing every shared form makes the next loadWindow build the main window again, so its
    // toolbar reflects the changed rights row.
    FormBase::releaseAll();
    frmMainNew& again = db->loadWindow(QStringLiteral("A2"));
    QVERIFY(!again.toolbarButton(QStringLiteral("Transfer"))->isEnabled());
    // The click handler is called directly, bypassing the disabled button, so the handler itself
    // must refuse.
    again.tbToolBar_ButtonClick(QStringLiteral("Transfer"));
    QVERIFY(!FormBase::shared<frmRoomTransfer>().isLoaded());
}

void tst_MainWindowTransfer::demoPatientAsAClerkMeetsIt()
{
    Conn& conn = db->conn();
    conn.execute(QStringLiteral("DELETE FROM Patient_Data.tbHospitalInfo"));
    Suite::seedDemoData(conn);
    // The workstation and server clocks are both set to the server's time, so demo-data dates and
    // the transfer's timestamps agree.
    const QDateTime now = conn.serverNow();
    Clock::setWorkstationNow(now);
    Clock::setServerNow(now);
    // A known additional rate is set before a patient is placed as an additional bed.
    session().AdditionalRate = *Money::parse(QStringLiteral("0.5"));
    siteSettings().AllowRoomTransferWithPendingRequest = 0;
    auto bedsLeft = [&](const char* room) {
        return conn.query(QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = ?"), {QLatin1String(room)})
            .integer(QStringLiteral("BedsLeft"));
    };
    // Precondition: room 201 has no beds left; the ward room's count is kept for comparison after
    // the move.
    QCOMPARE(bedsLeft("201"), 0);
    const int wardBeds = bedsLeft("102");

    // The patient with a nurse station's open request stays where he is.
    frmMainNew& w = db->loadWindow(QStringLiteral("10000012"));
    // Only the start of the message is given, and it still matches the full text shown, as does
    // 'fully occupied' below.
    prompts->expectMessage(QStringLiteral("Please contact station 'INTENSIVE CARE UNIT'"), vbOK);
    w.menuItem(QStringLiteral("mnuAdmissionTransfer"))->trigger();
    QVERIFY(prompts->allAnswered());

    // A ward patient goes into the full private room 201 as an additional bed, with a fee.
    db->loadWindow(QStringLiteral("10000004"));
    w.menuItem(QStringLiteral("mnuAdmissionTransfer"))->trigger();
    frmRoomTransfer& transfer = FormBase::shared<frmRoomTransfer>();
    QVERIFY(transfer.isLoaded());
    // The transfer form must be the active window for leaveWithTab to move focus out of txtRoom.
    QApplication::setActiveWindow(&transfer);
    // The reserved room first: Yes, then Exit; the reservation still stands.
    prompts->expectMessage(QStringLiteral("This room is reserved by LOURDES  MERCADO"), vbYes);
    transfer.txtRoom->setText(QStringLiteral("202"));
    // Answering Yes accepts the reserved room; Exit (option 1) then asks for confirmation before
    // closing without saving.
    QVERIFY(leaveWithTab(transfer, transfer.txtRoom));
    prompts->expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), vbYes);
    transfer.cmdOptions_Click(1);
    db->loadWindow(QStringLiteral("10000004"));
    w.menuItem(QStringLiteral("mnuAdmissionTransfer"))->trigger();
    QApplication::setActiveWindow(&transfer);
    prompts->expectMessage(QStringLiteral("This room is reserved by LOURDES  MERCADO"), vbNo);
    transfer.txtRoom->setText(QStringLiteral("202"));
    // Answering No refuses the reserved room, so focus cannot leave txtRoom.
    QVERIFY(!leaveWithTab(transfer, transfer.txtRoom));
    // Yes to the full-room prompt accepts 201 anyway, as an additional bed.
    prompts->expectMessage(QStringLiteral("fully occupied"), vbYes);
    transfer.txtRoom->setText(QStringLiteral("201"));
    QVERIFY(leaveWithTab(transfer, transfer.txtRoom));
    QCOMPARE(transfer.txtRoomRate->text(), QStringLiteral("1250"));
    transfer.txtTransferFee->setText(QStringLiteral("300"));
    transfer.txtReason->setPlainText(QStringLiteral("FAMILY ASKED FOR A PRIVATE ROOM"));
    prompts->expectMessage(QStringLiteral("Patient successfully transferred..."), vbOK);
    // Option 0 saves the transfer.
    transfer.cmdOptions_Click(0);
    QVERIFY(prompts->allAnswered());

    // The additional bed takes room 201 from 0 to -1 beds left, and the vacated ward room gains
    // one.
    QCOMPARE(bedsLeft("201"), -1);
    QCOMPARE(bedsLeft("102"), wardBeds + 1);
    // The list as the main window reloads it when it is active again.
    w.LoadPatientList(QStringLiteral("Refresh"), QStringLiteral("N"), QStringLiteral("1"));
    bool listedInNewRoom = false;
    // Every cell is scanned: the row must have the admission in column 1 and "201" in some column,
    // so the room column's position is not assumed.
    for (int row = 0; row < w.listModel().rowCount(); ++row)
        for (int column = 0; column < w.listModel().columnCount(); ++column)
            if (w.listModel().text(row, 1).trimmed() == QLatin1String("10000004")
                && w.listModel().text(row, column).trimmed() == QLatin1String("201"))
                listedInNewRoom = true;
    QVERIFY(listedInNewRoom);
    // Reservation 1's status must be empty, which is how the test shows the reservation still
    // stands.
    QCOMPARE(conn.query(QStringLiteral("SELECT Status FROM Patient_Data.tbAdmWaitingList WHERE ReservationNum = '1'"))
                 .textOrEmpty(QStringLiteral("Status")),
             QString());
}

} // namespace tst_mainwindowtransfer

KORVIS_TEST_MAIN(tst_mainwindowtransfer::tst_MainWindowTransfer)
#include "tst_mainwindowtransfer.moc"
