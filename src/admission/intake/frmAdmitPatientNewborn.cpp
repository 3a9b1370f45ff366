// The admission form's service field and what the newborn service brings with it: the baby's
// mother, picked from the mothers confined on the obstetrics service, fills the mother's boxes,
// and the frame "For Newborn Baby" opens for the baby's well-baby, birth-place and delivery
// choices.

#include "admission/intake/frmAdmitPatient.h"

#include "admission/intake/OptionCodes.h"
#include "admission/entry/frmMotherList.h"
#include "core/HandOver.h"
#include "core/Session.h"
#include "core/modAdmitPatient.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/sql/Conn.h"
#include "platform/sql/TextFold.h"
#include "platform/ui/FieldTable.h"
#include "platform/ui/OptionButtons.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include <initializer_list>

namespace {

const QColor Grey(128, 128, 128);

QColor windowText()
{
    return QApplication::palette().color(QPalette::WindowText);
}

void setCaptionColor(QGroupBox* frame, const QColor& colour)
{
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, colour);
    frame->setPalette(palette);
}

// Locked, the mother's boxes are disabled on the button-face background.
void lockMotherBoxes(frmAdmitPatient& form)
{
    const QColor background = QApplication::palette().color(QPalette::Button);
    for (QLineEdit* box : {&form.txtMother[0], form.txtMotherOccupation, &form.txtMother[1], &form.txtMother[2],
                           &form.txtMother[3]}) {
        box->setEnabled(false);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, background);
        box->setPalette(palette);
    }
}

void showNewBornFrame(frmAdmitPatient& form, bool enabled)
{
    const QColor text = enabled ? windowText() : Grey;
    form.fraNewBornBaby->setEnabled(enabled);
    setForeColor(form.lineNewBorn, text);
    form.BirthTime->setEnabled(enabled);
    for (QWidget* label :
         std::initializer_list<QWidget*>{&form.lblBirthTime[70], form.lblNewBorn1, form.lblNewBorn2, form.lblNewBorn3})
        setForeColor(label, text);
    for (ControlArray<QRadioButton>* options : {&form.optWellBaby, &form.optInborn, &form.optNormal})
        for (QRadioButton& option : *options)
            setForeColor(&option, text);
}

// The sex the service rules read: "M", "F", or empty while neither option is chosen.
QString chosenSex(const ControlArray<QRadioButton>& optSex)
{
    switch (selectedOption(optSex)) {
    case 0: return QStringLiteral("M");
    case 1: return QStringLiteral("F");
    default: return {};
    }
}

} // namespace

void frmAdmitPatient::wireNewbornFields()
{
    for (int Index : {0, 1})
        setValidator(&txtService[Index], [this, Index] {
            bool Cancel = false;
            txtService_Validate(Index, Cancel);
            return !Cancel;
        });
    optWellBaby.connectEach(&QRadioButton::toggled, guard([this](int Index) {
        if (optWellBaby[Index].isChecked())
            optWellBaby_Click(Index);
    }));
}

// ---------------------------------------------------------------------------------------------
// The service

void frmAdmitPatient::txtService_Validate(int Index, bool& Cancel)
{
    // Both boxes check the code box.
    Q_UNUSED(Index)
    const SearchButtonRequest clearFlag;
    Cancel = !checkService();
    // A newborn's admitting diagnosis is not among the fields the clerk must fill; the frame
    // keeps this colour while the form is open, whatever service follows.
    if (txtService[0].text() == NewbornService)
        setCaptionColor(Frame15, windowText());
}

bool frmAdmitPatient::checkService()
{
    QLineEdit& code = txtService[0];
    const bool buttonPressed = handOver().SearchButtonPressed;
    if (TrimmedLength(code.text()) == 0 && !buttonPressed) {
        txtService[1].clear();
        return true;
    }
    // The stored service was checked against the patient when it was chosen; a newborn's mother
    // came with it and the load has shown her.
    if (!buttonPressed && showsCodeAsLoaded(code))
        return true;
    clsCodeSearch& search = sessionCodeSearch();
    if (!search.SearchListing(buttonPressed ? QString() : code.text(), clsCodeSearch::ServiceList))
        return false;
    const clsCodeSearch::Service service = search.ServiceRecord;
    if (!ValidateServiceForPatient(service.ResultCode, chosenSex(optSex), QString::number(AgeYears(txtAge->text()))))
        return false;
    code.setText(service.ResultCode);
    txtService[1].setText(service.Service);
    if (code.text() != NewbornService) {
        btnCopy->setVisible(false);
        return true;
    }
    // A baby registered by the neonatal unit comes with its mother, and the mother's people in
    // the account's frame, already: there is nothing to pick or copy. Either way the baby's own
    // choices are the clerk's to make.
    const bool fromNeonatalUnit = !m_newBornIDCommunication.isEmpty();
    if (!fromNeonatalUnit)
        takeNewbornsMother();
    btnCopy->setVisible(!fromNeonatalUnit);
    EnableNewBornFrame();
    return true;
}

