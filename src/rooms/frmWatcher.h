#pragma once

#include "core/RoomCheck.h"
#include "platform/sql/Money.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FormBase.h"

#include <QRadioButton>

class NumberSeries;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

// "Non-Patient Room Accupancy": a watcher, a companion who is not a patient, staying in the room
// of a confined patient. In admit mode the clerk enters a new watcher for the patient's admission
// and a room; in discharge mode the clerk picks one of the admission's watchers from the
// watcher pick list and records the end of the stay.
//
// The main window sets HospNumWatcher and the hand-over values WatcherDischargeMode (true:
// admit) and WatcherRoomPreset before it shows the window without waiting. The window takes its
// mode and its patient when it opens; what the main window sets while it is open changes
// nothing it saves. One shared instance: mWatcherLoaded and the room rate keep their values
// from one opening to the next, the controls start afresh at every opening.
//
// Save (or Discharge) writes the watcher in one transaction: the number drawn from the series
// "WatcherID", then sp_Adm_UpdateWatcher; or sp_Adm_DischargeWatcher. The stay's moment is
// checked again first, with the admission's row held. A failure rolls back and asks Retry or
// Cancel; what the records forbid (a moment out of the stay, an admission ended meanwhile, the
// watcher numbers run out) is told with OK alone. The checks that ask the clerk come before the
// transaction opens. A room filled meanwhile by another station is told after the rollback, and
// its question asked again.
class frmWatcher : public FormBase
{
    Q_OBJECT
public:
    frmWatcher();

    QString HospNumWatcher() const { return m_hospNumWatcher; }
    void setHospNumWatcher(const QString& value) { m_hospNumWatcher = value; }
    QString RoomID() const { return m_roomID; }
    void setRoomID(const QString& value) { m_roomID = value; }
    // True while the admission shown has a watcher who is not discharged.
    bool CheckWatcher();

    // Controls. txtPatientName 0-2, optSex 0-1 and txtRoom 1 are the patient's; txtPatientName
    // 3-5 (middle, last, first), optSex 2 (Female) and 3 (Male) and txtRoom 0 the watcher's.
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    ControlArray<QLineEdit> txtPatientName{QStringLiteral("txtPatientName")};
    ControlArray<QRadioButton> optSex{QStringLiteral("optSex")};
    ControlArray<QLineEdit> txtRoom{QStringLiteral("txtRoom")};
    QLineEdit* txtBirthDate = nullptr;
    QLineEdit* txtAge = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtIDNum = nullptr;
    QPushButton* cmdWatcherSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLineEdit* txtStation = nullptr;
    QLineEdit* txtRoomRate = nullptr;
    QLineEdit* txtRelation = nullptr;
    QDateEdit* dtpAdmDate = nullptr;
    QTimeEdit* txtAdmTime = nullptr;
    QDateEdit* dtpDcrDate = nullptr;
    QTimeEdit* txtDcrTime = nullptr;
    ControlArray<QPushButton> cmdOptions{QStringLiteral("cmdOptions")};

    // The loaders, the field lock and the date rules. A date rule answers true when it refused
    // the date, after its message.
    bool LoadWatchersPatient();
    bool LoadWatcher();
    void LockWatcherFields();
    bool ValidateAdmissionDate();
    bool ValidateDischargeDate();

    // The commands.
    void cmdSearch_Click();
    void cmdWatcherSearch_Click();
    // 0 Save or Discharge, 1 Exit.
    void cmdOptions_Click(int Index);
    // The checks before saving, in order; the first failure is shown. True when the save may go on.
    // The stay's moment comes right after the names (stayRefusal), in either mode.
    // In admit mode a room the box holds that the room check has not accepted (the focus never
    // came back to the box after a refusal) is checked last, its questions included.
    bool ValidateWatcher();
    // One attempt at the save; true when the watcher was written. A watcher without an additional
    // bed in a room whose last bed another station took since the room check raises
    // DischargeRecords::RoomFilled once the attempt has been rolled back.
    bool SaveWatcher();

    // What the window holds.
    bool admitMode() const { return m_admitMode; }
    Money roomRate() const { return mRoomRate; }
    bool watcherLoaded() const { return mWatcherLoaded; }
    bool watcherLoadFailed() const { return mWatcherLoadFailed; }
    qint64 watcherNumber() const { return mWatcherNumber; }

    // Watcher numbers: one counter drawn inside the save's transaction, continuing after the
    // highest number already saved, written without padding ("9", "10", "11").
    static const NumberSeries& watcherNumbers();

    // The rate text of an amount: a blank before a value that is not negative (the sign's
    // place), a decimal point only where there is a fraction, no grouping: 1500 gives " 1500".
    static QString RoomRateText(Money rate);

protected:
    void Form_Initialize() override;
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void showRoom(Money baseRate);
    // After a room check that took no room: the station and the rates go unless the box still
    // holds the room they belong to.
    void clearRoomNotInBox();
    // The station and the rates of no room.
    void clearRoom();
    // The room check of a typed room, or of the room list for an empty code; the room it accepts
    // is shown and remembered, and a refusal shows none beside a box that holds another text.
    bool checkRoom(const QString& code);
    bool txtRoom_Validate();
    void txtPatientName_Validate(int Index);
    QString admissionDateText() const;
    QString dischargeDateText() const;
    // The stay's moment of this mode (the admission's, or the discharge's of the watcher picked)
    // against the patient's admission, the watcher's own and the present moment: the clerk's
    // message, or empty.
    QString stayRefusal();
    bool dateRefused(const QDateEdit* picker, const char* laterMessage, const char* beforeBirthMessage,
                     const char* invalidMessage);

    QString m_hospNumWatcher;
    QString m_roomID;
    // The room the last room check accepted; empty after a refusal and at every opening.
    QString m_acceptedRoom;
    // The room whose station and rates show beside the box; empty while none does.
    QString m_roomShown;
    // What this window's last room check found and decided (the additional bed, the reservation
    // to give up), which its admit alone uses, and a refused save is told from.
    RoomCheckNote m_roomCheck;
    // The additional bed of the stay being discharged, as it was saved.
    QString m_stayAdditionalBed;
    bool m_admitMode = true;
    Money mRoomRate;
    bool mWatcherLoaded = false;
    qint64 mWatcherNumber = 0;
    bool mWatcherLoadFailed = false;
    QString m_lastFailure;
};
