// The patient inquiry of the highlighted admission, and the commands on the highlighted room:
// its status, its information card and the recount of every room's free beds.
#include "mainwindow/frmMainNew.h"

#include "core/HandOver.h"
#include "core/Session.h"
#include "platform/components/clsAdmission.h"
#include "platform/sql/Conn.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/Prompt.h"
#include "rooms/frmPatientInfo.h"
#include "rooms/frmRoomInfo.h"
#include "rooms/frmRoomStatus.h"

#include <QScopedValueRollback>

void frmMainNew::wireRoomCommands()
{
    wireCommand(QStringLiteral("mnuAdmissionViewPxInfo"), [this] { mnuAdmissionViewPxInfo_Click(); });
    wireCommand(QStringLiteral("mnuRoomUpdate"), [this] { mnuRoomUpdate_Click(); });
    wireCommand(QStringLiteral("mnuRoomViewInfo"), [this] { mnuRoomViewInfo_Click(); });
    wireCommand(QStringLiteral("mnuRecomputeRooms"), [this] { mnuRecomputeRooms_Click(); });
}

void frmMainNew::grdPatient_DblClick()
{
    runCommand(handOver().PatientViewActive ? QStringLiteral("mnuAdmissionViewPxInfo") : QStringLiteral("mnuRoomViewInfo"));
}

void frmMainNew::mnuAdmissionViewPxInfo_Click()
{
    if (IsConfidentialPatient()) {
        MsgBox(QStringLiteral("You do not have permission to view this patient."), vbOKOnly | vbInformation,
               QStringLiteral("Message"));
        return;
    }
    // Without the admission opened for this station the card would show another one.
    if (!ValidateSelectedPatient())
        return;
    // The card's admission is this station's only while the card is open.
    const SelectedAdmissionHold hold;
    frmPatientInfo& card = FormBase::shared<frmPatientInfo>();
    card.setBlacklisted(IsBlacklisted());
    const QScopedValueRollback childOpen(ChildFormOpen, true);
    card.Show(true);
}

void frmMainNew::mnuRoomUpdate_Click()
{
    if (!LoadSelectedRoom())
        return;
    const QScopedValueRollback childOpen(ChildFormOpen, true);
    FormBase::shared<frmRoomStatus>().Show(true);
}

void frmMainNew::mnuRoomViewInfo_Click()
{
    if (!LoadSelectedRoom())
        return;
    const QScopedValueRollback childOpen(ChildFormOpen, true);
    FormBase::shared<frmRoomInfo>().Show(true);
}

void frmMainNew::mnuRecomputeRooms_Click()
{
    {
        const HourglassCursor hourglass;
        sessionConnection().proc(QStringLiteral("Patient_Data..sp_Adm_RecomputeRoom"));
    }
    MsgBox(QStringLiteral("Rooms are Recomputed"), vbOKOnly | vbInformation);
}
