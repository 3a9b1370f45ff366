#pragma once

#include <QString>

// The user's Desktop, where exports and saved PDFs go; created when missing. A Desktop that
// cannot be made (a home without write access to it) gives the home folder instead, so a
// chooser never opens in whatever folder the program was started from.
QString DesktopFolder();
