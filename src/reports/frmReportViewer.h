#pragma once

#include "platform/ui/FormBase.h"

class ReportViewerControl;

// The ER poller's question must not come up over a report: with AllowShowNewMainForm on, the
// report viewers stop the main window's poller while they are open.
void switchERPoller(bool running);

// A window showing the session's CurrentReport in the viewer control, filling the window.
// Each ShowReport makes a new one. While it is open, with AllowShowNewMainForm on, the main
// window's ER poller is stopped; closing it releases the report.
class ReportViewerWindow : public FormBase {
    Q_OBJECT
public:
    ReportViewerWindow();

    void setShowGroupTree(bool show) { m_showGroupTree = show; }
    void setDirectPrint(bool print) { m_directPrint = print; }

    ReportViewerControl* CRViewer1;

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    bool m_showGroupTree = false;
    bool m_directPrint = false;
};

// Its export writes "AdmissionExportReport.xlsx" on the user's Desktop.
class frmReportViewer : public ReportViewerWindow {
    Q_OBJECT
public:
    frmReportViewer();

private:
    void CRViewer1_ExportButtonClicked();
};

// The same window; its export asks for the file.
class frmReportViewervbModal : public ReportViewerWindow {
    Q_OBJECT
public:
    frmReportViewervbModal();
};

// Shows CurrentReport in a new viewer (frmReportViewervbModal when AltViewer), printing it at
// once when DirectPrint; returns when the window has closed.
void ShowReport(bool ShowGroupTree, const QString& Caption, bool DirectPrint, bool AltViewer);
