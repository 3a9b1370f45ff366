/*
 * Tests the referred-from lookup window against a fresh SessionDatabase seeded with six codes per
 * test. Typing in txtCode runs a search at once and refills the grid read through rows(). showWith
 * presets a code, opens the window modally and lets a ScriptedPrompt callback act as the clerk,
 * then calls verify on the script. After Show returns, code() and Description() hold the taken
 * row, or empty strings. cleanup unloads the window if it is still loaded, then drops it and the
 * database.
 */
#include "TestMain.h"
#include "admission/entry/frmReferredFrom.h"
#include "platform/sql/Conn.h"
#include "platform/ui/TextGridModel.h"
#include "ScriptedPrompt.h"
#include "SessionDatabase.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace tst_referredfrom {

namespace {

// The codes the grid shows, top to bottom.
QStringList shownCodes(const frmReferredFrom& w)
{
    QStringList codes;
    for (int row = 0; row < w.rows().rowCount(); ++row)
        codes << w.rows().text(row, 0);
    return codes;
}

} // namespace

// Qt Test runs each private slot as a test, with init before and cleanup after every one.
class tst_ReferredFrom : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void searches_data();
    void searches();
    void presetCodeIsSearchedFirst();
    void choosingARow_data();
    void choosingARow();
    void cancelLeavesNoChoice();
    void emptyResultTakesNothing_data();
    void emptyResultTakesNothing();
    void escapeDoesNotClose();
    void failingQueryKeepsTheWindowOpen();

private:
    // Shows the window modally with a preset code; drive does the clerk's part and closes it.
    int showWith(const QVariant& presetCode, std::function<void(frmReferredFrom&)> drive);

    // Both are rebuilt in init for each test, so no window or rows carry over.
    std::unique_ptr<SessionDatabase> db;
    std::unique_ptr<frmReferredFrom> w;
};

void tst_ReferredFrom::init()
{
    db = std::make_unique<SessionDatabase>();
    // The codes make "12" a prefix of both 12 and 120 and let "5" match one code only; X1's
    // description starts with digits, so "12A" can only match as a description.
    for (const auto& [code, description] : std::initializer_list<std::pair<const char*, const char*>>{
             {"1", "SELF"},
             {"12", "CITY HEALTH OFFICE"},
             {"120", "O'BRIEN CLINIC"},
             {"5", "BARANGAY HEALTH CENTER"},
             {"OPD", "OUT-PATIENT DEPARTMENT"},
             {"X1", "12A MEDICAL ARTS"}})
        db->conn().execute(QStringLiteral("INSERT INTO Build_File.tbCoReferredFrom (ReferredFromID, Description) VALUES (?, ?)"),
                           {QString::fromUtf8(code), QString::fromUtf8(description)});
    // The window is created after the six rows exist.
    w = std::make_unique<frmReferredFrom>();
}

void tst_ReferredFrom::cleanup()
{
    // Unload is called only when the window is loaded; a test may end with it never shown or
    // already closed.
    if (w && w->isLoaded())
        w->Unload();
    w.reset();
    db.reset();
}

int tst_ReferredFrom::showWith(const QVariant& presetCode, std::function<void(frmReferredFrom&)> drive)
{
    // The script lives through the whole modal Show, so the callback fires while the window is up
    // and the captured drive is still in scope.
    ScriptedPrompt script;
    script.onModal(QStringLiteral("frmReferredFrom"), [&](QDialog& window) { drive(static_cast<frmReferredFrom&>(window)); });
    // The preset code is set before Show, which searches for it as the window opens.
    w->setCode(presetCode);
    const int result = w->Show(true);
    // verify runs after the modal loop ends, once the callback has had its chance to run.
    script.verify();
    return result;
}

// Empty text lists the table, a number looks the codes up (blanks around it trimmed), anything
// else the descriptions as typed, in any letter case; each query leaves Find disabled, and an
// empty result disables the grid.
void tst_ReferredFrom::searches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");
    const QStringList all{"1", "12", "120", "5", "OPD", "X1"};
    QTest::newRow("empty") << "" << all;
    // A number is matched as a code prefix: 12 finds 12 and 120 but not X1, even though X1's
    // description starts with 12.
    QTest::newRow("code") << "12" << QStringList{"12", "120"};
    QTest::newRow("code with blanks around") << " 12 " << QStringList{"12", "120"};
    QTest::newRow("single digit") << "5" << QStringList{"5"};
    // "12A" is not a number, so it searches the descriptions and finds X1 through "12A MEDICAL
    // ARTS".
    QTest::newRow("code and letter is a description") << "12A" << QStringList{"X1"};
    QTest::newRow("description in small letters") << "city" << QStringList{"12"};
    QTest::newRow("apostrophe") << "O'B" << QStringList{"120"};
    // Quotes and statement text are matched as plain text: the apostrophe finds 120, and the
    // statement text finds nothing while the table stays intact.
    QTest::newRow("statement text") << "'; DROP TABLE Build_File.tbCoReferredFrom; --" << QStringList{};
    // Blanks only are not treated as empty text: they find nothing instead of listing the whole
    // table.
    QTest::newRow("blanks only") << "   " << QStringList{};
    QTest::newRow("nothing found") << "ZZZ" << QStringList{};
}

