#include "AdmissionFixture.h"
#include "AdmissionFormSession.h"
#include "FormDriving.h"
#include "ScriptedPrompt.h"
#include "TestMain.h"
#include "admission/intake/frmAdmitPatient.h"
#include "core/HandOver.h"
#include "core/Session.h"
#include "platform/Clock.h"
#include "platform/ui/OptionButtons.h"
#include "platform/ui/frmPickList.h"
#include "rooms/frmRoomTransfer.h"
#include "rooms/frmWatcher.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <functional>

namespace tst_roomlistclosed {

using namespace AdmissionFixture;

namespace {

const QDateTime Now(QDate(2024, 5, 3), QTime(10, 15));

// One window's room box, its search button, and what the window shows beside the box of the room
// it holds: accommodation, station, rates and the additional-bed choice, as texts.
struct RoomBox
{
    FormBase* window = nullptr;
    QLineEdit* code = nullptr;
    QAbstractButton* search = nullptr;
    std::function<QStringList()> shown;
};

QString optionState(const QRadioButton& option)
{
    return QStringLiteral("%1%2").arg(option.isChecked() ? "on" : "off", option.isEnabled() ? "" : " disabled");
}

} // namespace

// The room boxes of the admission form, Room Transfer and the watcher window share the patient
// search's room check and its room list. A box that held a room takes the beginning of another
// code, which several rooms share: the room list opens, and the clerk closes it without a choice.
class tst_RoomListClosed : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void closedListLeavesNoRoomBesideTheBox_data();
    void closedListLeavesNoRoomBesideTheBox();

private:
    RoomBox open(const QString& window);

    std::unique_ptr<AdmissionFormSession> db;
    std::unique_ptr<ScriptedPrompt> prompts;
};

void tst_RoomListClosed::init()
{
    db = std::make_unique<AdmissionFormSession>();
    SessionValues& s = session();
    s.CurrentEmployeeCode = QStringLiteral("CLERK1");
    s.AdditionalRate = *Money::parse(QStringLiteral("0.5"));
    QVERIFY(db->connectPatientSearch());
    insertAll(db->conn());
    Clock::setWorkstationNow(Now);
    Clock::setServerNow(Now);
    prompts = std::make_unique<ScriptedPrompt>();
}

void tst_RoomListClosed::cleanup()
{
    FormBase::releaseAll();
    prompts.reset();
    db.reset();
    Clock::setWorkstationNow({});
    Clock::setServerNow({});
}

RoomBox tst_RoomListClosed::open(const QString& window)
{
    if (window == QLatin1String("admission form")) {
        auto& w = FormBase::shared<frmAdmitPatient>();
        w.Show();
        return {&w, &w.txtRoom[0], &w.cmdSearch[0], [&w] {
                    return QStringList{w.txtRoom[1].text(), w.OriginalRoomRate.toString(4), w.AdmRoomRate.toString(4),
                                       QString::number(selectedOption(w.optAdditionalBed))};
                }};
    }
    if (window == QLatin1String("Room Transfer")) {
        handOver().CurrentIDNum = ConfinedIDNum;
        auto& w = FormBase::shared<frmRoomTransfer>();
        w.Show();
        return {&w, w.txtRoom, w.cmdSearch, [&w] {
                    return QStringList{w.txtAccomodation->text(), w.txtStation->text(), w.txtRoomRate->text(),
                                       optionState(w.optAdditionalBed[0]), optionState(w.optAdditionalBed[1])};
                }};
    }
    handOver().WatcherDischargeMode = true;
    auto& w = FormBase::shared<frmWatcher>();
    w.setHospNumWatcher(ConfinedHospNum);
    w.Show();
    return {&w, &w.txtRoom[0], w.cmdSearch,
            [&w] { return QStringList{w.txtStation->text(), w.txtRoomRate->text(), w.roomRate().toString(4)}; }};
}

void tst_RoomListClosed::closedListLeavesNoRoomBesideTheBox_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("typed");
    for (const char* window : {"admission form", "Room Transfer", "watcher window"}) {
        QTest::addRow("%s, a code's beginning typed", window) << window << true;
        QTest::addRow("%s, the search button", window) << window << false;
    }
}

// The code's beginning leaves nothing of the room the box held beside it: the window shows what it
// showed at opening, and the focus stays in the box with the clerk's text. The search button's
// list, closed over the room the box still holds, leaves that room shown.
void tst_RoomListClosed::closedListLeavesNoRoomBesideTheBox()
{
    QFETCH(QString, window);
    QFETCH(bool, typed);
    const RoomBox box = open(window);
    QApplication::setActiveWindow(box.window);
    const QStringList atOpening = box.shown();

    // The mother's one-bed room, taken as an additional bed.
    box.code->setText(MotherRoom);
    prompts->answer(vbYes);
    QVERIFY(leaveWithTab(*box.window, box.code));
    QVERIFY(prompts->allAnswered());
    const QStringList taken = box.shown();
    QVERIFY2(taken != atOpening, qPrintable(taken.join(QLatin1Char('|'))));

    prompts->onModal(QStringLiteral("frmRoomList"), [](QDialog& list) {
        QVERIFY(static_cast<frmPickList&>(list).grdDispWindow->rowCount() > 1);
        QTest::keyClick(static_cast<frmPickList&>(list).txtSearchStr, Qt::Key_Escape);
    });
    if (typed) {
        box.code->setText(QStringLiteral("r1"));
        leaveWithTab(*box.window, box.code);
    } else {
        box.search->click();
        QCoreApplication::processEvents();
    }
    prompts->verify();
    // The list took the activation with it; the window's own focus is where the clerk comes back.
    QCOMPARE(box.window->focusWidget(), box.code);
    QCOMPARE(box.code->text(), typed ? QStringLiteral("r1") : MotherRoom);
    QCOMPARE(box.shown(), typed ? atOpening : taken);
    QVERIFY(!handOver().SearchButtonPressed);
}

} // namespace tst_roomlistclosed

KORVIS_TEST_MAIN(tst_roomlistclosed::tst_RoomListClosed)
#include "tst_roomlistclosed.moc"
