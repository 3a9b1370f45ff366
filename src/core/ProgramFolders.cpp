/*
 * Resolves where the program reads and writes its files. Shipped data comes from an environment
 * override, then a share folder beside an installed program, then the build's source folder. The
 * site folder comes from a per-user setting and falls back to the user's data folder, which each
 * call creates if missing.
 */
#include "core/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSettings>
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

QString ShippedDataFolder()
{
    const QString fromEnv = QProcessEnvironment::systemEnvironment().value(QStringLiteral("KORVIS_DATA_FOLDER"));
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(fromEnv);
    // Taken relative to the executable's own folder, so the lookup holds wherever the program
    // sits; cleanPath folds the ".." away.
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/korvis-admission");
    if (QFileInfo(installed).isDir())
        return QDir::cleanPath(installed);
    return QStringLiteral(KORVIS_SOURCE_DATA_FOLDER);
}

QString SiteFolder()
{
    const QString chosen = QSettings().value(QStringLiteral("Reports/SiteFolder")).toString();
    return chosen.isEmpty() ? UserDataFolder() : QDir::cleanPath(chosen);
}
