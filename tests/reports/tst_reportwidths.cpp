#include "CountingFixture.h"
#include "ShippedReports.h"
#include "SpreadsheetFile.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "platform/reporting/CrossTable.h"
#include "platform/reporting/Report.h"
#include "platform/sql/Procedures.h"
#include "platform/suite/Suite.h"

#include <QtTest>

namespace tst_reportwidths {

using namespace CountingFixture;

namespace {

const int Session = 7;
const QString Name = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
const QString Address = QStringLiteral("MAIN ST., PORT AREA, CEBU CITY");

// A preparing procedure and its arguments, as the opener sends them before it opens the report.
struct Call
{
    QString procedure;
    QVariantList arguments;
};

// One definition as one opener prints it; the subreports named are given what the opener gives
// them (the others take the main report's values of the same name).
struct Run
{
    const char* row;
    QString report;
    QList<Call> calls;
    QVariantList values;
    QVariantMap subreports = {};
    QString database = QStringLiteral("Patient_Data");
    QDateTime printed = QDateTime(QDate(2024, 3, 4), QTime(7, 30));
};

QList<Run> runs();

// The columns of a test over the runs, and a run's row.
void addRunColumns()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QList<Call>>("calls");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QVariantMap>("subreports");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QDateTime>("printed");
}

QTestData& addRun(const Run& run)
{
    return QTest::newRow(run.row) << run.report << run.calls << run.values << run.subreports << run.database << run.printed;
}

// The words and figures of a text: its runs of letters and digits.
QStringList wordsOf(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"));
    QStringList words;
    for (auto it = word.globalMatch(text); it.hasNext();)
        words.append(it.next().captured());
    return words;
}

// The words and figures of a page's texts. A word too wide for its column runs on over the
// lines under it, broken where the column ends: its pieces, one under the other at the column's
// left, count as the one word the sheet holds whole.
QStringList wordsOnPage(QList<PageText> runs, const QHash<QString, int>& inSheet)
{
    std::sort(runs.begin(), runs.end(), [](const PageText& a, const PageText& b) {
        return std::pair(a.rect.left(), a.rect.top()) < std::pair(b.rect.left(), b.rect.top());
    });
    const auto beginsASheetWord = [&](const QString& piece) {
        for (auto it = inSheet.cbegin(); it != inSheet.cend(); ++it)
            if (it.key().startsWith(piece))
                return true;
        return false;
    };
    const auto isWordCharacter = [](QChar c) { return c.isLetterOrNumber(); };
    QStringList words;
    const PageText* above = nullptr;
    for (const PageText& run : std::as_const(runs)) {
        QStringList pieces = wordsOf(run.text);
        const bool continues = above && !pieces.isEmpty() && !words.isEmpty() && std::abs(above->rect.left() - run.rect.left()) < 0.01
                               && std::abs(above->rect.bottom() - run.rect.top()) < 1.0 && isWordCharacter(above->text.back())
                               && isWordCharacter(run.text.front());
        if (continues && !inSheet.contains(words.last()) && beginsASheetWord(words.last() + pieces.first()))
            pieces.first().prepend(words.takeLast());
        words += pieces;
        above = run.text.isEmpty() ? nullptr : &run;
    }
    return words;
}

} // namespace

