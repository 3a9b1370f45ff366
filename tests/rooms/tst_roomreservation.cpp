/*
 * Qt Test cases that drive the room reservation window through a test database session and check
 * what it shows, asks and stores. init gives every test a fresh session with the fixture rows, a
 * login row for the clerk and both clocks fixed at Today, and cleanup tears these down in reverse.
 * Each test stages waiting-list rows with insertReservation, opens the shared window through
 * open(), and reads results back with stored(), count() and activityLog(). Every message the
 * window raises is scripted on ScriptedPrompt before the action that raises it and checked with
 * verify() afterwards. Some tests swap a stored procedure in the Procedures registry for a failing
 * wrapper and put the original back with a scope guard.
 */
#include "AdmissionFixture.h"
#include "AdmissionFormSession.h"
#include "FormDriving.h"
#include "ScriptedPrompt.h"
#include "StoredRows.h"
#include "TestMain.h"
#include "core/HandOver.h"
#include "core/LookupHelpers.h"
#include "core/RoomCheck.h"
#include "core/Session.h"
#include "platform/Clock.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/sql/DbError.h"
#include "platform/sql/Procedures.h"
#include "platform/suite/NumberSeries.h"
#include "platform/suite/procs/ReservationStatements.h"
#include "platform/ui/ControlBuilders.h"
#include "rooms/frmAccomodation.h"
#include "rooms/frmPendingRoomReservation.h"
#include "rooms/frmRoomReservation.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTimeEdit>
#include <QtTest>

namespace tst_roomreservation {

using namespace AdmissionFixture;

namespace {

// Employee code that init puts both in the session and in the login row; the Clerk and RevokedBy
// columns are compared against it after saves and revocations.
const QString Clerk = QStringLiteral("CLERK1");
// Fixed moment that init sets on both clocks. Its 20 seconds matter: the window presets the start
// at 10:15 without them, while a revocation is expected to stamp 10:15:20.
const QDateTime Today(QDate(2024, 5, 3), QTime(10, 15, 20));
// Ties the session to the tbAdm_UserLogin row whose Remarks activityLog reads back, so a save or
// revoke can be seen to have logged itself.
constexpr int LogSequence = 7;
// Message texts that several tests script as the prompt they expect.
const QString Saved = QStringLiteral("Room was successfully reserved!");
const QString Revoked = QStringLiteral("Reservation was successfully revoke");
const QString RevokeFailed =
    QStringLiteral("There was an error in Revoking the room reservation. Please contact the system administrator for assistance");
// Opening of the numbering failure message; failedSaveLeavesEverythingAsItWas appends the run-out
// explanation to it after a blank line.
const QString NoNumber = QStringLiteral("No new reservation number could be assigned.");

// One waiting-list row as insertReservation writes it. The defaults describe an open reservation
// that starts a day after Today and ends two days after that; tests override only the fields their
// case needs.
struct Stored
{
    // Only the number is required; every other field starts from the defaults below.
    explicit Stored(QString reservationNum) : number(std::move(reservationNum)) {}

    // Kept as text, yet the numbering tests expect the numeric successor, for example 11 after 9
    // and 10.
    QString number;
    QString lastName = QStringLiteral("SANTOS");
    QString firstName = QStringLiteral("MARIA");
    // Both empty by default; tests set a room, an accommodation or both, and the window loads them
    // into txtRoom and txtAccomodation.
    QString room;
    QString accomodation;
    // A null QDateTime for the end stands for none: the opening and edit tests expect it back as a
    // picker with no date and as <null> in the change list.
    QDateTime start = Today.addDays(1);
    QDateTime end = Today.addDays(3);
    // Empty means open; the tests mark a revoked reservation with R and expect R after a
    // revocation.
    QString status;
    QString varostaID;
    // The opening tests expect this default back in txtRemarks, and the cancel test expects it
    // unchanged after leaving without a save.
    QString remarks = QStringLiteral("ELECTIVE");
};

// Writes the row with a fixed middle name, clerk, service 2 and admission type R. The opening test
// expects 2 and R to show as SURGERY and REGULAR, and editKeepingItsRoomDecidesNothing finds both
// of its rows through the shared middle name.
void insertReservation(Conn& conn, const Stored& r)
{
    // Values are bound in column order; COALESCE turns a null status into empty text, so an open
    // row reads back with an empty Status.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, MiddleName, "
                                "RoomID, Accomodation, Clerk, Remarks, DateReserved, EndDateReserved, ServiceID, "
                                "AdmissionTypeID, VarostaID, Status) "
                                "VALUES (?, ?, ?, 'CRUZ', ?, ?, 'ADMIN', ?, ?, ?, '2', 'R', ?, COALESCE(?, ''))"),
                 {r.number, r.lastName, r.firstName, r.room, r.accomodation, r.remarks, SqlDate::bind(r.start),
                  SqlDate::bind(r.end), r.varostaID, r.status});
}

} // namespace

// The room reservation window: its modes, the date and time rules, the keys and look-ups, the
// checks, the save with its numbering, the revoke, and Cancel leading to the pending list.
class tst_RoomReservation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // Each _data slot feeds the test of the same name; Qt Test runs that test once per row and
    // QFETCH reads the row's columns.
    void opening_data();
    void opening();
    void failedLoadKeepsTheWindowOpen();
    void dateRules_data();
    void dateRules();
    void dateRulesReadTheClockWhenTheyCheck_data();
    void dateRulesReadTheClockWhenTheyCheck();
    void keys();
    void roomOrAccomodation_data();
    void roomOrAccomodation();
    void validateReservation_data();
    void validateReservation();
    void saveAndNumbering_data();
    void saveAndNumbering();
    void editKeepsNumberAndVarostaID();
    void editKeepsWhatTheClerkLeft_data();
    void editKeepsWhatTheClerkLeft();
    void editKeepingItsRoomDecidesNothing_data();
    void editKeepingItsRoomDecidesNothing();
    void storedCodesPassAsStored_data();
    void storedCodesPassAsStored();
    void twoStationsSavingAtOnceKeepBoth();
    void failedSaveLeavesEverythingAsItWas_data();
    void failedSaveLeavesEverythingAsItWas();
    void revoke_data();
    void revoke();
    void cancelLeadsToThePendingList_data();
    void cancelLeadsToThePendingList();
    void cancelAfterADeclinedRoomQuestion();

private:
    // Sets the mode, number and room before Show, so whatever the window does on opening sees
    // them; the same shared window comes back on every call within a test.
    frmRoomReservation& open(const QString& mode, const QString& number = {}, const QString& room = {});
    void fillNew(frmRoomReservation& w);
    // Reads one column of one reservation as text.
    QString stored(const QString& number, const char* column);
    int count(const QString& sql, const QVariantList& values = {});
    QString activityLog();

    // The session owns the connection every helper queries; it is rebuilt for each test in init.
    std::unique_ptr<AdmissionFormSession> db;
    // Stands in for the window's message boxes: expected messages and their answers are queued on
    // it, and verify checks they were all shown.
    std::unique_ptr<ScriptedPrompt> prompts;
};

void tst_RoomReservation::init()
{
    // A new session per test, so rows staged by one test never reach the next; cleanup drops it.
    db = std::make_unique<AdmissionFormSession>();
    Conn& conn = db->conn();
    // Fixture rows go in first, before the login row and the session values that refer to the same
    // connection.
    insertAll(conn);
    // The login row is dated an hour before Today and its Remarks start empty, which lets
    // failedSaveLeavesEverythingAsItWas and revoke assert that nothing was logged.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LoginDate, Remarks) "
                                "VALUES (?, ?, ?, '')"),
                 {LogSequence, Clerk, SqlDate::bind(Today.addSecs(-3600))});
    // The saves are expected to stamp this clerk code and to append to the login row chosen by
    // this LogSequence, as saveAndNumbering checks with "Saving Room Reservation; ".
    SessionValues& s = session();
    s.CurrentEmployeeCode = Clerk;
    s.LogSequence = LogSequence;
    // Fails the test here if the patient search cannot connect; revoke later calls ValidateRoom
    // through it.
    QVERIFY(db->connectPatientSearch());
    // Both clocks read Today; the date-rule tests then move only the server clock.
    Clock::setWorkstationNow(Today);
    Clock::setServerNow(Today);
    prompts = std::make_unique<ScriptedPrompt>();
}

void tst_RoomReservation::cleanup()
{
    // Shared forms are released first, while the session they query still exists; prompts and
    // session follow.
    FormBase::releaseAll();
    prompts.reset();
    db.reset();
    // Clearing both fixed moments keeps one test's clock from carrying into the next.
    Clock::setWorkstationNow({});
    Clock::setServerNow({});
}

frmRoomReservation& tst_RoomReservation::open(const QString& mode, const QString& number, const QString& room)
{
    // FormBase::shared returns the same window for the whole test, which is why the edit tests can
    // open reservation 4, exit, and open reservation 5 in the same window.
    frmRoomReservation& w = FormBase::shared<frmRoomReservation>();
    w.ReservationMode = mode;
    w.ReservationNum = number;
    w.RoomID = room;
    // The opening tests script the load messages before this call, so the load is expected to
    // happen during Show.
    w.Show();
    // Made active so the focus checks through focusWidget see where the window put the focus.
    QApplication::setActiveWindow(&w);
    return w;
}

