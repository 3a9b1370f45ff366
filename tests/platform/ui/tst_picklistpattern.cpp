/*
 * Exercises the per-list options of PickListForm on a small list whose LoadRows filters three
 * fixed rows by name prefix and records each filter it receives. Each test calls drive, which
 * registers a scripted handler for the modal window named PatternList, shows the list modally and
 * runs the test's steps inside that handler while the window is open. The handler clicks Cancel if
 * the steps left the window visible, so Show(true) always returns. Search counts are read from
 * filters before and after a key to tell whether the key searched.
 */
#include "ScriptedPrompt.h"
#include "TestMain.h"
#include "platform/sql/Recordset.h"
#include "platform/ui/PickListForm.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_picklistpattern {

namespace {

// A list on the newer pattern over fixed rows (number, name, status); it counts its queries.
class PatternList : public PickListForm
{
public:
    // The five pattern options are set only when patternOptions is true; a false value gives the
    // plain list the last enterAndEscape row checks.
    explicit PatternList(bool patternOptions)
    {
        setObjectName(QStringLiteral("PatternList"));
        resize(500, 300);
        txtSearchStr->setGeometry(10, 10, 200, 22);
        grdDispWindow->setGeometry(10, 40, 480, 200);
        cmdSelect->setGeometry(300, 260, 90, 26);
        cmdCancel->setGeometry(400, 260, 90, 26);
        if (patternOptions) {
            setQuietRowEcho(1);
            setDownNeedsRows(true);
            setBackspaceReturns(true);
            setNoDefaultOrCancelButton(true);
            showRecordCount();
        }
    }

    // Every filter LoadRows was given, in call order; its size counts the searches made.
    QStringList filters;
    // The first two rows share one name, which the echo test needs.
    QVector<QVariantList> rows{{"1", "SANTOS, ANA", "ADMITTED"}, {"2", "SANTOS, ANA", "DISCHARGED"},
                               {"3", "DELA CRUZ, JUAN", "ADMITTED"}};

protected:
    // Starting with an empty filter lists all three rows, so the total reads "3" before any
    // typing.
    void Form_Load() override { startShowing(QString()); }
    Recordset LoadRows(const QString& filter) override
    {
        // Recorded before filtering, so a search that matches nothing still counts.
        filters << filter;
        QVector<QVariantList> matching;
        for (const QVariantList& row : rows)
            if (row.at(1).toString().startsWith(filter))
                matching << row;
        return Recordset({QStringLiteral("WatcherID"), QStringLiteral("Name"), QStringLiteral("Status")}, matching);
    }
};

// The clerk clicks into the search box: once the box has selected its text on the way in, the
// cursor goes to the end.
void focusBox(PatternList& w)
{
    w.txtSearchStr->setFocus();
    // Lets the focus-in handling select the box's text before the cursor is moved, so typed keys
    // append instead of replacing the selection.
    QCoreApplication::processEvents();
    w.txtSearchStr->end(false);
}

} // namespace

// The pick-list pattern's per-list options: the row echo that does not search, Down gated by
// the rows listed, the Backspace return, no default or cancel button, the count of rows.
class tst_PickListPattern : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A fresh prompt script per test; drive registers the handler on it.
    void init() { prompts = std::make_unique<ScriptedPrompt>(); }
    void cleanup()
    {
        prompts.reset();
        list.reset();
    }

    void everyChangeSearchesWithTheTrimmedText_data();
    void everyChangeSearchesWithTheTrimmedText();
    void rowEchoShowsTheNameWithoutSearching();
    void echoOfTheSameTextLetsOneKeyPassUnsearched();
    void downKey_data();
    void downKey();
    void backspaceInTheGridReturnsToTheBox();
    void enterAndEscape_data();
    void enterAndEscape();

private:
    // Shows the list and drives it; the callback must leave it open, the helper closes it.
    void drive(bool patternOptions, const std::function<void(PatternList&)>& steps);

    std::unique_ptr<ScriptedPrompt> prompts;
    std::unique_ptr<PatternList> list;
};

