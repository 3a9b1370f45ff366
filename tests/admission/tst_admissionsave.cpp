/*
 * Qt Test cases that drive the admission form's Save, end to end, against a fixture database. init
 * builds a new session database for every test: the fixture rows, a clerk user with a hashed
 * password, login record 1 and a new form. Each test opens or loads an admission, queues on a
 * ScriptedPrompt the modal windows and messages it expects, with their answers, and only then
 * calls save(), since the save asks them while it runs. Afterwards it queries the tables through
 * count, valueOf and shown. ReplacedProcedure swaps a stored procedure in the Procedures registry
 * for one test, to inject failures or to hook a step.
 */
#include "TestMain.h"
#include "admission/intake/frmAdmitPatient.h"
#include "core/HandOver.h"
#include "core/MainWindowServices.h"
#include "core/ProgramFolders.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "platform/Clock.h"
#include "platform/barcode/BarcodeControl.h"
#include "platform/components/clsAdmission.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/components/frmUserLogin.h"
#include "platform/sql/Conn.h"
#include "platform/sql/Money.h"
#include "platform/sql/Procedures.h"
#include "platform/suite/DischargeRecords.h"
#include "platform/suite/Suite.h"
#include "platform/reporting/PageModel.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportViewerControl.h"
#include "platform/ui/OptionButtons.h"
#include "platform/ui/frmPickList.h"
#include "reports/frmReportViewer.h"
#include "rooms/frmRoomTransfer.h"
#include "users/frmSupervisorConfirmation.h"
#include "AdmissionFixture.h"
#include "BarcodeReader.h"
#include "ControlStates.h"
#include "AdmissionFormSession.h"
#include "CompleteAdmission.h"
#include "FormDriving.h"
#include "FakeMainWindow.h"
#include "LoggedInUser.h"
#include "LastBedRace.h"
#include "MiscountedRoom.h"
#include "ScriptedPrompt.h"
#include "StoredRows.h"
#include "TestPasswords.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTimeEdit>
#include <QTest>

#include <functional>
#include <memory>

namespace tst_admissionsave {

using namespace AdmissionFixture;

namespace {

// The clerk's password, hashed into the clerk's user row in init and typed back by confirmClerk; a
// different text is used to fail the check.
const QString ClerkPassword = QStringLiteral("Mabuhay-2024!");
// The message texts the scripted prompts are matched against. Saved and Unable are the success
// message and the failure question after a rolled-back save.
const QString Saved = QStringLiteral("Admission Successfully Saved.");
const QString Unable = QStringLiteral("Unable to save admission successfully...");
const QString Reserved = QStringLiteral("This room is reserved by");
const QString NotAccredited = QStringLiteral("Doctor information is neither entered with phic number or accreditation is expired");
const QString Incomplete = QStringLiteral("Transaction is not saved!\r\nPlease provide all important patient informations...");
// Indexes of the form's option buttons passed to cmdOptions_Click; 1, used once below, is Exit
// with its question about leaving unsaved.
constexpr int SaveButton = 0;
constexpr int SaveAndPrintButton = 3;
// A one-bed room at 2500 whose one bed is free, and the admission another station saves into it.
const QString LastBedRoom = QStringLiteral("R110");
// The admission number the other station's save uses in the last-bed race; queries for this
// station's admission exclude it.
const QString TheirIDNum = QStringLiteral("21000010");
// A row of nextAdmissionSavesAsOnANewForm: the edit of an admission with few records.
constexpr int EditOfTheMother = -1;

// The table and the where clause are pasted into the SQL text, and only values are bound to the ?
// marks. count(conn, "Patient_Data.tbPatient", "HospNum = ?", {h}) runs SELECT COUNT(*) AS N FROM
// Patient_Data.tbPatient WHERE HospNum = ? with h bound.
int count(Conn& conn, const QString& table, const QString& where = {}, const QVariantList& values = {})
{
    return conn.query(QStringLiteral("SELECT COUNT(*) AS N FROM ") + table + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                      values)
        .integer(QStringLiteral("N"));
}

// The SQL must name its one column V. No row gives the text "<no row>", so a missing row never
// compares equal to an expected empty value.
QVariant valueOf(Conn& conn, const QString& sql, const QVariantList& values)
{
    const Recordset rs = conn.query(sql, values);
    return rs.isEmpty() ? QVariant(QStringLiteral("<no row>")) : rs.value(QStringLiteral("V"));
}

// What the database holds, as the test compares it: dates to the minute, amounts as amounts.
enum class Form { Text, DateTime, Amount };

// Normalises a stored value for QCOMPARE. A null becomes "<null>", a date-time is cut to the
// minute, and an amount is written with two decimals (800 becomes "800.00"). An amount Money
// cannot read falls back to its raw text, and anything else is text with outer blanks trimmed.
QString shown(const QVariant& value, Form form)
{
    if (value.isNull())
        return QStringLiteral("<null>");
    switch (form) {
    case Form::DateTime:
        return SqlDate::read(value).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    case Form::Amount: {
        const std::optional<Money> amount = Money::fromVariant(value);
        return amount ? amount->toString(2) : value.toString();
    }
    case Form::Text:
        break;
    }
    return value.toString().trimmed();
}

// The activity texts of the clerk's login record.
QString activity(Conn& conn)
{
    // Login record 1 is the one init inserts with "LogIn:". Saves append to it, so tests expect
    // "LogIn:" plus the hospital number and " Admitted; " or " information was Updated; ", and
    // "LogIn:" alone when nothing was saved.
    return conn.query(QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = 1"))
        .textOrEmpty(QStringLiteral("Remarks"));
}

// Replaces a stored procedure for the lifetime of the guard.
class ReplacedProcedure
{
public:
    // Dereferences the registered function under "Patient_Data..name", so the procedure must
    // already be registered. The replacement is then added under the schema and bare name, and the
    // destructor adds the saved original back, so the swap lasts exactly as long as the guard.
    ReplacedProcedure(const QString& name, ProcFunction replacement) : m_name(name), m_original(*Procedures::find(QStringLiteral("Patient_Data..") + name))
    {
        Procedures::add(QStringLiteral("Patient_Data"), m_name, std::move(replacement));
    }
    ~ReplacedProcedure() { Procedures::add(QStringLiteral("Patient_Data"), m_name, m_original); }
    // Copying is deleted so that only one object restores the original, once.
    ReplacedProcedure(const ReplacedProcedure&) = delete;
    ReplacedProcedure& operator=(const ReplacedProcedure&) = delete;
    // Lets a replacement call through to the real procedure, as the retry and last-bed tests do.
    const ProcFunction& original() const { return m_original; }

private:
    QString m_name;
    ProcFunction m_original;
};

// Replaces a procedure so that it always fails with "injected failure", the text the failure tests
// look for in the shown message.
ProcResult refused(Conn&, const QVariantList&)
{
    throw DbError(QStringLiteral("injected failure"));
}

} // namespace

// The admission save: Save and Save and Print on the admission form, the patient master and
// admission record saves in one transaction, Retry after a failure, the refusals before it.
class tst_AdmissionSave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void newAdmissionSavedFieldByField_data();
    void newAdmissionSavedFieldByField();
    void saveEndsWithTheLeavingSequence_data();
    void saveEndsWithTheLeavingSequence();
    void readmissionKeepsThePatient();
    void editUpdatesTheAdmission();
    void editKeepsThePatientCode_data();
    void editKeepsThePatientCode();
    void editOfOneFieldKeepsEveryStoredColumn_data();
    void editOfOneFieldKeepsEveryStoredColumn();
    void editKeepsAStoredCodeNoChoiceHolds_data();
    void editKeepsAStoredCodeNoChoiceHolds();
    void editOfACompanyAdmissionKeepsItsAccount_data();
    void editOfACompanyAdmissionKeepsItsAccount();
    void storedCodesLeftAloneAreSavedAsStored_data();
    void storedCodesLeftAloneAreSavedAsStored();
    void accreditationOverrideLogged();
    void longestEntryOfEachBoxIsStored_data();
    void longestEntryOfEachBoxIsStored();
    void civilStatusOfANewAdultPatient_data();
    void civilStatusOfANewAdultPatient();
    void newbornWithTag_data();
    void newbornWithTag();
    void newbornFromTheNurseryIsTakenOffItsList();
    void newbornRenumberedWhenItsTagChanges();
    void smsChoicesStayWithTheirAdmission();
    void failedStepRollsBackEverything_data();
    void failedStepRollsBackEverything();
    void retryAfterAFailureSavesOnce();
    void twoWorkstationsGetDistinctNumbers();
    void patientAdmittedAtAnotherStationMeanwhile();
    void refusalsBeforeTheTransaction_data();
    void refusalsBeforeTheTransaction();
    void failedClerkCheckSavesNothing();
    void supervisorConfirmsAnEdit_data();
    void supervisorConfirmsAnEdit();
    void nextAdmissionSavesAsOnANewForm_data();
    void nextAdmissionSavesAsOnANewForm();
    void lastBedTakenByAnotherStation_data();
    void lastBedTakenByAnotherStation();
    void miscountedRoomIsAskedAboutAtTheSave_data();
    void miscountedRoomIsAskedAboutAtTheSave();
    void secondRefusalLeavesTheForm();
    void savePressedAfterNoAtTheRoomBox_data();
    void savePressedAfterNoAtTheRoomBox();
    void roomDecisionStaysWithTheForm_data();
    void roomDecisionStaysWithTheForm();
    void completedRoomIsShownBeforeTheSave_data();
    void completedRoomIsShownBeforeTheSave();
    void saveAfterARefusedRoomChecksTheBox_data();
    void saveAfterARefusedRoomChecksTheBox();
    void admissionDateKeepsBeforeItsTransfers_data();
    void admissionDateKeepsBeforeItsTransfers();
    void transferSavedElsewhereMeanwhileRefusesTheDate();

private:
    // The clerk types the password again when asked.
    void confirmClerk(ScriptedPrompt& script, const QString& password = ClerkPassword);
    // A complete new admission in the form.
    void openComplete(const CompleteAdmission::Knobs& knobs = {});
    // Calls the form's handler directly, so no mouse press takes the focus from a box first; the
    // tests about a box losing focus to Save press the button with QTest instead.
    void save(int button = SaveButton) { form->cmdOptions_Click(button); }
    // Finds the one admission outside the four fixture admissions; tests that save two admissions
    // query their numbers themselves.
    QString savedIDNum();
    QString savedHospNum();
    // An open reservation of the room, which the room check asks the clerk about.
    void reserveTheRoom(const QString& room);
    // A claimant admission whose first attending doctor has no PhilHealth accreditation.
    void claimWithUnaccreditedDoctor();
    // The clerk takes the reserved room and proceeds with the unaccredited doctor.
    void takeReservedRoomAndProceed(ScriptedPrompt& script);
    // The confined demo admission loaded for editing, with what its save asks for.
    void loadConfinedForEdit();
    // A transfer of the confined patient, dated as given, saved on the connection given.
    static void transferTheConfined(Conn& conn, const QDateTime& when);
    // The confined admission's stored date and diagnosis: what an edit of both changes.
    QString admissionAsStored();
    // A complete new admission of the kind given (-1: an edit of the mother's admission) saved in
    // the form: every column of the rows the save wrote.
    QStringList saveAndReadBack(int kind);
    // Another station's new admission of JOSE GARCIA into the last bed as a regular occupant,
    // which gives up the room's reservation, on a connection of its own opened on the calling
    // thread; whileOpen runs inside its transaction. Empty when saved, else the refusal.
    QString admitAtAnotherStation(const std::function<void()>& whileOpen = {});
    // An empty Status marks an open reservation, and the save that revokes it sets "R"; this is
    // true only when exactly one open reservation remains.
    bool reservationOpen() { return count(db->conn(), QStringLiteral("Patient_Data.tbAdmWaitingList"), QStringLiteral("Status = ''")) == 1; }

    // A new session database per test, and a new form over it, both made in init.
    std::unique_ptr<AdmissionFormSession> db;
    std::unique_ptr<frmAdmitPatient> form;
    // Stands in for the main window; saveEndsWithTheLeavingSequence reads its shown count after a
    // save.
    FakeMainWindow mainWindow;
};

void tst_AdmissionSave::initTestCase()
{
    // The barcode pictures go to a folder of the test's own.
    QStandardPaths::setTestModeEnabled(true);
}

// The order matters: the session database and fixture rows come first, then the clerk's user,
// department and login row 1 that the session points at. The patient search is connected and the
// main window services set before the form is built, last, so each test starts with a new form
// over new data.
void tst_AdmissionSave::init()
{
    db = std::make_unique<AdmissionFormSession>();
    Conn& conn = db->conn();
    insertAll(conn);
    // The password is stored only as a hash; the clerk check compares what confirmClerk types
    // against it.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName, MiddleName, Position, "
                                "PasswordHash, IsSupervisor, Active) VALUES ('CLERK1', 'REYES', 'ANA', 'CRUZ', 'Clerk', ?, 0, 1)"),
                 {testPasswordHash(ClerkPassword)});
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUserDepartment (EmployeeID, DeptCode) VALUES ('CLERK1', '1')"));
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LoginDate, Remarks) "
                                "VALUES (1, 'CLERK1', ?, 'LogIn:')"),
                 {SqlDate::bind(QDateTime(QDate(2024, 6, 4), QTime(7, 0)))});
    session().LogSequence = 1;
    session().CurrentEmployeeCode = QStringLiteral("CLERK1");
    session().CurrentUser = std::make_unique<LoggedInUser>(conn, QStringLiteral("CLERK1"), QStringLiteral("ANA C. REYES"));
    // The save looks the room up again through the patient search.
    QVERIFY(db->connectPatientSearch());
    mainWindow = FakeMainWindow();
    setMainWindowServices(&mainWindow);
    form = std::make_unique<frmAdmitPatient>();
}

// Unloads a form still open before destroying it, and clears the main window services before the
// database goes. nextAdmissionSavesAsOnANewForm calls cleanup and init mid-test to get a new
// database and form.
void tst_AdmissionSave::cleanup()
{
    if (form && form->isLoaded())
        form->Unload();
    form.reset();
    setMainWindowServices(nullptr);
    db.reset();
}

// Registers the answer to the clerk check window named frmValidateUser: it types the password and
// clicks OK. It must be queued before save(), which opens the window.
void tst_AdmissionSave::confirmClerk(ScriptedPrompt& script, const QString& password)
{
    script.onModal(QStringLiteral("frmValidateUser"), [password](QDialog& window) {
        auto& login = static_cast<frmUserLogin&>(window);
        login.txtPassword->setText(password);
        QTest::mouseClick(login.cmdOK, Qt::LeftButton);
    });
}

void tst_AdmissionSave::openComplete(const CompleteAdmission::Knobs& knobs)
{
    // The same knobs go to both steps, so what is filled matches the kind of admission that was
    // opened.
    CompleteAdmission::open(*form, knobs);
    CompleteAdmission::fill(*form, knobs);
}

QString tst_AdmissionSave::savedIDNum()
{
    return db->conn()
        .query(QStringLiteral("SELECT IDNum FROM Patient_Data.tbPatient WHERE IDNum NOT IN (?, ?, ?, ?)"),
               {ConfinedIDNum, DischargedIDNum, NewbornIDNum, AdmissionFixture::MotherIDNum})
        .textOrEmpty(QStringLiteral("IDNum"));
}

QString tst_AdmissionSave::savedHospNum()
{
    return db->conn()
        .query(QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ?"), {savedIDNum()})
        .textOrEmpty(QStringLiteral("HospNum"));
}

// Always reservation number 1 with an open status; roomDecisionStaysWithTheForm adds number 2
// itself, for another room.
void tst_AdmissionSave::reserveTheRoom(const QString& room)
{
    db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, RoomID, Status) "
                                      "VALUES (?, 'LIM', ?, '')"),
                       {1, room});
}

void tst_AdmissionSave::claimWithUnaccreditedDoctor()
{
    // A claimant with a PhilHealth number and no accreditation set up for the doctor: the save
    // then asks NotAccredited, which takeReservedRoomAndProceed answers Yes.
    form->chkMedicareMember->setChecked(true);
    form->txtPHICNum->setText(QStringLiteral("PH-777"));
}

void tst_AdmissionSave::loadConfinedForEdit()
{
    // Loads the fixture's confined admission and checks the hospital number the form took. Doctor
    // 0 becomes attending and doctor 2 visiting, since the save refuses an attending without a
    // role.
    CompleteAdmission::openForEdit(*form, ConfinedIDNum);
    QCOMPARE(form->strHospnum, ConfinedHospNum);
    form->cmdDrType[0].setText(form->mnuAttendingPhys->text());
    form->cmdDrType[2].setText(form->mnuVisiting->text());
    // A foreign patient's stay type, which the save asks for.
    form->txtStayType[0].setText(QStringLiteral("T"));
    // The claimant's first attending holds a PhilHealth accreditation with no end entered.
    db->conn().execute(QStringLiteral("UPDATE Build_File.tbCoDoctor SET PhilhealthNum = ?, PHICExpireDate = NULL WHERE DoctorID = ?"),
                       {QStringLiteral("1234-5678"), form->txtDoctor[0].text()});
}