// A new reservation of a room, entered without the look-ups.
void tst_RoomReservation::fillNew(frmRoomReservation& w)
{
    // Values are set directly, not typed, so neither the key rules nor the look-ups run; the room
    // is not left with Tab either, so no room check runs here.
    w.txtLastName->setText(QStringLiteral("DELA CRUZ"));
    w.txtFirstName->setText(QStringLiteral("JUAN"));
    w.txtMiddleName->setText(QStringLiteral("REYES"));
    w.txtRoom->setText(FreeRoom);
    // The line break must survive the save: saveAndNumbering compares the stored Remarks with both
    // lines.
    w.txtRemarks->setPlainText(QStringLiteral("KNEE REPLACEMENT\nLOW SALT DIET"));
    // ZZ is not looked up while it is only set; saveAndNumbering expects it stored as typed.
    w.txtService[0].setText(QStringLiteral("ZZ"));
    w.txtAdmissionType[0].setText(QStringLiteral("R"));
    w.txtVarostaID->setText(QStringLiteral("V-20417"));
}

QString tst_RoomReservation::stored(const QString& number, const char* column)
{
    // The column name is spliced into the statement, so callers pass literal column names; a
    // column holding nothing reads back as empty text, which the Status and RevokedBy checks
    // compare with empty strings.
    return db->conn()
        .query(QStringLiteral("SELECT %1 AS V FROM Patient_Data.tbAdmWaitingList WHERE ReservationNum = ?").arg(QLatin1String(column)),
               {number})
        .textOrEmpty(QStringLiteral("V"));
}

int tst_RoomReservation::count(const QString& sql, const QVariantList& values)
{
    // The statement must name its count N, as every caller does with COUNT(*) AS N.
    return db->conn().query(sql, values).integer(QStringLiteral("N"));
}

