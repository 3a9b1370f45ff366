/*
 * Drives the admission main window's patient list through its search box, grid, tree, views menu
 * and history, and checks the statement each list load records and the rows it shows. Before each
 * test, init points the shared session at a fresh test database, a clerk holding every right, and
 * new admission and patient-class objects, and it sends user settings to a temporary folder. After
 * each test, cleanup releases the shared forms and then tears those objects down in reverse. Tests
 * seed rows with seedNames or the admission fixture, load or show the shared frmMainNew, and act
 * through keys, clicks, menu items or direct calls. They then compare ListHistory, the listed
 * admission numbers, the hand-over's current numbers or session fields. ScriptedPrompt answers
 * modal forms and message boxes, and the messages it expects must be queued before the action that
 * shows them.
 */
#include "TestMain.h"
#include "admission/intake/frmAdmitPatient.h"
#include "admission/intake/frmMasterSearch.h"
#include "core/HandOver.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "mainwindow/PatientListModel.h"
#include "mainwindow/frmMainNew.h"
#include "platform/components/clsAdmission.h"
#include "platform/components/clsPatientClass.h"
#include "platform/suite/Suite.h"
#include "AdmissionFixture.h"
#include "ScriptedPrompt.h"
#include "LoggedInUser.h"
#include "TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace tst_mainwindowsearch {

using Statement = frmMainNew::ListStatement;

namespace {

// Used both as the logged-in clerk's code and as the EmployeeID of the rights row, so the window
// finds the rights inserted in init.
const QString Clerk = QStringLiteral("CLERK1");
// Pipe-separated right numbers 1 to 19, stored for the clerk in init so that every test runs with
// all of them rather than any subset.
const QString EveryRight = QStringLiteral("|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19");

// Four confined patients whose last names share their first letters, and one discharged.
void seedNames(Conn& conn)
{
    // Two stations; tree node B1 lists station 1's admissions and B2 station 2's, as
    // backAndForwardWalkTheHistory shows when B2 lists only the room 201 admissions.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES (?, ?)"),
               {{"1", "MEDICAL WARD"}, {"2", "SURGICAL WARD"}});
    // Room 101 is on station 1 and room 201 on station 2; each has 4 beds with 2 left, which
    // loadSelectedRoomLoadsTheRoomObject reads back as BedsLeft.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, "
                                    "BedCapacity, BedsLeft, RoomStatus) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {{"101", "1", "W", "800.0000", 4, 2, "A"}, {"201", "2", "W", "800.0000", 4, 2, "A"}});
    // The last names narrow step by step: S matches SALAZAR, SANTIAGO and SANTOS, SANT matches the
    // last two, SANTO only SANTOS, and R only REYES.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, BirthDate) "
                                    "VALUES (?, ?, ?, ?)"),
               {{"H1", "SALAZAR", "LUZ", SqlDate::bind(QDate(1970, 1, 1))},
                {"H2", "SANTIAGO", "ROSA", SqlDate::bind(QDate(1980, 1, 1))},
                {"H3", "SANTOS", "JUAN", SqlDate::bind(QDate(1990, 1, 1))},
                {"H4", "REYES", "ANA", SqlDate::bind(QDate(2000, 1, 1))},
                {"H5", "CRUZ", "ELLA", SqlDate::bind(QDate(1960, 1, 1))}});
    // One admission time for every row, so ordering among these rows never depends on admission
    // date.
    const QDateTime admitted(QDate(2024, 5, 1), QTime(8, 30));
    // A1 to A4 get an invalid QDateTime as discharge date and are the confined rows of the default
    // list, in last-name order A4, A1, A2, A3. A5 is discharged two days after admission, so it
    // appears only in the all or discharged views.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID) "
                                    "VALUES (?, ?, ?, ?, ?)"),
               {{"A1", "H1", SqlDate::bind(admitted), SqlDate::bind(QDateTime()), "101"},
                {"A2", "H2", SqlDate::bind(admitted), SqlDate::bind(QDateTime()), "101"},
                {"A3", "H3", SqlDate::bind(admitted), SqlDate::bind(QDateTime()), "201"},
                {"A4", "H4", SqlDate::bind(admitted), SqlDate::bind(QDateTime()), "201"},
                {"A5", "H5", SqlDate::bind(admitted), SqlDate::bind(admitted.addDays(2)), "101"}});
}

// Admission numbers of the two rows seedAdmissions adds on top of the fixture;
// rowHelpersReadTheHighlightedRow highlights them to check the blocklist and earlier-discharge
// answers.
const QString BlocklistedIDNum = QStringLiteral("20000005");
const QString ReturningIDNum = QStringLiteral("20000006");

// The admission fixture, with the blocklisted patient and the returning one confined again:
// neither of the two new admissions has a second row.
void seedAdmissions(Conn& conn)
{
    using namespace AdmissionFixture;
    // The fixture goes in first because the new tbPatient rows refer to its hospital numbers, its
    // free room and its visit number.
    insertAll(conn);
    const QVariant admitted = SqlDate::bind(QDateTime(QDate(2024, 5, 2), QTime(9, 0)));
    // The blocklisted patient's row leaves OPDIDNum null, while the returning patient's row
    // carries the earlier visit number that GetOPDIDNum is expected to return; both rows get
    // service 1.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, RoomID, ServiceID, "
                                    "OPDIDNum) VALUES (?, ?, ?, ?, ?, ?)"),
               {{BlocklistedIDNum, BlocklistedHospNum, admitted, FreeRoom, "1", QVariant()},
                {ReturningIDNum, DischargedHospNum, admitted, FreeRoom, "1", DischargedVisitIDNum}});
}

// Builds the ListStatement the window records for an admission list load, the procedure name plus
// eleven positional arguments, which is compared whole against ListHistory entries.
Statement admissionStatement(const QStringList& args)
{
    return {QStringLiteral("Patient_Data..sp_Adm_LoadAdmission"), args};
}

// The statement of a patient list searched by last name.
Statement lastNameSearch(const QString& lastName)
{
    // In these tests argument 0 carries the tree's station, 3 the last-name text, 4 a hospital
    // number, 7 the status (B confined, A all, C discharged), 8 the today's-discharges flag, 9 a
    // card number and 10 the order, 1 being by name.
    return admissionStatement({"", "", "", lastName, "", "", "", "B", "N", "", "1"});
}

// Reads column 1 of each model row in display order, which is the admission number on patient
// views and the room ID on the rooms view, so whole lists can be compared.
QStringList listed(const frmMainNew& w)
{
    QStringList ids;
    for (int row = 0; row < w.listModel().rowCount(); ++row)
        ids << w.listModel().text(row, 1);
    return ids;
}

void highlight(frmMainNew& w, const QString& idNum)
{
    // indexOf gives -1 when the number is not listed; QVERIFY2 then fails with the number as its
    // message and returns from this helper before the grid is touched.
    const int row = int(listed(w).indexOf(idNum));
    QVERIFY2(row >= 0, qPrintable(idNum));
    // Moving the grid's current index is what makes handOver().CurrentIDNum follow the highlighted
    // row, as the tests check right after calling this helper.
    w.grdPatient->setCurrentIndex(w.listModel().index(row, 1));
}

