// The main window's menu bar and toolbar, the rights that enable their commands and the
// report switches that show the report items.
#include "mainwindow/frmMainNew.h"

#include "core/HandOver.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "platform/sql/Conn.h"
#include "platform/sql/TextFold.h"
#include "platform/ui/Prompt.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace {

// Bit flags that are combined with | in each MenuEntry. buildMenus tests each bit on its own, so
// one entry can carry several. For example, Command | Hidden | Disabled builds an invisible item
// that stays disabled even after its handler is wired. That changes only if ApplyUserRights allows
// it through a held right, as right 11 does for mnuBirthCertificate.
enum MenuFlag : int {
    // Makes the action invisible at build time, but the item is still created and registered in
    // m_items like any other.
    Hidden = 1,
    // The action starts out not allowed, so refreshEnabled keeps it disabled whatever handler is
    // wired, unless rightsTable names it and ApplyUserRights grants it.
    Disabled = 2,
    // Makes a leaf checkable and checked from the start; like Checkable, a later click does not
    // move the mark by itself.
    Checked = 4,
    Command = 8,   // the item runs a command of its own
    // Checkable, but starts unchecked.
    Checkable = 16,
};

// One row of the menu tree, giving where the item sits, what it shows and how it starts.
struct MenuEntry
{
    // Nesting level. Each entry may be at most one level deeper than the one before it, because
    // buildMenus cuts the open-menu stack to this length and uses its last menu as the parent.
    int depth;
    // Used as the object name of the action (and of the QMenu for a submenu), as the key in
    // m_items and as the command name passed to runCommand.
    const char* name;
    // Caption with & accelerators; a leaf whose caption is exactly "-" becomes a separator.
    const char* caption;
    // Optional key sequence text; it is applied only to plain leaf items.
    const char* shortcut;
    int flags;
    // Pointer to a SiteSettings bool; when it is set, Proc_LoadReportSetup shows or hides the item
    // from that switch. Several items can share one switch, as the two discharge-order reports do.
    bool SiteSettings::*reportSwitch;
};

using S = SiteSettings;

