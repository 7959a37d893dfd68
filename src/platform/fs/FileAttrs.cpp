/*
 * Reads and writes the Windows attribute bits of host files. FileGetAttr and FileSetAttr turn a
 * Windows name into a host path and leave the bits to attrstore, which splits them: a file's
 * read-only flag is its owner's write bit, the others go through Stored and Store. Those two try
 * the extended attribute first and fall back to a text file in the parent folder, which is read
 * and rewritten under storeMutex. SetAttributes reports a failure as an errno value, which
 * FileSetAttr translates to a Windows code.
 */
#include "platform/fs/FileAttrs.h"

#include "platform/fs/AttrStore.h"
#include "platform/fs/Drives.h"
#include "platform/fs/HostIo.h"
#include "platform/fs/HostPath.h"
#include "platform/fs/WinErrors.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <sstream>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

const char* const kXattr = "user.orva.attr";
const char* const kStoreName = ".orva-attrs";
const int kStoredBits = faReadOnly | faHidden | faSysFile | faArchive;

std::atomic<bool> forceStore{false};
std::mutex storeMutex;

std::string StorePath(const std::string& host) { return hostio::Parent(host) + "/" + kStoreName; }

// Each line holds the bits in decimal, a tab and the name: 2, a tab and a.txt mark a.txt as
// hidden. The split is at the first tab, so a name may itself contain tabs. A store that cannot be
// read counts as empty.
std::map<std::string, int> ReadStore(const std::string& storePath)
{
  std::map<std::string, int> out;
  std::string text;
  if (!hostio::ReadAll(storePath, text))
    return out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    auto tab = line.find('\t');
    if (tab == std::string::npos)
      continue;
    out[line.substr(tab + 1)] = std::atoi(line.substr(0, tab).c_str());
  }
  return out;
}

// Entries without bits are left out, and a store with nothing left is deleted instead of being
// written empty; if it is gone already, that counts as success.
int WriteStore(const std::string& storePath, const std::map<std::string, int>& entries)
{
  std::string text;
  for (const auto& [name, bits] : entries)
    if (bits)
      text += std::to_string(bits) + "\t" + name + "\n";
  if (text.empty())
    return ::unlink(storePath.c_str()) == 0 || errno == ENOENT ? 0 : errno;
  return hostio::WriteAtomic(storePath, text);
}

bool Unsupported(int err) { return err == ENOTSUP || err == EOPNOTSUPP; }

} // namespace

void UseFolderAttributeStore(bool always) { forceStore = always; }

