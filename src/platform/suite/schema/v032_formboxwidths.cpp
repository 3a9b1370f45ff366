#include "platform/suite/Schema.h"

// Room in the patient's and the admission's columns for all that the admission form's boxes
// take: the names, addresses and employers of the patient and the people around the patient,
// and the diet remarks, a box of several lines without a length limit. The rows stay as they
// are; SQLite keeps a text of any length in a VARCHAR column already.
SchemaStep schemaFormBoxWidths()
{
    return {32, {
        "{POSTGRESQL} ALTER TABLE Patient_Data.tbMaster ALTER COLUMN LastName TYPE VARCHAR(50), "
        "ALTER COLUMN FirstName TYPE VARCHAR(50), ALTER COLUMN Barangay TYPE VARCHAR(100)",
        "{POSTGRESQL} ALTER TABLE Patient_Data.tbMaster2 ALTER COLUMN SpouseEmpName TYPE VARCHAR(200), "
        "ALTER COLUMN SpouseAddress TYPE VARCHAR(200), ALTER COLUMN FatherAddress TYPE VARCHAR(200), "
        "ALTER COLUMN FatherOccupation TYPE VARCHAR(200), ALTER COLUMN MotherAddress TYPE VARCHAR(200), "
        "ALTER COLUMN EmployerAddress TYPE VARCHAR(200), ALTER COLUMN ContactAddress TYPE VARCHAR(200)",
        "{POSTGRESQL} ALTER TABLE Patient_Data.tbPatientInformant ALTER COLUMN InformantAddress TYPE VARCHAR(200)",
        "{POSTGRESQL} ALTER TABLE Patient_Data.tbPatientGuarantor ALTER COLUMN GuarantorName TYPE VARCHAR(200), "
        "ALTER COLUMN GuarantorAddress TYPE VARCHAR(200), ALTER COLUMN GuarantorEmployer TYPE VARCHAR(100)",
        "{POSTGRESQL} ALTER TABLE Patient_Data.tbPatient2 ALTER COLUMN DietRemarks TYPE TEXT",
        "{POSTGRESQL} ALTER TABLE Patient_Data.tbAdmDietRequest ALTER COLUMN DietRemarks TYPE TEXT",
    }};
}
