#pragma once

#include "platform/reporting/ReportDefinition.h"
#include "platform/sql/Money.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <optional>

class Recordset;

// The rows and columns of a cross table worked out from a report's rows: each distinct value
// of the row field is a row, in the order the query first gives them, and each distinct value
// of the column field a column, in the order of their texts. A query row whose column value is null makes its row appear with
// no cell of its own (a day of the calendar nobody was admitted on). Counts and sums are added
// exactly.
class CrossTable
{
public:
    CrossTable(const ReportCross& cross, const Recordset& rows);

    const QStringList& rowLabels() const { return m_rowLabels; }
    const QStringList& columnLabels() const { return m_columnLabels; }
    // A row's value of the row field, as the query gave it (a day's moment for a day's row).
    const QVariant& rowValue(int row) const { return m_rowValues.at(row); }
    // A cell's count or sum; none where no row reached it.
    const std::optional<Money>& cell(int row, int column) const { return m_cells.at(row).at(column); }
    Money rowTotal(int row) const { return m_rowTotals.at(row); }
    Money columnTotal(int column) const { return m_columnTotals.at(column); }
    Money grandTotal() const { return m_grandTotal; }
    // A cell's text: the count or sum, or the empty text where no row reached it.
    QString cellText(int row, int column) const;
    QString rowTotalText(int row) const;
    QString columnTotalText(int column) const;
    QString grandTotalText() const;

    // The table as lines of cells: headings, rows with their totals, the totals line.
    QList<QStringList> lines() const;

private:
    QString amountText(Money amount) const;

    const ReportCross& m_cross;
    QStringList m_rowLabels;
    QVariantList m_rowValues;
    QStringList m_columnLabels;
    QList<QList<std::optional<Money>>> m_cells;
    QList<Money> m_rowTotals;
    QList<Money> m_columnTotals;
    Money m_grandTotal;
};
