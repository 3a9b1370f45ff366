/*
 * Fills the watchers pick list for the admission in IdNum. Form_Load takes the caller's search
 * text and empties the outputs; each load asks one of two procedures; picking a row writes the
 * watcher's number and name back for the caller. Find is enabled by each change of the search box
 * and disabled again by each finished load, so it is live only when the box differs from the last
 * search.
 */
#include "rooms/frmWatchersList.h"

#include "core/HandOver.h"
#include "core/Session.h"
#include "platform/sql/Conn.h"
#include "platform/ui/FormLayout.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

frmWatchersList::frmWatchersList()
{
    setObjectName(QStringLiteral("frmWatchersList"));
    setWindowTitle(QStringLiteral("Watchers"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(makeFont(QStringLiteral("Arial"), 8, false));
    setFixedSize(twips(0, 0, 9045, 6315).size());

    Label1 = new QLabel(QStringLiteral("Last Name"), this);
    Label1->setFont(makeFont(QStringLiteral("Arial"), 8, true));
    Label1->setGeometry(twips(135, 180, 1410, 330));
    txtWatcherID->setGeometry(twips(1140, 150, 3885, 330));
    cmdFind = addFindButton(twips(5010, 150, 375, 330));

    fraDispWinFrame = frameTheList(QStringLiteral("Records List"), twips(120, 570, 8895, 5175), twips(120, 270, 8595, 4485),
                                   twips(3720, 4830, 1575, 225), twips(5340, 4830, 1155, 225));

    cmdSelect->setFont(makeFont(QStringLiteral("Arial"), 8, true));
    cmdSelect->setGeometry(twips(5175, 5850, 1590, 420));
    cmdCancel->setFont(makeFont(QStringLiteral("Arial"), 8, true));
    cmdCancel->setGeometry(twips(6810, 5850, 1590, 420));
    // Neither button acts as the default, so Enter in the search box or the grid never presses
    // Select or Cancel.
    for (QPushButton* button : {cmdSelect, cmdCancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    setQuietRowEcho(1);
    setDownNeedsRows(true);
    setBackspaceReturns(true);
    setNoDefaultOrCancelButton(true);
    // The search is a bound value: O'BRIEN is searched as typed.
    setKeepsApostrophe(true);

    connect(cmdFind, &QPushButton::clicked, this, guard([this] { cmdFind_Click(); }));
}

void frmWatchersList::Form_Load()
{
    handOver().WatcherID.clear();
    const QString handedIn = watcherID;
    // The outputs are emptied before the list starts, so a window closed without a pick gives the
    // caller empty watcherID and CompleteName; the handed-in text survives in handedIn.
    watcherID.clear();
    CompleteName.clear();
    startShowing(handedIn.trimmed(), handedIn);
}

void frmWatchersList::cmdFind_Click()
{
    LoadGrid(txtWatcherID->text().trimmed());
}

Recordset frmWatchersList::LoadRows(const QString& filter)
{
    Conn& conn = sessionConnection();
    // An empty filter lists every watcher of the admission; any other text goes first, with IdNum
    // after it, to the by-name procedure.
    if (filter.isEmpty())
        return conn.proc(QStringLiteral("Patient_Data..sp_Adm_Loadwatcherlist"), {IdNum});
    return conn.proc(QStringLiteral("Patient_Data..sp_Adm_LoadwatcherlistByName"), {filter, IdNum});
}

void frmWatchersList::searchTextChanged()
{
    cmdFind->setEnabled(true);
}

void frmWatchersList::gridLoaded(int rows)
{
    grdReferredFrom->setEnabled(rows > 0);
    if (rows > 0) {
        // Widths in twips for the first three columns, set only on columns the grid has; a grid
        // with no rows is disabled and keeps its old widths.
        const int widths[] = {1200, 5000, 2000};
        for (int c = 0; c < 3 && c < grdReferredFrom->columnCount(); ++c)
            grdReferredFrom->setColumnWidth(c, twips(0, 0, widths[c], 0).width());
    }
    cmdFind->setEnabled(false);
}

void frmWatchersList::rowPicked(const QStringList& row)
{
    // Column 0 becomes watcherID and column 1 CompleteName; QStringList::value gives an empty text
    // for a column the row lacks.
    watcherID = row.value(0);
    CompleteName = row.value(1);
}
