#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// A MIFARE card reader as the admission form drives it: start and stop the device, read and
// write one data block of the card as text. Block numbers are the program's own (0 the
// hospital number, 1 the open admission); where they lie on the card is the reader's business.
//
// Every call answers a CardResult; CardOk (0) is success.
enum CardResult : int {
    CardOk = 0,
    CardNoReader,       // no reader is set up, or the one set up is not there
    CardNotStarted,     // the device was not started
    CardNoCard,         // no card on the reader
    CardRefused,        // the card refused the key or the command
    CardTextTooLong,    // the text does not fit a block
    CardFailed,         // the reader failed otherwise
};

// A sentence for the clerk about a result other than CardOk.
QString describeCardResult(int result);

class CardReader {
public:
    // A text block holds this many 8-bit characters.
    static constexpr int BlockSize = 16;

    virtual ~CardReader();

    virtual int StartDevice(int port, int baud) = 0;
    virtual void StopDevice() = 0;
    // Fills text with the block's characters (without the fill of unused bytes).
    virtual int CardRead(int block, QByteArray& text) = 0;
    virtual int CardFill(int block, const QByteArray& text) = 0;
};

// The reader chosen in the user's settings (group CardReader: Kind "simulated" with CardFile,
// or "pcsc" with the site's Key and optionally the Reader's name); a reader that answers
// CardNoReader to everything when none is chosen. A test installs its own in its place.
CardReader& cardReader();
// Installs a reader and hands back the one it replaces; null goes back to the settings' reader.
std::unique_ptr<CardReader> installCardReader(std::unique_ptr<CardReader> reader);
