#pragma once

#include <QString>

class Conn;

// The current user, "Korvis_User.clsCurrentUser": the clerk's login and the session's
// one database connection.
class clsCurrentUser
{
public:
    explicit clsCurrentUser(const QString& serverName = {});
    ~clsCurrentUser();

    QString PasswordDeptCode;

    bool Connected() const { return m_conn != nullptr && !m_employeeCode.isEmpty(); }
    const QString& EmployeeCode() const { return m_employeeCode; }
    const QString& employeename() const { return m_employeeName; }
    Conn* sqlconnection() const { return m_conn; }

protected:
    Conn* m_conn = nullptr;
    QString m_employeeCode;
    QString m_employeeName;
};
