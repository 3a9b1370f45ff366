#include "platform/sql/Procedures.h"
#include "platform/suite/Suite.h"

namespace {

// Closes the out-patient or ER visit that referred an admission: its discharge date becomes
// now. It joins the caller's transaction. A visit already closed keeps its date; an empty or
// unknown visit number changes nothing. The second argument names the clerk.
ProcResult dischargeOutPatient(Conn& conn, const QVariantList& args)
{
    // Old records mark an open visit with a placeholder date on or before 1900-01-01.
    const QDateTime placeholder(QDate(1900, 1, 1), QTime(0, 0));
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET DcrDate = ? "
                                "WHERE IDNum = ? AND (DcrDate IS NULL OR DcrDate <= ?)"),
                 {SqlDate::bind(conn.serverNow()), Procedures::arg(args, 0), SqlDate::bind(placeholder)});
    return {};
}

} // namespace

void registerSaveCheckProcedures()
{
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_DischargeOutPatient"), dischargeOutPatient);
}
