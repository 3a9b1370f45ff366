#pragma once

#include <QDateTime>
#include <optional>

// The workstation's clock, replaceable so that age, date-range and time-out rules
// can be tested at a fixed moment. The database server's clock is read through Conn,
// which consults the server override here first.
namespace Clock {
QDateTime workstationNow();
QDate workstationToday();
void setWorkstationNow(std::optional<QDateTime> fixed);

std::optional<QDateTime> serverOverride();
void setServerNow(std::optional<QDateTime> fixed);
}
