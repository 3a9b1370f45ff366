// Room Reservation: a new reservation, the reservation list to edit or cancel one, and the
// pending reservations. Each sets the reservation mode the windows hand on.
#include "mainwindow/frmMainNew.h"

#include "core/HandOver.h"
#include "rooms/frmPendingRoomReservation.h"
#include "rooms/frmReservationList.h"
#include "rooms/frmRoomReservation.h"

#include <QScopedValueRollback>

void frmMainNew::wireReservations()
{
    wireCommand(QStringLiteral("mnuNewReservation"), [this] { mnuNewReservation_Click(); });
    wireCommand(QStringLiteral("mnuEditReservation"), [this] { mnuEditReservation_Click(); });
    wireCommand(QStringLiteral("mnuCancelReservation"), [this] { mnuCancelReservation_Click(); });
    wireCommand(QStringLiteral("mnuPendingRoomReservation"), [this] { mnuPendingRoomReservation_Click(); });
}

void frmMainNew::mnuNewReservation_Click()
{
    handOver().MenuReservationMode = QStringLiteral("NEW");
    const QScopedValueRollback childOpen(ChildFormOpen, true);
    frmRoomReservation& window = FormBase::shared<frmRoomReservation>();
    window.ReservationMode = handOver().MenuReservationMode;
    window.RoomID.clear();
    window.Show(true);
}

void frmMainNew::mnuEditReservation_Click()
{
    showReservationList(QStringLiteral("EDIT"));
}

void frmMainNew::mnuCancelReservation_Click()
{
    showReservationList(QStringLiteral("CANCEL"));
}

// The list opens the reservation window, without blocking, for the reservation taken.
void frmMainNew::showReservationList(const QString& mode)
{
    const QScopedValueRollback childOpen(ChildFormOpen, true);
    handOver().MenuReservationMode = mode;
    FormBase::shared<frmReservationList>().Show(true);
}

void frmMainNew::mnuPendingRoomReservation_Click()
{
    const QScopedValueRollback childOpen(ChildFormOpen, true);
    handOver().MenuReservationMode = QStringLiteral("CANCEL");
    FormBase::shared<frmPendingRoomReservation>().Show(true);
}
