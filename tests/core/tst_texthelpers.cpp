/*
 * Data-driven tests pin the behaviour of the keystroke filters, the name and letter checks, the
 * date-range and age routines, text splitting and trimming, and the reversible text scrambler.
 * Each `_data` slot builds a table of named rows. The slot of the same name fetches one row, calls
 * the routine and compares its result. Several routines take their argument by reference and
 * change it, so those tests also compare the argument after the call. That catches a routine that
 * returns the right value but leaves the caller's key or text in the wrong state.
 */
#include "TestMain.h"
#include "core/modAdmitPatient.h"
#include "core/modFunctions.h"

#include <QtTest>

namespace tst_texthelpers {

// The key filters, date, age and text routines that windows call from their key-press and
// validation handlers. Key codes are Form_KeyPress codes: Ñ 209, ñ 241, é 233.
class TestTextHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // FilterNameKey raises small letters to capitals, ñ 241 included, and lets the listed
    // punctuation and the blank through unchanged. The control keys backspace 8, enter 13 and
    // escape 27 also pass. Every other key becomes 0: digits, symbols, and accented letters such
    // as é 233 and its capital 201, even though they are letters.
    void filterNameKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("small letter capitalised") << int('a') << int('A');
        QTest::newRow("capital passes") << int('Z') << int('Z');
        QTest::newRow("small enye becomes capital") << 241 << 209;
        QTest::newRow("capital enye passes") << 209 << 209;
        QTest::newRow("apostrophe") << int('\'') << int('\'');
        QTest::newRow("comma") << int(',') << int(',');
        QTest::newRow("hyphen") << int('-') << int('-');
        QTest::newRow("period") << int('.') << int('.');
        QTest::newRow("slash") << int('/') << int('/');
        QTest::newRow("opening parenthesis") << int('(') << int('(');
        QTest::newRow("closing parenthesis") << int(')') << int(')');
        QTest::newRow("blank") << int(' ') << int(' ');
        QTest::newRow("digit swallowed") << int('5') << 0;
        QTest::newRow("accented letter swallowed") << 233 << 0;
        QTest::newRow("capital accented letter swallowed") << 201 << 0;
        QTest::newRow("symbol swallowed") << int('@') << 0;
        QTest::newRow("backspace passes") << 8 << 8;
        QTest::newRow("enter passes") << 13 << 13;
        QTest::newRow("escape passes") << 27 << 27;
    }
    // FilterNameKey returns nothing useful here; the result is whatever value it leaves in the key
    // passed by reference.
    void filterNameKey()
    {
        QFETCH(int, key);
        QFETCH(int, expected);
        FilterNameKey(key);
        QCOMPARE(key, expected);
    }

    // FilterAllowedKey returns the key when the allowed list holds it and 0 otherwise. Backspace 8
    // is not in the list and passes only when the flag is set. Enter 13 has no such flag and is
    // refused. The last two rows show that matching ignores case while the key comes back in its
    // own case: 'C' against "abc" returns 'C', not 'c'.
    void filterAllowedKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("allowed");
        QTest::addColumn<bool>("backspace");
        QTest::addColumn<int>("expected");
        // The hyphen is part of the number list, so dashed or negative entries can be typed into a
        // numeric box.
        const QString numbers = QStringLiteral("1234567890-");
        QTest::newRow("digit") << int('7') << numbers << true << int('7');
        QTest::newRow("hyphen") << int('-') << numbers << true << int('-');
        QTest::newRow("backspace with flag") << 8 << numbers << true << 8;
        QTest::newRow("backspace without flag") << 8 << numbers << false << 0;
        QTest::newRow("enter refused") << 13 << numbers << true << 0;
        QTest::newRow("letter refused") << int('a') << numbers << true << 0;
        QTest::newRow("small letter kept small") << int('b') << QStringLiteral("abc") << false << int('b');
        QTest::newRow("capital against small list") << int('C') << QStringLiteral("abc") << false << int('C');
    }
    void filterAllowedKey()
    {
        QFETCH(int, key);
        QFETCH(QString, allowed);
        QFETCH(bool, backspace);
        QFETCH(int, expected);
        QCOMPARE(FilterAllowedKey(key, allowed, backspace), expected);
    }

    // IsKeyAllowed returns the key or 0, and it also raises a small letter in its argument to a
    // capital, even when it then refuses it: 'x' gives 0 but leaves 'X'. Escape, backspace, tab
    // and enter pass whatever the list holds. Ctrl+V 22 is refused, so nothing can be pasted into
    // a filtered box. ñ 241 is neither capitalised nor accepted against "ABC".
    void isKeyAllowed_data()
    {
        QTest::addColumn<QString>("allowed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("keyAfter");
        QTest::newRow("small letter becomes capital") << "ABC" << int('b') << int('B') << int('B');
        QTest::newRow("refused small letter still capitalised") << "ABC" << int('x') << 0 << int('X');
        QTest::newRow("escape") << "ABC" << 27 << 27 << 27;
        QTest::newRow("backspace") << "ABC" << 8 << 8 << 8;
        QTest::newRow("tab") << "ABC" << 9 << 9 << 9;
        QTest::newRow("enter") << "ABC" << 13 << 13 << 13;
        QTest::newRow("ctrl+v") << "ABC" << 22 << 0 << 22;
        QTest::newRow("enye not capitalised") << "ABC" << 241 << 0 << 241;
        // The search box list holds digits, capitals, comma, period, hyphen, slash and blank. The
        // apostrophe is not in it, so that key gets 0 while the key variable keeps its value.
        const QString search = DigitChars() + LetterChars() + QStringLiteral(",.-/ ");
        QTest::newRow("search box digit") << search << int('4') << int('4') << int('4');
        QTest::newRow("search box comma") << search << int(',') << int(',') << int(',');
        QTest::newRow("search box apostrophe") << search << int('\'') << 0 << int('\'');
    }
    void isKeyAllowed()
    {
        QFETCH(QString, allowed);
        QFETCH(int, key);
        QFETCH(int, result);
        QFETCH(int, keyAfter);
        // The return value and the key left behind are checked separately, because the two differ
        // for refused small letters.
        QCOMPARE(IsKeyAllowed(allowed, key), result);
        QCOMPARE(key, keyAfter);
    }

    // CheckNameSeparator judges a key against what the name box already holds. A comma or blank is
    // refused while the box is empty or holds only blanks, as the "   " row shows. A second comma
    // is refused once the box has one ("DELA CRUZ, JUAN" rejects ','). Letters and an inner blank
    // pass.
    void checkNameSeparator_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("comma first") << "" << int(',') << 0;
        QTest::newRow("blank first") << "   " << int(' ') << 0;
        QTest::newRow("letter first") << "" << int('D') << int('D');
        QTest::newRow("blank inside") << "DELA CRUZ" << int(' ') << int(' ');
        QTest::newRow("first comma") << "DELA CRUZ" << int(',') << int(',');
        QTest::newRow("second comma") << "DELA CRUZ, JUAN" << int(',') << 0;
        QTest::newRow("letter after comma") << "DELA CRUZ, JUAN" << int('P') << int('P');
    }
    void checkNameSeparator()
    {
        QFETCH(QString, box);
        QFETCH(int, key);
        QFETCH(int, expected);
        QCOMPARE(CheckNameSeparator(box, key), expected);
    }

    // IsLettersOnly is false on empty text and false for Ñ, and true when the first character is
    // an unaccented letter. The textAfter column shows the text is cut down to its first
    // character, so only that character is judged: "5A" becomes "5" and gives false even though
    // 'A' follows.
    void isLettersOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<QString>("textAfter");
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("capital") << "DELA" << true << "D";
        QTest::newRow("small") << "juan" << true << "j";
        QTest::newRow("digit") << "5A" << false << "5";
        QTest::newRow("enye") << QStringLiteral("Ñ") << false << QStringLiteral("Ñ");
    }
    void isLettersOnly()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QFETCH(QString, textAfter);
        QCOMPARE(IsLettersOnly(text), expected);
        QCOMPARE(text, textAfter);
    }

    // TrimmedLength counts only after blanks are removed from both ends, so "  AB C " counts the
    // inner blank and gives 4, and a box of blanks gives 0. TrimUpper trims the same way and
    // raises ñ to Ñ as well as unaccented letters.
    void textRoutines()
    {
        QCOMPARE(DigitChars(), QStringLiteral("1234567890"));
        QCOMPARE(LetterChars(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        QCOMPARE(TrimmedLength(QStringLiteral("   ")), 0);
        QCOMPARE(TrimmedLength(QStringLiteral("  AB C ")), 4);
        QCOMPARE(TrimUpper(QStringLiteral("  dela cruz, juan ")), QStringLiteral("DELA CRUZ, JUAN"));
        QCOMPARE(TrimUpper(QStringLiteral(" peña ")), QStringLiteral("PEÑA"));
    }

    // ProperCase lowers the letters inside each word and capitalises a word's first letter after a
    // blank, comma or hyphen ("STA. CRUZ-MANILA" becomes "Sta. Cruz-Manila"). The text's very
    // first character is left as it is, so "korvis" stays small while "KORVIS" keeps its K. Empty
    // text comes back empty.
    void properCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("words") << "KORVIS DEMO GENERAL HOSPITAL" << "Korvis Demo General Hospital";
        QTest::newRow("first left as it is") << "korvis" << "korvis";
        QTest::newRow("after comma and hyphen") << "1 RIZAL AVE.,STA. CRUZ-MANILA" << "1 Rizal Ave.,Sta. Cruz-Manila";
        QTest::newRow("empty") << "" << "";
    }
    void properCase()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ProperCase(text), expected);
    }

    // SplitText returns the text before the first separator and leaves the rest, without the
    // separator, in its argument. With no separator it returns the whole text and empties the
    // argument, as "C:" shows. Two separators side by side yield an empty piece: "a;;b" gives "a",
    // "" and "b". The loop ends because every call shortens the list.
    void splitText()
    {
        QString path = QStringLiteral("C:\\WINDOWS");
        QCOMPARE(SplitText(path, QStringLiteral("\\")), QStringLiteral("C:"));
        QCOMPARE(path, QStringLiteral("WINDOWS"));
        QString drive = QStringLiteral("C:");
        QCOMPARE(SplitText(drive, QStringLiteral("\\")), QStringLiteral("C:"));
        QCOMPARE(drive, QString());
        QString list = QStringLiteral("a;;b");
        QStringList pieces;
        while (!list.isEmpty())
            pieces << SplitText(list, QStringLiteral(";"));
        QCOMPARE(pieces, (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
    }

    // SplitPatientName splits at the first two commas into last, first and middle names and trims
    // each part. Parts that are missing come back empty. A third comma does not split again, so
    // "A, B, C, D" leaves "C, D" as the middle name.
    void splitPatientName_data()
    {
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("middle");
        QTest::newRow("three parts") << "DELA CRUZ, JUAN , PONCE" << "DELA CRUZ" << "JUAN" << "PONCE";
        QTest::newRow("no middle") << " SANTOS ,  ANA " << "SANTOS" << "ANA" << "";
        QTest::newRow("last alone") << "CRUZ" << "CRUZ" << "" << "";
        QTest::newRow("third comma stays in middle") << "A, B, C, D" << "A" << "B" << "C, D";
    }
    void splitPatientName()
    {
        QFETCH(QString, full);
        QFETCH(QString, last);
        QFETCH(QString, first);
        QFETCH(QString, middle);
        // The outputs start as "old" so the test proves every part is overwritten, including parts
        // the name does not have.
        QString l = QStringLiteral("old"), f = QStringLiteral("old"), m = QStringLiteral("old");
        SplitPatientName(full, l, f, m);
        QCOMPARE(l, last);
        QCOMPARE(f, first);
        QCOMPARE(m, middle);
    }

    // IsDateWithinRange accepts a blank date (the empty mask or blanks) only when blankAllowed is
    // set. Both bounds are inclusive, and times of day play no part: 12/31/2016 11:59 PM falls
    // inside a latest of 12/31/2016 08:00. Month-first, year-first and dashed forms all parse. A
    // blank, masked or invalid bound leaves that side open. An earliest after the latest fails
    // every date. An impossible date such as 02/30 and a half-filled mask fail even when blanks
    // are allowed.
    void isDateWithinRange_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("earliest");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<bool>("blankAllowed");
        QTest::addColumn<bool>("expected");
        const QString mask = QLatin1String(EmptyDateMask);
        QTest::newRow("mask, blank allowed") << mask << "01/01/2000" << "12/31/2030" << true << true;
        QTest::newRow("mask, blank refused") << mask << "01/01/2000" << "12/31/2030" << false << false;
        QTest::newRow("empty, blank allowed") << "  " << "" << "" << true << true;
        QTest::newRow("inside") << "06/15/2016" << "01/01/2016" << "12/31/2016" << false << true;
        QTest::newRow("equal to earliest") << "01/01/2016" << "01/01/2016" << "12/31/2016" << false << true;
        QTest::newRow("equal to latest") << "12/31/2016" << "01/01/2016" << "12/31/2016" << false << true;
        QTest::newRow("before") << "12/31/2015" << "01/01/2016" << "12/31/2016" << false << false;
        QTest::newRow("after") << "01/01/2017" << "01/01/2016" << "12/31/2016" << false << false;
        QTest::newRow("times play no part") << "12/31/2016 11:59 PM" << "01/01/2016" << "12/31/2016 08:00" << false << true;
        QTest::newRow("year first") << "2016/02/29" << "02/29/2016" << "2016-02-29" << false << true;
        QTest::newRow("blank earliest no bound") << "01/01/1900" << "" << "12/31/2016" << false << true;
        QTest::newRow("mask latest no bound") << "01/01/2999" << "01/01/2016" << mask << false << true;
        QTest::newRow("invalid latest no bound") << "01/01/2999" << "01/01/2016" << "13/45/2016" << false << true;
        QTest::newRow("earliest after latest") << "06/15/2016" << "12/31/2016" << "01/01/2016" << false << false;
        QTest::newRow("not a date") << "02/30/2016" << "" << "" << true << false;
        QTest::newRow("half-filled mask") << "12/  /    " << "" << "" << true << false;
    }
    void isDateWithinRange()
    {
        QFETCH(QString, date);
        QFETCH(QString, earliest);
        QFETCH(QString, latest);
        QFETCH(bool, blankAllowed);
        QFETCH(bool, expected);
        QCOMPARE(IsDateWithinRange(date, earliest, latest, blankAllowed), expected);
    }

    // ComputeAge adds the new year on the day before the birthday: born 2000/01/01, the age on
    // 2015/12/31 is 16 but on 12/30 it is 15. Likewise, born 2013/03/01 gives 4 on 2017/02/28, and
    // born on 02/29/2012 gives 4 on 02/28/2016. Part of a year never rounds up: 01/06/1980 to
    // 10/06/2016 is 36. An as-of that is not a date, a birth date that is the mask, or a birth
    // after the as-of all give 0.
    void computeAge_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("asOf");
        QTest::addColumn<int>("age");
        QTest::newRow("day before birthday counts") << "2000/01/01" << "2015/12/31" << 16;
        QTest::newRow("two days before") << "2000/01/01" << "2015/12/30" << 15;
        QTest::newRow("leap year, 28 Feb") << "2013/03/01" << "2017/02/28" << 4;
        QTest::newRow("leap year, 27 Feb") << "2013/03/01" << "2017/02/27" << 3;
        QTest::newRow("leap day") << "2015/03/01" << "2016/02/29" << 1;
        QTest::newRow("day before leap day") << "2015/03/01" << "2016/02/28" << 0;
        QTest::newRow("born on a leap day") << "02/29/2012" << "02/28/2016" << 4;
        QTest::newRow("month first") << "06/15/1990" << "10/06/2016" << 26;
        QTest::newRow("nine months over stays the whole year") << "01/06/1980" << "10/06/2016" << 36;
        QTest::newRow("fraction of a second cut") << "1990/06/15" << "2016/10/06 10:30:00.000" << 26;
        QTest::newRow("as-of not a date") << "1990/06/15" << "yesterday" << 0;
        QTest::newRow("birth is the mask") << QString::fromLatin1(EmptyDateMask) << "2016/10/06" << 0;
        QTest::newRow("birth after as-of") << "2016/10/10" << "2016/10/06" << 0;
    }
    void computeAge()
    {
        QFETCH(QString, birth);
        QFETCH(QString, asOf);
        QFETCH(int, age);
        QCOMPARE(ComputeAge(birth, asOf), age);
    }

    // AgeYears reads plain number text only, trimming the blanks around it. Text carrying a unit
    // letter (Y, M or D) gives 0. A .5 rounds half to even, so 14.5 gives 14 and 15.5 gives 16. A
    // value past the 16-bit signed range is held at 32767.
    void ageYears_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("years");
        QTest::newRow("years") << "45" << 45;
        QTest::newRow("blanks around") << " 7 " << 7;
        QTest::newRow("blank") << "" << 0;
        QTest::newRow("years with their letter") << "45Y" << 0;
        QTest::newRow("months") << "3M" << 0;
        QTest::newRow("days") << "12D" << 0;
        QTest::newRow("half to even, down") << "14.5" << 14;
        QTest::newRow("half to even, up") << "15.5" << 16;
        QTest::newRow("beyond 16 bits") << "70000" << 32767;
    }

    void ageYears()
    {
        QFETCH(QString, text);
        QFETCH(int, years);
        QCOMPARE(AgeYears(text), years);
    }

    // Round-trip rows cover empty text, a name with Ñ, and one string holding every code from 1 to
    // 254. Code 0 is left out because it comes back as 255, as the refusals test shows.
    void cryptText_data()
    {
        QTest::addColumn<QString>("text");
        QString everyCode;
        for (int code = 1; code <= 254; ++code)
            everyCode += QChar(char16_t(code));
        QTest::newRow("empty") << QString();
        QTest::newRow("name") << QStringLiteral("DELA CRUZ, JUAN Ñ");
        QTest::newRow("codes 1 to 254") << everyCode;
    }
    // The scrambled text is two leading characters plus two per input character, and uses only hex
    // digits and blanks. For example, the 17-character name scrambles to 36 characters. Decoding
    // with the same 13-character key restores the text, and decoding with a different key of the
    // same length must not.
    void cryptText()
    {
        QFETCH(QString, text);
        const QString key = QStringLiteral("THIRTEEN-CHAR");
        const QString scrambled = CryptText(QStringLiteral("E"), key, text);
        QCOMPARE(scrambled.size(), 2 + 2 * text.size());
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F ]*$")).match(scrambled).hasMatch());
        QCOMPARE(CryptText(QStringLiteral("D"), key, scrambled), text);
        // Empty text is skipped here because any key decodes its two-character output back to
        // empty text, so the inequality would fail.
        if (!text.isEmpty())
            QVERIFY(CryptText(QStringLiteral("D"), QStringLiteral("ANOTHER-KEY-X"), scrambled) != text);
    }
    // Fixed values pin the rules a round trip cannot tell apart: the starting value A7,
    // modulo 255 (not 256), the key's first position, and a value below 16 as blank + digit.
    void cryptTextValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("scrambled");
        QTest::newRow("no wrap") << QStringLiteral("A") << QStringLiteral("A7BC");
        QTest::newRow("wraps modulo 255") << QStringLiteral("Z") << QStringLiteral("A756");
        QTest::newRow("value below 16") << QString(QChar(char16_t(172))) << QStringLiteral("A7 0");
    }
    // Each fixed pair is checked in both directions, so the encoder's output and the decoder's
    // reading of that exact output are pinned together.
    void cryptTextValues()
    {
        QFETCH(QString, text);
        QFETCH(QString, scrambled);
        const QString key = QStringLiteral("THIRTEEN-CHAR");
        QCOMPARE(CryptText(QStringLiteral("E"), key, text), scrambled);
        QCOMPARE(CryptText(QStringLiteral("D"), key, scrambled), text);
    }
    // Only the capital mode letters "E" and "D" are accepted: "e" and "X" return an empty string.
    // So does the five-character key "SHORT", whereas the thirteen-character key is accepted.
    void cryptTextRefusals()
    {
        const QString key = QStringLiteral("THIRTEEN-CHAR");
        QCOMPARE(CryptText(QStringLiteral("e"), key, QStringLiteral("ABC")), QString());
        QCOMPARE(CryptText(QStringLiteral("X"), key, QStringLiteral("ABC")), QString());
        QCOMPARE(CryptText(QStringLiteral("E"), QStringLiteral("SHORT"), QStringLiteral("ABC")), QString());
        // Code 0 comes back as 255: the scrambler works modulo 255.
        QCOMPARE(CryptText(QStringLiteral("D"), key, CryptText(QStringLiteral("E"), key, QString(QChar(u'\0')))),
                 QString(QChar(char16_t(255))));
    }
};

} // namespace tst_texthelpers

KORVIS_TEST_MAIN(tst_texthelpers::TestTextHelpers)
#include "tst_texthelpers.moc"
