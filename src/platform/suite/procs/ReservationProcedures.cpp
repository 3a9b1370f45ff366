/*
 * Serves the admission reservation window: listing accommodations and their rooms, loading, saving
 * and listing reservations in Patient_Data.tbAdmWaitingList, and recommending rooms with free
 * beds. Every reservation list and the recommendation take the open rule from openReservation.
 * loadReservationRows and loadPendingReservationRows share openReservationRows and reservationRows
 * and differ only in the day used and the order. Stored values become the clerk's text after the
 * query, by column index, so each SELECT's column order and the index rewritten must stay in step.
 */
#include "platform/sql/DbError.h"
#include "platform/sql/Money.h"
#include "platform/sql/Procedures.h"
#include "platform/sql/TextFold.h"
#include "platform/suite/DischargeRecords.h"
#include "platform/suite/Suite.h"
#include "platform/suite/procs/ReservationStatements.h"

#include <QLocale>

namespace {

// The form the reservation window sends its start and end in.
const QString SentDateTime = QStringLiteral("MM/dd/yyyy HH:mm:ss");

// The C locale keeps the AM/PM marker untranslated, and with AP present "hh" is the 12-hour clock:
// a start at 14:05 reads "02:05 PM". A value SqlDate::read cannot turn into a valid moment gives
// empty text.
QString shownDateTime(const QVariant& value)
{
    const QDateTime when = SqlDate::read(value);
    return when.isValid() ? QLocale::c().toString(when, QStringLiteral("MM/dd/yyyy hh:mm AP")) : QString();
}

// Rates read as two decimals; where Money::fromVariant gives no amount, the cell is empty text.
QString shownAmount(const QVariant& value)
{
    const std::optional<Money> amount = Money::fromVariant(value);
    return amount ? amount->toString(2) : QString();
}

// Ends in "WHERE ", so each caller must append a condition. DateReserved is column 5, the one
// reservationRows rewrites, and ReservationNum comes last.
const QString reservationListSelect = QStringLiteral(
    "SELECT LastName, FirstName, MiddleName, RoomID, Accomodation, DateReserved, Remarks, ReservationNum "
    "FROM Patient_Data.tbAdmWaitingList WHERE ");

// The rows with their captions, and the start as the clerk reads it.
Recordset reservationRows(const Recordset& raw)
{
    QVector<QVariantList> rows;
    rows.reserve(raw.RecordCount());
    // Each row is copied, so only the copy's start, column 5, is replaced by its shown text.
    for (QVariantList row : raw.rows()) {
        row[5] = shownDateTime(row.at(5));
        rows << row;
    }
    // Eight captions, in the SELECT's column order.
    return Recordset({QStringLiteral("Last Name"), QStringLiteral("First Name"), QStringLiteral("Middle Name"),
                      QStringLiteral("Room"), QStringLiteral("Accomodation"), QStringLiteral("Start"),
                      QStringLiteral("Remarks"), QStringLiteral("Reservation No.")},
                     rows);
}

// The open reservations on the server's day whose last name begins with the text, in the order given.
Recordset openReservationRows(Conn& conn, const QString& lastName, const QDate& serverToday, const QString& order)
{
    const ReservationCondition open = openReservation(serverToday);
    const TextMatch name = TextMatch::beginsWith(conn.engine(), QStringLiteral("LastName"), lastName);
    // The open condition comes before the name match, and their bound values are joined in that
    // same order, so each value meets its placeholder. The order text supplies its own leading
    // space.
    return reservationRows(conn.query(reservationListSelect + open.sql + QStringLiteral(" AND ") + name.sql + order,
                                      open.values + name.values));
}

// The accommodations whose name begins with the text: the name, then the key the rooms are
// listed by.
ProcResult loadAccomodations(Conn& conn, const QVariantList& args)
{
    // Only accommodations with Status 'A' are offered; how the beginning is matched depends on the
    // connection's engine.
    const TextMatch name = TextMatch::beginsWith(conn.engine(), QStringLiteral("Accomodation"), Procedures::arg(args, 0));
    return {conn.query(QStringLiteral("SELECT Accomodation, AccomodationID FROM Build_File.tbCoAccomodation "
                                      "WHERE Status = 'A' AND ")
                           + name.sql + QStringLiteral(" ORDER BY Accomodation"),
                       name.values),
            {}};
}

// The rooms of one accommodation: status, room, station, daily rate and free beds.
ProcResult loadRoomForReservation(Conn& conn, const QVariantList& args)
{
    // The free-bed count is an SQL expression over the alias R. The accommodation key is trimmed
    // and must match exactly.
    const Recordset raw = conn.query(QStringLiteral("SELECT R.RoomStatus, R.RoomID, S.Station, R.RoomRate, ")
                                         + DischargeRecords::freeBedsOf(QStringLiteral("R"))
                                         + QStringLiteral(" AS BedsLeft FROM Build_File.tbCoRoom R "
                                                    "LEFT OUTER JOIN Build_File.tbCoStation S ON S.StationID = R.StationID "
                                                    "WHERE R.AccomodationID = ? ORDER BY R.RoomID"),
                                     {Procedures::arg(args, 0).trimmed()});
    QVector<QVariantList> rows;
    for (QVariantList row : raw.rows()) {
        // Column 3 is RoomRate, shown with two decimals.
        row[3] = shownAmount(row.at(3));
        rows << row;
    }
    return {Recordset({QStringLiteral("St"), QStringLiteral("Room"), QStringLiteral("Station"), QStringLiteral("Rate"),
                       QStringLiteral("Free Beds")},
                      rows),
            {}};
}

ProcResult loadReservations(Conn& conn, const QVariantList& args)
{
    // The server's date is read anew on every call, through loadReservationRows.
    return {loadReservationRows(conn, Procedures::arg(args, 0)), {}};
}

// One open reservation, with the descriptions of its service and admission type, found for a
// code stored in any letter case. A revoked reservation is not found.
ProcResult loadReservation(Conn& conn, const QVariantList& args)
{
    const Engine engine = conn.engine();
    // Both joins are LEFT, so a reservation whose admission type or service is missing still
    // loads, with an empty description. Status = '' excludes revoked reservations; the number is
    // bound as sent, untrimmed.
    return {conn.query(QStringLiteral("SELECT W.LastName, W.FirstName, W.MiddleName, W.RoomID, W.Accomodation, W.Remarks, "
                                      "W.AdmissionTypeID AS AdmissionTypeid, T.AdmissionType, W.ServiceID, S.Service, "
                                      "W.DateReserved AS dateReserved, W.EndDateReserved AS EnddateReserved, W.VarostaID "
                                      "FROM Patient_Data.tbAdmWaitingList W")
                           + TextFold::leftJoinOnCode(engine, "Build_File.tbCoAdmissionType T", "T.AdmissionTypeID", "W.AdmissionTypeID")
                           + TextFold::leftJoinOnCode(engine, "Build_File.tbCoService S", "S.ServiceID", "W.ServiceID")
                           + QStringLiteral(" WHERE W.Status = '' AND W.ReservationNum = ?"),
                       {Procedures::arg(args, 0)}),
            {}};
}

// The window's form, or the stored form of a moment it kept to the millisecond.
QVariant sentDateTime(const QString& text, const char* which)
{
    // A blank start or end binds an invalid QDateTime instead of raising, so a reservation can be
    // saved without one.
    if (text.trimmed().isEmpty())
        return SqlDate::bind(QDateTime());
    const QDateTime when = Procedures::sentMoment(text, SentDateTime);
    // which names "start" or "end" in the message, so the clerk knows which field to correct.
    if (!when.isValid())
        throw DbError(QStringLiteral("The reservation's %1 \"%2\" is not a date and time.").arg(QLatin1String(which), text));
    return SqlDate::bind(when);
}

// Adds the reservation under a number the table does not hold, or replaces the one it holds
// (a revoked reservation stays revoked). Values: number, last, first and middle name, room,
// accommodation, clerk, remarks, start, end, service, admission type, Varosta ID.
ProcResult updateWaitingList(Conn& conn, const QVariantList& args)
{
    auto text = [&](int n) { return Procedures::arg(args, n); };
    // The trimmed number is used for both the lookup and the write.
    const QString number = text(0).trimmed();
    if (number.isEmpty())
        throw DbError(QStringLiteral("A reservation cannot be saved without its number."));
    // Both dates are read before any statement runs, so a bad date raises before anything is
    // written. The list's order is the UPDATE's SET order; the number goes after it for the WHERE
    // and before it for the INSERT.
    const QVariantList values{text(1), text(2), text(3), text(4).trimmed(), text(5), text(6), text(7),
                              sentDateTime(text(8), "start"), sentDateTime(text(9), "end"), text(10), text(11), text(12)};
    const bool held = !conn.query(QStringLiteral("SELECT ReservationNum FROM Patient_Data.tbAdmWaitingList WHERE ReservationNum = ?"),
                                  {number})
                           .isEmpty();
    // The update never touches Status, so a revoked reservation stays revoked.
    if (held) {
        conn.execute(QStringLiteral("UPDATE Patient_Data.tbAdmWaitingList SET LastName = ?, FirstName = ?, MiddleName = ?, "
                                    "RoomID = ?, Accomodation = ?, Clerk = ?, Remarks = ?, DateReserved = ?, "
                                    "EndDateReserved = ?, ServiceID = ?, AdmissionTypeID = ?, VarostaID = ? "
                                    "WHERE ReservationNum = ?"),
                     values + QVariantList{number});
    } else {
        // A new reservation starts with Status '', which openReservation counts as open.
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, "
                                    "MiddleName, RoomID, Accomodation, Clerk, Remarks, DateReserved, EndDateReserved, "
                                    "ServiceID, AdmissionTypeID, VarostaID, Status) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
                     QVariantList{number} + values);
    }
    return {};
}

