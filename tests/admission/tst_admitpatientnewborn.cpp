/*
 * Drives the admission form through Qt Test, using scripted answers to every prompt and modal
 * list. It checks which service codes each sex and age may take, and how the newborn service asks
 * for the mother unless a neonatal registration was handed over. It also checks how the newborn
 * frame opens, greys and resets. Each test function and data row gets a fresh session, seeded with
 * the fixture rows plus two services and a second confined mother, and a new form. Cleanup unloads
 * the form, releases the Mother List, drops the session and clears the shared search flag, so no
 * test inherits the last one's state.
 */
#include "TestMain.h"
#include "admission/entry/frmMotherList.h"
#include "admission/intake/frmAdmitPatient.h"
#include "core/HandOver.h"
#include "platform/sql/Conn.h"
#include "platform/suite/Suite.h"
#include "platform/ui/OptionButtons.h"
#include "platform/ui/PickListForm.h"
#include "AdmissionFixture.h"
#include "AdmissionFormSession.h"
#include "FormDriving.h"
#include "ScriptedPrompt.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>

#include <memory>

namespace tst_admitpatientnewborn {

namespace {

using namespace AdmissionFixture;

// Matched exactly by ScriptedPrompt when the clerk leaves the Mother List by Exit under the
// newborn service.
const QString NoMotherChosen = QStringLiteral("You need to select Mother for the new born child.");
// Handed to setNewBornIDCommunication; with it set, the newborn service opens the baby's frame but
// asks for no mother and offers no copy.
const QString NeonatalNumber = QStringLiteral("NB0001");
// A second confined mother: no middle name, no zip code, no second master row.
const QString OBrienHospNum = QStringLiteral("0100010");
// Searched for in column 1 of the Mother List by pickMother, like the fixture's MotherIDNum.
const QString OBrienIDNum = QStringLiteral("20000010");

// Colour of an enabled label; the tests compare open frames and options with it, and greyed ones
// with 128,128,128.
QColor windowText()
{
    return QApplication::palette().color(QPalette::WindowText);
}

// Picks the mother whose admission number is given from the open Mother List.
std::function<void(QDialog&)> pickMother(const QString& idNum)
{
    // idNum is captured by value because the lambda runs later, when the Mother List shows
    // modally; the last matching row is selected and checked before Select is pressed.
    return [idNum](QDialog& window) {
        // The script keys this handler to the modal named frmMotherList, so the cast assumes that
        // window's type.
        auto& list = static_cast<frmMotherList&>(window);
        for (int row = 0; row < list.grdList->rowCount(); ++row)
            if (list.grdList->item(row, 1)->text() == idNum)
                list.grdList->setCurrentCell(row, 1);
        QCOMPARE(list.grdList->item(list.grdList->currentRow(), 1)->text(), idNum);
        list.btnSelect->click();
    };
}

} // namespace

// The service field's sex and age rules, the newborn service with its mother, the mother's
// boxes and the frame "For Newborn Baby".
class tst_AdmitPatientNewborn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void serviceRules_data();
    void serviceRules();
    void newbornPicksTheMother_data();
    void newbornPicksTheMother();
    void searchButtonOffersEveryServiceThenTheMother();
    void serviceOnEachRoad_data();
    void serviceOnEachRoad();
    void loadedNewbornLocksTheMotherUntilTheFormCloses();
    void newbornFrameAndWellBabyFlag();

private:
    void openNewAdmission();
    // Moves the focus out of the service box as a Tab would; true when the box let it go.
    bool leaveService();

    // Declared before form, so if cleanup did not reset them, the form would still be destroyed
    // before the session it reads from.
    std::unique_ptr<AdmissionFormSession> db;
    std::unique_ptr<frmAdmitPatient> form;
};

