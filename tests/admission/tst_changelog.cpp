/*
 * Exercises the change log that the admission form writes when a stored admission is edited and
 * saved. Each test gets a fresh AdmissionFormSession seeded with fixture or demo data, a logged-in
 * clerk, a fake main window, a new frmAdmitPatient and a new ScriptedPrompt. openForEdit loads an
 * admission, edit sets one control by its object name, and saveSucceeds scripts the password
 * prompt and messages before pressing Save. logRows then reads tbAdmUpdateLog for the admission.
 * ReplacedProcedure swaps stored procedures to count patient loads, inject failures or return
 * unreadable values, and puts them back when it leaves scope.
 */
#include "TestMain.h"
#include "admission/intake/frmAdmitPatient.h"
#include "core/HandOver.h"
#include "core/MainWindowServices.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/components/frmUserLogin.h"
#include "platform/sql/Conn.h"
#include "platform/sql/Procedures.h"
#include "platform/suite/Suite.h"
#include "platform/ui/FieldTable.h"
#include "platform/ui/OptionButtons.h"
#include "AdmissionFixture.h"
#include "AdmissionFormSession.h"
#include "CompleteAdmission.h"
#include "FakeMainWindow.h"
#include "LoggedInUser.h"
#include "ScriptedPrompt.h"
#include "TestPasswords.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimeEdit>

#include <memory>

namespace tst_changelog {

using namespace AdmissionFixture;

namespace {

// Must be the password whose hash init stores for CLERK1, since saveSucceeds types it into the
// validation prompt.
const QString ClerkPassword = QStringLiteral("Mabuhay-2024!");
const QString Saved = QStringLiteral("Admission Successfully Saved.");
// Saved and Unable are the message texts the script answers, so they must match what the form
// shows word for word.
const QString Unable = QStringLiteral("Unable to save admission successfully...");

// Replaces a stored procedure for the lifetime of the guard.
class ReplacedProcedure
{
public:
    // Copies the procedure currently registered under the qualified name before installing the
    // replacement. The result of find is dereferenced, so the name must already be registered.
    ReplacedProcedure(const QString& name, ProcFunction replacement)
        : m_name(name), m_original(*Procedures::find(QStringLiteral("Patient_Data..") + name))
    {
        // Registration takes the database and the bare name separately, while lookup above uses
        // the "Patient_Data.." prefix.
        Procedures::add(QStringLiteral("Patient_Data"), m_name, std::move(replacement));
    }
    // Restoring in the destructor puts the stored procedure back even when a failed QCOMPARE
    // returns early from the test.
    ~ReplacedProcedure() { Procedures::add(QStringLiteral("Patient_Data"), m_name, m_original); }
    // Not copyable, since a copy would restore the original a second time.
    ReplacedProcedure(const ReplacedProcedure&) = delete;
    ReplacedProcedure& operator=(const ReplacedProcedure&) = delete;
    // Lets a replacement wrap the procedure this guard displaced without looking it up again,
    // which would find the replacement itself.
    const ProcFunction& original() const { return m_original; }

private:
    QString m_name;
    ProcFunction m_original;
};

// A procedure that fails the first `failures` times it is called, then runs as stored.
ProcFunction failingTimes(int failures, ProcFunction original)
{
    // The count sits behind a shared pointer, so every copy of the returned function counts the
    // same calls.
    auto calls = std::make_shared<int>(0);
    return [=](Conn& conn, const QVariantList& args) {
        // With failures = 2, the first and second calls throw and the third runs the original.
        if (++*calls <= failures)
            throw DbError(QStringLiteral("injected failure"));
        return original(conn, args);
    };
}

} // namespace

// The change log of an edited admission: what the save's change check finds changed on the
// form, the one row it writes with the admission, and nothing for a save that does not commit.
class tst_ChangeLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void oneChangeMakesItsEntry_data();
    void oneChangeMakesItsEntry();
    void severalChangesFollowTheItemOrder();
    void newbornsBirthTimeDoesNotFollowTheNextPatient();
    void saveThatDoesNotCommitLogsNothing_data();
    void saveThatDoesNotCommitLogsNothing();
    void nullStoredValuesLogOnlyRealChanges_data();
    void nullStoredValuesLogOnlyRealChanges();
    void unreadableStoredValuesCompareAsEmpty();
    void noCheckWithoutANumberOrTheSwitch_data();
    void noCheckWithoutANumberOrTheSwitch();
    void storedRecordsReadBack_data();
    void storedRecordsReadBack();
    void demoAdmissionEditedAsANewUserWould();

private:
    // Opens the form on a stored admission as Edit Patient Info does, with what the pre-save
    // checks ask for that the log does not compare: the doctors' roles and a type of stay.
    void openForEdit(const QString& idNum);
    // Sets a control found by its name: a box or combo box its text, a check box its Value
    // ("0", "1", "2"), a picker its date ("MM/dd/yyyy") or time ("HH:mm:ss"), an option button
    // selected; an option group's name with "none" leaves none selected.
    void edit(const QString& control, const QString& value);
    // Save, with the clerk's password, Yes to each question given, and the success message.
    void saveSucceeds(const QStringList& answeredYes = {});
    // The change-log rows of an admission, oldest first.
    QStringList logRows(const QString& idNum);

