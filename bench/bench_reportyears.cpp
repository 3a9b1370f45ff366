// Every shipped report as the clerk opens it, on a hospital of one year and on one of ten years
// (bench/YearsHospital.h): what a report costs must follow the period asked, not the years kept,
// nor how long ago the period was.
//   bench_reportyears [--only REGEX] [--keep FOLDER] [--years-only 1|10 | --back-only]
//                     [postgres HOST USER DB]
// Each road of the road test (tests/support/ReportRoads.h) is taken as the clerk takes it: the
// command, the dialog given its dates, OK, until the laid-out report reaches the viewer. A date
// dialog asks for a day of the last full month, the month dialog for that month, the period
// dialog for that month and for this calendar year, the range and year dialogs for this calendar
// year; a report without dates runs once. The table gives each case's times on both hospitals,
// their ratio and the line the ten-year time must keep: 1 s for a day and for a report without
// dates, 2 s for a month, 10 s for a year. A statement is stopped at 120 s, PostgreSQL's time-out
// as the program sets it, which the bench holds SQLite to as well: the case is then over its line.
// Also timed on both: the main window's patient list, the master search and the room check.
// On the ten-year hospital every case with dates is timed again with the dialog's dates moved
// back one, four and eight whole years, printed at the same moment: a records office's past
// periods. A second table gives each beside the present period's time with their ratio; a case
// years back is held to the same line, and to at most 3 times the present time (or 0.1 s more);
// the present period, to at most 3 times the same period a year back (or 0.1 s more).
//   --only REGEX       only the roads whose definition or command (or dialog key) matches
//   --keep FOLDER      SQLite: the ten-year hospital is built in FOLDER and left there, or reused
//                      when FOLDER holds it already; PostgreSQL (FOLDER unused): the ten-year
//                      hospital, built last, stays in the database, and is reused when it is
//                      the only one timed
//   --years-only N     only the hospital of N years (1 or 10), for the present periods alone; its
//                      times are then held to the lines
//   --back-only        only the ten-year hospital's table of years back (the present periods and
//                      the same ones back), without the one-year hospital and the windows
// The exit status is 1 when a case is over its line, a case years back over 3 times its present
// time, a present time over 3 times the same case a year back, or any step failed.
#include "YearsHospital.h"

#include "BenchTiming.h"
#include "ReportRoads.h"
#include "ScriptedPrompt.h"
#include "ShippedReports.h"
#include "admission/intake/frmMasterSearch.h"
#include "core/RoomCheck.h"
#include "core/Session.h"
#include "mainwindow/frmMainNew.h"
#include "platform/reporting/Report.h"
#include "platform/suite/DischargeRecords.h"
#include "platform/suite/Suite.h"
#include "platform/ui/OptionButtons.h"
#include "reports/frmReportDate.h"
#include "reports/frmReportMonth.h"
#include "reports/frmReportPeriod.h"
#include "reports/frmReportRange.h"
#include "reports/frmReportYear.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QSqlDriver>
#include <QTableView>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace {

// The program's statement time-out (core/Startup).
constexpr int TimeoutSeconds = 120;
// A case quicker than this is run three times and its fastest run kept.
constexpr double RepeatBelowMs = 1000;
// The whole years a period is moved back on the ten-year hospital, and how much slower than the
// present period it may then be: so many times, unless by no more than the slack.
constexpr std::array<int, 3> YearsBack{1, 4, 8};
constexpr double BackTimesAllowed = 3;
constexpr double BackSlackMs = 100;

// "1, 4 and 8"
QString yearsBackText()
{
    QStringList years;
    for (int back : YearsBack)
        years << QString::number(back);
    return years.mid(0, years.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + years.last();
}

struct Options
{
    QString only;
    QString keep;
    int yearsOnly = 0;
    bool backOnly = false;
    QStringList database;   // "postgres HOST USER DB", or empty for SQLite
};

Options parse(const QStringList& args)
{
    Options o;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--only") && i + 1 < args.size())
            o.only = args[++i];
        else if (a == QLatin1String("--keep") && i + 1 < args.size())
            o.keep = args[++i];
        else if (a == QLatin1String("--years-only") && i + 1 < args.size())
            o.yearsOnly = args[++i].toInt();
        else if (a == QLatin1String("--back-only"))
            o.backOnly = true;
        else
            o.database << a;
    }
    if (o.yearsOnly != 0 && o.yearsOnly != 1 && o.yearsOnly != 10)
        throw std::runtime_error("--years-only takes 1 or 10");
    if (o.backOnly && o.yearsOnly != 0)
        throw std::runtime_error("--back-only times the ten-year hospital alone: give it without --years-only");
    return o;
}