void frmAdmitPatient::takeNewbornsMother()
{
    frmMotherList& mothers = FormBase::shared<frmMotherList>();
    mothers.Show(true);
    // Closed without a pick (the clerk passing the service again, say), the list leaves the
    // mother the form already links and shows, so the link and the boxes never part.
    if (!mothers.strMotherIDNum.isEmpty()) {
        MotherIDNum = mothers.strMotherIDNum;
        LoadMotherInfo(MotherIDNum);
    }
}

// ---------------------------------------------------------------------------------------------
// The mother

void frmAdmitPatient::LoadMotherInfo(const QString& motherIDNum)
{
    Conn& conn = sessionConnection();
    const TextMatch admission = TextMatch::equals(conn.engine(), QStringLiteral("A.IDNum"), motherIDNum.trimmed());
    // A part of the address without a value leaves the whole address empty, as the old server's
    // joined text did.
    const Recordset rs = conn.query(
        QStringLiteral("SELECT COALESCE(B.LastName, '') || ', ' || COALESCE(B.FirstName, '') || ' ' || "
                       "CASE WHEN LTRIM(COALESCE(B.MiddleName, '')) = '' THEN '' "
                       "ELSE SUBSTR(B.MiddleName, 1, 1) || '.' END AS MothersName, "
                       "B.Occupation, B.HouseStreet || ' ' || B.Barangay || ' ' || D.Town || ',' || D.Province "
                       "AS MotherAddress, B.TelNum, C.Employer "
                       "FROM Patient_Data.tbPatient A "
                       "LEFT OUTER JOIN Patient_Data.tbMaster B ON A.HospNum = B.HospNum "
                       "LEFT OUTER JOIN Patient_Data.tbMaster2 C ON B.HospNum = C.HospNum "
                       "LEFT OUTER JOIN Build_File.tbCoAddress D ON B.ZipCode = D.ZipCode WHERE ")
            + admission.sql + QStringLiteral(" LIMIT 1"),
        admission.values);
    if (rs.isEmpty())
        return;
    lblMother->setText(QStringLiteral(" ") + rs.textOrEmpty(QStringLiteral("MothersName")));
    showColumns(rs, {
        {"MothersName", &txtMother[0], FieldForm::Trimmed},
        {"Occupation", txtMotherOccupation, FieldForm::Trimmed},
        {"MotherAddress", &txtMother[1], FieldForm::Trimmed},
        {"TelNum", &txtMother[2], FieldForm::Trimmed},
        {"Employer", &txtMother[3], FieldForm::Trimmed},
    });
}

// A newborn's mother data stays as it came from the mother's own record.
void frmAdmitPatient::CheckDisableMotherName()
{
    if (txtService[0].text() == NewbornService)
        lockMotherBoxes(*this);
}

void frmAdmitPatient::showBirth(const QDateTime& born, bool newborn)
{
    txtBirthDate->setText(born.isValid() ? born.toString(QStringLiteral("MM/dd/yyyy")) : QString::fromLatin1(EmptyDateMask));
    if (newborn)
        BirthTime->setTime(born.isValid() ? born.time() : QTime(0, 0));
    if (born.isValid())
        m_born.keep(born, shownBirth());
    else
        m_born.forget();
}

QDateTime frmAdmitPatient::shownBirth() const
{
    const QDate date = QDate::fromString(txtBirthDate->text().trimmed(), QStringLiteral("MM/dd/yyyy"));
    if (!date.isValid())
        return {};
    const QTime time = BirthTime->time();
    return QDateTime(date, QTime(time.hour(), time.minute()));
}

QDateTime frmAdmitPatient::typedBirth(bool withTime) const
{
    const QDateTime shown = shownBirth();
    if (m_born.holds(shown))
        return m_born.toSave(shown);
    return withTime || !shown.isValid() ? shown : shown.date().startOfDay();
}

// ---------------------------------------------------------------------------------------------
// The frame "For Newborn Baby"

void frmAdmitPatient::EnableNewBornFrame()
{
    showNewBornFrame(*this, true);
}

void frmAdmitPatient::DisableNewBornFrame()
{
    showNewBornFrame(*this, false);
}

void frmAdmitPatient::optWellBaby_Click(int Index)
{
    Q_UNUSED(Index)
    WellBabyFlag = optWellBaby[0].isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
}