QStringList checkedViews(const frmMainNew& w)
{
    QStringList checked;
    // The order of these names fixes the order of the returned list, and viewCommands_data's
    // expected lists follow it.
    for (const char* item : {"mnuViewPatientAll", "mnuViewPatientConfined", "mnuViewPatientDischarge",
                             "mnuCurrentDischarges", "mnuViewRoomAll", "mnuViewRoomAvailable"})
        if (w.menuItem(QLatin1String(item))->isChecked())
            checked << QLatin1String(item);
    return checked;
}

// Message expected from ValidateSelectedPatient when another station holds the highlighted
// admission open.
const QString Unlisted = QStringLiteral("Unable to load admission. It may be exclusively in use by another station! "
                                        "Please try again later...");
// Status-panel text expected once focus enters the grid.
const QString GridGuideline = QStringLiteral("Guideline: Select record you want to update or Double click or press enter "
                                             "on the highlighted record to view details...");

} // namespace

// Each private slot is a test that QtTest runs with init before it and cleanup after it; a slot
// ending in _data supplies the rows for the slot of the same name.
class tst_MainWindowSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // The search row and the grid.
    void typingLoadsOnePrefixPerLetter();
    void cardNumberSearch_data();
    void cardNumberSearch();
    void letterTypedInTheGridStartsASearch();
    void fieldChoiceEnablesFindAndEnterRunsIt();
    void focusMovesBetweenBoxAndGrid();
    void arrowKeysSetCurrentIDNum();
    void headerClickSorts_data();
    void headerClickSorts();
    void rightButtonPopsTheViewsMenu_data();
    void rightButtonPopsTheViewsMenu();
    void viewCommands_data();
    void viewCommands();
    void backAndForwardWalkTheHistory();

    // The highlighted admission.
    void formatAgeText_data();
    void formatAgeText();
    void validateSelectedPatientOpensTheHighlightedAdmission();
    void validateSelectedPatientRefuses_data();
    void validateSelectedPatientRefuses();
    void rowHelpersReadTheHighlightedRow_data();
    void rowHelpersReadTheHighlightedRow();
    void rowHelpersOnAnEmptyList();
    void loadSelectedRoomLoadsTheRoomObject();

    // New Admission and Edit Patient Info.
    void newAdmissionForgetsTheHighlightedAdmission();
    void newAdmissionLoadsThePickAfterTheReload_data();
    void newAdmissionLoadsThePickAfterTheReload();
    void editPatientInfo_data();
    void editPatientInfo();

private:
    // Gets the shared frmMainNew and runs its Load without showing it, which is enough for tests
    // that trigger actions or call methods directly.
    frmMainNew& loadWindow();
    // Loaded, shown and active, so that keys and focus reach it as the clerk's do.
    frmMainNew& showWindow();

    // Held here so cleanup can destroy them in a set order; the session only keeps plain pointers
    // to the admission and patient-class objects.
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<ScriptedPrompt> prompts;
    std::unique_ptr<QTemporaryDir> settingsFolder;
    // Works on station STATION-1; validateSelectedPatientRefuses opens an admission on a second
    // station to compete with it.
    std::unique_ptr<clsAdmission> admission;
    std::unique_ptr<clsPatientClass> patientClass;
};

void tst_MainWindowSearch::init()
{
    // Clears what the previous test left in the session before it is filled again.
    resetSession();
    settingsFolder = std::make_unique<QTemporaryDir>();
    // Sends native user-scope settings into the temporary folder, so whatever the window stores
    // cannot reach the next test or the machine's own settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder->path());
    db = std::make_unique<TestDatabase>();
    // The connection is attached to the session first, and the user, admission and patient-class
    // objects are then built on the same database.
    session().conn = &db->conn();
    session().CurrentUser = std::make_unique<LoggedInUser>(db->conn(), Clerk);
    session().CurrentEmployeeCode = Clerk;
    admission = std::make_unique<clsAdmission>(db->conn());
    admission->setStation(QStringLiteral("STATION-1"), Clerk, 1);
    session().Admission = admission.get();
    patientClass = std::make_unique<clsPatientClass>(db->conn());
    session().PatientClass = patientClass.get();
    // Gives the clerk every right listed in EveryRight.
    insertRows(db->conn(), QStringLiteral("INSERT INTO Patient_Data.tbAdmUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
               {{Clerk, EveryRight}});
    // Created last and fresh, so each test starts with no queued messages or modal handlers.
    prompts = std::make_unique<ScriptedPrompt>();
}

void tst_MainWindowSearch::cleanup()
{
    // Shared forms are released first, while the session, admission objects and database they use
    // still exist.
    FormBase::releaseAll();
    prompts.reset();
    // The session pointers are cleared before the objects they point to are destroyed.
    session().Admission = nullptr;
    session().PatientClass = nullptr;
    admission.reset();
    patientClass.reset();
    resetSession();
    // The database and settings folder go last, after everything that used them.
    db.reset();
    settingsFolder.reset();
}

frmMainNew& tst_MainWindowSearch::loadWindow()
{
    // Tests such as formatAgeText reach this same instance through FormBase::shared, and
    // releaseAll in cleanup lets it go.
    frmMainNew& w = FormBase::shared<frmMainNew>();
    w.Load();
    return w;
}

frmMainNew& tst_MainWindowSearch::showWindow()
{
    frmMainNew& w = loadWindow();
    w.show();
    // Key clicks and focus changes need an active window, so the window is activated and then
    // waited for.
    QApplication::setActiveWindow(&w);
    // On failure QVERIFY returns from its enclosing function, which must return void; the
    // immediately called lambda gives it one inside this reference-returning helper.
    [&w] { QVERIFY(QTest::qWaitForWindowActive(&w)); }();
    return w;
}

void tst_MainWindowSearch::typingLoadsOnePrefixPerLetter()
{
    seedNames(db->conn());
    frmMainNew& w = showWindow();
    w.txtSearch->setFocus();
    // Each key typed into the box loads a list at once, and the box shows the text in capitals.
    QTest::keyClicks(w.txtSearch, QStringLiteral("santo"));
    QCOMPARE(w.txtSearch->text(), QStringLiteral("SANTO"));
    // Six entries: the list loaded by Load, then one each for S, SA, SAN, SANT and SANTO.
    // HistoryPos counts from 1, so 6 is the last entry.
    QCOMPARE(w.ListHistory.size(), 6);
    QCOMPARE(w.HistoryPos, qint16(6));
    const QStringList prefixes{"S", "SA", "SAN", "SANT", "SANTO"};
    for (int i = 0; i < prefixes.size(); ++i)
        QCOMPARE(w.ListHistory[i + 1], lastNameSearch(prefixes[i]));
    // SANTO matches only SANTOS, admitted as A3.
    QCOMPARE(listed(w), QStringList{"A3"});
    // Find stays disabled on the last-name field; fieldChoiceEnablesFindAndEnterRunsIt shows it
    // enabled once another field is chosen.
    QVERIFY(!w.cmdFind->isEnabled());

    // Back steps through the shorter searches.
    w.menuItem(QStringLiteral("mnuGoBack"))->trigger();
    // Back shows entry 5, the SANT search: SANTIAGO as A2 and SANTOS as A3.
    QCOMPARE(listed(w), (QStringList{"A2", "A3"}));

    // An emptied box lists the node's patients without a filter.
    w.txtSearch->selectAll();
    // Deleting the selection is one more edit, so one more load runs, now with an empty last-name
    // argument.
    QTest::keyClick(w.txtSearch, Qt::Key_Delete);
    QCOMPARE(w.SearchValue, QString());
    QCOMPARE(w.ListHistory.last(), lastNameSearch(QString()));
    // Without a filter the four confined patients return in last-name order REYES, SALAZAR,
    // SANTIAGO, SANTOS; CRUZ (A5) stays out as discharged.
    QCOMPARE(listed(w), (QStringList{"A4", "A1", "A2", "A3"}));
}

// The search row's card number is the admission's own card, else (none stored) its patient's,
// in any letter case, over the confined and all admissions.
void tst_MainWindowSearch::cardNumberSearch_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("the admission's own card") << "C100" << "B" << QStringList{"A1"};
    QTest::newRow("the patient's card behind the admission's own") << "P1" << "A" << QStringList{};
    QTest::newRow("the patient's card of an admission without one") << "P2" << "B" << QStringList{"A2"};
    QTest::newRow("an empty card of the admission is its card") << "P3" << "A" << QStringList{};
    QTest::newRow("in small letters") << "c100" << "B" << QStringList{"A1"};
    QTest::newRow("discharged, among all admissions") << "P5X" << "A" << QStringList{"A5"};
    QTest::newRow("discharged, not among the confined") << "P5X" << "B" << QStringList{};
    QTest::newRow("digits, the patient's on two admissions") << "0042" << "A" << QStringList{"A4", "A6"};
}

