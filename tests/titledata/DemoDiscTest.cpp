// The demo disc read as the player reads a disc: its description, its titles through the title
// package, its media and pictures; and the same bytes every time it is made with tones.
#include "DemoDisc.h"

#include "foundation/data/DataFile.h"
#include "foundation/text/Strings.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FileTimes.h"
#include "platform/fs/HostPath.h"
#include "platform/media/WaveFile.h"
#include "platform/text/Numbers.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/program/PlayFDiscData.h"
#include "titledata/program/PlayFMedia.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/CompressedLines.h"
#include "titledata/phrases/PlayCardTags.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/PlayPackageModes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Both folders end in a backslash because the tests append names to them directly.
const AnsiString kProgram = "C:\\Orva\\";
const AnsiString kTitles = "C:\\Orva\\titles\\G\\GSAMPLE-250401100000\\";

std::vector<AnsiString> Lines(const TStringList& list)
{
  std::vector<AnsiString> out;
  for (int i = 0; i < list.Count(); ++i)
    out.push_back(list[i]);
  return out;
}

// Every file below a host folder with its bytes.
std::map<std::string, std::string> Files(const std::string& host)
{
  // Keys are paths relative to host, so the listings of two different roots can be compared.
  // Folders themselves are left out; an empty one would go unnoticed.
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(host))
    if (e.is_regular_file())
      files[std::filesystem::relative(e.path(), host).string()] = ReadHostBytes(e.path().string());
  return files;
}

// Makes the disc anew, with tones, in a fresh root for each test, so a test may change the package
// or the files without touching the others.
class DemoDisc : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Checked first, so that finding a disc later proves that MakeDemoDisc put it there.
    EXPECT_FALSE(HasVirtualCD(kProgram));
    AnsiString error;
    // A fatal failure here keeps the test body from running on a missing disc.
    ASSERT_TRUE(MakeDemoDisc(kProgram, true, &error)) << error;
  }

  // Loads into the one package of the fixture and returns that same object each time. A reference
  // from an earlier call shows the new title after the next Open, so finish with one title before
  // opening another. The index counts from 0, and at() throws when there is no such title.
  TPlayPackage& Open(int index)
  {
    const AnsiString file = DemoDiscTitleFiles(kProgram).at(static_cast<std::size_t>(index));
    EXPECT_TRUE(package.LoadFromFile(file, false, 3)) << file;
    return package;
  }

  TestRoot root;
  SimMediaScope sim;
  TPlayPackage package;
};

TEST_F(DemoDisc, TheDescriptionNamesTheMediaTracksAndTitles)
{
  EXPECT_TRUE(HasVirtualCD(kProgram));
  const AnsiString description = kProgram + "vcd\\" + DemoDiscFolder + "\\vcd.ini";
  // The search by code has to arrive at the very path built from the folder name.
  EXPECT_EQ(description, FindVirtualCDByCode(DemoDiscCode, kProgram + "vcd\\"));
  const TDataFile file(description);
  EXPECT_EQ(DemoDiscCode, file.ReadString("system", "code", ""));
  TStringList media, tracks, titles;
  ListDataFileMedia(description, &media);
  EXPECT_EQ(
      (std::vector<AnsiString>{"vcd\\OrvaSample\\01greetings.wav", "vcd\\OrvaSample\\02station.wav",
                               "vcd\\OrvaSample\\03questions.wav", "vcd\\OrvaSample\\04words.wav"}),
      Lines(media));
  file.ReadSection("tracks", tracks);
  EXPECT_EQ((std::vector<AnsiString>{"1=1", "2=2", "3=3", "4=4"}), Lines(tracks));
  file.ReadSection("titles", titles);
  EXPECT_EQ((std::vector<AnsiString>{"1=あいさつ (Greetings)", "2=駅で (At the station)",
                                     "3=質問と答え (Questions)", "4=ことば (Words)"}),
            Lines(titles));

  // Each files key is the length the media layer gives for the file.
  TStringList lines;
  file.ReadSection("files", lines);
  ASSERT_EQ(4, lines.Count());
  for (int i = 0; i < lines.Count(); ++i) {
    // The listed media are relative to the program folder and stand in the order of the files
    // section, so media[i] belongs to lines.Names(i).
    const AnsiString path = kProgram + media[i];
    ASSERT_TRUE(FileExists(path)) << path;
    EXPECT_EQ(StrToInt(lines.Names(i)), GetMediaFileLength(path, false, nullptr)) << path;
  }

  TIniFile names(kTitles + "PlayCDs.ini");
  EXPECT_EQ(DemoDiscName, names.ReadString(DemoDiscCode, "Title", ""));
  // The description carries a fixed date and not the time of making, which the byte comparison of
  // two discs would not reveal, as it reads contents only.
  EXPECT_EQ(DateTimeToFileDate(EncodeDateTime(2025, 4, 1, 10, 0, 0, 0)), FileAge(description));
}

