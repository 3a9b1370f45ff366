/*
 * Builds the PC/SC commands for storage cards, carries them to the card through a pcsc-lite
 * channel, and maps the program's blocks onto the card's. Each read or write runs in a fixed
 * order: StartDevice accepts the 6-byte key, then openBlock connects afresh, loads the key and
 * authenticates the sector, and only then is the block read or updated. A failure at any step
 * becomes a CardResult. The channel can be passed in, so tests can answer in place of a real
 * reader.
 */
#include "platform/cardreader/PcscCardReader.h"

#include <winscard.h>
#include <wintypes.h>

namespace StorageCardCommand {

QByteArray loadKey(const QByteArray& key)
{
    // The key is appended unchecked; StartDevice makes sure it has 6 bytes.
    return QByteArray::fromHex("FF82000006") + key;
}

QByteArray authenticate(int block)
{
    // Version 1, block (two bytes), key A (0x60), key slot 0.
    QByteArray command = QByteArray::fromHex("FF860000050100");
    // Only the low byte of the block is sent; openBlock allows only blocks 4 to 6.
    command.append(char(block & 0xFF));
    command.append(QByteArray::fromHex("6000"));
    return command;
}

QByteArray readBinary(int block)
{
    QByteArray command = QByteArray::fromHex("FFB000");
    command.append(char(block & 0xFF));
    // Asks for exactly BlockSize (16) bytes, so a good answer is 18 bytes with the status.
    command.append(char(CardReader::BlockSize));
    return command;
}

QByteArray updateBinary(int block, const QByteArray& data)
{
    QByteArray command = QByteArray::fromHex("FFD600");
    command.append(char(block & 0xFF));
    // The length goes in as a single byte; CardFill always passes 16 bytes.
    command.append(char(data.size()));
    return command + data;
}

bool succeeded(const QByteArray& answer)
{
    // An empty answer, the channel's sign that the card did not answer, fails here.
    return answer.size() >= 2 && answer.endsWith(QByteArray::fromHex("9000"));
}

} // namespace StorageCardCommand

CardChannel::~CardChannel() = default;

namespace {

// The card on a PC/SC reader, through pcsc-lite.
class PcscChannel final : public CardChannel {
public:
    explicit PcscChannel(QString readerName) : m_readerName(std::move(readerName)) {}
    ~PcscChannel() override { close(); }

    int open() override
    {
        // open() runs before every block, so any earlier connection and context are dropped first.
        close();
        if (SCardEstablishContext(SCARD_SCOPE_USER, nullptr, nullptr, &m_context) != SCARD_S_SUCCESS)
            return CardNoReader;
        // Set before the readers are looked up, so close() releases the context even when no
        // reader or card is found.
        m_hasContext = true;
        const QByteArray reader = readerToUse();
        if (reader.isEmpty())
            return CardNoReader;
        DWORD protocol = 0;
        const LONG connected = SCardConnect(m_context, reader.constData(), SCARD_SHARE_SHARED,
                                            SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1, &m_card, &protocol);
        // A missing or just-removed card is CardNoCard; any other connect failure is CardNoReader.
        if (connected == LONG(SCARD_E_NO_SMARTCARD) || connected == LONG(SCARD_W_REMOVED_CARD))
            return CardNoCard;
        if (connected != SCARD_S_SUCCESS)
            return CardNoReader;
        m_hasCard = true;
        // Any protocol other than T0 is sent as T1.
        m_protocol = protocol == SCARD_PROTOCOL_T0 ? SCARD_PCI_T0 : SCARD_PCI_T1;
        return CardOk;
    }

    void close() override
    {
        if (m_hasCard)
            SCardDisconnect(m_card, SCARD_LEAVE_CARD);
        if (m_hasContext)
            SCardReleaseContext(m_context);
        m_hasCard = m_hasContext = false;
    }

