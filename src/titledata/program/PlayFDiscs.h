#pragma once
// Discs, volumes and drives as the windows see them: free system resources, volume labels and
// serial numbers, the folders of a disc's title data and its web page, and drive checks.
#include "platform/text/AnsiString.h"

// ---- System resources ---------------------------------------------------------------------------

// Percent free of kind 0 (system), 1 (GDI) or 2 (user). Only old 16-bit systems ran short of
// them; here there is always enough.
int GetFreeSystemResources(int Kind);
// True when the system, the GDI or the user percentage (asked in this order) is below the limit.
bool SystemResourcesLow(int Limit);

// ---- Volumes and discs --------------------------------------------------------------------------

// The drive type is always set; label, decimal serial and longest name length come from the
// volume and are empty when it does not answer (false).
bool GetVolumeInfo(const AnsiString& RootPath, int& DriveType, AnsiString& Label,
                   AnsiString& Serial, AnsiString& MaxNameLength);
AnsiString VolumeSerialOf(const AnsiString& RootPath);  // "" when the volume does not answer
// Kind 3: a virtual CD (Path is its description file), label "VirtualCD"; kind 4: a LAN drive
// (Path is its landrive.ini), label "RemoteDrive"; kind 5: a CD-ROM, the volume of the root Path.
// Other kinds give false. Texts the kind does not set stay empty.
bool GetDiscVolumeInfo(const AnsiString& Path, int Kind, AnsiString& Label, AnsiString& Serial,
                       AnsiString& MaxNameLength);
bool GetCDVolumeLabel(const AnsiString& RootPath, AnsiString& Label);

// A disc name or code as a folder path below "titles": "titles\A\Abc" for a name beginning with
// an ASCII letter (the letter keeps its case), "titles\123" otherwise. Names come from discs and
// their description files, so a name that is not a valid Windows file name (a separator, ".."
// or another forbidden character in it) gives "" as an empty name does; trailing dots and blanks
// are dropped first, as Windows drops them.
AnsiString DiscSubPath(const AnsiString& DiscName, char Separator);
// Base + DiscSubPath(name, '\'); "" for an empty or refused name.
AnsiString DiscTitlesPath(const AnsiString& Base, const AnsiString& DiscName);
// The same with "\": the folder of one disc's title data.
AnsiString DiscTitlesFolder(const AnsiString& Base, const AnsiString& DiscName);
// Base address + DiscSubPath(name, '/') + "/hp".
AnsiString DiscWebPagePath(const AnsiString& BaseAddress, const AnsiString& DiscName);

// ---- Drives -------------------------------------------------------------------------------------

// Whether the program folder lies on a CD-ROM drive.
bool ExeOnCDROM();
// A path beginning with a drive letter and ":" whose drive is removable, fixed, network or a RAM
// disk (a CD-ROM drive or an unknown type gives false).
bool IsLocalDrivePath(const AnsiString& Path);
// Whether the drive of an upper-case letter "A" to "Z" (the first character of the text) has a
// disk of more than 0 bytes; a lower-case letter gives false.
bool DriveIsReady(const AnsiString& DriveLetter);
