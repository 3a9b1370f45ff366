/*
 * Lists the rooms recommended for one reservation and records the one the clerk takes. The
 * constructor lays out a fixed-size pick list with no search box. Form_Load clears the result and
 * starts the list. LoadRows asks the stored procedure for the rooms of ReservationNum, and
 * rowPicked keeps the first column of the taken row in strRoomID. ReservationNum must be set
 * before the window loads, because LoadRows ignores the filter it is given.
 */
#include "rooms/frmRecommendedRooms.h"

#include "core/Session.h"
#include "platform/sql/Conn.h"
#include "platform/ui/FormLayout.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

frmRecommendedRooms::frmRecommendedRooms()
{
    setObjectName(QStringLiteral("frmRecommendedRooms"));
    setWindowTitle(QStringLiteral("Recommended Rooms"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setFont(makeFont(QStringLiteral("Arial"), 8, false));
    setFixedSize(twips(0, 0, 5745, 5910).size());

    // The rooms come from the reservation, not from a search: there is no search box to echo to.
    txtSearchStr->hide();
    setRowEchoesSearch(false);
    fraDispWinFrame = frameTheList(QStringLiteral("Records List"), twips(0, 120, 5745, 5295), twips(120, 240, 5535, 4725),
                                   twips(2280, 5040, 1575, 225), twips(3960, 5040, 1155, 225));
    grdReservation->setStyleSheet(QStringLiteral("QTableWidget::item:selected { background: rgb(16, 97, 156); color: white; }"));

    cmdSelect->setText(QStringLiteral("&Reserve"));
    cmdSelect->setFont(makeFont(QStringLiteral("Arial"), 8, true));
    cmdSelect->setGeometry(twips(2205, 5450, 1935, 420));
    cmdCancel->setFont(makeFont(QStringLiteral("Arial"), 8, true));
    cmdCancel->setGeometry(twips(4155, 5450, 1590, 420));
    for (QPushButton* button : {cmdSelect, cmdCancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    setTabOrder(cmdSelect, cmdCancel);
}

void frmRecommendedRooms::Form_Load()
{
    // Cleared on every load, so a Cancel never returns a room from an earlier pick.
    strRoomID.clear();
    // The empty text only starts the list; LoadRows does not use it.
    startShowing(QString());
}

void frmRecommendedRooms::Form_Activate()
{
    grdReservation->setFocus();
}

Recordset frmRecommendedRooms::LoadRows(const QString&)
{
    return sessionConnection().proc(QStringLiteral("Patient_Data..sp_Adm_LoadRecommendedRooms"), {ReservationNum});
}

void frmRecommendedRooms::rowPicked(const QStringList& row)
{
    // value() gives an empty string when the row has no columns, so strRoomID then stays empty.
    strRoomID = row.value(0);
}
