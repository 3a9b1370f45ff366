/*
 * Tests the admission main window: its tree of lists, the history of list statements, the patient
 * and room list model, rights-driven command enabling, report switches, window placement kept in
 * user settings, the splitter, exit and logout, the refresh timer, and the services it offers
 * other windows. init gives each test an empty database, a clerk in the session, a ScriptedPrompt
 * for message boxes and a temporary settings folder. Most tests seed a small fixture and get the
 * shared window through loadWindow. cleanup releases every shared form before the prompts,
 * session, database and settings folder go. Sizes are compared in twips by multiplying pixels by
 * TwipsPerPixel.
 */
#include "TestMain.h"
#include "admission/intake/frmMasterSearch.h"
#include "core/HandOver.h"
#include "core/MainWindowServices.h"
#include "core/Session.h"
#include "core/SessionSettings.h"
#include "core/SiteSettings.h"
#include "mainwindow/PatientListModel.h"
#include "mainwindow/ReportDialogs.h"
#include "mainwindow/frmMainNew.h"
#include "platform/Clock.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/sql/DbError.h"
#include "platform/suite/Suite.h"
#include "rooms/frmPendingRoomReservation.h"
#include "ScriptedPrompt.h"
#include "TestDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

namespace tst_mainwindow {

using Statement = frmMainNew::ListStatement;

namespace {

// The employee code placed in the session by init; rights, dumped rights and login rows are
// written for this code.
const QString Clerk = QStringLiteral("CLERK1");

// Two stations, two accommodations, two services, four rooms; three patients of whom two
// are confined (one confidential, one billed) and one discharged.
void seedFixture(Conn& conn)
{
    // Stations go in with the higher ID first, so the tree's leaves must come out in order of
    // their names rather than insertion order: MEDICAL WARD before SURGICAL WARD.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES (?, ?)"),
               {{"2", "SURGICAL WARD"}, {"1", "MEDICAL WARD"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation) VALUES (?, ?)"),
               {{"W", "WARD"}, {"P", "PRIVATE"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoService (ServiceID, Service) VALUES (?, ?)"),
               {{"2", "SURGERY"}, {"1", "MEDICINE"}});
    // Room 101 has two beds left and status A. Room 102 has beds but status D, room 201 is full,
    // and room 202 has one bed left. So the available-rooms list is 101 and 202.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, "
                                    "BedCapacity, BedsLeft, RoomStatus) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {{"101", "1", "W", "800.0000", 4, 2, "A"}, {"102", "1", "W", "800.0000", 4, 4, "D"},
                {"201", "2", "P", "2500.0000", 1, 0, "A"}, {"202", "2", "P", "2500.0000", 1, 1, "A"}});
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('D1', 'REYES', 'JOSE')"));
    // A birth date on 29 February checks that the list shows it intact as 02/29/1980.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
               {{"H1", "AQUINO", "ANA", "B", "F", SqlDate::bind(QDate(1980, 2, 29))},
                {"H2", "BAUTISTA", "BEN", "C", "M", SqlDate::bind(QDate(1975, 1, 1))},
                {"H3", "CRUZ", "CARLA", "D", "F", SqlDate::bind(QDate(1990, 12, 31))}});
    const QDateTime admitted(QDate(2024, 5, 1), QTime(8, 30));
    // A1 is confined and unbilled, and A2 is confined and billed three days after admission. A3
    // was discharged two days after admission, so it is left out of every confined-patient list.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, "
                                    "ServiceID, AttendingDr1, BillingDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {{"A1", "H1", SqlDate::bind(admitted), SqlDate::bind(QDateTime()), "101", "1", "D1", SqlDate::bind(QDateTime())},
                {"A2", "H2", SqlDate::bind(admitted), SqlDate::bind(QDateTime()), "201", "2", "D1", SqlDate::bind(admitted.addDays(3))},
                {"A3", "H3", SqlDate::bind(admitted), SqlDate::bind(admitted.addDays(2)), "101", "1", "D1",
                 SqlDate::bind(admitted.addDays(1))}});
    // A1 is marked confidential, which gives its row the "!" mark and the grey colour.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential) VALUES (?, ?)"),
               {{"A1", 1}, {"A2", 0}, {"A3", 0}});
}

// Inserts one rights row for the employee; the rights are a text of numbers separated by '|'.
void grantRights(Conn& conn, const QString& employee, const QString& rights)
{
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
                 {employee, rights});
}

// Column 1 holds the admission number in patient lists and the room number in room lists, so one
// helper serves both.
QStringList admissionsListed(const frmMainNew& w)
{
    QStringList ids;
    for (int row = 0; row < w.listModel().rowCount(); ++row)
        ids << w.listModel().text(row, 1);
    return ids;
}

// Reads column 1 of the grid's current row, so tests can follow which admission stays highlighted
// across reloads.
QString currentAdmission(const frmMainNew& w)
{
    return w.listModel().text(w.grdPatient->currentIndex().row(), 1);
}

// The items of a menu and of its submenus, by name, that a clerk cannot see or cannot choose;
// a submenu that is not shown is one such item, whatever it holds.
QStringList itemsOutOfReach(const QMenu& menu)
{
    QStringList out;
    for (const QAction* item : menu.actions()) {
        if (item->isSeparator())
            continue;
        // A hidden or disabled item is listed by name and its submenu is not walked; only a shown,
        // enabled submenu is searched further.
        if (!item->isVisible() || !item->isEnabled())
            out << item->objectName();
        else if (item->menu())
            out << itemsOutOfReach(*item->menu());
    }
    return out;
}

// Builds the expected statement for the admission list procedure. In these tests the station,
// accommodation and service codes sit at positions 0 to 2 and the search value at 3. Positions 7,
// 8 and 10 carry "B", "N" and "1".
Statement admissionStatement(const QStringList& args)
{
    return {QStringLiteral("Patient_Data..sp_Adm_LoadAdmission"), args};
}

} // namespace

class tst_MainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void treeHoldsRootsBranchesAndLeaves();
    void firstListIsConfinedPatients();
    void nodeClickBuildsItsStatement_data();
    void nodeClickBuildsItsStatement();
    void branchHeadingAndShownNodeChangeNothing();
    void historyDropsLaterEntriesOnNewChoice();
    void listShowsRowsColoursAndCount();
    void emptyPatientListShowsHeaderOnly();
    void searchValueFiltersTheNewStatement();
    void roomViewSwitchesCommands();
    void rightsEnableExactlyTheirCommands_data();
    void rightsEnableExactlyTheirCommands();
    void unwiredCommandsStayDisabled();
    void notificationButtonsAtTheToolbarsEnd_data();
    void notificationButtonsAtTheToolbarsEnd();
    void reportSwitchesShowAndHideItems();
    void placementDefaultsAndStoredValues();
    void splitterStoredUnclamped();
    void unreadableSettingEndsTheLoad();
    void narrowWindowWidensToMinimum();
    void exitYesClosesOnlyThisSessionsLogin();
    void exitNoKeepsWindowAndLogin();
    void refreshKeepsHighlightedAdmission();
    void refreshFallsBackToFirstRowWhenAdmissionLeft();
    void refreshWaitsWhileASaveIsOpen();
    void hideAndShowControlsThroughServices();
    void newAdmissionSearchesOverAnEmptyWindow();
    void helpCommandsShowNoHelpMessage();
    void demoDataShowsTheWard();
    void demoSiteListsEveryReport();

