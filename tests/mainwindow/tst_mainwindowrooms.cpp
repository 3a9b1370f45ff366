/*
 * Tests the main window's patient inquiry and room commands against a fresh TestDatabase seeded
 * with one ward of two rooms and three confined patients. It covers rights on every route,
 * concurrent rights reads, the patient card's admission hold and its failures, room commands with
 * no room behind them, room status, bed recompute and concurrent bed recounts. init connects the
 * session to the database and points it at an admission object and a patient-class factory for
 * STATION-1 as CLERK1, then seeds. cleanup unhooks those session pointers before destroying the
 * objects and drops the database near the end.
 */
#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "core/HandOver.h"
#include "core/Session.h"
#include "mainwindow/PatientListModel.h"
#include "mainwindow/frmMainNew.h"
#include "platform/components/RecordLock.h"
#include "platform/components/clsAdmission.h"
#include "platform/components/clsPatientClass.h"
#include "platform/sql/DbError.h"
#include "platform/suite/DischargeRecords.h"
#include "platform/suite/Suite.h"
#include "rooms/frmPatientInfo.h"
#include "rooms/frmRoomInfo.h"
#include "rooms/frmRoomStatus.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

#include <chrono>
#include <thread>

namespace tst_mainwindowrooms {

namespace {

const QString Clerk = QStringLiteral("CLERK1");
// The exact message expected when another station holds the admission being opened.
const QString HeldMessage =
    QStringLiteral("Unable to load admission. It may be exclusively in use by another station! Please try again later...");

// Two rooms of one ward; three confined patients, the first confidential and the third
// blocklisted.
void seedWard(Conn& conn)
{
    // Room 101 has four beds with one left and room 102 two beds with two left; all three patients
    // are admitted to 101 without a discharge date. A1 is marked confidential and H3 carries
    // status B, which the card tests treat as blocklisted.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES (?, ?)"),
               {{"1", "MEDICAL WARD"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation) VALUES (?, ?)"),
               {{"W", "WARD"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoService (ServiceID, Service) VALUES (?, ?)"), {{"1", "MEDICINE"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, "
                                    "BedCapacity, BedsLeft, RoomStatus, Remarks) VALUES (?, '1', 'W', 800, ?, ?, 'A', '')"),
               {{"101", 4, 1}, {"102", 2, 2}});
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, "
                                    "PatientStatus) VALUES (?, ?, ?, 'X', 'F', ?)"),
               {{"H1", "AQUINO", "ANA", ""}, {"H2", "BAUTISTA", "BEA", ""}, {"H3", "CRUZ", "CARLA", "B"}});
    const QDateTime admitted(QDate(2024, 5, 1), QTime(8, 30));
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, RoomID, ServiceID) "
                                    "VALUES (?, ?, ?, '101', '1')"),
               {{"A1", "H1", SqlDate::bind(admitted)}, {"A2", "H2", SqlDate::bind(admitted)},
                {"A3", "H3", SqlDate::bind(admitted)}});
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, CreditLine) VALUES (?, ?, 5000)"),
               {{"A1", 1}, {"A2", 0}, {"A3", 0}});
}

// Inserts the clerk's rights row, in the pipe-separated form with a leading pipe; each test calls
// it once, before loading the window.
void grantRights(Conn& conn, const QString& rights)
{
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
                 {Clerk, rights});
}

// Column 1 of the grid's current row as the model holds it, untrimmed; highlight trims before
// comparing.
QString highlighted(const frmMainNew& w)
{
    return w.listModel().text(w.grdPatient->currentIndex().row(), 1);
}

// Scans every row and makes the last one whose trimmed column 1 matches current, then checks the
// grid really highlights it.
void highlight(frmMainNew& w, const QString& key)
{
    for (int row = 0; row < w.listModel().rowCount(); ++row)
        if (w.listModel().text(row, 1).trimmed() == key)
            w.grdPatient->setCurrentIndex(w.listModel().index(row, 1));
    QCOMPARE(highlighted(w).trimmed(), key);
}

} // namespace