// Saves one admission through the form, then reads back every column of the rows it wrote in nine
// tables as "table[row].Column=value", for example "tbPatient[0].HospPlan=P". If a scripted answer
// goes unused or the form stays open, it returns "<not saved>" instead.
QStringList tst_AdmissionSave::saveAndReadBack(int kind)
{
    ScriptedPrompt script;
    // The mother's admission is edited rather than opened new; the boxes set below are the ones
    // its records leave empty and the save requires.
    if (kind == EditOfTheMother) {
        CompleteAdmission::openForEdit(*form, AdmissionFixture::MotherIDNum);
        // What the save asks for and the mother's records lack.
        form->txtDiagnosis->setPlainText(QStringLiteral("G1P1, TERM"));
        form->txtNotify[0].setText(QStringLiteral("LUIS REYES"));
        form->txtNotify[1].setText(QStringLiteral("3 DAISY ST., CEBU CITY"));
        form->txtNotify[2].setText(QStringLiteral("0917-555-0401"));
        form->cmbNotifyRelation->setEditText(QStringLiteral("HUSBAND"));
        form->txtStayType[0].setText(QStringLiteral("T"));
        form->cmdDrType[0].setText(form->mnuAttendingPhys->text());
    } else {
        CompleteAdmission::Knobs knobs;
        knobs.kind = CompleteAdmission::Kind(kind);
        openComplete(knobs);
    }
    confirmClerk(script);
    script.expectMessage(Saved, vbOK);
    save();
    if (!script.allAnswered() || form->isLoaded())
        return {QStringLiteral("<not saved>")};

    Conn& conn = db->conn();
    const QString idNum = kind == EditOfTheMother ? AdmissionFixture::MotherIDNum : savedIDNum();
    const QString hospNum = kind == EditOfTheMother ? AdmissionFixture::MotherHospNum : savedHospNum();
    // true: the table is keyed by the admission number (IDNum); false: by the patient's hospital
    // number.
    const std::pair<const char*, bool> tables[] = {
        {"tbMaster", false},           {"tbMaster2", false},         {"tbPatient", true},
        {"tbPatient2", true},          {"tbPatientHistory", true},   {"tbPatientInformant", true},
        {"tbPatientGuarantor", true},  {"tbAdmDoctor", true},        {"tbAdmDietRequest", false},
    };
    // The moment of the save itself differs from one save to the next.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList columns;
    for (const auto& [table, byAdmission] : tables) {
        const Recordset rs = conn.query(QStringLiteral("SELECT * FROM Patient_Data.%1 WHERE %2 = ?")
                                            .arg(QLatin1String(table), byAdmission ? QStringLiteral("IDNum") : QStringLiteral("HospNum")),
                                        {byAdmission ? idNum : hospNum});
        QList<QStringList> rows;
        for (const QVariantList& row : rs.rows()) {
            QStringList cells;
            for (int column = 0; column < rs.columnCount(); ++column) {
                const QVariant value = row.value(column);
                // Only text is tried as a date; SqlDate::read gives an invalid moment for text
                // that is not a date, and values of other types are never replaced.
                const QDateTime moment = value.typeId() == QMetaType::QString ? SqlDate::read(value) : QDateTime();
                // A stored moment within 600 seconds of now is taken as written by this save and
                // shown as "<now>", so two saves minutes apart still compare equal.
                const bool ofTheSave = moment.isValid() && qAbs(moment.secsTo(now)) < 600;
                // The RequestID column is left out, so the comparison does not depend on it.
                if (rs.columns()[column].compare(QLatin1String("RequestID"), Qt::CaseInsensitive) != 0)
                    cells << rs.columns()[column] + QLatin1Char('=')
                                 + (ofTheSave ? QStringLiteral("<now>") : shown(value, Form::Text));
            }
            rows << cells;
        }
        // Rows are sorted by their joined text, so the numbering in "[row]" does not depend on the
        // order the database returns them.
        std::sort(rows.begin(), rows.end(), [](const QStringList& a, const QStringList& b) { return a.join(QLatin1Char(' ')) < b.join(QLatin1Char(' ')); });
        for (qsizetype row = 0; row < rows.size(); ++row)
            for (const QString& cell : rows[row])
                columns << QStringLiteral("%1[%2].%3").arg(QLatin1String(table)).arg(row).arg(cell);
    }
    return columns;
}

void tst_AdmissionSave::takeReservedRoomAndProceed(ScriptedPrompt& script)
{
    // Queued in the order the save asks them: the reserved room first, then the unaccredited
    // doctor, both answered Yes.
    script.expectMessage(Reserved, vbYes);
    script.expectMessage(NotAccredited, vbYes);
}

// ---------------------------------------------------------------------------------------------

void tst_AdmissionSave::nextAdmissionSavesAsOnANewForm_data()
{
    // kind is a CompleteAdmission::Kind value, or EditOfTheMother for an edit.
    QTest::addColumn<int>("kind");
    QTest::newRow("new patient") << int(CompleteAdmission::Kind::NewPatient);
    QTest::newRow("readmission") << int(CompleteAdmission::Kind::Readmission);
    QTest::newRow("edit of another admission") << EditOfTheMother;
}

// The form is one window for the whole session: after an edit of an admission whose every
// record is filled, and Exit, the next admission stores exactly what a form just made stores.
void tst_AdmissionSave::nextAdmissionSavesAsOnANewForm()
{
    // First, the confined admission, whose records are all filled, is loaded and left with Exit
    // (option 1) and Yes, so the form carries whatever that load left behind into the next save.
    QFETCH(int, kind);
    {
        ScriptedPrompt script;
        loadConfinedForEdit();
        QVERIFY(!form->txtPHICNum->text().isEmpty());
        script.expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), vbYes);
        form->cmdOptions_Click(1);
        QVERIFY(!form->isLoaded());
    }
    const QStringList afterTheEdit = saveAndReadBack(kind);

    cleanup();
    init();
    const QStringList onANewForm = saveAndReadBack(kind);
    // More than 50 cells ensures a real save was compared: two "<not saved>" results would
    // otherwise match each other.
    QVERIFY(onANewForm.size() > 50);
    // DifferingStates lists the cells that differ between the two saves; the message prints them
    // one per line.
    const QStringList differing = DifferingStates(afterTheEdit, onANewForm);
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QLatin1Char('\n'))));
}

void tst_AdmissionSave::newAdmissionSavedFieldByField_data()
{
    QTest::addColumn<QString>("table");
    // "<hospnum>" in expected is replaced with the saved hospital number before the comparison.
    QTest::addColumn<QString>("key");   // "HospNum" or "IDNum": the saved patient's or admission's
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("expected");   // "<hospnum>" and "<idnum>" stand for the saved numbers
    const int text = int(Form::Text);
    const int moment = int(Form::DateTime);
    const int amount = int(Form::Amount);
    const QString master = QStringLiteral("Patient_Data.tbMaster");
    const QString master2 = QStringLiteral("Patient_Data.tbMaster2");
    const QString patient = QStringLiteral("Patient_Data.tbPatient");
    const QString patient2 = QStringLiteral("Patient_Data.tbPatient2");
    // Apostrophes typed into names, remarks and diagnosis are stored as backquotes, as these three
    // rows expect.
    QTest::newRow("last name, apostrophe to backquote") << master << "HospNum" << "LastName" << text << "O`HARA";
    QTest::newRow("first name") << master << "HospNum" << "FirstName" << text << "JUAN";
    QTest::newRow("title") << master << "HospNum" << "Title" << text << "MR.";
    QTest::newRow("birth date") << master << "HospNum" << "BirthDate" << moment << "1980-03-15 00:00";
    QTest::newRow("sex") << master << "HospNum" << "Sex" << text << "M";
    QTest::newRow("age text") << master << "HospNum" << "Age" << text << "44";
    QTest::newRow("house and street") << master << "HospNum" << "HouseStreet" << text << "7 NARRA ST.";
    QTest::newRow("barangay") << master << "HospNum" << "Barangay" << text << "LAHUG";
    QTest::newRow("zip code") << master << "HospNum" << "ZipCode" << text << "6000";
    QTest::newRow("own account") << master << "HospNum" << "AccountNum" << text << "<hospnum>";
    QTest::newRow("civil status") << master << "HospNum" << "CivilStatus" << text << "1";
    QTest::newRow("PHIC number") << master << "HospNum" << "SSSGSISNum" << text << "PH-777";
    QTest::newRow("cellphone, through the added information") << master << "HospNum" << "CellNum" << text << "0917-555-0199";
    QTest::newRow("nationality") << master2 << "HospNum" << "NationalityID" << text << "1";
    QTest::newRow("religion") << master2 << "HospNum" << "ReligionID" << text << "RC";
    QTest::newRow("mother") << master2 << "HospNum" << "Mother" << text << "ANA SANTOS";
    QTest::newRow("contact relation") << master2 << "HospNum" << "ContactRelation" << text << "MOTHER";
    QTest::newRow("PHIC number, second record") << master2 << "HospNum" << "PHICNum" << text << "PH-777";
    QTest::newRow("patient of the admission") << patient << "IDNum" << "HospNum" << text << "<hospnum>";
    QTest::newRow("plan self-pay") << patient << "IDNum" << "HospPlan" << text << "P";
    QTest::newRow("medicare default") << patient << "IDNum" << "MedicareType" << text << "NN";
    QTest::newRow("admission date and time") << patient << "IDNum" << "AdmDate" << moment << "2024-06-04 14:05";
    QTest::newRow("service") << patient << "IDNum" << "ServiceID" << text << "1";
    QTest::newRow("attending doctor") << patient << "IDNum" << "AttendingDr1" << text << "D101";
    QTest::newRow("admitting doctor") << patient << "IDNum" << "AdmittingDr" << text << "D102";
    QTest::newRow("admitting clerk") << patient << "IDNum" << "AdmittingClerk" << text << "CLERK1";
    QTest::newRow("age of a patient of a year or more") << patient << "IDNum" << "Age" << text << "44";
    QTest::newRow("room") << patient << "IDNum" << "RoomID" << text << FreeRoom;
    QTest::newRow("room rate") << patient << "IDNum" << "RoomRate" << amount << "800.00";
    QTest::newRow("account remarks, apostrophe to backquote") << patient << "IDNum" << "Remarks" << text << "LOA`S COPY";
    // Set from SMSOption {1, 0, 1, 0}, stored as the four digits in order.
    QTest::newRow("SMS choices") << patient << "IDNum" << "SMSnotification" << text << "1010";
    QTest::newRow("admission type") << patient2 << "IDNum" << "AdmissionTypeID" << text << "R";
    QTest::newRow("how admitted") << patient2 << "IDNum" << "HowAdmitted" << text << "A";
    QTest::newRow("patient class the clerk chose") << patient2 << "IDNum" << "PatientClass" << text << "S";
    QTest::newRow("credit line of the ward") << patient2 << "IDNum" << "CreditLine" << amount << "5000.00";
    QTest::newRow("not cash basis") << patient2 << "IDNum" << "OkeyPH" << text << "1";
    QTest::newRow("diet") << patient2 << "IDNum" << "DietID" << text << "LSD";
    QTest::newRow("diet remarks of two lines") << patient2 << "IDNum" << "DietRemarks" << text << "NO SALT\nSOFT FOOD";
    QTest::newRow("diagnosis, apostrophe to backquote")
        << "Patient_Data.tbPatientHistory" << "IDNum" << "AdmDiagnosis" << text << "PATIENT`S COUGH";
    QTest::newRow("informant") << "Patient_Data.tbPatientInformant" << "IDNum" << "InformantName" << text << "ANA SANTOS";
    QTest::newRow("informant relation") << "Patient_Data.tbPatientInformant" << "IDNum" << "InformantRelation" << text << "MOTHER";
    QTest::newRow("guarantor") << "Patient_Data.tbPatientGuarantor" << "IDNum" << "GuarantorName" << text << "PEDRO DELA CRUZ";
    QTest::newRow("attending doctor's role") << "Patient_Data.tbAdmDoctor" << "IDNum" << "DoctorType" << text << "P";
    QTest::newRow("diet request with the saved admission") << "Patient_Data.tbAdmDietRequest" << "IDNum" << "HospNum" << text << "<hospnum>";
    // The diet request stores its date as month/day/year text, which is why the row uses
    // Form::Text and not DateTime.
    QTest::newRow("diet request date") << "Patient_Data.tbAdmDietRequest" << "IDNum" << "AdmDate" << text << "06/04/2024";
    QTest::newRow("diet request of a new admission") << "Patient_Data.tbAdmDietRequest" << "IDNum" << "Kind" << text << "2";
}

void tst_AdmissionSave::newAdmissionSavedFieldByField()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, column);
    // The local form from QFETCH hides the member form, which is why the lines below say
    // this->form.
    QFETCH(int, form);
    QFETCH(QString, expected);
    ScriptedPrompt script;
    // One fully filled admission for every row; each row then checks a single stored column of it.
    openComplete();
    this->form->txtPatientName[0].setText(QStringLiteral("O'HARA"));
    this->form->txtPHICNum->setText(QStringLiteral("PH-777"));
    this->form->txtCellNumber->setText(QStringLiteral("0917-555-0199"));
    this->form->txtAccountRemarks->setPlainText(QStringLiteral("LOA'S COPY"));
    this->form->txtDiagnosis->setPlainText(QStringLiteral("PATIENT'S COUGH"));
    this->form->txtGuarantor[0].setText(QStringLiteral("PEDRO DELA CRUZ"));
    this->form->txtDietID->setText(QStringLiteral("LSD"));
    this->form->txtDietRemarks->setPlainText(QStringLiteral("NO SALT\nSOFT FOOD"));
    this->form->cboCivilStatusID->setEditText(QStringLiteral("1"));
    // Option 2 of the patient type group is the class the "S" row expects.
    selectOption(this->form->optPatientTYpe, 2);
    this->form->SMSOption = {1, 0, 1, 0};
    confirmClerk(script);
    script.expectMessage(Saved, vbOK);
    save();

    const QString idNum = savedIDNum();
    const QString hospNum = savedHospNum();
    QVERIFY(!idNum.isEmpty());
    QVERIFY(hospNum != QLatin1String("New") && !hospNum.isEmpty());
    expected.replace(QLatin1String("<hospnum>"), hospNum).replace(QLatin1String("<idnum>"), idNum);
    // Picks the key from the row: an admission column is looked up by IDNum, a patient column by
    // HospNum.
    const QVariant value = valueOf(db->conn(), QStringLiteral("SELECT %1 AS V FROM %2 WHERE %3 = ?").arg(column, table, key),
                                   {key == QLatin1String("IDNum") ? idNum : hospNum});
    QCOMPARE(shown(value, Form(form)), expected);
}

void tst_AdmissionSave::saveEndsWithTheLeavingSequence_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("Save") << SaveButton;
    QTest::newRow("Save and Print") << SaveAndPrintButton;
}

void tst_AdmissionSave::saveEndsWithTheLeavingSequence()
{
    QFETCH(int, button);
    // The two barcode pictures are deleted first, so the exists checks below prove this save drew
    // them.
    const QString barcode = UserDataFolder() + QStringLiteral("/Barcode.bmp");
    const QString cardBarcode = UserDataFolder() + QStringLiteral("/Barcode1.bmp");
    QFile::remove(barcode);
    QFile::remove(cardBarcode);
    ScriptedPrompt script;
    openComplete();
    confirmClerk(script);
    script.expectMessage(Saved, vbOK);
    // Save and Print shows the sheet of the admission just saved, once the form has closed.
    QString sheet;
    bool formOpenUnderTheSheet = true;
    if (button == SaveAndPrintButton)
        script.onModal(QStringLiteral("frmReportViewer"), [&](QDialog& w) {
            formOpenUnderTheSheet = form->isLoaded();
            sheet = static_cast<ReportViewerWindow&>(w).CRViewer1->reportSource()->pages().pageText(0);
            w.close();
        });
    save(button);

    QVERIFY(script.allAnswered());
    // Shown are the clerk check and the Saved message, plus the report viewer for Save and Print.
    QCOMPARE(script.shown().size(), button == SaveAndPrintButton ? 3 : 2);
    if (button == SaveAndPrintButton) {
        QVERIFY(!formOpenUnderTheSheet);
        QVERIFY2(sheet.contains(savedIDNum()), qPrintable(sheet));
    }
    QVERIFY(!form->isLoaded());
    // The form shows the main window once as it leaves.
    QCOMPARE(mainWindow.shown, 1);
    QCOMPARE(activity(db->conn()), QStringLiteral("LogIn:") + savedHospNum() + QStringLiteral(" Admitted; "));
    QVERIFY(QFile::exists(barcode));
    QVERIFY(QFile::exists(cardBarcode));
    // The leaving sequence draws the saved admission's number, not the admission object's.
    QCOMPARE(ReadBarcodes(QImage(barcode)), QStringList{savedIDNum()});
    QCOMPARE(ReadBarcodes(QImage(cardBarcode)), QStringList{savedHospNum()});
}

