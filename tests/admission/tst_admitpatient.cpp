/*
 * Drives frmAdmitPatient against an admission database session and checks what its loading steps
 * put on screen. These steps are GetLoadInit, DisplayAdmissionInfo, DisplayPatientMaster and
 * LoadAddedInfo, along with the new-patient guard, the admission-type look-ups and Clear_Fields.
 * Each test gets a fresh session and form in init. A test fills the session's admission record or
 * the fixture tables, sets the form's numbers, runs one or more steps, and then reads controls
 * back. Saved admissions are shown by running the three display steps in a fixed order after the
 * admission is opened. Many cases hinge on exact spellings: "New" against "NEW", trailing blanks,
 * and lower-case plan or estimate marks.
 */
#include "TestMain.h"
#include "admission/intake/frmAdmitPatient.h"
#include "core/HandOver.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "platform/Clock.h"
#include "platform/barcode/BarcodeControl.h"
#include "platform/components/clsAdmission.h"
#include "platform/sql/DbError.h"
#include "platform/suite/Suite.h"
#include "platform/ui/FieldTable.h"
#include "platform/ui/OptionButtons.h"
#include "AdmissionFixture.h"
#include "ScriptedPrompt.h"
#include "AdmissionFormSession.h"
#include "FormDriving.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimeEdit>

#include <memory>

namespace tst_admitpatient {

namespace {

// The label colour EnableAdmTab gives back to the labels that DisableAdmTab greys out.
const QColor Blue(0, 0, 255);

// What a control shows, by the name the form gives it: its text, "1"/"0" for a check box,
// "*" when an option is selected.
QString shownBy(const QWidget& form, const QString& name)
{
    // Controls are found by object name, and control-array elements carry their index in the name,
    // as in txtInformant(0).
    const auto* control = form.findChild<QWidget*>(name);
    // A missing control gives a marker string instead of a null, so the comparison fails and names
    // the control.
    if (!control)
        return QStringLiteral("<no control %1>").arg(name);
    if (const auto* option = qobject_cast<const QRadioButton*>(control))
        return option->isChecked() ? QStringLiteral("*") : QString();
    if (const auto* date = qobject_cast<const QDateEdit*>(control))
        return date->date().toString(QStringLiteral("MM/dd/yyyy"));
    if (const auto* time = qobject_cast<const QTimeEdit*>(control))
        return time->time().toString(QStringLiteral("hh:mm"));
    // Check boxes and other controls fall through to controlText, which is left to give "1"/"0"
    // for a check box and the text otherwise.
    return controlText(control);
}

} // namespace

// Test slots are grouped by the form step they exercise: loading, the three display steps, the
// guard and look-ups, and Clear_Fields.
class tst_AdmitPatient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void getLoadInitOpensNewAdmissions_data();
    void getLoadInitOpensNewAdmissions();
    void sharedInstanceStartsANewAdmission();
    void apostropheBecomesBackquoteUnderKeyPreview();
    void enterOnTheDatePickerMovesOnOnce();

    void displayFillsBothTabsFromTheDatabase_data();
    void displayFillsBothTabsFromTheDatabase();
    void maleShownAfterFemaleShowsM();
    void newAdmissionKeepsTheCallersNumbers();
    void planOfAdmission_data();
    void planOfAdmission();
    void additionalBedShowsTheStoredChoice_data();
    void additionalBedShowsTheStoredChoice();
    void undatedAdmissionShowsTheServerTime();
    void doctorRowsTakeTheirRoles();
    void cardDataAndBirthDateEstimate_data();
    void cardDataAndBirthDateEstimate();

    void unsavedPatientKeepsItsIdentity();
    void ageOfNewAndSavedAdmissions_data();
    void ageOfNewAndSavedAdmissions();
    void typeOfStayFollowsNationality_data();
    void typeOfStayFollowsNationality();
    void confinedAdmissionKeepsItsAccount();

    void addedInfoPlanAndSecondAccount_data();
    void addedInfoPlanAndSecondAccount();
    void addedInfoMarksAndNulls();
    void sickBabyLocksTheWellBabyOptions();
    void readmissionLeavesTheAdmissionRowAlone();

    void guardLocksExactlyItsControls();
    void checkPatientMatchUnlocks_data();
    void checkPatientMatchUnlocks();
    void latestAdmissionType_data();
    void latestAdmissionType();
    void lastAdmissionTypeIsTheHospitals();
    void clearFieldsEmptiesItsFields();

private:
    // Opens the admission in the form as an edit, through the three display steps.
    void showSavedAdmission(const QString& idNum);

    // Created before the form and destroyed after it, so the form never outlives the session it
    // reads from.
    std::unique_ptr<AdmissionFormSession> db;
    std::unique_ptr<frmAdmitPatient> form;
};

void tst_AdmitPatient::init()
{
    db = std::make_unique<AdmissionFormSession>();
    form = std::make_unique<frmAdmitPatient>();
}

void tst_AdmitPatient::cleanup()
{
    // The form is reset first, the reverse of the order init created them in.
    form.reset();
    db.reset();
}

void tst_AdmitPatient::showSavedAdmission(const QString& idNum)
{
    QString hospNum;
    // OpenAdmission fills the session's admission record and returns the patient's number. The
    // form's numbers are then set from it, because the display steps read the form fields rather
    // than the record's numbers.
    QVERIFY(db->admission().OpenAdmission(idNum, hospNum));
    // Marks the admission as saved, so the display steps take the edit path instead of the
    // new-admission defaults.
    form->setNewAdmission(false);
    form->strIDNum = idNum;
    form->strHospnum = hospNum;
    // Admission first, then patient, then added information. Some later steps depend on what
    // earlier ones put on the form, such as the selected plan before the second account.
    form->DisplayAdmissionInfo();
    form->DisplayPatientMaster();
    form->LoadAddedInfo();
}

// ---------------------------------------------------------------------------------------------

void tst_AdmitPatient::getLoadInitOpensNewAdmissions_data()
{
    QTest::addColumn<QString>("currentIDNum");
    QTest::addColumn<bool>("opensNew");
    // A current number that is empty, blank or "new" in any letter case, with or without blanks,
    // opens a new admission. Any other value opens that admission.
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("blanks") << QStringLiteral("   ") << true;
    QTest::newRow("new in small letters with blanks") << QStringLiteral("  new ") << true;
    QTest::newRow("NEW") << QStringLiteral("NEW") << true;
    QTest::newRow("an admission") << QStringLiteral("10000001") << false;
}

void tst_AdmitPatient::getLoadInitOpensNewAdmissions()
{
    QFETCH(QString, currentIDNum);
    QFETCH(bool, opensNew);
    // The form and the hand-over start out describing a saved admission with a room rate, so each
    // reset that GetLoadInit makes for a new admission shows up as a change.
    handOver().CurrentIDNum = currentIDNum;
    handOver().CurrentHospNum = QStringLiteral("0000001");
    form->strHospnum = QStringLiteral("0000001");
    form->strIDNum = currentIDNum;
    form->AdmRoomRate = *Money::parse(QStringLiteral("800"));
    form->setNewAdmission(false);
    form->setNewPatient(false);
    session().ReloadOnSearch = false;
    handOver().AdmitFormOpen = false;

    form->GetLoadInit();

    // GetLoadInit marks the form as open in every case.
    QVERIFY(handOver().AdmitFormOpen);
    QCOMPARE(form->NewAdmission(), opensNew);
    QCOMPARE(form->NewPatient(), opensNew);
    QCOMPARE(session().ReloadOnSearch, opensNew);
    // A new admission replaces both the hospital number and the admission number with "New" on the
    // form and in the hand-over, and zeroes the room rate. A saved one keeps all three as the
    // caller set them.
    const QString hospNum = opensNew ? QStringLiteral("New") : QStringLiteral("0000001");
    QCOMPARE(form->strHospnum, hospNum);
    QCOMPARE(handOver().CurrentHospNum, hospNum);
    QCOMPARE(form->strIDNum, opensNew ? QStringLiteral("New") : currentIDNum);
    QCOMPARE(handOver().CurrentIDNum, opensNew ? QStringLiteral("New") : currentIDNum);
    QCOMPARE(form->AdmRoomRate == Money(), opensNew);
}

