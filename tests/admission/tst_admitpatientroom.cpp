#include "TestMain.h"
#include "admission/intake/frmAdmitPatient.h"
#include "core/HandOver.h"
#include "core/Session.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/ui/OptionButtons.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/frmPickList.h"
#include "AdmissionFixture.h"
#include "ScriptedPrompt.h"
#include "AdmissionFormSession.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace tst_admitpatientroom {

// The room box of the admission form: the room chain when the clerk leaves it, the bed and its
// rate, and the box's keys. Room R101 is occupied by the confined patient, NUR1 by the newborn,
// R103 is free; a row may add a reservation for its room.
class tst_AdmitPatientRoom : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void leavingTheRoomBox_data();
    void leavingTheRoomBox();
    void additionalBedRate_data();
    void additionalBedRate();
    void editedAdmissionChangesRooms();
    void editedAdmissionsRoomBesideTheBox_data();
    void editedAdmissionsRoomBesideTheBox();
    void closedRoomKeepsTheFocus_data();
    void closedRoomKeepsTheFocus();
    void searchButton_data();
    void searchButton();
    void failingStatementKeepsTheTypedRoom();
    void keysTypedIntoTheRoomBox_data();
    void keysTypedIntoTheRoomBox();
    void exitAfterADeclinedRoomQuestion();

private:
    void execute(const QString& sql, const QVariantList& values = {}) { db->conn().execute(sql, values); }
    void reserve(const QString& room)
    {
        execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, RoomID) "
                               "VALUES ('7', 'MERCADO', 'LOURDES', ?)"),
                {room});
    }
    // The form shown with the focus in the room box, which holds the text.
    void showWithRoomTyped(const QString& text);
    // The clerk presses Tab in the room box: true when the focus left it.
    bool tabOut();
    // The confined patient's stored admission, saved at a rate of its own, shown for an edit.
    void displayConfinedAdmission();

    std::unique_ptr<AdmissionFormSession> db;
    std::unique_ptr<frmAdmitPatient> form;
};

void tst_AdmitPatientRoom::init()
{
    db = std::make_unique<AdmissionFormSession>();
    SessionValues& s = session();
    s.CurrentEmployeeCode = QStringLiteral("CLERK1");
    s.AdditionalRate = *Money::parse(QStringLiteral("0.5"));
    QVERIFY(db->connectPatientSearch());
    AdmissionFixture::insertAll(db->conn());
    form = std::make_unique<frmAdmitPatient>();
}

void tst_AdmitPatientRoom::cleanup()
{
    if (form)
        form->Unload();
    form.reset();
    db.reset();
}

void tst_AdmitPatientRoom::showWithRoomTyped(const QString& text)
{
    form->Show();
    QApplication::setActiveWindow(form.get());
    // The clerk comes to the admission page, which opens its fields.
    form->tabAdmission->setCurrentIndex(1);
    form->fraTabs[1].setEnabled(true);
    QLineEdit& room = form->txtRoom[0];
    room.setText(text);
    form->txtRoom[1].setText(QStringLiteral("OLD STATION"));
    room.setFocus();
    QCOMPARE(QApplication::focusWidget(), &room);
}

void tst_AdmitPatientRoom::displayConfinedAdmission()
{
    using namespace AdmissionFixture;
    execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomRate = ? WHERE IDNum = ?"),
            {QStringLiteral("1234.5"), ConfinedIDNum});
    QString hospNum;
    if (!session().Admission->OpenAdmission(ConfinedIDNum, hospNum))
        QFAIL("The confined admission did not open.");
    form->setNewAdmission(false);
    form->strIDNum = ConfinedIDNum;
    form->strHospnum = hospNum;
    form->DisplayAdmissionInfo();
}

bool tst_AdmitPatientRoom::tabOut()
{
    QTest::keyClick(&form->txtRoom[0], Qt::Key_Tab);
    QCoreApplication::processEvents();
    return QApplication::focusWidget() != &form->txtRoom[0];
}

