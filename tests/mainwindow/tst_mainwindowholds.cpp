/*
 * Qt Test cases check how main-window commands treat an admission's record lock in
 * Patient_Data.tbAdmRecordLock: whether they release it however they end, whether they refuse to
 * open an admission another log-in holds, and whether a save that lost its hold between load and
 * save writes nothing. init builds a fresh MainWindowSession for each test, and each test seeds
 * either one ward (seedWard) or the demo data (seedDemo). A test queues the clerk's scripted
 * answers on prompts(), drives a menu, toolbar, key or list road, then calls prompts().verify().
 * admissionRows renders the admission's rows as text so before and after snapshots can be
 * compared, and lockHolder reads the lock's workstation. A second clsAdmission on its own
 * connection acts as STATION-2, and takeAway moves the server clock six minutes ahead before that
 * station opens the admission.
 */
#include "FormDriving.h"
#include "LoggedInUser.h"
#include "MainWindowSession.h"
#include "ScriptedPrompt.h"
#include "TestMain.h"
#include "admission/entry/frmER_Communication.h"
#include "admission/intake/frmAdmitPatient.h"
#include "admission/intake/frmIDCardSearch.h"
#include "admission/intake/frmMasterSearch.h"
#include "admission/intake/frmNicuAdmittingCommunication.h"
#include "core/HandOver.h"
#include "core/SiteSettings.h"
#include "mainwindow/frmMainNew.h"
#include "platform/Clock.h"
#include "platform/components/clsAdmission.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/suite/PasswordHash.h"
#include "platform/suite/Suite.h"
#include "platform/ui/OptionButtons.h"
#include "rooms/frmDischarge.h"
#include "rooms/frmHBPS.h"
#include "rooms/frmRoomTransfer.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtTest>

namespace tst_mainwindowholds {

namespace {

// Fixed reading passed to MainWindowSession in init and used by seedWard for the admission date,
// so seeded times do not depend on when the test runs.
const QDateTime Now(QDate(2024, 5, 3), QTime(10, 15));
// Confirmation text that both revoke-admission scripts expect, once answered No and once Yes.
const QString SureToRevoke = QStringLiteral("Are you sure you want to revoke this admission.");

// Queues what the clerk answers while the command runs.
using Script = std::function<void(MainWindowSession&)>;

// One ward room with DELA CRUZ, JUAN confined in A1 since two hours ago.
void seedWard(Conn& conn)
{
    // The station, service and room that the admission row refers to by ID '1' and '101'.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES (?, ?)"),
               {{"1", "MEDICAL WARD"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoService (ServiceID, Service) VALUES (?, ?)"), {{"1", "MEDICINE"}});
    // Only RoomID is bound; rate, capacity (4 beds, 3 left), status and remarks are fixed in the
    // SQL text.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, RoomRate, BedCapacity, BedsLeft, "
                                    "RoomStatus, Remarks) VALUES (?, '1', 800, 4, 3, 'A', '')"),
               {{"101"}});
    // Patient master row H1, which tbPatient below links to through HospNum.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) "
                                    "VALUES (?, ?, ?, ?, 'M')"),
               {{"H1", "DELA CRUZ", "JUAN", "SANTOS"}});
    // AdmDate is Now minus 7200 seconds: 10:15 minus two hours gives 08:15 on the same day.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, RoomID, ServiceID) "
                                    "VALUES (?, ?, ?, '101', '1')"),
               {{"A1", "H1", SqlDate::bind(Now.addSecs(-7200))}});
    // Second admission row keyed by the same IDNum A1, with a credit line of 5000.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, CreditLine) VALUES (?, 0, 5000)"),
               {{"A1"}});
}

// A window of the command, closed as it opens.
std::function<void(QDialog&)> closing()
{
    // reject() ends the modal as cancelled, so the command goes on down its path for a window
    // closed without acting.
    return [](QDialog& window) { window.reject(); };
}

// Load refusal; the tests compare it with the holder appended as "\n\nIn use at STATION-2.".
const QString LoadRefused = QStringLiteral(
    "Unable to load admission. Patient's record is exclusively in use by another station! Please try again later...");
// Refusal expected when the admission is opened from the main list; refusalNamesTheHolder_data
// builds the same text locally.
const QString ListRefused =
    QStringLiteral("Unable to load admission. It may be exclusively in use by another station! Please try again later...");
// Save refusal while another station still holds the lock; saveRefusal appends that station's
// name.
const QString SaveRefused = QStringLiteral(
    "Unable to save. Patient's record is exclusively in use by another station! Nothing was saved; please open the record "
    "again later...");
// Save refusal once the other station has given the lock up again, so there is no holder to name.
const QString HoldLapsed = QStringLiteral(
    "Unable to save. This station's hold on the patient's record has lapsed. Nothing was saved; please open the record "
    "again...");

