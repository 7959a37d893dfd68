/*
 * Saves string lists in compressed form and loads them back, comparing raw bytes on a temporary
 * drive C as well as the lines read. Loading replaces the list when the file decodes and otherwise
 * leaves it untouched; saving returns 0 on success and a non-zero code on failure. A shared
 * fixture collects plain messages, so the tests can also tell which failures are reported and
 * which stay silent.
 */
#include "foundation/data/Compress.h"

#include "foundation/messages/PlainMessage.h"
#include "platform/fs/FileSys.h"
#include "support/TestDrives.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

// The complete file expected for a list with the single line "abc", written as HexBytes prints it.
// The first save and the replacing save both compare against it, so a change to the stored format
// breaks both.
const char kAbcImage[] = "42 44 43 31 29 00 00 00 05 00 00 00 00 00 00 00 04 00 02 01 03 05 06 00 00 00 00 00 00 00 00 "
                         "00 0D 0A 63 61 62 90 4A 00 08";

// The hook lambda refers to this fixture, so TearDown restores the old hook. Host turns a path
// relative to drive C into the path on the real file system, where bytes can be read and written
// directly.
class CompressFiles : public ::testing::Test {
protected:
  void SetUp() override
  {
    old_ = SetPlainMessageHook([this](const AnsiString& text) { messages.push_back(text); });
  }
  void TearDown() override { SetPlainMessageHook(old_); }

  std::string Host(const std::string& rel) const { return root.DriveC() + "/" + rel; }

  TestRoot root;
  std::vector<AnsiString> messages;

private:
  TPlainMessageHook old_;
};

std::vector<AnsiString> Lines(const TStringList& l)
{
  std::vector<AnsiString> v;
  for (int i = 0; i < l.Count(); ++i)
    v.push_back(l[i]);
  return v;
}

TEST_F(CompressFiles, SavesTheImageAndLoadsItBack)
{
  TCompressStringList list;
  list.Add("abc");
  EXPECT_EQ(list.SaveToFile("C:\\data\\abc.dat"), 0);  // the folder is made
  EXPECT_EQ(HexBytes(ReadHostBytes(Host("data/abc.dat"))), kAbcImage);

  TCompressStringList back;
  // The old line must vanish on loading: a successful load replaces the content and does not
  // append.
  back.Add("old");
  back.LoadFromFile("C:\\data\\abc.dat");
  EXPECT_EQ(Lines(back), std::vector<AnsiString>{"abc"});
  EXPECT_TRUE(messages.empty());
}

TEST_F(CompressFiles, EmptyListIsTheThirtyThreeByteFile)
{
  TCompressStringList list;
  ASSERT_EQ(list.SaveToFile("C:\\empty.dat"), 0);
  EXPECT_EQ(ReadHostBytes(Host("empty.dat")).size(), 33u);

  TCompressStringList back;
  back.Add("old");
  back.LoadFromFile("C:\\empty.dat");
  EXPECT_EQ(back.Count(), 0);
}

// The list is stored as one text, so a break inside a line cannot be told from the end of a line.
// Four entries come back as six, while the empty line keeps its place.
TEST_F(CompressFiles, JapaneseLinesAndLoneBreaksRoundTrip)
{
  TCompressStringList list;
  list.Add("病院の予約");
  list.Add("one\rtwo");      // a lone carriage return splits the line on loading
  list.Add("");
  list.Add("three\nfour");
  ASSERT_EQ(list.SaveToFile("C:\\j.dat"), 0);
  TCompressStringList back;
  back.LoadFromFile("C:\\j.dat");
  EXPECT_EQ(Lines(back), (std::vector<AnsiString>{"病院の予約", "one", "two", "", "three", "four"}));
}

TEST_F(CompressFiles, FilesThatDoNotDecodeLeaveTheListAsItWas)
{
  TCompressStringList good;
  good.Add("abc");
  ASSERT_EQ(good.SaveToFile("C:\\good.dat"), 0);
  const std::string image = ReadHostBytes(Host("good.dat"));

  // One byte too few, one too many, no bytes at all and plain text must all be refused. The old
  // line stays and no message appears, unlike for a missing file.
  const std::vector<std::pair<std::string, std::string>> files = {
    {"plain.txt", "abc\r\ndef\r\n"},
    {"short.dat", image.substr(0, image.size() - 1)},
    {"longer.dat", image + "x"},
    {"zero.dat", ""},
  };
  for (const auto& [name, bytes] : files) {
    WriteHostBytes(Host(name), bytes);
    TCompressStringList list;
    list.Add("kept");
    list.LoadFromFile("C:\\" + name);
    EXPECT_EQ(Lines(list), std::vector<AnsiString>{"kept"}) << name;
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(CompressFiles, MissingFileIsReportedAndChangesNothing)
{
  TCompressStringList list;
  list.Add("kept");
  list.LoadFromFile("C:\\none\\titles.dat");
  EXPECT_EQ(Lines(list), std::vector<AnsiString>{"kept"});
  EXPECT_EQ(messages, std::vector<AnsiString>{"C:\\none\\titles.dat がありません"});
}

// Code 1 stands for an empty name or a folder that cannot be made, here because afile is a file.
// Neither shows a message, so the caller has to check the result.
TEST_F(CompressFiles, SaveResults)
{
  TCompressStringList list;
  list.Add("abc");
  EXPECT_EQ(list.SaveToFile(""), 1);
  WriteHostBytes(Host("afile"), "x");
  EXPECT_EQ(list.SaveToFile("C:\\afile\\sub\\a.dat"), 1);  // its folder cannot be made
  EXPECT_TRUE(messages.empty());
}

TEST_F(CompressFiles, ReplacesTheFileWholeAndKeepsItsAttributes)
{
  TCompressStringList list;
  list.Add("first");
  ASSERT_EQ(list.SaveToFile("C:\\d\\a.dat"), 0);
  EXPECT_EQ(FileGetAttr("C:\\d\\a.dat"), faArchive);  // a new file is marked for archiving

  ASSERT_EQ(FileSetAttr("C:\\d\\a.dat", faReadOnly | faHidden), 0);
  list.Clear();
  list.Add("abc");
  EXPECT_EQ(list.SaveToFile("C:\\d\\a.dat"), 0);  // a read-only file is replaced too
  EXPECT_EQ(HexBytes(ReadHostBytes(Host("d/a.dat"))), kAbcImage);
  // The attributes set on the old file carry over to the new one, and the archive mark given to
  // new files is not added.
  EXPECT_EQ(FileGetAttr("C:\\d\\a.dat"), faReadOnly | faHidden);

  // Nothing but the file itself is left in the folder (the attribute store aside).
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(Host("d")))
    if (e.path().filename() != ".orva-attrs")
      names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"a.dat"});
}

