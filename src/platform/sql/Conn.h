#pragma once

#include "platform/sql/Recordset.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

enum class Engine { SQLite, PostgreSQL };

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
// value as a bound parameter ('?' placeholders). Stored procedures are C++ functions reached
// by the names the program has always used (see Procedures.h).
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

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool inTransaction() const { return m_inTransaction; }

    void setCommandTimeout(int seconds);
    int CommandTimeout() const { return m_commandTimeout; }

    // The database server's clock: PostgreSQL's, or for the embedded files this machine's.
    QDateTime serverNow();

    QSqlDatabase& database() { return m_db; }

private:
    Conn(ConnectionSettings settings, QString connectionName);
    void openSQLite();
    void openPostgreSQL();
    QSqlQuery run(const QString& sql, const QVariantList& values);

    ConnectionSettings m_settings;
    QString m_connectionName;
    QSqlDatabase m_db;
    bool m_inTransaction = false;
    int m_commandTimeout = 30;
};

// The six databases of the suite, in the order they are created and attached.
const QStringList& suiteDatabases();
