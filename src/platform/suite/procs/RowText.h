#pragma once

#include <QString>
#include <QVariant>

// How the procedures that feed the grids turn stored values into text.
namespace RowText {

// The value as text; a null gives empty text.
QString plainText(const QVariant& value);
// "mm/dd/yyyy" of a stored date; empty text for a null.
QString dayText(const QVariant& value);

} // namespace RowText
