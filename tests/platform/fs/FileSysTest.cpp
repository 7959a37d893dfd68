/*
 * Checks the Windows-style file functions against real files in a host folder that stands for
 * drive C:. Tests usually act through one side and look through the other: they prepare or inspect
 * files by host path and call the functions with Windows paths. Results come back as return values
 * plus the last error, which has to be read before another call can change it. The attribute tests
 * run once for each of the two ways of storing attributes. The remaining tests cover error codes,
 * renaming, copying, times, atomic saving, cached folder lookups and the conversions of errors and
 * dates.
 */
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/text/Cp932.h"
#include "support/TestDrives.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace {

namespace sfs = std::filesystem;

// The parameter picks where attributes are kept: true for a store in the folder, false for the
// host's extended attributes.
class FileSysTest : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override { UseFolderAttributeStore(GetParam()); }
  // The choice is a global setting that outlives the fixture, so it is put back to extended
  // attributes for the tests that follow.
  void TearDown() override { UseFolderAttributeStore(false); }
  TestRoot root;
};

// Follows one set of attributes through each operation that could lose it. Atomic saving is the
// hardest case, since new contents take the place of the old under the same name.
TEST_P(FileSysTest, AttributesSurviveRenameCopyAndAtomicSave)
{
  ASSERT_TRUE(WriteFileAtomic("C:\\t.qvc", "one"));
  EXPECT_EQ(FileGetAttr("C:\\t.qvc"), 0);   // a new file has no archive bit
  // Set under another letter case than the file was created with, so the attributes must attach to
  // the file found and not to the spelling given.
  EXPECT_EQ(FileSetAttr("C:\\T.QVC", faHidden | faSysFile | faArchive), 0);
  EXPECT_EQ(FileGetAttr("C:\\t.qvc"), faHidden | faSysFile | faArchive);

  ASSERT_TRUE(WriteFileAtomic("C:\\t.qvc", "two"));
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/t.qvc"), "two");
  EXPECT_EQ(FileGetAttr("C:\\t.qvc"), faHidden | faSysFile | faArchive);

  ASSERT_TRUE(RenameFile("C:\\t.qvc", "C:\\u.qvc"));
  EXPECT_EQ(FileGetAttr("C:\\u.qvc"), faHidden | faSysFile | faArchive);
  // The third argument asks the copy to fail if the target exists; v.qvc does not exist yet.
  ASSERT_TRUE(CopyFile("C:\\u.qvc", "C:\\v.qvc", true));
  EXPECT_EQ(FileGetAttr("C:\\v.qvc"), faHidden | faSysFile | faArchive);

  // A new file under an old name does not inherit the old file's attributes.
  ASSERT_TRUE(DeleteFile("C:\\v.qvc"));
  // The name was deleted just before this. A store that keeps attributes by name must have dropped
  // its entry with the file, or the new file would come up hidden.
  ASSERT_TRUE(WriteFileAtomic("C:\\v.qvc", "new"));
  EXPECT_EQ(FileGetAttr("C:\\v.qvc"), 0);

  ASSERT_TRUE(CreateDir("C:\\Folder"));
  // The directory bit may be passed along with the others, and reading the attributes reports it
  // again.
  EXPECT_EQ(FileSetAttr("C:\\Folder", faDirectory | faArchive), 0);
  EXPECT_EQ(FileGetAttr("C:\\folder"), faDirectory | faArchive);
  // Bookkeeping files never show and never keep a folder from going.
  EXPECT_TRUE(RemoveDir("C:\\Folder"));
  // Attributes are never negative, so -1 is free to mean failure, with the reason in the last
  // error.
  EXPECT_EQ(FileGetAttr("C:\\nothing"), -1);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

// Runs the fixture's tests once per store, and the name generator makes a failure tell which store
// it came from.
INSTANTIATE_TEST_SUITE_P(Stores, FileSysTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "FolderStore" : "ExtendedAttribute"; });