void tst_AdmitPatient::sharedInstanceStartsANewAdmission()
{
    handOver().CurrentIDNum.clear();
    // The first use of the shared instance runs the same load, so an empty current number gives a
    // new admission.
    frmAdmitPatient& shared = FormBase::shared<frmAdmitPatient>();
    QVERIFY(handOver().AdmitFormOpen);
    QCOMPARE(shared.strIDNum, QStringLiteral("New"));
    QVERIFY(shared.NewAdmission());
    // Its values outlive the window; a second use runs no initialisation.
    shared.strIDNum = QStringLiteral("20000001");
    QCOMPARE(FormBase::shared<frmAdmitPatient>().strIDNum, QStringLiteral("20000001"));
    // Released so that later tests do not get this instance with its changed number.
    FormBase::release<frmAdmitPatient>();
}

void tst_AdmitPatient::apostropheBecomesBackquoteUnderKeyPreview()
{
    form->Show();
    // The father's address takes the backquote; a name box refuses it (the key rules).
    QLineEdit& father = form->txtFather[1];
    father.setFocus();
    // The typed apostrophe is turned into a backquote before the box receives it.
    QTest::keyClicks(&father, QStringLiteral("D'ANGELO"));
    QCOMPARE(father.text(), QStringLiteral("D`ANGELO"));

    // A box that switches key preview off keeps the apostrophe.
    form->setKeyPreview(false);
    // The surname box is used after key preview is switched off, so the apostrophe goes through
    // unchanged.
    QLineEdit& lastName = form->txtPatientName[0];
    lastName.setFocus();
    QTest::keyClicks(&lastName, QStringLiteral("O'NEIL"));
    QCOMPARE(lastName.text(), QStringLiteral("O'NEIL"));
    form->Unload();
}

void tst_AdmitPatient::enterOnTheDatePickerMovesOnOnce()
{
    form->Show();
    // The window is made active so that setFocus and the key click reach the picker.
    QApplication::setActiveWindow(form.get());
    form->dtpAdmDate->setEnabled(true);
    // The next field in the tab order (a Tab in the picker moves between its own sections).
    QWidget* next = form->dtpAdmDate->nextInFocusChain();
    // The expected target skips the picker's own parts, widgets that take no Tab focus, and
    // disabled or hidden ones. What remains is where one step forward should land.
    while (form->dtpAdmDate->isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled()
           || !next->isVisible())
        next = next->nextInFocusChain();

    form->dtpAdmDate->setFocus();
    QCOMPARE(QApplication::focusWidget(), form->dtpAdmDate);
    QTest::keyClick(form->dtpAdmDate, Qt::Key_Return);
    // Lets any queued focus change run before focus is checked. If Enter moved focus twice, focus
    // would sit one field past the expected one.
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), next);
    form->Unload();
}

// ---------------------------------------------------------------------------------------------
// The admission display, the patient display and the added information, from the database

