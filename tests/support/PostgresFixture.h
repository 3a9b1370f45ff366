#pragma once

#include "platform/sql/Conn.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>

// The PostgreSQL database of one test program, handed to each of its cases as freshly built.
//
// Building the six schemas takes most of a second, and copying a template database costs a
// forced checkpoint when the copy is dropped, which stalls every program running beside it.
// So the schema is built once per program (by Suite::open, as a workstation's first start
// builds it), and between cases the database is put back as it was right after that build:
// every table emptied, the rows the schema steps themselves insert put back, the sequences
// reset. A case that changed the schema itself (dropped or recreated a table, say) leaves
// the catalog changed; that is noticed, and the schema is built again. When the program ends
// the database is dropped, unless a case failed on it: then it stays for inspection, and the
// next run of the program builds it afresh.
class PostgresFixture
{
public:
    // Creates the database through the server's maintenance database if it is missing.
    PostgresFixture(ConnectionSettings settings, const QString& maintenanceDatabase);
    ~PostgresFixture();
    PostgresFixture(const PostgresFixture&) = delete;
    PostgresFixture& operator=(const PostgresFixture&) = delete;

    const ConnectionSettings& settings() const { return m_settings; }
    // Called as each case begins: the database is put back as the schema build left it.
    void beginCase();
    // Called as a case that used the database ends.
    void endCase(bool failed);
    // Drops the database through the maintenance database, unless a case failed on it.
    void dropUnlessFailed();

private:
    struct TableRows
    {
        QString table;
        QString rows; // the table's rows as one array literal of its row type
    };
    struct SequenceState
    {
        QString sequence;
        QVariant value;
        bool called;
    };

    void build();
    void remember();
    void restore();
    QString catalogFingerprint();

    ConnectionSettings m_settings;
    QString m_maintenanceDatabase;
    std::unique_ptr<Conn> m_conn;
    QString m_fingerprint;
    QStringList m_tables;
    QList<TableRows> m_seeded;
    QList<SequenceState> m_sequences;
    bool m_touched = false;
    bool m_failed = false;
};
