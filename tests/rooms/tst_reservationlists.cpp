/*
 * Tests the reservation windows: the accommodation and room picker, the reservation list, the
 * pending reservations, the recommended rooms, and the rule that decides which reservations still
 * hold a room. Before each case, init builds a fresh database session and seeds the fixture rows,
 * a SUITE accommodation with no rooms and the five reservations. It also fixes both clocks to
 * Today and installs a scripted prompt. A modal window is driven by a callback that is registered
 * with prompts->onModal and runs while Show(true) blocks. prompts->verify then checks that every
 * scripted expectation was met, and cleanup releases the shared forms and resets the clocks.
 */
#include "AdmissionFixture.h"
#include "AdmissionFormSession.h"
#include "FakeMainWindow.h"
#include "ScriptedPrompt.h"
#include "TestMain.h"
#include "core/HandOver.h"
#include "core/Session.h"
#include "platform/Clock.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/sql/DbError.h"
#include "platform/sql/Procedures.h"
#include "platform/suite/procs/ReservationStatements.h"
#include "rooms/frmAccomodation.h"
#include "rooms/frmPendingRoomReservation.h"
#include "rooms/frmRecommendedRooms.h"
#include "rooms/frmReservationList.h"
#include "rooms/frmRoomReservation.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QtTest>

namespace tst_reservationlists {

using namespace AdmissionFixture;

namespace {

// Both the workstation and server clocks are set to this moment, so every reservation date is
// relative to it; for example, addDays(-1) is 2024-05-02 10:15:20.
const QDateTime Today(QDate(2024, 5, 3), QTime(10, 15, 20));

// One waiting-list row as the tests store it. The tests use "R" for a revoked reservation and
// leave status empty for an open one.
struct Stored
{
    const char* number;
    const char* lastName;
    const char* room;
    const char* accomodation;
    QDateTime start;
    QDateTime end;
    const char* status = "";
};

// The name, clerk, service and admission-type columns are filled with constants, and the seven
// varying values are bound in placeholder order. The last name is bound as UTF-8 and the other
// texts as Latin-1, and the status goes through COALESCE so that a null becomes ''.
void insertReservation(Conn& conn, const Stored& r)
{
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, MiddleName, "
                                "RoomID, Accomodation, Clerk, Remarks, DateReserved, EndDateReserved, ServiceID, "
                                "AdmissionTypeID, VarostaID, Status) "
                                "VALUES (?, ?, 'ANA', 'CRUZ', ?, ?, 'ADMIN', '', ?, ?, '1', 'R', '', COALESCE(?, ''))"),
                 {QLatin1String(r.number), QString::fromUtf8(r.lastName), QLatin1String(r.room), QLatin1String(r.accomodation),
                  SqlDate::bind(r.start), SqlDate::bind(r.end), QLatin1String(r.status)});
}

// Returns the text of column c for every row, top to bottom. Every row must have an item in that
// column.
QStringList column(const QTableWidget* grid, int c)
{
    QStringList values;
    for (int row = 0; row < grid->rowCount(); ++row)
        values << grid->item(row, c)->text();
    return values;
}

// The reservations of the lists: SANTOS on a room, O'BRIEN on an accommodation, SANTOSA whose
// stay ended yesterday, SALAZAR revoked, and REYES without an end.
void insertReservations(Conn& conn)
{
    // SANTOS starts two days after Today and holds room R103 directly, with no accommodation.
    insertReservation(conn, {"1", "SANTOS", "R103", "", Today.addDays(2), Today.addDays(4)});
    insertReservation(conn, {"2", "O'BRIEN", "", "PRIVATE", Today.addDays(1), Today.addDays(3)});
    // SANTOSA's stay ended the day before Today, so the lists treat it as closed even though its
    // status is empty.
    insertReservation(conn, {"3", "SANTOSA", "", "WARD", Today.addDays(-3), Today.addDays(-1)});
    insertReservation(conn, {"4", "SALAZAR", "", "WARD", Today.addDays(1), Today.addDays(2), "R"});
    // REYES starts one hour after Today (11:15:20), the earliest start of the open reservations,
    // and its invalid end date is how the tests store a reservation without an end.
    insertReservation(conn, {"5", "REYES", "", "WARD", Today.addSecs(3600), QDateTime()});
}

