/*
 * A replaceable seam for every dialog the program shows. prompt() counts each call and builds a
 * QtPrompt on first use when nothing is installed; setPrompt swaps in another and hands back the
 * one it replaced. QtPrompt maps the VB-style style word to a QMessageBox's buttons, icon, default
 * and Escape button, and maps the button clicked back to its vb answer; its other methods wrap
 * Qt's standard input, file and print dialogs, parented to the active window.
 */
#include "platform/ui/Prompt.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

#include <utility>

QList<int> msgBoxAnswers(int style)
{
    // The order of each list is the order of the buttons shown and the indexing used for the
    // default button and the answer; an unknown button set gives OK alone.
    switch (msgBoxButtonSet(style)) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

Prompt::~Prompt() = default;

namespace {

std::unique_ptr<Prompt>& installedPrompt()
{
    static std::unique_ptr<Prompt> current;
    return current;
}

unsigned long long& promptsReached()
{
    static unsigned long long reached = 0;
    return reached;
}

QString titleOrAppName(const QString& title)
{
    return title.isEmpty() ? QApplication::applicationName() : title;
}

QMessageBox::StandardButton standardButtonFor(int answer)
{
    switch (answer) {
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

QMessageBox::Icon iconFor(int style)
{
    switch (msgBoxIcon(style)) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

Prompt& prompt()
{
    // Counted on each call, whether or not a dialog is then shown.
    ++promptsReached();
    auto& current = installedPrompt();
    if (!current)
        current = std::make_unique<QtPrompt>();
    return *current;
}

unsigned long long promptsShown()
{
    return promptsReached();
}

std::unique_ptr<Prompt> setPrompt(std::unique_ptr<Prompt> replacement)
{
    // With a null replacement the next prompt() builds a fresh QtPrompt.
    return std::exchange(installedPrompt(), std::move(replacement));
}

int QtPrompt::MsgBox(const QString& text, int buttons, const QString& title)
{
    QMessageBox box(iconFor(buttons), titleOrAppName(title), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const QList<int> answers = msgBoxAnswers(buttons);
    QList<QPushButton*> shown;
    for (int answer : answers)
        shown.append(box.addButton(standardButtonFor(answer)));
    // A default index beyond the shown buttons falls back to the first: index 2 on a Yes/No box
    // makes Yes the default.
    box.setDefaultButton(shown.value(msgBoxDefaultIndex(buttons), shown.first()));

    // Like VB, Escape means Cancel where there is one and OK on a lone OK; a Yes/No
    // or Abort/Retry/Ignore box has to be answered.
    const qsizetype cancelAt = answers.indexOf(vbCancel);
    // With neither Cancel nor a lone OK no escape button is set, so Escape does not close the box.
    if (cancelAt >= 0)
        box.setEscapeButton(shown.at(cancelAt));
    else if (answers.size() == 1)
        box.setEscapeButton(shown.first());

    box.exec();
    const qsizetype clicked = shown.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    // When no shown button was clicked, the last answer is returned, Cancel on a box that has one.
    return clicked >= 0 ? answers.at(clicked) : answers.last();
}

std::optional<QString> QtPrompt::InputBox(const QString& prompt, const QString& title,
                                          const QString& defaultText, bool password)
{
    bool ok = false;
    QString text = QInputDialog::getText(QApplication::activeWindow(), titleOrAppName(title), prompt,
                                         password ? QLineEdit::Password : QLineEdit::Normal, defaultText, &ok);
    // Cancel gives nullopt, kept apart from an accepted empty text.
    if (!ok)
        return std::nullopt;
    return text;
}

int QtPrompt::runModal(QDialog& window)
{
    return window.exec();
}

QString QtPrompt::chooseOpenFile(const QString& caption, const QString& folder, const QString& filter)
{
    // Qt's file dialogs return an empty string when cancelled.
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, folder, filter);
}

QString QtPrompt::chooseSaveFile(const QString& caption, const QString& path, const QString& filter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, path, filter);
}

bool QtPrompt::choosePrinter(QPrinter& printer)
{
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    // The printer is changed through the pointer the dialog holds; only Accepted counts as a
    // choice.
    return dialog.exec() == QDialog::Accepted;
}
