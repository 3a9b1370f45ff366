/*
 * Drives the room status editor (frmRoomStatus) and the room information card (frmRoomInfo) the
 * way a clerk would, then checks what reached the database. init builds a fresh database, room
 * factory and session state before every test, seeds five rooms, and cleanup tears them down in
 * reverse. Each test first loads a room into the factory's room object. Modal windows are opened
 * with Show(true), which blocks, so anything done inside a window is registered on the
 * ScriptedPrompt with onModal beforehand, and each expected message box is queued with its answer
 * through expectMessage. verify then checks that the script was used up, and the results are read
 * back from tbCoRoom and the clerk's login row.
 */
#include "ScriptedPrompt.h"
#include "SessionDatabase.h"
#include "StoredRows.h"
#include "TestMain.h"
#include "core/Session.h"
#include "platform/components/RecordLock.h"
#include "platform/components/clsPatientClass.h"
#include "platform/suite/Suite.h"
#include "rooms/frmRoomInfo.h"
#include "rooms/frmRoomStatus.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace tst_roomwindows {

namespace {

// The clerk is set both as the session's employee and as the room object's station owner, and is
// the EmployeeID of the seeded login row.
const QString Clerk = QStringLiteral("CLERK1");
// Ties the session to the one tbAdm_UserLogin row seeded in init, whose Remarks activityLog reads
// back.
constexpr int LogSequence = 7;
// Matched word for word against the box shown when a save cannot take the room's record.
const QString RetryMessage = QStringLiteral(
    "Unable to save room status successfully. File needed may be exclusively in use by another station. Retry?");

} // namespace

// The room status editor and the room information card, on the room the main window loaded.
class tst_RoomWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init before each test function and cleanup after it, so every test starts from
    // the same seeded rows.
    void init();
    void cleanup();

    void statusShowsAsOptionAndText_data();
    void statusShowsAsOptionAndText();
    void saveStoresTheChoiceLogsOnceAndCloses_data();
    void saveStoresTheChoiceLogsOnceAndCloses();
    void saveWritesOnlyStatusAndRemarks_data();
    void saveWritesOnlyStatusAndRemarks();
    void roomHeldElsewhereIsOfferedAgainUntilCancel();
    void failedSaveIsToldOnceAndKeepsTheEditor();
    void exitAsksAndEscapeAsksToo();
    void typedApostropheIsDroppedAndEnterMovesOn();
    void cardShowsTheRoomAndItsAmenities_data();
    void cardShowsTheRoomAndItsAmenities();
    void cardClosesByItsTimerAndOnEscape();
    void failedCardReadIsToldOnceAndShowsNothing();

private:
    // Loads the room into the factory's room object, as the main window does before it opens
    // either window.
    void loadRoom(const QString& room);
    // The clerk opens the editor on the loaded room, chooses an option (-1: as loaded), types the
    // remarks and saves.
    void saveInEditor(int choose, const QString& remarks);
    // Returns "status|remarks" for the room, with a null column read as empty.
    QString storedStatus(const QString& room);
    // The Remarks of the clerk's login row, where a save appends its activity.
    QString activityLog();

    // Owns the connection that the factory is built on, so it must outlive the factory.
    std::unique_ptr<SessionDatabase> db;
    std::unique_ptr<clsPatientClass> factory;
    std::unique_ptr<ScriptedPrompt> prompts;
};

