#include "platform/suite/Schema.h"

// The stays and the censuses are read through the counting words of the reports
// (platform/suite/CountingWords), which bound what they read to the period asked: the views of
// the stays were computed whole, every admission and transfer of every year, before a period's
// filter reached them. They go, and the indexes the words read by come in:
//
// - the calendar by its day's end, for the days a stay is counted on, and by its day number,
//   for the day of an admission found by equality (vwAdmCount's AdmDay), never by a range;
// - the transfers of an admission in the order they were made;
// - the watchers by their discharge, as the admissions are.
SchemaStep schemaCountingWords()
{
    return {39, {
        "DROP VIEW Patient_Data.vwAdmBedStay",
        "DROP VIEW Patient_Data.vwAdmStay",
        "CREATE INDEX {Patient_Data.ixCalendarDayEnd ON tbAdmCalendar} (DayEnd)",
        "CREATE UNIQUE INDEX {Patient_Data.ixCalendarDayNum ON tbAdmCalendar} (DayNum)",
        "CREATE INDEX {Patient_Data.ixRoomTransferMove ON tbAdmRoomTransfer} (IDNum, TransferSeq)",
        "CREATE INDEX {Patient_Data.ixAdmWatcherMasterDcrDate ON tbAdmWatcherMaster} (DcrDate)",
    }};
}
