#pragma once

#include "platform/ui/Prompt.h"

#include <functional>

// The prompt every test program starts with, in place of the Qt one: under the offscreen
// platform a real box would wait for a click that never comes, until CTest kills the program
// minutes later. Anything that reaches it was scripted by nobody, so it fails the running test
// on the spot (outside a test function it aborts the program) and answers as a clerk closing
// the box would. A ScriptedPrompt stands in front of it while a test scripts the answers.
class StrictPrompt final : public Prompt {
public:
    using FailureHandler = std::function<void(const QString& message)>;

    StrictPrompt();

    // Cancel, No or Abort where the box has one; otherwise its only way out.
    static int safeAnswer(int buttons);

    int MsgBox(const QString& text, int buttons = vbOKOnly, const QString& title = {}) override;
    std::optional<QString> InputBox(const QString& prompt, const QString& title = {},
                                    const QString& defaultText = {}, bool password = false) override;
    int runModal(QDialog& window) override;
    QString chooseOpenFile(const QString& caption, const QString& folder, const QString& filter) override;
    QString chooseSaveFile(const QString& caption, const QString& path, const QString& filter) override;
    bool choosePrinter(QPrinter& printer) override;

    // The default fails the running test; the tests of this class capture instead.
    FailureHandler setFailureHandler(FailureHandler handler);

private:
    void unexpected(const char* what, const QString& text);

    FailureHandler onFailure_;
};
