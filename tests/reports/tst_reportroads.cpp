#include "CutTexts.h"
#include "ReportRoads.h"
#include "ScriptedPrompt.h"
#include "ShippedReports.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "core/Session.h"
#include "mainwindow/ReportDialogs.h"
#include "mainwindow/frmMainNew.h"
#include "platform/Clock.h"
#include "platform/reporting/CrossTable.h"
#include "platform/reporting/Report.h"
#include "platform/suite/Suite.h"
#include "reports/frmReportPeriod.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_reportroads {

using namespace ReportRoads;

namespace {

const QString Clerk = QStringLiteral("CLERK1");

// What the viewer was given.
struct Viewed
{
    int times = 0;
    QString report;              // the definition's name
    bool ran = false;
    QStringList emptyParameters; // of the report and its subreports: none may be left without a value
};

// The moment the demo data is seeded and its reports printed on; the test's clean-up lets both
// clocks run again.
const QDateTime DemoPrinted(QDate(2026, 12, 15), QTime(10, 0));

void stopClocksAt(const QDateTime& moment)
{
    Clock::setWorkstationNow(moment);
    Clock::setServerNow(moment);
}

} // namespace

// Every road to a shipped report: each command of the main window (and each key of the
// dialogs no command hands over), at each client site the dialogs tell apart, opens its
// definition, which takes the values the road gives it, and runs on an empty database with
// what the dialog shows at its opening. A definition and its caller that disagree on the
// values stop the road with a message, and the viewer never opens.
class tst_ReportRoads : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<ScriptedPrompt> prompts;
    std::unique_ptr<QTemporaryDir> home;

    static std::function<void(QDialog&)> viewing(Viewed& viewed)
    {
        return [&viewed](QDialog& viewer) {
            ++viewed.times;
            Report& report = *session().CurrentReport;
            viewed.report = report.definition().name;
            viewed.ran = report.hasRun();
            const auto unfilled = [&viewed](const Report& r, const QString& where) {
                for (int i = 0; i < r.parameterCount(); ++i)
                    if (r.parameterValue(i).isNull())
                        viewed.emptyParameters << where + r.definition().params.at(i).name;
            };
            unfilled(report, QString());
            for (const ReportSubreport& sub : report.definition().subreports)
                unfilled(report.subreport(sub.name), sub.name + QLatin1Char('.'));
            viewer.close();
        };
    }

