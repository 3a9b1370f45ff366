/*
 * Builds the grey lock window and the way out of it. Loading it hides the main window's controls
 * and centres it on the primary screen. Form_QueryUnload refuses a close from the window's control
 * menu, which leaves cmdOK_Click as the way back. That method checks the unlock through the
 * session's current user, and the main window's controls come back only after a successful Unload.
 */
#include "users/frmStandBy.h"

#include "core/MainWindowServices.h"
#include "core/Session.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Prompt.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

frmStandBy::frmStandBy()
{
    setObjectName(QStringLiteral("frmStandBy"));
    // No caption, title bar or close box; a fixed border; above every other window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(twips(0, 0, 4110, 1020).size());
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(grey);

    Label1 = new QLabel(QStringLiteral("Admission Module"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(makeFont(QStringLiteral("Arial"), 12, false));
    Label1->setGeometry(twips(0, 60, 4110, 375));
    paintBand(*Label1, QColor(0x80, 0x80, 0x80), Qt::white);

    cmdOK = new QPushButton(QStringLiteral("&Unlock"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(makeFont(QStringLiteral("Arial"), 12, false));
    cmdOK->setGeometry(twips(0, 480, 4110, 540));

    connect(cmdOK, &QPushButton::clicked, this, guard([this] { cmdOK_Click(); }));
}

void frmStandBy::Form_Load()
{
    // Without a main window this step is skipped, and the lock still opens.
    if (MainWindowServices* main = mainWindowServices())
        main->HideControls();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmStandBy::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    // Only Unlock opens the workstation again.
    if (UnloadMode == vbFormControlMenu)
        Cancel = 1;
}

void frmStandBy::cmdOK_Click()
{
    clsCurrentUser& clerk = *session().CurrentUser;
    // The check runs ValidateUserID on the current user's own employee code. An empty result
    // counts as a refusal: the message shows and the lock stays up.
    if (clerk.ValidateUserID(clerk.EmployeeCode(), false).isEmpty()) {
        MsgBox(QStringLiteral("Invalid Password!"), vbOKOnly | vbCritical);
        return;
    }
    // If the unload is refused, the controls stay hidden, so the main window never shows behind a
    // lock that is still open.
    if (!Unload())
        return;
    if (MainWindowServices* main = mainWindowServices())
        main->ShowControls();
}
