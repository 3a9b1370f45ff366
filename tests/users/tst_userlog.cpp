/*
 * Tests the login-session log books against a seeded SessionDatabase: the search procedure and its
 * modes, frmUserLog's filters, row details and New Search, the printing panel of both frmUserLog
 * and frmUserLogs, the pages of the listuserlogs report, and the supervisor sign-in in front of
 * the main window's User Logbook item. init points QSettings at a temporary folder, so report
 * settings written by one test vanish with it, then seeds two users and three sessions. Window
 * tests arm a ScriptedPrompt with modal handlers and expected messages before the click that opens
 * them, and check allAnswered afterwards. cleanup releases the shared forms before dropping the
 * database and the folder.
 */
#include "LoggedInUser.h"
#include "ScriptedPrompt.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "TestPasswords.h"
#include "core/Session.h"
#include "mainwindow/frmMainNew.h"
#include "platform/Clock.h"
#include "platform/components/frmUserLogin.h"
#include "platform/reporting/Report.h"
#include "platform/sql/Conn.h"
#include "platform/ui/TextGridModel.h"
#include "reports/ReportFiles.h"
#include "users/frmUserLog.h"
#include "users/frmUserLogs.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace tst_userlog {

namespace {

// Given only to the supervisor that userLogbookNeedsASupervisor adds; the other users are seeded
// with an empty hash.
const QString SupervisorPassword = QStringLiteral("Talaan-ng-Pasok 41");

// Every fixture time falls in one fixed year; the minute defaults to zero.
QDateTime at(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute));
}

// Column 0 of each row holds the LogSequence. The list keeps the row order, so comparing it also
// checks the sort order.
QStringList sequences(const Recordset& rows)
{
    QStringList found;
    for (const QVariantList& row : rows.rows())
        found << row.at(0).toString();
    return found;
}

// Reads the same first column from the window's grid model, in display order.
QStringList gridSequences(const frmUserLog& w)
{
    QStringList found;
    for (int row = 0; row < w.sessions().rowCount(); ++row)
        found << w.sessions().text(row, 0);
    return found;
}

// Compares the label's background-role colour with white; the tests read a white label as the sign
// that its filter is switched on.
bool labelIsWhite(const QLabel& label)
{
    return label.palette().color(label.backgroundRole()) == QColor(Qt::white);
}

// What a print command showed: the report's values and title, and whether the book was
// already closed when the viewer came up.
struct Printed
{
    QStringList values;
    QString caption;
    QString title;
    bool bookClosed = false;
};

// The controls of either log book that the printing table drives.
struct BookControls
{
    FormBase* book = nullptr;
    QLineEdit* userIDBox = nullptr;
    QTableView* grid = nullptr;
    UserLogPrintPanel* panel = nullptr;
    QAbstractButton* showPanel = nullptr;
    // Empties the details as the book's own button does (CLEAR; New Search in the menu's book).
    QAbstractButton* clear = nullptr;
};

} // namespace

