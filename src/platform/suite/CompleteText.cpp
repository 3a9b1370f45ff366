#include "platform/suite/CompleteText.h"

#include <QList>
#include <QStringList>

namespace {

// Joins the groups that are not empty: blanks inside a group, ", " between groups.
QString joinParts(const QList<QStringList>& groups)
{
    QStringList joined;
    for (const QStringList& group : groups) {
        QStringList words;
        for (const QString& word : group)
            if (!word.trimmed().isEmpty())
                words << word.trimmed();
        if (!words.isEmpty())
            joined << words.join(QLatin1Char(' '));
    }
    return joined.join(QStringLiteral(", "));
}

} // namespace

namespace CompleteText {

QString name(const QString& last, const QString& first, const QString& middle)
{
    return joinParts({{last}, {first, middle}});
}

QString address(const QString& houseStreet, const QString& barangay, const QString& town, const QString& province,
                const QString& zipCode)
{
    return joinParts({{houseStreet, barangay}, {town}, {province, zipCode}});
}

} // namespace CompleteText
