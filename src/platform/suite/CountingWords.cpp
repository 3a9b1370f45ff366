#include "platform/suite/CountingWords.h"

#include "platform/sql/StatementText.h"

#include <algorithm>
#include <optional>

namespace CountingWords {

namespace {

struct Span
{
    QString from;
    QString to;
};

// Admission or watcher row `a` overlaps the span: admitted before its end, and discharged at its
// start or later, or not at all. The discharge date's index reads the rows: those discharged
// since the span began and those still confined, never the years before. SQLite, which keeps no
// figures of how a date's rows spread, is kept off the admission date's index with a unary plus,
// which would read every admission before the span's end; PostgreSQL chooses by its figures.
// A condition on a stay's beginning reaches the admission date too, where SQLite pushes it into
// the stays' branches: it is kept off the same way.
QString offIndex(const QString& column, Engine engine)
{
    return engine == Engine::SQLite ? QLatin1Char('+') + column : column;
}

QString overlaps(const QString& a, const Span& span, Engine engine)
{
    return QStringLiteral("(%1.DcrDate >= %2 OR %1.DcrDate IS NULL) AND %3 < %4")
        .arg(a, span.from, offIndex(a + QStringLiteral(".AdmDate"), engine), span.to);
}

QString admissions(const Span& span, Engine engine)
{
    return QStringLiteral("(SELECT a.* FROM Patient_Data.tbPatient a WHERE %1)").arg(overlaps(QStringLiteral("a"), span, engine));
}

// The earliest moment given to the moves of the admission from `t`'s on (`>=`) or after it (`>`).
QString earliestMove(const QString& comparison)
{
    return QStringLiteral("(SELECT MIN(y.TransferDate) FROM Patient_Data.tbAdmRoomTransfer y "
                          "WHERE y.IDNum = t.IDNum AND y.TransferSeq %1 t.TransferSeq)")
        .arg(comparison);
}

QString stays(const Span& span, Engine engine)
{
    const QString admitted = overlaps(QStringLiteral("a"), span, engine);
    return QStringLiteral(
               "(SELECT s.IDNum, s.HospNum, s.RoomID, s.StayFrom, s.StayTo, s.FirstStay, s.LastStay FROM ("
               "SELECT a.IDNum, a.HospNum, a.RoomID, a.AdmDate AS StayFrom, a.DcrDate AS StayTo, 1 AS FirstStay, 1 AS LastStay"
               " FROM Patient_Data.tbPatient a"
               " WHERE %1 AND NOT EXISTS (SELECT 1 FROM Patient_Data.tbAdmRoomTransfer x WHERE x.IDNum = a.IDNum)"
               " UNION ALL "
               "SELECT a.IDNum, a.HospNum, t.OldRoomID, a.AdmDate, %2, 1, 0"
               " FROM Patient_Data.tbPatient a JOIN Patient_Data.tbAdmRoomTransfer t ON t.IDNum = a.IDNum"
               " WHERE %1 AND NOT EXISTS (SELECT 1 FROM Patient_Data.tbAdmRoomTransfer e"
               " WHERE e.IDNum = t.IDNum AND e.TransferSeq < t.TransferSeq)"
               " UNION ALL "
               "SELECT a.IDNum, a.HospNum, t.NewRoomID, %2, COALESCE(%3, a.DcrDate), 0,"
               " CASE WHEN EXISTS (SELECT 1 FROM Patient_Data.tbAdmRoomTransfer z"
               " WHERE z.IDNum = t.IDNum AND z.TransferSeq > t.TransferSeq) THEN 0 ELSE 1 END"
               " FROM Patient_Data.tbPatient a JOIN Patient_Data.tbAdmRoomTransfer t ON t.IDNum = a.IDNum"
               " WHERE %1) s"
               " WHERE %4 < %5 AND (s.StayTo IS NULL OR s.StayTo >= %6))")
        .arg(admitted, earliestMove(QStringLiteral(">=")), earliestMove(QStringLiteral(">")),
             offIndex(QStringLiteral("s.StayFrom"), engine), span.to, span.from);
}

QString bedStays(const Span& span, Engine engine)
{
    return QStringLiteral("(SELECT p.RoomID, 'P' AS Kind, p.IDNum, p.StayFrom, p.StayTo FROM %1 p"
                          " UNION ALL "
                          "SELECT a.RoomID, 'W', a.IDNum, a.AdmDate, a.DcrDate FROM Patient_Data.tbAdmWatcherMaster a"
                          " WHERE a.RoomID IS NOT NULL AND a.AdmDate IS NOT NULL AND %2)")
        .arg(stays(span, engine), overlaps(QStringLiteral("a"), span, engine));
}

// The days of the span at whose end the row `r` (an admission, or a stay) is counted: after its
// start, up to its end or, while it is open, up to the day of printing. The rows come first (a
// CROSS JOIN is SQLite's order of the loops), each finding its few days on the calendar's
// index of day ends.
QString dayCensus(const QString& rows, const QString& columns, const QString& from, const QString& to, const Span& span)
{
    return QStringLiteral("(SELECT d.DayStart, d.DayNum, d.DayEnd, %1 FROM %2 r CROSS JOIN Patient_Data.tbAdmCalendar d"
                          " WHERE d.DayEnd > r.%3 AND d.DayEnd <= COALESCE(r.%4, :printed_to)"
                          " AND d.DayStart >= %5 AND d.DayStart < %6)")
        .arg(columns, rows, from, to, span.from, span.to);
}

// The words' names, in the capitals a statement writes them in.
const QStringList& countingWordNames()
{
    static const QStringList names = {QStringLiteral("ADMISSIONS"), QStringLiteral("STAYS"), QStringLiteral("BEDSTAYS"),
                                      QStringLiteral("DAYCENSUS"), QStringLiteral("ROOMDAYCENSUS"), QStringLiteral("MOVES")};
    return names;
}

bool isWordNameLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// The report's own database, which the report writes into the statement before the words are
// expanded; a word's value may read it.
constexpr QLatin1String reportDatabaseWord("{db}");

// The '}' that closes the word whose name ends at `from`, past any `{db}` of its values; -1 when
// none does.
qsizetype countingWordClose(const QString& sql, qsizetype from)
{
    for (qsizetype i = from; i < sql.size();) {
        if (sql.at(i) == QLatin1Char('}'))
            return i;
        i += QStringView(sql).sliced(i).startsWith(reportDatabaseWord) ? reportDatabaseWord.size() : 1;
    }
    return -1;
}

// The counting word meant by the brace at `at`, or none where no name follows it, or it is `{db}`.
std::optional<Word> countingWordAt(const QString& sql, qsizetype at)
{
    if (QStringView(sql).sliced(at).startsWith(reportDatabaseWord))
        return std::nullopt;
    const qsizetype n = sql.size();
    qsizetype nameStart = at + 1;
    while (nameStart < n && sql.at(nameStart).isSpace())
        ++nameStart;
    if (nameStart >= n || !isWordNameLetter(sql.at(nameStart)))
        return std::nullopt;
    qsizetype nameEnd = nameStart + 1;
    while (nameEnd < n && (isWordNameLetter(sql.at(nameEnd)) || sql.at(nameEnd).isDigit() || sql.at(nameEnd) == QLatin1Char('_')))
        ++nameEnd;
    const qsizetype close = countingWordClose(sql, nameEnd);
    Word word;
    word.offset = at;
    word.length = (close < 0 ? n : close + 1) - at;
    word.name = sql.mid(nameStart, nameEnd - nameStart);

    const QStringList& names = countingWordNames();
    const auto known = std::find_if(names.cbegin(), names.cend(), [&](const QString& name) {
        return name.compare(word.name, Qt::CaseInsensitive) == 0;
    });
    const QString named = QLatin1Char('{') + word.name + (close == nameEnd ? QStringLiteral("}") : QStringLiteral(" \u2026}"));
    if (known == names.cend()) {
        word.fault = QStringLiteral("unknown counting word \"%1\": the words are %2 and %3; {db} names the report's database.")
                         .arg(named, names.mid(0, names.size() - 1).join(QStringLiteral(", ")), names.last());
        return word;
    }
    const QString form = QStringLiteral("{%1 from, to}").arg(*known);
    if (*known != word.name) {
        word.fault = QStringLiteral("the counting word \"%1\" is written in capitals: %2.").arg(named, form);
        return word;
    }
    if (close < 0) {
        word.fault = QStringLiteral("the counting word \"{%1 \u2026\" is not closed by \"}\".").arg(word.name);
        return word;
    }
    const QString values = sql.mid(nameEnd, close - nameEnd);
    const QStringList parts = values.split(QLatin1Char(','));
    if (nameStart != at + 1 || values.isEmpty() || !values.front().isSpace()
        || QString(values).remove(reportDatabaseWord).contains(QLatin1Char('{')) || parts.size() != 2
        || parts.at(0).trimmed().isEmpty() || parts.at(1).trimmed().isEmpty()) {
        word.fault = QStringLiteral("the counting word \"%1\" is written %2: two values with a comma between them.")
                         .arg(sql.mid(at, word.length).simplified(), form);
        return word;
    }
    word.from = parts.at(0).trimmed();
    word.to = parts.at(1).trimmed();
    return word;
}

} // namespace

QList<Word> wordsIn(const QString& statement)
{
    QList<Word> words;
    qsizetype i = 0;
    while (i < statement.size()) {
        const qsizetype past = StatementText::pastQuotedOrComment(statement, i);
        if (past > i) {
            i = past;
            continue;
        }
        const std::optional<Word> word = statement.at(i) == QLatin1Char('{') ? countingWordAt(statement, i) : std::nullopt;
        if (word)
            words.append(*word);
        // A malformed word's text is read on, so that a well-formed one after its brace still counts.
        i += word && word->fault.isEmpty() ? word->length : 1;
    }
    return words;
}

QString expand(QString statement, Engine engine)
{
    const QList<Word> words = wordsIn(statement);
    // From the last word back, so that the offsets of those before it still hold.
    for (auto word = words.crbegin(); word != words.crend(); ++word) {
        if (!word->fault.isEmpty())
            continue;
        const QString& name = word->name;
        const Span span{word->from, word->to};
        QString text;
        if (name == QLatin1String("ADMISSIONS"))
            text = admissions(span, engine);
        else if (name == QLatin1String("STAYS"))
            text = stays(span, engine);
        else if (name == QLatin1String("BEDSTAYS"))
            text = bedStays(span, engine);
        else if (name == QLatin1String("DAYCENSUS"))
            text = dayCensus(admissions(span, engine), QStringLiteral("r.*"), QStringLiteral("AdmDate"), QStringLiteral("DcrDate"), span);
        else if (name == QLatin1String("ROOMDAYCENSUS"))
            text = dayCensus(stays(span, engine),
                             QStringLiteral("r.IDNum, r.HospNum, r.RoomID, r.StayFrom, r.StayTo, r.FirstStay, r.LastStay"),
                             QStringLiteral("StayFrom"), QStringLiteral("StayTo"), span);
        else
            continue;
        statement.replace(word->offset, word->length, text);
    }
    return statement;
}

} // namespace CountingWords