void tst_AdmitPatientRoom::leavingTheRoomBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("reserved");
    QTest::addColumn<QList<int>>("answers");   // to the occupancy, then the reservation question
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("roomBox");
    QTest::addColumn<QString>("station");
    QTest::addColumn<int>("option");           // -1: none selected
    QTest::addColumn<QString>("flag");         // the check's additional bed; X: no check ran
    QTest::addColumn<QString>("rate");

    const int Yes = vbYes;
    const int No = vbNo;
    QTest::newRow("empty box: nothing happens") << "" << false << QList<int>{} << true << "" << "OLD STATION" << -1 << "X" << "0";
    QTest::newRow("blanks: nothing happens") << "  " << false << QList<int>{} << true << "  " << "OLD STATION" << -1 << "X" << "0";
    QTest::newRow("free room") << "r103" << false << QList<int>{} << true << "R103" << "NORTH WING" << 0 << "0" << "800";
    QTest::newRow("occupied, Yes") << "r101" << false << QList<int>{Yes} << true << "R101" << "NORTH WING" << 1 << "1" << "750";
    QTest::newRow("nursery with free beds: no question") << "NUR1" << false << QList<int>{} << true << "NUR1" << "NURSERY" << 0 << "0" << "500";
    // The box shows the room the code's beginning was completed to; a Tab moves on with it.
    QTest::newRow("the beginning of one room's code") << "nu" << false << QList<int>{} << true << "NUR1" << "NURSERY" << 0 << "0" << "500";
    // A refused room keeps the clerk's text; the station shown before, of no room the box holds,
    // goes with the rate.
    QTest::newRow("occupied, No") << "r101" << false << QList<int>{No} << false << "r101" << "" << -1 << "0" << "0";
    QTest::newRow("reserved, Yes") << "R103" << true << QList<int>{Yes} << true << "R103" << "NORTH WING" << 0 << "0" << "800";
    QTest::newRow("reserved, No") << "R103" << true << QList<int>{No} << false << "R103" << "" << -1 << "0" << "0";
    QTest::newRow("both, Yes Yes") << "R101" << true << QList<int>{Yes, Yes} << true << "R101" << "NORTH WING" << 1 << "1" << "750";
    QTest::newRow("both, Yes No") << "R101" << true << QList<int>{Yes, No} << false << "R101" << "" << -1 << "1" << "0";
    QTest::newRow("both, No Yes") << "R101" << true << QList<int>{No, Yes} << false << "R101" << "" << -1 << "0" << "0";
    QTest::newRow("unknown room") << "zz9" << false << QList<int>{vbOK} << false << "zz9" << "" << -1 << "X" << "0";
}

void tst_AdmitPatientRoom::leavingTheRoomBox()
{
    QFETCH(QString, typed);
    QFETCH(bool, reserved);
    QFETCH(QList<int>, answers);
    QFETCH(bool, accepted);
    QFETCH(QString, roomBox);
    QFETCH(QString, station);
    QFETCH(int, option);
    QFETCH(QString, flag);
    QFETCH(QString, rate);
    if (reserved)
        reserve(typed.toUpper());
    showWithRoomTyped(typed);
    // What an earlier check of the form decided, which only a check of its own replaces.
    form->RoomChecked = NoteRoomCheck(QStringLiteral("EARLIER"), true, 9);

    ScriptedPrompt script;
    for (int answer : answers)
        script.answer(answer);
    QCOMPARE(tabOut(), accepted);
    QVERIFY(script.allAnswered());
    if (typed == QLatin1String("zz9"))
        QCOMPARE(script.shown().first().text, QStringLiteral("Invalid Room!"));
    QCOMPARE(form->txtRoom[0].text(), roomBox);
    QCOMPARE(form->txtRoom[1].text(), station);
    QCOMPARE(selectedOption(form->optAdditionalBed), option);
    if (flag == QLatin1String("X"))
        QCOMPARE(form->RoomChecked.freeRoom, QStringLiteral("EARLIER"));
    else
        QCOMPARE(form->RoomChecked.additionalBedFlag(), flag);
    QCOMPARE(form->AdmRoomRate, *Money::parse(rate));
    QVERIFY(!handOver().SearchButtonPressed);
}

void tst_AdmitPatientRoom::additionalBedRate_data()
{
    QTest::addColumn<QVariant>("roomRate");
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("rate");

    QTest::newRow("half of 1,000") << QVariant(QStringLiteral("1000")) << "0.5" << "500";
    QTest::newRow("a quarter more") << QVariant(QStringLiteral("1500")) << "1.25" << "1875";
    QTest::newRow("half-way ten-thousandth, even below") << QVariant(QStringLiteral("100.0001")) << "0.5" << "50.0000";
    QTest::newRow("half-way ten-thousandth, even above") << QVariant(QStringLiteral("100.0003")) << "0.5" << "50.0002";
    QTest::newRow("beyond half-way") << QVariant(QStringLiteral("0.0003")) << "0.3333" << "0.0001";
    QTest::newRow("no rate") << QVariant() << "0.5" << "0";
}

