// The admission object's room transfer.
#include "platform/components/clsAdmission.h"

#include "platform/sql/Conn.h"
#include "platform/suite/DischargeRecords.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace {

const QString roomLock = QStringLiteral("ROOM");

// The moment of the first row's column to the minute (the moves are typed to the minute, a moment
// stored with seconds counts as its minute); invalid without a row or a moment.
QDateTime minuteOf(const Recordset& rows, const QString& column)
{
    if (rows.isEmpty() || rows.isNull(column))
        return {};
    const QDateTime moment = rows.dateTime(column);
    return QDateTime(moment.date(), QTime(moment.time().hour(), moment.time().minute()));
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
    const QTime typed = transferDate.time();
    if (!previous.isValid() || QDateTime(transferDate.date(), QTime(typed.hour(), typed.minute())) >= previous)
        return {};
    const QString moment = QLocale::c().toString(previous, QStringLiteral("MM/dd/yyyy hh:mm AP"));
    return (afterTransfer ? QStringLiteral("The transfer cannot be dated before the last transfer of this admission, %1.")
                          : QStringLiteral("The transfer cannot be dated before the admission, %1."))
               .arg(moment)
        + QStringLiteral(" Nothing was saved: please correct the date and time of the transfer...");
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
