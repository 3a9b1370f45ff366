#include "TestDatabase.h"

#include "PostgresFixture.h"
#include "platform/suite/Suite.h"

#include <QProcessEnvironment>
#include <QRegularExpression>

namespace {

QString env(const char* name, const QString& fallback = {})
{
    const QString value = QProcessEnvironment::systemEnvironment().value(QLatin1String(name));
    return value.isEmpty() ? fallback : value;
}

ConnectionSettings postgresSettings(const QString& database)
{
    ConnectionSettings s;
    s.engine = Engine::PostgreSQL;
    s.host = env("KORVIS_TEST_PGHOST", QStringLiteral("/var/run/postgresql"));
    s.port = env("KORVIS_TEST_PGPORT", QStringLiteral("5432")).toInt();
    s.user = env("KORVIS_TEST_PGUSER", env("USER", QStringLiteral("postgres")));
    s.database = database;
    return s;
}

// One database per test program, so that CTest may run programs side by side.
QString testDatabaseName()
{
    QString name = env("KORVIS_TEST_PGDATABASE", QStringLiteral("korvis_test")) + QLatin1Char('_')
                   + env("KORVIS_TEST_NAME", QStringLiteral("default"));
    return name.toLower().remove(QRegularExpression(QStringLiteral("[^a-z0-9_]")));
}

PostgresFixture& postgresFixture()
{
    static PostgresFixture fixture(postgresSettings(testDatabaseName()),
                                   env("KORVIS_TEST_PGADMINDB", QStringLiteral("postgres")));
    return fixture;
}

} // namespace

Engine TestDatabase::engine()
{
    const QString name = env("KORVIS_TEST_ENGINE", QStringLiteral("sqlite")).toLower();
    return name.startsWith(QLatin1String("postgres")) ? Engine::PostgreSQL : Engine::SQLite;
}

QString TestDatabase::engineName()
{
    return engine() == Engine::PostgreSQL ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
}

TestDatabase::TestDatabase()
{
    if (engine() == Engine::SQLite) {
        m_settings.engine = Engine::SQLite;
        m_settings.dataFolder = m_folder.path();
    } else {
        PostgresFixture& fixture = postgresFixture();
        fixture.beginCase();
        m_settings = fixture.settings();
    }
    m_conn = Suite::open(m_settings);
}

TestDatabase::~TestDatabase() = default;

std::unique_ptr<Conn> TestDatabase::openAnother() const
{
    return Conn::open(m_settings);
}
