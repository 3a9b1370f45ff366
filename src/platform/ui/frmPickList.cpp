#include "platform/ui/frmPickList.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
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
    resize(640, 420);
}

bool frmPickList::pick(const QString& caption, const QString& criteria, RowSource rows)
{
    setWindowTitle(caption);
    criteria_ = criteria;
    rows_ = std::move(rows);
    Show(true);
    return Valid();
}

Recordset frmPickList::LoadRows(const QString& filter)
{
    return rows_ ? rows_(filter) : Recordset();
}

void frmPickList::Form_Load()
{
    startShowing(criteria_);
    grdDispWindow->resizeColumnsToContents();
}