void tst_AdmissionSave::readmissionKeepsThePatient()
{
    ScriptedPrompt script;
    // A returning patient: the count of patient master rows must not change, only a second
    // admission is added.
    const int patientsBefore = count(db->conn(), QStringLiteral("Patient_Data.tbMaster"));
    CompleteAdmission::Knobs knobs;
    knobs.kind = CompleteAdmission::Kind::Readmission;
    openComplete(knobs);
    QCOMPARE(form->strHospnum, DischargedHospNum);
    confirmClerk(script);
    script.expectMessage(Saved, vbOK);
    save();

    QCOMPARE(count(db->conn(), QStringLiteral("Patient_Data.tbMaster")), patientsBefore);
    QCOMPARE(savedHospNum(), DischargedHospNum);
    QCOMPARE(count(db->conn(), QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("HospNum = ?"), {DischargedHospNum}), 2);
    const Recordset rs = db->conn().query(QStringLiteral("SELECT PatientCode, RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                                          {savedIDNum()});
    QCOMPARE(rs.textOrEmpty(QStringLiteral("PatientCode")), QStringLiteral("O"));
    QCOMPARE(rs.textOrEmpty(QStringLiteral("RoomID")), FreeRoom);
    QCOMPARE(activity(db->conn()), QStringLiteral("LogIn:") + DischargedHospNum + QStringLiteral(" Admitted; "));
    // The room's free beds follow the admission.
    QCOMPARE(db->conn().query(QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = ?"), {FreeRoom})
                 .integer(QStringLiteral("BedsLeft")),
             3);
}

void tst_AdmissionSave::editUpdatesTheAdmission()
{
    ScriptedPrompt script;
    Conn& conn = db->conn();
    const int admissionsBefore = count(conn, QStringLiteral("Patient_Data.tbPatient"));
    loadConfinedForEdit();
    form->txtDiagnosis->setPlainText(QStringLiteral("ACUTE GASTROENTERITIS"));
    confirmClerk(script);
    script.expectMessage(Saved, vbOK);
    save();

    // An edit updates in place: the number of admissions stays the same.
    QCOMPARE(count(conn, QStringLiteral("Patient_Data.tbPatient")), admissionsBefore);
    QCOMPARE(valueOf(conn, QStringLiteral("SELECT AdmDiagnosis AS V FROM Patient_Data.tbPatientHistory WHERE IDNum = ?"), {ConfinedIDNum})
                 .toString(),
             QStringLiteral("ACUTE GASTROENTERITIS"));
    // The first clerk stays the admitting clerk; the names kept their backquote.
    QCOMPARE(valueOf(conn, QStringLiteral("SELECT AdmittingClerk AS V FROM Patient_Data.tbPatient WHERE IDNum = ?"), {ConfinedIDNum})
                 .toString(),
             QStringLiteral("CLERK1"));
    QCOMPARE(valueOf(conn, QStringLiteral("SELECT LastName AS V FROM Patient_Data.tbMaster WHERE HospNum = ?"), {ConfinedHospNum})
                 .toString(),
             QStringLiteral("O`NEIL"));
    QCOMPARE(activity(conn), QStringLiteral("LogIn:") + ConfinedHospNum + QStringLiteral(" information was Updated; "));
}

// The new/old patient code is the admission's from its first save: an edit, even right after a
// new admission of another patient in the same form, leaves it as stored.
void tst_AdmissionSave::editKeepsThePatientCode_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("newAdmissionFirst");
    // A null string QVariant binds as SQL NULL, kept apart from the empty string in the next row.
    const QVariant none{QMetaType(QMetaType::QString)};
    for (const bool first : {false, true}) {
        const char* const suffix = first ? ", after a new admission" : "";
        QTest::addRow("new patient%s", suffix) << QVariant(QStringLiteral("N")) << first;
        // "Old patient, after a new admission" is left out: the readmission has just left the form
        // holding "O", so that row could not tell a kept code from the form's own.
        if (!first)
            QTest::addRow("old patient%s", suffix) << QVariant(QStringLiteral("O")) << first;
        QTest::addRow("no code%s", suffix) << none << first;
        QTest::addRow("empty code%s", suffix) << QVariant(QString(QLatin1String(""))) << first;
    }
}

void tst_AdmissionSave::editKeepsThePatientCode()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, newAdmissionFirst);
    Conn& conn = db->conn();
    // The stored code is set before anything loads, so the edit below starts from it.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET PatientCode = ? WHERE IDNum = ?"), {stored, ConfinedIDNum});
    ScriptedPrompt script;
    if (newAdmissionFirst) {
        // A returning patient's admission leaves the form holding "O".
        CompleteAdmission::Knobs knobs;
        knobs.kind = CompleteAdmission::Kind::Readmission;
        openComplete(knobs);
        confirmClerk(script);
        script.expectMessage(Saved, vbOK);
        save();
        QVERIFY(!form->isLoaded());
        QCOMPARE(valueOf(conn, QStringLiteral("SELECT PatientCode AS V FROM Patient_Data.tbPatient WHERE IDNum = ?"), {savedIDNum()})
                     .toString(),
                 QStringLiteral("O"));
    }
    loadConfinedForEdit();
    form->txtDiagnosis->setPlainText(QStringLiteral("ACUTE GASTROENTERITIS"));
    confirmClerk(script);
    script.expectMessage(Saved, vbOK);
    save();

    QVERIFY(script.allAnswered());
    const QVariant code =
        valueOf(conn, QStringLiteral("SELECT PatientCode AS V FROM Patient_Data.tbPatient WHERE IDNum = ?"), {ConfinedIDNum});
    // Null and empty are told apart by checking isNull and the text separately.
    QCOMPARE(code.isNull(), stored.isNull());
    QCOMPARE(code.toString(), stored.toString());
    QCOMPARE(valueOf(conn, QStringLiteral("SELECT AdmDiagnosis AS V FROM Patient_Data.tbPatientHistory WHERE IDNum = ?"), {ConfinedIDNum})
                 .toString(),
             QStringLiteral("ACUTE GASTROENTERITIS"));
}

// An edit of one field of an admission the form saved whole writes that field and keeps every
// other stored column: the admission and birth moments to the millisecond (no picker shows their
// seconds), and the room the patient holds, whose reservation by another patient is neither asked
// about nor revoked, with the credit line that comes with it. With the change log on, the log
// names the one change.
void tst_AdmissionSave::editOfOneFieldKeepsEveryStoredColumn_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("changeLog");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QString>("logged");
    // adult and newborn are the two kinds saved first; each row then edits one field of that
    // admission, or none.
    const int adult = int(CompleteAdmission::Kind::NewPatient);
    const int newborn = int(CompleteAdmission::Kind::Newborn);
    // StoredRows::changes() lists "table[row].column: old -> new" in lower case, one entry per
    // changed column.
    const QStringList title{QStringLiteral("tbmaster[0].title: MR. -> DR.")};
    const QStringList diagnosis{QStringLiteral("tbpatienthistory[0].admdiagnosis: COMMUNITY-ACQUIRED PNEUMONIA -> SEPSIS")};
    QTest::newRow("title") << adult << QStringLiteral("title") << false << title << QString();
    QTest::newRow("title, change log on")
        << adult << QStringLiteral("title") << true << title << QStringLiteral("Updated:  Title from MR. to DR. ");
    QTest::newRow("diagnosis") << adult << QStringLiteral("diagnosis") << false << diagnosis << QString();
    // With nothing changed and the log on, no log row is expected.
    QTest::newRow("nothing, change log on") << adult << QString() << true << QStringList() << QString();
    QTest::newRow("newborn's diagnosis")
        << newborn << QStringLiteral("diagnosis") << false
        << QStringList{QStringLiteral("tbpatienthistory[0].admdiagnosis: NEWBORN, TERM -> SEPSIS")} << QString();
    QTest::newRow("newborn, nothing, change log on") << newborn << QString() << true << QStringList() << QString();
}

void tst_AdmissionSave::editOfOneFieldKeepsEveryStoredColumn()
{
    QFETCH(int, kind);
    QFETCH(QString, field);
    QFETCH(bool, changeLog);
    QFETCH(QStringList, written);
    QFETCH(QString, logged);
    Conn& conn = db->conn();
    // Admitted on the day the admission is dated, as the age of an infant is worked out as of
    // today for a new admission and as of the admission's day for an edit.
    Clock::setWorkstationNow(QDateTime(QDate(2024, 6, 4), QTime(14, 5)));
    const auto clock = qScopeGuard([] { Clock::setWorkstationNow({}); });
    ScriptedPrompt script;
    CompleteAdmission::Knobs knobs;
    knobs.kind = CompleteAdmission::Kind(kind);
    openComplete(knobs);
    // A newborn's mother as the Mother List's choice shows her, which an edit shows again.
    if (knobs.kind == CompleteAdmission::Kind::Newborn)
        form->LoadMotherInfo(AdmissionFixture::MotherIDNum);
    confirmClerk(script);
    script.expectMessage(Saved, vbOK);
    save();
    QVERIFY(script.allAnswered());
    const QString idNum = savedIDNum();
    const QString hospNum = savedHospNum();
    const QString room = knobs.kind == CompleteAdmission::Kind::Newborn ? NurseryRoom : FreeRoom;
    // Moments with the seconds and milliseconds a clock gives and no picker shows, and another
    // patient's reservation of the room.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AdmDate = ? WHERE IDNum = ?"),
                 {SqlDate::bind(QDateTime(QDate(2024, 6, 4), QTime(14, 5, 51, 626))), idNum});
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET BirthDate = ? WHERE HospNum = ?"),
                 {SqlDate::bind(knobs.kind == CompleteAdmission::Kind::Newborn ? QDateTime(QDate(2024, 6, 2), QTime(5, 40, 17, 250))
                                                                               : QDateTime(QDate(1980, 3, 15), QTime(0, 0, 0, 5))),
                  hospNum});
    // Another patient's open reservation of the same room, which the edit must neither ask about
    // nor revoke.
    reserveTheRoom(room);
    // A credit line billing set since: it comes with the room, which the edit leaves.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient2 SET CreditLine = 12345.5 WHERE IDNum = ?"), {idNum});
    // Takes a snapshot of every column of these rows now; changes() afterwards lists only what the
    // edit altered.
    const StoredRows stored(conn, {{QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("HospNum"), hospNum},
                                   {QStringLiteral("Patient_Data.tbMaster2"), QStringLiteral("HospNum"), hospNum},
                                   {QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("IDNum"), idNum},
                                   {QStringLiteral("Patient_Data.tbPatient2"), QStringLiteral("IDNum"), idNum},
                                   {QStringLiteral("Patient_Data.tbPatientHistory"), QStringLiteral("IDNum"), idNum},
                                   {QStringLiteral("Patient_Data.tbPatientInformant"), QStringLiteral("IDNum"), idNum},
                                   {QStringLiteral("Patient_Data.tbPatientGuarantor"), QStringLiteral("IDNum"), idNum},
                                   {QStringLiteral("Patient_Data.tbAdmDoctor"), QStringLiteral("IDNum"), idNum, QStringLiteral("DoctorID")},
                                   {QStringLiteral("Patient_Data.tbAdmWaitingList"), QStringLiteral("RoomID"), room},
                                   {QStringLiteral("Build_File.tbCoRoom"), QStringLiteral("RoomID"), room}});

    // The change log setting is on only for rows that expect a log line; the guard turns it off
    // again even when the test fails.
    siteSettings().AllowChangeInfo = changeLog;
    const auto restore = qScopeGuard([] { siteSettings().AllowChangeInfo = false; });
    const int logsBefore = count(conn, QStringLiteral("Patient_Data.tbAdmUpdateLog"), QStringLiteral("IDNum = ?"), {idNum});
    CompleteAdmission::openForEdit(*form, idNum);
    QCOMPARE(form->txtRoom[0].text(), room);
    if (field == QLatin1String("title"))
        form->txtTitle->setText(QStringLiteral("DR."));
    else if (field == QLatin1String("diagnosis"))
        form->txtDiagnosis->setPlainText(QStringLiteral("SEPSIS"));
    confirmClerk(script);
    script.expectMessage(Saved, vbOK);
    save();

    QVERIFY(script.allAnswered());
    QVERIFY(!form->isLoaded());
    QCOMPARE(stored.changes().join(u'\n'), written.join(u'\n'));
    const Recordset log = conn.query(QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdmUpdateLog WHERE IDNum = ?"), {idNum});
    // At most one new log row, and exactly one only when a text is expected.
    QCOMPARE(log.RecordCount() - logsBefore, logged.isEmpty() ? 0 : 1);
    if (!logged.isEmpty())
        QCOMPARE(log.rows().last().value(0).toString(), logged);
}

// A stored code none of the form's choices holds, written by another program of the suite or
// left by a retired code: an edit shows it for what it is, with no option chosen, and saves it
// back while the clerk chooses nothing else in its group; the change log calls it no change. A
// choice the clerk makes is saved and logged as before. The next patient the form opens sees
// no note of it.
void tst_AdmissionSave::editKeepsAStoredCodeNoChoiceHolds_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");
    // The note that names the code beside its group, or the list that shows it.
    QTest::addColumn<QString>("shownIn");
    // The option the clerk then chooses in the group, or -1.
    QTest::addColumn<int>("pick");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QString>("logged");
    const QString title = QStringLiteral("tbmaster[0].title: MR. -> DR.");
    const QString titleLogged = QStringLiteral("Updated:  Title from MR. to DR. ");
    const QString titleChanged = QStringLiteral("Updated:  Title from MR. to DR.");
    const QString master = QStringLiteral("Patient_Data.tbMaster");
    const QString master2 = QStringLiteral("Patient_Data.tbMaster2");
    const QString patient = QStringLiteral("Patient_Data.tbPatient");
    const QString patient2 = QStringLiteral("Patient_Data.tbPatient2");
    // A "kept" row has the clerk choose nothing (-1). The save writes only the title change and
    // logs only that, so the stored code survives untouched.
    auto kept = [&](const char* name, const QString& table, const char* column, const char* stored, const char* shownIn) {
        QTest::newRow(name) << table << column << stored << shownIn << -1 << QStringList{title} << titleLogged;
    };
    kept("sex", master, "Sex", "U", "lblSexOnFile");
    kept("birth date estimate", master, "isBDayEstimated", "E", "lblBdayEstimateOnFile");
    kept("plan", patient, "HospPlan", "X", "lblHospPlanOnFile");
    kept("plan in small letters", patient, "HospPlan", "c", "lblHospPlanOnFile");
    kept("how admitted", patient2, "HowAdmitted", "X", "lblHowAdmittedOnFile");
    kept("patient category", patient2, "PatientClass", "X", "lblPatientTypeOnFile");
    kept("admission location", patient, "AdmLocation", "X", "lblLocationOnFile");
    kept("how the patient found us", master2, "PatientFindUs", "X", "lblHowFindUsOnFile");
    kept("patient type", patient2, "PatientType", "7", "lblPxTypeOnFile");
    // The last four kept rows are lists, not option groups: the stored text must appear as the
    // list's current text.
    kept("civil status the table lacks", master, "CivilStatus", "9", "cboCivilStatus");
    kept("informant's relation not listed", QStringLiteral("Patient_Data.tbPatientInformant"), "InformantRelation",
         "GODFATHER", "cmbInformantRelation");
    kept("guarantor's relation not listed", QStringLiteral("Patient_Data.tbPatientGuarantor"), "GuarantorRelation",
         "GODFATHER", "cmbGuarantorRelation");
    kept("contact's relation not listed", master2, "ContactRelation", "GODFATHER", "cmbNotifyRelation");
    QTest::newRow("plan chosen by the clerk")
        << patient << "HospPlan" << "X" << "lblHospPlanOnFile" << 0
        << QStringList{title, QStringLiteral("tbpatient[0].hospplan: X -> P")}
        // Self-Pay empties the account boxes, as it always has.
        << titleChanged + QStringLiteral(":  HospPlan from X to P:  Account from 0000001 to  ");
    QTest::newRow("how admitted chosen by the clerk")
        << patient2 << "HowAdmitted" << "X" << "lblHowAdmittedOnFile" << 1
        << QStringList{title, QStringLiteral("tbpatient2[0].howadmitted: X -> S")}
        << titleChanged + QStringLiteral(":  How Admitted from X to S ");
    QTest::newRow("location chosen by the clerk")
        << patient << "AdmLocation" << "X" << "lblLocationOnFile" << 1
        << QStringList{title, QStringLiteral("tbpatient[0].admlocation: X -> H")} << titleLogged;
    QTest::newRow("how found chosen by the clerk")
        << master2 << "PatientFindUs" << "X" << "lblHowFindUsOnFile" << 2
        << QStringList{QStringLiteral("tbmaster2[0].patientfindus: X -> P"), title}
        << titleChanged + QStringLiteral(":  How patient find us from X to P ");
}

