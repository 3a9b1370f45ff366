// What the save asks before it writes anything, and the look-ups it makes on the way.
//
// ValidateEntries runs the entry checks and the admission checks in their fixed order; the
// first that refuses shows its message and the form stays as the clerk left it. The look-ups
// the save makes around its transaction (critical-care room, visiting doctor, out-patient
// closing, file number) show nothing and raise, so the save reports and rolls back.
//
// The SMS notification choices the form keeps for the admission are loaded here too; the
// window that changes them is frmSMS.

#include "admission/intake/SmsChoices.h"
#include "admission/intake/frmAdmitPatient.h"

#include "core/HandOver.h"
#include "core/LookupHelpers.h"
#include "core/PendingRequest.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "core/modAdmitPatient.h"
#include "core/modFunctions.h"
#include "platform/components/clsAdmission.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/sql/Conn.h"
#include "platform/sql/TextFold.h"
#include "platform/ui/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimeEdit>

namespace {

const QString NewMarker = QStringLiteral("New");
// The empty embarked date, as the box shows it with either prompt character.
const QString EmptyDateUnderscores = QStringLiteral("__/__/____");
const QString EmptyDateBlanks = QStringLiteral("  /  /    ");
// Admission dates are compared as "yyyy/MM/dd" texts; none may lie before this one.
const QString EarliestAdmissionDate = QStringLiteral("1980/01/01");

QString failureText(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const DbError*>(&e))
        return db->description();
    return QString::fromUtf8(e.what());
}

const clsCurrentUser& currentUser()
{
    const clsCurrentUser* user = session().CurrentUser.get();
    if (!user)
        throw DbError(QStringLiteral("No clerk is logged in."));
    return *user;
}

bool isBlank(const QString& text)
{
    return TrimmedLength(text) == 0;
}

// A refusal of the checks: the message, and False for the caller to hand on.
bool refuse(const QString& message, int icon = vbCritical)
{
    MsgBox(message, vbOKOnly | icon);
    return false;
}

