/*
 * Tests the main window's Birth Certificate command, which acts on the admission highlighted in
 * the patient list. Each test starts from a fresh session built in init: a temporary settings
 * home, a test database, a clerk holding right 11, an admission object for STATION-1 and a
 * patient-class object, all hung on the global session. cleanup takes these down in reverse order.
 * Tests enable and trigger the menu action directly and script the message boxes with
 * ScriptedPrompt. A second connection acting as STATION-2 checks who holds the admission at each
 * point.
 */
#include "AdmissionFixture.h"
#include "LoggedInUser.h"
#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "core/HandOver.h"
#include "core/Session.h"
#include "mainwindow/PatientListModel.h"
#include "mainwindow/frmMainNew.h"
#include "platform/components/clsAdmission.h"
#include "platform/components/clsPatientClass.h"
#include "reports/frmBirthCertificate.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_mainwindowbirthcertificate {

namespace {

using namespace AdmissionFixture;

// The clerk's employee code, used for the session user, the station and the rights row alike.
const QString Clerk = QStringLiteral("CLERK1");

// Makes current the patient-list row whose column 1 text, trimmed, equals key; if several rows
// match, the last one stays current.
void highlight(frmMainNew& w, const QString& key)
{
    for (int row = 0; row < w.listModel().rowCount(); ++row)
        if (w.listModel().text(row, 1).trimmed() == key)
            w.grdPatient->setCurrentIndex(w.listModel().index(row, 1));
    // Reading the current row back fails the test when no row matched, instead of leaving an
    // earlier selection silently in place.
    QCOMPARE(w.listModel().text(w.grdPatient->currentIndex().row(), 1).trimmed(), key);
}

} // namespace

// The main window's Birth Certificate command on the highlighted admission.
class tst_MainWindowBirthCertificate : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    // Owned here and destroyed last in cleanup, after everything that uses its connection.
    std::unique_ptr<TestDatabase> db;
    // The session keeps only raw pointers to this and factory, so cleanup clears those pointers
    // before resetting the objects.
    std::unique_ptr<clsAdmission> admission;
    std::unique_ptr<clsPatientClass> factory;