// The menu bar in screen order; depth 0 is a top menu, an entry followed by deeper ones opens a submenu.
const MenuEntry menuTree[] = {
    {0, "mnuFile", "&File", nullptr, 0, nullptr},
    {1, "mnuFileNew", "&New Admission", "Ctrl+A", Command, nullptr},
    {1, "mnuFileExit", "E&xit", "Ctrl+X", Command, nullptr},
    {0, "mnuView", "&View ", nullptr, 0, nullptr},
    {1, "mnuViewPatient", "&Patient", nullptr, 0, nullptr},
    {2, "mnuViewPatientAll", "&All Patients", nullptr, Command | Checkable, nullptr},
    {2, "mnuViewPatientConfined", "&Confined", nullptr, Command | Checked, nullptr},
    {2, "mnuViewPatientDischarge", "&Discharge", nullptr, Command | Checkable, nullptr},
    {2, "mnuCurrentDischarges", "&Current Discharge", nullptr, Command | Checkable, nullptr},
    {1, "mnuViewRoom", "&Room", nullptr, 0, nullptr},
    {2, "mnuRecomputeRooms", "Recompute Rooms", nullptr, Command, nullptr},
    {2, "mnuViewRoomAll", "&Show All Rooms", nullptr, Command | Checkable, nullptr},
    {2, "mnuViewRoomAvailable", "Show Room with Available &Beds", nullptr, Command | Checked, nullptr},
    {1, "mnuViewBar0", "-", nullptr, 0, nullptr},
    {1, "mnuBuildFile", "&Build Files", nullptr, Hidden | Disabled, nullptr},
    {2, "mnuBarangayBF", "Barangay", nullptr, Command, nullptr},
    {1, "mnuViewBar1", "-", nullptr, 0, nullptr},
    {1, "mnuNewStop", "&Stop", nullptr, Command, nullptr},
    {1, "mnuViewRefresh", "&Refresh", nullptr, Command, nullptr},
    {1, "mnuAutoSearch", "Auto Search", nullptr, Checked, nullptr},
    {0, "mnuAdmission", "&Admission", nullptr, 0, nullptr},
    {1, "mnuAdmitNonPatient", "Admit a Non - Patient", nullptr, Command, nullptr},
    {1, "mnuDischargeNonPatient", "Discharge a Non - Patient", nullptr, Command, nullptr},
    {1, "mnuAdmissionEdit", "Edit Patient Info", "Ctrl+E", Command, nullptr},
    {1, "mnuAdmissionDischarge", "Discharge Patient", "Ctrl+D", Command, nullptr},
    {1, "mnuDischargeOrder", "Discharge Order", nullptr, Command, nullptr},
    {1, "mnuAdmissionTransfer", "Room Transfer", "Ctrl+T", Command, nullptr},
    {1, "mnuAdmissionRevokeAdm", "Revoke Admission", "Ctrl+R", Command, nullptr},
    {1, "mnuAdmissionRevokeDcr", "Revoke Discharge", "Ctrl+K", Command, nullptr},
    {1, "mnuAdmissionViewPxInfo", "View Patient Info", "Ctrl+V", Command, nullptr},
    {1, "mnuAdmissionDataSheet", "Print Data Sheet", "Ctrl+P", Command, nullptr},
    {1, "mnuPrintNameTag", "Print Name Tag", nullptr, Command, nullptr},
    {1, "mnuPrintSmartCard", "Print Smart Card", nullptr, Command, nullptr},
    {1, "mnuPatientsOldAccounts", "Patient's Old Accounts", nullptr, Command | Hidden, nullptr},
    {1, "mnuBirthCertificate", "Birth Certificate", nullptr, Command | Hidden | Disabled, nullptr},
    {1, "mnuWristBand", "Print Patient Label", nullptr, Command | Hidden | Disabled, nullptr},
    {1, "mnuWristBandLong", "Print Wrist Band (Wide)", nullptr, Command, nullptr},
    {1, "mnuPrintLabel", "Print Room Label", nullptr, Command, nullptr},
    {1, "mnuDischargeSummary", "Discharge Summary", nullptr, Command, nullptr},
    {1, "mnuCertification", "Certification", nullptr, Command, nullptr},
    {1, "mnuPatientTransferSummary", "Summary Of Room Transfer/Patient", nullptr, Command, nullptr},
    {0, "mnuRoomReservation", "R&oom Reservation", nullptr, 0, nullptr},
    {1, "mnuNewReservation", "New Reservation", nullptr, Command, nullptr},
    {1, "mnuEditReservation", "Edit Reservation", nullptr, Command, nullptr},
    {1, "mnuCancelReservation", "Cancel Reservation", nullptr, Command, nullptr},
    {1, "mnuPendingRoomReservation", "Pending Room Reservation", nullptr, Command, nullptr},
    {0, "mnuRoom", "&Room", nullptr, 0, nullptr},
    {1, "mnuRoomUpdate", "Update Room Status", "Ctrl+U", Command, nullptr},
    {1, "mnuRoomViewInfo", "View Room Info", "Ctrl+W", Command, nullptr},
    {0, "mnuReports", "Reports", nullptr, Hidden, nullptr},
    {1, "mnuDailyRange", "Daily Reports", nullptr, 0, nullptr},
    {2, "mnuAdmissionLogbookRange", "Admission Logbook", nullptr, Command, nullptr},
    {2, "mnuAdmissionRange", "Admission List", nullptr, Command, nullptr},
    {2, "mnuDischargeRange", "Discharge List", nullptr, Command, nullptr},
    {2, "mnuWatchersListRange", "Watcher's List", nullptr, Command, nullptr},
    {1, "mnuCensusRange", "Census Reports", nullptr, 0, nullptr},
    {2, "mnuGrandCencusRange", "Grand Census Report", nullptr, Command, nullptr},
    {2, "mnuCensusByStationRange", "Census Station", nullptr, Command, nullptr},
    {2, "mnuRoomStatusRange", "Census Room Status", nullptr, Command, nullptr},
    {2, "mnuIPDDailyHMO", "InPatient Daily Census (HMO & Company)", nullptr, Command, nullptr},
    {2, "mnuIPDDailyPatientType", "InPatient Daily Census (Type of Patient)", nullptr, 0, nullptr},
    {2, "mnuIPDDailyService", "InPatient Daily Census (Type of Service)", nullptr, 0, nullptr},
    {2, "mnuListOfActiveIPD", "List of Active In-Patient", nullptr, 0, nullptr},
    {1, "mnuStatisticsRange", "Statistical Reports", nullptr, 0, nullptr},
    {2, "mnuHospitalStatRange", "Hospital Statistics", nullptr, 0, nullptr},
    {2, "mnuAdmissionSummaryRange", "Admission Summary Report", nullptr, 0, nullptr},
    {2, "mnuDischargeSummaryRange", "Discharge Summary Report", nullptr, 0, nullptr},
    {2, "mnuTransferSummaryRange", "Transfer Summary Report", nullptr, Command, nullptr},
    {2, "mnuAdmissionDischargeRange", "Admission and Discharge", nullptr, 0, nullptr},
    {2, "mnuPhicMemberMonitoring", "Philhealth Member Monitoring", nullptr, 0, &S::RptStatMonthlySummaryOfActivities},
    {1, "mnuOthersRange", "Other Reports", nullptr, 0, nullptr},
    {2, "mnuDoctorsListRange", "Doctor's Patient List", nullptr, 0, nullptr},
    {2, "mnuConfidentialListRange", "Confidential Patient List", nullptr, 0, nullptr},
    {0, "mnuReport", "Re&port", nullptr, 0, nullptr},
    {1, "mnuDailyReports", "Daily Reports", nullptr, 0, nullptr},
    {2, "mnuDailyLogbook", "Daily Admission Logbook", nullptr, Command, &S::RptDailyAdmLogBook},
    {2, "mnuReportAdmissionList", "Daily Admission List", nullptr, Command, &S::RptDailyAdmList},
    {2, "mnuReportDischargeList", "Daily Discharge List", nullptr, Command, &S::RptDailyDcrList},
    {2, "mnuDailySummaryofRoomTransfer", "Daily Summary of Room Transfer", nullptr, Command, &S::RptDailySummaryOfRoomTransfer},
    {2, "mnuNarrativeReport", "Narrative Report", nullptr, Command, &S::RptDailynarrativeReport},
    {2, "mnuDailyPatientType", "Daily Report of Patient Type", nullptr, 0, &S::RptDailyReportOfPatientType},
    {3, "mnuDailyRepHouseCase", "House Case", nullptr, Command, nullptr},
    {3, "mnuDailyRepPrivateCase", "Private Case", nullptr, Command, nullptr},
    {3, "mnuDailyRepServiceCase", "Service Case", nullptr, Command, nullptr},
    {3, "mnuDailyRepWalkInCase", "Walk In Case", nullptr, Command, nullptr},
    {2, "mnuDailySummary", "Daily Admission Summary", nullptr, Command, &S::RptDailyAdmSummary},
    {2, "mnuWatchersList", "Daily Watcher's List", nullptr, Command, &S::RptDailyWatchersList},
    {1, "mnuCensusReports", "Census Reports", nullptr, 0, nullptr},
    {2, "mnuReportCensusAllPatient", "Census Report All Patient", nullptr, Command, &S::RptCensusReportAllpatient},
    {2, "mnuReportCensusByStation", "Census Report by Station", nullptr, Command, &S::RptCenusReportByStation},
    {2, "mnuCensusRoomStatus", "Census Report by Room Status", nullptr, Command, nullptr},
    {2, "mnuReportCensusByDeposits", "Census Report by Deposits", nullptr, Command, &S::RptCensusReportbyDeposit},
    {2, "mnuReportGrandCensus", "Grand Census Report", nullptr, Command, &S::RptCensusGrandCensusReport},
    {2, "mnuFinancialReport", "Financial Status Report (Daily Census)", nullptr, Command, &S::RptCensusFinancialStatusReport},
    {1, "mnuReportStatistics", "Statistical Reports", nullptr, 0, nullptr},
    {2, "mnuReportStatisticsDaily", "Daily Hospital Statistics", nullptr, Command, &S::RptStatDailyHospitalStatistics},
    {2, "mnuStatisticsByStation", "Monthly Statistics by Station", nullptr, Command, &S::RptStatMonthlyStatisticsByStation},
    {2, "mnuReportStatisticsMonthly", "Monthly Hospital Statistical Report", nullptr, Command, &S::RptStatMonthlyStatisticalReport},
    {2, "mnuReportStatisticsPeriod", "Hospital Statistical Report  By Period", nullptr, Command, &S::RptStatReportByPeriod},
    {2, "mnuAdmissionByCompany", "Monthly Admission By Company", nullptr, Command, &S::RptStatMonthlyAdmissionbyCompany},
    {2, "mnuMonthlyAdmissionAndReAdmission", "Monthly Admission And Re-Admission", nullptr, Command, &S::RptStatMonthlyAdmissionAndReadmission},
    {2, "mnuMonSumHospStat", "Monthly Summary of Hospital Statistics", nullptr, Command, &S::RptStatMonthlySummaryOfHospital},
    {2, "mnuMonthlyMonitoringPhicMember", "Monthly Monitoring of Philhealth Member", nullptr, Command, nullptr},
    {2, "mnuReportHMOCompany", "Monthly InPatient  (HMO & Company)", nullptr, Command, &S::RptCensusReportHMOandCompany},
    {2, "mnuAdmLogbook", "Admission Logbook", nullptr, 0, &S::RptStatAdmissionLogBook},
    {3, "mnuMonthlyAdmLogbook", "Monthly Admission Logbook", nullptr, Command, nullptr},
    {3, "mnuAdmLogbookbyRange", "Admission Logbook by Range", nullptr, Command, nullptr},
    {3, "mnuMonthlySummaryAdmLogbook", "Monthly Summary Admission Logbook", nullptr, Command, nullptr},
    {2, "mnuMonthlyRepPatientType", "Monthly Report of Patient Type", nullptr, 0, &S::RptStatMonthlyReportOfPatientType},
    {3, "mnuMonthlyRepHouseCase", "House Case", nullptr, Command, nullptr},
    {3, "mnuMonthlyRepPrivateCase", "Private Case", nullptr, Command, nullptr},
    {3, "mnuMonthlyRepServiceCase", "Service Case", nullptr, Command, nullptr},
    {3, "mnuMonthlyWalkInCase", "Walk In Case", nullptr, Command, nullptr},
    {2, "mnuStatisticByShifting", "Statistics By User", nullptr, Command, &S::RptStatByUser},
    {2, "mnuDailyCensusByPatientType", "Monthly Report By Patient Type", nullptr, Command, &S::RptStatDailyCensusByPatientType},
    {2, "MnuDailyCensusByService", "Monthly Report By Service", nullptr, Command, &S::RptStatDailyCensusByService},
    {2, "mnuDailyCensusTotalHMO", "Daily Census Total HMO", nullptr, Command, &S::RptStatDailyCensusTotalHMO},
    {2, "mnuMonthlySummaryOfActivities", "Monthly Summary of Activities", nullptr, Hidden | Disabled, nullptr},
    {3, "mnuSummaryOfActivitiesA", "Summary of Activities (A)", nullptr, Command, nullptr},
    {3, "SummaryOfActivitiesB", "Summary of Activities (B)", nullptr, Command, nullptr},
    {2, "mnuSummaryHMOLOA", "Summary of HMO LOA", nullptr, Command, &S::RptCensusSummaryOfHMOLOA},
    {2, "mnuSummaryAdmission", "Summary of Admission", nullptr, Command, nullptr},
    {2, "mnuDoctorsPatientLoad", "Doctors Patient Load", nullptr, Command, &S::RptDoctorsPatientLoad},
    {1, "mnuOthers", "Other Reports", nullptr, 0, nullptr},
    {2, "mnuReportAvailability", "Room Availability Report", nullptr, Command, &S::RptOtherRoomAvailabilityReport},
    {2, "mnuReportDoctorPxList", "Doctors Patient List", nullptr, Command, &S::RptOtherDoctorsPatientList},
    {2, "mnuCompanyList", "Company List", nullptr, Command, &S::RptOtherCompanyList},
    {2, "mnuListOfReservations", "List of Reservations", nullptr, Command, &S::RptOtherListofReservation},
    {2, "mnuListOfDischargeOrders", "List Of Discharge Orders", nullptr, Command, &S::RptListOfDischargeOrders},
    {2, "mnuDischargeOrdersBilling", "Discharge Orders for Billing", nullptr, Command, &S::RptListOfDischargeOrders},
    {2, "mnuListOfRevokeAdmission", "List of Revoke Admission", nullptr, Command, nullptr},
    {2, "mnuTypeOfAdmission", "Type Of Admission Summary Report", nullptr, Command, &S::RptOtherTypeOfAdmissionSummaryReport},
    {2, "mnuWalkIn", "Walk-In & OPDF Admission", nullptr, Command, &S::RptOtherWalkInOPDFAdmission},
    {2, "mnuListOfRevokeDischarges", "List of Revoke Discharges", nullptr, Command, &S::RptOtherListOfRevokeDischarges},
    {2, "mnuAbsconded", "Absconded Patients", nullptr, Command, &S::RptOtherAbscondedPatients},
    {2, "mnuMembership", "Membership", nullptr, Command, &S::RptOtherMembership},
    {2, "mnu_Transferred", "Transferred to Other Hospital Report", nullptr, Command, &S::RptOtherTransferedToOtherHospital},
    {2, "mnuRoomStatus", "Room Status Report", nullptr, Command, &S::RptOtherRoomStatusReport},
    {2, "mnuWellBabyAdmList", "WellBaby Admission List", nullptr, Command, &S::RptOtherWellBabyAdmissionList},
    {2, "MnuPatientWithBirthDate", "Patient with BirthDays", nullptr, Command, &S::RptOtherPatientWithBirthdays},
    {2, "mnuYearlyPxByArea", "Yearly Patient by Area", nullptr, Command, &S::RptOtherYearlyPatientByArea},
    {2, "mnuPatientByReligion", "Patient By Religion", nullptr, Command, &S::RptOtherPatientByReligion},
    {2, "mnuMonthlyDoctorsInvolvement", "Monthly Doctor's Involvement Report", nullptr, Command, &S::RptOtherMonthlyDoctorsInvolvement},
    {2, "mnuMonthlyOccupancy", "Monthly Occupancy Report", nullptr, Command, &S::RptOthermnuMonthlyOccupancy},
    {2, "mnublnDefectiveRooms", "Defective Rooms", nullptr, 0, &S::RptOtherDefectiveRooms},
    {2, "NursingDeptStatistics", "Nursing Department Statistics", nullptr, Command, &S::RptOtherNursingStatistics},
    {0, "mnuMaintenance", "Maintenance", nullptr, 0, nullptr},
    {1, "mnuUserSettings", "&User Settings", nullptr, Command, nullptr},
    {1, "mnuUserlogbook", "User Logbook", nullptr, Command, nullptr},
    {1, "mnuWithBarcode", "With Barcode", nullptr, Command | Checked, nullptr},
    {1, "mnuPrinterSetUp", "Printer Setup ", nullptr, Command, nullptr},
    {1, "mnuUserUpdates", "User Updates", nullptr, Command, nullptr},
    {1, "mnuLock", "Lock", "Ctrl+L", Command, nullptr},
    {1, "mnuAdmFillUpRequirement", "Admission Field Requirements", nullptr, Command | Hidden | Disabled, nullptr},
    {0, "mnuGo", "&Go", nullptr, 0, nullptr},
    {1, "mnuGoBack", "&Back", nullptr, Command, nullptr},
    {1, "mnuGoForward", "&Forward", nullptr, Command, nullptr},
    {0, "mnuHelp", "&Help", nullptr, 0, nullptr},
    {1, "mnuHelpContents", "&Contents", nullptr, Command, nullptr},
    {1, "mnuHelpSearchForHelpOn", "&Search For Help On", nullptr, Command, nullptr},
    {1, "mnuHelpBar0", "-", nullptr, 0, nullptr},
    {1, "mnuHelpAbout", "&About", nullptr, Command, nullptr},
};