private:
    // Fetches the one shared main window and runs its Load; a test that must set something before
    // Load calls the two steps itself.
    frmMainNew& loadWindow();

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<ScriptedPrompt> prompts;
    // Owns the temporary folder that QSettings is pointed at. It is reset last so the window's
    // stored settings never leave it.
    std::unique_ptr<QTemporaryDir> settingsFolder;
};

void tst_MainWindow::init()
{
    resetSession();
    settingsFolder = std::make_unique<QTemporaryDir>();
    // Both native and INI user settings are redirected, so every test starts with no stored
    // placement and never touches the real user's settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder->path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder->path());
    db = std::make_unique<TestDatabase>();
    session().conn = &db->conn();
    session().CurrentEmployeeCode = Clerk;
    prompts = std::make_unique<ScriptedPrompt>();
}

void tst_MainWindow::cleanup()
{
    // Shared forms go first, while the prompt script, session and database they may still use
    // during unload remain alive.
    FormBase::releaseAll();
    prompts.reset();
    resetSession();
    db.reset();
    settingsFolder.reset();
}

frmMainNew& tst_MainWindow::loadWindow()
{
    frmMainNew& w = FormBase::shared<frmMainNew>();
    w.Load();
    return w;
}

// The tree has three roots keyed A, R and S. A holds branches B, C and D; R holds E and F; S holds
// V. Each leaf stores its branch letter plus a code in UserRole, such as "B1".
void tst_MainWindow::treeHoldsRootsBranchesAndLeaves()
{
    seedFixture(db->conn());
    frmMainNew& w = loadWindow();
    QCOMPARE(w.tvTreeView->topLevelItemCount(), 3);
    QCOMPARE(w.tvTreeView->topLevelItem(0)->text(0), QStringLiteral("Patient List"));
    QCOMPARE(w.tvTreeView->topLevelItem(1)->text(0), QStringLiteral("Room Availability"));
    QCOMPARE(w.tvTreeView->topLevelItem(2)->text(0), QStringLiteral("Room Status"));

    const QList<std::pair<QString, QStringList>> branches{
        {QStringLiteral("A"), {"Station", "Accomodation", "Service"}},
        {QStringLiteral("R"), {"Station", "Accomodation"}},
        {QStringLiteral("S"), {"Station"}}};
    for (const auto& [root, texts] : branches) {
        QTreeWidgetItem* node = w.treeNode(root);
        QCOMPARE(node->childCount(), texts.size());
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(node->child(i)->text(0), texts[i]);
    }
    // Leaves in the order of their names, keyed by letter and code.
    for (const QString& letter : {QStringLiteral("B"), QStringLiteral("E"), QStringLiteral("V")}) {
        QTreeWidgetItem* branch = w.treeNode(letter);
        QCOMPARE(branch->childCount(), 2);
        QCOMPARE(branch->child(0)->text(0), QStringLiteral("MEDICAL WARD"));
        QCOMPARE(branch->child(0)->data(0, Qt::UserRole).toString(), letter + QStringLiteral("1"));
        QCOMPARE(branch->child(1)->data(0, Qt::UserRole).toString(), letter + QStringLiteral("2"));
    }
    // PRIVATE sorts before WARD, so the first accommodation leaf is "CP" and the second under F is
    // "FW".
    QCOMPARE(w.treeNode(QStringLiteral("C"))->child(0)->data(0, Qt::UserRole).toString(), QStringLiteral("CP"));
    QCOMPARE(w.treeNode(QStringLiteral("D"))->child(0)->text(0), QStringLiteral("MEDICINE"));
    QCOMPARE(w.treeNode(QStringLiteral("F"))->child(1)->data(0, Qt::UserRole).toString(), QStringLiteral("FW"));
}

// Load runs one statement: history holds one entry at position 1, counted from 1. The title is
// empty and the patient view is active. Only the confined A1 and A2 are listed.
void tst_MainWindow::firstListIsConfinedPatients()
{
    seedFixture(db->conn());
    frmMainNew& w = loadWindow();
    QCOMPARE(w.ListHistory.size(), 1);
    QCOMPARE(w.HistoryPos, qint16(1));
    QCOMPARE(w.ListHistory[0], admissionStatement({"", "", "", "", "", "", "", "B", "N", "", "1"}));
    QCOMPARE(w.lblTitle[0].text(), QString());
    QCOMPARE(admissionsListed(w), (QStringList{"A1", "A2"}));
    QVERIFY(handOver().PatientViewActive);
    QCOMPARE(w.cboSearch->currentText(), QStringLiteral("Last Name"));
    QCOMPARE(w.windowTitle(), QStringLiteral("KORVIS - Admission System v." KORVIS_VERSION));
}

// Each leaf runs its branch's procedure with the leaf code in its slot. For example, CW lists only
// A1, because A3 also sits in a W room but is discharged. R lists the available rooms 101 and 202,
// and V2 lists station 2's rooms 201 and 202. The title shows the clicked node's text.
void tst_MainWindow::nodeClickBuildsItsStatement_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<Statement>("statement");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("title");
    const QString rooms = QStringLiteral("Patient_Data..sp_Adm_LoadRooms");
    const QString status = QStringLiteral("Patient_Data..sp_adm_RoomStatus");
    QTest::newRow("patients of a station") << "B2" << admissionStatement({"2", "", "", "", "", "", "", "B", "N", "", "1"})
                                           << QStringList{"A2"} << "SURGICAL WARD";
    QTest::newRow("patients of an accommodation") << "CW" << admissionStatement({"", "W", "", "", "", "", "", "B", "N", "", "1"})
                                                  << QStringList{"A1"} << "WARD";
    QTest::newRow("patients of a service") << "D2" << admissionStatement({"", "", "2", "", "", "", "", "B", "N", "", "1"})
                                           << QStringList{"A2"} << "SURGERY";
    QTest::newRow("available rooms") << "R" << Statement{rooms, {"", "", "", "N"}} << QStringList{"101", "202"}
                                     << "Room Availability";
    QTest::newRow("available rooms of a station") << "E1" << Statement{rooms, {"1", "", "", "N"}} << QStringList{"101"}
                                                  << "MEDICAL WARD";
    QTest::newRow("available rooms of an accommodation") << "FP" << Statement{rooms, {"", "P", "", "N"}}
                                                         << QStringList{"202"} << "PRIVATE";
    QTest::newRow("room status") << "S" << Statement{status, {"", ""}} << QStringList{"101", "102", "201", "202"}
                                 << "Room Status";
    QTest::newRow("room status of a station") << "V2" << Statement{status, {"", "2"}} << QStringList{"201", "202"}
                                              << "SURGICAL WARD";
}

