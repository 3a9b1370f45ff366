// The admission object's room transfer.
#include "platform/components/clsAdmission.h"

#include "platform/sql/Conn.h"

#include <QStringList>

#include <algorithm>

namespace {

const QString admissionLock = QStringLiteral("ADMISSION");
const QString roomLock = QStringLiteral("ROOM");

} // namespace

int clsAdmission::RoomTransfer(const QString& IDNum, const QString& newRoomID, const QDateTime& transferDate,
                               const QString& employeeCode, const Money& rate, const QString& additionalBedFlag)
{
    const QString key = IDNum.trimmed();
    const QString newRoom = newRoomID.trimmed();
    if (key.isEmpty() || newRoom.isEmpty() || !transferDate.isValid())
        return 0;
    return RecordLock::inTransaction(m_conn, [&]() -> int {
        const Recordset admission =
            m_conn.query(QStringLiteral("SELECT RoomID, DcrDate FROM Patient_Data.tbPatient WHERE IDNum = ?"), {key});
        if (admission.isEmpty() || !admission.isNull(QStringLiteral("DcrDate")))
            return 0;
        const QString oldRoom = admission.textOrEmpty(QStringLiteral("RoomID")).trimmed();
        if (oldRoom.compare(newRoom, Qt::CaseInsensitive) == 0)
            return 0;

        // What this call took, given back before it answers: a refusal leaves no lock behind,
        // and the rows of a transfer stay locked by the transaction that wrote them.
        QList<std::pair<QString, QString>> taken;
        auto giveBack = [&] {
            for (const auto& [kind, value] : std::as_const(taken))
                RecordLock::release(m_conn, kind, value, m_owner);
        };
        auto take = [&](const QString& kind, const QString& value) {
            if (!RecordLock::take(m_conn, kind, value, m_owner).taken)
                return false;
            // The admission this object holds stays held.
            if (!(kind == admissionLock && value == m_lockedIDNum))
                taken.append({kind, value});
            return true;
        };
        if (!take(admissionLock, key)) {
            giveBack();
            return 0;
        }
        // Two stations moving patients between the same two rooms take them in one order.
        QStringList rooms{newRoom};
        if (!oldRoom.isEmpty())
            rooms.append(oldRoom);
        std::sort(rooms.begin(), rooms.end());
        for (const QString& room : std::as_const(rooms))
            if (!take(roomLock, room)) {
                giveBack();
                return 0;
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
        giveBack();
        return row.integer(QStringLiteral("TransferSeq"));
    });
}
