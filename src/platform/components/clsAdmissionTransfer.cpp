// The admission object's room transfer.
#include "platform/components/clsAdmission.h"

#include "platform/sql/Conn.h"
#include "platform/suite/DischargeRecords.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace {

const QString roomLock = QStringLiteral("ROOM");

// A moment to the minute: the moves are typed to the minute, and a moment stored or read with
// seconds counts as its minute.
QDateTime toMinute(const QDateTime& moment)
{
    return moment.isValid() ? QDateTime(moment.date(), QTime(moment.time().hour(), moment.time().minute())) : QDateTime();
}

// The moment of the first row's column to the minute; invalid without a row or a moment.
QDateTime minuteOf(const Recordset& rows, const QString& column)
{
    if (rows.isEmpty() || rows.isNull(column))
        return {};
    return toMinute(rows.dateTime(column));
}

// A moment as the clerk's messages name it: 05/02/2024 09:00 AM.
QString shownMoment(const QDateTime& moment)
{
    return QLocale::c().toString(moment, QStringLiteral("MM/dd/yyyy hh:mm AP"));
}

// A refusal of a date that its moves or the clock forbid: the rule, the moment it must keep to,
// and what the clerk corrects.
QString dateRefusal(const QString& rule, const QDateTime& moment, const QString& corrected)
{
    return rule.arg(shownMoment(moment))
        + QStringLiteral(" Nothing was saved: please correct the date and time of the %1...").arg(corrected);
}

// A moment after the present one, by the server's clock read now, is refused: a stay dated
// ahead holds a bed that is not taken yet, and every correct move after it would be refused.
QString aheadOfNowRefusal(Conn& conn, const QDateTime& typed, const QString& rule, const QString& corrected)
{
    const QDateTime now = toMinute(conn.serverNow());
    return typed > now ? dateRefusal(rule, now, corrected) : QString();
}

} // namespace

QString clsAdmission::TransferOrderRefusal(const QString& IDNum, const QDateTime& transferDate)
{
    const QString key = IDNum.trimmed();
    const QDateTime admitted = minuteOf(
        m_conn.query(QStringLiteral("SELECT AdmDate FROM Patient_Data.tbPatient WHERE IDNum = ?"), {key}), QStringLiteral("AdmDate"));
    const QDateTime transferred =
        minuteOf(m_conn.query(QStringLiteral("SELECT TransferDate FROM Patient_Data.tbAdmRoomTransfer WHERE IDNum = ? "
                                             "ORDER BY TransferSeq DESC LIMIT 1"),
                              {key}),
                 QStringLiteral("TransferDate"));
    // The later of the two is the one the new move must follow.
    const bool afterTransfer = transferred.isValid() && !(admitted.isValid() && transferred < admitted);
    const QDateTime previous = afterTransfer ? transferred : admitted;
    const QDateTime typed = toMinute(transferDate);
    const QString transfer = QStringLiteral("transfer");
    if (previous.isValid() && typed < previous)
        return dateRefusal(afterTransfer ? QStringLiteral("The transfer cannot be dated before the last transfer of this admission, %1.")
                                         : QStringLiteral("The transfer cannot be dated before the admission, %1."),
                           previous, transfer);
    // A move dated ahead would keep the patient in the old room until then while the record
    // names the new one.
    return aheadOfNowRefusal(m_conn, typed, QStringLiteral("The transfer cannot be dated after the present moment, %1."), transfer);
}

QString clsAdmission::AdmissionDateRefusal(const QString& IDNum, const QDateTime& admissionDate)
{
    return stayDateRefusal(IDNum, admissionDate, StayEnd::Admission);
}

QString clsAdmission::DischargeDateRefusal(const QString& IDNum, const QDateTime& dischargeDate)
{
    return stayDateRefusal(IDNum, dischargeDate, StayEnd::Discharge);
}

