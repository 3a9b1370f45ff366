#include "platform/suite/Schema.h"

// A site may number from ten digits (reservations from 1000000000), past what PostgreSQL's
// INTEGER holds: the counters count in BIGINT, as SQLite's INTEGER always has.
SchemaStep schemaWideCounters()
{
    return {42, {
        "{POSTGRESQL} ALTER TABLE Patient_Data.tbAdmNumberSeries ALTER COLUMN LastNumber TYPE BIGINT",
    }};
}
