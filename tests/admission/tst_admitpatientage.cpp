/*
 * Qt Test cases for the admission form's age check, run with the workstation clock fixed at
 * 08/25/2024 09:00. init builds a fresh session and form for every case, fills the civil-status
 * combos and marks the patient as a readmission. Each case then adjusts fields, runs ValidateAge
 * through validate(), and compares the age box and the controls that depend on it. A
 * ScriptedPrompt in scope handles any message box, and cleanup unloads the form and clears the
 * clock.
 */
#include "TestMain.h"
#include "admission/intake/frmAdmitPatient.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "platform/Clock.h"
#include "platform/ui/Prompt.h"
#include "FormDriving.h"
#include "ScriptedPrompt.h"
#include "AdmissionFormSession.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace tst_admitpatientage {

namespace {

// init puts Existing in the ID-number box and Returning in the hospital-number box. New replaces
// either one to make the admission or patient a new one.
const QString Existing = QStringLiteral("20000001");
const QString Returning = QStringLiteral("0100002");
const QString New = QStringLiteral("New");

// The control's own setting; the page it sits on may be locked.
bool enabledItself(const QWidget* control)
{
    return control->isEnabledTo(control->parentWidget());
}

// Parses month/day/year text; a date that does not parse comes back as a null QDate, so
// mdy("03/30/2024") is 30 March 2024.
QDate mdy(const char* text)
{
    return QDate::fromString(QLatin1String(text), QStringLiteral("MM/dd/yyyy"));
}

} // namespace

// The age box worked out from the birth date and the admission date, and what follows the age:
// civil status, senior citizen, the employer and spouse frames. "Today" is the workstation's
// clock, fixed per case.
class tst_AdmitPatientAge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void ageText_data();
    void ageText();
    void refusedBirthDate_data();
    void refusedBirthDate();
    void ageRules_data();
    void ageRules();
    void civilStatusOfANewPatient_data();
    void civilStatusOfANewPatient();
    void seniorBoxFollowsTheAgeBox_data();
    void seniorBoxFollowsTheAgeBox();
    void dataSheetAgeText_data();
    void dataSheetAgeText();

    void enterInTheBirthDateBox();
    void incompleteBirthDateOnEnter();

private:
    // The admission and birth date as the clerk has them; the age check as its callers run it.
    bool validate(const QString& birthDate, const QDate& admissionDate);

    // Owned per case; cleanup destroys the form before the session.
    std::unique_ptr<AdmissionFormSession> db;
    std::unique_ptr<frmAdmitPatient> form;
};

// Qt Test calls this before each test function, and before each data row of a data-driven one, so
// no case sees another's form.
void tst_AdmitPatientAge::init()
{
    db = std::make_unique<AdmissionFormSession>();
    // Fixed before the form is built, so anything the form reads from the clock sees this day.
    Clock::setWorkstationNow(QDateTime(QDate(2024, 8, 25), QTime(9, 0)));
    form = std::make_unique<frmAdmitPatient>();
    // Shown and made active so key clicks and focusWidget() checks in the Enter cases reach the
    // form.
    form->Show();
    QApplication::setActiveWindow(form.get());
    // The civil-status table's entries, child first, with their codes beside them.
    form->cboCivilStatus->clear();
    form->cboCivilStatus->addItems({QStringLiteral("CHILD"), QStringLiteral("SINGLE"), QStringLiteral("MARRIED")});
    form->cboCivilStatus->setCurrentIndex(-1);
    form->cboCivilStatusID->clear();
    form->cboCivilStatusID->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    form->cboCivilStatusID->setEditText(QString());
    // Cases that don't override these run as a readmission with an existing ID.
    form->txtHospNum->setText(Returning);
    form->txtIDNum->setText(Existing);
}

void tst_AdmitPatientAge::cleanup()
{
    // form is null if init stopped before creating it.
    if (form)
        form->Unload();
    form.reset();
    db.reset();
    Clock::setWorkstationNow({});
}

