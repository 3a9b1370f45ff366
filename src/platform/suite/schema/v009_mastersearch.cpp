#include "platform/suite/Schema.h"

// The patient master search: the admission requests the emergency room and the out-patient
// department send, which hold a patient back from a readmission while one is pending, and the
// indexes of the membership numbers a clerk looks a patient up by. The last name is served by
// the folded index of step 7.
SchemaStep schemaMasterSearch()
{
    return {9, {
        // RecordStatus: empty or null while pending, "R" revoked, "A" admitted.
        R"(CREATE TABLE Patient_Data.tbER_Admitting_Communication (
        HospNum VARCHAR(10) NOT NULL,
        OPDIDNum VARCHAR(10) NOT NULL,
        RequestBy VARCHAR(50),
        RequestDate TIMESTAMP,
        RecordStatus VARCHAR(1),
        PRIMARY KEY (HospNum, OPDIDNum)))",

        "CREATE INDEX {Patient_Data.ixMasterCardNumber ON tbMaster} (CardNumber)",
        "CREATE INDEX {Patient_Data.ixMasterSSSNum ON tbMaster} (SSSNum)",
        "CREATE INDEX {Patient_Data.ixMasterGSISNum ON tbMaster} (GSISNum)",
        // The PHIC number lives in either of two places; a search looks in both.
        "CREATE INDEX {Patient_Data.ixMasterSSSGSISNum ON tbMaster} (SSSGSISNum)",
        "CREATE INDEX {Patient_Data.ixMaster2PHICNum ON tbMaster2} (PHICNum)",
    }};
}
