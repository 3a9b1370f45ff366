#include "TestMain.h"
#include "admission/intake/frmAdmitPatient.h"
#include "admission/intake/frmEmploymenDeployment.h"
#include "core/HandOver.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "platform/components/clsAdmission.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/ui/OptionButtons.h"
#include "platform/ui/PickListForm.h"
#include "AdmissionFixture.h"
#include "ScriptedPrompt.h"
#include "AdmissionFormSession.h"
#include "FormDriving.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace tst_admitpatientplan {

namespace {

// Index of the employment tab in tabAdmission; accountLookUp presets it shown and disabled, then
// checks how the look-up changed it.
constexpr int EmploymentPage = 3;
// Matched exactly by the scripted prompts and by prefix with startsWith when checking the prompt's
// buttons and icon.
const QString DependentMessage = QStringLiteral("You are dependent to ZOLV-MEDICAL CENTER employee.");

} // namespace

// Qt Test runs each private slot with init before it and cleanup after it; every name_data slot
// feeds rows to the slot of the same name, which fetches the columns by name.
class tst_AdmitPatientPlan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void planOptionsOpenTheirGroups_data();
    void planOptionsOpenTheirGroups();
    void accountLookUp_data();
    void accountLookUp();
    void unknownAccountKeepsTheFocus_data();
    void unknownAccountKeepsTheFocus();
    void failingLookUpKeepsTheFocus();
    void selfPayLooksNothingUp();
    void searchButtonOffersTheWholeList();
    void clearAccountEmptiesAccountI();
    void patientsOwnAccount_data();
    void patientsOwnAccount();
    void claimant_data();
    void claimant();
    void seniorCitizenCanBeTickedAgain();

private:
    // Both accounts open, whatever the guide says.
    void openBothAccounts();

    // Owns the database session; cleanup resets it only after the form is gone.
    std::unique_ptr<AdmissionFormSession> db;
    std::unique_ptr<frmAdmitPatient> form;
};

void tst_AdmitPatientPlan::init()
{
    db = std::make_unique<AdmissionFormSession>();
    Conn& conn = db->conn();
    AdmissionFixture::insertCodeTables(conn);
    // Company C350 is what the look-up rows resolve to the employees' company name and what
    // triggers the dependent handling at some sites.
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoCompany (AccountNum, Company, Class) VALUES (?, ?, ?)"),
                 {QStringLiteral("C350"), QStringLiteral("ZOLV-MEDICAL CENTER EMPLOYEES"), QStringLiteral("EM")});
    form = std::make_unique<frmAdmitPatient>();
    form->Show();
    // Makes the form the active window so that focus moves made by leaveWithTab reach its boxes.
    QApplication::setActiveWindow(form.get());
}

void tst_AdmitPatientPlan::cleanup()
{
    // form is null if init stopped before creating it.
    if (form)
        form->Unload();
    form.reset();
    // Drops the shared employment window that accountLookUp may have opened, so its visibility
    // does not carry into the next slot.
    FormBase::release<frmEmploymenDeployment>();
    db.reset();
    // A slot may leave the flag set; several slots assert it is false afterwards.
    handOver().SearchButtonPressed = false;
    siteSettings().ClientName.clear();
    siteSettings().AllowHospitalizationGuide = false;
}

void tst_AdmitPatientPlan::openBothAccounts()
{
    siteSettings().AllowHospitalizationGuide = false;
    // With the guide off, choosing Company (option 1) enables both account groups, as the "no
    // guide, Company" row shows.
    selectOption(form->optHospPlan, 1);
}

// ---------------------------------------------------------------------------------------------

