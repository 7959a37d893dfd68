#pragma once
// The folder rules of the CD viewer. Virtual discs are folders below the vcd folder, and what
// their descriptions name (media files, the title folder of a code) is data that anyone may have
// written: before a folder or a file is made, moved or removed, its path is made full and must
// lie strictly inside the folder it belongs to, without passing through a symbolic link.
#include "platform/text/AnsiString.h"

#include <vector>

// A stored path made full: "." and ".." resolved; a relative path against Base (never against
// the current folder), a path from the root ("\x") on Base's drive.
AnsiString FullPathAgainst(const AnsiString& Path, const AnsiString& Base);
// Whether the full path lies below Root; Root itself does not.
bool LiesStrictlyInside(const AnsiString& Path, const AnsiString& Root);
// Whether a folder between Root (not included) and Path (not included) is a symbolic link, so
// that reaching Path would go through it.
bool CrossesLinkBelow(const AnsiString& Path, const AnsiString& Root);
// Whether Path is strictly inside Root and reached without a symbolic link.
bool IsContainedIn(const AnsiString& Path, const AnsiString& Root);
// One valid name of a rack or a disc: no forbidden character, not "." or "..", not a device name.
bool IsValidVcdName(const AnsiString& Name);
// The same check with the file-name message when it fails.
bool CheckVcdName(const AnsiString& Name);
// Removes Folder and its empty parents, one after another, while they are empty and strictly
// inside Root.
void PruneEmptyFolders(const AnsiString& Folder, const AnsiString& Root);
// The values of the files section of a description, in order; none for a missing file.
std::vector<AnsiString> DescriptionMedia(const AnsiString& VcdIni);
// The disc code of a description ("code error" when it has none).
AnsiString DescriptionCode(const AnsiString& VcdIni);
// The vcd.ini files below Root, depth first in listing order, never through a symbolic link.
std::vector<AnsiString> DescriptionsBelow(const AnsiString& Root);
// Moves (or renames) the folder of a rack or a disc from From to To, and has every description
// below VcdRoot follow it: a media path inside From becomes the same path inside To, stored as it
// was (relative to Base, the folder above VcdRoot, while it lies below it). Either all of it is
// done or nothing: when a description cannot be written, those already written and the folder
// are put back. False when nothing was moved.
bool MoveFolderWithItsMedia(const AnsiString& From, const AnsiString& To, const AnsiString& VcdRoot);
