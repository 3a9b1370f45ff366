#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/OptionButtons.h"

#include <QRadioButton>
#include <QString>

// The codes the admission form stores for its option groups, one per option button in order;
// the save writes them and the change log compares with them.
inline constexpr const char* PlanCodes[] = {"P", "C", "I", "O"};
inline constexpr const char* HowAdmittedCodes[] = {"A", "S", "W", "C"};
// How the patient found the hospital: website, hospital website, phone calls, others.
inline constexpr const char* HowFoundUsCodes[] = {"W", "H", "P", "O"};

// The form's hospital and admission numbers while a new patient or admission has none yet.
inline const QString NewNumber = QStringLiteral("New");
// The service code of a newborn's admission.
inline const QString NewbornService = QStringLiteral("13");
// The page of the form's tabs that holds the employment boxes.
inline constexpr int EmploymentPage = 3;

// The code of the selected option of a group, or "" with none.
inline QString optionCode(const ControlArray<QRadioButton>& options, const char* const* codes)
{
    const int selected = selectedOption(options);
    return selected < 0 ? QString() : QString::fromLatin1(codes[selected]);
}