// What a save tells once its admission was taken over: the station holding it, or, given up
// since, that this station's hold has lapsed.
QString saveRefusal(bool givenUp)
{
    // Example: givenUp true gives HoldLapsed alone; false gives SaveRefused followed by "\n\nIn
    // use at STATION-2.", since only then does STATION-2 still hold the lock.
    return givenUp ? HoldLapsed : SaveRefused + QStringLiteral("\n\nIn use at STATION-2.");
}

// Every row an admission's loads and saves could write, as text: the admission's own rows and
// picture, its patient's, its discharge, transfer, order and revoke records, and every room's beds.
QString admissionRows(Conn& conn, const QString& IDNum)
{
    // The admission's HospNum is read first, because the two master tables flagged byPatient are
    // keyed by it rather than by IDNum.
    const QString hospNum = conn.query(QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ?"), {IDNum})
                                .textOrEmpty(QStringLiteral("HospNum"));
    // Each entry gives a table, the key column it is filtered on, and whether the key value is
    // HospNum (true) or IDNum (false); tbAdmDischarge's column is spelled idNum and tbdbimage's is
    // IDKEY.
    const struct
    {
        const char* table;
        const char* key;
        bool byPatient;
    } tables[] = {{"Patient_Data.tbPatient", "IDNum", false},
                  {"Patient_Data.tbPatient2", "IDNum", false},
                  {"Patient_Data.tbPatientHistory", "IDNum", false},
                  {"Patient_Data.tbPatientInformant", "IDNum", false},
                  {"Patient_Data.tbPatientGuarantor", "IDNum", false},
                  {"Patient_Data.tbAdmDischarge", "idNum", false},
                  {"Patient_Data.tbAdmRoomTransfer", "IDNum", false},
                  {"Patient_Data.tbpatient_Revoke_Report", "IDNum", false},
                  {"Patient_Data.tbAdmRevokedDischarge", "IDNum", false},
                  {"Station.tbDischargeOrder", "IDNum", false},
                  {"Patient_Files.tbdbimage", "IDKEY", false},
                  {"Patient_Data.tbMaster", "HospNum", true},
                  {"Patient_Data.tbMaster2", "HospNum", true}};
    QStringList text;
    // Renders each row as "table col=value|col=value|…", one line per row, so any changed, added
    // or removed row changes the final text.
    auto add = [&text](const QString& name, const Recordset& rs) {
        for (const QVariantList& row : rs.rows()) {
            QStringList cells;
            // Columns are walked by index so each value is paired with its column name; an empty
            // recordset adds nothing.
            for (int column = 0; column < rs.columnCount(); ++column)
                cells << rs.columns().at(column) + QLatin1Char('=') + row.value(column).toString();
            text << name + QLatin1Char(' ') + cells.join(QLatin1Char('|'));
        }
    };
    // Table and key names are spliced into the SQL with arg(); only the key value is bound as a
    // parameter.
    for (const auto& t : tables)
        add(QLatin1String(t.table), conn.query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(QLatin1String(t.table), QLatin1String(t.key)),
                                              {t.byPatient ? hospNum : IDNum}));
    // Every room is listed, ordered by RoomID for a stable text, so bed counts or housekeeping
    // status changed by a discharge or transfer show up in the comparison.
    add(QStringLiteral("rooms"), conn.query(QStringLiteral("SELECT RoomID, BedsLeft, HousekeepingStatus FROM Build_File.tbCoRoom "
                                                           "ORDER BY RoomID")));
    // The newline-joined text is what the tests compare for equality before and after a road.
    return text.join(QLatin1Char('\n'));
}

// Who holds the admission now: its lock row's workstation, empty when nobody does.
QString lockHolder(Conn& conn, const QString& IDNum)
{
    // The lock row is found by Kind 'ADMISSION' and KeyValue equal to the IDNum.
    const Recordset lock = conn.query(
        QStringLiteral("SELECT Workstation FROM Patient_Data.tbAdmRecordLock WHERE Kind = 'ADMISSION' AND KeyValue = ?"), {IDNum});
    // No lock row yields an empty QString, which the tests compare against when the other station
    // has given the lock up.
    return lock.isEmpty() ? QString() : lock.text(QStringLiteral("Workstation"));
}

} // namespace

// A road to an admission or a save of it, as the test drives it in the main window.
using Road = std::function<void(MainWindowSession&, frmMainNew&)>;

