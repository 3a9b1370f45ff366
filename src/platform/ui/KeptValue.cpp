#include "platform/ui/KeptValue.h"

#include "platform/sql/Recordset.h"

#include <QLocale>

QString sentMoment(const QDateTime& moment, const QString& format)
{
    if (!moment.isValid())
        return {};
    if (moment.time().msec() != 0)
        return SqlDate::bind(moment).toString();
    return QLocale::c().toString(moment, format);
}
