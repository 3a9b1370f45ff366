#include "PostgresFixture.h"

#include "platform/suite/Suite.h"

namespace {

// Every object of a database has rows in these catalogs, and any change to an object inserts,
// replaces or deletes one. A new row carries a newer transaction id than every row it could
// replace, so the count and the sum of the ids of each catalog change with any committed change.
const char* const catalogs[] = {"pg_class", "pg_attribute", "pg_attrdef", "pg_constraint", "pg_index",
                                "pg_namespace", "pg_proc", "pg_type", "pg_trigger", "pg_rewrite",
                                "pg_sequence", "pg_depend"};

QString fingerprintQuery()
{
    QStringList parts;
    for (const char* catalog : catalogs)
        parts << QStringLiteral("(SELECT COUNT(*) || ':' || COALESCE(SUM(CAST(CAST(xmin AS TEXT) AS BIGINT)), 0) FROM %1)")
                     .arg(QLatin1String(catalog));
    return QStringLiteral("SELECT %1 AS Fingerprint").arg(parts.join(QStringLiteral(" || ' ' || ")));
}

// The six databases are schemas here, named in lower case as PostgreSQL folds them.
QString inSuiteSchemas(const QString& column, QVariantList& values)
{
    QStringList marks;
    for (const QString& name : suiteDatabases()) {
        marks << QStringLiteral("?");
        values << name.toLower();
    }
    return QStringLiteral("%1 IN (%2)").arg(column, marks.join(QStringLiteral(", ")));
}

// Tables the schema fills and the program only reads: left as built between cases, since
// putting back the calendar's 55,152 days would cost each case about a second.
bool readOnlyTable(const QString& table)
{
    return table == QLatin1String("patient_data.tbadmcalendar");
}

void createDatabaseIfMissing(const ConnectionSettings& settings, const QString& maintenanceDatabase)
{
    ConnectionSettings server = settings;
    server.database = maintenanceDatabase;
    auto conn = Conn::open(server);
    if (conn->query(QStringLiteral("SELECT 1 AS Found FROM pg_database WHERE datname = ?"), {settings.database}).isEmpty())
        conn->execute(QStringLiteral("CREATE DATABASE %1").arg(settings.database)); // a name of our own making
    // The schema build's "already exists" and "drop cascades" notices would bury a failing case's output.
    conn->execute(QStringLiteral("ALTER DATABASE %1 SET client_min_messages = warning").arg(settings.database));
    // A test database is thrown away after the run: its commits need not wait for the disk.
    conn->execute(QStringLiteral("ALTER DATABASE %1 SET synchronous_commit = off").arg(settings.database));
}

} // namespace

PostgresFixture::PostgresFixture(ConnectionSettings settings, const QString& maintenanceDatabase)
    : m_settings(std::move(settings)), m_maintenanceDatabase(maintenanceDatabase)
{
    createDatabaseIfMissing(m_settings, maintenanceDatabase);
    m_conn = Conn::open(m_settings);
    build();
}

PostgresFixture::~PostgresFixture() = default;

void PostgresFixture::beginCase()
{
    if (!std::exchange(m_touched, true))
        return;
    if (catalogFingerprint() == m_fingerprint)
        restore();
    else
        build();
}

void PostgresFixture::endCase(bool failed)
{
    m_failed = m_failed || failed;
}

void PostgresFixture::dropUnlessFailed()
{
    m_conn.reset();
    if (m_failed)
        return;
    ConnectionSettings server = m_settings;
    server.database = m_maintenanceDatabase;
    // FORCE: a connection a case left open (the session's, say) must not keep the database.
    Conn::open(server)->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_settings.database));
}

void PostgresFixture::build()
{
    for (const QString& schema : suiteDatabases())
        m_conn->execute(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
    Suite::open(m_settings);
    remember();
}

void PostgresFixture::remember()
{
    QVariantList values;
    const QString inSchemas = inSuiteSchemas(QStringLiteral("n.nspname"), values);
    Recordset tables = m_conn->query(QStringLiteral("SELECT n.nspname || '.' || c.relname AS Name FROM pg_class c "
                                                    "JOIN pg_namespace n ON n.oid = c.relnamespace "
                                                    "WHERE c.relkind = 'r' AND %1 ORDER BY 1")
                                         .arg(inSchemas),
                                     values);
    m_tables.clear();
    m_seeded.clear();
    for (; !tables.eof(); tables.MoveNext()) {
        const QString table = tables.text(QStringLiteral("Name"));
        if (readOnlyTable(table))
            continue;
        m_tables << table;
        // The rows travel as their own text form, so every column type comes back exactly.
        Recordset rows = m_conn->query(QStringLiteral("SELECT CAST(ARRAY_AGG(t) AS TEXT) AS TableRows FROM %1 AS t").arg(table));
        if (!rows.isNull(QStringLiteral("TableRows")))
            m_seeded.append({table, rows.text(QStringLiteral("TableRows"))});
    }

    values.clear();
    Recordset sequences = m_conn->query(
        QStringLiteral("SELECT schemaname || '.' || sequencename AS Name, last_value AS LastValue, "
                       "start_value AS StartValue FROM pg_sequences WHERE %1")
            .arg(inSuiteSchemas(QStringLiteral("schemaname"), values)),
        values);
    m_sequences.clear();
    for (; !sequences.eof(); sequences.MoveNext()) {
        const bool called = !sequences.isNull(QStringLiteral("LastValue"));
        m_sequences.append({sequences.text(QStringLiteral("Name")),
                            sequences.value(called ? QStringLiteral("LastValue") : QStringLiteral("StartValue")),
                            called});
    }
    m_fingerprint = catalogFingerprint();
}

void PostgresFixture::restore()
{
    // A few round trips however many tables the schema holds: the tables emptied as one batch
    // of statements, then one statement that puts back every seeded table's rows (each part a
    // bound array of the table's row type) and every sequence. A sequence moves outside any
    // transaction; setval puts it back all the same. (A bound bool travels as 0/1, as for the
    // suite's bit columns.)
    QStringList deletes;
    for (const QString& table : m_tables)
        deletes << QStringLiteral("DELETE FROM %1").arg(table);
    QStringList inserts;
    QStringList settings;
    QVariantList values;
    for (const TableRows& seeded : m_seeded) {
        inserts << QStringLiteral("seeded%1 AS (INSERT INTO %2 SELECT * FROM UNNEST(CAST(? AS %2[])))")
                       .arg(inserts.size())
                       .arg(seeded.table);
        values << seeded.rows;
    }
    for (const SequenceState& sequence : m_sequences) {
        settings << QStringLiteral("setval(CAST(? AS REGCLASS), ?, CAST(? AS INTEGER) <> 0)");
        values << sequence.sequence << sequence.value << sequence.called;
    }
    QString putBack = QStringLiteral("SELECT ") + (settings.isEmpty() ? QStringLiteral("1") : settings.join(QStringLiteral(", ")));
    if (!inserts.isEmpty())
        putBack = QStringLiteral("WITH ") + inserts.join(QStringLiteral(", ")) + QLatin1Char(' ') + putBack;

    Transaction transaction(*m_conn);
    if (!deletes.isEmpty())
        m_conn->execute(deletes.join(QStringLiteral("; ")));
    m_conn->query(putBack, values);
    transaction.commit();
}

QString PostgresFixture::catalogFingerprint()
{
    static const QString query = fingerprintQuery();
    return m_conn->query(query).text(QStringLiteral("Fingerprint"));
}