void tst_MainWindow::nodeClickBuildsItsStatement()
{
    QFETCH(QString, node);
    QFETCH(Statement, statement);
    QFETCH(QStringList, listed);
    QFETCH(QString, title);
    seedFixture(db->conn());
    frmMainNew& w = loadWindow();
    w.tvTreeView_NodeClick(w.treeNode(node));
    // Each leaf click adds exactly one history entry after the one Load made.
    QCOMPARE(w.ListHistory.size(), 2);
    QCOMPARE(w.ListHistory.last(), statement);
    QCOMPARE(admissionsListed(w), listed);
    QCOMPARE(w.lblTitle[0].text(), title);
    QCOMPARE(w.statusPanelText(QStringLiteral("Record")), QStringLiteral("Tot.Rec.: %1").arg(listed.size()));
    QVERIFY(w.cmdFind->isEnabled());
}

// Clicking a branch heading or the root already shown leaves history and title alone. Clicking the
// same leaf twice adds only one entry, so a repeated click does not re-run the list.
void tst_MainWindow::branchHeadingAndShownNodeChangeNothing()
{
    seedFixture(db->conn());
    frmMainNew& w = loadWindow();
    for (const QString& key : {QStringLiteral("B"), QStringLiteral("E"), QStringLiteral("A")}) {
        w.tvTreeView_NodeClick(w.treeNode(key));
        QCOMPARE(w.ListHistory.size(), 1);
        QCOMPARE(w.lblTitle[0].text(), QString());
    }
    w.tvTreeView_NodeClick(w.treeNode(QStringLiteral("B1")));
    w.tvTreeView_NodeClick(w.treeNode(QStringLiteral("B1")));
    QCOMPARE(w.ListHistory.size(), 2);
}

// B1 then R makes three entries. Stepping back two and loading with "BACK" re-runs entry 1 without
// adding an entry. A new choice then drops everything after the current position: V1 replaces both
// later entries, leaving two.
void tst_MainWindow::historyDropsLaterEntriesOnNewChoice()
{
    seedFixture(db->conn());
    frmMainNew& w = loadWindow();
    w.tvTreeView_NodeClick(w.treeNode(QStringLiteral("B1")));
    w.tvTreeView_NodeClick(w.treeNode(QStringLiteral("R")));
    QCOMPARE(w.ListHistory.size(), 3);
    // Back twice re-runs the first statement, with the room list's key still chosen.
    w.HistoryPos -= 2;
    w.LoadPatientList(QStringLiteral("BACK"), QStringLiteral("N"), QStringLiteral("1"));
    QCOMPARE(admissionsListed(w), (QStringList{"A1", "A2"}));
    // A1 is confidential, yet its row is Plain here where a fresh patient list makes it Grey.
    QCOMPARE(w.listModel().rowColour(0), PatientListModel::RowColour::Plain);
    w.tvTreeView_NodeClick(w.treeNode(QStringLiteral("V1")));
    QCOMPARE(w.HistoryPos, qint16(2));
    QCOMPARE(w.ListHistory.size(), 2);
    QCOMPARE(w.ListHistory[0], admissionStatement({"", "", "", "", "", "", "", "B", "N", "", "1"}));
    QCOMPARE(w.ListHistory[1].procedure, QStringLiteral("Patient_Data..sp_adm_RoomStatus"));
}

// Fourteen columns. Column 0 shows "!" for confidential rows, and the hidden column 13 holds the
// billed flag. The billed row A2 is highlighted with a yellow (255, 255, 128) background, and the
// confidential row A1 is grey (128, 128, 128). Column widths are set in twips, such as 1700 for
// the last name, and the first row is current after the load.
void tst_MainWindow::listShowsRowsColoursAndCount()
{
    seedFixture(db->conn());
    frmMainNew& w = loadWindow();
    const PatientListModel& list = w.listModel();
    QCOMPARE(list.columnCount(), 14);
    QCOMPARE(w.statusPanelText(QStringLiteral("Record")), QStringLiteral("Tot.Rec.: 2"));
    QVERIFY(w.grdPatient->isEnabled());
    // A1 is confidential, A2 billed while still confined.
    QCOMPARE(list.text(0, 0), QStringLiteral("!"));
    QCOMPARE(list.rowColour(0), PatientListModel::RowColour::Grey);
    QCOMPARE(list.text(1, 13), QStringLiteral("1"));
    QCOMPARE(list.rowColour(1), PatientListModel::RowColour::Highlight);
    QCOMPARE(list.data(list.index(1, 4), Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 128));
    QCOMPARE(list.data(list.index(0, 7), Qt::BackgroundRole).value<QColor>(), QColor(128, 128, 128));
    QCOMPARE(list.text(0, 2), QStringLiteral("AQUINO"));
    QCOMPARE(list.text(0, 6), QStringLiteral("02/29/1980"));
    QCOMPARE(list.text(0, 8), QStringLiteral("05/01/2024"));
    QCOMPARE(list.text(0, 11), QStringLiteral("REYES, JOSE"));
    QCOMPARE(list.text(0, 10), QStringLiteral("H1"));
    QCOMPARE(list.header().value(1), QStringLiteral("Adm.#"));
    QCOMPARE(w.grdPatient->horizontalHeader()->sectionSize(2), 1700 / frmMainNew::TwipsPerPixel);
    QVERIFY(w.grdPatient->horizontalHeader()->isSectionHidden(13));
    QCOMPARE(w.grdPatient->currentIndex().row(), 0);

    // A row both highlighted and marked is yellow, not grey.
    db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbPatient2 SET Confidential = 1 WHERE IDNum = 'A2'"));
    // With A2 now confidential as well, the highlight still wins over the grey.
    w.LoadPatientList(QStringLiteral("Refresh"), QStringLiteral("N"), QStringLiteral("1"));
    QCOMPARE(list.rowColour(1), PatientListModel::RowColour::Highlight);
}

// With no rows the grid is disabled but still shows its header. That header comes from a different
// source, seen in "Adm.# " with a trailing blank.
void tst_MainWindow::emptyPatientListShowsHeaderOnly()
{
    frmMainNew& w = loadWindow();
    QCOMPARE(w.listModel().rowCount(), 0);
    QCOMPARE(w.listModel().columnCount(), 14);
    QCOMPARE(w.listModel().header().value(1), QStringLiteral("Adm.# "));
    QCOMPARE(w.listModel().header().value(12), QStringLiteral("Billing Date"));
    QVERIFY(!w.grdPatient->isEnabled());
    QCOMPARE(w.statusPanelText(QStringLiteral("Record")), QStringLiteral("Tot.Rec.: 0"));
    QCOMPARE(w.grdPatient->horizontalHeader()->sectionSize(0), 600 / frmMainNew::TwipsPerPixel);
}

// The search value is set before Load, so the very first statement carries "bau'" at position 3,
// apostrophe included, and lists nothing. Text typed into the box afterwards is not used by a tree
// click. Only setting SearchValue and reloading with "ADD" filters the B2 list, down to A2.
void tst_MainWindow::searchValueFiltersTheNewStatement()
{
    seedFixture(db->conn());
    frmMainNew& w = FormBase::shared<frmMainNew>();
    w.setItemSearch(QStringLiteral("bau'"));
    w.Load();
    QCOMPARE(w.txtSearch->text(), QStringLiteral("bau'"));
    QCOMPARE(w.ListHistory[0], admissionStatement({"", "", "", "bau'", "", "", "", "B", "N", "", "1"}));
    QCOMPARE(admissionsListed(w), QStringList());
    // Text typed after a tree click is ignored until a search sets the value again.
    w.txtSearch->setText(QStringLiteral("BAU"));
    w.tvTreeView_NodeClick(w.treeNode(QStringLiteral("B2")));
    QCOMPARE(w.ListHistory.last(), admissionStatement({"2", "", "", "", "", "", "", "B", "N", "", "1"}));
    w.SearchValue = QStringLiteral("BAU");
    w.LoadPatientList(QStringLiteral("ADD"), QStringLiteral("N"), QStringLiteral("1"));
    QCOMPARE(admissionsListed(w), QStringList{"A2"});
}

