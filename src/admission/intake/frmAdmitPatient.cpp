#include "admission/intake/frmAdmitPatient.h"

#include "admission/intake/OptionCodes.h"
#include "admission/intake/frmPatientMatch.h"

#include "core/HandOver.h"
#include "core/Session.h"
#include "platform/sql/Conn.h"
#include "platform/sql/TextFold.h"
#include "platform/ui/OptionButtons.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>

namespace {

// The labels of the fields a new patient fills before the search: blue while they may be
// filled, in the colour of button text while the area is locked.
const QColor EssentialLabel(0, 0, 255);
QColor lockedLabel()
{
    return QApplication::palette().color(QPalette::ButtonText);
}

} // namespace

frmAdmitPatient::frmAdmitPatient()
{
    setupUi(this);
    // Built in place: each one's handlers hold its own address.
    m_stored.reset(new StoredCodes{
        KeptOption(optSex, SexCodes, lblSexOnFile),
        KeptOption(OptBdayEstimate, BirthEstimateCodes, lblBdayEstimateOnFile),
        KeptOption(optHospPlan, PlanCodes, lblHospPlanOnFile),
        KeptOption(optHowAdmitted, HowAdmittedCodes, lblHowAdmittedOnFile),
        KeptOption(optPatientTYpe, PatientClassCodes, lblPatientTypeOnFile),
        KeptOption(optLocation, LocationCodes, lblLocationOnFile),
        KeptOption(optHowFindUs, HowFoundUsCodes, lblHowFindUsOnFile),
        KeptOption(optPxType, PatientTypeCodes, lblPxTypeOnFile),
        KeptOption(optUnion, UnionMemberCodes, lblUnionOnFile),
        KeptOption(optStatus, MemberStatusCodes, lblStatusOnFile),
    });
    // As laid out, the personal page is in front with only its frame open.
    openPage(0);
    setKeyPreview(true);
    wireHandlers();
}

frmAdmitPatient::~frmAdmitPatient() = default;

void frmAdmitPatient::forgetStoredCodes()
{
    for (KeptOption* kept : {&m_stored->sex, &m_stored->birthEstimate, &m_stored->plan, &m_stored->howAdmitted,
                             &m_stored->patientClass, &m_stored->location, &m_stored->howFoundUs, &m_stored->patientType,
                             &m_stored->unionMember, &m_stored->employeeStatus})
        kept->forget();
}

void frmAdmitPatient::wireHandlers()
{
    optHospPlan.connectEach(&QRadioButton::toggled, guard([this](int Index) {
        if (optHospPlan[Index].isChecked())
            optHospPlan_Click(Index);
    }));
    connect(txtAge, &QLineEdit::textChanged, this, guard([this] { txtAge_Change(); }));
    connect(txtSmartCardNo, &QLineEdit::textChanged, this, guard([this] { txtSmartCardNo_Change(); }));
    cmdOptions.connectEach(&QPushButton::clicked, guard([this](int Index) { cmdOptions_Click(Index); }));
    // Exit gives up the entry: the box being left is not asked first, or its refusal or a
    // declined room question would hold the clerk in it. A save checks the room and the dates
    // again whichever way the focus came.
    setCausesValidation(&cmdOptions[1], false);
    connect(tmrAdmTime, &QTimer::timeout, this, guard([this] {
        // A tick never lands inside a save's transaction.
        if (!sessionConnection().inTransaction())
            tmrAdmTime_Timer();
    }));
    setValidator(dtpAdmDate, [this] {
        bool Cancel = false;
        dtpAdmDate_Validate(Cancel);
        return !Cancel;
    });
    wireCodeLookups();
    wireRoomFields();
    wirePlanFields();
    wireDoctorRows();
    wireNewbornFields();
    wireKeysAndPages();
    wireAgeFields();
    wirePersonalHandlers();
    wirePictureButtons();
    wireSeaFarer();
}

void frmAdmitPatient::Form_Initialize()
{
    GetLoadInit();
}

bool frmAdmitPatient::admissionIsNew() const
{
    return strIDNum.toUpper() == QLatin1String("NEW");
}

// ---------------------------------------------------------------------------------------------
// Keys

void frmAdmitPatient::Form_KeyPress(int& KeyAscii)
{
    if (KeyAscii == '\'')
        KeyAscii = '`';
    if (KeyAscii == 13)
        SendTab();
}

