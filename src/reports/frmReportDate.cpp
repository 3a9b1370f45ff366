/*
 * Runs one of the daily reports for a single chosen date. The caller sets the report key and case
 * type before the window loads. Form_Load sets today's date and the caption. OK looks up the key's
 * catalogue row for this client site and works each listed value out from the date. Inside
 * prepareDialogReport it calls the row's statements, opens the report file and then each
 * subreport. Only when that succeeds does the window unload and the viewer show, captioned from
 * the row rather than from the dialog.
 */
#include "reports/frmReportDate.h"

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

// The values a statement or a report takes, worked out from the chosen date when OK runs.
enum class DailyValue {
    MDY,                // the date as mm/dd/yyyy
    YMD,                // the date as yyyy/mm/dd
    DayBeforeMDY,       // the day before, as mm/dd/yyyy
    Empty,              // an empty text
    CaseType,           // the case type last set
    Address,            // the hospital's address
    ReportDateLine,     // "Report Date: " and the date as mm/dd/yyyy
    StatisticsTitle,    // "Daily Hospital Statistics"
    One,                // the number 1
};

// Which client sites a row is for: sites KEV and HOQ have their own census and statistics.
enum class DailySites { All, KevHoq, Others };

// A stored procedure called before the report opens; its arguments are worked out from the date in
// the order listed.
struct DailyStatement
{
    const char* procedure;
    std::vector<DailyValue> arguments;
};

// Statements run first, in order; then the file opens with values, then each named subreport with
// its own values; groupTree goes to ShowReport.
struct DailyReport
{
    const char* key;
    DailySites sites;
    const char* caption;   // of the viewer window
    std::vector<DailyStatement> statements;
    const char* file;
    CustomizedFolder customized;
    std::vector<DailyValue> values;
    std::vector<CatalogueSubreport<DailyValue>> subreports;
    bool groupTree;
};

// One row per report key, and per client-site branch where the sites differ.
const std::vector<DailyReport>& dailyReports()
{
    using Sites = DailySites;
    using V = DailyValue;
    constexpr auto Site = CustomizedFolder::Site;
    // Built once on first call. Keys "C" and "F" each have a KevHoq row and an Others row; for "C"
    // the KEV/HOQ row passes the date as MDY to the first statement, looks in the SiteReports
    // folder and has no subreport, while the other row passes YMD and adds "Summary".
    static const std::vector<DailyReport> rows{
        {"A", Sites::All, "Daily Admission List", {{"Patient_Data..sp_Adm_DailyAdmission", {V::MDY}}},
         "DailyAdmissionList", Site, {V::MDY}, {}, false},
        {"B", Sites::All, "Daily Discharge List", {{"Patient_Data..sp_Adm_DailyDischarges", {V::MDY}}},
         "DailyDischargeList", Site, {V::MDY}, {}, false},
        {"C", Sites::KevHoq, "Census Report by Station",
         {{"Patient_Data..sp_Adm_CensusByStation", {V::MDY, V::Empty}}, {"Patient_Data..sp_Adm_CensusTotal", {V::MDY}}},
         "CensusByStation", CustomizedFolder::SiteReports, {V::MDY}, {}, true},
        {"C", Sites::Others, "Census Report by Station",
         {{"Patient_Data..sp_Adm_CensusByStation", {V::YMD, V::Empty}}, {"Patient_Data..sp_Adm_CensusTotal", {V::MDY}}},
         "CensusByStation", Site, {V::MDY}, {{"Summary", {V::MDY}}}, true},
        {"D", Sites::All, "Census Report - All Patient", {}, "CensusAllPatient", Site, {V::MDY, V::Empty}, {}, true},
        {"E", Sites::All, "Grand Census Report", {{"Patient_Data..sp_Adm_GrandCensus", {V::YMD}}},
         "GrandCensus", Site, {V::MDY}, {}, false},
        {"F", Sites::KevHoq, "Daily  Hospital Statistics", {{"Patient_Data..sp_Adm_Statistics", {V::MDY, V::MDY}}},
         "Statistics", Site, {V::ReportDateLine, V::StatisticsTitle, V::One, V::MDY, V::MDY}, {}, true},
        {"F", Sites::Others, "Daily  Hospital Statistics", {{"Patient_Data..sp_Adm_Statistics", {V::MDY, V::MDY}}},
         "Statistics", Site, {V::ReportDateLine, V::StatisticsTitle, V::One}, {{"DeathCounts", {V::MDY, V::MDY}}}, true},
        {"G", Sites::All, "Daily Summary of RoomTransfer", {}, "DailySummaryOfRoomTransfer", Site, {V::MDY}, {}, false},
        {"H", Sites::All, "List of Reservations", {}, "ListOfReservations", Site, {V::MDY}, {}, false},
        {"I", Sites::All, "Daily Admission Logbook", {}, "DailyAdmissionLogbook", Site, {V::MDY, V::Address}, {}, false},
        {"J", Sites::All, "Narrative Report", {}, "NarrativeReport", Site, {V::MDY},
         {{"Occupancy", {V::MDY}}, {"Doctors", {V::DayBeforeMDY}}}, false},
        {"K", Sites::All, "Financial Status Report", {}, "FinancialStatus", Site, {V::MDY, V::Address},
         {{"Occupany", {V::MDY}}, {"AdmissionType", {V::MDY}}, {"AccomodationAdult", {V::MDY}},
          {"SCUAccomodation", {V::MDY}}, {"Summary", {V::MDY}}},
         false},
        {"L", Sites::All, "Nursing Service Department", {}, "Nursing_Statistics", Site, {V::MDY}, {}, false},
        {"M", Sites::All, "Daily Patient Case Report", {}, "DailyPatientCaseReport", Site, {V::MDY, V::MDY, V::CaseType},
         {}, false},
        {"N", Sites::All, "Census Report by Deposits", {}, "CensusWithDeposits", Site, {V::MDY, V::YMD}, {}, true},
        {"O", Sites::All, "Admission Summary", {}, "Admission_Summary", Site, {V::MDY, V::YMD}, {}, true},
        {"P", Sites::All, "Nursing Department Statistics", {}, "Nursing_Statistics", Site, {V::MDY}, {}, true},
        {"Q", Sites::All, "Census by Room Status", {}, "CensusByRoomStatus", Site, {V::MDY}, {}, true},
    };
    return rows;
}

