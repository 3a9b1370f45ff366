#pragma once

#include <QString>

#include <functional>
#include <optional>

class Conn;

// The site's two passwords that belong to no user, kept in the hospital record as Argon2id
// hashes: the hospital password (OPDPassword, exact text) that opens the login log book, and
// the transfer password (TransferPassword, compared in capitals). No value of either is in the
// program: a site sets each with the program's command-line option.
namespace SitePasswords {

enum class Kind { Hospital, Transfer };

// True when the typed text is the site's password; nullopt when the site has not set one (or
// has no hospital record). The typed text is wiped.
std::optional<bool> check(Conn& conn, Kind kind, QString& typed);

// Stores the hash of the new password in one transaction; the text is wiped.
void store(Conn& conn, Kind kind, QString& password);

// The command-line options "--set-hospital-password" and "--set-transfer-password": which one
// the arguments name, if any.
std::optional<Kind> optionIn(const QStringList& arguments);

// Asks for the new password twice through readSecret (which reads a line without echo) and
// stores it. Returns the program's exit code; what went wrong is written through report.
int setFromOption(Conn& conn, Kind kind, const std::function<std::optional<QString>(const QString& prompt)>& readSecret,
                  const std::function<void(const QString& line)>& report);

// Reads one line from the terminal with its echo off; nullopt at the end of input.
std::optional<QString> readSecretFromTerminal(const QString& prompt);

} // namespace SitePasswords
