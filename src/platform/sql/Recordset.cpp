/*
 * Reads a whole query result into memory and hands out its values by field name from a current row
 * that the caller moves, each converted to the type asked for or refused with DbError or
 * NullValueError. fromQuery takes the column names and driver types once, then every row. The
 * getters reach the data through value(), so an unknown field or a row past the last raises the
 * same error. The typed getters go through checkedValue, which refuses nulls, and numberOfType,
 * which refuses values that do not convert. SqlDate keeps the one stored date form that bind
 * writes, read parses and text() prints.
 */
#include "platform/sql/Recordset.h"

#include "platform/sql/DbError.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

Recordset::Recordset(QStringList columns, QVector<QVariantList> rows, QList<QMetaType> types)
    : m_columns(std::move(columns)), m_rows(std::move(rows)), m_types(std::move(types))
{
}

Recordset Recordset::fromQuery(QSqlQuery& query)
{
    QStringList columns;
    QList<QMetaType> types;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) {
        columns << record.fieldName(i);
        types << record.field(i).metaType();
    }
    QVector<QVariantList> rows;
    // Rows are taken from the query's current position onward, so rows already stepped past by the
    // caller are not in the recordset.
    while (query.next()) {
        QVariantList row;
        row.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            row << query.value(i);
        rows << row;
    }
    return Recordset(std::move(columns), std::move(rows), std::move(types));
}

int Recordset::columnIndex(const QString& field) const
{
    // A linear scan where the first match wins: with columns "Code" and "CODE", both "code" and
    // "CODE" find index 0.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

namespace {

bool isNumberType(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// A value read as a number of the getter's type; one that is none is the old platform's mismatch.
template <typename Number>
Number numberOfType(const QVariant& value, const QString& field, Number (QVariant::*convert)(bool*) const)
{
    bool ok = false;
    const Number result = (value.*convert)(&ok);
    if (!ok)
        throw DbError(QStringLiteral("Type mismatch (field %1)").arg(field));
    return result;
}

} // namespace

bool Recordset::isNumberColumn(int column) const
{
    if (column < 0 || column >= m_columns.size())
        return false;
    // m_types is empty when the constructor got no types, so the index is checked before the
    // driver's type is trusted.
    if (column < m_types.size() && isNumberType(m_types.at(column)))
        return true;
    // One numeric value in any row is enough. A column of texts with one int row counts as
    // numbers, and a column with no rows and no known type does not.
    return std::any_of(m_rows.cbegin(), m_rows.cend(), [column](const QVariantList& row) { return isNumberType(row.at(column).metaType()); });
}

QVariant Recordset::value(const QString& field) const
{
    const int column = columnIndex(field);
    if (column < 0)
        throw DbError(QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal (%1).").arg(field));
    return value(column);
}

QVariant Recordset::value(int column) const
{
    // The end-of-rows check comes first, so a read past the last row reports EOF even for a bad
    // column.
    if (eof())
        throw DbError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    if (column < 0 || column >= m_columns.size())
        throw DbError(QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal (%1).").arg(column));
    return m_rows[m_current][column];
}

QVariant Recordset::checkedValue(const QString& field) const
{
    QVariant v = value(field);
    if (v.isNull())
        throw NullValueError(field);
    return v;
}

QString Recordset::text(const QString& field) const
{
    // A null throws here, which is why textOrEmpty checks isNull before calling this.
    const QVariant v = checkedValue(field);
    // PostgreSQL hands a date over as QDateTime, SQLite as the text it was stored as.
    if (v.typeId() == QMetaType::QDateTime)
        return SqlDate::text(v.toDateTime());
    const QString text = v.toString();
    // Stored-form text loses its milliseconds, so a date reads the same whether the driver gave a
    // QDateTime or the 23-character string.
    return SqlDate::isStoredForm(text) ? SqlDate::text(SqlDate::read(text)) : text;
}

QString Recordset::textOrEmpty(const QString& field) const
{
    return isNull(field) ? QString() : text(field);
}

int Recordset::integer(const QString& field) const
{
    return numberOfType(checkedValue(field), field, &QVariant::toInt);
}

int Recordset::integerOr(const QString& field, int fallback) const
{
    return isNull(field) ? fallback : integer(field);
}

qint64 Recordset::integer64(const QString& field) const
{
    return numberOfType(checkedValue(field), field, &QVariant::toLongLong);
}

double Recordset::number(const QString& field) const
{
    return numberOfType(checkedValue(field), field, &QVariant::toDouble);
}

bool Recordset::flag(const QString& field) const
{
    const QVariant v = checkedValue(field);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString t = v.toString().trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // Other texts fall back to integer(), which reads the field again: "1" gives true, "0" gives
    // false, and "yes" throws a type mismatch.
    return integer(field) != 0;
}

QDateTime Recordset::dateTime(const QString& field) const
{
    const QDateTime result = SqlDate::read(checkedValue(field));
    if (!result.isValid())
        throw DbError(QStringLiteral("Type mismatch (field %1)").arg(field));
    return result;
}

QDate Recordset::date(const QString& field) const
{
    return dateTime(field).date();
}

Money Recordset::money(const QString& field) const
{
    const auto amount = Money::fromVariant(checkedValue(field));
    if (!amount)
        throw DbError(QStringLiteral("Type mismatch (field %1)").arg(field));
    return *amount;
}

Money Recordset::moneyOrZero(const QString& field) const
{
    // Unlike money(), this uses value() rather than checkedValue, so a value that
    // Money::fromVariant yields nothing for gives Money() instead of throwing. An unknown field or
    // a read past the end still throws.
    return Money::fromVariant(value(field)).value_or(Money());
}

namespace SqlDate {

// 23 characters long. The positional checks in isStoredForm depend on this layout.
static const QString storedFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

QVariant bind(const QDateTime& value)
{
    // A null typed as a string, so the bound parameter is NULL but still carries a text type.
    if (!value.isValid())
        return QVariant(QMetaType(QMetaType::QString));
    return value.toString(storedFormat);
}

QVariant bind(const QDate& value)
{
    return bind(value.isValid() ? QDateTime(value, QTime(0, 0)) : QDateTime());
}

QString text(const QDateTime& value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The separator positions 4, 10 and 19 are the '-', ' ' and '.' of storedFormat. Only text that
// passes them pays for the full parse.
bool isStoredForm(const QString& text)
{
    // Cheap enough for every text read: most texts fail on the length already.
    return text.size() == storedFormat.size() && text.at(4) == QLatin1Char('-') && text.at(10) == QLatin1Char(' ')
           && text.at(19) == QLatin1Char('.') && QDateTime::fromString(text, storedFormat).isValid();
}

QDateTime read(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    const QString text = value.toString().trimmed();
    // The most specific format is tried first, because fromString must match the whole text. A
    // date-only text fails the first four formats and matches "yyyy-MM-dd" at midnight.
    for (const char* format : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
                               "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"}) {
        QDateTime parsed = QDateTime::fromString(text, QLatin1String(format));
        if (parsed.isValid())
            return parsed;
    }
    // PostgreSQL may hand over more than three decimals of a second.
    return QDateTime::fromString(text.left(23), storedFormat);
}

} // namespace SqlDate
