/*
 * Fills in the demo patients and admissions seeded by other areas, and adds two patients: a
 * newborn still confined in a nursery and a patient discharged a month ago. seedAdmissionDemo
 * takes the server's clock and runs, in order: the master details, the newborn, the discharged
 * patient, the confinement records and the master ages. The newborn is inserted before
 * confinementRecords, so its open admission gets a history, informant and guarantor row. The
 * discharged patient already carries a result, so that step leaves it alone.
 * storeDemoAdmissionAges runs separately, once every area has seeded.
 */
#include "platform/suite/Suite.h"

#include <QDateTime>

namespace {

// What the admission form shows of the demo patients besides their names: personal details and
// family in the master records; history, informant and guarantor for the confined.
void completeMasterRecords(Conn& conn)
{
    // Each row updates one master record, matched by HospNum, which is the last value in the row.
    // A number with no record changes nothing, and QVariant() stores a null allergy.
    insertRows(conn, QStringLiteral("UPDATE Patient_Data.tbMaster SET Barangay = ?, TelNum = ?, BirthPlace = ?, "
                                    "Occupation = ?, BloodType = ?, Allergy1 = ? WHERE HospNum = ?"),
               {{"SAN ISIDRO", "028-5550101", "MANILA", "JEEPNEY DRIVER", "O+", "PEN", "0000001"},
                {"POBLACION", "028-5550102", "QUEZON CITY", "VENDOR", "A+", QVariant(), "0000002"},
                {"SANTO NIÑO", "028-5550103", "BATANGAS", "RETIRED", "B+", "SUL", "0000003"},
                {"BAGONG SILANG", "028-5550104", "TARLAC", "ACCOUNTANT", "O-", QVariant(), "0000004"},
                {"SAN ISIDRO", "032-5550105", "CEBU CITY", "CALL CENTER AGENT", "AB+", "SEA", "0000005"},
                {"POBLACION", "028-5550106", "ILOILO", "TEACHER", "A-", QVariant(), "0000006"},
                {"SANTO NIÑO", "028-5550107", "PAMPANGA", "FARMER", "O+", QVariant(), "0000007"},
                {"BAGONG SILANG", "032-5550108", "MANILA", "NURSE", "B+", "LTX", "0000008"},
                {"SAN ISIDRO", "028-5550109", "MANILA", "STUDENT", "O+", QVariant(), "0000009"},
                {"POBLACION", "028-5550110", "LAGUNA", "STUDENT", "A+", "PNT", "0000010"},
                {"SANTO NIÑO", "028-5550111", "MANILA", "STUDENT", "O+", QVariant(), "0000011"},
                {"BAGONG SILANG", "028-5550112", "XIAMEN", "BUSINESSMAN", "B-", QVariant(), "0000012"},
                {"SAN ISIDRO", "028-5550113", "NAGA", "SEAMSTRESS", "O+", QVariant(), "0000013"},
                {"POBLACION", "028-5550114", "DAVAO", "SECURITY GUARD", "A+", QVariant(), "0000014"}});
    // The family names follow the patient's own; the parents live at the patient's address.
    conn.execute(QStringLiteral(
        "UPDATE Patient_Data.tbMaster2 SET "
        "Father = (SELECT 'RICARDO ' || m.LastName FROM Patient_Data.tbMaster m WHERE m.HospNum = tbMaster2.HospNum), "
        "Mother = (SELECT 'CARMEN ' || m.MiddleName || ' ' || m.LastName FROM Patient_Data.tbMaster m "
        "WHERE m.HospNum = tbMaster2.HospNum), "
        "FatherAddress = (SELECT m.HouseStreet FROM Patient_Data.tbMaster m WHERE m.HospNum = tbMaster2.HospNum), "
        "MotherAddress = (SELECT m.HouseStreet FROM Patient_Data.tbMaster m WHERE m.HospNum = tbMaster2.HospNum), "
        "ContactAddress = (SELECT m.HouseStreet FROM Patient_Data.tbMaster m WHERE m.HospNum = tbMaster2.HospNum), "
        "ContactTelNum = (SELECT m.TelNum FROM Patient_Data.tbMaster m WHERE m.HospNum = tbMaster2.HospNum)"));
}

// Counts calendar years, then takes one off when this year's birthday is still ahead. Someone born
// on the 21st of a month and asked on the 20th of that month 49 years later gets 48. A date before
// the birth gives 0, not a negative count.
QString wholeYears(const QDate& born, const QDate& on)
{
    int years = on.year() - born.year();
    if (on < born.addYears(years))
        --years;
    return QString::number(qMax(years, 0));
}

// The age a patient's master record keeps: whole years at the first start.
void storedAges(Conn& conn, const QDate& today)
{
    // Only records with a known birth date and no age yet are touched, so the newborn's '0' and
    // any age stored by another seeder stay as they are. Ages are counted up to the given day, not
    // to each admission's date.
    const Recordset rs = conn.query(QStringLiteral("SELECT HospNum, BirthDate FROM Patient_Data.tbMaster "
                                                   "WHERE Age IS NULL AND BirthDate IS NOT NULL"));
    QList<QVariantList> ages;
    for (const QVariantList& row : rs.rows())
        ages.append({wholeYears(SqlDate::read(row.at(1)).date(), today), row.at(0)});
    insertRows(conn, QStringLiteral("UPDATE Patient_Data.tbMaster SET Age = ? WHERE HospNum = ?"), ages);
}

// Each service's clinical texts are copied to every open admission of that service. An open
// admission of any other service gets no history row.
void confinementRecords(Conn& conn)
{
    // The clinical texts by service.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint, AdmImpression) "
                                    "SELECT IDNum, ?, ?, ? FROM Patient_Data.tbPatient WHERE DcrDate IS NULL AND ServiceID = ?"),
               {{"COMMUNITY-ACQUIRED PNEUMONIA", "COUGH AND FEVER FOR 3 DAYS", "PNEUMONIA, MODERATE RISK", "1"},
                {"ACUTE APPENDICITIS", "RIGHT LOWER QUADRANT PAIN", "R/O RUPTURED APPENDIX", "2"},
                {"MYOMA UTERI", "HEAVY MENSTRUAL BLEEDING", "SYMPTOMATIC MYOMA", "9"},
                {"ACUTE GASTROENTERITIS", "LOOSE BOWEL MOVEMENTS", "AGE WITH MODERATE DEHYDRATION", "14"},
                {"PREGNANCY UTERINE, 39 WEEKS", "LABOR PAINS", "G1P0 PU 39 WEEKS IN LABOR", "16"},
                {"LIVE BIRTH, TERM", "NEWBORN CARE", "WELL BABY", "13"}});
    // The person to notify brought the patient in and answers for the bill.
    conn.execute(QStringLiteral(
        "INSERT INTO Patient_Data.tbPatientInformant (IDNum, InformantName, InformantAddress, InformantRelation, "
        "InformantTelNum) SELECT p.IDNum, m2.ContactName, m2.ContactAddress, m2.ContactRelation, m2.ContactTelNum "
        "FROM Patient_Data.tbPatient p JOIN Patient_Data.tbMaster2 m2 ON m2.HospNum = p.HospNum WHERE p.DcrDate IS NULL"));
    // Like the informant, this insert uses a JOIN, which leaves out any open admission whose
    // patient has no tbMaster2 row.
    conn.execute(QStringLiteral(
        "INSERT INTO Patient_Data.tbPatientGuarantor (IDNum, GuarantorName, GuarantorAddress, GuarantorRelation, "
        "GuarantorTelNum) SELECT p.IDNum, m2.ContactName, m2.ContactAddress, m2.ContactRelation, m2.ContactTelNum "
        "FROM Patient_Data.tbPatient p JOIN Patient_Data.tbMaster2 m2 ON m2.HospNum = p.HospNum WHERE p.DcrDate IS NULL"));
    // Only discharged admissions without a result get these fixed codes. An admission seeded with
    // its own result, as in blocklisted, keeps it.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET ResultID = '2', DispositionID = '1', "
                                "DischargeClerk = 'ADMIN' WHERE DcrDate IS NOT NULL AND ResultID IS NULL"));
}

