/*
 * Prepares a clerk's session on the test database for main-window tests, drives the window, and
 * undoes the setup afterwards. The constructor sends user settings to a temporary folder and puts
 * the admission object and patient-class factory into the shared session. It then adds the clerk,
 * department, hospital and rights rows and stops both clocks. loadWindow uses highlight to find an
 * admission's row, and confirmPassword queues an answer for the next password window on the
 * scripted prompt.
 */
#include "MainWindowSession.h"

#include "ScriptedPrompt.h"
#include "TestPasswords.h"
#include "mainwindow/PatientListModel.h"
#include "mainwindow/frmMainNew.h"
#include "platform/Clock.h"
#include "platform/components/clsAdmission.h"
#include "platform/components/clsPatientClass.h"
#include "platform/components/frmUserLogin.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

// conn() belongs to the SessionDatabase base, which is built before these members, so the
// admission object and the factory can take its connection.
MainWindowSession::MainWindowSession(const QString& rights, const QDateTime& now)
    : m_settingsFolder(std::make_unique<QTemporaryDir>())
    , m_admission(std::make_unique<clsAdmission>(conn()))
    , m_factory(std::make_unique<clsPatientClass>(conn()))
    , m_prompts(std::make_unique<ScriptedPrompt>())
{
    // Both formats are redirected, so settings land in the temporary folder whichever format the
    // window code uses.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsFolder->path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsFolder->path());
    session().CurrentEmployeeCode = Clerk;
    m_admission->setStation(QStringLiteral("STATION-1"), Clerk, 1);
    session().Admission = m_admission.get();
    session().PatientClass = m_factory.get();
    // qFatal ends the whole test program, not just the current case.
    if (!connectPatientSearch())
        qFatal("The patient search did not take the test database.");
    // The stored hash is testPasswordHash(Password), so typing Password in the re-type window
    // matches this clerk.
    conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName, MiddleName, Position, "
                                  "PasswordHash, IsSupervisor, Active) VALUES (?, 'REYES', 'ANA', 'CRUZ', 'Clerk', ?, 0, 1)"),
                   {Clerk, testPasswordHash(Password)});
    conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUserDepartment (EmployeeID, DeptCode) VALUES (?, '1')"),
                   {Clerk});
    conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbHospitalInfo (Company, ClientName, PediaAgeLimit, SeaFarer) "
                                  "VALUES ('TEST HOSPITAL', 'TEST', 17, 0)"));
    conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
                   {Clerk, rights});
    Clock::setWorkstationNow(now);
    Clock::setServerNow(now);
}

MainWindowSession::~MainWindowSession()
{
    // Open forms are released before the prompt script, the session's pointers and the objects
    // behind them go, so no window is left holding a destroyed admission or factory.
    conn().setStatementTrace({});
    FormBase::releaseAll();
    m_prompts.reset();
    session().Admission = nullptr;
    session().PatientClass = nullptr;
    m_admission.reset();
    m_factory.reset();
    resetSession();
    Clock::setWorkstationNow({});
    Clock::setServerNow({});
}

frmMainNew& MainWindowSession::loadWindow(const QString& highlighted)
{
    frmMainNew& w = FormBase::shared<frmMainNew>();
    w.Load();
    // The confined list is shown first; with no admission named, the window is returned as it
    // stands.
    w.menuItem(QStringLiteral("mnuViewPatientConfined"))->trigger();
    if (highlighted.isEmpty() || highlight(w, highlighted))
        return w;
    // Today's discharges, or every admission of the patient's last name.
    w.menuItem(QStringLiteral("mnuCurrentDischarges"))->trigger();
    if (highlight(w, highlighted))
        return w;
    // textOrEmpty gives an empty search text when the IDNum has no patient, so the all-admissions
    // list is then searched unfiltered.
    w.txtSearch->setText(conn()
                             .query(QStringLiteral("SELECT m.LastName FROM Patient_Data.tbPatient p JOIN Patient_Data.tbMaster m "
                                                   "ON m.HospNum = p.HospNum WHERE p.IDNum = ?"),
                                    {highlighted})
                             .textOrEmpty(QStringLiteral("LastName")));
    w.menuItem(QStringLiteral("mnuViewPatientAll"))->trigger();
    if (!highlight(w, highlighted))
        qFatal("The admission is not in the list.");
    return w;
}

bool MainWindowSession::highlight(frmMainNew& window, const QString& IDNum)
{
    // Column 1 is compared trimmed, so a padded cell such as "12345 " matches "12345", and the
    // first matching row wins.
    for (int row = 0; row < window.listModel().rowCount(); ++row)
        if (window.listModel().text(row, 1).trimmed() == IDNum) {
            window.grdPatient->setCurrentIndex(window.listModel().index(row, 1));
            return true;
        }
    return false;
}

void MainWindowSession::confirmPassword(const QString& password, std::optional<bool> codeFixed)
{
    // The handler runs later, when the modal opens, so the password and the flag are captured by
    // value.
    m_prompts->onModal(QStringLiteral("frmValidateUser"), [password, codeFixed](QDialog& window) {
        auto& form = static_cast<frmUserLogin&>(window);
        // A mismatch records the failure and returns from this handler, so no password is typed
        // and OK is not clicked.
        if (codeFixed)
            QCOMPARE(form.txtEmployeeCode->isReadOnly(), *codeFixed);
        form.txtPassword->setText(password);
        QTest::mouseClick(form.cmdOK, Qt::LeftButton);
    });
}
