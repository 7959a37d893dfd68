/*
 * Checks the recent-title list: how entries are matched, moved, stored as text, indexed and
 * announced. Each test fills its own TTitleCardList through the TitleCard builder and reads the
 * order back with Titles. The change events are counted through lambdas that capture local
 * counters, so the lists must not outlive the test body that owns those counters.
 */
#include "titledata/title/PlayTitles.h"

#include "platform/classes/StringList.h"
#include "platform/text/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The parameters run title first, but the record is filled as drive state, serial, disc name,
// title file, the same order that Add takes its four texts in.
TTitleCardItem TitleCard(const AnsiString& title, const AnsiString& cd = "Disc", const AnsiString& state = "--Quodisc--",
                    const AnsiString& serial = "1234")
{
  return {state, serial, cd, title};
}

std::vector<AnsiString> Titles(const TTitleCardList& list)
{
  std::vector<AnsiString> out;
  for (int i = 0; i < list.Count(); ++i)
    out.push_back(list.Get(i).TitleFile);
  return out;
}

TEST(TitleHistory, MoveToTopKeepsTheMostRecentFirst)
{
  TTitleCardList list;
  int changes = 0, changings = 0;
  list.OnChange = [&](TObject* sender) {
    EXPECT_EQ(&list, sender);
    ++changes;
  };
  list.OnChanging = [&](TObject*) { ++changings; };
  list.MoveToTop(TitleCard("a.qvc"));
  list.MoveToTop(TitleCard("b.qvc"));
  list.MoveToTop(TitleCard("c.qvc"));
  EXPECT_EQ((std::vector<AnsiString>{"c.qvc", "b.qvc", "a.qvc"}), Titles(list));
  list.MoveToTop(TitleCard("A.QVC", "disc"));  // same title: file and disc names ignore case
  // The match is found at index 2, so the count stays at 3, and the entry comes back with the new
  // spelling of both file and disc name.
  EXPECT_EQ((std::vector<AnsiString>{"A.QVC", "c.qvc", "b.qvc"}), Titles(list));
  EXPECT_EQ("disc", list.Get(0).CDName);

  changes = changings = 0;
  list.MoveToTop(TitleCard("a.qvc"));  // already at the top: nothing at all
  EXPECT_EQ(0, changes);
  EXPECT_EQ(0, changings);
  EXPECT_EQ(3, list.Count());

  // Kind and code compare exactly.
  list.MoveToTop(TitleCard("b.qvc", "Disc", "--quodisc--"));
  // The trailing blank in the serial makes this a different title, so the count goes from 4 to 5
  // instead of the older c.qvc moving up.
  list.MoveToTop(TitleCard("c.qvc", "Disc", "--Quodisc--", "1234 "));
  EXPECT_EQ(5, list.Count());
  EXPECT_EQ(-1, list.IndexOfTitle(0, TitleCard("x.qvc")));
  // The first argument is where the search starts. Index 1 also holds a b.qvc, but with another
  // drive state; the exact match is the oldest entry, at 4. Starting at 5, the count, finds
  // nothing and raises nothing.
  EXPECT_EQ(4, list.IndexOfTitle(3, TitleCard("b.qvc")));
  EXPECT_EQ(-1, list.IndexOfTitle(5, TitleCard("b.qvc")));
}

TEST(TitleHistory, CommaTextRoundTripsAndIncompleteEntriesAreSkipped)
{
  TTitleCardList list;
  list.Add("--Virtual CD--", "ABCDEFGHI", "英語, 初級", "titles\\E\\英語 1.qvc");
  const AnsiString stored = list.GetCommaText(0);
  // The four fields come out sorted by name, and a field is quoted as a whole when it holds a
  // blank or a comma. The serial has neither and stays bare.
  EXPECT_EQ("\"CDName=英語, 初級\",\"DriveState=--Virtual CD--\",\"TitleFile=titles\\E\\英語 1.qvc\",VolSerialNum=ABCDEFGHI",
            stored);

  TTitleCardList read;
  read.AddCommaText(stored);
  ASSERT_EQ(1, read.Count());
  EXPECT_TRUE(SameTitleCard(list.Get(0), read.Get(0)));
  EXPECT_EQ("英語, 初級", read.Get(0).CDName);

  const char* const incomplete[] = {
      "CDName=a,DriveState=b,TitleFile=c",
      "CDName=a,DriveState=b,TitleFile=c,VolSerialNum=",
      "CDName=,DriveState=b,TitleFile=c,VolSerialNum=d",
      "",
  };
  for (const char* text : incomplete)
    read.AddCommaText(text);
  EXPECT_EQ(1, read.Count());
  read.AddCommaText("VolSerialNum=d,TitleFile=c,DriveState=b,CDName=a");  // any order
  EXPECT_EQ(2, read.Count());
  EXPECT_EQ("c", read.Get(1).TitleFile);
}

TEST(TitleHistory, IndexesAreCheckedWithTheListError)
{
  TTitleCardList list;
  list.Add(TitleCard("a"));
  list.Add(TitleCard("b"));
  try {
    list.Delete(2);
    FAIL() << "no error";
  } catch (const EStringListError& e) {
    EXPECT_EQ("リストのインデックスが範囲を超えています (2)", e.Message());
  }
  EXPECT_THROW(list.Get(-1), EStringListError);
  EXPECT_THROW(list.PutCDName(2, "x"), EStringListError);
  EXPECT_THROW(list.Exchange(0, 2), EStringListError);
  // Insert accepts 0 up to and including the count, here 2, so 3 is the first index refused. The
  // other calls need an existing entry and stop at 1.
  EXPECT_THROW(list.Insert(3, TitleCard("c")), EStringListError);
  list.Insert(2, TitleCard("c"));  // at the count: appends
  list.Exchange(0, 2);
  EXPECT_EQ((std::vector<AnsiString>{"c", "b", "a"}), Titles(list));
  list.PutTitleFile(1, "B");
  EXPECT_EQ("B", list.Get(1).TitleFile);
}

TEST(TitleHistory, CapacityGrowsInSteps)
{
  TTitleCardList list;
  std::vector<int> capacities;
  for (int i = 0; i < 90; ++i) {
    list.Add(TitleCard(std::to_string(i)));
    if (capacities.empty() || capacities.back() != list.Capacity())
      capacities.push_back(list.Capacity());
  }
  // Growth is by 4 up to 12, then by 16 up to 76, then by a quarter: 76 + 19 = 95, which holds the
  // 90 entries.
  EXPECT_EQ((std::vector<int>{4, 8, 12, 28, 44, 60, 76, 95}), capacities);
  list.Clear();
  EXPECT_EQ(0, list.Capacity());
}

TEST(TitleHistory, AssignAndUpdatesNotifyOnce)
{
  TTitleCardList source;
  source.Add(TitleCard("a"));
  source.Add(TitleCard("b"));
  TTitleCardList copy;
  copy.Add(TitleCard("old"));
  int changes = 0, changings = 0;
  copy.OnChange = [&](TObject*) { ++changes; };
  copy.OnChanging = [&](TObject*) { ++changings; };
  copy.Assign(source);
  EXPECT_EQ((std::vector<AnsiString>{"a", "b"}), Titles(copy));
  // Clearing the old entry and adding two new ones still counts as one change, announced by one
  // OnChanging and one OnChange.
  EXPECT_EQ(1, changes);
  EXPECT_EQ(1, changings);

  TStringList notTitles;
  EXPECT_THROW(copy.Assign(notTitles), EConvertError);
}

}  // namespace
