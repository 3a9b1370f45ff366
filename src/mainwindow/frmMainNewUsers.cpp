// Maintenance > User Settings (the rights editor, after a supervisor's sign-in) and
// Maintenance > Lock (the lock screen).
#include "mainwindow/frmMainNew.h"

#include "core/Session.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/ui/Prompt.h"
#include "users/frmStandBy.h"
#include "users/frmUserRights.h"

#include <QScopedValueRollback>

void frmMainNew::wireUserCommands()
{
    wireCommand(QStringLiteral("mnuUserSettings"), [this] { mnuUserSettings_Click(); });
    wireCommand(QStringLiteral("mnuLock"), [this] { mnuLock_Click(); });
}

void frmMainNew::mnuUserSettings_Click()
{
    if (!session().CurrentUser->CheckUserSettings()) {
        MsgBox(QStringLiteral("Invalid Password!"), vbOKOnly | vbInformation);
        return;
    }
    FormBase::shared<frmUserRights>().Show(true);
}

// The lock screen counts as a window open over the main window: while it is up the polls go on
// blinking their buttons but ask nothing and open nothing, or anyone at the desk could answer
// in the locked-out clerk's name.
void frmMainNew::mnuLock_Click()
{
    const QScopedValueRollback childOpen(ChildFormOpen, true);
    FormBase::shared<frmStandBy>().Show(true);
}
