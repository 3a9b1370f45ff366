#pragma once

#include "platform/sql/DbError.h"

#include <QDateTime>
#include <QString>

#include <optional>

class Conn;

// What the discharge, its revoke and the admission's revoke write beyond the admission's own
// columns, shared by the stand-in procedures and the admission object. Each runs on the
// caller's connection, inside the caller's transaction when one is open.
namespace DischargeRecords {

// The room's stored free beds recounted as freeBedsOf reads them (bed capacity less the confined
// admissions and the staying watchers), its row held first until the caller's transaction ends;
// more people than beds stores a negative count: full. The one rule for every recount: of one
// room, of the two rooms a move touches, of every room.
void recountBeds(Conn& conn, const QString& roomID);
void recountBeds(Conn& conn, const QString& roomID, const QString& otherRoomID);
void recountAllBeds(Conn& conn);

// The patient's admission other than the one given that has no discharge date, or empty when
// there is none. The patient's master row is held first, until the caller's transaction ends: a
// second workstation confining the same patient (a readmission, a discharge taken back) waits
// for this one and then finds what it wrote.
QString confinedElsewhere(Conn& conn, const QString& hospNum, const QString& IDNum);

// A room whose free beds are 0 or less is fully occupied: a further person takes an additional
// bed.
bool fullyOccupied(int bedsLeft);

// The room's free beds as its rows tell them (bed capacity less its occupants, the view
// Patient_Data.vwAdmRoomOccupant: confined admissions and the watchers still staying), never as
// the stored count says, as an SQL expression over the room table under the alias given: the one
// reading of a room for the lists that offer free rooms, the clerk's room check, the save's count
// and every recount of the stored count alike, so the save never refuses a room the check let
// through unless the rows changed in between. The reports read the same view.
QString freeBedsOf(const QString& roomAlias);

// The same reading of one room; empty for an unknown room. It only reads: a stored count that
// disagrees (another program of the suite left it, or it went stale) is put right by the next
// save that holds the room, whose recount (recountBeds) writes it with the room's row held.
std::optional<int> freeBeds(Conn& conn, const QString& roomID);

// Raised inside a save's transaction by confirmRegularBed: the transaction rolls back with
// nothing written, and once it has ended the caller tells the clerk and asks the room's
// question again, as when the clerk leaves the room box.
class RoomFilled : public DbError
{
public:
    explicit RoomFilled(const QString& roomID);
    const QString& room() const { return m_room; }

private:
    QString m_room;
};

// For a save that has just placed a person in the room as a regular occupant (a patient
// admitted, moved or transferred there, a watcher admitted there), inside its transaction: the
// room's row is held until the transaction ends and its beds are counted again. The clerk's room
// check ran before the transaction, so another station may have taken the last bed since; when
// the room was fully occupied without the newcomer, RoomFilled is raised. Two stations
// placing people in one room wait for each other here, so only one of them gets its last bed.
void confirmRegularBed(Conn& conn, const QString& roomID);

// Whether a watcher still stays with the admission (admitted, no discharge date). Such an
// admission is neither discharged nor revoked: the watcher is discharged first, through the
// admission, which is the only way the watcher window finds him.
bool watcherStaying(Conn& conn, const QString& IDNum);

// Holds the admission's row until the caller's transaction ends, so that a revoke or a discharge
// and a watcher's admission to it never pass each other. False when there is no such admission.
bool holdAdmission(Conn& conn, const QString& IDNum);

// What a discharge stored besides its dates, result and disposition: the receiving hospital with
// its name and the day it was recorded, the refusal flag (tbPatient), how the patient went, the
// remarks and the moment of death (the admission's last discharge record; the moment of death
// from the patient's death certificate where that record has none). Empty for an admission
// never discharged. An edit of the discharge shows these and keeps each the clerk leaves alone.
struct StoredDischarge
{
    QString hospitalID;
    QString hospitalName;
    QDateTime transferDate;
    bool refused = false;
    QString howDischarged;
    QString remarks;
    QDateTime death;
};
StoredDischarge storedDischarge(Conn& conn, const QString& IDNum);

// Deletes the admission and its own rows, frees its bed, closes the emergency room's request
// it came from and signs the copy the caller made beforehand with the clerk and the server's
// time. False, with nothing written, when there is no such admission or a watcher still stays
// with it.
bool revokeAdmission(Conn& conn, const QString& IDNum, const QString& clerk);

}