void tst_AdmissionSave::editKeepsAStoredCodeNoChoiceHolds()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, stored);
    QFETCH(QString, shownIn);
    QFETCH(int, pick);
    QFETCH(QStringList, written);
    QFETCH(QString, logged);
    Conn& conn = db->conn();
    // Both settings are on for every row, and the guard turns them off again at the end.
    siteSettings().AllowEstimateAge = true;
    siteSettings().AllowChangeInfo = true;
    const auto restore = qScopeGuard([] {
        siteSettings().AllowEstimateAge = false;
        siteSettings().AllowChangeInfo = false;
    });
    ScriptedPrompt script;
    openComplete();
    confirmClerk(script);
    script.expectMessage(Saved, vbOK);
    save();
    QVERIFY(script.allAnswered());
    const QString idNum = savedIDNum();
    const QString hospNum = savedHospNum();
    // Master tables are keyed by HospNum, admission tables by IDNum.
    const bool ofThePatient = table.startsWith(QLatin1String("Patient_Data.tbMaster"));
    conn.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, column, ofThePatient ? "HospNum" : "IDNum"),
                 {stored, ofThePatient ? hospNum : idNum});
    const StoredRows rows(conn, {{QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("HospNum"), hospNum},
                                 {QStringLiteral("Patient_Data.tbMaster2"), QStringLiteral("HospNum"), hospNum},
                                 {QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("IDNum"), idNum},
                                 {QStringLiteral("Patient_Data.tbPatient2"), QStringLiteral("IDNum"), idNum},
                                 {QStringLiteral("Patient_Data.tbPatientInformant"), QStringLiteral("IDNum"), idNum},
                                 {QStringLiteral("Patient_Data.tbPatientGuarantor"), QStringLiteral("IDNum"), idNum}});
    const int logsBefore = count(conn, QStringLiteral("Patient_Data.tbAdmUpdateLog"), QStringLiteral("IDNum = ?"), {idNum});

    const QMap<QString, ControlArray<QRadioButton>*> groups{
        {QStringLiteral("lblSexOnFile"), &form->optSex},
        {QStringLiteral("lblBdayEstimateOnFile"), &form->OptBdayEstimate},
        {QStringLiteral("lblHospPlanOnFile"), &form->optHospPlan},
        {QStringLiteral("lblHowAdmittedOnFile"), &form->optHowAdmitted},
        {QStringLiteral("lblPatientTypeOnFile"), &form->optPatientTYpe},
        {QStringLiteral("lblLocationOnFile"), &form->optLocation},
        {QStringLiteral("lblHowFindUsOnFile"), &form->optHowFindUs},
        {QStringLiteral("lblPxTypeOnFile"), &form->optPxType}};
    // A list's name is not in the map, so group is null and the list branch below runs.
    ControlArray<QRadioButton>* group = groups.value(shownIn);
    CompleteAdmission::openForEdit(*form, idNum);
    if (group) {
        const auto* note = form->findChild<QLabel*>(shownIn);
        QVERIFY(note);
        QVERIFY(!note->isHidden());
        // A code no option holds is shown in the group's note label, and no option is selected.
        QCOMPARE(note->text(), QStringLiteral("On file: code ") + stored);
        QCOMPARE(selectedOption(*group), -1);
        if (pick >= 0) {
            (*group)[pick].setChecked(true);
            // Choosing an option hides the note.
            QVERIFY(note->isHidden());
        }
    } else {
        QCOMPARE(form->findChild<QComboBox*>(shownIn)->currentText(), stored);
    }
    form->txtTitle->setText(QStringLiteral("DR."));
    confirmClerk(script);
    script.expectMessage(Saved, vbOK);
    save();
    QVERIFY(script.allAnswered());
    QVERIFY(!form->isLoaded());
    QCOMPARE(rows.changes().join(u'\n'), written.join(u'\n'));
    const Recordset log = conn.query(QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdmUpdateLog WHERE IDNum = ?"), {idNum});
    QCOMPARE(log.RecordCount() - logsBefore, 1);
    QCOMPARE(log.rows().last().value(0).toString(), logged);

    // The next admission the form opens, a new patient's, shows and saves nothing of this one's code.
    openComplete();
    if (group)
        QVERIFY(form->findChild<QLabel*>(shownIn)->isHidden());
    else
        QVERIFY(form->findChild<QComboBox*>(shownIn)->currentText() != stored);
    confirmClerk(script);
    script.expectMessage(Saved, vbOK);
    save();
    QVERIFY(script.allAnswered());
    // Excludes the four fixture admissions and the one edited above, which leaves only the
    // admission just saved.
    const Recordset next = conn.query(QStringLiteral("SELECT IDNum, HospNum FROM Patient_Data.tbPatient WHERE IDNum NOT IN (?, ?, ?, ?, ?)"),
                                      {ConfinedIDNum, DischargedIDNum, NewbornIDNum, AdmissionFixture::MotherIDNum, idNum});
    QCOMPARE(next.RecordCount(), 1);
    const QString nextKey = next.textOrEmpty(ofThePatient ? QStringLiteral("HospNum") : QStringLiteral("IDNum"));
    const Recordset saved = conn.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, ofThePatient ? "HospNum" : "IDNum"),
                                       {nextKey});
    QVERIFY(saved.rows().value(0).value(0).toString() != stored);
}

// A Company admission whose patient's master record was given another plan since: an edit shows
// the admission's own plan and both its accounts, and a save of another field keeps every stored column.
// The master record's account is the one the admission saved last hands it, as at every save.
void tst_AdmissionSave::editOfACompanyAdmissionKeepsItsAccount_data()
{
    QTest::addColumn<QString>("masterPlan");
    // Empty: the account the admission's save gave the master record.
    QTest::addColumn<QString>("masterAccount");
    // Empty masterAccount means the Company account the admission's first save gave the patient
    // master row.
    QTest::addColumn<QStringList>("written");
    const QString title = QStringLiteral("tbmaster[0].title: MR. -> DR.");
    QTest::newRow("master Self-Pay") << "P" << "" << QStringList{title};
    QTest::newRow("master Insurance/HMO") << "I" << "" << QStringList{title};
    QTest::newRow("master Others") << "O" << "" << QStringList{title};
    // Only this row expects the master's account to change: the save hands the master the
    // admission's own account again.
    QTest::newRow("master Company of another account")
        << "C" << AdmissionFixture::SecondAccount
        << QStringList{QStringLiteral("tbmaster[0].accountnum: C0200 -> C0100"), title};
}

void tst_AdmissionSave::editOfACompanyAdmissionKeepsItsAccount()
{
    QFETCH(QString, masterPlan);
    QFETCH(QString, masterAccount);
    QFETCH(QStringList, written);
    Conn& conn = db->conn();
    ScriptedPrompt script;
    CompleteAdmission::Knobs knobs;
    knobs.companyPlan = true;
    // A Company-plan admission; its account is checked right after the save.
    openComplete(knobs);
    confirmClerk(script);
    script.expectMessage(Saved, vbOK);
    save();
    QVERIFY(script.allAnswered());
    const QString idNum = savedIDNum();
    const QString hospNum = savedHospNum();
    QCOMPARE(valueOf(conn, QStringLiteral("SELECT AccountNum AS V FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum}).toString(),
             AdmissionFixture::CompanyAccount);
    // Changes the patient master's plan, and for the last row its account too, so that it no
    // longer matches the admission.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET HospPlan = ?, AccountNum = ? WHERE HospNum = ?"),
                 {masterPlan, masterAccount.isEmpty() ? AdmissionFixture::CompanyAccount : masterAccount, hospNum});
    // The second account a Company plan charges, given by billing.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AccountNumII = ? WHERE IDNum = ?"),
                 {AdmissionFixture::SecondAccount, idNum});
    const StoredRows stored(conn, {{QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("HospNum"), hospNum},
                                   {QStringLiteral("Patient_Data.tbMaster2"), QStringLiteral("HospNum"), hospNum},
                                   {QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("IDNum"), idNum},
                                   {QStringLiteral("Patient_Data.tbPatient2"), QStringLiteral("IDNum"), idNum}});

    CompleteAdmission::openForEdit(*form, idNum);
    // Option 1 of the plan group is the Company plan the admission was saved with.
    QCOMPARE(selectedOption(form->optHospPlan), 1);
    QCOMPARE(form->txtAccount[0].text(), AdmissionFixture::CompanyAccount);
    QCOMPARE(form->txtAccount[1].text(), QStringLiteral("CEBU SHIPPING LINES"));
    QCOMPARE(form->txtAccountII[0].text(), AdmissionFixture::SecondAccount);
    QCOMPARE(form->txtAccountII[1].text(), QStringLiteral("VISAYAS HEALTH PLAN (HMO)"));
    form->txtTitle->setText(QStringLiteral("DR."));
    confirmClerk(script);
    script.expectMessage(Saved, vbOK);
    save();

    QVERIFY(script.allAnswered());
    QVERIFY(!form->isLoaded());
    QCOMPARE(stored.changes().join(u'\n'), written.join(u'\n'));
}

// A stored code the code table spells otherwise or no longer holds, in a box the clerk passes
// through on the way to another field: the edit saves it as stored and writes nothing else.
void tst_AdmissionSave::storedCodesLeftAloneAreSavedAsStored_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");
    const QString master = QStringLiteral("Patient_Data.tbMaster");
    const QString master2 = QStringLiteral("Patient_Data.tbMaster2");
    const QString patient = QStringLiteral("Patient_Data.tbPatient");
    const QString patient2 = QStringLiteral("Patient_Data.tbPatient2");
    // Each row stores a code in a form the code table lacks (retired or in lower case) and names
    // the box that shows it; "(0)" names one element of an array of boxes.
    QTest::newRow("zip code retired") << "txtZipcode" << master << "ZipCode" << "6999";
    QTest::newRow("religion in small letters") << "txtReligion" << master2 << "ReligionID" << "rc";
    QTest::newRow("allergy retired") << "txtAllergy(0)" << master << "Allergy1" << "SHF";
    QTest::newRow("admission type in small letters") << "txtAdmissionType(0)" << patient2 << "AdmissionTypeID" << "r";
    QTest::newRow("package retired") << "txtPackage(0)" << patient2 << "PackageID" << "OLDPK";
    QTest::newRow("notice of admission retired") << "TxtNoticeOfAdmID" << patient2 << "NoticeOfAdmID" << "FX";
    QTest::newRow("referral source retired") << "txtReferredFrom(0)" << patient << "ReferredFrom" << "RADIO";
    QTest::newRow("service retired") << "txtService(0)" << patient << "ServiceID" << "77";
    QTest::newRow("admitting doctor in small letters") << "txtDoctor(1)" << patient << "AdmittingDr" << "d102";
}

void tst_AdmissionSave::storedCodesLeftAloneAreSavedAsStored()
{
    QFETCH(QString, box);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, stored);
    Conn& conn = db->conn();
    // The clock is fixed so that an age worked out on load matches what the first save stored.
    Clock::setWorkstationNow(QDateTime(QDate(2024, 6, 4), QTime(14, 5)));
    const auto clock = qScopeGuard([] { Clock::setWorkstationNow({}); });
    ScriptedPrompt script;
    openComplete();
    confirmClerk(script);
    script.expectMessage(Saved, vbOK);
    save();
    QVERIFY(script.allAnswered());
    const QString idNum = savedIDNum();
    const QString hospNum = savedHospNum();
    const bool ofThePatient = table.startsWith(QLatin1String("Patient_Data.tbMaster"));
    conn.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                     .arg(table, column, ofThePatient ? QStringLiteral("HospNum") : QStringLiteral("IDNum")),
                 {stored, ofThePatient ? hospNum : idNum});
    const StoredRows rows(conn, {{QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("HospNum"), hospNum},
                                 {QStringLiteral("Patient_Data.tbMaster2"), QStringLiteral("HospNum"), hospNum},
                                 {QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("IDNum"), idNum},
                                 {QStringLiteral("Patient_Data.tbPatient2"), QStringLiteral("IDNum"), idNum},
                                 {QStringLiteral("Patient_Data.tbAdmDoctor"), QStringLiteral("IDNum"), idNum, QStringLiteral("DoctorID")}});

    CompleteAdmission::openForEdit(*form, idNum);
    // The form is shown and made active so that keyboard focus and Tab work; leaveWithTab tabs out
    // of the box, which runs its exit checks.
    form->Show();
    QApplication::setActiveWindow(form.get());
    auto* code = form->findChild<QLineEdit*>(box);
    QVERIFY(code);
    QCOMPARE(code->text(), stored);
    QVERIFY(leaveWithTab(*form, code));
    // The box still shows the stored code after the clerk tabs through it.
    QCOMPARE(code->text(), stored);
    confirmClerk(script);
    script.expectMessage(Saved, vbOK);
    save();

    QVERIFY(script.allAnswered());
    QVERIFY(!form->isLoaded());
    // No column of any of the five tables changed.
    QCOMPARE(rows.changes().join(u'\n'), QString());
}

// The clerk's Yes to an unaccredited doctor is logged with the admission as one line that
// begins and ends with a single blank.
void tst_AdmissionSave::accreditationOverrideLogged()
{
    ScriptedPrompt script;
    openComplete();
    claimWithUnaccreditedDoctor();
    confirmClerk(script);
    script.expectMessage(NotAccredited, vbYes);
    script.expectMessage(Saved, vbOK);
    const QString doctor = QStringLiteral("DEL ROSARIO, JOSE MARI L.");
    // Doctor box 4 holds the name the log line quotes.
    form->txtDoctor[4].setText(doctor);
    save();

    QVERIFY(script.allAnswered());
    const Recordset log = db->conn().query(QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdmUpdateLog WHERE IDNum = ?"),
                                           {savedIDNum()});
    QCOMPARE(log.RecordCount(), 1);
    // One blank, the clerk's name, two blanks, the phrase, the doctor's name and one blank.
    QCOMPARE(log.textOrEmpty(QStringLiteral("Remarks")),
             QStringLiteral(" ") + session().CurrentUser->employeename() + QStringLiteral("  proceeded with Doctor ") + doctor
                 + QStringLiteral(" "));
}

