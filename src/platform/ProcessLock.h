#pragma once

#include <QString>

// A lock that lasts exactly as long as the process that holds it: an advisory lock (flock) on a
// file, which the operating system lets go of when the process ends, however it ends (closed,
// killed, crashed, the power gone). So a lock that cannot be taken proves a live holder on this
// computer, and one that can proves that its holder is gone.
//
// A file proves nothing once it has been deleted under its holder (a cleaner of /tmp, a person),
// nor to a process that sees another /tmp (a sandboxed desktop program, a service with a private
// /tmp). A lock of reach Computer is also a name of its own: a Linux abstract socket address
// derived from the file's path, which no one can delete and which every mount namespace of the
// computer's network namespace shares; the operating system frees it with the process too. Such
// a lock is held while both are, and can be taken only when neither is held by anyone. The name
// is taken first and let go of last, and a holder creates its file only once it has the name,
// so that a process that finds the file and can take the name knows the file's holder gone.
class ProcessLock
{
public:
    enum class Reach {
        // The processes that see the lock's file.
        File,
        // Every process of this computer's network namespace, whatever files it sees.
        Computer,
    };

    explicit ProcessLock(QString path, Reach reach = Reach::File);
    // Lets go of the lock (unlock).
    ~ProcessLock();
    ProcessLock(const ProcessLock&) = delete;
    ProcessLock& operator=(const ProcessLock&) = delete;

    // Takes the lock unless a process holds it (this one too, through another ProcessLock),
    // creating the file (0600, never through a link) where there is none. True while held. A lock
    // of reach Computer is not taken where its name cannot be had (another system than Linux):
    // without the name, its holder's death cannot be proved.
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
    bool takeName();
    void releaseName();

    QString m_path;
    Reach m_reach;
    int m_fd = -1;
    int m_nameFd = -1;
};
