#include "AdmissionFixture.h"
#include "AdmissionFormSession.h"
#include "CompleteAdmission.h"
#include "FormDriving.h"
#include "LastBedRace.h"
#include "MiscountedRoom.h"
#include "ReplacedProcedure.h"
#include "ScriptedPrompt.h"
#include "StoredRows.h"
#include "TestMain.h"
#include "core/HandOver.h"
#include "core/Session.h"
#include "platform/Clock.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/ui/ControlBuilders.h"
#include "platform/ui/frmPickList.h"
#include "platform/sql/DbError.h"
#include "platform/sql/Procedures.h"
#include "platform/suite/DischargeRecords.h"
#include "platform/suite/NumberSeries.h"
#include "platform/suite/Suite.h"
#include "rooms/frmRoomTransfer.h"
#include "rooms/frmWatcher.h"
#include "rooms/frmWatchersList.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimeEdit>
#include <QtTest>


namespace tst_watcher {

using namespace AdmissionFixture;

namespace {

const QString Clerk = QStringLiteral("CLERK1");
const QDateTime Today(QDate(2024, 5, 3), QTime(10, 15, 20));
constexpr int LogSequence = 7;
// A two-bed room whose base rate is 1000: a watcher pays 1500.
const QString WatcherRoom = QStringLiteral("R104");
// A one-bed room whose base rate is 1200 (a watcher pays 1800), its one bed free.
const QString LastBedRoom = QStringLiteral("R109");
const QString AlreadyAdmitted = QStringLiteral("There is already admitted watcher! Do you want to discharge the watcher?");
const QString NotConfined = QStringLiteral("The Patient is not currently confined in this hospital!");

// The procedure keeps working and hands each call's values to the test.
auto recordingProcedure(const QString& name, QList<QVariantList>& calls)
{
    const ProcFunction original = *Procedures::find(QStringLiteral("Patient_Data..") + name);
    Procedures::add(QStringLiteral("Patient_Data"), name, [original, &calls](Conn& conn, const QVariantList& args) {
        calls << args;
        return original(conn, args);
    });
    return qScopeGuard([=] { Procedures::add(QStringLiteral("Patient_Data"), name, original); });
}

void insertWatcher(Conn& conn, const QString& watcherID, const QString& IDNum, const QString& lastName,
                   const QVariant& dischargeDate = {})
{
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWatcherMaster (watcherID, IDNum, HospNum, LastName, FirstName, "
                                "MiddleName, Sex, RoomID, Roomrate, AdmDate, AdditionalBed, Relation, DcrDate) "
                                "VALUES (?, ?, '', ?, 'MARIA', 'CRUZ', 'F', ?, 1500, ?, '0', 'SISTER', ?)"),
                 {watcherID, IDNum, lastName, WatcherRoom, SqlDate::bind(Today.addDays(-1)), dischargeDate});
}

void insertLastBedRoom(Conn& conn)
{
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomInRate, RoomRate, "
                                "RoomClassID, BedCapacity, BedsLeft, RoomStatus, Remarks) "
                                "VALUES (?, 'ST1', 'P', 0, 1200, 'PRV', 1, 1, 'A', '')"),
                 {LastBedRoom});
}

} // namespace

// The watcher window: opening in each mode, the date rules, the checks before saving, the admit
// and the discharge with their numbering and failures, and the watcher pick list.
class tst_Watcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void opening_data();
    void opening();
    void dateRules_data();
    void dateRules();
    void checksStopAtTheFirstFailure_data();
    void checksStopAtTheFirstFailure();
    void roomRateText_data();
    void roomRateText();
    void admitIsReadBack_data();
    void admitIsReadBack();
    void numbering_data();
    void numbering();
    void anotherStationSavingMeanwhileGetsItsOwnNumber();
    void discharge_data();
    void discharge();
    void dischargeKeepsTheStay_data();
    void dischargeKeepsTheStay();
    void failedSaveRollsBackAndAsks_data();
    void failedSaveRollsBackAndAsks();
    void exitAsksAndClosingResets();
    void refusedRoomIsCheckedAgainAtSave();
    void saveAfterARefusedRoomChecksTheBox_data();
    void saveAfterARefusedRoomChecksTheBox();
    void roomCheckAtTheBoxAndAtSave_data();
    void roomCheckAtTheBoxAndAtSave();
    void pickList_data();
    void pickList();
    void numbersPastThirtyTwoBitsKeepTheirOrder();
    void lastBedTakenByAnotherStation_data();
    void lastBedTakenByAnotherStation();
    void miscountedRoomIsAskedAboutBeforeTheSave_data();
    void miscountedRoomIsAskedAboutBeforeTheSave();
    void admissionEndedMeanwhileIsARefusal_data();
    void admissionEndedMeanwhileIsARefusal();
    void stayOutsideItsBoundsIsRefused_data();
    void stayOutsideItsBoundsIsRefused();
    void admissionMovedMeanwhileIsSeenInTheSave();
    void watcherNumbersRunOutIsARefusal();
    void secondRefusalLeavesTheWindow();
    void refusalToldFromThisWindowsOwnCheck_data();
    void refusalToldFromThisWindowsOwnCheck();
    void roomDecisionStaysWithTheWindow_data();
    void roomDecisionStaysWithTheWindow();
    void completedRoomIsShownBeforeTheSave_data();
    void completedRoomIsShownBeforeTheSave();
    void exitAfterADeclinedRoomQuestion_data();
    void exitAfterADeclinedRoomQuestion();
    void roomLeftForExitIsAskedBeforeTheSave_data();
    void roomLeftForExitIsAskedBeforeTheSave();

private:
    frmWatcher& open(bool admit, const QString& hospNum = ConfinedHospNum);
    // A new watcher, named, with the watcher room typed while two of the mother's watchers fill it.
    frmWatcher& openOnFullRoom();
    // The clerk types a watcher; fillWatcher also types the room and leaves its box.
    void fillNames(frmWatcher& w);
    void fillWatcher(frmWatcher& w);
    // Leaves the last-name box in discharge mode; the pick list takes the row of the watcher
    // number given, or is cancelled for an empty one.
    void pickWatcher(frmWatcher& w, const QString& watcherID);
    int count(const QString& sql, const QVariantList& values = {});
    // The mother's watcher admitted into the last bed as a regular occupant at another station,
    // on a connection of its own opened on the calling thread; whileOpen runs inside its
    // transaction. Empty when saved, else the refusal.
    QString admitTheirWatcher(const std::function<void()>& whileOpen = {});

    std::unique_ptr<AdmissionFormSession> db;
    std::unique_ptr<ScriptedPrompt> prompts;
};

void tst_Watcher::init()
{
    db = std::make_unique<AdmissionFormSession>();
    Conn& conn = db->conn();
    insertAll(conn);
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomInRate, RoomRate, "
                                "RoomClassID, BedCapacity, BedsLeft, RoomStatus, Remarks) "
                                "VALUES (?, 'ST1', 'W', 0, 1000, 'WRD', 2, 2, 'A', '')"),
                 {WatcherRoom});
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LoginDate, Remarks) "
                                "VALUES (?, ?, ?, '')"),
                 {LogSequence, Clerk, SqlDate::bind(Today.addSecs(-3600))});
    SessionValues& s = session();
    s.CurrentEmployeeCode = Clerk;
    s.LogSequence = LogSequence;
    QVERIFY(db->connectPatientSearch());
    Clock::setWorkstationNow(Today);
    Clock::setServerNow(Today);
    prompts = std::make_unique<ScriptedPrompt>();
}

void tst_Watcher::cleanup()
{
    FormBase::releaseAll();
    prompts.reset();
    db.reset();
    Clock::setWorkstationNow({});
    Clock::setServerNow({});
}

frmWatcher& tst_Watcher::openOnFullRoom()
{
    Conn& conn = db->conn();
    for (const char* watcherID : {"90", "91"})
        insertWatcher(conn, QLatin1String(watcherID), MotherIDNum, QStringLiteral("SANTOS"));
    DischargeRecords::recountBeds(conn, WatcherRoom);
    frmWatcher& w = open(true);
    fillNames(w);
    w.txtRoom[0].setText(WatcherRoom);
    return w;
}

frmWatcher& tst_Watcher::open(bool admit, const QString& hospNum)
{
    handOver().WatcherDischargeMode = admit;
    frmWatcher& w = FormBase::shared<frmWatcher>();
    w.setHospNumWatcher(hospNum);
    w.Show();
    QApplication::setActiveWindow(&w);
    return w;
}

void tst_Watcher::fillNames(frmWatcher& w)
{
    w.txtPatientName[4].setText(QStringLiteral("O'BRIEN"));
    w.txtPatientName[5].setText(QStringLiteral("MA. D'ANGELA"));
    w.txtPatientName[3].clear();
    w.optSex[2].setChecked(true);
    w.txtRelation->setText(QStringLiteral("SISTER-IN-LAW'S AIDE"));
}

void tst_Watcher::fillWatcher(frmWatcher& w)
{
    fillNames(w);
    w.txtRoom[0].setText(WatcherRoom);
    QApplication::setActiveWindow(&w);
    QVERIFY(leaveWithTab(w, &w.txtRoom[0]));
}

void tst_Watcher::pickWatcher(frmWatcher& w, const QString& watcherID)
{
    prompts->onModal(QStringLiteral("frmWatchersList"), [watcherID](QDialog& window) {
        auto& list = static_cast<frmWatchersList&>(window);
        for (int row = 0; row < list.grdReferredFrom->rowCount(); ++row)
            if (list.grdReferredFrom->item(row, 0)->text() == watcherID) {
                list.grdReferredFrom->setCurrentCell(row, 0);
                list.cmdSelect->click();
                return;
            }
        list.cmdCancel->click();
    });
    QApplication::setActiveWindow(&w);
    QVERIFY(leaveWithTab(w, &w.txtPatientName[4]));
    prompts->verify();
}

int tst_Watcher::count(const QString& sql, const QVariantList& values)
{
    return db->conn().query(sql, values).integer(QStringLiteral("N"));
}

