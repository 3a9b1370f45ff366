#pragma once

#include "platform/components/RecordLock.h"
#include "platform/sql/Money.h"

#include <QString>

class Conn;

// A room of the hospital as the patient search and the business-object factory describe it.
class RoomObject
{
public:
    explicit RoomObject(Conn& conn);

    // Whom the room's record lock is taken for while its status is written; until set, this
    // machine's host name.
    void setStation(const LockOwner& owner) { m_owner = owner; }

    struct Named
    {
        QString Description;
    };

    QString RoomID;
    QString RoomStatus;      // "A" active, "D" defective, "I" inactive
    QString Remarks;
    QString RoomClassID;
    int BedCapacity = 0;
    int BedsLeft = 0;        // as the room's patients and watchers leave them; 0 or less: full
    Money Roomrate;          // the base daily rate
    Named Station;
    Named Accomodation;

    // Loads the room with this code, in any letter case; false (and the values emptied) when there
    // is none.
    bool LoadRoom(QString& code);
    // No free bed left: whoever comes next takes an additional bed.
    bool FullyOccupied() const;
    // Only an active room takes someone new.
    bool Active() const { return RoomStatus == QLatin1String("A"); }
    // The status as the clerk reads it: "Active", "Defective", "Inactive", or the code of any
    // other status.
    QString StatusName() const;
    // Marks the loaded room active ("A"), defective ("D") or inactive ("I") with the remarks,
    // on the session connection (inside the caller's transaction, if one is open). The room's
    // record lock ("ROOM") is held for the write alone. The status the room was loaded with is
    // written back as it is, whatever it is: another program of the suite may have stored it.
    // False for any other status, when no room is loaded, and while another station holds the
    // room.
    bool UpdateStatus(QString& status, const QString& remarks);

private:
    void clear();

    Conn& m_conn;
    LockOwner m_owner;
};
