/*
 * Drives the admission form through its ways of opening and loading a patient, and through Search,
 * Exit and the close box, against a fixture database. init gives each test a fresh
 * AdmissionFormSession filled by insertAll, a fake main window registered as the main window
 * services, and a new form; cleanup tears them down in reverse and clears the workstation clock.
 * open() sets the hand-over values and calls Load as the form's openers do; ScriptedPrompt answers
 * the message boxes and modal windows a test expects and records all that were shown. Tests then
 * read the form's fields, the fake main window's hide and show counts and ER poller flag, the
 * hand-over's AdmitFormOpen flag, and the count of rows in the record-lock table.
 */
#include "TestMain.h"
#include "admission/intake/frmAdmitPatient.h"
#include "admission/intake/frmMasterSearch.h"
#include "admission/intake/frmPatientMatch.h"
#include "core/HandOver.h"
#include "core/MainWindowServices.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "core/modFunctions.h"
#include "platform/Clock.h"
#include "platform/barcode/BarcodeControl.h"
#include "platform/components/clsAdmission.h"
#include "platform/sql/DbError.h"
#include "AdmissionFixture.h"
#include "ControlStates.h"
#include "BarcodeReader.h"
#include "FakeMainWindow.h"
#include "ReplacedProcedure.h"
#include "ScriptedPrompt.h"
#include "AdmissionFormSession.h"
#include "FormDriving.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace tst_admitpatientload {

using namespace AdmissionFixture;

namespace {

// The refusal shown when another station holds the patient's record; heldElsewhere expects it
// followed by the holding station's name.
const QString Refused = QStringLiteral(
    "Unable to load admission. Patient's record is exclusively in use by another station! Please try again later...");

// Counts lock rows of every station, so zero means nothing is held anywhere and one in
// heldElsewhere is the other station's lock.
int lockRows(Conn& conn)
{
    return conn.query(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmRecordLock")).integer(QStringLiteral("N"));
}

} // namespace

// Opening the admission form in its modes, loading a patient with an admission, Search and Exit.
class tst_AdmitPatientLoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void openingModes_data();
    void openingModes();
    void siteSwitchesAtLoad();
    void loadCases_data();
    void loadCases();
    void heldElsewhere_data();
    void heldElsewhere();
    void failingDisplayStepClosesTheForm();
    void failedLoadStepLeavesByOneWay_data();
    void failedLoadStepLeavesByOneWay();
    void unloadClearsTheHandOver();
    void closeBoxShowsTheList();
    void closingGoesAheadWhenTheLockCannotBeGivenUp();
    void employmentPageFollowsTheAccount();
    void abscondedNoKeepsTheNumbers();
    void searchWithoutANumberOnlyMovesOn();
    void exitAsksAndLeaves();
    void takenDuplicateIsLoaded();
    void cardNumberInTheLastNameBox_data();
    void cardNumberInTheLastNameBox();
    void editedAdmissionKeepsItsPatient();
    void nextOpeningShowsNothingOfTheLast_data();
    void nextOpeningShowsNothingOfTheLast();
    void handedOverPatientLoadsWhateverTheListLeft_data();
    void handedOverPatientLoadsWhateverTheListLeft();
    void readmissionAfterAnEditLoadsItsPatient();

private:
    // Opens the form as its openers do: hand-over values set, then loaded.
    void open(bool newAdmission, const QString& idNum, const QString& fromCommunication = {}, bool er = false);
    // An opening of the form as the rows of nextOpeningShowsNothingOfTheLast name it.
    void openAs(const QString& opening);

    // Made in init and reset in cleanup, after the form.
    std::unique_ptr<AdmissionFormSession> db;
    std::unique_ptr<frmAdmitPatient> form;
    // Holds counts of how often the main window was hidden and shown, and whether the ER poller
    // runs; init assigns a new one so each test starts from zero.
    FakeMainWindow mainWindow;
};

