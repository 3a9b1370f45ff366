#pragma once

#include <QString>

// The texts each save appends to the clerk's activity log (clsAccountStatus::Update_LogFile).
// Each brings its own spacing and separator; the log adds none.
namespace ActivityText {
// After the admission save of a new admission, with the form's hospital number.
QString Admitted(const QString& hospNum);
// After the admission save of an existing admission, with the hospital number box's text.
QString InformationUpdated(const QString& hospNumBox);
// After a discharge, with the admission number box's text (trimmed; no separator follows).
QString DischargeSaved(const QString& idNumBox);

inline constexpr const char* RoomTransferSaved = "Save Room Transfer; ";
inline constexpr const char* RoomStatusUpdated = "Update Room Status; ";
inline constexpr const char* WatcherSaved = "Save Watcher; ";
inline constexpr const char* ReservationSaved = "Saving Room Reservation; ";
inline constexpr const char* ReservationRevoked = "Revoking Room Reservation";
inline constexpr const char* UserLogBookClosed = " Cancel;";
}
