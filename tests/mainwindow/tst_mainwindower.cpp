#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "admission/entry/frmER_Communication.h"
#include "core/HandOver.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "mainwindow/frmMainNew.h"
#include "platform/sql/DbError.h"
#include "platform/sql/Procedures.h"
#include "platform/suite/Suite.h"

#include <QAction>
#include <QDialog>
#include <QImage>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace tst_mainwindower {

namespace {

const QString Clerk = QStringLiteral("CLERK1");
const QString Question = QStringLiteral("There are pending patients to be admitted from ER, Do you want to check?");

void insertRequest(Conn& conn)
{
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) "
                                "VALUES ('H1', 'AQUINO', 'ANA', 'REYES', 'F')"));
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbER_Admitting_Communication (HospNum, OPDIDNum, RequestBy, RequestDate) "
                                "VALUES ('H1', 'OP1', 'ER NURSE', ?)"),
                 {SqlDate::bind(QDateTime(QDate(2024, 6, 4), QTime(9, 30)))});
}

// Replaces the poll's procedure with one that fails, for the lifetime of the guard.
auto failingPoll()
{
    const QString name = QStringLiteral("Check_ER_Admitting_Communication");
    ProcFunction original = *Procedures::find(QStringLiteral("Patient_Data..") + name);
    Procedures::add(QStringLiteral("Patient_Data"), name,
                    [](Conn&, const QVariantList&) -> ProcResult { throw DbError(QStringLiteral("injected failure")); });
    return qScopeGuard([name, original] { Procedures::add(QStringLiteral("Patient_Data"), name, original); });
}

} // namespace

// The main window's poll of admission requests from the ER: the blinking Communication button,
// the question that opens the request inbox and the conditions that keep it quiet.
class tst_MainWindowER : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<ScriptedPrompt> prompts;
    std::unique_ptr<QTemporaryDir> settingsFolder;

    frmMainNew& loadWindow()
    {
        frmMainNew& w = FormBase::shared<frmMainNew>();
        w.Load();
        return w;
    }

    // The inbox opened by a Yes or a click closes at once.
    void closeInboxWhenShown(const std::function<void(frmMainNew&)>& whileOpen = {})
    {
        prompts->onModal(QStringLiteral("frmER_Communication"), [whileOpen](QDialog& window) {
            auto& inbox = static_cast<frmER_Communication&>(window);
            QCOMPARE(inbox.lsvER_Communication->topLevelItemCount(), 1);
            if (whileOpen)
                whileOpen(FormBase::shared<frmMainNew>());
            inbox.Unload();
        });
    }

