#include "platform/suite/Suite.h"

// What the room transfer meets besides the rooms the other demo rows bring (free wards, full
// private rooms, the defective 204, the reserved 202, the newborn in the nursery): a room
// closed by housekeeping, and a nurse station's open request that holds one patient's transfer
// back until the station processes it.
void seedTransferDemo(Conn& conn)
{
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomInRate, RoomRate, "
                                "RoomClassID, BedCapacity, BedsLeft, RoomStatus, Remarks) "
                                "VALUES ('303', '3', 'S', 200, 1500, 'S', 2, 2, 'I', 'CLOSED FOR REPAINTING')"));
    conn.execute(QStringLiteral("INSERT INTO Station.tbNurseLogBook (Hospnum, IDnum, RecordStatus, RevenueID, LoggedAt) "
                                "VALUES ('0000012', '10000012', '', 'PH', ?)"),
                 {SqlDate::bind(conn.serverNow().addSecs(-1800))});
}
