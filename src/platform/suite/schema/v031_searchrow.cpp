#include "platform/suite/Schema.h"

// The main list's search row finds every admission by each of its fields from an index, in the
// confined view and in all of them: the numbers typed in digits by their own indexes, the same
// fields typed with letters (rooms such as ICU1) by their folded ones, the card number by the
// admission's own card or, where it has none, the patient's.
SchemaStep schemaSearchRow()
{
    return {31, {
        // Most admissions carry no card of their own: the indexes hold those that do, and the
        // planners count only them.
        "CREATE INDEX {Patient_Data.ixPatientCardNum ON tbPatient} (CardNum) WHERE CardNum IS NOT NULL",
        "CREATE INDEX {Patient_Data.ixPatientCardNumFold ON tbPatient} ({FOLD CardNum}) WHERE CardNum IS NOT NULL",
        "CREATE INDEX {Patient_Data.ixMasterCardNumberFold ON tbMaster} ({FOLD CardNumber})",
        "CREATE INDEX {Patient_Data.ixPatientHospNumFold ON tbPatient} ({FOLD HospNum})",
        "CREATE INDEX {Patient_Data.ixPatientIDNumFold ON tbPatient} ({FOLD IDNum})",
        "CREATE INDEX {Patient_Data.ixPatientRoomFold ON tbPatient} ({FOLD RoomID})",
    }};
}
