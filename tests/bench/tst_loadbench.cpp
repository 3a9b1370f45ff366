/*
 * Checks that the load bench's verdicts can fail. checksSayNoToAPlantedFault seeds the demo
 * hospital, enlarges it, takes the server time, and applies one planted change. It then expects
 * LoadWard::check to report either no broken rule or exactly the one named, and expects
 * printChecks to return 0 or 1 to match. Rows that make consistent changes, such as a discharge
 * together with its record, show that ordinary work trips nothing. messagesFiledByWhatTheySay
 * passes message text and button flags to classifyMessage, and compares the category's name from
 * saidName.
 */
#include "ClerkMessages.h"
#include "LoadWard.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "platform/sql/DbError.h"
#include "platform/sql/Recordset.h"
#include "platform/suite/Suite.h"
#include "platform/ui/Prompt.h"

#include <QtTest>

#include <functional>

namespace tst_loadbench {

// The load bench's verdicts must be able to say no: its end-of-run checks on the enlarged
// hospital with one fault planted, and its reading of what the clerks were shown.
using Plant = std::function<void(Conn& conn, const QDateTime& now)>;

namespace {

// An admission the enlarged ward confines, its patient, and one it discharged long ago.
const QString ConfinedIDNum = QStringLiteral("30000007");
// The confined admission's patient, reused by plants that give the same hospital number again.
const QString ConfinedHospNum = QStringLiteral("0500007");
const QString EarlierIDNum = QStringLiteral("40000003");

// Sets only DcrDate and writes no discharge record. Used alone, it breaks the
// one-record-per-discharge rule.
void discharge(Conn& conn, const QString& IDNum, const QDateTime& now)
{
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = ? WHERE IDNum = ?"), {SqlDate::bind(now), IDNum});
}

// INSERT ... SELECT copies HospNum and IDNum from the patient row, so no record is written for an
// IDNum that has no row.
void saveDischargeRecord(Conn& conn, const QString& IDNum, const QDateTime& now)
{
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmDischarge (hospNum, idNum, DcrDate, userid, SavedAt) "
                                "SELECT HospNum, IDNum, ?, 'LOAD01', ? FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                 {SqlDate::bind(now), SqlDate::bind(now), IDNum});
}

// DcrDate is copied from the patient row, so this must run before the discharge date is cleared.
void saveRevokeRecord(Conn& conn, const QString& IDNum, const QDateTime& now)
{
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmRevokedDischarge (IDNum, HospNum, DcrDate, RevokedBy, RevokedAt) "
                                "SELECT IDNum, HospNum, DcrDate, 'LOAD01', ? FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                 {SqlDate::bind(now), IDNum});
}

// A null loggedOut leaves the log-in open; a bound date closes it.
void logIn(Conn& conn, int sequence, const QDateTime& now, const QVariant& loggedOut)
{
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LoginDate, LogOutDate, "
                                "Remarks, Workstation) VALUES (?, 'LOAD01', ?, ?, '', 'WARD-STATION-01')"),
                 {sequence, SqlDate::bind(now), loggedOut});
}

} // namespace

