/*
 * Checks how a KeptOption over three option buttons (codes 1, 2 and 3) and showStoredEntry over a
 * combo box present a stored code. init builds a fresh window, buttons, hidden note label and
 * KeptOption before each test, and leaves the first button chosen. The tests then call show with a
 * stored code and read back the chosen button, the code that would be saved, and the note's
 * visibility and text.
 */
#include "TestMain.h"
#include "platform/ui/KeptChoice.h"
#include "platform/ui/OptionButtons.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <memory>

namespace tst_keptchoice {

// A stored code among option buttons and list entries: one the choices hold is chosen; one none
// of them holds is shown for what it is and saved back until the clerk chooses.
class tst_KeptChoice : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    // Owned here; the buttons in it are parented to window.
    std::unique_ptr<ControlArray<QRadioButton>> optionArray;
    QLabel* note = nullptr;
    // Built after the buttons and the note exist, and freed first in cleanup.
    std::unique_ptr<KeptOption> kept;

    ControlArray<QRadioButton>& options() { return *optionArray; }

private Q_SLOTS:
    // Runs before every test, so no stored code or choice carries over from one test to the next.
    void init()
    {
        window = std::make_unique<QWidget>();
        optionArray = std::make_unique<ControlArray<QRadioButton>>(QStringLiteral("optResults"));
        for (int i = 0; i < 3; ++i)
            optionArray->add(i, new QRadioButton(window.get()));
        note = new QLabel(window.get());
        note->hide();
        // Button i stands for code i+1; the note starts hidden and is expected to appear only for
        // a code no button holds.
        kept = std::make_unique<KeptOption>(options(), QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, note);
        window->show();
        // Gives the default the empty-stored row relies on: with nothing stored, button 0 stays
        // chosen and the code saved is "1".
        selectOption(options(), 0);
    }

    // kept goes first, before the window that owns the buttons and the label it was given.
    void cleanup()
    {
        kept.reset();
        window.reset();
        optionArray.reset();
    }

    void showsAStoredCode_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("noteShown");
        QTest::newRow("an option's code") << "2" << "Improved" << 1 << "2" << "";
        // A chosen value of -1 means no button is selected, yet the stored code is still what
        // would be saved.
        QTest::newRow("a site's own code, described") << "7" << "Expired" << -1 << "7" << "On file: Expired";
        QTest::newRow("a code no table describes") << "9" << "" << -1 << "9" << "On file: code 9";
        // The leading blank is kept, so " 2" matches no button and the note shows it as it stands.
        QTest::newRow("another spelling is another code") << " 2" << "" << -1 << " 2" << "On file: code  2";
        QTest::newRow("nothing stored: the default stands") << "" << "" << 0 << "1" << "";
    }

    void showsAStoredCode()
    {
        QFETCH(QString, stored);
        QFETCH(QString, description);
        QFETCH(int, chosen);
        QFETCH(QString, saved);
        QFETCH(QString, noteShown);
        kept->show(stored, description);
        QCOMPARE(selectedOption(options()), chosen);
        QCOMPARE(kept->code(), saved);
        // An empty expected note means the label must stay hidden.
        QCOMPARE(note->isVisible(), !noteShown.isEmpty());
        if (!noteShown.isEmpty())
            QCOMPARE(note->text(), noteShown);
    }

    // The clerk's choice, or one a rule of the window makes, is what the options then show and
    // what the save writes; a later opening starts without the stored code.
    void aChoiceReplacesTheStoredCode()
    {
        kept->show(QStringLiteral("7"), QStringLiteral("Expired"));
        QVERIFY(kept->holdsStored());
        // Clicking the third button gives code "3" and drops the stored "7" along with its note.
        options()[2].click();
        QCOMPARE(kept->code(), QStringLiteral("3"));
        QVERIFY(!kept->holdsStored());
        QVERIFY(note->isHidden());
        // Clearing leaves an empty code, not the earlier stored one.
        clearOptions(options());
        QCOMPARE(kept->code(), QString());

        kept->show(QStringLiteral("7"));
        kept->forget();
        QCOMPARE(kept->code(), QString());
        QVERIFY(note->isHidden());
    }

    void aListShowsAStoredCodeAsAnEntryOfItsOwn()
    {
        QComboBox list(window.get());
        list.addItem(QStringLiteral("Recovered"), QStringLiteral("1"));
        list.addItem(QStringLiteral("Improved"), QStringLiteral("2"));

        // True means an existing entry holds the code: it becomes current and no entry is added,
        // so the count stays 2.
        QVERIFY(showStoredEntry(&list, QStringLiteral("2")));
        QCOMPARE(list.currentText(), QStringLiteral("Improved"));
        QCOMPARE(list.count(), 2);

        // False with a description: the current entry shows "Expired" and carries "7" as its data.
        QVERIFY(!showStoredEntry(&list, QStringLiteral("7"), QStringLiteral("Expired")));
        QCOMPARE(list.currentText(), QStringLiteral("Expired"));
        QCOMPARE(list.currentData().toString(), QStringLiteral("7"));

        // Without a description the code itself serves as the entry's text.
        QVERIFY(!showStoredEntry(&list, QStringLiteral("9")));
        QCOMPARE(list.currentText(), QStringLiteral("9"));
        QCOMPARE(list.currentData().toString(), QStringLiteral("9"));

        // An empty code leaves no entry current.
        QVERIFY(!showStoredEntry(&list, QString()));
        QCOMPARE(list.currentIndex(), -1);
    }
};

} // namespace tst_keptchoice

KORVIS_TEST_MAIN(tst_keptchoice::tst_KeptChoice)
#include "tst_keptchoice.moc"
