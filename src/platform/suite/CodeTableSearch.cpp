#include "platform/suite/CodeTableSearch.h"

#include "platform/sql/TextFold.h"

Recordset searchCodeTable(Conn& conn, const CodeTable& table, const QString& text)
{
    const QString select = QStringLiteral("SELECT COALESCE(%1, '') AS Description, %2 AS code FROM %3 WHERE %2 IS NOT NULL%4")
                               .arg(table.descriptionExpr, table.codeColumn, table.table,
                                    table.condition.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(table.condition));
    const QString typed = text.trimmed();
    if (!typed.isEmpty()) {
        const TextMatch code = TextMatch::equals(conn.engine(), table.codeColumn, typed);
        Recordset exact = conn.query(select + QStringLiteral(" AND ") + code.sql, code.values);
        if (!exact.isEmpty())
            return exact;
    }
    // The description itself matches too: it is what the pick list puts into the search box.
    QList<TextMatch> matches{TextMatch::beginsWith(conn.engine(), table.codeColumn, typed),
                             TextMatch::beginsWith(conn.engine(), table.descriptionExpr, typed)};
    for (const QString& column : table.searchColumns)
        matches << TextMatch::beginsWith(conn.engine(), column, typed);
    const TextMatch any = TextMatch::anyOf(matches);
    return conn.query(select + QStringLiteral(" AND ") + any.sql + QStringLiteral(" ORDER BY Description, code"), any.values);
}

Recordset codeTableRow(Conn& conn, const CodeTable& table, const QString& code)
{
    // The code is one the search has just read from the table, so it is compared as it is. The
    // table and column are the program's own names; the code is bound.
    return conn.query(QStringLiteral("SELECT * FROM ") + table.table + QStringLiteral(" WHERE ") + table.codeColumn
                          + QStringLiteral(" = ?"),
                      {code});
}
