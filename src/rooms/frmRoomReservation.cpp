/*
 * Creates, edits and revokes a patient's room reservation. Form_Load branches on ReservationMode.
 * Any mode but EDIT or CANCEL starts a blank NEW reservation at the session's current date. EDIT
 * and CANCEL first load the stored reservation and close if it is not found; CANCEL then locks
 * most fields and offers Revoke. Look-ups run in each box's validator, and SearchPressed tells the
 * validator that its search button, not typing, brought it there. Date changes are checked against
 * the server clock unless the window is setting the pickers itself. OK checks, re-checks a
 * recommended room, and saves in one transaction.
 */
#include "rooms/frmRoomReservation.h"

#include "core/ActivityText.h"
#include "core/LookupHelpers.h"
#include "core/MainWindowServices.h"
#include "core/RoomCheck.h"
#include "core/Session.h"
#include "core/clsAccountStatus.h"
#include "core/modAdmitPatient.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/suite/NumberSeries.h"
#include "platform/ui/ControlBuilders.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/Prompt.h"
#include "rooms/frmAccomodation.h"
#include "rooms/frmPendingRoomReservation.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTimeEdit>

#include <iterator>

namespace {

// Indices into cmdSearch; cmdSearch_Click lists its target boxes in this same order.
constexpr int SearchRoom = 0;
constexpr int SearchAccomodation = 1;
constexpr int SearchAdmissionType = 2;
constexpr int SearchService = 3;
// The remarks handler in the constructor cuts the text at this length.
constexpr int RemarksLength = 1000;
// The format in which startText and endText send the moments to the save procedure.
const QString SentDateTime = QStringLiteral("MM/dd/yyyy HH:mm:ss");

QLabel* reservationLabel(QWidget* parent, const char* caption, int left, int top, int width = 1500)
{
    return makeLabel(parent, QString::fromLatin1(caption), twips(left, top, width, 285));
}

QLineEdit* reservationBox(QWidget* parent, const char* name, const QRect& place, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(place);
    edit->setMaxLength(maxLength);
    return edit;
}

QPushButton* button(QWidget* parent, const char* caption, const QRect& place, QStyle::StandardPixmap icon)
{
    auto* command = new QPushButton(QString::fromLatin1(caption), parent);
    command->setGeometry(place);
    command->setIcon(parent->style()->standardIcon(icon));
    command->setAutoDefault(false);
    return command;
}

// The stored start of a reservation: a zero date-time value stands for none.
bool isZeroDateTime(const QDateTime& value)
{
    // An invalid value, or one before 1901, counts as no start; LoadReservation then shows the
    // start picker with no date.
    return !value.isValid() || value.date().year() < 1901;
}

} // namespace

bool frmRoomReservation::modeGranted(const QString& mode)
{
    // Any mode but "EDIT" and "CANCEL" opens as "NEW".
    const QString command = mode == QLatin1String("EDIT")     ? QStringLiteral("mnuEditReservation")
                            : mode == QLatin1String("CANCEL") ? QStringLiteral("mnuCancelReservation")
                                                              : QStringLiteral("mnuNewReservation");
    const MainWindowServices* mainWindow = mainWindowServices();
    // Without a main window, no mode is granted.
    return mainWindow && mainWindow->commandGranted(command);
}

const NumberSeries& frmRoomReservation::reservationNumbers()
{
    // Built on the first call and shared from then on; SaveReservation draws each new number from
    // it inside the save transaction.
    static const NumberSeries series(
        QStringLiteral("ReservationNum"), QStringLiteral("reservation numbers"), 0,
        QStringLiteral("SELECT ReservationNum FROM Patient_Data.tbAdmWaitingList WHERE ReservationNum = ?"),
        QStringLiteral("SELECT MAX(CAST(ReservationNum AS BIGINT)) AS Highest FROM Patient_Data.tbAdmWaitingList"),
        10);
    return series;
}