void tst_ReferredFrom::searches()
{
    QFETCH(QString, text);
    QFETCH(QStringList, codes);
    // A non-modal Show lets the test type into txtCode directly; the opening list holds all six
    // codes.
    w->Show();
    QCOMPARE(shownCodes(*w), (QStringList{"1", "12", "120", "5", "OPD", "X1"}));

    // setText alone runs the search, with no Find click.
    w->txtCode->setText(text);
    QCOMPARE(shownCodes(*w), codes);
    QCOMPARE(w->rows().header(), (QStringList{"CODE", "DESCRIPTION"}));
    QCOMPARE(w->grdReferredFrom->isEnabled(), !codes.isEmpty());
    QVERIFY(!w->cmdFind->isEnabled());
    // For the apostrophe row, the description must come back with its apostrophe unchanged.
    if (codes == QStringList{"120"})
        QCOMPARE(w->rows().text(0, 1), QStringLiteral("O'BRIEN CLINIC"));

    // Clearing the box lists the whole table again.
    w->txtCode->clear();
    QCOMPARE(shownCodes(*w).size(), 6);
}

// A preset code is searched for as the window opens, and reads empty until a row is taken.
void tst_ReferredFrom::presetCodeIsSearchedFirst()
{
    QString codeWhileOpen = QStringLiteral("unset");
    QStringList shown;
    // The preset is passed as an int, and the box shows it as the text "5".
    const int result = showWith(5, [&](frmReferredFrom& window) {
        QCOMPARE(window.txtCode->text(), QStringLiteral("5"));
        shown = shownCodes(window);
        codeWhileOpen = window.code();
        // cmdOptions[1] cancels, which gives Rejected.
        window.cmdOptions[1].click();
    });
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(shown, QStringList{"5"});
    QCOMPARE(codeWhileOpen, QString());
}

void tst_ReferredFrom::choosingARow_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("description");
    QTest::newRow("Select") << "select" << "120" << "O'BRIEN CLINIC";
    QTest::newRow("double-click") << "double-click" << "120" << "O'BRIEN CLINIC";
    QTest::newRow("Enter in the grid") << "grid enter" << "120" << "O'BRIEN CLINIC";
    QTest::newRow("Down then Enter") << "down enter" << "12" << "CITY HEALTH OFFICE";
    QTest::newRow("Enter in the search box takes the top row") << "box enter" << "12" << "CITY HEALTH OFFICE";
}

void tst_ReferredFrom::choosingARow()
{
    QFETCH(QString, how);
    QFETCH(QString, code);
    QFETCH(QString, description);
    // Preset 12 lists 12 and then 120; Select, double-click and grid Enter take the current second
    // row.
    const int result = showWith(QStringLiteral("12"), [&](frmReferredFrom& window) {
        QCOMPARE(shownCodes(window), (QStringList{"12", "120"}));
        const QModelIndex second = window.rows().index(1, 0);
        if (how == QLatin1String("select")) {
            window.grdReferredFrom->setCurrentIndex(second);
            window.cmdOptions[0].click();
        } else if (how == QLatin1String("double-click")) {
            window.grdReferredFrom->setCurrentIndex(second);
            // The doubleClicked signal is emitted directly instead of simulating mouse events.
            Q_EMIT window.grdReferredFrom->doubleClicked(second);
        } else if (how == QLatin1String("grid enter")) {
            window.grdReferredFrom->setFocus();
            window.grdReferredFrom->setCurrentIndex(second);
            QTest::keyClick(window.grdReferredFrom, Qt::Key_Return);
        } else if (how == QLatin1String("down enter")) {
            window.grdReferredFrom->setCurrentIndex(second);
            window.txtCode->setFocus();
            // Although row 1 was current, Down from the search box hands focus to the grid, and
            // the row then taken is the top one, 12.
            QTest::keyClick(window.txtCode, Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), window.grdReferredFrom);
            QTest::keyClick(window.grdReferredFrom, Qt::Key_Return);
        } else {
            window.grdReferredFrom->setCurrentIndex(second);
            window.txtCode->setFocus();
            // Return in the search box ignores the grid's current row and takes the top row.
            QTest::keyClick(window.txtCode, Qt::Key_Return);
        }
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(w->code(), code);
    QCOMPARE(w->Description(), description);
}

// Cancel leaves both values empty: the caller's preset code and description are not handed back.
void tst_ReferredFrom::cancelLeavesNoChoice()
{
    // Description set by the caller before showing, so the check below can see it is not handed
    // back.
    w->setDescription(QStringLiteral("WRITTEN BY THE CALLER"));
    const int result = showWith(QStringLiteral("5"), [](frmReferredFrom& window) { window.cmdOptions[1].click(); });
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(w->code(), QString());
    QCOMPARE(w->Description(), QString());
}

// On an empty result Down, Enter and Select take nothing and the window stays open.
void tst_ReferredFrom::emptyResultTakesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Down") << "down";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("Select") << "select";
}

