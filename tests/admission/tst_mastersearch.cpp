/*
 * Seeds a fresh session database with six patients, then drives the master search window through
 * name and number searches, keystroke filtering, refused or incomplete criteria, the readmission
 * checks (open visit, pending ER request, deceased tag, blocklist, unpaid bill) and the two roads
 * it opens: a picker that hands the chosen hospital number back through handOver(), and a
 * new-admission road that opens the admission form. ScriptedPrompt scripts every message box and
 * modal window a test expects, and its onModal callbacks run the test's steps inside the nested
 * loop of Show(true). Each test gets its own database, prompt script and workstation clock from
 * init, and cleanup tears them down again. Tests that point session() or the main-window services
 * at objects on their own stack clear or release them before returning.
 */
#include "TestMain.h"
#include "admission/intake/frmAdmitPatient.h"
#include "admission/intake/frmBalanceCheck.h"
#include "admission/intake/frmBlocklisted.h"
#include "admission/intake/frmMasterSearch.h"
#include "core/HandOver.h"
#include "core/MainWindowServices.h"
#include "core/Session.h"
#include "platform/Clock.h"
#include "platform/suite/Suite.h"
#include "platform/ui/OptionButtons.h"
#include "platform/ui/TextGridModel.h"
#include "platform/components/clsAdmission.h"
#include "FakeMainWindow.h"
#include "ScriptedPrompt.h"
#include "SessionDatabase.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace tst_mastersearch {

namespace {

// Four patients named alike, one with an Ñ, one newborn whose birth date carries the hour, and
// one whose PHIC number is kept only in the second master record.
void seedPatients(Conn& conn)
{
    // The address row lets the grid's Address column turn zip code 1700 into "PARAÑAQUE, METRO
    // MANILA 1700", as gridShowsPatientAsListed expects.
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('1700', 'PARAÑAQUE', 'METRO MANILA')"));
    // 1001 and 1003 are both male, both born 02/29/1980 and both begin with "DELA", so a prefix
    // search lists both. Only 1001 carries card, SSS, GSIS and address values. 1005's birth date
    // keeps the hour 14:35, to check that a date-only search still finds it.
    insertRows(conn,
               QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, "
                              "CardNumber, SSSNum, GSISNum, SSSGSISNum, HouseStreet, Barangay, ZipCode) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {{"1001", "DELA CRUZ", "JUAN", "SANTOS", "M", SqlDate::bind(QDate(1980, 2, 29)), "7700001", "33-1234567-8",
                 "2000-1111", "12-345678901-2", "12 MABINI ST", "SAN DIONISIO", "1700"},
                {"1002", "DELA CRUZ", "MARIA", "REYES", "F", SqlDate::bind(QDate(1985, 6, 15)), {}, {}, {}, {}, {}, {}, {}},
                {"1003", "DELACROIX", "PIERRE", {}, "M", SqlDate::bind(QDate(1980, 2, 29)), {}, {}, {}, {}, {}, {}, {}},
                {"1004", "Peña", "JOSE", "LIM", "M", SqlDate::bind(QDate(1970, 1, 1)), {}, {}, {}, {}, {}, {}, {}},
                {"1005", "BABY", "BOY", {}, "M", SqlDate::bind(QDateTime(QDate(2024, 3, 1), QTime(14, 35))), {}, {}, {}, {},
                 {}, {}, {}},
                {"1006", "SANTOS", "ANA", {}, "F", SqlDate::bind(QDate(1990, 5, 5)), {}, {}, {}, {}, {}, {}, {}}});
    // 1001's PHIC number equals its SSSGSISNum in tbMaster, while 1006's exists only here, so the
    // PHIC search has to read this second table.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbMaster2 (HospNum, PHICNum) VALUES (?, ?)"),
               {{"1001", "12-345678901-2"}, {"1006", "19-000000001-5"}});
}

// Reads the hospital-number column row by row, so comparisons against a QStringList check the
// grid's order as well as its contents.
QStringList listedPatients(const frmMasterSearch& w)
{
    QStringList hospNums;
    for (int row = 0; row < w.patientList().rowCount(); ++row)
        hospNums << w.patientList().text(row, frmMasterSearch::HospNumColumn);
    return hospNums;
}

// A sex of 0 or 1 selects that option button (0 matches the male 1001, 1 the female 1002). A
// negative value clears every option, which stands for no gender chosen.
void typeNameCriteria(frmMasterSearch& w, const QString& lastName, int sex, const QString& birthDate)
{
    w.txtName[0].setText(lastName);
    if (sex >= 0)
        selectOption(w.Option1, sex);
    else
        clearOptions(w.Option1);
    w.txtBirthDate->setText(birthDate);
}

// The window as the tests drive it mostly: shown without a nested loop.
void showModeless(frmMasterSearch& w)
{
    // Load runs before show, so the boxes hold whatever the setters passed in for this showing, as
    // propertiesArriveAndHoldForOneShowing checks.
    w.Load();
    w.show();
}

void press(frmMasterSearch& w, frmMasterSearch::Command command)
{
    // The command enum indexes the Command1 button array, so Search, NewPatient and Close are
    // pressed as the clerk would click them.
    w.Command1[command].click();
}

// An outpatient visit of 1001 under account OPDACCT. A null DcrDate leaves the visit open, and
// status is written to OPDStatus as given.
void insertVisit(Conn& conn, const QString& idNum, const QVariant& dcrDate, const QVariant& status,
                 const QDateTime& admitted = QDateTime(QDate(2024, 1, 10), QTime(9, 0)))
{
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, OPDStatus, AccountNum) "
                                "VALUES (?, '1001', ?, ?, ?, 'OPDACCT')"),
                 {idNum, SqlDate::bind(admitted), dcrDate, status});
}

// An admission of 1001 under account ADMACCT, discharged three days after it began, with the given
// ResultID.
void insertAdmission(Conn& conn, const QString& idNum, const QVariant& resultID,
                     const QDateTime& admitted = QDateTime(QDate(2023, 5, 1), QTime(8, 0)))
{
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, ResultID, AccountNum) "
                                "VALUES (?, '1001', ?, ?, ?, 'ADMACCT')"),
                 {idNum, SqlDate::bind(admitted), SqlDate::bind(admitted.addDays(3)), resultID});
}

