// The users' procedures: the two sign-ins that check a code and password (a supervisor's, and
// a user's access to a department), the users search of the rights editor and the save of a
// user's rights text. A password is an argument of the C++ function alone: it is checked in
// memory against the stored Argon2id hash and never becomes part of a statement or its values.
#include "platform/sql/Procedures.h"
#include "platform/sql/TextFold.h"
#include "platform/suite/CodeTableSearch.h"
#include "platform/suite/PasswordHash.h"
#include "platform/suite/Suite.h"

#include <optional>

namespace {

struct SignedIn
{
    QString employeeID;   // as stored
    bool supervisor = false;
};

// The active user behind a code (any letter case) whose password is chosen and matches.
std::optional<SignedIn> signIn(Conn& conn, const QString& employeeCode, QString password)
{
    if (employeeCode.trimmed().isEmpty()) {
        PasswordHash::wipe(password);
        return std::nullopt;
    }
    const TextMatch code = TextMatch::equals(conn.engine(), QStringLiteral("EmployeeID"), employeeCode.trimmed());
    Recordset rs = conn.query(QStringLiteral("SELECT EmployeeID, PasswordHash, IsSupervisor, Active "
                                             "FROM Patient_Data.tbAdmUsers WHERE ")
                                  + code.sql,
                              code.values);
    const bool passed = !rs.isEmpty() && !rs.isNull(QStringLiteral("PasswordHash"))
                        && PasswordHash::verify(rs.text(QStringLiteral("PasswordHash")), password);
    PasswordHash::wipe(password);
    if (!passed || !rs.flag(QStringLiteral("Active")))
        return std::nullopt;
    return SignedIn{rs.text(QStringLiteral("EmployeeID")), rs.flag(QStringLiteral("IsSupervisor"))};
}

// One row, the user's code and name, for a sign-in that passed.
ProcResult signedInRow(Conn& conn, const SignedIn& user)
{
    Recordset name = conn.proc(QStringLiteral("Patient_Data..sp_Adm_GetClerkName"), {user.employeeID});
    return {Recordset({QStringLiteral("EmployeeID"), QStringLiteral("employeename")},
                      {{user.employeeID, name.isEmpty() ? user.employeeID : name.textOrEmpty(QStringLiteral("employeename"))}}),
            {}};
}

// (user code, password): one row when the user is an active supervisor and the password is right.
ProcResult supervisorConfirmation(Conn& conn, const QVariantList& args)
{
    const auto user = signIn(conn, Procedures::arg(args, 0), Procedures::arg(args, 1));
    if (!user || !user->supervisor)
        return {};
    return signedInRow(conn, *user);
}

// (user code, password, department): one row when the user is active, the password is right
// and the user belongs to the department.
ProcResult checkUserDepartmentAccess(Conn& conn, const QVariantList& args)
{
    const QString department = Procedures::arg(args, 2).trimmed();
    const auto user = signIn(conn, Procedures::arg(args, 0), Procedures::arg(args, 1));
    if (!user || department.isEmpty())
        return {};
    const TextMatch dept = TextMatch::equals(conn.engine(), QStringLiteral("DeptCode"), department);
    const bool member = !conn.query(QStringLiteral("SELECT 1 AS Found FROM Patient_Data.tbAdmUserDepartment "
                                                   "WHERE EmployeeID = ? AND ")
                                        + dept.sql,
                                    QVariantList{user->employeeID} + dept.values)
                             .isEmpty();
    return member ? signedInRow(conn, *user) : ProcResult{};
}

// (mode, text): mode "1" lists the active users whose code or name ("LAST, FIRST MIDDLE")
// begins with the text, in any letter case, in code order: code, name, position. Never the
// password hash.
ProcResult searchAdmUsers(Conn& conn, const QVariantList& args)
{
    if (Procedures::arg(args, 0).trimmed() != QLatin1String("1"))
        return {};
    const QString name = QStringLiteral("LastName || ', ' || FirstName || COALESCE(' ' || NULLIF(MiddleName, ''), '')");
    const QString text = Procedures::arg(args, 1);
    const TextMatch match = TextMatch::anyOf({TextMatch::beginsWith(conn.engine(), QStringLiteral("EmployeeID"), text),
                                              TextMatch::beginsWith(conn.engine(), name, text)});
    return {conn.query(QStringLiteral("SELECT EmployeeID, ") + name
                           + QStringLiteral(" AS EmployeeName, COALESCE(Position, '') AS Position "
                                            "FROM Patient_Data.tbAdmUsers WHERE Active = 1 AND ")
                           + match.sql + QStringLiteral(" ORDER BY EmployeeID"),
                       match.values),
            {}};
}

// (user code, rights text, clerk code): the user's rights text, inserted or replaced, with who
// saved it and when.
ProcResult saveUserRights(Conn& conn, const QVariantList& args)
{
    const QString employee = Procedures::arg(args, 0).trimmed();
    const QString rights = Procedures::arg(args, 1);
    const QString clerk = Procedures::arg(args, 2).trimmed();
    const QVariant now = SqlDate::bind(conn.serverNow());
    const int updated = conn.execute(QStringLiteral("UPDATE Patient_Data.tbAdmUserRights SET EmployeeRights = ?, "
                                                    "UpdatedBy = ?, UpdatedAt = ? WHERE EmployeeID = ?"),
                                     {rights, clerk, now, employee});
    if (updated == 0)
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUserRights (EmployeeID, EmployeeRights, UpdatedBy, "
                                    "UpdatedAt) VALUES (?, ?, ?, ?)"),
                     {employee, rights, clerk, now});
    return {};
}

} // namespace

void registerUserProcedures()
{
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_SupervisorConfirmation"), supervisorConfirmation);
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Check_User_Department_Access"),
                    checkUserDepartmentAccess);
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_SearchAdmUsers"), searchAdmUsers);
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_SaveUserRights"), saveUserRights);
    // The reasons of a cancellation or return, as the lookup dialog offers a code table.
    const CodeTable remarks{QStringLiteral("Build_File.tbCoCancellationRemarks"), QStringLiteral("RemarksID"),
                            QStringLiteral("Remarks"), {}, QStringLiteral("Status = 'A'")};
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_SearchCancellationRemarks"),
                    [remarks](Conn& conn, const QVariantList& args) {
                        return ProcResult{searchCodeTable(conn, remarks, Procedures::arg(args, 0)), {}};
                    });
}
