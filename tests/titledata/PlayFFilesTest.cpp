/*
 * Checks the search of a folder tree for the data file that holds a given key and value, and the
 * copying of a file with a question before a different one is replaced. The search runs in one
 * call but lets messages through at every step, so a callback scheduled on the virtual clock can
 * look at its progress window meanwhile. The copy tests prepare the answer to a message form
 * before the call, because the call does not return until the form is closed. Both fixtures make
 * sure of the UI application first, since windows are involved.
 */
#include "titledata/program/PlayFFiles.h"

#include "foundation/data/Compress.h"
#include "foundation/system/MySysUtilsProgress.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FileTimes.h"
#include "platform/fs/HostPath.h"
#include "platform/ui/ComCtrls.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// Writes a small data file with a title and the given serial number, making its folders first. A
// failing ASSERT leaves only this helper, not the test that called it.
void DataFile(const AnsiString& path, const AnsiString& code)
{
  ASSERT_TRUE(ForceDirectories(ExtractFileDir(path)));
  TCompressStringList lines;
  lines.Add("Title=t");
  lines.Add("VolSerialNum=" + code);
  ASSERT_EQ(0, lines.SaveToFile(path));
}

TEST(PlayFFiles, FindsTheFirstDataFileWithTheValueDepthFirst)
{
  TestRoot root;
  DataFile("C:\\t\\a.qvc", "OTHER");
  DataFile("C:\\t\\x.qvd", "Q1");            // another ending
  DataFile("C:\\t\\b\\deep\\d.qvc", "Q1");   // the first in depth-first order
  DataFile("C:\\t\\c\\e.qvc", "Q1");
  DataFile("C:\\t\\c\\f.qvc", "q2");
  // a.qvc holds another value and x.qvd has the wrong ending. The search then goes into b and down
  // to deep before it looks at c, so d.qvc comes first.
  EXPECT_EQ("C:\\t\\b\\deep\\d.qvc", FindFileByKeyValue("C:\\t\\", "VolSerialNum", "Q1", ".qvc"));
  // The key without regard to case, the value with it.
  EXPECT_EQ("C:\\t\\c\\f.qvc", FindFileByKeyValue("C:\\t\\", "volserialnum", "q2", ".qvc"));
  // The stored value is q2, so the capital letter alone makes the search fail, and it returns an
  // empty path.
  EXPECT_EQ("", FindFileByKeyValue("C:\\t\\", "VolSerialNum", "Q2", ".qvc"));
  // Files of the folder itself come before its sub-folders; hidden and read-only ones count.
  DataFile("C:\\t\\z.qvc", "Q1");
  ASSERT_EQ(0, FileSetAttr("C:\\t\\z.qvc", faHidden | faReadOnly));
  // By name z.qvc comes after b and c, yet it wins over d.qvc, which was the answer before.
  EXPECT_EQ("C:\\t\\z.qvc", FindFileByKeyValue("C:\\t\\", "VolSerialNum", "Q1", ".qvc"));
  // A missing start folder is no error; it just finds nothing.
  EXPECT_EQ("", FindFileByKeyValue("C:\\missing\\", "VolSerialNum", "Q1", ".qvc"));
}

// Looks through the screen's forms by type, as the search does not hand out its window. Null means
// that none exists, which the tests use to see that it was closed.
TProgressForm* ShownProgressForm()
{
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* f = dynamic_cast<TProgressForm*>(Screen->Forms(i)))
      return f;
  return nullptr;
}

