// The form's keystrokes: the key rule of every entry box, Enter as Tab and the boxes that keep
// Enter to themselves, the telephone formats, the smart-card barcode and the Search command's
// state; the pages, which open only the shown page's frame; the admission clock.

#include "admission/intake/frmAdmitPatient.h"

#include "core/HandOver.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "core/modAdmitPatient.h"
#include "core/modFunctions.h"
#include "platform/barcode/BarcodeControl.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/ui/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTimer>

namespace {

constexpr int Backspace = 8;

// Pages whose fields sit in a page frame of their own, and each page's first field.
constexpr int FramedPages = 3;

const QString NumberChars = QStringLiteral("1234567890-");

// Telephone texts of these lengths, hyphens counted, pass; so does an empty box.
bool isTelephoneLength(qsizetype length)
{
    return length == 0 || length == 7 || length == 10 || length == 11 || length == 14 || length == 15;
}

// "NEW" and "New" mark a record not saved yet; other spellings do not.
bool isUnsavedMark(const QString& text)
{
    return text == QLatin1String("NEW") || text == QLatin1String("New");
}

} // namespace

void frmAdmitPatient::wireKeysAndPages()
{
    for (const KeyRuleBox& entry : keyRuleBoxes()) {
        const KeyRule rule = entry.rule;
        setKeyPress(entry.box, [rule](int& KeyAscii) { applyKeyRule(rule, KeyAscii); });
    }
    for (int Index : {0, 1, 2}) {
        setKeyPress(&txtPatientName[Index], [this, Index](int& KeyAscii) { txtPatientName_KeyPress(Index, KeyAscii); });
        connect(&txtPatientName[Index], &QLineEdit::textChanged, this, guard([this, Index] { txtPatientName_Change(Index); }));
        setValidator(&txtPatientName[Index], [this, Index] {
            bool Cancel = false;
            txtPatientName_Validate(Index, Cancel);
            return !Cancel;
        });
    }
    setKeyPress(chkConfidential, [this](int& KeyAscii) { chkConfidential_KeyPress(KeyAscii); });

    // Leaving any box of a group checks the group's telephone box.
    const auto checkOnLeaving = [this](const ControlArray<QLineEdit>& group, bool focusBack) {
        for (QLineEdit& box : group)
            setValidator(&box, [this, &group, focusBack] {
                ValidateTelephoneFormat(group[2], focusBack);
                return true;
            });
    };
    checkOnLeaving(txtPersonal, true);
    checkOnLeaving(txtEmployer, true);
    checkOnLeaving(txtFather, true);
    checkOnLeaving(txtMother, true);
    checkOnLeaving(txtNotify, true);
    checkOnLeaving(txtGuarantor, false);
    checkOnLeaving(txtInformant, false);
    setValidator(txtSpouseTelNum, [this] {
        ValidateTelephoneFormat(*txtSpouseTelNum, true);
        return true;
    });
    setValidator(txtCellNumber, [this] {
        bool Cancel = false;
        txtCellNumber_Validate(Cancel);
        return !Cancel;
    });

    connect(tabAdmission, &QTabWidget::currentChanged, this, guard([this] { tabAdmission_Click(); }));
}

// ---------------------------------------------------------------------------------------------
// Key rules

