/*
 * Drives the admission form as the main window and a clerk would. open and openForEdit set the
 * form's entry flags before calling Load, and fill then keys fixed values into every field,
 * choosing among them by the knobs. roomCheckedInNewAdmission uses the shared form instead: it
 * opens it, types a room, leaves the box and closes it.
 */
#include "CompleteAdmission.h"

#include "AdmissionFixture.h"
#include "FormDriving.h"
#include "admission/intake/frmAdmitPatient.h"
#include "core/HandOver.h"
#include "platform/ui/OptionButtons.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimeEdit>

namespace CompleteAdmission {

void open(frmAdmitPatient& form, const Knobs& knobs)
{
    // Only a readmission hands a patient over, by its hospital number. For the other kinds the
    // empty string marks a new patient and decides the "New" marks, the direct search and the
    // number boxes below.
    const QString handedOver = knobs.kind == Kind::Readmission ? AdmissionFixture::DischargedHospNum : QString();
    // Clears the ID number that openForEdit may have left in the hand-over, so a new admission
    // does not start from it.
    handOver().CurrentIDNum.clear();
    form.GetLoadInit();
    form.setNewAdmission(true);
    form.setIDNumber(QStringLiteral("New"));
    form.setHospitalNumber(handedOver.isEmpty() ? QStringLiteral("New") : handedOver);
    form.setHospNumFromCommunication(handedOver);
    // A direct search is asked for only when a number was handed over, such as DischargedHospNum
    // for Kind::Readmission.
    form.setDirectSearch(!handedOver.isEmpty());
    form.setIsFromERCommunication(false);
    form.Load();
    // The master search's "new patient" leaves the unsaved-record mark in both number boxes.
    if (handedOver.isEmpty()) {
        form.txtHospNum->setText(QStringLiteral("New"));
        form.txtIDNum->setText(QStringLiteral("New"));
    }
}

void openForEdit(frmAdmitPatient& form, const QString& idNum)
{
    // Unlike open, this leaves both the new-admission flag and the new-patient flag false, so the
    // load takes idNum as an admission on file.
    handOver().CurrentIDNum = idNum;
    form.GetLoadInit();
    form.setNewAdmission(false);
    form.setNewPatient(false);
    form.setIDNumber(idNum);
    form.Load();
}

void fill(frmAdmitPatient& form, const Knobs& knobs)
{
    // A readmission keeps the names loaded from the returning patient's file. Only new patients
    // and newborns get names typed, and the newborn's surname holds a real apostrophe.
    const bool newborn = knobs.kind == Kind::Newborn;
    if (knobs.kind != Kind::Readmission) {
        form.txtPatientName[0].setText(newborn ? QStringLiteral("D'ANGELO") : QStringLiteral("DELA CRUZ"));
        form.txtPatientName[1].setText(newborn ? QStringLiteral("BABY GIRL") : QStringLiteral("JUAN"));
        form.txtPatientName[2].setText(QStringLiteral("SANTOS"));
    }
    form.txtTitle->setText(newborn ? QString() : QStringLiteral("MR."));
    // A newborn whose choices are left to the form gets no birth date here. Otherwise a newborn
    // gets NewbornBirth's date as MM/dd/yyyy, 06/02/2024, and an adult gets 03/15/1980.
    if (!newborn || knobs.newbornChoices)
        form.txtBirthDate->setText(newborn ? NewbornBirth.date().toString(QStringLiteral("MM/dd/yyyy")) : QStringLiteral("03/15/1980"));
    // Both ages agree with the admission date set below, 06/04/2024. A birth on 06/02/2024 is 2
    // days before it, and a birth on 03/15/1980 is 44 years before it.
    form.txtAge->setText(newborn ? QStringLiteral("2D") : QStringLiteral("44"));
    selectOption(form.optSex, newborn ? 1 : 0);
    form.txtPersonal[0].setText(QStringLiteral("CEBU CITY"));
    form.txtPersonal[1].setText(QStringLiteral("7 NARRA ST."));
    form.txtPersonal[2].setText(QStringLiteral("032-555-0177"));
    form.txtPersonal[3].setText(QStringLiteral("LAHUG"));
    form.txtPersonal[5].setText(newborn ? QString() : QStringLiteral("DRIVER"));
    form.txtPersonal[9].setText(QStringLiteral("HON. ROSA LIM"));
    form.txtZipcode->setText(QStringLiteral("6000"));
    // The code box and the named entry are set as a pair: 0 with Child for a newborn, 1 with
    // SINGLE otherwise.
    form.cboCivilStatusID->setEditText(newborn ? QStringLiteral("0") : QStringLiteral("1"));
    pickEntry(form.cboCivilStatus, newborn ? QStringLiteral("Child") : QStringLiteral("SINGLE"));
    // Filipino: the code the nationality rule reads, so no type of stay is asked.
    form.txtNationality->setText(QStringLiteral("1"));
    form.txtReligion->setText(QStringLiteral("RC"));
    form.txtMother[0].setText(QStringLiteral("ANA SANTOS"));
    form.txtFather[0].setText(QStringLiteral("PEDRO DELA CRUZ"));
    form.txtNotify[0].setText(QStringLiteral("ANA SANTOS"));
    form.txtNotify[1].setText(QStringLiteral("7 NARRA ST., CEBU CITY"));
    form.txtNotify[2].setText(QStringLiteral("0917-555-0178"));
    form.cmbNotifyRelation->setEditText(QStringLiteral("MOTHER"));
    form.txtInformant[0].setText(QStringLiteral("ANA SANTOS"));
    form.txtInformant[1].setText(QStringLiteral("7 NARRA ST., CEBU CITY"));
    form.txtInformant[2].setText(QStringLiteral("0917-555-0178"));
    form.cmbInformantRelation->setEditText(QStringLiteral("MOTHER"));

    form.txtRoom[0].setText(newborn ? AdmissionFixture::NurseryRoom : AdmissionFixture::FreeRoom);
    form.AdmRoomRate = newborn ? Money::fromUnits(5000000) : Money::fromUnits(8000000);
    form.txtService[0].setText(newborn ? QStringLiteral("13") : QStringLiteral("1"));
    form.txtAdmissionType[0].setText(QStringLiteral("R"));
    form.txtDoctor[0].setText(QStringLiteral("D101"));
    // Both doctor buttons take the text of the attending-physician menu entry, so the doctor type
    // reads in the form's own wording.
    form.cmdDrType[0].setText(form.mnuAttendingPhys->text());
    form.txtDoctor[1].setText(QStringLiteral("D102"));
    form.cmdDrType[1].setText(form.mnuAttendingPhys->text());
    form.txtDiagnosis->setPlainText(newborn ? QStringLiteral("NEWBORN, TERM") : QStringLiteral("COMMUNITY-ACQUIRED PNEUMONIA"));
    selectOption(form.optHowAdmitted, 0);
    // The admission is dated 06/04/2024 at 14:05, two days after NewbornBirth.
    form.dtpAdmDate->setDate(QDate(2024, 6, 4));
    form.txtAdmTime->setTime(QTime(14, 5));

    // The company plan is option 1, with CompanyAccount in the first account box. Otherwise option
    // 0 (Self-Pay) is chosen and no account is typed.
    if (knobs.companyPlan) {
        selectOption(form.optHospPlan, 1);
        form.txtAccount[0].setText(AdmissionFixture::CompanyAccount);
    } else {
        selectOption(form.optHospPlan, 0);
    }

    // Only a newborn with newbornChoices set gets the frame opened and the mother, tags and birth
    // time set. A newborn with newbornChoices false leaves the frame as the load left it, and
    // every other kind has the frame closed.
    if (newborn && knobs.newbornChoices) {
        form.EnableNewBornFrame();
        form.MotherIDNum = AdmissionFixture::MotherIDNum;
        selectOption(form.optWellBaby, knobs.wellBaby ? 0 : 1);
        // The flag is set alongside the option, so both say the same: Y for a well baby and N for
        // a sick one.
        form.WellBabyFlag = knobs.wellBaby ? QStringLiteral("Y") : QStringLiteral("N");
        selectOption(form.optInborn, 0);
        selectOption(form.optNormal, 0);
        form.BirthTime->setTime(NewbornBirth.time());
    } else if (!newborn) {
        form.DisableNewBornFrame();
    }
}

// A failing check returns from this function at once and leaves the shared form open; the caller
// sees the failure through QTest's state.
void roomCheckedInNewAdmission(const QString& room)
{
    frmAdmitPatient& admission = FormBase::shared<frmAdmitPatient>();
    admission.Show();
    // Made the active window, because focus changes, which leaving the box with Tab relies on,
    // take effect only in the active window.
    QApplication::setActiveWindow(&admission);
    admission.txtRoom[0].setText(room);
    QVERIFY(leaveWithTab(admission, &admission.txtRoom[0]));
    // The room must come through the box's exit check unchanged, meaning the form took it without
    // asking anything.
    QCOMPARE(admission.txtRoom[0].text(), room);
    QVERIFY(admission.Unload());
}

} // namespace CompleteAdmission
