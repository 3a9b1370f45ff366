/*
 * Tests the reservation commands of the main window. One test checks that each command opens its
 * window with the right reservation mode handed over. One walks the seeded demo data through
 * reserving, editing, picking a recommended room, a refused watcher and revoking. One checks that
 * every road into the reservation window needs the right for its mode. Each test gets a fresh
 * MainWindowSession from init, whose ScriptedPrompt answers the modal windows and messages that
 * the test scripts ahead of each command. prompts->verify() follows each command so the scripted
 * expectations are checked before the next step.
 */
#include "FormDriving.h"
#include "LoggedInUser.h"
#include "MainWindowSession.h"
#include "ScriptedPrompt.h"
#include "TestMain.h"
#include "core/HandOver.h"
#include "core/Session.h"
#include "mainwindow/PatientListModel.h"
#include "mainwindow/frmMainNew.h"
#include "platform/Clock.h"
#include "platform/components/clsAdmission.h"
#include "platform/sql/Procedures.h"
#include "platform/suite/Suite.h"
#include "rooms/frmAccomodation.h"
#include "rooms/frmPendingRoomReservation.h"
#include "rooms/frmRecommendedRooms.h"
#include "rooms/frmReservationList.h"
#include "rooms/frmRoomReservation.h"
#include "rooms/frmViewHBPS.h"
#include "rooms/frmWatcher.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

namespace tst_mainwindowreservations {

namespace {

// The employee whose rights row roadsIntoAModeNeedItsRight rewrites before loading the window.
const QString Clerk = QStringLiteral("CLERK1");
// Fixed clock handed to each session; the waiting-list row seeded in roadsIntoAModeNeedItsRight is
// reserved from one to three days after it.
const QDateTime Now(QDate(2024, 5, 3), QTime(10, 15));

// Returns the first row whose cell in the given column equals text exactly, or -1 when none does;
// callers QVERIFY the result before using it as a row.
int rowOf(const QTableWidget* grid, int column, const QString& text)
{
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->item(row, column)->text() == text)
            return row;
    return -1;
}

} // namespace

// New, Edit and Cancel Reservation and Pending Room Reservation, and the reservation road as a
// clerk meets it.
class tst_MainWindowReservations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void commandsOpenTheirWindows_data();
    void commandsOpenTheirWindows();
    void demoReservationRoadAsANewClerkTriesIt();
    void roadsIntoAModeNeedItsRight_data();
    void roadsIntoAModeNeedItsRight();

private:
    // Rebuilt by init for every test function and data row, so no database state or shared form
    // survives between them.
    std::unique_ptr<MainWindowSession> db;
    // Points into db; cleanup clears it before db is destroyed so it never dangles.
    ScriptedPrompt* prompts = nullptr;
};

void tst_MainWindowReservations::init()
{
    // Rights in the same pipe-separated form that roadsIntoAModeNeedItsRight writes to
    // tbAdmUserRights; the data rows there pair 12, 13 and 14 with NEW, EDIT and CANCEL.
    db = std::make_unique<MainWindowSession>(QStringLiteral("|12|13|14"), Now);
    prompts = &db->prompts();
}

void tst_MainWindowReservations::cleanup()
{
    prompts = nullptr;
    db.reset();
}

void tst_MainWindowReservations::commandsOpenTheirWindows_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("mode");
    // Edit and Cancel share the reservation list window and differ only in the mode handed over;
    // the pending list is expected to leave CANCEL.
    QTest::newRow("New Reservation") << "mnuNewReservation" << "frmRoomReservation" << "NEW";
    QTest::newRow("Edit Reservation") << "mnuEditReservation" << "frmReservationList" << "EDIT";
    QTest::newRow("Cancel Reservation") << "mnuCancelReservation" << "frmReservationList" << "CANCEL";
    QTest::newRow("Pending Room Reservation") << "mnuPendingRoomReservation" << "frmPendingRoomReservation" << "CANCEL";
}