// Rights 3 and 4 govern Edit Admission and Discharge. The room view turns the patient view off and
// switches the search choices to "Room #". It enables the room menu and disables the admission
// menu and patient buttons. Going back to A restores only the buttons the clerk has rights for;
// Print, the report and room status stay off.
void tst_MainWindow::roomViewSwitchesCommands()
{
    seedFixture(db->conn());
    grantRights(db->conn(), Clerk, QStringLiteral("|3|4"));
    frmMainNew& w = loadWindow();
    QVERIFY(!w.commandAllowed(w.menuItem(QStringLiteral("mnuRoom"))));
    QVERIFY(!w.commandAllowed(w.toolbarButton(QStringLiteral("RoomStatus"))));
    w.tvTreeView_NodeClick(w.treeNode(QStringLiteral("R")));
    QVERIFY(!handOver().PatientViewActive);
    QCOMPARE(w.cboSearch->currentText(), QStringLiteral("Room #"));
    QVERIFY(w.menuItem(QStringLiteral("mnuRoom"))->isEnabled());
    QVERIFY(!w.menuItem(QStringLiteral("mnuAdmission"))->isEnabled());
    QVERIFY(!w.commandAllowed(w.toolbarButton(QStringLiteral("Edit Admission"))));
    w.tvTreeView_NodeClick(w.treeNode(QStringLiteral("A")));
    QVERIFY(handOver().PatientViewActive);
    QVERIFY(w.menuItem(QStringLiteral("mnuAdmission"))->isEnabled());
    // Back in the patients, only the buttons the clerk holds rights for come back.
    QVERIFY(w.commandAllowed(w.toolbarButton(QStringLiteral("Edit Admission"))));
    QVERIFY(w.commandAllowed(w.toolbarButton(QStringLiteral("Discharge"))));
    QVERIFY(!w.commandAllowed(w.toolbarButton(QStringLiteral("Print"))));
    // The report button and the room status button follow their rights (16, 15) too.
    QVERIFY(!w.commandAllowed(w.toolbarButton(QStringLiteral("SummaryOfRoomTransfer"))));
    w.tvTreeView_NodeClick(w.treeNode(QStringLiteral("R")));
    QVERIFY(!w.commandAllowed(w.toolbarButton(QStringLiteral("RoomStatus"))));
}

// Rights text is split at '|' and each piece is trimmed. A piece counts only if it is a plain
// number from 1 to 19, written without a leading zero or sign. So "|05|20|0| |19" grants only 19.
// A right given twice counts once.
void tst_MainWindow::rightsEnableExactlyTheirCommands_data()
{
    QTest::addColumn<QString>("rightsText");
    QTest::addColumn<QList<int>>("granted");
    QTest::newRow("no rights row") << QString() << QList<int>{};
    QTest::newRow("three rights") << "|1|3|16" << QList<int>{1, 3, 16};
    QTest::newRow("blanks around a number") << "| 4 |  18" << QList<int>{4, 18};
    QTest::newRow("leading zero, above 19, zero and blanks") << "|05|20|0| |19" << QList<int>{19};
    QTest::newRow("a right twice") << "|7|7" << QList<int>{7};
    QTest::newRow("two of the reservation rights") << "|12|14" << QList<int>{12, 14};
    QTest::newRow("letters and signs") << "|A|+2|2.0|-3" << QList<int>{};
    QTest::newRow("every right") << "|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19"
                                 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
}

void tst_MainWindow::rightsEnableExactlyTheirCommands()
{
    QFETCH(QString, rightsText);
    QFETCH(QList<int>, granted);
    if (!rightsText.isNull())
        grantRights(db->conn(), Clerk, rightsText);
    // Rows of another clerk and stale rows of this one do not count.
    grantRights(db->conn(), QStringLiteral("OTHER"), QStringLiteral("|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19"));
    db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmDumpUserRights (EmployeeID, RightsID) VALUES (?, '15')"),
                       {Clerk});
    frmMainNew& w = loadWindow();

    // Entry right-1 names the menu item that right governs and, where there is one, the toolbar
    // button with the same effect.
    const QList<std::pair<const char*, const char*>> commands{
        {"mnuFileNew", "New"}, {"mnuDischargeNonPatient", nullptr}, {"mnuAdmissionEdit", "Edit Admission"},
        {"mnuAdmissionDischarge", "Discharge"}, {"mnuAdmissionTransfer", "Transfer"},
        {"mnuAdmissionRevokeAdm", "RevokeAdmission"}, {"mnuAdmissionRevokeDcr", "RevokeDischarge"},
        {"mnuAdmissionViewPxInfo", nullptr}, {"mnuAdmissionDataSheet", "Print"}, {"mnuPatientsOldAccounts", nullptr},
        {"mnuBirthCertificate", nullptr}, {"mnuNewReservation", nullptr}, {"mnuEditReservation", nullptr},
        {"mnuCancelReservation", nullptr}, {"mnuRoomUpdate", nullptr}, {"mnuReport", "SummaryOfRoomTransfer"},
        {"mnuAdmitNonPatient", nullptr}, {"mnuView", nullptr}, {"mnuRoomViewInfo", nullptr}};
    for (int right = 1; right <= 19; ++right) {
        const auto& [item, button] = commands[right - 1];
        const bool expected = granted.contains(right);
        QVERIFY2(w.commandAllowed(w.menuItem(QLatin1String(item))) == expected, item);
        if (button)
            QVERIFY2(w.commandAllowed(w.toolbarButton(QLatin1String(button))) == expected, button);
    }
    // The two whole menus show the effect at once; a hidden item stays hidden.
    QCOMPARE(w.menuItem(QStringLiteral("mnuView"))->isEnabled(), granted.contains(18));
    QCOMPARE(w.menuItem(QStringLiteral("mnuReport"))->isEnabled(), granted.contains(16));
    QVERIFY(!w.menuItem(QStringLiteral("mnuPatientsOldAccounts"))->isVisible());
    QVERIFY(!w.menuItem(QStringLiteral("mnuBirthCertificate"))->isVisible());
    // Buttons no right governs keep their state.
    QVERIFY(w.toolbarButton(QStringLiteral("Refresh"))->isEnabled());
    // The pending reservations need no right; their commands into the reservation window follow
    // the rights of New (12), Edit (13) and Cancel Reservation (14).
    const struct
    {
        int index;
        int right;
    } pendingCommands[] = {{2, 12}, {3, 13}, {0, 13}, {4, 14}};
    // The handler runs when the pending reservations dialog is shown modally. It checks the
    // buttons, then unloads the dialog so the menu trigger can return.
    prompts->onModal(QStringLiteral("frmPendingRoomReservation"), [&](QDialog& shown) {
        auto& pending = static_cast<frmPendingRoomReservation&>(shown);
        for (const auto& command : pendingCommands)
            QVERIFY2(pending.cmdOptions[command.index].isEnabled() == granted.contains(command.right),
                     qPrintable(pending.cmdOptions[command.index].text()));
        pending.Unload();
    });
    w.menuItem(QStringLiteral("mnuPendingRoomReservation"))->trigger();
    prompts->verify();

    // Loading replaces the clerk's dumped rights with one row per non-blank piece, valid or not.
    // For example, "|05|20|0| |19" dumps 4 rows while granting only 19. For "no rights row" the
    // count of 0 shows the stale 15 row is gone.
    Recordset dump = db->conn().query(QStringLiteral("SELECT RightsID FROM Patient_Data.tbAdmDumpUserRights "
                                                     "WHERE EmployeeID = ?"), {Clerk});
    // Every piece of the text but a blank one is dumped, whatever it holds; the rights read them.
    int pieces = 0;
    for (const QString& piece : rightsText.split(QLatin1Char('|')))
        pieces += piece.trimmed().isEmpty() ? 0 : 1;
    QCOMPARE(dump.RecordCount(), pieces);
}

