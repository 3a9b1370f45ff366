#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <algorithm>
#include <vector>

// The shape the report dialogs' catalogues share. Each dialog keeps its reports as one table in
// code, a row per report; the values a row sends are named by an enum of the dialog's own and
// worked out from what the clerk chose when OK runs.

// A subreport of a row and the values it is given.
template<typename Value>
struct CatalogueSubreport
{
    const char* name;
    std::vector<Value> values;
};

// The first row the dialog's own rule accepts (its key compared as that dialog compares it);
// none when no row does.
template<typename Row, typename Accepts>
const Row* catalogueRow(const std::vector<Row>& rows, Accepts accepts)
{
    const auto row = std::find_if(rows.begin(), rows.end(), accepts);
    return row == rows.end() ? nullptr : &*row;
}

// The values in the row's order, each worked out by the dialog's `valueOf`.
template<typename Value, typename ValueOf>
QVariantList catalogueValues(const std::vector<Value>& values, ValueOf valueOf)
{
    QVariantList list;
    list.reserve(qsizetype(values.size()));
    for (Value value : values)
        list << valueOf(value);
    return list;
}

// A day as the preparing procedures and the reports take it.
inline QString catalogueDay(const QDate& day)
{
    return day.toString(QStringLiteral("MM/dd/yyyy"));
}
