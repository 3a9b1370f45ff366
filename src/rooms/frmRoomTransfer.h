#pragma once

#include "core/RoomCheck.h"
#include "platform/sql/Money.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/KeptChoice.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <optional>

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QTextEdit;
class QTimeEdit;
class clsAdmission;

// "Room Transfer": moves a confined patient from the admission's room to another. The window
// opens the admission handed over in CurrentIDNum in an admission object of its own and holds
// it until it closes, so what the main window opens meanwhile changes nothing here.
//
// The new room is checked as the focus leaves its box: the patient's own room, a room out of
// service, a full room (an additional bed at the site's factor, on the clerk's Yes) and a
// reserved room (given up by the save, on the clerk's Yes). What the check decided stays with
// this window until its save, whatever other windows check meanwhile. A room completed from what
// the clerk typed is shown before anything is saved. The rate shown is the room's plain rate,
// the additional-bed rate or, with Rooming-In, the room's rooming-in rate; it is the rate the
// save sends.
//
// Save/Transfer moves the patient, stores the reason with the transfer, the rooming-in mark and
// the transfer fee, and gives up the reservation, in one transaction: a failure anywhere leaves
// the database as it was and offers Retry. A transfer dated before the admission or its last
// transfer, or after the present moment by the server's clock (a time later today included), is
// refused, before the transaction and again inside it, and the clerk is left at the date; the
// date and time the window offers are that clock's present moment. A room
// whose last bed another station took since the check saves nothing: the clerk is told and asked
// the full room's question again.
class frmRoomTransfer : public FormBase
{
    Q_OBJECT
public:
    frmRoomTransfer();
    ~frmRoomTransfer() override;

    // Controls.
    QWidget* Picture1 = nullptr;
    QLabel* Label8 = nullptr;
    QFrame* Frame1 = nullptr;
    ControlArray<QLineEdit> txtPatientName{QStringLiteral("txtPatientName")};
    QLineEdit* txtBirthDate = nullptr;
    QLineEdit* txtAge = nullptr;
    ControlArray<QRadioButton> optSex{QStringLiteral("optSex")};
    // Names a sex on the patient record neither option holds.
    QLabel* lblStoredSex = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtIDNum = nullptr;
    QLineEdit* txtAdmStatus = nullptr;
    // 0 the old room, 1 the new room.
    ControlArray<QGroupBox> Frame3{QStringLiteral("Frame3")};
    QLineEdit* txtOldRoom = nullptr;
    QLineEdit* txtOldAccomodation = nullptr;
    QLineEdit* txtOldStation = nullptr;
    QLineEdit* txtOldRoomRate = nullptr;
    // 0 and 1 the new room's ("Not an Additional Bed", "Additional Bed"); 2 and 3 the old room's.
    ControlArray<QRadioButton> optAdditionalBed{QStringLiteral("optAdditionalBed")};
    QLineEdit* txtRoom = nullptr;
    QPushButton* cmdSearch = nullptr;
    QCheckBox* chkRoomingIn = nullptr;
    QLineEdit* txtAccomodation = nullptr;
    QLineEdit* txtStation = nullptr;
    QLineEdit* txtRoomRate = nullptr;
    QDateEdit* dtpDateTransfer = nullptr;
    QTimeEdit* dtpTimeTransfer = nullptr;
    QLineEdit* txtTransferFee = nullptr;
    QLabel* lblReason = nullptr;
    QTextEdit* txtReason = nullptr;
    // 0 Save/Transfer, 1 Exit.
    ControlArray<QPushButton> cmdOptions{QStringLiteral("cmdOptions")};

    // The plain daily rate of the room the check accepted last.
    Money NewRoomRate;
    // "1" while the new room is taken as an additional bed: the option shown, and what the
    // save sends with the rate.
    QString AdditionalBedFlag() const { return m_roomCheck.additionalBedFlag(); }

    void cmdOptions_Click(int Index);
    void cmdSearch_Click();
    void chkRoomingIn_Click();
    void optAdditionalBed_Click(int Index);

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyPress(int& KeyAscii) override;

private:
    bool txtRoom_Validate();
    bool dtpDateTransfer_Validate();
    // Checks the room (empty: the room list) as the new room; true when it is taken, after
    // which the new room's boxes and the rate show it. A refusal empties them unless the box
    // still holds the room they show.
    bool ValidateNewRoom(const QString& room);
    // The room's rooming-in rate; 0 for a room that is not found.
    Money GetRoomInRate(const QString& room);
    void showRate(const Money& rate);
    Money bedRate() const;
    void saveTransfer();
    bool feeIsValid(QString& fee, bool& toPost) const;
    // One attempt: everything the save writes, in one transaction. False when the admission
    // object refused the transfer; a failing statement raises after the rollback.
    bool writeTransfer(const QDateTime& transferDate, const QString& fee, bool postFee);
    void clearEntries();
    // The transfer's date and time offered: the present moment by the server's clock.
    void showPresentMoment();
    // After a check that took no room: the new room's boxes, bed options and rate go back to
    // as at opening unless the room box still holds the room they show.
    void clearRoomNotInBox();
    // The new room's boxes, bed options and rate as at opening: no room chosen.
    void clearNewRoom();
    // The transfer dated before the admission or its last transfer, or after the present moment:
    // the clerk is told and left at the date to correct it.
    void refuseTransferDate(const QString& refusal);

    std::unique_ptr<clsAdmission> m_admission;
    // The room the last check accepted, as stored; empty after a refusal.
    QString m_acceptedRoom;
    // The room whose accommodation, station and rate show beside the box; empty while none
    // does. A refusal that leaves that room in the box keeps them, though it accepted nothing.
    QString m_roomShown;
    // What this window's last room check found and decided (the additional bed, which a click
    // on an option changes, and the reservation to give up), which its save alone uses.
    RoomCheckNote m_roomCheck;
    // The patient's sex as the record has it; the window shows it and writes none.
    std::optional<KeptOption> m_sex;
    Money m_shownRate;
};
