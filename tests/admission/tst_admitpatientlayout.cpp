/*
 * Checks the admission form's layout as setupUi builds it on a FormBase, before any form logic
 * runs: each control's class and enclosing frame, unique object names, which controls stay outside
 * the frames that lock a new patient's entry area, the grouping of option arrays, page titles, the
 * command bar, the doctor-role menu, initial hidden and disabled flags, default texts, tab order,
 * size against the clerks' screen, and a set of saved screenshots. One form and its layout object
 * are built once in initTestCase and shared by every slot, and Qt Test runs the slots in their
 * declared order. The slots that need untouched or altered widgets build their own window.
 * pictures, declared last, enables frames and shows hidden parts on the shared form, so no slot
 * after it would see the laid-out state.
 */
#include "TestMain.h"
#include "admission/intake/frmAdmitPatientLayout.h"
#include "platform/barcode/BarcodeControl.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/OptionButtons.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTimer>

#include <map>

namespace tst_admitpatientlayout {

namespace {

// The frames that lock a new patient's entry area until the duplicate search has run.
const QStringList guardedFrames = {QStringLiteral("tabAdmission"), QStringLiteral("Frame7"),
                                   QStringLiteral("Frame5(0)"),    QStringLiteral("Frame5(1)"),
                                   QStringLiteral("Frame5(2)"),    QStringLiteral("Frame5(3)"),
                                   QStringLiteral("Frame5(4)"),    QStringLiteral("fraSmartCard"),
                                   QStringLiteral("Frame19")};

// The widgets that take the focus by Tab inside a container, in the window's tab order.
QList<QWidget*> tabStops(QWidget* window, QWidget* container)
{
    // Walks the focus chain from the window all the way round back to it; nextInFocusChain is
    // circular, so the loop visits every widget once and the result keeps the chain's order.
    QList<QWidget*> stops;
    QWidget* at = window;
    do {
        at = at->nextInFocusChain();
        // Keeps only widgets inside the container that accept Tab focus and that would show if the
        // container did; isVisibleTo lets this work before the form is shown and skips parts the
        // layout keeps hidden, such as txtBarangay.
        if (container->isAncestorOf(at) && (at->focusPolicy() & Qt::TabFocus) && at->isVisibleTo(container))
            stops << at;
    } while (at != window);
    return stops;
}

// Returns the object names in the same order, so callers can compare positions with indexOf and
// print readable lists.
QStringList namesOf(const QList<QWidget*>& widgets)
{
    QStringList names;
    for (const QWidget* widget : widgets)
        names << widget->objectName();
    return names;
}

// What the form's code may show: the warnings, the old number, the barangay look-up, the
// newborn's copy button, the patient type and the type of stay.
void showTheHiddenParts(frmAdmitPatientLayout& ui)
{
    // These are the controls initialStates expects to be hidden at first; a ControlArray is
    // indexed by the control's own index, so cmdSearch[19] is "cmdSearch(19)" and
    // lblTypeofStay[70] is "lblTypeofStay(70)". Used by fitsTheClerksScreen and pictures.
    for (QWidget* part : std::initializer_list<QWidget*>{ui.fraBlocklisted, ui.Frame31, ui.fraOldHospnum,
                                                         ui.txtBarangay, &ui.cmdSearch[19], ui.btnCopy, ui.Frame29,
                                                         &ui.lblTypeofStay[70]})
        part->show();
    // Hidden as the load test finds it when the site shows txtBarangay, so the pictures and the
    // size check match the form with the barangay look-up on.
    ui.txtPersonal[3].hide();
}

} // namespace

// Every slot works on the one form built in initTestCase; optionArraysAreGroupsOfTheirOwn and
// fitsTheClerksScreen build windows of their own so that they leave it untouched.
class tst_AdmitPatientLayout : public QObject {
    Q_OBJECT

private:
    FormBase form;
    // setupUi fills these members with widgets that the form owns; they are valid only after
    // initTestCase.
    frmAdmitPatientLayout ui;

    template<class T = QWidget>
    T* control(const QString& name)
    {
        // findChild searches all descendants by object name; the warning names the missing control
        // so the caller's QVERIFY failure can be traced to it.
        T* found = form.findChild<T*>(name);
        if (!found)
            qWarning("%s is not on the form", qPrintable(name));
        return found;
    }

private Q_SLOTS:
    // Built once, so changes a slot makes to these widgets carry over to every later slot.
    void initTestCase() { ui.setupUi(&form); }

