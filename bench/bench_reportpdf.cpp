// Times a Daily Admission List of about a thousand pages written to PDF by the report engine,
// against the same text runs drawn bare with QPainter on a QPdfWriter (one font, no eliding, no
// lines).
//   bench_reportpdf                         SQLite in a temporary folder
//   bench_reportpdf postgres HOST USER DB   PostgreSQL (the six schemas of DB are dropped first)
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "core/ProgramFolders.h"
#include "platform/reporting/Report.h"
#include "platform/suite/Suite.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// About a thousand pages of 29 rows.
constexpr int Admissions = 29000;
// Each timing below is the fastest of this many runs.
constexpr int Runs = 3;
const QDateTime Day(QDate(2023, 6, 15), QTime(0, 0));

// Inserts all admissions in one transaction, then runs ANALYZE so the planner has statistics for
// the new rows.
void fill(Conn& conn)
{
    Suite::seedDemoData(conn);
    QSqlDatabase& db = conn.database();
    conn.BeginTrans();
    QSqlQuery master(db), admission(db);
    master.prepare(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) "
                                  "VALUES (?, ?, ?, 'M', 'F')"));
    admission.prepare(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, RoomID, ServiceID, "
                                     "AttendingDr1, PatientCode, HospPlan, AdmittingClerk) "
                                     "VALUES (?, ?, ?, ?, '1', 'D001', 'N', 'P', 'ADMIN')"));
    // Rooms are dealt out in turn by i % 10.
    const QStringList rooms{"101", "102", "103", "201", "202", "203", "301", "302", "ICU1", "ICU2"};
    for (int i = 0; i < Admissions; ++i) {
        // Each admission has its own master row, with a hospital number padded to eight digits: i
        // = 42 gives C00000042.
        const QString hosp = QStringLiteral("C%1").arg(i, 8, 10, QLatin1Char('0'));
        execBound(master, {hosp, QStringLiteral("LASTNAME%1").arg(i % 9973), QStringLiteral("FIRSTNAME%1").arg(i % 101)});
        execBound(admission, {QStringLiteral("Y%1").arg(i, 9, 10, QLatin1Char('0')), hosp,
                              SqlDate::bind(Day.addMSecs(qint64(i) * 86400000 / Admissions)), rooms[i % rooms.size()]});
    }
    conn.CommitTrans();
    conn.execute(QStringLiteral("ANALYZE"));
}

// The page model's text runs drawn as plainly as Qt allows: the run's place and text, one font.
void drawBare(const PageModel& pages, const QString& path)
{
    QFile file(path);
    // Without the file there is nothing to time, so the run aborts here.
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    QPdfWriter pdf(&file);
    pdf.setPageLayout(pages.layout);
    pdf.setResolution(300);
    QPainter painter(&pdf);
    // Device pixels per millimetre: at 300 dots per inch, 300 / 25.4, about 11.81.
    const double perMm = pdf.logicalDpiX() / 25.4;
    QFont font(QStringLiteral("DejaVu Sans"));
    // A 9-point font: 9/72 inch is 3.175 mm, times 11.81 gives 37.5, rounded to 38 pixels.
    font.setPixelSize(int(std::lround(9 / 72.0 * 25.4 * perMm)));
    painter.setFont(font);
    for (int i = 0; i < pages.pageCount(); ++i) {
        // The writer already has its first page open, so a new page starts only before the second
        // and later pages.
        if (i > 0)
            pdf.newPage();
        for (const PageText& run : pages.pages.at(i).texts) {
            const QRectF mm = run.rect;
            // The page model holds each run's box in millimetres, scaled here to pixels; every run
            // is drawn on a single line, centred vertically.
            painter.drawText(QRectF(mm.left() * perMm, mm.top() * perMm, mm.width() * perMm, mm.height() * perMm),
                             int(run.alignment | Qt::AlignVCenter) | Qt::TextSingleLine, run.text);
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return runBenchmark([&] {
        QTemporaryDir folder;
        auto conn = openBenchDatabase(argc, argv, folder);
        conn->setLogSequence(1);
        fillTimed(*conn, fill, QStringLiteral("%1 admissions on one day").arg(Admissions));

        const QString definition = ShippedDataFolder() + QStringLiteral("/REPORTS/DailyAdmissionList.rpt");
        const QString enginePdf = folder.filePath(QStringLiteral("engine.pdf"));
        const QString barePdf = folder.filePath(QStringLiteral("bare.pdf"));
        std::shared_ptr<Report> report;
        // Every run opens the definition anew and lays it out, so the layout time includes reading
        // the definition; report keeps the last run's result for writing.
        const double laidOut = bestOf(Runs, [&] {
            return elapsedMs([&] {
                report = Report::open(definition);
                report->setParameterValue(0, Day.date().toString(QStringLiteral("MM/dd/yyyy")));
                report->run(*conn, {1, QStringLiteral("ADMIN"), QDateTime::currentDateTime()});
            });
        });
        const int pages = report->pages().pageCount();
        // The engine's writing and the bare drawing start from the same laid-out pages.
        const double written = bestOf(Runs, [&] { return elapsedMs([&] { report->writePdf(enginePdf); }); });
        const double bare = bestOf(Runs, [&] { return elapsedMs([&] { drawBare(report->pages(), barePdf); }); });
        std::printf("Daily Admission List: %d pages   laid out %8.0f ms\n", pages, laidOut);
        // Pages per second is pages times 1000 over the milliseconds: 1000 pages in 2000 ms gives
        // 500.
        std::printf("to PDF   engine %8.0f ms (%6.1f pages/s)   bare drawing %8.0f ms (%6.1f pages/s)   ratio %.2f\n", written,
                    pages * 1000.0 / written, bare, pages * 1000.0 / bare, written / bare);
        // The whole cost to the clerk is layout plus writing, summed from the two best times.
        std::printf("OK to PDF (layout and writing) %8.0f ms (%6.1f pages/s)\n", laidOut + written, pages * 1000.0 / (laidOut + written));
    });
}