void tst_AdmitPatient::displayFillsBothTabsFromTheDatabase_data()
{
    using namespace AdmissionFixture;
    QTest::addColumn<QString>("hospNum");
    // "New" here means a new admission of a patient on file rather than an admission number.
    QTest::addColumn<QString>("idNum");   // "New": a new admission of the patient
    QTest::addColumn<QStringList>("shown");   // control=text, "*" for a selected option
    // Confined patient: every tab is checked, including the backquotes and apostrophes exactly as
    // the fixture stores them.
    QTest::newRow("confined") << ConfinedHospNum << ConfinedIDNum << QStringList{
        // admission
        "txtIDNum=20000001", "txtHospNum=0100001", "txtAdmStatus=Confined",
        "txtInformant(0)=JOHN O`NEIL", "txtInformant(1)=12 ACACIA ST., CEBU CITY", "txtInformant(2)=0917-555-0102",
        "txtInformant(3)=HUSBAND", "cmbInformantRelation=HUSBAND",
        "txtGuarantor(0)=ANTONIO D'ANGELO", "txtGuarantor(1)=5 MANGO AVE., CEBU CITY", "txtGuarantor(2)=032-555-0103",
        "txtGuarantor(3)=D'ANGELO BAKERY", "optHospPlan(1)=*", "optHowAdmitted(2)=*", "optPatientTYpe(1)=*", "chkPAD=1",
        "txtAccount(0)=C0100", "txtAccount(1)=CEBU SHIPPING LINES", "txtAccountRemarks=LOA 2024-0501 FROM HMO",
        "txtMedicareType(0)=PM", "txtMedicareType(1)=PHIC MEMBER", "dtpAdmDate=05/01/2024", "txtAdmTime=08:30",
        "txtRoom(0)=R101", "txtRoom(1)=NORTH WING", "txtService(0)=2", "txtService(1)=SURGERY",
        "txtDoctor(0)=D101", "txtDoctor(4)=DEL ROSARIO, JOSE MARI LUNA", "txtDoctor(1)=D102", "txtDoctor(5)=SY, ANNA",
        "txtDoctor(2)=D103", "txtDoctor(6)=VILLANUEVA, CARLOS REYES", "txtDoctor(3)=D104", "txtDoctor(7)=TAN, GRACE LIM",
        "txtReferredFrom(0)=ER", "txtReferredFrom(1)=EMERGENCY ROOM", "chkVIP=1", "chkConfidential=1", "chkWithDrOrder=0",
        "txtDiagnosis=ACUTE APPENDICITIS", "txtChiefComplaint=RIGHT LOWER QUADRANT PAIN",
        "txtImpression=R/O RUPTURED APPENDIX", "optAdditionalBed(1)=*", "txtSmartCardNo=5550100001",
        "OptBdayEstimate(0)=*", "txtDietID=LSD", "txtDietRemarks=NO SALTY FOOD", "txtDiet=LOW SALT DIET",
        // patient
        "txtPatientName(0)=O`NEIL", "txtPatientName(1)=MARY GRACE", "txtPatientName(2)=DELA PAZ",
        "txtBirthDate=03/15/1978", "txtAge=46", "optSex(1)=*", "txtTitle=MRS.", "txtPersonal(0)=CEBU CITY",
        "txtPersonal(1)=12 ACACIA ST.", "txtPersonal(2)=032-555-0101", "txtPersonal(3)=SAN ISIDRO",
        "txtPersonal(4)=CEBU CITY, CEBU", "txtZipcode=6000", "txtPersonal(5)=TEACHER", "txtPersonal(8)=JOHN O`NEIL",
        "txtPersonal(9)=HON. PEDRO RAMOS", "txtFather(0)=ANTONIO D'ANGELO", "txtFather(1)=5 MANGO AVE., CEBU CITY",
        "txtFather(2)=032-555-0103", "txtMother(0)=LUCIA D'ANGELO", "txtMother(2)=032-555-0104",
        "txtEmployer(0)=CEBU NORMAL SCHOOL", "txtEmployer(1)=OSMENA BLVD., CEBU CITY", "txtEmployer(2)=032-555-0199",
        "txtNotify(0)=JOHN O`NEIL", "txtNotify(1)=12 ACACIA ST., CEBU CITY", "txtNotify(2)=0917-555-0102",
        "txtNotify(3)=HUSBAND", "cmbNotifyRelation=HUSBAND", "txtNationality=FIL", "txtReligion=RC",
        "txtPersonal(6)=FILIPINO", "txtPersonal(7)=ROMAN CATHOLIC", "txtBloodType=O+", "txtAllergy(0)=PEN",
        "txtAllergy(5)=PENICILLIN", "txtAllergy(1)=SEA", "txtAllergy(6)=SEAFOOD", "txtAllergy(2)=LTX",
        "txtAllergy(7)=LATEX", "txtAllergy(3)=", "txtAllergy(8)=",
        // added information
        "txtPackage(0)=APP", "txtPackage(1)=APPENDECTOMY PACKAGE", "txtAdmissionType(0)=R",
        "txtAdmissionType(1)=REGULAR", "TxtNoticeOfAdmID=PH", "TxtNoticeOfAdm=PHONE CALL", "chkSeniorCitizen=0",
        "cmbGuarantorRelation=FATHER", "txtGSISNum=G-7654321", "txtSSSNum=S-1122334", "txtAccountII(0)=C0200",
        "txtAccountII(1)=VISAYAS HEALTH PLAN (HMO)",
        "txtInformantOccupation=ENGINEER", "txtGuarantorPosition=OWNER", "chkTransient=1",
        "txtCardNumber=5550100001", "chkDTR=0", "chkPrescribed=0", "txtSeniorCitizenID=", "txtOldHospnum=OLD-101",
        "chkAdmissionKit=1", "chkTransferFee=0", "chkMedicareMember=1"};
    // Only a spread of fields is checked, mostly those that differ from the confined row: the
    // other plan, source and patient type, the second estimate option and an empty second account.
    QTest::newRow("discharged") << DischargedHospNum << DischargedIDNum << QStringList{
        "txtAdmStatus=Discharged", "optHospPlan(0)=*", "optHowAdmitted(0)=*", "optPatientTYpe(2)=*", "chkPAD=0",
        "txtAccount(0)=0100002", "txtAccount(1)=PERSONAL", "txtMedicareType(0)=NN", "dtpAdmDate=11/02/2023",
        "txtAdmTime=10:00", "txtRoom(0)=R103", "txtService(1)=MEDICINE", "chkWithDrOrder=1", "chkVIP=0",
        "txtDiagnosis=PNEUMONIA", "optAdditionalBed(0)=*", "txtSmartCardNo=5550100002", "OptBdayEstimate(1)=*",
        "txtPatientName(0)=SANTOS", "optSex(0)=*", "txtAge=63", "txtPersonal(8)=LORNA SANTOS",
        "txtReligion=INC", "txtPersonal(7)=IGLESIA NI CRISTO", "txtPersonal(4)=SANTA CRUZ, METRO MANILA",
        "txtSeniorCitizenID=SC-0201", "chkSeniorCitizen=0", "txtAccountII(0)=", "txtAccountII(1)=",
        "chkPrescribed=1", "txtDietID="};
    // Newborn rows check the birth time, an age of 0 and the well-baby, inborn and normal options
    // set by the added information.
    QTest::newRow("newborn") << NewbornHospNum << NewbornIDNum << QStringList{
        "txtService(0)=13", "txtService(1)=NEWBORN", "txtBirthDate=05/01/2024", "BirthTime=06:45", "txtAge=0",
        "optSex(0)=*", "optWellBaby(0)=*", "optInborn(0)=*", "optNormal(1)=*", "txtRoom(1)=NURSERY",
        "txtFather(0)=LUIS REYES", "txtMother(0)=REYES, ANA L.", "txtAdmissionType(0)=R"};
    // A readmission shows the server time set by the test, 06/15/2026 12:00, as its admission
    // date. The age follows from that date: 2026 minus 1970 is 56, less one because 9 September
    // has not come yet, giving 55. Room, card and account stay empty.
    QTest::newRow("blocklisted, new admission") << BlocklistedHospNum << "New" << QStringList{
        "txtHospNum=0100005", "txtIDNum=New", "txtAdmStatus=Readmission", "txtPatientName(0)=VALDEZ",
        "txtBirthDate=09/09/1970", "txtAge=55", "optSex(0)=*", "txtRoom(0)=", "txtRoom(1)=", "txtSmartCardNo=",
        "txtAccount(0)=", "txtPersonal(1)=3 RIZAL ST.", "txtPersonal(4)=SANTA CRUZ, METRO MANILA",
        "dtpAdmDate=06/15/2026", "txtAdmTime=12:00"};
}

