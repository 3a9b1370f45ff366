#pragma once

#include <QString>

// The billing component, "prjTamsel.clsBilling". The admission module only connects it.
class clsBilling
{
public:
    bool InitConnection(const QString& ConnectionString)
    {
        m_connectionString = ConnectionString;
        return !ConnectionString.isEmpty();
    }

private:
    QString m_connectionString;
};
