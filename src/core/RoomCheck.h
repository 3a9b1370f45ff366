#pragma once

#include "platform/sql/Money.h"
#include "platform/suite/DischargeRecords.h"

#include <QString>

class Conn;

// The room check every window runs after the clerk picked a room through
// PatientSearch.ValidateRoom (which must have returned true). It warns about an occupant
// (unless the room is the held admission's own) and about an open reservation. Accepting an
// occupied room sets AdditionalBedFlag to "1". Accepting a reserved room does not revoke the
// reservation yet: it is recorded, and the save that takes the room revokes it inside its
// transaction (RevokePendingReservation), so a clerk who cancels loses no reservation.
// True when the room may be used.
bool CheckRoomAvailability();

// The same check of a room the caller names. No occupant is asked about in ownRoom, the room
// the patient already has a bed in; empty for a patient who holds none (a discharge taken back
// returns him to a room he has left).
bool CheckRoomAvailability(const QString& room, const QString& ownRoom);

// Records what a room check found: whether the room had a free bed for a regular occupant. The
// window that checks a room by its own question (the room transfer) records it here too.
void NoteRoomCheck(const QString& room, bool freeBed);

// What the clerk is told once a save that gave the room a regular bed was refused and rolled
// back: another station filled the room only when the last check found a bed free in it;
// otherwise the room simply has none.
QString RoomRefusal(const DischargeRecords::RoomFilled& refusal);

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