// Every main-window command that opens the highlighted admission gives it back when it ends,
// however it ends: another station can open the admission at once.
class tst_MainWindowHolds : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowSession> db;
    // Connection for STATION-2, made in seedDemo; cleanup resets it after station2 and before db.
    std::unique_ptr<Conn> secondConn;
    // The other station's admission object, built on secondConn; it is reset first in cleanup
    // because it is built on that connection.
    std::unique_ptr<clsAdmission> station2;
    // Server time captured in seedDemo; both clocks start there and takeAway shifts the server
    // clock from it.
    QDateTime demoNow;

    // The first start's demo data at work: clerk ADMIN (MainWindowSession's password) at
    // STATION-1, both clocks at the server's now, and a second station on the same databases.
    void seedDemo()
    {
        Conn& conn = db->conn();
        // tbHospitalInfo is emptied before Suite::seedDemoData runs on the same connection.
        conn.execute(QStringLiteral("DELETE FROM Patient_Data.tbHospitalInfo"));
        Suite::seedDemoData(conn);
        const QString admin = QStringLiteral("ADMIN");
        // The ADMIN user's stored hash is set from MainWindowSession::Password, so the password
        // confirmations the scripts answer with that password match.
        QString clear = MainWindowSession::Password;
        conn.execute(QStringLiteral("UPDATE Patient_Data.tbAdmUsers SET PasswordHash = ? WHERE EmployeeID = ?"),
                     {PasswordHash::hash(clear), admin});
        session().CurrentEmployeeCode = admin;
        session().CurrentUser = std::make_unique<LoggedInUser>(conn, admin);
        // This session is STATION-1 with clerk ADMIN and number 1, against which STATION-2 below
        // competes.
        db->admission().setStation(QStringLiteral("STATION-1"), admin, 1);
        // The code look-ups, as the start connects them.
        session().CodeSearch = std::make_unique<clsCodeSearch>();
        // Code look-ups run on the main session's connection.
        session().CodeSearch->Connection = &conn;
        demoNow = conn.serverNow();
        // Workstation and server clocks both start at the server's own now, so hold ages are
        // measured from demoNow.
        Clock::setWorkstationNow(demoNow);
        Clock::setServerNow(demoNow);
        // A second connection to the same databases, so STATION-2 sees and writes the same lock
        // table.
        secondConn = db->openAnother();
        station2 = std::make_unique<clsAdmission>(*secondConn);
        station2->setStation(QStringLiteral("STATION-2"), QStringLiteral("CLERK2"), 2);
    }

    // The other station takes the admission over once this station's hold has lapsed, and, when
    // asked, gives it up again at once.
    void takeAway(const QString& IDNum, bool givenUp)
    {
        // Only the server clock moves, to six minutes past demoNow; the workstation clock stays at
        // demoNow.
        Clock::setServerNow(demoNow.addSecs(6 * 60));
        QString hospNum;
        // If STATION-2 cannot open the admission, QVERIFY fails the test and returns from takeAway
        // only, so the caller's steps still run.
        QVERIFY(station2->OpenAdmission(IDNum, hospNum));
        // Closing drops STATION-2's lock, so lockHolder reads empty afterwards and the save is
        // expected to report HoldLapsed.
        if (givenUp)
            station2->CloseAdmission();
    }