void tst_MainWindow::unwiredCommandsStayDisabled()
{
    grantRights(db->conn(), Clerk, QStringLiteral("|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19"));
    siteSettings().RptOtherPatientByReligion = true;
    // Every command has its handler by now; a report command whose window is not registered
    // has none.
    const QString religion = QStringLiteral("frmSelectReligion");
    // The religion report's opener is taken out so that menu item has no handler. The scope guard
    // puts it back even when a check fails, so later tests see it registered.
    const ReportDialogOpener registered = *ReportDialogs::instance().find(religion);
    ReportDialogs::instance().remove(religion);
    const auto restore = qScopeGuard([&] { ReportDialogs::instance().add(religion, registered); });
    frmMainNew& w = loadWindow();
    QAction* unwired = w.menuItem(QStringLiteral("mnuPatientByReligion"));
    // Rights allow the command, yet it stays disabled because nothing handles it; wiring a handler
    // enables it.
    QVERIFY(w.commandAllowed(unwired));
    QVERIFY(!unwired->isEnabled());
    QVERIFY(w.menuItem(QStringLiteral("mnuFileExit"))->isEnabled());
    QVERIFY(w.menuItem(QStringLiteral("mnuViewRefresh"))->isEnabled());

    int runs = 0;
    w.wireCommand(QStringLiteral("mnuPatientByReligion"), [&runs] { ++runs; });
    QVERIFY(unwired->isEnabled());
    unwired->trigger();
    QCOMPARE(runs, 1);

    // A toolbar key runs whatever handler its command has now.
    QAction* transfer = w.menuItem(QStringLiteral("mnuAdmissionTransfer"));
    w.wireCommand(QStringLiteral("mnuAdmissionTransfer"), [&runs] { ++runs; });
    QVERIFY(w.toolbarButton(QStringLiteral("Transfer"))->isEnabled());
    // The toolbar click leaves the handed-over current admission empty after running the handler.
    handOver().CurrentIDNum = QStringLiteral("A1");
    w.tbToolBar_ButtonClick(QStringLiteral("Transfer"));
    QCOMPARE(runs, 2);
    QCOMPARE(handOver().CurrentIDNum, QString());

    // A command that meets a database error tells the clerk and leaves the window as it was,
    // from the menu and from the toolbar alike.
    w.wireCommand(QStringLiteral("mnuAdmissionTransfer"), [] { throw DbError(QStringLiteral("server closed the connection unexpectedly")); });
    prompts->expectMessage(QStringLiteral("server closed the connection unexpectedly"), vbOK)
        .expectMessage(QStringLiteral("server closed the connection unexpectedly"), vbOK);
    transfer->trigger();
    w.toolbarButton(QStringLiteral("Transfer"))->trigger();
    prompts->verify();
    QVERIFY(w.isLoaded());
}

// The notification buttons have no text; the NICU one also has no tooltip. Only the clean-room
// button is visible at start, and each is wired when the window is built.
void tst_MainWindow::notificationButtonsAtTheToolbarsEnd_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<bool>("shownAtStart");
    QTest::addColumn<bool>("wiredAtLoad");
    QTest::newRow("communication") << "fbtnCommunication" << "Communication" << false << true;
    QTest::newRow("clean room") << "flbRoomClean" << "Clean Room" << true << true;
    QTest::newRow("neonatal unit") << "fbtnNICUCommunication" << "" << false << true;
    QTest::newRow("discharge status") << "fltbtnDischargeStatus" << "Discharge Status" << false << true;
}

void tst_MainWindow::notificationButtonsAtTheToolbarsEnd()
{
    QFETCH(QString, name);
    QFETCH(QString, tooltip);
    QFETCH(bool, shownAtStart);
    QFETCH(bool, wiredAtLoad);
    frmMainNew& w = loadWindow();
    QAction* button = w.tbToolBar->findChild<QAction*>(name);
    QVERIFY(button);
    const QList<QAction*> strip = w.tbToolBar->actions();
    // Each notification button sits after the report button, at the end of the toolbar.
    QVERIFY(strip.indexOf(button) > strip.indexOf(w.toolbarButton(QStringLiteral("SummaryOfRoomTransfer"))));
    QCOMPARE(button->text(), QString());
    QCOMPARE(button->toolTip(), tooltip);
    QCOMPARE(button->isVisible(), shownAtStart);
    // Shown by its poller, the button opens its window: every button's command is wired when
    // the window is built, and a command wired again runs its new handler.
    button->setVisible(true);
    QCOMPARE(button->isEnabled(), wiredAtLoad);
    int runs = 0;
    w.wireCommand(name, [&runs] { ++runs; });
    QVERIFY(button->isEnabled());
    button->trigger();
    QCOMPARE(runs, 1);
}

// The report switches are set before Load because the menu's visibility is settled then. The
// checks pin which items show for this mix of switches, and that items with no switch stay
// visible.
void tst_MainWindow::reportSwitchesShowAndHideItems()
{
    siteSettings().RptDailyAdmLogBook = true;
    siteSettings().RptDailyReportOfPatientType = false;
    siteSettings().RptStatAdmissionLogBook = true;
    siteSettings().RptOtherDefectiveRooms = true;
    frmMainNew& w = loadWindow();
    QVERIFY(w.menuItem(QStringLiteral("mnuDailyLogbook"))->isVisible());
    QVERIFY(!w.menuItem(QStringLiteral("mnuReportAdmissionList"))->isVisible());
    QVERIFY(!w.menuItem(QStringLiteral("mnuDailyPatientType"))->isVisible());
    QVERIFY(w.menuItem(QStringLiteral("mnuAdmLogbook"))->isVisible());
    QVERIFY(w.menuItem(QStringLiteral("mnublnDefectiveRooms"))->isVisible());
    QVERIFY(!w.menuItem(QStringLiteral("mnuPhicMemberMonitoring"))->isVisible());
    // Items without a switch keep their state at start.
    for (const char* item : {"mnuCensusRoomStatus", "mnuMonthlyMonitoringPhicMember", "mnuSummaryAdmission",
                             "mnuListOfRevokeAdmission"})
        QVERIFY2(w.menuItem(QLatin1String(item))->isVisible(), item);
    QVERIFY(!w.menuItem(QStringLiteral("mnuReports"))->isVisible());
    QVERIFY(!w.menuItem(QStringLiteral("mnuMonthlySummaryOfActivities"))->isVisible());
}

