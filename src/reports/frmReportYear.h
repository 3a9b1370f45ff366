#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/FormBase.h"

class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;

// "Report Year": a year for the yearly patients by area ("A", the one key). OK sends the
// yearly statement for the year's first and last day, opens the report, closes the window and
// shows the report; Enter presses OK, Escape Cancel. Any other key runs nothing.
class frmReportYear : public FormBase {
    Q_OBJECT
public:
    frmReportYear();

    // ReportType, written before the window is shown; it stays until set again.
    void setReportType(const QString& key) { m_reportType = key; }

    ControlArray<QPushButton> cmdOptions{QStringLiteral("cmdOptions")};
    QDateEdit* dtpReportMonth;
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
    QString m_reportFile;
};
