#pragma once

#include <QString>

// A lock that lasts exactly as long as the process that holds it: an advisory lock (flock) on a
// file, which the operating system lets go of when the process ends, however it ends (closed,
// killed, crashed, the power gone). So a lock that cannot be taken proves a live holder on this
// computer, and one that can proves that its holder is gone.
class ProcessLock
{
public:
    explicit ProcessLock(QString path);
    // Lets go of the lock (unlock).
    ~ProcessLock();
    ProcessLock(const ProcessLock&) = delete;
    ProcessLock& operator=(const ProcessLock&) = delete;

    // Takes the lock unless a process holds it (this one too, through another ProcessLock),
    // creating the file (0600, never through a link) where there is none. True while held.
    bool tryLock();
    bool isLocked() const { return m_fd >= 0; }
    // Removes the file, then lets go of the lock; whoever opened the file meanwhile finds it
    // gone once it has the lock, and tries again on a new one.
    void unlock();
    const QString& path() const { return m_path; }

    // The folder of the user's locks that every session of this computer sees, whatever its
    // environment (runtime folder, temporary folder, home, user name): /tmp/korvis-admission-
    // followed by the user's number, made 0700. The process holds it (a shared lock) for its
    // life, so that the system's cleaning of old temporary files leaves its locks alone. Empty
    // when it cannot be made or is not the user's own.
    static QString userFolder();
    // Makes the folder readable by the user alone where there is none; true when it is a folder
    // (not a link) of the user's own, made the user's alone if it was wider. A folder another
    // user made in its place is refused.
    static bool makeOwnFolder(const QString& path);

private:
    QString m_path;
    int m_fd = -1;
};