// The reservation numbers of a list's rows, which give the number last.
QStringList listedNumbers(const Recordset& rows)
{
    QStringList found;
    for (const QVariantList& row : rows.rows())
        found << row.last().toString();
    return found;
}

} // namespace

// The accommodation and room picker, the reservation list, the pending reservations and the
// recommended rooms.
class tst_ReservationLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void picker_data();
    void picker();
    void reservationListSearch_data();
    void reservationListSearch();
    void reservationListHandsOver_data();
    void reservationListHandsOver();
    void failingStatementIsToldOnce();
    void pendingList();
    void pendingCommands_data();
    void pendingCommands();
    void recommendedRoomReserved();
    void openReservationRule_data();
    void openReservationRule();
    void numbersPastThirtyTwoBitsKeepTheirOrder();

private:
    frmAccomodation& showPicker(const QString& handedIn, std::function<void(frmAccomodation&)> drive);

    // A fresh session is built in init and destroyed in cleanup, so no case sees rows written by
    // another.
    std::unique_ptr<AdmissionFormSession> db;
    std::unique_ptr<ScriptedPrompt> prompts;
    // The clerk's rights as the main window grants them: every one unless a case withholds some.
    FakeMainWindow mainWindow;
};

// The seeding order matters: the fixture rows go in first, then the SUITE accommodation and the
// reservations that refer to them. Clearing withheld restores every right before each case.
void tst_ReservationLists::init()
{
    db = std::make_unique<AdmissionFormSession>();
    Conn& conn = db->conn();
    insertAll(conn);
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation, Status) VALUES ('S', 'SUITE', 'A')"));
    insertReservations(conn);
    SessionValues& s = session();
    s.CurrentEmployeeCode = QStringLiteral("CLERK1");
    QVERIFY(db->connectPatientSearch());
    Clock::setWorkstationNow(Today);
    Clock::setServerNow(Today);
    prompts = std::make_unique<ScriptedPrompt>();
    mainWindow.withheld.clear();
    setMainWindowServices(&mainWindow);
}

// The main-window services are unset and the shared forms released before the prompts and the
// database they use are destroyed. Clearing the clocks returns them to real time.
void tst_ReservationLists::cleanup()
{
    setMainWindowServices(nullptr);
    FormBase::releaseAll();
    prompts.reset();
    db.reset();
    Clock::setWorkstationNow({});
    Clock::setServerNow({});
}

// Puts the handed-in text into the shared picker, registers the drive callback for the modal named
// frmAccomodation, and then blocks in Show(true) until the callback closes the window. The picker
// is returned so that the caller can read RoomID and Accomodation after it closes.
frmAccomodation& tst_ReservationLists::showPicker(const QString& handedIn, std::function<void(frmAccomodation&)> drive)
{
    frmAccomodation& picker = FormBase::shared<frmAccomodation>();
    picker.Accomodation = handedIn;
    prompts->onModal(QStringLiteral("frmAccomodation"), [drive](QDialog& window) { drive(static_cast<frmAccomodation&>(window)); });
    picker.Show(true);
    prompts->verify();
    return picker;
}

