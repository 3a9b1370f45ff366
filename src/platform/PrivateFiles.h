#pragma once

#include <QString>

// What the program creates for the user alone: the embedded databases, the settings files and
// the folders it makes for them. What an earlier version made wider than the user's own is
// narrowed at start; a folder the program did not make keeps its permissions: a site that
// shares a folder on purpose keeps it shared.

// Makes the folder with any missing parent, each folder made here readable by the user alone
// (0700); false when it cannot be made.
bool makePrivateFolder(const QString& path);

// Creates an empty file readable and writable by the user alone (0600) where none exists, in a
// folder made as makePrivateFolder makes it; an existing file is narrowed as narrowToOwner
// narrows it. False when it cannot be created.
bool createPrivateFile(const QString& path);

// Takes the group's and others' permissions off a file or folder of the user's, keeping the
// user's own as they are: never widened. A file of another owner, a link, or one that cannot
// be changed is left as it is, without a word.
void narrowToOwner(const QString& path);

// Narrows the folder and each folder above it up to top, both included, when the folder lies in
// top (the program's own place); a folder elsewhere is left as it is.
void narrowFoldersWithin(const QString& folder, const QString& top);
