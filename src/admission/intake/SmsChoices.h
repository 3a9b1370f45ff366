#pragma once

#include <QString>

#include <array>

// The SMS notification choices of an admission, as tbPatient.SMSnotification stores them: one
// character per choice, side by side ("0101"), 1 ticked and 0 not. A character of neither kind
// (another program's) is no choice of the boxes: a choice holds it as its character code, so it
// stays with the admission until the clerk clicks its box, and the save writes it back.
using SmsChoices = std::array<int, 4>;

// The stored text as the four choices; a missing or short text leaves the rest unticked.
SmsChoices smsChoicesFromText(const QString& text);
// The text the save stores.
QString smsChoicesText(const SmsChoices& choices);
// A choice holds a stored character no box stands for.
bool smsChoiceKeptAsStored(int choice);
// That character, to name it.
QString smsStoredCode(int choice);