void tst_AdmitPatientLoad::initTestCase()
{
    // Writable locations point into Qt's test folders, so the barcode picture of exitAsksAndLeaves
    // is written there.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_AdmitPatientLoad::init()
{
    // The session comes first and gets the fixture rows; the fake main window is reset and
    // registered before the form is made.
    db = std::make_unique<AdmissionFormSession>();
    insertAll(db->conn());
    mainWindow = FakeMainWindow();
    setMainWindowServices(&mainWindow);
    form = std::make_unique<frmAdmitPatient>();
}

void tst_AdmitPatientLoad::cleanup()
{
    // The form goes first, while the services and the database are still there.
    form.reset();
    setMainWindowServices(nullptr);
    db.reset();
    // Clears the fixed moment that nextOpeningShowsNothingOfTheLast sets, so later tests see the
    // real clock.
    Clock::setWorkstationNow({});
}

void tst_AdmitPatientLoad::open(bool newAdmission, const QString& idNum, const QString& fromCommunication, bool er)
{
    // A new admission names no admission in the hand-over; an edit names the one being edited.
    handOver().CurrentIDNum = newAdmission ? QString() : idNum;
    form->GetLoadInit();   // as the shared instance's creation runs it
    form->setNewAdmission(newAdmission);
    form->setIDNumber(idNum);
    // The hospital number is taken from the hand-over only for a new admission; an edit gets it
    // from the admission loaded.
    form->setHospitalNumber(newAdmission ? fromCommunication : QString());
    form->setHospNumFromCommunication(fromCommunication);
    form->setIsFromERCommunication(er);
    // A number handed over outside the ER makes a direct search: open(true, "New",
    // DischargedHospNum) searches that patient at once, while the same call with er true opens an
    // ER referral.
    form->setDirectSearch(!er && !fromCommunication.isEmpty());
    if (!newAdmission)
        form->setNewPatient(false);
    form->Load();
}

// ---------------------------------------------------------------------------------------------

void tst_AdmitPatientLoad::openingModes_data()
{
    QTest::addColumn<bool>("newAdmission");
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<QString>("handedOver");
    QTest::addColumn<bool>("er");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("hospNum");
    QTest::addColumn<bool>("searchEnabled");
    QTest::addColumn<bool>("clockRunning");
    // Four openings: new with nothing handed over, edit, ER referral and direct search; only the
    // first leaves Search usable, and only the edit leaves the clock stopped.
    QTest::newRow("new, nothing handed over") << true << "New" << "" << false << "" << "" << true << true;
    QTest::newRow("edit") << false << ConfinedIDNum << "" << false << "Confined" << ConfinedHospNum << false << false;
    QTest::newRow("referral") << true << "New" << DischargedHospNum << true << "Readmission" << DischargedHospNum << false << true;
    QTest::newRow("direct search") << true << "New" << DischargedHospNum << false << "Readmission" << DischargedHospNum << false
                                   << true;
}

void tst_AdmitPatientLoad::openingModes()
{
    QFETCH(bool, newAdmission);
    QFETCH(QString, idNum);
    QFETCH(QString, handedOver);
    QFETCH(bool, er);
    QFETCH(QString, status);
    QFETCH(QString, hospNum);
    QFETCH(bool, searchEnabled);
    QFETCH(bool, clockRunning);
    // No answers are scripted here.
    ScriptedPrompt script;
    open(newAdmission, idNum, handedOver, er);
    QVERIFY(form->isLoaded());
    // Loading hides the main window once.
    QCOMPARE(mainWindow.hidden, 1);
    QVERIFY(handOver().AdmitFormOpen);
    QVERIFY(form->FormLoaded);
    QCOMPARE(form->txtAdmStatus->text(), status);
    QCOMPARE(form->txtHospNum->text(), hospNum);
    QCOMPARE(form->cmdOptions[2].isEnabled(), searchEnabled);
    QVERIFY(form->cmdOptions[0].isEnabled());
    QCOMPARE(form->tmrAdmTime->isActive(), clockRunning);
    // Not a seafarer site: the other-information page is not shown.
    QVERIFY(!form->tabAdmission->isTabVisible(4));
    // Unloading clears the open flag and gives up every lock the edit took.
    form->Unload();
    QVERIFY(!handOver().AdmitFormOpen);
    QCOMPARE(lockRows(db->conn()), 0);
}

void tst_AdmitPatientLoad::siteSwitchesAtLoad()
{
    ScriptedPrompt script;
    // A reference, so the switches set here are the ones Load reads.
    SiteSettings& site = siteSettings();
    site.AllowShowNewMainForm = true;
    site.AllowEstimateAge = false;
    site.AllowSearchBarangay = true;
    site.AllowOldHospNumEntry = true;
    site.AllowEditAdmissionDate = true;
    site.ClientName = QStringLiteral("PRAS");
    open(true, QStringLiteral("New"));
    // With AllowShowNewMainForm on, the ER poller stops while the form is open and runs again
    // after Unload.
    QVERIFY(!mainWindow.erPollerRunning);
    // Age estimation off hides the estimate options; barangay look-up on shows txtBarangay in
    // place of txtPersonal[3].
    QVERIFY(form->Picture1->isHidden());
    QVERIFY(form->txtPersonal[3].isHidden());
    QVERIFY(!form->txtBarangay->isHidden());
    QVERIFY(!form->fraOldHospnum->isHidden());
    QVERIFY(form->dtpAdmDate->isEnabled());
    // The clock runs as laid out until the clerk sets the date or the time himself.
    QVERIFY(form->tmrAdmTime->isActive());
    // Under the PRAS client the doctor label reads "R.O.D." instead of the layout's "Admitting ",
    // and Frame29 stays hidden.
    QCOMPARE(form->Lable1[38].text(), QStringLiteral("R.O.D."));
    QVERIFY(form->Frame29->isHidden());
    form->Unload();
    QVERIFY(mainWindow.erPollerRunning);

    // Puts every switch back to its default, then names the MEKO client, under which Frame29
    // shows; with AllowShowNewMainForm off the poller keeps running while the form is open.
    site = SiteSettings();
    site.ClientName = QStringLiteral("MEKO");
    open(true, QStringLiteral("New"));
    QVERIFY(!form->Frame29->isHidden());
    QVERIFY(mainWindow.erPollerRunning);
    form->Unload();
}

void tst_AdmitPatientLoad::loadCases_data()
{
    QTest::addColumn<QString>("hospNum");
    QTest::addColumn<int>("answer");   // to the one question asked, 0 when none is
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<QString>("patientCode");
    QTest::addColumn<int>("locks");
    // PatientCode is "N" for a patient not yet on file and "O" for one on file.
    QTest::newRow("new patient") << "New" << 0 << "" << true << "New Admission" << "New" << "N" << 0;
    QTest::newRow("readmission") << DischargedHospNum << 0 << "" << true << "Readmission" << "New" << "O" << 0;
    // Yes to the confined question loads the confined admission itself, with its ID and one lock
    // held.
    QTest::newRow("confined, Yes") << ConfinedHospNum << int(vbYes) << "is still confined" << true << "Confined"
                                   << ConfinedIDNum << "" << 1;
    QTest::newRow("confined, No") << ConfinedHospNum << int(vbNo) << "is still confined" << false << "" << "New" << "" << 0;
    QTest::newRow("blocklisted, Yes") << BlocklistedHospNum << int(vbYes) << "is BLOCKLISTED" << true << "Readmission"
                                      << "New" << "O" << 0;
    QTest::newRow("blocklisted, No") << BlocklistedHospNum << int(vbNo) << "is BLOCKLISTED" << false << "" << "New" << "" << 0;
}

// Each case opens a new admission, then sets the hospital number and calls LoadPatientAdmission
// directly, as the form does once a patient is chosen.
void tst_AdmitPatientLoad::loadCases()
{
    QFETCH(QString, hospNum);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(bool, loaded);
    QFETCH(QString, status);
    QFETCH(QString, idNum);
    QFETCH(QString, patientCode);
    QFETCH(int, locks);
    ScriptedPrompt script;
    if (answer)
        script.expectMessage(question, answer);
    open(true, QStringLiteral("New"));
    form->strHospnum = hospNum;
    // Set before the load so a No to the blocklisted question is seen clearing it.
    handOver().ProceedWithBlocklisted = true;
    QCOMPARE(form->LoadPatientAdmission(), loaded);
    QVERIFY(script.allAnswered());
    QCOMPARE(lockRows(db->conn()), locks);
    QCOMPARE(form->txtAdmStatus->text(), status);
    QCOMPARE(form->strIDNum, idNum);
    QCOMPARE(form->PatientCode, patientCode);
    if (hospNum == ConfinedHospNum) {
        // After No the form reports the patient as confined; after Yes the question named the
        // admission loaded.
        QCOMPARE(form->PatientIsConfined(), !loaded);
        if (loaded)
            QVERIFY(script.shown().first().text.contains(ConfinedIDNum));
    }
    if (hospNum == BlocklistedHospNum) {
        // isVisibleTo, because the form is never shown: the blocklisted banner stays up only when
        // the clerk declines.
        QCOMPARE(form->fraBlocklisted->isVisibleTo(form.get()), !loaded);
        QCOMPARE(handOver().ProceedWithBlocklisted, loaded);
        QCOMPARE(script.shown().first().title, QStringLiteral("BLOCKLISTED PATIENT"));
    }
    // A patient not yet on file gets the entry area after the duplicate search only.
    QCOMPARE(form->tabAdmission->isEnabled(), hospNum != QLatin1String("New"));
    form->Unload();
    // Unload gives up the lock the confined case took.
    QCOMPARE(lockRows(db->conn()), 0);
}

void tst_AdmitPatientLoad::heldElsewhere_data()
{
    QTest::addColumn<bool>("byNumber");
    QTest::newRow("by its number") << true;
    QTest::newRow("the patient's open admission") << false;
}

void tst_AdmitPatientLoad::heldElsewhere()
{
    QFETCH(bool, byNumber);
    siteSettings().AllowShowNewMainForm = true;
    // A second connection acting as another station, which opens the confined admission first and
    // so holds its lock.
    std::unique_ptr<Conn> other = db->openAnother();
    clsAdmission otherStation(*other);
    otherStation.setStation(QStringLiteral("STATION-2"), QStringLiteral("CLERK2"), 2);
    QString hospNum;
    // OpenAdmission fills hospNum through its reference.
    QVERIFY(otherStation.OpenAdmission(ConfinedIDNum, hospNum));

    ScriptedPrompt script;
    script.expectMessage(Refused, vbOK);
    if (byNumber) {
        // The edit of an admission another station holds opens no window at all: nothing to
        // save over the other station's work.
        open(false, ConfinedIDNum);
        // Refused by its own number: no window, the main window's list shown again and the poller
        // back on.
        QVERIFY(!form->isLoaded());
        QVERIFY(!form->isVisible());
        QCOMPARE(mainWindow.shown, 1);
        QVERIFY(mainWindow.erPollerRunning);
        QVERIFY(!handOver().AdmitFormOpen);
    } else {
        open(true, QStringLiteral("New"));
        form->strHospnum = ConfinedHospNum;
        // Refused as a patient's open admission: the form stays on a new admission with no
        // patient's numbers in it.
        QVERIFY(!form->LoadPatientAdmission());
        QVERIFY(form->NewAdmission());
    }
    QVERIFY(script.allAnswered());
    // The refusal names the station that holds the record, after a blank line.
    QCOMPARE(script.shown().first().text, Refused + QStringLiteral("\n\nIn use at STATION-2."));
    QCOMPARE(script.shown().first().icon, int(vbCritical));
    QVERIFY(form->txtHospNum->text().isEmpty());
    QVERIFY(form->txtIDNum->text() != ConfinedIDNum);
    form->Unload();
    // The other station keeps its admission.
    QCOMPARE(lockRows(db->conn()), 1);

    // Once the other station has let it go, the same window opens it for the edit.
    otherStation.CloseAdmission();
    // The same form object opens the edit once the lock is free.
    open(false, ConfinedIDNum);
    QVERIFY(form->isLoaded());
    QCOMPARE(form->txtIDNum->text(), ConfinedIDNum);
    QCOMPARE(form->txtAdmStatus->text(), QStringLiteral("Confined"));
    form->Unload();
}

void tst_AdmitPatientLoad::failingDisplayStepClosesTheForm()
{
    // Without this table the edit's display step fails.
    db->conn().execute(QStringLiteral("DROP TABLE Patient_Data.tbAdmAdmitBabyLogs"));
    ScriptedPrompt script;
    // The expected text is left empty; the wording is checked afterwards against the dropped
    // table's name.
    script.expectMessage(QString(), vbOK);
    open(false, ConfinedIDNum);
    QVERIFY(script.allAnswered());
    QVERIFY(script.shown().first().text.toLower().contains(QStringLiteral("tbadmadmitbabylogs")));
    QVERIFY(!form->isLoaded());
    // The failed load leaves no lock behind, closes the form and shows the main window's list
    // again.
    QCOMPARE(lockRows(db->conn()), 0);
    QVERIFY(!handOver().AdmitFormOpen);
    QCOMPARE(mainWindow.shown, 1);
}

// A step of the load that fails, wherever it is, leaves as the failed display step does: its
// error told, no window, the main window's list shown again, the form no longer counted open and
// the ER poller running again.
void tst_AdmitPatientLoad::failedLoadStepLeavesByOneWay_data()
{
    // opening is edit, new, er or direct; seafarer turns on the department and trade lists; a row
    // either drops a table or makes the Search's first statement fail.
    QTest::addColumn<QString>("opening");
    QTest::addColumn<bool>("seafarer");
    QTest::addColumn<QString>("droppedTable");
    QTest::addColumn<bool>("searchFails");
    QTest::newRow("relationship list, edit") << "edit" << false << "Build_File.tbCoRelationship" << false;
    QTest::newRow("relationship list, new admission") << "new" << false << "Build_File.tbCoRelationship" << false;
    QTest::newRow("civil-status list") << "edit" << false << "Build_File.tbCoCivilStatus" << false;
    QTest::newRow("seafarer departments") << "new" << true << "Build_File.tbCoSeamanDepartment" << false;
    QTest::newRow("seafarer trades") << "new" << true << "Build_File.tbCoTrade" << false;
    QTest::newRow("the ER road's search") << "er" << false << "" << true;
    QTest::newRow("the direct road's search") << "direct" << false << "" << true;
    QTest::newRow("the direct road's patient") << "direct" << false << "Patient_Data.tbMaster2" << false;
}

void tst_AdmitPatientLoad::failedLoadStepLeavesByOneWay()
{
    QFETCH(QString, opening);
    QFETCH(bool, seafarer);
    QFETCH(QString, droppedTable);
    QFETCH(bool, searchFails);
    siteSettings().AllowShowNewMainForm = true;
    siteSettings().SeaFarerEnabled = seafarer;
    Conn& conn = db->conn();
    if (!droppedTable.isEmpty())
        conn.execute(QStringLiteral("DROP TABLE ") + droppedTable);
    // The Search's first statement, the absconded-patient warning's.
    const ProcFunction absconded = *Procedures::find(QStringLiteral("Patient_Data..sp_Adm_AbscondedInfo"));
    // The replacement is held in search for the rest of the test; it captures searchFails and the
    // real procedure by value.
    const auto search = replaceProcedure(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_AbscondedInfo"),
                                         [=](Conn& c, const QVariantList& args) -> ProcResult {
                                             if (searchFails)
                                                 throw DbError(QStringLiteral("Injected failure of the search."));
                                             return absconded(c, args);
                                         });

    ScriptedPrompt script;
    script.expectMessage(QString(), vbOK);
    if (opening == QLatin1String("edit"))
        open(false, ConfinedIDNum);
    else if (opening == QLatin1String("new"))
        open(true, QStringLiteral("New"));
    else
        open(true, QStringLiteral("New"), DischargedHospNum, opening == QLatin1String("er"));
    QVERIFY(script.allAnswered());
    const QString shown = script.shown().first().text.toLower();
    // The error must name the table without its schema: "Build_File.tbCoTrade" becomes
    // "tbcotrade"; with no table dropped, the injected text.
    QVERIFY2(droppedTable.isEmpty() ? shown.contains(QStringLiteral("injected failure"))
                                    : shown.contains(droppedTable.section(QLatin1Char('.'), 1).toLower()),
             qPrintable(shown));
    QVERIFY(!form->isLoaded());
    QVERIFY(!form->isVisible());
    // Exactly one hide at opening and one show at leaving, whichever step failed.
    QCOMPARE(mainWindow.hidden, 1);
    QCOMPARE(mainWindow.shown, 1);
    QVERIFY(mainWindow.erPollerRunning);
    QVERIFY(!handOver().AdmitFormOpen);
    QCOMPARE(lockRows(conn), 0);
}

void tst_AdmitPatientLoad::unloadClearsTheHandOver()
{
    ScriptedPrompt script;
    open(true, QStringLiteral("New"), DischargedHospNum, true);
    // Values only an ER referral sets, to check that Unload takes them away with the rest.
    form->setOPDIDNum(QStringLiteral("OP000001"));
    form->setNewBornIDCommunication(QStringLiteral("NB1"));
    // What the clerk decided at the room box goes with the form.
    form->RoomChecked.additionalBed = true;
    form->RoomChecked.reservationNum = QStringLiteral("7");
    form->Unload();
    // The room choices go back to none, the hand-over numbers are emptied and the ID returns to
    // "New".
    QVERIFY(!form->RoomChecked.additionalBed);
    QVERIFY(form->RoomChecked.reservationNum.isEmpty());
    QVERIFY(handOver().CurrentHospNum.isEmpty());
    QVERIFY(handOver().CurrentIDNum.isEmpty());
    QVERIFY(form->strHospnum.isEmpty());
    QVERIFY(!form->DirectSearch());
    QCOMPARE(form->strIDNum, QStringLiteral("New"));

    // The next opener sets fewer values: no referral of the last one is left to find.
    handOver().CurrentIDNum = ConfinedIDNum;
    // No GetLoadInit and no referral setters here: a loaded edit with Search disabled shows
    // nothing of the ER referral was left.
    form->setNewAdmission(false);
    form->setIDNumber(ConfinedIDNum);
    form->Load();
    QCOMPARE(form->txtAdmStatus->text(), QStringLiteral("Confined"));
    QVERIFY(form->cmdOptions[2].isEnabled() == false);
    form->Unload();
}

void tst_AdmitPatientLoad::closeBoxShowsTheList()
{
    ScriptedPrompt script;
    open(false, ConfinedIDNum);
    form->Show();
    // The close box takes the Unload path: form unloaded, list shown, lock released.
    form->close();
    QVERIFY(!form->isLoaded());
    QCOMPARE(mainWindow.shown, 1);
    QCOMPARE(lockRows(db->conn()), 0);
}

void tst_AdmitPatientLoad::closingGoesAheadWhenTheLockCannotBeGivenUp()
{
    ScriptedPrompt script;
    open(false, ConfinedIDNum);
    QCOMPARE(lockRows(db->conn()), 1);
    // With the lock table gone, giving up the lock fails; the form still closes and shows no box.
    db->conn().execute(QStringLiteral("DROP TABLE Patient_Data.tbAdmRecordLock"));
    QVERIFY(form->Unload());
    QVERIFY(!form->isLoaded());
    QVERIFY(!handOver().AdmitFormOpen);
    QVERIFY(script.shown().isEmpty());
}

void tst_AdmitPatientLoad::employmentPageFollowsTheAccount()
{
    ScriptedPrompt script;
    open(false, ConfinedIDNum);
    form->Show();
    // Only the exact upper-case "C350" opens the Employment page; the middle round checks that it
    // closes again for "c350".
    for (const QString& account : {QStringLiteral("C350"), QStringLiteral("c350"), QStringLiteral("C350")}) {
        form->txtAccount[0].setText(account);
        // Deactivating and then activating the form gives it a fresh activation each round, and
        // processEvents delivers it before the checks.
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(form.get());
        QCoreApplication::processEvents();
        const bool open = account == QLatin1String("C350");
        QCOMPARE(form->tabAdmission->isTabVisible(3), open);
        QCOMPARE(form->tabAdmission->isTabEnabled(3), open);
    }
    form->Unload();
}

void tst_AdmitPatientLoad::abscondedNoKeepsTheNumbers()
{
    // Disposition '3' marks the discharged patient's last admission as absconded.
    db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET DispositionID = '3' WHERE IDNum = ?"),
                       {DischargedIDNum});
    ScriptedPrompt script;
    open(true, QStringLiteral("New"));
    // Sets up a direct search by hand, without reopening the form.
    form->strHospnum = QStringLiteral("New");
    handOver().CurrentHospNum = DischargedHospNum;
    form->setHospNumFromCommunication(DischargedHospNum);
    form->setDirectSearch(true);
    // Answered No, the warning leaves the form on a new patient with an empty hospital-number box.
    script.expectMessage(QStringLiteral("with the Adm. # ") + DischargedIDNum, vbNo);
    form->cmdOptions_Click(2);
    QVERIFY(script.allAnswered());
    QCOMPARE(script.shown().first().title, QStringLiteral("WARNING"));
    QCOMPARE(form->strHospnum, QStringLiteral("New"));
    QVERIFY(form->txtHospNum->text().isEmpty());

    // Answered Yes, the same Search loads the patient as a readmission and disables Search.
    script.expectMessage(QStringLiteral("absconded"), vbYes);
    form->cmdOptions_Click(2);
    QCOMPARE(form->txtHospNum->text(), DischargedHospNum);
    QCOMPARE(form->txtAdmStatus->text(), QStringLiteral("Readmission"));
    QVERIFY(!form->cmdOptions[2].isEnabled());
    form->Unload();
}