// An ER-to-admitting request for 1001. readmitChecks shows that a null or empty status counts as
// pending, while R and A do not.
void insertRequest(Conn& conn, const QVariant& status)
{
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbER_Admitting_Communication (HospNum, OPDIDNum, RequestBy, "
                                "RequestDate, RecordStatus) VALUES ('1001', 'V1', 'ER NURSE', ?, ?)"),
                 {SqlDate::bind(QDateTime(QDate(2024, 1, 10), QTime(9, 0))), status});
}

// The amount arrives as a string and is cast to NUMERIC in SQL, so values such as "500.0000" and
// "-400.0000" are stored as exact decimals.
void insertEntry(Conn& conn, const QString& idNum, int kind, const QString& drCr, const QString& amount)
{
    conn.execute(QStringLiteral("INSERT INTO Billing.tbAccountEntry (IDNum, PatientKind, HospNum, DrCr, RevenueID, Amount) "
                                "VALUES (?, ?, '1001', ?, 'RM', CAST(? AS NUMERIC))"),
                 {idNum, kind, drCr, amount});
}

// The main window as other windows see it.
const QString JuanName = QStringLiteral("DELA CRUZ, JUAN SANTOS");
// The confirmation asked for 1001 once every readmission check has passed. Each readmit test
// either answers it or expects a refusal in its place.
const QString AdmitJuan = QStringLiteral("Are you sure that you want to admit DELA CRUZ, JUAN SANTOS?");

} // namespace

// One slot per behaviour, most of them data-driven; the private helpers open the window and pick
// patients the way a clerk does.
class tst_MasterSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void searchByName_data();
    void searchByName();
    void gridShowsPatientAsListed();
    void searchByNumber_data();
    void searchByNumber();
    void keysTypedIntoTheBoxes();
    void incompleteCriteriaAsks_data();
    void incompleteCriteriaAsks();
    void refusedCriteriaRunNoStatement_data();
    void refusedCriteriaRunNoStatement();
    void failingSearchShowsItsDescription();
    void readmitChecks_data();
    void readmitChecks();
    void failedCheckHoldsPatientBack();
    void blocklistWarnsThenGoesOn_data();
    void blocklistWarnsThenGoesOn();
    void unpaidBillAsksTheClerk_data();
    void unpaidBillAsksTheClerk();
    void admitQuestionDecides_data();
    void admitQuestionDecides();
    void pickerClosedWithoutChoice_data();
    void pickerClosedWithoutChoice();
    void propertiesArriveAndHoldForOneShowing();
    void newAdmissionRoadShowsListAgainOnClose();
    void newAdmissionRoadOpensTheAdmissionForm_data();
    void newAdmissionRoadOpensTheAdmissionForm();
    void pickLoadsWhateverTheListLeft_data();
    void pickLoadsWhateverTheListLeft();

private:
    // The window as the admission form's Search shows it: a picker, here without a nested loop.
    frmMasterSearch& openPicker();
    // Highlights the patient's row and presses Enter, as the guideline tells the clerk.
    void readmit(frmMasterSearch& w, const QString& hospNum);
    // Lists 1001 alone, by full name criteria; most readmission tests start from this state.
    void listJuan(frmMasterSearch& w);

    // Recreated in init for every test, so table renames and inserted rows never carry over into
    // the next test.
    std::unique_ptr<SessionDatabase> db;
    std::unique_ptr<ScriptedPrompt> prompts;
};

void tst_MasterSearch::init()
{
    // A new database for each test. Tests rename tables and add visits, admissions and entries
    // that must not leak.
    db = std::make_unique<SessionDatabase>();
    seedPatients(db->conn());
    // No hospital record here, so the server's date is the workstation's.
    Clock::setWorkstationNow(QDateTime(QDate(2024, 6, 1), QTime(10, 0)));
    // A new script for each test, so expectations left unanswered by one test cannot be consumed
    // by the next.
    prompts = std::make_unique<ScriptedPrompt>();
}

void tst_MasterSearch::cleanup()
{
    // Forms are released before the prompt script and the database go, so no window outlives the
    // objects it shows prompts through or queries.
    FormBase::releaseAll();
    prompts.reset();
    // Several tests point the services at a FakeMainWindow on their own stack, and that object is
    // gone once the test returns.
    setMainWindowServices(nullptr);
    // Gives the clock back to real time.
    Clock::setWorkstationNow(std::nullopt);
    db.reset();
}

frmMasterSearch& tst_MasterSearch::openPicker()
{
    frmMasterSearch& w = FormBase::shared<frmMasterSearch>();
    // A return column marks the window as a picker. propertiesArriveAndHoldForOneShowing shows
    // that without one, New Patient leads on instead of closing.
    w.setReturnColumn(3);
    showModeless(w);
    return w;
}

void tst_MasterSearch::listJuan(frmMasterSearch& w)
{
    // Sex 0 and the leap-day date leave only 1001, because 1003 (DELACROIX) does not start with
    // "DELA CRUZ".
    typeNameCriteria(w, QStringLiteral("DELA CRUZ"), 0, QStringLiteral("02/29/1980"));
    press(w, frmMasterSearch::Search);
    QCOMPARE(listedPatients(w), QStringList{"1001"});
}

void tst_MasterSearch::readmit(frmMasterSearch& w, const QString& hospNum)
{
    // indexOf gives -1 for a patient not listed, which the check below turns into a failure. The
    // cast narrows Qt's size type to int.
    const int row = int(listedPatients(w).indexOf(hospNum));
    QVERIFY(row >= 0);
    // The grid needs the focus, with the row selected, so that Enter goes to the grid and picks
    // that row.
    w.gridPatientList->setFocus();
    w.gridPatientList->selectRow(row);
    QTest::keyClick(w.gridPatientList, Qt::Key_Return);
}

