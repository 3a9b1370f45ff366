/*
 * Tests the admission form's personal-page handlers: how civil status reacts to sex and age, the
 * hidden code lists, the copy buttons, the SMS checks and the option groups. `init` gives each
 * test function a fresh database session with the code tables plus two civil statuses, sets the
 * pediatric limit to 14, and shows a form whose age is 40; `cleanup` unloads the form before
 * dropping the session. Each `_data` function feeds rows to its test of the same name. The tests
 * change controls through shared helpers such as `pickEntry`, `selectOption` and `leaveWithTab`. A
 * `ScriptedPrompt` expects or answers every message box, and the tests then check codes, enabled
 * states and texts.
 */
#include "TestMain.h"
#include "admission/intake/frmAdmitPatient.h"
#include "core/SiteSettings.h"
#include "platform/ui/OptionButtons.h"
#include "AdmissionFixture.h"
#include "AdmissionFormSession.h"
#include "FormDriving.h"
#include "ScriptedPrompt.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace tst_admitpatientpersonal {

namespace {

// On the option's round mark: a wide option does not take a click beyond its caption.
QPoint onMark(const QWidget* option)
{
    // The y value is half the height by integer division: an option 21 pixels tall is clicked at
    // (6, 10), the same point for single and double clicks.
    return QPoint(6, option->height() / 2);
}

// `WA_ForceDisabled` is set only when the widget itself was disabled, not when a disabled parent
// greys it out. A field inside a closed frame or tab still counts as open here when its own
// setting is enabled.
bool selfEnabled(const QWidget* control)
{
    return !control->testAttribute(Qt::WA_ForceDisabled);
}

} // namespace

// The personal page's handlers: civil status by sex and age, the hidden code lists, the copy
// buttons, the SMS button's checks and the option groups a double-click empties.
class tst_AdmitPatientPersonal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void civilStatusOnLeaving_data();
    void civilStatusOnLeaving();
    void childClosesTheEmployerFields_data();
    void childClosesTheEmployerFields();
    void civilStatusIsPickedNotTyped();
    void codeListsFollowTheNames_data();
    void codeListsFollowTheNames();
    void copyFromTheAccountsPerson();
    void copyTheFathersAddress_data();
    void copyTheFathersAddress();
    // A number that passes both checks opens the SMS choices.
    void smsChecks_data();
    void smsChecks();
    void doubleClickEmptiesTheGroup_data();
    void doubleClickEmptiesTheGroup();
    void othersOpensTheRemarkOnLeaving();

private:
    // Maps a data row's group name to the form's option array; any name other than the first two
    // gives `optPxType`.
    ControlArray<QRadioButton>& group(const QString& name);

    // Declared before `form`, so the form is also destroyed first when the members go out of
    // scope, matching the order `cleanup` uses.
    std::unique_ptr<AdmissionFormSession> db;
    std::unique_ptr<frmAdmitPatient> form;
};

void tst_AdmitPatientPersonal::init()
{
    db = std::make_unique<AdmissionFormSession>();
    AdmissionFixture::insertCodeTables(db->conn());
    // Codes 3 and 4 are the ones the widow and widower rows of `civilStatusOnLeaving` expect to
    // find.
    db->conn().execute(QStringLiteral("INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES (?, ?)"),
                       {QStringLiteral("3"), QStringLiteral("WIDOW")});
    db->conn().execute(QStringLiteral("INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES (?, ?)"),
                       {QStringLiteral("4"), QStringLiteral("WIDOWER")});
    // The child rows use ages 5, "3M" and 10 below this limit and 30 above it.
    siteSettings().PediaAgeLimit = 14;
    form = std::make_unique<frmAdmitPatient>();
    form->Show();
    // Makes the form the active window so that focus moves and key clicks sent by the tests reach
    // its controls.
    QApplication::setActiveWindow(form.get());
    // Unless a test sets its own age, the patient is an adult against the limit of 14.
    form->txtAge->setText(QStringLiteral("40"));
}