void tst_RoomWindows::init()
{
    // A new database for each test, so the rows written by one test never reach the next.
    db = std::make_unique<SessionDatabase>();
    Conn& conn = db->conn();
    factory = std::make_unique<clsPatientClass>(conn);
    // The station, clerk and log sequence have the same three fields as the LockOwner that another
    // station uses to hold a room.
    factory->clsRoom().setStation({QStringLiteral("STATION-1"), Clerk, LogSequence});
    // These session globals point into this test's factory, and cleanup nulls the pointer before
    // the factory is destroyed.
    session().PatientClass = factory.get();
    session().CurrentEmployeeCode = Clerk;
    session().LogSequence = LogSequence;
    // Station 1 and accommodation P are the names the windows show for every seeded room ("MEDICAL
    // WARD", "PRIVATE").
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES (?, ?)"),
               {{"1", "MEDICAL WARD"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation) VALUES (?, ?)"),
               {{"P", "PRIVATE"}});
    // The statuses cover the three options (A, D, I), a code that no option holds (lowercase a)
    // and no code at all. Amenities are given as text, as null and as empty. Every room stores 1
    // bed left out of 2.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomClassID, "
                                    "BedCapacity, BedsLeft, RoomStatus, Remarks, Amenities) VALUES (?, '1', 'P', 'PRV', 2, 1, ?, ?, ?)"),
               {{"R1", "A", "", "AIRCON, TV"}, {"R2", "D", "LEAKING SINK", QVariant()}, {"R3", "I", "CLOSED", ""},
                {"R4", "a", "", QVariant()}, {"R5", "", "", QVariant()}});
    // Remarks starts empty, so after one save activityLog reads exactly "Update Room Status; ".
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LoginDate, Remarks) "
                                "VALUES (?, ?, ?, '')"),
                 {LogSequence, Clerk, SqlDate::bind(QDateTime(QDate(2024, 5, 6), QTime(8, 0)))});
    prompts = std::make_unique<ScriptedPrompt>();
}

void tst_RoomWindows::cleanup()
{
    // Shared forms are released first, while the prompts, factory and database they may still use
    // exist. The other objects are then dropped in the reverse of the order init built them.
    FormBase::releaseAll();
    prompts.reset();
    session().PatientClass = nullptr;
    factory.reset();
    db.reset();
}

void tst_RoomWindows::loadRoom(const QString& room)
{
    // A local copy is passed, so the caller's string is untouched whatever LoadRoom does with its
    // argument.
    QString key = room;
    // A failed QVERIFY here only returns from this helper, so the caller goes on and its own
    // checks also fail.
    QVERIFY(factory->clsRoom().LoadRoom(key));
}

void tst_RoomWindows::saveInEditor(int choose, const QString& remarks)
{
    // Registered before Show(true), because the window is modal. Capturing by reference is sound
    // because Show(true) only returns after the callback has run in this scope.
    prompts->onModal(QStringLiteral("frmRoomStatus"), [&](QDialog& window) {
        auto& editor = static_cast<frmRoomStatus&>(window);
        if (choose >= 0)
            editor.optRoomStatus[choose].click();
        editor.txtRemarks->setText(remarks);
        // cmdOptions[0] is Save and cmdOptions[1] is exit; a successful save closes the window and
        // so ends Show(true).
        editor.cmdOptions[0].click();
    });
    FormBase::shared<frmRoomStatus>().Show(true);
    prompts->verify();
}

QString tst_RoomWindows::storedStatus(const QString& room)
{
    const Recordset rs = db->conn().query(
        QStringLiteral("SELECT RoomStatus, Remarks FROM Build_File.tbCoRoom WHERE RoomID = ?"), {room});
    // For example, R2 as seeded gives "D|LEAKING SINK" and R1 gives "A|".
    return rs.textOrEmpty(QStringLiteral("RoomStatus")) + QLatin1Char('|') + rs.textOrEmpty(QStringLiteral("Remarks"));
}

