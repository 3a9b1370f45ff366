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

// The code of the selected option of a group, or "" with none.
inline QString optionCode(const ControlArray<QRadioButton>& options, const char* const* codes)
{
    const int selected = selectedOption(options);
    return selected < 0 ? QString() : QString::fromLatin1(codes[selected]);
}
