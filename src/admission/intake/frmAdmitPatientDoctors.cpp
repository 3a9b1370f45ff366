// The admission form's doctor rows: four doctors, each found by code through the code search,
// each with a role shown as the caption of its role button. Rows 0 and 1 have fixed roles
// (Attending, ROD); rows 2 and 3 take theirs from the pop-up "Doctor's Type". The role is
// stored as one letter per admission and doctor.

#include "admission/intake/frmAdmitPatient.h"

#include "core/HandOver.h"
#include "core/Session.h"
#include "core/modAdmitPatient.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/sql/TextFold.h"

#include <QAction>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

constexpr int DoctorRows = 4;
constexpr int NameBoxOffset = 4;

// The role letters in menu order. The "ERConsultant" item stores "O", the letter the old
// "Others" role had, so that a chosen ER consultant comes back on its button after a load.
struct RoleCode
{
    QAction* frmAdmitPatientLayout::*item;
    QLatin1StringView code;
};
constexpr RoleCode RoleCodes[] = {
    {&frmAdmitPatientLayout::mnuAttendingPhys, QLatin1StringView("P")},
    {&frmAdmitPatientLayout::mnuSurgeon, QLatin1StringView("S")},
    {&frmAdmitPatientLayout::mnuAnesthesiologist, QLatin1StringView("A")},
    {&frmAdmitPatientLayout::mnuReferred, QLatin1StringView("R")},
    {&frmAdmitPatientLayout::mnuROD, QLatin1StringView("D")},
    {&frmAdmitPatientLayout::mnuVisiting, QLatin1StringView("V")},
    {&frmAdmitPatientLayout::mnuOthers, QLatin1StringView("O")},
    {&frmAdmitPatientLayout::mnuCoManagement, QLatin1StringView("C")},
    {&frmAdmitPatientLayout::mnuHMOCoordinator, QLatin1StringView("H")},
    {&frmAdmitPatientLayout::mnuReliever, QLatin1StringView("E")},
    {&frmAdmitPatientLayout::mnuNeurologist, QLatin1StringView("N")},
    {&frmAdmitPatientLayout::mnuTemporaryCitizenship, QLatin1StringView("T")},
};

// Captions compare exactly: "", "..." and "select type" are no role and store the empty code.
QString roleCode(const frmAdmitPatientLayout& form, const QString& caption)
{
    for (const RoleCode& role : RoleCodes)
        if ((form.*role.item)->text() == caption)
            return role.code;
    return {};
}

QString roleCaption(const frmAdmitPatientLayout& form, const QString& code)
{
    for (const RoleCode& role : RoleCodes)
        if (role.code == code)
            return (form.*role.item)->text();
    return {};
}

void showRole(QPushButton& button, const QString& caption)
{
    button.setText(caption);
    button.setToolTip(caption);
}

} // namespace

void frmAdmitPatient::wireDoctorRows()
{
    for (int row = 0; row < DoctorRows; ++row) {
        setValidator(&txtDoctor[row], [this, row] {
            bool Cancel = false;
            txtDoctor_Validate(row, Cancel);
            return !Cancel;
        });
    }
    cmdDrType.connectEach(&QPushButton::clicked, guard([this](int Index) { cmdDrType_Click(Index); }));
    for (const RoleCode& role : RoleCodes) {
        const QAction* item = this->*role.item;
        connect(item, &QAction::triggered, this, guard([this, item] { mnuDoctorsType_Click(item); }));
    }
}

