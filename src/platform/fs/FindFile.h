#pragma once
// The file search of the class library. Entries come sorted by name without regard to case (the
// order the system takes as "the file system's order"); a folder other than a root also lists
// "." and "..", as Windows does. Normal, read-only and archive files are always found; hidden and
// system files and folders only when the mask asks for them. A symbolic link is reported with
// its target's attributes and size and faSymLink added; walks through trees take their entries
// from WalkEntries, which leaves links out. Host files whose names have no Shift-JIS spelling are
// left out.
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FileTimes.h"
#include "platform/text/AnsiString.h"

#include <cstdint>
#include <memory>
#include <vector>

struct TWin32FindData {
  std::uint32_t dwFileAttributes = 0;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  std::uint32_t nFileSizeHigh = 0;
  std::uint32_t nFileSizeLow = 0;
  AnsiString cFileName;
};

struct TSearchRec {
  int Time = 0;          // DOS date of the last write
  int Size = 0;          // the low 32 bits of the size, as the search reports it
  int Attr = 0;
  AnsiString Name;
  int ExcludeAttr = 0;
  TWin32FindData FindData;
  std::int64_t Size64() const
  {
    return static_cast<std::int64_t>(FindData.nFileSizeHigh) << 32 | FindData.nFileSizeLow;
  }
  std::shared_ptr<struct TSearchState> State;   // the rest of the listing
};

// path: a folder and a mask ("C:\titles\*.qvc"). 0 on success, else ERROR_FILE_NOT_FOUND (nothing
// matches), ERROR_PATH_NOT_FOUND, ERROR_NOT_READY or ERROR_INVALID_NAME.
int FindFirst(const AnsiString& path, int attr, TSearchRec& f);
// 0, or ERROR_NO_MORE_FILES at the end.
int FindNext(TSearchRec& f);
void FindClose(TSearchRec& f);

// The names of a folder's entries that match a mask and an attribute mask, in the same order.
std::vector<AnsiString> ListFolder(const AnsiString& folder, const AnsiString& mask, int attr);

// The entries of a folder for a walk through a tree: those that match the mask and attribute mask,
// in the same order, without "." and "..", and without symbolic links, so that no walk follows one
// out of its tree or round a loop. A walk that removes a tree asks for the links too (withLinks),
// to delete each link itself and never what it points at.
std::vector<TSearchRec> WalkEntries(const AnsiString& folder, const AnsiString& mask = "*.*",
                                    int attr = faAnyFile, bool withLinks = false);
