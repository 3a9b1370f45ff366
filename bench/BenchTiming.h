#pragma once

#include "platform/suite/procs/MainListStatements.h"

#include <QSqlQuery>
#include <QStringList>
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
// Runs a benchmark's steps and gives its exit status: 0, or 1 when a step failed. A failure is
// an exception that leaves a step, or anything a window asks or tells (a benchmark answers no
// box: its windows show one only for a fault); each is printed on stderr. Anything asked is
// cancelled, so the step goes on without waiting.
int runBenchmark(const std::function<void()>& steps);