QString tst_RoomWindows::activityLog()
{
    return db->conn()
        .query(QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = ?"), {LogSequence})
        .textOrEmpty(QStringLiteral("Remarks"));
}

void tst_RoomWindows::statusShowsAsOptionAndText_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("cardText");
    // An option of -1 means none of the three is checked. The card still reads "Active" for a room
    // whose code no option holds and for a room with no code.
    QTest::addColumn<QString>("note");   // empty: hidden
    QTest::newRow("active") << "R1" << 0 << "Active" << "";
    QTest::newRow("defective") << "R2" << 1 << "Defective" << "";
    QTest::newRow("inactive") << "R3" << 2 << "Inactive" << "";
    // Lowercase a does not match A, so no option is checked and the stored code is named on the
    // label instead.
    QTest::newRow("small letter") << "R4" << -1 << "Active" << "On file: code a";
    QTest::newRow("empty") << "R5" << -1 << "Active" << "";
}

void tst_RoomWindows::statusShowsAsOptionAndText()
{
    QFETCH(QString, room);
    QFETCH(int, option);
    QFETCH(QString, cardText);
    QFETCH(QString, note);
    loadRoom(room);

    frmRoomStatus& editor = FormBase::shared<frmRoomStatus>();
    editor.Load();
    // Shown without blocking, so the label's isVisible can be checked directly; it stays false
    // while the parent window is hidden.
    editor.show();
    QCOMPARE(editor.txtRoom->text(), room);
    QCOMPARE(editor.txtStation->text(), QStringLiteral("MEDICAL WARD"));
    QCOMPARE(editor.txtAccomodation->text(), QStringLiteral("PRIVATE"));
    // Exactly the expected option is checked, or none when option is -1.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(editor.optRoomStatus[i].isChecked(), i == option);
    QCOMPARE(editor.lblStoredStatus->isVisible(), !note.isEmpty());
    if (!note.isEmpty())
        QCOMPARE(editor.lblStoredStatus->text(), note);
    editor.Unload();

    frmRoomInfo& card = FormBase::shared<frmRoomInfo>();
    card.Load();
    // Box 6 of the card holds the status as text.
    QCOMPARE(card.txtRoomInfo[6].text(), cardText);
    card.Unload();
}

void tst_RoomWindows::saveStoresTheChoiceLogsOnceAndCloses_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<int>("choose");   // -1: leave the options as loaded
    QTest::addColumn<QString>("remarks");
    QTest::addColumn<QString>("stored");
    // Remarks are stored untrimmed, leading and trailing spaces included.
    QTest::newRow("defective with remarks") << "R1" << 1 << "  no water  " << "D|  no water  ";
    // Saving without choosing keeps a code that no option holds, while a room with no code is
    // stored as A.
    QTest::newRow("a status no option holds stored back") << "R4" << -1 << "" << "a|";
    QTest::newRow("no status stored, none chosen: active") << "R5" << -1 << "" << "A|";
    QTest::newRow("a status no option holds replaced") << "R4" << 1 << "" << "D|";
    // The remarks reach the table character for character, and the row count check below shows
    // that the pasted DELETE never ran.
    QTest::newRow("pasted apostrophe and SQL stored as typed")
        << "R3" << 2 << "O'BRIEN'); DELETE FROM Build_File.tbCoRoom; --" << "I|O'BRIEN'); DELETE FROM Build_File.tbCoRoom; --";
}

void tst_RoomWindows::saveStoresTheChoiceLogsOnceAndCloses()
{
    QFETCH(QString, room);
    QFETCH(int, choose);
    QFETCH(QString, remarks);
    QFETCH(QString, stored);
    loadRoom(room);
    saveInEditor(choose, remarks);
    QCOMPARE(storedStatus(room), stored);
    // The activity is appended once per save, not once per attempt.
    QCOMPARE(activityLog(), QStringLiteral("Update Room Status; "));
    QCOMPARE(db->conn().query(QStringLiteral("SELECT COUNT(*) AS Rooms FROM Build_File.tbCoRoom")).integer(QStringLiteral("Rooms")), 5);
    // The room's record is held for the write alone.
    QVERIFY(db->conn().query(QStringLiteral("SELECT Kind FROM Patient_Data.tbAdmRecordLock")).isEmpty());
}

