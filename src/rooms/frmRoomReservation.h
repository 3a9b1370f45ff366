#pragma once

#include "core/RoomCheck.h"
#include "core/clsSearch.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/KeptValue.h"

#include <QDateTime>

class NumberSeries;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;

// "Room Reservattion": a reservation of a room, or of an accommodation (a kind of room), for a
// person expected to be admitted. The clerk enters the names, an admission type, a service and a
// Varosta ID, chooses a room or an accommodation, the start and the end, and remarks.
//
// One shared instance (FormBase::shared<frmRoomReservation>()). The caller sets ReservationMode
// and, as the mode needs, RoomID or ReservationNum, then shows it:
//   "NEW"    a new reservation; RoomID is a room chosen beforehand (the vacated room of a
//            discharge order) or empty. Any mode other than "EDIT" and "CANCEL" opens as "NEW".
//   "EDIT"   the reservation ReservationNum, loaded to be changed. A RoomID handed in with it is
//            a room recommended for the reservation: it stands in the room box with Room chosen
//            and is checked at OK as a typed room is. What the clerk leaves as loaded is saved
//            as stored (the start and end to the millisecond, the remarks' line ends, the
//            endorsement and service codes as spelled, without their look-ups), a start or an
//            end the reservation lacks shows as "no date" and stays so until the clerk sets a
//            day, and a room that stays the one the reservation holds is not checked.
//   "CANCEL" the reservation ReservationNum, loaded with most fields locked, to be revoked.
// An edit or a revoke of a number that holds no open reservation is told to the clerk, and the
// window closes at once.
//
// OK saves in one transaction: a new reservation draws its number from the series
// "ReservationNum", then sp_Adm_UpdateWaitingList, then the revoke of a reservation the room
// check was told to give up. Revoke runs sp_Adm_RevokeReservation in its own transaction.
// Cancel (or Escape) always ends in the pending reservation list.
class frmRoomReservation : public FormBase
{
    Q_OBJECT
public:
    explicit frmRoomReservation(QWidget* parent = nullptr);

    // Whether the clerk may open the window in a mode: the right of the Room Reservation menu's
    // command for that mode (New, Edit or Cancel Reservation), as the main window grants it.
    // Every road into a mode other than the menu's own asks this first.
    static bool modeGranted(const QString& mode);

    // Set by the caller before each showing; kept from one showing to the next.
    QString ReservationMode;
    QString RoomID;
    QString ReservationNum;
    // Set by a search button, read and cleared by its box's look-up.
    bool SearchPressed = false;

    // Controls.
    QLabel* Picture1 = nullptr;
    QGroupBox* fraName = nullptr;
    QGroupBox* fraRoomType = nullptr;
    QGroupBox* fraDates = nullptr;
    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtMiddleName = nullptr;
    QRadioButton* optAccomodation = nullptr;
    QLineEdit* txtAccomodation = nullptr;
    QRadioButton* optRoom = nullptr;
    QLineEdit* txtRoom = nullptr;
    // 0 room, 1 accommodation, 2 admission type, 3 service.
    ControlArray<QPushButton> cmdSearch{QStringLiteral("cmdSearch")};
    QDateEdit* dtpReservationDate = nullptr;
    QTimeEdit* txtReservationTime = nullptr;
    QPlainTextEdit* txtRemarks = nullptr;
    QDateEdit* dtpEndReservationDate = nullptr;
    QTimeEdit* dtpEndReservationTime = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdRevoke = nullptr;
    QPushButton* cmdExit = nullptr;
    // 0 the code, 1 its description.
    ControlArray<QLineEdit> txtAdmissionType{QStringLiteral("txtAdmissionType")};
    ControlArray<QLineEdit> txtService{QStringLiteral("txtService")};
    QLineEdit* txtVarostaID = nullptr;

    // The commands.
    void cmdOK_Click();
    void cmdRevoke_Click();
    void cmdExit_Click();
    void cmdSearch_Click(int Index);

    // The checks before saving; true when the entries may be saved.
    bool ValidateReservation();
    // One save in one transaction; true when it was committed.
    bool SaveReservation();
    // Fills the window from the stored reservation. False only when no open reservation has the
    // number; a load that fails has told the clerk and leaves the window open as it is.
    bool LoadReservation();

    // The start and the end as the save sends them: "MM/dd/yyyy HH:mm:ss"; an edit's stored
    // moment while its pickers still show it (empty for none).
    QString startText() const;
    QString endText() const;

    // Reservation numbers: one counter drawn inside the save's transaction, continuing after the
    // highest number already stored, written without padding ("9", "10", "11").
    static const NumberSeries& reservationNumbers();

protected:
    void Form_Load() override;
    void Form_KeyPress(int& KeyAscii) override;

private:
    // Told when the window's reservation is no longer open.
    QString noOpenReservation() const;
    void SetRoomOrAccomodation(bool byRoom);
    bool txtAccomodation_Validate();
    bool txtRoom_Validate();
    bool txtAdmissionType_Validate();
    void txtService_Validate();
    // The room box's room through the patient search and the shared room check; on success the
    // box shows the accepted room and the accommodation box is emptied.
    bool checkTypedRoom();
    // The four date and time rules; each answers whether it refused, after its message. The
    // start is compared with the server's clock as it reads when the rule runs; an end with a
    // start that holds no date, or without one, is compared with nothing.
    bool dtpReservationDate_Change();
    bool txtReservationTime_Change();
    bool dtpEndReservationDate_Change();
    bool dtpEndReservationTime_Change();
    void refuse(QWidget* picker, const QString& message);
    bool bothDaysGiven() const;
    void setPickers(QDateEdit* date, QTimeEdit* time, const QDateTime& value);
    // A stored moment in its pickers, or, for none, no date beside the time `now`.
    void showStoredMoment(QDateEdit* date, QTimeEdit* time, const QDateTime& stored, const QDateTime& now);
    bool editOrCancel() const;
    // Whether an edit keeps the room the stored reservation holds: no room decision is made then.
    bool keepsItsRoom(const QString& room) const;

    clsSearch m_search;
    // True while the window itself sets a picker: the date rules answer the clerk's changes only.
    bool m_settingPickers = false;
    // A room handed in with an edit: checked as a typed room before the save.
    bool m_roomToCheck = false;
    // What this window's last room check decided: another reservation of the room that the
    // clerk chose to take, given up by this window's save.
    RoomCheckNote m_roomCheck;
    // What an edit loaded: the room it holds, and the values saved back as stored while the
    // window still shows them as loaded.
    QString m_storedRoom;
    KeptValue<QDateTime> m_start;
    KeptValue<QDateTime> m_end;
    KeptValue<QString> m_remarks;
    // The stored codes as loaded: left so, they pass without their look-ups and are saved as
    // stored, in their letter case, also where the code list no longer holds them.
    KeptValue<QString> m_admissionType;
    KeptValue<QString> m_service;
};
