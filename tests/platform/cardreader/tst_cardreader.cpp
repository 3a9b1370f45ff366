/*
 * Checks the two card readers: SimulatedCardReader keeps a card in a file, and PcscCardReader
 * sends storage-card commands through a CardChannel. ScriptedChannel is the channel handed to
 * PcscCardReader; it pops replies from the test's answers deque and appends each command to sent,
 * both owned by the test object and cleared in init. The tests cover round trips, the status codes
 * for each failure and the exact command bytes.
 */
#include "TestMain.h"
#include "platform/cardreader/PcscCardReader.h"
#include "platform/cardreader/SimulatedCardReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <deque>

namespace tst_cardreader {

namespace {

// The status word that StorageCardCommand::succeeded accepts at the end of an answer.
const QByteArray Ok = QByteArray::fromHex("9000");
// Six-byte key handed to PcscCardReader; its bytes appear in loadKey's output.
const QByteArray Key = QByteArray::fromHex("A0A1A2A3A4A5");

// A card that answers in the order given and remembers what it was sent.
class ScriptedChannel final : public CardChannel {
public:
    // The channel keeps pointers into the test's deque and list, so the test object must outlive
    // it.
    ScriptedChannel(std::deque<QByteArray>* answers, QList<QByteArray>* sent, int opening)
        : m_answers(answers), m_sent(sent), m_opening(opening)
    {
    }
    // Returns the status given at construction, so tests can make opening the card fail.
    int open() override { return m_opening; }
    void close() override {}
    QByteArray transmit(const QByteArray& command) override
    {
        m_sent->append(command);
        // When the script runs out the channel answers with nothing, which succeeded treats as a
        // failure.
        if (m_answers->empty())
            return {};
        QByteArray answer = m_answers->front();
        m_answers->pop_front();
        return answer;
    }

private:
    std::deque<QByteArray>* m_answers;
    QList<QByteArray>* m_sent;
    int m_opening;
};

} // namespace

// The card readers: a card kept in a file, and the commands a PC/SC reader sends to a card.
class tst_CardReader : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    std::deque<QByteArray> answers;
    QList<QByteArray> sent;

    QString cardFile() const { return folder.filePath(QStringLiteral("card.bin")); }

    void placeCard()
    {
        QFile card(cardFile());
        QVERIFY(card.open(QIODevice::WriteOnly));
        // A blank card of four zero-filled blocks.
        card.write(QByteArray(4 * CardReader::BlockSize, '\0'));
    }

    // Opens with CardOk unless a test asks for a failing status; the reader is returned by value
    // and owns its channel.
    PcscCardReader pcscReader(int opening = CardOk)
    {
        return PcscCardReader(Key, {}, std::make_unique<ScriptedChannel>(&answers, &sent, opening));
    }

private Q_SLOTS:
    void init()
    {
        // Each test starts with no card file and an empty script.
        QFile::remove(cardFile());
        answers.clear();
        sent.clear();
    }

    // Block 0 the hospital number (blanks and all: trimming is the reader's caller's), block 1 the
    // admission; a full block and an emptied one.
    void simulatedRoundTrip()
    {
        placeCard();
        SimulatedCardReader reader(cardFile());
        QCOMPARE(reader.StartDevice(3, 9600), int(CardOk));
        QCOMPARE(reader.CardFill(0, " 0001234 "), int(CardOk));
        QCOMPARE(reader.CardFill(1, "0000123456789ABC"), int(CardOk));
        QByteArray text;
        QCOMPARE(reader.CardRead(0, text), int(CardOk));
        QCOMPARE(text, QByteArray(" 0001234 "));
        QCOMPARE(reader.CardRead(1, text), int(CardOk));
        QCOMPARE(text, QByteArray("0000123456789ABC"));

        // Filling with empty text clears block 1, which then reads back as empty; block 0 is
        // untouched.
        QCOMPARE(reader.CardFill(1, ""), int(CardOk));
        QCOMPARE(reader.CardRead(1, text), int(CardOk));
        QCOMPARE(text, QByteArray());
        QCOMPARE(reader.CardRead(0, text), int(CardOk));
        QCOMPARE(text, QByteArray(" 0001234 "));
    }

    void simulatedFailures()
    {
        // Starts non-empty to show that a failed read empties the output.
        QByteArray text = "left over";
        // With an empty path StartDevice reports CardNoReader.
        SimulatedCardReader none{QString()};
        QCOMPARE(none.StartDevice(3, 9600), int(CardNoReader));

        SimulatedCardReader reader(cardFile());
        placeCard();
        // Before StartDevice the reader refuses to work even though a card is present.
        QCOMPARE(reader.CardRead(0, text), int(CardNotStarted));
        QCOMPARE(text, QByteArray());
        QCOMPARE(reader.CardFill(0, "1"), int(CardNotStarted));

        QCOMPARE(reader.StartDevice(3, 9600), int(CardOk));
        // One byte over BlockSize is refused, and so is block 9.
        QCOMPARE(reader.CardFill(0, QByteArray(CardReader::BlockSize + 1, '1')), int(CardTextTooLong));
        QCOMPARE(reader.CardRead(9, text), int(CardRefused));

        QFile::remove(cardFile());
        QCOMPARE(reader.CardRead(0, text), int(CardNoCard));
        QCOMPARE(reader.CardFill(0, "1"), int(CardNoCard));
        // A fill with no card does not create the file.
        QVERIFY(!QFile::exists(cardFile()));

        reader.StopDevice();
        placeCard();
        // After StopDevice the reader has to be started again.
        QCOMPARE(reader.CardRead(0, text), int(CardNotStarted));
    }

