/*
 * Fills the test database with one fixed set of code tables, patients, admissions and related
 * rows, built in layers. insertAll lays the base: rooms, services, doctors and companies, twelve
 * admissions, a room transfer, a reservation and one account's entries. Each later function adds
 * or changes rows for a narrower purpose: more admissions on another day, watchers and revoked
 * discharges, extra doctors and lookup codes, the longest and largest values, more services, and
 * values too wide for their columns. Several of them update rows that an earlier function
 * inserted, so insertAll has to run first. insertFiguresWiderThanTheirColumns also needs the
 * reservation that insertWidestValues adds. Each function works inside its own Transaction and
 * commits it as its last step.
 */
#include "CountingFixture.h"

#include "platform/sql/Conn.h"
#include "platform/suite/Suite.h"

namespace CountingFixture {

namespace {

// Builds the bound value for a time in the fixture's fixed year, which is a leap year, so day 29
// of month 2 exists. The minute defaults to 0, so at(2, 28, 7, 30) is half past seven and at(3, 1,
// 0) is midnight.
QVariant at(int month, int day, int hour, int minute = 0)
{
    return SqlDate::bind(QDateTime(QDate(2024, month, day), QTime(hour, minute)));
}

// The lookup rows that the admissions refer to. insertGeneralHospitalServices adds the remaining
// services, and later functions add further doctors and companies.
void insertCodeTables(Conn& conn)
{
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES (?, ?)"),
               {{QStringLiteral("1"), QStringLiteral("NORTH WING")}, {QStringLiteral("2"), QStringLiteral("SOUTH WING")}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation, Status) VALUES (?, ?, 'A')"),
               {{QStringLiteral("W"), QStringLiteral("WARD")},
                {QStringLiteral("P"), QStringLiteral("PRIVATE")},
                {QStringLiteral("Z"), QStringLiteral("ICU")}});
    // Every room starts with its beds left equal to its capacity. S203 is the only room whose
    // status is 'I' rather than 'A', and N103 and S203 are the only rooms with one bed.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, BedCapacity, BedsLeft, RoomStatus, "
                                    "HousekeepingStatus) VALUES (?, ?, ?, ?, ?, ?, '')"),
               {{QStringLiteral("N101"), QStringLiteral("1"), QStringLiteral("W"), 2, 2, QStringLiteral("A")},
                {QStringLiteral("N102"), QStringLiteral("1"), QStringLiteral("P"), 2, 2, QStringLiteral("A")},
                {QStringLiteral("N103"), QStringLiteral("1"), QStringLiteral("Z"), 1, 1, QStringLiteral("A")},
                {QStringLiteral("S201"), QStringLiteral("2"), QStringLiteral("W"), 2, 2, QStringLiteral("A")},
                {QStringLiteral("S202"), QStringLiteral("2"), QStringLiteral("W"), 2, 2, QStringLiteral("A")},
                {QStringLiteral("S203"), QStringLiteral("2"), QStringLiteral("W"), 1, 1, QStringLiteral("I")}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoService (ServiceID, Service, Shortcut, Status) VALUES (?, ?, ?, 'A')"),
               {{QStringLiteral("01"), QStringLiteral("MEDICINE"), QStringLiteral("MED")},
                {QStringLiteral("13"), QStringLiteral("NEWBORN"), QStringLiteral("NB")},
                {QStringLiteral("16"), QStringLiteral("OBSTETRICS"), QStringLiteral("OB")}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES (?, ?, ?, '')"),
               {{QStringLiteral("D1"), QStringLiteral("SANTOS"), QStringLiteral("ANA")},
                {QStringLiteral("D2"), QStringLiteral("REYES"), QStringLiteral("JOSE")}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoCompany (AccountNum, Company) VALUES (?, ?)"),
               {{QStringLiteral("C0100"), QStringLiteral("PORT SHIPPING CO.")}, {QStringLiteral("H0200"), QStringLiteral("MEDCARE HMO")}});
}

// One admission of the base set. The first three members go to tbMaster and tbPatient, and the
// last two go to tbPatient2.
struct Admission
{
    // Held by reference, so each referenced string has to outlive the list that holds the struct.
    const QString& idNum;
    const char* lastName;
    const char* room;           // the room at the admission
    QVariant admitted;
    QVariant discharged;        // null: confined
    // Empty for a confined patient, and in the shown rows they are filled exactly when a discharge
    // time is set.
    const char* result;
    const char* disposition;
    const char* plan;
    const char* account;        // the company or HMO; empty: the patient's own
    const char* patientCode;    // N new, O old
    const char* service;
    const char* medicare;
    const char* patientType;    // how the patient came: 1 ER, 2 carried order, 3 DR, "" walk-in
    const char* patientClass;   // H, P, S
};

} // namespace

// The position of an admission in the list fixes its hospital number, H0001 to H0012 in order.
// Later functions depend on that numbering: H0001 is the long stay, H0008 the mother and H0010 the
// same-day stay.
void insertAll(Conn& conn)
{
    Transaction transaction(conn);
    insertCodeTables(conn);

    // A null value that still carries the string type. It stands for an empty discharge time or an
    // unset column.
    const QVariant none(QMetaType(QMetaType::QString));
    const QList<Admission> admissions{
        {LongIDNum, "LONGSTAY", "S201", at(2, 20, 8), none, "", "", "C", "C0100", "O", "01", "NN", "3", "P"},
        {TransferredIDNum, "TRANSFERRED", "S201", at(2, 26, 11), at(2, 29, 13), "3", "2", "P", "", "N", "01", "NN", "1", "S"},
        {AutopsiedIDNum, "AUTOPSIED", "S202", at(2, 26, 8), at(2, 29, 10), "5", "4", "P", "", "N", "01", "NN", "1", "H"},
        {AbscondedIDNum, "ABSCONDED", "S202", at(2, 27, 9), at(2, 29, 15), "3", "3", "P", "", "N", "01", "NN", "", "S"},
        {Stay2IDNum, "TWODAYS", "N101", at(2, 28, 10), at(3, 1, 9), "2", "1", "P", "", "N", "01", "NN", "2", "P"},
        {MovedIDNum, "MOVED", "N101", at(2, 28, 14), none, "", "", "I", "H0200", "O", "01", "NN", "1", "P"},
        {DiedIDNum, "DIED", "N103", at(2, 28, 22), at(2, 29, 20), "4", "1", "P", "", "N", "01", "NN", "1", "H"},
        {MotherIDNum, "MOTHER", "N102", at(2, 28, 6), none, "", "", "P", "", "O", "16", "SS", "3", "P"},
        {NewbornIDNum, "NEWBORN", "N102", at(2, 28, 7, 30), none, "", "", "P", "", "N", "13", "NN", "", "P"},
        {SameDayIDNum, "SAMEDAY", "N102", at(2, 29, 8), at(2, 29, 17), "1", "1", "C", "C0100", "O", "01", "NN", "3", "P"},
        {MidnightIDNum, "MIDNIGHT", "S201", at(3, 1, 0), none, "", "", "I", "H0200", "N", "01", "NN", "1", "S"},
        {LateIDNum, "LATECOMER", "N101", at(3, 2, 9), none, "", "", "P", "", "N", "01", "NN", "2", "P"},
    };
    // Counts from 1. Its parity also chooses the sex (odd gives F) and the attending doctor (odd
    // gives D1), and it sets the birth year to 1980 + n.
    int n = 0;
    for (const Admission& a : admissions) {
        // Pads the counter to four digits, so the first admission gets H0001 and the twelfth gets
        // H0012.
        const QString hospNum = QStringLiteral("H%1").arg(++n, 4, 10, QLatin1Char('0'));
        // An empty account string falls back to the patient's own hospital number. For example,
        // the transferred patient, second in the list, is billed to H0002.
        const QString account = *a.account ? QString::fromLatin1(a.account) : hospNum;
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) "
                                    "VALUES (?, ?, 'PAT', 'M', ?, ?)"),
                     {hospNum, QString::fromLatin1(a.lastName), n % 2 ? QStringLiteral("F") : QStringLiteral("M"),
                      SqlDate::bind(QDate(1980 + n, 1, 15))});
        // Three columns are special-cased by ID number. Only the transferred admission gets a
        // HospID ('H01'). Only the newborn gets the mother's ID and isWellBaby 1, and every other
        // admission gets a null isWellBaby.
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum, HospPlan, "
                                    "MedicareType, PatientCode, ServiceID, AttendingDr1, AdmittingClerk, RoomID, ResultID, "
                                    "DispositionID, HospID, MotherIDNum, isWellBaby) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'CLERK1', ?, ?, ?, ?, ?, ?)"),
                     {a.idNum, hospNum, a.admitted, a.discharged, account, QString::fromLatin1(a.plan), QString::fromLatin1(a.medicare),
                      QString::fromLatin1(a.patientCode), QString::fromLatin1(a.service), n % 2 ? QStringLiteral("D1") : QStringLiteral("D2"),
                      QString::fromLatin1(a.room), QString::fromLatin1(a.result), QString::fromLatin1(a.disposition),
                      a.idNum == TransferredIDNum ? QStringLiteral("H01") : QString(),
                      a.idNum == NewbornIDNum ? MotherIDNum : QString(), a.idNum == NewbornIDNum ? QVariant(1) : none});
        // Every admission gets AdmissionTypeID '1'. An empty patientType, as for the absconded
        // patient and the newborn, is bound as an empty string.
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, AdmissionTypeID, PatientType, PatientClass) "
                                    "VALUES (?, '1', ?, ?)"),
                     {a.idNum, QString::fromLatin1(a.patientType), QString::fromLatin1(a.patientClass)});
    }
    // The transfer at midnight; the admission's room is its new one.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmRoomTransfer (IDNum, OldRoomID, NewRoomID, TransferDate, Clerk, Reason) "
                                "VALUES (?, 'N101', 'S202', ?, 'CLERK1', 'NEARER THE STAIRS')"),
                 {MovedIDNum, at(3, 1, 0)});
    // The admission was inserted with N101. This moves it to the transfer's new room, and N101
    // keeps only the two-day stay and the latecomer as its base admissions.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomID = 'S202' WHERE IDNum = ?"), {MovedIDNum});
    // Reserves N103, the one-bed room whose patient died on day 29. The reservation runs from 9:00
    // on day 29 of month 2 to 9:00 on day 2 of month 3.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, MiddleName, RoomID, "
                                "Accomodation, Clerk, DateReserved, EndDateReserved, ServiceID, Status) "
                                "VALUES ('1', 'RESERVED', 'ROSA', '', 'N103', 'ICU', 'CLERK1', ?, ?, '01', '')"),
                 {at(2, 29, 9), at(3, 2, 9)});
    // The long stay's account: room charges, a deposit, a payment (credits as negative amounts).
    insertRows(conn, QStringLiteral("INSERT INTO Billing.tbAccountEntry (IDNum, PatientKind, HospNum, DrCr, RevenueID, Amount, EntryDate) "
                                    "VALUES (?, 1, 'H0001', ?, ?, ?, ?)"),
               {{LongIDNum, QStringLiteral("D"), QStringLiteral("RM"), QStringLiteral("9000.00"), at(2, 28, 23)},
                {LongIDNum, QStringLiteral("C"), QStringLiteral("DE"), QStringLiteral("-5000.00"), at(2, 21, 10)},
                {LongIDNum, QStringLiteral("C"), QStringLiteral("PY"), QStringLiteral("-1500.50"), at(2, 29, 11)},
                {LongIDNum, QStringLiteral("C"), QStringLiteral("PY"), QStringLiteral("-700.00"), at(3, 1, 10)}});
    transaction.commit();
}