// The window sees every key first (FormBase's filter): Enter on the date and time pickers goes
// to the picker's own handler and nowhere else; the focus of the boxes that keep Enter to
// themselves switches the key preview.
bool frmAdmitPatient::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == &cmdOptions[0] && e->type() == QEvent::FocusIn)
        guard([this] { cmdOptions_GotFocus(0); })();
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
        switchKeyPreview(watched, e->type());
    if ((watched == dtpAdmDate || watched == txtAdmTime) && e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const int Shift = int(key->modifiers() >> 25);
            if (watched == dtpAdmDate)
                guard([this, Shift] { dtpAdmDate_KeyDown(13, Shift); })();
            else
                guard([this, Shift] { txtAdmTime_KeyDown(13, Shift); })();
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress) {
        // Enter in the informant's telephone box goes on to the next page, and is done with.
        const auto* key = static_cast<QKeyEvent*>(e);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        for (int Index = 0; Index <= 3; ++Index)
            if (watched == &txtInformant[Index]) {
                guard([this, Index, key, enter] {
                    txtInformant_KeyDown(Index, enter ? 13 : key->key(), int(key->modifiers() >> 25));
                })();
                if (Index == 2 && enter)
                    return true;
            }
    }
    if (watched == txtDietID && e->type() == QEvent::KeyPress) {
        // The diet is looked up here, once; Enter then moves on as everywhere on the form.
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            guard([this, key] { txtDietID_KeyDown(13, int(key->modifiers() >> 25)); })();
            SendTab();
            return true;
        }
    }
    return FormBase::eventFilter(watched, e);
}

void frmAdmitPatient::dtpAdmDate_KeyDown(int KeyCode, int Shift)
{
    Q_UNUSED(Shift)
    if (KeyCode == 13)
        SendTab();
}

void frmAdmitPatient::dtpAdmDate_Validate(bool& Cancel)
{
    Cancel = ValidateAdmissionDate();
}

// ---------------------------------------------------------------------------------------------
// Opening state and server time

void frmAdmitPatient::GetLoadInit()
{
    HandOverValues& h = handOver();
    const QString current = h.CurrentIDNum.trimmed();
    if (current.isEmpty() || current.toUpper() == QLatin1String("NEW")) {
        strHospnum = NewNumber;
        startNewAdmission();
    }
    h.AdmitFormOpen = true;
}

void frmAdmitPatient::LoadLastAdmTypeID()
{
    // The hospital's latest admission, whoever the patient: the old program's choice, kept.
    // An admission without a date sorts last, as the old server sorted a null.
    const Recordset rs = sessionConnection().query(QStringLiteral(
        "SELECT p2.AdmissionTypeID AS AdmissionTypeID FROM Patient_Data.tbPatient2 p2 "
        "INNER JOIN Patient_Data.tbPatient p ON p.IDNum = p2.IDNum "
        "ORDER BY CASE WHEN p.AdmDate IS NULL THEN 1 ELSE 0 END, p.AdmDate DESC LIMIT 1"));
    if (!rs.isEmpty())
        txtAdmissionType[0].setText(rs.textOrEmpty(QStringLiteral("AdmissionTypeID")));
}

void frmAdmitPatient::Get_TransactionDate()
{
    TransactionDate = sessionConnection().serverNow();
}

void frmAdmitPatient::GetCurrentDate()
{
    // Day and time from one reading: a form left open across midnight goes on to the new day.
    session().CurrentDate = sessionConnection().serverNow();
    dtpAdmDate->setDate(session().CurrentDate.date());
    txtAdmTime->setTime(session().CurrentDate.time());
}

void frmAdmitPatient::get_transdate()
{
    Transdate = sessionConnection().serverNow();
}

void frmAdmitPatient::getTime()
{
    // A time of day alone sits on the old calendar's day zero, as the old program kept it.
    Transdate = QDateTime(QDate(1899, 12, 30), sessionConnection().serverNow().time());
}

void frmAdmitPatient::Clear_Fields()
{
    txtPersonal[1].clear();
    txtPersonal[3].clear();
    txtZipcode->clear();
    txtPersonal[4].clear();
    txtPersonal[9].clear();
    showCivilStatus(QString());
    txtNationality->clear();
    txtPersonal[6].clear();
    txtReligion->clear();
    txtPersonal[7].clear();
}

