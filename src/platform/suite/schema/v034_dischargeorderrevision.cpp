#include "platform/suite/Schema.h"

// Every save of a discharge order counts one revision. Billing names the revision its processing
// sheet printed when it forwards the order, so that an order the admitting section saved again
// after the print is not forwarded in its place. Stored orders start at revision 0.
SchemaStep schemaDischargeOrderRevision()
{
    return {34, {
        "ALTER TABLE Station.tbDischargeOrder ADD COLUMN Revision INTEGER NOT NULL DEFAULT 0",
    }};
}
