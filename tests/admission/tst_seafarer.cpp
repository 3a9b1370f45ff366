/*
 * Tests the admission form's seafarer mode against a database session that is rebuilt for every
 * test. init creates that session and seeds the shared fixture rows, the seafarer code tables and
 * a signed-in clerk, installs a fake main window, turns the seafarer switch on, and only then
 * creates `form`. Most tests save a complete member admission through cmdOptions_Click(0), read
 * columns back with storedValue, and then open the admission again in `second`, where shownIn
 * reads what each named control shows. Other tests call the form's seafarer load and save members
 * directly inside a Transaction, or use StoredRows to list the columns an edit changed. Each
 * ScriptedPrompt covers the dialogs that one step is expected to raise, and cleanup unloads both
 * forms before it drops the session.
 */
#include "TestMain.h"
#include "admission/intake/frmAdmitPatient.h"
#include "core/HandOver.h"
#include "core/MainWindowServices.h"
#include "core/Session.h"
#include "core/SessionSettings.h"
#include "core/SiteSettings.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/components/frmUserLogin.h"
#include "platform/sql/Conn.h"
#include "platform/suite/Suite.h"
#include "platform/ui/FieldTable.h"
#include "platform/ui/OptionButtons.h"
#include "AdmissionFixture.h"
#include "AdmissionFormSession.h"
#include "CompleteAdmission.h"
#include "FormDriving.h"
#include "FakeMainWindow.h"
#include "LoggedInUser.h"
#include "ScriptedPrompt.h"
#include "StoredRows.h"
#include "TestPasswords.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace tst_seafarer {

using namespace AdmissionFixture;

namespace {

// The same text is hashed into the clerk's user row by signInClerk and typed into the confirmation
// dialog by confirmClerk, so changing it here keeps both places in step.
const QString ClerkPassword = QStringLiteral("Mabuhay-2024!");
// These are compared character for character with what the form shows: the message after a
// successful save, the message after a saver's error, and the load error for a disembarked date
// the box cannot take.
const QString Saved = QStringLiteral("Admission Successfully Saved.");
const QString Unable = QStringLiteral("Unable to save admission successfully...");
const QString MasterFileError = QStringLiteral("Error loading of master file,Please contact the system administrator for assistance.");
// These are sentinels that storedValue returns, so that a missing row and a NULL column each
// compare differently from an empty stored text.
const QString NoRow = QStringLiteral("<no row>");
const QString Null = QStringLiteral("<null>");
// These are the tab indexes of SeaFarerTab. pagesFollowTheClassAtLoad relies on the pair being 0
// and 1, so that 1 - current always names the other page.
constexpr int MemberPage = 0;
constexpr int EmployeePage = 1;

// The table and column names are pasted into the statement with arg, so they must be valid
// identifiers; only the key is bound as a parameter. The function returns NoRow when nothing
// matches, Null when the column is NULL, and otherwise the column's text.
QString storedValue(Conn& conn, const QString& table, const QString& column, const QString& keyColumn, const QString& key)
{
    // The alias V lets the same two reads below serve any column the caller names.
    const Recordset rs = conn.query(QStringLiteral("SELECT %1 AS V FROM %2 WHERE %3 = ?").arg(column, table, keyColumn), {key});
    if (rs.isEmpty())
        return NoRow;
    return rs.isNull(QStringLiteral("V")) ? Null : rs.value(QStringLiteral("V")).toString();
}

// The table name is pasted in as it stands, and the count is read from the alias N.
int count(Conn& conn, const QString& table)
{
    return conn.query(QStringLiteral("SELECT COUNT(*) AS N FROM ") + table).integer(QStringLiteral("N"));
}

// The seafarer codes the tests choose from.
void insertSeaFarerCodes(Conn& conn)
{
    // The form can only look up names for codes that exist in these tables. DCK/ENG, 01/02, MNL,
    // V001/V002 and B are the codes keyInSeaFarerData and the edit tests use, while CAT, 07, CEB,
    // ZZ, 99 and Q are left out on purpose so that stored codes fall outside the choices.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoSeamanDepartment (DepartmentID, Department) VALUES (?, ?)"),
               {{"DCK", "DECK"}, {"ENG", "ENGINE"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoTrade (TradeID, Trade) VALUES (?, ?)"),
               {{"01", "ABLE SEAMAN"}, {"02", "OILER"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoOffice (OfficeCode, Office) VALUES (?, ?)"),
               {{"MNL", "MANILA HEAD OFFICE"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoVessel (VesselCode, VesselName) VALUES (?, ?)"),
               {{"V001", "MV PACIFIC STAR"}, {"V002", "MV PACIFIC DAWN"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbPHClassification (PHClassCode, PHClassification) VALUES (?, ?)"),
               {{"B", "CLASS B"}});
}

// A dependent registered under a union ID, the next in the register's order.
void registerDependent(Conn& conn, const QString& selvanID, int number, const QVariant& lastName, const QVariant& firstName,
                       const QVariant& middleName, const QString& civilStatus, const QString& relationship)
{
    // The dependent's hospital number is "09" plus the number padded to five digits, so number 3
    // gives 0900003. The birth day is number % 28 + 1, so number 1 gives 2010-03-02 (shown as
    // 03/02/2010) and number 28 wraps back to day 1. The age is always the text "14".
    conn.execute(QStringLiteral("INSERT INTO REGISTER.tbDependent (SelvanID, DependentNum, Hospnum, LastName, FirstName, MiddleName, "
                                "BirthDate, Age, SSSGSISNum, CivilStatus, Relationship) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {selvanID, number, QStringLiteral("09%1").arg(number, 5, 10, QLatin1Char('0')), lastName, firstName, middleName,
                  SqlDate::bind(QDate(2010, 3, number % 28 + 1)), QString::number(14), QStringLiteral("SSS-%1").arg(number),
                  civilStatus, relationship});
}

// The confined patient of the fixture as a union member whose membership lapsed before his
// admission, with vessels, dependents and the admission's seafarer data.
void makeConfinedALapsedMember(Conn& conn)
{
    // This gives the confined patient class M, the union ID SV-1 on the card column and text dates
    // in MM/dd/yyyy form. secondPatientFindsNothingOfTheFirst expects the lapsed mark, Frame31, to
    // be visible once this patient loads.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET PatientType = 'M', CardNumber = 'SV-1', PassportNum = 'P-1', "
                                "SeamansbookNum = 'SIRB-1', CurrentVessel = 'MV OLD', EmbarkedDate = '01/02/2023', "
                                "DisEmbarkedDate = '10/01/2023' WHERE HospNum = ?"),
                 {ConfinedHospNum});
    // UnionMember 'C' is the stored code that savedMemberComesBack_data pairs with the Yes option.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster2 SET VesselID = 'V001', Rating = 'OILER', UnionMember = 'C' "
                                "WHERE HospNum = ?"),
                 {ConfinedHospNum});
    // The register row is keyed by hospital number and carries SV-1. Its first vessel is what
    // fills row 0 of grdVessels on load.
    conn.execute(QStringLiteral("INSERT INTO REGISTER.tbMember (Hospnum, SelvanID, VesselCode1, VesselName1, Agent1, Position1, "
                                "From1, To1) VALUES (?, 'SV-1', 'V001', 'MV PACIFIC STAR', 'OCEANIC', 'OILER', '01/02/2023', "
                                "'10/01/2023')"),
                 {ConfinedHospNum});
    // The grid shows this dependent as "LAST, FIRST MIDDLE", which is the form the test reads back
    // from grdDependents0(0,1).
    registerDependent(conn, QStringLiteral("SV-1"), 1, QStringLiteral("SANTOS"), QStringLiteral("ANA"), QStringLiteral("CRUZ"),
                      QStringLiteral("1"), QStringLiteral("S"));
    // These are the admission's own seafarer columns, keyed by IDNum rather than HospNum. TradeID
    // '02' is the trade whose name the test expects to read back from cboTrade(0).
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET SeamanDeptID = 'DCK', SeamanDeptOther = 'GALLEY', "
                                "ShipType = 'TANKER', TradeID = '02', PHClass = 'B', ActionSlipNum = 'AS-1' WHERE IDNum = ?"),
                 {ConfinedIDNum});
}

// What a control shows: a box's text, a combo box's text, the caption of an option group's
// selected option, a grid cell "grdVessels(row,column)".
QString shownIn(frmAdmitPatient& form, const QString& name)
{
    // The pattern matches grid cells such as grdVessels(0,1) or grdDependents0(3,6), with group 1
    // the grid, group 2 the row and group 3 the column. Single-index names like txtPatientClass(0)
    // have no comma, so they fall through to the table below. The expression is static, so it is
    // compiled once.
    static const QRegularExpression cell(QStringLiteral("^(\\w+)\\((\\d+),(\\d+)\\)$"));
    if (const QRegularExpressionMatch m = cell.match(name); m.hasMatch()) {
        // Any grid other than grdVessels is taken to be a dependents grid, indexed by its name's
        // last character, so "grdDependents1" reads grdDependents[1].
        QTableWidget* grid = m.captured(1) == QLatin1String("grdVessels") ? form.grdVessels
                                                                           : &form.grdDependents[m.captured(1).back().digitValue()];
        // A cell with no item reads as empty text, so a row that was never filled and a blank cell
        // compare the same way.
        const QTableWidgetItem* item = grid->item(m.captured(2).toInt(), m.captured(3).toInt());
        return item ? item->text() : QString();
    }
    // When selectedOption reports a negative index, no option is selected and the group reads as
    // empty text. Otherwise the group reads as the caption of the selected button.
    auto option = [](ControlArray<QRadioButton>& options) {
        const int selected = selectedOption(options);
        return selected < 0 ? QString() : options[selected].text();
    };
    if (name == QLatin1String("optUnion"))
        return option(form.optUnion);
    if (name == QLatin1String("optStatus"))
        return option(form.optStatus);
    // This maps the names used in the data tables to the form's widgets and is rebuilt on every
    // call. Array members are addressed by element, so "cboTrade(1)" is the code list and
    // "cboTrade(0)" the name list.
    const QHash<QString, QWidget*> controls{
        {QStringLiteral("txtPatientClass(0)"), &form.txtPatientClass[0]},
        {QStringLiteral("txtPatientClass(2)"), &form.txtPatientClass[2]},
        {QStringLiteral("txtSelvanID"), form.txtSelvanID},
        {QStringLiteral("txtFileNo"), form.txtFileNo},
        {QStringLiteral("txtSeamansInfo(0)"), &form.txtSeamansInfo[0]},
        {QStringLiteral("txtSeamansInfo(1)"), &form.txtSeamansInfo[1]},
        {QStringLiteral("txtSeamansInfo(2)"), &form.txtSeamansInfo[2]},
        {QStringLiteral("txtSeamansInfo(3)"), &form.txtSeamansInfo[3]},
        {QStringLiteral("txtSeamansInfo(4)"), &form.txtSeamansInfo[4]},
        {QStringLiteral("txtSeamansInfo(5)"), &form.txtSeamansInfo[5]},
        {QStringLiteral("txtVessel(0)"), &form.txtVessel[0]},
        {QStringLiteral("txtVessel(1)"), &form.txtVessel[1]},
        {QStringLiteral("txtEmbarked"), form.txtEmbarked},
        {QStringLiteral("txtDisEmbarked"), form.txtDisEmbarked},
        {QStringLiteral("cboDepartment(0)"), &form.cboDepartment[0]},
        {QStringLiteral("cboDepartment(1)"), &form.cboDepartment[1]},
        {QStringLiteral("cboTrade(0)"), &form.cboTrade[0]},
        {QStringLiteral("cboTrade(1)"), &form.cboTrade[1]},
        {QStringLiteral("txtPHClass(0)"), &form.txtPHClass[0]},
        {QStringLiteral("txtPHClass(1)"), &form.txtPHClass[1]},
        {QStringLiteral("txtActionSlip"), form.txtActionSlip},
        {QStringLiteral("txtEmpRemarks"), form.txtEmpRemarks},
        {QStringLiteral("txtOffice(0)"), &form.txtOffice[0]},
        {QStringLiteral("txtOffice(1)"), &form.txtOffice[1]},
    };
    QWidget* control = controls.value(name);
    // qFatal stops the whole run rather than failing one row, so a misspelt control name in a data
    // table is caught at once.
    if (!control)
        qFatal("no control %s", qPrintable(name));
    // For a masked box, QLineEdit::text() drops the blank characters, whereas displayText() keeps
    // them. That is why an empty date box compares as "  /  /    " and not as slashes alone.
    if (auto* box = qobject_cast<QLineEdit*>(control); box && !box->inputMask().isEmpty())
        return box->displayText();
    return controlText(control);
}

// The notes beside the option groups that name a stored code none of their options holds, as
// the clerk sees them; empty while none shows.
QString notesShown(frmAdmitPatient& form)
{
    // isHidden checks the label's own hidden flag rather than on-screen visibility, so this works
    // on a form that was never shown. The union note comes first, and two shown notes are joined
    // as "a|b".
    QStringList notes;
    for (QLabel* note : {form.lblUnionOnFile, form.lblStatusOnFile})
        if (!note->isHidden())
            notes << note->text();
    return notes.join(u'|');
}

void setCell(QTableWidget* grid, int row, int column, const QString& text)
{
    // setItem takes ownership of the new item and deletes any item already in that cell.
    grid->setItem(row, column, new QTableWidgetItem(text));
}

// A member's seafarer entries as the clerk keys them; the class itself is the caller's.
void keyInSeaFarerData(frmAdmitPatient& form)
{
    form.txtSelvanID->setText(QStringLiteral("SV-2001"));
    // The two file number boxes get different values so the data table can show which one the save
    // keeps. FileNum is expected to hold F-77, and the reopened form shows it in txtFileNo.
    form.txtFileNo->setText(QStringLiteral("F-1001"));
    form.txtFileNum->setText(QStringLiteral("F-77"));
    // By savedMemberComesBack_data, slot 0 is the rating, 1 the passport, 2 the seaman's book, 3
    // the ship type, 4 the other department and 5 the current vessel.
    form.txtSeamansInfo[0].setText(QStringLiteral("ABLE SEAMAN"));
    form.txtSeamansInfo[1].setText(QStringLiteral("P-998877"));
    form.txtSeamansInfo[2].setText(QStringLiteral("SIRB-1234"));
    form.txtSeamansInfo[3].setText(QStringLiteral("BULK CARRIER"));
    // The apostrophe checks that typed quotes reach SeamanDeptOther exactly as keyed.
    form.txtSeamansInfo[4].setText(QStringLiteral("CADET'S MESS"));
    form.txtSeamansInfo[5].setText(QStringLiteral("MV OLD STAR"));
    form.txtVessel[0].setText(QStringLiteral("V001"));
    form.txtVessel[1].setText(QStringLiteral("MV PACIFIC STAR"));
    form.txtEmbarked->setText(QStringLiteral("01/10/2024"));
    form.txtDisEmbarked->setText(QStringLiteral("03/20/2024"));
    // Option 0 of optUnion is the one the save stores as code C, which reads back as Yes.
    selectOption(form.optUnion, 0);
    // The six columns are code, name, agent, position, from and to. The agent typed here is
    // expected to stay out of Agent1 on a first record, and O'HARA'S MATE checks that quotes
    // survive in Position2.
    const QStringList first{"V001", "MV PACIFIC STAR", "OCEANIC", "ABLE SEAMAN", "01/10/2024", "03/20/2024"};
    const QStringList second{"V002", "MV PACIFIC DAWN", "OCEANIC", "O'HARA'S MATE", "02/01/2022", "12/15/2022"};
    for (int column = 0; column < 6; ++column) {
        setCell(form.grdVessels, 0, column, first.at(column));
        setCell(form.grdVessels, 1, column, second.at(column));
    }
    // Element 8 of txtPersonal is the spouse's name box, which the first save sends to SpouseName.
    form.txtPersonal[8].setText(QStringLiteral("LIZA DELA CRUZ"));
    form.txtSpouseTelNum->setText(QStringLiteral("0917-000-1111"));
    // The position typed here stays out of SpouseOccupation on the first save.
    // memberEditKeepsTheRegistersOwnValues expects the first edit to write it.
    form.txtSpousePosition->setText(QStringLiteral("TEACHER"));
    // The name lists ([0]) and code lists ([1]) are set through their edit text rather than by
    // picking an item. The save is expected to store the code lists' ENG and 02.
    form.cboDepartment[0].setEditText(QStringLiteral("ENGINE"));
    form.cboDepartment[1].setEditText(QStringLiteral("ENG"));
    form.cboTrade[0].setEditText(QStringLiteral("OILER"));
    form.cboTrade[1].setEditText(QStringLiteral("02"));
    form.txtPHClass[0].setText(QStringLiteral("B"));
    form.txtPHClass[1].setText(QStringLiteral("CLASS B"));
    form.txtActionSlip->setText(QStringLiteral("AS-55"));
    selectOption(form.optStatus, 1);
    form.txtEmpRemarks->setText(QStringLiteral("ON LEAVE"));
    // MNL matches the office seeded by insertSeaFarerCodes, so its name can also be found on load.
    form.txtOffice[0].setText(QStringLiteral("MNL"));
    form.txtOffice[1].setText(QStringLiteral("MANILA HEAD OFFICE"));
}

} // namespace

// Seafarer mode of the admission form: the member record with its vessels and dependents, the
// admission's seafarer data, what a second patient in the same form finds, the lapsed mark.
class tst_SeaFarer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init and cleanup around every test function and every data row, so each row
    // gets a fresh session, clerk and form.
    void initTestCase();
    void init();
    void cleanup();

