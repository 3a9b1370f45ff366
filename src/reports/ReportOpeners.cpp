#include "reports/ReportOpeners.h"

#include "core/Session.h"
#include "core/modFunctions.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/reporting/Report.h"

namespace {

void fillParameters(Report& report, const QVariantList& values)
{
    const int count = std::min(int(values.size()), report.parameterCount());
    for (int i = 0; i < count; ++i)
        report.setParameterValue(i, values.at(i));
}

// Opens the file; the caller makes the result current.
std::shared_ptr<Report> openFile(const QString& file, const QString& database, const QVariantList& values)
{
    std::shared_ptr<Report> report = Report::open(file);
    report->setDatabase(database);
    fillParameters(*report, values);
    return report;
}

} // namespace

void OpenReport(const QString& ReportFile, const QVariantList& ParameterValues)
{
    std::shared_ptr<Report> report = openFile(ReportFile, QStringLiteral("Patient_Data"), ParameterValues);
    report->NameText = session().CompanyName;
    report->AddressText = session().CompanyAddress;
    report->UserText = session().CurrentUser ? session().CurrentUser->employeename() : QString();
    session().CurrentReport = std::move(report);
    session().LogbookReportFlag = false;
}

void OpenSubreport(const QString& SubreportName, const QVariantList& ParameterValues)
{
    if (!session().CurrentReport)
        throw ReportError(QStringLiteral("The subreport %1 cannot be opened: no report is open.").arg(SubreportName));
    fillParameters(session().CurrentReport->subreport(SubreportName), ParameterValues);
}

void OpenBillingReport(const QString& ReportFile, const QVariantList& ParameterValues)
{
    session().CurrentReport.reset();
    std::shared_ptr<Report> report = openFile(ReportFile, QStringLiteral("Billing"), ParameterValues);
    report->NameText = ProperCase(session().CompanyName);
    report->AddressText = ProperCase(session().CompanyAddress);
    session().CurrentReport = std::move(report);
}

void OpenReportForDatabase(const QString& ReportFile, const QString& DatabaseName, const QVariantList& ParameterValues)
{
    std::shared_ptr<Report> report = openFile(ReportFile, DatabaseName, ParameterValues);
    report->NameText = session().CompanyName;
    session().CurrentReport = std::move(report);
}
