/*
 * Tests the admission form's smart-card read and write against a simulated reader whose card is a
 * plain file, with a small patient and admission table set up per test. The card file holds two
 * 16-byte blocks: block 0 is the hospital number and block 1 is the admission number, each padded
 * with NUL bytes. Each test places or omits that file, starts the reader through
 * AdmissionSmartCard, and checks the hand-over value, the card blocks and the scripted messages.
 * Every message the code raises must have been expected through ScriptedPrompt.
 */
#include "TestMain.h"
#include "admission/intake/AdmissionSmartCard.h"
#include "core/HandOver.h"
#include "platform/cardreader/SimulatedCardReader.h"
#include "platform/suite/Suite.h"
#include "ScriptedPrompt.h"
#include "SessionDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace tst_admissionsmartcard {

namespace {

// The exact message text the write must raise for any number that finds no saved patient; the
// scripted prompt matches it word for word.
const QString NotOnFile = QStringLiteral("Only a patient on file can be written on a card. Please save the patient first.");

} // namespace

// The admission form's card members over a card kept in a file.
class tst_AdmissionSmartCard : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionDatabase> db;
    // Answers the message boxes the card code raises, in the order the test announced them.
    std::unique_ptr<ScriptedPrompt> prompts;
    // Lives for the whole test object, so every test reuses the same folder and only the card file
    // inside it is removed and rewritten.
    QTemporaryDir folder;

    QString cardFile() const { return folder.filePath(QStringLiteral("card.bin")); }

    void placeCard(const QByteArray& hospNum, const QByteArray& admission)
    {
        QFile card(cardFile());
        QVERIFY(card.open(QIODevice::WriteOnly));
        // Each value is padded with NUL bytes to 16, giving block 0 at offset 0 and block 1 at
        // offset 16. A longer value is not cut, so it would push block 1 along.
        card.write(hospNum.leftJustified(16, '\0') + admission.leftJustified(16, '\0'));
    }

    QByteArray block(int n)
    {
        // A separate reader on the same file reads back what the installed reader wrote, so the
        // check does not go through the code under test.
        SimulatedCardReader reader(cardFile());
        reader.StartDevice(3, 9600);
        QByteArray text;
        reader.CardRead(n, text);
        return text;
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<SessionDatabase>();
        prompts = std::make_unique<ScriptedPrompt>();
        // Removes the card file so that each test starts with no card on the reader until
        // placeCard writes one.
        QFile::remove(cardFile());
        installCardReader(std::make_unique<SimulatedCardReader>(cardFile()));
        insertRows(db->conn(), QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES (?, ?, ?, ?)"),
                   {{"0001234", "O'BRIEN", "SEAN", ""}, {"0001235", "DELA CRUZ", "JUAN", "DIZON"}});
        // Patient 0001234 has a discharged admission 0100 and an open admission 0200 with no
        // discharge date. Patient 0001235 has only the discharged 0150, so it has no open
        // admission to write.
        insertRows(db->conn(), QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES (?, ?, ?, ?)"),
                   {{"0100", "0001234", SqlDate::bind(QDateTime(QDate(2023, 5, 1), QTime(8, 0))),
                     SqlDate::bind(QDateTime(QDate(2023, 5, 4), QTime(8, 0)))},
                    {"0200", "0001234", SqlDate::bind(QDateTime(QDate(2024, 6, 1), QTime(8, 0))), QVariant()},
                    {"0150", "0001235", SqlDate::bind(QDateTime(QDate(2023, 9, 1), QTime(8, 0))),
                     SqlDate::bind(QDateTime(QDate(2023, 9, 2), QTime(8, 0)))}});
    }

    void cleanup()
    {
        // Uninstalls the reader before the database and prompts are dropped, so the next test's
        // init installs a fresh one.
        installCardReader(nullptr);
        prompts.reset();
        db.reset();
    }

    void readTrimsHospNum()
    {
        // The blanks around the number are stored on the card, and the read must hand over the
        // bare 0001234.
        placeCard(" 0001234  ", "");
        QVERIFY(AdmissionSmartCard::StartCardReader());
        QVERIFY(AdmissionSmartCard::ReadSmartCard());
        QCOMPARE(handOver().CurrentHospNum, QStringLiteral("0001234"));
        AdmissionSmartCard::StopCardReader();
    }

    void readFailuresAreTold()
    {
        // A stale number is set first, to show that a failed read empties it rather than leaving
        // it in place.
        handOver().CurrentHospNum = QStringLiteral("0009999");
        prompts->expectMessage(QStringLiteral("The card reader has not been started."), vbOK);
        QVERIFY(!AdmissionSmartCard::ReadSmartCard());
        QCOMPARE(handOver().CurrentHospNum, QString());

        QVERIFY(AdmissionSmartCard::StartCardReader());
        // The reader has started, but init removed the card file, so there is no card to read.
        prompts->expectMessage(QStringLiteral("There is no card on the card reader."), vbOK);
        QVERIFY(!AdmissionSmartCard::ReadSmartCard());
        QVERIFY(prompts->allAnswered());

        // A reader with an empty file path counts as no reader set up, so starting it fails with
        // its own message.
        installCardReader(std::make_unique<SimulatedCardReader>(QString()));
        prompts->expectMessage(QStringLiteral("No card reader is set up"), vbOK);
        QVERIFY(!AdmissionSmartCard::StartCardReader());
    }

    // The patient's open admission goes on block 1; a patient without one gets an empty block.
    void writeSavedPatient_data()
    {
        QTest::addColumn<QString>("hospNumBox");
        QTest::addColumn<QByteArray>("hospNum");
        QTest::addColumn<QByteArray>("admission");
        QTest::newRow("confined") << QStringLiteral("0001234") << QByteArray("0001234") << QByteArray("0200");
        // The leading blank in the box is dropped, so 0001235 is found. Its only admission is
        // discharged, so block 1 is written empty.
        QTest::newRow("discharged") << QStringLiteral(" 0001235") << QByteArray("0001235") << QByteArray();
    }

    void writeSavedPatient()
    {
        QFETCH(QString, hospNumBox);
        QFETCH(QByteArray, hospNum);
        QFETCH(QByteArray, admission);
        // Old values are placed on the card first so that the test can tell a write from a card
        // left as it was.
        placeCard("0009999", "9999");
        QVERIFY(AdmissionSmartCard::StartCardReader());
        QVERIFY(AdmissionSmartCard::WriteSmartCard(hospNumBox));
        QCOMPARE(block(0), hospNum);
        QCOMPARE(block(1), admission);
    }

    // A patient not saved yet, or a number not on file, writes nothing.
    void writeRefusesPatientNotOnFile_data()
    {
        QTest::addColumn<QString>("hospNumBox");
        QTest::newRow("new") << QStringLiteral("new");
        QTest::newRow("blank") << QStringLiteral("  ");
        QTest::newRow("unknown") << QStringLiteral("0007777");
        // Quotes in the box find no patient either and draw the same message.
        QTest::newRow("quote") << QStringLiteral("' OR ''='");
    }

    void writeRefusesPatientNotOnFile()
    {
        QFETCH(QString, hospNumBox);
        placeCard("0009999", "9999");
        QVERIFY(AdmissionSmartCard::StartCardReader());
        prompts->expectMessage(NotOnFile, vbOK);
        QVERIFY(!AdmissionSmartCard::WriteSmartCard(hospNumBox));
        QVERIFY(prompts->allAnswered());
        // The card still holds what placeCard wrote, so nothing was written before the refusal.
        QCOMPARE(block(0), QByteArray("0009999"));
        QCOMPARE(block(1), QByteArray("9999"));
    }

    void writeWithoutCardIsTold()
    {
        QVERIFY(AdmissionSmartCard::StartCardReader());
        prompts->expectMessage(QStringLiteral("There is no card on the card reader."), vbOK);
        QVERIFY(!AdmissionSmartCard::WriteSmartCard(QStringLiteral("0001234")));
        // With no card file present, the failed write does not create one.
        QVERIFY(!QFile::exists(cardFile()));
    }
};

} // namespace tst_admissionsmartcard

KORVIS_TEST_MAIN(tst_admissionsmartcard::tst_AdmissionSmartCard)
#include "tst_admissionsmartcard.moc"
