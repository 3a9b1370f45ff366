#pragma once

#include <QString>

// The admission form's smart-card members: start and stop the reader, read the hospital number
// on a patient's card into CurrentHospNum, and write a saved patient's hospital number and open
// admission onto a card. No command runs them yet; the reader is the one of the user's settings.
//
// Every reader result is checked: a failure is told to the clerk, and the member answers false.
class AdmissionSmartCard {
public:
    // The port and speed the old serial reader was set up on.
    static constexpr int ReaderPort = 3;
    static constexpr int ReaderBaud = 9600;

    static bool StartCardReader();
    static void StopCardReader();
    // Sets CurrentHospNum to the hospital number on the card, without blanks around it; empty when
    // the card cannot be read.
    static bool ReadSmartCard();
    // hospNum: the form's hospital-number box. Only a patient on file ("NEW" is none yet) is
    // written: block 0 its hospital number, block 1 its open admission or empty.
    static bool WriteSmartCard(const QString& hospNum);
};