void tst_MainWindowSearch::cardNumberSearch()
{
    QFETCH(QString, card);
    QFETCH(QString, status);
    QFETCH(QStringList, found);
    Conn& conn = db->conn();
    // seedNames rows, plus A6, an earlier discharged admission of H4, so that one patient card
    // matches two admissions.
    seedNames(conn);
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID) VALUES (?, ?, ?, ?, ?)"),
               {{"A6", "H4", SqlDate::bind(QDateTime(QDate(2023, 1, 5), QTime(9, 0))),
                 SqlDate::bind(QDateTime(QDate(2023, 1, 8), QTime(9, 0))), "201"}});
    // Patient cards go on tbMaster; H5's is stored in small letters so that the row searching P5X
    // in capitals checks case-insensitive matching.
    insertRows(conn, QStringLiteral("UPDATE Patient_Data.tbMaster SET CardNumber = ? WHERE HospNum = ?"),
               {{"P1", "H1"}, {"P2", "H2"}, {"P3", "H3"}, {"0042", "H4"}, {"p5x", "H5"}});
    // A1 gets its own card C100 and A3 an empty one, so A3 never matches its patient's P3; A2
    // keeps no card of its own and falls back to P2.
    insertRows(conn, QStringLiteral("UPDATE Patient_Data.tbPatient SET CardNum = ? WHERE IDNum = ?"), {{"C100", "A1"}, {"", "A3"}});
    // Calls the procedure directly, without the window. The status comes from the row, the card
    // goes in argument 9, and order 2 puts A4 before A6 in the two-admission row.
    Recordset rows = conn.proc(QStringLiteral("Patient_Data..sp_Adm_LoadAdmission"),
                                 {"", "", "", "", "", "", "", status, "N", card, "2"});
    QStringList ids;
    // Each result row gives its admission number under the column name "Adm.#".
    for (; !rows.eof(); rows.MoveNext())
        ids << rows.text(QStringLiteral("Adm.#"));
    QCOMPARE(ids, found);
}

void tst_MainWindowSearch::letterTypedInTheGridStartsASearch()
{
    seedNames(db->conn());
    frmMainNew& w = showWindow();
    w.txtSearch->setFocus();
    // Typing sa narrows the list to SALAZAR and SANTIAGO, so A2 is there to highlight.
    QTest::keyClicks(w.txtSearch, QStringLiteral("sa"));
    w.grdPatient->setFocus();
    highlight(w, QStringLiteral("A2"));
    const qsizetype before = w.ListHistory.size();

    // A blank or a sign does nothing, in the list or in the box.
    QTest::keyClick(w.grdPatient, '-');
    QTest::keyClick(w.grdPatient, ' ');
    // Flushing posted events makes any key forwarded to the box arrive before the checks that
    // nothing changed.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(w.ListHistory.size(), before);
    QCOMPARE(w.txtSearch->text(), QStringLiteral("SA"));
    QCOMPARE(handOver().CurrentIDNum, QStringLiteral("A2"));

    // The box is emptied at once, which lists everyone; the letter follows as a typed key.
    QTest::keyClick(w.grdPatient, 'r');
    // The 'r' press has already cleared the box and loaded the unfiltered list; the letter itself
    // is still waiting as a posted event.
    QCOMPARE(w.txtSearch->text(), QString());
    QCOMPARE(w.ListHistory.size(), before + 1);
    QCOMPARE(w.ListHistory.last(), lastNameSearch(QString()));
    // Delivers the posted letter to the box, which loads the R search: one more entry, with REYES
    // alone as A4.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(w.txtSearch->text(), QStringLiteral("R"));
    QCOMPARE(w.ListHistory.size(), before + 2);
    QCOMPARE(w.ListHistory.last(), lastNameSearch(QStringLiteral("R")));
    QCOMPARE(listed(w), QStringList{"A4"});
    // Focus ends in the box, so further typing extends the same search.
    QCOMPARE(QApplication::focusWidget(), w.txtSearch);
}

void tst_MainWindowSearch::fieldChoiceEnablesFindAndEnterRunsIt()
{
    seedNames(db->conn());
    frmMainNew& w = showWindow();
    w.txtSearch->setFocus();
    // Searched as a last name, H2 matches nobody, so the list is empty.
    QTest::keyClicks(w.txtSearch, QStringLiteral("h2"));
    QCOMPARE(listed(w), QStringList());
    const qsizetype before = w.ListHistory.size();

    // Choosing another field loads nothing yet.
    QTest::keyClick(w.cboSearch, Qt::Key_Down);
    // Down in the field combo moves from the last-name field to Hospital #, which enables Find but
    // loads nothing until Find runs.
    QCOMPARE(w.cboSearch->currentText(), QStringLiteral("Hospital #"));
    QVERIFY(w.cmdFind->isEnabled());
    QCOMPARE(w.ListHistory.size(), before);

    // Enter in the box presses Find, the box's default button.
    w.txtSearch->setFocus();
    QVERIFY(w.cmdFind->isDefault());
    QTest::keyClick(w.txtSearch, Qt::Key_Return);
    QCOMPARE(w.ListHistory.size(), before + 1);
    // The hospital number goes in argument 4, and the last-name argument stays empty.
    QCOMPARE(w.ListHistory.last(), admissionStatement({"", "", "", "", "H2", "", "", "B", "N", "", "1"}));
    QCOMPARE(listed(w), QStringList{"A2"});
    // Find is disabled again once its search has run.
    QVERIFY(!w.cmdFind->isEnabled());
}

