/*
 * Expands three fixed tables of report roads into one test case per client site, then takes one
 * case through the running application. The tables hold only char pointers; everyRoadCase turns
 * each entry into a RoadCase of QStrings for every site that sitesOf names for its command. For
 * each case, take writes the site settings, queues the date dialog's handler and the viewer's
 * handler on the ScriptedPrompt, and then opens the report in one of three ways: the old accounts,
 * a dialog opener looked up by the key, or the main window's toolbar button or menu item. The
 * handlers must be queued before anything opens, because the prompt answers modal windows strictly
 * in queue order: the date dialog first, then the viewer. pressOk is the usual body of `drive`: it
 * presses the OK of whichever date dialog it is handed.
 */
#include "ReportRoads.h"

#include "ScriptedPrompt.h"
#include "core/SiteSettings.h"
#include "mainwindow/ReportDialogs.h"
#include "mainwindow/frmMainNew.h"
#include "reports/DirectReports.h"
#include "reports/frmReportDate.h"
#include "reports/frmReportMonth.h"
#include "reports/frmReportPeriod.h"
#include "reports/frmReportRange.h"
#include "reports/frmReportYear.h"
#include "reports/frmSelectReligion.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace ReportRoads {

// Built once on first call as a function-local static, so the returned reference stays valid for
// the whole run. Several commands share one report; for example, three daily case commands all
// open DailyPatientCaseReport. Such duplicates are kept, and each becomes its own case.
const QList<Road>& commandRoads()
{
    static const QList<Road> roads{
        {"mnuDailyLogbook", Date, "DailyAdmissionLogbook"},
        {"mnuReportAdmissionList", Date, "DailyAdmissionList"},
        {"mnuReportDischargeList", Date, "DailyDischargeList"},
        {"mnuDailySummaryofRoomTransfer", Date, "DailySummaryOfRoomTransfer"},
        {"mnuNarrativeReport", Date, "NarrativeReport"},
        {"mnuDailyRepHouseCase", Date, "DailyPatientCaseReport"},
        {"mnuDailyRepPrivateCase", Date, "DailyPatientCaseReport"},
        {"mnuDailyRepServiceCase", Date, "DailyPatientCaseReport"},
        {"mnuDailyRepWalkInCase", Month, "MonthlyPatientCaseReport"},
        {"mnuDailySummary", Date, "Admission_Summary"},
        {"mnuReportCensusAllPatient", Date, "CensusAllPatient"},
        {"mnuReportCensusByStation", Date, "CensusByStation"},
        {"mnuCensusRoomStatus", Date, "CensusByRoomStatus"},
        {"mnuReportCensusByDeposits", Date, "CensusWithDeposits"},
        {"mnuReportGrandCensus", Date, "GrandCensus"},
        {"mnuFinancialReport", Date, "FinancialStatus"},
        {"mnuReportStatisticsDaily", Date, "Statistics"},
        {"mnuStatisticsByStation", Period, "StatisticsByStation"},
        {"mnuReportStatisticsMonthly", Month, "Statistics"},
        {"mnuReportStatisticsPeriod", Period, "Statistics"},
        {"mnuAdmissionByCompany", Month, "rptAdmissionByCompany"},
        {"mnuMonthlyAdmissionAndReAdmission", Month, "rptTotalNewAdmissionAndReAdmission"},
        {"mnuMonSumHospStat", Month, "MonthlySummaryOfHospitalStatistics"},
        {"mnuMonthlyMonitoringPhicMember", Month, "MonthlyMonitoringOfPhicMember"},
        {"mnuReportHMOCompany", Month, "CensusHMOCompany"},
        {"mnuMonthlyAdmLogbook", Month, "MonthlyAdmissionLogbook"},
        {"mnuAdmLogbookbyRange", Period, "AdmissionLogbookbyPeriod"},
        {"mnuMonthlySummaryAdmLogbook", Month, "MonthlySummaryAdmLogbook"},
        {"mnuMonthlyRepHouseCase", Month, "MonthlyPatientCaseReport"},
        {"mnuMonthlyRepPrivateCase", Month, "MonthlyPatientCaseReport"},
        {"mnuMonthlyRepServiceCase", Month, "MonthlyPatientCaseReport"},
        {"mnuMonthlyWalkInCase", Month, "MonthlyPatientCaseReport"},
        {"mnuStatisticByShifting", Range, "AdmissionStatisticsByUser"},
        {"mnuDailyCensusByPatientType", Month, "DailyCensus_by_PatientType"},
        {"MnuDailyCensusByService", Month, "DailyCensus_by_Service"},
        {"mnuDailyCensusTotalHMO", Month, "DailyCensus_TotalHMO"},
        {"mnuSummaryOfActivitiesA", Period, "MonthlyCensus_SummaryOfActivities"},
        {"SummaryOfActivitiesB", Period, "SummaryOfActivities"},
        {"mnuSummaryHMOLOA", Period, "HMOLOAMonitoringSummary"},
        {"mnuSummaryAdmission", Period, "Admission_SummaryByRange"},
        {"mnuDoctorsPatientLoad", Period, "DoctorPatientLoadByPeriod"},
        {"mnuReportAvailability", Direct, "RoomAvailability"},
        {"mnuReportDoctorPxList", Direct, "DoctorPxList"},
        {"mnuCompanyList", Direct, "CompanyList"},
        {"mnuListOfReservations", Date, "ListOfReservations"},
        {"mnuListOfRevokeAdmission", Period, "ListOfRevokeAdmission"},
        {"mnuTypeOfAdmission", Period, "TypeOfAdmissionSummary"},
        {"mnuWalkIn", Period, "WalkIn"},
        {"mnuListOfRevokeDischarges", Period, "RevokeDischarges"},
        {"mnuAbsconded", Period, "Absconded"},
        {"mnuMembership", Month, "Membership"},
        {"mnu_Transferred", Period, "TransfertoOtherHospital"},
        {"mnuWellBabyAdmList", Period, "NewBornAdmissionList"},
        {"MnuPatientWithBirthDate", Direct, "Patient_WithBirthDays"},
        {"mnuYearlyPxByArea", Year, "YearlyPatientPerArea"},
        {"mnuPatientByReligion", Religion, "Patient_By_Religion"},
        {"mnuMonthlyDoctorsInvolvement", Month, "DoctorsInvolvement"},
        {"mnuMonthlyOccupancy", Month, "OccupanyReport"},
        {"NursingDeptStatistics", Date, "Nursing_Statistics"},
        {"mnuAdmissionLogbookRange", Period, "DailyAdmissionLogbookRange"},
        {"mnuAdmissionRange", Period, "DailyAdmissionList"},
        {"mnuDischargeRange", Period, "DailyDischargeList"},
        {"mnuWatchersListRange", Period, "WatchersListRange"},
        {"mnuGrandCencusRange", Period, "GrandCensusByRange"},
        {"mnuCensusByStationRange", Period, "CensusByStationByRange"},
        {"mnuRoomStatusRange", Period, "CensusByRoomByRange"},
        {"mnuIPDDailyHMO", Period, "CensusHMOCompany"},
        {"mnuTransferSummaryRange", Period, "DailySummaryOfRoomTransfer"},
        {"SummaryOfRoomTransfer", Period, "DailySummaryOfRoomTransfer"},
        {"mnuPatientTransferSummary", Direct, "SummaryOfRoomTransfer"},
    };
    return roads;
}

