#pragma once

#include <QString>

// How a person's name and address read as one text, the same in the procedures that return
// them and in the components that hand them out.
namespace CompleteText {

// "LAST, FIRST MIDDLE", leaving out what is missing.
QString name(const QString& last, const QString& first, const QString& middle);

// "HOUSE BARANGAY, TOWN, PROVINCE ZIP", leaving out what is missing.
QString address(const QString& houseStreet, const QString& barangay, const QString& town, const QString& province,
                const QString& zipCode);

} // namespace CompleteText