// The patient inquiry and the room commands of the main window, and the rights that govern
// them on every route.
class tst_MainWindowRooms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void rightsGovernEveryRoute_data();
    void rightsGovernEveryRoute();
    void twoStationsLoadingOneClerkEachReadTheFullSet();
    void viewPatientInfoShowsTheHighlightedAdmission();
    void confidentialIsRefusedBeforeTheSelection();
    void admissionHeldElsewhereIsToldOnceAndNoCard();
    void failedCardReadIsToldOnceAndGivesTheAdmissionUp();
    void roomCommandsEndSilentlyWithoutARoom();
    void roomStatusSavedShowsInTheList();
    void recomputeRestoresSpoiledBeds();
    void twoStationsChangingOneRoomKeepItsCount();
    void recountOfEveryRoomBesideATwoRoomCount();

private:
    frmMainNew& loadWindow();

    // Fresh per test; the session's conn points into it, so it is destroyed after the session is
    // reset.
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<clsAdmission> admission;
    std::unique_ptr<clsPatientClass> factory;
    std::unique_ptr<ScriptedPrompt> prompts;
    // Holds the per-test QSettings location, so settings saved by one test are not read by the
    // next.
    std::unique_ptr<QTemporaryDir> settingsFolder;
};

void tst_MainWindowRooms::init()
{
    // Clears whatever session state an earlier test or test file left before it is refilled.
    resetSession();
    settingsFolder = std::make_unique<QTemporaryDir>();
    // Both the native and INI user scopes are redirected, so no saved setting reaches the real
    // user profile.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder->path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder->path());
    db = std::make_unique<TestDatabase>();
    session().conn = &db->conn();
    session().CurrentEmployeeCode = Clerk;
    admission = std::make_unique<clsAdmission>(db->conn());
    admission->setStation(QStringLiteral("STATION-1"), Clerk, 1);
    session().Admission = admission.get();
    factory = std::make_unique<clsPatientClass>(db->conn());
    // The room class works for the same station and clerk as the admission object.
    factory->clsRoom().setStation({QStringLiteral("STATION-1"), Clerk, 1});
    session().PatientClass = factory.get();
    seedWard(db->conn());
    prompts = std::make_unique<ScriptedPrompt>();
}

void tst_MainWindowRooms::cleanup()
{
    // Forms are released first, while the session still points at the admission and factory they
    // may use.
    FormBase::releaseAll();
    prompts.reset();
    // The pointers are cleared before the objects are destroyed, so the session never points at
    // freed memory.
    session().Admission = nullptr;
    session().PatientClass = nullptr;
    admission.reset();
    factory.reset();
    resetSession();
    db.reset();
    settingsFolder.reset();
}

frmMainNew& tst_MainWindowRooms::loadWindow()
{
    frmMainNew& w = FormBase::shared<frmMainNew>();
    w.Load();
    return w;
}

void tst_MainWindowRooms::rightsGovernEveryRoute_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("right");
    // Nine command and route pairs, each added held and not held, give eighteen rows.
    for (const auto& [command, right, routes] :
         {std::tuple{"mnuAdmissionViewPxInfo", "8", QStringList{"menu", "double-click", "Enter"}},
          std::tuple{"mnuRoomViewInfo", "19", QStringList{"menu", "double-click", "Enter"}},
          std::tuple{"mnuRoomUpdate", "15", QStringList{"menu", "toolbar RoomStatus"}},
          std::tuple{"SummaryOfRoomTransfer", "16", QStringList{"toolbar SummaryOfRoomTransfer"}}})
        for (const QString& route : routes) {
            QTest::addRow("%s by %s, held", command, qPrintable(route)) << command << route << right;
            QTest::addRow("%s by %s, not held", command, qPrintable(route)) << command << route << QString();
        }
}