void tst_AdmitPatientPersonal::cleanup()
{
    // `init` may have failed before the form was made, so `Unload` is called only when one exists.
    if (form)
        form->Unload();
    form.reset();
    db.reset();
}

ControlArray<QRadioButton>& tst_AdmitPatientPersonal::group(const QString& name)
{
    if (name == QLatin1String("optHowFindUs"))
        return form->optHowFindUs;
    if (name == QLatin1String("optPatientTYpe"))
        return form->optPatientTYpe;
    return form->optPxType;
}

// ---------------------------------------------------------------------------------------------

void tst_AdmitPatientPersonal::civilStatusOnLeaving_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("sex");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("spouseOpen");
    const QString widow = QStringLiteral("Widow is not allowed for Male Patient...");
    const QString widower = QStringLiteral("Widower is not allowed for Female Patient...");
    // Sex 0 is male, 1 is female and -1 leaves the group empty. A refusal is expected only for
    // widow with male or widower with female, whatever the letter case, and never when no sex is
    // chosen.
    QTest::newRow("widow, male") << "WIDOW" << 0 << widow << "3" << true;
    QTest::newRow("widow, female") << "WIDOW" << 1 << "" << "3" << true;
    QTest::newRow("widow as stored, male") << "Widow" << 0 << widow << "3" << true;
    QTest::newRow("widower, female") << "WIDOWER" << 1 << widower << "4" << true;
    QTest::newRow("widower, male") << "WIDOWER" << 0 << "" << "4" << true;
    QTest::newRow("widower as stored, female") << "Widower" << 1 << widower << "4" << true;
    QTest::newRow("widow, no sex chosen") << "WIDOW" << -1 << "" << "3" << true;
    QTest::newRow("single closes the spouse fields") << "SINGLE" << 1 << "" << "1" << false;
    QTest::newRow("married as stored finds its code") << "Married" << 0 << "" << "2" << true;
}

void tst_AdmitPatientPersonal::civilStatusOnLeaving()
{
    QFETCH(QString, status);
    QFETCH(int, sex);
    QFETCH(QString, refusal);
    QFETCH(QString, code);
    QFETCH(bool, spouseOpen);
    form->LoadCivilStatus();
    if (sex < 0)
        clearOptions(form->optSex);
    else
        selectOption(form->optSex, sex);
    // Called with 0 for the SINGLE row and 1 for every other row, before the entry is picked.
    form->ProcCivilStatusValidate(status == QLatin1String("SINGLE") ? 0 : 1);
    pickEntry(form->cboCivilStatus, status);
    ScriptedPrompt script;
    if (!refusal.isEmpty())
        script.expectMessage(refusal, vbOK);
    // A refusal keeps focus on the list, so leaving succeeds exactly when no message is expected.
    QCOMPARE(leaveWithTab(*form, form->cboCivilStatus), refusal.isEmpty());
    QCOMPARE(script.shown().size(), refusal.isEmpty() ? 0 : 1);
    if (!refusal.isEmpty())
        QCOMPARE(script.shown().first().icon, int(vbCritical));
    // Even a refused entry sets its code: "widow, male" still yields "3".
    QCOMPARE(form->cboCivilStatusID->currentText(), code);
    QCOMPARE(selfEnabled(form->txtSpouseEmp), spouseOpen);
    QCOMPARE(selfEnabled(&form->txtPersonal[8]), spouseOpen);
}

void tst_AdmitPatientPersonal::childClosesTheEmployerFields_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("age");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("employerOpen");
    QTest::newRow("child") << "CHILD" << "5" << 0 << false;
    QTest::newRow("child as the age box writes it") << "Child" << "3M" << 0 << false;
    QTest::newRow("single") << "SINGLE" << "30" << 0 << true;
    // A child refused above the limit leaves the employer fields as they were.
    QTest::newRow("child refused above the limit") << "CHILD" << "30" << int(vbOK) << true;
    // Confirmed below the limit: the employer fields follow the status.
    QTest::newRow("married below the limit, Yes") << "MARRIED" << "10" << int(vbYes) << true;
}

