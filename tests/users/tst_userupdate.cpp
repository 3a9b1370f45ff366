/*
 * Tests the admission change list at three levels: the Sp_Adm_SearchUserUpdates procedure called
 * directly, the single-window frmUserUpdate with its check-box filters, and the tabbed
 * frmUserUpdates. A fourth level is the menu command on frmMainNew that opens the list modally.
 * Each test function gets a fresh temporary settings folder and a fresh SessionDatabase from init.
 * That database is seeded with two clerks, two patients and three logged changes, one of them
 * backdated. cleanup releases the shared forms before dropping the database. Results are compared
 * as ordered "hospital/admission" keys, so each check covers both which rows came back and their
 * order.
 */
#include "ScriptedPrompt.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "mainwindow/frmMainNew.h"
#include "platform/Clock.h"
#include "platform/sql/Conn.h"
#include "platform/sql/Procedures.h"
#include "platform/ui/TextGridModel.h"
#include "users/frmUserUpdate.h"
#include "users/frmUserUpdates.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace tst_userupdate {

namespace {

// Joins columns 0 and 1 of every row, top to bottom, so a comparison also checks row order; an
// empty model yields an empty list.
QStringList gridKeys(const TextGridModel& changes)
{
    QStringList keys;
    for (int row = 0; row < changes.rowCount(); ++row)
        keys << changes.text(row, 0) + QLatin1Char('/') + changes.text(row, 1);
    return keys;
}

// Same keys, read from the window's own grid model.
QStringList gridKeys(const frmUserUpdate& w)
{
    return gridKeys(w.changes());
}

} // namespace

// The list of admission changes: its search over the change log, the window's filters that
// narrow each other, the change text item by item, and the Maintenance command that opens it.
class tst_UserUpdate : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionDatabase> db;
    // Recreated for every test so that no QSettings value written by one form carries into the
    // next test.
    std::unique_ptr<QTemporaryDir> settingsFolder;

    // Only valid between init and cleanup, since cleanup resets db.
    Conn& conn() { return db->conn(); }

    // One change as the admission save logs it.
    void logChange(const QString& hospNum, const QString& idNum, const QString& clerk, const QString& text)
    {
        // The appended space shows up at the end of the Remarks column, which changeRow expects
        // verbatim.
        conn().proc(QStringLiteral("Patient_Data..sp_Adm_UpdateLogfile"), {hospNum, idNum, clerk, text + QLatin1Char(' ')});
    }

    // Arguments are start date, end date, user ID, hospital number and search type, plus an
    // admission number as a sixth value for type 4, as the data rows show.
    Recordset search(const QVariantList& arguments)
    {
        return conn().proc(QStringLiteral("Patient_Data..Sp_Adm_SearchUserUpdates"), arguments);
    }

    // Returns the shared instance, which cleanup drops again through FormBase::releaseAll.
    frmUserUpdate& openList()
    {
        frmUserUpdate& w = FormBase::shared<frmUserUpdate>();
        w.Show();
        return w;
    }