// A baby born yesterday morning in the nursery, whose mother is the demo's confined obstetric
// patient (NAVARRO, admission 10000008).
void newborn(Conn& conn, const QDateTime& now)
{
    // The nursery station and its room are created here, before the baby's admission names room
    // NUR1.
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES ('5', 'NURSERY')"));
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomInRate, RoomRate, "
                                "RoomClassID, BedCapacity, BedsLeft, RoomStatus, Remarks) "
                                "VALUES ('NUR1', '5', 'W', 0, 500, 'W', 6, 5, 'A', '')"));
    // Yesterday at 06:45 by the server's clock. The admission is stamped 600 seconds later and the
    // baby log 900 seconds later.
    const QDateTime born(now.date().addDays(-1), QTime(6, 45));
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, "
                                "Age, BirthPlace, CivilStatus, HouseStreet, Barangay, ZipCode, HospPlan, AccountNum, "
                                "isBDayEstimated) VALUES ('0000015', 'NAVARRO', 'BABY GIRL', 'RAMOS', 'F', ?, '0', "
                                "'MANILA', '0', '8 Mabini Street', 'BAGONG SILANG', '1003', 'P', '0000015', 'N')"),
                 {SqlDate::bind(born)});
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster2 (HospNum, NationalityID, ReligionID, Father, Mother, "
                                "MotherAddress, ContactName, ContactRelation) VALUES ('0000015', '1', 'RC', "
                                "'RICARDO NAVARRO', 'ELENA RAMOS NAVARRO', '8 Mabini Street', 'ELENA NAVARRO', 'MOTHER')"));
    // MotherIDNum ties the baby's admission to its mother's admission number. Its Age '0' is later
    // recomputed by storeDemoAdmissionAges from the birth and admission dates.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, AccountNum, HospPlan, "
                                "MedicareType, PatientCode, ServiceID, AttendingDr1, AdmittingClerk, Age, RoomID, RoomRate, "
                                "VIP, WithDrOrder, AdditionalBed, isWellBaby, isOutBorn, isCaesarianDelivery, MotherIDNum) "
                                "VALUES ('10000015', '0000015', ?, '0000015', 'P', 'NN', 'N', '13', 'D003', 'ADMIN', '0', "
                                "'NUR1', 500, 0, 0, '0', 1, 0, 0, '10000008')"),
                 {SqlDate::bind(born.addSecs(600))});
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, AdmissionTypeID, HowAdmitted, PatientClass, "
                                "Confidential) VALUES ('10000015', 'R', 'C', 'P', 0)"));
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmAdmitBabyLogs (HospNum, IDNum, Tag, Remarks, LogDate) "
                                "VALUES ('0000015', '10000015', 'Y', 'WellBaby', ?)"),
                 {SqlDate::bind(born.addSecs(900))});
}