// The rooms with free beds of the reservation's accommodation, or of its room's when it names
// no accommodation: room, accommodation, station, free beds and daily rate. A room that cannot
// take the patient (defective, inactive, or held by housekeeping) is not recommended, nor is any
// room for a reservation that is no longer open.
ProcResult loadRecommendedRooms(Conn& conn, const QVariantList& args)
{
    // Only an open reservation yields a key; for any other number the room query below is bound to
    // empty text.
    const ReservationCondition open = openReservation(conn.serverNow().date());
    const Recordset reservation = conn.query(QStringLiteral("SELECT RoomID, Accomodation FROM Patient_Data.tbAdmWaitingList "
                                                            "WHERE ReservationNum = ? AND ")
                                                 + open.sql,
                                             QVariantList{Procedures::arg(args, 0)} + open.values);
    QString accomodationID;
    if (!reservation.isEmpty()) {
        // The accommodation's name is matched first; the room's accommodation is used only when
        // the reservation names none.
        const QString accomodation = reservation.textOrEmpty(QStringLiteral("Accomodation")).trimmed();
        Recordset key;
        if (!accomodation.isEmpty()) {
            const TextMatch name = TextMatch::equals(conn.engine(), QStringLiteral("Accomodation"), accomodation);
            key = conn.query(QStringLiteral("SELECT AccomodationID FROM Build_File.tbCoAccomodation WHERE ") + name.sql, name.values);
        } else {
            const TextMatch room = TextMatch::equals(conn.engine(), QStringLiteral("RoomID"),
                                                     reservation.textOrEmpty(QStringLiteral("RoomID")).trimmed());
            key = conn.query(QStringLiteral("SELECT AccomodationID FROM Build_File.tbCoRoom WHERE ") + room.sql, room.values);
        }
        // The first matching row's key is taken.
        if (!key.isEmpty())
            accomodationID = key.textOrEmpty(QStringLiteral("AccomodationID"));
    }
    // The expression is written out twice, in the select list and in the WHERE, because the WHERE
    // cannot use the BedsLeft alias.
    const QString free = DischargeRecords::freeBedsOf(QStringLiteral("R"));
    // The inner JOIN drops a room whose accommodation row is missing. Rooms with status D or I, or
    // held by housekeeping with status H, are left out.
    const Recordset raw = conn.query(QStringLiteral("SELECT R.RoomID, A.Accomodation, S.Station, ") + free
                                         + QStringLiteral(" AS BedsLeft, R.RoomRate FROM Build_File.tbCoRoom R "
                                                          "JOIN Build_File.tbCoAccomodation A ON A.AccomodationID = R.AccomodationID "
                                                          "LEFT OUTER JOIN Build_File.tbCoStation S ON S.StationID = R.StationID "
                                                          "WHERE R.AccomodationID = ? AND ")
                                         + free
                                         + QStringLiteral(" > 0 AND R.RoomStatus NOT IN ('D', 'I') AND R.HousekeepingStatus <> 'H' "
                                                          "ORDER BY R.RoomID"),
                                     {accomodationID});
    QVector<QVariantList> rows;
    for (QVariantList row : raw.rows()) {
        // Column 4 is RoomRate here.
        row[4] = shownAmount(row.at(4));
        rows << row;
    }
    return {Recordset({QStringLiteral("Room"), QStringLiteral("Accomodation"), QStringLiteral("Station"),
                       QStringLiteral("Free Beds"), QStringLiteral("Rate")},
                      rows),
            {}};
}

} // namespace