private Q_SLOTS:
    // Settings paths are redirected before the database and any form exist, for both native and
    // INI formats, so nothing reads the real user settings.
    void init()
    {
        settingsFolder = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder->path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder->path());
        // The rows below seed the users whose names appear as "User Name" and the patients whose
        // names appear as "Patient Name".
        db = std::make_unique<SessionDatabase>();
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName, Position, "
                                      "IsSupervisor, Active) VALUES ('BREYES', 'REYES', 'BEA', 'Clerk', 0, 1), "
                                      "('JCRUZ', 'CRUZ', 'JUAN', 'Clerk', 0, 1)"));
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName) "
                                      "VALUES ('H001', 'DELA CRUZ', 'ANA', 'LIM'), ('H002', 'O''NEIL', 'ROSE', '')"));
        // A100 and A101 are both on H001 but by different clerks, so hospital-number and user
        // filters select different subsets; A101 is logged last and so sorts first.
        logChange(QStringLiteral("H001"), QStringLiteral("A100"), QStringLiteral("BREYES"),
                  QStringLiteral("Updated:  FirstName from ANNA to ANA"));
        logChange(QStringLiteral("H001"), QStringLiteral("A101"), QStringLiteral("JCRUZ"),
                  QStringLiteral("Updated,  Lastname from CRUZ to DELA CRUZ:  TelNum from 1 to 2"));
        logChange(QStringLiteral("H002"), QStringLiteral("A200"), QStringLiteral("BREYES"),
                  QStringLiteral("Updated:  Room 301 to 302"));
        // An older change, in early March.
        conn().execute(QStringLiteral("UPDATE Patient_Data.tbAdmUpdateLog SET TransDate = ? WHERE IDNum = 'A200'"),
                       {SqlDate::bind(QDateTime(QDate(2026, 3, 2), QTime(23, 50)))});
    }

    // Forms go first because they may still hold the connection; the settings folder is removed
    // last.
    void cleanup()
    {
        FormBase::releaseAll();
        db.reset();
        settingsFolder.reset();
    }

    // Dates are sent as MM/dd/yyyy text, the format the procedure receives; the "1:" to "4:"
    // prefixes name the search type in the fifth argument.
    void searches_data()
    {
        const QString today = Clock::workstationToday().toString(QStringLiteral("MM/dd/yyyy"));
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("1: a hospital number, newest first")
            << QVariantList{"", "", "", "H001", "1"} << QStringList{"H001/A101", "H001/A100"};
        // Padding and lower case still match, so the procedure trims and compares without case.
        QTest::newRow("1: sent between blanks") << QVariantList{"", "", "", " h002 ", "1"} << QStringList{"H002/A200"};
        // Type 1 ignores the user argument, so with no hospital number nothing matches.
        QTest::newRow("1: without the number") << QVariantList{"", "", "BREYES", "", "1"} << QStringList{};
        QTest::newRow("2: a user") << QVariantList{"", "", "breyes", "", "2"} << QStringList{"H001/A100", "H002/A200"};
        QTest::newRow("2: a user without changes") << QVariantList{"", "", "NOBODY", "", "2"} << QStringList{};
        QTest::newRow("2: an apostrophe as typed") << QVariantList{"", "", "O'NEIL", "", "2"} << QStringList{};
        // The end date covers its whole day: the change at 23:50 on the 2nd is still found.
        QTest::newRow("3: the days of March") << QVariantList{"03/01/2026", "03/02/2026", "", "", "3"} << QStringList{"H002/A200"};
        QTest::newRow("3: today") << QVariantList{today, today, "", "", "3"} << QStringList{"H001/A101", "H001/A100"};
        QTest::newRow("3: the unfilled mask") << QVariantList{"/  /", "/  /", "", "", "3"} << QStringList{};
        QTest::newRow("3: not dates") << QVariantList{"99/99/2026", today, "", "", "3"} << QStringList{};
        // With type 1, a user ID given alongside narrows the hospital number's rows to that
        // clerk's.
        QTest::newRow("filters narrow each other") << QVariantList{"", "", "JCRUZ", "H001", "1"} << QStringList{"H001/A101"};
        QTest::newRow("4: an admission number") << QVariantList{"", "", "", "", "4", "A100"} << QStringList{"H001/A100"};
        QTest::newRow("an unknown type") << QVariantList{"", "", "", "H001", "7"} << QStringList{};
    }

    // Reads the raw recordset rather than a grid, building the same keys from its first two
    // columns.
    void searches()
    {
        QFETCH(QVariantList, arguments);
        QFETCH(QStringList, found);
        const Recordset rows = search(arguments);
        QStringList keys;
        for (const QVariantList& row : rows.rows())
            keys << row.at(0).toString() + QLatin1Char('/') + row.at(1).toString();
        QCOMPARE(keys, found);
    }

    // The six columns of a change row.
    void changeRow()
    {
        // Worked example: 23:50 is rendered "11:50:00 PM", and both the patient and the clerk
        // appear as "LAST, FIRST".
        const Recordset rows = search({QString(), QString(), QString(), QStringLiteral("H002"), QStringLiteral("1")});
        QCOMPARE(rows.RecordCount(), 1);
        QCOMPARE(rows.rows().first(), (QVariantList{"H002", "A200", "O'NEIL, ROSE", "03/02/2026 11:50:00 PM", "REYES, BEA",
                                                    "Updated:  Room 301 to 302 "}));
    }

    // The window opens on the hospital number alone, the others greyed and the days hidden;
    // checking the user ID shows the days from the first of the month to today; New Search
    // returns there.
    void filtersAndNewSearch()
    {
        // The model starts empty but already carries the six headers.
        frmUserUpdate& w = openList();
        QCOMPARE(w.windowTitle(), QStringLiteral("User Update"));
        QCOMPARE(w.changes().rowCount(), 0);
        QCOMPARE(w.changes().header(), (QStringList{"Hospital #", "Admission#", "Patient Name", "Transaction Date",
                                                    "User Name", "Remarks"}));
        QVERIFY(w.chkbyHospNum->isChecked());
        QVERIFY(w.txtHospNum->isEnabled());
        QVERIFY(!w.txtIDNum->isEnabled());
        QVERIFY(!w.txtUserID->isEnabled());
        QVERIFY(!w.StartDate->isVisible());
        w.txtHospNum->setFocus();
        // Typing "h0'01" leaves "H001": the box upper-cases input and drops the apostrophe.
        QTest::keyClicks(w.txtHospNum, QStringLiteral("h0'01"));
        QCOMPARE(w.txtHospNum->text(), QStringLiteral("H001"));

        w.chkbyUserID->setChecked(true);
        QVERIFY(w.txtUserID->isEnabled());
        QVERIFY(w.StartDate->isVisible());
        const QDate today = Clock::workstationToday();
        // The start date defaults to day 1 of the current month, and the end date to the
        // workstation's today.
        QCOMPARE(w.StartDate->date(), QDate(today.year(), today.month(), 1));
        QCOMPARE(w.EndDate->date(), today);

        // The user box is checked but empty here, yet the same two H001 rows come back, so an
        // empty user ID does not narrow the search.
        QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
        QCOMPARE(gridKeys(w), (QStringList{"H001/A101", "H001/A100"}));
        // New Search resets rows, text, filters, the date visibility and the change text together.
        QTest::mouseClick(w.cmdNewSearch, Qt::LeftButton);
        QCOMPARE(w.changes().rowCount(), 0);
        QVERIFY(w.txtHospNum->text().isEmpty());
        QVERIFY(!w.chkbyUserID->isChecked());
        QVERIFY(!w.StartDate->isVisible());
        QVERIFY(w.txtChanges->toPlainText().isEmpty());
    }

    // An invalid "from" date means the start date is left at its default, the first of the current
    // month.
    void windowSearches_data()
    {
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("userID");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QStringList>("found");
        const QDate march(2026, 3, 1);
        const QDate never;
        QTest::newRow("hospital number") << "H001" << "" << "" << never << QStringList{"H001/A101", "H001/A100"};
        QTest::newRow("hospital and admission number") << "H001" << "A100" << "" << never << QStringList{"H001/A100"};
        QTest::newRow("admission number alone") << "" << "A101" << "" << never << QStringList{"H001/A101"};
        QTest::newRow("user and days") << "" << "" << "BREYES" << march << QStringList{"H001/A100", "H002/A200"};
        QTest::newRow("user and this month's days") << "" << "" << "BREYES" << never << QStringList{"H001/A100"};
        QTest::newRow("all three") << "H001" << "A101" << "JCRUZ" << march << QStringList{"H001/A101"};
        // H999 finds nothing, so the H002 row from the test's first search is expected to remain.
        QTest::newRow("nothing found keeps the rows") << "H999" << "" << "" << never << QStringList{"H002/A200"};
    }

    // Search narrows by every checked filter; a search without result leaves the earlier rows.
    void windowSearches()
    {
        QFETCH(QString, hospNum);
        QFETCH(QString, idNum);
        QFETCH(QString, userID);
        QFETCH(QDate, from);
        QFETCH(QStringList, found);
        frmUserUpdate& w = openList();
        // This first search fills the grid so that a later search with no result can show that the
        // old rows stay.
        w.txtHospNum->setText(QStringLiteral("H002"));
        QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
        QCOMPARE(gridKeys(w), QStringList{"H002/A200"});

        // A filter is checked only when its text is given, so each row exercises a different
        // combination.
        w.chkbyHospNum->setChecked(!hospNum.isEmpty());
        w.chkbyIDnum->setChecked(!idNum.isEmpty());
        w.chkbyUserID->setChecked(!userID.isEmpty());
        w.txtHospNum->setText(hospNum);
        w.txtIDNum->setText(idNum);
        w.txtUserID->setText(userID);
        if (from.isValid())
            w.StartDate->setDate(from);
        QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
        QCOMPARE(gridKeys(w), found);
        // The column count stays six whether the search found rows or not.
        QCOMPARE(w.changes().columnCount(), 6);
    }

    // "Changes:" shows the current row's change text, each changed item on a line.
    void changesItemByItem()
    {
        // After a search the first, newest row (A101) is current, so its text is shown; ", " and
        // ":  " both split the logged text into lines, and the trailing space is dropped.
        frmUserUpdate& w = openList();
        w.txtHospNum->setText(QStringLiteral("H001"));
        QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
        QCOMPARE(w.txtChanges->toPlainText(),
                 QStringLiteral("Updated\nLastname from CRUZ to DELA CRUZ\nTelNum from 1 to 2"));
        // Selecting any cell of row 1 makes A100 current and replaces the text.
        w.grdLog->setCurrentIndex(w.changes().index(1, 2));
        QCOMPARE(w.txtChanges->toPlainText(), QStringLiteral("Updated\nFirstName from ANNA to ANA"));
    }

    // The tabbed list opens on its first tab, the grid empty under the six headers and the
    // dates empty.
    void tabbedListOpensEmpty()
    {
        // The date boxes carry an input mask, so their text is compared with the slashes and
        // blanks removed.
        frmUserUpdates& w = FormBase::shared<frmUserUpdates>();
        w.Show();
        QCOMPARE(w.windowTitle(), QStringLiteral("User Updates"));
        QCOMPARE(w.SSTab1->currentIndex(), 0);
        QCOMPARE(w.SSTab1->tabText(0), QStringLiteral("SEARCH BY UPDATE"));
        QCOMPARE(w.changes().rowCount(), 0);
        QCOMPARE(w.changes().header(), (QStringList{"Hospital #", "Admission#", "Patient Name", "Transaction Date",
                                                    "User Name", "Remarks"}));
        QCOMPARE(w.txtStartDate->text().remove(QLatin1Char('/')).trimmed(), QString());
        QCOMPARE(w.txtEndDate->text().remove(QLatin1Char('/')).trimmed(), QString());
    }

    // Tab 0 searches by days, tab 1 by user ID and tab 2 by hospital number; "sent" is the
    // argument list the window passes, recorded as strings.
    void tabbedSearches_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("first");    // the hospital number, the user ID or the start date
        QTest::addColumn<QString>("second");   // the end date
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("hospital number between blanks")
            << 2 << "  h001 " << "" << QStringList{"", "", "", "h001", "1"} << QStringList{"H001/A101", "H001/A100"};
        QTest::newRow("user ID") << 1 << " breyes" << "" << QStringList{"", "", "breyes", "", "2"}
                                 << QStringList{"H001/A100", "H002/A200"};
        QTest::newRow("the days") << 0 << "03/01/2026" << "03/02/2026"
                                  << QStringList{"03/01/2026", "03/02/2026", "", "", "3"} << QStringList{"H002/A200"};
        QTest::newRow("a user without changes keeps the rows")
            << 1 << "NOBODY" << "" << QStringList{"", "", "NOBODY", "", "2"} << QStringList{"H002/A200"};
        QTest::newRow("an apostrophe as typed keeps the rows")
            << 1 << "O'NEIL" << "" << QStringList{"", "", "O'NEIL", "", "2"} << QStringList{"H002/A200"};
        QTest::newRow("empty days keep the rows")
            << 0 << "" << "" << QStringList{"//", "//", "", "", "3"} << QStringList{"H002/A200"};
    }

    // Each tab's SEARCH sends its one search, the boxes trimmed; a search without rows leaves
    // the earlier ones, under the headers.
    void tabbedSearches()
    {
        QFETCH(int, tab);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QStringList, sent);
        QFETCH(QStringList, found);
        QList<QStringList> calls;
        const QString name = QStringLiteral("Sp_Adm_SearchUserUpdates");
        // The registered procedure is kept so that the scope guard can re-register it even when a
        // QCOMPARE returns early.
        const ProcFunction original = *Procedures::find(QStringLiteral("Patient_Data..") + name);
        const auto restore = qScopeGuard([&] { Procedures::add(QStringLiteral("Patient_Data"), name, original); });
        // The wrapper records each call and then forwards it, so the window still receives real
        // rows.
        Procedures::add(QStringLiteral("Patient_Data"), name, [&](Conn& c, const QVariantList& args) {
            QStringList texts;
            for (const QVariant& value : args)
                texts << value.toString();
            calls << texts;
            return original(c, args);
        });

        frmUserUpdates& w = FormBase::shared<frmUserUpdates>();
        w.Show();
        // Preloading H002 through the hospital-number tab gives the grid rows to keep when a later
        // search finds none.
        w.SSTab1->setCurrentIndex(2);
        w.txtHospNum->setText(QStringLiteral("H002"));
        QTest::mouseClick(w.cmdHospNum, Qt::LeftButton);
        QCOMPARE(gridKeys(w.changes()), QStringList{"H002/A200"});

        w.SSTab1->setCurrentIndex(tab);
        QPushButton* search = tab == 0 ? w.cmdDate : tab == 1 ? w.cmdSearch : w.cmdHospNum;
        if (tab == 0) {
            w.txtStartDate->setText(first);
            w.txtEndDate->setText(second);
        } else {
            (tab == 1 ? w.txtSearch : w.txtHospNum)->setText(first);
        }
        QTest::mouseClick(search, Qt::LeftButton);
        // The last recorded call is the one from this click; the preload made the earlier one.
        QCOMPARE(calls.last(), sent);
        QCOMPARE(gridKeys(w.changes()), found);
        QCOMPARE(w.changes().header().size(), 6);
    }

    // Enter in the user-ID box moves on, as Tab does, and searches nothing.
    void enterMovesOnWithoutSearching()
    {
        // Key clicks and focus checks need an active window, hence the wait before typing.
        frmUserUpdates& w = FormBase::shared<frmUserUpdates>();
        w.Show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.SSTab1->setCurrentIndex(1);
        w.txtSearch->setFocus();
        QTest::keyClicks(w.txtSearch, QStringLiteral("BREYES"));
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        QCOMPARE(w.txtSearch->text(), QStringLiteral("BREYES"));
        // Return moves focus on, keeps the typed ID and leaves the grid empty.
        QVERIFY(!w.txtSearch->hasFocus());
        QCOMPARE(w.changes().rowCount(), 0);
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
        // Exit unloads the form, not only hides it.
        QVERIFY(!w.isLoaded());
    }

    // The list is a child window while it is open: the ER poll asks nothing over it.
    void userUpdatesIsAChildWindowWhileOpen()
    {
        // The main window must be loaded for its menu item to exist and to track ChildFormOpen.
        frmMainNew& main = FormBase::shared<frmMainNew>();
        main.Load();
        bool openWhileShown = false;
        ScriptedPrompt script;
        // The menu opens frmUserUpdate modally; the script reads ChildFormOpen while it is shown,
        // then clicks Exit so that trigger can return.
        script.onModal(QStringLiteral("frmUserUpdate"), [&](QDialog& window) {
            openWhileShown = main.ChildFormOpen;
            QTest::mouseClick(static_cast<frmUserUpdate&>(window).Exit, Qt::LeftButton);
        });
        main.menuItem(QStringLiteral("mnuUserUpdates"))->trigger();
        // allAnswered confirms that the modal window was actually shown.
        QVERIFY(script.allAnswered());
        QVERIFY(openWhileShown);
        QVERIFY(!main.ChildFormOpen);
    }
};

} // namespace tst_userupdate

// The class is declared in this .cpp file with Q_OBJECT, so its moc output must be included after
// it.
KORVIS_TEST_MAIN(tst_userupdate::tst_UserUpdate)
#include "tst_userupdate.moc"