void tst_Watcher::opening_data()
{
    QTest::addColumn<bool>("admit");
    QTest::addColumn<bool>("watcherStaying");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("confined");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("saveEnabled");
    QTest::addColumn<bool>("admitMode");
    QTest::addColumn<bool>("dischargePickersEnabled");

    QTest::newRow("admit, no watcher") << true << false << 0 << true << "&Save" << true << true << false;
    QTest::newRow("admit, a watcher staying, Yes") << true << true << int(vbYes) << true << "&Discharge" << false << false << false;
    QTest::newRow("admit, a watcher staying, No") << true << true << int(vbNo) << true << "&Save" << true << true << false;
    QTest::newRow("discharge, a watcher staying") << false << true << 0 << true << "&Discharge" << false << false << true;
    QTest::newRow("discharge, no watcher") << false << false << 0 << true << "&Discharge" << false << false << true;
    QTest::newRow("admit, not confined") << true << false << 0 << false << "&Save" << true << true << true;
    QTest::newRow("discharge, not confined") << false << false << 0 << false << "&Discharge" << false << false << true;
}

void tst_Watcher::opening()
{
    QFETCH(bool, admit);
    QFETCH(bool, watcherStaying);
    QFETCH(int, answer);
    QFETCH(bool, confined);
    QFETCH(QString, caption);
    QFETCH(bool, saveEnabled);
    QFETCH(bool, admitMode);
    QFETCH(bool, dischargePickersEnabled);
    insertWatcher(db->conn(), QStringLiteral("1"), ConfinedIDNum, QStringLiteral("SANTOS"),
                  watcherStaying ? QVariant() : SqlDate::bind(Today.addSecs(-600)));
    const QDateTime server(QDate(2024, 5, 2), QTime(23, 58));
    Clock::setServerNow(server);
    if (!confined)
        prompts->expectMessage(NotConfined, vbOK);
    if (answer)
        prompts->expectMessage(AlreadyAdmitted, answer);
    frmWatcher& w = open(admit, confined ? ConfinedHospNum : DischargedHospNum);
    prompts->verify();

    QCOMPARE(w.windowTitle(), QStringLiteral("Non-Patient Room Accupancy"));
    QCOMPARE(w.cmdOptions[0].text(), caption);
    QCOMPARE(w.cmdOptions[0].isEnabled(), saveEnabled);
    QCOMPARE(w.admitMode(), admitMode);
    QCOMPARE(handOver().WatcherDischargeMode, admitMode);
    QCOMPARE(w.dtpDcrDate->isEnabled(), dischargePickersEnabled);
    QCOMPARE(w.txtDcrTime->isEnabled(), dischargePickersEnabled);
    QCOMPARE(w.cmdWatcherSearch->isEnabled(), true);
    if (admitMode) {
        QCOMPARE(w.dtpAdmDate->date(), server.date());
        QCOMPARE(w.txtAdmTime->time(), QTime(23, 58));
    } else {
        QCOMPARE(w.dtpDcrDate->date(), server.date());
    }
    QCOMPARE(w.txtIDNum->text(), confined ? ConfinedIDNum : QString());
    QCOMPARE(w.txtHospNum->text(), confined ? ConfinedHospNum : QString());
    QCOMPARE(w.txtRoom[1].text(), confined ? ConfinedRoom : QString());
    QVERIFY(!w.txtPatientName[0].isEnabled());
}

void tst_Watcher::dateRules_data()
{
    QTest::addColumn<bool>("admission");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("birthDate");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QDateTime>("workstation");   // the workstation's clock; the server's reads Today

    const QDate today = Today.date();
    for (bool admission : {true, false}) {
        const char* picker = admission ? "admission" : "discharge";
        auto row = [&](const char* name) -> QTestData& { return QTest::addRow("%s: %s", picker, name) << admission; };
        const char* later = admission ? "Admission must not be later than the current date..."
                                      : "Discharging must not be later than the current date...";
        row("tomorrow") << today.addDays(1) << "05/10/1990" << later << Today;
        row("today") << today << "05/10/1990" << "" << Today;
        // Today is the server's, which gave the date offered.
        row("today, the workstation's clock still on the day before") << today << "05/10/1990" << "" << Today.addDays(-1);
        row("tomorrow, the workstation's clock already on it") << today.addDays(1) << "05/10/1990" << later << Today.addDays(1);
        row("the day before the birth date") << QDate(1990, 5, 9) << "05/10/1990"
                                             << (admission ? "Admission date must not be earlier than the patient's birthdate..."
                                                           : "Discharging date must not be earlier than the patient's birthdate...")
                                             << Today;
        row("the birth date itself") << QDate(1990, 5, 10) << "05/10/1990" << "" << Today;
        row("31 December 1979, no birth date") << QDate(1979, 12, 31) << "  /  /    "
                                               << (admission ? "Invalid admission date..." : "Invalid discharging date...") << Today;
        row("1 January 1980, no birth date") << QDate(1980, 1, 1) << "  /  /    " << "" << Today;
    }
}

void tst_Watcher::dateRules()
{
    QFETCH(bool, admission);
    QFETCH(QDate, date);
    QFETCH(QString, birthDate);
    QFETCH(QString, message);
    QFETCH(QDateTime, workstation);
    Clock::setWorkstationNow(workstation);
    frmWatcher& w = open(true);
    w.txtBirthDate->setText(birthDate);
    QDateEdit* picker = admission ? w.dtpAdmDate : w.dtpDcrDate;
    picker->setEnabled(true);
    picker->setDate(date);
    if (!message.isEmpty())
        prompts->expectMessage(message, vbOK);
    // Leaving the picker applies the rule: a refused date keeps the focus and the date.
    QCOMPARE(leaveWithTab(w, picker), message.isEmpty());
    prompts->verify();
    QCOMPARE(picker->date(), date);
    if (!message.isEmpty()) {
        const ScriptedPrompt::Shown& shown = prompts->shown().last();
        QCOMPARE(shown.text, message);
        QCOMPARE(shown.icon, 0);
        QCOMPARE(shown.title, QString());
    }
}

void tst_Watcher::checksStopAtTheFirstFailure_data()
{
    QTest::addColumn<QString>("broken");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    QTest::newRow("blank last name and no room: only the name") << "last name, room" << "Invalid watcher's name..." << 0;
    QTest::newRow("no first name") << "first name" << "Invalid watcher's name..." << 0;
    QTest::newRow("admission date tomorrow, no room")
        << "date, room"
        << "The watcher cannot be admitted later than the present moment, 05/03/2024 10:15 AM. Nothing was saved: please "
           "correct the date and time of the watcher's admission..."
        << int(vbExclamation);
    QTest::newRow("no room") << "room" << "Please assign a room for the watcher..." << int(vbCritical);
    QTest::newRow("no patient") << "patient" << "No valid patient for the watcher!" << int(vbInformation);
    QTest::newRow("everything there") << "" << "" << 0;
}

void tst_Watcher::checksStopAtTheFirstFailure()
{
    QFETCH(QString, broken);
    QFETCH(QString, message);
    QFETCH(int, icon);
    if (broken == QLatin1String("patient"))
        prompts->expectMessage(NotConfined, vbOK);
    frmWatcher& w = open(true, broken == QLatin1String("patient") ? DischargedHospNum : ConfinedHospNum);
    if (broken.contains(QLatin1String("room")))
        fillNames(w);
    else
        fillWatcher(w);
    if (broken.contains(QLatin1String("last name")))
        w.txtPatientName[4].setText(QStringLiteral("   "));
    if (broken.contains(QLatin1String("first name")))
        w.txtPatientName[5].clear();
    if (broken.contains(QLatin1String("date")))
        w.dtpAdmDate->setDate(Today.date().addDays(1));
    if (!message.isEmpty())
        prompts->expectMessage(message, vbOK);
    const qsizetype before = prompts->shown().size();
    QCOMPARE(w.ValidateWatcher(), message.isEmpty());
    prompts->verify();
    QCOMPARE(prompts->shown().size() - before, qsizetype(message.isEmpty() ? 0 : 1));
    if (!message.isEmpty()) {
        QCOMPARE(prompts->shown().last().icon, icon);
        // Save stops at the same check and writes nothing.
        prompts->expectMessage(message, vbOK);
        w.cmdOptions[0].click();
        prompts->verify();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmWatcherMaster")), 0);
        QVERIFY(w.isVisible());
    }
}

void tst_Watcher::roomRateText_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << "1500" << " 1500";
    QTest::newRow("a fraction") << "499.5" << " 499.5";
    QTest::newRow("zero") << "0" << " 0";
    QTest::newRow("negative") << "-12.25" << "-12.25";
}

void tst_Watcher::roomRateText()
{
    QFETCH(QString, rate);
    QFETCH(QString, text);
    QCOMPARE(frmWatcher::RoomRateText(*Money::parse(rate)), text);
}

// Whichever way the room comes, the watcher pays half again the room's base rate.
void tst_Watcher::admitIsReadBack_data()
{
    QTest::addColumn<QString>("roomPath");
    QTest::newRow("typed") << "typed";
    QTest::newRow("handed in by the caller") << "preset";
    QTest::newRow("room search button") << "button";
}

