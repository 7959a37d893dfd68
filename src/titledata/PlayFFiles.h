#pragma once
// A search through a folder tree for the data file whose key has a given value.
#include "platform/text/AnsiString.h"

// Depth-first from Folder (with "\"): first the folder's files ending in NameEnding, read as
// compressed lines, then its sub-folders in listing order. The path of the first file whose Key
// has exactly Value; "" when none has.
AnsiString FindFileByKeyValue(const AnsiString& Folder, const AnsiString& Key, const AnsiString& Value,
                              const AnsiString& NameEnding);
