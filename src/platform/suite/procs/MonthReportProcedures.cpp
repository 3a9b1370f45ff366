#include "platform/suite/Suite.h"
#include "platform/suite/procs/ReportPeriodProcedure.h"

// The procedures the monthly and yearly report dialogs send before their reports open. As the
// other preparing procedures, each checks its two days and keeps them as this session's period;
// the reports that are handed only a month's name read their period from there.
void registerMonthReportProcedures()
{
    const QString db = QStringLiteral("Patient_Data");
    for (const char* name : {"sp_Adm_Membership", "sp_Adm_ServicePatients", "sp_Adm_WalkInPatients",
                             "sp_Adm_NewAdmissionAndReAdmission", "sp_Adm_OccupanyReport", "sp_adm_YearlyPatientPerArea"})
        Procedures::add(db, QLatin1String(name), reportPeriodProcedure(QLatin1String(name)));
}
