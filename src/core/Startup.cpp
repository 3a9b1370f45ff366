#include "core/Startup.h"

#include "core/Session.h"
#include "core/SessionSettings.h"
#include "core/frmWelcom.h"
#include "platform/components/clsBilling.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/components/clsKORVIS.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/ProcessLock.h"
#include "platform/sql/DbError.h"
#include "platform/sql/TextFold.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/OneLineBoxes.h"
#include "platform/ui/Prompt.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QScopeGuard>
#include <QDir>
#include <QLocale>
#include <QStandardPaths>
#include <QSysInfo>

#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString hospitalTable = QStringLiteral("Patient_Data.tbHospitalInfo");

// A null in a column the start needs is named, so that the site knows what to fill in.
void requireValue(const Recordset& rs, const char* column)
{
    if (rs.isNull(QLatin1String(column)))
        throw DbError(QStringLiteral("The hospital record has no %1: the column %1 of %2 is empty.")
                          .arg(QLatin1String(column), hospitalTable));
}

void readHospitalRecord(Conn& conn)
{
    SessionValues& s = session();
    Recordset rs = conn.query(QStringLiteral("SELECT * FROM Patient_Data.tbHospitalInfo LIMIT 1"));
    if (rs.isEmpty())
        throw DbError(QStringLiteral("The hospital record is missing: %1 has no row. "
                                     "The hospital's name, address and settings must be entered first.")
                          .arg(hospitalTable));
    requireValue(rs, "Company");
    s.CompanyName = rs.text(QStringLiteral("Company"));
    requireValue(rs, "Address1");
    s.CompanyAddress = rs.text(QStringLiteral("Address1"));
    s.CurrentDate = conn.serverNow();
    requireValue(rs, "MTSServerName");
    s.MTSServerName = rs.text(QStringLiteral("MTSServerName"));
    requireValue(rs, "AdditionalRate");
    s.AdditionalRate = rs.money(QStringLiteral("AdditionalRate"));
}

void setUpCodeSearch(Conn& conn)
{
    SessionValues& s = session();
    s.CodeSearch->MTS_Server = s.MTSServerName;
    s.CodeSearch->SearchMode = true;
    s.CodeSearch->Initialize_Classes();
    s.CodeSearch->Connection = &conn;
    s.CodeSearch->CompanyName = s.CompanyName;
}

// What tells these databases from any others a copy of the program on this computer may log in
// to, as the server names them (never as the settings spell the way there): the login numbers are
// the database's own. Two that read alike only make a start keep more log-ins open.
QString databaseIdentity(Conn& conn)
{
    if (conn.engine() == Engine::PostgreSQL) {
        const Recordset rs = conn.query(QStringLiteral("SELECT current_database() AS Name, current_setting('port') AS Port"));
        return QStringLiteral("postgresql:%1/%2").arg(rs.text(QStringLiteral("Port")), rs.text(QStringLiteral("Name")));
    }
    // The file the login records are in, by device and inode: the same file whichever path leads to it.
    struct stat file{};
    const QString path = QDir(conn.settings().dataFolder).filePath(QStringLiteral("Patient_Data.db"));
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        throw DbError(QStringLiteral("Cannot read the database file %1").arg(path));
    return QStringLiteral("sqlite:%1:%2").arg(quint64(file.st_dev)).arg(quint64(file.st_ino));
}

