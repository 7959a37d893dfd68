#pragma once
// Whole files as bytes, for the class library's loaders and savers.
#include "platform/text/AnsiString.h"

// The file's bytes; false (and no bytes) when it is missing or cannot be read.
bool ReadFileText(const AnsiString& fileName, AnsiString& bytes);

// Replaces the file with the bytes atomically (a temporary file beside it, flushed, renamed over
// it), so a crash or a full disk never leaves half a file. With createFolder missing folders are
// made first. Raises EFCreateError "Cannot create file "<name>"" when the file cannot be made and
// EWriteError when the bytes cannot be written.
void WriteFileText(const AnsiString& fileName, const AnsiString& bytes, bool createFolder);
