#pragma once

#include <QString>

// Small look-ups on the session connection that every window uses.

// Re-reads the server's date and time into CurrentDate; when the databases cannot be read,
// today's workstation date at midnight stands in.
void RefreshServerDate();

// The patient's title; empty text for an unknown patient, a null title or a failed look-up.
QString GetPatientTitle(const QString& hospNum);
// The clerk's name; empty text when the clerk is unknown or the look-up fails.
QString GetClerkName(const QString& employeeCode);
// "LAST, FIRST MIDDLE" as the master record joins them; empty text when any part is null,
// the patient is unknown or the look-up fails.
QString GetPatientName(const QString& hospNum);

// The patient's complete name and address for reports; empty text for an unknown patient.
// A failing look-up raises DbError to the caller.
QString GetCompleteName(const QString& hospNum);
QString GetCompleteAddress(const QString& hospNum);

// Whether a file (not a folder) exists at the path; false when that cannot be told.
bool FileExists(const QString& path);
