#include "platform/suite/Schema.h"

// Reservations: the reservation lists find open reservations by the beginning of the last name.
// The reservation number is already the table's key; new numbers come from the number series
// "ReservationNum".
SchemaStep schemaReservations()
{
    return {29, {
        "CREATE INDEX {Patient_Data.ixWaitingListLastNameFold ON tbAdmWaitingList} ({FOLD LastName}, Status)",
    }};
}
