/*
 * Binds the patient search to the open session connection and validates rooms typed on the
 * admission form. InitConnection builds the factory, admission and room objects together, so once
 * it succeeds m_conn and m_room are both set; ValidateRoom relies on that. A typed code is tried
 * first as an exact room, then as a prefix over active rooms through roomList. Several matches
 * open a pick list, whose first column carries the room code back to takeRoom.
 */
#include "platform/components/clsPatientSearch.h"

#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/sql/TextFold.h"
#include "platform/suite/DischargeRecords.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/frmPickList.h"

clsPatientSearch::clsPatientSearch() = default;
clsPatientSearch::~clsPatientSearch() = default;

// Accepts only the very session the connection string names, then probes it with a trivial query.
// Members are replaced only after the probe succeeds, so a failed call keeps any earlier binding.
// ServerName is not used.
bool clsPatientSearch::InitConnection(Conn* session, QString& ConnectionString, QString& ServerName)
{
    Q_UNUSED(ServerName)
    if (!session || session->ConnectionString() != ConnectionString)
        return false;
    try {
        session->query(QStringLiteral("SELECT 1 AS Alive"));
    } catch (const DbError&) {
        return false;
    }
    m_conn = session;
    m_patientClass = std::make_unique<clsPatientClass>(*session);
    m_admission = std::make_unique<clsAdmission>(*session);
    m_room = std::make_unique<RoomObject>(*session);
    return true;
}

const RoomObject& clsPatientSearch::Room() const
{
    if (!m_room)
        throw DbError(QStringLiteral("The patient search is not connected."));
    return *m_room;
}

// Each of the three columns is matched by prefix, and anyOf combines the conditions. The rows are
// rebuilt under display headings; the room code must stay first, since callers read column 0.
Recordset clsPatientSearch::roomList(const QString& filter)
{
    const QString typed = filter.trimmed();
    const Engine engine = m_conn->engine();
    const TextMatch any = TextMatch::anyOf({TextMatch::beginsWith(engine, QStringLiteral("R.RoomID"), typed),
                                            TextMatch::beginsWith(engine, QStringLiteral("S.Station"), typed),
                                            TextMatch::beginsWith(engine, QStringLiteral("A.Accomodation"), typed)});
    Recordset rs = m_conn->query(QStringLiteral("SELECT R.RoomID, S.Station, A.Accomodation, R.RoomStatus, ")
                                     + DischargeRecords::freeBedsOf(QStringLiteral("R"))
                                     + QStringLiteral(" AS BedsLeft, R.RoomRate "
                                     "FROM Build_File.tbCoRoom R "
                                     "LEFT JOIN Build_File.tbCoStation S ON S.StationID = R.StationID "
                                     "LEFT JOIN Build_File.tbCoAccomodation A ON A.AccomodationID = R.AccomodationID "
                                     "WHERE R.RoomStatus = 'A' AND ")
                                     + any.sql + QStringLiteral(" ORDER BY R.RoomID"),
                                 any.values);
    // The list shows the rate as an amount, whatever text the engine gives for it.
    QVector<QVariantList> rows;
    // A null BedsLeft shows as 0.
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        rows.append({rs.text(QStringLiteral("RoomID")), rs.textOrEmpty(QStringLiteral("Station")),
                     rs.textOrEmpty(QStringLiteral("Accomodation")), rs.textOrEmpty(QStringLiteral("RoomStatus")),
                     rs.integerOr(QStringLiteral("BedsLeft"), 0), rs.moneyOrZero(QStringLiteral("RoomRate")).toString(2)});
    return Recordset({QStringLiteral("Room"), QStringLiteral("Station"), QStringLiteral("Accommodation"),
                      QStringLiteral("Status"), QStringLiteral("Beds Left"), QStringLiteral("Rate")},
                     rows);
}

bool clsPatientSearch::takeRoom(QString code)
{
    return m_room->LoadRoom(code) && roomTakesPatient();
}

// The loaded room takes someone new only while it is active; the admission held keeps its own
// room whatever the room's status became.
bool clsPatientSearch::roomTakesPatient() const
{
    const RoomObject& room = *m_room;
    // For example, a room no longer active still passes while the admission held names it, because
    // its code equals the admission's room.
    if (room.Active() || (m_admission && !m_admission->Room.RoomID.isEmpty() && m_admission->Room.RoomID == room.RoomID))
        return true;
    QString text = QStringLiteral("Room %1 cannot take a patient: its status is %2").arg(room.RoomID, room.StatusName());
    if (!room.Remarks.trimmed().isEmpty())
        text += QStringLiteral(" (%1)").arg(room.Remarks.trimmed());
    MsgBox(text + QStringLiteral(". Kindly coordinate to House Keeping department."), vbOKOnly | vbInformation);
    return false;
}

bool clsPatientSearch::pickRoom(const QString& criteria)
{
    frmPickList list;
    list.setObjectName(QStringLiteral("frmRoomList"));
    if (!list.pick(QStringLiteral("Rooms"), criteria, [this](const QString& filter) { return roomList(filter); }))
        return false;
    return takeRoom(list.pickedRow().value(0));
}

bool clsPatientSearch::ValidateRoom(const QString& code)
{
    if (!m_conn)
        throw DbError(QStringLiteral("The patient search is not connected."));
    const QString typed = code.trimmed();
    if (typed.isEmpty())
        return pickRoom(typed);
    // A copy is passed so typed stays as entered, whatever LoadRoom does with its argument. An
    // exact hit bypasses roomList's active filter, so roomTakesPatient decides.
    QString exact = typed;
    if (m_room->LoadRoom(exact))
        return roomTakesPatient();
    const Recordset candidates = roomList(typed);
    if (candidates.isEmpty()) {
        MsgBox(QStringLiteral("Invalid Room!"), vbOKOnly | vbCritical);
        return false;
    }
    // A single candidate is taken without showing the list; its code is the first column.
    if (candidates.RecordCount() == 1)
        return takeRoom(candidates.value(0).toString());
    return pickRoom(typed);
}
