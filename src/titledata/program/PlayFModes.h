#pragma once
// File types and usage modes by file extension.
#include "foundation/data/Consts.h"
#include "platform/text/AnsiString.h"

bool IsExerciseFileExt(const AnsiString& ext);
// "AudioCDPlay" for ".qvc", "AudioCDDictate" for an exercise extension, else "UnknownFileType"
// after telling the user.
AnsiString FileTypeOfExt(const AnsiString& fileName);
TUsingMode UsingModeOfName(const AnsiString& name);
TUsingMode UsingModeOfFile(const AnsiString& fileName);
AnsiString ExtOfUsingMode(TUsingMode mode);
AnsiString ExerciseNameOfMode(TUsingMode mode, const AnsiString& def);

// Updates one name=value line of a compressed file: inserted first when missing, replaced when the
// value differs from the default, deleted when it equals it. True when the file was written; a
// missing file (reported in a message box) or one that does not decode is never written.
bool SetDataFileValue(const AnsiString& name, const AnsiString& value, const AnsiString& def,
                      const AnsiString& fileName);
