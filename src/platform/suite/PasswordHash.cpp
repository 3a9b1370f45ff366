/*
 * Turns a clear-text password into libsodium's Argon2id string with the interactive limits, and
 * checks a password against such a string. hash and verify each start libsodium first, then take
 * the password through bytesOf, which copies it into UTF-8 bytes and wipes the caller's QString.
 * The byte copy is wiped once the library call is done, so the caller's text is already empty when
 * either function returns.
 */
#include "platform/suite/PasswordHash.h"

#include "platform/sql/DbError.h"

#include <sodium.h>

namespace PasswordHash {
namespace {

// The static makes sodium_init run once per process. A negative result is kept, so every later
// call throws again and never retries.
void ensureSodium()
{
    static const int ready = sodium_init();
    if (ready < 0)
        throw DbError(QStringLiteral("The password library could not be started."));
}

// The password as bytes for libsodium; the copy is wiped by the caller.
QByteArray bytesOf(QString& password)
{
    QByteArray bytes = password.toUtf8();
    wipe(password);
    return bytes;
}

void wipe(QByteArray& bytes)
{
    if (!bytes.isEmpty())
        sodium_memzero(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}

} // namespace

void wipe(QString& secret)
{
    if (!secret.isEmpty())
        secret.fill(QChar(u'\0'));
    secret.clear();
}

QString hash(QString& password)
{
    ensureSodium();
    QByteArray bytes = bytesOf(password);
    char stored[crypto_pwhash_STRBYTES];
    const int failed = crypto_pwhash_str_alg(stored, bytes.constData(), quint64(bytes.size()),
                                             crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                                             crypto_pwhash_ALG_ARGON2ID13);
    wipe(bytes);
    if (failed)
        throw DbError(QStringLiteral("The password could not be protected (out of memory)."));
    return QString::fromLatin1(stored);
}

bool verify(const QString& stored, QString& password)
{
    ensureSodium();
    QByteArray bytes = bytesOf(password);
    // An empty stored text is refused without calling the library.
    const QByteArray storedBytes = stored.toLatin1();
    const bool ok = !storedBytes.isEmpty()
                    && crypto_pwhash_str_verify(storedBytes.constData(), bytes.constData(), quint64(bytes.size())) == 0;
    wipe(bytes);
    return ok;
}

} // namespace PasswordHash
