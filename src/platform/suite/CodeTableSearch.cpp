#include "platform/suite/CodeTableSearch.h"

QString likeBeginsWith(const QString& text)
{
    QString pattern = text.toUpper();
    pattern.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    pattern.replace(QLatin1Char('%'), QLatin1String("\\%"));
    pattern.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return pattern + QLatin1Char('%');
}

Recordset searchCodeTable(Conn& conn, const CodeTable& table, const QString& text)
{
    const QString select = QStringLiteral("SELECT COALESCE(%1, '') AS Description, %2 AS code FROM %3 WHERE %2 IS NOT NULL%4")
                               .arg(table.descriptionExpr, table.codeColumn, table.table,
                                    table.condition.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(table.condition));
    const QString typed = text.trimmed();
    if (!typed.isEmpty()) {
        Recordset exact = conn.query(select + QStringLiteral(" AND %1 = ?").arg(table.codeColumn), {typed});
        if (!exact.isEmpty())
            return exact;
    }
    // The description itself matches too: it is what the pick list puts into the search box.
    QStringList matches{QStringLiteral("UPPER(%1) LIKE ? ESCAPE '\\'").arg(table.codeColumn),
                        QStringLiteral("UPPER(COALESCE(%1, '')) LIKE ? ESCAPE '\\'").arg(table.descriptionExpr)};
    for (const QString& column : table.searchColumns)
        matches << QStringLiteral("UPPER(%1) LIKE ? ESCAPE '\\'").arg(column);
    const QVariantList values(matches.size(), likeBeginsWith(typed));
    return conn.query(select + QStringLiteral(" AND (%1) ORDER BY Description, code").arg(matches.join(QLatin1String(" OR "))),
                      values);
}

Recordset codeTableRow(Conn& conn, const CodeTable& table, const QString& code)
{
    // The table and column are the program's own names; the code is bound.
    return conn.query(QStringLiteral("SELECT * FROM ") + table.table + QStringLiteral(" WHERE ") + table.codeColumn
                          + QStringLiteral(" = ?"),
                      {code});
}
