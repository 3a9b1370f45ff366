/*
 * Shows a read-only inquiry card for the admission held in the session's admission object. The
 * constructor lays out a name band and a sheet whose rows come from sheetRows, filling the Label1
 * and txtPxInfo arrays by index. Form_Load clears every box and fills them from four sources: the
 * admission, the master record's title, the added admission information and a fresh account
 * computation. It then starts a 30-second single-shot timer that closes the card through the same
 * path as the hidden Close button.
 */
#include "rooms/frmPatientInfo.h"

#include "core/LookupHelpers.h"
#include "core/Session.h"
#include "core/clsAccountStatus.h"
#include "core/modAdmitPatient.h"
#include "platform/components/clsAdmission.h"
#include "platform/sql/Conn.h"
#include "platform/sql/TextFold.h"
#include "platform/ui/FormLayout.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

namespace {

// Text and background colours for the bands; the rule colour draws the thin lines between rows.
const QColor darkGrey(64, 64, 64);
const QColor ruleGrey(224, 224, 224);

// One row of the sheet: caption and value box on the left, on the right; a second value box
// beside the right one where the row has it.
struct SheetRow
{
    // Each number is an index into Label1 (captions) or txtPxInfo (value boxes), not a position;
    // Form_Load fills the boxes by these indices.
    int leftCaption;
    const char* leftText;
    int leftBox;
    int rightCaption;
    const char* rightText;
    int rightBox;
    int besideBox;   // -1: none
};

// Only the fifth row has a second box: the account code box 12 is narrowed to 1000 twips and the
// company box 13 takes the rest.
const SheetRow sheetRows[] = {
    {21, "TITLE", 22, 19, "Type of Admission", 20, -1},
    {12, "Address", 10, 20, "Type of Package", 21, -1},
    {0, "Hospital No.", 0, 16, "Employer", 17, -1},
    {1, "Admission #", 1, 17, "Responsible Party", 18, -1},
    {4, "Room No.", 2, 10, "Account Code", 12, 13},
    {11, "Station", 11, 13, "Total Bill", 14, -1},
    {2, "Admission Date", 3, 15, "Balance", 16, -1},
    {5, "Attending Doctor", 4, 14, "Payments", 15, -1},
    {6, "Admitting Clerk", 5, 18, "Credit Limit", 19, -1},
};

// All geometry is in twips, turned into pixels by twips(). A row height of 375 leaves each control
// 315 high, with the rule drawn 30 above the next row.
constexpr int rowHeight = 375;      // twips
constexpr int sheetTop = 600;
constexpr int captionWidth = 1500;
constexpr int leftValueWidth = 3900;
constexpr int rightColumn = 5640;
constexpr int rightValueWidth = 3300;
constexpr int cardWidth = 10560;

QString formatAmount(Money amount)
{
    // Two decimal places.
    return amount.toString(2, true);
}

} // namespace

frmPatientInfo::frmPatientInfo()
    : Frame2(new QFrame(this))
    , lblPatientName(new QLabel(Frame2))
    , Frame1(new QFrame(this))
    , Command1(new QPushButton(QStringLiteral("&Close"), this))
    , Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("frmPatientInfo"));
    setWindowTitle(QStringLiteral("Patient Inquiry"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(makeFont(QStringLiteral("Arial"), 9, false));
    // For nine rows, 9 × 375 + 120 = 3495, so the window is 600 + 3495 = 4095 twips high and 10560
    // wide.
    const int sheetHeight = int(std::size(sheetRows)) * rowHeight + 120;
    setFixedSize(twips(0, 0, cardWidth, sheetTop + sheetHeight).size());

    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(twips(0, 0, cardWidth, sheetTop));
    paintBand(*Frame2, darkGrey, Qt::white);
    lblPatientName->setObjectName(QStringLiteral("lblPatientName"));
    lblPatientName->setFont(makeFont(QStringLiteral("Arial"), 9.75, true));
    lblPatientName->setGeometry(twips(180, 150, cardWidth - 360, 300));
    // The name label is painted in the band's colours so it blends into the band.
    paintBand(*lblPatientName, darkGrey, Qt::white);

    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twips(0, sheetTop, cardWidth, sheetHeight));
    paintBand(*Frame1, Qt::white, darkGrey);
    // Both helpers register their control in its array under the row's index, which Form_Load then
    // uses.
    auto caption = [this](int index, const char* text, int left, int top) {
        auto* label = new QLabel(QString::fromLatin1(text), Frame1);
        paintBand(*label, Qt::white, darkGrey);
        label->setGeometry(twips(left, top, captionWidth, rowHeight - 60));
        Label1.add(index, label);
    };
    auto valueBox = [this](int index, int left, int top, int width) {
        auto* box = new QLineEdit(Frame1);
        box->setReadOnly(true);
        box->setFrame(false);
        box->setFocusPolicy(Qt::NoFocus);
        paintBand(*box, Qt::white, darkGrey);
        box->setGeometry(twips(left, top, width, rowHeight - 60));
        txtPxInfo.add(index, box);
    };
    int top = 60;
    for (const SheetRow& row : sheetRows) {
        // Left captions start 120 twips in, and each left box follows its 1500-wide caption.
        caption(row.leftCaption, row.leftText, 120, top);
        valueBox(row.leftBox, 120 + captionWidth, top, leftValueWidth);
        caption(row.rightCaption, row.rightText, rightColumn, top);
        if (row.besideBox < 0) {
            valueBox(row.rightBox, rightColumn + captionWidth, top, rightValueWidth);
        } else {
            // The split right box is 1000 twips wide, then a 60 gap, then the beside box with the
            // remaining 2240 (3300 − 1060), so both end where a single right box would.
            valueBox(row.rightBox, rightColumn + captionWidth, top, 1000);
            valueBox(row.besideBox, rightColumn + captionWidth + 1060, top, rightValueWidth - 1060);
        }
        auto* rule = new QFrame(Frame1);
        rule->setGeometry(twips(120, top + rowHeight - 30, cardWidth - 240, 15));
        paintBand(*rule, ruleGrey, ruleGrey);
        top += rowHeight;
    }

    // Outside the card's visible area: it is there for Escape alone.
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twips(cardWidth + 600, 0, 1215, 375));
    // As the cancel button, it is clicked by Escape, and the click closes the card.
    setCancelButton(Command1);
    connect(Command1, &QPushButton::clicked, this, guard([this] { Command1_Click(); }));

    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Single shot: the card closes itself once, 30 seconds after Form_Load starts the timer.
    Timer1->setSingleShot(true);
    Timer1->setInterval(30000);
    connect(Timer1, &QTimer::timeout, this, guard([this] { Timer1_Timer(); }));
}

