/*
 * Tests clsAccountStatus: its thirteen totals over the Billing.tbAccountEntry rows of one
 * admission number and patient kind, what it keeps when no row matches or a statement fails, the
 * shared instance that resetSession replaces, and Update_LogFile appending activity text to the
 * session's open login record. Each test starts on a fresh SessionDatabase made in init and
 * dropped in cleanup, with E1 as the session's clerk. The helpers addEntries and addLogin write
 * rows straight into the tables, and remarksOf reads a login record back. A ScriptedPrompt is in
 * place wherever a message could be shown.
 */
#include "ScriptedPrompt.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "core/ActivityText.h"
#include "core/Session.h"
#include "core/clsAccountStatus.h"
#include "platform/sql/DbError.h"

#include <QtTest>

namespace tst_accountstatus {

using Entry = QStringList;   // DrCr, RevenueID, Amount; "<null>" stores NULL

// The account calculator over the billing ledger, and the activity log it carries.
class TestAccountStatus : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;

    // Writes one row per entry: the number and kind first, then the entry's fields in the order
    // DrCr, RevenueID, Amount, with "<null>" bound as a null value. Amounts go in as text and are
    // cast to NUMERIC(19,4) by the statement itself.
    void addEntries(const QString& idNum, int kind, const QList<Entry>& entries)
    {
        for (const Entry& e : entries) {
            QVariantList values{idNum, kind};
            for (const QString& v : e)
                values << (v == QLatin1String("<null>") ? QVariant() : QVariant(v));
            db->conn().execute(QStringLiteral("INSERT INTO Billing.tbAccountEntry (IDNum, PatientKind, DrCr, RevenueID, Amount) "
                                              "VALUES (?, ?, ?, ?, CAST(? AS NUMERIC(19,4)))"),
                               values);
        }
    }

    // The thirteen amounts in the order of the class's interface.
    static QStringList amounts(const clsAccountStatus& a)
    {
        // Each Money is formatted to two places, so comparisons are text against text.
        QStringList list;
        for (Money m : {a.CreditWithoutPaymentAndDeposit(), a.DebitWithoutPaymentAndDeposit(), a.Deposit(), a.Payment(),
                        a.BalanceWithoutMedicalFees(), a.MedicalFeeTotal(), a.MedicalFeeCredit(), a.MedicalFeeDebit(),
                        a.BalanceWithMedicalFees(), a.DebitWithoutMedicalFees(), a.DebitWithMedicalFees(),
                        a.CreditWithoutMedicalFees(), a.CreditWithMedicalFees()})
            list << m.toString(2);
        return list;
    }

