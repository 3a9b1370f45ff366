#pragma once

#include "platform/ui/TextGridModel.h"

#include <QColor>
#include <QVector>

// The rows of the main list as the grid shows them, each row in its colour.
class PatientListModel : public TextGridModel
{
    Q_OBJECT
public:
    enum class RowColour { Plain, Highlight, Grey };

    using TextGridModel::TextGridModel;

    // Replaces header and rows; every row loses its colour.
    void setContents(QStringList header, QVector<QVariantList> rows) override;
    // One colour per row, applied in one go.
    void setRowColours(QVector<RowColour> colours);
    RowColour rowColour(int row) const { return m_colours.value(row, RowColour::Plain); }

    QVariant data(const QModelIndex& index, int role) const override;

private:
    QVector<RowColour> m_colours;
};
