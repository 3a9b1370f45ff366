#include "platform/sql/Conn.h"

#include "platform/Clock.h"
#include "platform/sql/DbError.h"
#include "platform/sql/Procedures.h"
#include "platform/sql/TextFold.h"

#include <QAtomicInt>
#include <QDir>
#include <QProcessEnvironment>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

const QStringList& suiteDatabases()
{
    static const QStringList names{QStringLiteral("Patient_Data"), QStringLiteral("Build_File"),
                                   QStringLiteral("Billing"),      QStringLiteral("Station"),
                                   QStringLiteral("REGISTER"),     QStringLiteral("Patient_Files")};
    return names;
}

ConnectionSettings ConnectionSettings::fromUserSettings()
{
    QSettings stored;
    stored.beginGroup(QStringLiteral("Database"));
    const auto env = QProcessEnvironment::systemEnvironment();
    auto pick = [&](const char* variable, const char* key, const QString& fallback) {
        const QString fromEnv = env.value(QLatin1String(variable));
        return fromEnv.isEmpty() ? stored.value(QLatin1String(key), fallback).toString() : fromEnv;
    };

    ConnectionSettings s;
    const QString engine = pick("KORVIS_DB_ENGINE", "Engine", QStringLiteral("sqlite"));
    s.engine = engine.compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0
                       || engine.compare(QLatin1String("postgres"), Qt::CaseInsensitive) == 0
                   ? Engine::PostgreSQL
                   : Engine::SQLite;
    s.dataFolder = pick("KORVIS_DB_FOLDER", "Folder",
                        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/databases"));
    s.host = pick("KORVIS_PGHOST", "Host", QStringLiteral("localhost"));
    s.port = pick("KORVIS_PGPORT", "Port", QStringLiteral("5432")).toInt();
    s.database = pick("KORVIS_PGDATABASE", "Name", QStringLiteral("korvis"));
    s.user = pick("KORVIS_PGUSER", "User", env.value(QStringLiteral("USER")));
    return s;
}

Conn::Conn(ConnectionSettings settings, QString connectionName)
    : m_settings(std::move(settings)), m_connectionName(std::move(connectionName))
{
}

Conn::~Conn()
{
    if (m_db.isValid()) {
        if (m_inTransaction)
            m_db.rollback();
        m_db.close();
    }
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

std::unique_ptr<Conn> Conn::open(const ConnectionSettings& settings)
{
    static QAtomicInt counter;
    const QString name = QStringLiteral("korvis-%1").arg(counter.fetchAndAddRelaxed(1));
    std::unique_ptr<Conn> conn(new Conn(settings, name));
    if (settings.engine == Engine::SQLite)
        conn->openSQLite();
    else
        conn->openPostgreSQL();
    conn->setCommandTimeout(conn->m_commandTimeout);
    return conn;
}

void Conn::openSQLite()
{
    if (!QDir().mkpath(m_settings.dataFolder))
        throw DbError(QStringLiteral("Cannot create the database folder %1").arg(m_settings.dataFolder));
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    // The main file holds nothing; it is a real file (not :memory:) so that a transaction
    // over several attached databases commits atomically through SQLite's master journal.
    m_db.setDatabaseName(QDir(m_settings.dataFolder).filePath(QStringLiteral("korvis.db")));
    if (!m_db.open())
        throw DbError(m_db.lastError().text());
    TextFold::registerOn(m_db);
    for (const QString& name : suiteDatabases()) {
        // The schema name is one of our six constants; only the file name is a value.
        run(QStringLiteral("ATTACH DATABASE ? AS %1").arg(name),
            {QDir(m_settings.dataFolder).filePath(name + QStringLiteral(".db"))});
        // A rollback journal keeps a transaction over several files atomic; WAL would not.
        run(QStringLiteral("PRAGMA %1.journal_mode = DELETE").arg(name), {});
    }
}

void Conn::openPostgreSQL()
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
    m_db.setHostName(m_settings.host);
    m_db.setPort(m_settings.port);
    m_db.setDatabaseName(m_settings.database);
    m_db.setUserName(m_settings.user);
    // With no password here libpq takes PGPASSWORD or the pgpass file itself.
    if (m_db.open())
        return;
    QString error = m_db.lastError().text();
    const bool wantsPassword = error.contains(QLatin1String("password"), Qt::CaseInsensitive);
    if (wantsPassword && m_settings.askPassword) {
        if (const auto password = m_settings.askPassword()) {
            if (m_db.open(m_settings.user, *password))
                return;
            error = m_db.lastError().text();
        }
    }
    throw DbError(error);
}

QString Conn::ConnectionString() const
{
    if (engine() == Engine::SQLite)
        return QStringLiteral("Provider=SQLite;Server=(local);Data Folder=%1").arg(m_settings.dataFolder);
    return QStringLiteral("Provider=PostgreSQL;Server=%1;Port=%2;Database=%3;User ID=%4")
        .arg(m_settings.host)
        .arg(m_settings.port)
        .arg(m_settings.database, m_settings.user);
}

static QString describe(const QSqlError& error)
{
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text() : text;
}

QSqlQuery Conn::run(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // Amounts come over as text so that no double ever touches them.
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    // PostgreSQL prepares only plain data statements, so a statement without values (DDL,
    // SET, a fixed read) goes as it is; every value still travels as a bound parameter.
    if (values.isEmpty()) {
        if (!query.exec(sql))
            throw DbError(describe(query.lastError()));
        return query;
    }
    if (!query.prepare(sql))
        throw DbError(describe(query.lastError()));
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw DbError(describe(query.lastError()));
    return query;
}

Recordset Conn::query(const QString& sql, const QVariantList& values)
{
    QSqlQuery q = run(sql, values);
    return Recordset::fromQuery(q);
}

int Conn::execute(const QString& sql, const QVariantList& values)
{
    return run(sql, values).numRowsAffected();
}

ProcResult Conn::callProc(const QString& name, const QVariantList& arguments)
{
    const ProcFunction* function = Procedures::find(name);
    if (!function)
        throw DbError(QStringLiteral("Could not find stored procedure '%1'.").arg(name));
    return (*function)(*this, arguments);
}

void Conn::BeginTrans()
{
    if (m_inTransaction)
        throw DbError(QStringLiteral("A transaction is already open on this connection."));
    run(QStringLiteral("BEGIN"), {});
    m_inTransaction = true;
}

void Conn::CommitTrans()
{
    if (!m_inTransaction)
        throw DbError(QStringLiteral("No transaction is active."));
    run(QStringLiteral("COMMIT"), {});
    m_inTransaction = false;
}

void Conn::RollbackTrans()
{
    if (!m_inTransaction)
        throw DbError(QStringLiteral("No transaction is active."));
    m_inTransaction = false;
    run(QStringLiteral("ROLLBACK"), {});
}

void Conn::setCommandTimeout(int seconds)
{
    m_commandTimeout = seconds;
    const int milliseconds = std::max(0, seconds) * 1000;
    // The values are whole numbers of our own, not input.
    if (engine() == Engine::SQLite)
        run(QStringLiteral("PRAGMA busy_timeout = %1").arg(milliseconds), {});
    else
        run(QStringLiteral("SET statement_timeout = %1").arg(milliseconds), {});
}

QDateTime Conn::serverNow()
{
    if (const auto fixed = Clock::serverOverride())
        return *fixed;
    if (engine() == Engine::SQLite)
        return QDateTime::currentDateTime();
    Recordset rs = query(QStringLiteral("SELECT LOCALTIMESTAMP AS Now"));
    return rs.dateTime(QStringLiteral("Now"));
}
