#pragma once

#include "platform/sql/Conn.h"

#include <QString>
#include <memory>
#include <optional>

// The current user, "Korvis_User.clsCurrentUser": the clerk's log-in and the session's one
// database connection. The clerks are Patient_Data.tbAdmUsers; a password is kept only as
// an Argon2id hash, and a clerk whose hash is still empty chooses the password at the first
// log-in. The component holds no database password: a server that asks for one gets it
// from the clerk through the prompt, and only the driver keeps it.
class clsCurrentUser
{
public:
    static constexpr int MaximumAttempts = 3;

    explicit clsCurrentUser(const QString& serverName = {});
    ~clsCurrentUser();

    // The department the log-in requires ("1", admitting); empty requires none.
    QString PasswordDeptCode;

    // Where the session connection is opened. Without a call: the per-user settings, with
    // the demo data filled in on the first start.
    void setConnectionSettings(const ConnectionSettings& settings, bool seedDemoOnFirstStart = true);

    // Opens the connection if needed and shows the log-in window; returns when the clerk has
    // logged in, cancelled or used up the attempts. Any earlier log-in ends first.
    void ShowMain();

    bool Connected() const { return m_conn != nullptr && !m_employeeCode.isEmpty(); }
    const QString& EmployeeCode() const { return m_employeeCode; }
    const QString& employeename() const { return m_employeeName; }
    Conn* sqlconnection() const { return m_conn; }

    // Asks a code and password again in the component's window, the given code filled in;
    // returns the code whose password passed, or empty text. With codeEditable false the
    // code cannot be changed.
    QString ValidateUserID(const QString& EmployeeCode, bool codeEditable = true);
    // A supervisor's code and password; true only for an active clerk marked supervisor.
    bool CheckUserSettings();
    // A code and password typed into another window: true only for an active clerk of the
    // admitting department whose password is chosen and matches. The password is wiped; the
    // clerk logged in stays the same.
    bool CheckCredentials(const QString& EmployeeCode, QString& Password);

    // The admitting department's code in the clerks' departments.
    static const QString AdmittingDeptCode;

    // The database server, and the user the report engine logs on as.
    QString ServerName() const;
    QString UserID() const { return m_employeeCode; }

protected:
    Conn* m_conn = nullptr;
    QString m_employeeCode;
    QString m_employeeName;

private:
    struct Account
    {
        QString employeeID;
        QString name;
        QString passwordHash;   // null: no password chosen yet
        bool supervisor = false;
        bool active = false;
    };

    void openConnection();
    std::optional<Account> findAccount(const QString& employeeCode);
    // Empty deptCode requires none.
    bool hasDepartment(const Account& account, const QString& deptCode);
    // The account behind a code, when its password is chosen and matches; the password is wiped.
    std::optional<Account> verifiedAccount(const QString& employeeCode, QString& password);
    // The account behind a code and password, when the password is right and the clerk active.
    std::optional<Account> checkPassword(const QString& objectName, const QString& caption, const QString& heading,
                                         const QString& presetCode, bool codeEditable);
    // One try of the log-in window.
    enum class Attempt { LoggedIn, Cancelled, Failed, Retry };
    Attempt tryLogIn();
    Attempt choosePassword(const Account& account);

    std::optional<ConnectionSettings> m_settings;
    bool m_seedDemoOnFirstStart = true;
    std::unique_ptr<Conn> m_ownedConn;
};
