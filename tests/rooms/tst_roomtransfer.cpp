#include "AdmissionFixture.h"
#include "AdmissionFormSession.h"
#include "CompleteAdmission.h"
#include "DatabaseLog.h"
#include "FormDriving.h"
#include "LastBedRace.h"
#include "MiscountedRoom.h"
#include "ReplacedProcedure.h"
#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "core/HandOver.h"
#include "core/Session.h"
#include "platform/Clock.h"
#include "platform/components/RecordLock.h"
#include "platform/components/clsAdmission.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/sql/DbError.h"
#include "platform/sql/Procedures.h"
#include "platform/suite/DischargeRecords.h"
#include "platform/suite/Suite.h"
#include "platform/ui/OptionButtons.h"
#include "platform/ui/frmPickList.h"
#include "rooms/frmRoomTransfer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimeEdit>
#include <QAbstractButton>
#include <QLabel>
#include <QtTest>


namespace tst_roomtransfer {

using namespace AdmissionFixture;

namespace {

const QDateTime Now(QDate(2024, 5, 3), QTime(10, 15, 20));
const QString Own = QStringLiteral("Cannot transfer patient from his/her current room...");
const QString Inactive =
    QStringLiteral("Room R104 cannot take a patient: its status is Inactive. Kindly coordinate to House Keeping department.");
const QString Defective =
    QStringLiteral("Room R105 cannot take a patient: its status is Defective. Kindly coordinate to House Keeping department.");
const QString Full = QStringLiteral("Warning! The room is fully occupied, do you want an additional bed to this room?");
const QString Reserved = QStringLiteral("This room is reserved by ROSA  LIM . Do you want to continue?");
const QString Transferred = QStringLiteral("Patient successfully transferred...");
const QString UnableToSave =
    QStringLiteral("Unable to save transaction. Needed files may be exclusively in use by another station...");

// Rooms besides the fixture's own (R101 the confined patient's, full; R102 the mother's, full;
// R103 a free ward at 800): out of service, a free room reserved for ROSA LIM when a case asks,
// and a free room with a rooming-in rate.
// A one-bed room at 3000 whose one bed is free, which two stations move a patient each into.
const QString LastBedRoom = QStringLiteral("R108");
const QString Filled = QStringLiteral("Room R108 has been filled since it was checked. Nothing was saved...");

void insertRooms(Conn& conn)
{
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomInRate, RoomRate, "
                                    "RoomClassID, BedCapacity, BedsLeft, RoomStatus, Remarks) VALUES (?, 'ST1', ?, ?, ?, ?, ?, ?, ?, '')"),
               {{"R104", "W", "0", "900.0000", "WRD", 2, 2, "I"},
                {"R105", "W", "0", "900.0000", "WRD", 2, 2, "D"},
                {"R106", "P", "250.0000", "2000.0000", "PRV", 2, 2, "A"},
                {"R107", "P", "400.0000", "1000.5000", "PRV", 2, 2, "A"}});
    conn.execute(QStringLiteral("UPDATE Build_File.tbCoRoom SET RoomInRate = 300 WHERE RoomID = ?"), {MotherRoom});
}

void reserve(Conn& conn, const QString& room)
{
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, MiddleName, "
                                "RoomID, Accomodation, Clerk, Remarks, DateReserved, EndDateReserved, ServiceID, "
                                "AdmissionTypeID, VarostaID, Status) VALUES ('7', 'LIM', 'ROSA', 'TAN', ?, 'PRIVATE', "
                                "'ADMIN', '', ?, ?, '2', 'R', '', '')"),
                 {room, SqlDate::bind(Now), SqlDate::bind(Now.addDays(1))});
}

// A procedure that fails whenever it is called, until the guard puts the original back.
auto failingProcedure(const QString& database, const QString& name)
{
    const ProcFunction original = *Procedures::find(database + QStringLiteral("..") + name);
    Procedures::add(database, name, [](Conn&, const QVariantList&) -> ProcResult {
        throw DbError(QStringLiteral("Injected failure."));
    });
    return qScopeGuard([=] { Procedures::add(database, name, original); });
}

// Stands in front of the installed prompt and runs a step of the test when a message holding
// the text is shown, before the message is answered.
class HookedPrompt : public Prompt
{
public:
    HookedPrompt(QString text, std::function<void()> hook) : m_text(std::move(text)), m_hook(std::move(hook))
    {
        m_next = setPrompt(nullptr);
        Prompt* next = m_next.get();
        setPrompt(std::unique_ptr<Prompt>(new Forward(this, next)));
    }
    ~HookedPrompt() override { setPrompt(std::move(m_next)); }

    int MsgBox(const QString& text, int buttons, const QString& title) override
    {
        if (text.contains(m_text) && m_hook)
            std::exchange(m_hook, nullptr)();
        return m_next->MsgBox(text, buttons, title);
    }
    std::optional<QString> InputBox(const QString& p, const QString& t, const QString& d, bool pw) override
    {
        return m_next->InputBox(p, t, d, pw);
    }
    int runModal(QDialog& window) override { return m_next->runModal(window); }
    QString chooseOpenFile(const QString& c, const QString& f, const QString& x) override { return m_next->chooseOpenFile(c, f, x); }
    QString chooseSaveFile(const QString& c, const QString& p, const QString& x) override { return m_next->chooseSaveFile(c, p, x); }
    bool choosePrinter(QPrinter& printer) override { return m_next->choosePrinter(printer); }

private:
    // What the seam owns; the hooked prompt itself lives on the test's stack.
    class Forward : public Prompt
    {
    public:
        Forward(HookedPrompt* hooked, Prompt*) : m_hooked(hooked) {}
        int MsgBox(const QString& a, int b, const QString& c) override { return m_hooked->MsgBox(a, b, c); }
        std::optional<QString> InputBox(const QString& a, const QString& b, const QString& c, bool d) override
        {
            return m_hooked->InputBox(a, b, c, d);
        }
        int runModal(QDialog& w) override { return m_hooked->runModal(w); }
        QString chooseOpenFile(const QString& a, const QString& b, const QString& c) override { return m_hooked->chooseOpenFile(a, b, c); }
        QString chooseSaveFile(const QString& a, const QString& b, const QString& c) override { return m_hooked->chooseSaveFile(a, b, c); }
        bool choosePrinter(QPrinter& p) override { return m_hooked->choosePrinter(p); }

    private:
        HookedPrompt* m_hooked;
    };

    QString m_text;
    std::function<void()> m_hook;
    std::unique_ptr<Prompt> m_next;
};

} // namespace

// The room transfer window: the new-room check, the rates, and the save with its refusals,
// failures and what it leaves in the database.
class tst_RoomTransfer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void loadShowsTheAdmission();
    void sexNeitherOptionHoldsIsNamed();
    void loadAsksAboutRoomingInForANewborn_data();
    void loadAsksAboutRoomingInForANewborn();
    void loadRefusesWhatCannotMove_data();
    void loadRefusesWhatCannotMove();
    void newRoomCheck_data();
    void newRoomCheck();
    void reservationGoesOnlyWithTheSave_data();
    void reservationGoesOnlyWithTheSave();
    void rates_data();
    void rates();
    void transferIsReadBack();
    void entriesAreCheckedInOrder_data();
    void entriesAreCheckedInOrder();
    void feePosting_data();
    void feePosting();
    void failureLeavesNoTransfer_data();
    void failureLeavesNoTransfer();
    void eachTransferKeepsItsReason();
    void savePressedAfterNoAtTheRoomBox_data();
    void savePressedAfterNoAtTheRoomBox();
    void saveAfterARefusedRoomChecksTheBox_data();
    void saveAfterARefusedRoomChecksTheBox();
    void retryAfterARefusalSavesOnce();
    void anotherStationHoldingARoomRefuses();
    void saveBehindAnotherStationsRowIsToldPlainly();
    void lastBedTakenByAnotherStation_data();
    void lastBedTakenByAnotherStation();
    void miscountedRoomIsAskedAboutBeforeTheSave_data();
    void miscountedRoomIsAskedAboutBeforeTheSave();
    void secondRefusalLeavesTheWindow();
    void miscountedRoomAskedForEachPatient();
    void dateMustLieBetweenAdmissionAndToday_data();
    void dateMustLieBetweenAdmissionAndToday();
    void transferFollowsTheLastMove_data();
    void transferFollowsTheLastMove();
    void transferSavedElsewhereMeanwhileIsARefusal();
    void transferIsNeverDatedAhead_data();
    void transferIsNeverDatedAhead();
    void momentOfferedIsTheServersPresent_data();
    void momentOfferedIsTheServersPresent();
    void upArrowOfTheTimeBoxIsRefusedAtTheSave();
    void admissionObjectRefusesAMoveAhead();
    void roomDecisionStaysWithTheWindow_data();
    void roomDecisionStaysWithTheWindow();
    void completedRoomIsShownBeforeTheSave_data();
    void completedRoomIsShownBeforeTheSave();
    void answerAtTheBoxIsNotUndoneByTheOptionPressed();
    void keys();
    void searchButtonOpensTheRoomList();
    void exitAsksFirst();
    void captionsShowWhole();

private:
    frmRoomTransfer& openWindow(const QString& IDNum);
    bool enterRoom(frmRoomTransfer& w, const QString& room);
    int count(const QString& sql, const QVariantList& values = {});
    QString text(const QString& sql, const QVariantList& values = {});
    // Everything a transfer writes, as one text, to compare before and after.
    QString footprint();
    // A transfer of the confined patient saved earlier, dated as given.
    void transferredBefore(const QString& from, const QString& to, const QDateTime& when);
    // The mother's transfer into the last bed as a regular occupant at another station, on a
    // connection of its own opened on the calling thread; whileOpen runs inside its transaction.
    // Empty when saved, else why not.
    QString transferTheMotherElsewhere(const std::function<void()>& whileOpen = {});

    std::unique_ptr<AdmissionFormSession> db;
    std::unique_ptr<ScriptedPrompt> prompts;
};

void tst_RoomTransfer::init()
{
    db = std::make_unique<AdmissionFormSession>();
    Conn& conn = db->conn();
    SessionValues& s = session();
    s.CurrentEmployeeCode = QStringLiteral("CLERK1");
    s.LogSequence = 1;
    s.AdditionalRate = *Money::parse(QStringLiteral("0.5"));
    QVERIFY(db->connectPatientSearch());
    insertAll(conn);
    insertRooms(conn);
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LoginDate, Remarks) "
                                "VALUES (1, 'CLERK1', ?, 'LogIn:')"),
                 {SqlDate::bind(Now)});
    Clock::setWorkstationNow(Now);
    Clock::setServerNow(Now);
    prompts = std::make_unique<ScriptedPrompt>();
}

void tst_RoomTransfer::cleanup()
{
    FormBase::releaseAll();
    prompts.reset();
    db.reset();
    Clock::setWorkstationNow({});
    Clock::setServerNow({});
}

