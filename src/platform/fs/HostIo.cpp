#include "platform/fs/HostIo.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace hostio {

bool IsDir(const std::string& p)
{
  struct stat st;
  return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFileOrDir(const std::string& p)
{
  struct stat st;
  return !p.empty() && ::lstat(p.c_str(), &st) == 0;
}

bool ReadAll(const std::string& p, std::string& bytes, int* err)
{
  bytes.clear();
  int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (err)
      *err = errno;
    return false;
  }
  // A regular file is read straight into room of its size (a picture file may be tens of
  // megabytes: no growing and copying of the text as it comes); whatever follows, should the file
  // have grown meanwhile, is read on below.
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
      ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR)
        continue;
      if (n < 0) {
        if (err)
          *err = errno;
        ::close(fd);
        bytes.clear();
        return false;
      }
      if (n == 0)
        break;
      got += static_cast<std::size_t>(n);
    }
    if (got < bytes.size()) {
      bytes.resize(got);
      ::close(fd);
      return true;
    }
  }
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      if (err)
        *err = errno;
      ::close(fd);
      return false;
    }
    if (n == 0)
      break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

std::string Parent(const std::string& p)
{
  auto k = p.find_last_of('/');
  if (k == std::string::npos)
    return ".";
  return k == 0 ? "/" : p.substr(0, k);
}

std::string BaseName(const std::string& p)
{
  auto k = p.find_last_of('/');
  return k == std::string::npos ? p : p.substr(k + 1);
}

bool IsInternalName(const std::string& name) { return name.compare(0, 6, ".orva-") == 0; }

namespace {

const char kTempPrefix[] = ".orva-tmp-";
constexpr std::size_t kTempPrefixLength = sizeof kTempPrefix - 1;
constexpr std::size_t kTempSuffixLength = 7;  // "-XXXXXX"

// A temporary file younger than this is left alone even when unlocked: it may be between its
// creation and its lock.
constexpr int kFreshSeconds = 10;

// Whether the name is that of a save's temporary file, of the given target when one is given.
bool IsTempName(const std::string& name, const std::string& target)
{
  if (name.size() < kTempPrefixLength + 1 + kTempSuffixLength || name.compare(0, kTempPrefixLength, kTempPrefix) != 0 ||
      name[name.size() - kTempSuffixLength] != '-')
    return false;
  return target.empty() ||
         name.compare(kTempPrefixLength, std::string::npos, target + name.substr(name.size() - kTempSuffixLength)) == 0;
}

// Removes the temporary file when no save holds it and it is not brand new; true when removed.
bool RemoveIfStale(const std::string& path)
{
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0)
    return false;
  struct stat st;
  bool stale = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_mtime + kFreshSeconds < ::time(nullptr) &&
               ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  // Removed while locked, so that no save can take it up in between.
  if (stale)
    stale = ::unlink(path.c_str()) == 0;
  ::close(fd);
  return stale;
}

}  // namespace

int CreateSaveTemp(const std::string& hostPath, std::string& tempPath)
{
  RemoveStaleTemps(hostPath);
  tempPath = Parent(hostPath) + "/" + kTempPrefix + BaseName(hostPath) + "-XXXXXX";
  const int fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
  if (fd < 0)
    return -1;
  ::flock(fd, LOCK_EX);
  return fd;
}

void RemoveStaleTemps(const std::string& hostPath)
{
  DIR* dir = ::opendir(Parent(hostPath).c_str());
  if (!dir)
    return;
  const std::string folder = Parent(hostPath), target = BaseName(hostPath);
  std::vector<std::string> found;
  while (const dirent* e = ::readdir(dir))
    if (IsTempName(e->d_name, target))
      found.push_back(folder + "/" + e->d_name);
  ::closedir(dir);
  for (const std::string& path : found)
    RemoveIfStale(path);
}

int RemoveStaleTempsUnder(const std::string& folder)
{
  // Folders to visit, walked without recursion; each is entered once by its device and inode.
  int removed = 0;
  std::vector<std::string> pending{folder};
  std::set<std::pair<dev_t, ino_t>> seen;
  while (!pending.empty()) {
    const std::string here = pending.back();
    pending.pop_back();
    struct stat st;
    if (::lstat(here.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || !seen.insert({st.st_dev, st.st_ino}).second)
      continue;
    DIR* dir = ::opendir(here.c_str());
    if (!dir)
      continue;
    std::vector<std::string> temps;
    while (const dirent* e = ::readdir(dir)) {
      const std::string name = e->d_name;
      if (name == "." || name == "..")
        continue;
      if (IsTempName(name, std::string()))
        temps.push_back(here + "/" + name);
      else if (e->d_type == DT_DIR || e->d_type == DT_UNKNOWN)
        pending.push_back(here + "/" + name);
    }
    ::closedir(dir);
    for (const std::string& path : temps)
      removed += RemoveIfStale(path);
  }
  return removed;
}

int WriteAtomicMode(const std::string& hostPath, const std::string& bytes, unsigned mode);

int WriteAtomic(const std::string& hostPath, const std::string& bytes, const std::string& modeFrom)
{
  struct stat st;
  if (!modeFrom.empty() && ::stat(modeFrom.c_str(), &st) == 0)
    return WriteAtomicMode(hostPath, bytes, st.st_mode & 07777);
  mode_t mask = ::umask(0);
  ::umask(mask);
  return WriteAtomicMode(hostPath, bytes, 0666 & ~mask);
}

int WriteAtomicMode(const std::string& hostPath, const std::string& bytes, unsigned mode)
{
  std::string tmpl;
  int fd = CreateSaveTemp(hostPath, tmpl);
  if (fd < 0)
    return errno;
  int err = 0;
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      err = errno;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (!err && ::fsync(fd) != 0)
    err = errno;
  if (!err && ::fchmod(fd, static_cast<mode_t>(mode)) != 0)
    err = errno;
  // Closing ends the lock; the file is then only moments old, so no clean-up takes it before
  // the rename.
  if (::close(fd) != 0 && !err)
    err = errno;
  if (!err && ::rename(tmpl.c_str(), hostPath.c_str()) != 0)
    err = errno;
  if (err) {
    ::unlink(tmpl.c_str());
    return err;
  }
  // The rename itself reaches the disk with the folder.
  int dfd = ::open(Parent(hostPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return 0;
}

} // namespace hostio
