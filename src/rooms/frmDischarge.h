#pragma once

#include "platform/suite/DischargeRecords.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/KeptChoice.h"
#include "platform/ui/KeptValue.h"

#include <QDateTime>
#include <QRadioButton>

#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTextEdit;
class QTimeEdit;
class QTimer;
class TextGridModel;

// "Discharge Patient" (or "Edit Discharge" for an admission already discharged): how the
// admission open in the session's admission object ends. Result and disposition come from
// option buttons, or with AllowShowNewResult from the lists of tbAdmResult and
// tbAdmDisposition. A new discharge is dated by the server's clock, which it follows while the
// window is open, or with AllowEditAdmissionDate the clerk sets the dates. An edited discharge
// shows everything it stored (its moments, how the patient went, the remarks, the receiving
// hospital, the time of death) and keeps each value the clerk leaves alone; a stored result,
// disposition or way of discharge that no button or entry holds (a site's own "Expired") is
// named beside its buttons, or stands as an entry of its own, and is saved as stored until the
// clerk chooses.
//
// Save discharges through the admission object and writes the discharge's records in one
// transaction; a failure leaves the database as it was and the window as the clerk left it. The
// dates keep to the admission and its moves: a discharge before the admission or its last
// transfer, or an admission date after its first, is refused before the transaction and again
// inside it, nothing saved.
class frmDischarge : public FormBase
{
    Q_OBJECT
public:
    frmDischarge();

    // Controls.
    QWidget* Picture1 = nullptr;
    QLabel* Label8 = nullptr;
    QFrame* Frame1 = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtIDNum = nullptr;
    QLineEdit* txtAdmStatus = nullptr;
    ControlArray<QLineEdit> txtPatientName{QStringLiteral("txtPatientName")};
    ControlArray<QRadioButton> optSex{QStringLiteral("optSex")};
    QLineEdit* txtBirthDate = nullptr;
    QLineEdit* txtAge = nullptr;
    QGroupBox* Frame2 = nullptr;
    QDateEdit* dtpAdmDate = nullptr;
    QTimeEdit* dtpAdmTime = nullptr;
    QDateEdit* dtpDcrDate = nullptr;
    QTimeEdit* dtpDcrTime = nullptr;
    QLineEdit* txtDoctorID = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLineEdit* txtDoctorName = nullptr;
    QLineEdit* txtRoom = nullptr;
    QGroupBox* Frame4 = nullptr;
    ControlArray<QRadioButton> optResults{QStringLiteral("optResults")};
    // Beside each group of buttons: a stored code none of its buttons holds.
    QLabel* lblStoredResult = nullptr;
    QLabel* lblStoredHowDischarged = nullptr;
    QLabel* lblStoredDisposition = nullptr;
    QFrame* FraResult = nullptr;
    // The codes are the lists' item data (the old hidden twin lists).
    QComboBox* cmbResult = nullptr;
    QComboBox* cmbDisposition = nullptr;
    QGroupBox* Frame3 = nullptr;
    ControlArray<QRadioButton> OptMDischarge{QStringLiteral("OptMDischarge")};
    QGroupBox* Frame5 = nullptr;
    ControlArray<QRadioButton> optDisposition{QStringLiteral("optDisposition")};
    QFrame* fraTransferred = nullptr;
    QLineEdit* txtHospID = nullptr;
    QPushButton* cmdSearchHosp = nullptr;
    QLineEdit* txtHospitalName = nullptr;
    QFrame* fraSearch = nullptr;
    QTableView* grdHosp = nullptr;
    QFrame* fraDeathDate = nullptr;
    QDateEdit* dtpDeathDate = nullptr;
    QTimeEdit* dtpDeathTime = nullptr;
    QGroupBox* fraRemarks = nullptr;
    QTextEdit* txtRemarks = nullptr;
    QCheckBox* chkRefuseDischarge = nullptr;
    ControlArray<QPushButton> cmdOptions{QStringLiteral("cmdOptions")};
    QTimer* TimerDischargeTime = nullptr;