namespace attrstore {

int Stored(const std::string& host)
{
  if (!forceStore) {
    char buf[16];
    ssize_t n = ::getxattr(host.c_str(), kXattr, buf, sizeof buf - 1);
    if (n >= 0) {
      buf[n] = '\0';
      return std::atoi(buf) & kStoredBits;
    }
    // ENODATA only means that the attribute is not set on this file; the folder store may still
    // hold an entry, so the lookup goes on there.
    if (!Unsupported(errno) && errno != ENODATA)
      return 0;
  }
  std::lock_guard<std::mutex> lock(storeMutex);
  auto entries = ReadStore(StorePath(host));
  auto it = entries.find(hostio::BaseName(host));
  return it == entries.end() ? 0 : it->second & kStoredBits;
}

int Store(const std::string& host, int bits)
{
  bits &= kStoredBits;
  if (!forceStore) {
    int r = bits ? ::setxattr(host.c_str(), kXattr, std::to_string(bits).c_str(), std::to_string(bits).size(), 0)
                 : ::removexattr(host.c_str(), kXattr);
    if (r == 0 || (!bits && errno == ENODATA)) {
      // Forget takes storeMutex itself, and a std::mutex cannot be locked twice by one thread, so
      // this call has to stay ahead of the lock below.
      Forget(host);   // an older store entry must not come back
      return 0;
    }
    if (!Unsupported(errno))
      return errno;
  }
  std::lock_guard<std::mutex> lock(storeMutex);
  std::string sp = StorePath(host);
  auto entries = ReadStore(sp);
  auto name = hostio::BaseName(host);
  if (bits)
    entries[name] = bits;
  else if (!entries.erase(name))
    return 0;
  return WriteStore(sp, entries);
}

int Attributes(const std::string& host, const struct stat& st, bool cdrom)
{
  int stored = Stored(host);
  // The stored read-only bit counts for folders only: a file of mode 0444 with 2 stored gives 3, a
  // folder with 3 stored gives 0x13.
  int attr = stored & (faHidden | faSysFile | faArchive);
  if (S_ISDIR(st.st_mode)) {
    attr |= faDirectory | (stored & faReadOnly);
  } else if (!(st.st_mode & S_IWUSR)) {
    attr |= faReadOnly;
  }
  if (cdrom && !S_ISDIR(st.st_mode))
    attr |= faReadOnly;
  return attr;
}

int SetAttributes(const std::string& host, int attr)
{
  struct stat st;
  if (::stat(host.c_str(), &st) != 0)
    return errno;
  if (!S_ISDIR(st.st_mode)) {
    mode_t mode = st.st_mode & 07777;
    if (attr & faReadOnly) {
      mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    } else if (!(mode & S_IWUSR)) {
      mode_t mask = ::umask(0);
      ::umask(mask);
      // Write permission comes back as far as the umask allows, and for the owner regardless of
      // it: 0444 under umask 022 becomes 0644.
      mode |= (S_IWUSR | S_IWGRP | S_IWOTH) & ~mask;
      mode |= S_IWUSR;
    }
    if (mode != (st.st_mode & 07777) && ::chmod(host.c_str(), mode) != 0)
      return errno;
    attr &= ~faReadOnly;
  }
  return Store(host, attr);
}

void Forget(const std::string& host)
{
  std::lock_guard<std::mutex> lock(storeMutex);
  std::string sp = StorePath(host);
  if (!hostio::IsFileOrDir(sp))
    return;
  auto entries = ReadStore(sp);
  if (entries.erase(hostio::BaseName(host)))
    WriteStore(sp, entries);
}

void Move(const std::string& from, const std::string& to)
{
  std::lock_guard<std::mutex> lock(storeMutex);
  std::string sp = StorePath(from);
  if (!hostio::IsFileOrDir(sp))
    return;
  auto entries = ReadStore(sp);
  auto it = entries.find(hostio::BaseName(from));
  if (it == entries.end())
    return;
  int bits = it->second;
  entries.erase(it);
  WriteStore(sp, entries);
  std::string tp = StorePath(to);
  // Read only after the source store is written: in a rename within one folder both paths are the
  // same, and a copy read earlier would bring the old name back.
  auto target = ReadStore(tp);
  target[hostio::BaseName(to)] = bits;
  WriteStore(tp, target);
}

} // namespace attrstore

int FileGetAttr(const AnsiString& fileName)
{
  TResolvedPath r;
  int err = ResolvePath(fileName, r);
  struct stat st;
  if (!err && (!r.Exists || ::stat(r.Host.c_str(), &st) != 0))
    err = r.ParentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
  if (err) {
    SetLastError(err);
    return -1;
  }
  return attrstore::Attributes(r.Host, st, GetDriveType(AnsiString(1, r.Drive)) == DRIVE_CDROM);
}

int FileSetAttr(const AnsiString& fileName, int attr)
{
  TResolvedPath r;
  int err = ResolvePath(fileName, r);
  if (!err && !r.Exists)
    err = r.ParentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
  if (!err && GetDriveType(AnsiString(1, r.Drive)) == DRIVE_CDROM)
    err = ERROR_ACCESS_DENIED;
  struct stat st;
  if (!err && ::lstat(r.Host.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
    return 0;
  if (!err) {
    int e = attrstore::SetAttributes(r.Host, attr);
    if (e)
      err = WinErrorFromErrno(e);
  }
  if (err)
    SetLastError(err);
  return err;
}
