/*
 * Builds the transfer-password window and checks what is typed. Form_Load empties the box on each
 * opening. Ok, or Enter in the box, runs cmdOption_Click(0), which asks SitePasswords about the
 * transfer kind and closes only on a match. Cancel, index 1, clears the result and closes, and
 * Form_QueryUnload refuses a close from the control menu.
 */
#include "users/frmTransferPassword.h"

#include "core/Session.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Prompt.h"
#include "users/SitePasswords.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

frmTransferPassword::frmTransferPassword()
{
    setObjectName(QStringLiteral("frmTransferPassword"));
    setWindowTitle(QStringLiteral("Password"));
    // A title bar without a close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twips(0, 0, 3960, 1500).size());

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(18, 18));
    Image1->setGeometry(twips(120, 150, 270, 270));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    txtPassword->setGeometry(twips(480, 120, 3360, 345));
    Label1 = new QLabel(QStringLiteral("DRIM-KORVIS"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(makeFont(QStringLiteral("Arial"), 6.75, false, true));
    Label1->setGeometry(twips(120, 1080, 1500, 255));

    const QString captions[] = {QStringLiteral("&Ok"), QStringLiteral("&Cancel")};
    // Index 0 is Ok and index 1 is Cancel. Each button sits 1200 twips to the right of the last,
    // so the left edges are 1560 and 2760.
    for (int index = 0; index < 2; ++index) {
        cmdOption[index] = new QPushButton(captions[index], this);
        cmdOption[index]->setObjectName(QStringLiteral("cmdOption%1").arg(index));
        cmdOption[index]->setAutoDefault(false);
        cmdOption[index]->setGeometry(twips(1560 + index * 1200, 600, 1140, 375));
        connect(cmdOption[index], &QPushButton::clicked, this, guard([this, index] { cmdOption_Click(index); }));
    }
    setKeyPress(txtPassword, [this](int& KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            cmdOption_Click(0);
        }
    });
}

void frmTransferPassword::Form_Load()
{
    txtPassword->clear();
    txtPassword->setFocus();
}

void frmTransferPassword::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    // Only the two buttons close it.
    if (UnloadMode == vbFormControlMenu)
        Cancel = 1;
}

void frmTransferPassword::cmdOption_Click(int Index)
{
    if (Index == 0) {
        QString typed = txtPassword->text();
        // check returns no value when no transfer password is set up, and value_or(false) makes
        // that case read as a refusal through Valid.
        const std::optional<bool> passed = SitePasswords::check(sessionConnection(), SitePasswords::Kind::Transfer, typed);
        m_valid = passed.value_or(false);
        // Both refusals return before Unload, so the window stays open with the typed text still
        // in the box.
        if (!passed) {
            MsgBox(QStringLiteral("The transfer password is not set up. It is set with the program's "
                                  "--set-transfer-password option."),
                   vbOKOnly | vbExclamation);
            return;
        }
        if (!m_valid) {
            MsgBox(QStringLiteral("Invalid Password!"), vbOKOnly | vbInformation);
            return;
        }
    } else {
        // Any index other than 0 counts as Cancel.
        m_valid = false;
    }
    Unload();
}
