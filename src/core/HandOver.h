#pragma once

#include <QString>

// The values windows hand one another: set by the caller before a window opens, read by
// the caller after it closes.
struct HandOverValues
{
    QString CurrentHospNum;
    QString CurrentIDNum;
    QString NewHospNum;                        // the last file number handed out (GetNewFileNum)
    bool WatcherDischargeMode = false;         // the watcher window admits (true) or discharges (false)
    bool WatcherRoomPreset = false;            // the watcher window's admit mode starts with its RoomID
    QString WatcherID;                         // the watcher chosen in the watcher pick list
    QString MenuReservationMode;
    QString WristbandSize;
    bool SearchButtonPressed = false;
    bool AdmitFormOpen = false;
    bool ProceedWithBlocklisted = false;       // false once the clerk declined a blocklisted patient

    // Main window.
    bool PatientViewActive = false;            // the main list shows patients, not rooms
    bool WithBarcode = false;                  // the "With Barcode" option of the data sheet

    // Label viewer: the layout it shows (0 data sheet, 1 patient card, 2 name tag, 3 wristband)
    // and the patient each layout looks up (a card number, hospital or admission number).
    int CRViewerMode = 0;
    QString CardSearchKey;
    QString NameTagSearchKey;
    QString WristBandSearchKey;
};

HandOverValues& handOver();

// A search button's request lasts one look-up: the look-up holds one of these, and the flag is
// down again however the look-up ends.
class SearchButtonRequest
{
public:
    SearchButtonRequest() = default;
    SearchButtonRequest(const SearchButtonRequest&) = delete;
    SearchButtonRequest& operator=(const SearchButtonRequest&) = delete;
    ~SearchButtonRequest() { handOver().SearchButtonPressed = false; }
};
