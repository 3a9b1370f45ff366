// The admission save: Save and Save and Print of the command bar, the patient master save and
// the admission record save, in one transaction on the session connection.

#include "admission/intake/frmAdmitPatient.h"
#include "admission/intake/OptionCodes.h"
#include "admission/intake/SmsChoices.h"

#include "core/ActivityText.h"
#include "core/HandOver.h"
#include "core/Numbering.h"
#include "core/ProgramFolders.h"
#include "core/RoomCheck.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "core/clsAccountStatus.h"
#include "core/modAdmitPatient.h"
#include "core/modFunctions.h"
#include "platform/barcode/BarcodeControl.h"
#include "platform/components/clsAdmission.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/suite/DischargeRecords.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/OptionButtons.h"
#include "platform/ui/Prompt.h"
#include "reports/modDataSheet.h"
#include "users/frmSupervisorConfirmation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimeEdit>

namespace {

// The dietary message sends the admission date in this month/day/year form, with no time part.
const QString DateOnly = QStringLiteral("MM/dd/yyyy");

// Each single quote in the text becomes a backquote before it is stored; "O'Neil" is sent as
// "O`Neil". The names and the free-text notes of the admission go through it.
QString withBackquotes(QString text)
{
    return text.replace(QLatin1Char('\''), QLatin1Char('`'));
}

// "MM/dd/yyyy hh:mm AM": the admission's date-time text.
const QString AdmissionMomentText = QStringLiteral("MM/dd/yyyy hh:mm AP");

// The leading whole number of a text, as the old card-number test read it: blanks and letters
// read as 0.
qlonglong leadingNumber(const QString& text)
{
    // Blanks around the text are dropped first, so " 123" reads as 123.
    const QString trimmed = text.trimmed();
    qsizetype digits = 0;
    // Only the digits at the start count: "12AB" gives 12, while "AB12" or "-5" give no digits,
    // and the empty text converts to 0.
    while (digits < trimmed.size() && trimmed.at(digits).isDigit())
        ++digits;
    // A run of digits too long for a qlonglong also fails to convert and reads as 0.
    return trimmed.left(digits).toLongLong();
}

// A room rate as decimal text without grouping or trailing zeros ("1500", "1500.5").
QString rateText(Money rate)
{
    QString text = rate.toString(4);
    // Trailing zeros are cut only when the text holds a point, so a whole number written without
    // one keeps its zeros. A text left ending in the point loses the point as well.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

// A save step's failure is shown once the transaction has ended, so that no box holds the
// transaction open.
void tellWhenTransactionEnds(Conn& conn, const QString& description)
{
    // The lambda keeps its own copy of the description, so the message outlives the caught
    // exception and this function.
    conn.whenTransactionEnds([description] { MsgBox(description, vbOKOnly | vbCritical); });
}

// What the form held before an attempt: a failed attempt must not leave numbers drawn in a
// rolled-back transaction behind.
struct HeldBeforeAttempt
{
    // The admission number before the attempt; SaveAdmission replaces it with a newly drawn
    // number.
    QString idNum;
    // The patient number before the attempt; SavePatientMaster overwrites it with the number read
    // back from the patient.
    QString hospNum;
    // The hand-over's current admission number, which SaveAdmission reads once a number is drawn.
    QString currentIDNum;
    // The patient-number box, which SavePatientMaster rewrites.
    QString hospNumBox;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// The command

void frmAdmitPatient::runSave(bool print)
{
    // With no current user the command ends without a message.
    clsCurrentUser* user = session().CurrentUser.get();
    if (!user)
        return;
    const QString clerk = user->EmployeeCode().trimmed();
    // The clerk's code is checked again, and any answer other than the same trimmed code ends the
    // command silently.
    if (user->ValidateUserID(clerk, false) != user->EmployeeCode().trimmed())
        return;

    const QString idBox = txtIDNum->text();
    // Only the exact texts "NEW" and "New" mark a new admission here. A box such as "12345" takes
    // the supervisor path when the site allows it.
    const bool supervisorPath = idBox != QLatin1String("NEW") && idBox != QLatin1String("New")
                                && siteSettings().AllowSupervisorConfirmation;
    // If the supervisor does not verify, the command ends before any check runs.
    if (supervisorPath && !supervisorConfirms())
        return;
    // The checks and the change log run before any save transaction is opened, so a database error
    // here is shown at once and ends the command.
    try {
        if (!saveChecksPass(supervisorPath))
            return;
        // The change log is emptied before the change check runs, so nothing from an earlier
        // command is carried into this one.
        strChangeLog.clear();
        // This test ignores case, so "new" also counts as a new admission and is not checked for
        // changes.
        if (idBox.trimmed().toUpper() != QLatin1String("NEW") && siteSettings().AllowChangeInfo && CheckPatientInfoChange())
            ProcUpdateLogFile();
    } catch (const DbError& e) {
        MsgBox(e.description(), vbOKOnly | vbCritical);
        return;
    }

    HandOverValues& h = handOver();
    // The form's numbers are taken once, before the first attempt, and put back after every failed
    // one. Each retry therefore starts from the same state, not from numbers drawn in a
    // rolled-back transaction.
    const HeldBeforeAttempt held{strIDNum, strHospnum, h.CurrentIDNum, txtHospNum->text()};
    bool roomRefused = false;
    // Each pass runs one whole transaction, and the loop leaves only on Saved or through a return.
    for (SaveAttempt attempt = saveOnce(); attempt != SaveAttempt::Saved; attempt = saveOnce()) {
        strIDNum = held.idNum;
        strHospnum = held.hospNum;
        h.CurrentIDNum = held.currentIDNum;
        txtHospNum->setText(held.hospNumBox);
        // std::exchange returns the old flag and sets it, so only the first room refusal reaches
        // roomTakenAgain. A second refusal returns at once.
        if (attempt == SaveAttempt::RoomFilled) {
            // The room is asked about once more; refused again with no question between (the bed
            // came free and went again), the clerk is left in the form with nothing saved.
            if (std::exchange(roomRefused, true) || !roomTakenAgain())
                return;
            // Once the room is accepted again, a new attempt follows directly, without the Retry
            // question.
            continue;
        }
        // A refusal, meaning a record held elsewhere or an admission date out of order, ends the
        // command. A plain failure asks Retry or Cancel, and only Retry tries again.
        if (attempt == SaveAttempt::Refused
            || MsgBox(QStringLiteral("Unable to save admission successfully..."), vbRetryCancel) != vbRetry)
            return;
    }
    // The override is cleared only after a save succeeds; failed attempts keep it for
    // storeWithAdmission in the next attempt.
    strAccreditationOverride.clear();

    // An admission that had a number before this save was updated; any other was admitted.
    AccountStatus().Update_LogFile(session().CurrentEmployeeCode,
                                   IsNumeric(idBox) ? ActivityText::InformationUpdated(txtHospNum->text())
                                                    : ActivityText::Admitted(strHospnum));
    MsgBox(QStringLiteral("Admission Successfully Saved."), vbInformation);
    // The closing steps get the number of the admission just saved, which for a new admission is
    // the drawn number and not the "NEW" in the box.
    RunClosingSteps(strIDNum.trimmed());
    // The sheet of the admission just saved, shown once the form has closed.
    if (print)
        PrintDataSheet(strIDNum.trimmed(), strAgeText, dataSheetPrintMode(QStringLiteral("P")));
}

// The shared confirmation form is shown, and its verification flag is read once Show returns.
bool frmAdmitPatient::supervisorConfirms()
{
    frmSupervisorConfirmation& confirmation = FormBase::shared<frmSupervisorConfirmation>();
    confirmation.Show(true);
    return confirmation.blnUserVerifies;
}

// The checks run in order, and the first that fails shows its message and returns false.
bool frmAdmitPatient::saveChecksPass(bool supervisorPath)
{
    if (!ValidateEntries())
        return false;
    // Empty medicare boxes get their default code and description here, even when a later check
    // stops the save.
    if (txtMedicareType[0].text().isEmpty())
        txtMedicareType[0].setText(QStringLiteral("NN"));
    if (txtMedicareType[1].text().isEmpty())
        txtMedicareType[1].setText(QStringLiteral("NON-PHIC"));

    // Both look-ups run on every save.
    const bool criticalCare = IsCriticalCareRoom();
    const bool visitingDoctor = IsVisitingDoctor();
    // Only the pair, a critical-care room together with a visiting doctor, raises the question;
    // either one alone passes.
    if (criticalCare && visitingDoctor
        && MsgBox(QStringLiteral("Patient is admitted for ICU/CCU/PICU and you selected a visiting Doctor, Do you want to continue?"),
                  vbYesNo, QStringLiteral("Warning"))
               != vbYes)
        return false;

    // Either the Well Baby or the Sick Baby option counts as tagged.
    const bool tagged = optWellBaby[0].isChecked() || optWellBaby[1].isChecked();
    if (txtService[0].text() == NewbornService && !tagged) {
        MsgBox(QStringLiteral("Please fill up the tag if patient is Well Baby or Sick Baby! "), vbInformation,
               QStringLiteral("Notification"));
        return false;
    }
    const QString incomplete = QStringLiteral("Transaction is not saved!\r\nPlease provide all important patient informations...");
    // An empty plan code stops the save.
    if (m_stored->plan.code().isEmpty()) {
        MsgBox(incomplete, vbInformation, QStringLiteral("MESSAGE"));
        return false;
    }
    // The frame's own setting: a page not on screen does not count.
    const bool newbornFrameOn = !fraNewBornBaby->testAttribute(Qt::WA_ForceDisabled);
    // A choice in any of the three newborn option pairs counts as detail. For example, an untagged
    // baby with a normal-delivery option chosen passes.
    const bool newbornDetail = tagged || selectedOption(optNormal) >= 0 || selectedOption(optInborn) >= 0;
    if (newbornFrameOn && !newbornDetail) {
        MsgBox(incomplete, vbInformation, QStringLiteral("MESSAGE"));
        return false;
    }
    // The admitting doctor's and the coordinator's rows are not asked for a role.
    const QString secondAttending = txtDoctor[2].text();
    // On the supervisor path a box of blanks counts as empty; elsewhere any character, even a
    // blank, counts as filled. A box holding " " is therefore checked for a role only off the
    // supervisor path.
    const bool secondAttendingFilled = supervisorPath ? !secondAttending.trimmed().isEmpty() : !secondAttending.isEmpty();
    // The first doctor row needs a non-empty type, while the third fails only while its type
    // button still reads "...".
    if ((!txtDoctor[0].text().isEmpty() && cmdDrType[0].text().isEmpty())
        || (secondAttendingFilled && cmdDrType[2].text() == QLatin1String("..."))) {
        MsgBox(QStringLiteral("No Doctor Type provided.\r\nTransaction can't be saved..."), vbInformation, QStringLiteral("ATTENTION"));
        return false;
    }
    return true;
}

// One save attempt in one transaction. Any return before the commit leaves the Transaction guard
// to end it uncommitted, and the outcome tells runSave whether to stop, ask about the room or
// offer a retry.
frmAdmitPatient::SaveAttempt frmAdmitPatient::saveOnce()
{
    Conn& conn = sessionConnection();
    // The flag is cleared at the start of every attempt, so a value set during a rolled-back
    // attempt does not carry over.
    m_erAccountConsolidated = false;
    try {
        Transaction transaction(conn);
        // The hold and the stay dates are confirmed before anything is written, so a refusal here
        // writes nothing.
        confirmAdmissionHeld();
        // The patient master goes first because it settles strHospnum, which SaveAdmission and the
        // later steps use.
        if (!SavePatientMaster() || !SaveAdmission())
            return SaveAttempt::Failed;
        if (m_isFromERCommunication)
            DischargeOutPatient(m_OPDIDNum);
        // The file number is drawn after both records are written, once the patient number is
        // final.
        if (!assignFileNumber())
            return SaveAttempt::Failed;
        if (m_isFromERCommunication && siteSettings().AllowAccountConsolidation)
            ConsolidateERBill(handOver().CurrentIDNum, m_OPDIDNum);
        const QString idBox = txtIDNum->text();
        // Vital signs are copied from the outpatient visit only for a new admission referred from
        // the emergency room.
        if (m_isFromERCommunication && (idBox == QLatin1String("New") || idBox == QLatin1String("NEW")))
            GetVitalSignsFromOPD(handOver().CurrentIDNum, m_OPDIDNum);
        storeWithAdmission();
        StoreChangeLog();
        // The reservation is revoked inside the same transaction, so it is revoked only if the
        // admission commits.
        RevokePendingReservation(conn, txtRoom[0].text().trimmed(), RoomChecked);
        transaction.commit();
        // The consolidation is reported only after the commit.
        tellAccountConsolidated();
        return SaveAttempt::Saved;
    } catch (const RecordLock::HeldElsewhere& refusal) {
        MsgBox(refusal.description(), vbOKOnly | vbCritical);
        return SaveAttempt::Refused;
    } catch (const DischargeRecords::RoomFilled& filled) {
        MsgBox(RoomRefusal(filled, RoomChecked), vbOKOnly | vbExclamation);
        return SaveAttempt::RoomFilled;
    } catch (const Refusal& outOfOrder) {
        // A transfer saved at another station since the pre-save check: the date is the clerk's to correct.
        refuseAdmissionDate(outOfOrder.description());
        return SaveAttempt::Refused;
    } catch (const DbError& e) {
        // The guard has rolled back by now.
        MsgBox(e.description(), vbOKOnly | vbCritical);
        return SaveAttempt::Failed;
    }
}

// An admission on file is written only while this station still holds it.
void frmAdmitPatient::confirmAdmissionHeld()
{
    // A new admission, whether blank or "NEW" in any case, has nothing on file to confirm.
    const QString number = strIDNum.trimmed();
    if (number.isEmpty() || number.toUpper() == QLatin1String("NEW"))
        return;
    clsAdmission* admission = session().Admission;
    // The DbError is caught in saveOnce, and the attempt counts as a failure.
    if (!admission)
        throw DbError(QStringLiteral("The session has no admission object."));
    // The hold is confirmed before the stay dates, which are checked against the typed admission
    // date.
    admission->ConfirmHold(number);
    admission->ConfirmStayDates(number, typedAdmissionDate(), {});
}

bool frmAdmitPatient::roomTakenAgain()
{
    try {
        // A database error counts as the room not being taken again, and runSave then ends the
        // command.
        return ValidateRoomEntry();
    } catch (const DbError& e) {
        MsgBox(e.description(), vbOKOnly | vbCritical);
        return false;
    }
}

bool frmAdmitPatient::assignFileNumber()
{
    static const QStringList filingSites{QStringLiteral("GONTA"), QStringLiteral("WISB"), QStringLiteral("FELD")};
    // A site not in the list, or a patient for whom GetFileNum answers false, needs no new file
    // number and counts as success.
    if (!filingSites.contains(siteSettings().ClientName) || !GetFileNum())
        return true;
    if (!GetNewFileNum())
        return false;
    // SavePatientMaster wrote FileNum from the box earlier in this transaction; this later update
    // puts the drawn number in its place.
    sessionConnection().execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET FileNum = ? WHERE HospNum = ?"),
                                {handOver().NewHospNum.trimmed(), strHospnum});
    return true;
}

void frmAdmitPatient::storeWithAdmission()
{
    Conn& conn = sessionConnection();
    // The SMS choices are stored against the trimmed admission number on every save.
    conn.proc(QStringLiteral("Patient_Data..sp_adm_UpdateSMSnotification"), {strIDNum.trimmed(), smsChoicesText(SMSOption)});
    // The override is logged with a blank appended, and only when one was set.
    if (!strAccreditationOverride.isEmpty())
        conn.proc(QStringLiteral("Patient_Data..sp_Adm_UpdateLogfile"),
                  {strHospnum.trimmed(), strIDNum.trimmed(), session().CurrentUser->EmployeeCode(),
                   strAccreditationOverride + QStringLiteral(" ")});
}

// ---------------------------------------------------------------------------------------------
// The patient master

bool frmAdmitPatient::SavePatientMaster()
{
    // The cursor shows the hourglass for the whole method, failure included.
    const HourglassCursor hourglass;
    Conn& conn = sessionConnection();
    try {
        clsAdmission* admission = session().Admission;
        if (!admission)
            throw DbError(QStringLiteral("The session has no admission object."));
        clsPatient& p = admission->Patient;
        p.HospitalNumber = strHospnum;
        // The patient's names have their single quotes replaced by backquotes.
        p.LastName = withBackquotes(txtPatientName[0].text());
        p.FirstName = withBackquotes(txtPatientName[1].text());
        p.MiddleName = withBackquotes(txtPatientName[2].text());
        // A company plan charges the company's account, any other the patient's own.
        p.Account.AccountNumber = blnCompanyPlan ? txtAccount[0].text() : strHospnum;
        p.Address.HouseStreet = txtPersonal[1].text();
        p.Address.Barangay = txtPersonal[3].text();
        p.Address.zipcode = txtZipcode->text();
        p.Sex = m_stored->sex.code();
        // The birth date goes in without its time part; a newborn's date with its time is written
        // later by SaveAdmission.
        p.BirthDate = typedBirth(false);
        p.Occupation = txtPersonal[5].text();
        p.age = txtAge->text();
        p.TelNumber = txtPersonal[2].text();
        p.SSSGSIS = txtPHICNum->text();
        p.BirthPlace = txtPersonal[0].text();
        p.Nationality.code = txtNationality->text();
        p.Religion.code = txtReligion->text();
        p.Spouse = txtPersonal[8].text();
        p.Mother.MotherName = txtMother[0].text();
        p.Father.FatherName = txtFather[0].text();
        p.Employer = {txtEmployer[0].text(), txtEmployer[1].text(), txtEmployer[2].text()};
        p.Contact = {txtNotify[0].text(), txtNotify[1].text(), txtNotify[2].text(), cmbNotifyRelation->currentText()};
        p.Mother.MotherAddress = txtMother[1].text();
        p.Mother.MotherTelNumber = txtMother[2].text();
        p.Father.FatherAddress = txtFather[1].text();
        p.Father.FatherTelNumber = txtFather[2].text();
        CodedValue* const allergies[] = {&p.Allergy1, &p.Allergy2, &p.Allergy3, &p.Allergy4, &p.Allergy5};
        for (int i = 0; i < 5; ++i)
            allergies[i]->code = txtAllergy[i].text();
        p.barangaycaptain = txtPersonal[9].text();

        // The age text is kept for the printed sheet whether or not Update succeeds.
        const bool stored = p.Update();
        strAgeText = txtAge->text();
        if (!stored)
            throw DbError(QStringLiteral("Patient %1 is not on file; the patient was not saved.").arg(strHospnum));
        // The number is read back from the patient after Update, so a number set during Update is
        // the one the later steps use.
        strHospnum = p.HospitalNumber;
        // The later steps and the activity text read the patient's number from the box.
        txtHospNum->setText(strHospnum);

        // The values arrive as a copy, and the patient number is appended last to match the WHERE
        // parameter.
        auto updateMaster = [&](const QString& table, const QString& assignments, QVariantList values) {
            conn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE HospNum = ?").arg(table, assignments), values << strHospnum);
        };
        const QString master = QStringLiteral("Patient_Data.tbMaster");
        updateMaster(master, QStringLiteral("Title = ?"), {txtTitle->text().trimmed()});
        const SiteSettings& site = siteSettings();
        if (site.AllowEstimateAge) {
            // Neither chosen is a correct date.
            const QString estimated = m_stored->birthEstimate.code();
            updateMaster(master, QStringLiteral("isBDayEstimated = ?"), {estimated.isEmpty() ? BirthEstimateCodes[1] : estimated});
        }
        if (site.AllowOldHospNumEntry)
            updateMaster(master, QStringLiteral("oldHospnum = ?"), {txtOldHospnum->text().trimmed()});
        // Only an admission already on file stores the card. "0123" is sent, while "ABC" or "000"
        // read as 0 and are skipped.
        if (!m_newAdmission && leadingNumber(txtSmartCardNo->text()) != 0)
            conn.proc(QStringLiteral("Patient_Data..sp_Adm_Save_Smart_Card"), {strHospnum, txtSmartCardNo->text().trimmed()});
        SavePatientCivilStatus();
        SaveHowPatientFindus();
        if (site.SeaFarerEnabled)
            SaveSeaFarerMaster();
        // The PHIC number goes to the second master table, while the earlier updates go to the
        // first.
        updateMaster(QStringLiteral("Patient_Data.tbMaster2"), QStringLiteral("PhicNum = ?"), {txtPHICNum->text().trimmed()});
        // The file number typed in the box is written here, and assignFileNumber may replace it
        // later in the same transaction.
        updateMaster(master, QStringLiteral("ForeignAddress = ?, Country = ?, FileNum = ?"),
                     {txtForeignAdd->text().trimmed(), txtCountry->text().trimmed(), txtFileNum->text().trimmed()});
        return true;
    } catch (const DbError& e) {
        // The method returns false, so saveOnce reports a plain failure and the message appears
        // after the rollback.
        tellWhenTransactionEnds(conn, e.description());
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// The admission record

QVariantList frmAdmitPatient::admissionArguments() const
{
    // An age in years or months is kept on the patient; only an age in days goes with the
    // admission.
    const QString ageText = txtAge->text();
    // An age text ending in years or months is sent as "0"; any other text is sent as typed.
    const QString age = EndsWithYearsOrMonths(ageText) ? QStringLiteral("0") : ageText;
    // The values are positional, in the stored procedure's parameter order. Note the doctor boxes
    // go in the order 0, 2, 1, 3.
    return {strIDNum,
            strHospnum,
            txtAccount[0].text(),
            m_stored->plan.code(),
            txtMedicareType[0].text().trimmed(),
            PatientCode,
            sentMoment(typedAdmissionDate(), AdmissionMomentText),
            txtService[0].text(),
            txtDoctor[0].text(),
            txtDoctor[2].text(),
            txtDoctor[1].text(),
            txtDoctor[3].text(),
            session().CurrentUser->EmployeeCode(),
            txtReferredFrom[0].text(),
            age,
            txtRoom[0].text(),
            chkVIP->isChecked() ? 1 : 0,
            chkConfidential->isChecked() ? 1 : 0,
            m_stored->howAdmitted.code(),
            // The clerk's House/Private/Service choice of patient class.
            m_stored->patientClass.code(),
            txtGuarantor[0].text(),
            txtGuarantor[1].text(),
            txtGuarantor[3].text(),
            txtGuarantor[2].text(),
            withBackquotes(txtDiagnosis->toPlainText()),
            withBackquotes(txtChiefComplaint->toPlainText()),
            withBackquotes(txtImpression->toPlainText()),
            txtInformant[0].text(),
            txtInformant[1].text(),
            cmbInformantRelation->currentText(),
            txtInformant[2].text(),
            rateText(AdmRoomRate),
            chkWithDrOrder->isChecked() ? 1 : 0,
            withBackquotes(txtAccountRemarks->toPlainText()),
            AdditionalBedFlag()};
}

// The values are positional arguments of sp_Adm_UpdateAddedInfo, one per box or option, in the
// procedure's order.
QVariantList frmAdmitPatient::addedInfoArguments() const
{
    auto flag = [](const QCheckBox* box) { return box->isChecked() ? 1 : 0; };
    // Each pair gives the first code, the second code, or an empty text when neither option is
    // chosen. The codes differ per pair: inborn option 0 gives "0", while Well Baby, option 0,
    // gives "1".
    auto choice = [](const ControlArray<QRadioButton>& pair, const char* first, const char* second) {
        return pair[0].isChecked() ? QString::fromLatin1(first) : pair[1].isChecked() ? QString::fromLatin1(second) : QString();
    };
    return {strIDNum,
            txtPackage[0].text(),
            txtAdmissionType[0].text(),
            session().CurrentUser->EmployeeCode(),
            flag(chkSeniorCitizen),
            flag(chkAdmissionKit),
            txtSeniorCitizenID->text().trimmed(),
            choice(optInborn, "0", "1"),
            choice(optWellBaby, "1", "0"),
            MotherIDNum.trimmed(),
            flag(chkTransferFee),
            // Normal delivery is option 0, its value "0".
            choice(optNormal, "0", "1"),
            TxtNoticeOfAdmID->text(),
            txtCellNumber->text(),
            txtemail->text(),
            txtSpouseEmp->text(),
            cmbGuarantorRelation->currentText(),
            txtGSISNum->text().trimmed(),
            txtSSSNum->text().trimmed(),
            m_stored->plan.code(),
            txtSpousePosition->text().trimmed(),
            txtSpouseAddress->text().trimmed(),
            txtSpouseTelNum->text().trimmed(),
            txtFatherOccupation->text().trimmed(),
            txtMotherOccupation->text().trimmed(),
            txtEmployerPosition->text().trimmed(),
            txtInformantOccupation->text().trimmed(),
            txtGuarantorPosition->text().trimmed(),
            txtAccountII[0].text().trimmed(),
            flag(chkTransient),
            flag(chkDTR)};
}

bool frmAdmitPatient::SaveAdmission()
{
    const HourglassCursor hourglass;
    Conn& conn = sessionConnection();
    try {
        const SiteSettings& site = siteSettings();
        const bool wellBaby = optWellBaby[0].isChecked();
        // A Well Baby on a site with newborn numbers draws from the newborn series; anything else
        // draws a regular number.
        auto drawNumber = [&] { return site.AllowNewbornID && wellBaby ? RequestNewIDNum() : GetNewIDNum(); };
        const QString number = strIDNum.trimmed();
        // Blank or "NEW" in any case means the admission still needs a number.
        const bool newNumber = number.isEmpty() || number.toUpper() == QLatin1String("NEW");
        if (newNumber) {
            // A failed draw returns false without a message here.
            if (!drawNumber())
                return false;
            strIDNum = handOver().CurrentIDNum;
        } else if (site.AllowNewbornID && WellBabyFlag != LoadedWellBabyFlag) {
            // A newborn whose tag changed moves to a number of the other series.
            if (!drawNumber())
                return false;
            // The old number is read from the box because strIDNum is about to take the new one.
            const QString oldNumber = txtIDNum->text().trimmed();
            strIDNum = handOver().CurrentIDNum;
            // The stored admission moves from the old number to the new one inside this
            // transaction.
            conn.proc(QStringLiteral("Patient_Data..sp_Adm_UpdateIDNum"), {strIDNum.trimmed(), oldNumber});
        }
        const QString idNum = strIDNum.trimmed();
        // Another workstation may have admitted the patient since the form loaded the patient.
        if (newNumber) {
            // Only a newly numbered admission is checked; the DbError it throws shows after the
            // rollback.
            const QString confinedUnder = DischargeRecords::confinedElsewhere(conn, strHospnum.trimmed(), idNum);
            if (!confinedUnder.isEmpty())
                throw DbError(QStringLiteral("Patient %1 is already confined under admission %2. The admission was not saved.")
                                  .arg(strHospnum.trimmed(), confinedUnder));
        }

        // A newborn's birth date is written with its time part.
        if (txtService[0].text() == NewbornService) {
            conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET BirthDate = ? WHERE HospNum = ?"),
                         {SqlDate::bind(typedBirth(true)), strHospnum});
        }
        // The admission row is written before its added information.
        conn.proc(QStringLiteral("Patient_Data..sp_Adm_UpdatePatient"), admissionArguments());
        conn.proc(QStringLiteral("Patient_Data..sp_Adm_UpdateAddedInfo"), addedInfoArguments());
        // On a site with patient cards the number is written even when the box is empty.
        if (!txtSmartCardNo->text().isEmpty() || site.AllowPatientCard)
            conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET CardNum = ? WHERE IDNum = ?"),
                         {txtSmartCardNo->text().trimmed(), idNum});
        // The PAD tick is stored as 1 or 0 for every save.
        conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient2 SET PAD = ? WHERE IDNum = ?"), {chkPAD->isChecked() ? 1 : 0, idNum});
        // The dietary department is told the saved numbers and the admission date.
        if (!txtDietID->text().trimmed().isEmpty())
            conn.proc(QStringLiteral("Patient_Data..sp_Adm_DietaryCommunication"),
                      {m_newAdmission ? QStringLiteral("2") : QStringLiteral("1"), strHospnum, idNum, txtDietID->text(),
                       dtpAdmDate->date().toString(DateOnly), txtDietRemarks->toPlainText(), session().CurrentUser->UserID()});
        // "Cash Basis" ticked: the pharmacy does not charge the account.
        conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient2 SET OkeyPH = ? WHERE IDNum = ?"),
                     {chkPrescribed->isChecked() ? 0 : 1, idNum});
        // Only a new admission referred from the emergency room updates the referral's status.
        if (m_newAdmission && m_isFromERCommunication) {
            conn.proc(QStringLiteral("Patient_Data..sp_Adm_UpdateStatusERCommunication"), {m_OPDIDNum, strHospnum});
            // The admission keeps the visit that referred it, consolidated or not: revoking the
            // admission reads it to undo the consolidation and to revoke the visit's request.
            conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET OPDIDNum = ? WHERE IDNum = ?"), {m_OPDIDNum.trimmed(), idNum});
        }
        // The diet fields are written on every save, blanks included, so an emptied box clears
        // them.
        conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient2 SET DietID = ?, DietRemarks = ? WHERE IDNum = ?"),
                     {txtDietID->text().trimmed(), txtDietRemarks->toPlainText().trimmed(), idNum});
        // The credit line comes with the room: an edit that leaves the admission in its room keeps
        // the stored one, which billing may have set since. An unknown room has no credit line.
        if (m_newAdmission || heldRoom() != txtRoom[0].text()) {
            // An empty limit is bound as NULL through the empty QVariant.
            const QString creditLimit = GetRoomCreditLimit(txtRoom[0].text()).trimmed();
            conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient2 SET CreditLine = ? WHERE IDNum = ?"),
                         {creditLimit.isEmpty() ? QVariant() : QVariant(creditLimit), idNum});
        }
        // Blank doctor rows are skipped, and each filled row passes its index as the doctor's
        // place.
        for (int row = 0; row < 4; ++row) {
            const QString doctor = txtDoctor[row].text().trimmed();
            if (!doctor.isEmpty())
                SaveDoctorType(strIDNum, doctor, row);
        }
        // The printed forms read the two numbers' barcodes from these pictures.
        barCardNo->setValue(strHospnum);
        // The pictures are overwritten in the user data folder on each save.
        barCardNo->saveBitmap(UserDataFolder() + QStringLiteral("/Barcode1.bmp"));
        barIDNum->setValue(idNum);
        barIDNum->saveBitmap(UserDataFolder() + QStringLiteral("/Barcode.bmp"));

