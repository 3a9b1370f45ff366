#pragma once

#include "platform/components/RoomObject.h"
#include "platform/sql/Recordset.h"

#include <QVariantList>
#include <memory>

class Conn;

// The business-object factory handed out by the patient search ("patientclass").
class clsPatientClass
{
public:
    explicit clsPatientClass(Conn& conn) : m_conn(conn) {}

    // Runs a stored procedure by any of its spellings and hands back its rows.
    Recordset ExecuteCommand(const QString& procedure, const QVariantList& arguments = {});

    // A new room object on the session connection.
    std::unique_ptr<RoomObject> clsRoom() const { return std::make_unique<RoomObject>(m_conn); }

protected:
    Conn& m_conn;
};