TEST_F(DemoDisc, EveryTitleReadsBackWithItsPhrasesMediaAndPictures)
{
  const int phraseCounts[] = {5, 5, 6, 8};
  const AnsiString names[] = {"あいさつ (Greetings)", "駅で (At the station)",
                              "質問と答え (Questions)", "ことば (Words)"};
  const std::vector<AnsiString> files = DemoDiscTitleFiles(kProgram);
  ASSERT_EQ(4u, files.size());
  for (int t = 0; t < 4; ++t) {
    SCOPED_TRACE(files[t]);
    // The titles count from 0 and the tracks from 1, hence t + 1 wherever a track or media number
    // is needed below.
    TPlayPackage& p = Open(t);
    EXPECT_EQ(names[t], VolFileTitleOf(files[t]));
    EXPECT_EQ(DemoDiscCode, p.GetHeaderValue("VolSerialNum"));
    EXPECT_EQ("TMilliseconds", p.GetHeaderValue("TimeFormat"));
    EXPECT_EQ(mtfTrackMilliseconds, p.TimeFormat);
    ASSERT_EQ(phraseCounts[t], p.Cards.Count());
    TWaveFileInfo wave;
    // The wave's real length is the upper limit for the phrase ends. The description gives a
    // relative path, so the program folder is put in front of it.
    ASSERT_TRUE(ReadWaveFileInfo(
        HostPath(
            MediaFileOfDataFile(kProgram + "vcd\\OrvaSample\\vcd.ini", t + 1).insert(0, kProgram)),
        wave));
    // Starting from 0 with a strict comparison, this demands some silence before the first phrase
    // and between neighbours: a phrase that starts exactly where the one before ended fails.
    int previousEnd = 0;
    for (int i = 0; i < p.Cards.Count(); ++i) {
      const TPlayCardItem c = p.Cards.Item(i);
      // A position holds both track and milliseconds. The track is checked by itself because the
      // comparisons below use the milliseconds alone.
      EXPECT_EQ(t + 1, TrackOfPos(c.StartPos)) << i;
      EXPECT_EQ(t + 1, TrackOfPos(c.EndPos)) << i;
      EXPECT_LT(previousEnd, PosMilliseconds(c.StartPos)) << i;
      EXPECT_LT(PosMilliseconds(c.StartPos), PosMilliseconds(c.EndPos)) << i;
      // Unlike the starts, an end may coincide with the end of the file.
      EXPECT_LE(PosMilliseconds(c.EndPos), wave.LengthMs) << i;
      previousEnd = PosMilliseconds(c.EndPos);
      EXPECT_FALSE(c.SubText.empty()) << i;
      // A phrase may go without a picture, but one that is named must exist in the title's pic
      // folder.
      if (!c.Picture.empty()) {
        EXPECT_TRUE(FileExists(kTitles + "pic\\" + c.Picture)) << c.Picture;
      }
    }
  }
  EXPECT_EQ("Good morning.", Open(0).Cards.Item(0).MainText);
  EXPECT_EQ("おはようございます。", Open(0).Cards.Item(0).SubText);
  EXPECT_EQ("morning.jpg", Open(0).Cards.Item(0).Picture);
  // An ordinary phrase carries no tags at all, in contrast to the page and question titles tested
  // below.
  EXPECT_EQ("", Open(0).Cards.Item(1).DataText);
}

