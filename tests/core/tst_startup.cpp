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
#include "platform/sql/DbError.h"
#include "ScriptedPrompt.h"
#include "TestDatabase.h"

#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

namespace {

const QString clerkPassword = QStringLiteral("Kalayaan-1898");
const QDateTime workstationMoment(QDate(2026, 3, 14), QTime(8, 30, 15));
const QDateTime serverMoment(QDate(2026, 3, 14), QTime(8, 31, 0));

// Stands in for the main window: notes what start-up had done when its loading code ran.
class frmFakeMain : public FormBase
{
    Q_OBJECT
public:
    int loads = 0;
    bool splashVisibleDuringLoad = false;
    int logSequenceAtLoad = 0;
    QString clientNameAtLoad;

protected:
    void Form_Load() override
    {
        ++loads;
        splashVisibleDuringLoad = FormBase::shared<frmWelcom>().isVisible();
        logSequenceAtLoad = session().LogSequence;
        clientNameAtLoad = siteSettings().ClientName;
    }
};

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

class StartupTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    StartupOptions options;
    bool anotherCopy = false;

    Conn& conn() { return db->conn(); }

    int loginRecords()
    {
        return conn().query(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdm_UserLogin")).integer(QStringLiteral("N"));
    }

    frmFakeMain& mainWindow() { return FormBase::shared<frmFakeMain>(); }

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

        QVERIFY(Main(options));

        const SessionValues& s = session();
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(mainWindow().loads, 1);
        QVERIFY(mainWindow().splashVisibleDuringLoad);
        QVERIFY(!FormBase::shared<frmWelcom>().isVisible());
        QVERIFY(mainWindow().isVisible());
        // The login record and the settings were in place before the main window loaded.
        QVERIFY(mainWindow().logSequenceAtLoad > 0);
        QCOMPARE(mainWindow().clientNameAtLoad, QStringLiteral("SLMC"));

        QCOMPARE(s.CurrentEmployeeCode, QStringLiteral("C001"));
        QCOMPARE(s.CurrentUser->PasswordDeptCode, QStringLiteral("1"));
        QCOMPARE(s.conn, s.CurrentUser->sqlconnection());
        QCOMPARE(s.conn->CommandTimeout(), 120);
        QCOMPARE(s.LogRemarks, QStringLiteral("LogIn:"));
        QCOMPARE(s.LoginTime, QLocale::system().toString(workstationMoment, QLocale::ShortFormat));
        QCOMPARE(s.CompanyName, QStringLiteral("ST. LUKE'S HOSPITAL"));
        QCOMPARE(s.CompanyAddress, QStringLiteral("279 E. Rodriguez Sr. Ave."));
        QCOMPARE(s.CurrentDate, serverMoment);
        QCOMPARE(s.MTSServerName, QStringLiteral("APPSRV"));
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

        Recordset login = conn().query(QStringLiteral("SELECT * FROM Patient_Data.tbAdm_UserLogin"));
        QCOMPARE(login.RecordCount(), 1);
        QCOMPARE(login.integer(QStringLiteral("LogSequence")), s.LogSequence);
        QCOMPARE(login.text(QStringLiteral("EmployeeID")), QStringLiteral("C001"));
        QCOMPARE(login.text(QStringLiteral("Remarks")), QStringLiteral("LogIn:"));
        QCOMPARE(login.dateTime(QStringLiteral("LoginDate")), workstationMoment);
        QVERIFY(login.isNull(QStringLiteral("LogOutDate")));
        QCOMPARE(login.text(QStringLiteral("Workstation")), QSysInfo::machineHostName());
        QCOMPARE(login.text(QStringLiteral("WorkstationAccount")), workstationAccount());
    }

