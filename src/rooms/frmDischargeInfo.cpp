/*
 * Shows, in a read-only grid under "Room Status", whatever the stored procedure
 * sp_Adm_CheckDischargeStatus returns on the session connection, with a Close button that unloads
 * the window. The constructor builds the controls; the load fills the grid, puts the current cell
 * on the first row's second column when there are rows, and then sets the column widths.
 */
#include "rooms/frmDischargeInfo.h"

#include "core/Session.h"
#include "platform/sql/Conn.h"
#include "platform/ui/FlexGrid.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

frmDischargeInfo::frmDischargeInfo()
{
    setObjectName(QStringLiteral("frmDischargeInfo"));
    setWindowTitle(QStringLiteral("Status"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(960, 420);

    fraDispWinFrame = new QGroupBox(QStringLiteral("Room Status"), this);
    fraDispWinFrame->setObjectName(QStringLiteral("fraDispWinFrame"));
    fraDispWinFrame->setGeometry(8, 4, 944, 366);
    gridDischargeNotice = new QTableWidget(fraDispWinFrame);
    gridDischargeNotice->setObjectName(QStringLiteral("gridDischargeNotice"));
    gridDischargeNotice->setGeometry(10, 20, 924, 336);
    gridDischargeNotice->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridDischargeNotice->verticalHeader()->hide();
    // Tab leaves the grid for the next control instead of stepping between cells.
    gridDischargeNotice->setTabKeyNavigation(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(852, 380, 100, 30);
    // Keeps the button from becoming the default when it takes the focus.
    cmdClose->setAutoDefault(false);
    connect(cmdClose, &QPushButton::clicked, this, guard([this] { Unload(); }));
}

void frmDischargeInfo::Form_Load()
{
    LoadDischargeStatus();
    if (gridDischargeNotice->rowCount() > 0) {
        gridDischargeNotice->setCurrentCell(0, 1);
        gridDischargeNotice->setFocus();
    } else {
        // Row -1 leaves the empty grid without a current cell.
        gridDischargeNotice->setCurrentCell(-1, 1);
    }
    // Set after the load, once the grid holds the procedure's columns.
    setFlexColumnWidths(*gridDischargeNotice, {200, 700, 3000, 1600, 1600, 1600, 1600, 1600, 1600, 1500});
}

void frmDischargeInfo::LoadDischargeStatus()
{
    bindFlexGrid(*gridDischargeNotice, sessionConnection().proc(QStringLiteral("Patient_Data..sp_Adm_CheckDischargeStatus")));
}
