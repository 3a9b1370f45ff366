/*
 * Builds the activity-log texts that carry a value; for example, Admitted("123") gives "123
 * Admitted; ".
 */
#include "core/ActivityText.h"

#include "core/modFunctions.h"

namespace ActivityText {

QString Admitted(const QString& hospNum)
{
    return hospNum + QStringLiteral(" Admitted; ");
}

QString InformationUpdated(const QString& hospNumBox)
{
    return hospNumBox + QStringLiteral(" information was Updated; ");
}

QString DischargeSaved(const QString& idNumBox)
{
    return QStringLiteral("Save Discharge Patient ") + TrimBlanks(idNumBox);
}

} // namespace ActivityText
