#pragma once

#include <QString>

// Where the file of a report named N is found. A site's customized copy wins whenever it is
// there; otherwise the shipped definition in REPORTS/ is used, unchecked, so that a missing
// file surfaces as the opener's failure.
enum class CustomizedFolder {
    Site,          // the site folder's CUSTOMIZED/
    SiteReports,   // the site folder's REPORTS/CUSTOMIZED/
};

QString ReportFilePath(const QString& reportName, CustomizedFolder customized = CustomizedFolder::Site);
// The shipped REPORTS/ file itself, for the reports a site may not customize.
QString ShippedReportPath(const QString& reportName);
// A report kept in the program folder itself under a fixed file name
// ("ReportBirthCertificate.rpt", "rptAdmissionCard.rpt", "HBPSCommunication.rpt").
QString ProgramFolderReport(const QString& fileName);
