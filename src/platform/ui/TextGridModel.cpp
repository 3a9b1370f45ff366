/*
 * Holds a grid's header and rows and serves them to Qt views as read-only display text with
 * left-aligned column titles. setContents swaps both inside one model reset, and data() goes
 * through text(), the bounds-checked read.
 */
#include "platform/ui/TextGridModel.h"

void TextGridModel::setContents(QStringList header, QVector<QVariantList> rows)
{
    beginResetModel();
    m_header = std::move(header);
    m_rows = std::move(rows);
    endResetModel();
}

QString TextGridModel::text(int row, int column) const
{
    // Rows may differ in length from the header, so the column is checked against this row's own
    // size; a row shorter than the header shows empty cells.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows[row].size())
        return {};
    return m_rows[row][column].toString();
}

int TextGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TextGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_header.size());
}

QVariant TextGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return text(index.row(), index.column());
}

QVariant TextGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_header.value(section);
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}