void tst_AdmitPatientPersonal::childClosesTheEmployerFields()
{
    QFETCH(QString, status);
    QFETCH(QString, age);
    QFETCH(int, answer);
    QFETCH(bool, employerOpen);
    form->LoadCivilStatus();
    selectOption(form->optSex, 1);
    form->txtAge->setText(age);
    // Every employer control is enabled first, so a closing step is visible as a change.
    form->Frame5[2].setEnabled(true);
    for (QLineEdit& field : form->txtEmployer)
        field.setEnabled(true);
    form->txtEmployerPosition->setEnabled(true);
    form->txtEmployer[0].setText(QStringLiteral("CEBU NORMAL SCHOOL"));
    form->txtEmployerPosition->setText(QStringLiteral("TEACHER"));
    pickEntry(form->cboCivilStatus, status);
    ScriptedPrompt script;
    // An answer of 0 scripts no prompt, so the check below also holds when the handler shows none.
    if (answer)
        script.answer(answer);
    leaveWithTab(*form, form->cboCivilStatus);
    QVERIFY(script.allAnswered());
    for (QLineEdit& field : form->txtEmployer)
        QCOMPARE(selfEnabled(&field), employerOpen);
    QCOMPARE(selfEnabled(form->txtEmployerPosition), employerOpen);
    QCOMPARE(selfEnabled(&form->Frame5[2]), employerOpen);
    // Closed or not, the employer name and position keep their text.
    QCOMPARE(form->txtEmployer[0].text(), QStringLiteral("CEBU NORMAL SCHOOL"));
    QCOMPARE(form->txtEmployerPosition->text(), QStringLiteral("TEACHER"));
}

// Keys choose among the list's entries, never make a status of their own; the code goes with
// the entry chosen.
void tst_AdmitPatientPersonal::civilStatusIsPickedNotTyped()
{
    form->LoadCivilStatus();
    QVERIFY(!form->cboCivilStatus->isEditable());
    bringIntoView(form->cboCivilStatus);
    form->cboCivilStatus->setEnabled(true);
    form->cboCivilStatus->setFocus();
    ScriptedPrompt script;
    // The list is not editable, so typed keys only search its entries.
    QTest::keyClicks(form->cboCivilStatus, QStringLiteral("MARRIED "));
    QCOMPARE(form->cboCivilStatus->currentText(), QStringLiteral("MARRIED"));
    QCOMPARE(form->cboCivilStatusID->currentText(), QStringLiteral("2"));
    // Up steps one entry back from MARRIED to SINGLE. "XYZ", which matches no entry, then leaves
    // SINGLE selected.
    QTest::keyClick(form->cboCivilStatus, Qt::Key_Up);
    QCOMPARE(form->cboCivilStatus->currentText(), QStringLiteral("SINGLE"));
    QCOMPARE(form->cboCivilStatusID->currentText(), QStringLiteral("1"));
    QTest::keyClicks(form->cboCivilStatus, QStringLiteral("XYZ"));
    QCOMPARE(form->cboCivilStatus->currentText(), QStringLiteral("SINGLE"));
    QVERIFY(script.shown().isEmpty());
}

void tst_AdmitPatientPersonal::codeListsFollowTheNames_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("element");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::newRow("department chosen") << "cboDepartment" << 0 << "ENGINE" << "E";
    // Lowercase "galley" still finds GALLEY through `Qt::MatchFixedString`, which ignores case, so
    // its code is "G".
    QTest::newRow("department in other letters") << "cboDepartment" << 0 << "galley" << "G";
    // BRIDGE is in neither list, so the code list must end with no current text, i.e. "".
    QTest::newRow("department the list lacks") << "cboDepartment" << 0 << "BRIDGE" << "";
    QTest::newRow("trade chosen") << "cboTrade" << 0 << "OILER" << "OL";
    QTest::newRow("trade, leaving the code list") << "cboTrade" << 1 << "COOK" << "CK";
}

