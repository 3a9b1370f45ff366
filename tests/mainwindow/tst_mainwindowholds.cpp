#include "MainWindowSession.h"
#include "ScriptedPrompt.h"
#include "platform/suite/Suite.h"
#include "core/SiteSettings.h"
#include "mainwindow/frmMainNew.h"
#include "platform/components/clsAdmission.h"
#include "rooms/frmRoomTransfer.h"

#include <QAction>
#include <QDialog>
#include <QtTest>

namespace {

const QDateTime Now(QDate(2024, 5, 3), QTime(10, 15));
const QString SureToRevoke = QStringLiteral("Are you sure you want to revoke this admission.");

// Queues what the clerk answers while the command runs.
using Script = std::function<void(MainWindowSession&)>;

// One ward room with DELA CRUZ, JUAN confined in A1 since two hours ago.
void seedWard(Conn& conn)
{
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES (?, ?)"),
               {{"1", "MEDICAL WARD"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoService (ServiceID, Service) VALUES (?, ?)"), {{"1", "MEDICINE"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, RoomRate, BedCapacity, BedsLeft, "
                                    "RoomStatus, Remarks) VALUES (?, '1', 800, 4, 3, 'A', '')"),
               {{"101"}});
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) "
                                    "VALUES (?, ?, ?, ?, 'M')"),
               {{"H1", "DELA CRUZ", "JUAN", "SANTOS"}});
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, RoomID, ServiceID) "
                                    "VALUES (?, ?, ?, '101', '1')"),
               {{"A1", "H1", SqlDate::bind(Now.addSecs(-7200))}});
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, CreditLine) VALUES (?, 0, 5000)"),
               {{"A1"}});
}

// A window of the command, closed as it opens.
std::function<void(QDialog&)> closing()
{
    return [](QDialog& window) { window.reject(); };
}

} // namespace

Q_DECLARE_METATYPE(Script)

// Every main-window command that opens the highlighted admission gives it back when it ends,
// however it ends: another station can open the admission at once.
class tst_MainWindowHolds : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowSession> db;

