#pragma once

#include "platform/sql/Conn.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A fresh copy of the suite's databases for one test case: the schema and nothing else.
// The engine comes from the environment: KORVIS_TEST_ENGINE=postgres (with KORVIS_TEST_PGHOST,
// KORVIS_TEST_PGPORT, KORVIS_TEST_PGUSER, KORVIS_TEST_PGDATABASE) or SQLite files in a
// temporary folder by default, copied from the schema the program built once. Never the user's
// own databases: on PostgreSQL each test program has a database of its own,
// KORVIS_TEST_PGDATABASE followed by the program's name, put back between cases as its schema
// build left it and dropped when the program ends (see PostgresFixture).
class TestDatabase
{
public:
    TestDatabase();
    ~TestDatabase();

    Conn& conn() { return *m_conn; }
    // Another workstation on the same databases.
    std::unique_ptr<Conn> openAnother() const;
    const ConnectionSettings& settings() const { return m_settings; }

    // PostgreSQL: value becomes the test database's default for a setting of every session opened
    // from now on (ALTER DATABASE ... SET), as a site's server may be configured, until the case ends.
    // Setting and value are the test's own constants.
    void setServerDefault(const QString& setting, const QString& value);

    static Engine engine();
    static QString engineName();

private:
    QTemporaryDir m_folder;
    ConnectionSettings m_settings;
    std::unique_ptr<Conn> m_conn;
    QStringList m_serverDefaults;
};
