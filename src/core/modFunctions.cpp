/*
 * Key filters and text routines for the windows, plus a keyed scrambler. The filters take a key
 * code, raise its case where they need to, and answer either the code or 0 to swallow it; only
 * FilterAllowedKey beeps. CryptText chains each character to the value written before it, so
 * decoding must walk the pairs in the same order with the same key.
 */
#include "core/modFunctions.h"

#include <QApplication>
#include <QRegularExpression>

namespace {

constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Escape = 27;

// A fixed starting value of two hexadecimal digits for every scrambled text.
constexpr int cryptStart = 0xA7;
constexpr int cryptKeyLength = 13;

QChar keyChar(int keyCode)
{
    return QChar(char16_t(keyCode));
}

// The leading hexadecimal digits of a text as a number; none gives 0.
int leadingHex(const QString& text)
{
    int value = 0;
    for (const QChar c : text) {
        // Stops at the first character that is not a hex digit: "A7" gives 167 and "1G" gives 1.
        const int digit = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

QString TrimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

int UpperKeyCode(int keyCode)
{
    if (keyCode < 0 || keyCode > 255)
        return keyCode;
    const int upper = keyChar(keyCode).toUpper().unicode();
    // A capital beyond 255 leaves the code unchanged: 255 (ÿ) has the capital 376, so 255 comes
    // back.
    return upper <= 255 ? upper : keyCode;
}

int FilterAllowedKey(int KeyAscii, const QString& allowedChars, bool backspaceAllowed)
{
    // Both sides are compared in capitals, so "abc" allows A, a, B, b, C and c. Backspace is added
    // after the upper-casing, which leaves code 8 alone. A zero or negative key never passes.
    QString allowed = allowedChars.toUpper();
    if (backspaceAllowed)
        allowed += keyChar(Backspace);
    if (KeyAscii > 0 && allowed.contains(keyChar(UpperKeyCode(KeyAscii))))
        return KeyAscii;
    QApplication::beep();
    return 0;
}

QString DigitChars()
{
    return QStringLiteral("1234567890");
}

QString LetterChars()
{
    return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

int IsKeyAllowed(const QString& allowedChars, int& KeyAscii)
{
    // Only a to z are raised; accented letters stay as typed. allowedChars is compared as given,
    // so after this step a letter key matches only a capital in it.
    if (KeyAscii >= 'a' && KeyAscii <= 'z')
        KeyAscii -= 'a' - 'A';
    const bool controlKey = KeyAscii == Backspace || KeyAscii == Tab || KeyAscii == KeyEnter || KeyAscii == Escape;
    if (controlKey || (KeyAscii > 0 && allowedChars.contains(keyChar(KeyAscii))))
        return KeyAscii;
    return 0;
}

int CheckNameSeparator(const QString& boxText, int KeyAscii)
{
    // A text made only of spaces counts as empty, so a comma or a space cannot start the name.
    if (TrimBlanks(boxText).isEmpty())
        return KeyAscii == ',' || KeyAscii == ' ' ? 0 : KeyAscii;
    if (KeyAscii == ',' && boxText.contains(QLatin1Char(',')))
        return 0;
    return KeyAscii;
}

bool IsLettersOnly(QString& text)
{
    if (text.isEmpty())
        return false;
    // The caller's text is cut to its first character before the check. An accented capital such
    // as Ñ (209) lies outside A to Z and gives false.
    text.truncate(1);
    const int upper = UpperKeyCode(text.at(0).unicode());
    return upper >= 'A' && upper <= 'Z';
}

bool IsNumeric(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    return number.match(text).hasMatch();
}

QString TrimUpper(const QString& text)
{
    return TrimBlanks(text).toUpper();
}

QString ProperCase(const QString& text)
{
    // Each decision reads the original text, not the result. So "DELA CRUZ,JUAN" becomes "Dela
    // Cruz,Juan": the first D is kept, C follows a blank and J follows a comma.
    QString result = text;
    for (qsizetype i = 1; i < result.size(); ++i) {
        const QChar before = text.at(i - 1);
        const bool startsWord = before == QLatin1Char(',') || before == QLatin1Char('-') || before == QLatin1Char(' ');
        result[i] = startsWord ? text.at(i).toUpper() : text.at(i).toLower();
    }
    return result;
}

QString SplitText(QString& text, const QString& separator)
{
    const qsizetype at = text.indexOf(separator);
    if (at < 0) {
        const QString whole = text;
        text.clear();
        return whole;
    }
    const QString before = text.left(at);
    text = text.mid(at + separator.size());
    return before;
}

QString CryptText(const QString& mode, const QString& key, const QString& text)
{
    if (key.size() < cryptKeyLength)
        return {};
    // Only the first 13 key characters are used, each by its low byte, in a cycle: character i of
    // the text takes key position i % 13.
    auto keyCode = [&](int position) { return int(key.at(position % cryptKeyLength).unicode() & 0xFF); };

    if (mode == QLatin1String("E")) {
        QString result = QString::number(cryptStart, 16).toUpper();
        int previous = cryptStart;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const int code = text.at(i).unicode() <= 255 ? text.at(i).unicode() : '?';
            // The sum is taken modulo 255 and then XORed with the key byte, so each value fits in
            // two hex digits. That value becomes the next character's previous value, which chains
            // the whole text; a one-digit value is padded with a blank that decoding removes.
            const int value = ((code + previous) % 255) ^ keyCode(int(i));
            result += QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char(' '));
            previous = value;
        }
        return result;
    }
    if (mode == QLatin1String("D")) {
        QString result;
        int previous = leadingHex(text.left(2));
        for (qsizetype at = 2, i = 0; at < text.size(); at += 2, ++i) {
            const int value = leadingHex(text.mid(at, 2).remove(QLatin1Char(' ')));
            const int t = value ^ keyCode(int(i));
            // Undoes the modulo. With previous 167 and character 100, encoding formed 267 % 255 =
            // 12 before the XOR. Here 12 is not above 167, so 12 + 255 - 167 gives 100 back.
            result += keyChar(t > previous ? t - previous : t + 255 - previous);
            previous = value;
        }
        return result;
    }
    return {};
}