    void savedMemberComesBack_data();
    void savedMemberComesBack();
    void employeeAndDependentRecords_data();
    void employeeAndDependentRecords();
    void secondPatientFindsNothingOfTheFirst();
    void lapsedMembershipAtItsBoundary_data();
    void lapsedMembershipAtItsBoundary();
    void unionMembershipShownAgain_data();
    void unionMembershipShownAgain();
    void pagesFollowTheClassAtLoad_data();
    void pagesFollowTheClassAtLoad();
    void dependentsInTheGrids_data();
    void dependentsInTheGrids();
    void admissionCodesWithoutTheirNames();
    void storedCodeInOtherLettersIsNamedAndKept_data();
    void storedCodeInOtherLettersIsNamedAndKept();
    void failingSaverRollsTheAdmissionBack_data();
    void failingSaverRollsTheAdmissionBack();
    void demoMemberReadmitted();
    void memberEditKeepsTheRegistersOwnValues();
    void memberEditKeepsTheRegistersSpouseOccupation_data();
    void memberEditKeepsTheRegistersSpouseOccupation();
    void memberEditKeepsTheRegistersSpouse_data();
    void memberEditKeepsTheRegistersSpouse();
    void oneFormForTwoMembersKeepsEachOccupation();
    void storedCodesOutsideTheChoices_data();
    void storedCodesOutsideTheChoices();

private:
    void signInClerk();
    void switchSeaFarerModeOn();
    void confirmClerk(ScriptedPrompt& script);
    // A new patient's complete admission in seafarer mode, with the member's entries.
    void openCompleteMember();
    // The same admission saved.
    void saveCompleteMember();
    void openReadmission(frmAdmitPatient& target, const QString& hospNum);
    QString savedIDNum();
    // The hospital number of an admission on file.
    QString hospNumOf(const QString& idNum);
    // An admission on file opened for an edit in `target`, changed by `change` and saved.
    void saveEdit(frmAdmitPatient& target, const QString& idNum, const std::function<void(frmAdmitPatient&)>& change);
    // The member load of a patient straight into a fresh form, with the admission date given.
    frmAdmitPatient& loadMaster(const QString& hospNum, const QDate& admitted = QDate(2024, 6, 4));

    // This is the database session for one test. cleanup resets it last, after both forms have
    // been unloaded and destroyed.
    std::unique_ptr<AdmissionFormSession> db;
    // Created in init for every test, this form is used for the first save or for a load whose
    // leftovers are under test.
    std::unique_ptr<frmAdmitPatient> form;
    // This second window reopens a saved admission or takes a direct master load. loadMaster
    // replaces whatever it held.
    std::unique_ptr<frmAdmitPatient> second;
    // The fake main window is reassigned in init and registered by address with
    // setMainWindowServices. cleanup clears that registration before the session goes.
    FakeMainWindow mainWindow;
};

void tst_SeaFarer::initTestCase()
{
    // The barcode pictures go to a folder of the test's own.
    QStandardPaths::setTestModeEnabled(true);
}

// The order matters: the session exists before any rows are written, the clerk's rows need the
// connection, the seafarer switch is read from tbHospitalInfo after the fixture rows exist, and
// the form is created last, once the setting is loaded.
void tst_SeaFarer::init()
{
    db = std::make_unique<AdmissionFormSession>();
    insertAll(db->conn());
    insertSeaFarerCodes(db->conn());
    signInClerk();
    // The window is a member reused across tests, so assigning a fresh one drops whatever the
    // previous test left in it.
    mainWindow = FakeMainWindow();
    setMainWindowServices(&mainWindow);
    switchSeaFarerModeOn();
    form = std::make_unique<frmAdmitPatient>();
}

void tst_SeaFarer::signInClerk()
{
    Conn& conn = db->conn();
    // The password is stored only as testPasswordHash of ClerkPassword, so the dialog typed by
    // confirmClerk is checked against this row.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName, MiddleName, Position, "
                                "PasswordHash, IsSupervisor, Active) VALUES ('CLERK1', 'REYES', 'ANA', 'CRUZ', 'Clerk', ?, 0, 1)"),
                 {testPasswordHash(ClerkPassword)});
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUserDepartment (EmployeeID, DeptCode) VALUES ('CLERK1', '1')"));
    // The login row uses sequence 1 at a fixed time on 2024-06-04, the same day loadMaster uses as
    // its default admission date.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LoginDate, Remarks) "
                                "VALUES (1, 'CLERK1', ?, 'LogIn:')"),
                 {SqlDate::bind(QDateTime(QDate(2024, 6, 4), QTime(7, 0)))});
    // The session's sequence and employee code match the rows inserted just above.
    session().LogSequence = 1;
    session().CurrentEmployeeCode = QStringLiteral("CLERK1");
    session().CurrentUser = std::make_unique<LoggedInUser>(conn, QStringLiteral("CLERK1"), QStringLiteral("ANA C. REYES"));
    // A QVERIFY inside a helper returns only from the helper, so a failed connection here shows up
    // as a failure of the current test.
    QVERIFY(db->connectPatientSearch());
}

void tst_SeaFarer::cleanup()
{
    // The loop iterates over the two unique_ptr members by address so both get the same treatment.
    // Either may be null, and only a loaded form is unloaded before it is destroyed.
    for (auto* window : {&form, &second}) {
        if (*window && (*window)->isLoaded())
            (*window)->Unload();
        window->reset();
    }
    // The services pointer is cleared before the session is dropped, so no later code is left
    // pointing at this test's fake window.
    setMainWindowServices(nullptr);
    db.reset();
}

void tst_SeaFarer::switchSeaFarerModeOn()
{
    // The update sets the switch on every hospital info row. LoadSeaFarerSetting then rereads it,
    // and the check confirms siteSettings took the value.
    db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbHospitalInfo SET SeaFarer = 1"));
    LoadSeaFarerSetting();
    QVERIFY(siteSettings().SeaFarerEnabled);
}

void tst_SeaFarer::confirmClerk(ScriptedPrompt& script)
{
    // The handler is tied to the modal named frmValidateUser and cast to frmUserLogin. It types
    // ClerkPassword and clicks OK, as the clerk would when confirming a save.
    script.onModal(QStringLiteral("frmValidateUser"), [](QDialog& window) {
        auto& login = static_cast<frmUserLogin&>(window);
        login.txtPassword->setText(ClerkPassword);
        QTest::mouseClick(login.cmdOK, Qt::LeftButton);
    });
}