// The databases of the hospital of so many years: built, or the kept ten-year one reused.
std::unique_ptr<Conn> openHospital(const Options& o, int years, const QTemporaryDir& scratch)
{
    const bool kept = years == 10 && !o.keep.isEmpty();
    ConnectionSettings settings;
    const bool postgres = o.database.size() >= 4 && o.database.first() == QLatin1String("postgres");
    const auto dropSchemas = [&settings] {
        auto cleaner = Conn::open(settings);
        cleaner->execute(QStringLiteral("SET client_min_messages = warning"));
        for (const QString& schema : suiteDatabases())
            cleaner->execute(QStringLiteral("DROP SCHEMA IF EXISTS ") + schema + QStringLiteral(" CASCADE"));
    };
    if (postgres) {
        settings.engine = Engine::PostgreSQL;
        settings.host = o.database.at(1);
        settings.user = o.database.at(2);
        settings.database = o.database.at(3);
        if (!kept)
            dropSchemas();
    } else {
        settings.dataFolder = kept ? QFileInfo(o.keep).absoluteFilePath() : scratch.path();
        QDir().mkpath(settings.dataFolder);
    }
    std::unique_ptr<Conn> conn = Suite::open(settings);
    const QString where = postgres ? settings.database : settings.dataFolder;
    if (kept) {
        if (const auto size = YearsHospital::held(*conn, years)) {
            std::printf("%d years, kept in %s: %s\n", years, qPrintable(where), qPrintable(size->text()));
            std::fflush(stdout);
            return conn;
        }
        if (!Suite::isEmpty(*conn)) {
            if (!postgres)
                throw std::runtime_error(qPrintable(QStringLiteral("%1 holds databases without the whole ten-year hospital: "
                                                                   "empty the folder or name another").arg(where)));
            conn.reset();
            dropSchemas();
            conn = Suite::open(settings);
        }
    }
    YearsHospital::Size size;
    const double ms = elapsedMs([&] { size = YearsHospital::fill(*conn, years); });
    std::printf("%d year%s from %s, built in %.1f s%s: %s\n", years, years == 1 ? "" : "s",
                qPrintable(YearsHospital::since(years).toString(Qt::ISODate)), ms / 1000.0,
                kept ? qPrintable(QStringLiteral(" and kept in ") + where) : "", qPrintable(size.text()));
    std::fflush(stdout);
    return conn;
}

// SQLite has no statement time-out: a statement that runs past it is interrupted, as
// PostgreSQL's time-out ends one there.
class SQLiteTimeout
{
public:
    explicit SQLiteTimeout(Conn& conn)
    {
        if (conn.engine() != Engine::SQLite)
            return;
        const QVariant handle = conn.database().driver()->handle();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            m_db = *static_cast<sqlite3* const*>(handle.constData());
        if (!m_db)
            throw std::runtime_error("the SQLite driver gave no connection to time");
        m_started.start();
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &SQLiteTimeout::started, this);
        sqlite3_progress_handler(m_db, 10000, &SQLiteTimeout::overdue, this);
    }
    ~SQLiteTimeout()
    {
        if (!m_db)
            return;
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
        sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
    }
    SQLiteTimeout(const SQLiteTimeout&) = delete;
    SQLiteTimeout& operator=(const SQLiteTimeout&) = delete;

private:
    static int started(unsigned, void* self, void*, void*)
    {
        static_cast<SQLiteTimeout*>(self)->m_started.start();
        return 0;
    }
    static int overdue(void* self) { return static_cast<SQLiteTimeout*>(self)->m_started.elapsed() > TimeoutSeconds * 1000 ? 1 : 0; }

    sqlite3* m_db = nullptr;
    QElapsedTimer m_started;
};

struct Period
{
    enum Kind { Day, Month, Year, None };
    Kind kind;
    QDate first;
    QDate last;
    double lineSeconds;

