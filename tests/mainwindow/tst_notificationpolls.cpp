/*
 * Qt Test cases for the main window's notification timers: the neonatal and discharge-status
 * polls, their blinking buttons, Clean Room, the lock screen and the discharge order command. init
 * redirects user QSettings to a temporary folder, creates a TestDatabase with fixture rows, signs
 * in CLERK1 with a rights row, attaches a clsAdmission at STATION-1 and pins both clocks. cleanup
 * undoes these steps in reverse order. The tests call the tick handlers directly or invoke a
 * timer's timeout through the meta-object system. replaceProcedure swaps stored procedures for
 * lambdas that count calls or throw DbError, which shows when a poll queries and how it reports
 * failure.
 */
#include "AdmissionFixture.h"
#include "LoggedInUser.h"
#include "ReplacedProcedure.h"
#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "admission/intake/frmNicuAdmittingCommunication.h"
#include "core/HandOver.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "mainwindow/PatientListModel.h"
#include "mainwindow/frmMainNew.h"
#include "platform/Clock.h"
#include "platform/components/clsAdmission.h"
#include "platform/sql/DbError.h"
#include "platform/sql/Procedures.h"
#include "rooms/frmDischargeInfo.h"
#include "rooms/frmHBPS.h"
#include "users/frmStandBy.h"

#include <QAction>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace tst_notificationpolls {

using namespace AdmissionFixture;

namespace {

const QString Clerk = QStringLiteral("CLERK1");
// Unlike the watcher tests, this time includes seconds; the helper rows are dated from it.
const QDateTime Now(QDate(2024, 5, 3), QTime(10, 15, 20));

// Registers a newborn to MotherIDNum, born two hours and registered one hour before Now, which
// gives the neonatal poll a row to find.
void insertNewborn(Conn& conn)
{
    conn.execute(QStringLiteral("INSERT INTO Station.tbNewbornRegistration (IDNum, MotherIDNum, BabyLastName, BabyFirstName, Sex, "
                                "BirthDateTime, RegisteredAt) VALUES ('NB1', ?, 'AQUINO', 'BABY BOY', 'M', ?, ?)"),
                 {MotherIDNum, SqlDate::bind(Now.addSecs(-7200)), SqlDate::bind(Now.addSecs(-3600))});
}

// Adds a saved discharge order with RecordStatus 'S', dated Now and billed up to today, which
// gives the discharge-status poll a row to find.
void insertOrder(Conn& conn, const QString& IDNum)
{
    conn.execute(QStringLiteral("INSERT INTO Station.tbDischargeOrder (IDNum, EmployeeID, SavedAt, OrderedDate, BillUpTo, "
                                "RecordStatus) VALUES (?, 'CLERK9', ?, ?, ?, 'S')"),
                 {IDNum, SqlDate::bind(Now), SqlDate::bind(Now), SqlDate::bind(Now.date())});
}

// Every timer of the main window, with the button its tick shows when it polls.
struct MainWindowTimer
{
    const char* what;
    // The timer's objectName, as the window names it.
    const char* timer;
    // The objectName of the button the poll shows; it is empty for timers that only animate or
    // reload.
    const char* button;
};
// lockScreenKeepsEveryPollQuiet checks that this table lists exactly the window's named timers, so
// a new timer must be added here.
const MainWindowTimer mainWindowTimers[] = {
    {"ER poll", "tmrCheckCommunication", "fbtnCommunication"},
    {"ER animation", "tmrCommunicationPic", ""},
    {"neonatal poll", "tmrNicuRevisions", "fbtnNICUCommunication"},
    {"neonatal animation", "TmrImageNicuComm", ""},
    {"discharge-status poll", "timerDischargeNotice", "fltbtnDischargeStatus"},
    {"discharge-status animation", "timerDischargeStatus", ""},
    {"Clean Room animation", "tmrRoomClean", ""},
    {"the minute's list reload", "timerRefresh", ""},
};

// Which picture of the list the button shows.
int shownPicture(const QAction& button, const QList<QPixmap>& frames)
{
    // Renders the button's icon at the first frame's size and returns the 1-based index of the
    // frame it equals, or 0 if none match. For example, a match with frames[1] gives 2. frames
    // must not be empty.
    const QImage shown = button.icon().pixmap(frames.first().size()).toImage();
    for (int i = 0; i < frames.size(); ++i)
        if (frames.at(i).toImage() == shown)
            return i + 1;
    return 0;
}

} // namespace

