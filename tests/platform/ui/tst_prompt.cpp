/*
 * Tests the prompt seam that every message box, input box, file chooser, printer choice and modal
 * window goes through. While a ScriptedPrompt lives, prompt() returns it. Its answers are queued
 * and used in the order the prompts come, and each prompt shown is recorded with its kind, text,
 * title, buttons and answer. The misuse tests swap in a failure handler that gathers complaints,
 * then check that exactly one came and that the box still returned its safe answer. Without a
 * script, the strict prompt each test program starts with reports a prompt at once, while the real
 * QtPrompt is answered by a timed key press on its box.
 */
#include "TestMain.h"
#include "platform/ui/Prompt.h"
#include "ScriptedPrompt.h"
#include "StrictPrompt.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QTest>
#include <QTimer>

#include <functional>

namespace tst_prompt {

using Scenario = std::function<QVariant(ScriptedPrompt&)>;
using Ask = std::function<QVariant()>;

class PromptTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scriptedAnswersInOrderAndRecords();
    void scriptedPromptRestoresPreviousSeam();
    void unexpectedPromptsFail_data();
    void unexpectedPromptsFail();
    void qtMessageBoxButtons_data();
    void qtMessageBoxButtons();
    void unscriptedPromptsFailAtOnce_data();
    void unscriptedPromptsFailAtOnce();
    void unscriptedBoxFailsTheRunningTest();
};

// One queued answer per call, used strictly in call order. The style vbYesNo | vbQuestion |
// vbDefaultButton2 is recorded split into buttons vbYesNo, icon vbQuestion and defaultButton 1, so
// the default button counts from zero: the second button is 1.
void PromptTest::scriptedAnswersInOrderAndRecords()
{
    ScriptedPrompt script;
    QPrinter printer;
    QDialog window;
    window.setObjectName("dlgPick");
    // The expected text only has to be contained in the message, as the "does not contain"
    // complaint shows, so "discharge" matches "Cancel the discharge?".
    script.expectMessage("discharge", vbNo)
        .answerInput(QStringLiteral("Dela Cruz"))
        .answerInput(std::nullopt)
        .answerFile("/tmp/photo.jpg")
        .answerPrinter(true)
        .onModal("dlgPick", [](QDialog& d) { d.accept(); })
        .answerSaveFile("/tmp/export.xlsx");

    QCOMPARE(MsgBox("Cancel the discharge?", vbYesNo | vbQuestion | vbDefaultButton2, "Discharge"), int(vbNo));
    QCOMPARE(InputBox("Last name"), std::optional<QString>("Dela Cruz"));
    QCOMPARE(InputBox("Password", {}, {}, true), std::nullopt);
    QCOMPARE(prompt().chooseOpenFile("Picture", "/tmp", "*.jpg"), QStringLiteral("/tmp/photo.jpg"));
    QVERIFY(prompt().choosePrinter(printer));
    QCOMPARE(prompt().runModal(window), int(QDialog::Accepted));
    QCOMPARE(prompt().chooseSaveFile("Export Report", "/tmp/Report.xlsx", "*.xlsx"), QStringLiteral("/tmp/export.xlsx"));

    // allAnswered holds only when every queued answer was used.
    QVERIFY(script.allAnswered());
    const auto& shown = script.shown();
    // One record per call on the lines above, in the same order: index 2 is the password input, 5
    // the modal window, 6 the save-file chooser.
    QCOMPARE(shown.size(), 7);
    QCOMPARE(shown[0].kind, ScriptedPrompt::Kind::Message);
    QCOMPARE(shown[0].buttons, int(vbYesNo));
    QCOMPARE(shown[0].icon, int(vbQuestion));
    QCOMPARE(shown[0].defaultButton, 1);
    QCOMPARE(shown[0].title, QStringLiteral("Discharge"));
    QCOMPARE(shown[0].answer.toInt(), int(vbNo));
    QCOMPARE(shown[2].answer, QVariant());
    QCOMPARE(shown[5].kind, ScriptedPrompt::Kind::Modal);
    QCOMPARE(shown[6].kind, ScriptedPrompt::Kind::SaveFile);
    // For a file chooser the recorded text is its caption.
    QCOMPARE(shown[6].text, QStringLiteral("Export Report"));
}