    QString name() const
    {
        switch (kind) {
        case Day:
            return QStringLiteral("day ") + first.toString(Qt::ISODate);
        case Month:
            return QStringLiteral("month ") + first.toString(QStringLiteral("yyyy-MM"));
        case Year:
            return QStringLiteral("year %1").arg(first.year());
        case None:
            break;
        }
        return QStringLiteral("-");
    }
    // The same period so many whole years before, held to the same line.
    Period back(int years) const { return {kind, first.addYears(-years), last.addYears(-years), lineSeconds}; }
};

// The last full month, a day in it, this calendar year; and no period.
struct Periods
{
    Period day, month, year, none;
    Periods()
    {
        const QDate today = YearsHospital::now().date();
        const QDate monthFirst = QDate(today.year(), today.month(), 1).addMonths(-1);
        const QDate monthLast = monthFirst.addMonths(1).addDays(-1);
        day = {Period::Day, monthFirst.addDays(14), monthFirst.addDays(14), 1};
        month = {Period::Month, monthFirst, monthLast, 2};
        year = {Period::Year, QDate(today.year(), 1, 1), QDate(today.year(), 12, 31), 10};
        none = {Period::None, {}, {}, 1};
    }
    QList<const Period*> of(const QString& window) const
    {
        if (window == QLatin1String(ReportRoads::Date))
            return {&day};
        if (window == QLatin1String(ReportRoads::Month))
            return {&month};
        if (window == QLatin1String(ReportRoads::Period))
            return {&month, &year};
        if (window == QLatin1String(ReportRoads::Range) || window == QLatin1String(ReportRoads::Year))
            return {&year};
        return {&none};
    }
};

struct Case
{
    ReportRoads::RoadCase road;
    Period period;

    // The case with its dates moved back so many years; a report without dates has none to move.
    std::optional<Case> back(int years) const
    {
        if (period.kind == Period::None)
            return std::nullopt;
        return Case{road, period.back(years)};
    }
};

QList<Case> casesOf(const Periods& periods, const QString& only)
{
    const QRegularExpression matching(only);
    if (!matching.isValid())
        throw std::runtime_error(qPrintable(QStringLiteral("--only: ") + matching.errorString()));
    QList<Case> cases;
    for (const ReportRoads::RoadCase& road : ReportRoads::everyRoadCase()) {
        if (!only.isEmpty() && !matching.match(road.report).hasMatch() && !matching.match(road.name).hasMatch())
            continue;
        for (const Period* period : periods.of(road.window))
            cases.append({road, *period});
    }
    return cases;
}

// The dialog's own dates set to the period.
void setPeriod(QWidget& dialog, const Period& period)
{
    const QString name = dialog.objectName();
    if (name == QLatin1String(ReportRoads::Date))
        static_cast<frmReportDate&>(dialog).dtpReportDate->setDate(period.first);
    else if (name == QLatin1String(ReportRoads::Month))
        static_cast<frmReportMonth&>(dialog).dtpReportDate->setDate(period.first);
    else if (name == QLatin1String(ReportRoads::Period)) {
        auto& w = static_cast<frmReportPeriod&>(dialog);
        w.dtpPeriod[0].setDate(period.first);
        w.dtpPeriod[1].setDate(period.last);
    } else if (name == QLatin1String(ReportRoads::Range)) {
        auto& w = static_cast<frmReportRange&>(dialog);
        w.dtpReportDate->setDate(period.first);
        w.dtpEndDate->setDate(period.last);
    } else if (name == QLatin1String(ReportRoads::Year))
        static_cast<frmReportYear&>(dialog).dtpReportMonth->setDate(period.first);
}

// A case's time on one hospital: the fastest run, or what stopped it.
struct Timing
{
    double ms = -1;          // -1: not timed
    int rows = 0;            // the report's own rows, its subreports' aside
    bool stopped = false;    // ended by the time-out
    QString failure;
};

