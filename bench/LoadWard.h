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

// The demo hospital enlarged: sixty more rooms, two hundred more confined patients (billed)
// and the returning patients; one clerk for each workstation, with every right of the main
// window and a hashed password; discharge allowed without a billing date; every earlier
// discharge with its discharge record.
void enlarge(Conn& conn, int workstations);

// What the checks found: each rule with the rows that break it (none when it held).
struct Finding
{
    QString rule;
    QStringList rows;
};
// The rules checked once every workstation has ended: no number given twice (in any table that
// holds numbers of its series), free beds that a recount leaves as they are, complete admissions,
// one discharge record per discharge and per revoke of one, no patient confined twice, no lock
// left and no log-in left open. Admissions, discharges and log-ins since `since` are held to the
// full rule.
QList<Finding> check(Conn& conn, const QDateTime& since);
// Prints every rule with what broke it; the status is 0 when every rule held, else 1.
int printChecks(Conn& conn, const QDateTime& since);

}
