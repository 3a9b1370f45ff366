/*
 * Drives three sign-in windows through scripted modal handlers and checks both what they show and
 * what they send to the database. init builds a fresh SessionDatabase, seeds five users and then
 * installs a statement trace that appends each SQL text and its bound values to trace. cleanup
 * removes the trace, releases the shared forms and the main-window services, then drops the
 * database. Each window test arms a ScriptedPrompt with handlers keyed by window class name and
 * with the expected message boxes before Show(true), and checks allAnswered afterwards. Most runs
 * then call verifyNoPasswordTraced to show that no typed password reached the database as text.
 */
#include "FakeMainWindow.h"
#include "ScriptedPrompt.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "core/frmSearcher.h"
#include "platform/components/frmUserLogin.h"
#include "TestPasswords.h"
#include "platform/suite/Suite.h"
#include "users/frmStandBy.h"
#include "users/frmSupervisorConfirmation.h"
#include "users/frmTransaction_UserValidation.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_signins {

namespace {

// Shared by the three seeded supervisors, SUPER1, O'NEIL and SUPER2; verifyNoPasswordTraced
// searches the trace for it.
const QString SupervisorPassword = QStringLiteral("Bantay-Sarado 77");
// Shared by the two seeded clerks, CLERK1 and CASH16.
const QString ClerkPassword = QStringLiteral("Kalayaan-1898");
// The single refusal text of the supervisor confirmation, whatever the cause: wrong password,
// non-supervisor, unknown, inactive or blank user.
const QString Refused = QStringLiteral("Invalid user name or password, or the user is not a supervisor.");
// The transaction validation's refusal for a wrong password, an inactive user or a user without
// department 16; other refusals have their own texts.
const QString NoAccess = QStringLiteral("Invalid user code or password, or the user has no access to this department.");

// One database call as seen by the trace callback installed in init.
struct Statement
{
    QString sql;
    QVariantList values;
};

// Types the pair into the component's sign-in window and presses OK, or Cancel.
std::function<void(QDialog&)> signIn(const QString& password, bool ok = true)
{
    // Captures by value so the handler outlives signIn. The window must arrive with the code
    // already fixed to CLERK1 and read-only, so only the password is typed.
    return [password, ok](QDialog& window) {
        auto& form = static_cast<frmUserLogin&>(window);
        QVERIFY(form.txtEmployeeCode->isReadOnly());
        QCOMPARE(form.txtEmployeeCode->text(), QStringLiteral("CLERK1"));
        form.txtPassword->setText(password);
        QTest::mouseClick(ok ? form.cmdOK : form.cmdCancel, Qt::LeftButton);
    };
}

} // namespace

// The sign-ins: the supervisor confirmation, the transaction user validation and the lock
// screen, with what they send to the database.
class tst_SignIns : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionDatabase> db;
    // Filled by the trace callback for the current test only; init clears it before installing the
    // callback.
    QList<Statement> trace;

    // Stores only testPasswordHash of the password, never the password itself. Each department
    // code gets its own row, so an empty list leaves the user with no department at all.
    void addUser(const QString& code, const QString& password, bool supervisor, bool active,
                 const QStringList& departments)
    {
        db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName, MiddleName, "
                                          "PasswordHash, IsSupervisor, Active) VALUES (?, 'LIM', 'ANA', 'PAZ', ?, ?, ?)"),
                           {code, testPasswordHash(password), supervisor, active});
        for (const QString& department : departments)
            db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUserDepartment (EmployeeID, DeptCode) VALUES (?, ?)"),
                               {code, department});
    }

    // True when a statement that reached the database names the table.
    bool traced(const QString& table) const
    {
        // A substring match on the SQL text, so any statement kind that mentions the table counts.
        return std::any_of(trace.begin(), trace.end(), [&](const Statement& s) { return s.sql.contains(table); });
    }

    // No statement's text or values hold any of the passwords.
    void verifyNoPasswordTraced() const
    {
        // Checks each traced statement against each password, both in the SQL text and in every
        // bound value converted to text, so a password sent as a parameter is caught as surely as
        // one written into the SQL. The failure message shows the offending statement.
        for (const Statement& s : trace)
            for (const QString& password : {SupervisorPassword, ClerkPassword, QStringLiteral("wrong-one")}) {
                QVERIFY2(!s.sql.contains(password), qPrintable(s.sql));
                for (const QVariant& value : s.values)
                    QVERIFY2(!value.toString().contains(password), qPrintable(s.sql));
            }
    }

