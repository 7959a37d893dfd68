#pragma once
// Media files and audio CDs before they are taken into a title: whether a file can be played, its
// length (a title's packed positions hold at most four hours), a copy onto the open disc's drive,
// and the identity of an audio CD; and the program's short sounds.
#include "platform/text/AnsiString.h"

class TCustomForm;
class TMediaPlayer;

// True for a file whose kind is "audio" or "video"; otherwise false, with the error shown when
// Report is set.
bool IsPlayableMediaFile(const AnsiString& FileName, bool Report);
// The file's length in milliseconds; 0 for an empty, unreadable or too long file (more than
// 14,400,000 ms), reported in a message when Report is set.
int GetMediaFileLength(const AnsiString& FileName, bool Report, TCustomForm* Owner);
// 1: the file is on the drive (or was copied there, FilePath then names the copy in "my media");
// 5: skip this file; 2: stop. Asks before copying; AskToContinue asks again after a failure.
int InstallMediaFile(const AnsiString& Drive, AnsiString& FilePath, bool AskToContinue);

// The identity of the audio CD in an open CD-audio player set to the TMSF format:
// "E" + the disc's table-of-contents key + "-" + medium length + "-" + last track length (both
// in upper-case hexadecimal as the player reports them). The key is eight hexadecimal digits
// computed from the number of tracks and every track's length, so the same disc always gives the
// same identity. False when the player cannot answer.
bool GetCDMediaId(TMediaPlayer& Player, AnsiString& Identity);
// For a CD-ROM drive whose label is "Audio CD" or "AUDIOCDEX": opens the disc and gives its
// identity. Any other drive gives false and an empty identity; a disc that cannot be opened is
// reported in an error box.
bool IsAudioCDDrive(TCustomForm* Owner, const AnsiString& RootPath, AnsiString& Identity);

// Plays one of the program's sounds to its end: 0 "uto_wav" (wrong), 1 "ding_wav", 2 "pubo_wav",
// 3 "tick_wav", 4 "chime_wav", 5 "camera_wav". The bit of value 128 is ignored; other indexes play
// nothing.
void PlayResourceSound(int Index);