// The commands each right enables: the menu item, and for some the toolbar button too. The
// right governs the button's command on every route (menu, shortcut, button, the list's
// double-click and Enter, popup).
struct RightEntry
{
    // Right number as read from RightsID. A right may appear on several rows, and it enables the
    // item of each one.
    int right;
    // Menu item name. When the name is a submenu heading (mnuView, mnuReport), withholding the
    // right greys out that whole menu.
    const char* menuItem;
    // Key of a toolbarButtons row, or null when the right has no button.
    const char* button;
};

// governingRight scans these rows in order, so the first row that matches a command decides its
// right; rights 4 and 16 each appear twice.
const RightEntry rightsTable[] = {
    {1, "mnuFileNew", "New"},
    {2, "mnuDischargeNonPatient", nullptr},
    {3, "mnuAdmissionEdit", "Edit Admission"},
    {4, "mnuAdmissionDischarge", "Discharge"},
    {5, "mnuAdmissionTransfer", "Transfer"},
    {6, "mnuAdmissionRevokeAdm", "RevokeAdmission"},
    {7, "mnuAdmissionRevokeDcr", "RevokeDischarge"},
    {8, "mnuAdmissionViewPxInfo", nullptr},
    {9, "mnuAdmissionDataSheet", "Print"},
    {10, "mnuPatientsOldAccounts", nullptr},
    {11, "mnuBirthCertificate", nullptr},
    {12, "mnuNewReservation", nullptr},
    {13, "mnuEditReservation", nullptr},
    {14, "mnuCancelReservation", nullptr},
    {15, "mnuRoomUpdate", "RoomStatus"},
    {16, "mnuReport", "SummaryOfRoomTransfer"},
    {17, "mnuAdmitNonPatient", nullptr},
    {18, "mnuView", nullptr},
    {19, "mnuRoomViewInfo", nullptr},
    // The discharge order goes with the discharge, billing's inbox with the reports.
    {4, "mnuDischargeOrder", nullptr},
    {16, "mnuDischargeOrdersBilling", nullptr},
};

