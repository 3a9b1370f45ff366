#pragma once

#include "platform/sql/DbError.h"

#include <QString>

class Conn;

// A series of numbers the database hands out (admission numbers, file numbers, and every later
// number: hospital, reservation, log-book numbers), kept as one counter row in
// Patient_Data.tbAdmNumberSeries. Never MAX(...) + 1: two workstations would draw the same.
//
// A number is drawn on the caller's connection, and so inside the caller's transaction: the
// counter row stays locked until that transaction ends, a second workstation waits for it,
// and a rollback gives the number back to be drawn again.
// A series with no number left to give, told in words for the clerk: drawing again cannot mend it.
class SeriesRunOut : public DbError
{
public:
    using DbError::DbError;
};

class NumberSeries
{
public:
    // name: the counter row's key. spoken: the numbers as the clerk knows them ("reservation
    // numbers"), for the refusal when they run out. width: digits of a number, zero-padded; 0 for
    // numbers written without padding, as many digits as they take. inUse: a statement with one '?'
    // that finds a saved record already holding a number (rows from before the series
    // existed), or empty when there can be none. highestStored: a statement without values
    // whose one field is the highest number already saved (null for none); a series that does
    // not exist yet starts after it instead of at zero. mostDigits: for numbers written without
    // padding, the most digits the records' number column holds (0: no limit); a padded number
    // holds its width.
    NumberSeries(QString name, QString spoken, int width, QString inUse = {}, QString highestStored = {}, int mostDigits = 0);

    // The next free number; raises SeriesRunOut, in words for the clerk, when the series has run
    // out of digits or its counter of the numbers it can hold.
    QString draw(Conn& conn) const;

    const QString& name() const { return m_name; }

private:
    QString m_name;
    QString m_spoken;
    int m_width;
    QString m_inUse;
    QString m_highestStored;
    int m_mostDigits;
};
