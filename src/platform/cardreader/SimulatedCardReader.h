#pragma once

#include "platform/cardreader/CardReader.h"

// A reader whose card is a file: the blocks one after another, BlockSize bytes each, a text
// filled out with zero bytes. No file is no card on the reader; a file that cannot be written
// is a card that refuses the write. Tests and demonstrations use it.
class SimulatedCardReader final : public CardReader {
public:
    explicit SimulatedCardReader(QString cardFile);

    int StartDevice(int port, int baud) override;
    void StopDevice() override;
    int CardRead(int block, QByteArray& text) override;
    int CardFill(int block, const QByteArray& text) override;

private:
    QString m_cardFile;
    bool m_started = false;
};