// handedIn is the text given to the picker, and accomodation and room are the rows chosen. answer
// is the reply to the full-room question, or 0 when no question is expected. close says how the
// picker is left after No, and the last two columns are the expected RoomID and Accomodation.
void tst_ReservationLists::picker_data()
{
    QTest::addColumn<QString>("handedIn");
    QTest::addColumn<QString>("accomodation");
    QTest::addColumn<QString>("room");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("close");
    QTest::addColumn<QString>("roomID");
    QTest::addColumn<QString>("accomodationAfter");

    // " war " is handed in with blanks; the grid still narrows to WARD, and the picker ends with
    // the free room and WARD.
    QTest::newRow("a room with free beds") << " war " << "WARD" << FreeRoom << 0 << "" << FreeRoom << "WARD";
    QTest::newRow("a full room, Yes") << "" << "PRIVATE" << ConfinedRoom << int(vbYes) << "" << ConfinedRoom << "PRIVATE";
    QTest::newRow("a full room, No, then Cancel") << "" << "PRIVATE" << ConfinedRoom << int(vbNo) << "cancel" << ""
                                                  << "PRIVATE";
    QTest::newRow("a full room, No, then the close box") << "" << "PRIVATE" << ConfinedRoom << int(vbNo) << "close box" << ""
                                                         << "PRIVATE";
    // "S" is handed in for SUITE, which has no rooms, so the only way out is Cancel and RoomID
    // stays empty.
    QTest::newRow("an accommodation without rooms") << "S" << "SUITE" << "" << 0 << "cancel" << "" << "SUITE";
}

void tst_ReservationLists::picker()
{
    QFETCH(QString, handedIn);
    QFETCH(QString, accomodation);
    QFETCH(QString, room);
    QFETCH(int, answer);
    QFETCH(QString, close);
    QFETCH(QString, roomID);
    QFETCH(QString, accomodationAfter);
    const frmAccomodation& picker = showPicker(handedIn, [&](frmAccomodation& p) {
        QCOMPARE(p.txtAccomodation->text(), handedIn);
        QVERIFY(!p.grdRooms->isEnabled());
        QVERIFY(!p.cmdSelectRoom->isEnabled());
        QVERIFY(column(p.grdAccomodation, 0).contains(accomodation));
        // A non-blank handed-in text narrows the accommodation grid to one row; a blank one lists
        // all accommodations.
        if (!handedIn.trimmed().isEmpty())
            QCOMPARE(p.lblTotal->text(), QStringLiteral("1"));
        // Selects the accommodation by name. Pressing Return loads its rooms into grdRooms without
        // closing the picker.
        p.grdAccomodation->setCurrentCell(int(column(p.grdAccomodation, 0).indexOf(accomodation)), 0);
        p.grdAccomodation->setFocus();
        QTest::keyClick(p.grdAccomodation, Qt::Key_Return);
        QVERIFY(p.isVisible());
        // An accommodation without rooms leaves the room grid and its select button disabled,
        // shows a total of 0, and can only be cancelled.
        if (room.isEmpty()) {
            QVERIFY(!p.grdRooms->isEnabled());
            QVERIFY(!p.cmdSelectRoom->isEnabled());
            QCOMPARE(p.lblTotalRooms->text(), QStringLiteral("0"));
            p.cmdCancel->click();
            return;
        }
        QVERIFY(p.grdRooms->isEnabled());
        QCOMPARE(p.focusWidget(), p.grdRooms);
        p.grdRooms->setCurrentCell(int(column(p.grdRooms, 1).indexOf(room)), 1);
        // The full-room question is expected only when an answer is scripted; the free room raises
        // none.
        if (answer)
            prompts->expectMessage(QStringLiteral("Room is fully Occupied.  Do you still want to reserve the room?"), answer);
        p.grdRooms->setFocus();
        QTest::keyClick(p.grdRooms, Qt::Key_Return);
        // Answering No keeps the picker open with both PRIVATE rooms still listed and no room
        // chosen. The Cancel button and the close box must both leave RoomID empty.
        if (answer == vbNo) {
            QVERIFY(p.isVisible());
            QCOMPARE(p.grdRooms->rowCount(), 2);
            QVERIFY(p.RoomID().isEmpty());
            if (close == QLatin1String("cancel"))
                p.cmdCancel->click();
            else
                p.close();
        }
    });
    // Besides its text, the full-room question must carry the Notification title and the
    // information icon.
    if (answer) {
        QCOMPARE(prompts->shown().first().title, QStringLiteral("Notification"));
        QCOMPARE(prompts->shown().first().icon, int(vbInformation));
    }
    QVERIFY(!picker.isVisible());
    QCOMPARE(picker.RoomID(), roomID);
    // Accomodation ends as the chosen row's name, so "S" handed in comes back as "SUITE".
    QCOMPARE(picker.Accomodation, accomodationAfter);
}