void tst_AdmitPatientLoad::searchWithoutANumberOnlyMovesOn()
{
    ScriptedPrompt script;
    open(false, ConfinedIDNum);
    // A number left from elsewhere and none handed over: the first click only empties it.
    handOver().CurrentHospNum = DischargedHospNum;
    form->cmdOptions_Click(2);
    QVERIFY(script.shown().isEmpty());
    QVERIFY(handOver().CurrentHospNum.isEmpty());
    QCOMPARE(form->txtHospNum->text(), ConfinedHospNum);

    // The second opens the master search with what the clerk typed; nothing chosen, nothing loaded.
    form->txtPatientName[0].setText(QStringLiteral("SANT"));
    // The master search opens with the typed last name; done(0) closes it with nothing chosen, so
    // the edit keeps its patient.
    script.onModal(QStringLiteral("frmMasterSearch"), [](QDialog& window) {
        QCOMPARE(static_cast<frmMasterSearch&>(window).strLastName, QStringLiteral("SANT"));
        window.done(0);
    });
    form->cmdOptions_Click(2);
    QVERIFY(script.allAnswered());
    QCOMPARE(form->strHospnum, ConfinedHospNum);
    QCOMPARE(form->txtHospNum->text(), ConfinedHospNum);
    FormBase::release<frmMasterSearch>();
    form->Unload();
}