// These are the same four commands that open commandRoads, but with the period dialog.
// everyRoadCase marks them byPeriod, so take switches AllowByPeriodReport on for them.
const QList<Road>& byPeriodRoads()
{
    static const QList<Road> roads{
        {"mnuDailyLogbook", Period, "AdmissionLogbookbyPeriod"},
        {"mnuReportAdmissionList", Period, "DailyAdmissionList"},
        {"mnuReportDischargeList", Period, "DailyDischargeList"},
        {"mnuDailySummaryofRoomTransfer", Period, "DailySummaryOfRoomTransfer"},
    };
    return roads;
}

// Each entry has a null command, so take opens its dialog through the opener found for the window,
// passing the key. Entries given three values get a null key from Road's default member
// initializer.
const QList<Road>& keyRoads()
{
    static const QList<Road> roads{
        {ByCommand, Date, "Nursing_Statistics", "L"},
        {ByCommand, Period, "rptTotalMonthlyHMOPatients_Format2", "F"},
        {ByCommand, Period, "rptTotalMonthlyHMOPatients", "G"},
        {ByCommand, Period, "StatisticByShifting", "J"},
        {ByCommand, Period, "CensusHMOCompany", "O"},
        {ByCommand, Period, "UpcommingPatientBdate", "S"},
        {ByCommand, Month, "rptBreakdownByCompanyAndPatientClass", "ADMISSION BY COMPANY AND PATIENT CLASS"},
        {ByCommand, Month, "rptServiceByDoctor", "SERVICES BY ATTENDING DOCTOR"},
        {ByCommand, Month, "rptTotalMonthlyServicePatients", "Monthly Service Patients"},
        {ByCommand, Month, "rptTotalMonthlyWalkInPatients", "Monthly Walk-in Patients"},
        // The old accounts of a patient with a discharged admission (the list's row, which an
        // empty database has none of, only decides whether they open).
        {ByCommand, Direct, "ConfinementBalances"},
    };
    return roads;
}

