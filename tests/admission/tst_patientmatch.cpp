/*
 * Drives the duplicate-patient match window through Qt Test, with a fresh SessionDatabase for each
 * test. init seeds six patients, one address row and three clerks, then logs CLERK1 in through a
 * scripted login dialog. Each test sets the last name and birth date on the shared frmPatientMatch
 * instance with windowFor. It then either calls LoadPatientMatch directly or shows the window
 * modally. In the modal case, ScriptedPrompt callbacks run inside the modal loop to click rows,
 * answer message boxes and type code-password pairs. cleanup releases the shared forms before
 * dropping the database, so a test that shows the window twice is reusing one instance.
 */
#include "TestMain.h"
#include "admission/intake/frmPatientMatch.h"
#include "core/Session.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/components/frmUserLogin.h"
#include "platform/suite/Suite.h"
#include "ScriptedPrompt.h"
#include "SessionDatabase.h"
#include "TestPasswords.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace tst_patientmatch {

namespace {

// Every seeded clerk gets this password's hash, so successful pairs type it, and the
// wrong-password case differs from it only in the letter case of its first character.
const QString clerkPassword = QStringLiteral("Kalayaan-1898");
// Month/day/year text as the birth-date box takes it; 1980 is a leap year, so this date exists
// while 02/30/1980 in the data rows does not.
const QString LeapDay = QStringLiteral("02/29/1980");
// Message text the tests expect when a code-password pair is refused.
const QString Unauthorized = QStringLiteral("Unauthorized User! Please Check UserName and Password!");

// How takeRow picks a patient: a mouse double-click on the row, or Return with the row current.
enum class Take { DoubleClick, Enter };

} // namespace