// The login log book: the searches of the login sessions, the window's filters and details,
// and the Maintenance command that opens it after a supervisor's sign-in.
class tst_UserLog : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionDatabase> db;
    std::unique_ptr<QTemporaryDir> settingsFolder;

    Conn& conn() { return db->conn(); }

    // Only supervisors get a password hash; every seeded user is active and has the position
    // Clerk.
    void addUser(const QString& code, const QString& lastName, const QString& firstName, const QString& middleName,
                 bool supervisor = false)
    {
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName, MiddleName, "
                                      "Position, PasswordHash, IsSupervisor, Active) VALUES (?, ?, ?, ?, 'Clerk', ?, ?, 1)"),
                       {code, lastName, firstName, middleName, supervisor ? testPasswordHash(SupervisorPassword) : QString(),
                        supervisor});
    }

    // The still-open session passes a default QDateTime, and the searches read its logout back as
    // empty text.
    void addSession(int sequence, const QString& code, const QDateTime& login, const QDateTime& logout,
                    const QString& remarks)
    {
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LoginDate, "
                                      "LogOutDate, Remarks) VALUES (?, ?, ?, ?, ?)"),
                       {sequence, code, SqlDate::bind(login), SqlDate::bind(logout), remarks});
    }

    // The first argument is the mode as text, and how many arguments follow depends on the mode.
    Recordset search(const QVariantList& arguments)
    {
        return conn().proc(QStringLiteral("Patient_Data..sp_Adm_Search_User"), arguments);
    }

    // Show without true returns at once. The book then lists only today's sessions.
    frmUserLog& openLog()
    {
        frmUserLog& w = FormBase::shared<frmUserLog>();
        w.Show();
        return w;
    }

    // Either book, open and listing every session.
    BookControls openBook(const QString& name)
    {
        // frmUserLog opens on today's sessions, so its user filter is switched off and Search run
        // to list all three. QVERIFY returns from the function it sits in, so it is wrapped in a
        // void lambda here, where openBook itself must return a value.
        if (name == QLatin1String("frmUserLog")) {
            frmUserLog& w = openLog();
            w.chkUserID->setChecked(false);
            QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
            return {&w, w.txtUserID, w.gridLog, w.frPrint, w.picPrint, w.cmdNewSearch};
        }
        frmUserLogs& w = FormBase::shared<frmUserLogs>();
        w.Show();
        w.activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(&w)); }();
        return {&w, w.txtSearch, w.gridLog, w.frPrint, w.cmdPrint, w.cmdClear};
    }

    // The handler keeps references, so printed and book must outlive the print click. It reads the
    // report from session().CurrentReport and closes the viewer so the modal call can return.
    static void expectViewer(ScriptedPrompt& script, Printed& printed, FormBase& book)
    {
        script.onModal(QStringLiteral("frmReportViewer"), [&printed, &book](QDialog& viewer) {
            printed.caption = viewer.windowTitle();
            printed.bookClosed = !book.isLoaded() && !book.isVisible();
            Report& report = *session().CurrentReport;
            printed.title = report.title();
            for (int i = 0; i < report.parameterCount(); ++i)
                printed.values << report.parameterValue(i).toString();
            viewer.close();
        });
    }

    // "listuserlogs" run on the fixture with these values, as its first page reads.
    QStringList printedPage(const QString& path, const QStringList& values)
    {
        auto report = Report::open(path);
        report->NameText = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        report->AddressText = QStringLiteral("MAIN ST.,PORT AREA");
        report->UserText = QStringLiteral("SANTOS, MARIA");
        for (int i = 0; i < values.size(); ++i)
            report->setParameterValue(i, values.at(i));
        report->run(conn(), {0, QStringLiteral("SUPER1"), QDateTime(QDate(2026, 3, 12), QTime(8, 5))});
        return report->pages().pageText(0).split(QLatin1Char('\n'));
    }

