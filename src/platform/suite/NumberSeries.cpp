#include "platform/suite/NumberSeries.h"

#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"

NumberSeries::NumberSeries(QString name, int width, QString inUse, QString highestStored)
    : m_name(std::move(name)), m_width(width), m_inUse(std::move(inUse)), m_highestStored(std::move(highestStored))
{
}

QString NumberSeries::draw(Conn& conn) const
{
    for (;;) {
        Recordset drawn = conn.query(QStringLiteral("UPDATE Patient_Data.tbAdmNumberSeries SET LastNumber = LastNumber + 1 "
                                                    "WHERE SeriesName = ? RETURNING LastNumber, Width"),
                                     {m_name});
        if (drawn.isEmpty()) {
            // A missing series starts at zero, or after the highest number already saved; a
            // workstation creating it at the same moment makes this insert do nothing, and the
            // update above then finds its row.
            int start = 0;
            if (!m_highestStored.isEmpty()) {
                const Recordset highest = conn.query(m_highestStored);
                start = highest.isEmpty() ? 0 : highest.integerOr(highest.columns().value(0), 0);
            }
            conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmNumberSeries (SeriesName, LastNumber, Width) "
                                        "VALUES (?, ?, ?) ON CONFLICT (SeriesName) DO NOTHING"),
                         {m_name, start, m_width});
            continue;
        }
        const int width = drawn.integer(QStringLiteral("Width"));
        const QString number = QString::number(drawn.integer(QStringLiteral("LastNumber"))).rightJustified(width, QLatin1Char('0'));
        if (width > 0 && number.size() > width)
            throw DbError(QStringLiteral("The number series %1 has no numbers left.").arg(m_name));
        if (m_inUse.isEmpty() || conn.query(m_inUse, {number}).isEmpty())
            return number;
    }
}
