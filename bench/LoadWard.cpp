/*
 * Enlarges the demo hospital for a load run and, once the run's workstations have ended, checks
 * what they left behind. enlarge adds sixty rooms, two hundred confined patients, the returning
 * patients and one clerk per workstation inside one transaction. It then files the earlier
 * discharges, lets discharges go without a billing date, recounts free beds and moves the
 * admission number series past every admission on file. check builds one Finding per rule, each
 * holding the rows that break that rule, using rowsOf, twice and recountChanges. printChecks
 * prints those findings and turns them into the process status.
 */
#include "LoadWard.h"

#include "platform/sql/Conn.h"
#include "platform/suite/PasswordHash.h"
#include "platform/suite/Suite.h"

#include <cstdio>

namespace LoadWard {

namespace {

// Fifty ward rooms of six beds hold four confined patients each, so the two hundred confined
// admissions leave two beds free in every ward room.
constexpr int WardRooms = 50;
constexpr int WardBeds = 6;
constexpr int PrivateRooms = 10;
constexpr int ConfinedPerWard = 4;

// wardRoom(0) is "L101" and wardRoom(49) is "L150". The private rooms take L201 to L210, so the
// two sets of ids never meet.
QString wardRoom(int index) { return QStringLiteral("L%1").arg(101 + index); }

void addRooms(Conn& conn)
{
    const QString sql = QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomInRate, RoomRate, "
                                       "RoomClassID, BedCapacity, BedsLeft, RoomStatus, Remarks) "
                                       "VALUES (?, ?, ?, 0, ?, ?, ?, ?, 'A', '')");
    // i % 3 spreads the ward rooms over stations 1 to 3: room 0 goes to station 1, room 1 to
    // station 2, room 3 to station 1 again. BedsLeft starts at full capacity, and the recount in
    // enlarge later settles the real free beds.
    for (int i = 0; i < WardRooms; ++i)
        conn.execute(sql, {wardRoom(i), QString::number(1 + i % 3), QStringLiteral("W"), QStringLiteral("800.0000"),
                           QStringLiteral("W"), WardBeds, WardBeds});
    // All ten private rooms are on station 2, with one bed each.
    for (int i = 0; i < PrivateRooms; ++i)
        conn.execute(sql, {QStringLiteral("L%1").arg(201 + i), QStringLiteral("2"), QStringLiteral("P"),
                           QStringLiteral("2500.0000"), QStringLiteral("P"), 1, 1});
}

// The birth date steps 53 days per n: n = 10 is born 530 days after 1950-01-01. An odd n gives a
// man. The card number repeats the hospital number, and each patient also gets its tbMaster2 row.
void addPatient(Conn& conn, const QString& hospNum, const QString& lastName, const QString& firstName, int n)
{
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, "
                                "CivilStatus, HouseStreet, ZipCode, HospPlan, isBDayEstimated, CardNumber) "
                                "VALUES (?, ?, ?, 'SANTOS', ?, ?, '1', '9 Mabini Street', '1003', 'P', 'N', ?)"),
                 {hospNum, lastName, firstName, n % 2 ? QStringLiteral("M") : QStringLiteral("F"),
                  SqlDate::bind(QDate(1950, 1, 1).addDays(n * 53)), hospNum});
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster2 (HospNum, NationalityID, ReligionID, ContactName, "
                                "ContactRelation) VALUES (?, '1', 'RC', 'FAMILY', 'RELATIVE')"),
                 {hospNum});
}

// The account number is the hospital number, matching plan 'P'. The room rate is copied from the
// room by a subselect, and the billing date is one hour after admission. The confined admissions
// pass an empty date as `discharged`.
void addAdmission(Conn& conn, const QString& IDNum, const QString& hospNum, const QString& room, const QDateTime& admitted,
                  const QDateTime& discharged)
{
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum, HospPlan, "
                                "MedicareType, PatientCode, ServiceID, AttendingDr1, AdmittingClerk, Age, RoomID, RoomRate, "
                                "BillingDate, VIP, WithDrOrder, AdditionalBed) "
                                "VALUES (?, ?, ?, ?, ?, 'P', 'NN', 'N', '1', 'D001', 'ADMIN', '40', ?, "
                                "(SELECT RoomRate FROM Build_File.tbCoRoom WHERE RoomID = ?), ?, 0, 0, '0')"),
                 {IDNum, hospNum, SqlDate::bind(admitted), SqlDate::bind(discharged), hospNum, room, room,
                  SqlDate::bind(admitted.addSecs(3600))});
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, AdmissionTypeID, HowAdmitted, PatientClass, "
                                "Confidential) VALUES (?, 'R', 'A', 'P', 0)"),
                 {IDNum});
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmDoctor (IDNum, DoctorID, DoctorType) VALUES (?, 'D001', 'P')"),
                 {IDNum});
}

