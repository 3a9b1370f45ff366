#pragma once

#include "platform/ui/PickListForm.h"

class QGroupBox;

// "Recommended Rooms": the rooms with free beds of a reservation's accommodation (or of its
// room's), with accommodation, station, free beds and rate. "&Reserve", Enter or a double-click
// take the room; Cancel and Escape leave none.
//
// The caller sets ReservationNum, shows the window modally and reads strRoomID: the room taken,
// or empty.
class frmRecommendedRooms : public PickListForm
{
    Q_OBJECT
public:
    frmRecommendedRooms();

    QString ReservationNum;
    QString strRoomID;

    QGroupBox* fraDispWinFrame = nullptr;
    QTableWidget* const grdReservation = grdDispWindow;

protected:
    Recordset LoadRows(const QString& filter) override;
    void rowPicked(const QStringList& row) override;
    void Form_Load() override;
    void Form_Activate() override;
};
