#pragma once

#include "platform/sql/Conn.h"

#include <QAnyStringView>
#include <QList>
#include <QString>
#include <QVariantList>

// Text compared as the old server compared it: without regard to letter case, the Ñ and the
// accented letters of the clerks' names included, alike on SQLite and PostgreSQL.
//
// The fold is Unicode's capitals, full mapping ("ß" gives "SS"). PostgreSQL gives them through
// UPPER under the ICU root collation, whatever locale the database was created with (under the
// C locale its UPPER leaves "ñ" alone). SQLite's own UPPER knows ASCII only, so there the fold is
// a function this program registers on its connections. That function never goes into the
// schema: other tools read and write the files without it.
namespace TextFold {

// The capitals a text is compared by.
QString fold(const QString& text);

// The folded value of an SQL expression, spelled for the engine.
QString expression(Engine engine, const QString& sqlExpression);

// Two SQL expressions that hold the same text in any letter case: a join of a stored code to
// its code table, as the old server joined them.
QString sameText(Engine engine, const QString& left, const QString& right);

// " LEFT JOIN <table> ON <key> = <stored>" in any letter case: a code table joined to a stored
// code as the old server joined them. The code table's key cannot serve the join, so it belongs
// in statements that read one record, never in a list over many.
QString leftJoinOnCode(Engine engine, QAnyStringView table, QAnyStringView key, QAnyStringView stored);

// What an index on a column holds so that TextMatch can use it: the fold on PostgreSQL; on
// SQLite the column under the built-in NOCASE collation, which any tool can keep up to date.
QString indexKey(Engine engine, const QString& column);

// Makes the fold known on a SQLite connection that has just opened; throws DbError.
void registerOn(QSqlDatabase& db);

} // namespace TextFold

// A comparison of an SQL expression with a typed text, in any letter case: the condition and the
// values it binds, in order.
struct TextMatch
{
    QString sql;
    QVariantList values;

    static TextMatch equals(Engine engine, const QString& expression, const QString& text);
    // The text's own %, _ and \ are plain characters.
    static TextMatch beginsWith(Engine engine, const QString& expression, const QString& text);
    static TextMatch anyOf(const QList<TextMatch>& matches);
};
