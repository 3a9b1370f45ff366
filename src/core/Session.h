#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>

class Conn;
class clsCurrentUser;
class clsCodeSearch;
class clsPatientSearch;
class clsBilling;
class clsKORVIS;
class clsPatientClass;
class clsAdmission;
class clsAccountStatus;

// The module-wide session values, with the names the whole program knows them by.
// Nothing has a value before the start routine and the settings loaders set it; tests
// reset them between cases.
struct SessionValues
{
    SessionValues();
    ~SessionValues();
    SessionValues(SessionValues&&) noexcept;
    SessionValues& operator=(SessionValues&&) noexcept;

    // The in-house components and the session connection.
    std::unique_ptr<clsCurrentUser> CurrentUser;
    std::unique_ptr<clsCodeSearch> CodeSearch;
    std::unique_ptr<clsPatientSearch> PatientSearch;
    std::unique_ptr<clsBilling> BillingClass;
    std::unique_ptr<clsKORVIS> KorvisClass;
    clsPatientClass* PatientClass = nullptr;   // handed out by PatientSearch
    clsAdmission* Admission = nullptr;         // handed out by PatientSearch
    Conn* conn = nullptr;                      // the same connection as CurrentUser.sqlconnection
    std::unique_ptr<clsAccountStatus> SharedAccountStatus;   // see AccountStatus()

    // Start-up.
    QString CurrentEmployeeCode;
    QString LoginTime;
    QString LogRemarks;
    int LogSequence = 0;                       // this session's own login record (0: none)
    QString ConnectionServerName;
    QString ConnectionString;
    QString CompanyName;
    QString CompanyAddress;
    QDateTime CurrentDate;                     // the server's date and time, refreshed on demand
    QString MTSServerName;
    double AdditionalRate = 0;
    bool LogbookReportFlag = false;

    // Hospital settings.
    QString ClientName;
    qint16 PediaAgeLimit = 0;
    QVariant AllowRoomTransferWithPendingRequest;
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

    // Hand-over values between windows.
    QString CurrentHospNum;
    QString CurrentIDNum;
    QString NewHospNum;                        // the last file number handed out (GetNewFileNum)
    QString WatcherDischargeMode;
    QString WatcherRoomPreset;
    QString MenuReservationMode;
    QString WristbandSize;
    QString AdditionalBedFlag;                 // "1" when the clerk accepted an occupied room
    bool ReservationRevoked = false;           // the clerk took a reserved room, giving up its reservation
    // The reservation the room check was told to give up; revoked by the save that takes the room.
    QString PendingReservationNum;
    QString PendingReservationRoom;
    bool SearchButtonPressed = false;
    bool AdmitFormOpen = false;

    // Main window.
    bool PatientViewActive = false;            // the main list shows patients, not rooms
    bool WithBarcode = false;                  // the "With Barcode" option of the data sheet
};

SessionValues& session();
// The session connection; throws DbError when the session has none.
Conn& sessionConnection();
// Back to the values before start-up; the components are released.
void resetSession();