QString tst_RoomReservation::activityLog()
{
    // Remarks of the session's login row, which the window extends with each logged action.
    return db->conn()
        .query(QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = ?"), {LogSequence})
        .textOrEmpty(QStringLiteral("Remarks"));
}

void tst_RoomReservation::opening_data()
{
    // A row gives the requested mode, number and recommended room, then what the window should
    // show: a load message, the mode it keeps, control states, loaded values and the start.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("recordedMode");
    QTest::addColumn<bool>("okShown");
    QTest::addColumn<bool>("namesEnabled");
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<QString>("roomBox");
    QTest::addColumn<bool>("roomChosen");
    QTest::addColumn<QDateTime>("start");

    // The preset start for a new reservation: Today without its 20 seconds.
    const QDateTime now(Today.date(), QTime(10, 15));
    // The stored start of reservation 5 without its 45 seconds: the pickers show it to the minute.
    const QDateTime stored(QDate(2024, 5, 1), QTime(8, 30));
    // A number handed to a new reservation is dropped; the test expects ReservationNum empty
    // afterwards.
    QTest::newRow("New Reservation") << "NEW" << "5" << "" << "" << "NEW" << true << true << "" << "" << false << now;
    QTest::newRow("Reserve with a room") << "NEW" << "" << FreeRoom << "" << "NEW" << true << true << "" << FreeRoom << false << now;
    // A mode the window does not know is kept as NEW and opens like one.
    QTest::newRow("an unknown mode opens as new") << "VIEW" << "5" << "" << "" << "NEW" << true << true << "" << "" << false << now;
    QTest::newRow("EDIT") << "EDIT" << "5" << "" << "" << "EDIT" << true << true << "SANTOS" << ConfinedRoom << false << stored;
    // The lower-case mode is kept in its own spelling, yet it loads like EDIT.
    QTest::newRow("edit, in any letter case") << "edit" << "5" << "" << "" << "edit" << true << true << "SANTOS" << ConfinedRoom
                                              << false << stored;
    // A room handed in with an edit replaces the stored room in txtRoom and selects optRoom, which
    // enables the room box.
    QTest::newRow("EDIT with a recommended room") << "EDIT" << "5" << FreeRoom << "" << "EDIT" << true << true << "SANTOS"
                                                  << FreeRoom << true << stored;
    // CANCEL shows the reservation read-only: no OK, names disabled, but cmdRevoke shown.
    QTest::newRow("CANCEL") << "CANCEL" << "5" << "" << "" << "CANCEL" << false << false << "SANTOS" << ConfinedRoom << false
                            << stored;
    // An unknown number, a revoked reservation and a missing number each give their message, and
    // the window is then neither visible nor loaded.
    QTest::newRow("EDIT of an unknown number") << "EDIT" << "99" << "" << "There is no open reservation with the number 99"
                                               << "EDIT" << false << true << "" << "" << false << QDateTime();
    QTest::newRow("CANCEL of a revoked reservation") << "CANCEL" << "6" << "" << "There is no open reservation with the number 6"
                                                     << "CANCEL" << false << true << "" << "" << false << QDateTime();
    QTest::newRow("EDIT without a number") << "EDIT" << "" << "" << "No reservation was chosen." << "EDIT" << false << true << ""
                                           << "" << false << QDateTime();
}

void tst_RoomReservation::opening()
{
    QFETCH(QString, mode);
    QFETCH(QString, number);
    QFETCH(QString, room);
    QFETCH(QString, message);
    QFETCH(QString, recordedMode);
    QFETCH(bool, okShown);
    QFETCH(bool, namesEnabled);
    QFETCH(QString, lastName);
    QFETCH(QString, roomBox);
    QFETCH(bool, roomChosen);
    QFETCH(QDateTime, start);
    // A stored start before today: loading it sets the pickers without a date rule firing.
    Stored loaded(QStringLiteral("5"));
    loaded.room = ConfinedRoom;
    loaded.accomodation = QStringLiteral("PRIVATE");
    loaded.start = QDateTime(QDate(2024, 5, 1), QTime(8, 30, 45));
    // A null end: the window must show it as no date.
    loaded.end = QDateTime();
    loaded.varostaID = QStringLiteral("V-77");
    insertReservation(db->conn(), loaded);
    Stored revoked(QStringLiteral("6"));
    revoked.status = QStringLiteral("R");
    insertReservation(db->conn(), revoked);
    // Scripted before open, since the message comes while the window loads.
    if (!message.isEmpty())
        prompts->expectMessage(message, vbOK);

    frmRoomReservation& w = open(mode, number, room);
    prompts->verify();

    // The title is compared exactly as the window sets it.
    QCOMPARE(w.windowTitle(), QStringLiteral("Room Reservattion"));
    QCOMPARE(w.ReservationMode, recordedMode);
    // A refused load leaves the window hidden and unloaded, so none of the control checks below
    // apply.
    if (!message.isEmpty()) {
        QVERIFY(!w.isVisible());
        QVERIFY(!w.isLoaded());
        return;
    }
    QVERIFY(w.isVisible());
    // Only CANCEL shows the revoke button.
    const bool cancel = recordedMode == QLatin1String("CANCEL");
    QCOMPARE(w.cmdOK->isVisible(), okShown);
    QCOMPARE(w.cmdRevoke->isVisible(), cancel);
    // Only a new reservation drops the number it was given; every other mode keeps it.
    QCOMPARE(w.ReservationNum, recordedMode == QLatin1String("NEW") ? QString() : number);
    // Names, the choice of room or accommodation, the remarks and the end are disabled only in
    // CANCEL.
    for (QWidget* control : std::initializer_list<QWidget*>{w.txtLastName, w.txtFirstName, w.txtMiddleName, w.optAccomodation,
                                                            w.optRoom, w.txtRemarks, w.dtpEndReservationDate,
                                                            w.dtpEndReservationTime})
        QCOMPARE(control->isEnabled(), namesEnabled);
    // The code boxes, the Varosta ID and the start stay open in every mode.
    for (QWidget* control : std::initializer_list<QWidget*>{&w.txtAdmissionType[0], &w.txtService[0], w.txtVarostaID,
                                                            w.dtpReservationDate, w.txtReservationTime, &w.cmdSearch[2],
                                                            &w.cmdSearch[3]})
        QVERIFY(control->isEnabled());
    QCOMPARE(w.txtLastName->text(), lastName);
    QCOMPARE(w.txtRoom->text(), roomBox);
    // The room box is enabled exactly when optRoom is checked, and that happens only with a
    // recommended room.
    QCOMPARE(w.optRoom->isChecked(), roomChosen);
    QCOMPARE(w.txtRoom->isEnabled(), roomChosen);
    // No row selects the accommodation option on opening.
    QVERIFY(!w.optAccomodation->isChecked());
    // The date comes from one picker and the time from another, so both are combined before
    // comparing.
    QCOMPARE(QDateTime(w.dtpReservationDate->date(), w.txtReservationTime->time()), start);
    if (recordedMode == QLatin1String("NEW")) {
        // A new reservation presets its end to the same moment as its start.
        QCOMPARE(QDateTime(w.dtpEndReservationDate->date(), w.dtpEndReservationTime->time()), start);
        QVERIFY(w.txtAccomodation->text().isEmpty());
        QVERIFY(w.txtVarostaID->text().isEmpty());
    } else {
        // A stored end that is Null shows as no date, beside the server's time; the Varosta ID
        // is kept.
        QVERIFY(holdsNoDate(w.dtpEndReservationDate));
        QCOMPARE(w.dtpEndReservationDate->text(), QStringLiteral("no date"));
        // The time beside a missing end is the server's time to the minute: 10:15 for Today's
        // 10:15:20.
        QCOMPARE(w.dtpEndReservationTime->time(), QTime(10, 15));
        QCOMPARE(w.txtAccomodation->text(), QStringLiteral("PRIVATE"));
        // Descriptions loaded for the codes insertReservation stores, R and 2.
        QCOMPARE(w.txtAdmissionType[1].text(), QStringLiteral("REGULAR"));
        QCOMPARE(w.txtService[1].text(), QStringLiteral("SURGERY"));
        QCOMPARE(w.txtVarostaID->text(), QStringLiteral("V-77"));
        QCOMPARE(w.txtRemarks->toPlainText(), QStringLiteral("ELECTIVE"));
    }
}

void tst_RoomReservation::failedLoadKeepsTheWindowOpen()
{
    Stored r(QStringLiteral("5"));
    r.room = FreeRoom;
    insertReservation(db->conn(), r);
    // The real procedure is copied before being replaced, so the guard below can put it back
    // however the test ends.
    const ProcFunction original = *Procedures::find(QStringLiteral("Patient_Data..sp_Adm_LoadReservation"));
    const auto restore = qScopeGuard(
        [&] { Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_LoadReservation"), original); });
    // The replacement throws on every call, standing for a lost connection during the load.
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_LoadReservation"),
                    [](Conn&, const QVariantList&) -> ProcResult { throw DbError(QStringLiteral("connection lost")); });
    prompts->expectMessage(
        QStringLiteral("There was an error in loading the data.... Please contact the system administrator for assistance."), vbOK);
    frmRoomReservation& w = open(QStringLiteral("EDIT"), QStringLiteral("5"));
    prompts->verify();
    // The load failure is shown as a critical warning.
    QCOMPARE(prompts->shown().last().title, QStringLiteral("Warning"));
    QCOMPARE(prompts->shown().last().icon, int(vbCritical));
    // Unlike a reservation that is not found, a failed load keeps the window open in its mode,
    // with nothing filled in.
    QVERIFY(w.isVisible());
    QCOMPARE(w.ReservationMode, QStringLiteral("EDIT"));
    QVERIFY(w.txtLastName->text().isEmpty());
}

void tst_RoomReservation::dateRules_data()
{
    // picker names the control that changes; server is the server's moment; start and end are what
    // the clerk entered before; value is the new entry; an empty message means it is accepted.
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QDateTime>("server");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");

    const QString startDate = QStringLiteral("Please enter Correct Date for Reservation Date! It must higher than the Current Date");
    const QString startTime = QStringLiteral("Please enter Correct Date for Reservation Time! It must higher than the Current Time");
    const QString endDate = QStringLiteral("Please enter Correct Date for End Date! It must higher than the Reservation Date");
    const QString endTime = QStringLiteral("Please enter Correct Time for End Time! It must higher than the Reservation Time");
    const QDate today = Today.date();
    // Tomorrow from 9:00 to 12:00 is the entry most rows start from.
    const QDateTime start(today.addDays(1), QTime(9, 0));
    const QDateTime end(today.addDays(1), QTime(12, 0));
    // A start date before the server's date is refused; the server's own date is accepted.
    QTest::newRow("start a day before the server's") << "start date" << Today << start << end << QVariant(today.addDays(-1))
                                                      << startDate;
    QTest::newRow("start on the server's date") << "start date" << Today << start << end << QVariant(today) << "";
    // The server reads 30 December and 2 January of the next year is accepted: the whole date
    // counts, not its month or day alone.
    QTest::newRow("start in January, the server in December")
        << "start date" << QDateTime(QDate(2024, 12, 30), QTime(16, 0)) << QDateTime(QDate(2024, 12, 31), QTime(9, 0)) << end
        << QVariant(QDate(2025, 1, 2)) << "";
    // Today at 10:14:20 against the server's 10:15:20 is refused, while the server's own time is
    // accepted: only a strictly earlier time is refused.
    QTest::newRow("start time a minute before the server's, today")
        << "start time" << Today << QDateTime(today, QTime(11, 0)) << end << QVariant(QTime(10, 14, 20)) << startTime;
    QTest::newRow("start time at the server's own time") << "start time" << Today << QDateTime(today, QTime(11, 0)) << end
                                                         << QVariant(Today.time()) << "";
    // On a later day an early start time passes, so the time rule applies only when the start is
    // today.
    QTest::newRow("an early start time on a later day") << "start time" << Today << start << end << QVariant(QTime(6, 0)) << "";
    // An end date before the start date is refused; the start's own date is accepted.
    QTest::newRow("end a day before the start") << "end date" << Today << start << end << QVariant(start.date().addDays(-1))
                                                << endDate;
    QTest::newRow("end on the start's date") << "end date" << Today << start << end << QVariant(start.date()) << "";
    // On the start's day, 8:59 against a 9:00 start is refused and 9:00 itself is accepted.
    QTest::newRow("end time a minute before the start's, same day") << "end time" << Today << start << end
                                                                    << QVariant(QTime(8, 59)) << endTime;
    QTest::newRow("end time equal to the start's") << "end time" << Today << start << end << QVariant(QTime(9, 0)) << "";
    // With the end on a later day, an end time earlier than the start's time passes.
    QTest::newRow("an early end time on a later day")
        << "end time" << Today << start << QDateTime(start.date().addDays(1), QTime(12, 0)) << QVariant(QTime(6, 0)) << "";
    // Moving the start five days on, past the end already entered, raises nothing: the start rule
    // does not look at the end.
    QTest::newRow("start moved past an end already entered") << "start date" << Today << start << end
                                                             << QVariant(start.date().addDays(5)) << "";
}

void tst_RoomReservation::dateRules()
{
    QFETCH(QString, picker);
    QFETCH(QDateTime, server);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(QVariant, value);
    QFETCH(QString, message);
    // Only the server clock changes per row; the workstation clock stays at Today.
    Clock::setServerNow(server);
    frmRoomReservation& w = open(QStringLiteral("NEW"));
    // No message is expected on opening a new reservation.
    prompts->verify();
    {
        // What the clerk entered before.
        const QSignalBlocker a(w.dtpReservationDate), b(w.txtReservationTime), c(w.dtpEndReservationDate),
            d(w.dtpEndReservationTime);
        w.dtpReservationDate->setDate(start.date());
        w.txtReservationTime->setTime(start.time());
        w.dtpEndReservationDate->setDate(end.date());
        w.dtpEndReservationTime->setTime(end.time());
    }
    QDateEdit* date = picker == QLatin1String("start date") ? w.dtpReservationDate
                      : picker == QLatin1String("end date") ? w.dtpEndReservationDate
                                                            : nullptr;
    QTimeEdit* time = picker == QLatin1String("start time") ? w.txtReservationTime
                      : picker == QLatin1String("end time") ? w.dtpEndReservationTime
                                                            : nullptr;
    // The widget the clerk changed, needed for the focus check after a refusal.
    QWidget* changed = date ? static_cast<QWidget*>(date) : time;
    // Focus starts elsewhere, so finding it on the changed picker afterwards shows the window
    // moved it there.
    w.txtLastName->setFocus();
    if (!message.isEmpty())
        prompts->expectMessage(message, vbOK);
    if (date)
        date->setDate(value.toDate());
    else
        time->setTime(value.toTime());
    prompts->verify();
    if (message.isEmpty()) {
        // An accepted value raises no message at all.
        QCOMPARE(prompts->shown().size(), 0);
        return;
    }
    const ScriptedPrompt::Shown& shown = prompts->shown().last();
    // A refused date or time is shown without an icon or title.
    QCOMPARE(shown.icon, 0);
    QCOMPARE(shown.title, QString());
    // The refused value stays, and so does the focus.
    QCOMPARE(w.focusWidget(), changed);
    if (date)
        QCOMPARE(date->date(), value.toDate());
    else
        QCOMPARE(time->time(), value.toTime());
}

void tst_RoomReservation::dateRulesReadTheClockWhenTheyCheck_data()
{
    // mode decides whether the window opens before or after midnight; refused is the entry the
    // clock-checked rule turns down, corrected the one that passes, saved the start expected in
    // the table.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QVariant>("refused");
    QTest::addColumn<QVariant>("corrected");
    QTest::addColumn<QDateTime>("saved");

    // The session first reads the server at 11:50 PM on the 16th; the rules then check at 12:05 AM
    // on the 17th.
    const QDate yesterday(2024, 12, 16), today(2024, 12, 17);
    // An edit opened after midnight: the 16th is refused, the 17th passes, and the stored 8:00
    // time is kept.
    QTest::newRow("Edit opened past midnight, the start moved to yesterday")
        << "EDIT" << "start date" << QVariant(yesterday) << QVariant(today) << QDateTime(today, QTime(8, 0));
    // The stored start is 8:00 on the 17th; 12:01 AM lies before the server's 12:05 AM and is
    // refused, 12:30 AM passes.
    QTest::newRow("Edit opened past midnight, the start an hour before now")
        << "EDIT" << "start time" << QVariant(QTime(0, 1)) << QVariant(QTime(0, 30)) << QDateTime(today, QTime(0, 30));
    // A new reservation opened at 11:50 PM keeps that preset time, so correcting the date to the
    // 17th saves 11:50 PM on the 17th.
    QTest::newRow("New kept open past midnight, the start moved to yesterday")
        << "NEW" << "start date" << QVariant(yesterday) << QVariant(today) << QDateTime(today, QTime(23, 50));
}

// The session read the server's clock at 11:50 PM (another window did); past midnight the start
// is checked against the clock as it reads then, whether the window opened before or after
// midnight: a start before now is refused, with nothing stored, and a correct one then saves.
void tst_RoomReservation::dateRulesReadTheClockWhenTheyCheck()
{
    QFETCH(QString, mode);
    QFETCH(QString, picker);
    QFETCH(QVariant, refused);
    QFETCH(QVariant, corrected);
    QFETCH(QDateTime, saved);
    const QDateTime beforeMidnight(QDate(2024, 12, 16), QTime(23, 50));
    const QDateTime afterMidnight(QDate(2024, 12, 17), QTime(0, 5));
    Stored r(QStringLiteral("5"));
    r.room = FreeRoom;
    // The time row stores its start on the day after midnight, so its time is checked against the
    // clock; the date rows store the 24th.
    r.start = QDateTime(picker == QLatin1String("start time") ? afterMidnight.date() : QDate(2024, 12, 24), QTime(8, 0));
    r.end = QDateTime(QDate(2024, 12, 26), QTime(12, 0));
    insertReservation(db->conn(), r);
    Clock::setServerNow(beforeMidnight);
    // The session reads the server's clock while it says 11:50 PM, as another window would.
    RefreshServerDate();

    frmRoomReservation* w = nullptr;
    // A new reservation opens before midnight and its start is moved to the 24th; an edit opens
    // only after the clock has moved on.
    if (mode == QLatin1String("NEW")) {
        w = &open(mode);
        fillNew(*w);
        w->dtpReservationDate->setDate(QDate(2024, 12, 24));
    }
    Clock::setServerNow(afterMidnight);
    if (!w)
        w = &open(mode, r.number);
    prompts->verify();
    // Reads back a reservation's stored start as a QDateTime, for comparing to the millisecond.
    const auto storedStart = [&](const QString& number) {
        return SqlDate::read(db->conn()
                                 .query(QStringLiteral("SELECT DateReserved FROM Patient_Data.tbAdmWaitingList "
                                                       "WHERE ReservationNum = ?"),
                                        {number})
                                 .value(QStringLiteral("DateReserved")));
    };
    // Sets the refused or corrected entry on the date or time picker the row names.
    const auto enter = [&](const QVariant& value) {
        if (picker == QLatin1String("start date"))
            w->dtpReservationDate->setDate(value.toDate());
        else
            w->txtReservationTime->setTime(value.toTime());
    };

    prompts->expectMessage(picker == QLatin1String("start date")
                               ? QStringLiteral("Please enter Correct Date for Reservation Date!")
                               : QStringLiteral("Please enter Correct Date for Reservation Time!"),
                           vbOK);
    enter(refused);
    prompts->verify();
    // A refused entry changes neither the stored start nor the number of rows.
    QCOMPARE(storedStart(r.number), r.start);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmWaitingList")), 1);

    enter(corrected);
    prompts->expectMessage(Saved, vbOK);
    w->cmdOK->click();
    prompts->verify();
    // For a new reservation the number comes from the save, so the row is found through the
    // window's ReservationNum.
    QCOMPARE(storedStart(w->ReservationNum), saved);
}

void tst_RoomReservation::keys()
{
    frmRoomReservation& w = open(QStringLiteral("NEW"));
    w.txtLastName->setFocus();
    // Typed lower case with an apostrophe, the last name keeps only upper-case letters: o'brien
    // becomes OBRIEN.
    QTest::keyClicks(w.txtLastName, QStringLiteral("o'brien"));
    QCOMPARE(w.txtLastName->text(), QStringLiteral("OBRIEN"));
    // Return in a name box moves on to the next box.
    QTest::keyClick(w.txtLastName, Qt::Key_Return);
    QCOMPARE(w.focusWidget(), w.txtFirstName);

    w.txtRemarks->setFocus();
    QTest::keyClicks(w.txtRemarks, QStringLiteral("no salt"));
    // Return in the remarks adds a line break and also moves the focus on, to the end date.
    QTest::keyClick(w.txtRemarks, Qt::Key_Return);
    QCOMPARE(w.txtRemarks->toPlainText(), QStringLiteral("NO SALT\n"));
    QCOMPARE(w.focusWidget(), w.dtpEndReservationDate);

    // Remarks take at most 1,000 characters, pasted or typed.
    w.txtRemarks->setPlainText(QString(1200, QLatin1Char('A')));
    QCOMPARE(w.txtRemarks->toPlainText().size(), 1000);
    // The Varosta ID box takes at most 15 characters.
    QCOMPARE(w.txtVarostaID->maxLength(), 15);
}

void tst_RoomReservation::roomOrAccomodation_data()
{
    // how names the clerk's action; roomAfter and accomodationAfter are the two boxes afterwards.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("roomAfter");
    QTest::addColumn<QString>("accomodationAfter");

    // A room typed in lower case and left with Tab comes back as stored, and the accommodation box
    // empties.
    QTest::newRow("a typed room is checked and empties the accommodation") << "NEW" << "type room" << FreeRoom << "";
    QTest::newRow("Room with a blank room box empties the accommodation") << "NEW" << "choose room" << "" << "";
    QTest::newRow("Accomodation keeps the room box") << "NEW" << "choose accomodation" << FreeRoom << "WARD";
    QTest::newRow("leaving the empty accommodation box opens the picker") << "NEW" << "leave accomodation" << FreeRoom << "WARD";
    QTest::newRow("an edit leaves the boxes without a look-up") << "EDIT" << "leave accomodation" << ConfinedRoom << "PRIVATE";
    // In an edit the look-up runs only through the search button, not on leaving the box.
    QTest::newRow("an edit looks up through the search button") << "EDIT" << "search accomodation" << FreeRoom << "WARD";
}

void tst_RoomReservation::roomOrAccomodation()
{
    QFETCH(QString, mode);
    QFETCH(QString, how);
    QFETCH(QString, roomAfter);
    QFETCH(QString, accomodationAfter);
    // Only the EDIT rows load reservation 5; a new reservation drops the number and starts with
    // empty boxes.
    Stored r(QStringLiteral("5"));
    r.room = ConfinedRoom;
    r.accomodation = QStringLiteral("PRIVATE");
    insertReservation(db->conn(), r);
    frmRoomReservation& w = open(mode, QStringLiteral("5"));
    // Registers a handler for the accommodation picker when it opens as a modal: it checks the
    // search text, chooses WARD, then FreeRoom in that ward's room list, and confirms.
    auto pickWardRoom = [this](const QString& expectedSearch) {
        prompts->onModal(QStringLiteral("frmAccomodation"), [expectedSearch](QDialog& window) {
            auto& picker = static_cast<frmAccomodation&>(window);
            QCOMPARE(picker.txtAccomodation->text(), expectedSearch);
            for (int row = 0; row < picker.grdAccomodation->rowCount(); ++row)
                if (picker.grdAccomodation->item(row, 0)->text() == QLatin1String("WARD"))
                    picker.grdAccomodation->setCurrentCell(row, 0);
            picker.cmdSelect->click();
            for (int row = 0; row < picker.grdRooms->rowCount(); ++row)
                if (picker.grdRooms->item(row, 1)->text() == FreeRoom)
                    picker.grdRooms->setCurrentCell(row, 1);
            picker.cmdSelectRoom->click();
        });
    };

    // The accommodation is filled first so the test can see the typed room empty it.
    if (how == QLatin1String("type room")) {
        w.txtAccomodation->setText(QStringLiteral("WARD"));
        w.optRoom->click();
        w.txtRoom->setText(FreeRoom.toLower());
        QVERIFY(leaveWithTab(w, w.txtRoom));
    } else if (how == QLatin1String("choose room")) {
        w.txtAccomodation->setText(QStringLiteral("WARD"));
        w.txtRoom->setText(QStringLiteral("  "));
        w.optRoom->click();
        QCOMPARE(w.focusWidget(), w.txtRoom);
        w.txtRoom->clear();
    } else if (how == QLatin1String("choose accomodation")) {
        w.txtRoom->setText(FreeRoom);
        w.txtAccomodation->setText(QStringLiteral("WARD"));
        w.optAccomodation->click();
        QCOMPARE(w.focusWidget(), w.txtAccomodation);
        QVERIFY(!w.txtRoom->isEnabled());
    } else if (how == QLatin1String("leave accomodation")) {
        w.optAccomodation->click();
        if (mode == QLatin1String("NEW"))
            pickWardRoom(QString());
        QVERIFY(leaveWithTab(w, w.txtAccomodation));
    } else {
        w.optAccomodation->click();
        // The search lists every accommodation, whatever the box holds.
        pickWardRoom(QString());
        w.cmdSearch[1].click();
        // Lets the window finish what the button click queued before the boxes are compared.
        QCoreApplication::processEvents();
    }
    prompts->verify();
    QCOMPARE(w.txtRoom->text(), roomAfter);
    QCOMPARE(w.txtAccomodation->text(), accomodationAfter);
    // SearchPressed is back to false after every path, with or without the picker.
    QVERIFY(!w.SearchPressed);
}

void tst_RoomReservation::validateReservation_data()
{
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("accomodation");
    QTest::addColumn<QString>("message");

    // With both names empty the first-name message comes, so the first name is checked before the
    // last.
    QTest::newRow("both names empty") << "" << "" << FreeRoom << "" << "Please enter Patient's First Name";
    QTest::newRow("last name empty") << "" << "JUAN" << FreeRoom << "" << "Please enter Patient's Last Name";
    // Names of blanks pass, so the check does not trim them.
    QTest::newRow("names of blanks count as given") << "  " << " " << FreeRoom << "" << "";
    // Neither a room nor an accommodation is refused; either one alone passes.
    QTest::newRow("neither room nor accommodation") << "CRUZ" << "JUAN" << "" << ""
                                                    << "Please enter room or accomodation for the patient!";
    QTest::newRow("a room alone") << "CRUZ" << "JUAN" << FreeRoom << "" << "";
    QTest::newRow("an accommodation alone") << "CRUZ" << "JUAN" << "" << "WARD" << "";
}

void tst_RoomReservation::validateReservation()
{
    QFETCH(QString, lastName);
    QFETCH(QString, firstName);
    QFETCH(QString, room);
    QFETCH(QString, accomodation);
    QFETCH(QString, message);
    frmRoomReservation& w = open(QStringLiteral("NEW"));
    w.txtLastName->setText(lastName);
    w.txtFirstName->setText(firstName);
    w.txtRoom->setText(room);
    w.txtAccomodation->setText(accomodation);
    // Focus is set first so the test can see that a refusal leaves it where it was.
    w.txtLastName->setFocus();
    if (!message.isEmpty())
        prompts->expectMessage(message, vbOK);
    // ValidateReservation returns true exactly when no message is shown.
    QCOMPARE(w.ValidateReservation(), message.isEmpty());
    prompts->verify();
    if (!message.isEmpty()) {
        // Validation messages carry no icon.
        QCOMPARE(prompts->shown().last().icon, 0);
        QCOMPARE(w.focusWidget(), w.txtLastName);
    }
}

void tst_RoomReservation::saveAndNumbering_data()
{
    QTest::addColumn<QStringList>("storedNumbers");
    // A counter of -1 means no row in tbAdmNumberSeries, so the number must come from the stored
    // reservations.
    QTest::addColumn<qint64>("counter");   // -1: no counter yet
    QTest::addColumn<QString>("expected");
    // An empty table gives 1.
    QTest::newRow("the first reservation") << QStringList() << Q_INT64_C(-1) << "1";
    // After 9 and 10 the next is 11, so the numbers are compared as numbers: as text, 9 would sort
    // after 10.
    QTest::newRow("after 9 and 10") << QStringList{"9", "10"} << Q_INT64_C(-1) << "11";
    // A revoked reservation still holds its number: after 12, revoked, comes 13.
    QTest::newRow("after a revoked 12") << QStringList{"3", "12"} << Q_INT64_C(-1) << "13";
    // A site numbering from ten digits, past what 32 bits hold.
    QTest::newRow("after a stored ten-digit number") << QStringList{"9", "9999999991"} << Q_INT64_C(-1) << "9999999992";
    // A series counter of 9999999991 wins over the stored 9 and gives 9999999992.
    QTest::newRow("a ten-digit counter") << QStringList{"9"} << Q_INT64_C(9999999991) << "9999999992";
}

void tst_RoomReservation::saveAndNumbering()
{
    QFETCH(QStringList, storedNumbers);
    QFETCH(qint64, counter);
    QFETCH(QString, expected);
    for (const QString& number : storedNumbers) {
        Stored r(number);
        // Only 12 is stored as revoked.
        r.status = number == QLatin1String("12") ? QStringLiteral("R") : QString();
        insertReservation(db->conn(), r);
    }
    if (counter >= 0)
        db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmNumberSeries (SeriesName, LastNumber, Width) "
                                          "VALUES ('ReservationNum', ?, 0)"),
                           {counter});
    frmRoomReservation& w = open(QStringLiteral("NEW"));
    fillNew(w);
    {
        // Blocked so the end-date rule stays quiet while the end is set to the day before.
        const QSignalBlocker quiet(w.dtpEndReservationDate);
        // An end before the start that no rule caught is stored as entered.
        w.dtpEndReservationDate->setDate(Today.date().addDays(-1));
    }
    prompts->expectMessage(Saved, vbOK);
    w.cmdOK->click();
    prompts->verify();
    const ScriptedPrompt::Shown& shown = prompts->shown().last();
    // A successful save is shown as an information notice titled Notification, after which the
    // window hides.
    QCOMPARE(shown.title, QStringLiteral("Notification"));
    QCOMPARE(shown.icon, int(vbInformation));
    QVERIFY(!w.isVisible());
    QCOMPARE(w.ReservationNum, expected);
    QCOMPARE(stored(expected, "LastName"), QStringLiteral("DELA CRUZ"));
    QCOMPARE(stored(expected, "RoomID"), FreeRoom);
    QCOMPARE(stored(expected, "Clerk"), Clerk);
    QCOMPARE(stored(expected, "Remarks"), QStringLiteral("KNEE REPLACEMENT\nLOW SALT DIET"));
    QCOMPARE(stored(expected, "ServiceID"), QStringLiteral("ZZ"));
    QCOMPARE(stored(expected, "VarostaID"), QStringLiteral("V-20417"));
    QCOMPARE(stored(expected, "Status"), QString());
    // The preset start keeps zero seconds.
    const Recordset row = db->conn().query(
        QStringLiteral("SELECT DateReserved, EndDateReserved FROM Patient_Data.tbAdmWaitingList WHERE ReservationNum = ?"), {expected});
    // The preset start is Today at 10:15, with Today's 20 seconds dropped.
    QCOMPARE(SqlDate::read(row.value(QStringLiteral("DateReserved"))), QDateTime(Today.date(), QTime(10, 15)));
    QCOMPARE(SqlDate::read(row.value(QStringLiteral("EndDateReserved"))), QDateTime(Today.date().addDays(-1), QTime(10, 15)));
    // The save appends its note to the login row's Remarks.
    QCOMPARE(activityLog(), QStringLiteral("Saving Room Reservation; "));
}

