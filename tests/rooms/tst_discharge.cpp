/*
 * Drives the discharge window through scripted dialogs against a test database and checks what it
 * shows, how its choices interact, and what its save writes or refuses to write. Each test slot
 * starts from init, which loads the admission fixture, a clerk with a hashed password, three
 * hospitals and one fixed reading on both the workstation and server clocks. Each slot ends in
 * cleanup, which releases the shared window before the session it was built on. openWindow opens
 * an admission and loads the one shared frmDischarge. pressSave and saveAsTheClerkWould queue the
 * answers to the password dialog and both messages before clicking Save, then verify the script.
 * Failures and other stations are played by swapping stored procedures in Procedures under a scope
 * guard and by second connections, some on a thread of their own.
 */
#include "AdmissionFixture.h"
#include "AdmissionFormSession.h"
#include "ScriptedPrompt.h"
#include "StoredRows.h"
#include "TestMain.h"
#include "TestPasswords.h"
#include "core/SiteSettings.h"
#include "platform/Clock.h"
#include "platform/components/RecordLock.h"
#include "platform/components/clsAdmission.h"
#include "platform/components/frmUserLogin.h"
#include "platform/sql/DbError.h"
#include "platform/sql/Procedures.h"
#include "platform/ui/OptionButtons.h"
#include "platform/suite/DischargeRecords.h"
#include "platform/suite/Suite.h"
#include "rooms/frmDischarge.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextEdit>
#include <QTimeEdit>
#include <QtTest>

#include <future>
#include <thread>

namespace tst_discharge {

using namespace AdmissionFixture;

namespace {

// The employee ID init inserts as an active, non-supervisor clerk of department 1; a successful
// save records it as discharge clerk, confirming user and the discharge record's user ID.
const QString Clerk = QStringLiteral("CLERK1");
// Checked by the password dialog against the hash init stores for Clerk; confirmPassword types it
// unless a test passes another, as the wrong-password refusal does.
const QString Password = QStringLiteral("Mabuhay-2024!");
// The single reading init gives both clocks, 10:15:20 in the morning; a clock-mode discharge saved
// at it is stored at 10:15 with the seconds dropped, while the transfer date keeps all of it.
const QDateTime Today(QDate(2024, 5, 3), QTime(10, 15, 20));

// Registers, ahead of the click on Save, how the modal login dialog is answered: the handler fills
// the password box and clicks OK, so the dialog closes through its own check.
void confirmPassword(ScriptedPrompt& prompts, const QString& password = Password)
{
    // The handler casts the dialog to frmUserLogin, so whatever is shown under this name has to be
    // one.
    prompts.onModal(QStringLiteral("frmValidateUser"), [password](QDialog& window) {
        auto& form = static_cast<frmUserLogin&>(window);
        form.txtPassword->setText(password);
        QTest::mouseClick(form.cmdOK, Qt::LeftButton);
    });
}

// A procedure that fails whenever it is called, until the guard puts the original back.
auto failingProcedure(const QString& database, const QString& name)
{
    // Copied by value before add() overwrites the entry, so the guard can restore exactly the
    // procedure that was registered; find takes the joined database..name key while add takes the
    // two apart.
    const ProcFunction original = *Procedures::find(database + QStringLiteral("..") + name);
    // Every call throws DbError, so whichever step of the save calls this procedure becomes the
    // step that fails.
    Procedures::add(database, name, [](Conn&, const QVariantList&) -> ProcResult {
        throw DbError(QStringLiteral("Injected failure."));
    });
    // The guard captures database, name and original by value and so outlives this function; the
    // caller must keep it in a named variable, because a discarded guard would be destroyed at
    // once and restore the procedure immediately.
    return qScopeGuard([=] { Procedures::add(database, name, original); });
}

} // namespace

// The discharge window: what it loads, how its choices hold together, and the save with its
// refusals and failures.
class tst_Discharge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs init before each test function and cleanup after it, so no test sees another's
    // rows, clocks, site settings or scripted prompts.
    void init();
    void cleanup();

    void loadShowsTheAdmission_data();
    void loadShowsTheAdmission();
    void listModeSelectsTheStoredCodes_data();
    void listModeSelectsTheStoredCodes();
    void clicksKeepResultAndDispositionTogether_data();
    void clicksKeepResultAndDispositionTogether();
    void hospitalSearchListsEveryActiveHospital();
    void clockDatesTheDischargeAcrossMidnight();
    void dayOfTheSavedDischarge_data();
    void dayOfTheSavedDischarge();
    void editKeepsTheStoredMoment_data();
    void editKeepsTheStoredMoment();
    void editKeepsEveryStoredValue_data();
    void editKeepsEveryStoredValue();
    void editKeepsACodeNoChoiceHolds_data();
    void editKeepsACodeNoChoiceHolds();
    void storedDoctorLeftAloneIsKept_data();
    void storedDoctorLeftAloneIsKept();
    void dischargeNeverBeforeItsAdmission_data();
    void dischargeNeverBeforeItsAdmission();
    void newDischargeIsDatedByTheServersClock_data();
    void newDischargeIsDatedByTheServersClock();
    void secondOpeningForAnotherPatient_data();
    void secondOpeningForAnotherPatient();
    void editableDatesAreBounded_data();
    void editableDatesAreBounded();
    void saveWritesTheDischarge_data();
    void saveWritesTheDischarge();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void failureAtEachStepLeavesNoTrace_data();
    void failureAtEachStepLeavesNoTrace();
    void dischargeOfAnAdmissionTakenOverWritesNothing();
    void dischargeAndWatcherFromTwoStations_data();
    void dischargeAndWatcherFromTwoStations();
    void datesKeepToTheTransfers_data();
    void datesKeepToTheTransfers();
    void transferSavedElsewhereMeanwhileRefusesTheDischarge();
    void exitAsksFirst();

private:
    // Opens the admission on the session's admission object first and only then loads the shared
    // window, so Load reads the admission just opened; an admission that fails to open ends the
    // whole run through qFatal.
    frmDischarge& openWindow(const QString& IDNum);
    // Runs the query and reads integer column N, so every statement passed here must alias its
    // count as N.
    int count(const QString& sql, const QVariantList& values = {});
    // How-discharged button 2, which saves as code 3; saveWritesTheDischarge checks that code on
    // the record.
    void pickHowDischarged(frmDischarge& w) { w.OptMDischarge[2].click(); }
    // A transfer of the admission, dated as given, saved on the connection given.
    static void transfer(Conn& conn, const QString& IDNum, const QDateTime& when);
    // What the discharge writes of the admission: its discharge date and its discharge records.
    QString dischargeAsStored(const QString& IDNum);
    // Chooses a result and how discharged, saves with the password and Yes, and sees it saved.
    void saveAsTheClerkWould(frmDischarge& w);
    // Saves what the window shows, with the password and Yes, and sees it saved.
    void pressSave(frmDischarge& w);
    // The discharged patient's discharge with everything a discharge stores filled in.
    void storeWholeDischarge(bool listMode);
    // Reads column Moment, so each query passed here aliases the date it wants as Moment.
    QDateTime storedMoment(const QString& sql, const QString& IDNum);

    // The test database session, rebuilt for every test; it provides the connection, the admission
    // object and openAnother for second stations.
    std::unique_ptr<AdmissionFormSession> db;
    // Scripted answers to the window's dialogs and messages: tests queue them before a click and
    // verify them after it.
    std::unique_ptr<ScriptedPrompt> prompts;
};

void tst_Discharge::init()
{
    // A fresh session per test, so rows written by one test never reach the next.
    db = std::make_unique<AdmissionFormSession>();
    Conn& conn = db->conn();
    // Fixture rows from AdmissionFixture go in first; the statements below and every test build on
    // them.
    insertAll(conn);
    // The stored hash is made from Password, so the text confirmPassword types matches it.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName, MiddleName, Position, "
                                "PasswordHash, IsSupervisor, Active) VALUES (?, 'REYES', 'ANA', 'CRUZ', 'Clerk', ?, 0, 1)"),
                 {Clerk, testPasswordHash(Password)});
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUserDepartment (EmployeeID, DeptCode) VALUES (?, '1')"), {Clerk});
    // Two hospitals with status A and one with status I; the hospital search is expected to list
    // only the two active ones.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoHospital (HospitalID, HospitalName, Status) VALUES (?, ?, ?)"),
               {{"H01", "CEBU DOCTORS' HOSPITAL", "A"}, {"H02", "CHONG HUA HOSPITAL", "A"}, {"H03", "CLOSED CLINIC", "I"}});
    // Both clocks read the same moment; tests that need them apart, or moving, set one or both
    // again.
    Clock::setWorkstationNow(Today);
    Clock::setServerNow(Today);
    // Buttons for result and disposition, and a discharge date the clerk cannot edit, are the
    // defaults every test starts from; tests switch these settings before openWindow.
    siteSettings().AllowShowNewResult = false;
    siteSettings().AllowEditAdmissionDate = false;
    // Created last and reset first in cleanup, before the session goes.
    prompts = std::make_unique<ScriptedPrompt>();
}

void tst_Discharge::cleanup()
{
    // Shared forms are released before the prompt script and the session go away, the reverse of
    // the order init builds them in.
    FormBase::releaseAll();
    prompts.reset();
    db.reset();
    // Invalid QDateTimes undo the fixed readings init set.
    Clock::setWorkstationNow({});
    Clock::setServerNow({});
}

frmDischarge& tst_Discharge::openWindow(const QString& IDNum)
{
    // Receives the hospital number OpenAdmission looks up; the tests take patient numbers from the
    // fixture instead.
    QString hospNum;
    if (!db->admission().OpenAdmission(IDNum, hospNum))
        qFatal("The admission did not open.");
    // shared() returns the same frmDischarge on every call until it is released, which
    // secondOpeningForAnotherPatient checks by address; Load must follow every open so the window
    // shows the admission just opened.
    frmDischarge& w = FormBase::shared<frmDischarge>();
    w.Load();
    return w;
}

int tst_Discharge::count(const QString& sql, const QVariantList& values)
{
    return db->conn().query(sql, values).integer(QStringLiteral("N"));
}

void tst_Discharge::loadShowsTheAdmission_data()
{
    // Each row stores a result and a disposition code on the patient, then gives what the window
    // must show: caption, status, the selected button of each group (-1 for none), whether the
    // transfer frame shows, and the discharge day.
    QTest::addColumn<QString>("IDNum");
    QTest::addColumn<QVariant>("result");
    QTest::addColumn<QVariant>("disposition");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("selectedResult");
    QTest::addColumn<int>("selectedDisposition");
    QTest::addColumn<bool>("transferShown");
    QTest::addColumn<QDate>("dischargeDay");

    const QDate today = Today.date();
    // Null codes on a confined patient select the first button of each group, so a new discharge
    // starts with a result and a disposition chosen.
    QTest::newRow("confined") << ConfinedIDNum << QVariant() << QVariant() << "Discharge Patient" << "Confined" << 0 << 0
                              << false << today;
    // Result 2 selects result button 1 and disposition 1 selects button 0: a button's index is its
    // code less one; the day is the stored discharge day, not the clock's.
    QTest::newRow("discharged") << DischargedIDNum << QVariant("2") << QVariant("1") << "Edit Discharge" << "Discharged" << 1
                                << 0 << false << QDate(2023, 11, 6);
    // Result 4, which the click test calls died, with disposition 2 loads as disposition button 1
    // alone, the result cleared and the transfer frame shown.
    QTest::newRow("died, then transferred") << ConfinedIDNum << QVariant("4") << QVariant("2") << "Discharge Patient"
                                            << "Confined" << -1 << 1 << true << today;
    // A stored code no button holds chooses none; it is named beside the buttons and kept.
    QTest::newRow("not autopsied, unknown disposition") << ConfinedIDNum << QVariant("6") << QVariant("6")
                                                        << "Discharge Patient" << "Confined" << 5 << -1 << false << today;
    // Codes are matched as text: disposition 01 selects nothing although the button at index 0
    // holds 1, and result X selects nothing either.
    QTest::newRow("codes that are no option") << ConfinedIDNum << QVariant("X") << QVariant("01") << "Discharge Patient"
                                              << "Confined" << -1 << -1 << false << today;
}

