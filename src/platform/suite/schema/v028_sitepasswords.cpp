#include "platform/suite/Schema.h"

// The site's second password, the one that guards transfers, kept like OPDPassword as an
// Argon2id hash that the program's --set-transfer-password option writes. Null until a site
// sets it.
SchemaStep schemaSitePasswords()
{
    return {28, {
        "ALTER TABLE Patient_Data.tbHospitalInfo ADD COLUMN TransferPassword VARCHAR(200)",
    }};
}