void tst_RoomReservation::editKeepsNumberAndVarostaID()
{
    Stored r(QStringLiteral("7"));
    r.accomodation = QStringLiteral("PRIVATE");
    r.varostaID = QStringLiteral("V-1");
    insertReservation(db->conn(), r);
    // The edit loads reservation 7 with its accommodation and Varosta ID; only the remarks change.
    frmRoomReservation& w = open(QStringLiteral("EDIT"), QStringLiteral("7"));
    w.txtRemarks->setPlainText(QStringLiteral("MOVED TO NEXT WEEK"));
    prompts->expectMessage(Saved, vbOK);
    w.cmdOK->click();
    prompts->verify();
    // Still one row: the edit rewrites reservation 7 instead of adding one.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmWaitingList")), 1);
    QCOMPARE(w.ReservationNum, QStringLiteral("7"));
    QCOMPARE(stored(QStringLiteral("7"), "Remarks"), QStringLiteral("MOVED TO NEXT WEEK"));
    QCOMPARE(stored(QStringLiteral("7"), "VarostaID"), QStringLiteral("V-1"));
    QCOMPARE(stored(QStringLiteral("7"), "Accomodation"), QStringLiteral("PRIVATE"));

    // A new reservation never takes over the number the window loaded.
    frmRoomReservation& again = open(QStringLiteral("NEW"));
    fillNew(again);
    prompts->expectMessage(Saved, vbOK);
    again.cmdOK->click();
    prompts->verify();
    QCOMPARE(again.ReservationNum, QStringLiteral("8"));
    QCOMPARE(stored(QStringLiteral("7"), "Remarks"), QStringLiteral("MOVED TO NEXT WEEK"));
}