    // Built in init and reset in cleanup, so each test function gets a new database, form and
    // script.
    std::unique_ptr<AdmissionFormSession> db;
    std::unique_ptr<frmAdmitPatient> form;
    std::unique_ptr<ScriptedPrompt> script;
    // A value member, so init assigns a fresh one to clear the shown and hidden counts of the
    // previous test.
    FakeMainWindow mainWindow;
};

void tst_ChangeLog::initTestCase()
{
    // The barcode pictures go to a folder of the test's own.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_ChangeLog::init()
{
    db = std::make_unique<AdmissionFormSession>();
    Conn& conn = db->conn();
    // Only the demo test runs on the data a first start seeds; every other test uses the fixture
    // admissions with the adjustments below.
    const bool demo = QTest::currentTestFunction() == QLatin1String("demoAdmissionEditedAsANewUserWould");
    if (demo)
        Suite::seedDemoData(conn);
    else
        insertAll(conn);
    // The clerk's user row holds the hash of ClerkPassword, and the login row's sequence 1 is the
    // LogSequence set on the session below.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName, MiddleName, Position, "
                                "PasswordHash, IsSupervisor, Active) VALUES ('CLERK1', 'REYES', 'ANA', 'CRUZ', 'Clerk', ?, 0, 1)"),
                 {testPasswordHash(ClerkPassword)});
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUserDepartment (EmployeeID, DeptCode) VALUES ('CLERK1', '1')"));
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LoginDate, Remarks) "
                                "VALUES (1, 'CLERK1', ?, 'LogIn:')"),
                 {SqlDate::bind(QDateTime(QDate(2024, 6, 4), QTime(7, 0)))});
    if (!demo) {
        // The first attending doctors hold a PhilHealth accreditation, so a claim asks nothing.
        conn.execute(QStringLiteral("UPDATE Build_File.tbCoDoctor SET PhilhealthNum = '1234-5678', PHICExpireDate = NULL"));
        // The newborn's record holds the person to notify, which the pre-save checks ask for, and
        // its mother as the form shows her from her own admission.
        conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster2 SET ContactName = 'LUIS REYES', "
                                    "ContactAddress = '21 LUNA ST.', ContactRelation = 'FATHER', Mother = 'REYES, ANA L.', "
                                    "MotherOccupation = 'NURSE', MotherAddress = '21 LUNA ST. SAN ISIDRO CEBU CITY,CEBU', "
                                    "MotherEmployer = 'CEBU DOCTORS HOSPITAL' WHERE HospNum = ?"),
                     {NewbornHospNum});
        // The confined patient's records as this program saves them, so that an unchanged save
        // changes nothing: no senior citizen's ID is stored empty, not as the old "False", and a
        // Company plan keeps no second account (the form shows none and saves it empty).
        conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET SeniorCitizenID = NULL WHERE HospNum = ?"), {ConfinedHospNum});
        conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AccountNumII = NULL WHERE IDNum = ?"), {ConfinedIDNum});
    }
    // The session identifies CLERK1, which logRows expects as the EmployeeID of every log row.
    session().LogSequence = 1;
    session().CurrentEmployeeCode = QStringLiteral("CLERK1");
    session().CurrentUser = std::make_unique<LoggedInUser>(conn, QStringLiteral("CLERK1"), QStringLiteral("ANA C. REYES"));
    // Stops the test if the patient search cannot connect to the session database.
    QVERIFY(db->connectPatientSearch());
    // Turns on the change check the save runs on edited admissions;
    // noCheckWithoutANumberOrTheSwitch sets it per data row.
    siteSettings().AllowChangeInfo = true;
    mainWindow = FakeMainWindow();
    setMainWindowServices(&mainWindow);
    form = std::make_unique<frmAdmitPatient>();
    script = std::make_unique<ScriptedPrompt>();
}

void tst_ChangeLog::cleanup()
{
    // Teardown runs in reverse of init: script, then form, then main-window services, then
    // database.
    script.reset();
    // Unload only a loaded form, since a test may have unloaded it already or never opened it.
    if (form && form->isLoaded())
        form->Unload();
    form.reset();
    setMainWindowServices(nullptr);
    db.reset();
}