frmPatientInfo::~frmPatientInfo() = default;

void frmPatientInfo::Form_Load()
{
    // Every box is cleared first, so a reused card shows nothing of an earlier patient where a
    // source gives nothing.
    for (QLineEdit& box : txtPxInfo)
        box.clear();
    lblPatientName->clear();
    const clsAdmission& a = *session().Admission;
    Conn& conn = sessionConnection();

    // The hospital number match is built for the connection's engine and passed as bound values.
    const TextMatch patient = TextMatch::equals(conn.engine(), QStringLiteral("HospNum"), a.HospitalNumber);
    const Recordset master =
        conn.query(QStringLiteral("SELECT Title FROM Patient_Data.tbMaster WHERE ") + patient.sql, patient.values);
    // No master row leaves the title empty.
    const QString title = master.isEmpty() ? QString() : master.textOrEmpty(QStringLiteral("Title"));

    // Shown as "Last, Title First", with ", Middle" added only when the middle name has characters
    // other than spaces.
    QString name = a.Patient.LastName.trimmed() + QStringLiteral(", ") + title + QLatin1Char(' ')
                   + a.Patient.FirstName.trimmed();
    if (TrimmedLength(a.Patient.MiddleName) > 0)
        name += QStringLiteral(", ") + a.Patient.MiddleName;
    lblPatientName->setText(name);

    // The names of days and months are the hospital's English, whatever the workstation's locale.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Pairs of box index and text; boxes 14–16 and 20–22 are filled separately below, and box 19
    // stays blank for a blacklisted patient.
    const QList<std::pair<int, QString>> values{
        {0, a.HospitalNumber},
        {1, a.IDNumber},
        {2, a.Room.RoomID},
        {3, a.AdmissionDate.isValid() ? english.toString(a.AdmissionDate, QStringLiteral("dddd, MMMM dd, yyyy  hh:mm AP"))
                                      : QString()},
        {4, a.AttendingDoctor1.CompleteName},
        {5, GetClerkName(a.AdmittingClerk)},
        {10, a.Patient.Address.CompleteAddress},
        {11, a.Room.Station.Description},
        {12, a.Account.AccountNumber},
        {13, a.Account.Company},
        {17, a.Patient.Employer.EmployerName},
        {18, a.Guarantor.GuarantorName},
        {19, m_blacklisted ? QString() : formatAmount(a.CreditLine)},
    };
    for (const auto& [index, text] : values)
        txtPxInfo[index].setText(text);

    // Keyed by the text of box 1, the admission's ID number just placed there.
    const Recordset added = conn.proc(QStringLiteral("Patient_Data..sp_Adm_LoadAddedInfo"), {txtPxInfo[1].text()});
    // With no added row, the type, package and title boxes stay blank.
    if (!added.isEmpty()) {
        txtPxInfo[20].setText(added.textOrEmpty(QStringLiteral("AdmissionType")));
        txtPxInfo[21].setText(added.textOrEmpty(QStringLiteral("Package")));
        txtPxInfo[22].setText(added.textOrEmpty(QStringLiteral("Title")));
    }
    showBalances(a.IDNumber);
    // A long value shows from its beginning.
    for (QLineEdit& box : txtPxInfo)
        box.setCursorPosition(0);
    // Started after every box is filled, so the 30 seconds count from the finished card.
    Timer1->start();
}

void frmPatientInfo::showBalances(const QString& IDNum)
{
    // A new computation replaces any earlier one on every opening; Form_Unload releases it.
    m_accountStatus = std::make_unique<clsAccountStatus>();
    clsAccountStatus& account = *m_accountStatus;
    // When the computation fails, all three boxes show 0.
    if (!account.ComputeDebitCreditAndBalance(IDNum, true)) {
        for (int box : {14, 15, 16})
            txtPxInfo[box].setText(QStringLiteral("0"));
        return;
    }
    // The bill is charges less credits, both without payments and deposits; paid adds deposits and
    // payments. For example, debit 5000, credit 500, deposit 1000 and payment 1500 give bill 4500,
    // paid 2500 and balance 2000.
    const Money bill = account.DebitWithoutPaymentAndDeposit() - account.CreditWithoutPaymentAndDeposit();
    const Money paid = account.Deposit() + account.Payment();
    txtPxInfo[14].setText(formatAmount(bill));
    txtPxInfo[15].setText(formatAmount(paid));
    txtPxInfo[16].setText(formatAmount(bill - paid));
}

void frmPatientInfo::Form_Unload(int& Cancel)
{
    Q_UNUSED(Cancel)
    Timer1->stop();
    m_accountStatus.reset();
}

void frmPatientInfo::Command1_Click()
{
    Unload();
}

void frmPatientInfo::Timer1_Timer()
{
    // The timeout closes the card the same way the Close button does.
    Command1_Click();
}