// Returns the Cancel flag ValidateAge sets: true means it refused the birth date.
bool tst_AdmitPatientAge::validate(const QString& birthDate, const QDate& admissionDate)
{
    form->dtpAdmDate->setDate(admissionDate);
    form->txtBirthDate->setText(birthDate);
    bool Cancel = false;
    form->ValidateAge(Cancel);
    return Cancel;
}

void tst_AdmitPatientAge::ageText_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<QString>("birth");
    QTest::addColumn<QDate>("admitted");
    QTest::addColumn<QString>("age");

    const QString other = QStringLiteral("TEST");
    // Rows using any other site name give days, months, then years; KEV and YUD reverse the order,
    // and HOQ drops the years.
    QTest::newRow("borrow into a leap February") << other << Existing << "01/31/2024" << mdy("03/30/2024") << "29D1M0Y";
    QTest::newRow("KEV: years first") << "KEV" << Existing << "01/31/2024" << mdy("03/30/2024") << "0Y1M29D";
    QTest::newRow("YUD: years first") << "YUD" << Existing << "01/31/2024" << mdy("03/30/2024") << "0Y1M29D";
    QTest::newRow("HOQ: no years") << "HOQ" << Existing << "01/31/2024" << mdy("03/30/2024") << "29D1M";
    QTest::newRow("borrow into a short February") << other << Existing << "01/31/2023" << mdy("03/29/2023") << "28D1M0Y";
    QTest::newRow("born in December") << other << Existing << "12/20/2023" << mdy("01/05/2024") << "16D0M0Y";
    // 03/10/2024 to 08/25/2024: 25 - 10 = 15 days and 8 - 3 = 5 months, with no borrowing, so the
    // result is 15D5M0Y.
    QTest::newRow("no borrow") << other << Existing << "03/10/2024" << mdy("08/25/2024") << "15D5M0Y";
    QTest::newRow("no borrow, HOQ") << "HOQ" << Existing << "03/10/2024" << mdy("08/25/2024") << "15D5M";
    QTest::newRow("born on the admission day") << other << Existing << "08/25/2024" << mdy("08/25/2024") << "0D0M0Y";
    // A new admission: whole years to the picker's date, the unit text to today (08/25/2024).
    QTest::newRow("new admission counts to today") << other << "New" << "03/10/2023" << mdy("03/01/2024") << "15D5M1Y";
    // A patient of at least one whole year gets the plain number of years: 1980 to 2024 is 44.
    QTest::newRow("whole years") << other << Existing << "05/01/1980" << mdy("05/01/2024") << "44";
    QTest::newRow("one year") << other << Existing << "08/24/2023" << mdy("08/25/2024") << "1";
}

void tst_AdmitPatientAge::ageText()
{
    QFETCH(QString, site);
    QFETCH(QString, idNum);
    QFETCH(QString, birth);
    QFETCH(QDate, admitted);
    QFETCH(QString, age);
    // A global setting, so every row sets it rather than relying on a default.
    siteSettings().ClientName = site;
    form->txtIDNum->setText(idNum);
    ScriptedPrompt quiet;
    QVERIFY(!validate(birth, admitted));
    QCOMPARE(form->txtAge->text(), age);
    // After a passing check the age box is always left disabled.
    QVERIFY(!form->txtAge->isEnabled());
}

void tst_AdmitPatientAge::refusedBirthDate_data()
{
    QTest::addColumn<QString>("birth");
    QTest::addColumn<QString>("ageBefore");
    QTest::addColumn<QString>("message");   // empty: none
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("age");

    // A refused date leaves the age box as it was and shows one message.
    QTest::newRow("no such day") << "02/30/2020" << "7" << "Invalid date..." << true << "7";
    QTest::newRow("after the admission date") << "09/01/2024" << "7" << "Invalid date..." << true << "7";
    QTest::newRow("half typed") << "01/3 /2024" << "7" << "Invalid date..." << true << "7";
    // The age stays in the box and the rules still apply.
    QTest::newRow("older than 140") << "01/01/1850" << "" << "Invalid age..." << true << "174";
    // An empty birth date passes; the box keeps its age, and a 0 becomes today's unit text.
    QTest::newRow("empty, age kept") << "" << "45" << "" << false << "45";
    QTest::newRow("empty, age 0") << "" << "0" << "" << false << "0D0M0Y";
    QTest::newRow("empty, no age") << "" << "" << "" << false << "";
}