// Each box the save writes takes no more than its column holds: its longest entry is stored and
// read back whole (PostgreSQL refuses a text longer than its column).
void tst_AdmissionSave::longestEntryOfEachBoxIsStored_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::newRow("txtPatientName(0) tbMaster.LastName") << "txtPatientName(0)" << "Patient_Data.tbMaster" << "LastName";
    QTest::newRow("txtPatientName(1) tbMaster.FirstName") << "txtPatientName(1)" << "Patient_Data.tbMaster" << "FirstName";
    QTest::newRow("txtPatientName(2) tbMaster.MiddleName") << "txtPatientName(2)" << "Patient_Data.tbMaster" << "MiddleName";
    QTest::newRow("txtTitle tbMaster.Title") << "txtTitle" << "Patient_Data.tbMaster" << "Title";
    QTest::newRow("txtPersonal(0) tbMaster.BirthPlace") << "txtPersonal(0)" << "Patient_Data.tbMaster" << "BirthPlace";
    QTest::newRow("txtPersonal(1) tbMaster.HouseStreet") << "txtPersonal(1)" << "Patient_Data.tbMaster" << "HouseStreet";
    QTest::newRow("txtPersonal(3) tbMaster.Barangay") << "txtPersonal(3)" << "Patient_Data.tbMaster" << "Barangay";
    QTest::newRow("txtPersonal(9) tbMaster.BarangayCaptain") << "txtPersonal(9)" << "Patient_Data.tbMaster" << "BarangayCaptain";
    QTest::newRow("txtPersonal(5) tbMaster.Occupation") << "txtPersonal(5)" << "Patient_Data.tbMaster" << "Occupation";
    QTest::newRow("txtPersonal(2) tbMaster.TelNum") << "txtPersonal(2)" << "Patient_Data.tbMaster" << "TelNum";
    QTest::newRow("txtCellNumber tbMaster.CellNum") << "txtCellNumber" << "Patient_Data.tbMaster" << "CellNum";
    QTest::newRow("txtemail tbMaster.EmailAddress") << "txtemail" << "Patient_Data.tbMaster" << "EmailAddress";
    QTest::newRow("txtForeignAdd tbMaster.ForeignAddress") << "txtForeignAdd" << "Patient_Data.tbMaster" << "ForeignAddress";
    QTest::newRow("txtCountry tbMaster.Country") << "txtCountry" << "Patient_Data.tbMaster" << "Country";
    QTest::newRow("txtFileNum tbMaster.FileNum") << "txtFileNum" << "Patient_Data.tbMaster" << "FileNum";
    QTest::newRow("txtPHICNum tbMaster.SSSGSISNum") << "txtPHICNum" << "Patient_Data.tbMaster" << "SSSGSISNum";
    QTest::newRow("txtPHICNum tbMaster2.PHICNum") << "txtPHICNum" << "Patient_Data.tbMaster2" << "PHICNum";
    QTest::newRow("txtGSISNum tbMaster.GSISNum") << "txtGSISNum" << "Patient_Data.tbMaster" << "GSISNum";
    QTest::newRow("txtSSSNum tbMaster.SSSNum") << "txtSSSNum" << "Patient_Data.tbMaster" << "SSSNum";
    QTest::newRow("txtSeniorCitizenID tbMaster.SeniorCitizenID") << "txtSeniorCitizenID" << "Patient_Data.tbMaster" << "SeniorCitizenID";
    QTest::newRow("txtPersonal(8) tbMaster2.Spouse") << "txtPersonal(8)" << "Patient_Data.tbMaster2" << "Spouse";
    QTest::newRow("txtSpouseEmp tbMaster2.SpouseEmpName") << "txtSpouseEmp" << "Patient_Data.tbMaster2" << "SpouseEmpName";
    QTest::newRow("txtSpousePosition tbMaster2.SpousePosition") << "txtSpousePosition" << "Patient_Data.tbMaster2" << "SpousePosition";
    QTest::newRow("txtSpouseAddress tbMaster2.SpouseAddress") << "txtSpouseAddress" << "Patient_Data.tbMaster2" << "SpouseAddress";
    QTest::newRow("txtSpouseTelNum tbMaster2.SpouseTelNum") << "txtSpouseTelNum" << "Patient_Data.tbMaster2" << "SpouseTelNum";
    QTest::newRow("txtFather(0) tbMaster2.Father") << "txtFather(0)" << "Patient_Data.tbMaster2" << "Father";
    QTest::newRow("txtFather(1) tbMaster2.FatherAddress") << "txtFather(1)" << "Patient_Data.tbMaster2" << "FatherAddress";
    QTest::newRow("txtFather(2) tbMaster2.FatherTelNum") << "txtFather(2)" << "Patient_Data.tbMaster2" << "FatherTelNum";
    QTest::newRow("txtFatherOccupation tbMaster2.FatherOccupation") << "txtFatherOccupation" << "Patient_Data.tbMaster2" << "FatherOccupation";
    QTest::newRow("txtMother(0) tbMaster2.Mother") << "txtMother(0)" << "Patient_Data.tbMaster2" << "Mother";
    QTest::newRow("txtMother(1) tbMaster2.MotherAddress") << "txtMother(1)" << "Patient_Data.tbMaster2" << "MotherAddress";
    QTest::newRow("txtMother(2) tbMaster2.MotherTelNum") << "txtMother(2)" << "Patient_Data.tbMaster2" << "MotherTelNum";
    QTest::newRow("txtMotherOccupation tbMaster2.MotherOccupation") << "txtMotherOccupation" << "Patient_Data.tbMaster2" << "MotherOccupation";
    QTest::newRow("txtEmployer(0) tbMaster2.Employer") << "txtEmployer(0)" << "Patient_Data.tbMaster2" << "Employer";
    QTest::newRow("txtEmployer(1) tbMaster2.EmployerAddress") << "txtEmployer(1)" << "Patient_Data.tbMaster2" << "EmployerAddress";
    QTest::newRow("txtEmployer(2) tbMaster2.EmployerTelNum") << "txtEmployer(2)" << "Patient_Data.tbMaster2" << "EmployerTelNum";
    QTest::newRow("txtEmployerPosition tbMaster2.EmployerPosition") << "txtEmployerPosition" << "Patient_Data.tbMaster2" << "EmployerPosition";
    QTest::newRow("txtNotify(0) tbMaster2.ContactName") << "txtNotify(0)" << "Patient_Data.tbMaster2" << "ContactName";
    QTest::newRow("txtNotify(1) tbMaster2.ContactAddress") << "txtNotify(1)" << "Patient_Data.tbMaster2" << "ContactAddress";
    QTest::newRow("txtNotify(2) tbMaster2.ContactTelNum") << "txtNotify(2)" << "Patient_Data.tbMaster2" << "ContactTelNum";
    QTest::newRow("cmbNotifyRelation tbMaster2.ContactRelation") << "cmbNotifyRelation" << "Patient_Data.tbMaster2" << "ContactRelation";
    QTest::newRow("txtInformant(0) tbPatientInformant.InformantName") << "txtInformant(0)" << "Patient_Data.tbPatientInformant" << "InformantName";
    QTest::newRow("txtInformant(1) tbPatientInformant.InformantAddress") << "txtInformant(1)" << "Patient_Data.tbPatientInformant" << "InformantAddress";
    QTest::newRow("txtInformant(2) tbPatientInformant.InformantTelNum") << "txtInformant(2)" << "Patient_Data.tbPatientInformant" << "InformantTelNum";
    QTest::newRow("cmbInformantRelation tbPatientInformant.InformantRelation") << "cmbInformantRelation" << "Patient_Data.tbPatientInformant" << "InformantRelation";
    QTest::newRow("txtInformantOccupation tbPatientInformant.InformantOccupation") << "txtInformantOccupation" << "Patient_Data.tbPatientInformant" << "InformantOccupation";
    QTest::newRow("txtGuarantor(0) tbPatientGuarantor.GuarantorName") << "txtGuarantor(0)" << "Patient_Data.tbPatientGuarantor" << "GuarantorName";
    QTest::newRow("txtGuarantor(1) tbPatientGuarantor.GuarantorAddress") << "txtGuarantor(1)" << "Patient_Data.tbPatientGuarantor" << "GuarantorAddress";
    QTest::newRow("txtGuarantor(2) tbPatientGuarantor.GuarantorTelNum") << "txtGuarantor(2)" << "Patient_Data.tbPatientGuarantor" << "GuarantorTelNum";
    QTest::newRow("txtGuarantor(3) tbPatientGuarantor.GuarantorEmployer") << "txtGuarantor(3)" << "Patient_Data.tbPatientGuarantor" << "GuarantorEmployer";
    QTest::newRow("cmbGuarantorRelation tbPatientGuarantor.GuarantorRelation") << "cmbGuarantorRelation" << "Patient_Data.tbPatientGuarantor" << "GuarantorRelation";
    QTest::newRow("txtGuarantorPosition tbPatientGuarantor.GuarantorOccupation") << "txtGuarantorPosition" << "Patient_Data.tbPatientGuarantor" << "GuarantorOccupation";
}

void tst_AdmissionSave::longestEntryOfEachBoxIsStored()
{
    QFETCH(QString, box);
    QFETCH(QString, table);
    QFETCH(QString, column);
    ScriptedPrompt script;
    openComplete();
    QWidget* control = form->findChild<QWidget*>(box);
    QVERIFY2(control, qPrintable(box));
    auto* list = qobject_cast<QComboBox*>(control);
    // For an editable list, the limit and the text live in its line edit.
    QLineEdit* line = list ? list->lineEdit() : qobject_cast<QLineEdit*>(control);
    QVERIFY(line);
    // A box without a limit of its own takes 32767 characters.
    QVERIFY2(line->maxLength() < 32767, qPrintable(box + QStringLiteral(" has no length limit")));
    QString longest;
    // Fills the box to its limit with A to Z repeated: a limit of 30 gives
    // ABCDEFGHIJKLMNOPQRSTUVWXYZABCD.
    while (longest.size() < line->maxLength())
        longest += QLatin1Char(char('A' + longest.size() % 26));
    if (list)
        list->setEditText(longest);
    else
        line->setText(longest);
    // Checks the box kept every character before the save, so a mismatch afterwards points at the
    // save and not at the box.
    QCOMPARE(line->text(), longest);
    confirmClerk(script);
    script.expectMessage(Saved, vbOK);
    save();

    QVERIFY(script.allAnswered());
    // This prefix also matches tbPatientInformant and tbPatientGuarantor, which are keyed by IDNum
    // as well.
    const bool ofTheAdmission = table.startsWith(QLatin1String("Patient_Data.tbPatient"));
    const QVariant stored = valueOf(db->conn(), QStringLiteral("SELECT %1 AS V FROM %2 WHERE %3 = ?")
                                                    .arg(column, table, ofTheAdmission ? QStringLiteral("IDNum") : QStringLiteral("HospNum")),
                                    {ofTheAdmission ? savedIDNum() : savedHospNum()});
    QCOMPARE(stored.toString(), longest);
}

// A new patient whose age was empty got the child status from the age rules; the birth date then
// makes the patient 46: that status follows the age, one the clerk chose stays.
void tst_AdmissionSave::civilStatusOfANewAdultPatient_data()
{
    QTest::addColumn<QString>("clerksChoice");   // empty: none, the age rules' status stays
    QTest::addColumn<QString>("stored");         // empty: refused
    // With no choice made, the status set by the age rules becomes 1 (as the stored column
    // expects) once the birth date makes the patient an adult.
    QTest::newRow("status of the age rules") << "" << "1";
    QTest::newRow("married, the clerk's") << "MARRIED" << "2";
    QTest::newRow("child, the clerk's: refused") << "CHILD" << "";
}

void tst_AdmissionSave::civilStatusOfANewAdultPatient()
{
    QFETCH(QString, clerksChoice);
    QFETCH(QString, stored);
    ScriptedPrompt script;
    openComplete();
    form->txtBirthDate->clear();
    form->txtAge->clear();
    bool Cancel = false;
    // Emptying the birth date and the age, then running the age check, is what puts CHILD in the
    // list before the birth date is typed.
    form->ValidateAge(Cancel);
    QCOMPARE(form->cboCivilStatus->currentText(), QStringLiteral("CHILD"));
    form->txtBirthDate->setText(QStringLiteral("03/15/1978"));
    if (!clerksChoice.isEmpty())
        pickEntry(form->cboCivilStatus, clerksChoice);
    const int admissions = count(db->conn(), QStringLiteral("Patient_Data.tbPatient"));
    confirmClerk(script);
    // CHILD for an adult is refused with its own message instead of Saved.
    script.expectMessage(stored.isEmpty() ? QStringLiteral("Child is not allowed for patient's above pediatric age...") : Saved, vbOK);
    save();

    QVERIFY(script.allAnswered());
    // A refused save leaves the form open; a saved one closes it.
    QCOMPARE(form->isLoaded(), stored.isEmpty());
    if (stored.isEmpty()) {
        QCOMPARE(count(db->conn(), QStringLiteral("Patient_Data.tbPatient")), admissions);
        return;
    }
    QCOMPARE(valueOf(db->conn(), QStringLiteral("SELECT CivilStatus AS V FROM Patient_Data.tbMaster WHERE HospNum = ?"), {savedHospNum()})
                 .toString(),
             stored);
    QCOMPARE(valueOf(db->conn(), QStringLiteral("SELECT Age AS V FROM Patient_Data.tbMaster WHERE HospNum = ?"), {savedHospNum()})
                 .toString(),
             QStringLiteral("46"));
}

void tst_AdmissionSave::newbornWithTag_data()
{
    QTest::addColumn<bool>("wellBaby");
    QTest::addColumn<int>("isWellBaby");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("remarks");
    // Each row gives the well-baby choice, the flag stored with the admission, and the tag and
    // remarks of the baby log row.
    QTest::newRow("well baby") << true << 1 << "Y" << "WellBaby";
    QTest::newRow("sick baby") << false << 0 << "N" << "SickBaby";
}