// One run of the road: from the command to the report laid out in the viewer.
Timing runOnce(Conn& conn, const Case& c, const QString& patient)
{
    ScriptedPrompt prompts;
    QStringList failures;
    prompts.setFailureHandler([&failures](const QString& message) { failures << message; });
    Timing t;
    QString viewed;
    SQLiteTimeout timeout(conn);
    QElapsedTimer timer;
    timer.start();
    const QString stopped = ReportRoads::take(
        prompts, c.road, patient,
        [&](QWidget& dialog) {
            setPeriod(dialog, c.period);
            if (!ReportRoads::pressOk(dialog))
                failures << QStringLiteral("no OK known for %1").arg(dialog.objectName());
            // A report that could not run leaves the clerk at the dialog.
            if (auto* form = qobject_cast<FormBase*>(&dialog); form && form->isLoaded())
                form->Unload();
        },
        [&](QDialog& viewer) {
            t.ms = double(timer.nsecsElapsed()) / 1e6;
            if (const std::shared_ptr<Report> report = session().CurrentReport) {
                viewed = report->definition().name;
                t.rows = report->rows().RecordCount();
            }
            viewer.close();
        });
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    if (!stopped.isEmpty())
        failures << stopped;
    prompts.verify();
    if (t.ms >= 0 && viewed != c.road.report)
        failures << QStringLiteral("the viewer showed %1").arg(viewed);
    if (!failures.isEmpty()) {
        t.stopped = elapsed >= TimeoutSeconds * 1000.0 * 0.99;
        t.ms = t.stopped ? elapsed : -1;
        t.failure = failures.join(QStringLiteral("; ")).simplified();
    }
    return t;
}

Timing timeCase(Conn& conn, const Case& c, const QString& patient)
{
    Timing best = runOnce(conn, c, patient);
    for (int run = 1; run < 3 && best.failure.isEmpty() && best.ms < RepeatBelowMs; ++run) {
        const Timing again = runOnce(conn, c, patient);
        if (!again.failure.isEmpty())
            return again;
        best.ms = std::min(best.ms, again.ms);
    }
    return best;
}

// The patient whose old accounts the confinement balances show: of those who went home owing,
// the one with most admissions.
QString returningPatient(Conn& conn)
{
    const Recordset rs = conn.query(QStringLiteral(
        "SELECT p.HospNum, COUNT(*) AS Admissions FROM Patient_Data.tbPatient p "
        "WHERE p.DcrDate IS NOT NULL AND p.HospNum IN (SELECT e.HospNum FROM Billing.tbAccountEntry e "
        "GROUP BY e.IDNum, e.HospNum HAVING SUM(e.Amount) > 0) "
        "GROUP BY p.HospNum ORDER BY COUNT(*) DESC, p.HospNum"));
    if (rs.isEmpty())
        throw std::runtime_error("no patient of the hospital went home owing");
    return rs.text(QStringLiteral("HospNum"));
}

// The main list's row the commands of the highlighted admission read (the summary of its room
// transfers): a confined patient who was moved.
void selectMovedPatient(Conn& conn, frmMainNew& w)
{
    QSet<QString> moved;
    const Recordset rs = conn.query(QStringLiteral("SELECT p.IDNum FROM Patient_Data.tbPatient p WHERE p.DcrDate IS NULL AND EXISTS "
                                                   "(SELECT 1 FROM Patient_Data.tbAdmRoomTransfer t WHERE t.IDNum = p.IDNum)"));
    for (const QVariantList& row : rs.rows())
        moved.insert(row.first().toString());
    const QAbstractItemModel& list = *w.grdPatient->model();
    for (int row = 0; row < list.rowCount(); ++row)
        for (int column = 0; column < list.columnCount(); ++column)
            if (moved.contains(list.index(row, column).data().toString().trimmed())) {
                w.grdPatient->setCurrentIndex(list.index(row, column));
                return;
            }
    throw std::runtime_error("the main list shows no confined patient who was moved");
}

