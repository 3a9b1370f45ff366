/*
 * Steps over a quoted text, a quoted name or a comment that starts at a position, so a scan of a
 * statement skips it whole. The start position comes back unchanged when none begins there.
 */
#include "platform/sql/StatementText.h"

namespace StatementText {

qsizetype pastQuotedOrComment(const QString& sql, qsizetype i)
{
    const qsizetype n = sql.size();
    const QChar c = sql.at(i);
    const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        for (qsizetype j = i + 1; j < n; ++j) {
            if (sql.at(j) != c)
                continue;
            // A doubled quote, as in 'it''s', skips both characters and the scan goes on looking
            // for the closing quote.
            if (j + 1 < n && sql.at(j + 1) == c)
                ++j;
            else
                return j + 1;
        }
        return n;
    }
    if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
        const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
        return end < 0 ? n : end + 1;
    }
    if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
        const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    return i;
}

} // namespace StatementText
