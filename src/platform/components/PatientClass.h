#pragma once

#include "platform/sql/Recordset.h"

#include <QVariantList>

class Conn;

// The business-object factory handed out by the patient search ("patientclass").
class clsPatientClass
{
public:
    explicit clsPatientClass(Conn& conn) : m_conn(conn) {}

    // Runs a stored procedure by any of its spellings and hands back its rows.
    Recordset ExecuteCommand(const QString& procedure, const QVariantList& arguments = {});

protected:
    Conn& m_conn;
};
