#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariantList>
#include <QVector>

// The rows of one result as a grid shows them: a header of column names and rows of values
// shown as text, taken over whole so that a reload costs one reset and no copy per cell.
class TextGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces header and rows.
    virtual void setContents(QStringList header, QVector<QVariantList> rows);
    // Empty text outside the rows and columns.
    QString text(int row, int column) const;
    const QStringList& header() const { return m_header; }
    const QVector<QVariantList>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_header;
    QVector<QVariantList> m_rows;
};