    // The login time is fixed at 8:00. An open record is bound an invalid QDateTime as its logout
    // date; a closed one is bound a logout an hour after login.
    void addLogin(int sequence, const QString& employee, const QVariant& remarks, bool open)
    {
        const QDateTime login(QDate(2024, 5, 6), QTime(8, 0));
        db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LoginDate, "
                                          "LogOutDate, Remarks) VALUES (?, ?, ?, ?, ?)"),
                           {sequence, employee, SqlDate::bind(login), SqlDate::bind(open ? QDateTime() : login.addSecs(3600)),
                            remarks});
    }

    // Kept as a QVariant, so a NULL Remarks can be told from an empty one with isNull, as
    // appendTargets does.
    QVariant remarksOf(int sequence)
    {
        return db->conn()
            .query(QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = ?"), {sequence})
            .value(QStringLiteral("Remarks"));
    }

private Q_SLOTS:
    void init()
    {
        // db is declared as a TestDatabase but holds a SessionDatabase.
        db = std::make_unique<SessionDatabase>();
        session().CurrentEmployeeCode = QStringLiteral("E1");
    }
    void cleanup()
    {
        db.reset();
    }

    // Each row gives A1's in-patient rows (kind 1), whether the calculation asks for in-patient,
    // and the thirteen amounts expected.
    void totals_data()
    {
        QTest::addColumn<QList<Entry>>("entries");
        QTest::addColumn<bool>("inpatient");
        QTest::addColumn<QStringList>("expected");
        // Every kind of row: debits, a payment, both deposit codes (one in small letters with
        // blanks), another credit, a medical fee, another doctor's entry, and rows of no kind.
        const QList<Entry> ledger{{"D", "RM", "1000.50"}, {"D", "LAB", "250.25"},  {"C", "PY", "-300"},
                                  {"C", " pp ", "-200"},  {"C", "DE", "-100"},     {"C", "DS", "-50.10"},
                                  {"p", " md ", "500"},  {"P", "PF", "-120"},     {"X", "PY", "999"},
                                  {"<null>", "", "999"},  {"", "MD", "999"},       {"D", "<null>", "<null>"}};
        // Traced: debits 1000.50 + 250.25 = 1250.75; payment PY 300; deposit " pp " 200 + DE 100 =
        // 300; other credits DS 50.10 + PF 120 = 170.10; the medical fee "p"/" md " 500 less PF
        // 120 gives 380. The balance without fees is 1250.75 - 300 - 300 - 50.10 = 600.65, and
        // with fees it is 980.65. The 999 rows with DrCr "X", empty or null add nothing, and
        // neither do the row with no amount, A1's kind-2 row of 77 or A2's 5000. Credits stored
        // negative come out positive.
        QTest::newRow("every kind, in-patient")
            << ledger << true
            << QStringList{"170.10", "1750.75", "300.00", "300.00", "600.65", "380.00", "120.00",
                           "500.00", "980.65", "1250.75", "1750.75", "650.10", "770.10"};
        // Only the kind-2 row of 77 that totals() adds counts here, so every debit and balance is
        // 77.
        QTest::newRow("out-patient rows of the same number")
            << ledger << false
            << QStringList{"0.00", "77.00", "0.00", "0.00", "77.00", "0.00", "0.00",
                           "0.00", "77.00", "77.00", "77.00", "0.00", "0.00"};
        QTest::newRow("debit and a negative credit")
            << QList<Entry>{{"D", "RM", "100"}, {"C", "XX", "-30"}} << true
            << QStringList{"30.00", "100.00", "0.00", "0.00", "70.00", "0.00", "0.00",
                           "0.00", "70.00", "100.00", "100.00", "30.00", "30.00"};
        QTest::newRow("a medical fee alone")
            << QList<Entry>{{"P", "MD", "500"}} << true
            << QStringList{"0.00", "500.00", "0.00", "0.00", "0.00", "500.00", "0.00",
                           "500.00", "500.00", "0.00", "500.00", "0.00", "0.00"};
        // A P row with no revenue code still counts as a medical fee credit of 5, so the balance
        // with fees is -10 - 5 = -15.
        QTest::newRow("no revenue code: another credit, not a medical fee")
            << QList<Entry>{{"C", "<null>", "-10"}, {"P", "<null>", "-5"}} << true
            << QStringList{"15.00", "0.00", "0.00", "0.00", "-10.00", "-5.00", "5.00",
                           "0.00", "-15.00", "0.00", "0.00", "10.00", "15.00"};
        // The calculation still returns true, though every amount stays zero.
        QTest::newRow("rows of no kind still count as visited")
            << QList<Entry>{{"Z", "PY", "10"}, {"<null>", "<null>", "<null>"}} << true
            << QStringList(13, QStringLiteral("0.00"));
    }
    void totals()
    {
        QFETCH(QList<Entry>, entries);
        QFETCH(bool, inpatient);
        QFETCH(QStringList, expected);
        addEntries(QStringLiteral("A1"), 1, entries);
        addEntries(QStringLiteral("A1"), 2, {{"D", "RM", "77"}});
        addEntries(QStringLiteral("A2"), 1, {{"D", "RM", "5000"}});

        clsAccountStatus account;
        // Values of an earlier computation must all be replaced.
        account.setPayment(Money::fromUnits(123));
        account.setBalanceWithMedicalFees(Money::fromUnits(456));
        // A1 has rows of both kinds, so this holds for the in-patient and out-patient rows alike.
        QVERIFY(account.ComputeDebitCreditAndBalance(QStringLiteral("A1"), inpatient));
        QCOMPARE(amounts(account), expected);
    }

    void noRowsKeepsThePreviousValues()
    {
        // The rows are for A1 only, so "NONE" matches nothing.
        addEntries(QStringLiteral("A1"), 1, {{"D", "RM", "100"}, {"C", "PY", "-40"}});
        clsAccountStatus account;
        QVERIFY(!account.ComputeDebitCreditAndBalance(QStringLiteral("NONE"), true));
        // Nothing was found, so the new object's zeros stand.
        QCOMPARE(amounts(account), QStringList(13, QStringLiteral("0.00")));

        QVERIFY(account.ComputeDebitCreditAndBalance(QStringLiteral("A1"), true));
        const QStringList computed = amounts(account);
        // The number goes in untrimmed: " A1" is another account.
        QVERIFY(!account.ComputeDebitCreditAndBalance(QStringLiteral(" A1"), true));
        QCOMPARE(amounts(account), computed);
        // 100 debit less the 40 payment.
        QCOMPARE(account.BalanceWithMedicalFees().toString(2), QStringLiteral("60.00"));
    }

    void failingStatementRaisesAndKeepsValues()
    {
        addEntries(QStringLiteral("A1"), 1, {{"D", "RM", "100"}});
        clsAccountStatus account;
        QVERIFY(account.ComputeDebitCreditAndBalance(QStringLiteral("A1"), true));
        db->conn().execute(QStringLiteral("DROP TABLE Billing.tbAccountEntry"));
        // The DbError passes out of ComputeDebitCreditAndBalance rather than turning into false.
        QVERIFY_THROWS_EXCEPTION(DbError, account.ComputeDebitCreditAndBalance(QStringLiteral("A1"), true));
        // The figures of the earlier successful call are still there.
        QCOMPARE(account.DebitWithMedicalFees().toString(2), QStringLiteral("100.00"));
    }

    // AccountStatus() returns one object per session, and a fresh one with an empty IdNum after
    // resetSession.
    void sharedInstanceLivesWithTheSession()
    {
        clsAccountStatus& first = AccountStatus();
        first.setIdNum(QStringLiteral("00000009"));
        QCOMPARE(&AccountStatus(), &first);
        QCOMPARE(AccountStatus().IdNum(), QStringLiteral("00000009"));
        resetSession();
        QCOMPARE(AccountStatus().IdNum(), QString());
    }

    // One clerk at two stations: each station appends to its own login record, in order,
    // and nothing is lost however the saves interleave.
    void twoSessionsOfOneClerkAppendInOrder()
    {
        // Records 1 and 2 are E1's open logins, 3 is E1's closed one, and 4 is open but belongs to
        // E2.
        addLogin(1, QStringLiteral("E1"), QStringLiteral("LogIn:"), true);
        addLogin(2, QStringLiteral("E1"), QStringLiteral("LogIn:"), true);
        addLogin(3, QStringLiteral("E1"), QStringLiteral("LogIn:"), false);
        addLogin(4, QStringLiteral("E2"), QStringLiteral("LogIn:"), true);
        // A second connection to the same database stands for the other station.
        auto otherStation = db->openAnother();

        // The connection and login sequence are set before each call, so every append goes through
        // that station's connection into that station's record.
        auto onStation = [&](Conn& conn, int sequence, const QString& text) {
            session().conn = &conn;
            session().LogSequence = sequence;
            AccountStatus().Update_LogFile(session().CurrentEmployeeCode, text);
        };
        ScriptedPrompt script;   // no message is expected
        onStation(db->conn(), 1, QLatin1String(ActivityText::WatcherSaved));
        onStation(*otherStation, 2, QLatin1String(ActivityText::RoomTransferSaved));
        onStation(db->conn(), 1, ActivityText::Admitted(QStringLiteral("O'NEIL-1")));
        onStation(*otherStation, 2, ActivityText::DischargeSaved(QStringLiteral("  00000007 ")));
        onStation(db->conn(), 1, QLatin1String(ActivityText::WatcherSaved));
        onStation(*otherStation, 2, ActivityText::InformationUpdated(QStringLiteral("H2")));

        // Each text is appended after "LogIn:" with "; " after it, and the apostrophe in O'NEIL-1
        // is stored as it stands.
        QCOMPARE(remarksOf(1).toString(), QStringLiteral("LogIn:Save Watcher; O'NEIL-1 Admitted; Save Watcher; "));
        // The discharge text gets the number trimmed and no "; " after it, so the next text
        // follows straight on.
        QCOMPARE(remarksOf(2).toString(),
                 QStringLiteral("LogIn:Save Room Transfer; Save Discharge Patient 00000007H2 information was Updated; "));
        // The closed record and the other clerk's record take nothing.
        QCOMPARE(remarksOf(3).toString(), QStringLiteral("LogIn:"));
        QCOMPARE(remarksOf(4).toString(), QStringLiteral("LogIn:"));
    }

    // Each row names the session's login sequence, the clerk given to Update_LogFile, and the
    // Remarks expected on that record afterwards.
    void appendTargets_data()
    {
        QTest::addColumn<int>("logSequence");
        QTest::addColumn<QString>("employee");
        QTest::addColumn<QVariant>("remarksAfter");
        // NULL remarks take the text and its "; " with no "LogIn:" in front.
        QTest::newRow("null remarks take the text alone") << 5 << "E1" << QVariant(QStringLiteral("Update Room Status; "));
        QTest::newRow("closed record is left alone") << 3 << "E1" << QVariant(QStringLiteral("LogIn:"));
        QTest::newRow("another clerk's record is left alone") << 4 << "E1" << QVariant(QStringLiteral("LogIn:"));
        // Sequence 0 matches no record; only record 5 is checked.
        QTest::newRow("no login record of this session") << 0 << "E1" << QVariant();
    }
    void appendTargets()
    {
        QFETCH(int, logSequence);
        QFETCH(QString, employee);
        QFETCH(QVariant, remarksAfter);
        addLogin(3, QStringLiteral("E1"), QStringLiteral("LogIn:"), false);
        addLogin(4, QStringLiteral("E2"), QStringLiteral("LogIn:"), true);
        addLogin(5, QStringLiteral("E1"), QVariant(), true);
        // Only LogSequence picks the target record here.
        session().LogSequence = logSequence;
        ScriptedPrompt script;
        AccountStatus().Update_LogFile(employee, QLatin1String(ActivityText::RoomStatusUpdated));
        if (logSequence != 0)
            QCOMPARE(remarksOf(logSequence).toString(), remarksAfter.toString());
        // The open record of the same clerk with no remarks gets nothing unless it is this session's.
        if (logSequence != 5)
            QVERIFY(remarksOf(5).isNull());
    }

    // With its table dropped the append fails, and Update_LogFile shows one exclamation message
    // with an OK button instead of throwing.
    void failingLogIsReportedNotRaised()
    {
        addLogin(1, QStringLiteral("E1"), QStringLiteral("LogIn:"), true);
        session().LogSequence = 1;
        db->conn().execute(QStringLiteral("DROP TABLE Patient_Data.tbAdm_UserLogin"));
        ScriptedPrompt script;
        script.expectMessage(QStringLiteral("could not be recorded in the user log"), vbOK);
        AccountStatus().Update_LogFile(QStringLiteral("E1"), QLatin1String(ActivityText::WatcherSaved));
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.shown()[0].icon, int(vbExclamation));
    }
};

} // namespace tst_accountstatus

KORVIS_TEST_MAIN(tst_accountstatus::TestAccountStatus)
#include "tst_accountstatus.moc"