void tst_MainWindowSearch::focusMovesBetweenBoxAndGrid()
{
    seedNames(db->conn());
    frmMainNew& w = showWindow();
    w.txtSearch->setFocus();
    QVERIFY(w.cmdFind->isDefault());
    // Down in the box moves focus into the grid, Find stops being the default button, and the
    // status panel shows the grid guideline.
    QTest::keyClick(w.txtSearch, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), w.grdPatient);
    QVERIFY(!w.cmdFind->isDefault());
    QCOMPARE(w.statusPanelText(QStringLiteral("Status")), GridGuideline);

    // A click into the box brings back a hidden list; leaving the list empties the guideline.
    w.grdPatient->hide();
    QTest::mouseClick(w.txtSearch, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), w.txtSearch);
    QVERIFY(w.grdPatient->isVisible());
    QCOMPARE(w.statusPanelText(QStringLiteral("Status")), QStringLiteral("Guideline: "));

    // Down goes nowhere while the list is hidden.
    w.grdPatient->hide();
    QTest::keyClick(w.txtSearch, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), w.txtSearch);
}

void tst_MainWindowSearch::arrowKeysSetCurrentIDNum()
{
    seedNames(db->conn());
    frmMainNew& w = showWindow();
    // Loading highlights the first row, A4 (REYES), and makes it current in the hand-over.
    QCOMPARE(handOver().CurrentIDNum, QStringLiteral("A4"));
    w.grdPatient->setFocus();
    // Each Down moves one row in last-name order and updates CurrentIDNum at once, without Enter
    // or a click.
    for (const QString& next : {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")}) {
        QTest::keyClick(w.grdPatient, Qt::Key_Down);
        QCOMPARE(handOver().CurrentIDNum, next);
    }
    QTest::keyClick(w.grdPatient, Qt::Key_Up);
    QCOMPARE(handOver().CurrentIDNum, QStringLiteral("A2"));
}

void tst_MainWindowSearch::headerClickSorts_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("column");
    QTest::addColumn<Statement>("statement");
    // Column 1 (admission number) gives order 2, column 5 (room) gives order 3, and any other
    // column gives order 1; the confined status B is kept.
    QTest::newRow("admission number") << "" << "" << 1 << admissionStatement({"", "", "", "", "", "", "", "B", "N", "", "2"});
    QTest::newRow("room") << "" << "" << 5 << admissionStatement({"", "", "", "", "", "", "", "B", "N", "", "3"});
    QTest::newRow("any other column") << "" << "" << 2 << admissionStatement({"", "", "", "", "", "", "", "B", "N", "", "1"});
    // The header reloads the discharged list, not today's discharges.
    QTest::newRow("current discharges") << "" << "mnuCurrentDischarges" << 1
                                        << admissionStatement({"", "", "", "", "", "", "", "C", "N", "", "2"});
    // The rooms node loads sp_Adm_LoadRooms, whose arguments carry no order, yet a header click
    // still records one more load.
    QTest::newRow("rooms carry no order") << "R" << "" << 1
                                          << Statement{QStringLiteral("Patient_Data..sp_Adm_LoadRooms"), {"", "", "", "N"}};
}

void tst_MainWindowSearch::headerClickSorts()
{
    QFETCH(QString, node);
    QFETCH(QString, view);
    QFETCH(int, column);
    QFETCH(Statement, statement);
    seedNames(db->conn());
    frmMainNew& w = loadWindow();
    // With an empty node and view the window stays on the confined list that Load gave it.
    if (!node.isEmpty())
        w.tvTreeView_NodeClick(w.treeNode(node));
    if (!view.isEmpty())
        w.menuItem(view)->trigger();
    const qsizetype before = w.ListHistory.size();
    // Emitting the header signal directly avoids showing the window; the handler must add exactly
    // one history entry.
    Q_EMIT w.grdPatient->horizontalHeader()->sectionClicked(column);
    QCOMPARE(w.ListHistory.size(), before + 1);
    QCOMPARE(w.ListHistory.last(), statement);
}

void tst_MainWindowSearch::rightButtonPopsTheViewsMenu_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("menu");
    // A right press pops the admission menu on patients and the room menu on rooms; a left press
    // pops neither.
    QTest::newRow("patients") << "A" << int(Qt::RightButton) << "mnuAdmission";
    QTest::newRow("rooms") << "R" << int(Qt::RightButton) << "mnuRoom";
    QTest::newRow("left button") << "A" << int(Qt::LeftButton) << "";
}

void tst_MainWindowSearch::rightButtonPopsTheViewsMenu()
{
    QFETCH(QString, node);
    QFETCH(int, button);
    QFETCH(QString, menu);
    seedNames(db->conn());
    frmMainNew& w = showWindow();
    w.tvTreeView_NodeClick(w.treeNode(node));
    const QString highlighted = handOver().CurrentIDNum;
    // The centre of the second row's column 2 cell, so the press lands on a row other than the
    // first, highlighted one.
    const QPoint secondRow = w.grdPatient->visualRect(w.listModel().index(1, 2)).center();
    QTest::mousePress(w.grdPatient->viewport(), Qt::MouseButton(button), {}, secondRow);
    QMenu* admissionMenu = w.menuItem(QStringLiteral("mnuAdmission"))->menu();
    QMenu* roomMenu = w.menuItem(QStringLiteral("mnuRoom"))->menu();
    // Visibility is read while the button is still down, right after the press.
    QCOMPARE(admissionMenu->isVisible(), menu == QLatin1String("mnuAdmission"));
    QCOMPARE(roomMenu->isVisible(), menu == QLatin1String("mnuRoom"));
    if (!menu.isEmpty()) {
        // The menu acts on the row highlighted before.
        QCOMPARE(handOver().CurrentIDNum, highlighted);
        // The menu is closed before the release, so no popup stays open into the next step or
        // test.
        w.menuItem(menu)->menu()->hide();
    }
    // The release pairs with the press so the viewport is not left holding a pressed button.
    QTest::mouseRelease(w.grdPatient->viewport(), Qt::MouseButton(button), {}, secondRow);
}

