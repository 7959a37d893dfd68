/*
 * Reads and edits sections of "name=value" lines held in a string list, and checks when the edited
 * list goes back to its compressed file. Lookups and writes work on the lines in memory;
 * SaveAndFree writes them out and ends the object, so tests that save create it with new. A second
 * class offers the same kind of file through ini-style access.
 */
#include "foundation/data/DataFile.h"

#include "foundation/messages/PlainMessage.h"
#include "platform/fs/FileSys.h"
#include "support/TestDrives.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DataFiles : public ::testing::Test {
protected:
  void SetUp() override
  {
    old_ = SetPlainMessageHook([this](const AnsiString& text) { messages.push_back(text); });
  }
  void TearDown() override { SetPlainMessageHook(old_); }

  TestRoot root;
  std::vector<AnsiString> messages;

private:
  TPlainMessageHook old_;
};

std::vector<AnsiString> DataLines(const TStringList& l)
{
  std::vector<AnsiString> v;
  for (int i = 0; i < l.Count(); ++i)
    v.push_back(l[i]);
  return v;
}

void SetLines(TStringList& l, const std::vector<AnsiString>& lines)
{
  l.Clear();
  for (const AnsiString& s : lines)
    l.Add(s);
}

// Sections as a disc description holds them, with the oddities the lookups must get right.
const std::vector<AnsiString> kSample = {
  "[Disc]",
  "Name=英会話",
  "Count=12",
  "Bad=12a",
  "Key=first",
  "key=second",
  "",
  "[Tracks]",
  "note without equals",
  "1=intro.wav",
  "Empty=",
  "[disc]",
  "Name=shadowed",
  "Late=x",
};