    void controls_data();
    void controls();
    void namesAreUnique();
    void guardLeavesTheHeaderOpen();
    void optionArraysAreGroupsOfTheirOwn();
    void pages();
    void commandBar();
    void doctorRoleMenu();
    void initialStates_data();
    void initialStates();
    void searchButtons();
    void tabOrder();
    void fitsTheClerksScreen();
    void pictures();
};

// One row per control, tagged with its object name; type is a class that the widget must inherit,
// and frame is the object name of a widget that must contain it, left empty when the control only
// has to be somewhere on the form.
void tst_AdmitPatientLayout::controls_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("frame");

    // The data tag is the control's name, which controls() reads back through currentDataTag to
    // find the widget.
    const auto rows = [](const QStringList& names, const char* type, const char* frame) {
        for (const QString& name : names)
            QTest::newRow(qPrintable(name)) << QString::fromLatin1(type) << QString::fromLatin1(frame);
    };
    // Builds control-array names: indexed("optSex", {0, 1}) gives "optSex(0)" and "optSex(1)".
    const auto indexed = [](const char* name, std::initializer_list<int> indexes) {
        QStringList names;
        for (int index : indexes)
            names << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
        return names;
    };

    // The frame above the pages, which the guard leaves open.
    rows(indexed("txtPatientName", {0, 1, 2}) << "txtTitle" << "txtBirthDate" << "txtAge" << "txtBloodType",
         "QLineEdit", "fraPatient");
    rows(indexed("optSex", {0, 1}), "QRadioButton", "fraPatient");
    // The birth-date estimate options sit inside Picture1, which the next row places in the header
    // frame.
    rows(indexed("OptBdayEstimate", {0, 1}), "QRadioButton", "Picture1");
    rows({"Picture1"}, "QFrame", "fraPatient");
    rows({"txtHospNum", "txtIDNum", "txtAdmStatus", "txtFileNum"}, "QLineEdit", "fraAdmissionNumbers");
    rows({"dtpAdmDate"}, "QDateEdit", "fraAdmissionNumbers");
    rows({"txtAdmTime"}, "QTimeEdit", "fraAdmissionNumbers");
    rows({"barIDNum"}, "BarcodeControl", "fraAdmissionNumbers");

    // Page "Personal Information".
    rows(indexed("txtPersonal", {0, 1, 2, 3, 4, 5, 6, 7, 9})
             << "txtBarangay" << "txtZipcode" << "txtNationality" << "txtReligion" << "txtCellNumber"
             << "txtemail" << "txtForeignAdd" << "txtCountry" << indexed("txtStayType", {0, 1}),
         "QLineEdit", "Frame7");
    rows({"cboCivilStatus", "cboCivilStatusID"}, "QComboBox", "Frame7");
    rows({"btnSMS"}, "QPushButton", "Frame7");
    // lblTypeofStay(70) is one of the parts the layout keeps hidden for the form's code to show.
    rows(indexed("Lable1", {9, 10, 11, 48}) << "lblTypeofStay(70)", "QLabel", "Frame7");
    rows({"Frame7"}, "QFrame", "fraTabs(0)");
    rows(indexed("txtNotify", {0, 1, 2, 3}), "QLineEdit", "Frame5(0)");
    rows({"cmbNotifyRelation"}, "QComboBox", "Frame5(0)");
    rows(indexed("txtInformant", {0, 1, 2, 3}) << "txtInformantOccupation", "QLineEdit", "Frame5(1)");
    rows({"cmbInformantRelation"}, "QComboBox", "Frame5(1)");
    rows(indexed("txtEmployer", {0, 1, 2}) << "txtEmployerPosition", "QLineEdit", "Frame5(2)");
    rows(indexed("txtFather", {0, 1, 2, 3}) << "txtFatherOccupation", "QLineEdit", "Frame5(3)");
    rows(indexed("txtMother", {0, 1, 2, 3}) << "txtMotherOccupation", "QLineEdit", "Frame5(4)");
    rows({"lblMother"}, "QLabel", "picMother");
    rows({"picMother"}, "QFrame", "Frame5(4)");
    rows({"cmdCopy(0)"}, "QPushButton", "Frame5(4)");
    rows({"cmdCopy(1)"}, "QPushButton", "Frame5(0)");
    rows({"cmdCopy(2)"}, "QPushButton", "Frame5(1)");
    // The five Frame5 groups and Frame19 are each guarded, so their fields lock with them.
    rows(indexed("Frame5", {0, 1, 2, 3, 4}) << "Frame19", "QGroupBox", "fraTabs(0)");
    rows({"txtPersonal(8)", "txtSpouseEmp", "txtSpousePosition", "txtSpouseAddress", "txtSpouseTelNum"}, "QLineEdit",
         "Frame19");
    // The smart-card frame stands outside fraTabs(0); pages() checks that it is not inside it.
    rows({"txtSmartCardNo"}, "QLineEdit", "fraSmartCard");
    rows({"cmdGenerateCardNo"}, "QPushButton", "fraSmartCard");
    rows({"barCardNo"}, "BarcodeControl", "fraSmartCard");
    rows({"txtCardNumber"}, "QLineEdit", "fraCard");
    rows({"txtOldHospnum"}, "QLineEdit", "fraOldHospnum");

