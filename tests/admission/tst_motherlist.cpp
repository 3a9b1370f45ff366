/*
 * Tests the Mother List dialog against a fresh session database seeded with the admission fixture
 * and three extra mothers. Each test registers a script with ScriptedPrompt for the modal named
 * "frmMotherList", and that script drives the open window by typing, clicking and sending keys.
 * After Show(true) returns, the test checks strMotherIDNum and the window's state. init builds the
 * database and then a new frmMotherList before every test, and cleanup destroys them in the
 * reverse order. Messages the window is expected to raise are queued with expectMessage before
 * Show, so the scripted prompt answers them with the given button.
 */
#include "TestMain.h"
#include "admission/entry/frmMotherList.h"
#include "platform/sql/Conn.h"
#include "AdmissionFixture.h"
#include "ScriptedPrompt.h"
#include "SessionDatabase.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace tst_motherlist {

namespace {

// The exact text raised when Select or Exit ends with no mother chosen; tests both queue it as an
// answer and compare shown messages with it.
const QString NoMotherChosen = QStringLiteral("You need to select Mother for the new born child.");

// Mothers beside the fixture's REYES: a name kept with the backquote for its apostrophe, one kept
// with the apostrophe itself, and a discharged obstetric patient the list must leave out.
const QString OBrienIDNum = QStringLiteral("20000010");
const QString DArcyIDNum = QStringLiteral("20000011");
// Starts with 19 rather than 20, so typing the prefix "2000001" matches O'Brien (20000010) and
// D'Arcy (20000011) but never this discharged admission.
const QString DischargedMotherIDNum = QStringLiteral("19000012");

// Adds a female master record and an obstetric admission on service '16' in the fixture's free
// room. DcrDate is bound only when discharged and is NULL otherwise, which is what keeps a mother
// on or off the list.
void insertMother(Conn& conn, const QString& hospNum, const QString& idNum, const QString& lastName, bool discharged)
{
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, Sex) VALUES (?, ?, 'MARY', 'F')"),
                 {hospNum, lastName});
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, ServiceID, RoomID) "
                                "VALUES (?, ?, ?, ?, '16', ?)"),
                 {idNum, hospNum, SqlDate::bind(QDateTime(QDate(2024, 4, 29), QTime(9, 0))),
                  discharged ? SqlDate::bind(QDateTime(QDate(2024, 5, 2), QTime(9, 0))) : QVariant(),
                  AdmissionFixture::FreeRoom});
}

// Reads column 1, the admission number, of every row in grid order, so a comparison checks both
// which mothers are listed and their order.
QStringList listedNumbers(const frmMotherList& list)
{
    QStringList numbers;
    for (int row = 0; row < list.grdList->rowCount(); ++row)
        numbers << list.grdList->item(row, 1)->text();
    return numbers;
}

// What a test does on the open list.
std::function<void(QDialog&)> driving(std::function<void(frmMotherList&)> drive)
{
    // The cast relies on the modal matched by the name "frmMotherList" being that class; every
    // test wraps its drive this way.
    return [drive](QDialog& window) { drive(static_cast<frmMotherList&>(window)); };
}

// The window name ScriptedPrompt matches when the dialog opens modally.
const QString MotherList = QStringLiteral("frmMotherList");

// Gives the box focus and lets the pending events run before the keystrokes are sent, so the keys
// reach a box that already has focus.
void typeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClicks(box, text);
}

} // namespace

// The Mother List: the mothers confined on the obstetrics service, narrowed as the clerk types,
// and the one picked.
class tst_MotherList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void openingListsEveryConfinedMother();
    void typingNarrowsTheList_data();
    void typingNarrowsTheList();
    void rowIsTaken_data();
    void rowIsTaken();
    void selectWithoutARowKeepsTheWindowOpen();
    void exitLeavesNoMother();

private:
    std::unique_ptr<SessionDatabase> db;
    // Destroyed before db in cleanup, so the window never outlives the database it was filled
    // from.
    std::unique_ptr<frmMotherList> list;
};

