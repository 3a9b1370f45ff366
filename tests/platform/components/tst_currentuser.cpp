/*
 * Qt Test cases for clsCurrentUser's log-in, first password choice, re-validation, supervisor
 * check and credential check, each against a new TestDatabase. addClerk seeds a user with a hashed
 * password, or none when the password is null, and by default a row in department 1, which init
 * sets as PasswordDeptCode. ShowMain opens frmLogin, and ScriptedPrompt answers each modal window
 * and message in turn, with logIn filling the code and password fields. logInAs first makes a
 * connected user for the tests of ValidateUserID, CheckUserSettings and CheckCredentials, which
 * check that the logged-in code does not change.
 */
#include "TestMain.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/suite/PasswordHash.h"
#include "platform/components/frmNewPassword.h"
#include "platform/components/frmUserLogin.h"
#include "platform/suite/Suite.h"
#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "TestPasswords.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tst_currentuser {

namespace {

// Every seeded clerk gets this password. Its 13 characters pass the 8-character minimum that
// firstLogInChoosesPassword checks.
const QString clerkPassword = QStringLiteral("Kalayaan-1898");

// Fills the log-in window and presses OK or Cancel.
std::function<void(QDialog&)> logIn(const QString& code, const QString& password, bool ok = true)
{
    // The lambda captures by value because it runs when the window opens, after this function has
    // returned.
    return [=](QDialog& window) {
        auto& form = static_cast<frmUserLogin&>(window);
        form.txtEmployeeCode->setText(code);
        form.txtPassword->setText(password);
        QTest::mouseClick(ok ? form.cmdOK : form.cmdCancel, Qt::LeftButton);
    };
}

// Fills both new-password fields and presses OK. A refused pair leaves the window open for another
// try.
void choosePassword(frmNewPassword& form, const QString& first, const QString& second)
{
    form.txtNewPassword->setText(first);
    form.txtConfirmPassword->setText(second);
    QTest::mouseClick(form.cmdOK, Qt::LeftButton);
}

} // namespace

class CurrentUserTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    // init builds a new user for every test.
    std::unique_ptr<clsCurrentUser> user;

    // A null password stores a null PasswordHash, the state of a clerk who has not chosen a
    // password yet. With admitting false no department row is written, so the log-in refuses the
    // clerk for having no access.
    void addClerk(const QString& code, const QVariant& password, bool supervisor = false, bool active = true,
                  bool admitting = true)
    {
        QVariant hash;
        if (!password.isNull())
            hash = testPasswordHash(password.toString());
        db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName, "
                                          "MiddleName, Position, PasswordHash, IsSupervisor, Active) "
                                          "VALUES (?, 'DELA CRUZ', 'JUAN', 'DIZON', 'Clerk', ?, ?, ?)"),
                           {code, hash, supervisor ? 1 : 0, active ? 1 : 0});
        if (admitting)
            db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUserDepartment (EmployeeID, DeptCode) "
                                              "VALUES (?, '1')"),
                               {code});
    }

    // Returns the stored hash, which is a null QVariant while no password has been chosen.
    QVariant storedHash(const QString& code)
    {
        Recordset rs = db->conn().query(
            QStringLiteral("SELECT PasswordHash FROM Patient_Data.tbAdmUsers WHERE EmployeeID = ?"), {code});
        return rs.value(QStringLiteral("PasswordHash"));
    }

    // Logs in with clerkPassword and requires the user to end up connected.
    void logInAs(const QString& code)
    {
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmLogin"), logIn(code, clerkPassword));
        user->ShowMain();
        QVERIFY(user->Connected());
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<TestDatabase>();
        user = std::make_unique<clsCurrentUser>();
        // False here. With true, the start fills an empty database with demo data, as
        // firstStartFillsTheDemoDatabase checks.
        user->setConnectionSettings(db->settings(), false);
        // Department 1 matches the department row addClerk writes for admitting clerks.
        user->PasswordDeptCode = QStringLiteral("1");
    }
    void cleanup()
    {
        user.reset();
        db.reset();
    }

    void rightPasswordLogsIn()
    {
        addClerk(QStringLiteral("C001"), clerkPassword);
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmLogin"), logIn(QStringLiteral("C001"), clerkPassword));

        user->ShowMain();

        QVERIFY(user->Connected());
        QCOMPARE(user->EmployeeCode(), QStringLiteral("C001"));
        QCOMPARE(user->UserID(), QStringLiteral("C001"));
        // The name is built as first name, middle initial with a dot, then last name.
        QCOMPARE(user->employeename(), QStringLiteral("JUAN D. DELA CRUZ"));
        QVERIFY(user->sqlconnection());
        QCOMPARE(user->sqlconnection()->ConnectionString(), db->conn().ConnectionString());
        // Only the one log-in window was shown, with no message.
        QCOMPARE(script.shown().size(), 1);
    }

    void codeInSmallLettersLogsInUnderTheStoredCode()
    {
        addClerk(QStringLiteral("C001"), clerkPassword);
        ScriptedPrompt script;
        // The code typed in small letters still finds the stored C001.
        script.onModal(QStringLiteral("frmLogin"), logIn(QStringLiteral("c001"), clerkPassword));

        user->ShowMain();

        QVERIFY(user->Connected());
        QCOMPARE(user->EmployeeCode(), QStringLiteral("C001"));
        QCOMPARE(user->employeename(), QStringLiteral("JUAN D. DELA CRUZ"));
    }

    void wrongPasswordMayBeRetried()
    {
        addClerk(QStringLiteral("C001"), clerkPassword);
        ScriptedPrompt script;
        // The password differs only in the case of its first letter and is refused. The retry in
        // the same run then succeeds.
        script.onModal(QStringLiteral("frmLogin"), logIn(QStringLiteral("C001"), QStringLiteral("kalayaan-1898")))
            .expectMessage(QStringLiteral("Wrong employee code or password. Please try again."), vbOK)
            .onModal(QStringLiteral("frmLogin"), logIn(QStringLiteral("C001"), clerkPassword));

        user->ShowMain();

        QVERIFY(user->Connected());
        QCOMPARE(user->EmployeeCode(), QStringLiteral("C001"));
        QVERIFY(script.allAnswered());
    }

    void refusedClerksUseUpTheAttempts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("admitting");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown code") << "X999" << true << true << "Wrong employee code or password.";
        QTest::newRow("inactive") << "C001" << false << true << "The user C001 is inactive";
        QTest::newRow("other department") << "C001" << true << false << "The user C001 has no access";
    }
    void refusedClerksUseUpTheAttempts()
    {
        QFETCH(QString, code);
        QFETCH(bool, active);
        QFETCH(bool, admitting);
        QFETCH(QString, message);
        addClerk(QStringLiteral("C001"), clerkPassword, false, active, admitting);
        ScriptedPrompt script;
        // Each refused try uses up one of MaximumAttempts. After the last one the run ends with
        // "Too many failed log-in attempts." and no user.
        for (int attempt = 0; attempt < clsCurrentUser::MaximumAttempts; ++attempt)
            script.onModal(QStringLiteral("frmLogin"), logIn(code, clerkPassword)).expectMessage(message, vbOK);
        script.expectMessage(QStringLiteral("Too many failed log-in attempts."), vbOK);

        user->ShowMain();

        QVERIFY(!user->Connected());
        QVERIFY(user->EmployeeCode().isEmpty());
        QVERIFY(script.allAnswered());
    }

    void cancelledLogInLeavesNoUser()
    {
        addClerk(QStringLiteral("C001"), clerkPassword);
        ScriptedPrompt script;
        // Cancel ends ShowMain with no user and no message after the window.
        script.onModal(QStringLiteral("frmLogin"), logIn(QStringLiteral("C001"), clerkPassword, false));

        user->ShowMain();

        QVERIFY(!user->Connected());
        QCOMPARE(script.shown().size(), 1);
    }

    void firstLogInChoosesPassword()
    {
        // A null hash means the empty password is accepted once and leads to frmNewPassword.
        addClerk(QStringLiteral("ADMIN"), QVariant());
        const QString chosen = QStringLiteral("Mabuhay-2026");
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmLogin"), logIn(QStringLiteral("ADMIN"), QString()))
            .onModal(QStringLiteral("frmNewPassword"),
                     [&](QDialog& window) {
                         auto& form = static_cast<frmNewPassword&>(window);
                         // "short" is under 8 characters, so the window stays open with a message.
                         choosePassword(form, QStringLiteral("short"), QStringLiteral("short"));
                         QVERIFY(form.isVisible());
                         // A mismatched pair is refused and the new-password field is emptied for
                         // retyping.
                         choosePassword(form, chosen, QStringLiteral("Mabuhay-2025"));
                         QVERIFY(form.isVisible());
                         QVERIFY(form.txtNewPassword->text().isEmpty());
                         choosePassword(form, chosen, chosen);
                     })
            .expectMessage(QStringLiteral("The password must have at least 8 characters."), vbOK)
            .expectMessage(QStringLiteral("The two passwords are not the same. Please type them again."), vbOK);

        user->ShowMain();

        QVERIFY(user->Connected());
        QCOMPARE(user->EmployeeCode(), QStringLiteral("ADMIN"));
        const QString stored = storedHash(QStringLiteral("ADMIN")).toString();
        // The choice is stored as an argon2id encoded hash, never as the typed text.
        QVERIFY(stored.startsWith(QLatin1String("$argon2id$")));
        QVERIFY(!stored.contains(chosen));
        QString check = chosen;
        QVERIFY(PasswordHash::verify(stored, check));

        // From now on the chosen password is asked like any other.
        clsCurrentUser again;
        again.setConnectionSettings(db->settings(), false);
        ScriptedPrompt next;
        next.onModal(QStringLiteral("frmLogin"), logIn(QStringLiteral("ADMIN"), QStringLiteral("anything-else")))
            .expectMessage(QStringLiteral("Wrong employee code or password."), vbOK)
            .onModal(QStringLiteral("frmLogin"), logIn(QStringLiteral("ADMIN"), chosen));
        again.ShowMain();
        QVERIFY(again.Connected());
    }

    void cancelledPasswordChoiceStoresNothing()
    {
        addClerk(QStringLiteral("ADMIN"), QVariant());
        ScriptedPrompt script;
        // Cancelling the password choice leads back to the log-in window. Cancelling that leaves
        // the hash null.
        script.onModal(QStringLiteral("frmLogin"), logIn(QStringLiteral("ADMIN"), QString()))
            .onModal(QStringLiteral("frmNewPassword"),
                     [](QDialog& window) { QTest::mouseClick(static_cast<frmNewPassword&>(window).cmdCancel, Qt::LeftButton); })
            .onModal(QStringLiteral("frmLogin"), logIn(QStringLiteral("ADMIN"), QString(), false));

        user->ShowMain();

        QVERIFY(!user->Connected());
        QVERIFY(storedHash(QStringLiteral("ADMIN")).isNull());
    }

    void firstStartFillsTheDemoDatabase()
    {
        clsCurrentUser fresh;
        // With true, the first start seeds the demo data. It does so even though the log-in is
        // then cancelled, and the demo ADMIN has no password yet.
        fresh.setConnectionSettings(db->settings(), true);
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmLogin"), logIn(QString(), QString(), false));

        fresh.ShowMain();

        QVERIFY(fresh.sqlconnection());
        QVERIFY(!Suite::isEmpty(*fresh.sqlconnection()));
        QVERIFY(storedHash(QStringLiteral("ADMIN")).isNull());
    }

    void validateUserIdReturnsTheCodeThatPassed_data()
    {
        QTest::addColumn<QString>("typedCode");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("press");
        QTest::addColumn<QString>("expected");
        // ValidateUserID returns whichever code passed, even another clerk's. It returns an empty
        // string on a wrong password, an inactive clerk or Cancel.
        QTest::newRow("own password") << "C001" << clerkPassword << true << "C001";
        QTest::newRow("another clerk's code") << "C002" << clerkPassword << true << "C002";
        QTest::newRow("wrong password") << "C001" << "nope-nope" << true << "";
        QTest::newRow("inactive clerk") << "C003" << clerkPassword << true << "";
        QTest::newRow("cancelled") << "C001" << clerkPassword << false << "";
    }
    void validateUserIdReturnsTheCodeThatPassed()
    {
        QFETCH(QString, typedCode);
        QFETCH(QString, password);
        QFETCH(bool, press);
        QFETCH(QString, expected);
        addClerk(QStringLiteral("C001"), clerkPassword);
        addClerk(QStringLiteral("C002"), clerkPassword);
        addClerk(QStringLiteral("C003"), clerkPassword, false, false);
        logInAs(QStringLiteral("C001"));
        ScriptedPrompt script;
        QString offered;
        script.onModal(QStringLiteral("frmValidateUser"), [&](QDialog& window) {
            // Records the code the window opens with, which must be the code passed to
            // ValidateUserID.
            offered = static_cast<frmUserLogin&>(window).txtEmployeeCode->text();
            logIn(typedCode, password, press)(window);
        });

        QCOMPARE(user->ValidateUserID(QStringLiteral("C001")), expected);
        QCOMPARE(offered, QStringLiteral("C001"));
        // The logged-in user stays C001 whatever code passed.
        QCOMPARE(user->EmployeeCode(), QStringLiteral("C001"));
    }

    void validateUserIdCanFixTheCode()
    {
        addClerk(QStringLiteral("C001"), clerkPassword);
        logInAs(QStringLiteral("C001"));
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmValidateUser"), [](QDialog& window) {
            auto& form = static_cast<frmUserLogin&>(window);
            QVERIFY(form.txtEmployeeCode->isReadOnly());
            form.txtPassword->setText(clerkPassword);
            QTest::mouseClick(form.cmdOK, Qt::LeftButton);
        });
        // With false as the second argument, the code field is read-only, so only the password is
        // typed.
        QCOMPARE(user->ValidateUserID(QStringLiteral("C001"), false), QStringLiteral("C001"));
    }

    void checkUserSettingsNeedsASupervisor_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("expected");
        // Only an active supervisor with the right password passes the check.
        QTest::newRow("supervisor") << "S001" << clerkPassword << true;
        QTest::newRow("supervisor, wrong password") << "S001" << "Kalayaan-1899" << false;
        QTest::newRow("clerk") << "C001" << clerkPassword << false;
        QTest::newRow("inactive supervisor") << "S002" << clerkPassword << false;
        QTest::newRow("supervisor without password yet") << "S003" << "" << false;
    }
    void checkUserSettingsNeedsASupervisor()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(bool, expected);
        addClerk(QStringLiteral("C001"), clerkPassword);
        addClerk(QStringLiteral("S001"), clerkPassword, true);
        addClerk(QStringLiteral("S002"), clerkPassword, true, false);
        addClerk(QStringLiteral("S003"), QVariant(), true);
        logInAs(QStringLiteral("C001"));
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmSupervisorCheck"), logIn(code, password));

        QCOMPARE(user->CheckUserSettings(), expected);
        // The check never sets a password for a supervisor who has none.
        QVERIFY(storedHash(QStringLiteral("S003")).isNull());
    }

    // Another window's check of a typed pair: any active admitting clerk whose password is
    // chosen, without a window of its own and without changing who is logged in.
    void checkCredentialsAcceptsOnlyAnActiveAdmittingClerk_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("expected");
        QTest::newRow("right pair") << "C002" << clerkPassword << true;
        QTest::newRow("code in small letters") << "c002" << clerkPassword << true;
        QTest::newRow("wrong password") << "C002" << "kalayaan-1898" << false;
        QTest::newRow("unknown code") << "X999" << clerkPassword << false;
        QTest::newRow("inactive clerk") << "C003" << clerkPassword << false;
        QTest::newRow("clerk of another department") << "C004" << clerkPassword << false;
        QTest::newRow("no password chosen yet, none typed") << "C005" << "" << false;
        QTest::newRow("no password chosen yet, one typed") << "C005" << clerkPassword << false;
    }
    void checkCredentialsAcceptsOnlyAnActiveAdmittingClerk()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(bool, expected);
        addClerk(QStringLiteral("C001"), clerkPassword);
        addClerk(QStringLiteral("C002"), clerkPassword);
        addClerk(QStringLiteral("C003"), clerkPassword, false, false);
        addClerk(QStringLiteral("C004"), clerkPassword, false, true, false);
        addClerk(QStringLiteral("C005"), QVariant());
        logInAs(QStringLiteral("C001"));
        // The log-in's own department rule does not decide for the check.
        user->PasswordDeptCode.clear();

        // Checks the pair without a window and without changing the logged-in user.
        QCOMPARE(user->CheckCredentials(code, password), expected);
        // The call empties the password string it is given, even when the check passes.
        QVERIFY(password.isEmpty());
        QCOMPARE(user->EmployeeCode(), QStringLiteral("C001"));
        QVERIFY(storedHash(QStringLiteral("C005")).isNull());
    }

    void checkCredentialsWithoutConnectionRefuses()
    {
        addClerk(QStringLiteral("C001"), clerkPassword);
        QString password = clerkPassword;
        // With no log-in there is no connection, so the check refuses. It still empties the
        // password.
        QVERIFY(!user->CheckCredentials(QStringLiteral("C001"), password));
        QVERIFY(password.isEmpty());
    }

    void emptyCodeIsAskedAgain()
    {
        addClerk(QStringLiteral("C001"), clerkPassword);
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmLogin"),
                       [](QDialog& window) {
                           auto& form = static_cast<frmUserLogin&>(window);
                           // OK with an empty code shows "Please type your employee code." and
                           // keeps the window open, so the same window then logs in.
                           QTest::mouseClick(form.cmdOK, Qt::LeftButton);
                           QVERIFY(form.isVisible());
                           logIn(QStringLiteral("C001"), clerkPassword)(window);
                       })
            .expectMessage(QStringLiteral("Please type your employee code."), vbOK);

        user->ShowMain();

        QVERIFY(user->Connected());
    }
};

} // namespace tst_currentuser

KORVIS_TEST_MAIN(tst_currentuser::CurrentUserTest)
#include "tst_currentuser.moc"
