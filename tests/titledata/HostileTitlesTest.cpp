// Damaged and hostile title and result files: positions computed wide, values outside the format
// refused with the title; titles of any shape read or refused within bounded memory and time,
// without an escaping exception.
#include "titledata/title/PlayPackage.h"
#include "titledata/title/ResultCards.h"

#include "TitleTestUtil.h"
#include "platform/text/SysUtils.h"
#include "support/ModalResponder.h"
#include "support/Mutations.h"
#include "support/TestWorld.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/program/PlayFModes.h"

#include <gtest/gtest.h>

namespace {

class HostileTitles : public ::testing::Test {
protected:
  TestRoot root;
  ModalResponder dialogs;
};

const std::vector<AnsiString> kTitle = {
    "VolFileTitle=Lesson 1",
    "FileType=AudioCDPlay",
    "TimeFormat=TMilliseconds",
    "MTX=Good morning.",
    "KHS=1,0,2,500,1,0,4,0,,,,\"DRS=5,KSD=0\"",
    "KHSDirections=Listen",
    "VCD=1,0,0,0,1,0,1,0,,,,",
    "KHG=1,0,0,0,1,0,9,999,,,,",
    "VolSerialNum=12AB-34CD",
    "1,0,0,0,1,0,2,500,0,おはよう,,",
    "1,0,2,500,1,0,4,0,Thank you.,ありがとう,,\"CAN=No,DRS=80\"",
};

TEST_F(HostileTitles, PositionsOutsideTheFormatRefuseTheTitle)
{
  struct Case {
    const char* line;  // put in place of the phrase lines' first
    bool read;
  } cases[] = {
      {"KHS=,100000", false},                       // 100000 minutes: past any int in milliseconds
      {"KHS=1,2147483647,0,0,1,0,0,0,,,,", false},
      {"KHS=1,279,37,215,1,0,0,0,,,,", true},       // 16777215 ms, the last that fits
      {"KHS=1,279,37,216,1,0,0,0,,,,", false},
      {"KHS=256,0,0,0,1,0,0,0,,,,", false},         // a track of more than a byte
      {"VCD=1,0,-1,0,1,0,0,0,,,,", false},          // a negative part
      {"KHG=1,0,0,0,1,0,0,16777216,,,,", false},
      {"KHS=x,y,,,,,,,,,,", true},                  // no numbers: the defaults, as ever
      {"1,100000,0,0,1,0,1,0,A,,,", false},         // a phrase line
      {"1,0,0,0,1,35791,0,0,A,,,", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<AnsiString> lines = kTitle;
    const bool phrase = c.line[0] != 'K' && c.line[0] != 'V';
    lines.insert(lines.begin() + (phrase ? 10 : 4), c.line);
    WriteTitleLines("C:\\t\\h.qvc", lines);
    TPlayPackage p;
    if (!c.read)
      dialogs.ExpectClick("TMessageForm", "OK");
    EXPECT_EQ(p.LoadFromFile("C:\\t\\h.qvc", true, 0), c.read);
    if (!c.read) {
      ASSERT_FALSE(dialogs.Messages().empty());
      EXPECT_EQ(dialogs.Messages().back().find("再生時間データが破損しています"), 0u);
      if (!phrase) {
        EXPECT_NE(dialogs.Messages().back().find(c.line), AnsiString::npos);
      }
      EXPECT_EQ(p.KHSCards.Count() + p.VirtualTracks.Count() + p.KHGCards.Count() + p.Cards.Count(), 0);
    } else {
      EXPECT_EQ(p.Cards.Count(), 2);
    }
  }
  // The last position that fits reads back as written.
  WriteTitleLines("C:\\t\\h.qvc", {"TimeFormat=TMilliseconds", "KHS=1,279,37,215,1,0,0,0,,,,", "VolSerialNum=1"});
  TPlayPackage p;
  ASSERT_TRUE(p.LoadFromFile("C:\\t\\h.qvc", false, 0));
  EXPECT_EQ(PosMilliseconds(p.KHSCards.Item(0).StartPos), 16777215);
}

TEST_F(HostileTitles, ResultFilesWithPositionsOutsideTheFormatAreNotKept)
{
  const AnsiString file = "C:\\learners\\Taro\\Disc1\\lesson" + ExtOfUsingMode(umKuhSantaku);
  WriteTitleLines(file, {"KHS=,100000,,,,,,,,,,DRS=5", "VolSerialNum=1", "1,0,0,0,1,0,1,0,a,,,"});
  TResultCards cards;
  EXPECT_EQ(cards.Add(file), nullptr);
  WriteTitleLines(file, {"KHS=,100,,,,,,,,,,DRS=5", "VolSerialNum=1", "1,0,0,0,1,0,1,0,a,,,"});
  EXPECT_NE(cards.Add(file), nullptr);
}

const std::vector<std::string> kTitleTokens = {",",           "\"",         "=",           "2147483647", "-2147483648",
                                               "99999999999", "16777216",   "KHS=",        "VCD=",       "KHG=",
                                               "MTX=",        "\r\n",       "TimeFormat=TMSF\r\n", "VolSerialNum=1\r\n",
                                               "0x7FFFFFFF",  "$FFFFFFFF",  " ",           std::string(1, '\0')};

std::string Joined(const std::vector<AnsiString>& lines)
{
  std::string s;
  for (const AnsiString& l : lines)
    s += l + "\r\n";
  return s;
}

// One mutated title: its lines damaged as text, then stored as the compressed file they make; or
// the compressed file itself damaged.
// (Written as new files, not saved over: a save waits for the disk, and a truncation is slow on
// some hosts.)
std::string WriteMutatedTitle(Mutator& m, const std::string& hostPath, int round)
{
  static const std::string good = [] {
    std::string coded;
    const std::string plain = Joined(kTitle);
    TDeltaCode().EncodeBytes(plain.data(), plain.size(), coded);
    return coded;
  }();
  std::string bytes;
  if (round % 3 != 0) {
    const std::string plain = m.Mutate(Joined(kTitle), kTitleTokens);
    TDeltaCode().EncodeBytes(plain.data(), plain.size(), bytes);
  } else {
    bytes = m.Mutate(good);
  }
  std::remove(hostPath.c_str());
  WriteHostBytes(hostPath, bytes);
  return bytes;
}

TEST_F(HostileTitles, MutatedTitlesAreReadOrRefusedWithinBounds)
{
  Mutator m(MutationSeed(31006));
  const int rounds = MutationRounds(1500);
  int read = 0;
  for (int round = 0; round < rounds; ++round) {
    const AnsiString name = "C:\\t\\m" + IntToStr(round % 50) + ".qvc";
    const std::string host = root.DriveC() + "/t/m" + std::to_string(round % 50) + ".qvc";
    const std::size_t size = WriteMutatedTitle(m, host, round).size();
    RunBounds run;
    run.Start();
    TPlayPackage p;
    try {
      read += p.LoadFromFile(name, false, 0);
    } catch (const std::exception& e) {
      FAIL() << "round " << round << ": " << e.what();
    }
    ASSERT_TRUE(run.Within(size, 256, 0)) << "round " << round << ": " << run.Memory() << " bytes, " << run.Ms()
                                          << " ms";
    EXPECT_TRUE(dialogs.Messages().empty()) << "round " << round;
  }
  EXPECT_GT(read, rounds / 10);
  EXPECT_LT(read, rounds);
}

TEST_F(HostileTitles, MutatedResultFilesAreReadOrRefusedWithinBounds)
{
  Mutator m(MutationSeed(31007));
  const int rounds = MutationRounds(1000);
  int kept = 0;
  for (int round = 0; round < rounds; ++round) {
    const AnsiString name = "C:\\learners\\Taro\\Disc1\\l" + IntToStr(round % 50) + ExtOfUsingMode(umKuhSantaku);
    const std::string host = root.DriveC() + "/learners/Taro/Disc1/l" + std::to_string(round % 50) +
                             std::string(ExtOfUsingMode(umKuhSantaku));
    const std::size_t size = WriteMutatedTitle(m, host, round).size();
    RunBounds run;
    run.Start();
    TResultCards cards;
    try {
      kept += cards.Add(name) != nullptr;
    } catch (const std::exception& e) {
      FAIL() << "round " << round << ": " << e.what();
    }
    ASSERT_TRUE(run.Within(size, 256, 0)) << "round " << round << ": " << run.Memory() << " bytes, " << run.Ms()
                                          << " ms";
  }
  EXPECT_GT(kept, rounds / 10);
  EXPECT_LT(kept, rounds);
}

}  // namespace
