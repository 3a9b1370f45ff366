/*
 * Registers sp_Adm_GetClerkName, which builds the clerk's display name in SQL from the users table
 * and returns it as the single column employeename.
 */
#include "platform/sql/Procedures.h"
#include "platform/sql/TextFold.h"
#include "platform/suite/Suite.h"

namespace {

// The clerk's name as "FIRST M. LAST"; no row gives no row, which callers read as "".
ProcResult getClerkName(Conn& conn, const QVariantList& args)
{
    // The code is trimmed before matching. A middle name that is null or empty gives "FIRST LAST",
    // and a middle name "MIDDLE" gives "FIRST M. LAST".
    const TextMatch employee = TextMatch::equals(conn.engine(), QStringLiteral("EmployeeID"), Procedures::arg(args, 0).trimmed());
    return {conn.query(QStringLiteral(
                           "SELECT FirstName || CASE WHEN COALESCE(MiddleName, '') = '' THEN '' "
                           "ELSE ' ' || SUBSTR(MiddleName, 1, 1) || '.' END || ' ' || LastName AS employeename "
                           "FROM Patient_Data.tbAdmUsers WHERE ")
                           + employee.sql,
                       employee.values),
            {}};
}

} // namespace

void registerSessionProcedures()
{
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_GetClerkName"), getClerkName);
}