void clsAdmission::ConfirmStayDates(const QString& IDNum, const QDateTime& admissionDate, const QDateTime& dischargeDate)
{
    const QString key = IDNum.trimmed();
    DischargeRecords::holdAdmission(m_conn, key);
    for (const QString& refusal : {AdmissionDateRefusal(key, admissionDate), DischargeDateRefusal(key, dischargeDate)})
        if (!refusal.isEmpty())
            throw Refusal(refusal);
}

QString clsAdmission::stayDateRefusal(const QString& IDNum, const QDateTime& moment, StayEnd end)
{
    if (!moment.isValid())
        return {};
    const QString key = IDNum.trimmed();
    const bool admission = end == StayEnd::Admission;
    const QString column = admission ? QStringLiteral("AdmDate") : QStringLiteral("DcrDate");
    const QDateTime typed = toMinute(moment);
    // A date left as stored is the admission's own, whatever older rows hold.
    const Recordset stored = m_conn.query(QStringLiteral("SELECT AdmDate, DcrDate FROM Patient_Data.tbPatient WHERE IDNum = ?"), {key});
    if (typed == minuteOf(stored, column))
        return {};
    // Never after the present moment, read when the check runs: a time later today has not come.
    if (QString ahead = aheadOfNowRefusal(m_conn, typed,
                                          admission ? QStringLiteral("The admission cannot be dated after the present moment, %1.")
                                                    : QStringLiteral("The discharge cannot be dated after the present moment, %1."),
                                          admission ? QStringLiteral("admission") : QStringLiteral("discharge"));
        !ahead.isEmpty())
        return ahead;
    // A discharge is never dated before the admission, whatever the clock or the clerk set.
    if (const QDateTime admitted = minuteOf(stored, QStringLiteral("AdmDate")); !admission && admitted.isValid() && typed < admitted)
        return dateRefusal(QStringLiteral("The discharge cannot be dated before the admission, %1."), admitted,
                           QStringLiteral("discharge"));
    // By their dates, whatever order the moves were saved in: the admission keeps before the
    // earliest, the discharge after the latest.
    const Recordset moves = m_conn.query(QStringLiteral("SELECT %1(TransferDate) AS Moment FROM Patient_Data.tbAdmRoomTransfer "
                                                        "WHERE IDNum = ?")
                                             .arg(admission ? QStringLiteral("MIN") : QStringLiteral("MAX")),
                                         {key});
    const QDateTime move = minuteOf(moves, QStringLiteral("Moment"));
    if (!move.isValid() || (admission ? typed <= move : typed >= move))
        return {};
    return admission ? dateRefusal(QStringLiteral("The admission cannot be dated after the first transfer of this admission, %1."),
                                   move, QStringLiteral("admission"))
                     : dateRefusal(QStringLiteral("The discharge cannot be dated before the last transfer of this admission, %1."),
                                   move, QStringLiteral("discharge"));
}

QString clsAdmission::WatcherAdmissionRefusal(const QString& IDNum, const QDateTime& admissionDate)
{
    const QString corrected = QStringLiteral("watcher's admission");
    const QDateTime typed = toMinute(admissionDate);
    const QDateTime patientAdmitted =
        minuteOf(m_conn.query(QStringLiteral("SELECT AdmDate FROM Patient_Data.tbPatient WHERE IDNum = ?"), {IDNum.trimmed()}),
                 QStringLiteral("AdmDate"));
    if (patientAdmitted.isValid() && typed < patientAdmitted)
        return dateRefusal(QStringLiteral("The watcher cannot be admitted before the patient's admission, %1."), patientAdmitted,
                           corrected);
    return aheadOfNowRefusal(m_conn, typed, QStringLiteral("The watcher cannot be admitted later than the present moment, %1."),
                             corrected);
}