void tst_AdmitPatientLoad::exitAsksAndLeaves()
{
    ScriptedPrompt script;
    open(false, ConfinedIDNum);
    const QString picture = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/Barcode.bmp");
    // Removed first, so the existence check after No is about this run.
    QFile::remove(picture);
    script.expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), vbNo);
    // No keeps the form loaded and writes no picture.
    form->cmdOptions_Click(1);
    QVERIFY(form->isLoaded());
    QVERIFY(!QFile::exists(picture));

    script.expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), vbYes);
    form->cmdOptions_Click(1);
    QVERIFY(!form->isLoaded());
    QCOMPARE(mainWindow.shown, 1);
    // Yes unloads, shows the list and leaves a barcode picture that reads the edited admission's
    // ID.
    QCOMPARE(ReadBarcodes(QImage(picture)), QStringList{ConfinedIDNum});
    QCOMPARE(lockRows(db->conn()), 0);
}

void tst_AdmitPatientLoad::takenDuplicateIsLoaded()
{
    ScriptedPrompt script;
    open(true, QStringLiteral("New"));
    form->strHospnum = QStringLiteral("New");
    QVERIFY(form->LoadPatientAdmission());
    // A new patient's entry area stays locked until the duplicate search has run.
    QVERIFY(!form->tabAdmission->isEnabled());
    form->txtPatientName[0].setText(QStringLiteral("SANTOS"));
    form->txtBirthDate->setText(QStringLiteral("07/04/1960"));
    // The name and birth date match one patient on file; double-clicking the row chooses it.
    script.onModal(QStringLiteral("frmPatientMatch"), [](QDialog& window) {
        auto& match = static_cast<frmPatientMatch&>(window);
        QCOMPARE(match.grdPatientMatch->rowCount(), 1);
        match.grdPatientMatch->setCurrentCell(0, 0);
        QMetaObject::invokeMethod(match.grdPatientMatch, "cellDoubleClicked", Q_ARG(int, 0), Q_ARG(int, 0));
    });
    script.expectMessage(QStringLiteral("is the patient you are admitting?"), vbYes);
    form->CheckPatientMatch();
    QVERIFY(script.allAnswered());
    QCOMPARE(form->txtHospNum->text(), DischargedHospNum);
    QCOMPARE(form->txtAdmStatus->text(), QStringLiteral("Readmission"));
    // Confirming the match loads that patient as a readmission and opens the entry area.
    QVERIFY(form->tabAdmission->isEnabled());
    FormBase::release<frmPatientMatch>();
    form->Unload();
}