// The main window's list, the master search and the room check, each the fastest of three runs.
QMap<QString, double> timeWindows(Conn& conn, const QString& patient)
{
    QMap<QString, double> ms;
    frmMainNew& w = FormBase::shared<frmMainNew>();
    w.Load();
    selectMovedPatient(conn, w);
    ms[QStringLiteral("patient list of the main window")] = bestOf(3, [&] {
        return elapsedMs([&] { w.LoadPatientList(QStringLiteral("Refresh"), QStringLiteral("N"), QStringLiteral("1")); });
    });

    frmMasterSearch& search = FormBase::shared<frmMasterSearch>();
    search.setReturnColumn(3);
    search.Load();
    search.txtName[0].setText(QStringLiteral("SAN"));
    ms[QStringLiteral("master search, last-name prefix SAN")] =
        bestOf(3, [&] { return elapsedMs([&] { search.Proc_PatientSubSearch(); }); });
    // The patient with most admissions, by surname, sex and birth date.
    const Recordset known = conn.query(QStringLiteral("SELECT LastName, Sex, BirthDate FROM Patient_Data.tbMaster WHERE HospNum = ?"),
                                       {patient});
    search.txtName[0].setText(known.textOrEmpty(QStringLiteral("LastName")));
    selectOption(search.Option1, known.textOrEmpty(QStringLiteral("Sex")) == QLatin1String("M") ? 0 : 1);
    search.txtBirthDate->setText(known.date(QStringLiteral("BirthDate")).toString(QStringLiteral("MM/dd/yyyy")));
    ms[QStringLiteral("master search, surname, sex, birth date")] =
        bestOf(3, [&] { return elapsedMs([&] { search.Proc_ShowMainGrid(); }); });
    search.Unload();

    // A ward of the generated hospital, and an empty room of it (none of them reserved now),
    // which the check passes without a question.
    const QString ward = QStringLiteral("1W01");
    ms[QStringLiteral("free beds of ward 1W01")] = bestOf(3, [&] { return elapsedMs([&] { DischargeRecords::freeBeds(conn, ward); }); });
    const Recordset empty = conn.query(QStringLiteral("SELECT RoomID FROM Build_File.tbCoRoom WHERE StationID IN ('6', '7', '8', '9') "
                                                     "AND RoomStatus = 'A' AND BedsLeft = BedCapacity ORDER BY BedCapacity DESC, RoomID"));
    if (empty.isEmpty())
        throw std::runtime_error("the hospital has no empty room to check");
    const QString emptyRoom = empty.text(QStringLiteral("RoomID"));
    ms[QStringLiteral("room check of an empty room")] =
        bestOf(3, [&] {
            RoomCheckNote note;
            return elapsedMs([&] { CheckRoomAvailability(emptyRoom, QString(), note); });
        });
    return ms;
}

// The environment of a workstation of its own: a home, its settings and the shipped definitions
// with a site folder without a customized copy.
void useOwnHome(const QTemporaryDir& home)
{
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("KORVIS_DATA_FOLDER",
            QFile::encodeName(QFileInfo(ShippedReports::path(QStringLiteral("Statistics"))).dir().absolutePath() + QStringLiteral("/..")));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath(QStringLiteral("settings")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.filePath(QStringLiteral("settings")));
    QDir().mkpath(home.filePath(QStringLiteral("site")));
    QSettings().setValue(QStringLiteral("Reports/SiteFolder"), home.filePath(QStringLiteral("site")));
}

QString seconds(const Timing& t)
{
    if (t.stopped)
        return QStringLiteral(">%1").arg(t.ms / 1000.0, 0, 'f', 0);
    if (!t.failure.isEmpty())
        return QStringLiteral("failed");
    if (t.ms < 0)
        return QStringLiteral("-");
    return QString::number(t.ms / 1000.0, 'f', 2);
}

// How many times the base's time the other's is.
QString ratio(const Timing& base, const Timing& t)
{
    return base.ms > 0 && t.ms > 0 ? QString::number(t.ms / base.ms, 'f', 1) : QStringLiteral("-");
}

// Stopped by the time-out, or slower than its period's line.
bool overLine(const Timing& t, const Period& period)
{
    return t.stopped || (t.failure.isEmpty() && t.ms > period.lineSeconds * 1000);
}

// The time `t` over BackTimesAllowed times the time `base` of the same case for a period as long
// (and BackSlackMs more). A period years back that is costs what the years after it hold, not what
// it holds itself; a present period that is, over the same period a year before, reads something
// the present alone holds, or is planned for fewer rows than it reads.
bool slowerThan(const Timing& base, const Timing& t)
{
    return base.failure.isEmpty() && base.ms >= 0 && t.ms > BackTimesAllowed * base.ms && t.ms - base.ms > BackSlackMs;
}

bool failedOutright(const Timing& t) { return !t.stopped && !t.failure.isEmpty(); }

// Times a case, printing its line at once, since the whole run takes long.
Timing timeAndShow(Conn& conn, const Case& c, const QString& patient, int years)
{
    const Timing t = timeCase(conn, c, patient);
    std::printf("  %2d y  %-56s %-17s %8s s%s\n", years, qPrintable(c.road.name), qPrintable(c.period.name()),
                qPrintable(seconds(t)), t.failure.isEmpty() ? "" : qPrintable(QStringLiteral("  ") + t.failure.left(300)));
    std::fflush(stdout);
    return t;
}

