/*
 * Tests the user rights editor and the main window commands that reach it, against a TestDatabase
 * rebuilt for every test. init resets the session, points QSettings at a temporary folder, seeds
 * five users (one supervisor, one inactive, all with one password), signs in as SUPER1 and marks
 * right 19 inactive. cleanup releases the forms and resets the session before dropping the
 * database and the folder. The anonymous-namespace helpers read and set checks by right ID, read
 * the grid's codes, and pick a user by searching and pressing Enter on its row. The last two tests
 * go through frmMainNew menu items and answer the modal forms by object name through
 * ScriptedPrompt.
 */
#include "ScriptedPrompt.h"
#include "StoredRows.h"
#include "TestDatabase.h"
#include "LoggedInUser.h"
#include "TestMain.h"
#include "core/Session.h"
#include "mainwindow/frmMainNew.h"
#include "platform/components/frmUserLogin.h"
#include "platform/sql/Procedures.h"
#include "TestPasswords.h"
#include "platform/suite/Suite.h"
#include "platform/ui/TextGridModel.h"
#include "users/frmStandBy.h"
#include "users/frmUserRights.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace tst_userrights {

namespace {

// Every user addUser inserts gets this password's hash, so it also signs in the clerks, not just
// the supervisor.
const QString SupervisorPassword = QStringLiteral("Bantay-Sarado 77");

// Walks the list in display order and collects the IDs of checked items through rightID. Expected
// lists such as {"1", "2", "5"} therefore follow the list's ascending order.
QStringList checkedIDs(const frmUserRights& w)
{
    QStringList ids;
    for (int i = 0; i < w.lstRights->count(); ++i)
        if (w.lstRights->item(i)->checkState() == Qt::Checked)
            ids << frmUserRights::rightID(*w.lstRights->item(i));
    return ids;
}

// Only sets checks and never clears one. An ID that no item carries is ignored.
void check(frmUserRights& w, const QStringList& ids)
{
    for (int i = 0; i < w.lstRights->count(); ++i)
        if (ids.contains(frmUserRights::rightID(*w.lstRights->item(i))))
            w.lstRights->item(i)->setCheckState(Qt::Checked);
}

// Column 1 is "Employee Code"; column 0 has an empty header, as userSearch checks.
QStringList gridCodes(const frmUserRights& w)
{
    QStringList codes;
    for (int row = 0; row < w.users().rowCount(); ++row)
        codes << w.users().text(row, 1);
    return codes;
}

// Return in the code box runs the user search with the text exactly as set.
void search(frmUserRights& w, const QString& text)
{
    w.txtEmployeeID->setFocus();
    w.txtEmployeeID->setText(text);
    QTest::keyClick(w.txtEmployeeID, Qt::Key_Return);
}

// Searches the code and takes the user's row with Enter.
void pick(frmUserRights& w, const QString& code)
{
    // A failing QVERIFY here returns only from pick, so the caller's own checks report what went
    // wrong next.
    search(w, code);
    QVERIFY(w.fmeUsers->isVisible());
    const int row = int(gridCodes(w).indexOf(code));
    QVERIFY2(row >= 0, qPrintable(code));
    // The current cell goes to the code column of the found row. Enter then takes the user, hides
    // the grid frame and writes the code back into the box.
    w.grdUsers->setCurrentIndex(w.users().index(row, 1));
    w.grdUsers->setFocus();
    QTest::keyClick(w.grdUsers, Qt::Key_Return);
    QVERIFY(!w.fmeUsers->isVisible());
    QCOMPARE(w.txtEmployeeID->text(), code);
}

} // namespace