void tst_ChangeLog::openForEdit(const QString& idNum)
{
    CompleteAdmission::openForEdit(*form, idNum);
    // Each of the four doctor-role buttons is given the text of the attending-physician menu item.
    for (int row = 0; row < 4; ++row)
        form->cmdDrType[row].setText(form->mnuAttendingPhys->text());
    form->txtStayType[0].setText(QStringLiteral("T"));
}

void tst_ChangeLog::edit(const QString& control, const QString& value)
{
    // With "none", control names an option group. The group whose lowest-index button is named
    // control followed by "(" is cleared, so optHowFindUs matches buttons named optHowFindUs(n).
    // Only these three groups are searched; any other name clears nothing.
    if (value == QLatin1String("none")) {
        ControlArray<QRadioButton>* groups[] = {&form->optHowAdmitted, &form->optHowFindUs, &form->optSex};
        for (ControlArray<QRadioButton>* group : groups)
            if (group->Count() > 0 && (*group)[group->LBound()].objectName().startsWith(control + QLatin1Char('(')))
                clearOptions(*group);
        return;
    }
    // Found by object name, so names such as txtPatientName(1) must match those the form gives
    // each array element.
    QWidget* widget = form->findChild<QWidget*>(control);
    // An unknown name fails the test, with the name as the message.
    QVERIFY2(widget, qPrintable(control));
    // Option buttons are only ever checked, so value is ignored for them.
    if (auto* option = qobject_cast<QRadioButton*>(widget))
        option->setChecked(true);
    else if (auto* box = qobject_cast<QCheckBox*>(widget))
        box->setCheckState(Qt::CheckState(value == QLatin1String("1") ? Qt::Checked
                                          : value == QLatin1String("2") ? Qt::PartiallyChecked
                                                                        : Qt::Unchecked));
    else if (auto* time = qobject_cast<QTimeEdit*>(widget))
        time->setTime(QTime::fromString(value, QStringLiteral("HH:mm:ss")));
    else if (auto* date = qobject_cast<QDateEdit*>(widget))
        date->setDate(QDate::fromString(value, QStringLiteral("MM/dd/yyyy")));
    else
        setControlText(widget, value);
}

// Everything the save will ask is scripted before the button is pressed, because the save runs its
// prompts modally inside the click.
void tst_ChangeLog::saveSucceeds(const QStringList& answeredYes)
{
    // The password prompt opens under the object name frmValidateUser and is handled as a
    // frmUserLogin.
    script->onModal(QStringLiteral("frmValidateUser"), [](QDialog& window) {
        auto& login = static_cast<frmUserLogin&>(window);
        login.txtPassword->setText(ClerkPassword);
        QTest::mouseClick(login.cmdOK, Qt::LeftButton);
    });
    // Each listed question is answered Yes, and the success message is then answered OK.
    for (const QString& question : answeredYes)
        script->expectMessage(question, vbYes);
    script->expectMessage(Saved, vbOK);
    // Option 0 is Save; the call returns once the whole save, with all its prompts, has run.
    form->cmdOptions_Click(0);
    // If the save stopped early, some expected message is left unanswered and this check fails.
    QVERIFY2(script->allAnswered(), "the save did not go through");
}

QStringList tst_ChangeLog::logRows(const QString& idNum)
{
    // Ordered by LogID, so rows come back in the order they were written.
    Recordset rs = db->conn().query(QStringLiteral("SELECT HospNum, EmployeeID, TransDate, Remarks FROM Patient_Data.tbAdmUpdateLog "
                                                   "WHERE IDNum = ? ORDER BY LogID"),
                                    {idNum});
    QStringList rows;
    for (; !rs.eof(); rs.MoveNext()) {
        // The checks sit in a lambda because QCOMPARE and QVERIFY return from the enclosing
        // function on failure, and this function returns a QStringList.
        [&] {
            // Every row must be written by the logged-in clerk and carry a transaction time.
            QCOMPARE(rs.textOrEmpty(QStringLiteral("EmployeeID")), QStringLiteral("CLERK1"));
            QVERIFY(!rs.isNull(QStringLiteral("TransDate")));
        }();
        rows << rs.textOrEmpty(QStringLiteral("Remarks"));
    }
    return rows;
}

// ---------------------------------------------------------------------------------------------

