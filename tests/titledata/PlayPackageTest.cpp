/*
 * Checks that a TPlayPackage title survives the way to a file and back, and that a load or save
 * that must be refused leaves the file and the lists as expected. Tests either fill a package in
 * memory, save it and compare the stored lines, or write title lines by hand, load them and
 * compare header and lists. The fixture supplies a test C: drive and answers dialogs, so an
 * expected click has to be queued before the load or save that opens the dialog. LoadFromFile's
 * second argument allows repair of old phrase lines; a third argument other than 0 is used where a
 * conversion between CD frames and milliseconds is to be offered.
 */
#include "titledata/title/PlayPackage.h"

#include "PhraseTestUtil.h"
#include "TitleTestUtil.h"
#include "foundation/text/Strings.h"
#include "platform/fs/FileSys.h"
#include "platform/text/SysUtils.h"
#include "support/ModalResponder.h"
#include "support/TestDrives.h"
#include "support/TestWorld.h"
#include "titledata/media/myMMSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Lines = std::vector<AnsiString>;

// The sub text comes before the tags here, while Card takes the tags first; the call below swaps
// them back. Both positions lie in track 1.
TPlayCardItem MsCard(int startMs, int endMs, const AnsiString& mainText, const AnsiString& subText,
                     const AnsiString& tags = "")
{
  TPlayCardItem c = Card(mainText, tags, subText);
  c.StartPos = MakePos(1, startMs);
  c.EndPos = MakePos(1, endMs);
  c.TimeFormat = mtfTrackMilliseconds;
  return c;
}

// The new title of the worked example: two phrases of track 1 in milliseconds.
void FillLesson(TPlayPackage& p)
{
  p.Header.Add("VolFileTitle=Lesson 1");
  // Saving is refused without a value here. In the file this line closes the header: lines added
  // by the save go in front of it and the phrases follow it.
  p.Header.Add("VolSerialNum=12AB-34CD");
  p.TimeFormat = mtfTrackMilliseconds;
  p.Cards.AddRec(MsCard(0, 2500, "Good morning.", "おはよう"));
  p.Cards.AddRec(MsCard(2500, 4000, "Thank you.", "ありがとう", "CAN=No"));
}

// A phrase line has twelve fields: track, minute, second and millisecond of the start, the same
// four for the end, then the main text, the sub text, one more field and the tags. So 2500 ms
// becomes 1,0,2,500. The ninth field is 0 or 1 because it holds the index of an MTX line, counted
// from 0, instead of the text.
const Lines kLessonLines = {
    "VolFileTitle=Lesson 1", "FileType=AudioCDPlay", "TimeFormat=TMilliseconds", "VolUser=user1",
    "VolMaker=user1", "MTX=Good morning.", "MTX=Thank you.", "VolSerialNum=12AB-34CD",
    "1,0,0,0,1,0,2,500,0,おはよう,,", "1,0,2,500,1,0,4,0,1,ありがとう,,CAN=No",
};

// Built anew for each test, so neither files nor recorded messages carry over from one test to the
// next.
class TitleFiles : public ::testing::Test {
protected:
  // DriveC() names the host folder behind C:, which lets tests compare raw bytes without going
  // through the title reader.
  TestRoot root;
  // Messages() keeps growing through a test, so a test with several dialogs has to look at the
  // count or at the last entry.
  ModalResponder dialogs;
};

