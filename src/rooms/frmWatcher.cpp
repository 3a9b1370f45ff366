/*
 * Admits a watcher to a room for a confined patient, or discharges one, in a single window whose
 * mode is fixed in Form_Load from the hand-over flag WatcherDischargeMode: set means admit,
 * cleared means discharge. Form_Load fills the disabled patient frame from the patient procedure,
 * then seeds either the admission moment and a preset room or the discharge moment. In discharge
 * mode, tabbing out of the watcher's last name opens the watchers list and loads the chosen stay.
 * Room codes go through checkRoom, which fills the station, the shown rate and m_roomCheck. Save
 * validates outside any transaction, SaveWatcher re-checks and writes inside one, and
 * cmdOptions_Click turns the outcomes into retries, a re-asked room or messages.
 */
#include "rooms/frmWatcher.h"

#include "core/ActivityText.h"
#include "core/HandOver.h"
#include "core/LookupHelpers.h"
#include "core/RoomCheck.h"
#include "core/Session.h"
#include "core/clsAccountStatus.h"
#include "core/modAdmitPatient.h"
#include "platform/components/clsAdmission.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/suite/DischargeRecords.h"
#include "platform/suite/NumberSeries.h"
#include "platform/ui/ControlBuilders.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/OptionButtons.h"
#include "platform/ui/Prompt.h"
#include "rooms/frmWatchersList.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QTimeEdit>

#include <iterator>

namespace {

// Indices into the optSex control array: 0 and 1 are the patient's buttons, 2 and 3 the watcher's.
constexpr int PatientMale = 0;
constexpr int PatientFemale = 1;
constexpr int WatcherFemale = 2;
constexpr int WatcherMale = 3;
// Indices into txtPatientName: 0 to 2 are the patient's last, first and middle names, and 3 to 5
// the watcher's middle, last and first names. WatcherMale is also 3, but it indexes a different
// array.
constexpr int WatcherMiddleName = 3;
constexpr int WatcherLastName = 4;
constexpr int WatcherFirstName = 5;
// Shown in the birth date box when the stored birth date is not a valid date, keeping the shape of
// a date mask.
const QString BlankBirthDate = QStringLiteral("  /  /    ");

// A caption of fixed 18-pixel height; blue is used for the watcher's last name, first name and
// room, the fields ValidateWatcher requires.
QLabel* watcherLabel(QWidget* parent, const char* caption, int x, int y, int width, bool blue = false)
{
    QLabel* text = makeLabel(parent, QString::fromLatin1(caption), QRect(x, y, width, 18));
    if (blue)
        setForeColor(text, Qt::blue);
    return text;
}

// locked makes the box read-only but leaves it enabled; the patient frame disables its boxes
// separately.
QLineEdit* watcherBox(QWidget* parent, const char* name, int x, int y, int width, bool locked)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(x, y, width, 22);
    edit->setReadOnly(locked);
    return edit;
}

// A 24 by 22 search button that shows the style's contents-view icon instead of text.
QPushButton* pictureButton(QWidget* parent, const char* name, int x, int y)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(parent->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    button->setGeometry(x, y, 24, 22);
    button->setAutoDefault(false);
    return button;
}

// "MM/dd/yyyy hh:mm AM": two-digit month, day and 12-hour hour, as the procedures take it.
QString dateTimeText(const QDateEdit* date, const QTimeEdit* time)
{
    // The C locale keeps the AM/PM marker in English whatever the system locale; a 14:05 time
    // becomes "02:05 PM" after the date.
    return date->date().toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char(' ')
           + QLocale::c().toString(time->time(), QStringLiteral("hh:mm AP"));
}

} // namespace

const NumberSeries& frmWatcher::watcherNumbers()
{
    // Built once, on first use, as a function-local static shared by every frmWatcher; SaveWatcher
    // draws from it inside its transaction.
    static const NumberSeries series(
        QStringLiteral("WatcherID"), QStringLiteral("watcher numbers"), 0,
        QStringLiteral("SELECT watcherID FROM Patient_Data.tbAdmWatcherMaster WHERE watcherID = ?"),
        QStringLiteral("SELECT MAX(CAST(watcherID AS BIGINT)) AS Highest FROM Patient_Data.tbAdmWatcherMaster"),
        10);
    return series;
}

