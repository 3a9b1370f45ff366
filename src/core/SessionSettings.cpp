#include "core/SessionSettings.h"

#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"

#include <limits>

namespace {

Conn& sessionConn()
{
    if (!session().conn)
        throw DbError(QStringLiteral("The settings cannot be read before the login."));
    return *session().conn;
}

void readSwitches(const Recordset& row, const std::vector<SwitchColumn>& columns)
{
    // Stored one by one, so that an error leaves the switches read before it set.
    for (const SwitchColumn& c : columns)
        session().*c.value = row.flag(QLatin1String(c.column));
}

} // namespace

const std::vector<SwitchColumn>& admittingSwitchColumns()
{
    static const std::vector<SwitchColumn> columns{
        {"isAllowEstimateAge", &SessionValues::AllowEstimateAge},
        {"isAllowSearchBarangay", &SessionValues::AllowSearchBarangay},
        {"isAllowOldHospNumEntry", &SessionValues::AllowOldHospNumEntry},
        {"isAllowShowNewMainForm", &SessionValues::AllowShowNewMainForm},
        {"isAllowBarcode", &SessionValues::AllowBarcode},
        {"isAllowChangeInfo", &SessionValues::AllowChangeInfo},
        {"isAllowNewbornID", &SessionValues::AllowNewbornID},
        {"isAllowPatientCard", &SessionValues::AllowPatientCard},
        {"isAllowERNotificationMsg", &SessionValues::AllowERNotificationMsg},
        {"IsAllowShowNewResult", &SessionValues::AllowShowNewResult},
        {"IsAllowByPeriodReport", &SessionValues::AllowByPeriodReport},
        {"isAllowDischargewithoutBillingDate", &SessionValues::AllowDischargewithoutBillingDate},
        {"isAllowAdmitBlockListed", &SessionValues::AllowAdmitBlockListed},
        {"IsAllowEditAdmissionDate", &SessionValues::AllowEditAdmissionDate},
        {"IsAllowSupervisorConfirmation", &SessionValues::AllowSupervisorConfirmation},
        {"isAllowCheckOPDConsultation", &SessionValues::AllowCheckOPDConsultation},
        {"IsAllowHospitalizationGuide", &SessionValues::AllowHospitalizationGuide},
        {"IsAllowAccountConsolidation", &SessionValues::AllowAccountConsolidation},
    };
    return columns;
}