// The rights editor: the grantable rights, the user search, a user's rights text shown as
// checks and saved back, and the Maintenance commands that open it and lock the workstation.
class tst_UserRights : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    // Temporary folder for QSettings' user scope, removed in cleanup.
    std::unique_ptr<QTemporaryDir> settingsFolder;

    Conn& conn() { return db->conn(); }

    // Only SUPER1 gets IsSupervisor. The flag is computed from the code, so any other code is a
    // plain clerk.
    void addUser(const QString& code, const QString& lastName, const QString& firstName, bool active = true)
    {
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName, Position, "
                                      "PasswordHash, IsSupervisor, Active) VALUES (?, ?, ?, 'Clerk', ?, ?, ?)"),
                       {code, lastName, firstName, testPasswordHash(SupervisorPassword), code == QLatin1String("SUPER1"), active});
    }

    // Inserts the rights text raw. A user with no row at all is the "no row" case in
    // storedTextBecomesChecks.
    void storeRights(const QString& code, const QString& rights)
    {
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
                       {code, rights});
    }

    // Returns an invalid QVariant when there is no row, which keeps "no row" apart from an empty
    // text. toString on it gives an empty string.
    QVariant storedRights(const QString& code)
    {
        Recordset rs = conn().query(QStringLiteral("SELECT EmployeeRights FROM Patient_Data.tbAdmUserRights WHERE EmployeeID = ?"),
                                    {code});
        return rs.isEmpty() ? QVariant() : rs.value(QStringLiteral("EmployeeRights"));
    }

    // Shown but not activated. The editor's search and pick need only focus and key events.
    frmUserRights& openEditor()
    {
        frmUserRights& w = FormBase::shared<frmUserRights>();
        w.Show();
        return w;
    }

    // Saves and answers the confirmation.
    void save(frmUserRights& w)
    {
        // The confirmation must be answered OK, and its title and information icon are checked as
        // well.
        ScriptedPrompt script;
        script.expectMessage(QStringLiteral("User Rights Updated"), vbOK);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QVERIFY(script.allAnswered());
        QCOMPARE(script.shown().first().title, QStringLiteral("Message"));
        QCOMPARE(script.shown().first().icon, int(vbInformation));
    }