frmWatcher::frmWatcher()
{
    setObjectName(QStringLiteral("frmWatcher"));
    setWindowTitle(QStringLiteral("Non-Patient Room Accupancy"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(makeFont(QStringLiteral("Arial"), 8, false));
    setFixedSize(twips(0, 0, 9810, 6180).size());
    setEnterAsTab(true);

    Frame1 = new QGroupBox(QStringLiteral("PATIENT"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(6, 4, 642, 118);
    watcherLabel(Frame1, "Last Name", 10, 18, 150);
    txtPatientName.add(0, watcherBox(Frame1, "txtPatientName", 10, 36, 150, false));
    watcherLabel(Frame1, "First Name", 166, 18, 150);
    txtPatientName.add(1, watcherBox(Frame1, "txtPatientName", 166, 36, 150, true));
    watcherLabel(Frame1, "Middle Name", 322, 18, 150);
    txtPatientName.add(2, watcherBox(Frame1, "txtPatientName", 322, 36, 150, true));
    watcherLabel(Frame1, "Birthdate", 478, 18, 80);
    txtBirthDate = watcherBox(Frame1, "txtBirthDate", 478, 36, 80, false);
    watcherLabel(Frame1, "Age", 564, 18, 60);
    txtAge = watcherBox(Frame1, "txtAge", 564, 36, 60, false);
    watcherLabel(Frame1, "Sex", 10, 66, 60);
    // Each sex pair gets its own container widget because auto-exclusive radio buttons only
    // exclude their siblings, so checking the patient's Female leaves the watcher's choice alone.
    auto* patientSex = new QWidget(Frame1);
    patientSex->setGeometry(10, 84, 150, 22);
    optSex.add(PatientMale, new QRadioButton(QStringLiteral("Male"), patientSex)).setGeometry(0, 0, 60, 22);
    optSex.add(PatientFemale, new QRadioButton(QStringLiteral("Female"), patientSex)).setGeometry(64, 0, 70, 22);
    watcherLabel(Frame1, "Hospital No.", 166, 66, 100);
    txtHospNum = watcherBox(Frame1, "txtHospNum", 166, 84, 100, true);
    watcherLabel(Frame1, "Admission No.", 276, 66, 100);
    txtIDNum = watcherBox(Frame1, "txtIDNum", 276, 84, 100, true);
    watcherLabel(Frame1, "Room No.", 386, 66, 80);
    // The patient's own room box sits in the patient's frame; the watcher's is index 0.
    auto* patientRoom = watcherBox(Frame1, "txtRoom", 386, 84, 80, false);
    // The patient's frame shows; the clerk enters nothing there.
    for (QWidget* control : Frame1->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(control) || control == patientSex)
            control->setEnabled(false);

    Frame3 = new QGroupBox(QStringLiteral("WATCHER"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setGeometry(6, 128, 642, 176);
    Frame3->setStyleSheet(QStringLiteral("QGroupBox { color: blue; }"));
    watcherLabel(Frame3, "Last Name", 10, 18, 150, true);
    txtPatientName.add(WatcherLastName, watcherBox(Frame3, "txtPatientName", 10, 36, 150, false));
    cmdWatcherSearch = pictureButton(Frame3, "cmdWatcherSearch", 162, 36);
    watcherLabel(Frame3, "First Name", 192, 18, 150, true);
    txtPatientName.add(WatcherFirstName, watcherBox(Frame3, "txtPatientName", 192, 36, 150, false));
    watcherLabel(Frame3, "Middle Name", 348, 18, 150);
    txtPatientName.add(WatcherMiddleName, watcherBox(Frame3, "txtPatientName", 348, 36, 150, false));
    watcherLabel(Frame3, "Sex", 504, 18, 60);
    auto* watcherSex = new QWidget(Frame3);
    watcherSex->setGeometry(504, 36, 134, 22);
    optSex.add(WatcherMale, new QRadioButton(QStringLiteral("Male"), watcherSex)).setGeometry(0, 0, 60, 22);
    optSex.add(WatcherFemale, new QRadioButton(QStringLiteral("Female"), watcherSex)).setGeometry(64, 0, 70, 22);
    // Male is the default for both; LoadWatchersPatient and LoadWatcher only ever check Female,
    // and only when the stored sex is F.
    optSex[PatientMale].setChecked(true);
    optSex[WatcherMale].setChecked(true);

    watcherLabel(Frame3, "Room No.", 10, 68, 90, true);
    txtRoom.add(0, watcherBox(Frame3, "txtRoom", 10, 86, 90, false));
    txtRoom[0].setToolTip(QStringLiteral("Enter Room Number or double click to list all beds"));
    // Index 1 is the patient's room box created in the patient frame above; LoadWatchersPatient
    // writes the patient's room there.
    txtRoom.add(1, patientRoom);
    cmdSearch = pictureButton(Frame3, "cmdSearch", 102, 86);
    watcherLabel(Frame3, "Station", 132, 68, 150);
    txtStation = watcherBox(Frame3, "txtStation", 132, 86, 150, true);
    watcherLabel(Frame3, "Room Rate", 288, 68, 90);
    txtRoomRate = watcherBox(Frame3, "txtRoomRate", 288, 86, 90, true);
    watcherLabel(Frame3, "Relation", 384, 68, 150);
    txtRelation = watcherBox(Frame3, "txtRelation", 384, 86, 150, false);

    watcherLabel(Frame3, "Admission Date", 10, 118, 100);
    dtpAdmDate = makeDatePicker(Frame3, "dtpAdmDate", QRect(10, 136, 100, 22), DateDropDown::None);
    watcherLabel(Frame3, "Admission Time", 116, 118, 100);
    txtAdmTime = makeTimePicker(Frame3, "txtAdmTime", QRect(116, 136, 90, 22), TimeShown::ToTheMinute);
    watcherLabel(Frame3, "Discharged Date", 216, 118, 100);
    dtpDcrDate = makeDatePicker(Frame3, "dtpDcrDate", QRect(216, 136, 100, 22), DateDropDown::None);
    watcherLabel(Frame3, "Discharged Time", 322, 118, 100);
    txtDcrTime = makeTimePicker(Frame3, "txtDcrTime", QRect(322, 136, 90, 22), TimeShown::ToTheMinute);

    const char* buttons[] = {"&Save", "E&xit "};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(buttons[i]), this);
        button->setAutoDefault(false);
        button->setGeometry(440 + i * 106, 370, 100, 30);
        cmdOptions.add(i, button);
    }
    setCancelButton(&cmdOptions[1]);

    // The loop below chains each control to the next, so this array order is the Tab order, ending
    // at the discharge time.
    QWidget* tabOrder[] = {&optSex[WatcherMale], &optSex[WatcherFemale], cmdSearch, cmdWatcherSearch,
                           &txtPatientName[WatcherLastName], &txtPatientName[WatcherFirstName],
                           &txtPatientName[WatcherMiddleName], &txtRoom[0], txtStation, txtRoomRate, txtRelation,
                           &cmdOptions[0], &cmdOptions[1], dtpAdmDate, txtAdmTime, dtpDcrDate, txtDcrTime};
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    cmdOptions.connectEach(&QPushButton::clicked, guard([this](int Index) { cmdOptions_Click(Index); }));
    connect(cmdSearch, &QPushButton::clicked, this, guard([this] { cmdSearch_Click(); }));
    connect(cmdWatcherSearch, &QPushButton::clicked, this, guard([this] { cmdWatcherSearch_Click(); }));
    // The name validators always return true, so focus can always leave a name box; the watcher
    // lookup they start runs only for the last name in discharge mode.
    for (int Index : {WatcherMiddleName, WatcherLastName, WatcherFirstName}) {
        setKeyPress(&txtPatientName[Index], [](int& KeyAscii) { FilterNameKey(KeyAscii); });
        setValidator(&txtPatientName[Index], [this, Index] {
            txtPatientName_Validate(Index);
            return true;
        });
    }
    // Enter on a button presses it; everywhere else it moves on as Tab does.
    for (QPushButton* button : {cmdSearch, cmdWatcherSearch, &cmdOptions[0], &cmdOptions[1]})
        setKeyPress(button, [button](int& KeyAscii) {
            if (KeyAscii == 13) {
                // Zeroing the key stops Enter from also being handled as a Tab after the click.
                KeyAscii = 0;
                button->click();
            }
        });
    // The room validator's result decides whether focus may leave. The date validators invert the
    // date checks, which return true when they refused the date.
    setValidator(&txtRoom[0], [this] { return txtRoom_Validate(); });
    setValidator(dtpAdmDate, [this] { return !ValidateAdmissionDate(); });
    setValidator(dtpDcrDate, [this] { return !ValidateDischargeDate(); });
}

void frmWatcher::Form_Initialize()
{
    m_hospNumWatcher.clear();
    mRoomRate = Money();
    handOver().CurrentHospNum.clear();
}

void frmWatcher::Form_Load()
{
    m_acceptedRoom.clear();
    m_roomShown.clear();
    m_roomCheck = {};
    // This is the additional-bed value for a new stay. LoadWatcher replaces it with the stored
    // value for a stay being discharged, and the discharge procedure receives it.
    m_stayAdditionalBed = QStringLiteral("0");
    RefreshServerDate();
    mWatcherLoadFailed = false;
    // The patient fields, txtIDNum above all, must be filled before CheckWatcher, which looks up
    // watchers by that number.
    LoadWatchersPatient();

    // This applies only when the window opened to admit and a watcher with no discharge date
    // already exists for the admission. A Yes clears the hand-over flag, so the window opens in
    // discharge mode instead.
    if (CheckWatcher() && handOver().WatcherDischargeMode
        && MsgBox(QStringLiteral("There is already admitted watcher! Do you want to discharge the watcher?"), vbYesNo,
                  QStringLiteral("INFORMATION"))
               == vbYes)
        handOver().WatcherDischargeMode = false;

    // From here on the window works in the mode it opened in.
    m_admitMode = handOver().WatcherDischargeMode;
    const QDateTime now = sessionConnection().serverNow();
    if (m_admitMode) {
        // A preset room is shown with its station and rate without an availability check;
        // checkRoom runs when the box is validated, or on save because m_acceptedRoom was cleared
        // above.
        if (handOver().WatcherRoomPreset) {
            txtRoom[0].setText(m_roomID);
            if (sessionPatientSearch().ValidateRoom(m_roomID))
                showRoom(sessionPatientSearch().Room().Roomrate);
        }
        cmdOptions[0].setText(QStringLiteral("&Save"));
        showMoment(dtpAdmDate, txtAdmTime, now);
        cmdWatcherSearch->setEnabled(true);
    } else {
        cmdOptions[0].setText(QStringLiteral("&Discharge"));
        // Discharge stays disabled until a watcher has been loaded from the list.
        cmdOptions[0].setEnabled(false);
        showMoment(dtpDcrDate, txtDcrTime, now);
    }
    mWatcherNumber = 0;
}

void frmWatcher::Form_Unload(int& Cancel)
{
    Q_UNUSED(Cancel)
    handOver().WatcherRoomPreset = false;
    m_hospNumWatcher.clear();
}

bool frmWatcher::LoadWatchersPatient()
{
    // The patient is looked up by m_hospNumWatcher; if no row comes back, every patient box is
    // left as it was and the method returns false.
    const Recordset rs = sessionConnection().proc(QStringLiteral("Patient_Data..sp_Adm_LoadWatchersPatient"), {m_hospNumWatcher});
    if (rs.isEmpty()) {
        MsgBox(QStringLiteral("The Patient is not currently confined in this hospital!"), vbOKOnly | vbInformation);
        return false;
    }
    auto text = [&](const char* field) { return rs.textOrEmpty(QLatin1String(field)); };
    txtIDNum->setText(text("IdNum"));
    txtHospNum->setText(text("Hospnum"));
    RefreshServerDate();
    const QDateTime now = sessionConnection().serverNow();
    // When the flag is set, the window is admitting: the admission moment gets the server's
    // current time and the discharge pickers are turned off. Otherwise only the discharge moment
    // is seeded.
    if (handOver().WatcherDischargeMode) {
        showMoment(dtpAdmDate, txtAdmTime, now);
        dtpDcrDate->setEnabled(false);
        txtDcrTime->setEnabled(false);
    } else {
        showMoment(dtpDcrDate, txtDcrTime, now);
    }
    txtRoom[1].setText(text("RoomID"));
    txtPatientName[0].setText(text("LastName"));
    txtPatientName[1].setText(text("FirstName"));
    txtPatientName[2].setText(text("MiddleName"));
    const QDate birthDate = SqlDate::read(rs.value(QStringLiteral("BirthDate"))).date();
    txtBirthDate->setText(birthDate.isValid() ? birthDate.toString(QStringLiteral("MM/dd/yyyy")) : BlankBirthDate);
    txtAge->setText(text("age"));
    if (text("Sex") == QLatin1String("F"))
        optSex[PatientFemale].setChecked(true);
    return true;
}

bool frmWatcher::CheckWatcher()
{
    // True when the admission has a watcher row with no discharge date, that is, a watcher still
    // admitted.
    return !sessionConnection()
                .query(QStringLiteral("SELECT watcherID FROM Patient_Data.tbAdmWatcherMaster WHERE IDNum = ? AND DcrDate IS NULL"),
                       {txtIDNum->text().trimmed()})
                .isEmpty();
}

bool frmWatcher::LoadWatcher()
{
    // Loads the stay picked in the watchers list, keyed by handOver().WatcherID; if no row comes
    // back, it returns false and leaves the fields as they were.
    const Recordset rs = sessionConnection().proc(QStringLiteral("Patient_Data..sp_Adm_LoadWatcher"), {handOver().WatcherID});
    if (rs.isEmpty())
        return false;
    auto text = [&](const char* field) { return rs.textOrEmpty(QLatin1String(field)); };
    txtPatientName[WatcherLastName].setText(text("LastName"));
    txtPatientName[WatcherFirstName].setText(text("FirstName"));
    txtPatientName[WatcherMiddleName].setText(text("MiddleName"));
    if (text("Sex") == QLatin1String("F"))
        optSex[WatcherFemale].setChecked(true);
    const QDateTime admitted = SqlDate::read(rs.value(QStringLiteral("AdmDate")));
    if (admitted.isValid())
        showMoment(dtpAdmDate, txtAdmTime, admitted);
    txtRoom[0].setText(text("RoomID"));
    txtStation->setText(text("Station"));
    // The rate as it was saved, not multiplied again.
    const std::optional<Money> stored = Money::fromVariant(rs.value(QStringLiteral("Roomrate")));
    txtRoomRate->setText(stored ? RoomRateText(*stored).trimmed() : QString());
    txtRelation->setText(text("Relation"));
    m_stayAdditionalBed = text("additionalbed");
    return true;
}

void frmWatcher::LockWatcherFields()
{
    // The fields are locked while a watcher is loaded; with mWatcherLoaded false, the same call
    // unlocks every one of them.
    const bool locked = mWatcherLoaded;
    for (int Index : {WatcherLastName, WatcherFirstName, WatcherMiddleName})
        txtPatientName[Index].setReadOnly(locked);
    optSex[WatcherMale].setEnabled(!locked);
    optSex[WatcherFemale].setEnabled(!locked);
    dtpAdmDate->setEnabled(!locked);
    txtAdmTime->setEnabled(!locked);
    txtRoom[0].setReadOnly(locked);
    txtStation->setReadOnly(locked);
    txtRoomRate->setReadOnly(locked);
    dtpDcrDate->setEnabled(!locked);
    txtDcrTime->setEnabled(!locked);
}

QString frmWatcher::RoomRateText(Money rate)
{
    // Trailing zeros are cut, then a bare point, and a value that is not negative gets a leading
    // space: a four-place text of 1500.5000 gives " 1500.5", and 1500.0000 gives " 1500".
    QString digits = rate.toString(4);
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    if (digits.endsWith(QLatin1Char('.')))
        digits.chop(1);
    return rate < Money() ? digits : QLatin1Char(' ') + digits;
}

// The room the patient search holds: its station, and the watcher's rate, half again the room's
// base rate, whichever way the room was chosen.
void frmWatcher::showRoom(Money baseRate)
{
    const RoomObject& room = sessionPatientSearch().Room();
    txtRoom[0].setText(room.RoomID);
    txtStation->setText(room.Station.Description);
    mRoomRate = baseRate;
    txtRoomRate->setText(RoomRateText(mRoomRate.times(Money::fromUnits(15000))));
    // m_roomShown lets clearRoomNotInBox keep these details while the box still holds this room.
    m_roomShown = room.RoomID;
}

void frmWatcher::clearRoomNotInBox()
{
    if (!BoxHoldsShownRoom(txtRoom[0].text(), m_roomShown))
        clearRoom();
}

void frmWatcher::clearRoom()
{
    txtStation->clear();
    txtRoomRate->clear();
    mRoomRate = Money();
    m_roomShown.clear();
}

bool frmWatcher::checkRoom(const QString& code)
{
    // Cleared first, so a refused check leaves no accepted room and ValidateWatcher checks the
    // room again on save.
    m_acceptedRoom.clear();
    // A watcher has a bed in no room yet, the patient's own included: a full room is asked about
    // wherever it is, whichever admission the session's admission object holds.
    clsPatientSearch& search = sessionPatientSearch();
    // m_roomCheck is handed to the availability check and later supplies both the additional-bed
    // flag for the save and the input to RevokePendingReservation.
    if (!search.ValidateRoom(code) || !CheckRoomAvailability(search.Room().RoomID, QString(), m_roomCheck)) {
        // The station and rate are cleared only if the box no longer holds the room they belong
        // to.
        clearRoomNotInBox();
        return false;
    }
    showRoom(sessionPatientSearch().Room().Roomrate);
    m_acceptedRoom = sessionPatientSearch().Room().RoomID;
    return true;
}

// A typed room. A loaded watcher keeps the room and the rate of the stay being discharged.
bool frmWatcher::txtRoom_Validate()
{
    const QString typed = txtRoom[0].text();
    // In discharge mode, or with a blank box, the room is not checked and focus may leave.
    if (!m_admitMode || TrimmedLength(typed) == 0)
        return true;
    // Returning false here keeps focus in the room box.
    if (!checkRoom(typed))
        return false;
    // The clerk sees the room the code was completed to before a press saves anything.
    if (RoomCompletedFrom(typed, m_acceptedRoom))
        holdPress();
    return true;
}

void frmWatcher::cmdSearch_Click()
{
    if (!m_admitMode)
        return;
    // The room check is called with an empty code; when it refuses, focus returns to the room box.
    if (!checkRoom(QString()))
        txtRoom[0].setFocus();
}

void frmWatcher::cmdWatcherSearch_Click()
{
    if (m_admitMode)
        return;
    // The flag and the Tab out of the last name run that box's validator, which opens the watchers
    // list just as tabbing out by hand would.
    handOver().SearchButtonPressed = true;
    txtPatientName[WatcherLastName].setFocus();
    SendTab();
}

void frmWatcher::txtPatientName_Validate(int Index)
{
    const SearchButtonRequest request;
    // Only the watcher's last name, and only in discharge mode, opens the list.
    if (Index != WatcherLastName || m_admitMode)
        return;
    frmWatchersList& list = FormBase::shared<frmWatchersList>();
    list.watcherID = txtPatientName[WatcherLastName].text();
    list.IdNum = txtIDNum->text();
    // The list's watcherID is read back after Show returns, as the stay to load.
    list.Show(true);
    handOver().WatcherID = list.watcherID;
    if (LoadWatcher()) {
        // A stay counts as loaded only when both names are present; otherwise the Discharge button
        // is left as it was.
        if (!txtPatientName[WatcherLastName].text().isEmpty() && !txtPatientName[WatcherFirstName].text().isEmpty()) {
            mWatcherLoaded = true;
            // A good pick after a failed one may be discharged.
            mWatcherLoadFailed = false;
            cmdOptions[0].setEnabled(true);
        }
    } else {
        // A failed load leaves Discharge disabled, and SaveWatcher refuses until a later pick
        // loads.
        LockWatcherFields();
        mWatcherLoadFailed = true;
        cmdOptions[0].setEnabled(false);
    }
}

bool frmWatcher::dateRefused(const QDateEdit* picker, const char* laterMessage, const char* beforeBirthMessage,
                             const char* invalidMessage)
{
    const QString format = QStringLiteral("yyyy/MM/dd");
    // All three comparisons are made on yyyy/MM/dd text, where text order matches date order
    // because every part has a fixed width.
    const QString day = picker->date().toString(format);
    // A blank birth date stays the blank mask, which sorts before any date.
    const QDate birthDate = QDate::fromString(txtBirthDate->text(), QStringLiteral("MM/dd/yyyy"));
    const QString birthDay = birthDate.isValid() ? birthDate.toString(format) : txtBirthDate->text();
    const char* refusal = nullptr;
    // Today by the server's clock, which gave the date offered.
    if (day > sessionConnection().serverNow().date().toString(format))
        refusal = laterMessage;
    else if (day < birthDay)
        refusal = beforeBirthMessage;
    else if (day < QLatin1String("1980/01/01"))
        refusal = invalidMessage;
    // A true result means the date was refused, after the message was shown.
    if (!refusal)
        return false;
    MsgBox(QString::fromLatin1(refusal), vbOKOnly);
    return true;
}

bool frmWatcher::ValidateAdmissionDate()
{
    return dateRefused(dtpAdmDate, "Admission must not be later than the current date...",
                       "Admission date must not be earlier than the patient's birthdate...", "Invalid admission date...");
}

bool frmWatcher::ValidateDischargeDate()
{
    return dateRefused(dtpDcrDate, "Discharging must not be later than the current date...",
                       "Discharging date must not be earlier than the patient's birthdate...", "Invalid discharging date...");
}

bool frmWatcher::ValidateWatcher()
{
    // Names made only of spaces count as blank.
    if (TrimmedLength(txtPatientName[WatcherLastName].text()) == 0 || TrimmedLength(txtPatientName[WatcherFirstName].text()) == 0) {
        MsgBox(QStringLiteral("Invalid watcher's name..."), vbOKOnly);
        return false;
    }
    // The stay's moment first: the day rules below would tell a day ahead without naming the
    // moment to keep to, and let a time later today through.
    if (const QString refusal = stayRefusal(); !refusal.isEmpty()) {
        MsgBox(refusal, vbOKOnly | vbExclamation);
        (m_admitMode ? dtpAdmDate : dtpDcrDate)->setFocus();
        return false;
    }
    // The admission date is checked in both modes.
    if (ValidateAdmissionDate())
        return false;
    if (TrimmedLength(txtRoom[0].text()) == 0) {
        MsgBox(QStringLiteral("Please assign a room for the watcher..."), vbOKOnly | vbCritical);
        return false;
    }
    // Empty patient boxes mean that LoadWatchersPatient found no patient.
    if (txtHospNum->text().isEmpty() || txtIDNum->text().isEmpty()) {
        MsgBox(QStringLiteral("No valid patient for the watcher!"), vbOKOnly | vbInformation);
        return false;
    }
    // A discharge keeps the room of the stay it ends. A room completed from the code typed is
    // shown, and saved by the next press.
    const QString typed = txtRoom[0].text();
    // A room equal to the accepted one skips the repeat check; otherwise a refused room, or one
    // completed to a different code, keeps the clerk in the box.
    if (m_admitMode && typed.trimmed() != m_acceptedRoom && (!checkRoom(typed) || RoomCompletedFrom(typed, m_acceptedRoom))) {
        txtRoom[0].setFocus();
        return false;
    }
    return true;
}

QString frmWatcher::admissionDateText() const
{
    return dateTimeText(dtpAdmDate, txtAdmTime);
}

QString frmWatcher::dischargeDateText() const
{
    return dateTimeText(dtpDcrDate, txtDcrTime);
}

QString frmWatcher::stayRefusal()
{
    clsAdmission& admission = sessionAdmission();
    // An empty text means the stay is accepted. Admitting checks the patient's admission at the
    // picked admission moment; discharging checks the loaded stay at the picked discharge moment.
    return m_admitMode ? admission.WatcherAdmissionRefusal(txtIDNum->text(), pickedMoment(dtpAdmDate, txtAdmTime))
                       : admission.WatcherDischargeRefusal(handOver().WatcherID, pickedMoment(dtpDcrDate, txtDcrTime));
}

bool frmWatcher::SaveWatcher()
{
    const HourglassCursor hourglass;
    m_lastFailure.clear();
    // The checks may ask the clerk, so they run before the transaction opens.
    if (m_admitMode ? !ValidateWatcher() : mWatcherLoadFailed)
        return false;
    cmdOptions[0].setEnabled(true);

    Conn& conn = sessionConnection();
    try {
        Transaction transaction(conn);
        // With the admission's row held: a patient's admission moved at another station since
        // the check above is seen here, or waits for this save.
        DischargeRecords::holdAdmission(conn, txtIDNum->text().trimmed());
        // The stay is checked again under the held row, and a refusal is now thrown as a Refusal,
        // which cmdOptions_Click shows before stopping.
        if (const QString refusal = stayRefusal(); !refusal.isEmpty())
            throw Refusal(refusal);
        if (m_admitMode) {
            // A series that has run out is a refusal: drawing again cannot mend it.
            try {
                // The number is drawn inside the transaction; mWatcherNumber is reset to 0 at each
                // load.
                mWatcherNumber = watcherNumbers().draw(conn).toLongLong();
            } catch (const SeriesRunOut& runOut) {
                throw Refusal(runOut.description());
            }
            const QString room = txtRoom[0].text();
            conn.proc(QStringLiteral("Patient_Data..sp_Adm_UpdateWatcher"),
                      {txtHospNum->text(), txtIDNum->text(), txtPatientName[WatcherLastName].text(),
                       txtPatientName[WatcherFirstName].text(), txtPatientName[WatcherMiddleName].text(),
                       optSex[WatcherMale].isChecked() ? QStringLiteral("M") : QStringLiteral("F"), room,
                       txtRoomRate->text(), admissionDateText(), QString::number(mWatcherNumber),
                       m_roomCheck.additionalBedFlag(), txtRelation->text()});
            // A reserved room the clerk chose to take gives up its reservation with this save.
            RevokePendingReservation(conn, room.trimmed(), m_roomCheck);
        } else {
            // The discharge sends the room and rate boxes as loaded, plus the stay's stored
            // additional-bed value.
            conn.proc(QStringLiteral("Patient_Data..sp_Adm_DischargeWatcher"),
                      {txtIDNum->text().trimmed(), handOver().WatcherID, dischargeDateText(), txtRoom[0].text(),
                       txtRoomRate->text(), m_stayAdditionalBed});
        }
        // Commit is reached only after every step has succeeded; any exception leaves this block
        // without it.
        transaction.commit();
        return true;
    } catch (const DischargeRecords::RoomFilled&) {
        throw;
    } catch (const Refusal&) {
        throw;
    } catch (const DbError& e) {
        m_lastFailure = e.description();
        return false;
    }
}

void frmWatcher::cmdOptions_Click(int Index)
{
    // Index 1 is Exit: it asks for confirmation and closes without saving.
    if (Index == 1) {
        if (MsgBox(QStringLiteral("Are you sure you want to exit w/o saving?"), vbYesNo | vbQuestion) == vbYes)
            Unload();
        return;
    }
    // Validation runs once here; in admit mode SaveWatcher validates again on each pass of the
    // loop.
    if (!ValidateWatcher())
        return;
    bool roomRefused = false;
    // Each pass tries one save: success leaves the loop, a refused or twice-filled room returns,
    // and a database failure offers Retry.
    for (;;) {
        try {
            if (SaveWatcher())
                break;
        } catch (const DischargeRecords::RoomFilled& filled) {
            // The room had no bed left for the watcher (its last bed was taken, or its beds
            // reduced, after the room check): the clerk hears of it now that nothing is held, and
            // answers the room's question again. A refused room, or a second refusal with no
            // question between, keeps the window as it was, nothing saved.
            MsgBox(RoomRefusal(filled, m_roomCheck), vbOKOnly | vbExclamation);
            if (std::exchange(roomRefused, true) || !checkRoom(txtRoom[0].text())) {
                txtRoom[0].setFocus();
                return;
            }
            continue;
        } catch (const Refusal& refusal) {
            MsgBox(refusal.description(), vbOKOnly | vbExclamation);
            return;
        }
        QString message = m_admitMode ? QStringLiteral("Unable to save admission successfully...")
                                      : QStringLiteral("Unable to discharge successfully...");
        // The database's own description follows the general message whenever one was kept.
        if (!m_lastFailure.isEmpty())
            message += QStringLiteral("\n\n") + m_lastFailure;
        if (MsgBox(message, vbRetryCancel) != vbRetry)
            return;
    }
    // The activity is logged only after a successful save, just before the window closes.
    AccountStatus().Update_LogFile(session().CurrentEmployeeCode, QLatin1String(ActivityText::WatcherSaved));
    Unload();
}