// numbers holds the reservation numbers expected in grid column 7, in order. With an empty search,
// the grid lists O'BRIEN (2), REYES (5) and SANTOS (1), while ended SANTOSA (3) and revoked
// SALAZAR (4) are left out.
void tst_ReservationLists::reservationListSearch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("all open reservations") << "" << QStringList{"2", "5", "1"};
    QTest::newRow("a beginning of a name") << "SANTOS" << QStringList{"1"};
    QTest::newRow("a reservation that ended yesterday is not listed") << "SANTOSA" << QStringList();
    QTest::newRow("an apostrophe") << "O'B" << QStringList{"2"};
    // The blank is part of the search text, so "SANTOS " matches no last name. SANTOSA, the only
    // longer match, has ended anyway.
    QTest::newRow("a trailing blank is sent along") << "SANTOS " << QStringList();
    QTest::newRow("a leading blank is sent along") << " SANTOS" << QStringList();
    QTest::newRow("a revoked reservation is not listed") << "SALA" << QStringList();
}

// The list opens in EDIT mode with three open reservations. Typed keys show upper-cased in the
// box, and every case leaves by Cancel, so no number is handed over and no reservation window
// opens.
void tst_ReservationLists::reservationListSearch()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, numbers);
    handOver().MenuReservationMode = QStringLiteral("EDIT");
    prompts->onModal(QStringLiteral("frmReservationList"), [&](QDialog& window) {
        auto& list = static_cast<frmReservationList&>(window);
        QCOMPARE(list.windowTitle(), QStringLiteral("List of Reservations"));
        QCOMPARE(list.lblTotal->text(), QStringLiteral("3"));
        list.txtSearch->setFocus();
        QTest::keyClicks(list.txtSearch, typed);
        // The search box upper-cases what is typed, so "O'B" and "SANTOS" are compared in
        // capitals.
        QCOMPARE(list.txtSearch->text(), typed.toUpper());
        QCOMPARE(column(list.grdReservation, 7), numbers);
        QCOMPARE(list.lblTotal->text(), QString::number(numbers.size()));
        // The grid stays enabled; Down goes into it, and Select on an empty list does nothing.
        QVERIFY(list.grdReservation->isEnabled());
        // Down in the search box moves the focus into the grid even when the grid is empty.
        QTest::keyClick(list.txtSearch, Qt::Key_Down);
        QCOMPARE(list.focusWidget(), list.grdReservation);
        if (numbers.isEmpty()) {
            list.cmdSelect->click();
            QVERIFY(list.isVisible());
            list.cmdCancel->click();
            return;
        }
        // Moving through the rows shows the first name without searching again.
        QCOMPARE(list.txtSearch->text(), typed.toUpper());
        // Backspace in the grid sends the focus back to the search box.
        QTest::keyClick(list.grdReservation, Qt::Key_Backspace);
        QCOMPARE(list.focusWidget(), list.txtSearch);
        list.cmdCancel->click();
    });
    FormBase::shared<frmReservationList>().Show(true);
    prompts->verify();
    QVERIFY(FormBase::shared<frmReservationList>().ReservationNum().isEmpty());
    QVERIFY(!FormBase::shared<frmRoomReservation>().isVisible());
}

// mode is the reservation mode set before the list opens; byEnter chooses between Return in the
// grid and the Select button.
void tst_ReservationLists::reservationListHandsOver_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("Edit Reservation, Select") << "EDIT" << false;
    QTest::newRow("Cancel Reservation, Enter") << "CANCEL" << true;
}