void tst_SeaFarer::openCompleteMember()
{
    // The admission is opened and completely filled first, and the member class and seafarer
    // entries are keyed afterwards, so the class is M and the seafarer boxes hold
    // keyInSeaFarerData's values at save time.
    CompleteAdmission::open(*form);
    CompleteAdmission::fill(*form);
    form->txtPatientClass[0].setText(QStringLiteral("M"));
    form->txtPatientClass[2].setText(QStringLiteral("Member"));
    keyInSeaFarerData(*form);
}

void tst_SeaFarer::saveCompleteMember()
{
    // The script lives only for this call: it answers the confirmation, expects exactly the Saved
    // message answered with OK, and allAnswered checks that nothing it expected was missed.
    ScriptedPrompt script;
    openCompleteMember();
    confirmClerk(script);
    script.expectMessage(Saved, vbOK);
    form->cmdOptions_Click(0);
    QVERIFY(script.allAnswered());
}

void tst_SeaFarer::openReadmission(frmAdmitPatient& target, const QString& hospNum)
{
    // The handover's current admission number is cleared so the load cannot pick up an earlier
    // admission. The flags that follow describe a new admission, numbered "New", for a patient
    // already on file and searched directly.
    handOver().CurrentIDNum.clear();
    target.GetLoadInit();
    target.setNewAdmission(true);
    target.setNewPatient(false);
    target.setIDNumber(QStringLiteral("New"));
    target.setHospitalNumber(hospNum);
    target.setHospNumFromCommunication(hospNum);
    target.setDirectSearch(true);
    target.setIsFromERCommunication(false);
    target.Load();
}

QString tst_SeaFarer::savedIDNum()
{
    // This finds the one admission that is not among the four fixture admissions. textOrEmpty
    // gives empty text when no save happened, which secondPatientFindsNothingOfTheFirst checks.
    return db->conn()
        .query(QStringLiteral("SELECT IDNum FROM Patient_Data.tbPatient WHERE IDNum NOT IN (?, ?, ?, ?)"),
               {ConfinedIDNum, DischargedIDNum, NewbornIDNum, AdmissionFixture::MotherIDNum})
        .textOrEmpty(QStringLiteral("IDNum"));
}

QString tst_SeaFarer::hospNumOf(const QString& idNum)
{
    // The result can be one of storedValue's sentinels when the admission does not exist.
    return storedValue(db->conn(), QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("HospNum"), QStringLiteral("IDNum"), idNum);
}

void tst_SeaFarer::saveEdit(frmAdmitPatient& target, const QString& idNum, const std::function<void(frmAdmitPatient&)>& change)
{
    ScriptedPrompt script;
    // The change callback runs after the edit has loaded and before the confirmation, so it sees
    // the loaded boxes and can both check and alter them.
    CompleteAdmission::openForEdit(target, idNum);
    QVERIFY(target.isLoaded());
    change(target);
    confirmClerk(script);
    script.expectMessage(Saved, vbOK);
    target.cmdOptions_Click(0);
    QVERIFY(script.allAnswered());
}

frmAdmitPatient& tst_SeaFarer::loadMaster(const QString& hospNum, const QDate& admitted)
{
    // A fresh form is created each time, so nothing from earlier widgets shows. Only strHospnum
    // and the admission date are set before LoadSeaFarerMaster, and the full Load is not run.
    second = std::make_unique<frmAdmitPatient>();
    second->strHospnum = hospNum;
    second->dtpAdmDate->setDate(admitted);
    second->LoadSeaFarerMaster();
    return *second;
}

// ---------------------------------------------------------------------------------------------

void tst_SeaFarer::savedMemberComesBack_data()
{
    // The column the save wrote, and the control that shows it when the admission is opened again.
    QTest::addColumn<QString>("table");
    // An empty table skips the stored check, and an empty control skips the reopen. Each row
    // therefore checks the database, the form, or both.
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");
    const QString master = QStringLiteral("Patient_Data.tbMaster");
    const QString master2 = QStringLiteral("Patient_Data.tbMaster2");
    const QString member = QStringLiteral("REGISTER.tbMember");
    const QString patient = QStringLiteral("Patient_Data.tbPatient");
    // Rows with an empty table check only what the reopened form shows, such as a name looked up
    // from its code table.
    QTest::newRow("class") << master << "PatientType" << "M" << "txtPatientClass(0)" << "M";
    QTest::newRow("class description") << "" << "" << "" << "txtPatientClass(2)" << "Member";
    // The union ID typed in txtSelvanID is stored on the patient's CardNumber column.
    QTest::newRow("union ID on the card column") << master << "CardNumber" << "SV-2001" << "txtSelvanID" << "SV-2001";
    QTest::newRow("file number, the later box's") << master << "FileNum" << "F-77" << "txtFileNo" << "F-77";
    QTest::newRow("passport") << master << "PassportNum" << "P-998877" << "txtSeamansInfo(1)" << "P-998877";
    QTest::newRow("seaman's book") << master << "SeamansbookNum" << "SIRB-1234" << "txtSeamansInfo(2)" << "SIRB-1234";
    QTest::newRow("current vessel") << master << "CurrentVessel" << "MV OLD STAR" << "txtSeamansInfo(5)" << "MV OLD STAR";
    QTest::newRow("embarked") << master << "EmbarkedDate" << "01/10/2024" << "txtEmbarked" << "01/10/2024";
    QTest::newRow("disembarked") << master << "DisEmbarkedDate" << "03/20/2024" << "txtDisEmbarked" << "03/20/2024";
    QTest::newRow("vessel code") << master2 << "VesselID" << "V001" << "txtVessel(0)" << "V001";
    QTest::newRow("vessel name from its table") << "" << "" << "" << "txtVessel(1)" << "MV PACIFIC STAR";
    QTest::newRow("rating") << master2 << "Rating" << "ABLE SEAMAN" << "txtSeamansInfo(0)" << "ABLE SEAMAN";
    // Yes is stored as C, the same code makeConfinedALapsedMember writes for a member.
    QTest::newRow("union member Yes") << master2 << "UnionMember" << "C" << "optUnion" << "Yes";
    QTest::newRow("register's union ID") << member << "SelvanID" << "SV-2001" << "" << "";
    QTest::newRow("first vessel code") << member << "VesselCode1" << "V001" << "grdVessels(0,0)" << "V001";
    QTest::newRow("first vessel name") << member << "VesselName1" << "MV PACIFIC STAR" << "grdVessels(0,1)" << "MV PACIFIC STAR";
    // The agent typed in the grid is not written to a first register record: Agent1 stays NULL and
    // the reopened cell is empty.
    QTest::newRow("manning agent, the register's own") << member << "Agent1" << Null << "grdVessels(0,2)" << "";
    QTest::newRow("first position") << member << "Position1" << "ABLE SEAMAN" << "grdVessels(0,3)" << "ABLE SEAMAN";
    QTest::newRow("first from") << member << "From1" << "01/10/2024" << "grdVessels(0,4)" << "01/10/2024";
    QTest::newRow("first to") << member << "To1" << "03/20/2024" << "grdVessels(0,5)" << "03/20/2024";
    QTest::newRow("second position, apostrophes as typed") << member << "Position2" << "O'HARA'S MATE" << "grdVessels(1,3)"
                                                           << "O'HARA'S MATE";
    QTest::newRow("second to") << member << "To2" << "12/15/2022" << "grdVessels(1,5)" << "12/15/2022";
    // With no third vessel keyed, VesselName3 is stored as empty text rather than NULL, and the
    // third grid row reads empty.
    QTest::newRow("third vessel, none") << member << "VesselName3" << "" << "grdVessels(2,1)" << "";
    QTest::newRow("spouse") << member << "SpouseName" << "LIZA DELA CRUZ" << "" << "";
    QTest::newRow("spouse telephone") << member << "SpouseTelNum" << "0917-000-1111" << "" << "";
    // The spouse position typed on the first save stays out of the register, which keeps
    // SpouseOccupation NULL.
    QTest::newRow("spouse occupation, not on a first record") << member << "SpouseOccupation" << Null << "" << "";
    QTest::newRow("spouse maiden name") << member << "SpouseMaidenName" << "" << "" << "";
    QTest::newRow("a member's record has no employee status") << member << "Status" << Null << "" << "";
    // This dependent is registered after the save and before the reopen, so the row shows that the
    // load reads the register afresh.
    QTest::newRow("registered dependent") << "" << "" << "" << "grdDependents0(0,1)" << "DELA CRUZ, MARIA SANTOS";
    QTest::newRow("dependent's relationship") << "" << "" << "" << "grdDependents0(0,6)" << "CHILD";
    QTest::newRow("department code") << patient << "SeamanDeptID" << "ENG" << "cboDepartment(1)" << "ENG";
    QTest::newRow("department name") << "" << "" << "" << "cboDepartment(0)" << "ENGINE";
    QTest::newRow("other department, apostrophe as typed") << patient << "SeamanDeptOther" << "CADET'S MESS" << "txtSeamansInfo(4)"
                                                           << "CADET'S MESS";
    QTest::newRow("ship type") << patient << "ShipType" << "BULK CARRIER" << "txtSeamansInfo(3)" << "BULK CARRIER";
    QTest::newRow("trade code") << patient << "TradeID" << "02" << "cboTrade(1)" << "02";
    QTest::newRow("trade name") << "" << "" << "" << "cboTrade(0)" << "OILER";
    QTest::newRow("PhilHealth class") << patient << "PHClass" << "B" << "txtPHClass(0)" << "B";
    QTest::newRow("PhilHealth class name") << "" << "" << "" << "txtPHClass(1)" << "CLASS B";
    QTest::newRow("action slip") << patient << "ActionSlipNum" << "AS-55" << "txtActionSlip" << "AS-55";
}

// Every row repeats the full save in a fresh session and then checks a single column or a single
// control.
void tst_SeaFarer::savedMemberComesBack()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, stored);
    QFETCH(QString, control);
    QFETCH(QString, shown);
    Conn& conn = db->conn();
    saveCompleteMember();
    // When the save has already failed, the checks that follow would only repeat that failure, so
    // the row ends here.
    if (QTest::currentTestFailed())
        return;
    const QString idNum = savedIDNum();
    const QString hospNum = storedValue(conn, QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("HospNum"), QStringLiteral("IDNum"), idNum);
    if (!table.isEmpty()) {
        // Admission columns are keyed by the admission number, and every other table by the
        // hospital number.
        const bool admission = table == QLatin1String("Patient_Data.tbPatient");
        QCOMPARE(storedValue(conn, table, column, admission ? QStringLiteral("IDNum") : QStringLiteral("HospNum"),
                          admission ? idNum : hospNum),
                 stored);
    }
    if (control.isEmpty())
        return;

    // The union registers a dependent under the member's ID; the admission is opened again in a
    // window of its own.
    registerDependent(conn, QStringLiteral("SV-2001"), 1, QStringLiteral("DELA CRUZ"), QStringLiteral("MARIA"),
                      QStringLiteral("SANTOS"), QStringLiteral("0"), QStringLiteral("C"));
    ScriptedPrompt script;
    second = std::make_unique<frmAdmitPatient>();
    CompleteAdmission::openForEdit(*second, idNum);
    QVERIFY(second->isLoaded());
    QCOMPARE(shownIn(*second, control), shown);
    // A member's union ID box is open to the clerk, and the lapsed mark stays hidden. isVisibleTo
    // is measured against the form itself, so it holds even though the window was never shown.
    QVERIFY(second->txtSelvanID->isEnabled());
    QVERIFY(!second->Frame31->isVisibleTo(second.get()));
    // The reopen raises no dialog of any kind.
    QVERIFY(script.shown().isEmpty());
}

// ---------------------------------------------------------------------------------------------

