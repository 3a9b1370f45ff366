#include "TestMain.h"
#include "core/RoomCheck.h"
#include "core/Session.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/suite/DischargeRecords.h"
#include "DatabaseLog.h"
#include "LastBedRace.h"
#include "ScriptedPrompt.h"
#include "TestDatabase.h"

#include <QtTest>

#include <optional>

namespace tst_roomcheck {

// The room check after a room was picked, and the room's rate and credit limit.
class TestRoomCheck : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;

    void execute(const QString& sql, const QVariantList& values = {}) { db->conn().execute(sql, values); }

    // One-bed rooms: 201 is occupied by JUAN DELA CRUZ (900001); 202 reserved by LOURDES
    // MERCADO; 203 both; 204 neither. Three-bed wards: W1 holds two patients (a bed free), W2 two
    // patients and a watcher (full); the one bed of W3 holds a watcher. Accommodation P has a limit, N
    // has none, 205's is missing. The free beds are recounted as every save recounts them.
    void fixture()
    {
        execute(QStringLiteral("INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation, CreditLimitRate) "
                               "VALUES ('P', 'PRIVATE', 20000.5), ('N', 'NO LIMIT', NULL)"));
        for (const char* room : {"201", "202", "203", "204"})
            execute(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, AccomodationID, RoomRate, BedCapacity) "
                                   "VALUES (?, 'P', 2500.25, 1)"),
                    {QLatin1String(room)});
        for (const auto& [room, beds] : {std::pair{"W1", 3}, {"W2", 3}, {"W3", 1}})
            execute(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, AccomodationID, RoomRate, BedCapacity) "
                                   "VALUES (?, 'N', 800, ?)"),
                    {QLatin1String(room), beds});
        execute(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, AccomodationID, RoomRate) VALUES ('205', 'X', NULL)"));
        execute(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, AccomodationID, RoomRate) VALUES ('206', 'N', 900)"));
        // An empty middle name leaves no blank behind the name in the question.
        execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES "
                               "('900001', 'DELA CRUZ', 'JUAN', NULL), ('900002', 'SANTOS', 'ANA', ''), "
                               "('900003', 'REYES', 'PEDRO', 'LIM')"));
        auto admit = [this](const char* IDNum, const char* hospNum, const char* room, int day) {
            execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, RoomID, AdmDate) VALUES (?, ?, ?, ?)"),
                    {QLatin1String(IDNum), QLatin1String(hospNum), QLatin1String(room), SqlDate::bind(QDate(2026, 1, day))});
        };
        admit("9000001", "900001", "201", 5);
        admit("9000002", "900002", "203", 6);
        admit("9000011", "900003", "W1", 7);
        admit("9000012", "900002", "W1", 8);
        // The later admission is named second, whatever its number.
        admit("9000021", "900001", "W2", 9);
        admit("9000020", "900003", "W2", 8);
        // A discharged patient no longer occupies the room.
        execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, RoomID, AdmDate, DcrDate) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {QStringLiteral("9000003"), QStringLiteral("900002"), QStringLiteral("204"),
                 SqlDate::bind(QDate(2025, 12, 1)), SqlDate::bind(QDate(2025, 12, 3))});
        execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWatcherMaster (watcherID, IDNum, LastName, FirstName, "
                               "MiddleName, RoomID, AdmDate) VALUES ('1', '9000020', 'REYES', 'ROSA', NULL, 'W2', ?), "
                               "('2', '9000011', 'REYES', 'LUZ', 'DIAZ', 'W3', ?)"),
                {SqlDate::bind(QDate(2026, 1, 10)), SqlDate::bind(QDate(2026, 1, 10))});
        execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, RoomID) "
                               "VALUES ('7', 'MERCADO', 'LOURDES', '202'), ('8', 'LIM', 'TERESA', '203')"));
        DischargeRecords::recountAllBeds(db->conn());
    }

    void pick(const QString& room)
    {
        ScriptedPrompt quiet;
        QVERIFY(session().PatientSearch->ValidateRoom(room));
    }

    // The clerk takes the reserved room 202 and the save that uses it revokes the reservation
    // inside its own transaction, which the caller then ends.
    void revokeInsideSave(Conn& conn, RoomCheckNote& note)
    {
        pick(QStringLiteral("202"));
        {
            ScriptedPrompt script;
            script.answer(vbYes);
            QVERIFY(CheckRoomAvailability(note));
        }
        conn.BeginTrans();
        QVERIFY(RevokePendingReservation(conn, QStringLiteral("202"), note));
    }

    // One station's save of a patient into a room as a regular occupant: the admission's row, then
    // the count inside the same transaction; whileOpen runs before the commit. Empty when saved,
    // else the refusal the clerk is shown.
    static QString admitInto(Conn& conn, const QString& IDNum, const QString& room, const std::function<void()>& whileOpen = {})
    {
        return LastBedRace::save(conn, [&] {
            conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, RoomID, AdmDate) VALUES (?, '900003', ?, ?)"),
                         {IDNum, room, SqlDate::bind(QDate(2026, 1, 11))});
            DischargeRecords::confirmRegularBed(conn, room);
        }, whileOpen);
    }

    int count(const QString& sql, const QVariantList& values = {})
    {
        return db->conn().query(sql, values).integer(QStringLiteral("N"));
    }

    QString reservationStatus(const QString& number)
    {
        return db->conn()
            .query(QStringLiteral("SELECT Status FROM Patient_Data.tbAdmWaitingList WHERE ReservationNum = ?"), {number})
            .text(QStringLiteral("Status"));
    }