void tst_AdmitPatientPersonal::codeListsFollowTheNames()
{
    QFETCH(QString, list);
    QFETCH(int, element);
    QFETCH(QString, typed);
    QFETCH(QString, code);
    // The seafarer lists come from their own tables; here they hold what the test puts in.
    ControlArray<QComboBox>& pair = list == QLatin1String("cboDepartment") ? form->cboDepartment : form->cboTrade;
    const QStringList names = list == QLatin1String("cboDepartment") ? QStringList{"DECK", "ENGINE", "GALLEY"}
                                                                      : QStringList{"COOK", "OILER"};
    const QStringList codes = list == QLatin1String("cboDepartment") ? QStringList{"D", "E", "G"} : QStringList{"CK", "OL"};
    pair[0].addItems(names);
    pair[1].addItems(codes);
    const int chosen = pair[0].findText(typed, Qt::MatchFixedString);
    if (chosen >= 0)
        pair[0].setCurrentIndex(chosen);
    pair[0].setEditText(typed);
    // Starts the code list on its last entry, "G" or "OL", so a code left unchanged would show.
    // For "ENGINE", the handler must move it to "E".
    pair[1].setCurrentIndex(pair[1].count() - 1);
    pair[1].setVisible(true);
    ScriptedPrompt script;
    // Element 1 leaves from the code list itself rather than from the name list.
    QVERIFY(leaveWithTab(*form, &pair[element]));
    QCOMPARE(pair[1].currentText(), code);
}

void tst_AdmitPatientPersonal::copyFromTheAccountsPerson()
{
    // An apostrophe, an accented letter and an empty third field are copied as they stand; the
    // empty one replaces "OLD".
    const QStringList source{QStringLiteral("ANTONIO D'ANGELO"), QStringLiteral("5 MANGO AVE. -- PEÑA"), QString()};
    for (int field = 0; field < 3; ++field) {
        form->txtGuarantor[field].setText(source[field]);
        form->txtNotify[field].setText(QStringLiteral("OLD"));
        form->txtInformant[field].setText(QStringLiteral("OLD"));
    }
    // The fourth guarantor field and the guarantor relation are filled only to show they do not
    // spread: the contact's relation stays HUSBAND.
    form->txtGuarantor[3].setText(QStringLiteral("D'ANGELO BAKERY"));
    form->cmbGuarantorRelation->setEditText(QStringLiteral("FATHER"));
    form->cmbNotifyRelation->setEditText(QStringLiteral("HUSBAND"));
    bringIntoView(form->btnCopy);
    form->btnCopy->setVisible(true);
    form->btnCopy->click();
    for (int field = 0; field < 3; ++field) {
        QCOMPARE(form->txtNotify[field].text(), source[field]);
        QCOMPARE(form->txtInformant[field].text(), source[field]);
    }
    QCOMPARE(form->cmbNotifyRelation->currentText(), QStringLiteral("HUSBAND"));
}

void tst_AdmitPatientPersonal::copyTheFathersAddress_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("target");
    QTest::newRow("to the mother") << 0 << "txtMother";
    QTest::newRow("to the contact") << 1 << "txtNotify";
    QTest::newRow("to the informant") << 2 << "txtInformant";
}

void tst_AdmitPatientPersonal::copyTheFathersAddress()
{
    QFETCH(int, button);
    QFETCH(QString, target);
    ControlArray<QLineEdit>& boxes =
        target == QLatin1String("txtMother") ? form->txtMother : target == QLatin1String("txtNotify") ? form->txtNotify
                                                                                                      : form->txtInformant;
    const QStringList father{QStringLiteral("ANTONIO D'ANGELO"), QStringLiteral("5 MANGO AVE."), QStringLiteral("032-555")};
    for (int field = 0; field < 3; ++field) {
        form->txtFather[field].setText(father[field]);
        boxes[field].setText(QStringLiteral("OLD"));
    }
    bringIntoView(&form->cmdCopy[button]);
    form->cmdCopy[button].click();
    // Only fields 1 and 2, the address and the number, are copied; field 0 keeps "OLD".
    QCOMPARE(boxes[0].text(), QStringLiteral("OLD"));
    QCOMPARE(boxes[1].text(), father[1]);
    QCOMPARE(boxes[2].text(), father[2]);
}

