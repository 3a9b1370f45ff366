/*
 * Builds and drives a two-step room picker on top of PickListForm. The base lists accommodations
 * through LoadRows and calls back searchTextChanged, gridLoaded and rowPicked. rowPicked stores
 * the accommodation's name and ID and fills grdRooms through LoadRoomsForReservation.
 * cmdSelectRoom_Click, reached by the button, a double-click or Enter in the rooms, takes the
 * chosen room and accepts. m_roomTaken is reset by each load and decides in Form_Unload whether
 * m_roomID and m_accomodationID survive the close.
 */
#include "rooms/frmAccomodation.h"

#include "core/Session.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Prompt.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

namespace {

// The room statement's columns: status, room, station, rate, free beds.
constexpr int RoomColumn = 1;
// Indexes into the columns sp_Adm_LoadRoomforReservation returns; cmdSelectRoom_Click reads the
// room code and the free-bed count by position, so a change in the procedure's column order
// changes what is read.
constexpr int VacantBedsColumn = 4;

// Converts a width given in twips through the same twips() helper that places the controls,
// keeping only the width.
int widthOf(int twipsWide)
{
    return twips(0, 0, twipsWide, 0).width();
}

} // namespace

frmAccomodation::frmAccomodation()
{
    setObjectName(QStringLiteral("frmAccomodation"));
    setWindowTitle(QStringLiteral("List of Accomodations"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(makeFont(QStringLiteral("Arial"), 8, false));
    setFixedSize(twips(0, 0, 11850, 7455).size());

    Label1 = new QLabel(QStringLiteral("Accomodation"), this);
    Label1->setFont(makeFont(QStringLiteral("Arial"), 8, true));
    Label1->setGeometry(twips(150, 150, 1215, 255));
    // txtAccomodation and grdAccomodation are the base's search box and grid under this window's
    // names, so they are only placed here, not created.
    txtAccomodation->setGeometry(twips(1410, 120, 3855, 285));
    cmdFind = addFindButton(twips(5280, 60, 375, 330));

    fraDispWinFrame = frameTheList(QStringLiteral("List of Accomodations"), twips(120, 450, 3585, 6105),
                                   twips(180, 300, 3285, 5235), twips(150, 5580, 1575, 225), twips(1710, 5580, 1155, 225));
    cmdSelect->setParent(fraDispWinFrame);
    cmdSelect->setFont(font());
    cmdSelect->setGeometry(twips(2100, 5610, 1365, 405));

    Frame1 = new QGroupBox(QStringLiteral("List Of Rooms"), this);
    Frame1->setFont(fraDispWinFrame->font());
    Frame1->setGeometry(twips(3750, 450, 7995, 6105));
    grdRooms = new QTableWidget(Frame1);
    grdRooms->setObjectName(QStringLiteral("grdRooms"));
    grdRooms->setFont(font());
    grdRooms->setGeometry(twips(150, 270, 7725, 5265));
    grdRooms->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRooms->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRooms->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRooms->setTabKeyNavigation(false);
    grdRooms->verticalHeader()->setMinimumSectionSize(0);
    grdRooms->verticalHeader()->setDefaultSectionSize(grdRooms->fontMetrics().height() + 6);
    setEnterKey(grdRooms, EnterKey::Keep);
    Label3 = new QLabel(QStringLiteral("Total Records Listed:"), Frame1);
    Label3->setGeometry(twips(180, 5610, 1575, 225));
    lblTotalRooms = new QLabel(QStringLiteral("0"), Frame1);
    lblTotalRooms->setObjectName(QStringLiteral("lblTotalRooms"));
    lblTotalRooms->setGeometry(twips(1800, 5610, 765, 225));
    cmdSelectRoom = new QPushButton(QStringLiteral("&Select"), Frame1);
    cmdSelectRoom->setObjectName(QStringLiteral("cmdSelectRoom"));
    cmdSelectRoom->setGeometry(twips(6360, 5610, 1485, 405));

    cmdCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    cmdCancel->setGeometry(twips(9480, 6630, 1185, 765));
    // With autoDefault and default off, none of these buttons becomes the dialog's default, so
    // Enter in the grids does not click one of them.
    for (QPushButton* button : {cmdSelect, cmdSelectRoom, cmdCancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    setQuietRowEcho(0);
    setDownNeedsRows(true);
    setNoDefaultOrCancelButton(true);
    // Taking an accommodation lists its rooms; the window closes with a room or Cancel.
    setKeepsOpenOnPick(true);

    connect(cmdFind, &QPushButton::clicked, this, guard([this] { cmdFind_Click(); }));
    connect(cmdSelectRoom, &QPushButton::clicked, this, guard([this] { cmdSelectRoom_Click(); }));
    connect(grdRooms, &QTableWidget::cellDoubleClicked, this, guard([this] { cmdSelectRoom_Click(); }));
}

void frmAccomodation::Form_Load()
{
    // Reset on every load so a room taken in an earlier showing is not mistaken for one taken now;
    // the room grid stays disabled until an accommodation is picked.
    m_roomTaken = false;
    grdRooms->clear();
    grdRooms->setRowCount(0);
    grdRooms->setColumnCount(0);
    grdRooms->setEnabled(false);
    cmdSelectRoom->setEnabled(false);
    lblTotalRooms->setText(QStringLiteral("0"));
    startShowing(Accomodation.trimmed(), Accomodation);
}

// Closing other than with a room taken is Cancel: no room goes back to the reservation.
void frmAccomodation::Form_Unload(int& Cancel)
{
    Q_UNUSED(Cancel)
    if (!m_roomTaken) {
        m_roomID.clear();
        m_accomodationID.clear();
    }
}

void frmAccomodation::cmdFind_Click()
{
    // Find searches the trimmed box text, so leading or trailing spaces do not narrow the list.
    LoadGrid(txtAccomodation->text().trimmed());
}

Recordset frmAccomodation::LoadRows(const QString& filter)
{
    return sessionConnection().proc(QStringLiteral("Patient_Data..sp_Adm_LoadAccomodations"), {filter});
}

void frmAccomodation::searchTextChanged()
{
    cmdFind->setEnabled(true);
}

void frmAccomodation::gridLoaded(int rows)
{
    // rowPicked ignores picks while this grid is disabled, so an empty list cannot pick a row.
    grdAccomodation->setEnabled(rows > 0);
    grdAccomodation->setColumnWidth(0, widthOf(3000));
}

void frmAccomodation::rowPicked(const QStringList& row)
{
    if (!grdAccomodation->isEnabled())
        return;
    // The accommodation row carries the name in column 0 and the ID in column 1; a shorter row
    // gives empty strings through value().
    Accomodation = row.value(0);
    m_accomodationID = row.value(1);
    LoadRoomsForReservation();
    if (grdRooms->rowCount() > 0) {
        // rowAt(0) is the row at the top of the visible area, or -1 when none is there, in which
        // case the first row is made current.
        const int top = grdRooms->rowAt(0);
        grdRooms->setCurrentCell(top < 0 ? 0 : top, 0);
        if (grdRooms->isEnabled())
            grdRooms->setFocus();
    }
}

void frmAccomodation::LoadRoomsForReservation()
{
    grdRooms->clear();
    grdRooms->setRowCount(0);
    Recordset rows;
    try {
        rows = sessionConnection().proc(QStringLiteral("Patient_Data..sp_Adm_LoadRoomforReservation"), {m_accomodationID});
    } catch (const DbError& e) {
        MsgBox(e.description(), vbOKOnly | vbCritical);
    }
    grdRooms->setColumnCount(rows.columnCount());
    grdRooms->setHorizontalHeaderLabels(rows.columns());
    grdRooms->setRowCount(rows.RecordCount());
    // One empty label per row, so the row header shows no numbers.
    grdRooms->setVerticalHeaderLabels(QStringList(rows.RecordCount(), QString()));
    for (int r = 0; r < rows.RecordCount(); ++r) {
        const QVariantList& values = rows.rows().at(r);
        for (int c = 0; c < values.size(); ++c)
            grdRooms->setItem(r, c, new QTableWidgetItem(values.at(c).toString()));
    }
    const bool any = rows.RecordCount() > 0;
    grdRooms->setEnabled(any);
    cmdSelectRoom->setEnabled(any);
    // Widths apply to the first four columns only; further columns keep their default width, and a
    // narrower result skips the missing ones.
    const int widths[] = {200, 1500, 2500, 1200};
    for (int c = 0; c < 4 && c < grdRooms->columnCount(); ++c)
        grdRooms->setColumnWidth(c, widthOf(widths[c]));
    lblTotalRooms->setText(QString::number(rows.RecordCount()));
}

bool frmAccomodation::ConfirmRoom(const QString& vacantBeds)
{
    bool isNumber = false;
    const double beds = vacantBeds.trimmed().toDouble(&isNumber);
    // A count that is not a number is no free bed.
    if (isNumber && beds > 0)
        return true;
    return MsgBox(QStringLiteral("Room is fully Occupied.  Do you still want to reserve the room?"), vbYesNo | vbInformation,
                  QStringLiteral("Notification"))
        == vbYes;
}

void frmAccomodation::cmdSelectRoom_Click()
{
    const int row = grdRooms->currentRow();
    // currentRow() is -1 when no row is current, and a disabled grid means no rooms were listed.
    if (!grdRooms->isEnabled() || row < 0)
        return;
    auto cell = [&](int column) {
        const QTableWidgetItem* item = grdRooms->item(row, column);
        return item ? item->text() : QString();
    };
    if (!ConfirmRoom(cell(VacantBedsColumn)))
        return;
    m_roomID = cell(RoomColumn);
    // Set before accept() so that Form_Unload keeps m_roomID and m_accomodationID instead of
    // clearing them.
    m_roomTaken = true;
    accept();
}

bool frmAccomodation::eventFilter(QObject* watched, QEvent* e)
{
    // Only Enter or Return while the rooms grid holds the focus is taken here, as Select, and the
    // event is consumed; every other key goes on to PickListForm.
    if (e->type() == QEvent::KeyPress && watched == grdRooms && watched == focusWidget()) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdSelectRoom_Click();
            return true;
        }
    }
    return PickListForm::eventFilter(watched, e);
}