// The client sites each command tells apart: the census by station and the daily statistics
// at KEV and HOQ, the monthly statistics at KEV, WISB and HOQ, the newborn list at HOQ.
QStringList sitesOf(const char* command)
{
    // A null command from keyRoads becomes an empty name, which matches none of the tests below.
    const QString c = QString::fromLatin1(command ? command : "");
    if (c == QLatin1String("mnuReportCensusByStation") || c == QLatin1String("mnuReportStatisticsDaily"))
        return {QString(), QStringLiteral("KEV"), QStringLiteral("HOQ")};
    if (c == QLatin1String("mnuReportStatisticsMonthly"))
        return {QString(), QStringLiteral("KEV"), QStringLiteral("WISB"), QStringLiteral("HOQ")};
    if (c == QLatin1String("mnuWellBabyAdmList"))
        return {QString(), QStringLiteral("HOQ")};
    // Every other command, and every key road, gets one case at the unnamed site, whose empty name
    // take writes into ClientName.
    return {QString()};
}

QList<RoadCase> everyRoadCase()
{
    QList<RoadCase> cases;
    // Produces one case per site. The name is the first non-null of command, window and report,
    // followed by the key, the period mark and the site. For example,
    // {"mnuReportStatisticsMonthly", Month, "Statistics"} yields "mnuReportStatisticsMonthly" plus
    // the same name " at KEV", " at WISB" and " at HOQ". {ByCommand, Period, …, "F"} yields
    // "frmReportPeriod F".
    const auto add = [&cases](const Road& road, bool byPeriod) {
        for (const QString& site : sitesOf(road.command)) {
            RoadCase c;
            c.name = QString::fromLatin1(road.command ? road.command : road.window ? road.window : road.report)
                     + (road.key ? QStringLiteral(" ") + QString::fromLatin1(road.key) : QString())
                     + (byPeriod ? QStringLiteral(", by period") : QString())
                     + (site.isEmpty() ? QString() : QStringLiteral(" at ") + site);
            // Null pointers become empty strings, and take branches on that emptiness. The report
            // is read directly because every table entry names one.
            c.command = QString::fromLatin1(road.command ? road.command : "");
            c.byPeriod = byPeriod;
            c.window = QString::fromLatin1(road.window ? road.window : "");
            c.key = QString::fromLatin1(road.key ? road.key : "");
            c.site = site;
            c.report = QString::fromLatin1(road.report);
            cases.append(c);
        }
    };
    // The order here is commands, then by-period items, then keys, and the list of cases keeps
    // that order.
    for (const Road& road : commandRoads())
        add(road, false);
    for (const Road& road : byPeriodRoads())
        add(road, true);
    for (const Road& road : keyRoads())
        add(road, false);
    return cases;
}

QAction* shownAction(frmMainNew& w, const QString& command)
{
    // The toolbar button wins when a command has both a button and a menu item. Making the action
    // visible reaches items of a hidden menu, and take checks isEnabled after that.
    QAction* action = w.toolbarButton(command) ? w.toolbarButton(command) : w.menuItem(command);
    if (action)
        action->setVisible(true);
    return action;
}