TEST_F(TitleFiles, WritesTheWorkedExampleAndReadsItBackByteForByte)
{
  TPlayPackage p;
  FillLesson(p);
  // With the last two arguments empty, VolUser and VolMaker both fall back to the saving user.
  // FileType follows from the .qvc extension.
  ASSERT_TRUE(p.SaveToFile("C:\\t\\lesson.qvc", "user1", "", ""));
  EXPECT_EQ(ReadTitleLines("C:\\t\\lesson.qvc"), kLessonLines);

  TPlayPackage q;
  ASSERT_TRUE(q.LoadFromFile("C:\\t\\lesson.qvc", false, 0));
  EXPECT_EQ(q.FileName, "C:\\t\\lesson.qvc");
  EXPECT_EQ(q.TimeFormat, mtfTrackMilliseconds);
  ASSERT_EQ(q.Cards.Count(), 2);
  EXPECT_EQ(q.Cards.Item(0).MainText, "Good morning.");
  EXPECT_EQ(q.Cards.Item(1).SubText, "ありがとう");
  EXPECT_EQ(q.Cards.Item(1).DataText, "CAN=No");
  EXPECT_EQ(q.Cards.Item(1).StartPos, MakePos(1, 2500));
  EXPECT_EQ(q.GetHeaderValue("VolMaker"), "user1");

  const AnsiString vu = q.GetHeaderValue("VolUser");
  // Passing the loaded user and maker values back in keeps the header as it was: user1 is already
  // in the maker list and is not added again. That is what makes a byte comparison of the two
  // files possible.
  ASSERT_TRUE(q.SaveToFile("C:\\t\\again.qvc", vu, vu, q.GetHeaderValue("VolMaker")));
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/t/again.qvc"), ReadHostBytes(root.DriveC() + "/t/lesson.qvc"));
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(TitleFiles, SharedMainTextsAreStoredOnceAndCaseCounts)
{
  // Five cards need just two table entries: trailing blanks are dropped before texts are compared,
  // but a different letter case makes a new entry.
  TPlayPackage p;
  p.Header.Add("VolSerialNum=1");
  for (const char* t : {"Same text.", "Same text.  ", "same text.", "Same text.", "   "})
    p.Cards.AddRec(MsCard(0, 10, t, ""));
  TStringList lines;
  ASSERT_TRUE(p.SaveToStrings(lines, "u", "AudioCDPlay", "", ""));
  Lines v = ListLines(lines);
  // The first four lines are FileType, TimeFormat, VolUser and VolMaker. After them the ninth
  // fields read 0, 0, 1, 0, and the text made of blanks stays out of the table, quoted in its own
  // phrase line.
  EXPECT_EQ(Lines(v.begin() + 4, v.end()),
            (Lines{"MTX=Same text.", "MTX=same text.", "VolSerialNum=1", "1,0,0,0,1,0,0,10,0,,,", "1,0,0,0,1,0,0,10,0,,,",
                   "1,0,0,0,1,0,0,10,1,,,", "1,0,0,0,1,0,0,10,0,,,", "1,0,0,0,1,0,0,10,\"   \",,,"}));
  EXPECT_EQ(p.Cards.Item(1).MainText, "Same text.  ");  // writing works on copies

  p.SaveToFile("C:\\t\\same.qvc", "u", "", "");
  TPlayPackage q;
  ASSERT_TRUE(q.LoadFromFile("C:\\t\\same.qvc", false, 0));
  ASSERT_EQ(q.Cards.Count(), 5);
  EXPECT_EQ(q.Cards.Item(0).MainText, "Same text.");
  // The two trailing blanks are gone after the round trip, because this card now points at the
  // same entry as card 0.
  EXPECT_EQ(q.Cards.Item(1).MainText, "Same text.");
  EXPECT_EQ(q.Cards.Item(2).MainText, "same text.");
  EXPECT_EQ(q.Cards.Item(4).MainText, "   ");
}

TEST_F(TitleFiles, ANumberAsMainTextStaysWithoutTable)
{
  // Without MTX lines there is no table to point into, so the 3 in the ninth field is the text
  // itself and must not be taken for an index.
  WriteTitleLines("C:\\t\\n.qvc", {"TimeFormat=TMilliseconds", "VolSerialNum=1", "1,0,0,0,1,0,1,0,3,,,"});
  TPlayPackage q;
  ASSERT_TRUE(q.LoadFromFile("C:\\t\\n.qvc", false, 0));
  EXPECT_EQ(q.Cards.Item(0).MainText, "3");
}

TEST_F(TitleFiles, RepeatedHeaderKeys)
{
  WriteTitleLines("C:\\t\\h.qvc", {"JmpPag=1", "Mask=a", "MEM=first memo", "JmpPag=2", "Mask=b", "MEM=second memo",
                                   "Parent=", "Parent=x.qvc", "VolSerialNum=S", "1,0,0,0,1,0,1,0,,,,"});
  TPlayPackage q;
  ASSERT_TRUE(q.LoadFromFile("C:\\t\\h.qvc", false, 0));
  // Of the two JmpPag lines the first one wins and the second is dropped. Mask, MEM and Parent
  // keep both of their lines in file order, even where the first Parent is empty.
  EXPECT_EQ(ListLines(q.Header), (Lines{"JmpPag=1", "Mask=a", "MEM=first memo", "Mask=b", "MEM=second memo", "Parent=",
                                        "Parent=x.qvc", "VolSerialNum=S"}));
  // Written back, every memo is still there.
  ASSERT_TRUE(q.SaveToFile("C:\\t\\h.qvc", "u", "", ""));
  Lines back = ReadTitleLines("C:\\t\\h.qvc");
  EXPECT_EQ(std::count(back.begin(), back.end(), "MEM=second memo"), 1);
  EXPECT_EQ(std::count(back.begin(), back.end(), "MEM=first memo"), 1);
}

TEST_F(TitleFiles, VolMakerListMovesToTheFirstFreeNumberedKey)
{
  TStringList names;
  // Twenty-one names are more than VolMaker may carry on. The save moves the whole list to a
  // numbered key and starts VolMaker again with the saving user; 01 is taken by "old", so the list
  // lands in 02.
  for (int i = 1; i <= 21; ++i) names.Add("n" + IntToStr(i));
  TPlayPackage p;
  p.Header.Add("VolMaker01=old");
  p.Header.Add("VolSerialNum=1");
  TStringList lines;
  ASSERT_TRUE(p.SaveToStrings(lines, "new", "AudioCDPlay", names.CommaText(), ""));
  EXPECT_EQ(lines.Values("VolMaker02"), names.CommaText());
  EXPECT_EQ(lines.Values("VolMaker01"), "old");
  EXPECT_EQ(lines.Values("VolMaker"), "new");

  // Twenty names take one more; the same user again changes nothing.
  names.Delete(20);
  // Deleting index 20 removed n21. Twenty names are still within the limit, so "new" is appended
  // as the twenty-first.
  ASSERT_TRUE(p.SaveToStrings(lines, "new", "AudioCDPlay", names.CommaText(), "vol"));
  EXPECT_EQ(lines.Values("VolMaker"), names.CommaText() + ",new");
  EXPECT_EQ(lines.Values("VolUser"), "vol");
  ASSERT_TRUE(p.SaveToStrings(lines, "n20", "AudioCDPlay", names.CommaText(), ""));
  EXPECT_EQ(lines.Values("VolMaker"), names.CommaText());
  // The numbered key from the first save is gone: each save fills the output afresh, and that
  // first save did not put the key into p.Header.
  EXPECT_EQ(lines.IndexOfName("VolMaker02"), -1);
}

TEST_F(TitleFiles, TablesAndSpecialListsRoundTrip)
{
  TPlayPackage p;
  p.Header.Add("VolSerialNum=1");
  p.TimeFormat = mtfTrackMilliseconds;
  p.Cards.AddRec(MsCard(0, 1000, "Shared.", ""));
  // Direction texts are shared through a table of their own, so two tracks with the same SDR and
  // one with another must give two STKD lines.
  p.VirtualTracks.AddRec(MsCard(0, 500, "", "", Tags({{"SDR", "Which one?"}, {"X", "1"}})));
  p.VirtualTracks.AddRec(MsCard(500, 900, "", "", Tags({{"SDR", "Which one?"}})));
  p.VirtualTracks.AddRec(MsCard(500, 900, "", "", "SDR=Other"));
  p.KHGCards.AddRec(MsCard(0, 1000, "Group text", ""));
  p.KHSCards.AddRec(MsCard(0, 1000, "Shared.", "", "KSD=Pick,KUT=AB"));
  p.KHSCards.AddRec(MsCard(0, 1000, "Cloze", "", "KSD=Pick"));
  ASSERT_TRUE(p.SaveToFile("C:\\t\\x.qvc", "u", "", ""));
  // The SDR and KSD tags are written as table indexes and move to the end of the tags: X=1 now
  // stands before SDR=0. Main texts are numbered in the order KHG, KHS, phrases, so "Group text"
  // is 0, "Shared." is 1 and "Cloze" is 2. The phrase at the end therefore points at 1, the entry
  // it shares with a KHS card.
  EXPECT_EQ(ReadTitleLines("C:\\t\\x.qvc"),
            (Lines{"FileType=AudioCDPlay", "TimeFormat=TMilliseconds", "VolUser=u", "VolMaker=u",
                   "VCD=1,0,0,0,1,0,0,500,,,,\"X=1,SDR=0\"", "VCD=1,0,0,500,1,0,0,900,,,,SDR=0",
                   "VCD=1,0,0,500,1,0,0,900,,,,SDR=1", "STKD=Which one?", "STKD=Other",
                   "KHG=1,0,0,0,1,0,1,0,0,,,", "KHS=1,0,0,0,1,0,1,0,1,,,\"KUT=AB,KSD=0\"",
                   "KHS=1,0,0,0,1,0,1,0,2,,,KSD=0", "KHSDirections=Pick", "MTX=Group text", "MTX=Shared.",
                   "MTX=Cloze", "VolSerialNum=1", "1,0,0,0,1,0,1,0,1,,,"}));

  TPlayPackage q;
  ASSERT_TRUE(q.LoadFromFile("C:\\t\\x.qvc", false, 0));
  // The table lines and special lists leave the header on loading. If they stayed, the next save
  // would write them a second time beside the ones it builds from the lists.
  EXPECT_TRUE(ListLines(q.Header) == (Lines{"FileType=AudioCDPlay", "TimeFormat=TMilliseconds", "VolUser=u",
                                            "VolMaker=u", "VolSerialNum=1"}));
  ASSERT_EQ(q.VirtualTracks.Count(), 3);
  // The index is replaced by its text again, but the tag keeps its new place behind X=1. Tag order
  // is not preserved by a round trip.
  EXPECT_EQ(q.VirtualTracks.Item(0).DataText, "X=1,\"SDR=Which one?\"");
  EXPECT_EQ(q.VirtualTracks.Item(2).DataText, "SDR=Other");
  EXPECT_EQ(q.KHGCards.Item(0).MainText, "Group text");
  ASSERT_EQ(q.KHSCards.Count(), 2);
  EXPECT_EQ(q.KHSCards.Item(0).MainText, "Shared.");
  EXPECT_EQ(q.KHSCards.Item(0).DataText, "KUT=AB,KSD=Pick");
  EXPECT_EQ(q.KHSCards.Item(1).MainText, "Cloze");
  EXPECT_EQ(q.Cards.Item(0).MainText, "Shared.");
}

TEST_F(TitleFiles, OldClozeTagIsRenamedOnReading)
{
  // KGT is read as KUT and moves behind the other tags, so KGT=AB,Z=1 comes back as Z=1,KUT=AB.
  // The title has no phrase lines after the volume line and still loads.
  WriteTitleLines("C:\\t\\k.qvc", {"KHS=1,0,0,0,1,0,1,0,,,,\"KGT=AB,Z=1\"", "VolSerialNum=1"});
  TPlayPackage q;
  ASSERT_TRUE(q.LoadFromFile("C:\\t\\k.qvc", false, 0));
  EXPECT_EQ(q.KHSCards.Item(0).DataText, "Z=1,KUT=AB");
}

TEST_F(TitleFiles, WvpFilesSkipTheLineAfterTheVolumeLine)
{
  const Lines lines = {"VolSerialNum=1", "not a phrase line", "1,0,0,0,1,0,1,0,A,,,"};
  WriteTitleLines("C:\\t\\w.WVP", lines);
  WriteTitleLines("C:\\t\\w.qvc", lines);
  TPlayPackage q;
  ASSERT_TRUE(q.LoadFromFile("C:\\t\\w.WVP", false, 0));
  ASSERT_EQ(q.Cards.Count(), 1);
  EXPECT_EQ(q.Cards.Item(0).MainText, "A");
  // The same lines fail under .qvc, where the line after the volume line is read as a phrase. The
  // extension alone makes the difference, and its upper case in the first file does not matter.
  EXPECT_FALSE(q.LoadFromFile("C:\\t\\w.qvc", false, 0));
}

TEST_F(TitleFiles, ConvertsAnAudioCdTitleForMediaFilesAndSavesIt)
{
  // 0:02:37 (frame 37 = 493 ms) to 0:03:00.
  WriteTitleLines("C:\\t\\cd.qvc", {"VolUser=me", "VolMaker=me", "TimeFormat=TMSF", "VCD=2,0,1,0,2,0,2,0,,,,",
                                    "KHS=1,0,0,0,1,0,1,0,,,,", "KHG=1,0,0,0,1,0,1,0,,,,", "VolSerialNum=1",
                                    "1,0,2,37,1,0,3,0,,,,"});
  // The disc's media are files in milliseconds; the stored TMSF positions must still be read as such.
  FixedMedia media(mtfTrackMilliseconds);
  // The player has to be set before the load, which may consult it. The media object is declared
  // first so that it outlives the package pointing at it.
  TPlayPackage q;
  q.Player = &media;
  dialogs.ExpectClick("TMessageForm", "Yes");
  ASSERT_TRUE(q.LoadFromFile("C:\\t\\cd.qvc", false, 3));
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0], "C:\\t\\cd.qvc\r\n\r\nこのタイトルはオーディオＣＤ用です\r\n\r\n"
                                   "時間の記録方式をメディアファイル用に変更しますか？");
  // The conversion has to reach the package's own format, the phrases and the special lists
  // together; a list left in frames would be read as milliseconds from here on.
  EXPECT_EQ(q.TimeFormat, mtfTrackMilliseconds);
  EXPECT_EQ(q.Cards.Item(0).StartPos, MakePos(1, 2493));
  EXPECT_EQ(q.Cards.Item(0).EndPos, MakePos(1, 3000));
  EXPECT_EQ(q.Cards.Item(0).TimeFormat, mtfTrackMilliseconds);
  EXPECT_EQ(q.VirtualTracks.Item(0).StartPos, MakePos(2, 1000));
  EXPECT_EQ(q.KHSCards.Item(0).EndPos, MakePos(1, 1000));
  // The load itself rewrote the file. The TimeFormat line was changed in place, still third after
  // VolUser and VolMaker.
  Lines saved = ReadTitleLines("C:\\t\\cd.qvc");
  EXPECT_EQ(saved[2], "TimeFormat=TMilliseconds");
  EXPECT_EQ(saved.back(), "1,0,2,493,1,0,3,0,,,,");
}