// The neonatal and discharge-status polls with their blinking buttons, the Clean Room button,
// and the main window's discharge-order commands.
class tst_NotificationPolls : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<clsAdmission> admission;
    std::unique_ptr<ScriptedPrompt> prompts;
    // User settings are written here during a test, and the folder is removed at cleanup.
    std::unique_ptr<QTemporaryDir> settingsFolder;

    // Loads the shared main window instance, so later calls in the same test reach the same
    // window.
    frmMainNew& loadWindow()
    {
        frmMainNew& w = FormBase::shared<frmMainNew>();
        w.Load();
        return w;
    }

    // Finds the admission through a search on its patient's surname with the all-patients view,
    // then selects the row whose trimmed column 1 equals IDNum. The test fails if no row matches.
    void highlight(frmMainNew& w, const QString& IDNum)
    {
        w.txtSearch->setText(db->conn()
                                 .query(QStringLiteral("SELECT m.LastName FROM Patient_Data.tbPatient p JOIN Patient_Data.tbMaster m "
                                                       "ON m.HospNum = p.HospNum WHERE p.IDNum = ?"),
                                        {IDNum})
                                 .text(QStringLiteral("LastName")));
        w.menuItem(QStringLiteral("mnuViewPatientAll"))->trigger();
        for (int row = 0; row < w.listModel().rowCount(); ++row)
            if (w.listModel().text(row, 1).trimmed() == IDNum) {
                w.grdPatient->setCurrentIndex(w.listModel().index(row, 1));
                return;
            }
        QFAIL("The admission is not listed.");
    }

