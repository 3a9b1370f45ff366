#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QVector>

// The rows of the main list as the grid shows them: a header of column names and the rows
// of one result, taken over whole so that a reload costs one reset and no copy per cell.
class PatientListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class RowColour { Plain, Highlight, Grey };

    using QAbstractTableModel::QAbstractTableModel;

    // Replaces header and rows; every row loses its colour.
    void setContents(QStringList header, QVector<QVariantList> rows);
    // One colour per row, applied in one go.
    void setRowColours(QVector<RowColour> colours);
    RowColour rowColour(int row) const { return m_colours.value(row, RowColour::Plain); }
    QString text(int row, int column) const;
    const QStringList& header() const { return m_header; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_header;
    QVector<QVariantList> m_rows;
    QVector<RowColour> m_colours;
};
