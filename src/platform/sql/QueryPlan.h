#pragma once

#include <QStringList>
#include <QVariantList>

class Conn;

// The plan the engine chooses for a statement with its values bound, a line each, as the
// benchmarks print it and the tests check which index serves a search.
QStringList queryPlan(Conn& conn, const QString& sql, const QVariantList& values);
