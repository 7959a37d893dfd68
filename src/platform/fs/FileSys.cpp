/*
 * Carries out Windows file calls on drive paths with the host's own system calls. The functions
 * that change the disk resolve the path to a TResolvedPath, test the conditions Windows would
 * refuse on, and only then act, so those refusals leave the disk as it was. Host errors are
 * translated from errno and handed on through Fail. Attributes are kept in attrstore by host path,
 * so they are moved, stored again or forgotten once the file itself has changed. TFolderFiles
 * answers from one listing per folder and falls back to the global functions where that listing
 * cannot serve.
 */
#include "platform/fs/FileSys.h"

#include "platform/fs/AttrStore.h"
#include "platform/fs/Drives.h"
#include "platform/fs/HostIo.h"
#include "platform/fs/HostPath.h"
#include "platform/text/Cp932.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace {

bool Fail(int err)
{
  SetLastError(err);
  return false;
}

// Meant for a path that does not exist: for "C:\a\b.txt" the answer is "file not found" when C:\a
// is there and "path not found" when it is not.
int MissingError(const TResolvedPath& r) { return r.ParentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND; }

bool OnCdrom(const TResolvedPath& r) { return GetDriveType(AnsiString(1, r.Drive)) == DRIVE_CDROM; }

// Resolves a path that is to be created or changed: the drive must be writable and the last
// name a valid one.
int ResolveForChange(const AnsiString& path, TResolvedPath& r)
{
  if (int err = ResolvePath(path, r))
    return err;
  if (OnCdrom(r))
    return ERROR_ACCESS_DENIED;
  // The trailing "\" goes first, since "C:\a\" would otherwise give an empty last name and be
  // refused. A root has no last name and passes, so callers must deal with it themselves.
  if (!r.IsRoot && !IsValidWinName(ExtractFileName(ExcludeTrailingBackslash(r.Full))))
    return ERROR_INVALID_NAME;
  return 0;
}

// Copies a host file to a temporary file beside the destination and renames it over; keeps the
// permission bits and times. 0 or errno.
int HostCopy(const std::string& src, const std::string& dst)
{
  int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0)
    return errno;
  struct stat st;
  if (::fstat(in, &st) != 0) {
    // Saved before close, which may overwrite errno.
    int e = errno;
    ::close(in);
    return e;
  }
  std::string tmp;
  int out = hostio::CreateSaveTemp(dst, tmp);
  if (out < 0) {
    int e = errno;
    ::close(in);
    return e;
  }
  int err = 0;
  char buf[1 << 16];
  for (;;) {
    ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      err = errno;
      break;
    }
    if (n == 0)
      break;
    // A write may take fewer bytes than asked: of 65536 bytes with 40000 taken, the next round
    // writes 25536 from offset 40000. After EINTR err is still 0 and the same piece is tried
    // again; any other error ends the loop through its condition.
    for (ssize_t done = 0; done < n && !err;) {
      ssize_t w = ::write(out, buf + done, static_cast<std::size_t>(n - done));
      if (w < 0) {
        if (errno != EINTR)
          err = errno;
        continue;
      }
      done += w;
    }
    if (err)
      break;
  }
  // Flushed before the rename, so that a crash cannot leave the new name on contents that never
  // reached the disk.
  if (!err && ::fsync(out) != 0)
    err = errno;
  if (!err && ::fchmod(out, st.st_mode & 07777) != 0)
    err = errno;
  // The times are set after the last write, which would otherwise move the modification time on. A
  // failure here is ignored and does not fail the copy.
  timespec times[2] = {st.st_atim, st.st_mtim};
  if (!err)
    ::futimens(out, times);
  ::close(in);
  // Renamed while still locked: with the source's old time, the temporary file would look stale
  // to a clean-up the moment it was unlocked.
  if (!err && ::rename(tmp.c_str(), dst.c_str()) != 0)
    err = errno;
  if (err)
    ::unlink(tmp.c_str());
  if (::close(out) != 0 && !err)
    err = errno;
  return err;
}

// Device and inode are compared together because inode numbers are unique only within one file
// system. Links are not followed, so a link and its target count as two entries.
bool SameInode(const std::string& a, const std::string& b)
{
  struct stat sa, sb;
  return ::lstat(a.c_str(), &sa) == 0 && ::lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

} // namespace