// The occupied room R101 taken as an additional bed, at the room's rate times the factor; the
// regular bed of the same room, once option 0 is selected, charges the room's own rate.
void tst_AdmitPatientRoom::additionalBedRate()
{
    QFETCH(QVariant, roomRate);
    QFETCH(QString, factor);
    QFETCH(QString, rate);
    execute(QStringLiteral("UPDATE Build_File.tbCoRoom SET RoomRate = ? WHERE RoomID = ?"),
            {roomRate, AdmissionFixture::ConfinedRoom});
    session().AdditionalRate = *Money::parse(factor);
    form->txtRoom[0].setText(AdmissionFixture::ConfinedRoom);

    ScriptedPrompt script;
    script.expectMessage(QStringLiteral("already occupied"), vbYes);
    bool Cancel = false;
    form->txtRoom_Validate(0, Cancel);
    QVERIFY(!Cancel);
    QCOMPARE(selectedOption(form->optAdditionalBed), 1);
    const Money original = roomRate.isNull() ? Money() : *Money::parse(roomRate.toString());
    QCOMPARE(form->OriginalRoomRate, original);
    QCOMPARE(form->AdmRoomRate, *Money::parse(rate));

    // The clerk's option is what the save stores; the check's answer stays what it was.
    selectOption(form->optAdditionalBed, 0);
    QCOMPARE(form->AdmRoomRate, original);
    QCOMPARE(form->AdditionalBedFlag(), QStringLiteral("0"));
    QVERIFY(form->RoomChecked.additionalBed);
}

// An edited admission moved between rooms: each other room charges its bed anew; back in its
// own room, no occupancy question, and the additional bed and the rate it was saved with stay.
void tst_AdmitPatientRoom::editedAdmissionChangesRooms()
{
    using namespace AdmissionFixture;
    displayConfinedAdmission();
    QCOMPARE(selectedOption(form->optAdditionalBed), 1);

    // Another full room: the additional bed, already selected, is charged at that room's rate.
    bool Cancel = false;
    form->txtRoom[0].setText(MotherRoom);
    {
        ScriptedPrompt script;
        script.expectMessage(QStringLiteral("already occupied"), vbYes);
        form->txtRoom_Validate(0, Cancel);
    }
    QVERIFY(!Cancel);
    QCOMPARE(selectedOption(form->optAdditionalBed), 1);
    QCOMPARE(form->AdmRoomRate, *Money::parse(QStringLiteral("750")));

    form->txtRoom[0].setText(FreeRoom);
    {
        ScriptedPrompt quiet;
        form->txtRoom_Validate(0, Cancel);
    }
    QVERIFY(!Cancel);
    QCOMPARE(selectedOption(form->optAdditionalBed), 0);
    QCOMPARE(form->AdmRoomRate, *Money::parse(QStringLiteral("800")));

    form->txtRoom[0].setText(ConfinedRoom.toLower());
    {
        ScriptedPrompt quiet;
        form->txtRoom_Validate(0, Cancel);
    }
    QVERIFY(!Cancel);
    QCOMPARE(form->txtRoom[0].text(), ConfinedRoom);
    QCOMPARE(selectedOption(form->optAdditionalBed), 1);
    QCOMPARE(form->AdditionalBedFlag(), QStringLiteral("1"));
    QCOMPARE(form->AdmRoomRate, *Money::parse(QStringLiteral("1234.5")));
    QCOMPARE(form->OriginalRoomRate, *Money::parse(QStringLiteral("1500")));
}

void tst_AdmitPatientRoom::editedAdmissionsRoomBesideTheBox_data()
{
    QTest::addColumn<QString>("typed");   // empty: the search button, its list closed without a choice
    QTest::addColumn<bool>("kept");
    QTest::newRow("the search button over its room") << "" << true;
    QTest::newRow("an unknown code") << "ZZ9" << false;
}

