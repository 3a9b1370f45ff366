#include "platform/suite/Schema.h"

// A copy of an earlier version still running after the upgrade writes its lock rows without
// LockedAtEpoch; with a default of 0 such a row read as 56 years old, free to every other
// station while its holder edits. The default is now the database's current instant, so that the
// row counts as just renewed. PostgreSQL changes the default in place; SQLite cannot, so the
// table is built anew with it and the rows held are copied over as they are.
SchemaStep schemaLockInstantDefault()
{
    return {37, {
        "{POSTGRESQL} ALTER TABLE Patient_Data.tbAdmRecordLock ALTER COLUMN LockedAtEpoch "
        "SET DEFAULT CAST(FLOOR(EXTRACT(EPOCH FROM CURRENT_TIMESTAMP)) AS BIGINT)",

        R"({SQLITE} CREATE TABLE Patient_Data.tbAdmRecordLockRebuilt (
        Kind VARCHAR(20) NOT NULL,
        KeyValue VARCHAR(20) NOT NULL,
        Workstation VARCHAR(100) NOT NULL,
        LogSequence INTEGER NOT NULL,
        EmployeeID VARCHAR(20),
        LockedAt TIMESTAMP NOT NULL,
        LockedAtEpoch BIGINT NOT NULL DEFAULT (CAST(strftime('%s', 'now') AS INTEGER)),
        PRIMARY KEY (Kind, KeyValue)))",
        "{SQLITE} INSERT INTO Patient_Data.tbAdmRecordLockRebuilt "
        "(Kind, KeyValue, Workstation, LogSequence, EmployeeID, LockedAt, LockedAtEpoch) "
        "SELECT Kind, KeyValue, Workstation, LogSequence, EmployeeID, LockedAt, LockedAtEpoch FROM Patient_Data.tbAdmRecordLock",
        "{SQLITE} DROP TABLE Patient_Data.tbAdmRecordLock",
        "{SQLITE} ALTER TABLE Patient_Data.tbAdmRecordLockRebuilt RENAME TO tbAdmRecordLock",
    }};
}