// A number in the last-name box of a new patient is a patient card's: its holder comes in as
// the Search brings a patient, with the form's key.
void tst_AdmitPatientLoad::cardNumberInTheLastNameBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("hospNum");      // the patient loaded; empty: none
    QTest::addColumn<QString>("message");      // what the clerk is told; empty: nothing

    // Card numbers are compared as text: "0012345" and "12345" belong to two different patients.
    QTest::newRow("holder found") << QStringLiteral("5550100002") << DischargedHospNum << QString();
    QTest::newRow("blanks around the number") << QStringLiteral(" 5550100002 ") << DischargedHospNum << QString();
    QTest::newRow("leading zeros are part of it") << QStringLiteral("0012345") << MaleHospNum << QString();
    QTest::newRow("the same digits without them") << QStringLiteral("12345") << FemaleHospNum << QString();
    QTest::newRow("no such card") << QStringLiteral("999") << QString() << QStringLiteral("No Patient found");
    QTest::newRow("a name") << QStringLiteral("SANTOS") << QString() << QString();
}

void tst_AdmitPatientLoad::cardNumberInTheLastNameBox()
{
    QFETCH(QString, typed);
    QFETCH(QString, hospNum);
    QFETCH(QString, message);
    // Gives the male and the female fixture patients the two cards that differ only by leading
    // zeros.
    db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET CardNumber = ? WHERE HospNum = ?"),
                       {QStringLiteral("0012345"), MaleHospNum});
    db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET CardNumber = ? WHERE HospNum = ?"),
                       {QStringLiteral("12345"), FemaleHospNum});
    ScriptedPrompt script;
    open(true, QStringLiteral("New"));
    form->strHospnum = QStringLiteral("New");
    QVERIFY(form->LoadPatientAdmission());
    // Shown and active, so leaving the box with Tab runs its validation as for a clerk.
    form->show();
    QApplication::setActiveWindow(form.get());
    if (!message.isEmpty())
        script.expectMessage(message, vbOK);

    form->txtPatientName[0].setText(typed);
    QVERIFY(leaveWithTab(*form, &form->txtPatientName[0]));

    QVERIFY(script.allAnswered());
    if (hospNum.isEmpty()) {
        // Nothing loaded: the box keeps the typed text without its blanks, and the form stays on
        // "New".
        QCOMPARE(form->txtPatientName[0].text(), typed.trimmed());
        QCOMPARE(form->strHospnum, QStringLiteral("New"));
        QCOMPARE(form->txtHospNum->text(), QStringLiteral("New"));
    } else {
        QCOMPARE(form->strHospnum, hospNum);
        QCOMPARE(form->txtHospNum->text(), hospNum);
        // Loaded: the card's digits are replaced, so the box no longer holds a number.
        QVERIFY(!IsNumeric(form->txtPatientName[0].text()));
    }
    form->Unload();
}

