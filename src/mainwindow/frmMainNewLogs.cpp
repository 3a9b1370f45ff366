// Maintenance > User Logbook (the login sessions, after a supervisor's sign-in) and
// Maintenance > User Updates (the change log of admissions).
#include "mainwindow/frmMainNew.h"

#include "core/Session.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/ui/Prompt.h"
#include "users/frmUserLog.h"
#include "users/frmUserUpdate.h"

#include <QScopedValueRollback>

void frmMainNew::wireLogCommands()
{
    wireCommand(QStringLiteral("mnuUserlogbook"), [this] { mnuUserlogbook_Click(); });
    wireCommand(QStringLiteral("mnuUserUpdates"), [this] { mnuUserUpdates_Click(); });
}

void frmMainNew::mnuUserlogbook_Click()
{
    if (!session().CurrentUser->CheckUserSettings()) {
        MsgBox(QStringLiteral("Invalid Password!"), vbOKOnly | vbInformation);
        return;
    }
    FormBase::shared<frmUserLog>().Show(true);
}

void frmMainNew::mnuUserUpdates_Click()
{
    // The ER poll asks nothing over the list while it is open.
    const QScopedValueRollback childOpen(ChildFormOpen, true);
    FormBase::shared<frmUserUpdate>().Show(true);
}