bool pressOk(QWidget& dialog)
{
    // The dialog is picked by object name rather than by type, so each static_cast relies on the
    // name belonging to that class. Four dialogs press the first element of cmdOptions; the period
    // dialog presses its cmdOK pointer instead.
    const QString name = dialog.objectName();
    if (name == QLatin1String("frmReportDate"))
        QTest::mouseClick(&static_cast<frmReportDate&>(dialog).cmdOptions[0], Qt::LeftButton);
    else if (name == QLatin1String("frmReportMonth"))
        QTest::mouseClick(&static_cast<frmReportMonth&>(dialog).cmdOptions[0], Qt::LeftButton);
    else if (name == QLatin1String("frmReportPeriod"))
        QTest::mouseClick(static_cast<frmReportPeriod&>(dialog).cmdOK, Qt::LeftButton);
    else if (name == QLatin1String("frmReportRange"))
        QTest::mouseClick(&static_cast<frmReportRange&>(dialog).cmdOptions[0], Qt::LeftButton);
    else if (name == QLatin1String("frmReportYear"))
        QTest::mouseClick(&static_cast<frmReportYear&>(dialog).cmdOptions[0], Qt::LeftButton);
    else if (name == QLatin1String("frmSelectReligion")) {
        // The code and name are typed into the boxes before Command2 is clicked.
        auto& religion = static_cast<frmSelectReligion&>(dialog);
        religion.txtReligionID->setText(QStringLiteral("RC"));
        religion.txtReligion->setText(QStringLiteral("ROMAN CATHOLIC"));
        QTest::mouseClick(religion.Command2, Qt::LeftButton);
    } else
        return false;
    return true;
}

QString take(ScriptedPrompt& prompts, const RoadCase& road, const QString& patient, const std::function<void(QWidget&)>& drive,
             const std::function<void(QDialog&)>& view)
{
    // These globals stay set after take returns, until the next case overwrites them.
    siteSettings().AllowByPeriodReport = road.byPeriod;
    siteSettings().ClientName = road.site;
    // A window the main window waits for is driven when it opens; the two shown beside it
    // (Membership, the religion pick) after the command returns.
    const bool beside = road.command == QLatin1String("mnuMembership") || road.command == QLatin1String("mnuPatientByReligion");
    // A window shown beside the main window is never run through runModal. A handler queued for it
    // would stay unused, and verify would then report it as never shown.
    if (!road.window.isEmpty() && !beside)
        prompts.onModal(road.window, [&drive](QDialog& dialog) { drive(dialog); });
    // Queued after the date dialog's handler, because the viewer opens only once the dates are
    // given.
    prompts.onModal(QStringLiteral("frmReportViewer"), view);

    // Only the ConfinementBalances key road reaches this branch. It needs neither the main window
    // nor a dialog, so only the viewer handler is used.
    if (road.command.isEmpty() && road.window.isEmpty()) {
        ShowOldAccounts(patient, true);
        return {};
    }
    if (road.command.isEmpty()) {
        // A window name with no registered opener stops the road with a message instead of opening
        // anything.
        const ReportDialogOpener* open = ReportDialogs::instance().find(road.window);
        if (!open)
            return QStringLiteral("no opener of %1").arg(road.window);
        (*open)({road.key, QString(), true});
        return {};
    }
    // The shared main window is loaded again on every case before its command is looked up.
    frmMainNew& w = FormBase::shared<frmMainNew>();
    w.Load();
    QAction* action = shownAction(w, road.command);
    // Returns before triggering anything, so the handlers queued above stay in the prompt's queue.
    if (!action || !action->isEnabled())
        return QStringLiteral("%1 is missing or disabled").arg(road.command);
    // A toolbar command goes through the same handler a button click reaches. Otherwise the menu
    // action is triggered.
    if (w.toolbarButton(road.command))
        w.tbToolBar_ButtonClick(road.command);
    else
        action->trigger();
    if (beside) {
        // Scans every visible top-level widget with the window's object name; if there are
        // several, the last one found is driven.
        QWidget* open = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == road.window && top->isVisible())
                open = top;
        if (!open)
            return QStringLiteral("%1 is not shown beside the main window").arg(road.window);
        drive(*open);
    }
    // An empty result means the road reached the report. What the viewer showed is left to `view`.
    return {};
}

} // namespace ReportRoads
