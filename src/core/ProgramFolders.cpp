#include "core/ProgramFolders.h"

#include <QDir>
#include <QStandardPaths>

QString UserDataFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(folder);
    return folder;
}

QString TemporaryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}
