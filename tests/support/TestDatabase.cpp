#include "TestDatabase.h"

#include "PostgresFixture.h"
#include "platform/suite/Suite.h"

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QProcessEnvironment>
#include <QTest>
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

// One database per test program, so that CTest may run programs side by side, and per build
// tree, so that two checkouts tested at once on one server keep apart.
QString testDatabaseName()
{
    const QByteArray buildTree =
        QCryptographicHash::hash(QCoreApplication::applicationDirPath().toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    QString name = env("KORVIS_TEST_PGDATABASE", QStringLiteral("korvis_test")) + QLatin1Char('_')
                   + env("KORVIS_TEST_NAME", QStringLiteral("default")) + QLatin1Char('_') + QLatin1String(buildTree);
    return name.toLower().remove(QRegularExpression(QStringLiteral("[^a-z0-9_]")));
}

PostgresFixture& postgresFixture()
{
    static PostgresFixture fixture(postgresSettings(testDatabaseName()),
                                   env("KORVIS_TEST_PGADMINDB", QStringLiteral("postgres")));
    // Dropped as the application object goes, while Qt's SQL drivers are still there.
    static const bool dropAtExit = [] {
        qAddPostRoutine([] { postgresFixture().dropUnlessFailed(); });
        return true;
    }();
    (void)dropAtExit;
    return fixture;
}

// The SQLite files of a freshly built schema, made once per test program: building it (the
// calendar's 55,152 days among it) costs a case far more than copying its files does.
class SQLiteTemplate
{
public:
    SQLiteTemplate()
    {
        ConnectionSettings settings;
        settings.engine = Engine::SQLite;
        settings.dataFolder = m_folder.path();
        Suite::open(settings); // closed again here, so no journal is left beside the files
        m_files = QDir(m_folder.path()).entryList(QDir::Files);
    }

    // The copies keep the files' own permissions (the user's alone, as the program makes them).
    void copyInto(const QString& folder) const
    {
        for (const QString& file : m_files) {
            const QString target = QDir(folder).filePath(file);
            if (!QFile::copy(QDir(m_folder.path()).filePath(file), target))
                throw DbError(QStringLiteral("Cannot copy the test database file to %1").arg(target));
        }
    }

private:
    QTemporaryDir m_folder;
    QStringList m_files;
};

const SQLiteTemplate& sqliteTemplate()
{
    static const SQLiteTemplate built;
    return built;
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
        sqliteTemplate().copyInto(m_folder.path());
    } else {
        PostgresFixture& fixture = postgresFixture();
        fixture.beginCase();
        m_settings = fixture.settings();
    }
    m_conn = Suite::open(m_settings);
}

TestDatabase::~TestDatabase()
{
    // On a connection of its own: the case's may have been left inside a transaction.
    for (const QString& setting : std::as_const(m_serverDefaults)) {
        try {
            Conn::open(m_settings)->execute(QStringLiteral("ALTER DATABASE %1 RESET %2").arg(m_settings.database, setting));
        } catch (const DbError& error) {
            qWarning("The test database keeps its default for %s: %s", qPrintable(setting), qPrintable(error.description()));
        }
    }
    if (engine() == Engine::PostgreSQL)
        postgresFixture().endCase(QTest::currentTestFailed());
}

void TestDatabase::setServerDefault(const QString& setting, const QString& value)
{
    if (engine() != Engine::PostgreSQL)
        throw DbError(QStringLiteral("Only a PostgreSQL server has defaults of its own to set."));
    // The database's name is made of [a-z0-9_] (testDatabaseName); ALTER DATABASE takes no parameters.
    m_conn->execute(QStringLiteral("ALTER DATABASE %1 SET %2 = '%3'").arg(m_settings.database, setting, value));
    m_serverDefaults.append(setting);
}

std::unique_ptr<Conn> TestDatabase::openAnother() const
{
    return Conn::open(m_settings);
}
