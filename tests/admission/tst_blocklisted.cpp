/*
 * Checks the blacklisted-patient warning. A scripted handler reads both labels and presses OK, and
 * the test verifies that the window unloaded and what title and text it showed. It also checks
 * that the main window was shown once when main-window services are registered and not at all when
 * none are. cleanup clears the services so the local fake does not outlive its test.
 */
#include "TestMain.h"
#include "admission/intake/frmBlocklisted.h"
#include "core/MainWindowServices.h"
#include "FakeMainWindow.h"
#include "ScriptedPrompt.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace tst_blocklisted {

// The blacklisted-patient warning.
class tst_Blocklisted : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        setMainWindowServices(nullptr);
        FormBase::releaseAll();
    }

    void okGivesTheMainWindowItsListBackAndCloses_data()
    {
        QTest::addColumn<bool>("mainWindowOpen");
        QTest::newRow("main window open") << true;
        QTest::newRow("no main window") << false;
    }
    void okGivesTheMainWindowItsListBackAndCloses()
    {
        QFETCH(bool, mainWindowOpen);
        // With no services registered, the fake's counters must stay at zero, which shows OK copes
        // without a main window.
        FakeMainWindow mainWindow;
        if (mainWindowOpen)
            setMainWindowServices(&mainWindow);
        ScriptedPrompt script;
        QString warning;
        script.onModal(QStringLiteral("frmBlocklisted"), [&warning](QDialog& window) {
            auto& w = static_cast<frmBlocklisted&>(window);
            // The labels are read inside the handler, while the window is still loaded.
            warning = w.Label1->text() + w.Label2->text();
            QTest::mouseClick(w.Command1, Qt::LeftButton);
        });

        frmBlocklisted& w = FormBase::shared<frmBlocklisted>();
        w.Show(true);

        QVERIFY(!w.isLoaded());
        QCOMPARE(mainWindow.shown, mainWindowOpen ? 1 : 0);
        // Pressing OK never hides the main window; it only shows it again when one is registered.
        QCOMPARE(mainWindow.hidden, 0);
        QCOMPARE(script.shown().first().title, QStringLiteral("Warning"));
        QCOMPARE(warning, QStringLiteral("Please refer to credit and collection. Computer shows that the patient has been "
                                         "BLACKLISTED."));
    }
};

} // namespace tst_blocklisted

KORVIS_TEST_MAIN(tst_blocklisted::tst_Blocklisted)
#include "tst_blocklisted.moc"
