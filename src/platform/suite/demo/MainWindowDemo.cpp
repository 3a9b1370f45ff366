/*
 * Builds the demo ward. A fixed table of fourteen admissions is written out row by row, and each
 * one gets tbMaster, tbMaster2, tbPatient and tbPatient2 rows. Then come a blocklist flag, room
 * amenities, one admission's ledger and the ADMIN clerk's rights. All times are offsets from the
 * server's current time, so the demo looks recent whenever it is seeded. seedDischargeDemo runs
 * last, because it updates admissions 10000002, 10000004 and 10000011 by IDNum and adds rows that
 * refer to them, so those admissions must already exist.
 */
#include "platform/suite/Suite.h"

#include <QDateTime>

namespace {

// One admission of the demo ward. The string fields point to literals in the table below, and each
// one is bound as it stands.
struct DemoAdmission
{
    // Used both as the patient's HospNum and as the admission's AccountNum and CardNumber.
    const char* hospNum;
    const char* lastName;
    const char* firstName;
    const char* middleName;
    const char* sex;
    QDate birthDate;
    const char* idNum;
    const char* room;
    const char* service;
    const char* doctor;
    // Days before now. The loop also moves the time back one more hour.
    int admittedDaysAgo;
    int dischargedDaysAgo;   // -1: still confined
    // When true, BillingDate is set two hours before now. Otherwise it is a default-constructed
    // QDateTime.
    bool billed;
    // Written as 1 or 0 into tbPatient2.Confidential.
    bool confidential;
};

// What the discharge and the revokes meet: receiving hospitals; a billed patient whose watcher
// is still admitted; a patient admitted three hours ago without account rows; and one admitted
// this morning from the emergency room, whose visit's balance was consolidated into the
// admission. The confined patients stay those of the ward above.
void seedDischargeDemo(Conn& conn, const QDateTime& now)
{
    // H004 is given status 'I', so it stays on file as an inactive hospital next to three active
    // ones.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoHospital (HospitalID, HospitalName, Status) VALUES (?, ?, ?)"),
               {{"H001", "CEBU DOCTORS' UNIVERSITY HOSPITAL", "A"}, {"H002", "VICENTE SOTTO MEMORIAL MEDICAL CENTER", "A"},
                {"H003", "PHILIPPINE HEART CENTER", "A"}, {"H004", "ST. MARTIN CLINIC (CLOSED)", "I"}});

    // Admission 10000004 is seeded unbilled in the table, and this marks it billed 90 minutes ago
    // (5400 s). The watcher row below then makes it a billed patient whose watcher is still
    // admitted.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET BillingDate = ? WHERE IDNum = '10000004'"),
                 {SqlDate::bind(now.addSecs(-5400))});
    // The watcher shares the patient's room 102 and was admitted one day before now.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWatcherMaster (watcherID, IDNum, HospNum, LastName, FirstName, "
                                "MiddleName, Sex, RoomID, Roomrate, AdmDate, AdditionalBed, Relation, AdmClerk) "
                                "VALUES ('1', '10000004', '0000004', 'AQUINO', 'BENIGNO', 'SUMULONG', 'M', '102', 0, ?, "
                                "'0', 'HUSBAND', 'ADMIN')"),
                 {SqlDate::bind(now.addDays(-1))});

    // Admitted three hours ago, without account rows.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AdmDate = ? WHERE IDNum = '10000011'"),
                 {SqlDate::bind(now.addSecs(-3600 * 3))});
    // Admitted this morning from the emergency room visit OP000101.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AdmDate = ?, OPDIDNum = 'OP000101' WHERE IDNum = '10000002'"),
                 {SqlDate::bind(now.addSecs(-3600 * 5))});
    // Ten minutes after the admission made five hours ago: -18000 + 600 = -17400 s, or 4 h 50 min
    // before now. The consolidation row and both ledger rows share this value, so they carry the
    // same timestamp.
    const QVariant consolidatedAt = SqlDate::bind(now.addSecs(-3600 * 5 + 600));
    conn.execute(QStringLiteral("INSERT INTO Billing.tbConsolidation (IDNum, OPDIDNum, HospNum, Balance, EmployeeID, ConsolidatedAt) "
                                "VALUES ('10000002', 'OP000101', '0000002', 850, 'ADMIN', ?)"),
                 {consolidatedAt});
    // The debit of 850 on admission 10000002 (PatientKind 1) and the credit of -850 on visit
    // OP000101 (PatientKind 2) move the visit's balance onto the admission. Together they net to
    // zero and match tbConsolidation.Balance.
    insertRows(conn, QStringLiteral("INSERT INTO Billing.tbAccountEntry (IDNum, PatientKind, HospNum, DrCr, RevenueID, Amount, "
                                    "EntryDate, EmployeeID, Reference) VALUES (?, ?, '0000002', ?, 'CN', ?, ?, 'ADMIN', "
                                    "'CONSOLIDATED OP000101')"),
               {{"10000002", 1, "D", "850.0000", consolidatedAt}, {"OP000101", 2, "C", "-850.0000", consolidatedAt}});
    // The ER request is dated six hours ago, an hour before the admission, and already carries
    // RecordStatus 'A'.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbER_Admitting_Communication (HospNum, OPDIDNum, RequestBy, RequestDate, "
                                "RecordStatus) VALUES ('0000002', 'OP000101', 'ER NURSE', ?, 'A')"),
                 {SqlDate::bind(now.addSecs(-3600 * 6))});
}

} // namespace

