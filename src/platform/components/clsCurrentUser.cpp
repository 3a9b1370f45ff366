/*
 * Logs a clerk in against the admission users table and later re-checks passwords for
 * confirmations and supervisor approval. openConnection opens the suite database once, and every
 * other method reads or writes through m_conn. ShowMain drives tryLogIn until success, cancel or
 * too many failures. An account with no stored password hash is a first log-in and goes to
 * choosePassword. checkPassword, CheckCredentials and ValidateUserID share verifiedAccount, which
 * refuses first-log-in accounts and wipes the typed password. m_employeeCode and m_employeeName
 * are set only on a successful log-in.
 */
#include "platform/components/clsCurrentUser.h"

#include "platform/suite/PasswordHash.h"
#include "platform/components/frmNewPassword.h"
#include "platform/components/frmUserLogin.h"
#include "platform/sql/DbError.h"
#include "platform/sql/TextFold.h"
#include "platform/suite/Suite.h"
#include "platform/ui/Prompt.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace {

// Translations are looked up under the context "clsCurrentUser", so every message here shares one
// group.
QString tr(const char* text)
{
    return QCoreApplication::translate("clsCurrentUser", text);
}

} // namespace

const QString clsCurrentUser::AdmittingDeptCode = QStringLiteral("1");

clsCurrentUser::clsCurrentUser(const QString&)
{
}

clsCurrentUser::~clsCurrentUser() = default;

void clsCurrentUser::setConnectionSettings(const ConnectionSettings& settings, bool seedDemoOnFirstStart)
{
    m_settings = settings;
    m_seedDemoOnFirstStart = seedDemoOnFirstStart;
}

void clsCurrentUser::openConnection()
{
    // A connection already held is kept, so repeated log-ins do not reopen the database.
    if (m_conn)
        return;
    // Settings given through setConnectionSettings take precedence; otherwise the user's stored
    // settings are read.
    ConnectionSettings settings = m_settings ? *m_settings : ConnectionSettings::fromUserSettings();
    if (!settings.askPassword) {
        const QString user = settings.user;
        // The user name is copied into the lambda, so the prompt does not depend on the settings
        // object outliving it.
        settings.askPassword = [user]() {
            return prompt().InputBox(tr("Password of the database user %1:").arg(user), tr("Database log-on"), {}, true);
        };
    }
    m_ownedConn = Suite::open(settings);
    // Demo data is written only when asked for and only into a suite that Suite::isEmpty reports
    // as empty, so an existing database is left as it is.
    if (m_seedDemoOnFirstStart && Suite::isEmpty(*m_ownedConn))
        Suite::seedDemoData(*m_ownedConn);
    m_conn = m_ownedConn.get();
}

std::optional<clsCurrentUser::Account> clsCurrentUser::findAccount(const QString& employeeCode)
{
    // The code as the clerk typed it, in any letter case; the account keeps the stored spelling.
    const TextMatch code = TextMatch::equals(m_conn->engine(), QStringLiteral("EmployeeID"), employeeCode);
    Recordset rs = m_conn->query(QStringLiteral("SELECT EmployeeID, PasswordHash, IsSupervisor, Active "
                                                "FROM Patient_Data.tbAdmUsers WHERE ")
                                     + code.sql,
                                 code.values);
    if (rs.isEmpty())
        return std::nullopt;
    Account account;
    account.employeeID = rs.text(QStringLiteral("EmployeeID"));
    // A NULL hash stays a null QString, which marks the account as never having chosen a password.
    account.passwordHash = rs.value(QStringLiteral("PasswordHash")).isNull() ? QString()
                                                                               : rs.text(QStringLiteral("PasswordHash"));
    account.supervisor = rs.flag(QStringLiteral("IsSupervisor"));
    account.active = rs.flag(QStringLiteral("Active"));
    Recordset name = m_conn->proc(QStringLiteral("Patient_Data..sp_Adm_GetClerkName"), {account.employeeID});
    // Without a name row the employee code stands in as the display name.
    account.name = name.isEmpty() ? account.employeeID : name.textOrEmpty(QStringLiteral("employeename"));
    return account;
}

bool clsCurrentUser::hasDepartment(const Account& account, const QString& deptCode)
{
    // An empty department code means no department is required.
    if (deptCode.isEmpty())
        return true;
    const TextMatch employee = TextMatch::equals(m_conn->engine(), QStringLiteral("EmployeeID"), account.employeeID);
    const TextMatch department = TextMatch::equals(m_conn->engine(), QStringLiteral("DeptCode"), deptCode);
    return !m_conn
                ->query(QStringLiteral("SELECT 1 AS Found FROM Patient_Data.tbAdmUserDepartment WHERE ") + employee.sql
                            + QStringLiteral(" AND ") + department.sql,
                        employee.values + department.values)
                .isEmpty();
}

void clsCurrentUser::ShowMain()
{
    // Cleared first, so a cancelled or failed run leaves no clerk logged in.
    m_employeeCode.clear();
    m_employeeName.clear();
    openConnection();
    // Only Failed counts towards MaximumAttempts; Retry, after a cancelled or lost password
    // choice, loops without counting.
    for (int failures = 0; failures < MaximumAttempts;) {
        switch (tryLogIn()) {
        case Attempt::LoggedIn:
        case Attempt::Cancelled:
            return;
        case Attempt::Failed:
            ++failures;
            break;
        case Attempt::Retry:
            break;
        }
    }
    MsgBox(tr("Too many failed log-in attempts."), vbCritical);
}