void tst_AdmitPatientNewborn::init()
{
    db = std::make_unique<AdmissionFormSession>();
    Conn& conn = db->conn();
    // Fixture rows first, then the extra services 9 and 14 that serviceRules and serviceOnEachRoad
    // type, both with status 'A'.
    insertAll(conn);
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoService (ServiceID, Service, Status) VALUES (?, ?, 'A')"),
               {{"9", "GYNECOLOGY"}, {"14", "PEDIATRICS"}});
    // The backtick in the surname is carried unchanged into the mother's name box and label, as
    // the newbornPicksTheMother rows expect.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, Sex) "
                                "VALUES (?, 'O`BRIEN', 'MARY', 'F')"),
                 {OBrienHospNum});
    // Admitted under service 16 into FreeRoom, so she can be picked from the Mother List beside
    // the fixture's mother.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, ServiceID, RoomID) "
                                "VALUES (?, ?, ?, '16', ?)"),
                 {OBrienIDNum, OBrienHospNum, SqlDate::bind(QDateTime(QDate(2024, 4, 29), QTime(9, 0))), FreeRoom});
    // Built after the rows exist but not shown; tests that need it visible call openNewAdmission.
    form = std::make_unique<frmAdmitPatient>();
}

void tst_AdmitPatientNewborn::cleanup()
{
    // form is null when init failed before creating it, so Unload is only called on a built form.
    if (form)
        form->Unload();
    form.reset();
    // Releasing the Mother List makes the next test open a fresh one rather than one holding this
    // test's selection.
    FormBase::release<frmMotherList>();
    db.reset();
    // handOver() is shared across tests; clearing the flag stops a failed search test from leaking
    // it into the next.
    handOver().SearchButtonPressed = false;
}

void tst_AdmitPatientNewborn::openNewAdmission()
{
    form->Show();
    // An active window lets setFocus in leaveService actually move the focus.
    QApplication::setActiveWindow(form.get());
}

bool tst_AdmitPatientNewborn::leaveService()
{
    // Index 0 is the service code box; index 1 holds its description.
    QLineEdit* code = &form->txtService[0];
    bringIntoView(code);
    code->setFocus();
    // qFail records the failure, but the function goes on and still returns what the focus shows.
    if (QApplication::focusWidget() != code)
        QTest::qFail("the service box did not take the focus", __FILE__, __LINE__);
    // processEvents lets the focus change and the box's validation, with any prompt it raises,
    // finish before the focus is read; true means validation let the focus go.
    form->SendTab();
    QCoreApplication::processEvents();
    return QApplication::focusWidget() != code;
}

// ---------------------------------------------------------------------------------------------

