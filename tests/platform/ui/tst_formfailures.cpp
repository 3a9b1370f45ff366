/*
 * Checks how FormBase reacts when a window's own code throws. frmFailing counts each hook and
 * handler and, through failIn, throws either a database error or a plain exception from whichever
 * one its failing field names. Each test shows the window, fills in fields, sets failing and
 * scripts the expected message box through ScriptedPrompt. It then triggers the failure by key,
 * click, resize, close or a direct call, and checks the messages shown and the state left in the
 * window, its controls and its counters. LiveMessageBoxes wraps the scripted answers when a test
 * needs a box that takes the activation and runs pending events.
 */
#include "TestMain.h"
#include "platform/sql/DbError.h"
#include "platform/ui/FormBase.h"
#include "ScriptedPrompt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace tst_formfailures {

namespace {

// A window whose code fails where the test says, as a statement failing on the server would.
class frmFailing : public FormBase {
    Q_OBJECT
public:
    frmFailing()
    {
        auto* layout = new QVBoxLayout(this);
        for (QWidget* control : {static_cast<QWidget*>(txtHospNum), static_cast<QWidget*>(txtName),
                                 static_cast<QWidget*>(cmdSave)})
            layout->addWidget(control);
        // Auto-default stays off so that Return is not taken as a press on Save; the Enter row of
        // failingValidatorKeepsFocus expects saveClicks to stay 0.
        cmdSave->setAutoDefault(false);
        // Both handlers are wrapped in guard before connecting; the tests expect a throw from
        // either to end in one critical message with the window left open.
        connect(cmdSave, &QPushButton::clicked, this, guard([this] {
            ++saveClicks;
            failIn("cmdSave_Click");
        }));
        connect(txtName, &QLineEdit::textChanged, this, guard([this](const QString& text) {
            nameChanges << text;
            // Fails only once the text ends in '9', so typing "DELA CRUZ" never throws and only
            // the test's trailing " 9" does.
            if (text.endsWith('9'))
                failIn("txtName_Change");
        }));
    }

    QLineEdit* txtHospNum = new QLineEdit(this);
    QLineEdit* txtName = new QLineEdit(this);
    QPushButton* cmdSave = new QPushButton(QStringLiteral("Save"), this);

    // The hook or handler that fails, and with what.
    QString failing;
    // Chooses std::runtime_error instead of DbError, so each failure place is checked with both
    // kinds of exception.
    bool plainException = false;
    // Form_Load shows its window before it fails.
    bool showsInLoad = false;
    // Form_QueryUnload asks the clerk.
    bool asksBeforeUnload = false;

    // Each hook bumps its counter before failIn can throw, so a failed call is still counted.
    int initializeCount = 0;
    int loadCount = 0;
    int activateCount = 0;
    int queryUnloadCount = 0;
    int unloadCount = 0;
    int saveClicks = 0;
    QStringList nameChanges;

    // Does nothing unless where equals failing exactly, so with failing empty no hook throws;
    // tests rebuild these message texts to match the box they expect.
    void failIn(const QString& where) const
    {
        if (where != failing)
            return;
        if (plainException)
            throw std::runtime_error(where.toStdString() + " ran out of memory");
        throw DbError(where + QStringLiteral(": deadlock victim, run the statement again"));
    }

protected:
    void Form_Initialize() override
    {
        ++initializeCount;
        failIn("Form_Initialize");
    }
    void Form_Load() override
    {
        ++loadCount;
        // Showing before failing checks that a window made visible by its own Form_Load is hidden
        // again when the load fails.
        if (showsInLoad)
            Show();
        failIn("Form_Load");
    }
    void Form_Activate() override
    {
        ++activateCount;
        failIn("Form_Activate");
    }
    void Form_Resize() override { failIn("Form_Resize"); }
    void Form_QueryUnload(int& Cancel, int UnloadMode) override
    {
        Q_UNUSED(UnloadMode)
        ++queryUnloadCount;
        // Fails before the question is asked, so a failing Form_QueryUnload never asks and never
        // sets Cancel.
        failIn("Form_QueryUnload");
        // Any answer other than Yes cancels the unload.
        if (asksBeforeUnload && MsgBox("Close the admission?", vbYesNo | vbQuestion) != vbYes)
            Cancel = 1;
    }
    void Form_Unload(int& Cancel) override
    {
        Q_UNUSED(Cancel)
        ++unloadCount;
        failIn("Form_Unload");
    }
    void Form_KeyPress(int& KeyAscii) override
    {
        if (KeyAscii == '#')
            failIn("Form_KeyPress");
    }
    // The hospital number box's own key handler.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Only '%' typed into the hospital number box fails; every event, that one included, is
        // then passed on to FormBase's filter.
        if (watched == txtHospNum && e->type() == QEvent::KeyPress
            && static_cast<QKeyEvent*>(e)->text() == QStringLiteral("%"))
            failIn("txtHospNum_KeyPress");
        return FormBase::eventFilter(watched, e);
    }
};

