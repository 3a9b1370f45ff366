// A ward under load: several workstations, each its own process with its own clerk logged in,
// work the program's windows headless on one set of databases for a while and log out; then the
// run is checked (no number given twice, free beds, complete admissions, one discharge record per
// discharge and revoke, no lock or log-in left) and every failure the clerks saw is counted by
// kind, with each action's times and the throughput of the clerk actions done.
//   bench_load [--workstations N] [--seconds T]                          SQLite files (N = 4)
//   bench_load [--workstations N] [--seconds T] postgres HOST USER DB    PostgreSQL (N = 8; the
//                                                                        six schemas of DB are dropped first)
// The default time is 300 seconds. The exit status is 0 when no clerk saw an error, every
// workstation logged out and every check held.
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
#include <limits>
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

// The log-in and the log-out are the workstation's own, not the clerk's work.
bool clerkAction(const QString& action)
{
    return action != QLatin1String("log in") && action != QLatin1String("log out");
}

// Reads every workstation's log and prints the actions' times and outcomes, the throughput (the
// clerk actions done, over the time from the first one's start to the last one's end), the
// answers given and every message by kind. Returns the number of errors.
int report(const QStringList& logs)
{
    QMap<QString, ActionTimes> actions;
    QMap<QString, QMap<QString, int>> messages;   // kind -> text -> times
    QMap<QString, int> answers;
    int completed = 0;
    qint64 first = std::numeric_limits<qint64>::max();
    qint64 last = std::numeric_limits<qint64>::min();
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
            const QString action = line.value(QStringLiteral("action")).toString();
            const QString outcome = line.value(QStringLiteral("outcome")).toString();
            const double ms = line.value(QStringLiteral("ms")).toDouble();
            ActionTimes& a = actions[action];
            a.ms.push_back(ms);
            a.outcomes[outcome]++;
            if (clerkAction(action)) {
                const auto began = qint64(line.value(QStringLiteral("began")).toDouble());
                first = std::min(first, began);
                last = std::max(last, began + qint64(std::ceil(ms)));
                completed += outcome == QLatin1String("done") ? 1 : 0;
            }
            for (const QJsonValue& m : line.value(QStringLiteral("messages")).toArray()) {
                const QJsonObject message = m.toObject();
                QString text = message.value(QStringLiteral("text")).toString().simplified();
                // One line per kind of message: the names and numbers vary.
                static const QRegularExpression name(QStringLiteral("(occupied by|reserved by|admit) [^(.?]*"));
                text.replace(name, QStringLiteral("\\1 <name> "));
                text.replace(QRegularExpression(QStringLiteral("\\d+")), QStringLiteral("#"));
                messages[message.value(QStringLiteral("kind")).toString()][text.left(160)]++;
                const QString answer = message.value(QStringLiteral("answer")).toString();
                if (!answer.isEmpty())
                    answers[answer]++;
            }
        }
    }
    std::printf("\n%-20s %7s %7s %8s %8s %6s %6s %10s %10s %10s\n", "action", "count", "done", "refused", "declined", "none",
                "error", "median ms", "p99 ms", "max ms");
    for (auto it = actions.cbegin(); it != actions.cend(); ++it) {
        const ActionTimes& a = it.value();
        std::printf("%-20s %7zu %7d %8d %8d %6d %6d %10.1f %10.1f %10.1f\n", qPrintable(it.key()), a.ms.size(),
                    a.outcomes.value(QStringLiteral("done")), a.outcomes.value(QStringLiteral("refused")),
                    a.outcomes.value(QStringLiteral("declined")), a.outcomes.value(QStringLiteral("none")),
                    a.outcomes.value(QStringLiteral("error")), percentile(a.ms, 0.5), percentile(a.ms, 0.99),
                    percentile(a.ms, 1.0));
    }
    const double seconds = last > first ? double(last - first) / 1000.0 : 0.0;
    std::printf("\n%d clerk actions done in %.1f s of work: %.2f a second\n", completed, seconds,
                seconds > 0 ? completed / seconds : 0.0);
    std::printf("\nanswers:");
    for (auto it = answers.cbegin(); it != answers.cend(); ++it)
        std::printf(" %s %d", qPrintable(it.key()), it.value());
    std::printf("\n");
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

    const int errors = report(logs) + failedWorkstations;
    std::printf("\nworkstations that did not end normally: %d\n", failedWorkstations);
    const int checks = LoadWard::printChecks(*conn, since);
    std::printf("\nerrors: %d\n", errors);
    return errors == 0 && checks == 0 ? 0 : 1;
}
