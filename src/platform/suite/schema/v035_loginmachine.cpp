#include "platform/suite/Schema.h"

// A login record names the computer it was made on by its machine id as well as by its host name,
// which two computers may share. The next start on that computer closes a log-in left open there
// only once it has proved the program that made it gone (it could take the lock that program held
// for that log-in); records without a machine id (older ones, a computer that has none) are never
// closed that way.
SchemaStep schemaLoginMachine()
{
    return {35, {
        "ALTER TABLE Patient_Data.tbAdm_UserLogin ADD COLUMN WorkstationMachine VARCHAR(100)",
    }};
}