void tst_AdmitPatient::displayFillsBothTabsFromTheDatabase()
{
    QFETCH(QString, hospNum);
    QFETCH(QString, idNum);
    QFETCH(QStringList, shown);
    // Both estimate and old-number entry are switched on so that OptBdayEstimate and txtOldHospnum
    // are filled.
    AdmissionFixture::insertAll(db->conn());
    Clock::setServerNow(QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
    siteSettings().AllowEstimateAge = true;
    siteSettings().AllowOldHospNumEntry = true;
    // This branch does by hand what the load does for a readmission: it loads the patient, marks
    // the admission new, and puts "New" and "Readmission" in the boxes before the three display
    // steps.
    if (idNum == QLatin1String("New")) {
        // A new admission of a patient on file, as the load prepares it.
        QString number = hospNum;
        QVERIFY(db->admission().Patient.LoadPatient(number));
        form->setNewAdmission(true);
        form->strIDNum = idNum;
        form->strHospnum = number;
        form->txtIDNum->setText(idNum);
        form->txtHospNum->setText(number);
        form->txtAdmStatus->setText(QStringLiteral("Readmission"));
        form->DisplayAdmissionInfo();
        form->DisplayPatientMaster();
        form->LoadAddedInfo();
    } else {
        showSavedAdmission(idNum);
    }
    for (const QString& row : shown) {
        const QString control = row.section(QLatin1Char('='), 0, 0);
        // The whole "control=text" string is compared, so a mismatch reports the control's name
        // along with both values.
        QCOMPARE(control + QLatin1Char('=') + shownBy(*form, control), row);
    }
}

void tst_AdmitPatient::maleShownAfterFemaleShowsM()
{
    AdmissionFixture::insertAll(db->conn());
    // Female is displayed first and male second, so the check proves the male display clears the
    // female option rather than only adding a selection.
    for (const QString& hospNum : {AdmissionFixture::FemaleHospNum, AdmissionFixture::MaleHospNum}) {
        QString number = hospNum;
        QVERIFY(db->admission().Patient.LoadPatient(number));
        form->strHospnum = number;
        form->DisplayPatientMaster();
        QCOMPARE(selectedOption(form->optSex), hospNum == AdmissionFixture::FemaleHospNum ? 1 : 0);
    }

    // A record with neither leaves neither chosen.
    db->admission().Patient.Sex.clear();
    form->DisplayPatientMaster();
    QCOMPARE(selectedOption(form->optSex), -1);
}

void tst_AdmitPatient::newAdmissionKeepsTheCallersNumbers()
{
    AdmissionFixture::insertAll(db->conn());
    QString hospNum = AdmissionFixture::ConfinedHospNum;
    QVERIFY(db->admission().Patient.LoadPatient(hospNum));
    form->setNewAdmission(true);
    form->strIDNum = QStringLiteral("New");
    form->strHospnum = hospNum;
    // The status box is preset as the load would leave it, to show that DisplayAdmissionInfo does
    // not overwrite it.
    form->txtIDNum->setText(QStringLiteral("New"));
    form->txtAdmStatus->setText(QStringLiteral("Readmission"));
    form->DisplayAdmissionInfo();
    QCOMPARE(form->strIDNum, QStringLiteral("New"));
    QCOMPARE(form->txtIDNum->text(), QStringLiteral("New"));
    QCOMPARE(form->txtAdmStatus->text(), QStringLiteral("Readmission"));
    // The hospital-number box is not filled by the admission display.
    QVERIFY(form->txtHospNum->text().isEmpty());
    // No admission is open: no room, and the diet of "New" finds nothing.
    QVERIFY(form->txtRoom[0].text().isEmpty());
    QVERIFY(form->txtDietID->text().isEmpty());
}

void tst_AdmitPatient::planOfAdmission_data()
{
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QString>("account");
    QTest::addColumn<int>("option");
    const QString fresh = QStringLiteral("New");
    const QString saved = QStringLiteral("10000001");
    QTest::newRow("new P") << fresh << "P" << "C001" << 0;
    QTest::newRow("new C") << fresh << "C" << "" << 1;
    QTest::newRow("new I") << fresh << "I" << "" << 2;
    QTest::newRow("new O") << fresh << "O" << "" << 3;
    QTest::newRow("new X") << fresh << "X" << "" << -1;
    QTest::newRow("new empty") << fresh << "" << "" << -1;
    QTest::newRow("new small c") << fresh << "c" << "" << -1;
    QTest::newRow("saved, own number, C") << saved << "C" << "0000001" << 0;
    QTest::newRow("saved, empty account, I") << saved << "I" << "" << 0;
    QTest::newRow("saved, company, C") << saved << "C" << "C001" << 1;
    QTest::newRow("saved, company, I") << saved << "I" << "C001" << 2;
    QTest::newRow("saved, company, O") << saved << "O" << "C001" << 3;
    QTest::newRow("saved, company, P") << saved << "P" << "C001" << -1;
}

void tst_AdmitPatient::planOfAdmission()
{
    QFETCH(QString, idNum);
    QFETCH(QString, plan);
    QFETCH(QString, account);
    QFETCH(int, option);
    form->setNewAdmission(true);
    form->strIDNum = idNum;
    form->strHospnum = QStringLiteral("New");
    // Only the in-memory record is set here. With a new admission and number "New", the display
    // takes these values from the record.
    db->admission().HospitalizationPlan = plan;
    db->admission().Account.AccountNumber = account;
    db->admission().Account.Company = QStringLiteral("ACME");
    form->DisplayAdmissionInfo();
    QCOMPARE(selectedOption(form->optHospPlan), option);
    // The account is written after the plan, whose own handling empties the boxes.
    QCOMPARE(form->txtAccount[0].text(), account);
    QCOMPARE(form->txtAccount[1].text(), QStringLiteral("ACME"));
}

void tst_AdmitPatient::additionalBedShowsTheStoredChoice_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("flag");
    // The flag the save stores again: what the option shows.
    QTest::newRow("1") << "1" << 1 << "1";
    QTest::newRow("blanks around 1") << " 1 " << 1 << "1";
    QTest::newRow("Y") << "Y" << 0 << "0";
    QTest::newRow("0") << "0" << 0 << "0";
    QTest::newRow("empty") << "" << 0 << "0";
}

void tst_AdmitPatient::additionalBedShowsTheStoredChoice()
{
    QFETCH(QString, stored);
    QFETCH(int, option);
    QFETCH(QString, flag);
    AdmissionFixture::insertAll(db->conn());
    form->setNewAdmission(true);
    form->strIDNum = QStringLiteral("New");
    form->strHospnum = QStringLiteral("New");
    // The fixture tables are loaded so that the room look-up for ConfinedRoom can find its rate.
    db->admission().additionalbed = stored;
    db->admission().Roomrate = *Money::parse(QStringLiteral("1250.5"));
    db->admission().Room.RoomID = AdmissionFixture::ConfinedRoom;
    form->DisplayAdmissionInfo();
    QCOMPARE(selectedOption(form->optAdditionalBed), option);
    QCOMPARE(form->AdditionalBedFlag(), flag);
    // AdmRoomRate takes the admission's stored 1250.5. OriginalRoomRate is 1500, which is looked
    // up for the room rather than taken from the admission.
    QCOMPARE(form->AdmRoomRate.toString(), Money::parse(QStringLiteral("1250.5"))->toString());
    QCOMPARE(form->OriginalRoomRate.toString(), Money::parse(QStringLiteral("1500"))->toString());
}

void tst_AdmitPatient::undatedAdmissionShowsTheServerTime()
{
    const QDateTime server(QDate(2026, 3, 4), QTime(21, 7, 45));
    // With no admission date in the record, the display uses the server clock and records it as
    // the session's current date.
    Clock::setServerNow(server);
    form->setNewAdmission(true);
    form->strIDNum = QStringLiteral("New");
    form->strHospnum = QStringLiteral("New");
    form->DisplayAdmissionInfo();
    QCOMPARE(session().CurrentDate, server);
    QCOMPARE(form->dtpAdmDate->date(), server.date());
    // The time box drops the seconds, so 21:07:45 shows as 21:07.
    QCOMPARE(form->txtAdmTime->time(), QTime(21, 7));

    // A stored admission date wins over the server clock. Its seconds are dropped as well:
    // 06:05:09 shows as 06:05.
    db->admission().AdmissionDate = QDateTime(QDate(2025, 12, 31), QTime(6, 5, 9));
    form->DisplayAdmissionInfo();
    QCOMPARE(form->dtpAdmDate->date(), QDate(2025, 12, 31));
    QCOMPARE(form->txtAdmTime->time(), QTime(6, 5));
}

void tst_AdmitPatient::doctorRowsTakeTheirRoles()
{
    form->setNewAdmission(true);
    form->strIDNum = QStringLiteral("New");
    form->strHospnum = QStringLiteral("New");
    // Row 1 starts with another caption, and rows 2 and 3 start disabled, so each change the
    // display makes can be seen.
    form->cmdDrType[1].setText(QStringLiteral("Surgeon"));
    form->cmdDrType[2].setEnabled(false);
    form->cmdDrType[3].setEnabled(false);
    // Codes are set for the first attending, admitting and second attending doctors. The referring
    // doctor's code is only blanks.
    db->admission().AttendingDoctor1.code = QStringLiteral("D001");
    db->admission().AdmittingDoctor.code = QStringLiteral("D002");
    db->admission().AttendingDoctor2.code = QStringLiteral("D003");
    db->admission().ReferringDoctor.code = QStringLiteral("  ");
    form->DisplayAdmissionInfo();
    QCOMPARE(form->cmdDrType[0].text(), form->mnuAttendingPhys->text());
    QCOMPARE(form->cmdDrType[0].toolTip(), form->mnuAttendingPhys->text());
    // No role stored for the admission: the load replaces what row 1 showed by its fixed role.
    QCOMPARE(form->cmdDrType[1].text(), form->mnuROD->text());
    // After the display, row 2 is enabled again while row 3 stays disabled.
    QVERIFY(enabledFlag(form->cmdDrType[2]));
    QVERIFY(!enabledFlag(form->cmdDrType[3]));
}

