#include "platform/suite/Schema.h"

// Who takes a bed in a room, written once for every reader of a room: the room check, the save's
// count and the recount of the stored free beds, the lists that offer free rooms and the reports
// that print free or vacant beds. A room's free beds are its capacity less its occupants.
//
// - vwAdmRoomOccupant: a row per person in a bed now: a confined patient (no discharge date,
//   in the admission's present room) or a watcher still staying; Kind 'P' or 'W', the admission,
//   the occupant's own key (the admission, or the watcher's number), the hospital number and the
//   time in;
// - vwAdmRoomOccupancy: a row per room with anyone in it: confined patients, staying watchers,
//   and the two together;
// - vwAdmBedStay: a row per stay in a bed at any time (the patients' stays of vwAdmStay and the
//   watchers' stays), for the reports that count a room's beds at a past moment as a person is
//   in a stay at moment M when StayFrom < M and (StayTo IS NULL or StayTo >= M).
//
// The views read Patient_Data only (SQLite refuses a view of one attached file that reads
// another): readers join Build_File's rooms themselves.
//
// vwCoRoomWord, in Build_File, words a room's status (CodeKind 'S') and housekeeping ('H')
// codes as the clerk reads them, for every report that prints them; a code it does not know
// stands as it is.
//
// No view reads tbMaster or tbCoRoom (vwCoRoomWord reads no table at all): PostgreSQL holds fast
// every table a view reads, which could then be neither dropped nor changed.
SchemaStep schemaRoomOccupants()
{
    return {38, {
        R"(CREATE VIEW Patient_Data.vwAdmRoomOccupant AS
        SELECT p.RoomID, 'P' AS Kind, p.IDNum, p.IDNum AS OccupantID, p.HospNum, p.AdmDate
          FROM {OWN Patient_Data.tbPatient} p
         WHERE p.DcrDate IS NULL AND p.RoomID IS NOT NULL
        UNION ALL
        SELECT w.RoomID, 'W', w.IDNum, w.watcherID, w.HospNum, w.AdmDate
          FROM {OWN Patient_Data.tbAdmWatcherMaster} w
         WHERE w.DcrDate IS NULL AND w.RoomID IS NOT NULL)",

        R"(CREATE VIEW Patient_Data.vwAdmRoomOccupancy AS
        SELECT RoomID, SUM(CASE WHEN Kind = 'P' THEN 1 ELSE 0 END) AS Confined,
               SUM(CASE WHEN Kind = 'W' THEN 1 ELSE 0 END) AS Watchers, COUNT(*) AS Occupants
          FROM {OWN Patient_Data.vwAdmRoomOccupant}
         GROUP BY RoomID)",

        R"(CREATE VIEW Patient_Data.vwAdmBedStay AS
        SELECT s.RoomID, 'P' AS Kind, s.IDNum, s.StayFrom, s.StayTo
          FROM {OWN Patient_Data.vwAdmStay} s
        UNION ALL
        SELECT w.RoomID, 'W', w.IDNum, w.AdmDate, w.DcrDate
          FROM {OWN Patient_Data.tbAdmWatcherMaster} w
         WHERE w.RoomID IS NOT NULL AND w.AdmDate IS NOT NULL)",

        R"(CREATE VIEW Build_File.vwCoRoomWord AS
        SELECT 'S' AS CodeKind, 'A' AS Code, 'Active' AS Word
        UNION ALL SELECT 'S', 'D', 'Defective'
        UNION ALL SELECT 'S', 'I', 'Inactive'
        UNION ALL SELECT 'H', 'C', 'For Cleaning'
        UNION ALL SELECT 'H', 'H', 'On Hold')",
    }};
}