void tst_MotherList::init()
{
    // A new database for each test: the fixture adds its mother REYES, a confined surgical
    // patient, a discharged patient and a newborn, and the calls below add three more mothers.
    db = std::make_unique<SessionDatabase>();
    Conn& conn = db->conn();
    AdmissionFixture::insertCodeTables(conn);
    AdmissionFixture::insertConfinedPatient(conn);
    AdmissionFixture::insertDischargedPatient(conn);
    AdmissionFixture::insertNewbornWithMother(conn);
    insertMother(conn, QStringLiteral("0100010"), OBrienIDNum, QStringLiteral("O`BRIEN"), false);
    insertMother(conn, QStringLiteral("0100011"), DArcyIDNum, QStringLiteral("D'ARCY"), false);
    insertMother(conn, QStringLiteral("0100012"), DischargedMotherIDNum, QStringLiteral("REYNA"), true);
    // Created only after every row exists.
    list = std::make_unique<frmMotherList>();
}

void tst_MotherList::cleanup()
{
    // Reverse order of init: the window first, then the database.
    list.reset();
    db.reset();
}

// ---------------------------------------------------------------------------------------------

void tst_MotherList::openingListsEveryConfinedMother()
{
    ScriptedPrompt script;
    script.onModal(MotherList, driving([](frmMotherList& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Mother List"));
        QCOMPARE(w.txtSearch->text(), QStringLiteral("Enter LastName or Admission Number"));
        // The newborn, the confined surgical patient and the discharged mother are not listed.
        QCOMPARE(listedNumbers(w), (QStringList{DArcyIDNum, OBrienIDNum, AdmissionFixture::MotherIDNum}));
        QStringList captions;
        for (int column = 0; column < w.grdList->columnCount(); ++column)
            captions << w.grdList->horizontalHeaderItem(column)->text().trimmed();
        // The first column's caption is empty; captions are trimmed before the comparison.
        QCOMPARE(captions, (QStringList{"", "Adm.#", "LastName", "FirstName", "MiddleName", "Room #"}));
        // Row 2 is REYES because the rows come out in last-name order, D'ARCY, O`BRIEN, REYES,
        // even though D'Arcy's number (20000011) is higher than O'Brien's (20000010).
        const int reyes = 2;
        QCOMPARE(w.grdList->item(reyes, 2)->text(), QStringLiteral("REYES"));
        QCOMPARE(w.grdList->item(reyes, 4)->text(), QStringLiteral("LOPEZ"));
        QCOMPARE(w.grdList->item(reyes, 5)->text(), AdmissionFixture::MotherRoom);
        // No row has been chosen here, so Select takes the top row, D'Arcy, as the check after
        // Show confirms.
        w.btnSelect->click();
    }));
    // Runs the script above when the window opens; strMotherIDNum is read once the call returns.
    list->Show(true);
    QCOMPARE(list->strMotherIDNum, DArcyIDNum);
}

void tst_MotherList::typingNarrowsTheList_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");
    // Lower-case "re" matches REYES and shows as "RE"; REYNA also starts with RE but is
    // discharged, so only the fixture's mother remains.
    QTest::newRow("last name in small letters") << "re" << QStringList{AdmissionFixture::MotherIDNum};
    // A typed apostrophe finds O`BRIEN, whose name is stored with a backquote.
    QTest::newRow("apostrophe, kept as a backquote") << "o'b" << QStringList{OBrienIDNum};
    QTest::newRow("apostrophe, kept as typed") << "D'A" << QStringList{DArcyIDNum};
    QTest::newRow("beginning of admission numbers") << "2000001" << QStringList{DArcyIDNum, OBrienIDNum};
    QTest::newRow("whole admission number") << AdmissionFixture::MotherIDNum << QStringList{AdmissionFixture::MotherIDNum};
    // The number is matched in full but the admission is discharged, so the list is empty.
    QTest::newRow("discharged mother's number") << DischargedMotherIDNum << QStringList{};
    // "%" is matched as a character, so no name or number matches, rather than every row.
    QTest::newRow("percent sign is a plain character") << "%" << QStringList{};
    QTest::newRow("nobody") << "ZZ" << QStringList{};
}

void tst_MotherList::typingNarrowsTheList()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    ScriptedPrompt script;
    script.onModal(MotherList, driving([&](frmMotherList& w) {
        typeInto(w.txtSearch, typed);
        // The box upper-cases whatever is typed.
        QCOMPARE(w.txtSearch->text(), typed.toUpper());
        QCOMPARE(listedNumbers(w), listed);
        // Select stays enabled so that an empty list can say what is missing.
        QVERIFY(w.btnSelect->isEnabled());
        // Exit with nothing chosen raises the message queued below.
        w.btnExit->click();
    }));
    // Queued after the modal script but before Show, so it is answered whenever the window raises
    // it.
    script.expectMessage(NoMotherChosen, vbOK);
    list->Show(true);
}

