// Admit a Non - Patient and Discharge a Non - Patient: the watcher window for the highlighted
// admission's patient.
#include "mainwindow/frmMainNew.h"

#include "core/HandOver.h"
#include "core/Session.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/ui/Prompt.h"
#include "rooms/frmWatcher.h"

#include <QScopedValueRollback>

void frmMainNew::wireWatcherCommands()
{
    wireCommand(QStringLiteral("mnuAdmitNonPatient"), [this] { mnuAdmitNonPatient_Click(); });
    wireCommand(QStringLiteral("mnuDischargeNonPatient"), [this] { mnuDischargeNonPatient_Click(); });
}

void frmMainNew::mnuAdmitNonPatient_Click()
{
    openWatcherWindow(true);
}

void frmMainNew::mnuDischargeNonPatient_Click()
{
    openWatcherWindow(false);
}

// The watcher window opens without blocking the main window; it takes its mode and its patient
// as it opens. A failing step is told as "Application Error" with the command and the step.
void frmMainNew::openWatcherWindow(bool admit)
{
    const char* handler = admit ? "mnuAdmitNonPatient_Click" : "mnuDischargeNonPatient_Click";
    int line = 1;
    try {
        handOver().CurrentIDNum = GetSelectedIDNum();
        if (handOver().CurrentIDNum.trimmed().isEmpty())
            return;
        line = 2;
        const QScopedValueRollback childOpen(ChildFormOpen, true);
        line = 3;
        handOver().WatcherDischargeMode = admit;
        handOver().WatcherRoomPreset = false;
        line = 4;
        const Recordset rs = sessionConnection().query(
            QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ? LIMIT 1"), {handOver().CurrentIDNum});
        if (rs.isEmpty())
            throw DbError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                         "Requested operation requires a current record."));
        frmWatcher& window = FormBase::shared<frmWatcher>();
        window.setHospNumWatcher(rs.textOrEmpty(QStringLiteral("HospNum")));
        line = 5;
        window.Show(false);
    } catch (const DbError& error) {
        MsgBox(error.description() + QStringLiteral("\nin Admission.frmMainNew.") + QLatin1String(handler)
                   + QStringLiteral(" at line ") + QString::number(line),
               vbOKOnly | vbExclamation, QStringLiteral("Application Error"));
    }
}
