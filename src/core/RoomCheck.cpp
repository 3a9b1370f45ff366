/*
 * Checks a room the clerk picked before a save. The occupant query decides between a free bed and
 * the clerk's consent to an additional bed, and the reservation query asks about an open
 * reservation; both answers go into the caller's RoomCheckNote. The save later reads that note:
 * RevokePendingReservation cancels the accepted reservation inside the save's transaction, and
 * RoomRefusal compares the noted beds with the room now.
 */
#include "core/RoomCheck.h"

#include "core/Session.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/sql/TextFold.h"
#include "platform/ui/Prompt.h"

namespace {

// The room's beds as they stand now; empty for an unknown room.
std::optional<int> roomCheckBeds(Conn& conn, const QString& room)
{
    // TextMatch supplies the condition and its bound values for the engine in use; the code is
    // trimmed so trailing blanks still find the room.
    const TextMatch match = TextMatch::equals(conn.engine(), QStringLiteral("RoomID"), room.trimmed());
    const Recordset beds = conn.query(QStringLiteral("SELECT BedCapacity FROM Build_File.tbCoRoom WHERE ") + match.sql, match.values);
    if (beds.isEmpty())
        return std::nullopt;
    // A found room always gives a number, an unknown room nullopt; RoomRefusal relies on telling
    // the two apart.
    return beds.integerOr(QStringLiteral("BedCapacity"), 0);
}

} // namespace

bool CheckRoomAvailability(RoomCheckNote& note)
{
    const SessionValues& s = session();
    // The room the patient search last validated is checked against the held admission's room;
    // with no admission held, ownRoom is empty and every room is asked about.
    return CheckRoomAvailability(s.PatientSearch->Room().RoomID, s.Admission ? s.Admission->Room.RoomID : QString(), note);
}

bool CheckRoomAvailability(const QString& room, const QString& ownRoom, RoomCheckNote& note)
{
    Conn& conn = sessionConnection();
    bool result = true;
    // A new pick replaces whatever an earlier check of this window found and recorded.
    note = {};

    // Staying in the room the patient already holds skips the occupant question, but the
    // reservation question below still runs.
    if (ownRoom != room) {
        Recordset occupant = conn.proc(QStringLiteral("Patient_Data..sp_Adm_GetRoomStatus"), {room});
        // No occupant row: the note records the room as free with its current beds, 0 when the
        // room is unknown.
        if (occupant.RecordCount() == 0) {
            note = NoteRoomCheck(room, true, roomCheckBeds(conn, room).value_or(0));
        } else {
            const QString name = occupant.textOrEmpty(QStringLiteral("PatientName"));
            // A room of no beds is full with nobody in it.
            const QString question =
                name.isEmpty() ? QStringLiteral("Warning! The room is fully occupied, do you want an additional bed to this room?")
                               : QStringLiteral("Warning! The room is already occupied by %1 (%2). Do you want to continue?")
                                     .arg(name, occupant.textOrEmpty(QStringLiteral("IdNum")));
            if (MsgBox(question, vbYesNo | vbQuestion) == vbYes)
                note.additionalBed = true;
            else
                result = false;
        }
    }
    // AskAboutReservation is evaluated first, so the reservation question comes even after the
    // clerk refused an occupied room; the check passes only when both answers allow it.
    return AskAboutReservation(room, note) && result;
}

bool AskAboutReservation(const QString& room, RoomCheckNote& note)
{
    const Recordset reservation = sessionConnection().proc(QStringLiteral("Patient_Data..sp_Adm_LoadReservedRoom"), {room});
    if (reservation.isEmpty())
        return true;
    const QString question = QStringLiteral("This room is reserved by %1  %2 . Do you want to continue?")
                                 .arg(reservation.textOrEmpty(QStringLiteral("FirstName")),
                                      reservation.textOrEmpty(QStringLiteral("LastName")));
    if (MsgBox(question, vbYesNo | vbQuestion) != vbYes)
        return false;
    note.reservationNum = reservation.text(QStringLiteral("ReservationNum"));
    note.reservedRoom = room;
    return true;
}

RoomCheckNote NoteRoomCheck(const QString& room, bool freeBed, int bedCapacity)
{
    RoomCheckNote note;
    if (freeBed) {
        note.freeRoom = room.trimmed();
        note.bedCapacity = bedCapacity;
    }
    return note;
}

bool RoomCompletedFrom(const QString& typed, const QString& roomID)
{
    // Case and surrounding blanks are ignored, so typing "a101 " for room A101 counts as no
    // completion.
    return typed.trimmed().compare(roomID.trimmed(), Qt::CaseInsensitive) != 0;
}

bool BoxHoldsShownRoom(const QString& boxText, const QString& shownRoom)
{
    // An empty shownRoom never matches, so with no details shown this is false even for an empty
    // box.
    return !shownRoom.trimmed().isEmpty() && !RoomCompletedFrom(boxText, shownRoom);
}

QString RoomRefusal(const DischargeRecords::RoomFilled& refusal, const RoomCheckNote& note)
{
    const QString room = refusal.room();
    // Without a free-bed note for this same room (compared trimmed and case-insensitively), the
    // refusal's own text is shown.
    if (note.freeRoom.isEmpty() || note.freeRoom.compare(room.trimmed(), Qt::CaseInsensitive) != 0)
        return refusal.description();
    const std::optional<int> bedsNow = roomCheckBeds(sessionConnection(), room);
    // Example: checked with 4 beds and now 3 reads as fewer beds; still 4, or the room now
    // unknown, reads as filled.
    if (bedsNow && *bedsNow < note.bedCapacity)
        return QStringLiteral("Room %1 has fewer beds than when it was checked, and none is free now. Nothing was saved...")
            .arg(room);
    return QStringLiteral("Room %1 has been filled since it was checked. Nothing was saved...").arg(room);
}

bool RevokePendingReservation(Conn& conn, const QString& roomID, const RoomCheckNote& note)
{
    // Checked first, so a call outside a transaction throws even when the note holds nothing to
    // revoke.
    if (!conn.inTransaction())
        throw DbError(QStringLiteral("A reservation is revoked only inside the save that takes its room."));
    if (note.reservationNum.isEmpty() || note.reservedRoom != roomID)
        return false;
    conn.proc(QStringLiteral("patient_data..sp_Adm_RevokeReservation"), {note.reservationNum, session().CurrentEmployeeCode});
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
    // With four decimals, 20000.0000 becomes 20000 and 12.5000 becomes 12.5; the loop stops at the
    // point, so zeros before it stay, and 0.0000 ends as 0.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}