void tst_ChangeLog::oneChangeMakesItsEntry_data()
{
    // One field of a stored admission changed by the clerk, and the row the save stores: the
    // text as built, which ends in the blank the store adds; none for "".
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("logged");

    const QString confined = ConfinedIDNum;
    const QString newborn = NewbornIDNum;
    QTest::newRow("nothing changed") << confined << "" << "" << "";
    QTest::newRow("newborn, nothing changed") << newborn << "" << "" << "";
    QTest::newRow("text") << confined << "txtPatientName(1)" << "MARY ANN" << "Updated:  FirstName from MARY GRACE to MARY ANN ";
    // Blanks around a text are not a change: "  MRS. " compares equal to the stored MRS., so no
    // row is written.
    QTest::newRow("only blanks around a text") << confined << "txtTitle" << "  MRS. " << "";
    // Letter case is a change: Mrs. differs from the stored MRS.
    QTest::newRow("letter case of a text") << confined << "txtTitle" << "Mrs." << "Updated:  Title from MRS. to Mrs. ";
    // This row opens with a comma rather than the colon of the others.
    QTest::newRow("last name opens with a comma") << confined << "txtPatientName(0)" << "ONEIL"
                                                  << "Updated,  Lastname from O`NEIL to ONEIL ";
    QTest::newRow("file number ends in two blanks") << confined << "txtFileNum" << "00000102"
                                                    << "Updated:  Filenum from 00000101 to 00000102   ";
    // An emptied text logs the old value against nothing, which leaves two blanks before the
    // closing one.
    QTest::newRow("emptied text") << confined << "txtAllergy(2)" << "" << "Updated:  Allergy 3 Remarks from LTX to  ";
    QTest::newRow("combo box") << confined << "cmbNotifyRelation" << "BROTHER"
                               << "Updated:  ContactNameRelation from HUSBAND to BROTHER ";
    QTest::newRow("remarks box") << confined << "txtAccountRemarks" << "LOA 2024-0502 FROM HMO"
                                 << "Updated:  Account Remarks from LOA 2024-0501 FROM HMO to LOA 2024-0502 FROM HMO ";
    QTest::newRow("apostrophe stored as typed") << confined << "txtAccountRemarks" << "LOA FROM D'ANGELO"
                                               << "Updated:  Account Remarks from LOA 2024-0501 FROM HMO to LOA FROM D'ANGELO ";
    QTest::newRow("membership label") << confined << "txtPHICNum" << "PH-7654321"
                                      << "Updated:  PHIC Num  from PH-1234567 to PH-7654321 ";
    QTest::newRow("notice of admission label") << confined << "TxtNoticeOfAdmID" << "WI" << "Updated:  NoticeOfAdm from PH to WI ";
    // A room change is logged without the word "from".
    QTest::newRow("room has no from") << confined << "txtRoom(0)" << FreeRoom << "Updated:  Room R101 to R103 ";
    QTest::newRow("diet code") << confined << "txtDietID" << "SFD" << "Updated:  Diet Remarks from LSD to SFD ";
    QTest::newRow("birth date") << confined << "txtBirthDate" << "03/16/1978" << "Updated:  Birthdate from 03/15/1978 to 03/16/1978 ";
    // optSex(0) selects M, against the stored F.
    QTest::newRow("sex") << confined << "optSex(0)" << "" << "Updated:  Gender from F to M ";
    // The second How Admitted button is saved as its code S, compared against the stored W.
    QTest::newRow("how admitted, derived code") << confined << "optHowAdmitted(1)" << "" << "Updated:  How Admitted from W to S ";
    // Clearing every How Found button logs the stored code against an empty value.
    QTest::newRow("how found, none chosen") << confined << "optHowFindUs" << "none" << "Updated:  How patient find us from W to  ";
    QTest::newRow("admission time") << confined << "txtAdmTime" << "09:15:00" << "Updated:  AdmTime from 08:30:00 to 09:15:00 ";
    QTest::newRow("admission date") << confined << "dtpAdmDate" << "05/02/2024" << "Updated:  AdmDate from 05/01/2024 to 05/02/2024 ";
    // Check boxes log their new state as 0, 1 or 2 against the stored True or False, so unticking
    // VIP gives "from True to 0".
    QTest::newRow("check box ticked off") << confined << "chkVIP" << "0" << "Updated:  VIP from True to 0 ";
    // A greyed box (2) compares as true: it logs nothing against a stored True, and it logs a row
    // against the stored False below.
    QTest::newRow("greyed box against true") << confined << "chkTransient" << "2" << "";
    QTest::newRow("greyed box against false") << confined << "chkDTR" << "2" << "Updated:  DTR from False to 2 ";
    // Ticking the box against a stored True still logs a change, because the box and the stored
    // flag are negated against each other.
    QTest::newRow("cash basis shows the flag negated") << confined << "chkPrescribed" << "1" << "Updated:  Prescribed from True to 1 ";
    // The confined patient is no newborn, so the inborn buttons are not compared for that
    // admission.
    QTest::newRow("newborn marks of another service") << confined << "optInborn(1)" << "" << "";
    // The stored side appears with a blank on each side, joined to the text around it.
    QTest::newRow("newborn, outborn joins with its own text") << newborn << "optInborn(1)" << ""
                                                              << "Updated:  InBorn from  False  to True ";
    QTest::newRow("newborn, sick baby") << newborn << "optWellBaby(1)" << "" << "Updated:  Well Baby from True to False ";
    QTest::newRow("newborn, normal delivery") << newborn << "optNormal(0)" << "" << "Updated:  Normal Born from True to False ";
    // Birth time is logged as HH:mm:ss, the same format as the admission time.
    QTest::newRow("newborn, birth time") << newborn << "BirthTime" << "08:30:00" << "Updated:  BirthTime from 06:45:00 to 08:30:00 ";
}

