#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/PickListForm.h"

#include <QDateTime>

class QGroupBox;

// "Pending Room Reservation": the reservations still to come, open and not past their end (or
// without one), whose last name begins with the search text, the earliest start first.
//
// "&New Reservation" always shows; the other commands show while a reservation is current.
// New opens the room reservation window on a new reservation, "&Revoke Reservation" on the
// current one to revoke it, "&Edit Recomendation" (or Enter, a double-click in the grid) to
// change it. "&View Recomended Room" lists the rooms with free beds for the current
// reservation; the room reserved there opens the reservation to be changed, with that room.
// Each of these closes the list first; the reservation window's Cancel brings it back afresh.
// Escape presses Cancel.
class frmPendingRoomReservation : public PickListForm
{
    Q_OBJECT
public:
    frmPendingRoomReservation();

    QLabel* Label1 = nullptr;
    QLineEdit* const txtSearch = txtSearchStr;
    QPushButton* cmdFind = nullptr;
    QGroupBox* fraDispWinFrame = nullptr;
    QTableWidget* const grdReservation = grdDispWindow;
    // 0 View Recomended Room, 1 Cancel, 2 New Reservation, 3 Edit Recomendation, 4 Revoke Reservation.
    ControlArray<QPushButton> cmdOptions{QStringLiteral("cmdOptions")};

    void cmdFind_Click();
    void cmdOptions_Click(int Index);

protected:
    Recordset LoadRows(const QString& filter) override;
    void searchTextChanged() override;
    void gridLoaded(int rows) override;
    void rowPicked(const QStringList& row) override;
    void Form_Load() override;

private:
    void showCommands();
    // The reservation number of the current row; empty without one.
    QString currentReservation() const;
    // Closes the list, then shows the room reservation window in the mode.
    void openReservation(const QString& mode, const QString& number, const QString& room = {});

    // The server time the list counts from, read as it opens.
    QDateTime m_now;
};
