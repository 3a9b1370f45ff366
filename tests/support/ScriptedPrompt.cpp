/*
 * Stands in for the application's prompts during a test by installing a Seam, a Prompt subclass,
 * and restoring the previous prompt when it is destroyed. Every message box, input box, modal
 * window, file chooser and printer choice the code raises goes through the Seam into a private
 * handler. That handler takes the front step of the queue, checks its kind and match, returns its
 * answer and appends a Shown record. The builder calls queue the steps in the order the prompts
 * must appear, and meanwhile attaches a callback to the step queued last. Failures go to a
 * replaceable handler that by default fails the running QTest, and leftover steps are reported
 * when the object is destroyed.
 */
#include "ScriptedPrompt.h"

#include "core/Session.h"
#include "platform/sql/Conn.h"

#include <QApplication>
#include <QDialog>
#include <QPrinter>
#include <QTest>

// Forwards each Prompt override to the script's handler and drops the arguments that handler does
// not use. It holds a reference, so the ScriptedPrompt must outlive its installation, which the
// destructor ensures.
class ScriptedPrompt::Seam final : public Prompt {
public:
    explicit Seam(ScriptedPrompt& script) : script_(script) {}

    int MsgBox(const QString& text, int buttons, const QString& title) override
    {
        return script_.MsgBox(text, buttons, title);
    }
    std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString&, bool) override
    {
        return script_.InputBox(prompt, title);
    }
    int runModal(QDialog& window) override { return script_.runModal(window); }
    QString chooseOpenFile(const QString& caption, const QString&, const QString&) override
    {
        return script_.chooseOpenFile(caption);
    }
    QString chooseSaveFile(const QString& caption, const QString& offered, const QString&) override
    {
        return script_.chooseSaveFile(caption, offered);
    }
    bool choosePrinter(QPrinter& printer) override { return script_.choosePrinter(printer); }

private:
    ScriptedPrompt& script_;
};

namespace {

// Used only in failure text. The return after the switch covers values outside the enum.
const char* kindName(ScriptedPrompt::Kind kind)
{
    switch (kind) {
    case ScriptedPrompt::Kind::Message: return "message box";
    case ScriptedPrompt::Kind::Input: return "input box";
    case ScriptedPrompt::Kind::Modal: return "modal window";
    case ScriptedPrompt::Kind::OpenFile: return "file chooser";
    case ScriptedPrompt::Kind::SaveFile: return "save-file chooser";
    case ScriptedPrompt::Kind::Printer: return "printer choice";
    }
    return "prompt";
}

// What a clerk closing the box without choosing would have answered.
int safeAnswer(int buttons)
{
    const QList<int> answers = msgBoxAnswers(buttons);
    for (int preferred : {vbCancel, vbNo, vbAbort})
        if (answers.contains(preferred))
            return preferred;
    return answers.first();
}

} // namespace

// Members initialize in declaration order, so onFailure_ is set before the Seam is installed and
// can already receive calls.
ScriptedPrompt::ScriptedPrompt()
    : onFailure_([](const QString& message) { QTest::qFail(qPrintable(message), __FILE__, __LINE__); })
    , previous_(setPrompt(std::make_unique<Seam>(*this)))
{
}

ScriptedPrompt::~ScriptedPrompt()
{
    // After a failure the rest of the script is moot; do not bury the first report.
    if (!QTest::currentTestFailed())
        verify();
    // Runs after verify, so the failures verify reports are raised while the Seam is still
    // installed.
    setPrompt(std::move(previous_));
}

ScriptedPrompt::FailureHandler ScriptedPrompt::setFailureHandler(FailureHandler handler)
{
    // Returns the old handler so that a test can put it back.
    return std::exchange(onFailure_, std::move(handler));
}

void ScriptedPrompt::fail(const QString& message)
{
    onFailure_(QStringLiteral("Scripted prompt: ") + message);
}

ScriptedPrompt& ScriptedPrompt::queue(Step step)
{
    script_.push_back(std::move(step));
    return *this;
}

ScriptedPrompt& ScriptedPrompt::answer(int vbResult)
{
    // The empty match makes MsgBox accept this answer for a message of any text.
    return queue({Kind::Message, {}, vbResult, {}, {}, {}});
}

ScriptedPrompt& ScriptedPrompt::expectMessage(const QString& contains, int vbResult)
{
    return queue({Kind::Message, contains, vbResult, {}, {}, {}});
}

ScriptedPrompt& ScriptedPrompt::answerInput(std::optional<QString> text)
{
    return queue({Kind::Input, {}, 0, std::move(text), {}, {}});
}

ScriptedPrompt& ScriptedPrompt::answerFile(const QString& path)
{
    return queue({Kind::OpenFile, {}, 0, path, {}, {}});
}

ScriptedPrompt& ScriptedPrompt::answerSaveFile(const QString& path)
{
    return queue({Kind::SaveFile, {}, 0, path, {}, {}});
}

ScriptedPrompt& ScriptedPrompt::answerPrinter(bool chosen, const QString& pdfFile)
{
    // Whether a printer was chosen is kept as 1 or 0 in the result, and the PDF path in the text.
    return queue({Kind::Printer, {}, chosen ? 1 : 0, pdfFile, {}, {}});
}

ScriptedPrompt& ScriptedPrompt::onModal(const QString& windowClassOrName, std::function<void(QDialog&)> drive)
{
    return queue({Kind::Modal, windowClassOrName, 0, {}, std::move(drive), {}});
}

