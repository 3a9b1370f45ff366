/*
 * Produces an admission's data sheet in two stages: prepareSheet has the database fill this
 * session's row and confirms that one exists, then PrintDataSheet sends the sheet either to the
 * shared label viewer or to the DataSheet report. The session's LogSequence ties the prepared row
 * to this session, and the site settings choose the road and the report file.
 */
#include "reports/modDataSheet.h"

#include "core/HandOver.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/sql/Conn.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/Prompt.h"
#include "reports/ReportFiles.h"
#include "reports/ReportOpeners.h"
#include "reports/frmCRViewer.h"
#include "reports/frmReportViewer.h"

#include <QVariantList>

#include <optional>

DataSheetPrintMode dataSheetPrintMode(const QString& letter)
{
    // The match is exact: "S" prints at once, while "s", " S" or an empty letter all show the
    // sheet.
    return letter == QLatin1String("S") ? DataSheetPrintMode::PrintAtOnce : DataSheetPrintMode::Show;
}

namespace {

// Fills this session's row of the sheet; false when the admission has no row to fill it from.
bool prepareSheet(const QString& idNum, const QString& ageText)
{
    Conn& conn = sessionConnection();
    conn.callProc(QStringLiteral("Patient_Data..sp_Adm_PatientData"), {idNum.trimmed(), ageText, session().LogSequence});
    // The check looks only for some row under this session's LogSequence; the selected IDNum
    // column is not compared with the admission asked for.
    return !conn.query(QStringLiteral("SELECT IDNum FROM Patient_Data.tbAdmDataSheet WHERE LogSequence = ?"),
                       {session().LogSequence})
                .isEmpty();
}

} // namespace

void PrintDataSheet(const QString& IDNum, const QString& AgeText, DataSheetPrintMode PrintMode)
{
    // The sheet is prepared under the arrow; only the report road with the With Barcode option
    // on leaves the pointer as the caller shows it.
    std::optional<ArrowCursor> arrow;
    if (siteSettings().AllowBarcode || !handOver().WithBarcode)
        arrow.emplace();
    if (!prepareSheet(IDNum, AgeText)) {
        MsgBox(QStringLiteral("The admission %1 was not found; there is no data sheet to print.").arg(IDNum.trimmed()),
               vbOKOnly | vbExclamation, QStringLiteral("Data Sheet"));
        return;
    }
    if (siteSettings().AllowBarcode) {
        handOver().CRViewerMode = 0;
        frmCRViewer& viewer = FormBase::shared<frmCRViewer>();
        if (viewer.isLoaded())
            viewer.Reload();
        else
            viewer.Show(false);
        return;
    }
    QString file;
    // At TRUV the report always receives two values, the second an empty string when no user is
    // signed in.
    QVariantList values{session().CompanyAddress};
    if (siteSettings().ClientName == QLatin1String("TRUV")) {
        file = ShippedReportPath(QStringLiteral("DataSheet"));
        values.append(session().CurrentUser ? session().CurrentUser->employeename() : QString());
    } else {
        file = ReportFilePath(QStringLiteral("DataSheet"));
    }
    OpenReport(file, values);
    ShowReport(false, QStringLiteral("Data Sheet"), PrintMode == DataSheetPrintMode::PrintAtOnce, false);
}