void tst_ReservationLists::reservationListHandsOver()
{
    QFETCH(QString, mode);
    QFETCH(bool, byEnter);
    handOver().MenuReservationMode = mode;
    frmRoomReservation& window = FormBase::shared<frmRoomReservation>();
    // The window is given a room beforehand; the final checks expect none of it in txtRoom after
    // the hand-over.
    window.RoomID = FreeRoom;
    prompts->onModal(QStringLiteral("frmReservationList"), [&](QDialog& w) {
        auto& list = static_cast<frmReservationList&>(w);
        // Setting the text without typing also narrows the grid, here to O'BRIEN's single row.
        list.txtSearch->setText(QStringLiteral("O'BRIEN"));
        QCOMPARE(list.grdReservation->rowCount(), 1);
        if (byEnter) {
            list.grdReservation->setFocus();
            QTest::keyClick(list.grdReservation, Qt::Key_Return);
        } else {
            list.cmdSelect->click();
        }
    });
    frmReservationList& list = FormBase::shared<frmReservationList>();
    list.Show(true);
    prompts->verify();
    QVERIFY(!list.isVisible());
    QCOMPARE(list.ReservationNum(), QStringLiteral("2"));
    QCOMPARE(list.LastName, QStringLiteral("O'BRIEN"));
    // The list closes, and the reservation window opens modeless with the list's mode, number 2
    // and O'BRIEN's last name.
    QVERIFY(window.isVisible());
    QVERIFY(!window.isModal());
    QCOMPARE(window.ReservationMode, mode);
    QCOMPARE(window.ReservationNum, QStringLiteral("2"));
    QCOMPARE(window.txtLastName->text(), QStringLiteral("O'BRIEN"));
    // An edit from the list brings no recommended room along.
    QVERIFY(window.txtRoom->text().isEmpty());
    // The revoke button shows only when the list was opened to cancel a reservation.
    QCOMPARE(window.cmdRevoke->isVisible(), mode == QLatin1String("CANCEL"));
}

