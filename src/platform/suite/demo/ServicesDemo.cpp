#include "platform/suite/Suite.h"

#include "platform/sql/Recordset.h"

// The number series start empty (the first file is 00000001); the admission series is moved past
// the demo's admissions once they are all in.
// The billing ledger holds the accounts of the demo's two discharged patients: CASTILLO
// (10000013) went home with part of her bill unpaid, RAMIREZ (10000014) paid in full.
void seedServicesDemo(Conn& conn)
{
    for (const char* series : {"IDNum", "FileNum"})
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmNumberSeries (SeriesName, LastNumber, Width) VALUES (?, 0, 8)"),
                     {QLatin1String(series)});

    struct Entry { const char* idNum; const char* hospNum; const char* drCr; const char* revenue; const char* amount; int daysAgo; };
    static const Entry ledger[] = {
        {"10000013", "0000013", "C", "DE", "-5000.00", 9},
        {"10000013", "0000013", "D", "RB", "14400.00", 1},
        {"10000013", "0000013", "D", "PH", "3275.50", 1},
        {"10000013", "0000013", "P", "MD", "6000.00", 1},
        {"10000013", "0000013", "C", "PY", "-10000.00", 1},
        {"10000014", "0000014", "D", "RB", "12800.00", 0},
        {"10000014", "0000014", "C", "PY", "-12800.00", 0},
    };
    const QDateTime now = conn.serverNow();
    for (const Entry& e : ledger)
        conn.execute(QStringLiteral("INSERT INTO Billing.tbAccountEntry (IDNum, PatientKind, HospNum, DrCr, RevenueID, Amount, "
                                    "EntryDate, EmployeeID) VALUES (?, 1, ?, ?, ?, ?, ?, 'ADMIN')"),
                     {QLatin1String(e.idNum), QLatin1String(e.hospNum), QLatin1String(e.drCr), QLatin1String(e.revenue),
                      QLatin1String(e.amount), SqlDate::bind(now.addDays(-e.daysAgo))});
}
