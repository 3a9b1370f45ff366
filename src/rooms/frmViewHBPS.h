#pragma once

#include "platform/ui/FormBase.h"

class QPushButton;
class QTreeWidget;
class QWidget;

// "List of Discharge Orders": the admissions with a discharge order, with their discharge,
// notice and billing dates and the room each patient occupies. Reserve closes the list and opens
// the room reservation window on a new reservation of the selected line's room, about to be
// vacated.
class frmViewHBPS : public FormBase
{
    Q_OBJECT
public:
    enum Column { PatientName, IdNum, DischargeDate, RoomID, NoticeDate, NoticeTime, BillingDate };

    frmViewHBPS();

    void InitListColumns();
    void LoadDischargeNotices();
    // A header click: the direction flips, whichever column, and the lines follow that column.
    void lvwLookUp_ColumnClick(int column);
    void cmdReserve_Click();

    // The room Reserve handed to the reservation window, once the clerk confirmed; empty before.
    QString reservedRoom() const { return m_reservedRoom; }

    QWidget* Picture1 = nullptr;
    QTreeWidget* lvwLookUp = nullptr;
    QPushButton* cmdReserve = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void Form_Load() override;

private:
    bool m_descending = false;
    QString m_reservedRoom;
};
