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

// A stay of more than this many days is a long one: the few of them are read by an index of
// their own, and every other stay that overlaps a span was discharged before the span's end
// and this many days more.
constexpr int LongStayDays = 31;

// The moment `days` whole days after `moment`, in the stored form.
QString daysAfter(const QString& moment, int days, Engine engine)
{
    return engine == Engine::SQLite ? QStringLiteral("strftime('%Y-%m-%d %H:%M:%f', %1, '+%2 days')").arg(moment).arg(days)
                                    : QStringLiteral("(CAST(%1 AS TIMESTAMP) + INTERVAL '%2 days')").arg(moment).arg(days);
}

// SQLite, which keeps no figures of how a date's rows spread, is kept off the admission date's
// index with a unary plus: it would read every admission before the span's end. PostgreSQL
// chooses by its figures.
QString offIndex(const QString& column, Engine engine)
{
    return engine == Engine::SQLite ? QLatin1Char('+') + column : column;
}

// The rows (`columns` of `a`) of `table` whose stay overlaps the span: admitted before its end,
// and discharged at its start or later, or not at all. The stay is an interval, bounded here from
// both ends so that a span years back costs what a span of today does: the discharge date's
// index reads those discharged from the span's start to LongStayDays after its end, the long
// stays' own index those discharged later still (only a long stay admitted before the span's end
// can be), and the same index as the first the few still confined.
QString overlapping(const QString& table, const QString& columns, const Span& span, Engine engine, const QString& also = QString())
{
    const QString later = daysAfter(span.to, LongStayDays, engine);
    const QString admitted = offIndex(QStringLiteral("a.AdmDate"), engine) + QStringLiteral(" < ") + span.to + also;
    const QString select = QStringLiteral("SELECT %1 FROM %2 a WHERE ").arg(columns, table);
    return select + QStringLiteral("a.DcrDate >= %1 AND a.DcrDate < %2 AND %3").arg(span.from, later, admitted)
        + QStringLiteral(" UNION ALL ") + select
        + QStringLiteral("%1 AND a.DcrDate >= %2 AND a.DcrDate >= %3 AND %4").arg(longStay(QStringLiteral("a."), engine), later, span.from, admitted)
        + QStringLiteral(" UNION ALL ") + select + QStringLiteral("a.DcrDate IS NULL AND ") + admitted;
}

QString admissions(const Span& span, Engine engine)
{
    return QLatin1Char('(') + overlapping(QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("a.*"), span, engine) + QLatin1Char(')');
}

// PostgreSQL plans a derived table with the statement around it, and joined the moves' rooms to
// every transfer ever made before the few admissions of the span reached them, working out each
// transfer's moment on the way. A derived table with an OFFSET is planned alone: its few rows are
// found first. SQLite keeps the order the statement gives.
QString plannedAlone(Engine engine)
{
    return engine == Engine::PostgreSQL ? QStringLiteral(" OFFSET 0") : QString();
}

// The admissions that overlap the span, as the stays read them.
QString stayAdmissions(const Span& span, Engine engine)
{
    return QLatin1Char('(')
        + overlapping(QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("a.IDNum, a.HospNum, a.RoomID, a.AdmDate, a.DcrDate"), span, engine)
        + QLatin1Char(')');
}

// The moves of the admissions that overlap the span, in the order they were made, each at the one
// moment the stays and the movement counts take for it: the earliest moment given to it or to a
// later move of the admission, held within the admission's stay, so that moves typed out of date
// order never put a patient in two rooms at once, and a move dated before the admission or after
// the discharge never counts outside it. A move leaves the room the move before it went to (its
// own old room, for the first). The moment is held within the stay move by move before the
// earliest is taken, the same as holding the earliest, so that each is one look-up.
// The words are plain derived tables, never a WITH: PostgreSQL plans a subquery that holds one
// apart from the statement around it, and ran a word joined to a list again for every row.
QString movesOf(const Span& span, Engine engine)
{
    const auto earliest = [](const char* comparison) {
        return QStringLiteral("(SELECT MIN(CASE WHEN y.TransferDate < a.AdmDate THEN a.AdmDate"
                              " WHEN y.TransferDate > a.DcrDate THEN a.DcrDate ELSE y.TransferDate END)"
                              " FROM Patient_Data.tbAdmRoomTransfer y WHERE y.IDNum = t.IDNum AND y.TransferSeq %1 t.TransferSeq)")
            .arg(QLatin1String(comparison));
    };
    return QStringLiteral(
               "(SELECT a.IDNum, a.HospNum, a.AdmDate, a.DcrDate, t.TransferSeq, t.NewRoomID,"
               " COALESCE((SELECT p.NewRoomID FROM Patient_Data.tbAdmRoomTransfer p WHERE p.IDNum = t.IDNum"
               " AND p.TransferSeq < t.TransferSeq ORDER BY p.TransferSeq DESC LIMIT 1), t.OldRoomID) AS OldRoomID,"
               " CASE WHEN EXISTS (SELECT 1 FROM Patient_Data.tbAdmRoomTransfer e WHERE e.IDNum = t.IDNum"
               " AND e.TransferSeq < t.TransferSeq) THEN 0 ELSE 1 END AS FirstMove,"
               " %1 AS MoveDate, %2 AS NextMoveDate"
               " FROM %3 a JOIN Patient_Data.tbAdmRoomTransfer t ON t.IDNum = a.IDNum%4)")
        .arg(earliest(">="), earliest(">"), stayAdmissions(span, engine), plannedAlone(engine));
}

