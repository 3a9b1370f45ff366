#include "platform/sql/Conn.h"

#include "platform/Clock.h"
#include "platform/PrivateFiles.h"
#include "platform/sql/DbError.h"
#include "platform/sql/Procedures.h"
#include "platform/sql/TextFold.h"

#include <QAtomicInt>
#include <utility>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcessEnvironment>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTimeZone>

#include <sqlite3.h>

#include <cstdlib>

namespace {

Q_LOGGING_CATEGORY(databaseLog, "korvis.database")

// Why the server gave up on a statement, where the clerk is told in plain words.
enum class GaveUp { No, WaitingForALock, RunningTooLong };

// On PostgreSQL a lock time-out or a deadlock ends a wait for another connection's lock; the
// statement time-out, set above the lock time-out, ends a statement that ran long for any other
// reason. On SQLite only a lock wait ends early: the busy time-out ran out (extended codes keep
// the primary code in their low byte).
GaveUp whyGaveUp(Engine engine, const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    if (engine == Engine::PostgreSQL) {
        if (code == QLatin1String("55P03") || code == QLatin1String("40P01"))
            return GaveUp::WaitingForALock;
        return code == QLatin1String("57014") ? GaveUp::RunningTooLong : GaveUp::No;
    }
    bool isNumber = false;
    const int primary = code.toInt(&isNumber) & 0xff;
    return isNumber && (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) ? GaveUp::WaitingForALock : GaveUp::No;
}

// PostgreSQL's lock time-out for a command time-out (both in milliseconds; 0 waits for ever). A
// wait for another station's lock must end before the statement time-out does, or it would be
// told as a statement that ran too long; the tenth left over is for the statement's own work
// before and after its wait, which in a save is a few rows' worth.
int lockTimeoutFor(int statementTimeout)
{
    return statementTimeout - statementTimeout / 10;
}

// The zone whose wall time this workstation's clock reads. The C library also takes a zone from a
// file it was given by path (TZ holding a zone file's path, /etc/localtime a copy with no zone name
// beside it), where Qt names no zone at all, and reads some POSIX rules ("UTC-8", eight hours east)
// the other way from Qt; the clock still runs in the real zone. Where Qt's zone disagrees with
// the clock, the clock's own present offset stands for the zone.
QTimeZone workstationZone()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QTimeZone named = QTimeZone::systemTimeZone();
    if (named.isValid() && named.offsetFromUtc(now) == now.offsetFromUtc())
        return named;
    return QTimeZone(now.offsetFromUtc());
}

} // namespace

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
    // The settings hold the card reader's key: a file the program makes is the user's alone, and
    // so is the folder made for the program's settings (named for its organization).
    createPrivateFile(stored.fileName());
    const QString settingsFolder = QFileInfo(stored.fileName()).path();
    if (!QCoreApplication::organizationName().isEmpty()
        && QFileInfo(settingsFolder).fileName() == QCoreApplication::organizationName())
        narrowToOwner(settingsFolder);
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
    : m_settings(std::move(settings)), m_connectionName(std::move(connectionName)), m_trace(m_settings.statementTrace)
{
}

