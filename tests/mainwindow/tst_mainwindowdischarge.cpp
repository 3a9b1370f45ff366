/*
 * Tests the main window's Discharge Patient, Revoke Admission and Revoke Discharge commands. init
 * gives each test a fresh MainWindowSession for a clerk with rights 4, 6 and 7 at a fixed moment,
 * and keeps its ScriptedPrompt in prompts. The helpers in the anonymous namespace seed one ward
 * room, its patients, watchers and billing rows through SQL and stored procedures. A test seeds
 * data, loads the window with an admission highlighted, scripts every expected message, input and
 * password dialog in order, then triggers a menu item or toolbar button, verifies the script and
 * checks the tables. Some tests swap a registered procedure through Procedures::add and restore it
 * with a scope guard, or use a second connection to act as another station in the middle of a
 * command.
 */
#include "LoggedInUser.h"
#include "MainWindowSession.h"
#include "ScriptedPrompt.h"
#include "TestMain.h"
#include "TestPasswords.h"
#include "core/LookupHelpers.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "mainwindow/PatientListModel.h"
#include "mainwindow/frmMainNew.h"
#include "platform/Clock.h"
#include "platform/components/clsAdmission.h"
#include "platform/components/frmUserLogin.h"
#include "platform/sql/DbError.h"
#include "platform/sql/Procedures.h"
#include "platform/suite/Suite.h"
#include "rooms/frmDischarge.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QtTest>

namespace tst_mainwindowdischarge {

namespace {

// The clerk's code, which the revoke report and the revoked-discharge log are expected to show.
const QString Clerk = QStringLiteral("CLERK1");
// The fixed moment handed to the session; every seeded time is derived from it, and revoked
// discharges are expected to be stamped with it.
const QDateTime Now(QDate(2024, 5, 3), QTime(10, 15));
const QString SureToRevoke = QStringLiteral("Are you sure you want to revoke this admission.");
const QString Revoked = QStringLiteral("Admission successfully revoked...");

// One ward room of four beds with two confined patients, the first admitted at the given time.
void seedWard(Conn& conn, const QDateTime& admitted)
{
    // One station, accommodation and service, all with code 1 or W, so each room and admission
    // below can point to them.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES (?, ?)"),
               {{"1", "MEDICAL WARD"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation) VALUES (?, ?)"),
               {{"W", "WARD"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoService (ServiceID, Service) VALUES (?, ?)"), {{"1", "MEDICINE"}});
    // Room 101 has four beds with BedsLeft 2, matching the two confined patients A1 and A2.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, "
                                    "BedCapacity, BedsLeft, RoomStatus, Remarks) VALUES (?, '1', 'W', 800, 4, 2, 'A', '')"),
               {{"101"}});
    // H1's last name contains an apostrophe; the not-billed message is expected to start with it.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) "
                                    "VALUES (?, ?, ?, ?, 'F')"),
               {{"H1", "D'ANGELO", "ANA", "CRUZ"}, {"H2", "BAUTISTA", "BEA", "LIM"}});
    // A1 is admitted at the caller's time and A2 three days before Now; both are in room 101 under
    // service 1.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, RoomID, ServiceID) "
                                    "VALUES (?, ?, ?, '101', '1')"),
               {{"A1", "H1", SqlDate::bind(admitted)}, {"A2", "H2", SqlDate::bind(Now.addDays(-3))}});
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, CreditLine) VALUES (?, 0, 5000)"),
               {{"A1"}, {"A2"}});
}

// A watcher of the admission staying in the room, admitted through the watcher procedure.
void admitWatcher(Conn& conn, const QString& IDNum, const QString& hospNum, const QString& room, const QString& number)
{
    // The watcher is admitted ten minutes before Now; number is passed again as the watcher's
    // number when sp_Adm_DischargeWatcher discharges him.
    conn.proc(QStringLiteral("Patient_Data..sp_Adm_UpdateWatcher"),
              {hospNum, IDNum, "CRUZ", "MARIO", "", "M", room, "1200", SqlDate::bind(Now.addSecs(-600)), number, "0", "HUSBAND"});
}

int bedsLeft(Conn& conn, const QString& room)
{
    return conn.query(QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = ?"), {room})
        .integer(QStringLiteral("BedsLeft"));
}

void addEntry(Conn& conn, const QString& IDNum, int kind, const char* drCr, const char* revenue, const char* amount)
{
    // Every entry is for hospital number H1 and dated Now; amounts go in as text, with credits
    // negative.
    conn.execute(QStringLiteral("INSERT INTO Billing.tbAccountEntry (IDNum, PatientKind, HospNum, DrCr, RevenueID, Amount, "
                                "EntryDate) VALUES (?, ?, 'H1', ?, ?, ?, ?)"),
                 {IDNum, kind, QLatin1String(drCr), QLatin1String(revenue), QLatin1String(amount), SqlDate::bind(Now)});
}

// The admission's account: none, or rows that leave it clear, open, clear to the cent, or
// cleared by a payment or a deposit.
void addAccount(Conn& conn, const QString& entries)
{
    // "none" leaves no rows. Every other value starts with a 1500 debit under RT, and "open" stops
    // there.
    if (entries == QLatin1String("none"))
        return;
    // "0.004" makes the debit 1500.004, so after the 1500 credit the balance is 0.004, below one
    // cent.
    addEntry(conn, QStringLiteral("A1"), 1, "D", "RT", entries == QLatin1String("0.004") ? "1500.004" : "1500");
    if (entries == QLatin1String("open"))
        return;
    // The credit's revenue is PY for "payment", DE for "deposit", and DS for anything else,
    // including "clear" and "0.004".
    const char* revenue = entries == QLatin1String("payment") ? "PY" : entries == QLatin1String("deposit") ? "DE" : "DS";
    addEntry(conn, QStringLiteral("A1"), 1, "C", revenue, "-1500");
}

} // namespace

