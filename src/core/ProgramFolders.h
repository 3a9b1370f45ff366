#pragma once

#include <QString>

// Where the program writes what it makes for the clerk's later use (barcode pictures for the
// printed forms): the user's own data folder, created on first use. The program's own folder
// is not writable once installed.
QString UserDataFolder();
