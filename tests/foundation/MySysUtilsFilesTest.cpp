/*
 * Exercises the file helpers against a throwaway root folder: files are planted through host
 * paths, the helper is called with a drive-letter path, and the result is read back from the host
 * side. TestRoot therefore comes first in the tests that touch files, because the drive-letter
 * calls depend on it. Questions, messages and progress windows are replaced by hooks that record
 * into local variables, so no user is needed. Each hook setter hands back the previous hook, which
 * is put back before those locals go away.
 */
#include "foundation/system/MySysUtilsFiles.h"
#include "foundation/messages/PlainMessage.h"
#include "platform/classes/StringList.h"
#include "platform/classes/Streams.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/text/DateTime.h"
#include "support/TestDrives.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace sfs = std::filesystem;

struct ProgressLog {
  AnsiString caption;
  // Starts at -1 so that a log no window has touched differs from a window opened with zero steps.
  int steps = -1;
  int windows = 0;
  std::vector<AnsiString> texts;
  std::vector<int> positions;
};

// Holds only a reference to the log, so what it recorded can still be read after the copy has
// destroyed its progress window. The log must outlive it.
class RecordingProgress : public TFileProgress {
public:
  explicit RecordingProgress(ProgressLog& log) : log_(log) {}
  void SetText(const AnsiString& text) override { log_.texts.push_back(text); }
  void SetPosition(int p) override { log_.positions.push_back(p); }
private:
  ProgressLog& log_;
};

class ProgressRecorder {
public:
  ProgressRecorder()
  {
    // The factory captures this recorder by address, so it may stay installed only while the
    // recorder lives; the destructor puts the old one back. Counting windows here tells "no
    // window" from "a window never updated".
    old_ = SetFileProgressFactory([this](TWinControl*, const AnsiString& caption, int steps, bool) {
      log.caption = caption;
      log.steps = steps;
      ++log.windows;
      return std::make_unique<RecordingProgress>(log);
    });
  }
  ~ProgressRecorder() { SetFileProgressFactory(old_); }
  ProgressLog log;
private:
  TFileProgressFactory old_;
};

TEST(MySysUtilsFiles, TypedFileNamesAreCheckedCharacterByCharacter)
{
  std::vector<AnsiString> shown;
  TPlainMessageHook old = SetPlainMessageHook([&](const AnsiString& t) { shown.push_back(t); });
  for (const char* bad : {"a;b", "a,b", "what?", "a\\b", "a/b", "c:x", "*", "\"q\"", "<", ">", "|"})
    EXPECT_FALSE(IsValidFileName(bad, false)) << bad;
  // In Shift-JIS ソ is 83 5C and 表 is 95 5C, and 5C alone is a backslash. A check byte by byte
  // would refuse both names. The full-width question mark is likewise not the forbidden "?".
  for (const char* good : {"何？", "ソフト", "表", "name.txt", "a b-c_d"})
    EXPECT_TRUE(IsValidFileName(good, false)) << good;
  // With false as the second argument, the eleven refusals above stay silent; with true, one bad
  // name gives exactly one message.
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(IsValidFileName("x;y", true));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "\\?/:;*\",<>| \x82\xCC\x8B\x4C\x8D\x86\x82\xCD\x8E\x67\x82\xA6\x82\xDC\x82\xB9\x82\xF1");
  // The hook refers to the local vector, so it must not stay installed after this test returns.
  SetPlainMessageHook(old);
}

TEST(MySysUtilsFiles, NumberedFileNamesFollowTheHighestNumber)
{
  TestRoot root;
  WriteHostBytes(root.DriveC() + "/rec/voice[1].wav", "");
  WriteHostBytes(root.DriveC() + "/rec/Voice[3].WAV", "");
  WriteHostBytes(root.DriveC() + "/rec/voice[x].wav", "");
  WriteHostBytes(root.DriveC() + "/rec/voice.wav", "");
  // The highest number on disk is 3, found although "Voice[3].WAV" differs in case, and "[x]" is
  // no number. The gap at 2 is not filled: the answer is 3 + 1 = 4.
  EXPECT_EQ(NextNumberedFileName("C:\\rec\\voice.wav"), "C:\\rec\\voice[4].wav");
  // A number already in the given name is dropped before the search, so [2] leads to [4] and not
  // to [3]. With no memo file on disk, memo[2] goes back to [1].
  EXPECT_EQ(NextNumberedFileName("C:\\rec\\voice[2].wav"), "C:\\rec\\voice[4].wav");
  EXPECT_EQ(NextNumberedFileName("C:\\rec\\memo[2].wav"), "C:\\rec\\memo[1].wav");
  EXPECT_EQ(NextNumberedFileName("C:\\none\\表.wav"), "C:\\none\\表[1].wav");
  // ゼ ends in "[" and ゾ in "]": only brackets of their own make a number.
  EXPECT_EQ(NextNumberedFileName("C:\\none\\ゼ12].wav"), "C:\\none\\ゼ12][1].wav");
  EXPECT_EQ(NextNumberedFileName("C:\\none\\a[1ゾ.wav"), "C:\\none\\a[1ゾ[1].wav");
}