// An edited admission shows its stored room beside the box. A check that takes no room keeps it
// while the box still holds that room, and shows no room beside another text; the room's own code
// typed again brings back the bed and the rate the admission was saved with.
void tst_AdmitPatientRoom::editedAdmissionsRoomBesideTheBox()
{
    using namespace AdmissionFixture;
    QFETCH(QString, typed);
    QFETCH(bool, kept);
    displayConfinedAdmission();
    const QStringList stored{form->txtRoom[1].text(), form->OriginalRoomRate.toString(4), form->AdmRoomRate.toString(4),
                             QString::number(selectedOption(form->optAdditionalBed))};
    QCOMPARE(stored, (QStringList{"NORTH WING", "1500.0000", "1234.5000", "1"}));
    auto shown = [this] {
        return QStringList{form->txtRoom[1].text(), form->OriginalRoomRate.toString(4), form->AdmRoomRate.toString(4),
                           QString::number(selectedOption(form->optAdditionalBed))};
    };

    bool Cancel = false;
    {
        ScriptedPrompt script;
        if (typed.isEmpty()) {
            handOver().SearchButtonPressed = true;
            script.onModal(QStringLiteral("frmRoomList"), [](QDialog& list) {
                QTest::keyClick(static_cast<frmPickList&>(list).txtSearchStr, Qt::Key_Escape);
            });
        } else {
            form->txtRoom[0].setText(typed);
            script.expectMessage(QStringLiteral("Invalid Room!"), vbOK);
        }
        form->txtRoom_Validate(0, Cancel);
        script.verify();
    }
    QVERIFY(Cancel);
    QCOMPARE(form->txtRoom[0].text(), kept ? ConfinedRoom : typed);
    QCOMPARE(shown(), kept ? stored : (QStringList{"", "0.0000", "0.0000", "-1"}));

    form->txtRoom[0].setText(ConfinedRoom);
    Cancel = false;
    {
        ScriptedPrompt quiet;
        form->txtRoom_Validate(0, Cancel);
    }
    QVERIFY(!Cancel);
    QCOMPARE(shown(), stored);
}

// A room housekeeping closed: the clerk reads its status and remarks and stays in the box with
// the text typed; an edited admission keeps the room it is in, whatever became of the room.
void tst_AdmitPatientRoom::closedRoomKeepsTheFocus_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<QString>("refusal");

    const QString tail = QStringLiteral(". Kindly coordinate to House Keeping department.");
    QTest::newRow("inactive") << AdmissionFixture::FreeRoom << "I" << false
                              << "Room R103 cannot take a patient: its status is Inactive (REPAINTING)" + tail;
    QTest::newRow("defective") << AdmissionFixture::FreeRoom << "D" << false
                               << "Room R103 cannot take a patient: its status is Defective (REPAINTING)" + tail;
    QTest::newRow("edited admission, another room") << AdmissionFixture::FreeRoom << "D" << true
                                                    << "Room R103 cannot take a patient: its status is Defective (REPAINTING)" + tail;
    QTest::newRow("edited admission, its own room") << AdmissionFixture::ConfinedRoom << "D" << true << "";
}

void tst_AdmitPatientRoom::closedRoomKeepsTheFocus()
{
    QFETCH(QString, room);
    QFETCH(QString, status);
    QFETCH(bool, edited);
    QFETCH(QString, refusal);
    execute(QStringLiteral("UPDATE Build_File.tbCoRoom SET RoomStatus = ?, Remarks = 'REPAINTING' WHERE RoomID = ?"),
            {status, room});
    ScriptedPrompt script;
    if (!refusal.isEmpty())
        script.expectMessage(refusal, vbOK);
    if (edited) {
        // The admission held is the patient search's own, as the program holds it.
        session().Admission = session().PatientSearch->Admission();
        QString hospNum;
        QVERIFY(session().Admission->OpenAdmission(AdmissionFixture::ConfinedIDNum, hospNum));
        form->setNewAdmission(false);
        form->strIDNum = AdmissionFixture::ConfinedIDNum;
        form->strHospnum = hospNum;
        form->DisplayAdmissionInfo();
        form->txtRoom[0].setText(room.toLower());
        bool Cancel = false;
        form->txtRoom_Validate(0, Cancel);
        QCOMPARE(Cancel, !refusal.isEmpty());
    } else {
        showWithRoomTyped(room.toLower());
        QCOMPARE(tabOut(), refusal.isEmpty());
    }
    script.verify();
    QCOMPARE(script.shown().size(), refusal.isEmpty() ? 0 : 1);
    QCOMPARE(form->txtRoom[0].text(), refusal.isEmpty() ? room : room.toLower());
}