void tst_Discharge::loadShowsTheAdmission()
{
    QFETCH(QString, IDNum);
    QFETCH(QVariant, result);
    QFETCH(QVariant, disposition);
    QFETCH(QString, caption);
    QFETCH(QString, status);
    QFETCH(int, selectedResult);
    QFETCH(int, selectedDisposition);
    QFETCH(bool, transferShown);
    QFETCH(QDate, dischargeDay);
    // The codes are stored before the window opens; the selections checked below follow from them.
    db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET ResultID = ?, DispositionID = ? WHERE IDNum = ?"),
                       {result, disposition, IDNum});

    frmDischarge& w = openWindow(IDNum);

    QCOMPARE(w.windowTitle(), caption);
    QCOMPARE(w.txtAdmStatus->text(), status);
    QCOMPARE(w.txtIDNum->text(), IDNum);
    QCOMPARE(selectedOption(w.optResults), selectedResult);
    QCOMPARE(selectedOption(w.optDisposition), selectedDisposition);
    QCOMPARE(selectedOption(w.OptMDischarge), -1);
    // isHidden rather than isVisible, because the window is never shown here and isVisible would
    // be false for every child of a hidden window.
    QCOMPARE(!w.fraTransferred->isHidden(), transferShown);
    // An edited discharge keeps its stored day, and so does the date of death.
    QCOMPARE(w.dtpDcrDate->date(), dischargeDay);
    // The death date starts on the discharge day, and its time at midnight.
    QCOMPARE(w.dtpDeathDate->date(), dischargeDay);
    QCOMPARE(w.dtpDeathTime->time(), QTime(0, 0));
    QVERIFY(w.txtRemarks->toPlainText().isEmpty());
    QVERIFY(w.txtHospID->text().isEmpty());
    QVERIFY(w.FraResult->isHidden());
    // Disabled because init turns AllowEditAdmissionDate off: in clock mode the clerk cannot move
    // the discharge day.
    QVERIFY(!w.dtpDcrDate->isEnabled());
    for (QDateEdit* date : {w.dtpAdmDate, w.dtpDcrDate, w.dtpDeathDate})
        QCOMPARE(date->displayFormat(), QStringLiteral("MM/dd/yyyy"));
    // Times to the minute, on the 12-hour clock.
    for (QTimeEdit* time : {w.dtpAdmTime, w.dtpDcrTime, w.dtpDeathTime})
        QCOMPARE(time->displayFormat(), QStringLiteral("hh:mm AP"));
    if (IDNum == ConfinedIDNum) {
        // The name box shows the last name as stored on the master row of the patient's hospital
        // number.
        QCOMPARE(w.txtPatientName[0].text(), db->conn().query(QStringLiteral("SELECT LastName FROM Patient_Data.tbMaster WHERE HospNum = ?"), {ConfinedHospNum}).text(QStringLiteral("LastName")));
        QCOMPARE(w.txtRoom->text(), ConfinedRoom);
        QCOMPARE(w.txtDoctorID->text(), QStringLiteral("D101"));
        QCOMPARE(selectedOption(w.optSex), 1);
        QCOMPARE(w.dtpAdmDate->date(), ConfinedAdmissionDate.date());
        QCOMPARE(w.dtpAdmTime->time(), ConfinedAdmissionDate.time());
        // Clock mode: the discharge time is the server's.
        QCOMPARE(w.dtpDcrTime->time().toString(QStringLiteral("hh:mm")), Today.time().toString(QStringLiteral("hh:mm")));
        // The running timer keeps the discharge time following the server clock while the window
        // is open; clockDatesTheDischargeAcrossMidnight ticks it by hand.
        QVERIFY(w.TimerDischargeTime->isActive());
    } else {
        // An edited discharge shows its own time, and no clock moves it.
        QCOMPARE(w.dtpDcrTime->time(), QTime(15, 30));
        QVERIFY(!w.TimerDischargeTime->isActive());
    }
}

void tst_Discharge::listModeSelectsTheStoredCodes_data()
{
    // Each row stores result and disposition codes, then gives the texts both lists must show,
    // whether the death fields show, and how many entries the result list holds.
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("disposition");
    QTest::addColumn<QString>("resultText");
    QTest::addColumn<QString>("dispositionText");
    QTest::addColumn<bool>("deathShown");
    QTest::addColumn<int>("results");   // entries of the result list

    QTest::newRow("codes after the gap") << "7" << "5" << "Expired" << "Against Medical Advice" << true << 6;
    // A code the site no longer offers stands in an entry of its own, by its description.
    QTest::newRow("code in the gap") << "3" << "2" << "Unimproved" << "Transferred" << false << 7;
    // A code in no table adds an entry of its own, shown as the bare code, so the list again holds
    // seven; only the Expired code 7 shows the death fields.
    QTest::newRow("a code no table has") << "12" << "2" << "12" << "Transferred" << false << 7;
    // Empty codes select no entry: both lists show empty text and cmbResultID gives an empty
    // string.
    QTest::newRow("no codes") << "" << "" << "" << "" << false << 6;
    // Codes 1 and 1 are the first entry of each list, the same entry index 0 selects further down.
    QTest::newRow("first entries") << "1" << "1" << "Recovered" << "Discharged" << false << 6;
}

void tst_Discharge::listModeSelectsTheStoredCodes()
{
    QFETCH(QString, result);
    QFETCH(QString, disposition);
    QFETCH(QString, resultText);
    QFETCH(QString, dispositionText);
    QFETCH(bool, deathShown);
    QFETCH(int, results);
    Conn& conn = db->conn();
    // Result 3 is no longer offered, and 7 is the site's own.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbAdmResult SET Status = 0 WHERE ResultID = '3'"));
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmResult (ResultID, Result, Status) VALUES ('7', 'Expired', 1)"));
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET ResultID = ?, DispositionID = ? WHERE IDNum = ?"),
                 {result, disposition, ConfinedIDNum});
    siteSettings().AllowShowNewResult = true;

    frmDischarge& w = openWindow(ConfinedIDNum);

    // List mode shows the lists in FraResult and hides the button frames Frame4 and Frame5.
    QVERIFY(!w.FraResult->isHidden());
    QVERIFY(w.Frame4->isHidden());
    QVERIFY(w.Frame5->isHidden());
    // The disposition list stays at five entries whatever is stored, since only the result table
    // is altered here.
    QCOMPARE(w.cmbResult->count(), results);
    QCOMPARE(w.cmbDisposition->count(), 5);
    QCOMPARE(w.cmbResult->currentText(), resultText);
    QCOMPARE(w.cmbDisposition->currentText(), dispositionText);
    // cmbResultID gives the code behind the current entry: the stored code itself, 12 included, or
    // empty when nothing is selected.
    QCOMPARE(w.cmbResultID(), resultText.isEmpty() ? QString() : result);
    QCOMPARE(!w.fraDeathDate->isHidden(), deathShown);

    // Choosing another result hides the death fields; "expired" in other letters does not count.
    w.cmbResult->setCurrentIndex(0);
    // Each index change is followed by cmbResult_Click, the handler that shows or hides the death
    // fields.
    w.cmbResult_Click();
    QVERIFY(w.fraDeathDate->isHidden());
    QCOMPARE(w.cmbResultID(), QStringLiteral("1"));
    // Only the display text of entry 1 is renamed, its code left as it was, so the hidden death
    // frame shows this lowercase text is not taken for Expired.
    w.cmbResult->setItemText(1, QStringLiteral("expired"));
    w.cmbResult->setCurrentIndex(1);
    w.cmbResult_Click();
    QVERIFY(w.fraDeathDate->isHidden());
}

void tst_Discharge::clicksKeepResultAndDispositionTogether_data()
{
    // Each click is a letter and a button index: D for disposition, R for result, so D3 clicks
    // disposition button 3.
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("disposition");
    QTest::addColumn<bool>("transferShown");

    QTest::newRow("autopsied selects died") << QStringList{"D3"} << 3 << 3 << false;
    // With disposition 3 selected, clicking result 1 falls back to result 3, so the pair stays 3
    // and 3.
    QTest::newRow("improved snaps back while autopsied") << QStringList{"D3", "R1"} << 3 << 3 << false;
    // Disposition 0 releases that tie, and the next click on result 1 holds.
    QTest::newRow("discharged frees the results") << QStringList{"D3", "R1", "D0", "R1"} << 1 << 0 << false;
    // Result 3 clears disposition 1, yet the transfer frame and the hospital typed into it stay.
    QTest::newRow("died clears transferred, fields stay") << QStringList{"D1", "R3"} << 3 << -1 << true;
    QTest::newRow("died clears absconded") << QStringList{"D2", "R3"} << 3 << -1 << false;
    QTest::newRow("died clears against advice") << QStringList{"D4", "R3"} << 3 << -1 << false;
    QTest::newRow("died keeps discharged") << QStringList{"R3"} << 3 << 0 << false;
    QTest::newRow("died keeps autopsied") << QStringList{"D3", "R3"} << 3 << 3 << false;
    QTest::newRow("transferred clears died") << QStringList{"R3", "D1"} << -1 << 1 << true;
    QTest::newRow("discharged hides the hospital") << QStringList{"D1", "D0"} << 0 << 0 << false;
}

void tst_Discharge::clicksKeepResultAndDispositionTogether()
{
    QFETCH(QStringList, clicks);
    QFETCH(int, result);
    QFETCH(int, disposition);
    QFETCH(bool, transferShown);
    frmDischarge& w = openWindow(ConfinedIDNum);

    // Replays the clicks in order; after a click on disposition 1 the hospital is filled as a
    // clerk would, so the last check can tell whether it was emptied again.
    for (const QString& click : clicks) {
        // mid(1) drops the letter: D3 gives 3.
        const int index = click.mid(1).toInt();
        if (click.startsWith(u'D')) {
            w.optDisposition[index].click();
            if (index == 1) {
                w.txtHospID->setText(QStringLiteral("H01"));
                w.txtHospitalName->setText(QStringLiteral("CEBU DOCTORS' HOSPITAL"));
            }
        } else {
            w.optResults[index].click();
        }
    }

    QCOMPARE(selectedOption(w.optResults), result);
    QCOMPARE(selectedOption(w.optDisposition), disposition);
    QCOMPARE(!w.fraTransferred->isHidden(), transferShown);
    // Leaving "Transferred" empties the hospital; a clearing by "Died" keeps it.
    QCOMPARE(w.txtHospID->text().isEmpty(), !transferShown);
}

void tst_Discharge::hospitalSearchListsEveryActiveHospital()
{
    frmDischarge& w = openWindow(ConfinedIDNum);
    // Disposition 1 shows the transfer frame that holds the search.
    w.optDisposition[1].click();
    // An ID matching no hospital; the search is still expected to list every active one.
    w.txtHospID->setText(QStringLiteral("ZZZ"));

    w.cmdSearchHosp->click();

    QVERIFY(!w.fraSearch->isHidden());
    QCOMPARE(w.grdHosp->model()->rowCount(), 2);
    // Column 0 is hidden; row 1, picked through its visible column 1, holds H02.
    QVERIFY(w.grdHosp->isColumnHidden(0));
    w.grdHosp->setCurrentIndex(w.grdHosp->model()->index(1, 1));
    // The double-click handler is called directly: it copies the row's ID and name into the boxes,
    // hides the search and empties the grid.
    w.grdHosp_DblClick();
    QVERIFY(w.fraSearch->isHidden());
    QCOMPARE(w.txtHospID->text(), QStringLiteral("H02"));
    QCOMPARE(w.txtHospitalName->text(), QStringLiteral("CHONG HUA HOSPITAL"));
    QCOMPARE(w.grdHosp->model()->rowCount(), 0);
}

// The clock dates a new discharge by one reading, day and time together: a window opened before
// midnight and saved after it is dated the new day at the new time, after the admission that
// evening, never the day it opened on at the new time.
void tst_Discharge::clockDatesTheDischargeAcrossMidnight()
{
    // An evening admission a few hours before midnight, so a discharge dated the old day at the
    // new time, 00:00, would fall before it.
    const QDateTime admitted(QDate(2026, 12, 16), QTime(20, 47, 13));
    db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AdmDate = ? WHERE IDNum = ?"),
                       {SqlDate::bind(admitted), ConfinedIDNum});
    // Two seconds to midnight: the window shows 23:59 of the old day.
    Clock::setServerNow(QDateTime(QDate(2026, 12, 16), QTime(23, 59, 58)));
    frmDischarge& w = openWindow(ConfinedIDNum);
    QCOMPARE(w.dtpDcrDate->date(), QDate(2026, 12, 16));
    QCOMPARE(w.dtpDcrTime->time(), QTime(23, 59));

    Clock::setServerNow(QDateTime(QDate(2026, 12, 17), QTime(0, 0, 24)));
    // One timer tick reads the server clock again, 24 seconds past midnight, and must move the day
    // and the time together to the new day at 00:00.
    w.TimerDischargeTime_Timer();
    QCOMPARE(w.dtpDcrDate->date(), QDate(2026, 12, 17));
    QCOMPARE(w.dtpDcrTime->time(), QTime(0, 0));
    QVERIFY(w.TimerDischargeTime->isActive());
    // Result button 0 and how-discharged button 2, then Save with the password and Yes.
    saveAsTheClerkWould(w);

    // Both the patient row and the discharge record hold the new day at 00:00, the reading's 24
    // seconds dropped.
    QCOMPARE(storedMoment(QStringLiteral("SELECT DcrDate AS Moment FROM Patient_Data.tbPatient WHERE IDNum = ?"), ConfinedIDNum),
             QDateTime(QDate(2026, 12, 17), QTime(0, 0)));
    QCOMPARE(storedMoment(QStringLiteral("SELECT DcrDate AS Moment FROM Patient_Data.tbAdmDischarge WHERE idNum = ?"), ConfinedIDNum),
             QDateTime(QDate(2026, 12, 17), QTime(0, 0)));
}

void tst_Discharge::dayOfTheSavedDischarge_data()
{
    QTest::addColumn<QString>("IDNum");
    QTest::addColumn<bool>("editableDates");
    // The reading both clocks give once the window is open, at the moment of the save.
    QTest::addColumn<QDateTime>("serverAtSave");
    QTest::addColumn<QTime>("timeByClerk");   // invalid: the clerk leaves the time alone
    // What both the patient row and the discharge record must hold as DcrDate.
    QTest::addColumn<QDateTime>("saved");

    const QDate stored(2023, 11, 6);
    // Thirty seconds past the next midnight, so the day changes between opening and saving.
    const QDateTime afterMidnight(Today.date().addDays(1), QTime(0, 0, 30));
    // An edit in clock mode keeps the stored day and 15:30 although the clock has moved on to the
    // next day.
    QTest::newRow("edit, clock past midnight") << DischargedIDNum << false << afterMidnight << QTime()
                                               << QDateTime(stored, QTime(15, 30));
    QTest::newRow("edit, editable, time left alone") << DischargedIDNum << true << afterMidnight << QTime()
                                                     << QDateTime(stored, QTime(15, 30));
    // An edit with editable dates takes the clerk's 16:45 on the stored day.
    QTest::newRow("edit, editable, time set") << DischargedIDNum << true << Today << QTime(16, 45)
                                              << QDateTime(stored, QTime(16, 45));
    // A new clock-mode discharge follows the clock across midnight: the next day at 00:00.
    QTest::newRow("new discharge, clock past midnight") << ConfinedIDNum << false << afterMidnight << QTime()
                                                        << QDateTime(afterMidnight.date(), QTime(0, 0));
    // With editable dates the day stays the one the window opened on, the clock's later day
    // ignored, at the clerk's 09:05.
    QTest::newRow("new discharge, editable, time set") << ConfinedIDNum << true << afterMidnight << QTime(9, 5)
                                                       << QDateTime(Today.date(), QTime(9, 5));
}