private Q_SLOTS:
    void init()
    {
        resetSession();
        db = std::make_unique<TestDatabase>();
        SessionValues& s = session();
        s.conn = &db->conn();
        s.CurrentEmployeeCode = QStringLiteral("CLERK1");
        s.PatientSearch = std::make_unique<clsPatientSearch>();
        QString connection = db->conn().ConnectionString();
        QString server;
        QVERIFY(s.PatientSearch->InitConnection(&db->conn(), connection, server));
        s.Admission = s.PatientSearch->Admission();
        fixture();
    }
    void cleanup()
    {
        resetSession();
        db.reset();
    }

    void answers_data();
    void answers();
    void cancelledSaveKeepsReservation();
    void committedSaveRevokesReservation();
    void revokeOnlyForTheRoomSavedAndInsideATransaction();
    void eachWindowKeepsItsOwnDecision();
    void rates_data();
    void rates();
    void regularBedCountedInsideTheSave_data();
    void regularBedCountedInsideTheSave();
    void twoStationsForTheLastBed_data();
    void twoStationsForTheLastBed();
    void staleCountLeftToTheNextSave_data();
    void staleCountLeftToTheNextSave();
    void refusalToldFromTheWindowsOwnNote_data();
    void refusalToldFromTheWindowsOwnNote();
    void listsOfferTheRoomsWithABedFree();
    void lastBedOnAServerDefaultingToRepeatableRead();

    // A lost session connection is an error the window can show, not a crash.
    void noConnectionIsAnError()
    {
        session().conn = nullptr;
        try {
            RoomCheckNote note;
            CheckRoomAvailability(note);
            QFAIL("the check must raise");
        } catch (const DbError& e) {
            QCOMPARE(e.description(), QStringLiteral("The database connection is not open."));
        }
    }
};

