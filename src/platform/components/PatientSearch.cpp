/*
 * Binds the search to a session connection only after the connection string matches and the
 * connection answers a trivial query. It then builds the admission and business-object components
 * on that same connection, so both accessors return null until an InitConnection succeeds.
 */
#include "platform/components/PatientSearch.h"

#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"

clsPatientSearch::clsPatientSearch() = default;
clsPatientSearch::~clsPatientSearch() = default;

bool clsPatientSearch::InitConnection(Conn* session, QString& ConnectionString, QString& ServerName)
{
    Q_UNUSED(ServerName)
    if (!session || session->ConnectionString() != ConnectionString)
        return false;
    try {
        // A failed probe returns before any member is touched, so an earlier successful binding
        // and its components stay in place.
        session->query(QStringLiteral("SELECT 1 AS Alive"));
    } catch (const DbError&) {
        return false;
    }
    m_conn = session;
    m_patientClass = std::make_unique<clsPatientClass>(*session);
    m_admission = std::make_unique<clsAdmission>(*session);
    return true;
}
