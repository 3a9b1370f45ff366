/*
 * Works a report's rows into a cross table in one pass over the recordset, then puts the columns
 * in the order of their texts; the text methods and lines() only read what the constructor built.
 * Each record finds or opens its row by the row's label and its column by the column's plain text.
 * Its amount is added to the cell and to the row, column and grand totals together. A new column
 * is added as an empty cell to every row already seen, so every row always holds one cell per
 * column. amountText writes every figure, in the cross's value format or as a plain number.
 */
#include "platform/reporting/CrossTable.h"

#include "platform/reporting/Report.h"
#include "platform/sql/Recordset.h"

#include <QHash>

#include <algorithm>
#include <numeric>
#include <type_traits>

CrossTable::CrossTable(const ReportCross& cross, const Recordset& rows) : m_cross(cross)
{
    const int rowColumn = rows.columnIndex(cross.rowField);
    const int columnColumn = rows.columnIndex(cross.columnField);
    // A count has no value column: each record then adds one, 10000 units, as the report's count
    // totals write one.
    const int valueColumn = cross.cell == ReportCross::Cell::Sum ? rows.columnIndex(cross.valueField) : -1;
    QHash<QString, int> rowAt;
    QHash<QString, int> columnAt;
    // A day's row holds many records: its label is worked out once, since reading a date in the
    // local time asks the C library about the time zone every time.
    QHash<QString, QString> rowLabelOf;
    for (const QVariantList& record : rows.rows()) {
        const QVariant& rowValue = record.at(rowColumn);
        const QString rowKey = rowValue.isNull() ? QString() : rowValue.toString();
        auto known = rowLabelOf.constFind(rowKey);
        if (known == rowLabelOf.constEnd())
            known = rowLabelOf.insert(rowKey, formatReportValue(rowValue, cross.rowFormat));
        const QString& rowLabel = *known;
        // Rows are matched by label, not by raw value: two values that format alike (two moments
        // of one day in a date format) share a row, and rowValue keeps the first record's value.
        int row = rowAt.value(rowLabel, -1);
        if (row < 0) {
            row = int(m_rowLabels.size());
            rowAt.insert(rowLabel, row);
            m_rowLabels.append(rowLabel);
            m_rowValues.append(record.at(rowColumn));
            // One empty cell per column seen so far; the loop below grows every earlier row when a
            // new column appears.
            m_cells.append(QList<std::optional<Money>>(m_columnLabels.size()));
            m_rowTotals.append(Money());
        }
        const QVariant columnValue = record.at(columnColumn);
        // The row stays, but no cell or total changes.
        if (columnValue.isNull())
            continue;
        const QString columnLabel = formatReportValue(columnValue, ValueFormat::Plain);
        int column = columnAt.value(columnLabel, -1);
        if (column < 0) {
            column = int(m_columnLabels.size());
            columnAt.insert(columnLabel, column);
            m_columnLabels.append(columnLabel);
            for (auto& cells : m_cells)
                cells.append(std::nullopt);
            m_columnTotals.append(Money());
        }
        // A sum's value that is no number adds zero, yet the cell still counts as reached and
        // shows "0", not the empty text.
        const Money amount = valueColumn >= 0 ? Money::fromVariant(record.at(valueColumn)).value_or(Money())
                                              : Money::fromUnits(10000);
        std::optional<Money>& cell = m_cells[row][column];
        cell = cell.value_or(Money()) + amount;
        m_rowTotals[row] += amount;
        m_columnTotals[column] += amount;
        m_grandTotal += amount;
    }
    // The columns in the order of their texts, whatever order the rows came in.
    QList<int> order(m_columnLabels.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so labels the locale ranks equal keep the order they first came in.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return QString::localeAwareCompare(m_columnLabels.at(a), m_columnLabels.at(b)) < 0;
    });
    // Only the column-indexed lists are moved; the row labels, row values and row totals keep
    // their order.
    const auto reordered = [&order](const auto& list) {
        std::remove_cvref_t<decltype(list)> result;
        for (int from : order)
            result.append(list.at(from));
        return result;
    };
    m_columnLabels = reordered(m_columnLabels);
    m_columnTotals = reordered(m_columnTotals);
    for (auto& cells : m_cells)
        cells = reordered(cells);
}

QString CrossTable::amountText(Money amount) const
{
    if (m_cross.valueFormat != ValueFormat::Plain)
        return formatReportValue(amount.toVariant(), m_cross.valueFormat);
    // Counts and plain sums are whole numbers mostly: no trailing zeros.
    QString text = amount.toString(4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString CrossTable::cellText(int row, int column) const
{
    const std::optional<Money>& cell = m_cells.at(row).at(column);
    return cell ? amountText(*cell) : m_cross.emptyText;
}

QString CrossTable::rowTotalText(int row) const
{
    return amountText(m_rowTotals.at(row));
}

QString CrossTable::columnTotalText(int column) const
{
    return amountText(m_columnTotals.at(column));
}

QString CrossTable::grandTotalText() const
{
    return amountText(m_grandTotal);
}

QList<QStringList> CrossTable::lines() const
{
    QList<QStringList> result;
    // Every line has the row-heading cell, one cell per column and a total: columns + 2 cells.
    result.append(QStringList{m_cross.rowHeading} + m_columnLabels + QStringList{m_cross.totalHeading});
    for (int row = 0; row < m_rowLabels.size(); ++row) {
        QStringList line{m_rowLabels.at(row)};
        for (int column = 0; column < m_columnLabels.size(); ++column)
            line.append(cellText(row, column));
        line.append(rowTotalText(row));
        result.append(line);
    }
    QStringList totals{m_cross.totalHeading};
    for (int column = 0; column < m_columnLabels.size(); ++column)
        totals.append(columnTotalText(column));
    totals.append(grandTotalText());
    result.append(totals);
    return result;
}