void tst_MasterSearch::searchByName_data()
{
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<int>("sex");
    QTest::addColumn<QString>("birthDate");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("whole name") << "DELA CRUZ" << 0 << "02/29/1980" << QStringList{"1001"};
    QTest::newRow("small letters") << "dela cruz" << 1 << "06/15/1985" << QStringList{"1002"};
    // A prefix search: "Dela" matches both DELA CRUZ and DELACROIX, which share gender and birth
    // date.
    QTest::newRow("beginning of the name") << "Dela" << 0 << "02/29/1980" << QStringList{"1001", "1003"};
    // Upper-case Ñ finds "Peña", stored with a small ñ, so case folding covers the Ñ too.
    QTest::newRow("Ñ in either case") << "PEÑA" << 0 << "01/01/1970" << QStringList{"1004"};
    QTest::newRow("ñ typed small") << "peñ" << 0 << "01/01/1970" << QStringList{"1004"};
    // The stored birth date carries 14:35, yet the date typed without an hour still matches it.
    QTest::newRow("newborn born in the afternoon") << "BABY" << 0 << "03/01/2024" << QStringList{"1005"};
    QTest::newRow("other gender") << "DELA CRUZ" << 1 << "02/29/1980" << QStringList{};
    QTest::newRow("other birth date") << "DELA CRUZ" << 0 << "03/01/1980" << QStringList{};
    // The percent sign is taken as a letter, not a SQL wildcard, so nobody matches.
    QTest::newRow("percent sign is a letter") << "DELA%" << 0 << "02/29/1980" << QStringList{};
}

void tst_MasterSearch::searchByName()
{
    QFETCH(QString, lastName);
    QFETCH(int, sex);
    QFETCH(QString, birthDate);
    QFETCH(QStringList, expected);

    frmMasterSearch& w = openPicker();
    typeNameCriteria(w, lastName, sex, birthDate);
    press(w, frmMasterSearch::Search);
    QCOMPARE(listedPatients(w), expected);
    // A name search shows eight columns. A number search ends in an Account No. column instead
    // (see searchByNumber).
    QCOMPARE(w.patientList().columnCount(), 8);
    // Complete criteria ask nothing before searching.
    QVERIFY(prompts->shown().isEmpty());
}

void tst_MasterSearch::gridShowsPatientAsListed()
{
    frmMasterSearch& w = openPicker();
    listJuan(w);
    const TextGridModel& grid = w.patientList();
    QCOMPARE(grid.header(), (QStringList{"", "Last Name", "FirstName", "Middle Name", "Hosp. No.", "Birth Date", "Age", "Address"}));
    QStringList row;
    for (int column = 0; column < grid.columnCount(); ++column)
        row << grid.text(0, column);
    // 44 on the server's 2024-06-01.
    QCOMPARE(row, (QStringList{"", "DELA CRUZ", "JUAN", "SANTOS", "1001", "02/29/1980", "44",
                               "12 MABINI ST SAN DIONISIO, PARAÑAQUE, METRO MANILA 1700"}));
    // The age box follows the highlighted row, here the only one.
    QCOMPARE(w.txtAge->text(), QStringLiteral("44"));
    // The first row is highlighted and the grid has the focus, ready for Enter.
    QCOMPARE(w.gridPatientList->currentIndex().row(), 0);
}

void tst_MasterSearch::searchByNumber_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("secondBox");
    QTest::addColumn<QString>("secondNumber");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("card number") << "txtHospNum" << "7700001" << "" << "" << QStringList{"1001"};
    // The card box also accepts a hospital number: 1002 has no card number and is found anyway.
    QTest::newRow("hospital number on the card") << "txtHospNum" << "1002" << "" << "" << QStringList{"1002"};
    QTest::newRow("SSS") << "txtSSSNum" << "33-1234567-8" << "" << "" << QStringList{"1001"};
    QTest::newRow("GSIS") << "txtGSISNum" << "2000-1111" << "" << "" << QStringList{"1001"};
    QTest::newRow("PHIC in both records") << "txtPHICNum" << "12-345678901-2" << "" << "" << QStringList{"1001"};
    QTest::newRow("PHIC in the second record only") << "txtPHICNum" << "19-000000001-5" << "" << "" << QStringList{"1006"};
    QTest::newRow("unknown number") << "txtSSSNum" << "99-0000000-0" << "" << "" << QStringList{};
    // Two numbers must belong to one patient: the criteria are combined, not alternatives.
    QTest::newRow("two numbers of one patient") << "txtHospNum" << "1001" << "txtGSISNum" << "2000-1111" << QStringList{"1001"};
    // Hospital number 1002 together with 1001's GSIS number matches nobody.
    QTest::newRow("two numbers of two patients") << "txtHospNum" << "1002" << "txtGSISNum" << "2000-1111" << QStringList{};
}

void tst_MasterSearch::searchByNumber()
{
    QFETCH(QString, box);
    QFETCH(QString, number);
    QFETCH(QString, secondBox);
    QFETCH(QString, secondNumber);
    QFETCH(QStringList, expected);

    // A1 was admitted on 2023-05-01 and V1 on 2024-01-10, so the visit is the newer record and
    // 1001's account column shows OPDACCT.
    insertAdmission(db->conn(), QStringLiteral("A1"), {});
    insertVisit(db->conn(), QStringLiteral("V1"), SqlDate::bind(QDateTime(QDate(2024, 1, 11), QTime(9, 0))), {});
    frmMasterSearch& w = openPicker();
    // A name typed as well does not narrow a search by number.
    w.txtName[0].setText(QStringLiteral("SOMEONE ELSE"));
    // The box is found by its object name, taken from the data row.
    w.findChild<QLineEdit*>(box)->setText(number);
    if (!secondBox.isEmpty())
        w.findChild<QLineEdit*>(secondBox)->setText(secondNumber);
    press(w, frmMasterSearch::Search);
    QCOMPARE(listedPatients(w), expected);
    QCOMPARE(w.patientList().header().last(), QStringLiteral("Account No."));
    // The account of the newest of the patient's admissions and visits.
    if (expected == QStringList{"1001"})
        QCOMPARE(w.patientList().text(0, frmMasterSearch::AccountColumn), QStringLiteral("OPDACCT"));
}

