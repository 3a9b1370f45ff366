#pragma once

#include "platform/sql/Recordset.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

class Conn;

// An open reservation holds its room: it is not revoked, and its end day is today or later by
// the server's date (a reservation saved without an end stays open until it is revoked). The one
// rule of the reservation lists, the recommended rooms and the reserved-room check: the
// condition on the waiting list's columns and the value it binds, the first moment of that day.
struct ReservationCondition
{
    QString sql;
    QVariantList values;
};
ReservationCondition openReservation(const QDate& serverToday);

// The reservation lists' rows: last name, first name, middle name, room, accommodation, start,
// remarks and, last, the reservation number. The start reads as "MM/dd/yyyy hh:mm AM".

// The open reservations whose last name begins with the text, as typed, by name.
Recordset loadReservationRows(Conn& conn, const QString& lastName);

// The pending reservations: the open reservations on the day of the server time now, whose last
// name begins with the text; the earliest start first. A list reads the server time once when it
// opens, so that each search is one statement.
Recordset loadPendingReservationRows(Conn& conn, const QString& lastName, const QDateTime& now);
