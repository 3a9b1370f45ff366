#include "platform/suite/CountingWords.h"

#include <QRegularExpression>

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

} // namespace

QString expand(QString statement, Engine engine)
{
    static const QRegularExpression word(
        QStringLiteral(R"(\{(ADMISSIONS|STAYS|BEDSTAYS|DAYCENSUS|ROOMDAYCENSUS) ([^{},]+),\s*([^{},]+)\})"));
    for (auto match = word.match(statement); match.hasMatch(); match = word.match(statement, match.capturedStart())) {
        const QString name = match.captured(1);
        const Span span{match.captured(2).trimmed(), match.captured(3).trimmed()};
        QString text;
        if (name == QLatin1String("ADMISSIONS"))
            text = admissions(span, engine);
        else if (name == QLatin1String("STAYS"))
            text = stays(span, engine);
        else if (name == QLatin1String("BEDSTAYS"))
            text = bedStays(span, engine);
        else if (name == QLatin1String("DAYCENSUS"))
            text = dayCensus(admissions(span, engine), QStringLiteral("r.*"), QStringLiteral("AdmDate"), QStringLiteral("DcrDate"), span);
        else
            text = dayCensus(stays(span, engine),
                             QStringLiteral("r.IDNum, r.HospNum, r.RoomID, r.StayFrom, r.StayTo, r.FirstStay, r.LastStay"),
                             QStringLiteral("StayFrom"), QStringLiteral("StayTo"), span);
        statement.replace(match.capturedStart(), match.capturedLength(), text);
    }
    return statement;
}

} // namespace CountingWords