void tst_AdmitPatientAge::refusedBirthDate()
{
    QFETCH(QString, birth);
    QFETCH(QString, ageBefore);
    QFETCH(QString, message);
    QFETCH(bool, cancel);
    QFETCH(QString, age);
    form->txtIDNum->setText(New);
    form->txtAge->setText(ageBefore);
    ScriptedPrompt script;
    if (!message.isEmpty())
        script.expectMessage(message, vbOK);
    QCOMPARE(validate(birth, mdy("08/25/2024")), cancel);
    QVERIFY(script.allAnswered());
    QCOMPARE(script.shown().size(), message.isEmpty() ? 0 : 1);
    QCOMPARE(form->txtAge->text(), age);
}

void tst_AdmitPatientAge::ageRules_data()
{
    QTest::addColumn<int>("pediatricLimit");
    QTest::addColumn<QString>("birth");
    QTest::addColumn<QString>("civilStatus");
    QTest::addColumn<QString>("civilStatusID");
    QTest::addColumn<bool>("adultFrames");
    QTest::addColumn<bool>("seniorEnabled");
    QTest::addColumn<bool>("senior");

    // Admitted 08/25/2024, a married patient before the check.
    QTest::newRow("unit text: a baby") << 17 << "03/10/2024" << "CHILD" << "0" << false << false << false;
    // Exactly 17 on the admission day still counts as a child, so the limit is inclusive.
    QTest::newRow("at the pediatric limit") << 17 << "08/25/2007" << "CHILD" << "0" << false << false << false;
    QTest::newRow("above the limit") << 17 << "08/24/2006" << "MARRIED" << "2" << true << false << false;
    QTest::newRow("59") << 17 << "08/25/1965" << "MARRIED" << "2" << true << false << false;
    // Sixty is the senior age here: the box is enabled and checked.
    QTest::newRow("60: senior") << 17 << "08/25/1964" << "MARRIED" << "2" << true << true << true;
    // At the limit the child rule applies. The senior box is enabled but left unchecked.
    QTest::newRow("60 under a limit of 60: a child") << 60 << "08/25/1964" << "CHILD" << "0" << false << true << false;
}

void tst_AdmitPatientAge::ageRules()
{
    QFETCH(int, pediatricLimit);
    QFETCH(QString, birth);
    QFETCH(QString, civilStatus);
    QFETCH(QString, civilStatusID);
    QFETCH(bool, adultFrames);
    QFETCH(bool, seniorEnabled);
    QFETCH(bool, senior);
    siteSettings().PediaAgeLimit = qint16(pediatricLimit);
    // Starts married, so a row expecting CHILD proves the check overwrote it.
    form->cboCivilStatus->setCurrentIndex(2);
    form->cboCivilStatusID->setCurrentIndex(2);
    // Each frame starts in the opposite state to the expected one, so the comparisons below show
    // the check changed them.
    form->Frame5[2].setEnabled(!adultFrames);
    form->Frame19->setEnabled(!adultFrames);
    // Enabled beforehand so the check has to lock it for whole-year ages.
    form->fraNewBornBaby->setEnabled(true);
    ScriptedPrompt quiet;
    QVERIFY(!validate(birth, mdy("08/25/2024")));
    QCOMPARE(form->cboCivilStatus->currentText(), civilStatus);
    QCOMPARE(form->cboCivilStatusID->currentText(), civilStatusID);
    QCOMPARE(enabledItself(&form->Frame5[2]), adultFrames);
    QCOMPARE(enabledItself(form->Frame19), adultFrames);
    QCOMPARE(enabledItself(form->chkSeniorCitizen), seniorEnabled);
    QCOMPARE(form->chkSeniorCitizen->isChecked(), senior);
    // A patient of whole years is no newborn.
    const bool unitText = form->txtAge->text().endsWith(QLatin1Char('Y'));
    QCOMPARE(enabledItself(form->fraNewBornBaby), unitText);
}