void tst_SeaFarer::employeeAndDependentRecords_data()
{
    QTest::addColumn<QString>("patientClass");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("column");   // of REGISTER.tbMember
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");
    // For class E, the register keeps the employee status, remarks and office. A member's row
    // keeps none of these.
    QTest::newRow("employee's status") << "E" << "Employee" << "Status" << "I" << "optStatus" << "INACTIVE";
    QTest::newRow("employee's remarks") << "E" << "Employee" << "Remarks" << "ON LEAVE" << "txtEmpRemarks" << "ON LEAVE";
    QTest::newRow("employee's office") << "E" << "Employee" << "Office" << "MNL" << "txtOffice(0)" << "MNL";
    QTest::newRow("employee's office name") << "E" << "Employee" << "Office" << "MNL" << "txtOffice(1)" << "MANILA HEAD OFFICE";
    QTest::newRow("employee's union ID") << "E" << "Employee" << "SelvanID" << "SV-2001" << "txtSelvanID" << "SV-2001";
    // An employee's register row stores no vessels, even though the grid had two when the form was
    // saved.
    QTest::newRow("employee keeps no vessels") << "E" << "Employee" << "VesselName1" << Null << "grdVessels(0,1)" << "";
    // An employee's dependents are loaded into the second dependents grid.
    QTest::newRow("employee's dependents") << "E" << "Employee" << "Hospnum" << ConfinedHospNum << "grdDependents1(0,1)"
                                           << "DELA CRUZ, MARIA SANTOS";
    // A dependent gets no register row at all, yet the master columns such as the passport still
    // load.
    QTest::newRow("dependent has no register row") << "D" << "Dependent" << "Hospnum" << NoRow << "txtPatientClass(2)" << "Dependent";
    QTest::newRow("dependent shows no vessels") << "D" << "Dependent" << "Hospnum" << NoRow << "grdVessels(0,1)" << "";
    QTest::newRow("dependent shows no dependents") << "D" << "Dependent" << "Hospnum" << NoRow << "grdDependents0(0,1)" << "";
    QTest::newRow("dependent's passport") << "D" << "Dependent" << "Hospnum" << NoRow << "txtSeamansInfo(1)" << "P-998877";
}

// The member save and the member load of one patient, straight through the two members, with a
// second save showing that the record is updated, not added.
void tst_SeaFarer::employeeAndDependentRecords()
{
    // The save and the load are called directly, without Load or cmdOptions_Click, on a confined
    // patient whose master rows already exist.
    QFETCH(QString, patientClass);
    QFETCH(QString, description);
    QFETCH(QString, column);
    QFETCH(QString, stored);
    QFETCH(QString, control);
    QFETCH(QString, shown);
    Conn& conn = db->conn();
    registerDependent(conn, QStringLiteral("SV-2001"), 1, QStringLiteral("DELA CRUZ"), QStringLiteral("MARIA"),
                      QStringLiteral("SANTOS"), QStringLiteral("0"), QStringLiteral("C"));
    keyInSeaFarerData(*form);
    form->txtPatientClass[0].setText(patientClass);
    form->txtPatientClass[2].setText(description);
    form->strHospnum = ConfinedHospNum;
    // The form saves twice, each time in a committed transaction of its own. A single register row
    // afterwards shows that the second save updated the record rather than adding one.
    for (int save = 0; save < 2; ++save) {
        Transaction transaction(conn);
        form->SaveSeaFarerMaster();
        transaction.commit();
    }
    QCOMPARE(storedValue(conn, QStringLiteral("REGISTER.tbMember"), column, QStringLiteral("Hospnum"), ConfinedHospNum), stored);
    // NoRow means class D wrote nothing, so the expected count is 0. Every other class expects
    // exactly 1.
    QCOMPARE(count(conn, QStringLiteral("REGISTER.tbMember")), stored == NoRow ? 0 : 1);

    ScriptedPrompt script;
    // The load goes into a separate fresh form, so what the check sees comes from the database and
    // not from boxes left over from the save.
    frmAdmitPatient& loaded = loadMaster(ConfinedHospNum);
    QCOMPARE(shownIn(loaded, control), shown);
    QVERIFY(script.shown().isEmpty());
}

// ---------------------------------------------------------------------------------------------

// A lapsed member is opened, then a returning patient of another class in the same window: none
// of the member's seafarer data shows, and the save stores none of it for the second patient.
void tst_SeaFarer::secondPatientFindsNothingOfTheFirst()
{
    Conn& conn = db->conn();
    makeConfinedALapsedMember(conn);
    // The returning patient is given class D, so the second load is a non-member who must show
    // none of the first patient's data.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET PatientType = 'D' WHERE HospNum = ?"), {DischargedHospNum});
    ScriptedPrompt script;
    CompleteAdmission::openForEdit(*form, ConfinedIDNum);
    QVERIFY(form->isLoaded());
    // What the first patient shows.
    QCOMPARE(shownIn(*form, QStringLiteral("txtSeamansInfo(1)")), QStringLiteral("P-1"));
    QCOMPARE(shownIn(*form, QStringLiteral("grdVessels(0,1)")), QStringLiteral("MV PACIFIC STAR"));
    QCOMPARE(shownIn(*form, QStringLiteral("grdDependents0(0,1)")), QStringLiteral("SANTOS, ANA CRUZ"));
    QCOMPARE(shownIn(*form, QStringLiteral("cboTrade(0)")), QStringLiteral("OILER"));
    QCOMPARE(shownIn(*form, QStringLiteral("txtActionSlip")), QStringLiteral("AS-1"));
    QCOMPARE(shownIn(*form, QStringLiteral("optUnion")), QStringLiteral("Yes"));
    QVERIFY(form->Frame31->isVisibleTo(form.get()));
    // Unload has to succeed before the same object can take the next patient.
    QVERIFY(form->Unload());

    // The same form object is reused for a different patient, which is what could carry the first
    // patient's data across.
    openReadmission(*form, DischargedHospNum);
    QVERIFY(form->isLoaded());
    QCOMPARE(form->strHospnum, DischargedHospNum);
    QVERIFY(!form->Frame31->isVisibleTo(form.get()));
    for (const char* control : {"txtFileNo", "txtSeamansInfo(0)", "txtSeamansInfo(1)", "txtSeamansInfo(2)",
                                "txtSeamansInfo(3)", "txtSeamansInfo(4)", "txtSeamansInfo(5)", "txtVessel(0)", "txtVessel(1)",
                                "cboDepartment(0)", "cboDepartment(1)", "cboTrade(0)", "cboTrade(1)", "txtPHClass(0)",
                                "txtPHClass(1)", "txtActionSlip", "grdVessels(0,0)", "grdVessels(0,1)", "grdDependents0(0,1)"})
        QVERIFY2(shownIn(*form, QLatin1String(control)).isEmpty(), control);
    // An empty masked date reads as its blank mask, not as empty text.
    QCOMPARE(shownIn(*form, QStringLiteral("txtEmbarked")), QStringLiteral("  /  /    "));
    QCOMPARE(shownIn(*form, QStringLiteral("optUnion")), QStringLiteral("No"));
    QCOMPARE(shownIn(*form, QStringLiteral("txtPatientClass(2)")), QStringLiteral("Dependent"));
    // The card column is the patient's own card number outside the union.
    QCOMPARE(shownIn(*form, QStringLiteral("txtSelvanID")), QStringLiteral("5550100002"));
    QVERIFY(!form->txtSelvanID->isEnabled());

    CompleteAdmission::fill(*form, {CompleteAdmission::Kind::Readmission});
    // This admission is no claim, whatever the confined admission before it was.
    form->chkMedicareMember->setChecked(false);
    confirmClerk(script);
    script.expectMessage(Saved, vbOK);
    form->cmdOptions_Click(0);
    QVERIFY(script.allAnswered());
    const QString idNum = savedIDNum();
    QVERIFY(!idNum.isEmpty());
    // Still one register row, the confined member's: saving a D patient adds none.
    QCOMPARE(count(conn, QStringLiteral("REGISTER.tbMember")), 1);
    const QString master = QStringLiteral("Patient_Data.tbMaster");
    const QString key = QStringLiteral("HospNum");
    // Comparing with QString() accepts only an empty stored text. A NULL would read back as the
    // Null sentinel and fail.
    QCOMPARE(storedValue(conn, master, QStringLiteral("PassportNum"), key, DischargedHospNum), QString());
    QCOMPARE(storedValue(conn, master, QStringLiteral("CardNumber"), key, DischargedHospNum), QStringLiteral("5550100002"));
    // The blank mask is stored literally as text.
    QCOMPARE(storedValue(conn, master, QStringLiteral("DisEmbarkedDate"), key, DischargedHospNum), QStringLiteral("  /  /    "));
    // N is the code the No option stores.
    QCOMPARE(storedValue(conn, QStringLiteral("Patient_Data.tbMaster2"), QStringLiteral("UnionMember"), key, DischargedHospNum),
             QStringLiteral("N"));
    QCOMPARE(storedValue(conn, QStringLiteral("Patient_Data.tbMaster2"), QStringLiteral("VesselID"), key, DischargedHospNum), QString());
    // None of the admission's seafarer columns carries over. Each is expected as empty text, not
    // NULL.
    for (const char* column : {"SeamanDeptID", "SeamanDeptOther", "ShipType", "TradeID", "PHClass", "ActionSlipNum"})
        QCOMPARE(storedValue(conn, QStringLiteral("Patient_Data.tbPatient"), QLatin1String(column), QStringLiteral("IDNum"), idNum),
                 QString());
    // The first patient's records are as they were.
    QCOMPARE(storedValue(conn, master, QStringLiteral("PassportNum"), key, ConfinedHospNum), QStringLiteral("P-1"));
}

// ---------------------------------------------------------------------------------------------

void tst_SeaFarer::lapsedMembershipAtItsBoundary_data()
{
    QTest::addColumn<QVariant>("disembarked");   // as stored
    QTest::addColumn<QDate>("admitted");
    QTest::addColumn<bool>("inactive");
    QTest::addColumn<QString>("shown");          // the disembarked box
    QTest::addColumn<bool>("reported");          // the load ends with the master-file message
    // The rows pin down the lapse rule. From 01/15/2015, six months is 07/15/2015, so an admission
    // on 07/16 is not lapsed and one on 07/17 is.
    QTest::newRow("a day past six months") << QVariant("01/15/2015") << QDate(2015, 7, 16) << false << "01/15/2015" << false;
    QTest::newRow("two days past") << QVariant("01/15/2015") << QDate(2015, 7, 17) << true << "01/15/2015" << false;
    // From 08/31/2015, six months clamps to 02/29/2016 in the leap year, so 03/01 is not lapsed
    // and 03/02 is.
    QTest::newRow("month end into a leap February") << QVariant("08/31/2015") << QDate(2016, 3, 1) << false << "08/31/2015" << false;
    QTest::newRow("two days past the leap month end") << QVariant("08/31/2015") << QDate(2016, 3, 2) << true << "08/31/2015" << false;
    QTest::newRow("admitted before coming ashore") << QVariant("08/31/2015") << QDate(2015, 8, 1) << false << "08/31/2015" << false;
    // A blank mask, underscores or NULL all mean there is no date: nothing lapses, and the box
    // shows the blank mask.
    QTest::newRow("no date, the blank mask") << QVariant("  /  /    ") << QDate(2030, 1, 1) << false << "  /  /    " << false;
    QTest::newRow("no date, underscores") << QVariant("__/__/____") << QDate(2030, 1, 1) << false << "  /  /    " << false;
    QTest::newRow("no date, null") << QVariant() << QDate(2030, 1, 1) << false << "  /  /    " << false;
    // Text that fits the mask but is not a date is shown as stored and raises the master-file
    // message. Text that does not fit the mask leaves the box blank and raises the same message.
    QTest::newRow("text that is no date") << QVariant("13/45/2015") << QDate(2030, 1, 1) << false << "13/45/2015" << true;
    QTest::newRow("text that does not fit the box") << QVariant("1/5/2015") << QDate(2030, 1, 1) << false << "  /  /    " << true;
}

