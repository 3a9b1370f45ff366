#pragma once

#include "platform/sql/Conn.h"

#include <QList>
#include <QString>

// The counting rules the census and statistics reports read, written once, as words a report's
// statement names and the engine's text replaces at run time. Each word takes a span of time,
// `from` and `to`: bound names (`:first_from`) or scalar subqueries of the statement's own
// (`(SELECT MonthTo FROM mon)`), never a column of the statement's other tables, which a table
// in FROM cannot see; neither holds a comma or a brace. The rows it gives are bounded to what
// overlaps the span, so that the tables' indexes read only those rows and a report costs what
// its period holds, whatever the years stored. A moment M is the span {WORD M, M}.
//
// - {ADMISSIONS from, to}: the rows of Patient_Data.tbPatient (every column) of the admissions
//   whose stay overlaps the span: admitted before `to`, and discharged at `from` or later or
//   not at all. {ADMISSIONS M, M} is the census at M: the patients confined at M.
// - {STAYS from, to}: a row per admission and room (IDNum, HospNum, RoomID, StayFrom, StayTo,
//   FirstStay, LastStay), the stays that overlap the span: StayFrom < to and (StayTo IS NULL or
//   StayTo >= from). The stays follow the moves in the order they were made: the first stay is in
//   the first move's old room, each move begins a stay in its new room, and the last stay, in the
//   last move's new room (the patient's room now), ends at the discharge; without a move one stay
//   in tbPatient.RoomID. A move begins its stay at the earliest moment given to it or to a later
//   move, held within the admission's stay, so moves typed out of date order never put a patient
//   in two rooms at once.
//   {STAYS M, M} gives the room of every patient confined at M.
// - {MOVES from, to}: a row per room move whose moment is in the span (`from` included, `to` not),
//   as IDNum, HospNum, TransferSeq, OldRoomID, NewRoomID, MoveDate: the moment the stays take for
//   it (held within the admission's stay), and the room the move before it went to. The stations'
//   transfers in and out count these, so that a census at a moment plus the movement up to the
//   next gives the census there, whatever order the moves were typed in.
// - {BEDSTAYS from, to}: {STAYS} (Kind 'P') and the watchers' stays (Kind 'W') that overlap the
//   span, as RoomID, Kind, IDNum, StayFrom, StayTo: everyone who takes a bed.
// - {DAYCENSUS from, to}: a row per day of the span (DayStart, DayNum, DayEnd) and admission
//   confined at that day's end (every column of tbPatient), counting a stay still open on the days
//   up to the day of printing and no later (`:printed_to`): the day-by-day census and the patient
//   days.
// - {ROOMDAYCENSUS from, to}: the same per day and stay (DayStart, DayNum, DayEnd and the columns
//   of {STAYS}), the room the patient is in at the day's end.
//
// A day of the span is one whose midnight is in it: `from` and `to` are midnights there.
//
// A word is read only where the engine reads SQL: one inside a comment (`--`, `/* */`), a quoted
// text ('...') or a quoted name ("...") is left as written. A brace there followed by a name (blanks
// before it or not) is taken as a counting word meant, so that a misspelt one is told at once
// and not by the engine's message about a brace: its name must be one of the words, in capitals,
// right after the brace, then a blank and two values with a comma between them. `{db}`, the
// report's own database, which the report replaces itself, is no counting word.
namespace CountingWords {
// A counting word as written in a statement, well formed or not.
struct Word
{
    qsizetype offset = 0;   // of its '{'
    qsizetype length = 0;   // up to its '}', or the end of the statement
    QString name;
    QString from;
    QString to;
    // Why it is not a counting word the engine can expand, in a sentence; empty when it is one.
    QString fault;
};

// The words of a statement's SQL, in order.
QList<Word> wordsIn(const QString& statement);

// The statement with every well-formed counting word replaced by the engine's text; a malformed
// one, and everything else, stays as written.
QString expand(QString statement, Engine engine);

// The length of the stay of the table's row (`table` "a." or empty), and whether it is a long
// one, as the words test it, as the indexes of the long stays are made (schema step 40) and as
// PostgreSQL keeps figures of it (step 41): written alike so that the engines match them.
QString stayLength(const QString& table, Engine engine);
QString longStay(const QString& table, Engine engine);

// The word's text over every day of the calendar (1950-2100), for a view of Patient_Data: the
// views vwAdmStay and vwAdmBedStay keep a site's older definitions printing. A view holds the text
// of the words as its schema step made it: a change of a word's text needs a step that makes the
// views again.
QString wholeHistory(const QString& name, Engine engine);
}