TEST(MySysUtilsFiles, TimesAsFixedText)
{
  TestRoot root;
  EXPECT_EQ(DateTimeToFixedText(EncodeDateTime(2007, 3, 4, 5, 6, 7, 0)), "2007/03/04 05:06:07");
  EXPECT_EQ(GetFileDateTime("C:\\missing.txt", 2), 0.0);
  WriteHostBytes(root.DriveC() + "/t.txt", "t");
  // DOS file dates store seconds in steps of two, so an even second comes back unchanged; an odd
  // one would not.
  const TDateTime when = EncodeDateTime(2020, 1, 2, 3, 4, 6, 0);
  ASSERT_EQ(FileSetDate("C:\\t.txt", DateTimeToFileDate(when)), 0);
  // The upper-case name must find t.txt. TDateTime counts days, so the tolerance of 1e-8 is a
  // little under a millisecond.
  EXPECT_NEAR(GetFileDateTime("C:\\T.TXT", 2), when, 1e-8);
}

TEST(MySysUtilsFiles, ForcedDeletesTakeReadOnlyFilesAndWholeTrees)
{
  TestRoot root;
  WriteHostBytes(root.DriveC() + "/ro.txt", "r");
  ASSERT_EQ(FileSetAttr("C:\\ro.txt", faReadOnly | faHidden), 0);
  EXPECT_TRUE(DeleteFileForce("C:\\ro.txt"));
  EXPECT_FALSE(HostFileExists(root.DriveC() + "/ro.txt"));
  // The file is already gone, and deleting a missing file counts as failure.
  EXPECT_FALSE(DeleteFileForce("C:\\ro.txt"));

  WriteHostBytes(root.DriveC() + "/tree/a.txt", "a");
  WriteHostBytes(root.DriveC() + "/tree/sub/deep/b.txt", "b");
  // The protected file lies two levels down and its grandparent folder is read-only too, so the
  // deletion has to get past attributes at every depth, not just at the top.
  ASSERT_EQ(FileSetAttr("C:\\tree\\sub\\deep\\b.txt", faReadOnly | faSysFile), 0);
  ASSERT_EQ(FileSetAttr("C:\\tree\\sub", faDirectory | faReadOnly), 0);
  EXPECT_TRUE(DeleteFolderTree("C:\\Tree"));
  EXPECT_FALSE(HostFileExists(root.DriveC() + "/tree"));

  // Blank names and bare drive roots must be refused outright: taken as a folder, either could
  // empty a whole drive. The check after the loop confirms that the drive's folder survived.
  for (const char* refused : {"", "   ", "C:\\missing", "C:\\", "C:"})
    EXPECT_FALSE(DeleteFolderTree(refused)) << refused;
  EXPECT_TRUE(HostFileExists(root.DriveC()));
}

TEST(MySysUtilsFiles, WalksNeverFollowSymbolicLinks)
{
  TestRoot root;
  WriteHostBytes(root.Host() + "/outside/keep.txt", "precious");
  WriteHostBytes(root.DriveC() + "/tree/own.txt", "1234");
  ASSERT_EQ(::symlink((root.Host() + "/outside").c_str(), (root.DriveC() + "/tree/link").c_str()), 0);
  ASSERT_EQ(::symlink((root.Host() + "/outside/keep.txt").c_str(), (root.DriveC() + "/tree/file").c_str()), 0);

  // Only own.txt counts, with 4 bytes. Following both links would add the 8 bytes of "precious"
  // twice and give 20.
  EXPECT_EQ(GetFolderSize("C:\\tree"), 4.0);
  // Skipped links are not failures: the copy still returns true, though neither link appears in
  // the destination.
  EXPECT_TRUE(CopyFolderContents("C:\\tree", "C:\\copy", false, true));
  EXPECT_TRUE(HostFileExists(root.DriveC() + "/copy/own.txt"));
  EXPECT_FALSE(HostFileExists(root.DriveC() + "/copy/link"));
  EXPECT_FALSE(HostFileExists(root.DriveC() + "/copy/file"));

  EXPECT_TRUE(DeleteFolderTree("C:\\tree"));
  // symlink_status looks at the entry itself, so even a leftover link with no target would be
  // noticed.
  EXPECT_FALSE(sfs::exists(sfs::symlink_status(root.DriveC() + "/tree")));
  EXPECT_EQ(ReadHostBytes(root.Host() + "/outside/keep.txt"), "precious");
}