void tst_MainWindowReservations::commandsOpenTheirWindows()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(QString, mode);
    frmMainNew& w = db->loadWindow();
    // The command must have a handler wired and be enabled for the rights given in init before
    // triggering it proves anything.
    QVERIFY(w.isWired(command));
    QVERIFY(w.menuItem(command)->isEnabled());
    // A room left from an earlier showing is not handed on.
    FormBase::shared<frmRoomReservation>().RoomID = QStringLiteral("R1");
    // Seeding a stale mode makes the later comparisons prove that the command itself wrote the
    // mode, not that it was left over.
    handOver().MenuReservationMode = QStringLiteral("stale");
    // Runs while the window is shown modally: ChildFormOpen must be set during the showing and
    // cleared once it closes.
    prompts->onModal(window, [&](QDialog& shown) {
        QVERIFY(w.ChildFormOpen);
        QCOMPARE(handOver().MenuReservationMode, mode);
        // Only the room reservation window exposes the mode and room fields; for it, the stale R1
        // must not reach RoomID or the room box.
        if (window == QLatin1String("frmRoomReservation")) {
            auto& reservation = static_cast<frmRoomReservation&>(shown);
            QCOMPARE(reservation.ReservationMode, mode);
            QVERIFY(reservation.RoomID.isEmpty());
            QVERIFY(reservation.txtRoom->text().isEmpty());
        }
        // Closing the dialog ends the modal showing, so trigger returns and the checks after it
        // run.
        shown.close();
    });
    w.menuItem(command)->trigger();
    prompts->verify();
    QVERIFY(!w.ChildFormOpen);
    // The handed-over mode outlives the window it was set for.
    QCOMPARE(handOver().MenuReservationMode, mode);
}

