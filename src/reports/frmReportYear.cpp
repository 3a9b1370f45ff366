/*
 * Builds the "Report Year" dialog, which runs the yearly report of patients by area. The
 * constructor lays out the year picker, which shows only the year, and OK and Cancel. It widens
 * the window to fit the fonts and makes OK the default and Cancel the Escape button. Form_Load
 * preselects the current year. On OK, runReport acts only for report key "A": it runs a stored
 * procedure for the year's first and last days and opens the report with them. On success it
 * closes the window and shows the report.
 */
#include "reports/frmReportYear.h"

#include "platform/Clock.h"
#include "platform/sql/Conn.h"
#include "platform/ui/FontFit.h"
#include "platform/ui/FormLayout.h"
#include "reports/ReportDialogRun.h"
#include "reports/ReportFiles.h"
#include "reports/ReportOpeners.h"
#include "reports/frmReportViewer.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

frmReportYear::frmReportYear()
    : dtpReportMonth(new QDateEdit(this))
    , Label1(new QLabel(QStringLiteral("Report Year"), this))
    , Line1(new QFrame(this))
{
    setObjectName(QStringLiteral("frmReportYear"));
    setWindowTitle(QStringLiteral("Report Year"));
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setFont(makeFont(QStringLiteral("Verdana"), 8.25, false));
    // resize, not a fixed size, since the window keeps its min/max buttons.
    resize(twips(0, 0, 2850, 1260).size());

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setGeometry(twips(270, 765, 1155, 375));
    ok->setDefault(true);
    cmdOptions.add(0, ok);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setGeometry(twips(1530, 750, 1155, 375));
    cancel->setAutoDefault(false);
    cmdOptions.add(1, cancel);
    setCancelButton(cancel);
    cmdOptions.connectEach(&QPushButton::clicked, guard([this](int Index) { cmdOptions_Click(Index); }));

    dtpReportMonth->setObjectName(QStringLiteral("dtpReportMonth"));
    dtpReportMonth->setGeometry(twips(1575, 135, 1005, 330));
    // Only the year shows; the month and day of the date are never read.
    dtpReportMonth->setDisplayFormat(QStringLiteral("yyyy"));
    dtpReportMonth->setFont(makeFont(QStringLiteral("Verdana"), 9.75, false));

    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twips(180, 195, 1575, 315));
    Label1->setFont(makeFont(QStringLiteral("Verdana"), 8.25, true));
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setLineWidth(2);
    Line1->setGeometry(twips(135, 585, 2520, 30));
    // The caption and the year as wide as this machine's fonts draw them.
    widenBy(*this, fitColumns({{Label1, dtpReportMonth}}), {ok, cancel}, {Line1});

    // Tab goes from OK to Cancel and then to the year.
    setTabOrder(ok, cancel);
    setTabOrder(cancel, dtpReportMonth);
}

void frmReportYear::Form_Load()
{
    // The picker starts on today's date, so the current year is preselected.
    dtpReportMonth->setDate(Clock::workstationToday());
    // Focus starts on OK, so Enter runs the report at once for the current year.
    cmdOptions[0].setFocus();
}

void frmReportYear::cmdOptions_Click(int Index)
{
    if (Index == 0)
        runReport();
    else
        Unload();
}

void frmReportYear::runReport()
{
    // Any key other than "A" returns silently: nothing runs and the window stays open.
    if (m_reportType != QLatin1String("A"))
        return;
    // For a year Y, first is "01/01/Y" and last is "12/31/Y", written with the month first.
    const QString year = QString::number(dtpReportMonth->date().year());
    const QString first = QStringLiteral("01/01/") + year;
    const QString last = QStringLiteral("12/31/") + year;
    const QString report = QStringLiteral("YearlyPatientPerArea");
    const bool prepared = prepareDialogReport(report, [&](Conn& conn) {
        // The procedure runs before OpenReport, on the connection that prepareDialogReport
        // provides, and takes the same two days.
        conn.callProc(QStringLiteral("Patient_Data..sp_adm_YearlyPatientPerArea"), {first, last});
        m_reportFile = ReportFilePath(report);
        // The third value is the fixed heading "Total Outcome of Treatment".
        OpenReport(m_reportFile, {first, last, QStringLiteral("Total Outcome of Treatment")});
    });
    if (!prepared)
        return;
    // The window is closed only after preparation has succeeded; a failure leaves it open.
    Unload();
    ShowReport(true, QStringLiteral("Yearly Patient By Area"), false, false);
}