// The search's progress window, watched from the messages it lets run at every step.
class SearchProgressTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureUiApplication();
    main.reset(NewForm<TForm>(nullptr));
    main->SetName("Form1");
    // The search window needs a main window to disable; the tests check that it is disabled during
    // the search and enabled afterwards.
    SetMainForm(main.get());
    main->Show();
    DataFile("C:\\t\\a.qvc", "A");
    DataFile("C:\\t\\b\\b1.qvc", "B1");
    DataFile("C:\\t\\b\\b2.qvc", "B2");
    DataFile("C:\\t\\c\\c1.qvc", "C1");
  }
  void TearDown() override
  {
    // The callback refers to this fixture, so it must not run on. The flag stops it from
    // scheduling itself again, and the pending call is cancelled.
    watching = false;
    if (probeId)
      clock.Cancel(probeId);
    // The form is destroyed with the fixture's members after TearDown, so the global reference is
    // dropped first.
    SetMainForm(nullptr);
  }
  // Looks at the window at every step from now on; throwAt > 0 raises an error at that step.
  void Watch(int throwAt = 0)
  {
    steps = 0;
    watching = true;
    // The callback schedules itself again with no delay, so it runs once each time the search lets
    // the messages through.
    probe = [this, throwAt] {
      // The call now running has used up its id; clearing it keeps TearDown from cancelling a
      // finished one.
      probeId = 0;
      if (!watching)
        return;
      ++steps;
      // The values are copied into members because the window is gone once the search returns.
      if (TProgressForm* f = ShownProgressForm()) {
        caption = f->Caption();
        barMax = f->ProgressBar1->Max();
        barPosition = f->ProgressBar1->Position();
        ownerEnabled = main->Enabled();
      }
      // Scheduled before the possible throw, so probeId is valid and TearDown can cancel it after
      // an error as well.
      probeId = clock.Schedule(0, probe);
      // steps is at least 1 here, so a throwAt of 0 is not reached and no error is raised.
      if (steps == throwAt)
        throw std::runtime_error("disk gone");
    };
    probeId = clock.Schedule(0, probe);
  }

  TestRoot root;
  TVirtualClock clock{0};
  std::unique_ptr<TForm> main;
  std::function<void()> probe;
  TScheduleId probeId = 0;
  bool watching = false;
  int steps = 0;
  AnsiString caption;
  int barMax = 0;
  int barPosition = 0;
  bool ownerEnabled = true;
};

TEST_F(SearchProgressTest, StepsForEveryEntryAndClosesWhenFoundOrNot)
{
  Watch();
  // C1 sits in the last folder, so all four data files are read before it is found.
  EXPECT_EQ("C:\\t\\c\\c1.qvc", FindFileByKeyValue("C:\\t\\", "VolSerialNum", "C1", ".qvc"));
  EXPECT_EQ("検索中", caption);
  EXPECT_EQ(501, barMax);  // the count 500, and one more
  EXPECT_FALSE(ownerEnabled);
  // Four data files were read on the way, each one a step, besides the folders' entries.
  EXPECT_GE(steps, 4);
  EXPECT_EQ(steps, barPosition);  // every step moves the bar by one and lets the messages run once
  EXPECT_EQ(nullptr, ShownProgressForm());
  EXPECT_TRUE(main->Enabled());

  const int foundSteps = steps;
  Watch();
  EXPECT_EQ("", FindFileByKeyValue("C:\\t\\", "VolSerialNum", "none", ".qvc"));
  // Without a match the walk covers the whole tree, so it cannot take fewer steps than the
  // successful one.
  EXPECT_GE(steps, foundSteps);
  EXPECT_EQ(nullptr, ShownProgressForm());
  EXPECT_TRUE(main->Enabled());
}

TEST_F(SearchProgressTest, AnErrorOnTheWayClosesTheWindowToo)
{
  Watch(2);
  // The error is raised inside the message handling and must pass through the search to the
  // caller, with the window closed and the main window enabled on the way.
  EXPECT_THROW(FindFileByKeyValue("C:\\t\\", "VolSerialNum", "C1", ".qvc"), std::runtime_error);
  EXPECT_EQ(2, steps);
  EXPECT_EQ(nullptr, ShownProgressForm());
  EXPECT_TRUE(main->Enabled());
}

}  // namespace