    // Page "Admission Information".
    rows(indexed("txtGuarantor", {0, 1, 2, 3}) << "txtGuarantorPosition", "QLineEdit", "fraTabs(1)");
    rows({"cmbGuarantorRelation"}, "QComboBox", "fraTabs(1)");
    rows({"btnCopy"}, "QPushButton", "fraTabs(1)");
    rows(indexed("txtRoom", {0, 1}) << indexed("txtService", {0, 1}) << indexed("txtAdmissionType", {0, 1})
                                    << indexed("txtPackage", {0, 1}) << "TxtNoticeOfAdmID" << "TxtNoticeOfAdm"
                                    << indexed("txtPatientClass", {0, 2}),
         "QLineEdit", "fraTabs(1)");
    rows(indexed("optAdditionalBed", {0, 1}), "QRadioButton", "fraTabs(1)");
    rows(indexed("txtDoctor", {0, 1, 2, 3, 4, 5, 6, 7}) << indexed("txtReferredFrom", {0, 1}), "QLineEdit",
         "fraTabs(1)");
    rows(indexed("cmdDrType", {0, 1, 2, 3, 4}), "QPushButton", "fraTabs(1)");
    rows(indexed("Lable1", {38, 69}), "QLabel", "fraTabs(1)");
    rows(indexed("optHospPlan", {0, 1, 2, 3}), "QRadioButton", "fraTabs(1)");
    rows(indexed("txtAccount", {0, 1, 2}) << indexed("txtAccountII", {0, 1}) << "txtHMONum", "QLineEdit",
         "fraTabs(1)");
    rows({"txtAccountRemarks"}, "QTextEdit", "fraTabs(1)");
    rows({"txtPHICNum", "txtGSISNum", "txtSSSNum", "txtMedicareType(0)", "txtMedicareType(1)"}, "QLineEdit",
         "fraTabs(1)");
    rows({"chkSeniorCitizen"}, "QCheckBox", "fraTabs(1)");
    rows({"txtSeniorCitizenID"}, "QLineEdit", "FraSenior");
    rows(indexed("optHowAdmitted", {0, 1, 2, 3}) << indexed("optPatientTYpe", {0, 1, 2})
                                                 << indexed("optLocation", {0, 1, 2}),
         "QRadioButton", "fraTabs(1)");
    rows(indexed("optWellBaby", {0, 1}) << indexed("optInborn", {0, 1}) << indexed("optNormal", {0, 1}),
         "QRadioButton", "fraNewBornBaby");
    rows({"lblNewBorn1", "lblNewBorn2", "lblNewBorn3", "lblBirthTime(70)"}, "QLabel", "fraNewBornBaby");
    rows({"BirthTime"}, "QTimeEdit", "fraNewBornBaby");
    rows({"lineNewBorn"}, "QFrame", "fraNewBornBaby");
    rows({"fraNewBornBaby"}, "QGroupBox", "fraTabs(1)");
    rows({"chkMedicareMember", "chkVIP", "chkConfidential", "chkWithDrOrder", "chkAdmissionKit", "chkTransferFee",
          "chkPrescribed", "chkTransient", "chkDTR", "chkPAD", "chkTransfered"},
         "QCheckBox", "fraTabs(1)");

