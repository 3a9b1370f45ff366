#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/FormBase.h"

#include <QVariant>

class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Admitting Statistic": a first and a last day and all clerks or one, for the admission
// statistics by user. The pickers open on the first of the month and today, with all clerks.
// "Specific" opens the clerk's code box and its "..." button: a code is looked up when the box
// is left (its name shown beside it, "Invalid Code!" keeping the focus in the box), "..." picks
// from the clerks. OK opens the report, closes the window and shows the report; Cancel closes it.
class frmReportRange : public FormBase {
    Q_OBJECT
public:
    frmReportRange();

    // ReportType: the main window's 1. Kept, and used for nothing else.
    QVariant ReportType;

    QFrame* Frame1;
    ControlArray<QLabel> label2{QStringLiteral("label2")};
    ControlArray<QGroupBox> fmeDepartment{QStringLiteral("fmeDepartment")};
    ControlArray<QLabel> Label1{QStringLiteral("Label1")};
    QLabel* Label3;
    QDateEdit* dtpReportDate;
    QDateEdit* dtpEndDate;
    ControlArray<QRadioButton> optButton{QStringLiteral("optButton")};
    ControlArray<QLineEdit> txtUserID{QStringLiteral("txtUserID")};
    ControlArray<QPushButton> cmdHelp{QStringLiteral("cmdHelp")};
    ControlArray<QPushButton> cmdOptions{QStringLiteral("cmdOptions")};
    ControlArray<QFrame> Line1{QStringLiteral("Line1")};

    void cmdOptions_Click(int Index);
    void cmdHelp_Click(int Index);
    void optButton_Click(int Index);
    // The report file the last OK chose.
    const QString& reportFile() const { return m_reportFile; }

protected:
    void Form_Load() override;

private:
    void txtUserID_KeyPress(int Index, int& KeyAscii);
    bool txtUserID_Validate(int Index);
    void takeUser(const QString& code, const QString& name);
    void runReport();

    QString m_reportFile;
};
