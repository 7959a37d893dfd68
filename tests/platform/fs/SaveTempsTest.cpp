// Temporary files of saves killed half-way: removed when their target is next saved, and under
// the Orva root at start; never one that a save still holds, nor one just made.
#include "platform/fs/FileSys.h"
#include "platform/fs/HostIo.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A temporary file as a save killed at that moment leaves it, made an hour old.
void LeftBehind(const std::string& path)
{
  WriteHostBytes(path, "half a save");
  const timespec old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  ::utimensat(AT_FDCWD, path.c_str(), old, 0);
}

}  // namespace

TEST(SaveTemps, TheNextSaveOfTheTargetRemovesItsStaleTemporaryFiles)
{
  TestRoot root;
  const std::string c = root.DriveC();
  LeftBehind(c + "/.orva-tmp-t.dat-AbC123");
  LeftBehind(c + "/.orva-tmp-t.dat-xyz789");
  LeftBehind(c + "/.orva-tmp-other.dat-AbC123");  // another target's: left to its own save
  WriteHostBytes(c + "/.orva-tmp-t.dat-NeW000", "being made");  // just made
  LeftBehind(c + "/.orva-tmp-t.dat-HeLd00");
  const int held = ::open((c + "/.orva-tmp-t.dat-HeLd00").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);  // a save in progress holds its file

  ASSERT_TRUE(WriteFileAtomic("C:\\t.dat", "new"));
  EXPECT_EQ(ReadHostBytes(c + "/t.dat"), "new");
  EXPECT_FALSE(HostFileExists(c + "/.orva-tmp-t.dat-AbC123"));
  EXPECT_FALSE(HostFileExists(c + "/.orva-tmp-t.dat-xyz789"));
  EXPECT_TRUE(HostFileExists(c + "/.orva-tmp-other.dat-AbC123"));
  EXPECT_TRUE(HostFileExists(c + "/.orva-tmp-t.dat-NeW000"));
  EXPECT_TRUE(HostFileExists(c + "/.orva-tmp-t.dat-HeLd00"));
  ::close(held);

  // A copy onto the target clears them too.
  LeftBehind(c + "/.orva-tmp-u.dat-AbC123");
  ASSERT_TRUE(CopyFile("C:\\t.dat", "C:\\u.dat", false));
  EXPECT_FALSE(HostFileExists(c + "/.orva-tmp-u.dat-AbC123"));
}

TEST(SaveTemps, AtStartTheOrvaRootsFoldersAreCleared)
{
  TestRoot root;
  const std::string c = root.DriveC();
  LeftBehind(root.Host() + "/.orva-tmp-registry.txt-AbC123");
  LeftBehind(c + "/titles/lesson/.orva-tmp-l.qvc-AbC123");
  LeftBehind(c + "/titles/lesson/.orva-tmp-notours");  // no save's name
  WriteHostBytes(c + "/titles/.orva-tmp-l.qvc-NeW000", "being made");
  WriteHostBytes(c + "/titles/lesson/l.qvc", "title");
  EXPECT_EQ(hostio::RemoveStaleTempsUnder(root.Host()), 2);
  EXPECT_FALSE(HostFileExists(root.Host() + "/.orva-tmp-registry.txt-AbC123"));
  EXPECT_FALSE(HostFileExists(c + "/titles/lesson/.orva-tmp-l.qvc-AbC123"));
  EXPECT_TRUE(HostFileExists(c + "/titles/lesson/.orva-tmp-notours"));
  EXPECT_TRUE(HostFileExists(c + "/titles/.orva-tmp-l.qvc-NeW000"));
  EXPECT_EQ(ReadHostBytes(c + "/titles/lesson/l.qvc"), "title");
}
