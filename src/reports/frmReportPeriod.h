#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/FormBase.h"

class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;

// "Report by Range": a first and a last day for one of the reports that cover a period
// (statistics, logbooks, HMO and company summaries, revoked admissions and discharges,
// transfers, watchers). The caller sets the report key ("A" to "V", "AA" to "AI") and shows the
// window. OK sends the report's preparing statement for the two days, opens the report with its
// subreports, closes the window and shows the report; Cancel and Escape close it.
//
// The two days are taken as chosen, a last day before the first included. Whatever fails
// before the report is on screen is told under "Error" with the report's name, and the window
// stays open with its days.
class frmReportPeriod : public FormBase {
    Q_OBJECT
public:
    frmReportPeriod();

    // ReportType, written before the window is shown; it stays until set again.
    void setReportType(const QString& key) { m_reportType = key; }

    ControlArray<QLabel> Label1{QStringLiteral("Label1")};
    ControlArray<QDateEdit> dtpPeriod{QStringLiteral("dtpPeriod")};
    QFrame* Line1;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void cmdOK_Click();
    void cmdCancel_Click();
    // The report file the last OK chose.
    const QString& reportFile() const { return m_reportFile; }

protected:
    void Form_Load() override;

private:
    QString m_reportType;
    QString m_reportFile;
};