void tst_SeaFarer::lapsedMembershipAtItsBoundary()
{
    QFETCH(QVariant, disembarked);
    QFETCH(QDate, admitted);
    QFETCH(bool, inactive);
    QFETCH(QString, shown);
    QFETCH(bool, reported);
    Conn& conn = db->conn();
    // A QVariant with no value binds as NULL, which is how the null row stores no date.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET PatientType = 'M', DisEmbarkedDate = ? WHERE HospNum = ?"),
                 {disembarked, DischargedHospNum});
    ScriptedPrompt script;
    // The message is expected only on rows marked reported. The size check then makes sure exactly
    // that one dialog, or none, appeared.
    if (reported)
        script.expectMessage(MasterFileError, vbOK);
    frmAdmitPatient& loaded = loadMaster(DischargedHospNum, admitted);
    QVERIFY(script.allAnswered());
    QCOMPARE(script.shown().size(), reported ? 1 : 0);
    QCOMPARE(loaded.Frame31->isVisibleTo(&loaded), inactive);
    QCOMPARE(shownIn(loaded, QStringLiteral("txtDisEmbarked")), shown);
}

// ---------------------------------------------------------------------------------------------

void tst_SeaFarer::unionMembershipShownAgain_data()
{
    QTest::addColumn<QString>("choice");   // the option saved; empty: the stored code is loaded as it is
    QTest::addColumn<QVariant>("code");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("note");
    QTest::newRow("Yes saved") << "Yes" << QVariant("C") << "Yes" << "";
    QTest::newRow("No saved") << "No" << QVariant("N") << "No" << "";
    QTest::newRow("other code, neither option") << "" << QVariant("Y") << "" << "On file: code Y";
    QTest::newRow("lower case c, neither option") << "" << QVariant("c") << "" << "On file: code c";
    QTest::newRow("empty, the default") << "" << QVariant("") << "No" << "";
    QTest::newRow("null, the default") << "" << QVariant() << "No" << "";
}

void tst_SeaFarer::unionMembershipShownAgain()
{
    QFETCH(QString, choice);
    QFETCH(QVariant, code);
    QFETCH(QString, shown);
    QFETCH(QString, note);
    Conn& conn = db->conn();
    // With no choice, the code is written directly, so codes that neither option produces can be
    // loaded.
    if (choice.isEmpty()) {
        conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster2 SET UnionMember = ? WHERE HospNum = ?"), {code, DischargedHospNum});
    } else {
        // This is a direct save in a transaction with only the union option selected. It shows
        // that Yes stores C and No stores N, the codes the row's code column expects.
        form->strHospnum = DischargedHospNum;
        selectOption(form->optUnion, choice == QLatin1String("Yes") ? 0 : 1);
        Transaction transaction(conn);
        form->SaveSeaFarerMaster();
        transaction.commit();
        QCOMPARE(storedValue(conn, QStringLiteral("Patient_Data.tbMaster2"), QStringLiteral("UnionMember"), QStringLiteral("HospNum"),
                        DischargedHospNum),
                 code.toString());
    }
    ScriptedPrompt script;
    frmAdmitPatient& loaded = loadMaster(DischargedHospNum);
    // C and N select Yes and No. The codes Y and lowercase c select neither option and show the
    // on-file note instead, while empty and NULL fall back to No with no note.
    QCOMPARE(shownIn(loaded, QStringLiteral("optUnion")), shown);
    QCOMPARE(notesShown(loaded), note);
}

// ---------------------------------------------------------------------------------------------

void tst_SeaFarer::pagesFollowTheClassAtLoad_data()
{
    QTest::addColumn<QString>("patientClass");
    QTest::addColumn<bool>("memberPage");
    QTest::addColumn<bool>("employeePage");
    QTest::addColumn<int>("current");
    // M and D enable the member page, and E the employee page. Any other class, including
    // lowercase m, enables neither page and leaves the member page current, because the class
    // comparison is case-sensitive.
    QTest::newRow("member") << "M" << true << false << MemberPage;
    QTest::newRow("member's dependent") << "D" << true << false << MemberPage;
    QTest::newRow("employee") << "E" << false << true << EmployeePage;
    QTest::newRow("other class") << "X" << false << false << MemberPage;
    QTest::newRow("member in lower case") << "m" << false << false << MemberPage;
}

void tst_SeaFarer::pagesFollowTheClassAtLoad()
{
    QFETCH(QString, patientClass);
    QFETCH(bool, memberPage);
    QFETCH(bool, employeePage);
    QFETCH(int, current);
    db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET PatientType = ?, CardNumber = 'SV-9' WHERE HospNum = ?"),
                       {patientClass, DischargedHospNum});
    ScriptedPrompt script;
    second = std::make_unique<frmAdmitPatient>();
    // Left by the patient shown before: the other page on and current.
    second->SeaFarerTab->setTabEnabled(MemberPage, !memberPage);
    second->SeaFarerTab->setTabEnabled(EmployeePage, !employeePage);
    // 1 - current is the other page, given that the pages are 0 and 1.
    second->SeaFarerTab->setCurrentIndex(1 - current);
    second->strHospnum = DischargedHospNum;
    second->LoadSeaFarerMaster();
    QCOMPARE(second->SeaFarerTab->isTabEnabled(MemberPage), memberPage);
    QCOMPARE(second->SeaFarerTab->isTabEnabled(EmployeePage), employeePage);
    QCOMPARE(second->SeaFarerTab->currentIndex(), current);
    // Only a member's and an employee's union ID and file number are open to the clerk.
    QCOMPARE(second->txtSelvanID->isEnabled(), patientClass == QLatin1String("M") || patientClass == QLatin1String("E"));
}

// ---------------------------------------------------------------------------------------------

void tst_SeaFarer::dependentsInTheGrids_data()
{
    QTest::addColumn<QString>("patientClass");
    QTest::addColumn<QString>("selvanID");
    QTest::addColumn<int>("dependents");   // registered under SV-5, the first with the codes below
    QTest::addColumn<QString>("civilStatus");
    QTest::addColumn<QString>("relationship");
    QTest::addColumn<QVariant>("middleName");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("rowsFilled");
    const QVariant cruz = QStringLiteral("CRUZ");
    // The codes for civil status (column 4) and relationship (column 6) map to fixed texts, which
    // these rows compare literally.
    QTest::newRow("member's widow(er)") << "M" << "SV-5" << 1 << "3" << "M" << cruz << "grdDependents0(0,4)" << "WINDOW/ER" << 1;
    QTest::newRow("member's sister") << "M" << "SV-5" << 1 << "3" << "M" << cruz << "grdDependents0(0,6)" << "SISTER" << 1;
    QTest::newRow("employee's dependent mapped too") << "E" << "SV-5" << 1 << "1" << "P" << cruz << "grdDependents1(0,4)" << "MARRIED" << 1;
    // A code outside the mapping leaves its cell empty, while the dependent's row is still filled,
    // as rowsFilled counts.
    QTest::newRow("civil status outside the list") << "M" << "SV-5" << 2 << "9" << "S" << cruz << "grdDependents0(0,4)" << "" << 2;
    QTest::newRow("relationship outside the list") << "E" << "SV-5" << 2 << "0" << "X" << cruz << "grdDependents1(0,6)" << "" << 2;
    QTest::newRow("name without a middle name") << "M" << "SV-5" << 1 << "0" << "C" << QVariant() << "grdDependents0(0,1)"
                                                << "REYES, JUAN" << 1;
    QTest::newRow("birth date and age") << "M" << "SV-5" << 1 << "0" << "C" << cruz << "grdDependents0(0,2)" << "03/02/2010" << 1;
    // The member grid takes at least twenty dependents and the employee grid at least ten, with
    // the last one landing in row 19 or row 9 respectively.
    QTest::newRow("twenty member dependents") << "M" << "SV-5" << 20 << "0" << "C" << cruz << "grdDependents0(19,1)"
                                              << "REYES, JUAN CRUZ" << 20;
    QTest::newRow("ten employee dependents") << "E" << "SV-5" << 10 << "0" << "C" << cruz << "grdDependents1(9,6)" << "CHILD" << 10;
    // A blank union ID loads no dependents, even though dependents are registered under SV-5.
    QTest::newRow("member without union ID") << "M" << " " << 1 << "0" << "C" << cruz << "grdDependents0(0,1)" << "" << 0;
    // Trailing blanks on the stored union ID still find the SV-5 dependents.
    QTest::newRow("union ID with trailing blanks") << "M" << "SV-5  " << 1 << "0" << "C" << cruz << "grdDependents0(0,1)"
                                                   << "REYES, JUAN CRUZ" << 1;
}

void tst_SeaFarer::dependentsInTheGrids()
{
    QFETCH(QString, patientClass);
    QFETCH(QString, selvanID);
    QFETCH(int, dependents);
    QFETCH(QString, civilStatus);
    QFETCH(QString, relationship);
    QFETCH(QVariant, middleName);
    QFETCH(QString, cell);
    QFETCH(QString, shown);
    QFETCH(int, rowsFilled);
    Conn& conn = db->conn();
    // The union ID sits on the card column. The register row with one vessel lets the member case
    // check vessels alongside dependents.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET PatientType = ?, CardNumber = ? WHERE HospNum = ?"),
                 {patientClass, selvanID, DischargedHospNum});
    conn.execute(QStringLiteral("INSERT INTO REGISTER.tbMember (Hospnum, SelvanID, VesselCode1, VesselName1) "
                                "VALUES (?, ?, 'V002', 'MV PACIFIC DAWN')"),
                 {DischargedHospNum, selvanID});
    // Only dependent 1 takes the row's codes and middle name. The others use civil status 0,
    // relationship C and the middle name CRUZ, so twenty-row cases read the same text from their
    // last row.
    for (int n = 1; n <= dependents; ++n)
        registerDependent(conn, QStringLiteral("SV-5"), n, QStringLiteral("REYES"), QStringLiteral("JUAN"),
                          n == 1 ? middleName : QVariant(QStringLiteral("CRUZ")), n == 1 ? civilStatus : QStringLiteral("0"),
                          n == 1 ? relationship : QStringLiteral("C"));
    ScriptedPrompt script;
    frmAdmitPatient& loaded = loadMaster(DischargedHospNum);
    QCOMPARE(shownIn(loaded, cell), shown);
    // An employee's dependents go to grid 1, and everyone else's to grid 0.
    QTableWidget& grid = loaded.grdDependents[patientClass == QLatin1String("E") ? 1 : 0];
    int filled = 0;
    // A row counts as filled when it has an item in the name column. The bool adds 0 or 1.
    for (int row = 0; row < grid.rowCount(); ++row)
        filled += grid.item(row, 1) != nullptr;
    QCOMPARE(filled, rowsFilled);
    // A member's vessels come whether or not his dependents do.
    if (patientClass == QLatin1String("M"))
        QCOMPARE(shownIn(loaded, QStringLiteral("grdVessels(0,1)")), QStringLiteral("MV PACIFIC DAWN"));
    QVERIFY(script.shown().isEmpty());
}

// ---------------------------------------------------------------------------------------------

// An admission's codes that their tables no longer hold show as themselves and are saved again
// as they were.
// A vessel or PhilHealth class stored in small letters is named on the edit, passed without a
// word and saved again as stored.
void tst_SeaFarer::storedCodeInOtherLettersIsNamedAndKept_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("codeBox");
    QTest::addColumn<QString>("descriptionBox");
    QTest::addColumn<QString>("description");
    QTest::newRow("vessel") << "Patient_Data.tbMaster2" << "VesselID" << "v001" << "txtVessel(0)" << "txtVessel(1)"
                            << "MV PACIFIC STAR";
    QTest::newRow("PhilHealth class") << "Patient_Data.tbPatient" << "PHClass" << "b" << "txtPHClass(0)" << "txtPHClass(1)"
                                      << "CLASS B";
}