void tst_MainWindowSearch::viewCommands_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<Statement>("statement");   // none: nothing loaded
    // A default Statement has an empty procedure, which viewCommands takes to mean that the
    // history must not change.
    const Statement none;
    const QString confined = QStringLiteral("mnuViewPatientConfined");
    const QString available = QStringLiteral("mnuViewRoomAvailable");
    // With text in the box, all patients reruns that search with status A, and its item is checked
    // beside the rooms' available item.
    QTest::newRow("all patients with a search")
        << "sa" << "" << "mnuViewPatientAll" << false << QStringList{"mnuViewPatientAll", available}
        << admissionStatement({"", "", "", "SA", "", "", "", "A", "N", "", "1"});
    // A box holding only blanks counts as no search, so the command is refused with a prompt and
    // the confined view stays checked.
    QTest::newRow("all patients with blanks only") << "  " << "" << "mnuViewPatientAll" << true
                                                   << QStringList{confined, available} << none;
    // Discharges rerun the box's search with status C; with an empty box the next row shows them
    // refused.
    QTest::newRow("discharges with a search")
        << "cr" << "" << "mnuViewPatientDischarge" << false << QStringList{"mnuViewPatientDischarge", available}
        << admissionStatement({"", "", "", "CR", "", "", "", "C", "N", "", "1"});
    QTest::newRow("discharges without a search") << "" << "" << "mnuViewPatientDischarge" << true
                                                 << QStringList{confined, available} << none;
    // Triggering a view that is already checked loads nothing.
    QTest::newRow("confined while checked") << "" << "" << "mnuViewPatientConfined" << false
                                            << QStringList{confined, available} << none;
    // Today's discharges need no search: status C with argument 8 set to Y.
    QTest::newRow("today's discharges")
        << "" << "" << "mnuCurrentDischarges" << false << QStringList{"mnuCurrentDischarges", available}
        << admissionStatement({"", "", "", "", "", "", "", "C", "Y", "", "1"});
    // The box keeps its text after a tree click, but the search was dropped with it.
    QTest::newRow("all patients after a tree click")
        << "sa" << "B1" << "mnuViewPatientAll" << false << QStringList{"mnuViewPatientAll", available}
        << admissionStatement({"1", "", "", "", "", "", "", "A", "N", "", "1"});
    // On the rooms node, all rooms loads sp_Adm_LoadRooms with Y as its last argument, where the
    // default available view used N in headerClickSorts_data.
    QTest::newRow("all rooms") << "" << "R" << "mnuViewRoomAll" << false << QStringList{confined, "mnuViewRoomAll"}
                               << Statement{QStringLiteral("Patient_Data..sp_Adm_LoadRooms"), {"", "", "", "Y"}};
    QTest::newRow("rooms with beds while checked") << "" << "R" << available << false
                                                   << QStringList{confined, available} << none;
}

void tst_MainWindowSearch::viewCommands()
{
    QFETCH(QString, box);
    QFETCH(QString, node);
    QFETCH(QString, item);
    QFETCH(bool, refused);
    QFETCH(QStringList, checked);
    QFETCH(Statement, statement);
    seedNames(db->conn());
    frmMainNew& w = loadWindow();
    // The box text is set in capitals, as typing leaves it, before any tree click and before the
    // history is copied.
    w.txtSearch->setText(box.toUpper());
    if (!node.isEmpty())
        w.tvTreeView_NodeClick(w.treeNode(node));
    // The history is copied after setup, so only the triggered command's effect is compared.
    const QVector<Statement> before = w.ListHistory;
    // The refusal must be queued before the trigger, because the prompt appears during it.
    if (refused)
        prompts->expectMessage(QStringLiteral("Please enter a search criteria!"), vbOK);
    w.menuItem(item)->trigger();
    prompts->verify();
    if (refused) {
        // Refusals show an information icon and an empty title.
        QCOMPARE(prompts->shown().last().icon, int(vbInformation));
        QCOMPARE(prompts->shown().last().title, QString());
    }
    QCOMPARE(checkedViews(w), checked);
    if (statement.procedure.isEmpty()) {
        QCOMPARE(w.ListHistory, before);
    } else {
        QCOMPARE(w.ListHistory.size(), before.size() + 1);
        QCOMPARE(w.ListHistory.last(), statement);
    }
}

void tst_MainWindowSearch::backAndForwardWalkTheHistory()
{
    seedNames(db->conn());
    frmMainNew& w = loadWindow();
    // Load, the B2 node and the R node make three entries, leaving HistoryPos at 3, the last.
    w.tvTreeView_NodeClick(w.treeNode(QStringLiteral("B2")));
    w.tvTreeView_NodeClick(w.treeNode(QStringLiteral("R")));
    QAction* back = w.menuItem(QStringLiteral("mnuGoBack"));
    QAction* forward = w.menuItem(QStringLiteral("mnuGoForward"));
    const QStringList everyone{"A4", "A1", "A2", "A3"};
    const QStringList surgical{"A4", "A3"};

    // Forward at the last entry stays at 3, and later back at the first entry stays at 1; neither
    // end wraps or adds entries.
    forward->trigger();
    QCOMPARE(w.HistoryPos, qint16(3));
    back->trigger();
    QCOMPARE(w.HistoryPos, qint16(2));
    // Entry 2 is the B2 node: station 2's admissions, REYES and SANTOS in room 201.
    QCOMPARE(listed(w), surgical);
    back->trigger();
    // Entry 1 is the list loaded by Load.
    QCOMPARE(listed(w), everyone);
    back->trigger();
    QCOMPARE(w.HistoryPos, qint16(1));
    QCOMPARE(listed(w), everyone);
    forward->trigger();
    QCOMPARE(w.HistoryPos, qint16(2));
    QCOMPARE(listed(w), surgical);
    QCOMPARE(w.ListHistory.size(), 3);
    // Neither moves the tree's choice or the title.
    QCOMPARE(w.TreeKeyType, QStringLiteral("R"));
    // lblTitle[0] still names the rooms view, because walking the history reloads lists only.
    QCOMPARE(w.lblTitle[0].text(), QStringLiteral("Room Availability"));

    // A new list drops the entries after the one shown.
    w.tvTreeView_NodeClick(w.treeNode(QStringLiteral("A")));
    // The A node click came at position 2, so entry 3 was dropped and the new list appended; the
    // size stays 3, and forward now reaches that list.
    QCOMPARE(w.ListHistory.size(), 3);
    forward->trigger();
    QCOMPARE(w.HistoryPos, qint16(3));
    QCOMPARE(listed(w), everyone);
}