// Edit Discharge changes what the clerk changed, never the day of the discharge. A new discharge
// takes the clock's day and time, or where the clerk sets the dates the day the window opened on
// until the clerk changes it. The clock runs for a new discharge in clock mode only.
void tst_Discharge::dayOfTheSavedDischarge()
{
    QFETCH(QString, IDNum);
    QFETCH(bool, editableDates);
    QFETCH(QDateTime, serverAtSave);
    QFETCH(QTime, timeByClerk);
    QFETCH(QDateTime, saved);
    siteSettings().AllowEditAdmissionDate = editableDates;
    frmDischarge& w = openWindow(IDNum);
    // The timer runs only for a new discharge in clock mode; an edit or editable dates leave it
    // stopped.
    QCOMPARE(w.TimerDischargeTime->isActive(), !editableDates && IDNum == ConfinedIDNum);

    // Both clocks jump to the save's reading only after the window has opened, so the window picks
    // it up only on a tick or at the save.
    Clock::setWorkstationNow(serverAtSave);
    Clock::setServerNow(serverAtSave);
    // One tick by hand, as a running timer would give before the clerk clicks Save.
    if (w.TimerDischargeTime->isActive())
        w.TimerDischargeTime_Timer();
    if (timeByClerk.isValid())
        w.dtpDcrTime->setTime(timeByClerk);
    saveAsTheClerkWould(w);

    Recordset patient = db->conn().query(QStringLiteral("SELECT DcrDate, ResultID FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                                         {IDNum});
    QCOMPARE(patient.dateTime(QStringLiteral("DcrDate")), saved);
    // ResultID 1 comes from result button 0, which saveAsTheClerkWould clicks.
    QCOMPARE(patient.text(QStringLiteral("ResultID")), QStringLiteral("1"));
    // The discharge record must carry the same moment as the patient row.
    QCOMPARE(db->conn()
                 .query(QStringLiteral("SELECT DcrDate FROM Patient_Data.tbAdmDischarge WHERE idNum = ?"), {IDNum})
                 .dateTime(QStringLiteral("DcrDate")),
             saved);
}

void tst_Discharge::saveAsTheClerkWould(frmDischarge& w)
{
    // Result button 0 saves code 1.
    w.optResults[0].click();
    pickHowDischarged(w);
    pressSave(w);
}

void tst_Discharge::pressSave(frmDischarge& w)
{
    // All three answers are queued ahead of the click, because the password dialog and both
    // messages come up while the click on Save runs.
    confirmPassword(*prompts);
    prompts->expectMessage(QStringLiteral("Are you sure you want to discharge this patient?"), vbYes);
    prompts->expectMessage(QStringLiteral("Patient successfully discharged..."), vbOK);
    // cmdOptions[0] is Save; cmdOptions[1] is Exit.
    w.cmdOptions[0].click();
    // Checks what the window showed against the queued script.
    prompts->verify();
    // A successful save unloads the window; every refusal in this file leaves it loaded.
    QVERIFY(!w.isLoaded());
}

QDateTime tst_Discharge::storedMoment(const QString& sql, const QString& IDNum)
{
    return db->conn().query(sql, {IDNum}).dateTime(QStringLiteral("Moment"));
}

void tst_Discharge::editKeepsTheStoredMoment_data()
{
    // The patient was admitted on 11/02/2023 at 10:00:17 AM and discharged on 11/06/2023 at
    // 03:30:42 PM; the clerk corrects the result half a year later, at the time of day given.
    QTest::addColumn<bool>("editableDates");
    QTest::addColumn<QDateTime>("transferred");   // invalid: no transfer
    QTest::addColumn<QTime>("editedAt");

    // A transfer at 11:00 on the discharge day: before the stored 15:30:42, but after the 09:00
    // time of day of one edit, so a check against the clock's time of day would wrongly refuse
    // that edit.
    const QDateTime sameDay(QDate(2023, 11, 6), QTime(11, 0));
    // Older rows: a move stored after the discharge it belongs to.
    const QDateTime afterTheDischarge(QDate(2023, 11, 6), QTime(17, 10));
    // Each case runs in clock mode and with editable dates, ten rows in all.
    for (const bool editable : {false, true}) {
        const QByteArray mode = editable ? "editable" : "clock";
        QTest::newRow(mode + ", no transfer, edited in the morning") << editable << QDateTime() << QTime(9, 0);
        QTest::newRow(mode + ", no transfer, edited in the afternoon") << editable << QDateTime() << QTime(16, 0);
        QTest::newRow(mode + ", transfer that day, edited before its time of day") << editable << sameDay << QTime(9, 0);
        QTest::newRow(mode + ", transfer that day, edited after its time of day") << editable << sameDay << QTime(16, 0);
        // A transfer stored at 17:10, after the stored discharge; the edit still saves because it
        // leaves the dates alone.
        QTest::newRow(mode + ", transfer stored after the discharge") << editable << afterTheDischarge << QTime(9, 0);
    }
}

// An edit that leaves the dates alone (a result, how discharged, a remark) keeps the discharge's
// moment and the admission's as stored, to the second, in both modes and at any time of day, and
// no transfer of the admission refuses it.
void tst_Discharge::editKeepsTheStoredMoment()
{
    QFETCH(bool, editableDates);
    QFETCH(QDateTime, transferred);
    QFETCH(QTime, editedAt);
    // Seconds on both stored moments: the window shows 15:30, and writing that back would lose the
    // 42 seconds.
    const QDateTime discharged(QDate(2023, 11, 6), QTime(15, 30, 42));
    const QDateTime admitted(QDate(2023, 11, 2), QTime(10, 0, 17));
    db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AdmDate = ?, DcrDate = ? WHERE IDNum = ?"),
                       {SqlDate::bind(admitted), SqlDate::bind(discharged), DischargedIDNum});
    if (transferred.isValid())
        transfer(db->conn(), DischargedIDNum, transferred);
    // The clerk edits half a year later; no clock reading of that day may date the edit.
    const QDateTime now(QDate(2024, 5, 3), editedAt);
    Clock::setWorkstationNow(now);
    Clock::setServerNow(now);
    siteSettings().AllowEditAdmissionDate = editableDates;

    frmDischarge& w = openWindow(DischargedIDNum);
    QCOMPARE(w.windowTitle(), QStringLiteral("Edit Discharge"));
    QCOMPARE(w.dtpDcrDate->date(), discharged.date());
    // The window shows the minute only; the stored seconds are what the save must keep.
    QCOMPARE(w.dtpDcrTime->time(), QTime(15, 30));
    QVERIFY(!w.TimerDischargeTime->isActive());
    saveAsTheClerkWould(w);

    const QString fromPatient = QStringLiteral("SELECT DcrDate AS Moment FROM Patient_Data.tbPatient WHERE IDNum = ?");
    // All four moments compare to the second: 15:30:42 and 10:00:17 come through the save.
    QCOMPARE(storedMoment(fromPatient, DischargedIDNum), discharged);
    QCOMPARE(storedMoment(QStringLiteral("SELECT AdmDate AS Moment FROM Patient_Data.tbPatient WHERE IDNum = ?"), DischargedIDNum),
             admitted);
    QCOMPARE(storedMoment(QStringLiteral("SELECT DcrDate AS Moment FROM Patient_Data.tbAdmDischarge WHERE idNum = ?"), DischargedIDNum),
             discharged);
    QCOMPARE(storedMoment(QStringLiteral("SELECT AdmDate AS Moment FROM Patient_Data.tbAdmDischarge WHERE idNum = ?"), DischargedIDNum),
             admitted);
    QCOMPARE(db->conn()
                 .query(QStringLiteral("SELECT ResultID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {DischargedIDNum})
                 .text(QStringLiteral("ResultID")),
             QStringLiteral("1"));
}

void tst_Discharge::storeWholeDischarge(bool listMode)
{
    Conn& conn = db->conn();
    // A site's own result 7, Expired, so list mode can show the stored death.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmResult (ResultID, Result, Status) VALUES ('7', 'Expired', 1)"));
    // Milliseconds on each moment (250, 626, and 125 on the transfer date) let the edit tests
    // check they survive to the millisecond.
    const QDateTime admitted(QDate(2023, 11, 2), QTime(10, 0, 17, 250));
    const QDateTime discharged(QDate(2023, 11, 6), QTime(15, 30, 42, 626));
    const QDateTime died(QDate(2023, 11, 6), QTime(14, 10, 33));
    // Every column an edit might overwrite gets a value unlike what a new discharge writes:
    // refusal flag 1, another confirming clerk, a receiving hospital and its transfer date.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AdmDate = ?, DcrDate = ?, ResultID = ?, DispositionID = '2', "
                                "HospID = 'H01', TransferDate = ?, RefuseDischarge = 1, ConfirmingUser = 'CLERK2' "
                                "WHERE IDNum = ?"),
                 {SqlDate::bind(admitted), SqlDate::bind(discharged), listMode ? QStringLiteral("7") : QStringLiteral("2"),
                  SqlDate::bind(QDateTime(QDate(2023, 11, 6), QTime(16, 0, 5, 125))), DischargedIDNum});
    // The earlier discharge record, written with status Confined and how discharged code 2, which
    // loads as button 1; it has a death time only in list mode, where result 7 shows the death
    // fields.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmDischarge (hospNum, idNum, AdmStatus, DcrDate, AdmDate, ResultID, "
                                "DispositionID, HowDischargeID, Remarks, userid, dateofdeath) "
                                "VALUES (?, ?, 'Confined', ?, ?, ?, '2', '2', 'FOR FOLLOW-UP AT THE OPD IN ONE WEEK', 'CLERK2', ?)"),
                 {DischargedHospNum, DischargedIDNum, SqlDate::bind(discharged), SqlDate::bind(admitted),
                  listMode ? QStringLiteral("7") : QStringLiteral("2"), listMode ? SqlDate::bind(died) : QVariant()});
    // The certificate row exists only in list mode, matching the death stored on the record.
    if (listMode)
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMasterDeathCertificate (HospNum, DeathTime) VALUES (?, ?)"),
                     {DischargedHospNum, SqlDate::bind(died)});
}

void tst_Discharge::editKeepsEveryStoredValue_data()
{
    // Transferred to CEBU DOCTORS' HOSPITAL (H01), recorded 11/06/2023 04:00:05 PM; went by
    // stretcher; "FOR FOLLOW-UP AT THE OPD IN ONE WEEK"; in list mode expired at 02:10:33 PM.
    QTest::addColumn<bool>("listMode");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("changes");   // of the admission, the death certificate and the room
    QTest::addColumn<QString>("record");        // the new discharge record: how, remarks, time of death

    // Record strings read how-discharged code | remarks | time of death, with <null> for no death,
    // as the test builds them.
    const QString kept = QStringLiteral("2 | FOR FOLLOW-UP AT THE OPD IN ONE WEEK | <null>");
    const QString keptDeath = QStringLiteral("2 | FOR FOLLOW-UP AT THE OPD IN ONE WEEK | 2023-11-06 14:10:33.000");
    QTest::newRow("nothing") << false << "nothing" << QStringList() << kept;
    // Result button 0 writes 1 over the stored 2, and that alone changes.
    QTest::newRow("the result") << false << "result" << QStringList{"tbpatient[0].resultid: 2 -> 1"} << kept;
    // How-discharged button 4 saves code 5, which shows in the new record while the snapshot rows
    // list no change.
    QTest::newRow("how discharged") << false << "how" << QStringList()
                                    << "5 | FOR FOLLOW-UP AT THE OPD IN ONE WEEK | <null>";
    QTest::newRow("the remarks") << false << "remarks" << QStringList() << "2 | FOR FOLLOW-UP IN TWO WEEKS | <null>";
    // Typing D103 in the doctor box changes AttendingDr1 and nothing else.
    QTest::newRow("the doctor") << false << "doctor" << QStringList{"tbpatient[0].attendingdr1: D101 -> D103"} << kept;
    // A new receiving hospital also re-dates the transfer to the full 10:15:20 reading, its
    // milliseconds zero.
    QTest::newRow("the receiving hospital")
        << false << "hospital"
        << QStringList{"tbpatient[0].hospid: H01 -> H02", "tbpatient[0].transferdate: 2023-11-06 16:00:05.125 -> 2024-05-03 10:15:20.000"}
        << kept;
    QTest::newRow("list mode, nothing") << true << "nothing" << QStringList() << keptDeath;
    QTest::newRow("list mode, the remarks") << true << "remarks" << QStringList()
                                            << "2 | FOR FOLLOW-UP IN TWO WEEKS | 2023-11-06 14:10:33.000";
    // A new death time moves the certificate from 14:10:33 to 14:25:00: the box's minutes with
    // zero seconds.
    QTest::newRow("list mode, the time of death")
        << true << "death"
        << QStringList{"tbmasterdeathcertificate[0].deathtime: 2023-11-06 14:10:33.000 -> 2023-11-06 14:25:00.000"}
        << "2 | FOR FOLLOW-UP AT THE OPD IN ONE WEEK | 2023-11-06 14:25:00.000";
    // Leaving Expired for result 1 drops the death from the new record, while the certificate row
    // is left as it was.
    QTest::newRow("list mode, no longer expired") << true << "result" << QStringList{"tbpatient[0].resultid: 7 -> 1"} << kept;
}

