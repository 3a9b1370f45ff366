#pragma once

#include "platform/sql/Conn.h"

#include <QStringList>

// A code table as the look-ups search it. The names are the program's own constants,
// never input; the searched text is always a bound value.
struct CodeTable
{
    QString table;               // Build_File.tbCoMedicareType
    QString codeColumn;          // MedicareTypeID
    QString descriptionExpr;     // what the clerk reads: a column or an expression over the row
    QStringList searchColumns;   // columns whose beginning also matches, besides the code
    QString condition = {};      // rows that are never offered (a fixed SQL condition), or empty
};

// The rows (Description, code) a look-up offers for a text: the row whose code is the text,
// when there is one; otherwise the rows whose code, description or one of the search columns
// begins with the text, ordered by description. Both in any letter case (TextMatch). Empty text
// offers every row.
Recordset searchCodeTable(Conn& conn, const CodeTable& table, const QString& text);

// The whole row of a code the search has offered.
Recordset codeTableRow(Conn& conn, const CodeTable& table, const QString& code);
