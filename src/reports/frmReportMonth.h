#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/FormBase.h"

#include <QDate>

class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;

// The month a monthly report covers, worked out from any day of it.
struct ReportMonth
{
    QString firstDay;    // mm/dd/yyyy
    QString lastDay;     // mm/dd/yyyy
    int dayCount = 0;    // 28 to 31
    QString monthText;   // "Report Month: " and the month in English, "February, 2016"
};
ReportMonth reportMonthOf(const QDate& day);

// "Monthly Report": a month for one of the monthly census, statistics and list reports. The
// caller sets the report's title (and, for the patient-type report, the case type), then shows
// the window; the title is its caption. OK sends the report's preparing statement for the
// month, opens the report, closes the window and shows the report; Cancel, where the focus
// starts, closes it. A title the catalogue does not know runs nothing and leaves the window
// open; a failure is told under "Error" with the report's name, and the window stays open.
class frmReportMonth : public FormBase {
    Q_OBJECT
public:
    frmReportMonth();

    // ReportType and CaseType, written before the window is shown; they stay until set again.
    void setReportType(const QString& title) { m_reportType = title; }
    void setCaseType(const QString& caseType) { m_caseType = caseType; }

    QLabel* Label1;
    QDateEdit* dtpReportDate;
    ControlArray<QPushButton> cmdOptions{QStringLiteral("cmdOptions")};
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
