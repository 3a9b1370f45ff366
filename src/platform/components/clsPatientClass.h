#pragma once

#include "platform/components/RoomObject.h"
#include "platform/sql/Recordset.h"

#include <QVariantList>

class Conn;

// The business-object factory handed out by the patient search ("patientclass").
class clsPatientClass
{
public:
    explicit clsPatientClass(Conn& conn) : m_conn(conn), m_room(conn) {}

    // Runs a stored procedure by any of its spellings and hands back its rows.
    Recordset ExecuteCommand(const QString& procedure, const QVariantList& arguments = {});

    // The factory's one room object: the main window loads the chosen room into it, and the
    // room windows it then opens read that room.
    RoomObject& clsRoom() { return m_room; }

protected:
    Conn& m_conn;

private:
    RoomObject m_room;
};
