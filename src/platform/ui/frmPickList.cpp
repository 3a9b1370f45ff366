/*
 * Lays a search box and grid beside a column of two buttons and runs it as a modal pick list whose
 * rows come from a function the caller supplies. pick stores the criteria and that function, then
 * shows the form. Form_Load starts the listing with the criteria and widens the grid to fit its
 * columns.
 */
#include "platform/ui/frmPickList.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

frmPickList::frmPickList(QWidget* parent)
    : PickListForm(parent)
{
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    auto* list = new QVBoxLayout;
    list->addWidget(txtSearchStr);
    list->addWidget(grdDispWindow);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(list, 1);
    layout->addLayout(buttons);
    grdDispWindow->verticalHeader()->hide();
    grdDispWindow->horizontalHeader()->setStretchLastSection(true);
    // The clerk walks through the rows with the arrow keys; the list stays as it is.
    setRowEchoesSearch(false);
    setKeepsApostrophe(true);
    resize(640, 420);
}

bool frmPickList::pick(const QString& caption, const QString& criteria, RowSource rows)
{
    setWindowTitle(caption);
    // Both are stored before Show(true) because Form_Load and LoadRows read them while the form is
    // up.
    criteria_ = criteria;
    rows_ = std::move(rows);
    Show(true);
    return Valid();
}

Recordset frmPickList::LoadRows(const QString& filter)
{
    // With no row source the list gets an empty Recordset instead of a call through an empty
    // std::function.
    return rows_ ? rows_(filter) : Recordset();
}

void frmPickList::Form_Load()
{
    startShowing(criteria_);
    grdDispWindow->resizeColumnsToContents();
    // Every column shows in full without scrolling sideways, as far as the screen allows.
    const int needed = grdDispWindow->horizontalHeader()->length() + grdDispWindow->verticalScrollBar()->sizeHint().width()
        + 2 * grdDispWindow->frameWidth();
    // Two button widths are left for the button column. For example, a 600 header, a 17 scroll bar
    // and a 1 frame need 620; a 1920 screen with 90-wide buttons leaves 1740, so the minimum is
    // 620.
    const int room = screen()->availableGeometry().width() - 2 * cmdSelect->sizeHint().width();
    grdDispWindow->setMinimumWidth(qMin(needed, room));
}
