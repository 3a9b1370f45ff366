#include "TestMain.h"
#include "admission/intake/frmAdmitPatient.h"
#include "admission/intake/frmIDCardSearch.h"
#include "core/HandOver.h"
#include "core/MainWindowServices.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "platform/Clock.h"
#include "platform/sql/Conn.h"
#include "AdmissionFixture.h"
#include "AdmissionFormSession.h"
#include "FakeMainWindow.h"
#include "ScriptedPrompt.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

namespace tst_idcardsearch {

using namespace AdmissionFixture;

namespace {

const QString NoCard = QStringLiteral("Patient Card Does Not Exists!");
const QString Proceed = QStringLiteral("Do you want to proceed with the admission?");
const QString BlocklistedCard = QStringLiteral("5550100005");
const QString DischargedCard = QStringLiteral("5550100002");

} // namespace

// The card-number search: the holder's admission form, an unknown or blank card, a blocklisted
// holder, the scanner's typing; and the age on admission.
class tst_IDCardSearch : public QObject
{
    Q_OBJECT

    std::unique_ptr<AdmissionFormSession> db;
    std::unique_ptr<ScriptedPrompt> prompts;
    FakeMainWindow mainWindow;

    frmIDCardSearch& open()
    {
        frmIDCardSearch& w = FormBase::shared<frmIDCardSearch>();
        w.Load();
        w.show();
        return w;
    }

    // The admission form opened for the card: what it was handed, and the patient its Search loaded.
    void expectAdmissionFormFor(const QString& hospNum, const QString& lastName)
    {
        prompts->onModal(QStringLiteral("frmAdmitPatient"), [hospNum, lastName](QDialog& window) {
            auto& form = static_cast<frmAdmitPatient&>(window);
            QVERIFY(!FormBase::shared<frmIDCardSearch>().isLoaded());
            QVERIFY(form.NewAdmission());
            QVERIFY(form.DirectSearch());
            QCOMPARE(form.strIDNum, QStringLiteral("New"));
            QCOMPARE(form.strHospnum, hospNum);
            QCOMPARE(form.txtHospNum->text(), hospNum);
            QCOMPARE(form.txtPatientName[0].text(), lastName);
            QCOMPARE(form.txtAdmStatus->text(), QStringLiteral("Readmission"));
            form.Unload();
        });
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        db = std::make_unique<AdmissionFormSession>();
        insertAll(db->conn());
        db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET CardNumber = ? WHERE HospNum = ?"),
                           {BlocklistedCard, BlocklistedHospNum});
        // A card number kept blank never matches a blank search.
        db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET CardNumber = '' WHERE HospNum = ?"), {MaleHospNum});
        mainWindow = FakeMainWindow();
        setMainWindowServices(&mainWindow);
        prompts = std::make_unique<ScriptedPrompt>();
    }

    void cleanup()
    {
        FormBase::releaseAll();
        prompts.reset();
        setMainWindowServices(nullptr);
        siteSettings().ClientName.clear();
        Clock::setWorkstationNow(std::nullopt);
        db.reset();
    }

    // The card's holder, not the card number, is handed to the admission form: also when the
    // main list's reload has put its highlighted admission into CurrentIDNum, in a session
    // without an earlier new admission.
    void cardOpensHoldersAdmission_data()
    {
        QTest::addColumn<QString>("leftOver");
        QTest::newRow("nothing left over") << QString();
        QTest::newRow("the list's highlighted admission") << ConfinedIDNum;
    }

    void cardOpensHoldersAdmission()
    {
        QFETCH(QString, leftOver);
        handOver().CurrentIDNum = leftOver;
        session().ReloadOnSearch = false;
        frmIDCardSearch& w = open();
        QTest::keyClicks(w.txtCard, QStringLiteral("  ") + DischargedCard + QStringLiteral(" "));
        expectAdmissionFormFor(DischargedHospNum, QStringLiteral("SANTOS"));
        QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
        QVERIFY(prompts->allAnswered());
        QVERIFY(!w.isLoaded());
    }