// Discharge Patient with its billing-date check, Revoke Admission and Revoke Discharge.
class tst_MainWindowDischarge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void dischargeOpensTheWindowOnlyWhenBilled_data();
    void dischargeOpensTheWindowOnlyWhenBilled();
    void revokeAdmission_data();
    void revokeAdmission();
    void referralNotConsolidatedIsRevokedAsPlain();
    void failingRevokeIsToldWithItsStepAndWritesNothing();
    void revokeAdmissionWaitsForTheWatcher_data();
    void revokeAdmissionWaitsForTheWatcher();
    void revokeDischarge_data();
    void revokeDischarge();
    void revokeDischargeChecksTheRoom_data();
    void revokeDischargeChecksTheRoom();
    void demoPatientsAsAClerkMeetsThem();

private:
    // The session loads the main window and highlights the given admission.
    frmMainNew& loadWindow(const QString& highlighted) { return db->loadWindow(highlighted); }
    // Returns the integer column N, so each query must alias its count AS N.
    int count(const QString& sql, const QVariantList& values = {});

    std::unique_ptr<MainWindowSession> db;
    // A non-owning pointer into db's prompts; cleanup clears it before db is destroyed.
    ScriptedPrompt* prompts = nullptr;
};

void tst_MainWindowDischarge::init()
{
    // Rights 4, 6 and 7, with the session's clock fixed at Now.
    db = std::make_unique<MainWindowSession>(QStringLiteral("|4|6|7"), Now);
    prompts = &db->prompts();
}

void tst_MainWindowDischarge::cleanup()
{
    prompts = nullptr;
    db.reset();
}

int tst_MainWindowDischarge::count(const QString& sql, const QVariantList& values)
{
    return db->conn().query(sql, values).integer(QStringLiteral("N"));
}

void tst_MainWindowDischarge::dischargeOpensTheWindowOnlyWhenBilled_data()
{
    QTest::addColumn<bool>("withoutBillingDate");
    QTest::addColumn<QVariant>("billingDate");
    QTest::addColumn<bool>("opens");

    // Billed one hour before Now; a null BillingDate means not billed.
    QTest::newRow("billed") << false << QVariant(SqlDate::bind(Now.addSecs(-3600))) << true;
    QTest::newRow("not billed") << false << QVariant() << false;
    // The site switch lets the discharge window open without a billing date.
    QTest::newRow("switch on, not billed") << true << QVariant() << true;
}

void tst_MainWindowDischarge::dischargeOpensTheWindowOnlyWhenBilled()
{
    QFETCH(bool, withoutBillingDate);
    QFETCH(QVariant, billingDate);
    QFETCH(bool, opens);
    seedWard(db->conn(), Now.addDays(-1));
    db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET BillingDate = ? WHERE IDNum = 'A1'"), {billingDate});
    // The setting is written on the shared site settings object, which the command reads.
    siteSettings().AllowDischargewithoutBillingDate = withoutBillingDate;
    frmMainNew& w = loadWindow(QStringLiteral("A1"));
    // The menu item must be wired and the toolbar button enabled before the button is triggered.
    QVERIFY(w.isWired(QStringLiteral("mnuAdmissionDischarge")));
    QVERIFY(w.toolbarButton(QStringLiteral("Discharge"))->isEnabled());

    bool shown = false;
    if (opens)
        prompts->onModal(QStringLiteral("frmDischarge"), [&](QDialog& window) {
            shown = true;
            QVERIFY(w.ChildFormOpen);
            QCOMPARE(static_cast<frmDischarge&>(window).txtIDNum->text(), QStringLiteral("A1"));
            window.reject();
        });
    else
        prompts->expectMessage(GetCompleteName(QStringLiteral("H1"))
                                   + QStringLiteral(" is not yet billed. Please refer to credit and collection"),
                               vbOK);
    w.toolbarButton(QStringLiteral("Discharge"))->trigger();
    prompts->verify();
    QCOMPARE(shown, opens);
    // The child-form flag is cleared once the command returns, in every row.
    QVERIFY(!w.ChildFormOpen);
    if (!opens) {
        const ScriptedPrompt::Shown& message = prompts->shown().last();
        // The refusal carries the "DISCHARGE PATIENT" title and the critical icon.
        QVERIFY(message.text.startsWith(QStringLiteral("D'ANGELO")));
        QCOMPARE(message.title, QStringLiteral("DISCHARGE PATIENT"));
        QCOMPARE(message.icon, int(vbCritical));
    }
    // The admission is given back when the command ends.
    auto second = db->openAnother();
    clsAdmission station2(*second);
    station2.setStation(QStringLiteral("STATION-2"), QStringLiteral("CLERK2"), 2);
    QString hospNum;
    QVERIFY(station2.OpenAdmission(QStringLiteral("A1"), hospNum));
}

