/*
 * Tests the patient inquiry card. Each test seeds an admission database in init, opens the
 * fixture's confined admission through the session's admission object, then loads or shows the
 * shared frmPatientInfo card. The data-driven test applies SQL changes first, then compares the
 * name band and chosen txtPxInfo boxes by index. Another test checks that the admission date stays
 * in English under a German default locale. The last drives the modal card through scripted
 * prompts so it closes once by its timer and once on Escape.
 */
#include "AdmissionFixture.h"
#include "AdmissionFormSession.h"
#include "ScriptedPrompt.h"
#include "TestMain.h"
#include "core/Session.h"
#include "platform/components/clsAdmission.h"
#include "platform/suite/Suite.h"
#include "rooms/frmPatientInfo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace tst_patientinfo {

using BoxTexts = QMap<int, QString>;

// The patient inquiry card over the admission opened in the session's admission object.
class tst_PatientInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void cardShowsTheAdmission_data();
    void cardShowsTheAdmission();
    void admissionDateInEnglishWhateverTheLocale();
    void cardClosesByItsTimerAndOnEscape();

private:
    // Opens the fixture admission, then sets the blacklist flag before Load. A failed open stops
    // the whole run through qFatal, not just the current row.
    frmPatientInfo& openCard(bool blacklisted);

    // Owns the seeded database and the admission object that the card reads.
    std::unique_ptr<AdmissionFormSession> db;
    // Holds the handlers that run when a form is shown modally.
    std::unique_ptr<ScriptedPrompt> prompts;
};

void tst_PatientInfo::init()
{
    db = std::make_unique<AdmissionFormSession>();
    AdmissionFixture::insertCodeTables(db->conn());
    AdmissionFixture::insertConfinedPatient(db->conn());
    db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName, MiddleName) "
                                      "VALUES ('CLERK1', 'SANTOS', 'MARIA', 'LOPEZ')"));
    prompts = std::make_unique<ScriptedPrompt>();
}

void tst_PatientInfo::cleanup()
{
    // Shared forms are released before the session is reset. The C locale undoes the German
    // default set by the locale test.
    FormBase::releaseAll();
    prompts.reset();
    QLocale::setDefault(QLocale::c());
    db.reset();
}

frmPatientInfo& tst_PatientInfo::openCard(bool blacklisted)
{
    QString hospNum;
    if (!db->admission().OpenAdmission(AdmissionFixture::ConfinedIDNum, hospNum))
        qFatal("the fixture's admission did not open");
    frmPatientInfo& card = FormBase::shared<frmPatientInfo>();
    card.setBlacklisted(blacklisted);
    card.Load();
    return card;
}

void tst_PatientInfo::cardShowsTheAdmission_data()
{
    // changes are SQL statements run before the card opens, band is the expected name label, and
    // boxes maps a txtPxInfo index to its expected text.
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<bool>("blacklisted");
    QTest::addColumn<QString>("band");
    QTest::addColumn<BoxTexts>("boxes");

    const QString band = QStringLiteral("O`NEIL, MRS. MARY GRACE, DELA PAZ");
    // The ledger carries credits as negative amounts.
    const auto entries = [](const QString& values) {
        return QStringLiteral("INSERT INTO Billing.tbAccountEntry (IDNum, PatientKind, DrCr, RevenueID, Amount) VALUES ") + values;
    };
    // With no account rows, boxes 14 to 16 show a bare 0, unlike the 0.00 shown when rows exist
    // but sum to zero.
    QTest::newRow("every value, no account rows")
        << QStringList{} << false << band
        << BoxTexts{{0, "0100001"}, {1, "20000001"}, {2, "R101"}, {3, "Wednesday, May 01, 2024  08:30 AM"},
                    {5, "MARIA L. SANTOS"}, {11, "NORTH WING"}, {12, "C0100"}, {13, "CEBU SHIPPING LINES"},
                    {17, "CEBU NORMAL SCHOOL"}, {18, "ANTONIO D'ANGELO"}, {19, "20,000.00"}, {20, "REGULAR"},
                    {21, "APPENDECTOMY PACKAGE"}, {22, "MRS."},
                    {14, "0"}, {15, "0"}, {16, "0"}};
    // A null title still leaves its separating space, so the band shows two spaces after the
    // comma.
    QTest::newRow("no title")
        << QStringList{"UPDATE Patient_Data.tbMaster SET Title = NULL"} << false
        << QStringLiteral("O`NEIL,  MARY GRACE, DELA PAZ") << BoxTexts{{22, ""}};
    // A middle name of only spaces drops the trailing ", DELA PAZ" part entirely.
    QTest::newRow("blank middle name")
        << QStringList{"UPDATE Patient_Data.tbMaster SET MiddleName = '   '"} << false
        << QStringLiteral("O`NEIL, MRS. MARY GRACE") << BoxTexts{};
    QTest::newRow("rows that sum to zero")
        << QStringList{entries("('20000001', 1, 'D', 'RB', 1500), ('20000001', 1, 'C', 'DS', -1500)")} << false << band
        << BoxTexts{{14, "0.00"}, {15, "0.00"}, {16, "0.00"}};
    // Only rows for 20000001 count, so the 99 is ignored. Debits give 1,000.50 and credits show as
    // positive 1,500 + 750.25 = 2,250.25. The balance is 1,000.50 - 2,250.25 = -1,249.75.
    QTest::newRow("payments above the bill")
        << QStringList{entries("('20000001', 1, 'D', 'RB', 1000.5), ('20000001', 1, 'C', 'DE', -1500), "
                               "('20000001', 1, 'C', 'PY', -750.25), ('19000002', 1, 'D', 'RB', 99)")}
        << false << band << BoxTexts{{14, "1,000.50"}, {15, "2,250.25"}, {16, "-1,249.75"}};
    // 1234567.891 rounds to two places with thousands grouping, and the credit line is taken from
    // tbPatient2.
    QTest::newRow("millions")
        << QStringList{entries("('20000001', 1, 'D', 'RB', 1234567.891)"),
                       "UPDATE Patient_Data.tbPatient2 SET CreditLine = 1000000"}
        << false << band << BoxTexts{{14, "1,234,567.89"}, {15, "0.00"}, {16, "1,234,567.89"}, {19, "1,000,000.00"}};
    // Blacklisting blanks only the credit line box; the doctor and admission number boxes stay
    // filled.
    QTest::newRow("blocklisted") << QStringList{} << true << band << BoxTexts{{19, ""}, {18, "ANTONIO D'ANGELO"}, {1, "20000001"}};
    // Without the tbPatient2 row, the class and package boxes go blank and the credit line shows
    // 0.00, while tbMaster values still appear.
    QTest::newRow("no added information")
        << QStringList{"DELETE FROM Patient_Data.tbPatient2"} << false << band
        << BoxTexts{{20, ""}, {21, ""}, {19, "0.00"}, {0, "0100001"}, {13, "CEBU SHIPPING LINES"}};
    QTest::newRow("unknown clerk") << QStringList{"DELETE FROM Patient_Data.tbAdmUsers"} << false << band << BoxTexts{{5, ""}};
}