void tst_Watcher::admitIsReadBack()
{
    QFETCH(QString, roomPath);
    QList<QVariantList> calls;
    const auto recording = recordingProcedure(QStringLiteral("sp_Adm_UpdateWatcher"), calls);
    // An afternoon's admission is sent on the 12-hour clock; it is past by the server's clock.
    Clock::setServerNow(QDateTime(Today.date(), QTime(16, 0)));
    handOver().WatcherRoomPreset = roomPath == QLatin1String("preset");
    frmWatcher& w = FormBase::shared<frmWatcher>();
    w.setRoomID(WatcherRoom);
    frmWatcher& opened = open(true);
    QCOMPARE(&opened, &w);
    if (roomPath == QLatin1String("preset")) {
        QCOMPARE(w.txtRoom[0].text(), WatcherRoom);
        fillNames(w);
    } else if (roomPath == QLatin1String("typed")) {
        fillWatcher(w);
    } else {
        fillNames(w);
        prompts->onModal(QStringLiteral("frmRoomList"), [](QDialog& window) {
            auto& list = static_cast<frmPickList&>(window);
            for (int row = 0; row < list.grdDispWindow->rowCount(); ++row)
                if (list.grdDispWindow->item(row, 0)->text() == WatcherRoom)
                    list.grdDispWindow->setCurrentCell(row, 0);
            list.cmdSelect->click();
        });
        w.cmdSearch->click();
        prompts->verify();
    }
    QCOMPARE(w.txtStation->text(), QStringLiteral("NORTH WING"));
    QCOMPARE(w.txtRoomRate->text(), QStringLiteral(" 1500"));
    QCOMPARE(w.roomRate(), *Money::parse(QStringLiteral("1000")));
    w.txtAdmTime->setTime(QTime(15, 5));
    w.dtpAdmDate->setDate(QDate(2024, 5, 3));

    w.cmdOptions[0].click();
    prompts->verify();
    QVERIFY(!w.isVisible());
    QCOMPARE(calls.size(), 1);
    const QVariantList expected{ConfinedHospNum, ConfinedIDNum, "O'BRIEN", "MA. D'ANGELA", "", "F", WatcherRoom, " 1500",
                                "05/03/2024 03:05 PM", "1", "0", "SISTER-IN-LAW'S AIDE"};
    QCOMPARE(calls.first(), expected);

    const Recordset row = db->conn().query(QStringLiteral("SELECT * FROM Patient_Data.tbAdmWatcherMaster"));
    QCOMPARE(row.RecordCount(), 1);
    QCOMPARE(row.text(QStringLiteral("watcherID")), QStringLiteral("1"));
    QCOMPARE(row.text(QStringLiteral("IDNum")), ConfinedIDNum);
    QCOMPARE(row.text(QStringLiteral("LastName")), QStringLiteral("O'BRIEN"));
    QCOMPARE(row.text(QStringLiteral("FirstName")), QStringLiteral("MA. D'ANGELA"));
    QCOMPARE(row.text(QStringLiteral("Sex")), QStringLiteral("F"));
    QCOMPARE(row.money(QStringLiteral("Roomrate")), *Money::parse(QStringLiteral("1500")));
    QCOMPARE(row.dateTime(QStringLiteral("AdmDate")), QDateTime(QDate(2024, 5, 3), QTime(15, 5)));
    QCOMPARE(row.text(QStringLiteral("Relation")), QStringLiteral("SISTER-IN-LAW'S AIDE"));
    QVERIFY(row.isNull(QStringLiteral("DcrDate")));
    // The watcher takes one of the room's two beds.
    QCOMPARE(count(QStringLiteral("SELECT BedsLeft AS N FROM Build_File.tbCoRoom WHERE RoomID = ?"), {WatcherRoom}), 1);
    QCOMPARE(db->conn()
                 .query(QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = ?"), {LogSequence})
                 .text(QStringLiteral("Remarks")),
             QStringLiteral("Save Watcher; "));
    // Closing put the hand-over values back.
    QCOMPARE(handOver().WatcherRoomPreset, false);
    QCOMPARE(w.HospNumWatcher(), QString());
}

QString tst_Watcher::admitTheirWatcher(const std::function<void()>& whileOpen)
{
    const std::unique_ptr<Conn> other = db->openAnother();
    return LastBedRace::save(*other, [&] {
        const QString number = frmWatcher::watcherNumbers().draw(*other);
        other->proc(QStringLiteral("Patient_Data..sp_Adm_UpdateWatcher"),
                    {MotherHospNum, MotherIDNum, "REYES", "ANA", "", "F", LastBedRoom, " 1800", "05/03/2024 09:00 AM", number, "0",
                     "MOTHER"});
    }, whileOpen);
}

void tst_Watcher::miscountedRoomIsAskedAboutBeforeTheSave_data()
{
    MiscountedRoom::addColumnsAndRows();
}

// A room whose stored free beds are more than its occupants leave, or a room of no beds: the
// check reads the room as the save counts it and asks its question as the clerk leaves the room
// box. Yes admits the watcher to an additional bed at the first save; No keeps the window with
// nothing written. No refusal is ever shown.
void tst_Watcher::miscountedRoomIsAskedAboutBeforeTheSave()
{
    QFETCH(int, capacity);
    QFETCH(int, storedBeds);
    QFETCH(bool, occupied);
    QFETCH(int, answer);
    const QString room = QStringLiteral("R120");
    MiscountedRoom::insert(db->conn(), room, QStringLiteral("ST1"), QStringLiteral("P"), capacity, storedBeds, occupied);

    frmWatcher& w = open(true);
    fillNames(w);
    w.txtRoom[0].setText(room);
    QApplication::setActiveWindow(&w);
    prompts->expectMessage(MiscountedRoom::question(occupied), answer);
    QCOMPARE(leaveWithTab(w, &w.txtRoom[0]), answer == vbYes);
    // The check only reads: the stored count is put right by the save that holds the room.
    QCOMPARE(MiscountedRoom::storedBeds(db->conn(), room), storedBeds);
    if (answer == vbYes)
        w.cmdOptions[0].click();
    prompts->verify();
    const int occupants = occupied ? std::max(capacity, 1) : 0;
    QCOMPARE(MiscountedRoom::storedBeds(db->conn(), room), answer == vbYes ? capacity - occupants - 1 : storedBeds);

    const bool admitted = answer == vbYes;
    QCOMPARE(w.isVisible(), !admitted);
    const Recordset mine =
        db->conn().query(QStringLiteral("SELECT RoomID, AdditionalBed FROM Patient_Data.tbAdmWatcherMaster WHERE IDNum = ?"),
                         {ConfinedIDNum});
    QCOMPARE(mine.RecordCount(), admitted ? 1 : 0);
    if (admitted) {
        QCOMPARE(mine.text(QStringLiteral("RoomID")), room);
        QCOMPARE(mine.text(QStringLiteral("AdditionalBed")), QStringLiteral("1"));
    }
}

void tst_Watcher::admissionEndedMeanwhileIsARefusal_data()
{
    QTest::addColumn<QString>("ended");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("admission discharged") << "discharged" << "Admission %1 has been discharged: no watcher can be admitted to it.";
    QTest::newRow("admission revoked") << "revoked" << "Admission %1 does not exist.";
    QTest::newRow("watcher discharged") << "watcher" << "Watcher 3 of admission %1 is not admitted.";
}

// Another station discharged or revoked the admission while the clerk typed its watcher, or
// discharged the watcher the clerk is discharging: the save is refused with OK alone (a Retry
// could never succeed), and the window keeps what it shows, nothing written.
void tst_Watcher::admissionEndedMeanwhileIsARefusal()
{
    QFETCH(QString, ended);
    QFETCH(QString, refusal);
    const bool admit = ended != QLatin1String("watcher");
    if (!admit)
        insertWatcher(db->conn(), QStringLiteral("3"), ConfinedIDNum, QStringLiteral("SANTOS"));
    frmWatcher& w = open(admit);
    if (admit)
        fillWatcher(w);
    else
        pickWatcher(w, QStringLiteral("3"));
    const std::unique_ptr<Conn> other = db->openAnother();
    if (ended == QLatin1String("revoked"))
        QCOMPARE(other->proc(QStringLiteral("Patient_Data..sp_Adm_RevokeAdmission"), {ConfinedIDNum, QStringLiteral("CLERK2")})
                     .integer(QStringLiteral("Revoked")),
                 1);
    else if (ended == QLatin1String("discharged"))
        other->execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = ? WHERE IDNum = ?"),
                       {SqlDate::bind(Today.addSecs(-60)), ConfinedIDNum});
    else
        other->execute(QStringLiteral("UPDATE Patient_Data.tbAdmWatcherMaster SET DcrDate = ? WHERE watcherID = '3'"),
                       {SqlDate::bind(Today.addSecs(-60))});
    prompts->expectMessage(refusal.arg(ConfinedIDNum), vbOK);
    w.cmdOptions[0].click();
    prompts->verify();
    QCOMPARE(msgBoxButtonSet(prompts->shown().last().buttons), int(vbOKOnly));
    QVERIFY(w.isVisible());
    if (admit) {
        QCOMPARE(w.txtPatientName[4].text(), QStringLiteral("O'BRIEN"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmWatcherMaster")), 0);
    } else {
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmWatcherMaster WHERE DcrRoomID IS NOT NULL")), 0);
    }
}

void tst_Watcher::stayOutsideItsBoundsIsRefused_data()
{
    QTest::addColumn<bool>("admit");
    QTest::addColumn<QDateTime>("watcherAdmitted");    // the stay being discharged
    QTest::addColumn<QDateTime>("moment");             // what the clerk types first
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QDateTime>("serverAtCorrection"); // invalid: still Today
    QTest::addColumn<QDateTime>("corrected");

    const QDateTime none;
    const QDateTime stayed(QDate(2024, 5, 2), QTime(10, 15, 20));
    auto refusal = [](const char* rule, const char* moment, const char* corrected) {
        return QStringLiteral("The watcher cannot be %1, %2. Nothing was saved: please correct the date and time of the "
                              "watcher's %3...")
            .arg(QLatin1String(rule), QLatin1String(moment), QLatin1String(corrected));
    };
    const QString admittedAhead = refusal("admitted later than the present moment", "05/03/2024 10:15 AM", "admission");
    const QString dischargedAhead = refusal("discharged later than the present moment", "05/03/2024 10:15 AM", "discharge");
    // The patient was admitted at 05/01/2024 08:30 AM: the same minute is no earlier.
    QTest::newRow("admitted before the patient's admission")
        << true << none << QDateTime(QDate(2024, 4, 30), QTime(9, 0))
        << refusal("admitted before the patient's admission", "05/01/2024 08:30 AM", "admission") << none
        << ConfinedAdmissionDate;
    // It is 10:15:20 AM by the server's clock: the minute shown is the present one.
    QTest::newRow("admitted later today than now")
        << true << none << QDateTime(Today.date(), QTime(23, 55)) << admittedAhead << none
        << QDateTime(Today.date(), QTime(10, 15));
    QTest::newRow("admitted a day ahead")
        << true << none << QDateTime(Today.date().addDays(1), QTime(9, 0)) << admittedAhead << none
        << QDateTime(Today.date(), QTime(9, 0));
    QTest::newRow("discharged before the watcher's admission")
        << false << stayed << QDateTime(QDate(2024, 5, 1), QTime(7, 0))
        << refusal("discharged before the watcher's own admission", "05/02/2024 10:15 AM", "discharge") << none
        << QDateTime(QDate(2024, 5, 2), QTime(10, 15));
    QTest::newRow("discharged later today than now")
        << false << stayed << QDateTime(Today.date(), QTime(23, 55)) << dischargedAhead << none
        << QDateTime(Today.date(), QTime(10, 15));
    QTest::newRow("discharged a day ahead")
        << false << stayed << QDateTime(Today.date().addDays(1), QTime(9, 0)) << dischargedAhead << none
        << QDateTime(Today.date(), QTime(9, 0));
    // A stay stored later today than now, by an older window: its discharge at the present moment
    // would be a negative stay. Once the clock has passed it, the discharge goes through.
    QTest::newRow("discharged now, the stay stored later today")
        << false << QDateTime(Today.date(), QTime(23, 55)) << QDateTime(Today.date(), QTime(10, 15))
        << refusal("discharged before the watcher's own admission", "05/03/2024 11:55 PM", "discharge")
        << QDateTime(Today.date().addDays(1), QTime(0, 10)) << QDateTime(Today.date().addDays(1), QTime(0, 5));
}

// A watcher's stay keeps within the patient's and never runs ahead of the present moment, to
// the minute: the save is refused naming the moment to keep to, with OK alone, and nothing is
// written; the clerk corrects the moment and the same window saves.
void tst_Watcher::stayOutsideItsBoundsIsRefused()
{
    QFETCH(bool, admit);
    QFETCH(QDateTime, watcherAdmitted);
    QFETCH(QDateTime, moment);
    QFETCH(QString, refusal);
    QFETCH(QDateTime, serverAtCorrection);
    QFETCH(QDateTime, corrected);
    Conn& conn = db->conn();
    if (!admit) {
        insertWatcher(conn, QStringLiteral("3"), ConfinedIDNum, QStringLiteral("SANTOS"));
        conn.execute(QStringLiteral("UPDATE Patient_Data.tbAdmWatcherMaster SET AdmDate = ? WHERE watcherID = '3'"),
                     {SqlDate::bind(watcherAdmitted)});
        DischargeRecords::recountBeds(conn, WatcherRoom);
    }
    const StoredRows stored(conn, {{QStringLiteral("Patient_Data.tbAdmWatcherMaster"), QStringLiteral("IDNum"), ConfinedIDNum,
                                    QStringLiteral("watcherID")},
                                   {QStringLiteral("Build_File.tbCoRoom"), QStringLiteral("RoomID"), WatcherRoom},
                                   {QStringLiteral("Patient_Data.tbAdmNumberSeries"), QStringLiteral("SeriesName"),
                                    QStringLiteral("WatcherID")}});
    frmWatcher& w = open(admit);
    if (admit)
        fillWatcher(w);
    else
        pickWatcher(w, QStringLiteral("3"));
    QDateEdit* date = admit ? w.dtpAdmDate : w.dtpDcrDate;
    QTimeEdit* time = admit ? w.txtAdmTime : w.txtDcrTime;
    showMoment(date, time, moment);

    prompts->expectMessage(refusal, vbOK);
    w.cmdOptions[0].click();
    prompts->verify();
    const ScriptedPrompt::Shown& shown = prompts->shown().last();
    QCOMPARE(shown.text, refusal);
    QCOMPARE(msgBoxButtonSet(shown.buttons), int(vbOKOnly));
    QVERIFY(w.isVisible());
    QCOMPARE(stored.changes(), QStringList());

    if (serverAtCorrection.isValid())
        Clock::setServerNow(serverAtCorrection);
    showMoment(date, time, corrected);
    w.cmdOptions[0].click();
    prompts->verify();
    QVERIFY(!w.isVisible());
    const Recordset row = conn.query(QStringLiteral("SELECT AdmDate, DcrDate FROM Patient_Data.tbAdmWatcherMaster WHERE IDNum = ?"),
                                     {ConfinedIDNum});
    QCOMPARE(row.RecordCount(), 1);
    QCOMPARE(row.dateTime(admit ? QStringLiteral("AdmDate") : QStringLiteral("DcrDate")), corrected);
}

// The patient's admission is moved later at another station after the window's check and
// before the save holds it: the save sees it, is refused naming the new moment and writes
// nothing; the clerk's corrected save then goes through.
void tst_Watcher::admissionMovedMeanwhileIsSeenInTheSave()
{
    Conn& conn = db->conn();
    const QDateTime moved(QDate(2024, 5, 1), QTime(10, 0));
    const std::unique_ptr<Conn> other = db->openAnother();
    frmWatcher& w = open(true);
    fillWatcher(w);
    showMoment(w.dtpAdmDate, w.txtAdmTime, QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    bool movedYet = false;
    conn.setStatementTrace([&](const QString& sql, const QVariantList&) {
        // The save's transaction is about to begin: every check before it has passed.
        if (movedYet || !sql.startsWith(QLatin1String("BEGIN")))
            return;
        movedYet = true;
        other->execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AdmDate = ? WHERE IDNum = ?"),
                       {SqlDate::bind(moved), ConfinedIDNum});
    });
    const auto untraced = qScopeGuard([&] { conn.setStatementTrace({}); });
    const StoredRows stored(conn, {{QStringLiteral("Patient_Data.tbAdmWatcherMaster"), QStringLiteral("IDNum"), ConfinedIDNum},
                                   {QStringLiteral("Build_File.tbCoRoom"), QStringLiteral("RoomID"), WatcherRoom},
                                   {QStringLiteral("Patient_Data.tbAdmNumberSeries"), QStringLiteral("SeriesName"),
                                    QStringLiteral("WatcherID")}});
    const QString refusal = QStringLiteral("The watcher cannot be admitted before the patient's admission, 05/01/2024 10:00 AM. "
                                           "Nothing was saved: please correct the date and time of the watcher's admission...");
    prompts->expectMessage(refusal, vbOK);
    w.cmdOptions[0].click();
    prompts->verify();
    QVERIFY(movedYet);
    QCOMPARE(prompts->shown().last().text, refusal);
    QCOMPARE(msgBoxButtonSet(prompts->shown().last().buttons), int(vbOKOnly));
    QVERIFY(w.isVisible());
    QCOMPARE(stored.changes(), QStringList());

    showMoment(w.dtpAdmDate, w.txtAdmTime, moved);
    w.cmdOptions[0].click();
    prompts->verify();
    QVERIFY(!w.isVisible());
    QCOMPARE(conn.query(QStringLiteral("SELECT AdmDate FROM Patient_Data.tbAdmWatcherMaster WHERE IDNum = ?"), {ConfinedIDNum})
                 .dateTime(QStringLiteral("AdmDate")),
             moved);
}

// The watcher numbers have run out: drawing again cannot mend it, so the clerk is told in the
// series' own words with OK alone, never Retry, and nothing is written. Once the series is put
// right the window, kept as it was, saves.
void tst_Watcher::watcherNumbersRunOutIsARefusal()
{
    Conn& conn = db->conn();
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmNumberSeries (SeriesName, LastNumber, Width) VALUES (?, ?, 0)"),
                 {frmWatcher::watcherNumbers().name(), Q_INT64_C(9999999999)});
    QString runOut;
    {
        const std::unique_ptr<Conn> other = db->openAnother();
        Transaction abandoned(*other);
        try {
            frmWatcher::watcherNumbers().draw(*other);
        } catch (const DbError& error) {
            runOut = error.description();
        }
    }
    QVERIFY(!runOut.isEmpty());
    frmWatcher& w = open(true);
    fillWatcher(w);
    const StoredRows stored(conn, {{QStringLiteral("Patient_Data.tbAdmWatcherMaster"), QStringLiteral("IDNum"), ConfinedIDNum},
                                   {QStringLiteral("Build_File.tbCoRoom"), QStringLiteral("RoomID"), WatcherRoom},
                                   {QStringLiteral("Patient_Data.tbAdmNumberSeries"), QStringLiteral("SeriesName"),
                                    QStringLiteral("WatcherID")}});
    prompts->expectMessage(runOut, vbOK);
    w.cmdOptions[0].click();
    prompts->verify();
    QCOMPARE(prompts->shown().last().text, runOut);
    QCOMPARE(msgBoxButtonSet(prompts->shown().last().buttons), int(vbOKOnly));
    QVERIFY(w.isVisible());
    QCOMPARE(stored.changes(), QStringList());

    conn.execute(QStringLiteral("DELETE FROM Patient_Data.tbAdmNumberSeries WHERE SeriesName = ?"),
                 {frmWatcher::watcherNumbers().name()});
    w.cmdOptions[0].click();
    prompts->verify();
    QVERIFY(!w.isVisible());
    QCOMPARE(w.watcherNumber(), qint64(1));
}

// The room's last bed goes to another station at every attempt, though it is free again each
// time the room is checked: the clerk hears of it once, the room is checked again (free: no
// question), and the second refusal leaves the window as it was, nothing saved, never a third.
void tst_Watcher::secondRefusalLeavesTheWindow()
{
    frmWatcher& w = open(true);
    fillWatcher(w);
    int attempts = 0;
    const auto alwaysTaken = replaceProcedure(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_UpdateWatcher"),
                                              [&](Conn&, const QVariantList&) -> ProcResult {
                                                  ++attempts;
                                                  throw DischargeRecords::RoomFilled(WatcherRoom);
                                              });
    const QString filled = QStringLiteral("Room %1 has been filled since it was checked. Nothing was saved...").arg(WatcherRoom);
    prompts->expectMessage(filled, vbOK);
    prompts->expectMessage(filled, vbOK);
    w.cmdOptions[0].click();
    prompts->verify();
    QCOMPARE(attempts, 2);
    QVERIFY(w.isVisible());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmWatcherMaster")), 0);
}

void tst_Watcher::refusalToldFromThisWindowsOwnCheck_data()
{
    QTest::addColumn<bool>("transferHere");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("question");
    QTest::newRow("a transfer at this station took the bed")
        << true << "Room R109 has been filled since it was checked. Nothing was saved..."
        << QStringLiteral("Warning! The room is already occupied by REYES, ANA LOPEZ (%1). Do you want to continue?").arg(MotherIDNum);
    QTest::newRow("the beds lowered, another window checked a full room")
        << false << "Room R109 has fewer beds than when it was checked, and none is free now. Nothing was saved..."
        << "Warning! The room is fully occupied, do you want an additional bed to this room?";
}

// The watcher window checked the one-bed R109 while its bed was free. Before its save, Room
// Transfer opened at this same station either moves the mother into that bed, or checks a full
// room (refused) while the room's one bed is taken out of service by hand: the watcher's refusal
// says what befell the room since its own check, whatever the other window's check found.
void tst_Watcher::refusalToldFromThisWindowsOwnCheck()
{
    QFETCH(bool, transferHere);
    QFETCH(QString, refusal);
    QFETCH(QString, question);
    Conn& conn = db->conn();
    insertLastBedRoom(conn);
    frmWatcher& w = open(true);
    fillNames(w);
    w.txtRoom[0].setText(LastBedRoom);
    QVERIFY(leaveWithTab(w, &w.txtRoom[0]));
    QVERIFY(prompts->shown().isEmpty());

    handOver().CurrentIDNum = MotherIDNum;
    frmRoomTransfer& transfer = FormBase::shared<frmRoomTransfer>();
    transfer.Show();
    QApplication::setActiveWindow(&transfer);
    if (transferHere) {
        transfer.txtRoom->setText(LastBedRoom);
        QVERIFY(leaveWithTab(transfer, transfer.txtRoom));
        transfer.dtpTimeTransfer->setTime(QTime(9, 5));
        transfer.txtReason->setPlainText(QStringLiteral("NEARER THE NURSES"));
        prompts->expectMessage(QStringLiteral("Patient successfully transferred..."), vbOK);
        transfer.cmdOptions_Click(0);
    } else {
        prompts->expectMessage(QStringLiteral("Warning! The room is fully occupied, do you want an additional bed to this room?"),
                               vbNo);
        transfer.txtRoom->setText(ConfinedRoom);
        QVERIFY(!leaveWithTab(transfer, transfer.txtRoom));
        conn.execute(QStringLiteral("UPDATE Build_File.tbCoRoom SET BedCapacity = 0 WHERE RoomID = ?"), {LastBedRoom});
    }
    prompts->verify();

    QApplication::setActiveWindow(&w);
    prompts->expectMessage(refusal, vbOK);
    prompts->expectMessage(question, vbNo);
    w.cmdOptions[0].click();
    prompts->verify();
    QVERIFY(w.isVisible());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmWatcherMaster")), 0);
}

void tst_Watcher::roomDecisionStaysWithTheWindow_data()
{
    QTest::addColumn<int>("staying");   // other patients' watchers in the two-bed room
    QTest::newRow("a reserved room with a free bed") << 1;
    QTest::newRow("a reserved full room, an additional bed") << 2;
}

// The clerk takes the reserved room for the watcher (Yes, and Yes to the occupied room where it
// is full); before saving, New Admission is opened, a free room typed and the form left. The
// watcher is admitted as this window's own check decided: in an additional bed where the clerk
// took one, asked nothing more, and the room's reservation is revoked.
void tst_Watcher::roomDecisionStaysWithTheWindow()
{
    QFETCH(int, staying);
    Conn& conn = db->conn();
    for (int n = 0; n < staying; ++n)
        insertWatcher(conn, QString::number(90 + n), MotherIDNum, QStringLiteral("SANTOS"));
    DischargeRecords::recountBeds(conn, WatcherRoom);
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, MiddleName, "
                                "RoomID, Accomodation, Clerk, Remarks, DateReserved, EndDateReserved, Status) "
                                "VALUES ('1', 'SANTOS', 'ANA', '', ?, '', 'ADMIN', '', ?, ?, '')"),
                 {WatcherRoom, SqlDate::bind(Today.addDays(-1)), SqlDate::bind(Today.addDays(1))});
    const bool full = staying == 2;
    frmWatcher& w = open(true);
    fillNames(w);
    w.txtRoom[0].setText(WatcherRoom);
    if (full)
        prompts->expectMessage(QStringLiteral("Warning! The room is already occupied by SANTOS, MARIA CRUZ (%1).").arg(MotherIDNum),
                               vbYes);
    prompts->expectMessage(QStringLiteral("This room is reserved by ANA  SANTOS"), vbYes);
    QApplication::setActiveWindow(&w);
    QVERIFY(leaveWithTab(w, &w.txtRoom[0]));
    prompts->verify();

    CompleteAdmission::roomCheckedInNewAdmission(FreeRoom);
    prompts->verify();

    QApplication::setActiveWindow(&w);
    w.cmdOptions[0].click();
    prompts->verify();
    QVERIFY(!w.isVisible());
    const Recordset mine =
        conn.query(QStringLiteral("SELECT RoomID, AdditionalBed FROM Patient_Data.tbAdmWatcherMaster WHERE IDNum = ?"), {ConfinedIDNum});
    QCOMPARE(mine.RecordCount(), 1);
    QCOMPARE(mine.text(QStringLiteral("RoomID")), WatcherRoom);
    QCOMPARE(mine.text(QStringLiteral("AdditionalBed")), full ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(conn.query(QStringLiteral("SELECT Status FROM Patient_Data.tbAdmWaitingList WHERE ReservationNum = '1'"))
                 .text(QStringLiteral("Status")),
             QStringLiteral("R"));
}