// Edit Discharge opens with everything the discharge stored, and a save that changes one value
// writes that value alone over the stored ones: the receiving hospital and its day, the refusal
// flag, who discharged the patient, the moments to the millisecond, the time of death on the
// certificate, the room's housekeeping status all stay. The new discharge record carries on what
// the clerk left alone.
void tst_Discharge::editKeepsEveryStoredValue()
{
    QFETCH(bool, listMode);
    QFETCH(QString, edit);
    QFETCH(QStringList, changes);
    QFETCH(QString, record);
    storeWholeDischarge(listMode);
    siteSettings().AllowShowNewResult = listMode;
    Conn& conn = db->conn();
    // Snapshots the patient row, the certificate and a free room before the window opens;
    // changes() later lists each differing column as table[row].column: old -> new.
    const StoredRows stored(conn, {{QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("IDNum"), DischargedIDNum},
                                   {QStringLiteral("Patient_Data.tbMasterDeathCertificate"), QStringLiteral("HospNum"), DischargedHospNum},
                                   {QStringLiteral("Build_File.tbCoRoom"), QStringLiteral("RoomID"), FreeRoom}});

    frmDischarge& w = openWindow(DischargedIDNum);
    // Stored how-discharged code 2 loads as button 1.
    QCOMPARE(selectedOption(w.OptMDischarge), 1);
    QCOMPARE(w.txtRemarks->toPlainText(), QStringLiteral("FOR FOLLOW-UP AT THE OPD IN ONE WEEK"));
    QCOMPARE(w.txtHospID->text(), QStringLiteral("H01"));
    QCOMPARE(w.txtHospitalName->text(), QStringLiteral("CEBU DOCTORS' HOSPITAL"));
    // isVisibleTo the window, since it is never shown: a stored transfer shows its frame in option
    // mode, while result 7 in list mode shows the death frame instead.
    QCOMPARE(w.fraTransferred->isVisibleTo(&w), !listMode);
    QCOMPARE(w.fraDeathDate->isVisibleTo(&w), listMode);
    if (listMode) {
        QCOMPARE(w.dtpDeathDate->date(), QDate(2023, 11, 6));
        QCOMPARE(w.dtpDeathTime->time(), QTime(14, 10));
    }
    if (edit == QLatin1String("result")) {
        if (listMode) {
            // findData finds the entry by its code, so the test does not depend on where 1 sits in
            // the list.
            w.cmbResult->setCurrentIndex(w.cmbResult->findData(QStringLiteral("1")));
            w.cmbResult_Click();
        } else {
            w.optResults[0].click();
        }
    } else if (edit == QLatin1String("how")) {
        w.OptMDischarge[4].click();
    } else if (edit == QLatin1String("remarks")) {
        w.txtRemarks->setPlainText(QStringLiteral("FOR FOLLOW-UP IN TWO WEEKS"));
    } else if (edit == QLatin1String("doctor")) {
        w.txtDoctorID->setText(QStringLiteral("D103"));
    } else if (edit == QLatin1String("hospital")) {
        w.txtHospID->setText(QStringLiteral("H02"));
        w.txtHospitalName->setText(QStringLiteral("CHONG HUA HOSPITAL"));
    } else if (edit == QLatin1String("death")) {
        w.dtpDeathTime->setTime(QTime(14, 25));
    }
    pressSave(w);

    // The clerk who confirms a save is recorded with it, as in the new discharge record.
    QCOMPARE(stored.changes({QStringLiteral("tbpatient.confirminguser")}).join(u'\n'), changes.join(u'\n'));
    // ConfirmingUser is left out of the change list above because every save replaces CLERK2 with
    // the confirming clerk; it is checked on its own here.
    QCOMPARE(conn.query(QStringLiteral("SELECT ConfirmingUser, DischargeClerk FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                        {DischargedIDNum})
                 .text(QStringLiteral("ConfirmingUser")),
             Clerk);
    // The newest record by DischargeSeq is the one this save wrote.
    const Recordset last = conn.query(QStringLiteral("SELECT HowDischargeID, Remarks, dateofdeath, DcrDate, AdmDate, AdmStatus "
                                                     "FROM Patient_Data.tbAdmDischarge WHERE idNum = ? "
                                                     "ORDER BY DischargeSeq DESC LIMIT 1"),
                                      {DischargedIDNum});
    // A null dateofdeath becomes an invalid QDateTime, which prints as <null>.
    const QDateTime death = last.isNull(QStringLiteral("dateofdeath")) ? QDateTime() : last.dateTime(QStringLiteral("dateofdeath"));
    QCOMPARE(QStringLiteral("%1 | %2 | %3")
                 .arg(last.text(QStringLiteral("HowDischargeID")), last.text(QStringLiteral("Remarks")),
                      death.isValid() ? death.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) : QStringLiteral("<null>")),
             record);
    // Milliseconds 626 and 250 come back: the record keeps the stored moments, not the window's
    // minute.
    QCOMPARE(last.dateTime(QStringLiteral("DcrDate")), QDateTime(QDate(2023, 11, 6), QTime(15, 30, 42, 626)));
    QCOMPARE(last.dateTime(QStringLiteral("AdmDate")), QDateTime(QDate(2023, 11, 2), QTime(10, 0, 17, 250)));
    // An edit records status Discharged, where a new discharge records Confined.
    QCOMPARE(last.text(QStringLiteral("AdmStatus")), QStringLiteral("Discharged"));
}

void tst_Discharge::editKeepsACodeNoChoiceHolds_data()
{
    // Stored: result, disposition and how discharged; the remarks with a Windows line end; the
    // patient died at 02:10:33 PM. The site's list of results, which held its own "Expired" (7),
    // has since been turned off, and the window shows buttons.
    QTest::addColumn<bool>("listMode");
    QTest::addColumn<QStringList>("stored");   // result, disposition, how discharged
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("notes");    // beside the result, disposition and how-discharged buttons
    QTest::addColumn<QStringList>("saved");    // result, disposition, how discharged
    QTest::addColumn<bool>("deathRecorded");
    QTest::addColumn<QString>("remarks");

    // The CRLF inside the remarks must come back unchanged whenever the clerk leaves them alone.
    const QString storedRemarks = QStringLiteral("FOR AUTOPSY\r\nFAMILY INFORMED");
    // Result 7 has no button, so the note names it by its table description, and the save keeps 7
    // together with its time of death.
    QTest::newRow("a site's own Expired, nothing edited") << false << QStringList{"7", "1", "2"} << "nothing"
                                                          << QStringList{"On file: Expired", "", ""}
                                                          << QStringList{"7", "1", "2"} << true << storedRemarks;
    QTest::newRow("a site's own Expired, the remarks edited") << false << QStringList{"7", "1", "2"} << "remarks"
                                                              << QStringList{"On file: Expired", "", ""}
                                                              << QStringList{"7", "1", "2"} << true << "CORRECTED";
    // Result button 1 replaces 7 with 2, and the new record then carries no time of death.
    QTest::newRow("a site's own Expired, another result chosen") << false << QStringList{"7", "1", "2"} << "result"
                                                                 << QStringList{"On file: Expired", "", ""}
                                                                 << QStringList{"2", "1", "2"} << false << storedRemarks;
    // Disposition 9 is in no table, so the note gives the bare code.
    QTest::newRow("a disposition no table has") << false << QStringList{"2", "9", "2"} << "remarks"
                                                << QStringList{"", "On file: code 9", ""} << QStringList{"2", "9", "2"}
                                                << false << "CORRECTED";
    QTest::newRow("how discharged no button holds") << false << QStringList{"2", "1", "9"} << "remarks"
                                                    << QStringList{"", "", "On file: code 9"} << QStringList{"2", "1", "9"}
                                                    << false << "CORRECTED";
    // How-discharged button 4 replaces the unheld 9 with 5.
    QTest::newRow("how discharged chosen over it") << false << QStringList{"2", "1", "9"} << "how"
                                                   << QStringList{"", "", "On file: code 9"} << QStringList{"2", "1", "5"}
                                                   << false << storedRemarks;
    // In list mode result 12 gets a list entry of its own, so no note shows for it; the
    // how-discharged buttons still name 9.
    QTest::newRow("list mode, a result no table has") << true << QStringList{"12", "1", "9"} << "remarks"
                                                      << QStringList{"", "", "On file: code 9"}
                                                      << QStringList{"12", "1", "9"} << false << "CORRECTED";
}

// A stored code that none of the window's choices holds is shown for what it is and saved as
// stored, with what goes with it (a site's own "Expired" keeps its time of death), until the clerk
// chooses; the checks take it as a choice. The remarks keep their line ends.
void tst_Discharge::editKeepsACodeNoChoiceHolds()
{
    QFETCH(bool, listMode);
    QFETCH(QStringList, stored);
    QFETCH(QString, edit);
    QFETCH(QStringList, notes);
    QFETCH(QStringList, saved);
    QFETCH(bool, deathRecorded);
    QFETCH(QString, remarks);
    Conn& conn = db->conn();
    const QDateTime died(QDate(2023, 11, 6), QTime(14, 10, 33));
    // Adds site result 7 so the stored code resolves to a description although no button holds it.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmResult (ResultID, Result, Status) VALUES ('7', 'Expired', 1)"));
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET ResultID = ?, DispositionID = ? WHERE IDNum = ?"),
                 {stored[0], stored[1], DischargedIDNum});
    // The stored record takes DcrDate and AdmDate from the patient row, so only codes, remarks and
    // death time are set here.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmDischarge (hospNum, idNum, AdmStatus, DcrDate, AdmDate, ResultID, "
                                "DispositionID, HowDischargeID, Remarks, userid, dateofdeath) "
                                "SELECT HospNum, IDNum, 'Confined', DcrDate, AdmDate, ?, ?, ?, ?, 'CLERK2', ? "
                                "FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                 {stored[0], stored[1], stored[2], QStringLiteral("FOR AUTOPSY\r\nFAMILY INFORMED"), SqlDate::bind(died),
                  DischargedIDNum});
    // The certificate holds the death time apart from the record; every row expects it unchanged
    // after the save.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMasterDeathCertificate (HospNum, DeathTime) VALUES (?, ?)"),
                 {DischargedHospNum, SqlDate::bind(died)});
    siteSettings().AllowShowNewResult = listMode;

    frmDischarge& w = openWindow(DischargedIDNum);
    // Pairs each note label with its button group, in the same order as notes and saved.
    const QList<std::pair<QLabel*, ControlArray<QRadioButton>*>> groups{
        {w.lblStoredResult, &w.optResults}, {w.lblStoredDisposition, &w.optDisposition},
        {w.lblStoredHowDischarged, &w.OptMDischarge}};
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const auto& [note, options] = groups[i];
        // A hidden label counts as no note; isVisibleTo is used because the window is never shown.
        QCOMPARE(note->isVisibleTo(&w) ? note->text() : QString(), notes[i]);
        // Where a note shows, no button of that group may be selected: an unheld code is never
        // moved onto a button.
        if (!notes[i].isEmpty())
            QCOMPARE(selectedOption(*options), -1);
    }
    if (listMode)
        QCOMPARE(w.cmbResult->currentText(), stored[0]);
    if (edit == QLatin1String("remarks"))
        w.txtRemarks->setPlainText(QStringLiteral("CORRECTED"));
    else if (edit == QLatin1String("result"))
        w.optResults[1].click();
    else if (edit == QLatin1String("how"))
        w.OptMDischarge[4].click();
    // Choosing a result must hide the result note.
    QVERIFY(w.lblStoredResult->isHidden() || edit != QLatin1String("result"));
    pressSave(w);

    const Recordset patient = conn.query(QStringLiteral("SELECT ResultID, DispositionID FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                                         {DischargedIDNum});
    const Recordset last = conn.query(QStringLiteral("SELECT ResultID, DispositionID, HowDischargeID, Remarks, dateofdeath "
                                                     "FROM Patient_Data.tbAdmDischarge WHERE idNum = ? "
                                                     "ORDER BY DischargeSeq DESC LIMIT 1"),
                                      {DischargedIDNum});
    // Result and disposition are read from the patient row, how discharged from the newest record.
    QCOMPARE((QStringList{patient.text(QStringLiteral("ResultID")), patient.text(QStringLiteral("DispositionID")),
                          last.text(QStringLiteral("HowDischargeID"))}),
             saved);
    QCOMPARE(last.text(QStringLiteral("ResultID")), saved[0]);
    QCOMPARE(last.text(QStringLiteral("DispositionID")), saved[1]);
    QCOMPARE(last.text(QStringLiteral("Remarks")), remarks);
    QCOMPARE(last.isNull(QStringLiteral("dateofdeath")) ? QDateTime() : last.dateTime(QStringLiteral("dateofdeath")),
             deathRecorded ? died : QDateTime());
    // The certificate keeps 14:10:33 in every row, even when the result moves away from Expired.
    QCOMPARE(conn.query(QStringLiteral("SELECT DeathTime FROM Patient_Data.tbMasterDeathCertificate WHERE HospNum = ?"),
                        {DischargedHospNum})
                 .dateTime(QStringLiteral("DeathTime")),
             died);

    // The next opening, for a patient whose codes the buttons hold, names nothing.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET ResultID = '2', DispositionID = '1' WHERE IDNum = ?"),
                 {DischargedIDNum});
    // Reopening reuses the shared window, so labels shown for the previous opening must be hidden
    // again for codes 2 and 1, which buttons hold.
    frmDischarge& again = openWindow(DischargedIDNum);
    QVERIFY(again.lblStoredResult->isHidden());
    QVERIFY(again.lblStoredDisposition->isHidden());
}

