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
#include <QTableWidget>
#include <QtTest>

#include <functional>

namespace tst_roomlistclosed {

using namespace AdmissionFixture;

namespace {

const QDateTime Now(QDate(2024, 5, 3), QTime(10, 15));
// A room housekeeping closed, besides the fixture's own.
const QString ClosedRoom = QStringLiteral("R104");
const QString Closed = QStringLiteral("Room R104 cannot take a patient: its status is Inactive (REPAINTING). "
                                      "Kindly coordinate to House Keeping department.");
// The confined patient's room, full: Room Transfer's own room, an occupied room elsewhere.
const QString Own = QStringLiteral("Cannot transfer patient from his/her current room...");
const QString Occupied = QStringLiteral("Warning! The room is already occupied by");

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
// search's room check and its room list. A box that held a room is checked again, for another
// text or through its search button: whatever the check refuses, what shows beside the box
// describes the room the box holds, or nothing.
class tst_RoomListClosed : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void besideTheBoxOnlyTheBoxsRoom_data();
    void besideTheBoxOnlyTheBoxsRoom();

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
    db->conn().execute(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomInRate, "
                                      "RoomRate, RoomClassID, BedCapacity, BedsLeft, RoomStatus, Remarks) "
                                      "VALUES (?, 'ST1', 'W', 0, 900, 'WRD', 2, 2, 'I', 'REPAINTING')"),
                       {ClosedRoom});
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

void tst_RoomListClosed::besideTheBoxOnlyTheBoxsRoom_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("button");     // the search button pressed, else the box left by Tab
    QTest::addColumn<QString>("text");    // typed, or what the box holds as the button is pressed
    QTest::addColumn<QString>("list");    // the room list: "" not opened, "close" closed without a
                                          // choice, else the room chosen from it
    QTest::addColumn<QString>("message"); // what the clerk is told or asked then, and the answer
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("shown");   // "opening": as the window opened; "first": the room
                                          // taken first; else as a window that took that room first

    const QString held = MotherRoom;
    for (const char* name : {"admission form", "Room Transfer", "watcher window"}) {
        const QString window = QLatin1String(name);
        // The full room refused: on Room Transfer it is the patient's own room.
        const bool transfer = window == QLatin1String("Room Transfer");
        const QString refused = transfer ? Own : Occupied;
        const int refusal = transfer ? vbOK : vbNo;
        QTest::addRow("%s, an unknown code", name) << window << false << "ZZ9" << "" << "Invalid Room!" << int(vbOK) << "opening";
        QTest::addRow("%s, a room out of service", name) << window << false << ClosedRoom << "" << Closed << int(vbOK) << "opening";
        QTest::addRow("%s, a full room refused", name) << window << false << ConfinedRoom << "" << refused << refusal << "opening";
        QTest::addRow("%s, a code's beginning, its list closed", name)
            << window << false << "r1" << "close" << "" << 0 << "opening";
        QTest::addRow("%s, the search button over an emptied box, its list closed", name)
            << window << true << "" << "close" << "" << 0 << "opening";
        // A refusal that leaves the room taken in the box leaves its details.
        QTest::addRow("%s, the search button over the room taken, its list closed", name)
            << window << true << held << "close" << "" << 0 << "first";
        QTest::addRow("%s, the search button over the room taken, a full room chosen and refused", name)
            << window << true << held << ConfinedRoom << refused << refusal << "first";
        QTest::addRow("%s, another room taken", name) << window << false << FreeRoom << "" << "" << 0 << FreeRoom;
    }
}

// The box first takes the mother's one-bed room, as an additional bed; then the clerk types
// another text and leaves the box, or presses the search button over what the box holds. The
// text stays in the box; a refusal keeps the focus there.
void tst_RoomListClosed::besideTheBoxOnlyTheBoxsRoom()
{
    QFETCH(QString, window);
    QFETCH(bool, button);
    QFETCH(QString, text);
    QFETCH(QString, list);
    QFETCH(QString, message);
    QFETCH(int, answer);
    QFETCH(QString, shown);
    RoomBox box = open(window);
    QApplication::setActiveWindow(box.window);
    const QStringList atOpening = box.shown();

    box.code->setText(MotherRoom);
    prompts->answer(vbYes);
    QVERIFY(leaveWithTab(*box.window, box.code));
    QVERIFY(prompts->allAnswered());
    const QStringList taken = box.shown();
    QVERIFY2(taken != atOpening, qPrintable(taken.join(QLatin1Char('|'))));

    if (!list.isEmpty())
        prompts->onModal(QStringLiteral("frmRoomList"), [list](QDialog& dialog) {
            auto& rooms = static_cast<frmPickList&>(dialog);
            QVERIFY(rooms.grdDispWindow->rowCount() > 1);
            for (int row = 0; row < rooms.grdDispWindow->rowCount(); ++row)
                if (rooms.grdDispWindow->item(row, 0)->text() == list) {
                    rooms.grdDispWindow->setCurrentCell(row, 0);
                    rooms.cmdSelect->click();
                    return;
                }
            QCOMPARE(list, QStringLiteral("close"));
            QTest::keyClick(rooms.txtSearchStr, Qt::Key_Escape);
        });
    if (!message.isEmpty())
        prompts->expectMessage(message, answer);
    const bool accepted = shown != QLatin1String("opening") && shown != QLatin1String("first");
    if (button) {
        // The clerk empties the box, or leaves it as it is, and presses the button.
        box.code->setFocus();
        box.code->setText(text);
        box.search->click();
        QCoreApplication::processEvents();
    } else {
        box.code->setText(text);
        leaveWithTab(*box.window, box.code);
    }
    prompts->verify();
    QCOMPARE(box.code->text(), text);
    // A list took the activation with it; the window's own focus is where the clerk comes back.
    QCOMPARE(box.window->focusWidget() == box.code, !accepted);
    QVERIFY(!handOver().SearchButtonPressed);
    if (shown == QLatin1String("opening")) {
        QCOMPARE(box.shown(), atOpening);
        return;
    }
    if (shown == QLatin1String("first")) {
        QCOMPARE(box.shown(), taken);
        return;
    }
    const QStringList second = box.shown();
    QVERIFY(box.window->Unload());
    box = open(window);
    QApplication::setActiveWindow(box.window);
    box.code->setText(shown);
    QVERIFY(leaveWithTab(*box.window, box.code));
    QCOMPARE(second, box.shown());
}

} // namespace tst_roomlistclosed

KORVIS_TEST_MAIN(tst_roomlistclosed::tst_RoomListClosed)
#include "tst_roomlistclosed.moc"