private Q_SLOTS:
    // Both the native and the INI user paths are redirected, so a plain QSettings() writes into
    // the temporary folder whichever format it uses.
    void init()
    {
        settingsFolder = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder->path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder->path());
        db = std::make_unique<SessionDatabase>();
        addUser(QStringLiteral("BREYES"), QStringLiteral("REYES"), QStringLiteral("BEA"), QString());
        addUser(QStringLiteral("JCRUZ"), QStringLiteral("CRUZ"), QStringLiteral("JUAN"), QStringLiteral("MIGUEL"));
        // A day's session, one across midnight, and one still open.
        addSession(1, QStringLiteral("BREYES"), at(3, 10, 8), at(3, 10, 17), QStringLiteral("LogIn:H1 Admitted; "));
        addSession(2, QStringLiteral("JCRUZ"), at(3, 10, 22), at(3, 11, 6), QStringLiteral("LogIn:"));
        addSession(3, QStringLiteral("BREYES"), at(3, 11, 9, 30), QDateTime(), QStringLiteral("LogIn:Save Watcher; "));
    }

    void cleanup()
    {
        FormBase::releaseAll();
        db.reset();
        settingsFolder.reset();
    }

    // The dates are month first. Mode 1 finds a user's sessions with the code trimmed and in any
    // case; mode 3 finds all sessions; mode 4 finds a user and a range of login days; mode 5 finds
    // a range of days only. Session 2 logs in at 22:00 and out at 06:00 on the next day, so that
    // day alone misses it. Reversed or impossible dates, an apostrophe and an unknown mode all
    // return no rows rather than an error.
    void listModes_data()
    {
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("1: a user's sessions, newest first") << QVariantList{"1", "BREYES", ""} << QStringList{"3", "1"};
        QTest::newRow("1: letter case ignored") << QVariantList{"1", "breyes", ""} << QStringList{"3", "1"};
        QTest::newRow("1: blanks around") << QVariantList{"1", " JCRUZ ", ""} << QStringList{"2"};
        QTest::newRow("1: an apostrophe as typed") << QVariantList{"1", "O'REYES", ""} << QStringList{};
        QTest::newRow("1: no user ID") << QVariantList{"1", "", ""} << QStringList{};
        QTest::newRow("3: every session") << QVariantList{"3", "", ""} << QStringList{"3", "2", "1"};
        QTest::newRow("4: a user on a day") << QVariantList{"4", "breyes", "03/10/2026", "03/10/2026"} << QStringList{"1"};
        QTest::newRow("4: the day a session ended is not its day")
            << QVariantList{"4", "JCRUZ", "03/11/2026", "03/11/2026"} << QStringList{};
        QTest::newRow("4: over two days") << QVariantList{"4", "BREYES", "03/10/2026", "03/11/2026"} << QStringList{"3", "1"};
        QTest::newRow("5: a whole day, late evening included")
            << QVariantList{"5", "03/10/2026", "03/10/2026"} << QStringList{"2", "1"};
        QTest::newRow("5: the open session's day") << QVariantList{"5", "03/11/2026", "03/11/2026"} << QStringList{"3"};
        QTest::newRow("5: reversed days") << QVariantList{"5", "03/11/2026", "03/10/2026"} << QStringList{};
        QTest::newRow("5: not a date") << QVariantList{"5", "13/45/2026", "03/11/2026"} << QStringList{};
        QTest::newRow("5: an apostrophe for a date") << QVariantList{"5", "03/10/2026'", "03/11/2026"} << QStringList{};
        QTest::newRow("an unknown mode") << QVariantList{"9", "BREYES", ""} << QStringList{};
    }

    // The column count can be checked only when there is a row.
    void listModes()
    {
        QFETCH(QVariantList, arguments);
        QFETCH(QStringList, found);
        const Recordset rows = search(arguments);
        QCOMPARE(sequences(rows), found);
        if (!rows.isEmpty())
            QCOMPARE(rows.columnCount(), 6);
    }

    // The six columns of a session row, and the detail of one session by its log sequence.
    void sessionRowAndDetail()
    {
        // Newest first, so row 1 is session 2. Names read as last name, comma, first and middle
        // name; times have seconds and AM or PM. Row 0 is the open session, whose logout column is
        // empty.
        const Recordset all = search({QStringLiteral("3"), QString(), QString()});
        QCOMPARE(all.rows().at(1), (QVariantList{2, "JCRUZ", "CRUZ, JUAN MIGUEL", "03/10/2026 10:00:00 PM",
                                                 "03/11/2026 06:00:00 AM", "LogIn:"}));
        QCOMPARE(all.rows().at(0).at(4).toString(), QString());

        // Mode 2 takes the sequence as text and trims it; an unknown number or a trailing
        // apostrophe returns nothing.
        const Recordset detail = search({QStringLiteral("2"), QStringLiteral(" 3 "), QString()});
        QCOMPARE(detail.RecordCount(), 1);
        QCOMPARE(detail.text(QStringLiteral("EmployeeID")), QStringLiteral("BREYES"));
        QCOMPARE(detail.text(QStringLiteral("Name")), QStringLiteral("REYES, BEA"));
        QCOMPARE(detail.text(QStringLiteral("LoginDate")), QStringLiteral("03/11/2026 09:30:00 AM"));
        QCOMPARE(detail.textOrEmpty(QStringLiteral("LogoutDate")), QString());
        QCOMPARE(detail.text(QStringLiteral("Remarks")), QStringLiteral("LogIn:Save Watcher; "));
        QVERIFY(search({QStringLiteral("2"), QStringLiteral("99"), QString()}).isEmpty());
        QVERIFY(search({QStringLiteral("2"), QStringLiteral("3'"), QString()}).isEmpty());
    }

    // The book opens on today's sessions of every user, the user-ID filter on and the dates at
    // today; New Search returns there with an empty grid and details.
    void opensOnToday()
    {
        // The workstation clock is pinned to one morning. The scope guard unpins it even when a
        // check fails and returns early. Session 4 begins just after midnight that day, so it is
        // the only session of today.
        const QDateTime now(QDate(2026, 3, 12), QTime(9, 0));
        Clock::setWorkstationNow(now);
        const auto restoreClock = qScopeGuard([] { Clock::setWorkstationNow(std::nullopt); });
        addSession(4, QStringLiteral("JCRUZ"), QDateTime(now.date(), QTime(0, 5)), QDateTime(), QStringLiteral("LogIn:"));
        frmUserLog& w = openLog();
        QCOMPARE(w.windowTitle(), QStringLiteral("UserLog"));
        QCOMPARE(w.Label8->text(), QStringLiteral("User Logs"));
        QCOMPARE(gridSequences(w), QStringList{"4"});
        QCOMPARE(w.sessions().header(), (QStringList{"LogSequence #", "UserID", "Patient Name", "Log-In Date",
                                                     "Log-Out Date", "Remarks"}));
        QVERIFY(w.chkUserID->isChecked());
        QVERIFY(!w.chkLogDate->isChecked());
        QVERIFY(w.txtUserID->isEnabled());
        QVERIFY(!w.StartDate->isEnabled());
        QVERIFY(labelIsWhite(*w.lblUserID));
        QVERIFY(!labelIsWhite(*w.lblStartDate));
        QCOMPARE(w.StartDate->date(), now.date());
        QCOMPARE(w.EndDate->date(), now.date());

        // Each filter box enables its own inputs and turns its labels white; the two boxes act
        // independently.
        w.chkLogDate->setChecked(true);
        QVERIFY(w.StartDate->isEnabled());
        QVERIFY(labelIsWhite(*w.lblEndDate));
        w.chkUserID->setChecked(false);
        QVERIFY(!w.txtUserID->isEnabled());
        QVERIFY(!labelIsWhite(*w.lblUserID));
        // gridLog_Click is called directly after setting the current cell; column 1 still shows
        // the session of that row.
        w.gridLog->setCurrentIndex(w.sessions().index(0, 1));
        w.gridLog_Click();
        QCOMPARE(w.txtUserIDDetail->text(), QStringLiteral("JCRUZ"));

        // New Search leaves an empty grid that keeps its six columns, and turns the filters back
        // to user ID on and date off.
        QTest::mouseClick(w.cmdNewSearch, Qt::LeftButton);
        QCOMPARE(w.sessions().rowCount(), 0);
        QCOMPARE(w.sessions().columnCount(), 6);
        QVERIFY(w.txtUserIDDetail->text().isEmpty());
        QVERIFY(w.txtUserID->text().isEmpty());
        QVERIFY(w.chkUserID->isChecked());
        QVERIFY(!w.chkLogDate->isChecked());
        QVERIFY(!w.StartDate->isEnabled());
    }

    void filters_data()
    {
        QTest::addColumn<bool>("byUser");
        QTest::addColumn<QString>("userID");
        QTest::addColumn<bool>("byDate");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("found");
        const QDate tenth(2026, 3, 10);
        const QDate eleventh(2026, 3, 11);
        QTest::newRow("user ID alone") << true << "jcruz" << false << tenth << tenth << QStringList{"2"};
        QTest::newRow("user ID alone, dates ignored") << true << "BREYES" << false << tenth << tenth << QStringList{"3", "1"};
        QTest::newRow("user ID and days") << true << "BREYES" << true << eleventh << eleventh << QStringList{"3"};
        QTest::newRow("days alone, user ID ignored") << false << "JCRUZ" << true << tenth << tenth << QStringList{"2", "1"};
        QTest::newRow("neither: every session") << false << "JCRUZ" << false << tenth << tenth << QStringList{"3", "2", "1"};
        QTest::newRow("nothing found keeps the rows") << true << "NOBODY" << false << tenth << tenth << QStringList{"1"};
    }

    // Search runs the search the checked filters choose; a search that finds nothing leaves
    // the grid as it was.
    void filters()
    {
        // The earlier search leaves session 1 alone in the grid, so the NOBODY row can show that a
        // search finding nothing keeps the old rows. With neither filter checked the search lists
        // every session.
        QFETCH(bool, byUser);
        QFETCH(QString, userID);
        QFETCH(bool, byDate);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, found);
        frmUserLog& w = openLog();
        // Today has no session in the fixture: the book opens empty.
        QCOMPARE(w.sessions().rowCount(), 0);
        // An earlier result: session 1 alone.
        w.chkLogDate->setChecked(true);
        w.txtUserID->setText(QStringLiteral("BREYES"));
        w.StartDate->setDate(QDate(2026, 3, 10));
        w.EndDate->setDate(QDate(2026, 3, 10));
        QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
        QCOMPARE(gridSequences(w), QStringList{"1"});

        w.chkUserID->setChecked(byUser);
        w.chkLogDate->setChecked(byDate);
        w.txtUserID->setText(userID);
        w.StartDate->setDate(from);
        w.EndDate->setDate(to);
        QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
        QCOMPARE(gridSequences(w), found);
        QCOMPARE(w.sessions().columnCount(), 6);
    }

    // A row click shows that session and puts its user into the filter; the header row, or a
    // grid without rows, empties the details.
    void rowClickShowsTheSession()
    {
        // With the rows ordered 3, 2, 1, row 2 is session 1 of BREYES. The click goes to the
        // viewport so that the grid's own click handling runs, and it also copies the user into
        // the filter box.
        frmUserLog& w = openLog();
        w.chkUserID->setChecked(false);
        QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
        QCOMPARE(gridSequences(w), (QStringList{"3", "2", "1"}));
        w.gridLog->setCurrentIndex(w.sessions().index(2, 3));
        QTest::mouseClick(w.gridLog->viewport(), Qt::LeftButton, {},
                          w.gridLog->visualRect(w.sessions().index(2, 3)).center());
        QCOMPARE(w.txtUserIDDetail->text(), QStringLiteral("BREYES"));
        QCOMPARE(w.txtName->text(), QStringLiteral("REYES, BEA"));
        QCOMPARE(w.txtLogin->text(), QStringLiteral("03/10/2026 08:00:00 AM"));
        QCOMPARE(w.txtLogout->text(), QStringLiteral("03/10/2026 05:00:00 PM"));
        QCOMPARE(w.txtActivities->toPlainText(), QStringLiteral("LogIn:H1 Admitted; "));
        QCOMPARE(w.txtUserID->text(), QStringLiteral("BREYES"));

        // An invalid index stands for the header or an empty grid, and the details are emptied.
        w.gridLog->setCurrentIndex({});
        w.gridLog_Click();
        QVERIFY(w.txtUserIDDetail->text().isEmpty());
        QVERIFY(w.txtActivities->toPlainText().isEmpty());
    }

    // values are the report's three parameters. The first is the same mode number the search
    // procedure takes: 3 for all, 1 for one user, 2 for one session. A row clicked at index 1 is
    // session 2, so printing the selected session gives 2 and 2. Clearing after the click forgets
    // the choice. Once a report prints, the book is no longer loaded.
    void printingOptions_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("userIDBox");
        QTest::addColumn<int>("clickedRow");   // -1: no row clicked
        QTest::addColumn<bool>("clearedAfter");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("values"); // empty: no report
        QTest::addColumn<bool>("bookOpen");
        QTest::addColumn<bool>("panelShown");
        const QString blankUser = QStringLiteral("Cannot Print Your Request because the User ID is blank.");
        const QString noUser = QStringLiteral("Cannot Print Your Request because you did not choose any user.");
        for (const QString& book : {QStringLiteral("frmUserLog"), QStringLiteral("frmUserLogs")}) {
            // Prefixes each row name with the book, so the eight cases appear once per book.
            const auto row = [&](const char* name) -> QTestData& { return QTest::addRow("%s: %s", qPrintable(book), name); };
            row("all") << book << "all" << "" << -1 << false << "" << QStringList{"3", "", ""} << false << false;
            row("user, empty box") << book << "user" << "" << -1 << false << blankUser << QStringList{} << false << false;
            row("user, blanks only") << book << "user" << "   " << -1 << false << "" << QStringList{"1", "", ""} << false
                                     << false;
            row("user, between blanks") << book << "user" << " jcruz " << -1 << false << ""
                                        << QStringList{"1", "jcruz", ""} << false << false;
            row("selected before any click") << book << "selected" << "BREYES" << -1 << false << noUser << QStringList{}
                                             << true << false;
            row("selected after clearing") << book << "selected" << "BREYES" << 1 << true << noUser << QStringList{}
                                           << true << false;
            row("selected after a click") << book << "selected" << "" << 1 << false << ""
                                          << QStringList{"2", "2", ""} << false << false;
            row("no option") << book << "" << "BREYES" << 1 << false << "" << QStringList{} << true << true;
        }
    }

    // The printing panel of both books: what each option checks, says and prints, and whether
    // the book and the panel stay.
    void printingOptions()
    {
        QFETCH(QString, book);
        QFETCH(QString, option);
        QFETCH(QString, userIDBox);
        QFETCH(int, clickedRow);
        QFETCH(bool, clearedAfter);
        QFETCH(QString, message);
        QFETCH(QStringList, values);
        QFETCH(bool, bookOpen);
        QFETCH(bool, panelShown);
        const BookControls w = openBook(book);
        QCOMPARE(w.grid->model()->rowCount(), 3);
        QVERIFY(!w.panel->isVisible());
        // Clicks through the viewport, as a user would, so that the book records the chosen row.
        if (clickedRow >= 0) {
            const QModelIndex at = w.grid->model()->index(clickedRow, 1);
            w.grid->setCurrentIndex(at);
            QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.grid->visualRect(at).center());
        }
        if (clearedAfter)
            QTest::mouseClick(w.clear, Qt::LeftButton);
        w.userIDBox->setText(userIDBox);
        QTest::mouseClick(w.showPanel, Qt::LeftButton);
        QVERIFY(w.panel->isVisible());
        // The panel always opens with no option chosen; the "no option" row prints nothing and
        // leaves both the book and the panel open.
        QVERIFY(!w.panel->optAll->isChecked() && !w.panel->optUser->isChecked() && !w.panel->optSelect->isChecked());
        if (option == QLatin1String("all"))
            w.panel->optAll->setChecked(true);
        else if (option == QLatin1String("user"))
            w.panel->optUser->setChecked(true);
        else if (option == QLatin1String("selected"))
            w.panel->optSelect->setChecked(true);

        ScriptedPrompt script;
        if (!message.isEmpty())
            script.expectMessage(message, vbOK);
        Printed printed;
        if (!values.isEmpty())
            expectViewer(script, printed, *w.book);
        QTest::mouseClick(w.panel->cmdPrint1, Qt::LeftButton);
        QVERIFY(script.allAnswered());
        // Refusals come in an OK-only box titled Message.
        if (!message.isEmpty()) {
            QCOMPARE(script.shown().first().title, QStringLiteral("Message"));
            QCOMPARE(script.shown().first().buttons, int(vbOKOnly));
        }
        QCOMPARE(printed.values, values);
        if (!values.isEmpty()) {
            QCOMPARE(printed.caption, QStringLiteral("User Logs"));
            QCOMPARE(printed.title, QStringLiteral("User Logs"));
            // The report path must be the shipped listuserlogs file when no site copy exists.
            QVERIFY(printed.bookClosed);
            QCOMPARE(w.panel->reportFile(), ShippedReportPath(QStringLiteral("listuserlogs")));
        }
        QCOMPARE(w.book->isLoaded(), bookOpen);
        QCOMPARE(w.panel->isVisible(), panelShown);
        if (panelShown) {
            QTest::mouseClick(w.panel->cmdCancel, Qt::LeftButton);
            QVERIFY(!w.panel->isVisible());
        }
    }

    // A report that cannot run says why, and the clerk stays at the book with the panel.
    void printingFailureKeepsTheBook()
    {
        // A site copy in CUSTOMIZED that is not a usable report makes the print fail. The failure
        // appears as a box titled Error, and the book and panel both stay.
        QTemporaryDir site;
        QSettings().setValue(QStringLiteral("Reports/SiteFolder"), site.path());
        QDir(site.path()).mkpath(QStringLiteral("CUSTOMIZED"));
        QFile copy(site.filePath(QStringLiteral("CUSTOMIZED/listuserlogs.rpt")));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write("an old runtime's file\n");
        copy.close();
        const BookControls w = openBook(QStringLiteral("frmUserLog"));
        QTest::mouseClick(w.showPanel, Qt::LeftButton);
        w.panel->optAll->setChecked(true);
        ScriptedPrompt script;
        script.expectMessage(QStringLiteral("listuserlogs"), vbOK);
        QTest::mouseClick(w.panel->cmdPrint1, Qt::LeftButton);
        QVERIFY(script.allAnswered());
        QCOMPARE(script.shown().first().title, QStringLiteral("Error"));
        QVERIFY(w.book->isLoaded());
        QVERIFY(w.panel->isVisible());
    }

    // Each row lists the users of the printed sessions in page order. Blanks and letter case
    // around a code are ignored, but a code with an apostrophe, or a sequence that is not a
    // number, prints nothing.
    void printedSessions_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("users");
        QTest::newRow("all, newest first") << QStringList{"3", "", ""} << QStringList{"BREYES", "JCRUZ", "BREYES"};
        QTest::newRow("a user, letter case and blanks aside") << QStringList{"1", " breyes ", ""}
                                                               << QStringList{"BREYES", "BREYES"};
        QTest::newRow("a user, blanks only") << QStringList{"1", "", ""} << QStringList{};
        QTest::newRow("an apostrophe as typed") << QStringList{"1", "O'REYES", ""} << QStringList{};
        QTest::newRow("one session") << QStringList{"2", "2", ""} << QStringList{"JCRUZ"};
        QTest::newRow("one session, not a number") << QStringList{"2", "2'", ""} << QStringList{};
    }

    // The sessions each choice of the printing panel prints.
    void printedSessions()
    {
        QFETCH(QStringList, values);
        QFETCH(QStringList, users);
        QStringList found;
        // "User ID  " is nine characters long, so mid(9) leaves just the code.
        for (const QString& line : printedPage(ShippedReportPath(QStringLiteral("listuserlogs")), values))
            if (line.startsWith(QStringLiteral("User ID  ")))
                found << line.mid(9);
        QCOMPARE(found, users);
    }

    // One session as the report prints it: user, name, login and logout, and the whole
    // activity text wrapped under its label.
    void goldenSession()
    {
        conn().execute(QStringLiteral("UPDATE Patient_Data.tbAdm_UserLogin SET Remarks = ? WHERE LogSequence = 1"),
                       {QStringLiteral("LogIn:H0000101 Admitted; Save Room Transfer; Update Room Status; Save Watcher; "
                                       "H0000102 information was Updated; Saving Room Reservation; "
                                       "Save Discharge Patient A0000201 Revoking Room Reservation")});
        const QStringList golden{
            "GENERAL HOSPITAL OF THE NORTH",
            "MAIN ST.,PORT AREA",
            "User Logs",
            "Printed: 03/12/2026 08:05 AM  User: SANTOS, MARIA",
            "User ID  BREYES",
            "User Name  REYES, BEA",
            "Login Date  03/10/2026 08:00 AM",
            "Logout Date  03/10/2026 05:00 PM",
            "Activities  LogIn:H0000101 Admitted; Save Room Transfer; Update Room Status; Save Watcher;",
            "H0000102 information was Updated; Saving Room Reservation; Save Discharge",
            "Patient A0000201 Revoking Room Reservation",
            "Page 1 of 1",
        };
        QCOMPARE(printedPage(ShippedReportPath(QStringLiteral("listuserlogs")), {"2", "1", ""}), golden);
    }

    // A site's own copy in CUSTOMIZED/ is the one printed.
    void customizedCopyWins()
    {
        // With no site copy the lookup falls back to the shipped file. The copy differs only in
        // its title line, so the printed title shows which file was used.
        QTemporaryDir site;
        QSettings().setValue(QStringLiteral("Reports/SiteFolder"), site.path());
        QCOMPARE(ReportFilePath(QStringLiteral("listuserlogs")), ShippedReportPath(QStringLiteral("listuserlogs")));
        QDir(site.path()).mkpath(QStringLiteral("CUSTOMIZED"));
        QFile shipped(ShippedReportPath(QStringLiteral("listuserlogs")));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QFile copy(site.filePath(QStringLiteral("CUSTOMIZED/listuserlogs.rpt")));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write(shipped.readAll().replace("title User Logs", "title Site User Logs"));
        copy.close();

        const BookControls w = openBook(QStringLiteral("frmUserLogs"));
        QTest::mouseClick(w.showPanel, Qt::LeftButton);
        w.panel->optAll->setChecked(true);
        ScriptedPrompt script;
        Printed printed;
        expectViewer(script, printed, *w.book);
        QTest::mouseClick(w.panel->cmdPrint1, Qt::LeftButton);
        QVERIFY(script.allAnswered());
        QCOMPARE(printed.title, QStringLiteral("Site User Logs"));
        QCOMPARE(w.panel->reportFile(), copy.fileName());
    }

    // The wrong password differs only in letter case, so the supervisor check is case-sensitive.
    void userLogbookNeedsASupervisor_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("opens");
        QTest::newRow("supervisor") << SupervisorPassword << true;
        QTest::newRow("wrong password") << "talaan-ng-pasok 41" << false;
    }

    // User Logbook opens the book only after a supervisor's sign-in; otherwise "Invalid
    // Password!" with the information icon, no title, and nothing opens.
    void userLogbookNeedsASupervisor()
    {
        QFETCH(QString, password);
        QFETCH(bool, opens);
        // SUPER1 exists only in this test, so the sign-in has a supervisor to accept.
        addUser(QStringLiteral("SUPER1"), QStringLiteral("SANTOS"), QStringLiteral("MARIA"), QString(), true);
        frmMainNew& main = FormBase::shared<frmMainNew>();
        main.Load();
        ScriptedPrompt script;
        // The supervisor check window is a frmUserLogin. Its handler fills the code and password
        // and presses OK; the log book opens only after it.
        script.onModal(QStringLiteral("frmSupervisorCheck"), [&](QDialog& window) {
            auto& form = static_cast<frmUserLogin&>(window);
            form.txtEmployeeCode->setText(QStringLiteral("SUPER1"));
            form.txtPassword->setText(password);
            QTest::mouseClick(form.cmdOK, Qt::LeftButton);
        });
        if (opens)
            script.onModal(QStringLiteral("frmUserLog"), [](QDialog& window) {
                auto& w = static_cast<frmUserLog&>(window);
                w.chkUserID->setChecked(false);
                QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
                QCOMPARE(w.sessions().rowCount(), 3);
                QTest::mouseClick(w.cmdExit, Qt::LeftButton);
            });
        else
            script.expectMessage(QStringLiteral("Invalid Password!"), vbOK);
        main.menuItem(QStringLiteral("mnuUserlogbook"))->trigger();
        QVERIFY(script.allAnswered());
        if (!opens) {
            const ScriptedPrompt::Shown& message = script.shown().last();
            QCOMPARE(message.icon, int(vbInformation));
            QCOMPARE(message.buttons, int(vbOKOnly));
            QVERIFY(message.title.isEmpty());
        }
        // Exit writes nothing into the sessions.
        const Recordset after = search({QStringLiteral("3"), QString(), QString()});
        QCOMPARE(after.rows().at(0).at(5).toString(), QStringLiteral("LogIn:Save Watcher; "));
        QCOMPARE(after.rows().at(1).at(5).toString(), QStringLiteral("LogIn:"));
    }
};

} // namespace tst_userlog

KORVIS_TEST_MAIN(tst_userlog::tst_UserLog)
#include "tst_userlog.moc"
