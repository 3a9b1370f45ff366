/*
 * Holds one open admission at a time. Opening looks up the admission, takes its ADMISSION lock
 * row, and only then reads its columns and patient into public fields. A one-minute timer renews
 * the lock until the admission is closed, another is opened, or the object is destroyed. Saves
 * call ConfirmHold inside their transaction before writing, and discharge and revoke use it to
 * refuse an admission this object does not hold. m_lockedIDNum is the shared state: it is set only
 * after a fully successful open, cleared before any release, and read by the timer and by
 * ConfirmHold.
 */
#include "platform/components/clsAdmission.h"

#include "platform/sql/Conn.h"
#include "platform/sql/TextFold.h"
#include "platform/suite/CompleteText.h"
#include "platform/suite/DischargeRecords.h"

#include <QSysInfo>
#include <QTimer>

#include <utility>

namespace {

// Every lock row this object takes, renews, confirms or releases carries this kind, so all those
// calls address the same rows.
const QString lockKind = QStringLiteral("ADMISSION");
// Milliseconds for QTimer: one minute, a fifth of the five-minute abandonment window, which leaves
// room for a few missed renewals before another station may take over.
constexpr int keepAliveInterval = 60 * 1000;

// The admission with its descriptions. A stored code in other letters than its table's is still
// described, as the old server compared them.
QString admissionRecord(Engine engine)
{
    // Every join is LEFT, so a missing lookup row leaves a description empty and never hides the
    // admission. The IDNum filter is bound with the stored spelling that findAdmission returns.
    return QStringLiteral(
               "SELECT p.IDNum, p.HospNum, p.AdmDate, p.DcrDate, p.HospPlan, p.AccountNum, co.Company, p.Remarks, "
               "p.MedicareType, mt.Description AS MedicareTypeName, p.RoomID, r.RoomClassID, st.Station, "
               "p.ServiceID, sv.Service, p.ReferredFrom, rf.Description AS ReferredFromName, "
               "p.AttendingDr1, d1.LastName AS Dr1Last, d1.FirstName AS Dr1First, d1.MiddleName AS Dr1Middle, "
               "p.AdmittingDr, d2.LastName AS Dr2Last, d2.FirstName AS Dr2First, d2.MiddleName AS Dr2Middle, "
               "p.AttendingDr2, d3.LastName AS Dr3Last, d3.FirstName AS Dr3First, d3.MiddleName AS Dr3Middle, "
               "p.ReferringDr, d4.LastName AS Dr4Last, d4.FirstName AS Dr4First, d4.MiddleName AS Dr4Middle, "
               "p.VIP, p2.Confidential, p.WithDrOrder, "
               "h.AdmDiagnosis, h.ChiefComplaint, h.AdmImpression, h.FinalDiagnosis, h.Procedures, "
               "p.RoomRate, p.AdditionalBed, p.Age, p.AdmittingClerk, p.DischargeClerk, p2.CreditLine, "
               "p.ResultID, rs.Result, p.DispositionID, ds.Disposition, "
               "i.InformantName, i.InformantAddress, i.InformantTelNum, i.InformantRelation, "
               "g.GuarantorName, g.GuarantorAddress, g.GuarantorTelNum, g.GuarantorEmployer "
               "FROM Patient_Data.tbPatient p "
               "LEFT JOIN Patient_Data.tbPatient2 p2 ON p2.IDNum = p.IDNum "
               "LEFT JOIN Patient_Data.tbPatientHistory h ON h.IDNum = p.IDNum "
               "LEFT JOIN Patient_Data.tbPatientInformant i ON i.IDNum = p.IDNum "
               "LEFT JOIN Patient_Data.tbPatientGuarantor g ON g.IDNum = p.IDNum "
               "LEFT JOIN Build_File.tbCoRoom r ON r.RoomID = p.RoomID "
               "LEFT JOIN Build_File.tbCoStation st ON st.StationID = r.StationID "
               "LEFT JOIN Patient_Data.tbAdmResult rs ON rs.ResultID = p.ResultID "
               "LEFT JOIN Patient_Data.tbAdmDisposition ds ON ds.DispositionID = p.DispositionID")
           + TextFold::leftJoinOnCode(engine, "Build_File.tbCoCompany co", "co.AccountNum", "p.AccountNum")
           + TextFold::leftJoinOnCode(engine, "Build_File.tbCoMedicareType mt", "mt.MedicareTypeID", "p.MedicareType")
           + TextFold::leftJoinOnCode(engine, "Build_File.tbCoService sv", "sv.ServiceID", "p.ServiceID")
           + TextFold::leftJoinOnCode(engine, "Build_File.tbCoReferredFrom rf", "rf.ReferredFromID", "p.ReferredFrom")
           + TextFold::leftJoinOnCode(engine, "Build_File.tbCoDoctor d1", "d1.DoctorID", "p.AttendingDr1")
           + TextFold::leftJoinOnCode(engine, "Build_File.tbCoDoctor d2", "d2.DoctorID", "p.AdmittingDr")
           + TextFold::leftJoinOnCode(engine, "Build_File.tbCoDoctor d3", "d3.DoctorID", "p.AttendingDr2")
           + TextFold::leftJoinOnCode(engine, "Build_File.tbCoDoctor d4", "d4.DoctorID", "p.ReferringDr")
           + QStringLiteral(" WHERE p.IDNum = ?");
}

} // namespace

