#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// How the procedures that feed the grids and the report headings turn stored values into text.
namespace RowText {

// The value as text; a null gives empty text.
QString plainText(const QVariant& value);
// "mm/dd/yyyy" of a stored date; empty text for a null.
QString dayText(const QVariant& value);
// Joins the groups that are not empty: blanks inside a group, ", " between groups.
QString joinParts(const QList<QStringList>& groups);
// "HOUSE BARANGAY, TOWN, PROVINCE ZIP", leaving out what is missing.
QString address(const QString& houseStreet, const QString& barangay, const QString& town, const QString& province,
                const QString& zipCode);

} // namespace RowText