// Each case on the ten-year hospital beside the same case years back, with the ratio to the
// present period's time, and what it fails: its line, or 3 times the present time.
void printYearsBack(const QList<Case>& cases, const QList<Timing>& now, const QMap<int, QList<Timing>>& back)
{
    std::printf("\nthe ten-year hospital, each period also moved back %s years (printed at %s); x: the time years back over the "
                "present one\n",
                qPrintable(yearsBackText()), qPrintable(YearsHospital::now().toString(Qt::ISODate)));
    std::printf("%-56s %-36s %-17s %6s %8s", "road", "definition", "period", "line", "now");
    for (int years : YearsBack)
        std::printf(" %8s %6s", qPrintable(QStringLiteral("%1y back").arg(years)), "x");
    std::printf(" %8s %8s\n", "rows now", qPrintable(QStringLiteral("rows %1y").arg(YearsBack.back())));
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const Timing present = now.value(i);
        QStringList faults;
        if (overLine(present, c.period))
            faults << QStringLiteral("OVER now");
        std::printf("%-56s %-36s %-17s %4.0f s %8s", qPrintable(c.road.name), qPrintable(c.road.report), qPrintable(c.period.name()),
                    c.period.lineSeconds, qPrintable(seconds(present)));
        for (int years : YearsBack) {
            const Timing t = back.value(years).value(i);
            std::printf(" %8s %6s", qPrintable(seconds(t)), qPrintable(ratio(present, t)));
            if (overLine(t, c.period))
                faults << QStringLiteral("OVER %1y back").arg(years);
            if (slowerThan(present, t))
                faults << QStringLiteral(">%1x %2y back").arg(BackTimesAllowed).arg(years);
        }
        if (slowerThan(back.value(YearsBack.front()).value(i), present))
            faults << QStringLiteral(">%1x now").arg(BackTimesAllowed);
        const Timing farthest = back.value(YearsBack.back()).value(i);
        std::printf(" %8d %8s%s\n", present.rows, farthest.ms < 0 ? "-" : qPrintable(QString::number(farthest.rows)),
                    faults.isEmpty() ? "" : qPrintable(QStringLiteral("  ") + faults.join(QStringLiteral(", "))));
    }
}

