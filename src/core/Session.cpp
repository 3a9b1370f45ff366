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

namespace {

// A part of the session that must be set up before it is used.
template<class Part>
Part& required(Part* part, const char* missing)
{
    if (!part)
        throw DbError(QString::fromLatin1(missing));
    return *part;
}

} // namespace

Conn& sessionConnection()
{
    return required(session().conn, "The database connection is not open.");
}

clsCodeSearch& sessionCodeSearch()
{
    return required(session().CodeSearch.get(), "The code search is not set up.");
}

clsPatientSearch& sessionPatientSearch()
{
    return required(session().PatientSearch.get(), "The patient search is not connected.");
}

// The admission is handed out by the patient search.
clsAdmission& sessionAdmission()
{
    return required(session().Admission, "The patient search is not connected.");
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
