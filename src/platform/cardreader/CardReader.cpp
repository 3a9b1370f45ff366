/*
 * Chooses and holds the program's one card reader. cardReader() builds it on first use from the
 * CardReader group of QSettings and keeps it in a function-local static. installCardReader() swaps
 * another reader into that slot and hands back the old one. describeCardResult() turns each
 * CardResult into a sentence for the clerk.
 */
#include "platform/cardreader/CardReader.h"

#include "platform/cardreader/PcscCardReader.h"
#include "platform/cardreader/SimulatedCardReader.h"

#include <QSettings>

namespace {

// What stands in when no reader is set up.
class NoCardReader final : public CardReader {
public:
    int StartDevice(int, int) override { return CardNoReader; }
    void StopDevice() override {}
    // The text is emptied as well, so a caller never goes on with an earlier value.
    int CardRead(int, QByteArray& text) override
    {
        text.clear();
        return CardNoReader;
    }
    int CardFill(int, const QByteArray&) override { return CardNoReader; }
};

std::unique_ptr<CardReader> readerFromSettings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("CardReader"));
    // Trimmed and lowered, so " PCSC " matches "pcsc"; any other value, or none, falls through to
    // NoCardReader.
    const QString kind = settings.value(QStringLiteral("Kind")).toString().trimmed().toLower();
    if (kind == QLatin1String("simulated"))
        return std::make_unique<SimulatedCardReader>(settings.value(QStringLiteral("CardFile")).toString());
    if (kind == QLatin1String("pcsc")) {
        // The sector key is the site's: it is set up on each workstation, never built in.
        const QByteArray key = QByteArray::fromHex(settings.value(QStringLiteral("Key")).toString().toLatin1());
        // A Key of 10 hex digits decodes to 5 bytes and gets no PC/SC reader, only the
        // NoCardReader fallback.
        if (key.size() == 6)
            return std::make_unique<PcscCardReader>(key, settings.value(QStringLiteral("Reader")).toString());
    }
    return std::make_unique<NoCardReader>();
}

std::unique_ptr<CardReader>& installedReader()
{
    // Empty until cardReader() or installCardReader() fills it; it owns the reader until it is
    // replaced.
    static std::unique_ptr<CardReader> reader;
    return reader;
}

} // namespace

CardReader::~CardReader() = default;

QString describeCardResult(int result)
{
    switch (result) {
    case CardOk:
        return {};
    case CardNoReader:
        return QStringLiteral("No card reader is set up on this workstation, or it is not attached.");
    case CardNotStarted:
        return QStringLiteral("The card reader has not been started.");
    case CardNoCard:
        return QStringLiteral("There is no card on the card reader.");
    case CardRefused:
        return QStringLiteral("The card refused the card reader. It may not be one of the hospital's cards.");
    case CardTextTooLong:
        return QStringLiteral("The text is too long for the card.");
    // Covers CardFailed and any number outside CardResult.
    default:
        return QStringLiteral("The card reader failed. Please place the card on the reader and try again.");
    }
}

CardReader& cardReader()
{
    std::unique_ptr<CardReader>& reader = installedReader();
    // Settings are read only while the slot is empty; later changes are seen only after
    // installCardReader(nullptr).
    if (!reader)
        reader = readerFromSettings();
    return *reader;
}

std::unique_ptr<CardReader> installCardReader(std::unique_ptr<CardReader> reader)
{
    // A reference from an earlier cardReader() call now names the returned reader, which lives
    // only as long as the caller keeps the result.
    std::swap(installedReader(), reader);
    return reader;
}
