#include "platform/sql/Procedures.h"
#include "platform/sql/TextFold.h"
#include "platform/suite/CodeTableSearch.h"
#include "platform/suite/Suite.h"

namespace {

// The code tables behind the admission form's look-ups. Each procedure takes one text and
// answers with the rows Description, code (see searchCodeTable for the matching).
struct LookupProcedure
{
    const char* name;
    CodeTable table;
};

const QList<LookupProcedure>& lookupProcedures()
{
    static const QList<LookupProcedure> all{
        {"sp_Adm_SearchMedicare", {"Build_File.tbCoMedicareType", "MedicareTypeID", "Description", {}}},
        {"sp_Adm_SearchReferredFrom", {"Build_File.tbCoReferredFrom", "ReferredFromID", "Description", {}}},
        {"sp_Adm_SearchPackage", {"Build_File.tbCoPackage", "PackageID", "Package", {}}},
        {"sp_Adm_SearchAdmissionType",
         {"Build_File.tbCoAdmissionType", "AdmissionTypeID", "AdmissionType", {}}},
        {"sp_Adm_SearchBarangay", {"Build_File.tbCoBarangay", "BarangayID", "Barangay", {}, "Status = 'A'"}},
        // Only the clerks' names: the password hash never leaves the users' table.
        {"sp_Adm_SearchUser",
         {"Patient_Data.tbAdmUsers", "EmployeeID",
          "LastName || ', ' || FirstName || COALESCE(' ' || NULLIF(MiddleName, ''), '')", {"LastName", "FirstName"}, "Active = 1"}},
        {"sp_Adm_NoticeOfAdm", {"Build_File.tbCoNoticeOfAdm", "NoticeOfAdmID", "NoticeOfAdm", {}}},
        {"sp_Adm_vesselname", {"Build_File.tbCoVessel", "VesselCode", "VesselName", {}}},
        {"sp_Adm_PHClass", {"Build_File.tbPHClassification", "PHClassCode", "PHClassification", {}}},
        {"sp_Adm_PatientClass", {"Build_File.tbCoPatientClass", "ClassCode", "Classification", {}}},
        {"sp_Adm_StayType", {"Build_File.tbCoStayType", "StayTypeID", "StayType", {}}},
    };
    return all;
}

// A barangay's name by its code; the second argument, always "0", asks for nothing more.
ProcResult barangayName(Conn& conn, const QVariantList& args)
{
    const TextMatch code = TextMatch::equals(conn.engine(), QStringLiteral("BarangayID"), Procedures::arg(args, 0));
    return {conn.query(QStringLiteral("SELECT Barangay FROM Build_File.tbCoBarangay WHERE ") + code.sql, code.values), {}};
}

// The referral sources of the "Referred From" pick list, code first and description second,
// whose code or description (the column) begins with the text, in any letter case.
Recordset referralSourcesBeginningWith(Conn& conn, const QString& column, const QString& text)
{
    const TextMatch match = TextMatch::beginsWith(conn.engine(), column, text);
    return conn.query(QStringLiteral("SELECT ReferredFromID AS CODE, Description AS DESCRIPTION "
                                     "FROM Build_File.tbCoReferredFrom WHERE ")
                          + match.sql + QStringLiteral(" ORDER BY ReferredFromID"),
                      match.values);
}

} // namespace

void registerLookupProcedures()
{
    Procedures::add(QStringLiteral("Build_File"), QStringLiteral("global_SearchBarangay"), barangayName);
    for (const LookupProcedure& procedure : lookupProcedures()) {
        const CodeTable table = procedure.table;
        Procedures::add(QStringLiteral("Patient_Data"), QLatin1String(procedure.name),
                        [table](Conn& conn, const QVariantList& args) {
                            return ProcResult{searchCodeTable(conn, table, Procedures::arg(args, 0)), {}};
                        });
    }
    const auto referralSearch = [](const char* column) {
        return [column = QString::fromLatin1(column)](Conn& conn, const QVariantList& args) {
            return ProcResult{referralSourcesBeginningWith(conn, column, Procedures::arg(args, 0)), {}};
        };
    };
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_LoadReferredFromByCode"),
                    referralSearch("ReferredFromID"));
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_LoadReferredFromByDescription"),
                    referralSearch("Description"));
}
