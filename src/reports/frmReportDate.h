#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/FormBase.h"

class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;

// "Report Date Entry": one date for one of the daily census, list and statistics reports.
// The caller sets the report key ("A" to "Q") and, for the patient-type report "M", the case
// type, then shows the window. OK sends the report's preparing statements for the date, opens
// the report with its subreports, closes the window and shows the report; Cancel closes it.
//
// Whatever fails before the report is on screen (a statement, a missing or refused definition,
// a report that cannot run) is told under "Error" with the report's name, and the window stays
// open with its date.
class frmReportDate : public FormBase {
    Q_OBJECT
public:
    frmReportDate();

    // ReportType and CaseType, written before the window is shown; they stay until set again.
    void setReportType(const QString& key) { m_reportType = key; }
    void setCaseType(const QString& caseType) { m_caseType = caseType; }

    QDateEdit* dtpReportDate;
    ControlArray<QPushButton> cmdOptions{QStringLiteral("cmdOptions")};
    QLabel* Label1;
    QFrame* Line1;

    void cmdOptions_Click(int Index);
    // The report file the last OK chose.
    const QString& reportFile() const { return m_reportFile; }

protected:
    void Form_Load() override;

private:
    void runReport();

    QString m_reportType;
    QString m_caseType;
    QString m_reportFile;
};