// Adds four admissions on day 3 of month 3 at 5:59, 6:00, 14:00 and 22:00, so two of them fall one
// minute apart around six o'clock. It also adds a watcher, a revoked discharge and a revoked
// admission. It runs after insertAll, whose patients it refers to.
void insertPeriodAdditions(Conn& conn)
{
    Transaction transaction(conn);
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoCompany (AccountNum, Company) VALUES ('H0300', 'LIFEGUARD HMO')"));
    struct Shift
    {
        const QString& idNum;
        const char* lastName;
        const char* room;
        QVariant admitted;
        QDate born;
        const char* plan;
        const char* account;
        const char* loa;
        const char* patientType;
    };
    // The birth dates include a leap-day birth and a year-end birth. Only the first admission
    // carries a value for the loa member, and an empty account falls back to the hospital number
    // as in insertAll.
    const QList<Shift> shifts{
        {EarlyBirdIDNum, "EARLYBIRD", "N101", at(3, 3, 5, 59), QDate(2000, 2, 29), "I", "H0300", "LOA-77", "1"},
        {DawnIDNum, "DAWN", "S201", at(3, 3, 6), QDate(1990, 12, 31), "P", "", "", ""},
        {AfternoonIDNum, "AFTERNOON", "S202", at(3, 3, 14), QDate(1985, 6, 1), "I", "H0200", "", "2"},
        {NightIDNum, "NIGHT", "N102", at(3, 3, 22), QDate(1975, 6, 2), "P", "", "", "1"},
    };
    // Starts at 12 so the numbering continues after insertAll's twelve patients: H0013 to H0016.
    int n = 12;
    for (const Shift& a : shifts) {
        const QString hospNum = QStringLiteral("H%1").arg(++n, 4, 10, QLatin1Char('0'));
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) "
                                    "VALUES (?, ?, 'PAT', 'M', 'F', ?)"),
                     {hospNum, QString::fromLatin1(a.lastName), SqlDate::bind(a.born)});
        // None of these admissions gets a discharge time, result or disposition, so all four are
        // confined. The loa string is stored as HMONum.
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, AccountNum, HospPlan, MedicareType, "
                                    "PatientCode, ServiceID, AttendingDr1, AdmittingClerk, RoomID, HMONum) "
                                    "VALUES (?, ?, ?, ?, ?, 'NN', 'N', '01', 'D1', 'CLERK1', ?, ?)"),
                     {a.idNum, hospNum, a.admitted, *a.account ? QString::fromLatin1(a.account) : hospNum,
                      QString::fromLatin1(a.plan), QString::fromLatin1(a.room), QString::fromLatin1(a.loa)});
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, AdmissionTypeID, PatientType, PatientClass) "
                                    "VALUES (?, '1', ?, 'P')"),
                     {a.idNum, QString::fromLatin1(a.patientType)});
    }
    // A discharged watcher for the mother's admission (H0008) in her room N102. The watcher's stay
    // runs from 7:00 on day 28 of month 2 to 8:00 on day 1 of month 3.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWatcherMaster (watcherID, IDNum, HospNum, LastName, FirstName, "
                                "MiddleName, Sex, RoomID, AdmDate, Relation, DcrDate, AdmClerk) "
                                "VALUES ('W0001', ?, 'H0008', 'WATCHER', 'JUAN', 'M', 'M', 'N102', ?, 'HUSBAND', ?, 'CLERK1')"),
                 {MotherIDNum, at(2, 28, 7), at(3, 1, 8)});
    // Records a discharge of the long stay (H0001) at 12:00 on day 29 that was revoked two hours
    // later. The long stay itself stays confined in tbPatient.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmRevokedDischarge (IDNum, HospNum, DcrDate, RevokedBy, RevokedAt) "
                                "VALUES (?, 'H0001', ?, 'CLERK2', ?)"),
                 {LongIDNum, at(2, 29, 12), at(2, 29, 14)});
    // The patient of the revoked admission below. In these functions, that admission has no row in
    // tbPatient and appears only in the revoke report.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) "
                                "VALUES ('H0099', 'REVOKED', 'PAT', 'M', 'M')"));
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbpatient_Revoke_Report (IDNum, HospNum, AdmDate, RoomID, ServiceID, "
                                "AttendingDr1, AdmittingClerk, HospPlan, AccountNum, RevokedBy, RevokedAt, Remarks) "
                                "VALUES (?, 'H0099', ?, 'N103', '01', 'D1', 'CLERK1', 'P', 'H0099', 'CLERK1', ?, 'WRONG PATIENT')"),
                 {RevokedIDNum, at(2, 29, 9), at(2, 29, 10)});
    transaction.commit();
}