// The list is created before the handler is registered, and the handler runs while Show(true) is
// blocking.
void tst_PickListPattern::drive(bool patternOptions, const std::function<void(PatternList&)>& steps)
{
    list = std::make_unique<PatternList>(patternOptions);
    prompts->onModal(QStringLiteral("PatternList"), [&](QDialog& window) {
        // Safe to cast because the handler is keyed to the object name set in PatternList's
        // constructor.
        auto& shown = static_cast<PatternList&>(window);
        steps(shown);
        // Closing here is what lets Show(true) return when the steps left the window open.
        if (shown.isVisible())
            shown.cmdCancel->click();
    });
    list->Show(true);
    prompts->verify();
}

void tst_PickListPattern::everyChangeSearchesWithTheTrimmedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("count");
    QTest::newRow("a name's beginning") << "SAN" << "SAN" << "2";
    QTest::newRow("blanks around it are not sent") << "  DELA " << "DELA" << "1";
    QTest::newRow("nothing matches") << "XAVIER" << "XAVIER" << "0";
}

void tst_PickListPattern::everyChangeSearchesWithTheTrimmedText()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QFETCH(QString, count);
    drive(true, [&](PatternList& w) {
        QCOMPARE(w.lblTotalCap->text(), QStringLiteral("Total Records Listed:"));
        QCOMPARE(w.lblTotal->text(), QStringLiteral("3"));
        w.filters.clear();
        focusBox(w);
        QTest::keyClicks(w.txtSearchStr, typed);
        // One search per character typed, blanks included: "  DELA " is 7 characters and gives 7
        // filters, the last trimmed to "DELA".
        QCOMPARE(w.filters.size(), typed.size());
        QCOMPARE(w.filters.last(), sent);
        // The count label and the grid's row count must agree with the matching rows.
        QCOMPARE(w.lblTotal->text(), count);
        QCOMPARE(w.grdDispWindow->rowCount(), count.toInt());
    });
}

void tst_PickListPattern::rowEchoShowsTheNameWithoutSearching()
{
    drive(true, [&](PatternList& w) {
        // Taken after the initial load, so any search caused by the row moves below would show up.
        const qsizetype searches = w.filters.size();
        w.grdDispWindow->setFocus();
        // Row 2 is "DELA CRUZ, JUAN"; moving to it puts that name in the box without a search.
        w.grdDispWindow->setCurrentCell(2, 0);
        QCOMPARE(w.txtSearchStr->text(), QStringLiteral("DELA CRUZ, JUAN"));
        QTest::keyClick(w.grdDispWindow, Qt::Key_Up);
        QCOMPARE(w.grdDispWindow->currentRow(), 1);
        QCOMPARE(w.txtSearchStr->text(), QStringLiteral("SANTOS, ANA"));
        QCOMPARE(w.filters.size(), searches);
        QCOMPARE(w.grdDispWindow->rowCount(), 3);
    });
}

// Two rows of one name: the second echo changes nothing, so its mark stays for the next key.
void tst_PickListPattern::echoOfTheSameTextLetsOneKeyPassUnsearched()
{
    drive(true, [&](PatternList& w) {
        w.grdDispWindow->setFocus();
        // Rows 1 and 0 both hold "SANTOS, ANA", so the second move sets the same text again.
        w.grdDispWindow->setCurrentCell(1, 0);
        w.grdDispWindow->setCurrentCell(0, 0);
        QCOMPARE(w.txtSearchStr->text(), QStringLiteral("SANTOS, ANA"));
        const qsizetype searches = w.filters.size();
        focusBox(w);
        // The first Backspace ("SANTOS, AN") is not searched; the second ("SANTOS, A") is.
        QTest::keyClick(w.txtSearchStr, Qt::Key_Backspace);
        QCOMPARE(w.filters.size(), searches);
        QTest::keyClick(w.txtSearchStr, Qt::Key_Backspace);
        QCOMPARE(w.filters.size(), searches + 1);
        QCOMPARE(w.filters.last(), QStringLiteral("SANTOS, A"));
    });
}

void tst_PickListPattern::downKey_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("intoGrid");
    QTest::newRow("Down with rows") << "SAN" << int(Qt::Key_Down) << true;
    QTest::newRow("Down without rows") << "XAVIER" << int(Qt::Key_Down) << false;
    QTest::newRow("Up does nothing") << "SAN" << int(Qt::Key_Up) << false;
}

