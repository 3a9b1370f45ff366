#include "platform/suite/Schema.h"

// The discharge and the revokes: the discharge records (a new row on every save), the time of
// death, the receiving hospitals, the copies of revoked admissions, the revoked discharges, the
// room-status milestones copied at the discharge, the nurse stations' discharge orders, the
// watchers who stay with a patient, and billing's consolidation links.
SchemaStep schemaDischarge()
{
    return {16, {
        R"(CREATE TABLE Patient_Data.tbAdmDischarge (
        DischargeSeq {AUTOID},
        hospNum VARCHAR(10),
        idNum VARCHAR(10),
        AdmStatus VARCHAR(20),
        LastName VARCHAR(50),
        FirstName VARCHAR(50),
        MiddleName VARCHAR(50),
        BirthDate TIMESTAMP,
        Age VARCHAR(10),
        Sex VARCHAR(1),
        AttendingDr1 VARCHAR(10),
        DcrDate TIMESTAMP,
        RoomID VARCHAR(8),
        AdmDate TIMESTAMP,
        ResultID VARCHAR(2),
        DispositionID VARCHAR(2),
        HowDischargeID VARCHAR(2),
        Remarks TEXT,
        userid VARCHAR(20),
        dateofdeath TIMESTAMP,
        SavedAt TIMESTAMP))",
        "CREATE INDEX {Patient_Data.ixAdmDischargeIDNum ON tbAdmDischarge} (idNum)",

        R"(CREATE TABLE Patient_Data.tbMasterDeathCertificate (
        HospNum VARCHAR(10) PRIMARY KEY,
        DeathTime TIMESTAMP))",

        R"(CREATE TABLE Build_File.tbCoHospital (
        HospitalID VARCHAR(10) PRIMARY KEY,
        HospitalName VARCHAR(100),
        Status VARCHAR(1) NOT NULL DEFAULT 'A'))",

        // The copy of a revoked admission, with who revoked it, when and why.
        R"(CREATE TABLE Patient_Data.tbpatient_Revoke_Report (
        IDNum VARCHAR(10) PRIMARY KEY,
        HospNum VARCHAR(10),
        AdmDate TIMESTAMP,
        RoomID VARCHAR(8),
        ServiceID VARCHAR(3),
        AttendingDr1 VARCHAR(10),
        AdmittingClerk VARCHAR(20),
        HospPlan VARCHAR(1),
        AccountNum VARCHAR(10),
        OPDIDNum VARCHAR(10),
        RevokedBy VARCHAR(20),
        RevokedAt TIMESTAMP,
        Remarks TEXT))",

        // One row per revoked discharge: the discharge date taken back, the clerk and the time.
        R"(CREATE TABLE Patient_Data.tbAdmRevokedDischarge (
        RevokeSeq {AUTOID},
        IDNum VARCHAR(10) NOT NULL,
        HospNum VARCHAR(10),
        DcrDate TIMESTAMP,
        RevokedBy VARCHAR(20),
        RevokedAt TIMESTAMP))",
        "CREATE INDEX {Patient_Data.ixAdmRevokedDischargeIDNum ON tbAdmRevokedDischarge} (IDNum)",

        R"(CREATE TABLE Patient_Data.tbAdmRoomStatus (
        RoomStatusSeq {AUTOID},
        IdNum VARCHAR(10) NOT NULL,
        NoticeDate TIMESTAMP,
        BilledDate TIMESTAMP,
        BillUpToDate TIMESTAMP,
        PaidDate TIMESTAMP,
        BillingClerk VARCHAR(20),
        RoomID VARCHAR(8),
        ClearingDate TIMESTAMP,
        HPBSPrintDate TIMESTAMP,
        PrintedBy VARCHAR(20),
        CopiedAt TIMESTAMP))",
        "CREATE INDEX {Patient_Data.ixAdmRoomStatusIdNum ON tbAdmRoomStatus} (IdNum)",

        // One order per admission, replaced on each save of the nurse station's notice.
        // RecordStatus: "S" saved, "P" sent to billing, "Y" processed.
        R"(CREATE TABLE Station.tbDischargeOrder (
        IDNum VARCHAR(10) PRIMARY KEY,
        EmployeeID VARCHAR(20),
        SavedAt TIMESTAMP,
        OrderedDate TIMESTAMP,
        BillUpTo TIMESTAMP,
        OperationDate TIMESTAMP,
        MedicalDiagnosis TEXT,
        OperationProcedure TEXT,
        MedicalFees NUMERIC(19,4),
        Remarks TEXT,
        RecordStatus VARCHAR(1),
        HBPSPrintDate TIMESTAMP,
        PrintedBy VARCHAR(20)))",

        // DcrDate is null while the watcher is admitted.
        R"(CREATE TABLE Patient_Data.tbAdmWatcherMaster (
        watcherID VARCHAR(10) PRIMARY KEY,
        IDNum VARCHAR(10),
        HospNum VARCHAR(10),
        LastName VARCHAR(50),
        FirstName VARCHAR(50),
        MiddleName VARCHAR(50),
        Sex VARCHAR(1),
        RoomID VARCHAR(8),
        Roomrate NUMERIC(19,4),
        AdmDate TIMESTAMP,
        AdditionalBed VARCHAR(1),
        Relation VARCHAR(30),
        DcrDate TIMESTAMP,
        DcrRoomID VARCHAR(8),
        DcrRoomRate NUMERIC(19,4),
        DcrAdditionalBed VARCHAR(1),
        DcrClerk VARCHAR(20),
        AdmClerk VARCHAR(20)))",
        "CREATE INDEX {Patient_Data.ixAdmWatcherMasterIDNum ON tbAdmWatcherMaster} (IDNum)",

        // An admission's account consolidated from the visit that referred it: open while
        // UnconsolidatedAt is null.
        R"(CREATE TABLE Billing.tbConsolidation (
        ConsolidationID {AUTOID},
        IDNum VARCHAR(10) NOT NULL,
        OPDIDNum VARCHAR(10) NOT NULL,
        HospNum VARCHAR(10),
        Balance NUMERIC(19,4),
        EmployeeID VARCHAR(20),
        ConsolidatedAt TIMESTAMP,
        UnconsolidatedAt TIMESTAMP,
        UnconsolidatedBy VARCHAR(20)))",
        "CREATE INDEX {Billing.ixConsolidationIDNum ON tbConsolidation} (IDNum)",
    }};
}
