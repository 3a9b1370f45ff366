#include "platform/suite/Schema.h"

// The login sequence is handed out by the database from one counter row, so that stations
// logging in at the same moment never share a number.
SchemaStep schemaStartup()
{
    return {3, {
        "CREATE TABLE Patient_Data.tbAdmLoginSequence (LastNumber INTEGER NOT NULL)",
        // Databases that already hold login records go on from their highest number.
        "INSERT INTO Patient_Data.tbAdmLoginSequence (LastNumber) "
        "SELECT COALESCE(MAX(LogSequence), 0) FROM Patient_Data.tbAdm_UserLogin",
    }};
}
