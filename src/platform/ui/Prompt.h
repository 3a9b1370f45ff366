#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QDialog;
class QPrinter;

// MsgBox styles as the ported code writes them: one button set, one icon and one
// default button or-ed together (vbYesNo | vbQuestion | vbDefaultButton2).
enum VbMsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,

    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,

    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum VbMsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

constexpr int msgBoxButtonSet(int style) { return style & 0x0F; }
constexpr int msgBoxIcon(int style) { return style & 0xF0; }
// 0 for the first button, 1 for the second, 2 for the third.
constexpr int msgBoxDefaultIndex(int style) { return (style & 0xF00) >> 8; }

// The answers a style's button set offers, left to right as the box shows them.
QList<int> msgBoxAnswers(int style);

// Every message box, question, input box, modal window, file chooser and printer
// choice of the program goes through here, so tests can answer them headless.
class Prompt {
public:
    virtual ~Prompt();

    // An empty title shows the application's name, as the old program's boxes did.
    virtual int MsgBox(const QString& text, int buttons = vbOKOnly, const QString& title = {}) = 0;
    // nullopt when the clerk pressed Cancel.
    virtual std::optional<QString> InputBox(const QString& prompt, const QString& title = {},
                                            const QString& defaultText = {}, bool password = false) = 0;
    // Returns the window's QDialog result once it has closed.
    virtual int runModal(QDialog& window) = 0;
    // Empty when cancelled.
    virtual QString chooseOpenFile(const QString& caption, const QString& folder, const QString& filter) = 0;
    // The file to write, `path` offered first; empty when cancelled.
    virtual QString chooseSaveFile(const QString& caption, const QString& path, const QString& filter) = 0;
    // Sets the printer up as the clerk chose; false when cancelled.
    virtual bool choosePrinter(QPrinter& printer) = 0;
};

class QtPrompt final : public Prompt {
public:
    int MsgBox(const QString& text, int buttons = vbOKOnly, const QString& title = {}) override;
    std::optional<QString> InputBox(const QString& prompt, const QString& title = {},
                                    const QString& defaultText = {}, bool password = false) override;
    int runModal(QDialog& window) override;
    QString chooseOpenFile(const QString& caption, const QString& folder, const QString& filter) override;
    QString chooseSaveFile(const QString& caption, const QString& path, const QString& filter) override;
    bool choosePrinter(QPrinter& printer) override;
};

// The installed seam; a QtPrompt until something else is installed.
Prompt& prompt();
// How many times the seam has been reached since the program started. Code that must know
// whether a question came up while it ran compares two readings: a mouse press during which a
// modal box was on screen has lost its release to that box.
unsigned long long promptsShown();
// Installs a seam and hands back the one it replaces; null brings back the QtPrompt.
std::unique_ptr<Prompt> setPrompt(std::unique_ptr<Prompt> replacement);

// The ported code calls these as it called VB's own.
inline int MsgBox(const QString& text, int buttons = vbOKOnly, const QString& title = {})
{
    return prompt().MsgBox(text, buttons, title);
}

inline std::optional<QString> InputBox(const QString& promptText, const QString& title = {},
                                       const QString& defaultText = {}, bool password = false)
{
    return prompt().InputBox(promptText, title, defaultText, password);
}