frmRoomTransfer& tst_RoomTransfer::openWindow(const QString& IDNum)
{
    handOver().CurrentIDNum = IDNum;
    frmRoomTransfer& w = FormBase::shared<frmRoomTransfer>();
    w.Show();
    QApplication::setActiveWindow(&w);
    return w;
}

bool tst_RoomTransfer::enterRoom(frmRoomTransfer& w, const QString& room)
{
    w.txtRoom->setText(room);
    return leaveWithTab(w, w.txtRoom);
}

int tst_RoomTransfer::count(const QString& sql, const QVariantList& values)
{
    return db->conn().query(sql, values).integer(QStringLiteral("N"));
}

QString tst_RoomTransfer::text(const QString& sql, const QVariantList& values)
{
    const Recordset rs = db->conn().query(sql, values);
    return rs.isEmpty() ? QStringLiteral("<none>") : rs.textOrEmpty(rs.columns().first());
}

QString tst_RoomTransfer::footprint()
{
    QStringList parts;
    Conn& conn = db->conn();
    for (const char* sql : {"SELECT IDNum, RoomID, RoomRate, AdditionalBed, RoomIn FROM Patient_Data.tbPatient ORDER BY IDNum",
                            "SELECT RoomID, BedsLeft FROM Build_File.tbCoRoom ORDER BY RoomID",
                            "SELECT IDNum, OldRoomID, NewRoomID, Reason FROM Patient_Data.tbAdmRoomTransfer ORDER BY TransferSeq",
                            "SELECT IDNum, RevenueID, Amount FROM Billing.tbAccountEntry ORDER BY EntryID",
                            "SELECT ReservationNum, Status FROM Patient_Data.tbAdmWaitingList ORDER BY ReservationNum",
                            "SELECT Kind, KeyValue FROM Patient_Data.tbAdmRecordLock WHERE Kind = 'ROOM' ORDER BY KeyValue"}) {
        Recordset rs = conn.query(QString::fromLatin1(sql));
        for (; !rs.eof(); rs.MoveNext()) {
            QStringList row;
            for (int c = 0; c < rs.columnCount(); ++c)
                row.append(rs.value(c).toString());
            parts.append(row.join(u'|'));
        }
        parts.append(QStringLiteral("--"));
    }
    return parts.join(u'\n');
}

// The patient record's sex is shown as it is: one neither option holds is named, none chosen,
// and the next opening shows its own.
void tst_RoomTransfer::sexNeitherOptionHoldsIsNamed()
{
    const QString setSex = QStringLiteral("UPDATE Patient_Data.tbMaster SET Sex = ? WHERE HospNum = ?");
    db->conn().execute(setSex, {QStringLiteral("U"), ConfinedHospNum});
    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    QCOMPARE(selectedOption(w.optSex), -1);
    QVERIFY(w.lblStoredSex->isVisible());
    QCOMPARE(w.lblStoredSex->text(), QStringLiteral("On file: code U"));
    QVERIFY(w.Unload());

    db->conn().execute(setSex, {QStringLiteral("F"), ConfinedHospNum});
    openWindow(ConfinedIDNum);
    QCOMPARE(selectedOption(w.optSex), 1);
    QVERIFY(!w.lblStoredSex->isVisible());
    QVERIFY(w.Unload());
}

void tst_RoomTransfer::loadShowsTheAdmission()
{
    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    QVERIFY(w.isLoaded());
    QCOMPARE(w.txtIDNum->text(), ConfinedIDNum);
    QCOMPARE(w.txtHospNum->text(), ConfinedHospNum);
    QCOMPARE(w.txtAdmStatus->text(), QStringLiteral("Confined"));
    QCOMPARE(w.txtOldRoom->text(), ConfinedRoom);
    QCOMPARE(w.txtOldStation->text(), QStringLiteral("NORTH WING"));
    QCOMPARE(w.txtOldAccomodation->text(), QStringLiteral("PRIVATE"));
    QCOMPARE(w.txtOldRoomRate->text(), QStringLiteral("1500"));
    // The stored admission is an additional bed; the new room starts as a regular one.
    QVERIFY(w.optAdditionalBed[3].isChecked());
    QVERIFY(w.optAdditionalBed[0].isChecked());
    QVERIFY(!enabledFlag(w.optAdditionalBed[0]) && !enabledFlag(w.optAdditionalBed[1]));
    QCOMPARE(w.dtpDateTransfer->date(), Now.date());
    QCOMPARE(w.dtpTimeTransfer->time(), QTime(10, 15));
    QCOMPARE(w.AdditionalBedFlag(), QStringLiteral("0"));
    // The window holds the admission for itself: the main window's object finds it in use.
    QString hospNum;
    QVERIFY(!db->admission().OpenAdmission(ConfinedIDNum, hospNum));
    QVERIFY(db->admission().HeldByStation.endsWith(QStringLiteral("(Room Transfer)")));
    QVERIFY(w.Unload());
    QVERIFY(db->admission().OpenAdmission(ConfinedIDNum, hospNum));
    QVERIFY(prompts->shown().isEmpty());
}

void tst_RoomTransfer::loadAsksAboutRoomingInForANewborn_data()
{
    QTest::addColumn<QString>("IDNum");
    QTest::addColumn<int>("answer");   // 0: no question expected
    QTest::addColumn<bool>("roomingIn");
    QTest::newRow("newborn, Yes") << NewbornIDNum << int(vbYes) << true;
    QTest::newRow("newborn, No") << NewbornIDNum << int(vbNo) << false;
    QTest::newRow("other admission") << MotherIDNum << 0 << false;
}

void tst_RoomTransfer::loadAsksAboutRoomingInForANewborn()
{
    QFETCH(QString, IDNum);
    QFETCH(int, answer);
    QFETCH(bool, roomingIn);
    if (answer)
        prompts->expectMessage(QStringLiteral("Is the patient Rooming-In?"), answer);
    frmRoomTransfer& w = openWindow(IDNum);
    QVERIFY(w.isLoaded());
    QCOMPARE(w.chkRoomingIn->isChecked(), roomingIn);
    QCOMPARE(w.txtRoomRate->text(), roomingIn ? QStringLiteral("0") : QString());
    QCOMPARE(prompts->shown().size(), answer ? 1 : 0);
    // Rooming-in is the room's own rate once a room is taken.
    QVERIFY(enterRoom(w, QStringLiteral("R107")));
    QCOMPARE(w.txtRoomRate->text(), roomingIn ? QStringLiteral("400") : QStringLiteral("1000.5"));
}

void tst_RoomTransfer::loadRefusesWhatCannotMove_data()
{
    QTest::addColumn<QString>("IDNum");
    QTest::addColumn<bool>("heldElsewhere");
    QTest::addColumn<QString>("message");
    QTest::newRow("discharged") << DischargedIDNum << false
                                << QStringLiteral("This patient is already discharged. Cannot transfer this patient...");
    QTest::newRow("held by another station") << ConfinedIDNum << true
                                             << QStringLiteral("Unable to load admission. It may be exclusively in use");
    QTest::newRow("no such admission") << QStringLiteral("99999999") << false
                                       << QStringLiteral("The admission was not found.");
}

void tst_RoomTransfer::loadRefusesWhatCannotMove()
{
    QFETCH(QString, IDNum);
    QFETCH(bool, heldElsewhere);
    QFETCH(QString, message);
    std::unique_ptr<Conn> other = db->openAnother();
    clsAdmission elsewhere(*other);
    elsewhere.setStation(QStringLiteral("STATION-2"), QStringLiteral("CLERK2"), 2);
    QString hospNum;
    if (heldElsewhere)
        QVERIFY(elsewhere.OpenAdmission(IDNum, hospNum));
    prompts->expectMessage(message, vbOK);
    frmRoomTransfer& w = openWindow(IDNum);
    QVERIFY(!w.isLoaded());
    QVERIFY(!w.isVisible());
    QVERIFY(prompts->allAnswered());
    // Nothing of the refused opening stays held.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmRecordLock WHERE Workstation LIKE '%Room Transfer%'")),
             0);
}

void tst_RoomTransfer::newRoomCheck_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<bool>("reserved");
    QTest::addColumn<QList<int>>("answers");     // to the questions, in order
    QTest::addColumn<QStringList>("messages");   // what is shown, in order
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("boxAfter");
    QTest::addColumn<QString>("flag");

    using L = QList<int>;
    QTest::newRow("own room") << ConfinedRoom << false << L{vbOK} << QStringList{Own} << false << ConfinedRoom << "0";
    QTest::newRow("inactive") << "R104" << false << L{vbOK} << QStringList{Inactive} << false << "R104" << "0";
    QTest::newRow("defective") << "R105" << false << L{vbOK} << QStringList{Defective} << false << "R105" << "0";
    QTest::newRow("full, Yes") << MotherRoom << false << L{vbYes} << QStringList{Full} << true << MotherRoom << "1";
    QTest::newRow("full, No") << MotherRoom << false << L{vbNo} << QStringList{Full} << false << MotherRoom << "0";
    QTest::newRow("free") << FreeRoom << false << L{} << QStringList{} << true << FreeRoom << "0";
    QTest::newRow("free, reserved, Yes") << FreeRoom << true << L{vbYes} << QStringList{Reserved} << true << FreeRoom << "0";
    QTest::newRow("free, reserved, No") << FreeRoom << true << L{vbNo} << QStringList{Reserved} << false << FreeRoom << "0";
    QTest::newRow("own room, reserved, Yes")
        << ConfinedRoom << true << L{vbOK, vbYes} << QStringList{Own, Reserved} << false << ConfinedRoom << "0";
    QTest::newRow("own room, reserved, No")
        << ConfinedRoom << true << L{vbOK, vbNo} << QStringList{Own, Reserved} << false << ConfinedRoom << "0";
    // A room that takes nobody asks nothing about its reservation.
    QTest::newRow("inactive, reserved") << "R104" << true << L{vbOK} << QStringList{Inactive} << false << "R104" << "0";
    QTest::newRow("full, Yes, reserved, Yes")
        << MotherRoom << true << L{vbYes, vbYes} << QStringList{Full, Reserved} << true << MotherRoom << "1";
    QTest::newRow("full, Yes, reserved, No")
        << MotherRoom << true << L{vbYes, vbNo} << QStringList{Full, Reserved} << false << MotherRoom << "0";
    // The second question comes after a refusal of the first.
    QTest::newRow("full, No, reserved, Yes")
        << MotherRoom << true << L{vbNo, vbYes} << QStringList{Full, Reserved} << false << MotherRoom << "0";
    QTest::newRow("full, No, reserved, No")
        << MotherRoom << true << L{vbNo, vbNo} << QStringList{Full, Reserved} << false << MotherRoom << "0";
}