ReservationCondition openReservation(const QDate& serverToday)
{
    // The bound value is the first moment of today, so a reservation ending at any time today is
    // still open. The columns are unqualified, so the statement using the condition must read only
    // the waiting list.
    return {QStringLiteral("Status = '' AND (EndDateReserved IS NULL OR EndDateReserved >= ?)"), {SqlDate::bind(serverToday)}};
}

Recordset loadReservationRows(Conn& conn, const QString& lastName)
{
    // The cast orders reservation numbers as numbers, so "9" sorts before "10".
    return openReservationRows(conn, lastName, conn.serverNow().date(),
                               QStringLiteral(" ORDER BY LastName, FirstName, CAST(ReservationNum AS BIGINT)"));
}

Recordset loadPendingReservationRows(Conn& conn, const QString& lastName, const QDateTime& now)
{
    // Uses the caller's moment instead of asking the server, so each search is a single statement.
    return openReservationRows(conn, lastName, now.date(),
                               QStringLiteral(" ORDER BY DateReserved, CAST(ReservationNum AS BIGINT)"));
}

void registerReservationProcedures()
{
    // Every reservation procedure is registered under Patient_Data, by the name the window calls.
    const QString db = QStringLiteral("Patient_Data");
    Procedures::add(db, QStringLiteral("sp_Adm_LoadAccomodations"), loadAccomodations);
    Procedures::add(db, QStringLiteral("sp_Adm_LoadRoomforReservation"), loadRoomForReservation);
    Procedures::add(db, QStringLiteral("sp_Adm_LoadReservations"), loadReservations);
    Procedures::add(db, QStringLiteral("sp_Adm_LoadReservation"), loadReservation);
    Procedures::add(db, QStringLiteral("sp_Adm_UpdateWaitingList"), updateWaitingList);
    Procedures::add(db, QStringLiteral("sp_Adm_LoadRecommendedRooms"), loadRecommendedRooms);
}
