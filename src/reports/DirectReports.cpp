/*
 * Drives the six self-opening reports from one table with a row per report. ShowDirectReport looks
 * up the row and sets its pointer, then runs the procedure. It resolves the file into the
 * session's ReportFileName, opens it with the values directReportValues builds in parameter order,
 * and shows the viewer. ReportPointer holds the pointer until the row's moment or the end of the
 * call.
 */
#include "reports/DirectReports.h"

#include "core/LookupHelpers.h"
#include "core/Session.h"
#include "platform/Clock.h"
#include "platform/sql/Conn.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/Prompt.h"
#include "reports/ReportFiles.h"
#include "reports/ReportOpeners.h"
#include "reports/frmReportViewer.h"

#include <QDateTime>
#include <QLocale>
#include <QVariantList>

#include <optional>

namespace {

enum class Pointer { Unchanged, Arrow, Hourglass };

struct DirectReportRow
{
    DirectReport report;
    Pointer pointer;
    // The pointer comes back before the viewer opens; otherwise once it has closed.
    bool pointerBackBeforeViewer;
    const char* procedure;   // sent first; null for none
    const char* file;
    bool billing;            // OpenBillingReport instead of OpenReport
    const char* caption;
    bool groupTree;
};

// Each DirectReport needs a row here; directReportRow scans in order and takes the first match.
const DirectReportRow directReports[] = {
    {DirectReport::CompanyList, Pointer::Arrow, false, "Patient_Data..sp_Adm_CompanyList", "CompanyList", false,
     "Company List", true},
    {DirectReport::RoomAvailability, Pointer::Hourglass, false, "Patient_Data..sp_Adm_RoomAvailability",
     "RoomAvailability", false, "Room Availability", true},
    {DirectReport::DoctorsPatientList, Pointer::Hourglass, false, nullptr, "DoctorPxList", false,
     "Doctor's Patient List", true},
    {DirectReport::PatientWithBirthdays, Pointer::Hourglass, true, nullptr, "Patient_WithBirthDays", false,
     "Patient With Birthday", true},
    {DirectReport::RoomTransferSummary, Pointer::Unchanged, false, "Patient_Data..sp_Adm_SummaryOfRoomTransfer",
     "SummaryOfRoomTransfer", false, "Summary of Room Transfer/Patient", false},
    {DirectReport::OldAccounts, Pointer::Hourglass, true, nullptr, "ConfinementBalances", true,
     "Patient's old Accounts", false},
};

const DirectReportRow& directReportRow(DirectReport report)
{
    for (const DirectReportRow& row : directReports)
        if (row.report == report)
            return row;
    Q_UNREACHABLE();
}

QVariantList directReportValues(DirectReport report, const QString& key)
{
    // The list order is the report's parameter order. RoomAvailability and CompanyList take none
    // and fall through to the empty list.
    switch (report) {
    case DirectReport::DoctorsPatientList:
        return {QStringLiteral(""), DoctorsListPrintedText(Clock::workstationNow())};
    case DirectReport::PatientWithBirthdays:
        return {session().CompanyName, session().CompanyAddress};
    case DirectReport::RoomTransferSummary:
        return {key};
    case DirectReport::OldAccounts:
        return {key, QStringLiteral(""), QStringLiteral("false"), GetCompleteName(key), GetCompleteAddress(key)};
    case DirectReport::RoomAvailability:
    case DirectReport::CompanyList:
        break;
    }
    return {};
}

// The pointer a report asks for, for as long as the caller keeps it.
class ReportPointer
{
public:
    explicit ReportPointer(Pointer pointer)
    {
        // Unchanged holds neither guard, so the pointer the caller had stays.
        if (pointer == Pointer::Arrow)
            m_arrow.emplace();
        else if (pointer == Pointer::Hourglass)
            m_hourglass.emplace();
    }
    void restore()
    {
        // Dropping the held guard gives the pointer back early. The same happens when the object
        // leaves scope, also when a step throws.
        m_arrow.reset();
        m_hourglass.reset();
    }

private:
    std::optional<ArrowCursor> m_arrow;
    std::optional<HourglassCursor> m_hourglass;
};

} // namespace

QString DoctorsListPrintedText(const QDateTime& moment)
{
    // A fixed US English locale keeps day names, month names and AM/PM off the workstation's
    // settings. With AP in the format, hh counts 1 to 12, so 21:30 on 1 March 2024 gives "Friday,
    // March 01, 2024, 09:30 PM".
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(moment, QStringLiteral("dddd, MMMM dd, yyyy, hh:mm AP"));
}

void ShowDirectReport(DirectReport report, const QString& key)
{
    const DirectReportRow& row = directReportRow(report);
    ReportPointer pointer(row.pointer);
    if (row.procedure) {
        QVariantList arguments;
        // Only the room transfer summary hands its key to the procedure; the other procedures run
        // with no arguments.
        if (report == DirectReport::RoomTransferSummary)
            arguments << key;
        sessionConnection().callProc(QLatin1String(row.procedure), arguments);
    }
    // The path is kept in the session first, and the opener is given that stored value.
    session().ReportFileName = ReportFilePath(QLatin1String(row.file));
    const QVariantList values = directReportValues(report, key);
    if (row.billing)
        OpenBillingReport(session().ReportFileName, values);
    else
        OpenReport(session().ReportFileName, values);
    // Rows with pointerBackBeforeViewer give the pointer back here. For the rest it stays through
    // ShowReport, until the viewer has closed.
    if (row.pointerBackBeforeViewer)
        pointer.restore();
    ShowReport(row.groupTree, QLatin1String(row.caption), false, false);
}

void ShowOldAccounts(const QString& hospNum, bool hasDischargedAdmission)
{
    if (!hasDischargedAdmission) {
        MsgBox(QStringLiteral("The Patient is newly admitted! No Past Record/s found"), vbOKOnly,
               QStringLiteral("INFORMATION MESSAGE"));
        return;
    }
    ShowDirectReport(DirectReport::OldAccounts, hospNum);
}
