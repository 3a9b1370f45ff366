#pragma once

#include "platform/ui/Prompt.h"

#include <QString>
#include <QTest>

#include <functional>

class Conn;

// Two stations saving a patient into a room's last bed: the other station's save and the rows of
// the race that the room saves' tests share.
namespace LastBedRace {

// One station's save in a transaction of its own on that station's connection; whileOpen runs
// before the commit (the other station's save, on a thread, for both in flight). Empty when it
// was saved, else the refusal its clerk would be shown.
QString save(Conn& station, const std::function<void()>& save, const std::function<void()>& whileOpen);

// The race's rows after any leading values of the caller's own columns: one after the other and
// both in flight; the other station first (this station's answer to the room's question then
// Yes or No) or this station first (answer 0). The caller adds the columns "together" (bool)
// and "answer" (int) after its own.
template <typename... Leading>
void addRows(const QString& what, const Leading&... leading)
{
    for (const bool together : {false, true}) {
        const QString how = (what.isEmpty() ? QString() : what + QStringLiteral(", "))
                            + (together ? QStringLiteral("both in flight") : QStringLiteral("one after the other"));
        const std::pair<const char*, int> orders[] = {{", the other station first, Yes", int(vbYes)},
                                                      {", the other station first, No", int(vbNo)},
                                                      {", this station first", 0}};
        for (const auto& [order, answer] : orders)
            ((QTest::newRow(qPrintable(how + QLatin1String(order))) << ... << leading) << together << answer);
    }
}

} // namespace LastBedRace
