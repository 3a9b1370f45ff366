#pragma once

#include "platform/ui/Prompt.h"

#include <QString>
#include <QTest>

#include <functional>
#include <future>
#include <memory>

class QThread;

class Conn;

// Two stations saving a patient into a room's last bed: the other station's save and the rows of
// the race that the room saves' tests share.
namespace LastBedRace {

// One station's save in a transaction of its own on that station's connection; whileOpen runs
// before the commit (the other station's save, on a thread, for both in flight). Empty when it
// was saved, else the refusal its clerk would be shown.
QString save(Conn& station, const std::function<void()>& save, const std::function<void()>& whileOpen);

// The other station of a race: its save (given what to run inside its transaction before the
// commit) one after this station's, or on a thread of its own while this station's save is open.
// A thread the save starts is a QThread, so the station's objects may use timers there.
class OtherStation
{
public:
    using Save = std::function<QString(const std::function<void()>& whileOpen)>;
    explicit OtherStation(Save save);
    ~OtherStation();

    // One after the other: the other station's save, here and now.
    void saveNow();
    // Called inside this station's open transaction: the other station begins its save and is
    // given a moment to reach this station's hold and wait for it.
    void beginWhileThisSaves();
    // Before this station saves: the other station begins its save, and this returns once it has
    // counted the room; it commits a moment later. False when it never got that far.
    [[nodiscard]] bool countBeforeThisSaves();
    // The other station's refusal once its save has ended (saved now if it never began); empty
    // when it saved.
    QString finish();

private:
    Save m_save;
    std::unique_ptr<QThread> m_thread;
    std::promise<void> m_counted;
    bool m_began = false;
    QString m_refusal;
};

// The race's columns, after the caller's own: "together" (both in flight) and "answer" (this
// station's answer to the room's question when it saves second; 0: it saves first).
inline void addColumns()
{
    QTest::addColumn<bool>("together");
    QTest::addColumn<int>("answer");
}

// The race's rows after any leading values of the caller's own columns: one after the other and
// both in flight; the other station first (this station's answer to the room's question then
// Yes or No) or this station first (answer 0).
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