    void unknownCardKeepsText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
        QTest::newRow("unknown") << QStringLiteral("5550199999");
        QTest::newRow("quote") << QStringLiteral("' OR '1'='1");
        // The hospital number is not the card.
        QTest::newRow("hospital number") << DischargedHospNum;
    }

    void unknownCardKeepsText()
    {
        QFETCH(QString, typed);
        frmIDCardSearch& w = open();
        w.txtCard->setText(typed);
        prompts->expectMessage(NoCard, vbOK);
        QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
        QVERIFY(prompts->allAnswered());
        QCOMPARE(prompts->shown().last().title, QStringLiteral("MESSAGE"));
        QCOMPARE(prompts->shown().last().icon, int(vbCritical));
        QVERIFY(w.isLoaded());
        QCOMPARE(w.txtCard->text(), typed);
    }

    // The warning tests the card's holder: No ends the search, Yes goes on to the form (which asks
    // for itself as it loads a blocklisted patient).
    void blocklistedHolder_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("No") << int(vbNo);
        QTest::newRow("Yes") << int(vbYes);
    }

    void blocklistedHolder()
    {
        QFETCH(int, answer);
        frmIDCardSearch& w = open();
        w.txtCard->setText(BlocklistedCard);
        prompts->expectMessage(Proceed, answer);
        if (answer == vbYes) {
            prompts->expectMessage(QStringLiteral("is BLOCKLISTED"), vbYes);
            expectAdmissionFormFor(BlocklistedHospNum, QStringLiteral("VALDEZ"));
        }
        QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
        QVERIFY(prompts->allAnswered());
        QCOMPARE(prompts->shown().first().title, QStringLiteral("Warning"));
        QCOMPARE(prompts->shown().first().buttons, int(vbYesNo));
        QCOMPARE(w.isLoaded(), answer == vbNo);
    }

    // A scanner types the number and Enter: one search, and the timer has nothing left to do.
    // Without Enter the timer's one tick searches.
    void oneSearchPerScan()
    {
        frmIDCardSearch& w = open();
        w.txtCard->setFocus();
        QTest::keyClick(w.txtCard, Qt::Key_Shift);
        QVERIFY(!w.TmrBCode->isActive());
        QTest::keyClicks(w.txtCard, QStringLiteral("5550199999"));
        QVERIFY(w.TmrBCode->isActive());
        QVERIFY(prompts->shown().isEmpty());
        prompts->expectMessage(NoCard, vbOK);
        QTest::keyClick(w.txtCard, Qt::Key_Return);
        QVERIFY(prompts->allAnswered());
        QVERIFY(!w.TmrBCode->isActive());

        w.txtCard->clear();
        QTest::keyClicks(w.txtCard, QStringLiteral("5550100099"));
        QVERIFY(w.TmrBCode->isActive());
        prompts->expectMessage(NoCard, vbOK);
        w.TmrBCode_Timer();
        QVERIFY(!w.TmrBCode->isActive());
        QCOMPARE(prompts->shown().size(), 2);
    }

    void admissionAge_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("birthDate");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QDate>("admitted");
        QTest::addColumn<QString>("age");
        const QDate june10(2020, 6, 10);
        QTest::newRow("most sites") << "ZOLV" << "03/25/1990" << "20000001" << june10 << "16D2M30Y";
        QTest::newRow("YUD") << "YUD" << "03/25/1990" << "20000001" << june10 << "30Y2M16D";
        QTest::newRow("HOQ") << "HOQ" << "03/25/1990" << "20000001" << june10 << "16D2M";
        // The 31st to the 30th of a later month borrows a month.
        QTest::newRow("borrowed month") << "" << "05/31/2019" << "20000001" << QDate(2020, 7, 30) << "30D1M1Y";
        // The borrowed month is February: the 30th becomes the 29th in a leap year, the 28th in another.
        QTest::newRow("February leap year") << "" << "01/31/2020" << "20000001" << QDate(2020, 3, 30) << "29D1M0Y";
        QTest::newRow("February") << "" << "01/31/2019" << "20000001" << QDate(2019, 3, 30) << "28D1M0Y";
        // A new admission counts to today (the 1st of June 2024 here).
        QTest::newRow("new admission") << "" << "05/15/2024" << "new" << QDate(2020, 1, 1) << "17D0M0Y";
        QTest::newRow("no birth date") << "" << "  /  /    " << "NEW" << QDate() << "0D0M0Y";
    }

    void admissionAge()
    {
        QFETCH(QString, site);
        QFETCH(QString, birthDate);
        QFETCH(QString, idNum);
        QFETCH(QDate, admitted);
        QFETCH(QString, age);
        Clock::setWorkstationNow(QDateTime(QDate(2024, 6, 1), QTime(10, 0)));
        siteSettings().ClientName = site;
        QCOMPARE(frmIDCardSearch::ComputeAdmissionAge(birthDate, idNum, admitted), age);
    }
};

} // namespace tst_idcardsearch

KORVIS_TEST_MAIN(tst_idcardsearch::tst_IDCardSearch)
#include "tst_idcardsearch.moc"
