// The printed papers of the Admission menu that go through reports and the card and label
// printers (the name tag, the smart card, the room label, the discharge summary and the
// certification), the printer set-up, the room status and watchers' reports of the Report menu,
// and the two hidden maintenance windows (field requirements, barangays).
#include "mainwindow/frmMainNew.h"

#include "admission/intake/frmRequirementSetting.h"
#include "core/Session.h"
#include "core/frmBarangayBF.h"
#include "platform/components/PatientCardPrinter.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/reporting/Report.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/sql/TextFold.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/Printers.h"
#include "platform/ui/Prompt.h"
#include "reports/LabelLayouts.h"
#include "reports/ReportFiles.h"
#include "reports/ReportOpeners.h"
#include "reports/frmReportViewer.h"
#include "reports/modDataSheet.h"

#include <QPainter>
#include <QPrinter>
#include <QScopedValueRollback>

#include <stdexcept>

namespace {

constexpr int CardIDNumColumn = 1;
constexpr int AttendingDoctorColumn = 11;

// A report of one admission printed at once ("S") or shown ("P" or any other letter), with the
// hourglass until its viewer has closed.
void showAdmissionReport(const QString& reportName, const QString& IDNum, const QString& caption, const QString& output)
{
    const HourglassCursor hourglass;
    session().ReportFileName = ReportFilePath(reportName);
    OpenReport(session().ReportFileName, {IDNum});
    ShowReport(false, caption, dataSheetPrintMode(output) == DataSheetPrintMode::PrintAtOnce, false);
}

// The room label: one line at the top left of the label printer's own paper.
PageModel roomLabel(const QPageLayout& paper, const QString& line)
{
    PageModel label;
    label.layout = paper;
    const QSizeF size = paper.fullRect(QPageLayout::Millimeter).size();
    constexpr double margin = 3;
    ReportPage page;
    page.texts.append({QRectF(margin, margin, size.width() - 2 * margin, 8), line, Qt::AlignLeft, true, 12});
    label.pages.append(page);
    return label;
}

} // namespace

void frmMainNew::wirePrinting()
{
    wireCommand(QStringLiteral("mnuPrintNameTag"), [this] { askAndPrint(QStringLiteral("Name Tag"), &frmMainNew::PrintNameTag); });
    wireCommand(QStringLiteral("mnuDischargeSummary"),
                [this] { askAndPrint(QStringLiteral("Discharge Summary"), &frmMainNew::PrintDischargeSummary); });
    wireCommand(QStringLiteral("mnuCertification"),
                [this] { askAndPrint(QStringLiteral("Certification"), &frmMainNew::PrintPatientCertification); });
    wireCommand(QStringLiteral("mnuPrintSmartCard"), [this] { mnuPrintSmartCard_Click(); });
    wireCommand(QStringLiteral("mnuPrintLabel"), [this] { mnuPrintLabel_Click(); });
    wireCommand(QStringLiteral("mnuPrinterSetUp"), [this] { mnuPrinterSetUp_Click(); });
    wireCommand(QStringLiteral("mnuRoomStatus"), [] { mnuRoomStatus_Click(); });
    wireCommand(QStringLiteral("mnuWatchersList"), [] { mnuWatchersList_Click(); });
    wireCommand(QStringLiteral("mnuAdmFillUpRequirement"), [] { FormBase::shared<frmRequirementSetting>().Show(false); });
    wireCommand(QStringLiteral("mnuBarangayBF"), [] { FormBase::shared<frmBarangayBF>().Show(true); });
}

void frmMainNew::askAndPrint(const QString& document, void (frmMainNew::*print)(const QString&, const QString&))
{
    if (!ValidateSelectedPatient())
        return;
    const SelectedAdmissionHold hold;
    const QString idNum = GetSelectedIDNum();
    const int answer = MsgBox(QStringLiteral("Select [YES] to print or [No] to view Patient's ") + document + QLatin1Char('.'),
                              vbYesNoCancel);
    if (answer == vbYes)
        (this->*print)(idNum, QStringLiteral("S"));
    else if (answer == vbNo)
        (this->*print)(idNum, QStringLiteral("P"));
}