// Adds a third doctor and extra doctor links, two medicare codes with member numbers, addresses,
// religions, and the clerks' names. It updates patients by hospital number, so it relies on
// insertAll's numbering.
void insertMonthAdditions(Conn& conn)
{
    Transaction transaction(conn);
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES ('D3', 'CRUZ', 'MARIA', '')"));
    // The two-day stay (H0005) becomes the only admission whose admitting and referring doctors
    // are set.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AdmittingDr = 'D3', ReferringDr = 'D2' WHERE IDNum = ?"), {Stay2IDNum});
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AttendingDr2 = 'D3' WHERE IDNum = ?"), {SameDayIDNum});
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbAdmDoctor (IDNum, DoctorID, DoctorType) VALUES (?, ?, ?)"),
               {{DiedIDNum, QStringLiteral("D3"), QStringLiteral("S")}, {MotherIDNum, QStringLiteral("D1"), QStringLiteral("A")}});

    // Only SS and GS get lookup rows, so the NN code that most admissions use has no description
    // here.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoMedicareType (MedicareTypeID, Description) VALUES (?, ?)"),
               {{QStringLiteral("SS"), QStringLiteral("PHIC - SSS MEMBER")}, {QStringLiteral("GS"), QStringLiteral("PHIC - GSIS MEMBER")}});
    // Sets NN on every admission present at the time except the mother's and the same-day stay,
    // including rows added earlier by other functions. Only the same-day stay then changes, from
    // NN to GS.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET MedicareType = 'NN' WHERE IDNum NOT IN (?, ?)"), {MotherIDNum, SameDayIDNum});
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET MedicareType = 'GS' WHERE IDNum = ?"), {SameDayIDNum});
    // Member numbers only for the mother (H0008, SS) and the same-day stay (H0010, GS), the two
    // admissions whose medicare code is not NN.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET SSSGSISNum = '19-0000008' WHERE HospNum = 'H0008'"));
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET SSSGSISNum = '19-0000010' WHERE HospNum = 'H0010'"));

    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES (?, ?, ?)"),
               {{QStringLiteral("6000"), QStringLiteral("CEBU CITY"), QStringLiteral("CEBU")},
                {QStringLiteral("6014"), QStringLiteral("MANDAUE CITY"), QStringLiteral("CEBU")},
                {QStringLiteral("6300"), QStringLiteral("TAGBILARAN CITY"), QStringLiteral("BOHOL")}});
    // The update without a WHERE clause has to come first. If it ran after the two narrower
    // updates, it would overwrite them. The mother and newborn (H0008, H0009) end in 6300, the
    // latecomer (H0012) in 6014, and every other patient present in 6000.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET ZipCode = '6000'"));
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET ZipCode = '6300' WHERE HospNum IN ('H0008', 'H0009')"));
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET ZipCode = '6014' WHERE HospNum = 'H0012'"));

    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoReligion (ReligionID, Religion) VALUES (?, ?)"),
               {{QStringLiteral("RC"), QStringLiteral("ROMAN CATHOLIC")}, {QStringLiteral("IS"), QStringLiteral("ISLAM")}});
    // Religion rows only for the long stay, two-day stay, moved, mother, newborn and midnight
    // patients. Every other patient has no tbMaster2 row from this function.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbMaster2 (HospNum, ReligionID) VALUES (?, ?)"),
               {{QStringLiteral("H0001"), QStringLiteral("RC")}, {QStringLiteral("H0005"), QStringLiteral("RC")},
                {QStringLiteral("H0006"), QStringLiteral("IS")}, {QStringLiteral("H0008"), QStringLiteral("RC")},
                {QStringLiteral("H0009"), QStringLiteral("RC")}, {QStringLiteral("H0011"), QStringLiteral("RC")}});

    // Makes CLERK2 the admitting clerk of two base admissions. Every other admission keeps CLERK1.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AdmittingClerk = 'CLERK2' WHERE IDNum IN (?, ?)"),
                 {SameDayIDNum, MidnightIDNum});
    const QString users = QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName) VALUES (?, ?, ?)");
    // Each clerk is inserted only if no row with that EmployeeID exists yet, so rows already
    // present are kept and no duplicate is added.
    for (const QVariantList& user : QList<QVariantList>{{QStringLiteral("CLERK1"), QStringLiteral("UNO"), QStringLiteral("ANA")},
                                                        {QStringLiteral("CLERK2"), QStringLiteral("DOS"), QStringLiteral("BEN")}})
        if (conn.query(QStringLiteral("SELECT 1 AS Found FROM Patient_Data.tbAdmUsers WHERE EmployeeID = ?"), {user.first()}).isEmpty())
            conn.execute(users, user);
    transaction.commit();
}

