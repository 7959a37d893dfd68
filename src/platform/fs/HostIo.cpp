#include "platform/fs/HostIo.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

int WriteAtomic(const std::string& hostPath, const std::string& bytes, const std::string& modeFrom)
{
  std::string tmpl = Parent(hostPath) + "/.orva-tmp-" + BaseName(hostPath) + "-XXXXXX";
  int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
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
  mode_t mode = 0;
  struct stat st;
  if (!modeFrom.empty() && ::stat(modeFrom.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (!err && ::fchmod(fd, mode) != 0)
    err = errno;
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
