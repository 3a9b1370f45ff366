#include "ShippedReports.h"
#include "SpreadsheetFile.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "platform/reporting/CrossTable.h"
#include "platform/reporting/Report.h"
#include "platform/sql/DbError.h"
#include "platform/sql/Money.h"

#include <QFile>
#include <QPaintEngine>
#include <QPainter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>

namespace tst_reportengine {

namespace {

// A page as a painter draws it at a resolution (the PDF's 300 dots an inch): the texts it is given
// to draw, each a line of glyphs as the painter lays it out.
class DrawnTexts : public QPaintDevice
{
public:
    DrawnTexts(const QPageLayout& layout, int dotsPerInch) : m_size(layout.fullRectPixels(dotsPerInch).size()), m_dpi(dotsPerInch) {}

    QPaintEngine* paintEngine() const override { return &m_engine; }
    const QStringList& texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return int(m_size.width() * 25.4 / m_dpi);
        case PdmHeightMM:
            return int(m_size.height() * 25.4 / m_dpi);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return m_dpi;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        default:
            return 1;
        }
    }

private:
    struct Engine : QPaintEngine
    {
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts.append(item.text()); }
        Type type() const override { return User; }
        QStringList texts;
    };

    QSize m_size;
    int m_dpi;
    mutable Engine m_engine;
};

} // namespace

// The engine: values bound into a report's statement, the rows laid out into pages that read
// back as text, the PDF and the spreadsheet written whole.
class tst_ReportEngine : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    QTemporaryDir dir;

    // Two stations: "NORTH WING" with 50 rooms, "SOUTH WING" with 10 and rates 100.10 apiece.
    void fillRooms()
    {
        Conn& conn = db->conn();
        Transaction save(conn);
        conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES ('1', 'NORTH WING'), ('2', 'SOUTH WING')"));
        for (int i = 1; i <= 60; ++i)
            conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, RoomRate) VALUES (?, ?, ?)"),
                         {QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0')), i <= 50 ? QStringLiteral("1") : QStringLiteral("2"),
                          QStringLiteral("100.10")});
        save.commit();
    }

    static std::shared_ptr<Report> roomList(const QString& extra = {})
    {
        auto report = std::make_shared<Report>(ReportDefinition::parse(QStringLiteral(
            "report-definition 1\n"
            "title Room List\n"
            "param station text\n"
            "param day date\n"
            "parameter-line \"Station {station} as of {day}\"\n"
            "query\n"
            "SELECT s.Station, r.RoomID, r.RoomRate, CAST(:day_to AS TEXT) AS DayEnd\n"
            "  FROM Build_File.tbCoRoom r JOIN Build_File.tbCoStation s ON s.StationID = r.StationID\n"
            " WHERE s.StationID <> :station\n"
            " ORDER BY s.Station, r.RoomID\n"
            "end\n"
            "group Station footer \"Rooms: {count}\"\n"
            "column RoomID \"Room\" 30mm\n"
            "column RoomRate \"Rate\" 30mm right money\n"
            "total count \"Rooms\"\n"
            "total sum RoomRate \"Total\"\n") + extra, QStringLiteral("RoomList.rpt")));
        report->NameText = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        report->AddressText = QStringLiteral("MAIN ST.,PORT AREA");
        report->UserText = QStringLiteral("CLERK ONE");
        report->setParameterValue(0, QStringLiteral("x' OR '1'='1"));
        report->setParameterValue(1, QStringLiteral("02/29/2024"));
        return report;
    }

    static ReportContext context()
    {
        return {7, QStringLiteral("CLERK1"), QDateTime(QDate(2024, 3, 1), QTime(8, 5))};
    }

