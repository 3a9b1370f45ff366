#pragma once

#include <QString>

// Passwords are kept only as salted, slow Argon2id hashes (libsodium's own string form,
// which carries its salt and limits). The clear text is wiped as soon as it has been used.
namespace PasswordHash {
QString hash(QString& password);
bool verify(const QString& stored, QString& password);
// Overwrites the text in place before it is released.
void wipe(QString& secret);
}