// Scripted prompts nest. Each one installs itself on construction, and on destruction it puts back
// whatever prompt() returned before it.
void PromptTest::scriptedPromptRestoresPreviousSeam()
{
    Prompt* original = &prompt();
    {
        ScriptedPrompt outer;
        Prompt* outerSeam = &prompt();
        QVERIFY(outerSeam != original);
        {
            ScriptedPrompt inner;
            inner.answer(vbOK);
            MsgBox("inner");
            QCOMPARE(inner.shown().size(), 1);
        }
        QCOMPARE(&prompt(), outerSeam);
        // The inner script answered the inner box, so the outer one recorded nothing.
        QVERIFY(outer.shown().isEmpty());
    }
    QCOMPARE(&prompt(), original);
    // Installing nothing brings back the Qt prompt.
    auto strict = setPrompt(nullptr);
    const bool qtPromptBack = dynamic_cast<QtPrompt*>(&prompt()) != nullptr;
    setPrompt(std::move(strict));
    QVERIFY(qtPromptBack);
}

// Each row gives a misuse of the script, the value the prompt must still return, and a fragment
// the one complaint must contain. The safe answers follow the box: Cancel when it has one, No for
// Yes/No, OK for a lone OK.
void PromptTest::unexpectedPromptsFail_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<QVariant>("safeAnswer");
    QTest::addColumn<QString>("complaint");

    QTest::newRow("message with nothing queued")
        << Scenario([](ScriptedPrompt&) { return QVariant(MsgBox("Save changes?", vbYesNoCancel)); })
        << QVariant(int(vbCancel)) << "unexpected message box";
    QTest::newRow("message where an input was queued")
        << Scenario([](ScriptedPrompt& script) {
               script.answerInput(QStringLiteral("x"));
               return QVariant(MsgBox("Delete?", vbYesNo));
           })
        << QVariant(int(vbNo)) << "the next queued answer is for: input box";
    QTest::newRow("message text does not match")
        << Scenario([](ScriptedPrompt& script) {
               script.expectMessage("room", vbOK);
               return QVariant(MsgBox("Patient is already admitted."));
           })
        << QVariant(int(vbOK)) << "does not contain \"room\"";
    // vbYes cannot answer an OK-only box, so the complaint comes and the box returns vbOK.
    QTest::newRow("answer is not a button of the box")
        << Scenario([](ScriptedPrompt& script) {
               script.answer(vbYes);
               return QVariant(MsgBox("Saved.", vbOKOnly | vbInformation));
           })
        << QVariant(int(vbOK)) << "has no button for answer";
    QTest::newRow("input with nothing queued")
        << Scenario([](ScriptedPrompt&) { return QVariant(InputBox("Reason").has_value()); }) << QVariant(false)
        << "unexpected input box";
    // The dialog has no object name, so it cannot match "frmRoomList". It is rejected unopened.
    QTest::newRow("other window run modally")
        << Scenario([](ScriptedPrompt& script) {
               script.onModal("frmRoomList", [](QDialog& d) { d.accept(); });
               QDialog window;
               return QVariant(prompt().runModal(window));
           })
        << QVariant(int(QDialog::Rejected)) << "where frmRoomList was expected";
    // An unnamed QDialog is matched by its class name. The callback closes nothing, so the prompt
    // complains and the row expects Rejected with the window hidden; adding 100 when it is still
    // visible would break the comparison.
    QTest::newRow("callback leaves the window open")
        << Scenario([](ScriptedPrompt& script) {
               script.onModal("QDialog", [](QDialog&) {});
               QDialog window;
               const int result = prompt().runModal(window);
               return QVariant(result + (window.isVisible() ? 100 : 0));
           })
        << QVariant(int(QDialog::Rejected)) << "left open";
    // verify() complains about any queued answer that no prompt used.
    QTest::newRow("queued answer never asked for")
        << Scenario([](ScriptedPrompt& script) {
               script.expectMessage("Print the admission slip?", vbYes);
               script.verify();
               return QVariant();
           })
        << QVariant() << "never shown";
}

