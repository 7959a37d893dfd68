/*
 * Checks the string list: its two text forms, searching, sorting, name=value lines, change events,
 * and loading and saving. CommaText and Text each turn the lines into one string and back, and the
 * file and stream calls follow Text's rules for line breaks. Many tests use CommaText as a short
 * way to compare a whole list, so a change to its format shows in several of them. Texts are
 * handled as code page 932 bytes, where a lead byte and the byte after it form one character and
 * must be stepped over together.
 */
#include "platform/classes/StringList.h"
#include "platform/classes/Streams.h"
#include "platform/text/Exceptions.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TStringList ListOf(const std::vector<AnsiString>& lines)
{
  TStringList list;
  for (const AnsiString& s : lines)
    list.Add(s);
  return list;
}

std::vector<AnsiString> LinesOf(const TStringList& list)
{
  std::vector<AnsiString> out;
  for (int i = 0; i < list.Count(); ++i)
    out.push_back(list[i]);
  return out;
}

}  // namespace

TEST(StringListCommaText, Writing)
{
  struct Case { std::vector<AnsiString> items; AnsiString text; };
  // An item is quoted when it holds a blank, a tab, a line break, a comma or a quote, and a quote
  // inside is doubled: f"g becomes "f""g". A list of one empty item is written as two quotes, as
  // an empty text would be read as no items.
  const Case cases[] = {
    {{}, ""},
    {{""}, "\"\""},                                   // one empty item
    {{"", ""}, ","},
    {{"a", "", "b"}, "a,,b"},                         // an empty item among others
    {{"a", "b c", "d,e", "f\"g"}, "a,\"b c\",\"d,e\",\"f\"\"g\""},
    {{"tab\there", "nl\r\n"}, "\"tab\there\",\"nl\r\n\""},
    {{"x=1", "y=a b"}, "x=1,\"y=a b\""},
    {{"病院", "ソ表"}, "病院,ソ表"},                   // trail bytes 5C are no concern
    {{"全角　空白"}, "全角　空白"},                    // full-width blank is not a blank
    // A lead byte swallows the byte after it, even one that looks like a comma or a quote.
    {{"\x81,x", "\x81\"y"}, "\x81,x,\x81\"y"},
  };
  for (const Case& c : cases) {
    TStringList list;
    for (const AnsiString& s : c.items)
      list.Add(s);
    EXPECT_EQ(list.CommaText(), c.text) << HexBytes(c.text);
  }
}

TEST(StringListCommaText, Reading)
{
  struct Case { AnsiString text; std::vector<AnsiString> items; };
  // Blanks, tabs and line breaks around items are skipped, and a comma met before the next item
  // gives an empty one: in "a, ,b" the blank is skipped and the second comma ends an empty item. A
  // closing quote ends its item even without a comma, so "x"y gives two.
  const Case cases[] = {
    {"", {}},
    {"   ", {}},
    {"\"\"", {""}},
    {"a,,b", {"a", "", "b"}},                         // two commas in a row: an empty item
    {",a", {"", "a"}},
    {"a,", {"a"}},                                    // a trailing comma gives no item
    {"a,b,", {"a", "b"}},
    {"a b", {"a", "b"}},                              // an unquoted blank splits an item
    {"  a ,  b  ", {"a", "b"}},
    {"a, ,b", {"a", "", "b"}},
    {"a,\"b c\",\"d,e\",\"f\"\"g\"", {"a", "b c", "d,e", "f\"g"}},
    {"\"x\"y", {"x", "y"}},
    {"\"unclosed", {"unclosed"}},
    {"a\tb\r\nc", {"a", "b", "c"}},
    {std::string("a,b\0c,d", 7), {"a", "b"}},         // a zero byte ends the text
    {"病院,ソ表", {"病院", "ソ表"}},
    {"\x81,b,c", {"\x81,b", "c"}},                    // lead byte + comma stepped whole
    {"\"\x81\",x\",y", {"\x81\",x", "y"}},            // lead byte + quote inside quotes
  };
  for (const Case& c : cases) {
    TStringList list;
    list.Add("old");
    list.SetCommaText(c.text);
    EXPECT_EQ(LinesOf(list), c.items) << HexBytes(c.text);
  }
}