void tst_AdmitPatient::cardDataAndBirthDateEstimate_data()
{
    QTest::addColumn<QString>("hospNum");
    QTest::addColumn<bool>("allowEstimate");
    QTest::addColumn<QVariant>("estimated");
    QTest::addColumn<QString>("card");
    QTest::addColumn<int>("option");
    // "Y" selects option 0 (estimated). "N" or a null selects option 1 (exact). Lower-case "n"
    // selects neither and shows the on-file label. With the site switch off, nothing is selected.
    QTest::newRow("estimated") << AdmissionFixture::ConfinedHospNum << true << QVariant(QStringLiteral("Y")) << "CARD77" << 0;
    QTest::newRow("small n is kept as stored") << AdmissionFixture::ConfinedHospNum << true << QVariant(QStringLiteral("n")) << "CARD77" << -1;
    QTest::newRow("N is exact") << AdmissionFixture::ConfinedHospNum << true << QVariant(QStringLiteral("N")) << "CARD77" << 1;
    QTest::newRow("null is exact") << AdmissionFixture::ConfinedHospNum << true << QVariant() << "CARD77" << 1;
    QTest::newRow("switch off") << AdmissionFixture::ConfinedHospNum << false << QVariant(QStringLiteral("Y")) << "CARD77" << -1;
    // An unknown number, or "new" in small letters, leaves the card box with what it held and
    // selects no estimate option.
    QTest::newRow("unknown patient keeps the box") << "9999999" << true << QVariant(QStringLiteral("Y")) << "KEPT" << -1;
    QTest::newRow("new patient: no look-up") << "new" << true << QVariant(QStringLiteral("Y")) << "KEPT" << -1;
}

void tst_AdmitPatient::cardDataAndBirthDateEstimate()
{
    QFETCH(QString, hospNum);
    QFETCH(bool, allowEstimate);
    QFETCH(QVariant, estimated);
    QFETCH(QString, card);
    QFETCH(int, option);
    AdmissionFixture::insertAll(db->conn());
    // The fixture's confined patient is given card CARD77 and the row's estimate mark, which may
    // be a null.
    db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET CardNumber = 'CARD77', isBDayEstimated = ? "
                                      "WHERE HospNum = ?"),
                       {estimated, AdmissionFixture::ConfinedHospNum});
    siteSettings().AllowEstimateAge = allowEstimate;
    // Any earlier selection is cleared first, so -1 means the display selected nothing.
    clearOptions(form->OptBdayEstimate);
    form->txtSmartCardNo->setText(QStringLiteral("KEPT"));
    form->setNewAdmission(true);
    form->strIDNum = QStringLiteral("New");
    form->strHospnum = hospNum;
    form->DisplayAdmissionInfo();
    QCOMPARE(form->txtSmartCardNo->text(), card);
    QCOMPARE(selectedOption(form->OptBdayEstimate), option);
    // A mark neither option stands for is named beside them.
    QCOMPARE(!form->lblBdayEstimateOnFile->isHidden(), estimated == QStringLiteral("n"));
    // The bar-code control repeats the card number, except for "new", where no look-up runs.
    if (hospNum != QLatin1String("new"))
        QCOMPARE(form->barCardNo->value(), card);
}

// ---------------------------------------------------------------------------------------------
// The patient display

void tst_AdmitPatient::unsavedPatientKeepsItsIdentity()
{
    // The record belongs to a saved patient, but the form's number is "New". The case checks what
    // the display takes from the record and what it leaves as typed.
    db->admission().Patient.HospitalNumber = QStringLiteral("0000001");
    db->admission().Patient.LastName = QStringLiteral("SANTOS");
    db->admission().Patient.Sex = QStringLiteral("F");
    db->admission().Patient.BirthPlace = QStringLiteral("  CEBU ");
    db->admission().Patient.Address.Town = QStringLiteral("MAKATI  ");
    db->admission().Patient.Address.Province = QStringLiteral("METRO MANILA  ");
    // Only an exact "New" counts as an unsaved patient here. The check is case-sensitive, as the
    // "NEW" step below shows.
    form->strHospnum = QStringLiteral("New");
    form->txtHospNum->setText(QStringLiteral("New"));
    form->txtPatientName[0].setText(QStringLiteral("TYPED"));
    form->txtTitle->setText(QStringLiteral("MR."));
    form->DisplayPatientMaster();
    QCOMPARE(form->txtHospNum->text(), QStringLiteral("New"));
    QCOMPARE(form->txtPatientName[0].text(), QStringLiteral("TYPED"));
    QVERIFY(form->optSex[0].isChecked());
    // The title is cleared, while name and number keep what was typed, and option 0 of sex is
    // selected.
    QVERIFY(form->txtTitle->text().isEmpty());
    QCOMPARE(form->txtPersonal[0].text(), QStringLiteral("CEBU"));
    // The birth place is trimmed. The town is trimmed and joined to the province with ", ", while
    // the province keeps its trailing blanks: "MAKATI  " and "METRO MANILA  " give "MAKATI, METRO
    // MANILA  ".
    QCOMPARE(form->txtPersonal[4].text(), QStringLiteral("MAKATI, METRO MANILA  "));

    // "NEW" is a saved patient's number: the identity is shown.
    form->strHospnum = QStringLiteral("NEW");
    form->DisplayPatientMaster();
    QCOMPARE(form->txtPatientName[0].text(), QStringLiteral("SANTOS"));
    QVERIFY(form->optSex[1].isChecked());
}

void tst_AdmitPatient::ageOfNewAndSavedAdmissions_data()
{
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<QDate>("birthDate");
    QTest::addColumn<QString>("storedAge");
    QTest::addColumn<QString>("age");
    QTest::addColumn<bool>("senior");
    QTest::addColumn<bool>("seniorEnabled");
    const QDate admitted(2026, 6, 15);
    // A saved admission shows the stored age as it stands. A stored number of 60 or more ticks and
    // enables the senior check.
    QTest::newRow("saved keeps stored age") << "10000001" << admitted.addYears(-30) << "29" << "29" << false << false;
    QTest::newRow("saved stored 60 is a senior") << "10000001" << admitted.addYears(-30) << "60" << "60" << true << true;
    QTest::newRow("saved stored 59") << "10000001" << admitted.addYears(-30) << "59" << "59" << false << false;
    // Not a number for the display's rule; the age box's own rule reads its leading 60.
    QTest::newRow("saved stored with unit") << "10000001" << admitted.addYears(-30) << "60Y" << "60Y" << false << true;
    // A new admission, "New" or "new", computes the age from the birth date and the admission date
    // 2026-06-15 and ignores the stored "1". A birth 61 years back makes a senior.
    QTest::newRow("new computes") << "New" << admitted.addYears(-45) << "1" << "45" << false << false;
    QTest::newRow("new in small letters computes") << "new" << admitted.addYears(-61) << "1" << "61" << true << true;
}