void tst_ReservationLists::failingStatementIsToldOnce()
{
    // The registered procedure is saved, and the scope guard puts it back when the function exits,
    // including when a failed QCOMPARE returns early.
    const ProcFunction original = *Procedures::find(QStringLiteral("Patient_Data..sp_Adm_LoadReservations"));
    const auto restore = qScopeGuard(
        [&] { Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_LoadReservations"), original); });
    // The replacement throws a DbError on every call. The single expected message carries its
    // text, and the list then opens with no rows and a total of 0.
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_LoadReservations"),
                    [](Conn&, const QVariantList&) -> ProcResult { throw DbError(QStringLiteral("The server is not answering.")); });
    prompts->expectMessage(QStringLiteral("The server is not answering."), vbOK);
    prompts->onModal(QStringLiteral("frmReservationList"), [](QDialog& w) {
        auto& list = static_cast<frmReservationList&>(w);
        QCOMPARE(list.grdReservation->rowCount(), 0);
        QCOMPARE(list.lblTotal->text(), QStringLiteral("0"));
        list.cmdCancel->click();
    });
    FormBase::shared<frmReservationList>().Show(true);
    prompts->verify();
}

// The pending list is driven without searching first, then narrowed, then emptied, and finally
// left by Escape.
void tst_ReservationLists::pendingList()
{
    prompts->onModal(QStringLiteral("frmPendingRoomReservation"), [](QDialog& w) {
        auto& list = static_cast<frmPendingRoomReservation&>(w);
        QCOMPARE(list.windowTitle(), QStringLiteral("Pending Room Reservation"));
        // Open, not past their end, the earliest start first; the number last.
        QCOMPARE(column(list.grdReservation, 7), (QStringList{"5", "2", "1"}));
        QCOMPARE(column(list.grdReservation, 0), (QStringList{"REYES", "O'BRIEN", "SANTOS"}));
        QCOMPARE(list.lblTotal->text(), QStringLiteral("3"));
        for (int Index : {0, 2, 3, 4})
            QVERIFY(list.cmdOptions[Index].isVisible());
        // "O'" matches only O'BRIEN.
        list.txtSearch->setText(QStringLiteral("O'"));
        QCOMPARE(column(list.grdReservation, 7), QStringList{"2"});
        // With no rows, only command 2 (New Reservation in pendingCommands_data) stays visible;
        // commands 0, 3 and 4 act on a selected row.
        list.txtSearch->setText(QStringLiteral("X"));
        QCOMPARE(list.grdReservation->rowCount(), 0);
        QVERIFY(list.cmdOptions[2].isVisible());
        for (int Index : {0, 3, 4})
            QVERIFY(!list.cmdOptions[Index].isVisible());
        // Escape in the search box closes the list without opening the reservation window.
        QTest::keyClick(list.txtSearch, Qt::Key_Escape);
    });
    FormBase::shared<frmPendingRoomReservation>().Show(true);
    prompts->verify();
    QVERIFY(!FormBase::shared<frmPendingRoomReservation>().isVisible());
    QVERIFY(!FormBase::shared<frmRoomReservation>().isVisible());
}

void tst_ReservationLists::pendingCommands_data()
{
    // command indexes cmdOptions, with -1 standing for a double-click on the row. number is the
    // reservation handed over; it is empty for a new reservation, which also brings no last name.
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("number");
    QTest::newRow("New Reservation") << 2 << "NEW" << "";
    QTest::newRow("Revoke Reservation") << 4 << "CANCEL" << "2";
    QTest::newRow("Edit Recomendation") << 3 << "EDIT" << "2";
    QTest::newRow("a double-click edits") << -1 << "EDIT" << "2";
}

void tst_ReservationLists::pendingCommands()
{
    QFETCH(int, command);
    QFETCH(QString, mode);
    QFETCH(QString, number);
    prompts->onModal(QStringLiteral("frmPendingRoomReservation"), [command](QDialog& w) {
        auto& list = static_cast<frmPendingRoomReservation&>(w);
        // Row 1 is O'BRIEN, the second by start, so every command but New hands over reservation
        // 2.
        list.grdReservation->setCurrentCell(1, 0);
        if (command < 0)
            Q_EMIT list.grdReservation->cellDoubleClicked(1, 0);
        else
            list.cmdOptions[command].click();
    });
    FormBase::shared<frmPendingRoomReservation>().Show(true);
    prompts->verify();
    QVERIFY(!FormBase::shared<frmPendingRoomReservation>().isVisible());
    frmRoomReservation& window = FormBase::shared<frmRoomReservation>();
    QVERIFY(window.isVisible());
    QCOMPARE(window.ReservationMode, mode);
    QCOMPARE(window.ReservationNum, number);
    QCOMPARE(window.txtLastName->text(), number.isEmpty() ? QString() : QStringLiteral("O'BRIEN"));

    // Its Cancel brings a fresh pending list back.
    db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbAdmWaitingList SET Status = 'R' WHERE ReservationNum = '5'"));
    window.cmdExit->click();
    frmPendingRoomReservation& again = FormBase::shared<frmPendingRoomReservation>();
    QVERIFY(again.isVisible());
    QCOMPARE(column(again.grdReservation, 7), (QStringList{"2", "1"}));
}

// O'BRIEN reserved a private room: the free private room is recommended and reserved, and the
// reservation window opens on it with that room, which is checked as typed at OK.
void tst_ReservationLists::recommendedRoomReserved()
{
    // Two active private rooms with free beds: R105 with one bed and R106 with two.
    Conn& conn = db->conn();
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, BedCapacity, "
                                "BedsLeft, RoomStatus, Remarks) VALUES (?, 'ST1', 'P', 1500, 1, 1, 'A', '')"),
                 {QStringLiteral("R105")});
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, BedCapacity, "
                                "BedsLeft, RoomStatus, Remarks) VALUES (?, 'ST1', 'P', 1500, 2, 2, 'A', '')"),
                 {QStringLiteral("R106")});
    // Free beds, but defective, inactive or held by housekeeping: none of them is recommended.
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, BedCapacity, "
                                "BedsLeft, RoomStatus, HousekeepingStatus, Remarks) VALUES "
                                "('R107', 'ST1', 'P', 1500, 1, 1, 'D', '', ''), ('R108', 'ST1', 'P', 1500, 1, 1, 'I', '', ''), "
                                "('R109', 'ST1', 'P', 1500, 1, 1, 'A', 'H', ''), ('R110', 'ST1', 'P', 1500, 1, 1, 'A', 'C', '')"));
    // The recommended-rooms script is registered inside the pending list's callback, before
    // command 0 opens that window.
    prompts->onModal(QStringLiteral("frmPendingRoomReservation"), [this](QDialog& w) {
        auto& list = static_cast<frmPendingRoomReservation&>(w);
        list.grdReservation->setCurrentCell(1, 0);
        prompts->onModal(QStringLiteral("frmRecommendedRooms"), [](QDialog& r) {
            auto& rooms = static_cast<frmRecommendedRooms&>(r);
            QCOMPARE(rooms.windowTitle(), QStringLiteral("Recommended Rooms"));
            // Only the private rooms with a free bed that can take a patient (one waiting to be
            // cleaned can); the full ones are left out.
            QCOMPARE(column(rooms.grdReservation, 0), (QStringList{"R105", "R106", "R110"}));
            // Row 1 is R106, showing its accommodation, station, 2 beds left and the 1500 rate
            // formatted with two decimals.
            QCOMPARE(rooms.grdReservation->item(1, 1)->text(), QStringLiteral("PRIVATE"));
            QCOMPARE(rooms.grdReservation->item(1, 2)->text(), QStringLiteral("NORTH WING"));
            QCOMPARE(rooms.grdReservation->item(1, 3)->text(), QStringLiteral("2"));
            QCOMPARE(rooms.grdReservation->item(1, 4)->text(), QStringLiteral("1500.00"));
            // Moving to another room keeps the list as it is.
            rooms.grdReservation->setCurrentCell(1, 0);
            QCOMPARE(rooms.grdReservation->rowCount(), 3);
            rooms.grdReservation->setFocus();
            QTest::keyClick(rooms.grdReservation, Qt::Key_Return);
        });
        // Command 0 opens the recommended rooms for the selected row, O'BRIEN's reservation.
        list.cmdOptions[0].click();
    });
    FormBase::shared<frmPendingRoomReservation>().Show(true);
    prompts->verify();
    frmRoomReservation& window = FormBase::shared<frmRoomReservation>();
    QVERIFY(window.isVisible());
    QCOMPARE(window.ReservationMode, QStringLiteral("EDIT"));
    // The chosen room comes back in EDIT mode: the room option is selected, the room box is
    // enabled, and the reservation's own accommodation is still shown.
    QCOMPARE(window.txtRoom->text(), QStringLiteral("R106"));
    QVERIFY(window.optRoom->isChecked());
    QVERIFY(window.txtRoom->isEnabled());
    QCOMPARE(window.txtAccomodation->text(), QStringLiteral("PRIVATE"));

    // OK saves the reservation and reports success once.
    prompts->expectMessage(QStringLiteral("Room was successfully reserved!"), vbOK);
    window.cmdOK->click();
    prompts->verify();
    const Recordset stored = conn.query(
        QStringLiteral("SELECT RoomID, Accomodation FROM Patient_Data.tbAdmWaitingList WHERE ReservationNum = '2'"));
    QCOMPARE(stored.text(QStringLiteral("RoomID")), QStringLiteral("R106"));
    // After the save, the row holds room R106 and no accommodation.
    QCOMPARE(stored.textOrEmpty(QStringLiteral("Accomodation")), QString());
}


