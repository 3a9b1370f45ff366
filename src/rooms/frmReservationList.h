#pragma once

#include "platform/ui/PickListForm.h"

class QGroupBox;

// "List of Reservations": the open reservations whose last name begins with the search text,
// exactly as typed (blanks and apostrophes included). Moving through the grid shows each row's
// first name in the box without searching; Down goes into the grid and Backspace back. Enter or
// a double-click in the grid, or Select, take the row; Escape does nothing.
//
// The main window's Edit and Cancel Reservation set MenuReservationMode and show the list
// modally. The row taken closes the list and opens the room reservation window, without
// blocking, on that reservation in that mode.
class frmReservationList : public PickListForm
{
    Q_OBJECT
public:
    frmReservationList();

    // The reservation taken and its last name; empty after Cancel.
    const QString& ReservationNum() const { return m_reservationNum; }
    QString LastName;

    QLabel* Label1 = nullptr;
    QLineEdit* const txtSearch = txtSearchStr;
    QPushButton* cmdFind = nullptr;
    QGroupBox* fraDispWinFrame = nullptr;
    QTableWidget* const grdReservation = grdDispWindow;

    void cmdFind_Click();

protected:
    Recordset LoadRows(const QString& filter) override;
    void searchTextChanged() override;
    void gridLoaded(int rows) override;
    void rowPicked(const QStringList& row) override;
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    QString m_reservationNum;
    bool m_taken = false;
};
