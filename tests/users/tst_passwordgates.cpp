/*
 * Drives the hospital and transfer password gates through their forms. The passwords are set the
 * way a site sets them, by SitePasswords::setFromOption fed two typed entries. init gives each
 * case its own session database holding one hospital record, a private settings folder and a trace
 * of every statement; cleanup takes them down again. ScriptedPrompt answers the message boxes and
 * the log-book window each case expects, and allAnswered is checked after each action. The option
 * cases scan the traced statements, the reports and the stored values for any clear password.
 */
#include "ScriptedPrompt.h"
#include "SessionDatabase.h"
#include "StoredRows.h"
#include "TestMain.h"
#include "platform/sql/Conn.h"
#include "users/SitePasswords.h"
#include "users/frmPasswordEntry.h"
#include "users/frmTransferPassword.h"
#include "users/frmUserLog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_passwordgates {

namespace {

const QString HospitalPassword = QStringLiteral("Bantay#Log 9");
const QString TransferPassword = QStringLiteral("Alab-2026");

} // namespace

// The two password gates, on the site's hashed passwords, and the command-line option that
// sets them.
class tst_PasswordGates : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionDatabase> db;
    // A fresh temporary folder for each case, to which init points QSettings.
    std::unique_ptr<QTemporaryDir> settingsFolder;
    // Every executed statement with its bound values, joined by |, as the trace callback records
    // it.
    QStringList statements;
    // Lines the option reported, in order.
    QStringList reported;

    Conn& conn() { return db->conn(); }

    // Sets the password as a site does: the option, the same text typed twice.
    int setThroughOption(SitePasswords::Kind kind, const QString& first, const QString& second)
    {
        // The reader hands out these entries one at a time and then nullopt, as if input ended;
        // the call returns the option's exit code.
        QStringList answers{first, second};
        return SitePasswords::setFromOption(
            conn(), kind,
            [&](const QString&) -> std::optional<QString> {
                if (answers.isEmpty())
                    return std::nullopt;
                return answers.takeFirst();
            },
            [&](const QString& line) { reported << line; });
    }

    // Reads the column from the single hospital record that init inserts.
    QVariant stored(const QString& column)
    {
        return conn().query(QStringLiteral("SELECT ") + column + QStringLiteral(" AS Stored FROM Patient_Data.tbHospitalInfo"))
            .value(QStringLiteral("Stored"));
    }