TEST(MySysUtilsFiles, CopiesForceTheirWayAndReportFailures)
{
  TestRoot root;
  WriteHostBytes(root.DriveC() + "/src/a.txt", "new");
  ASSERT_TRUE(CopyFileForce("C:\\src\\a.txt", "C:\\x\\y\\a.txt", true));
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/x/y/a.txt"), "new");
  ASSERT_EQ(FileSetAttr("C:\\x\\y\\a.txt", faReadOnly), 0);
  WriteHostBytes(root.DriveC() + "/src/a.txt", "newer");
  // The destination is read-only from the step above, and the copy must replace it all the same.
  EXPECT_TRUE(CopyFileForce("C:\\src\\a.txt", "C:\\x\\y\\a.txt", false));
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/x/y/a.txt"), "newer");

  // Only newer: a destination written later than the source is kept.
  WriteHostBytes(root.DriveC() + "/dst.txt", "later");
  ASSERT_EQ(FileSetDate("C:\\src\\a.txt", DateTimeToFileDate(EncodeDateTime(2001, 1, 1, 0, 0, 0, 0))), 0);
  // Keeping the later destination counts as success, so true does not prove that anything was
  // copied. The same call with false as its last argument ignores the dates and overwrites.
  EXPECT_TRUE(CopyFileIfNewer("C:\\src\\a.txt", "C:\\dst.txt", false, true));
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/dst.txt"), "later");
  EXPECT_TRUE(CopyFileIfNewer("C:\\src\\a.txt", "C:\\dst.txt", false, false));
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/dst.txt"), "newer");

  // A file that cannot be copied is reported, and the others are copied all the same.
  WriteHostBytes(root.DriveC() + "/src/b.txt", "b");
  WriteHostBytes(root.DriveC() + "/src/c.txt", "c");
  // A folder named b.txt stands where the file should go, which makes that one copy fail without
  // touching permissions.
  sfs::create_directories(root.DriveC() + "/out/b.txt");
  EXPECT_FALSE(CopyFolderContents("C:\\src", "C:\\out", false, false));
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/out/a.txt"), "newer");
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/out/c.txt"), "c");
}

TEST(MySysUtilsFiles, CopyFolderIntoShowsEachFileAndKeepsTheArchiveMark)
{
  TestRoot root;
  ProgressRecorder rec;
  WriteHostBytes(root.DriveC() + "/Disc/t1.qvc", "1");
  WriteHostBytes(root.DriveC() + "/Disc/Sub/t2.qvc", "2");
  ASSERT_EQ(FileSetAttr("C:\\Disc", faDirectory | faArchive), 0);
  ASSERT_EQ(FileSetAttr("C:\\Disc\\Sub", faDirectory | faArchive), 0);
  ASSERT_TRUE(CopyFolderInto("C:\\Disc", "C:\\Backup", false, true));
  EXPECT_EQ(rec.log.caption, "コピー中");
  EXPECT_EQ(rec.log.steps, 100);
  // The order matters: a subfolder's files are shown before those of the folder itself, each with
  // its full source path.
  EXPECT_EQ(rec.log.texts, (std::vector<AnsiString>{"C:\\Disc\\Sub\\t2.qvc", "C:\\Disc\\t1.qvc"}));
  EXPECT_EQ(FileGetAttr("C:\\Backup\\Disc"), faDirectory | faArchive);
  EXPECT_EQ(FileGetAttr("C:\\Backup\\Disc\\Sub"), faDirectory | faArchive);
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/Backup/Disc/Sub/t2.qvc"), "2");
}

