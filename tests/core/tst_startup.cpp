/*
 * Tests the start-up routine Main(options) against a TestDatabase: ScriptedPrompt answers the
 * login dialog and message boxes, options.mainWindow hands Main a form that records what was in
 * place when it loaded, and Clock fixes the workstation and server clocks so dates compare
 * exactly. init resets the session and fills one hospital, one row in each setup table and clerk
 * C001; cleanup releases the shared forms and the session before it drops the database. The cases
 * check what a successful start leaves in session(), siteSettings() and tbAdm_UserLogin, how
 * log-ins of ended copies are closed while live ones are kept, how ProcessLock keeps copies apart,
 * and how each failure ends Main with a message. Some cases run the separate STARTUP_PROBE program
 * as a real second process.
 */
#include "TestMain.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "core/Startup.h"
#include "core/frmWelcom.h"
#include "platform/Clock.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/components/clsAdmission.h"
#include "platform/components/clsKORVIS.h"
#include "platform/suite/PasswordHash.h"
#include "platform/components/frmUserLogin.h"
#include "platform/PrivateFiles.h"
#include "platform/ProcessLock.h"
#include "platform/sql/DbError.h"
#include "ScriptedPrompt.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

#include <unistd.h>

namespace tst_startup {

namespace {

// fillSite stores this password's hash for clerk C001, and logIn types it in.
const QString clerkPassword = QStringLiteral("Kalayaan-1898");
// The two clocks differ by 45 seconds (08:30:15 against 08:31:00), so a check can tell which clock
// a date came from.
const QDateTime workstationMoment(QDate(2026, 3, 14), QTime(8, 30, 15));
const QDateTime serverMoment(QDate(2026, 3, 14), QTime(8, 31, 0));

// Stands in for the main window: notes what start-up had done when its loading code ran.
class frmFakeMain : public FormBase
{
    Q_OBJECT
public:
    // Counts Form_Load calls; a successful start loads the window exactly once.
    int loads = 0;
    // Whether the shared splash was still showing when the window loaded.
    bool splashVisibleDuringLoad = false;
    // The session's log sequence at load; a value above 0 means the login record was written
    // first.
    int logSequenceAtLoad = 0;
    QString clientNameAtLoad;

protected:
    // Takes its snapshot at the moment Main loads the window; the splash is the shared frmWelcom
    // instance Main shows.
    void Form_Load() override
    {
        ++loads;
        splashVisibleDuringLoad = FormBase::shared<frmWelcom>().isVisible();
        logSequenceAtLoad = session().LogSequence;
        clientNameAtLoad = siteSettings().ClientName;
    }
};

// Builds a handler for ScriptedPrompt::onModal: it casts the dialog to frmUserLogin, fills the
// employee code and password, and clicks OK, or Cancel when ok is false. Captures by value, so the
// handler stays usable after the arguments are gone.
std::function<void(QDialog&)> logIn(const QString& code, const QString& password, bool ok = true)
{
    return [=](QDialog& window) {
        auto& form = static_cast<frmUserLogin&>(window);
        form.txtEmployeeCode->setText(code);
        form.txtPassword->setText(password);
        QTest::mouseClick(ok ? form.cmdOK : form.cmdCancel, Qt::LeftButton);
    };
}

} // namespace

} // namespace tst_startup

// Lets QTest::addColumn and QFETCH carry the enum; the macro must stand outside any namespace, so
// tst_startup is closed and reopened around it.
Q_DECLARE_METATYPE(ProcessLock::Reach)

namespace tst_startup {

class StartupTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    // Rebuilt in every init, so a case that changes a callback does not pass it to the next.
    StartupOptions options;
    // What options.anotherCopyRunning answers; only secondCopyIsRefused sets it.
    bool anotherCopy = false;

    Conn& conn() { return db->conn(); }

    // Counts every row in tbAdm_UserLogin; the failing starts must leave it at 0.
    int loginRecords()
    {
        return conn().query(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdm_UserLogin")).integer(QStringLiteral("N"));
    }

    // The same shared instance that options.mainWindow hands to Main, so its counters are those of
    // the start just run; each case expects them to begin at zero.
    frmFakeMain& mainWindow() { return FormBase::shared<frmFakeMain>(); }

    // One hospital row (AdditionalRate '0.5000', PediaAgeLimit 18, SeaFarer 1), one switch on in
    // each setup table (read as AllowChangeInfo and RptStatByUser), and an active, non-supervisor
    // clerk C001 in department '1'.
    void fillSite()
    {
        conn().execute(QStringLiteral(
            "INSERT INTO Patient_Data.tbHospitalInfo (Company, Address1, MTSServerName, AdditionalRate, ClientName, "
            "PediaAgeLimit, IsAllowRoomTransferWithPendingRequest, SeaFarer) "
            "VALUES ('ST. LUKE''S HOSPITAL', '279 E. Rodriguez Sr. Ave.', 'APPSRV', '0.5000', 'SLMC', 18, 1, 1)"));
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmittingSetup (isAllowChangeInfo) VALUES (1)"));
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmReportSetup (StatByUser) VALUES (1)"));
        QString password = clerkPassword;
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName, MiddleName, "
                                      "Position, PasswordHash, IsSupervisor, Active) "
                                      "VALUES ('C001', 'REYES', 'ANA', 'LIM', 'Clerk', ?, 0, 1)"),
                       {PasswordHash::hash(password)});
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUserDepartment (EmployeeID, DeptCode) VALUES ('C001', '1')"));
    }