void tst_RoomWindows::saveWritesOnlyStatusAndRemarks_data()
{
    // Each row opens the editor on this room and exits without saving before R6 is loaded.
    QTest::addColumn<QString>("before");   // the room the editor was open for before
    QTest::addColumn<QString>("status");   // the room's stored status
    QTest::addColumn<int>("choose");   // -1: the options as loaded
    QTest::addColumn<QString>("remarks");
    // Given in the StoredRows form "table[row].column: old -> new"; an empty list means R6 was
    // left exactly as inserted.
    QTest::addColumn<QStringList>("changes");
    QTest::newRow("nothing changed") << "R3" << "D" << -1 << "LEAKING SINK" << QStringList();
    QTest::newRow("status") << "R3" << "D" << 0 << "LEAKING SINK" << QStringList{"tbcoroom[0].roomstatus: D -> A"};
    QTest::newRow("remarks") << "R3" << "D" << -1 << "SINK REPLACED"
                             << QStringList{"tbcoroom[0].remarks: LEAKING SINK -> SINK REPLACED"};
    QTest::newRow("remarks beside a status no option holds") << "R1" << "R" << -1 << "SINK REPLACED"
                                                             << QStringList{"tbcoroom[0].remarks: LEAKING SINK -> SINK REPLACED"};
    QTest::newRow("a status no option holds replaced") << "R1" << "R" << 2 << "LEAKING SINK"
                                                       << QStringList{"tbcoroom[0].roomstatus: R -> I"};
    QTest::newRow("after a room whose status no option holds") << "R4" << "D" << -1 << "SINK REPLACED"
                                                               << QStringList{"tbcoroom[0].remarks: LEAKING SINK -> SINK REPLACED"};
}

// A room with every column filled: Save writes its status and remarks and nothing else of it,
// its beds, rates, amenities and housekeeping state included. The editor was open for another
// room before: what it showed of that room's status is gone.
void tst_RoomWindows::saveWritesOnlyStatusAndRemarks()
{
    QFETCH(QString, before);
    QFETCH(QString, status);
    QFETCH(int, choose);
    QFETCH(QString, remarks);
    QFETCH(QStringList, changes);
    Conn& conn = db->conn();
    // R6 fills the bed, rate, amenity and housekeeping columns, so a write that touched any of
    // them would show up in changes.
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomInRate, RoomRate, "
                                "Amenities, RoomClassID, BedCapacity, BedsLeft, RoomStatus, Remarks, HousekeepingStatus) "
                                "VALUES ('R6', '1', 'P', 350.25, 1800.75, 'AIRCON, TV', 'PRV', 3, 2, ?, 'LEAKING SINK', 'C')"),
                 {status});
    loadRoom(before);
    // cmdOptions[1] is exit; the discard question that follows is answered Yes, so the editor
    // closes having shown the before room.
    prompts->onModal(QStringLiteral("frmRoomStatus"), [](QDialog& window) {
        static_cast<frmRoomStatus&>(window).cmdOptions[1].click();
    });
    prompts->expectMessage(QStringLiteral("Are you sure you want to exit w/o saving..."), vbYes);
    FormBase::shared<frmRoomStatus>().Show(true);
    prompts->verify();
    // Snapshots R6 after that first pass and before R6 is loaded, so changes lists only what the
    // second pass writes.
    const StoredRows stored(conn, {{QStringLiteral("Build_File.tbCoRoom"), QStringLiteral("RoomID"), QStringLiteral("R6")}});

    loadRoom(QStringLiteral("R6"));
    prompts->onModal(QStringLiteral("frmRoomStatus"), [&](QDialog& window) {
        auto& editor = static_cast<frmRoomStatus&>(window);
        // Every status in the rows other than R is D, which is the Defective option at index 1. R
        // holds no option and is named on the label instead.
        const bool offered = status != QLatin1String("R");
        QCOMPARE(editor.lblStoredStatus->isVisible(), !offered);
        QCOMPARE(editor.optRoomStatus[1].isChecked(), offered);
        if (!offered)
            QCOMPARE(editor.lblStoredStatus->text(), QStringLiteral("On file: code R"));
        if (choose >= 0)
            editor.optRoomStatus[choose].click();
        // The clerk's choice is what is saved: the stored status is no longer named.
        QCOMPARE(editor.lblStoredStatus->isVisible(), !offered && choose < 0);
        editor.txtRemarks->setText(remarks);
        editor.cmdOptions[0].click();
    });
    FormBase::shared<frmRoomStatus>().Show(true);
    prompts->verify();
    QCOMPARE(stored.changes(), changes);
}

