/*
 * Opens the benchmark database: given "postgres host user database" as arguments it first drops
 * every suite schema through a separate connection, otherwise it uses the temporary folder; either
 * way the settings then go to Suite::open.
 */
#include "BenchDatabase.h"

#include "platform/suite/Suite.h"

std::unique_ptr<Conn> openBenchDatabase(int argc, char* argv[], const QTemporaryDir& folder)
{
    ConnectionSettings settings;
    if (argc >= 5 && QLatin1String(argv[1]) == QLatin1String("postgres")) {
        settings.engine = Engine::PostgreSQL;
        settings.host = QString::fromLocal8Bit(argv[2]);
        settings.user = QString::fromLocal8Bit(argv[3]);
        settings.database = QString::fromLocal8Bit(argv[4]);
        auto cleaner = Conn::open(settings);
        // Keeps the server's notices about absent schemas from being printed.
        cleaner->execute(QStringLiteral("SET client_min_messages = warning"));
        for (const QString& schema : suiteDatabases())
            cleaner->execute(QStringLiteral("DROP SCHEMA IF EXISTS ") + schema + QStringLiteral(" CASCADE"));
    } else {
        settings.dataFolder = folder.path();
    }
    return Suite::open(settings);
}