QString clsAdmission::WatcherDischargeRefusal(const QString& watcherID, const QDateTime& dischargeDate)
{
    const QString corrected = QStringLiteral("watcher's discharge");
    const QDateTime typed = toMinute(dischargeDate);
    const QDateTime watcherAdmitted = minuteOf(
        m_conn.query(QStringLiteral("SELECT AdmDate FROM Patient_Data.tbAdmWatcherMaster WHERE watcherID = ?"), {watcherID.trimmed()}),
        QStringLiteral("AdmDate"));
    // A negative stay would count against the room and the bill.
    if (watcherAdmitted.isValid() && typed < watcherAdmitted)
        return dateRefusal(QStringLiteral("The watcher cannot be discharged before the watcher's own admission, %1."),
                           watcherAdmitted, corrected);
    return aheadOfNowRefusal(m_conn, typed, QStringLiteral("The watcher cannot be discharged later than the present moment, %1."),
                             corrected);
}

int clsAdmission::RoomTransfer(const QString& IDNum, const QString& newRoomID, const QDateTime& transferDate,
                               const QString& employeeCode, const Money& rate, const QString& additionalBedFlag)
{
    const QString key = IDNum.trimmed();
    const QString newRoom = newRoomID.trimmed();
    if (key.isEmpty() || newRoom.isEmpty() || !transferDate.isValid())
        return 0;
    return RecordLock::inTransaction(m_conn, [&]() -> int {
        ConfirmHold(key);
        const Recordset admission =
            m_conn.query(QStringLiteral("SELECT RoomID, DcrDate FROM Patient_Data.tbPatient WHERE IDNum = ?"), {key});
        if (admission.isEmpty() || !admission.isNull(QStringLiteral("DcrDate")))
            return 0;
        const QString oldRoom = admission.textOrEmpty(QStringLiteral("RoomID")).trimmed();
        if (oldRoom.compare(newRoom, Qt::CaseInsensitive) == 0)
            return 0;
        // Read again with the admission's row held: a transfer saved at another station since
        // the clerk's check is seen here, or waits for this one.
        DischargeRecords::holdAdmission(m_conn, key);
        if (const QString refusal = TransferOrderRefusal(key, transferDate); !refusal.isEmpty())
            throw Refusal(refusal);

        // The rooms this call took, given back before it answers: a refusal leaves no lock
        // behind, and the rows of a transfer stay locked by the transaction that wrote them.
        QStringList taken;
        auto giveBack = [&] {
            for (const QString& room : std::as_const(taken))
                RecordLock::release(m_conn, roomLock, room, m_owner);
        };
        // Two stations moving patients between the same two rooms take them in one order.
        QStringList rooms{newRoom};
        if (!oldRoom.isEmpty())
            rooms.append(oldRoom);
        std::sort(rooms.begin(), rooms.end());
        for (const QString& room : std::as_const(rooms)) {
            if (!RecordLock::take(m_conn, roomLock, room, m_owner).taken) {
                giveBack();
                return 0;
            }
            taken.append(room);
        }

        m_conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomID = ?, RoomRate = ?, AdditionalBed = ? "
                                      "WHERE IDNum = ?"),
                       {newRoom, rate.toVariant(), additionalBedFlag, key});
        const Recordset row = m_conn.query(
            QStringLiteral("INSERT INTO Patient_Data.tbAdmRoomTransfer (IDNum, OldRoomID, NewRoomID, TransferDate, Clerk, "
                           "RoomRate, AdditionalBed) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING TransferSeq"),
            {key, oldRoom, newRoom, SqlDate::bind(transferDate), employeeCode, rate.toVariant(), additionalBedFlag});
        // The free beds follow the server's rule for every room, both of these included.
        m_conn.proc(QStringLiteral("Patient_Data..sp_Adm_RecomputeRoom"));
        // Counted once every room is held, in the rooms' order, as the recount holds them.
        if (additionalBedFlag.trimmed() != QLatin1String("1"))
            DischargeRecords::confirmRegularBed(m_conn, newRoom);
        giveBack();
        return row.integer(QStringLiteral("TransferSeq"));
    });
}
