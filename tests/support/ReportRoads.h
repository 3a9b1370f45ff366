#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QDialog;
class QWidget;
class ScriptedPrompt;
class frmMainNew;

// Every road to a shipped report: each command of the main window (and each key of the dialogs
// no command hands over), at each client site the dialogs tell apart. The road test and the
// report benchmark take them all from here.
namespace ReportRoads {

// One road to a report: a command of the main window (with the daily items' switch), or a
// dialog's key that no command hands over, opened as the main window opens the dialog; the
// definition that must open.
struct Road
{
    const char* command;         // the menu item or toolbar command; null: the dialog is opened with `key`
    const char* window;          // the dialog that asks for the dates; null for a report opened at once
    const char* report;
    const char* key = nullptr;   // for a dialog opened without a command
};

constexpr const char* Date = "frmReportDate";
constexpr const char* Month = "frmReportMonth";
constexpr const char* Period = "frmReportPeriod";
constexpr const char* Range = "frmReportRange";
constexpr const char* Year = "frmReportYear";
constexpr const char* Religion = "frmSelectReligion";
constexpr const char* Direct = nullptr;
constexpr const char* ByCommand = nullptr;

// Every command of the Report menus, the hidden Reports menu, the Admission menu's two and the
// toolbar's transfer summary, with the daily switch off; then the four it moves to the period
// dialog.
const QList<Road>& commandRoads();
// The daily items that open the period dialog while AllowByPeriodReport is on.
const QList<Road>& byPeriodRoads();
// The dialogs' keys that no command hands over: still in the dialogs' catalogues.
const QList<Road>& keyRoads();
// The client sites a command tells apart; the empty name is the site without a name.
QStringList sitesOf(const char* command);

// A road at one client site, in the words of a test row.
struct RoadCase
{
    QString name;       // "mnuReportStatisticsMonthly at KEV", "frmReportPeriod F", ...
    QString command;    // empty for a dialog's key and for the old accounts
    bool byPeriod = false;
    QString window;     // empty for a report opened at once
    QString key;
    QString site;
    QString report;
};
// Every road at each of its sites: the commands, the daily items by period, the keys.
QList<RoadCase> everyRoadCase();

// The main window's menu item or toolbar button of a command, made visible; null when it has none.
QAction* shownAction(frmMainNew& w, const QString& command);

// Presses the dialog's OK with what it shows (the religion pick is given a code, which it has
// no default for); false for a dialog without a known OK.
bool pressOk(QWidget& dialog);

// Takes the road at its site as the clerk does: the main window's command, the dialog opened
// with its key, or the old accounts of `patient`. The dialog that asks for the dates is handed
// to `drive` (as it opens, or, for the two the main window shows beside itself, once the command
// has returned); the viewer then goes to `view`, which closes it. Gives what stopped the road
// before the report, or nothing.
QString take(ScriptedPrompt& prompts, const RoadCase& road, const QString& patient, const std::function<void(QWidget&)>& drive,
             const std::function<void(QDialog&)>& view);

} // namespace ReportRoads