// Adds two admissions whose names, company, diagnosis, remarks, watcher and login log are long.
// One is confined and one is discharged. Both are admitted at midnight starting day 29 under the
// company account C0400 and service 16.
void insertWidestValues(Conn& conn)
{
    Transaction transaction(conn);
    const QVariant none(QMetaType(QMetaType::QString));
    struct Widest
    {
        const QString& idNum;
        const char* hospNum;
        const char* firstName;
        const char* room;
        QVariant discharged;
    };
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoCompany (AccountNum, Company) VALUES ('C0400', 'LUZON POWER CORPORATION')"));
    // The confined admission (hospital number 2400017) has a null discharge time. The other
    // (2400018) is discharged at 11:00 on the same day.
    for (const Widest& w : {Widest{WidestIDNum, "2400017", "MARIA CONCEPCION", "N101", none},
                            Widest{WidestOutIDNum, "2400018", "JOSE MARIA ANTONIO", "N101", at(2, 29, 11)}}) {
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, "
                                    "ZipCode) VALUES (?, 'DELA CRUZ-VILLANUEVA', ?, 'BUENAVENTURA', 'F', ?, '6000')"),
                     {QString::fromLatin1(w.hospNum), QString::fromLatin1(w.firstName), SqlDate::bind(QDate(1948, 2, 29))});
        // Result '2' and disposition '1' are set only when a discharge time exists. The confined
        // admission gets null strings for both.
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum, HospPlan, "
                                    "MedicareType, PatientCode, ServiceID, AttendingDr1, AdmittingClerk, RoomID, ResultID, "
                                    "DispositionID) VALUES (?, ?, ?, ?, 'C0400', 'C', 'NN', 'N', '16', 'D2', 'CLERK1', ?, ?, ?)"),
                     {w.idNum, QString::fromLatin1(w.hospNum), at(2, 29, 0), w.discharged, QString::fromLatin1(w.room),
                      w.discharged.isNull() ? QString() : QStringLiteral("2"), w.discharged.isNull() ? QString() : QStringLiteral("1")});
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, AdmissionTypeID, PatientType, PatientClass) "
                                    "VALUES (?, '1', '1', 'P')"),
                     {w.idNum});
        // Both admissions get the same long admitting diagnosis.
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis) VALUES (?, ?)"),
                     {w.idNum, QStringLiteral("GASTRIC ULCER, FOR ESOPHAGOGASTRODUODENOSCOPY")});
    }
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster2 (HospNum, ReligionID) VALUES (?, 'RC')"), {WidestHospNum});
    // The doubled quote inside the SQL literal stores a single apostrophe in the reason.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmRoomTransfer (IDNum, OldRoomID, NewRoomID, TransferDate, Clerk, Reason) "
                                "VALUES (?, 'N101', 'S202', ?, 'CLERK1', 'ASKED FOR A ROOM NEARER THE NURSES'' STATION')"),
                 {WidestIDNum, at(2, 29, 10)});
    // Moves the confined admission to the transfer's new room, as insertAll does for the moved
    // patient.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomID = 'S202' WHERE IDNum = ?"), {WidestIDNum});
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWatcherMaster (watcherID, IDNum, HospNum, LastName, FirstName, "
                                "MiddleName, Sex, RoomID, AdmDate, Relation, AdmClerk) "
                                "VALUES ('W0017', ?, ?, 'DELA CRUZ-VILLANUEVA', 'FRANCISCO JAVIER', 'BUENAVENTURA', 'M', 'S202', ?, "
                                "'GRANDPARENT', 'CLERK1')"),
                 {WidestIDNum, WidestHospNum, at(2, 29, 0)});
    // Reservation '17' is renumbered later by insertFiguresWiderThanTheirColumns.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, MiddleName, RoomID, "
                                "Accomodation, Clerk, DateReserved, EndDateReserved, ServiceID, Status, Remarks) "
                                "VALUES ('17', 'DELA CRUZ-VILLANUEVA', 'MARIA CONCEPCION', 'BUENAVENTURA', 'S202', 'WARD', "
                                "'CLERK1', ?, ?, '16', '', 'TRANSFERRED-FROM-WARD-3-TO-PRIVATE-ROOM-PER-REQUEST')"),
                 {at(2, 29, 0), at(3, 2, 0)});
    // The discharged admission's balance is 8888888.88 - 1000000.00 = 7888888.88.
    // insertLargestAmounts later adds one more debit to it.
    insertRows(conn, QStringLiteral("INSERT INTO Billing.tbAccountEntry (IDNum, PatientKind, HospNum, DrCr, RevenueID, Amount, EntryDate) "
                                    "VALUES (?, 1, '2400018', ?, ?, ?, ?)"),
               {{WidestOutIDNum, QStringLiteral("D"), QStringLiteral("RM"), QStringLiteral("8888888.88"), at(2, 29, 9)},
                {WidestOutIDNum, QStringLiteral("C"), QStringLiteral("PY"), QStringLiteral("-1000000.00"), at(2, 29, 10)}});
    // One login session from midnight to 8:00 whose remarks list, in one string, the day's actions
    // on the two admissions.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LoginDate, LogOutDate, Remarks) "
                                "VALUES (17, 'CLERK1', ?, ?, ?)"),
                 {at(2, 29, 0), at(2, 29, 8),
                  QStringLiteral("LogIn:Admitted 24000017 DELA CRUZ-VILLANUEVA, MARIA CONCEPCION BUENAVENTURA; Admitted 24000018; "
                                 "Room Transfer 24000017 N101 to S202; Save Watcher; Discharged 24000018; ")});
    transaction.commit();
}