    // Page "Diagnosis && History": the diet and the precautions stand outside the page's frame.
    rows({"txtDiagnosis"}, "QPlainTextEdit", "Frame15");
    rows({"txtChiefComplaint", "txtImpression"}, "QPlainTextEdit", "fraTabs(2)");
    rows(indexed("txtAllergy", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) << "txtHowFindUsOthers", "QLineEdit", "fraTabs(2)");
    rows(indexed("optHowFindUs", {0, 1, 2, 3}), "QRadioButton", "fraTabs(2)");
    rows(indexed("optPxType", {0, 1, 2}), "QRadioButton", "Frame29");
    // The diet and precautions frames stand outside fraTabs(2), so these rows name their own
    // frames.
    rows({"txtDietID", "txtDiet"}, "QLineEdit", "fraDiet");
    rows({"txtDietRemarks"}, "QPlainTextEdit", "fraDiet");
    rows({"cmdSearcher"}, "QPushButton", "fraDiet");
    rows({"txtPrecautions"}, "QPlainTextEdit", "fraPrecautions");

    // Page "Other Information".
    rows({"txtSeamansInfo(5)"}, "QLineEdit", "Frame34(0)");
    rows(indexed("txtSeamansInfo", {0, 1, 2, 3, 4}) << indexed("txtVessel", {0, 1}), "QLineEdit",
         "fraSeamanInformation");
    rows(indexed("cboDepartment", {0, 1}) << indexed("cboTrade", {0, 1}), "QComboBox", "fraSeamanInformation");
    rows(indexed("txtPHClass", {0, 1}), "QLineEdit", "fraPHClass");
    rows(indexed("optUnion", {0, 1}), "QRadioButton", "fraUnion");
    // An empty frame: these need only be on the form.
    rows({"txtSelvanID", "txtFileNo", "txtEmbarked", "txtDisEmbarked", "txtActionSlip", "txtOffice(0)",
          "txtOffice(1)", "txtEmpRemarks"},
         "QLineEdit", "");
    rows({"Label28(0)", "Label29"}, "QLabel", "SeaFarerTab");
    rows({"grdVessels", "grdDependents(0)"}, "QTableWidget", "SeaFarerTab");
    rows({"grdDependents(1)"}, "QTableWidget", "fraEmployeeDependents");
    rows(indexed("optStatus", {0, 1}), "QRadioButton", "fraStatus");

    // Page "Documents" and the command bar.
    rows({"PicFile"}, "QLabel", "");
    rows({"cmdOpenFile", "cmdDeleteImage"}, "QPushButton", "");
    rows(indexed("cmdOptions", {0, 1, 2, 3}), "QPushButton", "");
    // fraBlocklisted and Frame31 are kept hidden until the form's code shows them.
    rows({"fraBlocklisted", "Frame31"}, "QFrame", "");
    rows({"Label35"}, "QLabel", "Frame31");
}

void tst_AdmitPatientLayout::controls()
{
    QFETCH(QString, type);
    QFETCH(QString, frame);
    // The tag is the object name, so a row whose tag does not match a control fails here with the
    // warning from control().
    QWidget* widget = control(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget);
    // inherits follows the meta-object chain, so a subclass of the named type passes; on failure
    // the actual class name is printed.
    QVERIFY2(widget->inherits(qPrintable(type)), widget->metaObject()->className());
    // isAncestorOf is true only within one window, so a control built as a separate window would
    // fail here.
    QVERIFY(form.isAncestorOf(widget));
    // Rows with no frame stop at the form check.
    if (!frame.isEmpty()) {
        QWidget* holder = control(frame);
        QVERIFY(holder);
        QVERIFY2(holder->isAncestorOf(widget), qPrintable(QStringLiteral("not inside ") + frame));
    }
}

// The logic finds controls by these names; two with one name would make one unreachable.
void tst_AdmitPatientLayout::namesAreUnique()
{
    // Counts every QObject on the form, not only widgets, so actions, menus and timers are covered
    // too; std::map keeps the failure list sorted by name.
    std::map<QString, int> counts;
    for (const QObject* child : form.findChildren<QObject*>()) {
        // The scroll buttons of the two tab bars are Qt's own.
        if (child->objectName().isEmpty() || child->objectName().startsWith(QLatin1String("qt_"))
            || child->parent()->inherits("QTabBar"))
            continue;
        // Names that are empty or Qt's own have been skipped above, so only names the form's code
        // could look up are counted.
        ++counts[child->objectName()];
    }
    QStringList twice;
    for (const auto& [name, count] : counts)
        if (count > 1)
            twice << name;
    // Prints every duplicated name at once instead of stopping at the first.
    QVERIFY2(twice.isEmpty(), qPrintable(twice.join(QLatin1String(", "))));
}