void tst_AdmitPatientNewborn::serviceRules_data()
{
    // The remaining columns are the age as typed, the service code, the expected prompt and the
    // scripted answer (0 when no prompt), whether the focus leaves, and the description left in
    // txtService[1].
    QTest::addColumn<int>("sex");   // the option chosen: 0 "M", 1 "F", -1 neither
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("leaves");
    QTest::addColumn<QString>("description");

    const QString male = QStringLiteral("Cannot use this service for male patient...");
    const QString newborn = QStringLiteral("Patient's age indicates that Newborn is not a valid service...");
    const QString pediatrics = QStringLiteral("Patient's age indicates that Pediatrics is not a valid service...");
    const QString obstetric = QStringLiteral("Are you sure this is an obsteric case?");
    // A refused code keeps the preset description "OLD"; an accepted one replaces it with the
    // service name.
    QTest::newRow("male, obstetrics") << 0 << "30" << "16" << male << int(vbOK) << false << "OLD";
    QTest::newRow("male, service 9") << 0 << "30" << "9" << male << int(vbOK) << false << "OLD";
    QTest::newRow("female, service 9") << 1 << "30" << "9" << "" << 0 << true << "GYNECOLOGY";
    QTest::newRow("neither sex, obstetrics") << -1 << "30" << "16" << "" << 0 << true << "OBSTETRICS";
    // An age of 1 is refused for the newborn service, while ages in days, months and years,
    // written in either order or as days alone, are accepted.
    QTest::newRow("newborn service at one year") << 0 << "1" << "13" << newborn << int(vbOK) << false << "OLD";
    QTest::newRow("newborn service, days months years") << 0 << "16D3M0Y" << "13" << "" << 0 << true << "NEWBORN";
    QTest::newRow("newborn service, years first") << 0 << "0Y3M16D" << "13" << "" << 0 << true << "NEWBORN";
    QTest::newRow("newborn service, days only") << 0 << "12D" << "13" << "" << 0 << true << "NEWBORN";
    // 17 is accepted for pediatrics and 18 refused, so 17 is the last allowed age in these rows.
    QTest::newRow("pediatrics at the limit") << 0 << "17" << "14" << "" << 0 << true << "PEDIATRICS";
    QTest::newRow("pediatrics above the limit") << 0 << "18" << "14" << pediatrics << int(vbOK) << false << "OLD";
    // At 12, and at an age in days, obstetrics asks a question whose answer decides; at 15 and 30
    // no question is asked.
    QTest::newRow("obstetrics at 12, Yes") << 1 << "12" << "16" << obstetric << int(vbYes) << true << "OBSTETRICS";
    QTest::newRow("obstetrics at 12, No") << 1 << "12" << "16" << obstetric << int(vbNo) << false << "OLD";
    QTest::newRow("obstetrics, baby girl") << 1 << "16D3M0Y" << "16" << obstetric << int(vbYes) << true << "OBSTETRICS";
    QTest::newRow("obstetrics at 15") << 1 << "15" << "16" << "" << 0 << true << "OBSTETRICS";
    QTest::newRow("unknown service") << 1 << "30" << "99" << "Invalid Code!" << int(vbOK) << false << "OLD";
    // A box of spaces is accepted, and the description is cleared to empty.
    QTest::newRow("blank box") << 1 << "30" << "  " << "" << 0 << true << "";
}

void tst_AdmitPatientNewborn::serviceRules()
{
    QFETCH(int, sex);
    QFETCH(QString, age);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(int, answer);
    QFETCH(bool, leaves);
    QFETCH(QString, description);
    openNewAdmission();
    // A baby from the neonatal unit: the newborn service asks for no mother here.
    form->setNewBornIDCommunication(NeonatalNumber);
    if (sex < 0)
        clearOptions(form->optSex);
    else
        selectOption(form->optSex, sex);
    form->txtAge->setText(age);
    form->txtService[0].setText(typed);
    // Presetting "OLD" shows whether validation rewrote the description or left it alone.
    form->txtService[1].setText(QStringLiteral("OLD"));
    ScriptedPrompt script;
    if (!message.isEmpty())
        script.expectMessage(message, answer);

    QCOMPARE(leaveService(), leaves);
    QCOMPARE(form->txtService[0].text(), typed);
    QCOMPARE(form->txtService[1].text(), description);
    // Exactly one prompt when a message is expected, none otherwise, so an extra prompt fails the
    // row.
    QCOMPARE(script.shown().size(), message.isEmpty() ? 0 : 1);
    // The neonatal unit's baby comes with its account's people: no copy is offered, whatever
    // the service.
    QVERIFY(form->btnCopy->isHidden());
    // Leaving by Tab never sets the flag the search button uses.
    QVERIFY(!handOver().SearchButtonPressed);
}

void tst_AdmitPatientNewborn::newbornPicksTheMother_data()
{
    QTest::addColumn<QString>("mother");   // empty: the clerk leaves the list by Exit
    QTest::addColumn<QStringList>("boxes");  // name, occupation, address, telephone, employer
    QTest::addColumn<QString>("label");
    QTest::newRow("mother with every column")
        << MotherIDNum
        << QStringList{"REYES, ANA L.", "NURSE", "21 LUNA ST. SAN ISIDRO CEBU CITY,CEBU", "032-555-0401", "CEBU DOCTORS HOSPITAL"}
        << " REYES, ANA L.";
    QTest::newRow("mother without middle name, zip code or employer")
        << OBrienIDNum << QStringList{"O`BRIEN, MARY", "", "", "", ""} << " O`BRIEN, MARY ";
    // With Exit, the mother number, the boxes and the label all keep what was set before the
    // check.
    QTest::newRow("no mother chosen: the one linked before stays") << QString() << QStringList{"KEPT", "KEPT", "KEPT", "KEPT", "KEPT"} << "KEPT";
}

