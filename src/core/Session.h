#pragma once

#include "platform/sql/Money.h"

#include <QDateTime>
#include <QString>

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
class ClsKorVisWebCam;
class ProcessLock;
class Report;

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
    // The picture component: made by the admission form's first load, kept to the end of the run.
    std::unique_ptr<ClsKorVisWebCam> WebCam;
    bool WebCamInitialized = false;

    // Start-up.
    QString CurrentEmployeeCode;
    QString LoginTime;
    QString LogRemarks;
    int LogSequence = 0;                       // this session's own login record (0: none)
    // Held while the program runs: proves this login alive to every other start on this computer.
    // Let go after the connection (declared after CurrentUser), once the log-out is written.
    std::unique_ptr<ProcessLock> LogInLock;
    QString ConnectionServerName;
    QString ConnectionString;
    QString CompanyName;
    QString CompanyAddress;
    QDateTime CurrentDate;                     // the server's date and time, refreshed on demand
    QString MTSServerName;
    Money AdditionalRate;                      // the additional-bed rate factor
    bool LogbookReportFlag = false;
    // The one report opened for showing (reports/ReportOpeners), released when its viewer
    // closes; and the path of the report file a command chose, or of the last export.
    std::shared_ptr<Report> CurrentReport;
    QString ReportFileName;
    // The admission form's Search loads the chosen patient into the form; once set by a new
    // admission it stays set for the rest of the session.
    bool ReloadOnSearch = false;

    // The admission highlighted in the main list when a command took it over: the birth and
    // admission dates as the list shows them, and the age on the admission date for the data sheet.
    QString SelectedBirthDate;
    QString SelectedAdmDate;
    QString SelectedAgeText;
};

SessionValues& session();
// The session connection; throws DbError when the session has none.
Conn& sessionConnection();
// The session's code search; throws DbError when it is not set up.
clsCodeSearch& sessionCodeSearch();
// The patient search, and the admission it handed out; each throws DbError when there is none.
clsPatientSearch& sessionPatientSearch();
clsAdmission& sessionAdmission();
// Back to the values before start-up, site settings and hand-over values included; the
// components are released.
void resetSession();