TEST_F(TitleFiles, ConvertsAMediaTitleForAnAudioCd)
{
  WriteTitleLines("C:\\t\\m.qvc", {"TimeFormat=TMilliseconds", "VolSerialNum=1", "1,1,2,500,1,1,3,0,,,,"});
  FixedMedia cd(mtfTMSF);
  TPlayPackage q;
  q.Player = &cd;
  dialogs.ExpectClick("TMessageForm", "Yes");
  ASSERT_TRUE(q.LoadFromFile("C:\\t\\m.qvc", false, 1));
  EXPECT_EQ(q.TimeFormat, mtfTMSF);
  // 500 ms are 37.5 frames at 75 a second, and the fraction is cut off: frame 37.
  EXPECT_EQ(q.Cards.Item(0).StartPos, MakeTmsf(1, 1, 2, 37));
  EXPECT_EQ(ReadTitleLines("C:\\t\\m.qvc").back(), "1,1,2,37,1,1,3,0,,,,");
}

TEST_F(TitleFiles, DecliningTheConversionLeavesTheFileAlone)
{
  WriteTitleLines("C:\\t\\cd.qvc", {"TimeFormat=TMSF", "VolSerialNum=1", "1,0,2,37,1,0,3,0,,,,"});
  const std::string before = ReadHostBytes(root.DriveC() + "/t/cd.qvc");
  dialogs.ExpectClick("TMessageForm", "No");
  FixedMedia cd(mtfTMSF);
  TPlayPackage q;
  // The question comes up although the player's format equals the file's. After "No" the load
  // still succeeds, with the positions left in frames.
  q.Player = &cd;
  ASSERT_TRUE(q.LoadFromFile("C:\\t\\cd.qvc", false, 3));
  EXPECT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(q.TimeFormat, mtfTMSF);
  EXPECT_EQ(q.Cards.Item(0).StartPos, MakeTmsf(1, 0, 2, 37));
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/t/cd.qvc"), before);
}