void PromptTest::unexpectedPromptsFail()
{
    QFETCH(Scenario, scenario);
    QFETCH(QVariant, safeAnswer);
    QFETCH(QString, complaint);

    ScriptedPrompt script;
    QStringList failures;
    // The handler records complaints instead of failing the test, so the exact count and wording
    // can be checked.
    script.setFailureHandler([&](const QString& message) { failures.append(message); });

    const QVariant answer = scenario(script);

    QCOMPARE(answer, safeAnswer);
    // Exactly one complaint per misuse, not one per later check.
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures.first().contains(complaint), qPrintable(failures.first()));
}

// Each row is a message box style, the key pressed on the real box, and the answer MsgBox must
// return.
void PromptTest::qtMessageBoxButtons_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("answer");

    QTest::newRow("Enter takes the second button when it is the default")
        << int(vbYesNo | vbQuestion | vbDefaultButton2) << int(Qt::Key_Return) << int(vbNo);
    QTest::newRow("Enter takes the first button by default") << int(vbYesNo) << int(Qt::Key_Return) << int(vbYes);
    QTest::newRow("third default button") << int(vbAbortRetryIgnore | vbDefaultButton3) << int(Qt::Key_Return)
                                          << int(vbIgnore);
    QTest::newRow("Escape cancels") << int(vbYesNoCancel | vbExclamation) << int(Qt::Key_Escape) << int(vbCancel);
    // Escape on a box whose only button is OK still returns vbOK.
    QTest::newRow("Escape on a lone OK") << int(vbOKOnly | vbCritical) << int(Qt::Key_Escape) << int(vbOK);
}

// Drives the real QtPrompt, which shows a QMessageBox and runs its own event loop.
void PromptTest::qtMessageBoxButtons()
{
    QFETCH(int, style);
    QFETCH(int, key);
    QFETCH(int, answer);

    // The box is given no title, and the test expects it to take the application name (checked at
    // the end).
    QApplication::setApplicationName("KORVIS Admission");
    QtPrompt qtPrompt;
    QString title;
    int buttonCount = 0;
    // The box runs its own loop; answer it from inside once it is up.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        title = box->windowTitle();
        buttonCount = int(box->buttons().size());
        QTest::keyClick(box, Qt::Key(key));
        // If the key did not close the box, done(-1) closes it so the test does not wait for a
        // click; the answer comparison then fails.
        if (box->isVisible())
            box->done(-1);
    });

    QCOMPARE(qtPrompt.MsgBox("Proceed?", style), answer);
    QCOMPARE(title, QStringLiteral("KORVIS Admission"));
    // The box must show exactly one button per answer that msgBoxAnswers lists for the style.
    QCOMPARE(buttonCount, int(msgBoxAnswers(style).size()));
}