void tst_MainWindowRooms::rightsGovernEveryRoute()
{
    QFETCH(QString, command);
    QFETCH(QString, route);
    QFETCH(QString, right);
    // Every right but the one under test, so the views' menus are open.
    QStringList rights;
    // The four rights under test are left out of the base set, so only the row's own right
    // decides. mnuRoomUpdate held gets the base plus 15.
    for (int r = 1; r <= 19; ++r)
        if (!QStringList{"8", "15", "16", "19"}.contains(QString::number(r)))
            rights << QString::number(r);
    if (!right.isEmpty())
        rights << right;
    grantRights(db->conn(), QLatin1Char('|') + rights.join(QLatin1Char('|')));
    frmMainNew& w = loadWindow();
    int runs = 0;
    // The command's run is replaced with a counter, so the test checks whether the route reached
    // it without opening a window.
    w.wireCommand(command, [&runs] { ++runs; });
    int refreshes = 0;
    w.wireCommand(QStringLiteral("mnuViewRefresh"), [&refreshes] { ++refreshes; });

    const bool roomCommand = command == QLatin1String("mnuRoomViewInfo") || command == QLatin1String("mnuRoomUpdate");
    // Room commands act from the R node and patient commands from the A node, with the first row
    // highlighted.
    w.tvTreeView_NodeClick(w.treeNode(roomCommand ? QStringLiteral("R") : QStringLiteral("A")));
    w.grdPatient->setCurrentIndex(w.listModel().index(0, 1));
    if (route == QLatin1String("menu")) {
        w.menuItem(command)->trigger();
    } else if (route.startsWith(QLatin1String("toolbar "))) {
        // The button's handler itself, whatever state the button is in.
        w.tbToolBar_ButtonClick(route.mid(8));
    } else if (route == QLatin1String("double-click")) {
        // What the grid sends on a double-click on a row.
        Q_EMIT w.grdPatient->doubleClicked(w.listModel().index(0, 1));
    } else {
        // Enter only reaches the grid when the window is shown, active and the grid has focus.
        w.show();
        QApplication::setActiveWindow(&w);
        w.grdPatient->setFocus();
        QTest::keyClick(w.grdPatient, Qt::Key_Return);
    }
    // A held right runs the command exactly once; without it no route runs it.
    QCOMPARE(runs, right.isEmpty() ? 0 : 1);
    // Refresh only reloads: no right governs it.
    w.toolbarButton(QStringLiteral("Refresh"))->trigger();
    QCOMPARE(refreshes, 1);
    w.hide();
}

void tst_MainWindowRooms::twoStationsLoadingOneClerkEachReadTheFullSet()
{
    grantRights(db->conn(), QStringLiteral("|1|3|8|15|16|19"));
    const QSet<int> full{1, 3, 8, 15, 16, 19};
    // Each station reads the rights twenty-five times; every read, from either connection, must be
    // the full set and never a partial one.
    constexpr int loads = 25;
    QList<QSet<int>> other;
    // The second station runs on a thread of its own, so the two loads interleave.
    std::thread station2([&] {
        // The thread opens its own connection, since the two stations must not share one.
        const std::unique_ptr<Conn> conn = db->openAnother();
        for (int i = 0; i < loads; ++i)
            other << frmMainNew::heldRights(*conn, Clerk);
    });
    QList<QSet<int>> mine;
    for (int i = 0; i < loads; ++i)
        mine << frmMainNew::heldRights(db->conn(), Clerk);
    // other is appended to only by the thread and read only after the join.
    station2.join();
    QCOMPARE(other.size(), loads);
    for (const QSet<int>& read : mine + other)
        QCOMPARE(read, full);
}

