/*
 * Holds the hospital's values and the feature switches that the settings loaders fill at start-up.
 * Every switch defaults to false, so a switch whose table has no row stays off. The loaders reach
 * the switch members through member pointers listed in SessionSettings.cpp, so a member added or
 * renamed here needs its column pair there too. One instance lives behind siteSettings(), and
 * resetSession puts it back to these defaults.
 */
#pragma once

#include <QString>
#include <QVariant>

// The hospital's settings and the feature switches, read once at start-up by the settings
// loaders and never written after.
struct SiteSettings
{
    // Hospital settings.
    QString ClientName;
    // Filled from an int column; the loader throws on values outside -32768 to 32767 rather than
    // truncating.
    qint16 PediaAgeLimit = 0;
    // Holds whatever the column gave, with no conversion to bool.
    QVariant AllowRoomTransferWithPendingRequest;
    // Set by its own loader from the SeaFarer column of tbHospitalInfo.
    bool SeaFarerEnabled = false;

    // The 18 admitting switches.
    bool AllowEstimateAge = false;
    bool AllowSearchBarangay = false;
    bool AllowOldHospNumEntry = false;
    bool AllowShowNewMainForm = false;
    bool AllowBarcode = false;
    bool AllowChangeInfo = false;
    bool AllowNewbornID = false;
    bool AllowPatientCard = false;
    bool AllowERNotificationMsg = false;
    bool AllowShowNewResult = false;
    bool AllowByPeriodReport = false;
    bool AllowDischargewithoutBillingDate = false;
    bool AllowAdmitBlockListed = false;
    bool AllowEditAdmissionDate = false;
    bool AllowSupervisorConfirmation = false;
    bool AllowCheckOPDConsultation = false;
    bool AllowHospitalizationGuide = false;
    bool AllowAccountConsolidation = false;

    // The 51 report switches.
    bool RptDailyAdmLogBook = false;
    bool RptDailyAdmList = false;
    bool RptDailyDcrList = false;
    bool RptDailySummaryOfRoomTransfer = false;
    bool RptDailynarrativeReport = false;
    bool RptDailyReportOfPatientType = false;
    bool RptDailyAdmSummary = false;
    bool RptDailyWatchersList = false;
    bool RptCensusReportAllpatient = false;
    bool RptCenusReportByStation = false;
    bool RptCensusReportbyDeposit = false;
    bool RptCensusGrandCensusReport = false;
    bool RptCensusFinancialStatusReport = false;
    bool RptCensusSummaryOfHMOLOA = false;
    bool RptCensusReportHMOandCompany = false;
    bool RptStatDailyHospitalStatistics = false;
    bool RptStatMonthlyStatisticsByStation = false;
    bool RptStatMonthlyStatisticalReport = false;
    bool RptStatReportByPeriod = false;
    bool RptStatMonthlyAdmissionbyCompany = false;
    bool RptStatMonthlyAdmissionAndReadmission = false;
    bool RptStatMonthlySummaryOfHospital = false;
    bool RptStatAdmissionLogBook = false;
    bool RptStatMonthlyReportOfPatientType = false;
    bool RptStatByUser = false;
    bool RptStatDailyCensusByPatientType = false;
    bool RptStatDailyCensusByService = false;
    bool RptStatDailyCensusTotalHMO = false;
    bool RptStatMonthlySummaryOfActivities = false;
    bool RptDoctorsPatientLoad = false;
    bool RptOtherRoomAvailabilityReport = false;
    bool RptOtherSummaryOfRoomTransfer = false;
    bool RptOtherDoctorsPatientList = false;
    bool RptOtherCompanyList = false;
    bool RptOtherListofReservation = false;
    // Filled from the OtherTypeOfAdmissionSummaryReport column, so after a load it matches
    // RptOtherTypeOfAdmissionSummaryReport.
    bool RptListOfDischargeOrders = false;
    bool RptOtherTypeOfAdmissionSummaryReport = false;
    bool RptOtherWalkInOPDFAdmission = false;
    bool RptOtherListOfRevokeDischarges = false;
    bool RptOtherAbscondedPatients = false;
    bool RptOtherMembership = false;
    bool RptOtherTransferedToOtherHospital = false;
    bool RptOtherRoomStatusReport = false;
    bool RptOtherWellBabyAdmissionList = false;
    bool RptOtherPatientWithBirthdays = false;
    bool RptOtherYearlyPatientByArea = false;
    bool RptOtherPatientByReligion = false;
    bool RptOtherMonthlyDoctorsInvolvement = false;
    bool RptOthermnuMonthlyOccupancy = false;
    bool RptOtherDefectiveRooms = false;
    bool RptOtherNursingStatistics = false;

};

// Returns one function-local static, the same object on every call.
SiteSettings& siteSettings();