clsCurrentUser::Attempt clsCurrentUser::tryLogIn()
{
    frmUserLogin window(QStringLiteral("frmLogin"), tr("KORVIS log-in"),
                        tr("Please type your employee code and your password."));
    if (prompt().runModal(window) != QDialog::Accepted)
        return Attempt::Cancelled;
    const QString code = window.employeeCode();
    QString password = window.takePassword();

    const auto account = findAccount(code);
    // An unknown code and a wrong password get the same answer, so that codes cannot be guessed.
    const bool firstLogIn = account && account->passwordHash.isNull();
    const bool passed = account && !firstLogIn && PasswordHash::verify(account->passwordHash, password);
    // Wiped right after the check, whatever its result, so the plain text is not kept.
    PasswordHash::wipe(password);
    if (!account || (!firstLogIn && !passed)) {
        MsgBox(tr("Wrong employee code or password. Please try again."), vbExclamation);
        return Attempt::Failed;
    }
    // The inactive and department checks run before choosePassword, so a first log-in still needs
    // an active account with access.
    if (!account->active) {
        MsgBox(tr("The user %1 is inactive and cannot log in. Please see your supervisor.").arg(account->employeeID),
               vbExclamation);
        return Attempt::Failed;
    }
    if (!hasDepartment(*account, PasswordDeptCode)) {
        MsgBox(tr("The user %1 has no access to this department.").arg(account->employeeID), vbExclamation);
        return Attempt::Failed;
    }
    if (firstLogIn)
        return choosePassword(*account);
    m_employeeCode = account->employeeID;
    m_employeeName = account->name;
    return Attempt::LoggedIn;
}

clsCurrentUser::Attempt clsCurrentUser::choosePassword(const Account& account)
{
    frmNewPassword window(account.name);
    if (prompt().runModal(window) != QDialog::Accepted)
        return Attempt::Retry;
    QString password = window.takePassword();
    const QString hash = PasswordHash::hash(password);
    // Only while no other station has set it in the meantime.
    const int changed = m_conn->execute(QStringLiteral("UPDATE Patient_Data.tbAdmUsers SET PasswordHash = ? "
                                                       "WHERE EmployeeID = ? AND PasswordHash IS NULL"),
                                        {hash, account.employeeID});
    // Zero changed rows sends the clerk back to the log-in window, where the password chosen
    // elsewhere now applies.
    if (changed != 1) {
        MsgBox(tr("The password of %1 has just been chosen at another station. Please log in with it.")
                   .arg(account.employeeID),
               vbExclamation);
        return Attempt::Retry;
    }
    m_employeeCode = account.employeeID;
    m_employeeName = account.name;
    return Attempt::LoggedIn;
}

std::optional<clsCurrentUser::Account> clsCurrentUser::checkPassword(const QString& objectName, const QString& caption,
                                                                     const QString& heading, const QString& presetCode,
                                                                     bool codeEditable)
{
    if (!m_conn)
        return std::nullopt;
    frmUserLogin window(objectName, caption, heading);
    // An editable code is only filled in; otherwise the window fixes it so the clerk cannot change
    // whose password is checked.
    if (codeEditable)
        window.txtEmployeeCode->setText(presetCode);
    else
        window.fixEmployeeCode(presetCode);
    if (!presetCode.isEmpty())
        window.txtPassword->setFocus();
    if (prompt().runModal(window) != QDialog::Accepted)
        return std::nullopt;
    QString password = window.takePassword();
    auto account = verifiedAccount(window.employeeCode(), password);
    // No department check is made here; callers add their own conditions, such as the supervisor
    // flag.
    if (!account || !account->active)
        return std::nullopt;
    return account;
}

std::optional<clsCurrentUser::Account> clsCurrentUser::verifiedAccount(const QString& employeeCode, QString& password)
{
    auto account = findAccount(employeeCode);
    // A null hash never passes, so an account that has not chosen a password cannot confirm or
    // approve anything.
    const bool passed = account && !account->passwordHash.isNull() && PasswordHash::verify(account->passwordHash, password);
    PasswordHash::wipe(password);
    return passed ? account : std::nullopt;
}

QString clsCurrentUser::ValidateUserID(const QString& EmployeeCode, bool codeEditable)
{
    const auto account = checkPassword(QStringLiteral("frmValidateUser"), tr("Confirm your log-in"),
                                       tr("Please type your employee code and your password again."), EmployeeCode,
                                       codeEditable);
    // The stored spelling of the code is returned, not the typed one; empty means the check failed
    // or was cancelled.
    return account ? account->employeeID : QString();
}

bool clsCurrentUser::CheckUserSettings()
{
    const auto account = checkPassword(QStringLiteral("frmSupervisorCheck"), tr("Supervisor's approval"),
                                       tr("A supervisor's employee code and password are needed."), {}, true);
    return account && account->supervisor;
}

bool clsCurrentUser::CheckCredentials(const QString& EmployeeCode, QString& Password)
{
    // The password is wiped on this path too, so a caller's buffer is cleared whatever the
    // outcome.
    if (!m_conn) {
        PasswordHash::wipe(Password);
        return false;
    }
    const auto account = verifiedAccount(EmployeeCode, Password);
    // Log-in here also requires a link to the admitting department, code "1".
    return account && account->active && hasDepartment(*account, AdmittingDeptCode);
}

QString clsCurrentUser::ServerName() const
{
    if (!m_conn)
        return {};
    // A SQLite suite has no host, so "(local)" is reported instead.
    return m_conn->engine() == Engine::SQLite ? QStringLiteral("(local)") : m_conn->settings().host;
}