TEST_F(DemoDisc, TheWordTitleHasOneWordAndAPictureOfItsOwnPerPhrase)
{
  TPlayPackage& p = Open(3);
  ASSERT_EQ(8, p.Cards.Count());
  std::vector<AnsiString> pictures;
  for (int i = 0; i < p.Cards.Count(); ++i) {
    const TPlayCardItem c = p.Cards.Item(i);
    SCOPED_TRACE(c.MainText);
    EXPECT_TRUE(IsPictureWordCard(c));
    // Plain letters that fit the crossword's seven cells.
    EXPECT_LE(c.MainText.size(), 7u);
    EXPECT_EQ(AnsiString::npos, c.MainText.find_first_not_of("abcdefghijklmnopqrstuvwxyz"));
    // The picture is named after its word, so two phrases with the same word would also share a
    // picture and fail the check for duplicates.
    EXPECT_EQ(c.MainText + ".jpg", c.Picture);
    pictures.push_back(c.Picture);
  }
  // Sorting brings equal names together; adjacent_find then returns the end only if all are
  // different.
  std::sort(pictures.begin(), pictures.end());
  EXPECT_EQ(pictures.end(), std::adjacent_find(pictures.begin(), pictures.end()));
  EXPECT_EQ("On", p.GetHeaderValue("ImgShw"));
}

TEST_F(DemoDisc, PhrasesOfOnePageShareItsText)
{
  TPlayPackage& p = Open(1);
  // The trailing blank of a joined text is not stored.
  const AnsiString page1 =
      "Excuse me. Where is the station? Go straight and turn left at the bank. "
      "Thank you very much.";
  const AnsiString page2 = "Which train goes to Kyoto? Take the train on platform three.";
  // The pieces of a page are separated by one blank that belongs to neither: the first takes 0 to
  // 31, the blank is at 32, the second starts at 33 and runs 38 characters to 70, and after the
  // blank at 71 the third starts at 72. The texts are plain ASCII, so bytes and characters count
  // the same.
  const struct {
    const AnsiString* page;
    int start, length;
    const char* own;
  } want[] = {{&page1, 0, 32, "Excuse me. Where is the station?"},
              {&page1, 33, 38, "Go straight and turn left at the bank."},
              {&page1, 72, 20, "Thank you very much."},
              {&page2, 0, 26, "Which train goes to Kyoto?"},
              {&page2, 27, 33, "Take the train on platform three."}};
  for (int i = 0; i < 5; ++i) {
    const TPlayCardItem c = p.Cards.Item(i);
    // Each phrase's main text is the whole page; only the SST and SLG tags tell which part of it
    // is its own.
    EXPECT_EQ(*want[i].page, c.MainText) << i;
    EXPECT_EQ(IntToStr(want[i].start), GetCommaTextValue(c.DataText, "SST")) << i;
    EXPECT_EQ(IntToStr(want[i].length), GetCommaTextValue(c.DataText, "SLG")) << i;
    EXPECT_EQ(want[i].own, c.MainText.substr(want[i].start, want[i].length)) << i;
  }
  // The groups are built on request, so this call has to come before TextGroups is read. First and
  // Second are phrase indexes, both inclusive: 0 to 2 for the first page, 3 to 4 for the second.
  p.BuildTextGroups();
  ASSERT_EQ(2, p.TextGroups.Count());
  EXPECT_EQ(0, p.TextGroups.Get(0).First);
  EXPECT_EQ(2, p.TextGroups.Get(0).Second);
  EXPECT_EQ(3, p.TextGroups.Get(1).First);
  EXPECT_EQ(4, p.TextGroups.Get(1).Second);

  // The page texts are stored once each in the file.
  TStringList lines;
  ASSERT_TRUE(LoadCompressedLines(DemoDiscTitleFiles(kProgram)[1], lines));
  int texts = 0;
  // Each comparison adds 1 or 0. Five phrases on two pages must give 2, not 5.
  for (int i = 0; i < lines.Count(); ++i)
    texts += lines.Names(i) == "MTX";
  EXPECT_EQ(2, texts);
}

