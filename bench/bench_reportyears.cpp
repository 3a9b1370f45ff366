// Every shipped report as the clerk opens it, on a hospital of one year and on one of ten years.
#include "YearsHospital.h"

#include "BenchTiming.h"
#include "platform/suite/Suite.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {

struct Options
{
    QString only;
    QString keep;
    int yearsOnly = 0;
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
        else
            o.database << a;
    }
    return o;
}

QDate firstDay(int years) { return years == 10 ? QDate(2017, 1, 1) : YearsHospital::now().date().addYears(-1); }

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
        settings.dataFolder = kept ? o.keep : scratch.path();
        QDir().mkpath(settings.dataFolder);
    }
    std::unique_ptr<Conn> conn = Suite::open(settings);
    const QString where = postgres ? settings.database : settings.dataFolder;
    if (kept) {
        if (const auto size = YearsHospital::held(*conn, firstDay(years))) {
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
    const double ms = elapsedMs([&] { size = YearsHospital::fill(*conn, firstDay(years)); });
    std::printf("%d year%s from %s, built in %.1f s%s: %s\n", years, years == 1 ? "" : "s",
                qPrintable(firstDay(years).toString(Qt::ISODate)), ms / 1000.0,
                kept ? qPrintable(QStringLiteral(" and kept in ") + where) : "", qPrintable(size.text()));
    std::fflush(stdout);
    return conn;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Options o = parse(QCoreApplication::arguments());
    YearsHospital::stopClocks();
    Suite::registerProcedures();
    return runBenchmark([&] {
        for (int years : {1, 10}) {
            if (o.yearsOnly != 0 && o.yearsOnly != years)
                continue;
            QTemporaryDir scratch;
            auto conn = openHospital(o, years, scratch);
        }
    });
}
