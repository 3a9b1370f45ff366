/*
 * Drives the unpaid-bill question window through scripted modal handlers and checks what it hands
 * back to whoever opened it. ask() registers a handler with ScriptedPrompt that presses Yes
 * (Command1) or No (Command2), or closes the window, as soon as the shared frmBalanceCheck goes
 * modal. It then shows the window for hospital number H1 and returns the dialog result. The shared
 * instance stays between calls until cleanup releases the forms, which lets one test show that an
 * earlier Yes does not carry over to the next answer. The report test seeds a session database
 * with one patient, two admissions and a visit, then checks the previewed page line by line.
 */
#include "TestMain.h"
#include "admission/intake/frmBalanceCheck.h"
#include "ScriptedPrompt.h"
#include "SessionDatabase.h"
#include "core/Session.h"
#include "platform/reporting/Report.h"
#include "reports/frmReportViewer.h"

#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

namespace tst_balancecheck {

namespace {

// The three ways a clerk can leave the question: CloseBox dismisses the window without pressing
// either button.
enum class Reply { Yes, No, CloseBox };

// Runs inside the modal loop, so the click or close is what lets Show return; the expected results
// below tie Command1 to Accepted and Command2 to Rejected.
void reply(frmBalanceCheck& w, Reply how)
{
    switch (how) {
    case Reply::Yes: QTest::mouseClick(w.Command1, Qt::LeftButton); break;
    case Reply::No: QTest::mouseClick(w.Command2, Qt::LeftButton); break;
    case Reply::CloseBox: w.close(); break;
    }
}

} // namespace

// The unpaid-bill question.
class tst_BalanceCheck : public QObject
{
    Q_OBJECT

    // Shows the window for a patient and answers it; returns the window's result.
    int ask(Reply how)
    {
        // The handler must be registered before Show, because Show(true) does not return until the
        // window has been answered.
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmBalanceCheck"), [how](QDialog& window) {
            auto& w = static_cast<frmBalanceCheck&>(window);
            reply(w, how);
        });
        // The same instance comes back on every call until cleanup releases it, so repeated asks
        // reuse one window.
        frmBalanceCheck& w = FormBase::shared<frmBalanceCheck>();
        w.setHospNum(QStringLiteral("H1"));
        // Show(true) returns only after the handler has answered, giving QDialog::Accepted or
        // QDialog::Rejected as an int.
        return w.Show(true);
    }

