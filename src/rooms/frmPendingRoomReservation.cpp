/*
 * Lists pending room reservations and hands the chosen one to the reservation window. The grid and
 * search come from the base list window, and LoadRows supplies rows for a filter, using the server
 * time read once at load. showCommands shows and enables the commands from the current row and the
 * clerk's rights. Every command, Enter and double-click ends in openReservation, which closes this
 * list before showing the shared reservation window in the chosen mode.
 */
#include "rooms/frmPendingRoomReservation.h"

#include "core/Session.h"
#include "platform/sql/Conn.h"
#include "platform/suite/procs/ReservationStatements.h"
#include "platform/ui/FormLayout.h"
#include "rooms/frmRecommendedRooms.h"
#include "rooms/frmRoomReservation.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Indices into cmdOptions; NumberColumn is the grid column that holds the reservation number.
constexpr int ViewRecommendedRoom = 0;
constexpr int CancelCommand = 1;
constexpr int NewReservation = 2;
constexpr int EditRecommendation = 3;
constexpr int RevokeReservation = 4;
constexpr int NumberColumn = 7;

// The reservation window's mode each command leads into; View Recomended Room ends in an edit.
QString modeOf(int Index)
{
    switch (Index) {
    case NewReservation:
        return QStringLiteral("NEW");
    case RevokeReservation:
        return QStringLiteral("CANCEL");
    default:
        return QStringLiteral("EDIT");
    }
}

} // namespace