private Q_SLOTS:
    void init() { db = std::make_unique<MainWindowSession>(QStringLiteral("|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19"), Now); }
    void cleanup() { db.reset(); }

    void commandGivesTheAdmissionBack_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<Script>("script");
        const auto message = [](const QString& text, int answer) {
            return Script([=](MainWindowSession& s) { s.prompts().expectMessage(text, answer); });
        };
        const auto viewed = [](const QString& question) {
            return Script([=](MainWindowSession& s) {
                s.prompts().expectMessage(question, vbNo).onModal(QStringLiteral("frmReportViewer"), closing());
            });
        };
        const auto window = [](const QString& name) {
            return Script([=](MainWindowSession& s) { s.prompts().onModal(name, closing()); });
        };
        const struct
        {
            const char* command;
            const char* document;
        } papers[] = {{"mnuAdmissionDataSheet", "Data Sheet"},
                      {"mnuPrintNameTag", "Name Tag"},
                      {"mnuDischargeSummary", "Discharge Summary"},
                      {"mnuCertification", "Certification"}};
        for (const auto& paper : papers) {
            const QString question = QStringLiteral("Select [YES] to print or [No] to view Patient's %1.").arg(QLatin1String(paper.document));
            QTest::addRow("%s, cancelled", paper.document) << paper.command << message(question, vbCancel);
            QTest::addRow("%s, viewed", paper.document) << paper.command << viewed(question);
        }
        QTest::newRow("discharge, not billed")
            << "mnuAdmissionDischarge"
            << message(QStringLiteral(" is not yet billed. Please refer to credit and collection"), vbOK);
        QTest::newRow("discharge, window closed") << "mnuAdmissionDischarge" << Script([](MainWindowSession& s) {
            siteSettings().AllowDischargewithoutBillingDate = true;
            s.prompts().onModal(QStringLiteral("frmDischarge"), closing());
        });
        QTest::newRow("revoke admission, answered No") << "mnuAdmissionRevokeAdm" << Script([](MainWindowSession& s) {
            s.prompts().answerInput(QStringLiteral("WRONG PATIENT")).expectMessage(SureToRevoke, vbNo);
        });
        QTest::newRow("revoke admission, revoked") << "mnuAdmissionRevokeAdm" << Script([](MainWindowSession& s) {
            s.prompts().answerInput(QStringLiteral("WRONG PATIENT")).expectMessage(SureToRevoke, vbYes);
            s.confirmPassword(MainWindowSession::Password);
            s.prompts().expectMessage(QStringLiteral("Admission successfully revoked..."), vbOK);
        });
        QTest::newRow("revoke discharge of a confined patient") << "mnuAdmissionRevokeDcr" << Script([](MainWindowSession&) {});
        QTest::newRow("discharge order, closed") << "mnuDischargeOrder" << window(QStringLiteral("frmHBPS"));
        QTest::newRow("patient information, closed") << "mnuAdmissionViewPxInfo" << window(QStringLiteral("frmPatientInfo"));
        QTest::newRow("transfer, the window open") << "mnuAdmissionTransfer" << Script([](MainWindowSession&) {});
    }
    void commandGivesTheAdmissionBack()
    {
        QFETCH(QString, command);
        QFETCH(Script, script);
        seedWard(db->conn());
        frmMainNew& w = db->loadWindow(QStringLiteral("A1"));
        script(*db);
        QAction* action = w.menuItem(command);
        QVERIFY2(action, qPrintable(command));
        action->setVisible(true);
        action->setEnabled(true);
        action->trigger();
        db->prompts().verify();

        QVERIFY(db->admission().IDNumber.isEmpty());
        QCOMPARE(db->conn()
                     .query(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmRecordLock WHERE Workstation = 'STATION-1'"))
                     .integer(QStringLiteral("N")),
                 0);
        // The room transfer's own window holds the admission for itself until it closes.
        FormBase::shared<frmRoomTransfer>().Unload();
        auto second = db->openAnother();
        clsAdmission station2(*second);
        station2.setStation(QStringLiteral("STATION-2"), QStringLiteral("CLERK2"), 2);
        QString hospNum;
        const bool revoked = db->conn().query(QStringLiteral("SELECT IDNum FROM Patient_Data.tbPatient")).isEmpty();
        QCOMPARE(station2.OpenAdmission(QStringLiteral("A1"), hospNum), !revoked);
    }

    // A command refused for an admission that another log-in holds names the holder: another
    // computer by its name, another log-in on this computer by its clerk as well.
    void refusalNamesTheHolder_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("holder");
        const QString listRefusal =
            QStringLiteral("Unable to load admission. It may be exclusively in use by another station! Please try again later...");
        QTest::newRow("patient information, another computer")
            << "mnuAdmissionViewPxInfo" << "STATION-2" << listRefusal << "STATION-2";
        QTest::newRow("patient information, another log-in here")
            << "mnuAdmissionViewPxInfo" << "STATION-1" << listRefusal << "STATION-1 (CLERK2)";
    }
    void refusalNamesTheHolder()
    {
        QFETCH(QString, command);
        QFETCH(QString, station);
        QFETCH(QString, refusal);
        QFETCH(QString, holder);
        seedWard(db->conn());
        auto second = db->openAnother();
        clsAdmission other(*second);
        other.setStation(station, QStringLiteral("CLERK2"), 2);
        QString hospNum;
        QVERIFY(other.OpenAdmission(QStringLiteral("A1"), hospNum));
        frmMainNew& w = db->loadWindow(QStringLiteral("A1"));
        db->prompts().expectMessage(refusal, vbOK);
        QAction* action = w.menuItem(command);
        action->setVisible(true);
        action->setEnabled(true);
        action->trigger();
        db->prompts().verify();

        QCOMPARE(db->prompts().shown().last().text, refusal + QStringLiteral("\n\nIn use at %1.").arg(holder));
        QCOMPARE(other.IDNumber, QStringLiteral("A1"));
    }
};

QTEST_MAIN(tst_MainWindowHolds)
#include "tst_mainwindowholds.moc"