// The rights list is the same for every clerk: joined with a leading bar, it reads "|1|2|...|19".
// Each clerk is an active supervisor in department '1'.
void addClerks(Conn& conn, int workstations, const QDateTime& now)
{
    QStringList rights;
    for (int right = 1; right <= 19; ++right)
        rights << QString::number(right);
    for (int n = 1; n <= workstations; ++n) {
        QString password = Password;
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName, MiddleName, Position, "
                                    "PasswordHash, IsSupervisor, Active) VALUES (?, 'CLERK', ?, 'LOAD', 'Admitting Clerk', ?, 1, 1)"),
                     {clerk(n), QStringLiteral("NUMBER %1").arg(n), PasswordHash::hash(password)});
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUserDepartment (EmployeeID, DeptCode) VALUES (?, '1')"),
                     {clerk(n)});
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUserRights (EmployeeID, EmployeeRights, UpdatedBy, UpdatedAt) "
                                    "VALUES (?, ?, 'ADMIN', ?)"),
                     {clerk(n), QLatin1Char('|') + rights.join(QLatin1Char('|')), SqlDate::bind(now)});
    }
}

// Each row becomes its columns' text, in column order, joined by single spaces. A query with no
// rows gives an empty list, which check reads as a rule that held.
QStringList rowsOf(Conn& conn, const QString& sql, const QVariantList& values = {})
{
    QStringList rows;
    for (Recordset rs = conn.query(sql, values); !rs.eof(); rs.MoveNext()) {
        QStringList fields;
        for (const QString& column : rs.columns())
            fields << rs.textOrEmpty(column);
        rows << fields.join(QLatin1Char(' '));
    }
    return rows;
}

// A number of one series given twice: its values gathered from every table that holds a number
// of it, blanks around it and letter case aside (a key compares them as they stand, so two
// spellings of one number would both be kept).
QStringList twice(Conn& conn, const QList<std::pair<QString, QString>>& holders)
{
    // UNION ALL keeps every occurrence across all the holders, so one number in two tables counts
    // twice. Blank numbers are dropped. A duplicate comes back as "NUMBER TIMES"; for example,
    // "40000005 2" when an admission number is both in tbPatient and in the revoke report.
    QStringList parts;
    for (const auto& [table, column] : holders)
        parts << QStringLiteral("SELECT UPPER(TRIM(CAST(%2 AS VARCHAR(20)))) AS Number FROM %1").arg(table, column);
    return rowsOf(conn, QStringLiteral("SELECT Number, COUNT(*) AS Times FROM (%1) n WHERE Number <> '' "
                                       "GROUP BY Number HAVING COUNT(*) > 1 ORDER BY Number")
                            .arg(parts.join(QStringLiteral(" UNION ALL "))));
}

// Every room's free beds as they stand, then after the recount: the rooms that changed.
QStringList recountChanges(Conn& conn)
{
    // Ordering by RoomID lines up the before and after lists index by index, which the comparison
    // below depends on.
    const QString beds = QStringLiteral("SELECT RoomID, BedCapacity, BedsLeft FROM Build_File.tbCoRoom ORDER BY RoomID");
    const QStringList before = rowsOf(conn, beds);
    QStringList after;
    {
        // Left without a commit: the recount only shows what it would change.
        Transaction transaction(conn);
        // The recount runs inside the uncommitted transaction, and the rooms are read again before
        // that transaction's scope ends.
        conn.proc(QStringLiteral("Patient_Data..sp_Adm_RecomputeRoom"));
        after = rowsOf(conn, beds);
    }
    QStringList changed;
    // after.value(i) gives empty text when a row is missing. section(' ', 2) keeps the third
    // field, BedsLeft: a room read as "L101 6 2" and recounted to 3 is reported as "L101 6 2 ->
    // 3".
    for (qsizetype i = 0; i < before.size(); ++i)
        if (before[i] != after.value(i))
            changed << before[i] + QStringLiteral(" -> ") + after.value(i).section(QLatin1Char(' '), 2);
    return changed;
}

} // namespace

// Numbers are padded to two digits: clerk(3) is "LOAD03" and station(3) is "WARD-STATION-03".
// Workstation 100 gives "LOAD100".
QString clerk(int workstation) { return QStringLiteral("LOAD%1").arg(workstation, 2, 10, QLatin1Char('0')); }

QString station(int workstation) { return QStringLiteral("WARD-STATION-%1").arg(workstation, 2, 10, QLatin1Char('0')); }

