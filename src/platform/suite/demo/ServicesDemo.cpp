#include "platform/suite/Suite.h"

// The number series start empty: the first admission is 00000001, the first file 00000001.
void seedServicesDemo(Conn& conn)
{
    for (const char* series : {"IDNum", "FileNum"})
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmNumberSeries (SeriesName, LastNumber, Width) VALUES (?, 0, 8)"),
                     {QLatin1String(series)});
}
