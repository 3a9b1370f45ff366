/*
 * Tests how report definitions are read, through ReportDefinition::load for a file and
 * ReportDefinition::parse for text given with a file name, and how faulty ones are refused with a
 * ReportError naming the file and line. Each definition is written into one temporary folder that
 * lives as long as the test object, so files written by one test stay for later ones and a
 * based-on name is found beside the file that uses it. The data-driven refusal tests share one
 * helper that loads the row's text as "Bad.rpt" and compares the error text. Other tests check the
 * fields read, inheritance through based-on, subreports, the one-statement and closing-semicolon
 * rules for queries, and how CountingWords::expand rewrites counting words for SQLite and
 * PostgreSQL.
 */
#include "TestMain.h"
#include "platform/reporting/ReportDefinition.h"
#include "platform/suite/CountingWords.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace tst_reportdefinition {

// Reading report definitions: what a site may put in a definition, and how a faulty one is refused.
class tst_ReportDefinition : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes the text as UTF-8 into the temporary folder and returns the full path. Truncate
    // matters because every refusal row reuses "Bad.rpt": without it, a shorter text would keep
    // the tail of the previous row's file. qFatal stops the whole run, since no test can go on
    // without its file.
    QString write(const QString& name, const QString& text)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        // Characters past ASCII, as in the dollar-tag row with é, reach the file as UTF-8 byte
        // sequences.
        f.write(text.toUtf8());
        return path;
    }

    // The row's definition (`text`) is refused with its `message`, the file's path for "Bad.rpt".
    void refusedAsTheRowSays()
    {
        // Not a slot itself; called from the slots whose _data function declares the "text" and
        // "message" columns.
        QFETCH(QString, text);
        QFETCH(QString, message);
        // Every row writes the same name, so the expected message is written with "Bad.rpt" and
        // turned into the real path below.
        const QString path = write(QStringLiteral("Bad.rpt"), text);
        try {
            ReportDefinition::load(path);
            // Reached only if load returns; QFAIL ends the test there.
            QFAIL("the definition was read");
        } catch (const ReportError& e) {
            // replace changes the fetched copy in place, so the compared message carries the full
            // temporary path the error names.
            QCOMPARE(e.description(), message.replace(QLatin1String("Bad.rpt"), path));
        }
    }

