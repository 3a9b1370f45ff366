/*
 * Times benchmark work and runs benchmark steps under a prompt that fails them. elapsedMs, bestOf
 * and directMs measure milliseconds, and directMs reads every row and column of a bare statement.
 * runBenchmark installs FailingPrompt while the steps run, counts each box a window tries to show
 * as a failure, then puts the previous prompt back.
 */
#include "BenchTiming.h"

#include "platform/sql/Conn.h"
#include "platform/sql/Recordset.h"
#include "platform/ui/Prompt.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlRecord>

#include <algorithm>
#include <cstdio>
#include <exception>

void execBound(QSqlQuery& query, const QVariantList& values)
{
    for (const QVariant& v : values)
        query.addBindValue(v);
    if (!query.exec())
        qFatal("%s", qPrintable(query.lastError().text()));
}

double elapsedMs(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    // Nanoseconds divided by 1e6 give milliseconds with a fraction, for example 2500000 ns gives
    // 2.5.
    return timer.nsecsElapsed() / 1e6;
}

double bestOf(int runs, const std::function<double()>& run)
{
    // Starts above any real time so the first run replaces it; with zero runs the result stays
    // 1e18.
    double fastest = 1e18;
    for (int i = 0; i < runs; ++i)
        fastest = std::min(fastest, run());
    return fastest;
}

double directMs(Conn& conn, const ListQuery& q, int& rows)
{
    return elapsedMs([&] {
        QSqlQuery query(conn.database());
        query.setForwardOnly(true);
        query.prepare(q.sql);
        execBound(query, q.values);
        const int columns = query.record().count();
        rows = 0;
        while (query.next()) {
            for (int c = 0; c < columns; ++c)
                query.value(c);
            ++rows;
        }
    });
}

void fillTimed(Conn& conn, const std::function<void(Conn&)>& fill, const QString& holds)
{
    const double ms = elapsedMs([&] { fill(conn); });
    std::printf("%s: %s, filled in %.1f s\n", conn.engine() == Engine::SQLite ? "SQLite" : "PostgreSQL", qPrintable(holds),
                ms / 1000.0);
}

namespace {

// Counts and prints whatever a window would have shown the clerk, and cancels it.
class FailingPrompt final : public Prompt
{
public:
    int failures = 0;

    // Answers Cancel so that the window that asked goes on without waiting.
    int MsgBox(const QString& text, int, const QString&) override { return failed(QStringLiteral("message"), text, vbCancel); }
    std::optional<QString> InputBox(const QString& text, const QString&, const QString&, bool) override
    {
        failed(QStringLiteral("question"), text, 0);
        return std::nullopt;
    }
    int runModal(QDialog&) override { return failed(QStringLiteral("window"), QString(), 0); }
    QString chooseOpenFile(const QString& caption, const QString&, const QString&) override
    {
        failed(QStringLiteral("file chooser"), caption, 0);
        return {};
    }
    QString chooseSaveFile(const QString& caption, const QString&, const QString&) override
    {
        failed(QStringLiteral("file chooser"), caption, 0);
        return {};
    }
    // failed gives back 0 here, so the printer choice is always false.
    bool choosePrinter(QPrinter&) override { return failed(QStringLiteral("printer choice"), QString(), 0) != 0; }

private:
    int failed(const QString& kind, const QString& text, int answer)
    {
        ++failures;
        std::fprintf(stderr, "benchmark step failed: a %s was shown: %s\n", qPrintable(kind), qPrintable(text));
        return answer;
    }
};

} // namespace

int runBenchmark(const std::function<void()>& steps)
{
    auto seam = std::make_unique<FailingPrompt>();
    // The reference is taken before ownership moves into setPrompt, so the failure count can still
    // be read afterwards.
    FailingPrompt& shown = *seam;
    auto previous = setPrompt(std::move(seam));
    int status = 0;
    try {
        steps();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark step failed: %s\n", e.what());
        status = 1;
    }
    // A box that was shown fails the run even when no exception left the steps.
    if (shown.failures > 0)
        status = 1;
    setPrompt(std::move(previous));
    // Writes out whatever the steps printed to stdout before the status is returned.
    std::fflush(stdout);
    return status;
}