void tst_MasterSearch::keysTypedIntoTheBoxes()
{
    frmMasterSearch& w = openPicker();
    // Letters, the quote, the semicolon and the space are dropped, while digits and dashes stay:
    // "33-12a'; 34" becomes "33-1234".
    QTest::keyClicks(w.txtSSSNum, QStringLiteral("33-12a'; 34"));
    QCOMPARE(w.txtSSSNum->text(), QStringLiteral("33-1234"));
    w.txtSSSNum->clear();
    w.txtHospNum->setFocus();
    // The x is dropped from the card box, and its display masks each of the seven digits with a
    // dash.
    QTest::keyClicks(w.txtHospNum, QStringLiteral("77x00001"));
    QCOMPARE(w.txtHospNum->text(), QStringLiteral("7700001"));
    QCOMPARE(w.txtHospNum->displayText(), QStringLiteral("-------"));
    // A card reader ends the number with Enter, which searches.
    QTest::keyClick(w.txtHospNum, Qt::Key_Return);
    QCOMPARE(listedPatients(w), QStringList{"1001"});

    // Names are typed in capitals and stored with a backquote for an apostrophe.
    w.txtName[0].setFocus();
    // "o'bri3en" becomes "O`BRIEN": the letters are raised to capitals, the apostrophe becomes a
    // backquote and the digit is dropped.
    QTest::keyClicks(&w.txtName[0], QStringLiteral("o'bri3en"));
    QCOMPARE(w.txtName[0].text(), QStringLiteral("O`BRIEN"));
}

void tst_MasterSearch::incompleteCriteriaAsks_data()
{
    QTest::addColumn<int>("sex");
    QTest::addColumn<QString>("birthDate");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("expected");

    // Yes searches by the last name alone, whatever else was typed.
    QTest::newRow("no gender, Yes") << -1 << "02/29/1980" << int(vbYes) << QStringList{"1001", "1002"};
    QTest::newRow("no birth date, Yes") << 1 << "" << int(vbYes) << QStringList{"1001", "1002"};
    // No runs no search and leaves the list empty.
    QTest::newRow("neither, No") << -1 << "" << int(vbNo) << QStringList{};
}

void tst_MasterSearch::incompleteCriteriaAsks()
{
    QFETCH(int, sex);
    QFETCH(QString, birthDate);
    QFETCH(int, answer);
    QFETCH(QStringList, expected);

    frmMasterSearch& w = openPicker();
    typeNameCriteria(w, QStringLiteral("DELA CRUZ"), sex, birthDate);
    prompts->expectMessage(QStringLiteral("Incomplete criteria..Do you want to proceed on searching?"), answer);
    press(w, frmMasterSearch::Search);
    QCOMPARE(listedPatients(w), expected);
    // The incomplete-criteria question offers Yes and No.
    QCOMPARE(prompts->shown().first().buttons, int(vbYesNo));
}

void tst_MasterSearch::refusedCriteriaRunNoStatement_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<int>("sex");
    QTest::addColumn<QString>("birthDate");
    QTest::addColumn<QString>("message");

    // Commands are stored as ints in the data table and cast back to the enum when pressed.
    const int search = frmMasterSearch::Search;
    const int newPatient = frmMasterSearch::NewPatient;
    QTest::newRow("search without last name") << search << "  " << 0 << "02/29/1980" << "Please fill up the LastName!";
    // February 30 is rejected even though each part of the date is in range.
    QTest::newRow("search, impossible date") << search << "CRUZ" << 0 << "02/30/1980" << "Invalid date of birth...";
    QTest::newRow("search, date half typed") << search << "CRUZ" << -1 << "02/2" << "Invalid date of birth...";
    QTest::newRow("search, incomplete, No") << search << "CRUZ" << -1 << "" << "Incomplete criteria";
    // The New Patient rows run one check at a time: last name, then gender, then whether a birth
    // date is present, then whether it is valid.
    QTest::newRow("new patient without last name") << newPatient << "" << 0 << "02/29/1980" << "Please fill up the LastName!";
    QTest::newRow("new patient without gender") << newPatient << "CRUZ" << -1 << "02/29/1980" << "Please fill up the Gender!";
    QTest::newRow("new patient without birth date") << newPatient << "CRUZ" << 1 << "" << "Please enter Patient's Birtdate!";
    QTest::newRow("new patient, impossible date") << newPatient << "CRUZ" << 1 << "13/01/1980" << "Invalid date of birth...";
}

void tst_MasterSearch::refusedCriteriaRunNoStatement()
{
    QFETCH(int, command);
    QFETCH(QString, lastName);
    QFETCH(int, sex);
    QFETCH(QString, birthDate);
    QFETCH(QString, message);

    // Any statement now fails, and its failure would be one box more than the script allows.
    db->conn().execute(QStringLiteral("ALTER TABLE Patient_Data.tbMaster RENAME TO tbMasterAway"));
    frmMasterSearch& w = FormBase::shared<frmMasterSearch>();
    showModeless(w);
    typeNameCriteria(w, lastName, sex, birthDate);
    // Only the incomplete-criteria question is answered No; every other message just takes OK.
    prompts->expectMessage(message, message.startsWith(QLatin1String("Incomplete")) ? vbNo : vbOK);
    press(w, frmMasterSearch::Command(command));
    // A refusal leaves the window open with an empty list.
    QVERIFY(w.isLoaded());
    QCOMPARE(w.patientList().rowCount(), 0);
}

void tst_MasterSearch::failingSearchShowsItsDescription()
{
    Conn& conn = db->conn();
    frmMasterSearch& w = openPicker();
    listJuan(w);
    // With the master table renamed, the next search's statement fails against the database.
    conn.execute(QStringLiteral("ALTER TABLE Patient_Data.tbMaster RENAME TO tbMasterAway"));
    prompts->expectMessage(QString(), vbOK);
    press(w, frmMasterSearch::Search);
    const ScriptedPrompt::Shown failure = prompts->shown().last();
    // The error box carries the database's description, which names the missing table.
    QVERIFY2(failure.text.contains(QLatin1String("tbmaster"), Qt::CaseInsensitive), qPrintable(failure.text));
    QCOMPARE(failure.icon, int(vbCritical));
    // No row of the earlier search is left to be taken for a match; the window stays usable.
    QCOMPARE(w.patientList().rowCount(), 0);
    QVERIFY(w.isLoaded());
    // Renaming the table back shows that the same window searches normally again after a failure.
    conn.execute(QStringLiteral("ALTER TABLE Patient_Data.tbMasterAway RENAME TO tbMaster"));
    press(w, frmMasterSearch::Search);
    QCOMPARE(listedPatients(w), QStringList{"1001"});
}