void tst_AdmitPatientLoad::editedAdmissionKeepsItsPatient()
{
    ScriptedPrompt script;
    open(false, ConfinedIDNum);
    QCOMPARE(form->txtHospNum->text(), ConfinedHospNum);
    form->txtPatientName[0].setText(QStringLiteral("5550100002"));
    bool Cancel = false;
    // The validation is called directly; in an edit a card number neither changes the patient nor
    // shows a box.
    form->txtPatientName_Validate(0, Cancel);
    QVERIFY(!Cancel);
    QCOMPARE(form->strHospnum, ConfinedHospNum);
    QCOMPARE(form->txtHospNum->text(), ConfinedHospNum);
    QVERIFY(script.shown().isEmpty());
    form->Unload();
}


// "new patient" opens a new admission; "blocklisted, No" declines a blocklisted patient with its
// own scripted answer; any other text is an admission ID opened for an edit.
void tst_AdmitPatientLoad::openAs(const QString& opening)
{
    if (opening == QLatin1String("new patient")) {
        open(true, QStringLiteral("New"));
    } else if (opening == QLatin1String("blocklisted, No")) {
        ScriptedPrompt script;
        script.expectMessage(QStringLiteral("is BLOCKLISTED"), vbNo);
        open(true, QStringLiteral("New"));
        form->strHospnum = BlocklistedHospNum;
        QVERIFY(!form->LoadPatientAdmission());
        QVERIFY(form->fraBlocklisted->isVisibleTo(form.get()));
    } else {
        open(false, opening);
    }
}