namespace {

// Cast for ScriptedPrompt callbacks, which receive a plain QDialog; every callback here is
// registered for the modal named frmPatientMatch.
frmPatientMatch& matchWindow(QDialog& window)
{
    return static_cast<frmPatientMatch&>(window);
}

// Cell texts of one row, left to right; every cell must hold an item, since QTableWidget::item
// returns null for an empty cell.
QStringList rowTexts(const frmPatientMatch& w, int row)
{
    QStringList texts;
    for (int column = 0; column < w.grdPatientMatch->columnCount(); ++column)
        texts << w.grdPatientMatch->item(row, column)->text();
    return texts;
}

// Column 0 holds the hospital number, so this gives the listed patients in grid order, which the
// data tests compare as a whole list.
QStringList listedHospNums(const frmPatientMatch& w)
{
    QStringList numbers;
    for (int row = 0; row < w.grdPatientMatch->rowCount(); ++row)
        numbers << w.grdPatientMatch->item(row, 0)->text();
    return numbers;
}

void takeRow(frmPatientMatch& w, int row, Take how)
{
    QTableWidget* grid = w.grdPatientMatch;
    if (how == Take::DoubleClick) {
        // The hospital number lies left of the password frame, which covers the list while it is up.
        grid->scrollToItem(grid->item(row, 0));
        // The single click first makes the row current, because QTest::mouseDClick sends only the
        // double-click event, not the presses before it.
        const QPoint cell = grid->visualItemRect(grid->item(row, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    } else {
        // Row current in column 0 and focus on the grid, so the Return key reaches the grid and
        // not another widget.
        grid->setCurrentCell(row, 0);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
    }
}

// Opens the password frame with "Yes" and types the pair.
void typePair(frmPatientMatch& w, const QString& code, const QString& password)
{
    // cmdAdmit reveals FrmPasswordConfirm; a failed QVERIFY here returns only from this helper,
    // but Qt Test still records the failure for the running test.
    QTest::mouseClick(w.cmdAdmit, Qt::LeftButton);
    QVERIFY(w.FrmPasswordConfirm->isVisible());
    // The code is set in one step while the password is typed key by key, so any per-key handling
    // in txtAccessCode runs.
    w.txtUserID->setText(code);
    QTest::keyClicks(w.txtAccessCode, password);
}

} // namespace

// The duplicate-patient match: the listed patients, taking one, and going on as a new
// patient with an admitting clerk's code and password.
class tst_PatientMatch : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionDatabase> db;

    // Each clerk gets the shared password; only an admitting clerk also gets a tbAdmUserDepartment
    // row with AdmittingDeptCode, which is what BILLING1 lacks in the refused-pair case.
    void addClerk(const QString& code, bool admitting)
    {
        db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName, PasswordHash) "
                                          "VALUES (?, 'REYES', 'ROSA', ?)"),
                           {code, testPasswordHash(clerkPassword)});
        if (admitting)
            db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUserDepartment (EmployeeID, DeptCode) VALUES (?, ?)"),
                               {code, clsCurrentUser::AdmittingDeptCode});
    }

    // Last name and birth date alike but for letter case and the time of birth (H1, H2); the
    // day after and the second before (H3, H4); another last name (H5); an apostrophe stored
    // as the admission form stores it (H6).
    void seedPatients()
    {
        Conn& conn = db->conn();
        // One known zip code: H1's 1000 resolves to a town and province, H2's 9999 does not, and
        // listShowsNamesBirthDateAndAddress checks both.
        conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) "
                                    "VALUES ('1000', 'MANILA', 'METRO MANILA')"));
        const QDate leapDay(1980, 2, 29);
        // H1's street is stored with two trailing blanks, yet the expected address has one blank
        // before the barangay; H4 binds 23:59:59 on the day before.
        insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, "
                                        "BirthDate, HouseStreet, Barangay, ZipCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {{"H1", "DELA CRUZ", "JUAN", "DIZON", SqlDate::bind(leapDay), "12 RIZAL ST  ", "POBLACION", "1000"},
                    {"H2", "dela cruz", "MARIA", QVariant(), SqlDate::bind(QDateTime(leapDay, QTime(14, 35))),
                     "5 MABINI ST", "SAN ROQUE", "9999"},
                    {"H3", "DELA CRUZ", "PEDRO", "SANTOS", SqlDate::bind(leapDay.addDays(1)), "", "", "1000"},
                    {"H4", "DELA CRUZ", "ANA", "REYES", SqlDate::bind(QDateTime(leapDay, QTime(0, 0)).addSecs(-1)),
                     "", "", "1000"},
                    {"H5", "SANTOS", "JUAN", "DIZON", SqlDate::bind(leapDay), "", "", "1000"},
                    {"H6", "O`BRIEN", "SEAN", "", SqlDate::bind(leapDay), "", "", "1000"}});
    }

    // Returns the one shared instance after setting the search keys; a second call in the same
    // test re-keys the window the caller already holds, which closingWithoutChoiceTakesNoPatient
    // relies on.
    frmPatientMatch& windowFor(const QString& lastName, const QString& birthDate)
    {
        frmPatientMatch& w = FormBase::shared<frmPatientMatch>();
        w.setLastName(lastName);
        w.setBirthDate(birthDate);
        return w;
    }