void tst_AdmitPatientAge::civilStatusOfANewPatient_data()
{
    QTest::addColumn<QString>("hospNum");
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<int>("before");   // -1: none chosen; -2: the child status the age rules give an empty age
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("afterID");

    QTest::newRow("new patient: single") << "New" << "New" << -1 << "SINGLE" << "1";
    // Spaces and capitals around the word still mark the hospital number as new.
    QTest::newRow("new patient NEW: single") << " NEW " << "New" << -1 << "SINGLE" << "1";
    QTest::newRow("new patient marked married") << "New" << "New" << 2 << "MARRIED" << "2";
    QTest::newRow("new patient, child by the age rules: single") << "New" << "New" << -2 << "SINGLE" << "1";
    QTest::newRow("new patient, child the clerk chose: kept") << "New" << "New" << 0 << "CHILD" << "0";
    QTest::newRow("readmitted married adult") << Returning << "New" << 2 << "MARRIED" << "2";
    // A returning patient with no status on file is not given SINGLE.
    QTest::newRow("readmitted, none on file") << Returning << "New" << -1 << "" << "";
}

// Single is where a new patient starts, not what every check writes over the clerk's choice.
void tst_AdmitPatientAge::civilStatusOfANewPatient()
{
    QFETCH(QString, hospNum);
    QFETCH(QString, idNum);
    QFETCH(int, before);
    QFETCH(QString, after);
    QFETCH(QString, afterID);
    form->txtHospNum->setText(hospNum);
    form->txtIDNum->setText(idNum);
    ScriptedPrompt quiet;
    // An empty age makes the age rules choose CHILD; this is set up by a check, not by the clerk.
    if (before == -2) {
        form->txtAge->clear();
        QVERIFY(!validate(QString(), mdy("08/25/2024")));
        QCOMPARE(form->cboCivilStatus->currentText(), QStringLiteral("CHILD"));
    } else {
        form->cboCivilStatus->setCurrentIndex(before);
        form->cboCivilStatusID->setCurrentIndex(before);
        if (before >= 0)
            Q_EMIT form->cboCivilStatus->activated(before);
    }
    // Enter in the birth-date box, then the save's own checks: the same answer each time.
    for (int run = 0; run < 2; ++run) {
        // Birth 1980 gives 44 against 08/25/2024.
        QVERIFY(!validate(QStringLiteral("05/01/1980"), mdy("08/25/2024")));
        QCOMPARE(form->cboCivilStatus->currentText(), after);
        QCOMPARE(form->cboCivilStatusID->currentText(), afterID);
    }
}

void tst_AdmitPatientAge::seniorBoxFollowsTheAgeBox_data()
{
    QTest::addColumn<QString>("age");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");   // the box was checked before
    QTest::newRow("65 keeps the mark") << "65" << true << true;
    QTest::newRow("100") << "100" << true << true;
    // Below 60 the box is disabled and its mark is cleared.
    QTest::newRow("59") << "59" << false << false;
    QTest::newRow("unit text") << "15D5M0Y" << false << false;
    QTest::newRow("empty") << "" << false << false;
}

void tst_AdmitPatientAge::seniorBoxFollowsTheAgeBox()
{
    QFETCH(QString, age);
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    // Starts from a checked senior at 70, then changes only the text. The box reacts to the age
    // box itself, with no ValidateAge call.
    form->txtAge->setText(QStringLiteral("70"));
    form->chkSeniorCitizen->setChecked(true);
    form->txtAge->setText(age);
    QCOMPARE(enabledItself(form->chkSeniorCitizen), enabled);
    QCOMPARE(form->chkSeniorCitizen->isChecked(), checked);
}