void tst_Watcher::completedRoomIsShownBeforeTheSave_data()
{
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("a mouse press on Save") << true;
    QTest::newRow("Save pressed without leaving the box") << false;
}

// The clerk types "nu", the beginning of the nursery's NUR1 alone, and presses Save: the box
// shows NUR1 and nothing is saved; the clerk has seen the room, and the next press admits the
// watcher there.
void tst_Watcher::completedRoomIsShownBeforeTheSave()
{
    QFETCH(bool, byMouse);
    frmWatcher& w = open(true);
    fillNames(w);
    w.txtRoom[0].setText(QStringLiteral("nu"));
    w.txtRoom[0].setFocus();
    QCOMPARE(QApplication::focusWidget(), &w.txtRoom[0]);
    if (byMouse)
        QTest::mouseClick(&w.cmdOptions[0], Qt::LeftButton);
    else
        w.cmdOptions[0].click();
    QCoreApplication::processEvents();
    prompts->verify();
    QVERIFY(w.isVisible());
    QCOMPARE(w.txtRoom[0].text(), NurseryRoom);
    QCOMPARE(w.txtStation->text(), QStringLiteral("NURSERY"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmWatcherMaster")), 0);

    QTest::mouseClick(&w.cmdOptions[0], Qt::LeftButton);
    QCoreApplication::processEvents();
    prompts->verify();
    QVERIFY(!w.isVisible());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmWatcherMaster WHERE RoomID = ?"), {NurseryRoom}), 1);
}

void tst_Watcher::exitAfterADeclinedRoomQuestion_data()
{
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("a mouse click on Exit") << true;
    QTest::newRow("Exit's own key") << false;
}

// The clerk types a full room, declines its question and gives up: Exit asks only whether to
// leave, and closes the window with nothing saved; the room is not asked about again.
void tst_Watcher::exitAfterADeclinedRoomQuestion()
{
    QFETCH(bool, byMouse);
    frmWatcher& w = openOnFullRoom();
    prompts->expectMessage(QStringLiteral("Warning! The room is already occupied by SANTOS, MARIA CRUZ (%1). "
                                          "Do you want to continue?")
                               .arg(MotherIDNum),
                           vbNo);
    QVERIFY(!leaveWithTab(w, &w.txtRoom[0]));
    prompts->verify();
    QCOMPARE(QApplication::focusWidget(), &w.txtRoom[0]);

    prompts->expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), vbYes);
    if (byMouse)
        QTest::mouseClick(&w.cmdOptions[1], Qt::LeftButton);
    else
        QTest::keyClick(&w.txtRoom[0], Qt::Key_X, Qt::AltModifier);
    QCoreApplication::processEvents();
    prompts->verify();
    QVERIFY(!w.isVisible());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmWatcherMaster WHERE IDNum = ?"), {ConfinedIDNum}),
             0);
}

