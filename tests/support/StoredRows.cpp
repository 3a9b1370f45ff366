/*
 * Takes a snapshot of record rows as a flat map from a "table[row].column" key to its text. The
 * constructor fills the snapshot through read(), and changes() reads again and compares the two
 * maps key by key.
 */
#include "StoredRows.h"

#include "platform/sql/Conn.h"
#include "platform/sql/Recordset.h"

#include <QSet>

namespace {

// One text a value reads as on both engines: PostgreSQL gives a moment as a QDateTime and SQLite
// as its stored text.
QString cellText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QStringLiteral("<null>");
    // A text value counts as a moment when SqlDate reads it as valid, so a date that SQLite stores
    // as text prints the same as a QDateTime from PostgreSQL.
    const bool moment = value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate
                        || (value.typeId() == QMetaType::QString && SqlDate::read(value).isValid());
    return moment ? SqlDate::read(value).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) : value.toString();
}

QString tableName(const QString& table)
{
    // "Patient_Data.tbPatient" gives "tbpatient".
    return table.section(QLatin1Char('.'), -1).toLower();
}

bool leftOut(const QString& cell, const QSet<QString>& leaveOut)
{
    // "tbpatient[0].resultid" gives table "tbpatient" and column "resultid". A row mark
    // "tbpatient[0]" has no dot, so its column is the whole key and only a table entry can leave
    // it out.
    const QString table = cell.section(QLatin1Char('['), 0, 0);
    const QString column = cell.section(QLatin1Char('.'), -1);
    return leaveOut.contains(table) || leaveOut.contains(table + QLatin1Char('.') + column);
}

} // namespace

// m_before is declared after m_conn and m_rows, so read() runs with both already set.
StoredRows::StoredRows(Conn& conn, QList<Rows> rows) : m_conn(conn), m_rows(std::move(rows)), m_before(read())
{
}

QMap<QString, QString> StoredRows::read() const
{
    QMap<QString, QString> cells;
    for (const Rows& rows : m_rows) {
        // The names are the test's own constants.
        const Recordset rs = m_conn.query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?%3")
                                              .arg(rows.table, rows.keyColumn,
                                                   rows.orderBy.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + rows.orderBy),
                                          {rows.value});
        const QString table = tableName(rows.table);
        // Rows are numbered in result order, so with several rows and no orderBy the same stored
        // row could get a different number on the second read.
        for (qsizetype row = 0; row < rs.rows().size(); ++row) {
            // A value-less row mark records that the row exists, so a row that appears or
            // disappears gives one line instead of one line per column.
            cells.insert(QStringLiteral("%1[%2]").arg(table).arg(row), QString());
            for (int column = 0; column < rs.columnCount(); ++column)
                cells.insert(QStringLiteral("%1[%2].%3").arg(table).arg(row).arg(rs.columns().at(column).toLower()),
                             cellText(rs.rows().at(row).at(column)));
        }
    }
    return cells;
}

QStringList StoredRows::changes(const QStringList& leaveOut) const
{
    QSet<QString> left;
    for (const QString& name : leaveOut)
        left.insert(name.toLower());
    const QMap<QString, QString> after = read();
    QStringList lines;
    auto rowMark = [](const QString& cell) { return !cell.contains(QLatin1Char('.')); };
    for (auto it = m_before.cbegin(); it != m_before.cend(); ++it) {
        if (leftOut(it.key(), left))
            continue;
        // Of the cells that are gone, only the row mark is reported, as "removed".
        if (!after.contains(it.key())) {
            if (rowMark(it.key()))
                lines << it.key() + QStringLiteral(": removed");
        } else if (after.value(it.key()) != it.value()) {
            lines << QStringLiteral("%1: %2 -> %3").arg(it.key(), it.value(), after.value(it.key()));
        }
    }
    // Likewise, only the row mark of a new row is reported, as "added"; its column cells stay
    // silent.
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (rowMark(it.key()) && !m_before.contains(it.key()) && !leftOut(it.key(), left))
            lines << it.key() + QStringLiteral(": added");
    return lines;
}