private Q_SLOTS:
    void init()
    {
        settingsFolder = std::make_unique<QTemporaryDir>();
        // Both formats are redirected, so no case reads or writes the user's own settings or a
        // setting left by an earlier case.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder->path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder->path());
        db = std::make_unique<SessionDatabase>();
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbHospitalInfo (Company, ClientName, PediaAgeLimit) "
                                      "VALUES ('GENERAL HOSPITAL', 'GEN', 12)"));
        statements.clear();
        reported.clear();
        // Installed after the insert above, so the hospital record's own statement is not in the
        // trace.
        conn().setStatementTrace([this](const QString& sql, const QVariantList& values) {
            QStringList texts{sql};
            for (const QVariant& value : values)
                texts << value.toString();
            statements << texts.join(QLatin1Char('|'));
        });
    }

    void cleanup()
    {
        // The trace captures this object, so it is removed before anything else goes; the shared
        // forms are released while the database is still open.
        conn().setStatementTrace({});
        FormBase::releaseAll();
        db.reset();
        settingsFolder.reset();
    }

    void hospitalGate_data()
    {
        QTest::addColumn<bool>("setUp");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // The hospital password is matched exactly: another letter case or a trailing blank is
        // refused, and with no password set every entry gets the not-set-up message.
        QTest::newRow("right") << true << HospitalPassword << "";
        QTest::newRow("another letter case") << true << "bantay#log 9" << "Invalid Password!";
        QTest::newRow("a blank after") << true << HospitalPassword + " " << "Invalid Password!";
        QTest::newRow("empty entry") << true << "" << "Invalid Password!";
        QTest::newRow("not set up, empty entry") << false << "" << "not set up";
        QTest::newRow("not set up, any entry") << false << HospitalPassword << "not set up";
    }

    // The right password opens the log book; anything else keeps the gate open with its box
    // emptied, as often as the clerk tries.
    void hospitalGate()
    {
        QFETCH(bool, setUp);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        if (setUp)
            QCOMPARE(setThroughOption(SitePasswords::Kind::Hospital, HospitalPassword, HospitalPassword), 0);
        frmPasswordEntry& gate = FormBase::shared<frmPasswordEntry>();
        gate.Show();
        QCOMPARE(gate.txtPassword->echoMode(), QLineEdit::Password);
        ScriptedPrompt script;
        bool bookOpened = false;
        // A correct entry is expected to open frmUserLog modally, which its Exit button closes
        // again; any other entry must raise exactly the given message, answered OK.
        if (message.isEmpty())
            script.onModal(QStringLiteral("frmUserLog"), [&](QDialog& window) {
                bookOpened = true;
                QTest::mouseClick(static_cast<frmUserLog&>(window).cmdExit, Qt::LeftButton);
            });
        else
            script.expectMessage(message, vbOK);
        gate.txtPassword->setText(typed);
        QTest::keyClick(gate.txtPassword, Qt::Key_Return);
        QVERIFY(script.allAnswered());
        QCOMPARE(bookOpened, message.isEmpty());
        QCOMPARE(gate.isVisible(), !message.isEmpty());
        // The box is emptied whether the entry was accepted or refused.
        QVERIFY(gate.txtPassword->text().isEmpty());
        // Only a refusal allows a retry in the same gate; with no password set there is nothing
        // right to type.
        if (message == QLatin1String("Invalid Password!")) {
            QCOMPARE(script.shown().last().title, QStringLiteral("Critical Error"));
            QCOMPARE(script.shown().last().icon, int(vbCritical));
            // Another try, the right one.
            script.onModal(QStringLiteral("frmUserLog"), [&](QDialog& window) {
                bookOpened = true;
                QTest::mouseClick(static_cast<frmUserLog&>(window).cmdExit, Qt::LeftButton);
            });
            gate.txtPassword->setText(HospitalPassword);
            // The OK button must accept just as Return does.
            QTest::mouseClick(gate.cmdOK, Qt::LeftButton);
            QVERIFY(script.allAnswered());
            QVERIFY(bookOpened);
        }
    }

    void transferGate_data()
    {
        QTest::addColumn<bool>("setUp");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // The transfer password matches in any letter case, but blanks are not trimmed, so a blank
        // before or after is refused.
        QTest::newRow("lower case") << true << "alab-2026" << "";
        QTest::newRow("mixed case") << true << "aLaB-2026" << "";
        QTest::newRow("a blank before") << true << " ALAB-2026" << "Invalid Password!";
        QTest::newRow("a blank after") << true << "ALAB-2026 " << "Invalid Password!";
        QTest::newRow("empty entry") << true << "" << "Invalid Password!";
        QTest::newRow("not set up") << false << "alab-2026" << "not set up";
    }

    // The transfer password in any letter case sets Valid and closes; a refusal keeps the
    // dialog and the typed text, with Valid False.
    void transferGate()
    {
        QFETCH(bool, setUp);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        if (setUp)
            QCOMPARE(setThroughOption(SitePasswords::Kind::Transfer, TransferPassword, TransferPassword), 0);
        frmTransferPassword& gate = FormBase::shared<frmTransferPassword>();
        gate.Show();
        // Without a close box, the clerk can leave only through the buttons.
        QVERIFY(!(gate.windowFlags() & Qt::WindowCloseButtonHint));
        ScriptedPrompt script;
        if (!message.isEmpty())
            script.expectMessage(message, vbOK);
        gate.txtPassword->setText(typed);
        QTest::keyClick(gate.txtPassword, Qt::Key_Return);
        QVERIFY(script.allAnswered());
        QCOMPARE(gate.Valid(), message.isEmpty());
        QCOMPARE(gate.isVisible(), !message.isEmpty());
        if (message == QLatin1String("Invalid Password!")) {
            QCOMPARE(script.shown().last().icon, int(vbInformation));
            QVERIFY(script.shown().last().title.isEmpty());
            // Unlike the hospital gate, a refusal keeps the typed text.
            QCOMPARE(gate.txtPassword->text(), typed);
        }
        if (!message.isEmpty()) {
            // The close box does not close it.
            gate.close();
            QVERIFY(gate.isVisible());
            // The second option button is the way out, and it leaves Valid false.
            QTest::mouseClick(gate.cmdOption[1], Qt::LeftButton);
            QVERIFY(!gate.isVisible());
            QVERIFY(!gate.Valid());
        }
    }

    // Valid keeps an acceptance after the dialog has closed, until the next use; Cancel after
    // an acceptance gives False.
    void validKeepsItsValue()
    {
        QCOMPARE(setThroughOption(SitePasswords::Kind::Transfer, TransferPassword, TransferPassword), 0);
        frmTransferPassword& gate = FormBase::shared<frmTransferPassword>();
        gate.Show();
        gate.txtPassword->setText(TransferPassword);
        // The first option button accepts, like Return.
        QTest::mouseClick(gate.cmdOption[0], Qt::LeftButton);
        QVERIFY(!gate.isVisible());
        QVERIFY(gate.Valid());
        // Showing the gate again does not clear an earlier acceptance; only the second option
        // button does.
        gate.Show();
        QVERIFY(gate.Valid());
        QTest::mouseClick(gate.cmdOption[1], Qt::LeftButton);
        QVERIFY(!gate.Valid());
    }

    void settingOnePasswordKeepsTheRecord_data()
    {
        QTest::addColumn<bool>("hospital");
        QTest::newRow("the hospital password") << true;
        QTest::newRow("the transfer password") << false;
    }

    // The option writes its own password over the stored one and nothing else of the hospital
    // record, the other password included.
    void settingOnePasswordKeepsTheRecord()
    {
        QFETCH(bool, hospital);
        // Other columns get values so that any write beyond the password column would show as a
        // change.
        conn().execute(QStringLiteral("UPDATE Patient_Data.tbHospitalInfo SET Address1 = 'MABINI ST., CEBU CITY', "
                                      "MTSServerName = 'MTS01', AdditionalRate = 0.5, SeaFarer = 1"));
        // Both passwords are set first, so the one left alone is present to be checked.
        QCOMPARE(setThroughOption(SitePasswords::Kind::Hospital, HospitalPassword, HospitalPassword), 0);
        QCOMPARE(setThroughOption(SitePasswords::Kind::Transfer, TransferPassword, TransferPassword), 0);
        const QString column = hospital ? QStringLiteral("OPDPassword") : QStringLiteral("TransferPassword");
        const QString before = stored(column).toString();
        // Snapshot of the record found by ClientName GEN; changes, given the one column excepted,
        // lists any other difference afterwards.
        const StoredRows record(conn(), {{QStringLiteral("Patient_Data.tbHospitalInfo"), QStringLiteral("ClientName"),
                                          QStringLiteral("GEN")}});

        const QString next = QStringLiteral("Kanlungan 2027");
        QCOMPARE(setThroughOption(hospital ? SitePasswords::Kind::Hospital : SitePasswords::Kind::Transfer, next, next), 0);
        QCOMPARE(record.changes({QStringLiteral("tbhospitalinfo.") + column}), QStringList());
        // The excepted column must still have changed, so the check above cannot pass by writing
        // nothing.
        QVERIFY(stored(column).toString() != before);
    }

    void option_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("told");
        // Two equal entries succeed with exit code 0; differing or empty entries give 1 and leave
        // OPDPassword null or empty.
        QTest::newRow("typed twice alike") << HospitalPassword << HospitalPassword << 0 << "The hospital password is set.";
        QTest::newRow("two entries differ") << HospitalPassword << "Bantay#Log 8" << 1 << "The two entries differ";
        QTest::newRow("empty") << "" << "" << 1 << "An empty password is refused";
    }

    // The option stores a hash only: the clear text reaches neither the database, nor any
    // statement or bound value, nor what the option reports.
    void option()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, exitCode);
        QFETCH(QString, told);
        QCOMPARE(setThroughOption(SitePasswords::Kind::Hospital, first, second), exitCode);
        // The transfer password is always set successfully, so the scan below also covers a hash
        // written to the database.
        QCOMPARE(setThroughOption(SitePasswords::Kind::Transfer, TransferPassword, TransferPassword), 0);
        // Only the first reported line is matched, and only by its start.
        QVERIFY2(reported.first().startsWith(told), qPrintable(reported.first()));
        const QVariant hospital = stored(QStringLiteral("OPDPassword"));
        QCOMPARE(hospital.isNull() || hospital.toString().isEmpty(), exitCode != 0);
        const QString transfer = stored(QStringLiteral("TransferPassword")).toString();
        // The stored value is an Argon2id hash in its encoded form, not the text.
        QVERIFY(transfer.startsWith(QLatin1String("$argon2id$")));
        const QString everything = statements.join(QLatin1Char('\n')) + reported.join(QLatin1Char('\n'))
                                   + hospital.toString() + transfer;
        // The search ignores letter case because the transfer gate accepts any case, so no variant
        // of either password may appear.
        for (const QString& secret : {HospitalPassword, TransferPassword, TransferPassword.toUpper()})
            QVERIFY2(!everything.contains(secret, Qt::CaseInsensitive), qPrintable(secret));
        // optionIn finds the transfer option among the command-line arguments, and finds nothing
        // without it.
        QVERIFY(SitePasswords::optionIn({QStringLiteral("korvis-admission"), QStringLiteral("--set-transfer-password")})
                == SitePasswords::Kind::Transfer);
        QVERIFY(!SitePasswords::optionIn({QStringLiteral("korvis-admission")}));
    }
};

} // namespace tst_passwordgates

KORVIS_TEST_MAIN(tst_passwordgates::tst_PasswordGates)
#include "tst_passwordgates.moc"