    // A copy of the program that died (killed, crashed, the power gone) left its log-in open and
    // an admission held in its name. The next start under the same account on this computer
    // closes the log-ins this clerk left there, so the admission opens at once; every other
    // log-in still holds what it holds.
    void logInLeftOpen_data()
    {
        QTest::addColumn<QString>("clerk");
        QTest::addColumn<QString>("workstation");
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("opens");
        const QString here = QSysInfo::machineHostName();
        QTest::newRow("same clerk, this computer, this account") << "C001" << here << workstationAccount() << true;
        QTest::newRow("same clerk, code in other letters") << "c001" << here << workstationAccount() << true;
        QTest::newRow("another clerk on this computer") << "C002" << here << workstationAccount() << false;
        QTest::newRow("same clerk, another account on this computer") << "C001" << here << "someone-else" << false;
        QTest::newRow("same clerk at another computer") << "C001" << "WS-B" << workstationAccount() << false;
        QTest::newRow("an older program's log-in, no account") << "C001" << here << "" << false;
    }
    void logInLeftOpen()
    {
        QFETCH(QString, clerk);
        QFETCH(QString, workstation);
        QFETCH(QString, account);
        QFETCH(bool, opens);
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName) VALUES ('H1', 'REYES')"));
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum) VALUES ('A1', 'H1')"));
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LoginDate, Remarks, "
                                      "Workstation, WorkstationAccount) VALUES (5, ?, ?, 'LogIn:', ?, ?)"),
                       {clerk, SqlDate::bind(workstationMoment.addSecs(-600)), workstation, account});
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmRecordLock (Kind, KeyValue, Workstation, LogSequence, "
                                      "EmployeeID, LockedAt, LockedAtEpoch) VALUES ('ADMISSION', 'A1', ?, 5, ?, ?, ?)"),
                       {workstation, clerk, SqlDate::bind(serverMoment), serverMoment.toSecsSinceEpoch()});
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmLogin"), logIn(QStringLiteral("C001"), clerkPassword));
        QVERIFY(Main(options));

        QString hospNum;
        QCOMPARE(session().Admission->OpenAdmission(QStringLiteral("A1"), hospNum), opens);
        const QString holder = workstation == QSysInfo::machineHostName() ? QStringLiteral("%1 (%2)").arg(workstation, clerk)
                                                                          : workstation;
        QCOMPARE(session().Admission->HeldByStation, opens ? QString() : holder);
        Recordset old = conn().query(QStringLiteral("SELECT LogOutDate, Remarks FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = 5"));
        QCOMPARE(old.isNull(QStringLiteral("LogOutDate")), !opens);
        if (opens)
            QCOMPARE(old.dateTime(QStringLiteral("LogOutDate")), serverMoment);
        QCOMPARE(old.text(QStringLiteral("Remarks")), opens ? QStringLiteral("LogIn:") + abandonedLogInRemark() : QStringLiteral("LogIn:"));
        // The session's own log-in stays open.
        Recordset own = conn().query(QStringLiteral("SELECT LogOutDate FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = ?"),
                                     {session().LogSequence});
        QVERIFY(own.isNull(QStringLiteral("LogOutDate")));
    }

    // The log-in record and the closing of the dead ones go in together: a log-in that cannot be
    // written leaves the earlier records open, as they were.
    void failedLogInRecordClosesNothing()
    {
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LoginDate, Remarks, "
                                      "Workstation, WorkstationAccount) VALUES (5, 'C001', ?, 'LogIn:', ?, ?)"),
                       {SqlDate::bind(workstationMoment.addSecs(-600)), QSysInfo::machineHostName(), workstationAccount()});
        conn().execute(QStringLiteral("DELETE FROM Patient_Data.tbAdmLoginSequence"));
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmLogin"), logIn(QStringLiteral("C001"), clerkPassword))
            .expectMessage(QStringLiteral("The login sequence counter"), vbOK);

        QVERIFY(!Main(options));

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
        QVERIFY(session().Admission->OpenAdmission(QStringLiteral("A1"), hospNum));
        Recordset lock = conn().query(QStringLiteral("SELECT Workstation, EmployeeID, LogSequence FROM Patient_Data.tbAdmRecordLock"));
        QCOMPARE(lock.text(QStringLiteral("Workstation")), QSysInfo::machineHostName());
        QCOMPARE(lock.text(QStringLiteral("EmployeeID")), QStringLiteral("C001"));
        QCOMPARE(lock.integer(QStringLiteral("LogSequence")), session().LogSequence);

        FormBase::releaseAll();
        resetSession();
        QVERIFY(conn().query(QStringLiteral("SELECT 1 AS Found FROM Patient_Data.tbAdmRecordLock")).isEmpty());
    }

    void secondCopyIsRefused()
    {
        anotherCopy = true;
        ScriptedPrompt script;
        script.expectMessage(QStringLiteral("Program is already Loaded!"), vbOK);

        QVERIFY(!Main(options));

        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.shown().first().text, QStringLiteral("Program is already Loaded!"));
        QCOMPARE(script.shown().first().buttons, int(vbOKOnly));
        QCOMPARE(script.shown().first().icon, 0);
        QVERIFY(script.shown().first().title.isEmpty());
        QVERIFY(session().CurrentUser && session().PatientSearch);
        QVERIFY(!session().CurrentUser->sqlconnection());
        QCOMPARE(loginRecords(), 0);
    }

    void cancelledLogInShowsAnEmptyMessage()
    {
        ScriptedPrompt script;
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
        QVERIFY2(program.exitStatus() == QProcess::NormalExit, program.readAllStandardError().constData());
        QCOMPARE(program.exitCode(), 0);
    }

    void missingHospitalRecordIsNamed()
    {
        conn().execute(QStringLiteral("DELETE FROM Patient_Data.tbHospitalInfo"));
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmLogin"), logIn(QStringLiteral("C001"), clerkPassword))
            .expectMessage(QStringLiteral("The hospital record is missing: Patient_Data.tbHospitalInfo has no row."), vbOK);

        QVERIFY(!Main(options));

        QCOMPARE(script.shown().last().buttons, int(vbOKOnly));
        QCOMPARE(script.shown().last().icon, 0);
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
        conn().execute(QStringLiteral("DROP TABLE Patient_Data.tbAdmReportSetup"));
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmLogin"), logIn(QStringLiteral("C001"), clerkPassword))
            .expectMessage(QString(), vbOK);

        QVERIFY(!Main(options));

        // The driver's own description, whatever the engine calls the table.
        QVERIFY(script.shown().last().text.contains(QLatin1String("tbAdmReportSetup"), Qt::CaseInsensitive));

        QVERIFY(siteSettings().AllowChangeInfo);
        QCOMPARE(mainWindow().loads, 0);
        QVERIFY(!FormBase::shared<frmWelcom>().isVisible());
    }

    void failedPatientSearchEndsTheProgram()
    {
        options.connectPatientSearch = [](QString&, QString&) { return false; };
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmLogin"), logIn(QStringLiteral("C001"), clerkPassword))
            .expectMessage(QStringLiteral("The patient search could not connect to the databases"), vbOK);

        QVERIFY(!Main(options));

        QCOMPARE(mainWindow().loads, 0);
        QVERIFY(!FormBase::shared<frmWelcom>().isVisible());
        QVERIFY(script.allAnswered());
    }

    void loginSequenceIsAssignedByTheDatabase()
    {
        auto other = db->openAnother();
        session().conn = &conn();
        QVERIFY(GetNextLogSequence().isNull());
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
        QCOMPARE(QSet<int>({1, first, second}).size(), 3);
        QCOMPARE(loginRecords(), 3);
    }

    void loginTakesTheWorkstationsGeneralDate()
    {
        const QString text = QLocale::system().toString(workstationMoment, QLocale::ShortFormat);
        Recordset rs = conn().proc(QStringLiteral("Patient_Data..SP_Adm_UserLogin"),
                                   {QString(), QStringLiteral("C001"), QStringLiteral("LogIn:"), text, QString()});
        Recordset stored = conn().query(QStringLiteral("SELECT LoginDate FROM Patient_Data.tbAdm_UserLogin"));
        QCOMPARE(stored.dateTime(QStringLiteral("LoginDate")), QLocale::system().toDateTime(text, QLocale::ShortFormat));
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
        QCOMPARE(all.size(), 2 * perStation);
        QCOMPARE(loginRecords(), 2 * perStation);
    }

    void serverName_data()
    {
        QTest::addColumn<QString>("connectionString");
        QTest::addColumn<QString>("expected");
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
        static const QRegularExpression title(QStringLiteral(R"(^KORVIS - Admission System v\.\d+\.\d+\.\d+$)"));
        QVERIFY2(title.match(programTitle()).hasMatch(), qPrintable(programTitle()));
    }

    void splashLooksAsSpecified()
    {
        frmWelcom& splash = FormBase::shared<frmWelcom>();
        QCOMPARE(splash.size(), QSize(457, 209));
        QCOMPARE(splash.picture().size(), QSize(455, 207));
        QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(splash.windowType(), Qt::SplashScreen);
        const QImage shot = splash.grab().toImage();
        const QImage picture = splash.picture().toImage();
        QCOMPARE(shot.pixelColor(456, 100), QColor(224, 224, 224));
        QCOMPARE(shot.pixelColor(200, 208), QColor(224, 224, 224));
        QCOMPARE(shot.pixelColor(455, 208), QColor(224, 224, 224));
        QCOMPARE(shot.pixelColor(10, 10), picture.pixelColor(10, 10));
        QCOMPARE(shot.pixelColor(454, 206), picture.pixelColor(454, 206));
    }

    void oneCopyPerUser()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("korvis.lock"));
        auto first = std::make_unique<InstanceLock>(path);
        QVERIFY(first->tryAcquire());
        QVERIFY(first->tryAcquire());
        InstanceLock second(path);
        QVERIFY(!second.tryAcquire());
        first.reset();
        QVERIFY(second.tryAcquire());
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