// A new patient's names, birth date, age and blood type come before the locked area opens;
// the sex options are locked one by one, never through a frame.
void tst_AdmitPatientLayout::guardLeavesTheHeaderOpen()
{
    // Besides the header fields, the Save and Search buttons must stay outside the guarded frames;
    // a disabled parent disables all its children, so anything inside one would be locked with it.
    const QList<QWidget*> open = {&ui.txtPatientName[0], &ui.txtPatientName[1], &ui.txtPatientName[2],
                                  ui.txtTitle,           ui.txtBirthDate,       ui.Picture1,
                                  ui.txtAge,             ui.txtBloodType,       &ui.optSex[0],
                                  &ui.optSex[1],         &ui.cmdOptions[0],     &ui.cmdOptions[2]};
    // Each guarded frame is looked up by name, so a renamed frame fails at the QVERIFY below
    // instead of being skipped.
    for (const QString& name : guardedFrames) {
        QWidget* frame = control(name);
        QVERIFY(frame);
        for (QWidget* widget : open)
            QVERIFY2(!frame->isAncestorOf(widget),
                     qPrintable(widget->objectName() + QStringLiteral(" is inside ") + name));
    }
}

// Choosing in one array never clears the choice of another, and each array is one group.
void tst_AdmitPatientLayout::optionArraysAreGroupsOfTheirOwn()
{
    // A separate window, so clicking options leaves the shared form's initial choices for
    // searchButtons to check.
    FormBase window;
    frmAdmitPatientLayout fresh;
    fresh.setupUi(&window);
    // Every option array of the form; one added to the layout must be added here as well, or the
    // count check below fails.
    const std::vector<ControlArray<QRadioButton>*> arrays = {
        &fresh.optSex,      &fresh.OptBdayEstimate,  &fresh.optHospPlan, &fresh.optHowAdmitted,
        &fresh.optPatientTYpe, &fresh.optLocation,   &fresh.optAdditionalBed, &fresh.optWellBaby,
        &fresh.optInborn,   &fresh.optNormal,        &fresh.optHowFindUs, &fresh.optPxType,
        &fresh.optUnion,    &fresh.optStatus};
    // The radio buttons of the listed arrays must account for every radio button in the window, so
    // none is left outside an array.
    int buttons = 0;
    for (auto* options : arrays)
        buttons += options->Count();
    QCOMPARE(buttons, int(window.findChildren<QRadioButton*>().size()));

    // Starts every array at its lowest index, so each has a known choice before the crossing
    // checks.
    for (auto* options : arrays)
        selectOption(*options, options->LBound());
    // For each array in turn, choosing its highest index must leave every other array at its
    // lowest; radio buttons under one parent are auto-exclusive, so two arrays sharing a parent
    // would clear each other. The array is put back afterwards for the next round.
    for (auto* chosen : arrays) {
        selectOption(*chosen, chosen->UBound());
        for (auto* other : arrays)
            QVERIFY2(selectedOption(*other) == (other == chosen ? chosen->UBound() : other->LBound()),
                     qPrintable((*chosen)[chosen->UBound()].objectName() + QStringLiteral(" changed ")
                                + (*other)[other->LBound()].objectName()));
        selectOption(*chosen, chosen->LBound());
    }
}

void tst_AdmitPatientLayout::pages()
{
    // A doubled ampersand shows as one literal "&" in a tab title instead of marking a shortcut
    // key.
    const QStringList admission = {QStringLiteral("Personal Information"), QStringLiteral("Admission Information"),
                                   QStringLiteral("Diagnosis && History"), QStringLiteral("Employment && Dependent"),
                                   QStringLiteral("Other Information"),    QStringLiteral("Documents")};
    QCOMPARE(ui.tabAdmission->count(), admission.size());
    for (int page = 0; page < admission.size(); ++page)
        QCOMPARE(ui.tabAdmission->tabText(page), admission.at(page));
    // The form opens on the first page.
    QCOMPARE(ui.tabAdmission->currentIndex(), 0);
    // Employment is entered in a window of its own.
    QVERIFY(ui.tabAdmission->widget(3)->findChildren<QWidget*>().isEmpty());

    // The seafarer page holds a tab widget of its own with two dependent lists.
    QCOMPARE(ui.SeaFarerTab->count(), 2);
    QCOMPARE(ui.SeaFarerTab->tabText(0), QStringLiteral("Member Dependents"));
    QCOMPARE(ui.SeaFarerTab->tabText(1), QStringLiteral("Employee Dependents"));
    QVERIFY(ui.tabAdmission->widget(4)->isAncestorOf(ui.SeaFarerTab));
    QVERIFY(ui.tabAdmission->widget(5)->isAncestorOf(ui.PicFile));

    // Each of the first three pages keeps its fields in its own frame.
    for (int page = 0; page < 3; ++page)
        QVERIFY(ui.tabAdmission->widget(page)->isAncestorOf(&ui.fraTabs[page]));
    // These stay outside the page frames, so enabling or disabling a page's frame leaves them as
    // they are.
    QVERIFY(!ui.fraTabs[0].isAncestorOf(ui.fraSmartCard));
    QVERIFY(!ui.fraTabs[2].isAncestorOf(ui.txtDietID));
    QVERIFY(!ui.fraTabs[2].isAncestorOf(ui.txtPrecautions));
    QCOMPARE(form.windowTitle(), QStringLiteral("Patient Information"));
}

