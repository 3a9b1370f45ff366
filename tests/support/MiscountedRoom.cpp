/*
 * Gives tests rooms whose stored free-bed count disagrees with the people in them.
 * addColumnsAndRows builds five rooms, each answered Yes and No, for ten rows. insert writes a
 * room, plus its watchers when occupied. storedBeds reads the count back, and question gives the
 * text the room check should ask.
 */
#include "MiscountedRoom.h"

#include "platform/sql/Conn.h"
#include "platform/sql/Recordset.h"
#include "platform/ui/Prompt.h"

namespace MiscountedRoom {

void addColumnsAndRows()
{
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("storedBeds");
    QTest::addColumn<bool>("occupied");
    QTest::addColumn<int>("answer");
    // The field order matches the columns added above, and it is the order in which each row
    // streams its values.
    const struct
    {
        const char* name;
        int capacity;
        int storedBeds;
        bool occupied;
    } rooms[] = {{"one bed taken, stored as free", 1, 1, true},
                 {"two beds, both taken, stored as one free", 2, 1, true},
                 {"no beds, empty", 0, 0, false},
                 {"no beds, stored as one free", 0, 1, false},
                 {"no beds, someone in it", 0, 0, true}};
    for (const auto& room : rooms) {
        // Each room gets two rows, such as "no beds, empty, Yes" with vbYes and "no beds, empty,
        // No" with vbNo.
        for (const auto& [answer, said] : {std::pair{int(vbYes), ", Yes"}, {int(vbNo), ", No"}})
            QTest::newRow(qPrintable(QLatin1String(room.name) + QLatin1String(said)))
                << room.capacity << room.storedBeds << room.occupied << answer;
    }
}

void insert(Conn& conn, const QString& room, const QString& station, const QString& accomodation, int capacity,
            int storedBeds, bool occupied)
{
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, RoomClassID, "
                                "BedCapacity, BedsLeft, RoomStatus, Remarks) VALUES (?, ?, ?, 2000, 'PRV', ?, ?, 'A', '')"),
                 {room, station, accomodation, capacity, storedBeds});
    // A two-bed room is full with its watcher and one more.
    for (int n = 0; occupied && n < std::max(capacity, 1); ++n)
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWatcherMaster (watcherID, IDNum, HospNum, LastName, FirstName, "
                                    "MiddleName, Sex, RoomID, Roomrate, AdmDate, AdditionalBed, Relation) "
                                    "VALUES (?, ?, '', 'LOPEZ', 'PEDRO', '', 'M', ?, 2000, ?, '0', 'BROTHER')"),
                     {QStringLiteral("9900%1").arg(n), OccupantIDNum, room,
                      SqlDate::bind(QDateTime(QDate(2020, 1, 1), QTime(8, n)))});
}

int storedBeds(Conn& conn, const QString& room)
{
    return conn.query(QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = ?"), {room})
        .integer(QStringLiteral("BedsLeft"));
}

QString question(bool occupied)
{
    // The occupied form names the watcher and his IDNum, as the room check is expected to word it.
    return occupied ? QStringLiteral("Warning! The room is already occupied by %1 (%2). Do you want to continue?")
                          .arg(Occupant, OccupantIDNum)
                    : QStringLiteral("Warning! The room is fully occupied, do you want an additional bed to this room?");
}

} // namespace MiscountedRoom