void tst_Watcher::roomLeftForExitIsAskedBeforeTheSave_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes: an additional bed, saved") << int(vbYes);
    QTest::newRow("No: back in the room box, nothing saved") << int(vbNo);
}

// The clerk types a full room and clicks Exit at once, then answers No to leaving and clicks Save:
// the room box, left for Exit without a question, asks its question as the press leaves Exit,
// once; its answer decides whether the save runs.
void tst_Watcher::roomLeftForExitIsAskedBeforeTheSave()
{
    QFETCH(int, answer);
    frmWatcher& w = openOnFullRoom();
    w.txtRoom[0].setFocus();
    prompts->expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), vbNo);
    QTest::mouseClick(&w.cmdOptions[1], Qt::LeftButton);
    QCoreApplication::processEvents();
    prompts->verify();
    QCOMPARE(QApplication::focusWidget(), &w.cmdOptions[1]);

    prompts->expectMessage(QStringLiteral("Warning! The room is already occupied by SANTOS, MARIA CRUZ (%1). "
                                          "Do you want to continue?")
                               .arg(MotherIDNum),
                           answer);
    prompts->meanwhile(releaseOnTheQuestion);
    QTest::mousePress(&w.cmdOptions[0], Qt::LeftButton);
    QCoreApplication::processEvents();
    prompts->verify();
    const bool saved = answer == vbYes;
    QCOMPARE(w.isVisible(), !saved);
    if (!saved)
        QCOMPARE(QApplication::focusWidget(), &w.txtRoom[0]);
    const Recordset rs = db->conn().query(QStringLiteral("SELECT AdditionalBed FROM Patient_Data.tbAdmWatcherMaster WHERE IDNum = ?"),
                                    {ConfinedIDNum});
    QCOMPARE(rs.RecordCount(), saved ? 1 : 0);
    if (saved)
        QCOMPARE(rs.text(QStringLiteral("AdditionalBed")), QStringLiteral("1"));
}

void tst_Watcher::lastBedTakenByAnotherStation_data()
{
    LastBedRace::addColumns();
    LastBedRace::addRows(QString());
}