        if (site.SeaFarerEnabled)
            SaveAdmissionSeaFarer();
        SavePatientHistory();
        SavePatientType();
        SaveAdmissionInfoAddition();

        // Only a tagged baby is logged, with its flag.
        if (optWellBaby[0].isChecked() || optWellBaby[1].isChecked()) {
            conn.proc(QStringLiteral("Patient_data..sp_Adm_SaveAdmitBabyLogs"), {strHospnum.trimmed(), idNum, WellBabyFlag});
            // A baby sent by newborn registration is marked accepted at the typed admission date.
            if (!m_newBornIDCommunication.isEmpty())
                conn.execute(QStringLiteral("UPDATE Station.tbNewbornRegistration SET Status = 'O', AcceptedDateTime = ? WHERE IDNum = ?"),
                             {SqlDate::bind(typedAdmissionDate()),
                              m_newBornIDCommunication});
        }
        // The picture is stored only when a file was chosen in the dialog.
        if (!CommonDialog1.FileName.isEmpty())
            SaveImagetoDB();
        return true;
    } catch (const DischargeRecords::RoomFilled&) {
        // The room is asked about again once the transaction has ended.
        throw;
    } catch (const DbError& e) {
        // The method returns false, so saveOnce reports a plain failure and the message waits for
        // the rollback.
        tellWhenTransactionEnds(conn, e.description());
        return false;
    }
}