private Q_SLOTS:
    // Test mode sends QStandardPaths to test locations for the whole run.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        // Cleared first so no session state from an earlier test function carries over.
        resetSession();
        home = std::make_unique<QTemporaryDir>();
        // Both native and INI user-scope settings go to the temporary directory, so anything the
        // forms write through QSettings is discarded with it.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home->path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home->path());
        db = std::make_unique<TestDatabase>();
        session().conn = &db->conn();
        session().CurrentEmployeeCode = Clerk;
        session().CurrentUser = std::make_unique<LoggedInUser>(db->conn(), Clerk);
        // Log sequence 3 is the same one given to setStation below, so the session and the station
        // object describe one log-in.
        session().LogSequence = 3;
        admission = std::make_unique<clsAdmission>(db->conn());
        admission->setStation(QStringLiteral("STATION-1"), Clerk, 3);
        session().Admission = admission.get();
        factory = std::make_unique<clsPatientClass>(db->conn());
        session().PatientClass = factory.get();
        // Seeds the fixture rows; every test highlights the NewbornIDNum admission among them.
        insertAll(db->conn());
        // Rights are a pipe-separated list of codes; this grants the clerk only right 11.
        db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
                           {Clerk, QStringLiteral("|11")});
    }
    void cleanup()
    {
        // Shared forms are released before the session pointers are cleared and the objects they
        // may refer to are destroyed.
        FormBase::releaseAll();
        session().Admission = nullptr;
        session().PatientClass = nullptr;
        admission.reset();
        factory.reset();
        resetSession();
        db.reset();
        home.reset();
    }

    // The refusals come before the window; an admitted newborn opens it, beside the main window.
    void command_data()
    {
        // situation picks the change made after the list is read, an empty message means no prompt
        // is expected, and style is the prompt's buttons and icon flags combined.
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("saveAllowed");
        QTest::newRow("admitted newborn") << "newborn" << "" << 0 << true << true;
        // The "pediatrics" situation moves the admission to service 14, which the command refuses
        // as not a newborn.
        QTest::newRow("service 14") << "pediatrics" << "This option is allowed only for newborn babies!"
                                    << int(vbOKOnly | vbInformation) << false << false;
        QTest::newRow("discharged") << "discharged" << "This patient is already discharged. Cannot edit this record..."
                                    << int(vbOKOnly | vbCritical) << false << false;
        // The refusal names the holder after a blank line, here the STATION-2 object opened in the
        // test.
        QTest::newRow("held by another station")
            << "held"
            << "Unable to load admission. It may be exclusively in use by another station! Please try again later...\n\n"
               "In use at STATION-2."
            << int(vbOKOnly | vbCritical) << false << false;
    }
    void command()
    {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        QFETCH(int, style);
        QFETCH(bool, opened);
        QFETCH(bool, saveAllowed);
        // shared returns the single shared instance of the form type, so later lookups in the test
        // see the same window.
        frmMainNew& w = FormBase::shared<frmMainNew>();
        w.Load();
        // Highlighting comes before the database edits below, so the list still shows the
        // unchanged admission.
        highlight(w, NewbornIDNum);
        // Changed after the list was read: the command looks at the admission itself.
        if (situation == QLatin1String("pediatrics"))
            db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET ServiceID = '14' WHERE IDNum = ?"), {NewbornIDNum});
        if (situation == QLatin1String("discharged"))
            db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = ? WHERE IDNum = ?"),
                               {SqlDate::bind(QDateTime(QDate(2024, 5, 3), QTime(10, 0))), NewbornIDNum});
        // A separate connection and admission object acting as STATION-2 with CLERK2 and log
        // sequence 9; its OpenAdmission reports whether the admission is free.
        std::unique_ptr<Conn> other = db->openAnother();
        clsAdmission otherStation(*other);
        otherStation.setStation(QStringLiteral("STATION-2"), QStringLiteral("CLERK2"), 9);
        QString hospNum;
        if (situation == QLatin1String("held"))
            QVERIFY(otherStation.OpenAdmission(NewbornIDNum, hospNum));
        ScriptedPrompt script;
        if (!message.isEmpty())
            script.expectMessage(message, vbOK);
        QAction* item = w.menuItem(QStringLiteral("mnuBirthCertificate"));
        // Hidden and disabled in the delivered menu; the command runs for a holder of right 11.
        QVERIFY(!item->isVisible());
        item->setEnabled(true);

        item->trigger();

        script.verify();
        if (!message.isEmpty()) {
            // Buttons and icon are stored apart, so they are OR-ed to match the style column; the
            // message has no title.
            QCOMPARE(script.shown().at(0).buttons | script.shown().at(0).icon, style);
            QCOMPARE(script.shown().at(0).title, QString());
        }
        // The handed-over ID is set in every row, refusals included.
        QCOMPARE(handOver().CurrentIDNum, NewbornIDNum);
        frmBirthCertificate& form = FormBase::shared<frmBirthCertificate>();
        // isLoaded matches opened: only the admitted newborn row loads the form.
        QCOMPARE(form.isLoaded(), opened);
        if (!opened)
            return;
        QVERIFY(form.isVisible());
        // The form is modeless, so the main window stays usable beside it.
        QVERIFY(!form.isModal());
        QCOMPARE(form.txtIDNum->text(), NewbornIDNum);
        // The hospital number is filled in only when saving is allowed; otherwise the field stays
        // empty.
        QCOMPARE(form.txtHospNum->text(), saveAllowed ? NewbornHospNum : QString());
        QCOMPARE(form.cmdOptions[0].isEnabled(), saveAllowed);
        if (saveAllowed) {
            // The window holds the admission while it is open.
            QVERIFY(!otherStation.OpenAdmission(NewbornIDNum, hospNum));
            form.close();
            QVERIFY(otherStation.OpenAdmission(NewbornIDNum, hospNum));
        }
    }

    // While the window is open, a main-window command of the same log-in on the same admission
    // finds it in use and, ending, cannot give the window's hold back: another station still
    // cannot take the admission, and the certificate's Save/Print stores it.
    void sameLogInsCommandLeavesTheHold_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("View Patient Info") << "mnuAdmissionViewPxInfo";
        QTest::newRow("Edit Patient Info") << "mnuAdmissionEdit";
    }
    void sameLogInsCommandLeavesTheHold()
    {
        QFETCH(QString, command);
        session().CompanyName = QStringLiteral("TEST HOSPITAL");
        // Edit Patient Info (3) and View Patient Info (8) beside the certificate (11).
        db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbAdmUserRights SET EmployeeRights = '|3|8|11' WHERE EmployeeID = ?"),
                           {Clerk});
        frmMainNew& w = FormBase::shared<frmMainNew>();
        w.Load();
        highlight(w, NewbornIDNum);
        // The certificate form is opened first, and its hold on the admission is the situation
        // under test.
        w.menuItem(QStringLiteral("mnuBirthCertificate"))->setEnabled(true);
        w.menuItem(QStringLiteral("mnuBirthCertificate"))->trigger();
        frmBirthCertificate& form = FormBase::shared<frmBirthCertificate>();
        QVERIFY(form.isVisible());

        ScriptedPrompt script;
        // Only the start of the text is scripted; the holder part is checked separately below.
        script.expectMessage(QStringLiteral("Unable to load admission."), vbOK);
        QAction* item = w.menuItem(command);
        // The second command's item is made visible and enabled so it can be triggered directly.
        item->setVisible(true);
        item->setEnabled(true);
        item->trigger();
        script.verify();
        // The holder named is this same station, tagged with the certificate form's name.
        QVERIFY2(script.shown().at(0).text.endsWith(QStringLiteral("\n\nIn use at STATION-1 (Birth Certificate).")),
                 qPrintable(script.shown().at(0).text));
        // The refused command leaves the shared admission object with no admission loaded, while
        // the form's hold stays in place.
        QVERIFY(admission->IDNumber.isEmpty());

        std::unique_ptr<Conn> other = db->openAnother();
        clsAdmission otherStation(*other);
        otherStation.setStation(QStringLiteral("STATION-2"), QStringLiteral("CLERK2"), 9);
        QString hospNum;
        // STATION-2 is still refused, and the holder it reports is the certificate form at
        // STATION-1.
        QVERIFY(!otherStation.OpenAdmission(NewbornIDNum, hospNum));
        QCOMPARE(otherStation.HeldByStation, QStringLiteral("STATION-1 (Birth Certificate)"));

        form.txtMLastName->setText(QStringLiteral("LOPEZ"));
        // Save/Print opens the report viewer modally; the script closes it so the click can
        // return.
        script.onModal(QStringLiteral("frmReportViewer"), [](QDialog& viewer) { viewer.close(); });
        form.cmdOptions[0].click();
        script.verify();
        // The mother's last name typed into the form is stored under the newborn's hospital
        // number.
        QCOMPARE(db->conn()
                     .query(QStringLiteral("SELECT MotherLastName FROM Patient_Data.tbAdmBirthCertificate WHERE HospNum = ?"),
                            {NewbornHospNum})
                     .text(QStringLiteral("MotherLastName")),
                 QStringLiteral("LOPEZ"));
        // After Save/Print the form is unloaded and the admission is free for STATION-2.
        QVERIFY(!form.isLoaded());
        QVERIFY(otherStation.OpenAdmission(NewbornIDNum, hospNum));
    }

    // A failing database read shows its description alone, and no window opens.
    void databaseErrorIsShown()
    {
        frmMainNew& w = FormBase::shared<frmMainNew>();
        w.Load();
        highlight(w, NewbornIDNum);
        // Renaming the column makes any read of ServiceID fail inside the command.
        db->conn().execute(QStringLiteral("ALTER TABLE Patient_Data.tbPatient RENAME COLUMN ServiceID TO ServiceCode"));
        ScriptedPrompt script;
        // Whatever message appears is answered with OK; its contents are checked below.
        script.answer(vbOK);

        QAction* item = w.menuItem(QStringLiteral("mnuBirthCertificate"));
        item->setEnabled(true);
        item->trigger();

        script.verify();
        // The error shows as a plain OK box with no icon and no title, and its text names the
        // missing column.
        QCOMPARE(script.shown().at(0).buttons, int(vbOKOnly));
        QCOMPARE(script.shown().at(0).icon, 0);
        QCOMPARE(script.shown().at(0).title, QString());
        QVERIFY(script.shown().at(0).text.contains(QStringLiteral("ServiceID"), Qt::CaseInsensitive));
        QVERIFY(!FormBase::shared<frmBirthCertificate>().isLoaded());
    }
};

} // namespace tst_mainwindowbirthcertificate

KORVIS_TEST_MAIN(tst_mainwindowbirthcertificate::tst_MainWindowBirthCertificate)
#include "tst_mainwindowbirthcertificate.moc"