void tst_Discharge::storedDoctorLeftAloneIsKept_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("name");
    // Lowercase d101 still finds the doctor's name, so the lookup ignores letter case; D999 finds
    // none and the name stays empty.
    QTest::newRow("in small letters") << "d101" << "DEL ROSARIO, JOSE MARI LUNA";
    QTest::newRow("no longer in the code table") << "D999" << "";
    QTest::newRow("as the code table spells him") << "D101" << "DEL ROSARIO, JOSE MARI LUNA";
}

// Edit Discharge: the clerk passes the doctor's box on the way to another field. The stored
// doctor stays as stored, named whatever letters he was stored in, nothing is said, and the save
// writes nothing over him.
void tst_Discharge::storedDoctorLeftAloneIsKept()
{
    QFETCH(QString, stored);
    QFETCH(QString, name);
    storeWholeDischarge(false);
    Conn& conn = db->conn();
    // The doctor code is stored exactly as the row gives it, case included.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AttendingDr1 = ? WHERE IDNum = ?"), {stored, DischargedIDNum});
    // Snapshot of the patient row, to show the save changes nothing on it but the confirming
    // clerk.
    const StoredRows rows(conn, {{QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("IDNum"), DischargedIDNum}});

    frmDischarge& w = openWindow(DischargedIDNum);
    // The window is shown and made active so keyboard focus can move; widgets of a hidden or
    // inactive window take no focus.
    w.Show();
    QApplication::setActiveWindow(&w);
    QCOMPARE(w.txtDoctorID->text(), stored);
    QCOMPARE(w.txtDoctorName->text(), name);
    w.txtDoctorID->setFocus();
    // SendTab moves focus on as the Tab key would; processEvents lets the focus change, and
    // whatever the box does on leaving, run before the checks.
    w.SendTab();
    QCoreApplication::processEvents();
    QVERIFY(QApplication::focusWidget() != w.txtDoctorID);
    QCOMPARE(w.txtDoctorID->text(), stored);
    QCOMPARE(w.txtDoctorName->text(), name);
    // No prompt at all: leaving a lowercase or unknown doctor code is not questioned.
    QVERIFY(prompts->shown().isEmpty());
    pressSave(w);

    // Nothing but the confirming clerk changed: the doctor's code keeps its stored letters.
    QCOMPARE(rows.changes({QStringLiteral("tbpatient.confirminguser")}).join(u'\n'), QString());
}

void tst_Discharge::dischargeNeverBeforeItsAdmission_data()
{
    // The clock reads 05/03/2024 10:15:20 AM.
    QTest::addColumn<QString>("IDNum");
    QTest::addColumn<bool>("editableDates");
    QTest::addColumn<QDateTime>("admitted");    // stored before the window opens
    QTest::addColumn<QDateTime>("meanwhile");   // the admission's date another station stores while the clerk confirms
    QTest::addColumn<QString>("refusal");       // empty: saved

    // Builds the refusal naming the admission moment as MM/dd/yyyy hh:mm AP.
    auto beforeAdmission = [](const char* moment) {
        return QStringLiteral("The discharge cannot be dated before the admission, %1. Nothing was saved: please correct the "
                              "date and time of the discharge...")
            .arg(QLatin1String(moment));
    };
    const QDate today = Today.date();
    // Admitted at 10:40, after the clock's 10:15: refused before the confirmation is asked.
    QTest::newRow("clock, admitted after the clock's minute") << ConfinedIDNum << false << QDateTime(today, QTime(10, 40))
                                                              << QDateTime() << beforeAdmission("05/03/2024 10:40 AM");
    // Admitted at 10:15:50, later than the 10:15:20 reading but within its minute: the discharge
    // stored at 10:15 still saves, so the check works to the minute.
    QTest::newRow("clock, admitted within the clock's minute") << ConfinedIDNum << false << QDateTime(today, QTime(10, 15, 50))
                                                               << QDateTime() << QString();
    // Loaded with the fixture's admission, then moved to 10:20 by another connection while the
    // confirmation shows, where only the save's own check can see it.
    QTest::newRow("clock, admission moved past it meanwhile") << ConfinedIDNum << false << ConfinedAdmissionDate
                                                              << QDateTime(today, QTime(10, 20))
                                                              << beforeAdmission("05/03/2024 10:20 AM");
    // With editable dates the discharge starts at 00:00, so an admission moved to 00:05 lands
    // after it.
    QTest::newRow("editable, admission moved past it meanwhile") << ConfinedIDNum << true << ConfinedAdmissionDate
                                                                 << QDateTime(today, QTime(0, 5))
                                                                 << beforeAdmission("05/03/2024 12:05 AM");
    // Older rows: a discharge stored before its admission; an edit that leaves both alone saves.
    QTest::newRow("edit of a discharge stored before its admission") << DischargedIDNum << false
                                                                      << QDateTime(QDate(2023, 11, 6), QTime(16, 0))
                                                                      << QDateTime() << QString();
}

// A discharge is never dated before its admission, in clock mode as where the clerk sets the
// dates: the window refuses it naming the admission, and so does the save's transaction when
// another station moved the admission meanwhile. Nothing is written.
void tst_Discharge::dischargeNeverBeforeItsAdmission()
{
    QFETCH(QString, IDNum);
    QFETCH(bool, editableDates);
    QFETCH(QDateTime, admitted);
    QFETCH(QDateTime, meanwhile);
    QFETCH(QString, refusal);
    const QString setAdmission = QStringLiteral("UPDATE Patient_Data.tbPatient SET AdmDate = ? WHERE IDNum = ?");
    // The admission moment is stored before the window opens, so the window loads it.
    db->conn().execute(setAdmission, {SqlDate::bind(admitted), IDNum});
    siteSettings().AllowEditAdmissionDate = editableDates;
    frmDischarge& w = openWindow(IDNum);
    w.optResults[0].click();
    pickHowDischarged(w);
    // Snapshot in dischargeAsStored form, compared after a refusal.
    const QString before = dischargeAsStored(IDNum);
    // A second connection plays the other station.
    std::unique_ptr<Conn> other = db->openAnother();

    confirmPassword(*prompts);
    // Three cases: a move while the confirmation shows, a plain confirmation, or no confirmation
    // at all when the window refuses before asking.
    if (meanwhile.isValid())
        prompts->expectMessage(QStringLiteral("Are you sure you want to discharge this patient?"), vbYes).meanwhile([&] {
            other->execute(setAdmission, {SqlDate::bind(meanwhile), IDNum});
        });
    else if (refusal.isEmpty())
        prompts->expectMessage(QStringLiteral("Are you sure you want to discharge this patient?"), vbYes);
    if (refusal.isEmpty())
        prompts->expectMessage(QStringLiteral("Patient successfully discharged..."), vbOK);
    else
        prompts->expectMessage(refusal, vbOK);
    w.cmdOptions[0].click();
    prompts->verify();

    if (refusal.isEmpty()) {
        QVERIFY(!w.isLoaded());
        QVERIFY(dischargeAsStored(IDNum).endsWith(QLatin1String(", 1 record(s)")));
        return;
    }
    QVERIFY(w.isLoaded());
    // The refusal offers OK alone, with nothing to retry.
    QCOMPARE(msgBoxButtonSet(prompts->shown().last().buttons), int(vbOKOnly));
    QCOMPARE(dischargeAsStored(IDNum), before);
    // No room has housekeeping status C, so no room was released.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Build_File.tbCoRoom WHERE HousekeepingStatus = 'C'")), 0);
}

void tst_Discharge::newDischargeIsDatedByTheServersClock_data()
{
    QTest::addColumn<bool>("editableDates");
    QTest::addColumn<QDateTime>("server");
    QTest::addColumn<QDateTime>("workstation");

    const QDateTime beforeMidnight(QDate(2024, 5, 3), QTime(23, 40, 5));
    const QDateTime afterMidnight(QDate(2024, 5, 4), QTime(0, 20, 5));
    for (const bool editable : {false, true}) {
        const QByteArray mode = editable ? "editable, " : "clock, ";
        // Server before midnight, workstation an hour ahead and already in the next day: the
        // server's day must win.
        QTest::newRow(mode + "workstation an hour ahead, past midnight") << editable << beforeMidnight << beforeMidnight.addSecs(3600);
        // Server after midnight, workstation still in the day before.
        QTest::newRow(mode + "workstation an hour behind, before midnight") << editable << afterMidnight << afterMidnight.addSecs(-3600);
        // Eight hours apart, showing the dates follow the server however far the workstation
        // strays.
        QTest::newRow(mode + "workstation eight hours ahead") << editable << beforeMidnight << beforeMidnight.addSecs(8 * 3600);
    }
}

// A new discharge is dated by the server's clock, the clock its time and its checks keep to,
// whatever the workstation's clock says: the date offered saves.
void tst_Discharge::newDischargeIsDatedByTheServersClock()
{
    QFETCH(bool, editableDates);
    QFETCH(QDateTime, server);
    QFETCH(QDateTime, workstation);
    Clock::setServerNow(server);
    Clock::setWorkstationNow(workstation);
    siteSettings().AllowEditAdmissionDate = editableDates;

    frmDischarge& w = openWindow(ConfinedIDNum);
    // The discharge date and the death date both take the server's day.
    QCOMPARE(w.dtpDcrDate->date(), server.date());
    QCOMPARE(w.dtpDeathDate->date(), server.date());
    saveAsTheClerkWould(w);

    // Editable dates leave the time at its starting 00:00; clock mode stores the server's hour and
    // minute, e.g. 23:40 for a 23:40:05 reading.
    const QTime time = editableDates ? QTime(0, 0) : QTime(server.time().hour(), server.time().minute());
    QCOMPARE(storedMoment(QStringLiteral("SELECT DcrDate AS Moment FROM Patient_Data.tbPatient WHERE IDNum = ?"), ConfinedIDNum),
             QDateTime(server.date(), time));
}

void tst_Discharge::secondOpeningForAnotherPatient_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("an edit, then a new discharge") << DischargedIDNum << ConfinedIDNum;
    QTest::newRow("a new discharge, then an edit") << ConfinedIDNum << DischargedIDNum;
}

// The window left by Exit for one patient and opened for another shows and saves the second
// patient's moment: an edit's stored moment never dates a new discharge, nor the clock an edit.
void tst_Discharge::secondOpeningForAnotherPatient()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    frmDischarge& w = openWindow(first);
    // Exit asks first; Yes unloads the window without saving anything for the first patient.
    prompts->expectMessage(QStringLiteral("Are you sure you want to exit w/o saving the changes done?"), vbYes);
    w.cmdOptions[1].click();
    prompts->verify();
    QVERIFY(!w.isLoaded());

    // Ten minutes on, 10:25:20, so a new discharge shows 10:25, distinct from the first opening's
    // 10:15.
    Clock::setServerNow(Today.addSecs(600));
    // The same window object opens for the second patient.
    QCOMPARE(&openWindow(second), &w);
    const bool edit = second == DischargedIDNum;
    const QDateTime expected = edit ? QDateTime(QDate(2023, 11, 6), QTime(15, 30)) : QDateTime(Today.date(), QTime(10, 25));
    QCOMPARE(w.windowTitle(), edit ? QStringLiteral("Edit Discharge") : QStringLiteral("Discharge Patient"));
    QCOMPARE(w.TimerDischargeTime->isActive(), !edit);
    QCOMPARE(w.dtpDcrDate->date(), expected.date());
    QCOMPARE(w.dtpDcrTime->time().toString(QStringLiteral("hh:mm")), expected.time().toString(QStringLiteral("hh:mm")));
    saveAsTheClerkWould(w);
    QCOMPARE(storedMoment(QStringLiteral("SELECT DcrDate AS Moment FROM Patient_Data.tbPatient WHERE IDNum = ?"), second), expected);
    // The first patient is untouched: the discharged one keeps 15:30 with no discharge record, the
    // confined one stays confined.
    QCOMPARE(dischargeAsStored(first), first == DischargedIDNum ? QStringLiteral("2023-11-06 15:30, 0 record(s)")
                                                               : QStringLiteral("<confined>, 0 record(s)"));
}

void tst_Discharge::editableDatesAreBounded_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("refusal");   // empty: accepted

    // Moments outside admission-to-today get this general message.
    const QString invalid = QStringLiteral("Invalid discharge date...");
    // The admission is at 08:30 on its day; midnight and 08:29 of that day are before it.
    QTest::newRow("admission day at midnight") << QDate(2024, 5, 1) << QTime(0, 0) << invalid;
    QTest::newRow("admission day before the admission") << QDate(2024, 5, 1) << QTime(8, 29) << invalid;
    // Exactly the admission minute is accepted.
    QTest::newRow("admission day and time") << QDate(2024, 5, 1) << QTime(8, 30) << QString();
    QTest::newRow("day before the admission") << QDate(2024, 4, 30) << QTime(12, 0) << invalid;
    // The clock reads 10:15:20 AM.
    QTest::newRow("today, before now") << QDate(2024, 5, 3) << QTime(9, 0) << QString();
    // 10:15 passes although the reading is 10:15:20, since the time holds minutes only.
    QTest::newRow("today, this minute") << QDate(2024, 5, 3) << QTime(10, 15) << QString();
    // Later the same day gets its own message naming the present moment; a later day, as in the
    // next row, gets the general one.
    QTest::newRow("today, later than now") << QDate(2024, 5, 3) << QTime(23, 0)
                                           << "The discharge cannot be dated after the present moment, 05/03/2024 10:15 AM. "
                                              "Nothing was saved: please correct the date and time of the discharge...";
    QTest::newRow("tomorrow") << QDate(2024, 5, 4) << QTime(1, 0) << invalid;
}

