#pragma once
// Small readers of title files that do not need a whole title: the identity lines and the
// attribute letters the title list shows.
#include "platform/text/AnsiString.h"

class TPlayPackage;

// The values of VolSerialNum and VolFileTitle (text after the first "=", at most 256
// characters); false when the file does not exist.
bool ReadTitleFileIdentity(const AnsiString& FileName, AnsiString& VolSerialNum,
                           AnsiString& VolFileTitle);
// Nine characters, one per property (C K T S P V I G A), the letter or a blank.
AnsiString TitleAttributeText(const TPlayPackage& Package);
