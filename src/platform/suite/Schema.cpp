#include "platform/suite/Schema.h"

#include "platform/sql/DbError.h"
#include "platform/sql/TextFold.h"

#include <QRegularExpression>

namespace Schema {

const std::vector<SchemaStep>& steps()
{
    static const std::vector<SchemaStep> all = [] {
        std::vector<SchemaStep> list{schemaFoundation(), schemaPatients(), schemaStartup(), schemaMainWindow(), schemaLookups(), schemaServices(),
                                     schemaTextFold(), schemaAdmission(), schemaMasterSearch(), schemaSecondaryRecords(),
                                     schemaPictures(), schemaNewbornRegistration(), schemaNurseLogBook(), schemaDataSheet()};
        std::sort(list.begin(), list.end(), [](const SchemaStep& a, const SchemaStep& b) { return a.version < b.version; });
        return list;
    }();
    return all;
}

int latestVersion()
{
    return steps().back().version;
}

QString forEngine(QString statement, Engine engine)
{
    const bool sqlite = engine == Engine::SQLite;
    static const QLatin1String postgresOnly("{POSTGRESQL} ");
    if (statement.startsWith(postgresOnly))
        return sqlite ? QString() : statement.mid(postgresOnly.size());
    statement.replace(QLatin1String("{BLOB}"), sqlite ? QLatin1String("BLOB") : QLatin1String("BYTEA"));
    statement.replace(QLatin1String("{AUTOID}"),
                      sqlite ? QLatin1String("INTEGER PRIMARY KEY AUTOINCREMENT") : QLatin1String("SERIAL PRIMARY KEY"));
    // SQLite names the database on the index, PostgreSQL on the table.
    static const QRegularExpression index(QStringLiteral(R"(\{(\w+)\.(\w+) ON (\w+)\})"));
    statement.replace(index, sqlite ? QStringLiteral("\\1.\\2 ON \\3") : QStringLiteral("\\2 ON \\1.\\3"));
    static const QRegularExpression foldKey(QStringLiteral(R"(\{FOLD (\w+)\})"));
    for (auto match = foldKey.match(statement); match.hasMatch(); match = foldKey.match(statement))
        statement.replace(match.capturedStart(), match.capturedLength(), TextFold::indexKey(engine, match.captured(1)));
    return statement;
}

int currentVersion(Conn& conn)
{
    Recordset rs = conn.query(QStringLiteral("SELECT MAX(Version) AS Version FROM Patient_Data.tbSchemaVersion"));
    return rs.isEmpty() ? 0 : rs.integerOr(QStringLiteral("Version"), 0);
}

static const QString versionTable =
    QStringLiteral("CREATE TABLE IF NOT EXISTS Patient_Data.tbSchemaVersion (Version INTEGER NOT NULL)");

void upgrade(Conn& conn, int targetVersion)
{
    if (conn.engine() == Engine::SQLite)
        conn.execute(versionTable);
    Transaction transaction(conn);
    if (conn.engine() == Engine::PostgreSQL) {
        // Workstations starting together wait here for the first one's upgrade.
        conn.query(QStringLiteral("SELECT pg_advisory_xact_lock(4711)"));
        for (const QString& name : suiteDatabases())
            conn.execute(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(name));
        conn.execute(versionTable);
    }
    // (SQLite: the transaction began IMMEDIATE, so two workstations never both upgrade.)
    const int have = currentVersion(conn);
    if (have > latestVersion())
        throw DbError(QStringLiteral("The databases are of a newer version (%1) than this program knows (%2).")
                          .arg(have)
                          .arg(latestVersion()));
    for (const SchemaStep& step : steps()) {
        if (step.version <= have || step.version > targetVersion)
            continue;
        for (const QString& statement : step.statements) {
            const QString sql = forEngine(statement, conn.engine());
            if (!sql.isEmpty())
                conn.execute(sql);
        }
        conn.execute(QStringLiteral("DELETE FROM Patient_Data.tbSchemaVersion"));
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbSchemaVersion (Version) VALUES (?)"), {step.version});
    }
    transaction.commit();
}

} // namespace Schema