void tst_MainWindowRooms::viewPatientInfoShowsTheHighlightedAdmission()
{
    grantRights(db->conn(), QStringLiteral("|8"));
    frmMainNew& w = loadWindow();
    highlight(w, QStringLiteral("A3"));
    // Another window left another admission here; the highlighted row decides.
    handOver().CurrentIDNum = QStringLiteral("A2");
    const std::unique_ptr<Conn> other = db->openAnother();
    clsAdmission station2(*other);
    // A second station on its own connection tries the same admission to see whether the card
    // holds it.
    station2.setStation(QStringLiteral("STATION-2"), QStringLiteral("CLERK2"), 2);
    QString hospNum;
    prompts->onModal(QStringLiteral("frmPatientInfo"), [&](QDialog& window) {
        auto& card = static_cast<frmPatientInfo&>(window);
        QVERIFY(w.ChildFormOpen);
        QCOMPARE(card.txtPxInfo[1].text(), QStringLiteral("A3"));
        QCOMPARE(card.lblPatientName->text(), QStringLiteral("CRUZ,  CARLA, X"));
        // Blocklisted: no credit limit.
        QCOMPARE(card.txtPxInfo[19].text(), QString());
        // While the card is open the admission is this station's.
        QVERIFY(!station2.OpenAdmission(QStringLiteral("A3"), hospNum));
        // Closing the card must release the admission, which the second station then opens.
        card.Command1->click();
    });
    w.menuItem(QStringLiteral("mnuAdmissionViewPxInfo"))->trigger();
    prompts->verify();
    QVERIFY(!w.ChildFormOpen);
    QVERIFY(station2.OpenAdmission(QStringLiteral("A3"), hospNum));

    // A patient who is not blocklisted shows the credit limit.
    station2.CloseAdmission();
    highlight(w, QStringLiteral("A2"));
    prompts->onModal(QStringLiteral("frmPatientInfo"), [&](QDialog& window) {
        auto& card = static_cast<frmPatientInfo&>(window);
        QCOMPARE(card.txtPxInfo[1].text(), QStringLiteral("A2"));
        QCOMPARE(card.txtPxInfo[19].text(), QStringLiteral("5,000.00"));
        // The card is dismissed through its timer handler here instead of Command1.
        card.Timer1_Timer();
    });
    w.menuItem(QStringLiteral("mnuAdmissionViewPxInfo"))->trigger();
    prompts->verify();
}

// The confidential refusal is one information message titled Message, and it comes before any
// admission is opened, so no record lock row is left.
void tst_MainWindowRooms::confidentialIsRefusedBeforeTheSelection()
{
    grantRights(db->conn(), QStringLiteral("|8"));
    frmMainNew& w = loadWindow();
    highlight(w, QStringLiteral("A1"));
    prompts->expectMessage(QStringLiteral("You do not have permission to view this patient."), vbOK);
    w.menuItem(QStringLiteral("mnuAdmissionViewPxInfo"))->trigger();
    prompts->verify();
    QCOMPARE(prompts->shown().size(), 1);
    QCOMPARE(prompts->shown()[0].title, QStringLiteral("Message"));
    QCOMPARE(prompts->shown()[0].icon, int(vbInformation));
    // Refused before the admission was opened: nothing is held.
    QVERIFY(db->conn().query(QStringLiteral("SELECT Kind FROM Patient_Data.tbAdmRecordLock")).isEmpty());
}

void tst_MainWindowRooms::admissionHeldElsewhereIsToldOnceAndNoCard()
{
    grantRights(db->conn(), QStringLiteral("|8"));
    const std::unique_ptr<Conn> other = db->openAnother();
    clsAdmission station2(*other);
    station2.setStation(QStringLiteral("STATION-2"), QStringLiteral("CLERK2"), 2);
    QString hospNum;
    // The second station holds A2 before this station's window loads.
    QVERIFY(station2.OpenAdmission(QStringLiteral("A2"), hospNum));
    frmMainNew& w = loadWindow();
    highlight(w, QStringLiteral("A2"));
    prompts->expectMessage(HeldMessage, vbOK);
    // The hold is reported once, and no card is opened.
    w.menuItem(QStringLiteral("mnuAdmissionViewPxInfo"))->trigger();
    prompts->verify();
    QCOMPARE(prompts->shown().size(), 1);
    QVERIFY(!w.ChildFormOpen);
}

void tst_MainWindowRooms::failedCardReadIsToldOnceAndGivesTheAdmissionUp()
{
    grantRights(db->conn(), QStringLiteral("|8"));
    frmMainNew& w = loadWindow();
    highlight(w, QStringLiteral("A2"));
    // The account cannot be read.
    db->conn().execute(QStringLiteral("ALTER TABLE Billing.tbAccountEntry RENAME TO tbAccountEntryGone"));
    // One message is scripted for the failed read.
    prompts->expectMessage(QString(), vbOK);
    w.menuItem(QStringLiteral("mnuAdmissionViewPxInfo"))->trigger();
    prompts->verify();
    QCOMPARE(prompts->shown().size(), 1);
    // After the failure the card is not loaded, ChildFormOpen is cleared and the admission's lock
    // row is gone.
    QVERIFY(!FormBase::shared<frmPatientInfo>().isLoaded());
    QVERIFY(!w.ChildFormOpen);
    QVERIFY(db->conn().query(QStringLiteral("SELECT Kind FROM Patient_Data.tbAdmRecordLock")).isEmpty());
}

