#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class Conn;

// The hospital the load runs over and what is checked of it afterwards.
namespace LoadWard {

// Every clerk's password: each workstation logs in with its own clerk.
inline const QString Password = QStringLiteral("Ward-Load-2026!");
// Clerk and station of workstation n (1, 2, ...).
QString clerk(int workstation);
QString station(int workstation);
// Returning patients the clerks readmit through the master search, by hospital number.
constexpr int ReturningPatients = 300;
QString returningHospNum(int index);

// The demo hospital enlarged: forty more rooms, two hundred more confined patients (billed)
// and the returning patients; one clerk for each workstation, with every right of the main
// window and a hashed password; discharge allowed without a billing date.
void enlarge(Conn& conn, int workstations);

// What the checks found: each violated rule with the rows that break it.
struct Finding
{
    QString rule;
    QStringList rows;
};
// The rules checked once every workstation has ended: numbers never given twice, free beds that
// a recount leaves as they are, complete admissions and discharges, no patient confined twice,
// no admission lock left. Admissions made or discharged since `since` are held to the full rule.
QList<Finding> check(Conn& conn, const QDateTime& since);

}
