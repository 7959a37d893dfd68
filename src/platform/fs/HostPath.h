#pragma once
// The one door from the system's Windows paths ("C:\Orva\titles\a.qvc") to host paths. Every file
// access of the system goes through here; nothing above the fs layer sees a host path.
//
// A path is made full against the current directory (ExpandFileName), split at "\" outside
// double-byte characters, its drive looked up in the drive table (Drives.h), and each name looked
// up in its folder without regard to letter case, taking the spelling on disk. "." and ".." are
// resolved on the text first, so no path ever leads above its drive's folder.
#include "platform/text/AnsiString.h"

#include <string>
#include <vector>

// The Orva root: $ORVA_ROOT, else $XDG_DATA_HOME/orva (else ~/.local/share/orva). Host path.
std::string OrvaRoot();

// The host path (UTF-8) of a Windows path, or the empty string when the path cannot be mapped
// (unknown drive, drive without a medium, invalid name, network name). The path need not exist;
// existing components are found without regard to letter case and keep their on-disk spelling.
std::string HostPath(const AnsiString& path);

// The host spelling (UTF-8) of one name of a path, or empty when it has none (a byte sequence that
// is no CP932 text, or a character no host name can hold).
std::string HostName(const AnsiString& name);

// The name a host folder entry goes by in the system (its CP932 spelling), or empty when it has
// none that converts back to it, or none a drive path can spell (a forbidden character or control
// code, or dots or blanks at its end): such an entry is left out of listings and never reached.
// A yen sign, which CP932 would write with the path delimiter's byte, goes by the full-width yen:
// the entry is listed and found by that name, unless an entry spelled with the full-width yen
// itself is there (an exact spelling wins). Respelled, when given, tells whether the name's own
// host spelling is another than the entry's.
AnsiString SystemNameOfHost(const std::string& entry, bool* Respelled = nullptr);

struct TResolvedPath {
  std::string Host;               // the host path
  AnsiString Full;                // the full Windows path with the on-disk spelling of what exists
  char Drive = 0;                 // 'A'..'Z'
  bool Exists = false;            // the whole path names something on disk (a link counts)
  bool ParentExists = false;      // its folder exists
  bool IsRoot = false;            // a drive root or a mapped special folder: never removed
};
// Resolves a path; 0 or the Windows error: ERROR_INVALID_NAME (forbidden characters, wildcards,
// a name the host cannot spell), ERROR_PATH_NOT_FOUND (unknown drive, network name, empty path),
// ERROR_NOT_READY (no medium).
int ResolvePath(const AnsiString& path, TResolvedPath& out);

// Whether a folder strictly between root and path (below root, above path's own name) is a
// symbolic link on the host: the folders are looked at in one walk down from root, which ends at
// the first name that is not there. False when path does not lie below root.
bool CrossesSymbolicLink(const AnsiString& root, const AnsiString& path);

// The current directory of the system, kept here (the process's own is never changed). It starts
// as "C:\" and returns there when the Orva root changes. No trailing "\" except at a root.
AnsiString GetCurrentDir();
// False (and the last error set) when the folder does not exist.
bool SetCurrentDir(const AnsiString& dir);

// The drive path of a host path ("/home/u/.local/share/orva/drive_c/x" -> "C:\x"), for files
// dropped from other programs and picked in dialogs; empty when no drive holds it, a name has no
// drive spelling (SystemNameOfHost), or the path is longer than the host allows (PATH_MAX).
// Unspelled, when given, receives the host name that had no drive spelling (else it is cleared).
AnsiString DrivePathOfHost(const std::string& hostPath, std::string* Unspelled = nullptr);

// Whether a drive path names something that, opened, is a file or folder outside every drive:
// the path resolved as opening resolves it (names without regard to case, dots and blanks at
// their ends dropped), then its real host path with every link followed.
bool OpensOutsideDrives(const AnsiString& path);

// Maps a Windows folder onto a host folder outside the drive's own folder (the special folders:
// desktop, documents, start menu). The folder is a root for the walks: it is never removed.
void MapFolder(const AnsiString& winFolder, const std::string& hostFolder);
void ClearMappedFolders();
