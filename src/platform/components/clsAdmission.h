#pragma once

#include <QString>

class Conn;

// The admission object handed out by the patient search: the admission open on this
// workstation, with its patient and room.
class clsAdmission
{
public:
    explicit clsAdmission(Conn& conn) : m_conn(conn) {}

    struct RoomRef
    {
        QString RoomID;
    };
    RoomRef Room;   // the room of the admission now open; empty for a new admission

protected:
    Conn& m_conn;
};