private Q_SLOTS:
    void init()
    {
        // A new database per test, so rows and clerks added by one test never reach the next.
        db = std::make_unique<SessionDatabase>();
        seedPatients();
        addClerk(QStringLiteral("CLERK1"), true);
        addClerk(QStringLiteral("CLERK2"), true);
        addClerk(QStringLiteral("BILLING1"), false);
        // A fresh current user on the test database, with the admitting department code, is what
        // rightPairGoesOnAsNewPatient later checks is still CLERK1.
        session().CurrentUser = std::make_unique<clsCurrentUser>();
        session().CurrentUser->setConnectionSettings(db->settings(), false);
        session().CurrentUser->PasswordDeptCode = clsCurrentUser::AdmittingDeptCode;
        // ShowMain opens the login dialog modally; the callback fills CLERK1's pair and presses OK
        // inside that modal loop, and Connected confirms the login took.
        ScriptedPrompt login;
        login.onModal(QStringLiteral("frmLogin"), [](QDialog& window) {
            auto& form = static_cast<frmUserLogin&>(window);
            form.txtEmployeeCode->setText(QStringLiteral("CLERK1"));
            form.txtPassword->setText(clerkPassword);
            QTest::mouseClick(form.cmdOK, Qt::LeftButton);
        });
        session().CurrentUser->ShowMain();
        QVERIFY(session().CurrentUser->Connected());
    }
    void cleanup()
    {
        // The shared forms are released before the database they read from is dropped.
        FormBase::releaseAll();
        db.reset();
    }

    void listsLastNameAndBirthDateMatches_data()
    {
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QString>("birthDate");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("any letter case, any time of the day") << "DELA CRUZ" << LeapDay << QStringList{"H1", "H2"};
        QTest::newRow("typed in small letters") << "dela Cruz" << LeapDay << QStringList{"H1", "H2"};
        QTest::newRow("another birth date") << "DELA CRUZ" << "03/01/1980" << QStringList{"H3"};
        // The typed apostrophe must match H6, whose last name is stored with a backquote, O`BRIEN.
        QTest::newRow("apostrophe as typed") << "O'BRIEN" << LeapDay << QStringList{"H6"};
        // A day that does not exist and a mask holding only separators both list nobody instead of
        // failing.
        QTest::newRow("no such calendar date") << "DELA CRUZ" << "02/30/1980" << QStringList{};
        QTest::newRow("empty date mask") << "DELA CRUZ" << "  /  /    " << QStringList{};
    }
    void listsLastNameAndBirthDateMatches()
    {
        QFETCH(QString, lastName);
        QFETCH(QString, birthDate);
        QFETCH(QStringList, listed);
        frmPatientMatch& w = windowFor(lastName, birthDate);
        // LoadPatientMatch fills the grid without showing the window, so the list can be read at
        // once.
        w.LoadPatientMatch();
        QCOMPARE(listedHospNums(w), listed);
    }

    void listShowsNamesBirthDateAndAddress()
    {
        frmPatientMatch& w = windowFor(QStringLiteral("DELA CRUZ"), LeapDay);
        w.LoadPatientMatch();

        QStringList headers;
        for (int column = 0; column < w.grdPatientMatch->columnCount(); ++column)
            headers << w.grdPatientMatch->horizontalHeaderItem(column)->text();
        QCOMPARE(headers, (QStringList{"HOSPNUM", "LASTNAME", "FIRSTNAME", "MIDDLENAME", "BIRTHDATE", "ADDRESS"}));
        // Address is street, a blank, barangay, then ", town, province", two blanks and the zip
        // code: "12 RIZAL ST" + " POBLACION" + ", MANILA, METRO MANILA" + "  1000".
        QCOMPARE(rowTexts(w, 0), (QStringList{"H1", "DELA CRUZ", "JUAN", "DIZON", "02/29/1980",
                                              "12 RIZAL ST POBLACION, MANILA, METRO MANILA  1000"}));
        // A zip code the address table does not know: town, province and zip code are empty.
        QCOMPARE(rowTexts(w, 1), (QStringList{"H2", "dela cruz", "MARIA", "", "02/29/1980", "5 MABINI ST SAN ROQUE, ,   "}));
    }

    void eachListedPatientCanBeTaken_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<Take>("how");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("taken");
        // The question joins last name, first name and middle name; H2 has no middle name, so its
        // question ends at the first name with no trailing blank.
        QTest::newRow("first by double-click")
            << 0 << Take::DoubleClick << "Are you sure that DELA CRUZ, JUAN DIZON is the patient you are admitting?" << "H1";
        QTest::newRow("second by Enter")
            << 1 << Take::Enter << "Are you sure that dela cruz, MARIA is the patient you are admitting?" << "H2";
    }
    void eachListedPatientCanBeTaken()
    {
        QFETCH(int, row);
        QFETCH(Take, how);
        QFETCH(QString, question);
        QFETCH(QString, taken);
        ScriptedPrompt script;
        // The callback runs inside Show's modal loop; answering Yes to the question closes the
        // window as Accepted.
        script.onModal(QStringLiteral("frmPatientMatch"), [&](QDialog& window) { takeRow(matchWindow(window), row, how); })
            .expectMessage(question, vbYes);

        frmPatientMatch& w = windowFor(QStringLiteral("DELA CRUZ"), LeapDay);
        QCOMPARE(w.Show(true), int(QDialog::Accepted));

        // After Accepted, the taken row's hospital number is what the caller reads.
        QCOMPARE(w.TakenHospNum(), taken);
        const ScriptedPrompt::Shown& asked = script.shown().first();
        QCOMPARE(asked.text, question);
        // Buttons and icon are compared as ints against the vbYesNo and vbQuestion constants.
        QCOMPARE(asked.buttons, int(vbYesNo));
        QCOMPARE(asked.icon, int(vbQuestion));
    }

    // Answering No leaves the window open with nothing taken, so the callback closes it itself and
    // Show returns Rejected.
    void answeringNoKeepsTheWindow()
    {
        ScriptedPrompt script;
        script
            .onModal(QStringLiteral("frmPatientMatch"),
                     [](QDialog& window) {
                         takeRow(matchWindow(window), 0, Take::DoubleClick);
                         QVERIFY(window.isVisible());
                         QVERIFY(matchWindow(window).TakenHospNum().isEmpty());
                         window.close();
                     })
            .expectMessage(QStringLiteral("Are you sure that DELA CRUZ, JUAN DIZON"), vbNo);

        frmPatientMatch& w = windowFor(QStringLiteral("DELA CRUZ"), LeapDay);
        QCOMPARE(w.Show(true), int(QDialog::Rejected));
        QVERIFY(w.TakenHospNum().isEmpty());
    }

    void rightPairGoesOnAsNewPatient_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("own pair, Proceed as New Record") << "CLERK1" << false;
        // A lower-case code of another admitting clerk, confirmed with Return: the code matches
        // regardless of letter case, and the check does not log that clerk in.
        QTest::newRow("another admitting clerk, Enter in the password box") << "clerk2" << true;
    }
    void rightPairGoesOnAsNewPatient()
    {
        QFETCH(QString, code);
        QFETCH(bool, byEnter);
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmPatientMatch"), [&](QDialog& window) {
            frmPatientMatch& w = matchWindow(window);
            // The password box must hide what is typed.
            QCOMPARE(w.txtAccessCode->echoMode(), QLineEdit::Password);
            typePair(w, code, clerkPassword);
            if (byEnter)
                QTest::keyClick(w.txtAccessCode, Qt::Key_Return);
            else
                QTest::mouseClick(w.cmdConfirm, Qt::LeftButton);
        });

        frmPatientMatch& w = windowFor(QStringLiteral("DELA CRUZ"), LeapDay);
        QCOMPARE(w.Show(true), int(QDialog::Accepted));
        // Going on as a new patient returns Accepted with no hospital number taken, and the
        // password box is cleared afterwards.
        QVERIFY(w.TakenHospNum().isEmpty());
        QVERIFY(w.txtAccessCode->text().isEmpty());
        // Confirming another clerk's pair leaves the session's current user unchanged.
        QCOMPARE(session().CurrentUser->EmployeeCode(), QStringLiteral("CLERK1"));
    }

    void refusedPairIsToldAndStays_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        // Same password with its first letter in lower case: the password comparison is
        // case-sensitive even though the code comparison is not.
        QTest::newRow("wrong password") << "CLERK1" << "kalayaan-1898";
        // Right password, but BILLING1 has no admitting department row.
        QTest::newRow("clerk of another department") << "BILLING1" << clerkPassword;
        // An empty code and password are refused too, not skipped.
        QTest::newRow("nothing typed") << "" << "";
    }
    void refusedPairIsToldAndStays()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        ScriptedPrompt script;
        script
            .onModal(QStringLiteral("frmPatientMatch"),
                     [&](QDialog& window) {
                         frmPatientMatch& w = matchWindow(window);
                         typePair(w, code, password);
                         QTest::mouseClick(w.cmdConfirm, Qt::LeftButton);
                         // After the refusal message the window and password frame stay up; the
                         // code is kept for retyping while the password is wiped.
                         QVERIFY(w.isVisible());
                         QVERIFY(w.FrmPasswordConfirm->isVisible());
                         QCOMPARE(w.txtUserID->text(), code);
                         QVERIFY(w.txtAccessCode->text().isEmpty());
                         window.close();
                     })
            .expectMessage(Unauthorized, vbOK);

        frmPatientMatch& w = windowFor(QStringLiteral("DELA CRUZ"), LeapDay);
        QCOMPARE(w.Show(true), int(QDialog::Rejected));
        QVERIFY(w.TakenHospNum().isEmpty());
    }

    void cancelHidesThePasswordFrame()
    {
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmPatientMatch"), [](QDialog& window) {
            frmPatientMatch& w = matchWindow(window);
            typePair(w, QStringLiteral("CLERK1"), clerkPassword);
            // Cancelling hides the frame and clears the password but leaves the match window open.
            QTest::mouseClick(w.Command2, Qt::LeftButton);
            QVERIFY(w.isVisible());
            QVERIFY(!w.FrmPasswordConfirm->isVisible());
            QVERIFY(w.txtAccessCode->text().isEmpty());
            window.close();
        });

        frmPatientMatch& w = windowFor(QStringLiteral("DELA CRUZ"), LeapDay);
        QCOMPARE(w.Show(true), int(QDialog::Rejected));
        QVERIFY(w.TakenHospNum().isEmpty());
    }

    // The window is shown again for the next new patient: nothing of the last showing stays.
    void closingWithoutChoiceTakesNoPatient()
    {
        ScriptedPrompt script;
        script
            .onModal(QStringLiteral("frmPatientMatch"),
                     [](QDialog& window) {
                         frmPatientMatch& w = matchWindow(window);
                         // A half-typed password is left in the frame before a row is taken, so
                         // the second showing can prove it was cleared.
                         typePair(w, QStringLiteral("CLERK1"), QStringLiteral("half-typed"));
                         takeRow(w, 0, Take::DoubleClick);
                     })
            .expectMessage(QStringLiteral("Are you sure that"), vbYes)
            .onModal(QStringLiteral("frmPatientMatch"), [](QDialog& window) {
                frmPatientMatch& w = matchWindow(window);
                QVERIFY(w.TakenHospNum().isEmpty());
                QVERIFY(!w.FrmPasswordConfirm->isVisible());
                QVERIFY(w.txtUserID->text().isEmpty());
                QVERIFY(w.txtAccessCode->text().isEmpty());
                QCOMPARE(listedHospNums(w), QStringList{"H3"});
                window.close();
            });

        frmPatientMatch& w = windowFor(QStringLiteral("DELA CRUZ"), LeapDay);
        w.Show(true);
        QCOMPARE(w.TakenHospNum(), QStringLiteral("H1"));

        // Return value ignored: this re-keys the same shared window to the next day, where only H3
        // matches.
        windowFor(QStringLiteral("DELA CRUZ"), QStringLiteral("03/01/1980"));
        QCOMPARE(w.Show(true), int(QDialog::Rejected));
        QVERIFY(w.TakenHospNum().isEmpty());
        // The last entry shown is the window's own second showing, identified by its title.
        QCOMPARE(script.shown().last().title, QStringLiteral("Patient Information Match"));
    }
};

} // namespace tst_patientmatch

// Expands to the program's main for this class; the moc include is needed because the Q_OBJECT
// class is declared in a .cpp file.
KORVIS_TEST_MAIN(tst_patientmatch::tst_PatientMatch)
#include "tst_patientmatch.moc"