// The dialog's own caption per key; the other keys keep the design caption.
QString dailyDialogCaption(const QString& key)
{
    // Keys "P" and "Q" are not listed, so they fall through to "Report Date Entry". Some captions
    // differ from the viewer's, e.g. "H" here is "Daily List of Reservations" against "List of
    // Reservations".
    static const std::pair<const char*, const char*> captions[] = {
        {"A", "Daily Admission List"},      {"B", "Daily Discharge List"},
        {"C", "Census Report by Station"},  {"D", "Census Report -All Patient"},
        {"E", "Grand Census Report"},       {"F", "Daily Hospital Statistics"},
        {"G", "Daily Summary of RoomTransfer"}, {"H", "Daily List of Reservations"},
        {"I", "Daily Admission Logbook"},   {"J", "Narrative Report"},
        {"K", "Financial Status Report"},   {"L", "Nursing Service Department"},
        {"M", "Daily Patient Case Report"}, {"N", "Census Report by Deposits"},
        {"O", "Admission Summary"},
    };
    for (const auto& [k, caption] : captions)
        if (key == QLatin1String(k))
            return QString::fromUtf8(caption);
    return QStringLiteral("Report Date Entry");
}

// The row of the key, compared exactly, for this client site; none for a key outside "A" to "Q".
const DailyReport* dailyReportOf(const QString& key)
{
    // The client name is compared exactly, so only "KEV" or "HOQ" in that case count as KevHoq.
    const QString& client = siteSettings().ClientName;
    const bool kevHoq = client == QLatin1String("KEV") || client == QLatin1String("HOQ");
    // An All row matches at any site; a KevHoq row only when kevHoq is true, an Others row only
    // when it is false. For example, at "HOQ", key "C" matches the KevHoq row because true equals
    // true, and skips the Others row.
    return catalogueRow(dailyReports(), [&](const DailyReport& row) {
        return key == QLatin1String(row.key)
               && (row.sites == DailySites::All || (row.sites == DailySites::KevHoq) == kevHoq);
    });
}