void tst_MasterSearch::readmitChecks_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("refusal");

    // An open OPD visit refuses admission; the ER request and deceased texts below carry the
    // patient's full name.
    const QString openVisit = QStringLiteral("Patient has current OPD Registration. Patient is not allowed to be admitted.");
    const QString request = QStringLiteral("Confinement request for ") + JuanName
                            + QStringLiteral(" is available. Please check ER-Admitting communication.");
    const QString deceased = QStringLiteral("Patient ") + JuanName
                             + QStringLiteral(" is tagged as deceased, verify this record to Medical Records department.");
    QTest::newRow("open visit") << "open visit" << openVisit;
    // A discharge date of 1900-01-01 is treated like no discharge date, so the visit still counts
    // as open.
    QTest::newRow("visit closed on 1900-01-01") << "visit of 1900" << openVisit;
    // Status R on an open visit lifts the refusal.
    QTest::newRow("open visit with status R") << "visit R" << "";
    QTest::newRow("closed visit") << "closed visit" << "";
    QTest::newRow("pending ER request") << "request null" << request;
    QTest::newRow("pending ER request, empty status") << "request empty" << request;
    QTest::newRow("revoked ER request") << "request R" << "";
    QTest::newRow("admitted ER request") << "request A" << "";
    // A1 carries ResultID 4 and the later A2 carries 1; the earlier result still refuses, whatever
    // came after it.
    QTest::newRow("died once, admitted since") << "died" << deceased;
    // A visit with OPDStatus D refuses with the deceased message even though it is closed.
    QTest::newRow("visit tagged deceased") << "visit D" << deceased;
    QTest::newRow("nothing on record") << "" << "";
}

void tst_MasterSearch::readmitChecks()
{
    QFETCH(QString, record);
    QFETCH(QString, refusal);

    Conn& conn = db->conn();
    // The closed visits end on 2024-01-12, two days after their default admission on 2024-01-10.
    const QDateTime closed(QDate(2024, 1, 12), QTime(9, 0));
    if (record == QLatin1String("open visit"))
        insertVisit(conn, QStringLiteral("V1"), SqlDate::bind(QDateTime()), {});
    else if (record == QLatin1String("visit of 1900"))
        insertVisit(conn, QStringLiteral("V1"), SqlDate::bind(QDate(1900, 1, 1)), {});
    else if (record == QLatin1String("visit R"))
        insertVisit(conn, QStringLiteral("V1"), SqlDate::bind(QDateTime()), QStringLiteral("R"));
    else if (record == QLatin1String("closed visit"))
        insertVisit(conn, QStringLiteral("V1"), SqlDate::bind(closed), {});
    else if (record == QLatin1String("visit D"))
        insertVisit(conn, QStringLiteral("V1"), SqlDate::bind(closed), QStringLiteral("D"));
    else if (record.startsWith(QLatin1String("request"))) {
        // The word after "request" is the status: "null" is written as SQL NULL, "empty" as an
        // empty string, any other word as itself.
        const QString status = record.section(QLatin1Char(' '), 1);
        insertRequest(conn, status == QLatin1String("null") ? QVariant()
                            : status == QLatin1String("empty") ? QVariant(QString())
                                                               : QVariant(status));
    } else if (record == QLatin1String("died")) {
        insertAdmission(conn, QStringLiteral("A1"), QStringLiteral("4"));
        insertAdmission(conn, QStringLiteral("A2"), QStringLiteral("1"), QDateTime(QDate(2023, 9, 1), QTime(8, 0)));
    }

    frmMasterSearch& w = openPicker();
    listJuan(w);
    // With no refusal the admit question is answered No, so in every row nobody is handed back.
    if (refusal.isEmpty())
        prompts->expectMessage(AdmitJuan, vbNo);
    else
        prompts->expectMessage(refusal, vbOK);
    readmit(w, QStringLiteral("1001"));
    QVERIFY(w.isLoaded());
    QCOMPARE(handOver().CurrentHospNum, QString());
    // Exactly one box was shown: a refusal ends the pick before the admit question, and a passing
    // check asks only that question.
    QCOMPARE(prompts->shown().size(), 1);
}

void tst_MasterSearch::failedCheckHoldsPatientBack()
{
    // With the ER request table renamed, the check for pending requests fails at its query.
    db->conn().execute(QStringLiteral("ALTER TABLE Patient_Data.tbER_Admitting_Communication RENAME TO tbRequestsAway"));
    frmMasterSearch& w = openPicker();
    listJuan(w);
    // The failure is reported under an "Application Error" title naming the check, and the patient
    // is held back as though refused.
    prompts->expectMessage(QStringLiteral("\nin Admission.frmMasterSearch.CheckERCommunicationRequest "), vbOK);
    readmit(w, QStringLiteral("1001"));
    QCOMPARE(prompts->shown().last().title, QStringLiteral("Application Error"));
    QCOMPARE(handOver().CurrentHospNum, QString());
    QVERIFY(w.isLoaded());
}

void tst_MasterSearch::blocklistWarnsThenGoesOn_data()
{
    QTest::addColumn<QVariant>("patientStatus");
    QTest::addColumn<QVariant>("recordStatus");
    QTest::addColumn<bool>("warned");

    // Status B with a null record status warns.
    QTest::newRow("blocklisted") << QVariant(QStringLiteral("B")) << QVariant() << true;
    QTest::newRow("blocklisted, empty record status") << QVariant(QStringLiteral("B")) << QVariant(QString()) << true;
    // A record status X suppresses the warning even with status B.
    QTest::newRow("blocklisted record no longer active") << QVariant(QStringLiteral("B")) << QVariant(QStringLiteral("X"))
                                                         << false;
    // Only a capital B warns: the status is compared case-sensitively.
    QTest::newRow("status in small letters") << QVariant(QStringLiteral("b")) << QVariant() << false;
    QTest::newRow("not blocklisted") << QVariant() << QVariant() << false;
}