// One toolbar button: its key, caption, tooltip, icon and the command it runs.
struct ButtonEntry
{
    const char* key;          // null for a separator
    // Text shown on the button.
    const char* caption;
    // May be null, which gives the button an empty tooltip.
    const char* tooltip;
    // Standard style icon; separator rows ignore it.
    QStyle::StandardPixmap picture;
    const char* command;      // the menu item whose command the button runs
};

// Toolbar contents in screen order. Rows with a null key become separators, and the rest become
// buttons registered in m_buttons under their key.
const ButtonEntry toolbarButtons[] = {
    {nullptr, nullptr, nullptr, QStyle::SP_CustomBase, nullptr},
    {"New", "New Admission", "Admit a new patient", QStyle::SP_FileDialogNewFolder, "mnuFileNew"},
    {"Edit Admission", "Edit Patient Info", "Edit Admission", QStyle::SP_FileDialogDetailedView, "mnuAdmissionEdit"},
    {"Print", "Print DataSheet", "Print Data Sheet", QStyle::SP_DriveFDIcon, "mnuAdmissionDataSheet"},
    {nullptr, nullptr, nullptr, QStyle::SP_CustomBase, nullptr},
    {"Discharge", "Discharge Admission", nullptr, QStyle::SP_ArrowForward, "mnuAdmissionDischarge"},
    {"Transfer", "RoomTransfer", nullptr, QStyle::SP_ArrowRight, "mnuAdmissionTransfer"},
    {"RevokeAdmission", "Revoke Admission", "Revoke Admission", QStyle::SP_DialogCancelButton, "mnuAdmissionRevokeAdm"},
    {"RevokeDischarge", "Revoke Discharge", "Revoke Discharge", QStyle::SP_DialogResetButton, "mnuAdmissionRevokeDcr"},
    {nullptr, nullptr, nullptr, QStyle::SP_CustomBase, nullptr},
    {"RoomStatus", "Room Status", "Back", QStyle::SP_ComputerIcon, "mnuRoomUpdate"},
    {nullptr, nullptr, nullptr, QStyle::SP_CustomBase, nullptr},
    {"Refresh", "Refresh", nullptr, QStyle::SP_BrowserReload, "mnuViewRefresh"},
    // The Summary of Room Transfers report command of the report menu's family.
    {"SummaryOfRoomTransfer", "Trnsfr Smry", "Summary Of Room Transfer", QStyle::SP_FileDialogListView,
     "SummaryOfRoomTransfer"},
};

} // namespace