void tst_AdmitPatientLayout::commandBar()
{
    // Four buttons, indexed 0 to 3; the single ampersand marks each Alt shortcut, and "Save &&
    // &Print" shows a literal "&" and uses P.
    QCOMPARE(ui.cmdOptions.Count(), 4);
    QCOMPARE(ui.cmdOptions[0].text(), QStringLiteral("&Save"));
    QCOMPARE(ui.cmdOptions[1].text(), QStringLiteral("E&xit "));
    QCOMPARE(ui.cmdOptions[2].text(), QStringLiteral("S&earch"));
    QCOMPARE(ui.cmdOptions[3].text(), QStringLiteral("Save && &Print"));
    // Enter in a box moves on; it never presses a button of the window.
    for (const QPushButton* button : form.findChildren<QPushButton*>())
        QVERIFY2(!button->autoDefault(), qPrintable(button->objectName()));
    // The admission clock ticks once a second; the layout leaves it stopped, and the load test
    // shows it started for new admissions but not for edits.
    QCOMPARE(ui.tmrAdmTime->interval(), 1000);
    QVERIFY(!ui.tmrAdmTime->isActive());
}

void tst_AdmitPatientLayout::doctorRoleMenu()
{
    // The exact list and order of the menu; a separator is also a QAction with empty text, so
    // adding one would break this comparison.
    const QStringList roles = {"Attending", "Surgeon",       "Anesthesiologist", "Referred",
                               "ROD",       "Visiting",      "ERConsultant",     "Co Management",
                               "HMO Coordinator", "Reliever", "Neurologist",     "Temporary Citizenship"};
    QStringList shown;
    for (const QAction* item : ui.mnuDoctorsType->actions())
        shown << item->text();
    QCOMPARE(shown, roles);
    // The menu's actions are also reachable as members, checked by their texts.
    QCOMPARE(ui.mnuAttendingPhys->text(), QStringLiteral("Attending"));
    QCOMPARE(ui.mnuROD->text(), QStringLiteral("ROD"));
    QCOMPARE(ui.mnuTemporaryCitizenship->text(), QStringLiteral("Temporary Citizenship"));
    QCOMPARE(ui.mnuDoctorsType->title(), QStringLiteral("Doctor's Type"));
}

void tst_AdmitPatientLayout::initialStates_data()
{
    // hidden: explicitly hidden by the layout; disabled: explicitly disabled on the control
    // itself.
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("disabled");

    // Hidden but enabled: parts the form's code shows when a site or a patient calls for them.
    for (const char* name : {"txtBarangay", "cmdSearch(19)", "lblTypeofStay(70)", "fraOldHospnum", "Frame29",
                             "btnCopy", "fraBlocklisted", "Frame31", "picMother", "optAdditionalBed(0)",
                             "optAdditionalBed(1)", "cboCivilStatusID", "cboDepartment(1)", "cboTrade(1)",
                             "txtAccount(2)"})
        QTest::newRow(name) << true << false;
    // The one control both hidden and disabled.
    QTest::newRow("optHospPlan(3)") << true << true;
    // Shown but disabled: fields the form's code opens as it loads, including the frames of pages
    // 1 and 2.
    for (const char* name :
         {"txtAge", "dtpAdmDate", "txtAdmTime", "txtStayType(0)", "txtStayType(1)", "cmdSearch(26)",
          "txtAccount(0)", "txtAccount(1)", "cmdSearch(9)", "txtAccountII(0)", "txtAccountII(1)", "cmdSearch(21)",
          "txtPHICNum", "txtGSISNum", "txtSSSNum", "cmdSearch(16)", "chkSeniorCitizen", "FraSenior",
          "fraNewBornBaby", "BirthTime", "txtHowFindUsOthers", "txtSelvanID", "txtFileNo", "fraTabs(1)",
          "fraTabs(2)", "txtRoom(1)", "txtPersonal(4)", "txtPersonal(6)", "txtPersonal(7)", "txtAllergy(5)",
          "txtAllergy(9)", "txtAdmissionType(1)", "txtPackage(1)", "TxtNoticeOfAdm", "txtPatientClass(2)",
          "txtReferredFrom(1)", "txtDoctor(4)", "txtDoctor(7)", "cmdDrType(0)", "cmdDrType(2)", "cmdDrType(4)"})
        QTest::newRow(name) << false << true;
    // Neither hidden nor disabled, such as fraTabs(0), the first page's frame, which starts open
    // while the other two start locked.
    for (const char* name : {"fraTabs(0)", "chkPrescribed", "chkMedicareMember", "txtMedicareType(0)",
                             "txtService(1)", "fraCard", "Frame34(0)", "cmdSearch(0)", "txtDoctor(0)"})
        QTest::newRow(name) << false << false;
}

