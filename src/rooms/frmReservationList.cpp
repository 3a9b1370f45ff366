/*
 * Lets the clerk find an open reservation by last name and hands it to the room reservation
 * window. Typing enables Find, and Find reloads the grid through the stored procedure with the
 * text as typed. After each load, gridLoaded sets the column widths. Taking a row stores its
 * number and last name, sets m_taken, and gives the shared room reservation window the main
 * window's reservation mode. It then closes this list, and only after that shows the reservation
 * window without blocking. When the list closes with no row taken, Form_Unload clears both
 * results.
 */
#include "rooms/frmReservationList.h"

#include "core/HandOver.h"
#include "core/Session.h"
#include "platform/sql/Conn.h"
#include "platform/ui/FormLayout.h"
#include "rooms/frmRoomReservation.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

constexpr int LastNameColumn = 0;
// The number is read from the eighth grid column and the last name from the first; a change in the
// procedure's column order must be matched here.
constexpr int ReservationNumberColumn = 7;

} // namespace

frmReservationList::frmReservationList()
{
    setObjectName(QStringLiteral("frmReservationList"));
    setWindowTitle(QStringLiteral("List of Reservations"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setFont(makeFont(QStringLiteral("Arial"), 8, false));
    setFixedSize(twips(0, 0, 12720, 6345).size());

    Label1 = new QLabel(QStringLiteral("Last Name"), this);
    Label1->setFont(makeFont(QStringLiteral("Arial"), 8, true));
    Label1->setGeometry(twips(75, 105, 1410, 330));
    txtSearch->setGeometry(twips(1080, 75, 3885, 330));
    cmdFind = addFindButton(twips(4980, 60, 375, 330));

    fraDispWinFrame = frameTheList(QStringLiteral("Records List"), twips(90, 480, 12315, 5175), twips(210, 300, 11985, 4485),
                                   twips(3720, 4830, 1575, 225), twips(5340, 4830, 1155, 225));

    cmdSelect->setFont(makeFont(QStringLiteral("Arial"), 8, true));
    cmdSelect->setGeometry(twips(6570, 5790, 1590, 420));
    cmdCancel->setFont(makeFont(QStringLiteral("Arial"), 8, true));
    cmdCancel->setGeometry(twips(8280, 5760, 1590, 420));
    for (QPushButton* button : {cmdSelect, cmdCancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    setQuietRowEcho(1);
    setBackspaceReturns(true);
    setNoDefaultOrCancelButton(true);
    // The search is a bound value, sent as typed: O'BRIEN is found, and blanks count.
    setKeepsApostrophe(true);
    setSearchesUntrimmed(true);
    // The row taken closes the list before the reservation window opens.
    setKeepsOpenOnPick(true);

    connect(cmdFind, &QPushButton::clicked, this, guard([this] { cmdFind_Click(); }));
}

void frmReservationList::Form_Load()
{
    // Reset on every load, so a pick from an earlier opening does not count for this one.
    m_taken = false;
    startShowing(QString());
}

// Closing other than with a row taken is Cancel.
void frmReservationList::Form_Unload(int& Cancel)
{
    Q_UNUSED(Cancel)
    if (!m_taken) {
        m_reservationNum.clear();
        LastName.clear();
    }
}

void frmReservationList::cmdFind_Click()
{
    LoadGrid(txtSearch->text());
}

Recordset frmReservationList::LoadRows(const QString& filter)
{
    return sessionConnection().proc(QStringLiteral("Patient_Data..sp_Adm_LoadReservations"), {filter});
}

void frmReservationList::searchTextChanged()
{
    cmdFind->setEnabled(true);
}

void frmReservationList::gridLoaded(int rows)
{
    Q_UNUSED(rows)
    const int widths[] = {1500, 1500, 1500, 1000, 1500, 1700, 2000, 1000};
    // Stops at the table's column count, so a result with fewer than eight columns leaves the
    // remaining widths unused.
    for (int c = 0; c < 8 && c < grdReservation->columnCount(); ++c)
        grdReservation->setColumnWidth(c, twips(0, 0, widths[c], 0).width());
}

void frmReservationList::rowPicked(const QStringList& row)
{
    m_reservationNum = row.value(ReservationNumberColumn);
    LastName = row.value(LastNameColumn);
    m_taken = true;
    frmRoomReservation& window = FormBase::shared<frmRoomReservation>();
    window.ReservationMode = handOver().MenuReservationMode;
    window.ReservationNum = m_reservationNum;
    // Cleared so that no room left from a recommendation goes along with this reservation.
    window.RoomID.clear();
    // When the close does not go through, the list stays and the primed reservation window is not
    // shown.
    if (!Unload())
        return;
    window.Show(false);
}