void tst_AdmitPatient::ageOfNewAndSavedAdmissions()
{
    QFETCH(QString, idNum);
    QFETCH(QDate, birthDate);
    QFETCH(QString, storedAge);
    QFETCH(QString, age);
    QFETCH(bool, senior);
    QFETCH(bool, seniorEnabled);
    db->admission().Patient.HospitalNumber = QStringLiteral("0000001");
    db->admission().Patient.BirthDate = QDateTime(birthDate, QTime(0, 0));
    db->admission().Patient.age = storedAge;
    form->strHospnum = QStringLiteral("0000001");
    // The ID box, not strIDNum, tells the patient display whether the admission is new.
    form->txtIDNum->setText(idNum);
    form->dtpAdmDate->setDate(QDate(2026, 6, 15));
    // The senior check starts disabled and clear, so both the tick and the enabling come from the
    // display.
    form->chkSeniorCitizen->setEnabled(false);
    form->chkSeniorCitizen->setChecked(false);
    form->DisplayPatientMaster();
    QCOMPARE(form->txtBirthDate->displayText(), birthDate.toString(QStringLiteral("MM/dd/yyyy")));
    QCOMPARE(form->txtAge->text(), age);
    QCOMPARE(form->chkSeniorCitizen->isChecked(), senior);
    QCOMPARE(enabledFlag(*form->chkSeniorCitizen), seniorEnabled);

    db->admission().Patient.BirthDate = QDateTime();
    form->DisplayPatientMaster();
    // An empty birth date leaves the date mask's blank form in the box.
    QCOMPARE(form->txtBirthDate->displayText(), QStringLiteral("  /  /    "));
}

void tst_AdmitPatient::typeOfStayFollowsNationality_data()
{
    QTest::addColumn<QString>("nationality");
    QTest::addColumn<bool>("enabled");
    // Only the exact code "1" locks the stay type. Code "1 " with a trailing blank, empty and "2"
    // all leave it open.
    QTest::newRow("home") << "1" << false;
    QTest::newRow("foreign") << "2" << true;
    QTest::newRow("none") << "" << true;
    QTest::newRow("1 with a blank") << "1 " << true;
}

void tst_AdmitPatient::typeOfStayFollowsNationality()
{
    QFETCH(QString, nationality);
    QFETCH(bool, enabled);
    db->admission().Patient.Nationality.code = nationality;
    form->strHospnum = QStringLiteral("New");
    // Values are preset so the test can see that locking also empties both boxes, while leaving
    // the type open keeps them.
    form->txtStayType[0].setText(QStringLiteral("T"));
    form->txtStayType[1].setText(QStringLiteral("TOURIST"));
    form->txtStayType[1].setEnabled(true);
    form->DisplayPatientMaster();
    QCOMPARE(form->txtStayType[0].isEnabled(), enabled);
    QCOMPARE(form->cmdSearch[26].isEnabled(), enabled);
    // The stay-type label, the search button and both boxes are locked and hidden together.
    QCOMPARE(!form->lblTypeofStay[70].isHidden(), enabled);
    QCOMPARE(form->txtStayType[1].isEnabled(), enabled);
    QCOMPARE(form->txtStayType[0].text(), enabled ? QStringLiteral("T") : QString());
    QCOMPARE(form->txtStayType[1].text(), enabled ? QStringLiteral("TOURIST") : QString());
}

void tst_AdmitPatient::confinedAdmissionKeepsItsAccount()
{
    db->admission().Patient.Account.AccountNumber = QStringLiteral("0000001");
    db->admission().Patient.Account.Company = QStringLiteral("SELF");
    form->strHospnum = QStringLiteral("New");
    form->txtAccount[0].setText(QStringLiteral("C001"));
    // While the admission is confined, the account typed on the admission tab is kept.
    form->txtAdmStatus->setText(QStringLiteral("Confined"));
    form->DisplayPatientMaster();
    QCOMPARE(form->txtAccount[0].text(), QStringLiteral("C001"));
    // Any other status replaces both account boxes with the patient's own account.
    form->txtAdmStatus->setText(QStringLiteral("Discharged"));
    form->DisplayPatientMaster();
    QCOMPARE(form->txtAccount[0].text(), QStringLiteral("0000001"));
    QCOMPARE(form->txtAccount[1].text(), QStringLiteral("SELF"));
}

// ---------------------------------------------------------------------------------------------
// The added information

void tst_AdmitPatient::addedInfoPlanAndSecondAccount_data()
{
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QString>("accountII");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("shownNumber");
    QTest::addColumn<QString>("shownName");
    const QString second = AdmissionFixture::SecondAccount;
    const QString secondName = QStringLiteral("VISAYAS HEALTH PLAN (HMO)");
    // Company and insurance plans show the second account's number and name looked up from the
    // fixture. Lower-case "c" keeps the stored account but selects no plan and shows the on-file
    // label.
    QTest::newRow("company shows its second account") << "C" << second << 1 << 1 << second << secondName;
    QTest::newRow("small c is kept as stored, no plan chosen") << "c" << second << 0 << -1 << second << secondName;
    QTest::newRow("insurance") << "I" << second << 2 << 2 << second << secondName;
    // When the second account equals the patient's own number, its name shows as PERSONAL whatever
    // the plan.
    QTest::newRow("own number is PERSONAL") << "P" << AdmissionFixture::ConfinedHospNum << 0 << 0
                                             << AdmissionFixture::ConfinedHospNum << "PERSONAL";
    QTest::newRow("company with own number") << "C" << AdmissionFixture::ConfinedHospNum << 1 << 1
                                              << AdmissionFixture::ConfinedHospNum << "PERSONAL";
}

void tst_AdmitPatient::addedInfoPlanAndSecondAccount()
{
    QFETCH(QString, plan);
    QFETCH(QString, accountII);
    QFETCH(int, option);
    QFETCH(int, chosen);
    QFETCH(QString, shownNumber);
    QFETCH(QString, shownName);
    AdmissionFixture::insertAll(db->conn());
    // The fixture's confined admission is given the row's plan and second account.
    db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET HospPlan = ?, AccountNumII = ? WHERE IDNum = ?"),
                       {plan, accountII, AdmissionFixture::ConfinedIDNum});
    form->strIDNum = AdmissionFixture::ConfinedIDNum;
    // The added information reads the admission number from strIDNum and the patient number from
    // the box.
    form->txtHospNum->setText(AdmissionFixture::ConfinedHospNum);
    // The admission's display has selected the plan already; selecting a plan empties the accounts.
    selectOption(form->optHospPlan, option);
    // Preset values show the second account boxes are overwritten by the load, not left from
    // before.
    form->txtAccountII[0].setText(QStringLiteral("KEPT"));
    form->txtAccountII[1].setText(QStringLiteral("KEPT NAME"));
    form->LoadAddedInfo();
    QCOMPARE(selectedOption(form->optHospPlan), chosen);
    // The on-file label is shown exactly when no option could be selected for the stored plan.
    QCOMPARE(form->lblHospPlanOnFile->isHidden(), chosen >= 0);
    QCOMPARE(form->txtAccountII[0].text(), shownNumber);
    QCOMPARE(form->txtAccountII[1].text(), shownName);
}

void tst_AdmitPatient::addedInfoMarksAndNulls()
{
    AdmissionFixture::insertAll(db->conn());
    Conn& conn = db->conn();
    // Null cash-basis and senior marks, and a SeniorCitizenID of 'False', check how the load reads
    // absent values.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient2 SET OkeyPH = NULL, SeniorCitizen = NULL WHERE IDNum = ?"),
                 {AdmissionFixture::ConfinedIDNum});
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET SeniorCitizenID = 'False' WHERE HospNum = ?"),
                 {AdmissionFixture::ConfinedHospNum});
    // With old-number entry switched off, the old-number box is not touched.
    siteSettings().AllowOldHospNumEntry = false;
    form->strIDNum = AdmissionFixture::ConfinedIDNum;
    form->txtHospNum->setText(AdmissionFixture::ConfinedHospNum);
    // Preset values show which boxes the load leaves alone.
    form->txtSeniorCitizenID->setText(QStringLiteral("BEFORE"));
    form->txtOldHospnum->setText(QStringLiteral("BEFORE"));
    form->chkSeniorCitizen->setChecked(true);
    form->LoadAddedInfo();
    QVERIFY(form->chkPrescribed->isChecked());   // a null OkeyPH is cash basis
    QVERIFY(!form->chkSeniorCitizen->isChecked());
    // The 'False' ID leaves the senior ID box as it was.
    QCOMPARE(form->txtSeniorCitizenID->text(), QStringLiteral("BEFORE"));
    QCOMPARE(form->txtOldHospnum->text(), QStringLiteral("BEFORE"));

    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET SeniorCitizenID = NULL WHERE HospNum = ?"),
                 {AdmissionFixture::ConfinedHospNum});
    // A null ID leaves the box as it was too.
    form->LoadAddedInfo();
    QCOMPARE(form->txtSeniorCitizenID->text(), QStringLiteral("BEFORE"));
}