void tst_MainWindowSearch::formatAgeText_data()
{
    QTest::addColumn<QString>("birth");
    QTest::addColumn<QString>("admitted");
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("ageText");
    // Below a year the text gives days, months and years, in that order by default and years first
    // only where ClientName is exactly KEV or YUD; 01/25/2016 to 03/10/2016 gives 1 month and 16
    // days.
    QTest::newRow("day not yet come round") << "01/25/2016" << "03/10/2016" << "" << "16D1M0Y";
    QTest::newRow("years first at KEV") << "01/25/2016" << "03/10/2016" << "KEV" << "0Y1M16D";
    QTest::newRow("years first at YUD") << "01/25/2016" << "03/10/2016" << "YUD" << "0Y1M16D";
    QTest::newRow("site names compare exactly") << "01/25/2016" << "03/10/2016" << "kev" << "16D1M0Y";
    // The expected days fit counting back whole months from the admission date, clamped to the
    // month's end: 03/30/1900 less one month is 02/28/1900, and 01/31 to 02/28 is 28 days, while
    // 2016 gives 02/29 and 29.
    QTest::newRow("leap February") << "01/31/2016" << "03/30/2016" << "" << "29D1M0Y";
    QTest::newRow("common February") << "01/30/2015" << "03/29/2015" << "" << "29D1M0Y";
    QTest::newRow("century February has no 29th") << "01/31/1900" << "03/30/1900" << "" << "28D1M0Y";
    QTest::newRow("December into January") << "12/20/2015" << "01/05/2016" << "" << "16D0M0Y";
    QTest::newRow("birth month not yet come round") << "11/10/2015" << "10/20/2016" << "" << "10D11M0Y";
    QTest::newRow("same day") << "05/01/2024" << "05/01/2024" << "" << "0D0M0Y";
    QTest::newRow("same day at KEV") << "05/01/2024" << "05/01/2024" << "KEV" << "0Y0M0D";
    // From one whole year on, the text is just the year count, with no letters.
    QTest::newRow("one year") << "10/20/2015" << "10/20/2016" << "" << "1";
    QTest::newRow("adult") << "01/10/1980" << "10/06/2016" << "" << "36";
    // Here the day before the 36th birthday gives 35, with both dates set straight in the session.
    QTest::newRow("day before a birthday") << "01/01/2001" << "12/31/2036" << "" << "35";
    // An admission date with time and milliseconds is read by its date and gives the same result
    // as the plain date.
    QTest::newRow("admission with time and fraction") << "01/25/2016" << "2016-03-10 08:30:00.250" << "" << "16D1M0Y";
    // Empty, mask-only or impossible dates give empty text, replacing the left-over value.
    QTest::newRow("empty birth date") << "" << "03/10/2016" << "" << "";
    QTest::newRow("empty date mask") << "  /  /    " << "03/10/2016" << "" << "";
    QTest::newRow("no such day") << "02/30/2016" << "03/10/2016" << "" << "";
    QTest::newRow("empty admission date") << "01/25/2016" << "" << "" << "";
}

void tst_MainWindowSearch::formatAgeText()
{
    QFETCH(QString, birth);
    QFETCH(QString, admitted);
    QFETCH(QString, site);
    QFETCH(QString, ageText);
    // ClientName is site-wide state, so it is set on every row, empty included, so that no row's
    // site carries into the next.
    siteSettings().ClientName = site;
    session().SelectedBirthDate = birth;
    session().SelectedAdmDate = admitted;
    session().SelectedAgeText = QStringLiteral("left over");
    // Called on the shared window without Load; the result is read only from the session.
    FormBase::shared<frmMainNew>().FormatAgeText();
    QCOMPARE(session().SelectedAgeText, ageText);
}

void tst_MainWindowSearch::validateSelectedPatientOpensTheHighlightedAdmission()
{
    using namespace AdmissionFixture;
    seedAdmissions(db->conn());
    frmMainNew& w = loadWindow();
    // The newborn was born and admitted on 05/01/2024, hence 0D0M0Y.
    highlight(w, NewbornIDNum);
    // Opens the highlighted admission in the admission object and fills the session's selected
    // birth date, admission date and age text.
    QVERIFY(w.ValidateSelectedPatient());
    QCOMPARE(admission->IDNumber, NewbornIDNum);
    QCOMPARE(handOver().CurrentIDNum, NewbornIDNum);
    QCOMPARE(session().SelectedBirthDate, QStringLiteral("05/01/2024"));
    QCOMPARE(session().SelectedAdmDate, QStringLiteral("05/01/2024"));
    QCOMPARE(session().SelectedAgeText, QStringLiteral("0D0M0Y"));
    // Afterwards the grid's current cell is expected to be in column 8.
    QCOMPARE(w.grdPatient->currentIndex().column(), 8);

    // Whole years come from the shared age routine, which counts 365.25-day years: the day before
    // the 36th birthday it already gives 36, where the calendar count gives 35.
    db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET BirthDate = ? WHERE HospNum = ?"),
                       {SqlDate::bind(QDate(2001, 1, 1)), ConfinedHospNum});
    db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AdmDate = ? WHERE IDNum = ?"),
                       {SqlDate::bind(QDate(2036, 12, 31)), ConfinedIDNum});
    // The dates were changed after the list loaded, so the list is refreshed before the confined
    // row is highlighted again.
    w.LoadPatientList(QStringLiteral("Refresh"), QStringLiteral("N"), QStringLiteral("1"));
    highlight(w, ConfinedIDNum);
    QVERIFY(w.ValidateSelectedPatient());
    QCOMPARE(session().SelectedAgeText, QStringLiteral("36"));
    QCOMPARE(admission->IDNumber, ConfinedIDNum);
}

void tst_MainWindowSearch::validateSelectedPatientRefuses_data()
{
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    // Without rows nothing can be highlighted; with rows the confined admission, first in the
    // list, is already held by the other station.
    QTest::newRow("empty list") << false << "No patient selected" << int(vbInformation);
    QTest::newRow("held by another station") << true << Unlisted << int(vbCritical);
}

void tst_MainWindowSearch::validateSelectedPatientRefuses()
{
    QFETCH(bool, listed);
    QFETCH(QString, message);
    QFETCH(int, icon);
    using namespace AdmissionFixture;
    if (listed)
        seedAdmissions(db->conn());
    // A second connection with its own admission object on STATION-2 opens the confined admission
    // first, so the window's own object cannot take it.
    const std::unique_ptr<Conn> otherConn = db->openAnother();
    clsAdmission elsewhere(*otherConn);
    elsewhere.setStation(QStringLiteral("STATION-2"), QStringLiteral("CLERK2"), 2);
    QString hospNum;
    // On an empty database the open fails, which the empty-list row relies on.
    QCOMPARE(elsewhere.OpenAdmission(ConfinedIDNum, hospNum), listed);

    frmMainNew& w = loadWindow();
    prompts->expectMessage(message, vbOK);
    QVERIFY(!w.ValidateSelectedPatient());
    prompts->verify();
    QCOMPARE(prompts->shown().size(), 1);
    QCOMPARE(prompts->shown().last().icon, icon);
    QCOMPARE(prompts->shown().last().title, QString());
    // A held admission is refused, yet the highlighted row is still made current; with no rows
    // CurrentIDNum stays empty.
    QCOMPARE(handOver().CurrentIDNum, listed ? ConfinedIDNum : QString());
    // Neither refusal leaves an admission open in the main admission object.
    QVERIFY(admission->IDNumber.isEmpty());
}

void tst_MainWindowSearch::rowHelpersReadTheHighlightedRow_data()
{
    using namespace AdmissionFixture;
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<QString>("hospNum");
    QTest::addColumn<bool>("confidential");
    QTest::addColumn<bool>("blocklisted");
    QTest::addColumn<bool>("earlierDischarge");
    QTest::addColumn<QString>("visit");
    QTest::addColumn<QString>("service");
    // Each row gives an admission to highlight, its hospital number, the confidential and
    // blocklist answers, whether Validate_Admission finds an earlier discharge, and the visit
    // number and service ID expected.
    QTest::newRow("confidential") << ConfinedIDNum << ConfinedHospNum << true << false << false << "" << "2";
    QTest::newRow("second row without the mark") << MotherIDNum << MotherHospNum << false << false << false << "" << "16";
    QTest::newRow("blocklisted, no second row") << BlocklistedIDNum << BlocklistedHospNum << false << true << false << ""
                                               << "1";
    QTest::newRow("returning patient") << ReturningIDNum << DischargedHospNum << false << false << true
                                       << DischargedVisitIDNum << "1";
}