void tst_MainWindow::placementDefaultsAndStoredValues()
{
    frmMainNew& w = loadWindow();
    // The default placement is 1000 twips from the left and top with a size of 6500 twips, divided
    // by 15 into pixels. The geometry sits one pixel further on each edge.
    QCOMPARE(w.geometry(), QRect(1000 / 15 + 0, 1000 / 15 + 0, 6500 / 15, 6500 / 15).adjusted(1, 1, 1, 1));
    QCOMPARE(w.tvTreeView->width() * frmMainNew::TwipsPerPixel, 2205);
    QCOMPARE(w.grdPatient->x() * frmMainNew::TwipsPerPixel, 2280);
    QVERIFY(handOver().WithBarcode);
    QVERIFY(w.menuItem(QStringLiteral("mnuWithBarcode"))->isChecked());

    // The clerk turns With Barcode off and leaves; the next session starts from there.
    w.menuItem(QStringLiteral("mnuWithBarcode"))->trigger();
    QVERIFY(!handOver().WithBarcode);
    w.setGeometry(100, 80, 900, 700);
    prompts->expectMessage(QStringLiteral("Are you sure you want to exit?"), vbYes);
    QVERIFY(w.Unload());
    // Placement is stored in twips: 100, 80, 900 and 700 pixels times 15 give 1500, 1200, 13500
    // and 10500. The splitter stays at its default of 2205. Barcode is stored as the text "False",
    // and PatientView is not written.
    QSettings stored(QSettings::UserScope, QCoreApplication::organizationName(), QStringLiteral("Admission"));
    // The user's alone.
    QCOMPARE(QFileInfo(stored.fileName()).permissions() & QFile::Permissions(0x7077), QFile::ReadOwner | QFile::WriteOwner);
    stored.beginGroup(QStringLiteral("Settings"));
    QCOMPARE(stored.value(QStringLiteral("MainLeft")).toString(), QStringLiteral("1500"));
    QCOMPARE(stored.value(QStringLiteral("MainTop")).toString(), QStringLiteral("1200"));
    QCOMPARE(stored.value(QStringLiteral("MainWidth")).toString(), QStringLiteral("13500"));
    QCOMPARE(stored.value(QStringLiteral("MainHeight")).toString(), QStringLiteral("10500"));
    QCOMPARE(stored.value(QStringLiteral("Barcode")).toString(), QStringLiteral("False"));
    QCOMPARE(stored.value(QStringLiteral("MainSplitter")).toString(), QStringLiteral("2205"));
    QVERIFY(!stored.contains(QStringLiteral("PatientView")));

    // A second session is built by hand: release the window, reset the session, put the connection
    // and clerk back, and load again. The new window must take the stored geometry and barcode
    // choice.
    FormBase::releaseAll();
    resetSession();
    session().conn = &db->conn();
    session().CurrentEmployeeCode = Clerk;
    frmMainNew& again = loadWindow();
    QCOMPARE(again.geometry(), QRect(100, 80, 900, 700));
    QVERIFY(!handOver().WithBarcode);
    QVERIFY(!again.menuItem(QStringLiteral("mnuWithBarcode"))->isChecked());
}

// A stored splitter of 100 twips is below the tree's 1500-twip minimum. The tree is clamped to
// 1500 while the bar keeps 100, and the stored PatientView value does not stop the patient view.
// The window is 433 pixels, or 6495 twips, wide. So a drag stops the bar at 5995 and the tree at
// 4995, and a drag left stops the bar at 500. That 500 is what exit stores.
void tst_MainWindow::splitterStoredUnclamped()
{
    {
        QSettings stored(QSettings::UserScope, QCoreApplication::organizationName(), QStringLiteral("Admission"));
        stored.setValue(QStringLiteral("Settings/MainSplitter"), QStringLiteral("100"));
        stored.setValue(QStringLiteral("Settings/PatientView"), QStringLiteral("2"));
    }
    frmMainNew& w = loadWindow();
    QCOMPARE(w.tvTreeView->width() * frmMainNew::TwipsPerPixel, 1500);
    QCOMPARE(w.splitterBarLeft(), 100);
    QVERIFY(handOver().PatientViewActive);

    // A drag far to the right stops the bar 500 short of the edge; the tree stops 1500 short.
    w.imgSplitter_MouseDown();
    QVERIFY(w.picSplitter->isVisibleTo(&w));
    w.imgSplitter_MouseMove(100000);
    QCOMPARE(w.splitterBarLeft(), 6495 - 500);
    w.imgSplitter_MouseUp();
    QVERIFY(!w.picSplitter->isVisibleTo(&w));
    QCOMPARE(w.tvTreeView->width() * frmMainNew::TwipsPerPixel, 6495 - 1500);
    w.imgSplitter_MouseDown();
    w.imgSplitter_MouseMove(-100000);
    QCOMPARE(w.splitterBarLeft(), 500);
    w.imgSplitter_MouseUp();
    QCOMPARE(w.tvTreeView->width() * frmMainNew::TwipsPerPixel, 1500);

    prompts->expectMessage(QStringLiteral("Are you sure you want to exit?"), vbYes);
    QVERIFY(w.Unload());
    QSettings stored(QSettings::UserScope, QCoreApplication::organizationName(), QStringLiteral("Admission"));
    QCOMPARE(stored.value(QStringLiteral("Settings/MainSplitter")).toString(), QStringLiteral("500"));
}

// A stored position that is not a number stops the load with a "Type mismatch" message. The window
// is not loaded and the login row gets no logout time.
void tst_MainWindow::unreadableSettingEndsTheLoad()
{
    {
        QSettings stored(QSettings::UserScope, QCoreApplication::organizationName(), QStringLiteral("Admission"));
        stored.setValue(QStringLiteral("Settings/MainLeft"), QStringLiteral("left"));
    }
    db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LoginDate) "
                                      "VALUES (1, ?, ?)"),
                       {Clerk, SqlDate::bind(QDateTime(QDate(2024, 5, 1), QTime(8, 0)))});
    session().LogSequence = 1;
    prompts->expectMessage(QStringLiteral("Type mismatch"), vbOK);
    frmMainNew& w = loadWindow();
    QVERIFY(!w.isLoaded());
    prompts->verify();
    QVERIFY(db->conn().query(QStringLiteral("SELECT LogOutDate FROM Patient_Data.tbAdm_UserLogin")).isNull(
        QStringLiteral("LogOutDate")));
}