// Builds the menu bar from menuTree in one pass, keeping a stack of the open menus, one per depth.
// For example, mnuViewRoom (depth 1) follows mnuViewPatientAll (depth 2), so the stack is cut from
// [View, Patient] to [View] and Room opens under View.
void frmMainNew::buildMenus()
{
    QList<QMenu*> open;   // the menu at each depth
    const int count = int(std::size(menuTree));
    for (int i = 0; i < count; ++i) {
        const MenuEntry& entry = menuTree[i];
        const QString name = QLatin1String(entry.name);
        // An entry opens a submenu only when the entry right after it is deeper, so the last row
        // of the table is always a leaf.
        const bool opensSubmenu = i + 1 < count && menuTree[i + 1].depth > entry.depth;
        // Cuts the stack to the entry's depth, so back() is the parent at depth-1. A depth-0 leaf
        // would have no parent, so every top entry must have children.
        open.resize(entry.depth);
        QAction* action = nullptr;
        if (opensSubmenu) {
            // Top-level menus go on the menu bar, and deeper ones go under the current parent.
            QMenu* menu = entry.depth == 0 ? menuBar->addMenu(QString::fromUtf8(entry.caption))
                                           : open.back()->addMenu(QString::fromUtf8(entry.caption));
            menu->setObjectName(name);
            // From here on the submenu's own action stands for it, so headings are named, hidden,
            // registered and allowed just like leaves.
            action = menu->menuAction();
            // Pushes the new menu so the deeper entries that follow land inside it.
            open << menu;
        } else if (qstrcmp(entry.caption, "-") == 0) {
            // Separators also get a name, a visibility, a registration and an allowed state below,
            // but never a command.
            action = open.back()->addSeparator();
        } else {
            action = open.back()->addAction(QString::fromUtf8(entry.caption));
            // Only leaves take a shortcut; a submenu row's shortcut field is ignored.
            if (entry.shortcut)
                action->setShortcut(QKeySequence(QLatin1String(entry.shortcut)));
            // Only the commands themselves move check marks, as the old menus had it.
            action->setCheckable(entry.flags & (Checked | Checkable));
            action->setChecked(entry.flags & Checked);
            // Every leaf, with or without the Command flag, calls runCommand under its own name
            // when triggered; the rights check and the handler lookup both happen there.
            connect(action, &QAction::triggered, this, guard([this, action, name](bool checked) {
                // Qt has already toggled a checkable action before it emits triggered, so
                // restoring !checked undoes that toggle. For example, clicking the checked
                // Confined item arrives with checked=false and is set back to checked before its
                // handler runs.
                if (action->isCheckable())
                    action->setChecked(!checked);
                runCommand(name);
            }));
        }
        // For a submenu, this names its menu action as well as the QMenu.
        action->setObjectName(name);
        action->setVisible(!(entry.flags & Hidden));
        // Marks the action as waiting on a handler: refreshEnabled keeps it disabled until a
        // handler of this name is wired.
        if (entry.flags & Command)
            action->setProperty("command", name);
        // Registering the action under its name lets report switches, rights and lookups by name
        // reach it later.
        m_items.insert(name, action);
        // Stores the allowed flag and refreshes the enabled state; entries flagged Disabled start
        // out not allowed.
        setAllowed(action, !(entry.flags & Disabled));
    }
    // Handlers are wired only after every item exists. Each wireCommand refreshes all registered
    // actions, so items whose handler arrives become enabled.
    wireOwnCommands();
}

