#pragma once

#include "platform/ui/Prompt.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QDialog;

// Installed for its lifetime in place of the Qt prompt: answers, in order, what the test
// queued; records everything shown; anything unexpected fails the running test.
class ScriptedPrompt {
public:
    enum class Kind { Message, Input, Modal, OpenFile, SaveFile, Printer };

    struct Shown {
        Kind kind;
        QString text;     // the message, the input prompt, the window's class, the file caption
        int buttons = 0;  // button set of a message box
        int icon = 0;
        int defaultButton = 0;
        QString title;
        QVariant answer;  // int for a message box or window, QString (null on Cancel) or bool
        QString offered;  // the file a save-file chooser offered
    };

    using FailureHandler = std::function<void(const QString& message)>;

    ScriptedPrompt();
    ~ScriptedPrompt();
    ScriptedPrompt(const ScriptedPrompt&) = delete;
    ScriptedPrompt& operator=(const ScriptedPrompt&) = delete;

    ScriptedPrompt& answer(int vbResult);
    ScriptedPrompt& expectMessage(const QString& contains, int vbResult);
    ScriptedPrompt& answerInput(std::optional<QString> text);
    ScriptedPrompt& answerFile(const QString& path);
    // The file a save-file chooser answers; an empty path is Cancel.
    ScriptedPrompt& answerSaveFile(const QString& path);
    // A chosen printer prints into pdfFile when one is given, so a test can read what was printed.
    ScriptedPrompt& answerPrinter(bool chosen, const QString& pdfFile = {});
    // The callback fills the window and presses its button; the window must be closed after.
    ScriptedPrompt& onModal(const QString& windowClassOrName, std::function<void(QDialog&)> drive);
    // Runs fn while the prompt queued last is on screen, before its answer goes back: what
    // another workstation does while the clerk reads a question.
    ScriptedPrompt& meanwhile(std::function<void()> fn);

    const QList<Shown>& shown() const { return shown_; }
    bool allAnswered() const { return script_.empty(); }
    // Reports every queued answer nothing asked for.
    void verify();

    // The default fails the running test; tests of this class capture instead.
    FailureHandler setFailureHandler(FailureHandler handler);

private:
    class Seam;
    struct Step {
        Kind kind;
        QString match;
        int result = 0;
        std::optional<QString> text;
        std::function<void(QDialog&)> drive;
        std::function<void()> meanwhile;
    };

    ScriptedPrompt& queue(Step step);
    // The next step if it is of the kind asked; otherwise reports and returns nothing.
    std::optional<Step> take(Kind kind, const QString& what);
    void fail(const QString& message);

    int MsgBox(const QString& text, int buttons, const QString& title);
    std::optional<QString> InputBox(const QString& prompt, const QString& title);
    int runModal(QDialog& window);
    QString chooseOpenFile(const QString& caption);
    QString chooseSaveFile(const QString& caption, const QString& offered);
    bool choosePrinter(QPrinter& printer);

    std::deque<Step> script_;
    QList<Shown> shown_;
    FailureHandler onFailure_;
    std::unique_ptr<Prompt> previous_;
};
