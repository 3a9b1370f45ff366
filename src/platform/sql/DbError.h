#pragma once

#include <QString>
#include <stdexcept>

// An error raised by the database layer. It carries the driver's own description
// so that the message box a clerk sees says what the server said (a lock wait excepted, below).
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString& description)
        : std::runtime_error(description.toStdString()), m_description(description) {}
    const QString& description() const { return m_description; }

private:
    QString m_description;
};

// What the records forbid rather than a fault (an admission another station has discharged
// meanwhile): nothing was written, and the same save tried again cannot succeed, so the clerk is
// told with OK alone and never offered a Retry.
class Refusal : public DbError
{
public:
    using DbError::DbError;
};

// A statement that gave up waiting for a lock another connection held: the lock time-out or a
// deadlock on PostgreSQL, the busy time-out on SQLite. The engine's own words mean nothing to a
// clerk, so the description is a plain sentence and Conn logs the server's text.
class LockWaitError : public DbError
{
public:
    LockWaitError()
        : DbError(QStringLiteral("Another station is holding this record at the moment. Please try again in a little while.")) {}
};

// A statement the server stopped because it ran past the command time-out without waiting for
// any lock (a long report on a busy server). Nothing of it stays: a save it belonged to is
// rolled back. Told in plain words, with the time allowed; Conn logs the server's text.
class StatementTimeoutError : public DbError
{
public:
    StatementTimeoutError(int seconds, bool inSave)
        : DbError(QStringLiteral("The database took longer than the %1 allowed to answer, %2 Please try again in a little while.")
                      .arg(seconds == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(seconds),
                           inSave ? QStringLiteral("so the save was stopped and nothing of it was kept.")
                                  : QStringLiteral("so it was stopped. Nothing was changed."))) {}
};

// Reading a null as a value (text, number, date) is an error, as it was in the old program.
class NullValueError : public DbError
{
public:
    explicit NullValueError(const QString& field)
        : DbError(QStringLiteral("Invalid use of Null (field %1)").arg(field)) {}
};
