/*
 * Returns schema step 5: Build_File code tables for the look-ups, two of them seeded with rows,
 * and the Patient_Data reservation table. Each seed INSERT comes after the CREATE TABLE of its
 * table, because the table must exist before a row can go in. The seeded codes are primary keys,
 * so inserting 'M' or 'NN' a second time fails. tbCoPatientClass.ClassCode is one character, so
 * every class is a single letter. Step 7 drops the barangay name index made here by the name
 * ixBarangayName, so renaming it here would make that drop fail.
 */
#include "platform/suite/Schema.h"

// The code tables behind the look-ups and the code search, and the room reservations.
// The membership default and the seafarer patient classes are rows the program relies on,
// so they come with the table rather than with the demo data.
SchemaStep schemaLookups()
{
    // The reservation's code columns match the widths of the columns they name, with no foreign
    // keys: RoomID eight characters like tbCoRoom.RoomID, ServiceID three like tbCoService's,
    // AdmissionTypeID five like tbCoAdmissionType's. A code therefore need not exist in its table.
    // The waiting-list index leads with RoomID and then Status, so one room's reservations of a
    // given status are found through it, while a search on Status alone cannot use it. RevokedBy
    // and RevokedAt have no default, so a row inserted without them holds null there. Step 7 adds
    // folded indexes on tbCoCompany's AccountNum and Company.
    return {5, {
        R"(CREATE TABLE Build_File.tbCoMedicareType (
        MedicareTypeID VARCHAR(4) PRIMARY KEY,
        Description VARCHAR(50)))",
        "INSERT INTO Build_File.tbCoMedicareType (MedicareTypeID, Description) VALUES ('NN', 'NON-PHIC')",

        R"(CREATE TABLE Build_File.tbCoReferredFrom (
        ReferredFromID VARCHAR(10) PRIMARY KEY,
        Description VARCHAR(50)))",

        R"(CREATE TABLE Build_File.tbCoPackage (
        PackageID VARCHAR(10) PRIMARY KEY,
        Package VARCHAR(50)))",

        R"(CREATE TABLE Build_File.tbCoAdmissionType (
        AdmissionTypeID VARCHAR(5) PRIMARY KEY,
        AdmissionType VARCHAR(50)))",

        R"(CREATE TABLE Build_File.tbCoBarangay (
        BarangayID VARCHAR(10) PRIMARY KEY,
        Barangay VARCHAR(50) NOT NULL,
        Status VARCHAR(1) NOT NULL DEFAULT 'A'))",
        "CREATE INDEX {Build_File.ixBarangayName ON tbCoBarangay} (Barangay)",

        R"(CREATE TABLE Build_File.tbCoNoticeOfAdm (
        NoticeOfAdmID VARCHAR(10) PRIMARY KEY,
        NoticeOfAdm VARCHAR(50)))",

        R"(CREATE TABLE Build_File.tbCoVessel (
        VesselCode VARCHAR(10) PRIMARY KEY,
        VesselName VARCHAR(50)))",

        R"(CREATE TABLE Build_File.tbPHClassification (
        PHClassCode VARCHAR(5) PRIMARY KEY,
        PHClassification VARCHAR(50)))",

        R"(CREATE TABLE Build_File.tbCoPatientClass (
        ClassCode VARCHAR(1) PRIMARY KEY,
        Classification VARCHAR(30)))",
        "INSERT INTO Build_File.tbCoPatientClass (ClassCode, Classification) VALUES ('M', 'Member')",
        "INSERT INTO Build_File.tbCoPatientClass (ClassCode, Classification) VALUES ('E', 'Employee')",
        "INSERT INTO Build_File.tbCoPatientClass (ClassCode, Classification) VALUES ('D', 'Dependent')",

        R"(CREATE TABLE Build_File.tbCoStayType (
        StayTypeID VARCHAR(5) PRIMARY KEY,
        StayType VARCHAR(50)))",

        R"(CREATE TABLE Build_File.tbCoAllergy (
        AllergyID VARCHAR(10) PRIMARY KEY,
        Allergy VARCHAR(50)))",

        R"(CREATE TABLE Build_File.tbCoDiet (
        DietID VARCHAR(10) PRIMARY KEY,
        Diet VARCHAR(50),
        Remark VARCHAR(200)))",

        R"(CREATE TABLE Build_File.tbCoCompany (
        AccountNum VARCHAR(10) PRIMARY KEY,
        Company VARCHAR(40),
        Class VARCHAR(2)))",

        // Status '' holds the room; 'R' is a revoked reservation.
        R"(CREATE TABLE Patient_Data.tbAdmWaitingList (
        ReservationNum VARCHAR(10) PRIMARY KEY,
        LastName VARCHAR(30),
        FirstName VARCHAR(30),
        MiddleName VARCHAR(30),
        RoomID VARCHAR(8),
        Accomodation VARCHAR(50),
        Clerk VARCHAR(20),
        Remarks VARCHAR(1000),
        DateReserved TIMESTAMP,
        EndDateReserved TIMESTAMP,
        ServiceID VARCHAR(3),
        AdmissionTypeID VARCHAR(5),
        VarostaID VARCHAR(15),
        Status VARCHAR(1) NOT NULL DEFAULT '',
        RevokedBy VARCHAR(20),
        RevokedAt TIMESTAMP))",
        "CREATE INDEX {Patient_Data.ixWaitingListRoom ON tbAdmWaitingList} (RoomID, Status)",
    }};
}
