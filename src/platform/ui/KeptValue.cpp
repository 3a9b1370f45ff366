#include "platform/ui/KeptValue.h"

#include "platform/sql/Recordset.h"

#include <QLocale>

QString sentMoment(const QDateTime& moment, const QString& format)
{
    if (!moment.isValid())
        return {};
    const QString text = QLocale::c().toString(moment, format);
    if (QLocale::c().toDateTime(text, format) == moment)
        return text;
    return SqlDate::bind(moment).toString();
}