// returningHospNum(7) is "0600007". The confined patients use "05" and five digits, so the two
// series stay apart.
QString returningHospNum(int index) { return QStringLiteral("06%1").arg(index, 5, 10, QLatin1Char('0')); }

// The server's time is read before the transaction opens. Every insert, the recount and the series
// update are committed together at the end.
void enlarge(Conn& conn, int workstations)
{
    const QDateTime now = conn.serverNow();
    Transaction transaction(conn);
    addRooms(conn);
    // i / 4 puts four admissions in each ward room. i = 5 gives admission "30000005" in room L102,
    // admitted 1 + 5 % 5 = 1 day ago; the ages of the admissions run from 1 to 5 days.
    for (int i = 0; i < WardRooms * ConfinedPerWard; ++i) {
        const QString hospNum = QStringLiteral("05%1").arg(i, 5, 10, QLatin1Char('0'));
        addPatient(conn, hospNum, QStringLiteral("WARDPATIENT"), QStringLiteral("NUMBER %1").arg(i), i);
        addAdmission(conn, QStringLiteral("3%1").arg(i, 7, 10, QLatin1Char('0')), hospNum, wardRoom(i / ConfinedPerWard),
                     now.addDays(-1 - i % 5), {});
    }
    // Returning patients were admitted 60 to 89 days ago and discharged five days later, in rooms
    // cycled by i % 50. Their admission numbers are "4" plus seven digits, so they are not
    // confined when the run starts.
    for (int i = 0; i < ReturningPatients; ++i) {
        addPatient(conn, returningHospNum(i), QStringLiteral("RETURNING"), QStringLiteral("NUMBER %1").arg(i), i);
        addAdmission(conn, QStringLiteral("4%1").arg(i, 7, 10, QLatin1Char('0')), returningHospNum(i), wardRoom(i % WardRooms),
                     now.addDays(-60 - i % 30), now.addDays(-55 - i % 30));
    }
    addClerks(conn, workstations, now);
    // The earlier discharges on file as the discharge window files them, so that every
    // admission the run discharges again or takes back starts with its records complete.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmDischarge (hospNum, idNum, DcrDate, RoomID, AdmDate, userid, SavedAt) "
                                "SELECT p.HospNum, p.IDNum, p.DcrDate, p.RoomID, p.AdmDate, 'ADMIN', p.DcrDate "
                                "FROM Patient_Data.tbPatient p WHERE p.DcrDate IS NOT NULL AND NOT EXISTS "
                                "(SELECT 1 FROM Patient_Data.tbAdmDischarge d WHERE d.idNum = p.IDNum)"));
    // The run's clerks discharge patients who have no billing date, so the setup flag must allow
    // it.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbAdmittingSetup SET isAllowDischargewithoutBillingDate = 1"));
    // The recount makes the free beds follow the confined admissions instead of the full capacity
    // that addRooms wrote.
    conn.proc(QStringLiteral("Patient_Data..sp_Adm_RecomputeRoom"));
    // The series resumes after the highest numeric admission number on file, for example 40000299
    // from the last returning patient if that is the highest. Without this, a new admission could
    // reuse a number.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbAdmNumberSeries SET LastNumber = "
                                "(SELECT MAX(CAST(IDNum AS INTEGER)) FROM Patient_Data.tbPatient) WHERE SeriesName = 'IDNum'"));
    transaction.commit();
}

