#pragma once

#include <QString>

// Key filters and text routines shared by the windows.
//
// A key code is what a window's Form_KeyPress receives: the typed character's code (the
// Latin-1 code for the characters of the old ANSI code page, so Ñ is 209 and ñ 241), with
// control keys below 32. A filter answers 0 to swallow the key.

// The key code of Enter.
inline constexpr int KeyEnter = 13;

// The text without leading and trailing blanks (spaces only, as the old Trim).
QString TrimBlanks(const QString& text);
// The character's upper case by the code page's rule: a to z and the accented small letters
// (ñ becomes Ñ); every other code is returned as it is.
int UpperKeyCode(int keyCode);

// The filter of number boxes: the key when its upper case is one of the allowed characters
// (Backspace too when backspaceAllowed), otherwise a beep and 0.
int FilterAllowedKey(int KeyAscii, const QString& allowedChars, bool backspaceAllowed);

QString DigitChars();
QString LetterChars();
// A small letter becomes a capital (written back); the key passes when it is one of the
// allowed characters or Backspace, Tab, Enter or Escape; otherwise 0. No sound.
int IsKeyAllowed(const QString& allowedChars, int& KeyAscii);
// Keeps "LAST, FIRST" well formed: no comma or blank to start the text, one comma at most.
int CheckNameSeparator(const QString& boxText, int KeyAscii);
// Cuts the text to its first character (written back) and tells whether that is a letter
// A to Z in either case; false for empty text.
bool IsLettersOnly(QString& text);

QString TrimUpper(const QString& text);
// Whether the text reads as a number, as the old IsNumeric told: blanks around it, a sign, a
// decimal point and an exponent allowed; empty text is no number.
bool IsNumeric(const QString& text);
// The first character as it is; every later one in capitals after ",", "-" or a blank,
// otherwise small.
QString ProperCase(const QString& text);
// The part before the first separator; the text becomes the rest after it (or empty text
// when there is no separator), so repeated calls hand out the pieces one by one.
QString SplitText(QString& text, const QString& separator);

// The keyed text scrambler: mode "E" turns a text into hexadecimal pairs, "D" back. The key
// must have at least 13 characters; a shorter key or another mode gives empty text. It hides
// nothing from anyone who has this program and must never guard a secret.
QString CryptText(const QString& mode, const QString& key, const QString& text);