TEST(StringListCommaText, RoundTripsAwkwardItems)
{
  // The last item is not empty, because a trailing comma is read as no item.
  TStringList list = ListOf({"", "a b", " ", "\"", ",", "", "x=\"q\"", "\x81,", "ソ"});
  TStringList back;
  back.SetCommaText(list.CommaText());
  EXPECT_EQ(LinesOf(back), LinesOf(list)) << list.CommaText();
}

TEST(StringListText, JoinsWithCrLf)
{
  EXPECT_EQ(ListOf({}).Text(), "");
  // Each line gets a break after it, the last one too, which tells one empty line from an empty
  // list.
  EXPECT_EQ(ListOf({""}).Text(), "\r\n");
  EXPECT_EQ(ListOf({"a", "", "病院"}).Text(), "a\r\n\r\n病院\r\n");
}

TEST(StringListText, SplitsAtCrLfOrBoth)
{
  struct Case { AnsiString text; std::vector<AnsiString> lines; };
  // CR LF is taken as one break, and CR or LF alone also ends a line. A break at the end starts no
  // further line, so a text ending in CR LF gives no empty line after it.
  const Case cases[] = {
    {"", {}},
    {"\r\n", {""}},
    {"x", {"x"}},                                     // a last line without a break counts
    {"a\r\nb\r\n", {"a", "b"}},
    {"a\rb\nc", {"a", "b", "c"}},
    {"a\r\n\r\nb", {"a", "", "b"}},
    {"a\n\rb", {"a", "", "b"}},                       // LF then CR is two breaks
    {"a\r\rb", {"a", "", "b"}},
    {std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},   // a zero byte ends the text
    {"ソ\r\n表", {"ソ", "表"}},
  };
  for (const Case& c : cases) {
    TStringList list;
    list.Add("old");
    list.SetText(c.text);
    EXPECT_EQ(LinesOf(list), c.lines) << HexBytes(c.text);
  }
}

TEST(StringList, BadIndexRaisesTheListError)
{
  TStringList list = ListOf({"a"});
  try {
    list.Strings(3);
    FAIL() << "no exception";
  } catch (const EStringListError& e) {
    EXPECT_EQ(e.Message(), "リストのインデックスが範囲を超えています (3)");
  }
  EXPECT_THROW(list.Delete(-1), EStringListError);
  EXPECT_THROW(list.Insert(2, "x"), EStringListError);
  EXPECT_THROW(list.Exchange(0, 1), EStringListError);
  EXPECT_THROW(list.Objects(1), EStringListError);
  EXPECT_THROW(list.SetStrings(1, "x"), EStringListError);
  list.Insert(1, "end");  // inserting at Count is allowed
  EXPECT_EQ(list.CommaText(), "a,end");
}

TEST(StringList, IndexOfFoldsAsciiOnlyUnlessCaseSensitive)
{
  TStringList list = ListOf({"Alpha", "ａｂ", "beta"});
  EXPECT_EQ(list.IndexOf("ALPHA"), 0);
  EXPECT_EQ(list.IndexOf("BETA"), 2);
  EXPECT_EQ(list.IndexOf("ＡＢ"), -1);  // full-width letters are not folded
  EXPECT_EQ(list.IndexOf("gamma"), -1);
  // The trail byte of ソ (5C) and of a lead byte + "A"/"a" must not be folded.
  TStringList mb = ListOf({"\x83\x41"});
  EXPECT_EQ(mb.IndexOf("\x83\x61"), -1);
  EXPECT_EQ(mb.IndexOf("\x83\x41"), 0);
  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf("ALPHA"), -1);
  EXPECT_EQ(list.IndexOf("Alpha"), 0);
}

