// A ward under load: several workstations, each its own process with its own clerk logged in,
// work the program's windows headless on one set of databases for a while; then the run is
// checked (numbers never given twice, free beds, complete admissions and discharges, no lock
// left) and every failure the clerks saw is counted by kind, with each action's times.
//   bench_load [--workstations N] [--seconds T]                          SQLite files (N = 4)
//   bench_load [--workstations N] [--seconds T] postgres HOST USER DB    PostgreSQL (N = 8; the
//                                                                        six schemas of DB are dropped first)
// The default time is 300 seconds. The exit status is 0 when no clerk saw an error and every
// check held.
#include "BenchDatabase.h"
#include "LoadClerk.h"
#include "LoadWard.h"
#include "platform/suite/Suite.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Options
{
    int workstations = 0;
    int seconds = 300;
    int workstation = 0;        // a worker's number; 0 in the parent
    QString log;                // a worker's log
    QStringList database;       // "postgres HOST USER DB", or empty for SQLite
};

Options parse(const QStringList& args)
{
    Options o;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--workstations") && i + 1 < args.size())
            o.workstations = args[++i].toInt();
        else if (a == QLatin1String("--seconds") && i + 1 < args.size())
            o.seconds = args[++i].toInt();
        else if (a == QLatin1String("--workstation") && i + 1 < args.size())
            o.workstation = args[++i].toInt();
        else if (a == QLatin1String("--log") && i + 1 < args.size())
            o.log = args[++i];
        else
            o.database << a;
    }
    if (o.workstations <= 0)
        o.workstations = o.database.isEmpty() ? 4 : 8;
    return o;
}

struct ActionTimes
{
    std::vector<double> ms;
    QMap<QString, int> outcomes;
};

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto at = size_t(std::max(0.0, std::ceil(p * double(values.size())) - 1));
    return values[std::min(at, values.size() - 1)];
}

// Reads every workstation's log and prints the actions' times and outcomes and every message
// by kind. Returns the number of errors.
int report(const QStringList& logs, int seconds)
{
    QMap<QString, ActionTimes> actions;
    QMap<QString, QMap<QString, int>> messages;   // kind -> text -> times
    int total = 0;
    for (const QString& path : logs) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            messages[QStringLiteral("error")][QStringLiteral("a workstation left no log: ") + path]++;
            continue;
        }
        while (!file.atEnd()) {
            const QJsonObject line = QJsonDocument::fromJson(file.readLine()).object();
            if (line.isEmpty())
                continue;
            ActionTimes& a = actions[line.value(QStringLiteral("action")).toString()];
            a.ms.push_back(line.value(QStringLiteral("ms")).toDouble());
            a.outcomes[line.value(QStringLiteral("outcome")).toString()]++;
            ++total;
            for (const QJsonValue& m : line.value(QStringLiteral("messages")).toArray()) {
                QString text = m.toObject().value(QStringLiteral("text")).toString().simplified();
                // One line per kind of message: the names and numbers vary.
                static const QRegularExpression name(QStringLiteral("(occupied by|reserved by|admit) [^(.?]*"));
                text.replace(name, QStringLiteral("\\1 <name> "));
                text.replace(QRegularExpression(QStringLiteral("\\d+")), QStringLiteral("#"));
                messages[m.toObject().value(QStringLiteral("kind")).toString()][text.left(160)]++;
            }
        }
    }
    std::printf("\n%-20s %7s %7s %8s %6s %6s %10s %10s %10s\n", "action", "count", "done", "refused", "none", "error",
                "median ms", "p99 ms", "max ms");
    for (auto it = actions.cbegin(); it != actions.cend(); ++it) {
        const ActionTimes& a = it.value();
        std::printf("%-20s %7zu %7d %8d %6d %6d %10.1f %10.1f %10.1f\n", qPrintable(it.key()), a.ms.size(),
                    a.outcomes.value(QStringLiteral("done")), a.outcomes.value(QStringLiteral("refused")),
                    a.outcomes.value(QStringLiteral("none")), a.outcomes.value(QStringLiteral("error")),
                    percentile(a.ms, 0.5), percentile(a.ms, 0.99), percentile(a.ms, 1.0));
    }
    std::printf("\n%d actions in %d s: %.1f actions a second\n", total, seconds, seconds > 0 ? double(total) / seconds : 0.0);
    int errors = 0;
    for (const char* kind : {"error", "refusal", "note", "question", "success"}) {
        const QMap<QString, int>& texts = messages.value(QLatin1String(kind));
        int count = 0;
        for (int n : texts)
            count += n;
        if (QLatin1String(kind) == QLatin1String("error"))
            errors = count;
        std::printf("\n%s messages: %d\n", kind, count);
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            std::printf("  %6d  %s\n", it.value(), qPrintable(it.key()));
    }
    return errors;
}

