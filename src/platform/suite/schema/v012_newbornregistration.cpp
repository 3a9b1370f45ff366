#include "platform/suite/Schema.h"

// The newborns the nursery registers for the admitting section: pending while Status is empty,
// "O" once admitted (with the admission's date and time), "R" once revoked.
SchemaStep schemaNewbornRegistration()
{
    return {12, {
        R"(CREATE TABLE Station.tbNewbornRegistration (
        IDNum VARCHAR(10) PRIMARY KEY,
        Status VARCHAR(1),
        AcceptedDateTime TIMESTAMP,
        MotherIDNum VARCHAR(10) NOT NULL,
        BabyLastName VARCHAR(50),
        BabyFirstName VARCHAR(50),
        BabyMiddleName VARCHAR(50),
        Sex VARCHAR(1),
        BirthDateTime TIMESTAMP,
        RegisteredAt TIMESTAMP,
        RegisteredBy VARCHAR(20)))",
        "CREATE INDEX {Station.ixNewbornRegistrationStatus ON tbNewbornRegistration} (Status)",
    }};
}