void tst_MasterSearch::blocklistWarnsThenGoesOn()
{
    QFETCH(QVariant, patientStatus);
    QFETCH(QVariant, recordStatus);
    QFETCH(bool, warned);

    db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET PatientStatus = ?, RecordStatus = ? WHERE HospNum = '1001'"),
                       {patientStatus, recordStatus});
    frmMasterSearch& w = openPicker();
    listJuan(w);
    if (warned)
        prompts->onModal(QStringLiteral("frmBlocklisted"), [](QDialog& warning) {
            static_cast<frmBlocklisted&>(warning).Command1->click();
        });
    // The warning decides nothing here: the admission form asks about a blocklisted patient.
    prompts->expectMessage(AdmitJuan, vbYes);
    readmit(w, QStringLiteral("1001"));
    // Whether warned or not, the pick goes on and hands back 1001 once the admit question gets
    // Yes.
    QCOMPARE(handOver().CurrentHospNum, QStringLiteral("1001"));
}

void tst_MasterSearch::unpaidBillAsksTheClerk_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("handedBack");

    // The newest admission (A2) and the newest visit (V2) are the accounts looked at.
    QTest::newRow("admission unpaid, Yes") << "A2" << 1 << "400.0000" << "Yes" << "1001";
    // A clerk's No in the balance window holds the patient back, and the admit question is never
    // asked.
    QTest::newRow("admission unpaid, No") << "A2" << 1 << "400.0000" << "No" << "";
    QTest::newRow("visit unpaid, No") << "V2" << 2 << "400.0000" << "No" << "";
    // A credit of 500 against the debit of 500 settles the bill, so no balance window opens.
    QTest::newRow("admission paid") << "A2" << 1 << "500.0000" << "" << "1001";
    // An unpaid older admission is ignored because A2 is the newer one.
    QTest::newRow("older admission unpaid") << "A1" << 1 << "400.0000" << "" << "1001";
}

void tst_MasterSearch::unpaidBillAsksTheClerk()
{
    QFETCH(QString, account);
    QFETCH(int, kind);
    QFETCH(QString, credit);
    QFETCH(QString, answer);
    QFETCH(QString, handedBack);

    Conn& conn = db->conn();
    // A2 (2023-09-01) is newer than A1 (2023-05-01), and V2 (2023-03-01) is newer than V1
    // (2023-02-01).
    insertAdmission(conn, QStringLiteral("A1"), QStringLiteral("1"));
    insertAdmission(conn, QStringLiteral("A2"), QStringLiteral("1"), QDateTime(QDate(2023, 9, 1), QTime(8, 0)));
    insertVisit(conn, QStringLiteral("V1"), SqlDate::bind(QDateTime(QDate(2023, 2, 1), QTime(9, 0))), {},
                QDateTime(QDate(2023, 2, 1), QTime(8, 0)));
    insertVisit(conn, QStringLiteral("V2"), SqlDate::bind(QDateTime(QDate(2023, 3, 1), QTime(9, 0))), {},
                QDateTime(QDate(2023, 3, 1), QTime(8, 0)));
    // The debit is always 500 and the credit is stored negative. A credit of 400 leaves the
    // account unpaid; 500 settles it.
    insertEntry(conn, account, kind, QStringLiteral("D"), QStringLiteral("500.0000"));
    insertEntry(conn, account, kind, QStringLiteral("C"), QStringLiteral("-") + credit);

    frmMasterSearch& w = openPicker();
    listJuan(w);
    if (!answer.isEmpty())
        prompts->onModal(QStringLiteral("frmBalanceCheck"), [answer](QDialog& window) {
            auto& check = static_cast<frmBalanceCheck&>(window);
            QCOMPARE(check.HospNum(), QStringLiteral("1001"));
            (answer == QLatin1String("Yes") ? check.Command1 : check.Command2)->click();
        });
    if (!handedBack.isEmpty())
        prompts->expectMessage(AdmitJuan, vbYes);
    readmit(w, QStringLiteral("1001"));
    QCOMPARE(handOver().CurrentHospNum, handedBack);
}

void tst_MasterSearch::admitQuestionDecides_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("byDoubleClick");

    QTest::newRow("Yes, Enter") << int(vbYes) << false;
    QTest::newRow("Yes, double-click") << int(vbYes) << true;
    QTest::newRow("No") << int(vbNo) << false;
}

void tst_MasterSearch::admitQuestionDecides()
{
    QFETCH(int, answer);
    QFETCH(bool, byDoubleClick);

    // Shown with Show(true), which runs a nested loop; the steps of this test run in the onModal
    // callback once the window appears.
    frmMasterSearch& w = FormBase::shared<frmMasterSearch>();
    w.setReturnColumn(3);
    prompts->onModal(QStringLiteral("frmMasterSearch"), [&](QDialog&) {
        typeNameCriteria(w, QStringLiteral("DELA CRUZ"), -1, QString());
        prompts->expectMessage(QStringLiteral("Incomplete criteria"), vbYes);
        press(w, frmMasterSearch::Search);
        QCOMPARE(listedPatients(w), (QStringList{"1001", "1002"}));
        prompts->expectMessage(QStringLiteral("Are you sure that you want to admit DELA CRUZ, MARIA REYES?"), answer);
        if (byDoubleClick) {
            // A single click selects the second row first, then the double-click on its last-name
            // cell picks it.
            const QRect cell = w.gridPatientList->visualRect(w.patientList().index(1, frmMasterSearch::LastNameColumn));
            QTest::mouseClick(w.gridPatientList->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(w.gridPatientList->viewport(), Qt::LeftButton, {}, cell.center());
        } else {
            readmit(w, QStringLiteral("1002"));
        }
        QCOMPARE(prompts->shown().last().buttons, int(vbYesNo));
        // After a No the window is still up and must be closed, or Show(true) would not return.
        if (w.isVisible())
            press(w, frmMasterSearch::Close);
    });
    w.Show(true);
    // Only a Yes hands 1002 back to the caller.
    QCOMPARE(handOver().CurrentHospNum, answer == vbYes ? QStringLiteral("1002") : QString());
}

void tst_MasterSearch::pickerClosedWithoutChoice_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Close") << "Close";
    QTest::newRow("Escape") << "Escape";
    // The admission form the picker serves holds a new patient already.
    QTest::newRow("New Patient") << "New Patient";
}