// The first start's demo data, as a clerk new to the program would try the reservation road:
// an accommodation reserved for a new name, the reservation edited from the list, a recommended
// room reserved from the pending reservations, a watcher refused that room, and the reservation
// revoked.
void tst_MainWindowReservations::demoReservationRoadAsANewClerkTriesIt()
{
    Conn& conn = db->conn();
    conn.execute(QStringLiteral("DELETE FROM Patient_Data.tbHospitalInfo"));
    Suite::seedDemoData(conn);
    const QString admin = QStringLiteral("ADMIN");
    // The demo data is worked as ADMIN, replacing the session's clerk, so rights come from ADMIN's
    // row.
    session().CurrentEmployeeCode = admin;
    session().CurrentUser = std::make_unique<LoggedInUser>(conn, admin);
    db->admission().setStation(QStringLiteral("STATION-1"), admin, 1);
    const QDateTime now = conn.serverNow();
    // Workstation and server clocks are both pinned to the database's own time, so dates the forms
    // write and compare agree with the seeded rows.
    Clock::setWorkstationNow(now);
    Clock::setServerNow(now);
    frmMainNew& w = db->loadWindow();
    // Reads one column of BAGUIO's waiting-list row as text, empty when there is no row; the
    // column name is spliced into the SQL, so only fixed literals are passed.
    auto reservation = [&](const char* column) {
        return conn
            .query(QStringLiteral("SELECT %1 AS V FROM Patient_Data.tbAdmWaitingList WHERE LastName = 'BAGUIO'").arg(QLatin1String(column)))
            .textOrEmpty(QStringLiteral("V"));
    };

    // A ward bed for BAGUIO, ROSA: the accommodation taken in the picker, no room.
    prompts->onModal(QStringLiteral("frmRoomReservation"), [&](QDialog& shown) {
        auto& form = static_cast<frmRoomReservation&>(shown);
        // Made active so that leaving a field with Tab runs its focus-out handling as it would for
        // a clerk.
        QApplication::setActiveWindow(&form);
        form.txtLastName->setText(QStringLiteral("BAGUIO"));
        form.txtFirstName->setText(QStringLiteral("ROSA"));
        form.optAccomodation->click();
        // Registered before leaving the accommodation field, which is what opens the picker:
        // filtering by WA leaves one accommodation, Select lists its rooms, and Cancel closes
        // without a room.
        prompts->onModal(QStringLiteral("frmAccomodation"), [](QDialog& p) {
            auto& picker = static_cast<frmAccomodation&>(p);
            picker.txtAccomodation->setText(QStringLiteral("WA"));
            QCOMPARE(picker.grdAccomodation->rowCount(), 1);
            picker.cmdSelect->click();
            QVERIFY(picker.grdRooms->rowCount() >= 3);
            picker.cmdCancel->click();
        });
        QVERIFY(leaveWithTab(form, form.txtAccomodation));
        // The accommodation picked in the picker is written back as WARD while the room stays
        // empty, so the reservation is for a bed in the ward, not a room.
        QCOMPARE(form.txtAccomodation->text(), QStringLiteral("WARD"));
        QVERIFY(form.txtRoom->text().isEmpty());
        // The success message is scripted before the click because it is shown during the click's
        // handling.
        prompts->expectMessage(QStringLiteral("Room was successfully reserved!"), vbOK);
        form.cmdOK->click();
    });
    w.menuItem(QStringLiteral("mnuNewReservation"))->trigger();
    prompts->verify();
    QCOMPARE(reservation("ReservationNum"), QStringLiteral("8"));
    QCOMPARE(reservation("Accomodation"), QStringLiteral("WARD"));

    // Edited from the reservation list.
    prompts->onModal(QStringLiteral("frmReservationList"), [](QDialog& shown) {
        auto& list = static_cast<frmReservationList&>(shown);
        list.txtSearch->setText(QStringLiteral("BAG"));
        // BAG is enough to narrow the list to the one reservation; Select opens the shared
        // reservation form non-modally, which is why it is checked after the trigger.
        QCOMPARE(list.grdReservation->rowCount(), 1);
        list.cmdSelect->click();
    });
    w.menuItem(QStringLiteral("mnuEditReservation"))->trigger();
    prompts->verify();
    // The same shared form instance is reused below by the pending and cancel roads, so these
    // checks and edits act on one window.
    frmRoomReservation& form = FormBase::shared<frmRoomReservation>();
    QVERIFY(form.isVisible());
    QCOMPARE(form.ReservationMode, QStringLiteral("EDIT"));
    QCOMPARE(form.txtFirstName->text(), QStringLiteral("ROSA"));
    form.txtRemarks->setPlainText(QStringLiteral("FOR OBSERVATION"));
    prompts->expectMessage(QStringLiteral("Room was successfully reserved!"), vbOK);
    form.cmdOK->click();
    prompts->verify();
    QCOMPARE(reservation("Remarks"), QStringLiteral("FOR OBSERVATION"));

    // From the pending reservations, a recommended ward room.
    prompts->onModal(QStringLiteral("frmPendingRoomReservation"), [this](QDialog& shown) {
        auto& list = static_cast<frmPendingRoomReservation&>(shown);
        const int row = rowOf(list.grdReservation, 0, QStringLiteral("BAGUIO"));
        QVERIFY(row >= 0);
        list.grdReservation->setCurrentCell(row, 0);
        prompts->onModal(QStringLiteral("frmRecommendedRooms"), [](QDialog& r) {
            auto& rooms = static_cast<frmRecommendedRooms&>(r);
            const int room = rowOf(rooms.grdReservation, 0, QStringLiteral("302"));
            QVERIFY(room >= 0);
            rooms.grdReservation->setCurrentCell(room, 0);
            rooms.cmdSelect->click();
        });
        // cmdOptions[0] is the button roadsIntoAModeNeedItsRight maps to View Recomended Room;
        // choosing 302 in the recommended rooms fills the room into the reservation form.
        list.cmdOptions[0].click();
    });
    w.menuItem(QStringLiteral("mnuPendingRoomReservation"))->trigger();
    prompts->verify();
    QVERIFY(form.isVisible());
    QCOMPARE(form.txtRoom->text(), QStringLiteral("302"));
    // A recommended room has free beds: no question about its occupants.
    prompts->expectMessage(QStringLiteral("Room was successfully reserved!"), vbOK);
    form.cmdOK->click();
    prompts->verify();
    QCOMPARE(reservation("RoomID"), QStringLiteral("302"));

    // A watcher for GONZALES in that room: the clerk reads whose reservation it is and declines.
    db->loadWindow(QStringLiteral("10000010"));
    w.menuItem(QStringLiteral("mnuAdmitNonPatient"))->trigger();
    prompts->verify();
    frmWatcher& watcher = FormBase::shared<frmWatcher>();
    QVERIFY(watcher.isVisible());
    QApplication::setActiveWindow(&watcher);
    watcher.txtRoom[0].setText(QStringLiteral("302"));
    // Answering No to the warning that names the reservation's holder keeps focus in the room
    // field, so leaving it with Tab fails.
    prompts->expectMessage(QStringLiteral("This room is reserved by ROSA  BAGUIO . Do you want to continue?"), vbNo);
    QVERIFY(!leaveWithTab(watcher, &watcher.txtRoom[0]));
    prompts->verify();
    watcher.txtRoom[0].clear();
    // Leaving without saving asks for confirmation; Yes closes the watcher with nothing written.
    prompts->expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), vbYes);
    watcher.cmdOptions[1].click();
    prompts->verify();
    // Declining the watcher leaves the reservation's status untouched.
    QCOMPARE(reservation("Status"), QString());

    // Cancel Reservation revokes it; the room is no longer held.
    prompts->onModal(QStringLiteral("frmReservationList"), [](QDialog& shown) {
        auto& list = static_cast<frmReservationList&>(shown);
        list.txtSearch->setText(QStringLiteral("BAGUIO"));
        list.grdReservation->setFocus();
        // Enter on the list works like Select and opens the form in CANCEL mode, where the revoke
        // button shows.
        QTest::keyClick(list.grdReservation, Qt::Key_Return);
    });
    w.menuItem(QStringLiteral("mnuCancelReservation"))->trigger();
    prompts->verify();
    QVERIFY(form.isVisible());
    QVERIFY(form.cmdRevoke->isVisible());
    prompts->expectMessage(QStringLiteral("Reservation was successfully revoke"), vbOK);
    form.cmdRevoke->click();
    prompts->verify();
    // Revoking marks the row with status R, and the stored procedure for room 302 then returns no
    // reservation for it.
    QCOMPARE(reservation("Status"), QStringLiteral("R"));
    QVERIFY(conn.proc(QStringLiteral("Patient_Data..sp_Adm_LoadReservedRoom"), {QStringLiteral("302")}).isEmpty());
}

