/*
 * Shows the session's CurrentReport in a maximized viewer window. Before showing it, the window
 * runs the report if it has not yet run, passing the log sequence, the current employee code and
 * the server's time. While the window is open, the main window's ER poller is paused. Unloading
 * detaches the report, drops CurrentReport and restarts the poller. frmReportViewer adds a
 * spreadsheet export to the Desktop. ShowReport builds the chosen viewer, sets its options and
 * shows it.
 */
#include "reports/frmReportViewer.h"

#include "core/MainWindowServices.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "platform/reporting/DesktopFolder.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportViewerControl.h"
#include "platform/sql/Conn.h"
#include "platform/ui/Prompt.h"

#include <QDir>
#include <QVBoxLayout>

void switchERPoller(bool running)
{
    // This does nothing unless AllowShowNewMainForm is on and a main window is present.
    if (!siteSettings().AllowShowNewMainForm)
        return;
    if (MainWindowServices* mainWindow = mainWindowServices())
        mainWindow->setERPollerRunning(running);
}

ReportViewerWindow::ReportViewerWindow() : CRViewer1(new ReportViewerControl(this))
{
    setWindowTitle(QStringLiteral("Form1"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CRViewer1);
    resize(1000, 700);
}

void ReportViewerWindow::Form_Load()
{
    const std::shared_ptr<Report> report = session().CurrentReport;
    // There is no fallback: a missing report stops the load with a ReportError.
    if (!report)
        throw ReportError(QStringLiteral("There is no report to show."));
    // A report that already ran is not run again, so a caller's earlier run stands.
    if (!report->hasRun()) {
        Conn& conn = sessionConnection();
        report->run(conn, {session().LogSequence, session().CurrentEmployeeCode, conn.serverNow()});
    }
    switchERPoller(false);
    setWindowState(windowState() | Qt::WindowMaximized);
    CRViewer1->setReportSource(report);
    CRViewer1->Zoom(1);
    CRViewer1->setDisplayGroupTree(m_showGroupTree);
    CRViewer1->setEnableGroupTree(m_showGroupTree);
    // DirectPrint sends the report to print instead of viewing it.
    if (m_directPrint)
        CRViewer1->PrintReport();
    else
        CRViewer1->ViewReport();
}

void ReportViewerWindow::Form_Unload(int& Cancel)
{
    Q_UNUSED(Cancel)
    CRViewer1->setReportSource(nullptr);
    session().CurrentReport.reset();
    switchERPoller(true);
}

frmReportViewer::frmReportViewer()
{
    setObjectName(QStringLiteral("frmReportViewer"));
    CRViewer1->setExportHandler(guard([this] { CRViewer1_ExportButtonClicked(); }));
}

void frmReportViewer::CRViewer1_ExportButtonClicked()
{
    // The export always writes the same file name in the Desktop folder.
    const QString path = QDir(DesktopFolder()).filePath(QStringLiteral("AdmissionExportReport.xlsx"));
    CRViewer1->reportSource()->exportSpreadsheet(path);
    // The session records the exported path for later use.
    session().ReportFileName = path;
    MsgBox(QStringLiteral("Report was successfully exported to ") + path, vbOKOnly | vbInformation,
           QStringLiteral("Information"));
}

frmReportViewervbModal::frmReportViewervbModal()
{
    setObjectName(QStringLiteral("frmReportViewervbModal"));
}

void ShowReport(bool ShowGroupTree, const QString& Caption, bool DirectPrint, bool AltViewer)
{
    // The viewer is owned here and destroyed when ShowReport returns.
    std::unique_ptr<ReportViewerWindow> viewer;
    if (AltViewer)
        viewer = std::make_unique<frmReportViewervbModal>();
    else
        viewer = std::make_unique<frmReportViewer>();
    viewer->setShowGroupTree(ShowGroupTree);
    viewer->setDirectPrint(DirectPrint);
    viewer->setWindowTitle(Caption);
    viewer->Show(true);
}
