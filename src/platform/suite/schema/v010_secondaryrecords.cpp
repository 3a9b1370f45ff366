#include "platform/suite/Schema.h"

// The secondary records of the admission form: the relationship list of its three relation
// boxes, and room for the "how did the patient find us" remark, whose box has no length limit.
SchemaStep schemaSecondaryRecords()
{
    return {10, {
        // RelationshipStatus "1" offers the relation; the same text may stand twice, so the
        // rows keep their order of entry under a number of their own.
        R"(CREATE TABLE Build_File.tbCoRelationship (
        RelationshipID {AUTOID},
        Relationship VARCHAR(30),
        RelationshipStatus VARCHAR(1)))",

        // SQLite keeps a text of any length in a VARCHAR column already.
        "{POSTGRESQL} ALTER TABLE Patient_Data.tbMaster2 ALTER COLUMN PatientFindUsOtherRemarks TYPE TEXT",
    }};
}