void tst_SeaFarer::storedCodeInOtherLettersIsNamedAndKept()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, stored);
    QFETCH(QString, codeBox);
    QFETCH(QString, descriptionBox);
    QFETCH(QString, description);
    Conn& conn = db->conn();
    saveCompleteMember();
    if (QTest::currentTestFailed())
        return;
    const QString idNum = savedIDNum();
    const QString hospNum = storedValue(conn, QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("HospNum"), QStringLiteral("IDNum"), idNum);
    const bool admission = table == QLatin1String("Patient_Data.tbPatient");
    // The lowercase code replaces the saved one, keyed the same way storedValue would key it for
    // that table.
    conn.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, column, admission ? QStringLiteral("IDNum") : QStringLiteral("HospNum")),
                 {stored, admission ? idNum : hospNum});
    // The snapshot is taken after the lowercase code is in place, so any rewrite of it by the edit
    // shows up as a change.
    const StoredRows rows(conn, {{QStringLiteral("Patient_Data.tbMaster2"), QStringLiteral("HospNum"), hospNum},
                                 {QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("IDNum"), idNum}});

    ScriptedPrompt script;
    second = std::make_unique<frmAdmitPatient>();
    CompleteAdmission::openForEdit(*second, idNum);
    // The form is shown and activated so that leaving the box with Tab moves focus and runs the
    // box's own exit handling.
    second->Show();
    QApplication::setActiveWindow(second.get());
    auto* code = second->findChild<QLineEdit*>(codeBox);
    auto* name = second->findChild<QLineEdit*>(descriptionBox);
    QVERIFY(code && name);
    QCOMPARE(code->text(), stored);
    QCOMPARE(name->text(), description);
    // After leaving the box, the code stays in its stored letters, the name stays found, and no
    // dialog appears.
    QVERIFY(leaveWithTab(*second, code));
    QCOMPARE(code->text(), stored);
    QCOMPARE(name->text(), description);
    QVERIFY(script.shown().isEmpty());
    confirmClerk(script);
    script.expectMessage(Saved, vbOK);
    second->cmdOptions_Click(0);
    QVERIFY(script.allAnswered());
    // An edit's save writes the member's union ID onto the admission's card column, whatever
    // the clerk changed.
    QCOMPARE(rows.changes({QStringLiteral("tbpatient.cardnum")}).join(u'\n'), QString());
}

void tst_SeaFarer::admissionCodesWithoutTheirNames()
{
    Conn& conn = db->conn();
    // ZZ, 99 and Q are absent from the code tables that insertSeaFarerCodes seeds, and the ship
    // type is NULL.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET SeamanDeptID = 'ZZ', TradeID = '99', PHClass = 'Q', "
                                "ShipType = NULL WHERE IDNum = ?"),
                 {ConfinedIDNum});
    form->strIDNum = ConfinedIDNum;
    // The box is pre-filled so the check shows that the admission load resets the action slip
    // rather than keeping what was left in it.
    form->txtActionSlip->setText(QStringLiteral("LEFT FROM BEFORE"));
    // Only the admission's seafarer load runs here, from strIDNum, without the form's full Load.
    form->LoadSeaFarerAdmission();
    const QStringList shown{shownIn(*form, QStringLiteral("cboDepartment(1)")), shownIn(*form, QStringLiteral("cboDepartment(0)")),
                            shownIn(*form, QStringLiteral("cboTrade(1)")),      shownIn(*form, QStringLiteral("cboTrade(0)")),
                            shownIn(*form, QStringLiteral("txtPHClass(0)")),    shownIn(*form, QStringLiteral("txtPHClass(1)")),
                            shownIn(*form, QStringLiteral("txtSeamansInfo(3)")), shownIn(*form, QStringLiteral("txtActionSlip"))};
    // A list shows the code it does not give as an entry of its own, the name list too.
    QCOMPARE(shown, QStringList({"ZZ", "ZZ", "99", "99", "Q", "", "", ""}));
    Transaction transaction(conn);
    // The save uses the same form, so the unnamed codes go back exactly as loaded and the NULL
    // ship type comes back as empty text.
    form->SaveAdmissionSeaFarer();
    transaction.commit();
    const QString key = QStringLiteral("IDNum");
    const QString patient = QStringLiteral("Patient_Data.tbPatient");
    QCOMPARE(storedValue(conn, patient, QStringLiteral("SeamanDeptID"), key, ConfinedIDNum), QStringLiteral("ZZ"));
    QCOMPARE(storedValue(conn, patient, QStringLiteral("TradeID"), key, ConfinedIDNum), QStringLiteral("99"));
    QCOMPARE(storedValue(conn, patient, QStringLiteral("PHClass"), key, ConfinedIDNum), QStringLiteral("Q"));
    QCOMPARE(storedValue(conn, patient, QStringLiteral("ShipType"), key, ConfinedIDNum), QString());
}

// ---------------------------------------------------------------------------------------------

void tst_SeaFarer::failingSaverRollsTheAdmissionBack_data()
{
    // A saver fails through the column its statement writes, renamed away.
    QTest::addColumn<QString>("column");
    // Each path is schema.table.column. The test renames that column so the statement writing it
    // fails partway through the save.
    QTest::newRow("seafarer master columns") << "Patient_Data.tbMaster.PassportNum";
    QTest::newRow("second master record") << "Patient_Data.tbMaster2.Rating";
    QTest::newRow("member record") << "REGISTER.tbMember.SpouseTelNum";
    QTest::newRow("admission's seafarer data") << "Patient_Data.tbPatient.ActionSlipNum";
}

void tst_SeaFarer::failingSaverRollsTheAdmissionBack()
{
    QFETCH(QString, column);
    Conn& conn = db->conn();
    ScriptedPrompt script;
    openCompleteMember();
    // The path splits as section(0,1) for the table and section(2) for the column. For example,
    // Patient_Data.tbMaster.PassportNum becomes a rename of PassportNum to PassportNumGone in
    // Patient_Data.tbMaster.
    conn.execute(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %2Gone")
                     .arg(column.section(QLatin1Char('.'), 0, 1), column.section(QLatin1Char('.'), 2)));
    // The counts are taken after the form has opened and before the save, so they are the baseline
    // the rollback must restore.
    const int patients = count(conn, QStringLiteral("Patient_Data.tbMaster"));
    const int admissions = count(conn, QStringLiteral("Patient_Data.tbPatient"));
    confirmClerk(script);
    script.answer(vbOK);   // the failure's own message
    // The cancel answer to the failure message leaves the form open.
    script.expectMessage(Unable, vbCancel);
    form->cmdOptions_Click(0);
    QVERIFY(script.allAnswered());
    // No transaction is left open after the failure, and every count is back where it was.
    QVERIFY(!conn.inTransaction());
    QCOMPARE(count(conn, QStringLiteral("Patient_Data.tbMaster")), patients);
    QCOMPARE(count(conn, QStringLiteral("Patient_Data.tbPatient")), admissions);
    // The register starts empty in each test, so a rolled-back first save leaves no row.
    QCOMPARE(count(conn, QStringLiteral("REGISTER.tbMember")), 0);
    QVERIFY(form->isLoaded());
    // The form keeps its new-admission number and the keyed seafarer entries, so the clerk can
    // save again without typing them in once more.
    QCOMPARE(form->strIDNum, QStringLiteral("New"));
    QCOMPARE(form->txtSeamansInfo[1].text(), QStringLiteral("P-998877"));
    QCOMPARE(form->grdVessels->item(0, 1)->text(), QStringLiteral("MV PACIFIC STAR"));
}

// ---------------------------------------------------------------------------------------------

// As a new user would try it: the demo's hospital with its seafarer switch turned on, the demo
// member readmitted, his vessels and dependents checked, the embarked date set and the admission
// saved.
void tst_SeaFarer::demoMemberReadmitted()
{
    // The form goes before its session, and a fresh session replaces the one init seeded.
    form.reset();
    db.reset();
    db = std::make_unique<AdmissionFormSession>();
    Conn& conn = db->conn();
    // The hospital info rows are removed before the demo seed, so switchSeaFarerModeOn updates
    // only the row the seed writes.
    conn.execute(QStringLiteral("DELETE FROM Patient_Data.tbHospitalInfo"));
    Suite::seedDemoData(conn);
    signInClerk();
    // The main window object that init assigned is registered again, because this test built its
    // own session.
    setMainWindowServices(&mainWindow);
    switchSeaFarerModeOn();
    const QString member = QStringLiteral("0000201");
    form = std::make_unique<frmAdmitPatient>();
    ScriptedPrompt script;
    openReadmission(*form, member);
    QVERIFY(form->isLoaded());
    QCOMPARE(shownIn(*form, QStringLiteral("txtPatientClass(2)")), QStringLiteral("Member"));
    QCOMPARE(shownIn(*form, QStringLiteral("txtSelvanID")), QStringLiteral("SV-1001"));
    QCOMPARE(shownIn(*form, QStringLiteral("grdVessels(0,1)")), QStringLiteral("MV PACIFIC STAR"));
    QCOMPARE(shownIn(*form, QStringLiteral("grdVessels(2,2)")), QStringLiteral("HARBOR CREW AGENCY"));
    QCOMPARE(shownIn(*form, QStringLiteral("grdDependents0(0,1)")), QStringLiteral("BAUTISTA, LIZA MORALES"));
    QCOMPARE(shownIn(*form, QStringLiteral("grdDependents0(0,6)")), QStringLiteral("SPOUSE"));
    QCOMPARE(shownIn(*form, QStringLiteral("grdDependents0(2,1)")), QStringLiteral("BAUTISTA, ANNE MORALES"));
    // The department name list holds the three entries the demo data supplies.
    QCOMPARE(form->cboDepartment[0].count(), 3);
    QVERIFY(!form->Frame31->isVisibleTo(form.get()));
    QCOMPARE(form->SeaFarerTab->currentIndex(), MemberPage);

    // The clerk keys the admission in: the ward, the demo's doctors, the member's new voyage.
    CompleteAdmission::fill(*form, {CompleteAdmission::Kind::Readmission});
    // A room no one occupies or has reserved.
    const QString room = conn.query(QStringLiteral("SELECT RoomID FROM Build_File.tbCoRoom WHERE RoomStatus = 'A' AND RoomID NOT IN "
                                                   "(SELECT RoomID FROM Patient_Data.tbPatient WHERE DcrDate IS NULL AND RoomID IS NOT NULL) "
                                                   "AND RoomID NOT IN (SELECT RoomID FROM Patient_Data.tbAdmWaitingList "
                                                   "WHERE Status = '' AND RoomID IS NOT NULL) ORDER BY RoomID LIMIT 1"))
                             .text(QStringLiteral("RoomID"));
    form->txtRoom[0].setText(room);
    form->txtDoctor[0].setText(QStringLiteral("D001"));
    form->txtDoctor[1].setText(QStringLiteral("D002"));
    // The embarked date is three days before the real current date, in the MM/dd/yyyy form the box
    // takes.
    const QString embarked = QDate::currentDate().addDays(-3).toString(QStringLiteral("MM/dd/yyyy"));
    form->txtEmbarked->setText(embarked);
    // Picking the first entry of both lists gives the department code CAT, which the save is
    // expected to store.
    form->cboDepartment[0].setCurrentIndex(0);
    form->cboDepartment[1].setCurrentIndex(0);
    confirmClerk(script);
    script.expectMessage(Saved, vbOK);
    form->cmdOptions_Click(0);
    QVERIFY(script.allAnswered());
    const Recordset saved = conn.query(QStringLiteral("SELECT IDNum, SeamanDeptID FROM Patient_Data.tbPatient WHERE HospNum = ?"),
                                       {member});
    // The hospital number has exactly one admission row after the save.
    QCOMPARE(saved.RecordCount(), 1);
    QCOMPARE(saved.text(QStringLiteral("SeamanDeptID")), QStringLiteral("CAT"));
    QCOMPARE(storedValue(conn, QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("EmbarkedDate"), QStringLiteral("HospNum"), member),
             embarked);
    // The register keeps the third vessel's name and agent through the save, even though the clerk
    // changed nothing in the grid.
    QCOMPARE(storedValue(conn, QStringLiteral("REGISTER.tbMember"), QStringLiteral("VesselName3"), QStringLiteral("Hospnum"), member),
             QStringLiteral("MT MANILA BAY"));
    QCOMPARE(storedValue(conn, QStringLiteral("REGISTER.tbMember"), QStringLiteral("Agent3"), QStringLiteral("Hospnum"), member),
             QStringLiteral("HARBOR CREW AGENCY"));
}