// Adds the toolbar rows, then a stretch, then the captionless flat buttons. All buttons start
// allowed, and ApplyUserRights later withdraws those tied to rights the user does not hold.
void frmMainNew::buildToolbar()
{
    for (const ButtonEntry& entry : toolbarButtons) {
        // Separator rows carry nothing else and are not registered.
        if (!entry.key) {
            tbToolBar->addSeparator();
            continue;
        }
        const QString key = QLatin1String(entry.key);
        QAction* button = tbToolBar->addAction(style()->standardIcon(entry.picture), QLatin1String(entry.caption));
        // The prefix keeps the button's object name apart from the menu item's, since both can run
        // the same command.
        button->setObjectName(QStringLiteral("tbToolBar_") + key);
        button->setToolTip(entry.tooltip ? QLatin1String(entry.tooltip) : QString());
        // The button is enabled only once this menu item's command is wired, and a click runs that
        // same command, so the menu item's right governs the button too.
        button->setProperty("command", QLatin1String(entry.command));
        // Passes the key rather than the command, so that tbToolBar_ButtonClick can clear
        // CurrentIDNum first.
        connect(button, &QAction::triggered, this, guard([this, key] { tbToolBar_ButtonClick(key); }));
        // Registered under the row's key, which is the name that rightsTable and toolbarButton
        // use.
        m_buttons.insert(key, button);
        // Allowed by default; a right listed in rightsTable can withdraw it.
        setAllowed(button, true);
    }

    // An expanding blank widget pushes the flat buttons that follow to the far end of the toolbar.
    auto* gap = new QWidget(tbToolBar);
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tbToolBar->addWidget(gap);
    // Flat buttons without captions; each runs the command of its own name once that is wired.
    auto flatButton = [this](const QString& name, const QString& tooltip, QStyle::StandardPixmap picture, bool shown) {
        // Icon only, with no caption.
        QAction* button = tbToolBar->addAction(style()->standardIcon(picture), QString());
        button->setObjectName(name);
        button->setToolTip(tooltip);
        button->setVisible(shown);
        // Using its own name as the command keeps the button disabled until that name is wired.
        // None of the four flat button names appears in rightsTable, so no right governs them.
        button->setProperty("command", name);
        connect(button, &QAction::triggered, this, guard([this, name] { runCommand(name); }));
        setAllowed(button, true);
        // Kept in m_flatButtons so that wireCommand refreshes these buttons too.
        m_flatButtons << button;
        return button;
    };
    // Starts hidden.
    fbtnCommunication = flatButton(QStringLiteral("fbtnCommunication"), QStringLiteral("Communication"),
                                   QStyle::SP_MessageBoxInformation, false);
    // The only flat button that is shown from the start.
    flbRoomClean = flatButton(QStringLiteral("flbRoomClean"), QStringLiteral("Clean Room"), QStyle::SP_TrashIcon, true);
    // Has no tooltip and starts hidden.
    fbtnNICUCommunication = flatButton(QStringLiteral("fbtnNICUCommunication"), QString(),
                                       QStyle::SP_MessageBoxWarning, false);
    fltbtnDischargeStatus = flatButton(QStringLiteral("fltbtnDischargeStatus"), QStringLiteral("Discharge Status"),
                                       QStyle::SP_DialogApplyButton, false);
}