void tst_AdmitPatientLayout::initialStates()
{
    QFETCH(bool, hidden);
    QFETCH(bool, disabled);
    QWidget* widget = control(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget);
    // isHidden reads the explicit hide flag, so it works while the form has never been shown.
    QCOMPARE(widget->isHidden(), hidden);
    // WA_ForceDisabled is set only when setEnabled(false) was called on the widget itself;
    // isEnabled would also be false for anything inside a disabled frame, so the rows name the
    // widgets that are disabled directly.
    QCOMPARE(widget->testAttribute(Qt::WA_ForceDisabled), disabled);
}

void tst_AdmitPatientLayout::searchButtons()
{
    // Members 0 to 26 with none missing: a count of 27 with every index in the loop found.
    QCOMPARE(ui.cmdSearch.Count(), 27);
    for (int index = 0; index <= 26; ++index)
        QCOMPARE(ui.cmdSearch[index].text(), QStringLiteral("..."));
    QCOMPARE(ui.cmdSearch[2].toolTip(), QStringLiteral("select doctor"));

    // Initial choices: -1 from selectedOption means no button in the array is checked, as for
    // optHowFindUs and optPxType.
    QCOMPARE(selectedOption(ui.optSex), 0);
    QCOMPARE(selectedOption(ui.optUnion), 1);
    QCOMPARE(selectedOption(ui.optStatus), 0);
    QCOMPARE(selectedOption(ui.optHowFindUs), -1);
    QCOMPARE(selectedOption(ui.optPxType), -1);
    QCOMPARE(ui.cmdDrType[0].text(), QString());
    QCOMPARE(ui.cmdDrType[1].text(), QString());
    QCOMPARE(ui.cmdDrType[2].text(), QStringLiteral("..."));
    QCOMPARE(ui.cmdDrType[0].toolTip(), QStringLiteral("fixed"));
    QCOMPARE(ui.cmdDrType[1].toolTip(), QStringLiteral("Referring Doctor"));
    QCOMPARE(ui.Lable1[38].text(), QStringLiteral("Admitting "));
    // The birth date and embarkation boxes show their input mask's separators with blanks where
    // the digits go.
    QCOMPARE(ui.txtBirthDate->displayText(), QStringLiteral("  /  /    "));
    QCOMPARE(ui.txtEmbarked->displayText(), QStringLiteral("  /  /    "));
    QCOMPARE(ui.dtpAdmDate->displayFormat(), QStringLiteral("MM/dd/yyyy"));
    QCOMPARE(ui.txtAdmTime->displayFormat(), QStringLiteral("hh:mm AP"));
    // Labels 9, 10, 11, 30 and 48 of the Lable1 array are drawn in pure blue.
    for (int essential : {9, 10, 11, 30, 48})
        QCOMPARE(foreColor(&ui.Lable1[essential]), QColor(0, 0, 255));
}