// Read-only is not kept with the other attributes but as the host file's mode. Deleting, saving
// and overwriting must each check it, because on the host a file can be deleted or replaced by
// rename without being writable itself.
TEST(FileSys, ReadOnlyIsTheWriteBitAndIsHonoured)
{
  TestRoot root;
  WriteHostBytes(root.DriveC() + "/r.txt", "keep");
  ASSERT_EQ(FileSetAttr("C:\\r.txt", faReadOnly), 0);
  struct stat st;
  ASSERT_EQ(::stat((root.DriveC() + "/r.txt").c_str(), &st), 0);
  // 0222 covers the write bits of owner, group and others; setting faReadOnly must clear all
  // three.
  EXPECT_EQ(st.st_mode & 0222, 0u);
  EXPECT_EQ(FileGetAttr("C:\\r.txt"), faReadOnly);

  EXPECT_FALSE(DeleteFile("C:\\r.txt"));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  int code = 0;
  // The error code can also be fetched through the optional last argument.
  EXPECT_FALSE(WriteFileAtomic("C:\\r.txt", "lost", &code));
  EXPECT_EQ(code, ERROR_ACCESS_DENIED);
  WriteHostBytes(root.DriveC() + "/s.txt", "src");
  // Passing false allows overwriting an existing target, but that does not extend to a read-only
  // one.
  EXPECT_FALSE(CopyFile("C:\\s.txt", "C:\\r.txt", false));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // Read after the three refused calls, to show that none of them touched the contents before
  // failing.
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/r.txt"), "keep");

  // Setting no attributes gives the write permission back, and the same delete that was refused
  // above now works.
  ASSERT_EQ(FileSetAttr("C:\\r.txt", 0), 0);
  EXPECT_TRUE(DeleteFile("C:\\r.txt"));
  EXPECT_FALSE(HostFileExists(root.DriveC() + "/r.txt"));
}

