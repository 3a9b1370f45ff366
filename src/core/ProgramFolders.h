#pragma once

#include <QString>

// Where the program writes what it makes for the clerk's later use (barcode pictures for the
// printed forms): the user's own data folder, created on first use. The program's own folder
// is not writable once installed.
QString UserDataFolder();

// The workstation's folder for temporary copies (the picture the clerk chose last); empty when
// the system names none that exists.
QString TemporaryFolder();
// What ships with the program (REPORTS/ with the report definitions, the fixed-path reports):
// KORVIS_DATA_FOLDER when set; else share/korvis-admission beside an installed program; else
// the source tree's data/ that a build runs from.
QString ShippedDataFolder();

// The site's own folder, writable, where CUSTOMIZED/ and REPORTS/CUSTOMIZED/ hold the reports a
// site changed: the per-user setting "Reports/SiteFolder", by default the user's data folder.
QString SiteFolder();
