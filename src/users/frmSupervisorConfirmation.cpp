/*
 * Builds and runs the supervisor sign-in window. Form_Load resets blnUserVerifies and empties both
 * boxes on each opening. cmdConfirm_Click sends the trimmed user name and the password to the
 * confirmation procedure, and sets the flag and unloads only when a row comes back. Command2_Click
 * unloads with the flag cleared, and each refusal goes through refuseSignIn, which keeps the
 * window open. The password is copied out of its box only inside cmdConfirm_Click and is wiped
 * when that call returns.
 */
#include "users/frmSupervisorConfirmation.h"

#include "core/Session.h"
#include "platform/sql/Conn.h"
#include "platform/suite/PasswordHash.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Prompt.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScopeGuard>

frmSupervisorConfirmation::frmSupervisorConfirmation()
{
    setObjectName(QStringLiteral("frmSupervisorConfirmation"));
    setWindowTitle(QStringLiteral("Supervisor Confirmation"));
    // A dialog without a close box: it closes through Confirm or Cancel only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(makeFont(QStringLiteral("Tahoma"), 8.25, false));
    setFixedSize(twips(0, 0, 4680, 2370).size());

    // One borderless frame covers the whole form and parents every control, the title band
    // included.
    FrmPasswordConfirm = new QFrame(this);
    FrmPasswordConfirm->setObjectName(QStringLiteral("FrmPasswordConfirm"));
    FrmPasswordConfirm->setFrameShape(QFrame::NoFrame);
    FrmPasswordConfirm->setGeometry(twips(0, 0, 4680, 2370));

    Frame1 = new QFrame(FrmPasswordConfirm);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twips(0, 0, 4680, 435));
    paintBand(*Frame1, bandBlue(), Qt::white);
    Label4 = new QLabel(QStringLiteral("Supervisor Confirmation"), Frame1);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(twips(0, 60, 4680, 315));
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setFont(makeFont(QStringLiteral("Tahoma"), 9.75, true));
    paintBand(*Label4, bandBlue(), Qt::white);

    Label2 = new QLabel(QStringLiteral("UserName :"), FrmPasswordConfirm);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twips(240, 690, 1215, 285));
    txtUserID = new QLineEdit(FrmPasswordConfirm);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtUserID->setMaxLength(20);
    txtUserID->setGeometry(twips(1500, 660, 2895, 315));

    Label3 = new QLabel(QStringLiteral("Password :"), FrmPasswordConfirm);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(twips(240, 1110, 1215, 285));
    txtAccessCode = new QLineEdit(FrmPasswordConfirm);
    txtAccessCode->setObjectName(QStringLiteral("txtAccessCode"));
    txtAccessCode->setEchoMode(QLineEdit::Password);
    txtAccessCode->setGeometry(twips(1500, 1080, 2895, 315));

    cmdConfirm = new QPushButton(QStringLiteral("Confirm"), FrmPasswordConfirm);
    cmdConfirm->setObjectName(QStringLiteral("cmdConfirm"));
    cmdConfirm->setGeometry(twips(1500, 1680, 1380, 420));
    // Enter in the boxes confirms, as in every sign-in of the program.
    cmdConfirm->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("Cancel "), FrmPasswordConfirm);
    Command2->setObjectName(QStringLiteral("Command2"));
    // Cancel never becomes the default when it has focus, so Enter stays with Confirm. It is also
    // registered as the form's cancel button.
    Command2->setAutoDefault(false);
    Command2->setGeometry(twips(3015, 1680, 1380, 420));
    setCancelButton(Command2);

    // Tab runs from the user name to the password, then Confirm, then Cancel.
    setTabOrder(txtUserID, txtAccessCode);
    setTabOrder(txtAccessCode, cmdConfirm);
    setTabOrder(cmdConfirm, Command2);

    connect(cmdConfirm, &QPushButton::clicked, this, guard([this] { cmdConfirm_Click(); }));
    connect(Command2, &QPushButton::clicked, this, guard([this] { Command2_Click(); }));
}

void frmSupervisorConfirmation::Form_Load()
{
    blnUserVerifies = false;
    txtUserID->clear();
    txtAccessCode->clear();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    txtUserID->setFocus();
}

void frmSupervisorConfirmation::cmdConfirm_Click()
{
    // Whatever the outcome, the password leaves the box and is wiped.
    QString password = txtAccessCode->text();
    // The guard runs on each return below, so the box is emptied and the copy wiped on refusal and
    // on success alike.
    const auto forget = qScopeGuard([&] {
        txtAccessCode->clear();
        PasswordHash::wipe(password);
    });
    const QString userName = txtUserID->text().trimmed();
    // A blank or all-space user name is refused before any database call.
    if (userName.isEmpty()) {
        refuseSignIn();
        return;
    }
    const Recordset supervisor =
        sessionConnection().proc(QStringLiteral("Patient_Data..sp_Adm_SupervisorConfirmation"), {userName, password});
    // Every empty recordset is treated as the same single refusal, whatever its cause.
    if (supervisor.isEmpty()) {
        refuseSignIn();
        return;
    }
    // The flag is set before Unload, so the caller reads true once the modal Show returns.
    blnUserVerifies = true;
    Unload();
}

void frmSupervisorConfirmation::Command2_Click()
{
    blnUserVerifies = false;
    Unload();
}

void frmSupervisorConfirmation::refuseSignIn()
{
    // Only the password box is emptied, so the user name stays for the next try. Focus then goes
    // to the user name box when it is blank, otherwise to the password box.
    txtAccessCode->clear();
    MsgBox(QStringLiteral("Invalid user name or password, or the user is not a supervisor."), vbOKOnly | vbExclamation,
           windowTitle());
    (txtUserID->text().trimmed().isEmpty() ? txtUserID : txtAccessCode)->setFocus();
}