// A resize to 2000 twips is widened to the 3000-twip minimum. The tree keeps 1500 and the grid
// takes 1260; QTRY_COMPARE waits for the resize to be applied.
void tst_MainWindow::narrowWindowWidensToMinimum()
{
    frmMainNew& w = loadWindow();
    w.setWindowState(Qt::WindowNoState);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.resize(2000 / frmMainNew::TwipsPerPixel, w.height());
    QTRY_COMPARE(w.width() * frmMainNew::TwipsPerPixel, 3000);
    QCOMPARE(w.width() * frmMainNew::TwipsPerPixel, 3000);
    QCOMPARE(w.tvTreeView->width() * frmMainNew::TwipsPerPixel, 1500);
    QCOMPARE(w.grdPatient->width() * frmMainNew::TwipsPerPixel, 1260);
    QVERIFY(w.tvTreeView->height() > 0);
}

// Exit writes the server clock's noon as the logout time only on row 7, the session's own login.
// Row 8 of the same clerk and the other clerk's row stay open. The session's user and code search
// objects are freed, and all three timers stop.
void tst_MainWindow::exitYesClosesOnlyThisSessionsLogin()
{
    const QDateTime morning(QDate(2024, 5, 1), QTime(8, 0));
    insertRows(db->conn(), QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LoginDate, Remarks) "
                                          "VALUES (?, ?, ?, 'LogIn:')"),
               {{7, Clerk, SqlDate::bind(morning)}, {8, Clerk, SqlDate::bind(morning.addSecs(60))},
                {9, QStringLiteral("OTHER"), SqlDate::bind(morning)}});
    session().LogSequence = 7;
    session().CurrentUser = std::make_unique<clsCurrentUser>();
    session().CodeSearch = std::make_unique<clsCodeSearch>();
    const QDateTime noon(QDate(2024, 5, 1), QTime(12, 0));
    Clock::setServerNow(noon);
    frmMainNew& w = loadWindow();
    prompts->expectMessage(QStringLiteral("Are you sure you want to exit?"), vbYes);
    QVERIFY(w.Unload());
    // The server clock override is lifted before the checks, so a failing check cannot leave it
    // set for the next test.
    Clock::setServerNow(std::nullopt);

    const ScriptedPrompt::Shown& question = prompts->shown().last();
    QCOMPARE(question.buttons, int(vbYesNo));
    QCOMPARE(question.icon, int(vbQuestion));
    QCOMPARE(question.title, QString());
    Recordset rs = db->conn().query(QStringLiteral("SELECT LogSequence, LogOutDate FROM Patient_Data.tbAdm_UserLogin "
                                                   "ORDER BY LogSequence"));
    QCOMPARE(rs.dateTime(QStringLiteral("LogOutDate")), noon);
    rs.MoveNext();
    QVERIFY(rs.isNull(QStringLiteral("LogOutDate")));
    rs.MoveNext();
    QVERIFY(rs.isNull(QStringLiteral("LogOutDate")));
    QVERIFY(!session().CurrentUser);
    QVERIFY(!session().CodeSearch);
    QVERIFY(!w.timerRefresh->isActive());
    QVERIFY(!w.tmrCheckCommunication->isActive());
    QVERIFY(!w.tmrCommunicationPic->isActive());
}

// Answering No keeps the window, the session's user and the open login, and writes no placement.
// The close box asks the same question with the same effect.
void tst_MainWindow::exitNoKeepsWindowAndLogin()
{
    db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LoginDate) "
                                      "VALUES (3, ?, ?)"),
                       {Clerk, SqlDate::bind(QDateTime(QDate(2024, 5, 1), QTime(8, 0)))});
    session().LogSequence = 3;
    session().CurrentUser = std::make_unique<clsCurrentUser>();
    frmMainNew& w = loadWindow();
    prompts->expectMessage(QStringLiteral("Are you sure you want to exit?"), vbNo);
    w.menuItem(QStringLiteral("mnuFileExit"))->trigger();
    QVERIFY(w.isLoaded());
    QVERIFY(session().CurrentUser);
    QVERIFY(db->conn().query(QStringLiteral("SELECT LogOutDate FROM Patient_Data.tbAdm_UserLogin")).isNull(
        QStringLiteral("LogOutDate")));
    QSettings stored(QSettings::UserScope, QCoreApplication::organizationName(), QStringLiteral("Admission"));
    QVERIFY(!stored.contains(QStringLiteral("Settings/MainLeft")));

    // The close box asks the same question.
    prompts->expectMessage(QStringLiteral("Are you sure you want to exit?"), vbNo);
    w.show();
    w.close();
    QVERIFY(w.isLoaded());
    prompts->verify();
}

// The timer's timeout signal is emitted directly. The reload keeps the highlighted admission by
// its number even after a new row sorts above it, and adds no history entry. Activating the window
// reloads the same way. A new tree choice puts the first row current instead.
void tst_MainWindow::refreshKeepsHighlightedAdmission()
{
    seedFixture(db->conn());
    frmMainNew& w = loadWindow();
    w.grdPatient->setCurrentIndex(w.listModel().index(1, 1));
    QCOMPARE(currentAdmission(w), QStringLiteral("A2"));

    // A new admission sorts before the highlighted one; the minute ticks.
    db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES ('H0', 'ABAD', 'AL')"));
    db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, RoomID) VALUES ('A0', 'H0', '202')"));
    QMetaObject::invokeMethod(w.timerRefresh, "timeout");
    QCOMPARE(admissionsListed(w), (QStringList{"A0", "A1", "A2"}));
    QCOMPARE(currentAdmission(w), QStringLiteral("A2"));
    QCOMPARE(w.ListHistory.size(), 1);

    // So does the return to the window from another one.
    db->conn().execute(QStringLiteral("DELETE FROM Patient_Data.tbPatient WHERE IDNum = 'A0'"));
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &activate);
    QCOMPARE(admissionsListed(w), (QStringList{"A1", "A2"}));
    QCOMPARE(currentAdmission(w), QStringLiteral("A2"));

    // A new choice starts at the top.
    w.tvTreeView_NodeClick(w.treeNode(QStringLiteral("B1")));
    w.tvTreeView_NodeClick(w.treeNode(QStringLiteral("A")));
    QCOMPARE(currentAdmission(w), QStringLiteral("A1"));
}

// When the highlighted admission is no longer in the list, the reload falls back to the first row.
void tst_MainWindow::refreshFallsBackToFirstRowWhenAdmissionLeft()
{
    seedFixture(db->conn());
    frmMainNew& w = loadWindow();
    w.grdPatient->setCurrentIndex(w.listModel().index(1, 1));
    db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = AdmDate WHERE IDNum = 'A2'"));
    QMetaObject::invokeMethod(w.timerRefresh, "timeout");
    QCOMPARE(admissionsListed(w), QStringList{"A1"});
    QCOMPARE(currentAdmission(w), QStringLiteral("A1"));
}

// Another window's save is under way (its message loop runs the timer): the minute's reload
// waits rather than read inside that transaction, and runs at the next tick after it.
void tst_MainWindow::refreshWaitsWhileASaveIsOpen()
{
    seedFixture(db->conn());
    frmMainNew& w = loadWindow();
    {
        Transaction save(db->conn());
        db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = AdmDate WHERE IDNum = 'A2'"));
        QMetaObject::invokeMethod(w.timerRefresh, "timeout");
        QCOMPARE(admissionsListed(w), (QStringList{"A1", "A2"}));
        save.commit();
    }
    QMetaObject::invokeMethod(w.timerRefresh, "timeout");
    QCOMPARE(admissionsListed(w), QStringList{"A1"});
}

