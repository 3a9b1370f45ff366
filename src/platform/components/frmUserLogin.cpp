#include "platform/components/frmUserLogin.h"

#include "platform/ui/Prompt.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmUserLogin::frmUserLogin(const QString& objectName, const QString& caption, const QString& heading, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lblHeading = new QLabel(heading, this);
    lblHeading->setWordWrap(true);
    txtEmployeeCode = new QLineEdit(this);
    txtEmployeeCode->setObjectName(QStringLiteral("txtEmployeeCode"));
    txtEmployeeCode->setMaxLength(20);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);

    auto* buttons = new QDialogButtonBox(this);
    cmdOK = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    cmdCancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    cmdOK->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* fields = new QFormLayout;
    fields->addRow(tr("Employee code:"), txtEmployeeCode);
    fields->addRow(tr("Password:"), txtPassword);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    setMinimumWidth(340);
    txtEmployeeCode->setFocus();
}

QString frmUserLogin::employeeCode() const
{
    return txtEmployeeCode->text().trimmed();
}

QString frmUserLogin::takePassword()
{
    QString password = txtPassword->text();
    txtPassword->clear();
    return password;
}

void frmUserLogin::fixEmployeeCode(const QString& code)
{
    txtEmployeeCode->setText(code);
    txtEmployeeCode->setReadOnly(true);
    txtPassword->setFocus();
}

void frmUserLogin::accept()
{
    if (employeeCode().isEmpty()) {
        MsgBox(tr("Please type your employee code."), vbExclamation);
        txtEmployeeCode->setFocus();
        return;
    }
    QDialog::accept();
}