void TestRoomCheck::answers_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("heldRoom");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("additionalBed");
    QTest::addColumn<QString>("pending");
    QTest::addColumn<QString>("occupiedBy");

    QTest::newRow("free room, no question") << "204" << "" << QList<int>{} << true << "0" << "" << "";
    QTest::newRow("one bed taken, Yes") << "201" << "" << QList<int>{vbYes} << true << "1" << ""
                                        << "DELA CRUZ, JUAN (9000001)";
    QTest::newRow("one bed taken, No") << "201" << "" << QList<int>{vbNo} << false << "0" << ""
                                       << "DELA CRUZ, JUAN (9000001)";
    QTest::newRow("ward with a free bed, no question") << "W1" << "" << QList<int>{} << true << "0" << "" << "";
    QTest::newRow("full ward, Yes") << "W2" << "" << QList<int>{vbYes} << true << "1" << ""
                                    << "REYES, PEDRO LIM (9000020)";
    QTest::newRow("full ward, No") << "W2" << "" << QList<int>{vbNo} << false << "0" << ""
                                   << "REYES, PEDRO LIM (9000020)";
    QTest::newRow("a watcher fills the room") << "W3" << "" << QList<int>{vbYes} << true << "1" << ""
                                              << "REYES, LUZ DIAZ (9000011)";
    QTest::newRow("own full room, no question") << "W2" << "W2" << QList<int>{} << true << "0" << "" << "";
    QTest::newRow("reserved, Yes") << "202" << "" << QList<int>{vbYes} << true << "0" << "7" << "";
    QTest::newRow("reserved, No") << "202" << "" << QList<int>{vbNo} << false << "0" << "" << "";
    const QString ana = QStringLiteral("SANTOS, ANA (9000002)");
    QTest::newRow("both, Yes Yes") << "203" << "" << QList<int>{vbYes, vbYes} << true << "1" << "8" << ana;
    QTest::newRow("both, Yes No") << "203" << "" << QList<int>{vbYes, vbNo} << false << "1" << "" << ana;
    QTest::newRow("both, No Yes") << "203" << "" << QList<int>{vbNo, vbYes} << false << "0" << "8" << ana;
    QTest::newRow("both, No No") << "203" << "" << QList<int>{vbNo, vbNo} << false << "0" << "" << ana;
    QTest::newRow("own room, reserved") << "203" << "203" << QList<int>{vbYes} << true << "0" << "8" << "";
}

void TestRoomCheck::answers()
{
    QFETCH(QString, room);
    QFETCH(QString, heldRoom);
    QFETCH(QList<int>, answers);
    QFETCH(bool, result);
    QFETCH(QString, additionalBed);
    QFETCH(QString, pending);
    QFETCH(QString, occupiedBy);

    pick(room);
    session().Admission->Room.RoomID = heldRoom;
    // What an earlier check of the window decided: the new one replaces all of it.
    RoomCheckNote note;
    note.additionalBed = true;
    note.reservationNum = QStringLiteral("99");
    note.reservedRoom = QStringLiteral("204");
    ScriptedPrompt script;
    for (int answer : answers)
        script.answer(answer);
    QCOMPARE(CheckRoomAvailability(note), result);
    QCOMPARE(script.shown().size(), answers.size());
    for (const auto& shown : script.shown()) {
        QCOMPARE(shown.buttons, int(vbYesNo));
        QCOMPARE(shown.icon, int(vbQuestion));
        QVERIFY(shown.title.isEmpty());
    }
    if (!occupiedBy.isEmpty())
        QCOMPARE(script.shown().first().text,
                 QStringLiteral("Warning! The room is already occupied by %1. Do you want to continue?").arg(occupiedBy));
    else
        for (const auto& shown : script.shown())
            QVERIFY(!shown.text.contains(QStringLiteral("occupied")));
    if (room == QLatin1String("202"))
        QCOMPARE(script.shown().last().text,
                 QStringLiteral("This room is reserved by LOURDES  MERCADO . Do you want to continue?"));
    QCOMPARE(note.additionalBedFlag(), additionalBed);
    QCOMPARE(note.reservationNum, pending);
    QCOMPARE(note.reservedRoom, pending.isEmpty() ? QString() : room);
    // Nothing is revoked by the check itself.
    QCOMPARE(reservationStatus(QStringLiteral("7")), QString());
    QCOMPARE(reservationStatus(QStringLiteral("8")), QString());
}

void TestRoomCheck::cancelledSaveKeepsReservation()
{
    Conn& conn = db->conn();
    RoomCheckNote note;
    revokeInsideSave(conn, note);
    QCOMPARE(reservationStatus(QStringLiteral("7")), QStringLiteral("R"));
    conn.RollbackTrans();
    QCOMPARE(reservationStatus(QStringLiteral("7")), QString());
    // The room is still reserved: the next check asks again.
    ScriptedPrompt script;
    script.expectMessage(QStringLiteral("reserved by LOURDES"), vbNo);
    QVERIFY(!CheckRoomAvailability(note));
}