void tst_RoomWindows::roomHeldElsewhereIsOfferedAgainUntilCancel()
{
    loadRoom(QStringLiteral("R1"));
    // A second connection acts as another station. Its lock on ROOM/R1, taken in a transaction,
    // stands in the way of the editor's write.
    const std::unique_ptr<Conn> other = db->openAnother();
    const LockOwner station2{QStringLiteral("STATION-2"), QStringLiteral("CLERK2"), 99};
    QVERIFY(RecordLock::inTransaction(*other, [&] { return RecordLock::take(*other, QStringLiteral("ROOM"), QStringLiteral("R1"), station2).taken; }));

    frmRoomStatus* shown = nullptr;
    prompts->onModal(QStringLiteral("frmRoomStatus"), [&](QDialog& window) {
        auto& editor = static_cast<frmRoomStatus&>(window);
        shown = &editor;
        editor.optRoomStatus[1].click();
        editor.txtRemarks->setText(QStringLiteral("BROKEN BED"));
        // This Save meets the held record. The three queued answers are used up by this one click:
        // Retry twice, then Cancel, which returns to the editor.
        editor.cmdOptions[0].click();
        // Cancel keeps the window with what the clerk chose.
        QVERIFY(editor.isVisible());
        QVERIFY(editor.optRoomStatus[1].isChecked());
        QCOMPARE(editor.txtRemarks->text(), QStringLiteral("BROKEN BED"));
        // Nothing is written and nothing is logged while the record is held.
        QCOMPARE(storedStatus(QStringLiteral("R1")), QStringLiteral("A|"));
        QCOMPARE(activityLog(), QString());

        // The other station lets go: the next Save goes through.
        RecordLock::release(*other, QStringLiteral("ROOM"), QStringLiteral("R1"), station2);
        // With the lock gone this Save succeeds and closes the window, which ends Show(true).
        editor.cmdOptions[0].click();
    });
    prompts->expectMessage(RetryMessage, vbRetry).expectMessage(RetryMessage, vbRetry).expectMessage(RetryMessage, vbCancel);
    FormBase::shared<frmRoomStatus>().Show(true);
    prompts->verify();
    QVERIFY(shown);
    // Every message box shown, not just the first, offers Retry and Cancel with the critical icon.
    for (const ScriptedPrompt::Shown& box : prompts->shown())
        if (box.kind == ScriptedPrompt::Kind::Message) {
            QCOMPARE(box.buttons, int(vbRetryCancel));
            QCOMPARE(box.icon, int(vbCritical));
        }
    QCOMPARE(storedStatus(QStringLiteral("R1")), QStringLiteral("D|BROKEN BED"));
    QCOMPARE(activityLog(), QStringLiteral("Update Room Status; "));
}