// Patient shares the connection. The timer is created stopped and is started only by a successful
// open.
clsAdmission::clsAdmission(Conn& conn)
    : Patient(conn), m_conn(conn), m_owner{QSysInfo::machineHostName(), {}, 0}, m_keepAlive(std::make_unique<QTimer>())
{
    m_keepAlive->setInterval(keepAliveInterval);
    // The lambda captures this; the timer is owned by the object and stopped in the destructor, so
    // it never fires after the object is gone.
    QObject::connect(m_keepAlive.get(), &QTimer::timeout, [this] { keepAlive(); });
}

clsAdmission::~clsAdmission()
{
    // Stopped first so no later tick renews a lock that is being deleted. releaseQuietly never
    // throws, as a destructor must not.
    m_keepAlive->stop();
    releaseQuietly(m_lockedIDNum);
}

void clsAdmission::setStation(const QString& workstation, const QString& employeeCode, int logSequence)
{
    // renew and release match rows by this workstation and log sequence, so a lock taken under the
    // previous owner is no longer matched after a change; set the owner before opening.
    m_owner = {workstation, employeeCode, logSequence};
}

bool clsAdmission::OpenAdmission(const QString& IDNum, QString& HospNum)
{
    // The refusal text, old values and timer are cleared before any look-up, so a failed open
    // leaves an empty object.
    HeldByStation.clear();
    clearValues();
    m_keepAlive->stop();
    // Whatever happens to this open, the admission held before is given up.
    const QString previous = std::exchange(m_lockedIDNum, QString());
    // Names the lock this call holds, so the catch below knows what to give up.
    QString taken;
    try {
        const QString found = findAdmission(IDNum, HospNum);
        // Releasing the previous lock and taking the new one share one transaction, so they commit
        // or fail together.
        const RecordLock::Outcome lock = RecordLock::inTransaction(m_conn, [&] {
            if (!previous.isEmpty())
                deleteLock(previous);
            // An empty found gives a default Outcome, not taken and with an empty holder, so an
            // unknown admission returns false with HeldByStation empty.
            return found.isEmpty() ? RecordLock::Outcome{} : RecordLock::take(m_conn, lockKind, found, m_owner);
        });
        // Example: held at another computer WS2, HeldByStation becomes "WS2". Held by another
        // log-in on this computer WS1 with clerk E12, it becomes "WS1 (E12)".
        if (!lock.taken) {
            HeldByStation = lock.holder;
            return false;
        }
        taken = found;
        // Gone between the look-up and the lock (revoked at another station).
        if (!readAdmission(found)) {
            // taken is emptied before the delete runs, so if the delete throws, the catch does not
            // try it a second time.
            deleteLock(std::exchange(taken, QString()));
            clearValues();
            return false;
        }
        QString patientNumber = HospitalNumber;
        Patient.LoadPatient(patientNumber);
    } catch (...) {
        // A lock must not outlive the open that failed: no other station could open the
        // admission for five minutes.
        releaseQuietly(previous);
        // previous is released again because a throw inside the transaction may have undone its
        // delete; deleting a row already gone matches nothing. Both calls swallow their own
        // errors, so the original exception is the one rethrown.
        releaseQuietly(taken);
        clearValues();
        throw;
    }
    // Set only after every step has succeeded, so the timer and ConfirmHold never see a
    // half-opened admission.
    m_lockedIDNum = taken;
    m_keepAlive->start();
    // HospNum returns the stored number, which may be spelled differently from what the caller
    // passed.
    HospNum = HospitalNumber;
    return true;
}