// Every shipped definition printed over the small hospital of CountingFixture with its widest
// values (an eight-digit admission number, a seven-digit hospital number, a date and time of
// the widest digits, a long name, amounts in tens of millions an account and totals in hundreds of
// millions a day, the longest single words of a plan and a diagnosis, CORPORATION,
// PHACOEMULSIFICATION and ESOPHAGOGASTRODUODENOSCOPY) and a general hospital's ten services (a
// service of one long word, OTORHINOLARYNGOLOGY, and one of four, a married patient's diagnosis of
// a hyphenated word), each with the values its opener hands it: no text on paper is cut or elided,
// a word wider than its column going on over the lines under it; a number, code, service or date
// stands on one line, a name or free text only going on over more lines where its column or field
// is written to wrap (a reservation's remark written without blanks among them); no figure or date
// is ever broken over two lines, a total wider than its column included; no text is printed under
// 6 points or over another; a figure wider than its column at 6 points stands clearly nearer its
// own row than the next; the headings of right-aligned columns side by side stand apart; and the
// hospital's address stands once on the first page.
class tst_ReportWidths : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;

    Conn& conn() { return db->conn(); }

    // The fetched row's definition opened, given its values and run as its opener runs it.
    std::shared_ptr<Report> runFetched()
    {
        QFETCH(QString, report);
        QFETCH(QList<Call>, calls);
        QFETCH(QVariantList, values);
        QFETCH(QVariantMap, subreports);
        QFETCH(QString, database);
        QFETCH(QDateTime, printed);

        for (const Call& call : calls)
            conn().callProc(call.procedure, call.arguments);
        const auto opened = Report::open(ShippedReports::path(report));
        opened->setDatabase(database);
        opened->NameText = Name;
        opened->AddressText = Address;
        opened->UserText = QStringLiteral("DELA CRUZ-VILLANUEVA, MARIA CONCEPCION");
        for (int i = 0; i < values.size() && i < opened->parameterCount(); ++i)
            opened->setParameterValue(i, values.at(i));
        for (auto it = subreports.cbegin(); it != subreports.cend(); ++it) {
            const QVariantList given = it.value().toList();
            for (int i = 0; i < given.size(); ++i)
                opened->subreport(it.key()).setParameterValue(i, given.at(i));
        }
        opened->run(conn(), {Session, QStringLiteral("CLERK1"), printed});
        return opened;
    }