void tst_MotherList::rowIsTaken_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("taken");
    QTest::newRow("Select on a row") << "select" << OBrienIDNum;
    QTest::newRow("double-click") << "double-click" << OBrienIDNum;
    QTest::newRow("Enter in the grid") << "grid enter" << OBrienIDNum;
    QTest::newRow("Enter in the search box takes the top row") << "box enter" << DArcyIDNum;
}

void tst_MotherList::rowIsTaken()
{
    QFETCH(QString, how);
    QFETCH(QString, taken);
    ScriptedPrompt script;
    script.onModal(MotherList, driving([&](frmMotherList& w) {
        // O'Brien is the second row in last-name order.
        const int obrien = 1;
        if (how == QLatin1String("box enter")) {
            // "20" matches both D'Arcy and O'Brien, and Enter in the box takes the top row,
            // D'Arcy, as the data row expects.
            typeInto(w.txtSearch, QStringLiteral("20"));
            QTest::keyClick(w.txtSearch, Qt::Key_Return);
            // Returns early so the grid's current cell is never set on this road.
            return;
        }
        w.grdList->setFocus();
        // Column 2 is LastName; the chosen row, not the column, decides the mother taken.
        w.grdList->setCurrentCell(obrien, 2);
        if (how == QLatin1String("select")) {
            w.btnSelect->click();
        } else if (how == QLatin1String("double-click")) {
            const QRect cell = w.grdList->visualItemRect(w.grdList->item(obrien, 2));
            // A single click comes first, as a real double-click does, before the double-click
            // itself.
            QTest::mouseClick(w.grdList->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(w.grdList->viewport(), Qt::LeftButton, {}, cell.center());
        } else {
            QTest::keyClick(w.grdList, Qt::Key_Return);
        }
    }));
    list->Show(true);
    // Taking a row closes the window.
    QVERIFY(!list->isVisible());
    QCOMPARE(list->strMotherIDNum, taken);
    // Only the modal itself was recorded: taking a row raises no message.
    QVERIFY(script.shown().size() == 1);
}

void tst_MotherList::selectWithoutARowKeepsTheWindowOpen()
{
    ScriptedPrompt script;
    script.onModal(MotherList, driving([&](frmMotherList& w) {
        // "ZZ" matches nobody, so the grid is empty when Select is clicked.
        typeInto(w.txtSearch, QStringLiteral("ZZ"));
        w.btnSelect->click();
        QVERIFY(w.isVisible());
        // The window stays open and the last thing shown is the no-mother message.
        QCOMPARE(script.shown().last().text, NoMotherChosen);
        // Then a mother after all.
        w.txtSearch->clear();
        // Clearing the box lists all three mothers again; row 2 is REYES, and column 0 is the one
        // with the empty caption.
        w.grdList->setCurrentCell(2, 0);
        w.btnSelect->click();
    }));
    // Answers the single message raised by the first Select.
    script.expectMessage(NoMotherChosen, vbOK);
    list->Show(true);
    QCOMPARE(list->strMotherIDNum, AdmissionFixture::MotherIDNum);
}

void tst_MotherList::exitLeavesNoMother()
{
    ScriptedPrompt script;
    // The first opening takes the top row, D'Arcy.
    script.onModal(MotherList, driving([](frmMotherList& w) { w.btnSelect->click(); }));
    list->Show(true);
    QCOMPARE(list->strMotherIDNum, DArcyIDNum);

    // A later opening starts without the earlier choice; Exit says so and closes.
    script.onModal(MotherList, driving([](frmMotherList& w) { w.btnExit->click(); }));
    script.expectMessage(NoMotherChosen, vbOK);
    list->Show(true);
    QVERIFY(!list->isVisible());
    // Exit both hides and unloads the window.
    QVERIFY(!list->isLoaded());
    // The earlier choice of D'Arcy is gone after the second opening.
    QCOMPARE(list->strMotherIDNum, QString());
    QStringList messages;
    for (const ScriptedPrompt::Shown& shown : script.shown())
        if (shown.kind == ScriptedPrompt::Kind::Message)
            messages << shown.text;
    // Counting only messages across both openings leaves one, so the first opening's Select raised
    // none.
    QCOMPARE(messages, QStringList{NoMotherChosen});
}

} // namespace tst_motherlist

KORVIS_TEST_MAIN(tst_motherlist::tst_MotherList)
#include "tst_motherlist.moc"