void tst_RoomWindows::failedSaveIsToldOnceAndKeepsTheEditor()
{
    loadRoom(QStringLiteral("R1"));
    prompts->onModal(QStringLiteral("frmRoomStatus"), [&](QDialog& window) {
        auto& editor = static_cast<frmRoomStatus&>(window);
        editor.optRoomStatus[2].click();
        // The lock store is gone: the write raises instead of answering.
        db->conn().execute(QStringLiteral("DROP TABLE Patient_Data.tbAdmRecordLock"));
        // The failure is reported in one OK box and the window stays open with the option still
        // chosen.
        editor.cmdOptions[0].click();
        QVERIFY(editor.isVisible());
        QVERIFY(editor.optRoomStatus[2].isChecked());
        // Leaving afterwards still asks the usual discard question, answered Yes here.
        editor.cmdOptions[1].click();
    });
    prompts->expectMessage(QString(), vbOK)
        .expectMessage(QStringLiteral("Are you sure you want to exit w/o saving..."), vbYes);
    FormBase::shared<frmRoomStatus>().Show(true);
    prompts->verify();
    QCOMPARE(prompts->shown().at(0).icon, int(vbCritical));
    QCOMPARE(storedStatus(QStringLiteral("R1")), QStringLiteral("A|"));
    // Neither the status nor the activity log changed.
    QCOMPARE(activityLog(), QString());
}

void tst_RoomWindows::exitAsksAndEscapeAsksToo()
{
    loadRoom(QStringLiteral("R2"));
    const QString question = QStringLiteral("Are you sure you want to exit w/o saving...");
    prompts->onModal(QStringLiteral("frmRoomStatus"), [&](QDialog& window) {
        auto& editor = static_cast<frmRoomStatus&>(window);
        editor.txtRemarks->setText(QStringLiteral("CHANGED"));
        // The exit button asks first; answering No keeps the window and the typed remarks.
        editor.cmdOptions[1].click();
        QVERIFY(editor.isVisible());
        QCOMPARE(editor.txtRemarks->text(), QStringLiteral("CHANGED"));
        // Escape asks the same question as the exit button. It is answered Yes this time, and the
        // remarks typed are discarded.
        QTest::keyClick(editor.txtRemarks, Qt::Key_Escape);
    });
    prompts->expectMessage(question, vbNo).expectMessage(question, vbYes);
    FormBase::shared<frmRoomStatus>().Show(true);
    prompts->verify();
    // Checks the box raised by Escape: Yes and No buttons with the question icon.
    QCOMPARE(prompts->shown().at(1).buttons, int(vbYesNo));
    QCOMPARE(prompts->shown().at(1).icon, int(vbQuestion));
    QCOMPARE(storedStatus(QStringLiteral("R2")), QStringLiteral("D|LEAKING SINK"));
}

void tst_RoomWindows::typedApostropheIsDroppedAndEnterMovesOn()
{
    loadRoom(QStringLiteral("R1"));
    prompts->onModal(QStringLiteral("frmRoomStatus"), [&](QDialog& window) {
        auto& editor = static_cast<frmRoomStatus&>(window);
        editor.txtRemarks->setFocus();
        // Typed key by key, so the editor's keystroke filter applies: "O'NEIL'S" becomes "ONEILS".
        QTest::keyClicks(editor.txtRemarks, QStringLiteral("O'NEIL'S"));
        QCOMPARE(editor.txtRemarks->text(), QStringLiteral("ONEILS"));
        QCOMPARE(editor.txtRemarks->maxLength(), 200);
        QTest::keyClick(editor.txtRemarks, Qt::Key_Return);
        // Lets the focus move caused by Return take effect before it is checked.
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), &editor.cmdOptions[0]);
        // Enter on Save saves.
        QTest::keyClick(&editor.cmdOptions[0], Qt::Key_Return);
    });
    FormBase::shared<frmRoomStatus>().Show(true);
    prompts->verify();
    QCOMPARE(storedStatus(QStringLiteral("R1")), QStringLiteral("A|ONEILS"));
}