void tst_AdmitPatientPlan::planOptionsOpenTheirGroups_data()
{
    // Column order must match the order of the values in each newRow below.
    QTest::addColumn<bool>("guide");
    QTest::addColumn<int>("plan");
    QTest::addColumn<bool>("accountI");
    QTest::addColumn<bool>("accountII");
    QTest::addColumn<bool>("cleared");
    // Before the click account I is closed and account II open, all boxes filled.
    QTest::newRow("guide, Self-Pay") << true << 0 << false << false << true;
    QTest::newRow("guide, Company") << true << 1 << true << false << true;
    QTest::newRow("guide, Insurance/HMO") << true << 2 << false << true << true;
    QTest::newRow("guide, Others leaves all") << true << 3 << false << true << false;
    // Self-Pay closes both groups and empties the boxes whether or not the guide is on.
    QTest::newRow("no guide, Self-Pay") << false << 0 << false << false << true;
    QTest::newRow("no guide, Company") << false << 1 << true << true << true;
    QTest::newRow("no guide, Insurance/HMO") << false << 2 << true << true << true;
    QTest::newRow("no guide, Others") << false << 3 << true << true << true;
}

void tst_AdmitPatientPlan::planOptionsOpenTheirGroups()
{
    QFETCH(bool, guide);
    QFETCH(int, plan);
    QFETCH(bool, accountI);
    QFETCH(bool, accountII);
    QFETCH(bool, cleared);
    siteSettings().AllowHospitalizationGuide = guide;
    // Unselects every option first, so clicking any plan is a real change that fires its handler.
    clearOptions(form->optHospPlan);
    for (QWidget* control : {static_cast<QWidget*>(&form->txtAccount[0]), static_cast<QWidget*>(&form->txtAccount[1]),
                             static_cast<QWidget*>(&form->cmdSearch[9])})
        control->setEnabled(false);
    for (QWidget* control : {static_cast<QWidget*>(&form->txtAccountII[0]),
                             static_cast<QWidget*>(&form->txtAccountII[1]), static_cast<QWidget*>(&form->cmdSearch[21])})
        control->setEnabled(true);
    for (QLineEdit* box : {&form->txtAccount[0], &form->txtAccount[1], &form->txtAccountII[0], &form->txtAccountII[1]})
        box->setText(QStringLiteral("OLD"));

    // The clerk's click; "Others" is only ever selected by a loader.
    bringIntoView(&form->optHospPlan[plan]);
    // Plans 0 to 2 are driven by a real click; plan 3 is set through the helper because the clerk
    // never clicks it.
    if (plan < 3)
        form->optHospPlan[plan].click();
    else
        selectOption(form->optHospPlan, plan);
    QVERIFY(form->optHospPlan[plan].isChecked());

    QCOMPARE(enabledFlag(form->txtAccount[0]), accountI);
    QCOMPARE(enabledFlag(form->txtAccount[1]), accountI);
    QCOMPARE(enabledFlag(form->cmdSearch[9]), accountI);
    QCOMPARE(enabledFlag(form->txtAccountII[0]), accountII);
    QCOMPARE(enabledFlag(form->txtAccountII[1]), accountII);
    QCOMPARE(enabledFlag(form->cmdSearch[21]), accountII);
    for (QLineEdit* box : {&form->txtAccount[0], &form->txtAccount[1], &form->txtAccountII[0], &form->txtAccountII[1]})
        QCOMPARE(box->text(), cleared ? QString() : QStringLiteral("OLD"));
}