    QByteArray transmit(const QByteArray& command) override
    {
        if (!m_hasCard)
            return {};
        // Room for 256 bytes of data plus the two status bytes.
        unsigned char answer[258];
        DWORD length = sizeof answer;
        // A failed transmit gives an empty array, which succeeded() reads as failure.
        if (SCardTransmit(m_card, m_protocol, reinterpret_cast<const unsigned char*>(command.constData()), DWORD(command.size()),
                          nullptr, answer, &length)
            != SCARD_S_SUCCESS)
            return {};
        return QByteArray(reinterpret_cast<const char*>(answer), int(length));
    }

private:
    // The reader of the settings' name, or the first one attached.
    QByteArray readerToUse()
    {
        DWORD length = 0;
        if (SCardListReaders(m_context, nullptr, nullptr, &length) != SCARD_S_SUCCESS || length == 0)
            return {};
        // The names come back NUL-separated with a trailing NUL; the empty pieces from split are
        // skipped below.
        QByteArray names(int(length), '\0');
        if (SCardListReaders(m_context, nullptr, names.data(), &length) != SCARD_S_SUCCESS)
            return {};
        for (const QByteArray& name : names.split('\0')) {
            // With no name in the settings the first listed reader wins; otherwise the name must
            // match its UTF-8 bytes exactly.
            if (!name.isEmpty() && (m_readerName.isEmpty() || name == m_readerName.toUtf8()))
                return name;
        }
        return {};
    }

    QString m_readerName;
    SCARDCONTEXT m_context = 0;
    SCARDHANDLE m_card = 0;
    const SCARD_IO_REQUEST* m_protocol = nullptr;
    bool m_hasContext = false;
    bool m_hasCard = false;
};

} // namespace

PcscCardReader::PcscCardReader(QByteArray key, QString readerName, std::unique_ptr<CardChannel> channel)
    : m_key(std::move(key)), m_channel(channel ? std::move(channel) : std::make_unique<PcscChannel>(std::move(readerName)))
{
}

PcscCardReader::~PcscCardReader() = default;

// The port and speed of the old serial reader mean nothing to a PC/SC reader.
int PcscCardReader::StartDevice(int, int)
{
    m_started = m_key.size() == 6;
    return m_started ? CardOk : CardNoReader;
}

void PcscCardReader::StopDevice()
{
    // After this, openBlock refuses every block until StartDevice is called again.
    m_channel->close();
    m_started = false;
}

int PcscCardReader::openBlock(int cardBlock)
{
    if (!m_started)
        return CardNotStarted;
    // Only the sector's three data blocks: the fourth holds its keys.
    if (cardBlock < FirstDataBlock || cardBlock > FirstDataBlock + 2)
        return CardRefused;
    // A card is connected afresh for every block: the clerk may have changed it in between.
    if (const int opened = m_channel->open(); opened != CardOk)
        return opened;
    // A key that will not load is the reader's failure (CardFailed); a key the card rejects is
    // CardRefused.
    if (!StorageCardCommand::succeeded(m_channel->transmit(StorageCardCommand::loadKey(m_key))))
        return CardFailed;
    if (!StorageCardCommand::succeeded(m_channel->transmit(StorageCardCommand::authenticate(cardBlock))))
        return CardRefused;
    return CardOk;
}

int PcscCardReader::CardRead(int block, QByteArray& text)
{
    text.clear();
    const int cardBlock = FirstDataBlock + block;
    if (const int opened = openBlock(cardBlock); opened != CardOk)
        return opened;
    const QByteArray answer = m_channel->transmit(StorageCardCommand::readBinary(cardBlock));
    if (!StorageCardCommand::succeeded(answer) || answer.size() != BlockSize + 2)
        return CardRefused;
    const QByteArray data = answer.left(BlockSize);
    // Stops at the first zero byte: "AB" and fourteen zeros gives "AB"; sixteen characters with no
    // zero are kept whole.
    text = data.left(int(data.indexOf('\0') < 0 ? data.size() : data.indexOf('\0')));
    return CardOk;
}

int PcscCardReader::CardFill(int block, const QByteArray& text)
{
    // Checked before connecting, so a text that is too long never reaches the card.
    if (text.size() > BlockSize)
        return CardTextTooLong;
    const int cardBlock = FirstDataBlock + block;
    if (const int opened = openBlock(cardBlock); opened != CardOk)
        return opened;
    // Zero-padded to 16 bytes, which also clears any longer text from before.
    const QByteArray data = text + QByteArray(BlockSize - text.size(), '\0');
    return StorageCardCommand::succeeded(m_channel->transmit(StorageCardCommand::updateBinary(cardBlock, data))) ? CardOk : CardRefused;
}
