#include "reports/frmReportPeriod.h"

#include "core/Session.h"
#include "core/SiteSettings.h"
#include "platform/Clock.h"
#include "platform/sql/Conn.h"
#include "platform/ui/ControlBuilders.h"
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
#include <QPushButton>

#include <vector>

namespace {

// The values a statement or a report takes, worked out from the two days when OK runs.
enum class PeriodValue {
    First,              // the first day as mm/dd/yyyy
    Last,               // the last day as mm/dd/yyyy
    FirstDashLast,      // first + "-" + last, one value
    FirstCommaLast,     // first + "," + last, one value
    StatisticsPeriod,   // "for the period " + first + " to " + last
    StatisticsTitle,    // "Hospital Statistical Report"
    DayCount,           // the days from first to last, both counted: a number
    HmoPeriod,          // "For the period of " + first + " to " + last
    Name,               // the hospital's name
    Address,            // the hospital's address
};

// Where the report's file is looked for before the shipped REPORTS/.
enum class PeriodFolder {
    Standard,       // the site's CUSTOMIZED/
    ReportsFirst,   // the site's REPORTS/CUSTOMIZED/
    HoqReports,     // REPORTS/CUSTOMIZED/ at site HOQ, CUSTOMIZED/ elsewhere
};

struct PeriodReport
{
    const char* key;
    const char* caption;     // of the viewer window
    const char* procedure;   // the preparing statement, given first and last; none when null
    const char* file;
    PeriodFolder folder;
    std::vector<PeriodValue> values;
    std::vector<CatalogueSubreport<PeriodValue>> subreports;
    bool groupTree;
};

// One row per report key, in the order the keys are compared.
const std::vector<PeriodReport>& periodReports()
{
    using Folder = PeriodFolder;
    using V = PeriodValue;
    constexpr auto Standard = Folder::Standard;
    static const std::vector<V> FirstLast{V::First, V::Last};
    static const std::vector<PeriodReport> rows{
        {"A", "Hospital Statistical Report", "Patient_Data..sp_Adm_Statistics", "Statistics", Standard,
         {V::StatisticsPeriod, V::StatisticsTitle, V::DayCount}, {{"DeathCounts", FirstLast}}, true},
        {"B", "Type Of Admission Summary Report", nullptr, "TypeOfAdmissionSummary", Standard, FirstLast, {}, false},
        {"C", "Walk-In and OPDF Admission", nullptr, "WalkIn", Standard, {V::First, V::Last, V::Address}, {}, false},
        {"D", "List of Revoked Discharges", nullptr, "RevokeDischarges", Standard, FirstLast, {}, false},
        {"E", "List of Absconded Patients", nullptr, "Absconded", Standard, FirstLast, {}, false},
        {"F", "Monthly HMO Patients (Summary)", "Patient_Data..sp_Adm_HMOCompany_Format2",
         "rptTotalMonthlyHMOPatients_Format2", Standard, {V::HmoPeriod}, {}, false},
        {"G", "Monthly HMO Patients (Detailed)", "Patient_Data..sp_Adm_HMOCompany", "rptTotalMonthlyHMOPatients",
         Standard, {V::HmoPeriod}, {}, false},
        {"H", "Transferred to Other Hospital Report", nullptr, "TransfertoOtherHospital", Standard, FirstLast, {}, false},
        {"I", "Admission Logbook by Period", nullptr, "AdmissionLogbookbyPeriod", Standard,
         {V::First, V::Last, V::Address}, {}, false},
        {"J", "Admission Statistics by Shifting", nullptr, "StatisticByShifting", Standard, FirstLast, {}, false},
        {"K", "Daily Admission List", "Patient_Data..sp_Adm_DailyAdmissionNewBorn", "NewBornAdmissionList",
         Folder::HoqReports, {V::FirstDashLast}, {}, false},
        {"L", "HMOLOA Monitoring Summary", nullptr, "HMOLOAMonitoringSummary", Standard, FirstLast, {}, false},
        {"M", "Daily Admission List", "Patient_Data..sp_Adm_DailyAdmission", "DailyAdmissionList", Standard,
         {V::FirstDashLast}, {}, false},
        {"N", "Daily Discharge List", "Patient_Data..sp_Adm_DailyDischarges", "DailyDischargeList", Standard,
         {V::FirstDashLast}, {}, false},
        {"O", "Census HMO and Company", nullptr, "CensusHMOCompany", Folder::ReportsFirst, FirstLast, {}, false},
        {"P", "Statistics by Station", nullptr, "StatisticsByStation", Standard, FirstLast, {}, false},
        {"Q", "Monthly Summary of Activities", nullptr, "MonthlyCensus_SummaryOfActivities", Standard, FirstLast, {},
         false},
        {"R", "Monthly Summary of Activities", nullptr, "SummaryOfActivities", Standard,
         {V::First, V::Last, V::Address},
         {{"SummaryOfActivitiesPart1", FirstLast}, {"SummaryOfActivitiesPart2", FirstLast}}, false},
        {"S", "UpcommingPatientBdate List", nullptr, "UpcommingPatientBdate", Standard, FirstLast, {}, false},
        {"T", "DoctorPatientLoad", nullptr, "DoctorPatientLoadByPeriod", Standard,
         {V::First, V::Last, V::Name, V::Address}, {}, false},
        {"U", "ListOfRevokeAdmission", nullptr, "ListOfRevokeAdmission", Folder::ReportsFirst, FirstLast, {}, false},
        {"V", "Room Transfer List", nullptr, "DailySummaryOfRoomTransfer", Standard, {V::FirstCommaLast}, {}, false},
        {"AA", "Admission Logbook", nullptr, "DailyAdmissionLogbookRange", Standard, FirstLast, {}, false},
        {"AB", "Watchers List", nullptr, "WatchersListRange", Standard, FirstLast, {}, false},
        {"AC", "Grand Census", nullptr, "GrandCensusByRange", Standard, FirstLast, {}, false},
        {"AD", "Census Station", nullptr, "CensusByStationByRange", Standard, FirstLast, {}, false},
        {"AE", "Census Room", nullptr, "CensusByRoomByRange", Standard, FirstLast, {}, false},
        {"AF", "Census HMO and Company", nullptr, "CensusHMOCompany", Standard, FirstLast, {}, false},
        {"AG", "Summary of Room Transfer", nullptr, "DailySummaryOfRoomTransfer", Standard, FirstLast, {}, false},
        {"AH", "Summary of Admission", nullptr, "Admission_SummaryByRange", Standard, FirstLast, {}, false},
        {"AI", "Summary of Room Transfers", nullptr, "DailySummaryOfRoomTransfer", Standard, FirstLast, {}, false},
    };
    return rows;
}

const QString PeriodDesignCaption = QStringLiteral("Report by Range");

QString periodDialogCaption(const QString& key)
{
    if (key == QLatin1String("A"))
        return QStringLiteral("Hospital Statistical Report");
    if (key == QLatin1String("B"))
        return QStringLiteral("Type of Admission Summary Report");
    return PeriodDesignCaption;
}

// The row of the key, compared exactly; none for any other text.
const PeriodReport* periodReportOf(const QString& key)
{
    return catalogueRow(periodReports(), [&](const PeriodReport& row) { return key == QLatin1String(row.key); });
}

CustomizedFolder periodCustomizedFolder(PeriodFolder folder)
{
    switch (folder) {
    case PeriodFolder::Standard: return CustomizedFolder::Site;
    case PeriodFolder::ReportsFirst: return CustomizedFolder::SiteReports;
    case PeriodFolder::HoqReports:
        return siteSettings().ClientName == QLatin1String("HOQ") ? CustomizedFolder::SiteReports : CustomizedFolder::Site;
    }
    return CustomizedFolder::Site;
}

QVariant periodValueOf(PeriodValue value, const QDate& first, const QDate& last)
{
    const QString from = catalogueDay(first);
    const QString to = catalogueDay(last);
    switch (value) {
    case PeriodValue::First: return from;
    case PeriodValue::Last: return to;
    case PeriodValue::FirstDashLast: return from + QLatin1Char('-') + to;
    case PeriodValue::FirstCommaLast: return from + QLatin1Char(',') + to;
    case PeriodValue::StatisticsPeriod: return QStringLiteral("for the period %1 to %2").arg(from, to);
    case PeriodValue::StatisticsTitle: return QStringLiteral("Hospital Statistical Report");
    // Both days counted; a last day before the first gives zero or less, as chosen.
    case PeriodValue::DayCount: return int(first.daysTo(last) + 1);
    case PeriodValue::HmoPeriod: return QStringLiteral("For the period of %1 to %2").arg(from, to);
    case PeriodValue::Name: return session().CompanyName;
    case PeriodValue::Address: return session().CompanyAddress;
    }
    return {};
}

} // namespace