// Registers the main window's own handlers, then each area's. For instance, wireLogCommands adds
// the handlers behind User Logbook and User Updates.
void frmMainNew::wireOwnCommands()
{
    wireCommand(QStringLiteral("mnuFileExit"), [this] { Unload(); });
    // Stop only withdraws itself: after one use it stays disabled until something sets it allowed
    // again.
    wireCommand(QStringLiteral("mnuNewStop"), [this] { setAllowed(menuItem(QStringLiteral("mnuNewStop")), false); });
    // Flips the shared WithBarcode flag and sets the check mark from it. Because the trigger
    // handler in buildMenus undoes Qt's own toggle, this line is what actually moves the mark.
    wireCommand(QStringLiteral("mnuWithBarcode"), [this] {
        handOver().WithBarcode = !handOver().WithBarcode;
        menuItem(QStringLiteral("mnuWithBarcode"))->setChecked(handOver().WithBarcode);
    });
    // The program ships no help file.
    const auto noHelp = [this] {
        // Uses the window title as caption and serves both help items.
        MsgBox(QStringLiteral("Unable to display Help Contents. There is no Help associated with this project."),
               vbOKOnly | vbInformation, windowTitle());
    };
    wireCommand(QStringLiteral("mnuHelpContents"), noHelp);
    wireCommand(QStringLiteral("mnuHelpSearchForHelpOn"), noHelp);
    // Shows "Version " followed by KORVIS_VERSION, which QStringLiteral requires to be a string
    // literal.
    wireCommand(QStringLiteral("mnuHelpAbout"),
                [] { MsgBox(QStringLiteral("Version ") + QStringLiteral(KORVIS_VERSION), vbOKOnly); });
    // Each of these registers one area's handlers through wireCommand.
    wireViewCommands();
    wireAdmissionCommands();
    wireRoomCommands();
    wireUserCommands();
    wireDischargeCommands();
    wireReportCommands();
    wireLabelCommands();
    wireERCommunication();
    wireTransferCommands();
    wireWatcherCommands();
    wireBirthCertificateCommands();
    wireLogCommands();
    wirePrinting();
    wireReservations();
    wireNotifications();
}

// Records the handler for a command, then refreshes every menu item, toolbar button and flat
// button, so that anything waiting on this name becomes enabled if it is allowed. Each call
// rescans all actions.
void frmMainNew::wireCommand(const QString& command, std::function<void()> handler)
{
    m_handlers.insert(command, std::move(handler));
    for (QAction* action : std::as_const(m_items))
        refreshEnabled(action);
    for (QAction* action : std::as_const(m_buttons))
        refreshEnabled(action);
    for (QAction* action : std::as_const(m_flatButtons))
        refreshEnabled(action);
}

// The right that governs a command, 0 for none: the right of its menu item or of its button.
static int governingRight(const QString& command)
{
    // Checks the rows in order. A match on the menu item wins; otherwise a row with a button
    // matches when that button's command is the one asked for. For example,
    // "SummaryOfRoomTransfer" is no menu item, but row 16 names the button whose command it is, so
    // the result is 16. "mnuDischargeOrder" reaches its own row and gives 4.
    for (const RightEntry& entry : rightsTable) {
        if (command == QLatin1String(entry.menuItem))
            return entry.right;
        // A row without a button can only match by its menu item.
        if (!entry.button)
            continue;
        // Looks for the toolbar row whose key this right names; the null-key test skips
        // separators.
        for (const ButtonEntry& button : toolbarButtons)
            if (button.key && qstrcmp(button.key, entry.button) == 0 && command == QLatin1String(button.command))
                return entry.right;
    }
    // 0 means no right governs the command, so commandGranted lets it through.
    return 0;
}

// A command is granted when no right governs it or when m_heldRights, as last filled by
// ApplyUserRights, holds that right.
bool frmMainNew::commandGranted(const QString& command) const
{
    const int right = governingRight(command);
    return right == 0 || m_heldRights.contains(right);
}

