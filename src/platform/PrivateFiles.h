#pragma once

#include <QString>

// What the program creates for the user alone: the embedded databases, the settings files and
// the folders it makes for them. What already exists keeps its permissions: a site that shares
// a folder on purpose keeps it shared.

// Makes the folder with any missing parent, each folder made here readable by the user alone
// (0700); false when it cannot be made.
bool makePrivateFolder(const QString& path);

// Creates an empty file readable and writable by the user alone (0600) where none exists, in a
// folder made as makePrivateFolder makes it; false when it cannot be created.
bool createPrivateFile(const QString& path);
