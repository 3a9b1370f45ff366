#include "platform/suite/procs/RowText.h"

#include "platform/sql/Recordset.h"

namespace RowText {

QString plainText(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

QString dayText(const QVariant& value)
{
    if (value.isNull())
        return {};
    // The stored text form is cut apart, which a list of thousands of rows notices against
    // parsing every value.
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text.size() >= 10 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-')) {
            const QStringView stored(text);
            QString day;
            day.reserve(10);
            day.append(stored.mid(5, 2)).append(QLatin1Char('/')).append(stored.mid(8, 2)).append(QLatin1Char('/'))
                .append(stored.left(4));
            return day;
        }
    }
    const QDateTime when = SqlDate::read(value);
    return when.isValid() ? when.date().toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

} // namespace RowText
