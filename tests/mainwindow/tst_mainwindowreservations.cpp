#include "FormDriving.h"
#include "LoggedInUser.h"
#include "MainWindowSession.h"
#include "ScriptedPrompt.h"
#include "core/HandOver.h"
#include "core/Session.h"
#include "mainwindow/PatientListModel.h"
#include "mainwindow/frmMainNew.h"
#include "platform/Clock.h"
#include "platform/components/clsAdmission.h"
#include "platform/suite/Suite.h"
#include "rooms/frmAccomodation.h"
#include "rooms/frmPendingRoomReservation.h"
#include "rooms/frmRecommendedRooms.h"
#include "rooms/frmReservationList.h"
#include "rooms/frmRoomReservation.h"
#include "rooms/frmWatcher.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

namespace {

const QString Clerk = QStringLiteral("CLERK1");
const QDateTime Now(QDate(2024, 5, 3), QTime(10, 15));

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

private:
    std::unique_ptr<MainWindowSession> db;
    ScriptedPrompt* prompts = nullptr;
};

void tst_MainWindowReservations::init()
{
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
    QVERIFY(w.isWired(command));
    QVERIFY(w.menuItem(command)->isEnabled());
    // A room left from an earlier showing is not handed on.
    FormBase::shared<frmRoomReservation>().RoomID = QStringLiteral("R1");
    handOver().MenuReservationMode = QStringLiteral("stale");
    prompts->onModal(window, [&](QDialog& shown) {
        QVERIFY(w.ChildFormOpen);
        QCOMPARE(handOver().MenuReservationMode, mode);
        if (window == QLatin1String("frmRoomReservation")) {
            auto& reservation = static_cast<frmRoomReservation&>(shown);
            QCOMPARE(reservation.ReservationMode, mode);
            QVERIFY(reservation.RoomID.isEmpty());
            QVERIFY(reservation.txtRoom->text().isEmpty());
        }
        shown.close();
    });
    w.menuItem(command)->trigger();
    prompts->verify();
    QVERIFY(!w.ChildFormOpen);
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
    session().CurrentEmployeeCode = admin;
    session().CurrentUser = std::make_unique<LoggedInUser>(conn, admin);
    db->admission().setStation(QStringLiteral("STATION-1"), admin, 1);
    const QDateTime now = conn.serverNow();
    Clock::setWorkstationNow(now);
    Clock::setServerNow(now);
    frmMainNew& w = db->loadWindow();
    auto reservation = [&](const char* column) {
        return conn
            .query(QStringLiteral("SELECT %1 AS V FROM Patient_Data.tbAdmWaitingList WHERE LastName = 'BAGUIO'").arg(QLatin1String(column)))
            .textOrEmpty(QStringLiteral("V"));
    };

    // A ward bed for BAGUIO, ROSA: the accommodation taken in the picker, no room.
    prompts->onModal(QStringLiteral("frmRoomReservation"), [&](QDialog& shown) {
        auto& form = static_cast<frmRoomReservation&>(shown);
        QApplication::setActiveWindow(&form);
        form.txtLastName->setText(QStringLiteral("BAGUIO"));
        form.txtFirstName->setText(QStringLiteral("ROSA"));
        form.optAccomodation->click();
        prompts->onModal(QStringLiteral("frmAccomodation"), [](QDialog& p) {
            auto& picker = static_cast<frmAccomodation&>(p);
            picker.txtAccomodation->setText(QStringLiteral("WA"));
            QCOMPARE(picker.grdAccomodation->rowCount(), 1);
            picker.cmdSelect->click();
            QVERIFY(picker.grdRooms->rowCount() >= 3);
            picker.cmdCancel->click();
        });
        QVERIFY(leaveWithTab(form, form.txtAccomodation));
        QCOMPARE(form.txtAccomodation->text(), QStringLiteral("WARD"));
        QVERIFY(form.txtRoom->text().isEmpty());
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
        QCOMPARE(list.grdReservation->rowCount(), 1);
        list.cmdSelect->click();
    });
    w.menuItem(QStringLiteral("mnuEditReservation"))->trigger();
    prompts->verify();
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
    prompts->expectMessage(QStringLiteral("This room is reserved by ROSA  BAGUIO . Do you want to continue?"), vbNo);
    QVERIFY(!leaveWithTab(watcher, &watcher.txtRoom[0]));
    prompts->verify();
    watcher.txtRoom[0].clear();
    prompts->expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), vbYes);
    watcher.cmdOptions[1].click();
    prompts->verify();
    QCOMPARE(reservation("Status"), QString());

    // Cancel Reservation revokes it; the room is no longer held.
    prompts->onModal(QStringLiteral("frmReservationList"), [](QDialog& shown) {
        auto& list = static_cast<frmReservationList&>(shown);
        list.txtSearch->setText(QStringLiteral("BAGUIO"));
        list.grdReservation->setFocus();
        QTest::keyClick(list.grdReservation, Qt::Key_Return);
    });
    w.menuItem(QStringLiteral("mnuCancelReservation"))->trigger();
    prompts->verify();
    QVERIFY(form.isVisible());
    QVERIFY(form.cmdRevoke->isVisible());
    prompts->expectMessage(QStringLiteral("Reservation was successfully revoke"), vbOK);
    form.cmdRevoke->click();
    prompts->verify();
    QCOMPARE(reservation("Status"), QStringLiteral("R"));
    QVERIFY(conn.proc(QStringLiteral("Patient_Data..sp_Adm_LoadReservedRoom"), {QStringLiteral("302")}).isEmpty());
}

QTEST_MAIN(tst_MainWindowReservations)
#include "tst_mainwindowreservations.moc"