TEST(FileSys, ErrorsAreTheWindowsCodes)
{
  TestRoot root;
  TestDrives drives(root);
  drives.AddCdrom('E', "Quodisc", 1);
  WriteHostBytes(drives.Folder('E') + "/disc.txt", "cd");
  WriteHostBytes(root.DriveC() + "/a.txt", "a");
  sfs::create_directories(root.DriveC() + "/dir/sub");

  // Each code is read right after its call.
  auto code = [](bool ok) { return ok ? 0 : GetLastError(); };
  // A missing file in an existing folder is told apart from a missing folder, which gives
  // ERROR_PATH_NOT_FOUND on the next line.
  EXPECT_EQ(code(DeleteFile("C:\\missing.txt")), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(code(DeleteFile("C:\\nodir\\x.txt")), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(code(DeleteFile("C:\\dir")), ERROR_ACCESS_DENIED);
  EXPECT_EQ(code(RemoveDir("C:\\dir")), ERROR_DIR_NOT_EMPTY);
  EXPECT_EQ(code(RemoveDir("C:\\")), ERROR_ACCESS_DENIED);
  EXPECT_EQ(code(CreateDir("C:\\dir")), ERROR_ALREADY_EXISTS);
  // CreateDir makes one level only, so the absent parent x is an error. ForceDirectories is the
  // call that creates parents.
  EXPECT_EQ(code(CreateDir("C:\\x\\y")), ERROR_PATH_NOT_FOUND);
  // Device names are reserved whatever their letter case, so con cannot become a folder.
  EXPECT_EQ(code(CreateDir("C:\\con")), ERROR_INVALID_NAME);
  // Overwriting is allowed here, yet source and target are one file, and opening it for writing
  // would empty it before it was read.
  EXPECT_EQ(code(CopyFile("C:\\a.txt", "C:\\a.txt", false)), ERROR_SHARING_VIOLATION);
  EXPECT_EQ(code(CopyFile("C:\\a.txt", "C:\\dir", true)), ERROR_FILE_EXISTS);
  EXPECT_EQ(code(CopyFile("C:\\none", "C:\\b", false)), ERROR_FILE_NOT_FOUND);
  // A folder cannot move into its own subtree. The target's parent does exist, so the error is
  // about access and not about the path.
  EXPECT_EQ(code(RenameFile("C:\\dir", "C:\\dir\\sub\\dir")), ERROR_ACCESS_DENIED);
  // The target is spelled DIR but collides with the folder dir, although the host itself would
  // treat them as two names.
  EXPECT_EQ(code(RenameFile("C:\\a.txt", "C:\\DIR")), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(code(RenameFile("C:\\a.txt", "C:\\no\\a.txt")), ERROR_PATH_NOT_FOUND);
  // The host file was written by this test a moment ago, so the refusal comes from the drive type
  // and not from host permissions. The attributes read at the end show faReadOnly for the same
  // reason.
  EXPECT_EQ(code(WriteFileAtomic("E:\\disc.txt", "x")), ERROR_ACCESS_DENIED);
  EXPECT_EQ(code(DeleteFile("E:\\disc.txt")), ERROR_ACCESS_DENIED);
  EXPECT_EQ(code(WriteFileAtomic("C:\\nodir\\x", "x")), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(code(WriteFileAtomic("C:\\bad?", "x")), ERROR_INVALID_NAME);
  EXPECT_EQ(ReadHostBytes(drives.Folder('E') + "/disc.txt"), "cd");
  EXPECT_EQ(FileGetAttr("E:\\disc.txt"), faReadOnly);
}

TEST(FileSys, RenameMovesFoldersAndChangesLetterCase)
{
  TestRoot root;
  TestDrives drives(root);
  drives.AddFixed('D');
  WriteHostBytes(root.DriveC() + "/Old/in.txt", "in");
  ASSERT_TRUE(RenameFile("c:\\old", "C:\\New"));
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/New/in.txt"), "in");
  // The target name already matches the source when case is ignored. It must not be taken for
  // another existing folder, or a change of letter case alone could never succeed.
  ASSERT_TRUE(RenameFile("C:\\new", "C:\\NEW"));
  EXPECT_TRUE(HostFileExists(root.DriveC() + "/NEW/in.txt"));
  // Folders stay on their drive; files move across by copy and delete.
  EXPECT_FALSE(MoveFile("C:\\NEW", "D:\\NEW"));
  EXPECT_EQ(GetLastError(), ERROR_NOT_SAME_DEVICE);
  // A host rename cannot be relied on between drives, so a file is copied and its source removed;
  // the two checks below cover both halves.
  ASSERT_TRUE(MoveFile("C:\\NEW\\in.txt", "D:\\in.txt"));
  EXPECT_FALSE(HostFileExists(root.DriveC() + "/NEW/in.txt"));
  EXPECT_EQ(ReadHostBytes(drives.Folder('D') + "/in.txt"), "in");
}

TEST(FileSys, CopyKeepsTimesAndDirectoriesAreForced)
{
  TestRoot root;
  // The length is given because the data starts with a zero byte, which would otherwise end the
  // string at once.
  WriteHostBytes(root.DriveC() + "/src.bin", std::string("\0\1\2", 3));
  // Packs 2025-03-07 10:20:30: years count from 1980, so 45 is 2025, and seconds are stored
  // halved, so 15 is 30. Going to a date value and back shows that the packed form survives the
  // conversion.
  const int age = DateTimeToFileDate(FileDateToDateTime((45 << 25) | (3 << 21) | (7 << 16) | (10 << 11) | (20 << 5) | 15));
  ASSERT_EQ(FileSetDate("C:\\src.bin", age), 0);
  ASSERT_TRUE(ForceDirectories("C:\\a\\b\\c"));
  // Folders that exist already count as success, also under another letter case.
  EXPECT_TRUE(ForceDirectories("C:\\A\\B"));
  ASSERT_TRUE(CopyFile("C:\\src.bin", "C:\\a\\b\\c\\dst.bin", false));
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/a/b/c/dst.bin"), std::string("\0\1\2", 3));
  EXPECT_EQ(FileAge("C:\\a\\b\\c\\dst.bin"), age);
  // FileAge answers for files only, so a folder gives -1 just like a missing name. FileGetDate
  // does accept folders.
  EXPECT_EQ(FileAge("C:\\a"), -1);
  EXPECT_NE(FileGetDate("C:\\a"), -1);
  EXPECT_EQ(FileAge("C:\\none"), -1);
  EXPECT_EQ(GetFileSize("C:\\src.bin"), 3);
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes("C:\\A\\b\\C\\DST.BIN", bytes));
  EXPECT_EQ(bytes.size(), 3u);
  EXPECT_FALSE(ReadFileBytes("C:\\none", bytes));
  // A file stands where a folder is needed, so the path cannot be made.
  EXPECT_FALSE(ForceDirectories("C:\\src.bin\\x"));
}

TEST(FileSys, SetFileTimesSetsTheTimesGivenAndLeavesTheOthers)
{
  TestRoot root;
  WriteHostBytes(root.DriveC() + "/t.bin", "t");
  // Packed as 2025-05-17 09:30:10, and the next as 2025-06-01 18:04:00. Even seconds are used
  // because the packed form cannot hold odd ones.
  const int may = (45 << 25) | (5 << 21) | (17 << 16) | (9 << 11) | (30 << 5) | 5;
  const int june = (45 << 25) | (6 << 21) | (1 << 16) | (18 << 11) | (4 << 5) | 0;
  const TDateTime tMay = FileDateToDateTime(may), tJune = FileDateToDateTime(june);
  // The times are given in the order created, accessed, written. Different values for the last two
  // reveal a mix-up between them.
  ASSERT_TRUE(SetFileTimes("C:\\t.bin", &tMay, &tMay, &tJune));
  TDateTime accessed = 0, written = 0;
  ASSERT_TRUE(GetFileTimes("C:\\t.bin", nullptr, &accessed, &written));
  EXPECT_EQ(DateTimeToFileDate(accessed), may);
  EXPECT_EQ(DateTimeToFileDate(written), june);
  // A null pointer leaves that time alone: the access time moves from May to June, while the
  // written time stays as it was set above.
  ASSERT_TRUE(SetFileTimes("C:\\T.BIN", nullptr, &tJune, nullptr));
  ASSERT_TRUE(GetFileTimes("C:\\t.bin", nullptr, &accessed, &written));
  EXPECT_EQ(DateTimeToFileDate(accessed), june);
  EXPECT_EQ(DateTimeToFileDate(written), june);
  EXPECT_FALSE(SetFileTimes("C:\\none.bin", nullptr, &tMay, &tMay));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(FileSys, AtomicSaveLeavesNoTemporaryFiles)
{
  TestRoot root;
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(WriteFileAtomic("C:\\data.dat", std::string(1000 * (i + 1), 'x')));
  // Counted in the host folder and not through the platform's own listing, so a leftover that the
  // platform would hide is counted too.
  int files = 0;
  for (auto& e : sfs::directory_iterator(root.DriveC())) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 1);
  // The saves wrote 1000, 2000 and 3000 bytes; the last one must have replaced the others
  // completely.
  EXPECT_EQ(GetFileSize("C:\\data.dat"), 3000);
}

// Looking files up among their folder's names, the folder resolved once, answers as resolving
// each path does: letter case, Japanese names (a trail byte of 0x5C), an exact spelling before
// others, links, folders, names that resolving changes or refuses, missing folders.
TEST(FileSys, FilesLookedUpByFolderAnswerAsEachPathDoes)
{
  TestRoot root;
  const std::string dir = root.DriveC() + "/Dic/Taro/DISC";
  WriteHostBytes(dir + "/a.qvd", "a");
  WriteHostBytes(dir + "/Mixed.QVD", "mixed");
  WriteHostBytes(dir + "/" + ToUtf8("表ソ") + ".qvd", "hyou");
  WriteHostBytes(dir + "/" + ToUtf8("ＡＢ") + ".qvd", "full-width");
  WriteHostBytes(dir + "/dup.txt", "lower");
  // Needs a host file system that tells letter case apart, so that the three spellings of dup.txt
  // are three files with different contents.
  WriteHostBytes(dir + "/DUP.txt", "upper");
  WriteHostBytes(dir + "/Dup.TXT", "third");
  WriteHostBytes(dir + "/.orva-note", "internal");
  WriteHostBytes(dir + "/sub/inner.qvd", "inner");
  WriteHostBytes(root.DriveC() + "/elsewhere.txt", "target");
  // The links cover a file, a folder and a target that does not exist. Listing a folder yields the
  // link's own name, so the lookup still has to follow it to answer as the direct call does.
  sfs::create_symlink(root.DriveC() + "/elsewhere.txt", dir + "/link.txt");
  sfs::create_symlink(dir + "/sub", dir + "/linkdir");
  sfs::create_symlink(dir + "/gone", dir + "/dangling");
  // Gives the relative paths in the list a starting point: Taro\DISC\Mixed.qvd is found from here,
  // while plain a.qvd is not.
  ASSERT_TRUE(SetCurrentDir("C:\\Dic"));

  const char* const paths[] = {
      "C:\\Dic\\Taro\\DISC\\a.qvd", "C:\\Dic\\Taro\\DISC\\A.QVD", "c:\\dic\\taro\\disc\\mixed.qvd",
      "C:\\Dic\\Taro\\DISC\\表ソ.qvd", "C:\\Dic\\Taro\\DISC\\表ソ.QVD", "C:\\Dic\\Taro\\DISC\\ａｂ.qvd",
      "C:\\Dic\\Taro\\DISC\\ＡＢ.qvd", "C:\\Dic\\Taro\\DISC\\dup.txt", "C:\\Dic\\Taro\\DISC\\DUP.txt",
      "C:\\Dic\\Taro\\DISC\\Dup.TXT", "C:\\Dic\\Taro\\DISC\\dUP.txt", "C:\\Dic\\Taro\\DISC\\.orva-note",
      "C:\\Dic\\Taro\\DISC\\sub", "C:\\Dic\\Taro\\DISC\\SUB\\inner.qvd", "C:\\Dic\\Taro\\DISC\\link.txt",
      "C:\\Dic\\Taro\\DISC\\linkdir", "C:\\Dic\\Taro\\DISC\\LinkDir\\Inner.qvd",
      "C:\\Dic\\Taro\\DISC\\dangling", "C:\\Dic\\Taro\\DISC\\missing.qvd", "C:\\Dic\\Taro\\DISC\\a.qvd.",
      "C:\\Dic\\Taro\\DISC\\a.qvd ", "C:\\Dic\\Taro\\DISC\\.", "C:\\Dic\\Taro\\DISC\\..",
      "C:\\Dic\\Taro\\DISC\\", "C:\\Dic\\Taro\\DISC\\a?.qvd", "C:\\Dic\\Taro\\DISC\\x/a.qvd",
      "C:\\Dic\\Taro\\Nothing\\a.qvd", "C:\\Dic\\Taro\\DISC\\a.qvd\\b",
      "C:\\Dic\\Taro\\..\\Taro\\DISC\\a.qvd", "C:\\Dic\\Taro. \\DISC\\a.qvd", "Taro\\DISC\\Mixed.qvd",
      "a.qvd", "Q:\\a.qvd", "\\\\server\\share\\a.qvd",
  };
  // One object serves both passes, so it must give the same answers from what it remembers. The
  // files do not change meanwhile.
  TFolderFiles files;
  for (int pass = 0; pass < 2; ++pass)   // the second time from the folders already listed
    for (const char* p : paths) {
      const bool exists = FileExists(p);
      EXPECT_EQ(exists, files.FileExists(p)) << p;
      // The two strings start out different, so a failed read passes the comparison below only if
      // both calls leave the same result, with the stale text gone.
      std::string bytes, listed = "stale";
      // The last error is cleared before each of the two reads, so neither can pass on a code left
      // by the other.
      SetLastError(0);
      const bool read = ReadFileBytes(p, bytes);
      const int error = GetLastError();
      SetLastError(0);
      EXPECT_EQ(read, files.ReadFileBytes(p, listed)) << p;
      EXPECT_EQ(error, GetLastError()) << p;
      EXPECT_EQ(bytes, listed) << p;
    }
  // The answers are those of the files themselves, not of the test's guesses.
  std::string bytes;
  EXPECT_TRUE(files.ReadFileBytes("C:\\Dic\\Taro\\DISC\\表ソ.QVD", bytes));
  EXPECT_EQ("hyou", bytes);
  // No file is spelled exactly so. In byte order DUP.txt (44 55) comes before Dup.TXT (44 75) and
  // dup.txt (64), so its contents are the ones read.
  EXPECT_TRUE(files.ReadFileBytes("C:\\Dic\\Taro\\DISC\\dUP.txt", bytes));
  EXPECT_EQ("upper", bytes);   // of the spellings that differ only in case, the first in byte order
  EXPECT_FALSE(files.FileExists("C:\\Dic\\Taro\\DISC\\ａｂ.qvd"));   // double-byte letters keep their case
  EXPECT_TRUE(files.FileExists("C:\\Dic\\Taro\\DISC\\link.txt"));
}

TEST(WinErrors, HostErrorsBecomeWindowsCodesAndMessages)
{
  // Several host errors may share one code: a used-up quota (EDQUOT) is reported as a full disk,
  // just like ENOSPC.
  struct { int err; int code; } cases[] = {
    {ENOENT, ERROR_FILE_NOT_FOUND}, {ENOTDIR, ERROR_PATH_NOT_FOUND}, {EACCES, ERROR_ACCESS_DENIED},
    {ENOSPC, ERROR_DISK_FULL}, {EDQUOT, ERROR_DISK_FULL}, {ENOMEDIUM, ERROR_NOT_READY},
    {EBUSY, ERROR_SHARING_VIOLATION}, {EEXIST, ERROR_ALREADY_EXISTS}, {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
  };
  for (auto& c : cases)
    EXPECT_EQ(WinErrorFromErrno(c.err), c.code) << c.err;
  EXPECT_EQ(SysErrorMessage(ERROR_NOT_READY), "デバイスの準備ができていません。");
  EXPECT_EQ(SysErrorMessage(ERROR_FILE_NOT_FOUND), "指定されたファイルが見つかりません。");
  SetLastError(ERROR_DISK_FULL);
  EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
}

TEST(FileTimes, DosDatesConvertBothWays)
{
  // 2025-03-07 10:20:30 packs into date 0x5A67 and time 0x528F.
  const int packed = (0x5A67 << 16) | 0x528F;
  const TDateTime dt = FileDateToDateTime(packed);
  // 2025-03-07 is day 45723 counted from 1899-12-30. The time is a fraction of a day: 10:20:30 is
  // 37230 seconds, or about 0.4309.
  EXPECT_NEAR(dt, 45723.0 + (10 * 3600 + 20 * 60 + 30) / 86400.0, 1e-9);
  EXPECT_EQ(DateTimeToFileDate(dt), packed);
  // 31 seconds halve to 15, the same stored value as for 30.
  EXPECT_EQ(DateTimeToFileDate(dt + 1.0 / 86400), packed);   // odd seconds round down
  // 1.0 is 1899-12-31. Packed years start at 1980, so such a date has no packed form and gives 0.
  EXPECT_EQ(DateTimeToFileDate(1.0), 0);                     // before 1980
  // Zero holds month 0 and day 0, which is no real date, so it becomes 0.0 instead of a date in
  // 1980.
  EXPECT_EQ(FileDateToDateTime(0), 0.0);
}

} // namespace