// Links are followed: one that leads to a file counts, one that leads to a folder or nowhere does
// not.
bool FileExists(const AnsiString& fileName)
{
  TResolvedPath r;
  struct stat st;
  return ResolvePath(fileName, r) == 0 && r.Exists && ::stat(r.Host.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const AnsiString& dir)
{
  TResolvedPath r;
  return ResolvePath(dir, r) == 0 && r.Exists && hostio::IsDir(r.Host);
}

bool IsSymbolicLink(const AnsiString& path)
{
  TResolvedPath r;
  struct stat st;
  return ResolvePath(path, r) == 0 && r.Exists && ::lstat(r.Host.c_str(), &st) == 0 &&
         S_ISLNK(st.st_mode);
}

std::int64_t GetFileSize(const AnsiString& fileName)
{
  TResolvedPath r;
  struct stat st;
  if (ResolvePath(fileName, r) != 0 || !r.Exists || ::stat(r.Host.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
    return -1;
  return static_cast<std::int64_t>(st.st_size);
}

bool CreateDir(const AnsiString& dir)
{
  TResolvedPath r;
  if (int err = ResolveForChange(dir, r))
    return Fail(err);
  if (r.Exists)
    return Fail(ERROR_ALREADY_EXISTS);
  if (!r.ParentExists)
    return Fail(ERROR_PATH_NOT_FOUND);
  if (::mkdir(r.Host.c_str(), 0777) != 0)
    return Fail(WinErrorFromErrno(errno));
  return true;
}

// Works upwards by recursion until it meets a folder that exists, then creates the levels on the
// way back. With only C:\a present, "C:\a\b\c" first asks for C:\a\b, whose parent is found, then
// b and c are made in that order.
bool ForceDirectories(const AnsiString& dir)
{
  AnsiString full = ExcludeTrailingBackslash(ExpandFileName(dir));
  if (full.size() < 2)
    return Fail(ERROR_INVALID_NAME);
  if (DirectoryExists(full))
    return true;
  AnsiString parent = ExtractFileDir(full);
  if (parent == full)   // a root that does not exist
    return Fail(ERROR_PATH_NOT_FOUND);
  if (!ForceDirectories(parent))
    return false;
  // Someone else may create the folder between the test above and this call; a folder that is
  // there in the end counts as success, while a file of that name still fails.
  return CreateDir(full) || DirectoryExists(full);
}

bool RemoveDir(const AnsiString& dir)
{
  TResolvedPath r;
  if (int err = ResolvePath(dir, r))
    return Fail(err);
  if (!r.Exists)
    return Fail(MissingError(r));
  struct stat st;
  // lstat does not follow links, so a link to a folder is refused here and its target is left
  // alone.
  if (::lstat(r.Host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return Fail(ERROR_DIRECTORY);
  if (r.IsRoot || OnCdrom(r))
    return Fail(ERROR_ACCESS_DENIED);
  if (attrstore::Stored(r.Host) & faReadOnly)
    return Fail(ERROR_ACCESS_DENIED);
  if (::rmdir(r.Host.c_str()) != 0) {
    int e = errno;
    // POSIX allows either code for a folder that is not empty; other errors are final.
    if (e != ENOTEMPTY && e != EEXIST)
      return Fail(WinErrorFromErrno(e));
    // Our own bookkeeping files do not count as contents.
    std::vector<std::string> internal;
    bool others = false;
    if (DIR* d = ::opendir(r.Host.c_str())) {
      while (dirent* ent = ::readdir(d)) {
        std::string n = ent->d_name;
        if (n == "." || n == "..")
          continue;
        if (hostio::IsInternalName(n))
          internal.push_back(n);
        else
          others = true;
      }
      ::closedir(d);
    }
    // The internal files are deleted only once the whole listing has shown nothing else, so a
    // refused removal keeps them. If the folder could not be opened, both lists stay empty and the
    // second rmdir reports the error.
    if (others)
      return Fail(ERROR_DIR_NOT_EMPTY);
    for (const std::string& n : internal)
      ::unlink((r.Host + "/" + n).c_str());
    if (::rmdir(r.Host.c_str()) != 0)
      return Fail(WinErrorFromErrno(errno));
  }
  // Comes after the removal has succeeded, so that a folder that stays keeps its attributes.
  attrstore::Forget(r.Host);
  return true;
}

bool DeleteFile(const AnsiString& fileName)
{
  TResolvedPath r;
  if (int err = ResolvePath(fileName, r))
    return Fail(err);
  if (!r.Exists)
    return Fail(MissingError(r));
  if (OnCdrom(r))
    return Fail(ERROR_ACCESS_DENIED);
  struct stat st;
  // With lstat a link is judged, and deleted, as itself and not as its target.
  if (::lstat(r.Host.c_str(), &st) != 0)
    return Fail(WinErrorFromErrno(errno));
  if (S_ISDIR(st.st_mode))
    return Fail(ERROR_ACCESS_DENIED);
  // The host asks for write permission on the folder, not on the file, so unlink alone would
  // delete a read-only file.
  if (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))
    return Fail(ERROR_ACCESS_DENIED);
  if (::unlink(r.Host.c_str()) != 0)
    return Fail(WinErrorFromErrno(errno));
  attrstore::Forget(r.Host);
  return true;
}

bool MoveFile(const AnsiString& existing, const AnsiString& newName)
{
  TResolvedPath from, to;
  if (int err = ResolvePath(existing, from))
    return Fail(err);
  if (!from.Exists)
    return Fail(MissingError(from));
  if (from.IsRoot || OnCdrom(from))
    return Fail(ERROR_ACCESS_DENIED);
  if (int err = ResolveForChange(newName, to))
    return Fail(err);
  if (to.IsRoot)
    return Fail(ERROR_ACCESS_DENIED);
  // When only the letter case changes, the new name resolves to the very entry being renamed, so
  // its existence is no conflict.
  bool caseOnly = to.Exists && SameInode(from.Host, to.Host);
  if (to.Exists && !caseOnly)
    return Fail(ERROR_ALREADY_EXISTS);
  if (!to.ParentExists)
    return Fail(ERROR_PATH_NOT_FOUND);
  struct stat st;
  if (::lstat(from.Host.c_str(), &st) != 0)
    return Fail(WinErrorFromErrno(errno));
  bool isDir = S_ISDIR(st.st_mode);
  // The added "/" keeps siblings apart: moving /x/a to /x/ab compares "/x/ab" with "/x/a/" and is
  // allowed, while /x/a/b is refused.
  if (isDir && to.Host.compare(0, from.Host.size() + 1, from.Host + "/") == 0)
    return Fail(ERROR_ACCESS_DENIED);   // into its own sub-folder
  // Two drives may lie on one host file system, where the rename would succeed, so the drive
  // letters are compared rather than waiting for EXDEV.
  if (isDir && from.Drive != to.Drive)
    return Fail(ERROR_NOT_SAME_DEVICE);

  // The new name takes the spelling given (a case-only rename changes just that).
  std::string target = to.Host;
  // The resolved host path may carry the spelling already on disk, so the last name is put
  // together again from the name the caller gave.
  if (caseOnly) {
    AnsiString wanted = ExtractFileName(ExcludeTrailingBackslash(ExpandFileName(newName)));
    target = hostio::Parent(to.Host) + "/" + ToUtf8(wanted);
  }
  // The flag makes the kernel itself refuse a target that appeared after the existence test. It is
  // left out for a case-only change, since a file renamed to exactly its own name would fail with
  // EEXIST.
  int flags = caseOnly ? 0 : RENAME_NOREPLACE;
  if (::renameat2(AT_FDCWD, from.Host.c_str(), AT_FDCWD, target.c_str(), static_cast<unsigned>(flags)) == 0) {
    attrstore::Move(from.Host, target);
    return true;
  }
  int e = errno;
  if (e == EINVAL && !caseOnly) {
    // File systems without the no-replace flag: the existence test above stands.
    if (::rename(from.Host.c_str(), target.c_str()) == 0) {
      attrstore::Move(from.Host, target);
      return true;
    }
    e = errno;
  }
  if (e == EEXIST)
    return Fail(ERROR_ALREADY_EXISTS);
  // Only EXDEV, a target on another host file system, goes on to copy and delete.
  if (e != EXDEV)
    return Fail(WinErrorFromErrno(e));
  if (isDir)
    return Fail(ERROR_NOT_SAME_DEVICE);
  int attr = attrstore::Attributes(from.Host, st, false);
  // The source is removed only after the copy is complete and in place, so a failure at either
  // step leaves the source file whole.
  if (int ce = HostCopy(from.Host, target))
    return Fail(WinErrorFromErrno(ce));
  attrstore::Store(target, attr);
  if (::unlink(from.Host.c_str()) != 0)
    return Fail(WinErrorFromErrno(errno));
  attrstore::Forget(from.Host);
  return true;
}

bool CopyFile(const AnsiString& existing, const AnsiString& newName, bool failIfExists)
{
  TResolvedPath from, to;
  if (int err = ResolvePath(existing, from))
    return Fail(err);
  if (!from.Exists)
    return Fail(MissingError(from));
  struct stat st;
  if (::stat(from.Host.c_str(), &st) != 0)
    return Fail(WinErrorFromErrno(errno));
  if (S_ISDIR(st.st_mode))
    return Fail(ERROR_ACCESS_DENIED);
  if (int err = ResolveForChange(newName, to))
    return Fail(err);
  if (!to.ParentExists)
    return Fail(ERROR_PATH_NOT_FOUND);
  if (to.Exists) {
    if (failIfExists)
      return Fail(ERROR_FILE_EXISTS);
    struct stat dst;
    // stat also fails for a link that leads nowhere, so such a destination is refused too.
    if (::stat(to.Host.c_str(), &dst) != 0 || S_ISDIR(dst.st_mode) || !(dst.st_mode & S_IWUSR))
      return Fail(ERROR_ACCESS_DENIED);
    // Catches a file copied onto itself, also through a link or another spelling of its path.
    if (dst.st_dev == st.st_dev && dst.st_ino == st.st_ino)
      return Fail(ERROR_SHARING_VIOLATION);
  }
  int attr = attrstore::Attributes(from.Host, st, OnCdrom(from));
  if (int e = HostCopy(from.Host, to.Host))
    return Fail(WinErrorFromErrno(e));
  // Set after the copy, because the rename in HostCopy puts a new file under the destination's
  // name.
  attrstore::SetAttributes(to.Host, attr & ~faDirectory);
  return true;
}

bool WriteFileAtomic(const AnsiString& path, const std::string& bytes, int* errorCode)
{
  // Gives the same code to the caller's variable and to the last error.
  auto fail = [&](int err) {
    if (errorCode)
      *errorCode = err;
    return Fail(err);
  };
  TResolvedPath r;
  if (int err = ResolveForChange(path, r))
    return fail(err);
  if (!r.ParentExists)
    return fail(ERROR_PATH_NOT_FOUND);
  int keep = 0;
  if (r.Exists) {
    struct stat st;
    if (::stat(r.Host.c_str(), &st) != 0 || S_ISDIR(st.st_mode) || !(st.st_mode & S_IWUSR))
      return fail(ERROR_ACCESS_DENIED);
    // The write puts a new file in place of the old one, so the stored attributes are read
    // beforehand and put back afterwards; 0 means there is nothing to put back.
    keep = attrstore::Stored(r.Host);
  }
  if (int e = hostio::WriteAtomic(r.Host, bytes, r.Exists ? r.Host : std::string()))
    return fail(WinErrorFromErrno(e));
  if (keep)
    attrstore::Store(r.Host, keep);
  if (errorCode)
    *errorCode = 0;
  return true;
}

bool ReadFileBytes(const AnsiString& path, std::string& bytes)
{
  // Cleared before the path is resolved, so an early failure does not leave the caller's old
  // contents behind.
  bytes.clear();
  TResolvedPath r;
  if (int err = ResolvePath(path, r))
    return Fail(err);
  if (!r.Exists)
    return Fail(MissingError(r));
  if (hostio::IsDir(r.Host))
    return Fail(ERROR_ACCESS_DENIED);
  int e = 0;
  if (!hostio::ReadAll(r.Host, bytes, &e))
    return Fail(WinErrorFromErrno(e));
  return true;
}

// ---- TFolderFiles ----

struct TFolderFiles::TFolder {
  int Error = 0;         // the folder's path does not resolve: the Windows error
  bool Usual = false;    // its names could not be listed: each path goes the usual way
  bool Listed = false;   // it exists and its names are below
  std::string Host;
  std::unordered_map<std::string, unsigned char> Names;  // host name -> entry type (DT_*)
  // The names by their Windows spelling with single-byte letters upper-cased, as SameFileName
  // compares them; made on the first name not spelled as on disk.
  bool Keyed = false;
  std::unordered_map<AnsiString, std::string> ByKey;
};

// Defined here and not in the header because destroying the folders_ map needs the complete
// TFolder.
TFolderFiles::TFolderFiles() = default;
TFolderFiles::~TFolderFiles() = default;

// The result has three forms: no Folder means the caller must use the global function; a Folder
// without Host means the name is missing or the folder could not be resolved or listed; with both,
// the entry was found. Folder stays valid as long as this object, which owns it.
TFolderFiles::TEntry TFolderFiles::Find(const AnsiString& path)
{
  TEntry e;
  const AnsiString folderPath = ExtractFilePath(path);
  const AnsiString name = ExtractFileName(path);
  // A name that resolving would change or refuse goes the usual way.
  if (folderPath.empty() || name.empty() || name == "." || name == ".." ||
      TrimNameEnd(name) != name || HasForbiddenNameChar(name))
    return e;
  const std::string hostName = HostName(name);
  if (hostName.empty())
    return e;
  // The key is the folder's text as given, before resolving. An empty slot means it was not asked
  // about yet; failures are kept as well, so a missing folder is resolved only once.
  std::unique_ptr<TFolder>& slot = folders_[folderPath];
  if (!slot) {
    slot = std::make_unique<TFolder>();
    TFolder& f = *slot;
    TResolvedPath r;
    f.Error = ResolvePath(folderPath, r);
    if (!f.Error && r.Exists && hostio::IsDir(r.Host)) {
      if (DIR* d = ::opendir(r.Host.c_str())) {
        f.Listed = true;
        f.Host = r.Host;
        while (dirent* ent = ::readdir(d)) {
          std::string entry = ent->d_name;
          if (entry == "." || entry == ".." || hostio::IsInternalName(entry))
            continue;
          f.Names.emplace(std::move(entry), ent->d_type);
        }
        ::closedir(d);
      } else {
        // A host folder may allow its files to be opened but not listed, so its files are still
        // tried one by one.
        f.Usual = true;
      }
    }
  }
  TFolder& f = *slot;
  if (f.Usual)
    return e;
  e.Folder = &f;
  if (!f.Listed)
    return e;
  // An exact spelling wins over others that differ only in case, as in resolving a path.
  auto it = f.Names.find(hostName);
  if (it == f.Names.end()) {
    // The keys need every name converted, so they are made only when an exact spelling has failed,
    // and once per folder.
    if (!f.Keyed) {
      f.Keyed = true;
      for (const auto& [entry, type] : f.Names) {
        const AnsiString ansi = SystemNameOfHost(entry);
        if (ansi.empty())
          continue;
        std::string& found = f.ByKey[UpperFileName(ansi)];
        // The map is walked in no fixed order, so the smallest name in byte order wins: of "a.txt"
        // and "A.TXT", both under the key "A.TXT", the second is taken each time.
        if (found.empty() || entry < found)
          found = entry;
      }
    }
    auto k = f.ByKey.find(UpperFileName(name));
    if (k == f.ByKey.end())
      return e;
    // Always found, since the values of ByKey are copied from Names and Names does not change
    // after the listing.
    it = f.Names.find(k->second);
  }
  e.Host = f.Host + "/" + it->first;
  e.Type = it->second;
  return e;
}

bool TFolderFiles::FileExists(const AnsiString& path)
{
  const TEntry e = Find(path);
  if (!e.Folder)
    return ::FileExists(path);
  if (e.Host.empty() || e.Type == DT_DIR)
    return false;
  struct stat st;
  // A regular file is answered from the listing without a system call. Links and entries whose
  // type the file system does not report need stat.
  return e.Type == DT_REG || (::stat(e.Host.c_str(), &st) == 0 && !S_ISDIR(st.st_mode));
}

bool TFolderFiles::ReadFileBytes(const AnsiString& path, std::string& bytes)
{
  bytes.clear();
  const TEntry e = Find(path);
  if (!e.Folder)
    return ::ReadFileBytes(path, bytes);
  if (e.Folder->Error)
    return Fail(e.Folder->Error);
  // Makes the same distinction as MissingError: a listed folder lacks the file, an unlisted one is
  // itself missing or no folder.
  if (e.Host.empty())
    return Fail(e.Folder->Listed ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
  if (e.Type == DT_DIR || (e.Type != DT_REG && hostio::IsDir(e.Host)))
    return Fail(ERROR_ACCESS_DENIED);
  int err = 0;
  if (!hostio::ReadAll(e.Host, bytes, &err))
    return Fail(WinErrorFromErrno(err));
  return true;
}
