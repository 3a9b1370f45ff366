/*
 * Builds and runs the "Admitting Statistic" dialog, which counts admissions by user for a range of
 * days, either for all users or for one. The constructor lays the controls out in twips and then
 * widens the rows to fit the fonts. Form_Load sets the defaults. The option buttons turn the
 * user-code box on or off, and the code is checked against clsSearch when the box is left. The
 * read-only name box, txtUserID[1], is the shared marker that a user has been found. runReport
 * reads the two days and the user, hands ReportName to prepareDialogReport, and only on success
 * closes the window and calls ShowReport.
 */
#include "reports/frmReportRange.h"

#include "core/clsSearch.h"
#include "core/modFunctions.h"
#include "platform/Clock.h"
#include "platform/sql/Conn.h"
#include "platform/ui/ControlBuilders.h"
#include "platform/ui/FontFit.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Prompt.h"
#include "reports/ReportDialogRun.h"
#include "reports/ReportFiles.h"
#include "reports/ReportOpeners.h"
#include "reports/frmReportViewer.h"

#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Used for the report file path and for prepareDialogReport, so the two stay in step.
const QString ReportName = QStringLiteral("AdmissionStatisticsByUser");
// The title for both the missing-user message and the viewer window.
const QString ReportTitle = QStringLiteral("Admission Statistics by User");

// Makes a horizontal rule inside parent at the given geometry; the caller files it in Line1.
QFrame* lineIn(QWidget* parent, const QRect& where)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(where);
    return line;
}

} // namespace

frmReportRange::frmReportRange()
    : Frame1(new QFrame(this))
{
    setObjectName(QStringLiteral("frmReportRange"));
    setWindowTitle(QStringLiteral("Form1"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFont(makeFont(QStringLiteral("Tahoma"), 8, false));
    setFixedSize(twips(0, 0, 4755, 3315).size());

    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twips(0, 0, 4755, 495));
    paintBand(*Frame1, bandBlue(), palette().color(QPalette::HighlightedText));
    auto* title = new QLabel(QStringLiteral("Admitting Statistic"), Frame1);
    title->setFont(makeFont(QStringLiteral("Tahoma"), 12, true));
    title->setGeometry(twips(120, 90, 4500, 315));
    title->setStyleSheet(QStringLiteral("color: palette(highlighted-text); background: transparent;"));
    // The title label goes into label2 at index 1, not 0.
    label2.add(1, title);

    auto* frame = new QGroupBox(this);
    frame->setGeometry(twips(60, 540, 4665, 2025));
    frame->setFont(makeFont(QStringLiteral("Tahoma"), 9, false));
    fmeDepartment.add(0, frame);

    auto* reportDate = new QLabel(QStringLiteral("Report Date"), frame);
    reportDate->setGeometry(twips(210, 330, 1605, 315));
    reportDate->setFont(makeFont(QStringLiteral("Arial"), 12, true));
    Label1.add(0, reportDate);
    Label3 = new QLabel(QStringLiteral("Ending Date:"), frame);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(twips(630, 780, 1125, 315));
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Both pickers drop down a calendar; their dates are set in Form_Load, not here.
    dtpReportDate = makeDatePicker(frame, "dtpReportDate", twips(1830, 300, 1575, 345), DateDropDown::Calendar);
    dtpEndDate = makeDatePicker(frame, "dtpEndDate", twips(1830, 720, 1575, 345), DateDropDown::Calendar);
    for (QDateEdit* picker : {dtpReportDate, dtpEndDate})
        setEnterKey(picker, EnterKey::MoveOn);
    Line1.add(1, lineIn(frame, twips(240, 1170, 4200, 15)));

    auto* all = new QRadioButton(QStringLiteral("All"), frame);
    all->setGeometry(twips(180, 1200, 915, 285));
    optButton.add(0, all);
    auto* specific = new QRadioButton(QStringLiteral("Specific"), frame);
    specific->setGeometry(twips(180, 1530, 1125, 285));
    optButton.add(1, specific);
    // connectEach hands the clicked button's index to optButton_Click: 0 is All, 1 is Specific.
    optButton.connectEach(&QRadioButton::clicked, guard([this](int Index) { optButton_Click(Index); }));

    auto* code = new QLineEdit(frame);
    code->setGeometry(twips(1080, 1500, 495, 285));
    // Ten characters at most for the user code.
    code->setMaxLength(10);
    txtUserID.add(0, code);
    auto* help = new QPushButton(QStringLiteral("..."), frame);
    help->setGeometry(twips(1560, 1500, 375, 285));
    help->setFont(makeFont(QStringLiteral("Verdana"), 9, false));
    help->setAutoDefault(false);
    cmdHelp.add(0, help);
    cmdHelp.connectEach(&QPushButton::clicked, guard([this](int Index) { cmdHelp_Click(Index); }));
    auto* name = new QLineEdit(frame);
    name->setGeometry(twips(1920, 1500, 2505, 285));
    // Read-only, so only takeUser or a clear can change it; runReport treats a blank here as "no
    // user chosen".
    name->setReadOnly(true);
    name->setStyleSheet(QStringLiteral("background: rgb(255, 255, 192);"));
    txtUserID.add(1, name);
    // Each typed key is replaced by what IsKeyAllowed returns for the letters-and-digits set.
    setKeyPress(code, [this](int& KeyAscii) { txtUserID_KeyPress(0, KeyAscii); });
    // The validator returns false when the code is not found, as txtUserID_Validate shows.
    setValidator(code, [this] { return txtUserID_Validate(0); });
    setEnterKey(code, EnterKey::MoveOn);

    Line1.add(0, lineIn(this, twips(120, 2640, 4530, 15)));
    auto* ok = new QPushButton(QStringLiteral("&OK       "), this);
    ok->setGeometry(twips(2190, 2730, 1245, 510));
    cmdOptions.add(0, ok);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setGeometry(twips(3480, 2730, 1245, 510));
    cmdOptions.add(1, cancel);
    for (QPushButton* button : {ok, cancel}) {
        button->setFlat(true);
        button->setFont(makeFont(QStringLiteral("Georgia"), 9, false));
        button->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192);"));
    }
    // The captions, the days and the options as wide as this machine's fonts draw them. The days
    // end well left of the clerk's name, which alone reaches the frame's right edge: the frame
    // and the window widen by what that row grew, the buttons keeping to their right edge.
    fitColumns({{reportDate, dtpReportDate}, {Label3, dtpEndDate}});
    fitColumns({{all}});
    // wider is how far the Specific row grew; the frame and the window then grow by that same
    // amount.
    const int wider = fitColumns({{specific, code, help, name}});
    widenBy(*frame, wider, {}, {&Line1[1]});
    widenBy(*this, wider, {ok, cancel}, {Frame1, &Line1[0]});

    setCancelButton(cancel);
    // Cancel may be pressed with a code the clerk has not finished.
    setCausesValidation(cancel, false);
    // Index 0 runs the report and any other index unloads the window.
    cmdOptions.connectEach(&QPushButton::clicked, guard([this](int Index) { cmdOptions_Click(Index); }));

    // Tab order follows the screen: the dates, the options, the code, its button, the name, then
    // OK and Cancel.
    setTabOrder(dtpReportDate, dtpEndDate);
    setTabOrder(dtpEndDate, all);
    setTabOrder(all, specific);
    setTabOrder(specific, code);
    setTabOrder(code, help);
    setTabOrder(help, name);
    setTabOrder(name, ok);
    setTabOrder(ok, cancel);
}