namespace {

class CopyConfirmTest : public ::testing::Test {
protected:
  void SetUp() override { EnsureUiApplication(); }
  TestRoot root;
  // The date is set last, because writing the file would change it again.
  static void Put(const AnsiString& file, const std::string& bytes, int dosDate)
  {
    ASSERT_TRUE(ForceDirectories(ExtractFileDir(file)));
    ASSERT_TRUE(WriteFileAtomic(file, bytes));
    ASSERT_EQ(0, FileSetDate(file, dosDate));
  }
  static std::string Bytes(const AnsiString& file)
  {
    std::string b;
    ReadFileBytes(file, b);
    return b;
  }
};

// Packed DOS time: years since 1980 from bit 25, then month, day, hour, minute and half seconds.
// 45 is 2025 and the final 5 is 10 seconds, so only even seconds can be stored.
const int kMay = (45 << 25) | (5 << 21) | (17 << 16) | (9 << 11) | (30 << 5) | 5;   // 2025/05/17 09:30:10
const int kJune = (45 << 25) | (6 << 21) | (1 << 16) | (18 << 11) | (4 << 5) | 0;   // 2025/06/01 18:04:00

TEST_F(CopyConfirmTest, CopiesWithTimesAndAttributesIntoNewFolders)
{
  Put("C:\\src\\a.wav", std::string(1234, 'x'), kMay);
  ASSERT_EQ(0, FileSetAttr("C:\\src\\a.wav", faReadOnly | faArchive));
  ModalResponder responder;
  // Neither C:\dst nor its sub-folder exists yet; the copy makes both.
  EXPECT_TRUE(CopyFileConfirm("C:\\src\\a.wav", "C:\\dst\\sub\\a.wav"));
  EXPECT_EQ(std::string(1234, 'x'), Bytes("C:\\dst\\sub\\a.wav"));
  EXPECT_EQ(kMay, FileAge("C:\\dst\\sub\\a.wav"));
  EXPECT_EQ(faReadOnly | faArchive, FileGetAttr("C:\\dst\\sub\\a.wav") & (faReadOnly | faArchive));
  // The same file again counts as copied, without a question.
  EXPECT_TRUE(CopyFileConfirm("C:\\src\\a.wav", "C:\\dst\\sub\\a.wav"));
}

TEST_F(CopyConfirmTest, TheCopyKeepsTheSourcesAccessAndWriteTimes)
{
  // 2025/04/02 07:08:18
  const int kApril = (45 << 25) | (4 << 21) | (2 << 16) | (7 << 11) | (8 << 5) | 9;
  Put("C:\\src\\a.wav", "data", kMay);
  // Only the access time is set; UTIME_OMIT leaves the write time at May. With two different
  // times, a copy that mixed them up would be noticed.
  const timespec times[2] = {DateTimeToTimespec(FileDateToDateTime(kApril)), {0, UTIME_OMIT}};
  ASSERT_EQ(0, ::utimensat(AT_FDCWD, HostPath("C:\\src\\a.wav").c_str(), times, 0));
  ModalResponder responder;
  ASSERT_TRUE(CopyFileConfirm("C:\\src\\a.wav", "C:\\dst\\a.wav"));
  TDateTime accessed = 0, written = 0;
  ASSERT_TRUE(GetFileTimes("C:\\dst\\a.wav", nullptr, &accessed, &written));
  EXPECT_EQ(kApril, DateTimeToFileDate(accessed));
  EXPECT_EQ(kMay, DateTimeToFileDate(written));
}

TEST_F(CopyConfirmTest, ADifferentFileIsReplacedOnlyWhenTheUserAgrees)
{
  Put("C:\\src\\a.wav", std::string(1234, 'n'), kJune);
  Put("C:\\dst\\a.wav", std::string(10, 'o'), kMay);
  // The old file is read-only, so the agreed replacement has to get past that attribute too.
  ASSERT_EQ(0, FileSetAttr("C:\\dst\\a.wav", faReadOnly));
  // The question describes first the file to be lost, then the one replacing it. Sizes are padded
  // to equal width and grouped by thousands, as in 10 and 1,234.
  const AnsiString question = "ファイル [ C:\\dst\\a.wav ] が存在します\r\n\r\n消されるファイル\r\n"
                              "     10 バイト\r\n     更新日時 2025/05/17 09:30:10\r\n\r\n"
                              "上書きするファイル\r\n     1,234 バイト\r\n     更新日時 2025/06/01 18:04:00\r\n\r\n"
                              "上書きしますか？\r\n";
  {
    // The block ends this responder before the one with the other answer is set up.
    ModalResponder responder;
    responder.ExpectClick("TMessageForm", "No");
    EXPECT_FALSE(CopyFileConfirm("C:\\src\\a.wav", "C:\\dst\\a.wav"));
    ASSERT_EQ(1u, responder.Seen().size());
    EXPECT_EQ(question, responder.Seen()[0].message);
    EXPECT_EQ(std::string(10, 'o'), Bytes("C:\\dst\\a.wav"));
  }
  ModalResponder responder;
  responder.ExpectClick("TMessageForm", "Yes");
  EXPECT_TRUE(CopyFileConfirm("C:\\src\\a.wav", "C:\\dst\\a.wav"));
  EXPECT_EQ(std::string(1234, 'n'), Bytes("C:\\dst\\a.wav"));
  EXPECT_EQ(kJune, FileAge("C:\\dst\\a.wav"));
}

TEST_F(CopyConfirmTest, MissingSourceIsReportedAndNothingIsTouched)
{
  Put("C:\\dst\\a.wav", "keep", kMay);
  ModalResponder responder;
  responder.ExpectClick("TMessageForm", "OK");
  EXPECT_FALSE(CopyFileConfirm("C:\\src\\none.wav", "C:\\dst\\a.wav"));
  // Exactly one form appears: the missing source is reported and no question about overwriting
  // follows, although the target exists.
  ASSERT_EQ(1u, responder.Seen().size());
  EXPECT_EQ("コピー元のファイル C:\\src\\none.wav が見つかりません", responder.Seen()[0].message);
  EXPECT_EQ("keep", Bytes("C:\\dst\\a.wav"));
}

}  // namespace