private Q_SLOTS:
    void initTestCase()
    {
        Suite::registerProcedures();
    }

    void init()
    {
        db = std::make_unique<TestDatabase>();
        conn().setLogSequence(Session);
        insertAll(conn());
        insertPeriodAdditions(conn());
        insertMonthAdditions(conn());
        insertWidestValues(conn());
        insertGeneralHospitalServices(conn());
        insertLargestAmounts(conn());
    }
    void cleanup() { db.reset(); }

    void nothingIsCut_data()
    {
        addRunColumns();
        for (const Run& run : runs())
            addRun(run);
    }

    void nothingIsCut()
    {
        const auto opened = runFetched();

        // The widest values are there to be measured.
        const QString pages = ShippedReports::pageLines(*opened).join(QLatin1Char('\n'));
        QVERIFY2(opened->rows().RecordCount() > 0 || opened->definition().query.isEmpty() || !opened->definition().subreports.isEmpty(),
                 qPrintable(pages));
        const QStringList cut = ShippedReports::cutTexts(*opened);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        // The hospital's address heads the first page (but a label's) once, whether or not the
        // opener hands it to the report as a value too.
        if (opened->definition().labelSizeMm.isEmpty())
            QCOMPARE(opened->pages().pageText(0).count(Address), 1);
        // A column or field sized for its values holds each on one line.
        const QStringList runOn = ShippedReports::runOnValues(*opened);
        QVERIFY2(runOn.isEmpty(), qPrintable(runOn.join(QLatin1Char('\n'))));
        // A figure or a date wider than its box stands whole on one line, never broken over two.
        const QStringList split = ShippedReports::splitFigures(*opened);
        QVERIFY2(split.isEmpty(), qPrintable(split.join(QLatin1Char('\n'))));
        // Nothing is printed too small to read or over another text: a figure too wide for its
        // box at 6 points stands under its row, and free text runs on as words.
        const QStringList unreadable = ShippedReports::unreadableTexts(*opened);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QLatin1Char('\n'))));
        const QStringList crowded = ShippedReports::crowdedHeadings(*opened, 2.5);
        QVERIFY2(crowded.isEmpty(), qPrintable(crowded.join(QLatin1Char('\n'))));
        // A cross table's headings and rows read back whole from the lines they were wrapped over.
        if (opened->definition().kind == ReportKind::Cross)
            QCOMPARE(ShippedReports::crossOnPaper(*opened), CrossTable(opened->definition().cross, opened->rows()).lines());
    }

    // The day's totals in hundreds of millions, and an account's balance in tens of millions,
    // print whole on the totals' line, each wider in bold than its column holds at the body's size.
    void largestTotalsPrintWhole_data()
    {
        addRunColumns();
        QTest::addColumn<QStringList>("totals");
        const QMap<QString, QStringList> totals{
            {"financial status", {"999,999,999.99", "200,004,999.98", "100,001,500.49", "699,993,499.52"}},
            {"census with deposits", {"200,004,999.98", "100,001,500.49"}},
            {"balance check", {"98,999,999.99"}}};
        for (const Run& run : runs())
            if (totals.contains(QLatin1String(run.row)))
                addRun(run) << totals.value(QLatin1String(run.row));
    }
    void largestTotalsPrintWhole()
    {
        QFETCH(QStringList, totals);
        const auto opened = runFetched();
        const QStringList lines = ShippedReports::pageLines(*opened);
        const auto sums = std::find_if(lines.cbegin(), lines.cend(), [](const QString& line) { return line.startsWith(QStringLiteral("Total")); });
        QVERIFY2(sums != lines.cend(), qPrintable(lines.join(QLatin1Char('\n'))));
        QCOMPARE(sums->split(QStringLiteral("  "), Qt::SkipEmptyParts).mid(1), totals);
        const QStringList split = ShippedReports::splitFigures(*opened);
        QVERIFY2(split.isEmpty(), qPrintable(split.join(QLatin1Char('\n'))));
    }

    // Figures wider than the columns meant to hold them (a newborn's age, 0D0M0Y, in the admission
    // list's 9 mm; a reservation's number of ten digits) print whole, each in one run, and read as
    // their own row's: beside their box on its line, or on a line of their own under the row that
    // stands clearly nearer it than the next row; and still nothing is cut, broken, printed too
    // small or over another text. `figures`: those the run prints.
    void widerFiguresReadAsTheirRows_data()
    {
        addRunColumns();
        QTest::addColumn<QStringList>("figures");
        const QMap<QString, QStringList> figures{{"admission list of a period", {"0D0M0Y"}}, {"reservations", {"2400000017"}}};
        for (const Run& run : runs())
            addRun(run) << figures.value(QLatin1String(run.row));
    }
    void widerFiguresReadAsTheirRows()
    {
        QFETCH(QStringList, figures);
        insertFiguresWiderThanTheirColumns(conn());
        const auto opened = runFetched();
        const QString pages = ShippedReports::pageLines(*opened).join(QLatin1Char('\n'));
        for (const QString& figure : figures) {
            const auto printed = std::any_of(opened->pages().pages.cbegin(), opened->pages().pages.cend(), [&](const ReportPage& page) {
                return std::any_of(page.texts.cbegin(), page.texts.cend(), [&](const PageText& run) { return run.text == figure; });
            });
            QVERIFY2(printed, qPrintable(figure + QStringLiteral(" is not printed whole:\n") + pages));
        }
        const QStringList stray = ShippedReports::strayFigures(*opened, 2);
        QVERIFY2(stray.isEmpty(), qPrintable(stray.join(QLatin1Char('\n'))));
        const QStringList cut = ShippedReports::cutTexts(*opened);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        const QStringList split = ShippedReports::splitFigures(*opened);
        QVERIFY2(split.isEmpty(), qPrintable(split.join(QLatin1Char('\n'))));
        const QStringList unreadable = ShippedReports::unreadableTexts(*opened);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QLatin1Char('\n'))));
    }

    // The exported workbook holds the whole report, its subreports too: every word and figure
    // each page prints, as often as the page prints it, stands in the sheet's cells as a
    // spreadsheet program shows them.
    void exportHoldsEveryPage_data() { nothingIsCut_data(); }
    void exportHoldsEveryPage()
    {
        const auto opened = runFetched();
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("export.xlsx"));
        opened->exportSpreadsheet(path);
        const SpreadsheetFile sheet(path);
        QHash<QString, int> inSheet;
        for (const QMap<int, SpreadsheetCell>& row : sheet.rows())
            for (const SpreadsheetCell& cell : row)
                for (const QString& word : wordsOf(cell.shown()))
                    ++inSheet[word];
        static const QRegularExpression pageFoot(QStringLiteral("^Page \\d+ of \\d+$"));
        QStringList missing;
        for (int page = 0; page < opened->pages().pageCount(); ++page) {
            QList<PageText> runs;
            for (const PageText& run : opened->pages().pages.at(page).texts)
                if (!pageFoot.match(run.text).hasMatch())
                    runs.append(run);
            QHash<QString, int> onPage;
            for (const QString& word : wordsOnPage(runs, inSheet))
                ++onPage[word];
            for (auto it = onPage.cbegin(); it != onPage.cend(); ++it)
                if (inSheet.value(it.key()) < it.value())
                    missing.append(QStringLiteral("page %1: \"%2\" %3 times, %4 in the sheet")
                                       .arg(page + 1).arg(it.key()).arg(it.value()).arg(inSheet.value(it.key())));
        }
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    // The logbooks print a plan's and a diagnosis's longest words whole, over the lines under
    // them at their column's width: every letter, in order, in the column.
    void longWordsPrintWhole_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QVariantList>("values");
        QTest::newRow("daily logbook") << "DailyAdmissionLogbook" << QVariantList{"02/29/2024", Address};
        QTest::newRow("logbook by period") << "AdmissionLogbookbyPeriod" << QVariantList{"02/28/2024", "03/03/2024", Address};
        QTest::newRow("logbook by range") << "DailyAdmissionLogbookRange" << QVariantList{"02/28/2024", "03/03/2024"};
    }
    void longWordsPrintWhole()
    {
        QFETCH(QString, report);
        QFETCH(QVariantList, values);
        const auto opened = Report::open(ShippedReports::path(report));
        opened->NameText = Name;
        opened->AddressText = Address;
        for (int i = 0; i < values.size(); ++i)
            opened->setParameterValue(i, values.at(i));
        opened->run(conn(), {Session, QStringLiteral("CLERK1"), QDateTime(QDate(2024, 3, 4), QTime(7, 30))});
        // A column's texts down its pages, put together without the line breaks and blanks.
        const auto column = [&](const QString& field) {
            double left = opened->definition().marginMm;
            for (const ReportColumn& c : opened->definition().columns) {
                if (c.field == field)
                    break;
                left += c.widthMm;
            }
            QString text;
            for (const ReportPage& page : opened->pages().pages) {
                QList<PageText> runs;
                for (const PageText& run : page.texts)
                    if (!run.bold && std::abs(run.rect.left() - left) < 0.01)
                        runs.append(run);
                std::sort(runs.begin(), runs.end(), [](const PageText& a, const PageText& b) { return a.rect.top() < b.rect.top(); });
                for (const PageText& run : runs)
                    text += run.text;
            }
            return text.remove(QLatin1Char(' '));
        };
        const QString plans = column(QStringLiteral("Plan"));
        QVERIFY2(plans.contains(QStringLiteral("CompanyLUZONPOWERCORPORATION")), qPrintable(plans));
        const QString diagnoses = column(QStringLiteral("AdmDiagnosis"));
        for (const char* word : {"PHACOEMULSIFICATION", "ESOPHAGOGASTRODUODENOSCOPY"})
            QVERIFY2(diagnoses.contains(QLatin1String(word)), qPrintable(diagnoses));
    }

    // A definition shipped without a row above would go unmeasured.
    void everyDefinitionIsMeasured()
    {
        QStringList measured;
        for (const Run& run : runs())
            measured.append(run.report);
        measured.removeDuplicates();
        measured.sort();
        QCOMPARE(measured, ShippedReports::names());
    }
};

