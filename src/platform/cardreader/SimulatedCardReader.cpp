/*
 * A card kept in a file, with block n at byte n × 16. Each call opens the file afresh, so a file
 * changed between calls is seen. A read stops at the first zero byte, and a fill rewrites the
 * whole file with one block replaced.
 */
#include "platform/cardreader/SimulatedCardReader.h"

#include <QFile>

SimulatedCardReader::SimulatedCardReader(QString cardFile) : m_cardFile(std::move(cardFile)) {}

int SimulatedCardReader::StartDevice(int, int)
{
    m_started = !m_cardFile.isEmpty();
    return m_started ? CardOk : CardNoReader;
}

void SimulatedCardReader::StopDevice()
{
    m_started = false;
}

int SimulatedCardReader::CardRead(int block, QByteArray& text)
{
    text.clear();
    if (!m_started)
        return CardNotStarted;
    QFile card(m_cardFile);
    if (!card.open(QIODevice::ReadOnly))
        return CardNoCard;
    if (block < 0 || !card.seek(qint64(block) * BlockSize))
        return CardRefused;
    // A block past the end of the file reads short and is refused.
    const QByteArray data = card.read(BlockSize);
    if (data.size() != BlockSize)
        return CardRefused;
    text = data.left(int(data.indexOf('\0') < 0 ? data.size() : data.indexOf('\0')));
    return CardOk;
}

int SimulatedCardReader::CardFill(int block, const QByteArray& text)
{
    if (!m_started)
        return CardNotStarted;
    if (text.size() > BlockSize)
        return CardTextTooLong;
    // Checked first, so a missing file is CardNoCard instead of being created by the ReadWrite
    // open below.
    if (!QFile::exists(m_cardFile))
        return CardNoCard;
    QFile card(m_cardFile);
    if (block < 0 || !card.open(QIODevice::ReadWrite))
        return CardRefused;
    QByteArray data = card.readAll();
    // Block 3 needs 64 bytes; a shorter file is padded with zeros up to there.
    const qint64 end = qint64(block + 1) * BlockSize;
    if (data.size() < end)
        data.append(QByteArray(int(end - data.size()), '\0'));
    data.replace(block * BlockSize, BlockSize, text + QByteArray(BlockSize - text.size(), '\0'));
    if (!card.seek(0) || card.write(data) != data.size() || !card.flush())
        return CardRefused;
    return CardOk;
}
