#include "platform/suite/Schema.h"

// A login record names the account the program ran under on its workstation: one copy runs per
// account and computer, so the next start under that account may close the log-ins its dead
// copy left open, and only those. Older records have none and are never closed that way.
SchemaStep schemaLoginAccount()
{
    return {33, {
        "ALTER TABLE Patient_Data.tbAdm_UserLogin ADD COLUMN WorkstationAccount VARCHAR(100)",
    }};
}
