/*
 * Splits the text on bars, trims each piece and drops empty ones: "|1| 3||19" gives 1, 3 and 19.
 */
#include "platform/suite/RightsText.h"

QStringList grantedRights(const QString& rightsText)
{
    QStringList rights;
    for (const QString& piece : rightsText.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QString id = piece.trimmed();
        if (!id.isEmpty())
            rights.append(id);
    }
    return rights;
}
