#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/HostPath.h"
#include "platform/text/DateTime.h"
#include "platform/text/Exceptions.h"
#include "support/Mutations.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

namespace {

const char* const kProfile =
    "; comment=not a key\r\n"
    "top=ignored before any section\r\n"
    "[General]\r\n"
    "  Name  =  Orva Player  \r\n"
    "Quoted=\"  padded  \"\r\n"
    "Half=\"open\r\n"
    "Number=42\r\n"
    "Hex=0x1F\r\n"
    "Junk=12abc\r\n"
    "name=second\r\n"
    "\r\n"
    "[ タイトル履歴 ]\r\n"
    "1=C:\\ソ表\\a.qvc\r\n"
    "Flag=1\r\n"
    "Float=2.5\r\n"
    "[general]\r\n"
    "Extra=hidden by the first General\r\n"
    "[Dates]\r\n"
    "Day=2003/02/10\r\n"
    "When=2003/02/10 9:05:07\r\n";

// Both classes must read a profile alike; the tests run over each.
class IniRead : public ::testing::TestWithParam<bool> {
protected:
  TestRoot root;
  std::unique_ptr<TCustomIniFile> Open()
  {
    WriteHostBytes(root.DriveC() + "/Orva/Play.ini", kProfile);
    if (GetParam())
      return std::make_unique<TMemIniFile>("C:\\Orva\\Play.ini");
    return std::make_unique<TIniFile>("C:\\Orva\\Play.ini");
  }
};

TEST_P(IniRead, ProfileRules)
{
  auto ini = Open();
  EXPECT_EQ(ini->ReadString("GENERAL", "name", "-"), "Orva Player");  // trimmed, case ignored
  EXPECT_EQ(ini->ReadString(" General ", " NAME ", "-"), "Orva Player");
  EXPECT_EQ(ini->ReadString("General", "Quoted", "-"), "  padded  ");  // quotes stripped
  EXPECT_EQ(ini->ReadString("General", "Half", "-"), "\"open");
  EXPECT_EQ(ini->ReadString("General", "Extra", "-"), "-");  // in the second [general]
  EXPECT_EQ(ini->ReadString("General", "top", "-"), "-");
  EXPECT_EQ(ini->ReadString("Missing", "Name", "def"), "def");
  EXPECT_EQ(ini->ReadString("タイトル履歴", "1", ""), "C:\\ソ表\\a.qvc");
  EXPECT_EQ(ini->ReadInteger("General", "Number", 0), 42);
  EXPECT_EQ(ini->ReadInteger("General", "Hex", 0), 31);
  EXPECT_EQ(ini->ReadInteger("General", "Junk", -7), -7);
  EXPECT_EQ(ini->ReadInteger("General", "Name", -1), -1);
  EXPECT_EQ(ini->ReadInteger("General", "Absent", 5), 5);
  EXPECT_TRUE(ini->ReadBool("タイトル履歴", "Flag", false));
  EXPECT_TRUE(ini->ReadBool("タイトル履歴", "Absent", true));
  EXPECT_FALSE(ini->ReadBool("General", "Junk", false));
  EXPECT_DOUBLE_EQ(ini->ReadFloat("タイトル履歴", "Float", 0), 2.5);
  EXPECT_DOUBLE_EQ(ini->ReadFloat("General", "Name", 1.25), 1.25);
  EXPECT_DOUBLE_EQ(ini->ReadDate("General", "Name", 3.0), 3.0);
  EXPECT_DOUBLE_EQ(ini->ReadDate("Dates", "Day", 0), EncodeDate(2003, 2, 10));
  EXPECT_DOUBLE_EQ(ini->ReadDateTime("Dates", "When", 0),
                   EncodeDateTime(2003, 2, 10, 9, 5, 7, 0));

  TStringList list;
  ini->ReadSections(list);
  EXPECT_EQ(list.CommaText(), "General,タイトル履歴,Dates");  // file order, the first of duplicates
  ini->ReadSection("general", list);
  EXPECT_EQ(list.CommaText(), "Name,Quoted,Half,Number,Hex,Junk");  // "name" again is a duplicate
  ini->ReadSectionValues("タイトル履歴", &list);
  EXPECT_EQ(list.Text(), "1=C:\\ソ表\\a.qvc\r\nFlag=1\r\nFloat=2.5\r\n");
  EXPECT_TRUE(ini->SectionExists("GENERAL"));
  EXPECT_FALSE(ini->SectionExists("Missing"));
  EXPECT_TRUE(ini->ValueExists("General", "HEX"));
  EXPECT_FALSE(ini->ValueExists("General", "Extra"));
}

TEST_P(IniRead, MissingFileReadsAsEmpty)
{
  std::unique_ptr<TCustomIniFile> ini;
  if (GetParam())
    ini = std::make_unique<TMemIniFile>("C:\\nowhere\\x.ini");
  else
    ini = std::make_unique<TIniFile>("C:\\nowhere\\x.ini");
  EXPECT_EQ(ini->ReadString("a", "b", "d"), "d");
  TStringList list;
  list.Add("old");
  ini->ReadSections(list);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_FALSE(HostFileExists(root.DriveC() + "/nowhere/x.ini"));
}

TEST_P(IniRead, EveryValueWrittenReadsBackAsItWas)
{
  auto ini = Open();
  struct Case {
    const char* value;
    const char* line;  // as the file holds it
  } cases[] = {
      {"\"quoted\"", "K=\"\"quoted\"\""},
      {"  padded  ", "K=\"  padded  \""},
      {"\"", "K=\""},  // one quote is no pair
      {"\"open", "K=\"open"},
      {"plain words", "K=plain words"},
      {"", "K="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ini->WriteString("Round", "K", c.value);
    ini->UpdateFile();
    EXPECT_EQ(ini->ReadString("Round", "K", "-"), c.value);
    TStringList file;
    file.LoadFromFile("C:\\Orva\\Play.ini");
    EXPECT_NE(file.IndexOf(c.line), -1);
  }
}

INSTANTIATE_TEST_SUITE_P(Both, IniRead, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Mem" : "File"; });

TEST(IniFile, EveryWriteRewritesTheFileKeepingOtherLines)
{
  TestRoot root;
  const std::string host = root.DriveC() + "/Orva/Play.ini";
  WriteHostBytes(host,
                 "; keep me\r\n"
                 "[A]\r\n"
                 "x = 1\r\n"
                 "; note\r\n"
                 "\r\n"
                 "[B]\r\n"
                 "y=2\r\n");
  TIniFile ini("C:\\Orva\\Play.ini");
  ini.WriteString("a", "X", "10");         // replaced in place
  ini.WriteString("A", "z", "3");          // after the section's last line that is not blank
  ini.WriteInteger("New", "n", -5);        // a new section at the end
  ini.WriteBool("B", "flag", true);
  EXPECT_EQ(ReadHostBytes(host),
            "; keep me\r\n"
            "[A]\r\n"
            "X=10\r\n"
            "; note\r\n"
            "z=3\r\n"
            "\r\n"
            "[B]\r\n"
            "y=2\r\n"
            "flag=1\r\n"
            "[New]\r\n"
            "n=-5\r\n");
  ini.DeleteKey("A", "x");
  ini.EraseSection("b");
  EXPECT_EQ(ReadHostBytes(host),
            "; keep me\r\n"
            "[A]\r\n"
            "; note\r\n"
            "z=3\r\n"
            "\r\n"
            "[New]\r\n"
            "n=-5\r\n");
  EXPECT_EQ(ini.ReadInteger("new", "N", 0), -5);
}

TEST(IniFile, AValueAlreadyThereIsNotSavedAgain)
{
  TestRoot root;
  const std::string host = root.DriveC() + "/Orva/Play.ini";
  WriteHostBytes(host, "[A]\r\nX=10\r\n");
  // Every save replaces the file by a new one, so the file's identity tells whether one happened.
  auto inode = [&] {
    struct stat st {};
    return ::stat(host.c_str(), &st) == 0 ? st.st_ino : ino_t(0);
  };
  const ino_t before = inode();
  TIniFile ini("C:\\Orva\\Play.ini");
  ini.WriteString("a", "x", "10");  // the line would change its spelling: saved
  EXPECT_NE(inode(), before);
  const ino_t saved = inode();
  ini.WriteString("A", "x", "10");
  ini.WriteInteger("A", "x", 10);
  EXPECT_EQ(inode(), saved);
  ini.WriteString("A", "x", "11");
  EXPECT_NE(inode(), saved);
  EXPECT_EQ(ReadHostBytes(host), "[A]\r\nx=11\r\n");
}

TEST(IniFile, WritingCreatesTheFolder)
{
  TestRoot root;
  TIniFile ini("C:\\Deep\\Er\\設定.ini");
  ini.WriteString("セクション", "キー", "値");
  ini.WriteFloat("S", "f", 0.1);
  ini.WriteDate("S", "d", EncodeDate(2003, 2, 10));
  EXPECT_EQ(ReadHostBytes(HostPath("C:\\Deep\\Er\\設定.ini")),
            "[セクション]\r\nキー=値\r\n[S]\r\nf=0.1\r\nd=2003/02/10\r\n");
}

TEST(MemIniFile, WritesOnlyOnUpdateFile)
{
  TestRoot root;
  const std::string host = root.DriveC() + "/m.ini";
  WriteHostBytes(host,
                 "lost=before any section\r\n"
                 "[One]\r\n"
                 "  a  =  1  \r\n"
                 "; comment\r\n"
                 "loose line\r\n"
                 "\r\n"
                 "[Two]\r\n"
                 "b=2\r\n");
  TMemIniFile ini("C:\\m.ini");
  ini.WriteString("ONE", "A", "x");
  ini.WriteString("One", "c", "3");
  ini.WriteString("Three", "d", "4");
  EXPECT_EQ(ReadHostBytes(host).substr(0, 4), "lost");  // not written yet

  TStringList lines;
  ini.GetStrings(lines);
  EXPECT_EQ(lines.Text(),
            "[One]\r\n"
            "A=x\r\n"
            "loose line\r\n"
            "c=3\r\n"
            "\r\n"
            "[Two]\r\n"
            "b=2\r\n"
            "\r\n"
            "[Three]\r\n"
            "d=4\r\n"
            "\r\n");
  ini.UpdateFile();
  EXPECT_EQ(ReadHostBytes(host), lines.Text());

  ini.EraseSection("two");
  ini.DeleteKey("one", "LOOSE LINE");  // not a key: nothing happens
  ini.DeleteKey("one", "a");
  ini.GetStrings(lines);
  EXPECT_EQ(lines.CommaText(), "[One],\"loose line\",c=3,,[Three],d=4,");

  TStringList in;
  in.SetText("[S]\r\nk = \"v\"\r\n");
  ini.SetStrings(in);
  EXPECT_EQ(ini.ReadString("s", "K", ""), "v");
  ini.Clear();
  EXPECT_EQ(ini.ReadString("s", "K", "none"), "none");

  ini.Rename("C:\\sub\\other.ini", false);
  ini.WriteString("x", "y", "z");
  ini.UpdateFile();  // creates the folder
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/sub/other.ini"), "[x]\r\ny=z\r\n\r\n");
  ini.Rename("C:\\m.ini", true);
  EXPECT_EQ(ini.ReadString("Two", "b", ""), "2");
}

TEST(MemIniFile, ReadsAfterEachWriteSeeTheFileAsItNowStands)
{
  TestRoot root;
  TMemIniFile ini("C:\\none.ini");
  TStringList in;
  in.SetText("[A]\r\nk=1\r\n[B]\r\nx=1\r\n[a]\r\nk=hidden\r\nq=hidden\r\n");
  ini.SetStrings(in);
  TStringList list;
  auto keys = [&](const char* section) {
    ini.ReadSection(section, list);
    return list.CommaText();
  };
  auto sections = [&] {
    ini.ReadSections(list);
    return list.CommaText();
  };
  EXPECT_EQ("1", ini.ReadString("a", "K", "-"));
  EXPECT_EQ("-", ini.ReadString("A", "q", "-"));  // only in the second [a]
  // A key added to a section that is not the last moves every line after it.
  ini.WriteString("A", "m", "2");
  EXPECT_EQ("2", ini.ReadString("a", "M", "-"));
  EXPECT_EQ("1", ini.ReadString("b", "X", "-"));
  EXPECT_EQ("k,m", keys("A"));
  // Rewritten in place, the key takes the spelling it was written with.
  ini.WriteString("a", "K", "3");
  EXPECT_EQ("K,m", keys("a"));
  EXPECT_EQ("3", ini.ReadString("A", "k", "-"));
  // A new section, and keys added to the last section, are found at once.
  ini.WriteString("C", "c", "5");
  ini.WriteString("c", "d", "6");
  ini.WriteString("C", "C", "7");
  EXPECT_EQ("6", ini.ReadString("C", "D", "-"));
  EXPECT_EQ("7", ini.ReadString("C", "c", "-"));
  EXPECT_EQ("C,d", keys("C"));
  EXPECT_EQ("A,B,C", sections());
  // A section name holding the closing bracket reads back whole, as the file it makes does.
  ini.WriteString("x]y", "w", "8");
  EXPECT_EQ("8", ini.ReadString("x]y", "w", "-"));
  EXPECT_EQ("-", ini.ReadString("x", "w", "-"));
  EXPECT_EQ("A,B,C,x]y", sections());
  // Erasing and deleting move lines too.
  ini.EraseSection("b");
  ini.DeleteKey("A", "k");
  EXPECT_EQ("m", keys("A"));
  EXPECT_EQ("-", ini.ReadString("B", "x", "-"));
  EXPECT_EQ("6", ini.ReadString("C", "d", "-"));
  EXPECT_EQ("A,C,x]y", sections());
  ini.Clear();
  EXPECT_EQ("", sections());
  ini.WriteString("n", "k", "v");
  EXPECT_EQ("v", ini.ReadString("N", "K", "-"));
}

// The learner's viewed marks of a disc are one section with a key per title and mode, and the
// reading history one section per reading: both are read whole, and a key is found at once. Files
// of 256,000 marks and of 128,000 readings read in a fraction of a second; going through the file
// once per key would take minutes, far past the hang bound.
TEST(IniFile, ReadingTakesTimeInStepWithTheFile)
{
  TestRoot root;
  auto oneSection = [](int n) {
    AnsiString text = "[umListen]\r\n";
    for (int i = 0; i < n; ++i)
      text += "title" + std::to_string(i) + ".qvc[umListen]=2024/01/01\r\n";
    return text;
  };
  auto manySections = [](int n) {
    AnsiString text;
    for (int i = 0; i < n; ++i)
      text += "[" + std::to_string(i) + "]\r\nUser=u" + std::to_string(i) + "\r\nVCD=d\r\nTitle=t\r\n";
    return text;
  };
  const int marks = 256000, readings = 128000;
  const std::string one = oneSection(marks), many = manySections(readings);
  WriteHostBytes(root.DriveC() + "/one.ini", one);
  WriteHostBytes(root.DriveC() + "/many.ini", many);
  {
    RunBounds run;
    run.Start();
    TIniFile ini("C:\\one.ini");
    TStringList values;
    ini.ReadSectionValues("umListen", values);
    EXPECT_EQ(marks, values.Count());
    EXPECT_TRUE(run.Within(one.size(), 64, 0)) << run.Ms() << " ms";
  }
  {
    RunBounds run;
    run.Start();
    TMemIniFile ini("C:\\many.ini");
    TStringList sections;
    ini.ReadSections(sections);
    int found = 0;
    for (int i = 0; i < sections.Count(); ++i)
      found += ini.ReadString(sections[i], "User", "") == "u" + sections[i] &&
               ini.ReadString(sections[i], "Title", "") == "t";
    EXPECT_EQ(readings, found);
    EXPECT_TRUE(run.Within(many.size(), 64, 0)) << run.Ms() << " ms";
  }
}

TEST(FileText, FailedSavesLeaveNoDebris)
{
  TestRoot root;
  TStringList list;
  list.Add("x");
  EXPECT_THROW(list.SaveToFile("C:\\no\\such\\f.txt"), EFCreateError);  // no folder is made
  EXPECT_FALSE(HostFileExists(root.DriveC() + "/no"));
  list.SaveToFile("C:\\f.txt");
  list.Add("y");
  list.SaveToFile("C:\\F.TXT");  // replaces the file under its own spelling
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/f.txt"), "x\r\ny\r\n");
  EXPECT_FALSE(HostFileExists(root.DriveC() + "/F.TXT"));
}

}  // namespace
