/*
 * Lists billing's pending discharge notices in a read-only grid and prints the processing sheet of
 * the chosen one. Form_Load and each activation call LoadDischargeOrders. It binds the search
 * procedure's rows, keeps the current line by its column-1 key and enables Print only when there
 * are rows. cmdPrint_Click opens the sheet on the Billing database and shows it, then calls the
 * status procedure with the key and the revision the sheet read, in a transaction of its own.
 * m_skipActivation ties the load's error box to Form_Activate, so closing that box does not start
 * another load.
 */
#include "reports/frmCommnunication.h"

#include "core/Session.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportDefinition.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/Prompt.h"
#include "reports/ReportFiles.h"
#include "reports/ReportOpeners.h"
#include "reports/frmReportViewer.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

frmCommnunication::frmCommnunication()
{
    setObjectName(QStringLiteral("frmCommnunication"));
    setWindowTitle(QStringLiteral("Discharge Orders"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    resize(twips(0, 0, 11295, 6315).size());
    setKeyPreview(true);

    auto* banner = new QWidget(this);
    banner->setGeometry(twips(0, 0, 11295, 645));
    paintBand(*banner, bandBlue(), Qt::white);
    imgTitle = new QLabel(banner);
    imgTitle->setObjectName(QStringLiteral("imgTitle"));
    imgTitle->setGeometry(twips(120, 60, 540, 540));
    imgTitle->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    lblSTitle = new QLabel(QStringLiteral("Discharge Orders"), banner);
    lblSTitle->setObjectName(QStringLiteral("lblSTitle"));
    lblSTitle->setGeometry(twips(795, 15, 6000, 480));
    lblSTitle->setFont(makeFont(QStringLiteral("Tahoma"), 18, true));
    paintBand(*lblSTitle, bandBlue(), QColor(0, 0, 64));
    lblTitle = new QLabel(QStringLiteral("Discharge Orders"), banner);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setGeometry(twips(780, 0, 6000, 480));
    lblTitle->setFont(makeFont(QStringLiteral("Tahoma"), 18, true));
    paintBand(*lblTitle, bandBlue(), Qt::white);
    // lblTitle sits 15 twips up and left of lblSTitle, which shows the same text in a darker
    // colour; its background is left unpainted so that copy shows through behind it.
    lblTitle->setAttribute(Qt::WA_TranslucentBackground);
    lblTitle->setAutoFillBackground(false);
    lblHospital = new QLabel(QStringLiteral("#Hospital#"), this);
    lblHospital->setObjectName(QStringLiteral("lblHospital"));
    lblHospital->setGeometry(twips(780, 360, 5850, 255));
    lblHospital->setFont(makeFont(QStringLiteral("Arial"), 9, true));
    paintBand(*lblHospital, bandBlue(), Qt::yellow);

    fraDispWinFrame = new QGroupBox(QStringLiteral("Discharge Order's List"), this);
    fraDispWinFrame->setObjectName(QStringLiteral("fraDispWinFrame"));
    fraDispWinFrame->setGeometry(twips(60, 660, 11145, 4575));
    grdDispWindow = new QTableWidget(fraDispWinFrame);
    grdDispWindow->setObjectName(QStringLiteral("grdDispWindow"));
    grdDispWindow->setGeometry(twips(180, 240, 10830, 4170));
    grdDispWindow->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDispWindow->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDispWindow->setSelectionMode(QAbstractItemView::SingleSelection);
    grdDispWindow->verticalHeader()->hide();
    // With tab navigation off, Tab leaves the grid for Print and then Cancel, in the order set
    // below.
    grdDispWindow->setTabKeyNavigation(false);

    cmdPrint = new QPushButton(QStringLiteral("&Print   "), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    cmdPrint->setGeometry(twips(7980, 5400, 1245, 540));
    cmdPrint->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    cmdCancel->setGeometry(twips(9420, 5400, 1245, 540));
    cmdCancel->setAutoDefault(false);
    setCancelButton(cmdCancel);
    setTabOrder(grdDispWindow, cmdPrint);
    setTabOrder(cmdPrint, cmdCancel);

    connect(cmdPrint, &QPushButton::clicked, this, guard([this] { cmdPrint_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, guard([this] { Unload(); }));
    // The check on Print keeps a double-click on an empty or failed list from printing.
    connect(grdDispWindow, &QTableWidget::cellDoubleClicked, this, guard([this] {
        if (cmdPrint->isEnabled())
            cmdPrint_Click();
    }));
}

void frmCommnunication::Form_Load()
{
    lblHospital->setText(session().CompanyName);
    LoadDischargeOrders();
    if (grdDispWindow->rowCount() > 0)
        grdDispWindow->setCurrentCell(0, 1);
}

void frmCommnunication::Form_Activate()
{
    if (m_skipActivation) {
        m_skipActivation = false;
        return;
    }
    LoadDischargeOrders();
}

// A failing statement is told once under "Error" and leaves the grid empty.
void frmCommnunication::LoadDischargeOrders()
{
    // The current line's key is read before the rebind replaces the rows. It is empty when no line
    // is current or the line has no key cell.
    const QString keep = grdDispWindow->currentRow() >= 0 && grdDispWindow->item(grdDispWindow->currentRow(), 1)
                             ? grdDispWindow->item(grdDispWindow->currentRow(), 1)->text()
                             : QString();
    try {
        bindFlexGrid(*grdDispWindow, sessionConnection().proc(QStringLiteral("Billing..sp_BILLING_SearchDischargeNotices")));
    } catch (const DbError& error) {
        // Binding an empty set clears the rows of the previous load, so old orders are never shown
        // next to the error.
        bindFlexGrid(*grdDispWindow, Recordset());
        cmdPrint->setEnabled(false);
        layOutGrid();
        // Set before the box opens. Closing the box activates the window again, and Form_Activate
        // then clears the flag instead of reloading and raising the same error again.
        m_skipActivation = true;
        MsgBox(error.description(), vbOKOnly | vbCritical, QStringLiteral("Error"));
        return;
    }
    layOutGrid();
    const bool orders = grdDispWindow->rowCount() > 0;
    cmdPrint->setEnabled(orders);
    if (!orders)
        return;
    // The line the clerk was on stays current across a reload; else the first.
    int current = 0;
    // Example: the kept key is on row 3 after the reload, so row 3 stays current. If that order
    // has left the list, or no key was kept, row 0 becomes current.
    for (int row = 0; row < grdDispWindow->rowCount(); ++row)
        if (!keep.isEmpty() && grdDispWindow->item(row, 1)->text() == keep)
            current = row;
    grdDispWindow->setCurrentCell(current, 1);
    // Focus is set only when the grid is shown; during Form_Load the window is not visible yet.
    if (grdDispWindow->isVisible() && isVisible())
        grdDispWindow->setFocus();
}

void frmCommnunication::layOutGrid()
{
    QFont bold = grdDispWindow->horizontalHeader()->font();
    bold.setBold(true);
    // The loop starts at column 1, so column 0, the narrow 200-wide one below, keeps its plain
    // header.
    for (int column = 1; column < grdDispWindow->columnCount(); ++column)
        if (QTableWidgetItem* header = grdDispWindow->horizontalHeaderItem(column))
            header->setFont(bold);
    setFlexColumnWidths(*grdDispWindow, {200, 1000, 3000, 1000, 1000, 3000, 1000, 1000, 1200, 3000, 1000});
}

// The sheet prints first, with no transaction open while the viewer is up; once the viewer has
// closed, the order is marked forwarded in a short transaction of its own, naming the revision
// the sheet read: an order the admitting section saved again meanwhile is refused and stays in
// the inbox to be printed again. A failure before that leaves the order as it was.
void frmCommnunication::cmdPrint_Click()
{
    const int row = grdDispWindow->currentRow();
    // Enter and double-click come here as well; with Print disabled, no line, or no key cell,
    // nothing happens.
    if (!cmdPrint->isEnabled() || row < 0 || !grdDispWindow->item(row, 1))
        return;
    const QString key = grdDispWindow->item(row, 1)->text();
    try {
        std::shared_ptr<Report> sheet;
        {
            const HourglassCursor hourglass;
            OpenReportForDatabase(ProgramFolderReport(QStringLiteral("HBPSCommunication.rpt")), QStringLiteral("Billing"),
                                  {key, session().CompanyAddress});
            // Taken straight after the opener, so printedRevision reads the very report this call
            // opened.
            sheet = session().CurrentReport;
        }
        ShowReport(false, QStringLiteral("HBPS"), true, true);
        Conn& conn = sessionConnection();
        // If the procedure throws, commit is never reached.
        Transaction transaction(conn);
        // A sheet that found no order sends a null revision.
        conn.proc(QStringLiteral("Billing..sp_Billing_UpdateStatusHBPS"), {key, printedRevision(*sheet)});
        transaction.commit();
    } catch (const DbError& error) {
        MsgBox(error.description(), vbOKOnly | vbCritical, QStringLiteral("Error"));
    } catch (const ReportError& error) {
        MsgBox(error.description(), vbOKOnly | vbCritical, QStringLiteral("Error"));
    }
}

// The revision of the order as the sheet read it; nothing when the sheet found no order.
QVariant frmCommnunication::printedRevision(const Report& sheet)
{
    Recordset rows = sheet.rows();
    // A report that never ran counts as having found nothing, whatever rows it holds.
    if (!sheet.hasRun() || rows.isEmpty())
        return {};
    // Only the first row's revision is used.
    rows.MoveFirst();
    return rows.value(QStringLiteral("Revision"));
}

void frmCommnunication::Form_KeyPress(int& KeyAscii)
{
    // Enter in the grid is used up here, so it acts like Print and nothing else; Enter elsewhere
    // passes on.
    if (KeyAscii == 13 && focusWidget() == grdDispWindow) {
        KeyAscii = 0;
        if (cmdPrint->isEnabled())
            cmdPrint_Click();
    }
}