void frmAdmitPatient::Procedure_GetLatestAdmissionType()
{
    Conn& conn = sessionConnection();
    const QString hospNum = handOver().CurrentHospNum;
    const TextMatch inPatient = TextMatch::equals(conn.engine(), QStringLiteral("a.HospNum"), hospNum);
    const TextMatch outPatient = TextMatch::equals(conn.engine(), QStringLiteral("o.HospNum"), hospNum);
    // The latest admission if there is one, else the latest visit; in each, a stay without a
    // discharge date counts as the oldest, as the old server sorted a null last.
    const Recordset rs = conn.query(
        QStringLiteral("SELECT AdmissionTypeID, AdmissionType FROM ("
                       "SELECT * FROM (SELECT 1 AS Branch, COALESCE(b.AdmissionTypeID, '') AS AdmissionTypeID, "
                       "c.AdmissionType AS AdmissionType FROM Patient_Data.tbPatient a "
                       "LEFT JOIN Patient_Data.tbPatient2 b ON b.IDNum = a.IDNum "
                       "LEFT JOIN Build_File.tbCoAdmissionType c ON c.AdmissionTypeID = b.AdmissionTypeID WHERE ")
            + inPatient.sql
            + QStringLiteral(" ORDER BY CASE WHEN a.DcrDate IS NULL THEN 1 ELSE 0 END, a.DcrDate DESC LIMIT 1) ip "
                             "UNION ALL "
                             "SELECT * FROM (SELECT 2 AS Branch, COALESCE(o.Admtype, '') AS AdmissionTypeID, "
                             "c.AdmissionType AS AdmissionType FROM Patient_Data.tbOutPatient o "
                             "LEFT JOIN Build_File.tbCoAdmissionType c ON c.AdmissionTypeID = o.Admtype WHERE ")
            + outPatient.sql
            + QStringLiteral(" ORDER BY CASE WHEN o.DcrDate IS NULL THEN 1 ELSE 0 END, o.DcrDate DESC LIMIT 1) op"
                             ") latest ORDER BY Branch LIMIT 1"),
        inPatient.values + outPatient.values);
    if (rs.isEmpty())
        return;
    txtAdmissionType[0].setText(rs.textOrEmpty(QStringLiteral("AdmissionTypeID")));
    txtAdmissionType[1].setText(rs.textOrEmpty(QStringLiteral("AdmissionType")));
}

// ---------------------------------------------------------------------------------------------
// The new-patient guard

void frmAdmitPatient::DisableAdmTab()
{
    tabAdmission->setEnabled(false);
    Frame7->setEnabled(false);
    for (int index : {3, 4, 2, 0, 1})
        Frame5[index].setEnabled(false);
    fraSmartCard->setEnabled(false);
    for (int index : {48, 9, 10, 11})
        setForeColor(&Lable1[index], lockedLabel());
    optSex[0].setEnabled(false);
    optSex[1].setEnabled(false);
    Frame19->setEnabled(false);
}

void frmAdmitPatient::EnableAdmTab()
{
    // The employer and spouse frames stay as the age check left them.
    tabAdmission->setEnabled(true);
    Frame7->setEnabled(true);
    for (int index : {3, 4, 0, 1})
        Frame5[index].setEnabled(true);
    fraSmartCard->setEnabled(true);
    for (int index : {48, 9, 10, 11})
        setForeColor(&Lable1[index], EssentialLabel);
    optSex[0].setEnabled(true);
    optSex[1].setEnabled(true);
}

void frmAdmitPatient::CheckPatientMatch()
{
    const QString hospNum = txtHospNum->text();
    if (hospNum != NewNumber && !hospNum.isEmpty())
        return;
    if (hospNum == NewNumber) {
        // A patient may have been saved with a time of birth: the day alone decides.
        const QDate birthDate = QDate::fromString(txtBirthDate->displayText(), QStringLiteral("MM/dd/yyyy"));
        if (birthDate.isValid()) {
            Conn& conn = sessionConnection();
            QString lastName = txtPatientName[0].text();
            lastName.replace(QLatin1Char('\''), QLatin1Char('`'));
            const TextMatch name = TextMatch::equals(conn.engine(), QStringLiteral("LastName"), lastName);
            const Recordset rs = conn.query(
                QStringLiteral("SELECT LastName, FirstName, MiddleName FROM Patient_Data.tbMaster WHERE ") + name.sql
                    + QStringLiteral(" AND BirthDate >= ? AND BirthDate < ?"),
                name.values + QVariantList{SqlDate::bind(birthDate), SqlDate::bind(birthDate.addDays(1))});
            if (!rs.isEmpty()) {
                frmPatientMatch& match = FormBase::shared<frmPatientMatch>();
                match.setLastName(txtPatientName[0].text());
                match.setBirthDate(txtBirthDate->displayText());
                match.Show(true);
                // The clerk took a patient on file: the Search loads that one instead.
                if (!match.TakenHospNum().isEmpty()) {
                    handOver().CurrentHospNum = match.TakenHospNum();
                    m_hospNumFromCommunication = match.TakenHospNum();
                    cmdOptions_Click(2);
                }
            }
        }
    }
    EnableAdmTab();
}