// The lock a running copy holds on its own log-in, in the user's lock folder and under a name of
// the computer's, so that neither a deleted file nor a /tmp of the copy's own makes it look gone.
// Its path is empty where there is no such folder, and then no log-in of this user can be proved
// gone.
std::unique_ptr<ProcessLock> logInLock(const QString& database, int logSequence)
{
    const QString folder = ProcessLock::userFolder();
    if (folder.isEmpty())
        return std::make_unique<ProcessLock>(QString(), ProcessLock::Reach::Computer);
    const QByteArray scope = QCryptographicHash::hash(database.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return std::make_unique<ProcessLock>(
        QDir(folder).filePath(QStringLiteral("login-%1-%2.lock").arg(QString::fromLatin1(scope)).arg(logSequence)),
        ProcessLock::Reach::Computer);
}

// Removes the lock files that copies of the program left in the user's lock folder when they
// ended without letting go (killed, crashed, the power gone), whatever log-in and database they
// were of: a file whose lock can be taken is no running copy's. Each is removed while held, so a
// copy that is starting, which makes its file only once it holds the lock's name, keeps its own.
// A log-in whose file is gone is still proved gone by its free name and a new file.
void removeEndedCopiesLocks()
{
    const QString path = ProcessLock::userFolder();
    if (path.isEmpty())
        return;
    const QDir folder(path);
    const QStringList files = folder.entryList({QStringLiteral("login-*.lock")}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& file : files) {
        ProcessLock ended(folder.filePath(file), ProcessLock::Reach::Computer);
        if (ended.tryLock())
            ended.unlock();
    }
}

// Log-ins of this clerk that a copy of the program under this account on this computer left open
// when it ended without logging out (killed, crashed, the power gone): each running copy holds the
// lock of its own log-in, file and name, so one whose lock can be taken is proved dead. Closed, it
// gives up at once the admissions and rooms it held. A live copy's log-in (its lock file deleted or
// not seen from here included), another clerk's, another account's or another computer's (the same
// host name without the same machine id) stays open. The locks taken are held until the closing is
// committed; letting go of them removes their files.
std::vector<std::unique_ptr<ProcessLock>> closeAbandonedLogIns(Conn& conn, const QString& database, const QString& employeeCode)
{
    std::vector<std::unique_ptr<ProcessLock>> gone;
    const QString workstation = workstationName(), machine = workstationMachine(), account = workstationAccount();
    if (workstation.isEmpty() || machine.isEmpty() || ProcessLock::userFolder().isEmpty())
        return gone;
    const TextMatch employee = TextMatch::equals(conn.engine(), QStringLiteral("EmployeeID"), employeeCode);
    const QString sameStation = QStringLiteral("LogOutDate IS NULL AND Workstation = ? AND WorkstationMachine = ? AND WorkstationAccount = ? AND ")
                                + employee.sql;
    const QVariantList stationValues = QVariantList{workstation, machine, account} + employee.values;
    Recordset open = conn.query(QStringLiteral("SELECT LogSequence FROM Patient_Data.tbAdm_UserLogin WHERE ") + sameStation,
                                stationValues);
    for (; !open.eof(); open.MoveNext()) {
        const int sequence = open.integer(QStringLiteral("LogSequence"));
        auto lock = logInLock(database, sequence);
        if (!lock->tryLock())
            continue;
        conn.execute(QStringLiteral("UPDATE Patient_Data.tbAdm_UserLogin SET LogOutDate = ?, Remarks = COALESCE(Remarks, '') || ? "
                                    "WHERE LogSequence = ? AND ")
                         + sameStation,
                     QVariantList{SqlDate::bind(conn.serverNow()), abandonedLogInRemark(), sequence} + stationValues);
        gone.push_back(std::move(lock));
    }
    return gone;
}

// The login record, with the closing of this clerk's dead log-ins here, in one transaction. The
// session takes its own log-in's lock before the record is committed, so no other start ever sees
// the record open without its lock held. Where that lock cannot be had, the record names no
// account: no start will close it, and what it holds lapses as another computer's does. Once the
// record is in, the lock files of the copies that have ended go.
void writeLoginRecord(Conn& conn, const QDateTime& loginMoment)
{
    SessionValues& s = session();
    const QString database = databaseIdentity(conn);
    Transaction transaction(conn);
    auto gone = closeAbandonedLogIns(conn, database, s.CurrentEmployeeCode);
    // The first value is the station's own guess; the database assigns the number.
    Recordset login = conn.proc(QStringLiteral("Patient_Data..SP_Adm_UserLogin"),
                                {GetNextLogSequence().toString(), s.CurrentEmployeeCode, s.LogRemarks,
                                 SqlDate::bind(loginMoment), workstationName(), workstationAccount(), workstationMachine()});
    const int sequence = login.integer(QStringLiteral("LogSequence"));
    auto own = logInLock(database, sequence);
    if (!own->tryLock())
        conn.execute(QStringLiteral("UPDATE Patient_Data.tbAdm_UserLogin SET WorkstationAccount = NULL WHERE LogSequence = ?"),
                     {sequence});
    transaction.commit();
    s.LogSequence = sequence;
    s.LogInLock = std::move(own);
    conn.setLogSequence(s.LogSequence);
    gone.clear();
    removeEndedCopiesLocks();
}

void showSplash(frmWelcom& splash)
{
    splash.Show(false);
    // Drawn now: the start goes on without returning to the event loop.
    splash.repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString errorText(const std::exception& error)
{
    if (const auto* db = dynamic_cast<const DbError*>(&error))
        return db->description();
    return QString::fromLocal8Bit(error.what());
}

} // namespace

int RunProgram(const StartupOptions& options)
{
    OneLineBoxes::install();
    const auto end = qScopeGuard(EndSession);
    if (!Main(options))
        return 0;
    // The session ends when the clerk has closed the main window.
    QObject::connect(&options.mainWindow(), &QDialog::finished, qApp, &QCoreApplication::quit);
    return QCoreApplication::exec();
}

void EndSession()
{
    FormBase::releaseAll();
    resetSession();
    setPrompt(nullptr);
}

QString programTitle()
{
    return QStringLiteral("KORVIS - Admission System") + QStringLiteral(" v.") + QStringLiteral(KORVIS_VERSION);
}

QString GetServerName(const QString& ConnectionString)
{
    const qsizetype at = ConnectionString.indexOf(QLatin1String("Server"), 0, Qt::CaseInsensitive);
    // "Server=" is skipped; without a server entry the name is read from the seventh
    // character on, as it always was.
    const QString rest = ConnectionString.mid(at < 0 ? 6 : at + 7);
    const qsizetype end = rest.indexOf(QLatin1Char(';'));
    return end < 0 ? rest : rest.left(end);
}

QVariant GetNextLogSequence()
{
    if (!session().conn)
        throw DbError(QStringLiteral("There is no database connection."));
    Recordset rs = sessionConnection().query(
        QStringLiteral("SELECT MAX(LogSequence) + 1 AS LogSequence FROM Patient_Data.tbAdm_UserLogin"));
    return rs.isEmpty() ? QVariant() : rs.value(QStringLiteral("LogSequence"));
}

QString workstationName()
{
    return QSysInfo::machineHostName();
}

QString workstationMachine()
{
    return QString::fromLatin1(QSysInfo::machineUniqueId()).trimmed();
}

QString workstationAccount()
{
    return QString::number(::getuid());
}

QString abandonedLogInRemark()
{
    return QStringLiteral(" Closed at the next log-in on this workstation: the program had ended without logging out.");
}

bool anotherCopyIsRunning()
{
    static ProcessLock lock([] {
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        const QString folder = runtime.isEmpty() ? ProcessLock::userFolder() : runtime;
        return QDir(folder).filePath(QStringLiteral("korvis-admission-%1.lock").arg(workstationAccount()));
    }());
    return !lock.tryLock();
}

bool Main(const StartupOptions& options)
{
    SessionValues& s = session();
    frmWelcom* splash = nullptr;
    auto closeSplash = [&splash]() {
        if (splash)
            splash->Unload();
    };
    try {
        s.CurrentUser = std::make_unique<clsCurrentUser>(QString());
        s.CodeSearch = std::make_unique<clsCodeSearch>();
        s.PatientSearch = std::make_unique<clsPatientSearch>();
        s.BillingClass = std::make_unique<clsBilling>();
        if (options.connection)
            s.CurrentUser->setConnectionSettings(*options.connection, options.seedDemoOnFirstStart);
        s.CurrentUser->PasswordDeptCode = QStringLiteral("1");

        const bool anotherCopy = options.anotherCopyRunning ? options.anotherCopyRunning() : anotherCopyIsRunning();
        if (anotherCopy) {
            MsgBox(QStringLiteral("Program is already Loaded!"), vbOKOnly);
            return false;
        }

        s.CurrentUser->ShowMain();
        s.LogRemarks = QStringLiteral("LogIn:");
        if (!s.CurrentUser->Connected()) {
            // No error is pending after a cancelled log-in: the box is empty, as it always was.
            MsgBox(QString(), vbOKOnly);
            return false;
        }

        s.KorvisClass = std::make_unique<clsKORVIS>();
        s.KorvisClass->KorvisUser = s.CurrentUser.get();
        s.KorvisClass->exepath = QCoreApplication::applicationDirPath();
        s.CurrentEmployeeCode = s.CurrentUser->EmployeeCode();
        s.conn = s.CurrentUser->sqlconnection();
        Conn& conn = sessionConnection();
        // The server's clock dates the log-out, and every other moment of the clerks' work, so it
        // dates the log-in too: a workstation clock ahead, or in another zone, would otherwise
        // record a session that ends before it began.
        const QDateTime loginMoment = conn.serverNow();
        s.LoginTime = QLocale::system().toString(loginMoment, QLocale::ShortFormat);

        splash = &FormBase::shared<frmWelcom>();
        showSplash(*splash);

        conn.setCommandTimeout(120);
        s.ConnectionServerName = GetServerName(conn.ConnectionString());
        readHospitalRecord(conn);
        setUpCodeSearch(conn);
        writeLoginRecord(conn, loginMoment);

        LoadHospitalSettings();
        LoadAdmittingSetup();
        LoadReportSetup();
        LoadSeaFarerSetting();
        s.LogbookReportFlag = false;

        s.ConnectionString = conn.ConnectionString();
        const bool patientSearchConnected =
            options.connectPatientSearch
                ? options.connectPatientSearch(s.ConnectionString, s.MTSServerName)
                : s.PatientSearch->InitConnection(&conn, s.ConnectionString, s.MTSServerName);
        if (!patientSearchConnected) {
            closeSplash();
            MsgBox(QStringLiteral("The patient search could not connect to the databases (%1). "
                                  "The program will close.")
                       .arg(s.ConnectionServerName),
                   vbCritical);
            return false;
        }
        s.PatientClass = s.PatientSearch->patientclass();
        s.Admission = s.PatientSearch->Admission();
        // The admissions and rooms this session holds are held in the name of this workstation and login.
        if (s.Admission)
            s.Admission->setStation(workstationName(), s.CurrentEmployeeCode, s.LogSequence);
        if (s.PatientClass)
            s.PatientClass->clsRoom().setStation({workstationName(), s.CurrentEmployeeCode, s.LogSequence});
        s.BillingClass->InitConnection(s.ConnectionString);

        FormBase& mainWindow = options.mainWindow();
        mainWindow.Load();
        // The main window tells the clerk itself when its loading fails.
        if (!mainWindow.isLoaded()) {
            closeSplash();
            return false;
        }
        closeSplash();
        mainWindow.Show(false);
        return true;
    } catch (const std::exception& error) {
        closeSplash();
        MsgBox(errorText(error), vbOKOnly);
        return false;
    }
}
