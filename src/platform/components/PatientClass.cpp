/*
 * Runs a stored procedure on the held connection and returns its rows.
 */
#include "platform/components/PatientClass.h"

#include "platform/sql/Conn.h"

Recordset clsPatientClass::ExecuteCommand(const QString& procedure, const QVariantList& arguments)
{
    return m_conn.proc(procedure, arguments);
}
