#include "platform/suite/Schema.h"

// What the admission save writes besides the admission's own tables: the change log of
// admissions (edits and the accreditation overrides) and the diet requests it sends the
// dietary department.
SchemaStep schemaAdmissionSave()
{
    return {15, {
        // IDNum may hold the "New" marker of an admission logged before it had a number.
        R"(CREATE TABLE Patient_Data.tbAdmUpdateLog (
        LogID {AUTOID},
        HospNum VARCHAR(10),
        IDNum VARCHAR(10),
        EmployeeID VARCHAR(20),
        TransDate TIMESTAMP,
        Remarks TEXT))",
        "CREATE INDEX {Patient_Data.ixAdmUpdateLogHospNum ON tbAdmUpdateLog} (HospNum)",

        // Kind "1" for an admission already on file, "2" for a new one. The dietary department
        // reads the requests; the program only writes them.
        R"(CREATE TABLE Patient_Data.tbAdmDietRequest (
        RequestID {AUTOID},
        Kind VARCHAR(1),
        HospNum VARCHAR(10),
        IDNum VARCHAR(10),
        DietID VARCHAR(5),
        AdmDate VARCHAR(20),
        DietRemarks VARCHAR(200),
        UserID VARCHAR(20),
        RequestedAt TIMESTAMP))",
    }};
}