// Adds the remaining services 02 to 10, the civil statuses, and one confined or discharged patient
// per new service. Each patient gets a diagnosis, and one reservation is added for service 06.
void insertGeneralHospitalServices(Conn& conn)
{
    Transaction transaction(conn);
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoService (ServiceID, Service, Shortcut, Status) VALUES (?, ?, ?, 'A')"),
               {{QStringLiteral("02"), QStringLiteral("SURGERY"), QStringLiteral("SURG")},
                {QStringLiteral("03"), QStringLiteral("PEDIATRICS"), QStringLiteral("PEDIA")},
                {QStringLiteral("04"), QStringLiteral("OBSTETRICS AND GYNECOLOGY"), QStringLiteral("OB-GYNE")},
                {QStringLiteral("05"), QStringLiteral("OPHTHALMOLOGY"), QStringLiteral("OPHTHA")},
                {QStringLiteral("06"), QStringLiteral("OTORHINOLARYNGOLOGY"), QStringLiteral("ENT")},
                {QStringLiteral("07"), QStringLiteral("FAMILY AND COMMUNITY MEDICINE"), QStringLiteral("FCM")},
                {QStringLiteral("08"), QStringLiteral("ORTHOPEDICS"), QStringLiteral("ORTHO")},
                {QStringLiteral("09"), QStringLiteral("NEUROLOGY"), QStringLiteral("NEURO")},
                {QStringLiteral("10"), QStringLiteral("PSYCHIATRY"), QStringLiteral("PSYCH")}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES (?, ?)"),
               {{QStringLiteral("0"), QStringLiteral("Child")}, {QStringLiteral("1"), QStringLiteral("SINGLE")},
                {QStringLiteral("2"), QStringLiteral("MARRIED")}, {QStringLiteral("3"), QStringLiteral("WIDOW")},
                {QStringLiteral("4"), QStringLiteral("SEPARATED")}, {QStringLiteral("5"), QStringLiteral("WIDOWER")}});
    struct ServicePatient
    {
        const char* lastName;
        const char* service;
        const char* room;
        const char* civilStatus;
        const char* diagnosis;
    };
    const QList<ServicePatient> patients{
        {"AQUINO", "02", "N101", "1", "ACUTE APPENDICITIS"},
        {"BAUTISTA", "03", "N102", "0", "DENGUE FEVER"},
        {"CASTILLO", "04", "N102", "2", "UTERINE MYOMA"},
        {"DIZON", "05", "S201", "5", "SENILE CATARACT, LEFT EYE, FOR PHACOEMULSIFICATION"},
        {"ESTRADA", "06", "S201", "4", "CHRONIC SINUSITIS"},
        {"FERRER", "07", "S202", "2", "COMMUNITY-ACQUIRED PNEUMONIA, MODERATE RISK"},
        {"GONZALES", "08", "S202", "1", "FRACTURE, RIGHT FEMUR"},
        {"HERRERA", "09", "N101", "3", "CEREBROVASCULAR DISEASE"},
        {"ILAGAN", "10", "N101", "1", "MAJOR DEPRESSIVE DISORDER"},
    };
    const QVariant none(QMetaType(QMetaType::QString));
    // The nine patients take consecutive ID numbers starting at this number. insertLargestAmounts
    // repeats the same numbering, so the two functions must agree on it.
    const int first = FirstServiceIDNum.toInt();
    for (int n = first; n < first + patients.size(); ++n) {
        const ServicePatient& p = patients.at(n - first);
        const QString idNum = QString::number(n);
        // Uses the last two digits of the ID number, padded to four, so an ID ending in 07 gets
        // H0007.
        const QString hospNum = QStringLiteral("H%1").arg(n % 100, 4, 10, QLatin1Char('0'));
        // The ophthalmology patient is the only one of the nine who is discharged: at 10:00 on day
        // 1 of month 3, with result '2' and disposition '1'.
        const bool ophthalmology = qstrcmp(p.service, "05") == 0;
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, "
                                    "CivilStatus, ZipCode) VALUES (?, ?, 'PAT', 'M', ?, ?, ?, '6000')"),
                     {hospNum, QString::fromLatin1(p.lastName), n % 2 ? QStringLiteral("F") : QStringLiteral("M"),
                      SqlDate::bind(QDate(1960 + n % 100, 5, 10)), QString::fromLatin1(p.civilStatus)});
        // Admission hours run 1:00 to 9:00 on day 29, one hour apart in list order. Each patient
        // is billed to its own hospital number, and parity of the ID picks the sex and the
        // attending doctor as in insertAll.
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum, HospPlan, "
                                    "MedicareType, PatientCode, ServiceID, AttendingDr1, AdmittingClerk, RoomID, ResultID, "
                                    "DispositionID) VALUES (?, ?, ?, ?, ?, 'P', 'NN', 'N', ?, ?, 'CLERK1', ?, ?, ?)"),
                     {idNum, hospNum, at(2, 29, n - first + 1), ophthalmology ? at(3, 1, 10) : none, hospNum,
                      QString::fromLatin1(p.service), n % 2 ? QStringLiteral("D1") : QStringLiteral("D2"), QString::fromLatin1(p.room),
                      ophthalmology ? QStringLiteral("2") : QString(), ophthalmology ? QStringLiteral("1") : QString()});
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, AdmissionTypeID, PatientType, PatientClass) "
                                    "VALUES (?, '1', '1', 'P')"),
                     {idNum});
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis) VALUES (?, ?)"),
                     {idNum, QString::fromLatin1(p.diagnosis)});
    }
    // Reservation '20' for service 06 runs over the same period as insertAll's reservation.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, MiddleName, RoomID, "
                                "Accomodation, Clerk, DateReserved, EndDateReserved, ServiceID, Status) "
                                "VALUES ('20', 'JIMENEZ', 'ROSA', 'M', 'S201', 'WARD', 'CLERK1', ?, ?, '06', '')"),
                 {at(2, 29, 9), at(3, 2, 9)});
    transaction.commit();
}

