#pragma once

#include <QString>

// The stored hash of a test clerk's password, made once per test program for each password:
// an Argon2id hash is slow on purpose, and one made earlier verifies the same password as well
// as a new one. The clear text given stays as it was.
QString testPasswordHash(const QString& clear);
