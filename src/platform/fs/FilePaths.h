#pragma once
// Text helpers on Windows paths ("C:\Orva\titles\a.qvc"). They touch no disk except through the
// current directory (ExpandFileName). A "\" or ":" counts as a delimiter only as a character of
// its own, never as the trail byte of a double-byte character (ソ and 表 end in 0x5C).
#include "platform/text/AnsiString.h"

#include <vector>

// 1-based index of the last character of s that is one of delims (single-byte characters only),
// 0 when there is none.
int LastDelimiter(const AnsiString& delims, const AnsiString& s);
// Whether the 1-based byte index is a "\" of its own.
bool IsPathDelimiter(const AnsiString& s, int index);

AnsiString ExtractFilePath(const AnsiString& fileName);   // "C:\a\b.txt" -> "C:\a\"
AnsiString ExtractFileDir(const AnsiString& fileName);    // "C:\a\b.txt" -> "C:\a"; "C:\b" -> "C:\"
AnsiString ExtractFileName(const AnsiString& fileName);   // "C:\a\b.txt" -> "b.txt"
AnsiString ExtractFileExt(const AnsiString& fileName);    // "C:\a\b.txt" -> ".txt"; no dot -> ""
AnsiString ExtractFileDrive(const AnsiString& fileName);  // "C:"; "\\server\share"; else ""
AnsiString ChangeFileExt(const AnsiString& fileName, const AnsiString& extension);
AnsiString IncludeTrailingBackslash(const AnsiString& s); // "" -> "\", as the class library does
AnsiString ExcludeTrailingBackslash(const AnsiString& s); // "C:\" -> "C:"
inline AnsiString IncludeTrailingPathDelimiter(const AnsiString& s) { return IncludeTrailingBackslash(s); }
inline AnsiString ExcludeTrailingPathDelimiter(const AnsiString& s) { return ExcludeTrailingBackslash(s); }

// The full path of a file name against the current directory of this layer: drive letter
// upper-cased, "/" read as "\", "." and ".." resolved (never above the drive root), trailing dots
// and blanks of each name dropped, a trailing "\" kept. Letter case of the names is left as given.
// Network names ("\\server\share\...") are only tidied. "" for "".
AnsiString ExpandFileName(const AnsiString& fileName);

// Names compared as Windows compares them: ASCII letters without regard to case, double-byte
// characters byte for byte (their trail bytes are never folded).
int CompareFileNames(const AnsiString& a, const AnsiString& b);   // <0, 0, >0
inline bool SameFileName(const AnsiString& a, const AnsiString& b) { return CompareFileNames(a, b) == 0; }
AnsiString UpperFileName(const AnsiString& s);   // ASCII letters only, trail bytes untouched

// Windows name rules for one name (not a path). The characters \ / : * ? " < > | and control
// characters are forbidden, and so is a lead byte left without its trail byte at the end (a
// damaged name); trailing dots and blanks are dropped, as Windows drops them.
bool HasForbiddenNameChar(const AnsiString& name);
AnsiString TrimNameEnd(const AnsiString& name);
// Whether the name can be created: not empty after TrimNameEnd, no forbidden character, not
// "." or "..", and not a reserved device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9).
bool IsValidWinName(const AnsiString& name);

// The path of a container's entry (a transfer or backup file) inside the folder it is unpacked
// to. False, and nothing to write, for a name that could land elsewhere: absolute ("\x", "/x"),
// with a drive letter or network name, with a ".." part, or with a forbidden character.
bool ContainedEntryPath(const AnsiString& folder, const AnsiString& entryName, AnsiString& path);

// The path split at "\" and "/" (outside double-byte characters), empty parts dropped.
std::vector<AnsiString> SplitPathNames(const AnsiString& path);

// Whether the path is the folder itself or lies below it, compared name by name after both are
// expanded (ExpandFileName), so that a sibling whose name only begins with the folder's name
// ("C:\a\file2" beside "C:\a\file") is outside. Names compare as SameFileName does.
bool IsPathInFolder(const AnsiString& folder, const AnsiString& path);

// Whether a name matches a Windows wildcard mask ("*.qvc", "voice[*].wav", "a?c"), without
// regard to case; "*.*" matches every name, a mask ending in ".*" also matches names without a dot.
bool MatchesMask(const AnsiString& name, const AnsiString& mask);
