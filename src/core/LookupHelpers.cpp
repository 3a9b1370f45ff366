#include "core/LookupHelpers.h"

#include "core/Session.h"
#include "platform/Clock.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/sql/TextFold.h"

#include <QFileInfo>
#include <functional>

namespace {

// The patient's row of a read from the master record, for a hospital number typed in any
// letter case.
Recordset patientRow(Conn& conn, const QString& selectFromMaster, const QString& hospNum)
{
    const TextMatch patient = TextMatch::equals(conn.engine(), QStringLiteral("HospNum"), hospNum);
    return conn.query(selectFromMaster + QStringLiteral(" WHERE ") + patient.sql, patient.values);
}

// The first row's column as text; no row, a null or a failed look-up all give empty text.
// A save may ask for a name inside its transaction: a failed look-up must not spoil it.
QString firstTextOrEmpty(const std::function<Recordset(Conn&)>& read, const QString& column)
{
    try {
        Conn& conn = sessionConnection();
        const Recordset rs = conn.tolerate([&] { return read(conn); });
        return rs.isEmpty() ? QString() : rs.textOrEmpty(column);
    } catch (const DbError&) {
        return {};
    }
}

} // namespace

void RefreshServerDate()
{
    try {
        Conn& conn = sessionConnection();
        // The hospital record must be readable, as the server's date was always read with it.
        const bool readable = conn.tolerate([&] {
            return !conn.query(QStringLiteral("SELECT 1 AS Found FROM Patient_Data.tbHospitalInfo")).isEmpty();
        });
        if (readable) {
            session().CurrentDate = conn.tolerate([&] { return conn.serverNow(); });
            return;
        }
    } catch (const DbError&) {
    }
    session().CurrentDate = QDateTime(Clock::workstationToday(), QTime(0, 0));
}

QString GetPatientTitle(const QString& hospNum)
{
    return firstTextOrEmpty(
        [&](Conn& conn) { return patientRow(conn, QStringLiteral("SELECT Title FROM Patient_Data.tbMaster"), hospNum); },
        QStringLiteral("Title"));
}

QString GetClerkName(const QString& employeeCode)
{
    return firstTextOrEmpty(
        [&](Conn& conn) { return conn.proc(QStringLiteral("Patient_Data..sp_Adm_GetClerkName"), {employeeCode}); },
        QStringLiteral("employeename"));
}

QString GetPatientName(const QString& hospNum)
{
    return firstTextOrEmpty(
        [&](Conn& conn) {
            return patientRow(conn,
                              QStringLiteral("SELECT LastName || ', ' || FirstName || ' ' || MiddleName AS PatientName "
                                             "FROM Patient_Data.tbMaster"),
                              hospNum);
        },
        QStringLiteral("PatientName"));
}

QString GetCompleteName(const QString& hospNum)
{
    const Recordset rs = sessionConnection().proc(QStringLiteral("PAtient_data..Fn_GetCompleteName"), {hospNum});
    return rs.eof() ? QString() : rs.textOrEmpty(QStringLiteral("PatientName"));
}

QString GetCompleteAddress(const QString& hospNum)
{
    const Recordset rs = sessionConnection().proc(QStringLiteral("PAtient_data..fn_GetCompleteAddress"), {hospNum});
    return rs.eof() ? QString() : rs.textOrEmpty(QStringLiteral("PatientAddress"));
}

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}
