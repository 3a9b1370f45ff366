/*
 * Runs a dialog's preparing step, then the current report, under an hourglass. Database and
 * standard errors are caught into one message that is shown only after the hourglass is gone. The
 * run is given the session's log sequence, the employee code and the server's time.
 */
#include "reports/ReportDialogRun.h"

#include "core/Session.h"
#include "platform/reporting/Report.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/Prompt.h"

#include <optional>

bool prepareDialogReport(const QString& reportName, const std::function<void(Conn&)>& prepare)
{
    std::optional<QString> failure;
    {
        HourglassCursor hourglass;
        try {
            Conn& conn = sessionConnection();
            prepare(conn);
            // The opener called inside prepare is what makes the report current, so prepare must
            // come first.
            session().CurrentReport->run(conn, {session().LogSequence, session().CurrentEmployeeCode, conn.serverNow()});
        } catch (const DbError& e) {
            failure = e.description();
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
    }
    // The hourglass is gone before the message, and before the dialog unloads.
    if (failure) {
        MsgBox(*failure + QStringLiteral("\n\nReport: ") + reportName, vbOKOnly | vbCritical, QStringLiteral("Error"));
        return false;
    }
    return true;
}