// QVERIFY returns early from this void helper on failure, so a caller goes on even if the window
// never became active.
void showActive(FormBase& form)
{
    form.Show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

// Put over the scripted answers for its lifetime, message boxes behave as real ones do: while
// one is up it has the activation, and what is due in the program (a timer, a poller) runs in
// its event loop.
class LiveMessageBoxes {
public:
    // setPrompt hands back the prompt that was installed before; Boxes keeps it as the answers it
    // forwards to.
    LiveMessageBoxes()
    {
        auto boxes = std::make_unique<Boxes>();
        Boxes& installed = *boxes;
        installed.answers = setPrompt(std::move(boxes));
    }
    ~LiveMessageBoxes()
    {
        // The cast relies on the current prompt still being the Boxes that the constructor
        // installed; the wrapped prompt is then put back in place.
        const std::unique_ptr<Prompt> boxes = setPrompt(nullptr);
        setPrompt(std::move(static_cast<Boxes&>(*boxes).answers));
    }
    LiveMessageBoxes(const LiveMessageBoxes&) = delete;
    LiveMessageBoxes& operator=(const LiveMessageBoxes&) = delete;

private:
    struct Boxes final : Prompt {
        std::unique_ptr<Prompt> answers;

        // Shows a real dialog and runs pending events before asking the wrapped prompt, so timers
        // and activation changes happen while the question is up, as under a real modal box.
        int MsgBox(const QString& text, int buttons, const QString& title) override
        {
            QDialog box;
            box.show();
            QApplication::setActiveWindow(&box);
            QCoreApplication::processEvents();
            const int answer = answers->MsgBox(text, buttons, title);
            box.hide();
            return answer;
        }
        std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                        bool password) override
        {
            // Every prompt other than MsgBox passes straight through to the wrapped answers.
            return answers->InputBox(prompt, title, defaultText, password);
        }
        int runModal(QDialog& window) override { return answers->runModal(window); }
        QString chooseOpenFile(const QString& caption, const QString& folder, const QString& filter) override
        {
            return answers->chooseOpenFile(caption, folder, filter);
        }
        QString chooseSaveFile(const QString& caption, const QString& path, const QString& filter) override
        {
            return answers->chooseSaveFile(caption, path, filter);
        }
        bool choosePrinter(QPrinter& printer) override { return answers->choosePrinter(printer); }
    };
};

} // namespace

class FormFailuresTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function, so no form stays loaded into the next one.
    void cleanup() { FormBase::releaseAll(); }

    void failureIsShownAndWindowStays_data();
    void failureIsShownAndWindowStays();
    void failingValidatorKeepsFocus_data();
    void failingValidatorKeepsFocus();
    void failedLoadLeavesWindowUnloaded_data();
    void failedLoadLeavesWindowUnloaded();
    void failingActivateIsShownOncePerVisit();
    void unloadDuringQueryUnloadQuestionRunsHooksOnce_data();
    void unloadDuringQueryUnloadQuestionRunsHooksOnce();
};

void FormFailuresTest::failureIsShownAndWindowStays_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<bool>("plainException");

    // Each place runs twice, once with DbError and once with std::runtime_error. "close box" fails
    // in Form_QueryUnload but is reached through close() instead of Unload().
    for (const char* where : {"cmdSave_Click", "txtName_Change", "Form_KeyPress", "txtHospNum_KeyPress",
                              "Form_Resize", "Form_QueryUnload", "Form_Unload", "close box"}) {
        QTest::addRow("%s, database error", where) << QString::fromLatin1(where) << false;
        QTest::addRow("%s, other error", where) << QString::fromLatin1(where) << true;
    }
}