void tst_AdmitPatientLoad::nextOpeningShowsNothingOfTheLast_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("next");
    // Each row opens the form once, unloads it, and opens it the next way.
    QTest::newRow("blocklisted declined, then a new patient") << "blocklisted, No" << "new patient";
    QTest::newRow("new patient, then an adult edited") << "new patient" << ConfinedIDNum;
    QTest::newRow("newborn edited, then a new patient") << NewbornIDNum << "new patient";
    QTest::newRow("newborn edited, then an adult edited") << NewbornIDNum << ConfinedIDNum;
    QTest::newRow("an admission edited, then another") << ConfinedIDNum << AdmissionFixture::MotherIDNum;
    QTest::newRow("an admission edited, then a new patient") << ConfinedIDNum << "new patient";
}

// The form is one window for the session: whatever the last opening showed, the next shows
// every control as a form just made does for the same opening.
void tst_AdmitPatientLoad::nextOpeningShowsNothingOfTheLast()
{
    QFETCH(QString, first);
    QFETCH(QString, next);
    // Both openings show one moment on the admission clock, even across a minute's turn.
    const QDateTime moment = db->conn().serverNow();
    // Both clocks are fixed at one moment, so the two openings show the same date and time.
    Clock::setWorkstationNow(moment);
    Clock::setServerNow(moment);
    openAs(first);
    // A declined blocklisted opening may leave the form loaded or not; it is unloaded only when it
    // is.
    if (form->isLoaded())
        form->Unload();
    openAs(next);
    QVERIFY(form->isLoaded());
    // The states of all controls after reopening the one form are compared with those of a
    // brand-new form opened the same way; every difference is listed.
    const QStringList reopened = ControlStates(*form);
    form->Unload();

    // Replaces the reused form with a new one for the reference states.
    form = std::make_unique<frmAdmitPatient>();
    openAs(next);
    const QStringList made = ControlStates(*form);
    const QStringList differing = DifferingStates(reopened, made);
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QLatin1Char('\n'))));
    form->Unload();
}

// The window that opens the form names the patient; the main list's minute reload, run under
// that window, has meanwhile put another admission into CurrentIDNum, and no earlier new
// admission of the session has set ReloadOnSearch. The form loads the patient named, or opens
// nothing.
void tst_AdmitPatientLoad::handedOverPatientLoadsWhateverTheListLeft_data()
{
    QTest::addColumn<QString>("road");         // "named" (master search, ID card, nursery) or "er"
    QTest::addColumn<QString>("hospNum");      // handed over
    QTest::addColumn<QString>("question");     // the one box shown, answered as given; empty: none
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("status");       // the loaded form's; empty: nothing opens
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<QString>("lastName");
    QTest::newRow("returning patient") << "named" << DischargedHospNum << "" << 0 << "Readmission" << "New" << "SANTOS";
    QTest::newRow("returning patient, ER referral") << "er" << DischargedHospNum << "" << 0 << "Readmission" << "New"
                                                    << "SANTOS";
    QTest::newRow("new patient") << "named" << "New" << "" << 0 << "New Admission" << "New" << "";
    QTest::newRow("confined, Yes") << "named" << ConfinedHospNum << "is still confined" << int(vbYes) << "Confined"
                                   << ConfinedIDNum << "O`NEIL";
    QTest::newRow("confined, No") << "named" << ConfinedHospNum << "is still confined" << int(vbNo) << "" << "" << "";
    QTest::newRow("blocklisted, No") << "named" << BlocklistedHospNum << "is BLOCKLISTED" << int(vbNo) << "" << "" << "";
    QTest::newRow("absconded before, No") << "named" << DischargedHospNum << "has an absconded" << int(vbNo) << "" << ""
                                          << "";
    // A number with no record ends in an OK box; so does an empty number.
    QTest::newRow("no record under the number") << "named" << "0199999" << "No patient record found for Hospnum:'0199999'."
                                                << int(vbOK) << "" << "" << "";
    QTest::newRow("no number") << "named" << "" << "Unable to load the patient record" << int(vbOK) << "" << "" << "";
}

