#pragma once

#include "platform/sql/Recordset.h"

#include "platform/sql/DbError.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

class QTimeZone;

enum class Engine { SQLite, PostgreSQL };

// A save writes; a report's reading runs read-only, so that no statement of it can change data
// and, on SQLite, it takes no write lock. Every statement of a read-only transaction reads the
// same moment (on PostgreSQL a repeatable-read snapshot), so that a report and its subreports
// agree.
enum class TransactionMode { ReadWrite, ReadOnly };

// Hands every statement sent on a connection, with its bound values, to a test before it runs:
// what reached the server, in order.
using StatementTrace = std::function<void(const QString& sql, const QVariantList& values)>;

// Where the suite's six databases are. The embedded default keeps them as SQLite files in
// one folder; several workstations share a PostgreSQL server with one schema per database.
struct ConnectionSettings
{
    Engine engine = Engine::SQLite;
    QString dataFolder;                 // SQLite: the folder with the six database files
    QString host;                       // PostgreSQL
    int port = 5432;
    QString database;
    QString user;
    // Asked when the server wants a password that neither PGPASSWORD nor a pgpass file gave.
    // The password is handed to the driver and kept nowhere else.
    std::function<std::optional<QString>()> askPassword;
    // The connection's trace from its opening on, so that the statements that set up the session
    // are seen too (Conn::setStatementTrace changes it later).
    StatementTrace statementTrace;

    // The per-user settings (section "Database") overridden by the environment
    // (KORVIS_DB_ENGINE, KORVIS_DB_FOLDER, KORVIS_PGHOST, KORVIS_PGPORT, KORVIS_PGDATABASE,
    // KORVIS_PGUSER). The default is the SQLite folder in the user's data folder.
    static ConnectionSettings fromUserSettings();
};

// The result of a stored procedure: its rows and its output parameters ("@IDNum").
struct ProcResult
{
    Recordset rows;
    QVariantMap outputs;
};

// The session's one connection to the suite's databases.
//
// Statements name tables as Database.table (Patient_Data.tbMaster), unquoted, and take every
// value as a bound parameter ('?' placeholders). Bound values are brought into the one stored
// form first: bool as 0/1, QDateTime and QDate as SqlDate text, Money as its exact text.
// Stored procedures are C++ functions reached by the names the program has always used
// (see Procedures.h).
//
// Inside a transaction a failed statement (or procedure) spoils it: PostgreSQL would answer
// the COMMIT with a silent rollback, so CommitTrans rolls back and raises on both engines.
// A step that may fail without spoiling the save runs through tolerate().
class Conn
{
public:
    // Opens the databases; throws DbError with the driver's description.
    static std::unique_ptr<Conn> open(const ConnectionSettings& settings);
    ~Conn();
    Conn(const Conn&) = delete;
    Conn& operator=(const Conn&) = delete;

    Engine engine() const { return m_settings.engine; }
    const ConnectionSettings& settings() const { return m_settings; }
    // Describes the connection for the components that are handed it; never holds a password.
    QString ConnectionString() const;

    Recordset query(const QString& sql, const QVariantList& values = {});
    // Runs a statement that returns no rows; the result is the number of rows it changed.
    int execute(const QString& sql, const QVariantList& values = {});

    // Calls a stored procedure by any of its spellings: "Patient_Data..sp_Adm_GetNewIDNum",
    // "Patient_Data.dbo.Check_ER_Admitting_Communication", in any letter case.
    ProcResult callProc(const QString& name, const QVariantList& arguments = {});
    Recordset proc(const QString& name, const QVariantList& arguments = {}) { return callProc(name, arguments).rows; }

    // Prefer the Transaction guard below to calling these in pairs by hand.
    void BeginTrans(TransactionMode mode = TransactionMode::ReadWrite);
    // Raises DbError, after rolling back, when a statement of the transaction failed.
    void CommitTrans();
    void RollbackTrans();
    bool inTransaction() const { return m_inTransaction; }

