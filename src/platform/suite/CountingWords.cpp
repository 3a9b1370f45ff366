#include "platform/suite/CountingWords.h"

#include <QRegularExpression>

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

// The admissions that overlap the span (word_admissions) and their moves (word_moves), in the
// order they were made, each at the one moment the stays and the movement counts take for it: the
// earliest moment given to it or to a later move of the admission, held within the admission's
// stay, so that moves typed out of date order never put a patient in two rooms at once, and a
// move dated before the admission or after the discharge never counts outside it. A move leaves
// the room the move before it went to (its own old room, for the first).
QString withMoves(const Span& span, Engine engine)
{
    const auto earliest = [](const char* comparison) {
        return QStringLiteral("(SELECT MIN(y.TransferDate) FROM Patient_Data.tbAdmRoomTransfer y "
                              "WHERE y.IDNum = t.IDNum AND y.TransferSeq %1 t.TransferSeq)")
            .arg(QLatin1String(comparison));
    };
    const auto withinStay = [](const QString& moment) {
        return QStringLiteral("CASE WHEN %1 < r.AdmDate THEN r.AdmDate WHEN %1 > r.DcrDate THEN r.DcrDate ELSE %1 END").arg(moment);
    };
    return QStringLiteral(
               "WITH word_admissions AS MATERIALIZED (%1),"
               " word_transfers AS MATERIALIZED ("
               "SELECT a.IDNum, a.HospNum, a.AdmDate, a.DcrDate, t.TransferSeq, t.NewRoomID,"
               " COALESCE((SELECT p.NewRoomID FROM Patient_Data.tbAdmRoomTransfer p WHERE p.IDNum = t.IDNum"
               " AND p.TransferSeq < t.TransferSeq ORDER BY p.TransferSeq DESC LIMIT 1), t.OldRoomID) AS OldRoomID,"
               " CASE WHEN EXISTS (SELECT 1 FROM Patient_Data.tbAdmRoomTransfer e WHERE e.IDNum = t.IDNum"
               " AND e.TransferSeq < t.TransferSeq) THEN 0 ELSE 1 END AS FirstMove,"
               " %2 AS Earliest, %3 AS Later"
               " FROM word_admissions a JOIN Patient_Data.tbAdmRoomTransfer t ON t.IDNum = a.IDNum),"
               " word_moves AS ("
               "SELECT r.IDNum, r.HospNum, r.AdmDate, r.DcrDate, r.TransferSeq, r.OldRoomID, r.NewRoomID, r.FirstMove,"
               " %4 AS MoveDate, %5 AS NextMoveDate FROM word_transfers r) ")
        .arg(overlapping(QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("a.IDNum, a.HospNum, a.RoomID, a.AdmDate, a.DcrDate"), span, engine),
             earliest(">="), earliest(">"), withinStay(QStringLiteral("r.Earliest")), withinStay(QStringLiteral("r.Later")));
}

// The stays: without a move one, in the record's room; else the first in the first move's old
// room until that move, and one a move in its new room until the next move or the discharge.
QString stays(const Span& span, Engine engine)
{
    return QStringLiteral(
               "(%1SELECT s.IDNum, s.HospNum, s.RoomID, s.StayFrom, s.StayTo, s.FirstStay, s.LastStay FROM ("
               "SELECT a.IDNum, a.HospNum, a.RoomID, a.AdmDate AS StayFrom, a.DcrDate AS StayTo, 1 AS FirstStay, 1 AS LastStay"
               " FROM word_admissions a"
               " WHERE NOT EXISTS (SELECT 1 FROM Patient_Data.tbAdmRoomTransfer x WHERE x.IDNum = a.IDNum)"
               " UNION ALL "
               "SELECT m.IDNum, m.HospNum, m.OldRoomID, m.AdmDate, m.MoveDate, 1, 0 FROM word_moves m WHERE m.FirstMove = 1"
               " UNION ALL "
               "SELECT m.IDNum, m.HospNum, m.NewRoomID, m.MoveDate, COALESCE(m.NextMoveDate, m.DcrDate), 0,"
               " CASE WHEN m.NextMoveDate IS NULL THEN 1 ELSE 0 END FROM word_moves m) s"
               " WHERE s.StayFrom < %2 AND (s.StayTo IS NULL OR s.StayTo >= %3))")
        .arg(withMoves(span, engine), span.to, span.from);
}

// The moves whose moment is in the span: a move at the span's start counts in it, as the census
// at that start still finds the patient in the old room; one at its end does not.
QString moves(const Span& span, Engine engine)
{
    return QStringLiteral("(%1SELECT m.IDNum, m.HospNum, m.TransferSeq, m.OldRoomID, m.NewRoomID, m.MoveDate FROM word_moves m"
                          " WHERE m.MoveDate >= %2 AND m.MoveDate < %3)")
        .arg(withMoves(span, engine), span.from, span.to);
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

} // namespace

QString longStay(const QString& table, Engine engine)
{
    return engine == Engine::SQLite
               ? QStringLiteral("julianday(%1DcrDate) - julianday(%1AdmDate) > %2").arg(table).arg(LongStayDays)
               : QStringLiteral("%1DcrDate - %1AdmDate > INTERVAL '%2 days'").arg(table).arg(LongStayDays);
}

QString wholeHistory(const QString& name, Engine engine)
{
    const QString text = wordText(name, {QStringLiteral("'1950-01-01 00:00:00.000'"), QStringLiteral("'2101-01-01 00:00:00.000'")}, engine);
    // A SQLite view reads the tables of its own file unqualified: another program may open that
    // file alone, where the attached name means nothing.
    return engine == Engine::SQLite ? QString(text).remove(QStringLiteral("Patient_Data.")) : text;
}

QString expand(QString statement, Engine engine)
{
    static const QRegularExpression word(
        QStringLiteral(R"(\{(ADMISSIONS|STAYS|MOVES|BEDSTAYS|DAYCENSUS|ROOMDAYCENSUS) ([^{},]+),\s*([^{},]+)\})"));
    for (auto match = word.match(statement); match.hasMatch(); match = word.match(statement, match.capturedStart())) {
        const QString text = wordText(match.captured(1), {match.captured(2).trimmed(), match.captured(3).trimmed()}, engine);
        statement.replace(match.capturedStart(), match.capturedLength(), text);
    }
    return statement;
}

} // namespace CountingWords

