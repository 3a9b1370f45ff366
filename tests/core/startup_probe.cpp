// Starts as the program does, on a test database; tst_startup runs it and reads how the process
// ended. Without arguments the log-in is cancelled. With "--exit-holding", the clerk logs in to
// the real main window, the session opens an admission and the clerk closes the main window:
// the process ends with 3 when a lock row outlives the program, with 4 when the main window
// never came up. With "--stay-holding", the clerk logs in on the databases the environment names
// as it names the program's own (KORVIS_DB_ENGINE, KORVIS_DB_FOLDER, KORVIS_PGHOST...), the session
// opens admission A1 there and the copy runs on until it is killed; it writes
// "HOLDING <login sequence> <path of its log-in's lock file>" to its standard output once it holds
// A1, and ends with 5 when it cannot.
#include "TestDatabase.h"
#include "core/Session.h"
#include "core/Startup.h"
#include "mainwindow/frmMainNew.h"
#include "platform/components/clsAdmission.h"
#include "platform/components/frmUserLogin.h"
#include "platform/ProcessLock.h"
#include "platform/suite/PasswordHash.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/Prompt.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

const QString Clerk = QStringLiteral("C001");
const QString ClerkPassword = QStringLiteral("Kalayaan-1898");

// The clerk closes every window with Cancel and every message with its first button; with a
// password, the log-in window is answered with the clerk's code and password.
class CancellingPrompt final : public Prompt {
public:
    explicit CancellingPrompt(QString password = {}) : m_password(std::move(password)) {}
    // What the clerk was told goes to the error output, where tst_startup shows it.
    int MsgBox(const QString& text, int buttons, const QString&) override
    {
        if (!text.isEmpty())
            qWarning().noquote() << "Message:" << text;
        return msgBoxAnswers(buttons).first();
    }
    std::optional<QString> InputBox(const QString&, const QString&, const QString&, bool) override { return std::nullopt; }
    int runModal(QDialog& window) override
    {
        auto* login = qobject_cast<frmUserLogin*>(&window);
        if (!login || m_password.isEmpty())
            return QDialog::Rejected;
        window.setResult(0);
        window.show();
        login->txtEmployeeCode->setText(Clerk);
        login->txtPassword->setText(m_password);
        login->cmdOK->click();
        return window.result();
    }
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    bool choosePrinter(QPrinter&) override { return false; }

private:
    QString m_password;
};

class ProbeMain : public FormBase {};

// The hospital, the clerk and one confined admission, A1.
void fillSite(Conn& conn)
{
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbHospitalInfo (Company, Address1, MTSServerName, AdditionalRate, "
                                "ClientName, PediaAgeLimit, SeaFarer) "
                                "VALUES ('TEST HOSPITAL', 'MAIN ST.', 'APPSRV', '0.5000', 'TEST', 17, 0)"));
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmittingSetup (isAllowChangeInfo) VALUES (1)"));
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmReportSetup (StatByUser) VALUES (1)"));
    QString password = ClerkPassword;
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName, PasswordHash, Active) "
                                "VALUES (?, 'REYES', 'ANA', ?, 1)"),
                 {Clerk, PasswordHash::hash(password)});
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUserDepartment (EmployeeID, DeptCode) VALUES (?, '1')"), {Clerk});
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName) VALUES ('H1', 'REYES')"));
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum) VALUES ('A1', 'H1')"));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const bool exitHolding = arguments.contains(QStringLiteral("--exit-holding"));
    const bool stayHolding = arguments.contains(QStringLiteral("--stay-holding"));
    // As in the program, the session values come to life before any connection does, and so
    // would be torn down after Qt's SQL drivers if nothing ended them first.
    resetSession();
    // The user's settings go to a folder of the probe's own, under the folder the test names
    // where it names one: a killed probe removes nothing, and that folder goes with the test.
    const QString parent = qEnvironmentVariable("KORVIS_PROBE_FOLDER", QDir::tempPath());
    QTemporaryDir home(parent + QStringLiteral("/startup_probe-XXXXXX"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
    StartupOptions options;
    options.anotherCopyRunning = [] { return false; };
    options.seedDemoOnFirstStart = false;
    if (stayHolding) {
        options.connection = ConnectionSettings::fromUserSettings();
        setPrompt(std::make_unique<CancellingPrompt>(ClerkPassword));
        options.mainWindow = []() -> FormBase& { return FormBase::shared<ProbeMain>(); };
        QTimer clerk;
        QObject::connect(&clerk, &QTimer::timeout, [&clerk] {
            if (!FormBase::shared<ProbeMain>().isVisible())
                return;
            clerk.stop();
            QString hospNum;
            if (!session().Admission || !session().Admission->OpenAdmission(QStringLiteral("A1"), hospNum)) {
                QCoreApplication::exit(5);
                return;
            }
            const QByteArray lockFile = session().LogInLock ? QFile::encodeName(session().LogInLock->path()) : QByteArray();
            std::printf("HOLDING %d %s\n", session().LogSequence, lockFile.constData());
            std::fflush(stdout);
        });
        clerk.start(10);
        return RunProgram(options);
    }

    // The database lives as long as the process, as the user's own does.
    static TestDatabase db;
    options.connection = db.settings();
    if (!exitHolding) {
        setPrompt(std::make_unique<CancellingPrompt>());
        options.mainWindow = []() -> FormBase& { return FormBase::shared<ProbeMain>(); };
        return RunProgram(options);
    }

    fillSite(db.conn());
    setPrompt(std::make_unique<CancellingPrompt>(ClerkPassword));
    options.mainWindow = []() -> FormBase& { return FormBase::shared<frmMainNew>(); };
    // Once the main window is up: the session holds A1, and the clerk closes the window.
    QTimer clerk;
    bool held = false;
    QObject::connect(&clerk, &QTimer::timeout, [&clerk, &held] {
        frmMainNew* window = nullptr;
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (auto* main = qobject_cast<frmMainNew*>(shown); main && main->isVisible())
                window = main;
        if (!window)
            return;
        clerk.stop();
        QString hospNum;
        if (!session().Admission || !session().Admission->OpenAdmission(QStringLiteral("A1"), hospNum))
            qFatal("The session did not open the admission.");
        held = true;
        window->close();
    });
    clerk.start(10);
    const int status = RunProgram(options);
    const int locks = db.conn().query(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmRecordLock")).integer(QStringLiteral("N"));
    if (!held)
        return 4;
    return locks == 0 ? status : 3;
}
