#pragma once

#include <QString>

#include <functional>

class Conn;

// What a report dialog's OK does before the viewer opens: prepare (the preparing statement,
// the opener and any subreports, given the session's connection), then the report's own
// statement, all under the hourglass while the dialog is still up, so that a report that cannot
// run leaves the clerk at the dialog rather than in front of an empty viewer. A failure is told
// once under "Error" with the report's name, and the answer is false; true when the report is
// ready for ShowReport.
bool prepareDialogReport(const QString& reportName, const std::function<void(Conn&)>& prepare);
