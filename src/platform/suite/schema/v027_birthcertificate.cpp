#include "platform/suite/Schema.h"

// The birth certificate of a newborn, one per child's hospital number: what the certificate
// needs beyond the patient record (the birth, the mother and the father) and the mother's
// residence. Every value is kept as the window sends it: a citizenship or religion is the list
// entry with its blanks and code.
SchemaStep schemaBirthCertificate()
{
    return {27, {
        R"(CREATE TABLE Patient_Data.tbAdmBirthCertificate (
        HospNum VARCHAR(10) PRIMARY KEY,
        TypeOfBirth TEXT, MultiBirth TEXT, BirthOrder TEXT, Weight TEXT,
        MotherLastName TEXT, MotherFirstName TEXT, MotherMiddleName TEXT,
        MCitizenship TEXT, MReligion TEXT, MOccupation TEXT, MAge TEXT,
        TotalBornAlive TEXT, TotalBornLiving TEXT, TotalBornAliveButDead TEXT,
        FatherLastName TEXT, FatherFirstName TEXT, FatherMiddleName TEXT,
        FCitizenship TEXT, FReligion TEXT, FOccupation TEXT, FAge TEXT,
        Residence TEXT))",
    }};
}