const std::vector<SwitchColumn>& reportSwitchColumns()
{
    static const std::vector<SwitchColumn> columns{
        {"DailyAdmLogBook", &SessionValues::RptDailyAdmLogBook},
        {"DailyAdmList", &SessionValues::RptDailyAdmList},
        {"DailyDcrList", &SessionValues::RptDailyDcrList},
        {"DailySummaryOfRoomTransfer", &SessionValues::RptDailySummaryOfRoomTransfer},
        {"DailynarrativeReport", &SessionValues::RptDailynarrativeReport},
        {"DailyReportOfPatientType", &SessionValues::RptDailyReportOfPatientType},
        {"DailyAdmSummary", &SessionValues::RptDailyAdmSummary},
        {"DailyWatchersList", &SessionValues::RptDailyWatchersList},
        {"CensusReportAllpatient", &SessionValues::RptCensusReportAllpatient},
        {"CenusReportByStation", &SessionValues::RptCenusReportByStation},
        {"CensusReportbyDeposit", &SessionValues::RptCensusReportbyDeposit},
        {"CensusGrandCensusReport", &SessionValues::RptCensusGrandCensusReport},
        {"CensusFinancialStatusReport", &SessionValues::RptCensusFinancialStatusReport},
        {"CensusSummaryOfHMOLOA", &SessionValues::RptCensusSummaryOfHMOLOA},
        {"CensusReportHMOandCompany", &SessionValues::RptCensusReportHMOandCompany},
        {"StatDailyHospitalStatistics", &SessionValues::RptStatDailyHospitalStatistics},
        {"StatMonthlyStatisticsByStation", &SessionValues::RptStatMonthlyStatisticsByStation},
        {"StatMonthlyStatisticalReport", &SessionValues::RptStatMonthlyStatisticalReport},
        {"StatReportByPeriod", &SessionValues::RptStatReportByPeriod},
        {"StatMonthlyAdmissionbyCompany", &SessionValues::RptStatMonthlyAdmissionbyCompany},
        {"StatMonthlyAdmissionAndReadmission", &SessionValues::RptStatMonthlyAdmissionAndReadmission},
        {"StatMonthlySummaryOfHospital", &SessionValues::RptStatMonthlySummaryOfHospital},
        {"StatAdmissionLogBook", &SessionValues::RptStatAdmissionLogBook},
        {"StatMonthlyReportOfPatientType", &SessionValues::RptStatMonthlyReportOfPatientType},
        {"StatByUser", &SessionValues::RptStatByUser},
        {"StatDailyCensusByPatientType", &SessionValues::RptStatDailyCensusByPatientType},
        {"StatDailyCensusByService", &SessionValues::RptStatDailyCensusByService},
        {"StatDailyCensusTotalHMO", &SessionValues::RptStatDailyCensusTotalHMO},
        {"StatMonthlySummaryOfActivities", &SessionValues::RptStatMonthlySummaryOfActivities},
        {"DoctorsPatientLoad", &SessionValues::RptDoctorsPatientLoad},
        {"OtherRoomAvailabilityReport", &SessionValues::RptOtherRoomAvailabilityReport},
        {"OtherSummaryOfRoomTransfer", &SessionValues::RptOtherSummaryOfRoomTransfer},
        {"OtherDoctorsPatientList", &SessionValues::RptOtherDoctorsPatientList},
        {"OtherCompanyList", &SessionValues::RptOtherCompanyList},
        {"OtherListofReservation", &SessionValues::RptOtherListofReservation},
        // The discharge-orders report has no column of its own: it follows the
        // type-of-admission summary.
        {"OtherTypeOfAdmissionSummaryReport", &SessionValues::RptListOfDischargeOrders},
        {"OtherTypeOfAdmissionSummaryReport", &SessionValues::RptOtherTypeOfAdmissionSummaryReport},
        {"OtherWalkInOPDFAdmission", &SessionValues::RptOtherWalkInOPDFAdmission},
        {"OtherListOfRevokeDischarges", &SessionValues::RptOtherListOfRevokeDischarges},
        {"OtherAbscondedPatients", &SessionValues::RptOtherAbscondedPatients},
        {"OtherMembership", &SessionValues::RptOtherMembership},
        {"OtherTransferedToOtherHospital", &SessionValues::RptOtherTransferedToOtherHospital},
        {"OtherRoomStatusReport", &SessionValues::RptOtherRoomStatusReport},
        {"OtherWellBabyAdmissionList", &SessionValues::RptOtherWellBabyAdmissionList},
        {"OtherPatientWithBirthdays", &SessionValues::RptOtherPatientWithBirthdays},
        {"OtherYearlyPatientByArea", &SessionValues::RptOtherYearlyPatientByArea},
        {"OtherPatientByReligion", &SessionValues::RptOtherPatientByReligion},
        {"OtherMonthlyDoctorsInvolvement", &SessionValues::RptOtherMonthlyDoctorsInvolvement},
        {"OthermnuMonthlyOccupancy", &SessionValues::RptOthermnuMonthlyOccupancy},
        {"OtherDefectiveRooms", &SessionValues::RptOtherDefectiveRooms},
        {"OtherNursingStatistics", &SessionValues::RptOtherNursingStatistics},
    };
    return columns;
}

QString LoadHospitalSettings()
{
    Recordset rs = sessionConn().query(QStringLiteral(
        "SELECT ClientName, PediaAgeLimit, IsAllowRoomTransferWithPendingRequest FROM Patient_Data.tbHospitalInfo LIMIT 1"));
    QString clientName;
    if (rs.RecordCount() == 1) {
        // Kept exactly as stored: site codes are compared with their blanks.
        clientName = rs.text(QStringLiteral("ClientName"));
        const int limit = rs.integer(QStringLiteral("PediaAgeLimit"));
        if (limit < std::numeric_limits<qint16>::min() || limit > std::numeric_limits<qint16>::max())
            throw DbError(QStringLiteral("Overflow (field PediaAgeLimit: %1)").arg(limit));
        session().PediaAgeLimit = qint16(limit);
        session().AllowRoomTransferWithPendingRequest = rs.value(QStringLiteral("IsAllowRoomTransferWithPendingRequest"));
    }
    session().ClientName = clientName;
    return clientName;
}

void LoadAdmittingSetup()
{
    Recordset rs = sessionConn().query(QStringLiteral("SELECT * FROM Patient_Data.tbAdmittingSetup"));
    if (rs.RecordCount() > 0)
        readSwitches(rs, admittingSwitchColumns());
}

void LoadReportSetup()
{
    Recordset rs = sessionConn().query(QStringLiteral("SELECT * FROM Patient_Data.tbAdmReportSetup"));
    if (rs.RecordCount() > 0)
        readSwitches(rs, reportSwitchColumns());
}

void LoadSeaFarerSetting()
{
    Recordset rs = sessionConn().query(QStringLiteral("SELECT SeaFarer FROM Patient_Data.tbHospitalInfo"));
    if (rs.RecordCount() > 0)
        session().SeaFarerEnabled = rs.flag(QStringLiteral("SeaFarer"));
}
