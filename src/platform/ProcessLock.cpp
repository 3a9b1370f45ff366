#include "platform/ProcessLock.h"

#include <QCryptographicHash>
#include <QFile>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

ProcessLock::ProcessLock(QString path, Reach reach)
    : m_path(std::move(path))
    , m_reach(reach)
{
}

ProcessLock::~ProcessLock()
{
    unlock();
}

bool ProcessLock::tryLock()
{
    if (m_fd >= 0)
        return true;
    if (m_path.isEmpty())
        return false;
    if (m_reach == Reach::Computer && !takeName())
        return false;
    const QByteArray file = QFile::encodeName(m_path);
    // A holder that removes the file as it lets go may do so between this open and the lock:
    // the lock taken is then of a file no one else will open, and the next try opens the new one.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = ::open(file.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            break;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            break;
        }
        struct stat held{}, named{};
        if (::fstat(fd, &held) == 0 && ::lstat(file.constData(), &named) == 0 && held.st_dev == named.st_dev
            && held.st_ino == named.st_ino) {
            m_fd = fd;
            return true;
        }
        ::close(fd);
    }
    releaseName();
    return false;
}

void ProcessLock::unlock()
{
    if (m_fd < 0)
        return;
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
    releaseName();
}

bool ProcessLock::takeName()
{
#ifdef Q_OS_LINUX
    // A hash of the path: a name of bounded length that tells no one what it locks.
    const QByteArray name = QByteArrayLiteral("korvis-admission/")
                            + QCryptographicHash::hash(QFile::encodeName(m_path), QCryptographicHash::Sha256).toHex();
    sockaddr_un address{};
    static_assert(sizeof(address.sun_path) > 17 + 64);
    address.sun_family = AF_UNIX;
    // An abstract address: a zero byte, then the name, without a closing zero.
    std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Bound and never listening: nothing can connect to it, and a second bind of the name fails.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size())))
        != 0) {
        ::close(fd);
        return false;
    }
    m_nameFd = fd;
    return true;
#else
    return false;
#endif
}

void ProcessLock::releaseName()
{
    if (m_nameFd < 0)
        return;
    ::close(m_nameFd);
    m_nameFd = -1;
}

bool ProcessLock::makeOwnFolder(const QString& path)
{
    const QByteArray folder = QFile::encodeName(path);
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    // Opened without following a link, then judged by what was opened.
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info{};
    const bool own = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()
                     && ((info.st_mode & 077) == 0 || ::fchmod(fd, 0700) == 0);
    ::close(fd);
    return own;
}

QString ProcessLock::userFolder()
{
    static const QString folder = [] {
        // Not the temporary folder of the environment (TMPDIR), which two sessions may set apart.
        const QString path = QStringLiteral("/tmp/korvis-admission-%1").arg(::getuid());
        if (!makeOwnFolder(path))
            return QString();
        // Kept open, shared-locked, for the process's life: the cleaning passes over a locked folder.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0)
            ::flock(fd, LOCK_SH);
        return path;
    }();
    return folder;
}
