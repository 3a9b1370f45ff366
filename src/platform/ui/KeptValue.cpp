/*
 * Puts a stored moment into date and time pickers while keeping it whole, and writes moments as
 * procedure text, falling back to the stored form where text would lose part.
 */
#include "platform/ui/KeptValue.h"

#include "platform/sql/Recordset.h"
#include "platform/ui/ControlBuilders.h"

#include <QLocale>

void showKeptMoment(KeptValue<QDateTime>& kept, QDateEdit* date, QTimeEdit* time, const QDateTime& stored)
{
    showMoment(date, time, stored);
    // Keeps what the pickers read back, e.g. 10:30 for a stored 10:30:45, so toSave answers
    // 10:30:45 until the clerk changes them.
    kept.keep(stored, pickedMoment(date, time));
}

QString sentMoment(const QDateTime& moment, const QString& format)
{
    if (!moment.isValid())
        return {};
    const QString text = QLocale::c().toString(moment, format);
    // Reading the text back shows whether it carries every part: a format without seconds fails
    // this for 10:30:45.
    if (QLocale::c().toDateTime(text, format) == moment)
        return text;
    return SqlDate::bind(moment).toString();
}