void tst_AdmitPatientNewborn::newbornPicksTheMother()
{
    QFETCH(QString, mother);
    QFETCH(QStringList, boxes);
    QFETCH(QString, label);
    openNewAdmission();
    QVERIFY(!form->fraNewBornBaby->isEnabled());
    selectOption(form->optSex, 0);
    form->txtAge->setText(QStringLiteral("2D0M0Y"));
    // A mother number and KEPT boxes are set first, so a pick must overwrite them and an Exit must
    // leave them.
    form->MotherIDNum = QStringLiteral("EARLIER");
    // Same order as the boxes column: name, occupation, address, telephone, employer.
    QList<QLineEdit*> motherBoxes{&form->txtMother[0], form->txtMotherOccupation, &form->txtMother[1],
                                  &form->txtMother[2], &form->txtMother[3]};
    for (QLineEdit* box : motherBoxes)
        box->setText(QStringLiteral("KEPT"));
    form->lblMother->setText(QStringLiteral("KEPT"));
    form->txtService[0].setText(QStringLiteral("13"));

    ScriptedPrompt script;
    if (mother.isEmpty()) {
        script.onModal(QStringLiteral("frmMotherList"), [](QDialog& window) {
            static_cast<frmMotherList&>(window).btnExit->click();
        });
        script.expectMessage(NoMotherChosen, vbOK);
    } else {
        script.onModal(QStringLiteral("frmMotherList"), pickMother(mother));
    }
    // The focus leaves even when no mother was chosen; only the message is added.
    QVERIFY(leaveService());
    script.verify();

    QCOMPARE(form->MotherIDNum, mother.isEmpty() ? QStringLiteral("EARLIER") : mother);
    QStringList shown;
    for (QLineEdit* box : motherBoxes)
        shown << box->text();
    QCOMPARE(shown, boxes);
    // The label differs from the name box: " REYES, ANA L." has a leading space, and without a
    // middle name " O`BRIEN, MARY " also has a trailing one.
    QCOMPARE(form->lblMother->text(), label);
    // Shown and opened whether or not a mother was found.
    QCOMPARE(form->txtService[1].text(), QStringLiteral("NEWBORN"));
    QVERIFY(!form->btnCopy->isHidden());
    QVERIFY(form->fraNewBornBaby->isEnabled());
    QVERIFY(form->BirthTime->isEnabled());
    QCOMPARE(foreColor(form->lblNewBorn1), windowText());
    QCOMPARE(foreColor(&form->optWellBaby[0]), windowText());
    // Frame15 loses the required-field colour once the newborn service is accepted.
    QCOMPARE(form->Frame15->palette().color(QPalette::WindowText), windowText());
    // The service check leaves the mother's boxes open; only a loaded newborn locks them.
    for (QLineEdit* box : motherBoxes)
        QVERIFY(enabledFlag(box));
}