void tst_AdmitPatient::sickBabyLocksTheWellBabyOptions()
{
    AdmissionFixture::insertAll(db->conn());
    Conn& conn = db->conn();
    // A sick baby by its admission.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET isWellBaby = 0 WHERE IDNum = ?"),
                 {AdmissionFixture::NewbornIDNum});
    showSavedAdmission(AdmissionFixture::NewbornIDNum);
    QVERIFY(form->optWellBaby[1].isChecked());
    QCOMPARE(form->WellBabyFlag, QStringLiteral("N"));
    QCOMPARE(form->LoadedWellBabyFlag, QStringLiteral("N"));
    // Both well-baby options end up disabled, the copy button is shown, and the mother's admission
    // is taken from the fixture.
    QVERIFY(!enabledFlag(form->optWellBaby[0]));
    QVERIFY(!enabledFlag(form->optWellBaby[1]));
    QVERIFY(!form->btnCopy->isHidden());
    QCOMPARE(form->MotherIDNum, AdmissionFixture::MotherIDNum);

    // A well baby whose latest log says sick: still locked.
    form = std::make_unique<frmAdmitPatient>();
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET isWellBaby = 1 WHERE IDNum = ?"),
                 {AdmissionFixture::NewbornIDNum});
    // A sick-baby log dated after the birth keeps the options locked, even though the admission
    // still says well baby.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmAdmitBabyLogs (HospNum, IDNum, Tag, Remarks, LogDate) "
                                "VALUES (?, ?, 'N', 'SickBaby', ?)"),
                 {AdmissionFixture::NewbornHospNum, AdmissionFixture::NewbornIDNum,
                  SqlDate::bind(QDateTime(QDate(2024, 5, 2), QTime(8, 0)))});
    showSavedAdmission(AdmissionFixture::NewbornIDNum);
    QVERIFY(form->optWellBaby[0].isChecked());
    QCOMPARE(form->WellBabyFlag, QStringLiteral("Y"));
    QVERIFY(!enabledFlag(form->optWellBaby[0]));

    // Service "13 " is not the newborn service.
    form = std::make_unique<frmAdmitPatient>();
    // A ServiceID of '13 ' with a trailing blank is not treated as the newborn service. The
    // service box is filled by hand because no admission display runs.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET ServiceID = '13 ' WHERE IDNum = ?"),
                 {AdmissionFixture::NewbornIDNum});
    form->strIDNum = AdmissionFixture::NewbornIDNum;
    form->txtService[0].setText(QStringLiteral("13 "));
    form->LoadAddedInfo();
    QVERIFY(form->btnCopy->isHidden());
}

void tst_AdmitPatient::readmissionLeavesTheAdmissionRowAlone()
{
    AdmissionFixture::insertAll(db->conn());
    // With admission number "New", the added-information load reads no admission row, so the kit
    // tick and MotherIDNum keep what they held.
    form->strIDNum = QStringLiteral("New");
    form->txtHospNum->setText(AdmissionFixture::ConfinedHospNum);
    form->chkAdmissionKit->setChecked(true);
    form->MotherIDNum = QStringLiteral("KEPT");
    form->LoadAddedInfo();
    QVERIFY(form->chkAdmissionKit->isChecked());
    QCOMPARE(form->MotherIDNum, QStringLiteral("KEPT"));
}

// ---------------------------------------------------------------------------------------------
// The new-patient guard, the admission-type look-ups, Clear_Fields

void tst_AdmitPatient::guardLocksExactlyItsControls()
{
    // The controls DisableAdmTab must lock: the admission tab, the smart-card frame, both sex
    // options, two frames, and Frame5 entries 0 to 4.
    QList<QWidget*> locked = {form->tabAdmission, form->Frame7, form->fraSmartCard, &form->optSex[0], &form->optSex[1],
                              form->Frame19};
    for (int index : {0, 1, 2, 3, 4})
        locked << &form->Frame5[index];
    // Each widget's own enabled setting is recorded before the call, so widgets disabled only
    // through a parent are not counted as changed.
    QHash<QWidget*, bool> before;
    for (QWidget* w : form->findChildren<QWidget*>())
        before.insert(w, enabledFlag(*w));

    form->DisableAdmTab();
    for (QWidget* w : locked)
        QVERIFY2(!enabledFlag(*w), qPrintable(w->objectName()));
    // DisableAdmTab turns labels 48, 9, 10 and 11 back to the palette's button-text colour, and
    // EnableAdmTab turns them blue.
    for (int index : {48, 9, 10, 11})
        QCOMPARE(foreColor(&form->Lable1[index]), QApplication::palette().color(QPalette::ButtonText));
    // Nothing else changes its own setting; the frame above the pages and the commands stay open.
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!locked.contains(it.key()))
            QVERIFY2(enabledFlag(*it.key()) == it.value(), qPrintable(it.key()->objectName()));
    QVERIFY(form->txtPatientName[0].isEnabled());
    QVERIFY(form->txtBirthDate->isEnabled());
    QVERIFY(form->cmdOptions[0].isEnabled());

    form->EnableAdmTab();
    for (QWidget* w : locked) {
        // EnableAdmTab reopens every locked control except Frame5 entry 2 and Frame19.
        const bool staysLocked = w == &form->Frame5[2] || w == form->Frame19;
        QVERIFY2(enabledFlag(*w) != staysLocked, qPrintable(w->objectName()));
    }
    for (int index : {48, 9, 10, 11})
        QCOMPARE(foreColor(&form->Lable1[index]), Blue);
}

void tst_AdmitPatient::checkPatientMatchUnlocks_data()
{
    QTest::addColumn<QString>("hospNum");
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<QString>("birthDate");
    QTest::addColumn<bool>("unlocked");
    // A number of exactly "New" or an empty box, with no saved patient matching the surname and
    // birth date, reopens the tab. An impossible date such as 02/30 is treated as no match.
    QTest::newRow("no match") << "New" << "NOBODY" << "01/02/1990" << true;
    QTest::newRow("same name, other birth date") << "New" << QStringLiteral("O`NEIL") << "01/02/1901" << true;
    QTest::newRow("empty number: no search") << "" << QStringLiteral("O`NEIL") << "" << true;
    QTest::newRow("no calendar date") << "New" << QStringLiteral("O`NEIL") << "02/30/1990" << true;
    // A saved number, including "NEW" in capitals, leaves the tab locked.
    QTest::newRow("a saved patient: nothing") << AdmissionFixture::ConfinedHospNum << "X" << "01/02/1990" << false;
    QTest::newRow("NEW is a saved number") << "NEW" << "X" << "01/02/1990" << false;
}

