#pragma once

#include "platform/cardreader/CardReader.h"

#include <QList>

// The PC/SC commands for contactless storage cards, as sent to the reader, and the check of a
// reader's answer.
namespace StorageCardCommand {
// Loads a 6-byte key into the reader's volatile key slot 0.
QByteArray loadKey(const QByteArray& key);
// Authenticates the block's sector with the key in slot 0 as key A.
QByteArray authenticate(int block);
QByteArray readBinary(int block);
// data: exactly CardReader::BlockSize bytes.
QByteArray updateBinary(int block, const QByteArray& data);
// True when the answer ends in the status 90 00.
bool succeeded(const QByteArray& answer);
}

// The wire to a card: sends a command and hands back the card's answer, or an empty array when
// the card did not answer. Opening it connects to the card on the reader.
class CardChannel {
public:
    virtual ~CardChannel();
    virtual int open() = 0;
    virtual void close() = 0;
    virtual QByteArray transmit(const QByteArray& command) = 0;
};

// A contactless reader through pcsc-lite. The program's blocks 0 and 1 are blocks 4 and 5 of
// the card (the first data blocks of sector 1: block 0 of a MIFARE card is the maker's and
// cannot be written); the sector is opened with the site's key A.
class PcscCardReader final : public CardReader {
public:
    // key: 6 bytes. channel: the wire to the card; null uses the PC/SC reader of that name, or
    // the first one attached when the name is empty.
    PcscCardReader(QByteArray key, QString readerName, std::unique_ptr<CardChannel> channel = {});
    ~PcscCardReader() override;

    static constexpr int FirstDataBlock = 4;

    int StartDevice(int port, int baud) override;
    void StopDevice() override;
    int CardRead(int block, QByteArray& text) override;
    int CardFill(int block, const QByteArray& text) override;

private:
    // Connects to the card and opens the block's sector; CardOk or why not.
    int openBlock(int cardBlock);

    QByteArray m_key;
    std::unique_ptr<CardChannel> m_channel;
    bool m_started = false;
};