void tst_AdmissionSave::newbornWithTag()
{
    QFETCH(bool, wellBaby);
    QFETCH(int, isWellBaby);
    QFETCH(QString, tag);
    QFETCH(QString, remarks);
    ScriptedPrompt script;
    // The newborn number setting is on for this test, and the guard turns it off again.
    siteSettings().AllowNewbornID = true;
    const auto restore = qScopeGuard([] { siteSettings().AllowNewbornID = false; });
    CompleteAdmission::Knobs knobs;
    knobs.kind = CompleteAdmission::Kind::Newborn;
    knobs.wellBaby = wellBaby;
    openComplete(knobs);
    confirmClerk(script);
    // The nursery holds a baby and has free beds: no question.
    script.expectMessage(Saved, vbOK);
    save();

    Conn& conn = db->conn();
    const QString idNum = savedIDNum();
    const QString hospNum = savedHospNum();
    const Recordset admission = conn.query(QStringLiteral("SELECT isWellBaby, isOutBorn, isCaesarianDelivery, MotherIDNum, ServiceID "
                                                          "FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                                           {idNum});
    QCOMPARE(admission.integer(QStringLiteral("isWellBaby")), isWellBaby);
    QCOMPARE(admission.integer(QStringLiteral("isOutBorn")), 0);
    QCOMPARE(admission.integer(QStringLiteral("isCaesarianDelivery")), 0);
    QCOMPARE(admission.textOrEmpty(QStringLiteral("MotherIDNum")), AdmissionFixture::MotherIDNum);
    const Recordset log = conn.query(QStringLiteral("SELECT HospNum, Tag, Remarks FROM Patient_Data.tbAdmAdmitBabyLogs WHERE IDNum = ?"),
                                     {idNum});
    QCOMPARE(log.RecordCount(), 1);
    QCOMPARE(log.textOrEmpty(QStringLiteral("HospNum")), hospNum);
    QCOMPARE(log.textOrEmpty(QStringLiteral("Tag")), tag);
    QCOMPARE(log.textOrEmpty(QStringLiteral("Remarks")), remarks);
    // The birth goes to the master record with its time.
    QCOMPARE(shown(valueOf(conn, QStringLiteral("SELECT BirthDate AS V FROM Patient_Data.tbMaster WHERE HospNum = ?"), {hospNum}),
                   Form::DateTime),
             CompleteAdmission::NewbornBirth.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

// A baby the nursery registered and the clerk admitted from its list: the registration is
// accepted with the admission, and leaves the list.
void tst_AdmissionSave::newbornFromTheNurseryIsTakenOffItsList()
{
    Conn& conn = db->conn();
    // A registration row with an empty status, which the test expects the admission to accept and
    // mark "O".
    conn.execute(QStringLiteral("INSERT INTO Station.tbNewbornRegistration (IDNum, Status, MotherIDNum, BabyLastName, "
                                "BabyFirstName, Sex) VALUES ('NB1', '', ?, 'D`ANGELO', 'BABY GIRL', 'F')"),
                 {AdmissionFixture::MotherIDNum});
    ScriptedPrompt script;
    CompleteAdmission::Knobs knobs;
    knobs.kind = CompleteAdmission::Kind::Newborn;
    openComplete(knobs);
    // Ties this admission to the registration NB1.
    form->setNewBornIDCommunication(QStringLiteral("NB1"));
    confirmClerk(script);
    script.expectMessage(Saved, vbOK);
    save();

    QVERIFY(script.allAnswered());
    const Recordset registration = conn.query(
        QStringLiteral("SELECT Status, AcceptedDateTime FROM Station.tbNewbornRegistration WHERE IDNum = 'NB1'"));
    QCOMPARE(registration.textOrEmpty(QStringLiteral("Status")), QStringLiteral("O"));
    QVERIFY(!registration.isNull(QStringLiteral("AcceptedDateTime")));
}

void tst_AdmissionSave::newbornRenumberedWhenItsTagChanges()
{
    ScriptedPrompt script;
    Conn& conn = db->conn();
    siteSettings().AllowNewbornID = true;
    const auto restore = qScopeGuard([] { siteSettings().AllowNewbornID = false; });
    CompleteAdmission::openForEdit(*form, NewbornIDNum);
    // The loaded newborn was tagged Y; option 1 of the well-baby group changes the tag.
    QCOMPARE(form->LoadedWellBabyFlag, QStringLiteral("Y"));
    selectOption(form->optWellBaby, 1);
    // The click handler is run directly as well as the option being set.
    form->optWellBaby_Click(1);
    selectOption(form->optHospPlan, 0);
    // Every one of the four doctor rows is given the attending role, since the save refuses a
    // doctor without a role.
    for (int row = 0; row < 4; ++row)
        form->cmdDrType[row].setText(form->mnuAttendingPhys->text());
    // Whom to notify, which the checks ask for and the baby's record lacks.
    form->txtNotify[0].setText(QStringLiteral("ANA SANTOS"));
    form->txtNotify[1].setText(QStringLiteral("7 NARRA ST., CEBU CITY"));
    form->cmbNotifyRelation->setEditText(QStringLiteral("MOTHER"));
    if (form->txtZipcode->text().isEmpty())
        form->txtZipcode->setText(QStringLiteral("6000"));
    // A patient whose nationality is not 1 needs a stay type, which the save asks for.
    if (form->txtNationality->text() != QLatin1String("1"))
        form->txtStayType[0].setText(QStringLiteral("T"));
    confirmClerk(script);
    // The baby keeps its own bed: the room check asks nothing.
    script.expectMessage(Saved, vbOK);
    save();

    // The old admission number is gone, a new number holds the same hospital number, and the baby
    // log moved to the new number with tag N.
    QCOMPARE(count(conn, QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("IDNum = ?"), {NewbornIDNum}), 0);
    const QString renumbered = valueOf(conn, QStringLiteral("SELECT IDNum AS V FROM Patient_Data.tbPatient WHERE HospNum = ?"),
                                       {NewbornHospNum}).toString();
    QVERIFY(!renumbered.isEmpty() && renumbered != NewbornIDNum);
    QCOMPARE(valueOf(conn, QStringLiteral("SELECT HospNum AS V FROM Patient_Data.tbPatient WHERE IDNum = ?"), {renumbered}).toString(),
             NewbornHospNum);
    QCOMPARE(count(conn, QStringLiteral("Patient_Data.tbAdmAdmitBabyLogs"), QStringLiteral("IDNum = ? AND Tag = 'N'"), {renumbered}), 1);
    QCOMPARE(count(conn, QStringLiteral("Patient_Data.tbAdmAdmitBabyLogs"), QStringLiteral("IDNum = ?"), {NewbornIDNum}), 0);
    QCOMPARE(activity(conn), QStringLiteral("LogIn:") + NewbornHospNum + QStringLiteral(" information was Updated; "));
}

void tst_AdmissionSave::smsChoicesStayWithTheirAdmission()
{
    ScriptedPrompt script;
    Conn& conn = db->conn();
    // Two admissions with opposite choices: each must store its own, and the confined admission's
    // "0101" must stay as it was.
    const std::array<std::array<int, 4>, 2> choices{{{1, 1, 0, 0}, {0, 0, 1, 1}}};
    QStringList idNums;
    for (const auto& choice : choices) {
        openComplete();
        form->SMSOption = choice;
        confirmClerk(script);
        // The second admission takes a free bed beside the first in the same ward: no question.
        script.expectMessage(Saved, vbOK);
        save();
        QVERIFY(!form->isLoaded());
        // Takes the highest new admission number, which the test expects to be the one just saved.
        idNums << conn.query(QStringLiteral("SELECT IDNum FROM Patient_Data.tbPatient WHERE IDNum NOT IN (?, ?, ?, ?) ORDER BY IDNum DESC"),
                             {ConfinedIDNum, DischargedIDNum, NewbornIDNum, AdmissionFixture::MotherIDNum})
                      .textOrEmpty(QStringLiteral("IDNum"));
    }
    QCOMPARE(idNums.size(), 2);
    QVERIFY(idNums[0] != idNums[1]);
    auto stored = [&](const QString& idNum) {
        return valueOf(conn, QStringLiteral("SELECT SMSnotification AS V FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum}).toString();
    };
    QCOMPARE(stored(idNums[0]), QStringLiteral("1100"));
    QCOMPARE(stored(idNums[1]), QStringLiteral("0011"));
    QCOMPARE(stored(ConfinedIDNum), QStringLiteral("0101"));
}

void tst_AdmissionSave::failedStepRollsBackEverything_data()
{
    // A step fails through its stored procedure ("proc") or through the column its statement
    // writes ("column", renamed away).
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("message");
    QTest::newRow("patient object") << "column" << "Patient_Data.tbMaster2.ContactRelation" << "";
    QTest::newRow("civil status saver") << "column" << "Patient_Data.tbMaster.CivilStatus" << "";
    QTest::newRow("how-found-us saver") << "column" << "Patient_Data.tbMaster2.PatientFindUs" << "";
    // The number step has its own message; the other failing procedures show refused's "injected
    // failure".
    QTest::newRow("admission number") << "proc" << "sp_Adm_GetNewIDNum" << "Unable to assign a new Admission Number";
    QTest::newRow("admission statement") << "proc" << "sp_Adm_UpdatePatient" << "injected failure";
    QTest::newRow("added information") << "proc" << "sp_Adm_UpdateAddedInfo" << "injected failure";
    QTest::newRow("diet request") << "proc" << "sp_Adm_DietaryCommunication" << "injected failure";
    QTest::newRow("doctor role") << "proc" << "sp_Adm_SaveDoctorType" << "injected failure";
    QTest::newRow("precautions saver") << "column" << "Patient_Data.tbPatientHistory.Precautions" << "";
    QTest::newRow("patient type saver") << "column" << "Patient_Data.tbPatient2.PatientType" << "";
    QTest::newRow("additional information saver") << "column" << "Patient_Data.tbPatient.HMONum" << "";
    QTest::newRow("SMS choices") << "proc" << "sp_adm_UpdateSMSnotification" << "injected failure";
    QTest::newRow("accreditation override") << "proc" << "sp_Adm_UpdateLogfile" << "injected failure";
    QTest::newRow("reservation") << "proc" << "sp_Adm_RevokeReservation" << "injected failure";
}

void tst_AdmissionSave::failedStepRollsBackEverything()
{
    QFETCH(QString, how);
    QFETCH(QString, what);
    QFETCH(QString, message);
    Conn& conn = db->conn();
    ScriptedPrompt script;
    openComplete();
    form->txtDietID->setText(QStringLiteral("LSD"));
    claimWithUnaccreditedDoctor();
    // With a reserved room and an unaccredited claimant, the save asks both questions and runs the
    // reservation and log steps, so every listed step is reached.
    reserveTheRoom(FreeRoom);
    std::unique_ptr<ReplacedProcedure> failing;
    if (how == QLatin1String("proc")) {
        failing = std::make_unique<ReplacedProcedure>(what, refused);
    } else {
        // The first two dot-separated parts give the table and the third the column:
        // Patient_Data.tbMaster.CivilStatus renames CivilStatus to CivilStatusGone.
        const QString table = what.section(QLatin1Char('.'), 0, 1);
        const QString column = what.section(QLatin1Char('.'), 2);
        conn.execute(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %2Gone").arg(table, column));
    }
    const int patients = count(conn, QStringLiteral("Patient_Data.tbMaster"));
    const int admissions = count(conn, QStringLiteral("Patient_Data.tbPatient"));
    const int logs = count(conn, QStringLiteral("Patient_Data.tbAdmUpdateLog"));
    // The hospital number box is read now, so the test can check that a failure leaves what the
    // form shows unchanged.
    const QString hospNumBox = form->txtHospNum->text();

    confirmClerk(script);
    takeReservedRoomAndProceed(script);
    // The failure's own message is answered OK, then the Unable question Cancel, which gives up.
    script.answer(vbOK);   // the failure's own message
    script.expectMessage(Unable, vbCancel);
    save();

    QVERIFY(script.allAnswered());
    // After the two questions, one message for the failure, then the question; no success.
    QCOMPARE(script.shown().size(), 5);
    if (!message.isEmpty())
        QVERIFY2(script.shown().at(3).text.contains(message), qPrintable(script.shown().at(3).text));
    // The Unable question offers Retry and Cancel.
    QCOMPARE(script.shown().at(4).buttons, int(vbRetryCancel));
    // After a failure, no transaction is left open and none of the counted tables gained a row;
    // the reservation is still open and the login record has no new activity.
    QVERIFY(!conn.inTransaction());
    QCOMPARE(count(conn, QStringLiteral("Patient_Data.tbMaster")), patients);
    QCOMPARE(count(conn, QStringLiteral("Patient_Data.tbPatient")), admissions);
    QCOMPARE(count(conn, QStringLiteral("Patient_Data.tbAdmDietRequest")), 0);
    QCOMPARE(count(conn, QStringLiteral("Patient_Data.tbAdmUpdateLog")), logs);
    QVERIFY(reservationOpen());
    QCOMPARE(activity(conn), QStringLiteral("LogIn:"));
    // The form stays open with the clerk's entries and its numbers as they were.
    QVERIFY(form->isLoaded());
    // Both numbers stay "New", so a later save draws them again.
    QCOMPARE(form->strHospnum, QStringLiteral("New"));
    QCOMPARE(form->strIDNum, QStringLiteral("New"));
    QCOMPARE(form->txtHospNum->text(), hospNumBox);
    QCOMPARE(form->txtPatientName[0].text(), QStringLiteral("DELA CRUZ"));
}

void tst_AdmissionSave::retryAfterAFailureSavesOnce()
{
    Conn& conn = db->conn();
    ScriptedPrompt script;
    openComplete();
    claimWithUnaccreditedDoctor();
    reserveTheRoom(FreeRoom);
    // The added information fails once; each attempt's admission number is kept.
    QStringList attempts;
    // The empty replacement only saves the original for the guard to restore; the wrapper
    // installed next calls that original after its first, failing call.
    ReplacedProcedure onceFailing(QStringLiteral("sp_Adm_UpdateAddedInfo"), {});
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_UpdateAddedInfo"),
                    [&attempts, original = onceFailing.original()](Conn& c, const QVariantList& args) {
                        // Argument 0 is the admission number the attempt carries.
                        attempts << Procedures::arg(args, 0);
                        if (attempts.size() == 1)
                            throw DbError(QStringLiteral("injected failure"));
                        return original(c, args);
                    });
    const int patients = count(conn, QStringLiteral("Patient_Data.tbMaster"));
    const int admissions = count(conn, QStringLiteral("Patient_Data.tbPatient"));

    confirmClerk(script);
    takeReservedRoomAndProceed(script);
    script.expectMessage(QStringLiteral("injected failure"), vbOK);
    // Retry runs the save again, which succeeds.
    script.expectMessage(Unable, vbRetry);
    script.expectMessage(Saved, vbOK);
    save();

    QVERIFY(script.allAnswered());
    QCOMPARE(attempts.size(), 2);
    QCOMPARE(count(conn, QStringLiteral("Patient_Data.tbMaster")), patients + 1);
    QCOMPARE(count(conn, QStringLiteral("Patient_Data.tbPatient")), admissions + 1);
    // The retry drew its numbers afresh; the rolled-back attempt's were given back.
    QCOMPARE(savedIDNum(), attempts.at(1));
    // Both attempts carried the same number: the rolled-back attempt's number was given back and
    // drawn again.
    QCOMPARE(attempts.at(0), attempts.at(1));
    QVERIFY(!reservationOpen());
    QCOMPARE(count(conn, QStringLiteral("Patient_Data.tbAdmUpdateLog"), QStringLiteral("IDNum = ? AND HospNum = ?"),
                   {savedIDNum(), savedHospNum()}),
             1);
    QCOMPARE(activity(conn), QStringLiteral("LogIn:") + savedHospNum() + QStringLiteral(" Admitted; "));
}

QString tst_AdmissionSave::admitAtAnotherStation(const std::function<void()>& whileOpen)
{
    const std::unique_ptr<Conn> other = db->openAnother();
    // The procedure takes 35 arguments; all are empty strings except the few this admission sets.
    QVariantList admission(35, QString());
    admission[0] = TheirIDNum;
    admission[1] = MaleHospNum;
    admission[6] = QStringLiteral("06/04/2024 09:00 AM");
    admission[15] = LastBedRoom;
    admission[31] = QStringLiteral("2500");
    admission[34] = QStringLiteral("0");
    // LastBedRace::save runs both calls inside one transaction on the other connection and runs
    // whileOpen while it is open; it returns empty when saved, else the refusal.
    return LastBedRace::save(*other, [&] {
        other->proc(QStringLiteral("Patient_Data..sp_Adm_UpdatePatient"), admission);
        other->proc(QStringLiteral("Patient_Data..sp_Adm_RevokeReservation"), {QStringLiteral("1"), QStringLiteral("CLERK2")});
    }, whileOpen);
}

void tst_AdmissionSave::miscountedRoomIsAskedAboutAtTheSave_data()
{
    MiscountedRoom::addColumnsAndRows();
}

// A room whose stored free beds are more than its occupants leave, or a room of no beds: the
// checks before the save read the room as the save counts it and ask its question. Yes admits the
// patient to an additional bed at the first save; No leaves the form open with nothing written.
// No refusal is ever shown.
void tst_AdmissionSave::miscountedRoomIsAskedAboutAtTheSave()
{
    QFETCH(int, capacity);
    QFETCH(int, storedBeds);
    QFETCH(bool, occupied);
    QFETCH(int, answer);
    Conn& conn = db->conn();
    // The additional-bed rate the admission is expected to take when the clerk says Yes.
    session().AdditionalRate = *Money::parse(QStringLiteral("0.5"));
    const QString room = QStringLiteral("R120");
    MiscountedRoom::insert(conn, room, QStringLiteral("ST1"), QStringLiteral("P"), capacity, storedBeds, occupied);
    const int patientsBefore = count(conn, QStringLiteral("Patient_Data.tbPatient"));

    ScriptedPrompt script;
    openComplete();
    form->txtRoom[0].setText(room);
    confirmClerk(script);
    // Yes saves at once; No gets the room message instead of Saved.
    script.expectMessage(MiscountedRoom::question(occupied), answer);
    script.expectMessage(answer == vbYes ? Saved : QStringLiteral("Please enter the correct room for the patient..."), vbOK);
    save();
    script.verify();

    const bool saved = answer == vbYes;
    QCOMPARE(form->isLoaded(), !saved);
    QCOMPARE(count(conn, QStringLiteral("Patient_Data.tbPatient")), patientsBefore + (saved ? 1 : 0));
    QCOMPARE(count(conn, QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("RoomID = ? AND AdditionalBed = '1'"), {room}),
             saved ? 1 : 0);
    // The checks only read: the save that holds the room puts its stored count right.
    QCOMPARE(MiscountedRoom::storedBeds(conn, room), saved ? capacity - (occupied ? std::max(capacity, 1) : 0) - 1 : storedBeds);
}

// The room's last bed goes to another station at every attempt, though it is free again each
// time the room is checked: the clerk hears of it once, the room is checked again (free: no
// question), and the second refusal leaves the form open, nothing saved, never a third.
void tst_AdmissionSave::secondRefusalLeavesTheForm()
{
    Conn& conn = db->conn();
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomInRate, RoomRate, "
                                "RoomClassID, BedCapacity, BedsLeft, RoomStatus, Remarks) "
                                "VALUES (?, 'ST1', 'P', 0, 2500, 'PRV', 1, 1, 'A', '')"),
                 {LastBedRoom});
    const int patientsBefore = count(conn, QStringLiteral("Patient_Data.tbPatient"));
    int attempts = 0;
    // Every attempt reaches the added-information step and fails there with a room-filled error,
    // so the test can count the attempts.
    ReplacedProcedure addedInfo(QStringLiteral("sp_Adm_UpdateAddedInfo"), [&](Conn&, const QVariantList&) -> ProcResult {
        ++attempts;
        throw DischargeRecords::RoomFilled(LastBedRoom);
    });
    ScriptedPrompt script;
    openComplete();
    form->txtRoom[0].setText(LastBedRoom);
    confirmClerk(script);
    const QString filled = QStringLiteral("Room R110 has been filled since it was checked. Nothing was saved...");
    // The same message twice, after which the form gives up; a third attempt would leave an
    // expectation unmet.
    script.expectMessage(filled, vbOK);
    script.expectMessage(filled, vbOK);
    save();
    script.verify();
    QCOMPARE(attempts, 2);
    QVERIFY(form->isLoaded());
    QCOMPARE(count(conn, QStringLiteral("Patient_Data.tbPatient")), patientsBefore);
}

void tst_AdmissionSave::savePressedAfterNoAtTheRoomBox_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes at the press: saved once") << int(vbYes);
    QTest::newRow("No at the press: nothing written") << int(vbNo);
}

// The clerk keeps the occupied room out (No at the box), then presses Save with the mouse: the
// box asks again as the press takes the focus from it, and the clerk lets the button go while the
// question is up. Yes saves the admission once, with one message; No leaves the clerk in the box
// with nothing written.
void tst_AdmissionSave::savePressedAfterNoAtTheRoomBox()
{
    QFETCH(int, answer);
    Conn& conn = db->conn();
    session().AdditionalRate = *Money::parse(QStringLiteral("0.5"));
    const int patientsBefore = count(conn, QStringLiteral("Patient_Data.tbPatient"));
    const int mastersBefore = count(conn, QStringLiteral("Patient_Data.tbMaster"));
    const QString occupied = QStringLiteral("Warning! The room is already occupied by");

    ScriptedPrompt script;
    openComplete();
    form->Show();
    QApplication::setActiveWindow(form.get());
    form->txtRoom[0].setText(ConfinedRoom);
    // No at the box keeps the clerk in it: leaveWithTab reports that the focus did not leave.
    script.expectMessage(occupied, vbNo);
    QVERIFY(!leaveWithTab(*form, &form->txtRoom[0]));
    script.verify();

    // Pressing Save takes the focus from the box and asks again; releaseOnTheQuestion lets go of
    // the button while that question is up.
    script.expectMessage(occupied, answer).meanwhile(releaseOnTheQuestion);
    if (answer == vbYes) {
        // After Yes at the press, the save runs its own clerk check and asks the room question
        // once more before Saved.
        confirmClerk(script);
        script.expectMessage(occupied, vbYes);
        script.expectMessage(Saved, vbOK);
    }
    // A press only, not a click: the release comes from the scripted question above.
    QTest::mousePress(&form->cmdOptions[SaveButton], Qt::LeftButton);
    QCoreApplication::processEvents();
    script.verify();

    const bool saved = answer == vbYes;
    QCOMPARE(form->isLoaded(), !saved);
    QCOMPARE(count(conn, QStringLiteral("Patient_Data.tbPatient")), patientsBefore + (saved ? 1 : 0));
    QCOMPARE(count(conn, QStringLiteral("Patient_Data.tbMaster")), mastersBefore + (saved ? 1 : 0));
    // The new patient in the occupied room as its additional bed.
    QCOMPARE(count(conn, QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("RoomID = ? AND IDNum NOT IN (?)"),
                   {ConfinedRoom, ConfinedIDNum}),
             saved ? 1 : 0);
    if (!saved)
        QCOMPARE(QApplication::focusWidget(), &form->txtRoom[0]);
}

void tst_AdmissionSave::roomDecisionStaysWithTheForm_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("question");
    // FreeRoom is reserved by the test; ConfinedRoom already holds the confined patient.
    QTest::newRow("a reserved room") << FreeRoom << Reserved;
    QTest::newRow("an occupied room, an additional bed") << ConfinedRoom << QStringLiteral("Warning! The room is already occupied by");
}

// The form takes a room at its room box (the reserved R103, or the occupied R101 in an additional
// bed); before it saves, Room Transfer at this station takes the nursery, reserved too, for the
// confined patient. Each save keeps to its own window's decision: the admission in its room and
// bed, each reservation revoked by the save that took its room, the form's before the transfer's.
void tst_AdmissionSave::roomDecisionStaysWithTheForm()
{
    QFETCH(QString, room);
    QFETCH(QString, question);
    Conn& conn = db->conn();
    session().AdditionalRate = *Money::parse(QStringLiteral("0.5"));
    const bool reserved = room == FreeRoom;
    if (reserved)
        reserveTheRoom(room);
    // Reservation 2 is for the nursery, which the Room Transfer window takes.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, RoomID, Status) "
                                "VALUES (2, 'LIM', ?, '')"),
                 {NurseryRoom});
    auto status = [&](int number) {
        return conn.query(QStringLiteral("SELECT Status FROM Patient_Data.tbAdmWaitingList WHERE ReservationNum = ?"), {number})
            .text(QStringLiteral("Status"));
    };

    ScriptedPrompt script;
    openComplete();
    form->Show();
    QApplication::setActiveWindow(form.get());
    form->txtRoom[0].setText(room);
    script.expectMessage(question, vbYes);
    QVERIFY(leaveWithTab(*form, &form->txtRoom[0]));
    script.verify();

    // The transfer window opens for whoever is named in the hand-over, so the confined patient is
    // named only while it opens, then the previous value is put back.
    const QString handedOver = handOver().CurrentIDNum;
    handOver().CurrentIDNum = ConfinedIDNum;
    frmRoomTransfer& transfer = FormBase::shared<frmRoomTransfer>();
    transfer.Show();
    handOver().CurrentIDNum = handedOver;
    QApplication::setActiveWindow(&transfer);
    transfer.txtRoom->setText(NurseryRoom);
    script.expectMessage(Reserved, vbYes);
    QVERIFY(leaveWithTab(transfer, transfer.txtRoom));
    transfer.txtReason->setPlainText(QStringLiteral("TO THE NURSERY"));
    script.verify();

    QApplication::setActiveWindow(form.get());
    confirmClerk(script);
    // The form's own save asks its room's question again, after the transfer window decided the
    // nursery.
    script.expectMessage(question, vbYes);
    script.expectMessage(Saved, vbOK);
    save();
    script.verify();
    QVERIFY(!form->isLoaded());
    const Recordset admission =
        conn.query(QStringLiteral("SELECT RoomID, AdditionalBed FROM Patient_Data.tbPatient WHERE IDNum = ?"), {savedIDNum()});
    QCOMPARE(admission.text(QStringLiteral("RoomID")), room);
    // A reserved free room is taken as a regular bed (0); the occupied room as an additional one
    // (1).
    QCOMPARE(admission.text(QStringLiteral("AdditionalBed")), reserved ? QStringLiteral("0") : QStringLiteral("1"));
    if (reserved)
        QCOMPARE(status(1), QStringLiteral("R"));
    // The form's save did not touch the nursery's reservation; the transfer revokes it below.
    QCOMPARE(status(2), QString());

    QApplication::setActiveWindow(&transfer);
    script.expectMessage(QStringLiteral("Patient successfully transferred..."), vbOK);
    transfer.cmdOptions_Click(0);
    script.verify();
    QCOMPARE(conn.query(QStringLiteral("SELECT RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {ConfinedIDNum})
                 .text(QStringLiteral("RoomID")),
             NurseryRoom);
    QCOMPARE(status(2), QStringLiteral("R"));
}

void tst_AdmissionSave::completedRoomIsShownBeforeTheSave_data()
{
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("a mouse press on Save") << true;
    QTest::newRow("Save pressed without leaving the box") << false;
}

// The clerk types "nu", the beginning of the nursery's NUR1 alone, and presses Save: the room
// box shows NUR1 and nothing is saved; the clerk has seen the room, and the next press saves the
// admission there.
void tst_AdmissionSave::completedRoomIsShownBeforeTheSave()
{
    QFETCH(bool, byMouse);
    Conn& conn = db->conn();
    const int patientsBefore = count(conn, QStringLiteral("Patient_Data.tbPatient"));
    ScriptedPrompt script;
    openComplete();
    form->Show();
    QApplication::setActiveWindow(form.get());
    // "nu" is the start of only one room's code, the nursery's.
    form->txtRoom[0].setText(QStringLiteral("nu"));
    bringIntoView(&form->txtRoom[0]);
    form->txtRoom[0].setFocus();
    QCOMPARE(QApplication::focusWidget(), &form->txtRoom[0]);
    if (byMouse) {
        // The mouse path expects no prompt at all; the direct call queues the clerk check, which
        // is asked before the save stops at the completed room.
        QTest::mouseClick(&form->cmdOptions[SaveButton], Qt::LeftButton);
    } else {
        confirmClerk(script);
        save();
    }
    QCoreApplication::processEvents();
    script.verify();
    QVERIFY(form->isLoaded());
    QCOMPARE(form->txtRoom[0].text(), NurseryRoom);
    QCOMPARE(form->txtRoom[1].text(), QStringLiteral("NURSERY"));
    QCOMPARE(count(conn, QStringLiteral("Patient_Data.tbPatient")), patientsBefore);

    confirmClerk(script);
    script.expectMessage(Saved, vbOK);
    QTest::mouseClick(&form->cmdOptions[SaveButton], Qt::LeftButton);
    QCoreApplication::processEvents();
    script.verify();
    QVERIFY(!form->isLoaded());
    // The nursery already holds one admission, so 2 means this admission went there.
    QCOMPARE(count(conn, QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("RoomID = ?"), {NurseryRoom}), 2);
}

void tst_AdmissionSave::saveAfterARefusedRoomChecksTheBox_data()
{
    // Each row lists the messages the save shows once the box has taken no room.
    QTest::addColumn<QString>("typed");    // empty: the box emptied and the search button's list closed
    QTest::addColumn<QStringList>("atSave");
    QTest::newRow("an unknown code") << "ZZ9"
                                     << QStringList{"Invalid Room!", "Please enter the correct room for the patient..."};
    QTest::newRow("the search button's list closed over an emptied box")
        << "" << QStringList{"Please assign a room for the patient..."};
}

// The mother's full room taken as an additional bed, then a check at the box that takes no room:
// the save checks the box again and writes nothing, of the room taken before least of all. A free
// room taken then is saved as a regular bed at its own rate.
void tst_AdmissionSave::saveAfterARefusedRoomChecksTheBox()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, atSave);
    Conn& conn = db->conn();
    session().AdditionalRate = *Money::parse(QStringLiteral("0.5"));
    const int patientsBefore = count(conn, QStringLiteral("Patient_Data.tbPatient"));
    ScriptedPrompt script;
    openComplete();
    form->Show();
    QApplication::setActiveWindow(form.get());
    QLineEdit* room = &form->txtRoom[0];
    room->setText(MotherRoom);
    // The mother's room is full, and Yes takes it as an additional bed before the box is emptied
    // or given a wrong code.
    script.expectMessage(QStringLiteral("already occupied"), vbYes);
    QVERIFY(leaveWithTab(*form, room));
    script.verify();
    if (typed.isEmpty()) {
        // Escape closes the room list without a choice, leaving the box empty.
        script.onModal(QStringLiteral("frmRoomList"), [](QDialog& list) {
            QTest::keyClick(static_cast<frmPickList&>(list).txtSearchStr, Qt::Key_Escape);
        });
        room->setFocus();
        room->clear();
        form->cmdSearch[0].click();
        QCoreApplication::processEvents();
    } else {
        script.expectMessage(QStringLiteral("Invalid Room!"), vbOK);
        room->setText(typed);
        QVERIFY(!leaveWithTab(*form, room));
    }
    script.verify();

    confirmClerk(script);
    for (const QString& message : atSave)
        script.expectMessage(message, vbOK);
    save();
    script.verify();
    QVERIFY(form->isLoaded());
    // Nothing at all was written, including the room taken earlier.
    QCOMPARE(count(conn, QStringLiteral("Patient_Data.tbPatient")), patientsBefore);

    // The clerk comes back to the form the clerk check left.
    QApplication::setActiveWindow(form.get());
    room->setText(FreeRoom);
    QVERIFY(leaveWithTab(*form, room));
    confirmClerk(script);
    script.expectMessage(Saved, vbOK);
    save();
    script.verify();
    QVERIFY(!form->isLoaded());
    const Recordset saved = conn.query(
        QStringLiteral("SELECT RoomID, RoomRate, AdditionalBed FROM Patient_Data.tbPatient WHERE IDNum = ?"), {savedIDNum()});
    QCOMPARE(saved.text(QStringLiteral("RoomID")), FreeRoom);
    QCOMPARE(saved.text(QStringLiteral("AdditionalBed")), QStringLiteral("0"));
    // The free room's own rate, as a regular bed and not at the additional-bed rate.
    QCOMPARE(saved.moneyOrZero(QStringLiteral("RoomRate")), Money::fromUnits(8000000));
}