void tst_ChangeLog::oneChangeMakesItsEntry()
{
    QFETCH(QString, idNum);
    QFETCH(QString, control);
    QFETCH(QString, value);
    QFETCH(QString, logged);
    openForEdit(idNum);
    // An empty control name saves the admission as it was opened.
    if (!control.isEmpty())
        edit(control, value);
    saveSucceeds();

    // One row at most; the rows joined show what was logged when they are not as expected.
    QCOMPARE(logRows(idNum).join(QLatin1Char('|')), logged);
    // The row is filed under the admission's patient.
    if (!logged.isEmpty())
        QCOMPARE(db->conn()
                     .query(QStringLiteral("SELECT HospNum FROM Patient_Data.tbAdmUpdateLog WHERE IDNum = ?"), {idNum})
                     .textOrEmpty(QStringLiteral("HospNum")),
                 idNum == NewbornIDNum ? NewbornHospNum : ConfinedHospNum);
}

void tst_ChangeLog::severalChangesFollowTheItemOrder()
{
    openForEdit(ConfinedIDNum);
    // Changed in another order than the log's.
    form->txtDiagnosis->setPlainText(QStringLiteral("ACUTE GASTROENTERITIS"));
    form->txtRoom[0].setText(FreeRoom);
    form->chkConfidential->setChecked(false);
    form->txtPatientName[1].setText(QStringLiteral("MARY ANN"));
    saveSucceeds();
    // All changes go into one row, each item after ":  " in the log's own order (first name, room,
    // confidential, diagnosis) rather than the order edited. Only the last item ends in a blank.
    QCOMPARE(logRows(ConfinedIDNum),
             QStringList{QStringLiteral("Updated:  FirstName from MARY GRACE to MARY ANN:  Room R101 to R103"
                                        ":  Confidential from True to 0:  Diagnosis from ACUTE APPENDICITIS to ACUTE GASTROENTERITIS ")});

    // The same form opens the admission again and saves it unchanged: no second row.
    openForEdit(ConfinedIDNum);
    saveSucceeds();
    QCOMPARE(logRows(ConfinedIDNum).size(), 1);
}

// The form is shared: a newborn's birth time shown before must not count as a change of the
// next patient, whose birth date keeps no time of day.
void tst_ChangeLog::newbornsBirthTimeDoesNotFollowTheNextPatient()
{
    openForEdit(NewbornIDNum);
    // The newborn's record carries a time of day, so the shared BirthTime picker now holds
    // something other than midnight.
    QVERIFY(form->BirthTime->time() != QTime(0, 0));
    form->Unload();
    openForEdit(ConfinedIDNum);
    saveSucceeds();
    QCOMPARE(logRows(ConfinedIDNum), QStringList());
}

void tst_ChangeLog::saveThatDoesNotCommitLogsNothing_data()
{
    // A step of the save fails on its first attempts; the clerk then answers Cancel or Retry.
    QTest::addColumn<QString>("failing");
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("rows");
    // With Cancel the loop below stops after the first failure; rows is 1 only when Retry gets
    // past every failure and the save commits.
    QTest::newRow("failed step, cancelled") << "sp_Adm_UpdateAddedInfo" << 1 << int(vbCancel) << 0;
    QTest::newRow("failed step, retried") << "sp_Adm_UpdateAddedInfo" << 1 << int(vbRetry) << 1;
    QTest::newRow("failed twice, retried twice") << "sp_Adm_UpdateAddedInfo" << 2 << int(vbRetry) << 1;
    // Even when writing the log itself fails, a retry must leave exactly one row, not one per
    // attempt.
    QTest::newRow("change log store fails, cancelled") << "sp_Adm_UpdateLogfile" << 1 << int(vbCancel) << 0;
    QTest::newRow("change log store fails, retried") << "sp_Adm_UpdateLogfile" << 1 << int(vbRetry) << 1;
}