void tst_ReferredFrom::emptyResultTakesNothing()
{
    QFETCH(QString, how);
    bool stayedOpen = false;
    // Code 999 matches nothing, so the grid opens empty and disabled.
    const int result = showWith(QStringLiteral("999"), [&](frmReferredFrom& window) {
        QCOMPARE(window.rows().rowCount(), 0);
        QVERIFY(!window.grdReferredFrom->isEnabled());
        window.txtCode->setFocus();
        if (how == QLatin1String("down"))
            QTest::keyClick(window.txtCode, Qt::Key_Down);
        else if (how == QLatin1String("enter"))
            QTest::keyClick(window.txtCode, Qt::Key_Return);
        else
            window.cmdOptions[0].click();
        stayedOpen = window.isVisible();
        // Focus stays in the search box after each attempt.
        QCOMPARE(QApplication::focusWidget(), window.txtCode);
        window.cmdOptions[1].click();
    });
    QVERIFY(stayedOpen);
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(w->code(), QString());
}

void tst_ReferredFrom::escapeDoesNotClose()
{
    bool stayedOpen = false;
    // An empty preset lists the whole table.
    showWith(QString(), [&](frmReferredFrom& window) {
        window.txtCode->setFocus();
        // Escape is sent to both the search box and the grid, and neither may close the window.
        QTest::keyClick(window.txtCode, Qt::Key_Escape);
        window.grdReferredFrom->setFocus();
        QTest::keyClick(window.grdReferredFrom, Qt::Key_Escape);
        stayedOpen = window.isVisible();
        window.cmdOptions[1].click();
    });
    QVERIFY(stayedOpen);
}

// A query the database refuses is shown with its description; the window stays open and Find
// can be pressed again once the table is back.
void tst_ReferredFrom::failingQueryKeepsTheWindowOpen()
{
    w->Show();
    // Renaming the table makes the next search fail at the database.
    db->conn().execute(QStringLiteral("ALTER TABLE Build_File.tbCoReferredFrom RENAME TO tbCoReferredFromAway"));
    ScriptedPrompt script;
    // The expected text is left empty; the checks below require only that the message names the
    // table and uses the critical icon.
    script.expectMessage(QString(), vbOK);
    w->txtCode->setText(QStringLiteral("CITY"));
    script.verify();
    QVERIFY(script.shown().last().text.contains(QStringLiteral("tbCoReferredFrom"), Qt::CaseInsensitive));
    QCOMPARE(script.shown().last().icon, int(vbCritical));
    QVERIFY(w->isVisible());
    QCOMPARE(w->rows().rowCount(), 0);
    QVERIFY(!w->grdReferredFrom->isEnabled());
    // After the failure Find is enabled again, so the search can be retried.
    QVERIFY(w->cmdFind->isEnabled());

    db->conn().execute(QStringLiteral("ALTER TABLE Build_File.tbCoReferredFromAway RENAME TO tbCoReferredFrom"));
    // Find reruns the search for "CITY" still in the box, and with the table back it finds code
    // 12.
    w->cmdFind->click();
    QCOMPARE(shownCodes(*w), QStringList{"12"});
    QVERIFY(!w->cmdFind->isEnabled());
}

} // namespace tst_referredfrom

// Expands to main for this test class; the moc include supplies the Q_OBJECT code for a class
// declared in this .cpp file.
KORVIS_TEST_MAIN(tst_referredfrom::tst_ReferredFrom)
#include "tst_referredfrom.moc"