// Two stations admit a watcher each into the last bed of a one-bed room, each accepted while the
// bed was free: the second save to count writes nothing; at this station the clerk is told and
// asked the occupied room's question again, whose Yes takes an additional bed.
void tst_Watcher::lastBedTakenByAnotherStation()
{
    QFETCH(bool, together);
    QFETCH(int, answer);
    const bool thisStationFirst = answer == 0;
    insertLastBedRoom(db->conn());
    LastBedRace::OtherStation other([this](const std::function<void()>& whileOpen) { return admitTheirWatcher(whileOpen); });

    frmWatcher& w = open(true);
    fillNames(w);
    w.txtRoom[0].setText(LastBedRoom);
    QApplication::setActiveWindow(&w);
    // The bed is still free as the clerk leaves the room box: no question.
    QVERIFY(leaveWithTab(w, &w.txtRoom[0]));
    QCOMPARE(w.txtRoomRate->text(), QStringLiteral(" 1800"));

    // Both in flight, this station first: inside its transaction, its watcher written and counted,
    // the other station begins and waits.
    const ProcFunction updateWatcher = *Procedures::find(QStringLiteral("Patient_Data..sp_Adm_UpdateWatcher"));
    const auto restore = replaceProcedure(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_UpdateWatcher"),
                                          [&](Conn& c, const QVariantList& args) {
                                              ProcResult result = updateWatcher(c, args);
                                              if (thisStationFirst && together && &c == &db->conn())
                                                  other.beginWhileThisSaves();
                                              return result;
                                          });
    if (thisStationFirst) {
        w.cmdOptions[0].click();
    } else {
        // Both in flight: the other station has counted the room and not yet committed as this one saves.
        if (together)
            QVERIFY(other.countBeforeThisSaves());
        else
            other.saveNow();
        prompts->expectMessage(QStringLiteral("Room R109 has been filled since it was checked. Nothing was saved..."), vbOK);
        prompts->expectMessage(QStringLiteral("Warning! The room is already occupied by REYES, ANA (%1). Do you want to continue?")
                                   .arg(MotherIDNum),
                               answer);
        w.cmdOptions[0].click();
        QCOMPARE(prompts->shown().first().icon, int(vbExclamation));
    }
    const QString theirRefusal = other.finish();
    prompts->verify();

    // The other station saves without a room check of its own: the procedure's own refusal.
    QCOMPARE(theirRefusal, thisStationFirst ? QStringLiteral("Room R109 has no free bed left. Nothing was saved...") : QString());
    const bool admitted = answer != vbNo;
    QCOMPARE(w.isVisible(), !admitted);
    const Recordset mine = db->conn().query(
        QStringLiteral("SELECT AdditionalBed, Roomrate FROM Patient_Data.tbAdmWatcherMaster WHERE IDNum = ?"), {ConfinedIDNum});
    QCOMPARE(mine.RecordCount(), admitted ? 1 : 0);
    if (admitted) {
        QCOMPARE(mine.text(QStringLiteral("AdditionalBed")), thisStationFirst ? QStringLiteral("0") : QStringLiteral("1"));
        QCOMPARE(mine.money(QStringLiteral("Roomrate")), *Money::parse(QStringLiteral("1800")));
    }
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmWatcherMaster WHERE IDNum = ?"), {MotherIDNum}),
             thisStationFirst ? 0 : 1);
    // One watcher in the room's one bed; an additional bed only where the clerk said Yes.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmWatcherMaster WHERE RoomID = ? AND DcrDate IS NULL "
                                  "AND AdditionalBed <> '1'"),
                   {LastBedRoom}),
             1);
    QCOMPARE(count(QStringLiteral("SELECT BedsLeft AS N FROM Build_File.tbCoRoom WHERE RoomID = ?"), {LastBedRoom}),
             answer == vbYes ? -1 : 0);
}

void tst_Watcher::numbering_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("next");
    QTest::newRow("none yet") << QStringList() << "1";
    QTest::newRow("9 and 10, compared as numbers") << QStringList{"9", "10"} << "11";
    QTest::newRow("past 32767") << QStringList{"32767"} << "32768";
    QTest::newRow("past 32 bits") << QStringList{"9", "9999999991"} << "9999999992";
}

void tst_Watcher::numbering()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, next);
    for (const QString& number : stored)
        insertWatcher(db->conn(), number, QStringLiteral("19000002"), QStringLiteral("GONE"), SqlDate::bind(Today.addDays(-2)));
    frmWatcher& w = open(true);
    fillWatcher(w);
    w.cmdOptions[0].click();
    prompts->verify();
    QCOMPARE(QString::number(w.watcherNumber()), next);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmWatcherMaster WHERE watcherID = ? AND IDNum = ?"),
                   {next, ConfinedIDNum}),
             1);
}

// Another station draws its number inside its own save; the numbers never meet, and a drawn
// number that its save gave back is drawn again.
void tst_Watcher::anotherStationSavingMeanwhileGetsItsOwnNumber()
{
    insertWatcher(db->conn(), QStringLiteral("4"), QStringLiteral("19000002"), QStringLiteral("GONE"),
                  SqlDate::bind(Today.addDays(-2)));
    const std::unique_ptr<Conn> other = db->openAnother();
    {
        Transaction abandoned(*other);
        QCOMPARE(frmWatcher::watcherNumbers().draw(*other), QStringLiteral("5"));
    }
    {
        Transaction transaction(*other);
        const QString number = frmWatcher::watcherNumbers().draw(*other);
        QCOMPARE(number, QStringLiteral("5"));
        other->proc(QStringLiteral("Patient_Data..sp_Adm_UpdateWatcher"),
                    {MotherHospNum, MotherIDNum, "REYES", "ANA", "", "F", WatcherRoom, " 1500", "05/03/2024 09:00 AM", number,
                     "0", "MOTHER"});
        transaction.commit();
    }
    frmWatcher& w = open(true);
    fillWatcher(w);
    w.cmdOptions[0].click();
    prompts->verify();
    QCOMPARE(w.watcherNumber(), qint64(6));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(DISTINCT watcherID) AS N FROM Patient_Data.tbAdmWatcherMaster")), 3);
    // Two watchers now share the two-bed room.
    QCOMPARE(count(QStringLiteral("SELECT BedsLeft AS N FROM Build_File.tbCoRoom WHERE RoomID = ?"), {WatcherRoom}), 0);
}

void tst_Watcher::discharge_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a picked watcher") << "picked";
    QTest::newRow("a failed pick, then a good one") << "failed first";
    QTest::newRow("the main window switches mode and patient meanwhile") << "switched";
    QTest::newRow("through the watcher search button") << "button";
}

void tst_Watcher::discharge()
{
    QFETCH(QString, how);
    Conn& conn = db->conn();
    insertWatcher(conn, QStringLiteral("7"), ConfinedIDNum, QStringLiteral("SANTOS"));
    insertWatcher(conn, QStringLiteral("8"), MotherIDNum, QStringLiteral("SANTOS"));
    conn.proc(QStringLiteral("Patient_Data..sp_Adm_RecomputeRoom"));
    QCOMPARE(count(QStringLiteral("SELECT BedsLeft AS N FROM Build_File.tbCoRoom WHERE RoomID = ?"), {WatcherRoom}), 0);
    QList<QVariantList> calls;
    const auto recording = recordingProcedure(QStringLiteral("sp_Adm_DischargeWatcher"), calls);

    frmWatcher& w = open(false);
    QVERIFY(!w.cmdOptions[0].isEnabled());
    if (how == QLatin1String("failed first")) {
        pickWatcher(w, QString());
        QVERIFY(w.watcherLoadFailed());
        QVERIFY(!w.cmdOptions[0].isEnabled());
        QCOMPARE(handOver().WatcherID, QString());
    }
    if (how == QLatin1String("button")) {
        prompts->onModal(QStringLiteral("frmWatchersList"), [](QDialog& window) {
            auto& list = static_cast<frmWatchersList&>(window);
            QCOMPARE(list.grdReferredFrom->rowCount(), 1);
            list.cmdSelect->click();
        });
        w.cmdWatcherSearch->click();
        QCoreApplication::processEvents();
        prompts->verify();
        QCOMPARE(handOver().SearchButtonPressed, false);
    } else {
        pickWatcher(w, QStringLiteral("7"));
    }
    QCOMPARE(handOver().WatcherID, QStringLiteral("7"));
    QVERIFY(w.cmdOptions[0].isEnabled());
    QVERIFY(!w.watcherLoadFailed());
    QCOMPARE(w.txtPatientName[4].text(), QStringLiteral("SANTOS"));
    QCOMPARE(w.txtRoomRate->text(), QStringLiteral("1500"));
    if (how == QLatin1String("switched")) {
        handOver().WatcherDischargeMode = true;
        w.setHospNumWatcher(MotherHospNum);
    }
    w.dtpDcrDate->setDate(Today.date());
    w.txtDcrTime->setTime(QTime(9, 40));
    w.cmdOptions[0].click();
    prompts->verify();
    QVERIFY(!w.isVisible());
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first(), (QVariantList{ConfinedIDNum, "7", "05/03/2024 09:40 AM", WatcherRoom, "1500", "0"}));
    const Recordset row = conn.query(QStringLiteral("SELECT DcrDate, DcrRoomRate FROM Patient_Data.tbAdmWatcherMaster "
                                                    "WHERE watcherID = '7'"));
    QCOMPARE(row.dateTime(QStringLiteral("DcrDate")), QDateTime(Today.date(), QTime(9, 40)));
    QCOMPARE(row.money(QStringLiteral("DcrRoomRate")), *Money::parse(QStringLiteral("1500")));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmWatcherMaster WHERE DcrDate IS NULL")), 1);
    QCOMPARE(count(QStringLiteral("SELECT BedsLeft AS N FROM Build_File.tbCoRoom WHERE RoomID = ?"), {WatcherRoom}), 1);
    QCOMPARE(db->conn()
                 .query(QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = ?"), {LogSequence})
                 .text(QStringLiteral("Remarks")),
             QStringLiteral("Save Watcher; "));
}

void tst_Watcher::dischargeKeepsTheStay_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("additionalBed");
    QTest::newRow("a regular bed, a rate with a fraction") << "1500.5" << "0";
    QTest::newRow("an additional bed, a rate to four decimals") << "2250.1234" << "1";
}