void tst_MainWindowDischarge::revokeAdmission_data()
{
    // hours is how far before Now's hour the admission is seeded.
    QTest::addColumn<int>("hours");
    QTest::addColumn<QVariant>("remarks");     // invalid: not asked; "<cancel>": Cancel
    QTest::addColumn<bool>("consolidated");
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QStringList>("script");  // message=answer, and "password=right|wrong"
    QTest::addColumn<bool>("revoked");

    const QString reason = QStringLiteral("ADMITTED TO THE WRONG PATIENT'S FILE");
    const QString within = QStringLiteral("Revoke admission can only be done within 24 hours");
    const QString billing = QStringLiteral("Please request billing section to clear the patient's bill");
    const QString paid = QStringLiteral("Unable to revoke admission with payment...");
    const QString askConsolidated = QStringLiteral("Patient has consolidated account");
    // The common lead-in: confirm with Yes, then type the right password.
    const QStringList yes{SureToRevoke + "=Yes", "password=right"};

    // 24 hours succeeds and 25 hours is refused with the 24-hour message before remarks are asked.
    QTest::newRow("24 clock hours, no rows") << 24 << QVariant(reason) << false << "none" << (yes + QStringList{Revoked + "=OK"}) << true;
    QTest::newRow("25 clock hours") << 25 << QVariant() << false << "none" << QStringList{within + "=OK"} << false;
    // Remarks of only spaces get the same message as a cancelled input.
    QTest::newRow("blank remarks") << 2 << QVariant("   ") << false << "none" << QStringList{"Please Enter Remarks=OK"} << false;
    QTest::newRow("remarks cancelled") << 2 << QVariant("<cancel>") << false << "none" << QStringList{"Please Enter Remarks=OK"}
                                       << false;
    QTest::newRow("rows, clear") << 2 << QVariant(reason) << false << "clear" << (yes + QStringList{Revoked + "=OK"}) << true;
    // A 0.004 balance counts as clear, so the revoke goes ahead.
    QTest::newRow("rows, clear to the cent") << 2 << QVariant(reason) << false << "0.004" << (yes + QStringList{Revoked + "=OK"})
                                             << true;
    // An open balance sends the clerk to billing. A payment or deposit credit refuses even though
    // it brings the balance to zero.
    QTest::newRow("rows, open") << 2 << QVariant(reason) << false << "open" << QStringList{billing + "=OK"} << false;
    QTest::newRow("rows, payment") << 2 << QVariant(reason) << false << "payment" << QStringList{paid + "=OK"} << false;
    QTest::newRow("rows, deposit") << 2 << QVariant(reason) << false << "deposit" << QStringList{paid + "=OK"} << false;
    QTest::newRow("answered No") << 2 << QVariant(reason) << false << "none" << QStringList{SureToRevoke + "=No"} << false;
    // A wrong password ends the revoke after the confirmation.
    QTest::newRow("wrong password") << 2 << QVariant(reason) << false << "clear"
                                    << QStringList{SureToRevoke + "=Yes", "password=wrong", "Wrong Password=OK"} << false;
    // With a consolidated account, answering No to the first question ends the command before the
    // consolidation question is asked.
    QTest::newRow("consolidated, No") << 2 << QVariant(reason) << true << "none" << QStringList{SureToRevoke + "=No"} << false;
    // Declining to unconsolidate refuses the revoke.
    QTest::newRow("consolidated, keep the consolidation")
        << 2 << QVariant(reason) << true << "none"
        << QStringList{SureToRevoke + "=Yes", askConsolidated + "=No", "Patients Account should be uncosolidated=OK"} << false;
    // Accepting both questions and giving the right password unconsolidates and revokes in one
    // command.
    QTest::newRow("consolidated, clear")
        << 2 << QVariant(reason) << true << "none"
        << QStringList{SureToRevoke + "=Yes", askConsolidated + "=Yes", "password=right",
                       "Account successfully unconsolidated and revoked...=OK"}
        << true;
    // With an open balance the bill is reported unconsolidated but the admission stays, and the
    // checks below expect the consolidation to remain open.
    QTest::newRow("consolidated, open")
        << 2 << QVariant(reason) << true << "open"
        << QStringList{SureToRevoke + "=Yes", askConsolidated + "=Yes", "Patient's bill unconsolidated=OK"} << false;
    QTest::newRow("consolidated, payment")
        << 2 << QVariant(reason) << true << "payment"
        << QStringList{SureToRevoke + "=Yes", askConsolidated + "=Yes", paid + "=OK"} << false;
    QTest::newRow("consolidated, wrong password")
        << 2 << QVariant(reason) << true << "none"
        << QStringList{SureToRevoke + "=Yes", askConsolidated + "=Yes", "password=wrong", "Wrong Password=OK"} << false;
}