private Q_SLOTS:
    void init()
    {
        // The session is reset at the start as well as in cleanup, so a test never inherits
        // another test's signed-in user.
        resetSession();
        settingsFolder = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder->path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder->path());
        db = std::make_unique<TestDatabase>();
        // The session's connection is set before LoggedInUser is built on it.
        session().conn = &conn();
        session().CurrentEmployeeCode = QStringLiteral("SUPER1");
        session().CurrentUser = std::make_unique<LoggedInUser>(conn(), QStringLiteral("SUPER1"));
        addUser(QStringLiteral("SUPER1"), QStringLiteral("CRUZ"), QStringLiteral("MARIA"));
        addUser(QStringLiteral("BREYES"), QStringLiteral("REYES"), QStringLiteral("BEA"));
        addUser(QStringLiteral("BSANTOS"), QStringLiteral("SANTOS"), QStringLiteral("BEN"));
        addUser(QStringLiteral("OBRIEN"), QStringLiteral("O'BRIEN"), QStringLiteral("SEAN"));
        // The only inactive user, so every search must leave this one out.
        addUser(QStringLiteral("XGONE"), QStringLiteral("BAUTISTA"), QStringLiteral("XENA"), false);
        // A right no longer offered.
        conn().execute(QStringLiteral("UPDATE Patient_Data.tbAdmUserSettings SET Status = 'I' WHERE ItemID = '19'"));
    }

    void cleanup()
    {
        FormBase::releaseAll();
        resetSession();
        db.reset();
        settingsFolder.reset();
    }

    void opensWithTheGrantableRights()
    {
        frmUserRights& w = openEditor();
        // 18 items, with right 19 set inactive in init.
        QCOMPARE(w.lstRights->count(), 18);
        const QString first = w.lstRights->item(0)->text();
        // An item's text is the right's name, 120 blanks and its ID.
        QCOMPARE(first, QStringLiteral("New Admission") + QString(120, QLatin1Char(' ')) + QStringLiteral("1"));
        // Item 15 carries ID 16, so the list runs in ID order at least this far.
        QCOMPARE(frmUserRights::rightID(*w.lstRights->item(15)), QStringLiteral("16"));
        QCOMPARE(w.lstRights->font().family(), QStringLiteral("Courier New"));
        QVERIFY(checkedIDs(w).isEmpty());
        // Rights and Save stay disabled until a user is picked.
        QVERIFY(!w.Frame2->isEnabled());
        QVERIFY(!w.cmdSave->isEnabled());
        QVERIFY(!w.fmeUsers->isVisible());
    }

    // stored is the rights text inserted (an invalid QVariant means no row), checked is what the
    // pick ticks, saved is the text after an unchanged save, granted is what the log-in procedure
    // dumps, and note is the label naming rights the list lacks.
    void storedTextBecomesChecks_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QStringList>("granted");   // what the log-in grants from the same text
        QTest::addColumn<QString>("note");   // the rights not offered, named; empty: hidden
        QTest::newRow("|1|3|16") << QVariant(QStringLiteral("|1|3|16")) << QStringList{"1", "3", "16"} << "|1|3|16"
                                 << QStringList{"1", "3", "16"} << "";
        QTest::newRow("empty text") << QVariant(QStringLiteral("")) << QStringList{} << "" << QStringList{} << "";
        QTest::newRow("a single bar") << QVariant(QStringLiteral("|")) << QStringList{} << "" << QStringList{} << "";
        // As another program of the suite may write it: the first id is a right like the others.
        QTest::newRow("no leading bar") << QVariant(QStringLiteral("1|3|19")) << QStringList{"1", "3"} << "|1|3|19"
                                        << QStringList{"1", "3", "19"} << "On file: View Room Info";
        // Rights the list does not offer are named and kept: the clerk cannot change them here.
        QTest::newRow("an id no item has") << QVariant(QStringLiteral("|1|99")) << QStringList{"1"} << "|1|99"
                                           << QStringList{"1", "99"} << "On file: code 99";
        QTest::newRow("a right no longer offered") << QVariant(QStringLiteral("|2|19")) << QStringList{"2"} << "|2|19"
                                                   << QStringList{"2", "19"} << "On file: View Room Info";
        // "|19|2|99" is saved as "|2|19|99", so the stored order is not preserved. An inactive
        // right is named by its name, an unknown ID as "code 99".
        QTest::newRow("both") << QVariant(QStringLiteral("|19|2|99")) << QStringList{"2"} << "|2|19|99"
                              << QStringList{"2", "19", "99"} << "On file: View Room Info, code 99";
        QTest::newRow("no row") << QVariant() << QStringList{} << "" << QStringList{} << "";
    }

    // The pick checks what the text holds; an unchanged save writes the text the checks give.
    void storedTextBecomesChecks()
    {
        QFETCH(QVariant, stored);
        QFETCH(QStringList, checked);
        QFETCH(QString, saved);
        QFETCH(QStringList, granted);
        QFETCH(QString, note);
        if (stored.isValid())
            storeRights(QStringLiteral("BREYES"), stored.toString());
        // The log-in and the editor read one text alike.
        conn().proc(QStringLiteral("Patient_Data..sp_Adm_GetSavedUserRights"), {QStringLiteral("BREYES")});
        QStringList grantedAtLogIn;
        for (Recordset rs = conn().query(QStringLiteral("SELECT RightsID FROM Patient_Data.tbAdmDumpUserRights "
                                                        "WHERE EmployeeID = 'BREYES'"));
             !rs.eof(); rs.MoveNext())
            grantedAtLogIn.append(rs.text(QStringLiteral("RightsID")));
        grantedAtLogIn.sort();
        granted.sort();
        QCOMPARE(grantedAtLogIn, granted);
        frmUserRights& w = openEditor();
        pick(w, QStringLiteral("BREYES"));
        QCOMPARE(w.txtEmployee->text(), QStringLiteral("REYES, BEA"));
        QCOMPARE(checkedIDs(w), checked);
        QCOMPARE(w.lblStoredRights->isVisible(), !note.isEmpty());
        QCOMPARE(w.lblStoredRights->text(), note);
        QVERIFY(w.Frame2->isEnabled());
        QVERIFY(w.cmdSave->isEnabled());
        // One second earlier, so an UpdatedAt stamp cut to whole seconds still passes the check
        // below.
        const QDateTime before = conn().serverNow().addSecs(-1);
        save(w);
        QCOMPARE(storedRights(QStringLiteral("BREYES")).toString(), saved);
        // Nobody is picked after the save: nothing is named.
        QVERIFY(!w.lblStoredRights->isVisible());
        Recordset row = conn().query(QStringLiteral("SELECT UpdatedBy, UpdatedAt FROM Patient_Data.tbAdmUserRights "
                                                    "WHERE EmployeeID = 'BREYES'"));
        // The save stamps the session's employee code, which is the supervisor signed in by init.
        QCOMPARE(row.text(QStringLiteral("UpdatedBy")), QStringLiteral("SUPER1"));
        QVERIFY(row.dateTime(QStringLiteral("UpdatedAt")) >= before);
    }

    // A pick shows the picked user's rights alone, whatever stood checked before, and the save
    // writes them for that user; Save waits for a pick, and for the next one after a save.
    void pickShowsOnlyThatUsersRights()
    {
        storeRights(QStringLiteral("BREYES"), QStringLiteral("|1|2"));
        storeRights(QStringLiteral("BSANTOS"), QStringLiteral("|3"));
        frmUserRights& w = openEditor();
        pick(w, QStringLiteral("BREYES"));
        // Right 5 is ticked but never saved, so the next pick must drop it.
        check(w, {QStringLiteral("5")});
        QCOMPARE(checkedIDs(w), (QStringList{"1", "2", "5"}));
        pick(w, QStringLiteral("BSANTOS"));
        QCOMPARE(checkedIDs(w), QStringList{"3"});
        // Select All ticked before a pick is cleared by the pick, together with the checks it set.
        w.chkSelectAll->setChecked(true);
        pick(w, QStringLiteral("BREYES"));
        QVERIFY(!w.chkSelectAll->isChecked());
        QCOMPARE(checkedIDs(w), (QStringList{"1", "2"}));
        // The code box is retyped: the save still belongs to the user picked.
        w.txtEmployeeID->setText(QStringLiteral("BSANTOS"));
        check(w, {QStringLiteral("9")});
        save(w);
        // The pick's user gets "|1|2|9" and the retyped code's row stays "|3".
        QCOMPARE(storedRights(QStringLiteral("BREYES")).toString(), QStringLiteral("|1|2|9"));
        QCOMPARE(storedRights(QStringLiteral("BSANTOS")).toString(), QStringLiteral("|3"));

        // After the save: nothing checked, empty boxes, Save off until the next pick.
        QVERIFY(checkedIDs(w).isEmpty());
        QVERIFY(w.txtEmployeeID->text().isEmpty());
        QVERIFY(w.txtEmployee->text().isEmpty());
        // After a save the rights frame stays enabled but Save goes off. A typed code and Select
        // All do not turn Save back on; only a pick does.
        QVERIFY(w.Frame2->isEnabled());
        QVERIFY(!w.cmdSave->isEnabled());
        w.txtEmployeeID->setText(QStringLiteral("BREYES"));
        w.chkSelectAll->setChecked(true);
        QVERIFY(!w.cmdSave->isEnabled());
        pick(w, QStringLiteral("BSANTOS"));
        QVERIFY(w.cmdSave->isEnabled());
        // Select All ticks every offered right, and the save writes each.
        w.chkSelectAll->setChecked(true);
        QCOMPARE(checkedIDs(w).size(), 18);
        save(w);
        QStringList all;
        for (int right = 1; right <= 18; ++right)
            all << QString::number(right);
        // Select All on 18 items saves "|1|2|...|18", each offered ID in ascending order.
        QCOMPARE(storedRights(QStringLiteral("BSANTOS")).toString(), QLatin1Char('|') + all.join(QLatin1Char('|')));
    }

    // The clerk starts with "|2|3|19|99". checks and unchecks are applied after the pick, and
    // saved is the text expected afterwards.
    void changedRightsKeepTheOthers_data()
    {
        QTest::addColumn<QStringList>("checks");
        QTest::addColumn<QStringList>("unchecks");
        QTest::addColumn<QString>("saved");
        QTest::newRow("nothing changed") << QStringList{} << QStringList{} << "|2|3|19|99";
        QTest::newRow("a right granted") << QStringList{"5"} << QStringList{} << "|2|3|5|19|99";
        QTest::newRow("a right taken away") << QStringList{} << QStringList{"3"} << "|2|19|99";
        // Unticking every offered right still leaves the two the list cannot show.
        QTest::newRow("every offered right taken away") << QStringList{} << QStringList{"2", "3"} << "|19|99";
    }

    // A user holding rights the list does not offer (19 is no longer grantable, 99 has no
    // item): an edit of the offered ones keeps them, and writes no other user's row.
    void changedRightsKeepTheOthers()
    {
        QFETCH(QStringList, checks);
        QFETCH(QStringList, unchecks);
        QFETCH(QString, saved);
        storeRights(QStringLiteral("BREYES"), QStringLiteral("|2|3|19|99"));
        storeRights(QStringLiteral("BSANTOS"), QStringLiteral("|19|4"));
        // Snapshots the picked clerk's row and another user's row, so changes() can later list
        // every column that differs.
        const StoredRows picked(conn(), {{QStringLiteral("Patient_Data.tbAdmUserRights"), QStringLiteral("EmployeeID"),
                                          QStringLiteral("BREYES")}});
        const StoredRows others(conn(), {{QStringLiteral("Patient_Data.tbAdmUserRights"), QStringLiteral("EmployeeID"),
                                          QStringLiteral("BSANTOS")}});
        frmUserRights& w = openEditor();
        // Picking the other user first proves the next pick replaces both the checks and the
        // label.
        pick(w, QStringLiteral("BSANTOS"));
        QCOMPARE(w.lblStoredRights->text(), QStringLiteral("On file: View Room Info"));
        pick(w, QStringLiteral("BREYES"));
        QCOMPARE(checkedIDs(w), (QStringList{"2", "3"}));
        QCOMPARE(w.lblStoredRights->text(), QStringLiteral("On file: View Room Info, code 99"));
        check(w, checks);
        for (int i = 0; i < w.lstRights->count(); ++i)
            if (unchecks.contains(frmUserRights::rightID(*w.lstRights->item(i))))
                w.lstRights->item(i)->setCheckState(Qt::Unchecked);
        save(w);
        // An unchanged text must leave no difference; otherwise exactly one line describes the
        // rights text changing. UpdatedBy and UpdatedAt are excluded because the save stamps them
        // either way.
        const QStringList rights = saved == QLatin1String("|2|3|19|99")
                                       ? QStringList()
                                       : QStringList{QStringLiteral("tbadmuserrights[0].employeerights: |2|3|19|99 -> ") + saved};
        QCOMPARE(picked.changes({QStringLiteral("tbadmuserrights.updatedby"), QStringLiteral("tbadmuserrights.updatedat")}), rights);
        // The other user's row must not change at all.
        QCOMPARE(others.changes(), QStringList());
    }

    // The search matches the start of the code or of "LAST, FIRST", in any letter case. With "S",
    // one user matches by name and SUPER1 by code. A leading blank is not trimmed, and inactive
    // users never appear.
    void userSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("everyone active, in code order") << "" << QStringList{"BREYES", "BSANTOS", "OBRIEN", "SUPER1"};
        QTest::newRow("code beginning, any letter case") << "bs" << QStringList{"BSANTOS"};
        QTest::newRow("name beginning") << "reyes, b" << QStringList{"BREYES"};
        QTest::newRow("code or name") << "S" << QStringList{"BSANTOS", "SUPER1"};
        QTest::newRow("apostrophe as typed") << "O'BR" << QStringList{"OBRIEN"};
        QTest::newRow("not trimmed") << " BREYES" << QStringList{};
        QTest::newRow("inactive user") << "XGONE" << QStringList{};
    }

    // A search that finds nobody leaves the grid as it was, and says nothing.
    void userSearch()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, codes);
        // Called directly, the procedure returns three columns. The grid adds an empty column 0 in
        // front, which makes four headers.
        const Recordset found =
            conn().proc(QStringLiteral("PATIENT_DATA..sp_Adm_SearchAdmUsers"), {QStringLiteral("1"), text});
        QCOMPARE(found.columnCount(), 3);
        frmUserRights& w = openEditor();
        // A first search leaves one row in the grid, so an empty result can be seen leaving it as
        // it was.
        search(w, QStringLiteral("BREYES"));
        search(w, text);
        QCOMPARE(gridCodes(w), codes.isEmpty() ? QStringList{"BREYES"} : codes);
        QCOMPARE(w.users().header(), (QStringList{"", "Employee Code", "Employee Name", "Position"}));
        // After a search the current cell is in the code column.
        QCOMPARE(w.grdUsers->currentIndex().column(), 1);
        QVERIFY(!w.cmdSave->isEnabled());
    }

    // A pick on a grid no search has filled does nothing.
    void pickWithoutUsersDoesNothing()
    {
        frmUserRights& w = openEditor();
        // Nothing has filled the grid before, so it stays empty. The double-click handler is
        // called directly because there is no row to click.
        search(w, QStringLiteral("NOBODY"));
        QCOMPARE(w.users().rowCount(), 0);
        w.grdUsers_DblClick();
        QVERIFY(w.fmeUsers->isVisible());
        QVERIFY(!w.cmdSave->isEnabled());
        QVERIFY(w.txtEmployee->text().isEmpty());
    }

    // A save the database refuses is told; the checks, the pick and Save stay for another try.
    void failedSaveKeepsTheChecks()
    {
        // The wrapper runs the original procedure and then throws. The test still expects "|4"
        // stored afterwards.
        storeRights(QStringLiteral("BREYES"), QStringLiteral("|4"));
        const QString name = QStringLiteral("sp_Adm_SaveUserRights");
        const ProcFunction original = *Procedures::find(QStringLiteral("Patient_Data..") + name);
        // The guard registers the original again even when a check returns early.
        const auto restore = qScopeGuard([&] { Procedures::add(QStringLiteral("Patient_Data"), name, original); });
        Procedures::add(QStringLiteral("Patient_Data"), name, [original](Conn& c, const QVariantList& args) -> ProcResult {
            original(c, args);
            throw DbError(QStringLiteral("The rights table is locked."));
        });
        frmUserRights& w = openEditor();
        pick(w, QStringLiteral("BREYES"));
        check(w, {QStringLiteral("7")});
        ScriptedPrompt script;
        // The message shown is the DbError's own text.
        script.expectMessage(QStringLiteral("The rights table is locked."), vbOK);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QVERIFY(script.allAnswered());
        QCOMPARE(storedRights(QStringLiteral("BREYES")).toString(), QStringLiteral("|4"));
        // The stored right 4 and the new tick 7 both stay, and so do the picked code and an
        // enabled Save.
        QCOMPARE(checkedIDs(w), (QStringList{"4", "7"}));
        QCOMPARE(w.txtEmployeeID->text(), QStringLiteral("BREYES"));
        QVERIFY(w.cmdSave->isEnabled());
    }

    // The same password is tried with the wrong text, and then the right text for a user who is
    // not a supervisor.
    void userSettingsNeedsASupervisor_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("opens");
        QTest::newRow("supervisor") << "SUPER1" << SupervisorPassword << true;
        QTest::newRow("wrong password") << "SUPER1" << "wrong-one" << false;
        QTest::newRow("clerk who is no supervisor") << "BREYES" << SupervisorPassword << false;
    }

    // User Settings opens the editor only after a supervisor's sign-in; otherwise "Invalid
    // Password!" and nothing opens.
    void userSettingsNeedsASupervisor()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(bool, opens);
        // The menu item is enabled before any sign-in; the supervisor check happens only when it
        // is triggered.
        frmMainNew& main = FormBase::shared<frmMainNew>();
        main.Load();
        QVERIFY(main.menuItem(QStringLiteral("mnuUserSettings"))->isEnabled());
        ScriptedPrompt script;
        // The supervisor check is a frmUserLogin shown under the object name frmSupervisorCheck.
        script.onModal(QStringLiteral("frmSupervisorCheck"), [&](QDialog& window) {
            auto& form = static_cast<frmUserLogin&>(window);
            form.txtEmployeeCode->setText(code);
            form.txtPassword->setText(password);
            QTest::mouseClick(form.cmdOK, Qt::LeftButton);
        });
        if (opens)
            script.onModal(QStringLiteral("frmUserRights"), [](QDialog& window) {
                QCOMPARE(static_cast<frmUserRights&>(window).lstRights->count(), 18);
                QTest::mouseClick(static_cast<frmUserRights&>(window).cmdClose, Qt::LeftButton);
            });
        else
            script.expectMessage(QStringLiteral("Invalid Password!"), vbOK);
        main.menuItem(QStringLiteral("mnuUserSettings"))->trigger();
        QVERIFY(script.allAnswered());
        if (!opens) {
            // The refusal uses an information icon, OK only and an empty title.
            const ScriptedPrompt::Shown& message = script.shown().last();
            QCOMPARE(message.icon, int(vbInformation));
            QCOMPARE(message.buttons, int(vbOKOnly));
            QVERIFY(message.title.isEmpty());
        }
        // No child form is left open, whether the editor opened or not.
        QVERIFY(!main.ChildFormOpen);
    }

    // The supervisor grants a clerk New Admission and the Report menu through the editor; at the
    // clerk's next start only those are enabled. Lock then hides the list until the clerk's own
    // password unlocks it.
    void rightsGrantedAreTheClerksAtTheNextStart()
    {
        frmMainNew* main = &FormBase::shared<frmMainNew>();
        main->Load();
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmSupervisorCheck"), [](QDialog& window) {
            auto& form = static_cast<frmUserLogin&>(window);
            // The code is typed in lower case and is still accepted.
            form.txtEmployeeCode->setText(QStringLiteral("super1"));
            form.txtPassword->setText(SupervisorPassword);
            QTest::mouseClick(form.cmdOK, Qt::LeftButton);
        });
        script.onModal(QStringLiteral("frmUserRights"), [](QDialog& window) {
            auto& w = static_cast<frmUserRights&>(window);
            pick(w, QStringLiteral("BREYES"));
            check(w, {QStringLiteral("1"), QStringLiteral("16")});
            // Save's "User Rights Updated" is answered by the expectMessage queued after this
            // handler.
            QTest::mouseClick(w.cmdSave, Qt::LeftButton);
            QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        });
        script.expectMessage(QStringLiteral("User Rights Updated"), vbOK);
        main->menuItem(QStringLiteral("mnuUserSettings"))->trigger();
        QVERIFY(script.allAnswered());

        // The clerk's own start.
        FormBase::releaseAll();
        session().CurrentEmployeeCode = QStringLiteral("BREYES");
        session().CurrentUser = std::make_unique<LoggedInUser>(conn(), QStringLiteral("BREYES"));
        main = &FormBase::shared<frmMainNew>();
        main->Load();
        // Right 1 enables mnuFileNew and right 16 allows mnuReport; each command checked after
        // that is withheld.
        QCOMPARE(frmMainNew::heldRights(conn(), QStringLiteral("BREYES")), (QSet<int>{1, 16}));
        QVERIFY(main->menuItem(QStringLiteral("mnuFileNew"))->isEnabled());
        QVERIFY(main->commandAllowed(main->menuItem(QStringLiteral("mnuReport"))));
        for (const char* withheld : {"mnuAdmissionEdit", "mnuAdmissionDischarge", "mnuRoomViewInfo", "mnuAdmissionViewPxInfo"})
            QVERIFY2(!main->commandAllowed(main->menuItem(QLatin1String(withheld))), withheld);
        QVERIFY(!main->commandAllowed(main->menuItem(QStringLiteral("mnuView"))));

        ScriptedPrompt lock;
        // While locked, the patient grid and the tree are hidden. The first OK meets the wrong
        // password and leaves the stand-by window up; the second OK unlocks.
        lock.onModal(QStringLiteral("frmStandBy"), [main](QDialog& window) {
            QVERIFY(main->grdPatient->isHidden());
            QVERIFY(main->tvTreeView->isHidden());
            QTest::mouseClick(static_cast<frmStandBy&>(window).cmdOK, Qt::LeftButton);
            QVERIFY(window.isVisible());
            QVERIFY(main->grdPatient->isHidden());
            QTest::mouseClick(static_cast<frmStandBy&>(window).cmdOK, Qt::LeftButton);
        });
        // The sign-in form opens with the current user's code already filled in, so only the
        // password is typed.
        const auto signIn = [](const QString& password) {
            return [password](QDialog& window) {
                auto& form = static_cast<frmUserLogin&>(window);
                QCOMPARE(form.txtEmployeeCode->text(), QStringLiteral("BREYES"));
                form.txtPassword->setText(password);
                QTest::mouseClick(form.cmdOK, Qt::LeftButton);
            };
        };
        // The scripted answers are used in order: the wrong password, its message, then the right
        // password.
        lock.onModal(QStringLiteral("frmValidateUser"), signIn(QStringLiteral("wrong-one")));
        lock.expectMessage(QStringLiteral("Invalid Password!"), vbOK);
        lock.onModal(QStringLiteral("frmValidateUser"), signIn(SupervisorPassword));
        QCOMPARE(main->menuItem(QStringLiteral("mnuLock"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
        main->menuItem(QStringLiteral("mnuLock"))->trigger();
        QVERIFY(lock.allAnswered());
        QVERIFY(!main->grdPatient->isHidden());
        QVERIFY(!main->ChildFormOpen);
    }
};

} // namespace tst_userrights

KORVIS_TEST_MAIN(tst_userrights::tst_UserRights)
#include "tst_userrights.moc"
