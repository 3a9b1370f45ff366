#include "platform/suite/Schema.h"

// PostgreSQL plans by its figures of each column, and a stay's length is no column: it took the
// long stays discharged after a day for a third of all the stays discharged since, where one in a
// hundred or so is, and joined the census of a day years back to the admissions by a hash of every
// admission ever made. Figures of the length itself, which ANALYZE keeps beside the columns', give
// it the long stays as they are. SQLite keeps no figures the program reads, and plans without them.
SchemaStep schemaStayLengthFigures()
{
    return {41, {
        "{POSTGRESQL} CREATE STATISTICS Patient_Data.stPatientStayLength ON ({STAYLENGTH}) FROM Patient_Data.tbPatient",
        "{POSTGRESQL} CREATE STATISTICS Patient_Data.stAdmWatcherMasterStayLength ON ({STAYLENGTH}) FROM Patient_Data.tbAdmWatcherMaster",
        "{POSTGRESQL} ANALYZE Patient_Data.tbPatient",
        "{POSTGRESQL} ANALYZE Patient_Data.tbAdmWatcherMaster",
    }};
}