// One rule for an open reservation, by the server's date, wherever a reservation holds a room:
// the pending list, the reservation list, the reserved-room check and the recommended rooms.
void tst_ReservationLists::openReservationRule_data()
{
    // end and status describe reservation 9, and open says whether it should hold a room. By the
    // server date, a reservation is open when it has no end or its end falls on Today's date or
    // later, whatever the time: 23:59 yesterday is closed, while 00:00 today is open. A revoked
    // reservation is closed even when its end is tomorrow.
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("open");

    const QDate day = Today.date();
    QTest::newRow("ended yesterday") << Today.addDays(-1) << "" << false;
    QTest::newRow("ended yesterday, a minute before midnight") << QDateTime(day.addDays(-1), QTime(23, 59)) << "" << false;
    QTest::newRow("ends today at its first moment") << QDateTime(day, QTime(0, 0)) << "" << true;
    QTest::newRow("ends today, earlier than now") << QDateTime(day, QTime(8, 0)) << "" << true;
    QTest::newRow("the window's default: ends now") << Today << "" << true;
    QTest::newRow("ends today, later than now") << QDateTime(day, QTime(18, 0)) << "" << true;
    QTest::newRow("ends tomorrow") << Today.addDays(1) << "" << true;
    QTest::newRow("no end") << QDateTime() << "" << true;
    QTest::newRow("revoked, ends tomorrow") << Today.addDays(1) << "R" << false;
}

