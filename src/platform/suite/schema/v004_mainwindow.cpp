#include "platform/suite/Schema.h"

// What the main window reads besides the patients: the grantable rights with each user's
// rights text, the per-user rows the window enables its commands from, and the indexes its
// lists filter by.
SchemaStep schemaMainWindow()
{
    return {4, {
        R"(CREATE TABLE Patient_Data.tbAdmUserSettings (
        ItemID VARCHAR(2) PRIMARY KEY,
        Description VARCHAR(100),
        Status VARCHAR(1) NOT NULL DEFAULT 'A'))",
        // The nineteen rights the main window knows; the descriptions are the rights editor's captions.
        R"(INSERT INTO Patient_Data.tbAdmUserSettings (ItemID, Description, Status) VALUES
        ('1', 'New Admission', 'A'), ('2', 'Discharge a Non - Patient', 'A'), ('3', 'Edit Patient Info', 'A'),
        ('4', 'Discharge Patient', 'A'), ('5', 'Room Transfer', 'A'), ('6', 'Revoke Admission', 'A'),
        ('7', 'Revoke Discharge', 'A'), ('8', 'View Patient Info', 'A'), ('9', 'Print Data Sheet', 'A'),
        ('10', 'Patient''s Old Accounts', 'A'), ('11', 'Birth Certificate', 'A'), ('12', 'New Reservation', 'A'),
        ('13', 'Edit Reservation', 'A'), ('14', 'Cancel Reservation', 'A'), ('15', 'Update Room Status', 'A'),
        ('16', 'Report menu', 'A'), ('17', 'Admit a Non - Patient', 'A'), ('18', 'View menu', 'A'),
        ('19', 'View Room Info', 'A'))",

        R"(CREATE TABLE Patient_Data.tbAdmUserRights (
        EmployeeID VARCHAR(20) PRIMARY KEY,
        EmployeeRights VARCHAR(200),
        UpdatedBy VARCHAR(20),
        UpdatedAt TIMESTAMP))",

        // No key: a right written twice is kept twice and applied twice alike.
        R"(CREATE TABLE Patient_Data.tbAdmDumpUserRights (
        EmployeeID VARCHAR(20) NOT NULL,
        RightsID VARCHAR(10)))",
        "CREATE INDEX {Patient_Data.ixDumpUserRights ON tbAdmDumpUserRights} (EmployeeID)",

        "CREATE INDEX {Build_File.ixRoomStation ON tbCoRoom} (StationID)",
        "CREATE INDEX {Patient_Data.ixPatientRoom ON tbPatient} (RoomID)",
    }};
}