private Q_SLOTS:
    // The barcode pictures the admission form writes go to a folder of the test's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Each test function gets a new session at the fixed Now; the string argument is passed as it
    // stands.
    void init() { db = std::make_unique<MainWindowSession>(QStringLiteral("|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19"), Now); }
    void cleanup()
    {
        // Reverse order of building: the station, then its connection, then the main session.
        station2.reset();
        secondConn.reset();
        db.reset();
    }

    void commandGivesTheAdmissionBack_data()
    {
        // Each row names a menu action and a Script that queues the clerk's answers before the
        // action is triggered.
        QTest::addColumn<QString>("command");
        QTest::addColumn<Script>("script");
        // Builds a Script that expects one message box with the given text and answers it with the
        // given button.
        const auto message = [](const QString& text, int answer) {
            return Script([=](MainWindowSession& s) { s.prompts().expectMessage(text, answer); });
        };
        // For a print question: answers No, which views instead of printing, then closes the
        // frmReportViewer that opens.
        const auto viewed = [](const QString& question) {
            return Script([=](MainWindowSession& s) {
                s.prompts().expectMessage(question, vbNo).onModal(QStringLiteral("frmReportViewer"), closing());
            });
        };
        // Builds a Script that only closes the named modal window as soon as it opens.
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
            // Example: for the name tag this reads "Select [YES] to print or [No] to view
            // Patient's Name Tag.".
            const QString question = QStringLiteral("Select [YES] to print or [No] to view Patient's %1.").arg(QLatin1String(paper.document));
            // Each paper gets two rows: the question cancelled, and the document viewed and
            // closed.
            QTest::addRow("%s, cancelled", paper.document) << paper.command << message(question, vbCancel);
            QTest::addRow("%s, viewed", paper.document) << paper.command << viewed(question);
        }
        // Without the site setting, the discharge command is expected to stop at this billing
        // message.
        QTest::newRow("discharge, not billed")
            << "mnuAdmissionDischarge"
            << message(QStringLiteral(" is not yet billed. Please refer to credit and collection"), vbOK);
        QTest::newRow("discharge, window closed") << "mnuAdmissionDischarge" << Script([](MainWindowSession& s) {
            // The setting lets the discharge window open, and the Script closes it at once.
            siteSettings().AllowDischargewithoutBillingDate = true;
            s.prompts().onModal(QStringLiteral("frmDischarge"), closing());
        });
        QTest::newRow("revoke admission, answered No") << "mnuAdmissionRevokeAdm" << Script([](MainWindowSession& s) {
            // The revoke reason is typed into the input prompt before the confirmation question is
            // answered.
            s.prompts().answerInput(QStringLiteral("WRONG PATIENT")).expectMessage(SureToRevoke, vbNo);
        });
        QTest::newRow("revoke admission, revoked") << "mnuAdmissionRevokeAdm" << Script([](MainWindowSession& s) {
            s.prompts().answerInput(QStringLiteral("WRONG PATIENT")).expectMessage(SureToRevoke, vbYes);
            // After Yes, the revoke asks for the clerk's password, answered with the session's
            // own.
            s.confirmPassword(MainWindowSession::Password);
            s.prompts().expectMessage(QStringLiteral("Admission successfully revoked..."), vbOK);
        });
        // An empty Script: no answer is queued for this command on A1.
        QTest::newRow("revoke discharge of a confined patient") << "mnuAdmissionRevokeDcr" << Script([](MainWindowSession&) {});
        QTest::newRow("discharge order, closed") << "mnuDischargeOrder" << window(QStringLiteral("frmHBPS"));
        QTest::newRow("patient information, closed") << "mnuAdmissionViewPxInfo" << window(QStringLiteral("frmPatientInfo"));
        // Nothing is queued; the transfer window stays open and is unloaded after the checks.
        QTest::newRow("transfer, the window open") << "mnuAdmissionTransfer" << Script([](MainWindowSession&) {});
    }
    void commandGivesTheAdmissionBack()
    {
        QFETCH(QString, command);
        QFETCH(Script, script);
        seedWard(db->conn());
        // The main window is loaded with A1 highlighted.
        frmMainNew& w = db->loadWindow(QStringLiteral("A1"));
        // Answers are queued before the trigger because the prompts appear while trigger() runs.
        script(*db);
        QAction* action = w.menuItem(command);
        // Fails with the command's name if the window has no such menu item.
        QVERIFY2(action, qPrintable(command));
        // Forced visible and enabled so trigger() runs the command whatever state the window gave
        // the item.
        action->setVisible(true);
        action->setEnabled(true);
        action->trigger();
        // Checks the queued prompts against those the command showed.
        db->prompts().verify();

        // This station's admission object no longer names an admission.
        QVERIFY(db->admission().IDNumber.isEmpty());
        // No lock row is left for STATION-1 after the command.
        QCOMPARE(db->conn()
                     .query(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmRecordLock WHERE Workstation = 'STATION-1'"))
                     .integer(QStringLiteral("N")),
                 0);
        // The room transfer's own window holds the admission for itself until it closes.
        FormBase::shared<frmRoomTransfer>().Unload();
        // seedWard has no STATION-2, so a fresh second station is built here on its own
        // connection.
        auto second = db->openAnother();
        clsAdmission station2(*second);
        station2.setStation(QStringLiteral("STATION-2"), QStringLiteral("CLERK2"), 2);
        QString hospNum;
        // seedWard inserts only A1 into tbPatient, so an empty table means the revoked row ran and
        // A1 can no longer be opened.
        const bool revoked = db->conn().query(QStringLiteral("SELECT IDNum FROM Patient_Data.tbPatient")).isEmpty();
        // STATION-2 must be able to open A1 unless it was revoked, which proves nothing of this
        // station's hold remains.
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
        // Same text as ListRefused; the holder's name is appended to it in the check below.
        const QString listRefusal =
            QStringLiteral("Unable to load admission. It may be exclusively in use by another station! Please try again later...");
        QTest::newRow("patient information, another computer")
            << "mnuAdmissionViewPxInfo" << "STATION-2" << listRefusal << "STATION-2";
        // Same computer name as this session but clerk CLERK2, so the holder is expected as
        // "STATION-1 (CLERK2)".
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
        // The other log-in uses the row's station name with clerk CLERK2.
        other.setStation(station, QStringLiteral("CLERK2"), 2);
        QString hospNum;
        // The other log-in takes A1 before the main window loads it.
        QVERIFY(other.OpenAdmission(QStringLiteral("A1"), hospNum));
        frmMainNew& w = db->loadWindow(QStringLiteral("A1"));
        // The refusal is queued before the trigger and answered OK.
        db->prompts().expectMessage(refusal, vbOK);
        QAction* action = w.menuItem(command);
        action->setVisible(true);
        action->setEnabled(true);
        action->trigger();
        db->prompts().verify();

        // The last box shown must be the refusal with the holder appended.
        QCOMPARE(db->prompts().shown().last().text, refusal + QStringLiteral("\n\nIn use at %1.").arg(holder));
        // The other log-in still holds A1 after the refusal.
        QCOMPARE(other.IDNumber, QStringLiteral("A1"));
    }

    // Every road that opens an admission for the edit, or opens it at all, while another log-in
    // holds it: refused, no form left open on that admission, its rows as they were, the main
    // window's list back and the ER poller running.
    void anotherLogInsAdmissionOpensNoForm_data()
    {
        // held is the IDNum STATION-2 opens first; refusal is the expected prefix, or empty when
        // no refusal text is checked.
        QTest::addColumn<QString>("held");
        QTest::addColumn<Road>("road");
        QTest::addColumn<QString>("refusal");
        // Builds the Edit road by one of three routes: the menu item, the toolbar button, or
        // Ctrl+E.
        const auto editBy = [](const QString& route) {
            return Road([route](MainWindowSession& s, frmMainNew& w) {
                s.prompts().expectMessage(LoadRefused, vbOK);
                if (route == QLatin1String("menu")) {
                    w.menuItem(QStringLiteral("mnuAdmissionEdit"))->trigger();
                } else if (route == QLatin1String("toolbar")) {
                    w.toolbarButton(QStringLiteral("Edit Admission"))->trigger();
                } else {
                    // Ctrl+E is sent as a key click, so the window is shown, made active and its
                    // list focused first.
                    w.show();
                    QApplication::setActiveWindow(&w);
                    w.grdPatient->setFocus();
                    QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier);
                }
            });
        };
        QTest::newRow("Edit Patient Info, menu") << "10000001" << editBy(QStringLiteral("menu")) << LoadRefused;
        QTest::newRow("Edit Patient Info, toolbar") << "10000001" << editBy(QStringLiteral("toolbar")) << LoadRefused;
        QTest::newRow("Edit Patient Info, Ctrl+E") << "10000001" << editBy(QStringLiteral("Ctrl+E")) << LoadRefused;
        QTest::newRow("the list's Enter") << "10000001" << Road([](MainWindowSession& s, frmMainNew& w) {
            s.prompts().expectMessage(ListRefused, vbOK);
            w.show();
            QApplication::setActiveWindow(&w);
            w.grdPatient->setFocus();
            // Return is sent to the patient list itself, which also needs the window shown and
            // active.
            QTest::keyClick(w.grdPatient, Qt::Key_Return);
        }) << ListRefused;
        QTest::newRow("the list's double-click") << "10000001" << Road([](MainWindowSession& s, frmMainNew& w) {
            s.prompts().expectMessage(ListRefused, vbOK);
            // The double-click signal is emitted on the list's current index, so no window needs
            // to be shown.
            Q_EMIT w.grdPatient->doubleClicked(w.grdPatient->currentIndex());
        }) << ListRefused;
        // A new admission of a confined patient asks to edit his admission instead; held
        // elsewhere, it is refused before the question and no form opens, empty or not.
        // (The nursery's form is the baby's own: the clerk leaves it by Exit.)
        const auto leave = [](MainWindowSession& s, frmAdmitPatient& form) {
            s.prompts().expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), vbYes);
            form.cmdOptions[1].click();
        };
        // Runs inside the modal frmMasterSearch that mnuFileNew opens.
        QTest::newRow("master search, the confined patient") << "10000012" << Road([](MainWindowSession& s, frmMainNew& w) {
            s.prompts().onModal(QStringLiteral("frmMasterSearch"), [&s](QDialog& window) {
                auto& search = static_cast<frmMasterSearch&>(window);
                // The search is filled by last name, first option and birth date, then run with
                // the Search button.
                search.txtName[0].setText(QStringLiteral("LIM"));
                selectOption(search.Option1, 0);
                search.txtBirthDate->setText(QStringLiteral("06/19/1947"));
                search.Command1[frmMasterSearch::Search].click();
                // The admit question and the load refusal are both queued before Return picks row
                // 0 of the results.
                s.prompts().expectMessage(QStringLiteral("Are you sure that you want to admit LIM, BENJAMIN CHUA?"), vbYes);
                s.prompts().expectMessage(LoadRefused, vbOK);
                search.gridPatientList->setFocus();
                search.gridPatientList->selectRow(0);
                QTest::keyClick(search.gridPatientList, Qt::Key_Return);
            });
            // Triggering File New opens the search, whose handler above then drives it.
            w.menuItem(QStringLiteral("mnuFileNew"))->trigger();
        }) << LoadRefused;
        QTest::newRow("ID card of the confined patient") << "10000012" << Road([](MainWindowSession& s, frmMainNew&) {
            s.prompts().expectMessage(LoadRefused, vbOK);
            // A card read with no admission of the main list in hand.
            handOver().CurrentIDNum.clear();
            frmIDCardSearch& card = FormBase::shared<frmIDCardSearch>();
            card.Load();
            // The card is looked up through the shared frmIDCardSearch's own Search button after
            // Load().
            card.txtCard->setText(QStringLiteral("0000012"));
            card.cmdSearch->click();
        }) << LoadRefused;
        QTest::newRow("ER inbox, the confined patient's request") << "10000007" << Road([](MainWindowSession& s, frmMainNew& w) {
            s.prompts().onModal(QStringLiteral("frmER_Communication"), [&s](QDialog& window) {
                auto& inbox = static_cast<frmER_Communication&>(window);
                // Picks the inbox row whose first column reads "0000007"; with several matches the
                // last one stays current.
                QTreeWidget* list = inbox.lsvER_Communication;
                for (int row = 0; row < list->topLevelItemCount(); ++row)
                    if (list->topLevelItem(row)->text(0) == QLatin1String("0000007"))
                        list->setCurrentItem(list->topLevelItem(row));
                // The still-confined question is answered No before OK is clicked, and the inbox
                // is then unloaded.
                s.prompts().expectMessage(QStringLiteral("Computer record shows that this patient is still confined"), vbNo);
                inbox.cmdOK_Click();
                inbox.Unload();
            });
            // The communication button opens the ER inbox modal that the handler above drives.
            w.fbtnCommunication->trigger();
        }) << QString();
        // The road captures leave by value ([=]) because the modal handler runs after this lambda
        // has returned.
        QTest::newRow("nursery, the baby of the held mother") << "10000008" << Road([=](MainWindowSession& s, frmMainNew& w) {
            s.prompts().onModal(QStringLiteral("frmAdmitPatient"), [&s, leave](QDialog& window) {
                auto& form = static_cast<frmAdmitPatient&>(window);
                // The form opens as a new admission ("New") for the baby, not on the mother's held
                // admission.
                QVERIFY(form.NewAdmission());
                QCOMPARE(form.txtIDNum->text(), QStringLiteral("New"));
                QCOMPARE(form.txtPatientName[1].text(), QStringLiteral("BABY BOY"));
                leave(s, form);
            });
            // The NICU button loads the nursery form; its first baby row is confirmed, which opens
            // the admission form above, then the nursery is unloaded.
            w.fbtnNICUCommunication->trigger();
            auto& nursery = FormBase::shared<frmNicuAdmittingCommunication>();
            QVERIFY(nursery.isLoaded());
            nursery.gridBabies->setCurrentCell(0, 1);
            nursery.cmdConfirm->click();
            nursery.Unload();
        }) << QString();
    }
    void anotherLogInsAdmissionOpensNoForm()
    {
        QFETCH(QString, held);
        QFETCH(Road, road);
        QFETCH(QString, refusal);
        seedDemo();
        // Turned on for every road in this test.
        siteSettings().AllowShowNewMainForm = true;
        QString hospNum;
        // STATION-2 takes the admission before the snapshot and before the window loads it.
        QVERIFY(station2->OpenAdmission(held, hospNum));
        Conn& conn = db->conn();
        // Snapshot taken before the road, so the check below catches any row a refused road wrote.
        const QString before = admissionRows(conn, held);
        frmMainNew& w = db->loadWindow(held);
        road(*db, w);
        db->prompts().verify();
        // Hidden again, since the key-driven roads showed the window.
        w.hide();

        if (!refusal.isEmpty()) {
            const auto& shown = db->prompts().shown();
            // Finds the first box whose text starts with the expected refusal, which must carry
            // STATION-2 as holder.
            const auto refused = std::find_if(shown.begin(), shown.end(), [&](const auto& box) { return box.text.startsWith(refusal); });
            QVERIFY(refused != shown.end());
            QCOMPARE(refused->text, refusal + QStringLiteral("\n\nIn use at STATION-2."));
        }
        // (Asked first: the form's first making marks it open, as the old form's initializing did.)
        QVERIFY(!handOver().AdmitFormOpen);
        // No admission form is left loaded after the road.
        QVERIFY(!FormBase::shared<frmAdmitPatient>().isLoaded());
        // The main window's patient list is visible again.
        QVERIFY(!w.grdPatient->isHidden());
        // The ER communication timer is still running after the road.
        QVERIFY(w.tmrCheckCommunication->isActive());
        QCOMPARE(admissionRows(conn, held), before);
        // STATION-2 still holds the lock, and its object still names the admission.
        QCOMPARE(lockHolder(conn, held), QStringLiteral("STATION-2"));
        QCOMPARE(station2->IDNumber, held);
    }

    // Every save that writes an admission, with the admission taken away from this log-in
    // between the load and the save (its hold lapsed, another station took it over and holds it
    // or gave it up since): nothing written, and the clerk told who holds it, or that the hold has
    // lapsed, once the save's transaction is over.
    void saveWithoutItsHoldWritesNothing_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("givenUp");
        QTest::addColumn<Road>("save");
        // Button 0 is Save and 3 is Save and Print; the hold is taken away after the form has
        // loaded the admission and before the click.
        const auto admissionForm = [this](const QString& IDNum, int button, bool givenUp) {
            return Road([=, this](MainWindowSession& s, frmMainNew&) {
                s.prompts().onModal(QStringLiteral("frmAdmitPatient"), [=, this, &s](QDialog& window) {
                    auto& form = static_cast<frmAdmitPatient&>(window);
                    QCOMPARE(form.txtIDNum->text(), IDNum);
                    takeAway(IDNum, givenUp);
                    // The first doctor-type button is given the attending-physician menu item's
                    // text before the save is clicked.
                    form.cmdDrType[0].setText(form.mnuAttendingPhys->text());
                    // Queued in the order the save asks: password, senior-citizen question, then
                    // the refusal.
                    s.confirmPassword(MainWindowSession::Password);
                    s.prompts().expectMessage(QStringLiteral("Patient is Senior Citizen and ID is not entered"), vbYes);
                    s.prompts().expectMessage(saveRefusal(givenUp), vbOK);
                    form.cmdOptions[button].click();
                    // The form stays open after the refusal, so the road leaves by Exit and
                    // answers Yes.
                    s.prompts().expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), vbYes);
                    form.cmdOptions[1].click();
                });
            });
        };
        // The picture's delete button writes at once, outside the save.
        const auto pictureDelete = [this](const QString& IDNum, bool givenUp) {
            return Road([=, this](MainWindowSession& s, frmMainNew&) {
                s.prompts().onModal(QStringLiteral("frmAdmitPatient"), [=, this, &s](QDialog& window) {
                    auto& form = static_cast<frmAdmitPatient&>(window);
                    // The picture must be shown before the delete and still shown after it,
                    // because the refused delete wrote nothing.
                    QVERIFY(!form.PicFile->pixmap().isNull());
                    takeAway(IDNum, givenUp);
                    s.prompts().expectMessage(QStringLiteral("Do you want to permanently delete Image?"), vbYes);
                    s.prompts().expectMessage(saveRefusal(givenUp), vbOK);
                    form.cmdDeleteImage->click();
                    QVERIFY(!form.PicFile->pixmap().isNull());
                    s.prompts().expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), vbYes);
                    form.cmdOptions[1].click();
                });
            });
        };
        const auto discharge = [this](const QString& IDNum, bool givenUp) {
            return Road([=, this](MainWindowSession& s, frmMainNew&) {
                s.prompts().onModal(QStringLiteral("frmDischarge"), [=, this, &s](QDialog& window) {
                    auto& form = static_cast<frmDischarge&>(window);
                    takeAway(IDNum, givenUp);
                    // The third discharge option is chosen, then the password (second argument
                    // false) and the confirmation are queued before the refusal.
                    form.OptMDischarge[2].click();
                    s.confirmPassword(MainWindowSession::Password, false);
                    s.prompts().expectMessage(QStringLiteral("Are you sure you want to discharge this patient?"), vbYes);
                    s.prompts().expectMessage(saveRefusal(givenUp), vbOK);
                    form.cmdOptions[0].click();
                    // The discharge form also stays open after the refusal and is left by Exit.
                    s.prompts().expectMessage(QStringLiteral("Are you sure you want to exit w/o saving the changes done?"), vbYes);
                    form.cmdOptions[1].click();
                });
            });
        };
        // Every save road runs twice: with STATION-2 still holding the lock, and with the lock
        // given up again.
        for (const bool givenUp : {false, true}) {
            const char* const how = givenUp ? "taken over and given up" : "taken over";
            QTest::addRow("admission form, Save; %s", how)
                << "10000001" << "mnuAdmissionEdit" << givenUp << admissionForm(QStringLiteral("10000001"), 0, givenUp);
            QTest::addRow("admission form, Save and Print; %s", how)
                << "10000001" << "mnuAdmissionEdit" << givenUp << admissionForm(QStringLiteral("10000001"), 3, givenUp);
            QTest::addRow("admission form, picture delete; %s", how)
                << "10000001" << "mnuAdmissionEdit" << givenUp << pictureDelete(QStringLiteral("10000001"), givenUp);
            QTest::addRow("discharge; %s", how)
                << "10000003" << "mnuAdmissionDischarge" << givenUp << discharge(QStringLiteral("10000003"), givenUp);
            // A discharged admission, reached through the same discharge command and road.
            QTest::addRow("edit discharge; %s", how)
                << "10000014" << "mnuAdmissionDischarge" << givenUp << discharge(QStringLiteral("10000014"), givenUp);
            QTest::addRow("revoke admission; %s", how) << "10000011" << "mnuAdmissionRevokeAdm" << givenUp
                                                        << Road([this, givenUp](MainWindowSession& s, frmMainNew&) {
                                                               // No window opens between load and save here, so the
                                                               // hold is taken away through meanwhile on the
                                                               // confirmation question.
                                                               s.prompts().answerInput(QStringLiteral("WRONG PATIENT"));
                                                               s.prompts().expectMessage(SureToRevoke, vbYes).meanwhile(
                                                                   [this, givenUp] { takeAway(QStringLiteral("10000011"), givenUp); });
                                                               // The password is confirmed with true as second
                                                               // argument before the refusal box.
                                                               s.confirmPassword(MainWindowSession::Password, true);
                                                               s.prompts().expectMessage(saveRefusal(givenUp), vbOK);
                                                           });
            QTest::addRow("revoke discharge; %s", how) << "10000014" << "mnuAdmissionRevokeDcr" << givenUp
                                                        << Road([this, givenUp](MainWindowSession& s, frmMainNew&) {
                                                               // Restoring asks only the one question, so the hold
                                                               // is taken away through meanwhile on it.
                                                               s.prompts()
                                                                   .expectMessage(QStringLiteral("Are you sure you want to restore this admission?"), vbYes)
                                                                   .meanwhile([this, givenUp] { takeAway(QStringLiteral("10000014"), givenUp); });
                                                               s.prompts().expectMessage(saveRefusal(givenUp), vbOK);
                                                           });
            QTest::addRow("discharge order; %s", how) << "10000001" << "mnuDischargeOrder" << givenUp
                                                       << Road([this, givenUp](MainWindowSession& s, frmMainNew&) {
                                                              s.prompts().onModal(QStringLiteral("frmHBPS"), [this, givenUp, &s](QDialog& window) {
                                                                  auto& order = static_cast<frmHBPS&>(window);
                                                                  // Inside the order window: the first button's save
                                                                  // is refused and the window stays visible; the third
                                                                  // button then closes it.
                                                                  takeAway(QStringLiteral("10000001"), givenUp);
                                                                  s.prompts().expectMessage(saveRefusal(givenUp), vbOK);
                                                                  order.Command1[0].click();
                                                                  QVERIFY(order.isVisible());
                                                                  order.Command1[2].click();
                                                              });
                                                          });
            // The transfer window is not modal: the save is the clerk's next click on it.
            QTest::addRow("room transfer; %s", how) << "10000004" << "mnuAdmissionTransfer" << givenUp
                                                     << Road([this, givenUp](MainWindowSession& s, frmMainNew&) {
                                                            // The trigger has already loaded the shared transfer
                                                            // window; it is made active so its events reach it.
                                                            frmRoomTransfer& transfer = FormBase::shared<frmRoomTransfer>();
                                                            QVERIFY(transfer.isLoaded());
                                                            QApplication::setActiveWindow(&transfer);
                                                            // Room 201's "fully occupied" question is answered
                                                            // Yes, then Tab leaves the room field so its
                                                            // handling runs.
                                                            s.prompts().expectMessage(QStringLiteral("fully occupied"), vbYes);
                                                            transfer.txtRoom->setText(QStringLiteral("201"));
                                                            QVERIFY(leaveWithTab(transfer, transfer.txtRoom));
                                                            transfer.txtReason->setPlainText(QStringLiteral("FAMILY ASKED FOR A PRIVATE ROOM"));
                                                            // The hold is taken away only after the transfer has
                                                            // been filled in, just before the save click.
                                                            takeAway(QStringLiteral("10000004"), givenUp);
                                                            s.prompts().expectMessage(saveRefusal(givenUp), vbOK);
                                                            // Save is option 0; the window stays loaded after
                                                            // the refusal and is left through option 1 with Yes.
                                                            transfer.cmdOptions_Click(0);
                                                            QVERIFY(transfer.isLoaded());
                                                            s.prompts().expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), vbYes);
                                                            transfer.cmdOptions_Click(1);
                                                        });
        }
    }
    void saveWithoutItsHoldWritesNothing()
    {
        QFETCH(QString, held);
        QFETCH(QString, command);
        QFETCH(bool, givenUp);
        QFETCH(Road, save);
        seedDemo();
        // Set to 0 for every save road in this test.
        siteSettings().AllowRoomTransferWithPendingRequest = 0;
        Conn& conn = db->conn();
        const QString before = admissionRows(conn, held);
        frmMainNew& w = db->loadWindow(held);
        // Modal roads must be queued before the trigger, since their windows run inside it; the
        // modeless transfer is driven after the trigger returns with its window open.
        const bool modeless = command == QLatin1String("mnuAdmissionTransfer");
        if (!modeless)
            save(*db, w);
        w.menuItem(command)->trigger();
        if (modeless)
            save(*db, w);
        db->prompts().verify();

        const auto& shown = db->prompts().shown();
        const auto refused =
            std::find_if(shown.begin(), shown.end(), [](const auto& box) { return box.text.startsWith(QLatin1String("Unable to save.")); });
        QVERIFY(refused != shown.end());
        QCOMPARE(refused->text, saveRefusal(givenUp));
        // Nothing the save could write has changed.
        QCOMPARE(admissionRows(conn, held), before);
        // The lock is left with STATION-2, or with nobody once it was given up.
        QCOMPARE(lockHolder(conn, held), givenUp ? QString() : QStringLiteral("STATION-2"));
        // No admission form is left loaded after the save road.
        QVERIFY(!FormBase::shared<frmAdmitPatient>().isLoaded());
    }
};

} // namespace tst_mainwindowholds

KORVIS_TEST_MAIN(tst_mainwindowholds::tst_MainWindowHolds)
#include "tst_mainwindowholds.moc"