private Q_SLOTS:
    void init()
    {
        resetSession();
        settingsFolder = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder->path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder->path());
        db = std::make_unique<TestDatabase>();
        session().conn = &db->conn();
        session().CurrentEmployeeCode = Clerk;
        prompts = std::make_unique<ScriptedPrompt>();
    }

    void cleanup()
    {
        FormBase::releaseAll();
        prompts.reset();
        resetSession();
        db.reset();
        settingsFolder.reset();
    }

    // Before the first poll the button is hidden and its animation runs; each poll shows the
    // button with its animation while requests wait and hides both when none do.
    void pollShowsTheButtonWhileRequestsWait()
    {
        frmMainNew& w = loadWindow();
        QVERIFY(!w.fbtnCommunication->isVisible());
        QVERIFY(w.tmrCommunicationPic->isActive());
        QVERIFY(w.tmrCheckCommunication->isActive());
        QCOMPARE(w.tmrCheckCommunication->interval(), 58000);

        w.tmrCheckCommunication_Timer();
        QVERIFY(!w.fbtnCommunication->isVisible());
        QVERIFY(!w.tmrCommunicationPic->isActive());

        insertRequest(db->conn());
        w.tmrCheckCommunication_Timer();
        QVERIFY(w.fbtnCommunication->isVisible());
        QVERIFY(w.tmrCommunicationPic->isActive());

        db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbER_Admitting_Communication SET RecordStatus = 'A'"));
        w.tmrCheckCommunication_Timer();
        QVERIFY(!w.fbtnCommunication->isVisible());
        QVERIFY(!w.tmrCommunicationPic->isActive());
        QVERIFY(prompts->shown().isEmpty());
    }

    // The question comes only with requests waiting, the switch on, and neither the admission
    // form nor a window of a main-window command open.
    void questionOnlyUnderItsConditions_data()
    {
        QTest::addColumn<bool>("requests");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("admitFormOpen");
        QTest::addColumn<bool>("childFormOpen");
        QTest::addColumn<bool>("asked");
        QTest::newRow("all four hold") << true << true << false << false << true;
        QTest::newRow("no requests") << false << true << false << false << false;
        QTest::newRow("switch off") << true << false << false << false << false;
        QTest::newRow("admission form open") << true << true << true << false << false;
        QTest::newRow("command's window open") << true << true << false << true << false;
    }

    void questionOnlyUnderItsConditions()
    {
        QFETCH(bool, requests);
        QFETCH(bool, allowed);
        QFETCH(bool, admitFormOpen);
        QFETCH(bool, childFormOpen);
        QFETCH(bool, asked);
        if (requests)
            insertRequest(db->conn());
        frmMainNew& w = loadWindow();
        siteSettings().AllowERNotificationMsg = allowed;
        handOver().AdmitFormOpen = admitFormOpen;
        w.ChildFormOpen = childFormOpen;
        if (asked)
            prompts->expectMessage(Question, vbNo);
        w.tmrCheckCommunication_Timer();
        QVERIFY(prompts->allAnswered());
        QCOMPARE(prompts->shown().size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(prompts->shown().at(0).title, QStringLiteral("ER Communication"));
            QCOMPARE(prompts->shown().at(0).buttons, int(vbYesNo));
        }
        // The button blinks whether or not the clerk is asked.
        QCOMPARE(w.fbtnCommunication->isVisible(), requests);
    }

    // No asks again at the next poll; Yes opens the inbox, over which the poll asks nothing.
    void answersToTheQuestion()
    {
        insertRequest(db->conn());
        frmMainNew& w = loadWindow();
        siteSettings().AllowERNotificationMsg = true;
        prompts->expectMessage(Question, vbNo);
        w.tmrCheckCommunication_Timer();
        prompts->expectMessage(Question, vbYes);
        closeInboxWhenShown([](frmMainNew& main) { main.tmrCheckCommunication_Timer(); });
        w.tmrCheckCommunication_Timer();
        QVERIFY(prompts->allAnswered());
        QCOMPARE(prompts->shown().size(), 3);
        // The inbox has closed: the next poll asks again.
        prompts->expectMessage(Question, vbNo);
        w.tmrCheckCommunication_Timer();
        QVERIFY(prompts->allAnswered());
    }

    // The button and View > Refresh open and poll without a timer; the button's inbox also
    // keeps the question away.
    void buttonAndRefresh()
    {
        frmMainNew& w = loadWindow();
        siteSettings().AllowERNotificationMsg = true;
        w.setERPollerRunning(false);
        QVERIFY(!w.tmrCheckCommunication->isActive());
        insertRequest(db->conn());
        prompts->expectMessage(Question, vbNo);
        w.menuItem(QStringLiteral("mnuViewRefresh"))->trigger();
        QVERIFY(prompts->allAnswered());
        QVERIFY(w.fbtnCommunication->isVisible());
        QVERIFY(w.fbtnCommunication->isEnabled());

        closeInboxWhenShown([](frmMainNew& main) { main.tmrCheckCommunication_Timer(); });
        w.fbtnCommunication->trigger();
        QVERIFY(prompts->allAnswered());
        QCOMPARE(prompts->shown().size(), 2);

        w.setERPollerRunning(true);
        QVERIFY(w.tmrCheckCommunication->isActive());
    }

    // A poll that fails leaves the button as it was and tells the status bar, not a box; a
    // poll inside a save's transaction asks nothing.
    void failedOrSkippedPollChangesNothing()
    {
        insertRequest(db->conn());
        frmMainNew& w = loadWindow();
        w.tmrCheckCommunication_Timer();
        QVERIFY(w.fbtnCommunication->isVisible());
        {
            const auto restore = failingPoll();
            w.tmrCheckCommunication_Timer();
        }
        QVERIFY(w.fbtnCommunication->isVisible());
        QVERIFY(w.tmrCommunicationPic->isActive());
        QCOMPARE(w.statusPanelText(QStringLiteral("Status")), QStringLiteral("Guideline: injected failure"));

        siteSettings().AllowERNotificationMsg = true;
        Conn& conn = db->conn();
        Transaction transaction(conn);
        conn.execute(QStringLiteral("DELETE FROM Patient_Data.tbER_Admitting_Communication"));
        w.tmrCheckCommunication_Timer();
        QVERIFY(w.fbtnCommunication->isVisible());
        QVERIFY(prompts->shown().isEmpty());
    }

    // A first start's demo: two patients wait; the confined one cannot be admitted.
    void demoRequests()
    {
        Suite::seedDemoData(db->conn());
        frmMainNew& w = loadWindow();
        w.tmrCheckCommunication_Timer();
        QVERIFY(w.fbtnCommunication->isVisible());
        prompts->onModal(QStringLiteral("frmER_Communication"), [this](QDialog& window) {
            auto& inbox = static_cast<frmER_Communication&>(window);
            QTreeWidget* list = inbox.lsvER_Communication;
            QCOMPARE(list->topLevelItemCount(), 2);
            QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("0000013"));
            QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral("0000007"));
            list->setCurrentItem(list->topLevelItem(1));
            prompts->expectMessage(QStringLiteral("Computer record shows that this patient is still confined"), vbNo);
            inbox.cmdOK_Click();
            QVERIFY(inbox.isLoaded());
            inbox.Unload();
        });
        w.fbtnCommunication->trigger();
        QVERIFY(prompts->allAnswered());
    }

    // The animation shows pictures 1 to 4 of its five in turn, from where it stopped.
    void animationStepsThroughFourPictures()
    {
        frmMainNew& w = loadWindow();
        QList<int> shown;
        QList<QImage> pictures;
        for (int step = 0; step < 6; ++step) {
            w.tmrCommunicationPic_Timer();
            shown << w.communicationPoll().frameCounter() - 1;
            pictures << w.fbtnCommunication->icon().pixmap(48, 48).toImage();
        }
        QCOMPARE(shown, (QList<int>{1, 2, 3, 4, 1, 2}));
        QCOMPARE(pictures.at(0).size(), QSize(48, 48));
        for (int i = 1; i < 4; ++i)
            QVERIFY(pictures.at(i) != pictures.at(i - 1));
        QCOMPARE(pictures.at(4), pictures.at(0));
    }
};

} // namespace tst_mainwindower

KORVIS_TEST_MAIN(tst_mainwindower::tst_MainWindowER)
#include "tst_mainwindower.moc"