void tst_AdmitPatient::checkPatientMatchUnlocks()
{
    QFETCH(QString, hospNum);
    QFETCH(QString, lastName);
    QFETCH(QString, birthDate);
    QFETCH(bool, unlocked);
    AdmissionFixture::insertAll(db->conn());
    // No messages are expected, so any window the match check raises is caught by the empty list
    // below.
    ScriptedPrompt script;   // any window or message would fail the test
    form->txtHospNum->setText(hospNum);
    form->txtPatientName[0].setText(lastName);
    form->txtBirthDate->setText(birthDate);
    form->DisableAdmTab();
    form->CheckPatientMatch();
    QCOMPARE(form->tabAdmission->isEnabled(), unlocked);
    QCOMPARE(form->Frame7->isEnabled(), unlocked);
    QVERIFY(script.shown().isEmpty());
}

void tst_AdmitPatient::latestAdmissionType_data()
{
    // Admission rows feed tbPatient and, when they have a type, tbPatient2. Visit rows feed
    // tbOutPatient.
    QTest::addColumn<QList<QVariantList>>("admissions");   // IDNum, AdmissionTypeID, DcrDate
    QTest::addColumn<QList<QVariantList>>("visits");       // IDNum, Admtype, DcrDate
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    const QVariant none = SqlDate::bind(QDateTime());
    const QVariant day1 = SqlDate::bind(QDateTime(QDate(2025, 1, 1), QTime(9, 0)));
    const QVariant day2 = SqlDate::bind(QDateTime(QDate(2025, 6, 1), QTime(9, 0)));
    // A discharged admission's type wins over a later visit.
    QTest::newRow("both: the admission wins")
        << QList<QVariantList>{{"A1", "2", day1}} << QList<QVariantList>{{"V1", "3", day2}} << "2" << "ELECTIVE";
    QTest::newRow("admissions only, latest discharge")
        << QList<QVariantList>{{"A1", "2", day2}, {"A2", "3", day1}} << QList<QVariantList>{} << "2" << "ELECTIVE";
    // Admissions are ordered by discharge date, with an open admission (null date) ranked oldest.
    QTest::newRow("an open admission counts as the oldest")
        << QList<QVariantList>{{"A1", "3", none}, {"A2", "2", day1}} << QList<QVariantList>{} << "2" << "ELECTIVE";
    QTest::newRow("an open visit counts as the oldest")
        << QList<QVariantList>{} << QList<QVariantList>{{"V1", "2", none}, {"V2", "3", day1}} << "3" << "EMERGENCY";
    QTest::newRow("visits only") << QList<QVariantList>{} << QList<QVariantList>{{"V1", "3", day2}} << "3" << "EMERGENCY";
    // When the latest admission has no tbPatient2 row, code and name are emptied even though a
    // visit has a type.
    QTest::newRow("an admission without its second record")
        << QList<QVariantList>{{"A1", QVariant(), day1}} << QList<QVariantList>{{"V1", "3", day2}} << "" << "";
    // With no admissions or visits, the boxes keep what they held.
    QTest::newRow("none") << QList<QVariantList>{} << QList<QVariantList>{} << "KEPT" << "KEPT NAME";
}

void tst_AdmitPatient::latestAdmissionType()
{
    QFETCH(QList<QVariantList>, admissions);
    QFETCH(QList<QVariantList>, visits);
    QFETCH(QString, code);
    QFETCH(QString, name);
    Conn& conn = db->conn();
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoAdmissionType (AdmissionTypeID, AdmissionType) VALUES (?, ?)"),
               {{"2", "ELECTIVE"}, {"3", "EMERGENCY"}});
    for (const QVariantList& a : admissions) {
        // Admissions are stored under 'h1' and visits under 'H1', and both are expected to be
        // found for the current number H1.
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, DcrDate) VALUES (?, 'h1', ?)"),
                     {a[0], a[2]});
        if (!a[1].isNull())
            conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, AdmissionTypeID) VALUES (?, ?)"),
                         {a[0], a[1]});
    }
    for (const QVariantList& v : visits)
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, Admtype, DcrDate) VALUES (?, 'H1', ?, ?)"),
                     {v[0], v[1], v[2]});
    // Another patient's later admission never counts.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, DcrDate) VALUES ('OTHER', 'H2', ?)"),
                 {SqlDate::bind(QDateTime(QDate(2026, 1, 1), QTime(9, 0)))});
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, AdmissionTypeID) VALUES ('OTHER', '9')"));

    handOver().CurrentHospNum = QStringLiteral("H1");
    form->txtAdmissionType[0].setText(QStringLiteral("KEPT"));
    form->txtAdmissionType[1].setText(QStringLiteral("KEPT NAME"));
    form->Procedure_GetLatestAdmissionType();
    QCOMPARE(form->txtAdmissionType[0].text(), code);
    QCOMPARE(form->txtAdmissionType[1].text(), name);
}

void tst_AdmitPatient::lastAdmissionTypeIsTheHospitals()
{
    Conn& conn = db->conn();
    form->txtAdmissionType[0].setText(QStringLiteral("KEPT"));
    // With no admissions on file, the box keeps its value.
    form->LoadLastAdmTypeID();
    QCOMPARE(form->txtAdmissionType[0].text(), QStringLiteral("KEPT"));

    // A1 and A2 are dated and A3 has a null date. The latest dated admission across all patients,
    // A2 on 2025-03-01, gives type "2".
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate) VALUES (?, ?, ?)"),
               {{"A1", "H1", SqlDate::bind(QDateTime(QDate(2025, 1, 1), QTime(9, 0)))},
                {"A2", "H2", SqlDate::bind(QDateTime(QDate(2025, 3, 1), QTime(9, 0)))},
                {"A3", "H3", SqlDate::bind(QDateTime())}});
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, AdmissionTypeID) VALUES (?, ?)"),
               {{"A1", "1"}, {"A2", "2"}, {"A3", "3"}});
    form->LoadLastAdmTypeID();
    QCOMPARE(form->txtAdmissionType[0].text(), QStringLiteral("2"));
}

void tst_AdmitPatient::clearFieldsEmptiesItsFields()
{
    // Every personal box 0 to 9 gets its own text, so the test can tell which ones Clear_Fields
    // empties.
    for (int index = 0; index <= 9; ++index)
        form->txtPersonal[index].setText(QStringLiteral("P%1").arg(index));
    form->txtZipcode->setText(QStringLiteral("1003"));
    form->txtNationality->setText(QStringLiteral("1"));
    form->txtReligion->setText(QStringLiteral("RC"));
    pickEntry(form->cboCivilStatus, QStringLiteral("SINGLE"));
    form->Clear_Fields();
    // Boxes 1, 3, 4, 6, 7 and 9 are emptied, while 0, 2, 5 and 8 keep their text.
    for (int index : {1, 3, 4, 6, 7, 9})
        QVERIFY(form->txtPersonal[index].text().isEmpty());
    for (int index : {0, 2, 5, 8})
        QCOMPARE(form->txtPersonal[index].text(), QStringLiteral("P%1").arg(index));
    QVERIFY(form->txtZipcode->text().isEmpty());
    QVERIFY(form->txtNationality->text().isEmpty());
    QVERIFY(form->txtReligion->text().isEmpty());
    // The civil status selection is cleared along with the zip code, nationality and religion.
    QVERIFY(form->cboCivilStatus->currentText().isEmpty());
}

} // namespace tst_admitpatient

KORVIS_TEST_MAIN(tst_admitpatient::tst_AdmitPatient)
#include "tst_admitpatient.moc"
