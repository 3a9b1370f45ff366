#include "reports/frmReportMonth.h"

#include "core/Session.h"
#include "core/SiteSettings.h"
#include "platform/Clock.h"
#include "platform/sql/Conn.h"
#include "platform/ui/FontFit.h"
#include "platform/ui/FormLayout.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportDialogRun.h"
#include "reports/ReportFiles.h"
#include "reports/ReportOpeners.h"
#include "reports/frmReportViewer.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include <vector>

namespace {

// The values a statement or a report takes, worked out from the picked month when OK runs.
enum class MonthlyValue {
    First,            // the month's first day, mm/dd/yyyy
    Last,             // its last day, mm/dd/yyyy
    DayCount,         // its days: a number
    MonthText,        // "Report Month: February, 2016"
    MothlyTitle,      // "Mothly Statistical Report", as the statistics and membership reports have always been sent it
    MonthlyTitle,     // "Monthly Statistical Report", the sites with their own statistics
    Name,             // the hospital's name
    Address,          // the hospital's address
    CaseType,         // the case type last set
};

struct MonthlyReport
{
    const char* key;         // the title, compared upper-cased
    const char* caption;     // of the viewer window
    const char* procedure;   // the preparing statement, given first and last day; none when null
    const char* file;
    std::vector<MonthlyValue> values;
    const char* subreport;   // given first and last day; none when null
    bool groupTree;
};

const std::vector<MonthlyValue> MonthlyFirstLast{MonthlyValue::First, MonthlyValue::Last};
const char* const MonthlyStatisticsKey = "MONTHLY STATISTICAL REPORT";
// The statistics report's values at the sites with their own statistics.
const std::vector<MonthlyValue> MonthlyOwnStatisticsValues{MonthlyValue::MonthText, MonthlyValue::MonthlyTitle,
                                                           MonthlyValue::DayCount};

// One row per report title.
const std::vector<MonthlyReport>& monthlyReports()
{
    using V = MonthlyValue;
    const std::vector<V>& FirstLast = MonthlyFirstLast;
    static const std::vector<MonthlyReport> rows{
        {MonthlyStatisticsKey, "Monthly Statistical Report", "Patient_Data..sp_Adm_Statistics", "Statistics",
         {V::MonthText, V::MothlyTitle, V::DayCount}, "DeathCounts", true},
        {"DAILY CENCUS TOTAL HMO", "Daily Census Total HMO", nullptr, "DailyCensus_TotalHMO", FirstLast, nullptr, true},
        {"DAILY CENCUS BY SERVICE", "Daily Census By Service", nullptr, "DailyCensus_by_Service", FirstLast, nullptr, true},
        {"DAILY CENCUS BY PATIENT TYPE", "Daily Census By Patient Type", nullptr, "DailyCensus_by_PatientType", FirstLast,
         nullptr, true},
        {"MONTHLY SUMMARY OF HOSPITAL STATISTICS", "Monthly Summary of Hospital Statistics", nullptr,
         "MonthlySummaryOfHospitalStatistics", FirstLast, nullptr, true},
        {"MEMBERSHIP", "Membership", "Patient_Data..sp_Adm_Membership", "Membership",
         {V::MonthText, V::MothlyTitle, V::DayCount}, nullptr, false},
        {"ADMISSION BY COMPANY AND PATIENT CLASS", "Admission By Company And Patient Class", nullptr,
         "rptBreakdownByCompanyAndPatientClass", {V::First, V::Last, V::Name, V::Address}, nullptr, false},
        {"ADMISSION BY COMPANY", "Admission By Company", nullptr, "rptAdmissionByCompany",
         {V::First, V::Last, V::Name, V::Address}, nullptr, false},
        {"SERVICES BY ATTENDING DOCTOR", "Services By Attending Doctor", nullptr, "rptServiceByDoctor", FirstLast, nullptr,
         true},
        {"Monthly Service Patients", "Monthly Service Patients", "Patient_Data..sp_Adm_ServicePatients",
         "rptTotalMonthlyServicePatients", {V::MonthText}, nullptr, false},
        {"Monthly Walk-in Patients", "Monthly Walk-In Patients", "Patient_Data..sp_Adm_WalkInPatients",
         "rptTotalMonthlyWalkInPatients", {V::MonthText}, nullptr, false},
        {"Monthly Admission And Re-Admission", "Monthly Admission And Re-admission",
         "Patient_Data..sp_Adm_NewAdmissionAndReAdmission", "rptTotalNewAdmissionAndReAdmission", {V::MonthText}, nullptr,
         false},
        {"MONTHLY ADMISSION LOGBOOK", "Monthly Admission Logbook", nullptr, "MonthlyAdmissionLogbook",
         {V::First, V::Address}, nullptr, false},
        {"MONTHLY REPORT OF PATIENT TYPE", "Monthly Report of Patient Type", nullptr, "MonthlyPatientCaseReport",
         {V::First, V::Last, V::CaseType}, nullptr, false},
        {"MONTHLY SUMMARY ADMISSION LOGBOOK", "Monthly Admission Logbook", nullptr, "MonthlySummaryAdmLogbook", FirstLast,
         nullptr, false},
        {"MONTHLY DOCTOR'S INVOLVEMENT REPORT", "Monthly Doctor's Involvement Report", nullptr, "DoctorsInvolvement",
         {V::First, V::Last, V::Address}, nullptr, false},
        {"MONTHLY OCCUPANCY REPORT", "Monthly Occupancy Report", "Patient_Data..sp_Adm_OccupanyReport", "OccupanyReport",
         {V::First, V::Last, V::Address, V::DayCount}, nullptr, false},
        {"MONTHLY PHIC REPORT", "Monthly Philhealth Member Report", nullptr, "MonthlyMonitoringOfPhicMember", FirstLast,
         nullptr, false},
        {"MONTHLY HMO & COMPANY", "Monthly HMO & COMPANY", nullptr, "CensusHMOCompany", FirstLast, nullptr, false},
    };
    return rows;
}

// The row of the title, upper-cased, against each key upper-cased; none for any other title.
const MonthlyReport* monthlyReportOf(const QString& title)
{
    const QString key = title.toUpper();
    return catalogueRow(monthlyReports(),
                        [&](const MonthlyReport& row) { return key == QString::fromUtf8(row.key).toUpper(); });
}

// The three sites whose statistics report is the shipped one, without the death counts.
bool monthlyOwnStatistics()
{
    const QString& client = siteSettings().ClientName;
    return client == QLatin1String("KEV") || client == QLatin1String("WISB") || client == QLatin1String("HOQ");
}

QVariant monthlyValueOf(MonthlyValue value, const ReportMonth& month, const QString& caseType)
{
    switch (value) {
    case MonthlyValue::First: return month.firstDay;
    case MonthlyValue::Last: return month.lastDay;
    case MonthlyValue::DayCount: return month.dayCount;
    case MonthlyValue::MonthText: return month.monthText;
    case MonthlyValue::MothlyTitle: return QStringLiteral("Mothly Statistical Report");
    case MonthlyValue::MonthlyTitle: return QStringLiteral("Monthly Statistical Report");
    case MonthlyValue::Name: return session().CompanyName;
    case MonthlyValue::Address: return session().CompanyAddress;
    case MonthlyValue::CaseType: return caseType;
    }
    return {};
}

} // namespace

