#include "LastBedRace.h"

#include "platform/sql/Conn.h"
#include "platform/suite/DischargeRecords.h"

namespace LastBedRace {

QString save(Conn& station, const std::function<void()>& save, const std::function<void()>& whileOpen)
{
    try {
        Transaction transaction(station);
        save();
        if (whileOpen)
            whileOpen();
        transaction.commit();
    } catch (const DischargeRecords::RoomFilled& filled) {
        return filled.description();
    }
    return {};
}

} // namespace LastBedRace
