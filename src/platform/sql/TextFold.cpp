#include "platform/sql/TextFold.h"

#include "platform/sql/DbError.h"

#include <QSqlDriver>
#include <sqlite3.h>

#include <optional>
#include <utility>

namespace {

const char sqliteFunction[] = "korvis_fold";

void foldFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    sqlite3_value* value = arguments[0];
    if (sqlite3_value_type(value) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    if (!text) {
        sqlite3_result_error_nomem(context);
        return;
    }
    const QByteArray folded = TextFold::fold(QString::fromUtf8(text, sqlite3_value_bytes(value))).toUtf8();
    sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

// A text without letters that have a case (digits, signs) is found by plain equality, on the
// ordinary index of its column: no other spelling of it exists.
bool caseless(const QString& text)
{
    return text.toUpper() == text && text.toLower() == text;
}

QString likeBeginsWith(const QString& text)
{
    QString pattern = text;
    pattern.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    pattern.replace(QLatin1Char('%'), QLatin1String("\\%"));
    pattern.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return pattern + QLatin1Char('%');
}

// The two spellings of a Latin-1 letter that has a capital and a small form (Ñ and ñ, É and é),
// capital first; nothing for any other character. No other character folds to either.
std::optional<std::pair<QChar, QChar>> latinCasePair(QChar c)
{
    const char16_t u = c.unicode();
    const bool capital = u >= 0xC0 && u <= 0xDE && u != 0xD7;
    const bool small = u >= 0xE0 && u <= 0xFE && u != 0xF7;
    if (!capital && !small)
        return std::nullopt;
    const char16_t upper = capital ? u : char16_t(u - 0x20);
    return std::pair{QChar(upper), QChar(char16_t(upper + 0x20))};
}

// SQLite only: the texts that begin, under the built-in NOCASE collation, with the typed text's
// leading ASCII characters, and, where the next one is an accented letter such as Ñ, with either
// of its spellings there. An index on (column COLLATE NOCASE) finds them, and they hold every
// text the fold can match, because NOCASE and the fold treat ASCII letters alike and NOCASE
// compares other characters as they are; the fold then decides among them. Empty when the text
// begins with another character.
//
// SQLite plans the embedded files without statistics, and on its own guesses a join would rather
// read every admission than a range of last names. The likelihood says what is true of a code or
// name the clerk has begun: few rows have it.
TextMatch nocaseRange(const QString& expression, const QString& text)
{
    qsizetype ascii = 0;
    while (ascii < text.size() && text.at(ascii).unicode() < 0x80)
        ++ascii;
    // NOCASE compares small letters, so the bounds are in small letters too.
    QString low = text.left(ascii).toLower();
    QString high = low;
    const auto pair = ascii < text.size() ? latinCasePair(text.at(ascii)) : std::nullopt;
    if (pair) {
        // The capital's code comes first: from it up to just after the small one.
        low += pair->first;
        high += QChar(char16_t(pair->second.unicode() + 1));
    } else if (ascii == 0) {
        return {};
    } else {
        high.back() = QChar(char16_t(high.back().unicode() + 1));
    }
    return {QStringLiteral("likelihood((%1) COLLATE NOCASE >= ?, 0.01) AND (%1) COLLATE NOCASE < ? AND ").arg(expression),
            {low, high}};
}

// The fold of the expression against the fold of one bound value; comparison holds %1 for the latter.
TextMatch folded(Engine engine, const QString& expression, const QString& comparison, const QString& text,
                 const QString& value)
{
    const QString condition = TextFold::expression(engine, expression) + QLatin1Char(' ')
                              + comparison.arg(TextFold::expression(engine, QStringLiteral("CAST(? AS TEXT)")));
    if (engine == Engine::PostgreSQL)
        return {condition, {value}};
    TextMatch match = nocaseRange(expression, text);
    match.sql = QLatin1Char('(') + match.sql + condition + QLatin1Char(')');
    match.values << value;
    return match;
}

} // namespace

namespace TextFold {

QString fold(const QString& text)
{
    return text.toUpper();
}

QString expression(Engine engine, const QString& sqlExpression)
{
    if (engine == Engine::SQLite)
        return QStringLiteral("%1(%2)").arg(QLatin1String(sqliteFunction), sqlExpression);
    // ICU's root locale folds the same in every database; the result compares byte by byte, so
    // that LIKE may take an index on it.
    return QStringLiteral(R"(UPPER((%1) COLLATE "und-x-icu") COLLATE "C")").arg(sqlExpression);
}

QString sameText(Engine engine, const QString& left, const QString& right)
{
    return expression(engine, left) + QStringLiteral(" = ") + expression(engine, right);
}

QString leftJoinOnCode(Engine engine, QAnyStringView table, QAnyStringView key, QAnyStringView stored)
{
    return QStringLiteral(" LEFT JOIN %1 ON %2").arg(table.toString(), sameText(engine, key.toString(), stored.toString()));
}

QString indexKey(Engine engine, const QString& column)
{
    if (engine == Engine::SQLite)
        return column + QStringLiteral(" COLLATE NOCASE");
    return QLatin1Char('(') + expression(engine, column) + QLatin1Char(')');
}

void registerOn(QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    sqlite3* connection = nullptr;
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        connection = *static_cast<sqlite3* const*>(handle.constData());
    if (!connection)
        throw DbError(QStringLiteral("The SQLite driver gave no connection to register the text comparison on."));
    // Direct use only: an index, trigger or view built on it would lock out every tool without it.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY;
    if (sqlite3_create_function_v2(connection, sqliteFunction, 1, flags, nullptr, foldFunction, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(connection)));
}

} // namespace TextFold

TextMatch TextMatch::equals(Engine engine, const QString& expression, const QString& text)
{
    if (caseless(text))
        return {QStringLiteral("(%1) = ?").arg(expression), {text}};
    return folded(engine, expression, QStringLiteral("= %1"), text, text);
}

TextMatch TextMatch::beginsWith(Engine engine, const QString& expression, const QString& text)
{
    TextMatch match = folded(engine, expression, QStringLiteral("LIKE %1 ESCAPE '\\'"), text, likeBeginsWith(text));
    if (engine == Engine::PostgreSQL) {
        // PostgreSQL counts a LIKE on a folded index as a fixed share of the table, whatever the
        // text, and would rather read a joined table whole than look it up row by row; the range
        // the folded text begins (up to it followed by the last code point) lets it count from the
        // index's statistics. The LIKE still decides.
        const QString column = TextFold::expression(engine, expression);
        const QString typed = TextFold::expression(engine, QStringLiteral("CAST(? AS TEXT)"));
        match.sql = QStringLiteral("(%1 >= %2 AND %1 < (%2 || chr(1114111)) AND %3)").arg(column, typed, match.sql);
        // Nothing typed begins every text: an empty one, never a null.
        const QString prefix = text.isNull() ? QStringLiteral("") : text;
        match.values = QVariantList{prefix, prefix} + match.values;
    }
    return match;
}

TextMatch TextMatch::anyOf(const QList<TextMatch>& matches)
{
    TextMatch any;
    QStringList conditions;
    for (const TextMatch& match : matches) {
        conditions << match.sql;
        any.values << match.values;
    }
    any.sql = QLatin1Char('(') + conditions.join(QLatin1String(" OR ")) + QLatin1Char(')');
    return any;
}
