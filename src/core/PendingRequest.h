#pragma once

#include <QString>

#include <optional>

class Conn;

// Whether nurse stations still have open requests logged for the admission (a row of
// Station.tbNurseLogBook whose RecordStatus is empty text). With one, the name of the station
// of the admission's stored room, for the clerk's message; none: nullopt. A failing query, or
// an open request whose room or station is missing from the code tables, raises.
std::optional<QString> PendingRequestStation(Conn& conn, const QString& idNum);