QList<frmAdmitPatient::KeyRuleBox> frmAdmitPatient::keyRuleBoxes()
{
    using enum KeyRule;
    QList<KeyRuleBox> boxes = {
        {&txtPersonal[0], Name},       {&txtPersonal[1], UpperCase},   {&txtPersonal[2], Number},
        {&txtPersonal[3], UpperCase},  {&txtPersonal[4], Name},        {&txtPersonal[5], Name},
        {&txtPersonal[6], Name},       {&txtPersonal[7], Name},        {&txtPersonal[8], Name},
        {&txtPersonal[9], Name},       {txtCellNumber, Digits},        {txtForeignAdd, Name},
        {txtCountry, Name},            {txtSpouseAddress, UpperCase},  {txtSpouseEmp, UpperCase},
        {txtSpousePosition, Name},     {txtSpouseTelNum, Number},      {&txtEmployer[0], UpperCase},
        {&txtEmployer[1], UpperCase},  {&txtEmployer[2], Number},      {txtEmployerPosition, Name},
        {&txtFather[0], Name},         {&txtFather[1], UpperCase},     {&txtFather[2], Number},
        {&txtFather[3], UpperCase},    {txtFatherOccupation, Name},    {&txtMother[0], Name},
        {&txtMother[1], UpperCase},    {&txtMother[2], Number},        {&txtMother[3], UpperCase},
        {txtMotherOccupation, Name},   {&txtNotify[0], Name},          {&txtNotify[1], UpperCase},
        {&txtNotify[2], Number},       {&txtNotify[3], Name},          {cmbNotifyRelation, Name},
        {&txtInformant[0], Name},      {&txtInformant[1], UpperCase},  {&txtInformant[2], Number},
        {&txtInformant[3], Name},      {txtInformantOccupation, Name}, {cmbInformantRelation, UpperCase},
        {&txtGuarantor[0], Name},      {&txtGuarantor[1], UpperCase},  {&txtGuarantor[2], Number},
        {&txtGuarantor[3], UpperCase}, {txtGuarantorPosition, Name},   {cmbGuarantorRelation, Name},
        {txtHMONum, Number},           {txtSSSNum, Number},            {txtGSISNum, Number},
        {txtPHICNum, Number},          {txtAccountRemarks, UpperCase}, {txtChiefComplaint, UpperCase},
        {txtDiagnosis, UpperCase},     {txtImpression, UpperCase},     {txtPrecautions, UpperCase},
    };
    return boxes;
}

void frmAdmitPatient::applyKeyRule(KeyRule rule, int& KeyAscii)
{
    switch (rule) {
    case KeyRule::Name:
        FilterNameKey(KeyAscii);
        break;
    case KeyRule::Number:
        // Enter and Ctrl+V too: a number box takes nothing but what it shows.
        KeyAscii = FilterAllowedKey(KeyAscii, NumberChars, true);
        break;
    case KeyRule::UpperCase:
        KeyAscii = UpperKeyCode(KeyAscii);
        break;
    case KeyRule::Digits:
        if (KeyAscii != Backspace && (KeyAscii > 0xFF || !DigitChars().contains(QChar(char16_t(KeyAscii)))))
            KeyAscii = 0;
        break;
    }
}

void frmAdmitPatient::txtPatientName_KeyPress(int Index, int& KeyAscii)
{
    Q_UNUSED(Index)
    // The key preview is off here, so that the apostrophe of a name stays one: Enter moves on
    // from this handler instead.
    FilterNameKey(KeyAscii);
    if (KeyAscii == KeyEnter)
        SendTab();
}

void frmAdmitPatient::txtPatientName_Change(int Index)
{
    Q_UNUSED(Index)
    cmdOptions[2].setEnabled(m_newAdmission);
}

void frmAdmitPatient::txtPatientName_Validate(int Index, bool& Cancel)
{
    Q_UNUSED(Cancel)
    QLineEdit& box = txtPatientName[Index];
    box.setText(box.text().trimmed());
    const QString cardNumber = txtPatientName[0].text().trimmed();
    // An admission being edited keeps its patient: only a new one may take a card's holder.
    if (!IsNumeric(cardNumber) || !m_newAdmission)
        return;
    QString hospNum;
    try {
        const Recordset rs =
            sessionConnection().proc(QStringLiteral("Patient_data..sp_searchMasterPatientBySmartCard"), {cardNumber});
        if (rs.isEmpty()) {
            MsgBox(QStringLiteral("No Patient found"), vbOKOnly);
            return;
        }
        hospNum = rs.textOrEmpty(QStringLiteral("Hospnum"));
    } catch (const DbError& e) {
        MsgBox(e.description(), vbExclamation);
        return;
    }
    // The holder comes in whole, with the form's key, as a patient the clerk picked in the
    // master search does.
    handOver().CurrentHospNum = hospNum;
    m_hospNumFromCommunication = hospNum;
    cmdOptions_Click(2);
}

void frmAdmitPatient::txtAdmTime_KeyDown(int KeyCode, int Shift)
{
    Q_UNUSED(Shift)
    if (KeyCode == KeyEnter)
        SendTab();
}

void frmAdmitPatient::txtSmartCardNo_Change()
{
    const QString number = txtSmartCardNo->text();
    barCardNo->setValue(number.isEmpty() ? QStringLiteral("0") : number);
}

// ---------------------------------------------------------------------------------------------
// Key preview

bool frmAdmitPatient::turnsKeyPreviewOff(const QObject* box) const
{
    return box == txtChiefComplaint || box == txtDiagnosis || box == txtImpression || box == txtPrecautions || box == txtDietRemarks
        || box == &txtPatientName[0] || box == &txtPatientName[1] || box == &txtPatientName[2]
        || box == chkConfidential || box == &txtInformant[2];
}

