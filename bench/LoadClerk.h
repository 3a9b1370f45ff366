#pragma once

#include <QString>

// One workstation of the load: a clerk who logs in with the program's own start routine and
// then, until the time is up, works the main window and the windows it opens, headless, as a
// clerk would. Every action goes through the windows' own commands and buttons; the answers to
// the program's questions come through the prompt seam. Each action is written to `logFile`
// as one JSON line: the action, when it began, its milliseconds, its outcome and every message
// it showed with the clerk's answer.
// Returns the process's exit status: 0 when the clerk logged in, worked the whole time and
// logged out through File > Exit.
int runWorkstation(int workstation, int seconds, const QString& logFile);
