#pragma once

#include "platform/components/RecordLock.h"
#include "platform/components/clsPatient.h"
#include "platform/sql/Money.h"

#include <QDateTime>
#include <QString>

#include <memory>

class Conn;
class QTimer;

// The admission object handed out by the patient search: the one admission open on this
// workstation, with its patient and room. Opening takes the admission for this workstation
// alone (a row of Patient_Data.tbAdmRecordLock); the lock is given up when another admission is
// opened, by CloseAdmission and when the object goes. The holder renews its row every minute; a
// row not renewed for five minutes was left by a station that stopped and is taken over, and a
// workstation takes over its own row at once (the program was restarted there). It writes on
// the session connection, inside the caller's transaction when one is open, and shows nothing:
// its callers tell the clerk.
//
// A null column reads as empty text, a null flag as false, a null amount as 0 and a null date
// as a null QDateTime (the old object's zero).
class clsAdmission
{
public:
    explicit clsAdmission(Conn& conn);
    ~clsAdmission();
    clsAdmission(const clsAdmission&) = delete;
    clsAdmission& operator=(const clsAdmission&) = delete;

    // Whom the locks are taken for: the workstation's name, the clerk and the session's login
    // record. Set once the clerk has logged in; until then the workstation is this machine's host
    // name.
    void setStation(const QString& workstation, const QString& employeeCode, int logSequence);
    const LockOwner& station() const { return m_owner; }

    // Opens the admission with this number and its patient for this workstation alone. With an
    // empty number it opens the patient's open admission (HospNum given). False when there is no
    // such admission, or when another workstation holds it: HeldByStation then names that
    // workstation. On success HospNum holds the admission's hospital number.
    bool OpenAdmission(const QString& IDNum, QString& HospNum);
    // Gives up the admission now open, if any, and empties the values.
    void CloseAdmission();
    // The workstation whose lock refused the last OpenAdmission; empty otherwise.
    QString HeldByStation;
    // What the object's timer runs every minute: renews the lock of the open admission. It waits
    // for the next minute while a transaction is open, gives up once another station has taken
    // the admission over, and never throws (a failed renewal only lets the lock age).
    void keepAlive();
    // What every save that writes an existing admission runs first inside its transaction: the
    // lock of IDNum, the admission this object holds, is renewed there, and no other station can
    // take it over until the save ends. Raises RecordLock::HeldElsewhere, whose description is
    // the clerk's message, when the object does not hold IDNum or another log-in holds it now (a
    // hold that lapsed and was taken over since the admission was opened): the message names the
    // holder, or, when nobody holds the admission, says that this station's hold has lapsed and
    // the record must be opened again. The save's transaction then writes nothing.
    void ConfirmHold(const QString& IDNum);

    struct InformantValues
    {
        QString InformantName;
        QString InformantAddress;
        QString InformantTelNumber;
        QString InformantRelationship;
    };
    struct GuarantorValues
    {
        QString GuarantorName;
        QString GuarantorAddress;
        QString GuarantorTelNumber;
        QString GuarantorEmployer;
    };
    struct AccountValues
    {
        QString AccountNumber;
        QString Company;
    };
    struct Named
    {
        QString Description;
    };
    struct RoomRef
    {
        QString RoomID;          // empty while no admission is open
        QString RoomClassID;
        Named Station;
    };
    struct DoctorValue
    {
        QString code;
        QString CompleteName;
    };
    struct HistoryValues
    {
        QString AdmittingDiagnosis;
        QString ChiefComplaint;
        QString AdmittingImpression;
        QString FinalDiagnosis;
        QString Procedures;
    };

    QString IDNumber;
    QString HospitalNumber;
    QDateTime AdmissionDate;      // null: not yet dated
    QDateTime DischargeDate;      // null while the patient is confined
    InformantValues Informant;
    GuarantorValues Guarantor;
    QString HospitalizationPlan;  // P, C, I, O
    AccountValues Account;
    QString Remarks;
    CodedValue MedicareType;
    RoomRef Room;
    CodedValue Service;
    DoctorValue AttendingDoctor1;
    DoctorValue AdmittingDoctor;
    DoctorValue AttendingDoctor2;
    DoctorValue ReferringDoctor;
    CodedValue ReferredFrom;
    bool VIP = false;
    bool Confidential = false;
    bool WithDrOrder = false;
    HistoryValues History;
    Money Roomrate;
    QString additionalbed;        // "1": an additional bed
    QString age;
    QString AdmittingClerk;
    QString DischargeClerk;
    Money CreditLine;
    CodedValue Condition;         // the discharge result
    CodedValue Disposition;
    clsPatient Patient;