void TestRoomCheck::committedSaveRevokesReservation()
{
    Conn& conn = db->conn();
    RoomCheckNote note;
    revokeInsideSave(conn, note);
    conn.CommitTrans();
    Recordset rs = conn.query(QStringLiteral("SELECT Status, RevokedBy, RevokedAt FROM Patient_Data.tbAdmWaitingList "
                                             "WHERE ReservationNum = '7'"));
    QCOMPARE(rs.text(QStringLiteral("Status")), QStringLiteral("R"));
    QCOMPARE(rs.text(QStringLiteral("RevokedBy")), QStringLiteral("CLERK1"));
    QVERIFY(rs.dateTime(QStringLiteral("RevokedAt")).isValid());
    // A revoked reservation no longer holds the room.
    ScriptedPrompt script;
    QVERIFY(CheckRoomAvailability(note));
    QVERIFY(script.shown().isEmpty());
    QVERIFY(note.reservationNum.isEmpty());
}

void TestRoomCheck::revokeOnlyForTheRoomSavedAndInsideATransaction()
{
    RoomCheckNote note;
    pick(QStringLiteral("202"));
    {
        ScriptedPrompt script;
        script.answer(vbYes);
        QVERIFY(CheckRoomAvailability(note));
    }
    Conn& conn = db->conn();
    QVERIFY_THROWS_EXCEPTION(DbError, RevokePendingReservation(conn, QStringLiteral("202"), note));
    QCOMPARE(note.reservationNum, QStringLiteral("7"));

    // The clerk took another room after all: a new check forgets the earlier reservation.
    pick(QStringLiteral("204"));
    {
        ScriptedPrompt script;
        QVERIFY(CheckRoomAvailability(note));
    }
    QVERIFY(note.reservationNum.isEmpty());
    conn.BeginTrans();
    QVERIFY(!RevokePendingReservation(conn, QStringLiteral("204"), note));
    conn.CommitTrans();
    QCOMPARE(reservationStatus(QStringLiteral("7")), QString());

    // A save of some other room revokes nothing.
    pick(QStringLiteral("202"));
    {
        ScriptedPrompt script;
        script.answer(vbYes);
        QVERIFY(CheckRoomAvailability(note));
    }
    conn.BeginTrans();
    QVERIFY(!RevokePendingReservation(conn, QStringLiteral("204"), note));
    conn.CommitTrans();
    QCOMPARE(reservationStatus(QStringLiteral("7")), QString());
}

// Two windows check rooms one after the other before either saves: the first takes room 203 in
// an additional bed with its reservation, the second the free room 204. Neither check, nor the
// second window's save, changes what the first decided; its save gives the reservation up.
void TestRoomCheck::eachWindowKeepsItsOwnDecision()
{
    Conn& conn = db->conn();
    RoomCheckNote mine;
    RoomCheckNote theirs;
    pick(QStringLiteral("203"));
    {
        ScriptedPrompt script;
        script.answer(vbYes);
        script.answer(vbYes);
        QVERIFY(CheckRoomAvailability(mine));
    }
    pick(QStringLiteral("204"));
    {
        ScriptedPrompt script;
        QVERIFY(CheckRoomAvailability(theirs));
    }
    {
        Transaction theirSave(conn);
        QVERIFY(!RevokePendingReservation(conn, QStringLiteral("204"), theirs));
        theirSave.commit();
    }
    QVERIFY(mine.additionalBed);
    QCOMPARE(mine.additionalBedFlag(), QStringLiteral("1"));
    QVERIFY(!theirs.additionalBed);
    QCOMPARE(reservationStatus(QStringLiteral("8")), QString());
    {
        Transaction mySave(conn);
        QVERIFY(RevokePendingReservation(conn, QStringLiteral("203"), mine));
        mySave.commit();
    }
    QCOMPARE(reservationStatus(QStringLiteral("8")), QStringLiteral("R"));
}

