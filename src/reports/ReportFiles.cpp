/*
 * Builds report paths from a name plus ".rpt". A site's customized copy is preferred when it
 * exists; otherwise the path points to the shipped REPORTS folder, unchecked.
 */
#include "reports/ReportFiles.h"

#include "core/LookupHelpers.h"
#include "core/ProgramFolders.h"

#include <QDir>

namespace {

QString fileOf(const QString& reportName)
{
    return reportName + QStringLiteral(".rpt");
}

} // namespace

QString ReportFilePath(const QString& reportName, CustomizedFolder customized)
{
    const QString subfolder = customized == CustomizedFolder::Site ? QStringLiteral("CUSTOMIZED")
                                                                   : QStringLiteral("REPORTS/CUSTOMIZED");
    const QString copy = QDir(SiteFolder()).filePath(subfolder + QLatin1Char('/') + fileOf(reportName));
    // Example: "Census" with Site checks the site folder's CUSTOMIZED/Census.rpt and, when it is
    // absent, returns the shipped REPORTS/Census.rpt.
    return FileExists(copy) ? copy : ShippedReportPath(reportName);
}

QString ShippedReportPath(const QString& reportName)
{
    return QDir(ShippedDataFolder()).filePath(QStringLiteral("REPORTS/") + fileOf(reportName));
}

QString ProgramFolderReport(const QString& fileName)
{
    return QDir(ShippedDataFolder()).filePath(fileName);
}