frmPendingRoomReservation::frmPendingRoomReservation()
{
    setObjectName(QStringLiteral("frmPendingRoomReservation"));
    setWindowTitle(QStringLiteral("Pending Room Reservation"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setFont(makeFont(QStringLiteral("Arial"), 8, false));
    setFixedSize(twips(0, 0, 13905, 6195).size());

    Label1 = new QLabel(QStringLiteral("Last Name"), this);
    Label1->setFont(makeFont(QStringLiteral("Arial"), 8, true));
    Label1->setGeometry(twips(120, 285, 1410, 330));
    txtSearch->setGeometry(twips(1125, 255, 3885, 330));
    cmdFind = addFindButton(twips(5025, 240, 375, 330));

    // Lowered under the frame's caption, which a Qt frame draws inside its border.
    fraDispWinFrame = frameTheList(QStringLiteral("Records List"), twips(15, 660, 13850, 4935), twips(75, 270, 13695, 4395),
                                   twips(5760, 4680, 1575, 225), twips(7440, 4680, 1155, 225));

    // The list's own Select stays out of sight: Enter and a double-click edit the reservation.
    cmdSelect->hide();
    // Captions, left edges and widths in twips, listed left to right so the tab order follows the
    // row of buttons.
    struct Command
    {
        int index;
        const char* caption;
        int left;
        int width;
    };
    const Command commands[] = {{NewReservation, "&New Reservation", 2120, 2535},
                                {RevokeReservation, "&Revoke Reservation", 4660, 2535},
                                {EditRecommendation, "&Edit Recomendation", 7160, 2550},
                                {ViewRecommendedRoom, "&View Recomended Room", 9710, 2550},
                                {CancelCommand, "&Cancel", 12275, 1590}};
    QPushButton* previous = nullptr;
    for (const Command& command : commands) {
        // Cancel reuses the base window's own button; the others are created here.
        QPushButton* button = command.index == CancelCommand ? cmdCancel : new QPushButton(QString::fromLatin1(command.caption), this);
        cmdOptions.add(command.index, button);
        button->setFont(makeFont(QStringLiteral("Arial"), 8, true));
        button->setGeometry(twips(command.left, 5700, command.width, 420));
        button->setAutoDefault(false);
        button->setDefault(false);
        // Only Cancel starts visible; showCommands reveals the rest.
        button->setVisible(command.index == CancelCommand);
        // Chains the tab order in the order the commands are listed.
        if (previous)
            setTabOrder(previous, button);
        previous = button;
    }

    setQuietRowEcho(1);
    setDownNeedsRows(true);
    setBackspaceReturns(true);
    setNoDefaultOrCancelButton(true);
    setEscapeCancels(true);
    setKeepsApostrophe(true);
    // Every hand-off closes the list itself before the reservation window opens.
    setKeepsOpenOnPick(true);

    connect(cmdFind, &QPushButton::clicked, this, guard([this] { cmdFind_Click(); }));
    // Cancel is not connected here.
    for (int Index : {ViewRecommendedRoom, NewReservation, EditRecommendation, RevokeReservation})
        connect(&cmdOptions[Index], &QPushButton::clicked, this, guard([this, Index] { cmdOptions_Click(Index); }));
    // Moving the current cell re-evaluates which commands show.
    connect(grdReservation, &QTableWidget::currentCellChanged, this, [this] { showCommands(); });
}

void frmPendingRoomReservation::Form_Load()
{
    // The server time is read once per opening, so every search made while the window is open
    // filters against the same moment.
    m_now = sessionConnection().serverNow();
    startShowing(QString());
    showCommands();
}

void frmPendingRoomReservation::cmdFind_Click()
{
    // The search box's text, trimmed, becomes the filter.
    LoadGrid(txtSearch->text().trimmed());
}

Recordset frmPendingRoomReservation::LoadRows(const QString& filter)
{
    return loadPendingReservationRows(sessionConnection(), filter, m_now);
}

void frmPendingRoomReservation::searchTextChanged()
{
    // Any edit of the search text makes Find available again.
    cmdFind->setEnabled(true);
}

void frmPendingRoomReservation::gridLoaded(int rows)
{
    Q_UNUSED(rows)
    const int widths[] = {1500, 1500, 1500, 1000, 1500, 1700, 3200, 1000};
    for (int c = 0; c < 8 && c < grdReservation->columnCount(); ++c)
        grdReservation->setColumnWidth(c, twips(0, 0, widths[c], 0).width());
    showCommands();
}

// A command whose mode the clerk holds no right for is shown disabled, as the menu shows it.
void frmPendingRoomReservation::showCommands()
{
    // New Reservation always shows; the three row commands show only when the current row has a
    // reservation number.
    const bool current = !currentReservation().isEmpty();
    cmdOptions[NewReservation].setVisible(true);
    for (int Index : {ViewRecommendedRoom, EditRecommendation, RevokeReservation})
        cmdOptions[Index].setVisible(current);
    for (int Index : {NewReservation, ViewRecommendedRoom, EditRecommendation, RevokeReservation})
        cmdOptions[Index].setEnabled(frmRoomReservation::modeGranted(modeOf(Index)));
}

QString frmPendingRoomReservation::currentReservation() const
{
    // No current row, or no item in the number column, gives an empty number.
    const int row = grdReservation->currentRow();
    const QTableWidgetItem* number = row < 0 ? nullptr : grdReservation->item(row, NumberColumn);
    return number ? number->text() : QString();
}

void frmPendingRoomReservation::rowPicked(const QStringList& row)
{
    // Enter or a double-click on a row edits that row; a row shorter than eight columns gives an
    // empty number.
    openReservation(QStringLiteral("EDIT"), row.value(NumberColumn));
}

void frmPendingRoomReservation::cmdOptions_Click(int Index)
{
    const QString number = currentReservation();
    switch (Index) {
    case NewReservation:
        openReservation(QStringLiteral("NEW"), QString());
        return;
    case RevokeReservation:
        // Revoke and Edit do nothing without a current reservation.
        if (!number.isEmpty())
            openReservation(QStringLiteral("CANCEL"), number);
        return;
    case EditRecommendation:
        if (!number.isEmpty())
            openReservation(QStringLiteral("EDIT"), number);
        return;
    case ViewRecommendedRoom: {
        // The EDIT right is checked before the rooms window opens, not only when the reservation
        // window is about to open.
        if (number.isEmpty() || !frmRoomReservation::modeGranted(modeOf(Index)))
            return;
        frmRecommendedRooms& rooms = FormBase::shared<frmRecommendedRooms>();
        rooms.ReservationNum = number;
        rooms.Show(true);
        // With an empty strRoomID after the rooms window returns, the list stays as it is.
        if (!rooms.strRoomID.isEmpty())
            openReservation(QStringLiteral("EDIT"), number, rooms.strRoomID);
        return;
    }
    default:
        return;
    }
}

// Every road out of the list (its commands, Enter and a double-click) ends here: a mode the
// clerk holds no right for leaves the list as it is.
void frmPendingRoomReservation::openReservation(const QString& mode, const QString& number, const QString& room)
{
    if (!frmRoomReservation::modeGranted(mode))
        return;
    frmRoomReservation& window = FormBase::shared<frmRoomReservation>();
    // The mode, number and room are set on the shared window before this list unloads.
    window.ReservationMode = mode;
    window.ReservationNum = number;
    window.RoomID = room;
    // A refused unload keeps the list open, and the reservation window is not shown.
    if (!Unload())
        return;
    window.Show(false);
}
