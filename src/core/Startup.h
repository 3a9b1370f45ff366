#pragma once

#include "platform/sql/Conn.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class FormBase;

// What the start routine needs from outside: the main window to open, and the seams tests
// replace (the running-copy check, where the databases are, the patient search's connection).
struct StartupOptions
{
    // Hands out the main window, not yet loaded.
    std::function<FormBase&()> mainWindow;
    // True when this user already runs the program in this session; by default
    // anotherCopyIsRunning().
    std::function<bool()> anotherCopyRunning;
    // By default the per-user settings, with the demo data filled in on the first start.
    std::optional<ConnectionSettings> connection;
    bool seedDemoOnFirstStart = true;
    // By default PatientSearch.InitConnection on the session connection.
    std::function<bool(QString& ConnectionString, QString& ServerName)> connectPatientSearch;
};

// The start routine: components, one copy per user session, the clerk's log-in, the splash, the
// hospital record, the login record (closing this clerk's dead log-ins here), the session
// settings, the components' connections and the main window. True when the program goes on into
// its event loop; false when it ends (every reason has been told to the clerk).
bool Main(const StartupOptions& options);

// The program after QApplication is made: the start routine, the event loop while the main
// window is open, and the end of the session on every way out. Returns the exit code.
int RunProgram(const StartupOptions& options);

// Releases the windows, the session values with their connection, and the installed prompt.
// Runs before QApplication goes: a connection that outlives Qt's SQL drivers crashes the exit.
void EndSession();

// The title of the main window.
QString programTitle();

// The server named in a connection string: the text after "Server=" (any letter case) up to
// the next ";" or to the end.
QString GetServerName(const QString& ConnectionString);

// The highest login sequence plus one; null while there is no login record. The database
// hands out the sequence of a new login itself (SP_Adm_UserLogin), so this is only a guess.
QVariant GetNextLogSequence();

// The default running-copy check of Main: one copy per user session, by a lock in the session's
// runtime folder (in the user's lock folder where there is none). A copy started in another
// session, or with another runtime folder, goes on: this check proves nothing about other copies'
// log-ins, which the start closes only once it can take the lock each copy holds on its own.
bool anotherCopyIsRunning();

// The name this computer goes by in the log-ins and in the records they hold, shown to the clerks:
// its host name, the same at every start.
QString workstationName();
// The computer's machine id (/etc/machine-id), which tells apart computers that share a host name;
// empty where there is none.
QString workstationMachine();
// The account the program runs under on this computer: the operating system's number of the user,
// whatever the environment says.
QString workstationAccount();
// What a log-in record that the program had left open says once the next start has closed it.
QString abandonedLogInRemark();
