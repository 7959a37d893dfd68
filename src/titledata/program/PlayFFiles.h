#pragma once
// File helpers of the windows: a copy that asks before it replaces a different file, and a search
// through a folder tree for the data file whose key has a given value.
#include "platform/text/AnsiString.h"

#include <string>

// Copies Source to Dest with its times and attributes. An existing Dest with the same packed date
// and size counts as done; a different one is shown beside the source and replaced only when the
// user agrees. Missing, unreadable, unwritable and undeletable files are reported here. The
// source is read whole before the destination is touched, and the destination is replaced in one
// step, so a failed copy never leaves it damaged or gone.
// What a confirmed write did to its destination: made it, replaced another file there (the user
// agreed), or found the same file there and wrote nothing.
enum TConfirmedWrite { cwMade, cwReplaced, cwSame };
bool CopyFileConfirm(const AnsiString& Source, const AnsiString& Dest,
                     TConfirmedWrite* Done = nullptr);
// Writes Data as the file Dest with the same question: an existing Dest holding exactly Data
// counts as done; a different one is shown beside the new data (its size, now) and replaced only
// when the user agrees. An unwritable destination is reported here.
bool WriteFileConfirm(const std::string& Data, const AnsiString& Dest,
                      TConfirmedWrite* Done = nullptr);

// Depth-first from Folder (with "\"): first the folder's files ending in NameEnding, read as
// compressed lines, then its sub-folders in listing order. The path of the first file whose Key
// has exactly Value; "" when none has.
AnsiString FindFileByKeyValue(const AnsiString& Folder, const AnsiString& Key,
                              const AnsiString& Value, const AnsiString& NameEnding);