TEST_F(DemoDisc, VirtualTracksSpanTheirQuestionsChoices)
{
  TPlayPackage& p = Open(2);
  ASSERT_EQ(2, p.VirtualTracks.Count());
  // The second question has its S before its A, so a span that ended at the A phrase would pass
  // for neither question's layout alone; the tracks must run from the first to the last of each
  // three.
  const char* roles[] = {"Q", "A", "S", "Q", "S", "A"};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(roles[i], GetCommaTextValue(p.Cards.Item(i).DataText, "STP")) << i;
  for (int v = 0; v < 2; ++v) {
    const TPlayCardItem track = p.VirtualTracks.Item(v);
    EXPECT_EQ("最も適切な応答を選びなさい", GetCommaTextValue(track.DataText, "SDR"));
    EXPECT_FALSE(GetCommaTextValue(track.DataText, "SCO").empty());
    // Three phrases make one question: track 0 covers phrases 0 to 2, track 1 covers 3 to 5.
    EXPECT_EQ(p.Cards.Item(3 * v).StartPos, track.StartPos);
    EXPECT_EQ(p.Cards.Item(3 * v + 2).EndPos, track.EndPos);
  }
  EXPECT_EQ("時刻をたずねられています。",
            GetCommaTextValue(p.VirtualTracks.Item(0).DataText, "SCO"));
  EXPECT_TRUE(p.HasSaitekiCards());
}

// The launcher's rows offer an exercise only where the title has something to ask in it: Best
// choice only on the title with virtual tracks, dictation wherever it has phrases to write.
TEST_F(DemoDisc, EachRowOffersOnlyTheExercisesItsTitleCanHold)
{
  TStringList contents;
  ASSERT_TRUE(LoadCompressedLines(kProgram + "vcd\\" + DemoDiscFolder + "\\contents.dat", contents));
  std::vector<std::vector<AnsiString>> hidden;  // per row, its "exefileN=nil" lines
  for (int i = 0; i < contents.Count(); ++i) {
    // Each title section opens a new row, and exefile lines before the first one are ignored. A
    // line is collected whatever its value, so an entry other than nil would also fail the
    // comparison below.
    if (contents[i].compare(0, 6, "[title") == 0)
      hidden.emplace_back();
    else if (!hidden.empty() && contents[i].compare(0, 7, "exefile") == 0)
      hidden.back().push_back(contents[i]);
  }
  ASSERT_EQ(4u, hidden.size());
  const std::vector<std::vector<AnsiString>> expected = {
      {"exefile2=nil"}, {"exefile2=nil"}, {}, {"exefile2=nil"}};
  EXPECT_EQ(expected, hidden);
  // What the rows offer, each title can hold.
  for (int t = 0; t < 4; ++t) {
    // Both checks on this title are made before the next Open loads over it.
    const TPlayPackage& p = Open(t);
    EXPECT_TRUE(IsPackageUsableFor(umDictation, p)) << t;
    EXPECT_EQ(t == 2, IsPackageUsableFor(umSaiteki, p)) << t;
  }
}

TEST(DemoDiscBytes, MadeTwiceWithTonesItIsTheSame)
{
  // Lives outside the inner block, so the first listing survives while its root is gone before the
  // second one is set up.
  std::map<std::string, std::string> first;
  {
    TestRoot root;
    ASSERT_TRUE(MakeDemoDisc("C:\\Orva", true));
    first = Files(root.DriveC());
  }
  // A fixed count also keeps the comparison from passing on two empty listings.
  EXPECT_EQ(22u, first.size());  // the contents.dat included
  TestRoot root;
  ASSERT_TRUE(MakeDemoDisc("C:\\Orva", true));
  // Made again over itself: still the same bytes.
  ASSERT_TRUE(MakeDemoDisc("C:\\Orva", true));
  const std::map<std::string, std::string> second = Files(root.DriveC());
  // With equal counts, finding every first name in the second listing proves that neither has a
  // file the other lacks.
  ASSERT_EQ(first.size(), second.size());
  for (const auto& [name, bytes] : first) {
    ASSERT_TRUE(second.count(name)) << name;
    // Compared inside EXPECT_TRUE, so a difference prints the file's name and not the bytes of
    // both files.
    EXPECT_TRUE(bytes == second.at(name)) << name;
  }
}

}  // namespace
