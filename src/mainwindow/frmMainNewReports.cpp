// The report commands: the items of the Report menu, of the hidden Reports menu, the two
// report items of the Admission menu and the toolbar's transfer summary. Each hands a report
// key (and a case type) to its report dialog, or opens a report of its own.
#include "mainwindow/frmMainNew.h"

#include "core/Session.h"
#include "core/SiteSettings.h"
#include "mainwindow/ReportDialogs.h"

#include <optional>
#include <variant>
#include <vector>

namespace {

// The window a command opens and what it is handed.
struct Target
{
    // The dialog's name; none for a report the command opens itself, registered under the command.
    const char* window = nullptr;
    // The report key: text, or the number 1 for statistics by user; none for the religion pick.
    std::variant<std::monostate, const char*, int> key;
    const char* caseType = nullptr;
    bool modal = true;
};

struct ReportCommand
{
    const char* command;   // the menu item, or the toolbar's command
    Target target;
    // The four daily items that follow AllowByPeriodReport: their dialog while it is on.
    std::optional<Target> byPeriod = std::nullopt;
    // The two admission-logbook items raise LogbookReportFlag before their dialog opens.
    bool logbook = false;
};

constexpr const char* Date = "frmReportDate";
constexpr const char* Month = "frmReportMonth";
constexpr const char* Period = "frmReportPeriod";
constexpr const char* Range = "frmReportRange";
constexpr const char* Year = "frmReportYear";
constexpr const char* Religion = "frmSelectReligion";
const Target Direct{};
constexpr const char* PatientType = "Monthly Report of Patient Type";

const std::vector<ReportCommand>& reportCommands()
{
    static const std::vector<ReportCommand> rows{
        // Report > Daily Reports
        {"mnuDailyLogbook", {Date, "I"}, Target{Period, "I"}},
        {"mnuReportAdmissionList", {Date, "A"}, Target{Period, "M"}},
        {"mnuReportDischargeList", {Date, "B"}, Target{Period, "N"}},
        {"mnuDailySummaryofRoomTransfer", {Date, "G"}, Target{Period, "AG"}},
        {"mnuNarrativeReport", {Date, "J"}},
        {"mnuDailyRepHouseCase", {Date, "M", "H"}},
        {"mnuDailyRepPrivateCase", {Date, "M", "P"}},
        {"mnuDailyRepServiceCase", {Date, "M", "S"}},
        {"mnuDailyRepWalkInCase", {Month, PatientType, "W"}},
        {"mnuDailySummary", {Date, "O"}},
        // Report > Census Reports
        {"mnuReportCensusAllPatient", {Date, "D"}},
        {"mnuReportCensusByStation", {Date, "C"}},
        {"mnuCensusRoomStatus", {Date, "Q"}},
        {"mnuReportCensusByDeposits", {Date, "N"}},
        {"mnuReportGrandCensus", {Date, "E"}},
        {"mnuFinancialReport", {Date, "K"}},
        // Report > Statistical Reports
        {"mnuReportStatisticsDaily", {Date, "F"}},
        {"mnuStatisticsByStation", {Period, "P"}},
        {"mnuReportStatisticsMonthly", {Month, "MONTHLY STATISTICAL REPORT"}},
        {"mnuReportStatisticsPeriod", {Period, "A"}},
        {"mnuAdmissionByCompany", {Month, "ADMISSION BY COMPANY"}},
        {"mnuMonthlyAdmissionAndReAdmission", {Month, "Monthly Admission And Re-Admission"}},
        {"mnuMonSumHospStat", {Month, "MONTHLY SUMMARY OF HOSPITAL STATISTICS"}},
        {"mnuMonthlyMonitoringPhicMember", {Month, "MONTHLY PHIC REPORT"}},
        {"mnuReportHMOCompany", {Month, "MONTHLY HMO & COMPANY"}},
        {"mnuMonthlyAdmLogbook", {Month, "Monthly Admission Logbook"}, std::nullopt, true},
        {"mnuAdmLogbookbyRange", {Period, "I"}, std::nullopt, true},
        {"mnuMonthlySummaryAdmLogbook", {Month, "Monthly Summary Admission Logbook"}},
        {"mnuMonthlyRepHouseCase", {Month, PatientType, "H"}},
        {"mnuMonthlyRepPrivateCase", {Month, PatientType, "P"}},
        {"mnuMonthlyRepServiceCase", {Month, PatientType, "S"}},
        {"mnuMonthlyWalkInCase", {Month, PatientType, "W"}},
        {"mnuStatisticByShifting", {Range, 1}},
        {"mnuDailyCensusByPatientType", {Month, "DAILY CENCUS BY PATIENT TYPE"}},
        {"MnuDailyCensusByService", {Month, "DAILY CENCUS BY SERVICE"}},
        {"mnuDailyCensusTotalHMO", {Month, "DAILY CENCUS TOTAL HMO"}},
        {"mnuSummaryOfActivitiesA", {Period, "Q"}},
        {"SummaryOfActivitiesB", {Period, "R"}},
        {"mnuSummaryHMOLOA", {Period, "L"}},
        {"mnuSummaryAdmission", {Period, "AH"}},
        {"mnuDoctorsPatientLoad", {Period, "T"}},
        // Report > Other Reports
        {"mnuReportAvailability", Direct},
        {"mnuReportDoctorPxList", Direct},
        {"mnuCompanyList", Direct},
        {"mnuListOfReservations", {Date, "H"}},
        {"mnuListOfRevokeAdmission", {Period, "U"}},
        {"mnuTypeOfAdmission", {Period, "B"}},
        {"mnuWalkIn", {Period, "C"}},
        {"mnuListOfRevokeDischarges", {Period, "D"}},
        {"mnuAbsconded", {Period, "E"}},
        {"mnuMembership", {Month, "Membership", nullptr, false}},
        {"mnu_Transferred", {Period, "H"}},
        {"mnuWellBabyAdmList", {Period, "K"}},
        {"MnuPatientWithBirthDate", Direct},
        {"mnuYearlyPxByArea", {Year, "A"}},
        {"mnuPatientByReligion", {Religion, {}, nullptr, false}},
        {"mnuMonthlyDoctorsInvolvement", {Month, "MONTHLY DOCTOR'S INVOLVEMENT REPORT"}},
        {"mnuMonthlyOccupancy", {Month, "MONTHLY OCCUPANCY REPORT"}},
        {"NursingDeptStatistics", {Date, "P"}},
        // The hidden Reports menu
        {"mnuAdmissionLogbookRange", {Period, "AA"}},
        {"mnuAdmissionRange", {Period, "M"}},
        {"mnuDischargeRange", {Period, "N"}},
        {"mnuWatchersListRange", {Period, "AB"}},
        {"mnuGrandCencusRange", {Period, "AC"}},
        {"mnuCensusByStationRange", {Period, "AD"}},
        {"mnuRoomStatusRange", {Period, "AE"}},
        {"mnuIPDDailyHMO", {Period, "AF"}},
        {"mnuTransferSummaryRange", {Period, "V"}},
        // Outside the report menus: the toolbar's "Trnsfr Smry" and two Admission items
        {"SummaryOfRoomTransfer", {Period, "AI"}},
        {"mnuPatientTransferSummary", Direct},
        {"mnuPatientsOldAccounts", Direct},
    };
    return rows;
}

// The target the command opens now: a switched daily item follows AllowByPeriodReport.
const Target& targetOf(const ReportCommand& row)
{
    return row.byPeriod && siteSettings().AllowByPeriodReport ? *row.byPeriod : row.target;
}

QString windowOf(const ReportCommand& row)
{
    const Target& target = targetOf(row);
    return QLatin1String(target.window ? target.window : row.command);
}

QVariant reportTypeOf(const Target& target)
{
    if (const auto* text = std::get_if<const char*>(&target.key))
        return QString::fromUtf8(*text);
    if (const int* number = std::get_if<int>(&target.key))
        return *number;
    return {};
}

void runReportCommand(const ReportCommand& row)
{
    const ReportDialogOpener* open = ReportDialogs::instance().find(windowOf(row));
    if (!open)
        return;
    if (row.logbook)
        session().LogbookReportFlag = true;
    const Target& target = targetOf(row);
    (*open)({reportTypeOf(target), target.caseType ? QString::fromUtf8(target.caseType) : QString(), target.modal});
}

} // namespace

void frmMainNew::wireReportCommands()
{
    // A command comes alive once the window it opens is registered, now or later.
    const auto wireRegistered = [this] {
        for (const ReportCommand& row : reportCommands())
            if (!isWired(QLatin1String(row.command)) && ReportDialogs::instance().find(windowOf(row)))
                wireCommand(QLatin1String(row.command), [&row] { runReportCommand(row); });
    };
    wireRegistered();
    connect(&ReportDialogs::instance(), &ReportDialogs::changed, this, wireRegistered);
}