// Menus, shortcuts, toolbar buttons and flat buttons all dispatch through here. So this rights
// check holds even on routes that never look at the action's enabled state.
void frmMainNew::runCommand(const QString& command)
{
    // A refused command returns silently, without any message.
    if (!commandGranted(command))
        return;
    // A name with no handler does nothing, such as a leaf whose name was never wired.
    const auto handler = m_handlers.constFind(command);
    if (handler != m_handlers.constEnd())
        (*handler)();
}

// Dispatches a toolbar click through the button's command property.
void frmMainNew::tbToolBar_ButtonClick(const QString& key)
{
    // Clears CurrentIDNum in the hand-over state before every toolbar command, so each one starts
    // with no ID set.
    handOver().CurrentIDNum.clear();
    // An unknown key finds no button, and nothing runs. Otherwise, "New" runs mnuFileNew's handler
    // under right 1, just as the menu item does.
    if (const QAction* button = toolbarButton(key))
        runCommand(button->property("command").toString());
}

// A null action, or one never given an allowed property, reads as not allowed, because an invalid
// QVariant converts to false.
bool frmMainNew::commandAllowed(const QAction* command) const
{
    return command && command->property("allowed").toBool();
}

// command must not be null; the flag is kept on the action itself as a dynamic property.
void frmMainNew::setAllowed(QAction* command, bool allowed)
{
    command->setProperty("allowed", allowed);
    refreshEnabled(command);
}

// Enabled means allowed and, when the action has a command property, that isWired reports a
// handler for it. Headings and separators carry no command, so for them only the allowed flag
// counts; mnuBuildFile carries Disabled and stays off.
void frmMainNew::refreshEnabled(QAction* command)
{
    const QString wiredBy = command->property("command").toString();
    command->setEnabled(commandAllowed(command) && (wiredBy.isEmpty() || isWired(wiredBy)));
}

// Shows or hides each report item from its SiteSettings switch, read through the stored pointer to
// member. This overrides the build-time visibility, and for a heading such as mnuDailyPatientType
// it hides the whole submenu. Every name must already be built and registered so that menuItem
// finds it.
void frmMainNew::Proc_LoadReportSetup()
{
    for (const MenuEntry& entry : menuTree)
        if (entry.reportSwitch)
            menuItem(QLatin1String(entry.name))->setVisible(siteSettings().*entry.reportSwitch);
}

// Works in two passes. First, every item and button named in rightsTable is withdrawn; then only
// those whose right is held are allowed again, so a new user never keeps the previous user's
// grants. Items outside the table keep their state. An item in it flagged Disabled, such as
// mnuBirthCertificate, becomes allowed when right 11 is held.
void frmMainNew::ApplyUserRights()
{
    for (const RightEntry& entry : rightsTable) {
        if (entry.button)
            setAllowed(toolbarButton(QLatin1String(entry.button)), false);
        setAllowed(menuItem(QLatin1String(entry.menuItem)), false);
    }
    // Rebuilt below with the keys of the buttons granted to this user.
    m_grantedButtons.clear();
    // The employee code is trimmed before the lookup.
    m_heldRights = heldRights(sessionConnection(), session().CurrentEmployeeCode.trimmed());
    for (const RightEntry& entry : rightsTable) {
        if (!m_heldRights.contains(entry.right))
            continue;
        if (entry.button) {
            setAllowed(toolbarButton(QLatin1String(entry.button)), true);
            m_grantedButtons.insert(QLatin1String(entry.button));
        }
        setAllowed(menuItem(QLatin1String(entry.menuItem)), true);
    }
}

// Refills the clerk's rows in the dump table through the saved-rights procedure, reads them back
// and keeps only the right numbers that rightsTable lists.
QSet<int> frmMainNew::heldRights(Conn& conn, const QString& employeeCode)
{
    // The clerk's rows are emptied, refilled and read in one transaction, so that two stations
    // loading one clerk never read each other's half-built rows.
    const TextMatch clerk = TextMatch::equals(conn.engine(), QStringLiteral("EmployeeID"), employeeCode);
    // The delete, the procedure and the select all run inside this transaction; the recordset is
    // walked after the commit.
    Transaction transaction(conn);
    // TextMatch supplies the match condition and its bound values, which the delete and the select
    // share.
    conn.execute(QStringLiteral("DELETE FROM Patient_Data.tbAdmDumpUserRights WHERE ") + clerk.sql, clerk.values);
    conn.proc(QStringLiteral("PATIENT_DATA..sp_Adm_GetSavedUserRights"), {employeeCode});
    Recordset rs = conn.query(QStringLiteral("SELECT * FROM Patient_Data.tbAdmDumpUserRights WHERE ") + clerk.sql, clerk.values);
    transaction.commit();
    QSet<int> held;
    for (; !rs.eof(); rs.MoveNext()) {
        // An empty or null RightsID gives an empty string, and that row is skipped.
        const QString right = rs.textOrEmpty(QStringLiteral("RightsID")).trimmed();
        // Compares the text against each table right. "16" is held once even though two rows carry
        // 16, while a value such as "016" or an unlisted number is dropped.
        for (const RightEntry& entry : rightsTable)
            if (!right.isEmpty() && right == QString::number(entry.right))
                held.insert(entry.right);
    }
    // Comes back empty when nothing matches, which withdraws every governed command.
    return held;
}