    // Runs fn so that its failure leaves the open transaction as it was before fn (a savepoint
    // around it, rolled back to on failure) and unspoiled; the error still reaches the caller,
    // who decides whether to go on. Outside a transaction fn simply runs.
    template<class Fn>
    auto tolerate(Fn&& fn) -> std::invoke_result_t<Fn&>
    {
        const Savepoint savepoint = enterSavepoint();
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<Fn&>>) {
                fn();
                leaveSavepoint(savepoint);
            } else {
                auto result = fn();
                leaveSavepoint(savepoint);
                return result;
            }
        } catch (...) {
            abandonSavepoint(savepoint);
            throw;
        }
    }

    // Runs fn once the open transaction has ended (committed or rolled back), or at once when
    // none is open. A message a step of a save wants to show waits here: a box shown inside
    // the transaction would hold every other workstation's save until the clerk answers it.
    void whenTransactionEnds(std::function<void()> fn);

    // The longest a statement may run, in seconds (0: no limit). A wait for another station's
    // lock ends a little sooner (LockWaitError), any other statement at the time-out
    // (StatementTimeoutError).
    void setCommandTimeout(int seconds);
    int CommandTimeout() const { return m_commandTimeout; }

    // The database server's clock: PostgreSQL's, or for the embedded files this machine's. It
    // reads the wall time of this workstation's time zone, whatever zone the server is kept in
    // (keepWallTimeOf), so the dates it gives are the hospital's.
    QDateTime serverNow();
    // The same clock as an instant (in UTC): what moments taken at different workstations are
    // compared by. No session's time zone and no daylight-saving change moves it, while
    // serverNow's wall-clock time follows both.
    QDateTime serverInstant();

    QSqlDatabase& database() { return m_db; }

    // PostgreSQL: the session reads and works out wall times in this zone (open() gives it the
    // workstation's): LOCALTIMESTAMP follows the session's TimeZone, which is otherwise the
    // server's own setting, often UTC on a server machine.
    void keepWallTimeOf(const QTimeZone& zone);

    // Hands every statement sent on this connection from now on to the trace; an empty function
    // ends it.
    void setStatementTrace(StatementTrace trace) { m_trace = std::move(trace); }

    // The login this connection works for: its login record's sequence (0 before the log-in).
    // Procedures that keep a row per session, as the report periods, file it under this number.
    void setLogSequence(int sequence) { m_logSequence = sequence; }
    int logSequence() const { return m_logSequence; }

private:
    struct Savepoint
    {
        QString name;             // empty outside a transaction
        QString failureBefore;
    };

    Conn(ConnectionSettings settings, QString connectionName);
    void openSQLite();
    void openPostgreSQL();
    QSqlQuery run(const QString& sql, const QVariantList& values);
    // Remembers the first failure of the open transaction.
    void noteFailure(const QString& description);
    void endTransaction(const char* statement);
    void endReadOnly() noexcept;
    Savepoint enterSavepoint();
    void leaveSavepoint(const Savepoint& savepoint);
    void abandonSavepoint(const Savepoint& savepoint) noexcept;

    ConnectionSettings m_settings;
    QString m_connectionName;
    QSqlDatabase m_db;
    bool m_inTransaction = false;
    TransactionMode m_transactionMode = TransactionMode::ReadWrite;
    bool m_readOnly = false;            // SQLite: query_only is set for the transaction
    QString m_transactionFailure;
    int m_savepoints = 0;
    std::vector<std::function<void()>> m_afterTransaction;
    int m_commandTimeout = 30;
    StatementTrace m_trace;

    int m_logSequence = 0;
};

// Begins a transaction on a connection and rolls it back when it goes out of scope uncommitted
// (an exception, an early return). Every save is written as:
//
//     Transaction transaction(conn);
//     conn.execute(...);
//     transaction.commit();
class Transaction
{
public:
    explicit Transaction(Conn& conn, TransactionMode mode = TransactionMode::ReadWrite) : m_conn(conn)
    {
        m_conn.BeginTrans(mode);
    }
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Raises DbError (after rolling back) when a statement inside the transaction failed.
    void commit();

private:
    Conn& m_conn;
    bool m_done = false;
};

// The one form a value is stored in, whatever C++ type the caller handed over: bool as 0/1,
// QDateTime and QDate as SqlDate text, Money as its exact text; anything else as it is.
QVariant storedForm(const QVariant& value);

// The oldest PostgreSQL the schema is written for (statistics on expressions), as the server
// numbers its versions.
constexpr int LeastPostgreSQLVersion = 140000;
// Why a PostgreSQL server of that version number cannot hold the databases, in the clerk's
// words naming the version; empty when it can.
QString unsupportedServerRefusal(int versionNumber, const QString& version);

// The six databases of the suite, in the order they are created and attached.
const QStringList& suiteDatabases();
