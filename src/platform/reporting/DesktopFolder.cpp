/*
 * Gives the Desktop folder, created if missing, else the home folder.
 */
#include "platform/reporting/DesktopFolder.h"

#include <QDir>
#include <QStandardPaths>

QString DesktopFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!folder.isEmpty() && QDir().mkpath(folder))
        return folder;
    return QDir::homePath();
}