private Q_SLOTS:
    void listReportIsRead()
    {
        // The "# census by station" line before the marker is accepted, so the marker need not be
        // the file's very first line when only a comment precedes it.
        const QString path = write(QStringLiteral("Census.rpt"), QStringLiteral(
            "# census by station\n"
            "report-definition 1\n"
            "title Census Report by Station\n"
            "kind list\n"
            "page A4 landscape 12mm\n"
            "param day date\n"
            "param station text ALL\n"
            "query\n"
            "SELECT s.Station, s.RoomID FROM Patient_Data.vwAdmStay s\n"
            " WHERE s.StayFrom < :day_to AND s.Station <> 'a:b' AND s.x::text = :station\n"
            "end\n"
            "group Station footer \"Patients: {count}\"\n"
            "column RoomID \"Room\" 15mm right\n"
            "column Amount \"Amount\" 20 money null \"-\"\n"
            "total count \"Patients\"\n"
            "total sum Amount\n"
            "text \"Printed for {Station}\"\n"));
        const ReportDefinition def = ReportDefinition::load(path);
        // The name comes from the file name without ".rpt", not from the title.
        QCOMPARE(def.name, QStringLiteral("Census"));
        QCOMPARE(def.title, QStringLiteral("Census Report by Station"));
        QCOMPARE(def.orientation, QPageLayout::Landscape);
        QCOMPARE(def.marginMm, 12.0);
        // Two params, each with a name and a kind; only "station" gives a third word, taken as its
        // default.
        QCOMPARE(def.params.size(), 2);
        QCOMPARE(def.params.at(1).defaultValue, QStringLiteral("ALL"));
        QCOMPARE(def.queryLine, 9);
        QCOMPARE(def.groups.at(0).footer, QStringLiteral("Patients: {count}"));
        QCOMPARE(def.columns.size(), 2);
        // "15mm right" gives a width with its unit and then the alignment; the second column's
        // bare "20" is also taken as a width.
        QCOMPARE(def.columns.at(0).alignment, Qt::AlignRight);
        // "money" sets the format and null "-" the text shown for a null value.
        QCOMPARE(def.columns.at(1).format, ValueFormat::Money);
        QCOMPARE(def.columns.at(1).nullText, QStringLiteral("-"));
        // "total count" and "total sum Amount" make the two totals.
        QCOMPARE(def.totals.size(), 2);
        // The one text, written last, is flagged as printed after the body.
        QVERIFY(def.texts.at(0).afterBody);

        // Quoted text and casts keep their colons; the values become placeholders in order.
        const PositionalStatement s = positionalStatement(def.query);
        // The date param "day" lets the query use :day_to; :station comes from the text param.
        // Names are listed in the order they appear, one per "?".
        QCOMPARE(s.names, QStringList({QStringLiteral("day_to"), QStringLiteral("station")}));
        QVERIFY(s.sql.contains(QLatin1String("'a:b'")));
        // "::text" is a cast, so it is not taken as a placeholder named ":text".
        QVERIFY(s.sql.contains(QLatin1String("s.x::text = ?")));
    }

    // A definition based on another gives only the lines that differ.
    void basedOnReplacesWhatItGives()
    {
        // The path is not kept: Base.rpt is found by Derived's "based-on Base", which names a file
        // of the same folder without its extension.
        write(QStringLiteral("Base.rpt"), QStringLiteral(
            "report-definition 1\ntitle Base\nparam a text\nquery SELECT 1 AS X WHERE :a = 'x'\nend\n"
            "column X \"X\" 10\ncolumn Y \"Y\" 10\n"));
        const QString path = write(QStringLiteral("Derived.rpt"), QStringLiteral(
            "report-definition 1\nbased-on Base\ntitle Derived\ncolumn Z \"Z\" 10\n"));
        const ReportDefinition def = ReportDefinition::load(path);
        // Name and title come from Derived itself, the title line replacing Base's.
        QCOMPARE(def.name, QStringLiteral("Derived"));
        QCOMPARE(def.title, QStringLiteral("Derived"));
        // Derived gives no param, so Base's one param is kept.
        QCOMPARE(def.params.size(), 1);
        // Derived's one column line replaces Base's two columns as a whole, not adding to them: X
        // and Y are gone and only Z remains.
        QCOMPARE(def.columns.size(), 1);
        QCOMPARE(def.columns.at(0).field, QStringLiteral("Z"));

        // Definitions based on one another in a circle are refused, not followed for ever.
        write(QStringLiteral("Circle1.rpt"), QStringLiteral("report-definition 1\nbased-on Circle2\n"));
        const QString circle = write(QStringLiteral("Circle2.rpt"), QStringLiteral("report-definition 1\n\nbased-on Circle1\n"));
        try {
            ReportDefinition::load(circle);
            QFAIL("a circle was followed");
        } catch (const ReportError& e) {
            QCOMPARE(e.description(), QStringLiteral("%1, line 2: the definitions it is based on lead back to it.").arg(m_dir.filePath(QStringLiteral("Circle1.rpt"))));
        }
    }

    // A subreport may be another definition of the folder; the main report's own lines that
    // follow stay its own.
    void subreportBasedOnAnother()
    {
        // Part's query uses :day_to, given by its own date param "day".
        write(QStringLiteral("Part.rpt"), QStringLiteral(
            "report-definition 1\ntitle Part\nparam day date\nquery SELECT 1 AS X WHERE :day_to IS NOT NULL\nend\n"
            "column X \"X\" 10\ntotal sum X\n"));
        // The subreport block runs from "subreport Part after" to its "end"; the column Y and
        // total count after that "end" belong to Whole.
        const QString path = write(QStringLiteral("Whole.rpt"), QStringLiteral(
            "report-definition 1\ntitle Whole\nparam day date\nquery SELECT 2 AS Y\nend\n"
            "subreport Part after\n  based-on Part\nend\ncolumn Y \"Y\" 10\ntotal count\n"));
        const ReportDefinition def = ReportDefinition::load(path);
        // Part's column X stays inside the subreport and does not reach the main report.
        QCOMPARE(def.columns.size(), 1);
        QCOMPARE(def.columns.at(0).field, QStringLiteral("Y"));
        // Only Whole's "total count"; Part's "total sum X" stays with Part.
        QCOMPARE(def.totals.size(), 1);
        QCOMPARE(def.subreports.size(), 1);
        // The subreport's definition is held in body and reached through it.
        const ReportDefinition& part = *def.subreports.at(0).body;
        QCOMPARE(part.name, QStringLiteral("Part"));
        QCOMPARE(part.params.at(0).name, QStringLiteral("day"));
        QCOMPARE(part.columns.at(0).field, QStringLiteral("X"));
        // The query is kept as written, named placeholders included; turning them into "?" is left
        // to positionalStatement.
        QVERIFY(part.query.contains(QLatin1String(":day_to")));
    }

    void subreportHasItsOwnParams()
    {
        // parse reads text directly, with the name standing for the file in names and messages; no
        // based-on is used here, so no folder is needed.
        const ReportDefinition def = ReportDefinition::parse(QStringLiteral(
            "report-definition 1\ntitle Main\nquery SELECT 1 AS A\nend\n"
            "subreport Deposits after\n  param idnum text\n  query\n  SELECT 2 AS B WHERE 1 = :idnum\n  end\n"
            "  column B \"B\" 10\nend\ncolumn A \"A\" 10\n"), QStringLiteral("Main.rpt"));
        QCOMPARE(def.subreports.size(), 1);
        QCOMPARE(def.subreports.at(0).name, QStringLiteral("Deposits"));
        // The word "after" on the subreport line sets after.
        QVERIFY(def.subreports.at(0).after);
        // The main report has no params; :idnum in the subreport's query is given by the
        // subreport's own param.
        QCOMPARE(def.subreports.at(0).body->params.at(0).name, QStringLiteral("idnum"));
        // Column A follows the subreport's "end", so it is the main report's only column.
        QCOMPARE(def.columns.size(), 1);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // A file without the marker gets a message with no line number, only the file.
        QTest::newRow("no marker: an old runtime file") << QStringLiteral("\x01\x02binary report\n")
            << QStringLiteral("Bad.rpt is not a report definition: its first line must be \"report-definition 1\".");
        // The marker is found but its version is not 1, so the line is named.
        QTest::newRow("another version") << QStringLiteral("report-definition 2\n")
            << QStringLiteral("Bad.rpt, line 1: this program reads report definitions of version 1, not \"2\".");
        QTest::newRow("unknown value") << QStringLiteral("report-definition 1\nparam day date\nquery\nSELECT 1\n WHERE a < :day_to\n   AND b = :station\nend\n")
            << QStringLiteral("Bad.rpt, line 6: the query names :station, which this report does not give.");
        QTest::newRow("day bound of a text") << QStringLiteral("report-definition 1\nparam name text\nquery SELECT 1 WHERE a < :name_to\nend\n")
            << QStringLiteral("Bad.rpt, line 3: the query names :name_to, which this report does not give.");
        // The message names the line that opened the query, since no "end" is ever met.
        QTest::newRow("unclosed query") << QStringLiteral("report-definition 1\ntitle T\nquery\nSELECT 1\n")
            << QStringLiteral("Bad.rpt, line 3: the query begun here is not closed by \"end\".");
        // The "title S" after the subreport line is read as part of the subreport, which then has
        // no "end".
        QTest::newRow("unclosed subreport") << QStringLiteral("report-definition 1\nsubreport S after\ntitle S\n")
            << QStringLiteral("Bad.rpt, line 2: the subreport begun here is not closed by \"end\".");
        QTest::newRow("stray end") << QStringLiteral("report-definition 1\n\nend\n")
            << QStringLiteral("Bad.rpt, line 3: \"end\" closes no block.");
        // The "# note" line is passed over; the message quotes only the first word of the unknown
        // line.
        QTest::newRow("unknown line") << QStringLiteral("report-definition 1\n# note\ncolour red\n")
            << QStringLiteral("Bad.rpt, line 3: unknown line \"colour\".");
        QTest::newRow("writing query") << QStringLiteral("report-definition 1\nquery\nDELETE FROM Patient_Data.tbMaster\nend\n")
            << QStringLiteral("Bad.rpt, line 3: a report's query must begin with SELECT or WITH.");
        // One statement only: a second one would run outside the read-only transaction.
        QTest::newRow("second statement") << QStringLiteral(
            "report-definition 1\nparam day date\nquery\nSELECT :day_from AS x; COMMIT; UPDATE Patient_Data.tbAdmUsers SET PasswordHash = NULL\nend\n")
            << QStringLiteral("Bad.rpt, line 4: a report's query is one statement: a \";\" outside quoted text and comments is not allowed.");
        QTest::newRow("statement on the next line") << QStringLiteral(
            "report-definition 1\nquery\nSELECT 1 AS x\n  FROM Patient_Data.tbMaster -- all\n /* ; */ ;\nDELETE FROM Patient_Data.tbMaster\nend\n")
            << QStringLiteral("Bad.rpt, line 5: a report's query is one statement: a \";\" outside quoted text and comments is not allowed.");
        // One closing ';' is taken; anything but blanks and comments after it is a statement.
        QTest::newRow("two closing semicolons") << QStringLiteral("report-definition 1\nquery SELECT 1 AS x;\n;\nend\n")
            << QStringLiteral("Bad.rpt, line 2: a report's query is one statement: a \";\" outside quoted text and comments is not allowed.");
        QTest::newRow("statement after the comments that follow a closing semicolon") << QStringLiteral(
            "report-definition 1\nquery\nSELECT 1 AS x\n  ; -- done\n/* really; */\nDELETE FROM Patient_Data.tbMaster\nend\n")
            << QStringLiteral("Bad.rpt, line 4: a report's query is one statement: a \";\" outside quoted text and comments is not allowed.");
        QTest::newRow("statement inside what PostgreSQL reads as nested comments") << QStringLiteral(
            "report-definition 1\nquery SELECT 1 AS x; /* a /* b */ DELETE FROM Patient_Data.tbMaster */\nend\n")
            << QStringLiteral("Bad.rpt, line 2: a report's query is one statement: a \";\" outside quoted text and comments is not allowed.");
        // A comment still open at the end of the query is not taken as the comments that may
        // follow a closing ';'.
        QTest::newRow("unclosed comment after a closing semicolon") << QStringLiteral(
            "report-definition 1\nquery SELECT 1 AS x; /* DELETE FROM Patient_Data.tbMaster\nend\n")
            << QStringLiteral("Bad.rpt, line 2: a report's query is one statement: a \";\" outside quoted text and comments is not allowed.");
        // Text that one engine or setting reads as closed where another reads on: the ';' counts.
        QTest::newRow("backslash quote in escaped text") << QStringLiteral(
            "report-definition 1\nquery SELECT E'\\'' AS x; DELETE FROM Patient_Data.tbMaster -- '\nend\n")
            << QStringLiteral("Bad.rpt, line 2: a report's query is one statement: a \";\" outside quoted text and comments is not allowed.");
        // Where a backslash does not escape, 'C:\' is closed and the ';' and DELETE stand outside;
        // where it escapes, the text runs on to the ' in the comment. Either reading refuses.
        QTest::newRow("backslash closing standard text") << QStringLiteral(
            "report-definition 1\nquery SELECT 'C:\\' AS x; DELETE FROM Patient_Data.tbMaster -- '\nend\n")
            << QStringLiteral("Bad.rpt, line 2: a report's query is one statement: a \";\" outside quoted text and comments is not allowed.");
        // An engine without dollar quoting sees the lone ' open a text that closes only at the '
        // in the trailing comment, hiding the ';'; the reader counts it.
        QTest::newRow("quote inside dollar-quoted text") << QStringLiteral(
            "report-definition 1\nquery SELECT $q$ ' $q$ AS x; DELETE FROM Patient_Data.tbMaster -- '\nend\n")
            << QStringLiteral("Bad.rpt, line 2: a report's query is one statement: a \";\" outside quoted text and comments is not allowed.");
        // The same case with a dollar tag made of a letter past ASCII, which must still be read as
        // a tag.
        QTest::newRow("quote inside a dollar tag past ASCII") << QStringLiteral(
            "report-definition 1\nquery SELECT $\u00e9$ ' $\u00e9$ AS x; DELETE FROM Patient_Data.tbMaster -- '\nend\n")
            << QStringLiteral("Bad.rpt, line 2: a report's query is one statement: a \";\" outside quoted text and comments is not allowed.");
        // "a1$$" is one name whose last characters are dollars, not the start of dollar-quoted
        // text; read wrongly, the DELETE would sit inside quoted text up to the closing "$$".
        QTest::newRow("dollars inside a name") << QStringLiteral(
            "report-definition 1\nquery SELECT a1$$ AS x FROM t; DELETE FROM Patient_Data.tbMaster; SELECT $$\nend\n")
            << QStringLiteral("Bad.rpt, line 2: a report's query is one statement: a \";\" outside quoted text and comments is not allowed.");
        // The ' inside the block comment opens no text, so the ';' after the comment is outside
        // and counts.
        QTest::newRow("quote inside a comment") << QStringLiteral(
            "report-definition 1\nquery SELECT 1 AS x /* ' */; DELETE FROM Patient_Data.tbMaster -- '\nend\n")
            << QStringLiteral("Bad.rpt, line 2: a report's query is one statement: a \";\" outside quoted text and comments is not allowed.");
        QTest::newRow("unknown kind") << QStringLiteral("report-definition 1\nkind chart\n")
            << QStringLiteral("Bad.rpt, line 2: unknown kind \"chart\".");
        // A width must be a number, with or without "mm"; "wide" is neither.
        QTest::newRow("bad width") << QStringLiteral("report-definition 1\ncolumn A \"A\" wide\n")
            << QStringLiteral("Bad.rpt, line 2: \"wide\" is not a size in millimetres.");
        QTest::newRow("open quote") << QStringLiteral("report-definition 1\ntext \"Patients: {count}\n")
            << QStringLiteral("Bad.rpt, line 2: a quoted text is not closed.");
        // A column line with only a field gets a message that spells out the whole form of the
        // line.
        QTest::newRow("short column") << QStringLiteral("report-definition 1\ncolumn A\n")
            << QStringLiteral("Bad.rpt, line 2: \"column\" is written column FIELD \"Heading\" WIDTH [right|center] [FORMAT] [null \"TEXT\"] [wrap].");
        // A format such as datetime and wrap together are refused.
        QTest::newRow("a date wrapped") << QStringLiteral("report-definition 1\ncolumn AdmDate \"Admitted\" 30mm datetime wrap\n")
            << QStringLiteral("Bad.rpt, line 2: a column with a format is not wrapped.");
        // A misspelt text setting and a misspelt column setting get their own messages, naming
        // which kind of line it was.
        QTest::newRow("a text's setting misspelt") << QStringLiteral("report-definition 1\ntext \"Patients: {count}\" wrapped\n")
            << QStringLiteral("Bad.rpt, line 2: unknown text setting \"wrapped\".");
        QTest::newRow("wrap misspelt") << QStringLiteral("report-definition 1\ncolumn Name \"Name\" 30mm wrapped\n")
            << QStringLiteral("Bad.rpt, line 2: unknown column setting \"wrapped\".");
    }
    // Runs once per row of refusals_data.
    void refusals()
    {
        refusedAsTheRowSays();
    }

    // A counting word the engine cannot expand is refused when the definition is read, at the
    // line of its brace: a name in other letters than the word's, a name no word has, values
    // other than two with a comma between them. One in a comment, quoted text or a quoted name
    // is not read.
    void malformedCountingWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString head = QStringLiteral("report-definition 1\nparam day date\nquery\nSELECT COUNT(*) AS N\n  FROM ");
        // The message for a well-spelt word whose values are wrong; "written" is the word as it
        // stands in the query.
        const auto form = [](const char* written, const char* word) {
            return QStringLiteral("Bad.rpt, line 5: the counting word \"%1\" is written {%2 from, to}: two values with a comma between them.")
                .arg(QString::fromUtf8(written), QLatin1String(word));
        };
        // The message for a known word in other letters; it always shows the word in capitals.
        const auto capitals = [](const char* written, const char* word) {
            return QStringLiteral("Bad.rpt, line 5: the counting word \"%1\" is written in capitals: {%2 from, to}.")
                .arg(QString::fromUtf8(written), QLatin1String(word));
        };
        // Takes the line because later rows place the word on other lines.
        const auto unknown = [](int line, const char* written) {
            return QStringLiteral("Bad.rpt, line %1: unknown counting word \"%2\": the words are ADMISSIONS, STAYS, BEDSTAYS, "
                                  "DAYCENSUS, ROOMDAYCENSUS and MOVES; {db} names the report's database.")
                .arg(line).arg(QString::fromUtf8(written));
        };
        QTest::newRow("one value") << head + QStringLiteral("{STAYS :day_to} s\nend\n") << form("{STAYS :day_to}", "STAYS");
        QTest::newRow("three values") << head + QStringLiteral("{ADMISSIONS :day_from, :day_to, :day_to} a\nend\n")
                                      << form("{ADMISSIONS :day_from, :day_to, :day_to}", "ADMISSIONS");
        // A comma followed by nothing is an empty value, not two values.
        QTest::newRow("an empty value") << head + QStringLiteral("{BEDSTAYS :day_from, } b\nend\n") << form("{BEDSTAYS :day_from, }", "BEDSTAYS");
        QTest::newRow("no values") << head + QStringLiteral("{DAYCENSUS} d\nend\n") << form("{DAYCENSUS}", "DAYCENSUS");
        // The name must be followed by a blank before the values; "STAYS:day_from" is refused
        // though the name is known.
        QTest::newRow("no blank after the name") << head + QStringLiteral("{STAYS:day_from, :day_to} s\nend\n")
                                                 << form("{STAYS:day_from, :day_to}", "STAYS");
        // A blank between the brace and the name is refused, though blanks around the values are
        // accepted, as the countingWordsRead rows show.
        QTest::newRow("a blank before the name") << head + QStringLiteral("{ STAYS :day_from, :day_to} s\nend\n")
                                                 << form("{ STAYS :day_from, :day_to}", "STAYS");
        // The quoted word ends at the first "}", the inner word's own closing brace.
        QTest::newRow("a word for a value") << head + QStringLiteral("{STAYS {ADMISSIONS :day_from, :day_to}, :day_to} s\nend\n")
                                            << form("{STAYS {ADMISSIONS :day_from, :day_to}", "STAYS");
        QTest::newRow("values over lines, named at the brace's line")
            << head + QStringLiteral("{STAYS (SELECT MIN(DayStart) FROM Patient_Data.tbAdmCalendar),\n   :day_to,\n   :day_to} s\nend\n")
            << form("{STAYS (SELECT MIN(DayStart) FROM Patient_Data.tbAdmCalendar), :day_to, :day_to}", "STAYS");
        // With no "}", the message shows only the brace and the name followed by an ellipsis.
        QTest::newRow("not closed") << head + QStringLiteral("{ROOMDAYCENSUS :day_from, :day_to s\nend\n")
                                    << QStringLiteral("Bad.rpt, line 5: the counting word \"{ROOMDAYCENSUS \u2026\" is not closed by \"}\".");
        QTest::newRow("small letters") << head + QStringLiteral("{stays :day_from, :day_to} s\nend\n") << capitals("{stays \u2026}", "STAYS");
        QTest::newRow("mixed letters") << head + QStringLiteral("{RoomDayCensus :day_from, :day_to} s\nend\n")
                                       << capitals("{RoomDayCensus \u2026}", "ROOMDAYCENSUS");
        // The letters are checked before the values, so a lower-case word with no values gets the
        // capitals message.
        QTest::newRow("small letters, no values") << head + QStringLiteral("{admissions} a\nend\n") << capitals("{admissions}", "ADMISSIONS");
        QTest::newRow("a word no word is") << head + QStringLiteral("{STAY :day_from, :day_to} s\nend\n") << unknown(5, "{STAY \u2026}");
        QTest::newRow("a singular") << head + QStringLiteral("{ADMISSION :day_from, :day_to} a\nend\n") << unknown(5, "{ADMISSION \u2026}");
        // Only lower-case {db} names the database; "{DB}" is read as a counting word and is
        // unknown.
        QTest::newRow("the database in capitals") << head + QStringLiteral("{DB}.tbAccountEntry e\nend\n") << unknown(5, "{DB}");
        // The words before it in comments, quoted text and quoted names are passed over, and so
        // is a well-formed word; the refusal names the first word the engine could not expand.
        QTest::newRow("after words not read and a word read")
            << QStringLiteral("report-definition 1\nparam day date\nquery\n"
                              "SELECT '{STAY :day_to}' AS A, 'it''s {stays' AS \"{STAY}\" -- {STAY\n"
                              "  FROM {ADMISSIONS :day_from, :day_to} a /* {ADMISSION\n"
                              "  {stays} */ JOIN {BEDSTAY :day_from, :day_to} b ON b.IDNum = a.IDNum\nend\n")
            << unknown(6, "{BEDSTAY \u2026}");
        QTest::newRow("blank lines before the statement")
            << QStringLiteral("report-definition 1\nparam day date\nquery\n\n  \nSELECT COUNT(*) AS N\n  FROM {STAY :day_from, :day_to} s\nend\n")
            << unknown(7, "{STAY \u2026}");
        QTest::newRow("on the query line")
            << QStringLiteral("report-definition 1\nparam day date\nquery SELECT COUNT(*) AS N FROM {STAY :day_from, :day_to} s\nend\n")
            << unknown(3, "{STAY \u2026}");
        QTest::newRow("in a subreport")
            << QStringLiteral("report-definition 1\nparam day date\nquery SELECT COUNT(*) AS N FROM {STAYS :day_from, :day_to} s\nend\n"
                              "subreport Days after\n  param day date\n  query\n  SELECT COUNT(*) AS N\n    FROM {DAYCENSUS :day_from} d\n"
                              "  end\nend\n")
            << QStringLiteral("Bad.rpt, line 9: the counting word \"{DAYCENSUS :day_from}\" is written {DAYCENSUS from, to}: "
                              "two values with a comma between them.");
    }
    // Same helper as refusals; only the rows differ.
    void malformedCountingWords()
    {
        refusedAsTheRowSays();
    }

    // A well-formed counting word (the query's %1) is read, and the engine's text replaces it, and
    // only it: the words in comments, quoted text and quoted names, and {db}, stay as written.
    void countingWordsRead_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("word");
        // %1 takes the row's word, so the same word can be checked inside the statement and alone.
        const QString counted = QStringLiteral("SELECT COUNT(*) AS N FROM %1 w");
        QTest::newRow("admissions") << counted << QStringLiteral("{ADMISSIONS :day_from, :day_to}");
        // The same value twice is well-formed: only the count of values is checked here.
        QTest::newRow("stays") << counted << QStringLiteral("{STAYS :day_to, :day_to}");
        QTest::newRow("bed stays") << counted << QStringLiteral("{BEDSTAYS :day_from, :day_to}");
        QTest::newRow("day census") << counted << QStringLiteral("{DAYCENSUS :day_from, :day_to}");
        QTest::newRow("room day census") << counted << QStringLiteral("{ROOMDAYCENSUS :day_from, :day_to}");
        // A tab, a blank before the comma and a line break inside the values are all accepted.
        QTest::newRow("blanks around the values") << counted << QStringLiteral("{ADMISSIONS\t :day_from ,\n   :day_to }");
        QTest::newRow("subqueries for values, over lines")
            << counted << QStringLiteral("{STAYS (SELECT MIN(DayStart) FROM Patient_Data.tbAdmCalendar WHERE DayStart >= :day_from),\n"
                                         "    (SELECT MAX(DayEnd) FROM Patient_Data.tbAdmCalendar WHERE DayEnd <= :day_to)}");
        // {db} inside a value stays as written, while the word around it is expanded.
        QTest::newRow("the report's database in a value")
            << counted << QStringLiteral("{ADMISSIONS (SELECT MIN(e.EntryDate) FROM {db}.tbAccountEntry e), :day_to}");
        // The doubled quote in 'it''s {stays}' does not end the text, so {stays} is still inside
        // it and not read.
        QTest::newRow("words in quoted text")
            << QStringLiteral("SELECT '{STAYS :day_from, :day_to}' AS A, 'it''s {stays}' AS B, '{STAY :day_to}' AS C FROM %1 s")
            << QStringLiteral("{STAYS :day_from, :day_to}");
        QTest::newRow("words in quoted names")
            << QStringLiteral("SELECT s.RoomID AS \"{STAY}\", s.IDNum AS \"{STAYS :day_from, :day_to}\" FROM %1 s")
            << QStringLiteral("{STAYS :day_from, :day_to}");
        QTest::newRow("words in line comments")
            << QStringLiteral("SELECT COUNT(*) AS N -- {STAYS :day_to}, {stays}, {STAY\n  FROM %1 s -- {ADMISSIONS :day_from, :day_to}")
            << QStringLiteral("{STAYS :day_from, :day_to}");
        QTest::newRow("words in a block comment over lines")
            << QStringLiteral("SELECT COUNT(*) AS N /* {ADMISSIONS :day_from, :day_to}\n  {ADMISSION :day_from */ FROM %1 a")
            << QStringLiteral("{ADMISSIONS :day_from, :day_to}");
        QTest::newRow("comment marks in quoted text, quotes in comments")
            << QStringLiteral("SELECT '--' AS A, '/*' AS B FROM %1 s -- it's {STAY}\n WHERE 1 = 1 /* ' {stays} */")
            << QStringLiteral("{STAYS :day_from, :day_to}");
        QTest::newRow("the report's database")
            << QStringLiteral("SELECT COUNT(*) AS N FROM %1 a JOIN {db}.tbAccountEntry e ON e.IDNum = a.IDNum")
            << QStringLiteral("{ADMISSIONS :day_from, :day_to}");
    }
    void countingWordsRead()
    {
        QFETCH(QString, query);
        QFETCH(QString, word);
        // The statement as the definition holds it: the row's query with the word put at %1.
        const QString statement = query.arg(word);
        const ReportDefinition def = ReportDefinition::parse(
            QStringLiteral("report-definition 1\nparam day date\nquery\n%1\nend\n").arg(statement), QStringLiteral("Words.rpt"));
        // Reading keeps the words as written; expansion happens later, once per engine.
        QCOMPARE(def.query, statement);
        // Each row is checked against both engines.
        for (const Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
            const QString text = CountingWords::expand(word, engine);
            // The word alone must be replaced, not returned with its brace.
            QVERIFY2(!text.startsWith(QLatin1Char('{')), qPrintable(text));
            // Expanding the whole statement must equal the query with the expansion at %1: the
            // words in quoted text, quoted names and comments, and {db}, are left unchanged.
            QCOMPARE(CountingWords::expand(statement, engine), query.arg(text));
        }
    }

    // A ';' inside quoted text, a quoted name or a comment does not end the statement.
    void semicolonsInsideOneStatement_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("quoted text") << QStringLiteral("SELECT ';' AS a, 'it''s; still text' AS b");
        QTest::newRow("quoted name") << QStringLiteral("SELECT 1 AS \"a;b\"");
        QTest::newRow("line comment") << QStringLiteral("SELECT 1 AS a -- first; second\n FROM Patient_Data.tbMaster");
        QTest::newRow("block comment") << QStringLiteral("SELECT 1 AS a /* first;\n second; */ FROM Patient_Data.tbMaster");
        // In E'...' text a backslash escapes the quote, so the ';' is still inside the text.
        QTest::newRow("escaped text") << QStringLiteral("SELECT E'\\';' AS a");
        QTest::newRow("dollar-quoted text") << QStringLiteral("SELECT $$;$$ AS a, $t$ ; $t$ AS b");
    }
    void semicolonsInsideOneStatement()
    {
        QFETCH(QString, query);
        const ReportDefinition def = ReportDefinition::parse(QStringLiteral("report-definition 1\nquery\n%1\nend\n").arg(query),
                                                             QStringLiteral("Quoted.rpt"));
        // The query comes back unchanged: no ';' here ends the statement, so nothing is taken off.
        QCOMPARE(def.query, query);
    }

    // One closing ';', with only blanks and comments after it, ends the one statement: it is
    // taken off with what follows it, so the text that reaches the driver holds no ';' of its
    // own. A subreport's query is read the same way.
    void closingSemicolon_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("kept");
        QTest::newRow("at the end of the line") << QStringLiteral("SELECT 1 AS x;") << QStringLiteral("SELECT 1 AS x");
        // The blanks and line break before the ';' go with it, so the kept text ends at
        // "tbMaster".
        QTest::newRow("on a line of its own, blanks after it")
            << QStringLiteral("SELECT 1 AS x\n  FROM Patient_Data.tbMaster\n   ;  \n\t\n") << QStringLiteral("SELECT 1 AS x\n  FROM Patient_Data.tbMaster");
        QTest::newRow("line comments after it") << QStringLiteral("SELECT 1 AS x; -- done; really\n-- all") << QStringLiteral("SELECT 1 AS x");
        QTest::newRow("a block comment over lines after it")
            << QStringLiteral("SELECT 1 AS x;/* first;\n second */ -- and\n") << QStringLiteral("SELECT 1 AS x");
        // The comment stands before the ';', so it is kept; only the line break before the ';'
        // goes.
        QTest::newRow("a comment before it") << QStringLiteral("SELECT 1 AS x -- the count\n;") << QStringLiteral("SELECT 1 AS x -- the count");
        QTest::newRow("quoted semicolons before it")
            << QStringLiteral("SELECT ';' AS a, \"b;\" AS c, $$;$$ AS d, E'\\';' AS e;")
            << QStringLiteral("SELECT ';' AS a, \"b;\" AS c, $$;$$ AS d, E'\\';' AS e");
    }
    void closingSemicolon()
    {
        QFETCH(QString, query);
        QFETCH(QString, kept);
        // The same query text is given to the main report and to a subreport, inserted at the
        // start of the line in both.
        const ReportDefinition def = ReportDefinition::parse(
            QStringLiteral("report-definition 1\nquery\n%1\nend\nsubreport Notes after\n  query\n%1\n  end\nend\n").arg(query),
            QStringLiteral("Closed.rpt"));
        QCOMPARE(def.query, kept);
        QCOMPARE(def.queryLine, 3);
        QCOMPARE(def.subreports.size(), 1);
        // The subreport's query loses its closing ';' in the same way.
        QCOMPARE(def.subreports.at(0).body->query, kept);
    }

    void missingFileNamesIt()
    {
        // The file is never written, so the folder does not have it.
        const QString path = m_dir.filePath(QStringLiteral("Missing.rpt"));
        try {
            ReportDefinition::load(path);
            QFAIL("a missing file was read");
        } catch (const ReportError& e) {
            // Only the start of the message is compared, so whatever follows "cannot be opened"
            // may vary.
            QVERIFY2(e.description().startsWith(QStringLiteral("The report %1 cannot be opened").arg(path)), qPrintable(e.description()));
        }
    }
};

} // namespace tst_reportdefinition

// Each private slot above is a test function; a slot ending in _data feeds its rows to the slot of
// the same name without that suffix.
KORVIS_TEST_APPLESS_MAIN(tst_reportdefinition::tst_ReportDefinition)
#include "tst_reportdefinition.moc"