void tst_RoomTransfer::newRoomCheck()
{
    QFETCH(QString, room);
    QFETCH(bool, reserved);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, messages);
    QFETCH(bool, accepted);
    QFETCH(QString, boxAfter);
    QFETCH(QString, flag);
    if (reserved)
        reserve(db->conn(), room);
    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    for (int i = 0; i < answers.size(); ++i)
        prompts->expectMessage(messages[i], answers[i]);
    const bool left = enterRoom(w, room);
    QCOMPARE(left, accepted);
    QCOMPARE(prompts->shown().size(), messages.size());
    QVERIFY(prompts->allAnswered());
    QCOMPARE(w.txtRoom->text(), boxAfter);
    QCOMPARE(w.AdditionalBedFlag(), flag);
    QCOMPARE(enabledFlag(w.optAdditionalBed[1]), accepted);
    if (accepted) {
        QCOMPARE(w.optAdditionalBed[1].isChecked(), flag == QLatin1String("1"));
        QVERIFY(!w.txtStation->text().isEmpty());
    } else {
        QVERIFY(w.txtStation->text().isEmpty());
    }
    // A reservation is given up by the save alone: the question revokes nothing.
    if (reserved)
        QCOMPARE(text(QStringLiteral("SELECT Status FROM Patient_Data.tbAdmWaitingList WHERE ReservationNum = '7'")),
                 QString());
}

void tst_RoomTransfer::reservationGoesOnlyWithTheSave_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("saved") << true;
    QTest::newRow("exit") << false;
}

void tst_RoomTransfer::reservationGoesOnlyWithTheSave()
{
    QFETCH(bool, save);
    reserve(db->conn(), FreeRoom);
    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    prompts->expectMessage(Reserved, vbYes);
    QVERIFY(enterRoom(w, FreeRoom));
    w.txtReason->setPlainText(QStringLiteral("NEAR THE NURSE STATION"));
    if (save) {
        prompts->expectMessage(Transferred, vbOK);
        w.cmdOptions_Click(0);
    } else {
        prompts->expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), vbYes);
        w.cmdOptions_Click(1);
    }
    QVERIFY(!w.isLoaded());
    QVERIFY(prompts->allAnswered());
    QCOMPARE(text(QStringLiteral("SELECT Status FROM Patient_Data.tbAdmWaitingList WHERE ReservationNum = '7'")),
             save ? QStringLiteral("R") : QString());
    if (save)
        return;
    // The reservation still stands: the next opening asks again.
    frmRoomTransfer& again = openWindow(ConfinedIDNum);
    prompts->expectMessage(Reserved, vbNo);
    QVERIFY(!enterRoom(again, FreeRoom));
    QVERIFY(prompts->allAnswered());
}

void tst_RoomTransfer::rates_data()
{
    // Steps: "room:X" a room the check accepts; "full:X" a full room taken as an additional
    // bed; "bed:0" / "bed:1" a click on the new room's option; "roomingIn" a click on the box.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<int>("option");

    QTest::newRow("plain") << QStringList{"room:R107"} << "1000.5" << "0" << 0;
    QTest::newRow("additional bed by hand") << QStringList{"room:R107", "bed:1"} << "500.25" << "1" << 1;
    QTest::newRow("additional bed, then not") << QStringList{"room:R107", "bed:1", "bed:0"} << "1000.5" << "0" << 0;
    QTest::newRow("full room") << QStringList{"full:R102"} << "750" << "1" << 1;
    QTest::newRow("full room, then a free one") << QStringList{"full:R102", "room:R107"} << "1000.5" << "0" << 0;
    QTest::newRow("rooming-in, then the room") << QStringList{"roomingIn", "room:R107"} << "400" << "0" << 0;
    QTest::newRow("the room, then rooming-in") << QStringList{"room:R107", "roomingIn"} << "400" << "0" << 0;
    QTest::newRow("rooming-in keeps its rate on a bed click")
        << QStringList{"room:R107", "roomingIn", "bed:1"} << "400" << "1" << 1;
    QTest::newRow("rooming-in of a full room") << QStringList{"roomingIn", "full:R102"} << "300" << "1" << 1;
    // The rate follows the option again once rooming-in is off.
    QTest::newRow("rooming-in off with an additional bed")
        << QStringList{"room:R107", "bed:1", "roomingIn", "roomingIn"} << "500.25" << "1" << 1;
    QTest::newRow("rooming-in off") << QStringList{"room:R107", "roomingIn", "roomingIn"} << "1000.5" << "0" << 0;
}

void tst_RoomTransfer::rates()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, rate);
    QFETCH(QString, flag);
    QFETCH(int, option);
    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    for (const QString& step : std::as_const(steps)) {
        const QString value = step.section(u':', 1);
        if (step.startsWith(QLatin1String("room:"))) {
            QVERIFY(enterRoom(w, value));
        } else if (step.startsWith(QLatin1String("full:"))) {
            prompts->expectMessage(Full, vbYes);
            QVERIFY(enterRoom(w, value));
        } else if (step.startsWith(QLatin1String("bed:"))) {
            QTest::mouseClick(&w.optAdditionalBed[value.toInt()], Qt::LeftButton, {}, QPoint(5, 5));
        } else {
            QTest::mouseClick(w.chkRoomingIn, Qt::LeftButton, {}, QPoint(5, 5));
        }
    }
    QCOMPARE(w.txtRoomRate->text(), rate);
    QCOMPARE(w.AdditionalBedFlag(), flag);
    QCOMPARE(selectedOption(w.optAdditionalBed), option);

    // What the window shows is what the save stores.
    w.txtReason->setPlainText(QStringLiteral("RATE CHECK"));
    prompts->expectMessage(Transferred, vbOK);
    w.cmdOptions_Click(0);
    const Recordset saved = db->conn().query(
        QStringLiteral("SELECT p.RoomRate, p.AdditionalBed, t.RoomRate AS TransferRate, t.AdditionalBed AS TransferBed, p.RoomIn "
                       "FROM Patient_Data.tbPatient p JOIN Patient_Data.tbAdmRoomTransfer t ON t.IDNum = p.IDNum "
                       "WHERE p.IDNum = ?"),
        {ConfinedIDNum});
    QCOMPARE(saved.money(QStringLiteral("RoomRate")), *Money::parse(rate));
    QCOMPARE(saved.money(QStringLiteral("TransferRate")), *Money::parse(rate));
    QCOMPARE(saved.text(QStringLiteral("AdditionalBed")), flag);
    QCOMPARE(saved.text(QStringLiteral("TransferBed")), flag);
    QCOMPARE(saved.integer(QStringLiteral("RoomIn")), steps.count(QStringLiteral("roomingIn")) % 2);
}