TEST_F(DataFiles, ReadsFromTheFirstMatchingSection)
{
  TDataFile df("C:\\x.dat");
  SetLines(df, kSample);
  EXPECT_EQ(df.ReadString("DISC", "name", "-"), "英会話");
  EXPECT_EQ(df.ReadString("Disc", "Key", "-"), "first");        // first of two, names without case
  EXPECT_EQ(df.ReadString("Disc", "Late", "-"), "-");           // only in the second [disc]
  EXPECT_EQ(df.ReadString("Tracks", "Empty", "-"), "");
  EXPECT_EQ(df.ReadString("Tracks", "1", "-"), "intro.wav");
  EXPECT_EQ(df.ReadString(" Disc", "Name", "-"), "-");          // blanks are not trimmed
  EXPECT_EQ(df.ReadString("None", "Name", "-"), "-");
  EXPECT_EQ(df.ReadInteger("Disc", "Count", -1), 12);
  // "12a" is not a number as a whole, so the default is returned and the leading 12 is not used.
  EXPECT_EQ(df.ReadInteger("Disc", "Bad", -1), -1);
  EXPECT_EQ(df.ReadInteger("Disc", "Missing", 7), 7);
  // DataLines without "=" (the empty one included) have no name: an empty name matches nothing.
  EXPECT_EQ(df.ReadString("Tracks", "", "-"), "-");
  EXPECT_EQ(df.ReadString("Disc", "", "-"), "-");

  TStringList list;
  list.Add("gone");
  df.ReadSection("Disc", list);
  // The blank line before [Tracks] belongs to the section but is left out, and both spellings of
  // the repeated key are kept. The old entry "gone" shows that the target list is cleared first.
  EXPECT_EQ(DataLines(list), (std::vector<AnsiString>{"Name=英会話", "Count=12", "Bad=12a", "Key=first", "key=second"}));
  df.ReadSectionValues("Tracks", list);
  // Lines with "=" give the part after it, possibly empty, while a line without "=" is taken over
  // whole.
  EXPECT_EQ(DataLines(list), (std::vector<AnsiString>{"note without equals", "intro.wav", ""}));
  df.ReadSection("None", list);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(DataFiles, WriteStringRules)
{
  // One row for each write into a fresh copy of kSample. The result is the index of the line
  // written, or -1 when nothing was written or a line was deleted.
  struct Case {
    const char* what;
    AnsiString section, name, value;
    int result;                       // -3: the section and key appended at the end
    std::vector<AnsiString> changed;  // lines after the write; empty: unchanged
  };
  // Builds the expected lines: removes some at an index, then inserts others there. With remove 1
  // that is a replacement, with 0 an insertion, and with an empty insert list a deletion.
  auto sampleWith = [](int at, const std::vector<AnsiString>& insert, int remove = 0) {
    std::vector<AnsiString> v = kSample;
    v.erase(v.begin() + at, v.begin() + at + remove);
    v.insert(v.begin() + at, insert.begin(), insert.end());
    return v;
  };
  const Case cases[] = {
    {"replace in place", "Disc", "Name", "新", 1, sampleWith(1, {"Name=新"}, 1)},
    {"same line in other case", "Disc", "name", "英会話", -1, {}},
    {"same line but with other letters", "Disc", "Key", "FIRST", -1, {}},
    {"first of two names", "Disc", "key", "k", 5, sampleWith(5, {"key=k"}, 1)},
    {"new key before the next header, after the blank", "Disc", "New", "1", 7, sampleWith(7, {"New=1"})},
    {"new section at the end", "Added", "A", "1", -3, {}},
    {"delete", "Disc", "Count", "", -1, sampleWith(2, {}, 1)},
    {"delete absent key, present later", "Disc", "Late", "", -1, {}},
    {"delete in absent section", "None", "A", "", -1, {}},
    {"empty name leaves a line without \"=\"", "Tracks", "", "", -1, {}},
    {"empty name leaves the empty line", "Disc", "", "", -1, {}},
    {"empty name adds its line", "Tracks", "", "v", 11, sampleWith(11, {"=v"})},
  };
  for (const Case& c : cases) {
    TDataFile df("C:\\x.dat");
    SetLines(df, kSample);
    const int result = df.WriteString(c.section, c.name, c.value);
    std::vector<AnsiString> want = c.changed.empty() ? kSample : c.changed;
    int wantResult = c.result;
    if (c.result == -3) {
      want = kSample;
      want.push_back("[Added]");
      want.push_back("A=1");
      // The header lands at index 14, right after the 14 sample lines, and the key at 15, which is
      // the size plus 1.
      wantResult = static_cast<int>(kSample.size()) + 1;
    }
    EXPECT_EQ(result, wantResult) << c.what;
    EXPECT_EQ(DataLines(df), want) << c.what;
  }
}

// In the [Files] section of VCD.INI a name may occur repeatedly: a different value adds a line,
// and an empty value adds "b=" where it would delete elsewhere. An identical line is still not
// added twice.
TEST_F(DataFiles, VcdFileListKeepsRepeatedNames)
{
  TDataFile df("C:\\vcd\\disc1\\VCD.INI");
  SetLines(df, {"[Files]", "a=1", "[Other]", "x=1"});
  EXPECT_EQ(df.WriteString("files", "a", "2"), 2);
  EXPECT_EQ(df.WriteString("files", "a", "2"), -1);  // the same line again
  EXPECT_EQ(df.WriteString("files", "b", ""), 3);   // an empty value adds the bare name
  EXPECT_EQ(df.WriteString("Other", "x", "2"), 5);   // other sections replace as usual
  EXPECT_EQ(DataLines(df), (std::vector<AnsiString>{"[Files]", "a=1", "a=2", "b=", "[Other]", "x=2"}));
}

TEST_F(DataFiles, WriteIntegerEraseAndWriteSection)
{
  TDataFile df("C:\\x.dat");
  SetLines(df, {"[A]", "n=1", "[B]", "m=2", "[C]"});
  EXPECT_EQ(df.WriteInteger("A", "n", -42), 1);
  EXPECT_EQ(df.ReadString("A", "n", ""), "-42");

  TStringList list;
  list.Add("p=1");
  list.Add("");
  // The old section is removed and the new one goes to the end of the file, so [A] moves behind
  // [C] and n is gone.
  df.WriteSection("A", list);
  EXPECT_EQ(DataLines(df), (std::vector<AnsiString>{"[B]", "m=2", "[C]", "[A]", "p=1", ""}));
  df.EraseSection("B");
  df.EraseSection("None");
  // An empty list still leaves the header, whereas erasing an absent section changes nothing.
  df.WriteSection("E", TStringList());
  EXPECT_EQ(DataLines(df), (std::vector<AnsiString>{"[C]", "[A]", "p=1", "", "[E]"}));
  EXPECT_EQ(df.WriteString("E", "z", "1"), 5);  // a new key of the last section ends the file
  // The new key goes right before the next header, so it pushes [A] and everything after it down
  // by one.
  EXPECT_EQ(df.WriteString("C", "y", "1"), 1);
  EXPECT_EQ(DataLines(df), (std::vector<AnsiString>{"[C]", "y=1", "[A]", "p=1", "", "[E]", "z=1"}));
}

TEST_F(DataFiles, SaveAndFreeWritesBackOnlyWhereAllowed)
{
  TestDrives drives(root);
  const std::string cd = drives.AddCdrom('Q', "Quodisc", 77);
  WriteHostBytes(cd + "/d.dat", "cd bytes");

  TDataFile* df = new TDataFile("C:\\data\\d.dat");  // missing: empty, no message
  EXPECT_EQ(df->Count(), 0);
  df->WriteString("S", "k", "v");
  df->SaveAndFree();
  TDataFile* back = new TDataFile("C:\\data\\d.dat");
  EXPECT_EQ(DataLines(*back), (std::vector<AnsiString>{"[S]", "k=v"}));
  back->WriteString("S", "k", "changed");
  // With NoSave set the change is dropped, and the file still holds "v" when read again.
  back->NoSave = true;
  back->SaveAndFree();
  TDataFile check("C:\\data\\d.dat");
  EXPECT_EQ(check.ReadString("S", "k", ""), "v");

  // The edit on the CD is discarded without an attempt that shows a message. The lower-case drive
  // letter must be recognised as well.
  TDataFile* onCd = new TDataFile("q:\\d.dat");  // undecodable: empty
  onCd->WriteString("S", "k", "v");
  onCd->SaveAndFree();
  EXPECT_EQ(ReadHostBytes(cd + "/d.dat"), "cd bytes");
  EXPECT_TRUE(messages.empty());
}

TEST_F(DataFiles, UndecodableFileIsReplacedOnSave)
{
  WriteHostBytes(root.DriveC() + "/p.dat", "[S]\r\nk=v\r\n");  // plain text is not read
  TDataFile* df = new TDataFile("C:\\p.dat");
  EXPECT_EQ(df->ReadString("S", "k", "-"), "-");
  df->WriteString("S", "k", "w");
  df->SaveAndFree();
  // The new file starts with the signature of the compressed format. The earlier plain text is
  // lost, since it was treated as an empty list.
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/p.dat").substr(0, 4), "BDC1");
}

TEST_F(DataFiles, CompressIniFileMakesTheFileAndReadsThroughTheIniFile)
{
  {
    // Opening a missing file creates it, folders included, at the same 33 bytes as a saved empty
    // list.
    TCompressIniFile ini("C:\\users\\taro\\history.dat");
    EXPECT_EQ(ini.Count(), 0);
  }
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/users/taro/history.dat").size(), 33u);

  TCompressStringList lines;
  SetLines(lines, {"[T1]", "Read = 3", "[T2]", "Read=5", "; note", "[T3]", "X=1"});
  ASSERT_EQ(lines.SaveToFile("C:\\h.dat"), 0);
  TCompressIniFile ini("C:\\h.dat");
  TStringList sections;
  ini.ReadSections(sections);
  EXPECT_EQ(DataLines(sections), (std::vector<AnsiString>{"T1", "T2", "T3"}));
  // Blanks around the name and value are ignored here, unlike in TDataFile, so "Read = 3" is found
  // as read.
  EXPECT_EQ(ini.ReadString("t1", "read", "-"), "3");
  ini.EraseSection("T2");
  // The lines are rebuilt from the parsed sections: "Read = 3" loses its blanks, a blank line
  // follows each section, and the note goes away with T2.
  EXPECT_EQ(DataLines(ini), (std::vector<AnsiString>{"[T1]", "Read=3", "", "[T3]", "X=1", ""}));
  EXPECT_TRUE(messages.empty());
}

}  // namespace