void tst_AdmitPatientNewborn::searchButtonOffersEveryServiceThenTheMother()
{
    openNewAdmission();
    selectOption(form->optSex, 1);
    form->txtAge->setText(QStringLiteral("2D0M0Y"));
    form->txtService[0].setText(QStringLiteral("16"));
    bringIntoView(&form->txtService[0]);
    ScriptedPrompt script;
    script.onModal(QStringLiteral("frmPickList"), [](QDialog& window) {
        auto& list = static_cast<PickListForm&>(window);
        // Six services are offered; the row holding NEWBORN in any column is selected by its
        // column 0 before Select.
        QCOMPARE(list.grdDispWindow->rowCount(), 6);
        for (int row = 0; row < list.grdDispWindow->rowCount(); ++row)
            for (int column = 0; column < list.grdDispWindow->columnCount(); ++column)
                if (list.grdDispWindow->item(row, column)->text() == QLatin1String("NEWBORN"))
                    list.grdDispWindow->setCurrentCell(row, 0);
        list.cmdSelect->click();
    });
    script.onModal(QStringLiteral("frmMotherList"), pickMother(MotherIDNum));
    // After the pick fills code 13, the Mother List follows within the same call, and the search
    // flag ends false.
    form->cmdSearch_Click(8);
    QCoreApplication::processEvents();
    script.verify();
    QCOMPARE(form->txtService[0].text(), QStringLiteral("13"));
    QCOMPARE(form->MotherIDNum, MotherIDNum);
    QCOMPARE(form->txtMother[0].text(), QStringLiteral("REYES, ANA L."));
    QVERIFY(!handOver().SearchButtonPressed);
}

// The newborn service on the Mother List's road and on the neonatal unit's: only the first asks
// for the mother and offers her data to copy, both open the baby's own choices; another service
// does neither, and hides the copy a newborn check before showed.
void tst_AdmitPatientNewborn::serviceOnEachRoad_data()
{
    QTest::addColumn<QString>("handedOver");   // the neonatal unit's registration, or none
    QTest::addColumn<QString>("service");
    QTest::addColumn<bool>("motherAsked");
    QTest::addColumn<bool>("copyShown");
    QTest::addColumn<bool>("frameOpen");
    QTest::newRow("newborn, Mother List") << QString() << "13" << true << true << true;
    QTest::newRow("newborn, neonatal unit") << NeonatalNumber << "13" << false << false << true;
    QTest::newRow("pediatrics, Mother List") << QString() << "14" << false << false << false;
    QTest::newRow("pediatrics, neonatal unit") << NeonatalNumber << "14" << false << false << false;
}

void tst_AdmitPatientNewborn::serviceOnEachRoad()
{
    QFETCH(QString, handedOver);
    QFETCH(QString, service);
    QFETCH(bool, motherAsked);
    QFETCH(bool, copyShown);
    QFETCH(bool, frameOpen);
    openNewAdmission();
    form->setNewBornIDCommunication(handedOver);
    selectOption(form->optSex, 0);
    form->txtAge->setText(QStringLiteral("2D0M0Y"));
    // The copy button is shown beforehand, so a hidden result proves the service check hid it.
    form->btnCopy->setVisible(true);
    form->txtService[0].setText(service);
    ScriptedPrompt script;   // a Mother List not scripted here fails the test
    if (motherAsked)
        script.onModal(QStringLiteral("frmMotherList"), pickMother(MotherIDNum));
    QVERIFY(leaveService());
    script.verify();
    QCOMPARE(form->txtService[1].text(), service == QLatin1String("13") ? QStringLiteral("NEWBORN") : QStringLiteral("PEDIATRICS"));
    QCOMPARE(form->MotherIDNum, motherAsked ? MotherIDNum : QString());
    QCOMPARE(form->btnCopy->isHidden(), !copyShown);
    QCOMPARE(form->fraNewBornBaby->isEnabled(), frameOpen);
    QCOMPARE(form->BirthTime->isEnabled(), frameOpen);
    // A closed frame greys the well-baby option to 128,128,128.
    QCOMPARE(foreColor(&form->optWellBaby[0]), frameOpen ? windowText() : QColor(128, 128, 128));
}