void TestRoomCheck::rates_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<qint64>("rateUnits");
    QTest::addColumn<QString>("creditLimit");

    QTest::newRow("priced room") << "201" << qint64(25002500) << "20000.5";
    QTest::newRow("no rate, accommodation missing") << "205" << qint64(0) << "0";
    QTest::newRow("accommodation without limit") << "206" << qint64(9000000) << "0";
    QTest::newRow("unknown room") << "999" << qint64(0) << "";
}

void TestRoomCheck::rates()
{
    QFETCH(QString, room);
    QFETCH(qint64, rateUnits);
    QFETCH(QString, creditLimit);
    QCOMPARE(GetOriginalRoomRate(room), Money::fromUnits(rateUnits));
    QCOMPARE(GetRoomCreditLimit(room), creditLimit);
}

void TestRoomCheck::regularBedCountedInsideTheSave_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<bool>("refused");
    QTest::newRow("one bed, free") << "204" << false;
    QTest::newRow("one bed, occupied") << "201" << true;
    QTest::newRow("ward with a free bed") << "W1" << false;
    QTest::newRow("full ward") << "W2" << true;
    QTest::newRow("a watcher in the one bed") << "W3" << true;
    QTest::newRow("no bed capacity to count") << "206" << false;
    QTest::newRow("unknown room") << "999" << false;
}

// The count a save makes after it has placed a patient in the room: a room that was full before
// him refuses him as a regular occupant and keeps nothing of the save.
void TestRoomCheck::regularBedCountedInsideTheSave()
{
    QFETCH(QString, room);
    QFETCH(bool, refused);
    const QString patientsIn = QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbPatient WHERE RoomID = ? AND DcrDate IS NULL");
    const int before = count(patientsIn, {room});
    const QString refusal = admitInto(db->conn(), QStringLiteral("9000031"), room);
    QCOMPARE(refusal, refused ? QStringLiteral("Room %1 has no free bed left. Nothing was saved...").arg(room) : QString());
    QCOMPARE(count(patientsIn, {room}), refused ? before : before + 1);
    QVERIFY(!db->conn().inTransaction());
}

void TestRoomCheck::twoStationsForTheLastBed_data()
{
    QTest::addColumn<bool>("thisStationFirst");
    QTest::addColumn<bool>("together");
    QTest::newRow("this station, then the other") << true << false;
    QTest::newRow("the other station, then this one") << false << false;
    QTest::newRow("both in flight, this station first") << true << true;
    QTest::newRow("both in flight, the other station first") << false << true;
}

// Two stations put a patient each into the last bed of room 204 as a regular occupant, one after
// the other or with both saves open at once: the second to count is refused, whichever it is, and
// the room holds one patient in its one bed.
void TestRoomCheck::twoStationsForTheLastBed()
{
    QFETCH(bool, thisStationFirst);
    QFETCH(bool, together);
    const QString room = QStringLiteral("204");
    const QString mine = QStringLiteral("9000031");
    const QString theirs = QStringLiteral("9000032");
    LastBedRace::OtherStation other([&](const std::function<void()>& whileOpen) {
        return admitInto(*db->openAnother(), theirs, room, whileOpen);
    });
    QString myRefusal;
    if (thisStationFirst) {
        // Both in flight: the other station begins its save while this one's is open, and waits for it.
        std::function<void()> whileOpen;
        if (together)
            whileOpen = [&] { other.beginWhileThisSaves(); };
        myRefusal = admitInto(db->conn(), mine, room, whileOpen);
    } else {
        // Both in flight: this station saves while the other's save has counted and is still open.
        if (together)
            QVERIFY(other.countBeforeThisSaves());
        else
            other.saveNow();
        myRefusal = admitInto(db->conn(), mine, room);
    }
    const QString theirRefusal = other.finish();

    // Neither station made a room check: each hears the procedure's own refusal.
    const QString filled = QStringLiteral("Room 204 has no free bed left. Nothing was saved...");
    QCOMPARE(myRefusal, thisStationFirst ? QString() : filled);
    QCOMPARE(theirRefusal, thisStationFirst ? filled : QString());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbPatient WHERE RoomID = ? AND DcrDate IS NULL"), {room}), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbPatient WHERE IDNum = ?"), {thisStationFirst ? mine : theirs}),
             1);
    // No bed counted below zero, and a recount finds the same.
    const QString bedsLeft = QStringLiteral("SELECT BedsLeft AS N FROM Build_File.tbCoRoom WHERE RoomID = ?");
    QCOMPARE(count(bedsLeft, {room}), 0);
    DischargeRecords::recountAllBeds(db->conn());
    QCOMPARE(count(bedsLeft, {room}), 0);
}