// Maps one catalogue value to what is sent. DayBeforeMDY on the first of a month gives the
// previous month's last day. CaseType is whatever setCaseType last stored, empty if never set.
QVariant dailyValueOf(DailyValue value, const QDate& date, const QString& caseType)
{
    switch (value) {
    case DailyValue::MDY: return catalogueDay(date);
    case DailyValue::YMD: return date.toString(QStringLiteral("yyyy/MM/dd"));
    case DailyValue::DayBeforeMDY: return catalogueDay(date.addDays(-1));
    case DailyValue::Empty: return QString();
    case DailyValue::CaseType: return caseType;
    case DailyValue::Address: return session().CompanyAddress;
    case DailyValue::ReportDateLine: return QStringLiteral("Report Date: ") + catalogueDay(date);
    case DailyValue::StatisticsTitle: return QStringLiteral("Daily Hospital Statistics");
    case DailyValue::One: return 1;
    }
    // Reached only by a value outside the listed enumerators; it gives a null QVariant.
    return {};
}

} // namespace

// A fixed-size dialog laid out in twips, with a date picker that drops down a calendar.
frmReportDate::frmReportDate()
    : dtpReportDate(makeDatePicker(this, "dtpReportDate", twips(1800, 180, 1575, 315), DateDropDown::Calendar))
    , Label1(new QLabel(QStringLiteral("Report Date"), this))
    , Line1(new QFrame(this))
{
    setObjectName(QStringLiteral("frmReportDate"));
    setWindowTitle(QStringLiteral("Report Date Entry"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(makeFont(QStringLiteral("Arial"), 9, false));
    setFixedSize(twips(0, 0, 3555, 1260).size());

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setGeometry(twips(900, 810, 1155, 375));
    ok->setDefault(true);
    // Index 0 must stay OK and index 1 Cancel, because cmdOptions_Click branches on these indexes.
    cmdOptions.add(0, ok);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setGeometry(twips(2295, 810, 1065, 375));
    cmdOptions.add(1, cancel);
    setCancelButton(cancel);
    cmdOptions.connectEach(&QPushButton::clicked, guard([this](int Index) { cmdOptions_Click(Index); }));

    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twips(180, 180, 1575, 315));
    Label1->setFont(makeFont(QStringLiteral("Arial"), 12, true));
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setGeometry(twips(60, 600, 3405, 15));
    // The caption and the date as wide as this machine's fonts draw them: the buttons keep to
    // the box's right edge.
    widenBy(*this, fitColumns({{Label1, dtpReportDate}}), {ok, cancel}, {Line1});

    // The date comes first, then OK, then Cancel.
    setTabOrder(dtpReportDate, ok);
    setTabOrder(ok, cancel);
}

void frmReportDate::Form_Load()
{
    // Each load resets the date to today and sets the caption from the key, so setReportType has
    // to come before the window loads. Otherwise the caption stays "Report Date Entry".
    dtpReportDate->setDate(Clock::workstationToday());
    setWindowTitle(dailyDialogCaption(m_reportType));
    dtpReportDate->setFocus();
}

void frmReportDate::cmdOptions_Click(int Index)
{
    // Any index other than 0 closes the window without running anything.
    if (Index == 0)
        runReport();
    else
        Unload();
}

void frmReportDate::runReport()
{
    // A key with no row for this site returns silently, and the window stays open with its date.
    const DailyReport* report = dailyReportOf(m_reportType);
    if (!report)
        return;
    const QDate date = dtpReportDate->date();
    // The date is read once at OK, and every statement, report and subreport value comes from that
    // single read.
    const auto valueOf = [&](DailyValue value) { return dailyValueOf(value, date, m_caseType); };
    // Run while the window is still here, so that a report that cannot run leaves the clerk at
    // the date rather than in front of an empty viewer.
    const bool prepared = prepareDialogReport(QLatin1String(report->file), [&](Conn& conn) {
        // For example, key "C" calls sp_Adm_CensusByStation and then sp_Adm_CensusTotal before the
        // report file is opened.
        for (const DailyStatement& statement : report->statements)
            conn.callProc(QLatin1String(statement.procedure), catalogueValues(statement.arguments, valueOf));
        // m_reportFile changes only when the callback gets this far, so reportFile() keeps the
        // earlier path if a statement stops it first.
        m_reportFile = ReportFilePath(QLatin1String(report->file), report->customized);
        OpenReport(m_reportFile, catalogueValues(report->values, valueOf));
        for (const auto& subreport : report->subreports)
            OpenSubreport(QLatin1String(subreport.name), catalogueValues(subreport.values, valueOf));
    });
    // prepareDialogReport returns false when preparation fails, so the window stays where the
    // clerk left it.
    if (!prepared)
        return;
    // The viewer caption comes from the row, not from the dialog caption, e.g. "Census Report -
    // All Patient" for "D".
    Unload();
    ShowReport(report->groupTree, QString::fromUtf8(report->caption), false, false);
}