TEST_F(TitleFiles, OldLayoutIsRepairedOnlyWhenAsked)
{
  // In the old layout the main text stands before the eight position fields. The quoted second
  // text shows that the fields are split with regard to quotes.
  WriteTitleLines("C:\\t\\old.qvc", {"VolSerialNum=1", "Hello,1,0,0,0,1,0,2,0,Sub,,", "\"Two words\",1,0,2,0,1,0,3,0,,,"});
  TPlayPackage q;
  // Without permission to repair, the load fails silently and leaves no cards behind.
  EXPECT_FALSE(q.LoadFromFile("C:\\t\\old.qvc", false, 0));
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_EQ(q.Cards.Count(), 0);

  dialogs.ExpectClick("TMessageForm", "OK");
  ASSERT_TRUE(q.LoadFromFile("C:\\t\\old.qvc", true, 0));
  // One message covers both rewritten lines. "Hello,1,0,0,0,1,0,2,0,Sub,," is now read as
  // positions, then Hello, then Sub.
  EXPECT_EQ(dialogs.Messages(), Lines{"時間データが旧式だったので書き換えました"});
  ASSERT_EQ(q.Cards.Count(), 2);
  EXPECT_EQ(q.Cards.Item(0).MainText, "Hello");
  EXPECT_EQ(q.Cards.Item(0).SubText, "Sub");
  EXPECT_EQ(q.Cards.Item(0).EndPos, MakePos(1, 2000));
  EXPECT_EQ(q.Cards.Item(1).MainText, "Two words");
}