void tst_AdmitPatientRoom::searchButton_data()
{
    QTest::addColumn<bool>("chooses");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("roomBox");
    QTest::newRow("list closed without a choice") << false << false << "R101";
    QTest::newRow("free room chosen") << true << true << "R103";
}

// The search button asks for the whole room list, whatever the box holds.
void tst_AdmitPatientRoom::searchButton()
{
    QFETCH(bool, chooses);
    QFETCH(bool, accepted);
    QFETCH(QString, roomBox);
    form->txtRoom[0].setText(AdmissionFixture::ConfinedRoom);
    handOver().SearchButtonPressed = true;

    ScriptedPrompt script;
    script.onModal(QStringLiteral("frmRoomList"), [chooses](QDialog& window) {
        auto& list = static_cast<frmPickList&>(window);
        QCOMPARE(list.grdDispWindow->rowCount(), 4);
        if (!chooses) {
            QTest::keyClick(list.txtSearchStr, Qt::Key_Escape);
            return;
        }
        list.grdDispWindow->setCurrentCell(3, 0);
        list.cmdSelect->click();
    });
    bool Cancel = false;
    form->txtRoom_Validate(0, Cancel);
    QCOMPARE(!Cancel, accepted);
    QCOMPARE(form->txtRoom[0].text(), roomBox);
    QVERIFY(!handOver().SearchButtonPressed);
}

// A statement of the room check that fails is shown; the clerk's text and the focus stay.
void tst_AdmitPatientRoom::failingStatementKeepsTheTypedRoom()
{
    execute(QStringLiteral("DROP TABLE Patient_Data.tbAdmWaitingList"));
    showWithRoomTyped(QStringLiteral("r103"));
    ScriptedPrompt script;
    script.answer(vbOK);
    QVERIFY(!tabOut());
    QVERIFY(script.shown().first().text.contains(QStringLiteral("tbAdmWaitingList"), Qt::CaseInsensitive));
    QCOMPARE(script.shown().first().icon, int(vbCritical));
    QCOMPARE(form->txtRoom[0].text(), QStringLiteral("r103"));
    QCOMPARE(form->txtRoom[1].text(), QStringLiteral("OLD STATION"));
    QCOMPARE(selectedOption(form->optAdditionalBed), -1);
}

void tst_AdmitPatientRoom::keysTypedIntoTheRoomBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("small letters") << "icu-b" << "ICU-B";
    QTest::newRow("digits and signs pass") << "12/3 .#" << "12/3 .#";
    QTest::newRow("accented small letter") << QStringLiteral("pe\u00f1a") << QStringLiteral("PE\u00d1A");
    QTest::newRow("apostrophe under key preview") << "o'b" << "O`B";
}

void tst_AdmitPatientRoom::keysTypedIntoTheRoomBox()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    showWithRoomTyped(QString());
    // Typed one key at a time: QTest's own typing takes ASCII only.
    for (const QChar key : typed)
        QTest::sendKeyEvent(QTest::Click, &form->txtRoom[0], Qt::Key(key.toUpper().unicode()), QString(key),
                            Qt::NoModifier);
    QCOMPARE(form->txtRoom[0].text(), shown);
}

// The clerk declines the occupied room's question and gives up: Exit asks only whether to leave,
// and closes the form.
void tst_AdmitPatientRoom::exitAfterADeclinedRoomQuestion()
{
    showWithRoomTyped(AdmissionFixture::ConfinedRoom);
    ScriptedPrompt script;
    script.expectMessage(QStringLiteral("already occupied"), vbNo);
    QVERIFY(!tabOut());
    script.verify();

    script.expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), vbYes);
    QTest::mouseClick(&form->cmdOptions[1], Qt::LeftButton);
    QCoreApplication::processEvents();
    script.verify();
    QVERIFY(!form->isVisible());
}

} // namespace tst_admitpatientroom

KORVIS_TEST_MAIN(tst_admitpatientroom::tst_AdmitPatientRoom)
#include "tst_admitpatientroom.moc"
