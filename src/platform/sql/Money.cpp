/*
 * Turns text and database values into Money's count of ten-thousandths, multiplies amounts exactly
 * through a 128-bit product, and formats units back to text. fromVariant hands doubles and any
 * other non-integer values to parse as text, so they are read by parse's digit rule. toString
 * rounds half away from zero, while times rounds half to even.
 */
#include "platform/sql/Money.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>

std::optional<Money> Money::parse(QString text)
{
    text = text.trimmed();
    text.remove(QLatin1Char(','));
    // A sign alone, "." or empty text fails the check below, but "-.5" and "12." are accepted.
    static const QRegularExpression pattern(QStringLiteral(R"(^([+-]?)(\d*)(?:\.(\d*))?$)"));
    const auto match = pattern.match(text);
    if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty()))
        return std::nullopt;
    const QString whole = match.captured(2);
    QString fraction = match.captured(3);
    // Fourteen whole digits at most keeps whole * 10000 well inside the int64 range.
    if (whole.size() > 14)
        return std::nullopt;
    // Round the fifth decimal and beyond half away from zero.
    const bool roundUp = fraction.size() > 4 && fraction.at(4) >= QLatin1Char('5');
    fraction = fraction.left(4).leftJustified(4, QLatin1Char('0'));
    // Example: "12.34567" gives 12 * 10000 + 3456 + 1 = 123457, since the fifth decimal 7 rounds
    // up. The sign is applied after rounding, so negatives round away from zero too.
    std::int64_t units = whole.toLongLong() * 10000 + fraction.toLongLong() + (roundUp ? 1 : 0);
    if (match.captured(1) == QLatin1String("-"))
        units = -units;
    return fromUnits(units);
}

std::optional<Money> Money::fromVariant(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Integers are whole amounts: 5 becomes 50000 units.
        return fromUnits(value.toLongLong() * 10000);
    case QMetaType::Double:
    case QMetaType::Float:
        // Text with enough digits to round to four places exactly.
        return parse(QString::number(value.toDouble(), 'f', 6));
    default:
        return parse(value.toString());
    }
}

// Wide enough for any amount times any rate.
__extension__ using WideUnits = __int128;

Money Money::times(Money factor) const
{
    const WideUnits product = static_cast<WideUnits>(m_units) * factor.m_units;
    // Example: 1.0001 * 0.5 is 10001 * 5000 = 50005000, quotient 5000 and remainder 5000. The half
    // stays at 5000 because 5000 is even. Integer division truncates toward zero, so the remainder
    // carries the product's sign, and the step goes in that sign's direction.
    WideUnits quotient = product / 10000;
    const WideUnits remainder = product % 10000;
    const WideUnits twice = (remainder < 0 ? -remainder : remainder) * 2;
    if (twice > 10000 || (twice == 10000 && quotient % 2 != 0))
        quotient += product < 0 ? -1 : 1;
    return fromUnits(static_cast<std::int64_t>(quotient));
}

QString Money::toString(int decimals, bool grouped) const
{
    decimals = std::clamp(decimals, 0, 4);
    std::int64_t divisor = 1;
    for (int i = decimals; i < 4; ++i)
        divisor *= 10;
    std::int64_t magnitude = std::llabs(m_units);
    // Example with two decimals: 123456 units use divisor 100, (123456 + 50) / 100 = 1235, and
    // scale 100 splits this into "12" and ".35".
    magnitude = (magnitude + divisor / 2) / divisor;
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    QString text = QString::number(magnitude / scale);
    if (grouped)
        for (int at = text.size() - 3; at > 0; at -= 3)
            text.insert(at, QLatin1Char(','));
    if (decimals > 0)
        text += QLatin1Char('.') + QString::number(magnitude % scale).rightJustified(decimals, QLatin1Char('0'));
    // No minus sign when rounding leaves zero: -10 units at two decimals print "0.00".
    return (m_units < 0 && magnitude != 0 ? QStringLiteral("-") : QString()) + text;
}