private Q_SLOTS:
    void init()
    {
        // The session is reset before the new connection and user are attached to it.
        resetSession();
        settingsFolder = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder->path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder->path());
        db = std::make_unique<TestDatabase>();
        Conn& conn = db->conn();
        session().conn = &conn;
        session().CurrentEmployeeCode = Clerk;
        session().CurrentUser = std::make_unique<LoggedInUser>(conn, Clerk);
        admission = std::make_unique<clsAdmission>(conn);
        admission->setStation(QStringLiteral("STATION-1"), Clerk, 1);
        session().Admission = admission.get();
        insertAll(conn);
        // The clerk's rights row must be inserted before any window is loaded.
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUserRights (EmployeeID, EmployeeRights) VALUES (?, '|4|16|18')"),
                     {Clerk});
        Clock::setWorkstationNow(Now);
        Clock::setServerNow(Now);
        prompts = std::make_unique<ScriptedPrompt>();
    }

    void cleanup()
    {
        // Shared forms are released first. session().Admission is then cleared before the
        // clsAdmission it points to is destroyed.
        FormBase::releaseAll();
        prompts.reset();
        session().Admission = nullptr;
        admission.reset();
        resetSession();
        db.reset();
        settingsFolder.reset();
        // Both clocks are set back to empty values so the pinned time does not outlast the test.
        Clock::setWorkstationNow({});
        Clock::setServerNow({});
    }

    // The timers as the window starts them.
    void timersStartAsListed()
    {
        frmMainNew& w = loadWindow();
        // Intervals are in milliseconds. The discharge-status animation starts stopped, while its
        // poll (56000 ms) runs from the start.
        const struct { const char* name; int interval; bool running; } timers[] = {
            {"tmrNicuRevisions", 1500, true},     {"TmrImageNicuComm", 1500, true}, {"timerDischargeNotice", 56000, true},
            {"timerDischargeStatus", 1500, false}, {"tmrRoomClean", 1000, true},
        };
        for (const auto& timer : timers) {
            QTimer* t = w.notificationTimer(QLatin1String(timer.name));
            QVERIFY2(t, timer.name);
            QCOMPARE(t->interval(), timer.interval);
            QCOMPARE(t->isActive(), timer.running);
        }
        // Clean Room's button shows from the start, while the two poll buttons stay hidden until a
        // poll finds rows.
        QVERIFY(w.flbRoomClean->isVisible());
        QVERIFY(!w.fbtnNICUCommunication->isVisible() && !w.fltbtnDischargeStatus->isVisible());
    }

    // Rows or none, with the poll's switched timer on or off before: the button and that timer
    // follow the rows. The neonatal poll switches its own timer, the discharge-status poll the
    // animation's.
    void pollsFollowTheRows_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("switchedTimer");
        QTest::addColumn<bool>("rows");
        QTest::addColumn<bool>("timerOn");
        for (const char* button : {"fbtnNICUCommunication", "fltbtnDischargeStatus"}) {
            // The neonatal poll switches its own timer, and the discharge-status poll switches its
            // animation timer.
            const QString timer = QLatin1String(button) == QLatin1String("fbtnNICUCommunication") ? QStringLiteral("tmrNicuRevisions")
                                                                                                   : QStringLiteral("timerDischargeStatus");
            // Two buttons times rows or none times timer on or off gives eight rows.
            for (bool rows : {true, false})
                for (bool on : {true, false})
                    QTest::addRow("%s, %s, timer %s", button, rows ? "rows" : "none", on ? "on" : "off")
                        << QString::fromLatin1(button) << timer << rows << on;
        }
    }
    void pollsFollowTheRows()
    {
        QFETCH(QString, button);
        QFETCH(QString, switchedTimer);
        QFETCH(bool, rows);
        QFETCH(bool, timerOn);
        // Rows go in before the window loads, so the tick below is what finds them.
        if (rows) {
            insertNewborn(db->conn());
            insertOrder(db->conn(), ConfinedIDNum);
        }
        frmMainNew& w = loadWindow();
        QTimer* timer = w.notificationTimer(switchedTimer);
        // The timer is forced into one state beforehand, so the result shows that the poll sets it
        // either way.
        if (timerOn)
            timer->start();
        else
            timer->stop();
        if (button == QLatin1String("fbtnNICUCommunication"))
            w.tmrNicuRevisions_Timer();
        else
            w.timerDischargeNotice_Timer();
        const QAction* shown = button == QLatin1String("fbtnNICUCommunication") ? w.fbtnNICUCommunication : w.fltbtnDischargeStatus;
        QCOMPARE(shown->isVisible(), rows);
        // The switched timer ends up running exactly when the poll found rows.
        QCOMPARE(timer->isActive(), rows);
        QVERIFY(prompts->shown().isEmpty());
    }

    // The neonatal poll stops itself on an empty result; a newborn registered later shows only
    // once Refresh polls again, and from then the poll runs again. The close handler switches it
    // on whatever the clerk answers.
    void neonatalPollStopsUntilRefresh()
    {
        frmMainNew& w = loadWindow();
        QTimer* poll = w.notificationTimer(QStringLiteral("tmrNicuRevisions"));
        // The first tick finds no newborn and stops the poll.
        w.tmrNicuRevisions_Timer();
        QVERIFY(!poll->isActive());
        insertNewborn(db->conn());
        // With the poll stopped, the newborn inserted above stays unseen.
        QVERIFY(!w.fbtnNICUCommunication->isVisible());
        w.menuItem(QStringLiteral("mnuViewRefresh"))->trigger();
        QVERIFY(w.fbtnNICUCommunication->isVisible());
        QVERIFY(poll->isActive());
        QVERIFY(w.notificationTimer(QStringLiteral("TmrImageNicuComm"))->isActive());

        // Status 'O' takes the row out of the poll's result, so the next tick stops the poll
        // again.
        db->conn().execute(QStringLiteral("UPDATE Station.tbNewbornRegistration SET Status = 'O'"));
        w.tmrNicuRevisions_Timer();
        QVERIFY(!poll->isActive());
        // Answering No keeps the window open (Unload returns false), yet the close handler has
        // already restarted the poll.
        prompts->expectMessage(QStringLiteral("Are you sure you want to exit?"), vbNo);
        QVERIFY(!w.Unload());
        QVERIFY(poll->isActive());
    }

    // The frames run 1 to n-1 and start again; a list of one or two pictures shows the first.
    void animationFrames_data()
    {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QList<int>>("shown");
        // One or two pictures always show the first. Five pictures run 1, 2, 3, 4 and then start
        // again at 1.
        QTest::newRow("1") << 1 << QList<int>{1, 1, 1, 1};
        QTest::newRow("2") << 2 << QList<int>{1, 1, 1, 1};
        QTest::newRow("3") << 3 << QList<int>{1, 2, 1, 2, 1};
        QTest::newRow("5") << 5 << QList<int>{1, 2, 3, 4, 1, 2};
    }
    void animationFrames()
    {
        QFETCH(int, pictures);
        QFETCH(QList<int>, shown);
        QList<QPixmap> frames;
        for (int i = 0; i < pictures; ++i) {
            QPixmap picture(8, 8);
            // Each picture gets a different colour, for example (0,10,200) and then (40,10,170),
            // so shownPicture can tell the frames apart.
            picture.fill(QColor(40 * i, 10, 200 - 30 * i));
            frames << picture;
        }
        QAction button(nullptr);
        QTimer timer;
        // A standalone poll on its own action and timer, outside any window; each step() advances
        // one frame.
        NotificationPoll poll(QString(), &button, &timer, frames);
        QList<int> seen;
        for (int i = 0; i < shown.size(); ++i) {
            poll.step();
            seen << shownPicture(button, frames);
        }
        QCOMPARE(seen, shown);
    }

    // Each button's own pictures, in the counts and sizes of its list; Clean Room always blinks.
    void buttonsAnimateTheirOwnPictures()
    {
        frmMainNew& w = loadWindow();
        // A changed cacheKey shows that the icon was replaced on each tick.
        const qint64 before = w.flbRoomClean->icon().cacheKey();
        w.tmrRoomClean_Timer();
        const qint64 first = w.flbRoomClean->icon().cacheKey();
        w.tmrRoomClean_Timer();
        QVERIFY(before != first);
        QVERIFY(w.flbRoomClean->icon().cacheKey() != first);
        QCOMPARE(w.notificationPoll(QStringLiteral("flbRoomClean")).frameCounter(), 3);
        w.TmrImageNicuComm_Timer();
        // Each button's pictures have their own size: 48 for neonatal, 16 for discharge status and
        // 64 for Clean Room.
        QCOMPARE(w.fbtnNICUCommunication->icon().availableSizes().value(0), QSize(48, 48));
        w.timerDischargeStatus_Timer();
        QCOMPARE(w.fltbtnDischargeStatus->icon().availableSizes().value(0), QSize(16, 16));
        QCOMPARE(w.flbRoomClean->icon().availableSizes().value(0), QSize(64, 64));
    }

    // A failing statement is told in the status bar once, never in a box, and the next tick
    // tries again; the minute's reload does the same.
    void failingStatementGoesToTheStatusBar()
    {
        frmMainNew& w = loadWindow();
        int calls = 0;
        {
            // The replacement lasts only inside this block, so the real procedure is back before
            // the order is inserted below.
            const auto failing = replaceProcedure(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_CheckDischargeStatus"),
                                                  [&calls](Conn&, const QVariantList&) -> ProcResult {
                                                      ++calls;
                                                      throw DbError(QStringLiteral("Injected failure."));
                                                  });
            w.timerDischargeNotice_Timer();
            QVERIFY(w.statusPanelText(QStringLiteral("Status")).contains(QStringLiteral("Injected failure.")));
            // A guideline overwrites the Status panel. The second failing tick still calls the
            // procedure but leaves the guideline in place.
            w.ShowGuideline(QStringLiteral("Something else"));
            w.timerDischargeNotice_Timer();
            QCOMPARE(calls, 2);
            QCOMPARE(w.statusPanelText(QStringLiteral("Status")), QStringLiteral("Guideline: Something else"));
        }
        // With the real procedure back, the next tick finds the order and shows the button.
        insertOrder(db->conn(), ConfinedIDNum);
        w.timerDischargeNotice_Timer();
        QVERIFY(w.fltbtnDischargeStatus->isVisible());

        const auto listFails = replaceProcedure(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_LoadAdmission"),
                                                [](Conn&, const QVariantList&) -> ProcResult {
                                                    throw DbError(QStringLiteral("List failure."));
                                                });
        // Fires the minute's reload without waiting, with the list procedure made to fail.
        QMetaObject::invokeMethod(w.timerRefresh, "timeout");
        QVERIFY(w.statusPanelText(QStringLiteral("Status")).contains(QStringLiteral("List failure.")));
        QVERIFY(prompts->shown().isEmpty());
    }

    // Every timer of the main window ticks while the lock screen is up, with an ER request, a
    // newborn and a discharge order waiting: its button goes on showing, but no poll asks a
    // question or opens a window. Unlocked, the ER poll asks again at its next tick.
    void lockScreenKeepsEveryPollQuiet_data()
    {
        QTest::addColumn<QString>("timer");
        QTest::addColumn<QString>("button");
        for (const MainWindowTimer& t : mainWindowTimers)
            QTest::newRow(t.what) << QString::fromLatin1(t.timer) << QString::fromLatin1(t.button);
    }
    void lockScreenKeepsEveryPollQuiet()
    {
        QFETCH(QString, timer);
        QFETCH(QString, button);
        // A newborn, a discharge order and a ten-minute-old ER request for DischargedHospNum are
        // all waiting.
        insertNewborn(db->conn());
        insertOrder(db->conn(), ConfinedIDNum);
        db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbER_Admitting_Communication (HospNum, OPDIDNum, RequestBy, "
                                          "RequestDate) VALUES (?, 'OP1', 'ER NURSE', ?)"),
                           {DischargedHospNum, SqlDate::bind(Now.addSecs(-600))});
        frmMainNew& w = loadWindow();
        // ER notification messages are switched on after the window loads.
        siteSettings().AllowERNotificationMsg = true;
        // The table holds every timer the window names, so that a new poll comes under the rule.
        QStringList named;
        // Collects every QTimer child with an object name, so that the comparison with the table
        // catches an unlisted timer.
        for (const QTimer* t : w.findChildren<QTimer*>())
            if (!t->objectName().isEmpty())
                named << t->objectName();
        QStringList listed;
        for (const MainWindowTimer& t : mainWindowTimers)
            listed << QString::fromLatin1(t.timer);
        named.sort();
        listed.sort();
        QCOMPARE(named, listed);

        QTimer* ticking = w.findChild<QTimer*>(timer);
        bool locked = false;
        // Runs while the lock screen is up. It fires the row's timer twice, checks that the grid
        // is hidden and the poll's button still shows, then unlocks.
        prompts->onModal(QStringLiteral("frmStandBy"), [&](QDialog& lock) {
            locked = true;
            QMetaObject::invokeMethod(ticking, "timeout");
            QMetaObject::invokeMethod(ticking, "timeout");
            QVERIFY(w.grdPatient->isHidden());
            if (!button.isEmpty())
                QVERIFY(w.findChild<QAction*>(button)->isVisible());
            QVERIFY(lock.isVisible());
            static_cast<frmStandBy&>(lock).Unload();
        });
        w.menuItem(QStringLiteral("mnuLock"))->trigger();
        QVERIFY(locked);
        // Only one prompt is recorded across the whole lock, and neither poll window has opened.
        QCOMPARE(prompts->shown().size(), 1);
        QVERIFY(FormBase::shared<frmNicuAdmittingCommunication>().isHidden());
        QVERIFY(FormBase::shared<frmDischargeInfo>().isHidden());

        // Once unlocked, the ER tick asks its question; it is answered No, and the count of
        // prompts shown rises to 2.
        prompts->expectMessage(QStringLiteral("There are pending patients to be admitted from ER, Do you want to check?"), vbNo);
        QMetaObject::invokeMethod(w.tmrCheckCommunication, "timeout");
        QVERIFY(prompts->allAnswered());
        QCOMPARE(prompts->shown().size(), 2);
    }

    // A tick while a save of another window holds the connection's transaction runs nothing.
    void tickInsideATransactionRunsNothing()
    {
        frmMainNew& w = loadWindow();
        int calls = 0;
        // Counts calls and returns an empty result.
        const auto counting = [&calls](Conn&, const QVariantList&) -> ProcResult {
            ++calls;
            return {};
        };
        const auto neonatal = replaceProcedure(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_Nicu_Admitting_Communication"), counting);
        const auto discharge = replaceProcedure(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_CheckDischargeStatus"), counting);
        // While the transaction is open, both ticks run no procedure; after the rollback, one tick
        // each gives two calls.
        db->conn().BeginTrans();
        w.tmrNicuRevisions_Timer();
        w.timerDischargeNotice_Timer();
        db->conn().RollbackTrans();
        QCOMPARE(calls, 0);
        w.tmrNicuRevisions_Timer();
        w.timerDischargeNotice_Timer();
        QCOMPARE(calls, 2);
    }

    // The buttons open their windows: Clean Room modally, the two lists beside the main window.
    void buttonsOpenTheirWindows()
    {
        insertNewborn(db->conn());
        insertOrder(db->conn(), ConfinedIDNum);
        frmMainNew& w = loadWindow();
        bool cleanRooms = false;
        // Clean Room opens modally; the handler closes it so that trigger() returns.
        prompts->onModal(QStringLiteral("frmRoomClean"), [&cleanRooms](QDialog& window) {
            cleanRooms = true;
            window.close();
        });
        w.flbRoomClean->trigger();
        QVERIFY(cleanRooms);
        // A tick first makes the discharge-status poll find the order, before its button is
        // triggered.
        w.timerDischargeNotice_Timer();
        w.fltbtnDischargeStatus->trigger();
        frmDischargeInfo& status = FormBase::shared<frmDischargeInfo>();
        QVERIFY(status.isVisible());
        QCOMPARE(status.gridDischargeNotice->rowCount(), 1);
        // Open already: it comes to the front as first read.
        insertOrder(db->conn(), MotherIDNum);
        w.fltbtnDischargeStatus->trigger();
        QCOMPARE(status.gridDischargeNotice->rowCount(), 1);
        w.tmrNicuRevisions_Timer();
        w.fbtnNICUCommunication->trigger();
        QVERIFY(FormBase::shared<frmNicuAdmittingCommunication>().isVisible());
    }

    // Discharge Order: the highlighted confined admission's order, modally and counted as a
    // command's window; a discharged admission is refused.
    void dischargeOrderCommand()
    {
        frmMainNew& w = loadWindow();
        // A discharged admission draws one refusal message and no order window.
        highlight(w, DischargedIDNum);
        prompts->expectMessage(QStringLiteral("This patient is already discharged. Cannot edit this record..."), vbOK);
        w.menuItem(QStringLiteral("mnuDischargeOrder"))->trigger();
        QCOMPARE(prompts->shown().size(), 1);

        highlight(w, ConfinedIDNum);
        bool opened = false;
        // The order window opens modally on the highlighted confined admission, with ChildFormOpen
        // set while it is up.
        prompts->onModal(QStringLiteral("frmHBPS"), [&](QDialog& window) {
            opened = true;
            auto& order = static_cast<frmHBPS&>(window);
            QCOMPARE(order.AdmNum, ConfinedIDNum);
            QVERIFY(w.ChildFormOpen);
            order.Command1[0].click();
        });
        w.menuItem(QStringLiteral("mnuDischargeOrder"))->trigger();
        QVERIFY(opened);
        // ChildFormOpen is cleared once the modal window closes.
        QVERIFY(!w.ChildFormOpen);
        // The order's RecordStatus stays 'S' after the click.
        QCOMPARE(db->conn().query(QStringLiteral("SELECT RecordStatus FROM Station.tbDischargeOrder WHERE IDNum = ?"), {ConfinedIDNum})
                     .text(QStringLiteral("RecordStatus")),
                 QStringLiteral("S"));
        // The admission the window opened is given up when it closes.
        QVERIFY(session().Admission->IDNumber.isEmpty());
    }
};

} // namespace tst_notificationpolls

KORVIS_TEST_MAIN(tst_notificationpolls::tst_NotificationPolls)
#include "tst_notificationpolls.moc"
