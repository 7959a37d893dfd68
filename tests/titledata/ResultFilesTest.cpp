/*
 * Checks how learning results are read from title files and gathered into a table. TResultCards
 * takes a file name, derives mode and user from the path and collects score pairs from the lines
 * that count for that mode. TResultDisplay groups pairs and memos into rows, computes their
 * statistics and sorts them by column. The sort direction is shared between tables, so tests that
 * toggle it must first set a known one.
 */
#include "titledata/title/ResultCards.h"
#include "titledata/title/ResultDisplay.h"

#include "PhraseTestUtil.h"
#include "TitleTestUtil.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"
#include "titledata/program/PlayFModes.h"
#include "platform/classes/StringList.h"

#include <gtest/gtest.h>

namespace {

class ResultFiles : public ::testing::Test {
protected:
  TestRoot root;
  ModalResponder dialogs;  // nothing may be shown
};

// Takes the common list type, so it serves the items of the result files as well as the rows of
// the table.
std::vector<TD2Integer> Pairs(const TD2IntegerList& l)
{
  std::vector<TD2Integer> v;
  for (int i = 0; i < l.Count(); ++i) v.push_back(l.Get(i));
  return v;
}

TEST_F(ResultFiles, ReadsScoresOfTheModesList)
{
  // The extension selects the mode, and the folder above the disc folder, here Taro, gives the
  // user name.
  const AnsiString dictation = "C:\\learners\\Taro\\Disc1\\lesson" + ExtOfUsingMode(umDictation);
  WriteTitleLines(dictation, {"FileType=AudioCDDictate", "Parent=titles\\L\\Lesson\\lesson.qvc", "VolFileTitle=Lesson",
                              "KHS=1,0,0,0,1,0,1,0,,,,DRS=5", "VolSerialNum=1", "1,0,0,0,1,0,1,0,a,,,\"DRS=80,DCT=2\"",
                              "1,0,0,0,1,0,1,0,b,,,", "1,0,0,0,1,0,1,0,c,,,\"DRS=x,DCT=3\""});
  TResultCards cards;
  TResultCardItem* item = cards.Add(dictation);
  ASSERT_NE(item, nullptr);
  // In dictation the numbered card lines count, one pair each, and the DRS=5 on the KHS line is
  // left out. A card without scores still gives {0, 0}, and the unreadable DRS=x gives 0 without
  // losing its DCT=3.
  EXPECT_EQ(Pairs(*item), (std::vector<TD2Integer>{{80, 2}, {0, 0}, {0, 3}}));
  EXPECT_EQ(item->UserName, "Taro");
  EXPECT_EQ(item->UsingMode, umDictation);
  EXPECT_EQ(item->ParentFile, "titles\\L\\Lesson\\lesson.qvc");
  EXPECT_EQ(item->SorceFile, dictation);
  EXPECT_EQ(item->VolFileTitle, "Lesson");

  const AnsiString cloze = "C:\\learners\\Taro\\Disc1\\lesson" + ExtOfUsingMode(umKuhSantaku);
  WriteTitleLines(cloze, {"KHS=1,0,0,0,1,0,1,0,,,,DRS=5", "VCD=1,0,0,0,1,0,1,0,,,,", "VolSerialNum=1", "1,0,0,0,1,0,1,0,a,,,"});
  ASSERT_NE(cards.Add(cloze), nullptr);
  // In this mode the KHS line supplies the single pair; the VCD line and the card add none. The
  // missing DCT reads as 0.
  EXPECT_EQ(Pairs(*cards.Items(1)), (std::vector<TD2Integer>{{5, 0}}));
  const AnsiString best = "C:\\learners\\Hana\\Disc1\\lesson" + ExtOfUsingMode(umSaiteki);
  WriteTitleLines(best, {"VCD=1,0,0,0,1,0,1,0,,,,\"DRS=7,DCT=1\"", "VCD=1,0,0,0,1,0,1,0,,,,", "VolSerialNum=1"});
  ASSERT_NE(cards.Add(best), nullptr);
  // Here the VCD lines count, one pair for each, including the one without scores.
  EXPECT_EQ(Pairs(*cards.Items(2)), (std::vector<TD2Integer>{{7, 1}, {0, 0}}));
  EXPECT_EQ(cards.Items(2)->UserName, "Hana");
  EXPECT_EQ(cards.Count(), 3);
}

TEST_F(ResultFiles, UnreadableFilesAreNotKept)
{
  TResultCards cards;
  // A missing file and a damaged one both give a null pointer and leave the list as it was, so
  // callers must test the result of Add before using it.
  EXPECT_EQ(cards.Add("C:\\none" + ExtOfUsingMode(umDictation)), nullptr);
  WriteHostBytes(root.DriveC() + "/bad" + ExtOfUsingMode(umDictation), "BDC1 damaged");
  EXPECT_EQ(cards.Add("C:\\bad" + ExtOfUsingMode(umDictation)), nullptr);
  EXPECT_EQ(cards.Count(), 0);
}

TEST(ResultParent, RelativeAndAbsoluteParentsAreBothTaken)
{
  EXPECT_EQ(ResultParentPath("titles\\L\\Lesson\\a.qvc", "C:\\Orva\\"), "C:\\Orva\\titles\\L\\Lesson\\a.qvc");
  // The parent step is resolved against the base folder, so the result holds no dots.
  EXPECT_EQ(ResultParentPath("..\\other\\a.qvc", "C:\\Orva\\player\\"), "C:\\Orva\\other\\a.qvc");
  EXPECT_EQ(ResultParentPath("D:\\titles\\a.qvc", "C:\\Orva\\"), "D:\\titles\\a.qvc");
  EXPECT_EQ(ResultParentPath("\\\\server\\share\\a.qvc", "C:\\Orva\\"), "\\\\server\\share\\a.qvc");
  // An empty parent stays empty and does not turn into the bare base folder.
  EXPECT_EQ(ResultParentPath("", "C:\\Orva\\"), "");
  TResultCardItem item;
  item.ParentFile = "x.qvc";
  // The separator missing from the end of the base is supplied when the two are joined.
  EXPECT_EQ(item.ParentPath("C:\\base"), "C:\\base\\x.qvc");
}

TEST(ResultTable, StatisticsUseTheTruncatedMean)
{
  TResultDispItem row;
  row.Add(100, 1);
  row.Add(50, 1);
  row.Add(60, 1);
  row.Add(0, 0);  // never counted
  row.CalcStatistics();
  // (100 + 50 + 60) / 3 = 70. Had the pair with count 0 been included, the mean would have dropped
  // to 52.
  EXPECT_EQ(row.Average, 70);
  EXPECT_EQ(row.Counter, 3);
  EXPECT_EQ(row.StandardVariation, 12);

  TResultDispItem untried;
  untried.Average = 9;
  untried.Counter = 4;
  untried.StandardVariation = 5;
  untried.Add(80, 0);
  untried.CalcStatistics();
  // With no counted pair the average and counter keep what they held before; the deviation alone
  // is reset to 0.
  EXPECT_EQ(untried.Average, 9);
  EXPECT_EQ(untried.Counter, 4);
  EXPECT_EQ(untried.StandardVariation, 0);
}

TEST(ResultTable, RowsCollectPairsAndDistinctMemos)
{
  TResultDisplay t;
  t.AddResult(3, 50, 1, "good");
  t.AddResult(1, 10, 1, "");
  t.AddResult(3, 70, 2, "Good");
  t.AddResult(3, 70, 2, "again, more");
  ASSERT_EQ(t.Count(), 2);
  // Rows stand in the order their numbers were first seen, so 3 comes before 1 until something
  // sorts or exchanges them.
  EXPECT_EQ(t.Items(0)->IndexNum, 3);
  EXPECT_EQ(Pairs(*t.Items(0)), (std::vector<TD2Integer>{{50, 1}, {70, 2}, {70, 2}}));
  // Memos are compared without regard to case, so Good adds nothing, while the equal score pairs
  // above are both kept. The comma inside a memo forces the quotes.
  EXPECT_EQ(t.Items(0)->Memo, "good,\"again, more\"");
  t.Exchange(0, 1);
  EXPECT_EQ(t.Items(0)->IndexNum, 1);
}

// The first memo of a row is one memo of the list however many blanks or commas it holds.
TEST(ResultTable, FirstMemoWithBlanksStaysOneMemo)
{
  struct Case {
    std::vector<const char*> memos;
    const char* memo;  // the row's comma text
    int count;
  };
  const Case cases[] = {
      {{"very good", "ok"}, "\"very good\",ok", 2},
      {{"very good", "Very Good"}, "\"very good\"", 1},
      {{"a,b", "a"}, "\"a,b\",a", 2},
      {{"good"}, "good", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.memo);
    TResultDisplay t;
    for (const char* m : c.memos) t.AddResult(1, 50, 1, m);
    EXPECT_EQ(t.Items(0)->Memo, c.memo);
    TStringList memos;
    memos.SetCommaText(t.Items(0)->Memo);
    EXPECT_EQ(memos.Count(), c.count);
    // Parsing the row's text again must return the first memo whole and in its first spelling.
    EXPECT_EQ(memos[0], c.memos[0]);
  }
}

TEST(ResultTable, ToggledSortsAlternateAndShareTheirDirection)
{
  TResultDisplay t, other;
  for (int k : {5, 1, 4, 2, 3}) {
    t.AddResult(k, 0, 0, "");
    other.AddResult(k, 0, 0, "");
  }
  t.Items(0)->Average = 30;
  t.Items(1)->Average = 10;
  t.Items(2)->Average = 50;
  t.Items(3)->Average = 20;
  t.Items(4)->Average = 40;
  auto averages = [&] {
    std::vector<int> v;
    for (int i = 0; i < t.Count(); ++i) v.push_back(t.Items(i)->Average);
    return v;
  };
  t.Sort(0, true);  // a known direction: ascending, and the next toggle descends
  t.Sort(1, false);
  EXPECT_EQ(averages(), (std::vector<int>{50, 40, 30, 20, 10}));
  t.Sort(1, false);
  EXPECT_EQ(averages(), (std::vector<int>{10, 20, 30, 40, 50}));
  t.Sort(1, false);
  EXPECT_EQ(averages(), (std::vector<int>{50, 40, 30, 20, 10}));
  t.Sort(1, true);
  EXPECT_EQ(averages(), (std::vector<int>{10, 20, 30, 40, 50}));

  // The other table's sort now descends, and this table's next one ascends again.
  other.Sort(0, false);
  // The forced ascending sort of the first table left the shared direction so that the next toggle
  // descends, whichever table asks for it.
  EXPECT_EQ(other.Items(0)->IndexNum, 5);
  t.Sort(1, false);
  // The rows were ascending already. A direction kept per table would have turned them round here.
  EXPECT_EQ(averages(), (std::vector<int>{10, 20, 30, 40, 50}));

  // Texts sort trimmed and without regard to case; an unknown column does nothing.
  const char* texts[] = {" b", "C", "a", "B2", "d "};
  for (int i = 0; i < 5; ++i) t.Items(i)->MainText = texts[i];
  t.Sort(4, true);
  std::vector<AnsiString> sorted;
  for (int i = 0; i < 5; ++i) sorted.push_back(t.Items(i)->MainText);
  // Trimmed and without case the keys are a, b, b2, c, d, while the stored texts keep their blanks
  // and capitals.
  EXPECT_EQ(sorted, (std::vector<AnsiString>{"a", " b", "B2", "C", "d "}));
  t.Sort(9, false);
  EXPECT_EQ(t.Items(0)->MainText, "a");
}

}  // namespace
