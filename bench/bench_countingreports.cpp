// Times the census and statistics reports from the OK of their dialog to laid-out pages
// (painting excluded), against each definition's statement run bare through Qt SQL, on a stand-in
// with a year of 50,000 admissions (about 600 confined a day, a fifth moved once to another room).
//   bench_countingreports                         SQLite in a temporary folder
//   bench_countingreports postgres HOST USER DB   PostgreSQL (the six schemas of DB are dropped first)
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "core/ProgramFolders.h"
#include "platform/reporting/Report.h"
#include "platform/suite/CountingWords.h"
#include "platform/suite/Schema.h"
#include "platform/suite/Suite.h"
#include "reports/frmReportMonth.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int Admissions = 50000;
constexpr int Runs = 5;
const QDateTime YearStart(QDate(2023, 1, 1), QTime(0, 0));
// The reports' moment: after the year the stand-in holds.
const QDateTime Printed(QDate(2024, 1, 2), QTime(9, 0));

void fill(Conn& conn)
{
    Suite::seedDemoData(conn);
    QSqlDatabase& db = conn.database();
    conn.BeginTrans();
    QSqlQuery master(db), admission(db), transfer(db);
    master.prepare(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES (?, ?, ?, 'M')"));
    admission.prepare(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, ServiceID, "
                                     "AttendingDr1, PatientCode, HospPlan, MedicareType, ResultID, DispositionID) "
                                     "VALUES (?, ?, ?, ?, ?, '1', 'D001', 'N', 'P', 'NN', ?, '1')"));
    transfer.prepare(QStringLiteral("INSERT INTO Patient_Data.tbAdmRoomTransfer (IDNum, OldRoomID, NewRoomID, TransferDate) VALUES (?, ?, ?, ?)"));
    const QStringList rooms{"101", "102", "103", "201", "202", "203", "301", "302", "ICU1", "ICU2"};
    for (int i = 0; i < Admissions; ++i) {
        const QString id = QStringLiteral("Y%1").arg(i, 9, 10, QLatin1Char('0'));
        const QString hosp = QStringLiteral("C%1").arg(i, 8, 10, QLatin1Char('0'));
        execBound(master, {hosp, QStringLiteral("LAST%1").arg(i % 9973), QStringLiteral("FIRST%1").arg(i % 101)});
        // Spread over the year; stays of 1 to 8 days, about 4.4 on average.
        const QDateTime admitted = YearStart.addSecs(qint64(i) * 365 * 86400 / Admissions);
        const QDateTime discharged = admitted.addSecs(qint64(1 + (i * 7) % 8) * 86400 - 3600 + (i % 5) * 1800);
        const QString room = rooms[i % rooms.size()];
        execBound(admission, {id, hosp, SqlDate::bind(admitted), SqlDate::bind(discharged), room,
                              i % 97 == 0 ? QStringLiteral("4") : QStringLiteral("2")});
        if (i % 5 == 0)
            execBound(transfer, {id, room, rooms[(i + 3) % rooms.size()], SqlDate::bind(admitted.addSecs(20 * 3600))});
    }
    conn.CommitTrans();
    conn.execute(QStringLiteral("ANALYZE"));
}

// The definition's statements (its own and its subreports') through Qt SQL with the values the
// report binds; rows are the main statement's.
double directMs(Conn& conn, const Report& report, const QVariantMap& values, int& rows)
{
    QList<const ReportDefinition*> definitions{&report.definition()};
    for (const ReportSubreport& sub : report.definition().subreports)
        definitions.append(sub.body.get());
    double total = 0;
    for (const ReportDefinition* def : definitions) {
        const PositionalStatement statement = positionalStatement(CountingWords::expand(def->query, conn.engine()));
        ListQuery q;
        q.sql = statement.sql;
        q.values = statement.bound(values);
        int read = 0;
        total += directMs(conn, q, read);
        if (def == definitions.first())
            rows = read;
    }
    return total;
}

