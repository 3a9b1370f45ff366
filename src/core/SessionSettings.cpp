/*
 * Reads the site's settings into siteSettings() through the session connection: hospital values
 * from tbHospitalInfo, switches from the admitting and report setup tables. Each switch table is
 * described by a list of column and member-pointer pairs, and one shared reader walks that list
 * over the row. Adding a switch therefore means a SiteSettings member plus a pair here. Start-up
 * calls the four loaders once each, after the login record is written; a table with no row leaves
 * the earlier values in place.
 */
#include "core/SessionSettings.h"

#include "core/Session.h"

#include "core/SiteSettings.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"

#include <limits>

namespace {

// Each pair's member pointer selects the SiteSettings field to write, and flag reads the named
// column of the row the recordset stands on.
void readSwitches(const Recordset& row, const std::vector<SwitchColumn>& columns)
{
    // Stored one by one, so that an error leaves the switches read before it set.
    for (const SwitchColumn& c : columns)
        siteSettings().*c.value = row.flag(QLatin1String(c.column));
}

} // namespace

const std::vector<SwitchColumn>& admittingSwitchColumns()
{
    // Built on the first call and kept for the run; its 18 entries match the 18 admitting members
    // of SiteSettings one to one.
    static const std::vector<SwitchColumn> columns{
        {"isAllowEstimateAge", &SiteSettings::AllowEstimateAge},
        {"isAllowSearchBarangay", &SiteSettings::AllowSearchBarangay},
        {"isAllowOldHospNumEntry", &SiteSettings::AllowOldHospNumEntry},
        {"isAllowShowNewMainForm", &SiteSettings::AllowShowNewMainForm},
        {"isAllowBarcode", &SiteSettings::AllowBarcode},
        {"isAllowChangeInfo", &SiteSettings::AllowChangeInfo},
        {"isAllowNewbornID", &SiteSettings::AllowNewbornID},
        {"isAllowPatientCard", &SiteSettings::AllowPatientCard},
        {"isAllowERNotificationMsg", &SiteSettings::AllowERNotificationMsg},
        {"IsAllowShowNewResult", &SiteSettings::AllowShowNewResult},
        {"IsAllowByPeriodReport", &SiteSettings::AllowByPeriodReport},
        {"isAllowDischargewithoutBillingDate", &SiteSettings::AllowDischargewithoutBillingDate},
        {"isAllowAdmitBlockListed", &SiteSettings::AllowAdmitBlockListed},
        {"IsAllowEditAdmissionDate", &SiteSettings::AllowEditAdmissionDate},
        {"IsAllowSupervisorConfirmation", &SiteSettings::AllowSupervisorConfirmation},
        {"isAllowCheckOPDConsultation", &SiteSettings::AllowCheckOPDConsultation},
        {"IsAllowHospitalizationGuide", &SiteSettings::AllowHospitalizationGuide},
        {"IsAllowAccountConsolidation", &SiteSettings::AllowAccountConsolidation},
    };
    return columns;
}