void frmReportRange::Form_Load()
{
    // On the 17th of a month the range runs from the 1st of that month to the 17th.
    const QDate today = Clock::workstationToday();
    dtpReportDate->setDate(QDate(today.year(), today.month(), 1));
    dtpEndDate->setDate(today);
    // QRadioButton::setChecked does not emit clicked, so optButton_Click is called by hand to
    // disable the code box and clear any user.
    optButton[0].setChecked(true);
    optButton_Click(0);
    dtpReportDate->setFocus();
}

void frmReportRange::optButton_Click(int Index)
{
    const bool specific = Index == 1;
    txtUserID[0].setEnabled(specific);
    cmdHelp[0].setEnabled(specific);
    // Going back to All wipes both the code and the name, so no stale user can reach the report.
    if (!specific)
        takeUser(QString(), QString());
}

void frmReportRange::txtUserID_KeyPress(int Index, int& KeyAscii)
{
    // The index is ignored because only box 0 takes typing.
    Q_UNUSED(Index)
    KeyAscii = IsKeyAllowed(LetterChars() + DigitChars(), KeyAscii);
}

bool frmReportRange::txtUserID_Validate(int Index)
{
    // A blank code is accepted and clears the name; if Specific is chosen, runReport then refuses
    // to go on.
    const QString code = txtUserID[Index].text().trimmed();
    if (code.isEmpty()) {
        txtUserID[1].clear();
        return true;
    }
    clsSearch search;
    // When the lookup fails, the name is blanked and false is returned, so no half-checked code
    // keeps an old name.
    if (!search.SearchUser(code)) {
        txtUserID[1].clear();
        return false;
    }
    // Both boxes are rewritten with the code and the description that the search returned, not
    // with the typed text.
    takeUser(search.code(), search.Description());
    return true;
}

void frmReportRange::cmdHelp_Click(int Index)
{
    Q_UNUSED(Index)
    clsSearch search;
    // The search starts from an empty code; when it returns false, both boxes are left as they
    // were.
    if (search.SearchUser(QString()))
        takeUser(search.code(), search.Description());
}

void frmReportRange::takeUser(const QString& code, const QString& name)
{
    // The code box and the name box are always written together here, so they never disagree.
    txtUserID[0].setText(code);
    txtUserID[1].setText(name);
}

void frmReportRange::cmdOptions_Click(int Index)
{
    if (Index == 0)
        runReport();
    else
        Unload();
}

void frmReportRange::runReport()
{
    const bool specific = optButton[1].isChecked();
    // The name box, not the code box, is tested: a typed code whose lookup failed has a blank name
    // and is rejected here.
    if (specific && txtUserID[1].text().isEmpty()) {
        MsgBox(QStringLiteral("Please choose the user whose admissions are to be counted."), vbOKOnly | vbExclamation,
               ReportTitle);
        txtUserID[0].setFocus();
        return;
    }
    // Days are passed as text, with the month first: the 5th of March becomes "03/05/" followed by
    // the year.
    const QString mdy = QStringLiteral("MM/dd/yyyy");
    // The third value is an empty string when All is chosen, and the typed code when Specific is
    // chosen.
    const QVariantList values{dtpReportDate->date().toString(mdy), dtpEndDate->date().toString(mdy),
                              specific ? txtUserID[0].text() : QString()};
    // The lambda uses no connection and sends no statement; it only opens the report file with the
    // three values.
    const bool prepared = prepareDialogReport(ReportName, [&](Conn&) {
        // m_reportFile is set before OpenReport, so reportFile() names the file even if opening it
        // fails.
        m_reportFile = ReportFilePath(ReportName);
        OpenReport(m_reportFile, values);
    });
    // On failure the window stays open with its days and user.
    if (!prepared)
        return;
    // The dialog is unloaded first, so it is gone while ShowReport's viewer is open.
    Unload();
    ShowReport(true, ReportTitle, false, false);
}