frmRoomReservation::frmRoomReservation(QWidget* parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmRoomReservation"));
    setWindowTitle(QStringLiteral("Room Reservattion"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setFont(makeFont(QStringLiteral("Arial"), 8, false));
    setFixedSize(twips(0, 0, 13185, 6360).size());
    // Key preview lets Form_KeyPress upper-case or drop typed characters before the focused box
    // takes them.
    setKeyPreview(true);
    setEnterAsTab(true);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twips(30, 0, 13785, 465));
    paintBand(*Picture1, bandBlue(), Qt::white);

    fraName = new QGroupBox(QStringLiteral("Patient's Name"), this);
    fraName->setGeometry(twips(60, 510, 6555, 2355));
    reservationLabel(fraName, "LastName", 120, 300);
    txtLastName = reservationBox(fraName, "txtLastName", twips(1710, 300, 4305, 285), 30);
    reservationLabel(fraName, "First Name", 120, 600);
    txtFirstName = reservationBox(fraName, "txtFirstName", twips(1710, 600, 4305, 285), 30);
    reservationLabel(fraName, "MiddleName", 120, 900);
    txtMiddleName = reservationBox(fraName, "txtMiddleName", twips(1710, 900, 4305, 285), 30);
    reservationLabel(fraName, "Endorsement Type", 120, 1200);
    // Box 0 takes the code the clerk types; box 1 shows the description the look-up finds, and the
    // same holds for the service.
    txtAdmissionType.add(0, reservationBox(fraName, "txtAdmissionType", twips(1710, 1200, 825, 285), 5));
    txtAdmissionType.add(1, reservationBox(fraName, "txtAdmissionType", twips(2880, 1200, 3135, 285), 50));
    reservationLabel(fraName, "Service", 120, 1500);
    txtService.add(0, reservationBox(fraName, "txtService", twips(1710, 1500, 825, 285), 3));
    txtService.add(1, reservationBox(fraName, "txtService", twips(2880, 1500, 3135, 285), 30));
    reservationLabel(fraName, "Varosta ID:", 120, 1800);
    txtVarostaID = reservationBox(fraName, "txtVarostaID", twips(1710, 1800, 4305, 315), 15);
    for (QLineEdit* description : {&txtAdmissionType[1], &txtService[1]}) {
        description->setReadOnly(true);
        description->setFocusPolicy(Qt::NoFocus);
    }

    fraRoomType = new QGroupBox(QStringLiteral("Room Type"), this);
    fraRoomType->setGeometry(twips(6660, 510, 6525, 2355));
    // The two options sit in a holder of their own, so that neither needs to be selected.
    auto* options = new QWidget(fraRoomType);
    options->setGeometry(twips(480, 420, 1335, 585));
    optAccomodation = new QRadioButton(QStringLiteral("Accomodation"), options);
    optAccomodation->setObjectName(QStringLiteral("optAccomodation"));
    optAccomodation->setGeometry(twips(0, 0, 1335, 285));
    optRoom = new QRadioButton(QStringLiteral("Room"), options);
    optRoom->setObjectName(QStringLiteral("optRoom"));
    optRoom->setGeometry(twips(0, 240, 1335, 345));
    txtAccomodation = reservationBox(fraRoomType, "txtAccomodation", twips(1860, 300, 2625, 315), 50);
    txtRoom = reservationBox(fraRoomType, "txtRoom", twips(1860, 630, 2625, 315), 8);

    // In the order of the Search* indices: room, accommodation, endorsement type, service. The
    // first two sit in fraRoomType and the last two in fraName.
    const QRect searchPlaces[] = {twips(4530, 645, 315, 270), twips(4530, 345, 315, 270), twips(2550, 1200, 315, 270),
                                  twips(2550, 1500, 315, 270)};
    for (int Index = 0; Index < 4; ++Index) {
        QWidget* frame = Index < 2 ? static_cast<QWidget*>(fraRoomType) : fraName;
        auto* search = new QPushButton(QStringLiteral("..."), frame);
        search->setGeometry(searchPlaces[Index]);
        search->setFocusPolicy(Qt::NoFocus);
        search->setAutoDefault(false);
        cmdSearch.add(Index, search);
        setCausesValidation(search, false);
    }

    fraDates = new QGroupBox(this);
    fraDates->setGeometry(twips(60, 2880, 13125, 2985));
    reservationLabel(fraDates, "Start Date:", 120, 240);
    dtpReservationDate = makeDatePicker(fraDates, "dtpReservationDate", twips(1710, 240, 1710, 315), DateDropDown::Calendar);
    reservationLabel(fraDates, "Time:", 3450, 0, 1000);
    txtReservationTime = makeTimePicker(fraDates, "txtReservationTime", twips(3450, 240, 1875, 315), TimeShown::ToTheMinute);
    reservationLabel(fraDates, "End Date:", 120, 570);
    dtpEndReservationDate = makeDatePicker(fraDates, "dtpEndReservationDate", twips(1710, 570, 1710, 285), DateDropDown::Calendar);
    dtpEndReservationTime = makeTimePicker(fraDates, "dtpEndReservationTime", twips(3450, 570, 1875, 315), TimeShown::ToTheMinute);
    reservationLabel(fraDates, "Remarks:", 120, 1020);
    txtRemarks = new QPlainTextEdit(fraDates);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setGeometry(twips(1680, 1020, 9825, 945));
    txtRemarks->setTabChangesFocus(true);
    setEnterKey(txtRemarks, EnterKey::DeliverThenMoveOn);

    cmdOK = button(this, "&OK", twips(9840, 5880, 1575, 405), QStyle::SP_DialogOkButton);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdRevoke = button(this, "&Revoke", twips(9870, 5880, 1575, 405), QStyle::SP_TrashIcon);
    cmdRevoke->setObjectName(QStringLiteral("cmdRevoke"));
    cmdExit = button(this, "&Cancel", twips(11460, 5880, 1575, 405), QStyle::SP_DialogCancelButton);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    setCancelButton(cmdExit);

    // Until the clerk chooses between an accommodation and a room, neither box is open; OK and
    // Revoke show in the modes that have them.
    for (QWidget* control : std::initializer_list<QWidget*>{txtAccomodation, txtRoom, &cmdSearch[SearchRoom],
                                                            &cmdSearch[SearchAccomodation]})
        control->setEnabled(false);
    cmdOK->setVisible(false);
    cmdRevoke->setVisible(false);

    // The endorsement type, service and Varosta ID boxes come after the buttons in the tab order,
    // even though they sit in the name frame.
    QWidget* tabOrder[] = {txtLastName, txtFirstName, txtMiddleName, optAccomodation, txtAccomodation, optRoom, txtRoom,
                           dtpReservationDate, txtReservationTime, txtRemarks, dtpEndReservationDate, dtpEndReservationTime,
                           cmdOK, cmdRevoke, cmdExit, &txtAdmissionType[0], &txtService[0], txtVarostaID};
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    connect(cmdOK, &QPushButton::clicked, this, guard([this] { cmdOK_Click(); }));
    connect(cmdRevoke, &QPushButton::clicked, this, guard([this] { cmdRevoke_Click(); }));
    connect(cmdExit, &QPushButton::clicked, this, guard([this] { cmdExit_Click(); }));
    // connectEach hands each button's index to cmdSearch_Click.
    cmdSearch.connectEach(&QPushButton::clicked, guard([this](int Index) { cmdSearch_Click(Index); }));
    // Enter on a command button presses it.
    for (QPushButton* command : {cmdOK, cmdRevoke, cmdExit})
        setKeyPress(command, [command](int& KeyAscii) {
            if (KeyAscii == 13) {
                KeyAscii = 0;
                command->click();
            }
        });
    connect(optAccomodation, &QRadioButton::clicked, this, guard([this] { SetRoomOrAccomodation(false); }));
    connect(optRoom, &QRadioButton::clicked, this, guard([this] { SetRoomOrAccomodation(true); }));
    connect(txtRemarks, &QPlainTextEdit::textChanged, this, [this] {
        // The stored remarks take at most 1,000 characters; what is pasted beyond is cut off.
        const QString text = txtRemarks->toPlainText();
        if (text.size() > RemarksLength) {
            // Blocking the signals keeps setPlainText from running this handler again.
            const QSignalBlocker quiet(txtRemarks);
            txtRemarks->setPlainText(text.left(RemarksLength));
            // The cursor goes to the end of the cut text so typing continues there.
            txtRemarks->moveCursor(QTextCursor::End);
        }
    });

    setValidator(txtAccomodation, [this] { return txtAccomodation_Validate(); });
    setValidator(txtRoom, [this] { return txtRoom_Validate(); });
    setValidator(&txtAdmissionType[0], [this] { return txtAdmissionType_Validate(); });
    // This validator always returns true, so a failed service look-up never keeps the focus in the
    // box.
    setValidator(&txtService[0], [this] {
        txtService_Validate();
        return true;
    });

    // The date and time rules answer the clerk's changes; the window's own settings pass.
    auto rule = [this](bool (frmRoomReservation::*check)()) {
        return guard([this, check] {
            if (!m_settingPickers)
                (this->*check)();
        });
    };
    connect(dtpReservationDate, &QDateEdit::dateChanged, this, rule(&frmRoomReservation::dtpReservationDate_Change));
    connect(txtReservationTime, &QTimeEdit::timeChanged, this, rule(&frmRoomReservation::txtReservationTime_Change));
    connect(dtpEndReservationDate, &QDateEdit::dateChanged, this, rule(&frmRoomReservation::dtpEndReservationDate_Change));
    connect(dtpEndReservationTime, &QTimeEdit::timeChanged, this, rule(&frmRoomReservation::dtpEndReservationTime_Change));
}

bool frmRoomReservation::editOrCancel() const
{
    // Compared without regard to case, so "edit" counts as EDIT.
    return ReservationMode.compare(QLatin1String("EDIT"), Qt::CaseInsensitive) == 0
        || ReservationMode.compare(QLatin1String("CANCEL"), Qt::CaseInsensitive) == 0;
}

void frmRoomReservation::setPickers(QDateEdit* date, QTimeEdit* time, const QDateTime& value)
{
    // The rollback lowers the flag again when this returns, even if showMoment throws.
    const QScopedValueRollback quiet(m_settingPickers, true);
    showMoment(date, time, value);
}

void frmRoomReservation::showStoredMoment(QDateEdit* date, QTimeEdit* time, const QDateTime& stored, const QDateTime& now)
{
    if (stored.isValid()) {
        setPickers(date, time, stored);
        return;
    }
    // A moment the reservation lacks shows as no date, beside the time of the opening: a day
    // the clerk sets then goes with that time, unless the clerk sets another.
    setPickers(date, time, now);
    // Raised again because showNoDate changes the date picker too, after setPickers has already
    // lowered the flag.
    const QScopedValueRollback quiet(m_settingPickers, true);
    showNoDate(date, now.date());
}

void frmRoomReservation::Form_Load()
{
    // The window is shared and reused, so every piece of state from an earlier reservation is
    // reset before the mode is read.
    SearchPressed = false;
    m_roomToCheck = false;
    m_roomCheck = {};
    m_storedRoom.clear();
    m_start.forget();
    m_end.forget();
    m_remarks.forget();
    m_admissionType.forget();
    m_service.forget();
    if (!editOrCancel()) {
        ReservationNum.clear();
        cmdOK->setVisible(true);
        // Called before session().CurrentDate is read for both pickers.
        RefreshServerDate();
        setPickers(dtpReservationDate, txtReservationTime, session().CurrentDate);
        setPickers(dtpEndReservationDate, dtpEndReservationTime, session().CurrentDate);
        // A RoomID set by the caller fills the room box; an empty one leaves it blank.
        txtRoom->setText(RoomID);
        // Set to the canonical name, so later EDIT and CANCEL comparisons treat a new reservation
        // as NEW.
        ReservationMode = QStringLiteral("NEW");
        return;
    }

    // An edit or a revoke needs a reservation that is still open.
    if (ReservationNum.trimmed().isEmpty() || !LoadReservation()) {
        MsgBox(ReservationNum.trimmed().isEmpty() ? QStringLiteral("No reservation was chosen.") : noOpenReservation(),
               vbOKOnly | vbExclamation);
        Unload();
        return;
    }
    if (ReservationMode.compare(QLatin1String("EDIT"), Qt::CaseInsensitive) == 0) {
        cmdOK->setVisible(true);
        if (!RoomID.trimmed().isEmpty()) {
            // A room recommended for this reservation.
            txtRoom->setText(RoomID);
            optRoom->setChecked(true);
            SetRoomOrAccomodation(true);
            // The room is checked when OK is pressed, because in EDIT the room validator checks
            // nothing unless its search button was used.
            m_roomToCheck = true;
        }
        return;
    }
    // CANCEL leaves the details on show but locked; only Revoke and Cancel act.
    for (QWidget* control : std::initializer_list<QWidget*>{txtLastName, txtFirstName, txtMiddleName, optAccomodation, optRoom,
                                                            txtRoom, txtAccomodation, txtRemarks, dtpEndReservationTime,
                                                            dtpEndReservationDate})
        control->setEnabled(false);
    cmdRevoke->setVisible(true);
}

bool frmRoomReservation::LoadReservation()
{
    Recordset rs;
    QDateTime now;
    try {
        const HourglassCursor hourglass;
        rs = sessionConnection().proc(QStringLiteral("Patient_Data..sp_Adm_LoadReservation"), {ReservationNum});
        // Read together with the reservation; a moment the reservation lacks is shown with this
        // time.
        now = sessionConnection().serverNow();
    } catch (const DbError&) {
        MsgBox(QStringLiteral("There was an error in loading the data.... Please contact the system administrator for assistance."),
               vbOKOnly | vbCritical, QStringLiteral("Warning"));
        return true;
    }
    if (rs.isEmpty())
        return false;
    auto text = [&](const char* field) { return rs.textOrEmpty(QLatin1String(field)); };
    txtLastName->setText(text("LastName"));
    txtFirstName->setText(text("FirstName"));
    txtMiddleName->setText(text("MiddleName"));
    txtRoom->setText(text("RoomID"));
    txtAccomodation->setText(text("Accomodation"));
    txtRemarks->setPlainText(text("Remarks"));
    // Each keep pairs a stored value with what its control shows right after loading. holds and
    // toSave later compare the control against that pair.
    m_remarks.keep(text("Remarks"), txtRemarks->toPlainText());
    txtAdmissionType[0].setText(text("AdmissionTypeid"));
    m_admissionType.keep(text("AdmissionTypeid"), txtAdmissionType[0].text());
    txtAdmissionType[1].setText(text("AdmissionType"));
    txtService[0].setText(text("ServiceID"));
    m_service.keep(text("ServiceID"), txtService[0].text());
    txtService[1].setText(text("Service"));
    txtVarostaID->setText(text("VarostaID"));
    // The room as stored, which keepsItsRoom compares against.
    m_storedRoom = text("RoomID");
    const QDateTime start = SqlDate::read(rs.value(QStringLiteral("dateReserved")));
    showStoredMoment(dtpReservationDate, txtReservationTime, isZeroDateTime(start) ? QDateTime() : start, now);
    m_start.keep(start, pickedMoment(dtpReservationDate, txtReservationTime));
    const QDateTime end = SqlDate::read(rs.value(QStringLiteral("EnddateReserved")));
    // The end moment is shown as stored; only the start goes through isZeroDateTime.
    showStoredMoment(dtpEndReservationDate, dtpEndReservationTime, end, now);
    m_end.keep(end, pickedMoment(dtpEndReservationDate, dtpEndReservationTime));
    return true;
}

void frmRoomReservation::SetRoomOrAccomodation(bool byRoom)
{
    txtRoom->setEnabled(byRoom);
    cmdSearch[SearchRoom].setEnabled(byRoom);
    txtAccomodation->setEnabled(!byRoom);
    cmdSearch[SearchAccomodation].setEnabled(!byRoom);
    if (byRoom) {
        // The accommodation is cleared only when no room is typed, so an accommodation chosen
        // together with its room is kept.
        if (TrimmedLength(txtRoom->text()) == 0)
            txtAccomodation->clear();
        txtRoom->setFocus();
    } else {
        txtAccomodation->setFocus();
    }
}

void frmRoomReservation::cmdSearch_Click(int Index)
{
    QLineEdit* boxes[] = {txtRoom, txtAccomodation, &txtAdmissionType[0], &txtService[0]};
    QLineEdit* target = boxes[Index];
    // A disabled box, such as the room before Room is chosen, ignores its button.
    if (!target->isEnabled())
        return;
    // The flag is raised once the focus is in the box, so that it reaches that box's look-up
    // and no other.
    target->setFocus();
    // If the focus could not move into the box, the flag stays down and no look-up runs.
    if (focusWidget() != target)
        return;
    SearchPressed = true;
    // The Tab leaves the box, so its validator runs while the flag is up.
    SendTab();
}

bool frmRoomReservation::txtAccomodation_Validate()
{
    // The guard lowers the flag on every return, so it never carries over to another box.
    const auto done = qScopeGuard([this] { SearchPressed = false; });
    if (ReservationMode.compare(QLatin1String("EDIT"), Qt::CaseInsensitive) == 0 && !SearchPressed)
        return true;
    frmAccomodation& picker = FormBase::shared<frmAccomodation>();
    // The search button opens the picker with no text; leaving the box after typing passes the
    // typed text.
    picker.Accomodation = SearchPressed ? QString() : txtAccomodation->text();
    picker.Show(true);
    txtAccomodation->setText(picker.Accomodation);
    // The picker's room result replaces the room box as well, so both boxes always reflect the
    // same pick.
    txtRoom->setText(picker.RoomID());
    return true;
}

bool frmRoomReservation::keepsItsRoom(const QString& room) const
{
    // The stored room must be non-empty, and the rooms are compared trimmed and without regard to
    // case; for example, a stored "A101 " matches a typed "a101".
    return ReservationMode.compare(QLatin1String("EDIT"), Qt::CaseInsensitive) == 0 && !m_storedRoom.trimmed().isEmpty()
           && room.trimmed().compare(m_storedRoom.trimmed(), Qt::CaseInsensitive) == 0;
}

bool frmRoomReservation::checkTypedRoom()
{
    if (!sessionPatientSearch().ValidateRoom(txtRoom->text()))
        return false;
    // The room as the search found it replaces the typed text below.
    const QString room = sessionPatientSearch().Room().RoomID;
    // The room the reservation already holds: its own reservation is no other's to ask about,
    // and what the room held when it was reserved is no new decision.
    if (keepsItsRoom(room))
        m_roomCheck = {};
    else if (!CheckRoomAvailability(m_roomCheck))
        return false;
    txtRoom->setText(room);
    // A reservation holds either a room or an accommodation, so a valid room clears the
    // accommodation.
    txtAccomodation->clear();
    return true;
}

bool frmRoomReservation::txtRoom_Validate()
{
    const auto done = qScopeGuard([this] { SearchPressed = false; });
    if (ReservationMode.compare(QLatin1String("EDIT"), Qt::CaseInsensitive) == 0 && !SearchPressed)
        return true;
    if (!checkTypedRoom())
        return false;
    // Once the room is checked, OK does not check it again.
    m_roomToCheck = false;
    return true;
}

bool frmRoomReservation::txtAdmissionType_Validate()
{
    const auto done = qScopeGuard([this] { SearchPressed = false; });
    // The stored code as loaded is the reservation's own, whatever the list holds now.
    if (!SearchPressed && m_admissionType.holds(txtAdmissionType[0].text()))
        return true;
    if (TrimmedLength(txtAdmissionType[0].text()) == 0 && !SearchPressed) {
        // A blank code also clears the description.
        txtAdmissionType[1].clear();
        return true;
    }
    // An empty code lists every type; a failed or abandoned look-up keeps the focus in the box.
    if (!m_search.SearchAdmissionType(SearchPressed ? QString() : txtAdmissionType[0].text()))
        return false;
    txtAdmissionType[0].setText(m_search.code());
    txtAdmissionType[1].setText(m_search.Description());
    return true;
}

void frmRoomReservation::txtService_Validate()
{
    const auto done = qScopeGuard([this] { SearchPressed = false; });
    // A blank box, or the service code as loaded, needs no look-up.
    if (!SearchPressed && (TrimmedLength(txtService[0].text()) == 0 || m_service.holds(txtService[0].text())))
        return;
    clsCodeSearch& codes = sessionCodeSearch();
    // A look-up that finds nothing leaves both service boxes as they were.
    if (!codes.SearchListing(SearchPressed ? QString() : txtService[0].text(), clsCodeSearch::ServiceList))
        return;
    txtService[0].setText(codes.ServiceRecord.ResultCode);
    txtService[1].setText(codes.ServiceRecord.Service);
}

void frmRoomReservation::refuse(QWidget* picker, const QString& message)
{
    MsgBox(message, vbOKOnly);
    picker->setFocus();
}

bool frmRoomReservation::dtpReservationDate_Change()
{
    // True only when the date is refused. A picker without a date, or any day from the server's
    // today on, passes.
    if (holdsNoDate(dtpReservationDate) || dtpReservationDate->date() >= sessionConnection().serverNow().date())
        return false;
    refuse(dtpReservationDate, QStringLiteral("Please enter Correct Date for Reservation Date! It must higher than the Current Date"));
    return true;
}

bool frmRoomReservation::txtReservationTime_Change()
{
    const QDateTime now = sessionConnection().serverNow();
    // The time is checked only when the start day is the server's today. For example, at 14:30 a
    // start of 14:00 today is refused, while any time on a later day passes.
    if (dtpReservationDate->date() != now.date() || txtReservationTime->time() >= now.time())
        return false;
    refuse(txtReservationTime, QStringLiteral("Please enter Correct Date for Reservation Time! It must higher than the Current Time"));
    return true;
}

bool frmRoomReservation::bothDaysGiven() const
{
    // Both end checks pass when either picker holds no date.
    return !holdsNoDate(dtpReservationDate) && !holdsNoDate(dtpEndReservationDate);
}

bool frmRoomReservation::dtpEndReservationDate_Change()
{
    // An end day earlier than the start day is refused; the same day passes and goes on to the
    // time check.
    if (!bothDaysGiven() || dtpEndReservationDate->date() >= dtpReservationDate->date())
        return false;
    refuse(dtpEndReservationDate, QStringLiteral("Please enter Correct Date for End Date! It must higher than the Reservation Date"));
    return true;
}

bool frmRoomReservation::dtpEndReservationTime_Change()
{
    // Times are compared only on the same day. For example, a start at 10:00 and an end at 09:30
    // on that day are refused.
    if (!bothDaysGiven() || dtpEndReservationDate->date() != dtpReservationDate->date()
        || dtpEndReservationTime->time() >= txtReservationTime->time())
        return false;
    refuse(dtpEndReservationTime, QStringLiteral("Please enter Correct Time for End Time! It must higher than the Reservation Time"));
    return true;
}

void frmRoomReservation::Form_KeyPress(int& KeyAscii)
{
    QWidget* focus = focusWidget();
    // Only typed text is changed; keys on other controls pass as they are.
    if (!qobject_cast<QLineEdit*>(focus) && !qobject_cast<QPlainTextEdit*>(focus))
        return;
    // Enter moves on as Tab (the remarks box keeps its new line first), as the window is set up.
    if (KeyAscii == 13)
        return;
    // Apostrophes are dropped and every other character is upper-cased.
    if (KeyAscii == '\'')
        KeyAscii = 0;
    else
        KeyAscii = QChar(KeyAscii).toUpper().unicode();
}

QString frmRoomReservation::startText() const
{
    // toSave decides between the stored start and the picked moment; the result goes out in
    // SentDateTime format.
    return sentMoment(m_start.toSave(pickedMoment(dtpReservationDate, txtReservationTime)), SentDateTime);
}

QString frmRoomReservation::endText() const
{
    return sentMoment(m_end.toSave(pickedMoment(dtpEndReservationDate, dtpEndReservationTime)), SentDateTime);
}

bool frmRoomReservation::ValidateReservation()
{
    if (txtLastName->text().isEmpty() || txtFirstName->text().isEmpty()) {
        // When both names are empty, the message asks for the first name.
        MsgBox(QStringLiteral("Please enter Patient's ")
                   + (txtFirstName->text().isEmpty() ? QStringLiteral("First Name") : QStringLiteral("Last Name")),
               vbOKOnly);
        return false;
    }
    // Either a room or an accommodation is enough.
    if (txtAccomodation->text().isEmpty() && txtRoom->text().isEmpty()) {
        MsgBox(QStringLiteral("Please enter room or accomodation for the patient!"), vbOKOnly);
        return false;
    }
    return true;
}

bool frmRoomReservation::SaveReservation()
{
    // Nothing is saved in CANCEL; revoking is done by cmdRevoke_Click.
    if (ReservationMode.compare(QLatin1String("CANCEL"), Qt::CaseInsensitive) == 0)
        return true;
    const bool isNew = !editOrCancel();
    const QString start = startText();
    const QString end = endText();
    const QString room = txtRoom->text();
    QString number = ReservationNum;
    // An edit already has its number. A new reservation has one only once the draw succeeds, which
    // is how a failed draw is told apart below.
    bool numbered = !isNew;
    QString failure;
    {
        const HourglassCursor hourglass;
        Conn& conn = sessionConnection();
        try {
            // Commit is reached only after every step succeeds; a DbError skips it.
            Transaction transaction(conn);
            if (isNew) {
                number = reservationNumbers().draw(conn);
                numbered = true;
            }
            // The values are passed by position, so their order must match the procedure's
            // parameters.
            conn.proc(QStringLiteral("Patient_Data..sp_Adm_UpdateWaitingList"),
                      {number, txtLastName->text(), txtFirstName->text(), txtMiddleName->text(), room,
                       txtAccomodation->text(), session().CurrentEmployeeCode, m_remarks.toSave(txtRemarks->toPlainText()),
                       start, end,
                       txtService[0].text(), txtAdmissionType[0].text(), txtVarostaID->text()});
            // A room reserved by another reservation, which the clerk chose to take, frees it now;
            // the reservation being saved is never that one.
            if (m_roomCheck.reservationNum != number)
                RevokePendingReservation(conn, room.trimmed(), m_roomCheck);
            transaction.commit();
        } catch (const DbError& e) {
            failure = e.description();
        }
    }
    // Only a new reservation whose number draw threw gets here.
    if (!numbered) {
        // Why, too: a series that has run out gives no number however often the clerk tries.
        MsgBox(QStringLiteral("No new reservation number could be assigned.\n\n") + failure, vbOKOnly | vbCritical, QStringLiteral("Error"));
        return false;
    }
    if (!failure.isEmpty()) {
        MsgBox(failure, vbOKOnly);
        return false;
    }
    // A new reservation keeps its drawn number from here on.
    ReservationNum = number;
    return true;
}

void frmRoomReservation::cmdOK_Click()
{
    if (!ValidateReservation())
        return;
    if (m_roomToCheck) {
        // The recommended room is checked as a typed room is, questions and all.
        if (!checkTypedRoom()) {
            txtRoom->setFocus();
            return;
        }
        m_roomToCheck = false;
    }
    if (!SaveReservation())
        return;
    MsgBox(QStringLiteral("Room was successfully reserved!"), vbOKOnly | vbInformation, QStringLiteral("Notification"));
    AccountStatus().Update_LogFile(session().CurrentEmployeeCode, QLatin1String(ActivityText::ReservationSaved));
    Unload();
}

QString frmRoomReservation::noOpenReservation() const
{
    return QStringLiteral("There is no open reservation with the number %1. It may have been revoked.").arg(ReservationNum.trimmed());
}

void frmRoomReservation::cmdRevoke_Click()
{
    bool revoked = false;
    bool failed = false;
    {
        const HourglassCursor hourglass;
        Conn& conn = sessionConnection();
        try {
            Transaction transaction(conn);
            const Recordset rs = conn.proc(QStringLiteral("patient_data..sp_Adm_RevokeReservation"),
                                           {ReservationNum, session().CurrentEmployeeCode});
            // Success needs a row with a positive Revoked count; otherwise the transaction is not
            // committed.
            revoked = !rs.isEmpty() && rs.integerOr(QStringLiteral("Revoked"), 0) > 0;
            if (revoked)
                transaction.commit();
        } catch (const DbError&) {
            failed = true;
        }
    }
    // Another station revoked it, or an admission took its room, since the window opened.
    if (!revoked && !failed) {
        MsgBox(noOpenReservation(), vbOKOnly | vbExclamation);
        Unload();
        return;
    }
    // Here the database call itself failed, and the window stays open.
    if (!revoked) {
        MsgBox(QStringLiteral("There was an error in Revoking the room reservation. Please contact the system administrator for assistance"),
               vbOKOnly | vbCritical, QStringLiteral("Error"));
        return;
    }
    MsgBox(QStringLiteral("Reservation was successfully revoke"), vbOKOnly | vbInformation, QStringLiteral("Notifiication"));
    AccountStatus().Update_LogFile(session().CurrentEmployeeCode, QLatin1String(ActivityText::ReservationRevoked));
    Unload();
}

// Cancel, in every mode: back to the pending reservations, which show once this window is gone.
void frmRoomReservation::cmdExit_Click()
{
    frmPendingRoomReservation& pending = FormBase::shared<frmPendingRoomReservation>();
    // Loaded while this window is still open, so the list's rows are read before it shows.
    pending.Load();
    // If this window's close does not go through, the pending list is not shown.
    if (!Unload())
        return;
    pending.Show(false);
}