// Adds the largest amounts to the accounts of the nine service patients and the two widest
// admissions. All rows are inserted in one call.
void insertLargestAmounts(Conn& conn)
{
    Transaction transaction(conn);
    const QString entry = QStringLiteral("INSERT INTO Billing.tbAccountEntry (IDNum, PatientKind, HospNum, DrCr, RevenueID, Amount, EntryDate) "
                                         "VALUES (?, 1, ?, ?, ?, ?, ?)");
    QList<QVariantList> entries;
    const int first = FirstServiceIDNum.toInt();
    // The count 9 matches the nine patients of insertGeneralHospitalServices. The ID and hospital
    // number are rebuilt the same way as in that function.
    for (int n = first; n < first + 9; ++n) {
        const QString idNum = QString::number(n);
        const QString hospNum = QStringLiteral("H%1").arg(n % 100, 4, 10, QLatin1Char('0'));
        // Each of the nine accounts has a balance of 99999999.99 - 22222222.22 - 11111111.11 =
        // 66666666.66.
        entries.append({idNum, hospNum, QStringLiteral("D"), QStringLiteral("RM"), QStringLiteral("99999999.99"), at(2, 29, 12)});
        entries.append({idNum, hospNum, QStringLiteral("C"), QStringLiteral("DE"), QStringLiteral("-22222222.22"), at(2, 29, 13)});
        entries.append({idNum, hospNum, QStringLiteral("C"), QStringLiteral("PY"), QStringLiteral("-11111111.11"), at(2, 29, 14)});
    }
    // The confined widest admission's only debit in the fixture.
    entries.append({WidestIDNum, WidestHospNum, QStringLiteral("D"), QStringLiteral("RM"), QStringLiteral("99991000.08"), at(2, 29, 12)});
    // Together with the 8888888.88 from insertWidestValues, this admission's debits total
    // 99999999.99.
    entries.append({WidestOutIDNum, QStringLiteral("2400018"), QStringLiteral("D"), QStringLiteral("RM"), QStringLiteral("91111111.11"),
                    at(2, 29, 10, 30)});
    insertRows(conn, entry, entries);
    transaction.commit();
}

// Puts two values that are longer than their usual figures into the database. It updates rows from
// insertAll and insertWidestValues.
void insertFiguresWiderThanTheirColumns(Conn& conn)
{
    Transaction transaction(conn);
    // Finds the newborn's hospital number through its admission and gives that patient an age of
    // '0D0M0Y'.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET Age = '0D0M0Y' "
                                "WHERE HospNum = (SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ?)"),
                 {NewbornIDNum});
    // Renumbers the reservation that insertWidestValues added. If that function has not run, no
    // row matches and nothing changes.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbAdmWaitingList SET ReservationNum = '2400000017' WHERE ReservationNum = '17'"));
    transaction.commit();
}

} // namespace CountingFixture
