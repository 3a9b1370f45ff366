/*
 * Returns schema step 1, a numbered list of SQL statements that create the first tables under the
 * Patient_Data and Build_File schema prefixes. The Patient_Data settings tables have no key. In
 * tbAdmittingSetup and tbAdmReportSetup every column is NOT NULL DEFAULT 0, so a row inserted
 * without values has every option off. tbHospitalInfo leaves ClientName and PediaAgeLimit NOT NULL
 * with no default, so any insert there must name both. The code tables declare no foreign keys and
 * link only by matching values: tbCoRoom.StationID and AccomodationID are five characters like the
 * keys they point to, and tbCoSpecialization.ServiceID three like tbCoService's.
 */
#include "platform/suite/Schema.h"

// The settings tables, the login log, the users, and the code tables a clerk needs to try an
// admission. Bit columns are SMALLINT 0/1 on both engines.
SchemaStep schemaFoundation()
{
    // The 1 is the step's number and the inner braces hold its statements.
    // tbAdm_UserLogin.LogSequence is a plain INTEGER key with no default, so every login row must
    // be given its number. Step 3 seeds its counter from MAX(LogSequence) of this table, and step
    // 4 indexes tbCoRoom, so both rely on this step. The login index leads with EmployeeID and
    // then LogOutDate, so it narrows one employee's logins by logout date. A room inserted without
    // bed counts gets BedCapacity 1 and BedsLeft 1. NUMERIC(19,4) keeps four decimals and at most
    // 15 digits before the point.
    return {1, {
        R"(CREATE TABLE Patient_Data.tbHospitalInfo (
        Company VARCHAR(100),
        Address1 VARCHAR(200),
        MTSServerName VARCHAR(50),
        AdditionalRate NUMERIC(19,4),
        ClientName VARCHAR(10) NOT NULL,
        PediaAgeLimit SMALLINT NOT NULL,
        IsAllowRoomTransferWithPendingRequest SMALLINT,
        SeaFarer SMALLINT NOT NULL DEFAULT 0,
        OPDPassword VARCHAR(200)))",

        R"(CREATE TABLE Patient_Data.tbAdmittingSetup (
        isAllowEstimateAge SMALLINT NOT NULL DEFAULT 0,
        isAllowSearchBarangay SMALLINT NOT NULL DEFAULT 0,
        isAllowOldHospNumEntry SMALLINT NOT NULL DEFAULT 0,
        isAllowShowNewMainForm SMALLINT NOT NULL DEFAULT 0,
        isAllowBarcode SMALLINT NOT NULL DEFAULT 0,
        isAllowChangeInfo SMALLINT NOT NULL DEFAULT 0,
        isAllowNewbornID SMALLINT NOT NULL DEFAULT 0,
        isAllowPatientCard SMALLINT NOT NULL DEFAULT 0,
        isAllowERNotificationMsg SMALLINT NOT NULL DEFAULT 0,
        IsAllowShowNewResult SMALLINT NOT NULL DEFAULT 0,
        IsAllowByPeriodReport SMALLINT NOT NULL DEFAULT 0,
        isAllowDischargewithoutBillingDate SMALLINT NOT NULL DEFAULT 0,
        isAllowAdmitBlockListed SMALLINT NOT NULL DEFAULT 0,
        IsAllowEditAdmissionDate SMALLINT NOT NULL DEFAULT 0,
        IsAllowSupervisorConfirmation SMALLINT NOT NULL DEFAULT 0,
        isAllowCheckOPDConsultation SMALLINT NOT NULL DEFAULT 0,
        IsAllowHospitalizationGuide SMALLINT NOT NULL DEFAULT 0,
        IsAllowAccountConsolidation SMALLINT NOT NULL DEFAULT 0))",

        R"(CREATE TABLE Patient_Data.tbAdmReportSetup (
        DailyAdmLogBook SMALLINT NOT NULL DEFAULT 0,
        DailyAdmList SMALLINT NOT NULL DEFAULT 0,
        DailyDcrList SMALLINT NOT NULL DEFAULT 0,
        DailySummaryOfRoomTransfer SMALLINT NOT NULL DEFAULT 0,
        DailynarrativeReport SMALLINT NOT NULL DEFAULT 0,
        DailyReportOfPatientType SMALLINT NOT NULL DEFAULT 0,
        DailyAdmSummary SMALLINT NOT NULL DEFAULT 0,
        DailyWatchersList SMALLINT NOT NULL DEFAULT 0,
        CensusReportAllpatient SMALLINT NOT NULL DEFAULT 0,
        CenusReportByStation SMALLINT NOT NULL DEFAULT 0,
        CensusReportbyDeposit SMALLINT NOT NULL DEFAULT 0,
        CensusGrandCensusReport SMALLINT NOT NULL DEFAULT 0,
        CensusFinancialStatusReport SMALLINT NOT NULL DEFAULT 0,
        CensusSummaryOfHMOLOA SMALLINT NOT NULL DEFAULT 0,
        CensusReportHMOandCompany SMALLINT NOT NULL DEFAULT 0,
        StatDailyHospitalStatistics SMALLINT NOT NULL DEFAULT 0,
        StatMonthlyStatisticsByStation SMALLINT NOT NULL DEFAULT 0,
        StatMonthlyStatisticalReport SMALLINT NOT NULL DEFAULT 0,
        StatReportByPeriod SMALLINT NOT NULL DEFAULT 0,
        StatMonthlyAdmissionbyCompany SMALLINT NOT NULL DEFAULT 0,
        StatMonthlyAdmissionAndReadmission SMALLINT NOT NULL DEFAULT 0,
        StatMonthlySummaryOfHospital SMALLINT NOT NULL DEFAULT 0,
        StatAdmissionLogBook SMALLINT NOT NULL DEFAULT 0,
        StatMonthlyReportOfPatientType SMALLINT NOT NULL DEFAULT 0,
        StatByUser SMALLINT NOT NULL DEFAULT 0,
        StatDailyCensusByPatientType SMALLINT NOT NULL DEFAULT 0,
        StatDailyCensusByService SMALLINT NOT NULL DEFAULT 0,
        StatDailyCensusTotalHMO SMALLINT NOT NULL DEFAULT 0,
        StatMonthlySummaryOfActivities SMALLINT NOT NULL DEFAULT 0,
        DoctorsPatientLoad SMALLINT NOT NULL DEFAULT 0,
        OtherRoomAvailabilityReport SMALLINT NOT NULL DEFAULT 0,
        OtherSummaryOfRoomTransfer SMALLINT NOT NULL DEFAULT 0,
        OtherDoctorsPatientList SMALLINT NOT NULL DEFAULT 0,
        OtherCompanyList SMALLINT NOT NULL DEFAULT 0,
        OtherListofReservation SMALLINT NOT NULL DEFAULT 0,
        OtherTypeOfAdmissionSummaryReport SMALLINT NOT NULL DEFAULT 0,
        OtherWalkInOPDFAdmission SMALLINT NOT NULL DEFAULT 0,
        OtherListOfRevokeDischarges SMALLINT NOT NULL DEFAULT 0,
        OtherAbscondedPatients SMALLINT NOT NULL DEFAULT 0,
        OtherMembership SMALLINT NOT NULL DEFAULT 0,
        OtherTransferedToOtherHospital SMALLINT NOT NULL DEFAULT 0,
        OtherRoomStatusReport SMALLINT NOT NULL DEFAULT 0,
        OtherWellBabyAdmissionList SMALLINT NOT NULL DEFAULT 0,
        OtherPatientWithBirthdays SMALLINT NOT NULL DEFAULT 0,
        OtherYearlyPatientByArea SMALLINT NOT NULL DEFAULT 0,
        OtherPatientByReligion SMALLINT NOT NULL DEFAULT 0,
        OtherMonthlyDoctorsInvolvement SMALLINT NOT NULL DEFAULT 0,
        OthermnuMonthlyOccupancy SMALLINT NOT NULL DEFAULT 0,
        OtherDefectiveRooms SMALLINT NOT NULL DEFAULT 0,
        OtherNursingStatistics SMALLINT NOT NULL DEFAULT 0))",

        R"(CREATE TABLE Patient_Data.tbAdmUsers (
        EmployeeID VARCHAR(20) PRIMARY KEY,
        LastName VARCHAR(50) NOT NULL,
        FirstName VARCHAR(50) NOT NULL,
        MiddleName VARCHAR(50),
        Position VARCHAR(50),
        PasswordHash VARCHAR(200),
        IsSupervisor SMALLINT NOT NULL DEFAULT 0,
        Active SMALLINT NOT NULL DEFAULT 1))",

        R"(CREATE TABLE Patient_Data.tbAdmUserDepartment (
        EmployeeID VARCHAR(20) NOT NULL,
        DeptCode VARCHAR(5) NOT NULL,
        PRIMARY KEY (EmployeeID, DeptCode)))",

        R"(CREATE TABLE Patient_Data.tbAdm_UserLogin (
        LogSequence INTEGER PRIMARY KEY,
        EmployeeID VARCHAR(20) NOT NULL,
        LoginDate TIMESTAMP NOT NULL,
        LogOutDate TIMESTAMP,
        Remarks TEXT,
        Workstation VARCHAR(100)))",
        "CREATE INDEX {Patient_Data.ixUserLoginOpen ON tbAdm_UserLogin} (EmployeeID, LogOutDate)",

        R"(CREATE TABLE Build_File.tbCoStation (
        StationID VARCHAR(5) PRIMARY KEY,
        Station VARCHAR(50)))",

        R"(CREATE TABLE Build_File.tbCoAccomodation (
        AccomodationID VARCHAR(5) PRIMARY KEY,
        Accomodation VARCHAR(50),
        Status VARCHAR(1) NOT NULL DEFAULT 'A',
        CreditLimitRate NUMERIC(19,4)))",

        R"(CREATE TABLE Build_File.tbCoRoom (
        RoomID VARCHAR(8) PRIMARY KEY,
        StationID VARCHAR(5),
        AccomodationID VARCHAR(5),
        RoomInRate NUMERIC(19,4),
        RoomRate NUMERIC(19,4),
        Amenities VARCHAR(200),
        RoomClassID VARCHAR(5),
        BedCapacity INTEGER NOT NULL DEFAULT 1,
        BedsLeft INTEGER NOT NULL DEFAULT 1,
        RoomStatus VARCHAR(1) NOT NULL DEFAULT 'A',
        Remarks VARCHAR(200),
        HousekeepingStatus VARCHAR(1) NOT NULL DEFAULT ''))",

        R"(CREATE TABLE Build_File.tbCoService (
        ServiceID VARCHAR(3) PRIMARY KEY,
        Service VARCHAR(30),
        Shortcut VARCHAR(12),
        Status VARCHAR(1),
        ServiceType VARCHAR(1),
        MSSType VARCHAR(1),
        Classification VARCHAR(20),
        ReportOrder VARCHAR(2),
        ERActive VARCHAR(1),
        SubClassification VARCHAR(30)))",

        R"(CREATE TABLE Build_File.tbCoSpecialization (
        SpecializationID VARCHAR(5) PRIMARY KEY,
        ServiceID VARCHAR(3)))",

        R"(CREATE TABLE Build_File.tbCoDoctor (
        DoctorID VARCHAR(10) PRIMARY KEY,
        LastName VARCHAR(50),
        FirstName VARCHAR(50),
        MiddleName VARCHAR(50),
        SpecializationID VARCHAR(5),
        CategoryID VARCHAR(1),
        PhilhealthNum VARCHAR(20),
        PHICExpireDate VARCHAR(10)))",

        R"(CREATE TABLE Build_File.tbCoAddress (
        ZipCode VARCHAR(10) PRIMARY KEY,
        Town VARCHAR(50),
        Province VARCHAR(50)))",

        R"(CREATE TABLE Build_File.tbCoCivilStatus (
        CivilStatusID VARCHAR(2) PRIMARY KEY,
        CivilStatus VARCHAR(30)))",

        R"(CREATE TABLE Build_File.tbCoReligion (
        ReligionID VARCHAR(5) PRIMARY KEY,
        Religion VARCHAR(50)))",

        R"(CREATE TABLE Build_File.tbCoNationality (
        NationalityID VARCHAR(5) PRIMARY KEY,
        Nationality VARCHAR(50)))",
    }};
}
