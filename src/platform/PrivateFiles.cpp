#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

bool makePrivateFolder(const QString& path)
{
    // The folders to make, outermost first.
    QStringList missing;
    for (QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath()); !QFileInfo::exists(folder);
         folder = QFileInfo(folder).path()) {
        missing.prepend(folder);
        if (QFileInfo(folder).path() == folder)
            break;
    }
    for (const QString& folder : missing) {
        if (!QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) && !QFileInfo(folder).isDir())
            return false;
    }
    return QFileInfo(path).isDir();
}

bool createPrivateFile(const QString& path)
{
    if (QFileInfo::exists(path))
        return true;
    if (!makePrivateFolder(QFileInfo(path).path()))
        return false;
    QFile file(path);
    // Created with its permissions at once, never readable by others in between; a file made
    // meanwhile by another copy of the program is taken as it is.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        return true;
    return QFileInfo::exists(path);
}
