#include "core/LookupHelpers.h"

#include "core/Session.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"

QString GetClerkName(const QString& employeeCode)
{
    try {
        Recordset rs = session().conn->proc(QStringLiteral("Patient_Data..sp_Adm_GetClerkName"), {employeeCode});
        return rs.isEmpty() ? QString() : rs.textOrEmpty(QStringLiteral("employeename"));
    } catch (const DbError&) {
        return {};
    }
}