// The report as its dialog opens it: the values of the report and those of its subreports.
void compare(const char* label, Conn& conn, const QString& name, const QVariantList& values, const QVariantList& subreportValues,
             const QVariantMap& bound, const std::function<void()>& prepare)
{
    const QString path = ShippedDataFolder() + QStringLiteral("/REPORTS/%1.rpt").arg(name);
    int pages = 0;
    const double opened = bestOf(Runs, [&] {
        return elapsedMs([&] {
            prepare();
            auto report = Report::open(path);
            for (int i = 0; i < values.size(); ++i)
                report->setParameterValue(i, values.at(i));
            for (const ReportSubreport& sub : report->definition().subreports)
                for (int i = 0; i < subreportValues.size(); ++i)
                    report->subreport(sub.name).setParameterValue(i, subreportValues.at(i));
            report->run(conn, {1, QStringLiteral("ADMIN"), Printed});
            pages = report->pages().pageCount();
        });
    });
    int rows = 0;
    const auto report = Report::open(path);
    const double direct = bestOf(Runs, [&] { return directMs(conn, *report, bound, rows); });
    std::printf("%-34s rows %5d pages %3d   report %8.2f ms   direct %8.2f ms   ratio %.2f\n", label, rows, pages, opened, direct,
                opened / direct);
    std::fflush(stdout);
}

// What the counting step adds to building a fresh database (every test case builds one): the
// schema up to the step before it, then the step itself.
void timeSchemaBuild(int argc, char* argv[])
{
    const bool postgres = argc >= 5 && QLatin1String(argv[1]) == QLatin1String("postgres");
    double before = 1e18;
    double step = 1e18;
    for (int run = 0; run < 3; ++run) {
        QTemporaryDir folder;
        std::unique_ptr<Conn> conn;
        if (postgres) {
            conn = openBenchDatabase(argc, argv, folder);
            for (const QString& schema : suiteDatabases())
                conn->execute(QStringLiteral("DROP SCHEMA IF EXISTS ") + schema + QStringLiteral(" CASCADE"));
        } else {
            ConnectionSettings settings;
            settings.dataFolder = folder.path();
            conn = Conn::open(settings);
        }
        before = std::min(before, elapsedMs([&] { Schema::upgrade(*conn, schemaCounting().version - 1); }));
        step = std::min(step, elapsedMs([&] { Schema::upgrade(*conn, schemaCounting().version); }));
    }
    std::printf("fresh schema up to step %d %8.2f ms   the counting step %8.2f ms\n", schemaCounting().version - 1, before, step);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return runBenchmark([&] {
        timeSchemaBuild(argc, argv);
        QTemporaryDir folder;
        auto conn = openBenchDatabase(argc, argv, folder);
        conn->setLogSequence(1);
        fillTimed(*conn, fill, QStringLiteral("%1 admissions in 2023, a fifth moved once").arg(Admissions));

        // As the daily census dialog gives them: the day, to the report and its summary.
        const QDate day(2023, 6, 15);
        const QVariantList dayValues{QStringLiteral("06/15/2023")};
        const QVariant printedTo = SqlDate::bind(Printed.date().addDays(1));
        compare("Census Report by Station, a day", *conn, QStringLiteral("CensusByStation"), dayValues, dayValues,
                {{QStringLiteral("day_from"), SqlDate::bind(day)},
                 {QStringLiteral("day_to"), SqlDate::bind(day.addDays(1))},
                 {QStringLiteral("printed_to"), printedTo}},
                [] {});
        // As the monthly dialog gives them: the month's text, title and days; the first and last
        // day to the death list.
        const ReportMonth month = reportMonthOf(day);
        compare("Statistics, a month", *conn, QStringLiteral("Statistics"),
                {month.monthText, QStringLiteral("Mothly Statistical Report"), month.dayCount}, {month.firstDay, month.lastDay},
                {{QStringLiteral("session"), 1},
                 {QStringLiteral("printed_to"), printedTo},
                 {QStringLiteral("first_from"), SqlDate::bind(QDate(2023, 6, 1))},
                 {QStringLiteral("last_to"), SqlDate::bind(QDate(2023, 7, 1))}},
                [&] {
                    conn->proc(QStringLiteral("Patient_Data..sp_Adm_Statistics"), {month.firstDay, month.lastDay});
                });
    });
}
