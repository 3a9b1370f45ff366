/*
 * Shows one of four built-in label layouts in an embedded report viewer, chosen by the hand-over's
 * CRViewerMode. modeValues maps a mode to its layout and two parameter values, and throws for any
 * mode outside 0 to 3. designer keeps one report per mode in a static array that outlives the
 * window. Form_Load and Reload check the mode first; then showMode builds the report if its slot
 * is empty, sets its parameters, runs it on the session connection and gives it to the viewer.
 * Loading stops the ER poller; unloading, or a load that throws, starts it again.
 */
#include "reports/frmCRViewer.h"

#include "core/HandOver.h"
#include "core/Session.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportViewerControl.h"
#include "platform/sql/Conn.h"
#include "reports/LabelLayouts.h"
#include "reports/frmReportViewer.h"

#include <QVBoxLayout>

#include <array>
#include <stdexcept>

namespace {

// The size of designer's array and the bound of every range check here; a new mode also needs a
// case in modeValues.
constexpr int LabelModes = 4;

// The layout of a mode and the two values it is given.
struct ModeValues
{
    LabelLayout layout;
    QString first;
    QString second;
};

// Reads the hand-over and session on each call, so a Reload picks up values changed since the
// load.
ModeValues modeValues(int mode)
{
    const HandOverValues& values = handOver();
    switch (mode) {
    case 0:
        return {LabelLayout::DataSheet, session().CompanyAddress, session().CompanyName};
    case 1:
        return {LabelLayout::Card, values.CardSearchKey, QStringLiteral("7")};
    case 2:
        return {LabelLayout::NameTag, values.NameTagSearchKey, QStringLiteral("4")};
    case 3:
        return {LabelLayout::WristBand, values.WristBandSearchKey, QStringLiteral("7")};
    }
    // Any other mode, negative ones included, ends here.
    throw std::runtime_error(QStringLiteral("There is no label report for the viewer's mode %1.").arg(mode).toStdString());
}

} // namespace

frmCRViewer::frmCRViewer() : CRViewer1(new ReportViewerControl(this))
{
    setObjectName(QStringLiteral("frmCRViewer"));
    setWindowTitle(QStringLiteral("="));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    CRViewer1->setObjectName(QStringLiteral("CRViewer1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CRViewer1);
    resize(1000, 700);
}

std::shared_ptr<Report>& frmCRViewer::designer(int mode)
{
    // One slot per mode, shared by every caller and window instance, and kept after the window
    // closes; only Reload and Form_Unload empty a slot.
    static std::array<std::shared_ptr<Report>, LabelModes> designers;
    if (mode < 0 || mode >= LabelModes)
        throw std::out_of_range("label viewer mode");
    return designers[std::size_t(mode)];
}

void frmCRViewer::showMode(int mode)
{
    const ModeValues values = modeValues(mode);
    std::shared_ptr<Report>& report = designer(mode);
    // A slot that is already filled keeps its layout; only the parameters and the run below are
    // new.
    if (!report)
        report = BuiltInLayout(values.layout);
    // Only the layout's own table follows the viewer's database; the code tables stay where they are.
    report->setDatabase(QStringLiteral("Patient_Data"));
    report->setParameterValue(0, values.first);
    report->setParameterValue(1, values.second);
    // Only the data sheet also takes its second value, the company name, as its name text.
    if (mode == 0)
        report->NameText = values.second;
    Conn& conn = sessionConnection();
    report->run(conn, {session().LogSequence, session().CurrentEmployeeCode, conn.serverNow()});
    CRViewer1->setReportSource(report);
    CRViewer1->setDisplayGroupTree(false);
    CRViewer1->setEnableGroupTree(false);
    CRViewer1->ViewReport();
    CRViewer1->Zoom(75);
}

void frmCRViewer::Form_Load()
{
    // The mode is checked before the poller stops: a refused mode leaves nothing to undo.
    modeValues(handOver().CRViewerMode);
    switchERPoller(false);
    setWindowState(windowState() | Qt::WindowMaximized);
    try {
        showMode(handOver().CRViewerMode);
    } catch (...) {
        switchERPoller(true);
        throw;
    }
}

void frmCRViewer::Reload()
{
    const int mode = handOver().CRViewerMode;
    // Checked before the reset, so an unknown mode throws without emptying any slot.
    modeValues(mode);
    designer(mode).reset();
    showMode(mode);
    raise();
    activateWindow();
}

void frmCRViewer::Form_Unload(int& Cancel)
{
    Q_UNUSED(Cancel)
    CRViewer1->setReportSource(nullptr);
    // The mode is read again, so the slot emptied is the one for the hand-over's mode as it is
    // now.
    const int mode = handOver().CRViewerMode;
    if (mode >= 0 && mode < LabelModes)
        designer(mode).reset();
    switchERPoller(true);
}