// The same safe answers and complaints, but from the strict prompt that is in place when no script
// is installed. A modal window is named in the complaint by class and object name,
// "QDialog/frmRoomList".
void PromptTest::unscriptedPromptsFailAtOnce_data()
{
    QTest::addColumn<Ask>("ask");
    QTest::addColumn<QVariant>("safeAnswer");
    QTest::addColumn<QString>("complaint");

    QTest::newRow("question") << Ask([] { return QVariant(MsgBox("Discharge the patient?", vbYesNo | vbQuestion)); })
                              << QVariant(int(vbNo)) << "message box with no scripted prompt installed: \"Discharge the patient?\"";
    QTest::newRow("question with Cancel")
        << Ask([] { return QVariant(MsgBox("Save changes?", vbYesNoCancel | vbDefaultButton1)); })
        << QVariant(int(vbCancel)) << "message box with no scripted prompt installed: \"Save changes?\"";
    QTest::newRow("retry") << Ask([] { return QVariant(MsgBox("The card reader is busy.", vbRetryCancel)); })
                           << QVariant(int(vbCancel)) << "\"The card reader is busy.\"";
    QTest::newRow("abort, retry, ignore") << Ask([] { return QVariant(MsgBox("Printer error.", vbAbortRetryIgnore)); })
                                          << QVariant(int(vbAbort)) << "\"Printer error.\"";
    QTest::newRow("notice") << Ask([] { return QVariant(MsgBox("Saved.", vbOKOnly | vbInformation)); })
                            << QVariant(int(vbOK)) << "message box with no scripted prompt installed: \"Saved.\"";
    QTest::newRow("input box") << Ask([] { return QVariant(InputBox("Reason for the transfer").has_value()); })
                               << QVariant(false) << "input box with no scripted prompt installed: \"Reason for the transfer\"";
    QTest::newRow("modal window") << Ask([] {
        QDialog window;
        window.setObjectName("frmRoomList");
        const int result = prompt().runModal(window);
        // 100 is added when the window is still visible, so a window left open cannot pass as
        // Rejected.
        return QVariant(result + (window.isVisible() ? 100 : 0));
    }) << QVariant(int(QDialog::Rejected)) << "modal window with no scripted prompt installed: \"QDialog/frmRoomList\"";
    QTest::newRow("file chooser") << Ask([] { return QVariant(prompt().chooseOpenFile("Picture", "/tmp", "*.jpg")); })
                                  << QVariant(QString()) << "file chooser with no scripted prompt installed: \"Picture\"";
    QTest::newRow("save-file chooser") << Ask([] { return QVariant(prompt().chooseSaveFile("Export Report", "/tmp/R.xlsx", "*.xlsx")); })
                                       << QVariant(QString()) << "save-file chooser with no scripted prompt installed: \"Export Report\"";
    QTest::newRow("printer choice") << Ask([] {
        QPrinter printer;
        return QVariant(prompt().choosePrinter(printer));
    }) << QVariant(false) << "printer choice with no scripted prompt installed";
}

void PromptTest::unscriptedPromptsFailAtOnce()
{
    QFETCH(Ask, ask);
    QFETCH(QVariant, safeAnswer);
    QFETCH(QString, complaint);

    // Each test program starts with a StrictPrompt installed, so prompt() is expected to be one
    // here.
    auto* strict = dynamic_cast<StrictPrompt*>(&prompt());
    QVERIFY2(strict, "every test program starts with the strict prompt installed");
    QStringList failures;
    // setFailureHandler returns the previous handler, which fails the running test. It is put back
    // right after the call, before any QCOMPARE, so later failures go to the test again.
    auto failRunningTest = strict->setFailureHandler([&](const QString& message) { failures.append(message); });
    const QVariant answer = ask();
    strict->setFailureHandler(std::move(failRunningTest));

    QCOMPARE(answer, safeAnswer);
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures.first().contains(complaint), qPrintable(failures.first()));
}

// Here the strict prompt keeps its own handler, so the unscripted box fails the running test at
// once. QEXPECT_FAIL with Continue marks that failure as expected and lets the test go on to check
// the safe answer vbNo.
void PromptTest::unscriptedBoxFailsTheRunningTest()
{
    // Should a real box come up after all, close it, so that this test reports instead of waiting.
    QTimer::singleShot(0, this, [] {
        // Closes any real dialog that did open, so the run reports rather than hangs.
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            box->done(-1);
    });
    QEXPECT_FAIL("", "nothing scripted the box, so the test fails at once instead of waiting for a click", Continue);
    const int answer = MsgBox("Delete the reservation?", vbYesNo | vbQuestion);
    QCOMPARE(answer, int(vbNo));
}

} // namespace tst_prompt

KORVIS_TEST_MAIN(tst_prompt::PromptTest)
#include "tst_prompt.moc"
