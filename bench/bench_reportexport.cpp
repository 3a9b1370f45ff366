// Times the spreadsheet export of a Census Report by Station with its summary of the day, of N
// patients confined and of 8N, and checks that the time grows with the rows: the run fails when
// eight times the rows take more than twice eight times as long.
//   bench_reportexport                         SQLite in a temporary folder
//   bench_reportexport postgres HOST USER DB   PostgreSQL (the six schemas of DB are dropped first)
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "core/ProgramFolders.h"
#include "platform/reporting/Report.h"
#include "platform/suite/Suite.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>

namespace {

constexpr int Confined = 2000;
constexpr int Growth = 8;
// Linear growth takes about Growth times as long; a time that grows with the square of the rows
// takes about Growth times that again.
constexpr double MostRatio = 2.0 * Growth;
constexpr int Runs = 3;
// N patients confined at the end of the first day, 8N (and none of the first) at the end of the second.
const QDate FirstDay(2023, 6, 14);
const QDate SecondDay = FirstDay.addDays(1);

void fill(Conn& conn)
{
    Suite::seedDemoData(conn);
    QSqlDatabase& db = conn.database();
    conn.BeginTrans();
    QSqlQuery master(db), admission(db);
    master.prepare(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES (?, ?, ?, 'M')"));
    admission.prepare(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, ServiceID, "
                                     "AttendingDr1, PatientCode, HospPlan, MedicareType, ResultID, DispositionID) "
                                     "VALUES (?, ?, ?, ?, ?, '1', 'D001', 'N', 'P', 'NN', '2', '1')"));
    const QStringList rooms{"101", "102", "103", "201", "202", "203", "301", "302", "ICU1", "ICU2"};
    for (int i = 0; i < Confined * (1 + Growth); ++i) {
        const QString hosp = QStringLiteral("C%1").arg(i, 8, 10, QLatin1Char('0'));
        execBound(master, {hosp, QStringLiteral("LASTNAME%1").arg(i % 9973), QStringLiteral("FIRSTNAME%1").arg(i % 101)});
        // Admitted on a day at eight, discharged the day after at ten.
        const QDate day = i < Confined ? FirstDay : SecondDay;
        execBound(admission, {QStringLiteral("Y%1").arg(i, 9, 10, QLatin1Char('0')), hosp, SqlDate::bind(QDateTime(day, QTime(8, 0))),
                              SqlDate::bind(QDateTime(day.addDays(1), QTime(10, 0))), rooms[i % rooms.size()]});
    }
    conn.CommitTrans();
    conn.execute(QStringLiteral("ANALYZE"));
}

// The census of the day run as its dialog runs it, then its export timed; the rows it lists.
double exportMs(Conn& conn, const QDate& day, const QString& path, int& rows)
{
    auto report = Report::open(ShippedDataFolder() + QStringLiteral("/REPORTS/CensusByStation.rpt"));
    const QString value = day.toString(QStringLiteral("MM/dd/yyyy"));
    report->setParameterValue(0, value);
    report->subreport(QStringLiteral("Summary")).setParameterValue(0, value);
    report->run(conn, {1, QStringLiteral("ADMIN"), QDateTime(SecondDay.addDays(2), QTime(9, 0))});
    rows = report->rows().RecordCount();
    return bestOf(Runs, [&] { return elapsedMs([&] { report->exportSpreadsheet(path); }); });
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return runBenchmark([&] {
        QTemporaryDir folder;
        auto conn = openBenchDatabase(argc, argv, folder);
        conn->setLogSequence(1);
        fillTimed(*conn, fill, QStringLiteral("%1 patients confined on one day, %2 on the next").arg(Confined).arg(Confined * Growth));

        const QString path = folder.filePath(QStringLiteral("census.xlsx"));
        int fewRows = 0;
        int manyRows = 0;
        const double few = exportMs(*conn, FirstDay, path, fewRows);
        const double many = exportMs(*conn, SecondDay, path, manyRows);
        const double ratio = many / few;
        std::printf("Census Report by Station to a spreadsheet   %6d rows %8.1f ms   %6d rows %8.1f ms   ratio %.2f (rows %dx, at most %.0f)\n",
                    fewRows, few, manyRows, many, ratio, Growth, MostRatio);
        std::fflush(stdout);
        if (fewRows != Confined || manyRows != Confined * Growth)
            throw std::runtime_error("the census lists another number of patients than the stand-in holds");
        if (ratio > MostRatio)
            throw std::runtime_error(QStringLiteral("the export grows faster than its rows: %1 times the rows took %2 times as long")
                                         .arg(Growth)
                                         .arg(ratio, 0, 'f', 1)
                                         .toStdString());
    });
}