void frmMainNew::PrintNameTag(const QString& pstrAdmNumber, const QString& pstrOutput)
{
    // The label viewer's road serves the name-tag print modes 2 and 3, which nothing sets; the
    // tag goes through the report viewer, under the data sheet's caption.
    showAdmissionReport(QStringLiteral("rptNameTag"), pstrAdmNumber, QStringLiteral("Data Sheet"), pstrOutput);
}

void frmMainNew::PrintDischargeSummary(const QString& pstrAdmNumber, const QString& pstrOutput)
{
    showAdmissionReport(QStringLiteral("PatientDischargeSummary"), pstrAdmNumber, QStringLiteral("Patient Discharge Summary"),
                        pstrOutput);
}

void frmMainNew::PrintPatientCertification(const QString& pstrAdmNumber, const QString& pstrOutput)
{
    showAdmissionReport(QStringLiteral("Certification"), pstrAdmNumber, QStringLiteral("Certification"), pstrOutput);
}

void frmMainNew::mnuPrintSmartCard_Click()
{
    PatientCardPrinter card([] { return BuiltInLayout(LabelLayout::Card); });
    const QString idNum = selectedCell(CardIDNumColumn);
    Conn& conn = sessionConnection();
    const TextMatch admission = TextMatch::equals(conn.engine(), QStringLiteral("IDNum"), idNum);
    const Recordset rs =
        conn.query(QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient WHERE ") + admission.sql + QStringLiteral(" LIMIT 1"),
                   admission.values);
    const QString hospNum = rs.isEmpty() ? QString() : rs.textOrEmpty(QStringLiteral("HospNum"));
    if (!session().CurrentUser)
        throw DbError(QStringLiteral("No clerk is logged in."));
    card.SetKorvisUser(*session().CurrentUser);
    card.PrintPatientCard(hospNum);
}

void frmMainNew::mnuPrintLabel_Click()
{
    const QString doctor = selectedCell(AttendingDoctorColumn);
    const QString labelPrinter = firstPrinterNamed(QStringLiteral("label"));
    if (labelPrinter.isEmpty()) {
        MsgBox(QStringLiteral("No LABEL printer found, rename the label printer to something with 'LABEL'"), vbOKOnly);
        return;
    }
    // The label printer prints across its own paper; the printer of the other papers is left
    // as it is.
    QPrinter printer(QPrinter::HighResolution);
    installedPrinters().select(printer, labelPrinter);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(QStringLiteral("Room Label"));
    printer.setFullPage(true);
    m_roomLabel = roomLabel(printer.pageLayout(), QStringLiteral("ATND DR: ") + doctor);
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("The label printer " + labelPrinter.toStdString() + " cannot be started.");
    m_roomLabel.paint(painter, 0);
    painter.end();
}

void frmMainNew::mnuPrinterSetUp_Click()
{
    // The ER poll asks nothing over the printer choice.
    const QScopedValueRollback childOpen(ChildFormOpen, true);
    PrinterSetup::choose();
}

void frmMainNew::mnuRoomStatus_Click()
{
    const HourglassCursor hourglass;
    session().ReportFileName = ReportFilePath(QStringLiteral("rptRoomStatus"));
    OpenReport(session().ReportFileName, {});
    ShowReport(true, QStringLiteral("Room Status Report"), false, false);
}

void frmMainNew::mnuWatchersList_Click()
{
    session().ReportFileName = ReportFilePath(QStringLiteral("WatchersList"));
    OpenReport(session().ReportFileName, {session().CompanyAddress});
    ShowReport(false, QStringLiteral("Daily Watcher's List"), false, false);
}
