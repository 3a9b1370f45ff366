// The hospitalization plan and its two charge accounts, the PhilHealth claim and the senior
// citizen's mark.

#include "admission/intake/frmAdmitPatient.h"

#include "admission/intake/OptionCodes.h"
#include "admission/intake/frmEmploymenDeployment.h"
#include "core/HandOver.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "core/modAdmitPatient.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/sql/DbError.h"
#include "platform/ui/Prompt.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

constexpr int SelfPay = 0;
constexpr int Company = 1;
constexpr int InsuranceHMO = 2;
constexpr int Others = 3;
constexpr int AccountIButton = 9;
constexpr int AccountIIButton = 21;
constexpr int MembershipButton = 16;

// The company account of the hospital's own employees: their dependents fill the employment page.
const QString EmployeeAccount = QStringLiteral("C350");


bool employeeDependentSite()
{
    const QString& site = siteSettings().ClientName;
    return site == QLatin1String("ZOLVQX") || site == QLatin1String("ZOLBQX");
}


} // namespace

void frmAdmitPatient::wirePlanFields()
{
    // Leaving either box of an account looks its code up.
    for (int box : {0, 1}) {
        setValidator(&txtAccount[box], [this, box] {
            bool Cancel = false;
            txtAccount_Validate(box, Cancel);
            return !Cancel;
        });
        setValidator(&txtAccountII[box], [this, box] {
            bool Cancel = false;
            txtAccountII_Validate(box, Cancel);
            return !Cancel;
        });
    }
    connect(chkMedicareMember, &QCheckBox::toggled, this, guard([this] { chkMedicareMember_Click(); }));
    connect(chkSeniorCitizen, &QCheckBox::toggled, this, guard([this] { chkSeniorCitizen_Click(); }));
}

void frmAdmitPatient::optHospPlan_Click(int Index)
{
    bool accountI = true;
    bool accountII = true;
    if (Index == SelfPay) {
        accountI = accountII = false;
    } else if (siteSettings().AllowHospitalizationGuide) {
        // The guide leaves a stored "Others" plan's accounts as the loader is about to fill them.
        if (Index == Others)
            return;
        accountI = Index == Company;
        accountII = Index == InsuranceHMO;
    }
    txtAccount[0].setEnabled(accountI);
    txtAccount[1].setEnabled(accountI);
    cmdSearch[AccountIButton].setEnabled(accountI);
    txtAccountII[0].setEnabled(accountII);
    txtAccountII[1].setEnabled(accountII);
    cmdSearch[AccountIIButton].setEnabled(accountII);
    txtAccount[0].clear();
    txtAccount[1].clear();
    txtAccountII[0].clear();
    txtAccountII[1].clear();
}

void frmAdmitPatient::txtAccount_Validate(int Index, bool& Cancel)
{
    Q_UNUSED(Index)
    const SearchButtonRequest clearFlag;
    if (optHospPlan[SelfPay].isChecked())
        return;
    const bool buttonPressed = handOver().SearchButtonPressed;
    if (TrimmedLength(txtAccount[0].text()) == 0 && !buttonPressed) {
        txtAccount[1].clear();
        return;
    }
    if (!buttonPressed && showsCodeAsLoaded(txtAccount[0]))
        return;
    clsCodeSearch& search = sessionCodeSearch();
    if (!search.SearchListing(buttonPressed ? QString() : txtAccount[0].text(), clsCodeSearch::CompanyList)) {
        MsgBox(QStringLiteral("Account Code does not exist..."), vbOKOnly | vbCritical);
        Cancel = true;
        return;
    }
    txtAccount[0].setText(search.CompanyRecord.AccountNumber);
    txtAccount[1].setText(search.CompanyRecord.CompanyName);
    if (!employeeDependentSite())
        return;
    if (applyEmployeeDependentRule())
        FormBase::shared<frmEmploymenDeployment>().Show();
}

void frmAdmitPatient::txtAccountII_Validate(int Index, bool& Cancel)
{
    Q_UNUSED(Index)
    const SearchButtonRequest clearFlag;
    if (optHospPlan[SelfPay].isChecked())
        return;
    const bool buttonPressed = handOver().SearchButtonPressed;
    if (TrimmedLength(txtAccountII[0].text()) == 0 && !buttonPressed) {
        txtAccountII[1].clear();
    } else if (!buttonPressed && showsCodeAsLoaded(txtAccountII[0])) {
        // The stored account stays as stored, whether the company table still holds it or not.
    } else {
        clsCodeSearch& search = sessionCodeSearch();
        if (search.SearchListing(buttonPressed ? QString() : txtAccountII[0].text(), clsCodeSearch::CompanyList)) {
            txtAccountII[0].setText(search.CompanyRecord.AccountNumber);
            txtAccountII[1].setText(search.CompanyRecord.CompanyName);
        } else if (siteSettings().ClientName != QLatin1String("PRAS")) {
            // PRAS charges accounts the company table does not hold yet: the code stays as typed.
            MsgBox(QStringLiteral("Account Code does not exist..."), vbOKOnly | vbCritical);
            Cancel = true;
        }
    }
    // The employment page belongs to account I's code, as the form's activation reads it.
    if (employeeDependentSite())
        applyEmployeeDependentRule();
}

bool frmAdmitPatient::applyEmployeeDependentRule()
{
    if (txtAccount[0].text() != EmployeeAccount) {
        tabAdmission->setTabVisible(EmploymentPage, false);
        return false;
    }
    // Only enabled: a page hidden earlier stays hidden until the form's activation shows it.
    tabAdmission->setTabEnabled(EmploymentPage, true);
    MsgBox(QStringLiteral("You are dependent to ZOLV-MEDICAL CENTER employee. Please fill all 'Employment and "
                          "Dependent' tab."),
           vbOKOnly);
    return true;
}

void frmAdmitPatient::ClearAccount()
{
    txtAccount[0].clear();
    txtAccount[1].clear();
}

void frmAdmitPatient::Validate_HospPlan()
{
    if (!optHospPlan[InsuranceHMO].isChecked())
        return;
    txtAccount[0].setText(txtHospNum->text());
    txtAccount[1].setText(txtPatientName[0].text().trimmed() + QStringLiteral(", ") + txtPatientName[1].text().trimmed()
                          + QLatin1Char(' ') + txtPatientName[2].text().trimmed());
}

void frmAdmitPatient::chkMedicareMember_Click()
{
    const bool claimant = chkMedicareMember->isChecked();
    txtSSSNum->setEnabled(claimant);
    txtGSISNum->setEnabled(claimant);
    txtPHICNum->setEnabled(claimant);
    txtMedicareType[0].setEnabled(claimant);
    txtMedicareType[1].setEnabled(claimant);
    cmdSearch[MembershipButton].setEnabled(claimant);
    // The member numbers stay on record; the membership type goes with the claim.
    if (!claimant) {
        txtMedicareType[0].clear();
        txtMedicareType[1].clear();
    }
}

// The frame holds the senior citizen's ID alone; the check box stands beside it, so a clerk who
// unticks it can tick it again.
void frmAdmitPatient::chkSeniorCitizen_Click()
{
    FraSenior->setEnabled(chkSeniorCitizen->isChecked());
}