const std::vector<SwitchColumn>& reportSwitchColumns()
{
    // 51 entries over 50 distinct columns, since one column feeds two members; the order is the
    // reading order, so a failing column stops the load with every earlier switch already set.
    static const std::vector<SwitchColumn> columns{
        {"DailyAdmLogBook", &SiteSettings::RptDailyAdmLogBook},
        {"DailyAdmList", &SiteSettings::RptDailyAdmList},
        {"DailyDcrList", &SiteSettings::RptDailyDcrList},
        {"DailySummaryOfRoomTransfer", &SiteSettings::RptDailySummaryOfRoomTransfer},
        {"DailynarrativeReport", &SiteSettings::RptDailynarrativeReport},
        {"DailyReportOfPatientType", &SiteSettings::RptDailyReportOfPatientType},
        {"DailyAdmSummary", &SiteSettings::RptDailyAdmSummary},
        {"DailyWatchersList", &SiteSettings::RptDailyWatchersList},
        {"CensusReportAllpatient", &SiteSettings::RptCensusReportAllpatient},
        {"CenusReportByStation", &SiteSettings::RptCenusReportByStation},
        {"CensusReportbyDeposit", &SiteSettings::RptCensusReportbyDeposit},
        {"CensusGrandCensusReport", &SiteSettings::RptCensusGrandCensusReport},
        {"CensusFinancialStatusReport", &SiteSettings::RptCensusFinancialStatusReport},
        {"CensusSummaryOfHMOLOA", &SiteSettings::RptCensusSummaryOfHMOLOA},
        {"CensusReportHMOandCompany", &SiteSettings::RptCensusReportHMOandCompany},
        {"StatDailyHospitalStatistics", &SiteSettings::RptStatDailyHospitalStatistics},
        {"StatMonthlyStatisticsByStation", &SiteSettings::RptStatMonthlyStatisticsByStation},
        {"StatMonthlyStatisticalReport", &SiteSettings::RptStatMonthlyStatisticalReport},
        {"StatReportByPeriod", &SiteSettings::RptStatReportByPeriod},
        {"StatMonthlyAdmissionbyCompany", &SiteSettings::RptStatMonthlyAdmissionbyCompany},
        {"StatMonthlyAdmissionAndReadmission", &SiteSettings::RptStatMonthlyAdmissionAndReadmission},
        {"StatMonthlySummaryOfHospital", &SiteSettings::RptStatMonthlySummaryOfHospital},
        {"StatAdmissionLogBook", &SiteSettings::RptStatAdmissionLogBook},
        {"StatMonthlyReportOfPatientType", &SiteSettings::RptStatMonthlyReportOfPatientType},
        {"StatByUser", &SiteSettings::RptStatByUser},
        {"StatDailyCensusByPatientType", &SiteSettings::RptStatDailyCensusByPatientType},
        {"StatDailyCensusByService", &SiteSettings::RptStatDailyCensusByService},
        {"StatDailyCensusTotalHMO", &SiteSettings::RptStatDailyCensusTotalHMO},
        {"StatMonthlySummaryOfActivities", &SiteSettings::RptStatMonthlySummaryOfActivities},
        {"DoctorsPatientLoad", &SiteSettings::RptDoctorsPatientLoad},
        {"OtherRoomAvailabilityReport", &SiteSettings::RptOtherRoomAvailabilityReport},
        {"OtherSummaryOfRoomTransfer", &SiteSettings::RptOtherSummaryOfRoomTransfer},
        {"OtherDoctorsPatientList", &SiteSettings::RptOtherDoctorsPatientList},
        {"OtherCompanyList", &SiteSettings::RptOtherCompanyList},
        {"OtherListofReservation", &SiteSettings::RptOtherListofReservation},
        // The discharge-orders report has no column of its own: it follows the
        // type-of-admission summary.
        {"OtherTypeOfAdmissionSummaryReport", &SiteSettings::RptListOfDischargeOrders},
        {"OtherTypeOfAdmissionSummaryReport", &SiteSettings::RptOtherTypeOfAdmissionSummaryReport},
        {"OtherWalkInOPDFAdmission", &SiteSettings::RptOtherWalkInOPDFAdmission},
        {"OtherListOfRevokeDischarges", &SiteSettings::RptOtherListOfRevokeDischarges},
        {"OtherAbscondedPatients", &SiteSettings::RptOtherAbscondedPatients},
        {"OtherMembership", &SiteSettings::RptOtherMembership},
        {"OtherTransferedToOtherHospital", &SiteSettings::RptOtherTransferedToOtherHospital},
        {"OtherRoomStatusReport", &SiteSettings::RptOtherRoomStatusReport},
        {"OtherWellBabyAdmissionList", &SiteSettings::RptOtherWellBabyAdmissionList},
        {"OtherPatientWithBirthdays", &SiteSettings::RptOtherPatientWithBirthdays},
        {"OtherYearlyPatientByArea", &SiteSettings::RptOtherYearlyPatientByArea},
        {"OtherPatientByReligion", &SiteSettings::RptOtherPatientByReligion},
        {"OtherMonthlyDoctorsInvolvement", &SiteSettings::RptOtherMonthlyDoctorsInvolvement},
        {"OthermnuMonthlyOccupancy", &SiteSettings::RptOthermnuMonthlyOccupancy},
        {"OtherDefectiveRooms", &SiteSettings::RptOtherDefectiveRooms},
        {"OtherNursingStatistics", &SiteSettings::RptOtherNursingStatistics},
    };
    return columns;
}

// Unlike the switch loaders, this one writes ClientName on every call; the other two hospital
// values change only when a row came back.
QString LoadHospitalSettings()
{
    Recordset rs = sessionConnection().query(QStringLiteral(
        "SELECT ClientName, PediaAgeLimit, IsAllowRoomTransferWithPendingRequest FROM Patient_Data.tbHospitalInfo LIMIT 1"));
    QString clientName;
    // With LIMIT 1 the result holds at most one row, so this branch is skipped only when the table
    // is empty.
    if (rs.RecordCount() == 1) {
        // Kept exactly as stored: site codes are compared with their blanks.
        clientName = rs.text(QStringLiteral("ClientName"));
        // Read as int and narrowed only after the range check: a stored 40000 throws an overflow
        // error naming the value instead of wrapping to -25536.
        const int limit = rs.integer(QStringLiteral("PediaAgeLimit"));
        if (limit < std::numeric_limits<qint16>::min() || limit > std::numeric_limits<qint16>::max())
            throw DbError(QStringLiteral("Overflow (field PediaAgeLimit: %1)").arg(limit));
        siteSettings().PediaAgeLimit = qint16(limit);
        // Stored as the column's QVariant, with no conversion to a switch, so whoever reads the
        // setting decides how to treat it.
        siteSettings().AllowRoomTransferWithPendingRequest = rs.value(QStringLiteral("IsAllowRoomTransferWithPendingRequest"));
    }
    // Written after the branch so an empty table clears a ClientName left by an earlier load.
    siteSettings().ClientName = clientName;
    return clientName;
}

void LoadAdmittingSetup()
{
    // SELECT * lets each pair name any column of the table; only the columns in the list are read.
    Recordset rs = sessionConnection().query(QStringLiteral("SELECT * FROM Patient_Data.tbAdmittingSetup"));
    // An empty table skips the reader, so every admitting switch keeps its earlier value, false
    // after a reset.
    if (rs.RecordCount() > 0)
        readSwitches(rs, admittingSwitchColumns());
}

void LoadReportSetup()
{
    Recordset rs = sessionConnection().query(QStringLiteral("SELECT * FROM Patient_Data.tbAdmReportSetup"));
    // The same rule as the admitting switches: an empty table leaves all 51 report switches as
    // they were.
    if (rs.RecordCount() > 0)
        readSwitches(rs, reportSwitchColumns());
}

void LoadSeaFarerSetting()
{
    // A separate query on the same table LoadHospitalSettings reads, without a LIMIT; the row the
    // recordset stands on gives SeaFarer.
    Recordset rs = sessionConnection().query(QStringLiteral("SELECT SeaFarer FROM Patient_Data.tbHospitalInfo"));
    if (rs.RecordCount() > 0)
        siteSettings().SeaFarerEnabled = rs.flag(QStringLiteral("SeaFarer"));
}