void tst_AdmitPatientPlan::accountLookUp_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("secondAccount");
    QTest::addColumn<QString>("accountI");   // account I's code before the look-up
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("pageVisible");   // before: shown and disabled
    QTest::addColumn<bool>("pageEnabled");
    QTest::addColumn<bool>("windowOpened");

    const QStringList none;
    const QStringList dependent{DependentMessage};
    const QString shipping = QStringLiteral("CEBU SHIPPING LINES");
    const QString employees = QStringLiteral("ZOLV-MEDICAL CENTER EMPLOYEES");
    // Typed codes are upper-cased: "c0100" comes back as "C0100" with the company's name.
    QTest::newRow("ordinary site, account I") << "TEST" << false << "" << "c0100" << "C0100" << shipping << none << true
                                              << false << false;
    // At a site without the dependent rule C350 is looked up like any other account: no prompt,
    // page left as preset.
    QTest::newRow("ordinary site, C350 is an ordinary account")
        << "TEST" << false << "" << "C350" << "C350" << employees << none << true << false << false;
    QTest::newRow("ordinary site, account II") << "TEST" << true << "" << "C0200" << "C0200"
                                               << "VISAYAS HEALTH PLAN (HMO)" << none << true << false << false;
    QTest::newRow("PRAS, account I") << "PRAS" << false << "" << "C0100" << "C0100" << shipping << none << true << false
                                     << false;
    // At this site an unknown account II shows "Invalid Code!" yet lets focus leave, with the code
    // kept as typed and the name left as "OLD".
    QTest::newRow("PRAS, unknown account II stays as typed")
        << "PRAS" << true << "" << "X999" << "X999" << "OLD" << QStringList{QStringLiteral("Invalid Code!")} << true
        << false << false;
    QTest::newRow("ZOLVQX, account I C350") << "ZOLVQX" << false << "" << "C350" << "C350" << employees << dependent
                                            << true << true << true;
    QTest::newRow("ZOLBQX, account I C350") << "ZOLBQX" << false << "" << "c350" << "C350" << employees << dependent
                                            << true << true << true;
    QTest::newRow("ZOLBQX, another company hides the page")
        << "ZOLBQX" << false << "" << "C0100" << "C0100" << shipping << none << false << false << false;
    QTest::newRow("ZOLVQX, account II under account I C350")
        << "ZOLVQX" << true << "C350" << "C0200" << "C0200" << "VISAYAS HEALTH PLAN (HMO)" << dependent << true << true
        << false;
    QTest::newRow("ZOLVQX, account II under another account I")
        << "ZOLVQX" << true << "C0100" << "C0200" << "C0200" << "VISAYAS HEALTH PLAN (HMO)" << none << false << false
        << false;
    // C350 typed into account II alone counts for nothing: no prompt, page hidden.
    QTest::newRow("ZOLVQX, account II C350 is not the employee's account")
        << "ZOLVQX" << true << "" << "C350" << "C350" << employees << none << false << false << false;
}

void tst_AdmitPatientPlan::accountLookUp()
{
    QFETCH(QString, site);
    QFETCH(bool, secondAccount);
    QFETCH(QString, accountI);
    QFETCH(QString, typed);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QStringList, messages);
    QFETCH(bool, pageVisible);
    QFETCH(bool, pageEnabled);
    QFETCH(bool, windowOpened);
    siteSettings().ClientName = site;
    // Both account groups must be open for either box to take input.
    openBothAccounts();
    // Shown and disabled is the starting state each row's pageVisible and pageEnabled are compared
    // against.
    form->tabAdmission->setTabVisible(EmploymentPage, true);
    form->tabAdmission->setTabEnabled(EmploymentPage, false);
    ScriptedPrompt script;
    // Each expected prompt is answered with OK, in the order given by the row.
    for (const QString& message : messages)
        script.expectMessage(message, vbOK);

    ControlArray<QLineEdit>& account = secondAccount ? form->txtAccountII : form->txtAccount;
    // Account I's code is set even for account II rows, because the dependent handling reads it.
    form->txtAccount[0].setText(accountI);
    account[0].setText(typed);
    // "OLD" in the name box shows whether the look-up wrote a name or left it alone.
    account[1].setText(QStringLiteral("OLD"));
    // leaveWithTab returns true only when validation let the focus leave the box.
    QVERIFY(leaveWithTab(*form, &account[0]));

    QCOMPARE(account[0].text(), code);
    QCOMPARE(account[1].text(), name);
    QVERIFY(script.allAnswered());
    // Equal counts mean no prompt appeared beyond the scripted ones.
    QCOMPARE(script.shown().size(), messages.size());
    for (const ScriptedPrompt::Shown& shown : script.shown())
        if (shown.text.startsWith(DependentMessage)) {
            // The dependent prompt is OK-only and shows no icon.
            QCOMPARE(shown.buttons, int(vbOKOnly));
            QCOMPARE(shown.icon, 0);
        }
    QCOMPARE(form->tabAdmission->isTabVisible(EmploymentPage), pageVisible);
    QCOMPARE(form->tabAdmission->isTabEnabled(EmploymentPage), pageEnabled);
    // The employment window opens beside the form, which goes on.
    auto& employment = FormBase::shared<frmEmploymenDeployment>();
    // Checked even for rows that must not open it, so a stray opening fails the test.
    QCOMPARE(employment.isVisible(), windowOpened);
    if (windowOpened) {
        // The window is not modal, so the admission form stays usable while it is open.
        QVERIFY(!employment.isModal());
        QCOMPARE(employment.windowTitle(), QStringLiteral("Employment & Dependent"));
        employment.cmdClose->click();
        QVERIFY(!employment.isVisible());
    }
    // A typed look-up leaves the search-button flag cleared.
    QVERIFY(!handOver().SearchButtonPressed);
}

