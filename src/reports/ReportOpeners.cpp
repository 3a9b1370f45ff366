#include "reports/ReportOpeners.h"

#include "core/Session.h"
#include "core/modFunctions.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/reporting/Report.h"

namespace {

QString countOf(qsizetype n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

// The k-th value fills the k-th parameter. A definition and its caller that do not agree are
// refused before anything runs, naming the file and both counts: a value no parameter takes, or
// a parameter left with nothing, neither a default nor (in a subreport) a parameter of the main
// report of its name to take it from, would print a report of other days or none at all.
void fillParameters(Report& report, const QVariantList& values, const QString& what, const Report* main = nullptr)
{
    const ReportDefinition& def = report.definition();
    bool fits = values.size() <= report.parameterCount();
    for (int i = int(values.size()); fits && i < report.parameterCount(); ++i) {
        const ReportParam& param = def.params.at(i);
        fits = !param.defaultValue.isEmpty() || (main && main->definition().paramIndex(param.name) >= 0);
    }
    if (!fits)
        throw ReportError(QStringLiteral("%1 (%2) takes %3, and %4 given.")
                              .arg(what, def.file, countOf(report.parameterCount(), "value", "values"),
                                   countOf(values.size(), "was", "were")));
    for (int i = 0; i < int(values.size()); ++i)
        report.setParameterValue(i, values.at(i));
}

// Opens the file; the caller makes the result current.
std::shared_ptr<Report> openFile(const QString& file, const QString& database, const QVariantList& values)
{
    std::shared_ptr<Report> report = Report::open(file);
    report->setDatabase(database);
    fillParameters(*report, values, QStringLiteral("The report %1").arg(report->definition().name));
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
    Report& main = *session().CurrentReport;
    fillParameters(main.subreport(SubreportName), ParameterValues,
                   QStringLiteral("The subreport %1 of the report %2").arg(SubreportName, main.definition().name), &main);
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
