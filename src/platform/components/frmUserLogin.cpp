/*
 * Log-in dialog whose object name, caption and heading come from the caller, so one window serves
 * several checks; OK does not close it without an employee code.
 */
#include "platform/components/frmUserLogin.h"

#include "platform/components/CredentialsLayout.h"
#include "platform/ui/Prompt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmUserLogin::frmUserLogin(const QString& objectName, const QString& caption, const QString& heading, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lblHeading = new QLabel(heading, this);
    txtEmployeeCode = new QLineEdit(this);
    txtEmployeeCode->setObjectName(QStringLiteral("txtEmployeeCode"));
    txtEmployeeCode->setMaxLength(20);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);

    const CredentialsLayout buttons = layOutCredentials(
        *this, lblHeading, {{tr("Employee code:"), txtEmployeeCode}, {tr("Password:"), txtPassword}}, 340);
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
}

QString frmUserLogin::employeeCode() const
{
    return txtEmployeeCode->text().trimmed();
}

// The box is cleared as it is read, so a second call returns empty text.
QString frmUserLogin::takePassword()
{
    QString password = txtPassword->text();
    txtPassword->clear();
    return password;
}

// Locks the code when a known clerk is checked again, and sends the cursor to the password.
void frmUserLogin::fixEmployeeCode(const QString& code)
{
    txtEmployeeCode->setText(code);
    txtEmployeeCode->setReadOnly(true);
    txtPassword->setFocus();
}

void frmUserLogin::accept()
{
    // Only the code is required here; an empty password goes back to the caller to judge.
    if (employeeCode().isEmpty()) {
        MsgBox(tr("Please type your employee code."), vbExclamation);
        txtEmployeeCode->setFocus();
        return;
    }
    QDialog::accept();
}
