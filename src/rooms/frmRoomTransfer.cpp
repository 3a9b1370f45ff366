/*
 * Builds the Room Transfer window and runs it from load to save. Form_Load opens the handed-over
 * admission in the window's own clsAdmission and fills the patient and old-room boxes. Leaving the
 * room box runs ValidateNewRoom, which looks the room up through the patient search object,
 * settles the additional-bed and reservation questions into m_roomCheck and shows the rate through
 * showRate. saveTransfer checks the room, date, fee and reason, then calls writeTransfer in a loop
 * that offers Retry on database failure and asks the room's question again once when the room has
 * filled. m_roomCheck, m_acceptedRoom, m_roomShown and m_shownRate carry what the check decided to
 * the save, and Form_Unload closes the admission the window opened.
 */
#include "rooms/frmRoomTransfer.h"

#include "core/ActivityText.h"
#include "core/HandOver.h"
#include "core/RoomCheck.h"
#include "core/Session.h"
#include "core/clsAccountStatus.h"
#include "core/modAdmitPatient.h"
#include "platform/components/clsAdmission.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/sql/TextFold.h"
#include "platform/ui/ControlBuilders.h"
#include "platform/suite/DischargeRecords.h"
#include "platform/ui/FontFit.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/OptionButtons.h"
#include "platform/ui/Prompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTextEdit>
#include <QTimeEdit>

