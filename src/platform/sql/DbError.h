#pragma once

#include <QString>
#include <stdexcept>

// An error raised by the database layer. It carries the driver's own description
// so that the message box a clerk sees says what the server said.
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

// Reading a null as a value (text, number, date) is an error, as it was in the old program.
class NullValueError : public DbError
{
public:
    explicit NullValueError(const QString& field)
        : DbError(QStringLiteral("Invalid use of Null (field %1)").arg(field)) {}
};
