/*
 * Builds the "Select Religion" dialog, which picks one religion and runs the patients-by-religion
 * report for it. A code is typed into the code box, which accepts only letters and digits, or it
 * is found through "...". Both ways go through lookUp, which queries the session's shared
 * clsCodeSearch. On success lookUp fills the code box and the disabled name box. Form_Load clears
 * both boxes each time the window opens. OK requires a code, opens the report with the code and
 * the name, and on success closes the window and shows the report.
 */
#include "reports/frmSelectReligion.h"

#include "core/Session.h"
#include "core/modFunctions.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/sql/Conn.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Prompt.h"
#include "reports/ReportDialogRun.h"
#include "reports/ReportFiles.h"
#include "reports/ReportOpeners.h"
#include "reports/frmReportViewer.h"

#include <QLineEdit>
#include <QPushButton>

frmSelectReligion::frmSelectReligion()
    : Command2(new QPushButton(QStringLiteral("OK"), this))
    , txtReligionID(new QLineEdit(this))
    , cmdSearchReligion(new QPushButton(QStringLiteral("..."), this))
    , txtReligion(new QLineEdit(this))
    , Command1(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("frmSelectReligion"));
    setWindowTitle(QStringLiteral("Select Religion"));
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setFont(makeFont(QStringLiteral("MS Sans Serif"), 8, false));
    resize(twips(0, 0, 4605, 1485).size());

    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twips(1890, 840, 1155, 330));
    txtReligionID->setObjectName(QStringLiteral("txtReligionID"));
    txtReligionID->setGeometry(twips(300, 330, 765, 330));
    cmdSearchReligion->setObjectName(QStringLiteral("cmdSearchReligion"));
    cmdSearchReligion->setGeometry(twips(1080, 330, 390, 325));
    cmdSearchReligion->setFont(makeFont(QStringLiteral("Arial"), 8.25, true));
    // "..." takes focus only by mouse, so Tab skips it.
    cmdSearchReligion->setFocusPolicy(Qt::ClickFocus);
    cmdSearchReligion->setAutoDefault(false);
    txtReligion->setObjectName(QStringLiteral("txtReligion"));
    txtReligion->setGeometry(twips(1410, 330, 2835, 330));
    txtReligion->setReadOnly(true);
    // The name box is both read-only and disabled; only lookUp or a clear writes it.
    txtReligion->setEnabled(false);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twips(3060, 840, 1155, 330));
    setCancelButton(Command1);
    // "..." may be pressed with a code the clerk has not finished. Tab leads from the code to
    // Cancel, so leaving the box for Cancel looks the code up; Escape cancels regardless.
    setCausesValidation(cmdSearchReligion, false);
    setCausesValidation(Command1, true);

    setKeyPress(txtReligionID, [this](int& KeyAscii) { txtReligionID_KeyPress(KeyAscii); });
    setValidator(txtReligionID, [this] { return txtReligionID_Validate(); });
    connect(Command2, &QPushButton::clicked, this, guard([this] { Command2_Click(); }));
    connect(Command1, &QPushButton::clicked, this, guard([this] { Command1_Click(); }));
    connect(cmdSearchReligion, &QPushButton::clicked, this, guard([this] { cmdSearchReligion_Click(); }));

    // Tab goes from OK to the code and then to Cancel.
    setTabOrder(Command2, txtReligionID);
    setTabOrder(txtReligionID, Command1);
}

void frmSelectReligion::Form_Load()
{
    // Both boxes are cleared on each load, so an earlier choice is not carried into this one.
    txtReligionID->clear();
    txtReligion->clear();
    txtReligionID->setFocus();
}

void frmSelectReligion::txtReligionID_KeyPress(int& KeyAscii)
{
    // Each key is replaced by what IsKeyAllowed returns for letters and digits.
    KeyAscii = IsKeyAllowed(LetterChars() + DigitChars(), KeyAscii);
}

// On success the code box is rewritten with the code the search returned and the name box with its
// religion; on failure neither box is touched here.
bool frmSelectReligion::lookUp(const QString& code)
{
    clsCodeSearch& search = sessionCodeSearch();
    // The search object is the session's shared one, not a new instance.
    if (!search.SearchListing(code, clsCodeSearch::ReligionList))
        return false;
    txtReligionID->setText(search.ReligionRecord.ResultCode);
    txtReligion->setText(search.ReligionRecord.Religion);
    return true;
}

bool frmSelectReligion::txtReligionID_Validate()
{
    const QString code = txtReligionID->text().trimmed();
    // A blank code passes validation and blanks the name.
    if (code.isEmpty()) {
        txtReligion->clear();
        return true;
    }
    if (lookUp(code))
        return true;
    // A code that is not found blanks the name and fails validation.
    txtReligion->clear();
    return false;
}

void frmSelectReligion::cmdSearchReligion_Click()
{
    // The search starts from an empty code, and its result is ignored; lookUp has already filled
    // the boxes if it succeeded.
    lookUp(QString());
}

void frmSelectReligion::Command1_Click()
{
    Unload();
}

void frmSelectReligion::Command2_Click()
{
    // Only the code box is checked, after trimming; the name is sent as it stands.
    if (txtReligionID->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Please fill up religion ID box"), vbOKOnly | vbExclamation);
        txtReligionID->setFocus();
        return;
    }
    const QString report = QStringLiteral("Patient_By_Religion");
    // The values are the trimmed code and the religion name, in that order.
    const QVariantList values{txtReligionID->text().trimmed(), txtReligion->text()};
    // The lambda sends no statement; it only opens the report file with the two values.
    const bool prepared = prepareDialogReport(report, [&](Conn&) {
        m_reportFile = ReportFilePath(report);
        OpenReport(m_reportFile, values);
    });
    // When preparation fails, the window stays open with its code.
    if (!prepared)
        return;
    Unload();
    // The group tree is off for this report, and it is viewed rather than printed.
    ShowReport(false, QStringLiteral("Patient By Religion"), false, false);
}
