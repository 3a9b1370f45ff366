/*
 * Asks for the hospital password and opens the user log only when SitePasswords accepts it. Each
 * opening starts with an empty, focused box. OK, or Enter in the box, checks the text and clears
 * the box whatever the answer; on success it unloads this window before showing the shared log
 * window.
 */
#include "users/frmPasswordEntry.h"

#include "core/Session.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Prompt.h"
#include "users/SitePasswords.h"
#include "users/frmUserLog.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

frmPasswordEntry::frmPasswordEntry()
{
    setObjectName(QStringLiteral("frmPasswordEntry"));
    setWindowTitle(QStringLiteral("Password Entry"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(twips(0, 0, 4200, 1770).size());

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twips(0, 0, 4200, 240));
    Frame1->setAutoFillBackground(true);
    QPalette band = Frame1->palette();
    band.setColor(QPalette::Window, bandBlue());
    Frame1->setPalette(band);

    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    txtPassword->setGeometry(twips(240, 480, 3720, 345));

    cmdOK = new QPushButton(QStringLiteral("Ok"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    cmdOK->setGeometry(twips(1200, 1080, 1320, 420));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    cmdCancel->setGeometry(twips(2640, 1080, 1320, 420));

    setKeyPress(txtPassword, [this](int& KeyAscii) {
        // Enter (code 13) is swallowed by setting the key to 0, so the box receives nothing of it,
        // and OK runs instead.
        if (KeyAscii == 13) {
            KeyAscii = 0;
            cmdOK_Click();
        }
    });
    connect(cmdOK, &QPushButton::clicked, this, guard([this] { cmdOK_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, guard([this] { cmdCancel_Click(); }));
}

void frmPasswordEntry::Form_Load()
{
    txtPassword->clear();
    txtPassword->setFocus();
}

void frmPasswordEntry::cmdOK_Click()
{
    QString typed = txtPassword->text();
    // check wipes the copy held in typed; the box's own text is cleared on the next line whatever
    // the answer.
    const std::optional<bool> passed = SitePasswords::check(sessionConnection(), SitePasswords::Kind::Hospital, typed);
    txtPassword->clear();
    // nullopt means no password is stored, which is told apart from a wrong one; in both cases the
    // focus returns to the emptied box for another try.
    if (!passed) {
        MsgBox(QStringLiteral("The hospital password is not set up. It is set with the program's "
                              "--set-hospital-password option."),
               vbOKOnly | vbExclamation, windowTitle());
        txtPassword->setFocus();
        return;
    }
    if (!*passed) {
        MsgBox(QStringLiteral("Invalid Password!"), vbOKOnly | vbCritical, QStringLiteral("Critical Error"));
        txtPassword->setFocus();
        return;
    }
    // When the unload is refused this window stays open and the log window is not shown.
    if (!Unload())
        return;
    FormBase::shared<frmUserLog>().Show(true);
}

void frmPasswordEntry::cmdCancel_Click()
{
    Unload();
}