namespace {

// Indexes into optAdditionalBed: 0 and 1 are the new room's pair, which the clerk can change; 2
// and 3 are the old room's pair, which stays disabled and only shows the admission's stored
// choice.
constexpr int NotAnAdditionalBed = 0;
constexpr int AdditionalBed = 1;
constexpr int OldNotAnAdditionalBed = 2;
constexpr int OldAdditionalBed = 3;
// The width of tbAdmRoomTransfer.Reason.
constexpr int ReasonLength = 200;

// The Retry/Cancel prompt of a failed save; saveTransfer adds the database's own description on a
// second line when there is one.
const QString UnableToSave =
    QStringLiteral("Unable to save transaction. Needed files may be exclusively in use by another station...");

// A box of the patient frame: shown, never typed into.
QLineEdit* displayBox(QWidget* parent, const char* name, const QRect& where)
{
    // Read-only with no focus, so neither Tab nor the Enter-as-Tab of Form_KeyPress ever stops at
    // it, while setText still fills it.
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(where);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

QLineEdit* disabledBox(QWidget* parent, const char* name, const QRect& where)
{
    // Disabled rather than read-only: the room details show greyed and take no focus; only the
    // code's setText calls change them.
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(where);
    edit->setEnabled(false);
    return edit;
}

// A rate as the plain text of the number: 1500, 750.25.
QString plainNumber(const Money& amount)
{
    // The trailing zeros go first and then a bare point, so a value written as 1500.0000 becomes
    // 1500 and 750.2500 becomes 750.25.
    QString text = amount.toString(4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

frmRoomTransfer::frmRoomTransfer()
{
    setObjectName(QStringLiteral("frmRoomTransfer"));
    setWindowTitle(QStringLiteral("Room Transfer"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(makeFont(QStringLiteral("Arial"), 8, false));
    setFixedSize(twips(0, 0, 11370, 7005).size());
    // Form_KeyPress sees each key before the focused box, which lets it turn Enter into Tab or a
    // button click and drop apostrophes everywhere.
    setKeyPreview(true);

    Picture1 = new QWidget(this);
    Picture1->setGeometry(twips(30, -30, 12855, 675));
    Picture1->setAutoFillBackground(true);
    paintBand(*Picture1, bandBlue(), Qt::white);
    Label8 = new QLabel(QStringLiteral("Room Transfer"), Picture1);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setFont(makeFont(QStringLiteral("Arial Black"), 14, false));
    Label8->setGeometry(twips(270, 150, 4605, 435));

    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setGeometry(twips(30, 630, 11295, 1725));
    const char* names[] = {"Last Name", "First Name", "Middle Name"};
    for (int i = 0; i < 3; ++i) {
        makeLabel(Frame1, names[i], twips(120, 210 + i * 360, 1380, 345));
        // Index 0 holds the last name, 1 the first and 2 the middle name, one row every 360 twips.
        txtPatientName.add(i, displayBox(Frame1, "", twips(1530, 210 + i * 360, 2505, 345)));
    }
    makeLabel(Frame1, "Birth ", twips(4170, 180, 600, 345));
    txtBirthDate = displayBox(Frame1, "txtBirthDate", twips(4770, 180, 1275, 345));
    makeLabel(Frame1, "Age", twips(4170, 540, 600, 345));
    txtAge = displayBox(Frame1, "txtAge", twips(4770, 540, 1275, 345));
    makeLabel(Frame1, "Sex", twips(4170, 975, 500, 300));
    auto* sexOptions = new QWidget(Frame1);
    sexOptions->setGeometry(twips(4710, 975, 1700, 300));
    const char* sexes[] = {"Male", "Female"};
    const int widths[] = {750, 950};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(sexes[i]), sexOptions);
        option->setGeometry(twips(i * 750, 0, widths[i], 300));
        option->setFocusPolicy(Qt::NoFocus);
        optSex.add(i, option);
    }
    // "Female" after "Male", each as wide as its caption needs in the font drawn.
    widenBy(*sexOptions, fitColumns({{&optSex[0], &optSex[1]}}));
    lblStoredSex = new QLabel(Frame1);
    lblStoredSex->setObjectName(QStringLiteral("lblStoredSex"));
    lblStoredSex->setGeometry(twips(4170, 1320, 2800, 300));
    lblStoredSex->hide();
    // Option 0 stands for "M" and option 1 for "F"; a stored value that is neither is named on the
    // hidden lblStoredSex instead.
    m_sex.emplace(optSex, QStringList{QStringLiteral("M"), QStringLiteral("F")}, lblStoredSex);
    makeLabel(Frame1, "Hospital #", twips(7100, 210, 1200, 345));
    txtHospNum = displayBox(Frame1, "txtHospNum", twips(8370, 210, 2505, 345));
    makeLabel(Frame1, "Admission #", twips(7100, 570, 1200, 345));
    txtIDNum = displayBox(Frame1, "txtIDNum", twips(8370, 570, 2505, 345));
    makeLabel(Frame1, "Adm. Status", twips(7100, 930, 1200, 345));
    txtAdmStatus = displayBox(Frame1, "txtAdmStatus", twips(8370, 930, 2505, 345));

    Frame3.add(0, new QGroupBox(QStringLiteral("Old Room "), this)).setGeometry(twips(60, 2370, 5460, 4185));
    Frame3.add(1, new QGroupBox(QStringLiteral("New Room "), this)).setGeometry(twips(5550, 2370, 5790, 4185));
    // Index 0 is the old room's frame and 1 the new room's; the boxes below are parented to these
    // references.
    QGroupBox& oldRoom = Frame3[0];
    QGroupBox& newRoom = Frame3[1];

    // Each frame's pair of options is a group of its own.
    const char* beds[] = {"Not an Additional Bed", "Additional Bed"};
    auto* oldBeds = new QWidget(&oldRoom);
    oldBeds->setGeometry(twips(1470, 330, 3900, 330));
    auto* newBeds = new QWidget(&newRoom);
    newBeds->setGeometry(twips(1710, 300, 3900, 330));
    for (int i = 0; i < 2; ++i) {
        // The new room's options start disabled; ValidateNewRoom enables them once a room is
        // accepted and clearNewRoom disables them again.
        auto* option = new QRadioButton(QString::fromLatin1(beds[i]), newBeds);
        option->setGeometry(twips(i * 2250, 30, 2250, 300));
        option->setEnabled(false);
        optAdditionalBed.add(NotAnAdditionalBed + i, option);
        auto* old = new QRadioButton(QString::fromLatin1(beds[i]), oldBeds);
        old->setGeometry(twips(i * 2310, 30, 2250, 300));
        old->setEnabled(false);
        // The old pair sits at 2 and 3, so one ControlArray holds both frames' options without
        // clashing indexes.
        optAdditionalBed.add(OldNotAnAdditionalBed + i, old);
    }

    const char* oldLabels[] = {"Room No.", "Accomodation", "Station", "Room Rate"};
    QLineEdit** oldBoxes[] = {&txtOldRoom, &txtOldAccomodation, &txtOldStation, &txtOldRoomRate};
    const char* oldNames[] = {"txtOldRoom", "txtOldAccomodation", "txtOldStation", "txtOldRoomRate"};
    for (int i = 0; i < 4; ++i) {
        makeLabel(&oldRoom, oldLabels[i], twips(120, 750 + i * 360, 1380, 330));
        *oldBoxes[i] = disabledBox(&oldRoom, oldNames[i], twips(1515, 750 + i * 360, 2925, 330));
    }

    makeLabel(&newRoom, "Room No.", twips(120, 720, 1500, 330));
    txtRoom = new QLineEdit(&newRoom);
    txtRoom->setObjectName(QStringLiteral("txtRoom"));
    txtRoom->setGeometry(twips(1725, 720, 1815, 330));
    txtRoom->setToolTip(QStringLiteral("Enter Room Number or double click to list all beds"));
    // Without focus of its own, a click leaves the room box focused, and cmdSearch_Click then tabs
    // out of it to start the room list.
    cmdSearch = new QPushButton(QStringLiteral("..."), &newRoom);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setGeometry(twips(3540, 720, 315, 315));
    cmdSearch->setFocusPolicy(Qt::NoFocus);
    chkRoomingIn = new QCheckBox(QStringLiteral("Rooming-In"), &newRoom);
    chkRoomingIn->setObjectName(QStringLiteral("chkRoomingIn"));
    chkRoomingIn->setGeometry(twips(3960, 690, 1425, 315));
    const char* newLabels[] = {"Accomodation", "Station", "Room Rate"};
    QLineEdit** newBoxes[] = {&txtAccomodation, &txtStation, &txtRoomRate};
    const char* newNames[] = {"txtAccomodation", "txtStation", "txtRoomRate"};
    for (int i = 0; i < 3; ++i) {
        makeLabel(&newRoom, newLabels[i], twips(120, 1080 + i * 360, 1500, 330));
        *newBoxes[i] = disabledBox(&newRoom, newNames[i], twips(1725, 1080 + i * 360, 3060, 330));
    }
    makeLabel(&newRoom, "Date Transferred", twips(120, 2160, 1600, 315));
    dtpDateTransfer = makeDatePicker(&newRoom, "dtpDateTransfer", twips(1725, 2160, 1275, 315), DateDropDown::None);
    makeLabel(&newRoom, "Time", twips(3060, 2160, 450, 315));
    dtpTimeTransfer = makeTimePicker(&newRoom, "dtpTimeTransfer", twips(3540, 2160, 1275, 315), TimeShown::ToTheMinute);
    makeLabel(&newRoom, "Transfer Fee", twips(120, 2520, 1500, 330));
    txtTransferFee = new QLineEdit(&newRoom);
    txtTransferFee->setObjectName(QStringLiteral("txtTransferFee"));
    txtTransferFee->setGeometry(twips(1725, 2520, 3045, 330));
    lblReason = makeLabel(&newRoom, "Reason :", twips(120, 2880, 1500, 330));
    lblReason->setObjectName(QStringLiteral("lblReason"));
    QPalette blue = lblReason->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    lblReason->setPalette(blue);
    // Plain text only, and Tab moves on instead of typing a tab, so the reason keeps to the tab
    // order below.
    txtReason = new QTextEdit(&newRoom);
    txtReason->setObjectName(QStringLiteral("txtReason"));
    txtReason->setAcceptRichText(false);
    txtReason->setTabChangesFocus(true);
    txtReason->setGeometry(twips(1710, 2880, 3075, 795));

    const char* buttons[] = {"&Save/Transfer", "E&xit"};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(buttons[i]), this);
        button->setAutoDefault(false);
        button->setGeometry(twips(7680 + i * 1830, 6570, 1815, 375));
        cmdOptions.add(i, button);
    }
    // Exit doubles as the window's cancel button.
    setCancelButton(&cmdOptions[1]);

    // The order of entry: room, date, time, fee, the buttons, then the bed options,
    // Rooming-In and the reason.
    QWidget* order[] = {txtRoom, dtpDateTransfer, dtpTimeTransfer, txtTransferFee, &cmdOptions[0], &cmdOptions[1],
                        &optAdditionalBed[NotAnAdditionalBed], &optAdditionalBed[AdditionalBed], chkRoomingIn,
                        txtReason};
    // Each pair links one widget to the next, chaining the whole list in order.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    cmdOptions.connectEach(&QPushButton::clicked, guard([this](int Index) { cmdOptions_Click(Index); }));
    connect(cmdSearch, &QPushButton::clicked, this, guard([this] { cmdSearch_Click(); }));
    connect(chkRoomingIn, &QCheckBox::clicked, this, guard([this] { chkRoomingIn_Click(); }));
    for (int index : {NotAnAdditionalBed, AdditionalBed})
        connect(&optAdditionalBed[index], &QRadioButton::clicked, this,
                guard([this, index] { optAdditionalBed_Click(index); }));
    // A validator returning false keeps the focus in its box; both checks below use this.
    setValidator(txtRoom, [this] { return txtRoom_Validate(); });
    setValidator(dtpDateTransfer, [this] { return dtpDateTransfer_Validate(); });
    setKeyPress(txtRoom, [](int& KeyAscii) {
        // Room codes are upper-cased as typed; control keys below 32, such as Backspace, pass
        // unchanged.
        if (KeyAscii >= 32)
            KeyAscii = QChar(KeyAscii).toUpper().unicode();
    });
    setKeyPress(txtTransferFee, [](int& KeyAscii) {
        // Printable keys other than digits and the point are swallowed by setting them to 0;
        // feeIsValid still checks the whole text at save.
        if (KeyAscii >= 32 && !QStringLiteral("1234567890.").contains(QChar(KeyAscii)))
            KeyAscii = 0;
    });
}

frmRoomTransfer::~frmRoomTransfer() = default;

void frmRoomTransfer::clearEntries()
{
    for (int i = 0; i < 3; ++i)
        txtPatientName[i].clear();
    for (QLineEdit* box : {txtBirthDate, txtAge, txtHospNum, txtIDNum, txtAdmStatus, txtOldRoom, txtOldAccomodation,
                           txtOldStation, txtOldRoomRate, txtRoom, txtTransferFee})
        box->clear();
    // The options are cleared and m_sex forgets its kept value, so a sex shown earlier cannot
    // carry over.
    clearOptions(optSex);
    m_sex->forget();
    txtReason->clear();
    chkRoomingIn->setChecked(false);
    // clearNewRoom also resets the check's decision and both rates, not just the new room's boxes.
    clearNewRoom();
}

void frmRoomTransfer::clearRoomNotInBox()
{
    // The new room's details stay while BoxHoldsShownRoom finds the box still holding m_roomShown,
    // so a refused recheck of that same room leaves them in place.
    if (!BoxHoldsShownRoom(txtRoom->text(), m_roomShown))
        clearNewRoom();
}

void frmRoomTransfer::clearNewRoom()
{
    for (QLineEdit* box : {txtAccomodation, txtStation, txtRoomRate})
        box->clear();
    selectOption(optAdditionalBed, NotAnAdditionalBed);
    optAdditionalBed[NotAnAdditionalBed].setEnabled(false);
    optAdditionalBed[AdditionalBed].setEnabled(false);
    m_acceptedRoom.clear();
    m_roomShown.clear();
    // Dropping the note drops the additional-bed answer and any reservation the save would have
    // given up.
    m_roomCheck = {};
    m_shownRate = Money();
    // With the plain rate at zero, bedRate shows 0 until the next room is accepted.
    NewRoomRate = Money();
}

void frmRoomTransfer::Form_Load()
{
    // The boxes are cleared before anything loads, so a refusal below unloads an empty window.
    clearEntries();
    Conn& conn = sessionConnection();
    SessionValues& s = session();
    m_admission = std::make_unique<clsAdmission>(conn);
    // A station of its own: while the window holds the admission, the main window's commands
    // on this workstation find it in use, as another station's would.
    m_admission->setStation(QSysInfo::machineHostName() + QStringLiteral(" (Room Transfer)"), s.CurrentEmployeeCode,
                            s.LogSequence);
    QString hospNum;
    // An empty HeldByStation after a failure means the admission was not found; otherwise the
    // refusal names the station holding it.
    if (!m_admission->OpenAdmission(handOver().CurrentIDNum.trimmed(), hospNum)) {
        MsgBox(m_admission->HeldByStation.isEmpty()
                   ? QStringLiteral("The admission was not found. It may have been revoked at another station...")
                   : RecordLock::refusal(QStringLiteral("Unable to load admission. It may be exclusively in use by another "
                                                        "station! Please try again later..."),
                                         m_admission->HeldByStation),
               vbOKOnly | vbCritical);
        Unload();
        return;
    }
    const clsAdmission& admission = *m_admission;
    // A discharged admission cannot be transferred, so the window closes at once.
    if (admission.DischargeDate.isValid()) {
        MsgBox(QStringLiteral("This patient is already discharged. Cannot transfer this patient..."), vbOKOnly | vbCritical);
        Unload();
        return;
    }

    showPresentMoment();
    txtPatientName[0].setText(admission.Patient.LastName);
    txtPatientName[1].setText(admission.Patient.FirstName);
    txtPatientName[2].setText(admission.Patient.MiddleName);
    txtBirthDate->setText(admission.Patient.BirthDate.isValid()
                              ? admission.Patient.BirthDate.date().toString(QStringLiteral("MM/dd/yyyy"))
                              : QString());
    txtAge->setText(admission.age);
    m_sex->show(admission.Patient.Sex);
    txtHospNum->setText(admission.HospitalNumber);
    txtIDNum->setText(admission.IDNumber);
    txtAdmStatus->setText(QStringLiteral("Confined"));
    txtOldRoom->setText(admission.Room.RoomID);
    txtOldStation->setText(admission.Room.Station.Description);
    // The LEFT JOIN keeps the room's row when its accommodation is missing, leaving the box empty
    // rather than failing.
    const Recordset oldRoom =
        conn.query(QStringLiteral("SELECT A.Accomodation FROM Build_File.tbCoRoom R LEFT JOIN Build_File.tbCoAccomodation A "
                                  "ON A.AccomodationID = R.AccomodationID WHERE R.RoomID = ?"),
                   {admission.Room.RoomID});
    txtOldAccomodation->setText(oldRoom.isEmpty() ? QString() : oldRoom.textOrEmpty(QStringLiteral("Accomodation")));
    // Only a trimmed "0" counts as not an additional bed; any other value, an empty one included,
    // selects the old room's Additional Bed option.
    selectOption(optAdditionalBed, admission.additionalbed.trimmed() == QLatin1String("0") ? OldNotAnAdditionalBed
                                                                                          : OldAdditionalBed);

    const Recordset stored = conn.query(
        QStringLiteral("SELECT RoomRate, ServiceID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {admission.IDNumber});
    // The patient row missing here is treated as a revoked admission, just as in the opening check
    // above.
    if (stored.isEmpty()) {
        MsgBox(QStringLiteral("The admission was not found. It may have been revoked at another station..."),
               vbOKOnly | vbCritical);
        Unload();
        return;
    }
    txtOldRoomRate->setText(plainNumber(stored.moneyOrZero(QStringLiteral("RoomRate"))));
    // Only service "13" leads to the Rooming-In question. setChecked emits no clicked signal, so
    // chkRoomingIn_Click is called by hand; with the room box still empty, it shows a rate of 0.
    if (stored.textOrEmpty(QStringLiteral("ServiceID")).trimmed() == QLatin1String("13")
        && MsgBox(QStringLiteral("Is the patient Rooming-In?"), vbYesNo | vbQuestion) == vbYes) {
        chkRoomingIn->setChecked(true);
        chkRoomingIn_Click();
    }

    // Fetched again after the Rooming-In question, which can wait on the clerk, so the moment
    // offered is still the present one.
    showPresentMoment();
    // The new room's pair starts at Not an Additional Bed whatever the old room had.
    selectOption(optAdditionalBed, NotAnAdditionalBed);
    txtRoom->setFocus();
}

// The server's clock, to the minute: the clock the save holds the transfer to, so the moment
// offered is never one it refuses, whatever this workstation's own clock says.
void frmRoomTransfer::showPresentMoment()
{
    showMoment(dtpDateTransfer, dtpTimeTransfer, sessionConnection().serverNow());
}

void frmRoomTransfer::Form_Unload(int& Cancel)
{
    Q_UNUSED(Cancel)
    // What the clerk decided for this patient's room goes with the window.
    m_roomCheck = {};
    // Without an admission object there is nothing to close.
    if (!m_admission)
        return;
    try {
        // A database failure while closing is swallowed so the window still unloads.
        m_admission->CloseAdmission();
    } catch (const DbError&) {
        // Left behind, the lock lapses after five minutes without its renewal.
    }
    m_admission.reset();
}

void frmRoomTransfer::Form_KeyPress(int& KeyAscii)
{
    if (KeyAscii == 13) {
        // Enter on a focused button presses it; anywhere else it acts as Tab, which also runs the
        // validator of the box being left.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            KeyAscii = 0;
            button->click();
            return;
        }
        KeyAscii = 0;
        SendTab();
    } else if (KeyAscii == '\'') {
        KeyAscii = 0;
    }
}

void frmRoomTransfer::cmdSearch_Click()
{
    txtRoom->setFocus();
    // A box that kept the focus (a refused date) leaves the room list for later.
    if (QApplication::focusWidget() != txtRoom)
        return;
    // The flag makes txtRoom_Validate check an empty room, which asks for the room list, when
    // SendTab takes the focus out of the box.
    handOver().SearchButtonPressed = true;
    SendTab();
}

bool frmRoomTransfer::txtRoom_Validate()
{
    const SearchButtonRequest request;
    const bool listed = handOver().SearchButtonPressed;
    const QString typed = txtRoom->text();
    // An empty box with no list request passes and changes nothing; saveTransfer refuses the empty
    // room later.
    if (typed.trimmed().isEmpty() && !listed)
        return true;
    // A list request checks an empty code, whatever the box holds.
    if (!ValidateNewRoom(listed ? QString() : typed))
        return false;
    // The clerk sees the room the code was completed to before a press saves anything.
    if (!listed && RoomCompletedFrom(typed, m_acceptedRoom))
        holdPress();
    return true;
}

bool frmRoomTransfer::ValidateNewRoom(const QString& room)
{
    clsPatientSearch& search = *session().PatientSearch;
    // A new check replaces what an earlier one of this window found and decided.
    m_acceptedRoom.clear();
    m_roomCheck = {};
    // A refused room clears the new room's details only when the box no longer shows that room.
    if (!search.ValidateRoom(room)) {
        clearRoomNotInBox();
        return false;
    }
    const RoomObject& found = search.Room();
    RoomCheckNote note = NoteRoomCheck(found.RoomID, !found.FullyOccupied(), found.BedCapacity);
    bool accepted = false;
    // The patient's own room is refused; accepted stays false, but the reservation question below
    // is still asked.
    if (found.RoomID == txtOldRoom->text()) {
        MsgBox(QStringLiteral("Cannot transfer patient from his/her current room..."), vbOKOnly);
    } else if (found.FullyOccupied()) {
        // A full room is taken only as an additional bed, on the clerk's Yes, and the answer is
        // kept in the note.
        note.additionalBed = MsgBox(QStringLiteral("Warning! The room is fully occupied, do you want an additional bed to this room?"),
                                    vbYesNo | vbQuestion)
                             == vbYes;
        accepted = note.additionalBed;
    } else {
        accepted = true;
    }
    // Asked whatever the answer above; the reservation is given up by the save that takes the room.
    accepted = AskAboutReservation(found.RoomID, note) && accepted;
    if (!accepted) {
        clearRoomNotInBox();
        return false;
    }
    // The note is stored only for an accepted room, because the clearing above has already dropped
    // the earlier one.
    m_roomCheck = note;

    // The box is rewritten with the room code as stored, so a completed code shows in full.
    txtRoom->setText(found.RoomID);
    txtAccomodation->setText(found.Accomodation.Description);
    txtStation->setText(found.Station.Description);
    NewRoomRate = found.Roomrate;
    // Both names are set: m_acceptedRoom lets saveTransfer skip a second check, and m_roomShown
    // keeps the details on a later refused recheck.
    m_acceptedRoom = found.RoomID;
    m_roomShown = found.RoomID;
    selectOption(optAdditionalBed, note.additionalBed ? AdditionalBed : NotAnAdditionalBed);
    // With Rooming-In the room's rooming-in rate is shown; otherwise bedRate applies the
    // additional-bed choice just selected.
    if (chkRoomingIn->isChecked())
        showRate(GetRoomInRate(found.RoomID));
    else
        showRate(bedRate());
    optAdditionalBed[NotAnAdditionalBed].setEnabled(true);
    optAdditionalBed[AdditionalBed].setEnabled(true);
    return true;
}

void frmRoomTransfer::showRate(const Money& rate)
{
    // The shown rate is kept as a Money so the save sends the exact value, not the trimmed text.
    m_shownRate = rate;
    txtRoomRate->setText(plainNumber(rate));
}

Money frmRoomTransfer::GetRoomInRate(const QString& room)
{
    Conn& conn = sessionConnection();
    // The match is built for the connection's engine, and its values are bound rather than pasted
    // into the SQL.
    const TextMatch match = TextMatch::equals(conn.engine(), QStringLiteral("RoomID"), room.trimmed());
    const Recordset rs = conn.query(
        QStringLiteral("SELECT COALESCE(RoomInRate, 0) AS RoomInRate FROM Build_File.tbCoRoom WHERE ") + match.sql,
        match.values);
    // A NULL rate reads as 0 through COALESCE, and a missing room also gives 0.
    return rs.isEmpty() ? Money() : rs.moneyOrZero(QStringLiteral("RoomInRate"));
}

void frmRoomTransfer::chkRoomingIn_Click()
{
    if (chkRoomingIn->isChecked())
        showRate(txtRoom->text().trimmed().isEmpty() ? Money() : GetRoomInRate(txtRoom->text()));
    else
        showRate(bedRate());
}

// The new room's rate for the bed the option shows.
Money frmRoomTransfer::bedRate() const
{
    // The additional-bed rate multiplies the plain rate by the session's factor: a plain 1000 with
    // a factor of 1.5 shows 1500.
    return m_roomCheck.additionalBed ? NewRoomRate.times(session().AdditionalRate) : NewRoomRate;
}

void frmRoomTransfer::optAdditionalBed_Click(int Index)
{
    // The option chosen is what the save sends.
    m_roomCheck.additionalBed = Index == AdditionalBed;
    // The rooming-in rate does not depend on the bed, and an empty rate box means no room is
    // shown, so neither case is recomputed.
    if (chkRoomingIn->isChecked() || txtRoomRate->text().isEmpty())
        return;
    showRate(bedRate());
}

bool frmRoomTransfer::dtpDateTransfer_Validate()
{
    // Without an admission object the lower bound is passed as empty.
    const QString admitted = m_admission ? m_admission->AdmissionDate.toString(QStringLiteral("MM/dd/yyyy")) : QString();
    // Today by the server's clock, which gave the date and which the save holds it to.
    const QDate serverToday = sessionConnection().serverNow().date();
    const QString today = serverToday.toString(QStringLiteral("MM/dd/yyyy"));
    if (IsDateWithinRange(dtpDateTransfer->date().toString(QStringLiteral("MM/dd/yyyy")), admitted, today, true))
        return true;
    // The picker keeps the focus; the clerk is told which moment the transfer must keep to, rather
    // than left at a box that will not let go: a day before the admission as the save tells it, a
    // day after today in the picker's own words.
    const bool afterToday = dtpDateTransfer->date() > serverToday;
    // For a date not after today, the admission object's order check supplies the wording; an
    // empty answer falls back to the after-today message.
    QString refusal = m_admission && !afterToday
                          ? m_admission->TransferOrderRefusal(txtIDNum->text(), QDateTime(dtpDateTransfer->date(), dtpTimeTransfer->time()))
                          : QString();
    if (refusal.isEmpty())
        refusal = QStringLiteral("The transfer cannot be dated after today, %1. Please correct the date of the transfer...").arg(today);
    MsgBox(refusal, vbOKOnly | vbExclamation);
    return false;
}

void frmRoomTransfer::cmdOptions_Click(int Index)
{
    // Index 0 saves; any other index asks before closing, and No leaves the window as it was.
    if (Index == 0) {
        saveTransfer();
        return;
    }
    if (MsgBox(QStringLiteral("Are you sure you want to exit w/o saving?"), vbYesNo | vbQuestion) == vbYes)
        Unload();
}

// A fee of digits with at most one decimal point and four decimals; an empty box posts nothing,
// and so does a fee of 0.
bool frmRoomTransfer::feeIsValid(QString& fee, bool& toPost) const
{
    // Matches 12, 12., 12.5 and .75; refuses ., 1.2.3 and 1.23456.
    static const QRegularExpression amount(QStringLiteral(R"(^(\d+(\.\d{0,4})?|\.\d{1,4})$)"));
    fee = txtTransferFee->text().trimmed();
    toPost = false;
    if (fee.isEmpty())
        return true;
    if (!amount.match(fee).hasMatch())
        return false;
    // A fee of 0 or 0.00 parses to zero and is not posted; an unparsable fee also counts as zero.
    toPost = Money::parse(fee).value_or(Money()) != Money();
    return true;
}

void frmRoomTransfer::saveTransfer()
{
    // A room typed after the last accepted one that the check has not seen (the clerk left the
    // box for Exit and answered No) is checked now, as leaving the box would; a room completed
    // from the code typed is shown, and saved by the next press.
    const QString typed = txtRoom->text().trimmed();
    // The save goes ahead only when the box is empty or holds the accepted room, or when a fresh
    // check accepts the typed code as it stands; a refusal, or a code completed to another room,
    // returns to the box instead.
    if (!typed.isEmpty() && typed != m_acceptedRoom && (!ValidateNewRoom(typed) || RoomCompletedFrom(typed, m_acceptedRoom))) {
        txtRoom->setFocus();
        return;
    }
    // An empty box is refused here, since txtRoom_Validate let it pass.
    if (TrimmedLength(txtRoom->text()) == 0) {
        MsgBox(QStringLiteral("Please enter the room where the patient will be transferred before saving this transaction..."),
               vbOKOnly | vbCritical);
        return;
    }
    const QTime time = dtpTimeTransfer->time();
    // Seconds are dropped, so the transfer is stored to the minute the pickers show.
    const QDateTime transferDate(dtpDateTransfer->date(), QTime(time.hour(), time.minute()));
    // This is the first order check; writeTransfer can still raise Refusal if another transfer is
    // saved meanwhile.
    if (const QString refusal = m_admission->TransferOrderRefusal(txtIDNum->text(), transferDate); !refusal.isEmpty()) {
        refuseTransferDate(refusal);
        return;
    }
    QString fee;
    bool postFee = false;
    if (!feeIsValid(fee, postFee)) {
        MsgBox(QStringLiteral("Transfer fee is not a valid amount. Please check the figure!"), vbOKOnly);
        return;
    }
    // Set by the first RoomFilled; std::exchange returns its old value, so a second RoomFilled
    // ends the save rather than asking again.
    bool roomRefused = false;
    for (;;) {
        // The reason is checked on every pass, before each attempt, including after a Retry.
        const QString reason = txtReason->toPlainText().trimmed();
        if (reason.isEmpty()) {
            MsgBox(QStringLiteral("Please enter room transfer reason"), vbOKOnly | vbInformation);
            return;
        }
        // A reason longer than the column is refused rather than cut short.
        if (reason.size() > ReasonLength) {
            MsgBox(QStringLiteral("The room transfer reason is too long: %1 characters at most.").arg(ReasonLength),
                   vbOKOnly | vbInformation);
            return;
        }
        QString failure;
        try {
            // False means the admission object refused the transfer; the plain UnableToSave
            // message follows and offers Retry.
            if (writeTransfer(transferDate, fee, postFee))
                break;
        } catch (const RecordLock::HeldElsewhere& refusal) {
            // A lock held by another station ends the save with its message; there is no Retry for
            // it.
            MsgBox(refusal.description(), vbOKOnly | vbCritical);
            return;
        } catch (const Refusal& outOfOrder) {
            // Another transfer of the admission was saved since the check above.
            refuseTransferDate(outOfOrder.description());
            return;
        } catch (const DischargeRecords::RoomFilled& filled) {
            // The room had no bed left for the patient (its last bed was taken, or its beds
            // reduced, after this window's check): the clerk hears of it now that nothing is
            // held, and answers the room's question again. A refused room, or a second refusal
            // with no question between, keeps the window as it was, nothing saved.
            MsgBox(RoomRefusal(filled, m_roomCheck), vbOKOnly | vbExclamation);
            // A second refusal, or a refused recheck of the room, keeps the focus at the room box;
            // an accepted recheck loops to save with the new answer.
            if (std::exchange(roomRefused, true) || !ValidateNewRoom(txtRoom->text())) {
                txtRoom->setFocus();
                return;
            }
            continue;
        } catch (const DbError& error) {
            failure = error.description();
        }
        const QString message = failure.isEmpty() ? UnableToSave : UnableToSave + QStringLiteral("\n") + failure;
        // Retry loops back for another attempt, and any other answer leaves the window open with
        // nothing saved.
        if (MsgBox(message, vbRetryCancel | vbCritical) != vbRetry)
            return;
    }
    MsgBox(QStringLiteral("Patient successfully transferred..."), vbOKOnly | vbInformation);
    // The activity is logged only after the commit and the success message.
    AccountStatus().Update_LogFile(session().CurrentEmployeeCode, QString::fromLatin1(ActivityText::RoomTransferSaved));
    // Unloading closes the admission through Form_Unload.
    Unload();
}

bool frmRoomTransfer::writeTransfer(const QDateTime& transferDate, const QString& fee, bool postFee)
{
    Conn& conn = sessionConnection();
    // With no current user the clerk is passed as an empty code.
    const QString clerk = session().CurrentUser ? session().CurrentUser->EmployeeCode() : QString();
    const QString IDNum = txtIDNum->text().trimmed();
    const QString newRoom = txtRoom->text().trimmed();
    // Every write below joins this transaction; returning or raising before commit rolls all of
    // them back.
    Transaction transaction(conn);
    // The sent rate is the one shown and the flag comes from the last check or option click; the
    // result is the new transfer's sequence, and 0 means refused.
    const int transfer =
        m_admission->RoomTransfer(IDNum, newRoom, transferDate, clerk, m_shownRate, m_roomCheck.additionalBedFlag());
    if (transfer == 0)
        return false;   // rolled back as the guard goes
    // The reason is stored against the sequence just returned, so it lands on this transfer's row
    // alone.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbAdmRoomTransfer SET Reason = ? WHERE TransferSeq = ?"),
                 {txtReason->toPlainText().trimmed(), transfer});
    // The rooming-in mark is sent as 1 or 0 on every save, unchecked included.
    conn.proc(QStringLiteral("Patient_Data..sp_Adm_RoomIn"), {IDNum, chkRoomingIn->isChecked() ? 1 : 0});
    // The fee goes to billing only when feeIsValid found a non-zero amount.
    if (postFee)
        conn.proc(QStringLiteral("BILLING..sp_RURO_SaveCharges"),
                  {QStringLiteral("I"), txtIDNum->text(), txtHospNum->text(), txtRoom->text(), QStringLiteral("RT"),
                   QString(), QStringLiteral("1"), QVariant::fromValue(Money::parse(fee).value_or(Money())), clerk, txtRoom->text(),
                   QStringLiteral("D"), QString()});
    // The reservation recorded by the check, if any, is given up inside the same transaction, so a
    // rollback keeps it.
    RevokePendingReservation(conn, newRoom, m_roomCheck);
    // Commit comes last, so either every write above stands or none does.
    transaction.commit();
    return true;
}

void frmRoomTransfer::refuseTransferDate(const QString& refusal)
{
    MsgBox(refusal, vbOKOnly | vbExclamation);
    // The focus goes to the date picker so the clerk corrects the date first.
    dtpDateTransfer->setFocus();
}
