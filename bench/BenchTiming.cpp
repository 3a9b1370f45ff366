#include "BenchTiming.h"

#include "platform/sql/Conn.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlRecord>

#include <algorithm>
#include <cstdio>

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
    return timer.nsecsElapsed() / 1e6;
}

double bestOf(int runs, const std::function<double()>& run)
{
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