void tst_RoomTransfer::transferIsReadBack()
{
    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    prompts->expectMessage(Full, vbYes);
    QVERIFY(enterRoom(w, MotherRoom));
    w.dtpTimeTransfer->setTime(QTime(9, 5));
    w.txtTransferFee->setText(QStringLiteral("1500.75"));
    w.txtReason->setPlainText(QStringLiteral("  PATIENT'S OWN REQUEST  "));
    prompts->expectMessage(Transferred, vbOK);
    w.cmdOptions_Click(0);
    QVERIFY(prompts->allAnswered());
    QVERIFY(!w.isLoaded());

    Conn& conn = db->conn();
    const Recordset patient =
        conn.query(QStringLiteral("SELECT RoomID, RoomRate, AdditionalBed, RoomIn FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                   {ConfinedIDNum});
    QCOMPARE(patient.text(QStringLiteral("RoomID")), MotherRoom);
    QCOMPARE(patient.money(QStringLiteral("RoomRate")), *Money::parse(QStringLiteral("750")));
    QCOMPARE(patient.text(QStringLiteral("AdditionalBed")), QStringLiteral("1"));
    QCOMPARE(patient.integer(QStringLiteral("RoomIn")), 0);

    const Recordset transfer = conn.query(QStringLiteral(
        "SELECT IDNum, OldRoomID, NewRoomID, TransferDate, Clerk, RoomRate, AdditionalBed, Reason FROM Patient_Data.tbAdmRoomTransfer"));
    QCOMPARE(transfer.RecordCount(), 1);
    QCOMPARE(transfer.text(QStringLiteral("IDNum")), ConfinedIDNum);
    QCOMPARE(transfer.text(QStringLiteral("OldRoomID")), ConfinedRoom);
    QCOMPARE(transfer.text(QStringLiteral("NewRoomID")), MotherRoom);
    QCOMPARE(transfer.dateTime(QStringLiteral("TransferDate")), QDateTime(Now.date(), QTime(9, 5)));
    QCOMPARE(transfer.text(QStringLiteral("Clerk")), QStringLiteral("CLERK1"));
    QCOMPARE(transfer.money(QStringLiteral("RoomRate")), *Money::parse(QStringLiteral("750")));
    QCOMPARE(transfer.text(QStringLiteral("AdditionalBed")), QStringLiteral("1"));
    QCOMPARE(transfer.text(QStringLiteral("Reason")), QStringLiteral("PATIENT'S OWN REQUEST"));

    // One bed each: the old room is free now, the new one holds a patient more than its beds.
    QCOMPARE(text(QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = ?"), {ConfinedRoom}), QStringLiteral("1"));
    QCOMPARE(text(QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = ?"), {MotherRoom}), QStringLiteral("-1"));

    const Recordset fee = conn.query(QStringLiteral(
        "SELECT IDNum, PatientKind, HospNum, DrCr, RevenueID, Amount, EmployeeID, RoomID FROM Billing.tbAccountEntry"));
    QCOMPARE(fee.RecordCount(), 1);
    QCOMPARE(fee.text(QStringLiteral("IDNum")), ConfinedIDNum);
    QCOMPARE(fee.integer(QStringLiteral("PatientKind")), 1);
    QCOMPARE(fee.text(QStringLiteral("HospNum")), ConfinedHospNum);
    QCOMPARE(fee.text(QStringLiteral("DrCr")), QStringLiteral("D"));
    QCOMPARE(fee.text(QStringLiteral("RevenueID")), QStringLiteral("RT"));
    QCOMPARE(fee.money(QStringLiteral("Amount")), *Money::parse(QStringLiteral("1500.75")));
    QCOMPARE(fee.text(QStringLiteral("EmployeeID")), QStringLiteral("CLERK1"));
    QCOMPARE(fee.text(QStringLiteral("RoomID")), MotherRoom);

    QCOMPARE(text(QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = 1")),
             QStringLiteral("LogIn:Save Room Transfer; "));
    // No lock outlives the save.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmRecordLock")), 0);
}

void tst_RoomTransfer::entriesAreCheckedInOrder_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("fee");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("message");
    const QString noRoom =
        QStringLiteral("Please enter the room where the patient will be transferred before saving this transaction...");
    const QString badFee = QStringLiteral("Transfer fee is not a valid amount. Please check the figure!");
    const QString noReason = QStringLiteral("Please enter room transfer reason");
    QTest::newRow("no room") << "" << "1.2.3" << "" << noRoom;
    QTest::newRow("fee 1.2.3, before the reason") << "R103" << "1.2.3" << "" << badFee;
    QTest::newRow("fee with five decimals") << "R103" << "1.23456" << "MOVE" << badFee;
    QTest::newRow("fee of a point alone") << "R103" << "." << "MOVE" << badFee;
    QTest::newRow("blank reason") << "R103" << "500" << "   \n  " << noReason;
    QTest::newRow("reason too long") << "R103" << "" << QString(201, u'X') << "at most";
}

void tst_RoomTransfer::entriesAreCheckedInOrder()
{
    QFETCH(QString, room);
    QFETCH(QString, fee);
    QFETCH(QString, reason);
    QFETCH(QString, message);
    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    if (!room.isEmpty())
        QVERIFY(enterRoom(w, room));
    w.txtTransferFee->setText(fee);
    w.txtReason->setPlainText(reason);
    const QString before = footprint();
    prompts->expectMessage(message, vbOK);
    w.cmdOptions_Click(0);
    QVERIFY(prompts->allAnswered());
    QCOMPARE(prompts->shown().size(), 1);
    QVERIFY(w.isLoaded());
    QCOMPARE(w.txtTransferFee->text(), fee);
    QCOMPARE(w.txtReason->toPlainText(), reason);
    QCOMPARE(footprint(), before);
}

void tst_RoomTransfer::feePosting_data()
{
    QTest::addColumn<QString>("fee");
    QTest::addColumn<QString>("posted");   // empty: nothing posted
    QTest::newRow("empty") << "" << "";
    QTest::newRow("0") << "0" << "";
    QTest::newRow("0.00") << "0.00" << "";
    QTest::newRow("500") << "500" << "500";
    QTest::newRow("four decimals") << "12.3456" << "12.3456";
    QTest::newRow("blanks around") << " 75.5 " << "75.5";
}

void tst_RoomTransfer::feePosting()
{
    QFETCH(QString, fee);
    QFETCH(QString, posted);
    QList<QVariantList> calls;
    const ProcFunction original = *Procedures::find(QStringLiteral("Billing..sp_RURO_SaveCharges"));
    Procedures::add(QStringLiteral("Billing"), QStringLiteral("sp_RURO_SaveCharges"),
                    [&calls, original](Conn& conn, const QVariantList& args) {
                        calls.append(args);
                        return original(conn, args);
                    });
    const auto restore = qScopeGuard([original] { Procedures::add(QStringLiteral("Billing"), QStringLiteral("sp_RURO_SaveCharges"), original); });

    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    QVERIFY(enterRoom(w, FreeRoom));
    w.txtTransferFee->setText(fee);
    w.txtReason->setPlainText(QStringLiteral("MOVE"));
    prompts->expectMessage(Transferred, vbOK);
    w.cmdOptions_Click(0);
    QVERIFY(prompts->allAnswered());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmRoomTransfer")), 1);
    if (posted.isEmpty()) {
        QVERIFY(calls.isEmpty());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Billing.tbAccountEntry")), 0);
        return;
    }
    QCOMPARE(calls.size(), 1);
    const QVariantList& args = calls.first();
    QCOMPARE(args.size(), 12);
    const QStringList expected{"I", ConfinedIDNum, ConfinedHospNum, FreeRoom, "RT", "", "1", "", "CLERK1", FreeRoom, "D", ""};
    for (int i = 0; i < 12; ++i)
        if (i != 7)
            QCOMPARE(Procedures::arg(args, i), expected[i]);
    QCOMPARE(Procedures::argMoney(args, 7), *Money::parse(posted));
    QCOMPARE(db->conn().query(QStringLiteral("SELECT Amount FROM Billing.tbAccountEntry")).money(QStringLiteral("Amount")),
             *Money::parse(posted));
}

void tst_RoomTransfer::failureLeavesNoTransfer_data()
{
    QTest::addColumn<QString>("failing");
    QTest::newRow("reason") << "reason";
    QTest::newRow("rooming-in mark") << "Patient_Data..sp_Adm_RoomIn";
    QTest::newRow("fee") << "Billing..sp_RURO_SaveCharges";
    QTest::newRow("reservation revoke") << "Patient_Data..sp_Adm_RevokeReservation";
    QTest::newRow("bed count") << "Patient_Data..sp_Adm_RecomputeRoom";
}

void tst_RoomTransfer::failureLeavesNoTransfer()
{
    QFETCH(QString, failing);
    reserve(db->conn(), FreeRoom);
    std::optional<decltype(failingProcedure({}, {}))> failure;
    // The reason's own statement fails as it reaches the database.
    if (failing == QLatin1String("reason"))
        db->conn().setStatementTrace([](const QString& sql, const QVariantList&) {
            if (sql.contains(QLatin1String("SET Reason")))
                throw DbError(QStringLiteral("Injected failure."));
        });
    else
        failure.emplace(failingProcedure(failing.section(QStringLiteral(".."), 0, 0), failing.section(QStringLiteral(".."), 1)));

    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    prompts->expectMessage(Reserved, vbYes);
    QVERIFY(enterRoom(w, FreeRoom));
    QTest::mouseClick(w.chkRoomingIn, Qt::LeftButton, {}, QPoint(5, 5));
    w.txtTransferFee->setText(QStringLiteral("250"));
    w.txtReason->setPlainText(QStringLiteral("CLOSER TO THE STATION"));
    const QString before = footprint();
    prompts->expectMessage(UnableToSave, vbCancel);
    w.cmdOptions_Click(0);
    QVERIFY(prompts->allAnswered());
    QCOMPARE(prompts->shown().last().buttons, int(vbRetryCancel));
    QCOMPARE(footprint(), before);
    QVERIFY(w.isLoaded());
    QCOMPARE(w.txtRoom->text(), FreeRoom);

    // With the fault gone, the same window saves what it held, the reservation included.
    db->conn().setStatementTrace({});
    failure.reset();
    prompts->expectMessage(Transferred, vbOK);
    w.cmdOptions_Click(0);
    QVERIFY(prompts->allAnswered());
    QCOMPARE(text(QStringLiteral("SELECT RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {ConfinedIDNum}), FreeRoom);
    QCOMPARE(text(QStringLiteral("SELECT Status FROM Patient_Data.tbAdmWaitingList WHERE ReservationNum = '7'")), QStringLiteral("R"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Billing.tbAccountEntry")), 1);
}

void tst_RoomTransfer::savePressedAfterNoAtTheRoomBox_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes at the press: transferred once") << int(vbYes);
    QTest::newRow("No at the press: nothing written") << int(vbNo);
}

// The clerk keeps the full room out (No at the box), then presses Save with the mouse: the box
// asks again as the press takes the focus from it, and the clerk lets the button go while the
// question is up. Yes transfers the patient once, with one message; No leaves the clerk in the
// box with nothing written.
void tst_RoomTransfer::savePressedAfterNoAtTheRoomBox()
{
    QFETCH(int, answer);
    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    w.txtReason->setPlainText(QStringLiteral("PATIENT'S OWN REQUEST"));
    const QString before = footprint();
    prompts->expectMessage(Full, vbNo);
    QVERIFY(!enterRoom(w, MotherRoom));
    prompts->verify();

    prompts->expectMessage(Full, answer).meanwhile(releaseOnTheQuestion);
    if (answer == vbYes)
        prompts->expectMessage(Transferred, vbOK);
    QTest::mousePress(&w.cmdOptions[0], Qt::LeftButton);
    QCoreApplication::processEvents();
    prompts->verify();

    if (answer == vbYes) {
        QVERIFY(!w.isLoaded());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmRoomTransfer WHERE IDNum = ? AND NewRoomID = ?"),
                       {ConfinedIDNum, MotherRoom}),
                 1);
        QCOMPARE(text(QStringLiteral("SELECT RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {ConfinedIDNum}), MotherRoom);
    } else {
        QVERIFY(w.isLoaded());
        QCOMPARE(QApplication::focusWidget(), w.txtRoom);
        QCOMPARE(footprint(), before);
    }
}

void tst_RoomTransfer::saveAfterARefusedRoomChecksTheBox_data()
{
    QTest::addColumn<QString>("typed");    // empty: the box emptied and the search button's list closed
    QTest::addColumn<QString>("atSave");
    QTest::newRow("an unknown code") << "ZZ9" << "Invalid Room!";
    QTest::newRow("the search button's list closed over an emptied box")
        << "" << "Please enter the room where the patient will be transferred before saving this transaction...";
}

// The full room taken as an additional bed, then a check at the box that takes no room: the save
// checks the box again and writes nothing, of the room taken before least of all. A free room
// taken then is saved as a regular bed at its own rate.
void tst_RoomTransfer::saveAfterARefusedRoomChecksTheBox()
{
    QFETCH(QString, typed);
    QFETCH(QString, atSave);
    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    w.txtReason->setPlainText(QStringLiteral("NEAR THE NURSE STATION"));
    prompts->expectMessage(Full, vbYes);
    QVERIFY(enterRoom(w, MotherRoom));
    const QString before = footprint();
    if (typed.isEmpty()) {
        prompts->onModal(QStringLiteral("frmRoomList"), [](QDialog& list) {
            QTest::keyClick(static_cast<frmPickList&>(list).txtSearchStr, Qt::Key_Escape);
        });
        w.txtRoom->setFocus();
        w.txtRoom->clear();
        w.cmdSearch->click();
        QCoreApplication::processEvents();
    } else {
        prompts->expectMessage(QStringLiteral("Invalid Room!"), vbOK);
        QVERIFY(!enterRoom(w, typed));
    }
    prompts->verify();

    prompts->expectMessage(atSave, vbOK);
    w.cmdOptions_Click(0);
    prompts->verify();
    QVERIFY(w.isLoaded());
    QCOMPARE(footprint(), before);

    // The clerk comes back to the window the list or the message left.
    QApplication::setActiveWindow(&w);
    QVERIFY(enterRoom(w, FreeRoom));
    prompts->expectMessage(Transferred, vbOK);
    w.cmdOptions_Click(0);
    prompts->verify();
    QVERIFY(!w.isLoaded());
    const Recordset patient = db->conn().query(
        QStringLiteral("SELECT RoomID, RoomRate, AdditionalBed FROM Patient_Data.tbPatient WHERE IDNum = ?"), {ConfinedIDNum});
    QCOMPARE(patient.text(QStringLiteral("RoomID")), FreeRoom);
    QCOMPARE(patient.text(QStringLiteral("AdditionalBed")), QStringLiteral("0"));
    QCOMPARE(patient.moneyOrZero(QStringLiteral("RoomRate")), Money::fromUnits(8000000));
}

void tst_RoomTransfer::eachTransferKeepsItsReason()
{
    const QStringList rooms{QStringLiteral("R107"), FreeRoom, QStringLiteral("R107")};
    const QStringList reasons{QStringLiteral("FIRST"), QStringLiteral("SECOND"), QStringLiteral("THIRD")};
    // R101 -> R107 -> R103 -> R107: the last move is the first one's rooms' pair reversed twice.
    for (int i = 0; i < 3; ++i) {
        frmRoomTransfer& w = openWindow(ConfinedIDNum);
        QVERIFY(enterRoom(w, rooms[i]));
        w.txtReason->setPlainText(reasons[i]);
        prompts->expectMessage(Transferred, vbOK);
        w.cmdOptions_Click(0);
        QVERIFY(prompts->allAnswered());
    }
    Recordset rs = db->conn().query(
        QStringLiteral("SELECT OldRoomID, NewRoomID, Reason FROM Patient_Data.tbAdmRoomTransfer ORDER BY TransferSeq"));
    QStringList rows;
    for (; !rs.eof(); rs.MoveNext())
        rows.append(rs.text(QStringLiteral("OldRoomID")) + QStringLiteral(">") + rs.text(QStringLiteral("NewRoomID"))
                    + QStringLiteral(" ") + rs.text(QStringLiteral("Reason")));
    QCOMPARE(rows, (QStringList{"R101>R107 FIRST", "R107>R103 SECOND", "R103>R107 THIRD"}));
}

void tst_RoomTransfer::retryAfterARefusalSavesOnce()
{
    // Another station updates the new room's status while the clerk saves.
    std::unique_ptr<Conn> other = db->openAnother();
    const LockOwner station2{QStringLiteral("STATION-2"), QStringLiteral("CLERK2"), 2};
    RecordLock::inTransaction(*other, [&] { return RecordLock::take(*other, QStringLiteral("ROOM"), QStringLiteral("R107"), station2); });

    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    QVERIFY(enterRoom(w, QStringLiteral("R107")));
    w.txtTransferFee->setText(QStringLiteral("100"));
    w.txtReason->setPlainText(QStringLiteral("MOVE"));
    prompts->expectMessage(UnableToSave, vbRetry);
    prompts->expectMessage(Transferred, vbOK);
    {
        // The other station is done by the time the clerk answers.
        HookedPrompt release(UnableToSave, [&] {
            RecordLock::inTransaction(*other, [&] {
                RecordLock::release(*other, QStringLiteral("ROOM"), QStringLiteral("R107"), station2);
                return true;
            });
        });
        w.cmdOptions_Click(0);
    }
    QVERIFY(prompts->allAnswered());
    QCOMPARE(prompts->shown().first().text, UnableToSave);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmRoomTransfer")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Billing.tbAccountEntry")), 1);
    QCOMPARE(text(QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = 1")),
             QStringLiteral("LogIn:Save Room Transfer; "));
}

void tst_RoomTransfer::anotherStationHoldingARoomRefuses()
{
    // The old room this time, and Cancel: the window stays as it was and nothing is written.
    std::unique_ptr<Conn> other = db->openAnother();
    const LockOwner station2{QStringLiteral("STATION-2"), QStringLiteral("CLERK2"), 2};
    RecordLock::inTransaction(*other, [&] { return RecordLock::take(*other, QStringLiteral("ROOM"), ConfinedRoom, station2); });
    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    QVERIFY(enterRoom(w, QStringLiteral("R107")));
    w.txtReason->setPlainText(QStringLiteral("MOVE"));
    const QString before = footprint();
    prompts->expectMessage(UnableToSave, vbCancel);
    w.cmdOptions_Click(0);
    QVERIFY(prompts->allAnswered());
    QCOMPARE(footprint(), before);
    QVERIFY(w.isLoaded());
    QCOMPARE(w.txtReason->toPlainText(), QStringLiteral("MOVE"));
}

// Another station's save holds the patient's row past this station's command time-out: the
// window's own sentence, then a plain one in place of the engine's words, which go to the log;
// Cancel keeps the window and nothing is written.
void tst_RoomTransfer::saveBehindAnotherStationsRowIsToldPlainly()
{
    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    QVERIFY(enterRoom(w, QStringLiteral("R107")));
    w.txtReason->setPlainText(QStringLiteral("MOVE"));
    const QString before = footprint();
    db->conn().setCommandTimeout(1);
    std::unique_ptr<Conn> other = db->openAnother();
    const DatabaseLog log;
    {
        Transaction holding(*other);
        other->execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET Remarks = Remarks WHERE IDNum = ?"), {ConfinedIDNum});
        prompts->expectMessage(UnableToSave, vbCancel);
        w.cmdOptions_Click(0);
        QVERIFY(prompts->allAnswered());
    }
    QCOMPARE(prompts->shown().last().text,
             UnableToSave
                 + QStringLiteral("\nAnother station is holding this record at the moment. Please try again in a little while."));
    const QString logged = log.lines().join(u'\n');
    QVERIFY2(logged.contains(TestDatabase::engine() == Engine::PostgreSQL ? QLatin1String("canceling statement due to lock timeout")
                                                                          : QLatin1String("database is locked")),
             qPrintable(logged));
    QCOMPARE(footprint(), before);
    QVERIFY(w.isLoaded());
    QCOMPARE(w.txtReason->toPlainText(), QStringLiteral("MOVE"));
}

QString tst_RoomTransfer::transferTheMotherElsewhere(const std::function<void()>& whileOpen)
{
    const std::unique_ptr<Conn> other = db->openAnother();
    clsAdmission station(*other);
    station.setStation(QStringLiteral("STATION-2"), QStringLiteral("CLERK2"), 2);
    QString hospNum;
    if (!station.OpenAdmission(MotherIDNum, hospNum))
        return QStringLiteral("not opened");
    try {
        const QString filled = LastBedRace::save(*other, [&] {
            if (station.RoomTransfer(MotherIDNum, LastBedRoom, Now, QStringLiteral("CLERK2"),
                                     *Money::parse(QStringLiteral("3000")), QStringLiteral("0"))
                == 0)
                throw DbError(QStringLiteral("refused"));
        }, whileOpen);
        if (filled.isEmpty())
            station.CloseAdmission();
        return filled;
    } catch (const DbError& refused) {
        return refused.description();
    }
}

void tst_RoomTransfer::miscountedRoomIsAskedAboutBeforeTheSave_data()
{
    MiscountedRoom::addColumnsAndRows();
}

// A room whose stored free beds are more than its occupants leave, or a room of no beds: the
// check reads the room as the save will count it and asks its question as the clerk leaves the
// room box. Yes moves the patient into an additional bed at the first save; No keeps the window
// with nothing written. No refusal is ever shown; the check writes nothing, and the save that
// holds the room puts its stored count right.
void tst_RoomTransfer::miscountedRoomIsAskedAboutBeforeTheSave()
{
    QFETCH(int, capacity);
    QFETCH(int, storedBeds);
    QFETCH(bool, occupied);
    QFETCH(int, answer);
    Conn& conn = db->conn();
    const QString room = QStringLiteral("R120");
    MiscountedRoom::insert(conn, room, QStringLiteral("ST1"), QStringLiteral("P"), capacity, storedBeds, occupied);

    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    prompts->expectMessage(Full, answer);
    QCOMPARE(enterRoom(w, room), answer == vbYes);
    QCOMPARE(MiscountedRoom::storedBeds(conn, room), storedBeds);
    const QString before = footprint();
    w.txtReason->setPlainText(QStringLiteral("NEAR THE NURSE STATION"));
    if (answer == vbYes) {
        prompts->expectMessage(Transferred, vbOK);
        w.cmdOptions_Click(0);
    }
    prompts->verify();

    QCOMPARE(w.isLoaded(), answer != vbYes);
    if (answer == vbYes) {
        const Recordset patient =
            conn.query(QStringLiteral("SELECT RoomID, AdditionalBed FROM Patient_Data.tbPatient WHERE IDNum = ?"), {ConfinedIDNum});
        QCOMPARE(patient.text(QStringLiteral("RoomID")), room);
        QCOMPARE(patient.text(QStringLiteral("AdditionalBed")), QStringLiteral("1"));
        QCOMPARE(MiscountedRoom::storedBeds(conn, room), capacity - (occupied ? std::max(capacity, 1) : 0) - 1);
    } else {
        QCOMPARE(footprint(), before);
    }
}

// The room's last bed goes to another station at every attempt, though it is free again each
// time the room is checked: the clerk hears of it once, the room is checked again (free: no
// question), and the second refusal leaves the window as it was, nothing saved, never a third.
void tst_RoomTransfer::secondRefusalLeavesTheWindow()
{
    Conn& conn = db->conn();
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomInRate, RoomRate, "
                                "RoomClassID, BedCapacity, BedsLeft, RoomStatus, Remarks) "
                                "VALUES (?, 'ST1', 'P', 0, 3000, 'PRV', 1, 1, 'A', '')"),
                 {LastBedRoom});
    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    QVERIFY(enterRoom(w, LastBedRoom));
    w.txtReason->setPlainText(QStringLiteral("NEAR THE NURSE STATION"));
    const QString before = footprint();
    int attempts = 0;
    const auto alwaysTaken = replaceProcedure(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_RoomIn"),
                                              [&](Conn&, const QVariantList&) -> ProcResult {
                                                  ++attempts;
                                                  throw DischargeRecords::RoomFilled(LastBedRoom);
                                              });
    prompts->expectMessage(Filled, vbOK);
    prompts->expectMessage(Filled, vbOK);
    w.cmdOptions_Click(0);
    prompts->verify();
    QCOMPARE(attempts, 2);
    QVERIFY(w.isLoaded());
    QCOMPARE(footprint(), before);
}

// One window opened twice, for two patients, into a one-bed room its stored count calls free
// while a watcher fills it: the first patient's Yes moves him to an additional bed; the second
// patient is asked again (the first one's answer is not carried over) and his No writes nothing.
void tst_RoomTransfer::miscountedRoomAskedForEachPatient()
{
    Conn& conn = db->conn();
    const QString room = QStringLiteral("R120");
    MiscountedRoom::insert(conn, room, QStringLiteral("ST1"), QStringLiteral("P"), 1, 1, true);

    frmRoomTransfer& first = openWindow(ConfinedIDNum);
    prompts->expectMessage(Full, vbYes);
    QVERIFY(enterRoom(first, room));
    first.txtReason->setPlainText(QStringLiteral("NEAR THE NURSE STATION"));
    prompts->expectMessage(Transferred, vbOK);
    first.cmdOptions_Click(0);
    prompts->verify();
    QVERIFY(!first.isLoaded());

    const QString before = footprint();
    frmRoomTransfer& second = openWindow(MotherIDNum);
    QCOMPARE(second.txtRoom->text(), QString());
    prompts->expectMessage(Full, vbNo);
    QVERIFY(!enterRoom(second, room));
    prompts->verify();
    QVERIFY(second.isLoaded());
    QCOMPARE(footprint(), before);
    QCOMPARE(text(QStringLiteral("SELECT RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {MotherIDNum}), MotherRoom);
    QCOMPARE(text(QStringLiteral("SELECT AdditionalBed FROM Patient_Data.tbPatient WHERE IDNum = ?"), {ConfinedIDNum}),
             QStringLiteral("1"));
}

void tst_RoomTransfer::lastBedTakenByAnotherStation_data()
{
    LastBedRace::addColumns();
    LastBedRace::addRows(QString());
}

// Both stations accepted the one-bed room while its bed was free and each moves a patient into
// it: the second save to count writes nothing; at this station the clerk is told and asked the
// full room's question, whose Yes moves the patient into an additional bed at its rate.
void tst_RoomTransfer::lastBedTakenByAnotherStation()
{
    QFETCH(bool, together);
    QFETCH(int, answer);
    const bool thisStationFirst = answer == 0;
    Conn& conn = db->conn();
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomInRate, RoomRate, "
                                "RoomClassID, BedCapacity, BedsLeft, RoomStatus, Remarks) "
                                "VALUES (?, 'ST1', 'P', 0, 3000, 'PRV', 1, 1, 'A', '')"),
                 {LastBedRoom});
    LastBedRace::OtherStation other([this](const std::function<void()>& whileOpen) { return transferTheMotherElsewhere(whileOpen); });

    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    // The bed is still free as the clerk leaves the room box: no question.
    QVERIFY(enterRoom(w, LastBedRoom));
    QCOMPARE(w.txtRoomRate->text(), QStringLiteral("3000"));
    w.txtReason->setPlainText(QStringLiteral("NEAR THE NURSE STATION"));

    // Both in flight, this station first: inside its transaction, its patient moved, the other
    // station begins and waits.
    const ProcFunction roomIn = *Procedures::find(QStringLiteral("Patient_Data..sp_Adm_RoomIn"));
    const auto restoreRoomIn = replaceProcedure(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_RoomIn"),
                                                [&](Conn& c, const QVariantList& args) {
                                                    if (thisStationFirst && together && &c == &conn)
                                                        other.beginWhileThisSaves();
                                                    return roomIn(c, args);
                                                });
    if (thisStationFirst) {
        prompts->expectMessage(Transferred, vbOK);
        w.cmdOptions_Click(0);
    } else {
        // Both in flight: the other station has counted the room and not yet committed as this one saves.
        if (together)
            QVERIFY(other.countBeforeThisSaves());
        else
            other.saveNow();
        prompts->expectMessage(Filled, vbOK);
        prompts->expectMessage(Full, answer);
        if (answer == vbYes)
            prompts->expectMessage(Transferred, vbOK);
        w.cmdOptions_Click(0);
        QCOMPARE(prompts->shown().first().icon, int(vbExclamation));
    }
    const QString theirRefusal = other.finish();
    prompts->verify();

    // The other station saves without a room check of its own: the procedure's own refusal.
    QCOMPARE(theirRefusal, thisStationFirst ? QStringLiteral("Room R108 has no free bed left. Nothing was saved...") : QString());
    const bool moved = answer != vbNo;
    QCOMPARE(w.isLoaded(), !moved);
    const Recordset patient =
        conn.query(QStringLiteral("SELECT RoomID, RoomRate, AdditionalBed FROM Patient_Data.tbPatient WHERE IDNum = ?"), {ConfinedIDNum});
    QCOMPARE(patient.text(QStringLiteral("RoomID")), moved ? LastBedRoom : ConfinedRoom);
    // Yes: the additional bed at half the rate; No: the stored room, an additional bed at 1500.
    QCOMPARE(patient.money(QStringLiteral("RoomRate")), *Money::parse(thisStationFirst ? QStringLiteral("3000") : QStringLiteral("1500")));
    QCOMPARE(patient.text(QStringLiteral("AdditionalBed")), thisStationFirst ? QStringLiteral("0") : QStringLiteral("1"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmRoomTransfer WHERE IDNum = ?"), {ConfinedIDNum}),
             moved ? 1 : 0);
    QCOMPARE(text(QStringLiteral("SELECT AdditionalBed FROM Patient_Data.tbAdmRoomTransfer WHERE IDNum = ?"), {ConfinedIDNum}),
             !moved ? QStringLiteral("<none>") : answer == vbYes ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(text(QStringLiteral("SELECT RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {MotherIDNum}),
             thisStationFirst ? MotherRoom : LastBedRoom);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmRoomTransfer WHERE IDNum = ?"), {MotherIDNum}),
             thisStationFirst ? 0 : 1);
    // One patient in the room's one bed; an additional bed only where the clerk said Yes.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbPatient WHERE RoomID = ? AND DcrDate IS NULL "
                                  "AND AdditionalBed <> '1'"),
                   {LastBedRoom}),
             1);
    const QString bedsLeft = QStringLiteral("SELECT BedsLeft AS N FROM Build_File.tbCoRoom WHERE RoomID = ?");
    QCOMPARE(count(bedsLeft, {LastBedRoom}), answer == vbYes ? -1 : 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmRecordLock WHERE Kind = 'ROOM'")), 0);
    if (answer == vbNo) {
        // Back at the window as it was, the room still typed and no additional bed taken.
        QCOMPARE(w.txtRoom->text(), LastBedRoom);
        QCOMPARE(w.AdditionalBedFlag(), QStringLiteral("0"));
        QCOMPARE(w.txtRoomRate->text(), QStringLiteral("3000"));
    }
}

void tst_RoomTransfer::dateMustLieBetweenAdmissionAndToday_data()
{
    // The confined patient was admitted on 05/01/2024 at 08:30 AM.
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("refusal");   // empty: the picker lets go without a word
    QTest::newRow("admission day") << ConfinedAdmissionDate.date() << QString();
    QTest::newRow("today") << Now.date() << QString();
    QTest::newRow("before the admission")
        << ConfinedAdmissionDate.date().addDays(-1)
        << QStringLiteral("The transfer cannot be dated before the admission, 05/01/2024 08:30 AM. "
                          "Nothing was saved: please correct the date and time of the transfer...");
    QTest::newRow("tomorrow") << Now.date().addDays(1)
                              << QStringLiteral("The transfer cannot be dated after today, %1. Please correct the date of the transfer...")
                                     .arg(Now.date().toString(QStringLiteral("MM/dd/yyyy")));
}

// A day the picker will not let go of is told, naming the moment it must keep to, so that the
// clerk is not left at a box that holds the focus without a word.
void tst_RoomTransfer::dateMustLieBetweenAdmissionAndToday()
{
    QFETCH(QDate, date);
    QFETCH(QString, refusal);
    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    w.dtpDateTransfer->setDate(date);
    if (!refusal.isEmpty())
        prompts->expectMessage(refusal, vbOK);
    QCOMPARE(leaveWithTab(w, w.dtpDateTransfer), refusal.isEmpty());
    prompts->verify();
    QCOMPARE(prompts->shown().size(), refusal.isEmpty() ? 0 : 1);
}

void tst_RoomTransfer::transferredBefore(const QString& from, const QString& to, const QDateTime& when)
{
    db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmRoomTransfer (IDNum, OldRoomID, NewRoomID, TransferDate, "
                                      "Clerk, RoomRate, AdditionalBed, Reason) VALUES (?, ?, ?, ?, 'CLERK2', 1500, '1', 'EARLIER')"),
                       {ConfinedIDNum, from, to, SqlDate::bind(when)});
}

void tst_RoomTransfer::transferFollowsTheLastMove_data()
{
    // The confined patient was admitted on 05/01/2024 at 08:30 AM.
    QTest::addColumn<QList<QDateTime>>("earlier");   // transfers saved before, in the order saved
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("refusal");            // empty: transferred

    using L = QList<QDateTime>;
    const QDateTime lastMove(QDate(2024, 5, 2), QTime(9, 0));
    const QString afterAdmission =
        QStringLiteral("The transfer cannot be dated before the admission, 05/01/2024 08:30 AM. "
                       "Nothing was saved: please correct the date and time of the transfer...");
    const QString afterTransfer =
        QStringLiteral("The transfer cannot be dated before the last transfer of this admission, 05/02/2024 09:00 AM. "
                       "Nothing was saved: please correct the date and time of the transfer...");
    QTest::newRow("no transfer yet, a minute before the admission")
        << L{} << QDateTime(QDate(2024, 5, 1), QTime(8, 29)) << afterAdmission;
    QTest::newRow("no transfer yet, at the admission") << L{} << QDateTime(QDate(2024, 5, 1), QTime(8, 30)) << QString();
    QTest::newRow("no transfer yet, a day later") << L{} << QDateTime(QDate(2024, 5, 2), QTime(7, 0)) << QString();
    QTest::newRow("a minute before the last transfer") << L{lastMove} << lastMove.addSecs(-60) << afterTransfer;
    QTest::newRow("at the last transfer") << L{lastMove} << lastMove << QString();
    QTest::newRow("after the last transfer") << L{lastMove} << QDateTime(QDate(2024, 5, 3), QTime(10, 15)) << QString();
    QTest::newRow("before the admission, after a transfer") << L{lastMove} << QDateTime(QDate(2024, 5, 1), QTime(8, 0))
                                                           << afterTransfer;
    // The first transfer was saved late with the time it was saved; the second was typed with
    // its true, earlier time. The last saved is the one to follow.
    QTest::newRow("the last saved transfer, dated before the one saved first")
        << L{QDateTime(QDate(2024, 5, 2), QTime(15, 0)), lastMove} << QDateTime(QDate(2024, 5, 2), QTime(12, 0)) << QString();
    QTest::newRow("before the last saved transfer, dated before the one saved first")
        << L{QDateTime(QDate(2024, 5, 2), QTime(15, 0)), lastMove} << lastMove.addSecs(-60) << afterTransfer;
}

// The transfer's moment against the admission and the admission's last transfer: a moment before
// the later of them is refused with OK alone, naming it; nothing is written and the clerk is left
// at the date. A moment at it or after is transferred with the moment typed.
void tst_RoomTransfer::transferFollowsTheLastMove()
{
    QFETCH(QList<QDateTime>, earlier);
    QFETCH(QDateTime, moment);
    QFETCH(QString, refusal);
    for (const QDateTime& when : earlier)
        transferredBefore(QStringLiteral("R106"), ConfinedRoom, when);
    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    QVERIFY(enterRoom(w, QStringLiteral("R107")));
    w.dtpDateTransfer->setDate(moment.date());
    w.dtpTimeTransfer->setTime(moment.time());
    w.txtReason->setPlainText(QStringLiteral("NEARER THE STATION"));
    const QString before = footprint();
    prompts->expectMessage(refusal.isEmpty() ? Transferred : refusal, vbOK);
    w.cmdOptions_Click(0);
    prompts->verify();
    QCOMPARE(prompts->shown().size(), 1);
    QCOMPARE(w.isLoaded(), !refusal.isEmpty());
    const QString mine = QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmRoomTransfer WHERE IDNum = ? AND NewRoomID = 'R107'");
    if (!refusal.isEmpty()) {
        QCOMPARE(msgBoxButtonSet(prompts->shown().last().buttons), int(vbOKOnly));
        QCOMPARE(footprint(), before);
        QCOMPARE(QApplication::focusWidget(), w.dtpDateTransfer);
        QCOMPARE(w.txtRoom->text(), QStringLiteral("R107"));
        QCOMPARE(count(mine, {ConfinedIDNum}), 0);
        return;
    }
    QCOMPARE(count(mine, {ConfinedIDNum}), 1);
    QCOMPARE(db->conn()
                 .query(QStringLiteral("SELECT TransferDate FROM Patient_Data.tbAdmRoomTransfer WHERE NewRoomID = 'R107'"))
                 .dateTime(QStringLiteral("TransferDate")),
             moment);
    QCOMPARE(text(QStringLiteral("SELECT RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {ConfinedIDNum}), QStringLiteral("R107"));
}

// Another station saves a transfer of the patient, dated 10:00 today, after this window's check
// of the moment and before its save holds the admission: the save finds it, writes nothing and
// names it; the clerk, left at the date, corrects the time and saves.
void tst_RoomTransfer::transferSavedElsewhereMeanwhileIsARefusal()
{
    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    QVERIFY(enterRoom(w, QStringLiteral("R107")));
    w.dtpTimeTransfer->setTime(QTime(9, 5));
    w.txtReason->setPlainText(QStringLiteral("NEARER THE STATION"));
    std::unique_ptr<Conn> other = db->openAnother();
    bool savedElsewhere = false;
    db->conn().setStatementTrace([&](const QString& sql, const QVariantList&) {
        if (!savedElsewhere && sql.startsWith(QLatin1String("BEGIN"))) {
            savedElsewhere = true;
            other->execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmRoomTransfer (IDNum, OldRoomID, NewRoomID, TransferDate, "
                                          "Clerk, RoomRate, AdditionalBed, Reason) VALUES (?, ?, ?, ?, 'CLERK2', 1500, '0', 'ELSEWHERE')"),
                           {ConfinedIDNum, ConfinedRoom, ConfinedRoom, SqlDate::bind(QDateTime(Now.date(), QTime(10, 0)))});
        }
    });
    const auto endTrace = qScopeGuard([this] { db->conn().setStatementTrace({}); });
    prompts->expectMessage(QStringLiteral("The transfer cannot be dated before the last transfer of this admission, 05/03/2024 10:00 AM. "
                                          "Nothing was saved: please correct the date and time of the transfer..."),
                           vbOK);
    w.cmdOptions_Click(0);
    prompts->verify();
    QVERIFY(savedElsewhere);
    QCOMPARE(msgBoxButtonSet(prompts->shown().last().buttons), int(vbOKOnly));
    QVERIFY(w.isLoaded());
    QCOMPARE(QApplication::focusWidget(), w.dtpDateTransfer);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmRoomTransfer")), 1);
    QCOMPARE(text(QStringLiteral("SELECT RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {ConfinedIDNum}), ConfinedRoom);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmRecordLock WHERE Kind = 'ROOM'")), 0);

    w.dtpTimeTransfer->setTime(QTime(10, 10));
    prompts->expectMessage(Transferred, vbOK);
    w.cmdOptions_Click(0);
    prompts->verify();
    QCOMPARE(text(QStringLiteral("SELECT RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {ConfinedIDNum}), QStringLiteral("R107"));
}

void tst_RoomTransfer::transferIsNeverDatedAhead_data()
{
    // The clock reads 05/03/2024 10:15:20 AM unless the row says otherwise.
    QTest::addColumn<QDateTime>("serverNow");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("refusal");   // empty: transferred

    const QString ahead = QStringLiteral("The transfer cannot be dated after the present moment, 05/03/2024 10:15 AM. "
                                         "Nothing was saved: please correct the date and time of the transfer...");
    const QDate today = Now.date();
    QTest::newRow("a minute later today") << Now << QDateTime(today, QTime(10, 16)) << ahead;
    QTest::newRow("three hours later today") << Now << QDateTime(today, QTime(13, 15)) << ahead;
    QTest::newRow("tomorrow, an earlier time") << Now << QDateTime(today.addDays(1), QTime(8, 0)) << ahead;
    QTest::newRow("the present minute") << Now << QDateTime(today, QTime(10, 15)) << QString();
    QTest::newRow("equal to the present moment") << QDateTime(today, QTime(10, 15)) << QDateTime(today, QTime(10, 15)) << QString();
    QTest::newRow("an earlier time today") << Now << QDateTime(today, QTime(9, 0)) << QString();
}

// A transfer is never dated after the present moment by the server's clock, a time later today
// included: Save refuses it with OK alone, naming the moment, writes nothing and leaves the clerk
// at the date. Today's date with the present minute or an earlier time is transferred.
void tst_RoomTransfer::transferIsNeverDatedAhead()
{
    QFETCH(QDateTime, serverNow);
    QFETCH(QDateTime, moment);
    QFETCH(QString, refusal);
    Clock::setServerNow(serverNow);
    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    QVERIFY(enterRoom(w, QStringLiteral("R107")));
    w.dtpDateTransfer->setDate(moment.date());
    w.dtpTimeTransfer->setTime(moment.time());
    w.txtReason->setPlainText(QStringLiteral("NEARER THE STATION"));
    const QString before = footprint();
    bool begun = false;
    db->conn().setStatementTrace([&begun](const QString& sql, const QVariantList&) { begun = begun || sql.startsWith(QLatin1String("BEGIN")); });
    const auto endTrace = qScopeGuard([this] { db->conn().setStatementTrace({}); });
    prompts->expectMessage(refusal.isEmpty() ? Transferred : refusal, vbOK);
    w.cmdOptions_Click(0);
    prompts->verify();
    QCOMPARE(prompts->shown().size(), 1);
    if (!refusal.isEmpty()) {
        QCOMPARE(msgBoxButtonSet(prompts->shown().last().buttons), int(vbOKOnly));
        // Told before the save began.
        QVERIFY(!begun);
        QVERIFY(w.isLoaded());
        QCOMPARE(footprint(), before);
        QCOMPARE(QApplication::focusWidget(), w.dtpDateTransfer);
        return;
    }
    QVERIFY(!w.isLoaded());
    QCOMPARE(db->conn()
                 .query(QStringLiteral("SELECT TransferDate FROM Patient_Data.tbAdmRoomTransfer WHERE IDNum = ?"), {ConfinedIDNum})
                 .dateTime(QStringLiteral("TransferDate")),
             moment);
    QCOMPARE(text(QStringLiteral("SELECT RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {ConfinedIDNum}), QStringLiteral("R107"));
}

void tst_RoomTransfer::momentOfferedIsTheServersPresent_data()
{
    QTest::addColumn<QDateTime>("server");
    QTest::addColumn<QDateTime>("workstation");

    const QDateTime beforeMidnight(QDate(2024, 5, 3), QTime(23, 58, 40));
    const QDateTime afterMidnight(QDate(2024, 5, 4), QTime(0, 1, 40));
    QTest::newRow("workstation three minutes ahead") << Now << Now.addSecs(180);
    QTest::newRow("workstation ahead past midnight") << beforeMidnight << beforeMidnight.addSecs(180);
    QTest::newRow("workstation behind before midnight") << afterMidnight << afterMidnight.addSecs(-180);
    QTest::newRow("workstation in a zone an hour ahead") << Now << Now.addSecs(3600);
    QTest::newRow("workstation in a zone eight hours behind") << Now << Now.addSecs(-8 * 3600);
}

// The date and time offered come from the clock the save holds the transfer to, the server's,
// whatever the workstation's clock says: the date picker lets them go without a word, and Save
// transfers the patient at the moment offered.
void tst_RoomTransfer::momentOfferedIsTheServersPresent()
{
    QFETCH(QDateTime, server);
    QFETCH(QDateTime, workstation);
    Clock::setServerNow(server);
    Clock::setWorkstationNow(workstation);
    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    const QDateTime offered(server.date(), QTime(server.time().hour(), server.time().minute()));
    QCOMPARE(w.dtpDateTransfer->date(), offered.date());
    QCOMPARE(w.dtpTimeTransfer->time(), offered.time());

    QVERIFY(enterRoom(w, QStringLiteral("R107")));
    QVERIFY(leaveWithTab(w, w.dtpDateTransfer));
    w.txtReason->setPlainText(QStringLiteral("NEARER THE STATION"));
    prompts->expectMessage(Transferred, vbOK);
    w.cmdOptions_Click(0);
    prompts->verify();
    QVERIFY(!w.isLoaded());
    QCOMPARE(db->conn()
                 .query(QStringLiteral("SELECT TransferDate FROM Patient_Data.tbAdmRoomTransfer WHERE IDNum = ?"), {ConfinedIDNum})
                 .dateTime(QStringLiteral("TransferDate")),
             offered);
}

// The clerk steps the time up with the arrow key: the picker lets the day go, the save refuses
// the later time; stepped back below the present, the transfer saves.
void tst_RoomTransfer::upArrowOfTheTimeBoxIsRefusedAtTheSave()
{
    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    QVERIFY(enterRoom(w, QStringLiteral("R107")));
    w.txtReason->setPlainText(QStringLiteral("NEARER THE STATION"));
    w.dtpTimeTransfer->setFocus();
    QTest::keyClick(w.dtpTimeTransfer, Qt::Key_Up);
    QVERIFY(w.dtpTimeTransfer->time() > Now.time());
    QCOMPARE(w.dtpDateTransfer->date(), Now.date());
    const QString before = footprint();
    prompts->expectMessage(QStringLiteral("The transfer cannot be dated after the present moment, 05/03/2024 10:15 AM. "
                                          "Nothing was saved: please correct the date and time of the transfer..."),
                           vbOK);
    w.cmdOptions[0].click();
    prompts->verify();
    QVERIFY(w.isLoaded());
    QCOMPARE(footprint(), before);

    w.dtpTimeTransfer->setFocus();
    QTest::keyClick(w.dtpTimeTransfer, Qt::Key_Down);
    QTest::keyClick(w.dtpTimeTransfer, Qt::Key_Down);
    QVERIFY(w.dtpTimeTransfer->time() < Now.time());
    prompts->expectMessage(Transferred, vbOK);
    w.cmdOptions[0].click();
    prompts->verify();
    QCOMPARE(text(QStringLiteral("SELECT RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {ConfinedIDNum}), QStringLiteral("R107"));
}

// The admission object's transfer reads the clock again with the admission's row held, whatever
// window called it: a move a minute ahead raises the clerk's refusal and writes nothing.
void tst_RoomTransfer::admissionObjectRefusesAMoveAhead()
{
    clsAdmission& admission = db->admission();
    QString hospNum;
    QVERIFY(admission.OpenAdmission(ConfinedIDNum, hospNum));
    const QString before = footprint();
    const QString ahead = QStringLiteral("The transfer cannot be dated after the present moment, 05/03/2024 10:15 AM. "
                                         "Nothing was saved: please correct the date and time of the transfer...");
    QString refused;
    try {
        admission.RoomTransfer(ConfinedIDNum, QStringLiteral("R107"), QDateTime(Now.date(), QTime(10, 16)), QStringLiteral("CLERK1"),
                               *Money::parse(QStringLiteral("1000.5")), QStringLiteral("0"));
    } catch (const Refusal& refusal) {
        refused = refusal.description();
    }
    QCOMPARE(refused, ahead);
    QCOMPARE(footprint(), before);
    QVERIFY(admission.RoomTransfer(ConfinedIDNum, QStringLiteral("R107"), QDateTime(Now.date(), QTime(10, 15)),
                                   QStringLiteral("CLERK1"), *Money::parse(QStringLiteral("1000.5")), QStringLiteral("0"))
            > 0);
}

void tst_RoomTransfer::roomDecisionStaysWithTheWindow_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<bool>("full");
    QTest::newRow("a reserved room with a free bed") << FreeRoom << false;
    QTest::newRow("a reserved full room, an additional bed") << MotherRoom << true;
}

// The clerk types a reserved room in Room Transfer and takes it (Yes, and Yes to an additional
// bed where it is full); before saving, New Admission is opened, a free room typed and the form
// left. The transfer still saves what its own check decided: the patient moves into the room,
// in an additional bed where the clerk took one, and the room's reservation is revoked.
void tst_RoomTransfer::roomDecisionStaysWithTheWindow()
{
    QFETCH(QString, room);
    QFETCH(bool, full);
    reserve(db->conn(), room);
    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    if (full)
        prompts->expectMessage(Full, vbYes);
    prompts->expectMessage(Reserved, vbYes);
    QVERIFY(enterRoom(w, room));
    w.txtReason->setPlainText(QStringLiteral("NEAR THE NURSE STATION"));
    prompts->verify();

    CompleteAdmission::roomCheckedInNewAdmission(QStringLiteral("R107"));
    prompts->verify();

    QApplication::setActiveWindow(&w);
    prompts->expectMessage(Transferred, vbOK);
    w.cmdOptions_Click(0);
    prompts->verify();
    QVERIFY(!w.isLoaded());
    const Recordset patient =
        db->conn().query(QStringLiteral("SELECT RoomID, RoomRate, AdditionalBed FROM Patient_Data.tbPatient WHERE IDNum = ?"), {ConfinedIDNum});
    QCOMPARE(patient.text(QStringLiteral("RoomID")), room);
    QCOMPARE(patient.text(QStringLiteral("AdditionalBed")), full ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(patient.money(QStringLiteral("RoomRate")), *Money::parse(full ? QStringLiteral("750") : QStringLiteral("800")));
    QCOMPARE(text(QStringLiteral("SELECT Status FROM Patient_Data.tbAdmWaitingList WHERE ReservationNum = '7'")), QStringLiteral("R"));
}

void tst_RoomTransfer::completedRoomIsShownBeforeTheSave_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("road");
    QTest::newRow("a mouse press on Save") << "nu" << "mouse";
    QTest::newRow("Save's own key") << "nu" << "key";
    QTest::newRow("Save after Exit answered No") << "nu" << "after exit";
    QTest::newRow("a mouse press on Save, the room chosen from the list") << "n" << "mouse";
}

// The clerk types the beginning of the nursery's NUR1 in the room box ("nu", which no other room,
// station or accommodation begins with; or "n", which opens the room list, where the clerk
// chooses NUR1) and presses Save. The box shows NUR1 and nothing is saved; the clerk has seen the
// room, and the next press transfers the patient there.
void tst_RoomTransfer::completedRoomIsShownBeforeTheSave()
{
    QFETCH(QString, typed);
    QFETCH(QString, road);
    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    w.txtReason->setPlainText(QStringLiteral("NEAR THE NURSERY"));
    w.txtRoom->setText(typed);
    w.txtRoom->setFocus();
    QCOMPARE(QApplication::focusWidget(), w.txtRoom);
    if (typed == QLatin1String("n"))
        prompts->onModal(QStringLiteral("frmRoomList"), [](QDialog& window) {
            auto& list = static_cast<frmPickList&>(window);
            for (int row = 0; row < list.grdDispWindow->rowCount(); ++row)
                if (list.grdDispWindow->item(row, 0)->text().trimmed() == NurseryRoom)
                    list.grdDispWindow->setCurrentCell(row, 0);
            list.cmdSelect->click();
        });
    const QString before = footprint();
    QPushButton& save = w.cmdOptions[0];
    if (road == QLatin1String("mouse")) {
        QTest::mouseClick(&save, Qt::LeftButton);
    } else if (road == QLatin1String("key")) {
        QTest::keyClick(&w, Qt::Key_S, Qt::AltModifier);
    } else {
        prompts->expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), vbNo);
        QTest::mouseClick(&w.cmdOptions[1], Qt::LeftButton);
        QTest::mouseClick(&save, Qt::LeftButton);
    }
    QCoreApplication::processEvents();
    prompts->verify();
    QCOMPARE(w.txtRoom->text(), NurseryRoom);
    QCOMPARE(w.txtStation->text(), QStringLiteral("NURSERY"));
    QVERIFY(w.isLoaded());
    QCOMPARE(footprint(), before);

    prompts->expectMessage(Transferred, vbOK);
    QTest::mouseClick(&save, Qt::LeftButton);
    QCoreApplication::processEvents();
    prompts->verify();
    QVERIFY(!w.isLoaded());
    QCOMPARE(text(QStringLiteral("SELECT RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {ConfinedIDNum}), NurseryRoom);
}

// The clerk types the full room R102, then presses the new room's "Not an Additional Bed" option
// with the mouse: the press asks the full room's question, whose Yes takes the additional bed;
// the press, whose release the question took, does not undo it.
void tst_RoomTransfer::answerAtTheBoxIsNotUndoneByTheOptionPressed()
{
    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    QVERIFY(enterRoom(w, QStringLiteral("R107")));
    QVERIFY(w.optAdditionalBed[0].isChecked());
    w.txtRoom->setText(MotherRoom);
    w.txtRoom->setFocus();
    prompts->expectMessage(Full, vbYes).meanwhile(releaseOnTheQuestion);
    QTest::mousePress(&w.optAdditionalBed[0], Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    prompts->verify();
    QCOMPARE(w.txtRoom->text(), MotherRoom);
    QVERIFY(w.optAdditionalBed[1].isChecked());
    QCOMPARE(w.AdditionalBedFlag(), QStringLiteral("1"));
    QCOMPARE(w.txtRoomRate->text(), QStringLiteral("750"));
}

void tst_RoomTransfer::keys()
{
    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    w.txtRoom->setFocus();
    QTest::keyClicks(w.txtRoom, QStringLiteral("r1'07"));
    QCOMPARE(w.txtRoom->text(), QStringLiteral("R107"));
    // Enter moves on as Tab does, with the room checked; one move from each picker.
    QTest::keyClick(w.txtRoom, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), w.dtpDateTransfer);
    QCOMPARE(w.txtStation->text(), QStringLiteral("NORTH WING"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), w.dtpTimeTransfer);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), w.txtTransferFee);
    QTest::keyClicks(w.txtTransferFee, QStringLiteral("1a2 -3.5,x'0"));
    QCOMPARE(w.txtTransferFee->text(), QStringLiteral("123.50"));
    QTest::keyClick(w.txtTransferFee, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), &w.cmdOptions[0]);
    // The reason takes no typed apostrophe; a pasted one is kept and saved as it stands.
    w.txtReason->setFocus();
    QTest::keyClicks(w.txtReason, QStringLiteral("O'BRIEN"));
    QCOMPARE(w.txtReason->toPlainText(), QStringLiteral("OBRIEN"));
    w.txtReason->setPlainText(QStringLiteral("O'BRIEN'S WISH"));
    w.cmdOptions[0].setFocus();
    prompts->expectMessage(Transferred, vbOK);
    QTest::keyClick(&w.cmdOptions[0], Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(prompts->allAnswered());
    QCOMPARE(text(QStringLiteral("SELECT Reason FROM Patient_Data.tbAdmRoomTransfer")), QStringLiteral("O'BRIEN'S WISH"));
}

void tst_RoomTransfer::searchButtonOpensTheRoomList()
{
    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    // Whatever the box holds, the button lists the rooms.
    w.txtRoom->setText(QStringLiteral("R104"));
    w.txtRoom->setFocus();
    prompts->onModal(QStringLiteral("frmRoomList"), [](QDialog& window) {
        auto& list = static_cast<frmPickList&>(window);
        for (int row = 0; row < list.grdDispWindow->rowCount(); ++row)
            for (int column = 0; column < list.grdDispWindow->columnCount(); ++column)
                if (list.grdDispWindow->item(row, column) && list.grdDispWindow->item(row, column)->text().trimmed() == QLatin1String("R107")) {
                    list.grdDispWindow->setCurrentCell(row, 0);
                    list.cmdSelect->click();
                    return;
                }
        QFAIL("R107 is not listed");
    });
    QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(prompts->allAnswered());
    QCOMPARE(w.txtRoom->text(), QStringLiteral("R107"));
    QCOMPARE(w.txtRoomRate->text(), QStringLiteral("1000.5"));
    QVERIFY(!handOver().SearchButtonPressed);
}

void tst_RoomTransfer::exitAsksFirst()
{
    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    QVERIFY(enterRoom(w, QStringLiteral("R107")));
    w.txtTransferFee->setText(QStringLiteral("50"));
    w.txtReason->setPlainText(QStringLiteral("KEPT"));
    // A refused room in the box does not keep Escape from asking.
    w.txtRoom->setText(QStringLiteral("R104"));
    w.txtRoom->setFocus();
    prompts->expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), vbNo);
    QTest::keyClick(w.txtRoom, Qt::Key_Escape);
    QCoreApplication::processEvents();
    QVERIFY(prompts->allAnswered());
    QVERIFY(w.isLoaded());
    QCOMPARE(w.txtTransferFee->text(), QStringLiteral("50"));
    QCOMPARE(w.txtReason->toPlainText(), QStringLiteral("KEPT"));
    // Save still checks the room the box now holds.
    prompts->expectMessage(Inactive, vbOK);
    w.cmdOptions_Click(0);
    QVERIFY(prompts->allAnswered());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmRoomTransfer")), 0);
    prompts->expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), vbYes);
    w.cmdOptions_Click(1);
    QVERIFY(!w.isLoaded());
}

// Every caption of the window shows whole in the font it is drawn with.
void tst_RoomTransfer::captionsShowWhole()
{
    frmRoomTransfer& w = openWindow(ConfinedIDNum);
    QStringList cut;
    // An option or a check box needs its mark besides its text.
    for (QAbstractButton* button : w.findChildren<QAbstractButton*>()) {
        const int needed = qobject_cast<QPushButton*>(button) ? button->fontMetrics().horizontalAdvance(button->text())
                                                                : button->sizeHint().width();
        if (!button->text().isEmpty() && needed > button->width())
            cut << button->text();
    }
    for (QLabel* label : w.findChildren<QLabel*>())
        if (!label->text().isEmpty() && !label->wordWrap()
            && label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
            cut << label->text();
    QCOMPARE(cut, QStringList());
    QCOMPARE(w.optSex[1].text(), QStringLiteral("Female"));
}

} // namespace tst_roomtransfer

KORVIS_TEST_MAIN(tst_roomtransfer::tst_RoomTransfer)
#include "tst_roomtransfer.moc"
