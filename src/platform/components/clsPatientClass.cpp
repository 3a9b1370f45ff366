/*
 * Passes each stored-procedure call unchanged to the connection's proc.
 */
#include "platform/components/clsPatientClass.h"

#include "platform/sql/Conn.h"

Recordset clsPatientClass::ExecuteCommand(const QString& procedure, const QVariantList& arguments)
{
    return m_conn.proc(procedure, arguments);
}