void tst_MainWindowRooms::roomCommandsEndSilentlyWithoutARoom()
{
    grantRights(db->conn(), QStringLiteral("|15|19"));
    frmMainNew& w = loadWindow();
    w.tvTreeView_NodeClick(w.treeNode(QStringLiteral("R")));
    // A room gone from the room master since the list was loaded.
    highlight(w, QStringLiteral("102"));
    // The room disappears after the list was loaded, so the highlighted row names a room with no
    // record.
    db->conn().execute(QStringLiteral("DELETE FROM Build_File.tbCoRoom WHERE RoomID = '102'"));
    w.menuItem(QStringLiteral("mnuRoomUpdate"))->trigger();
    w.menuItem(QStringLiteral("mnuRoomViewInfo"))->trigger();
    // No row at all.
    db->conn().execute(QStringLiteral("DELETE FROM Build_File.tbCoRoom"));
    // After every room is deleted, the reload leaves the grid with no row to act on.
    w.LoadPatientList(QStringLiteral("Refresh"), QStringLiteral("N"), QStringLiteral("1"));
    w.menuItem(QStringLiteral("mnuRoomUpdate"))->trigger();
    w.menuItem(QStringLiteral("mnuRoomViewInfo"))->trigger();
    // Neither case shows a message or opens a child window.
    QVERIFY(prompts->shown().isEmpty());
    QVERIFY(!w.ChildFormOpen);
}

void tst_MainWindowRooms::roomStatusSavedShowsInTheList()
{
    grantRights(db->conn(), QStringLiteral("|15|19"));
    frmMainNew& w = loadWindow();
    w.tvTreeView_NodeClick(w.treeNode(QStringLiteral("S")));
    highlight(w, QStringLiteral("102"));
    prompts->onModal(QStringLiteral("frmRoomStatus"), [&](QDialog& window) {
        auto& editor = static_cast<frmRoomStatus&>(window);
        QVERIFY(w.ChildFormOpen);
        QCOMPARE(editor.txtRoom->text(), QStringLiteral("102"));
        // optRoomStatus[1] is the status the room card then shows as Defective; cmdOptions[0]
        // saves it.
        editor.optRoomStatus[1].click();
        editor.txtRemarks->setText(QStringLiteral("NO LIGHTS"));
        editor.cmdOptions[0].click();
    });
    w.toolbarButton(QStringLiteral("RoomStatus"))->trigger();
    prompts->verify();
    QVERIFY(!w.ChildFormOpen);
    // The room view's Enter opens the card of the same room, which reads what was saved.
    prompts->onModal(QStringLiteral("frmRoomInfo"), [](QDialog& window) {
        auto& card = static_cast<frmRoomInfo&>(window);
        QCOMPARE(card.lblRoomNumber->text(), QStringLiteral("Room 102"));
        QCOMPARE(card.txtRoomInfo[6].text(), QStringLiteral("Defective"));
        QCOMPARE(card.txtRoomInfo[7].text(), QStringLiteral("NO LIGHTS"));
        card.Timer1_Timer();
    });
    w.menuItem(QStringLiteral("mnuRoomViewInfo"))->trigger();
    prompts->verify();
}

