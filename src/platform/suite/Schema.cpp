/*
 * Holds the ordered schema steps, rewrites each statement's placeholders into SQLite or PostgreSQL
 * text, and upgrades a database up to a target version. upgrade reads the stored version through
 * currentVersion. It runs each later step's statements through forEngine and skips any statement
 * that forEngine returns empty. After each step it rewrites the single version row, all inside one
 * transaction that commits after the last step. steps() is built once and sorted, so latestVersion
 * is simply the version of its last element.
 */
#include "platform/suite/Schema.h"

#include "platform/sql/DbError.h"
#include "platform/sql/TextFold.h"
#include "platform/suite/CountingWords.h"

#include <QHash>
#include <QRegularExpression>

namespace Schema {

const std::vector<SchemaStep>& steps()
{
    // Built on the first call only. Sorting by version means the order of this list does not
    // matter, so a new step only needs its function added here.
    static const std::vector<SchemaStep> all = [] {
        std::vector<SchemaStep> list{schemaFoundation(), schemaPatients(), schemaStartup(), schemaMainWindow(), schemaLookups(), schemaServices(),
                                     schemaTextFold(), schemaAdmission(), schemaMasterSearch(), schemaSecondaryRecords(),
                                     schemaPictures(), schemaNewbornRegistration(), schemaNurseLogBook(), schemaCancellationRemarks(), schemaAdmissionSave(), schemaDischarge(), schemaCounting(), schemaDataSheet(), schemaERRoad(), schemaSeaFarer(), schemaWatchers(), schemaBirthCertificate(), schemaSitePasswords(), schemaReservations(), schemaDischargeOrders(), schemaSearchRow(),
                                     schemaFormBoxWidths(), schemaLoginAccount(), schemaDischargeOrderRevision(),
                                     schemaLoginMachine(), schemaLockInstant(), schemaLockInstantDefault(), schemaRoomOccupants(),
                                     schemaCountingWords(), schemaCountingViews(), schemaStayLengthFigures(), schemaWideCounters()};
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
    static const QLatin1String sqliteOnly("{SQLITE} ");
    // A statement for one engine goes to that engine alone, its words read as every other's.
    const bool forPostgres = statement.startsWith(postgresOnly);
    const bool forSqlite = statement.startsWith(sqliteOnly);
    // An empty result tells upgrade to send nothing. For example, "{SQLITE} CREATE …" gives an
    // empty text on PostgreSQL, and on SQLite it loses its 9-character prefix.
    if ((forPostgres && sqlite) || (forSqlite && !sqlite))
        return QString();
    if (forPostgres || forSqlite)
        statement.remove(0, (forPostgres ? postgresOnly : sqliteOnly).size());
    // The counting words' own text: a stay's length, the long stays' test and a word over the
    // whole calendar.
    statement.replace(QLatin1String("{STAYLENGTH}"), CountingWords::stayLength(QString(), engine));
    statement.replace(QLatin1String("{LONGSTAY}"), CountingWords::longStay(QString(), engine));
    static const QRegularExpression history(QStringLiteral(R"(\{HISTORY (\w+)\})"));
    // Each replacement shifts later offsets, so the search starts again from the beginning after
    // every replacement. The loop ends only when no {HISTORY word} is left, so the word's text
    // must not contain one itself.
    for (auto match = history.match(statement); match.hasMatch(); match = history.match(statement))
        statement.replace(match.capturedStart(), match.capturedLength(), CountingWords::wholeHistory(match.captured(1), engine));
    statement.replace(QLatin1String("{BLOB}"), sqlite ? QLatin1String("BLOB") : QLatin1String("BYTEA"));
    statement.replace(QLatin1String("{AUTOID}"),
                      sqlite ? QLatin1String("INTEGER PRIMARY KEY AUTOINCREMENT") : QLatin1String("SERIAL PRIMARY KEY"));
    // SQLite names the database on the index, PostgreSQL on the table.
    static const QRegularExpression index(QStringLiteral(R"(\{(\w+)\.(\w+) ON (\w+)\})"));
    // For example, {Patient_Data.ixName ON tbPatient} becomes "Patient_Data.ixName ON tbPatient"
    // on SQLite and "ixName ON Patient_Data.tbPatient" on PostgreSQL.
    statement.replace(index, sqlite ? QStringLiteral("\\1.\\2 ON \\3") : QStringLiteral("\\2 ON \\1.\\3"));
    static const QRegularExpression foldKey(QStringLiteral(R"(\{FOLD (\w+)\})"));
    for (auto match = foldKey.match(statement); match.hasMatch(); match = foldKey.match(statement))
        statement.replace(match.capturedStart(), match.capturedLength(), TextFold::indexKey(engine, match.captured(1)));
    // Day arithmetic of the counting views. Day numbers count from 1 January 1950 (day 0);
    // SQLite keeps a date as text in the stored form "yyyy-MM-dd HH:mm:ss.zzz".
    // A view's own database: SQLite resolves an unqualified name in the view's file.
    static const QRegularExpression own(QStringLiteral(R"(\{OWN (\w+)\.(\w+)\})"));
    // {OWN Patient_Data.tbPatient} becomes tbPatient on SQLite and keeps its qualifier on
    // PostgreSQL.
    statement.replace(own, sqlite ? QStringLiteral("\\2") : QStringLiteral("\\1.\\2"));
    statement.replace(QLatin1String("{WITHOUT ROWID}"), sqlite ? QLatin1String(" WITHOUT ROWID") : QLatin1String(""));
    // The argument may hold no braces. A placeholder inside another's argument must therefore be
    // one that an earlier line replaces, so the order of these replacements matters.
    static const QRegularExpression midnight(QStringLiteral(R"(\{MIDNIGHT ([^{}]+)\})"));
    statement.replace(midnight, sqlite ? QStringLiteral("(date(2433282.5 + (\\1)) || ' 00:00:00.000')")
                                       : QStringLiteral("CAST(DATE '1950-01-01' + (\\1) AS TIMESTAMP)"));
    static const QRegularExpression dayNumber(QStringLiteral(R"(\{DAYNUMBER ([^{}]+)\})"));
    statement.replace(dayNumber, sqlite ? QStringLiteral("CAST(julianday(substr(\\1, 1, 10)) - 2433282.5 AS INTEGER)")
                                        : QStringLiteral("(CAST(\\1 AS DATE) - DATE '1950-01-01')"));
    // The first argument stops at the first comma. {SECONDSBETWEEN a.AdmDate, a.DcrDate} gives
    // DcrDate minus AdmDate, rounded to whole seconds on SQLite.
    static const QRegularExpression seconds(QStringLiteral(R"(\{SECONDSBETWEEN ([^{},]+),\s*([^{}]+)\})"));
    statement.replace(seconds, sqlite ? QStringLiteral("CAST(round((julianday(\\2) - julianday(\\1)) * 86400) AS INTEGER)")
                                      : QStringLiteral("CAST(EXTRACT(EPOCH FROM (\\2 - \\1)) AS BIGINT)"));
    static const QRegularExpression epoch(QStringLiteral(R"(\{EPOCHOF ([^{}]+)\})"));
    statement.replace(epoch, sqlite ? QStringLiteral("CAST(strftime('%s', \\1, 'utc') AS INTEGER)")
                                    : QStringLiteral("CAST(FLOOR(EXTRACT(EPOCH FROM CAST(\\1 AS TIMESTAMPTZ))) AS BIGINT)"));
    static const QRegularExpression part(QStringLiteral(R"(\{(YEAR|MONTH|DAY|HOUR)OF ([^{}]+)\})"));
    for (auto match = part.match(statement); match.hasMatch(); match = part.match(statement)) {
        static const QHash<QString, QString> textPart{{QStringLiteral("YEAR"), QStringLiteral("1, 4")},
                                                      {QStringLiteral("MONTH"), QStringLiteral("6, 2")},
                                                      {QStringLiteral("DAY"), QStringLiteral("9, 2")},
                                                      {QStringLiteral("HOUR"), QStringLiteral("12, 2")}};
        const QString what = match.captured(1);
        const QString of = match.captured(2);
        // On SQLite the part is cut from the stored text by position, so {MONTHOF AdmDate} becomes
        // CAST(substr(AdmDate, 6, 2) AS INTEGER). PostgreSQL gets EXTRACT(MONTH FROM AdmDate).
        statement.replace(match.capturedStart(), match.capturedLength(),
                          sqlite ? QStringLiteral("CAST(substr(%1, %2) AS INTEGER)").arg(of, textPart.value(what))
                                 : QStringLiteral("CAST(EXTRACT(%1 FROM %2) AS INTEGER)").arg(what, of));
    }
    return statement;
}

int currentVersion(Conn& conn)
{
    // An empty version table yields either no row or a null maximum. Both give 0, the starting
    // point for a new database.
    Recordset rs = conn.query(QStringLiteral("SELECT MAX(Version) AS Version FROM Patient_Data.tbSchemaVersion"));
    return rs.isEmpty() ? 0 : rs.integerOr(QStringLiteral("Version"), 0);
}

static const QString versionTable =
    QStringLiteral("CREATE TABLE IF NOT EXISTS Patient_Data.tbSchemaVersion (Version INTEGER NOT NULL)");

void upgrade(Conn& conn, int targetVersion)
{
    // On SQLite the version table is created before the transaction opens. On PostgreSQL it is
    // created inside the transaction, only after the lock is held and the schemas exist.
    if (conn.engine() == Engine::SQLite)
        conn.execute(versionTable);
    Transaction transaction(conn);
    if (conn.engine() == Engine::PostgreSQL) {
        // Workstations starting together wait here for the first one's upgrade.
        conn.query(QStringLiteral("SELECT pg_advisory_xact_lock(4711)"));
        // Every suite database gets its schema before any step runs, because the statements name
        // tables as Database.table.
        for (const QString& name : suiteDatabases())
            conn.execute(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(name));
        conn.execute(versionTable);
    }
    // (SQLite: the transaction began IMMEDIATE, so two workstations never both upgrade.)
    const int have = currentVersion(conn);
    // A database already upgraded by a newer program is refused, rather than run with steps this
    // program does not know.
    if (have > latestVersion())
        throw DbError(QStringLiteral("The databases are of a newer version (%1) than this program knows (%2).")
                          .arg(have)
                          .arg(latestVersion()));
    for (const SchemaStep& step : steps()) {
        // Only steps above the stored version and no higher than the target run. For example,
        // stored 30 and target 33 apply 31, 32 and 33, in that order.
        if (step.version <= have || step.version > targetVersion)
            continue;
        for (const QString& statement : step.statements) {
            const QString sql = forEngine(statement, conn.engine());
            if (!sql.isEmpty())
                conn.execute(sql);
        }
        // The table is kept at one row, holding the last step applied, and it is rewritten after
        // each step within the same transaction.
        conn.execute(QStringLiteral("DELETE FROM Patient_Data.tbSchemaVersion"));
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbSchemaVersion (Version) VALUES (?)"), {step.version});
    }
    // Nothing is committed until every step has run, so a failing statement leaves the whole
    // upgrade uncommitted.
    transaction.commit();
}

} // namespace Schema
