#include "platform/suite/Schema.h"

// A lock's age is reckoned on the server's clock as an instant, whole seconds since 1970-01-01
// UTC: LockedAt, the server's wall-clock time, moves with a session's time zone and jumps an hour
// at a daylight-saving change. The rows held at the upgrade get the instant of their LockedAt,
// read as the upgrading session's local time.
SchemaStep schemaLockInstant()
{
    return {36, {
        "ALTER TABLE Patient_Data.tbAdmRecordLock ADD COLUMN LockedAtEpoch BIGINT NOT NULL DEFAULT 0",
        "UPDATE Patient_Data.tbAdmRecordLock SET LockedAtEpoch = COALESCE({EPOCHOF LockedAt}, 0)",
    }};
}