// The end of a doctor's PhilHealth accreditation, at midnight of its day. The date is kept as
// text: the blank masked date or no date at all means none was entered, and the doctor then
// counts as accredited as of now. A blank text read as the server's first day, long past.
QDateTime accreditationExpiry(const QVariant& stored, const QDateTime& now)
{
    if (stored.isNull() || stored.toString() == EmptyDateBlanks)
        return now;
    const QString text = stored.toString().trimmed();
    if (text.isEmpty())
        return QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    for (const char* format : {"MM/dd/yyyy", "M/d/yyyy"}) {
        const QDate date = QDate::fromString(text, QLatin1String(format));
        if (date.isValid())
            return QDateTime(date, QTime(0, 0));
    }
    throw DbError(QStringLiteral("Conversion failed when converting the accreditation expiry \"%1\" to a date.").arg(text));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The pre-save checks

bool frmAdmitPatient::ValidateEntries()
{
    strAccreditationOverride.clear();
    try {
        return runPreSaveChecks();
    } catch (const std::exception& e) {
        // A check that cannot read what it needs stops the save; the form keeps the entries.
        MsgBox(failureText(e), vbOKOnly | vbCritical);
        return false;
    }
}

bool frmAdmitPatient::runPreSaveChecks()
{
    // The entry checks.
    if (isBlank(txtPatientName[0].text()) || isBlank(txtPatientName[1].text()))
        return refuse(QStringLiteral("Invalid patient name..."));
    if (optHospPlan[1].isChecked() && isBlank(txtAccount[0].text()))
        return refuse(QStringLiteral("Please enter patient's company"));
    if (optHospPlan[2].isChecked() && isBlank(txtAccount[0].text()) && isBlank(txtAccountII[0].text()))
        return refuse(QStringLiteral("Please enter patient's company"));
    if (ValidateAdmissionDate() || m_ageRefused || admissionDateAfterItsMoves())
        return false;
    if (isBlank(txtRoom[0].text()))
        return refuse(QStringLiteral("Please assign a room for the patient..."));
    const QString typedRoom = txtRoom[0].text();
    if (!ValidateRoomEntry())
        return refuse(QStringLiteral("Please enter the correct room for the patient..."));
    // A code completed to its room now: the clerk sees the room, and saves with the next press.
    if (RoomCompletedFrom(typedRoom, txtRoom[0].text())) {
        txtRoom[0].setFocus();
        return false;
    }
    if (isBlank(txtService[0].text()))
        return refuse(QStringLiteral("Please assign a valid service for the patient..."));
    if (isBlank(txtDoctor[0].text()))
        return refuse(QStringLiteral("Please assign an attending doctor for the patient..."));
    if (cboCivilStatus->currentText().isEmpty() || isBlank(cboCivilStatusID->currentText()))
        return refuse(QStringLiteral("Please Enter the civil status of the patient..."));
    if (isBlank(txtAdmissionType[0].text()))
        return refuse(QStringLiteral("Please Enter the type of admission..."));
    if (txtNotify[0].text().isEmpty() || txtNotify[1].text().isEmpty() || cmbNotifyRelation->currentText().isEmpty())
        return refuse(QStringLiteral("Please fill up 'Whom to Notify In Case Of Emergency'"));
    if (siteSettings().ClientName == QLatin1String("HOQ") && txtService[0].text() != QLatin1String("13")
        && txtDiagnosis->toPlainText().isEmpty())
        return refuse(QStringLiteral("Please fill up Admission diagnosis"));
    if (txtZipcode->text().isEmpty())
        return refuse(QStringLiteral("Please fill up the Patient zipcode."), vbInformation);

    // What the save takes from the plan.
    blnCompanyPlan = optHospPlan[1].isChecked();

    // The admission checks.
    if (chkSeniorCitizen->checkState() != Qt::Unchecked && txtSeniorCitizenID->text().isEmpty()
        && MsgBox(QStringLiteral("Patient is Senior Citizen and ID is not entered,do you want to continue saving?"),
                  vbYesNo | vbQuestion)
               != vbYes)
        return false;
    if (txtNationality->text() != QLatin1String("1") && isBlank(txtStayType[0].text()) && isBlank(txtStayType[1].text()))
        return refuse(QStringLiteral("Please fill up Type of Stay "));
    if (siteSettings().SeaFarerEnabled) {
        if (isBlank(txtPatientClass[2].text()))
            return refuse(QStringLiteral("Cannot save if  Patient Classification is left blank."));
        const QString embarked = txtEmbarked->displayText();
        if (txtPatientClass[2].text() == QLatin1String("Member") && (embarked == EmptyDateUnderscores || embarked == EmptyDateBlanks))
            return refuse(QStringLiteral("Cannot save if  EmbarkedDate is left blank."));
    }
    const bool claimant = chkMedicareMember->checkState() == Qt::Checked;
    if (claimant && isBlank(txtPHICNum->text()) && isBlank(txtMedicareType[0].text()))
        return refuse(QStringLiteral("Admission is tagged as claimant,please enter philhealth number or enter membership type"),
                      vbInformation);
    if (claimant && !DoctorAccredited())
        return false;
    if (RoomChanged() && txtIDNum->text() != NewMarker && RoomWithPendingRequest())
        return refuse(QStringLiteral("Can not process room change,the patient has pending request.Please contact station ")
                      + strPendingStation + QLatin1Char(' '));
    return CheckCivilStatus();
}

bool frmAdmitPatient::ValidateAdmissionDate()
{
    RefreshServerDate();
    const QString dateFormat = QStringLiteral("yyyy/MM/dd");
    const QString admitted = dtpAdmDate->date().toString(dateFormat);

    bool refused = true;
    // The present moment, not only its day: an admission later today has not happened yet. A
    // stored moment kept to the second compares as the minute its pickers show.
    const QDateTime now = session().CurrentDate;
    const QDateTime typed = typedAdmissionDate();
    if (admitted > now.toString(dateFormat)
        || QDateTime(typed.date(), QTime(typed.time().hour(), typed.time().minute())) > now) {
        MsgBox(QStringLiteral("Admission must not be later than the current date..."));
    } else {
        // A birth date that does not read as one (the empty mask, a half-typed one) is compared
        // as it stands, so it never refuses the admission date.
        QString born = txtBirthDate->displayText();
        const QDate birthDate = QDate::fromString(born, QStringLiteral("MM/dd/yyyy"));
        if (birthDate.isValid())
            born = birthDate.toString(dateFormat);
        if (admitted < born)
            MsgBox(QStringLiteral("Admission date must not be earlier than the patient's birthdate..."));
        else if (admitted < EarliestAdmissionDate)
            MsgBox(QStringLiteral("Invalid admission date..."));
        else
            refused = false;
    }

    // The age follows the date in every case.
    m_ageRefused = false;
    ValidateAge(m_ageRefused);
    return refused;
}

QDateTime frmAdmitPatient::typedAdmissionDate() const
{
    const QTime time = txtAdmTime->time();
    return m_admitted.toSave(QDateTime(dtpAdmDate->date(), QTime(time.hour(), time.minute())));
}

bool frmAdmitPatient::admissionDateAfterItsMoves()
{
    if (strIDNum.trimmed().isEmpty() || admissionIsNew() || !session().Admission)
        return false;
    const QString refusal = session().Admission->AdmissionDateRefusal(strIDNum, typedAdmissionDate());
    if (refusal.isEmpty())
        return false;
    refuseAdmissionDate(refusal);
    return true;
}

void frmAdmitPatient::refuseAdmissionDate(const QString& refusal)
{
    MsgBox(refusal, vbOKOnly | vbExclamation);
    dtpAdmDate->setFocus();
}

bool frmAdmitPatient::ValidateRoomEntry()
{
    if (isBlank(txtRoom[0].text()) && !handOver().SearchButtonPressed)
        return false;
    // The room box's own look-up: the patient search, the room check's questions, then the
    // room, its station and the bed charged.
    bool Cancel = false;
    txtRoom_Validate(0, Cancel);
    return !Cancel;
}

bool frmAdmitPatient::DoctorAccredited()
{
    bool accredited = false;
    try {
        Conn& conn = sessionConnection();
        const TextMatch doctor = TextMatch::equals(conn.engine(), QStringLiteral("DoctorID"), txtDoctor[0].text());
        const Recordset rs = conn.query(QStringLiteral("SELECT PhilhealthNum, PHICExpireDate FROM Build_File.tbCoDoctor WHERE ")
                                            + doctor.sql,
                                        doctor.values);
        if (!rs.isEmpty()) {
            const QDateTime now = conn.serverNow();
            const QString number = TrimBlanks(rs.textOrEmpty(QStringLiteral("PhilhealthNum")));
            // Expired from the first moment of the expiry day.
            accredited = !number.isEmpty() && !(now > accreditationExpiry(rs.value(QStringLiteral("PHICExpireDate")), now));
        }
    } catch (const std::exception& e) {
        // The clerk hears of it once and is asked as for a doctor without an accreditation.
        MsgBox(failureText(e) + QStringLiteral("\r\nin Admission.frmAdmitPatient.DoctorAccredited at line 114"),
               vbOKOnly | vbExclamation, QStringLiteral("Application Error"));
    }
    if (accredited)
        return true;
    if (MsgBox(QStringLiteral("Doctor information is neither entered with phic number or accreditation is expired,"
                              "Do you want to continue?"),
               vbYesNo | vbQuestion)
        != vbYes)
        return false;
    // Logged by the save with the admission it commits, under the admission's real number.
    strAccreditationOverride = QLatin1Char(' ') + currentUser().employeename() + QStringLiteral("  proceeded with Doctor ")
                               + txtDoctor[4].text();
    return true;
}

bool frmAdmitPatient::RoomChanged()
{
    if (admissionIsNew())
        return false;
    const Recordset rs = sessionConnection().query(
        QStringLiteral("SELECT RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {strIDNum});
    if (rs.isEmpty() || rs.isNull(QStringLiteral("RoomID")))
        return false;
    return txtRoom[0].text() != rs.text(QStringLiteral("RoomID"));
}

bool frmAdmitPatient::RoomWithPendingRequest()
{
    if (admissionIsNew())
        return false;
    const std::optional<QString> station = PendingRequestStation(sessionConnection(), strIDNum);
    if (!station)
        return false;
    strPendingStation = *station;
    return true;
}

// ---------------------------------------------------------------------------------------------
// The save's look-ups

bool frmAdmitPatient::IsCriticalCareRoom()
{
    Conn& conn = sessionConnection();
    const TextMatch room = TextMatch::equals(conn.engine(), QStringLiteral("RoomID"), TrimBlanks(txtRoom[0].text()));
    const Recordset rs = conn.query(QStringLiteral("SELECT AccomodationID FROM Build_File.tbCoRoom WHERE ") + room.sql,
                                    room.values);
    if (rs.isEmpty())
        return false;
    const QString accommodation = rs.textOrEmpty(QStringLiteral("AccomodationID"));
    return accommodation == QLatin1String("Z") || accommodation == QLatin1String("K") || accommodation == QLatin1String("T");
}

bool frmAdmitPatient::IsVisitingDoctor()
{
    Conn& conn = sessionConnection();
    const TextMatch doctor = TextMatch::equals(conn.engine(), QStringLiteral("DoctorID"), TrimBlanks(txtDoctor[0].text()));
    const Recordset rs = conn.query(QStringLiteral("SELECT CategoryID FROM Build_File.tbCoDoctor WHERE ") + doctor.sql,
                                    doctor.values);
    return !rs.isEmpty() && rs.textOrEmpty(QStringLiteral("CategoryID")) == QLatin1String("V");
}

bool frmAdmitPatient::DischargeOutPatient(const QString& OPDIDNum)
{
    sessionConnection().callProc(QStringLiteral("Patient_Data..sp_Adm_DischargeOutPatient"),
                                 {OPDIDNum, currentUser().EmployeeCode()});
    return true;
}

bool frmAdmitPatient::GetFileNum()
{
    const Recordset rs = sessionConnection().query(
        QStringLiteral("SELECT FileNum FROM Patient_Data.tbMaster WHERE HospNum = ?"), {TrimBlanks(strHospnum)});
    return !rs.isEmpty() && rs.textOrEmpty(QStringLiteral("FileNum")).isEmpty();
}

// ---------------------------------------------------------------------------------------------
// The SMS notification choices

SmsChoices frmAdmitPatient::StoredSMSOptions() const
{
    if (admissionIsNew() || strIDNum.isEmpty())
        return {};
    const Recordset rs = sessionConnection().query(
        QStringLiteral("SELECT SMSnotification FROM Patient_Data.tbPatient WHERE IDNum = ?"), {strIDNum});
    return rs.isEmpty() ? SmsChoices{} : smsChoicesFromText(rs.textOrEmpty(QStringLiteral("SMSnotification")));
}