void clsAdmission::CloseAdmission()
{
    // The timer is stopped and the key cleared before the delete, so if the delete throws, the
    // object already counts as closed and the row is left to age out.
    m_keepAlive->stop();
    HeldByStation.clear();
    clearValues();
    const QString held = std::exchange(m_lockedIDNum, QString());
    if (!held.isEmpty())
        deleteLock(held);
}

void clsAdmission::keepAlive()
{
    // A save holds the connection's transaction: the renewal waits for the next minute.
    if (m_lockedIDNum.isEmpty() || m_conn.inTransaction())
        return;
    // A false renewal means the row is another log-in's or gone. The timer stops but m_lockedIDNum
    // is kept, so the next save's ConfirmHold reports the loss.
    try {
        if (!refreshLock())
            m_keepAlive->stop();
    } catch (...) {
        // The database may answer again by the next minute; until then the lock only ages.
    }
}

void clsAdmission::ConfirmHold(const QString& IDNum)
{
    // Keys are trimmed and compared without regard to case, so " a12 " matches a held "A12". The
    // confirm itself uses the stored spelling in m_lockedIDNum.
    const QString key = IDNum.trimmed();
    const bool ours = !key.isEmpty() && key.compare(m_lockedIDNum, Qt::CaseInsensitive) == 0;
    // A key this object does not hold is never confirmed; its current holder is only looked up to
    // build the message.
    const RecordLock::Outcome hold = ours ? RecordLock::confirm(m_conn, lockKind, m_lockedIDNum, m_owner)
                                          : RecordLock::Outcome{false, RecordLock::holder(m_conn, lockKind, key, m_owner)};
    if (hold.taken)
        return;
    // Nobody holds it: this station's hold ran out (or was taken over and given up since), and
    // no other station is there to wait for.
    if (hold.holder.isEmpty())
        throw RecordLock::HeldElsewhere(QStringLiteral("Unable to save. This station's hold on the patient's record has lapsed. "
                                                       "Nothing was saved; please open the record again..."));
    // refusal appends a blank line and "In use at" with the holder, for example "WS2".
    throw RecordLock::HeldElsewhere(RecordLock::refusal(
        QStringLiteral("Unable to save. Patient's record is exclusively in use by another station! Nothing was saved; "
                       "please open the record again later..."),
        hold.holder));
}

// The admission with this number, or with an empty number the patient's open admission (the
// latest if there are several); the number as stored, empty when there is none.
QString clsAdmission::findAdmission(const QString& IDNum, const QString& HospNum)
{
    const Engine engine = m_conn.engine();
    // A number of spaces alone counts as empty and switches the search to the hospital number.
    const bool byPatient = IDNum.trimmed().isEmpty();
    const TextMatch match = byPatient ? TextMatch::equals(engine, QStringLiteral("HospNum"), HospNum.trimmed())
                                      : TextMatch::equals(engine, QStringLiteral("IDNum"), IDNum.trimmed());
    // By patient, only undischarged rows count: undated admissions sort last, then the latest
    // AdmDate, with IDNum breaking ties. Example: open rows A (undated), B, and C admitted after B
    // give C; A is returned only when it is the only open row.
    const QString sql = byPatient ? QStringLiteral("SELECT IDNum FROM Patient_Data.tbPatient WHERE DcrDate IS NULL AND ") + match.sql
                                        + QStringLiteral(" ORDER BY CASE WHEN AdmDate IS NULL THEN 1 ELSE 0 END, AdmDate DESC, "
                                                         "IDNum DESC LIMIT 1")
                                  : QStringLiteral("SELECT IDNum FROM Patient_Data.tbPatient WHERE ") + match.sql
                                        + QStringLiteral(" ORDER BY IDNum LIMIT 1");
    // ORDER BY IDNum LIMIT 1 makes the by-number look-up return a single, repeatable row should
    // the match find more than one.
    const Recordset rs = m_conn.query(sql, match.values);
    // The stored spelling is returned so that the lock row and readAdmission use one key.
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("IDNum"));
}