// An edit of a member's admission writes what the clerk changed and keeps what the union's
// register holds of its own: the spouse's maiden name and numbers, which no box shows.
void tst_SeaFarer::memberEditKeepsTheRegistersOwnValues()
{
    Conn& conn = db->conn();
    saveCompleteMember();
    if (QTest::currentTestFailed())
        return;
    const QString idNum = savedIDNum();
    const QString hospNum = storedValue(conn, QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("HospNum"), QStringLiteral("IDNum"), idNum);
    // These columns belong to the register alone, and no box on the form shows them.
    conn.execute(QStringLiteral("UPDATE REGISTER.tbMember SET SpouseMaidenName = 'SANTOS', SpouseSSSNum = '33-1234567-8', "
                                "SpousePHICNum = '12-000000001-2', SpouseCellNum = '0918-222-3333' "
                                "WHERE Hospnum = ?"),
                 {hospNum});
    // The snapshot of all three rows is taken before the edit opens.
    const StoredRows stored(conn, {{QStringLiteral("REGISTER.tbMember"), QStringLiteral("Hospnum"), hospNum},
                                   {QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("HospNum"), hospNum},
                                   {QStringLiteral("Patient_Data.tbMaster2"), QStringLiteral("HospNum"), hospNum}});

    ScriptedPrompt script;
    second = std::make_unique<frmAdmitPatient>();
    CompleteAdmission::openForEdit(*second, idNum);
    QVERIFY(second->isLoaded());
    // The rating is the only value the clerk changes.
    second->txtSeamansInfo[0].setText(QStringLiteral("BOSUN"));
    confirmClerk(script);
    script.expectMessage(Saved, vbOK);
    second->cmdOptions_Click(0);

    QVERIFY(script.allAnswered());
    // The spouse's position, which a first record does not take, goes to the register with the
    // first edit.
    QCOMPARE(stored.changes().join(u'\n'), QStringLiteral("tbmaster2[0].rating: ABLE SEAMAN -> BOSUN\n"
                                                           "tbmember[0].spouseoccupation: <null> -> TEACHER"));
}

void tst_SeaFarer::memberEditKeepsTheRegistersSpouseOccupation_data()
{
    // The register's occupation and the patient's own spouse position are set separately, so they
    // can differ.
    QTest::addColumn<QVariant>("occupation");   // the register's, as stored
    QTest::addColumn<QVariant>("position");     // the patient's own record's, which the box shows
    QTest::addColumn<QVariant>("typed");        // into the box by the clerk; null: left as loaded
    QTest::addColumn<QStringList>("changes");   // besides the informant's telephone
    const QVariant untouched;
    const QString maestra = QStringLiteral("Maestra Ñ");
    // When the clerk leaves the box alone, the register keeps its occupation whether the box loads
    // empty or shows another text.
    QTest::newRow("box empty, the register's kept") << QVariant(maestra) << QVariant("") << untouched << QStringList();
    QTest::newRow("box shows another, the register's kept") << QVariant(maestra) << QVariant("TEACHER") << untouched
                                                            << QStringList();
    // A typed occupation goes both to the patient's own record and to the register.
    QTest::newRow("the clerk's occupation written")
        << QVariant(maestra) << QVariant("") << QVariant("PRINCIPAL")
        << QStringList{"tbmaster2[0].spouseposition:  -> PRINCIPAL", "tbmember[0].spouseoccupation: Maestra Ñ -> PRINCIPAL"};
    // Text that differs from the register's only in its letters, here with the added Ñ, is still
    // written. The non-ASCII character must also read back unchanged.
    QTest::newRow("the clerk's occupation in the register's own letters")
        << QVariant("MAESTRA") << QVariant("TEACHER") << QVariant("Maestra Ñ")
        << QStringList{"tbmaster2[0].spouseposition: TEACHER -> Maestra Ñ", "tbmember[0].spouseoccupation: MAESTRA -> Maestra Ñ"};
    // An emptied box writes empty text to both columns.
    QTest::newRow("the box emptied by the clerk")
        << QVariant(maestra) << QVariant("TEACHER") << QVariant("")
        << QStringList{"tbmaster2[0].spouseposition: TEACHER -> ", "tbmember[0].spouseoccupation: Maestra Ñ -> "};
}

// The spouse position box shows the patient's own record; the register keeps an occupation of
// its own, which an edit of anything else leaves as it was.
void tst_SeaFarer::memberEditKeepsTheRegistersSpouseOccupation()
{
    QFETCH(QVariant, occupation);
    QFETCH(QVariant, position);
    QFETCH(QVariant, typed);
    QFETCH(QStringList, changes);
    Conn& conn = db->conn();
    saveCompleteMember();
    if (QTest::currentTestFailed())
        return;
    const QString idNum = savedIDNum();
    const QString hospNum = hospNumOf(idNum);
    // The register and the patient's own record are seeded with independent values.
    conn.execute(QStringLiteral("UPDATE REGISTER.tbMember SET SpouseOccupation = ? WHERE Hospnum = ?"), {occupation, hospNum});
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster2 SET SpousePosition = ? WHERE HospNum = ?"), {position, hospNum});
    const StoredRows stored(conn, {{QStringLiteral("REGISTER.tbMember"), QStringLiteral("Hospnum"), hospNum},
                                   {QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("HospNum"), hospNum},
                                   {QStringLiteral("Patient_Data.tbMaster2"), QStringLiteral("HospNum"), hospNum},
                                   {QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("IDNum"), idNum},
                                   {QStringLiteral("Patient_Data.tbPatientInformant"), QStringLiteral("IDNum"), idNum}});

    second = std::make_unique<frmAdmitPatient>();
    saveEdit(*second, idNum, [&typed](frmAdmitPatient& edited) {
        // The informant's telephone is checked as loaded and then changed, so every edit writes at
        // least one change besides the spouse fields.
        QCOMPARE(edited.txtInformant[2].text(), QStringLiteral("0917-555-0178"));
        edited.txtInformant[2].setText(QStringLiteral("0999-111-2222"));
        if (!typed.isNull())
            edited.txtSpousePosition->setText(typed.toString());
    });
    // `changes` is appended to in place. Both lists are sorted before the comparison, so the order
    // in which StoredRows reports changes does not matter.
    QStringList expected = changes << QStringLiteral("tbpatientinformant[0].informanttelnum: 0917-555-0178 -> 0999-111-2222");
    // The admission's card column takes the card number the form shows, the union ID in this mode,
    // whatever the seafarer records hold.
    QStringList written = stored.changes({QStringLiteral("tbpatient.cardnum")});
    expected.sort();
    written.sort();
    QCOMPARE(written, expected);
}

void tst_SeaFarer::memberEditKeepsTheRegistersSpouse_data()
{
    QTest::addColumn<QString>("masterColumn");     // of tbMaster2, which the box shows
    QTest::addColumn<QString>("box");
    QTest::addColumn<QVariant>("typed");           // into the box by the clerk; null: left as loaded
    QTest::addColumn<QStringList>("changes");      // besides the informant's telephone
    const QVariant untouched;
    // The chosen column in the patient's own record is emptied, so the box loads empty while the
    // register holds its own value.
    QTest::newRow("name, the register's kept") << "Spouse" << "txtPersonal(8)" << untouched << QStringList();
    QTest::newRow("telephone, the register's kept") << "SpouseTelNum" << "txtSpouseTelNum" << untouched
                                                    << QStringList();
    // A typed name or telephone is written to both the patient's own record and the register.
    QTest::newRow("name, the clerk's written")
        << "Spouse" << "txtPersonal(8)" << QVariant("ROSA DELA PEÑA")
        << QStringList{"tbmaster2[0].spouse:  -> ROSA DELA PEÑA", "tbmember[0].spousename: ROSA P. DELA CRUZ -> ROSA DELA PEÑA"};
    QTest::newRow("telephone, the clerk's written")
        << "SpouseTelNum" << "txtSpouseTelNum" << QVariant("032-555-9999")
        << QStringList{"tbmaster2[0].spousetelnum:  -> 032-555-9999", "tbmember[0].spousetelnum: 032-555-1234 -> 032-555-9999"};
}

// The spouse's name and telephone boxes show the patient's own record; the register's own, which
// another program of the suite keeps, stay as they were through an edit of anything else.
void tst_SeaFarer::memberEditKeepsTheRegistersSpouse()
{
    QFETCH(QString, masterColumn);
    QFETCH(QString, box);
    QFETCH(QVariant, typed);
    QFETCH(QStringList, changes);
    Conn& conn = db->conn();
    saveCompleteMember();
    if (QTest::currentTestFailed())
        return;
    const QString idNum = savedIDNum();
    const QString hospNum = hospNumOf(idNum);
    conn.execute(QStringLiteral("UPDATE REGISTER.tbMember SET SpouseName = 'ROSA P. DELA CRUZ', SpouseTelNum = '032-555-1234', "
                                "SpouseOccupation = 'MAESTRA' "
                                "WHERE Hospnum = ?"),
                 {hospNum});
    // Column names of this test's own rows, never the clerk's.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster2 SET %1 = '' WHERE HospNum = ?").arg(masterColumn), {hospNum});
    const StoredRows stored(conn, {{QStringLiteral("REGISTER.tbMember"), QStringLiteral("Hospnum"), hospNum},
                                   {QStringLiteral("Patient_Data.tbMaster2"), QStringLiteral("HospNum"), hospNum},
                                   {QStringLiteral("Patient_Data.tbPatientInformant"), QStringLiteral("IDNum"), idNum}});

    second = std::make_unique<frmAdmitPatient>();
    saveEdit(*second, idNum, [&](frmAdmitPatient& edited) {
        edited.txtInformant[2].setText(QStringLiteral("0999-111-2222"));
        if (!typed.isNull())
            edited.findChild<QLineEdit*>(box)->setText(typed.toString());
    });
    QStringList expected = changes << QStringLiteral("tbpatientinformant[0].informanttelnum: 0917-555-0178 -> 0999-111-2222");
    QStringList written = stored.changes();
    expected.sort();
    written.sort();
    // The lists are compared joined, so a failure prints every change line.
    QCOMPARE(written.join(u'\n'), expected.join(u'\n'));
}

