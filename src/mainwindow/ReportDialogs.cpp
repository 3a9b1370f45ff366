/*
 * Registers, on the first call to instance, an opener for each report window and for each menu
 * command that opens a report itself. Each opener fetches its window through FormBase::shared,
 * passes on what it takes of the request, and shows the window modal or not as the request says.
 * add and remove announce themselves through changed, so commands can follow what is registered.
 */
#include "mainwindow/ReportDialogs.h"

#include "core/HandOver.h"
#include "mainwindow/frmMainNew.h"
#include "reports/DirectReports.h"
#include "reports/frmReportDate.h"
#include "reports/frmReportPeriod.h"
#include "reports/frmReportMonth.h"
#include "reports/frmReportRange.h"
#include "reports/frmReportYear.h"
#include "reports/frmSelectReligion.h"

ReportDialogs::ReportDialogs()
{
    add(QStringLiteral("frmReportDate"), [](const ReportDialogRequest& request) {
        frmReportDate& dialog = FormBase::shared<frmReportDate>();
        dialog.setReportType(request.ReportType.toString());
        // An empty case type leaves the dialog's earlier one in place.
        if (!request.CaseType.isEmpty())
            dialog.setCaseType(request.CaseType);
        dialog.Show(request.modal);
    });
    add(QStringLiteral("frmReportPeriod"), [](const ReportDialogRequest& request) {
        frmReportPeriod& dialog = FormBase::shared<frmReportPeriod>();
        dialog.setReportType(request.ReportType.toString());
        dialog.Show(request.modal);
    });
    // The reports their commands open themselves, for the main list's highlighted row.
    const auto direct = [this](const char* command, std::function<void(frmMainNew&)> open) {
        // Each such command's opener ignores the request and hands the main window to its action.
        add(QLatin1String(command), [open](const ReportDialogRequest&) { open(FormBase::shared<frmMainNew>()); });
    };
    direct("mnuReportAvailability", [](frmMainNew&) { ShowDirectReport(DirectReport::RoomAvailability); });
    direct("mnuReportDoctorPxList", [](frmMainNew&) { ShowDirectReport(DirectReport::DoctorsPatientList); });
    direct("mnuCompanyList", [](frmMainNew&) { ShowDirectReport(DirectReport::CompanyList); });
    direct("MnuPatientWithBirthDate", [](frmMainNew&) { ShowDirectReport(DirectReport::PatientWithBirthdays); });
    direct("mnuPatientTransferSummary", [](frmMainNew& w) {
        // The highlighted row's ID goes into handOver before the report reads it from there.
        handOver().CurrentIDNum = w.GetSelectedIDNum();
        ShowDirectReport(DirectReport::RoomTransferSummary, handOver().CurrentIDNum);
    });
    direct("mnuPatientsOldAccounts", [](frmMainNew& w) {
        const bool discharged = w.Validate_Admission();
        // Unless Validate_Admission answers true, the report gets an empty hospital number.
        ShowOldAccounts(discharged ? w.GetSelectedHospNum() : QString(), discharged);
    });
    // The monthly dialog keeps the case type of an earlier call when given none.
    add(QStringLiteral("frmReportMonth"), [](const ReportDialogRequest& request) {
        frmReportMonth& dialog = FormBase::shared<frmReportMonth>();
        dialog.setReportType(request.ReportType.toString());
        if (!request.CaseType.isEmpty())
            dialog.setCaseType(request.CaseType);
        dialog.Show(request.modal);
    });
    add(QStringLiteral("frmReportRange"), [](const ReportDialogRequest& request) {
        frmReportRange& dialog = FormBase::shared<frmReportRange>();
        // The report type is passed as the QVariant itself, so a number such as 1 stays a number.
        dialog.ReportType = request.ReportType;
        dialog.Show(request.modal);
    });
    add(QStringLiteral("frmReportYear"), [](const ReportDialogRequest& request) {
        frmReportYear& dialog = FormBase::shared<frmReportYear>();
        dialog.setReportType(request.ReportType.toString());
        dialog.Show(request.modal);
    });
    add(QStringLiteral("frmSelectReligion"), [](const ReportDialogRequest& request) {
        FormBase::shared<frmSelectReligion>().Show(request.modal);
    });
}

ReportDialogs& ReportDialogs::instance()
{
    static ReportDialogs dialogs;
    return dialogs;
}

void ReportDialogs::add(const QString& name, ReportDialogOpener opener)
{
    // A name already present has its opener replaced. changed is emitted on every add.
    m_openers.insert(name, std::move(opener));
    Q_EMIT changed();
}

void ReportDialogs::remove(const QString& name)
{
    // changed fires only when a name was actually removed.
    if (m_openers.remove(name))
        Q_EMIT changed();
}

const ReportDialogOpener* ReportDialogs::find(const QString& name) const
{
    const auto found = m_openers.constFind(name);
    // The pointer points into the hash; hold it only until the next add or remove.
    return found == m_openers.constEnd() ? nullptr : &*found;
}
