#include "mainwindow/PatientListModel.h"

#include <QApplication>
#include <QPalette>

void PatientListModel::setContents(QStringList header, QVector<QVariantList> rows)
{
    beginResetModel();
    m_header = std::move(header);
    m_rows = std::move(rows);
    m_colours = QVector<RowColour>(m_rows.size(), RowColour::Plain);
    endResetModel();
}

void PatientListModel::setRowColours(QVector<RowColour> colours)
{
    colours.resize(m_rows.size(), RowColour::Plain);
    m_colours = std::move(colours);
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole, Qt::ForegroundRole});
}

QString PatientListModel::text(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows[row].size())
        return {};
    return m_rows[row][column].toString();
}

int PatientListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PatientListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_header.size());
}

QVariant PatientListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::BackgroundRole:
        switch (rowColour(index.row())) {
        case RowColour::Highlight: return QColor(255, 255, 128);
        case RowColour::Grey: return QColor(128, 128, 128);
        case RowColour::Plain: break;
        }
        return {};
    case Qt::ForegroundRole:
        switch (rowColour(index.row())) {
        case RowColour::Highlight: return QColor(0, 0, 128);
        case RowColour::Grey: return QApplication::palette().color(QPalette::Base);
        case RowColour::Plain: break;
        }
        return {};
    default:
        return {};
    }
}

QVariant PatientListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_header.value(section);
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}