// Each road is paired with the mode it should open and the right that mode needs, then added once
// held and once withheld, giving fourteen rows.
void tst_MainWindowReservations::roadsIntoAModeNeedItsRight_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("held");
    const struct
    {
        const char* road;
        const char* mode;
        int right;
    } roads[] = {{"New Reservation", "NEW", 12},           {"Edit Recomendation", "EDIT", 13},
                 {"Revoke Reservation", "CANCEL", 14},     {"a double-click on the list", "EDIT", 13},
                 {"Enter on the list", "EDIT", 13},        {"View Recomended Room", "EDIT", 13},
                 {"Reserve from the discharge orders", "NEW", 12}};
    for (const auto& road : roads)
        for (bool held : {true, false})
            QTest::addRow("%s, right %d %s", road.road, road.right, held ? "held" : "withheld")
                << QString::fromLatin1(road.road) << QString::fromLatin1(road.mode) << road.right << held;
}

// Every road from the pending reservations and from the list of discharge orders into the
// reservation window asks the right of the Room Reservation command for the same mode, as the
// menu does: without it the command is disabled and the road leads nowhere; with it the window
// opens in that mode. The pending list itself needs no right.
void tst_MainWindowReservations::roadsIntoAModeNeedItsRight()
{
    QFETCH(QString, road);
    QFETCH(QString, mode);
    QFETCH(int, right);
    QFETCH(bool, held);
    QStringList rights;
    // Held grants only the road's right; withheld grants every other right from 1 to 19. For right
    // 13 held that is |13; withheld it is |1 to |12 and |14 to |19.
    for (int r = 1; r <= 19; ++r)
        if ((r == right) == held)
            rights << QString::number(r);
    Conn& conn = db->conn();
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbAdmUserRights SET EmployeeRights = ? WHERE EmployeeID = ?"),
                 {QLatin1Char('|') + rights.join(QLatin1Char('|')), Clerk});
    // A pending reservation for SANTOS with no room, so the pending list has a row to act on.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, MiddleName, "
                                "RoomID, Accomodation, Clerk, Remarks, DateReserved, EndDateReserved, ServiceID, "
                                "AdmissionTypeID, VarostaID, Status) "
                                "VALUES ('7', 'SANTOS', 'ANA', 'CRUZ', '', 'WARD', 'ADMIN', '', ?, ?, '1', 'R', '', '')"),
                 {SqlDate::bind(Now.addDays(1)), SqlDate::bind(Now.addDays(3))});
    // The registered procedure is saved and replaced with one returning a single discharge notice
    // for room 101; the scope guard puts it back even when a failed QCOMPARE returns early.
    const ProcFunction notices = *Procedures::find(QStringLiteral("Patient_Data..sp_Adm_LoadDischargeNotice"));
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_LoadDischargeNotice"), [](Conn&, const QVariantList&) {
        return ProcResult{Recordset({QStringLiteral("PatientName"), QStringLiteral("IdNum"), QStringLiteral("DischargeDate"),
                                     QStringLiteral("RoomID"), QStringLiteral("NoticeDate"), QStringLiteral("NoticeTime"),
                                     QStringLiteral("BillingDate")},
                                    {{QStringLiteral("MENDOZA, PEDRO"), QStringLiteral("10000003"), QVariant(), QStringLiteral("101"),
                                      QStringLiteral("05/03/2024"), QStringLiteral("09:00 AM"), QVariant()}}),
                          {}};
    });
    const auto restore = qScopeGuard(
        [notices] { Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_LoadDischargeNotice"), notices); });
    frmMainNew& w = db->loadWindow();
    frmRoomReservation& reservation = FormBase::shared<frmRoomReservation>();

    bool recommended = false;
    // The discharge road: Reserve is enabled only with the right. When held, a confirmation and
    // the reservation window opening in NEW with room 101 are scripted and the list unloads;
    // withheld, the handler still refuses and the test unloads the list itself.
    if (road == QLatin1String("Reserve from the discharge orders")) {
        prompts->onModal(QStringLiteral("frmViewHBPS"), [&](QDialog& shown) {
            auto& list = static_cast<frmViewHBPS&>(shown);
            QCOMPARE(list.cmdReserve->isEnabled(), held);
            if (held) {
                prompts->expectMessage(QStringLiteral("Are you sure you want to reserve this room to other patient?"), vbYes);
                prompts->onModal(QStringLiteral("frmRoomReservation"), [&](QDialog& opened) {
                    QCOMPARE(static_cast<frmRoomReservation&>(opened).ReservationMode, mode);
                    QCOMPARE(static_cast<frmRoomReservation&>(opened).txtRoom->text(), QStringLiteral("101"));
                    opened.close();
                });
            }
            list.cmdReserve_Click();
            QCOMPARE(list.isLoaded(), !held);
            if (!held)
                list.Unload();
        });
        w.menuItem(QStringLiteral("mnuListOfDischargeOrders"))->trigger();
        prompts->verify();
        return;
    }

    // Maps each button road to its index in cmdOptions; indices 0 and 3 open EDIT, 2 NEW and 4
    // CANCEL.
    const QMap<QString, int> commands{{QStringLiteral("View Recomended Room"), 0},
                                      {QStringLiteral("New Reservation"), 2},
                                      {QStringLiteral("Edit Recomendation"), 3},
                                      {QStringLiteral("Revoke Reservation"), 4}};
    prompts->onModal(QStringLiteral("frmPendingRoomReservation"), [&](QDialog& shown) {
        auto& list = static_cast<frmPendingRoomReservation&>(shown);
        const int row = rowOf(list.grdReservation, 0, QStringLiteral("SANTOS"));
        QVERIFY(row >= 0);
        list.grdReservation->setCurrentCell(row, 0);
        // Every button is visible. With EDIT held, 0 and 3 are enabled and 2 and 4 disabled; with
        // EDIT withheld the reverse, since every other right is granted.
        for (auto command = commands.cbegin(); command != commands.cend(); ++command) {
            QVERIFY2(list.cmdOptions[command.value()].isVisible(), qPrintable(command.key()));
            const QString commandMode = command.value() == 2 ? QStringLiteral("NEW")
                                        : command.value() == 4 ? QStringLiteral("CANCEL")
                                                               : QStringLiteral("EDIT");
            QCOMPARE(list.cmdOptions[command.value()].isEnabled(), (commandMode == mode) == held);
        }
        // Viewing recommended rooms opens a further modal window; it only records that it was
        // shown and closes.
        if (road == QLatin1String("View Recomended Room") && held)
            prompts->onModal(QStringLiteral("frmRecommendedRooms"), [&](QDialog& rooms) {
                recommended = true;
                rooms.close();
            });
        if (commands.contains(road)) {
            list.cmdOptions[commands.value(road)].click();
            // A disabled button's click does nothing; the handler itself refuses too.
            if (!held)
                list.cmdOptions_Click(commands.value(road));
        } else if (road == QLatin1String("Enter on the list")) {
            list.grdReservation->setFocus();
            QTest::keyClick(list.grdReservation, Qt::Key_Return);
        } else {
            // Emits the grid's signal directly, as a double-click on the row would.
            Q_EMIT list.grdReservation->cellDoubleClicked(row, 0);
        }
        // A road that leads nowhere leaves the list open; the clerk closes it.
        QCOMPARE(list.isVisible(), !held || road == QLatin1String("View Recomended Room"));
        if (list.isVisible())
            list.Unload();
    });
    w.menuItem(QStringLiteral("mnuPendingRoomReservation"))->trigger();
    prompts->verify();
    QCOMPARE(recommended, held && road == QLatin1String("View Recomended Room"));
    // The reservation window opens only for a held road other than the recommended-room view; NEW
    // starts blank while EDIT and CANCEL load SANTOS.
    const bool opens = held && road != QLatin1String("View Recomended Room");
    QCOMPARE(reservation.isVisible(), opens);
    if (opens) {
        QCOMPARE(reservation.ReservationMode, mode);
        QCOMPARE(reservation.txtLastName->text(), mode == QLatin1String("NEW") ? QString() : QStringLiteral("SANTOS"));
    }
}

} // namespace tst_mainwindowreservations

KORVIS_TEST_MAIN(tst_mainwindowreservations::tst_MainWindowReservations)
#include "tst_mainwindowreservations.moc"
