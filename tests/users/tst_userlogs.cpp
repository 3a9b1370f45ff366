/*
 * Tests the user log viewer against a SessionDatabase rebuilt for every test. init seeds three
 * clerks and four login sessions, points QSettings' user scope at a temporary folder, and wraps
 * sp_Adm_Search_User so each mode "1" call records its text in searchedFor before running the
 * procedure it replaced. cleanup puts that procedure back, releases the shared forms, then drops
 * the database and the folder. typeAhead checks userIDTypeAhead as a plain function over data
 * rows. The other tests open the shared viewer through openViewer and drive it with QTest clicks
 * and keys.
 */
#include "SessionDatabase.h"
#include "TestMain.h"
#include "core/Session.h"
#include "platform/Clock.h"
#include "platform/sql/Conn.h"
#include "platform/sql/Procedures.h"
#include "platform/ui/TextGridModel.h"
#include "users/frmUserLogs.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_userlogs {

namespace {

// Builds a timestamp in one fixed year, so seeded sessions differ only by month, day, hour and
// minute; the minute defaults to 0.
QDateTime at(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute));
}

// Reads the Base palette role, which is the background a line edit paints behind its text; the
// colour test compares this value.
QColor baseOf(const QLineEdit& box)
{
    return box.palette().color(QPalette::Base);
}

} // namespace