void tst_MainWindowSearch::rowHelpersReadTheHighlightedRow()
{
    QFETCH(QString, idNum);
    QFETCH(QString, hospNum);
    QFETCH(bool, confidential);
    QFETCH(bool, blocklisted);
    QFETCH(bool, earlierDischarge);
    QFETCH(QString, visit);
    QFETCH(QString, service);
    seedAdmissions(db->conn());
    frmMainNew& w = loadWindow();
    highlight(w, idNum);
    // Overwriting CurrentIDNum shows that the helpers read the grid's highlighted row rather than
    // the hand-over.
    handOver().CurrentIDNum = QStringLiteral("LEFT BY ANOTHER WINDOW");
    QCOMPARE(w.GetSelectedIDNum(), idNum);
    // IsConfidentialPatient sets CurrentIDNum back to the highlighted admission, and IsBlacklisted
    // sets CurrentHospNum, as the next checks show.
    QCOMPARE(w.IsConfidentialPatient(), confidential);
    QCOMPARE(handOver().CurrentIDNum, idNum);
    QCOMPARE(w.IsBlacklisted(), blocklisted);
    QCOMPARE(handOver().CurrentHospNum, hospNum);
    // After these calls the grid's current cell is expected in column 10.
    QCOMPARE(w.grdPatient->currentIndex().column(), 10);
    QCOMPARE(w.Validate_Admission(), earlierDischarge);
    QCOMPARE(w.GetOPDIDNum(idNum), visit);
    QCOMPARE(w.GetServiceID(idNum), service);
    // An admission number that is not listed gives an empty service ID.
    QCOMPARE(w.GetServiceID(QStringLiteral("NO SUCH")), QString());
}

void tst_MainWindowSearch::rowHelpersOnAnEmptyList()
{
    frmMainNew& w = loadWindow();
    // With no rows the grid is disabled, and each helper must give empty text or false instead of
    // reading a row.
    QVERIFY(!w.grdPatient->isEnabled());
    handOver().CurrentIDNum = QStringLiteral("LEFT BY ANOTHER WINDOW");
    session().SelectedBirthDate = QStringLiteral("01/01/1990");
    QCOMPARE(w.GetSelectedIDNum(), QString());
    QCOMPARE(w.GetSelectedBirthDate(), QString());
    QCOMPARE(w.GetSelectedHospNum(), QString());
    QVERIFY(!w.IsConfidentialPatient());
    QVERIFY(!w.IsBlacklisted());
    QVERIFY(!w.LoadSelectedRoom());
    QVERIFY(!w.Validate_Admission());
    // ShowGuideline puts "Guideline: " in front of its text in the Status panel, which is why
    // focusMovesBetweenBoxAndGrid sees that prefix alone.
    w.ShowGuideline(QStringLiteral("Pick a row"));
    QCOMPARE(w.statusPanelText(QStringLiteral("Status")), QStringLiteral("Guideline: Pick a row"));
}

void tst_MainWindowSearch::loadSelectedRoomLoadsTheRoomObject()
{
    seedNames(db->conn());
    frmMainNew& w = loadWindow();
    // On the rooms node column 1 holds room IDs, so highlight can find 201.
    w.tvTreeView_NodeClick(w.treeNode(QStringLiteral("R")));
    highlight(w, QStringLiteral("201"));
    // Loads the highlighted room into the patient class's room object and makes the room ID
    // current.
    QVERIFY(w.LoadSelectedRoom());
    QCOMPARE(handOver().CurrentIDNum, QStringLiteral("201"));
    const RoomObject& room = patientClass->clsRoom();
    QCOMPARE(room.RoomID, QStringLiteral("201"));
    QCOMPARE(room.BedsLeft, 2);
}

// The admission form that the master search leads to would take a number left in CurrentIDNum
// for an admission to edit.
void tst_MainWindowSearch::newAdmissionForgetsTheHighlightedAdmission()
{
    seedNames(db->conn());
    frmMainNew& w = loadWindow();
    highlight(w, QStringLiteral("A2"));
    QCOMPARE(handOver().CurrentIDNum, QStringLiteral("A2"));
    QString handedOver = QStringLiteral("not shown");
    // Runs when the master search opens modally, records what the hand-over holds at that moment,
    // and closes the search with its Close button.
    prompts->onModal(QStringLiteral("frmMasterSearch"), [&](QDialog& window) {
        handedOver = handOver().CurrentIDNum;
        static_cast<frmMasterSearch&>(window).Command1[frmMasterSearch::Close].click();
    });
    w.menuItem(QStringLiteral("mnuFileNew"))->trigger();
    prompts->verify();
    // mnuFileNew must have cleared CurrentIDNum before the search opened.
    QCOMPARE(handedOver, QString());
}

// The clerk reads the master search's rows for over a minute: the list's reload runs under the
// search and sets its highlighted admission current again. The patient picked is the one loaded.
void tst_MainWindowSearch::newAdmissionLoadsThePickAfterTheReload_data()
{
    using namespace AdmissionFixture;
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<QString>("hospNum");
    QTest::addColumn<int>("confinedAnswer");   // to "still confined…"; 0: not asked
    QTest::addColumn<QString>("status");       // the form's; empty: no form
    QTest::addColumn<QString>("idNum");
    // A discharged patient is readmitted as New with status Readmission; a confined one is asked
    // about first, and answering No shows no form.
    QTest::newRow("returning patient") << "SANTOS" << DischargedHospNum << 0 << "Readmission" << "New";
    QTest::newRow("confined, Yes") << "O`NEIL" << ConfinedHospNum << int(vbYes) << "Confined" << ConfinedIDNum;
    QTest::newRow("confined, No") << "O`NEIL" << ConfinedHospNum << int(vbNo) << "" << "";
}

