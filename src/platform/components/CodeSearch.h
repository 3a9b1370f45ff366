#pragma once

#include <QString>

class Conn;

// The code search, "Quillet.clsCodeSearch": look-ups in the suite's code tables.
class clsCodeSearch
{
public:
    // Set up once at start-up.
    QString MTS_Server;
    bool SearchMode = false;
    void Initialize_Classes() { m_initialized = true; }
    Conn* Connection = nullptr;
    QString CompanyName;

protected:
    bool m_initialized = false;
};