// The stays: without a move one, in the record's room; else the first in the first move's old
// room until that move, and one a move in its new room until the next move or the discharge.
// A stay without a move is its admission, which overlaps the span already: only the stays of
// the moves are held to it. Held to it as well, the admissions' stays looked to PostgreSQL a
// tenth as many as they are, and it joined them to a list of the span's admissions row by row.
// A condition on a stay's beginning reaches the admission date too, where SQLite pushes it into
// the stays' branches: it is kept off the admission date's index the same way.
QString stays(const Span& span, Engine engine)
{
    const QString moves = movesOf(span, engine);
    return QStringLiteral(
               "(SELECT a.IDNum, a.HospNum, a.RoomID, a.AdmDate AS StayFrom, a.DcrDate AS StayTo, 1 AS FirstStay, 1 AS LastStay"
               " FROM %1 a WHERE NOT EXISTS (SELECT 1 FROM Patient_Data.tbAdmRoomTransfer x WHERE x.IDNum = a.IDNum)"
               " UNION ALL "
               "SELECT s.IDNum, s.HospNum, s.RoomID, s.StayFrom, s.StayTo, s.FirstStay, s.LastStay FROM ("
               "SELECT m.IDNum, m.HospNum, m.OldRoomID AS RoomID, m.AdmDate AS StayFrom, m.MoveDate AS StayTo, 1 AS FirstStay, 0 AS LastStay"
               " FROM %2 m WHERE m.FirstMove = 1"
               " UNION ALL "
               "SELECT m.IDNum, m.HospNum, m.NewRoomID, m.MoveDate, COALESCE(m.NextMoveDate, m.DcrDate), 0,"
               " CASE WHEN m.NextMoveDate IS NULL THEN 1 ELSE 0 END FROM %2 m) s"
               " WHERE %3 < %4 AND (s.StayTo IS NULL OR s.StayTo >= %5))")
        .arg(stayAdmissions(span, engine), moves, offIndex(QStringLiteral("s.StayFrom"), engine), span.to, span.from);
}

// The moves whose moment is in the span: a move at the span's start counts in it, as the census
// at that start still finds the patient in the old room; one at its end does not.
QString moves(const Span& span, Engine engine)
{
    return QStringLiteral("(SELECT m.IDNum, m.HospNum, m.TransferSeq, m.OldRoomID, m.NewRoomID, m.MoveDate FROM %1 m"
                          " WHERE m.MoveDate >= %2 AND m.MoveDate < %3)")
        .arg(movesOf(span, engine), span.from, span.to);
}

QString bedStays(const Span& span, Engine engine)
{
    return QStringLiteral("(SELECT p.RoomID, 'P' AS Kind, p.IDNum, p.StayFrom, p.StayTo FROM %1 p UNION ALL %2)")
        .arg(stays(span, engine),
             overlapping(QStringLiteral("Patient_Data.tbAdmWatcherMaster"), QStringLiteral("a.RoomID, 'W', a.IDNum, a.AdmDate, a.DcrDate"), span,
                         engine, QStringLiteral(" AND a.RoomID IS NOT NULL AND a.AdmDate IS NOT NULL")));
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

QString wordText(const QString& name, const Span& span, Engine engine)
{
    if (name == QLatin1String("ADMISSIONS"))
        return admissions(span, engine);
    if (name == QLatin1String("STAYS"))
        return stays(span, engine);
    if (name == QLatin1String("MOVES"))
        return moves(span, engine);
    if (name == QLatin1String("BEDSTAYS"))
        return bedStays(span, engine);
    if (name == QLatin1String("DAYCENSUS"))
        return dayCensus(admissions(span, engine), QStringLiteral("r.*"), QStringLiteral("AdmDate"), QStringLiteral("DcrDate"), span);
    return dayCensus(stays(span, engine), QStringLiteral("r.IDNum, r.HospNum, r.RoomID, r.StayFrom, r.StayTo, r.FirstStay, r.LastStay"),
                     QStringLiteral("StayFrom"), QStringLiteral("StayTo"), span);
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

QString stayLength(const QString& table, Engine engine)
{
    return engine == Engine::SQLite ? QStringLiteral("julianday(%1DcrDate) - julianday(%1AdmDate)").arg(table)
                                    : QStringLiteral("%1DcrDate - %1AdmDate").arg(table);
}

QString longStay(const QString& table, Engine engine)
{
    return stayLength(table, engine)
        + (engine == Engine::SQLite ? QStringLiteral(" > %1") : QStringLiteral(" > INTERVAL '%1 days'")).arg(LongStayDays);
}

QString wholeHistory(const QString& name, Engine engine)
{
    const QString text = wordText(name, {QStringLiteral("'1950-01-01 00:00:00.000'"), QStringLiteral("'2101-01-01 00:00:00.000'")}, engine);
    // A SQLite view reads the tables of its own file unqualified: another program may open that
    // file alone, where the attached name means nothing.
    return engine == Engine::SQLite ? QString(text).remove(QStringLiteral("Patient_Data.")) : text;
}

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
    for (auto word = words.crbegin(); word != words.crend(); ++word)
        if (word->fault.isEmpty())
            statement.replace(word->offset, word->length, wordText(word->name, {word->from, word->to}, engine));
    return statement;
}

} // namespace CountingWords

