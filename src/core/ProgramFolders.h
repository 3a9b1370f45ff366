#pragma once

#include <QString>

// Where the program writes what it makes for the clerk's later use (barcode pictures for the
// printed forms): the user's own data folder, created on first use. The program's own folder
// is not writable once installed.
QString UserDataFolder();

// The workstation's folder for temporary copies (the picture the clerk chose last); empty when
// the system names none that exists.
QString TemporaryFolder();