private Q_SLOTS:
    void initTestCase()
    {
        home = std::make_unique<QTemporaryDir>();
        qputenv("HOME", QFile::encodeName(home->path()));
        // The shipped definitions themselves, and a site folder without a customized copy.
        qputenv("KORVIS_DATA_FOLDER", QFile::encodeName(QFileInfo(ShippedReports::path(QStringLiteral("Statistics"))).dir().absolutePath() + QStringLiteral("/..")));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home->filePath(QStringLiteral("settings")));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home->filePath(QStringLiteral("settings")));
        QDir().mkpath(home->filePath(QStringLiteral("site")));
        QSettings().setValue(QStringLiteral("Reports/SiteFolder"), home->filePath(QStringLiteral("site")));
        Suite::registerProcedures();
    }

    void init()
    {
        resetSession();
        db = std::make_unique<TestDatabase>();
        session().conn = &db->conn();
        session().CurrentEmployeeCode = Clerk;
        session().CompanyName = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        session().CompanyAddress = QStringLiteral("MAIN ST., PORT AREA");
        db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
                           {Clerk, QStringLiteral("|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19")});
        prompts = std::make_unique<ScriptedPrompt>();
    }

    void cleanup()
    {
        FormBase::releaseAll();
        prompts.reset();
        resetSession();
        db.reset();
        Clock::setWorkstationNow({});
        Clock::setServerNow({});
    }

    void everyRoadRunsItsReport_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("byPeriod");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("report");
        for (const RoadCase& road : everyRoadCase())
            QTest::newRow(qPrintable(road.name)) << road.command << road.byPeriod << road.window << road.key << road.site << road.report;
    }

    void everyRoadRunsItsReport()
    {
        QFETCH(QString, command);
        QFETCH(bool, byPeriod);
        QFETCH(QString, window);
        QFETCH(QString, key);
        QFETCH(QString, site);
        QFETCH(QString, report);

        bool driven = false;
        Viewed viewed;
        const QString stopped = take(*prompts, {QString(), command, byPeriod, window, key, site, report}, QStringLiteral("H0001"),
                                     [&driven](QWidget& dialog) {
                                         driven = true;
                                         QVERIFY(pressOk(dialog));
                                     },
                                     viewing(viewed));
        QVERIFY2(stopped.isEmpty(), qPrintable(stopped));
        QCOMPARE(driven, !window.isEmpty());

        QCOMPARE(viewed.times, 1);
        QCOMPARE(viewed.report, report);
        QVERIFY(viewed.ran);
        QCOMPARE(viewed.emptyParameters, QStringList());
        prompts->verify();
    }

    // Each dialog as the clerk opens it from the menu shows its captions whole and has room for
    // the widest date of its format, in the fonts this machine draws them with, and on a machine
    // without the families the dialogs name, where all of them are drawn in DejaVu Sans.
    void everyDialogShowsItsTextsWhole_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("fallback");
        const std::pair<const char*, const char*> dialogs[] = {
            {"mnuDailyLogbook", Date}, {"mnuAdmLogbookbyRange", Period}, {"mnuMonthlyAdmLogbook", Month},
            {"mnuStatisticByShifting", Range}, {"mnuYearlyPxByArea", Year}, {"mnuPatientByReligion", Religion}};
        for (bool fallback : {false, true})
            for (const auto& [command, window] : dialogs)
                QTest::addRow("%s%s", window, fallback ? ", in DejaVu Sans" : "") << command << window << fallback;
    }

    void everyDialogShowsItsTextsWhole()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(bool, fallback);
        const QStringList families{QStringLiteral("Arial"), QStringLiteral("MS Sans Serif"), QStringLiteral("Tahoma"),
                                   QStringLiteral("Verdana"), QStringLiteral("Georgia")};
        if (fallback)
            for (const QString& family : families)
                QFont::insertSubstitution(family, QStringLiteral("DejaVu Sans"));
        const auto ownFonts = qScopeGuard([&families] {
            for (const QString& family : families)
                QFont::removeSubstitutions(family);
        });
        QStringList cut{QStringLiteral("never opened")};
        const auto measure = [&cut](QWidget& dialog) {
            cut = cutTexts(dialog);
            dialog.close();
        };
        const bool beside = window == QLatin1String(Religion);
        if (!beside)
            prompts->onModal(window, measure);
        frmMainNew& w = FormBase::shared<frmMainNew>();
        w.Load();
        QAction* action = shownAction(w, command);
        QVERIFY2(action && action->isEnabled(), qPrintable(command));
        action->trigger();
        if (beside)
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == window && top->isVisible())
                    measure(*top);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        prompts->verify();
    }

    // A definition that takes fewer values than its caller gives, or more without a default,
    // is refused by name with both counts; the clerk is told, the dialog stays, nothing prints.
    void mismatchIsToldAndNothingPrints_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("told");
        QTest::newRow("one value too many") << "param first date\n"
                                            << "takes 1 value, and 2 were given";
        QTest::newRow("a third parameter without a default") << "param first date\nparam last date\nparam kind text\n"
                                                             << "takes 3 values, and 2 were given";
    }

    void mismatchIsToldAndNothingPrints()
    {
        QFETCH(QString, definition);
        QFETCH(QString, told);
        // A site's copy of the room transfers by period, as AG opens it with the first and last day.
        const QString copy = home->filePath(QStringLiteral("site/CUSTOMIZED/DailySummaryOfRoomTransfer.rpt"));
        QDir().mkpath(QFileInfo(copy).path());
        {
            QFile f(copy);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QStringLiteral("report-definition 1\ntitle Site copy\n%1query SELECT 1 AS N\nend\ncolumn N \"N\" 10\n")
                        .arg(definition).toUtf8());
        }
        const auto removeCopy = qScopeGuard([&copy] { QFile::remove(copy); });
        bool stayed = false;
        prompts->onModal(QStringLiteral("frmReportPeriod"), [&stayed](QDialog& dialog) {
            auto& w = static_cast<frmReportPeriod&>(dialog);
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
            stayed = w.isLoaded();
            QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        });
        prompts->expectMessage(told, vbOK);
        (*ReportDialogs::instance().find(QStringLiteral("frmReportPeriod")))({QStringLiteral("AG"), QString(), true});
        prompts->verify();
        QVERIFY(stayed);
        QString message;
        for (const ScriptedPrompt::Shown& shown : prompts->shown())
            if (shown.kind == ScriptedPrompt::Kind::Message)
                message = shown.text;
        QVERIFY2(message.contains(copy), qPrintable(message));
    }

    // The running month's counting reports as the monthly dialog opens them with what it shows
    // (this month), on the demo data a first start seeds, printed on 15 December: the patient
    // days run up to that day, and the averages divide by its 15 days, not by the month's 31.
    // The demo hospital of that day: 33 beds, 13 confined, 109 patient days since 1 December:
    // 7.27 a day, an occupancy of 22.02 %.
    void runningMonthOnTheDemoData_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("fields");   // patient days, beds, average daily census, occupancy
        const QStringList figures{"PatientDays", "Beds", "DailyCensus", "Occupancy"};
        QTest::newRow("Monthly Hospital Statistical Report") << "MONTHLY STATISTICAL REPORT" << "Statistics" << figures;
        QTest::newRow("Monthly Summary of Hospital Statistics")
            << "MONTHLY SUMMARY OF HOSPITAL STATISTICS" << "MonthlySummaryOfHospitalStatistics" << figures;
        QTest::newRow("Monthly Occupancy Report") << "MONTHLY OCCUPANCY REPORT" << "OccupanyReport"
                                                  << QStringList{"TotalDays", "TotalBeds", "TotalCensus", "TotalOccupancy"};
    }

    void runningMonthOnTheDemoData()
    {
        QFETCH(QString, key);
        QFETCH(QString, report);
        QFETCH(QStringList, fields);
        stopClocksAt(DemoPrinted);
        Suite::seedDemoData(db->conn());

        prompts->onModal(QStringLiteral("frmReportMonth"), [](QDialog& dialog) { QVERIFY(pressOk(dialog)); });
        QString viewed;
        QStringList shown;
        prompts->onModal(QStringLiteral("frmReportViewer"), [&](QDialog& viewer) {
            const Report& opened = *session().CurrentReport;
            viewed = opened.definition().name;
            shown = ShippedReports::figures(opened, fields);
            viewer.close();
        });
        (*ReportDialogs::instance().find(QStringLiteral("frmReportMonth")))({key, QString(), true});
        prompts->verify();

        QCOMPARE(viewed, report);
        QVERIFY(!shown.isEmpty());
        // Every row carries the month's figures.
        const QStringList cells = shown.first().split(QStringLiteral(" | "));
        const int patientDays = cells.at(0).toInt();
        const int beds = cells.at(1).toInt();
        const int daysSoFar = DemoPrinted.date().day();
        QCOMPARE(cells.at(2), QString::number(double(patientDays) / daysSoFar, 'f', 2));
        QCOMPARE(cells.at(3), QString::number(patientDays * 100.0 / (beds * daysSoFar), 'f', 2));
        QCOMPARE(shown.first(), QStringLiteral("109 | 33 | 7.27 | 22.02"));
    }

    // Daily Census by Service for the running month, opened through its menu item with what the
    // dialog shows, on the demo data printed on 15 December with a seventh service given one
    // stay of three days: every service stands on paper with every day's census and its patient
    // days, and every day has its total.
    void censusByServicePrintsEveryService()
    {
        stopClocksAt(DemoPrinted);
        Suite::seedDemoData(db->conn());
        db->conn().execute(QStringLiteral("INSERT INTO Build_File.tbCoService (ServiceID, Service, Shortcut, Status) "
                                          "VALUES ('17', 'ORTHOPEDICS', 'ORTHO', 'A')"));
        db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, ServiceID, RoomID) "
                                          "VALUES ('09000299', '0000100', ?, ?, '17', '102')"),
                           {SqlDate::bind(QDateTime(QDate(2026, 12, 10), QTime(8, 0))),
                            SqlDate::bind(QDateTime(QDate(2026, 12, 13), QTime(10, 0)))});

        QList<QStringList> table;
        QList<QStringList> onPaper;
        QStringList cut{QStringLiteral("never shown")};
        prompts->onModal(QStringLiteral("frmReportMonth"), [](QDialog& dialog) { QVERIFY(pressOk(dialog)); });
        prompts->onModal(QStringLiteral("frmReportViewer"), [&](QDialog& viewer) {
            const Report& opened = *session().CurrentReport;
            table = CrossTable(opened.definition().cross, opened.rows()).lines();
            onPaper = ShippedReports::crossOnPaper(opened);
            cut = ShippedReports::cutTexts(opened);
            viewer.close();
        });
        frmMainNew& w = FormBase::shared<frmMainNew>();
        w.Load();
        shownAction(w, QStringLiteral("MnuDailyCensusByService"))->trigger();
        prompts->verify();

        // The day, seven services, the total.
        QCOMPARE(table.first().size(), 9);
        QVERIFY(table.first().contains(QStringLiteral("ORTHOPEDICS")));
        QCOMPARE(table.size(), 1 + 31 + 1);
        QCOMPARE(table.last().at(table.first().indexOf(QStringLiteral("ORTHOPEDICS"))), QStringLiteral("3"));
        QCOMPARE(onPaper, table);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // Today's Census by Room Status through its menu item on the demo data: its fifteen rooms
    // fill the first page to its foot, and the totals after them (the beds, patients and watchers
    // summed, the rooms counted) stand on that page with the last rooms, never alone on a second.
    void censusByRoomStatusKeepsItsTotalsWithTheRooms()
    {
        stopClocksAt(DemoPrinted);
        Suite::seedDemoData(db->conn());

        int pages = 0;
        QStringList lines;
        QStringList cut{QStringLiteral("never shown")};
        prompts->onModal(QStringLiteral("frmReportDate"), [](QDialog& dialog) { pressOk(dialog); });
        prompts->onModal(QStringLiteral("frmReportViewer"), [&](QDialog& viewer) {
            const Report& opened = *session().CurrentReport;
            pages = opened.pages().pageCount();
            lines = ShippedReports::pageLines(opened);
            cut = ShippedReports::cutTexts(opened);
            viewer.close();
        });
        frmMainNew& w = FormBase::shared<frmMainNew>();
        w.Load();
        shownAction(w, QStringLiteral("mnuCensusRoomStatus"))->trigger();
        prompts->verify();

        const QString shown = lines.join(QLatin1Char('\n'));
        QVERIFY2(pages == 1, qPrintable(shown));
        // The last room, its station's footer, the sums, the count: one after another.
        const auto endsWithTheLastRoom = [](const QStringList& lines, int rooms) {
            const qsizetype count = lines.indexOf(QStringLiteral("Rooms: %1").arg(rooms));
            return count >= 3 && lines.at(count - 1).startsWith(QStringLiteral("Total ")) &&
                   lines.at(count - 2).startsWith(QStringLiteral("Rooms in STATION 3")) && lines.at(count - 3).startsWith(QStringLiteral("PICU1 "));
        };
        QVERIFY2(endsWithTheLastRoom(lines, 15), qPrintable(shown));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));

        // Wards added to the last station before its last room, one at a time, bring the rooms
        // to the page's foot and over it: the totals go on with the last room, whichever page that is.
        const auto report = Report::open(ShippedReports::path(QStringLiteral("CensusByRoomStatus")));
        report->setParameterValue(0, DemoPrinted.date().toString(QStringLiteral("MM/dd/yyyy")));
        int carried = 0;
        for (int added = 1; added <= 6; ++added) {
            db->conn().execute(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, BedCapacity, BedsLeft, "
                                              "RoomStatus) VALUES (?, '3', 'W', 2, 2, 'A')"),
                               {QString::number(303 + added)});
            report->run(db->conn(), {1, QStringLiteral("ADMIN"), DemoPrinted});
            const int last = report->pages().pageCount() - 1;
            QStringList page = report->pages().pageText(last).split(QLatin1Char('\n'));
            for (QString& line : page)
                line = line.trimmed();
            QVERIFY2(endsWithTheLastRoom(page, 15 + added), qPrintable(page.join(QLatin1Char('\n'))));
            const qsizetype headings = std::find_if(page.cbegin(), page.cend(), [](const QString& line) {
                                           return line.startsWith(QStringLiteral("Room  Accommodation"));
                                       }) - page.cbegin();
            if (last > 0 && page.value(headings + 1).startsWith(QStringLiteral("PICU1 ")))
                ++carried;
        }
        // The last room went on with the totals at least once.
        QVERIFY(carried > 0);
    }

    // Today's Financial Status Report through its menu item on the demo data: no page ends with
    // a heading (a section's title, column headings, an accommodation) whose rows begin on the
    // next.
    void financialStatusKeepsHeadingsWithTheirRows()
    {
        stopClocksAt(DemoPrinted);
        Suite::seedDemoData(db->conn());

        QStringList feet;
        QSet<QString> headings;
        int pages = 0;
        prompts->onModal(QStringLiteral("frmReportDate"), [](QDialog& dialog) { QVERIFY(pressOk(dialog)); });
        prompts->onModal(QStringLiteral("frmReportViewer"), [&](QDialog& viewer) {
            Report& opened = *session().CurrentReport;
            const auto headingsOf = [&headings](const Report& report) {
                const ReportDefinition& def = report.definition();
                for (const ReportText& text : def.texts)
                    if (!text.afterBody)
                        headings.insert(text.text);
                QStringList columns;
                for (const ReportColumn& column : def.columns)
                    columns.append(column.heading);
                headings.insert(columns.join(QStringLiteral("  ")));
                for (const ReportGroup& group : def.groups)
                    for (const QVariantList& row : report.rows().rows())
                        headings.insert(row.at(report.rows().columnIndex(group.field)).toString());
            };
            headingsOf(opened);
            for (const ReportSubreport& sub : opened.definition().subreports)
                headingsOf(opened.subreport(sub.name));
            pages = opened.pages().pageCount();
            for (int page = 0; page < pages; ++page) {
                const QStringList lines = opened.pages().pageText(page).split(QLatin1Char('\n'));
                feet.append(lines.at(lines.size() - 2).trimmed());
            }
            viewer.close();
        });
        frmMainNew& w = FormBase::shared<frmMainNew>();
        w.Load();
        shownAction(w, QStringLiteral("mnuFinancialReport"))->trigger();
        prompts->verify();

        QVERIFY(pages > 1);
        QVERIFY(headings.contains(QStringLiteral("Beds by accommodation")));
        QVERIFY(headings.contains(QStringLiteral("Census summary of the day")));
        for (int page = 0; page < feet.size(); ++page)
            QVERIFY2(!headings.contains(feet.at(page)),
                     qPrintable(QStringLiteral("page %1 ends with \"%2\"").arg(page + 1).arg(feet.at(page))));
    }
};

} // namespace tst_reportroads

KORVIS_TEST_MAIN(tst_reportroads::tst_ReportRoads)
#include "tst_reportroads.moc"
