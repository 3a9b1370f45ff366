/*
 * Runs the work on a QThread started in the constructor. The destructor calls release and then
 * waits without a limit, but only when the work has not already ended.
 */
#include "StationThread.h"

#include <QThread>

StationThread::StationThread(std::function<void()> work, std::function<void()> release)
    : m_thread(QThread::create(std::move(work))), m_release(std::move(release))
{
    m_thread->start();
}

StationThread::~StationThread()
{
    if (m_thread->isFinished())
        return;
    try {
        // A failing release still leaves the wait below to end at the station's time-out.
        m_release();
    } catch (...) {
        // Whatever the station waits for still ends at its time-out.
    }
    m_thread->wait();
}

bool StationThread::finish(unsigned long milliseconds)
{
    return m_thread->wait(milliseconds);
}