void tst_MainWindowDischarge::revokeAdmission()
{
    QFETCH(int, hours);
    QFETCH(QVariant, remarks);
    QFETCH(bool, consolidated);
    QFETCH(QString, entries);
    QFETCH(QStringList, script);
    QFETCH(bool, revoked);
    Conn& conn = db->conn();
    // The minute is the last of its hour: only the clock's hour changes count.
    seedWard(conn, QDateTime(Now.date(), QTime(Now.time().hour(), 59)).addSecs(-3600 * hours));
    addAccount(conn, entries);
    // A consolidated admission links A1 to outpatient visit OP1 through an open consolidation row
    // with balance 700. A1 carries a 700 CN debit, OP1 the matching credit, and the ER
    // communication row is active ('A').
    if (consolidated) {
        conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET OPDIDNum = 'OP1' WHERE IDNum = 'A1'"));
        conn.execute(QStringLiteral("INSERT INTO Billing.tbConsolidation (IDNum, OPDIDNum, HospNum, Balance, EmployeeID, "
                                    "ConsolidatedAt) VALUES ('A1', 'OP1', 'H1', 700, 'CASHIER', ?)"),
                     {SqlDate::bind(Now)});
        addEntry(conn, QStringLiteral("A1"), 1, "D", "CN", "700");
        addEntry(conn, QStringLiteral("OP1"), 2, "C", "CN", "-700");
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbER_Admitting_Communication (HospNum, OPDIDNum, RecordStatus) "
                                    "VALUES ('H1', 'OP1', 'A')"));
    }
    frmMainNew& w = loadWindow(QStringLiteral("A1"));

    // An invalid remarks value scripts no input; "<cancel>" answers the input box with nullopt,
    // which cancels it.
    if (remarks.isValid())
        prompts->answerInput(remarks.toString() == QLatin1String("<cancel>") ? std::nullopt
                                                                             : std::optional<QString>(remarks.toString()));
    // Each script step reads "text=answer". Yes and No map to those buttons and anything else to
    // OK; "password=right" or "password=wrong" scripts the password dialog.
    for (const QString& step : script) {
        const QString what = step.section(u'=', 0, 0);
        const QString answer = step.section(u'=', 1);
        if (what == QLatin1String("password"))
            db->confirmPassword(answer == QLatin1String("right") ? MainWindowSession::Password : QStringLiteral("Kalayaan-1898"), true);
        else
            prompts->expectMessage(what, answer == QLatin1String("Yes") ? vbYes : answer == QLatin1String("No") ? vbNo : vbOK);
    }
    w.menuItem(QStringLiteral("mnuAdmissionRevokeAdm"))->trigger();
    prompts->verify();

    // A revoke removes both admission rows and leaves exactly one copy in the revoke report, with
    // the trimmed remarks and the clerk.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbPatient WHERE IDNum = 'A1'")), revoked ? 0 : 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbPatient2 WHERE IDNum = 'A1'")), revoked ? 0 : 1);
    Recordset copy = conn.query(QStringLiteral("SELECT HospNum, Remarks, RevokedBy FROM Patient_Data.tbpatient_Revoke_Report "
                                               "WHERE IDNum = 'A1'"));
    QCOMPARE(copy.rows().size(), revoked ? 1 : 0);
    if (revoked) {
        QCOMPARE(copy.text(QStringLiteral("HospNum")), QStringLiteral("H1"));
        QCOMPARE(copy.text(QStringLiteral("Remarks")), remarks.toString().trimmed());
        QCOMPARE(copy.text(QStringLiteral("RevokedBy")), Clerk);
        // The freed bed raises room 101 from 2 beds left to 3, and the list keeps only A2.
        QCOMPARE(conn.query(QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = '101'"))
                     .integer(QStringLiteral("BedsLeft")),
                 3);
        QCOMPARE(w.listModel().rowCount(), 1);
    }
    if (consolidated) {
        // The account stays consolidated unless the admission was revoked.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Billing.tbConsolidation WHERE UnconsolidatedAt IS NULL")),
                 revoked ? 0 : 1);
        // After a revoke, OP1 holds two entries instead of its one credit, and the ER
        // communication row is marked 'R'.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Billing.tbAccountEntry WHERE IDNum = 'OP1'")), revoked ? 2 : 1);
        QCOMPARE(conn.query(QStringLiteral("SELECT RecordStatus FROM Patient_Data.tbER_Admitting_Communication"))
                     .text(QStringLiteral("RecordStatus")),
                 revoked ? QStringLiteral("R") : QStringLiteral("A"));
    }
}

// An admission keeps its referring visit with the site's consolidation off too: with no open
// link in billing, the revoke asks nothing about consolidation and takes the plain road.
void tst_MainWindowDischarge::referralNotConsolidatedIsRevokedAsPlain()
{
    Conn& conn = db->conn();
    seedWard(conn, Now.addSecs(-7200));
    // The OPD link is set but no consolidation row exists, so the script has no consolidation
    // question.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET OPDIDNum = 'OP1' WHERE IDNum = 'A1'"));
    frmMainNew& w = loadWindow(QStringLiteral("A1"));

    prompts->answerInput(QStringLiteral("WRONG PATIENT"));
    prompts->expectMessage(SureToRevoke, vbYes);
    db->confirmPassword(MainWindowSession::Password, true);
    prompts->expectMessage(Revoked, vbOK);
    w.menuItem(QStringLiteral("mnuAdmissionRevokeAdm"))->trigger();
    prompts->verify();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbPatient WHERE IDNum = 'A1'")), 0);
}

void tst_MainWindowDischarge::failingRevokeIsToldWithItsStepAndWritesNothing()
{
    Conn& conn = db->conn();
    seedWard(conn, Now.addSecs(-7200));
    frmMainNew& w = loadWindow(QStringLiteral("A1"));
    // The registered procedure is saved and the guard puts it back when the function exits, even
    // when a check fails part-way.
    const ProcFunction original = *Procedures::find(QStringLiteral("Patient_Data..sp_Adm_RevokeAdmission"));
    const auto restore = qScopeGuard([&] { Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_RevokeAdmission"), original); });
    // The replacement throws, so the revoke fails after remarks, confirmation and password have
    // all been given.
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_RevokeAdmission"), [](Conn&, const QVariantList&) -> ProcResult {
        throw DbError(QStringLiteral("Injected failure."));
    });

    prompts->answerInput(QStringLiteral("WRONG PATIENT"));
    prompts->expectMessage(SureToRevoke, vbYes);
    db->confirmPassword(MainWindowSession::Password, true);
    // The error text is expected to name the command and its step.
    prompts->expectMessage(QStringLiteral("in Admission.frmMainNew.mnuAdmissionRevokeAdm_Click at line 7"), vbOK);
    w.menuItem(QStringLiteral("mnuAdmissionRevokeAdm"))->trigger();
    prompts->verify();
    QCOMPARE(prompts->shown().last().title, QStringLiteral("Application Error"));
    QVERIFY(prompts->shown().last().text.startsWith(QStringLiteral("Injected failure.")));
    // A1 is still admitted after the failure.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbPatient WHERE IDNum = 'A1'")), 1);
    // The copy made before the failing revoke went back with it.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbpatient_Revoke_Report")), 0);
}