void tst_MasterSearch::pickerClosedWithoutChoice()
{
    QFETCH(QString, how);

    // The local main window lives only for this test; cleanup clears the services pointer to it.
    FakeMainWindow mainWindow;
    setMainWindowServices(&mainWindow);
    frmMasterSearch& w = FormBase::shared<frmMasterSearch>();
    w.setReturnColumn(3);
    prompts->onModal(QStringLiteral("frmMasterSearch"), [&](QDialog&) {
        listJuan(w);
        if (how == QLatin1String("Escape"))
            QTest::keyClick(w.gridPatientList, Qt::Key_Escape);
        else
            press(w, how == QLatin1String("Close") ? frmMasterSearch::Close : frmMasterSearch::NewPatient);
    });
    w.Show(true);
    // Closing, Escape and New Patient all leave the picker without handing anyone back.
    QCOMPARE(handOver().CurrentHospNum, QString());
    // The admission form it was opened from covers the main window still.
    QCOMPARE(mainWindow.shown, 0);
}

void tst_MasterSearch::propertiesArriveAndHoldForOneShowing()
{
    frmMasterSearch& w = FormBase::shared<frmMasterSearch>();
    w.setLastName(QStringLiteral("DELA CRUZ"));
    w.setFirstName(QStringLiteral("JUAN"));
    w.setMiddleName(QStringLiteral("SANTOS"));
    w.setBirthDate(QStringLiteral("02/29/1980"));
    w.setSex(QStringLiteral("M"));
    // A return column for this showing only; the second showing below runs without one.
    w.setReturnColumn(3);
    showModeless(w);
    QCOMPARE(w.txtName[0].text(), QStringLiteral("DELA CRUZ"));
    QCOMPARE(w.txtBirthDate->text(), QStringLiteral("02/29/1980"));
    // Sex "M" selects option 0.
    QCOMPARE(selectedOption(w.Option1), 0);
    press(w, frmMasterSearch::Search);
    QCOMPARE(listedPatients(w), QStringList{"1001"});
    // Closing ends the showing; the next one starts from whatever the caller sets afresh.
    press(w, frmMasterSearch::Close);

    // The next caller sets only the name, and its birth-date box is empty: blanks and slashes.
    w.setLastName(QStringLiteral("SANTOS"));
    w.setBirthDate(QStringLiteral("  /  /    "));
    showModeless(w);
    QCOMPARE(w.txtName[0].text(), QStringLiteral("SANTOS"));
    QCOMPARE(w.txtBirthDate->displayText(), QStringLiteral("  /  /    "));
    // Gender and the earlier list do not carry over into the next showing.
    QCOMPARE(selectedOption(w.Option1), -1);
    QCOMPARE(w.patientList().rowCount(), 0);
    // No ReturnColumn this time: New Patient leads on instead of closing as a picker would.
    prompts->expectMessage(QStringLiteral("Please fill up the Gender!"), vbOK);
    // Without a return column New Patient validates the criteria and goes on; here the missing
    // gender stops it, and the window stays loaded.
    press(w, frmMasterSearch::NewPatient);
    QVERIFY(w.isLoaded());
}

void tst_MasterSearch::newAdmissionRoadShowsListAgainOnClose()
{
    FakeMainWindow mainWindow;
    setMainWindowServices(&mainWindow);
    frmMasterSearch& w = FormBase::shared<frmMasterSearch>();
    prompts->onModal(QStringLiteral("frmMasterSearch"), [&](QDialog&) {
        // The hospital-number box has the focus whenever the window is active.
        QVERIFY(w.txtHospNum->hasFocus() || !w.isActiveWindow());
        press(w, frmMasterSearch::Close);
    });
    w.Show(true);
    // Closing this road's window brings the main window's list back exactly once.
    QCOMPARE(mainWindow.shown, 1);
}

void tst_MasterSearch::newAdmissionRoadOpensTheAdmissionForm_data()
{
    QTest::addColumn<bool>("newPatient");
    QTest::newRow("readmission") << false;
    QTest::newRow("new patient") << true;
}

void tst_MasterSearch::newAdmissionRoadOpensTheAdmissionForm()
{
    QFETCH(bool, newPatient);

    FakeMainWindow mainWindow;
    setMainWindowServices(&mainWindow);
    // The form's load runs its Search at once, which opens the patient through the admission object.
    clsAdmission admission(db->conn());
    // Points the session at an admission object on this test's stack; it is cleared before the
    // test returns.
    session().Admission = &admission;
    frmMasterSearch& w = FormBase::shared<frmMasterSearch>();
    // A new patient is handed over as "New"; a readmission by its hospital number.
    const QString hospNum = newPatient ? QStringLiteral("New") : QStringLiteral("1001");
    prompts->onModal(QStringLiteral("frmMasterSearch"), [&](QDialog&) {
        listJuan(w);
        if (!newPatient)
            prompts->expectMessage(AdmitJuan, vbYes);
        // The admission form opens as a nested modal inside the search window's loop, so its
        // callback is registered before the pick.
        prompts->onModal(QStringLiteral("frmAdmitPatient"), [&](QDialog& window) {
            auto& form = static_cast<frmAdmitPatient&>(window);
            QVERIFY(form.NewAdmission());
            QCOMPARE(form.strIDNum, QStringLiteral("New"));
            QCOMPARE(form.strHospnum, hospNum);
            QVERIFY(form.DirectSearch());
            // The form's load ran the Search with the number handed over.
            QCOMPARE(form.txtAdmStatus->text(), newPatient ? QStringLiteral("New Admission") : QStringLiteral("Readmission"));
            if (newPatient) {
                // What the clerk typed in the search starts the new patient's record.
                QCOMPARE(form.txtPatientName[0].text(), QStringLiteral("DELA CRUZ"));
                QCOMPARE(selectedOption(form.optSex), 0);
                QCOMPARE(form.txtBirthDate->text(), QStringLiteral("02/29/1980"));
            }
            // The search window stays visible under the admission form while the form is open.
            QVERIFY(w.isVisible());
            form.Unload();
        });
        if (newPatient)
            press(w, frmMasterSearch::NewPatient);
        else
            readmit(w, QStringLiteral("1001"));
    });
    w.Show(true);
    // Once the form closes, the search window is unloaded and the main window shown again.
    QVERIFY(!w.isLoaded());
    QCOMPARE(mainWindow.shown, 1);
    // Forms are released before the session's admission pointer is cleared, while the local
    // admission object still exists.
    FormBase::releaseAll();
    session().Admission = nullptr;
}