void tst_ReservationLists::openReservationRule()
{
    QFETCH(QDateTime, end);
    QFETCH(QString, status);
    QFETCH(bool, open);
    Conn& conn = db->conn();
    // The table is emptied so that reservation 9 is the only row each of the four checks can find.
    conn.execute(QStringLiteral("DELETE FROM Patient_Data.tbAdmWaitingList"));
    // The Latin-1 bytes are kept in a local so that the pointer passed as Stored::status stays
    // valid while insertReservation runs.
    const QByteArray statusText = status.toLatin1();
    insertReservation(conn, {"9", "SANTOS", "R103", "", Today.addDays(-2), end, statusText.constData()});

    const QStringList expected = open ? QStringList{QStringLiteral("9")} : QStringList();
    // Each of the four lookups must agree with open: the pending rows by server time, the full
    // reservation list, the reserved-room check, and the recommended rooms for number 9.
    QCOMPARE(listedNumbers(loadPendingReservationRows(conn, QString(), conn.serverNow())), expected);
    QCOMPARE(listedNumbers(conn.proc(QStringLiteral("Patient_Data..sp_Adm_LoadReservations"), {QString()})), expected);
    // The room is passed in lower case, and while the reservation is open the check must still
    // find R103.
    const Recordset held = conn.proc(QStringLiteral("Patient_Data..sp_Adm_LoadReservedRoom"), {QStringLiteral("r103")});
    QCOMPARE(held.isEmpty(), !open);
    if (open)
        QCOMPARE(held.text(QStringLiteral("ReservationNum")), QStringLiteral("9"));
    QCOMPARE(conn.proc(QStringLiteral("Patient_Data..sp_Adm_LoadRecommendedRooms"), {QStringLiteral("9")}).isEmpty(), !open);
}

// A site numbering reservations from ten digits, past what 32 bits hold: the lists and the room
// check read every number whole and keep the order of the numbers, on both engines.
void tst_ReservationLists::numbersPastThirtyTwoBitsKeepTheirOrder()
{
    Conn& conn = db->conn();
    conn.execute(QStringLiteral("DELETE FROM Patient_Data.tbAdmWaitingList"));
    // The numbers are inserted out of order. 2147483648 is one more than the largest signed 32-bit
    // value, and 9999999991 has ten digits.
    for (const char* number : {"9999999991", "7", "2147483648"})
        insertReservation(conn, {number, "SANTOS", "R103", "", Today.addDays(1), Today.addDays(3)});
    // This is the numeric order. Sorting the numbers as text would give 2147483648, 7, 9999999991
    // instead.
    const QStringList inOrder{"7", "2147483648", "9999999991"};
    QCOMPARE(listedNumbers(loadPendingReservationRows(conn, QString(), conn.serverNow())), inOrder);
    QCOMPARE(listedNumbers(conn.proc(QStringLiteral("Patient_Data..sp_Adm_LoadReservations"), {QString()})), inOrder);
    const Recordset held = conn.proc(QStringLiteral("Patient_Data..sp_Adm_LoadReservedRoom"), {QStringLiteral("R103")});
    QCOMPARE(listedNumbers(held), inOrder);
}

} // namespace tst_reservationlists

KORVIS_TEST_MAIN(tst_reservationlists::tst_ReservationLists)
#include "tst_reservationlists.moc"