class TestLoadBench : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checksSayNoToAPlantedFault_data()
    {
        QTest::addColumn<Plant>("plant");
        QTest::addColumn<QString>("violated");   // the one rule broken; empty when all hold

        // Baseline: the enlarged hospital untouched must break no rule.
        QTest::newRow("nothing planted") << Plant([](Conn&, const QDateTime&) {}) << QString();
        QTest::newRow("a discharge with its record") << Plant([](Conn& conn, const QDateTime& now) {
            // Record first, then discharge, then the room procedure. This row is expected to break
            // no rule.
            saveDischargeRecord(conn, ConfinedIDNum, now);
            discharge(conn, ConfinedIDNum, now);
            conn.proc(QStringLiteral("Patient_Data..sp_Adm_RecomputeRoom"));
        }) << QString();
        QTest::newRow("an earlier discharge taken back with its record") << Plant([](Conn& conn, const QDateTime& now) {
            // The revoke record is written before DcrDate is set to NULL on the next line; the
            // other order would record a null date.
            saveRevokeRecord(conn, EarlierIDNum, now);
            conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = NULL WHERE IDNum = ?"), {EarlierIDNum});
            conn.proc(QStringLiteral("Patient_Data..sp_Adm_RecomputeRoom"));
        }) << QString();
        QTest::newRow("a log-in closed") << Plant([](Conn& conn, const QDateTime& now) {
            logIn(conn, 9001, now, SqlDate::bind(now));
        }) << QString();

        // The trailing blank still counts as the same hospital number, so the check must compare
        // numbers with trailing blanks ignored.
        QTest::newRow("a hospital number given again with a blank") << Plant([](Conn& conn, const QDateTime&) {
            conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES (?, 'TWICE', 'GIVEN')"),
                         {ConfinedHospNum + QLatin1Char(' ')});
        }) << QStringLiteral("hospital number given twice");
        QTest::newRow("a revoked admission's number given again") << Plant([](Conn& conn, const QDateTime&) {
            // A revoke-report row reusing a confined admission's IDNum counts as that admission
            // number given twice.
            conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbpatient_Revoke_Report (IDNum, HospNum) VALUES (?, ?)"),
                         {ConfinedIDNum, ConfinedHospNum});
        }) << QStringLiteral("admission number given twice");
        QTest::newRow("a file number given to two patients") << Plant([](Conn& conn, const QDateTime&) {
            // "0000077" and "0000077 " on two patients count as one file number given twice.
            conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET FileNum = ? WHERE HospNum = ?"),
                         {QStringLiteral("0000077"), ConfinedHospNum});
            conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET FileNum = ? WHERE HospNum = ?"),
                         {QStringLiteral("0000077 "), QStringLiteral("0500008")});
        }) << QStringLiteral("file number given twice");
        QTest::newRow("a barangay code given again in small letters") << Plant([](Conn& conn, const QDateTime&) {
            // "b7" and "B7" count as one barangay code, so case must not split them.
            conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoBarangay (BarangayID, Barangay, Status) VALUES (?, ?, 'A')"),
                         {QStringLiteral("b7"), QStringLiteral("FIRST")});
            conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoBarangay (BarangayID, Barangay, Status) VALUES (?, ?, 'A')"),
                         {QStringLiteral("B7"), QStringLiteral("SECOND")});
        }) << QStringLiteral("barangay code given twice");
        QTest::newRow("a room's free beds off by one") << Plant([](Conn& conn, const QDateTime&) {
            // BedsLeft drops by one without any recount, which the check detects as a recount
            // disagreeing with the stored free beds.
            conn.execute(QStringLiteral("UPDATE Build_File.tbCoRoom SET BedsLeft = BedsLeft - 1 WHERE RoomID = ?"),
                         {QStringLiteral("L101")});
        }) << QStringLiteral("free beds changed by a recount");
        // Discharge without a record, and in the next row a record without a discharge, both break
        // the same rule.
        QTest::newRow("a discharge without its record") << Plant([](Conn& conn, const QDateTime& now) {
            discharge(conn, ConfinedIDNum, now);
            conn.proc(QStringLiteral("Patient_Data..sp_Adm_RecomputeRoom"));
        }) << QStringLiteral("discharge records not one per discharge");
        QTest::newRow("a discharge record of a confined admission") << Plant([](Conn& conn, const QDateTime& now) {
            saveDischargeRecord(conn, ConfinedIDNum, now);
        }) << QStringLiteral("discharge records not one per discharge");
        QTest::newRow("a patient confined twice") << Plant([](Conn& conn, const QDateTime&) {
            // A second admission, 30000008, is pointed at the confined patient, so one hospital
            // number has two confined admissions.
            conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET HospNum = ? WHERE IDNum = ?"),
                         {ConfinedHospNum, QStringLiteral("30000008")});
        }) << QStringLiteral("patient confined twice");
        QTest::newRow("a lock left") << Plant([](Conn& conn, const QDateTime& now) {
            // A lock row left in tbAdmRecordLock after the run must be reported.
            conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmRecordLock (Kind, KeyValue, Workstation, LogSequence, "
                                        "EmployeeID, LockedAt) VALUES ('ADMISSION', ?, 'WARD-STATION-01', 9001, 'LOAD01', ?)"),
                         {ConfinedIDNum, SqlDate::bind(now)});
        }) << QStringLiteral("lock left behind");
        QTest::newRow("a log-in left open") << Plant([](Conn& conn, const QDateTime& now) {
            // A null LogOutDate leaves the log-in open.
            logIn(conn, 9001, now, QVariant());
        }) << QStringLiteral("log-in of the run left open");
    }
    void checksSayNoToAPlantedFault()
    {
        QFETCH(Plant, plant);
        QFETCH(QString, violated);
        TestDatabase db;
        Conn& conn = db.conn();
        Suite::seedDemoData(conn);
        LoadWard::enlarge(conn, 2);
        // since is taken before the plant, so rows the plant writes with now fall within the
        // period the checks examine.
        const QDateTime since = conn.serverNow();
        plant(conn, since);

        QStringList broken;
        // A rule counts as broken only when its finding carries rows. Rules that hold still
        // appear, with no rows.
        for (const LoadWard::Finding& finding : LoadWard::check(conn, since))
            if (!finding.rows.isEmpty())
                broken << finding.rule;
        // At most one rule may break, and only the one named in the row.
        QCOMPARE(broken, violated.isEmpty() ? QStringList() : QStringList{violated});
        // printChecks is expected to return 0 when all rules hold and 1 when the single planted
        // rule breaks.
        QCOMPARE(LoadWard::printChecks(conn, since), violated.isEmpty() ? 0 : 1);
    }

    void messagesFiledByWhatTheySay_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QString>("filed");

        // Plain refusals are filed as "refusal" whether or not they carry the exclamation flag.
        QTest::newRow("another station holds the admission")
            << QStringLiteral("Unable to load admission. It may be exclusively in use by another station!") << int(vbOKOnly)
            << QStringLiteral("refusal");
        QTest::newRow("a full room") << QStringLiteral("Room L101 is fully occupied.") << int(vbOKOnly) << QStringLiteral("refusal");
        QTest::newRow("a last bed another station took, nothing saved")
            << QStringLiteral("Room L101 has been filled since it was checked. Nothing was saved...") << int(vbOKOnly | vbExclamation)
            << QStringLiteral("refusal");
        QTest::newRow("a room whose beds were lowered, nothing saved")
            << QStringLiteral("Room L101 has fewer beds than when it was checked, and none is free now. Nothing was saved...")
            << int(vbOKOnly | vbExclamation) << QStringLiteral("refusal");
        QTest::newRow("a room with no free bed, nothing saved")
            << QStringLiteral("Room L101 has no free bed left. Nothing was saved...") << int(vbOKOnly | vbExclamation)
            << QStringLiteral("refusal");
        QTest::newRow("a watcher for an admission discharged meanwhile")
            << QStringLiteral("Admission 24000001 has been discharged: no watcher can be admitted to it.")
            << int(vbOKOnly | vbExclamation) << QStringLiteral("refusal");
        QTest::newRow("a watcher for an admission revoked meanwhile")
            << QStringLiteral("Admission 24000001 does not exist.") << int(vbOKOnly | vbExclamation) << QStringLiteral("refusal");
        // Opening with a refusal's words does not make it a refusal: database error text with
        // vbCritical files it as "error".
        QTest::newRow("a refusal's words over a PostgreSQL failure")
            << QStringLiteral("Discharge not allowed: ERROR:  could not serialize access due to concurrent update")
            << int(vbOKOnly | vbCritical) << QStringLiteral("error");
        // Database lock wording alone, even with plain vbOKOnly, files the message as "error".
        QTest::newRow("a save box carrying SQLite's lock")
            << QStringLiteral("The record is held by another station: database is locked") << int(vbOKOnly)
            << QStringLiteral("error");
        QTest::newRow("a save that waited for another station's lock")
            << QStringLiteral("Unable to save transaction. Needed files may be exclusively in use by another station...\n"
                              "Another station is holding this record at the moment. Please try again in a little while.")
            << int(vbRetryCancel | vbCritical) << QStringLiteral("error");
        QTest::newRow("a lock wait told alone")
            << QStringLiteral("Another station is holding this record at the moment. Please try again in a little while.")
            << int(vbOKOnly | vbCritical) << QStringLiteral("error");
        // The time-out error's own description is appended, so the test follows whatever wording
        // that error produces.
        QTest::newRow("a save that ran past the time-out")
            << QStringLiteral("Unable to save transaction. Needed files may be exclusively in use by another station...\n")
                   + StatementTimeoutError(120, true).description()
            << int(vbRetryCancel | vbCritical) << QStringLiteral("error");
        QTest::newRow("a report that ran past the time-out")
            << StatementTimeoutError(1, false).description() << int(vbOKOnly | vbCritical) << QStringLiteral("error");
        // A lapsed hold is a "refusal" despite vbCritical, unlike the lock and time-out messages
        // above it.
        QTest::newRow("a save whose hold lapsed, nobody holding the admission")
            << QStringLiteral("Unable to save. This station's hold on the patient's record has lapsed. Nothing was saved; please "
                              "open the record again...")
            << int(vbOKOnly | vbCritical) << QStringLiteral("refusal");
        QTest::newRow("a key given twice")
            << QStringLiteral("UNIQUE constraint failed: tbAdmWaitingList.ReservationNum") << int(vbOKOnly)
            << QStringLiteral("error");
        // vbRetryCancel with no error wording is filed as "question".
        QTest::newRow("a failed save's retry") << QStringLiteral("Unable to save admission successfully...")
                                              << int(vbRetryCancel) << QStringLiteral("question");
        QTest::newRow("a question") << QStringLiteral("Are you sure you want to exit?") << int(vbYesNo | vbQuestion)
                                    << QStringLiteral("question");
        QTest::newRow("a success") << QStringLiteral("Record successfully saved.") << int(vbOKOnly)
                                   << QStringLiteral("success");
        QTest::newRow("a notice") << QStringLiteral("Please enter a search criteria!") << int(vbOKOnly)
                                  << QStringLiteral("note");
    }
    void messagesFiledByWhatTheySay()
    {
        QFETCH(QString, text);
        QFETCH(int, buttons);
        QFETCH(QString, filed);
        // saidName returns a C string, so it is wrapped in QLatin1String for the comparison with
        // the expected category.
        QCOMPARE(QLatin1String(saidName(classifyMessage(text, buttons))), filed);
    }
};

} // namespace tst_loadbench

KORVIS_TEST_MAIN(tst_loadbench::TestLoadBench)
#include "tst_loadbench.moc"