void tst_MainWindowDischarge::revokeAdmissionWaitsForTheWatcher_data()
{
    QTest::addColumn<QString>("entries");   // none: the revoke procedure; clear: the admission object
    QTest::addColumn<QString>("watcher");
    QTest::addColumn<bool>("revoked");

    // Each watcher case runs once with no account rows and once with cleared rows, giving six
    // rows.
    for (const char* entries : {"none", "clear"}) {
        const QString road = QLatin1String(entries) + QStringLiteral(" account rows, ");
        QTest::newRow(qPrintable(road + "watcher staying")) << entries << "staying" << false;
        QTest::newRow(qPrintable(road + "watcher gone home")) << entries << "gone home" << true;
        QTest::newRow(qPrintable(road + "watcher admitted at another station meanwhile")) << entries << "meanwhile" << false;
    }
}

// A two-bed room holds the patient and his watcher. The watcher is discharged first, while the
// watcher window can still find him through the admission; a revoke never leaves his bed taken.
void tst_MainWindowDischarge::revokeAdmissionWaitsForTheWatcher()
{
    QFETCH(QString, entries);
    QFETCH(QString, watcher);
    QFETCH(bool, revoked);
    Conn& conn = db->conn();
    seedWard(conn, Now.addSecs(-7200));
    // With A2 gone and the room cut to two beds, the recount leaves one bed for the watcher
    // admitted below; patient and watcher together leave 0.
    conn.execute(QStringLiteral("DELETE FROM Patient_Data.tbPatient WHERE IDNum = 'A2'"));
    conn.execute(QStringLiteral("UPDATE Build_File.tbCoRoom SET BedCapacity = 2"));
    conn.proc(QStringLiteral("Patient_Data..sp_Adm_RecomputeRoom"));
    addAccount(conn, entries);
    // In the "meanwhile" case no watcher exists yet, so the first watcher check passes and the
    // watcher arrives only during the password dialog.
    if (watcher != QLatin1String("meanwhile"))
        admitWatcher(conn, QStringLiteral("A1"), QStringLiteral("H1"), QStringLiteral("101"), QStringLiteral("1"));
    // A watcher discharged one minute before Now no longer blocks the revoke.
    if (watcher == QLatin1String("gone home"))
        conn.proc(QStringLiteral("Patient_Data..sp_Adm_DischargeWatcher"),
                  {"A1", "1", SqlDate::bind(Now.addSecs(-60)), "101", "1200", "0"});
    frmMainNew& w = loadWindow(QStringLiteral("A1"));

    const QString refused = QStringLiteral("Cannot revoke admission, Discharge first the patient's watcher!");
    std::unique_ptr<Conn> station2 = db->openAnother();
    // A staying watcher is refused at once, before remarks or confirmation are asked.
    if (watcher == QLatin1String("staying")) {
        prompts->expectMessage(refused, vbOK);
    } else {
        prompts->answerInput(QStringLiteral("WRONG PATIENT"));
        prompts->expectMessage(SureToRevoke, vbYes);
        // The watcher is admitted at another station while the clerk types the password.
        prompts->onModal(QStringLiteral("frmValidateUser"), [&](QDialog& window) {
            if (watcher == QLatin1String("meanwhile"))
                admitWatcher(*station2, QStringLiteral("A1"), QStringLiteral("H1"), QStringLiteral("101"), QStringLiteral("1"));
            // The handler types the right password and presses OK on the validation dialog itself.
            auto& form = static_cast<frmUserLogin&>(window);
            form.txtPassword->setText(MainWindowSession::Password);
            QTest::mouseClick(form.cmdOK, Qt::LeftButton);
        });
        // The "meanwhile" watcher is caught after the password, with the same refusal.
        prompts->expectMessage(revoked ? Revoked : refused, vbOK);
    }
    w.menuItem(QStringLiteral("mnuAdmissionRevokeAdm"))->trigger();
    prompts->verify();
    // Refusals carry the WARNING title.
    if (!revoked)
        QCOMPARE(prompts->shown().last().title, QStringLiteral("WARNING"));

    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbPatient WHERE IDNum = 'A1'")), revoked ? 0 : 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbpatient_Revoke_Report")), revoked ? 1 : 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmWatcherMaster WHERE DcrDate IS NULL")),
             revoked ? 0 : 1);
    // Both beds are free once patient and watcher are gone; none while both stay, recounted or not.
    QCOMPARE(bedsLeft(conn, QStringLiteral("101")), revoked ? 2 : 0);
    // Recounting the room gives the same figure, so the command leaves BedsLeft in step with the
    // actual occupants.
    conn.proc(QStringLiteral("Patient_Data..sp_Adm_RecomputeRoom"));
    QCOMPARE(bedsLeft(conn, QStringLiteral("101")), revoked ? 2 : 0);
}

