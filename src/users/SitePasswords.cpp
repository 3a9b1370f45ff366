/*
 * Reads, verifies and replaces the two site passwords kept in the hospital record, choosing the
 * column by Kind. Each function that takes the typed text wipes it through PasswordHash before it
 * returns. The transfer kind is turned to capitals before both hashing and verifying, so both
 * sides compare the same form. setFromOption reads the text twice through the injected reader,
 * refuses a missing, empty or mismatched entry, and only then calls store.
 */
#include "users/SitePasswords.h"

#include "platform/sql/Conn.h"
#include "platform/suite/PasswordHash.h"

#include <QStringList>

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace SitePasswords {

namespace {

QString column(Kind kind)
{
    return kind == Kind::Hospital ? QStringLiteral("OPDPassword") : QStringLiteral("TransferPassword");
}

// The transfer password is typed in any letter case and compared in capitals.
void normalise(Kind kind, QString& text)
{
    if (kind == Kind::Transfer) {
        // The capital copy is made before the original is wiped, and the temporary is wiped after
        // its text has been copied back into text.
        QString upper = text.toUpper();
        PasswordHash::wipe(text);
        text = upper;
        PasswordHash::wipe(upper);
    }
}

} // namespace

std::optional<bool> check(Conn& conn, Kind kind, QString& typed)
{
    const Recordset rs =
        conn.query(QStringLiteral("SELECT ") + column(kind) + QStringLiteral(" AS Stored FROM Patient_Data.tbHospitalInfo"));
    const QString stored = rs.isEmpty() ? QString() : rs.textOrEmpty(QStringLiteral("Stored"));
    // An empty column and a table with no row both count as not set; the typed text is still wiped
    // before returning.
    if (stored.isEmpty()) {
        PasswordHash::wipe(typed);
        return std::nullopt;
    }
    normalise(kind, typed);
    const bool passed = PasswordHash::verify(stored, typed);
    PasswordHash::wipe(typed);
    return passed;
}

void store(Conn& conn, Kind kind, QString& password)
{
    normalise(kind, password);
    const QString hash = PasswordHash::hash(password);
    PasswordHash::wipe(password);
    Transaction transaction(conn);
    // Zero rows updated means the table has no hospital row; the error is thrown before commit is
    // reached.
    if (conn.execute(QStringLiteral("UPDATE Patient_Data.tbHospitalInfo SET ") + column(kind) + QStringLiteral(" = ?"),
                     {hash})
        == 0)
        throw DbError(QStringLiteral("The hospital record (Patient_Data.tbHospitalInfo) has no row."));
    transaction.commit();
}

std::optional<Kind> optionIn(const QStringList& arguments)
{
    if (arguments.contains(QLatin1String("--set-hospital-password")))
        return Kind::Hospital;
    if (arguments.contains(QLatin1String("--set-transfer-password")))
        return Kind::Transfer;
    return std::nullopt;
}

int setFromOption(Conn& conn, Kind kind, const std::function<std::optional<QString>(const QString& prompt)>& readSecret,
                  const std::function<void(const QString& line)>& report)
{
    const QString name = kind == Kind::Hospital ? QStringLiteral("hospital") : QStringLiteral("transfer");
    std::optional<QString> first = readSecret(QStringLiteral("New %1 password: ").arg(name));
    // The second prompt is shown only when the first read returned a line.
    std::optional<QString> second = first ? readSecret(QStringLiteral("Once more: ")) : std::nullopt;
    // Wipes whichever entries were read; it runs on every return below, including the one after a
    // failed store.
    const auto forget = [&] {
        if (first)
            PasswordHash::wipe(*first);
        if (second)
            PasswordHash::wipe(*second);
    };
    if (!first || !second) {
        forget();
        report(QStringLiteral("No password was read; nothing was changed."));
        return 1;
    }
    if (first->isEmpty()) {
        forget();
        report(QStringLiteral("An empty password is refused; nothing was changed."));
        return 1;
    }
    if (*first != *second) {
        forget();
        report(QStringLiteral("The two entries differ; nothing was changed."));
        return 1;
    }
    try {
        store(conn, kind, *first);
    } catch (const DbError& error) {
        forget();
        report(error.description());
        return 1;
    }
    forget();
    report(QStringLiteral("The %1 password is set.").arg(name));
    return 0;
}

std::optional<QString> readSecretFromTerminal(const QString& prompt)
{
    std::cerr << prompt.toStdString() << std::flush;
    termios saved{};
    // Echo is turned off only when input is a terminal whose settings could be read; piped input
    // is read as it comes, with nothing changed.
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    const bool read = bool(std::getline(std::cin, line));
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        // The Enter the user typed was not echoed, so a newline is written to keep the next output
        // on its own line.
        std::cerr << '\n';
    }
    QString text = QString::fromStdString(line);
    // The std::string copy is overwritten with zeros before it is freed; an empty line still
    // returns an empty text, which setFromOption refuses.
    std::fill(line.begin(), line.end(), '\0');
    if (!read)
        return std::nullopt;
    return text;
}

} // namespace SitePasswords
