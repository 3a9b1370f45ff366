#include "core/Session.h"

#include "core/HandOver.h"
#include "core/SiteSettings.h"

#include "core/clsAccountStatus.h"
#include "platform/components/clsBilling.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/components/clsKORVIS.h"
#include "platform/components/clsPatientSearch.h"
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
    session() = SessionValues{};
    siteSettings() = SiteSettings{};
    handOver() = HandOverValues{};
}
