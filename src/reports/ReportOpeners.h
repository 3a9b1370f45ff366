#pragma once

#include <QString>
#include <QVariantList>

// The report openers. Each reads a definition file, makes it the session's CurrentReport
// (only once the file has opened: a failure keeps the report that was current), writes its
// document texts, sets the database its statements name as {db}, and gives its parameters the
// caller's values: the k-th parameter element k-1; a parameter given no value keeps the file's
// default. More values than parameters, or a parameter left without a value (in a subreport,
// one the main report has no parameter of that name for), is refused naming the file and both
// counts. The report reads through the session's own connection when it is shown: no log-on,
// no password. Failures raise ReportError to the caller.

// Database "Patient_Data"; hospital name, address and the user's name; clears LogbookReportFlag.
void OpenReport(const QString& ReportFile, const QVariantList& ParameterValues);
// A subreport of CurrentReport gets its own values; the main report is left as it is.
void OpenSubreport(const QString& SubreportName, const QVariantList& ParameterValues);
// Releases CurrentReport first; database "Billing"; name and address in proper case, no user.
void OpenBillingReport(const QString& ReportFile, const QVariantList& ParameterValues);
// The named database; the hospital's name alone.
void OpenReportForDatabase(const QString& ReportFile, const QString& DatabaseName, const QVariantList& ParameterValues);
