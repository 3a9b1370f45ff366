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
        if (text.size() >= 10 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-'))
            return text.mid(5, 2) + QLatin1Char('/') + text.mid(8, 2) + QLatin1Char('/') + text.left(4);
    }
    const QDateTime when = SqlDate::read(value);
    return when.isValid() ? when.date().toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

} // namespace RowText