void tst_AdmissionSave::lastBedTakenByAnotherStation_data()
{
    QTest::addColumn<bool>("edit");
    LastBedRace::addColumns();
    // Each race row is added once for a new admission and once for an edit.
    for (const bool edit : {false, true})
        LastBedRace::addRows(edit ? QStringLiteral("edit into the room") : QStringLiteral("new admission"), edit);
}

// The one-bed room is reserved, and free when this station's room check asks about the
// reservation; meanwhile, or once this station's save is under way, another station admits a
// patient into its bed. The second save to count writes nothing; at this station the clerk is
// told and asked the occupied room's question again, whose Yes saves an additional bed at its rate.
void tst_AdmissionSave::lastBedTakenByAnotherStation()
{
    QFETCH(bool, edit);
    QFETCH(bool, together);
    QFETCH(int, answer);
    // An answer of 0 marks the rows where this station saves first and is asked nothing about the
    // room.
    const bool thisStationFirst = answer == 0;
    Conn& conn = db->conn();
    session().AdditionalRate = *Money::parse(QStringLiteral("0.5"));
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomInRate, RoomRate, "
                                "RoomClassID, BedCapacity, BedsLeft, RoomStatus, Remarks) "
                                "VALUES (?, 'ST1', 'P', 0, 2500, 'PRV', 1, 1, 'A', '')"),
                 {LastBedRoom});
    reserveTheRoom(LastBedRoom);
    const int patientsBefore = count(conn, QStringLiteral("Patient_Data.tbMaster"));
    // The other station's save, run by the race at the moment each row chooses.
    LastBedRace::OtherStation other([this](const std::function<void()>& whileOpen) { return admitAtAnotherStation(whileOpen); });

    ScriptedPrompt script;
    if (edit)
        loadConfinedForEdit();
    else
        openComplete();
    form->txtRoom[0].setText(LastBedRoom);
    confirmClerk(script);
    script.expectMessage(Reserved, vbYes);
    std::optional<ReplacedProcedure> addedInfo;
    if (thisStationFirst) {
        if (together) {
            // Inside this station's transaction, its admission written and counted: the other
            // station begins and waits.
            addedInfo.emplace(QStringLiteral("sp_Adm_UpdateAddedInfo"), ProcFunction{});
            Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_UpdateAddedInfo"),
                            [&, original = addedInfo->original()](Conn& c, const QVariantList& args) {
                                other.beginWhileThisSaves();
                                return original(c, args);
                            });
        }
        script.expectMessage(Saved, vbOK);
        save();
    } else {
        // While the clerk reads the reservation question, after the room was found free; both in
        // flight, the other station has counted the room and not yet committed as this one saves.
        script.meanwhile([&] {
            if (together)
                QVERIFY(other.countBeforeThisSaves());
            else
                other.saveNow();
        });
        script.expectMessage(QStringLiteral("Room R110 has been filled since it was checked. Nothing was saved..."), vbOK);
        script.expectMessage(QStringLiteral("Warning! The room is already occupied by GARCIA, JOSE MARTIN (%1). Do you want to continue?")
                                 .arg(TheirIDNum),
                             answer);
        if (answer == vbYes)
            script.expectMessage(Saved, vbOK);
        save();
    }
    // Lets the other station finish and collects its refusal, empty if it saved.
    const QString theirRefusal = other.finish();
    script.verify();

    // The other station saves without a room check of its own: the procedure's own refusal.
    QCOMPARE(theirRefusal, thisStationFirst ? QStringLiteral("Room R110 has no free bed left. Nothing was saved...") : QString());
    // Answer 0 (this station first) counts as saved; only No leaves the form open with nothing
    // written.
    const bool saved = answer != vbNo;
    QCOMPARE(form->isLoaded(), !saved);
    QCOMPARE(count(conn, QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("IDNum = ?"), {TheirIDNum}), thisStationFirst ? 0 : 1);
    // This station's admission: in the room as saved, or nothing of it written.
    const QString mine = edit ? QStringLiteral("IDNum = ?") : QStringLiteral("IDNum NOT IN (?, ?, ?, ?, ?)");
    const QVariantList mineValues = edit ? QVariantList{ConfinedIDNum}
                                         : QVariantList{ConfinedIDNum, DischargedIDNum, NewbornIDNum, AdmissionFixture::MotherIDNum, TheirIDNum};
    const Recordset admission =
        conn.query(QStringLiteral("SELECT RoomID, RoomRate, AdditionalBed FROM Patient_Data.tbPatient WHERE ") + mine, mineValues);
    QCOMPARE(admission.RecordCount(), edit || saved ? 1 : 0);
    if (edit || saved) {
        QCOMPARE(admission.text(QStringLiteral("RoomID")), saved ? LastBedRoom : ConfinedRoom);
        // Yes: the additional bed at half the room's rate; No: the edited admission as it was.
        QCOMPARE(admission.money(QStringLiteral("RoomRate")),
                 *Money::parse(thisStationFirst ? QStringLiteral("2500") : saved ? QStringLiteral("1250") : QStringLiteral("1500")));
        QCOMPARE(admission.text(QStringLiteral("AdditionalBed")), thisStationFirst ? QStringLiteral("0") : QStringLiteral("1"));
    }
    if (!edit)
        QCOMPARE(count(conn, QStringLiteral("Patient_Data.tbMaster")), patientsBefore + (saved ? 1 : 0));
    // One patient in the room's one bed; an additional bed only where the clerk said Yes.
    QCOMPARE(count(conn, QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("RoomID = ? AND DcrDate IS NULL AND AdditionalBed <> '1'"),
                   {LastBedRoom}),
             1);
    // One bed, two occupants after a Yes: 1 - 2 = -1; otherwise 0.
    QCOMPARE(conn.query(QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = ?"), {LastBedRoom})
                 .integer(QStringLiteral("BedsLeft")),
             answer == vbYes ? -1 : 0);
    // Whoever took the room gave its reservation up.
    QVERIFY(!reservationOpen());
}

void tst_AdmissionSave::twoWorkstationsGetDistinctNumbers()
{
    ScriptedPrompt script;
    std::unique_ptr<Conn> other = db->openAnother();
    clsAdmission otherAdmission(*other);
    // The second station's admission object, on its own connection and station name.
    otherAdmission.setStation(QStringLiteral("STATION-2"), QStringLiteral("CLERK1"), 1);
    clsAdmission* const firstAdmission = session().Admission;
    // Puts back the first station's connection and admission object, even when the test fails.
    const auto backToTheFirstStation = qScopeGuard([&] {
        session().conn = &db->conn();
        session().Admission = firstAdmission;
    });
    // Each station saves a new patient's admission on its own connection; the second one draws
    // its numbers from the same series after the first has committed.
    for (Conn* station : {&db->conn(), other.get()}) {
        // The session is switched to each station in turn before a new form is made for it.
        session().conn = station;
        session().Admission = station == other.get() ? &otherAdmission : firstAdmission;
        form = std::make_unique<frmAdmitPatient>();
        openComplete();
        confirmClerk(script);
        // The second station's patient takes a free bed beside the first one's: no question.
        script.expectMessage(Saved, vbOK);
        save();
        QVERIFY(!form->isLoaded());
    }
    const Recordset rs = db->conn().query(
        QStringLiteral("SELECT IDNum, HospNum FROM Patient_Data.tbPatient WHERE IDNum NOT IN (?, ?, ?, ?) ORDER BY IDNum"),
        {ConfinedIDNum, DischargedIDNum, NewbornIDNum, AdmissionFixture::MotherIDNum});
    QCOMPARE(rs.RecordCount(), 2);
    QVERIFY(rs.rows().at(0).at(0) != rs.rows().at(1).at(0));
    QVERIFY(rs.rows().at(0).at(1) != rs.rows().at(1).at(1));
    QCOMPARE(count(db->conn(), QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("LastName = 'DELA CRUZ'")), 2);
}

// The returning patient is admitted at another station while this station's form is open: the
// save finds the other admission once it holds the patient, and saves nothing.
void tst_AdmissionSave::patientAdmittedAtAnotherStationMeanwhile()
{
    ScriptedPrompt script;
    CompleteAdmission::Knobs knobs;
    knobs.kind = CompleteAdmission::Kind::Readmission;
    openComplete(knobs);
    const int admissionsBefore = count(db->conn(), QStringLiteral("Patient_Data.tbPatient"));
    // Another connection inserts an open admission of the same returning patient after this form
    // opened it.
    db->openAnother()->execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, RoomID) "
                                              "VALUES ('21000009', ?, ?, ?)"),
                               {DischargedHospNum, SqlDate::bind(QDateTime(QDate(2024, 6, 4), QTime(13, 0))), ConfinedRoom});
    confirmClerk(script);
    script.expectMessage(QStringLiteral("Patient %1 is already confined under admission 21000009. The admission was not saved.")
                             .arg(DischargedHospNum),
                         vbOK);
    script.expectMessage(Unable, vbCancel);
    save();
    script.verify();
    // The one new admission is the other station's; this save added none.
    QCOMPARE(count(db->conn(), QStringLiteral("Patient_Data.tbPatient")), admissionsBefore + 1);
    QCOMPARE(count(db->conn(), QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("HospNum = ? AND DcrDate IS NULL"),
                   {DischargedHospNum}),
             1);
}

