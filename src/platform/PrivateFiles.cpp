/*
 * Makes folders and files for the owner alone. makePrivateFolder builds each missing folder as
 * 0700, and createPrivateFile calls it first, then makes a 0600 file. narrowToOwner strips group
 * and other bits on Unix only, and narrowFoldersWithin applies it up a chain of folders.
 */
#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

bool makePrivateFolder(const QString& path)
{
    // The folders to make, outermost first.
    QStringList missing;
    // Walks up from path to the first folder that exists: for /a/b/c where only /a exists, missing
    // ends as /a/b, /a/b/c.
    for (QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath()); !QFileInfo::exists(folder);
         folder = QFileInfo(folder).path()) {
        missing.prepend(folder);
        // At the root, path() returns the folder itself, which ends the walk even when nothing
        // exists.
        if (QFileInfo(folder).path() == folder)
            break;
    }
    for (const QString& folder : missing) {
        // A folder that another process made meanwhile counts as made.
        if (!QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) && !QFileInfo(folder).isDir())
            return false;
    }
    // Also covers an empty walk: a path that already exists as a file gives false.
    return QFileInfo(path).isDir();
}

bool createPrivateFile(const QString& path)
{
    if (QFileInfo::exists(path)) {
        narrowToOwner(path);
        return true;
    }
    if (!makePrivateFolder(QFileInfo(path).path()))
        return false;
    QFile file(path);
    // Created with its permissions at once, never readable by others in between; a file made
    // meanwhile by another copy of the program is taken as it is.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        return true;
    return QFileInfo::exists(path);
}

void narrowToOwner(const QString& path)
{
#ifdef Q_OS_UNIX
    const QFileInfo info(path);
    // Only a real file or folder owned by the effective user is changed.
    if (!info.exists() || info.isSymLink() || info.ownerId() != uint(::geteuid()))
        return;
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    const QFile::Permissions now = info.permissions();
    // Bits change only when some group or other bit is set: 0755 becomes 0700, and 0700 is left
    // alone.
    if (now & others)
        QFile::setPermissions(path, now & owner);
#else
    Q_UNUSED(path)
#endif
}

void narrowFoldersWithin(const QString& folder, const QString& top)
{
    if (top.isEmpty())
        return;
    const QString last = QDir::cleanPath(QFileInfo(top).absoluteFilePath());
    QString at = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // Adding the slash keeps /data/app2 from counting as inside /data/app.
    if (at != last && !at.startsWith(last + QLatin1Char('/')))
        return;
    // Narrows from folder upward, both ends included.
    for (;; at = QFileInfo(at).path()) {
        narrowToOwner(at);
        if (at == last)
            break;
    }
}
