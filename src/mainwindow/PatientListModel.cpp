/*
 * Adds row colours to the grid model. setRowColours stores one colour per row, and data answers
 * them as background and text colours while every other role goes to TextGridModel.
 */
#include "mainwindow/PatientListModel.h"

#include <QApplication>
#include <QPalette>

void PatientListModel::setContents(QStringList header, QVector<QVariantList> rows)
{
    // Cleared before the new rows arrive, so rowColour answers Plain for every row until colours
    // are set again.
    m_colours.clear();
    TextGridModel::setContents(std::move(header), std::move(rows));
}

void PatientListModel::setRowColours(QVector<RowColour> colours)
{
    // Padded with Plain or cut to the row count. No signal is sent for an empty list.
    colours.resize(rowCount(), RowColour::Plain);
    m_colours = std::move(colours);
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole, Qt::ForegroundRole});
}

QVariant PatientListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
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
        // Grey rows write their text in the application palette's base colour.
        case RowColour::Grey: return QApplication::palette().color(QPalette::Base);
        case RowColour::Plain: break;
        }
        return {};
    default:
        return TextGridModel::data(index, role);
    }
}