// One form opened for a member whose register holds an occupation, then for another whose
// register holds none: the second is saved with his own box, the first's occupation goes to no
// one else, and the first, opened again in the same form, keeps his.
void tst_SeaFarer::oneFormForTwoMembersKeepsEachOccupation()
{
    Conn& conn = db->conn();
    saveCompleteMember();
    if (QTest::currentTestFailed())
        return;
    const QString firstIDNum = savedIDNum();
    const QString first = hospNumOf(firstIDNum);
    // The first member's register holds an occupation while his spouse position box will load
    // empty.
    conn.execute(QStringLiteral("UPDATE REGISTER.tbMember SET SpouseOccupation = 'Maestra Ñ' WHERE Hospnum = ?"), {first});
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster2 SET SpousePosition = '' WHERE HospNum = ?"), {first});
    // The returning patient of the fixture, a member too, his register without an occupation.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET PatientType = 'M', CardNumber = 'SV-3', "
                                "EmbarkedDate = '01/10/2024' WHERE HospNum = ?"),
                 {DischargedHospNum});
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster2 SET SpousePosition = '' WHERE HospNum = ?"), {DischargedHospNum});
    conn.execute(QStringLiteral("INSERT INTO REGISTER.tbMember (Hospnum, SelvanID) VALUES (?, 'SV-3')"), {DischargedHospNum});
    // The lambda reads one hospital number's register occupation, with storedValue's sentinels
    // included.
    const auto occupationOf = [&conn](const QString& hospNum) {
        return storedValue(conn, QStringLiteral("REGISTER.tbMember"), QStringLiteral("SpouseOccupation"), QStringLiteral("Hospnum"),
                           hospNum);
    };

    second = std::make_unique<frmAdmitPatient>();
    {
        ScriptedPrompt script;
        CompleteAdmission::openForEdit(*second, firstIDNum);
        QVERIFY(second->isLoaded());
        // The box shows the patient's own empty record, not the register's occupation.
        QCOMPARE(second->txtSpousePosition->text(), QString());
        QVERIFY(second->Unload());

        openReadmission(*second, DischargedHospNum);
        QVERIFY(second->isLoaded());
        QCOMPARE(shownIn(*second, QStringLiteral("txtPatientClass(2)")), QStringLiteral("Member"));
        QCOMPARE(second->txtSpousePosition->text(), QString());
        CompleteAdmission::fill(*second, {CompleteAdmission::Kind::Readmission});
        second->chkMedicareMember->setChecked(false);
        confirmClerk(script);
        script.expectMessage(Saved, vbOK);
        second->cmdOptions_Click(0);
        QVERIFY(script.allAnswered());
    }
    // The comparison with QString() expects empty text, so a NULL reading back as the Null
    // sentinel fails, and so would the first member's occupation.
    QCOMPARE(occupationOf(DischargedHospNum), QString());
    // The form may still be loaded after the save, so it is unloaded before the same object is
    // used for the edit.
    if (second->isLoaded())
        QVERIFY(second->Unload());

    // The edit changes only the informant's telephone, so any change to the occupation would come
    // from the form's own state.
    saveEdit(*second, firstIDNum, [](frmAdmitPatient& edited) { edited.txtInformant[2].setText(QStringLiteral("0999-333-4444")); });
    QCOMPARE(occupationOf(first), QStringLiteral("Maestra Ñ"));
    QCOMPARE(occupationOf(DischargedHospNum), QString());
}

// ---------------------------------------------------------------------------------------------

void tst_SeaFarer::storedCodesOutsideTheChoices_data()
{
    // Statements that store the code, each given the admission's number when it writes tbPatient,
    // else the patient's.
    QTest::addColumn<QStringList>("stores");
    // Each check reads "control=text". A choice of optX(n) clicks option n, while a list choice
    // names the entry to pick, or nothing to leave the list as it shows.
    QTest::addColumn<QStringList>("shown");     // control=text as the edit opens
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("choice");       // what the clerk then chooses (a list left as it
                                               // shows: "list="), or nothing
    QTest::addColumn<QStringList>("changes");  // besides the rating the clerk changes
    // Class E and the status S make the employee page and its status group load for the status
    // rows.
    const QString employee = QStringLiteral("UPDATE Patient_Data.tbMaster SET PatientType = 'E' WHERE HospNum = ?");
    const QString employeeStatus = QStringLiteral(
        "UPDATE REGISTER.tbMember SET Status = 'S', Remarks = 'ON LEAVE', Office = 'MNL' WHERE Hospnum = ?");
    // A union code that neither option holds selects nothing and shows its note. Saving another
    // field writes the code back unchanged.
    QTest::newRow("union membership Y") << QStringList{"UPDATE Patient_Data.tbMaster2 SET UnionMember = 'Y' WHERE HospNum = ?"}
                                        << QStringList{"optUnion="} << "On file: code Y" << "" << QStringList();
    QTest::newRow("union membership c") << QStringList{"UPDATE Patient_Data.tbMaster2 SET UnionMember = 'c' WHERE HospNum = ?"}
                                        << QStringList{"optUnion="} << "On file: code c" << "" << QStringList();
    // Clicking Yes replaces the stored Y with C.
    QTest::newRow("union membership Y, then Yes chosen")
        << QStringList{"UPDATE Patient_Data.tbMaster2 SET UnionMember = 'Y' WHERE HospNum = ?"} << QStringList{"optUnion="}
        << "On file: code Y" << "optUnion(0)" << QStringList{"tbmaster2[0].unionmember: Y -> C"};
    QTest::newRow("employee status S") << QStringList{employee, employeeStatus}
                                       << QStringList{"txtPatientClass(2)=Employee", "optStatus="} << "On file: code S" << ""
                                       << QStringList();
    QTest::newRow("employee status S, then INACTIVE chosen")
        << QStringList{employee, employeeStatus} << QStringList{"optStatus="} << "On file: code S" << "optStatus(1)"
        << QStringList{"tbmember[0].status: S -> I"};
    const auto employeeOffice = [](const char* office) {
        return QStringLiteral("UPDATE REGISTER.tbMember SET Status = 'A', Remarks = 'ON LEAVE', Office = '%1' WHERE Hospnum = ?")
            .arg(QLatin1String(office));
    };
    // An office absent from its table shows its code with an empty name. An office in other
    // letters is named from the table while its code keeps the stored letters.
    QTest::newRow("office its table lacks") << QStringList{employee, employeeOffice("CEB")}
                                            << QStringList{"txtOffice(0)=CEB", "txtOffice(1)="} << "" << "" << QStringList();
    QTest::newRow("office in other letters, named from its table")
        << QStringList{employee, employeeOffice("mnl")}
        << QStringList{"txtOffice(0)=mnl", "txtOffice(1)=MANILA HEAD OFFICE"} << "" << "" << QStringList();
    QTest::newRow("vessel in other letters, named from its table")
        << QStringList{"UPDATE Patient_Data.tbMaster2 SET VesselID = 'v002' WHERE HospNum = ?"}
        << QStringList{"txtVessel(0)=v002", "txtVessel(1)=MV PACIFIC DAWN"} << "" << "" << QStringList();
    QTest::newRow("PhilHealth class in other letters, named from its table")
        << QStringList{"UPDATE Patient_Data.tbPatient SET PHClass = 'b' WHERE IDNum = ?"}
        << QStringList{"txtPHClass(0)=b", "txtPHClass(1)=CLASS B"} << "" << "" << QStringList();
    // A department absent from the list shows its code in both lists. Passing through the list
    // without picking keeps it, and picking DECK stores DCK.
    QTest::newRow("department the list lacks")
        << QStringList{"UPDATE Patient_Data.tbPatient SET SeamanDeptID = 'CAT' WHERE IDNum = ?"}
        << QStringList{"cboDepartment(0)=CAT", "cboDepartment(1)=CAT"} << "" << "" << QStringList();
    QTest::newRow("department in other letters, named from its table")
        << QStringList{"UPDATE Patient_Data.tbPatient SET SeamanDeptID = 'eng' WHERE IDNum = ?"}
        << QStringList{"cboDepartment(0)=ENGINE", "cboDepartment(1)=eng"} << "" << "" << QStringList();
    QTest::newRow("department the list lacks, the list passed through")
        << QStringList{"UPDATE Patient_Data.tbPatient SET SeamanDeptID = 'CAT' WHERE IDNum = ?"}
        << QStringList{"cboDepartment(0)=CAT"} << "" << "cboDepartment(0)=" << QStringList();
    QTest::newRow("department the list lacks, then DECK chosen")
        << QStringList{"UPDATE Patient_Data.tbPatient SET SeamanDeptID = 'CAT' WHERE IDNum = ?"}
        << QStringList{"cboDepartment(0)=CAT"} << "" << "cboDepartment(0)=DECK"
        << QStringList{"tbpatient[0].seamandeptid: CAT -> DCK"};
    // A trade absent from the list behaves the same way, and picking ABLE SEAMAN stores 01.
    QTest::newRow("trade the list lacks") << QStringList{"UPDATE Patient_Data.tbPatient SET TradeID = '07' WHERE IDNum = ?"}
                                          << QStringList{"cboTrade(0)=07", "cboTrade(1)=07"} << "" << "" << QStringList();
    QTest::newRow("trade the list lacks, then ABLE SEAMAN chosen")
        << QStringList{"UPDATE Patient_Data.tbPatient SET TradeID = '07' WHERE IDNum = ?"} << QStringList{"cboTrade(0)=07"} << ""
        << "cboTrade(0)=ABLE SEAMAN" << QStringList{"tbpatient[0].tradeid: 07 -> 01"};
}

// A code stored by another program of the suite, or since retired, that none of the seafarer
// choices holds: the edit shows it for what it is and a save of another field writes it back,
// until the clerk chooses.
void tst_SeaFarer::storedCodesOutsideTheChoices()
{
    QFETCH(QStringList, stores);
    QFETCH(QStringList, shown);
    QFETCH(QString, note);
    QFETCH(QString, choice);
    QFETCH(QStringList, changes);
    Conn& conn = db->conn();
    saveCompleteMember();
    if (QTest::currentTestFailed())
        return;
    const QString idNum = savedIDNum();
    const QString hospNum = hospNumOf(idNum);
    // The register's own occupation, which the edit keeps too.
    conn.execute(QStringLiteral("UPDATE REGISTER.tbMember SET SpouseOccupation = 'Maestra Ñ' WHERE Hospnum = ?"), {hospNum});
    for (const QString& statement : stores)
        conn.execute(statement, {statement.contains(QLatin1String("tbPatient ")) ? idNum : hospNum});
    const StoredRows stored(conn, {{QStringLiteral("REGISTER.tbMember"), QStringLiteral("Hospnum"), hospNum},
                                   {QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("HospNum"), hospNum},
                                   {QStringLiteral("Patient_Data.tbMaster2"), QStringLiteral("HospNum"), hospNum},
                                   {QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("IDNum"), idNum}});

    second = std::make_unique<frmAdmitPatient>();
    saveEdit(*second, idNum, [&](frmAdmitPatient& edited) {
        for (const QString& check : shown)
            QCOMPARE(shownIn(edited, check.section(u'=', 0, 0)), check.section(u'=', 1));
        QCOMPARE(notesShown(edited), note);
        // The rating is changed on every row, so each save has a change besides the code under
        // test.
        edited.txtSeamansInfo[0].setText(QStringLiteral("BOSUN"));
        if (choice.startsWith(QLatin1String("opt"))) {
            ControlArray<QRadioButton>& options = choice.startsWith(QLatin1String("optUnion")) ? edited.optUnion : edited.optStatus;
            // The option index is the character before the closing parenthesis, so "optStatus(1)"
            // clicks option 1. A click, unlike setChecked, runs the button's handlers, which must
            // hide the note.
            options[choice.at(choice.size() - 2).digitValue()].click();
            QCOMPARE(notesShown(edited), QString());
        } else if (!choice.isEmpty()) {
            // The clerk picks a name, or none, and leaves the list; its code follows.
            const bool department = choice.startsWith(QLatin1String("cboDepartment"));
            QComboBox& names = department ? edited.cboDepartment[0] : edited.cboTrade[0];
            // An empty name leaves the list as it shows. Otherwise the entry with exactly that
            // text is picked.
            if (const QString name = choice.section(u'=', 1); !name.isEmpty())
                names.setCurrentIndex(names.findText(name));
            // The list's validate handler is called directly, as leaving the list would call it,
            // and it sets the code list to the picked name's code. The cancel flag is not checked
            // afterwards.
            bool cancel = false;
            if (department)
                edited.cboDepartment_Validate(0, cancel);
            else
                edited.cboTrade_Validate(0, cancel);
        }
    });
    // The rating change is expected on every row, together with that row's own changes.
    QStringList expected = changes << QStringLiteral("tbmaster2[0].rating: ABLE SEAMAN -> BOSUN");
    // The admission's card column takes the card number the form shows, the union ID in this mode,
    // whatever the seafarer records hold.
    QStringList written = stored.changes({QStringLiteral("tbpatient.cardnum")});
    expected.sort();
    written.sort();
    QCOMPARE(written, expected);
}

} // namespace tst_seafarer

// This is the test program's entry point for the class. The moc include that follows supplies the
// Q_OBJECT code for a class declared in this .cpp file.
KORVIS_TEST_MAIN(tst_seafarer::tst_SeaFarer)
#include "tst_seafarer.moc"
