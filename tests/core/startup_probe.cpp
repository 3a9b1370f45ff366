// Starts as the program does, on a test database, and cancels the log-in; tst_startup runs it
// and reads how the process ended.
#include "TestDatabase.h"
#include "core/Session.h"
#include "core/Startup.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/Prompt.h"

#include <QApplication>
#include <QDialog>

namespace {

// The clerk closes every window with Cancel and every message with its first button.
class CancellingPrompt final : public Prompt {
public:
    int MsgBox(const QString&, int buttons, const QString&) override { return msgBoxAnswers(buttons).first(); }
    std::optional<QString> InputBox(const QString&, const QString&, const QString&, bool) override { return std::nullopt; }
    int runModal(QDialog&) override { return QDialog::Rejected; }
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    bool choosePrinter(QPrinter&) override { return false; }
};

class ProbeMain : public FormBase {};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // As in the program, the session values come to life before any connection does, and so
    // would be torn down after Qt's SQL drivers if nothing ended them first.
    resetSession();
    // The database lives as long as the process, as the user's own does.
    static TestDatabase db;
    setPrompt(std::make_unique<CancellingPrompt>());
    StartupOptions options;
    options.mainWindow = []() -> FormBase& { return FormBase::shared<ProbeMain>(); };
    options.anotherCopyRunning = [] { return false; };
    options.connection = db.settings();
    options.seedDemoOnFirstStart = false;
    return RunProgram(options);
}