void tst_RoomReservation::editKeepsWhatTheClerkLeft_data()
{
    // start and end are stored for reservation 5; edit names the one field changed; changes lists
    // what StoredRows reports afterwards.
    QTest::addColumn<QDateTime>("start");   // stored; a null one stands for none
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("changes");

    // Seconds and milliseconds in both moments show whether an untouched moment survives the save
    // exactly.
    const QDateTime start(QDate(2024, 5, 4), QTime(9, 30, 15, 250));
    const QDateTime end(QDate(2024, 5, 6), QTime(17, 45, 30, 500));
    // Every change names row 0 of the snapshot and its column in lower case, as table[row].column:
    // old -> new.
    const QString cell = QStringLiteral("tbadmwaitinglist[0].");
    QTest::newRow("nothing changed") << start << end << "" << QStringList();
    QTest::newRow("last name") << start << end << "last name" << QStringList{cell + "lastname: SANTOS -> SANTOS-DIAZ"};
    QTest::newRow("first name") << start << end << "first name" << QStringList{cell + "firstname: MARIA -> MARIE"};
    QTest::newRow("middle name") << start << end << "middle name" << QStringList{cell + "middlename: CRUZ -> DE LA CRUZ"};
    QTest::newRow("remarks") << start << end << "remarks" << QStringList{cell + "remarks: ELECTIVE\r\nKNEE -> ELECTIVE"};
    QTest::newRow("service") << start << end << "service" << QStringList{cell + "serviceid: 2 -> ZZ"};
    QTest::newRow("admission type") << start << end << "admission type" << QStringList{cell + "admissiontypeid: R -> E"};
    QTest::newRow("Varosta ID") << start << end << "Varosta ID" << QStringList{cell + "varostaid: V-77 -> V-78"};
    // Changing the date saves the picker's moment to the minute, so the 15.250 seconds of 9:30 are
    // lost while an untouched moment keeps them.
    QTest::newRow("start date") << start << end << "start date"
                                << QStringList{cell + "datereserved: 2024-05-04 09:30:15.250 -> 2024-05-05 09:30:00.000"};
    QTest::newRow("start time") << start << end << "start time"
                                << QStringList{cell + "datereserved: 2024-05-04 09:30:15.250 -> 2024-05-04 11:00:00.000"};
    QTest::newRow("end date") << start << end << "end date"
                              << QStringList{cell + "enddatereserved: 2024-05-06 17:45:30.500 -> 2024-05-07 17:45:00.000"};
    QTest::newRow("end time") << start << end << "end time"
                              << QStringList{cell + "enddatereserved: 2024-05-06 17:45:30.500 -> 2024-05-06 18:00:00.000"};
    // The pickers stand in with the server's moment for what the reservation lacks.
    QTest::newRow("an open end stays open") << start << QDateTime() << "remarks"
                                            << QStringList{cell + "remarks: ELECTIVE\r\nKNEE -> ELECTIVE"};
    // An open end given the 7th takes the server's time of 10:15 beside it.
    QTest::newRow("an open end given one") << start << QDateTime() << "end date"
                                           << QStringList{cell + "enddatereserved: <null> -> 2024-05-07 10:15:00.000"};
    // A start of 1 January 1900 at midnight is kept as it is when nothing is changed.
    QTest::newRow("a zero start stays") << QDateTime(QDate(1900, 1, 1), QTime(0, 0)) << end << "" << QStringList();
    // A moment the reservation lacks shows as no date: whatever day the clerk sets is saved,
    // today's too, beside the time of the opening.
    const QDateTime startingToday(Today.date(), QTime(9, 30, 15, 250));
    QTest::newRow("an open end given today") << startingToday << QDateTime() << "end today"
                                             << QStringList{cell + "enddatereserved: <null> -> 2024-05-03 10:15:00.000"};
    // An end given a day and then emptied with Delete saves nothing, as if it had never been
    // touched.
    QTest::newRow("an open end given a day and emptied again") << start << QDateTime() << "end emptied" << QStringList();
    // A start of 1 January 1900 given today's date is saved as today at the server's 10:15.
    QTest::newRow("a zero start given today")
        << QDateTime(QDate(1900, 1, 1), QTime(0, 0)) << end << "start today"
        << QStringList{cell + "datereserved: 1900-01-01 00:00:00.000 -> 2024-05-03 10:15:00.000"};
}

