#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

class Conn;

// The hospital the report benchmark runs the reports on: the demo's code tables, rooms and
// stations grown to about 300 beds, and about 20,000 admissions a year from 1 January 2017 up to a
// fixed moment, every one kept: stays of one to ten days (a few of months), a tenth moved once to
// another room, watchers who leave with their patient, deaths, readmissions, newborns, the
// plans, services, doctors, companies and clerks the reports tell apart. Every admission is
// discharged but those still confined at the moment, whose rooms' free beds agree with them.
// A hospital of fewer years holds the last years of that one history, row for row.
namespace YearsHospital {

// The moment the hospital stands at, just after its data; both clocks are stopped there.
QDateTime now();
void stopClocks();
// The first day a hospital of so many years keeps: 1 January 2017 for ten, else as many years
// before now().
QDate since(int years);

// What a hospital holds.
struct Size
{
    int admissions = 0;
    int patients = 0;
    int confined = 0;
    int beds = 0;
    int transfers = 0;
    int watchers = 0;
    int newborns = 0;
    int deaths = 0;
    QString text() const;
};

// Fills empty databases: the demo data, then the admissions of so many years up to now(), in one
// transaction, and the planner's statistics brought up to date.
Size fill(Conn& conn, int years);
// What the databases hold when they hold a whole hospital of so many years; nothing when they
// hold none or another.
std::optional<Size> held(Conn& conn, int years);

}
