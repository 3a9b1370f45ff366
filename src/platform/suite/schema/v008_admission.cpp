#include "platform/suite/Schema.h"

// What an admission carries besides tbPatient and tbPatient2: its clinical texts, informant,
// guarantor, doctors' roles and newborn log; the visits a returning patient came from; the
// discharge code lists; and the locks by which one workstation at a time holds a record.
SchemaStep schemaAdmission()
{
    return {8, {
        // One row per record held. LockedAt is renewed by the holder every minute, so a row left
        // behind by a station that stopped can be told from one in use.
        R"(CREATE TABLE Patient_Data.tbAdmRecordLock (
        Kind VARCHAR(20) NOT NULL,
        KeyValue VARCHAR(20) NOT NULL,
        Workstation VARCHAR(100) NOT NULL,
        LogSequence INTEGER NOT NULL,
        EmployeeID VARCHAR(20),
        LockedAt TIMESTAMP NOT NULL,
        PRIMARY KEY (Kind, KeyValue)))",

        R"(CREATE TABLE Patient_Data.tbPatientHistory (
        IDNum VARCHAR(10) PRIMARY KEY,
        AdmDiagnosis TEXT,
        ChiefComplaint TEXT,
        AdmImpression TEXT,
        FinalDiagnosis TEXT,
        Procedures TEXT,
        Precautions TEXT,
        Height VARCHAR(10),
        Weight VARCHAR(10)))",

        // Keyed by an admission or an out-patient visit.
        R"(CREATE TABLE Patient_Data.tbPatientInformant (
        IDNum VARCHAR(10) PRIMARY KEY,
        InformantName VARCHAR(50),
        InformantAddress VARCHAR(100),
        InformantOccupation VARCHAR(50),
        InformantRelation VARCHAR(30),
        InformantTelNum VARCHAR(15)))",

        R"(CREATE TABLE Patient_Data.tbPatientGuarantor (
        IDNum VARCHAR(10) PRIMARY KEY,
        GuarantorName VARCHAR(50),
        GuarantorAddress VARCHAR(100),
        GuarantorEmployer VARCHAR(50),
        GuarantorOccupation VARCHAR(50),
        GuarantorRelation VARCHAR(30),
        GuarantorTelNum VARCHAR(15)))",

        R"(CREATE TABLE Patient_Data.tbAdmDoctor (
        IDNum VARCHAR(10) NOT NULL,
        DoctorID VARCHAR(10) NOT NULL,
        DoctorType VARCHAR(1),
        PRIMARY KEY (IDNum, DoctorID)))",

        R"(CREATE TABLE Patient_Data.tbAdmAdmitBabyLogs (
        LogID {AUTOID},
        HospNum VARCHAR(10) NOT NULL,
        IDNum VARCHAR(10),
        Tag VARCHAR(1),
        Remarks VARCHAR(20),
        LogDate TIMESTAMP))",
        "CREATE INDEX {Patient_Data.ixAdmitBabyLogsHospNum ON tbAdmAdmitBabyLogs} (HospNum)",

        R"(CREATE TABLE Patient_Data.tbOutPatient (
        IDNum VARCHAR(10) PRIMARY KEY,
        HospNum VARCHAR(10) NOT NULL,
        AdmDate TIMESTAMP,
        DcrDate TIMESTAMP,
        BillingDate TIMESTAMP,
        OPDStatus VARCHAR(1),
        ERNum VARCHAR(10),
        AccountNum VARCHAR(10),
        DoctorID1 VARCHAR(10),
        Admtype VARCHAR(5),
        PHClass VARCHAR(5),
        TradeID VARCHAR(5),
        SeamanDeptID VARCHAR(5),
        SeamanDeptOther VARCHAR(50),
        ShipType VARCHAR(20)))",
        "CREATE INDEX {Patient_Data.ixOutPatientHospNum ON tbOutPatient} (HospNum)",

        // The discharge window offers the rows with Status 1, ordered by their number.
        R"(CREATE TABLE Patient_Data.tbAdmResult (
        ResultID VARCHAR(2) PRIMARY KEY,
        Result VARCHAR(50),
        Status INTEGER NOT NULL DEFAULT 1))",
        R"(INSERT INTO Patient_Data.tbAdmResult (ResultID, Result, Status) VALUES
        ('1', 'Recovered', 1), ('2', 'Improved', 1), ('3', 'Unimproved', 1), ('4', 'Died', 1),
        ('5', 'Autopsied', 1), ('6', 'Not Autopsied', 1))",

        R"(CREATE TABLE Patient_Data.tbAdmDisposition (
        DispositionID VARCHAR(2) PRIMARY KEY,
        Disposition VARCHAR(50),
        Status INTEGER NOT NULL DEFAULT 1))",
        R"(INSERT INTO Patient_Data.tbAdmDisposition (DispositionID, Disposition, Status) VALUES
        ('1', 'Discharged', 1), ('2', 'Transferred', 1), ('3', 'Absconded', 1), ('4', 'Autopsied', 1),
        ('5', 'Against Medical Advice', 1))",
    }};
}