// The discharge of a watcher staying with every column filled writes the end of the stay alone:
// the admission's columns stay as stored (its moment to the millisecond, rate, room, bed,
// relation, clerk), and the stay's room, rate and bed are repeated as stored. The window was
// open for another patient's watcher before, as a clerk goes from one to the next.
void tst_Watcher::dischargeKeepsTheStay()
{
    QFETCH(QString, rate);
    QFETCH(QString, additionalBed);
    Conn& conn = db->conn();
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWatcherMaster (watcherID, IDNum, HospNum, LastName, FirstName, "
                                "MiddleName, Sex, RoomID, Roomrate, AdmDate, AdditionalBed, Relation, AdmClerk) "
                                "VALUES ('7', ?, ?, 'SANTOS', 'MARIA', 'CRUZ', 'F', ?, CAST(? AS NUMERIC), ?, ?, 'SISTER', 'CLERK9')"),
                 {ConfinedIDNum, ConfinedHospNum, WatcherRoom, rate,
                  SqlDate::bind(QDateTime(QDate(2024, 5, 2), QTime(19, 40, 12, 345))), additionalBed});
    insertWatcher(conn, QStringLiteral("8"), MotherIDNum, QStringLiteral("LOPEZ"));
    conn.proc(QStringLiteral("Patient_Data..sp_Adm_RecomputeRoom"));
    {
        frmWatcher& before = open(false, MotherHospNum);
        pickWatcher(before, QStringLiteral("8"));
        prompts->expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), vbYes);
        before.cmdOptions[1].click();
        prompts->verify();
    }
    const StoredRows stored(conn, {{QStringLiteral("Patient_Data.tbAdmWatcherMaster"), QStringLiteral("watcherID"),
                                    QStringLiteral("7")}});
    const QMap<QString, QString> staying = stored.read();

    frmWatcher& w = open(false);
    pickWatcher(w, QStringLiteral("7"));
    w.dtpDcrDate->setDate(Today.date());
    w.txtDcrTime->setTime(QTime(9, 40));
    w.cmdOptions[0].click();
    prompts->verify();
    QVERIFY(!w.isVisible());
    const QString row = QStringLiteral("tbadmwatchermaster[0].");
    const QStringList ending{QStringLiteral("dcrdate"), QStringLiteral("dcrroomid"), QStringLiteral("dcrroomrate"),
                             QStringLiteral("dcradditionalbed")};
    QStringList leftOut;
    for (const QString& column : ending)
        leftOut << QStringLiteral("tbadmwatchermaster.") + column;
    QCOMPARE(stored.changes(leftOut), QStringList());
    const QMap<QString, QString> discharged = stored.read();
    QCOMPARE(discharged.value(row + QStringLiteral("dcrdate")), QStringLiteral("2024-05-03 09:40:00.000"));
    QCOMPARE(discharged.value(row + QStringLiteral("dcrroomid")), staying.value(row + QStringLiteral("roomid")));
    QCOMPARE(discharged.value(row + QStringLiteral("dcrroomrate")), staying.value(row + QStringLiteral("roomrate")));
    QCOMPARE(discharged.value(row + QStringLiteral("dcradditionalbed")), additionalBed);
}

// A failing save leaves nothing behind and asks Retry or Cancel with the mode's message; the
// number drawn for it is given back; Retry runs the whole save again.
void tst_Watcher::failedSaveRollsBackAndAsks_data()
{
    QTest::addColumn<bool>("admit");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<int>("answer");
    QTest::newRow("admit, Cancel") << true << "sp_Adm_UpdateWatcher" << int(vbCancel);
    QTest::newRow("admit, Retry, then Cancel") << true << "sp_Adm_UpdateWatcher" << int(vbRetry);
    QTest::newRow("admit, a failure after the watcher's row was written") << true << "after the insert" << int(vbCancel);
    QTest::newRow("discharge, Cancel") << false << "sp_Adm_DischargeWatcher" << int(vbCancel);
    QTest::newRow("discharge, Retry, then Cancel") << false << "sp_Adm_DischargeWatcher" << int(vbRetry);
}

void tst_Watcher::failedSaveRollsBackAndAsks()
{
    QFETCH(bool, admit);
    QFETCH(QString, failing);
    QFETCH(int, answer);
    Conn& conn = db->conn();
    if (!admit)
        insertWatcher(conn, QStringLiteral("3"), ConfinedIDNum, QStringLiteral("SANTOS"));
    frmWatcher& w = open(admit);
    if (admit)
        fillWatcher(w);
    else
        pickWatcher(w, QStringLiteral("3"));

    const QString replaced = failing == QLatin1String("after the insert") ? QStringLiteral("sp_Adm_UpdateWatcher") : failing;
    const QString database = QStringLiteral("Patient_Data");
    std::optional<ProcFunction> original;
    auto restore = [&] {
        if (original)
            Procedures::add(database, replaced, *original);
        original.reset();
    };
    const auto restoreAtEnd = qScopeGuard(restore);
    int attempts = 0;
    original = *Procedures::find(database + QStringLiteral("..") + replaced);
    const bool afterInsert = replaced != failing;
    Procedures::add(database, replaced, [&attempts, afterInsert, first = *original](Conn& c, const QVariantList& args) {
        ++attempts;
        if (!afterInsert)
            throw DbError(QStringLiteral("Injected failure."));
        first(c, args);
        c.execute(QStringLiteral("SELECT Missing FROM Patient_Data.tbNoSuchTable"));
        return ProcResult{};
    });
    const QString message = admit ? QStringLiteral("Unable to save admission successfully...")
                                  : QStringLiteral("Unable to discharge successfully...");
    prompts->expectMessage(message, answer);
    if (answer == vbRetry)
        prompts->expectMessage(message, vbCancel);
    w.cmdOptions[0].click();
    prompts->verify();
    QCOMPARE(attempts, answer == vbRetry ? 2 : 1);
    const ScriptedPrompt::Shown& asked = prompts->shown().last();
    QCOMPARE(asked.buttons, int(vbRetryCancel));
    QCOMPARE(asked.icon, 0);
    QCOMPARE(asked.title, QString());
    QVERIFY(w.isVisible());
    if (admit)
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmWatcherMaster")), 0);
    else
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmWatcherMaster WHERE DcrRoomID IS NOT NULL")), 0);
    QCOMPARE(count(QStringLiteral("SELECT BedsLeft AS N FROM Build_File.tbCoRoom WHERE RoomID = ?"), {WatcherRoom}), 2);
    QCOMPARE(db->conn()
                 .query(QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = ?"), {LogSequence})
                 .text(QStringLiteral("Remarks")),
             QString());

    // The trouble over, the clerk saves again: written as a first save would write it, the
    // numbers drawn for the failed attempts given back.
    restore();
    w.cmdOptions[0].click();
    prompts->verify();
    QVERIFY(!w.isVisible());
    if (admit) {
        QCOMPARE(w.watcherNumber(), qint64(1));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmWatcherMaster WHERE watcherID = '1'")), 1);
    } else {
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmWatcherMaster WHERE DcrDate IS NULL")), 0);
    }
}

void tst_Watcher::exitAsksAndClosingResets()
{
    handOver().WatcherRoomPreset = true;
    frmWatcher& w = FormBase::shared<frmWatcher>();
    w.setRoomID(WatcherRoom);
    open(true);
    fillWatcher(w);
    prompts->expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), vbNo);
    w.cmdOptions[1].click();
    prompts->verify();
    QVERIFY(w.isVisible());
    QCOMPARE(w.txtPatientName[4].text(), QStringLiteral("O'BRIEN"));
    QCOMPARE(prompts->shown().last().icon, int(vbQuestion));
    // Escape asks the same.
    prompts->expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), vbYes);
    w.txtRelation->setFocus();
    QTest::keyClick(w.txtRelation, Qt::Key_Escape);
    prompts->verify();
    QVERIFY(!w.isVisible());
    QCOMPARE(handOver().WatcherRoomPreset, false);
    QCOMPARE(w.HospNumWatcher(), QString());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmWatcherMaster")), 0);
}

// The clerk keeps a reserved room out (No), then clicks Save: the room is asked about again.
void tst_Watcher::refusedRoomIsCheckedAgainAtSave()
{
    db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, MiddleName, "
                                      "RoomID, Accomodation, Clerk, Remarks, DateReserved, EndDateReserved, Status) "
                                      "VALUES ('1', 'SANTOS', 'ANA', '', ?, '', 'ADMIN', '', ?, ?, '')"),
                       {WatcherRoom, SqlDate::bind(Today.addDays(-1)), SqlDate::bind(Today.addDays(1))});
    open(true).Unload();
    frmWatcher& w = open(true);
    fillNames(w);
    w.txtRoom[0].setText(WatcherRoom);
    prompts->expectMessage(QStringLiteral("This room is reserved by ANA  SANTOS"), vbNo);
    QVERIFY(!leaveWithTab(w, &w.txtRoom[0]));
    prompts->verify();
    // The message box took the window's activation and did not hand it back; the click on Save
    // brings the window back with the focus on Save.
    QApplication::setActiveWindow(nullptr);
    QVERIFY(!QApplication::focusWidget());
    prompts->expectMessage(QStringLiteral("This room is reserved by ANA  SANTOS"), vbNo);
    QTest::mouseClick(&w.cmdOptions[0], Qt::LeftButton);
    QApplication::setActiveWindow(&w);
    prompts->verify();
    QCOMPARE(QApplication::focusWidget(), &w.txtRoom[0]);
    QVERIFY(w.isVisible());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmWatcherMaster")), 0);
}

void tst_Watcher::saveAfterARefusedRoomChecksTheBox_data()
{
    QTest::addColumn<QString>("typed");    // empty: the box emptied and the search button's list closed
    QTest::addColumn<QString>("atSave");
    QTest::newRow("an unknown code") << "ZZ9" << "Invalid Room!";
    QTest::newRow("the search button's list closed over an emptied box") << "" << "Please assign a room for the watcher...";
}