frmReportPeriod::frmReportPeriod()
    : Line1(new QFrame(this))
    , cmdOK(new QPushButton(QStringLiteral("&OK"), this))
    , cmdCancel(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("frmReportPeriod"));
    setWindowTitle(PeriodDesignCaption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(makeFont(QStringLiteral("MS Sans Serif"), 8, false));
    setFixedSize(twips(0, 0, 5820, 1320).size());

    auto* from = new QLabel(QStringLiteral(" Report Period:"), this);
    from->setGeometry(twips(360, 180, 1995, 420));
    from->setFont(makeFont(QStringLiteral("Arial"), 12, true));
    Label1.add(0, from);
    auto* to = new QLabel(QStringLiteral("to"), this);
    to->setGeometry(twips(3780, 225, 330, 285));
    to->setFont(makeFont(QStringLiteral("MS Sans Serif"), 12, true));
    Label1.add(1, to);

    for (int index : {0, 1}) {
        QDateEdit* picker =
            makeDatePicker(this, "dtpPeriod", twips(index == 0 ? 2430 : 4230, 180, 1275, 330), DateDropDown::Calendar);
        // Enter moves on, as Tab does: from the last day to OK, never pressing it.
        setEnterKey(picker, EnterKey::MoveOn);
        dtpPeriod.add(index, picker);
    }

    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setGeometry(twips(45, 675, 5670, 15));

    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twips(3015, 900, 1230, 375));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twips(4365, 900, 1230, 375));
    // The captions and the days as wide as this machine's fonts draw them: the buttons keep to
    // the last day's right edge.
    widenBy(*this, fitColumns({{from, &dtpPeriod[0], to, &dtpPeriod[1]}}), {cmdOK, cmdCancel}, {Line1});
    setCancelButton(cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, guard([this] { cmdOK_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, guard([this] { cmdCancel_Click(); }));

    setTabOrder(&dtpPeriod[0], &dtpPeriod[1]);
    setTabOrder(&dtpPeriod[1], cmdOK);
    setTabOrder(cmdOK, cmdCancel);
}

void frmReportPeriod::Form_Load()
{
    const QDate today = Clock::workstationToday();
    dtpPeriod[0].setDate(today);
    dtpPeriod[1].setDate(today);
    setWindowTitle(periodDialogCaption(m_reportType));
    dtpPeriod[0].setFocus();
}

void frmReportPeriod::cmdCancel_Click()
{
    Unload();
}

void frmReportPeriod::cmdOK_Click()
{
    const PeriodReport* report = periodReportOf(m_reportType);
    if (!report)
        return;
    const QDate first = dtpPeriod[0].date();
    const QDate last = dtpPeriod[1].date();
    const auto valueOf = [&](PeriodValue value) { return periodValueOf(value, first, last); };
    // Run while the window is still here, so that a report that cannot run leaves the clerk at
    // the period rather than in front of an empty viewer.
    const bool prepared = prepareDialogReport(QLatin1String(report->file), [&](Conn& conn) {
        if (report->procedure)
            conn.callProc(QLatin1String(report->procedure), {catalogueDay(first), catalogueDay(last)});
        m_reportFile = ReportFilePath(QLatin1String(report->file), periodCustomizedFolder(report->folder));
        OpenReport(m_reportFile, catalogueValues(report->values, valueOf));
        for (const auto& subreport : report->subreports)
            OpenSubreport(QLatin1String(subreport.name), catalogueValues(subreport.values, valueOf));
    });
    if (!prepared)
        return;
    // The hourglass is gone before the window unloads, for every key.
    Unload();
    ShowReport(report->groupTree, QString::fromUtf8(report->caption), false, false);
}
