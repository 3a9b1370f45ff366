/*
 * Wraps the card reader for the admission form. Each reader call's result goes through told, which
 * shows any failure and returns false. Reading puts block 0 into CurrentHospNum. Writing refuses
 * any number not on tbMaster, then fills block 0 with the hospital number and block 1 with the
 * newest open admission.
 */
#include "admission/intake/AdmissionSmartCard.h"

#include "core/HandOver.h"
#include "core/Session.h"
#include "platform/cardreader/CardReader.h"
#include "platform/sql/Conn.h"
#include "platform/ui/Prompt.h"

namespace {

enum CardBlock { HospNumBlock = 0, AdmissionBlock = 1 };

// Any result other than CardOk is described to the clerk under the title "Card Reader".
bool told(int result)
{
    if (result == CardOk)
        return true;
    prompt().MsgBox(describeCardResult(result), vbExclamation, QStringLiteral("Card Reader"));
    return false;
}

} // namespace

bool AdmissionSmartCard::StartCardReader()
{
    return told(cardReader().StartDevice(ReaderPort, ReaderBaud));
}

void AdmissionSmartCard::StopCardReader()
{
    cardReader().StopDevice();
}

bool AdmissionSmartCard::ReadSmartCard()
{
    QByteArray text;
    const int result = cardReader().CardRead(HospNumBlock, text);
    // A failed read clears CurrentHospNum rather than leaving the previous patient's number in
    // place.
    handOver().CurrentHospNum = result == CardOk ? QString::fromLatin1(text).trimmed() : QString();
    return told(result);
}

bool AdmissionSmartCard::WriteSmartCard(const QString& hospNum)
{
    const QString number = hospNum.trimmed();
    // A number found by the patient's name alone may be another patient's: only the number of the
    // patient the form holds goes on a card.
    Conn& conn = sessionConnection();
    // Empty text, "NEW" in any letter case, or a number missing from tbMaster is refused before
    // the reader is touched.
    if (number.isEmpty() || number.compare(QLatin1String("NEW"), Qt::CaseInsensitive) == 0
        || conn.query(QStringLiteral("SELECT HospNum FROM Patient_Data.tbMaster WHERE HospNum = ?"), {number}).isEmpty()) {
        prompt().MsgBox(QStringLiteral("Only a patient on file can be written on a card. Please save the patient first."),
                        vbExclamation, QStringLiteral("Card Reader"));
        return false;
    }
    // With more than one open admission, the latest AdmDate wins, and the higher IDNum breaks a
    // tie.
    const Recordset open = conn.query(QStringLiteral("SELECT IDNum FROM Patient_Data.tbPatient WHERE HospNum = ? AND DcrDate IS NULL "
                                                     "ORDER BY AdmDate DESC, IDNum DESC"),
                                      {number});
    const QString admission = open.isEmpty() ? QString() : open.textOrEmpty(QStringLiteral("IDNum")).trimmed();
    // The admission block is written only when the hospital-number block succeeded; with no open
    // admission it is written as empty.
    return told(cardReader().CardFill(HospNumBlock, number.toLatin1()))
           && told(cardReader().CardFill(AdmissionBlock, admission.toLatin1()));
}
