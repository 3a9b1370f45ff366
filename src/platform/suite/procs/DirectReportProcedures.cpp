#include "platform/sql/Procedures.h"
#include "platform/suite/Suite.h"

// The procedures the main window's direct reports send before their report opens: the company
// list, the room availability and one admission's room transfers. Their reports read the code
// tables, the rooms and the transfers themselves (with the counting views for who is in a room
// now), so there is nothing for these to put aside; they answer no rows, as the reports read
// none of theirs, and an empty admission number is as good as any other.
void registerDirectReportProcedures()
{
    const QString db = QStringLiteral("Patient_Data");
    for (const char* name : {"sp_Adm_CompanyList", "sp_Adm_RoomAvailability", "sp_Adm_SummaryOfRoomTransfer"})
        Procedures::add(db, QLatin1String(name), [](Conn&, const QVariantList&) { return ProcResult{}; });
}