// A stored reservation with every field filled, one field changed, OK: every other column stays
// as stored, the start and the end to the millisecond; the clerk who saved last is the save's own.
// The window was open for another reservation before, as a clerk goes from one to the next.
void tst_RoomReservation::editKeepsWhatTheClerkLeft()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(QString, edit);
    QFETCH(QStringList, changes);
    Stored r(QStringLiteral("5"));
    r.room = FreeRoom;
    r.accomodation = QStringLiteral("PRIVATE");
    r.start = start;
    r.end = end;
    r.varostaID = QStringLiteral("V-77");
    r.remarks = QStringLiteral("ELECTIVE\r\nKNEE");
    insertReservation(db->conn(), r);
    // Reservation 4 has its own odd start and an open end; it is opened and left first, so nothing
    // it loaded may reach reservation 5's save.
    Stored before(QStringLiteral("4"));
    before.start = QDateTime(QDate(2024, 5, 8), QTime(7, 5, 59, 999));
    before.end = QDateTime();
    insertReservation(db->conn(), before);
    open(QStringLiteral("EDIT"), QStringLiteral("4")).cmdExit->click();
    // Leaving the window opens the pending list, which is closed again before the snapshot.
    FormBase::shared<frmPendingRoomReservation>().Unload();
    // Snapshot of reservation 5 before the edit, against which the changes are counted.
    const StoredRows columns(db->conn(), {{QStringLiteral("Patient_Data.tbAdmWaitingList"), QStringLiteral("ReservationNum"),
                                           QStringLiteral("5")}});

    frmRoomReservation& w = open(QStringLiteral("EDIT"), QStringLiteral("5"));
    if (edit == QLatin1String("last name"))
        w.txtLastName->setText(QStringLiteral("SANTOS-DIAZ"));
    else if (edit == QLatin1String("first name"))
        w.txtFirstName->setText(QStringLiteral("MARIE"));
    else if (edit == QLatin1String("middle name"))
        w.txtMiddleName->setText(QStringLiteral("DE LA CRUZ"));
    else if (edit == QLatin1String("remarks"))
        w.txtRemarks->setPlainText(QStringLiteral("ELECTIVE"));
    else if (edit == QLatin1String("service"))
        w.txtService[0].setText(QStringLiteral("ZZ"));
    else if (edit == QLatin1String("admission type"))
        w.txtAdmissionType[0].setText(QStringLiteral("E"));
    else if (edit == QLatin1String("Varosta ID"))
        w.txtVarostaID->setText(QStringLiteral("V-78"));
    else if (edit == QLatin1String("start date"))
        w.dtpReservationDate->setDate(QDate(2024, 5, 5));
    else if (edit == QLatin1String("start time"))
        w.txtReservationTime->setTime(QTime(11, 0));
    else if (edit == QLatin1String("end date"))
        w.dtpEndReservationDate->setDate(QDate(2024, 5, 7));
    else if (edit == QLatin1String("end time"))
        w.dtpEndReservationTime->setTime(QTime(18, 0));
    else if (edit == QLatin1String("end today"))
        w.dtpEndReservationDate->setDate(Today.date());
    else if (edit == QLatin1String("start today"))
        w.dtpReservationDate->setDate(Today.date());
    // Emptying needs two steps, a date and then Delete, so it is handled apart from the
    // single-field edits.
    if (edit == QLatin1String("end emptied")) {
        w.dtpEndReservationDate->setDate(QDate(2024, 5, 7));
        w.dtpEndReservationDate->setFocus();
        QTest::keyClick(w.dtpEndReservationDate, Qt::Key_Delete);
        QVERIFY(holdsNoDate(w.dtpEndReservationDate));
    }
    prompts->expectMessage(Saved, vbOK);
    w.cmdOK->click();
    prompts->verify();
    QVERIFY(!w.isVisible());
    // The clerk column is left out of the comparison, since every save changes it; the next line
    // checks it holds the session's clerk.
    QCOMPARE(columns.changes({QStringLiteral("tbadmwaitinglist.clerk")}), changes);
    QCOMPARE(stored(QStringLiteral("5"), "Clerk"), Clerk);
}

void tst_RoomReservation::editKeepingItsRoomDecidesNothing_data()
{
    // refused says whether the room question is answered No; changes lists what StoredRows reports
    // for both rows.
    QTest::addColumn<QString>("how");        // "recommended": handed in with the edit; "search": the room search
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("question");   // and its answer: Yes, unless a refusal below
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("changes");

    // A second room, inserted by the test itself, that the older reservation holds in most rows.
    const QString otherRoom = QStringLiteral("R110");
    const QString reservedByAna = QStringLiteral("This room is reserved by ANA  REYES . Do you want to continue?");
    // Row 0 is the edited reservation 5, which moves to R110; row 1 is reservation 3, revoked at
    // the server's moment by the session's clerk.
    const QStringList moved{QStringLiteral("tbadmwaitinglist[0].roomid: R103 -> R110"),
                            QStringLiteral("tbadmwaitinglist[1].revokedat: <null> -> 2024-05-03 10:15:20.000"),
                            QStringLiteral("tbadmwaitinglist[1].revokedby: <null> -> CLERK1"),
                            QStringLiteral("tbadmwaitinglist[1].status:  -> R")};
    // Keeping its own room changes nothing and asks nothing, whether the room comes recommended or
    // searched, and even where the older reservation holds that room too.
    QTest::newRow("its own room, recommended") << "recommended" << FreeRoom << "" << false << QStringList();
    QTest::newRow("its own room, searched") << "search" << FreeRoom << "" << false << QStringList();
    QTest::newRow("its own room held by an older reservation too") << "search" << FreeRoom << "" << false << QStringList();
    // Another room held by reservation 3: Yes moves reservation 5 and revokes 3 with the save; No
    // leaves both rows untouched.
    QTest::newRow("another reserved room, Yes") << "search" << otherRoom << reservedByAna << false << moved;
    QTest::newRow("another reserved room, No") << "search" << otherRoom << reservedByAna << true << QStringList();
    QTest::newRow("another reserved room recommended, Yes") << "recommended" << otherRoom << reservedByAna << false << moved;
    QTest::newRow("another reserved room recommended, No") << "recommended" << otherRoom << reservedByAna << true << QStringList();
}

// An edit that keeps the room its reservation holds asks nothing about it and revokes nothing:
// the reservation is its own, and what the room held when it was reserved is no new decision.
// Another reserved room is asked about; Yes gives up that reservation with the save, and No
// leaves both as they were.
void tst_RoomReservation::editKeepingItsRoomDecidesNothing()
{
    QFETCH(QString, how);
    QFETCH(QString, room);
    QFETCH(QString, question);
    QFETCH(bool, refused);
    QFETCH(QStringList, changes);
    Conn& conn = db->conn();
    // R110 has one bed and is active, so only the reservation holding it can raise the question.
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomInRate, RoomRate, "
                                "RoomClassID, BedCapacity, BedsLeft, RoomStatus, Remarks) "
                                "VALUES ('R110', 'ST1', 'P', 0, 1000, 'PRV', 1, 1, 'A', '')"));
    Stored anas(QStringLiteral("3"));
    anas.lastName = QStringLiteral("REYES");
    anas.firstName = QStringLiteral("ANA");
    // Only the row that tests an older holder of the same room puts reservation 3 in FreeRoom;
    // every other row puts it in R110.
    anas.room = QTest::currentDataTag() == QLatin1String("its own room held by an older reservation too") ? FreeRoom
                                                                                                         : QStringLiteral("R110");
    insertReservation(conn, anas);
    // A reservation of a room alone: the room taken by a look-up empties the accommodation.
    Stored own(QStringLiteral("5"));
    own.room = FreeRoom;
    own.accomodation = QStringLiteral("");
    own.varostaID = QStringLiteral("V-9");
    insertReservation(conn, own);
    // Both reservations (the middle name they share), the edited one first.
    const StoredRows columns(conn, {{QStringLiteral("Patient_Data.tbAdmWaitingList"), QStringLiteral("MiddleName"),
                                     QStringLiteral("CRUZ"), QStringLiteral("CAST(ReservationNum AS INTEGER) DESC")}});

    // A recommended room is handed to open; a searched one starts from the stored room.
    frmRoomReservation& w = open(QStringLiteral("EDIT"), QStringLiteral("5"), how == QLatin1String("recommended") ? room : QString());
    // Scripted after opening, so the question about a recommended room is expected with OK, not on
    // opening.
    if (!question.isEmpty())
        prompts->expectMessage(question, refused ? vbNo : vbYes);
    // The search button looks up the room in the box; when the question is declined the focus is
    // back in the room box.
    if (how == QLatin1String("search")) {
        w.optRoom->click();
        w.txtRoom->setText(room);
        w.cmdSearch[0].click();
        QCoreApplication::processEvents();
        QCOMPARE(w.focusWidget() == w.txtRoom, refused);
    }
    // After a declined search nothing is saved and OK is not pressed; a declined recommended room
    // is asked about at OK, which then saves nothing.
    if (!refused || how == QLatin1String("recommended")) {
        if (!refused)
            prompts->expectMessage(Saved, vbOK);
        w.cmdOK->click();
    }
    prompts->verify();
    // The window stays open only when the room was refused.
    QCOMPARE(w.isVisible(), refused);
    QCOMPARE(columns.changes({QStringLiteral("tbadmwaitinglist.clerk")}), changes);
}

