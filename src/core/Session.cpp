#include "core/Session.h"

#include "core/clsAccountStatus.h"
#include "platform/components/Billing.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/Korvis.h"
#include "platform/components/PatientSearch.h"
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
        throw DbError(QStringLiteral("The connection to the database is not open."));
    return *session().conn;
}

void resetSession()
{
    session() = SessionValues{};
}
