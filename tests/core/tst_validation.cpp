/*
 * Tests the two checks that can stop a clerk with a message box: ValidateNameSpelling and
 * ValidateServiceForPatient. It also tests ComputeAge on a birth date read back from the database.
 * Each test gets a fresh database and installs a patient class in the session. It sets the
 * pediatric age limit to 14 and seeds two master rows whose last and middle names are the
 * spellings counted as known. A ScriptedPrompt answers each expected message box and records what
 * was shown, so the tests can check the text, icon, buttons and title. cleanup resets the session
 * before freeing the patient class and database that the session points to.
 */
#include "ScriptedPrompt.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "core/modAdmitPatient.h"
#include "platform/components/clsPatientClass.h"

#include <QtTest>

namespace tst_validation {

// The two checks that speak to the clerk: the spelling of a name against the patient master,
// and the service against the patient's sex and age.
class TestValidation : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    // The test owns the patient class; the session only gets its raw pointer, so the session must
    // be reset before this is destroyed.
    std::unique_ptr<clsPatientClass> patientClass;

    static const QString labelMessage;

private Q_SLOTS:
    void init()
    {
        // A new database per test keeps the rows seeded by init from piling up across tests.
        db = std::make_unique<SessionDatabase>();
        patientClass = std::make_unique<clsPatientClass>(db->conn());
        session().PatientClass = patientClass.get();
        // With the limit at 14, pediatrics is valid at 14 and refused at 15, and obstetrics at 14
        // prompts for confirmation while at 15 it does not.
        siteSettings().PediaAgeLimit = 14;
        // The seeded last and middle names, DELA CRUZ, PONCE, PEÑA and IVANOV, are the spellings
        // the name check finds; the first names are all X.
        for (const auto& [hosp, last, middle] : {std::tuple{"H1", "DELA CRUZ", "PONCE"}, std::tuple{"H2", "PEÑA", "IVANOV"}})
            db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName) "
                                              "VALUES (?, ?, ?, ?)"),
                               {QString::fromUtf8(hosp), QString::fromUtf8(last), QStringLiteral("X"), QString::fromUtf8(middle)});
    }
    void cleanup()
    {
        // The session goes first because it still holds the patient class pointer and may reach
        // the database.
        resetSession();
        patientClass.reset();
        db.reset();
    }

    // A birth date read back from the master record gives the same age on both engines,
    // whether the age is computed from its text or from its date.
    void ageFromStoredBirthDate()
    {
        db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET BirthDate = ? WHERE HospNum = 'H1'"),
                           {QDateTime(QDate(1990, 6, 15), QTime(0, 0))});
        const Recordset rs = db->conn().query(QStringLiteral("SELECT BirthDate FROM Patient_Data.tbMaster WHERE HospNum = 'H1'"));
        // Born 1990-06-15: on 2026-01-01 the birthday has not come, giving 35. On 2026-12-31, with
        // a time and milliseconds in the text, it is 36. The QDate overload must agree with the
        // text form.
        QCOMPARE(ComputeAge(rs.text(QStringLiteral("BirthDate")), QStringLiteral("2026-01-01")), 35);
        QCOMPARE(ComputeAge(rs.text(QStringLiteral("BirthDate")), QStringLiteral("2026-12-31 08:00:00.000")), 36);
        QCOMPARE(ComputeAge(rs.date(QStringLiteral("BirthDate")), QDate(2026, 12, 31)), 36);
    }

    // A blank name returns the blankResult column, so the same check can require the first box and
    // let the others stay empty. A name found among the master's last or middle names passes
    // without a prompt, whatever lastNameFlag says and in any case ("ponce" passes). Capital
    // labels JR, SR, II, III and IV as whole words anywhere give the OK-only label message and
    // false. IVAN, IVANOV and mixed-case "Jr" are not labels. An unknown name asks Yes or No, with
    // lastNameFlag choosing "last" or "middle" in the wording. Any name that is not blank comes
    // back padded with one blank on each side.
    void nameSpelling_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("blankResult");
        QTest::addColumn<bool>("lastNameFlag");
        QTest::addColumn<QString>("message");   // empty: no message
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<QString>("nameAfter");
        QTest::newRow("blank, first box") << "   " << false << true << "" << 0 << false << "   ";
        QTest::newRow("blank, other box") << "" << true << true << "" << 0 << true << "";
        QTest::newRow("known last name") << "DELA CRUZ" << false << true << "" << 0 << true << " DELA CRUZ ";
        QTest::newRow("known middle name in small letters") << "ponce" << false << true << "" << 0 << true << " ponce ";
        QTest::newRow("known name with enye") << QStringLiteral("PEÑA") << false << true << "" << 0 << true
                                              << QStringLiteral(" PEÑA ");
        QTest::newRow("JR at the end") << "JUAN JR" << false << true << labelMessage << int(vbOK) << false << " JUAN JR ";
        QTest::newRow("SR inside") << "SANTOS SR PONCE" << false << true << labelMessage << int(vbOK) << false
                                   << " SANTOS SR PONCE ";
        QTest::newRow("III") << "REYES III" << false << true << labelMessage << int(vbOK) << false << " REYES III ";
        QTest::newRow("IV") << "REYES IV" << false << true << labelMessage << int(vbOK) << false << " REYES IV ";
        QTest::newRow("II") << "II" << false << true << labelMessage << int(vbOK) << false << " II ";
        QTest::newRow("IVANOV is a name") << "IVANOV" << false << true << "" << 0 << true << " IVANOV ";
        QTest::newRow("IVAN is a name, not a label")
            << "IVAN" << false << false
            << "The middle name ' IVAN ' may not be spelled correctly. Select the 'Yes' button if correct or 'No' button if not..."
            << int(vbYes) << true << " IVAN ";
        QTest::newRow("mixed-case Jr is no label")
            << "JUAN Jr" << false << true
            << "The last name ' JUAN Jr ' may not be spelled correctly. Select the 'Yes' button if correct or 'No' button if not..."
            << int(vbYes) << true << " JUAN Jr ";
        QTest::newRow("IVY unknown, answered No")
            << "IVY" << false << false
            << "The middle name ' IVY ' may not be spelled correctly. Select the 'Yes' button if correct or 'No' button if not..."
            << int(vbNo) << false << " IVY ";
        // The apostrophe reaches the spelling question instead of breaking the lookup, and
        // blankResult plays no part because the name is not blank.
        QTest::newRow("apostrophe, answered Yes")
            << "O'HARA" << true << true
            << "The last name ' O'HARA ' may not be spelled correctly. Select the 'Yes' button if correct or 'No' button if not..."
            << int(vbYes) << true << " O'HARA ";
    }
    void nameSpelling()
    {
        QFETCH(QString, name);
        QFETCH(bool, blankResult);
        QFETCH(bool, lastNameFlag);
        QFETCH(QString, message);
        QFETCH(int, answer);
        QFETCH(bool, expected);
        QFETCH(QString, nameAfter);
        ScriptedPrompt script;
        // Rows with no message expect no prompt at all; ScriptedPrompt is given nothing to answer.
        if (!message.isEmpty())
            script.expectMessage(message, answer);
        QCOMPARE(ValidateNameSpelling(name, blankResult, lastNameFlag), expected);
        QCOMPARE(name, nameAfter);
        if (!message.isEmpty()) {
            // The label refusal is OK-only and the spelling question is Yes/No; both use the
            // critical icon and an empty title.
            QCOMPARE(script.shown().size(), 1);
            QCOMPARE(script.shown()[0].text, message);
            QCOMPARE(script.shown()[0].icon, int(vbCritical));
            QCOMPARE(script.shown()[0].buttons, answer == vbOK ? int(vbOKOnly) : int(vbYesNo));
            QCOMPARE(script.shown()[0].title, QString());
        }
    }

    // Service 9 is refused for a sex of exactly "M"; "m" and " M" do not count as male. The male
    // check runs before the obstetric question, so a boy under service 16 is refused without being
    // asked. Service 13 is valid only at age 0, and service 14 only up to the pediatric limit.
    // Service 16 asks when the age is within that limit, and Yes accepts it. The age is read from
    // its leading number, so "20 Y" counts as 20. Other services pass for anyone.
    void serviceForPatient_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("expected");
        const QString male = QStringLiteral("Cannot use this service for male patient...");
        const QString newborn = QStringLiteral("Patient's age indicates that Newborn is not a valid service...");
        const QString pedia = QStringLiteral("Patient's age indicates that Pediatrics is not a valid service...");
        const QString obstetric =
            QStringLiteral("Patient's age indicates that this is a Pediatric case. Are you sure this is an obsteric case?");
        QTest::newRow("male, gynecology") << "9" << "M" << "40" << male << int(vbOK) << false;
        QTest::newRow("boy, obstetrics: refused, not asked") << "16" << "M" << "10" << male << int(vbOK) << false;
        QTest::newRow("small m is no male") << "9" << "m" << "40" << "" << 0 << true;
        QTest::newRow("blank before M is no male") << "9" << " M" << "40" << "" << 0 << true;
        QTest::newRow("newborn at age 0") << "13" << "F" << "0" << "" << 0 << true;
        QTest::newRow("newborn at age 1") << "13" << "F" << "1" << newborn << int(vbOK) << false;
        QTest::newRow("pediatrics at the limit") << "14" << "F" << "14" << "" << 0 << true;
        QTest::newRow("pediatrics over the limit") << "14" << "M" << "15" << pedia << int(vbOK) << false;
        QTest::newRow("age text with unit") << "14" << "M" << "20 Y" << pedia << int(vbOK) << false;
        QTest::newRow("obstetrics at 14, Yes") << "16" << "F" << "14" << obstetric << int(vbYes) << true;
        QTest::newRow("obstetrics at 14, No") << "16" << "F" << "14" << obstetric << int(vbNo) << false;
        QTest::newRow("obstetrics at 15") << "16" << "F" << "15" << "" << 0 << true;
        QTest::newRow("service code with text") << "16 OB" << "F" << "30" << "" << 0 << true;
        QTest::newRow("other service") << "1" << "M" << "0" << "" << 0 << true;
    }
    void serviceForPatient()
    {
        QFETCH(QString, service);
        QFETCH(QString, sex);
        QFETCH(QString, age);
        QFETCH(QString, message);
        QFETCH(int, answer);
        QFETCH(bool, expected);
        ScriptedPrompt script;
        if (!message.isEmpty())
            script.expectMessage(message, answer);
        QCOMPARE(ValidateServiceForPatient(service, sex, age), expected);
        if (!message.isEmpty()) {
            QCOMPARE(script.shown().size(), 1);
            QCOMPARE(script.shown()[0].text, message);
            // A refusal uses the critical icon with OK; only the obstetric question uses the
            // question icon, so the icon is chosen from the scripted answer.
            QCOMPARE(script.shown()[0].icon, answer == vbOK ? int(vbCritical) : int(vbQuestion));
            QCOMPARE(script.shown()[0].title, QString());
        }
    }
};

// The label message is shared by five rows, so it is defined once as a static member.
const QString TestValidation::labelMessage =
    QStringLiteral("Please enter labels like Jr, Sr, II, VI or the like in the patient's firstname...");

} // namespace tst_validation

KORVIS_TEST_MAIN(tst_validation::TestValidation)
#include "tst_validation.moc"