void tst_AdmitPatientNewborn::loadedNewbornLocksTheMotherUntilTheFormCloses()
{
    // Mirrors opening a saved admission: the number is handed over, the form is marked neither new
    // admission nor new patient, then Load reads it.
    handOver().CurrentIDNum = NewbornIDNum;
    form->GetLoadInit();
    form->setNewAdmission(false);
    form->setNewPatient(false);
    form->setIDNumber(NewbornIDNum);
    form->setHospitalNumber(QString());
    form->Load();
    QVERIFY(form->isLoaded());

    // Locked mother boxes are painted with the palette's button colour and flagged disabled.
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    const QList<QLineEdit*> motherBoxes{&form->txtMother[0], form->txtMotherOccupation, &form->txtMother[1],
                                        &form->txtMother[2], &form->txtMother[3]};
    QCOMPARE(form->MotherIDNum, MotherIDNum);
    QCOMPARE(form->txtMother[0].text(), QStringLiteral("REYES, ANA L."));
    QCOMPARE(form->txtMother[3].text(), QStringLiteral("CEBU DOCTORS HOSPITAL"));
    for (QLineEdit* box : motherBoxes) {
        QVERIFY(!enabledFlag(box));
        QCOMPARE(box->palette().color(QPalette::Base), buttonFace);
    }
    QVERIFY(!form->btnCopy->isHidden());
    QVERIFY(enabledFlag(form->fraNewBornBaby));
    // The loaded newborn's saved flag is "Y".
    QCOMPARE(form->WellBabyFlag, QStringLiteral("Y"));
    // The service checked again: the diagnosis frame loses the colour of a required field.
    form->setNewBornIDCommunication(NeonatalNumber);
    // Cancel starts true so the check proves validation cleared it.
    bool Cancel = true;
    form->txtService_Validate(0, Cancel);
    QVERIFY(!Cancel);
    QCOMPARE(form->Frame15->palette().color(QPalette::WindowText), windowText());

    // The next admission opened in the form is no newborn's until its service says so.
    QVERIFY(form->Unload());
    QCOMPARE(form->MotherIDNum, QString());
    QCOMPARE(form->WellBabyFlag, QString());
    for (QLineEdit* box : motherBoxes) {
        QVERIFY(enabledFlag(box));
        QCOMPARE(box->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    }
    QVERIFY(form->btnCopy->isHidden());
    QVERIFY(!enabledFlag(form->fraNewBornBaby));
    QCOMPARE(selectedOption(form->optWellBaby), -1);
    QCOMPARE(selectedOption(form->optNormal), -1);
    // Frame15 is blue again once no newborn service is set.
    QCOMPARE(form->Frame15->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

void tst_AdmitPatientNewborn::newbornFrameAndWellBabyFlag()
{
    openNewAdmission();
    // The frame is opened directly, without a service check.
    form->EnableNewBornFrame();
    bringIntoView(form->fraNewBornBaby);
    // Option 1 sets the flag to "N" and option 0 sets it to "Y", each at the click.
    form->optWellBaby[1].click();
    QCOMPARE(form->WellBabyFlag, QStringLiteral("N"));
    form->optWellBaby[0].click();
    QCOMPARE(form->WellBabyFlag, QStringLiteral("Y"));
    selectOption(form->optNormal, 1);

    // The age check greys the frame; the choices made stay.
    form->DisableNewBornFrame();
    const QColor grey(128, 128, 128);
    QVERIFY(!form->fraNewBornBaby->isEnabled());
    QVERIFY(!form->BirthTime->isEnabled());
    // Each listed item, whatever its kind, is greyed to the same colour when the frame closes.
    for (QWidget* item : std::initializer_list<QWidget*>{form->lineNewBorn, &form->lblBirthTime[70], form->lblNewBorn3,
                                                         &form->optInborn[1], &form->optNormal[0]})
        QCOMPARE(foreColor(item), grey);
    QVERIFY(form->optWellBaby[0].isChecked());
    QVERIFY(form->optNormal[1].isChecked());
    QCOMPARE(form->WellBabyFlag, QStringLiteral("Y"));
}

} // namespace tst_admitpatientnewborn

// The test main macro from TestMain.h runs every private slot of the class, each between init and
// cleanup.
KORVIS_TEST_MAIN(tst_admitpatientnewborn::tst_AdmitPatientNewborn)
#include "tst_admitpatientnewborn.moc"