void frmAdmitPatient::switchKeyPreview(QObject* watched, QEvent::Type type)
{
    if (type == QEvent::FocusIn && turnsKeyPreviewOff(watched))
        setKeyPreview(false);
    // Leaving any informant box turns it on again, as the old array's one handler did.
    const bool informant = watched == &txtInformant[0] || watched == &txtInformant[1] || watched == &txtInformant[2]
                           || watched == &txtInformant[3];
    if (type == QEvent::FocusOut && (turnsKeyPreviewOff(watched) || informant))
        setKeyPreview(true);
}

// ---------------------------------------------------------------------------------------------
// Telephone formats

void frmAdmitPatient::ValidateTelephoneFormat(QLineEdit& box, bool focusBack)
{
    if (isTelephoneLength(box.text().size()))
        return;
    MsgBox(QStringLiteral("Format for Telephone Number should be Area XXX-XXXXXXX or XXXXXXX or XXX-XXXXXXX-XXX "
                          "(AreaCode - PhoneNumber - LocalNumber)."),
           vbOKOnly | vbInformation);
    if (focusBack)
        redirectFocus(&box);
}

void frmAdmitPatient::txtCellNumber_Validate(bool& Cancel)
{
    Q_UNUSED(Cancel)
    const QString number = txtCellNumber->text();
    if (number.isEmpty() || number.startsWith(QLatin1String("09")))
        return;
    MsgBox(QStringLiteral("Format for CellPhone Number should be 09XXXXXXXXX."), vbOKOnly | vbInformation);
    redirectFocus(txtCellNumber);
}

// ---------------------------------------------------------------------------------------------
// Pages

void frmAdmitPatient::openPage(int Tab)
{
    {
        const QSignalBlocker quiet(tabAdmission);
        tabAdmission->setCurrentIndex(Tab);
    }
    for (int page = 0; page < FramedPages; ++page)
        fraTabs[page].setEnabled(page == Tab);
}

void frmAdmitPatient::ShowAdmissionTab(int Tab)
{
    openPage(Tab);
    QWidget* firstField = Tab == 0 ? static_cast<QWidget*>(&txtPersonal[0])
                        : Tab == 1 ? static_cast<QWidget*>(&txtGuarantor[0])
                        : Tab == 2 ? static_cast<QWidget*>(txtDiagnosis)
                                   : nullptr;
    // A field that cannot take the focus (hidden, or locked with its frame or the whole pages
    // while a new patient's search has not run) leaves it where it is.
    if (firstField && firstField->isVisibleTo(this) && firstField->isEnabled())
        firstField->setFocus(Qt::OtherFocusReason);
}

void frmAdmitPatient::tabAdmission_Click()
{
    ShowAdmissionTab(tabAdmission->currentIndex());
}

void frmAdmitPatient::txtInformant_KeyDown(int Index, int KeyCode, int Shift)
{
    Q_UNUSED(Shift)
    if (Index == 2 && KeyCode == KeyEnter)
        ShowAdmissionTab(1);
}

void frmAdmitPatient::chkConfidential_KeyPress(int& KeyAscii)
{
    if (KeyAscii == KeyEnter)
        ShowAdmissionTab(2);
}

// ---------------------------------------------------------------------------------------------
// The admission clock

void frmAdmitPatient::tmrAdmTime_Timer()
{
    if (!isUnsavedMark(txtIDNum->text()) && !isUnsavedMark(txtHospNum->text()))
        return;
    if (siteSettings().AllowEditAdmissionDate && (m_clockStopped || admissionTimeEditedByClerk())) {
        // The clerk's own date or time stays until the form opens again.
        m_clockStopped = true;
        return;
    }
    try {
        GetCurrentDate();
    } catch (const DbError&) {
        // The server could not be asked: the last time stays, and the next tick asks again.
        return;
    }
    rememberClockTime();
}

bool frmAdmitPatient::admissionTimeEditedByClerk() const
{
    return m_clockTime && (txtAdmTime->time() != *m_clockTime || dtpAdmDate->date() != m_clockDate);
}

void frmAdmitPatient::rememberClockTime()
{
    m_clockTime = txtAdmTime->time();
    m_clockDate = dtpAdmDate->date();
}

void frmAdmitPatient::startAdmissionClock()
{
    m_clockStopped = false;
    m_clockTime.reset();
    tmrAdmTime->start();
}