void tst_PickListPattern::downKey()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(bool, intoGrid);
    drive(true, [&](PatternList& w) {
        focusBox(w);
        QTest::keyClicks(w.txtSearchStr, typed);
        // Taken after typing, so only the arrow key itself is measured.
        const qsizetype searches = w.filters.size();
        QTest::keyClick(w.txtSearchStr, Qt::Key(key));
        // Neither arrow key searches, whether or not it moves the focus.
        QCOMPARE(w.filters.size(), searches);
        if (intoGrid) {
            QCOMPARE(QApplication::focusWidget(), w.grdDispWindow);
            // With "SAN" typed, the top visible row is a "SANTOS, ANA" row, whose name is echoed
            // into the box.
            QCOMPARE(w.grdDispWindow->currentRow(), w.grdDispWindow->rowAt(0));
            QCOMPARE(w.txtSearchStr->text(), QStringLiteral("SANTOS, ANA"));
        } else {
            QCOMPARE(QApplication::focusWidget(), w.txtSearchStr);
            QCOMPARE(w.txtSearchStr->text(), typed);
        }
    });
}

void tst_PickListPattern::backspaceInTheGridReturnsToTheBox()
{
    drive(true, [&](PatternList& w) {
        w.grdDispWindow->setFocus();
        w.grdDispWindow->setCurrentCell(2, 0);
        const qsizetype searches = w.filters.size();
        // Backspace in the grid moves the focus back and selects the echoed name without a search.
        QTest::keyClick(w.grdDispWindow, Qt::Key_Backspace);
        QCOMPARE(QApplication::focusWidget(), w.txtSearchStr);
        QCOMPARE(w.txtSearchStr->text(), QStringLiteral("DELA CRUZ, JUAN"));
        QCOMPARE(w.txtSearchStr->selectedText(), QStringLiteral("DELA CRUZ, JUAN"));
        QCOMPARE(w.filters.size(), searches);
        // The next key replaces the whole text.
        QTest::keyClick(w.txtSearchStr, Qt::Key_S);
        QCOMPARE(w.txtSearchStr->text(), QStringLiteral("S"));
    });
}

// With the pattern's buttons Enter takes a row only in the grid and Escape does nothing; a list
// without the options keeps Escape as Cancel.
void tst_PickListPattern::enterAndEscape_data()
{
    QTest::addColumn<bool>("patternOptions");
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("stillOpen");
    QTest::addColumn<QString>("picked");
    QTest::newRow("pattern: Escape in the box") << true << "box" << int(Qt::Key_Escape) << true << "";
    QTest::newRow("pattern: Escape in the grid") << true << "grid" << int(Qt::Key_Escape) << true << "";
    QTest::newRow("pattern: Enter in the box") << true << "box" << int(Qt::Key_Return) << true << "";
    // Row 2 is current and its first column is "3", so Enter in the grid picks it and closes the
    // list.
    QTest::newRow("pattern: Enter in the grid") << true << "grid" << int(Qt::Key_Return) << false << "3";
    QTest::newRow("plain: Escape in the box") << false << "box" << int(Qt::Key_Escape) << false << "";
}

void tst_PickListPattern::enterAndEscape()
{
    QFETCH(bool, patternOptions);
    QFETCH(QString, where);
    QFETCH(int, key);
    QFETCH(bool, stillOpen);
    QFETCH(QString, picked);
    bool open = false;
    drive(patternOptions, [&](PatternList& w) {
        // Row 2 is made current before the key, so a key that picks has a row to take.
        w.grdDispWindow->setCurrentCell(2, 0);
        QWidget* target = where == QLatin1String("box") ? static_cast<QWidget*>(w.txtSearchStr) : w.grdDispWindow;
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key));
        // Read inside the steps, since drive cancels the window as soon as they return.
        open = w.isVisible();
        // A key that does nothing leaves the focus where it was.
        if (open)
            QCOMPARE(QApplication::focusWidget(), target);
    });
    QCOMPARE(open, stillOpen);
    // Valid is expected only when a row was picked; otherwise the picked row's first value must be
    // empty.
    QCOMPARE(list->Valid(), !picked.isEmpty());
    QCOMPARE(list->pickedRow().value(0), picked);
}

} // namespace tst_picklistpattern

KORVIS_TEST_MAIN(tst_picklistpattern::tst_PickListPattern)
#include "tst_picklistpattern.moc"