// The environment a workstation starts with: the databases named as a site names them, and a
// home of its own for its settings and the files it writes.
QProcessEnvironment workstationEnvironment(const Options& o, const QString& dataFolder, const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    if (o.database.isEmpty()) {
        env.insert(QStringLiteral("KORVIS_DB_ENGINE"), QStringLiteral("sqlite"));
        env.insert(QStringLiteral("KORVIS_DB_FOLDER"), dataFolder);
    } else {
        env.insert(QStringLiteral("KORVIS_DB_ENGINE"), QStringLiteral("postgresql"));
        env.insert(QStringLiteral("KORVIS_PGHOST"), o.database.value(1));
        env.insert(QStringLiteral("KORVIS_PGUSER"), o.database.value(2));
        env.insert(QStringLiteral("KORVIS_PGDATABASE"), o.database.value(3));
    }
    return env;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Options o = parse(QCoreApplication::arguments());
    if (o.workstation > 0)
        return runWorkstation(o.workstation, o.seconds, o.log);

    QTemporaryDir folder;
    std::vector<char*> databaseArgs{argv[0]};
    QList<QByteArray> kept;
    for (const QString& a : o.database)
        kept << a.toLocal8Bit();
    for (QByteArray& a : kept)
        databaseArgs.push_back(a.data());
    std::unique_ptr<Conn> conn = openBenchDatabase(int(databaseArgs.size()), databaseArgs.data(), folder);
    Suite::seedDemoData(*conn);
    LoadWard::enlarge(*conn, o.workstations);
    const QDateTime since = conn->serverNow();
    std::printf("%s: %d workstations for %d s on the demo hospital enlarged\n",
                conn->engine() == Engine::PostgreSQL ? "PostgreSQL" : "SQLite", o.workstations, o.seconds);
    std::fflush(stdout);

    QStringList logs;
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int n = 1; n <= o.workstations; ++n) {
        const QString home = folder.filePath(QStringLiteral("home-%1").arg(n));
        QDir().mkpath(home);
        logs << folder.filePath(QStringLiteral("workstation-%1.jsonl").arg(n));
        auto worker = std::make_unique<QProcess>();
        worker->setProcessEnvironment(workstationEnvironment(o, folder.path(), home));
        // What Qt says on a window system without windows goes to a file, shown when the workstation failed.
        worker->setProcessChannelMode(QProcess::MergedChannels);
        worker->setStandardOutputFile(folder.filePath(QStringLiteral("workstation-%1.out").arg(n)));
        worker->start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--workstation"), QString::number(n), QStringLiteral("--seconds"), QString::number(o.seconds),
                       QStringLiteral("--log"), logs.last()});
        workers.push_back(std::move(worker));
    }
    int failedWorkstations = 0;
    for (int n = 1; n <= o.workstations; ++n) {
        QProcess& worker = *workers[size_t(n - 1)];
        worker.waitForFinished(-1);
        if (worker.exitStatus() == QProcess::NormalExit && worker.exitCode() == 0)
            continue;
        ++failedWorkstations;
        QFile output(folder.filePath(QStringLiteral("workstation-%1.out").arg(n)));
        output.open(QIODevice::ReadOnly);
        std::printf("workstation %d ended with status %d:\n%s\n", n, worker.exitCode(), output.readAll().right(2000).constData());
    }

    const int errors = report(logs, o.seconds) + failedWorkstations;
    std::printf("\nworkstations that did not end normally: %d\n", failedWorkstations);
    int violated = 0;
    std::printf("\nchecks once every workstation has ended:\n");
    for (const LoadWard::Finding& f : LoadWard::check(*conn, since)) {
        violated += f.rows.isEmpty() ? 0 : 1;
        std::printf("  %-52s %s\n", qPrintable(f.rule), f.rows.isEmpty() ? "held" : qPrintable(QStringLiteral("VIOLATED (%1)").arg(f.rows.size())));
        for (const QString& row : f.rows.mid(0, 5))
            std::printf("      %s\n", qPrintable(row));
    }
    std::printf("\nerrors: %d, violated checks: %d\n", errors, violated);
    return errors == 0 && violated == 0 ? 0 : 1;
}