Conn::~Conn()
{
    if (m_db.isValid()) {
        if (m_inTransaction)
            QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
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
    if (settings.engine == Engine::SQLite) {
        conn->openSQLite();
    } else {
        conn->openPostgreSQL();
        // Read before anything is set on the session: a setting an older server lacks (jit, from
        // PostgreSQL 11) would end the opening in the server's own words, before ours could say why.
        const Recordset server = conn->query(QStringLiteral(
            "SELECT current_setting('server_version_num') AS Number, current_setting('server_version') AS Version"));
        if (const QString refusal = unsupportedServerRefusal(server.text(QStringLiteral("Number")).toInt(),
                                                             server.text(QStringLiteral("Version")));
            !refusal.isEmpty())
            throw DbError(refusal);
    }
    conn->setCommandTimeout(conn->m_commandTimeout);
    // A save that waited for another station's row (a room's bed count, a record lock) reads it
    // again as that station committed it. A server whose default is repeatable read would refuse
    // the waiting save with a serialization error instead.
    if (settings.engine == Engine::PostgreSQL) {
        conn->run(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL READ COMMITTED"), {});
        // The census reports' statements read a period's few rows through the indexes, but the
        // planner costs their stays' correlated subqueries high enough to compile them to machine
        // code first, which takes many times longer than reading the rows.
        conn->run(QStringLiteral("SET jit = off"), {});
        conn->keepWallTimeOf(workstationZone());
    }
    return conn;
}

QString unsupportedServerRefusal(int versionNumber, const QString& version)
{
    if (versionNumber >= LeastPostgreSQLVersion)
        return {};
    return QStringLiteral("The database server runs PostgreSQL %1, and the program needs PostgreSQL %2 or later. "
                          "Please ask the administrator of the database server to upgrade it.")
        .arg(version.section(QLatin1Char(' '), 0, 0))
        .arg(LeastPostgreSQLVersion / 10000);
}

void Conn::keepWallTimeOf(const QTimeZone& zone)
{
    const int offset = zone.offsetFromUtc(QDateTime::currentDateTimeUtc());
    auto sessionOffset = [this] {
        return query(QStringLiteral("SELECT CAST(EXTRACT(TIMEZONE FROM CURRENT_TIMESTAMP) AS INTEGER) AS Seconds"))
            .integer(QStringLiteral("Seconds"));
    };
    // By its name the session follows the zone's daylight-saving changes too. A name the server
    // reads another way (an offset written "UTC+08:00" is eight hours west to PostgreSQL) or does
    // not know at all gives way to the zone's present offset.
    try {
        query(QStringLiteral("SELECT set_config('TimeZone', ?, false) AS Zone"), {QString::fromUtf8(zone.id())});
        if (sessionOffset() == offset)
            return;
    } catch (const DbError&) {
    }
    // A whole number of minutes of our own, not input: SET takes no parameters.
    const int minutes = std::abs(offset) / 60;
    run(QStringLiteral("SET TIME ZONE INTERVAL '%1%2:%3' HOUR TO MINUTE")
            .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
            .arg(minutes / 60, 2, 10, QLatin1Char('0'))
            .arg(minutes % 60, 2, 10, QLatin1Char('0')),
        {});
}

void Conn::openSQLite()
{
    // The files hold every patient's record: made for the user alone, in a folder of the user's
    // alone where the program makes it (SQLite gives a journal its database's permissions).
    if (!makePrivateFolder(m_settings.dataFolder))
        throw DbError(QStringLiteral("Cannot create the database folder %1").arg(m_settings.dataFolder));
    // Made wider by an earlier version where the folder is the program's own; one the site
    // chose elsewhere stays as the site set it.
    narrowFoldersWithin(m_settings.dataFolder, QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    QStringList files{QStringLiteral("korvis")};
    files += suiteDatabases();
    for (const QString& file : files) {
        const QString path = QDir(m_settings.dataFolder).filePath(file + QStringLiteral(".db"));
        if (!createPrivateFile(path))
            throw DbError(QStringLiteral("Cannot create the database file %1").arg(path));
    }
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

// A C++ bool would reach PostgreSQL as 'true' (refused by a SMALLINT bit column), and a raw
// QDateTime would reach SQLite as "...T..." text that does not compare with the stored dates.
QVariant storedForm(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.isNull() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(value.toBool() ? 1 : 0);
    case QMetaType::QDateTime:
        return SqlDate::bind(value.toDateTime());
    case QMetaType::QDate:
        return SqlDate::bind(value.toDate());
    default:
        break;
    }
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>().toVariant();
    return value;
}

void Conn::noteFailure(const QString& description)
{
    if (m_inTransaction && m_transactionFailure.isEmpty())
        m_transactionFailure = description.isEmpty() ? QStringLiteral("(no description)") : description;
}

QSqlQuery Conn::run(const QString& sql, const QVariantList& values)
{
    if (m_trace)
        m_trace(sql, values);
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // Amounts come over as text so that no double ever touches them.
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    auto fail = [&](const QSqlError& error) {
        QString description = describe(error);
        // The clerk is told in plain words; the server's own stay here for whoever looks into it.
        switch (whyGaveUp(engine(), error)) {
        case GaveUp::WaitingForALock: {
            qCWarning(databaseLog).noquote() << QStringLiteral("Gave up waiting for a lock (code %1) in: %2\n%3")
                                                    .arg(error.nativeErrorCode(), sql, description);
            const LockWaitError waited;
            noteFailure(waited.description());
            throw waited;
        }
        case GaveUp::RunningTooLong: {
            qCWarning(databaseLog).noquote() << QStringLiteral("Ran past the statement time-out (code %1) in: %2\n%3")
                                                    .arg(error.nativeErrorCode(), sql, description);
            const StatementTimeoutError stopped(m_commandTimeout, m_inTransaction && m_transactionMode == TransactionMode::ReadWrite);
            noteFailure(stopped.description());
            throw stopped;
        }
        case GaveUp::No:
            break;
        }
        // Once the server has dropped the connection the driver says nothing at all.
        if (description.isEmpty())
            description = m_db.isOpen() ? QStringLiteral("The database refused the statement without saying why.")
                                        : QStringLiteral("The connection to the database was lost. Close the program "
                                                         "and start it again once the database is back.");
        noteFailure(description);
        throw DbError(description);
    };
    // PostgreSQL prepares only plain data statements, so a statement without values (DDL,
    // SET, a fixed read) goes as it is; every value still travels as a bound parameter.
    if (values.isEmpty()) {
        if (!query.exec(sql))
            fail(query.lastError());
        return query;
    }
    if (!query.prepare(sql))
        fail(query.lastError());
    for (const QVariant& value : values)
        query.addBindValue(storedForm(value));
    if (!query.exec())
        fail(query.lastError());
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
    try {
        return (*function)(*this, arguments);
    } catch (const DbError& error) {
        // A procedure that stops half-way may have written part of its work.
        noteFailure(error.description());
        throw;
    }
}

void Conn::BeginTrans(TransactionMode mode)
{
    if (m_inTransaction)
        throw DbError(QStringLiteral("A transaction is already open on this connection."));
    if (mode == TransactionMode::ReadOnly) {
        // SQLite has no read-only transaction; the connection refuses writes until it ends. A
        // read sees one moment while it holds its shared lock on a file, and it takes that lock
        // on a file at the file's first read: every file is read at once, so that no station
        // commits to a file read only later in the transaction.
        if (engine() == Engine::SQLite) {
            run(QStringLiteral("PRAGMA query_only = 1"), {});
            m_readOnly = true;
            try {
                run(QStringLiteral("BEGIN"), {});
                QStringList everyFile;
                for (const QString& name : suiteDatabases())
                    everyFile << QStringLiteral("(SELECT COUNT(*) FROM %1.sqlite_master)").arg(name);
                run(QStringLiteral("SELECT ") + everyFile.join(QStringLiteral(" + ")), {});
            } catch (const DbError&) {
                QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
                endReadOnly();
                throw;
            }
        } else {
            // The session reads committed, where each statement sees its own moment; one
            // snapshot for every statement of the transaction. Read-only, it is never refused
            // for another station's write.
            run(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"), {});
        }
    } else {
        // SQLite: IMMEDIATE takes the write lock now, so a second workstation waits its busy
        // time-out here instead of failing at its first write after a read.
        run(engine() == Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"), {});
    }
    m_inTransaction = true;
    m_transactionMode = mode;
    m_transactionFailure.clear();
    m_savepoints = 0;
}

void Conn::CommitTrans()
{
    if (!m_inTransaction)
        throw DbError(QStringLiteral("No transaction is active."));
    const QString failure = m_transactionFailure;
    if (!failure.isEmpty()) {
        endTransaction("ROLLBACK");
        throw DbError(QStringLiteral("The transaction was cancelled by an earlier error: ") + failure);
    }
    try {
        run(QStringLiteral("COMMIT"), {});
    } catch (const DbError&) {
        // SQLite keeps the transaction open after a failed COMMIT; nothing of it is kept.
        endTransaction("ROLLBACK");
        throw;
    }
    endTransaction(nullptr);
}

void Conn::RollbackTrans()
{
    if (!m_inTransaction)
        throw DbError(QStringLiteral("No transaction is active."));
    endTransaction("ROLLBACK");
}

void Conn::endReadOnly() noexcept
{
    if (!m_readOnly)
        return;
    m_readOnly = false;
    try {
        run(QStringLiteral("PRAGMA query_only = 0"), {});
    } catch (const DbError&) {
        // The connection is lost; a new one starts writable.
    }
}

void Conn::endTransaction(const char* statement)
{
    m_inTransaction = false;
    m_transactionFailure.clear();
    if (statement) {
        // A ROLLBACK that fails finds no transaction left (SQLite ends one itself on some
        // errors, a lost connection ends it on the server): the outcome is the same.
        try {
            run(QLatin1String(statement), {});
        } catch (const DbError&) {
        }
    }
    endReadOnly();
    for (auto& fn : std::exchange(m_afterTransaction, {}))
        fn();
}

void Conn::whenTransactionEnds(std::function<void()> fn)
{
    if (m_inTransaction)
        m_afterTransaction.push_back(std::move(fn));
    else
        fn();
}

Conn::Savepoint Conn::enterSavepoint()
{
    if (!m_inTransaction)
        return {};
    Savepoint savepoint{QStringLiteral("korvis_step_%1").arg(++m_savepoints), m_transactionFailure};
    run(QStringLiteral("SAVEPOINT ") + savepoint.name, {});
    return savepoint;
}

void Conn::leaveSavepoint(const Savepoint& savepoint)
{
    if (savepoint.name.isEmpty())
        return;
    // The step caught its own failure and carried on; it still failed (tolerate() rolls back).
    if (m_transactionFailure != savepoint.failureBefore)
        throw DbError(m_transactionFailure);
    run(QStringLiteral("RELEASE SAVEPOINT ") + savepoint.name, {});
}

void Conn::abandonSavepoint(const Savepoint& savepoint) noexcept
{
    if (savepoint.name.isEmpty() || !m_inTransaction)
        return;
    try {
        run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint.name, {});
        run(QStringLiteral("RELEASE SAVEPOINT ") + savepoint.name, {});
        m_transactionFailure = savepoint.failureBefore;
    } catch (const DbError&) {
        // The transaction stays spoiled: its commit will say so.
    }
}

Transaction::~Transaction()
{
    if (m_done || !m_conn.inTransaction())
        return;
    try {
        m_conn.RollbackTrans();
    } catch (...) {
        // A destructor must not throw; the server drops an unfinished transaction anyway.
    }
}

void Transaction::commit()
{
    m_done = true;
    m_conn.CommitTrans();
}

void Conn::setCommandTimeout(int seconds)
{
    m_commandTimeout = seconds;
    const int milliseconds = std::max(0, seconds) * 1000;
    // The values are whole numbers of our own, not input.
    if (engine() == Engine::SQLite) {
        run(QStringLiteral("PRAGMA busy_timeout = %1").arg(milliseconds), {});
    } else {
        run(QStringLiteral("SET statement_timeout = %1").arg(milliseconds), {});
        run(QStringLiteral("SET lock_timeout = %1").arg(lockTimeoutFor(milliseconds)), {});
    }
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

QDateTime Conn::serverInstant()
{
    if (const auto fixed = Clock::serverOverride())
        return fixed->toUTC();
    if (engine() == Engine::SQLite)
        return QDateTime::currentDateTimeUtc();
    // Milliseconds since the epoch: CURRENT_TIMESTAMP is an instant, whatever the session's TimeZone.
    Recordset rs = query(QStringLiteral("SELECT CAST(FLOOR(EXTRACT(EPOCH FROM CURRENT_TIMESTAMP) * 1000) AS BIGINT) AS Now"));
    return QDateTime::fromMSecsSinceEpoch(rs.value(QStringLiteral("Now")).toLongLong(), Qt::UTC);
}
