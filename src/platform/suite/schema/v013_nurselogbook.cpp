#include "platform/suite/Schema.h"

// The requests nurse stations log for an admission (medicines, supplies, examinations): open
// while RecordStatus is empty text. The admitting section reads them before it moves the
// patient's room.
SchemaStep schemaNurseLogBook()
{
    return {13, {
        R"(CREATE TABLE Station.tbNurseLogBook (
        LogID {AUTOID},
        Hospnum VARCHAR(10),
        IDnum VARCHAR(10),
        RecordStatus VARCHAR(1) DEFAULT '',
        RevenueID VARCHAR(10),
        LoggedAt TIMESTAMP))",
        "CREATE INDEX {Station.ixNurseLogBookIDnum ON tbNurseLogBook} (IDnum)",
    }};
}
