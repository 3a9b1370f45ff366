#include "platform/suite/Schema.h"

// Watchers: the pick list finds an admission's watchers by the beginning of the last name.
// The watcher's number is already the table's key; new numbers come from the number series
// "WatcherID".
SchemaStep schemaWatchers()
{
    return {25, {
        "CREATE INDEX {Patient_Data.ixAdmWatcherMasterLastNameFold ON tbAdmWatcherMaster} (IDNum, {FOLD LastName})",
        // The beds a room has left count the watchers still staying in it.
        "CREATE INDEX {Patient_Data.ixAdmWatcherMasterRoom ON tbAdmWatcherMaster} (RoomID, DcrDate)",
    }};
}