// The log viewer with its tabs: every session on activation, the user-ID type-ahead (alone,
// then under the search box), the detail of a clicked session, the search box's colours and
// buttons, and CANCEL's entry in the clerk's own activity log.
class tst_UserLogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionDatabase> db;
    // Owns the per-test folder that QSettings' user scope points at, so settings written in one
    // test go away with the folder in cleanup.
    std::unique_ptr<QTemporaryDir> settingsFolder;
    // The user-ID texts sp_Adm_Search_User was asked to find (mode "1"), in order.
    QStringList searchedFor;
    // The handler registered before init wraps it. The wrapper calls it and cleanup registers it
    // again, so it must be read before Procedures::add replaces the entry.
    ProcFunction originalSearch;

    // Valid only between init and cleanup, because cleanup resets db.
    Conn& conn() { return db->conn(); }

    // Writes a login row straight into the table, bypassing the form. An invalid QDateTime for
    // logout stands for a session still open; rowClickAndClear expects an empty logout box for
    // such a row.
    void addSession(int sequence, const QString& code, const QDateTime& login, const QDateTime& logout,
                    const QString& remarks)
    {
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LoginDate, "
                                      "LogOutDate, Remarks) VALUES (?, ?, ?, ?, ?)"),
                       {sequence, code, SqlDate::bind(login), SqlDate::bind(logout), remarks});
    }

    // Reads one session's Remarks back by its LogSequence, so cancelLogsItself can see what CANCEL
    // appended.
    QString remarksOf(int sequence)
    {
        return conn().query(QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = ?"),
                            {sequence}).text(QStringLiteral("Remarks"));
    }

    // The viewer, shown and active, as the clerk sees it.
    frmUserLogs& openViewer()
    {
        // Returns the shared instance, which cleanup releases through FormBase::releaseAll, so
        // each test starts with a fresh viewer.
        frmUserLogs& w = FormBase::shared<frmUserLogs>();
        w.Show();
        // The viewer lists its sessions when activated, so tests that read the grid need it active
        // first.
        activate(w);
        return w;
    }

    static void activate(QWidget& w)
    {
        w.activateWindow();
        // When this QVERIFY fails it returns only from activate. The failure is still recorded,
        // but the calling test runs on.
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

    static QStringList userIDs(const frmUserLogs& w)
    {
        QStringList found;
        // Column 1 is EmployeeID, according to the header checked in activationListsEverySession.
        for (int row = 0; row < w.sessions().rowCount(); ++row)
            found << w.sessions().text(row, 1);
        return found;
    }

private Q_SLOTS:
    void init()
    {
        settingsFolder = std::make_unique<QTemporaryDir>();
        // Both the native and the INI formats are redirected, so whichever one the viewer uses
        // writes into the temporary folder.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder->path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder->path());
        db = std::make_unique<SessionDatabase>();
        // Three active clerks, none a supervisor, so the viewer can show a name for every seeded
        // session.
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName, Position, "
                                      "IsSupervisor, Active) VALUES ('BREYES', 'REYES', 'BEA', 'Clerk', 0, 1), "
                                      "('JCRUZ', 'CRUZ', 'JUAN', 'Clerk', 0, 1), ('AMORALES', 'MORALES', 'ANA', 'Clerk', 0, 1)"));
        // The grid lists sessions newest login first, so rows 0 to 3 hold sessions 4, 3, 2 and 1.
        // The first and last rows belong to the same clerk.
        addSession(1, QStringLiteral("BREYES"), at(3, 10, 8), at(3, 10, 17), QStringLiteral("LogIn:H1 Admitted; "));
        addSession(2, QStringLiteral("JCRUZ"), at(3, 10, 22), at(3, 11, 6), QStringLiteral("LogIn:"));
        addSession(3, QStringLiteral("AMORALES"), at(3, 11, 7), at(3, 11, 8), QStringLiteral("LogIn:"));
        // Session 4 has no logout and the newest login, so it is row 0 in rowClickAndClear.
        addSession(4, QStringLiteral("BREYES"), at(3, 11, 9, 30), QDateTime(), QStringLiteral("LogIn:Save Watcher; "));

        searchedFor.clear();
        // Dereferences the lookup result, so it relies on the procedure already being registered.
        originalSearch = *Procedures::find(QStringLiteral("Patient_Data..sp_Adm_Search_User"));
        Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_Search_User"),
                        [this](Conn& c, const QVariantList& args) {
                            // Only mode "1" is recorded, with argument 1 as the text searched.
                            // Calls in other modes pass through unrecorded.
                            if (Procedures::arg(args, 0) == QLatin1String("1"))
                                searchedFor << Procedures::arg(args, 1);
                            return originalSearch(c, args);
                        });
    }

    void cleanup()
    {
        // The original is restored before the forms and the database go, so the next test's init
        // wraps the real procedure and not this wrapper.
        Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_Search_User"), originalSearch);
        FormBase::releaseAll();
        db.reset();
        settingsFolder.reset();
    }

    // ids are the grid's user IDs in row order, box is the text before the key, key is the ASCII
    // code pressed, keyTaken is the code passed on (0 when the key is swallowed, letters raised to
    // capitals), and row is the row selected, or -1 for none.
    void typeAhead_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("keyTaken");
        QTest::addColumn<int>("row");
        const QStringList ids{"JCRUZ", "BREYES", "AMORALES", "BRAVO", "1001"};
        QTest::newRow("\"a\" into an empty box") << ids << "" << int('a') << int('A') << 2;
        // "BR" plus 'a' gives "BRA". The first ID starting with that is BRAVO, at row 3, and the
        // key comes back as 'A'.
        QTest::newRow("a letter after the text") << ids << "BR" << int('a') << int('A') << 3;
        QTest::newRow("the first of several") << ids << "" << int('B') << int('B') << 1;
        QTest::newRow("a digit") << ids << "" << int('1') << int('1') << 4;
        QTest::newRow("no user ID begins so") << ids << "" << int('z') << int('Z') << -1;
        // Commas and blanks are swallowed while the box is empty, and also while it holds only
        // blanks.
        QTest::newRow("a comma into an empty box") << ids << "" << int(',') << 0 << -1;
        QTest::newRow("a blank into an empty box") << ids << "" << int(' ') << 0 << -1;
        QTest::newRow("a comma into a box of blanks") << ids << "  " << int(',') << 0 << -1;
        // One comma is let through after text; a second comma is swallowed.
        QTest::newRow("a first comma") << ids << "REYES" << int(',') << int(',') << -1;
        QTest::newRow("a second comma") << ids << "REYES,B" << int(',') << 0 << -1;
        QTest::newRow("a key not allowed") << ids << "B" << int('\'') << 0 << -1;
        QTest::newRow("Enter") << ids << "BR" << 13 << 13 << -1;
        // When Backspace leaves the box empty, trimmed of blanks as in the next row, the grid goes
        // to row 0.
        QTest::newRow("Backspace with one character") << ids << "J" << 8 << 8 << 0;
        QTest::newRow("Backspace with one character between blanks") << ids << " J " << 8 << 8 << 0;
        QTest::newRow("Backspace with an empty box") << ids << "" << 8 << 8 << 0;
        // Backspace, slash and Escape with more text match the box's text as it stands. "AM"
        // matches AMORALES at row 2, not the shorter "A".
        QTest::newRow("Backspace with more: the box's text") << ids << "AM" << 8 << 8 << 2;
        QTest::newRow("a slash: the box's text") << ids << "BRA" << int('/') << int('/') << 3;
        QTest::newRow("Escape: the box's text") << ids << "BRE" << 27 << 27 << 1;
        // Grid IDs are trimmed and compared in capitals. "B" plus 'r' gives "BR", which matches "
        // breyes " at row 1.
        QTest::newRow("user IDs trimmed and in capitals") << QStringList{"  jcruz", " breyes "} << "B" << int('r')
                                                         << int('R') << 1;
        // With no rows there is nothing to select, even for Backspace.
        QTest::newRow("a grid without rows") << QStringList{} << "" << int('a') << int('A') << -1;
        QTest::newRow("Backspace in a grid without rows") << QStringList{} << "J" << 8 << 8 << -1;
    }

    // Which row the type-ahead takes for the box's text and the key.
    void typeAhead()
    {
        QFETCH(QStringList, ids);
        QFETCH(QString, box);
        QFETCH(int, key);
        QFETCH(int, keyTaken);
        QFETCH(int, row);
        const UserIDTypeAhead typed = userIDTypeAhead(ids, box, key);
        QCOMPARE(typed.KeyAscii, keyTaken);
        QCOMPARE(typed.row, row);
    }

    // Opening lists every session under the returned column names, showing only user ID, name
    // and login; the user-ID tab is in front with its SEARCH, the date tab's is inactive and
    // both dates are today. Each activation lists every session again and resets the dates.
    void activationListsEverySession()
    {
        // Fixes the workstation clock so both date boxes expect one known day. The guard restores
        // the real clock even when a QCOMPARE returns early.
        Clock::setWorkstationNow(QDateTime(QDate(2026, 3, 12), QTime(9, 0)));
        const auto restoreClock = qScopeGuard([] { Clock::setWorkstationNow(std::nullopt); });
        frmUserLogs& w = openViewer();
        QCOMPARE(w.windowTitle(), QStringLiteral("User Logs Viewer"));
        // Index 1 is the user-ID tab; index 0 is the date tab, as searchBoxColoursAndButtons
        // shows.
        QCOMPARE(w.SSTab1->currentIndex(), 1);
        QCOMPARE(w.SSTab1->tabText(1), QStringLiteral("SEARCH BY USER ID"));
        // Newest login first: sessions 4, 3, 2, 1.
        QCOMPARE(userIDs(w), (QStringList{"BREYES", "AMORALES", "JCRUZ", "BREYES"}));
        QCOMPARE(w.sessions().header(),
                 (QStringList{"LogSequence", "EmployeeID", "UserName", "LoginDate", "LogoutDate", "Remarks"}));
        // Columns 0, 4 and 5 are LogSequence, LogoutDate and Remarks, which are hidden; only user
        // ID, name and login stay visible.
        for (int column : {0, 4, 5})
            QVERIFY(w.gridLog->isColumnHidden(column));
        for (int column : {1, 2, 3})
            QVERIFY(!w.gridLog->isColumnHidden(column));
        // The fixed clock's day, written month/day/year.
        QCOMPARE(w.txtStartDate->text(), QStringLiteral("03/12/2026"));
        QCOMPARE(w.txtEndDate->text(), QStringLiteral("03/12/2026"));
        QVERIFY(!w.cmdDate->isEnabled());
        QVERIFY(w.cmdSearch->isEnabled());
        QVERIFY(!w.frPrint->isVisible());

        // The search sends the text trimmed but in its own letter case, as searchedFor shows, and
        // still finds the capitalised user ID.
        w.txtSearch->setText(QStringLiteral(" jcruz "));
        QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
        QCOMPARE(userIDs(w), QStringList{"JCRUZ"});
        QCOMPARE(searchedFor.last(), QStringLiteral("jcruz"));
        // The start date is changed here so that the reset by the next activation can be seen.
        w.txtStartDate->setText(QStringLiteral("01/01/2026"));

        // Activating another window and then the viewer again triggers a fresh activation.
        QWidget elsewhere;
        elsewhere.show();
        activate(elsewhere);
        activate(w);
        QCOMPARE(userIDs(w).size(), 4);
        QCOMPARE(w.txtStartDate->text(), QStringLiteral("03/12/2026"));
    }

    // Under the search box: each key first searches with the text as it stood, then the grid
    // walks to the first user ID that begins with what is typed.
    void typingWalksTheGrid()
    {
        frmUserLogs& w = openViewer();
        w.txtSearch->setFocus();
        QVERIFY(w.txtSearch->hasFocus());

        // The search runs with the text before the key (empty here), then the grid goes to row 1,
        // the first ID beginning with "A". The current cell is in column 0 and one row is
        // selected.
        QTest::keyClick(w.txtSearch, Qt::Key_A);
        QCOMPARE(w.txtSearch->text(), QStringLiteral("A"));
        QCOMPARE(searchedFor, QStringList{""});
        QCOMPARE(w.gridLog->currentIndex().row(), 1);
        QCOMPARE(w.gridLog->currentIndex().column(), 0);
        QCOMPARE(w.gridLog->selectionModel()->selectedRows().size(), 1);

        // The first comma is taken and the second is swallowed, yet both keys search. That gives
        // "A" and then "A,", after the first key's "".
        QTest::keyClick(w.txtSearch, Qt::Key_Comma);
        QTest::keyClick(w.txtSearch, Qt::Key_Comma);
        QCOMPARE(w.txtSearch->text(), QStringLiteral("A,"));
        QCOMPARE(searchedFor, (QStringList{"", "A", "A,"}));

        // Each Backspace searches too, making five searches. With the box empty the grid returns
        // to row 0.
        QTest::keyClick(w.txtSearch, Qt::Key_Backspace);
        QTest::keyClick(w.txtSearch, Qt::Key_Backspace);
        QVERIFY(w.txtSearch->text().isEmpty());
        QCOMPARE(w.gridLog->currentIndex().row(), 0);

        // Into an empty box a blank types nothing, yet still searches.
        QTest::keyClick(w.txtSearch, Qt::Key_Space);
        QVERIFY(w.txtSearch->text().isEmpty());
        QCOMPARE(searchedFor.size(), 6);

        // The whole user ID finds that user's sessions alone on the next key.
        w.txtSearch->setText(QStringLiteral("JCRUZ"));
        QTest::keyClick(w.txtSearch, Qt::Key_Backspace);
        QCOMPARE(userIDs(w), QStringList{"JCRUZ"});
        QCOMPARE(w.txtSearch->text(), QStringLiteral("JCRU"));
    }

    // A row click shows the session and puts its user into the search box; CLEAR empties the
    // details alone.
    void rowClickAndClear()
    {
        frmUserLogs& w = openViewer();
        // Row 0 is session 4. Column 2, the name, is one of the visible columns, so the click
        // lands on a drawn cell.
        const QModelIndex open = w.sessions().index(0, 2);
        w.gridLog->setCurrentIndex(open);
        QTest::mouseClick(w.gridLog->viewport(), Qt::LeftButton, {}, w.gridLog->visualRect(open).center());
        QCOMPARE(w.txtUserID->text(), QStringLiteral("BREYES"));
        QCOMPARE(w.txtName->text(), QStringLiteral("REYES, BEA"));
        // The login is shown month/day/year with seconds and a 12-hour clock. Session 4 has no
        // logout, so that box stays empty.
        QCOMPARE(w.txtLogin->text(), QStringLiteral("03/11/2026 09:30:00 AM"));
        QVERIFY(w.txtLogout->text().isEmpty());
        QCOMPARE(w.txtActivities->toPlainText(), QStringLiteral("LogIn:Save Watcher; "));
        QCOMPARE(w.txtSearch->text(), QStringLiteral("BREYES"));

        // CLEAR empties only the detail boxes: the search box keeps the user and the grid keeps
        // all four sessions.
        QTest::mouseClick(w.cmdClear, Qt::LeftButton);
        for (QLineEdit* box : {w.txtUserID, w.txtName, w.txtLogin, w.txtLogout})
            QVERIFY(box->text().isEmpty());
        QVERIFY(w.txtActivities->toPlainText().isEmpty());
        QCOMPARE(w.txtSearch->text(), QStringLiteral("BREYES"));
        QCOMPARE(w.sessions().rowCount(), 4);
    }

    // The search box turns light yellow with the focus and makes its SEARCH the active one; the
    // date tab hands the search to cmdDate; the hidden cmdNo returns the box as it opened.
    void searchBoxColoursAndButtons()
    {
        frmUserLogs& w = openViewer();
        w.txtSearch->setFocus();
        // The search box turns light yellow while it has focus, and the user-ID tab's SEARCH is
        // the enabled one.
        QCOMPARE(baseOf(*w.txtSearch), QColor(255, 255, 192));
        QVERIFY(!w.cmdDate->isEnabled());
        QVERIFY(w.cmdSearch->isEnabled());

        w.txtSearch->setText(QStringLiteral("BR"));
        // The date tab disables the search box and cmdSearch and enables cmdDate.
        w.SSTab1->setCurrentIndex(0);
        QVERIFY(w.cmdDate->isEnabled());
        QVERIFY(!w.txtSearch->isEnabled());
        QVERIFY(!w.cmdSearch->isEnabled());

        // Coming back to the user-ID tab empties the search box and returns it to white.
        w.SSTab1->setCurrentIndex(1);
        QVERIFY(w.txtSearch->isEnabled());
        QVERIFY(w.cmdSearch->isEnabled());
        QVERIFY(w.txtSearch->text().isEmpty());
        QCOMPARE(baseOf(*w.txtSearch), QColor(Qt::white));

        w.txtSearch->setFocus();
        w.txtSearch->setText(QStringLiteral("BR"));
        // cmdNo sits below the window's bottom edge, out of sight; click() fires it anyway.
        QVERIFY(w.cmdNo->mapTo(&w, QPoint(0, 0)).y() > w.height());
        w.cmdNo->click();
        QVERIFY(w.txtSearch->text().isEmpty());
        QCOMPARE(baseOf(*w.txtSearch), QColor(Qt::white));
    }

    // CANCEL appends " Cancel;" to this session's own login record and closes the viewer.
    void cancelLogsItself()
    {
        // Two open sessions for the same code, but only sequence 6 matches session().LogSequence.
        // Session 5 and another user's session 4 must stay untouched.
        addSession(5, QStringLiteral("CLERK1"), at(3, 9, 8), QDateTime(), QStringLiteral("LogIn:"));
        addSession(6, QStringLiteral("CLERK1"), at(3, 12, 8), QDateTime(), QStringLiteral("LogIn:H7 Admitted; "));
        session().CurrentEmployeeCode = QStringLiteral("CLERK1");
        session().LogSequence = 6;
        frmUserLogs& w = openViewer();
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        // Closing through CANCEL unloads the shared viewer.
        QVERIFY(!w.isLoaded());
        // The existing remarks end in "; ", so appending " Cancel;" leaves two blanks before the
        // word.
        QCOMPARE(remarksOf(6), QStringLiteral("LogIn:H7 Admitted;  Cancel;"));
        QCOMPARE(remarksOf(5), QStringLiteral("LogIn:"));
        QCOMPARE(remarksOf(4), QStringLiteral("LogIn:Save Watcher; "));
    }
};

} // namespace tst_userlogs

KORVIS_TEST_MAIN(tst_userlogs::tst_UserLogs)
#include "tst_userlogs.moc"
