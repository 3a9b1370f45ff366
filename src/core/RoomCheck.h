#pragma once

#include "platform/sql/Money.h"
#include "platform/suite/DischargeRecords.h"

#include <QString>

class Conn;

// What a window's last room check found and what the clerk decided there, kept by the window
// that made it from its check to its save and never shared: a room check in another window, or
// another window's save, changes nothing of it.
struct RoomCheckNote
{
    // The room the check found a bed free in for a regular occupant, empty when it found none,
    // and that room's beds then: a refused save is told from them.
    QString freeRoom;
    int bedCapacity = 0;
    // The clerk accepted an occupied room: the newcomer takes an additional bed.
    bool additionalBed = false;
    // The open reservation of the room that the clerk chose to take anyway. The check revokes
    // nothing: the save that takes the room revokes it inside its transaction
    // (RevokePendingReservation), so a clerk who cancels loses no reservation.
    QString reservationNum;
    QString reservedRoom;

    // The additional bed as the saves store it.
    QString additionalBedFlag() const { return additionalBed ? QStringLiteral("1") : QStringLiteral("0"); }
};

// The room check every window runs after the clerk picked a room through
// PatientSearch.ValidateRoom (which must have returned true). It warns about an occupant
// (unless the room is the held admission's own) and about an open reservation, and writes what
// it found and what the clerk answered in the window's note, afresh. True when the room may be
// used.
bool CheckRoomAvailability(RoomCheckNote& note);

// The same check of a room the caller names. No occupant is asked about in ownRoom, the room
// the patient already has a bed in; empty for a patient who holds none (a discharge taken back
// returns him to a room he has left).
bool CheckRoomAvailability(const QString& room, const QString& ownRoom, RoomCheckNote& note);

// The reservation question of the room, when it has an open reservation: Yes records the
// reservation in the note for the save to revoke; false when the clerk answered No.
bool AskAboutReservation(const QString& room, RoomCheckNote& note);

// The note of a room a window checked by its own question (the room transfer): whether the room
// had a free bed for a regular occupant, and its beds.
RoomCheckNote NoteRoomCheck(const QString& room, bool freeBed, int bedCapacity);

// Whether the room the check took is other than the code the clerk typed (a part of it that
// one room's code begins with, or a room chosen from the list it opened): the box then shows a
// room the clerk has not seen yet, and nothing is saved before the clerk has.
bool RoomCompletedFrom(const QString& typed, const QString& roomID);

// Whether a room box still holds the room whose station, accommodation and rates its window shows
// beside it (shownRoom, empty while none shows). After a check that took no room those details
// stay only then: the room list closed over the room the box held, a room picked from the list
// refused. Beside anything else (an unknown code, a code's beginning, a room refused, an emptied
// box) the clerk would read them as the typed room's, so the window clears them.
bool BoxHoldsShownRoom(const QString& boxText, const QString& shownRoom);

// What the clerk is told once a save that gave the room a regular bed was refused and rolled
// back, from the note of the window's own last check and the room as it is now: when that check
// found a bed free, the room has fewer beds since (its capacity was lowered) or was filled since
// (by whichever station, this one included); otherwise the room simply has no bed free.
QString RoomRefusal(const DischargeRecords::RoomFilled& refusal, const RoomCheckNote& note);

// Revokes the reservation the window's note holds, inside the caller's open transaction, when it
// is for the room being saved (a reservation of another room stays: the clerk has moved on).
// True when a reservation was revoked. Throws DbError when no transaction is open.
bool RevokePendingReservation(Conn& conn, const QString& roomID, const RoomCheckNote& note);

// The room's base daily rate; 0 for an unknown room or a room without a rate.
Money GetOriginalRoomRate(const QString& RoomID);

// The credit limit of the room's accommodation as text ("20000", "0" when the accommodation
// has none), or empty text for an unknown room.
QString GetRoomCreditLimit(const QString& RoomID);
