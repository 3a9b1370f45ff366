#pragma once

#include "platform/suite/procs/MainListStatements.h"

#include <QSqlQuery>
#include <QVariantList>

#include <functional>

class Conn;

// How the benchmarks time a window against the bare statement behind it.

// Runs a prepared statement with the values bound in order; a failure ends the benchmark.
void execBound(QSqlQuery& query, const QVariantList& values = {});
// Milliseconds the work took.
double elapsedMs(const std::function<void()>& work);
// The fastest of the given number of runs, each timing itself in milliseconds.
double bestOf(int runs, const std::function<double()>& run);
// The bare statement through Qt SQL: every row and column read, nothing shown.
double directMs(Conn& conn, const ListQuery& q, int& rows);
// Fills the stand-in and prints the engine, what it now holds and how long the filling took.
void fillTimed(Conn& conn, const std::function<void(Conn&)>& fill, const QString& holds);