// The mother's full room taken as an additional bed, then a check at the box that takes no room:
// the save checks the box again and writes nothing, of the room taken before least of all. A free
// room taken then is saved as a regular bed at the watcher's rate of that room.
void tst_Watcher::saveAfterARefusedRoomChecksTheBox()
{
    QFETCH(QString, typed);
    QFETCH(QString, atSave);
    frmWatcher& w = open(true);
    fillNames(w);
    w.txtRoom[0].setText(MotherRoom);
    prompts->expectMessage(QStringLiteral("already occupied"), vbYes);
    QVERIFY(leaveWithTab(w, &w.txtRoom[0]));
    prompts->verify();
    if (typed.isEmpty()) {
        prompts->onModal(QStringLiteral("frmRoomList"), [](QDialog& list) {
            QTest::keyClick(static_cast<frmPickList&>(list).txtSearchStr, Qt::Key_Escape);
        });
        w.txtRoom[0].setFocus();
        w.txtRoom[0].clear();
        w.cmdSearch->click();
        QCoreApplication::processEvents();
    } else {
        prompts->expectMessage(QStringLiteral("Invalid Room!"), vbOK);
        w.txtRoom[0].setText(typed);
        QVERIFY(!leaveWithTab(w, &w.txtRoom[0]));
    }
    prompts->verify();

    prompts->expectMessage(atSave, vbOK);
    w.cmdOptions_Click(0);
    prompts->verify();
    QVERIFY(w.isVisible());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmWatcherMaster")), 0);

    // The clerk comes back to the window the list or the message left.
    QApplication::setActiveWindow(&w);
    w.txtRoom[0].setText(FreeRoom);
    QVERIFY(leaveWithTab(w, &w.txtRoom[0]));
    w.cmdOptions_Click(0);
    prompts->verify();
    QVERIFY(!w.isVisible());
    const Recordset rs = db->conn().query(
        QStringLiteral("SELECT RoomID, AdditionalBed, Roomrate FROM Patient_Data.tbAdmWatcherMaster WHERE IDNum = ?"),
        {ConfinedIDNum});
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.text(QStringLiteral("RoomID")), FreeRoom);
    QCOMPARE(rs.text(QStringLiteral("AdditionalBed")), QStringLiteral("0"));
    QCOMPARE(rs.moneyOrZero(QStringLiteral("Roomrate")), Money::fromUnits(12000000));
}

// The two-bed room holds other patients' watchers, or is closed. The clerk types the room and
// leaves the box, then saves: with the keyboard, so that the focus does not come back to the box,
// the save checks a room the box check refused, and asks nothing about one it accepted; with the
// mouse, the press takes the focus from a box that refused, the box asks again while the clerk
// lets the button go, and its answer decides whether the save runs, once.
void tst_Watcher::roomCheckAtTheBoxAndAtSave_data()
{
    QTest::addColumn<int>("staying");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QList<int>>("atTheBox");
    QTest::addColumn<QList<int>>("atSave");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("additionalBed");
    QTest::addColumn<bool>("byMouse");

    using L = QList<int>;
    for (const bool byMouse : {false, true}) {
        const char* pressed = byMouse ? "by the mouse" : "by the keyboard";
        QTest::addRow("a free bed: no question, a regular bed, %s", pressed) << 1 << "A" << L{} << L{} << true << "0" << byMouse;
        QTest::addRow("full, Yes: an additional bed, %s", pressed) << 2 << "A" << L{vbYes} << L{} << true << "1" << byMouse;
        QTest::addRow("full, No, then No at the save, %s", pressed) << 2 << "A" << L{vbNo} << L{vbNo} << false << "" << byMouse;
        QTest::addRow("full, No, then Yes at the save, %s", pressed) << 2 << "A" << L{vbNo} << L{vbYes} << true << "1" << byMouse;
        QTest::addRow("defective: refused at the box and at the save, %s", pressed)
            << 1 << "D" << L{vbOK} << L{vbOK} << false << "" << byMouse;
    }
}

void tst_Watcher::roomCheckAtTheBoxAndAtSave()
{
    QFETCH(int, staying);
    QFETCH(QString, status);
    QFETCH(QList<int>, atTheBox);
    QFETCH(QList<int>, atSave);
    QFETCH(bool, saved);
    QFETCH(QString, additionalBed);
    QFETCH(bool, byMouse);
    Conn& conn = db->conn();
    for (int n = 0; n < staying; ++n)
        insertWatcher(conn, QString::number(90 + n), MotherIDNum, QStringLiteral("SANTOS"));
    DischargeRecords::recountBeds(conn, WatcherRoom);
    conn.execute(QStringLiteral("UPDATE Build_File.tbCoRoom SET RoomStatus = ?, Remarks = 'NO WATER' WHERE RoomID = ?"),
                 {status, WatcherRoom});
    const QString question =
        status == QLatin1String("A")
            ? QStringLiteral("Warning! The room is already occupied by SANTOS, MARIA CRUZ (%1). Do you want to continue?")
                  .arg(MotherIDNum)
            : QStringLiteral("Room %1 cannot take a patient: its status is Defective (NO WATER). "
                             "Kindly coordinate to House Keeping department.")
                  .arg(WatcherRoom);

    // The window opened once before, for nothing.
    open(true).Unload();
    frmWatcher& w = open(true);
    fillNames(w);
    w.txtRoom[0].setText(WatcherRoom);
    for (int answer : atTheBox)
        prompts->expectMessage(question, answer);
    QCOMPARE(leaveWithTab(w, &w.txtRoom[0]), atTheBox.isEmpty() || atTheBox.first() == vbYes);
    prompts->verify();
    for (int i = 0; i < atSave.size(); ++i) {
        prompts->expectMessage(question, atSave[i]);
        if (byMouse && i == 0)
            prompts->meanwhile(releaseOnTheQuestion);
    }
    if (!byMouse) {
        w.cmdOptions_Click(0);
    } else {
        QTest::mousePress(&w.cmdOptions[0], Qt::LeftButton);
        if (atSave.isEmpty())
            QTest::mouseRelease(&w.cmdOptions[0], Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    prompts->verify();
    QCOMPARE(w.isVisible(), !saved);
    const Recordset rs = conn.query(QStringLiteral("SELECT AdditionalBed, Roomrate FROM Patient_Data.tbAdmWatcherMaster "
                                                   "WHERE IDNum = ?"),
                                    {ConfinedIDNum});
    QCOMPARE(rs.RecordCount(), saved ? 1 : 0);
    if (saved) {
        QCOMPARE(rs.text(QStringLiteral("AdditionalBed")), additionalBed);
        QCOMPARE(rs.moneyOrZero(QStringLiteral("Roomrate")), Money::fromUnits(15000000));
    } else {
        QCOMPARE(QApplication::focusWidget(), &w.txtRoom[0]);
    }
}

void tst_Watcher::pickList_data()
{
    QTest::addColumn<QString>("handedIn");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("nothing handed in: every watcher of the admission") << "" << QStringList{"2", "5", "11"};
    QTest::newRow("a name's beginning, any letter case") << "san" << QStringList{"2", "11"};
    QTest::newRow("blanks around the name are not sent") << "  SANTOS  " << QStringList{"2", "11"};
    QTest::newRow("an apostrophe") << "O'B" << QStringList{"5"};
    QTest::newRow("no match") << "XAVIER" << QStringList{};
}

void tst_Watcher::pickList()
{
    QFETCH(QString, handedIn);
    QFETCH(QStringList, listed);
    Conn& conn = db->conn();
    insertWatcher(conn, QStringLiteral("11"), ConfinedIDNum, QStringLiteral("SANTOS"));
    insertWatcher(conn, QStringLiteral("2"), ConfinedIDNum, QStringLiteral("SANTOS"), SqlDate::bind(Today.addDays(-1)));
    insertWatcher(conn, QStringLiteral("5"), ConfinedIDNum, QStringLiteral("O'BRIEN"));
    insertWatcher(conn, QStringLiteral("6"), MotherIDNum, QStringLiteral("SANTOS"));
    handOver().WatcherID = QStringLiteral("99");

    frmWatchersList& list = FormBase::shared<frmWatchersList>();
    list.watcherID = handedIn;
    list.IdNum = ConfinedIDNum;
    QStringList shown;
    QString total;
    bool gridEnabled = false;
    prompts->onModal(QStringLiteral("frmWatchersList"), [&](QDialog& window) {
        auto& w = static_cast<frmWatchersList&>(window);
        QCOMPARE(handOver().WatcherID, QString());
        QCOMPARE(w.txtWatcherID->text(), handedIn);
        for (int row = 0; row < w.grdReferredFrom->rowCount(); ++row)
            shown << w.grdReferredFrom->item(row, 0)->text();
        total = w.lblTotal->text();
        gridEnabled = w.grdReferredFrom->isEnabled();
        QVERIFY(!w.cmdFind->isEnabled());
        if (w.grdReferredFrom->rowCount() > 0) {
            w.grdReferredFrom->setCurrentCell(w.grdReferredFrom->rowCount() - 1, 0);
            w.cmdSelect->click();
        } else {
            w.cmdCancel->click();
        }
    });
    list.Show(true);
    prompts->verify();
    QCOMPARE(shown, listed);
    QCOMPARE(total, QString::number(listed.size()));
    QCOMPARE(gridEnabled, !listed.isEmpty());
    QCOMPARE(list.watcherID, listed.isEmpty() ? QString() : listed.last());
    if (listed.isEmpty())
        QCOMPARE(list.CompleteName, QString());
    else if (listed.last() == QLatin1String("5"))
        QCOMPARE(list.CompleteName, QStringLiteral("O'BRIEN, MARIA CRUZ"));
    else
        QCOMPARE(list.CompleteName, QStringLiteral("SANTOS, MARIA CRUZ"));
    QCOMPARE(list.IdNum, ConfinedIDNum);
}

// Watchers numbered past what 32 bits hold are listed in the order of their numbers, on both engines.
void tst_Watcher::numbersPastThirtyTwoBitsKeepTheirOrder()
{
    Conn& conn = db->conn();
    for (const char* number : {"9999999991", "7", "2147483648"})
        insertWatcher(conn, QLatin1String(number), ConfinedIDNum, QStringLiteral("SANTOS"));
    const QList<std::pair<const char*, QVariantList>> lists{{"Patient_Data..sp_Adm_Loadwatcherlist", {ConfinedIDNum}},
                                                           {"Patient_Data..sp_Adm_LoadwatcherlistByName", {"SAN", ConfinedIDNum}}};
    for (const auto& [procedure, args] : lists) {
        const Recordset rows = conn.proc(QLatin1String(procedure), args);
        QStringList listed;
        for (const QVariantList& row : rows.rows())
            listed << row.first().toString();
        QCOMPARE(listed, (QStringList{"7", "2147483648", "9999999991"}));
    }
}

} // namespace tst_watcher

KORVIS_TEST_MAIN(tst_watcher::tst_Watcher)
#include "tst_watcher.moc"