void TestRoomCheck::staleCountLeftToTheNextSave_data()
{
    QTest::addColumn<bool>("held");
    QTest::newRow("nobody holds the room") << false;
    QTest::newRow("another station's save holds the room") << true;
}

// The ward W1 has a bed free while its stored count says all three are (another program of the
// suite left it so). The clerk's check reads the room from its rows and writes nothing: the stored
// count stays as it was and nothing is logged, while another station's save holds the room too.
// The next save that holds the room puts the count right as it counts its newcomer.
void TestRoomCheck::staleCountLeftToTheNextSave()
{
    QFETCH(bool, held);
    Conn& conn = db->conn();
    const QString room = QStringLiteral("W1");
    const QString bedsLeft = QStringLiteral("SELECT BedsLeft AS N FROM Build_File.tbCoRoom WHERE RoomID = ?");
    conn.execute(QStringLiteral("UPDATE Build_File.tbCoRoom SET BedsLeft = 3 WHERE RoomID = ?"), {room});
    const DatabaseLog log;
    {
        std::unique_ptr<Conn> other;
        std::optional<Transaction> holding;
        if (held) {
            other = db->openAnother();
            holding.emplace(*other);
            other->execute(QStringLiteral("UPDATE Build_File.tbCoRoom SET Remarks = 'HELD' WHERE RoomID = ?"), {room});
        }
        pick(room);
        ScriptedPrompt script;
        RoomCheckNote note;
        QVERIFY(CheckRoomAvailability(note));
        QVERIFY(script.shown().isEmpty());
        QCOMPARE(note.freeRoom, room);
        QCOMPARE(DischargeRecords::freeBeds(conn, room), std::optional<int>(1));
        QVERIFY(!conn.inTransaction());
        QCOMPARE(count(bedsLeft, {room}), 3);
    }
    QCOMPARE(count(bedsLeft, {room}), 3);
    QCOMPARE(log.lines(), QStringList());
    QCOMPARE(DischargeRecords::freeBeds(conn, QStringLiteral("999")), std::nullopt);

    QCOMPARE(admitInto(conn, QStringLiteral("9000031"), room), QString());
    QCOMPARE(count(bedsLeft, {room}), 0);
}

void TestRoomCheck::refusalToldFromTheWindowsOwnNote_data()
{
    QTest::addColumn<QString>("checked");      // the room the window's check found a bed free in
    QTest::addColumn<int>("bedsAtCheck");
    QTest::addColumn<int>("bedsNow");
    QTest::addColumn<QString>("told");
    const QString filled = QStringLiteral("Room W1 has been filled since it was checked. Nothing was saved...");
    const QString fewer = QStringLiteral("Room W1 has fewer beds than when it was checked, and none is free now. Nothing was saved...");
    const QString none = QStringLiteral("Room W1 has no free bed left. Nothing was saved...");
    QTest::newRow("checked free, taken since") << "W1" << 3 << 3 << filled;
    QTest::newRow("checked free, typed in small letters") << "w1" << 3 << 3 << filled;
    QTest::newRow("checked free, beds added since, taken") << "W1" << 3 << 4 << filled;
    QTest::newRow("checked free, beds lowered since") << "W1" << 3 << 2 << fewer;
    QTest::newRow("checked full") << "" << 0 << 3 << none;
    QTest::newRow("another room checked free") << "W2" << 3 << 3 << none;
}