// The page's first field, the doctor rows in screen order, and the two fields whose Enter goes
// on to the next page last on theirs.
void tst_AdmitPatientLayout::tabOrder()
{
    // Only stops visible to the page's frame count, so the hidden parts do not move the first or
    // the last stop.
    const QList<QWidget*> personal = tabStops(&form, &ui.fraTabs[0]);
    QCOMPARE(personal.first(), &ui.txtPersonal[0]);
    QCOMPARE(personal.last(), &ui.txtInformant[2]);

    const QList<QWidget*> admission = tabStops(&form, &ui.fraTabs[1]);
    QCOMPARE(admission.first(), &ui.txtGuarantor[0]);
    QCOMPARE(admission.last(), ui.chkConfidential);
    const QStringList order = namesOf(admission);
    // The doctor rows are tabbed 0, 2, 1, 3 and then to the referral, following screen order
    // instead of index order.
    QVERIFY(order.indexOf("txtDoctor(0)") < order.indexOf("txtDoctor(2)"));
    QVERIFY(order.indexOf("txtDoctor(2)") < order.indexOf("txtDoctor(1)"));
    QVERIFY(order.indexOf("txtDoctor(1)") < order.indexOf("txtDoctor(3)"));
    QVERIFY(order.indexOf("txtDoctor(3)") < order.indexOf("txtReferredFrom(0)"));

    QCOMPARE(tabStops(&form, &ui.fraTabs[2]).first(), ui.txtDiagnosis);

    // The header stops are taken from the parent of the first name box, and only the first five
    // are fixed.
    const QStringList header = namesOf(tabStops(&form, ui.txtPatientName[0].parentWidget()));
    QCOMPARE(header.mid(0, 5), QStringList({"txtPatientName(0)", "txtPatientName(1)", "txtPatientName(2)",
                                            "txtTitle", "txtBirthDate"}));
}

// The clerks' screens are 1280 by 800, with the window's title bar and the task bar on them; the
// window still fits when the form shows every part the layout keeps hidden.
void tst_AdmitPatientLayout::fitsTheClerksScreen()
{
    // The form's own size; 740 leaves 60 of the screen's 800 pixels for the title bar and the task
    // bar.
    QVERIFY(form.width() <= 1280 && form.height() <= 740);
    // A second window with every optional part shown, so the shared form keeps its laid-out state.
    FormBase everything;
    frmAdmitPatientLayout shown;
    shown.setupUi(&everything);
    showTheHiddenParts(shown);
    for (const FormBase* window : {&form, &everything}) {
        // The layout's least size must not exceed the laid-out form's size, both with the parts
        // hidden and with them all shown.
        const QSize least = window->minimumSizeHint();
        QVERIFY2(least.width() <= form.width() && least.height() <= form.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(least.width()).arg(least.height())));
    }
}

// Pictures of every page, to look at: the layout's only judge is a clerk's eye.
void tst_AdmitPatientLayout::pictures()
{
    // The window must be exposed before grab can paint it.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The pictures are written next to the test executable.
    const QDir folder(QCoreApplication::applicationDirPath());
    const auto save = [&](const QString& name) {
        // Lets the page switch and the enabling settle before the grab.
        QCoreApplication::processEvents();
        QVERIFY(form.grab().save(folder.filePath(name)));
    };
    // Every page, including those after the third, where all three frames are locked.
    for (int page = 0; page < ui.tabAdmission->count(); ++page) {
        // As the clerk sees a page: its own frame open, the others closed.
        for (int framed = 0; framed < 3; ++framed)
            ui.fraTabs[framed].setEnabled(framed == page);
        ui.tabAdmission->setCurrentIndex(page);
        save(QStringLiteral("admitpatient-page%1.png").arg(page));
    }
    // The seafarer page again, with its second list, Employee Dependents, on top.
    ui.tabAdmission->setCurrentIndex(4);
    ui.SeaFarerTab->setCurrentIndex(1);
    save(QStringLiteral("admitpatient-page4-employee.png"));
    // From here on the shared form has the optional parts showing; nothing later in this class
    // depends on the laid-out state.
    showTheHiddenParts(ui);
    // Sample values, so the barcode controls draw bars in the pictures.
    ui.barIDNum->setValue(QStringLiteral("2412000123"));
    ui.barCardNo->setValue(QStringLiteral("0000123456"));
    // The first three pages again with the optional parts shown.
    for (int page = 0; page < 3; ++page) {
        for (int framed = 0; framed < 3; ++framed)
            ui.fraTabs[framed].setEnabled(framed == page);
        ui.tabAdmission->setCurrentIndex(page);
        save(QStringLiteral("admitpatient-page%1-shown.png").arg(page));
    }
    form.hide();
}

} // namespace tst_admitpatientlayout

KORVIS_TEST_MAIN(tst_admitpatientlayout::tst_AdmitPatientLayout)
#include "tst_admitpatientlayout.moc"
