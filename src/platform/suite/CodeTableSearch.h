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

// A bound LIKE value for "begins with the text, in any letter case" (compare it with UPPER(column)
// and ESCAPE '\'): the text's own % and _ stay plain characters.
QString likeBeginsWith(const QString& text);

// The rows (Description, code) a look-up offers for a text: the row whose code is exactly the
// text, when there is one; otherwise the rows whose code or one of the search columns begins
// with the text, in any letter case, ordered by description. Empty text offers every row.
Recordset searchCodeTable(Conn& conn, const CodeTable& table, const QString& text);

// The whole row of one code.
Recordset codeTableRow(Conn& conn, const CodeTable& table, const QString& code);