void tst_Discharge::editableDatesAreBounded()
{
    QFETCH(QDate, day);
    QFETCH(QTime, time);
    QFETCH(QString, refusal);
    siteSettings().AllowEditAdmissionDate = true;
    frmDischarge& w = openWindow(ConfinedIDNum);
    // Editable dates enable the discharge day, stop the timer and start the time at 00:00.
    QVERIFY(w.dtpDcrDate->isEnabled());
    QVERIFY(!w.TimerDischargeTime->isActive());
    QCOMPARE(w.dtpDcrTime->time(), QTime(0, 0));
    pickHowDischarged(w);
    w.dtpDcrDate->setDate(day);
    w.dtpDcrTime->setTime(time);

    if (!refusal.isEmpty())
        prompts->expectMessage(refusal, vbOK);
    // ValidateData is called directly: true when the dates pass, false after showing the refusal.
    QCOMPARE(w.ValidateData(), refusal.isEmpty());
    prompts->verify();
}

void tst_Discharge::saveWritesTheDischarge_data()
{
    QTest::addColumn<bool>("listMode");
    QTest::addColumn<bool>("died");
    QTest::addColumn<bool>("certificateBefore");
    QTest::addColumn<int>("milestones");   // 1: the nurse station's order; 3: as billing would list them
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("disposition");

    // Option mode: result button 1 (code 2), disposition button 1 (code 2) with hospital H01, and
    // the nurse station's order as its one milestone.
    QTest::newRow("option mode, transferred") << false << false << false << 1 << "2" << "2";
    // List mode, result 1: no death and no milestones.
    QTest::newRow("list mode, recovered") << true << false << false << 0 << "1" << "1";
    // List mode, result 7 Expired: the death fields show, and the replacement procedure supplies
    // three milestones.
    QTest::newRow("list mode, expired") << true << true << false << 3 << "7" << "1";
    // A certificate already on file is replaced rather than added to: one row, with the new death
    // time.
    QTest::newRow("list mode, expired, certificate replaced") << true << true << true << 1 << "7" << "1";
}

void tst_Discharge::saveWritesTheDischarge()
{
    QFETCH(bool, listMode);
    QFETCH(bool, died);
    QFETCH(bool, certificateBefore);
    QFETCH(int, milestones);
    QFETCH(QString, result);
    QFETCH(QString, disposition);
    Conn& conn = db->conn();
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmResult (ResultID, Result, Status) VALUES ('7', 'Expired', 1)"));
    // An older certificate at 01:00 of a day long past; the save must overwrite its time.
    if (certificateBefore)
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMasterDeathCertificate (HospNum, DeathTime) VALUES (?, ?)"),
                     {ConfinedHospNum, SqlDate::bind(QDateTime(QDate(2020, 1, 1), QTime(1, 0)))});
    // A pending order from the nurse station, billed up to midnight; the save copies it as one
    // room-status row.
    if (milestones == 1)
        conn.execute(QStringLiteral("INSERT INTO Station.tbDischargeOrder (IDNum, EmployeeID, SavedAt, BillUpTo, RecordStatus) "
                                    "VALUES (?, 'NURSE1', ?, ?, 'P')"),
                     {ConfinedIDNum, SqlDate::bind(QDateTime(QDate(2024, 5, 3), QTime(7, 0))),
                      SqlDate::bind(QDateTime(QDate(2024, 5, 3), QTime(0, 0)))});
    // Restored by the guard in every row, so the replacement below never outlives this test.
    const ProcFunction loadRoomStatus = *Procedures::find(QStringLiteral("Patient_Data..sp_Adm_LoadRoomStatus"));
    const auto restore = qScopeGuard(
        [&] { Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_LoadRoomStatus"), loadRoomStatus); });
    if (milestones == 3)
        Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_LoadRoomStatus"), [](Conn&, const QVariantList&) {
            QVector<QVariantList> rows;
            for (int day = 1; day <= 3; ++day)
                rows.append({ConfinedIDNum, SqlDate::bind(QDateTime(QDate(2024, 5, day), QTime(7, 0))), QVariant(), QVariant(),
                             QVariant(), QStringLiteral("BILLER%1").arg(day), ConfinedRoom, QVariant(), QVariant(), QVariant()});
            return ProcResult{Recordset({"IdNum", "NoticeDate", "Billed Date", "BillUpTo Date", "Paid Date", "Billing Clerk",
                                         "RoomID", "ClearingDate", "HPBSPrintDate", "PrintedBy"},
                                        rows),
                              {}};
        });
    // A watcher who went home does not hold the patient back.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWatcherMaster (watcherID, IDNum, DcrDate) VALUES ('1', ?, ?)"),
                 {ConfinedIDNum, SqlDate::bind(Today)});
    // A last name with an apostrophe must reach the discharge record unchanged.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET LastName = ? WHERE HospNum = ?"),
                 {QStringLiteral("D'ANGELO"), ConfinedHospNum});
    siteSettings().AllowShowNewResult = listMode;
    frmDischarge& w = openWindow(ConfinedIDNum);
    if (listMode) {
        // findData picks each entry by code, and each handler is then called so the death fields
        // follow the chosen result.
        w.cmbResult->setCurrentIndex(w.cmbResult->findData(result));
        w.cmbResult_Click();
        w.cmbDisposition->setCurrentIndex(w.cmbDisposition->findData(disposition));
        w.cmbDisposition_Click();
        // A death at 09:40, which the certificate should hold on the discharge day when the result
        // is Expired.
        w.dtpDeathTime->setTime(QTime(9, 40));
    } else {
        w.optResults[1].click();
        w.optDisposition[1].click();
        w.txtHospID->setText(QStringLiteral("H01"));
    }
    // The death fields show only for Expired.
    QCOMPARE(!w.fraDeathDate->isHidden(), died);
    pickHowDischarged(w);
    w.txtRemarks->setPlainText(QStringLiteral("GOING HOME WITH HIS DAUGHTER'S FAMILY"));

    confirmPassword(*prompts);
    prompts->expectMessage(QStringLiteral("Are you sure you want to discharge this patient?"), vbYes);
    prompts->expectMessage(QStringLiteral("Patient successfully discharged..."), vbOK);
    w.cmdOptions[0].click();
    prompts->verify();
    QVERIFY(!w.isLoaded());

    // 10:15, the clock's reading without its seconds: what a clock-mode discharge stores.
    const QDateTime discharged(Today.date(), QTime(Today.time().hour(), Today.time().minute()));
    Recordset patient = conn.query(QStringLiteral("SELECT DcrDate, ResultID, DispositionID, DischargeClerk, HospID, TransferDate, "
                                                  "ConfirmingUser, RefuseDischarge FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                                   {ConfinedIDNum});
    QCOMPARE(patient.dateTime(QStringLiteral("DcrDate")), discharged);
    QCOMPARE(patient.text(QStringLiteral("ResultID")), result);
    QCOMPARE(patient.text(QStringLiteral("DispositionID")), disposition);
    QCOMPARE(patient.text(QStringLiteral("DischargeClerk")), Clerk);
    // List mode typed no hospital, so none is stored.
    QCOMPARE(patient.text(QStringLiteral("HospID")), listMode ? QString() : QStringLiteral("H01"));
    // The transfer date is written in both modes, to the second, with the full 10:15:20 reading.
    QCOMPARE(patient.dateTime(QStringLiteral("TransferDate")), Today);
    QCOMPARE(patient.text(QStringLiteral("ConfirmingUser")), Clerk);
    // The refusal flag ends at 0.
    QCOMPARE(patient.integer(QStringLiteral("RefuseDischarge")), 0);

    Recordset record = conn.query(QStringLiteral("SELECT * FROM Patient_Data.tbAdmDischarge WHERE idNum = ?"), {ConfinedIDNum});
    // Exactly one record for a first discharge.
    QCOMPARE(record.rows().size(), 1);
    QCOMPARE(record.text(QStringLiteral("LastName")), QStringLiteral("D'ANGELO"));
    QCOMPARE(record.text(QStringLiteral("hospNum")), ConfinedHospNum);
    // The record keeps the status the patient had before the save.
    QCOMPARE(record.text(QStringLiteral("AdmStatus")), QStringLiteral("Confined"));
    QCOMPARE(record.text(QStringLiteral("Sex")), QStringLiteral("F"));
    // How-discharged button 2 saved as code 3.
    QCOMPARE(record.text(QStringLiteral("HowDischargeID")), QStringLiteral("3"));
    QCOMPARE(record.text(QStringLiteral("ResultID")), result);
    QCOMPARE(record.text(QStringLiteral("Remarks")), QStringLiteral("GOING HOME WITH HIS DAUGHTER'S FAMILY"));
    QCOMPARE(record.text(QStringLiteral("userid")), Clerk);
    QCOMPARE(record.dateTime(QStringLiteral("DcrDate")), discharged);
    QCOMPARE(record.dateTime(QStringLiteral("AdmDate")), ConfinedAdmissionDate);
    QCOMPARE(record.isNull(QStringLiteral("dateofdeath")), !died);

    const QDateTime deathTime(Today.date(), QTime(9, 40));
    Recordset certificate = conn.query(QStringLiteral("SELECT DeathTime FROM Patient_Data.tbMasterDeathCertificate "
                                                      "WHERE HospNum = ?"),
                                       {ConfinedHospNum});
    // One certificate row when the patient died or one already existed, none otherwise.
    QCOMPARE(certificate.rows().size(), died || certificateBefore ? 1 : 0);
    if (died)
        QCOMPARE(certificate.dateTime(QStringLiteral("DeathTime")), deathTime);

    Recordset copied = conn.query(QStringLiteral("SELECT NoticeDate, BillingClerk, BilledDate FROM Patient_Data.tbAdmRoomStatus "
                                                 "WHERE IdNum = ? ORDER BY RoomStatusSeq"),
                                  {ConfinedIDNum});
    // One copied room-status row per milestone, in RoomStatusSeq order: 1 from the order, 3 from
    // the procedure, 0 when neither exists.
    QCOMPARE(copied.rows().size(), milestones);
    if (milestones == 3)
        for (int day = 1; day <= 3; ++day, copied.MoveNext()) {
            QCOMPARE(copied.dateTime(QStringLiteral("NoticeDate")), QDateTime(QDate(2024, 5, day), QTime(7, 0)));
            QCOMPARE(copied.text(QStringLiteral("BillingClerk")), QStringLiteral("BILLER%1").arg(day));
            // The copy keeps BilledDate null as the source had it.
            QVERIFY(copied.isNull(QStringLiteral("BilledDate")));
        }
    Recordset room = conn.query(QStringLiteral("SELECT BedsLeft, HousekeepingStatus FROM Build_File.tbCoRoom WHERE RoomID = ?"),
                                {ConfinedRoom});
    // The discharge frees one bed in the room and sets housekeeping status C.
    QCOMPARE(room.integer(QStringLiteral("BedsLeft")), 1);
    QCOMPARE(room.text(QStringLiteral("HousekeepingStatus")), QStringLiteral("C"));
    // The admission object holds the discharge too.
    QCOMPARE(db->admission().DischargeDate, discharged);
}

void tst_Discharge::refusalsWriteNothing_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("message");

    // A wrong password and a cancelled password dialog end in the same required-fields message.
    QTest::newRow("wrong password") << "wrong password" << "Please fill up the required fields";
    QTest::newRow("re-check cancelled") << "cancelled" << "Please fill up the required fields";
    // A watcher with no discharge date still holds the patient back.
    QTest::newRow("watcher still admitted") << "watcher" << "Cannot discharged patient, Discharged first the patient's watcher!";
    // Transferred, died, transferred: each click clears the other, so the result ends empty.
    QTest::newRow("no result after transferred, died, transferred") << "no result" << "Fill discharge result type";
    QTest::newRow("no disposition after transferred and died") << "no disposition" << "Fill discharge disposition type";
    QTest::newRow("list mode, no result") << "list no result" << "Fill discharge result type";
    QTest::newRow("list mode, no disposition") << "list no disposition" << "Fill discharge disposition type";
    QTest::newRow("how discharged not chosen") << "no how" << "Please choose how patient is discharge";
    // With editable dates the discharge is moved to the admission day at 00:00, before the 08:30
    // admission.
    QTest::newRow("editable, before the admission") << "early" << "Invalid discharge date...";
    // No is the answer to the confirmation, so the expected message is the question itself.
    QTest::newRow("confirmation answered No") << "no" << "Are you sure you want to discharge this patient?";
}

void tst_Discharge::refusalsWriteNothing()
{
    QFETCH(QString, situation);
    QFETCH(QString, message);
    Conn& conn = db->conn();
    // This watcher row has no DcrDate, unlike the one saveWritesTheDischarge inserts.
    if (situation == QLatin1String("watcher"))
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWatcherMaster (watcherID, IDNum) VALUES ('1', ?)"),
                     {ConfinedIDNum});
    // Situations beginning with list switch to list mode; early alone makes the dates editable.
    siteSettings().AllowShowNewResult = situation.startsWith(QLatin1String("list"));
    siteSettings().AllowEditAdmissionDate = situation == QLatin1String("early");
    frmDischarge& w = openWindow(ConfinedIDNum);
    // Every situation but no how picks the how-discharged button, so each misses only its own
    // field; the result and disposition the window starts with are left in place.
    if (situation != QLatin1String("no how"))
        pickHowDischarged(w);
    if (situation == QLatin1String("no result")) {
        // Died clears Transferred, and Transferred again clears Died.
        w.optDisposition[1].click();
        w.optResults[3].click();
        w.optDisposition[1].click();
    } else if (situation == QLatin1String("no disposition")) {
        w.optDisposition[1].click();
        w.optResults[3].click();
    } else if (situation == QLatin1String("list no result")) {
        // Only the disposition is set, leaving no result entry selected.
        w.cmbDisposition->setCurrentIndex(0);
    } else if (situation == QLatin1String("list no disposition")) {
        w.cmbResult->setCurrentIndex(0);
    } else if (situation == QLatin1String("early")) {
        w.dtpDcrDate->setDate(ConfinedAdmissionDate.date());
    }

    if (situation == QLatin1String("wrong password"))
        confirmPassword(*prompts, QStringLiteral("Kalayaan-1898"));
    else if (situation == QLatin1String("cancelled"))
        prompts->onModal(QStringLiteral("frmValidateUser"), [](QDialog& window) { window.reject(); });
    else
        confirmPassword(*prompts);
    // Every message but the confirmation is answered OK; the confirmation is answered No.
    prompts->expectMessage(message, situation == QLatin1String("no") ? vbNo : vbOK);
    w.cmdOptions[0].click();
    prompts->verify();

    // Nothing was saved: the window is still loaded, the patient still confined, with no record
    // and no room set to C.
    QVERIFY(w.isLoaded());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbPatient WHERE IDNum = ? AND DcrDate IS NULL"),
                   {ConfinedIDNum}),
             1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmDischarge")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Build_File.tbCoRoom WHERE HousekeepingStatus = 'C'")), 0);
}

