// The birth date and the age: the age box is never typed into; it is worked out from the birth
// date and the admission date, and the civil status, the senior-citizen box and the employer and
// spouse frames follow it.

#include "admission/intake/frmAdmitPatient.h"

#include "core/SiteSettings.h"
#include "core/modAdmitPatient.h"
#include "core/modFunctions.h"
#include "platform/Clock.h"
#include "platform/ui/OptionButtons.h"
#include "platform/ui/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>

namespace {

constexpr int SeniorAge = 60;
// Ages outside these are typing errors, not patients.
constexpr int LowestAge = 0;
constexpr int HighestAge = 140;

const QString MonthDayYear = QStringLiteral("MM/dd/yyyy");

// A list entry of that text when there is one, else the text itself, as setting the old
// combo's text did.
void showComboText(QComboBox* combo, const QString& text)
{
    const int entry = combo->findText(text, Qt::MatchFixedString);
    if (entry >= 0)
        combo->setCurrentIndex(entry);
    else
        combo->setEditText(text);
}

// The value of the leading digits, as the old Val read a short age.
int leadingYears(const QString& text)
{
    int value = 0;
    for (const QChar c : text.trimmed()) {
        if (!c.isDigit())
            break;
        value = value * 10 + c.digitValue();
    }
    return value;
}

bool isBlankBirthDate(const QString& text)
{
    const QString trimmed = TrimBlanks(text);
    return trimmed.isEmpty() || trimmed == QLatin1String("/  /");
}

} // namespace

void frmAdmitPatient::wireAgeFields()
{
    connect(txtBirthDate, &QLineEdit::textChanged, this, guard([this] { txtBirthDate_Change(); }));
    setKeyPress(txtBirthDate, [this](int& KeyAscii) { txtBirthDate_KeyPress(KeyAscii); });
}

// An age under one year in days, months and years, in the site's order.
void frmAdmitPatient::SetAgeText()
{
    const QString birthText = txtBirthDate->displayText();
    const QDate today = Clock::workstationToday();
    const std::optional<QDate> birth =
        birthText == QLatin1String(EmptyDateMask) ? std::optional<QDate>(today) : DateOfText(birthText);
    // The loaders fill the box from the stored birth date and the age check stops at a date it
    // cannot read, so a box that is no date is never worked out.
    if (!birth)
        return;
    const QDate asOf = txtIDNum->text().toUpper() == QLatin1String("NEW") ? today : dtpAdmDate->date();
    const AgeParts age = AgeInParts(*birth, asOf);
    const QString days = QString::number(age.Days) + QLatin1Char('D');
    const QString months = QString::number(age.Months) + QLatin1Char('M');
    const QString years = QString::number(age.Years) + QLatin1Char('Y');
    const QString& site = siteSettings().ClientName;
    if (site == QLatin1String("HOQ"))
        txtAge->setText(days + months);
    else if (site == QLatin1String("KEV") || site == QLatin1String("YUD"))
        txtAge->setText(years + months + days);
    else
        txtAge->setText(days + months + years);
}

void frmAdmitPatient::ValidateAge(bool& Cancel)
{
    txtAge->setEnabled(false);
    const QString birthText = txtBirthDate->displayText();
    const QString admissionDate = dtpAdmDate->date().toString(MonthDayYear);
    if (!IsDateWithinRange(birthText, QString(), admissionDate, true)) {
        MsgBox(QStringLiteral("Invalid date..."), vbOKOnly);
        Cancel = true;
        return;
    }

    if (!isBlankBirthDate(birthText)) {
        const int years = ComputeAge(birthText, admissionDate);
        txtAge->setText(QString::number(years));
        // Single is only where a new patient starts: a status the clerk chose, or a
        // readmitted patient's own, stays whenever the age is checked again; the child status
        // the age rules gave a patient of no age yet follows the age.
        const QString status = TrimBlanks(cboCivilStatus->currentText());
        if ((TrimBlanks(txtHospNum->text()) == QLatin1String("New") || TrimBlanks(txtHospNum->text()) == QLatin1String("NEW"))
            && (status.isEmpty() || (m_civilStatusByAgeRule && isChildStatus(status) && years > siteSettings().PediaAgeLimit))) {
            showComboText(cboCivilStatus, QStringLiteral("SINGLE"));
            showComboText(cboCivilStatusID, QStringLiteral("1"));
            m_civilStatusByAgeRule = true;
        }
        if (years > HighestAge || years < LowestAge) {
            MsgBox(QStringLiteral("Invalid age..."), vbOKOnly);
            Cancel = true;
        }
    }
    if (txtAge->text() == QLatin1String("0"))
        SetAgeText();

    const QString age = txtAge->text();
    const int years = AgeYears(age);
    if (IsNumeric(age))
        DisableNewBornFrame();

    // The pediatric limit is asked first: with a limit of 60 or more, a patient of 60 is a child.
    if (years <= siteSettings().PediaAgeLimit) {
        if (cboCivilStatus->count() > 0)
            cboCivilStatus->setCurrentIndex(0);
        showComboText(cboCivilStatusID, QStringLiteral("0"));
        m_civilStatusByAgeRule = true;
        Frame5[2].setEnabled(false);
        Frame19->setEnabled(false);
        return;
    }
    if (years >= SeniorAge) {
        chkSeniorCitizen->setEnabled(true);
        chkSeniorCitizen->setChecked(true);
    }
    cboCivilStatus->setEnabled(true);
    Frame5[2].setEnabled(true);
    Frame19->setEnabled(true);
}

void frmAdmitPatient::txtBirthDate_Change()
{
    // A new patient's pages wait for the duplicate search that Enter here runs.
    if (txtHospNum->text() == QLatin1String("New"))
        DisableAdmTab();
}

void frmAdmitPatient::txtBirthDate_KeyPress(int& KeyAscii)
{
    if (KeyAscii != KeyEnter)
        return;
    const QString birthText = txtBirthDate->displayText();
    if (isBlankBirthDate(birthText) || TrimBlanks(birthText).size() != 10) {
        MsgBox(QStringLiteral("Please enter Patient's Birtdate if not available estimate patient's birthdate!"),
               vbOKOnly | vbCritical);
        CancelTab();
        txtBirthDate->setFocus(Qt::OtherFocusReason);
        return;
    }
    bool Cancel = false;
    ValidateAge(Cancel);
    CheckPatientMatch();
}

void frmAdmitPatient::txtAge_Change()
{
    const QString age = txtAge->text();
    if (age.size() <= 3 && leadingYears(age) >= SeniorAge) {
        chkSeniorCitizen->setEnabled(true);
        return;
    }
    chkSeniorCitizen->setEnabled(false);
    chkSeniorCitizen->setChecked(false);
}

void frmAdmitPatient::GetAgeUnit()
{
    const QString age = txtAge->text();
    strAgeText = EndsWithYearsOrMonths(age) || age.isEmpty() ? QStringLiteral("0") : age;
}
