#include "core/Session.h"

#include "platform/components/Billing.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/Korvis.h"
#include "platform/components/PatientSearch.h"

SessionValues::SessionValues() = default;
SessionValues::~SessionValues() = default;
SessionValues::SessionValues(SessionValues&&) noexcept = default;
SessionValues& SessionValues::operator=(SessionValues&&) noexcept = default;

SessionValues& session()
{
    static SessionValues current;
    return current;
}

void resetSession()
{
    session() = SessionValues{};
}
