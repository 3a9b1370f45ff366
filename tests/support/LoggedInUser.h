#pragma once

#include "platform/components/clsCurrentUser.h"

// The current user as the log-in window leaves it, on a connection the test opened: the clerk's
// code, name (the code when none is given) and the session connection, without a log-in.
class LoggedInUser : public clsCurrentUser
{
public:
    LoggedInUser(Conn& conn, const QString& employeeCode, const QString& employeeName = {})
    {
        m_conn = &conn;
        m_employeeCode = employeeCode;
        m_employeeName = employeeName.isEmpty() ? employeeCode : employeeName;
    }
};
