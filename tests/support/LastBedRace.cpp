/*
 * Runs two saves that compete for the last bed. save wraps one save in a transaction and returns a
 * RoomFilled refusal as its description. OtherStation runs the second save at once, in a thread
 * started just before this station saves, or in a thread that holds its transaction open.
 */
#include "LastBedRace.h"

#include "platform/sql/Conn.h"
#include "platform/suite/DischargeRecords.h"

#include <QThread>

#include <chrono>

namespace LastBedRace {

QString save(Conn& station, const std::function<void()>& save, const std::function<void()>& whileOpen)
{
    try {
        Transaction transaction(station);
        save();
        if (whileOpen)
            whileOpen();
        transaction.commit();
    } catch (const DischargeRecords::RoomFilled& filled) {
        return filled.description();
    }
    // An empty string means the save committed.
    return {};
}

namespace {

// Long enough for the other save to reach the hold it waits on.
constexpr unsigned long Moment = 300;

} // namespace

OtherStation::OtherStation(Save save) : m_save(std::move(save)) {}

OtherStation::~OtherStation()
{
    // Waiting keeps the thread from outliving the members it writes.
    if (m_thread)
        m_thread->wait();
}

void OtherStation::saveNow()
{
    m_began = true;
    m_refusal = m_save({});
}

void OtherStation::beginWhileThisSaves()
{
    m_began = true;
    m_thread.reset(QThread::create([this] { m_refusal = m_save({}); }));
    m_thread->start();
    QThread::msleep(Moment);
}

bool OtherStation::countBeforeThisSaves()
{
    m_began = true;
    std::future<void> counted = m_counted.get_future();
    // The other save fulfils the promise after its own save but before commit, then keeps the
    // transaction open for Moment milliseconds. The caller waits up to 30 seconds and gets false
    // if the save never got that far.
    m_thread.reset(QThread::create([this] {
        m_refusal = m_save([this] {
            m_counted.set_value();
            QThread::msleep(Moment);
        });
    }));
    m_thread->start();
    return counted.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
}

QString OtherStation::finish()
{
    // Joins the thread, or runs the save here when none was started, before returning the refusal.
    if (m_thread)
        m_thread->wait();
    else if (!m_began)
        saveNow();
    return m_refusal;
}

} // namespace LastBedRace
