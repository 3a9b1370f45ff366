#pragma once

#include <QString>
#include <QTest>

class Conn;

// A room whose stored free beds disagree with the people in it, as another program of the suite
// or a count left stale leaves it, for the room saves' tests: a room with more beds stored free
// than its occupant leaves, and rooms of no beds, empty or not.
namespace MiscountedRoom {

// The watcher who stays in an occupied room, as the room check names him.
inline const QString Occupant = QStringLiteral("LOPEZ, PEDRO");
inline const QString OccupantIDNum = QStringLiteral("29000001");

// The columns "capacity", "storedBeds", "occupied" and "answer" (the clerk's answer to the room's
// question), and a row for each room, answered Yes and No.
void addColumnsAndRows();

// Puts the room in Build_File.tbCoRoom (station and accommodation as given, a rate of 2000) with
// the bed capacity and stored free beds, and a watcher staying in it when occupied.
void insert(Conn& conn, const QString& room, const QString& station, const QString& accomodation, int capacity,
            int storedBeds, bool occupied);

// The room's stored free beds.
int storedBeds(Conn& conn, const QString& room);

// The question the room check of the admission form and the watcher window asks of such a room.
QString question(bool occupied);

} // namespace MiscountedRoom