void tst_AdmitPatientPlan::unknownAccountKeepsTheFocus_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("secondAccount");
    QTest::newRow("account I") << "TEST" << false;
    QTest::newRow("account I at PRAS") << "PRAS" << false;
    QTest::newRow("account II") << "TEST" << true;
    QTest::newRow("account II at ZOLVQX") << "ZOLVQX" << true;
}

void tst_AdmitPatientPlan::unknownAccountKeepsTheFocus()
{
    QFETCH(QString, site);
    QFETCH(bool, secondAccount);
    siteSettings().ClientName = site;
    openBothAccounts();
    ScriptedPrompt script;
    // Expected in this order: first "Invalid Code!", then the not-found notice.
    script.expectMessage(QStringLiteral("Invalid Code!"), vbOK);
    script.expectMessage(QStringLiteral("Account Code does not exist..."), vbOK);
    ControlArray<QLineEdit>& account = secondAccount ? form->txtAccountII : form->txtAccount;
    account[0].setText(QStringLiteral("X999"));
    account[1].setText(QStringLiteral("OLD"));
    // Validation cancels the focus move, so the clerk stays in the box with the unknown code.
    QVERIFY(!leaveWithTab(*form, &account[0]));
    QCOMPARE(account[0].text(), QStringLiteral("X999"));
    QCOMPARE(account[1].text(), QStringLiteral("OLD"));
    QVERIFY(script.allAnswered());
    // Only the second prompt, the not-found notice, is checked for the critical icon.
    QCOMPARE(script.shown().at(1).icon, int(vbCritical));
}

void tst_AdmitPatientPlan::failingLookUpKeepsTheFocus()
{
    openBothAccounts();
    ScriptedPrompt script;
    script.expectMessage(QStringLiteral("The code search is not set up."), vbOK);
    // Without a code search the look-up cannot run; the form reports it and keeps the focus and
    // both old texts.
    session().CodeSearch.reset();
    form->txtAccount[0].setText(QStringLiteral("C0100"));
    form->txtAccount[1].setText(QStringLiteral("OLD"));
    QVERIFY(!leaveWithTab(*form, &form->txtAccount[0]));
    QCOMPARE(form->txtAccount[0].text(), QStringLiteral("C0100"));
    QCOMPARE(form->txtAccount[1].text(), QStringLiteral("OLD"));
    QVERIFY(script.allAnswered());
    QVERIFY(!handOver().SearchButtonPressed);
}

void tst_AdmitPatientPlan::selfPayLooksNothingUp()
{
    ScriptedPrompt script;
    // Option 0 is Self-Pay.
    selectOption(form->optHospPlan, 0);
    for (bool second : {false, true}) {
        ControlArray<QLineEdit>& account = second ? form->txtAccountII : form->txtAccount;
        account[0].setText(QStringLiteral("X999"));
        account[1].setText(QStringLiteral("OLD"));
        // Set beforehand to show that validation clears the flag even when it looks nothing up.
        handOver().SearchButtonPressed = true;
        bool Cancel = false;
        // The validate handlers are called directly with index 0; Cancel would be set to true if
        // validation refused the value.
        if (second)
            form->txtAccountII_Validate(0, Cancel);
        else
            form->txtAccount_Validate(0, Cancel);
        QVERIFY(!Cancel);
        QVERIFY(!handOver().SearchButtonPressed);
        QCOMPARE(account[0].text(), QStringLiteral("X999"));
        QCOMPARE(account[1].text(), QStringLiteral("OLD"));
    }
    // Self-Pay validation shows no prompt for either account.
    QVERIFY(script.shown().isEmpty());
}

