#pragma once

#include "platform/sql/Recordset.h"

#include <QDateTime>
#include <QString>

class Conn;

// The reservation lists' rows: last name, first name, middle name, room, accommodation, start,
// remarks and, last, the reservation number. The start reads as "MM/dd/yyyy hh:mm AM".

// The open reservations (not revoked) whose last name begins with the text, as typed.
Recordset loadReservationRows(Conn& conn, const QString& lastName);

// The pending reservations: open, and not past their end at the server time now (or without an
// end), whose last name begins with the text; the earliest start first. A list reads the server
// time once when it opens, so that each search is one statement.
Recordset loadPendingReservationRows(Conn& conn, const QString& lastName, const QDateTime& now);
