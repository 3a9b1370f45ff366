/*
 * Rebuilds the grid from nothing each time: clear drops items and headers, then data column c
 * lands in grid column c+1, column 0 gets no items, nulls show empty.
 */
#include "platform/ui/FlexGrid.h"

#include "platform/sql/Recordset.h"

#include <QHeaderView>
#include <QTableWidget>

void bindFlexGrid(QTableWidget& grid, const Recordset& rows)
{
    grid.clear();
    grid.setColumnCount(rows.columnCount() + 1);
    grid.setRowCount(rows.RecordCount());
    grid.setHorizontalHeaderLabels(QStringList{QString()} + rows.columns());
    for (int row = 0; row < rows.RecordCount(); ++row) {
        const QVariantList& values = rows.rows().at(row);
        for (int column = 0; column < values.size(); ++column)
            grid.setItem(row, column + 1, new QTableWidgetItem(values.at(column).isNull() ? QString() : values.at(column).toString()));
    }
}

void setFlexColumnWidths(QTableWidget& grid, std::initializer_list<int> twips)
{
    int column = 0;
    for (const int width : twips) {
        if (column >= grid.columnCount())
            break;
        // Twips become pixels at 15 per pixel: 1440 twips gives 96.
        grid.setColumnWidth(column++, width / 15);
    }
}