    void commandBytes()
    {
        // Each command starts with FF and then a code; the card block number is the fourth byte,
        // and 10 is a length of 16 bytes. For the update, "0001234" padded to 16 bytes ends in
        // nine zero bytes, the 18 hex zeros.
        QCOMPARE(StorageCardCommand::loadKey(Key).toHex(), QByteArray("ff82000006a0a1a2a3a4a5"));
        QCOMPARE(StorageCardCommand::authenticate(4).toHex(), QByteArray("ff860000050100046000"));
        QCOMPARE(StorageCardCommand::readBinary(5).toHex(), QByteArray("ffb0000510"));
        QCOMPARE(StorageCardCommand::updateBinary(4, QByteArray("0001234").leftJustified(16, '\0')).toHex(),
                 QByteArray("ffd6000410") + QByteArray("0001234").toHex() + QByteArray(18, '0'));
        // Only an answer ending in 9000 counts as success; 6300 and an empty answer fail.
        QVERIFY(StorageCardCommand::succeeded(QByteArray("data") + Ok));
        QVERIFY(!StorageCardCommand::succeeded(QByteArray::fromHex("6300")));
        QVERIFY(!StorageCardCommand::succeeded({}));
    }

    // The program's blocks 0 and 1 are the card's blocks 4 and 5, each opened with the site's key.
    void pcscReadAndWrite()
    {
        PcscCardReader reader = pcscReader();
        QCOMPARE(reader.StartDevice(3, 9600), int(CardOk));
        // One answer each for load key, authenticate and read. The read answer is 16 bytes plus
        // Ok, and the padding zero bytes are dropped from the returned text.
        answers = {Ok, Ok, QByteArray("0001234").leftJustified(16, '\0') + Ok};
        QByteArray text;
        QCOMPARE(reader.CardRead(0, text), int(CardOk));
        QCOMPARE(text, QByteArray("0001234"));
        QCOMPARE(sent, (QList<QByteArray>{StorageCardCommand::loadKey(Key), StorageCardCommand::authenticate(4),
                                          StorageCardCommand::readBinary(4)}));

        sent.clear();
        answers = {Ok, Ok, Ok};
        QCOMPARE(reader.CardFill(1, "A12345"), int(CardOk));
        // Program block 1 is card block 5 for the authentication and the update alike.
        QCOMPARE(sent, (QList<QByteArray>{StorageCardCommand::loadKey(Key), StorageCardCommand::authenticate(5),
                                          StorageCardCommand::updateBinary(5, QByteArray("A12345").leftJustified(16, '\0'))}));
    }

    void pcscFailures_data()
    {
        QTest::addColumn<int>("opening");
        QTest::addColumn<QList<QByteArray>>("answers");
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("commandsSent");
        // When the channel fails to open, its status is returned and nothing is sent.
        QTest::newRow("no card") << int(CardNoCard) << QList<QByteArray>{} << 0 << int(CardNoCard) << 0;
        QTest::newRow("no reader") << int(CardNoReader) << QList<QByteArray>{} << 0 << int(CardNoReader) << 0;
        // A failed key load gives CardFailed after one command.
        QTest::newRow("key not loaded") << int(CardOk) << QList<QByteArray>{QByteArray::fromHex("6300")} << 0 << int(CardFailed) << 1;
        // A failed authentication gives CardRefused after two commands.
        QTest::newRow("wrong key") << int(CardOk) << QList<QByteArray>{Ok, QByteArray::fromHex("6300")} << 0 << int(CardRefused) << 2;
        // With only two answers the update gets an empty reply, giving CardRefused after three
        // commands.
        QTest::newRow("card taken away") << int(CardOk) << QList<QByteArray>{Ok, Ok} << 1 << int(CardRefused) << 3;
        // Block 3 is refused before any command goes out.
        QTest::newRow("sector keys") << int(CardOk) << QList<QByteArray>{} << 3 << int(CardRefused) << 0;
    }

    void pcscFailures()
    {
        QFETCH(int, opening);
        QFETCH(QList<QByteArray>, answers);
        QFETCH(int, block);
        QFETCH(int, result);
        QFETCH(int, commandsSent);
        // this-> is needed because the fetched answers shadows the member.
        this->answers.assign(answers.begin(), answers.end());
        PcscCardReader reader = pcscReader(opening);
        // StartDevice succeeds even when opening will fail, so the channel's status only shows up
        // when CardFill runs.
        QCOMPARE(reader.StartDevice(3, 9600), int(CardOk));
        QCOMPARE(reader.CardFill(block, "0001234"), result);
        QCOMPARE(sent.size(), commandsSent);
        // The third command must be the update, which starts with FF D6.
        if (commandsSent == 3)
            QVERIFY(sent.last().startsWith(QByteArray::fromHex("FFD6")));
    }

    void pcscWithoutKeyDoesNotStart()
    {
        PcscCardReader reader(QByteArray(), {}, std::make_unique<ScriptedChannel>(&answers, &sent, CardOk));
        // With an empty key the reader does not start: StartDevice reports CardNoReader, reads
        // report CardNotStarted and nothing is sent.
        QCOMPARE(reader.StartDevice(3, 9600), int(CardNoReader));
        QByteArray text;
        QCOMPARE(reader.CardRead(0, text), int(CardNotStarted));
        QVERIFY(sent.isEmpty());
    }
};

} // namespace tst_cardreader

KORVIS_TEST_GUILESS_MAIN(tst_cardreader::tst_CardReader)
#include "tst_cardreader.moc"