void tst_MainWindowDischarge::revokeDischarge_data()
{
    // An invalid discharged value leaves A1 still confined.
    QTest::addColumn<QVariant>("discharged");
    QTest::addColumn<int>("workstationDaysOff");   // the workstation's clock against the server's
    QTest::addColumn<bool>("readmittedElsewhere");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<bool>("restored");

    const QString sure = QStringLiteral("Are you sure you want to restore this admission?");
    const QStringList done{sure + "=Yes", "Admission successfully restored...=OK"};
    const QStringList refused{"Sorry! It is not allowed to restore an admission=OK"};
    // A discharge at 00:05 today can be restored; one at 23:55 yesterday is refused.
    QTest::newRow("discharged today") << QVariant(QDateTime(Now.date(), QTime(0, 5))) << 0 << false << done << true;
    QTest::newRow("today, answered No") << QVariant(QDateTime(Now.date(), QTime(9, 0))) << 0 << false << QStringList{sure + "=No"}
                                        << false;
    QTest::newRow("discharged yesterday") << QVariant(QDateTime(Now.date().addDays(-1), QTime(23, 55))) << 0 << false << refused
                                          << false;
    // The discharge was dated by the server's clock; the workstation's says nothing about its day.
    QTest::newRow("today by the server, the workstation a day ahead")
        << QVariant(QDateTime(Now.date(), QTime(0, 5))) << 1 << false << done << true;
    QTest::newRow("today by the server, the workstation a day behind")
        << QVariant(QDateTime(Now.date(), QTime(9, 0))) << -1 << false << done << true;
    QTest::newRow("yesterday by the server, today by the workstation")
        << QVariant(QDateTime(Now.date().addDays(-1), QTime(23, 55))) << -1 << false << refused << false;
    // A confined patient shows no prompt at all.
    QTest::newRow("confined") << QVariant() << 0 << false << QStringList{} << false;
    // Another station admitted the patient again after the list was loaded: one patient is
    // never confined twice.
    QTest::newRow("admitted again at another station")
        << QVariant(QDateTime(Now.date(), QTime(0, 5))) << 0 << true
        << QStringList{sure + "=Yes", "This patient is confined again under admission A3. The discharge cannot be restored.=OK"}
        << false;
}

void tst_MainWindowDischarge::revokeDischarge()
{
    QFETCH(QVariant, discharged);
    QFETCH(int, workstationDaysOff);
    QFETCH(bool, readmittedElsewhere);
    QFETCH(QStringList, script);
    QFETCH(bool, restored);
    Conn& conn = db->conn();
    // Admitted two days before Now; a discharge set below frees A1's bed, which is why BedsLeft
    // becomes 3.
    seedWard(conn, Now.addDays(-2));
    const QDateTime dischargeDate = discharged.toDateTime();
    if (discharged.isValid()) {
        conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = ?, ResultID = '1', DispositionID = '1' "
                                    "WHERE IDNum = 'A1'"),
                     {SqlDate::bind(dischargeDate)});
        conn.execute(QStringLiteral("UPDATE Build_File.tbCoRoom SET BedsLeft = 3"));
    }
    frmMainNew& w = loadWindow(QStringLiteral("A1"));
    // A3 is confined on another connection after the list was loaded, so the window still shows A1
    // as discharged.
    if (readmittedElsewhere)
        db->openAnother()->execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, RoomID, ServiceID) "
                                                  "VALUES ('A3', 'H1', ?, '101', '1')"),
                                   {SqlDate::bind(Now)});

    // Only the workstation clock is shifted by whole days.
    Clock::setWorkstationNow(Now.addDays(workstationDaysOff));
    for (const QString& step : script)
        prompts->expectMessage(step.section(u'=', 0, 0),
                               step.endsWith(QLatin1String("=Yes")) ? vbYes : step.endsWith(QLatin1String("=No")) ? vbNo : vbOK);
    w.toolbarButton(QStringLiteral("RevokeDischarge"))->trigger();
    prompts->verify();
    if (!discharged.isValid())
        QVERIFY(prompts->shown().isEmpty());

    Recordset patient = conn.query(QStringLiteral("SELECT DcrDate, ResultID FROM Patient_Data.tbPatient WHERE IDNum = 'A1'"));
    // DcrDate is null after a restore, or when the patient was never discharged.
    QCOMPARE(patient.isNull(QStringLiteral("DcrDate")), restored || !discharged.isValid());
    Recordset log = conn.query(QStringLiteral("SELECT DcrDate, RevokedBy, RevokedAt FROM Patient_Data.tbAdmRevokedDischarge"));
    // A restore writes one log row with the old discharge date, the clerk, and Now as the revoke
    // time, even when the workstation clock is off.
    QCOMPARE(log.rows().size(), restored ? 1 : 0);
    if (restored) {
        QVERIFY(patient.isNull(QStringLiteral("ResultID")));
        QCOMPARE(log.dateTime(QStringLiteral("DcrDate")), dischargeDate);
        QCOMPARE(log.text(QStringLiteral("RevokedBy")), Clerk);
        QCOMPARE(log.dateTime(QStringLiteral("RevokedAt")), Now);
        // The restored patient takes a bed back, bringing room 101 from 3 left to 2.
        QCOMPARE(conn.query(QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = '101'"))
                     .integer(QStringLiteral("BedsLeft")),
                 2);
    }
}

