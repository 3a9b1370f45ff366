#include "platform/suite/Schema.h"

// Shared services: the number series that hand out admission and file numbers, and the
// billing ledger that the account status adds up.
SchemaStep schemaServices()
{
    return {6, {
        // One row per series; the row is bumped and read back in one statement inside the
        // caller's transaction, so two workstations never draw the same number.
        R"(CREATE TABLE Patient_Data.tbAdmNumberSeries (
        SeriesName VARCHAR(20) PRIMARY KEY,
        LastNumber INTEGER NOT NULL,
        Width INTEGER NOT NULL))",

        R"(CREATE TABLE Billing.tbAccountEntry (
        EntryID {AUTOID},
        IDNum VARCHAR(10) NOT NULL,
        PatientKind INTEGER NOT NULL,
        HospNum VARCHAR(10),
        DrCr VARCHAR(1),
        RevenueID VARCHAR(5),
        Amount NUMERIC(19,4),
        EntryDate TIMESTAMP,
        EmployeeID VARCHAR(20),
        RoomID VARCHAR(10),
        Reference VARCHAR(50)))",
        "CREATE INDEX {Billing.ixAccountEntryAccount ON tbAccountEntry} (IDNum, PatientKind)",
        "CREATE INDEX {Patient_Data.ixMasterFileNum ON tbMaster} (FileNum)",
    }};
}