private Q_SLOTS:
    // Sends anything the code writes to standard locations into test folders instead of the user's
    // own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Releasing the shared forms gives each test function a fresh window.
    void cleanup() { FormBase::releaseAll(); }

    // Only Yes accepts; No and the close box both reject and must leave Answer false.
    void answerReachesTheOpener_data()
    {
        QTest::addColumn<Reply>("how");
        QTest::addColumn<bool>("goOn");
        QTest::newRow("Yes") << Reply::Yes << true;
        QTest::newRow("No") << Reply::No << false;
        QTest::newRow("close box") << Reply::CloseBox << false;
    }
    void answerReachesTheOpener()
    {
        QFETCH(Reply, how);
        QFETCH(bool, goOn);
        QCOMPARE(ask(how), int(goOn ? QDialog::Accepted : QDialog::Rejected));
        const frmBalanceCheck& w = FormBase::shared<frmBalanceCheck>();
        QCOMPARE(w.Answer(), goOn);
        // Once answered, the window has unloaded itself.
        QVERIFY(!w.isLoaded());
    }

    // One window serves every patient: a Yes for the last one is no answer for the next.
    void earlierYesIsNotTheNextAnswer()
    {
        // The first call leaves Answer true on the shared window, and closing it the second time
        // must reset that to false.
        QCOMPARE(ask(Reply::Yes), int(QDialog::Accepted));
        QCOMPARE(ask(Reply::CloseBox), int(QDialog::Rejected));
        QVERIFY(!FormBase::shared<frmBalanceCheck>().Answer());
    }

    // Print Balance previews the Balance Check Report of the patient: each admission or visit
    // that still has a balance, under the patient's name and address; the question stays open.
    void printBalanceShowsTheReport()
    {
        SessionDatabase db;
        Conn& conn = db.conn();
        session().CompanyName = QStringLiteral("GENERAL HOSPITAL OF THE NORTH");
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, HouseStreet, Barangay) "
                                    "VALUES ('H1', 'DELA CRUZ', 'JUAN', 'SANTOS', '12 RIZAL ST.', 'POBLACION')"));
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES (?, 'H1', ?, ?), (?, 'H1', ?, ?)"),
                     {QStringLiteral("A1"), QDateTime(QDate(2024, 1, 10), QTime(9, 0)), QDateTime(QDate(2024, 1, 12), QTime(10, 0)),
                      QStringLiteral("A2"), QDateTime(QDate(2023, 5, 2), QTime(9, 0)), QDateTime(QDate(2023, 5, 3), QTime(9, 0))});
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate) VALUES ('O1', 'H1', ?)"),
                     {QDateTime(QDate(2024, 2, 1), QTime(8, 0))});
        // PatientKind 1 marks an admission and 2 an out-patient visit, as the report's Account
        // column shows.
        const QString entry = QStringLiteral("INSERT INTO Billing.tbAccountEntry (IDNum, PatientKind, HospNum, DrCr, RevenueID, Amount) "
                                             "VALUES (?, ?, 'H1', ?, ?, ?)");
        // D and P entries are charges and C entries are payments, stored negative. A1 is charged
        // 1500.25 + 500 = 2000.25 and paid 1000 + 200 = 1200, leaving 800.25. A2 nets 200 − 200 =
        // 0, and O1 owes 300.
        for (const QVariantList& e : QList<QVariantList>{{"A1", 1, "D", "RB", "1500.25"}, {"A1", 1, "P", "MD", "500"},
                                                          {"A1", 1, "C", "PY", "-1000"}, {"A1", 1, "C", "DE", "-200"},
                                                          {"A2", 1, "D", "RB", "200"}, {"A2", 1, "C", "PY", "-200"},
                                                          {"O1", 2, "D", "LB", "300"}})
            conn.execute(entry, e);

        // Print Balance (Command3) opens the viewer while the question stays open, and the
        // viewer's own handler answers it. No is then pressed, so the question still ends
        // Rejected.
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmBalanceCheck"), [](QDialog& window) {
            auto& w = static_cast<frmBalanceCheck&>(window);
            QVERIFY(w.Command3->isEnabled());
            QTest::mouseClick(w.Command3, Qt::LeftButton);
            QTest::mouseClick(w.Command2, Qt::LeftButton);
        });
        script.onModal(QStringLiteral("frmReportViewer"), [](QDialog& viewer) {
            QCOMPARE(viewer.windowTitle(), QStringLiteral("Balance Check Report"));
            const Report& report = *session().CurrentReport;
            QCOMPARE(report.definition().name, QStringLiteral("BalanceCheckReport"));
            QCOMPARE(report.parameterValue(0).toString(), QStringLiteral("H1"));
            const QStringList page = report.pages().pageText(0).split(QLatin1Char('\n'));
            QCOMPARE(page.mid(0, 4), QStringList({QStringLiteral("GENERAL HOSPITAL OF THE NORTH"), QStringLiteral("Balance Check Report"),
                                                  QStringLiteral("Hospital No. H1"), page.at(3)}));
            const QStringList body = page.mid(4, 6);
            // A2 has no line because its balance is zero. The total is 800.25 + 300 = 1100.25,
            // formatted with a thousands separator and two decimals.
            QCOMPARE(body, QStringList({
                QStringLiteral("Patient: DELA CRUZ, JUAN SANTOS"),
                QStringLiteral("Address: 12 RIZAL ST. POBLACION"),
                QStringLiteral("Number  Account  Admitted  Discharged  Charges  Payments  Balance"),
                QStringLiteral("O1  Out-patient visit  02/01/2024  -  300.00  0.00  300.00"),
                QStringLiteral("A1  Admission  01/10/2024  01/12/2024  2,000.25  1,200.00  800.25"),
                QStringLiteral("Total balance  1,100.25"),
            }));
            // Closing the viewer returns control to the question's handler, which then presses No.
            viewer.close();
        });
        frmBalanceCheck& w = FormBase::shared<frmBalanceCheck>();
        w.setHospNum(QStringLiteral("H1"));
        QCOMPARE(w.Show(true), int(QDialog::Rejected));
        // After the viewer has closed, the session holds no current report.
        QVERIFY(!session().CurrentReport);
    }
};

} // namespace tst_balancecheck

KORVIS_TEST_MAIN(tst_balancecheck::tst_BalanceCheck)
#include "tst_balancecheck.moc"