void FormFailuresTest::failureIsShownAndWindowStays()
{
    QFETCH(QString, failing);
    QFETCH(bool, plainException);

    frmFailing form;
    // The Form_KeyPress row types into the hospital number box and expects Form_KeyPress to fail,
    // which needs key preview.
    form.setKeyPreview(true);
    showActive(form);
    form.txtHospNum->setFocus();
    QTest::keyClicks(form.txtHospNum, "000123");
    form.txtName->setFocus();
    QTest::keyClicks(form.txtName, "DELA CRUZ");
    // failing is set only after the typing above, so filling in the fields never throws.
    form.plainException = plainException;
    form.failing = failing == "close box" ? QStringLiteral("Form_QueryUnload") : failing;
    // For the Form_Unload database row the expected text is "Form_Unload: deadlock victim, run the
    // statement again".
    const QString description = plainException ? form.failing + " ran out of memory"
                                               : form.failing + ": deadlock victim, run the statement again";
    ScriptedPrompt script;
    script.expectMessage(description, vbOK);

    if (failing == "cmdSave_Click") {
        QTest::mouseClick(form.cmdSave, Qt::LeftButton);
        QCOMPARE(form.saveClicks, 1);
    } else if (failing == "txtName_Change") {
        // The handler is handed the signal's text, and the text typed stays.
        QTest::keyClicks(form.txtName, " 9");
        QCOMPARE(form.nameChanges.last(), QStringLiteral("DELA CRUZ 9"));
        QCOMPARE(form.txtName->text(), QStringLiteral("DELA CRUZ 9"));
    } else if (failing == "Form_KeyPress" || failing == "txtHospNum_KeyPress") {
        // The key whose handler failed is not typed; the next one is.
        form.txtHospNum->setFocus();
        // '#' fails Form_KeyPress and '%' fails the box's own filter. Either way the failing key
        // is dropped and '4' is appended, giving "0001234".
        QTest::keyClicks(form.txtHospNum, failing == "Form_KeyPress" ? "#4" : "%4");
        QCOMPARE(form.txtHospNum->text(), QStringLiteral("0001234"));
        QCOMPARE(QApplication::focusWidget(), form.txtHospNum);
    } else if (failing == "Form_Resize") {
        QResizeEvent resized(form.size() + QSize(40, 40), form.size());
        QCoreApplication::sendEvent(&form, &resized);
    } else if (failing == "close box") {
        // close() returns false because the failing Form_QueryUnload keeps the window open.
        QVERIFY(!form.close());
    } else {
        QVERIFY(!form.Unload());
    }

    QCOMPARE(script.shown().size(), 1);
    QCOMPARE(script.shown().first().icon, int(vbCritical));
    QVERIFY(form.isVisible());
    QVERIFY(form.isLoaded());
    // Form_Unload counts itself before throwing, so only its row sees one unload call.
    QCOMPARE(form.unloadCount, failing == "Form_Unload" ? 1 : 0);
    // Only six characters are compared because the key rows append a '4' after "000123".
    QCOMPARE(form.txtHospNum->text().left(6), QStringLiteral("000123"));
    QVERIFY(form.txtName->text().startsWith(QStringLiteral("DELA CRUZ")));
}

void FormFailuresTest::failingValidatorKeepsFocus_data()
{
    QTest::addColumn<QString>("move");

    QTest::newRow("Tab") << "Tab";
    QTest::newRow("Enter as Tab") << "Enter";
    QTest::newRow("click on a button") << "click";
    QTest::newRow("focus set by code") << "setFocus";
}

void FormFailuresTest::failingValidatorKeepsFocus()
{
    QFETCH(QString, move);

    frmFailing form;
    form.setEnterAsTab(true);
    // The validator throws before returning, so true is reached only while failing names something
    // else.
    form.setValidator(form.txtHospNum, [&form] {
        form.failIn("txtHospNum_Validate");
        return true;
    });
    showActive(form);
    form.txtHospNum->setFocus();
    QTest::keyClicks(form.txtHospNum, "000123");
    form.failing = "txtHospNum_Validate";
    ScriptedPrompt script;
    script.expectMessage("txtHospNum_Validate: deadlock victim", vbOK);

    if (move == "Tab")
        QTest::keyClick(form.txtHospNum, Qt::Key_Tab);
    else if (move == "Enter")
        QTest::keyClick(form.txtHospNum, Qt::Key_Return);
    else if (move == "click")
        QTest::mouseClick(form.cmdSave, Qt::LeftButton);
    else
        form.txtName->setFocus();

    QCOMPARE(script.shown().size(), 1);
    QCOMPARE(QApplication::focusWidget(), form.txtHospNum);
    QCOMPARE(form.txtHospNum->text(), QStringLiteral("000123"));
    // The click row expects the failed validation to swallow the click, so cmdSave_Click never
    // runs.
    QCOMPARE(form.saveClicks, 0);
    QVERIFY(form.isVisible());
}

