#include "platform/suite/Schema.h"

// The reasons a clerk gives when a validated transaction is cancelled or returned, offered by
// the sign-in window's remarks search.
SchemaStep schemaCancellationRemarks()
{
    return {17, {
        R"(CREATE TABLE Build_File.tbCoCancellationRemarks (
        RemarksID VARCHAR(5) PRIMARY KEY,
        Remarks VARCHAR(100) NOT NULL,
        Status VARCHAR(1) NOT NULL DEFAULT 'A'))",
    }};
}
