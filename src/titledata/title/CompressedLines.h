#pragma once
// Reading a compressed text file with an answer: unlike TCompressStringList::LoadFromFile, which
// leaves a list empty both for an empty file and for one it cannot decode, this tells the two
// apart, so that a file that could not be read is never written back over with nothing.
#include "platform/text/AnsiString.h"

#include <string>

class TFolderFiles;
class TStringList;

// True when the file was read and decoded whole; the lines are then its text. False (lines
// cleared) for a missing, unreadable or damaged file. Shows no message.
// With files, the file is looked up among the files of its folder (many read in one go).
bool LoadCompressedLines(const AnsiString& fileName, TStringList& lines,
                         TFolderFiles* files = nullptr);
// The same for the decoded text itself, for readers that go through its lines their own way.
// With files, the file is looked up among the files of its folder (many read in one go).
bool LoadCompressedText(const AnsiString& fileName, std::string& text,
                        TFolderFiles* files = nullptr);