ReportMonth reportMonthOf(const QDate& day)
{
    const QDate first(day.year(), day.month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    // The month's name is English whatever the workstation's language.
    return {catalogueDay(first), catalogueDay(last), int(first.daysTo(last) + 1),
            QStringLiteral("Report Month: ") + QLocale(QLocale::English).toString(day, QStringLiteral("MMMM, yyyy"))};
}

frmReportMonth::frmReportMonth()
    : Label1(new QLabel(QStringLiteral("Report Month"), this))
    , dtpReportDate(new QDateEdit(this))
    , Line1(new QFrame(this))
{
    setObjectName(QStringLiteral("frmReportMonth"));
    setWindowTitle(QStringLiteral("Monthly Report"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(makeFont(QStringLiteral("MS Sans Serif"), 8, false));
    setFixedSize(twips(0, 0, 3375, 1170).size());

    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twips(210, 135, 1635, 315));
    Label1->setFont(makeFont(QStringLiteral("Arial"), 12, true));

    dtpReportDate->setObjectName(QStringLiteral("dtpReportDate"));
    dtpReportDate->setGeometry(twips(2010, 135, 1215, 315));
    dtpReportDate->setDisplayFormat(QStringLiteral("MM/yyyy"));
    dtpReportDate->setCalendarPopup(true);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setGeometry(twips(960, 675, 1155, 375));
    ok->setDefault(true);
    cmdOptions.add(0, ok);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setGeometry(twips(2160, 675, 1065, 375));
    cmdOptions.add(1, cancel);
    setCancelButton(cancel);
    cmdOptions.connectEach(&QPushButton::clicked, guard([this](int Index) { cmdOptions_Click(Index); }));

    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setGeometry(twips(0, 540, 3375, 15));
    // The caption and the month as wide as this machine's fonts draw them: the buttons keep to
    // the box's right edge.
    widenBy(*this, fitColumns({{Label1, dtpReportDate}}), {ok, cancel}, {Line1});

    // Cancel first, then OK, then the month.
    setTabOrder(cancel, ok);
    setTabOrder(ok, dtpReportDate);
}

void frmReportMonth::Form_Load()
{
    dtpReportDate->setDate(Clock::workstationToday());
    setWindowTitle(m_reportType);
    // The focus starts on Cancel, and Enter there presses Cancel, not the default OK.
    cmdOptions[1].setAutoDefault(true);
    cmdOptions[1].setFocus();
}

void frmReportMonth::cmdOptions_Click(int Index)
{
    if (Index == 0)
        runReport();
    else
        Unload();
}

void frmReportMonth::runReport()
{
    const MonthlyReport* report = monthlyReportOf(m_reportType);
    if (!report)
        return;
    const ReportMonth month = reportMonthOf(dtpReportDate->date());
    const auto valueOf = [&](MonthlyValue value) { return monthlyValueOf(value, month, m_caseType); };
    // At the sites with their own statistics the report is the shipped file, its title spelled
    // right and without the death counts; the chosen file is not kept for them.
    const bool ownStatistics = QLatin1String(report->key) == QLatin1String(MonthlyStatisticsKey) && monthlyOwnStatistics();
    const bool prepared = prepareDialogReport(QLatin1String(report->file), [&](Conn& conn) {
        if (report->procedure)
            conn.callProc(QLatin1String(report->procedure), {month.firstDay, month.lastDay});
        if (ownStatistics) {
            OpenReport(ShippedReportPath(QLatin1String(report->file)),
                       catalogueValues(MonthlyOwnStatisticsValues, valueOf));
            return;
        }
        m_reportFile = ReportFilePath(QLatin1String(report->file));
        OpenReport(m_reportFile, catalogueValues(report->values, valueOf));
        if (report->subreport)
            OpenSubreport(QLatin1String(report->subreport), catalogueValues(MonthlyFirstLast, valueOf));
    });
    if (!prepared)
        return;
    Unload();
    ShowReport(report->groupTree, QString::fromUtf8(report->caption), false, false);
}