// `since` is bound once and shared by every rule that is limited to the run. The rules run in the
// order listed, and the recount's transaction is left uncommitted.
QList<Finding> check(Conn& conn, const QDateTime& since)
{
    const QVariant from = SqlDate::bind(since);
    const QString master = QStringLiteral("Patient_Data.tbMaster");
    return {
        {QStringLiteral("hospital number given twice"), twice(conn, {{master, QStringLiteral("HospNum")}})},
        // A revoked admission keeps its number in the revoke report's copy.
        {QStringLiteral("admission number given twice"),
         twice(conn, {{QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("IDNum")},
                      {QStringLiteral("Patient_Data.tbpatient_Revoke_Report"), QStringLiteral("IDNum")}})},
        {QStringLiteral("file number given twice"), twice(conn, {{master, QStringLiteral("FileNum")}})},
        {QStringLiteral("reservation number given twice"),
         twice(conn, {{QStringLiteral("Patient_Data.tbAdmWaitingList"), QStringLiteral("ReservationNum")}})},
        {QStringLiteral("watcher number given twice"),
         twice(conn, {{QStringLiteral("Patient_Data.tbAdmWatcherMaster"), QStringLiteral("watcherID")}})},
        {QStringLiteral("barangay code given twice"),
         twice(conn, {{QStringLiteral("Build_File.tbCoBarangay"), QStringLiteral("BarangayID")}})},
        {QStringLiteral("log-in number given twice"),
         twice(conn, {{QStringLiteral("Patient_Data.tbAdm_UserLogin"), QStringLiteral("LogSequence")}})},
        {QStringLiteral("free beds changed by a recount"), recountChanges(conn)},
        {QStringLiteral("admission without its patient"),
         rowsOf(conn, QStringLiteral("SELECT p.IDNum FROM Patient_Data.tbPatient p WHERE NOT EXISTS "
                                     "(SELECT 1 FROM Patient_Data.tbMaster m WHERE m.HospNum = p.HospNum)"))},
        {QStringLiteral("admission without its second record"),
         rowsOf(conn, QStringLiteral("SELECT p.IDNum FROM Patient_Data.tbPatient p WHERE NOT EXISTS "
                                     "(SELECT 1 FROM Patient_Data.tbPatient2 s WHERE s.IDNum = p.IDNum)"))},
        {QStringLiteral("admission made in the run without its doctor rows"),
         rowsOf(conn, QStringLiteral("SELECT p.IDNum FROM Patient_Data.tbPatient p WHERE p.AdmDate >= ? AND NOT EXISTS "
                                     "(SELECT 1 FROM Patient_Data.tbAdmDoctor d WHERE d.IDNum = p.IDNum)"),
                {from})},
        // Each discharge saves one record and each revoke of a discharge one of its own: a
        // discharged admission has one discharge record more than revokes, a confined one as
        // many. The clerks of the run never edit a discharge, which would save one more.
        {QStringLiteral("discharge records not one per discharge"),
         rowsOf(conn, QStringLiteral("SELECT IDNum, Records, Revokes, Discharged FROM ("
                                     "SELECT p.IDNum, "
                                     "(SELECT COUNT(*) FROM Patient_Data.tbAdmDischarge d WHERE d.idNum = p.IDNum) AS Records, "
                                     "(SELECT COUNT(*) FROM Patient_Data.tbAdmRevokedDischarge r WHERE r.IDNum = p.IDNum) AS Revokes, "
                                     "CASE WHEN p.DcrDate IS NULL THEN 0 ELSE 1 END AS Discharged "
                                     "FROM Patient_Data.tbPatient p WHERE p.DcrDate >= ? OR EXISTS "
                                     "(SELECT 1 FROM Patient_Data.tbAdmDischarge d WHERE d.idNum = p.IDNum AND d.SavedAt >= ?) "
                                     "OR EXISTS (SELECT 1 FROM Patient_Data.tbAdmRevokedDischarge r "
                                     "WHERE r.IDNum = p.IDNum AND r.RevokedAt >= ?)) c "
                                     "WHERE Records <> Revokes + Discharged ORDER BY IDNum"),
                {from, from, from})},
        {QStringLiteral("patient confined twice"),
         rowsOf(conn, QStringLiteral("SELECT HospNum, COUNT(*) AS Confined FROM Patient_Data.tbPatient WHERE DcrDate IS NULL "
                                     "GROUP BY HospNum HAVING COUNT(*) > 1"))},
        {QStringLiteral("lock left behind"),
         rowsOf(conn, QStringLiteral("SELECT Kind, KeyValue, Workstation FROM Patient_Data.tbAdmRecordLock"))},
        {QStringLiteral("log-in of the run left open"),
         rowsOf(conn, QStringLiteral("SELECT LogSequence, EmployeeID FROM Patient_Data.tbAdm_UserLogin "
                                     "WHERE LoginDate >= ? AND LogOutDate IS NULL ORDER BY LogSequence"),
                {from})},
    };
}

// A rule counts as violated when it has any rows, and at most five of its rows are printed. The
// output is flushed before returning so it appears ahead of whatever the process writes next.
int printChecks(Conn& conn, const QDateTime& since)
{
    int violated = 0;
    std::printf("\nchecks once every workstation has ended:\n");
    for (const Finding& f : check(conn, since)) {
        violated += f.rows.isEmpty() ? 0 : 1;
        // %-52s pads the rule's name to 52 columns so the outcomes line up.
        std::printf("  %-52s %s\n", qPrintable(f.rule),
                    f.rows.isEmpty() ? "held" : qPrintable(QStringLiteral("VIOLATED (%1)").arg(f.rows.size())));
        for (const QString& row : f.rows.mid(0, 5))
            std::printf("      %s\n", qPrintable(row));
    }
    std::printf("violated checks: %d\n", violated);
    std::fflush(stdout);
    return violated == 0 ? 0 : 1;
}

} // namespace LoadWard
