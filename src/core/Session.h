#pragma once

#include <QDateTime>
#include <QString>

class Conn;

// The module-wide session values. Nothing has a value before the start routine sets it;
// tests reset them between cases.
namespace Session {

struct Values
{
    Conn* conn = nullptr;              // the session connection (Conn)
    QString CurrentEmployeeCode;
    QDateTime CurrentDate;             // the server's date and time, refreshed on demand
    QString CurrentHospNum;
    QString CurrentIDNum;
    QString AdditionalBedFlag;         // "1" when the clerk accepted an occupied room
};

Values& values();
void reset();

} // namespace Session