void frmAdmitPatient::txtDoctor_Validate(int Index, bool& Cancel)
{
    // The flag lives for one look-up, however it ends.
    const SearchButtonRequest clearFlag;
    QLineEdit& code = txtDoctor[Index];
    const bool buttonPressed = handOver().SearchButtonPressed;
    if (!buttonPressed && showsCodeAsLoaded(code)) {
        // The stored doctor stays, named as loaded, whether the code table still holds him or not.
    } else if (TrimmedLength(code.text()) != 0 || buttonPressed) {
        clsCodeSearch& search = sessionCodeSearch();
        if (search.SearchListing(buttonPressed ? QString() : code.text(), clsCodeSearch::DoctorList)) {
            code.setText(search.DoctorRecord.ResultCode);
            txtDoctor[Index + NameBoxOffset].setText(search.DoctorRecord.LastName.trimmed() + QStringLiteral(", ")
                                                     + search.DoctorRecord.FirstName);
            QPushButton& role = cmdDrType[Index];
            if (Index == 0)
                role.setText(mnuAttendingPhys->text());
            else if (Index == 1)
                role.setText(mnuROD->text());
            else
                role.setEnabled(true);
            role.setToolTip(role.text());
        } else {
            Cancel = true;
            // The search button on an empty row, and nothing picked.
            if (TrimmedLength(code.text()) == 0)
                cmdDrType[Index].setText(QStringLiteral("select type"));
        }
    } else {
        code.clear();
    }
    if (Index == 0 && TrimmedLength(txtService[0].text()) == 0 && TrimmedLength(code.text()) != 0)
        AutoSelectService();
}

// ---------------------------------------------------------------------------------------------
// Roles

void frmAdmitPatient::cmdDrType_Click(int Index)
{
    m_selectedRoleRow = Index;
    // The form stays as it is, modal or not; the menu opens over it, and a click outside the
    // menu closes it without a choice.
    mnuDoctorsType->popup(QCursor::pos());
}

void frmAdmitPatient::mnuDoctorsType_Click(const QAction* item)
{
    showRole(cmdDrType[m_selectedRoleRow], item->text());
}

void frmAdmitPatient::SaveDoctorType(const QString& varIDNum, const QString& strDoctorID, int Index)
{
    sessionConnection().callProc(QStringLiteral("Patient_Data..sp_Adm_SaveDoctorType"),
                                 {varIDNum.trimmed(), strDoctorID.trimmed(), roleCode(*this, cmdDrType[Index].text())});
}

void frmAdmitPatient::GetDoctorType()
{
    for (int row = 0; row < DoctorRows; ++row) {
        if (TrimmedLength(txtDoctor[row].text()) == 0)
            continue;
        showRole(cmdDrType[row], SearchDoctorType(txtDoctor[row].text()));
    }
}

QString frmAdmitPatient::SearchDoctorType(const QString& strDoctorID)
{
    Conn& conn = sessionConnection();
    const TextMatch admission = TextMatch::equals(conn.engine(), QStringLiteral("IDNum"), txtIDNum->text().trimmed());
    const TextMatch doctor = TextMatch::equals(conn.engine(), QStringLiteral("DoctorID"), strDoctorID.trimmed());
    const Recordset rs = conn.query(QStringLiteral("SELECT COALESCE(DoctorType, '') AS DoctorType FROM Patient_Data.tbAdmDoctor WHERE ")
                                        + admission.sql + QStringLiteral(" AND ") + doctor.sql
                                        + QStringLiteral(" ORDER BY DoctorID"),
                                    admission.values + doctor.values);
    if (rs.isEmpty())
        return {};
    return roleCaption(*this, rs.textOrEmpty(QStringLiteral("DoctorType")));
}

void frmAdmitPatient::AutoSelectService()
{
    Conn& conn = sessionConnection();
    // The server compared codes without their trailing blanks.
    QString doctorCode = txtDoctor[0].text();
    while (doctorCode.endsWith(QLatin1Char(' ')))
        doctorCode.chop(1);
    const TextMatch doctor = TextMatch::equals(conn.engine(), QStringLiteral("a.DoctorID"), doctorCode);
    const Recordset rs = conn.query(
        QStringLiteral("SELECT COALESCE(b.ServiceID, '') AS ServiceID, COALESCE(c.Service, '') AS Service "
                       "FROM Build_File.tbCoDoctor a "
                       "LEFT JOIN Build_File.tbCoSpecialization b ON a.SpecializationID = b.SpecializationID "
                       "LEFT JOIN Build_File.tbCoService c ON b.ServiceID = c.ServiceID WHERE ")
            + doctor.sql + QStringLiteral(" ORDER BY a.DoctorID"),
        doctor.values);
    if (rs.isEmpty())
        return;
    txtService[0].setText(rs.textOrEmpty(QStringLiteral("ServiceID")));
    txtService[1].setText(rs.textOrEmpty(QStringLiteral("Service")));
}
