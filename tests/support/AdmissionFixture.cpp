/*
 * Seeds a test database with lookup-code rows and a small set of patient scenarios for admission
 * tests. The scenarios are a fully detailed confined inpatient, a discharged inpatient who also
 * has a later outpatient visit, a mother with her newborn, a blocklisted master record, and one
 * plain male and one plain female record. Code tables go first because the patient rows name room,
 * doctor, service, company and other codes defined there. Wide rows go through the local insert
 * helper and narrow code rows through insertRows. insertAll runs every scenario in a fixed order
 * against one shared connection.
 */
#include "AdmissionFixture.h"

#include "platform/sql/Conn.h"
#include "platform/suite/Suite.h"

#include <QList>
#include <QPair>

namespace AdmissionFixture {

namespace {

using Row = QList<QPair<const char*, QVariant>>;

// One row, written column by column so that each value stands beside its column's name.
void insert(Conn& conn, const char* table, const Row& row)
{
    // Three parallel lists are filled in the row's order, so the n-th column name, the n-th
    // placeholder and the n-th bound value always line up.
    QStringList columns;
    QStringList marks;
    QVariantList values;
    // For example, {{"HospNum", h}, {"Age", "46"}} yields columns "HospNum, Age", marks "?, ?" and
    // values [h, "46"]. Duplicate column names are passed through unchanged.
    for (const auto& [column, value] : row) {
        columns << QLatin1String(column);
        marks << QStringLiteral("?");
        values << value;
    }
    // Only the table and column names are pasted into the SQL text. Every value, including names
    // with a backtick or apostrophe such as O`NEIL or D'ANGELO, travels as a bound parameter.
    conn.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(QLatin1String(table), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                 values);
}

// Hour and minute default to zero, so a birth date such as date(1978, 3, 15) becomes midnight of
// that day before SqlDate::bind converts it for binding.
QVariant date(int year, int month, int day, int hour = 0, int minute = 0)
{
    return SqlDate::bind(QDateTime(QDate(year, month, day), QTime(hour, minute)));
}

// A default-constructed QVariant, used where a column is written explicitly as empty. Examples are
// the discharge date of a patient still admitted and a doctor with no middle name.
const QVariant null;

} // namespace

// Defines every code the patient scenarios refer to. Status and room-status columns are fixed to
// 'A' in the SQL text rather than bound per row.
void insertCodeTables(Conn& conn)
{
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES (?, ?)"),
               {{"ST1", "NORTH WING"}, {"ST2", "NURSERY"}});
    // The PRIVATE rate of 20000.0000 matches the CreditLine given to the confined patient, who is
    // in a private room.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation, Status, "
                                    "CreditLimitRate) VALUES (?, ?, 'A', ?)"),
               {{"P", "PRIVATE", "20000.0000"}, {"W", "WARD", "5000.0000"}});
    // Bed counts mirror the occupants written later. ConfinedRoom and MotherRoom each hold 1 bed
    // with 0 left. FreeRoom has all 4 of 4 beds left. NurseryRoom has 6 beds with 5 left, since
    // one is taken by the newborn.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomInRate, "
                                    "RoomRate, RoomClassID, BedCapacity, BedsLeft, RoomStatus, Remarks) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'A', '')"),
               {{ConfinedRoom, "ST1", "P", "300.0000", "1500.0000", "PRV", 1, 0},
                {MotherRoom, "ST1", "P", "300.0000", "1500.0000", "PRV", 1, 0},
                {FreeRoom, "ST1", "W", "0", "800.0000", "WRD", 4, 4},
                {NurseryRoom, "ST2", "W", "0", "500.0000", "NUR", 6, 5}});
    // Each service is used by one scenario: 1 by the discharged patient, 2 by the confined
    // patient, 13 by the newborn and 16 by the mother.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoService (ServiceID, Service, Status) VALUES (?, ?, 'A')"),
               {{"1", "MEDICINE"}, {"2", "SURGERY"}, {"13", "NEWBORN"}, {"16", "OBSTETRICS"}});
    // D102 is written with a null middle name, so name formatting is exercised without that part.
    // D103 alone carries category "V".
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, "
                                    "CategoryID) VALUES (?, ?, ?, ?, ?)"),
               {{"D101", "DEL ROSARIO", "JOSE MARI", "LUNA", "R"},
                {"D102", "SY", "ANNA", null, "R"},
                {"D103", "VILLANUEVA", "CARLOS", "REYES", "V"},
                {"D104", "TAN", "GRACE", "LIM", "R"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES (?, ?, ?)"),
               {{"6000", "CEBU CITY", "CEBU"}, {"1003", "SANTA CRUZ", "METRO MANILA"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES (?, ?)"),
               {{"0", "Child"}, {"1", "SINGLE"}, {"2", "MARRIED"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoNationality (NationalityID, Nationality) VALUES (?, ?)"),
               {{"FIL", "FILIPINO"}, {"AME", "AMERICAN"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoReligion (ReligionID, Religion) VALUES (?, ?)"),
               {{"RC", "ROMAN CATHOLIC"}, {"INC", "IGLESIA NI CRISTO"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoAllergy (AllergyID, Allergy) VALUES (?, ?)"),
               {{"PEN", "PENICILLIN"}, {"SEA", "SEAFOOD"}, {"LTX", "LATEX"}});
    // CompanyAccount and SecondAccount become the confined patient's primary and secondary
    // accounts (AccountNum and AccountNumII).
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoCompany (AccountNum, Company, Class) VALUES (?, ?, ?)"),
               {{CompanyAccount, "CEBU SHIPPING LINES", "SH"}, {SecondAccount, "VISAYAS HEALTH PLAN (HMO)", "HM"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoMedicareType (MedicareTypeID, Description) VALUES (?, ?)"),
               {{"PM", "PHIC MEMBER"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoReferredFrom (ReferredFromID, Description) VALUES (?, ?)"),
               {{"ER", "EMERGENCY ROOM"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoDiet (DietID, Diet, Remark) VALUES (?, ?, ?)"),
               {{"LSD", "LOW SALT DIET", "MAX 2G SODIUM A DAY"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoPackage (PackageID, Package) VALUES (?, ?)"),
               {{"APP", "APPENDECTOMY PACKAGE"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoAdmissionType (AdmissionTypeID, AdmissionType) VALUES (?, ?)"),
               {{"R", "REGULAR"}, {"E", "EMERGENCY"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoNoticeOfAdm (NoticeOfAdmID, NoticeOfAdm) VALUES (?, ?)"),
               {{"PH", "PHONE CALL"}});
}

// Fills nearly every column of each patient table for one current admission, so screens that load
// an admission can be checked field by field. The master rows are written before the admission
// rows that share their HospNum, and all later rows share ConfinedIDNum.
void insertConfinedPatient(Conn& conn)
{
    // All three allergy slots are filled, with PEN, SEA and LTX, each defined in tbCoAllergy.
    insert(conn, "Patient_Data.tbMaster",
           {{"HospNum", ConfinedHospNum}, {"LastName", "O`NEIL"}, {"FirstName", "MARY GRACE"}, {"MiddleName", "DELA PAZ"},
            {"Title", "MRS."}, {"BirthDate", date(1978, 3, 15)}, {"Age", "46"}, {"Sex", "F"}, {"BirthPlace", "CEBU CITY"},
            {"CivilStatus", "2"}, {"TelNum", "032-555-0101"}, {"HouseStreet", "12 ACACIA ST."}, {"Barangay", "SAN ISIDRO"},
            {"ZipCode", "6000"}, {"BarangayCaptain", "HON. PEDRO RAMOS"}, {"Occupation", "TEACHER"},
            {"CellNum", "0917-555-0101"}, {"EmailAddress", "mg.oneil@example.com"}, {"HospPlan", "C"},
            {"AccountNum", CompanyAccount}, {"FileNum", "00000101"}, {"SSSGSISNum", "PH-1234567"}, {"GSISNum", "G-7654321"},
            {"SSSNum", "S-1122334"}, {"SeniorCitizenID", "False"}, {"Allergy1", "PEN"}, {"Allergy2", "SEA"},
            {"Allergy3", "LTX"}, {"BloodType", "O+"}, {"CardNumber", "5550100001"}, {"oldHospnum", "OLD-101"},
            {"isBDayEstimated", "Y"}});
    insert(conn, "Patient_Data.tbMaster2",
           {{"HospNum", ConfinedHospNum}, {"Employer", "CEBU NORMAL SCHOOL"}, {"EmployerAddress", "OSMENA BLVD., CEBU CITY"},
            {"EmployerTelNum", "032-555-0199"}, {"EmployerPosition", "TEACHER III"}, {"NationalityID", "FIL"},
            {"ReligionID", "RC"}, {"Spouse", "JOHN O`NEIL"}, {"SpouseOccupation", "ENGINEER"},
            {"ContactName", "JOHN O`NEIL"}, {"ContactAddress", "12 ACACIA ST., CEBU CITY"}, {"ContactRelation", "HUSBAND"},
            {"ContactTelNum", "0917-555-0102"}, {"Father", "ANTONIO D'ANGELO"}, {"FatherAddress", "5 MANGO AVE., CEBU CITY"},
            {"FatherTelNum", "032-555-0103"}, {"Mother", "LUCIA D'ANGELO"}, {"MotherAddress", "5 MANGO AVE., CEBU CITY"},
            {"MotherTelNum", "032-555-0104"}, {"PatientFindUs", "W"}, {"PHICNum", "PH-1234567"}});
    // A null DcrDate marks the stay as still open. The four doctor slots use four different
    // doctors, D101 to D104. The RoomRate of 1500.0000 matches ConfinedRoom's rate.
    insert(conn, "Patient_Data.tbPatient",
           {{"IDNum", ConfinedIDNum}, {"HospNum", ConfinedHospNum}, {"AdmDate", SqlDate::bind(ConfinedAdmissionDate)},
            {"DcrDate", null}, {"AccountNum", CompanyAccount}, {"AccountNumII", SecondAccount}, {"HospPlan", "C"},
            {"MedicareType", "PM"}, {"PatientCode", "O"}, {"ServiceID", "2"}, {"AttendingDr1", "D101"},
            {"AdmittingDr", "D102"}, {"AttendingDr2", "D103"}, {"ReferringDr", "D104"}, {"AdmittingClerk", "CLERK1"},
            {"ReferredFrom", "ER"}, {"Age", "46"}, {"RoomID", ConfinedRoom}, {"VIP", 1}, {"RoomRate", "1500.0000"},
            {"WithDrOrder", 0}, {"Remarks", "LOA 2024-0501 FROM HMO"}, {"AdditionalBed", "1"}, {"CardNum", "5550100001"},
            {"SMSnotification", "0101"}, {"isPHIC", 1}, {"AdmLocation", "R"}, {"WithAdmissionKit", 1},
            {"WithTransferFee", 0}});
    // The flag columns are a mix of 1 and 0, so both states of several checkboxes are seen in one
    // record.
    insert(conn, "Patient_Data.tbPatient2",
           {{"IDNum", ConfinedIDNum}, {"AdmissionTypeID", "R"}, {"HowAdmitted", "W"}, {"PatientClass", "P"}, {"PAD", 1},
            {"DietID", "LSD"}, {"DietRemarks", "NO SALTY FOOD"}, {"PatientType", "1"}, {"CreditLine", "20000.0000"},
            {"Transfered", 0}, {"OkeyPH", 1}, {"Confidential", 1}, {"PackageID", "APP"}, {"NoticeOfAdmID", "PH"},
            {"SeniorCitizen", 0}, {"Transient", 1}, {"DTR", 0}});
    insert(conn, "Patient_Data.tbPatientHistory",
           {{"IDNum", ConfinedIDNum}, {"AdmDiagnosis", "ACUTE APPENDICITIS"}, {"ChiefComplaint", "RIGHT LOWER QUADRANT PAIN"},
            {"AdmImpression", "R/O RUPTURED APPENDIX"}, {"FinalDiagnosis", "ACUTE APPENDICITIS, RUPTURED"},
            {"Procedures", "APPENDECTOMY"}, {"Precautions", "FALL PRECAUTIONS"}});
    insert(conn, "Patient_Data.tbPatientInformant",
           {{"IDNum", ConfinedIDNum}, {"InformantName", "JOHN O`NEIL"}, {"InformantAddress", "12 ACACIA ST., CEBU CITY"},
            {"InformantOccupation", "ENGINEER"}, {"InformantRelation", "HUSBAND"}, {"InformantTelNum", "0917-555-0102"}});
    insert(conn, "Patient_Data.tbPatientGuarantor",
           {{"IDNum", ConfinedIDNum}, {"GuarantorName", "ANTONIO D'ANGELO"}, {"GuarantorAddress", "5 MANGO AVE., CEBU CITY"},
            {"GuarantorEmployer", "D'ANGELO BAKERY"}, {"GuarantorOccupation", "OWNER"}, {"GuarantorRelation", "FATHER"},
            {"GuarantorTelNum", "032-555-0103"}});
    // Only two of the four doctors on the admission get tbAdmDoctor rows: D101 with type "A" and
    // D102 with type "R".
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbAdmDoctor (IDNum, DoctorID, DoctorType) VALUES (?, ?, ?)"),
               {{ConfinedIDNum, "D101", "A"}, {ConfinedIDNum, "D102", "R"}});
}

// Writes a closed inpatient stay plus a separate outpatient visit for the same hospital number.
// Both records then exist under one HospNum with different IDNums.
void insertDischargedPatient(Conn& conn)
{
    // The account number is the patient's own HospNum, alongside hospital plan "P". The same
    // pairing is used for the mother and the newborn.
    insert(conn, "Patient_Data.tbMaster",
           {{"HospNum", DischargedHospNum}, {"LastName", "SANTOS"}, {"FirstName", "PEDRO"}, {"MiddleName", "CRUZ"},
            {"BirthDate", date(1960, 7, 4)}, {"Age", "63"}, {"Sex", "M"}, {"BirthPlace", "MANILA"}, {"CivilStatus", "2"},
            {"TelNum", "02-555-0201"}, {"HouseStreet", "8 MABINI ST."}, {"Barangay", "POBLACION"}, {"ZipCode", "1003"},
            {"Occupation", "RETIRED"}, {"HospPlan", "P"}, {"AccountNum", DischargedHospNum}, {"SeniorCitizenID", "SC-0201"},
            {"BloodType", "A+"}, {"CardNumber", "5550100002"}, {"isBDayEstimated", "N"}});
    insert(conn, "Patient_Data.tbMaster2",
           {{"HospNum", DischargedHospNum}, {"NationalityID", "FIL"}, {"ReligionID", "INC"}, {"Spouse", "LORNA SANTOS"},
            {"ContactName", "LORNA SANTOS"}, {"ContactAddress", "8 MABINI ST., SANTA CRUZ"}, {"ContactRelation", "WIFE"},
            {"ContactTelNum", "0918-555-0202"}});
    // The stay runs from 2 Nov 2023 10:00 to 6 Nov 2023 15:30. The billing date of 09:00 on the
    // discharge day falls before the discharge time. Result, disposition and discharge clerk are
    // set only on this admission.
    insert(conn, "Patient_Data.tbPatient",
           {{"IDNum", DischargedIDNum}, {"HospNum", DischargedHospNum}, {"AdmDate", date(2023, 11, 2, 10, 0)},
            {"DcrDate", date(2023, 11, 6, 15, 30)}, {"AccountNum", DischargedHospNum}, {"HospPlan", "P"},
            {"MedicareType", "NN"}, {"PatientCode", "N"}, {"ServiceID", "1"}, {"AttendingDr1", "D101"},
            {"AdmittingClerk", "CLERK1"}, {"DischargeClerk", "CLERK2"}, {"Age", "63"}, {"RoomID", FreeRoom},
            {"VIP", 0}, {"RoomRate", "800.0000"}, {"WithDrOrder", 1}, {"AdditionalBed", "0"}, {"ResultID", "2"},
            {"DispositionID", "1"}, {"BillingDate", date(2023, 11, 6, 9, 0)}});
    insert(conn, "Patient_Data.tbPatient2",
           {{"IDNum", DischargedIDNum}, {"AdmissionTypeID", "E"}, {"HowAdmitted", "A"}, {"PatientClass", "S"},
            {"Confidential", 0}, {"CreditLine", "5000.0000"}});
    insert(conn, "Patient_Data.tbPatientHistory",
           {{"IDNum", DischargedIDNum}, {"AdmDiagnosis", "PNEUMONIA"}, {"ChiefComplaint", "COUGH AND FEVER"},
            {"AdmImpression", "COMMUNITY-ACQUIRED PNEUMONIA"}, {"FinalDiagnosis", "PNEUMONIA, MODERATE RISK"}});
    // The outpatient visit comes after the inpatient stay, on 10 Jan 2024 from 09:00 to 11:00,
    // under DischargedVisitIDNum rather than DischargedIDNum.
    insert(conn, "Patient_Data.tbOutPatient",
           {{"IDNum", DischargedVisitIDNum}, {"HospNum", DischargedHospNum}, {"AdmDate", date(2024, 1, 10, 9, 0)},
            {"DcrDate", date(2024, 1, 10, 11, 0)}, {"OPDStatus", ""}, {"AccountNum", DischargedHospNum},
            {"DoctorID1", "D101"}, {"Admtype", "E"}});
}

// Writes the mother's master and admission rows before the newborn's. This way the MotherIDNum on
// the newborn admission names an admission already present.
void insertNewbornWithMother(Conn& conn)
{
    insert(conn, "Patient_Data.tbMaster",
           {{"HospNum", MotherHospNum}, {"LastName", "REYES"}, {"FirstName", "ANA"}, {"MiddleName", "LOPEZ"},
            {"BirthDate", date(1995, 2, 10)}, {"Age", "29"}, {"Sex", "F"}, {"CivilStatus", "2"},
            {"HouseStreet", "21 LUNA ST."}, {"Barangay", "SAN ISIDRO"}, {"ZipCode", "6000"}, {"TelNum", "032-555-0401"},
            {"Occupation", "NURSE"}, {"HospPlan", "P"}, {"AccountNum", MotherHospNum}, {"isBDayEstimated", "N"}});
    insert(conn, "Patient_Data.tbMaster2",
           {{"HospNum", MotherHospNum}, {"NationalityID", "FIL"}, {"ReligionID", "RC"}, {"Spouse", "LUIS REYES"},
            {"Employer", "CEBU DOCTORS HOSPITAL"}, {"ContactName", "LUIS REYES"}, {"ContactRelation", "HUSBAND"}});
    // The mother is admitted at 22:00 on 30 Apr 2024 with no discharge, under obstetrics service
    // 16 in MotherRoom.
    insert(conn, "Patient_Data.tbPatient",
           {{"IDNum", MotherIDNum}, {"HospNum", MotherHospNum}, {"AdmDate", date(2024, 4, 30, 22, 0)}, {"DcrDate", null},
            {"AccountNum", MotherHospNum}, {"HospPlan", "P"}, {"MedicareType", "PM"}, {"PatientCode", "N"},
            {"ServiceID", "16"}, {"AttendingDr1", "D103"}, {"AdmittingClerk", "CLERK1"}, {"Age", "29"},
            {"RoomID", MotherRoom}, {"RoomRate", "1500.0000"}, {"AdditionalBed", "0"}});
    insert(conn, "Patient_Data.tbPatient2", {{"IDNum", MotherIDNum}, {"AdmissionTypeID", "E"}, {"HowAdmitted", "S"}});

    // Civil status "0" is the "Child" code. The birth date comes from NewbornBirth instead of the
    // date helper, so it can carry whatever time that constant holds.
    insert(conn, "Patient_Data.tbMaster",
           {{"HospNum", NewbornHospNum}, {"LastName", "REYES"}, {"FirstName", "BABY BOY"}, {"MiddleName", "LOPEZ"},
            {"BirthDate", SqlDate::bind(NewbornBirth)}, {"Age", "0"}, {"Sex", "M"}, {"BirthPlace", "CEBU CITY"},
            {"CivilStatus", "0"}, {"HouseStreet", "21 LUNA ST."}, {"Barangay", "SAN ISIDRO"}, {"ZipCode", "6000"},
            {"HospPlan", "P"}, {"AccountNum", NewbornHospNum}, {"isBDayEstimated", "N"}});
    insert(conn, "Patient_Data.tbMaster2",
           {{"HospNum", NewbornHospNum}, {"NationalityID", "FIL"}, {"ReligionID", "RC"}, {"Father", "LUIS REYES"},
            {"Mother", "ANA LOPEZ REYES"}, {"MotherAddress", "21 LUNA ST., CEBU CITY"}, {"MotherTelNum", "032-555-0401"}});
    // The newborn is admitted at 06:50 on 1 May 2024, about nine hours after the mother. It is
    // placed in NurseryRoom under service 13 with the well-baby, inborn and caesarean flags set.
    insert(conn, "Patient_Data.tbPatient",
           {{"IDNum", NewbornIDNum}, {"HospNum", NewbornHospNum}, {"AdmDate", date(2024, 5, 1, 6, 50)}, {"DcrDate", null},
            {"AccountNum", NewbornHospNum}, {"HospPlan", "P"}, {"MedicareType", "NN"}, {"PatientCode", "N"},
            {"ServiceID", "13"}, {"AttendingDr1", "D103"}, {"AdmittingClerk", "CLERK1"}, {"Age", "0"},
            {"RoomID", NurseryRoom}, {"RoomRate", "500.0000"}, {"AdditionalBed", "0"}, {"isWellBaby", 1},
            {"isOutBorn", 0}, {"isCaesarianDelivery", 1}, {"MotherIDNum", MotherIDNum}});
    insert(conn, "Patient_Data.tbPatient2", {{"IDNum", NewbornIDNum}, {"AdmissionTypeID", "R"}, {"HowAdmitted", "C"}});
    // The baby log entry is dated five minutes after the newborn's admission, at 06:55, and
    // carries both the hospital and admission numbers.
    insert(conn, "Patient_Data.tbAdmAdmitBabyLogs",
           {{"HospNum", NewbornHospNum}, {"IDNum", NewbornIDNum}, {"Tag", "Y"}, {"Remarks", "WellBaby"},
            {"LogDate", date(2024, 5, 1, 6, 55)}});
}

// Only master rows are written, with PatientStatus "B" and no admission. This gives a record that
// exists but is flagged.
void insertBlocklistedPatient(Conn& conn)
{
    insert(conn, "Patient_Data.tbMaster",
           {{"HospNum", BlocklistedHospNum}, {"LastName", "VALDEZ"}, {"FirstName", "RAMON"}, {"MiddleName", "SY"},
            {"BirthDate", date(1970, 9, 9)}, {"Age", "53"}, {"Sex", "M"}, {"HouseStreet", "3 RIZAL ST."},
            {"ZipCode", "1003"}, {"PatientStatus", "B"}});
    insert(conn, "Patient_Data.tbMaster2", {{"HospNum", BlocklistedHospNum}, {"NationalityID", "FIL"}});
}

// Two master-only records with no admissions that differ in sex, nationality (FIL vs AME),
// religion (RC vs INC) and age. Each has a matching tbMaster2 row written right after its tbMaster
// row.
void insertMaleAndFemalePatients(Conn& conn)
{
    insert(conn, "Patient_Data.tbMaster",
           {{"HospNum", MaleHospNum}, {"LastName", "GARCIA"}, {"FirstName", "JOSE"}, {"MiddleName", "MARTIN"},
            {"BirthDate", date(1985, 6, 20)}, {"Age", "38"}, {"Sex", "M"}, {"CivilStatus", "1"},
            {"HouseStreet", "40 OSMENA ST."}, {"ZipCode", "6000"}, {"isBDayEstimated", "N"}});
    insert(conn, "Patient_Data.tbMaster2", {{"HospNum", MaleHospNum}, {"NationalityID", "FIL"}, {"ReligionID", "RC"}});
    insert(conn, "Patient_Data.tbMaster",
           {{"HospNum", FemaleHospNum}, {"LastName", "LIM"}, {"FirstName", "CLARA"}, {"MiddleName", "UY"},
            {"BirthDate", date(1999, 12, 1)}, {"Age", "24"}, {"Sex", "F"}, {"CivilStatus", "1"},
            {"HouseStreet", "7 COLON ST."}, {"ZipCode", "6000"}, {"isBDayEstimated", "N"}});
    insert(conn, "Patient_Data.tbMaster2", {{"HospNum", FemaleHospNum}, {"NationalityID", "AME"}, {"ReligionID", "INC"}});
}

// Code tables run first so every code the scenarios use is present. The scenarios then follow in a
// fixed order, each writing under its own hospital numbers.
void insertAll(Conn& conn)
{
    insertCodeTables(conn);
    insertConfinedPatient(conn);
    insertDischargedPatient(conn);
    insertNewbornWithMother(conn);
    insertBlocklistedPatient(conn);
    insertMaleAndFemalePatients(conn);
}

} // namespace AdmissionFixture
