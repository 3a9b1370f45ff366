/*
 * Shows the admissions returned by the discharge-notice procedure as rows in a single-selection
 * list, and lets the clerk hand one row's room to the room reservation window. Form_Load resets
 * the sort direction and the reserved room, builds the headers and widths from listColumns, then
 * loads the rows. Reserve is enabled only after a load that returned rows and found the New
 * Reservation right. Clicking Reserve asks for confirmation, records the row's trimmed room,
 * closes this window, then fills the shared reservation window in NEW mode and shows it.
 */
#include "rooms/frmViewHBPS.h"

#include "core/Session.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/Prompt.h"
#include "rooms/frmRoomReservation.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// One list column: its header caption, its width in twips, and the recordset field its cells are
// read from.
struct ListColumn
{
    const char* header;
    int width;   // twips
    const char* field;
};

// These stay in the same order as frmViewHBPS::Column, because the loader indexes each row's cells
// by IdNum and RoomID, and Reserve reads the room through RoomID.
const ListColumn listColumns[] = {
    {"PATIENT NAME", 3500, "PatientName"}, {"ADM #", 1200, "IdNum"},           {"DISC. DATE", 1400, "DischargeDate"},
    {"ROOM #", 1200, "RoomID"},            {"NOTICE DATE", 1400, "NoticeDate"}, {"NOTICE TIME", 1400, "NoticeTime"},
    {"BILLING DATE", 1400, "BillingDate"},
};

} // namespace

frmViewHBPS::frmViewHBPS()
{
    setObjectName(QStringLiteral("frmViewHBPS"));
    setWindowTitle(QStringLiteral("List of Discharge Orders"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(twips(0, 0, 12180, 6315).size());
    setKeyPreview(true);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twips(120, 120, 11895, 5295));
    lvwLookUp = new QTreeWidget(Picture1);
    lvwLookUp->setObjectName(QStringLiteral("lvwLookUp"));
    lvwLookUp->setGeometry(0, 0, Picture1->width(), Picture1->height());
    lvwLookUp->setRootIsDecorated(false);
    lvwLookUp->setUniformRowHeights(true);
    lvwLookUp->setAllColumnsShowFocus(true);
    lvwLookUp->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwLookUp->header()->setSectionsClickable(true);
    // A header click still sorts the list; only the arrow showing the direction is hidden.
    lvwLookUp->header()->setSortIndicatorShown(false);
    cmdReserve = new QPushButton(QStringLiteral("&Reserve"), this);
    cmdReserve->setObjectName(QStringLiteral("cmdReserve"));
    cmdReserve->setGeometry(twips(8040, 5640, 1815, 495));
    cmdReserve->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(twips(9960, 5640, 1815, 495));
    cmdClose->setAutoDefault(false);
    setCancelButton(cmdClose);
    setTabOrder(lvwLookUp, cmdReserve);
    setTabOrder(cmdReserve, cmdClose);

    connect(lvwLookUp->header(), &QHeaderView::sectionClicked, this, guard([this](int column) { lvwLookUp_ColumnClick(column); }));
    connect(cmdReserve, &QPushButton::clicked, this, guard([this] { cmdReserve_Click(); }));
    connect(cmdClose, &QPushButton::clicked, this, guard([this] { Unload(); }));
}

void frmViewHBPS::Form_Load()
{
    m_descending = false;
    m_reservedRoom.clear();
    InitListColumns();
    LoadDischargeNotices();
}

void frmViewHBPS::InitListColumns()
{
    lvwLookUp->clear();
    QStringList headers;
    for (const ListColumn& column : listColumns)
        headers << QLatin1String(column.header);
    lvwLookUp->setHeaderLabels(headers);
    // Twips become pixels by integer division by 15, so the 3500-twip name column is 233 pixels
    // wide.
    for (int i = 0; i < int(std::size(listColumns)); ++i)
        lvwLookUp->setColumnWidth(i, listColumns[i].width / 15);
}

// The lines keep the statement's order until a header is clicked. A null shows as an empty cell;
// a statement that fails is told, keeps the lines read before it and leaves Reserve disabled.
void frmViewHBPS::LoadDischargeNotices()
{
    const HourglassCursor hourglass;
    // The list is re-enabled first, because an earlier load that found no rows left it disabled.
    lvwLookUp->setEnabled(true);
    lvwLookUp->clear();
    Recordset rs;
    try {
        rs = sessionConnection().proc(QStringLiteral("Patient_Data..sp_Adm_LoadDischargeNotice"));
    } catch (const DbError& error) {
        cmdReserve->setEnabled(false);
        MsgBox(error.description(), vbOKOnly);
        return;
    }
    // With no rows, the list and Reserve are both disabled, so cmdReserve_Click finds them off and
    // does nothing.
    if (rs.isEmpty()) {
        lvwLookUp->clear();
        lvwLookUp->setEnabled(false);
        cmdReserve->setEnabled(false);
        return;
    }
    for (; !rs.eof(); rs.MoveNext()) {
        QStringList cells;
        for (const ListColumn& column : listColumns)
            cells << rs.textOrEmpty(QLatin1String(column.field));
        // The number and room are trimmed in the cells themselves, so sorting and the room handed
        // on by Reserve see them without padding.
        cells[IdNum] = cells[IdNum].trimmed();
        cells[RoomID] = cells[RoomID].trimmed();
        lvwLookUp->addTopLevelItem(new QTreeWidgetItem(cells));
    }
    // The loop ran at least once here, so row 0 exists and becomes the current line that Reserve
    // acts on.
    lvwLookUp->setCurrentItem(lvwLookUp->topLevelItem(0));
    // Reserve makes a new reservation: the clerk needs New Reservation's right for it.
    cmdReserve->setEnabled(frmRoomReservation::modeGranted(QStringLiteral("NEW")));
}

void frmViewHBPS::lvwLookUp_ColumnClick(int column)
{
    // The flag starts false on each load, so the first click sorts descending, the second
    // ascending, and so on.
    m_descending = !m_descending;
    lvwLookUp->sortItems(column, m_descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void frmViewHBPS::cmdReserve_Click()
{
    const QTreeWidgetItem* line = lvwLookUp->currentItem();
    // Both enabled states are checked as well as the selection, so nothing happens after an empty
    // or failed load.
    if (!lvwLookUp->isEnabled() || !cmdReserve->isEnabled() || !line)
        return;
    if (MsgBox(QStringLiteral("Are you sure you want to reserve this room to other patient?"), vbYesNo | vbQuestion) != vbYes)
        return;
    m_reservedRoom = line->text(RoomID).trimmed();
    // This window closes before the reservation window is shown; m_reservedRoom still holds the
    // room for reservedRoom() afterwards.
    Unload();
    // The list has closed; the reservation window takes the vacated room as a new reservation's.
    frmRoomReservation& reservation = FormBase::shared<frmRoomReservation>();
    reservation.ReservationMode = QStringLiteral("NEW");
    reservation.RoomID = m_reservedRoom;
    reservation.Show(true);
}
