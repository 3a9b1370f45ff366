#include "core/RoomCheck.h"

#include "core/HandOver.h"
#include "core/Session.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/sql/TextFold.h"
#include "platform/ui/Prompt.h"

bool CheckRoomAvailability()
{
    const SessionValues& s = session();
    return CheckRoomAvailability(s.PatientSearch->Room().RoomID, s.Admission ? s.Admission->Room.RoomID : QString());
}

bool CheckRoomAvailability(const QString& room, const QString& ownRoom)
{
    HandOverValues& h = handOver();
    Conn& conn = sessionConnection();
    bool result = true;
    h.AdditionalBedFlag = QStringLiteral("0");
    // A new pick replaces whatever an earlier check of this window recorded.
    h.PendingReservationNum.clear();
    h.PendingReservationRoom.clear();
    h.RoomCheckedFree.clear();

    if (ownRoom != room) {
        Recordset occupant = conn.proc(QStringLiteral("Patient_Data..sp_Adm_GetRoomStatus"), {room});
        if (occupant.RecordCount() == 0) {
            NoteRoomCheck(room, true);
        } else {
            const QString name = occupant.textOrEmpty(QStringLiteral("PatientName"));
            // A room of no beds is full with nobody in it.
            const QString question =
                name.isEmpty() ? QStringLiteral("Warning! The room is fully occupied, do you want an additional bed to this room?")
                               : QStringLiteral("Warning! The room is already occupied by %1 (%2). Do you want to continue?")
                                     .arg(name, occupant.textOrEmpty(QStringLiteral("IdNum")));
            if (MsgBox(question, vbYesNo | vbQuestion) == vbYes)
                h.AdditionalBedFlag = QStringLiteral("1");
            else
                result = false;
        }
    }

    Recordset reservation = conn.proc(QStringLiteral("Patient_Data..sp_Adm_LoadReservedRoom"), {room});
    if (!reservation.eof()) {
        const QString question = QStringLiteral("This room is reserved by %1  %2 . Do you want to continue?")
                                     .arg(reservation.textOrEmpty(QStringLiteral("FirstName")),
                                          reservation.textOrEmpty(QStringLiteral("LastName")));
        if (MsgBox(question, vbYesNo | vbQuestion) == vbYes) {
            h.PendingReservationNum = reservation.text(QStringLiteral("ReservationNum"));
            h.PendingReservationRoom = room;
            h.ReservationRevoked = true;
        } else {
            result = false;
        }
    }
    return result;
}

void NoteRoomCheck(const QString& room, bool freeBed)
{
    handOver().RoomCheckedFree = freeBed ? room.trimmed() : QString();
}

QString RoomRefusal(const DischargeRecords::RoomFilled& refusal)
{
    if (handOver().RoomCheckedFree.compare(refusal.room().trimmed(), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Room %1 has just been filled at another station. Nothing was saved...").arg(refusal.room());
    return refusal.description();
}

bool RevokePendingReservation(Conn& conn, const QString& roomID)
{
    if (!conn.inTransaction())
        throw DbError(QStringLiteral("A reservation is revoked only inside the save that takes its room."));
    HandOverValues& h = handOver();
    const QString number = std::exchange(h.PendingReservationNum, QString());
    const QString reservedRoom = std::exchange(h.PendingReservationRoom, QString());
    if (number.isEmpty() || reservedRoom != roomID)
        return false;
    conn.proc(QStringLiteral("patient_data..sp_Adm_RevokeReservation"), {number, session().CurrentEmployeeCode});
    return true;
}

Money GetOriginalRoomRate(const QString& RoomID)
{
    Recordset rs = sessionConnection().proc(QStringLiteral("Patient_Data..sp_Adm_CheckOriginalPrice"), {RoomID});
    return rs.isEmpty() ? Money() : rs.moneyOrZero(QStringLiteral("Roomrate"));
}

QString GetRoomCreditLimit(const QString& RoomID)
{
    Conn& conn = sessionConnection();
    const TextMatch room = TextMatch::equals(conn.engine(), QStringLiteral("R.RoomID"), RoomID);
    Recordset rs = conn.query(QStringLiteral("SELECT A.CreditLimitRate AS CreditLimit FROM Build_File.tbCoRoom R "
                                             "LEFT OUTER JOIN Build_File.tbCoAccomodation A "
                                             "ON R.AccomodationID = A.AccomodationID WHERE ")
                                  + room.sql,
                              room.values);
    if (rs.isEmpty())
        return {};
    // As the old program turned an amount into text: no trailing zeros, no decimal point
    // without decimals.
    QString text = rs.moneyOrZero(QStringLiteral("CreditLimit")).toString(4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}
