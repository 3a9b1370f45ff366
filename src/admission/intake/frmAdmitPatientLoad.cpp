// Opening and closing the admission form, and bringing a patient with an admission into it.

#include "admission/intake/frmAdmitPatient.h"

#include "admission/intake/OptionCodes.h"
#include "core/HandOver.h"
#include "core/LookupHelpers.h"
#include "core/MainWindowServices.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "core/modAdmitPatient.h"
#include "core/modFunctions.h"
#include "platform/components/clsAdmission.h"
#include "platform/sql/DbError.h"
#include "platform/ui/OptionButtons.h"
#include "platform/ui/Prompt.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>

namespace {

const QColor Blue(0, 0, 255);

// Pages of the tab control the load switches.
constexpr int OtherInformationPage = 4;

bool isNewNumber(const QString& number)
{
    const QString trimmed = number.trimmed();
    return trimmed.isEmpty() || trimmed.toUpper() == QLatin1String("NEW");
}

// A page can be entered only with both settings on: shown (the first) and enabled (the second).
void setPageShown(QTabWidget* tabs, int page, bool shown)
{
    tabs->setTabVisible(page, shown);
}

void setPageEnabled(QTabWidget* tabs, int page, bool enabled)
{
    tabs->setTabEnabled(page, enabled);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Opening and closing

void frmAdmitPatient::handOverEdit(const QString& IDNum)
{
    m_newAdmission = false;
    m_newPatient = false;
    strIDNum = IDNum;
    strHospnum.clear();
    m_hospNumFromCommunication.clear();
    m_directSearch = false;
    m_isFromERCommunication = false;
    m_OPDIDNum.clear();
}

void frmAdmitPatient::handOverNewAdmission(const QString& hospNum, PatientSource source, const QString& OPDIDNum)
{
    m_newAdmission = true;
    strIDNum = NewNumber;
    strHospnum = hospNum;
    m_hospNumFromCommunication = hospNum;
    m_directSearch = source == PatientSource::Named;
    m_isFromERCommunication = source == PatientSource::ERReferral;
    m_OPDIDNum = OPDIDNum;
}

void frmAdmitPatient::startNewAdmission()
{
    if (isNewNumber(strHospnum))
        strHospnum = NewNumber;
    m_newAdmission = true;
    m_newPatient = strHospnum == NewNumber;
    strIDNum = NewNumber;
    HandOverValues& h = handOver();
    h.CurrentHospNum = NewNumber;
    h.CurrentIDNum = NewNumber;
    AdmRoomRate = Money();
    OriginalRoomRate = Money();
    session().ReloadOnSearch = true;
}

void frmAdmitPatient::Form_Load()
{
    // A load that fails anywhere, or that is refused the admission it was opened for, leaves by
    // one way: no window, the main window's list back, the ER poller running again.
    try {
        if (!loadWindow())
            abandonLoad();
    } catch (...) {
        abandonLoad();
        throw;
    }
}

bool frmAdmitPatient::loadWindow()
{
    if (MainWindowServices* mainWindow = mainWindowServices())
        mainWindow->HideControls();
    // No stored moment of the last record opened stays for this one.
    m_admitted.forget();
    m_born.forget();
    forgetStoredCodes();
    m_codesAsLoaded.clear();
    forgetStoredSeaFarer();
    LoadRelationship();
    LoadCivilStatus();
    InitializeWebcam();
    // The number handed over decides between a new admission and an edit, whatever the main
    // list's reload has written into CurrentIDNum meanwhile. An edit's Search loads nothing:
    // the admission keeps its patient.
    if (isNewNumber(strIDNum))
        startNewAdmission();
    else
        session().ReloadOnSearch = false;
    // Every load marks the form open, a second edit in the session too: the ER poller must not
    // ask its question over the form.
    handOver().AdmitFormOpen = true;
    const SiteSettings& site = siteSettings();
    if (site.AllowShowNewMainForm)
        if (MainWindowServices* mainWindow = mainWindowServices())
            mainWindow->setERPollerRunning(false);
    applySiteSwitches();

    cmdOptions[2].setEnabled(m_newAdmission);
    cmdOptions[0].setEnabled(true);
    RefreshServerDate();
    dtpAdmDate->setDate(session().CurrentDate.date());
    txtAdmTime->setTime(QTime(session().CurrentDate.time().hour(), session().CurrentDate.time().minute()));

    // The admission the window was opened for, refused to this station while another station
    // holds it, leaves nothing to show or to save over.
    if (!m_newAdmission && !LoadPatientAdmission())
        return false;
    FormLoaded = true;
    if (m_isFromERCommunication || m_directSearch) {
        // The patient the opener named, and no other: a form left empty here would have the
        // clerk file a second record for a patient who has one.
        const QString asked = m_hospNumFromCommunication;
        const SearchOutcome outcome = searchPatient();
        if (outcome == SearchOutcome::NothingLoaded)
            MsgBox(QStringLiteral("Unable to load the patient record Hospnum:'") + asked
                       + QStringLiteral("'. Please search the patient again..."),
                   vbCritical);
        if (outcome != SearchOutcome::Loaded)
            return false;
    }

    if (site.AllowOldHospNumEntry)
        fraOldHospnum->setVisible(true);
    if (site.ClientName == QLatin1String("PRAS"))
        Lable1[38].setText(QStringLiteral("R.O.D."));
    if (txtAdmStatus->text() == QLatin1String("Readmission"))
        for (QLineEdit& name : txtPatientName)
            name.setEnabled(true);
    CheckDisableMotherName();

    if (site.AllowEditAdmissionDate) {
        dtpAdmDate->setEnabled(true);
        txtAdmTime->setEnabled(true);
        // The clock runs as the form was laid out; the clerk's own time stops it.
        startAdmissionClock();
    } else if (isNewNumber(txtIDNum->text())) {
        startAdmissionClock();
    } else {
        tmrAdmTime->stop();
    }

    if (site.SeaFarerEnabled) {
        applySeafarerPages();
    } else {
        setPageShown(tabAdmission, OtherInformationPage, false);
        setPageShown(tabAdmission, EmploymentPage, true);
    }
    if (site.ClientName == QLatin1String("MEKO"))
        Frame29->setVisible(true);
    return true;
}

void frmAdmitPatient::applySiteSwitches()
{
    const SiteSettings& site = siteSettings();
    if (!site.AllowEstimateAge)
        Picture1->setVisible(false);
    if (site.AllowSearchBarangay) {
        txtPersonal[3].setVisible(false);
        txtBarangay->setVisible(true);
    }
}

void frmAdmitPatient::applySeafarerPages()
{
    LoadSeamanDepartment();
    LoadTrade();
    setPageShown(tabAdmission, EmploymentPage, false);
    // On opening, a class without pages of its own leaves the first page current.
    switchSeafarerPages(0);
    const QString patientClass = txtPatientClass[0].text();
    if (patientClass == QLatin1String("D") || patientClass == QLatin1String("M")) {
        setForeColor(&Label28[0], Blue);
        setForeColor(Label29, Blue);
    }
    fraCard->setVisible(false);
    Frame34[0].setVisible(false);
    setForeColor(&Lable1[69], Blue);
}

// The employment page belongs to the accounts of company C350 alone, and follows the account
// at every activation, also back to C350.
void frmAdmitPatient::Form_Activate()
{
    const bool employmentPage = !siteSettings().SeaFarerEnabled && txtAccount[0].text() == QLatin1String("C350");
    setPageShown(tabAdmission, EmploymentPage, employmentPage);
    setPageEnabled(tabAdmission, EmploymentPage, employmentPage);
}

void frmAdmitPatient::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    Q_UNUSED(Cancel)
    // The close box leaves the form as Exit does: the main window's list comes back.
    if (UnloadMode == vbFormControlMenu)
        if (MainWindowServices* mainWindow = mainWindowServices())
            mainWindow->ShowControls();
}

void frmAdmitPatient::Form_Unload(int& Cancel)
{
    Q_UNUSED(Cancel)
    tmrAdmTime->stop();
    // The admission is no longer this workstation's to hold once its window is gone. Closing
    // always goes ahead: a lock that cannot be given up now (the database gone) lapses after
    // five minutes without its renewal.
    if (clsAdmission* a = session().Admission) {
        try {
            a->CloseAdmission();
        } catch (const DbError&) {
        }
    }
    HandOverValues& h = handOver();
    RoomChecked = {};
    // The room boxes go back to the layout's, empty.
    m_roomShown.clear();
    strHospnum.clear();
    h.CurrentIDNum.clear();
    h.CurrentHospNum.clear();
    m_newBornIDCommunication.clear();
    // The next admission starts without this one's mother, newborn tags or texting choices.
    MotherIDNum.clear();
    WellBabyFlag.clear();
    LoadedWellBabyFlag.clear();
    SMSOption = {};
    // An opener that sets fewer of these must not find another patient's referral here: the
    // save would close, consolidate and copy that visit.
    m_directSearch = false;
    m_isFromERCommunication = false;
    m_OPDIDNum.clear();
    m_hospNumFromCommunication.clear();
    if (siteSettings().AllowShowNewMainForm)
        if (MainWindowServices* mainWindow = mainWindowServices())
            mainWindow->setERPollerRunning(true);
    h.AdmitFormOpen = false;
}

// ---------------------------------------------------------------------------------------------
// Loading a patient and an admission

bool frmAdmitPatient::LoadPatientAdmission()
{
    clsAdmission& a = sessionAdmission();
    m_patientIsConfined = false;
    QString hospNum = strHospnum;
    if (a.OpenAdmission(isNewNumber(strIDNum) ? QString() : strIDNum, hospNum)) {
        if (m_newAdmission) {
            const int answer = MsgBox(QStringLiteral("Computer record shows that this patient Hospnum:'") + strHospnum
                                          + QStringLiteral("' idnum: '") + a.IDNumber
                                          + QStringLiteral("' is still confined in this hospital. Do you want to edit "
                                                           "his/her admission record?"),
                                      vbYesNo | vbQuestion);
            if (answer != vbYes) {
                a.CloseAdmission();
                m_patientIsConfined = true;
                return false;
            }
            strIDNum.clear();
            m_newAdmission = false;
        }
    } else if (!m_newAdmission || !a.HeldByStation.isEmpty()) {
        // The admission asked for, or the patient's open one, is another station's now.
        MsgBox(RecordLock::refusal(QStringLiteral("Unable to load admission. Patient's record is exclusively in use by "
                                                  "another station! Please try again later..."),
                                   a.HeldByStation),
               vbCritical);
        return false;
    } else {
        QString patient = strHospnum;
        const bool onFile = a.Patient.LoadPatient(patient);
        if (!onFile && !isNewNumber(strHospnum)) {
            // A number without its record (merged or removed since it was found) is no patient
            // to admit: an empty form under it would be saved as a record of its own.
            MsgBox(QStringLiteral("No patient record found for Hospnum:'") + strHospnum + QStringLiteral("'."), vbCritical);
            return false;
        }
        if (onFile) {
            if (a.Patient.PatientStatus == QLatin1String("B")) {
                fraBlocklisted->setVisible(true);
                const int answer = MsgBox(GetPatientName(strHospnum)
                                              + QStringLiteral(" is BLOCKLISTED.Please refer to CREDIT and COLLECTION or "
                                                               "Do you want to proceed with the admission?"),
                                          vbYesNo | vbExclamation, QStringLiteral("BLOCKLISTED PATIENT"));
                if (answer != vbYes) {
                    handOver().ProceedWithBlocklisted = false;
                    return false;
                }
                fraBlocklisted->setVisible(false);
            }
            txtHospNum->setText(strHospnum);
            strIDNum = NewNumber;
        }
    }
    showLoadedPatient();
    return true;
}

// From the admission decided on to the form the clerk works on.
void frmAdmitPatient::showLoadedPatient()
{
    if (!m_newPatient && !siteSettings().AllowChangeInfo)
        for (QLineEdit& name : txtPatientName)
            name.setEnabled(true);
    txtHospNum->setText(strHospnum);
    txtIDNum->setText(strIDNum);
    if (strIDNum == NewNumber) {
        const bool newPatient = strHospnum == NewNumber;
        txtAdmStatus->setText(newPatient ? QStringLiteral("New Admission") : QStringLiteral("Readmission"));
        PatientCode = newPatient ? QStringLiteral("N") : QStringLiteral("O");
        m_newAdmission = true;
    } else {
        txtAdmStatus->setText(QStringLiteral("Confined"));
        m_newAdmission = false;
    }

    DisplayAdmissionInfo();
    DisplayPatientMaster();
    LoadAddedInfo();
    chkMedicareMember_Click();
    // What the records hold; the proposals that follow (the referring visit's, the latest
    // admission type) are looked up as the clerk's entries are.
    keepCodesAsLoaded();

    tabAdmission->setEnabled(true);
    if (strIDNum == NewNumber && m_isFromERCommunication)
        LoadInfoFromER();
    if (txtAdmStatus->text() == QLatin1String("Readmission") || m_isFromERCommunication)
        Procedure_GetLatestAdmissionType();
    if (txtHospNum->text() == NewNumber || txtHospNum->text().isEmpty())
        DisableAdmTab();
    cmdOptions[0].setEnabled(true);
    cmdOptions[3].setEnabled(true);
    if (txtAge->text().startsWith(QLatin1Char('0')))
        SetAgeText();
    applyAgeRules();

    if (siteSettings().AllowPatientCard) {
        txtSmartCardNo->setEnabled(true);
    } else {
        txtSmartCardNo->setEnabled(false);
        QPalette palette = txtSmartCardNo->palette();
        palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Inactive, QPalette::Window));
        txtSmartCardNo->setPalette(palette);
    }
}

// Civil status and employer by the patient's whole years: a child has neither.
void frmAdmitPatient::applyAgeRules()
{
    const QString age = txtAge->text();
    int years = 0;
    const bool unitText = EndsWithYearsOrMonths(age) || (age.size() > 1 && age.at(1) == QLatin1Char('D'));
    if (!unitText && IsNumeric(age))
        years = int(age.trimmed().toDouble());
    if (years <= siteSettings().PediaAgeLimit) {
        if (cboCivilStatus->count() > 0)
            cboCivilStatus->setCurrentIndex(0);
        cboCivilStatusID->setEditText(QStringLiteral("0"));
        m_civilStatusByAgeRule = true;
        cboCivilStatus->setEnabled(false);
        Frame5[2].setEnabled(false);
        return;
    }
    if (years > 59)
        chkSeniorCitizen->setEnabled(true);
    cboCivilStatus->setEnabled(true);
    Frame5[2].setEnabled(true);
}

void frmAdmitPatient::abandonLoad()
{
    if (MainWindowServices* mainWindow = mainWindowServices())
        mainWindow->ShowControls();
    // Also from inside Form_Load: the window is then never shown, and its values go back as at
    // every closing.
    Unload();
}
