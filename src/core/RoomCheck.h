#pragma once

#include "platform/sql/Money.h"
#include "platform/suite/DischargeRecords.h"

#include <QString>

class Conn;

// What a window's last room check found, kept by the window that made it (never shared, so a
// room check in another window changes nothing this window tells): the room the check found a
// bed free in for a regular occupant, empty when it found none, and that room's beds then.
struct RoomCheckNote
{
    QString freeRoom;
    int bedCapacity = 0;
};

// The room check every window runs after the clerk picked a room through
// PatientSearch.ValidateRoom (which must have returned true). It warns about an occupant
// (unless the room is the held admission's own) and about an open reservation. Accepting an
// occupied room sets AdditionalBedFlag to "1". Accepting a reserved room does not revoke the
// reservation yet: it is recorded, and the save that takes the room revokes it inside its
// transaction (RevokePendingReservation), so a clerk who cancels loses no reservation. What the
// check found is written in the window's note. True when the room may be used.
bool CheckRoomAvailability(RoomCheckNote& note);

// The same check of a room the caller names. No occupant is asked about in ownRoom, the room
// the patient already has a bed in; empty for a patient who holds none (a discharge taken back
// returns him to a room he has left).
bool CheckRoomAvailability(const QString& room, const QString& ownRoom, RoomCheckNote& note);

// The same checks for a caller that keeps no note (the reservation, which places nobody; Revoke
// Discharge, whose save asks the additional-bed question itself when the room filled since).
bool CheckRoomAvailability();
bool CheckRoomAvailability(const QString& room, const QString& ownRoom);

// The note of a room a window checked by its own question (the room transfer): whether the room
// had a free bed for a regular occupant, and its beds.
RoomCheckNote NoteRoomCheck(const QString& room, bool freeBed, int bedCapacity);

// What the clerk is told once a save that gave the room a regular bed was refused and rolled
// back, from the note of the window's own last check and the room as it is now: when that check
// found a bed free, the room has fewer beds since (its capacity was lowered) or was filled since
// (by whichever station, this one included); otherwise the room simply has no bed free.
QString RoomRefusal(const DischargeRecords::RoomFilled& refusal, const RoomCheckNote& note);

// Revokes the reservation the last room check recorded, inside the caller's open transaction,
// when it is for the room being saved; a recorded reservation of another room is dropped
// (the clerk has moved on). The record is cleared either way. True when a reservation was
// revoked. Throws DbError when no transaction is open.
bool RevokePendingReservation(Conn& conn, const QString& roomID);

// The room's base daily rate; 0 for an unknown room or a room without a rate.
Money GetOriginalRoomRate(const QString& RoomID);

// The credit limit of the room's accommodation as text ("20000", "0" when the accommodation
// has none), or empty text for an unknown room.
QString GetRoomCreditLimit(const QString& RoomID);