TEST_F(CompressFiles, FailedWriteReportsTheErrorAndLeavesTheOldFile)
{
  TestDrives drives(root);
  const std::string cd = drives.AddCdrom('Q', "Quodisc", 1234);
  WriteHostBytes(cd + "/t.dat", "old bytes");
  TCompressStringList list;
  list.Add("abc");
  // Writing to the CD fails with a code of its own, distinct from the 1 used for a bad name or
  // folder.
  const int result = list.SaveToFile("Q:\\t.dat");
  EXPECT_NE(result, 0);
  EXPECT_NE(result, 1);
  EXPECT_EQ(ReadHostBytes(cd + "/t.dat"), "old bytes");
}

TEST_F(CompressFiles, SaveToFileKeepDateKeepsTheModificationTime)
{
  TCompressStringList list;
  list.Add("one");
  ASSERT_EQ(list.SaveToFile("C:\\k.dat"), 0);
  // Packed DOS date and time: years since 1980 (25 gives 2005), then month, day, hour and minute.
  // The lowest five bits count seconds in steps of two and are 0 here.
  const int old = (25 << 25) | (3 << 21) | (14 << 16) | (9 << 11) | (30 << 5);  // 2005-03-14 09:30:00
  ASSERT_EQ(FileSetDate("C:\\k.dat", old), 0);

  // The content must change, so that an unchanged date shows it was put back after a real rewrite.
  list.Add("two");
  list.SaveToFileKeepDate("C:\\k.dat");
  EXPECT_EQ(FileAge("C:\\k.dat"), old);
  TCompressStringList back;
  back.LoadFromFile("C:\\k.dat");
  EXPECT_EQ(back.Count(), 2);

  list.SaveToFileKeepDate("C:\\new.dat");  // nothing to keep: just saved
  EXPECT_TRUE(FileExists("C:\\new.dat"));
}

// Damaged files load either what they still decode to or nothing at all, and never half a list.
TEST_F(CompressFiles, MutatedFilesLoadWholeOrNotAtAll)
{
  TCompressStringList lines;
  for (int i = 0; i < 40; ++i)
    lines.Add("行" + std::to_string(i) + ",SST=" + std::to_string(i * 37));
  ASSERT_EQ(lines.SaveToFile("C:\\m.dat"), 0);
  const std::string image = ReadHostBytes(Host("m.dat"));

  // The fixed seed gives the same damaged files on each run, so a failing round number can be
  // reproduced.
  std::mt19937 rng(1102);
  int loaded = 0;
  for (int round = 0; round < 120; ++round) {
    std::string bytes = image;
    // Odd rounds also cut the file to a random length from 0 to one byte less than the whole.
    // After that, one to three bytes are overwritten, since n starts at 0 to 2 and the loop
    // includes 0.
    if (round % 2)
      bytes.resize(rng() % bytes.size());
    for (int n = static_cast<int>(rng() % 3); n >= 0 && !bytes.empty(); --n)
      bytes[rng() % bytes.size()] = static_cast<char>(rng());
    WriteHostBytes(Host("m2.dat"), bytes);

    TDeltaCode dc;
    std::string plain;
    // The decoder itself decides what to expect: if it accepts the bytes, the list must equal the
    // decoded text split into lines, otherwise it must keep its old line.
    const bool decodes = dc.DecodeBytes(bytes.data(), bytes.size(), plain);
    TCompressStringList list;
    list.Add("kept");
    list.LoadFromFile("C:\\m2.dat");
    if (decodes) {
      TStringList want;
      want.SetText(plain);
      EXPECT_EQ(Lines(list), Lines(want)) << round;
      ++loaded;
    } else {
      EXPECT_EQ(Lines(list), std::vector<AnsiString>{"kept"}) << round;
    }
  }
  // Guards against a run in which all the damaged files are refused, which would leave the loading
  // branch untested.
  EXPECT_GT(loaded, 0);
  EXPECT_TRUE(messages.empty());
}

}  // namespace
