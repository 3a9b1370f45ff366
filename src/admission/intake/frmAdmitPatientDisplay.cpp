// Showing a patient and an admission in the admission form: the admission first, then the
// patient's master record, then what the admission object does not carry. Each step writes
// straight into the controls, and each write runs the control's own change handling at once,
// so the order of the rows is the order the old form wrote them in. Nothing here is trapped:
// an error ends the step, and what is already written stays.

#include "admission/intake/frmAdmitPatient.h"

#include "admission/intake/OptionCodes.h"
#include "core/HandOver.h"
#include "core/LookupHelpers.h"
#include "core/RoomCheck.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "core/modAdmitPatient.h"
#include "core/modFunctions.h"
#include "platform/barcode/BarcodeControl.h"
#include "platform/components/clsAdmission.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/sql/TextFold.h"
#include "platform/ui/ControlBuilders.h"
#include "platform/ui/FieldTable.h"
#include "platform/ui/OptionButtons.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTimeEdit>

namespace {

// Pairs a stored code text with the index of the option it selects. The lists passed to
// selectByCode are built from these.
struct CodeOption
{
    const char* code;
    int index;
};

// Selects the option of a listed code (letter case counts); a code outside the list selects
// nothing and leaves the options as they were.
void selectByCode(ControlArray<QRadioButton>& options, const QString& code, std::initializer_list<CodeOption> list)
{
    // The first listed code that matches wins. The comparison is exact, so a stored "c" matches
    // nothing in a list holding "C".
    for (const CodeOption& listed : list) {
        if (code == QLatin1String(listed.code)) {
            selectOption(options, listed.index);
            return;
        }
    }
}

// The first row of a statement on the session connection, with the row's key compared as the
// old server compared it.
Recordset rowWhere(const QString& select, const QString& keyColumn, const QString& key, const QString& orderBy = {})
{
    // The key goes in as a bound value from match.values, not pasted into the text. " LIMIT 1"
    // follows orderBy directly, so an orderBy must begin with a space, as the one in
    // showNewbornLogs does. No matching row gives an empty Recordset, which every caller checks
    // before reading.
    Conn& conn = sessionConnection();
    const TextMatch match = TextMatch::equals(conn.engine(), keyColumn, key);
    return conn.query(select + QStringLiteral(" WHERE ") + match.sql + orderBy + QStringLiteral(" LIMIT 1"), match.values);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The admission

void frmAdmitPatient::DisplayAdmissionInfo()
{
    // The admission object on the session; every value below is read from it in place.
    clsAdmission& a = sessionAdmission();

    // Only a saved admission writes its own numbers and status here; a new one keeps whatever the
    // number boxes already hold. DisplayPatientMaster later reads the status text to decide
    // whether the account boxes are overwritten.
    if (!m_newAdmission) {
        strIDNum = a.IDNumber;
        txtIDNum->setText(strIDNum);
        strHospnum = a.HospitalNumber;
        txtHospNum->setText(strHospnum);
        txtAdmStatus->setText(a.DischargeDate.isNull() ? QStringLiteral("Confined") : QStringLiteral("Discharged"));
    }

    const clsAdmission::InformantValues& informant = a.Informant;
    // The informant's relationship goes both into its text box and into cmbInformantRelation.
    showFields({
        {&txtInformant[0], informant.InformantName, FieldForm::Trimmed},
        {&txtInformant[1], informant.InformantAddress, FieldForm::Trimmed},
        {&txtInformant[2], informant.InformantTelNumber, FieldForm::Trimmed},
        {&txtInformant[3], informant.InformantRelationship, FieldForm::Trimmed},
        {cmbInformantRelation, informant.InformantRelationship, FieldForm::Trimmed},
        {&txtGuarantor[0], a.Guarantor.GuarantorName, FieldForm::Trimmed},
        {&txtGuarantor[1], a.Guarantor.GuarantorAddress, FieldForm::Trimmed},
        {&txtGuarantor[2], a.Guarantor.GuarantorTelNumber, FieldForm::Trimmed},
        {&txtGuarantor[3], a.Guarantor.GuarantorEmployer, FieldForm::Trimmed},
    });

    // The plan is chosen before the account boxes are written, because the plan's click handling
    // empties those boxes, as showAddedInfoRow notes.
    showPlanOfAdmission();
    // The extension row is keyed by the admission number in txtIDNum, so only a saved admission
    // looks for one.
    if (!admissionIsNew())
        showAdmissionExtension();

    showFields({
        {&txtAccount[0], a.Account.AccountNumber},
        {&txtAccount[1], a.Account.Company},
        {txtAccountRemarks, a.Remarks},
        {&txtMedicareType[0], a.MedicareType.code},
        {&txtMedicareType[1], a.MedicareType.Description},
    });

    showAdmissionDate();

    // The station's description shows only beside a room ID. An admission with no room gets both
    // boxes empty, and m_roomShown records the room ID as shown.
    txtRoom[0].setText(a.Room.RoomID);
    txtRoom[1].setText(txtRoom[0].text().isEmpty() ? QString() : a.Room.Station.Description);
    txtRoom[1].setCursorPosition(0);
    m_roomShown = a.Room.RoomID;
    showFields({
        {&txtService[0], a.Service.code},
        {&txtService[1], a.Service.Description},
        {&txtDoctor[0], a.AttendingDoctor1.code},
        {&txtDoctor[4], a.AttendingDoctor1.CompleteName},
        {&txtDoctor[1], a.AdmittingDoctor.code},
        {&txtDoctor[5], a.AdmittingDoctor.CompleteName},
        {&txtDoctor[2], a.AttendingDoctor2.code},
        {&txtDoctor[6], a.AttendingDoctor2.CompleteName},
        {&txtDoctor[3], a.ReferringDoctor.code},
        {&txtDoctor[7], a.ReferringDoctor.CompleteName},
        {&txtReferredFrom[0], a.ReferredFrom.code},
        {&txtReferredFrom[1], a.ReferredFrom.Description},
    });

    // This runs after the doctor rows are written, since the defaults it applies depend on which
    // doctor boxes hold a code.
    showDoctorRoles();

    showFields({
        {chkVIP, a.VIP, FieldForm::Mark},
        {chkConfidential, a.Confidential, FieldForm::Mark},
        {chkWithDrOrder, a.WithDrOrder, FieldForm::Mark},
        {txtDiagnosis, a.History.AdmittingDiagnosis},
        {txtChiefComplaint, a.History.ChiefComplaint},
        {txtImpression, a.History.AdmittingImpression},
    });

    // The rate, card and diet steps each run their own queries after the admission's fields are on
    // screen.
    showRoomRate();
    showPatientCard();
    showDiet();

    if (siteSettings().SeaFarerEnabled)
        LoadSeaFarerAdmission();
    // History and patient type are loaded only for an admission already on file.
    if (!admissionIsNew()) {
        Load_PatientHistory();
        Load_PatientType();
    }
    SMSOption = StoredSMSOptions();
}

// The plan of a new admission is its own; a saved one with no company account (empty, or a
// number such as the patient's own hospital number) shows Self-Pay, whatever its plan says.
void frmAdmitPatient::showPlanOfAdmission()
{
    const clsAdmission& a = sessionAdmission();
    if (admissionIsNew()) {
        selectByCode(optHospPlan, a.HospitalizationPlan, {{"P", 0}, {"C", 1}, {"I", 2}, {"O", 3}});
        return;
    }
    const QString account = a.Account.AccountNumber;
    // For example, account "104523" is numeric, so Self-Pay is chosen whatever the stored plan
    // says. "ABC TRADING" falls through to the code lookup.
    if (account.isEmpty() || IsNumeric(account))
        selectOption(optHospPlan, 0);
    else
        selectByCode(optHospPlan, a.HospitalizationPlan, {{"I", 2}, {"C", 1}, {"O", 3}});
}

// Reads the admission's row in tbPatient2. With no row, how admitted, patient class and the PAD
// mark keep their current state.
void frmAdmitPatient::showAdmissionExtension()
{
    const Recordset rs = rowWhere(QStringLiteral("SELECT HowAdmitted, PatientClass, PAD FROM Patient_Data.tbPatient2"),
                                  QStringLiteral("IDNum"), txtIDNum->text());
    if (rs.isEmpty())
        return;
    m_stored->howAdmitted.show(rs.textOrEmpty(QStringLiteral("HowAdmitted")));
    m_stored->patientClass.show(rs.textOrEmpty(QStringLiteral("PatientClass")));
    showColumns(rs, {{"PAD", chkPAD, FieldForm::Mark}});
}

void frmAdmitPatient::showAdmissionDate()
{
    // The server date is refreshed first because a new admission, with no stored date, is shown at
    // the session's current date. m_admitted is then forgotten, so that no stored moment is kept
    // for it.
    RefreshServerDate();
    const QDateTime admitted = sessionAdmission().AdmissionDate;
    if (admitted.isNull()) {
        showMoment(dtpAdmDate, txtAdmTime, session().CurrentDate);
        m_admitted.forget();
    } else {
        showKeptMoment(m_admitted, dtpAdmDate, txtAdmTime, admitted);
    }
}

void frmAdmitPatient::showDoctorRoles()
{
    // GetDoctorType fills in the stored roles first. The loop then only fills a role button that
    // is still blank, and only on a row that has a doctor.
    GetDoctorType();
    // A doctor with no stored role on this admission takes the role of his row.
    const QAction* rowRole[] = {mnuAttendingPhys, mnuROD};
    for (int row : {0, 1}) {
        if (txtDoctor[row].text().trimmed().isEmpty() || !cmdDrType[row].text().isEmpty())
            continue;
        cmdDrType[row].setText(rowRole[row]->text());
        cmdDrType[row].setToolTip(rowRole[row]->text());
    }
    // The roles of rows 2 and 3 are enabled when a doctor is shown there. Nothing here disables
    // them for an empty row.
    for (int row : {2, 3})
        if (!txtDoctor[row].text().trimmed().isEmpty())
            cmdDrType[row].setEnabled(true);
}

void frmAdmitPatient::showRoomRate()
{
    const clsAdmission& a = sessionAdmission();
    // The admission's stored rate becomes the rate in use.
    AdmRoomRate = a.Roomrate;
    {
        // Shows the stored choice, which the save stores again unless the clerk changes it; the
        // rate charged stays the stored one.
        const QSignalBlocker quiet0(&optAdditionalBed[0]);
        const QSignalBlocker quiet1(&optAdditionalBed[1]);
        // Only a trimmed "1" selects the additional bed. Empty or any other text selects option 0.
        selectOption(optAdditionalBed, a.additionalbed.trimmed() == QLatin1String("1") ? 1 : 0);
    }
    // The room's list rate is kept beside the stored one, looked up from the room ID of the
    // admission.
    OriginalRoomRate = GetOriginalRoomRate(a.Room.RoomID);
}

void frmAdmitPatient::showPatientCard()
{
    const QString hospNum = strHospnum.trimmed();
    // An empty number, or "NEW" in any letter case, has no card to look up.
    if (hospNum.isEmpty() || hospNum.toUpper() == QLatin1String("NEW"))
        return;
    // The proc is called with the untrimmed number and a second fixed argument.
    const Recordset rs = sessionConnection().proc(QStringLiteral("Patient_Data..proc_Bar_Search_Patient"),
                                                  {strHospnum, QStringLiteral("6")});
    if (!rs.isEmpty()) {
        txtSmartCardNo->setText(rs.textOrEmpty(QStringLiteral("CardNumber")));
        if (siteSettings().AllowEstimateAge) {
            // No mark at all is a correct date; an empty one, as ever, an estimate.
            const QString estimated = rs.textOrEmpty(QStringLiteral("IsBdayEstimated"));
            // A non-empty mark goes through the stored-code mapping of birthEstimate. Only an
            // empty or null mark is decided here.
            if (estimated.isEmpty())
                selectOption(OptBdayEstimate, rs.isNull(QStringLiteral("IsBdayEstimated")) ? 1 : 0);
            else
                m_stored->birthEstimate.show(estimated);
        }
    }
    // The card barcode always takes the box's text. When the lookup returns no row, that is the
    // text the box already held.
    barCardNo->setValue(txtSmartCardNo->text());
}

void frmAdmitPatient::showDiet()
{
    // The diet ID and remarks come from the admission's tbPatient2 row, keyed by the trimmed
    // admission number.
    const Recordset diet = rowWhere(QStringLiteral("SELECT DietID, DietRemarks FROM Patient_Data.tbPatient2"),
                                    QStringLiteral("IDNum"), strIDNum.trimmed());
    if (!diet.isEmpty())
        showColumns(diet, {{"DietID", txtDietID}, {"DietRemarks", txtDietRemarks}});
    // The diet's name is looked up from the ID box, not from the row above. An ID already in the
    // box is still named when the admission has no diet row.
    const Recordset name = rowWhere(QStringLiteral("SELECT Diet AS Dietname FROM Build_File.tbCoDiet"),
                                    QStringLiteral("DietID"), txtDietID->text());
    if (!name.isEmpty())
        showColumns(name, {{"Dietname", txtDiet}});
}

// ---------------------------------------------------------------------------------------------
// The patient

void frmAdmitPatient::DisplayPatientMaster()
{
    const clsPatient& p = sessionAdmission().Patient;

    // A new admission shows the prescribed mark; a saved one keeps it visible but not editable.
    // showAddedInfoRow later sets its checked state.
    if (txtIDNum->text().trimmed() == NewNumber)
        chkPrescribed->setVisible(true);
    else
        chkPrescribed->setEnabled(false);

    // A new patient has only the title cleared. Number, names, birth, age and sex keep what the
    // boxes already hold.
    if (strHospnum == NewNumber)
        txtTitle->clear();
    else
        showIdentity();

    const clsPatient::AddressValues& address = p.Address;
    // Town and province are joined with a comma. For example, Town "Cebu " and Province "Cebu"
    // show "Cebu, Cebu", and two empty parts show ", ".
    showFields({
        {&txtPersonal[0], p.BirthPlace, FieldForm::Trimmed},
        {&txtPersonal[2], p.TelNumber, FieldForm::Trimmed},
        {&txtPersonal[1], address.HouseStreet, FieldForm::Trimmed},
        {&txtPersonal[3], address.Barangay, FieldForm::Trimmed},
        {&txtPersonal[4], address.Town.trimmed() + QStringLiteral(", ") + address.Province},
        {txtZipcode, address.zipcode},
        {&txtPersonal[5], p.Occupation, FieldForm::Trimmed},
        {&txtPersonal[8], p.Spouse, FieldForm::Trimmed},
        {&txtPersonal[9], p.barangaycaptain, FieldForm::Trimmed},
        {&txtFather[0], p.Father.FatherName, FieldForm::Trimmed},
        {&txtFather[1], p.Father.FatherAddress, FieldForm::Trimmed},
        {&txtFather[2], p.Father.FatherTelNumber, FieldForm::Trimmed},
        {&txtMother[0], p.Mother.MotherName, FieldForm::Trimmed},
        {&txtMother[1], p.Mother.MotherAddress, FieldForm::Trimmed},
        {&txtMother[2], p.Mother.MotherTelNumber, FieldForm::Trimmed},
        {&txtEmployer[0], p.Employer.EmployerName, FieldForm::Trimmed},
        {&txtEmployer[1], p.Employer.EmployerAddress, FieldForm::Trimmed},
        {&txtEmployer[2], p.Employer.EmployerTelNumber, FieldForm::Trimmed},
        {&txtNotify[0], p.Contact.ContactName, FieldForm::Trimmed},
        {&txtNotify[1], p.Contact.ContactAddress, FieldForm::Trimmed},
        {&txtNotify[2], p.Contact.ContactTelNumber, FieldForm::Trimmed},
        {&txtNotify[3], p.Contact.ContactRelationship, FieldForm::Trimmed},
        {cmbNotifyRelation, p.Contact.ContactRelationship, FieldForm::Trimmed},
    });

    // A confined admission keeps the account the admission display showed.
    if (txtAdmStatus->text() != QLatin1String("Confined"))
        showFields({{&txtAccount[0], p.Account.AccountNumber}, {&txtAccount[1], p.Account.Company}});

    // These loaders run after the contact rows and before the codes below. Each reads its own data
    // and writes its own controls.
    Load_PatientCivilStatus();
    Load_HowPatientFindUs();
    LoadAdmissionInfoAddition();
    ProcLoad_OtherMasterInfo();

    showFields({
        {txtNationality, p.Nationality.code},
        {txtReligion, p.Religion.code},
        {&txtPersonal[6], p.Nationality.Description},
        {&txtPersonal[7], p.Religion.Description},
        {txtBloodType, p.BloodType},
        {&txtAllergy[0], p.Allergy1.code},
        {&txtAllergy[5], p.Allergy1.Description},
        {&txtAllergy[1], p.Allergy2.code},
        {&txtAllergy[6], p.Allergy2.Description},
        {&txtAllergy[2], p.Allergy3.code},
        {&txtAllergy[7], p.Allergy3.Description},
        {&txtAllergy[3], p.Allergy4.code},
        {&txtAllergy[8], p.Allergy4.Description},
        {&txtAllergy[4], p.Allergy5.code},
        {&txtAllergy[9], p.Allergy5.Description},
    });

    // The nationality rule runs only after the nationality code and description are on screen.
    applyNationalityRule();

    if (siteSettings().SeaFarerEnabled)
        LoadSeaFarerMaster();
}

// Number, names, birth date and time, age, sex and title of a patient on file.
void frmAdmitPatient::showIdentity()
{
    const clsPatient& p = sessionAdmission().Patient;
    txtHospNum->setText(p.HospitalNumber);
    showFields({
        {&txtPatientName[0], p.LastName, FieldForm::Trimmed},
        {&txtPatientName[1], p.FirstName, FieldForm::Trimmed},
        {&txtPatientName[2], p.MiddleName, FieldForm::Trimmed},
    });
    // Whether the patient is a newborn is read from the service box, which DisplayAdmissionInfo
    // fills. The birth shown therefore depends on the admission having been displayed first.
    const bool newborn = txtService[0].text() == NewbornService;
    showBirth(p.BirthDate, newborn);

    // A saved admission shows the stored age. A new one computes it from the birth date box and
    // the admission date. A result of 0 is handed to SetAgeText, which sets the age text instead.
    if (txtIDNum->text().trimmed().toUpper() != QLatin1String("NEW")) {
        txtAge->setText(p.age);
    } else {
        txtAge->setText(QString::number(ComputeAge(txtBirthDate->displayText(),
                                                   dtpAdmDate->date().toString(QStringLiteral("MM/dd/yyyy")))));
        if (txtAge->text() == QLatin1String("0"))
            SetAgeText();
    }
    if (newborn)
        EnableNewBornFrame();
    // The age must be numeric and above 59. For example, "60" enables and checks the senior
    // citizen mark, "59" leaves it as it was, and text such as "3 mos" is not numeric.
    if (IsNumeric(txtAge->text()) && txtAge->text().trimmed().toDouble() > 59) {
        chkSeniorCitizen->setEnabled(true);
        chkSeniorCitizen->setChecked(true);
    }

    // The record's sex, both ways: a patient shown after one of the other sex must not keep
    // the earlier choice.
    if (p.Sex.isEmpty())
        clearOptions(optSex);
    else
        m_stored->sex.show(p.Sex);

    // The title is looked up by the number just written to the number box.
    txtTitle->setText(GetPatientTitle(txtHospNum->text()));
}

// ---------------------------------------------------------------------------------------------
// What the admission object does not carry

void frmAdmitPatient::LoadAddedInfo()
{
    // The added row runs first, then the master row, the admission flags and the newborn logs.
    // MotherIDNum, which the newborn branch passes to LoadMotherInfo, is set by
    // showAdmissionAddedInfo before that branch runs.
    showAddedInfoRow();
    showMasterAddedInfo();
    showAdmissionAddedInfo();
    showNewbornLogs();
    if (txtService[0].text() == NewbornService) {
        LoadMotherInfo(MotherIDNum);
        btnCopy->setVisible(true);
        EnableNewBornFrame();
    }
}

void frmAdmitPatient::showAddedInfoRow()
{
    // Loaded by the admission number as held in strIDNum, untrimmed. With no row, none of the
    // boxes below changes.
    const Recordset rs = sessionConnection().proc(QStringLiteral("Patient_Data..sp_Adm_LoadAddedInfo"), {strIDNum});
    if (rs.isEmpty())
        return;
    showColumns(rs, {
        {"PackageID", &txtPackage[0]},
        {"Package", &txtPackage[1]},
        {"AdmissionTypeid", &txtAdmissionType[0]},
        {"AdmissionType", &txtAdmissionType[1]},
        {"NoticeOfAdmId", TxtNoticeOfAdmID},
        {"NoticeOfAdm", TxtNoticeOfAdm},
        {"SeniorCitizen", chkSeniorCitizen, FieldForm::Mark},
        {"GuarantorRelation", cmbGuarantorRelation},
        {"GSISNum", txtGSISNum},
        {"SSSNum", txtSSSNum},
    });
    // The admission's own plan; none stored is Self-Pay.
    const QString plan = rs.textOrEmpty(QStringLiteral("HospPlan"));
    // A non-empty plan goes through the stored-code mapping of the plan options.
    if (plan.isEmpty())
        selectOption(optHospPlan, 0);
    else
        m_stored->plan.show(plan);
    // After the plan, whose click empties the four boxes, and after the master record's loader,
    // which put the patient's account into the first: the admission's own accounts, which a save
    // writes back from the boxes.
    const clsAdmission::AccountValues& account = sessionAdmission().Account;
    // The first pair comes from the admission object and the second pair from the proc's row. Both
    // are written after the plan so they survive its click.
    showAccount(txtAccount, account.AccountNumber, account.Company);
    showAccount(txtAccountII, rs.textOrEmpty(QStringLiteral("AccountNum")), rs.textOrEmpty(QStringLiteral("Company")));
    showColumns(rs, {
        {"InformantOccupation", txtInformantOccupation},
        {"GuarantorOccupation", txtGuarantorPosition},
        {"Transient", chkTransient, FieldForm::Mark},
        {"CardNum", txtCardNumber},
        {"DTR", chkDTR, FieldForm::Mark},
        {"OkeyPH", chkPrescribed, FieldForm::ReverseMark},
    });
}

void frmAdmitPatient::showAccount(ControlArray<QLineEdit>& boxes, const QString& number, const QString& company)
{
    boxes[0].setText(number);
    // The company reads "PERSONAL" when the trimmed account number equals the hospital number box.
    // For example, " 004512" against "004512" shows PERSONAL.
    boxes[1].setText(number.trimmed() == txtHospNum->text() ? QStringLiteral("PERSONAL") : company);
}

void frmAdmitPatient::showMasterAddedInfo()
{
    // Reads the patient's master row by the trimmed hospital number in the box.
    const Recordset rs = rowWhere(QStringLiteral("SELECT SeniorCitizenID, oldHospnum FROM Patient_Data.tbMaster"),
                                  QStringLiteral("HospNum"), txtHospNum->text().trimmed());
    if (rs.isEmpty())
        return;
    // The old program stored "False" for a patient without a senior citizen's ID.
    const QString seniorID = rs.textOrEmpty(QStringLiteral("SeniorCitizenID"));
    // A null or "False" ID leaves the box as it was.
    if (!rs.isNull(QStringLiteral("SeniorCitizenID")) && seniorID != QLatin1String("False"))
        txtSeniorCitizenID->setText(seniorID);
    // The old hospital number is shown only where the site allows entering one.
    if (siteSettings().AllowOldHospNumEntry)
        txtOldHospnum->setText(rs.textOrEmpty(QStringLiteral("oldHospnum")));
}

void frmAdmitPatient::showAdmissionAddedInfo()
{
    // All of these flags come from one row keyed by the trimmed admission number. With no row,
    // every control below keeps its state and MotherIDNum is not changed.
    const Recordset rs = rowWhere(QStringLiteral("SELECT WithAdmissionKit, isOutBorn, isWellBaby, isCaesarianDelivery, "
                                                 "MotherIDNum, WithTransferFee, isPHIC FROM Patient_Data.tbPatient"),
                                  QStringLiteral("IDNum"), strIDNum.trimmed());
    if (rs.isEmpty())
        return;
    showColumns(rs, {{"WithAdmissionKit", chkAdmissionKit, FieldForm::Mark}});
    // A true isOutBorn selects option 1; false selects option 0; null leaves the options
    // untouched.
    if (!rs.isNull(QStringLiteral("isOutBorn")))
        selectOption(optInborn, rs.flag(QStringLiteral("isOutBorn")) ? 1 : 0);
    // A null well-baby value empties both flags and leaves the options. "Y" and "N" are written to
    // both flags at once, so they agree right after a load. A sick baby ("N") also locks both
    // options.
    if (rs.isNull(QStringLiteral("isWellBaby"))) {
        LoadedWellBabyFlag.clear();
        WellBabyFlag.clear();
    } else if (rs.flag(QStringLiteral("isWellBaby"))) {
        selectOption(optWellBaby, 0);
        LoadedWellBabyFlag = WellBabyFlag = QStringLiteral("Y");
    } else {
        selectOption(optWellBaby, 1);
        LoadedWellBabyFlag = WellBabyFlag = QStringLiteral("N");
        optWellBaby[0].setEnabled(false);
        optWellBaby[1].setEnabled(false);
    }
    // A true isCaesarianDelivery selects option 1, false option 0, and null changes nothing.
    if (!rs.isNull(QStringLiteral("isCaesarianDelivery")))
        selectOption(optNormal, rs.flag(QStringLiteral("isCaesarianDelivery")) ? 1 : 0);
    // The mother's admission number is kept even when empty; LoadAddedInfo passes it on for a
    // newborn.
    MotherIDNum = rs.textOrEmpty(QStringLiteral("MotherIDNum"));
    showColumns(rs, {
        {"WithTransferFee", chkTransferFee, FieldForm::Mark},
        {"isPHIC", chkMedicareMember, FieldForm::Mark},
    });
}

// A newborn logged as a sick baby keeps its well/sick mark.
void frmAdmitPatient::showNewbornLogs()
{
    // The newest log comes first, by LogDate and then by LogID within the same date.
    const Recordset rs = rowWhere(QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdmAdmitBabyLogs"),
                                  QStringLiteral("HospNum"), txtHospNum->text().trimmed(),
                                  QStringLiteral(" ORDER BY LogDate DESC, LogID DESC"));
    // The well/sick options are only locked here, never unlocked. An earlier lock from
    // showAdmissionAddedInfo stays whatever the log says.
    if (!rs.isEmpty() && rs.textOrEmpty(QStringLiteral("Remarks")) == QLatin1String("SickBaby")) {
        optWellBaby[0].setEnabled(false);
        optWellBaby[1].setEnabled(false);
    }
}
