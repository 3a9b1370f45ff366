#include "platform/suite/Suite.h"

void seedUsersDemo(Conn& conn)
{
    // Two admitting clerks without rights yet; each chooses a password at the first log-in.
    // The second also belongs to department "16", the one whose transactions are validated.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName, MiddleName, "
                                    "Position, PasswordHash, IsSupervisor, Active) VALUES (?, ?, ?, ?, ?, NULL, 0, 1)"),
               {{"JREYES", "REYES", "JUAN", "DELA PAZ", "Admitting Clerk"},
                {"APASCUAL", "PASCUAL", "ANA", "LIM", "Admitting Clerk"}});
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbAdmUserDepartment (EmployeeID, DeptCode) VALUES (?, ?)"),
               {{"JREYES", "1"}, {"APASCUAL", "1"}, {"APASCUAL", "16"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoCancellationRemarks (RemarksID, Remarks) VALUES (?, ?)"),
               {{"01", "WRONG ENTRY"}, {"02", "DOUBLE ENTRY"}, {"03", "PATIENT REFUSED THE SERVICE"},
                {"04", "ITEM RETURNED UNUSED"}, {"05", "CHARGED TO THE WRONG PATIENT"}});
}