void tst_Discharge::failureAtEachStepLeavesNoTrace_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("step");

    // Each row swaps one procedure of the save for one that throws; step is the text the failure
    // message is expected to show.
    QTest::newRow("refuse flag") << "Patient_Data" << "sp_Adm_UpdateRefuseDischarge" << "refuse-discharge flag";
    // Reading the milestones and copying them are separate procedures reported as the same step.
    QTest::newRow("milestones read") << "Patient_Data" << "sp_Adm_LoadRoomStatus" << "room-status copy";
    QTest::newRow("milestone copy") << "Patient_Data" << "sp_Adm_InsertRoomStatus" << "room-status copy";
    QTest::newRow("confirming clerk") << "Patient_Data" << "sp_adm_ConfirmingUser" << "confirming clerk";
}

void tst_Discharge::failureAtEachStepLeavesNoTrace()
{
    QFETCH(QString, database);
    QFETCH(QString, procedure);
    QFETCH(QString, step);
    Conn& conn = db->conn();
    // A pending order gives the room-status copy a row to copy, so both of its procedures run.
    conn.execute(QStringLiteral("INSERT INTO Station.tbDischargeOrder (IDNum, EmployeeID, SavedAt, RecordStatus) "
                                "VALUES (?, 'NURSE1', ?, 'P')"),
                 {ConfinedIDNum, SqlDate::bind(Today)});
    frmDischarge& w = openWindow(ConfinedIDNum);
    pickHowDischarged(w);
    w.txtRemarks->setPlainText(QStringLiteral("KEPT"));
    // Swapped after the window loads, so only the save meets the failure; the guard puts the
    // procedure back when the test returns.
    const auto restore = failingProcedure(database, procedure);

    confirmPassword(*prompts);
    prompts->expectMessage(QStringLiteral("Are you sure you want to discharge this patient?"), vbYes);
    prompts->expectMessage(step, vbOK);
    w.cmdOptions[0].click();
    prompts->verify();

    QVERIFY(w.isLoaded());
    // The clerk's input survives the failure, so the save can be tried again as it stands.
    QCOMPARE(w.txtRemarks->toPlainText(), QStringLiteral("KEPT"));
    QCOMPARE(selectedOption(w.OptMDischarge), 2);
    Recordset patient = conn.query(QStringLiteral("SELECT DcrDate, ResultID, DischargeClerk, TransferDate, ConfirmingUser, "
                                                  "RefuseDischarge FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                                   {ConfinedIDNum});
    // Every column the save writes on the patient row is null again, even when the failing step
    // comes late in the save.
    for (const char* column : {"DcrDate", "ResultID", "DischargeClerk", "TransferDate", "ConfirmingUser", "RefuseDischarge"})
        QVERIFY2(patient.isNull(QLatin1String(column)), column);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmDischarge")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmRoomStatus")), 0);
    Recordset room = conn.query(QStringLiteral("SELECT BedsLeft, HousekeepingStatus FROM Build_File.tbCoRoom WHERE RoomID = ?"),
                                {ConfinedRoom});
    // The room keeps no free bed and an empty housekeeping status.
    QCOMPARE(room.integer(QStringLiteral("BedsLeft")), 0);
    QCOMPARE(room.text(QStringLiteral("HousekeepingStatus")), QString());
}

// An admission another station took over after this one stopped renewing it is not this
// window's to discharge, whether that station holds it still or has given it up since: the save
// writes nothing and names the holder, with no Retry that could only be refused again. Opened
// anew, it discharges once.
void tst_Discharge::dischargeOfAnAdmissionTakenOverWritesNothing()
{
    frmDischarge& w = openWindow(ConfinedIDNum);
    pickHowDischarged(w);
    Conn& conn = db->conn();
    // After the window opened, the lock row is rewritten with another station and log sequence, so
    // the window's own hold no longer matches.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbAdmRecordLock SET Workstation = 'STATION-2', LogSequence = 9"));
    const QString refused = QStringLiteral("Unable to save. Patient's record is exclusively in use by another station!");
    // True while the patient row has no discharge date.
    auto stillConfined = [&] {
        return count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbPatient WHERE IDNum = ? AND DcrDate IS NULL"),
                     {ConfinedIDNum})
               == 1;
    };

    confirmPassword(*prompts);
    prompts->expectMessage(QStringLiteral("Are you sure you want to discharge this patient?"), vbYes);
    prompts->expectMessage(refused, vbOK);
    w.cmdOptions[0].click();
    prompts->verify();
    // The refusal names the holding station after a blank line.
    QVERIFY(prompts->shown().last().text.endsWith(QStringLiteral("\n\nIn use at STATION-2.")));
    QVERIFY(w.isLoaded());
    QVERIFY(stillConfined());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmDischarge")), 0);

    // Given up by the other station since: still not this window's, and nobody's to wait for.
    conn.execute(QStringLiteral("DELETE FROM Patient_Data.tbAdmRecordLock"));
    confirmPassword(*prompts);
    prompts->expectMessage(QStringLiteral("Are you sure you want to discharge this patient?"), vbYes);
    prompts->expectMessage(QStringLiteral("Unable to save. This station's hold on the patient's record has lapsed. Nothing was "
                                          "saved; please open the record again..."),
                           vbOK);
    w.cmdOptions[0].click();
    prompts->verify();
    QVERIFY(!prompts->shown().last().text.contains(QStringLiteral("In use at")));
    QVERIFY(stillConfined());

    // Opened again, the discharge goes through once.
    prompts->expectMessage(QStringLiteral("Are you sure you want to exit w/o saving the changes done?"), vbYes);
    w.cmdOptions[1].click();
    frmDischarge& again = openWindow(ConfinedIDNum);
    pickHowDischarged(again);
    confirmPassword(*prompts);
    prompts->expectMessage(QStringLiteral("Are you sure you want to discharge this patient?"), vbYes);
    prompts->expectMessage(QStringLiteral("Patient successfully discharged..."), vbOK);
    again.cmdOptions[0].click();
    prompts->verify();
    // One record: the refused attempts left nothing that would make two.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmDischarge")), 1);
}

void tst_Discharge::dischargeAndWatcherFromTwoStations_data()
{
    QTest::addColumn<QString>("watcher");
    QTest::addColumn<bool>("discharged");

    // before: the watcher is committed while the confirmation shows, so the save finds it and
    // refuses.
    QTest::newRow("watcher admitted while the clerk confirms") << "before" << false;
    // holding: the watcher's transaction is still open when Yes is answered; the discharge must
    // wait for it and then finds the watcher.
    QTest::newRow("watcher's save still open when the discharge begins") << "holding" << false;
    // waiting: the discharge has written the patient row when the watcher's save starts, so the
    // watcher waits and is then refused.
    QTest::newRow("watcher saved while the discharge is open") << "waiting" << true;
    // after: the watcher is tried once the discharge has committed, and is refused.
    QTest::newRow("watcher saved after the discharge") << "after" << true;
}

// The patient and his watcher share a two-bed room. This station discharges the patient while
// another admits a watcher for him, in either order and overlapping: the later save finds the
// earlier one, so no watcher stays with a discharged patient and the beds stay counted.
void tst_Discharge::dischargeAndWatcherFromTwoStations()
{
    QFETCH(QString, watcher);
    QFETCH(bool, discharged);
    Conn& conn = db->conn();
    // Two beds so patient and watcher both fit; recountBeds brings BedsLeft in line with the new
    // capacity.
    conn.execute(QStringLiteral("UPDATE Build_File.tbCoRoom SET BedCapacity = 2 WHERE RoomID = ?"), {ConfinedRoom});
    DischargeRecords::recountBeds(conn, ConfinedRoom);

    // The watcher window's save at the other station, in its own transaction; its failure, if any.
    const auto admitWatcher = [](Conn& station, const std::function<void()>& whileHeld = {}) {
        // A DbError anywhere in the procedure or commit skips the commit and returns its
        // description; success returns an empty string.
        try {
            Transaction transaction(station);
            station.proc(QStringLiteral("Patient_Data..sp_Adm_UpdateWatcher"),
                         {ConfinedHospNum, ConfinedIDNum, "CRUZ", "MARIO", "", "M", ConfinedRoom, "1500",
                          SqlDate::bind(Today.addSecs(-600)), "1", "0", "HUSBAND"});
            // whileHeld runs after the procedure and before commit, while the transaction is still
            // open.
            if (whileHeld)
                whileHeld();
            transaction.commit();
        } catch (const DbError& error) {
            return error.description();
        }
        return QString();
    };
    QString watcherRefusal;
    std::thread station2;
    // A std::thread still joinable when destroyed calls std::terminate, so the guard joins it on
    // every way out of the test, failed checks included.
    const auto joinStation2 = qScopeGuard([&] {
        if (station2.joinable())
            station2.join();
    });
    // The other station works on a thread of its own where its save must wait for this one's.
    const auto onStation2 = [&](std::function<void(Conn&)> work) {
        // The second connection is opened on the thread itself and lives until work returns; work
        // is copied into the thread, while what work refers to stays with the caller.
        station2 = std::thread([this, work] { work(*db->openAnother()); });
    };

    frmDischarge& w = openWindow(ConfinedIDNum);
    pickHowDischarged(w);
    const QString sure = QStringLiteral("Are you sure you want to discharge this patient?");
    confirmPassword(*prompts);
    if (watcher == QLatin1String("before")) {
        // Past the window's own look at the watchers.
        prompts->expectMessage(sure, vbYes).meanwhile([&] { watcherRefusal = admitWatcher(*db->openAnother()); });
    } else if (watcher == QLatin1String("holding")) {
        // The clerk answers once the other station holds the admission's row, which it keeps a
        // moment longer.
        const auto held = std::make_shared<std::promise<void>>();
        prompts->expectMessage(sure, vbYes).meanwhile([&, held] {
            onStation2([&, held](Conn& station) {
                watcherRefusal = admitWatcher(station, [&] {
                    // Signals that the watcher's transaction is open, then keeps it open half a
                    // second while the clerk's Yes starts the save.
                    held->set_value();
                    std::this_thread::sleep_for(std::chrono::milliseconds(500));
                });
            });
            // Waits up to 30 seconds for the other station to reach its open transaction; on
            // timeout the check fails instead of hanging.
            QCOMPARE(held->get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
        });
    } else {
        prompts->expectMessage(sure, vbYes);
    }
    // Restored by the guard whatever the row.
    const ProcFunction confirming = *Procedures::find(QStringLiteral("Patient_Data..sp_adm_ConfirmingUser"));
    const auto restore = qScopeGuard(
        [&] { Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_adm_ConfirmingUser"), confirming); });
    if (watcher == QLatin1String("waiting"))
        // Inside the discharge's transaction, after the admission's row is written.
        Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_adm_ConfirmingUser"),
                        [&](Conn& c, const QVariantList& args) {
                            // Runs inside the discharge's transaction: station 2 starts its
                            // watcher save, and the half-second sleep gives it time to start
                            // before the discharge goes on to commit.
                            onStation2([&](Conn& station) { watcherRefusal = admitWatcher(station); });
                            std::this_thread::sleep_for(std::chrono::milliseconds(500));
                            return confirming(c, args);
                        });
    if (discharged)
        prompts->expectMessage(QStringLiteral("Patient successfully discharged..."), vbOK);
    else
        prompts->expectMessage(QStringLiteral("Cannot discharged patient, Discharged first the patient's watcher!"), vbOK);
    w.cmdOptions[0].click();
    // Joined before watcherRefusal is read, so the thread's write is finished and visible.
    if (station2.joinable())
        station2.join();
    if (watcher == QLatin1String("after"))
        watcherRefusal = admitWatcher(*db->openAnother());
    prompts->verify();
    // A refused discharge shows its message under the title WARNING.
    if (!discharged)
        QCOMPARE(prompts->shown().last().title, QStringLiteral("WARNING"));
    QCOMPARE(w.isLoaded(), !discharged);

    // Once discharged, the watcher is refused naming the admission; otherwise the watcher's save
    // succeeds.
    QCOMPARE(watcherRefusal,
             discharged ? QStringLiteral("Admission %1 has been discharged: no watcher can be admitted to it.").arg(ConfinedIDNum)
                        : QString());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbPatient WHERE IDNum = ? AND DcrDate IS NULL"),
                   {ConfinedIDNum}),
             discharged ? 0 : 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmDischarge")), discharged ? 1 : 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmWatcherMaster")), discharged ? 0 : 1);
    // Patient and watcher in both beds, or the room empty; a recount finds the same.
    const QString bedsLeft = QStringLiteral("SELECT BedsLeft AS N FROM Build_File.tbCoRoom WHERE RoomID = ?");
    // BedsLeft is 2 when the discharge went through and the room is empty, 0 when patient and
    // watcher both stay.
    QCOMPARE(count(bedsLeft, {ConfinedRoom}), discharged ? 2 : 0);
    // A full recount must agree with what the saves left.
    DischargeRecords::recountAllBeds(conn);
    QCOMPARE(count(bedsLeft, {ConfinedRoom}), discharged ? 2 : 0);
}

