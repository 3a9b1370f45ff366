#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The current-user component's small window for an employee code and a password: the log-in
// at start-up, and the checks a window asks for again (the clerk's own, a supervisor's).
// Its object name tells which one is shown.
class frmUserLogin : public QDialog
{
    Q_OBJECT
public:
    frmUserLogin(const QString& objectName, const QString& caption, const QString& heading, QWidget* parent = nullptr);

    QLabel* lblHeading;
    QLineEdit* txtEmployeeCode;
    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    QString employeeCode() const;
    // Hands the typed password over once; the box is emptied.
    QString takePassword();
    // The clerk's own code, given by the caller and not to be changed.
    void fixEmployeeCode(const QString& code);

    void accept() override;
};