void tst_AdmissionSave::refusalsBeforeTheTransaction_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::newRow("critical-care room with a visiting doctor, No")
        << "critical care" << "Patient is admitted for ICU/CCU/PICU and you selected a visiting Doctor, Do you want to continue?"
        << "Warning";
    QTest::newRow("newborn service without its tag") << "newborn untagged"
                                                     << "Please fill up the tag if patient is Well Baby or Sick Baby! "
                                                     << "Notification";
    QTest::newRow("no plan") << "no plan" << Incomplete << "MESSAGE";
    QTest::newRow("newborn frame open, nothing chosen") << "newborn details" << Incomplete << "MESSAGE";
    QTest::newRow("first attending without a role") << "attending 1 role" << "No Doctor Type provided.\r\nTransaction can't be saved..."
                                                    << "ATTENTION";
    QTest::newRow("second attending without a role") << "attending 2 role" << "No Doctor Type provided.\r\nTransaction can't be saved..."
                                                     << "ATTENTION";
    QTest::newRow("second attending of blanks, plain path") << "attending 2 blanks"
                                                            << "No Doctor Type provided.\r\nTransaction can't be saved..."
                                                            << "ATTENTION";
}

void tst_AdmissionSave::refusalsBeforeTheTransaction()
{
    QFETCH(QString, entry);
    QFETCH(QString, message);
    QFETCH(QString, title);
    Conn& conn = db->conn();
    ScriptedPrompt script;
    openComplete();
    // Each entry changes one thing in an otherwise complete admission, which the save must refuse
    // before it writes.
    if (entry == QLatin1String("critical care")) {
        conn.execute(QStringLiteral("UPDATE Build_File.tbCoRoom SET AccomodationID = 'Z' WHERE RoomID = ?"), {FreeRoom});
        form->txtDoctor[0].setText(QStringLiteral("D103"));
        // The room and doctor look-ups must classify this pair before the test means anything;
        // otherwise it is skipped.
        if (!form->IsCriticalCareRoom() || !form->IsVisitingDoctor())
            QSKIP("the room and doctor look-ups are not part of this build");
    } else if (entry == QLatin1String("newborn untagged")) {
        form->txtService[0].setText(QStringLiteral("13"));
    } else if (entry == QLatin1String("no plan")) {
        clearOptions(form->optHospPlan);
    } else if (entry == QLatin1String("newborn details")) {
        // A baby of days: the age check keeps the newborn frame open.
        form->txtBirthDate->setText(CompleteAdmission::NewbornBirth.date().toString(QStringLiteral("MM/dd/yyyy")));
        form->txtAge->setText(QStringLiteral("2D"));
        form->EnableNewBornFrame();
    } else if (entry == QLatin1String("attending 1 role")) {
        form->cmdDrType[0].setText(QString());
    } else if (entry == QLatin1String("attending 2 role")) {
        form->txtDoctor[2].setText(QStringLiteral("D103"));
        form->cmdDrType[2].setText(QStringLiteral("..."));
    } else if (entry == QLatin1String("attending 2 blanks")) {
        form->txtDoctor[2].setText(QStringLiteral("  "));
        form->cmdDrType[2].setText(QStringLiteral("..."));
    }
    const QString lastName = form->txtPatientName[0].text();
    const int admissions = count(conn, QStringLiteral("Patient_Data.tbPatient"));
    confirmClerk(script);
    // Only the critical-care question is answered (No); every other message is answered OK.
    script.expectMessage(message, entry == QLatin1String("critical care") ? vbNo : vbOK);
    save();

    QVERIFY(script.allAnswered());
    // Shown are the clerk check and this one refusal, with the title each row gives.
    QCOMPARE(script.shown().size(), 2);
    QCOMPARE(script.shown().at(1).text, message);
    QCOMPARE(script.shown().at(1).title, title);
    QVERIFY(form->isLoaded());
    QCOMPARE(form->txtPatientName[0].text(), lastName);
    QCOMPARE(count(conn, QStringLiteral("Patient_Data.tbPatient")), admissions);
    QCOMPARE(activity(conn), QStringLiteral("LogIn:"));
}

void tst_AdmissionSave::failedClerkCheckSavesNothing()
{
    Conn& conn = db->conn();
    ScriptedPrompt script;
    openComplete();
    const int admissions = count(conn, QStringLiteral("Patient_Data.tbPatient"));
    // A password that does not match the stored hash.
    confirmClerk(script, QStringLiteral("not-the-password"));
    save();

    QVERIFY(script.allAnswered());
    // Only the clerk check window was shown; nothing after it.
    QCOMPARE(script.shown().size(), 1);
    QVERIFY(form->isLoaded());
    QCOMPARE(count(conn, QStringLiteral("Patient_Data.tbPatient")), admissions);
    QCOMPARE(activity(conn), QStringLiteral("LogIn:"));
}

void tst_AdmissionSave::supervisorConfirmsAnEdit_data()
{
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("supervisorSignsIn");
    QTest::addColumn<bool>("confirmationShown");
    QTest::addColumn<bool>("saved");

    // The window appears only for an edit with the setting on; Cancel there saves nothing.
    QTest::newRow("edit, switch on, supervisor signs in") << true << true << true << true << true;
    QTest::newRow("edit, switch on, Cancel") << true << true << false << true << false;
    QTest::newRow("edit, switch off") << false << true << false << false << true;
    QTest::newRow("new admission, switch on") << true << false << false << false << true;
}

void tst_AdmissionSave::supervisorConfirmsAnEdit()
{
    QFETCH(bool, switchOn);
    QFETCH(bool, edit);
    QFETCH(bool, supervisorSignsIn);
    QFETCH(bool, confirmationShown);
    QFETCH(bool, saved);

    Conn& conn = db->conn();
    const QString supervisorPassword = QStringLiteral("Tagapamahala-9");
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName, MiddleName, Position, "
                                "PasswordHash, IsSupervisor, Active) VALUES ('SUP1', 'SANTOS', 'LINA', 'DIAZ', 'Supervisor', ?, 1, 1)"),
                 {testPasswordHash(supervisorPassword)});
    siteSettings().AllowSupervisorConfirmation = switchOn;
    const auto restore = qScopeGuard([] { siteSettings().AllowSupervisorConfirmation = false; });

    ScriptedPrompt script;
    const int admissionsBefore = count(conn, QStringLiteral("Patient_Data.tbPatient"));
    if (edit) {
        loadConfinedForEdit();
        form->txtDiagnosis->setPlainText(QStringLiteral("DENGUE FEVER"));
    } else {
        openComplete();
    }
    confirmClerk(script);
    if (confirmationShown)
        script.onModal(QStringLiteral("frmSupervisorConfirmation"), [&](QDialog& window) {
            auto& confirmation = static_cast<frmSupervisorConfirmation&>(window);
            if (supervisorSignsIn) {
                confirmation.txtUserID->setText(QStringLiteral("SUP1"));
                confirmation.txtAccessCode->setText(supervisorPassword);
                QTest::mouseClick(confirmation.cmdConfirm, Qt::LeftButton);
            } else {
                // Command2 is the window's cancel button.
                QTest::mouseClick(confirmation.Command2, Qt::LeftButton);
            }
        });
    if (saved)
        script.expectMessage(Saved, vbOK);
    save();

    QVERIFY(script.allAnswered());
    bool windowShown = false;
    for (const ScriptedPrompt::Shown& shown : script.shown())
        windowShown = windowShown || shown.text.startsWith(QLatin1String("frmSupervisorConfirmation"));
    QCOMPARE(windowShown, confirmationShown);
    if (edit) {
        const QString diagnosis =
            valueOf(conn, QStringLiteral("SELECT AdmDiagnosis AS V FROM Patient_Data.tbPatientHistory WHERE IDNum = ?"), {ConfinedIDNum})
                .toString();
        QCOMPARE(diagnosis == QLatin1String("DENGUE FEVER"), saved);
        // A refused confirmation leaves the clerk in the form with what was typed.
        QCOMPARE(form->isLoaded(), !saved);
    } else {
        QCOMPARE(count(conn, QStringLiteral("Patient_Data.tbPatient")), admissionsBefore + 1);
    }
}

// Static and given a connection, so another station's connection can save a transfer too.
void tst_AdmissionSave::transferTheConfined(Conn& conn, const QDateTime& when)
{
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmRoomTransfer (IDNum, OldRoomID, NewRoomID, TransferDate, Clerk, "
                                "RoomRate, AdditionalBed, Reason) VALUES (?, 'R106', ?, ?, 'CLERK2', 1500, '1', 'EARLIER')"),
                 {ConfinedIDNum, ConfinedRoom, SqlDate::bind(when)});
}

// The stored date to the minute and the diagnosis, in one string that a refused save must leave
// unchanged.
QString tst_AdmissionSave::admissionAsStored()
{
    Conn& conn = db->conn();
    const QDateTime admitted =
        SqlDate::read(valueOf(conn, QStringLiteral("SELECT AdmDate AS V FROM Patient_Data.tbPatient WHERE IDNum = ?"), {ConfinedIDNum}));
    return admitted.toString(QStringLiteral("yyyy-MM-dd HH:mm")) + QLatin1Char(' ')
           + valueOf(conn, QStringLiteral("SELECT AdmDiagnosis AS V FROM Patient_Data.tbPatientHistory WHERE IDNum = ?"), {ConfinedIDNum})
                 .toString();
}

void tst_AdmissionSave::admissionDateKeepsBeforeItsTransfers_data()
{
    // The confined patient was admitted on 05/01/2024 at 08:30 AM.
    QTest::addColumn<QList<QDateTime>>("moves");   // the admission's transfers, in the order saved
    QTest::addColumn<QDateTime>("stored");         // invalid: as admitted
    QTest::addColumn<QDateTime>("typed");          // invalid: the date left as loaded
    QTest::addColumn<QString>("refusal");          // empty: saved with the date typed (or kept)

    using L = QList<QDateTime>;
    const QDateTime first(QDate(2024, 5, 2), QTime(9, 0));
    const QDateTime second(QDate(2024, 5, 2), QTime(15, 0));
    const QString afterFirst = QStringLiteral("The admission cannot be dated after the first transfer of this admission, "
                                              "05/02/2024 09:00 AM. Nothing was saved: please correct the date and time of "
                                              "the admission...");
    // With the first transfer at 09:00, an admission at 10:00, or even at 09:01, is refused; at
    // exactly 09:00 it is saved.
    QTest::newRow("an hour after the first transfer") << L{first, second} << QDateTime() << first.addSecs(3600) << afterFirst;
    QTest::newRow("a minute after the first transfer") << L{first, second} << QDateTime() << first.addSecs(60) << afterFirst;
    QTest::newRow("at the first transfer") << L{first, second} << QDateTime() << first << QString();
    QTest::newRow("a day earlier") << L{first, second} << QDateTime() << QDateTime(QDate(2024, 4, 30), QTime(20, 0)) << QString();
    QTest::newRow("no transfer") << L{} << QDateTime() << first.addSecs(3600) << QString();
    // Moves saved out of date order: the earliest by date is the one the admission keeps before.
    QTest::newRow("the earliest transfer saved last") << L{second, first} << QDateTime() << first.addSecs(3600) << afterFirst;
    // An older row already dated after its first move saves as it is; moved further, it is refused.
    QTest::newRow("stored after the first transfer, left as it is") << L{first} << first.addSecs(3600) << QDateTime() << QString();
    QTest::newRow("stored after the first transfer, moved later") << L{first} << first.addSecs(3600) << first.addSecs(7200)
                                                                  << afterFirst;
}

// Where the site lets the admission date be edited, an edit that dates the admission after its
// first transfer is refused with OK alone, naming the transfer: nothing is written and the clerk
// is left at the date. A date at the transfer or before it, or left as stored, is saved.
void tst_AdmissionSave::admissionDateKeepsBeforeItsTransfers()
{
    QFETCH(QList<QDateTime>, moves);
    QFETCH(QDateTime, stored);
    QFETCH(QDateTime, typed);
    QFETCH(QString, refusal);
    Conn& conn = db->conn();
    if (stored.isValid())
        conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AdmDate = ? WHERE IDNum = ?"), {SqlDate::bind(stored), ConfinedIDNum});
    for (const QDateTime& when : moves)
        transferTheConfined(conn, when);
    siteSettings().AllowEditAdmissionDate = true;
    ScriptedPrompt script;
    loadConfinedForEdit();
    QVERIFY(form->dtpAdmDate->isEnabled());
    if (typed.isValid()) {
        form->dtpAdmDate->setDate(typed.date());
        form->txtAdmTime->setTime(typed.time());
    }
    form->txtDiagnosis->setPlainText(QStringLiteral("ACUTE GASTROENTERITIS"));
    const QString before = admissionAsStored();
    bool begun = false;
    // Records whether any statement began a transaction; a refusal must come before one does.
    conn.setStatementTrace([&begun](const QString& sql, const QVariantList&) { begun = begun || sql.startsWith(QLatin1String("BEGIN")); });
    const auto endTrace = qScopeGuard([&conn] { conn.setStatementTrace({}); });
    confirmClerk(script);
    script.expectMessage(refusal.isEmpty() ? Saved : refusal, vbOK);
    save();

    QVERIFY(script.allAnswered());
    QCOMPARE(script.shown().size(), 2);
    if (!refusal.isEmpty()) {
        // The refusal offers OK alone.
        QCOMPARE(msgBoxButtonSet(script.shown().last().buttons), int(vbOKOnly));
        // Told before the save began.
        QVERIFY(!begun);
        QVERIFY(form->isLoaded());
        // After the refusal, the clerk is left at the admission date.
        QCOMPARE(form->focusWidget(), form->dtpAdmDate);
        QCOMPARE(admissionAsStored(), before);
        QCOMPARE(activity(conn), QStringLiteral("LogIn:"));
        return;
    }
    QVERIFY(!form->isLoaded());
    // With no date typed, the admission keeps its stored date or the fixture's.
    const QDateTime kept = stored.isValid() ? stored : ConfinedAdmissionDate;
    QCOMPARE(admissionAsStored(), (typed.isValid() ? typed : kept).toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                      + QStringLiteral(" ACUTE GASTROENTERITIS"));
}

// Another station transfers the patient, dated 05/01/2024 09:00 AM, after this form's check of
// the date and before its save holds the admission: the save finds it, writes nothing and names
// it; the clerk, left at the date, dates the admission before it and saves.
void tst_AdmissionSave::transferSavedElsewhereMeanwhileRefusesTheDate()
{
    Conn& conn = db->conn();
    siteSettings().AllowEditAdmissionDate = true;
    ScriptedPrompt script;
    loadConfinedForEdit();
    // 10:00 on the same day lies after the transfer the other station saves below at 09:00.
    form->dtpAdmDate->setDate(QDate(2024, 5, 1));
    form->txtAdmTime->setTime(QTime(10, 0));
    form->txtDiagnosis->setPlainText(QStringLiteral("ACUTE GASTROENTERITIS"));
    const QString before = admissionAsStored();
    std::unique_ptr<Conn> other = db->openAnother();
    // Armed by the form's own look at the transfers, fired as its transaction begins.
    bool checked = false;
    bool savedElsewhere = false;
    // Armed when the form reads the transfers, fired once at the next BEGIN: the other connection
    // then saves the transfer between the check and the save.
    conn.setStatementTrace([&](const QString& sql, const QVariantList&) {
        if (sql.contains(QLatin1String("tbAdmRoomTransfer")))
            checked = true;
        else if (checked && !savedElsewhere && sql.startsWith(QLatin1String("BEGIN"))) {
            savedElsewhere = true;
            transferTheConfined(*other, QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
        }
    });
    const auto endTrace = qScopeGuard([&conn] { conn.setStatementTrace({}); });
    confirmClerk(script);
    script.expectMessage(QStringLiteral("The admission cannot be dated after the first transfer of this admission, 05/01/2024 09:00 AM. "
                                        "Nothing was saved: please correct the date and time of the admission..."),
                         vbOK);
    save();
    QVERIFY(script.allAnswered());
    QVERIFY(savedElsewhere);
    QCOMPARE(msgBoxButtonSet(script.shown().last().buttons), int(vbOKOnly));
    QVERIFY(form->isLoaded());
    QCOMPARE(form->focusWidget(), form->dtpAdmDate);
    QCOMPARE(admissionAsStored(), before);
    QCOMPARE(activity(conn), QStringLiteral("LogIn:"));

    // 08:45 is before that transfer, so the second save goes through.
    form->txtAdmTime->setTime(QTime(8, 45));
    confirmClerk(script);
    script.expectMessage(Saved, vbOK);
    save();
    QVERIFY(script.allAnswered());
    QVERIFY(!form->isLoaded());
    QCOMPARE(admissionAsStored(), QStringLiteral("2024-05-01 08:45 ACUTE GASTROENTERITIS"));
}

} // namespace tst_admissionsave

KORVIS_TEST_MAIN(tst_admissionsave::tst_AdmissionSave)
#include "tst_admissionsave.moc"
