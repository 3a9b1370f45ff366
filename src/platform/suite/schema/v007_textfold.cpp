#include "platform/suite/Schema.h"

// Text is compared without letter case (TextMatch), so the begins-with searches over tables that
// grow into thousands of rows get indexes on the folded key: the patients' last names, and the
// barangays and companies by code and by name (their look-ups match either, so both are needed
// for the index to serve). The smaller code tables are read whole faster than an index pays back.
// The case-sensitive index on barangay names served no comparison any more.
SchemaStep schemaTextFold()
{
    return {7, {
        "DROP INDEX Build_File.ixBarangayName",
        "CREATE INDEX {Patient_Data.ixMasterLastNameFold ON tbMaster} ({FOLD LastName})",
        "CREATE INDEX {Build_File.ixBarangayIDFold ON tbCoBarangay} ({FOLD BarangayID})",
        "CREATE INDEX {Build_File.ixBarangayFold ON tbCoBarangay} ({FOLD Barangay})",
        "CREATE INDEX {Build_File.ixCompanyAccountFold ON tbCoCompany} ({FOLD AccountNum})",
        "CREATE INDEX {Build_File.ixCompanyFold ON tbCoCompany} ({FOLD Company})",
    }};
}
