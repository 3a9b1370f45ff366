#pragma once

#include "platform/ui/PickListForm.h"

class QGroupBox;
class QTableWidget;

// "List of Accomodations": the room of a reservation chosen in two steps, an accommodation
// from the list over the search box, then one of its rooms from the second grid. Every change
// of the search box lists the accommodations whose name begins with it; moving through the grid
// shows each name in the box without searching. Select, Enter or a double-click in the
// accommodations lists that accommodation's rooms; in the rooms they take the room, after a
// question when the room has no free bed. Escape does nothing.
//
// The caller sets Accomodation (the text to search for), shows the window modally, and reads
// Accomodation (the accommodation last taken, else as handed in) and RoomID(): the room taken,
// or empty after Cancel or the close box.
class frmAccomodation : public PickListForm
{
    Q_OBJECT
public:
    frmAccomodation();

    QString Accomodation;
    const QString& RoomID() const { return m_roomID; }

    QLabel* Label1 = nullptr;
    QLineEdit* const txtAccomodation = txtSearchStr;
    QPushButton* cmdFind = nullptr;
    QGroupBox* fraDispWinFrame = nullptr;
    QTableWidget* const grdAccomodation = grdDispWindow;
    QGroupBox* Frame1 = nullptr;
    QTableWidget* grdRooms = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblTotalRooms = nullptr;
    QPushButton* cmdSelectRoom = nullptr;

    void cmdFind_Click();
    void cmdSelectRoom_Click();

protected:
    Recordset LoadRows(const QString& filter) override;
    void searchTextChanged() override;
    void gridLoaded(int rows) override;
    void rowPicked(const QStringList& row) override;
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void LoadRoomsForReservation();
    // True when the room may be taken: it has a free bed, or the clerk said Yes to taking it full.
    bool ConfirmRoom(const QString& vacantBeds);

    QString m_roomID;
    QString m_accomodationID;
    bool m_roomTaken = false;
};
