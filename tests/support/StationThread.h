#pragma once

#include <functional>
#include <memory>

class QThread;

// Another station's work on a thread of its own, started at once. The thread is never destroyed
// while it runs, which would end the test program: however the test leaves (a failed check
// among them), release() first frees what the station may be waiting for (this station's open
// transaction), then the station is waited for. Each of its statements ends at its own command
// time-out, so that wait ends too.
class StationThread
{
public:
    StationThread(std::function<void()> work, std::function<void()> release);
    ~StationThread();
    StationThread(const StationThread&) = delete;
    StationThread& operator=(const StationThread&) = delete;

    // True once the station's work has ended, waiting at most milliseconds for it.
    [[nodiscard]] bool finish(unsigned long milliseconds);

private:
    std::unique_ptr<QThread> m_thread;
    std::function<void()> m_release;
};
