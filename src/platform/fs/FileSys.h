#pragma once
// The file functions of the class library and of Windows, on drive paths. Each failure sets the
// last error (WinErrors.h) to the code Windows would give. Files on a CD-ROM drive cannot be
// changed (ERROR_ACCESS_DENIED), and a drive root is never removed.
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileTimes.h"
#include "platform/fs/WinErrors.h"
#include "platform/text/AnsiString.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

bool FileExists(const AnsiString& fileName);        // a file, not a folder
bool DirectoryExists(const AnsiString& dir);
// Whether the path itself is a symbolic link (its target is not looked at).
bool IsSymbolicLink(const AnsiString& path);
std::int64_t GetFileSize(const AnsiString& fileName);  // -1 when missing or a folder

bool CreateDir(const AnsiString& dir);               // one level; false when it exists
bool ForceDirectories(const AnsiString& dir);        // with all missing parents; true when it is there
bool RemoveDir(const AnsiString& dir);               // empty folders only; never a root

// Deletes a file. Like Windows, refuses a read-only file (ERROR_ACCESS_DENIED) and a folder.
bool DeleteFile(const AnsiString& fileName);
// Renames or moves a file or a folder. Fails when the new name exists (ERROR_ALREADY_EXISTS,
// unless only its letter case changes), when a folder would go into itself, and for a folder
// to another drive (ERROR_NOT_SAME_DEVICE); a file to another drive is copied and deleted.
bool MoveFile(const AnsiString& existing, const AnsiString& newName);
inline bool RenameFile(const AnsiString& oldName, const AnsiString& newName) { return MoveFile(oldName, newName); }
// Copies a file with its attributes and times. With failIfExists an existing destination
// fails with ERROR_FILE_EXISTS; a read-only destination is refused (ERROR_ACCESS_DENIED). The
// destination is replaced atomically.
bool CopyFile(const AnsiString& existing, const AnsiString& newName, bool failIfExists);

// Replaces a file atomically: the bytes go to a temporary file beside it, are flushed to disk and
// renamed over the old file, which keeps its attributes. A full disk or a crash leaves the old
// file as it was. A read-only file is refused (ERROR_ACCESS_DENIED). On failure errorCode (when
// given) and the last error hold the Windows code.
bool WriteFileAtomic(const AnsiString& path, const std::string& bytes, int* errorCode = nullptr);
// The whole file; false (bytes empty, last error set) when it cannot be read.
bool ReadFileBytes(const AnsiString& path, std::string& bytes);

// Many files of the same few folders looked at in one go (a window reading a file for each of its
// rows): each folder's path is resolved and its names listed once, rather than the whole path
// resolved again for every file. Answers as FileExists and ReadFileBytes do, the names taken as
// the folder held them when it was first asked about; a path whose last name is not a plain name
// (empty, "." or "..", ending in a dot or blank, a character no name may hold) goes the usual way.
// Lives for one such pass: names added or removed later are not seen.
class TFolderFiles {
public:
  TFolderFiles();
  ~TFolderFiles();
  TFolderFiles(const TFolderFiles&) = delete;
  TFolderFiles& operator=(const TFolderFiles&) = delete;

  bool FileExists(const AnsiString& path);
  bool ReadFileBytes(const AnsiString& path, std::string& bytes);

private:
  struct TFolder;
  struct TEntry {
    TFolder* Folder = nullptr;   // null: the path goes the usual way
    std::string Host;            // the entry's host path, empty when the folder has no such name
    unsigned char Type = 0;      // its directory entry type (DT_*)
  };
  TEntry Find(const AnsiString& path);
  std::map<AnsiString, std::unique_ptr<TFolder>> folders_;
};