namespace {

QList<Run> runs()
{
    QList<Run> runs;
    // The daily dialog, on 29 February.
    const QString day = QStringLiteral("02/29/2024");
    const QString dayYmd = QStringLiteral("2024/02/29");
    const QVariantList onDay{day};
    const auto proc = [](const char* name, const QVariantList& arguments) {
        return Call{QStringLiteral("Patient_Data..") + QLatin1String(name), arguments};
    };
    runs.append({"daily admission list", "DailyAdmissionList", {proc("sp_Adm_DailyAdmission", onDay)}, onDay});
    runs.append({"daily discharge list", "DailyDischargeList", {proc("sp_Adm_DailyDischarges", onDay)}, onDay});
    runs.append({"census by station", "CensusByStation",
                {proc("sp_Adm_CensusByStation", {dayYmd, ""}), proc("sp_Adm_CensusTotal", onDay)}, onDay, {{"Summary", onDay}}});
    runs.append({"census summary", "Summary", {}, onDay});
    runs.append({"census of all patients", "CensusAllPatient", {}, {day, ""}});
    runs.append({"grand census", "GrandCensus", {proc("sp_Adm_GrandCensus", {dayYmd})}, onDay});
    runs.append({"daily statistics", "Statistics", {proc("sp_Adm_Statistics", {day, day})},
                {"Report Date: " + day, "Daily Hospital Statistics", 1}, {{"DeathCounts", QVariantList{day, day}}}});
    runs.append({"deaths of the day", "DeathCounts", {}, {day, day}});
    runs.append({"room transfers of the day", "DailySummaryOfRoomTransfer", {}, onDay});
    runs.append({"reservations", "ListOfReservations", {}, onDay});
    runs.append({"daily logbook", "DailyAdmissionLogbook", {}, {day, Address}});
    runs.append({"narrative report", "NarrativeReport", {}, onDay,
                {{"Occupancy", onDay}, {"Doctors", QVariantList{"02/28/2024"}}}});
    runs.append({"occupancy of the day", "Occupancy", {}, onDay});
    runs.append({"doctors of the day before", "Doctors", {}, {"02/28/2024"}});
    runs.append({"financial status", "FinancialStatus", {}, {day, Address},
                {{"Occupany", onDay}, {"AdmissionType", onDay}, {"AccomodationAdult", onDay}, {"SCUAccomodation", onDay},
                 {"Summary", onDay}}});
    runs.append({"occupancy of the financial status", "Occupany", {}, onDay});
    runs.append({"admission types of the day", "AdmissionType", {}, onDay});
    runs.append({"adults outside critical care", "AccomodationAdult", {}, onDay});
    // Critical care held a patient at the end of 28 February, none at the end of the 29th.
    runs.append({"critical care", "SCUAccomodation", {}, {"02/28/2024"}});
    runs.append({"nursing statistics", "Nursing_Statistics", {}, onDay});
    runs.append({"patient cases of the day", "DailyPatientCaseReport", {}, {day, day, "P"}});
    runs.append({"census with deposits", "CensusWithDeposits", {}, {day, dayYmd}});
    runs.append({"admission summary", "Admission_Summary", {}, {day, dayYmd}});
    runs.append({"census by room status", "CensusByRoomStatus", {}, onDay});

    // The period dialog, 28 February to 3 March.
    const QString first = QStringLiteral("02/28/2024");
    const QString last = QStringLiteral("03/03/2024");
    const QVariantList period{first, last};
    runs.append({"statistics of a period", "Statistics", {proc("sp_Adm_Statistics", period)},
                {"for the period " + first + " to " + last, "Hospital Statistical Report", 5}, {{"DeathCounts", period}}});
    runs.append({"type of admission", "TypeOfAdmissionSummary", {}, period});
    runs.append({"walk-ins", "WalkIn", {}, period + QVariantList{Address}});
    runs.append({"revoked discharges", "RevokeDischarges", {}, period});
    runs.append({"absconded", "Absconded", {}, period});
    runs.append({"HMO patients, summary", "rptTotalMonthlyHMOPatients_Format2", {proc("sp_Adm_HMOCompany_Format2", period)},
                {"For the period of " + first + " to " + last}});
    runs.append({"HMO patients, detailed", "rptTotalMonthlyHMOPatients", {proc("sp_Adm_HMOCompany", period)},
                {"For the period of " + first + " to " + last}});
    runs.append({"transferred to another hospital", "TransfertoOtherHospital", {}, period});
    runs.append({"logbook by period", "AdmissionLogbookbyPeriod", {}, period + QVariantList{Address}});
    runs.append({"shifts", "StatisticByShifting", {}, period});
    runs.append({"newborns", "NewBornAdmissionList", {proc("sp_Adm_DailyAdmissionNewBorn", period)}, {first + "-" + last}});
    runs.append({"HMO LOA numbers", "HMOLOAMonitoringSummary", {}, period});
    runs.append({"admission list of a period", "DailyAdmissionList", {proc("sp_Adm_DailyAdmission", period)}, {first + "-" + last}});
    runs.append({"discharge list of a period", "DailyDischargeList", {proc("sp_Adm_DailyDischarges", period)}, {first + "-" + last}});
    runs.append({"census of HMO and company", "CensusHMOCompany", {}, period});
    runs.append({"statistics by station", "StatisticsByStation", {}, period});
    runs.append({"monthly summary of activities", "MonthlyCensus_SummaryOfActivities", {}, period});
    runs.append({"summary of activities", "SummaryOfActivities", {}, period + QVariantList{Address},
                {{"SummaryOfActivitiesPart1", period}, {"SummaryOfActivitiesPart2", period}}});
    runs.append({"admissions by service and plan", "SummaryOfActivitiesPart1", {}, period});
    runs.append({"discharges by service and result", "SummaryOfActivitiesPart2", {}, period});
    runs.append({"birthdays to come", "UpcommingPatientBdate", {}, period});
    runs.append({"doctors' patient load", "DoctorPatientLoadByPeriod", {}, period + QVariantList{Name, Address}});
    runs.append({"revoked admissions", "ListOfRevokeAdmission", {}, period});
    runs.append({"room transfers, one value", "DailySummaryOfRoomTransfer", {}, {first + "," + last}});
    runs.append({"room transfers, two values", "DailySummaryOfRoomTransfer", {}, {"02/29/2024", "03/01/2024"}});
    runs.append({"logbook by range", "DailyAdmissionLogbookRange", {}, period});
    runs.append({"watchers of a period", "WatchersListRange", {}, period});
    runs.append({"grand census of a period", "GrandCensusByRange", {}, period});
    runs.append({"census by station of a period", "CensusByStationByRange", {}, period});
    runs.append({"census by room of a period", "CensusByRoomByRange", {}, period});
    runs.append({"admission summary of a period", "Admission_SummaryByRange", {}, period});

    // The monthly dialog, February 2024.
    const QVariantList month{"02/01/2024", "02/29/2024"};
    const QString monthText = QStringLiteral("Report Month: February, 2024");
    runs.append({"monthly statistics", "Statistics", {proc("sp_Adm_Statistics", month)}, {monthText, "Mothly Statistical Report", 29},
                {{"DeathCounts", month}}});
    runs.append({"daily census, total and HMO", "DailyCensus_TotalHMO", {}, month});
    runs.append({"daily census by service", "DailyCensus_by_Service", {}, month});
    runs.append({"daily census by case type", "DailyCensus_by_PatientType", {}, month});
    runs.append({"summary of hospital statistics", "MonthlySummaryOfHospitalStatistics", {}, month});
    runs.append({"membership", "Membership", {proc("sp_Adm_Membership", month)}, {monthText, "Mothly Statistical Report", 29}});
    runs.append({"company and HMO by case type", "rptBreakdownByCompanyAndPatientClass", {}, month + QVariantList{Name, Address}});
    runs.append({"admissions by company", "rptAdmissionByCompany", {}, month + QVariantList{Name, Address}});
    runs.append({"services by doctor", "rptServiceByDoctor", {}, month});
    runs.append({"service patients", "rptTotalMonthlyServicePatients", {proc("sp_Adm_ServicePatients", month)}, {monthText}});
    runs.append({"walk-in patients", "rptTotalMonthlyWalkInPatients", {proc("sp_Adm_WalkInPatients", month)}, {monthText}});
    runs.append({"new and re-admissions", "rptTotalNewAdmissionAndReAdmission", {proc("sp_Adm_NewAdmissionAndReAdmission", month)},
                {monthText}});
    runs.append({"monthly logbook", "MonthlyAdmissionLogbook", {}, {month.first(), Address}});
    runs.append({"patient cases of the month", "MonthlyPatientCaseReport", {}, month + QVariantList{"P"}});
    runs.append({"summary of the logbook", "MonthlySummaryAdmLogbook", {}, month});
    runs.append({"doctors' involvement", "DoctorsInvolvement", {}, month + QVariantList{Address}});
    runs.append({"occupancy of the month", "OccupanyReport", {proc("sp_Adm_OccupanyReport", month)}, month + QVariantList{Address, 29}});
    runs.append({"PHIC members", "MonthlyMonitoringOfPhicMember", {}, month});
    runs.append({"HMO and company of the month", "CensusHMOCompany", {}, month});

    // The range, yearly and religion dialogs.
    runs.append({"admissions by clerk", "AdmissionStatisticsByUser", {}, period + QVariantList{""}});
    runs.append({"patients by area", "YearlyPatientPerArea", {proc("sp_adm_YearlyPatientPerArea", {"01/01/2024", "12/31/2024"})},
                {"01/01/2024", "12/31/2024", "Total Outcome of Treatment"}});
    runs.append({"patients of a religion", "Patient_By_Religion", {}, {"RC", "ROMAN CATHOLIC"}});

    // The main window's own reports, of the widest admissions.
    const QString dischargedName = QStringLiteral("DELA CRUZ-VILLANUEVA, JOSE MARIA ANTONIO BUENAVENTURA");
    const QString patientAddress = QStringLiteral("CEBU CITY, CEBU 6000");
    runs.append({"company list", "CompanyList", {proc("sp_Adm_CompanyList", {})}, {}});
    runs.append({"room availability", "RoomAvailability", {proc("sp_Adm_RoomAvailability", {})}, {}});
    runs.append({"doctors' patients", "DoctorPxList", {}, {"", "Wednesday, September 25, 2024, 12:00 AM"}});
    runs.append({"birthdays of the day", "Patient_WithBirthDays", {}, {Name, Address}, {}, QStringLiteral("Patient_Data"),
                QDateTime(QDate(2024, 2, 29), QTime(8, 0))});
    runs.append({"room transfers of an admission", "SummaryOfRoomTransfer", {proc("sp_Adm_SummaryOfRoomTransfer", {WidestIDNum})},
                {WidestIDNum}});
    runs.append({"old accounts", "ConfinementBalances", {}, {"2400018", "", "true", dischargedName, patientAddress}, {},
                QStringLiteral("Billing")});
    runs.append({"name tag", "rptNameTag", {}, {WidestIDNum}});
    runs.append({"discharge summary", "PatientDischargeSummary", {}, {WidestOutIDNum}});
    runs.append({"certification", "Certification", {}, {WidestIDNum}});
    runs.append({"room status", "rptRoomStatus", {}, {}});
    runs.append({"watchers now", "WatchersList", {}, {Address}});
    runs.append({"data sheet", "DataSheet", {proc("sp_Adm_PatientData", {WidestIDNum, "76Y", Session})},
                {Address, "DELA CRUZ-VILLANUEVA, MARIA CONCEPCION"}});
    runs.append({"user sessions", "listuserlogs", {}, {"3", "", ""}});
    runs.append({"balance check", "BalanceCheckReport", {}, {"2400018", dischargedName, patientAddress}});
    return runs;
}

} // namespace

} // namespace tst_reportwidths

KORVIS_TEST_MAIN(tst_reportwidths::tst_ReportWidths)
#include "tst_reportwidths.moc"