void tst_RoomReservation::storedCodesPassAsStored_data()
{
    // box chooses the code and description pair; stored is the code in the table; typed replaces
    // it when not empty; saved and described are what the boxes hold after leaving the code box.
    QTest::addColumn<QString>("box");   // "endorsement" or "service"
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("description");   // shown on opening
    QTest::addColumn<QString>("typed");   // by the clerk before leaving the box; empty: tabbed through
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("described");   // after leaving the box

    // A lower-case r left as loaded stays r, yet its description REGULAR is still found.
    QTest::newRow("endorsement in small letters, tabbed through") << "endorsement" << "r" << "REGULAR" << "" << "r" << "REGULAR";
    // A code the list no longer has shows no description and is still saved as stored.
    QTest::newRow("endorsement the list no longer has, tabbed through") << "endorsement" << "X" << "" << "" << "X" << "";
    // Typing E over the stored code looks it up, and it comes back as EMERGENCY.
    QTest::newRow("endorsement in small letters, another typed") << "endorsement" << "r" << "REGULAR" << "E" << "E"
                                                                 << "EMERGENCY";
    QTest::newRow("service in small letters, tabbed through") << "service" << "s1" << "SPECIAL CARE" << "" << "s1"
                                                              << "SPECIAL CARE";
    QTest::newRow("service the list no longer has, tabbed through") << "service" << "99" << "" << "" << "99" << "";
    // Typing 1 over the unknown 99 looks it up and finds MEDICINE.
    QTest::newRow("service the list no longer has, another typed") << "service" << "99" << "" << "1" << "1" << "MEDICINE";
}

// A stored endorsement or service code the clerk leaves as loaded passes without its look-up and
// is saved as stored: in its letter case, and also where the code list no longer holds it. Its
// description is found whatever its letter case. A code the clerk types is looked up as before.
// The window was open for another reservation first.
void tst_RoomReservation::storedCodesPassAsStored()
{
    QFETCH(QString, box);
    QFETCH(QString, stored);
    QFETCH(QString, description);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QFETCH(QString, described);
    Conn& conn = db->conn();
    // A service with an upper-case code, so the lower-case s1 stored below differs only in case.
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoService (ServiceID, Service, Status) VALUES ('S1', 'SPECIAL CARE', 'A')"));
    const QString column = box == QLatin1String("service") ? QStringLiteral("ServiceID") : QStringLiteral("AdmissionTypeID");
    Stored r(QStringLiteral("5"));
    r.room = FreeRoom;
    r.accomodation = QStringLiteral("PRIVATE");
    r.varostaID = QStringLiteral("V-5");
    insertReservation(conn, r);
    // The code is written directly, since insertReservation always stores service 2 and admission
    // type R.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbAdmWaitingList SET %1 = ? WHERE ReservationNum = '5'").arg(column), {stored});
    insertReservation(conn, Stored(QStringLiteral("4")));
    // Reservation 4 is opened and left first, and the pending list this opens is closed again.
    open(QStringLiteral("EDIT"), QStringLiteral("4")).cmdExit->click();
    FormBase::shared<frmPendingRoomReservation>().Unload();
    const StoredRows columns(conn, {{QStringLiteral("Patient_Data.tbAdmWaitingList"), QStringLiteral("ReservationNum"),
                                     QStringLiteral("5")}});

    frmRoomReservation& w = open(QStringLiteral("EDIT"), QStringLiteral("5"));
    // Element 0 of the control array holds the code and element 1 its description.
    ControlArray<QLineEdit>& code = box == QLatin1String("service") ? w.txtService : w.txtAdmissionType;
    QCOMPARE(code[0].text(), stored);
    QCOMPARE(code[1].text(), description);
    code[0].setFocus();
    if (!typed.isEmpty()) {
        // Selecting all makes the typed code replace the stored one instead of joining it.
        code[0].selectAll();
        QTest::keyClicks(&code[0], typed);
    }
    // Leaving with Tab succeeds for every row, the unknown codes included.
    QVERIFY(leaveWithTab(w, &code[0]));
    QCOMPARE(code[0].text(), saved);
    QCOMPARE(code[1].text(), described);
    prompts->expectMessage(Saved, vbOK);
    w.cmdOK->click();
    prompts->verify();
    // A change is expected only where the saved code differs from the stored one.
    QCOMPARE(columns.changes({QStringLiteral("tbadmwaitinglist.clerk")}),
             saved == stored ? QStringList()
                             : QStringList{QStringLiteral("tbadmwaitinglist[0].%1: %2 -> %3").arg(column.toLower(), stored, saved)});
}

void tst_RoomReservation::twoStationsSavingAtOnceKeepBoth()
{
    insertReservation(db->conn(), Stored(QStringLiteral("4")));
    // A second connection plays another station.
    const std::unique_ptr<Conn> other = db->openAnother();
    {
        // The other station draws a number and saves its reservation in one transaction: after the
        // stored 4 it draws 5.
        Transaction transaction(*other);
        const QString number = frmRoomReservation::reservationNumbers().draw(*other);
        QCOMPARE(number, QStringLiteral("5"));
        other->proc(QStringLiteral("Patient_Data..sp_Adm_UpdateWaitingList"),
                    {number, "REYES", "ANA", "", FreeRoom, "", "CLERK2", "", "05/04/2024 09:00:00", "05/05/2024 09:00:00", "", "",
                     ""});
        transaction.commit();
    }
    // This station's save, after the other has committed, must draw 6 and leave reservation 5 as
    // the other saved it.
    frmRoomReservation& w = open(QStringLiteral("NEW"));
    fillNew(w);
    prompts->expectMessage(Saved, vbOK);
    w.cmdOK->click();
    prompts->verify();
    QCOMPARE(w.ReservationNum, QStringLiteral("6"));
    QCOMPARE(stored(QStringLiteral("5"), "LastName"), QStringLiteral("REYES"));
    QCOMPARE(stored(QStringLiteral("6"), "LastName"), QStringLiteral("DELA CRUZ"));
}

void tst_RoomReservation::failedSaveLeavesEverythingAsItWas_data()
{
    // A counter of 9 in width 1 and one of 9999999999 in width 10 have reached the largest number
    // of their width; -1 adds no series row and makes the save statement fail instead.
    QTest::addColumn<qint64>("counter");   // the series' counter, run out at its width; -1: the save statement fails instead
    QTest::addColumn<int>("width");
    QTest::newRow("the numbering fails") << Q_INT64_C(9) << 1;
    QTest::newRow("ten digits run out") << Q_INT64_C(9999999999) << 10;
    QTest::newRow("the save statement fails") << Q_INT64_C(-1) << 0;
}

// A reserved room the clerk took: its reservation is revoked with the save, or not at all.
void tst_RoomReservation::failedSaveLeavesEverythingAsItWas()
{
    QFETCH(qint64, counter);
    QFETCH(int, width);
    // Reservation 3 holds FreeRoom, so taking that room asks the question, and a save that
    // succeeds must revoke 3.
    Stored holder(QStringLiteral("3"));
    holder.room = FreeRoom;
    insertReservation(db->conn(), holder);
    frmRoomReservation& w = open(QStringLiteral("NEW"));
    fillNew(w);
    // Selecting the room option and leaving the box with Tab makes the window check the room; the
    // clerk answers Yes.
    w.optRoom->click();
    prompts->expectMessage(QStringLiteral("This room is reserved by MARIA  SANTOS . Do you want to continue?"), vbYes);
    QVERIFY(leaveWithTab(w, w.txtRoom));
    prompts->verify();

    {
        // The guard puts the save procedure back and deletes the series row, so the retry below
        // numbers from the stored rows.
        const ProcFunction original = *Procedures::find(QStringLiteral("Patient_Data..sp_Adm_UpdateWaitingList"));
        const auto restore = qScopeGuard([&] {
            Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_UpdateWaitingList"), original);
            db->conn().execute(QStringLiteral("DELETE FROM Patient_Data.tbAdmNumberSeries WHERE SeriesName = 'ReservationNum'"));
        });
        const bool numbering = counter >= 0;
        if (numbering) {
            // A series that has run out of digits: the clerk is told why, since trying again gives none.
            db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmNumberSeries (SeriesName, LastNumber, Width) "
                                              "VALUES ('ReservationNum', ?, ?)"),
                               {counter, width});
            // For counter 9 and width 1 the message says the series has reached 9, the largest
            // number of 1 digits.
            prompts->expectMessage(NoNumber + QStringLiteral("\n\nThe reservation numbers have run out: the series has reached %1, "
                                                             "the largest number of %2 digits. Please tell the system administrator.")
                                                  .arg(counter)
                                                  .arg(width),
                                   vbOK);
        } else {
            // The wrapper writes the row through the real procedure and only then fails, so the
            // checks below show that the written row is undone as well.
            Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_UpdateWaitingList"),
                            [original](Conn& conn, const QVariantList& args) {
                                original(conn, args);
                                throw DbError(QStringLiteral("The disk is full."));
                                return ProcResult{};
                            });
            prompts->expectMessage(QStringLiteral("The disk is full."), vbOK);
        }
        w.cmdOK->click();
        prompts->verify();
        const ScriptedPrompt::Shown& shown = prompts->shown().last();
        if (numbering) {
            // A run-out series is shown as a critical error, and its counter stays where it was.
            QCOMPARE(shown.title, QStringLiteral("Error"));
            QCOMPARE(shown.icon, int(vbCritical));
            QCOMPARE(db->conn()
                         .query(QStringLiteral("SELECT CAST(LastNumber AS TEXT) AS N FROM Patient_Data.tbAdmNumberSeries "
                                               "WHERE SeriesName = 'ReservationNum'"))
                         .text(QStringLiteral("N")),
                     QString::number(counter));
        } else {
            // A failed statement is shown with its own text and no icon.
            QCOMPARE(shown.icon, 0);
        }
        // After either failure the window stays open without a number, with one row in the table,
        // reservation 3 still open, nothing logged and no transaction left open.
        QVERIFY(w.isVisible());
        QVERIFY(w.ReservationNum.isEmpty());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmWaitingList")), 1);
        QCOMPARE(stored(QStringLiteral("3"), "Status"), QString());
        QVERIFY(activityLog().isEmpty());
        QVERIFY(!db->conn().inTransaction());
    }

    // The clerk presses OK again: the reservation is numbered afresh and the one holding the
    // room is revoked with it.
    prompts->expectMessage(Saved, vbOK);
    w.cmdOK->click();
    prompts->verify();
    // With the series row gone, the retry numbers from the stored reservation 3 and gets 4.
    QCOMPARE(w.ReservationNum, QStringLiteral("4"));
    QCOMPARE(stored(QStringLiteral("3"), "Status"), QStringLiteral("R"));
    QCOMPARE(stored(QStringLiteral("3"), "RevokedBy"), Clerk);
}