TEST(StringList, SortedAddAndFindWithDuplicates)
{
  TStringList list;
  list.SetDuplicates(dupAccept);
  list.SetSorted(true);
  // The list grows b; b,d; B,b,d; a,B,b,d; a,B,b,c,d; and the last b goes before B. Each object is
  // the letter's code, so the checks below can tell the equal lines apart and see that objects
  // move with them.
  for (const char* s : {"b", "d", "B", "a", "c", "b"})
    list.AddObject(s, IntToObj(s[0]));
  EXPECT_EQ(list.CommaText(), "a,b,B,b,c,d");  // a new equal line goes before its equals
  EXPECT_EQ(ObjToInt(list.Objects(1)), 'b');
  EXPECT_EQ(ObjToInt(list.Objects(2)), 'B');
  int index = -1;
  EXPECT_TRUE(list.Find("B", index));
  EXPECT_EQ(index, 1);                           // the first of the equal lines
  EXPECT_FALSE(list.Find("bb", index));
  EXPECT_EQ(index, 4);                           // where it would be inserted
  EXPECT_FALSE(list.Find("0", index));
  EXPECT_EQ(index, 0);
  EXPECT_FALSE(list.Find("z", index));
  EXPECT_EQ(index, 6);
  EXPECT_EQ(list.IndexOf("C"), 4);
  // A sorted list picks the positions itself; a line placed by the caller could break the order
  // that Find relies on.
  EXPECT_THROW(list.Insert(0, "x"), EStringListError);
  EXPECT_THROW(list.SetStrings(0, "x"), EStringListError);

  TStringList ignore;
  // Duplicates is left unset, so this also shows that dupIgnore is the default.
  ignore.SetSorted(true);
  EXPECT_EQ(ignore.Add("x"), 0);
  EXPECT_EQ(ignore.Add("a"), 0);
  EXPECT_EQ(ignore.Add("X"), 1);  // dupIgnore: the existing line's index, nothing added
  EXPECT_EQ(ignore.Count(), 2);

  TStringList error;
  error.SetSorted(true);
  error.SetDuplicates(dupError);
  error.Add("x");
  EXPECT_THROW(error.Add("X"), EStringListError);
  EXPECT_EQ(error.Count(), 1);
}

TEST(StringList, SortingKeepsObjectsWithTheirLines)
{
  TStringList list;
  const char* words[] = {"pear", "Apple", "fig", "banana", "apple2", "cherry", "Fig0"};
  // The object is the word's index in the array, so after sorting words[object] must still equal
  // the line beside it.
  for (int i = 0; i < 7; ++i)
    list.AddObject(words[i], IntToObj(i));
  list.Sort();
  EXPECT_EQ(list.CommaText(), "Apple,apple2,banana,cherry,fig,Fig0,pear");
  for (int i = 0; i < list.Count(); ++i)
    EXPECT_EQ(words[ObjToInt(list.Objects(i))], list[i]);

  list.Exchange(0, 6);
  EXPECT_EQ(list[0], "pear");
  EXPECT_EQ(ObjToInt(list.Objects(0)), 0);
  list.Move(0, 3);
  EXPECT_EQ(list.CommaText(), "apple2,banana,cherry,pear,fig,Fig0,Apple");
  EXPECT_EQ(ObjToInt(list.Objects(3)), 0);

  // Custom order: by length, then by bytes.
  list.CustomSort([](TStringList* l, int a, int b) {
    // The callback gets two indices, not the lines, so it reads the lines anew at each call, as
    // the sort moves them between calls.
    const AnsiString &x = (*l)[a], &y = (*l)[b];
    if (x.size() != y.size())
      return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
  });
  EXPECT_EQ(list.CommaText(), "fig,Fig0,pear,Apple,apple2,banana,cherry");
  EXPECT_EQ(words[ObjToInt(list.Objects(0))], AnsiString("fig"));
}

TEST(StringList, NamesAndValues)
{
  TStringList list = ListOf({"plain", "Key=1", "key=2", "empty=", "eq=a=b"});
  EXPECT_EQ(list.Names(0), "");
  EXPECT_EQ(list.Names(1), "Key");
  EXPECT_EQ(list.IndexOfName("KEY"), 1);
  EXPECT_EQ(list.Values("kEy"), "1");  // first match wins
  // The name ends at the first =, so the value may hold others.
  EXPECT_EQ(list.Values("eq"), "a=b");
  EXPECT_EQ(list.Values("plain"), "");
  EXPECT_EQ(list.ValueFromIndex(4), "a=b");

  list.SetValues("KEY", "3");          // replaced in place
  list.SetValues("new", "v");          // appended
  // The first match is the line just set to 3, so key=2 stays. An empty value deletes, so a line
  // like empty= cannot be made with SetValues.
  list.SetValues("key", "");           // deletes the first match
  list.SetValues("absent", "");        // nothing
  EXPECT_EQ(LinesOf(list), (std::vector<AnsiString>{"plain", "key=2", "empty=", "eq=a=b", "new=v"}));
}

