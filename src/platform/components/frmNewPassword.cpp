#include "platform/components/frmNewPassword.h"

#include "platform/ui/Prompt.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmNewPassword::frmNewPassword(const QString& employeeName, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNewPassword"));
    setWindowTitle(tr("Choose your password"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lblHeading = new QLabel(tr("This is the first log-in of %1.\nPlease choose your password "
                               "(at least %2 characters) and type it twice.")
                                .arg(employeeName)
                                .arg(MinimumLength),
                            this);
    lblHeading->setWordWrap(true);
    txtNewPassword = new QLineEdit(this);
    txtNewPassword->setObjectName(QStringLiteral("txtNewPassword"));
    txtNewPassword->setEchoMode(QLineEdit::Password);
    txtConfirmPassword = new QLineEdit(this);
    txtConfirmPassword->setObjectName(QStringLiteral("txtConfirmPassword"));
    txtConfirmPassword->setEchoMode(QLineEdit::Password);

    auto* buttons = new QDialogButtonBox(this);
    cmdOK = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    cmdCancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    cmdOK->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* fields = new QFormLayout;
    fields->addRow(tr("New password:"), txtNewPassword);
    fields->addRow(tr("Type it again:"), txtConfirmPassword);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    setMinimumWidth(380);
    txtNewPassword->setFocus();
}

QString frmNewPassword::takePassword()
{
    QString password = txtNewPassword->text();
    txtNewPassword->clear();
    txtConfirmPassword->clear();
    return password;
}

void frmNewPassword::accept()
{
    if (txtNewPassword->text().size() < MinimumLength) {
        MsgBox(tr("The password must have at least %1 characters.").arg(MinimumLength), vbExclamation);
        txtNewPassword->setFocus();
        return;
    }
    if (txtNewPassword->text() != txtConfirmPassword->text()) {
        MsgBox(tr("The two passwords are not the same. Please type them again."), vbExclamation);
        txtNewPassword->clear();
        txtConfirmPassword->clear();
        txtNewPassword->setFocus();
        return;
    }
    QDialog::accept();
}
