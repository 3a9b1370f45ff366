/*
 * Keeps two optional fixed moments. workstationNow returns the fixed workstation moment when one
 * is set and the real clock otherwise, while the server moment is only stored here and handed
 * back.
 */
#include "platform/Clock.h"

namespace {
std::optional<QDateTime> fixedWorkstation;
std::optional<QDateTime> fixedServer;
}

namespace Clock {

QDateTime workstationNow()
{
    return fixedWorkstation.value_or(QDateTime::currentDateTime());
}

QDate workstationToday()
{
    return workstationNow().date();
}

void setWorkstationNow(std::optional<QDateTime> fixed)
{
    // Passing std::nullopt returns workstationNow to the real clock.
    fixedWorkstation = std::move(fixed);
}

std::optional<QDateTime> serverOverride()
{
    return fixedServer;
}

void setServerNow(std::optional<QDateTime> fixed)
{
    fixedServer = std::move(fixed);
}

} // namespace Clock