void tst_AdmitPatientAge::dataSheetAgeText_data()
{
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("printed");
    QTest::newRow("years") << "45" << "45";
    QTest::newRow("ends in Y") << "15D5M0Y" << "0";
    QTest::newRow("ends in M") << "15D5M" << "0";
    QTest::newRow("ends in D") << "0Y5M15D" << "0Y5M15D";
    QTest::newRow("empty") << "" << "0";
}

void tst_AdmitPatientAge::dataSheetAgeText()
{
    QFETCH(QString, age);
    QFETCH(QString, printed);
    form->txtAge->setText(age);
    // Plain years are copied to strAgeText. Unit text ending in Y or M, and an empty box, become
    // "0". Text ending in D is copied as typed.
    form->GetAgeUnit();
    QCOMPARE(form->strAgeText, printed);
}

// A new patient as the clerk enters one: the birth date locks the pages until Enter has run
// the age and the duplicate search, which finds nobody and opens them.
void tst_AdmitPatientAge::enterInTheBirthDateBox()
{
    form->txtHospNum->setText(New);
    form->txtIDNum->setText(New);
    form->txtPatientName[0].setText(QStringLiteral("NOBODY"));
    form->dtpAdmDate->setDate(mdy("08/25/2024"));
    form->txtBirthDate->setFocus();
    ScriptedPrompt quiet;
    // Only digits are typed; the slashes are not typed.
    for (const QChar digit : QStringLiteral("05011980"))
        QTest::keyClick(form->txtBirthDate, digit.toLatin1());
    // Typing in the birth-date box locks the admission tabs before Enter is pressed.
    QVERIFY(!form->tabAdmission->isEnabled());
    QTest::keyClick(form->txtBirthDate, Qt::Key_Return);
    // Lets any queued handlers triggered by Enter finish before the results are checked.
    QCoreApplication::processEvents();
    // 05/01/1980 to 08/25/2024 is 44 whole years, so the box shows a plain number; SINGLE follows
    // for a new patient of that age.
    QCOMPARE(form->txtAge->text(), QStringLiteral("44"));
    QCOMPARE(form->cboCivilStatus->currentText(), QStringLiteral("SINGLE"));
    QVERIFY(form->tabAdmission->isEnabled());
    QVERIFY(QApplication::focusWidget() != form->txtBirthDate);
}

void tst_AdmitPatientAge::incompleteBirthDateOnEnter()
{
    form->txtHospNum->setText(New);
    form->txtAge->setText(QStringLiteral("7"));
    form->txtBirthDate->setFocus();
    ScriptedPrompt script;
    // The text must match the form's message exactly for the script to answer it.
    script.expectMessage(QStringLiteral("Please enter Patient's Birtdate if not available estimate patient's birthdate!"),
                         vbOK);
    // Seven digits leave the year incomplete.
    for (const QChar digit : QStringLiteral("0131202"))
        QTest::keyClick(form->txtBirthDate, digit.toLatin1());
    QTest::keyClick(form->txtBirthDate, Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(script.allAnswered());
    QCOMPARE(script.shown().first().icon, int(vbCritical));
    // Focus stays in the birth-date box, and the age and the tab lock are untouched.
    QCOMPARE(QApplication::focusWidget(), form->txtBirthDate);
    QCOMPARE(form->txtAge->text(), QStringLiteral("7"));
    QVERIFY(!form->tabAdmission->isEnabled());
}

} // namespace tst_admitpatientage

// The moc output included after this line is needed because the Q_OBJECT class is declared in this
// .cpp file.
KORVIS_TEST_MAIN(tst_admitpatientage::tst_AdmitPatientAge)
#include "tst_admitpatientage.moc"