void tst_Discharge::transfer(Conn& conn, const QString& IDNum, const QDateTime& when)
{
    // Always from room R106 into ConfinedRoom, whatever admission is given; the tests rely on the
    // date alone.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmRoomTransfer (IDNum, OldRoomID, NewRoomID, TransferDate, Clerk, "
                                "RoomRate, AdditionalBed, Reason) VALUES (?, 'R106', ?, ?, 'CLERK2', 1500, '0', 'EARLIER')"),
                 {IDNum, ConfinedRoom, SqlDate::bind(when)});
}

QString tst_Discharge::dischargeAsStored(const QString& IDNum)
{
    const Recordset rs =
        db->conn().query(QStringLiteral("SELECT DcrDate FROM Patient_Data.tbPatient WHERE IDNum = ?"), {IDNum});
    // Gives <confined>, 0 record(s) before any discharge, or the stored minute with the record
    // count after one, so a before-and-after comparison catches a change to either.
    return (rs.isNull(QStringLiteral("DcrDate")) ? QStringLiteral("<confined>")
                                                 : rs.dateTime(QStringLiteral("DcrDate")).toString(QStringLiteral("yyyy-MM-dd HH:mm")))
           + QStringLiteral(", %1 record(s)")
                 .arg(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmDischarge WHERE idNum = ?"), {IDNum}));
}

void tst_Discharge::datesKeepToTheTransfers_data()
{
    // The confined patient was admitted on 05/01/2024 at 08:30 AM; the discharged one on
    // 11/02/2023 at 10:00 AM and discharged on 11/06/2023 at 03:30 PM. The clock reads 05/03/2024 10:15 AM.
    QTest::addColumn<QString>("IDNum");
    QTest::addColumn<bool>("editableDates");
    QTest::addColumn<QList<QDateTime>>("moves");   // the admission's transfers, in the order saved
    QTest::addColumn<QDateTime>("admission");      // invalid: as loaded
    QTest::addColumn<QDateTime>("discharge");      // invalid: as the window sets it
    QTest::addColumn<QString>("refusal");          // empty: discharged
    QTest::addColumn<QDateTime>("saved");          // the discharge stored

    using L = QList<QDateTime>;
    // Transfers at 09:00 the day after admission and at 09:30 on the clock's day.
    const QDateTime first(QDate(2024, 5, 2), QTime(9, 0));
    const QDateTime last(QDate(2024, 5, 3), QTime(9, 30));
    const QDateTime none;
    // The refusal naming the last transfer as MM/dd/yyyy hh:mm AP.
    auto beforeLast = [](const char* moment) {
        return QStringLiteral("The discharge cannot be dated before the last transfer of this admission, %1. Nothing was saved: "
                              "please correct the date and time of the discharge...")
            .arg(QLatin1String(moment));
    };
    // 09:29, one minute before the 09:30 transfer, is refused.
    QTest::newRow("a minute before the last transfer") << ConfinedIDNum << true << L{first, last} << none << last.addSecs(-60)
                                                       << beforeLast("05/03/2024 09:30 AM") << none;
    // Exactly 09:30 saves: a discharge may equal the last transfer.
    QTest::newRow("at the last transfer") << ConfinedIDNum << true << L{first, last} << none << last << QString() << last;
    QTest::newRow("after the last transfer") << ConfinedIDNum << true << L{first, last} << none << last.addSecs(1800) << QString()
                                             << last.addSecs(1800);
    // Moves saved out of date order: the latest by date is the one the discharge keeps after.
    QTest::newRow("the latest transfer saved first") << ConfinedIDNum << true << L{last, first} << none << last.addSecs(-1800)
                                                     << beforeLast("05/03/2024 09:30 AM") << none;
    // Admission moved to 10:00 of the first transfer's day, an hour after it: refused, naming the
    // first transfer.
    QTest::newRow("admission after the first transfer")
        << ConfinedIDNum << true << L{first, last} << first.addSecs(3600) << last.addSecs(1800)
        << QStringLiteral("The admission cannot be dated after the first transfer of this admission, 05/02/2024 09:00 AM. "
                          "Nothing was saved: please correct the date and time of the admission...")
        << none;
    // Admission moved earlier, to 07:00 of the admission day: saved, and the record takes the
    // moved admission.
    QTest::newRow("admission moved, still before the first transfer") << ConfinedIDNum << true << L{first, last}
                                                                      << QDateTime(QDate(2024, 5, 1), QTime(7, 0))
                                                                      << last.addSecs(1800) << QString() << last.addSecs(1800);
    // The discharged patient's transfer at 11:00 on the discharge day, before its stored 15:30.
    const QDateTime editMove(QDate(2023, 11, 6), QTime(11, 0));
    const QDateTime storedDischarge(QDate(2023, 11, 6), QTime(15, 30));
    QTest::newRow("edit, time left as stored") << DischargedIDNum << true << L{editMove} << none << none << QString()
                                               << storedDischarge;
    QTest::newRow("edit, time set after the transfer") << DischargedIDNum << true << L{editMove} << none
                                                       << QDateTime(QDate(2023, 11, 6), QTime(16, 45)) << QString()
                                                       << QDateTime(QDate(2023, 11, 6), QTime(16, 45));
    // 10:30 is before the 11:00 transfer, so it is refused.
    QTest::newRow("edit, time set before the transfer") << DischargedIDNum << true << L{editMove} << none
                                                        << QDateTime(QDate(2023, 11, 6), QTime(10, 30))
                                                        << beforeLast("11/06/2023 11:00 AM") << none;
    QTest::newRow("edit, admission moved after the transfer")
        << DischargedIDNum << true << L{editMove} << QDateTime(QDate(2023, 11, 6), QTime(12, 0)) << none
        << QStringLiteral("The admission cannot be dated after the first transfer of this admission, 11/06/2023 11:00 AM. "
                          "Nothing was saved: please correct the date and time of the admission...")
        << none;
    // The clock gives the time: 10:15 of the day loaded.
    QTest::newRow("clock, after the last transfer") << ConfinedIDNum << false << L{first, last} << none << none << QString()
                                                    << QDateTime(Today.date(), QTime(10, 15));
    // The second transfer is dated 11:00, ahead of the clock's 10:15, so the clock-mode discharge
    // falls before it and is refused.
    QTest::newRow("clock, an older transfer dated ahead of it") << ConfinedIDNum << false << L{first, last.addSecs(5400)} << none
                                                                << none << beforeLast("05/03/2024 11:00 AM") << none;
    // An edit in clock mode: the clock's time of day, 10:15, is before the 11:00 transfer, but the
    // stored 15:30 is what is compared, so it saves.
    QTest::newRow("edit, clock, the time of day before the transfer") << DischargedIDNum << false << L{editMove} << none << none
                                                                       << QString() << storedDischarge;
}

// A discharge dated before the admission's last transfer, or an admission date moved after its
// first, is refused with OK alone, naming the transfer, before anything is asked: nothing is
// written and the clerk is left at the date where it can be edited. A discharge at the transfer
// or after it saves.
void tst_Discharge::datesKeepToTheTransfers()
{
    QFETCH(QString, IDNum);
    QFETCH(bool, editableDates);
    QFETCH(QList<QDateTime>, moves);
    QFETCH(QDateTime, admission);
    QFETCH(QDateTime, discharge);
    QFETCH(QString, refusal);
    QFETCH(QDateTime, saved);
    // Transfers are written in the row's order, which the out-of-order row relies on.
    for (const QDateTime& when : moves)
        transfer(db->conn(), IDNum, when);
    siteSettings().AllowEditAdmissionDate = editableDates;
    frmDischarge& w = openWindow(IDNum);
    // An invalid admission or discharge leaves the window's own values.
    if (admission.isValid()) {
        w.dtpAdmDate->setDate(admission.date());
        w.dtpAdmTime->setTime(admission.time());
    }
    if (discharge.isValid()) {
        w.dtpDcrDate->setDate(discharge.date());
        w.dtpDcrTime->setTime(discharge.time());
    }
    w.optResults[0].click();
    pickHowDischarged(w);
    const QString before = dischargeAsStored(IDNum);
    confirmPassword(*prompts);
    // A refusal comes before the confirmation, so after the password only the refusal is scripted.
    if (refusal.isEmpty()) {
        prompts->expectMessage(QStringLiteral("Are you sure you want to discharge this patient?"), vbYes);
        prompts->expectMessage(QStringLiteral("Patient successfully discharged..."), vbOK);
    } else {
        prompts->expectMessage(refusal, vbOK);
    }
    w.cmdOptions[0].click();
    prompts->verify();

    if (refusal.isEmpty()) {
        QVERIFY(!w.isLoaded());
        QCOMPARE(dischargeAsStored(IDNum), saved.toString(QStringLiteral("yyyy-MM-dd HH:mm")) + QStringLiteral(", 1 record(s)"));
        // A moved admission reaches the discharge record.
        if (admission.isValid())
            QCOMPARE(db->conn()
                         .query(QStringLiteral("SELECT AdmDate FROM Patient_Data.tbAdmDischarge WHERE idNum = ?"), {IDNum})
                         .dateTime(QStringLiteral("AdmDate")),
                     admission);
        return;
    }
    QCOMPARE(prompts->shown().size(), 2);
    // The refusal comes with OK alone and the exclamation icon.
    QCOMPARE(msgBoxButtonSet(prompts->shown().last().buttons), int(vbOKOnly));
    QCOMPARE(prompts->shown().last().icon, int(vbExclamation));
    QVERIFY(w.isLoaded());
    QCOMPARE(dischargeAsStored(IDNum), before);
    // Focus is checked only with editable dates, where the date the refusal names can be edited:
    // the admission date for an admission refusal, the discharge date otherwise.
    if (editableDates)
        QCOMPARE(w.focusWidget(),
                 refusal.startsWith(QLatin1String("The admission")) ? static_cast<QWidget*>(w.dtpAdmDate) : w.dtpDcrDate);
}

// Another station transfers the patient, dated 10:05 today, while the clerk confirms a discharge
// dated 10:00: the save finds the transfer with the admission's row held, writes nothing and
// names it; the clerk, left at the date, dates the discharge after it and saves.
void tst_Discharge::transferSavedElsewhereMeanwhileRefusesTheDischarge()
{
    siteSettings().AllowEditAdmissionDate = true;
    // An earlier transfer at 09:00 the day before, which a 10:00 discharge today passes.
    transfer(db->conn(), ConfinedIDNum, QDateTime(QDate(2024, 5, 2), QTime(9, 0)));
    frmDischarge& w = openWindow(ConfinedIDNum);
    // With editable dates the day stays today; the time is set to 10:00.
    w.dtpDcrTime->setTime(QTime(10, 0));
    pickHowDischarged(w);
    std::unique_ptr<Conn> other = db->openAnother();
    confirmPassword(*prompts);
    prompts->expectMessage(QStringLiteral("Are you sure you want to discharge this patient?"), vbYes).meanwhile([&] {
        // While the confirmation shows, the other station saves a transfer at 10:05, after the
        // discharge's 10:00.
        transfer(*other, ConfinedIDNum, QDateTime(Today.date(), QTime(10, 5)));
    });
    prompts->expectMessage(QStringLiteral("The discharge cannot be dated before the last transfer of this admission, 05/03/2024 10:05 AM. "
                                          "Nothing was saved: please correct the date and time of the discharge..."),
                           vbOK);
    w.cmdOptions[0].click();
    prompts->verify();
    QCOMPARE(msgBoxButtonSet(prompts->shown().last().buttons), int(vbOKOnly));
    QVERIFY(w.isLoaded());
    // Focus on the discharge date so the clerk can correct it at once.
    QCOMPARE(w.focusWidget(), w.dtpDcrDate);
    QCOMPARE(dischargeAsStored(ConfinedIDNum), QStringLiteral("<confined>, 0 record(s)"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Build_File.tbCoRoom WHERE HousekeepingStatus = 'C'")), 0);

    // 10:10 is after the 10:05 transfer, so the second try saves.
    w.dtpDcrTime->setTime(QTime(10, 10));
    confirmPassword(*prompts);
    prompts->expectMessage(QStringLiteral("Are you sure you want to discharge this patient?"), vbYes);
    prompts->expectMessage(QStringLiteral("Patient successfully discharged..."), vbOK);
    w.cmdOptions[0].click();
    prompts->verify();
    QCOMPARE(dischargeAsStored(ConfinedIDNum), QStringLiteral("2024-05-03 10:10, 1 record(s)"));
}

void tst_Discharge::exitAsksFirst()
{
    frmDischarge& w = openWindow(ConfinedIDNum);
    // No keeps the window loaded with nothing saved; Yes then unloads it, and both answers are
    // verified together at the end.
    prompts->expectMessage(QStringLiteral("Are you sure you want to exit w/o saving the changes done?"), vbNo);
    w.cmdOptions[1].click();
    QVERIFY(w.isLoaded());
    prompts->expectMessage(QStringLiteral("Are you sure you want to exit w/o saving the changes done?"), vbYes);
    w.cmdOptions[1].click();
    prompts->verify();
    QVERIFY(!w.isLoaded());
}

} // namespace tst_discharge

KORVIS_TEST_MAIN(tst_discharge::tst_Discharge)
#include "tst_discharge.moc"