TEST(StringList, UpdatesFireChangeEventsOnce)
{
  TStringList list;
  int changing = 0, changed = 0;
  list.OnChanging = [&](TObject* sender) { ++changing; EXPECT_EQ(sender, &list); };
  list.OnChange = [&](TObject*) { ++changed; };
  list.Add("a");
  list.Add("b");
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(changing, 2);
  // Updates nest: the changes inside are held back until the outer EndUpdate, which fires one
  // event for both calls.
  list.BeginUpdate();
  list.BeginUpdate();
  list.SetCommaText("x,y,z");
  list.Delete(0);
  list.EndUpdate();
  EXPECT_EQ(changed, 2);
  list.EndUpdate();
  EXPECT_EQ(changed, 3);
  EXPECT_EQ(changing, 3);
  // SetText adds two lines but counts as one change, as it wraps its work in an update of its own.
  list.SetText("p\r\nq");
  EXPECT_EQ(changed, 4);
}

namespace {

// A list that records what reaches its virtual operations, as the system's own lists do.
class RecordingList : public TStringList {
public:
  std::vector<int> changedAt;  // the update depth at each call
  int loads = 0;
  std::vector<int> deleted;
  void Delete(int index) override { deleted.push_back(index); TStringList::Delete(index); }
  void LoadFromStream(TStream& stream) override { ++loads; TStringList::LoadFromStream(stream); }
protected:
  void Changed() override { changedAt.push_back(UpdateCount()); TStringList::Changed(); }
};

}  // namespace

TEST(StringList, VirtualOperationsReachSubclasses)
{
  TestRoot root;
  RecordingList list;
  list.SetText("a\r\nb\r\nc");
  // Every change reaches the override; only the one closing the update comes at depth 0.
  EXPECT_EQ(list.changedAt, (std::vector<int>{1, 1, 1, 0}));
  list.Move(0, 2);
  // Move takes the line out through the virtual Delete, so a subclass sees it as a deletion at the
  // old index.
  EXPECT_EQ(list.deleted, std::vector<int>{0});
  EXPECT_EQ(list.CommaText(), "b,c,a");
  WriteHostBytes(root.DriveC() + "/l.txt", "x\r\ny");
  list.LoadFromFile("C:\\l.txt");
  // LoadFromFile hands its data to LoadFromStream, so an override of that covers files too.
  EXPECT_EQ(list.loads, 1);
  EXPECT_EQ(list.CommaText(), "x,y");
}

TEST(StringList, AssignCopiesLinesAndObjects)
{
  TStringList a = ListOf({"x", "y"});
  a.SetObjects(1, IntToObj(7));
  TStringList b = ListOf({"old"});
  // With the cast, Assign has just the base type to go by and must find out at run time that the
  // source is a list of strings.
  b.Assign(static_cast<const TPersistent&>(a));
  EXPECT_EQ(b.CommaText(), "x,y");
  EXPECT_EQ(ObjToInt(b.Objects(1)), 7);
  // Adding a list to itself must stop after the first two lines; a loop that ran to the growing
  // Count would not end.
  b.AddStrings(b);
  EXPECT_EQ(b.CommaText(), "x,y,x,y");

  class Other : public TPersistent {} other;
  try {
    b.Assign(other);
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_NE(e.Message().find("Cannot assign"), AnsiString::npos) << e.Message();
  }
}

TEST(StringList, FilesHoldTheRawBytesOfText)
{
  TestRoot root;
  TStringList list = ListOf({"病院", "", "ソ表"});
  list.SaveToFile("C:\\out.txt");
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/out.txt"), "病院\r\n\r\nソ表\r\n");

  WriteHostBytes(root.DriveC() + "/in.txt", std::string("a\rb\nc\0junk", 10));
  TStringList in;
  in.LoadFromFile("C:\\IN.TXT");
  EXPECT_EQ(in.CommaText(), "a,b,c");

  try {
    in.LoadFromFile("C:\\missing.txt");
    FAIL() << "no exception";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file \"C:\\missing.txt\"");
  }
  // The open fails before the old lines are cleared, so they survive.
  EXPECT_EQ(in.CommaText(), "a,b,c");
}

TEST(StringList, StreamLoadingReadsFromThePosition)
{
  TMemoryStream stream;
  stream.SetBytes("skip\r\nx\r\ny");
  // The word skip and its CR LF take six bytes, so loading starts at x.
  stream.SetPosition(6);
  TStringList list;
  list.LoadFromStream(stream);
  EXPECT_EQ(list.CommaText(), "x,y");
  TMemoryStream out;
  list.SaveToStream(out);
  EXPECT_EQ(out.Bytes(), "x\r\ny\r\n");
}
