#pragma once

#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"

#include <QString>

#include <type_traits>

// The workstation and login in whose name a record is held (a row of
// Patient_Data.tbAdmRecordLock: Kind, KeyValue, Workstation, LogSequence, EmployeeID, LockedAt,
// LockedAtEpoch). The row belongs to the workstation and login sequence together: two programs on
// one computer are two holders. Its age is reckoned on the server's clock as an instant
// (LockedAtEpoch, Conn::serverInstant), which no session's time zone and no daylight-saving change
// moves; LockedAt is the same moment on the server's wall clock, for the reader.
struct LockOwner
{
    QString workstation;
    QString employeeCode;
    int logSequence = 0;
};

namespace RecordLock {

// A holder renews its row every minute: five minutes without a renewal is a station that stopped.
inline constexpr int abandonedAfterSeconds = 5 * 60;

struct Outcome
{
    bool taken = false;
    // The workstation holding the record when not taken; when it is the owner's own computer,
    // followed by the holding clerk's code in brackets.
    QString holder;
};

// Takes the record for the owner, inside the open transaction: a new row; or the owner's own
// row (same workstation and login), one of a holder that stopped renewing it, or one whose
// login record has been closed (a program that ended without giving it up).
// Another station's insert or update of the same row is waited for, then decided on anew.
Outcome take(Conn& conn, const QString& kind, const QString& key, const LockOwner& owner);
// Renews the owner's row; false once another station has taken it over.
bool renew(Conn& conn, const QString& kind, const QString& key, const LockOwner& owner);
// What a save proves inside its transaction before it writes the record: the owner's row renewed,
// so that no other station can take it over until the transaction ends. Not taken when the row is
// another log-in's now (its hold lapsed and was taken over: the holder is named) or gone (taken
// over and given up since).
Outcome confirm(Conn& conn, const QString& kind, const QString& key, const LockOwner& owner);
// Who holds the record, as Outcome::holder names it; empty when nobody does.
QString holder(Conn& conn, const QString& kind, const QString& key, const LockOwner& owner);
// Deletes the owner's row; a row another station has taken over stays theirs.
void release(Conn& conn, const QString& kind, const QString& key, const LockOwner& owner);

// The clerk's message that a record is held, naming the holder where it is known, so that the
// clerk can tell a colleague's station from a copy of the program on this computer.
QString refusal(const QString& message, const QString& holder);

// Raised inside a save's transaction when the record it would write is not the owner's to
// write: the transaction rolls back with nothing written, and the description, naming the
// holder where there is one, is the clerk's message once it has ended.
class HeldElsewhere : public DbError
{
public:
    using DbError::DbError;
};

// Conn allows one transaction at a time. When the caller has one open, fn joins it under a
// savepoint: the caller's commit or rollback then decides, and a failure of fn leaves the
// caller's transaction as it was.
template<class Fn>
auto inTransaction(Conn& conn, Fn&& fn) -> std::invoke_result_t<Fn&>
{
    if (conn.inTransaction())
        return conn.tolerate(fn);
    Transaction transaction(conn);
    auto result = fn();
    transaction.commit();
    return result;
}

} // namespace RecordLock