void tst_MainWindowRooms::recomputeRestoresSpoiledBeds()
{
    grantRights(db->conn(), QStringLiteral("|18"));
    // A discharged stay in room 102 must not count against its beds.
    db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID) "
                                      "VALUES ('A9', 'H2', ?, ?, '102')"),
                       {SqlDate::bind(QDateTime(QDate(2024, 1, 1), QTime(8, 0))), SqlDate::bind(QDateTime(QDate(2024, 1, 5), QTime(8, 0)))});
    // Every room's count is spoiled first, so the recompute must set each one from the admissions.
    db->conn().execute(QStringLiteral("UPDATE Build_File.tbCoRoom SET BedsLeft = 99"));
    frmMainNew& w = loadWindow();
    w.tvTreeView_NodeClick(w.treeNode(QStringLiteral("R")));
    prompts->expectMessage(QStringLiteral("Rooms are Recomputed"), vbOK);
    w.menuItem(QStringLiteral("mnuRecomputeRooms"))->trigger();
    prompts->verify();
    QCOMPARE(prompts->shown()[0].icon, int(vbInformation));
    // Three confined in 101 of four beds; 102's patient has gone home.
    Recordset rs = db->conn().query(QStringLiteral("SELECT RoomID, BedsLeft FROM Build_File.tbCoRoom ORDER BY RoomID"));
    QCOMPARE(rs.integer(QStringLiteral("BedsLeft")), 1);
    rs.MoveNext();
    QCOMPARE(rs.integer(QStringLiteral("BedsLeft")), 2);
}

// One station confines a patient in room 101 while another discharges one from it; the second
// station's count waits for the first station's and must see the patient it confined.
void tst_MainWindowRooms::twoStationsChangingOneRoomKeepItsCount()
{
    Conn& conn = db->conn();
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, Sex) VALUES ('H4', 'DIAZ', 'DINA', 'F')"));
    // The admission and its recount stay uncommitted, so the second station's recount of 101 has
    // to wait for them.
    Transaction admitting(conn);
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, RoomID) VALUES ('A4', 'H4', ?, '101')"),
                 {SqlDate::bind(QDateTime(QDate(2024, 5, 3), QTime(9, 0)))});
    DischargeRecords::recountBeds(conn, QStringLiteral("101"));
    std::thread station2([&] {
        const std::unique_ptr<Conn> other = db->openAnother();
        Transaction discharging(*other);
        other->execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = ? WHERE IDNum = 'A2'"),
                       {SqlDate::bind(QDateTime(QDate(2024, 5, 3), QTime(9, 5)))});
        // Recounting after A2's discharge inside the second transaction; it must see A4 once the
        // first station commits.
        DischargeRecords::recountBeds(*other, QStringLiteral("101"));
        discharging.commit();
    });
    // The second station is waiting for room 101 when the first one commits.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    admitting.commit();
    station2.join();
    // A1, A3 and A4 confined in four beds.
    QCOMPARE(conn.query(QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = '101'")).integer(QStringLiteral("BedsLeft")),
             1);
}

// One station counts rooms 101 and 102 (a move between them) while another recounts every room
// (a transfer): both take the rooms in one order, whatever order the database keeps them in, so
// neither waits for the other crosswise.
void tst_MainWindowRooms::recountOfEveryRoomBesideATwoRoomCount()
{
    Conn& conn = db->conn();
    // Room 101's row changed last, so the database may keep it after 102.
    conn.execute(QStringLiteral("UPDATE Build_File.tbCoRoom SET Remarks = 'REPAINTED' WHERE RoomID = '101'"));
    Transaction moving(conn);
    // This station holds room 101 in an open transaction before the other starts recounting every
    // room.
    DischargeRecords::recountBeds(conn, QStringLiteral("101"));
    QString failure, failure2;
    std::thread station2([&] {
        try {
            const std::unique_ptr<Conn> other = db->openAnother();
            Transaction transferring(*other);
            DischargeRecords::recountAllBeds(*other);
            transferring.commit();
        } catch (const DbError& e) {
            failure2 = e.description();
        }
    });
    // The second station is waiting for a room when this one takes its second room.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    try {
        DischargeRecords::recountBeds(conn, QStringLiteral("102"));
        moving.commit();
    } catch (const DbError& e) {
        failure = e.description();
    }
    station2.join();
    // Neither station may fail: both recounts must finish and commit.
    QCOMPARE(failure, QString());
    QCOMPARE(failure2, QString());
}

} // namespace tst_mainwindowrooms

KORVIS_TEST_MAIN(tst_mainwindowrooms::tst_MainWindowRooms)
#include "tst_mainwindowrooms.moc"