void tst_PatientInfo::cardShowsTheAdmission()
{
    QFETCH(QStringList, changes);
    QFETCH(bool, blacklisted);
    QFETCH(QString, band);
    QFETCH(BoxTexts, boxes);
    for (const QString& sql : changes)
        db->conn().execute(sql);
    frmPatientInfo& card = openCard(blacklisted);
    QVERIFY(card.isLoaded());
    QCOMPARE(card.windowTitle(), QStringLiteral("Patient Inquiry"));
    QCOMPARE(card.lblPatientName->text(), band);
    // Only the boxes listed in the row are checked. The failure message names the box and its
    // actual text.
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        QVERIFY2(card.txtPxInfo[it.key()].text() == it.value(),
                 qPrintable(QStringLiteral("box %1: %2").arg(it.key()).arg(card.txtPxInfo[it.key()].text())));
    // The doctor's and the address's complete texts are the admission object's.
    QCOMPARE(card.txtPxInfo[4].text(), db->admission().AttendingDoctor1.CompleteName);
    QVERIFY(!card.txtPxInfo[4].text().isEmpty());
    QCOMPARE(card.txtPxInfo[10].text(), db->admission().Patient.Address.CompleteAddress);
    card.Unload();
}

void tst_PatientInfo::admissionDateInEnglishWhateverTheLocale()
{
    // Under a German default, the date must still read in English and the credit line must keep
    // comma grouping.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AdmDate = ?"),
                       {SqlDate::bind(QDateTime(QDate(2016, 1, 4), QTime(14, 5)))});
    frmPatientInfo& card = openCard(false);
    QCOMPARE(card.txtPxInfo[3].text(), QStringLiteral("Monday, January 04, 2016  02:05 PM"));
    QCOMPARE(card.txtPxInfo[19].text(), QStringLiteral("20,000.00"));
    card.Unload();
}

void tst_PatientInfo::cardClosesByItsTimerAndOnEscape()
{
    QString hospNum;
    QVERIFY(db->admission().OpenAdmission(AdmissionFixture::ConfinedIDNum, hospNum));
    // Handlers are used in order, one for each modal Show(true) below.
    prompts->onModal(QStringLiteral("frmPatientInfo"), [](QDialog& window) {
        auto& card = static_cast<frmPatientInfo&>(window);
        QVERIFY(card.Timer1->isActive());
        QCOMPARE(card.Timer1->interval(), 30000);
        // The close button lies outside what the card shows.
        QVERIFY(!card.rect().intersects(card.Command1->geometry()));
        // Calls the timer slot directly instead of waiting the 30 seconds.
        card.Timer1_Timer();
    });
    prompts->onModal(QStringLiteral("frmPatientInfo"), [](QDialog& window) { QTest::keyClick(&window, Qt::Key_Escape); });
    frmPatientInfo& card = FormBase::shared<frmPatientInfo>();
    card.Show(true);
    // Closing by timer unloads the card and stops its timer.
    QVERIFY(!card.isLoaded());
    QVERIFY(!card.Timer1->isActive());
    card.Show(true);
    QVERIFY(!card.isLoaded());
    prompts->verify();
}

} // namespace tst_patientinfo

KORVIS_TEST_MAIN(tst_patientinfo::tst_PatientInfo)
#include "tst_patientinfo.moc"