private Q_SLOTS:
    // The session is reset before the database opens, and seeding is off, so fillSite's rows are
    // the only data a start sees.
    void init()
    {
        resetSession();
        db = std::make_unique<TestDatabase>();
        fillSite();
        anotherCopy = false;
        options = StartupOptions{};
        options.mainWindow = [this]() -> FormBase& { return mainWindow(); };
        options.anotherCopyRunning = [this] { return anotherCopy; };
        options.connection = db->settings();
        options.seedDemoOnFirstStart = false;
        Clock::setWorkstationNow(workstationMoment);
        Clock::setServerNow(serverMoment);
    }
    // Forms go first, then the session, while the database is still open; nullopt puts both clocks
    // back on real time.
    void cleanup()
    {
        FormBase::releaseAll();
        resetSession();
        db.reset();
        Clock::setWorkstationNow(std::nullopt);
        Clock::setServerNow(std::nullopt);
    }

    void startsInOrder()
    {
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmLogin"), logIn(QStringLiteral("C001"), clerkPassword));

        // Main returns true only when the start went through to the main window.
        QVERIFY(Main(options));

        const SessionValues& s = session();
        // One shown item is the login dialog alone: no message box appeared.
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(mainWindow().loads, 1);
        // The splash shows while the main window loads and is gone once the start is over.
        QVERIFY(mainWindow().splashVisibleDuringLoad);
        QVERIFY(!FormBase::shared<frmWelcom>().isVisible());
        QVERIFY(mainWindow().isVisible());
        // The login record and the settings were in place before the main window loaded.
        QVERIFY(mainWindow().logSequenceAtLoad > 0);
        QCOMPARE(mainWindow().clientNameAtLoad, QStringLiteral("SLMC"));

        QCOMPARE(s.CurrentEmployeeCode, QStringLiteral("C001"));
        QCOMPARE(s.CurrentUser->PasswordDeptCode, QStringLiteral("1"));
        // The session's connection is the very object the current user holds, not a second one.
        QCOMPARE(s.conn, s.CurrentUser->sqlconnection());
        QCOMPARE(s.conn->CommandTimeout(), 120);
        QCOMPARE(s.LogRemarks, QStringLiteral("LogIn:"));
        // The login time is the server's moment, formatted in the system locale's short format,
        // not the workstation's.
        QCOMPARE(s.LoginTime, QLocale::system().toString(serverMoment, QLocale::ShortFormat));
        QCOMPARE(s.CompanyName, QStringLiteral("ST. LUKE'S HOSPITAL"));
        QCOMPARE(s.CompanyAddress, QStringLiteral("279 E. Rodriguez Sr. Ave."));
        QCOMPARE(s.CurrentDate, serverMoment);
        QCOMPARE(s.MTSServerName, QStringLiteral("APPSRV"));
        // The stored text '0.5000' has to equal the money value 0.5.
        QCOMPARE(s.AdditionalRate, *Money::parse(QStringLiteral("0.5")));
        QCOMPARE(s.ConnectionString, s.conn->ConnectionString());
        QCOMPARE(s.ConnectionServerName, GetServerName(s.conn->ConnectionString()));
        QVERIFY(!s.ConnectionServerName.isEmpty());
        QCOMPARE(s.KorvisClass->KorvisUser, s.CurrentUser.get());
        QCOMPARE(s.KorvisClass->exepath, QCoreApplication::applicationDirPath());
        QCOMPARE(s.CodeSearch->MTS_Server, QStringLiteral("APPSRV"));
        QVERIFY(s.CodeSearch->SearchMode);
        QCOMPARE(s.CodeSearch->Connection, s.conn);
        QCOMPARE(s.CodeSearch->CompanyName, QStringLiteral("ST. LUKE'S HOSPITAL"));
        QVERIFY(s.PatientClass && s.Admission);
        QVERIFY(siteSettings().AllowChangeInfo && siteSettings().RptStatByUser && siteSettings().SeaFarerEnabled);
        QCOMPARE(siteSettings().PediaAgeLimit, qint16(18));

        // The one login row carries the session's sequence, the server's time, no log-out, this
        // host's name, the numeric user id as the account, and this computer's machine id.
        Recordset login = conn().query(QStringLiteral("SELECT * FROM Patient_Data.tbAdm_UserLogin"));
        QCOMPARE(login.RecordCount(), 1);
        QCOMPARE(login.integer(QStringLiteral("LogSequence")), s.LogSequence);
        QCOMPARE(login.text(QStringLiteral("EmployeeID")), QStringLiteral("C001"));
        QCOMPARE(login.text(QStringLiteral("Remarks")), QStringLiteral("LogIn:"));
        QCOMPARE(login.dateTime(QStringLiteral("LoginDate")), serverMoment);
        QVERIFY(login.isNull(QStringLiteral("LogOutDate")));
        QCOMPARE(login.text(QStringLiteral("Workstation")), QSysInfo::machineHostName());
        QCOMPARE(login.text(QStringLiteral("WorkstationAccount")), QString::number(::getuid()));
        QCOMPARE(login.text(QStringLiteral("WorkstationMachine")), workstationMachine());
    }

    // The workstation's clock is wrong, or runs in another zone than the server's session: the
    // log-in is dated by the server's clock, as its log-out is, so no session ends before it began.
    void logInIsDatedByTheServersClock_data()
    {
        QTest::addColumn<QDateTime>("workstation");
        QTest::newRow("workstation three minutes ahead") << serverMoment.addSecs(180);
        QTest::newRow("workstation a day ahead") << serverMoment.addDays(1);
        QTest::newRow("workstation eight hours east of the server") << serverMoment.addSecs(8 * 3600);
        QTest::newRow("workstation five hours west of the server") << serverMoment.addSecs(-5 * 3600);
    }
    void logInIsDatedByTheServersClock()
    {
        QFETCH(QDateTime, workstation);
        // Only the workstation clock moves; the server clock stays at serverMoment.
        Clock::setWorkstationNow(workstation);
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmLogin"), logIn(QStringLiteral("C001"), clerkPassword));
        QVERIFY(Main(options));
        QCOMPARE(session().LoginTime, QLocale::system().toString(serverMoment, QLocale::ShortFormat));

        // A minute later by the server, the clerk logs out as the main window does when it closes.
        Clock::setServerNow(serverMoment.addSecs(60));
        conn().proc(QStringLiteral("Patient_Data..SP_Adm_UserLogin_Update"),
                    {session().CurrentEmployeeCode, QString::number(session().LogSequence)});
        Recordset login = conn().query(QStringLiteral("SELECT LoginDate, LogOutDate FROM Patient_Data.tbAdm_UserLogin "
                                                      "WHERE LogSequence = ?"),
                                       {session().LogSequence});
        QCOMPARE(login.dateTime(QStringLiteral("LoginDate")), serverMoment);
        // Had the log-in taken the workstation's clock, a workstation a day ahead would give a
        // log-out earlier than its log-in.
        QVERIFY(login.dateTime(QStringLiteral("LogOutDate")) >= login.dateTime(QStringLiteral("LoginDate")));
    }

    // A copy of the program that died (killed, crashed, the power gone) left its log-in open and
    // an admission held in its name. The next start under the same account on this computer
    // closes the log-ins this clerk left there once nothing holds their locks, so the admission
    // opens at once; every other log-in still holds what it holds.
    void logInLeftOpen_data()
    {
        QTest::addColumn<QString>("clerk");
        QTest::addColumn<QString>("workstation");
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("opens");
        // The host name, machine id and account this computer writes in a log-in; each row changes
        // one of clerk, workstation, machine or account.
        const QString here = QSysInfo::machineHostName(), machine = workstationMachine(), account = workstationAccount();
        QTest::newRow("same clerk, this computer, this account") << "C001" << here << machine << account << true;
        // The clerk's code matches regardless of case.
        QTest::newRow("same clerk, code in other letters") << "c001" << here << machine << account << true;
        QTest::newRow("another clerk on this computer") << "C002" << here << machine << account << false;
        QTest::newRow("same clerk, another account on this computer")
            << "C001" << here << machine << QString::number(::getuid() + 1) << false;
        // The account is matched as the numeric user id, so the user's name does not count as the
        // same account.
        QTest::newRow("same clerk, the account by the user's name") << "C001" << here << machine
                                                                     << qEnvironmentVariable("USER", QStringLiteral("root")) << false;
        QTest::newRow("same clerk at another computer") << "C001" << "WS-B" << "0123456789abcdef0123456789abcdef" << account << false;
        QTest::newRow("same clerk, another computer of the same name")
            << "C001" << here << "0123456789abcdef0123456789abcdef" << account << false;
        // An empty machine id or account is stored as NULL, which matches no start.
        QTest::newRow("an older program's log-in, no machine id") << "C001" << here << "" << account << false;
        QTest::newRow("an older program's log-in, no account") << "C001" << here << machine << "" << false;
    }
    void logInLeftOpen()
    {
        QFETCH(QString, clerk);
        QFETCH(QString, workstation);
        QFETCH(QString, machine);
        QFETCH(QString, account);
        QFETCH(bool, opens);
        // Without a machine id no log-in of this computer can be told apart, so the case cannot
        // run.
        if (workstationMachine().isEmpty())
            QSKIP("This computer has no machine id: no log-in of it can be told from another computer's.");
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName) VALUES ('H1', 'REYES')"));
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum) VALUES ('A1', 'H1')"));
        // Plants log-in 5, ten minutes before the workstation moment and never logged out; empty
        // machine or account values bind NULL.
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LoginDate, Remarks, "
                                      "Workstation, WorkstationAccount, WorkstationMachine) VALUES (5, ?, ?, 'LogIn:', ?, ?, ?)"),
                       {clerk, SqlDate::bind(workstationMoment.addSecs(-600)), workstation, account.isEmpty() ? QVariant() : account,
                        machine.isEmpty() ? QVariant() : machine});
        // Admission A1 is held under log-in 5 by the planted workstation and clerk.
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmRecordLock (Kind, KeyValue, Workstation, LogSequence, "
                                      "EmployeeID, LockedAt, LockedAtEpoch) VALUES ('ADMISSION', 'A1', ?, 5, ?, ?, ?)"),
                       {workstation, clerk, SqlDate::bind(serverMoment), serverMoment.toSecsSinceEpoch()});
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmLogin"), logIn(QStringLiteral("C001"), clerkPassword));
        QVERIFY(Main(options));

        QString hospNum;
        // The admission opens only if the start closed log-in 5 and so freed its lock.
        QCOMPARE(session().Admission->OpenAdmission(QStringLiteral("A1"), hospNum), opens);
        // The holder reads "host (clerk)" when the lock's workstation is this host and the bare
        // workstation otherwise: "another clerk on this computer" expects "<host> (C002)", "at
        // another computer" expects "WS-B".
        const QString holder = workstation == QSysInfo::machineHostName() ? QStringLiteral("%1 (%2)").arg(workstation, clerk)
                                                                          : workstation;
        QCOMPARE(session().Admission->HeldByStation, opens ? QString() : holder);
        Recordset old = conn().query(QStringLiteral("SELECT LogOutDate, Remarks FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = 5"));
        QCOMPARE(old.isNull(QStringLiteral("LogOutDate")), !opens);
        if (opens)
            QCOMPARE(old.dateTime(QStringLiteral("LogOutDate")), serverMoment);
        // A closed log-in keeps its remark with abandonedLogInRemark() appended.
        QCOMPARE(old.text(QStringLiteral("Remarks")), opens ? QStringLiteral("LogIn:") + abandonedLogInRemark() : QStringLiteral("LogIn:"));
        // The session's own log-in stays open.
        Recordset own = conn().query(QStringLiteral("SELECT LogOutDate FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = ?"),
                                     {session().LogSequence});
        QVERIFY(own.isNull(QStringLiteral("LogOutDate")));
    }

    // Another copy of the program runs on this computer under this account, logged in as the same
    // clerk and holding admission A1, started with an environment of its own, its log-in's lock file
    // deleted under it (a cleaner of /tmp, a person), or with a /tmp of its own (a sandboxed program,
    // a service with a private /tmp). A start here never closes its log-in: the copy is refused, and
    // its lock file stays where there is one. Killed, it has left its log-in open; the next start
    // closes it at once, A1 opens, and no lock file of the copy is left.
    void liveCopyKeepsItsLogIn_data()
    {
        // Each entry is NAME=VALUE for the copy's environment, with %1 replaced by a temporary
        // folder; lockFile is "shared", "deleted" or "private".
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("lockFile");
        const QString shared = QStringLiteral("shared");
        QTest::newRow("the same environment") << QStringList{} << shared;
        QTest::newRow("another runtime folder") << QStringList{QStringLiteral("XDG_RUNTIME_DIR=%1/runtime")} << shared;
        QTest::newRow("another user name")
            << QStringList{QStringLiteral("USER=someone-else"), QStringLiteral("LOGNAME=someone-else")} << shared;
        QTest::newRow("no user name") << QStringList{QStringLiteral("USER="), QStringLiteral("LOGNAME=")} << shared;
        QTest::newRow("another home of the same folder name")
            << QStringList{QStringLiteral("HOME=%1/other/") + QDir::home().dirName()} << shared;
        QTest::newRow("another temporary folder") << QStringList{QStringLiteral("TMPDIR=%1/tmp")} << shared;
        QTest::newRow("all of them") << QStringList{QStringLiteral("XDG_RUNTIME_DIR=%1/runtime"), QStringLiteral("USER=someone-else"),
                                                    QStringLiteral("LOGNAME=someone-else"),
                                                    QStringLiteral("HOME=%1/other/") + QDir::home().dirName(),
                                                    QStringLiteral("TMPDIR=%1/tmp")}
                                     << shared;
        QTest::newRow("its lock file deleted") << QStringList{} << QStringLiteral("deleted");
        QTest::newRow("a /tmp of its own") << QStringList{} << QStringLiteral("private");
    }
    void liveCopyKeepsItsLogIn()
    {
        QFETCH(QStringList, environment);
        QFETCH(QString, lockFile);
        if (workstationMachine().isEmpty())
            QSKIP("This computer has no machine id: no log-in of it can be told from another computer's.");
        // The shell script takes the data folder as $1, the build tree as $2 and the probe as $3;
        // the "sh" placed after it becomes $0.
        const bool privateTmp = lockFile == QLatin1String("private");
        // The copy sees a tmpfs over /tmp in a mount namespace of its own. What it needs from the
        // real /tmp is bound back into it at the same path, opened before the tmpfs hides it: the
        // test's database folder, and the build tree that holds the probe and the libraries it
        // loads (a checkout under /tmp).
        const QString privateTmpStart = QStringLiteral(
            "exec 3<\"$1\" 4<\"$2\" && mount -t tmpfs korvis-private-tmp /tmp && mkdir -p \"$1\" \"$2\" "
            "&& mount --no-canonicalize --bind /proc/self/fd/3 \"$1\" && mount --no-canonicalize --bind /proc/self/fd/4 \"$2\" "
            "&& exec 3<&- 4<&- && exec \"$3\" --stay-holding");
        // A trial namespace with a tmpfs over /tmp; the namespace ends with the process, so the
        // real /tmp is left as it was, and a non-zero exit means the copy cannot have a /tmp of
        // its own.
        if (privateTmp
            && QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("--propagation"), QStringLiteral("private"),
                                                              QStringLiteral("mount"), QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                              QStringLiteral("korvis-private-tmp"), QStringLiteral("/tmp")})
                   != 0)
            QSKIP("A /tmp of the copy's own needs a mount namespace of its own (unshare -m and mount, as root), "
                  "which this machine does not give.");
        // Both copies read the real clocks, as two running programs do.
        Clock::setWorkstationNow(std::nullopt);
        // Both clocks read real time from here on.
        Clock::setServerNow(std::nullopt);
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName) VALUES ('H1', 'REYES')"));
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum) VALUES ('A1', 'H1')"));

        QTemporaryDir folders;
        // The copy gets this test's connection settings through the environment, so it opens the
        // same database.
        QProcessEnvironment copyEnvironment = QProcessEnvironment::systemEnvironment();
        const ConnectionSettings& settings = db->settings();
        copyEnvironment.insert(QStringLiteral("KORVIS_DB_ENGINE"),
                               settings.engine == Engine::PostgreSQL ? QStringLiteral("postgresql") : QStringLiteral("sqlite"));
        copyEnvironment.insert(QStringLiteral("KORVIS_DB_FOLDER"), settings.dataFolder);
        copyEnvironment.insert(QStringLiteral("KORVIS_PGHOST"), settings.host);
        copyEnvironment.insert(QStringLiteral("KORVIS_PGPORT"), QString::number(settings.port));
        copyEnvironment.insert(QStringLiteral("KORVIS_PGDATABASE"), settings.database);
        copyEnvironment.insert(QStringLiteral("KORVIS_PGUSER"), settings.user);
        // The name is the text before the first '=' and the value all after it, so "USER=" sets an
        // empty value.
        for (const QString& setting : environment) {
            const QString name = setting.section(QLatin1Char('='), 0, 0);
            QString value = setting.section(QLatin1Char('='), 1);
            value.replace(QLatin1String("%1"), folders.path());
            if (name == QLatin1String("XDG_RUNTIME_DIR") || name == QLatin1String("HOME") || name == QLatin1String("TMPDIR"))
                QVERIFY(QDir().mkpath(value));
            // The runtime folder is set to owner-only access, as the XDG base directory rules
            // require.
            if (name == QLatin1String("XDG_RUNTIME_DIR"))
                QFile::setPermissions(value, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            copyEnvironment.insert(name, value);
        }
        // The copy is killed and leaves its own folders behind: they go with the test database's,
        // which a copy with a /tmp of its own sees too.
        const QString dataFolder = settings.dataFolder.isEmpty() ? folders.path() : settings.dataFolder;
        copyEnvironment.insert(QStringLiteral("KORVIS_PROBE_FOLDER"), dataFolder);
        QProcess copy;
        copy.setProcessEnvironment(copyEnvironment);
        if (privateTmp) {
            copy.start(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("--propagation"), QStringLiteral("private"),
                                                   QStringLiteral("sh"), QStringLiteral("-c"), privateTmpStart, QStringLiteral("sh"),
                                                   dataFolder, QStringLiteral(STARTUP_PROBE_BUILD_TREE), QStringLiteral(STARTUP_PROBE)});
        } else {
            // Without a private /tmp the probe runs directly under this environment.
            copy.start(QStringLiteral(STARTUP_PROBE), {QStringLiteral("--stay-holding")});
        }
        // Kills the copy however the function ends, so a failed check does not leave it running.
        const auto killCopy = qScopeGuard([&copy] {
            copy.kill();
            copy.waitForFinished(30000);
        });
        QByteArray said;
        // Reads until a full line arrives, the copy ends, or 60 seconds pass without output.
        while (!said.contains('\n') && copy.state() != QProcess::NotRunning && copy.waitForReadyRead(60000))
            said += copy.readAllStandardOutput();
        said += copy.readAllStandardOutput();
        // The copy's first line is "HOLDING", its log-in sequence and its lock file's path; on
        // failure the message includes what it wrote to standard error.
        QVERIFY2(said.startsWith("HOLDING "), (said + copy.readAllStandardError()).constData());
        const QList<QByteArray> holding = said.trimmed().split(' ');
        QCOMPARE(holding.size(), 3);
        const int copysLogIn = holding.at(1).toInt();
        QVERIFY(copysLogIn > 0);
        const QString copysLockFile = QFile::decodeName(holding.at(2));
        // Even with a private /tmp the path is the same, since the copy's tmpfs is mounted at /tmp
        // as well.
        QCOMPARE(QFileInfo(copysLockFile).path(), ProcessLock::userFolder());
        // What this start sees of the copy's lock file.
        QCOMPARE(QFileInfo::exists(copysLockFile), !privateTmp);
        if (lockFile == QLatin1String("deleted"))
            QVERIFY(QFile::remove(copysLockFile));

        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmLogin"), logIn(QStringLiteral("C001"), clerkPassword));
        QVERIFY(Main(options));
        auto copysRecord = [this, copysLogIn] {
            return conn().query(QStringLiteral("SELECT LogOutDate, Remarks FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = ?"),
                                {copysLogIn});
        };
        // This start must leave the copy's log-in open and its remark untouched.
        QVERIFY(copysRecord().isNull(QStringLiteral("LogOutDate")));
        QCOMPARE(copysRecord().text(QStringLiteral("Remarks")), QStringLiteral("LogIn:"));
        QString hospNum;
        QVERIFY(!session().Admission->OpenAdmission(QStringLiteral("A1"), hospNum));
        // A1 stays held by the copy, named by this host and clerk C001.
        QCOMPARE(session().Admission->HeldByStation, QStringLiteral("%1 (C001)").arg(QSysInfo::machineHostName()));
        // A running copy's lock file is no ended copy's: it stays, and none is made in its place.
        QCOMPARE(QFileInfo::exists(copysLockFile), lockFile == QLatin1String("shared"));

        // The copy is killed: nothing of it logs out or gives A1 back.
        copy.kill();
        QVERIFY(copy.waitForFinished(30000));
        // The same releases as cleanup, so Main can run a second time within the case.
        FormBase::releaseAll();
        resetSession();
        ScriptedPrompt again;
        again.onModal(QStringLiteral("frmLogin"), logIn(QStringLiteral("C001"), clerkPassword));
        QVERIFY(Main(options));
        // The second start closes the dead copy's log-in, frees A1, and removes its lock file.
        QVERIFY(!copysRecord().isNull(QStringLiteral("LogOutDate")));
        QCOMPARE(copysRecord().text(QStringLiteral("Remarks")), QStringLiteral("LogIn:") + abandonedLogInRemark());
        QVERIFY(session().Admission->OpenAdmission(QStringLiteral("A1"), hospNum));
        QVERIFY(!QFileInfo::exists(copysLockFile));
    }

    // The lock files that ended copies left go at the next start, whatever log-in or database
    // they were of; those of running copies stay: one holding its file and name, an earlier
    // version's holding its file alone, one whose file was made anew under it while it holds
    // its name.
    void endedCopiesLockFilesGo()
    {
        const QDir folder(ProcessLock::userFolder());
        QVERIFY(!folder.path().isEmpty());
        // Names of this test's own, so that other programs' files are no part of it.
        const QString prefix = QStringLiteral("login-test%1-").arg(::getpid());
        auto file = [&](const char* what) { return folder.filePath(prefix + QLatin1String(what) + QLatin1String(".lock")); };
        const auto removeAll = qScopeGuard([&] {
            for (const char* what : {"ended", "running", "earlier", "renewed"})
                QFile::remove(file(what));
        });
        // As a killed copy leaves it: the file without its holder.
        QVERIFY(createPrivateFile(file("ended")));
        // Computer reach holds both the file and the name.
        ProcessLock running(file("running"), ProcessLock::Reach::Computer);
        QVERIFY(running.tryLock());
        // Default reach holds the file alone.
        ProcessLock earlier(file("earlier"));
        QVERIFY(earlier.tryLock());
        ProcessLock renewed(file("renewed"), ProcessLock::Reach::Computer);
        QVERIFY(renewed.tryLock());
        // The file is replaced while its lock is held: the new file has no holder, but the name is
        // still taken.
        QVERIFY(QFile::remove(file("renewed")));
        QVERIFY(createPrivateFile(file("renewed")));

        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmLogin"), logIn(QStringLiteral("C001"), clerkPassword));
        QVERIFY(Main(options));

        // Only the file with no holder and no held name is removed.
        QVERIFY(!QFileInfo::exists(file("ended")));
        QVERIFY(QFileInfo::exists(file("running")));
        QVERIFY(QFileInfo::exists(file("earlier")));
        QVERIFY(QFileInfo::exists(file("renewed")));
        // The session's own lock is held under its file and name.
        QVERIFY(session().LogInLock && session().LogInLock->isLocked());
        QVERIFY(QFileInfo::exists(session().LogInLock->path()));
        ProcessLock own(session().LogInLock->path(), ProcessLock::Reach::Computer);
        // A second lock on the session's own path is refused while the session holds it.
        QVERIFY(!own.tryLock());
    }

    // The log-in record and the closing of the dead ones go in together: a log-in that cannot be
    // written leaves the earlier records open, as they were.
    void failedLogInRecordClosesNothing()
    {
        // This log-in matches this computer, account and machine, so a normal start would close
        // it.
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LoginDate, Remarks, "
                                      "Workstation, WorkstationAccount, WorkstationMachine) VALUES (5, 'C001', ?, 'LogIn:', ?, ?, ?)"),
                       {SqlDate::bind(workstationMoment.addSecs(-600)), QSysInfo::machineHostName(), workstationAccount(),
                        workstationMachine()});
        // With no sequence counter, writing the new log-in fails, and the start ends with the
        // expected message.
        conn().execute(QStringLiteral("DELETE FROM Patient_Data.tbAdmLoginSequence"));
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmLogin"), logIn(QStringLiteral("C001"), clerkPassword))
            .expectMessage(QStringLiteral("The login sequence counter"), vbOK);

        QVERIFY(!Main(options));

        // Still one record, still open, its remark unchanged: the closing is undone together with
        // the failed write.
        Recordset old = conn().query(QStringLiteral("SELECT LogOutDate, Remarks FROM Patient_Data.tbAdm_UserLogin"));
        QCOMPARE(old.RecordCount(), 1);
        QVERIFY(old.isNull(QStringLiteral("LogOutDate")));
        QCOMPARE(old.text(QStringLiteral("Remarks")), QStringLiteral("LogIn:"));
    }

    // The session's admission object holds admissions for this workstation and login, and lets
    // go of them when the session ends.
    void admissionsAreHeldForThisSessionUntilItEnds()
    {
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName) VALUES ('H1', 'REYES')"));
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum) VALUES ('A1', 'H1')"));
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmLogin"), logIn(QStringLiteral("C001"), clerkPassword));
        QVERIFY(Main(options));

        QString hospNum;
        // Opening the admission writes its lock row.
        QVERIFY(session().Admission->OpenAdmission(QStringLiteral("A1"), hospNum));
        Recordset lock = conn().query(QStringLiteral("SELECT Workstation, EmployeeID, LogSequence FROM Patient_Data.tbAdmRecordLock"));
        QCOMPARE(lock.text(QStringLiteral("Workstation")), QSysInfo::machineHostName());
        QCOMPARE(lock.text(QStringLiteral("EmployeeID")), QStringLiteral("C001"));
        QCOMPARE(lock.integer(QStringLiteral("LogSequence")), session().LogSequence);

        FormBase::releaseAll();
        // resetSession runs while the database is still open, and the row must be gone afterwards.
        resetSession();
        QVERIFY(conn().query(QStringLiteral("SELECT 1 AS Found FROM Patient_Data.tbAdmRecordLock")).isEmpty());
    }

    void secondCopyIsRefused()
    {
        // The running-copy check answers yes, so Main must stop before the login dialog.
        anotherCopy = true;
        ScriptedPrompt script;
        script.expectMessage(QStringLiteral("Program is already Loaded!"), vbOK);

        QVERIFY(!Main(options));

        // Only the message was shown: the login dialog never opened.
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.shown().first().text, QStringLiteral("Program is already Loaded!"));
        QCOMPARE(script.shown().first().buttons, int(vbOKOnly));
        QCOMPARE(script.shown().first().icon, 0);
        QVERIFY(script.shown().first().title.isEmpty());
        // The user and patient-search objects exist, but no connection was opened and no log-in
        // written.
        QVERIFY(session().CurrentUser && session().PatientSearch);
        QVERIFY(!session().CurrentUser->sqlconnection());
        QCOMPARE(loginRecords(), 0);
    }

    void cancelledLogInShowsAnEmptyMessage()
    {
        ScriptedPrompt script;
        // Cancel is clicked, so the login dialog and an empty message make two shown items.
        script.onModal(QStringLiteral("frmLogin"), logIn(QStringLiteral("C001"), clerkPassword, false))
            .expectMessage(QString(), vbOK);

        QVERIFY(!Main(options));

        QCOMPARE(script.shown().size(), 2);
        QCOMPARE(script.shown().last().text, QString());
        QCOMPARE(script.shown().last().buttons, int(vbOKOnly));
        QCOMPARE(loginRecords(), 0);
        QCOMPARE(mainWindow().loads, 0);
        QVERIFY(session().CurrentEmployeeCode.isEmpty());
    }

    // The real process: a log-in cancelled after the connection opened ends quietly, with
    // nothing left to outlive Qt.
    void cancelledLogInEndsTheProcessCleanly()
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The test name tells the probe which run this is; with no argument it cancels its log-in.
        environment.insert(QStringLiteral("KORVIS_TEST_NAME"), QStringLiteral("startup_probe"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(STARTUP_PROBE), QStringList());
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

    // The real exit with an admission held: the main window gives the admission back while its
    // connection is still open, and the process ends cleanly with no lock row left.
    void exitWithAnAdmissionHeldLeavesNoLock()
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KORVIS_TEST_NAME"), QStringLiteral("startup_probe"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(STARTUP_PROBE), {QStringLiteral("--exit-holding")});
        QVERIFY(program.waitForFinished(60000));
        // On failure the message shows the probe's standard error.
        QVERIFY2(program.exitStatus() == QProcess::NormalExit, program.readAllStandardError().constData());
        QCOMPARE(program.exitCode(), 0);
    }

    void missingHospitalRecordIsNamed()
    {
        // With no hospital row the start fails after the log-in and before any login record is
        // written.
        conn().execute(QStringLiteral("DELETE FROM Patient_Data.tbHospitalInfo"));
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmLogin"), logIn(QStringLiteral("C001"), clerkPassword))
            .expectMessage(QStringLiteral("The hospital record is missing: Patient_Data.tbHospitalInfo has no row."), vbOK);

        QVERIFY(!Main(options));

        QCOMPARE(script.shown().last().buttons, int(vbOKOnly));
        QCOMPARE(script.shown().last().icon, 0);
        // The splash is hidden again after the failure.
        QVERIFY(!FormBase::shared<frmWelcom>().isVisible());
        QCOMPARE(loginRecords(), 0);
        QCOMPARE(mainWindow().loads, 0);
    }

    void nullInTheHospitalRecordIsNamed_data()
    {
        QTest::addColumn<QString>("column");
        for (const char* column : {"Company", "Address1", "MTSServerName", "AdditionalRate"})
            QTest::newRow(column) << QString::fromLatin1(column);
    }
    void nullInTheHospitalRecordIsNamed()
    {
        QFETCH(QString, column);
        // One column of the hospital row is emptied per data row, and the message must name it.
        conn().execute(QStringLiteral("UPDATE Patient_Data.tbHospitalInfo SET %1 = NULL").arg(column));
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmLogin"), logIn(QStringLiteral("C001"), clerkPassword))
            .expectMessage(QStringLiteral("the column %1 of Patient_Data.tbHospitalInfo is empty").arg(column), vbOK);

        QVERIFY(!Main(options));

        QCOMPARE(loginRecords(), 0);
        QCOMPARE(mainWindow().loads, 0);
    }

    void settingsErrorEndsWithItsDescription()
    {
        // Without the report setup table, LoadReportSetup fails with the driver's error.
        conn().execute(QStringLiteral("DROP TABLE Patient_Data.tbAdmReportSetup"));
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmLogin"), logIn(QStringLiteral("C001"), clerkPassword))
            .expectMessage(QString(), vbOK);

        QVERIFY(!Main(options));

        // The driver's own description, whatever the engine calls the table.
        QVERIFY(script.shown().last().text.contains(QLatin1String("tbAdmReportSetup"), Qt::CaseInsensitive));

        // The admitting setup was loaded before the failing report load and keeps what it set.
        QVERIFY(siteSettings().AllowChangeInfo);
        QCOMPARE(mainWindow().loads, 0);
        QVERIFY(!FormBase::shared<frmWelcom>().isVisible());
    }

    void failedPatientSearchEndsTheProgram()
    {
        // A patient search that cannot connect must end Main before the main window loads.
        options.connectPatientSearch = [](QString&, QString&) { return false; };
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmLogin"), logIn(QStringLiteral("C001"), clerkPassword))
            .expectMessage(QStringLiteral("The patient search could not connect to the databases"), vbOK);

        QVERIFY(!Main(options));

        QCOMPARE(mainWindow().loads, 0);
        QVERIFY(!FormBase::shared<frmWelcom>().isVisible());
        // Every step the script planned was used.
        QVERIFY(script.allAnswered());
    }

    void loginSequenceIsAssignedByTheDatabase()
    {
        // A second connection, standing for another station on the same database.
        auto other = db->openAnother();
        // Main does not run here, so the session's connection is set by hand for
        // GetNextLogSequence.
        session().conn = &conn();
        // An empty login table gives no next number.
        QVERIFY(GetNextLogSequence().isNull());
        // Calls the login procedure with the guessed sequence as text and returns the sequence the
        // database stored.
        auto login = [](Conn& on, const QVariant& guess) {
            return on.proc(QStringLiteral("Patient_Data..SP_Adm_UserLogin"),
                           {guess.toString(), QStringLiteral("C001"), QStringLiteral("LogIn:"),
                            SqlDate::bind(workstationMoment), QString()})
                .integer(QStringLiteral("LogSequence"));
        };
        QCOMPARE(login(conn(), GetNextLogSequence()), 1);

        // Both stations read the same "next" number; the database still gives each its own.
        const QVariant guess = GetNextLogSequence();
        QCOMPARE(guess.toInt(), 2);
        const int first = login(conn(), guess);
        const int second = login(*other, guess);
        // Three distinct numbers: the database gave a fresh one where the guesses collided.
        QCOMPARE(QSet<int>({1, first, second}).size(), 3);
        QCOMPARE(loginRecords(), 3);
    }

    void loginTakesTheWorkstationsGeneralDate()
    {
        // The date goes in as the system locale's short-format text, and the stored value must be
        // that text parsed back.
        const QString text = QLocale::system().toString(workstationMoment, QLocale::ShortFormat);
        Recordset rs = conn().proc(QStringLiteral("Patient_Data..SP_Adm_UserLogin"),
                                   {QString(), QStringLiteral("C001"), QStringLiteral("LogIn:"), text, QString()});
        Recordset stored = conn().query(QStringLiteral("SELECT LoginDate FROM Patient_Data.tbAdm_UserLogin"));
        QCOMPARE(stored.dateTime(QStringLiteral("LoginDate")), QLocale::system().toDateTime(text, QLocale::ShortFormat));
        // Text that is no date makes the procedure throw and adds no row, so the count stays 1.
        QVERIFY_THROWS_EXCEPTION(DbError, conn().proc(QStringLiteral("Patient_Data..SP_Adm_UserLogin"),
                                                      {QString(), QStringLiteral("C001"), QStringLiteral("LogIn:"),
                                                       QStringLiteral("soon"), QString()}));
        QCOMPARE(loginRecords(), 1);
    }

    void concurrentLoginsGetDistinctSequences()
    {
        constexpr int perStation = 15;
        const ConnectionSettings settings = db->settings();
        std::vector<int> numbers[2];
        QString errors[2];
        // Each thread uses its own connection and turns errors into text, because QCOMPARE cannot
        // be used outside the test's own thread.
        auto station = [&](int index) {
            try {
                auto own = Conn::open(settings);
                for (int i = 0; i < perStation; ++i)
                    numbers[index].push_back(own->proc(QStringLiteral("Patient_Data..SP_Adm_UserLogin"),
                                                       {QString(), QStringLiteral("C001"), QStringLiteral("LogIn:"),
                                                        SqlDate::bind(workstationMoment), QString()})
                                                 .integer(QStringLiteral("LogSequence")));
            } catch (const DbError& error) {
                errors[index] = error.description();
            }
        };
        std::thread a(station, 0), b(station, 1);
        a.join();
        b.join();

        QCOMPARE(errors[0], QString());
        QCOMPARE(errors[1], QString());
        QSet<int> all;
        for (const auto& list : numbers)
            for (int n : list)
                all.insert(n);
        // 2 × 15 = 30 numbers, all distinct, and 30 rows.
        QCOMPARE(all.size(), 2 * perStation);
        QCOMPARE(loginRecords(), 2 * perStation);
    }

    void serverName_data()
    {
        QTest::addColumn<QString>("connectionString");
        QTest::addColumn<QString>("expected");
        // The key "server=" matches regardless of case and its value runs to the next ';' or to
        // the end; "Server=" at the end gives an empty name.
        QTest::newRow("embedded") << "Provider=SQLite;Server=(local);Data Folder=/home/clerk/db" << "(local)";
        QTest::newRow("postgres") << "Provider=PostgreSQL;Server=db1;Port=5432;Database=korvis;User ID=clerk" << "db1";
        QTest::newRow("lower case") << "Provider=SQLOLEDB;server=HOSPSRV;Initial Catalog=Patient_Data" << "HOSPSRV";
        QTest::newRow("upper case") << "SERVER=Main-01;Database=x" << "Main-01";
        QTest::newRow("name at the end") << "Provider=SQLOLEDB;Data Source=x;Server=HOSPSRV" << "HOSPSRV";
        QTest::newRow("empty name at the end") << "Provider=SQLOLEDB;Server=" << "";
        QTest::newRow("no server entry") << "Provider=SQLOLEDB;Data Source=x" << "er=SQLOLEDB";
    }
    void serverName()
    {
        QFETCH(QString, connectionString);
        QFETCH(QString, expected);
        QCOMPARE(GetServerName(connectionString), expected);
    }

    void titleCarriesTheVersion()
    {
        // The title must be the program name, " - Admission System v." and three numbers separated
        // by dots.
        static const QRegularExpression title(QStringLiteral(R"(^KORVIS - Admission System v\.\d+\.\d+\.\d+$)"));
        QVERIFY2(title.match(programTitle()).hasMatch(), qPrintable(programTitle()));
    }

    void splashLooksAsSpecified()
    {
        frmWelcom& splash = FormBase::shared<frmWelcom>();
        // The window is 457×209 and the picture 455×207, drawn at the top-left corner.
        QCOMPARE(splash.size(), QSize(457, 209));
        QCOMPARE(splash.picture().size(), QSize(455, 207));
        QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(splash.windowType(), Qt::SplashScreen);
        const QImage shot = splash.grab().toImage();
        const QImage picture = splash.picture().toImage();
        // Column 456 and row 208 are light grey, two pixels beyond the picture's right and bottom
        // edges, while pixels inside match the picture at the same coordinates.
        QCOMPARE(shot.pixelColor(456, 100), QColor(224, 224, 224));
        QCOMPARE(shot.pixelColor(200, 208), QColor(224, 224, 224));
        QCOMPARE(shot.pixelColor(455, 208), QColor(224, 224, 224));
        QCOMPARE(shot.pixelColor(10, 10), picture.pixelColor(10, 10));
        QCOMPARE(shot.pixelColor(454, 206), picture.pixelColor(454, 206));
    }

    // The locks of the running copies (one copy per session, each log-in's own): held by one
    // holder at a time, and free again once the holder lets go.
    void oneHolderAtATime_data()
    {
        QTest::addColumn<ProcessLock::Reach>("reach");
        QTest::newRow("the file's") << ProcessLock::Reach::File;
        QTest::newRow("the file's and the computer's") << ProcessLock::Reach::Computer;
    }
    void oneHolderAtATime()
    {
        QFETCH(ProcessLock::Reach, reach);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("korvis.lock"));
        auto first = std::make_unique<ProcessLock>(path, reach);
        // The holder can take its own lock again.
        QVERIFY(first->tryLock());
        QVERIFY(first->tryLock());
        ProcessLock second(path, reach);
        // A second holder is refused and is left not holding.
        QVERIFY(!second.tryLock());
        QVERIFY(!second.isLocked());
        first.reset();
        // Destroying the holder removes the file, after which the second holder can take the lock.
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(second.tryLock());
        // The file gives no access beyond reading and writing by its owner.
        QCOMPARE(QFileInfo(path).permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                 QFile::Permissions());
    }

    // A log-in's lock whose file was deleted under its holder still holds: its name is the
    // computer's. No file is made for a lock whose name is held, and the lock is free once the
    // holder lets go.
    void lockOfTheComputerOutlivesItsFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("login.lock"));
        auto holder = std::make_unique<ProcessLock>(path, ProcessLock::Reach::Computer);
        QVERIFY(holder->tryLock());
        QVERIFY(QFile::remove(path));
        ProcessLock next(path, ProcessLock::Reach::Computer);
        QVERIFY(!next.tryLock());
        // The refused attempt creates no file.
        QVERIFY(!QFileInfo::exists(path));
        // The file's lock alone is taken: the proof that a deleted file cannot give.
        ProcessLock fileOnly(path);
        QVERIFY(fileOnly.tryLock());
        // Released before the holder goes, so only the name's holder decides whether next can take
        // the lock.
        fileOnly.unlock();
        holder.reset();
        QVERIFY(next.tryLock());
        // Once taken, the lock makes its file again.
        QVERIFY(QFileInfo::exists(path));
    }

    // The folder of the user's locks is the user's alone, wherever it is first made; a folder that
    // another user or a link put in its place holds no lock.
    void lockFolderIsTheUsersOwn()
    {
        const QString folder = ProcessLock::userFolder();
        // The folder is under /tmp and carries the numeric user id, owned by that user, with no
        // access for anyone else.
        QCOMPARE(folder, QStringLiteral("/tmp/korvis-admission-%1").arg(::getuid()));
        QCOMPARE(QFileInfo(folder).ownerId(), uint(::getuid()));
        QCOMPARE(QFileInfo(folder).permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
                                                     | QFile::WriteUser | QFile::ExeUser),
                 QFile::Permissions());

        QTemporaryDir place;
        const QString made = place.filePath(QStringLiteral("made"));
        const QFile::Permissions groupAndOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                                  | QFile::WriteOther | QFile::ExeOther;
        // A folder made here has no group or other access; an existing one is accepted as it is.
        QVERIFY(ProcessLock::makeOwnFolder(made));
        QCOMPARE(QFileInfo(made).permissions() & groupAndOthers, QFile::Permissions());
        // Made already: taken as it is.
        QVERIFY(ProcessLock::makeOwnFolder(made));
        const QString wide = place.filePath(QStringLiteral("wide"));
        QVERIFY(QDir().mkdir(wide));
        QVERIFY(QFile::setPermissions(wide, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | groupAndOthers));
        // A folder that exists with group and other access has that access taken away.
        QVERIFY(ProcessLock::makeOwnFolder(wide));
        QCOMPARE(QFileInfo(wide).permissions() & groupAndOthers, QFile::Permissions());
        const QString link = place.filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(made, link));
        // A symbolic link is refused even when it points at a proper folder.
        QVERIFY(!ProcessLock::makeOwnFolder(link));
        // Handing a folder to another user needs root, so the last check runs only as root.
        if (::getuid() != 0)
            return;
        const QString others = place.filePath(QStringLiteral("others"));
        QVERIFY(QDir().mkdir(others));
        QCOMPARE(::chown(QFile::encodeName(others).constData(), 65534, 65534), 0);
        // A folder owned by user and group 65534, not by this process's user, is refused.
        QVERIFY(!ProcessLock::makeOwnFolder(others));
    }
};

} // namespace tst_startup

KORVIS_TEST_MAIN(tst_startup::StartupTest)
#include "tst_startup.moc"