// A patient who left without settling the bill a month ago and may not be admitted again
// without credit and collection.
void blocklisted(Conn& conn, const QDateTime& now)
{
    // The master row is given no Age, so storedAges fills it from the birth date.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, "
                                "CivilStatus, HouseStreet, ZipCode, HospPlan, AccountNum, PatientStatus, isBDayEstimated) "
                                "VALUES ('0000016', 'SALAZAR', 'DANILO', 'PEREZ', 'M', ?, '2', '16 Mabini Street', '1003', "
                                "'P', '0000016', 'B', 'N')"),
                 {SqlDate::bind(QDate(1975, 8, 21))});
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster2 (HospNum, NationalityID, ReligionID) "
                                "VALUES ('0000016', '1', 'RC')"));
    // Admitted 35 days and discharged 30 days before now, with its own ResultID, so
    // confinementRecords adds no rows for it and does not overwrite its codes. Its Age '48' stays
    // as written, because only '0' is recomputed.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum, HospPlan, "
                                "MedicareType, PatientCode, ServiceID, AttendingDr1, AdmittingClerk, Age, RoomID, RoomRate, "
                                "VIP, WithDrOrder, AdditionalBed, ResultID, DispositionID, DischargeClerk) "
                                "VALUES ('10000016', '0000016', ?, ?, '0000016', 'P', 'NN', 'N', '2', 'D002', 'ADMIN', "
                                "'48', '102', 800, 0, 0, '0', '3', '3', 'ADMIN')"),
                 {SqlDate::bind(now.addDays(-35)), SqlDate::bind(now.addDays(-30))});
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, AdmissionTypeID, HowAdmitted, PatientClass, "
                                "Confidential) VALUES ('10000016', 'E', 'A', 'S', 0)"));
}

} // namespace

void seedAdmissionDemo(Conn& conn)
{
    // All demo times follow the server's clock, so they line up with the timestamps the server
    // itself writes.
    const QDateTime now = conn.serverNow();
    completeMasterRecords(conn);
    newborn(conn, now);
    blocklisted(conn, now);
    confinementRecords(conn);
    // Runs last, after the newborn and the discharged patient exist. Of those two, only the
    // discharged patient's master row has no age yet.
    storedAges(conn, now.date());
}

void storeDemoAdmissionAges(Conn& conn)
{
    // Reads the admissions stored with Age '0' that have a birth date, and writes the whole years
    // between birth and the admission day. For the newborn, born and admitted on the same day, the
    // result stays 0.
    const Recordset rs = conn.query(QStringLiteral("SELECT p.IDNum, p.AdmDate, m.BirthDate FROM Patient_Data.tbPatient p "
                                                   "JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum "
                                                   "WHERE p.Age = '0' AND m.BirthDate IS NOT NULL"));
    QList<QVariantList> ages;
    for (const QVariantList& row : rs.rows())
        ages.append({wholeYears(SqlDate::read(row.at(2)).date(), SqlDate::read(row.at(1)).date()), row.at(0)});
    insertRows(conn, QStringLiteral("UPDATE Patient_Data.tbPatient SET Age = ? WHERE IDNum = ?"), ages);
}