// A save refused for want of a bed in W1 is told from the note of the window's own last check,
// and from the room as it is now; a check another window makes in between, with a note of its
// own, changes nothing of it.
void TestRoomCheck::refusalToldFromTheWindowsOwnNote()
{
    QFETCH(QString, checked);
    QFETCH(int, bedsAtCheck);
    QFETCH(int, bedsNow);
    QFETCH(QString, told);
    execute(QStringLiteral("UPDATE Build_File.tbCoRoom SET BedCapacity = ? WHERE RoomID = 'W1'"), {bedsNow});
    const RoomCheckNote mine = NoteRoomCheck(checked, !checked.isEmpty(), bedsAtCheck);
    RoomCheckNote theirs;
    {
        ScriptedPrompt script;
        script.answer(vbNo);
        pick(QStringLiteral("W2"));
        QVERIFY(!CheckRoomAvailability(theirs));
    }
    QVERIFY(theirs.freeRoom.isEmpty());
    QCOMPARE(RoomRefusal(DischargeRecords::RoomFilled(QStringLiteral("W1")), mine), told);
}

// Every room's stored count says all its beds are free (another program of the suite left them
// so): the main window's list of rooms with a free bed, and its room status, read the rooms from
// their rows as the check does, so they never offer a room the check would call full.
void TestRoomCheck::listsOfferTheRoomsWithABedFree()
{
    Conn& conn = db->conn();
    conn.execute(QStringLiteral("UPDATE Build_File.tbCoRoom SET BedsLeft = BedCapacity"));
    QStringList offered;
    for (Recordset rs = conn.proc(QStringLiteral("Patient_Data..sp_Adm_LoadRooms"), {QString(), QString(), QString(), QStringLiteral("N")});
         !rs.eof(); rs.MoveNext())
        offered << rs.text(QStringLiteral("Room")) + QLatin1Char(':') + rs.text(QStringLiteral("Beds Left"));
    QCOMPARE(offered, (QStringList{"202:1", "204:1", "205:1", "206:1", "W1:1"}));
    QStringList status;
    for (Recordset rs = conn.proc(QStringLiteral("Patient_Data..sp_adm_RoomStatus"), {QString(), QString()}); !rs.eof(); rs.MoveNext())
        status << rs.text(QStringLiteral("Room")) + QLatin1Char(':') + rs.text(QStringLiteral("Beds Left"));
    QCOMPARE(status, (QStringList{"201:0", "202:1", "203:0", "204:1", "205:1", "206:1", "W1:1", "W2:0", "W3:0"}));
}

// The count inside the save waits for the other station's hold on the room and then reads the
// room as that station committed it. On a server whose sessions default to repeatable read, this
// station's own connection still reads committed rows: the clerk gets the room's refusal, not a
// serialization error.
void TestRoomCheck::lastBedOnAServerDefaultingToRepeatableRead()
{
    if (TestDatabase::engine() != Engine::PostgreSQL)
        QSKIP("SQLite has no isolation levels: its writers are serialised at BEGIN IMMEDIATE");
    db->setServerDefault(QStringLiteral("default_transaction_isolation"), QStringLiteral("repeatable read"));
    const QString room = QStringLiteral("204");
    LastBedRace::OtherStation other([&](const std::function<void()>& whileOpen) {
        return admitInto(*db->openAnother(), QStringLiteral("9000032"), room, whileOpen);
    });
    const auto station = db->openAnother();
    QVERIFY(other.countBeforeThisSaves());
    QString told;
    try {
        told = admitInto(*station, QStringLiteral("9000031"), room);
    } catch (const DbError& e) {
        told = e.description();
    }
    QCOMPARE(told, QStringLiteral("Room 204 has no free bed left. Nothing was saved..."));
    QCOMPARE(other.finish(), QString());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbPatient WHERE RoomID = ? AND DcrDate IS NULL"), {room}), 1);
}

} // namespace tst_roomcheck

KORVIS_TEST_MAIN(tst_roomcheck::TestRoomCheck)
#include "tst_roomcheck.moc"
