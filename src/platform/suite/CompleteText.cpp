#include "platform/suite/CompleteText.h"

#include <QStringView>

#include <initializer_list>

namespace {

using Group = std::initializer_list<QStringView>;

// Joins the groups that are not empty: blanks inside a group, ", " between groups. Written into
// one text, as a grid of thousands of addresses notices a list built for each.
QString joinParts(std::initializer_list<Group> groups)
{
    QString joined;
    for (const Group& group : groups) {
        bool groupStarted = false;
        for (QStringView word : group) {
            word = word.trimmed();
            if (word.isEmpty())
                continue;
            if (groupStarted)
                joined += QLatin1Char(' ');
            else if (!joined.isEmpty())
                joined += QLatin1String(", ");
            groupStarted = true;
            joined += word;
        }
    }
    return joined;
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