    // Discharge and revoke of the admission this object holds. Both write on the session
    // connection, inside the caller's transaction when one is open, and raise
    // RecordLock::HeldElsewhere, writing nothing, while it is not this object's to write
    // (ConfirmHold). DischargePatient records the discharge date, result, disposition,
    // discharging clerk and attending doctor (when given), frees the bed of the room and marks it
    // for cleaning; False for an unknown admission and while a watcher still stays with it, found
    // with the admission's row held. An admission already discharged is corrected, not discharged
    // again: the clerk who discharged the patient stays on record, and the room, which may have
    // been cleaned and taken since, keeps its housekeeping status. RevokeAdmission deletes the
    // admission with its own rows and frees its bed; the caller copies it for the revoke report
    // first.
    bool DischargePatient(const QString& IDNum, QDateTime& dischargeDate, QString& resultCode, QString& dispositionCode,
                          const QString& employeeCode, const QString& roomID, const QString& doctorCode);
    bool RevokeAdmission();

    // Room transfer (clsAdmissionTransfer.cpp). Moves the confined admission this object holds
    // from its stored room to newRoomID at the rate and additional-bed mark given, records the
    // move in Patient_Data.tbAdmRoomTransfer (transfer moment, clerk, rate, mark) and recounts the
    // free beds. Both rooms' "ROOM" locks are held for the caller's transaction, and the
    // admission's is confirmed there (ConfirmHold, which raises while it is not this object's).
    // Answers the new transfer row's key; 0 with nothing written while another station holds
    // either room, for an unknown or discharged admission, and for a move into the room the
    // admission is already in. A move without an additional bed into a room that has been filled
    // since the clerk's room check raises DischargeRecords::RoomFilled; a move dated before the
    // admission or its last transfer, or after the present moment (TransferOrderRefusal, read
    // with the admission's row held), raises a Refusal whose description is the clerk's message.
    int RoomTransfer(const QString& IDNum, const QString& newRoomID, const QDateTime& transferDate,
                     const QString& employeeCode, const Money& rate, const QString& additionalBedFlag);
    // A room's stays follow the moves' dates, so a transfer is never dated before the admission
    // nor before the admission's last transfer (the last saved), nor after the present moment by
    // the server's clock. Compared to the minute: the clerk's message, naming the moment in the
    // display format, or empty when it keeps to all three.
    QString TransferOrderRefusal(const QString& IDNum, const QDateTime& transferDate);
    // The same order seen from the admission's own dates, for the edits that change them: an
    // admission dated after the admission's first transfer, or a discharge dated before the
    // admission as stored or before its last transfer (by the moves' dates, whatever order they
    // were saved in), is refused. Compared to the minute; a moment equal to the stored one, and
    // an invalid one, is never refused (older rows may hold moves out of that order, and a save
    // that leaves the date alone must go through). The clerk's message, naming the moment it
    // must keep to, or empty.
    QString AdmissionDateRefusal(const QString& IDNum, const QDateTime& admissionDate);
    QString DischargeDateRefusal(const QString& IDNum, const QDateTime& dischargeDate);
    // Both checks again inside the caller's transaction, with the admission's row held: a
    // transfer saved at another station since the clerk's check is seen here, or waits for this
    // save. Raises a Refusal whose description is the clerk's message; an invalid moment is not
    // checked.
    void ConfirmStayDates(const QString& IDNum, const QDateTime& admissionDate, const QDateTime& dischargeDate);
    // A watcher's stay keeps within the patient's and to the present: a watcher is admitted no
    // earlier than the patient's admission IDNum, and discharged no earlier than the watcher's own
    // admission, each no later than the present moment by the server's clock, read at the check.
    // Compared to the minute the pickers show. The clerk's message, naming the moment to keep
    // to, or empty. Asked before a watcher's save and again inside its transaction, with the
    // admission's row held, where a patient's admission moved at another station is seen.
    QString WatcherAdmissionRefusal(const QString& IDNum, const QDateTime& admissionDate);
    QString WatcherDischargeRefusal(const QString& watcherID, const QDateTime& dischargeDate);

private:
    enum class StayEnd { Admission, Discharge };
    QString stayDateRefusal(const QString& IDNum, const QDateTime& moment, StayEnd end);
    void clearValues();
    QString findAdmission(const QString& IDNum, const QString& HospNum);
    bool readAdmission(const QString& IDNum);
    bool refreshLock();
    void deleteLock(const QString& IDNum);
    void releaseQuietly(const QString& IDNum) noexcept;

    Conn& m_conn;
    LockOwner m_owner;
    QString m_lockedIDNum;        // the admission this object holds the lock of
    std::unique_ptr<QTimer> m_keepAlive;
};