void tst_MainWindowDischarge::revokeDischargeChecksTheRoom_data()
{
    QTest::addColumn<QString>("since");         // what came into the one-bed room after the discharge
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<bool>("restored");
    // additionalBed is A1's expected AdditionalBed flag; freeBeds is room 102's expected BedsLeft,
    // which goes to -1 when an extra bed is added.
    QTest::addColumn<QString>("additionalBed");
    QTest::addColumn<int>("freeBeds");

    const QString sure = QStringLiteral("Are you sure you want to restore this admission?=Yes");
    const QString occupied = QStringLiteral("Warning! The room is already occupied by BAUTISTA, CLARA (A3). Do you want to continue?");
    const QString byWatcher = QStringLiteral("Warning! The room is already occupied by CRUZ, MARIO (A2). Do you want to continue?");
    const QString reserved = QStringLiteral("This room is reserved by LUZ  GARCIA . Do you want to continue?");
    const QString full = QStringLiteral("Warning! The room is fully occupied, do you want an additional bed to this room?");
    const QString done = QStringLiteral("Admission successfully restored...=OK");

    // With nobody in the room, the one bed is taken and 0 are left.
    QTest::newRow("nobody") << "nobody" << QStringList{sure, done} << true << "0" << 0;
    QTest::newRow("a patient, additional bed") << "patient" << QStringList{sure, occupied + "=Yes", done} << true << "1" << -1;
    QTest::newRow("a patient, No") << "patient" << QStringList{sure, occupied + "=No"} << false << "0" << 0;
    QTest::newRow("a watcher, additional bed") << "watcher" << QStringList{sure, byWatcher + "=Yes", done} << true << "1" << -1;
    QTest::newRow("a watcher, No") << "watcher" << QStringList{sure, byWatcher + "=No"} << false << "0" << 0;
    QTest::newRow("a reservation, Yes") << "reservation" << QStringList{sure, reserved + "=Yes", done} << true << "0" << 0;
    // Declining a reservation leaves the bed free. Accepting it takes the bed, and the
    // reservation's status is checked below.
    QTest::newRow("a reservation, No") << "reservation" << QStringList{sure, reserved + "=No"} << false << "0" << 1;
    // Another station confines a patient there once the check has found the bed free.
    QTest::newRow("a patient after the check, additional bed") << "patient after the check"
                                                               << QStringList{sure, full + "=Yes", done} << true << "1" << -1;
    QTest::newRow("a patient after the check, No") << "patient after the check" << QStringList{sure, full + "=No"} << false
                                                   << "0" << 0;
}