void tst_AdmitPatientPlan::searchButtonOffersTheWholeList()
{
    openBothAccounts();
    ScriptedPrompt script;
    // A code already in the box does not narrow the list: all three companies are offered.
    script.onModal(QStringLiteral("frmCodeList"), [](QDialog& window) {
        auto& list = static_cast<PickListForm&>(window);
        QCOMPARE(list.grdDispWindow->rowCount(), 3);
        for (int row = 0; row < list.grdDispWindow->rowCount(); ++row)
            if (list.grdDispWindow->item(row, 0)->text().startsWith(QStringLiteral("VISAYAS")))
                list.grdDispWindow->setCurrentCell(row, 0);
        list.cmdSelect->click();
    });
    form->txtAccountII[0].setText(QStringLiteral("C0100"));
    bringIntoView(&form->txtAccountII[0]);
    // cmdSearch[21] is account II's search button, the one planOptionsOpenTheirGroups enables with
    // account II.
    form->cmdSearch[21].click();
    // Lets pending events run so the pick list's choice reaches the boxes before they are checked.
    QCoreApplication::processEvents();
    // The pick replaces the "C0100" that was typed beforehand.
    QCOMPARE(form->txtAccountII[0].text(), QStringLiteral("C0200"));
    QCOMPARE(form->txtAccountII[1].text(), QStringLiteral("VISAYAS HEALTH PLAN (HMO)"));
    QVERIFY(script.allAnswered());
    QVERIFY(!handOver().SearchButtonPressed);
}

void tst_AdmitPatientPlan::clearAccountEmptiesAccountI()
{
    openBothAccounts();
    form->txtAccount[0].setText(QStringLiteral("C0100"));
    form->txtAccount[1].setText(QStringLiteral("CEBU SHIPPING LINES"));
    form->txtAccountII[0].setText(QStringLiteral("C0200"));
    // Empties only account I; account II, the chosen plan and account I's enabled state are kept.
    form->ClearAccount();
    QCOMPARE(form->txtAccount[0].text(), QString());
    QCOMPARE(form->txtAccount[1].text(), QString());
    QCOMPARE(form->txtAccountII[0].text(), QStringLiteral("C0200"));
    QVERIFY(form->optHospPlan[1].isChecked());
    QVERIFY(enabledFlag(form->txtAccount[0]));
}

void tst_AdmitPatientPlan::patientsOwnAccount_data()
{
    QTest::addColumn<int>("plan");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    // For Insurance/HMO the account becomes the hospital number, and the name is built from the
    // trimmed name parts: " A ", "B  " and "  C" give "A, B C".
    QTest::newRow("Insurance/HMO") << 2 << "0000123" << "A, B C";
    QTest::newRow("Company") << 1 << "KEPT" << "KEPT NAME";
    QTest::newRow("Self-Pay") << 0 << "KEPT" << "KEPT NAME";
}

void tst_AdmitPatientPlan::patientsOwnAccount()
{
    QFETCH(int, plan);
    QFETCH(QString, code);
    QFETCH(QString, name);
    selectOption(form->optHospPlan, plan);
    form->txtAccount[0].setText(QStringLiteral("KEPT"));
    form->txtAccount[1].setText(QStringLiteral("KEPT NAME"));
    form->txtHospNum->setText(QStringLiteral("0000123"));
    form->txtPatientName[0].setText(QStringLiteral(" A "));
    form->txtPatientName[1].setText(QStringLiteral("B  "));
    form->txtPatientName[2].setText(QStringLiteral("  C"));
    form->Validate_HospPlan();
    QCOMPARE(form->txtAccount[0].text(), code);
    QCOMPARE(form->txtAccount[1].text(), name);
}