TEST_F(TitleFiles, DamagedPositionsAreReportedWithTheLine)
{
  WriteTitleLines("C:\\t\\bad.qvc", {"A=1", "VolSerialNum=1", "1,0,0,0,1,0,1,0,,,,", "1,0,x,0,1,0,1,0,,,,"});
  const std::string before = ReadHostBytes(root.DriveC() + "/t/bad.qvc");
  TPlayPackage q;
  dialogs.ExpectClick("TMessageForm", "OK");
  EXPECT_FALSE(q.LoadFromFile("C:\\t\\bad.qvc", true, 0));
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0], "再生時間データが破損しています\r\n\r\n \r\n\r\n file = C:\\t\\bad.qvc \r\n\r\n [3] "
                                   "1,0,x,0,1,0,1,0,,,,");
  // One damaged line rejects the whole list, including the intact phrase before it. The header
  // lines are already in place by then and stay.
  EXPECT_EQ(q.Cards.Count(), 0);
  EXPECT_EQ(ListLines(q.Header), (Lines{"A=1", "VolSerialNum=1"}));
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/t/bad.qvc"), before);
}

// The damaged line is shown as the repair rewrote it: padded to twelve fields, and with the main
// text moved behind the positions in a title of the old layout.
TEST_F(TitleFiles, DamagedLineIsShownAsRepaired)
{
  struct Case {
    Lines phrases;
    const char* shown;
  };
  // The volume line is index 0, so the second phrase is [2]. The first two cases have nine fields
  // and gain three empty ones; in the second the text also moves behind the positions. The last
  // case has thirteen fields and is shown uncut.
  const Case cases[] = {
      {{"1,0,0,0,1,0,1,0,A,,,", "1,0,x,0,1,0,1,0, \"Good morning\""},
       "[2] 1,0,x,0,1,0,1,0,\"Good morning\",,,"},
      {{"Hello,1,0,0,0,1,0,2,0,Sub,,", "\"Bad one\",1,0,x,0,1,0,3,0"},
       "[2] 1,0,x,0,1,0,3,0,\"Bad one\",,,"},
      {{"1,0,x,0,1,0,1,0,A,B,C,D,E"}, "[1] 1,0,x,0,1,0,1,0,A,B,C,D,E"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Lines lines = {"VolSerialNum=1"};
    lines.insert(lines.end(), c.phrases.begin(), c.phrases.end());
    WriteTitleLines("C:\\t\\bad.qvc", lines);
    // One responder serves all cases, so each case is checked by the count growing by one.
    const std::size_t before = dialogs.Messages().size();
    dialogs.ExpectClick("TMessageForm", "OK");
    TPlayPackage q;
    EXPECT_FALSE(q.LoadFromFile("C:\\t\\bad.qvc", true, 0));
    ASSERT_EQ(dialogs.Messages().size(), before + 1);
    EXPECT_EQ(dialogs.Messages().back(),
              "再生時間データが破損しています\r\n\r\n \r\n\r\n file = C:\\t\\bad.qvc \r\n\r\n " +
                  AnsiString(c.shown));
  }
}

TEST_F(TitleFiles, ALateDamagedLineIsFoundAfterAConversionWasChosen)
{
  // No TimeFormat line: one is put first for the conversion, so the damaged line moves down one.
  WriteTitleLines("C:\\t\\late.qvc", {"VolSerialNum=1", "1,0,0,0,1,0,1,0,A,,,", "1,0,1,0,1,0,2,0,B,,,", "1,0,x,0,1,0,1,0,C,,,"});
  const std::string before = ReadHostBytes(root.DriveC() + "/t/late.qvc");
  TPlayPackage q;
  // The answers are queued in the order the dialogs appear: the conversion question first, then
  // the damage message.
  dialogs.ExpectClick("TMessageForm", "Yes").ExpectClick("TMessageForm", "OK");
  EXPECT_FALSE(q.LoadFromFile("C:\\t\\late.qvc", true, 3));
  ASSERT_EQ(dialogs.Messages().size(), 2u);  // the conversion question, then the damage
  EXPECT_EQ(dialogs.Messages()[1], "再生時間データが破損しています\r\n\r\n \r\n\r\n file = C:\\t\\late.qvc \r\n\r\n [4] "
                                   "1,0,x,0,1,0,1,0,C,,,");
  EXPECT_EQ(q.Cards.Count(), 0);
  // "Yes" to the conversion must not write anything while a phrase is damaged: a rewrite at this
  // point could lose the line the user was just told about.
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/t/late.qvc"), before);

  // Recording additions, the list is filled only after the check.
  q.Cards.SetUndoActive(true);
  q.Cards.ClearUndo();
  EXPECT_FALSE(q.LoadFromFile("C:\\t\\late.qvc", false, 0));
  EXPECT_EQ(q.Cards.Count(), 0);
  WriteTitleLines("C:\\t\\good.qvc", {"MTX=Text", "VolSerialNum=1", "1,0,0,0,1,0,1,0,0,,,", "1,0,0,0,1,0,1,0,0,,,"});
  ASSERT_TRUE(q.LoadFromFile("C:\\t\\good.qvc", false, 0));
  EXPECT_EQ(q.Cards.Item(1).MainText, "Text");
  // A successful load counts as recorded additions when undo is active, so the undo list is not
  // empty afterwards.
  EXPECT_GT(q.Cards.UndoCount(), 0);
}

TEST_F(TitleFiles, MissingDamagedAndHeaderlessFilesAreRefused)
{
  TPlayPackage q;
  // The same package is used for all refusals below; this line shows whether a failed load has
  // touched the header.
  q.Header.Add("Keep=1");
  EXPECT_FALSE(q.LoadFromFile("C:\\t\\none.qvc", false, 0));
  EXPECT_EQ(q.Header.Count(), 1);  // nothing changes for a missing file

  WriteTitleLines("C:\\t\\novol.qvc", {"A=1", "1,0,0,0,1,0,1,0,,,,"});
  // The phrase line is well formed, but without a volume line nothing marks where the header ends.
  EXPECT_FALSE(q.LoadFromFile("C:\\t\\novol.qvc", false, 0));

  // Cut short, garbage, empty: no crash, nothing written.
  const std::string good = [&] {
    TPlayPackage p;
    FillLesson(p);
    p.SaveToFile("C:\\t\\l.qvc", "u", "", "");
    return ReadHostBytes(root.DriveC() + "/t/l.qvc");
  }();
  // Half a valid title, a false start followed by garbage, an empty file, and readable text that
  // even has a volume line but is not in the stored form.
  for (const std::string& bytes : {good.substr(0, good.size() / 2), std::string("BDC1\xff\xff\xff\xff garbage"),
                                   std::string(), std::string("plain text\r\nVolSerialNum=1\r\n")}) {
    WriteHostBytes(root.DriveC() + "/t/d.qvc", bytes);
    // Repair and conversion are both allowed here, the settings under which a load may write. The
    // bytes must still be unchanged.
    EXPECT_FALSE(q.LoadFromFile("C:\\t\\d.qvc", true, 3));
    EXPECT_EQ(ReadHostBytes(root.DriveC() + "/t/d.qvc"), bytes);
  }
}

TEST_F(TitleFiles, WritingNeedsAVolumeSerialAndAKnownType)
{
  TPlayPackage p;
  // An empty serial counts as a missing one.
  p.Header.Add("VolSerialNum=");
  p.Cards.AddRec(MsCard(0, 1, "a", ""));
  TStringList lines;
  lines.Add("untouched");
  EXPECT_FALSE(p.SaveToStrings(lines, "u", "AudioCDPlay", "", ""));
  // The refusal comes before the output list is cleared, so the caller's lines survive.
  EXPECT_EQ(ListLines(lines), Lines{"untouched"});
  EXPECT_FALSE(p.SaveToFile("C:\\t\\a.qvc", "u", "", ""));
  EXPECT_FALSE(FileExists("C:\\t\\a.qvc"));

  // With the serial in place the unknown extension is the one reason left to refuse.
  p.SetHeaderValue("VolSerialNum", "X");
  dialogs.ExpectClick("TMessageForm", "OK");
  EXPECT_FALSE(p.SaveToFile("C:\\t\\a.txt", "u", "", ""));
  EXPECT_FALSE(FileExists("C:\\t\\a.txt"));
  ASSERT_EQ(dialogs.Messages().size(), 1u);  // the unknown type is reported once
}

// The edits are the title's unsaved work until a write succeeds: a failed one (a disc that takes
// no writes) keeps them to undo and to save elsewhere.
TEST_F(TitleFiles, OnlyASuccessfulWriteForgetsTheEdits)
{
  TestDrives drives(root);
  drives.AddCdrom('D', "DISC", 5);
  TPlayPackage p;
  FillLesson(p);
  p.Cards.SetUndoActive(true);
  // Clearing after switching undo on gives a known start: the edit below is entry 0.
  p.Cards.ClearUndo();
  p.Cards.SetMainText(0, "edited");
  EXPECT_FALSE(p.SaveToFile("D:\\lesson.qvc", "u", "", ""));
  // The index still points at the edit, so it can be undone after the failed write.
  EXPECT_EQ(p.Cards.UndoIndex, 0);
  ASSERT_TRUE(p.SaveToFile("C:\\t\\lesson.qvc", "u", "", ""));
  EXPECT_EQ(p.Cards.UndoCount(), 0);
}

TEST_F(TitleFiles, HeaderValueOperations)
{
  TPlayPackage p;
  p.Header.Add("A=1");
  p.Header.Add("b=2");
  p.Header.Add("A=3");
  EXPECT_EQ(p.GetHeaderValue("a"), "1");
  EXPECT_EQ(p.HeaderValueDef("C", "d"), "d");
  // Setting removes the first line of that name and appends the new one at the end. The second A
  // line is not touched, so a lookup of A would now find 3, not 9.
  p.SetHeaderValue("A", "9");
  EXPECT_EQ(ListLines(p.Header), (Lines{"b=2", "A=3", "A=9"}));
  // A value of blanks deletes the line instead of storing it.
  p.SetHeaderValue("b", "  ");
  EXPECT_EQ(ListLines(p.Header), (Lines{"A=3", "A=9"}));
  // Unlike SetHeaderValue, this keeps an empty value, and puts the line at the front.
  p.SetHeaderValueFirst("Z", "");
  // Deletes the first match, A=3, and leaves A=9.
  p.DeleteHeaderValue("A");
  EXPECT_EQ(ListLines(p.Header), (Lines{"Z=", "A=9"}));
}

TEST_F(TitleFiles, ResetLeavesUndoAsClearUndoDoes)
{
  TPlayPackage p;
  FillLesson(p);
  p.Cards.SetUndoActive(true);
  p.Cards.ClearUndo();
  p.Cards.SetMainText(0, "x");
  EXPECT_EQ(p.Cards.UndoCount(), 1);
  p.Reset();
  EXPECT_EQ(p.Cards.Count(), 0);
  EXPECT_EQ(p.Header.Count(), 0);
  EXPECT_EQ(p.Cards.UndoCount(), 0);
  // Phrases keep recording after a reset. The virtual tracks, whose undo was not switched on here,
  // stay locked at 1.
  EXPECT_EQ(p.Cards.UndoLock, 0);
  EXPECT_EQ(p.VirtualTracks.UndoLock, 1);
  EXPECT_EQ(p.TimeFormat, mtfTrackMilliseconds);

  TPlayPackage a;
  FillLesson(a);
  a.FileName = "f";
  p.AssignPackage(a);
  EXPECT_EQ(p.Cards.Count(), 2);
  EXPECT_EQ(p.Header.Count(), 2);
  // The copy takes phrases and header but not the file name, so the package is not tied to the
  // source's file.
  EXPECT_TRUE(p.FileName.empty());
}

}  // namespace