void tst_ChangeLog::saveThatDoesNotCommitLogsNothing()
{
    QFETCH(QString, failing);
    QFETCH(int, failures);
    QFETCH(int, answer);
    QFETCH(int, rows);
    Conn& conn = db->conn();
    int checks = 0;
    // Built with an empty replacement only to capture the original; the add below installs the
    // counting version, and the guard restores the original at the end.
    ReplacedProcedure countedCheck(QStringLiteral("SP_Adm_LoadPatient"), {});
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("SP_Adm_LoadPatient"),
                    [&checks, original = countedCheck.original()](Conn& c, const QVariantList& args) {
                        ++checks;
                        return original(c, args);
                    });
    ReplacedProcedure failingStep(failing, {});
    // The failing step wraps the original, so once its failures are used up it saves as normal.
    Procedures::add(QStringLiteral("Patient_Data"), failing, failingTimes(failures, failingStep.original()));

    openForEdit(ConfinedIDNum);
    form->txtDiagnosis->setPlainText(QStringLiteral("ACUTE GASTROENTERITIS"));
    script->onModal(QStringLiteral("frmValidateUser"), [](QDialog& window) {
        auto& login = static_cast<frmUserLogin&>(window);
        login.txtPassword->setText(ClerkPassword);
        QTest::mouseClick(login.cmdOK, Qt::LeftButton);
    });
    // Each failed attempt shows the procedure's error, then the Unable question, where Retry runs
    // the save again and Cancel ends it. With failures = 2 and Retry, the script expects error,
    // Unable, error, Unable, then Saved.
    for (int attempt = 0; attempt < failures; ++attempt) {
        script->expectMessage(QStringLiteral("injected failure"), vbOK);
        script->expectMessage(Unable, answer);
        if (answer == vbCancel)
            break;
    }
    if (answer == vbRetry)
        script->expectMessage(Saved, vbOK);
    form->cmdOptions_Click(0);
    QVERIFY(script->allAnswered());

    // The patient record is loaded for the change check once, however many times the save is
    // retried.
    QCOMPARE(checks, 1);
    QCOMPARE(logRows(ConfinedIDNum).size(), rows);
    if (rows == 1)
        QCOMPARE(logRows(ConfinedIDNum).constFirst(),
                 QStringLiteral("Updated:  Diagnosis from ACUTE APPENDICITIS to ACUTE GASTROENTERITIS "));
    // The diagnosis is written only when the save commits, so after Cancel the stored value is
    // still the old one.
    const QString diagnosis = conn.query(QStringLiteral("SELECT AdmDiagnosis FROM Patient_Data.tbPatientHistory WHERE IDNum = ?"),
                                         {ConfinedIDNum})
                                  .textOrEmpty(QStringLiteral("AdmDiagnosis"));
    QCOMPARE(diagnosis, rows == 1 ? QStringLiteral("ACUTE GASTROENTERITIS") : QStringLiteral("ACUTE APPENDICITIS"));
}

void tst_ChangeLog::nullStoredValuesLogOnlyRealChanges_data()
{
    // Stored values set to null before the form opens, the clerk's one change, and the row.
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<QStringList>("nulls");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("logged");
    // A stored null shows as empty in the row, giving "from  to" followed by the new value.
    QTest::newRow("birth date, the clerk enters it")
        << ConfinedIDNum << QStringList{QStringLiteral("UPDATE Patient_Data.tbMaster SET BirthDate = NULL WHERE HospNum = '0100001'")}
        << "txtBirthDate" << "03/15/1978" << "Updated:  Birthdate from  to 03/15/1978 ";
    QTest::newRow("well-baby and birth marks, the clerk tags the baby")
        << NewbornIDNum
        << QStringList{QStringLiteral("UPDATE Patient_Data.tbPatient SET isWellBaby = NULL, isOutBorn = NULL, "
                                      "isCaesarianDelivery = NULL WHERE IDNum = '20000003'")}
        << "optWellBaby(0)" << "" << "Updated:  Well Baby from  to True ";
    // Nulling every flag must not by itself log a row; only the diagnosis change appears.
    QTest::newRow("every admission flag")
        << ConfinedIDNum
        << QStringList{QStringLiteral("UPDATE Patient_Data.tbPatient SET VIP = NULL, WithTransferFee = NULL, WithDrOrder = NULL, "
                                      "WithAdmissionKit = NULL WHERE IDNum = '20000001'"),
                       QStringLiteral("UPDATE Patient_Data.tbPatient2 SET DTR = NULL, OkeyPH = NULL, Transient = NULL, "
                                      "Confidential = NULL WHERE IDNum = '20000001'")}
        << "txtDiagnosis" << "ACUTE GASTROENTERITIS" << "Updated:  Diagnosis from ACUTE APPENDICITIS to ACUTE GASTROENTERITIS ";
}

