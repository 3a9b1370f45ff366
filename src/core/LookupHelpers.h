#pragma once

#include <QString>

// Small look-ups on the session connection that every window uses.

// The clerk's name; empty text when the clerk is unknown or the look-up fails.
QString GetClerkName(const QString& employeeCode);