void tst_RoomReservation::revoke_data()
{
    QTest::addColumn<QString>("how");
    // An open reservation is revoked; one revoked at another station first, and a revocation whose
    // statement fails, are not.
    QTest::newRow("an open reservation") << "open";
    QTest::newRow("revoked meanwhile at another station") << "revoked meanwhile";
    QTest::newRow("the statement fails") << "failing";
}

void tst_RoomReservation::revoke()
{
    QFETCH(QString, how);
    Stored r(QStringLiteral("5"));
    r.room = FreeRoom;
    insertReservation(db->conn(), r);
    frmRoomReservation& w = open(QStringLiteral("CANCEL"), QStringLiteral("5"));
    QVERIFY(w.cmdRevoke->isVisible());
    // True while any reservation still holds FreeRoom.
    auto holdsRoom = [this] {
        return !db->conn().proc(QStringLiteral("Patient_Data..sp_Adm_LoadReservedRoom"), {FreeRoom}).isEmpty();
    };

    // The guard restores the real procedure, whichever row the test ran.
    const ProcFunction original = *Procedures::find(QStringLiteral("Patient_Data..sp_Adm_RevokeReservation"));
    const auto restore = qScopeGuard(
        [&] { Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_RevokeReservation"), original); });
    // Another station revokes reservation 5 with its own clerk code before this window presses
    // Revoke.
    if (how == QLatin1String("revoked meanwhile"))
        db->openAnother()->proc(QStringLiteral("patient_data..sp_Adm_RevokeReservation"), {QStringLiteral("5"), "CLERK2"});
    // The wrapper revokes through the real procedure and then fails, so the checks below show that
    // the revocation is undone.
    if (how == QLatin1String("failing"))
        Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_RevokeReservation"),
                        [original](Conn& conn, const QVariantList& args) {
                            original(conn, args);
                            throw DbError(QStringLiteral("deadlock"));
                            return ProcResult{};
                        });
    // succeeds and gone pick the expected message, title and icon for the three rows.
    const bool succeeds = how == QLatin1String("open");
    const bool gone = how == QLatin1String("revoked meanwhile");
    // A reservation revoked elsewhere is told as such and the window closes: nothing is left to revoke.
    prompts->expectMessage(succeeds ? Revoked : gone ? QStringLiteral("There is no open reservation with the number 5. It may have been revoked.")
                                                     : RevokeFailed,
                           vbOK);
    w.cmdRevoke->click();
    prompts->verify();
    const ScriptedPrompt::Shown& shown = prompts->shown().last();
    // Success is shown as information, a reservation gone elsewhere as an exclamation without a
    // title, and a failure as a critical Error.
    QCOMPARE(shown.title, succeeds ? QStringLiteral("Notifiication") : gone ? QString() : QStringLiteral("Error"));
    QCOMPARE(shown.icon, succeeds ? int(vbInformation) : gone ? int(vbExclamation) : int(vbCritical));
    // Only a failure keeps the window open; success and a reservation gone elsewhere both close
    // it.
    QCOMPARE(w.isVisible(), how == QLatin1String("failing"));
    QCOMPARE(activityLog(), succeeds ? QStringLiteral("Revoking Room Reservation") : QString());
    // Only the failure leaves the reservation open; after a revocation elsewhere, RevokedBy names
    // that station's clerk.
    QCOMPARE(stored(QStringLiteral("5"), "Status"), how == QLatin1String("failing") ? QString() : QStringLiteral("R"));
    QCOMPARE(stored(QStringLiteral("5"), "RevokedBy"),
             succeeds ? Clerk : how == QLatin1String("failing") ? QString() : QStringLiteral("CLERK2"));
    // No transaction is left open, whichever row ran.
    QVERIFY(!db->conn().inTransaction());
    if (!succeeds)
        return;

    // Gone from the lists and from the room check; revoking it again is refused.
    QVERIFY(!holdsRoom());
    // Neither reservation list shows the revoked reservation any longer.
    QCOMPARE(loadReservationRows(db->conn(), QString()).RecordCount(), 0);
    QCOMPARE(loadPendingReservationRows(db->conn(), QString(), Today).RecordCount(), 0);
    // The room passes the patient search's check and the room availability check once its
    // reservation is revoked.
    QVERIFY(session().PatientSearch->ValidateRoom(FreeRoom));
    RoomCheckNote note;
    QVERIFY(CheckRoomAvailability(note));
    prompts->expectMessage(QStringLiteral("There is no open reservation with the number 5"), vbOK);
    // Opening the revoked reservation in CANCEL again is refused, and the window stays hidden.
    QVERIFY(!open(QStringLiteral("CANCEL"), QStringLiteral("5")).isVisible());
    prompts->verify();
    // A second revocation through the real procedure reports no row revoked.
    QCOMPARE(original(db->conn(), {QStringLiteral("5"), Clerk}).rows.integer(QStringLiteral("Revoked")), 0);
}

void tst_RoomReservation::cancelLeadsToThePendingList_data()
{
    QTest::addColumn<QString>("mode");
    // escape chooses the Escape key over the Exit button as the way out.
    QTest::addColumn<bool>("escape");
    QTest::newRow("NEW, Cancel") << "NEW" << false;
    QTest::newRow("EDIT, Escape") << "EDIT" << true;
    QTest::newRow("CANCEL, Cancel") << "CANCEL" << false;
}

void tst_RoomReservation::cancelLeadsToThePendingList()
{
    QFETCH(QString, mode);
    QFETCH(bool, escape);
    // Reservation 5 gives the pending list one row to show.
    insertReservation(db->conn(), Stored(QStringLiteral("5")));
    frmRoomReservation& w = open(mode, QStringLiteral("5"));
    // An unsaved change, which leaving must not store.
    w.txtRemarks->setPlainText(QStringLiteral("NOT SAVED"));
    if (escape)
        QTest::keyClick(w.txtLastName, Qt::Key_Escape);
    else
        w.cmdExit->click();
    prompts->verify();
    QVERIFY(!w.isVisible());
    frmPendingRoomReservation& pending = FormBase::shared<frmPendingRoomReservation>();
    // The pending list opens non-modal, with its one open reservation.
    QVERIFY(pending.isVisible());
    QVERIFY(!pending.isModal());
    QCOMPARE(pending.grdReservation->rowCount(), 1);
    QCOMPARE(stored(QStringLiteral("5"), "Remarks"), QStringLiteral("ELECTIVE"));
}

// The clerk declines the occupied room's question and gives up: Cancel leads to the pending list
// at the first press, with nothing saved and the room not asked about again.
void tst_RoomReservation::cancelAfterADeclinedRoomQuestion()
{
    frmRoomReservation& w = open(QStringLiteral("NEW"));
    fillNew(w);
    // ConfinedRoom is occupied; the clerk answers No to the question, and leaving the box then
    // fails.
    w.txtRoom->setText(ConfinedRoom);
    prompts->expectMessage(QStringLiteral("already occupied"), vbNo);
    QVERIFY(!leaveWithTab(w, w.txtRoom));
    prompts->verify();

    // A real mouse click, so the focus leaves the room box just as it would for the clerk.
    QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    // Lets the click's queued work finish before checking that nothing more was asked.
    QCoreApplication::processEvents();
    prompts->verify();
    QVERIFY(!w.isVisible());
    QVERIFY(FormBase::shared<frmPendingRoomReservation>().isVisible());
    // Nothing was saved, since the table held no reservation before.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmWaitingList")), 0);
}

} // namespace tst_roomreservation

KORVIS_TEST_MAIN(tst_roomreservation::tst_RoomReservation)
#include "tst_roomreservation.moc"