void tst_ChangeLog::nullStoredValuesLogOnlyRealChanges()
{
    QFETCH(QString, idNum);
    QFETCH(QStringList, nulls);
    QFETCH(QString, control);
    QFETCH(QString, value);
    QFETCH(QString, logged);
    // The nulls are written before the form opens, so the form loads them.
    for (const QString& statement : nulls)
        db->conn().execute(statement);
    openForEdit(idNum);
    edit(control, value);
    saveSucceeds();
    QCOMPARE(logRows(idNum), QStringList{logged});

    // Saved once, the admission saves again without a row.
    openForEdit(idNum);
    saveSucceeds();
    QCOMPARE(logRows(idNum).size(), 1);
}

void tst_ChangeLog::unreadableStoredValuesCompareAsEmpty()
{
    // A birth date that is no date and a flag that is no truth value, as a damaged record
    // hands them over: they compare as empty and are logged as stored; the save goes through.
    ReplacedProcedure master(QStringLiteral("SP_Adm_LoadPatient"), {});
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("SP_Adm_LoadPatient"),
                    [original = master.original()](Conn& c, const QVariantList& args) {
                        // Runs the stored procedure, then overwrites one column of the first row
                        // and returns a new Recordset with the same columns.
                        ProcResult result = original(c, args);
                        QVector<QVariantList> rows = result.rows.rows();
                        // rows[0] requires the procedure to have returned the confined patient's
                        // row.
                        rows[0][result.rows.columnIndex(QStringLiteral("BirthDate"))] = QStringLiteral("unknown");
                        return ProcResult{Recordset(result.rows.columns(), rows), {}};
                    });
    ReplacedProcedure admission(QStringLiteral("SP_Adm_LoadInPatient"), {});
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("SP_Adm_LoadInPatient"),
                    [original = admission.original()](Conn& c, const QVariantList& args) {
                        ProcResult result = original(c, args);
                        QVector<QVariantList> rows = result.rows.rows();
                        rows[0][result.rows.columnIndex(QStringLiteral("VIP"))] = QStringLiteral("X");
                        return ProcResult{Recordset(result.rows.columns(), rows), {}};
                    });
    openForEdit(ConfinedIDNum);
    saveSucceeds();
    // The form saves its own values in place of the unreadable ones, so each item is logged from
    // the stored text to what the form holds.
    QCOMPARE(logRows(ConfinedIDNum), QStringList{QStringLiteral("Updated:  Birthdate from unknown to 03/15/1978:  VIP from X to 1 ")});
}

void tst_ChangeLog::noCheckWithoutANumberOrTheSwitch_data()
{
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<bool>("newAdmission");
    // Neither with the switch off nor for a new admission with it on may the save load the record
    // for a check or write a row.
    QTest::newRow("switch off") << false << false;
    QTest::newRow("new admission") << true << true;
}

