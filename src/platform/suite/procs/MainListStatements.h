#pragma once

#include "platform/sql/Conn.h"

// The statements behind the main window's three lists, built from the procedures' arguments.
// The procedures run them and shape the rows for the grid; a benchmark runs them bare.
struct ListQuery
{
    QString sql;
    QVariantList values;
};

namespace MainListStatements {
// sp_Adm_LoadAdmission: station, accommodation, service, last name, hospital number,
// admission number, room, status filter, current discharges, card number, sort order.
ListQuery admissions(Conn& conn, const QVariantList& args);
// sp_Adm_LoadRooms: station, accommodation, room, "Y" for every room.
ListQuery roomAvailability(Conn& conn, const QVariantList& args);
// sp_adm_RoomStatus: room, station.
ListQuery roomStatus(Conn& conn, const QVariantList& args);
}
