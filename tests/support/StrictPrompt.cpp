/*
 * Makes the fallback Prompt every test program starts with. Each box, dialog or chooser that
 * reaches it reports an unscripted prompt through a replaceable failure handler, then returns what
 * a closed box would give. The instance is installed during static initialisation, and a test may
 * swap the handler with setFailureHandler.
 */
#include "StrictPrompt.h"

#include <QDialog>
#include <QTest>

#include <utility>

namespace {

// Inside a test function the failure is recorded against that test, and the caller goes on to
// return its closing answer; outside any test, qFatal ends the program.
void failRunningTest(const QString& message)
{
    if (QTest::currentTestFunction())
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    else
        qFatal("%s", qPrintable(message));
}

// Installed before main() runs, so no test program can forget it.
[[maybe_unused]] const bool installed = [] {
    setPrompt(std::make_unique<StrictPrompt>());
    return true;
}();

} // namespace

StrictPrompt::StrictPrompt() : onFailure_(failRunningTest) {}

int StrictPrompt::safeAnswer(int buttons)
{
    const QList<int> answers = msgBoxAnswers(buttons);
    // Checked in this order: for a box whose answers are Yes, No and Cancel, Cancel wins over No.
    for (int preferred : {vbCancel, vbNo, vbAbort})
        if (answers.contains(preferred))
            return preferred;
    return answers.first();
}

StrictPrompt::FailureHandler StrictPrompt::setFailureHandler(FailureHandler handler)
{
    // Returns the previous handler so a test can put it back afterwards.
    return std::exchange(onFailure_, std::move(handler));
}

void StrictPrompt::unexpected(const char* what, const QString& text)
{
    const QString message =
        QStringLiteral("Unexpected %1 with no scripted prompt installed: \"%2\"").arg(QLatin1String(what), text);
    onFailure_(message);
}

int StrictPrompt::MsgBox(const QString& text, int buttons, const QString&)
{
    unexpected("message box", text);
    return safeAnswer(buttons);
}

std::optional<QString> StrictPrompt::InputBox(const QString& prompt, const QString&, const QString&, bool)
{
    unexpected("input box", prompt);
    return std::nullopt;
}

int StrictPrompt::runModal(QDialog& window)
{
    const QString className = QString::fromLatin1(window.metaObject()->className());
    unexpected("modal window", window.objectName().isEmpty() ? className : className + '/' + window.objectName());
    return QDialog::Rejected;
}

QString StrictPrompt::chooseOpenFile(const QString& caption, const QString&, const QString&)
{
    unexpected("file chooser", caption);
    return {};
}

QString StrictPrompt::chooseSaveFile(const QString& caption, const QString&, const QString&)
{
    unexpected("save-file chooser", caption);
    return {};
}

bool StrictPrompt::choosePrinter(QPrinter&)
{
    unexpected("printer choice", QStringLiteral("printer"));
    return false;
}