// The offscreen platform says what a window asks of it that it cannot do: not the bench's concern.
QtMessageHandler standardHandler = nullptr;
void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (standardHandler)
        standardHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    standardHandler = qInstallMessageHandler(quietPlatform);
    QTemporaryDir home;
    useOwnHome(home);
    YearsHospital::stopClocks();
    Suite::registerProcedures();

    const Periods periods;
    QList<int> hospitals;
    QMap<int, QList<Timing>> timings;             // by years, in the order of the cases
    QMap<int, QList<Timing>> timingsBack;         // the ten years', by years back, in the order of the cases
    QMap<int, QMap<QString, double>> windows;     // by years
    QList<Case> cases;
    bool backOnly = false;
    const int status = runBenchmark([&] {
        const Options o = parse(QCoreApplication::arguments());
        backOnly = o.backOnly;
        cases = casesOf(periods, o.only);
        std::printf("%lld cases; the day, month and year asked: %s, %s, %s%s; printed at %s\n", qlonglong(cases.size()),
                    qPrintable(periods.day.name()), qPrintable(periods.month.name()), qPrintable(periods.year.name()),
                    o.yearsOnly == 0 ? qPrintable(QStringLiteral(", on ten years also %1 years back").arg(yearsBackText())) : "",
                    qPrintable(YearsHospital::now().toString(Qt::ISODate)));
        std::fflush(stdout);
        for (int years : {1, 10}) {
            if ((o.yearsOnly != 0 && o.yearsOnly != years) || (o.backOnly && years != 10))
                continue;
            const bool timesBack = years == 10 && o.yearsOnly == 0;
            hospitals << years;
            QTemporaryDir scratch;
            auto conn = openHospital(o, years, scratch);
            conn->setCommandTimeout(TimeoutSeconds);
            conn->setLogSequence(1);
            resetSession();
            session().conn = conn.get();
            session().LogSequence = 1;
            session().CurrentEmployeeCode = QStringLiteral("ADMIN");
            session().CompanyName = QStringLiteral("KORVIS DEMO GENERAL HOSPITAL");
            session().CompanyAddress = QStringLiteral("1 Rizal Avenue, Santa Cruz, Manila");

            const QString patient = returningPatient(*conn);
            if (!o.backOnly)
                windows[years] = timeWindows(*conn, patient);
            for (const Case& c : cases) {
                timings[years].append(timeAndShow(*conn, c, patient, years));
                if (!timesBack)
                    continue;
                for (int back : YearsBack) {
                    const std::optional<Case> earlier = c.back(back);
                    timingsBack[back].append(earlier ? timeAndShow(*conn, *earlier, patient, years) : Timing());
                }
            }
            FormBase::releaseAll();
            resetSession();
        }
    });

    const int judged = hospitals.isEmpty() ? 0 : hospitals.last();
    int overNow = 0;
    int overBack = 0;
    int slower = 0;
    int slowerCases = 0;
    int slowerNow = 0;
    int datedCases = 0;
    int failed = 0;
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Timing now = timings.value(judged).value(i);
        overNow += overLine(now, cases[i].period) ? 1 : 0;
        datedCases += cases[i].period.kind != Period::None ? 1 : 0;
        int slowerYears = 0;
        for (const QList<Timing>& back : std::as_const(timingsBack)) {
            overBack += overLine(back.value(i), cases[i].period) ? 1 : 0;
            slowerYears += slowerThan(now, back.value(i)) ? 1 : 0;
        }
        slower += slowerYears;
        slowerCases += slowerYears > 0 ? 1 : 0;
        if (!timingsBack.isEmpty())
            slowerNow += slowerThan(timingsBack.value(YearsBack.front()).value(i), now) ? 1 : 0;
    }
    for (const QMap<int, QList<Timing>>& all : {timings, timingsBack})
        for (const QList<Timing>& list : all)
            for (const Timing& t : list)
                failed += failedOutright(t) ? 1 : 0;

    if (!backOnly) {
        std::printf("\n%-56s %-36s %-17s %8s %8s %7s %6s %8s %8s\n", "road", "definition", "period", "1 year", "10 years", "10y/1y",
                    "line", "rows 1y", "rows 10y");
        for (qsizetype i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            const Timing one = timings.value(1).value(i);
            const Timing ten = timings.value(10).value(i);
            std::printf("%-56s %-36s %-17s %8s %8s %7s %4.0f s %8d %8d%s\n", qPrintable(c.road.name), qPrintable(c.road.report),
                        qPrintable(c.period.name()), qPrintable(seconds(one)), qPrintable(seconds(ten)), qPrintable(ratio(one, ten)),
                        c.period.lineSeconds, one.rows, ten.rows, overLine(timings.value(judged).value(i), c.period) ? "  OVER" : "");
        }
        std::printf("\n%-56s %10s %10s %7s\n", "window", "1 year ms", "10 y ms", "10y/1y");
        const QMap<QString, double> first = windows.value(hospitals.value(0));
        for (auto it = first.cbegin(); it != first.cend(); ++it) {
            const double one = windows.value(1).value(it.key(), -1);
            const double ten = windows.value(10).value(it.key(), -1);
            std::printf("%-56s %10s %10s %7s\n", qPrintable(it.key()), one < 0 ? "-" : qPrintable(QString::number(one, 'f', 1)),
                        ten < 0 ? "-" : qPrintable(QString::number(ten, 'f', 1)),
                        one > 0 && ten > 0 ? qPrintable(QString::number(ten / one, 'f', 1)) : "-");
        }
    }
    if (!timingsBack.isEmpty())
        printYearsBack(cases, timings.value(10), timingsBack);
    std::printf("\ncases over their line: %d for the present period, %d years back; years back over %gx the present time "
                "(and %.1f s more): %d times, in %d of the %d cases with dates; the present time over %gx "
                "the time a year back: %d of the %d cases; cases that failed: %d\n",
                overNow, overBack, BackTimesAllowed, BackSlackMs / 1000, slower, slowerCases, datedCases, BackTimesAllowed, slowerNow,
                datedCases, failed);
    return status != 0 || overNow > 0 || overBack > 0 || slower > 0 || slowerNow > 0 || failed > 0 ? 1 : 0;
}
