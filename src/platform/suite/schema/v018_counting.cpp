#include "platform/suite/Schema.h"

// The counting rules every census and statistics report reads, written once:
//
// - tbAdmCalendar: a row per day from 1950 to 2100 (its number, its midnight, the midnight
//   after it, year, month, day), for reports that count day by day;
// - vwAdmStay: a row per admission and room: the patient is in RoomID from StayFrom until
//   StayTo (the first stay starts at the admission, the last ends at the discharge, NULL while
//   confined). The room at a moment is the new room of the latest transfer before it; so a
//   patient is in a stay at moment M when StayFrom < M and (StayTo IS NULL or StayTo >= M);
// - vwAdmCount: a row per admission: admission and discharge day numbers (the calendar's),
//   length of stay in calendar days (at least 1), hours stayed, hour of admission, and the
//   death and under-48-hours flags.
//
// The views read Patient_Data only: SQLite refuses a view of one attached file that reads
// another, so reports join Build_File's rooms and stations themselves. Their tables are named
// {OWN Patient_Data.table}: unqualified in the SQLite file, which another program may open by
// itself, where a qualified name would spoil every statement.
//
// tbAdmRoomTransfer holds the room transfers the views follow; tbAdmReportPeriod the period a
// preparing procedure was last given in a session, for reports whose values carry no date.
SchemaStep schemaCounting()
{
    return {18, {
        // Reports find a day by its midnight: the table is kept in that order (every new
        // database builds it, so it is filled in one statement, in key order).
        R"(CREATE TABLE Patient_Data.tbAdmCalendar (
        DayStart TIMESTAMP PRIMARY KEY,
        DayNum INTEGER NOT NULL,
        DayEnd TIMESTAMP NOT NULL,
        CalYear INTEGER NOT NULL,
        CalMonth INTEGER NOT NULL,
        CalDay INTEGER NOT NULL){WITHOUT ROWID})",
        // Day 0 is 1 January 1950; day 55151 is 31 December 2100.
        R"(WITH RECURSIVE Days(DayNum) AS (SELECT 0 UNION ALL SELECT DayNum + 1 FROM Days WHERE DayNum < 55151)
        INSERT INTO Patient_Data.tbAdmCalendar (DayStart, DayNum, DayEnd, CalYear, CalMonth, CalDay)
        SELECT DayStart, DayNum, {MIDNIGHT DayNum + 1}, {YEAROF DayStart}, {MONTHOF DayStart}, {DAYOF DayStart}
          FROM (SELECT DayNum, {MIDNIGHT DayNum} AS DayStart FROM Days) d)",

        R"(CREATE TABLE Patient_Data.tbAdmRoomTransfer (
        TransferSeq {AUTOID},
        IDNum VARCHAR(10) NOT NULL,
        OldRoomID VARCHAR(8),
        NewRoomID VARCHAR(8),
        TransferDate TIMESTAMP NOT NULL,
        Clerk VARCHAR(20),
        RoomRate NUMERIC(19,4),
        AdditionalBed VARCHAR(1),
        Reason VARCHAR(200)))",
        "CREATE INDEX {Patient_Data.ixRoomTransferAdmission ON tbAdmRoomTransfer} (IDNum, TransferDate)",
        "CREATE INDEX {Patient_Data.ixRoomTransferDate ON tbAdmRoomTransfer} (TransferDate)",
        "CREATE INDEX {Patient_Data.ixPatientAdmDate ON tbPatient} (AdmDate)",
        "CREATE INDEX {Patient_Data.ixPatientDcrDate ON tbPatient} (DcrDate)",

        R"(CREATE TABLE Patient_Data.tbAdmReportPeriod (
        SessionID INTEGER NOT NULL,
        ProcName VARCHAR(60) NOT NULL,
        FirstDay TIMESTAMP NOT NULL,
        LastDay TIMESTAMP NOT NULL,
        PRIMARY KEY (SessionID, ProcName)))",

        // Without transfers one stay in tbPatient.RoomID; with them a first stay in the first
        // transfer's old room, then one per transfer in its new room up to the next transfer.
        R"(CREATE VIEW Patient_Data.vwAdmStay AS
        SELECT p.IDNum, p.HospNum, p.RoomID, p.AdmDate AS StayFrom, p.DcrDate AS StayTo, 1 AS FirstStay, 1 AS LastStay
          FROM {OWN Patient_Data.tbPatient} p
         WHERE NOT EXISTS (SELECT 1 FROM {OWN Patient_Data.tbAdmRoomTransfer} x WHERE x.IDNum = p.IDNum)
        UNION ALL
        SELECT p.IDNum, p.HospNum, t.OldRoomID, p.AdmDate, t.TransferDate, 1, 0
          FROM {OWN Patient_Data.tbPatient} p
          JOIN (SELECT IDNum, OldRoomID, TransferDate,
                       ROW_NUMBER() OVER (PARTITION BY IDNum ORDER BY TransferDate, TransferSeq) AS Seq
                  FROM {OWN Patient_Data.tbAdmRoomTransfer}) t ON t.IDNum = p.IDNum AND t.Seq = 1
        UNION ALL
        SELECT p.IDNum, p.HospNum, t.NewRoomID, t.TransferDate, COALESCE(t.NextAt, p.DcrDate), 0,
               CASE WHEN t.NextAt IS NULL THEN 1 ELSE 0 END
          FROM {OWN Patient_Data.tbPatient} p
          JOIN (SELECT IDNum, NewRoomID, TransferDate,
                       LEAD(TransferDate) OVER (PARTITION BY IDNum ORDER BY TransferDate, TransferSeq) AS NextAt
                  FROM {OWN Patient_Data.tbAdmRoomTransfer}) t ON t.IDNum = p.IDNum)",

        // A death: result 4 Died, 5 Autopsied or 6 Not Autopsied. Under 48 hours: discharged
        // less than 48 hours after the admission.
        R"(CREATE VIEW Patient_Data.vwAdmCount AS
        SELECT c.IDNum, c.HospNum, c.AdmDate, c.DcrDate, c.AdmDay, c.DcrDay,
               CASE WHEN c.DcrDay IS NULL THEN NULL WHEN c.DcrDay - c.AdmDay < 1 THEN 1 ELSE c.DcrDay - c.AdmDay END AS StayDays,
               c.StaySeconds / 3600.0 AS HoursStayed, c.AdmHour,
               CASE WHEN c.DcrDate IS NOT NULL AND c.ResultID IN ('4', '5', '6') THEN 1 ELSE 0 END AS Died,
               CASE WHEN c.StaySeconds < 172800 THEN 1 ELSE 0 END AS Under48
          FROM (SELECT p.IDNum, p.HospNum, p.AdmDate, p.DcrDate, TRIM(p.ResultID) AS ResultID,
                       {DAYNUMBER p.AdmDate} AS AdmDay,
                       CASE WHEN p.DcrDate IS NULL THEN NULL ELSE {DAYNUMBER p.DcrDate} END AS DcrDay,
                       CASE WHEN p.DcrDate IS NULL THEN NULL ELSE {SECONDSBETWEEN p.AdmDate, p.DcrDate} END AS StaySeconds,
                       {HOUROF p.AdmDate} AS AdmHour
                  FROM {OWN Patient_Data.tbPatient} p) c)",
    }};
}