void tst_AdmitPatientPlan::claimant_data()
{
    QTest::addColumn<bool>("claimant");
    QTest::newRow("checked") << true;
    QTest::newRow("unchecked") << false;
}

void tst_AdmitPatientPlan::claimant()
{
    QFETCH(bool, claimant);
    // Starting from the opposite state makes the next setChecked a real change that fires its
    // handler.
    form->chkMedicareMember->setChecked(!claimant);
    form->txtPHICNum->setText(QStringLiteral("PH-1"));
    form->txtGSISNum->setText(QStringLiteral("GS-1"));
    form->txtSSSNum->setText(QStringLiteral("SS-1"));
    form->txtMedicareType[0].setText(QStringLiteral("PM"));
    form->txtMedicareType[1].setText(QStringLiteral("PHIC MEMBER"));
    form->chkMedicareMember->setChecked(claimant);
    // The three numbers, both medicare type boxes and the type search button all follow the box.
    for (QWidget* control : {static_cast<QWidget*>(form->txtSSSNum), static_cast<QWidget*>(form->txtGSISNum),
                             static_cast<QWidget*>(form->txtPHICNum), static_cast<QWidget*>(&form->txtMedicareType[0]),
                             static_cast<QWidget*>(&form->txtMedicareType[1]),
                             static_cast<QWidget*>(&form->cmdSearch[16])})
        QCOMPARE(enabledFlag(*control), claimant);
    // The member numbers are kept when the box is unticked; only the medicare type is cleared.
    QCOMPARE(form->txtPHICNum->text(), QStringLiteral("PH-1"));
    QCOMPARE(form->txtGSISNum->text(), QStringLiteral("GS-1"));
    QCOMPARE(form->txtSSSNum->text(), QStringLiteral("SS-1"));
    QCOMPARE(form->txtMedicareType[0].text(), claimant ? QStringLiteral("PM") : QString());
    QCOMPARE(form->txtMedicareType[1].text(), claimant ? QStringLiteral("PHIC MEMBER") : QString());
}

void tst_AdmitPatientPlan::seniorCitizenCanBeTickedAgain()
{
    bringIntoView(form->chkSeniorCitizen);
    // The age rule's doing: a patient of sixty or more.
    form->chkSeniorCitizen->setEnabled(true);
    form->chkSeniorCitizen->setChecked(true);
    // Ticking the box enables the senior frame.
    QVERIFY(form->FraSenior->isEnabled());
    form->txtSeniorCitizenID->setText(QStringLiteral("SC-0201"));

    // A real click unticks it: the frame and the ID box are disabled, the check box itself stays
    // enabled and the ID text is kept.
    QTest::mouseClick(form->chkSeniorCitizen, Qt::LeftButton);
    QVERIFY(!form->chkSeniorCitizen->isChecked());
    QVERIFY(!form->FraSenior->isEnabled());
    QVERIFY(!form->txtSeniorCitizenID->isEnabled());
    QVERIFY(form->chkSeniorCitizen->isEnabled());
    QCOMPARE(form->txtSeniorCitizenID->text(), QStringLiteral("SC-0201"));

    // A second click ticks it again and re-enables the ID box with the same ID still in it.
    QTest::mouseClick(form->chkSeniorCitizen, Qt::LeftButton);
    QVERIFY(form->chkSeniorCitizen->isChecked());
    QVERIFY(form->txtSeniorCitizenID->isEnabled());
    QCOMPARE(form->txtSeniorCitizenID->text(), QStringLiteral("SC-0201"));
}

} // namespace tst_admitpatientplan

KORVIS_TEST_MAIN(tst_admitpatientplan::tst_AdmitPatientPlan)
#include "tst_admitpatientplan.moc"