void tst_MainWindowSearch::newAdmissionLoadsThePickAfterTheReload()
{
    QFETCH(QString, lastName);
    QFETCH(QString, hospNum);
    QFETCH(int, confinedAnswer);
    QFETCH(QString, status);
    QFETCH(QString, idNum);
    // Only the fixture's rows, without the two admissions seedAdmissions adds.
    AdmissionFixture::insertAll(db->conn());
    frmMainNew& w = loadWindow();
    highlight(w, AdmissionFixture::MotherIDNum);
    QString shown;
    QString reloaded;
    prompts->onModal(QStringLiteral("frmMasterSearch"), [&](QDialog& window) {
        auto& search = static_cast<frmMasterSearch&>(window);
        search.txtName[0].setText(lastName);
        // A last name alone is incomplete criteria, and answering Yes searches anyway.
        prompts->expectMessage(QStringLiteral("Incomplete criteria"), vbYes);
        search.Command1[frmMasterSearch::Search].click();
        // Fires the refresh timer by hand while the search is open, standing for the clerk's
        // minute; the reload sets the mother's admission current again.
        QMetaObject::invokeMethod(w.timerRefresh, "timeout");
        reloaded = handOver().CurrentIDNum;
        // Later prompts are queued in the order they appear after the pick: the admit
        // confirmation, then the still-confined question, then the form's exit question.
        prompts->expectMessage(QStringLiteral("Are you sure that you want to admit "), vbYes);
        if (confinedAnswer)
            prompts->expectMessage(QStringLiteral("' is still confined in this hospital. Do you want to edit his/her "
                                                  "admission record?"),
                                   confinedAnswer);
        if (!status.isEmpty())
            prompts->onModal(QStringLiteral("frmAdmitPatient"), [&](QDialog& formWindow) {
                auto& form = static_cast<frmAdmitPatient&>(formWindow);
                // Records the form's hospital number, admission number, last name and status
                // joined by bars; cmdOptions[1] then leaves, raising the exit question.
                shown = form.txtHospNum->text() + QLatin1Char('|') + form.txtIDNum->text() + QLatin1Char('|')
                        + form.txtPatientName[0].text() + QLatin1Char('|') + form.txtAdmStatus->text();
                form.cmdOptions[1].click();
            });
        if (!status.isEmpty())
            prompts->expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), vbYes);
        // The first search row must be the expected patient before Return picks it.
        QCOMPARE(search.patientList().text(0, frmMasterSearch::HospNumColumn), hospNum);
        search.gridPatientList->setFocus();
        search.gridPatientList->selectRow(0);
        QTest::keyClick(search.gridPatientList, Qt::Key_Return);
    });
    w.menuItem(QStringLiteral("mnuFileNew"))->trigger();
    prompts->verify();
    // The reload made the mother's admission current, yet the form shows the picked patient.
    QCOMPARE(reloaded, AdmissionFixture::MotherIDNum);
    QCOMPARE(shown, status.isEmpty() ? QString() : hospNum + QLatin1Char('|') + idNum + QLatin1Char('|') + lastName
                                                       + QLatin1Char('|') + status);
    // Whatever the path, both forms end unloaded, the list is visible again, and tbAdmRecordLock
    // holds no rows.
    QVERIFY(!FormBase::shared<frmMasterSearch>().isLoaded());
    QVERIFY(!FormBase::shared<frmAdmitPatient>().isLoaded());
    // The list is back, and nothing is held.
    QVERIFY(!w.grdPatient->isHidden());
    QCOMPARE(db->conn().query(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmRecordLock")).integer(QStringLiteral("N")),
             0);
}

void tst_MainWindowSearch::editPatientInfo_data()
{
    using namespace AdmissionFixture;
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("highlighted");
    QTest::addColumn<QString>("leftOver");      // CurrentIDNum as another window left it
    QTest::addColumn<bool>("fromToolbar");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("edited");        // the admission the form is shown for; empty: not shown
    // The form opens for the highlighted newborn from the menu or the toolbar, whatever number
    // another window left in CurrentIDNum.
    QTest::newRow("confined") << true << NewbornIDNum << "" << false << "" << NewbornIDNum;
    QTest::newRow("from the toolbar") << true << NewbornIDNum << "" << true << "" << NewbornIDNum;
    QTest::newRow("another window's discharged number") << true << NewbornIDNum << DischargedIDNum << false << ""
                                                        << NewbornIDNum;
    // The mother is discharged after the list loaded, so editing her is refused with a critical
    // message.
    QTest::newRow("discharged since the list was loaded")
        << true << MotherIDNum << "" << false << "This patient is already discharged. Cannot edit this record..."
        << "";
    // With no rows nothing is shown, and the left-over CurrentIDNum is cleared.
    QTest::newRow("empty list") << false << "" << ConfinedIDNum << false << "" << "";
}

void tst_MainWindowSearch::editPatientInfo()
{
    QFETCH(bool, listed);
    QFETCH(QString, highlighted);
    QFETCH(QString, leftOver);
    QFETCH(bool, fromToolbar);
    QFETCH(QString, message);
    QFETCH(QString, edited);
    if (listed)
        seedAdmissions(db->conn());
    frmMainNew& w = loadWindow();
    if (!highlighted.isEmpty())
        highlight(w, highlighted);
    // Set after highlighting, so whenever leftOver is given it differs from the highlighted row.
    handOver().CurrentIDNum = leftOver;
    // Another station discharged the mother meanwhile.
    db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = ? WHERE IDNum = ?"),
                       {SqlDate::bind(QDateTime(QDate(2024, 5, 3), QTime(10, 0))), AdmissionFixture::MotherIDNum});

    QString shownFor;
    QString handedOver;
    bool newAdmission = true;
    bool newPatient = true;
    QString hospNum = QStringLiteral("unset");
    // Queued before the trigger, since the refusal appears during it.
    if (!message.isEmpty())
        prompts->expectMessage(message, vbOK);
    if (!edited.isEmpty()) {
        // Records what the form was given and how it opened, then closes it with done(0).
        prompts->onModal(QStringLiteral("frmAdmitPatient"), [&](QDialog& window) {
            auto& form = static_cast<frmAdmitPatient&>(window);
            shownFor = form.strIDNum;
            handedOver = handOver().CurrentIDNum;
            newAdmission = form.NewAdmission();
            newPatient = form.NewPatient();
            hospNum = form.strHospnum;
            form.done(0);
        });
    }
    if (fromToolbar)
        w.toolbarButton(QStringLiteral("Edit Admission"))->trigger();
    else
        w.menuItem(QStringLiteral("mnuAdmissionEdit"))->trigger();
    prompts->verify();
    // Either the refusal or the modal form counts as the single prompt shown; the empty-list row
    // shows none.
    QCOMPARE(prompts->shown().size(), message.isEmpty() && edited.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(prompts->shown().last().icon, int(vbCritical));
    QCOMPARE(shownFor, edited);
    if (edited.isEmpty()) {
        // Without a form CurrentIDNum ends as the highlighted row, which is empty for the empty
        // list.
        QCOMPARE(handOver().CurrentIDNum, highlighted);
    } else {
        QCOMPARE(handedOver, edited);
        // The form opens an existing admission of an existing patient.
        QVERIFY(!newAdmission);
        QVERIFY(!newPatient);
        // The form loaded the admission it was handed, with its patient.
        QCOMPARE(hospNum, AdmissionFixture::NewbornHospNum);
        QCOMPARE(session().SelectedBirthDate, QStringLiteral("05/01/2024"));
        QCOMPARE(session().SelectedAdmDate, QStringLiteral("05/01/2024"));
    }
}

} // namespace tst_mainwindowsearch

// Runs tst_MainWindowSearch's slots as this program's tests.
KORVIS_TEST_MAIN(tst_mainwindowsearch::tst_MainWindowSearch)
#include "tst_mainwindowsearch.moc"
