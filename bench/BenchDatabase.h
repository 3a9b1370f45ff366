#pragma once

#include "platform/sql/Conn.h"

#include <QTemporaryDir>

#include <memory>

// The benchmarks' fresh stand-in: SQLite files in the given temporary folder, or, with the
// arguments "postgres host user database", that PostgreSQL database emptied of the suite's
// schemas first. Built as a workstation's first start builds it, without demo data.
std::unique_ptr<Conn> openBenchDatabase(int argc, char* argv[], const QTemporaryDir& folder);
