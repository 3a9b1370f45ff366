#include "platform/sql/QueryPlan.h"

#include "platform/sql/Conn.h"
#include "platform/sql/Recordset.h"

// SQLite plans with the values in hand. PostgreSQL prepares no EXPLAIN with values, so the
// statement is prepared and a function explains its execution with the values, quoted by the
// server.
QStringList queryPlan(Conn& conn, const QString& sql, const QVariantList& values)
{
    QStringList lines;
    if (conn.engine() == Engine::SQLite) {
        for (Recordset plan = conn.query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, values); !plan.eof(); plan.MoveNext())
            lines << plan.text(QStringLiteral("detail"));
        return lines;
    }
    QString numbered = sql;
    for (int n = 1; numbered.contains(QLatin1Char('?')); ++n)
        numbered.replace(numbered.indexOf(QLatin1Char('?')), 1, QStringLiteral("$%1").arg(n));
    conn.execute(QStringLiteral("PREPARE plan_of_statement AS ") + numbered);
    conn.execute(QStringLiteral(
        "CREATE OR REPLACE FUNCTION pg_temp.plan_of(arguments TEXT) RETURNS SETOF TEXT LANGUAGE plpgsql AS $$ BEGIN "
        "RETURN QUERY EXECUTE 'EXPLAIN EXECUTE plan_of_statement(' || (SELECT string_agg(quote_literal(a), ', ') "
        "FROM unnest(string_to_array(arguments, chr(31))) AS a) || ')'; END $$"));
    QStringList texts;
    for (const QVariant& v : values)
        texts << v.toString();
    for (Recordset plan = conn.query(QStringLiteral("SELECT plan_of AS Line FROM pg_temp.plan_of(?)"), {texts.join(QChar(31))});
         !plan.eof(); plan.MoveNext())
        lines << plan.text(QStringLiteral("Line"));
    conn.execute(QStringLiteral("DEALLOCATE plan_of_statement"));
    return lines;
}
