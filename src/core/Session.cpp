#include "core/Session.h"

#include "core/HandOver.h"
#include "core/SiteSettings.h"

#include "core/clsAccountStatus.h"
#include "platform/components/ClsKorVisWebCam.h"
#include "platform/components/clsBilling.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/components/clsKORVIS.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/ProcessLock.h"
#include "platform/reporting/Report.h"
#include "platform/sql/DbError.h"

SessionValues::SessionValues() = default;
SessionValues::~SessionValues() = default;
SessionValues::SessionValues(SessionValues&&) noexcept = default;
SessionValues& SessionValues::operator=(SessionValues&&) noexcept = default;

SessionValues& session()
{
    static SessionValues current;
    return current;
}

Conn& sessionConnection()
{
    if (!session().conn)
        throw DbError(QStringLiteral("The database connection is not open."));
    return *session().conn;
}

clsCodeSearch& sessionCodeSearch()
{
    if (!session().CodeSearch)
        throw DbError(QStringLiteral("The code search is not set up."));
    return *session().CodeSearch;
}

clsPatientSearch& sessionPatientSearch()
{
    if (!session().PatientSearch)
        throw DbError(QStringLiteral("The patient search is not connected."));
    return *session().PatientSearch;
}

clsAdmission& sessionAdmission()
{
    if (!session().Admission)
        throw DbError(QStringLiteral("The patient search is not connected."));
    return *session().Admission;
}

SiteSettings& siteSettings()
{
    static SiteSettings current;
    return current;
}

HandOverValues& handOver()
{
    static HandOverValues current;
    return current;
}

void resetSession()
{
    // The patient search lets go of the admission it holds on the current user's connection,
    // so it goes first; assigning the values in order would close that connection before it.
    session().PatientSearch.reset();
    session() = SessionValues{};
    siteSettings() = SiteSettings{};
    handOver() = HandOverValues{};
}
