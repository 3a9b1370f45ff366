/*
 * Caches each clear text's hash in a function-static table, hashing a copy so the caller's string
 * stays untouched.
 */
#include "TestPasswords.h"

#include "platform/suite/PasswordHash.h"

#include <QHash>

QString testPasswordHash(const QString& clear)
{
    static QHash<QString, QString> made;
    auto found = made.constFind(clear);
    if (found != made.constEnd())
        return *found;
    QString wiped = clear;
    return made.insert(clear, PasswordHash::hash(wiped)).value();
}
