#pragma once
// A disc's description file (vcd.ini): registering media files in it with their tracks, titles and
// measured time units, listing and picking the registered media, finding a virtual CD by its
// code; and the display name of a title file.
#include "platform/text/AnsiString.h"

class TDataFile;
class TStringList;

// Adds the media of Entries to the description file. Each entry is a comma text: the media file's
// path, then optionally its title (else the file's name without extension); its object is the
// media length, the key of its files line. Paths are stored relative to BaseFolder when they lie
// below it. A new file gets a track, a title and its measured time unit; a file already listed
// without a track gets a track. A description without a code gets "G" + CodePrefix + "-" + the
// time as "yymmddhhnnss". The result is the number of files before the call when anything was
// added or measured, else -1. A description that exists but cannot be read is left as it is:
// that is reported and nothing is written.
int RegisterMediaFiles(const AnsiString& DataFileName, const TStringList* Entries,
                       const AnsiString& CodePrefix, const AnsiString& BaseFolder);
// Plays the media silently for a few seconds and writes the milliseconds per unit of its player
// (about 1.00 for media timed in milliseconds, the frame length for video timed in frames) under
// millsec, key Number. False when it does not play or its position does not move; an open or
// play error is reported.
bool MeasureMillPerFrame(TDataFile* DataFile, const AnsiString& MediaFile, int Number);

// The values of the files section in order; empty for a missing file. The file is not written.
void ListDataFileMedia(const AnsiString& DataFileName, TStringList* List);
// The N-th value (from 1) of the files section, "" when there are fewer.
AnsiString MediaFileOfDataFile(const AnsiString& DataFileName, int N);

// The full path of the first "vcd.ini" below Folder (with "\"), in listing order and depth first,
// whose code is Code (without regard to case); "" when none is. Linked folders are not entered.
AnsiString FindVirtualCDByCode(const AnsiString& Code, const AnsiString& Folder);

// The title's display name (its header key VolFileTitle); "" when the file or the key is missing.
AnsiString VolFileTitleOf(const AnsiString& TitleFile);