// The main list's minute reload runs under the search and puts its highlighted admission into
// CurrentIDNum; no earlier new admission of the session has set ReloadOnSearch. The patient
// picked is loaded all the same, or nothing opens.
void tst_MasterSearch::pickLoadsWhateverTheListLeft_data()
{
    QTest::addColumn<QString>("hospNum");
    QTest::addColumn<QString>("confinement");   // the picked patient's open admission; empty: none
    QTest::addColumn<QString>("question");      // asked after the admit question; empty: none
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("status");        // the form's; empty: no form
    QTest::addColumn<QString>("firstName");
    QTest::newRow("returning patient") << "1002" << "" << "" << 0 << "Readmission" << "MARIA";
    QTest::newRow("confined, Yes") << "1002" << "A-1002" << "is still confined" << int(vbYes) << "Confined" << "MARIA";
    QTest::newRow("confined, No") << "1002" << "A-1002" << "is still confined" << int(vbNo) << "" << "";
    // The patient's master record is deleted after the search has listed it, before the clerk
    // picks.
    QTest::newRow("record merged away since the search") << "1002" << "" << "No patient record found for Hospnum:'1002'."
                                                        << int(vbOK) << "" << "";
}

void tst_MasterSearch::pickLoadsWhateverTheListLeft()
{
    QFETCH(QString, hospNum);
    QFETCH(QString, confinement);
    QFETCH(QString, question);
    QFETCH(int, answer);
    QFETCH(QString, status);
    QFETCH(QString, firstName);

    // An admission without a discharge date makes 1002 "still confined" when picked.
    if (!confinement.isEmpty())
        db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, AccountNum) "
                                          "VALUES (?, ?, ?, 'ADMACCT')"),
                           {confinement, hospNum, SqlDate::bind(QDateTime(QDate(2024, 5, 30), QTime(8, 0)))});
    FakeMainWindow mainWindow;
    setMainWindowServices(&mainWindow);
    clsAdmission admission(db->conn());
    session().Admission = &admission;
    // With ReloadOnSearch off, the admission form must load the picked patient, not the admission
    // the list's reload left in CurrentIDNum.
    session().ReloadOnSearch = false;
    frmMasterSearch& w = FormBase::shared<frmMasterSearch>();
    QString shownStatus;
    QString shownHospNum;
    QString shownIDNum;
    QString shownName;
    prompts->onModal(QStringLiteral("frmMasterSearch"), [&](QDialog&) {
        typeNameCriteria(w, QStringLiteral("DELA CRUZ"), -1, QString());
        prompts->expectMessage(QStringLiteral("Incomplete criteria"), vbYes);
        press(w, frmMasterSearch::Search);
        // The list's reload, while the clerk reads the rows.
        handOver().CurrentIDNum = QStringLiteral("A-HIGHLIGHTED");
        // Deleting the picked patient's master record makes the pick find no record.
        if (question.startsWith(QLatin1String("No patient record")))
            db->conn().execute(QStringLiteral("DELETE FROM Patient_Data.tbMaster WHERE HospNum = ?"), {hospNum});
        // Matched by its opening words, since the name that follows is MARIA's.
        prompts->expectMessage(QStringLiteral("Are you sure that you want to admit "), vbYes);
        if (!question.isEmpty())
            prompts->expectMessage(question, answer);
        if (!status.isEmpty()) {
            // The form's fields are captured and compared after Show returns, once the form has
            // unloaded itself.
            prompts->onModal(QStringLiteral("frmAdmitPatient"), [&](QDialog& window) {
                auto& form = static_cast<frmAdmitPatient&>(window);
                shownStatus = form.txtAdmStatus->text();
                shownHospNum = form.txtHospNum->text();
                shownIDNum = form.txtIDNum->text();
                shownName = form.txtPatientName[0].text() + QStringLiteral(", ") + form.txtPatientName[1].text();
                form.Unload();
            });
        }
        readmit(w, hospNum);
    });
    w.Show(true);
    // Fails if any scripted prompt was never shown.
    prompts->verify();
    QVERIFY(!w.isLoaded());
    QCOMPARE(shownStatus, status);
    if (!status.isEmpty()) {
        QCOMPARE(shownHospNum, hospNum);
        // A new admission shows "New"; a confined patient shows the open admission's number, never
        // "A-HIGHLIGHTED".
        QCOMPARE(shownIDNum, confinement.isEmpty() ? QStringLiteral("New") : confinement);
        QCOMPARE(shownName, QStringLiteral("DELA CRUZ, ") + firstName);
    } else {
        // When the pick is abandoned, no admission form is loaded and the hand-over no longer
        // marks one as open.
        QVERIFY(!FormBase::shared<frmAdmitPatient>().isLoaded());
        QVERIFY(!handOver().AdmitFormOpen);
    }
    // The main window's list is back, whichever way the admission ended.
    QVERIFY(mainWindow.shown >= 1);
    // Every path leaves tbAdmRecordLock empty, so no admission stays locked after a refusal or an
    // abandoned pick.
    QCOMPARE(db->conn().query(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmRecordLock")).integer(QStringLiteral("N")),
             0);
    // Forms are released while the local admission object still exists, then the session's pointer
    // to it is cleared.
    FormBase::releaseAll();
    session().Admission = nullptr;
}

} // namespace tst_mastersearch

KORVIS_TEST_MAIN(tst_mastersearch::tst_MasterSearch)
#include "tst_mastersearch.moc"
