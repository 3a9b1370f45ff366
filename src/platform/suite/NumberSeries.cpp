#include "platform/suite/NumberSeries.h"

#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"

#include <limits>

namespace {

// The highest a counter holds on either engine: SQLite's INTEGER and PostgreSQL's BIGINT. One
// step past it SQLite would go on in inexact reals and PostgreSQL refuse in words of its own.
constexpr qint64 LargestCounter = std::numeric_limits<qint64>::max();

// A series with no number left to give: whatever save asked for one stores nothing.
SeriesRunOut seriesRunOut(const QString& spoken, const QString& largest, const QString& why)
{
    return SeriesRunOut(QStringLiteral("The %1 have run out: the series has reached %2, %3. "
                                  "Please tell the system administrator.")
                       .arg(spoken, largest, why));
}

} // namespace

NumberSeries::NumberSeries(QString name, QString spoken, int width, QString inUse, QString highestStored, int mostDigits)
    : m_name(std::move(name)), m_spoken(std::move(spoken)), m_width(width), m_inUse(std::move(inUse)),
      m_highestStored(std::move(highestStored)), m_mostDigits(mostDigits)
{
}

QString NumberSeries::draw(Conn& conn) const
{
    for (;;) {
        // Read whole, as 64 bits: a site numbering from ten digits is past what 32 bits hold.
        Recordset drawn = conn.query(QStringLiteral("UPDATE Patient_Data.tbAdmNumberSeries SET LastNumber = LastNumber + 1 "
                                                    "WHERE SeriesName = ? AND LastNumber < ? RETURNING LastNumber, Width"),
                                     {m_name, LargestCounter});
        if (drawn.isEmpty()) {
            if (!conn.query(QStringLiteral("SELECT Width FROM Patient_Data.tbAdmNumberSeries WHERE SeriesName = ?"), {m_name}).isEmpty())
                throw seriesRunOut(m_spoken, QString::number(LargestCounter), QStringLiteral("the largest number the database can count to"));
            // A missing series starts at zero, or after the highest number already saved; a
            // workstation creating it at the same moment makes this insert do nothing, and the
            // update above then finds its row.
            qint64 start = 0;
            if (!m_highestStored.isEmpty()) {
                const Recordset highest = conn.query(m_highestStored);
                const QString column = highest.columns().value(0);
                start = highest.isEmpty() || highest.isNull(column) ? 0 : highest.integer64(column);
            }
            conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmNumberSeries (SeriesName, LastNumber, Width) "
                                        "VALUES (?, ?, ?) ON CONFLICT (SeriesName) DO NOTHING"),
                         {m_name, start, m_width});
            continue;
        }
        const int width = drawn.integer(QStringLiteral("Width"));
        const QString number = QString::number(drawn.integer64(QStringLiteral("LastNumber"))).rightJustified(width, QLatin1Char('0'));
        // The step just taken goes back with the caller's save, which this refusal ends.
        const int digits = width > 0 ? width : m_mostDigits;
        if (digits > 0 && number.size() > digits)
            throw seriesRunOut(m_spoken, QString(digits, QLatin1Char('9')), QStringLiteral("the largest number of %1 digits").arg(digits));
        if (m_inUse.isEmpty() || conn.query(m_inUse, {number}).isEmpty())
            return number;
    }
}