void tst_AdmitPatientLoad::handedOverPatientLoadsWhateverTheListLeft()
{
    QFETCH(QString, road);
    QFETCH(QString, hospNum);
    QFETCH(QString, question);
    QFETCH(int, answer);
    QFETCH(QString, status);
    QFETCH(QString, idNum);
    QFETCH(QString, lastName);
    // Marks the discharged patient's admission absconded only for the absconded row; other rows
    // get disposition '1'.
    db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET DispositionID = ? WHERE IDNum = ?"),
                       {question.contains(QLatin1String("absconded")) ? QStringLiteral("3") : QStringLiteral("1"),
                        DischargedIDNum});
    ScriptedPrompt script;
    if (!question.isEmpty())
        script.expectMessage(question, answer);
    // Stands for the main list's reload having put another admission into CurrentIDNum before the
    // form loads.
    handOver().CurrentIDNum = MotherIDNum;
    session().ReloadOnSearch = false;
    const bool er = road == QLatin1String("er");
    // The ER road also hands over the discharged patient's visit ID.
    form->handOverNewAdmission(hospNum,
                               er ? frmAdmitPatient::PatientSource::ERReferral : frmAdmitPatient::PatientSource::Named,
                               er ? DischargedVisitIDNum : QString());
    form->Load();
    QVERIFY(script.allAnswered());
    // At most one box is shown on any road.
    QCOMPARE(script.shown().size(), question.isEmpty() ? 0 : 1);
    if (status.isEmpty()) {
        // No empty form for the clerk to fill: nothing held, the main window's list back.
        QVERIFY(!form->isLoaded());
        QVERIFY(!form->isVisible());
        QCOMPARE(mainWindow.shown, 1);
        QVERIFY(!handOver().AdmitFormOpen);
        QCOMPARE(lockRows(db->conn()), 0);
        // The rows answered with OK end in critical boxes.
        if (answer == vbOK)
            QCOMPARE(script.shown().first().icon, int(vbCritical));
        return;
    }
    QVERIFY(form->isLoaded());
    QCOMPARE(form->txtHospNum->text(), hospNum);
    QCOMPARE(form->txtIDNum->text(), idNum);
    QCOMPARE(form->txtAdmStatus->text(), status);
    QCOMPARE(form->txtPatientName[0].text(), lastName);
    // Only the confined patient is loaded as its own admission instead of a new one, and only it
    // holds a lock.
    QCOMPARE(form->NewAdmission(), status != QLatin1String("Confined"));
    QCOMPARE(form->NewPatient(), hospNum == QLatin1String("New"));
    // Search stays usable only for a patient not yet on file.
    QVERIFY(!form->cmdOptions[2].isEnabled() || hospNum == QLatin1String("New"));
    QCOMPARE(lockRows(db->conn()), status == QLatin1String("Confined") ? 1 : 0);
    form->Unload();
    QCOMPARE(lockRows(db->conn()), 0);
}

// An edit's Search loads nothing, and the next new admission's Search loads its patient again.
void tst_AdmitPatientLoad::readmissionAfterAnEditLoadsItsPatient()
{
    ScriptedPrompt script;
    // As the main window's Edit Patient Info leaves it.
    handOver().CurrentIDNum = ConfinedIDNum;
    // The edit's hand-over, with CurrentIDNum naming the edited admission.
    form->handOverEdit(ConfinedIDNum);
    form->Load();
    QCOMPARE(form->txtAdmStatus->text(), QStringLiteral("Confined"));
    // An edit leaves ReloadOnSearch off.
    QVERIFY(!session().ReloadOnSearch);
    form->Unload();

    handOver().CurrentIDNum = ConfinedIDNum;
    // The next new admission, with CurrentIDNum still naming the edited admission, loads the
    // patient handed over and asks nothing.
    form->handOverNewAdmission(DischargedHospNum, frmAdmitPatient::PatientSource::Named);
    form->Load();
    QVERIFY(form->isLoaded());
    QCOMPARE(form->txtHospNum->text(), DischargedHospNum);
    QCOMPARE(form->txtAdmStatus->text(), QStringLiteral("Readmission"));
    QVERIFY(script.shown().isEmpty());
    form->Unload();
}

} // namespace tst_admitpatientload

KORVIS_TEST_MAIN(tst_admitpatientload::tst_AdmitPatientLoad)
#include "tst_admitpatientload.moc"
