#include "platform/suite/Schema.h"

// A stay overlaps a span when it began before the span's end and ended at its start or later:
// read by the discharge alone, a span years back read every discharge since. The counting words
// bound it from both ends; the few long stays, which a bound from the span's end would miss, and
// the patients still confined are found by indexes of their own.
//
// The views of the stays come back for a site's own definitions that read them: each is the
// counting word's text over the whole calendar, so a view and the words never disagree on a
// stay. A definition that reads a view reads every year; the words read the period asked.
SchemaStep schemaCountingViews()
{
    return {40, {
        "CREATE INDEX {Patient_Data.ixPatientLongStay ON tbPatient} (DcrDate) WHERE {LONGSTAY}",
        "CREATE INDEX {Patient_Data.ixAdmWatcherMasterLongStay ON tbAdmWatcherMaster} (DcrDate) WHERE {LONGSTAY}",
        "CREATE VIEW Patient_Data.vwAdmStay AS SELECT s.* FROM {HISTORY STAYS} s",
        "CREATE VIEW Patient_Data.vwAdmBedStay AS SELECT b.* FROM {HISTORY BEDSTAYS} b",
    }};
}
