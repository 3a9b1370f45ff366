/*
 * Turns the stored SMS text into four choices and back, one character per choice, so that
 * characters other than 0 and 1 survive the round trip unchanged.
 */
#include "admission/intake/SmsChoices.h"

SmsChoices smsChoicesFromText(const QString& text)
{
    SmsChoices choices{};
    for (int k = 0; k < 4 && k < text.size(); ++k) {
        const QChar code = text.at(k);
        // A '1' gives 1 and a '0' gives 0. Any other character is held as its UTF-16 code, which
        // smsChoicesText writes back as that same character.
        choices[k] = code == QLatin1Char('1') ? 1 : code == QLatin1Char('0') ? 0 : int(code.unicode());
    }
    return choices;
}

QString smsChoicesText(const SmsChoices& choices)
{
    QString text;
    for (int choice : choices)
        text += smsChoiceKeptAsStored(choice) ? smsStoredCode(choice) : QString::number(choice);
    return text;
}

bool smsChoiceKeptAsStored(int choice)
{
    return choice != 0 && choice != 1;
}

QString smsStoredCode(int choice)
{
    return QString(QChar(char16_t(choice)));
}