bool clsAdmission::readAdmission(const QString& IDNum)
{
    // A missing row here means the admission vanished after the look-up, which OpenAdmission
    // handles by releasing its new lock.
    const Recordset rs = m_conn.query(admissionRecord(m_conn.engine()), {IDNum});
    if (rs.isEmpty())
        return false;
    auto text = [&rs](const char* field) { return rs.textOrEmpty(QLatin1String(field)); };
    auto flag = [&rs](const char* field) { return !rs.isNull(QLatin1String(field)) && rs.flag(QLatin1String(field)); };
    auto date = [&rs](const char* field) { return SqlDate::read(rs.value(QLatin1String(field))); };
    auto coded = [&text](const char* code, const char* description) { return CodedValue{text(code), text(description)}; };
    auto doctor = [&text](const char* code, const char* last, const char* first, const char* middle) {
        return DoctorValue{text(code), CompleteText::name(text(last), text(first), text(middle))};
    };

    IDNumber = text("IDNum");
    HospitalNumber = text("HospNum");
    AdmissionDate = date("AdmDate");
    DischargeDate = date("DcrDate");
    Informant = {text("InformantName"), text("InformantAddress"), text("InformantTelNum"), text("InformantRelation")};
    Guarantor = {text("GuarantorName"), text("GuarantorAddress"), text("GuarantorTelNum"), text("GuarantorEmployer")};
    HospitalizationPlan = text("HospPlan");
    Account = {text("AccountNum"), text("Company")};
    Remarks = text("Remarks");
    MedicareType = coded("MedicareType", "MedicareTypeName");
    // Room carries only the code, class and station; the rate and the additional-bed mark come
    // from the admission's own columns.
    Room = {text("RoomID"), text("RoomClassID"), {text("Station")}};
    Service = coded("ServiceID", "Service");
    AttendingDoctor1 = doctor("AttendingDr1", "Dr1Last", "Dr1First", "Dr1Middle");
    AdmittingDoctor = doctor("AdmittingDr", "Dr2Last", "Dr2First", "Dr2Middle");
    AttendingDoctor2 = doctor("AttendingDr2", "Dr3Last", "Dr3First", "Dr3Middle");
    ReferringDoctor = doctor("ReferringDr", "Dr4Last", "Dr4First", "Dr4Middle");
    ReferredFrom = coded("ReferredFrom", "ReferredFromName");
    VIP = flag("VIP");
    Confidential = flag("Confidential");
    WithDrOrder = flag("WithDrOrder");
    History = {text("AdmDiagnosis"), text("ChiefComplaint"), text("AdmImpression"), text("FinalDiagnosis"),
               text("Procedures")};
    // This is the admission's stored rate (p.RoomRate), not the room's current one.
    Roomrate = rs.moneyOrZero(QStringLiteral("RoomRate"));
    additionalbed = text("AdditionalBed");
    age = text("Age");
    AdmittingClerk = text("AdmittingClerk");
    DischargeClerk = text("DischargeClerk");
    CreditLine = rs.moneyOrZero(QStringLiteral("CreditLine"));
    Condition = coded("ResultID", "Result");
    Disposition = coded("DispositionID", "Disposition");
    return true;
}

bool clsAdmission::refreshLock()
{
    // True only while this owner's row still exists under this key.
    return RecordLock::renew(m_conn, lockKind, m_lockedIDNum, m_owner);
}

void clsAdmission::deleteLock(const QString& IDNum)
{
    RecordLock::release(m_conn, lockKind, IDNum, m_owner);
}

void clsAdmission::releaseQuietly(const QString& IDNum) noexcept
{
    // An empty key means nothing was held, so no query runs.
    if (IDNum.isEmpty())
        return;
    try {
        deleteLock(IDNum);
    } catch (...) {
        // Left behind, the row ages out in five minutes, or this workstation takes it over at once.
    }
}