// Revoke Discharge puts the patient back into a room that may have been filled since: the room is
// checked as for any placement, and checked again inside the save.
void tst_MainWindowDischarge::revokeDischargeChecksTheRoom()
{
    QFETCH(QString, since);
    QFETCH(QStringList, script);
    QFETCH(bool, restored);
    QFETCH(QString, additionalBed);
    QFETCH(int, freeBeds);
    Conn& conn = db->conn();
    seedWard(conn, Now.addDays(-2));
    // Room 102 has a single bed; A1 is moved there and discharged at 07:00 today.
    const QString room = QStringLiteral("102");
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, BedCapacity, "
                                "BedsLeft, RoomStatus, Remarks) VALUES (?, '1', 'W', 1500, 1, 1, 'A', '')"),
                 {room});
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomID = ?, AdditionalBed = '0', DcrDate = ?, ResultID = '1', "
                                "DispositionID = '1' WHERE IDNum = 'A1'"),
                 {room, SqlDate::bind(QDateTime(Now.date(), QTime(7, 0)))});
    // The master record for A3, the patient that confineAnother puts into room 102.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) "
                                "VALUES ('H3', 'BAUTISTA', 'CLARA', '', 'F')"));
    // Confines A3 in room 102 on the given connection and recounts the room there.
    auto confineAnother = [room](Conn& station) {
        station.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, RoomID, ServiceID) "
                                       "VALUES ('A3', 'H3', ?, ?, '1')"),
                        {SqlDate::bind(Now.addSecs(-60)), room});
        station.proc(QStringLiteral("Patient_Data..sp_Adm_RecomputeRoom"));
    };
    if (since == QLatin1String("patient"))
        confineAnother(conn);
    else if (since == QLatin1String("watcher"))
        admitWatcher(conn, QStringLiteral("A2"), QStringLiteral("H2"), room, QStringLiteral("1"));
    else if (since == QLatin1String("reservation"))
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, MiddleName, "
                                    "RoomID, Accomodation, Clerk, Remarks, DateReserved, EndDateReserved, Status) "
                                    "VALUES ('1', 'GARCIA', 'LUZ', '', ?, '', 'ADMIN', '', ?, ?, '')"),
                     {room, SqlDate::bind(Now.addDays(-1)), SqlDate::bind(Now.addDays(1))});
    // Recounted after the setup so BedsLeft reflects whatever came into the room.
    conn.proc(QStringLiteral("Patient_Data..sp_Adm_RecomputeRoom"));
    // The check's last look-up is the room's reservation: the other station comes right after it.
    const ProcFunction reservedRoom = *Procedures::find(QStringLiteral("Patient_Data..sp_Adm_LoadReservedRoom"));
    const auto restore = qScopeGuard(
        [&] { Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_LoadReservedRoom"), reservedRoom); });
    std::unique_ptr<Conn> station2 = db->openAnother();
    // The wrapper runs the original look-up, then confines A3 from the second connection on the
    // first call only; the count guard skips later calls.
    if (since == QLatin1String("patient after the check"))
        Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_LoadReservedRoom"),
                        [&](Conn& station, const QVariantList& args) {
                            ProcResult found = reservedRoom(station, args);
                            if (count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbPatient WHERE IDNum = 'A3'")) == 0)
                                confineAnother(*station2);
                            return found;
                        });
    // The window loads after the swap, so the check made inside the command goes through the
    // wrapper.
    frmMainNew& w = loadWindow(QStringLiteral("A1"));

    for (const QString& step : script)
        prompts->expectMessage(step.section(u'=', 0, 0),
                               step.endsWith(QLatin1String("=Yes")) ? vbYes : step.endsWith(QLatin1String("=No")) ? vbNo : vbOK);
    w.toolbarButton(QStringLiteral("RevokeDischarge"))->trigger();
    prompts->verify();

    Recordset patient = conn.query(QStringLiteral("SELECT DcrDate, AdditionalBed FROM Patient_Data.tbPatient WHERE IDNum = 'A1'"));
    QCOMPARE(patient.isNull(QStringLiteral("DcrDate")), restored);
    QCOMPARE(patient.text(QStringLiteral("AdditionalBed")), additionalBed);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmRevokedDischarge")), restored ? 1 : 0);
    QCOMPARE(bedsLeft(conn, room), freeBeds);
    // A restore over a reservation marks it 'R'; otherwise its status stays empty.
    if (since == QLatin1String("reservation"))
        QCOMPARE(conn.query(QStringLiteral("SELECT Status FROM Patient_Data.tbAdmWaitingList")).text(QStringLiteral("Status")),
                 restored ? QStringLiteral("R") : QString());
}

// The first start's demo data, as a clerk new to the program would try it.
void tst_MainWindowDischarge::demoPatientsAsAClerkMeetsThem()
{
    Conn& conn = db->conn();
    // The demo brings its own hospital record.
    conn.execute(QStringLiteral("DELETE FROM Patient_Data.tbHospitalInfo"));
    // Seeds the demo data the program ships for its first start.
    Suite::seedDemoData(conn);
    const QString admin = QStringLiteral("ADMIN");
    // ADMIN's password hash is set so the session's test password passes the password dialog.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbAdmUsers SET PasswordHash = ? WHERE EmployeeID = ?"),
                 {testPasswordHash(MainWindowSession::Password), admin});
    session().CurrentEmployeeCode = admin;
    session().CurrentUser = std::make_unique<LoggedInUser>(conn, admin);
    db->admission().setStation(QStringLiteral("STATION-1"), admin, 1);
    // Both clocks are set to the database server's time, so the demo's relative dates line up with
    // the commands' checks.
    const QDateTime now = conn.serverNow();
    Clock::setWorkstationNow(now);
    Clock::setServerNow(now);
    frmMainNew& w = loadWindow(QStringLiteral("10000003"));
    // Reads A's discharge date so each step can check whether it is set or null.
    auto dischargeDate = [&](const char* IDNum) {
        return conn.query(QStringLiteral("SELECT DcrDate FROM Patient_Data.tbPatient WHERE IDNum = ?"), {QLatin1String(IDNum)})
            .value(QStringLiteral("DcrDate"));
    };

    // A billed patient goes home.
    prompts->onModal(QStringLiteral("frmDischarge"), [&](QDialog& window) {
        auto& form = static_cast<frmDischarge&>(window);
        // The modal discharge window is driven by its own controls: an option button, then its
        // first command button.
        form.OptMDischarge[2].click();
        form.cmdOptions[0].click();
    });
    db->confirmPassword(MainWindowSession::Password, false);
    prompts->expectMessage(QStringLiteral("Are you sure you want to discharge this patient?"), vbYes);
    prompts->expectMessage(QStringLiteral("Patient successfully discharged..."), vbOK);
    w.menuItem(QStringLiteral("mnuAdmissionDischarge"))->trigger();
    prompts->verify();
    QVERIFY(!dischargeDate("10000003").isNull());

    // The discharge was a mistake: restored the same day.
    loadWindow(QStringLiteral("10000003"));
    prompts->expectMessage(QStringLiteral("Are you sure you want to restore this admission?"), vbYes);
    prompts->expectMessage(QStringLiteral("Admission successfully restored..."), vbOK);
    w.menuItem(QStringLiteral("mnuAdmissionRevokeDcr"))->trigger();
    prompts->verify();
    QVERIFY(dischargeDate("10000003").isNull());

    // The admission made three hours ago, without account rows, is revoked.
    loadWindow(QStringLiteral("10000011"));
    prompts->answerInput(QStringLiteral("DUPLICATE OF THE PATIENT'S ER VISIT"));
    prompts->expectMessage(SureToRevoke, vbYes);
    db->confirmPassword(MainWindowSession::Password, true);
    prompts->expectMessage(Revoked, vbOK);
    w.menuItem(QStringLiteral("mnuAdmissionRevokeAdm"))->trigger();
    prompts->verify();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbPatient WHERE IDNum = '10000011'")), 0);

    // This morning's admission from the emergency room goes back with its consolidation.
    loadWindow(QStringLiteral("10000002"));
    prompts->answerInput(QStringLiteral("PATIENT WENT HOME FROM THE ER"));
    prompts->expectMessage(SureToRevoke, vbYes);
    prompts->expectMessage(QStringLiteral("Patient has consolidated account"), vbYes);
    db->confirmPassword(MainWindowSession::Password, true);
    prompts->expectMessage(QStringLiteral("Account successfully unconsolidated and revoked..."), vbOK);
    w.menuItem(QStringLiteral("mnuAdmissionRevokeAdm"))->trigger();
    prompts->verify();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Billing.tbConsolidation WHERE UnconsolidatedAt IS NULL")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbPatient WHERE IDNum = '10000002'")), 0);

    // The patient whose watcher is still admitted stays.
    loadWindow(QStringLiteral("10000004"));
    prompts->onModal(QStringLiteral("frmDischarge"), [&](QDialog& window) {
        auto& form = static_cast<frmDischarge&>(window);
        // Saving is refused because of the watcher, and the second command button then closes the
        // window, confirmed by answering Yes to exit without saving.
        form.OptMDischarge[0].click();
        form.cmdOptions[0].click();
        form.cmdOptions[1].click();
    });
    db->confirmPassword(MainWindowSession::Password, false);
    prompts->expectMessage(QStringLiteral("Cannot discharged patient, Discharged first the patient's watcher!"), vbOK);
    prompts->expectMessage(QStringLiteral("Are you sure you want to exit w/o saving the changes done?"), vbYes);
    w.menuItem(QStringLiteral("mnuAdmissionDischarge"))->trigger();
    prompts->verify();
    // The patient with a watcher remains confined.
    QVERIFY(dischargeDate("10000004").isNull());
}

} // namespace tst_mainwindowdischarge

KORVIS_TEST_MAIN(tst_mainwindowdischarge::tst_MainWindowDischarge)
#include "tst_mainwindowdischarge.moc"