void tst_RoomWindows::cardShowsTheRoomAndItsAmenities_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<bool>("dropMasterRow");
    // In order: amenities, station, accommodation, room class, bed capacity, beds left, status,
    // remarks.
    QTest::addColumn<QStringList>("rows");   // boxes 0 to 7
    // Beds left as the room's rows leave them (no one in the two beds), not the stored 1.
    QTest::newRow("amenities") << "R1" << false
                               << QStringList{"AIRCON, TV", "MEDICAL WARD", "PRIVATE", "PRV", "2", "2", "Active", ""};
    QTest::newRow("null amenities") << "R2" << false
                                    << QStringList{"", "MEDICAL WARD", "PRIVATE", "PRV", "2", "2", "Defective", "LEAKING SINK"};
    // The row is deleted after loading, and the card still shows the values of the room loaded
    // before.
    QTest::newRow("no master row") << "R3" << true
                                   << QStringList{"", "MEDICAL WARD", "PRIVATE", "PRV", "2", "2", "Inactive", "CLOSED"};
}

void tst_RoomWindows::cardShowsTheRoomAndItsAmenities()
{
    QFETCH(QString, room);
    QFETCH(bool, dropMasterRow);
    QFETCH(QStringList, rows);
    loadRoom(room);
    if (dropMasterRow)
        db->conn().execute(QStringLiteral("DELETE FROM Build_File.tbCoRoom WHERE RoomID = ?"), {room});
    frmRoomInfo& card = FormBase::shared<frmRoomInfo>();
    card.Load();
    QCOMPARE(card.lblRoomNumber->text(), QStringLiteral("Room ") + room);
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(card.txtRoomInfo[i].text(), rows[i]);
        // Every box is read-only and takes no focus, so the card cannot be edited or tabbed into.
        QVERIFY(card.txtRoomInfo[i].isReadOnly());
        QCOMPARE(card.txtRoomInfo[i].focusPolicy(), Qt::NoFocus);
    }
    card.Unload();
}

void tst_RoomWindows::cardClosesByItsTimerAndOnEscape()
{
    loadRoom(QStringLiteral("R1"));
    // The two callbacks serve the two Show(true) calls in turn, the first by the timer and the
    // second by Escape.
    prompts->onModal(QStringLiteral("frmRoomInfo"), [](QDialog& window) {
        auto& card = static_cast<frmRoomInfo&>(window);
        QVERIFY(card.Timer1->isActive());
        // The card closes itself after 30 seconds. Timer1_Timer is called directly so that the
        // test does not wait.
        QCOMPARE(card.Timer1->interval(), 30000);
        card.Timer1_Timer();
    });
    prompts->onModal(QStringLiteral("frmRoomInfo"), [](QDialog& window) {
        auto& card = static_cast<frmRoomInfo&>(window);
        QTest::keyClick(&card, Qt::Key_Escape);
    });
    frmRoomInfo& card = FormBase::shared<frmRoomInfo>();
    card.Show(true);
    QVERIFY(!card.isLoaded());
    // Closing stops the timer, so a second opening starts it afresh.
    QVERIFY(!card.Timer1->isActive());
    card.Show(true);
    QVERIFY(!card.isLoaded());
    prompts->verify();
}

void tst_RoomWindows::failedCardReadIsToldOnceAndShowsNothing()
{
    loadRoom(QStringLiteral("R1"));
    // Renaming the table makes the card's read fail while the room object stays loaded.
    db->conn().execute(QStringLiteral("ALTER TABLE Build_File.tbCoRoom RENAME TO tbCoRoomGone"));
    prompts->expectMessage(QString(), vbOK);
    frmRoomInfo& card = FormBase::shared<frmRoomInfo>();
    card.Show(true);
    prompts->verify();
    // One box proves the failure is reported once; the card is then neither loaded nor shown.
    QCOMPARE(prompts->shown().size(), 1);
    QVERIFY(!card.isLoaded());
    QVERIFY(!card.isVisible());
}

} // namespace tst_roomwindows

KORVIS_TEST_MAIN(tst_roomwindows::tst_RoomWindows)
#include "tst_roomwindows.moc"