private Q_SLOTS:
    // Seeds CLERK1, a clerk in department 1; SUPER1, a supervisor in department 1; O'NEIL, a
    // supervisor with an apostrophe and no department; SUPER2, an inactive supervisor in
    // department 16; and CASH16, a clerk in departments 1 and 16.
    void init()
    {
        db = std::make_unique<SessionDatabase>();
        addUser(QStringLiteral("CLERK1"), ClerkPassword, false, true, {QStringLiteral("1")});
        addUser(QStringLiteral("SUPER1"), SupervisorPassword, true, true, {QStringLiteral("1")});
        addUser(QStringLiteral("O'NEIL"), SupervisorPassword, true, true, {});
        addUser(QStringLiteral("SUPER2"), SupervisorPassword, true, false, {QStringLiteral("16")});
        addUser(QStringLiteral("CASH16"), ClerkPassword, false, true, {QStringLiteral("1"), QStringLiteral("16")});
        trace.clear();
        // Installed only after seeding, so the fixture's own inserts never reach trace.
        db->conn().setStatementTrace([this](const QString& sql, const QVariantList& values) { trace.append({sql, values}); });
    }

    // The trace goes first, so no statement made during teardown is appended to trace. The
    // database is dropped last, after the forms are released.
    void cleanup()
    {
        db->conn().setStatementTrace({});
        FormBase::releaseAll();
        setMainWindowServices(nullptr);
        db.reset();
    }

    // The user code matches in any letter case, while the password must match its case exactly.
    // The last row is blanks only and is refused before any query.
    void supervisorConfirmation_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("supervisor, right password") << "SUPER1" << SupervisorPassword << true;
        QTest::newRow("code in another letter case") << "super1" << SupervisorPassword << true;
        QTest::newRow("apostrophe in the code") << "O'NEIL" << SupervisorPassword << true;
        QTest::newRow("wrong password") << "SUPER1" << "wrong-one" << false;
        QTest::newRow("password in another letter case") << "SUPER1" << SupervisorPassword.toUpper() << false;
        QTest::newRow("clerk who is no supervisor") << "CLERK1" << ClerkPassword << false;
        QTest::newRow("unknown user") << "NOBODY" << SupervisorPassword << false;
        QTest::newRow("inactive supervisor") << "SUPER2" << SupervisorPassword << false;
        QTest::newRow("empty user name") << "  " << SupervisorPassword << false;
    }

    // A refusal keeps the window with the password box emptied; Cancel after it hands back False.
    void supervisorConfirmation()
    {
        QFETCH(QString, userName);
        QFETCH(QString, password);
        QFETCH(bool, confirmed);
        frmSupervisorConfirmation& confirmation = FormBase::shared<frmSupervisorConfirmation>();
        ScriptedPrompt script;
        // The window must open unverified, without a close box, and with the Cancel caption ending
        // in a blank. Return in the password box submits. After a refusal the window must stay
        // open, keep the typed name, empty the password box and stay unverified, and Cancel then
        // closes it.
        script.onModal(QStringLiteral("frmSupervisorConfirmation"), [&](QDialog&) {
            QVERIFY(!confirmation.blnUserVerifies);
            QVERIFY(!(confirmation.windowFlags() & Qt::WindowCloseButtonHint));
            QCOMPARE(confirmation.Command2->text(), QStringLiteral("Cancel "));
            confirmation.txtUserID->setText(userName);
            QTest::keyClicks(confirmation.txtAccessCode, password);
            QTest::keyClick(confirmation.txtAccessCode, Qt::Key_Return);
            if (confirmed)
                return;
            QVERIFY(confirmation.isVisible());
            QVERIFY(confirmation.txtAccessCode->text().isEmpty());
            QCOMPARE(confirmation.txtUserID->text(), userName);
            QVERIFY(!confirmation.blnUserVerifies);
            QTest::mouseClick(confirmation.Command2, Qt::LeftButton);
        });
        // The refusal message is scripted only for the rows that expect one.
        if (!confirmed)
            script.expectMessage(Refused, vbOK);
        confirmation.Show(true);
        QVERIFY(script.allAnswered());
        QVERIFY(!confirmation.isVisible());
        QCOMPARE(confirmation.blnUserVerifies, confirmed);
        // An empty name is refused before anything reaches the database.
        QCOMPARE(traced(QStringLiteral("tbAdmUsers")), !userName.trimmed().isEmpty());
        verifyNoPasswordTraced();
    }

    // A confirmation counts for its own opening only.
    void cancelAfterAnEarlierConfirmationIsFalse()
    {
        // Opens the same shared form twice. The first opening confirms through cmdConfirm. The
        // second must start with the flag reset and both boxes empty, and Escape then closes it,
        // so the earlier confirmation does not carry over.
        frmSupervisorConfirmation& confirmation = FormBase::shared<frmSupervisorConfirmation>();
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmSupervisorConfirmation"), [&](QDialog&) {
            confirmation.txtUserID->setText(QStringLiteral("SUPER1"));
            confirmation.txtAccessCode->setText(SupervisorPassword);
            QTest::mouseClick(confirmation.cmdConfirm, Qt::LeftButton);
        });
        script.onModal(QStringLiteral("frmSupervisorConfirmation"), [&](QDialog&) {
            QVERIFY(!confirmation.blnUserVerifies);
            QVERIFY(confirmation.txtUserID->text().isEmpty());
            QVERIFY(confirmation.txtAccessCode->text().isEmpty());
            QTest::keyClick(confirmation.txtUserID, Qt::Key_Escape);
        });
        confirmation.Show(true);
        QVERIFY(confirmation.blnUserVerifies);
        confirmation.Show(true);
        QVERIFY(script.allAnswered());
        QVERIFY(!confirmation.blnUserVerifies);
        verifyNoPasswordTraced();
    }

    // The kind and the user code match in any letter case. A reason made only of blanks counts as
    // missing, and an empty code has its own message rather than NoAccess.
    void transactionValidation_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("userCode");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("posting by a user of department 16") << "POST" << "CASH16" << ClerkPassword << "" << "";
        QTest::newRow("code in another letter case") << "post" << "cash16" << ClerkPassword << "" << "";
        QTest::newRow("cancellation with its reason") << "CANCEL" << "CASH16" << ClerkPassword << "WRONG ENTRY" << "";
        QTest::newRow("user without department 16") << "POST" << "CLERK1" << ClerkPassword << "" << NoAccess;
        QTest::newRow("inactive user of department 16") << "POST" << "SUPER2" << SupervisorPassword << "" << NoAccess;
        QTest::newRow("wrong password") << "POST" << "CASH16" << "wrong-one" << "" << NoAccess;
        QTest::newRow("cancellation without a reason")
            << "CANCEL" << "CASH16" << ClerkPassword << "   " << "Please enter the reason of the cancellation or return.";
        QTest::newRow("empty user code") << "POST" << "" << ClerkPassword << "" << "Please enter your user code.";
    }

    // OK hands back the user's code and name, or refuses and keeps the window; Escape leaves it
    // unverified.
    void transactionValidation()
    {
        QFETCH(QString, kind);
        QFETCH(QString, userCode);
        QFETCH(QString, password);
        QFETCH(QString, reason);
        QFETCH(QString, refusal);
        frmTransaction_UserValidation& validation = FormBase::shared<frmTransaction_UserValidation>();
        validation.setPostOrCancel(kind);
        // Upper-cased so that "post" and "POST" choose the same case; only a cancellation shows
        // the remarks frame.
        const bool cancellation = kind.toUpper() == QLatin1String("CANCEL");
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmTransaction_UserValidation"), [&](QDialog&) {
            QCOMPARE(validation.fraRemarks->isVisible(), cancellation);
            QVERIFY(!validation.blnUserVerifies);
            validation.txtUserID->setText(userCode);
            validation.txtRemarks->setPlainText(reason);
            validation.txtAccessCode->setFocus();
            QTest::keyClicks(validation.txtAccessCode, password);
            QTest::keyClick(validation.txtAccessCode, Qt::Key_Return);
            if (refusal.isEmpty())
                return;
            QVERIFY(validation.isVisible());
            QVERIFY(!validation.blnUserVerifies);
            // An emptied password box is required only after a NoAccess refusal; the
            // missing-reason and empty-code refusals may leave the typed password in place.
            QVERIFY(validation.txtAccessCode->text().isEmpty() || refusal != NoAccess);
            validation.txtUserID->setFocus();
            QTest::keyClick(validation.txtUserID, Qt::Key_Escape);
        });
        if (!refusal.isEmpty())
            script.expectMessage(refusal, vbOK);
        validation.Show(true);
        QVERIFY(script.allAnswered());
        QVERIFY(!validation.isVisible());
        QCOMPARE(validation.blnUserVerifies, refusal.isEmpty());
        // On success the code comes back upper-cased whatever was typed: the second row types
        // cash16 and expects CASH16.
        QCOMPARE(validation.strUserCode_Transaction, refusal.isEmpty() ? QStringLiteral("CASH16") : QString());
        // Built from the seeded first name, middle initial and last name: ANA, PAZ and LIM give
        // "ANA P. LIM".
        QCOMPARE(validation.strUserName_Transaction, refusal.isEmpty() ? QStringLiteral("ANA P. LIM") : QString());
        // A reason is handed back only for an accepted cancellation; a posting leaves it empty
        // even when text was typed.
        QCOMPARE(validation.strRemarks_Transaction, refusal.isEmpty() && cancellation ? reason : QString());
        verifyNoPasswordTraced();
    }

    void reasonPickedFromTheRemarks()
    {
        insertRows(db->conn(), QStringLiteral("INSERT INTO Build_File.tbCoCancellationRemarks (RemarksID, Remarks, Status) "
                                              "VALUES (?, ?, ?)"),
                   {{"01", "WRONG ENTRY", "A"}, {"02", "DOUBLE ENTRY", "A"}, {"03", "NO LONGER USED", "I"}});
        frmTransaction_UserValidation& validation = FormBase::shared<frmTransaction_UserValidation>();
        validation.setPostOrCancel(QStringLiteral("CANCEL"));
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmTransaction_UserValidation"), [&](QDialog&) {
            // Command1 opens frmSearcher as a nested modal, so the searcher handler runs inside
            // this click and the remarks box is filled before the next check.
            QTest::mouseClick(validation.Command1, Qt::LeftButton);
            QCOMPARE(validation.txtRemarks->toPlainText(), QStringLiteral("WRONG ENTRY"));
            validation.txtUserID->setText(QStringLiteral("CASH16"));
            validation.txtAccessCode->setText(ClerkPassword);
            QTest::mouseClick(validation.cmdOK, Qt::LeftButton);
        });
        script.onModal(QStringLiteral("frmSearcher"), [](QDialog& window) {
            auto& searcher = static_cast<frmSearcher&>(window);
            // The active reasons, by their text.
            QCOMPARE(searcher.grdDispWindow->rowCount(), 2);
            // With the two active remarks sorted by text, DOUBLE ENTRY takes row 0 and WRONG ENTRY
            // row 1.
            QVERIFY(searcher.grdDispWindow->item(1, 0)->text().startsWith(QLatin1String("WRONG ENTRY")));
            searcher.grdDispWindow->setCurrentCell(1, 0);
            searcher.cmdSelect->click();
        });
        validation.Show(true);
        QVERIFY(script.allAnswered());
        QVERIFY(validation.blnUserVerifies);
        QCOMPARE(validation.strRemarks_Transaction, QStringLiteral("WRONG ENTRY"));
    }

    // Both rows expect the same "Invalid Password!" message, so cancelling the sign-in is reported
    // just like a wrong password.
    void lockScreen_data()
    {
        QTest::addColumn<bool>("cancelSignIn");
        QTest::newRow("wrong password") << false;
        QTest::newRow("sign-in cancelled") << true;
    }

    // Escape and the close box do nothing; a failed sign-in keeps it locked and the list hidden;
    // the clerk's own password unlocks and shows the list.
    void lockScreen()
    {
        QFETCH(bool, cancelSignIn);
        // FakeMainWindow counts its hide and show calls, so the test can check that the main
        // window is hidden once on locking and shown only on unlocking.
        FakeMainWindow main;
        setMainWindowServices(&main);
        frmStandBy& lock = FormBase::shared<frmStandBy>();
        ScriptedPrompt script;
        // Escape and close() must leave the lock on screen. The first OK opens the failing
        // sign-in; after it the lock stays and the main window is still hidden. The second OK
        // opens the sign-in that unlocks.
        script.onModal(QStringLiteral("frmStandBy"), [&](QDialog&) {
            QCOMPARE(main.hidden, 1);
            QTest::keyClick(lock.cmdOK, Qt::Key_Escape);
            lock.close();
            QVERIFY(lock.isVisible());
            QTest::mouseClick(lock.cmdOK, Qt::LeftButton);
            QVERIFY(lock.isVisible());
            QCOMPARE(main.shown, 0);
            QTest::mouseClick(lock.cmdOK, Qt::LeftButton);
        });
        // The two sign-in handlers and the message between them are registered in the order the
        // two OK clicks bring them up.
        script.onModal(QStringLiteral("frmValidateUser"), signIn(QStringLiteral("wrong-one"), !cancelSignIn));
        script.expectMessage(QStringLiteral("Invalid Password!"), vbOK);
        script.onModal(QStringLiteral("frmValidateUser"), signIn(ClerkPassword));
        lock.Show(true);
        QVERIFY(script.allAnswered());
        QVERIFY(!lock.isVisible());
        QCOMPARE(main.hidden, 1);
        QCOMPARE(main.shown, 1);
        verifyNoPasswordTraced();
    }
};

} // namespace tst_signins

KORVIS_TEST_MAIN(tst_signins::tst_SignIns)
#include "tst_signins.moc"