TEST(MySysUtilsFiles, ShellCopiesAskBeforeReplacing)
{
  TestRoot root;
  WriteHostBytes(root.DriveC() + "/s/a.txt", "A");
  WriteHostBytes(root.DriveC() + "/s/b.txt", "B");
  WriteHostBytes(root.DriveC() + "/s/sub/c.txt", "C");
  WriteHostBytes(root.DriveC() + "/d/a.txt", "old a");
  WriteHostBytes(root.DriveC() + "/d/b.txt", "old b");
  std::vector<AnsiString> asked;
  TOverwriteAnswer answer = oaNo;
  // The hook reads answer by reference, so each stage below changes the reply by assigning the
  // variable, without installing the hook again.
  TOverwriteQuestion old = SetShellOverwriteQuestion([&](const AnsiString& existing, const AnsiString&,
                                                          AnsiString&) {
    asked.push_back(existing);
    return answer;
  });
  // Answering no to both clashes leaves the old files and still returns true. This call takes only
  // the folder's own files, so sub is not created.
  EXPECT_TRUE(ShellCopyFolderFiles(nullptr, "C:\\s", "C:\\d"));
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/d/a.txt"), "old a");
  EXPECT_FALSE(HostFileExists(root.DriveC() + "/d/sub"));

  asked.clear();
  answer = oaYesToAll;
  EXPECT_TRUE(ShellCopyFolderInto(nullptr, "C:\\s", "C:\\d", true));
  // Two files clash, but yes-to-all at the first question settles the second as well.
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/d/b.txt"), "B");
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/d/sub/c.txt"), "C");

  asked.clear();
  answer = oaCancel;
  EXPECT_FALSE(ShellCopyFile(nullptr, "C:\\s\\a.txt", "C:\\d\\a.txt"));
  // Nothing exists in the two new destinations, so no question comes up and the cancel answer is
  // never used; the count stays at the one from the single-file copy.
  EXPECT_TRUE(ShellCopyFolderInto(nullptr, "C:\\s", "C:\\e", false));
  EXPECT_TRUE(CopySubFoldersByShell(nullptr, "C:\\s", "C:\\f"));
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/f/sub/c.txt"), "C");
  EXPECT_EQ(asked.size(), 1u);
  SetShellOverwriteQuestion(old);
}

TEST(MySysUtilsFiles, StreamsAboveTheThresholdCopyInBlocksWithAWindow)
{
  // The two sizes sit on either side of the limit: 983039 bytes are copied without a window,
  // 983040 bytes open one.
  for (std::int64_t size : {983039LL, 983040LL}) {
    ProgressRecorder rec;
    TMemoryStream src, dst;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
      bytes[i] = static_cast<char>(i * 7);
    src.SetBytes(bytes);
    // A count of 0 copies the whole stream from its start, wherever the source stands. Had the
    // position been kept, the first 100 bytes would be missing.
    src.SetPosition(100);
    EXPECT_EQ(CopyStreamWithProgress(dst, src, 0, nullptr, "保存中"), size);
    EXPECT_EQ(dst.Bytes(), bytes);
    if (size == 983039) {
      EXPECT_EQ(rec.log.windows, 0);
    } else {
      EXPECT_EQ(rec.log.windows, 1);
      EXPECT_EQ(rec.log.caption, "保存中");
      EXPECT_EQ(rec.log.steps, 16);
      EXPECT_EQ(rec.log.positions.size(), 16u);
    }
  }
}

TEST(MySysUtilsFiles, DrivesReadyNamedAndIdentified)
{
  TestRoot root;
  TestDrives drives(root);
  drives.AddFloppy('A', false);   // no folder behind it: any probe would find it not ready
  drives.AddCdrom('E', "Quodisc", 0x1E240);
  drives.AddCdrom('F', "", 1, false);
  TStringList list;
  ListLogicalDrives(&list);
  // The three added drives and C: make four; drives that are not ready are listed too.
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list[0], "A:\\");
  ListReadyDrives(&list, false);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list[0], "C:\\");
  EXPECT_EQ(list[1], "E:\\");
  // With true, the floppy is listed without being probed, while the CD drive that is not ready
  // stays out. The counts 4, 2 and 3 also show that each call replaces the list's old contents.
  ListReadyDrives(&list, true);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list[0], "A:\\");
  EXPECT_FALSE(IsDriveReady("", false));
  EXPECT_TRUE(IsDriveReady("e:\\", true));

  EXPECT_EQ(GetDriveDisplayName('E'), "Quodisc (E:)");
  EXPECT_EQ(GetDriveTypeName('A'), "フロッピー ディスク ドライブ");
  const AnsiString id = GetVolumeId('E');
  // The serial number appears in hexadecimal without leading zeros. The fixed part is 16
  // characters long, and the number parsed after it must be positive.
  EXPECT_EQ(id.compare(0, 16, "1E240-CDFS-2048-"), 0) << id;
  EXPECT_GT(std::atoll(id.c_str() + 16), 0);
  EXPECT_EQ(GetVolumeId('F'), "");
  EXPECT_EQ(GetVolumeId('Q'), "");

  double total = 0, freeBytes = 0;
  // Any path on the drive will do: this test creates no such file, and the space reported is that
  // of the drive.
  EXPECT_TRUE(GetDiskSpace("C:\\Orva\\x.txt", total, freeBytes));
  EXPECT_GT(total, 0);
  EXPECT_FALSE(GetDiskSpace("F:\\", total, freeBytes));
}

} // namespace