// While the window is loaded, the services pointer is the window itself. Hiding twice still leaves
// the list controls hidden rather than toggling them, and the status bar is never hidden.
// Releasing the forms clears the pointer to null.
void tst_MainWindow::hideAndShowControlsThroughServices()
{
    frmMainNew& w = loadWindow();
    QCOMPARE(mainWindowServices(), static_cast<MainWindowServices*>(&w));
    mainWindowServices()->HideControls();
    mainWindowServices()->HideControls();
    for (QWidget* control : {static_cast<QWidget*>(w.grdPatient), static_cast<QWidget*>(w.tvTreeView),
                             static_cast<QWidget*>(&w.lblTitle[0]), w.picTitles})
        QVERIFY(control->isHidden());
    QVERIFY(!w.sbStatusBar->isHidden());
    mainWindowServices()->ShowControls();
    for (QWidget* control : {static_cast<QWidget*>(w.grdPatient), static_cast<QWidget*>(w.tvTreeView),
                             static_cast<QWidget*>(&w.lblTitle[0]), w.picTitles})
        QVERIFY(!control->isHidden());
    FormBase::releaseAll();
    QCOMPARE(mainWindowServices(), nullptr);
}

// Right 1 allows New. The search window opens modally over the hidden list controls. Leftover
// names and the handed-over hospital number are cleared before it shows. Closing it without
// admitting shows the list again.
void tst_MainWindow::newAdmissionSearchesOverAnEmptyWindow()
{
    grantRights(db->conn(), Clerk, QStringLiteral("|1"));
    frmMainNew& w = loadWindow();
    const QList<QWidget*> list{w.grdPatient, w.tvTreeView, &w.lblTitle[0], w.picTitles};
    // What an earlier caller left in the search is not handed to the new admission.
    frmMasterSearch& search = FormBase::shared<frmMasterSearch>();
    search.setLastName(QStringLiteral("CRUZ"));
    search.setHospNumber(QStringLiteral("1001"));
    handOver().CurrentHospNum = QStringLiteral("1001");
    prompts->onModal(QStringLiteral("frmMasterSearch"), [&](QDialog&) {
        for (QWidget* control : list)
            QVERIFY(control->isHidden());
        QCOMPARE(handOver().CurrentHospNum, QString());
        QCOMPARE(search.txtName[0].text(), QString());
        QCOMPARE(search.txtHospNum->text(), QString());
        search.Command1[frmMasterSearch::Close].click();
    });
    w.menuItem(QStringLiteral("mnuFileNew"))->trigger();
    prompts->verify();
    // Closed without an admission: the list is back.
    for (QWidget* control : list)
        QVERIFY(!control->isHidden());
}

// Both help commands show the same no-help message, captioned with the window title and the
// information icon. About shows the version text.
void tst_MainWindow::helpCommandsShowNoHelpMessage()
{
    frmMainNew& w = loadWindow();
    const QString noHelp = QStringLiteral("Unable to display Help Contents. There is no Help associated with this project.");
    prompts->expectMessage(noHelp, vbOK).expectMessage(noHelp, vbOK).expectMessage(QStringLiteral("Version " KORVIS_VERSION), vbOK);
    w.menuItem(QStringLiteral("mnuHelpContents"))->trigger();
    w.menuItem(QStringLiteral("mnuHelpSearchForHelpOn"))->trigger();
    w.menuItem(QStringLiteral("mnuHelpAbout"))->trigger();
    prompts->verify();
    QCOMPARE(prompts->shown()[0].title, w.windowTitle());
    QCOMPARE(prompts->shown()[0].icon, int(vbInformation));
    QCOMPARE(prompts->shown()[2].text, QStringLiteral("Version " KORVIS_VERSION));
}

// With the demo data and the ADMIN employee, the patient list has 13 rows and the view menu and
// room information are allowed. Room 103 has no beds left and is absent from the available rooms,
// while 101 is listed.
void tst_MainWindow::demoDataShowsTheWard()
{
    Suite::seedDemoData(db->conn());
    session().CurrentEmployeeCode = QStringLiteral("ADMIN");
    frmMainNew& w = loadWindow();
    QCOMPARE(w.listModel().rowCount(), 13);
    QCOMPARE(w.statusPanelText(QStringLiteral("User")), QStringLiteral("User: MARIA S. CRUZ"));
    QVERIFY(w.menuItem(QStringLiteral("mnuView"))->isEnabled());
    QVERIFY(w.commandAllowed(w.menuItem(QStringLiteral("mnuRoomViewInfo"))));
    Recordset full = db->conn().query(QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = '103'"));
    QCOMPARE(full.integer(QStringLiteral("BedsLeft")), 0);
    w.tvTreeView_NodeClick(w.treeNode(QStringLiteral("R")));
    QVERIFY(!admissionsListed(w).contains(QStringLiteral("103")));
    QVERIFY(admissionsListed(w).contains(QStringLiteral("101")));

    // A look at the window as a clerk sees it: KORVIS_SNAPSHOT=<folder> keeps pictures there.
    const QString folder = qEnvironmentVariable("KORVIS_SNAPSHOT");
    // Pictures are taken only when the environment variable names a folder; otherwise this block
    // is skipped.
    if (!folder.isEmpty()) {
        w.tvTreeView_NodeClick(w.treeNode(QStringLiteral("A")));
        w.tvTreeView->expandAll();
        w.resize(1400, 800);
        w.grab().save(folder + QStringLiteral("/mainwindow-patients.png"));
        w.tvTreeView_NodeClick(w.treeNode(QStringLiteral("S")));
        w.grab().save(folder + QStringLiteral("/mainwindow-rooms.png"));
    }
}

// The demo data turns on every report switch, so once the switches are loaded the only report item
// out of reach is the monthly summary, which the menu layout hides.
void tst_MainWindow::demoSiteListsEveryReport()
{
    Suite::seedDemoData(db->conn());
    session().CurrentEmployeeCode = QStringLiteral("ADMIN");
    LoadReportSetup();
    for (const SwitchColumn& reportSwitch : reportSwitchColumns())
        QVERIFY2(siteSettings().*reportSwitch.value, reportSwitch.column);
    frmMainNew& w = loadWindow();
    const auto* reports = w.menuBar->findChild<QMenu*>(QStringLiteral("mnuReport"));
    QVERIFY(reports);
    QVERIFY(reports->menuAction()->isEnabled());
    // The monthly summary of activities is hidden by the menu's layout, whatever the switches.
    QCOMPARE(itemsOutOfReach(*reports), QStringList{QStringLiteral("mnuMonthlySummaryOfActivities")});
    for (const char* item : {"mnuMonSumHospStat", "mnuAdmLogbook", "mnuStatisticsByStation", "mnuMonthlyOccupancy",
                             "mnuFinancialReport"})
        QVERIFY2(w.menuItem(QLatin1String(item))->isVisible(), item);
}

} // namespace tst_mainwindow

KORVIS_TEST_MAIN(tst_mainwindow::tst_MainWindow)
#include "tst_mainwindow.moc"
