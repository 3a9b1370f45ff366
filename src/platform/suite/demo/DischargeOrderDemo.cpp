#include "platform/suite/Suite.h"

#include <QDateTime>

// Discharge orders and the rooms' housekeeping: MENDOZA, PEDRO, billed and waiting to go home,
// has an order saved this morning; VILLAREAL, ANTONIO has one that billing has already forwarded.
// Room 202, vacated yesterday, waits for cleaning, ICU2 is held, and 204 is defective already.
void seedDischargeOrderDemo(Conn& conn)
{
    const QDateTime now = conn.serverNow();
    const QDateTime morning(now.date(), QTime(8, 30));
    conn.execute(QStringLiteral("INSERT INTO Station.tbDischargeOrder (IDNum, EmployeeID, SavedAt, OrderedDate, BillUpTo, "
                                "OperationDate, MedicalDiagnosis, OperationProcedure, MedicalFees, Remarks, RecordStatus) "
                                "VALUES ('10000003', 'ADMIN', ?, ?, ?, NULL, 'COMMUNITY ACQUIRED PNEUMONIA', '', "
                                "'DR. SANTOS, ANA          1,500.00', 'MAY GO HOME AFTER BILLING', 'S')"),
                 {SqlDate::bind(morning), SqlDate::bind(morning.addSecs(-1800)), SqlDate::bind(now.date())});
    conn.execute(QStringLiteral("INSERT INTO Station.tbDischargeOrder (IDNum, EmployeeID, SavedAt, OrderedDate, BillUpTo, "
                                "OperationDate, MedicalDiagnosis, OperationProcedure, MedicalFees, Remarks, RecordStatus, "
                                "HBPSPrintDate, PrintedBy) "
                                "VALUES ('10000007', 'ADMIN', ?, ?, ?, ?, 'CHOLELITHIASIS', 'LAPAROSCOPIC CHOLECYSTECTOMY', "
                                "'DR. SANTOS, ANA          25,000.00', '', 'Y', ?, 'ADMIN')"),
                 {SqlDate::bind(morning.addDays(-1)), SqlDate::bind(morning.addDays(-1)), SqlDate::bind(now.date()),
                  SqlDate::bind(morning.addDays(-4)), SqlDate::bind(morning.addDays(-1).addSecs(3600))});
    insertRows(conn, QStringLiteral("UPDATE Build_File.tbCoRoom SET HousekeepingStatus = ? WHERE RoomID = ?"),
               {{"C", "202"}, {"H", "ICU2"}});
}
