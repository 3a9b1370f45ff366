/*
 * Resolves a typed code through a Patient_Data lookup procedure. One matching row is taken
 * directly, no rows are refused, and several rows go to the shared frmSearcher dialog for the
 * clerk to choose from. Each public Search method only picks the procedure and the dialog caption.
 */
#include "core/clsSearch.h"

#include "core/Session.h"
#include "core/frmSearcher.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/ui/Prompt.h"

bool clsSearch::lookUp(const QString& procedure, const QString& caption, const QString& typed)
{
    Recordset rs;
    try {
        rs = sessionConnection().proc(QStringLiteral("Patient_Data..") + procedure, {typed});
    } catch (const DbError& e) {
        // A look-up answers the clerk's typing, never a save's step: no transaction is open.
        MsgBox(e.description(), vbOKOnly | vbCritical);
        return false;
    }
    // RecordCount() decides the case; with exactly one row, that row's code and Description
    // columns become the result.
    if (rs.RecordCount() == 1) {
        m_code = rs.text(QStringLiteral("code"));
        m_description = rs.text(QStringLiteral("Description"));
        return true;
    }
    if (rs.isEmpty()) {
        MsgBox(QStringLiteral("Invalid Code!"), vbOKOnly | vbCritical);
        return false;
    }
    // The dialog is a shared instance, so its caption, criteria and query are set anew on every
    // call. Its query names the procedure with a '##' argument in place of the typed text, and the
    // typed text goes in Criteria instead.
    frmSearcher& searcher = FormBase::shared<frmSearcher>();
    searcher.SearchCaption = caption;
    searcher.Criteria = typed;
    searcher.Query = QStringLiteral("Patient_Data..%1 '##'").arg(procedure);
    searcher.Show(true);
    // When the dialog closes without a valid choice, m_code and m_description keep the values of
    // the previous successful look-up.
    if (!searcher.Valid())
        return false;
    m_code = searcher.code();
    m_description = searcher.Description();
    return true;
}

bool clsSearch::SearchMedicare(const QString& code)
{
    // The wrappers differ only in procedure and caption. The caption is what the dialog receives
    // as SearchCaption when several rows match.
    return lookUp(QStringLiteral("sp_Adm_SearchMedicare"), QStringLiteral("Membership"), code);
}

bool clsSearch::SearchReferredFrom(const QString& code)
{
    return lookUp(QStringLiteral("sp_Adm_SearchReferredFrom"), QStringLiteral("Referred From"), code);
}

bool clsSearch::SearchPackage(const QString& code)
{
    return lookUp(QStringLiteral("sp_Adm_SearchPackage"), QStringLiteral("Type of Package"), code);
}

bool clsSearch::SearchAdmissionType(const QString& code)
{
    return lookUp(QStringLiteral("sp_Adm_SearchAdmissionType"), QStringLiteral("Admission Types"), code);
}

bool clsSearch::SearchBarangay(const QString& code)
{
    return lookUp(QStringLiteral("sp_Adm_SearchBarangay"), QStringLiteral("Barangay"), code);
}

bool clsSearch::SearchUser(const QString& code)
{
    return lookUp(QStringLiteral("sp_Adm_SearchUser"), QStringLiteral("Employee"), code);
}

bool clsSearch::SearchNoticeOfAdm(const QString& code)
{
    return lookUp(QStringLiteral("sp_Adm_NoticeOfAdm"), QStringLiteral("Notice of Admission"), code);
}

bool clsSearch::SearchVesselName(const QString& code)
{
    return lookUp(QStringLiteral("sp_Adm_vesselname"), QStringLiteral("Vessel Name"), code);
}

bool clsSearch::SearchPHCLass(const QString& code)
{
    return lookUp(QStringLiteral("sp_Adm_PHClass"), QStringLiteral("PH Class"), code);
}

bool clsSearch::SearchPatientClass(const QString& code)
{
    return lookUp(QStringLiteral("sp_Adm_PatientClass"), QStringLiteral("Patient Class"), code);
}

bool clsSearch::SearchStayType(const QString& code)
{
    return lookUp(QStringLiteral("sp_Adm_StayType"), QStringLiteral("Type Of Stay"), code);
}
