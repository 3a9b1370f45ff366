#include "TestMain.h"
#include "platform/reporting/ReportDefinition.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace tst_reportdefinition {

// Reading report definitions: what a site may put in a definition, and how a faulty one is refused.
class tst_ReportDefinition : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString write(const QString& name, const QString& text)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        f.write(text.toUtf8());
        return path;
    }

private Q_SLOTS:
    void listReportIsRead()
    {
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
        QCOMPARE(def.name, QStringLiteral("Census"));
        QCOMPARE(def.title, QStringLiteral("Census Report by Station"));
        QCOMPARE(def.orientation, QPageLayout::Landscape);
        QCOMPARE(def.marginMm, 12.0);
        QCOMPARE(def.params.size(), 2);
        QCOMPARE(def.params.at(1).defaultValue, QStringLiteral("ALL"));
        QCOMPARE(def.queryLine, 9);
        QCOMPARE(def.groups.at(0).footer, QStringLiteral("Patients: {count}"));
        QCOMPARE(def.columns.size(), 2);
        QCOMPARE(def.columns.at(0).alignment, Qt::AlignRight);
        QCOMPARE(def.columns.at(1).format, ValueFormat::Money);
        QCOMPARE(def.columns.at(1).nullText, QStringLiteral("-"));
        QCOMPARE(def.totals.size(), 2);
        QVERIFY(def.texts.at(0).afterBody);

        // Quoted text and casts keep their colons; the values become placeholders in order.
        const PositionalStatement s = positionalStatement(def.query);
        QCOMPARE(s.names, QStringList({QStringLiteral("day_to"), QStringLiteral("station")}));
        QVERIFY(s.sql.contains(QLatin1String("'a:b'")));
        QVERIFY(s.sql.contains(QLatin1String("s.x::text = ?")));
    }

    // A definition based on another gives only the lines that differ.
    void basedOnReplacesWhatItGives()
    {
        write(QStringLiteral("Base.rpt"), QStringLiteral(
            "report-definition 1\ntitle Base\nparam a text\nquery SELECT 1 AS X WHERE :a = 'x'\nend\n"
            "column X \"X\" 10\ncolumn Y \"Y\" 10\n"));
        const QString path = write(QStringLiteral("Derived.rpt"), QStringLiteral(
            "report-definition 1\nbased-on Base\ntitle Derived\ncolumn Z \"Z\" 10\n"));
        const ReportDefinition def = ReportDefinition::load(path);
        QCOMPARE(def.name, QStringLiteral("Derived"));
        QCOMPARE(def.title, QStringLiteral("Derived"));
        QCOMPARE(def.params.size(), 1);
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
        write(QStringLiteral("Part.rpt"), QStringLiteral(
            "report-definition 1\ntitle Part\nparam day date\nquery SELECT 1 AS X WHERE :day_to IS NOT NULL\nend\n"
            "column X \"X\" 10\ntotal sum X\n"));
        const QString path = write(QStringLiteral("Whole.rpt"), QStringLiteral(
            "report-definition 1\ntitle Whole\nparam day date\nquery SELECT 2 AS Y\nend\n"
            "subreport Part after\n  based-on Part\nend\ncolumn Y \"Y\" 10\ntotal count\n"));
        const ReportDefinition def = ReportDefinition::load(path);
        QCOMPARE(def.columns.size(), 1);
        QCOMPARE(def.columns.at(0).field, QStringLiteral("Y"));
        QCOMPARE(def.totals.size(), 1);
        QCOMPARE(def.subreports.size(), 1);
        const ReportDefinition& part = *def.subreports.at(0).body;
        QCOMPARE(part.name, QStringLiteral("Part"));
        QCOMPARE(part.params.at(0).name, QStringLiteral("day"));
        QCOMPARE(part.columns.at(0).field, QStringLiteral("X"));
        QVERIFY(part.query.contains(QLatin1String(":day_to")));
    }

    void subreportHasItsOwnParams()
    {
        const ReportDefinition def = ReportDefinition::parse(QStringLiteral(
            "report-definition 1\ntitle Main\nquery SELECT 1 AS A\nend\n"
            "subreport Deposits after\n  param idnum text\n  query\n  SELECT 2 AS B WHERE 1 = :idnum\n  end\n"
            "  column B \"B\" 10\nend\ncolumn A \"A\" 10\n"), QStringLiteral("Main.rpt"));
        QCOMPARE(def.subreports.size(), 1);
        QCOMPARE(def.subreports.at(0).name, QStringLiteral("Deposits"));
        QVERIFY(def.subreports.at(0).after);
        QCOMPARE(def.subreports.at(0).body->params.at(0).name, QStringLiteral("idnum"));
        QCOMPARE(def.columns.size(), 1);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("no marker: an old runtime file") << QStringLiteral("\x01\x02binary report\n")
            << QStringLiteral("Bad.rpt is not a report definition: its first line must be \"report-definition 1\".");
        QTest::newRow("another version") << QStringLiteral("report-definition 2\n")
            << QStringLiteral("Bad.rpt, line 1: this program reads report definitions of version 1, not \"2\".");
        QTest::newRow("unknown value") << QStringLiteral("report-definition 1\nparam day date\nquery\nSELECT 1\n WHERE a < :day_to\n   AND b = :station\nend\n")
            << QStringLiteral("Bad.rpt, line 6: the query names :station, which this report does not give.");
        QTest::newRow("day bound of a text") << QStringLiteral("report-definition 1\nparam name text\nquery SELECT 1 WHERE a < :name_to\nend\n")
            << QStringLiteral("Bad.rpt, line 3: the query names :name_to, which this report does not give.");
        QTest::newRow("unclosed query") << QStringLiteral("report-definition 1\ntitle T\nquery\nSELECT 1\n")
            << QStringLiteral("Bad.rpt, line 3: the query begun here is not closed by \"end\".");
        QTest::newRow("unclosed subreport") << QStringLiteral("report-definition 1\nsubreport S after\ntitle S\n")
            << QStringLiteral("Bad.rpt, line 2: the subreport begun here is not closed by \"end\".");
        QTest::newRow("stray end") << QStringLiteral("report-definition 1\n\nend\n")
            << QStringLiteral("Bad.rpt, line 3: \"end\" closes no block.");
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
        QTest::newRow("unclosed comment after a closing semicolon") << QStringLiteral(
            "report-definition 1\nquery SELECT 1 AS x; /* DELETE FROM Patient_Data.tbMaster\nend\n")
            << QStringLiteral("Bad.rpt, line 2: a report's query is one statement: a \";\" outside quoted text and comments is not allowed.");
        // Text that one engine or setting reads as closed where another reads on: the ';' counts.
        QTest::newRow("backslash quote in escaped text") << QStringLiteral(
            "report-definition 1\nquery SELECT E'\\'' AS x; DELETE FROM Patient_Data.tbMaster -- '\nend\n")
            << QStringLiteral("Bad.rpt, line 2: a report's query is one statement: a \";\" outside quoted text and comments is not allowed.");
        QTest::newRow("backslash closing standard text") << QStringLiteral(
            "report-definition 1\nquery SELECT 'C:\\' AS x; DELETE FROM Patient_Data.tbMaster -- '\nend\n")
            << QStringLiteral("Bad.rpt, line 2: a report's query is one statement: a \";\" outside quoted text and comments is not allowed.");
        QTest::newRow("quote inside dollar-quoted text") << QStringLiteral(
            "report-definition 1\nquery SELECT $q$ ' $q$ AS x; DELETE FROM Patient_Data.tbMaster -- '\nend\n")
            << QStringLiteral("Bad.rpt, line 2: a report's query is one statement: a \";\" outside quoted text and comments is not allowed.");
        QTest::newRow("quote inside a dollar tag past ASCII") << QStringLiteral(
            "report-definition 1\nquery SELECT $\u00e9$ ' $\u00e9$ AS x; DELETE FROM Patient_Data.tbMaster -- '\nend\n")
            << QStringLiteral("Bad.rpt, line 2: a report's query is one statement: a \";\" outside quoted text and comments is not allowed.");
        QTest::newRow("dollars inside a name") << QStringLiteral(
            "report-definition 1\nquery SELECT a1$$ AS x FROM t; DELETE FROM Patient_Data.tbMaster; SELECT $$\nend\n")
            << QStringLiteral("Bad.rpt, line 2: a report's query is one statement: a \";\" outside quoted text and comments is not allowed.");
        QTest::newRow("quote inside a comment") << QStringLiteral(
            "report-definition 1\nquery SELECT 1 AS x /* ' */; DELETE FROM Patient_Data.tbMaster -- '\nend\n")
            << QStringLiteral("Bad.rpt, line 2: a report's query is one statement: a \";\" outside quoted text and comments is not allowed.");
        QTest::newRow("unknown kind") << QStringLiteral("report-definition 1\nkind chart\n")
            << QStringLiteral("Bad.rpt, line 2: unknown kind \"chart\".");
        QTest::newRow("bad width") << QStringLiteral("report-definition 1\ncolumn A \"A\" wide\n")
            << QStringLiteral("Bad.rpt, line 2: \"wide\" is not a size in millimetres.");
        QTest::newRow("open quote") << QStringLiteral("report-definition 1\ntext \"Patients: {count}\n")
            << QStringLiteral("Bad.rpt, line 2: a quoted text is not closed.");
        QTest::newRow("short column") << QStringLiteral("report-definition 1\ncolumn A\n")
            << QStringLiteral("Bad.rpt, line 2: \"column\" is written column FIELD \"Heading\" WIDTH [right|center] [FORMAT] [null \"TEXT\"] [wrap].");
        QTest::newRow("a date wrapped") << QStringLiteral("report-definition 1\ncolumn AdmDate \"Admitted\" 30mm datetime wrap\n")
            << QStringLiteral("Bad.rpt, line 2: a column with a format is not wrapped.");
        QTest::newRow("a text's setting misspelt") << QStringLiteral("report-definition 1\ntext \"Patients: {count}\" wrapped\n")
            << QStringLiteral("Bad.rpt, line 2: unknown text setting \"wrapped\".");
        QTest::newRow("wrap misspelt") << QStringLiteral("report-definition 1\ncolumn Name \"Name\" 30mm wrapped\n")
            << QStringLiteral("Bad.rpt, line 2: unknown column setting \"wrapped\".");
    }
    void refusals()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        const QString path = write(QStringLiteral("Bad.rpt"), text);
        try {
            ReportDefinition::load(path);
            QFAIL("the definition was read");
        } catch (const ReportError& e) {
            QCOMPARE(e.description(), message.replace(QLatin1String("Bad.rpt"), path));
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
        QTest::newRow("escaped text") << QStringLiteral("SELECT E'\\';' AS a");
        QTest::newRow("dollar-quoted text") << QStringLiteral("SELECT $$;$$ AS a, $t$ ; $t$ AS b");
    }
    void semicolonsInsideOneStatement()
    {
        QFETCH(QString, query);
        const ReportDefinition def = ReportDefinition::parse(QStringLiteral("report-definition 1\nquery\n%1\nend\n").arg(query),
                                                             QStringLiteral("Quoted.rpt"));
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
        QTest::newRow("on a line of its own, blanks after it")
            << QStringLiteral("SELECT 1 AS x\n  FROM Patient_Data.tbMaster\n   ;  \n\t\n") << QStringLiteral("SELECT 1 AS x\n  FROM Patient_Data.tbMaster");
        QTest::newRow("line comments after it") << QStringLiteral("SELECT 1 AS x; -- done; really\n-- all") << QStringLiteral("SELECT 1 AS x");
        QTest::newRow("a block comment over lines after it")
            << QStringLiteral("SELECT 1 AS x;/* first;\n second */ -- and\n") << QStringLiteral("SELECT 1 AS x");
        QTest::newRow("a comment before it") << QStringLiteral("SELECT 1 AS x -- the count\n;") << QStringLiteral("SELECT 1 AS x -- the count");
        QTest::newRow("quoted semicolons before it")
            << QStringLiteral("SELECT ';' AS a, \"b;\" AS c, $$;$$ AS d, E'\\';' AS e;")
            << QStringLiteral("SELECT ';' AS a, \"b;\" AS c, $$;$$ AS d, E'\\';' AS e");
    }
    void closingSemicolon()
    {
        QFETCH(QString, query);
        QFETCH(QString, kept);
        const ReportDefinition def = ReportDefinition::parse(
            QStringLiteral("report-definition 1\nquery\n%1\nend\nsubreport Notes after\n  query\n%1\n  end\nend\n").arg(query),
            QStringLiteral("Closed.rpt"));
        QCOMPARE(def.query, kept);
        QCOMPARE(def.queryLine, 3);
        QCOMPARE(def.subreports.size(), 1);
        QCOMPARE(def.subreports.at(0).body->query, kept);
    }

    void missingFileNamesIt()
    {
        const QString path = m_dir.filePath(QStringLiteral("Missing.rpt"));
        try {
            ReportDefinition::load(path);
            QFAIL("a missing file was read");
        } catch (const ReportError& e) {
            QVERIFY2(e.description().startsWith(QStringLiteral("The report %1 cannot be opened").arg(path)), qPrintable(e.description()));
        }
    }
};

} // namespace tst_reportdefinition

KORVIS_TEST_APPLESS_MAIN(tst_reportdefinition::tst_ReportDefinition)
#include "tst_reportdefinition.moc"
