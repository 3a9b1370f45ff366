#include "platform/suite/Suite.h"

#include <QDateTime>

// Watchers beside the one who stays with AQUINO, CORAZON: the wife who stayed two nights with
// VILLAREAL, ANTONIO and went home yesterday. New watcher numbers follow the highest one here.
void seedWatcherDemo(Conn& conn)
{
    const QDateTime now = conn.serverNow();
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWatcherMaster (watcherID, IDNum, HospNum, LastName, FirstName, "
                                "MiddleName, Sex, RoomID, Roomrate, AdmDate, AdditionalBed, Relation, DcrDate, DcrRoomID, "
                                "DcrRoomRate, DcrAdditionalBed) "
                                "VALUES ('2', '10000007', '0000007', 'VILLAREAL', 'TERESITA', 'OCAMPO', 'F', '201', 3750, ?, '0', "
                                "'WIFE', ?, '201', 3750, '0')"),
                 {SqlDate::bind(now.addDays(-3)), SqlDate::bind(now.addDays(-1))});
}