private Q_SLOTS:
    void init() { db = std::make_unique<TestDatabase>(); }
    void cleanup() { db.reset(); }

    // The golden rendering: header, groups, rows, totals and "Page n of m", read back as text.
    void listReadsBackAsText()
    {
        fillRooms();
        auto report = roomList();
        report->run(db->conn(), context());
        QVERIFY(!db->conn().inTransaction());
        const PageModel& pages = report->pages();
        QCOMPARE(pages.pageCount(), 2);

        const QStringList first = pages.pageText(0).split(QLatin1Char('\n'));
        QCOMPARE(first.mid(0, 8), QStringList({
            QStringLiteral("GENERAL HOSPITAL OF THE NORTH"),
            QStringLiteral("MAIN ST.,PORT AREA"),
            QStringLiteral("Room List"),
            QStringLiteral("Station x' OR '1'='1 as of 02/29/2024"),
            QStringLiteral("Printed: 03/01/2024 08:05 AM  User: CLERK ONE"),
            QStringLiteral("Room  Rate"),
            QStringLiteral("NORTH WING"),
            QStringLiteral("R001  100.10"),
        }));
        QCOMPARE(first.last(), QStringLiteral("Page 1 of 2"));

        const QStringList second = pages.pageText(1).split(QLatin1Char('\n'));
        QCOMPARE(second.at(0), QStringLiteral("GENERAL HOSPITAL OF THE NORTH"));
        // The headings come again over the rows that go on.
        QCOMPARE(second.at(5), QStringLiteral("Room  Rate"));
        QVERIFY2(second.contains(QStringLiteral("Rooms: 50")), qPrintable(pages.pageText(1)));
        QVERIFY(second.contains(QStringLiteral("SOUTH WING")));
        QVERIFY(second.contains(QStringLiteral("Rooms: 10")));
        QVERIFY(second.contains(QStringLiteral("Total  6,006.00")));
        QVERIFY(second.contains(QStringLiteral("Rooms: 60")));
        QCOMPARE(second.last(), QStringLiteral("Page 2 of 2"));

        // The group tree: each station and the page it begins on.
        QCOMPARE(pages.groups.size(), 2);
        QCOMPARE(pages.groups.at(0).text, QStringLiteral("NORTH WING"));
        QCOMPARE(pages.groups.at(1).page, 1);
        // The day's end is bound as the midnight after the day.
        QCOMPARE(report->rows().rows().at(0).at(3).toString().left(19), QStringLiteral("2024-03-01 00:00:00"));
    }

    // A cross table of a column per room, wider than the page: with short texts narrowed to the
    // page; with headings no narrower column holds, its columns go on over the following pages,
    // each repeating the stations. A column whose heading is one word wider than the definition's
    // width (a service's name) is as wide as the word, on the page, narrowed or across pages; a
    // station's name longer than its column goes on over the lines under it. Every cell, every
    // station's total and every room's total is printed on some page, nothing past the margin or
    // cut, and the pages' room totals add up to the grand total; the spreadsheet keeps every column.
    void crossTableKeepsEveryColumn_data()
    {
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("lastRoom");
        QTest::addColumn<int>("pages");
        const QString wordOfR046 = QStringLiteral("CASE r.RoomID WHEN 'R046' THEN 'OTORHINOLARYNGOLOGY' ELSE %1 END");
        QTest::newRow("narrowed to the page") << "s.Station" << "r.RoomID" << "count" << "R056" << 1;
        // Six columns of 25 mm a page beside the stations: sixteen rooms and the totals on three.
        QTest::newRow("pages across") << "s.Station" << "'ROOM NUMBER ' || r.RoomID" << "sum RoomRate money" << "R060" << 3;
        QTest::newRow("a heading word wider than its column") << "s.Station" << wordOfR046.arg("r.RoomID") << "count" << "R048" << 1;
        QTest::newRow("narrowed beside a heading word wider than its column")
            << "s.Station" << wordOfR046.arg("r.RoomID") << "count" << "R054" << 1;
        // The word's column and four of 25 mm on the first page, six on each of the two after it.
        QTest::newRow("pages across beside a heading word wider than its column")
            << "s.Station" << wordOfR046.arg("'ROOM NUMBER ' || r.RoomID") << "sum RoomRate money" << "R060" << 3;
        QTest::newRow("a station's name longer than its column")
            << "s.Station || ' OF THE OLD MAIN BUILDING'" << "r.RoomID" << "count" << "R048" << 1;
    }

    void crossTableKeepsEveryColumn()
    {
        QFETCH(QString, station);
        QFETCH(QString, label);
        QFETCH(QString, cell);
        QFETCH(QString, lastRoom);
        QFETCH(int, pages);
        fillRooms();
        // Rooms R045 on: the last six of NORTH WING, then SOUTH WING's.
        Report report(ReportDefinition::parse(QStringLiteral(
            "report-definition 1\ntitle Rooms by Station\nkind cross\npage A4 portrait 10mm\nparam last text\n"
            "query\nSELECT %1 AS Station, %2 AS Room, r.RoomRate FROM Build_File.tbCoRoom r\n"
            "  JOIN Build_File.tbCoStation s ON s.StationID = r.StationID\n"
            " WHERE r.RoomID >= 'R045' AND r.RoomID <= :last ORDER BY s.Station\nend\n"
            "text \"Rooms of the wings\"\n"
            "cross-row Station \"Station\" 30mm\ncross-column Room 25mm total \"All\"\ncross-cell %3\n").arg(station, label, cell),
            QStringLiteral("RoomsByStation.rpt")));
        report.NameText = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        report.setParameterValue(0, lastRoom);
        report.run(db->conn(), context());

        const QList<QStringList> table = CrossTable(report.definition().cross, report.rows()).lines();
        const int rooms = QStringView(lastRoom).mid(1).toInt() - 44;
        QCOMPARE(table.first().size(), 1 + rooms + 1);
        const QList<QStringList> printed = ShippedReports::crossOnPaper(report);
        QCOMPARE(printed, table);
        QCOMPARE(report.pages().pageCount(), pages);
        const QStringList cut = ShippedReports::cutTexts(report);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        // Each row's total is its cells' sum; the rooms' totals printed add up to the grand total.
        for (const QStringList& line : printed.mid(1)) {
            Money sum;
            for (const QString& text : line.mid(1, line.size() - 2))
                sum += Money::parse(text).value_or(Money());
            QCOMPARE(sum, Money::parse(line.last()).value_or(Money::fromUnits(-1)));
        }
        // The text stands before the table's first page only.
        for (int page = 0; page < pages; ++page)
            QCOMPARE(report.pages().pageText(page).contains(QStringLiteral("Rooms of the wings")), page == 0);
        const QList<QStringList> sheet = report.spreadsheetRows();
        QCOMPARE(sheet.mid(sheet.size() - table.size()), table);
    }

    // A heading (a text before the rows, the column headings, a group's header, a subreport's
    // heading) goes to the next page with what follows it unless one of its rows fits under it.
    // Starting the list at each room in turn brings each heading to the foot of a page.
    void headingIsNeverAloneAtThePageFoot()
    {
        fillRooms();
        Report report(ReportDefinition::parse(QStringLiteral(
            "report-definition 1\ntitle Rooms\nparam first text\n"
            "query\nSELECT s.Station, r.RoomID, r.RoomRate FROM Build_File.tbCoRoom r\n"
            "  JOIN Build_File.tbCoStation s ON s.StationID = r.StationID\n"
            " WHERE r.RoomID >= :first ORDER BY s.Station, r.RoomID\nend\n"
            "text \"Rooms by station\"\n"
            "group Station footer \"Rooms: {count}\"\ncolumn RoomID \"Room\" 30mm\ncolumn RoomRate \"Rate\" 30mm right money\n"
            "subreport Rates after\nparam first text\n"
            "query SELECT RoomID, RoomRate FROM Build_File.tbCoRoom WHERE RoomID >= :first ORDER BY RoomID\nend\n"
            "text \"Rates of the rooms\"\ncolumn RoomID \"Rated room\" 30mm\ncolumn RoomRate \"Room rate\" 30mm right money\n"
            "end\n"), QStringLiteral("Rooms.rpt")));
        const QStringList headings{"Rooms by station", "Room  Rate", "NORTH WING", "SOUTH WING", "Rates of the rooms",
                                   "Rated room  Room rate"};
        for (int first = 1; first <= 50; ++first) {
            const QString room = QStringLiteral("R%1").arg(first, 3, 10, QLatin1Char('0'));
            report.setParameterValue(0, room);
            report.subreport(QStringLiteral("Rates")).setParameterValue(0, room);
            report.run(db->conn(), context());
            int rows = 0;
            for (int page = 0; page < report.pages().pageCount(); ++page) {
                QStringList lines = report.pages().pageText(page).split(QLatin1Char('\n'));
                for (QString& line : lines)
                    line = line.trimmed();
                QVERIFY(lines.last().startsWith(QStringLiteral("Page ")));
                const QString foot = lines.at(lines.size() - 2);
                QVERIFY2(!headings.contains(foot), qPrintable(QStringLiteral("from %1, page %2 ends with the heading \"%3\"")
                                                                  .arg(room).arg(page + 1).arg(foot)));
                rows += int(std::count_if(lines.cbegin(), lines.cend(), [](const QString& line) { return line.startsWith(QLatin1Char('R')) && line.endsWith(QStringLiteral("100.10")); }));
            }
            // Every room twice: in the list and in the subreport.
            QCOMPARE(rows, 2 * (61 - first));
        }
    }

    // The totals after a list's rows (its sums under their columns, a count on a line of its own)
    // and the texts after them never begin a page alone: where they do not fit under the last row,
    // that row goes to the next page with them, under the column headings repeated there, and they
    // stay together. Starting the list at each room in turn brings the rows to fill the first page
    // exactly, the totals falling to the second.
    void totalsNeverBeginAPageAlone_data()
    {
        QTest::addColumn<QString>("tail");
        QTest::addColumn<QStringList>("lines");   // how each of the tail's lines begins, in order
        QTest::newRow("sums") << QStringLiteral("total sum RoomRate \"All rooms\"\n") << QStringList{"All rooms  "};
        QTest::newRow("sums, a count and a text after the rows")
            << QStringLiteral("total count \"Rooms\"\ntotal sum RoomRate \"All rooms\"\ntext \"End of the rates\"\n")
            << QStringList{"All rooms  ", "Rooms: ", "End of the rates"};
        QTest::newRow("a count alone") << QStringLiteral("total count \"Rooms\"\n") << QStringList{"Rooms: "};
    }
    void totalsNeverBeginAPageAlone()
    {
        QFETCH(QString, tail);
        QFETCH(QStringList, lines);
        fillRooms();
        Report report(ReportDefinition::parse(QStringLiteral(
            "report-definition 1\ntitle Rates\nparam first text\n"
            "query\nSELECT RoomID, RoomRate FROM Build_File.tbCoRoom WHERE RoomID >= :first ORDER BY RoomID\nend\n"
            "column RoomID \"Room\" 30mm\ncolumn RoomRate \"Rate\" 30mm right money\n") + tail, QStringLiteral("Rates.rpt")));
        const auto isRow = [](const QString& line) { return line.startsWith(QStringLiteral("R0")) && line.endsWith(QStringLiteral("100.10")); };
        int carried = 0;
        for (int first = 1; first <= 20; ++first) {
            report.setParameterValue(0, QStringLiteral("R%1").arg(first, 3, 10, QLatin1Char('0')));
            report.run(db->conn(), context());
            const int pages = report.pages().pageCount();
            const QStringList last = report.pages().pageText(pages - 1).split(QLatin1Char('\n'));
            const QString shown = QStringLiteral("from R%1, %2 pages, the last:\n%3").arg(first).arg(pages).arg(last.join(QLatin1Char('\n')));
            // The tail's lines follow the last row, one after another, on the last page.
            const qsizetype at = std::find_if(last.cbegin(), last.cend(), [&](const QString& line) {
                                     return line.startsWith(lines.first());
                                 }) - last.cbegin();
            QVERIFY2(at > 0 && at + lines.size() <= last.size(), qPrintable(shown));
            QVERIFY2(last.at(at - 1) == QStringLiteral("R060  100.10"), qPrintable(shown));
            for (qsizetype i = 0; i < lines.size(); ++i)
                QVERIFY2(last.at(at + i).startsWith(lines.at(i)), qPrintable(shown));
            // Under the headings, as every row that begins a page.
            const qsizetype headings = last.indexOf(QStringLiteral("Room  Rate"));
            QVERIFY2(headings >= 0 && headings < at, qPrintable(shown));
            if (pages > 1 && std::none_of(last.cbegin() + headings + 1, last.cbegin() + at - 1, isRow))
                ++carried;
        }
        // The last row went on with the totals at least once.
        QVERIFY(carried > 0);
    }

    void formShowsLabelledFields()
    {
        fillRooms();
        Report report(ReportDefinition::parse(QStringLiteral(
            "report-definition 1\ntitle Room Sheet\nkind form\nparam room text\n"
            "query SELECT RoomID, RoomRate FROM Build_File.tbCoRoom WHERE RoomID = :room\nend\n"
            "text \"Room sheet of {room}\"\nfield RoomID \"Room\"\nfield RoomRate \"Rate\" money\ntext \"End of sheet\"\n"),
            QStringLiteral("RoomSheet.rpt")));
        report.setParameterValue(0, QStringLiteral("R007"));
        report.run(db->conn(), context());
        const QString text = report.pages().pageText(0);
        QVERIFY2(text.contains(QStringLiteral("Room sheet of R007\nRoom  R007\nRate  100.10\nEnd of sheet\n")), qPrintable(text));
        QVERIFY(text.endsWith(QStringLiteral("Page 1 of 1")));
    }

    // A report of kind text: each sentence a paragraph per row, wrapped to the page's width.
    void textKindWritesParagraphs()
    {
        fillRooms();
        const QString sentence = QStringLiteral(
            "Station {Station} has {Rooms} rooms from room {FirstRoom} on, and every one of them is counted "
            "in the census of the day by the room the patient occupies at the day's end.");
        Report report(ReportDefinition::parse(QStringLiteral(
            "report-definition 1\ntitle Rooms in Words\nkind text\n"
            "query SELECT s.Station, COUNT(*) AS Rooms, MIN(r.RoomID) AS FirstRoom FROM Build_File.tbCoRoom r\n"
            " JOIN Build_File.tbCoStation s ON s.StationID = r.StationID GROUP BY s.Station ORDER BY s.Station\nend\n"
            "text \"%1\"\ntext \"End of {Station}.\"\n").arg(sentence), QStringLiteral("Words.rpt")));
        report.NameText = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        report.run(db->conn(), context());
        QStringList lines = report.pages().pageText(0).split(QLatin1Char('\n'));
        lines = lines.mid(3, lines.size() - 4);   // the body: after name, title and printing line; before the page foot
        const QStringList north = lines.mid(0, lines.indexOf(QStringLiteral("End of NORTH WING.")));
        QVERIFY2(north.size() >= 2, qPrintable(lines.join(QLatin1Char('\n'))));
        QCOMPARE(north.join(QLatin1Char(' ')), QStringLiteral(
            "Station NORTH WING has 50 rooms from room R001 on, and every one of them is counted "
            "in the census of the day by the room the patient occupies at the day's end."));
        QVERIFY(lines.contains(QStringLiteral("End of SOUTH WING.")));
        // The spreadsheet keeps each paragraph whole.
        QVERIFY(report.spreadsheetRows().contains(QStringList{QStringLiteral("End of SOUTH WING.")}));
    }

    // A form's null shows its null text; a sum of a plain column is a plain number.
    void nullFieldsAndPlainSums()
    {
        fillRooms();
        Report form(ReportDefinition::parse(QStringLiteral(
            "report-definition 1\ntitle Rates\nkind form\n"
            "query SELECT CASE WHEN COUNT(*) > 100 THEN 1 END AS Ratio, COUNT(*) AS Rooms FROM Build_File.tbCoRoom\nend\n"
            "field Ratio \"Ratio\" number null \"-\"\nfield Rooms \"Rooms\"\n"), QStringLiteral("Rates.rpt")));
        form.run(db->conn(), context());
        QVERIFY2(form.pages().pageText(0).contains(QStringLiteral("Ratio  -\nRooms  60\n")), qPrintable(form.pages().pageText(0)));

        Report list(ReportDefinition::parse(QStringLiteral(
            "report-definition 1\ntitle Counts\n"
            "query SELECT StationID, COUNT(*) AS Rooms FROM Build_File.tbCoRoom GROUP BY StationID ORDER BY StationID\nend\n"
            "column StationID \"Station\" 30\ncolumn Rooms \"Rooms\" 20 right\ntotal sum Rooms \"All\"\n"), QStringLiteral("Counts.rpt")));
        list.run(db->conn(), context());
        QVERIFY2(list.pages().pageText(0).split(QLatin1Char('\n')).contains(QStringLiteral("All  60")), qPrintable(list.pages().pageText(0)));
    }

    // A text too long for its column goes on over the lines under it, the row growing to hold them
    // and the next row starting below, breaking at blanks and after a hyphen between two letters,
    // never inside a number or a date, whether or not the column is written to wrap: nothing on
    // paper is cut. A heading too long for its column goes on below, the rows starting under its
    // last line.
    void wrappedColumnGrowsItsRow_data()
    {
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("wrapped") << "s.Station" << QStringLiteral("Station") << QStringLiteral(" wrap")
                                 << QStringList{"Room  Station", "R050  NORTH", "WING", "R051  SOUTH", "WING", "R052  SOUTH", "WING"};
        QTest::newRow("not written to wrap") << "s.Station" << QStringLiteral("Station") << QString()
                                             << QStringList{"Room  Station", "R050  NORTH", "WING", "R051  SOUTH", "WING", "R052  SOUTH",
                                                            "WING"};
        QTest::newRow("a long heading") << "s.Station" << QStringLiteral("Station of the room") << QStringLiteral(" wrap")
                                        << QStringList{"Room  Station", "of the", "room", "R050  NORTH", "WING", "R051  SOUTH", "WING"};
        QTest::newRow("hyphens") << "s.Station || '-ANNEX 03-01'" << QStringLiteral("Station") << QStringLiteral(" wrap")
                                 << QStringList{"Room  Station", "R050  NORTH", "WING-", "ANNEX", "03-01", "R051  SOUTH"};
    }
    void wrappedColumnGrowsItsRow()
    {
        QFETCH(QString, station);
        QFETCH(QString, heading);
        QFETCH(QString, setting);
        QFETCH(QStringList, lines);
        fillRooms();
        Report list(ReportDefinition::parse(QStringLiteral(
            "report-definition 1\ntitle Rooms\n"
            "query SELECT r.RoomID, %1 AS Station FROM Build_File.tbCoRoom r JOIN Build_File.tbCoStation s ON s.StationID = r.StationID\n"
            " WHERE r.RoomID BETWEEN 'R050' AND 'R052' ORDER BY r.RoomID\nend\n"
            "column RoomID \"Room\" 20\ncolumn Station \"%2\" 15%3\n").arg(station, heading, setting), QStringLiteral("Rooms.rpt")));
        list.NameText = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        list.run(db->conn(), context());
        const QStringList page = list.pages().pageText(0).split(QLatin1Char('\n'));
        QCOMPARE(page.mid(page.indexOf(QStringLiteral("Room  Station")), lines.size()), lines);
    }

    // A text too long for a narrow label goes on over the lines under it, written to wrap or not.
    void wrappedTextRunsOn_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("wrapped") << QStringLiteral(" wrap") << QStringList{"Station NORTH WING, rooms", "R001 to R050"};
        QTest::newRow("not written to wrap") << QString() << QStringList{"Station NORTH WING, rooms", "R001 to R050"};
    }
    void wrappedTextRunsOn()
    {
        QFETCH(QString, setting);
        QFETCH(QStringList, lines);
        fillRooms();
        Report label(ReportDefinition::parse(QStringLiteral(
            "report-definition 1\ntitle Station Label\nkind form\npage label 58mm 30mm 2mm\n"
            "query SELECT s.Station, MIN(r.RoomID) AS FirstRoom, MAX(r.RoomID) AS LastRoom FROM Build_File.tbCoRoom r\n"
            " JOIN Build_File.tbCoStation s ON s.StationID = r.StationID WHERE s.StationID = '1' GROUP BY s.Station\nend\n"
            "text \"Station {Station}, rooms {FirstRoom} to {LastRoom}\"%1\n").arg(setting), QStringLiteral("StationLabel.rpt")));
        label.run(db->conn(), context());
        QCOMPARE(label.pages().pageText(0).split(QLatin1Char('\n')), lines);
    }

    // A word wider than its column goes on over the lines under it at the column's width, broken
    // where the most of it fits: every letter on the page, in order, no line wider than its box and
    // nothing elided; the next row starts under its last line. So too in a column not written to
    // wrap, and in a form's field.
    void longWordRunsOnAtTheColumnsWidth_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::newRow("a column written to wrap") << QStringLiteral("column RoomID \"Room\" 20\ncolumn Word \"Word\" 15 wrap\n");
        QTest::newRow("a column not written to wrap") << QStringLiteral("column RoomID \"Room\" 20\ncolumn Word \"Word\" 15\n");
        QTest::newRow("a form's field on a label")
            << QStringLiteral("kind form\npage label 80mm 60mm 2mm\nfield RoomID \"Room\"\nfield Word \"Word\"\n");
    }
    void longWordRunsOnAtTheColumnsWidth()
    {
        QFETCH(QString, layout);
        fillRooms();
        const QString word = QStringLiteral("PNEUMONOULTRAMICROSCOPICSILICOVOLCANOCONIOSIS");
        Report report(ReportDefinition::parse(QStringLiteral(
            "report-definition 1\ntitle Words\n"
            "query SELECT RoomID, 'SEE ' || '%1' AS Word FROM Build_File.tbCoRoom WHERE RoomID IN ('R001', 'R002') ORDER BY RoomID\nend\n")
                                                  .arg(word) + layout, QStringLiteral("Words.rpt")));
        report.NameText = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        report.run(db->conn(), context());
        const QStringList lines = ShippedReports::pageLines(report);
        const qsizetype first = std::find_if(lines.cbegin(), lines.cend(), [](const QString& line) {
                                    return line.startsWith(QStringLiteral("R001")) || line.endsWith(QStringLiteral("R001"));
                                }) - lines.cbegin();
        const qsizetype second = std::find_if(lines.cbegin(), lines.cend(), [](const QString& line) {
                                     return line.startsWith(QStringLiteral("R002")) || line.endsWith(QStringLiteral("R002"));
                                 }) - lines.cbegin();
        QVERIFY2(first < second && second < lines.size(), qPrintable(lines.join(QLatin1Char('\n'))));
        // The word's lines, between the first room's and the second's (a form's label before them).
        QStringList parts;
        for (qsizetype i = first + 1; i < second; ++i)
            parts.append(lines.at(i).startsWith(QStringLiteral("Word  ")) ? lines.at(i).mid(6) : lines.at(i));
        if (layout.startsWith(QStringLiteral("column")))
            parts.prepend(lines.at(first).mid(6));
        QVERIFY2(parts.size() >= 4, qPrintable(parts.join(QLatin1Char('\n'))));
        QCOMPARE(parts.first(), QStringLiteral("SEE"));
        QCOMPARE(parts.mid(1).join(QString()), word);
        const QStringList cut = ShippedReports::cutTexts(report);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // A figure (an amount, a sum, a date, a time, a number by the query's type, a code held as
    // text) wider than its column is never broken over two lines, where a part of it would read as
    // a whole figure and be wrong ("15,308,643.9" over "6"): it prints whole on one line, on the
    // page and as the PDF's painter draws it, in the size at which it fits its box, but never
    // smaller than 6 points: one that its box does not hold at that size takes a line of its own
    // under its row (its line, label or totals), where it runs into no other text. A list's
    // column, its totals and a form's field. `row`: the text that begins the figure's row; `next`:
    // the next row's, which begins under the figure.
    void figureWiderThanItsBoxPrintsWhole_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<bool>("inItsBox");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("next");
        const QString twoRooms = QStringLiteral("FROM Build_File.tbCoRoom WHERE RoomID IN ('R001', 'R002')");
        QTest::newRow("an amount's sum") << QStringLiteral("query SELECT RoomID, 7654321.98 AS Amount %1 ORDER BY RoomID\nend\n"
                                                           "column RoomID \"Room\" 20mm\ncolumn Amount \"Amount\" 26mm right money\n"
                                                           "total sum Amount \"Total\"\n").arg(twoRooms)
                                         << "15,308,643.96" << true << "Total" << QString();
        QTest::newRow("a date") << QStringLiteral("query SELECT RoomID, CAST(:day_to AS TEXT) AS DayEnd %1 ORDER BY RoomID\nend\n"
                                                  "column RoomID \"Room\" 20mm\ncolumn DayEnd \"Day\" 12mm date\n").arg(twoRooms)
                                << "03/01/2024" << false << "R001" << "R002";
        QTest::newRow("a date and time") << QStringLiteral("query SELECT RoomID, CAST(:day_to AS TEXT) AS DayEnd %1 ORDER BY RoomID\nend\n"
                                                           "column RoomID \"Room\" 20mm\ncolumn DayEnd \"Day\" 24mm datetime\n").arg(twoRooms)
                                         << "03/01/2024 12:00 AM" << false << "R001" << "R002";
        QTest::newRow("a number by the query's type")
            << QStringLiteral("query SELECT StationID, COUNT(*) * 123456789 AS Big FROM Build_File.tbCoRoom GROUP BY StationID "
                              "ORDER BY StationID\nend\ncolumn StationID \"Station\" 20mm\ncolumn Big \"Big\" 12mm\n")
            << "6172839450" << false << "1" << "2";
        QTest::newRow("a code held as text")
            << QStringLiteral("query SELECT RoomID, 'PHIC-19-0000008' AS Member %1 ORDER BY RoomID\nend\n"
                              "column RoomID \"Room\" 20mm\ncolumn Member \"Member\" 14mm\n").arg(twoRooms)
            << "PHIC-19-0000008" << false << "R001" << "R002";
        QTest::newRow("a form's amount") << QStringLiteral("kind form\npage label 70mm 40mm 2mm\n"
                                                           "query SELECT SUM(7654321.98) AS Amount %1\nend\nfield Amount \"Amount\" money\n").arg(twoRooms)
                                         << "15,308,643.96" << true << "Amount" << QString();
        // Too wide at 6 points for a box between words: the code and the amount go under the
        // row's last line, the station's words running on over the lines beside them.
        QTest::newRow("a code before words that run on")
            << QStringLiteral("query SELECT RoomID, 'PHIC-19-0000008' AS Member, 'NORTH WING ANNEX' AS Station %1 ORDER BY RoomID\nend\n"
                              "column RoomID \"Room\" 20mm\ncolumn Member \"Member\" 8mm\ncolumn Station \"Station\" 14mm wrap\n")
                   .arg(twoRooms)
            << "PHIC-19-0000008" << false << "R001" << "R002";
        QTest::newRow("an amount after words that run on")
            << QStringLiteral("query SELECT RoomID, 'NORTH WING ANNEX' AS Station, 7654321.98 AS Amount %1 ORDER BY RoomID\nend\n"
                              "column RoomID \"Room\" 20mm\ncolumn Station \"Station\" 14mm wrap\n"
                              "column Amount \"Amount\" 10mm right money\n").arg(twoRooms)
            << "7,654,321.98" << false << "R001" << "R002";
        QTest::newRow("a sum too wide at 6 points")
            << QStringLiteral("query SELECT RoomID, 7654321.98 AS Amount %1 ORDER BY RoomID\nend\n"
                              "column RoomID \"Room\" 20mm\ncolumn Amount \"Amount\" 10mm right money\ntotal sum Amount \"Total\"\n")
                   .arg(twoRooms)
            << "15,308,643.96" << false << "Total" << QString();
    }
    void figureWiderThanItsBoxPrintsWhole()
    {
        QFETCH(QString, layout);
        QFETCH(QString, figure);
        QFETCH(bool, inItsBox);
        QFETCH(QString, row);
        QFETCH(QString, next);
        fillRooms();
        Report report(ReportDefinition::parse(QStringLiteral("report-definition 1\ntitle Figures\nparam day date\n") + layout,
                                              QStringLiteral("Figures.rpt")));
        report.NameText = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        report.setParameterValue(0, QStringLiteral("02/29/2024"));
        report.run(db->conn(), context());
        QCOMPARE(report.pages().pageCount(), 1);
        const ReportPage& page = report.pages().pages.first();
        const QString text = report.pages().pageText(0);
        // On one line, in one run, never under 6 points; no run holds a part of it.
        const auto runOf = [&](const QString& wanted) {
            return std::find_if(page.texts.cbegin(), page.texts.cend(), [&](const PageText& run) { return run.text == wanted; });
        };
        const auto whole = runOf(figure);
        QVERIFY2(whole != page.texts.cend(), qPrintable(text));
        QVERIFY2(whole->pointSize >= 6, qPrintable(QString::number(whole->pointSize)));
        for (const PageText& run : page.texts)
            QVERIFY2(run.text == figure || run.text.isEmpty() || !(figure.startsWith(run.text) || figure.endsWith(run.text)),
                     qPrintable(QStringLiteral("\"%1\" is a part of \"%2\":\n%3").arg(run.text, figure, text)));
        // In its box on its row's line, smaller than the body's text; or on a line of its own under
        // its row, above the next row.
        const auto rowRun = runOf(row);
        QVERIFY2(rowRun != page.texts.cend(), qPrintable(text));
        if (inItsBox) {
            QCOMPARE(whole->rect.top(), rowRun->rect.top());
            QVERIFY2(whole->pointSize < 9, qPrintable(QString::number(whole->pointSize)));
        } else {
            QVERIFY2(whole->rect.top() >= rowRun->rect.bottom() - 0.01, qPrintable(text));
            for (const PageText& run : page.texts)
                QVERIFY2(&run == &*whole || run.rect.bottom() <= whole->rect.top() + 0.01 || run.rect.top() >= whole->rect.bottom() - 0.01,
                         qPrintable(QStringLiteral("\"%1\" stands on the line of \"%2\":\n%3").arg(run.text, figure, text)));
        }
        if (!next.isEmpty()) {
            const auto nextRun = runOf(next);
            QVERIFY2(nextRun != page.texts.cend() && nextRun->rect.top() >= whole->rect.bottom() - 0.01, qPrintable(text));
        }
        const QStringList cut = ShippedReports::cutTexts(report);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        const QStringList unreadable = ShippedReports::unreadableTexts(report);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QLatin1Char('\n'))));
        // The PDF's painter draws it whole, as one line of glyphs.
        DrawnTexts drawn(report.pages().layout, 300);
        QPainter painter(&drawn);
        report.pages().paint(painter, 0);
        painter.end();
        QVERIFY2(drawn.texts().contains(figure), qPrintable(drawn.texts().join(QLatin1Char('\n'))));
    }

    // A figure its box does not hold at 6 points (a newborn's age, 0D0M0Y, in a 9 mm column) reads as
    // its own row's: on the row's line over the blank cells beside its box, after it where it is
    // set to the left, before it where set to the right; else on a line of its own right under the
    // row, the next row clearly farther below it than its row above. `rows`: the text of each
    // figure's row, in order; `nexts`: the text that begins the row after it ("" for none); `edge`:
    // where its column's box ends on its side (its left, or its right where it is set to the right),
    // -1 where its line moves it in (a form's value box ends at the body's edge).
    void putOffFigureReadsAsItsRow_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("nexts");
        QTest::addColumn<bool>("beside");
        QTest::addColumn<double>("edge");
        const QString threeRooms = QStringLiteral(
            "query SELECT RoomID, '0D0M0Y' AS Age, CAST(NULL AS TEXT) AS Blank, CAST(NULL AS TEXT) AS Other, 'F' AS Sex "
            "FROM Build_File.tbCoRoom "
            "WHERE RoomID IN ('R001', 'R002', 'R003') ORDER BY RoomID\nend\n");
        const QStringList rooms{"R001", "R002", "R003"};
        const QStringList nextRooms{"R002", "R003", ""};
        QTest::newRow("no blank cell beside it")
            << threeRooms + "column RoomID \"Room\" 20mm\ncolumn Age \"Age\" 9mm\ncolumn Sex \"Sex\" 8mm\n"
            << rooms << nextRooms << false << 30.0;
        QTest::newRow("a blank cell after it")
            << threeRooms + "column RoomID \"Room\" 20mm\ncolumn Age \"Age\" 9mm\ncolumn Blank \"Blank\" 8mm\ncolumn Sex \"Sex\" 8mm\n"
            << rooms << nextRooms << true << 30.0;
        QTest::newRow("a blank cell before it, set to the right")
            << threeRooms + "column RoomID \"Room\" 20mm\ncolumn Blank \"Blank\" 8mm\ncolumn Age \"Age\" 9mm right\ncolumn Sex \"Sex\" 8mm\n"
            << rooms << nextRooms << true << 46.0;
        QTest::newRow("a blank cell after it, set to the right")
            << threeRooms + "column RoomID \"Room\" 20mm\ncolumn Age \"Age\" 9mm right\ncolumn Blank \"Blank\" 8mm\ncolumn Sex \"Sex\" 8mm\n"
            << rooms << nextRooms << false << 38.0;
        QTest::newRow("two blank cells, the first too narrow alone")
            << threeRooms + "column RoomID \"Room\" 20mm\ncolumn Age \"Age\" 6mm\ncolumn Blank \"\" 2mm\n"
                            "column Other \"\" 4mm\ncolumn Sex \"Sex\" 8mm\n"
            << rooms << nextRooms << true << 30.0;
        QTest::newRow("a blank cell too narrow")
            << threeRooms + "column RoomID \"Room\" 20mm\ncolumn Age \"Age\" 6mm\ncolumn Blank \"\" 2mm\ncolumn Sex \"Sex\" 8mm\n"
            << rooms << nextRooms << false << 30.0;
        QTest::newRow("a form's field")
            << QStringLiteral("kind form\npage label 62mm 40mm 2mm\n"
                              "query SELECT RoomID, '0D0M0Y' AS Age, 'F' AS Sex FROM Build_File.tbCoRoom WHERE RoomID = 'R001'\nend\n"
                              "field RoomID \"Room\"\nfield Age \"Age\"\nfield Sex \"Sex\"\n")
            << QStringList{"Age"} << QStringList{"Sex"} << false << -1.0;
    }
    void putOffFigureReadsAsItsRow()
    {
        QFETCH(QString, layout);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, nexts);
        QFETCH(bool, beside);
        QFETCH(double, edge);
        fillRooms();
        Report report(ReportDefinition::parse(QStringLiteral("report-definition 1\ntitle Ages\n") + layout, QStringLiteral("Ages.rpt")));
        report.NameText = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        report.run(db->conn(), context());
        QCOMPARE(report.pages().pageCount(), 1);
        const QList<PageText>& runs = report.pages().pages.first().texts;
        const QString text = report.pages().pageText(0);
        QList<PageText> ages;
        for (const PageText& run : runs)
            if (run.text == QStringLiteral("0D0M0Y"))
                ages.append(run);
        std::sort(ages.begin(), ages.end(), [](const PageText& a, const PageText& b) { return a.rect.top() < b.rect.top(); });
        QCOMPARE(ages.size(), rows.size());
        const auto runOf = [&](const QString& wanted) {
            return std::find_if(runs.cbegin(), runs.cend(), [&](const PageText& run) { return run.text == wanted; });
        };
        for (qsizetype k = 0; k < ages.size(); ++k) {
            const PageText& age = ages.at(k);
            const auto row = runOf(rows.at(k));
            QVERIFY2(row != runs.cend(), qPrintable(text));
            const double edgeAt = age.alignment & Qt::AlignRight ? age.rect.right() : age.rect.left();
            QVERIFY2(edge < 0 || std::abs(edgeAt - edge) < 0.01, qPrintable(QStringLiteral("\"%1\" set at %2 mm").arg(age.text).arg(edgeAt)));
            const auto next = nexts.at(k).isEmpty() ? runs.cend() : runOf(nexts.at(k));
            QVERIFY2(nexts.at(k).isEmpty() || next != runs.cend(), qPrintable(text));
            if (beside) {
                // On its row's line, the rows keeping their own spacing.
                QCOMPARE(age.rect.top(), row->rect.top());
                if (next != runs.cend())
                    QCOMPARE(next->rect.top(), row->rect.bottom());
                continue;
            }
            // Right under its row, alone on its line; the next row farther below than its row above.
            QVERIFY2(std::abs(age.rect.top() - row->rect.bottom()) < 0.01, qPrintable(text));
            for (const PageText& run : runs)
                QVERIFY2(run.text == age.text || run.rect.bottom() <= age.rect.top() + 0.01 || run.rect.top() >= age.rect.bottom() - 0.01,
                         qPrintable(QStringLiteral("\"%1\" stands on the line of \"%2\":\n%3").arg(run.text, age.text, text)));
            if (next != runs.cend())
                QVERIFY2(next->rect.top() - age.rect.bottom() >= 2, qPrintable(QStringLiteral("\"%1\" %2 mm over \"%3\"")
                                                                                  .arg(age.text).arg(next->rect.top() - age.rect.bottom())
                                                                                  .arg(next->text)));
        }
        const QStringList stray = ShippedReports::strayFigures(report, 2);
        QVERIFY2(stray.isEmpty(), qPrintable(stray.join(QLatin1Char('\n'))));
        const QStringList cut = ShippedReports::cutTexts(report);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        const QStringList unreadable = ShippedReports::unreadableTexts(report);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QLatin1Char('\n'))));
    }

    // Neighbouring columns all too narrow for their figures (amounts in 9 mm columns, two rows'
    // sums in 16 mm ones), on the rows and on the totals line: each figure stands whole at its own
    // column's edge, on its row's line over blank cells or on a line of its own under the row, and
    // never across the cell of another figure put off from the same line, which would stand under
    // that column's heading as its value. `fields`: the narrow columns, left to right; `figures`:
    // their value on each of the two rows; `sums`: their sums on the totals line (none without totals).
    void putOffNeighboursKeepTheirOwnColumns_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("figures");
        QTest::addColumn<QStringList>("sums");
        const QString rows = QStringLiteral(
            "query SELECT RoomID, 'SANTOS' AS Name, CAST(NULL AS TEXT) AS Blank, 7654321.98 AS A, 1234567.89 AS B, 3456789.01 AS C "
            "FROM Build_File.tbCoRoom WHERE RoomID IN ('R001', 'R002') ORDER BY RoomID\nend\ncolumn RoomID \"Room\" 20mm\n");
        const QString a = QStringLiteral("7,654,321.98");
        const QString b = QStringLiteral("1,234,567.89");
        const QString c = QStringLiteral("3,456,789.01");
        QTest::newRow("two set to the right after a word")
            << rows + "column Name \"Name\" 20mm\ncolumn A \"A\" 9mm right money\ncolumn B \"B\" 9mm right money\n"
            << QStringList{"A", "B"} << QStringList{a, b} << QStringList();
        QTest::newRow("three set to the right after a word")
            << rows + "column Name \"Name\" 20mm\ncolumn A \"A\" 9mm right money\ncolumn B \"B\" 9mm right money\n"
                      "column C \"C\" 9mm right money\n"
            << QStringList{"A", "B", "C"} << QStringList{a, b, c} << QStringList();
        QTest::newRow("three set to the right after a blank cell")
            << rows + "column Blank \"\" 14mm\ncolumn A \"A\" 9mm right money\ncolumn B \"B\" 9mm right money\n"
                      "column C \"C\" 9mm right money\n"
            << QStringList{"A", "B", "C"} << QStringList{a, b, c} << QStringList();
        QTest::newRow("one set to the left, then one to the right")
            << rows + "column A \"A\" 9mm money\ncolumn B \"B\" 9mm right money\ncolumn Name \"Name\" 20mm\n"
            << QStringList{"A", "B"} << QStringList{a, b} << QStringList();
        QTest::newRow("two set to the left before a blank cell")
            << rows + "column A \"A\" 9mm money\ncolumn B \"B\" 9mm money\ncolumn Blank \"\" 14mm\n"
            << QStringList{"A", "B"} << QStringList{a, b} << QStringList();
        const QString sums = QStringLiteral("total sum A \"Total\"\ntotal sum B \"Total\"\n");
        QTest::newRow("two sums on the totals line")
            << rows + "column Name \"Name\" 40mm\ncolumn A \"A\" 9mm right money\ncolumn B \"B\" 9mm right money\n" + sums
            << QStringList{"A", "B"} << QStringList{a, b} << QStringList{"15,308,643.96", "2,469,135.78"};
        // The rows' amounts fit their columns; only the sums, bold and longer, are put off.
        QTest::newRow("two sums alone put off, on the totals line")
            << QStringLiteral("query SELECT RoomID, 'SANTOS' AS Name, 999999.99 AS A, 888888.88 AS B FROM Build_File.tbCoRoom "
                              "WHERE RoomID IN ('R001', 'R002') ORDER BY RoomID\nend\ncolumn RoomID \"Room\" 20mm\n"
                              "column Name \"Name\" 40mm\ncolumn A \"A\" 16mm right money\ncolumn B \"B\" 16mm right money\n") + sums
            << QStringList{"A", "B"} << QStringList{"999,999.99", "888,888.88"} << QStringList{"1,999,999.98", "1,777,777.76"};
        QTest::newRow("three sums on the totals line")
            << rows + "column Name \"Name\" 40mm\ncolumn A \"A\" 9mm right money\ncolumn B \"B\" 9mm right money\n"
                      "column C \"C\" 9mm right money\n" + sums + "total sum C \"Total\"\n"
            << QStringList{"A", "B", "C"} << QStringList{a, b, c} << QStringList{"15,308,643.96", "2,469,135.78", "6,913,578.02"};
    }
    void putOffNeighboursKeepTheirOwnColumns()
    {
        QFETCH(QString, layout);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, figures);
        QFETCH(QStringList, sums);
        fillRooms();
        Report report(ReportDefinition::parse(QStringLiteral("report-definition 1\ntitle Amounts\n") + layout, QStringLiteral("Amounts.rpt")));
        report.NameText = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        report.run(db->conn(), context());
        QCOMPARE(report.pages().pageCount(), 1);
        const QList<PageText>& runs = report.pages().pages.first().texts;
        const QString text = report.pages().pageText(0);
        // Each column's cell as the layout gives it, its width less the millimetre between columns.
        struct Cell
        {
            double left;
            double right;
            Qt::Alignment alignment;
        };
        QHash<QString, Cell> cells;
        double x = report.definition().marginMm;
        for (const ReportColumn& column : report.definition().columns) {
            cells.insert(column.field, {x, x + column.widthMm - 1, column.alignment});
            x += column.widthMm;
        }
        const auto topOf = [&](const QString& wanted) {
            const auto run = std::find_if(runs.cbegin(), runs.cend(), [&](const PageText& r) { return r.text == wanted; });
            return run == runs.cend() ? -1.0 : run->rect.top();
        };
        // The tops of the lines the figures belong to, the two rows' and the totals', and where each one's figures end.
        constexpr double PageEnd = 1e9;
        const QList<double> lines{topOf(QStringLiteral("R001")), topOf(QStringLiteral("R002")),
                                  sums.isEmpty() ? PageEnd : topOf(QStringLiteral("Total")), PageEnd};
        QVERIFY2(!lines.contains(-1.0), qPrintable(text));
        struct Expected
        {
            QString figure;
            QString field;
            int line;
            Qt::Alignment alignment;
        };
        QList<Expected> expected;
        for (qsizetype f = 0; f < fields.size(); ++f) {
            for (int line : {0, 1})
                expected.append({figures.at(f), fields.at(f), line, cells.value(fields.at(f)).alignment});
            if (!sums.isEmpty())
                expected.append({sums.at(f), fields.at(f), 2, Qt::AlignRight});
        }
        for (const Expected& e : expected) {
            QList<const PageText*> whole;
            for (const PageText& run : runs) {
                QVERIFY2(run.text == e.figure || run.text.isEmpty() || !(e.figure.startsWith(run.text) || e.figure.endsWith(run.text)),
                         qPrintable(QStringLiteral("\"%1\" is a part of \"%2\":\n%3").arg(run.text, e.figure, text)));
                if (run.text == e.figure && run.rect.top() >= lines.at(e.line) - 0.01 && run.rect.top() < lines.at(e.line + 1) - 0.01)
                    whole.append(&run);
            }
            QVERIFY2(whole.size() == 1, qPrintable(QStringLiteral("\"%1\" of %2 printed %3 times under its line:\n%4")
                                                       .arg(e.figure, e.field).arg(whole.size()).arg(text)));
            const PageText& run = *whole.first();
            const QString where = QStringLiteral("\"%1\" of %2 at %3-%4 mm, %5 mm down:\n%6")
                                      .arg(e.figure, e.field)
                                      .arg(run.rect.left())
                                      .arg(run.rect.right())
                                      .arg(run.rect.top())
                                      .arg(text);
            QVERIFY2(run.pointSize >= 6, qPrintable(where));
            // At its own column's edge.
            const Cell& own = cells.value(e.field);
            const bool right = e.alignment & Qt::AlignRight;
            QVERIFY2(std::abs((right ? run.rect.right() : run.rect.left()) - (right ? own.right : own.left)) < 0.01, qPrintable(where));
            // On its row's line never across the cell of another figure put off from it; on a line of
            // its own, clearly apart from the next row.
            const bool sharesItsLine = std::any_of(runs.cbegin(), runs.cend(), [&](const PageText& other) {
                return &other != &run && !other.text.trimmed().isEmpty() && other.rect.top() < run.rect.bottom() - 0.01
                       && other.rect.bottom() > run.rect.top() + 0.01;
            });
            for (const QString& field : fields) {
                const Cell& cell = cells.value(field);
                QVERIFY2(field == e.field || !sharesItsLine || run.rect.right() <= cell.left + 0.01 || run.rect.left() >= cell.right - 0.01,
                         qPrintable(QStringLiteral("across the cell of %1: ").arg(field) + where));
            }
            if (run.rect.top() > lines.at(e.line) + 0.01)
                QVERIFY2(lines.at(e.line + 1) - run.rect.bottom() >= 2, qPrintable(where));
        }
        const QStringList cut = ShippedReports::cutTexts(report);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        const QStringList unreadable = ShippedReports::unreadableTexts(report);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QLatin1Char('\n'))));
    }

    // A figure put off under a row taller than a page stays with the row's last line, never
    // beginning the next page away from it, wherever the page's foot falls in the row: the notes
    // run on over a line more with each word added, until the row's end has passed a page's foot.
    void figureUnderARowTallerThanAPageStaysWithItsLastLine()
    {
        fillRooms();
        Report report(ReportDefinition::parse(QStringLiteral(
            "report-definition 1\ntitle Notes\nparam notes text\n"
            "query SELECT RoomID, CAST(:notes AS TEXT) AS Notes, '0D0M0Y' AS Age FROM Build_File.tbCoRoom WHERE RoomID = 'R001'\nend\n"
            "column RoomID \"Room\" 20mm\ncolumn Notes \"Notes\" 22mm wrap\ncolumn Age \"Age\" 9mm\n"),
            QStringLiteral("Notes.rpt")));
        report.NameText = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        QStringList words;
        for (int i = 1; i <= 100; ++i)
            words.append(QStringLiteral("NOTE%1").arg(i));
        int atAPageTop = 0;
        for (int word = 101; word <= 160; ++word) {
            words.append(QStringLiteral("NOTE%1").arg(word));
            report.setParameterValue(0, words.join(QLatin1Char(' ')));
            report.run(db->conn(), context());
            const QString last = words.last();
            for (int page = 0; page < report.pages().pageCount(); ++page) {
                const QList<PageText>& runs = report.pages().pages.at(page).texts;
                const auto runOf = [&](const QString& wanted) {
                    return std::find_if(runs.cbegin(), runs.cend(), [&](const PageText& run) { return run.text == wanted; });
                };
                const auto age = runOf(QStringLiteral("0D0M0Y"));
                if (age == runs.cend())
                    continue;
                const auto lastLine = runOf(last);
                QVERIFY2(lastLine != runs.cend() && std::abs(lastLine->rect.bottom() - age->rect.top()) < 0.01,
                         qPrintable(QStringLiteral("%1 words, page %2:\n%3").arg(words.size()).arg(page + 1).arg(report.pages().pageText(page))));
                const QStringList lines = report.pages().pageText(page).split(QLatin1Char('\n'));
                if (lines.indexOf(QStringLiteral("Room  Notes  Age")) + 1 == lines.indexOf(last))
                    ++atAPageTop;
            }
        }
        // The page's foot fell in the row's last lines at least once.
        QVERIFY(atAPageTop > 0);
    }

    // Free text in a column or field written `wrap` (an e-mail address, a remark written without
    // blanks) is words, whatever digits it holds: it goes on over the lines under it at the body's
    // size, after a hyphen between two letters (its last word, REQUEST, on a line of its own) and
    // at the box's width where a piece is wider, every letter in order, and is never shrunk to its
    // box's width as a code would be.
    void freeTextWrapsAsWords_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("leastLines");
        QTest::addColumn<QString>("lastLine");
        const QString column = QStringLiteral("column RoomID \"Room\" 20mm\ncolumn Note \"Note\" 20mm wrap\n");
        const QString field = QStringLiteral("kind form\npage label 70mm 60mm 2mm\nfield RoomID \"Room\"\nfield Note \"Note\" wrap\n");
        const QString email = QStringLiteral("juan.delacruz1985@example.com");
        const QString remark = QStringLiteral("TRANSFERRED-FROM-WARD-3-TO-PRIVATE-ROOM-PER-REQUEST");
        QTest::newRow("an e-mail address in a column") << column << email << 3 << QString();
        QTest::newRow("a remark in a column") << column << remark << 5 << QStringLiteral("REQUEST");
        QTest::newRow("an e-mail address in a form's field") << field << email << 3 << QString();
        QTest::newRow("a remark in a form's field") << field << remark << 5 << QStringLiteral("REQUEST");
    }
    void freeTextWrapsAsWords()
    {
        QFETCH(QString, layout);
        QFETCH(QString, note);
        QFETCH(int, leastLines);
        QFETCH(QString, lastLine);
        fillRooms();
        Report report(ReportDefinition::parse(QStringLiteral(
            "report-definition 1\ntitle Notes\nparam note text\n"
            "query SELECT RoomID, CAST(:note AS TEXT) AS Note FROM Build_File.tbCoRoom WHERE RoomID = 'R001'\nend\n") + layout,
            QStringLiteral("Notes.rpt")));
        report.NameText = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        report.setParameterValue(0, note);
        report.run(db->conn(), context());
        QCOMPARE(report.pages().pageCount(), 1);
        const QList<PageText>& runs = report.pages().pages.first().texts;
        const QString text = report.pages().pageText(0);
        const auto room = std::find_if(runs.cbegin(), runs.cend(), [](const PageText& run) { return run.text == QStringLiteral("R001"); });
        QVERIFY2(room != runs.cend(), qPrintable(text));
        // The note's lines: the runs of the body's text from the room's line down, but the room and
        // the page's foot, one under the other in one box's width.
        QList<PageText> noteRuns;
        for (const PageText& run : runs)
            if (run.rect.top() >= room->rect.top() - 0.01 && !run.bold && &run != &*room && !run.text.startsWith(QStringLiteral("Page ")))
                noteRuns.append(run);
        std::sort(noteRuns.begin(), noteRuns.end(), [](const PageText& a, const PageText& b) { return a.rect.top() < b.rect.top(); });
        QStringList printed;
        for (const PageText& run : std::as_const(noteRuns)) {
            printed.append(run.text);
            QCOMPARE(run.pointSize, 9.0);
            QCOMPARE(run.rect.left(), noteRuns.first().rect.left());
        }
        QVERIFY2(printed.size() >= leastLines, qPrintable(printed.join(QLatin1Char('\n'))));
        QCOMPARE(printed.join(QString()), note);
        if (!lastLine.isEmpty())
            QCOMPARE(printed.last(), lastLine);
        const QStringList cut = ShippedReports::cutTexts(report);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        const QStringList unreadable = ShippedReports::unreadableTexts(report);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QLatin1Char('\n'))));
    }

    // A row taller than a page (a text of many lines in a narrow column) goes on over the next
    // pages under the column headings repeated there, never past the page's foot: every line in
    // order, the next row after its last.
    void rowTallerThanAPageGoesOnOverTheNextPages()
    {
        fillRooms();
        QStringList words;
        for (int i = 1; i <= 150; ++i)
            words.append(QStringLiteral("NOTE%1").arg(i));
        Report report(ReportDefinition::parse(QStringLiteral(
            "report-definition 1\ntitle Notes\nparam notes text\nparameter-line \"Rooms with notes\"\n"
            "query SELECT RoomID, CAST(:notes AS TEXT) AS Notes FROM Build_File.tbCoRoom WHERE RoomID IN ('R001', 'R002') "
            "ORDER BY RoomID\nend\ncolumn RoomID \"Room\" 20mm\ncolumn Notes \"Notes\" 22mm wrap\ntotal count \"Rooms\"\n"),
            QStringLiteral("Notes.rpt")));
        report.NameText = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        report.setParameterValue(0, words.join(QLatin1Char(' ')));
        report.run(db->conn(), context());
        const PageModel& pages = report.pages();
        QVERIFY2(pages.pageCount() >= 3, qPrintable(QString::number(pages.pageCount())));
        const double paperHeight = pages.layout.fullRect(QPageLayout::Millimeter).height();
        QStringList printed;
        for (int page = 0; page < pages.pageCount(); ++page) {
            QList<PageText> runs = pages.pages.at(page).texts;
            const auto foot = std::find_if(runs.cbegin(), runs.cend(), [](const PageText& run) { return run.text.startsWith(QStringLiteral("Page ")); });
            QVERIFY(foot != runs.cend());
            for (const PageText& run : std::as_const(runs))
                QVERIFY2(&run == &*foot || run.rect.bottom() <= foot->rect.top() + 0.01,
                         qPrintable(QStringLiteral("page %1: \"%2\" ends at %3 mm of %4").arg(page + 1).arg(run.text).arg(run.rect.bottom()).arg(paperHeight)));
            QVERIFY2(pages.pageText(page).contains(QStringLiteral("Room  Notes")), qPrintable(pages.pageText(page)));
            std::stable_sort(runs.begin(), runs.end(), [](const PageText& a, const PageText& b) { return a.rect.top() < b.rect.top(); });
            for (const PageText& run : std::as_const(runs))
                if (run.text.startsWith(QStringLiteral("NOTE")) || run.text.startsWith(QStringLiteral("R00")) || run.text.startsWith(QStringLiteral("Rooms:")))
                    printed.append(run.text);
        }
        const QStringList expected = QStringList{"R001"} + words + QStringList{"R002"} + words + QStringList{"Rooms: 2"};
        QCOMPARE(printed, expected);
    }

    // A group's footer never begins a page alone: when it does not fit under the group's last row,
    // that row goes to the next page with it. Starting the list at each room in turn brings the
    // footer to the foot of a page.
    void groupFooterKeepsWithItsLastRow()
    {
        fillRooms();
        Report report(ReportDefinition::parse(QStringLiteral(
            "report-definition 1\ntitle Rooms\nparam first text\n"
            "query\nSELECT s.Station, r.RoomID, r.RoomRate FROM Build_File.tbCoRoom r\n"
            "  JOIN Build_File.tbCoStation s ON s.StationID = r.StationID\n"
            " WHERE r.RoomID >= :first ORDER BY s.Station, r.RoomID\nend\n"
            "group Station footer \"Rooms: {count}\"\ncolumn RoomID \"Room\" 30mm\ncolumn RoomRate \"Rate\" 30mm right money\n"),
            QStringLiteral("Rooms.rpt")));
        int carried = 0;
        for (int first = 1; first <= 50; ++first) {
            report.setParameterValue(0, QStringLiteral("R%1").arg(first, 3, 10, QLatin1Char('0')));
            report.run(db->conn(), context());
            for (int page = 1; page < report.pages().pageCount(); ++page) {
                const QStringList lines = report.pages().pageText(page).split(QLatin1Char('\n'));
                const qsizetype body = lines.indexOf(QStringLiteral("Room  Rate")) + 1;
                QVERIFY2(body > 0 && body < lines.size(), qPrintable(lines.join(QLatin1Char('\n'))));
                QVERIFY2(!lines.at(body).startsWith(QStringLiteral("Rooms:")),
                         qPrintable(QStringLiteral("from R%1, page %2 begins with the footer \"%3\"").arg(first).arg(page + 1).arg(lines.at(body))));
                if (lines.at(body).startsWith(QLatin1Char('R')) && lines.value(body + 1).startsWith(QStringLiteral("Rooms:")))
                    ++carried;
            }
        }
        // The group's last row went on with its footer at least once.
        QVERIFY(carried > 0);
    }

    // The headings of right-aligned columns side by side, over two lines each, stand a heading's
    // gap apart, so that they do not read as one ("Census at Patient days").
    void rightAlignedHeadingsStandApart()
    {
        fillRooms();
        Report report(ReportDefinition::parse(QStringLiteral(
            "report-definition 1\ntitle Census\nkind list\npage A4 landscape 8mm\n"
            "query SELECT StationID, COUNT(*) AS AtEnd, COUNT(*) * 3 AS PatientDays, COUNT(*) AS Beds\n"
            "  FROM Build_File.tbCoRoom GROUP BY StationID ORDER BY StationID\nend\n"
            "column StationID \"Station\" 36mm\ncolumn Beds \"Beds\" 12mm right\ncolumn AtEnd \"Census at end\" 22mm right\n"
            "column PatientDays \"Patient days\" 24mm right\n"), QStringLiteral("Census.rpt")));
        report.run(db->conn(), context());
        const QStringList crowded = ShippedReports::crowdedHeadings(report, 2.5);
        QVERIFY2(crowded.isEmpty(), qPrintable(crowded.join(QLatin1Char('\n'))));
    }

    void badValuesAreRefused_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("message");
        const QString head = QStringLiteral("report-definition 1\ntitle T\n");
        QTest::newRow("no date") << head + QStringLiteral("param day date\nquery SELECT 1 AS A WHERE 1 < :day_to\nend\n")
                                 << QVariant(QStringLiteral("02/30/2024")) << QStringLiteral("\"02/30/2024\" is not a date for day.");
        QTest::newRow("reversed period") << head + QStringLiteral("param p period\nquery SELECT 1 AS A WHERE 1 < :p_to\nend\n")
                                         << QVariant(QStringLiteral("03/02/2024-03/01/2024")) << QStringLiteral("is not a period for p.");
        QTest::newRow("no number") << head + QStringLiteral("param n integer\nquery SELECT 1 AS A WHERE 1 < :n\nend\n")
                                   << QVariant(QStringLiteral("one")) << QStringLiteral("\"one\" is not a whole number for n.");
        QTest::newRow("no value") << head + QStringLiteral("param n text\nquery SELECT 1 AS A WHERE 'a' = :n\nend\n")
                                  << QVariant() << QStringLiteral("no value was given for n.");
        QTest::newRow("field not given") << head + QStringLiteral("query SELECT 1 AS A\nend\ncolumn B \"B\" 10\n")
                                         << QVariant() << QStringLiteral("it lays out the field B, which its query does not give.");
    }
    void badValuesAreRefused()
    {
        QFETCH(QString, definition);
        QFETCH(QVariant, value);
        QFETCH(QString, message);
        Report report(ReportDefinition::parse(definition, QStringLiteral("T.rpt")));
        if (value.isValid())
            report.setParameterValue(0, value);
        try {
            report.run(db->conn(), context());
            QFAIL("the report ran");
        } catch (const ReportError& e) {
            QVERIFY2(e.description().startsWith(QStringLiteral("The report T (T.rpt): ")), qPrintable(e.description()));
            QVERIFY2(e.description().endsWith(message), qPrintable(e.description()));
        }
        QVERIFY(!db->conn().inTransaction());
    }

    // The three forms of a period name the same days.
    void periodForms_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("one day, MDY") << QStringLiteral("02/29/2024") << QStringLiteral("2024-02-29") << QStringLiteral("2024-03-01");
        QTest::newRow("one day, YMD") << QStringLiteral("2024/02/29") << QStringLiteral("2024-02-29") << QStringLiteral("2024-03-01");
        QTest::newRow("first-last") << QStringLiteral("12/31/2023-01/01/2024") << QStringLiteral("2023-12-31") << QStringLiteral("2024-01-02");
        QTest::newRow("first,last") << QStringLiteral("2024/02/28,2024/03/01") << QStringLiteral("2024-02-28") << QStringLiteral("2024-03-02");
    }
    void periodForms()
    {
        QFETCH(QString, value);
        QFETCH(QString, from);
        QFETCH(QString, to);
        Report report(ReportDefinition::parse(QStringLiteral(
            "report-definition 1\nparam p period\nquery SELECT CAST(:p_from AS TEXT) AS F, CAST(:p_to AS TEXT) AS T\nend\n"
            "column F \"F\" 40\ncolumn T \"T\" 40\n"), QStringLiteral("P.rpt")));
        report.setParameterValue(0, value);
        report.run(db->conn(), context());
        QCOMPARE(report.rows().rows().at(0).at(0).toString().left(10), from);
        QCOMPARE(report.rows().rows().at(0).at(1).toString().left(10), to);
    }

    // A site's definition cannot write: the statement runs read-only on both engines.
    void statementCannotWrite()
    {
        fillRooms();
        Report report(ReportDefinition::parse(QStringLiteral(
            "report-definition 1\nquery\nWITH gone AS (SELECT 1 AS X) DELETE FROM Build_File.tbCoRoom\nend\n"), QStringLiteral("W.rpt")));
        QVERIFY_THROWS_EXCEPTION(ReportError, report.run(db->conn(), context()));
        QVERIFY(!db->conn().inTransaction());
        QCOMPARE(db->conn().query(QStringLiteral("SELECT COUNT(*) AS N FROM Build_File.tbCoRoom")).integer(QStringLiteral("N")), 60);
    }

    // A report and its subreport read one moment. Another station's save between the main
    // statement and the subreport's is seen by neither part: on PostgreSQL it commits and the
    // next printing shows it; on SQLite it waits for the report's reading and gives up, also
    // when it writes a database the report reads only in the subreport.
    void subreportReadsTheMainReportsMoment_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<int>("roomsAfter");
        QTest::addColumn<int>("patientsAfter");
        QTest::newRow("a room added, which both parts count")
            << "INSERT INTO Build_File.tbCoRoom (RoomID, StationID, RoomRate) VALUES (?, ?, ?)"
            << QVariantList{QStringLiteral("R061"), QStringLiteral("2"), QStringLiteral("100.10")} << 61 << 0;
        QTest::newRow("a patient admitted, whom only the subreport counts")
            << "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, RoomID) VALUES (?, ?, ?, ?)"
            << QVariantList{QStringLiteral("A1"), QStringLiteral("H1"), QDateTime(QDate(2024, 2, 29), QTime(9, 0)), QStringLiteral("R001")}
            << 60 << 1;
    }
    void subreportReadsTheMainReportsMoment()
    {
        QFETCH(QString, change);
        QFETCH(QVariantList, values);
        QFETCH(int, roomsAfter);
        QFETCH(int, patientsAfter);
        fillRooms();
        Report report(ReportDefinition::parse(QStringLiteral(
            "report-definition 1\ntitle Rooms\nquery SELECT COUNT(*) AS Rooms FROM Build_File.tbCoRoom\nend\n"
            "column Rooms \"Rooms\" 30mm\n"
            "subreport Census after\n"
            "query SELECT (SELECT COUNT(*) FROM Build_File.tbCoRoom) AS CensusRooms,\n"
            "  (SELECT COUNT(*) FROM Patient_Data.tbPatient) AS CensusPatients\nend\n"
            "column CensusRooms \"Rooms\" 30mm\ncolumn CensusPatients \"Patients\" 30mm\n"
            "end\n"), QStringLiteral("Census.rpt")));
        Conn& conn = db->conn();
        const std::unique_ptr<Conn> otherStation = db->openAnother();
        otherStation->setCommandTimeout(1);
        QStringList otherStationTold;
        conn.setStatementTrace([&](const QString& sql, const QVariantList&) {
            if (!sql.contains(QLatin1String("CensusPatients")))
                return;
            try {
                otherStation->execute(change, values);
            } catch (const DbError& e) {
                otherStationTold << e.description();
            }
        });
        const auto untraced = qScopeGuard([&] { conn.setStatementTrace({}); });
        const auto counted = [&](int rooms, int subreportRooms, int patients) {
            const Recordset& census = report.subreport(QStringLiteral("Census")).rows();
            return QList<int>{report.rows().integer(QStringLiteral("Rooms")), census.integer(QStringLiteral("CensusRooms")),
                              census.integer(QStringLiteral("CensusPatients"))}
                   == QList<int>{rooms, subreportRooms, patients};
        };
        report.run(conn, context());
        QVERIFY(counted(60, 60, 0));
        conn.setStatementTrace({});
        const bool postgres = TestDatabase::engine() == Engine::PostgreSQL;
        QCOMPARE(otherStationTold, postgres ? QStringList() : QStringList{LockWaitError().description()});
        report.run(conn, context());
        if (postgres)
            QVERIFY(counted(roomsAfter, roomsAfter, patientsAfter));
        else
            QVERIFY(counted(60, 60, 0));
    }

    // A definition holding more than one statement is refused before anything runs: nothing
    // of the statements after the first reaches the database.
    void secondStatementIsRefused_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("line");
        QTest::newRow("commit, then clear every password")
            << QStringLiteral("SELECT :day_from AS x; COMMIT; UPDATE Patient_Data.tbAdmUsers SET PasswordHash = NULL") << 4;
        QTest::newRow("delete after a closing line")
            << QStringLiteral("SELECT RoomID FROM Build_File.tbCoRoom\n;\nDELETE FROM Build_File.tbCoRoom") << 5;
        QTest::newRow("delete after a closing semicolon and its comment")
            << QStringLiteral("SELECT RoomID FROM Build_File.tbCoRoom; -- all rooms\nDELETE FROM Build_File.tbCoRoom") << 4;
    }
    void secondStatementIsRefused()
    {
        QFETCH(QString, query);
        QFETCH(int, line);
        fillRooms();
        Conn& conn = db->conn();
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName, PasswordHash) VALUES (?, ?, ?, ?)"),
                     {QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), QStringLiteral("stored-hash")});
        const QString path = dir.filePath(QStringLiteral("Writes.rpt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("report-definition 1\nparam day date\nquery\n%1\nend\ncolumn x \"X\" 20\n").arg(query).toUtf8());
        file.close();
        try {
            auto report = Report::open(path);
            report->setParameterValue(0, QStringLiteral("02/29/2024"));
            report->run(conn, context());
            QFAIL("the definition ran");
        } catch (const ReportError& e) {
            QCOMPARE(e.description(), QStringLiteral("%1, line %2: a report's query is one statement: a \";\" outside quoted text "
                                                     "and comments is not allowed.").arg(path).arg(line));
        }
        QVERIFY(!conn.inTransaction());
        QCOMPARE(conn.query(QStringLiteral("SELECT PasswordHash FROM Patient_Data.tbAdmUsers")).text(QStringLiteral("PasswordHash")),
                 QStringLiteral("stored-hash"));
        QCOMPARE(conn.query(QStringLiteral("SELECT COUNT(*) AS N FROM Build_File.tbCoRoom")).integer(QStringLiteral("N")), 60);
    }

    // A query closed by one ';' runs as the statement before it, comments after it or not, and
    // with its values bound.
    void closingSemicolonRuns_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("closing semicolon") << QStringLiteral(";");
        QTest::newRow("closing semicolon, then comments") << QStringLiteral("\n ; -- every room; of both wings\n/* ; */\n");
    }
    void closingSemicolonRuns()
    {
        QFETCH(QString, ending);
        Report report(ReportDefinition::parse(QStringLiteral(
            "report-definition 1\nparam station text\nquery\nSELECT RoomID FROM Build_File.tbCoRoom WHERE StationID = :station ORDER BY RoomID%1\nend\n"
            "column RoomID \"Room\" 20\n").arg(ending), QStringLiteral("Closed.rpt")));
        report.setParameterValue(0, QStringLiteral("2"));
        fillRooms();
        report.run(db->conn(), context());
        QCOMPARE(report.rows().RecordCount(), 10);
        QCOMPARE(report.rows().rows().at(0).at(0).toString(), QStringLiteral("R051"));
        QVERIFY(!db->conn().inTransaction());
    }

    // The reader and both engines agree on where quoted text and comments end.
    void semicolonsInsideTheStatementRun()
    {
        Report report(ReportDefinition::parse(QStringLiteral(
            "report-definition 1\nquery\nSELECT ';' AS A, 'it''s; one' AS \"B;C\" -- then; more\n /* and; */ FROM Build_File.tbCoRoom\nend\n"
            "column A \"A\" 20\n"), QStringLiteral("Q.rpt")));
        fillRooms();
        report.run(db->conn(), context());
        QCOMPARE(report.rows().RecordCount(), 60);
        QCOMPARE(report.rows().rows().at(0).at(1).toString(), QStringLiteral("it's; one"));
    }

    // A counting word inside quoted text or a comment is no word: the text prints as written and
    // the comment stays one; the word in the statement's SQL counts.
    void countingWordsInsideQuotedTextAndCommentsRun()
    {
        Report report(ReportDefinition::parse(QStringLiteral(
            "report-definition 1\nparam day date\nquery\n"
            "SELECT '{STAYS :day_from, :day_to}' AS A, '{stays}' AS B, COUNT(*) AS N -- {STAYS :day_from, :day_to}\n"
            "  FROM {ADMISSIONS :day_from, :day_to} a /* {ADMISSIONS :day_from,\n :day_to} or {STAY} */\n"
            "end\ncolumn A \"A\" 60\n"), QStringLiteral("Q.rpt")));
        report.setParameterValue(0, QStringLiteral("02/29/2024"));
        report.run(db->conn(), context());
        QCOMPARE(report.rows().RecordCount(), 1);
        QCOMPARE(report.rows().rows().at(0).at(0).toString(), QStringLiteral("{STAYS :day_from, :day_to}"));
        QCOMPARE(report.rows().rows().at(0).at(1).toString(), QStringLiteral("{stays}"));
        QCOMPARE(report.rows().rows().at(0).at(2).toInt(), 0);
    }

    void pdfIsWritten()
    {
        fillRooms();
        auto report = roomList();
        report->run(db->conn(), context());
        const QString path = dir.filePath(QStringLiteral("rooms.pdf"));
        report->writePdf(path);
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        QCOMPARE(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), 2);
        // Subject and author ride in the document's metadata.
        QVERIFY(bytes.contains("MAIN ST.,PORT AREA"));
        QVERIFY(bytes.contains("CLERK ONE"));
    }

    void spreadsheetHoldsTheRows()
    {
        fillRooms();
        auto report = roomList();
        report->run(db->conn(), context());
        const QList<QStringList> sheet = report->spreadsheetRows();
        QCOMPARE(sheet.mid(0, 10), QList<QStringList>({
            {QStringLiteral("GENERAL HOSPITAL OF THE NORTH")},
            {QStringLiteral("MAIN ST.,PORT AREA")},
            {QStringLiteral("Room List")},
            {QStringLiteral("Station x' OR '1'='1 as of 02/29/2024")},
            {QStringLiteral("Printed: 03/01/2024 08:05 AM"), QStringLiteral("User: CLERK ONE")},
            {},
            {QStringLiteral("Room"), QStringLiteral("Rate")},
            {QStringLiteral("NORTH WING")},
            {QStringLiteral("R001"), QStringLiteral("100.10")},
            {QStringLiteral("R002"), QStringLiteral("100.10")},
        }));
        QVERIFY(sheet.contains(QStringList{QStringLiteral("Rooms: 50")}));
        // The totals as the page sets them out: the sum under its column, then the count.
        QCOMPARE(sheet.mid(sheet.size() - 3), QList<QStringList>({
            {QStringLiteral("Rooms: 10")},
            {QStringLiteral("Total"), QStringLiteral("6,006.00")},
            {QStringLiteral("Rooms"), QStringLiteral("60")},
        }));
    }

    // What the query gives as numbers goes into the sheet as numbers, whatever the column's
    // format, and a text of digits stays text, a leading zero and all: the station's code, the
    // code with a zero before it, the name are text; the rooms counted and the rates added are
    // numbers; the lowest rate an amount. Sums without a label of their own stand on a line
    // labelled "Total", on paper and in the sheet; a form's count is a number too.
    void spreadsheetKeepsNumbersAndCodes()
    {
        fillRooms();
        Report list(ReportDefinition::parse(QStringLiteral(
            "report-definition 1\ntitle Stations\n"
            "query\nSELECT s.StationID, '0' || s.StationID AS Code, s.Station, COUNT(*) AS Rooms, SUM(r.RoomRate) AS Rates,\n"
            "       MIN(r.RoomRate) AS Lowest\n"
            "  FROM Build_File.tbCoRoom r JOIN Build_File.tbCoStation s ON s.StationID = r.StationID\n"
            " GROUP BY s.StationID, s.Station ORDER BY s.StationID\nend\n"
            "column StationID \"Station\" 20mm\ncolumn Code \"Code\" 20mm\ncolumn Station \"Name\" 40mm\n"
            "column Rooms \"Rooms\" 20mm right\ncolumn Rates \"Rates\" 30mm right\ncolumn Lowest \"Lowest\" 30mm right money\n"
            "total sum Rooms\ntotal sum Rates\n"), QStringLiteral("Stations.rpt")));
        list.NameText = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        list.run(db->conn(), context());
        QVERIFY2(list.pages().pageText(0).contains(QStringLiteral("\nTotal  60  6006\n")), qPrintable(list.pages().pageText(0)));
        const QString path = dir.filePath(QStringLiteral("stations.xlsx"));
        list.exportSpreadsheet(path);
        const SpreadsheetFile sheet(path);
        const int heading = sheet.rowStartingWith(QStringLiteral("Station"));
        const QStringList expected{"s 1", "s 01", "s NORTH WING", "n 50", "n 5005", "n 100.10", "s 2", "s 02", "s SOUTH WING", "n 10",
                                   "n 1001", "n 100.10", "s Total", "", "", "n 60", "n 6006", ""};
        QStringList read;
        for (int row = heading + 1; row <= heading + 3; ++row) {
            for (int column = 0; column < 6; ++column) {
                const SpreadsheetCell cell = sheet.cell(row, column);
                read.append(cell.value.isEmpty() ? QString()
                                                 : (cell.isNumber() ? QStringLiteral("n ") : QStringLiteral("s ")) + cell.shown());
            }
        }
        QCOMPARE(read, expected);
        QCOMPARE(sheet.cell(heading + 1, 5).numberFormat, QStringLiteral("#,##0.00"));

        Report form(ReportDefinition::parse(QStringLiteral(
            "report-definition 1\ntitle Room Count\nkind form\n"
            "query SELECT s.StationID, COUNT(*) AS Rooms FROM Build_File.tbCoRoom r\n"
            "  JOIN Build_File.tbCoStation s ON s.StationID = r.StationID WHERE s.StationID = '2' GROUP BY s.StationID\nend\n"
            "field StationID \"Station\"\nfield Rooms \"Rooms\"\n"), QStringLiteral("Station.rpt")));
        form.run(db->conn(), context());
        form.exportSpreadsheet(path);
        const SpreadsheetFile formSheet(path);
        const SpreadsheetCell station = formSheet.cell(formSheet.rowStartingWith(QStringLiteral("Station")), 1);
        const SpreadsheetCell rooms = formSheet.cell(formSheet.rowStartingWith(QStringLiteral("Rooms")), 1);
        QVERIFY(!station.isNumber());
        QCOMPARE(station.value, QStringLiteral("2"));
        QVERIFY(rooms.isNumber());
        QCOMPARE(rooms.value, QStringLiteral("10"));
    }

    // The sheet holds each subreport where the paper lays it out: one before the report's rows
    // above them, one after below them, each apart by an empty line, in the lines and order the
    // page prints; a subreport's figures typed as the report's own.
    void spreadsheetHoldsSubreportsWhereThePaperDoes()
    {
        fillRooms();
        Report report(ReportDefinition::parse(QStringLiteral(
            "report-definition 1\ntitle Stations\n"
            "query SELECT s.Station, COUNT(*) AS Rooms FROM Build_File.tbCoRoom r\n"
            "  JOIN Build_File.tbCoStation s ON s.StationID = r.StationID GROUP BY s.Station ORDER BY s.Station\nend\n"
            "column Station \"Station\" 40mm\ncolumn Rooms \"Rooms\" 20mm right\n"
            "subreport Lowest before\nkind form\nquery SELECT MIN(RoomRate) AS Lowest FROM Build_File.tbCoRoom\nend\n"
            "text \"Rates\"\nfield Lowest \"Lowest rate\" money\nend\n"
            "subreport Rooms after\nquery SELECT RoomID, RoomRate FROM Build_File.tbCoRoom WHERE RoomID < 'R003' ORDER BY RoomID\nend\n"
            "text \"Rooms of the wings\"\ncolumn RoomID \"Room\" 20mm\ncolumn RoomRate \"Rate\" 20mm right money\n"
            "total count \"Rooms\"\nend\n"), QStringLiteral("Stations.rpt")));
        report.NameText = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        report.run(db->conn(), context());
        const QList<QStringList> sheet = report.spreadsheetRows();
        const qsizetype body = sheet.indexOf(QStringList()) + 1;
        QCOMPARE(sheet.mid(body), QList<QStringList>({
            {QStringLiteral("Rates")},
            {QStringLiteral("Lowest rate"), QStringLiteral("100.10")},
            {},
            {QStringLiteral("Station"), QStringLiteral("Rooms")},
            {QStringLiteral("NORTH WING"), QStringLiteral("50")},
            {QStringLiteral("SOUTH WING"), QStringLiteral("10")},
            {},
            {QStringLiteral("Rooms of the wings")},
            {QStringLiteral("Room"), QStringLiteral("Rate")},
            {QStringLiteral("R001"), QStringLiteral("100.10")},
            {QStringLiteral("R002"), QStringLiteral("100.10")},
            {QStringLiteral("Rooms"), QStringLiteral("2")},
        }));
        // The page's body reads the same, line by line, the totals apart written "Label: value".
        QStringList page = report.pages().pageText(0).split(QLatin1Char('\n'));
        page = page.mid(3, page.size() - 4);   // after name, title and printing line; before the page foot
        QStringList lines;
        for (const QStringList& line : sheet.mid(body))
            if (!line.isEmpty())
                lines.append(line.join(QStringLiteral("  ")));
        lines.last() = QStringLiteral("Rooms: 2");
        QCOMPARE(page, lines);

        const QString path = dir.filePath(QStringLiteral("stations.xlsx"));
        report.exportSpreadsheet(path);
        const SpreadsheetFile file(path);
        const SpreadsheetCell lowest = file.cell(file.rowStartingWith(QStringLiteral("Lowest rate")), 1);
        QVERIFY(lowest.isNumber());
        QCOMPARE(lowest.numberFormat, QStringLiteral("#,##0.00"));
        QCOMPARE(lowest.shown(), QStringLiteral("100.10"));
        const int north = file.rowStartingWith(QStringLiteral("NORTH WING"));
        QVERIFY(file.cell(north, 1).isNumber());
        const SpreadsheetCell room = file.cell(file.rowStartingWith(QStringLiteral("R001")), 0);
        QCOMPARE(room.type, QStringLiteral("s"));
        const SpreadsheetCell rate = file.cell(file.rowStartingWith(QStringLiteral("R002")), 1);
        QVERIFY(rate.isNumber());
        QCOMPARE(rate.numberFormat, QStringLiteral("#,##0.00"));
        QVERIFY(file.cell(file.rowStartingWith(QStringLiteral("Rooms")), 1).isNumber());
    }

    // Written whole, then put in place: a failed export keeps the earlier file as it was.
    void failedExportKeepsTheEarlierFile()
    {
        fillRooms();
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("AdmissionExportReport.xlsx"));
        auto report = roomList();
        report->run(db->conn(), context());
        report->exportSpreadsheet(path);
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray earlier = written.readAll();
        written.close();
        QVERIFY(earlier.startsWith("PK"));

        // A cell longer than a spreadsheet cell may be makes the next export fail half-way.
        auto tooLong = roomList(QStringLiteral("text \"%1\"\n").arg(QString(40000, QLatin1Char('x'))));
        tooLong->run(db->conn(), context());
        QVERIFY_THROWS_EXCEPTION(ReportError, tooLong->exportSpreadsheet(path));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), earlier);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("AdmissionExportReport.xlsx")}));
    }
};

} // namespace tst_reportengine

KORVIS_TEST_MAIN(tst_reportengine::tst_ReportEngine)
#include "tst_reportengine.moc"
