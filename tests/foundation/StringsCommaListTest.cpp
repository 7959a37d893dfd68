/*
 * Checks the helpers that treat a comma text or a string list as a store of Name=Value items, with
 * a few line and number helpers beside them. Names match without regard to case, and an empty
 * value stands for a missing one: reading falls back to "" or the default, and setting "" removes
 * the item. The comma-text functions return a new string, while the list functions change the list
 * passed in.
 */
#include "foundation/text/Strings.h"

#include "platform/classes/StringList.h"

#include <gtest/gtest.h>

TEST(StringsCommaTest, ValuesAreFoundByNameWithoutRegardToCase)
{
  // SST stands twice, so the lookups also show that the first item wins: 10, not 99.
  const AnsiString tags = "SST=10,slg=4,\"MEM=a b\",SST=99";
  EXPECT_EQ(GetCommaTextValue(tags, "sst"), "10");
  EXPECT_EQ(GetCommaTextValue(tags, "SLG"), "4");
  EXPECT_EQ(GetCommaTextValue(tags, "MEM"), "a b");
  EXPECT_EQ(GetCommaTextValue(tags, "XX"), "");
  EXPECT_EQ(GetCommaTextValue("", "SST"), "");
  EXPECT_EQ(GetCommaTextValueDef(tags, "XX", "7"), "7");
  // An item that is present but empty counts as missing, so the default comes back.
  EXPECT_EQ(GetCommaTextValueDef("A=", "A", "7"), "7");
  EXPECT_EQ(GetCommaTextValueDef(tags, "SST", "7"), "10");
}

TEST(StringsCommaTest, SettingMovesTheItemToTheEndAndQuotesWhatNeedsIt)
{
  // The old item is dropped and a new one appended, so the name takes the caller's spelling.
  EXPECT_EQ(SetCommaTextValue("A=1,B=2,C=3", "a", "9"), "B=2,C=3,a=9");
  EXPECT_EQ(SetCommaTextValue("A=1,B=2", "B", ""), "A=1");
  EXPECT_EQ(SetCommaTextValue("", "MEM", "a b"), "\"MEM=a b\"");
  EXPECT_EQ(GetCommaTextValue(SetCommaTextValue("X=1", "MEM", "say \"hi\", ok"), "MEM"), "say \"hi\", ok");
  EXPECT_EQ(SetCommaTextValue("X=1", "J", "日本語"), "X=1,J=日本語");
  EXPECT_EQ(SetCommaTextInt("N=1", "N", -42), "N=-42");
  // Just the first A goes; a later lookup would then find A=3.
  EXPECT_EQ(DeleteCommaTextValue("A=1,B=2,A=3", "A"), "B=2,A=3");
  // Nothing to remove: the text comes back written anew.
  EXPECT_EQ(SetCommaTextValue("\"A=1\",  B=2", "Z", ""), "A=1,B=2");
  // Typed by hand without quotes, a blank splits the value.
  EXPECT_EQ(GetCommaTextValue("MEM=a b", "MEM"), "a");
  // Writing makes the split permanent: b is now an item of its own.
  EXPECT_EQ(SetCommaTextValue("MEM=a b", "X", "1"), "MEM=a,b,X=1");
}

TEST(StringsCommaTest, SplitCharsKeepsDoubleByteCharactersWhole)
{
  EXPECT_EQ(SplitCharsToCommaText("ab日本"), "a,b,日,本");
  EXPECT_EQ(SplitCharsToCommaText(""), "");
}

TEST(StringsListTest, NameValueLines)
{
  TStringList list;
  list.Add("Title=Old");
  list.Add("Mode=1");
  // Unlike in a comma text, a changed line keeps its place in the list.
  SetListValue(&list, "title", "New");
  SetListValue(&list, "Extra", "x");
  SetListValue(&list, "Mode", "");
  SetListValue(&list, "Absent", "");
  EXPECT_EQ(list.Text(), "title=New\r\nExtra=x\r\n");
  SetListInteger(&list, "Count", 12);
  SetListInteger(&list, "count", 13);
  EXPECT_EQ(list.Text(), "title=New\r\nExtra=x\r\ncount=13\r\n");
  SetListValueTop(&list, "VolFileTitle", "名前");
  // Extra exists already, so it is changed where it stands and not moved to the top.
  SetListValueTop(&list, "Extra", "y");
  EXPECT_EQ(list.Text(), "VolFileTitle=名前\r\ntitle=New\r\nExtra=y\r\ncount=13\r\n");

  EXPECT_EQ(ExtractValuePart("a=b=c"), "b=c");
  EXPECT_EQ(ExtractValuePart("abc"), "");
  // Values and whole lines, unlike names, are compared with case.
  EXPECT_EQ(IndexOfValue(&list, "y"), 2);
  EXPECT_EQ(IndexOfValue(&list, "Y"), -1);
  EXPECT_EQ(IndexOfExact(&list, "count=13"), 3);
  EXPECT_EQ(IndexOfExact(&list, "COUNT=13"), -1);
}

TEST(StringsListTest, SectionsOfAPlainList)
{
  TStringList list;
  list.SetText("top=0\r\n[Disc]\r\nName=A\r\n\r\nKey=1\r\n[next]\r\nName=B\r\n");
  TStringList lines;
  lines.Add("stale");
  ReadListSection(&list, "DISC", &lines);
  // The blank line is left out and does not end the section; the next header does.
  EXPECT_EQ(lines.Text(), "Name=A\r\nKey=1\r\n");
  ReadListSection(&list, "none", &lines);
  EXPECT_EQ(lines.Count(), 0);
  EXPECT_EQ(ReadSectionValue(&list, "disc", "key"), "1");
  EXPECT_EQ(ReadSectionValue(&list, "Next", "Name"), "B");
  EXPECT_EQ(ReadSectionValue(&list, "Next", "Key"), "");
  EXPECT_EQ(ReadSectionValue(nullptr, "Next", "Name"), "");
}

TEST(StringsListTest, LinesAndClampedIntegers)
{
  // Lines count from 1, and both CR LF and a bare LF end one.
  EXPECT_EQ(GetTextLine("one\r\ntwo\nthree", 2), "two");
  EXPECT_EQ(GetTextLine("one\r\ntwo\nthree", 3), "three");
  EXPECT_EQ(GetTextLine("one\r\ntwo", 0), "");
  EXPECT_EQ(GetTextLine("one\r\ntwo", 3), "");
  EXPECT_EQ(StrToIntRange("50", 5, 0, 100), 50);
  EXPECT_EQ(StrToIntRange("500", 5, 0, 100), 100);
  EXPECT_EQ(StrToIntRange("-3", 5, 0, 100), 0);
  EXPECT_EQ(StrToIntRange("x", 5, 0, 100), 5);
  // The default is clamped as well.
  EXPECT_EQ(StrToIntRange("x", 500, 0, 100), 100);
}