void tst_AdmitPatientPersonal::smsChecks_data()
{
    QTest::addColumn<QString>("cellNumber");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "" << "Please input patient's cellphone number first";
    QTest::newRow("with hyphens") << "0917-555-0101" << "Wrong Input Number";
    QTest::newRow("letters") << "09I71234567" << "Wrong Input Number";
    QTest::newRow("digits only") << "09171234567" << "";
}

void tst_AdmitPatientPersonal::smsChecks()
{
    QFETCH(QString, cellNumber);
    QFETCH(QString, message);
    form->txtCellNumber->setText(cellNumber);
    ScriptedPrompt script;
    if (message.isEmpty())
        script.onModal(QStringLiteral("frmSMS"), [](QDialog& window) { window.close(); });
    else
        script.expectMessage(message, vbOK);
    form->btnSMS_Click();
    QVERIFY(script.allAnswered());
    QCOMPARE(script.shown().size(), 1);
    if (!message.isEmpty())
        QCOMPARE(script.shown().first().buttons, int(vbOKOnly));
}

void tst_AdmitPatientPersonal::doubleClickEmptiesTheGroup_data()
{
    QTest::addColumn<QString>("groupName");
    QTest::addColumn<int>("option");
    QTest::newRow("how found: others") << "optHowFindUs" << 3;
    QTest::newRow("patient class: private") << "optPatientTYpe" << 1;
    QTest::newRow("patient type: carried order") << "optPxType" << 1;
}

void tst_AdmitPatientPersonal::doubleClickEmptiesTheGroup()
{
    QFETCH(QString, groupName);
    QFETCH(int, option);
    ControlArray<QRadioButton>& options = group(groupName);
    bringIntoView(&options[option]);
    // A single click chooses; a double-click on the chosen option leaves the group empty.
    QTest::mouseClick(&options[option], Qt::LeftButton, {}, onMark(&options[option]));
    // `selectedOption` returns the chosen index, or -1 once the double-click empties the group.
    QCOMPARE(selectedOption(options), option);
    QTest::mouseDClick(&options[option], Qt::LeftButton, {}, onMark(&options[option]));
    QCOMPARE(selectedOption(options), -1);
    // And it can be chosen again afterwards.
    QTest::mouseClick(&options[0], Qt::LeftButton, {}, onMark(&options[0]));
    QCOMPARE(selectedOption(options), 0);
}

void tst_AdmitPatientPersonal::othersOpensTheRemarkOnLeaving()
{
    ScriptedPrompt script;
    QRadioButton& others = form->optHowFindUs[3];
    bringIntoView(&others);
    QTest::mouseClick(&others, Qt::LeftButton, {}, onMark(&others));
    // Choosing "Others" alone does not open the remark; it opens only when focus leaves the
    // option.
    QVERIFY(!selfEnabled(form->txtHowFindUsOthers));
    QVERIFY(leaveWithTab(*form, &others));
    QVERIFY(selfEnabled(form->txtHowFindUsOthers));
    form->txtHowFindUsOthers->setText(QStringLiteral("RADIO AD"));
    selectOption(form->optHowFindUs, 1);
    QVERIFY(leaveWithTab(*form, &form->optHowFindUs[1]));
    QVERIFY(!selfEnabled(form->txtHowFindUsOthers));
    // Choosing another option closes the remark but keeps its text.
    QCOMPARE(form->txtHowFindUsOthers->text(), QStringLiteral("RADIO AD"));
}

} // namespace tst_admitpatientpersonal

KORVIS_TEST_MAIN(tst_admitpatientpersonal::tst_AdmitPatientPersonal)
#include "tst_admitpatientpersonal.moc"