    // The server's time as the clock last read it.
    QDateTime Transdate;

    void LoadDisposition();
    void getTime();
    // 0 Save/Discharge, 1 Exit.
    void cmdOptions_Click(int Index);
    // True while a watcher of the admission is still admitted.
    bool CheckWatcher();
    // True, after telling the clerk, while a watcher of the admission is still admitted.
    bool refusedForWatcher();
    // The entry checks; the first that fails is shown.
    bool ValidateData();
    // Copies the admission's room-status milestones.
    void UpdateRoomStatus();

    // The clerk's clicks, also run by the load for the stored choices.
    void optResults_Click(int Index);
    void optDisposition_Click(int Index);
    void cmbResult_Click();
    void cmbDisposition_Click();
    void cmdSearch_Click();
    void cmdSearchHosp_Click();
    void grdHosp_DblClick();
    // The clock's tick, for a new discharge: the server's present moment, day and time together.
    void TimerDischargeTime_Timer();
    // The codes of the list entries chosen; empty without a choice.
    QString cmbResultID() const;
    QString cmbDispositionID() const;

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyPress(int& KeyAscii) override;

private:
    void LoadResult();
    void SelectDispositionAndResult(const QString& disposition, const QString& result);
    bool txtDoctorID_Validate();
    bool dtpDcrDate_Validate();
    // The moments to save: as stored while the pickers still show them, else as the clerk set them.
    QDateTime dischargeMoment() const;
    QDateTime admissionMoment() const;
    QDateTime deathMoment() const;
    // An edited discharge's stored entries in the boxes; a new one's start empty, the time of
    // death at midnight of the discharge day.
    void showStoredEntries(const QDate& dischargeDay);
    bool editing() const { return m_editing; }
    // An edited discharge whose dates the clerk left as they were.
    bool datesAsStored() const;
    bool dischargeDateInRange() const;
    // The discharge record holds a time of death: the death frame is shown, or, with the result
    // buttons, a stored "Expired" no button holds is kept with the time of death it stored.
    bool recordsDeath() const;
    // The description a code table gives a stored code, whatever its status; empty for none.
    static QString storedDescription(const QString& table, const QString& idColumn, const QString& textColumn,
                                     const QString& code);
    // The admission date after the admission's first transfer, or the discharge before its last:
    // told, naming the transfer, and true.
    bool stayDatesRefused();
    // Tells the clerk the refusal and leaves an editable picker holding the focus.
    void refuseStayDate(const QString& refusal, QWidget* picker);
    void saveDischarge();
    // Steps after the discharge call, inside its transaction; step names what is being written.
    void writeDischargeRecords(QString& step, const QString& IDNum, const QDateTime& dischargeDate,
                               const QDateTime& admissionDate, const QDateTime& deathDate, const QString& result,
                               const QString& disposition, const QString& howDischarged);
    void clearEntries();

    TextGridModel* m_hospitals = nullptr;
    bool m_listMode = false;
    bool m_editableDates = false;
    // An admission already discharged: its discharge is edited.
    bool m_editing = false;
    // The stored moments, kept while their pickers show them as loaded; a new discharge keeps
    // none of its own.
    KeptValue<QDateTime> m_discharge;
    KeptValue<QDateTime> m_admission;
    KeptValue<QDateTime> m_death;
    KeptValue<QString> m_remarks;
    std::optional<KeptOption> m_result;
    std::optional<KeptOption> m_disposition;
    std::optional<KeptOption> m_howDischarged;
    // A stored "Expired" the result or the disposition buttons keep, with the time of death stored.
    bool m_resultKeptDeath = false;
    bool m_dispositionKeptDeath = false;
    // What an edited discharge stored besides; empty for a new discharge.
    DischargeRecords::StoredDischarge m_stored;
};
