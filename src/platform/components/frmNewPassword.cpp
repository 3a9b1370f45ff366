/*
 * Dialog for a clerk's first log-in that will not close until the password is long enough and
 * typed twice alike; takePassword then hands it over and empties both boxes.
 */
#include "platform/components/frmNewPassword.h"

#include "platform/components/CredentialsLayout.h"
#include "platform/ui/Prompt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
    txtNewPassword = new QLineEdit(this);
    txtNewPassword->setObjectName(QStringLiteral("txtNewPassword"));
    txtNewPassword->setEchoMode(QLineEdit::Password);
    txtConfirmPassword = new QLineEdit(this);
    txtConfirmPassword->setObjectName(QStringLiteral("txtConfirmPassword"));
    txtConfirmPassword->setEchoMode(QLineEdit::Password);

    const CredentialsLayout buttons = layOutCredentials(
        *this, lblHeading, {{tr("New password:"), txtNewPassword}, {tr("Type it again:"), txtConfirmPassword}}, 380);
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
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
    // Length is counted in QString units, so with MinimumLength 8 a 7-character entry is refused;
    // the boxes keep their text for correction.
    if (txtNewPassword->text().size() < MinimumLength) {
        MsgBox(tr("The password must have at least %1 characters.").arg(MinimumLength), vbExclamation);
        txtNewPassword->setFocus();
        return;
    }
    if (txtNewPassword->text() != txtConfirmPassword->text()) {
        MsgBox(tr("The two passwords are not the same. Please type them again."), vbExclamation);
        // On a mismatch both boxes are emptied, since with masked echo the clerk cannot see which
        // one is wrong.
        txtNewPassword->clear();
        txtConfirmPassword->clear();
        txtNewPassword->setFocus();
        return;
    }
    // Only an entry that passes both checks closes the dialog as Accepted.
    QDialog::accept();
}
