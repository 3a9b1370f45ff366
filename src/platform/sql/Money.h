#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

// An exact amount with four decimal places, as the server's money type keeps it.
// Amounts never pass through a double.
class Money
{
public:
    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t tenThousandths) { Money m; m.m_units = tenThousandths; return m; }

    // Reads "1234", "-12.5", "1,234.56" (thousands separators ignored) in any locale;
    // nullopt for text that is not an amount.
    static std::optional<Money> parse(QString text);
    // A database value: a number or the text of one (drivers hand NUMERIC over as text
    // in high-precision mode). Null and non-numeric values give nullopt.
    static std::optional<Money> fromVariant(const QVariant& value);

    std::int64_t units() const { return m_units; }
    // Text with the given decimals, '.' as the decimal point, and with grouped a ',' between
    // every three digits before it ("###,###,##0.00"); rounds half away from zero.
    QString toString(int decimals = 2, bool grouped = false) const;
    // The value to bind into a NUMERIC column.
    QVariant toVariant() const { return toString(4); }

    // The amount times an exact four-decimal factor (a rate read from a NUMERIC column),
    // rounded half to even at the fourth decimal, as the server rounds money arithmetic.
    Money times(Money factor) const;

    Money& operator+=(Money o) { m_units += o.m_units; return *this; }
    Money& operator-=(Money o) { m_units -= o.m_units; return *this; }
    friend Money operator+(Money a, Money b) { return a += b; }
    friend Money operator-(Money a, Money b) { return a -= b; }
    friend Money operator-(Money a) { return fromUnits(-a.m_units); }
    friend auto operator<=>(const Money&, const Money&) = default;

private:
    std::int64_t m_units = 0;
};