// Patients in the demo rooms, so that a first start shows a ward with people in it: twelve
// confined (one confidential, one blocklisted, one billed and waiting to go home) and two
// discharged.
void seedMainWindowDemo(Conn& conn)
{
    // Every relative time in this function and in seedDischargeDemo comes from this single
    // reading, so all of them share one reference point.
    const QDateTime now = conn.serverNow();
    // Twelve rows have dischargedDaysAgo -1. Of the other two, 0000013 left a day ago and 0000014
    // earlier today. Billed is true for 0000003, 0000013 and 0000014.
    const DemoAdmission admissions[] = {
        {"0000001", "DELA CRUZ", "JUAN", "PEREZ", "M", QDate(1958, 3, 14), "10000001", "101", "1", "D001", 4, -1, false, false},
        {"0000002", "SANTOS", "ROSARIO", "VILLANUEVA", "F", QDate(1971, 7, 2), "10000002", "101", "1", "D001", 3, -1, false, false},
        {"0000003", "MENDOZA", "PEDRO", "GARCIA", "M", QDate(1949, 11, 23), "10000003", "101", "2", "D002", 2, -1, true, false},
        {"0000004", "AQUINO", "CORAZON", "SUMULONG", "F", QDate(1985, 1, 25), "10000004", "102", "1", "D001", 1, -1, false, false},
        {"0000005", "REYES", "MARK ANTHONY", "LIM", "M", QDate(1990, 5, 30), "10000005", "103", "2", "D002", 5, -1, false, false},
        {"0000006", "TORRES", "LIZA", "DOMINGO", "F", QDate(1966, 9, 9), "10000006", "103", "9", "D004", 2, -1, false, true},
        {"0000007", "VILLAREAL", "ANTONIO", "CASTRO", "M", QDate(1953, 12, 1), "10000007", "201", "2", "D002", 6, -1, false, false},
        {"0000008", "NAVARRO", "ELENA", "RAMOS", "F", QDate(1994, 4, 18), "10000008", "203", "16", "D004", 1, -1, false, false},
        {"0000009", "FERNANDEZ", "MIGUEL", "TAN", "M", QDate(2019, 2, 11), "10000009", "301", "14", "D003", 2, -1, false, false},
        {"0000010", "GONZALES", "ANGELICA", "CRUZ", "F", QDate(2021, 8, 5), "10000010", "302", "14", "D003", 3, -1, false, false},
        {"0000011", "PASCUAL", "RAFAEL", "DIAZ", "M", QDate(2017, 10, 27), "10000011", "302", "14", "D003", 1, -1, false, false},
        {"0000012", "LIM", "BENJAMIN", "CHUA", "M", QDate(1947, 6, 19), "10000012", "ICU1", "1", "D001", 7, -1, false, false},
        {"0000013", "CASTILLO", "TERESITA", "BAUTISTA", "F", QDate(1979, 3, 3), "10000013", "202", "2", "D002", 9, 1, true, false},
        {"0000014", "RAMIREZ", "JOSEPH", "OCAMPO", "M", QDate(1988, 12, 12), "10000014", "101", "1", "D001", 8, 0, true, false},
    };
    for (const DemoAdmission& a : admissions) {
        // The house number is the HospNum read as an integer, so "0000007" gives 7. CivilStatus
        // '1' and ZipCode '1003' refer to the foundation's code rows.
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, "
                                    "BirthDate, CivilStatus, HouseStreet, ZipCode, HospPlan, isBDayEstimated, CardNumber) "
                                    "VALUES (?, ?, ?, ?, ?, ?, '1', ?, '1003', 'P', 'N', ?)"),
                     {a.hospNum, a.lastName, a.firstName, a.middleName, a.sex, SqlDate::bind(a.birthDate),
                      QStringLiteral("%1 Mabini Street").arg(QString::fromLatin1(a.hospNum).toInt()), a.hospNum});
        // The contact name is the last name followed by " FAMILY".
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster2 (HospNum, NationalityID, ReligionID, "
                                    "ContactName, ContactRelation) VALUES (?, '1', 'RC', ?, 'RELATIVE')"),
                     {a.hospNum, QStringLiteral("%1 FAMILY").arg(QLatin1String(a.lastName))});
        // For example, admittedDaysAgo 4 gives four days and one hour before now.
        const QDateTime admitted = now.addDays(-a.admittedDaysAgo).addSecs(-3600);
        // dischargedDaysAgo 0 gives 30 minutes before now. A still-confined patient gets a
        // default-constructed QDateTime.
        const QDateTime discharged = a.dischargedDaysAgo < 0 ? QDateTime() : now.addDays(-a.dischargedDaysAgo).addSecs(-1800);
        // The room is bound twice: once as RoomID, and once for the subselect that copies that
        // room's RoomRate from tbCoRoom into the admission.
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum, "
                                    "HospPlan, MedicareType, PatientCode, ServiceID, AttendingDr1, AdmittingClerk, Age, "
                                    "RoomID, RoomRate, BillingDate, VIP, WithDrOrder, AdditionalBed) "
                                    "VALUES (?, ?, ?, ?, ?, 'P', 'NN', 'N', ?, ?, 'ADMIN', '0', ?, "
                                    "(SELECT RoomRate FROM Build_File.tbCoRoom WHERE RoomID = ?), ?, 0, 0, '0')"),
                     {a.idNum, a.hospNum, SqlDate::bind(admitted), SqlDate::bind(discharged), a.hospNum, a.service,
                      a.doctor, a.room, a.room, SqlDate::bind(a.billed ? now.addSecs(-7200) : QDateTime())});
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, AdmissionTypeID, HowAdmitted, "
                                    "PatientClass, Confidential) VALUES (?, 'R', 'A', 'P', ?)"),
                     {a.idNum, a.confidential ? 1 : 0});
    }
    // A confined patient the hospital has blocklisted, and rooms that list what they offer.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET PatientStatus = 'B' WHERE HospNum = '0000005'"));
    // Sets Amenities on the private rooms, the suite and both ICU rooms. The other rooms keep
    // whatever the foundation seed left.
    insertRows(conn, QStringLiteral("UPDATE Build_File.tbCoRoom SET Amenities = ? WHERE RoomID = ?"),
               {{"AIRCONDITIONED, CABLE TV, PRIVATE TOILET", "201"}, {"AIRCONDITIONED, CABLE TV, PRIVATE TOILET", "202"},
                {"AIRCONDITIONED, CABLE TV, REFRIGERATOR, SOFA BED, PRIVATE TOILET", "203"},
                {"CENTRAL OXYGEN, CARDIAC MONITOR", "ICU1"}, {"CENTRAL OXYGEN, CARDIAC MONITOR", "ICU2"}});

    // An account with charges, a deposit and a payment (credits carried negative), for the
    // patient inquiry's amounts.
    insertRows(conn, QStringLiteral("INSERT INTO Billing.tbAccountEntry (IDNum, PatientKind, HospNum, DrCr, RevenueID, "
                                    "Amount, EntryDate, EmployeeID) VALUES ('10000001', 1, '0000001', ?, ?, ?, ?, 'ADMIN')"),
               {{"D", "RB", "3200.0000", SqlDate::bind(now.addDays(-1))}, {"D", "PH", "1875.5000", SqlDate::bind(now)},
                {"C", "DE", "-2000.0000", SqlDate::bind(now.addDays(-3))}, {"C", "PY", "-500.0000", SqlDate::bind(now)}});

    // The demo clerk holds every right of the main window.
    QStringList rights;
    // Builds rights 1 to 19. With the leading separator added below, the stored value reads
    // "|1|2|...|19".
    for (int right = 1; right <= 19; ++right)
        rights << QString::number(right);
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUserRights (EmployeeID, EmployeeRights, UpdatedBy, UpdatedAt) "
                                "VALUES (?, ?, ?, ?)"),
                 {QStringLiteral("ADMIN"), QLatin1Char('|') + rights.join(QLatin1Char('|')), QStringLiteral("ADMIN"),
                  SqlDate::bind(now)});

    // Must come after the loop, since it updates and refers to admissions that the loop inserts.
    seedDischargeDemo(conn, now);
}