ScriptedPrompt& ScriptedPrompt::meanwhile(std::function<void()> fn)
{
    // Reports a meanwhile with nothing queued before it and keeps nothing, instead of attaching it
    // to no prompt.
    if (script_.empty())
        fail(QStringLiteral("meanwhile() needs a prompt queued before it"));
    else
        script_.back().meanwhile = std::move(fn);
    return *this;
}

void ScriptedPrompt::verify()
{
    // Empties the queue before reporting, so the destructor's verify after an explicit one reports
    // nothing twice.
    for (const Step& step : std::exchange(script_, {}))
        fail(QStringLiteral("a %1 was expected%2 but never shown")
                 .arg(QLatin1String(kindName(step.kind)),
                      step.match.isEmpty() ? QString() : QStringLiteral(" (\"%1\")").arg(step.match)));
}

std::optional<ScriptedPrompt::Step> ScriptedPrompt::take(Kind kind, const QString& what)
{
    // A box shown inside a save holds the database locks of every other workstation until
    // the clerk answers it.
    if (const Conn* conn = session().conn; conn && conn->inTransaction())
        fail(QStringLiteral("%1 \"%2\" was shown while the session connection was inside a transaction")
                 .arg(QLatin1String(kindName(kind)), what));
    // An unexpected prompt fails and gets no step, so each handler falls back to its own default
    // answer.
    if (script_.empty()) {
        fail(QStringLiteral("unexpected %1: \"%2\"").arg(QLatin1String(kindName(kind)), what));
        return std::nullopt;
    }
    // The front step is consumed even when its kind is wrong, so one mismatch also shifts every
    // later answer.
    Step step = std::move(script_.front());
    script_.pop_front();
    if (step.kind != kind) {
        fail(QStringLiteral("%1 \"%2\" was shown; the next queued answer is for: %3")
                 .arg(QLatin1String(kindName(kind)), what, QLatin1String(kindName(step.kind))));
        return std::nullopt;
    }
    // Runs only for a step of the right kind, before the handler returns the answer.
    if (step.meanwhile)
        step.meanwhile();
    return step;
}

int ScriptedPrompt::MsgBox(const QString& text, int buttons, const QString& title)
{
    // Starts from the safe answer, so a missing or mismatched step still returns what closing the
    // box would. The step's result is used only if the text contains its match and the buttons
    // include that result.
    int result = safeAnswer(buttons);
    if (const auto step = take(Kind::Message, text)) {
        if (!step->match.isEmpty() && !text.contains(step->match))
            fail(QStringLiteral("message \"%1\" does not contain \"%2\"").arg(text, step->match));
        else if (!msgBoxAnswers(buttons).contains(step->result))
            fail(QStringLiteral("message \"%1\" has no button for answer %2").arg(text).arg(step->result));
        else
            result = step->result;
    }
    // Every box is recorded, including unexpected and failed ones.
    shown_.append({Kind::Message, text, msgBoxButtonSet(buttons), msgBoxIcon(buttons),
                   msgBoxDefaultIndex(buttons), title, result, {}});
    return result;
}

std::optional<QString> ScriptedPrompt::InputBox(const QString& prompt, const QString& title)
{
    std::optional<QString> result;
    // With no step the result stays empty, which is Cancel, and it is recorded as a null QVariant.
    if (const auto step = take(Kind::Input, prompt))
        result = step->text;
    shown_.append({Kind::Input, prompt, 0, 0, 0, title, result ? QVariant(*result) : QVariant(), {}});
    return result;
}

int ScriptedPrompt::runModal(QDialog& window)
{
    const QString className = QString::fromLatin1(window.metaObject()->className());
    // For example, "QDialog/frmReportDate" when the dialog has an object name. A step matches
    // either the class name or the object name.
    const QString what = window.objectName().isEmpty() ? className : className + '/' + window.objectName();
    int result = QDialog::Rejected;
    const auto step = take(Kind::Modal, what);
    if (step && step->match != className && step->match != window.objectName()) {
        fail(QStringLiteral("window %1 was run modally where %2 was expected").arg(what, step->match));
    } else if (step) {
        // Shown without a nested event loop, so the callback runs on the live window.
        window.setResult(0);
        window.show();
        QApplication::setActiveWindow(&window);
        step->drive(window);
        // A window left open is hidden so it cannot leak into later prompts, and its result stays
        // Rejected.
        if (window.isVisible()) {
            fail(QStringLiteral("window %1 was left open by the test's callback").arg(what));
            window.hide();
        } else {
            result = window.result();
        }
    }
    shown_.append({Kind::Modal, what, 0, 0, 0, window.windowTitle(), result, {}});
    return result;
}

QString ScriptedPrompt::chooseOpenFile(const QString& caption)
{
    QString result;
    if (const auto step = take(Kind::OpenFile, caption))
        result = step->text.value_or(QString());
    shown_.append({Kind::OpenFile, caption, 0, 0, 0, caption, result, {}});
    return result;
}

QString ScriptedPrompt::chooseSaveFile(const QString& caption, const QString& offered)
{
    QString result;
    if (const auto step = take(Kind::SaveFile, caption))
        result = step->text.value_or(QString());
    shown_.append({Kind::SaveFile, caption, 0, 0, 0, caption, result, offered});
    return result;
}

bool ScriptedPrompt::choosePrinter(QPrinter& printer)
{
    bool result = false;
    if (const auto step = take(Kind::Printer, QStringLiteral("printer"))) {
        result = step->result != 0;
        // The printer is redirected to a PDF file only when it was chosen and a nonempty path was
        // given; otherwise it is left untouched.
        if (result && step->text && !step->text->isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(*step->text);
        }
    }
    shown_.append({Kind::Printer, {}, 0, 0, 0, {}, result, {}});
    return result;
}
