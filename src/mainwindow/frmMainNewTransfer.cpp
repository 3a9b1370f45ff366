// Room Transfer: the highlighted admission moves to another room in the transfer window,
// unless a nurse station still has a request of the admission to process.
#include "mainwindow/frmMainNew.h"

#include "core/HandOver.h"
#include "core/PendingRequest.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "platform/components/clsAdmission.h"
#include "platform/sql/Conn.h"
#include "platform/ui/Prompt.h"
#include "rooms/frmRoomTransfer.h"

#include <QScopedValueRollback>

void frmMainNew::wireTransferCommands()
{
    wireCommand(QStringLiteral("mnuAdmissionTransfer"), [this] { mnuAdmissionTransfer_Click(); });
}

void frmMainNew::CheckWithPendingRequest()
{
    const std::optional<QString> station = ::PendingRequestStation(sessionConnection(), handOver().CurrentIDNum.trimmed());
    PendingRequestFound = station.has_value();
    this->PendingRequestStation = station.value_or(QString());
}

void frmMainNew::mnuAdmissionTransfer_Click()
{
    // One transfer at a time: the open window comes to the front with what it holds.
    frmRoomTransfer& window = FormBase::shared<frmRoomTransfer>();
    if (window.isLoaded()) {
        window.Show();
        return;
    }
    if (!ValidateSelectedPatient())
        return;
    {
        // The window opens the admission for itself; the main window's hold ends here.
        const SelectedAdmissionHold hold;
        if (!siteSettings().AllowRoomTransferWithPendingRequest.toBool()) {
            CheckWithPendingRequest();
            if (PendingRequestFound) {
                MsgBox(QStringLiteral("Please contact station '") + this->PendingRequestStation
                           + QStringLiteral("' to cancel/process pending request before transferring patient."),
                       vbOKOnly | vbInformation);
                return;
            }
        }
    }
    const QScopedValueRollback childOpen(ChildFormOpen, true);
    window.Show();
}