void FormFailuresTest::failedLoadLeavesWindowUnloaded_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<bool>("showsInLoad");

    QTest::newRow("Form_Load") << "Form_Load" << false;
    QTest::newRow("Form_Load after showing its window") << "Form_Load" << true;
    QTest::newRow("Form_Initialize") << "Form_Initialize" << false;
}

void FormFailuresTest::failedLoadLeavesWindowUnloaded()
{
    QFETCH(QString, failing);
    QFETCH(bool, showsInLoad);

    frmFailing form;
    form.failing = failing;
    form.showsInLoad = showsInLoad;
    {
        ScriptedPrompt script;
        script.expectMessage(failing + ": deadlock victim", vbOK);

        // A failed load makes Show report QDialog::Rejected.
        QCOMPARE(form.Show(), int(QDialog::Rejected));

        QVERIFY(!form.isLoaded());
        QVERIFY(!form.isVisible());
        QVERIFY(!QApplication::overrideCursor());
        // Nothing was loaded, so there is nothing for the unload hooks to put away.
        QCOMPARE(form.queryUnloadCount, 0);
        QCOMPARE(form.unloadCount, 0);
    }

    form.failing.clear();
    showActive(form);

    QVERIFY(form.isLoaded());
    QVERIFY(form.isVisible());
    // A failed Form_Initialize is retried on the next Show, while the Form_Load after it ran only
    // once; a failed Form_Load row ends with initializeCount 1 and loadCount 2.
    QCOMPARE(form.initializeCount, failing == "Form_Initialize" ? 2 : 1);
    QCOMPARE(form.loadCount, failing == "Form_Load" ? 2 : 1);
}

void FormFailuresTest::failingActivateIsShownOncePerVisit()
{
    frmFailing form;
    // A second window to move the activation away to and back from.
    QWidget elsewhere;
    elsewhere.show();
    ScriptedPrompt script;
    // Declared after script so that, being destroyed first, it puts back the prompt it took over
    // before script goes away.
    LiveMessageBoxes liveBoxes;
    form.failing = "Form_Activate";
    script.expectMessage("Form_Activate: deadlock victim", vbOK);

    form.Show();
    QApplication::setActiveWindow(&form);
    // The box hands the activation back; that is no new visit to the window.
    QApplication::setActiveWindow(&form);
    // The first activation and the box handing it back count as one visit, so the hook ran and
    // failed once.
    QCOMPARE(form.activateCount, 1);
    QVERIFY(form.isVisible());
    QVERIFY(form.isLoaded());

    // The clerk goes to another window and comes back: the window's code runs again.
    script.expectMessage("Form_Activate: deadlock victim", vbOK);
    QApplication::setActiveWindow(&elsewhere);
    QApplication::setActiveWindow(&form);
    QCOMPARE(form.activateCount, 2);
    QCOMPARE(script.shown().size(), 2);
}

void FormFailuresTest::unloadDuringQueryUnloadQuestionRunsHooksOnce_data()
{
    QTest::addColumn<int>("answer");

    QTest::newRow("clerk closes") << int(vbYes);
    QTest::newRow("clerk stays") << int(vbNo);
}

void FormFailuresTest::unloadDuringQueryUnloadQuestionRunsHooksOnce()
{
    QFETCH(int, answer);

    frmFailing form;
    form.asksBeforeUnload = true;
    showActive(form);
    ScriptedPrompt script;
    LiveMessageBoxes liveBoxes;
    script.expectMessage("Close the admission?", answer);
    // A poller that closes the window fires while the question is up.
    std::optional<bool> pollerUnloaded;
    // A zero-delay timer fires only when events are processed, which here happens inside
    // Boxes::MsgBox while the question is up, so the poller's Unload lands in the middle of the
    // outer one.
    QTimer::singleShot(0, &form, [&] { pollerUnloaded = form.Unload(); });

    const bool unloaded = form.Unload();

    // The nested Unload is refused while the first is still asking, so Form_QueryUnload and
    // Form_Unload each run at most once whatever the answer.
    QCOMPARE(pollerUnloaded, std::optional(false));
    QCOMPARE(unloaded, answer == vbYes);
    QCOMPARE(form.queryUnloadCount, 1);
    QCOMPARE(form.unloadCount, answer == vbYes ? 1 : 0);
    QCOMPARE(form.isLoaded(), answer != vbYes);
    QCOMPARE(form.isVisible(), answer != vbYes);
}

} // namespace tst_formfailures

KORVIS_TEST_MAIN(tst_formfailures::FormFailuresTest)
#include "tst_formfailures.moc"