void tst_ChangeLog::noCheckWithoutANumberOrTheSwitch()
{
    QFETCH(bool, switchOn);
    QFETCH(bool, newAdmission);
    siteSettings().AllowChangeInfo = switchOn;
    int checks = 0;
    ReplacedProcedure countedCheck(QStringLiteral("SP_Adm_LoadPatient"), {});
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("SP_Adm_LoadPatient"),
                    [&checks, original = countedCheck.original()](Conn& c, const QVariantList& args) {
                        ++checks;
                        return original(c, args);
                    });
    // A readmission is opened and filled as a new admission, so it has no stored admission to
    // compare against.
    if (newAdmission) {
        CompleteAdmission::Knobs knobs;
        knobs.kind = CompleteAdmission::Kind::Readmission;
        CompleteAdmission::open(*form, knobs);
        CompleteAdmission::fill(*form, knobs);
    } else {
        openForEdit(ConfinedIDNum);
        form->txtDiagnosis->setPlainText(QStringLiteral("ACUTE GASTROENTERITIS"));
    }
    saveSucceeds();
    // Zero calls to SP_Adm_LoadPatient show that the check was skipped, not that it merely found
    // nothing to log.
    QCOMPARE(checks, 0);
    // Counts the rows of every admission, since the new admission's number is not known here.
    QCOMPARE(db->conn().query(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmUpdateLog")).integer(QStringLiteral("N")), 0);
}

void tst_ChangeLog::storedRecordsReadBack_data()
{
    // What the two stand-ins hand the check: a column of the first row, or no row.
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("expected");
    // A marker distinct from null, so a missing row can be told apart from a row whose column is
    // null.
    const QVariant noRow(QStringLiteral("<no row>"));
    const QVariant null;
    const QStringList confined{ConfinedIDNum, ConfinedHospNum};
    const QStringList newborn{NewbornIDNum, NewbornHospNum};
    QTest::newRow("master: seafarer class") << "SP_Adm_LoadPatient" << QStringList{ConfinedHospNum} << "patientclass" << null;
    QTest::newRow("master: second record") << "SP_Adm_LoadPatient" << QStringList{ConfinedHospNum} << "ContactRelation"
                                           << QVariant(QStringLiteral("HUSBAND"));
    QTest::newRow("master: unknown patient") << "SP_Adm_LoadPatient" << QStringList{QStringLiteral("0999999")} << "FirstName" << noRow;
    QTest::newRow("admission: true flag") << "SP_Adm_LoadInPatient" << confined << "VIP" << QVariant(QStringLiteral("True"));
    QTest::newRow("admission: false flag") << "SP_Adm_LoadInPatient" << confined << "WithTransferFee" << QVariant(QStringLiteral("False"));
    QTest::newRow("admission: extension flag") << "SP_Adm_LoadInPatient" << confined << "Confidential" << QVariant(QStringLiteral("True"));
    QTest::newRow("admission: null flag") << "SP_Adm_LoadInPatient" << confined << "isWellBaby" << null;
    QTest::newRow("admission: newborn mark") << "SP_Adm_LoadInPatient" << newborn << "isOutBorn" << QVariant(QStringLiteral("False"));
    QTest::newRow("admission: guarantor") << "SP_Adm_LoadInPatient" << confined << "GuarantorOccupation" << QVariant(QStringLiteral("OWNER"));
    QTest::newRow("admission: history") << "SP_Adm_LoadInPatient" << confined << "precautions" << QVariant(QStringLiteral("FALL PRECAUTIONS"));
    // An admission number paired with another patient's hospital number yields no row.
    QTest::newRow("admission of another patient") << "SP_Adm_LoadInPatient" << QStringList{ConfinedIDNum, DischargedHospNum} << "VIP"
                                                 << noRow;
}

void tst_ChangeLog::storedRecordsReadBack()
{
    QFETCH(QString, procedure);
    QFETCH(QStringList, arguments);
    QFETCH(QString, column);
    QFETCH(QVariant, expected);
    QVariantList values;
    // Every argument is passed as a string.
    for (const QString& argument : arguments)
        values << argument;
    const Recordset rs = db->conn().proc(QStringLiteral("Patient_Data..") + procedure, values);
    // An empty result becomes the non-null "<no row>" marker.
    const QVariant value = rs.isEmpty() ? QVariant(QStringLiteral("<no row>")) : rs.value(column);
    // Null-ness is compared first because toString of a null QVariant is empty and would match an
    // empty string.
    QCOMPARE(value.isNull(), expected.isNull());
    if (!expected.isNull())
        QCOMPARE(value.toString(), expected.toString());
}

void tst_ChangeLog::demoAdmissionEditedAsANewUserWould()
{
    // A first start's demo data, the change-log switch on: the clerk moves a confined patient
    // to a free room and mends the diagnosis, saves, then opens and saves him again unchanged.
    const QString idNum = QStringLiteral("10000001");
    openForEdit(idNum);
    form->txtRoom[0].setText(QStringLiteral("ICU2"));
    form->txtDiagnosis->setPlainText(QStringLiteral("ACUTE GASTROENTERITIS"));
    // The demo patient is a senior citizen with no ID on record, so each save asks this question
    // and it is answered Yes.
    const QStringList seniorWithoutID{QStringLiteral("Patient is Senior Citizen and ID is not entered")};
    saveSucceeds(seniorWithoutID);
    // The room change reached the admission record itself, not just the log.
    QCOMPARE(db->conn().query(QStringLiteral("SELECT RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum})
                 .textOrEmpty(QStringLiteral("RoomID")),
             QStringLiteral("ICU2"));
    const QStringList rows = logRows(idNum);
    QCOMPARE(rows.size(), 1);
    // The row is matched by its opening and the two changed items rather than in full.
    QVERIFY2(rows.at(0).startsWith(QStringLiteral("Updated")), qPrintable(rows.at(0)));
    QVERIFY2(rows.at(0).contains(QStringLiteral(":  Room 101 to ICU2:")), qPrintable(rows.at(0)));
    QVERIFY2(rows.at(0).contains(QStringLiteral(":  Diagnosis from COMMUNITY-ACQUIRED PNEUMONIA to ACUTE GASTROENTERITIS")),
             qPrintable(rows.at(0)));

    openForEdit(idNum);
    saveSucceeds(seniorWithoutID);
    // The second, unchanged save must find nothing to log on demo data either.
    QCOMPARE(logRows(idNum).size(), 1);
}

} // namespace tst_changelog

KORVIS_TEST_MAIN(tst_changelog::tst_ChangeLog)
#include "tst_changelog.moc"