void clsAdmission::clearValues()
{
    // The patient is cleared too; m_lockedIDNum, HeldByStation and the timer are handled
    // separately by the callers.
    IDNumber.clear();
    HospitalNumber.clear();
    AdmissionDate = {};
    DischargeDate = {};
    Informant = {};
    Guarantor = {};
    HospitalizationPlan.clear();
    Account = {};
    Remarks.clear();
    MedicareType = {};
    Room = {};
    Service = {};
    AttendingDoctor1 = {};
    AdmittingDoctor = {};
    AttendingDoctor2 = {};
    ReferringDoctor = {};
    ReferredFrom = {};
    VIP = false;
    Confidential = false;
    WithDrOrder = false;
    History = {};
    Roomrate = {};
    additionalbed.clear();
    age.clear();
    AdmittingClerk.clear();
    DischargeClerk.clear();
    CreditLine = {};
    Condition = {};
    Disposition = {};
    Patient.clear();
}

bool clsAdmission::DischargePatient(const QString& IDNum, QDateTime& dischargeDate, QString& resultCode,
                                    QString& dispositionCode, const QString& employeeCode, const QString& roomID,
                                    const QString& doctorCode)
{
    const QString key = IDNum.trimmed();
    // A blank number or an invalid date is refused before any transaction is opened, and false is
    // returned without raising.
    if (key.isEmpty() || !dischargeDate.isValid())
        return false;
    bool correction = false;
    const bool discharged = RecordLock::inTransaction(m_conn, [&] {
        // ConfirmHold raises out of the lambda, so nothing below runs for an admission this object
        // does not hold.
        ConfirmHold(key);
        // The admission's row is held before its watchers are looked at, as a watcher's admission
        // holds it: a watcher admitted at another station meanwhile is seen here, or finds the
        // patient discharged.
        const bool watcherStays = DischargeRecords::holdAdmission(m_conn, key) && DischargeRecords::watcherStaying(m_conn, key);
        // A staying watcher makes the call return false with nothing written, and the caller sees
        // a refusal rather than an exception.
        if (watcherStays)
            return false;
        const Recordset stored =
            m_conn.query(QStringLiteral("SELECT DcrDate FROM Patient_Data.tbPatient WHERE IDNum = ?"), {key});
        if (stored.isEmpty())
            return false;
        // Read before the update, so the CASE in the SQL and the housekeeping check below agree on
        // whether this is a correction.
        correction = !stored.isNull(QStringLiteral("DcrDate"));
        // CAST gives the untyped parameters a type for the comparisons. DischargeClerk changes
        // only when the old DcrDate was null. Example: doctorCode " " trims to "" and keeps
        // AttendingDr1, while "D7" replaces it.
        m_conn.execute(
            QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = ?, ResultID = ?, DispositionID = ?, "
                           "DischargeClerk = CASE WHEN DcrDate IS NULL THEN CAST(? AS TEXT) ELSE DischargeClerk END, "
                           "AttendingDr1 = CASE WHEN CAST(? AS TEXT) = '' THEN AttendingDr1 ELSE CAST(? AS TEXT) END "
                           "WHERE IDNum = ?"),
            {SqlDate::bind(dischargeDate), resultCode, dispositionCode, employeeCode, doctorCode.trimmed(),
             doctorCode.trimmed(), key});
        // A blank roomID skips both the bed recount and the housekeeping mark.
        if (!roomID.trimmed().isEmpty()) {
            // Beds are recounted for corrections as well, since the recount reads the stored rows.
            DischargeRecords::recountBeds(m_conn, roomID.trimmed());
            if (!correction)
                m_conn.execute(QStringLiteral("UPDATE Build_File.tbCoRoom SET HousekeepingStatus = 'C' WHERE RoomID = ?"),
                               {roomID.trimmed()});
        }
        return true;
    });
    // The loaded fields follow the write only when key equals IDNumber exactly; a key in different
    // letter case leaves them as they were.
    if (discharged && key == IDNumber) {
        DischargeDate = dischargeDate;
        Condition.code = resultCode;
        Disposition.code = dispositionCode;
        if (!correction)
            DischargeClerk = employeeCode;
    }
    return discharged;
}

bool clsAdmission::RevokeAdmission()
{
    const QString key = IDNumber;
    // Keyed on the open admission, not on an argument: with nothing open, nothing is revoked and
    // false is returned.
    if (key.isEmpty())
        return false;
    return RecordLock::inTransaction(m_conn, [&] {
        ConfirmHold(key);
        // The clerk recorded for the revoke is the employee code of the lock owner set by
        // setStation.
        return DischargeRecords::revokeAdmission(m_conn, key, m_owner.employeeCode);
    });
}
