// A Quodisc installed as virtual CDs on the hard disk, and a virtual CD cut out with the ticked
// titles.
#include "mainwindow/PlayU.h"

#include "foundation/data/Compress.h"
#include "foundation/data/Consts.h"
#include "foundation/data/DataFile.h"
#include "foundation/text/Strings.h"
#include "mainwindow/discmenu/DiscCopies.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/Random.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestDrives.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/CompressedLines.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace disccopies_test {

namespace fs = std::filesystem;

// Returns a section's lines in file order, with repeated keys kept. That matters for [files],
// where a line's position is the media number and the text before "=" may occur twice.
std::vector<std::string> Lines(const AnsiString& dataFile, const AnsiString& section)
{
  TDataFile file(dataFile);
  file.NoSave = true;
  TStringList lines;
  file.ReadSection(section, lines);
  std::vector<std::string> out;
  for (int i = 0; i < lines.Count(); ++i)
    out.push_back(lines[i]);
  return out;
}

// Fixture for installing a Quodisc. Files go through Stage, then Burn puts them in drive D:, then
// SelectQuodisc makes the form and picks that drive. The order counts: the drive list is read
// while the form is being made, so a disc burnt later would not be in it. Dialogs are answered by
// a ModalResponder that each test fills in advance, in the order the dialogs appear.
class DiscCopiesTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // freeBytes_ is read at each call, so a test can change the free space between two installs on
    // the same form. The root asked about is kept in probed_.
    previousProbe_ = SetFreeSpaceProbe([this](const AnsiString& root, double& free) {
      probed_ = root;
      free = freeBytes_;
      return true;
    });
  }
  void TearDown() override
  {
    SetFreeSpaceProbe(previousProbe_);
    // The form holds pointers to monitor_ and windows_, so it is freed here, before the members
    // are destroyed. The null check covers a test that never made a form.
    if (Form1) {
      Form1->Free();
      Form1 = nullptr;
    }
  }

  // The fakes are attached before AfterConstruction, so that start-up already runs against them.
  // The drives are read last.
  TForm1& Create()
  {
    Form1 = new TForm1(nullptr);
    Form1->Monitor = &monitor_;
    Form1->Windows = &windows_;
    Form1->AfterConstruction();
    Form1->ReopenLastTitle = false;
    Form1->mpGetCDDataExecute(nullptr);
    return *Form1;
  }

  // Has to run before the form is made for the code to be there from its start.
  static void SetUserCode(const AnsiString& code)
  {
    ForceDirectories(DataDir());
    TIniFile ini(DataDir() + "Play.ini");
    ini.WriteString("system", "usercode", code);
  }

  // Files made on C: in a staging folder, then burnt onto the Quodisc in D:.
  static void Stage(const AnsiString& relative, const std::vector<std::string>& lines,
                    bool compressed = true)
  {
    const AnsiString file = "C:\\stage\\" + relative;
    ForceDirectories(ExtractFilePath(file));
    // Compressed files go through TDataFile and the others through TStringList, which ends each
    // line with CR LF. "RIFF" therefore becomes six bytes, a length the tests on bytes and free
    // space rely on.
    if (compressed) {
      TDataFile* f = new TDataFile(file);
      for (const std::string& l : lines)
        f->Add(l);
      // Saves and also deletes the object, so f must not be used or deleted afterwards.
      f->SaveAndFree();
    } else {
      TStringList f;
      for (const std::string& l : lines)
        f.Add(l);
      f.SaveToFile(file);
    }
  }
  // Moves the staged tree onto the disc; with the staging folder gone, an install can find its
  // sources on D: alone. A VirtualCD folder must have been staged, because setting its time throws
  // when the path is missing.
  void Burn()
  {
    const std::string disc = drives_.AddCdrom('D', "Quodisc", 3);
    fs::copy(HostPath("C:\\stage"), disc, fs::copy_options::recursive);
    fs::remove_all(HostPath("C:\\stage"));
    // The disc's "VirtualCD" was written at a known time: 2025-04-02 09:08:07 local.
    std::tm t{};
    // Years count from 1900 and months from 0, so 125 and 3 mean April 2025. The -1 below leaves
    // it to mktime to decide on summer time.
    t.tm_year = 125, t.tm_mon = 3, t.tm_mday = 2, t.tm_hour = 9, t.tm_min = 8, t.tm_sec = 7;
    t.tm_isdst = -1;
    const auto when = std::chrono::system_clock::from_time_t(std::mktime(&t));
    // The file clock may have another epoch than the system clock, so the time is carried over as
    // a distance from now.
    fs::last_write_time(disc + "/VirtualCD", fs::file_time_type::clock::now() +
                                                 (when - std::chrono::system_clock::now()));
  }
  // Checks the entry's text before selecting it, so that a changed drive order fails here and not
  // in some later step of the install.
  TForm1& SelectQuodisc()
  {
    TForm1& f = Create();
    EXPECT_EQ("D：--Quodisc--", f.cbCDDrives->Items()->Strings(1));
    f.cbCDDrives->SetItemIndex(1);
    return f;
  }
  // Predicts the name of the media folder an install will make: the time of VirtualCD, two random
  // letters, and the number of media files. With two files it reads 20250402090807, two letters,
  // 2. Call it just before the install, since any random draw in between would change the letters.
  static AnsiString ExpectedStamp(int seed, int entries)
  {
    SetRandSeed(seed);
    AnsiString letters;
    letters += static_cast<char>('A' + Random(26));
    letters += static_cast<char>('A' + Random(26));
    // Drawing the letters used up the sequence; seeding again lets the install draw the same two.
    SetRandSeed(seed);
    return "20250402090807" + letters + std::to_string(entries);
  }
  // Answers an input box with the given name. The text is captured by copy because the handler
  // runs long after this function has returned.
  static ModalResponder::Handler Name(const AnsiString& text)
  {
    return [text](FormDriver& form) {
      form.SetText("Edit", text);
      form.Click("OK");
      return mrNone;
    };
  }

  // Must stay ahead of drives_, which is constructed from it.
  TestRoot root_;
  TestDrives drives_{root_};
  TVirtualClock clock_;
  SimMediaScope sim_;
  TFakeMonitor monitor_;
  TFakeWindowFactory windows_;
  TFreeSpaceProbe previousProbe_;
  // Large enough that tests not concerned with space get no question about it.
  double freeBytes_ = 1e12;
  AnsiString probed_;
};

const char* const kRedirect =
    "<html><head><meta http-equiv=\"refresh\" content=\"0; url=../../links/index.html\"></head>"
    "</html>\r\n";

// A single virtual CD loses its own folder level: what was in VirtualCD\Lesson ends up directly in
// vcd\Mine. Its media move to a stamped folder, and both vcd.ini and the links are rewritten to
// match.
TEST_F(DiscCopiesTest, ADiscWithOneVirtualCdInstallsItsContentsUnderTheNameGiven)
{
  // Covers both ways of naming media: "..\talk.wav" starts from the Lesson folder and
  // "VirtualCD\song.wav" from the disc's root. "nil" is an entry without a file and has to keep
  // its place.
  Stage("VirtualCD\\Lesson\\vcd.ini", {"[system]", "code=Q-1", "title=x", "[files]",
                                       "1000=..\\talk.wav", "1000=VirtualCD\\song.wav", "5=nil"});
  Stage("VirtualCD\\Lesson\\vcd.html", {"<html></html>"}, false);
  Stage("VirtualCD\\talk.wav", {"RIFF"}, false);
  Stage("VirtualCD\\song.wav", {"RIFF"}, false);
  Stage("links\\a.qvl", {"[link]", "openorva=DriveState=--Quodisc--,CDName=\\VirtualCD\\Lesson,"
                                   "VolSerialNum=Q-1"});
  Burn();
  // Occupies the first name tried below, so that it is refused.
  ForceDirectories(ExeDir() + "vcd\\Taken");
  TForm1& f = SelectQuodisc();
  // Two, not three: the nil entry has no file and is not counted.
  const AnsiString stamp = ExpectedStamp(77, 2);

  ModalResponder responder;
  // Three names are tried. "Taken" exists already, "My:Lesson" holds a character a folder name
  // cannot have, and "Mine" is accepted. After each refusal the input box comes back.
  responder.ExpectClick("TMessageForm", "Yes")
      .Expect("TInputQueryForm",
              [](FormDriver& form) {
                EXPECT_EQ("Lesson", form.Text("Edit"));
                form.SetText("Edit", "Taken");
                form.Click("OK");
                return mrNone;
              })
      .ExpectClick("TMessageForm", "OK")
      .Expect("TInputQueryForm", Name("My:Lesson"))
      .ExpectClick("", "OK")
      .Expect("TInputQueryForm", Name("Mine"))
      .ExpectClick("TMessageForm", "OK");
  f.acMediaToVCDExecute(nullptr);
  const std::vector<AnsiString> messages = responder.Messages();
  // Each input box counts among the forms seen, without a message.
  ASSERT_EQ(7u, messages.size());
  // Index 2 follows the opening question and the first input box; index 6 is the closing message.
  EXPECT_EQ("< Taken > は、既に使われています、変えてください", messages[2]);
  EXPECT_EQ(
      "< Lesson > をインストールしました\r\n\r\n------- * ------- * ------- * ------- * -------"
      "\r\n\r\nＶＣＤの場所を変更するには「ＣＤビューアー」を利用します",
      messages[6]);
  // Space is asked for on the drive that receives the copy, not on the disc's.
  EXPECT_EQ("C:\\", probed_);

  const AnsiString dest = ExeDir() + "vcd\\Mine\\";
  EXPECT_TRUE(FileExists(dest + "vcd.html"));
  EXPECT_FALSE(DirectoryExists(dest + "Lesson"));
  // Keys, order and the nil line survive, so media numbers in existing titles still point at the
  // right entries.
  EXPECT_EQ((std::vector<std::string>{"1000=media\\" + stamp + "\\talk.wav",
                                      "1000=media\\" + stamp + "\\song.wav", "5=nil"}),
            Lines(dest + "vcd.ini", "files"));
  // The code is kept while "title=x" is dropped.
  EXPECT_EQ((std::vector<std::string>{"code=Q-1"}), Lines(dest + "vcd.ini", "system"));
  EXPECT_TRUE(FileExists(ExeDir() + "media\\" + stamp + "\\talk.wav"));
  EXPECT_TRUE(FileExists(ExeDir() + "media\\" + stamp + "\\song.wav"));
  // The disc's links come along, rewritten for the installed disc.
  const AnsiString link = dest + "links\\a.qvl";
  TDataFile linkFile(link);
  linkFile.NoSave = true;
  const AnsiString openorva = linkFile.ReadString("link", "openorva", "");
  EXPECT_EQ("--Virtual CD--", GetCommaTextValue(openorva, "DriveState"));
  // The whole of \VirtualCD\Lesson is replaced by the one folder name; the serial number stays as
  // it was.
  EXPECT_EQ("\\Mine", GetCommaTextValue(openorva, "CDName"));
  EXPECT_EQ("Q-1", GetCommaTextValue(openorva, "VolSerialNum"));
  // The disc brought no index page for its links, so the install writes one.
  EXPECT_EQ(kRedirect, ReadHostBytes(HostPath(dest + "links\\index.html")));
  // The program's drive is selected again.
  EXPECT_EQ('C', f.CurrentDrive);
}

// A media folder an earlier install made under the stamp this one draws first is left to it: the
// new disc's media go into a folder of their own, and the earlier files stay.
TEST_F(DiscCopiesTest, AMediaFolderOfAnEarlierInstallIsNeverShared)
{
  Stage("VirtualCD\\Lesson\\vcd.ini",
        {"[system]", "code=Q-1", "title=x", "[files]", "1000=..\\talk.wav"});
  Stage("VirtualCD\\talk.wav", {"RIFF"}, false);
  Burn();
  TForm1& f = SelectQuodisc();
  // Leaves the generator seeded so that the install's first draw gives exactly this name. The
  // folder made below then collides with it.
  const AnsiString taken = ExpectedStamp(77, 1);
  ASSERT_TRUE(ForceDirectories(ExeDir() + "media\\" + taken));
  ASSERT_TRUE(WriteFileAtomic(ExeDir() + "media\\" + taken + "\\talk.wav", "earlier"));

  ModalResponder responder;
  responder.ExpectClick("TMessageForm", "Yes")
      .Expect("TInputQueryForm", Name("Mine"))
      .ExpectClick("TMessageForm", "OK");
  f.acMediaToVCDExecute(nullptr);
  // Every prepared answer was used: the collision is settled without a further question to the
  // user.
  EXPECT_EQ(0, responder.Pending());
  const std::vector<std::string> files = Lines(ExeDir() + "vcd\\Mine\\vcd.ini", "files");
  ASSERT_EQ(1u, files.size());
  EXPECT_NE("1000=media\\" + taken + "\\talk.wav", files[0]);
  // Skips the five characters of "1000=" to leave the path relative to the program's folder.
  const std::string stored = files[0].substr(5);
  EXPECT_EQ("RIFF\r\n", ReadHostBytes(HostPath(ExeDir() + stored.c_str())));
  // The earlier file has the same name as the new one, so a shared folder would have overwritten
  // it.
  EXPECT_EQ("earlier", ReadHostBytes(HostPath(ExeDir() + "media\\" + taken + "\\talk.wav")));
}

// With several virtual CDs the folder level stays: each disc becomes a sub-folder of the set's
// folder, and the links common to all are placed beside them.
TEST_F(DiscCopiesTest, ADiscSetOfThreeInstallsThreeFoldersUnderTheSetTitle)
{
  for (const char* disc : {"One", "Two", "Three"})
    Stage(AnsiString("VirtualCD\\") + disc + "\\vcd.ini",
          {"[system]", "[files]", std::string("100=VirtualCD\\") + disc + ".wav"});
  // Gives one disc a links page of its own, to show that the generated redirect does not replace
  // it.
  Stage("VirtualCD\\Two\\links\\index.html", {"<html>own</html>"}, false);
  for (const char* media : {"One.wav", "Two.wav", "Three.wav"})
    Stage(AnsiString("VirtualCD\\") + media, {"RIFF"}, false);
  // Supplies the name the input box proposes; the install accepts it unchanged.
  Stage("system\\orvastart.ini", {"[system]", "title=Set"}, false);
  Stage("links\\sub\\b.qvl",
        {"[x]", "openorva=DriveState=--Quodisc--,CDName=\\VirtualCD\\Two,VolSerialNum=T"});
  Burn();
  // Set before SelectQuodisc makes the form; the discs have no code, so this one is used for them.
  SetUserCode("pupil");
  TForm1& f = SelectQuodisc();
  ModalResponder responder;
  responder.ExpectClick("TMessageForm", "Yes")
      .Expect("TInputQueryForm",
              [](FormDriver& form) {
                EXPECT_EQ("Set", form.Text("Edit"));
                form.Click("OK");
                return mrNone;
              })
      .ExpectClick("TMessageForm", "OK");
  f.acMediaToVCDExecute(nullptr);
  ASSERT_EQ(3u, responder.Messages().size());
  // Just the end of the text is compared, which leaves open the disc named in front of the count
  // of three.
  EXPECT_NE(AnsiString::npos, responder.Messages()[2].find(" > はじめ 3 本をインストールしました"));
  const AnsiString dest = ExeDir() + "vcd\\Set\\";
  for (const char* disc : {"One", "Two", "Three"}) {
    SCOPED_TRACE(disc);
    // A disc without a code gets the user's.
    EXPECT_EQ((std::vector<std::string>{"code=pupil-Nocode"}),
              Lines(dest + disc + "\\vcd.ini", "system"));
    const AnsiString page = dest + disc + "\\links\\index.html";
    if (AnsiString(disc) == "Two")
      EXPECT_EQ("<html>own</html>\r\n", ReadHostBytes(HostPath(page)));
    else
      EXPECT_EQ(kRedirect, ReadHostBytes(HostPath(page)));
  }
  TDataFile link(dest + "links\\sub\\b.qvl");
  link.NoSave = true;
  // \VirtualCD\Two becomes \Set\Two: the set's folder replaces the root and the disc's own name
  // remains.
  EXPECT_EQ("\\Set\\Two", GetCommaTextValue(link.ReadString("x", "openorva", ""), "CDName"));
}

// Tries the limits one byte at a time. Below the size the install stops, from the size up to one
// byte short of double it asks first, and an answer of No leaves no folder behind.
TEST_F(DiscCopiesTest, FreeSpaceBelowTheSizeStopsAndBelowTwiceTheSizeAsks)
{
  Stage("VirtualCD\\vcd.ini", {"[system]", "code=Q", "[files]", "9=VirtualCD\\a.wav"});
  Stage("VirtualCD\\a.wav", {std::string(5000, 'x')}, false);
  Burn();
  // The media file is 5000 characters plus CR LF. The vcd.ini is stored compressed, so its length
  // is read from the disc instead of being worked out from its text.
  const double size =
      5002 + static_cast<double>(ReadHostBytes(HostPath("D:\\VirtualCD\\vcd.ini")).size());
  TForm1& f = SelectQuodisc();
  // The two dialogs that come before the space check in all three runs.
  const auto start = [](ModalResponder& r) {
    r.ExpectClick("TMessageForm", "Yes").Expect("TInputQueryForm", Name("Disc"));
  };
  {
    // One byte too few: the message can merely be acknowledged, and nothing is created.
    freeBytes_ = size - 1;
    ModalResponder responder;
    start(responder);
    responder.ExpectClick("TMessageForm", "OK");
    f.acMediaToVCDExecute(nullptr);
    EXPECT_EQ("容量が不足しています。インストールできません", responder.Messages().back());
    EXPECT_FALSE(DirectoryExists(ExeDir() + "vcd\\Disc"));
  }
  {
    // Exactly enough is not refused but needs the user's consent.
    freeBytes_ = size;
    ModalResponder responder;
    start(responder);
    responder.ExpectClick("TMessageForm", "No");
    f.acMediaToVCDExecute(nullptr);
    EXPECT_EQ("容量がぎりぎりです。かまわずインストールしますか？", responder.Messages().back());
    EXPECT_FALSE(DirectoryExists(ExeDir() + "vcd\\Disc"));
  }
  {
    // Still one byte short of double, so the question comes again; this time Yes lets the install
    // go through.
    freeBytes_ = 2 * size - 1;
    ModalResponder responder;
    start(responder);
    responder.ExpectClick("TMessageForm", "Yes").ExpectClick("TMessageForm", "OK");
    f.acMediaToVCDExecute(nullptr);
    EXPECT_TRUE(FileExists(ExeDir() + "vcd\\Disc\\vcd.ini"));
  }
}

// No disc is burnt, so the refusal is the first dialog and neither a question nor a name box comes
// before it.
TEST_F(DiscCopiesTest, InstallingNeedsAQuodiscWithVirtualCds)
{
  TForm1& f = Create();
  ModalResponder responder;
  responder.ExpectClick("TMessageForm", "OK");
  f.acMediaToVCDExecute(nullptr);
  EXPECT_EQ("目的の Quodisc をドライブに入れて、それを選択してください", responder.Messages()[0]);
}

// Fixture for cutting a smaller virtual CD out of an open one. OpenFive writes the disc and sets
// the form's fields by hand, WriteTitle adds titles and ticks them, and Run answers the dialogs of
// one complete cut-out. Media numbers in titles are positions in [files] counted from 1, so the
// new disc may blank a line but must not remove it.
class CutOutTest : public DiscCopiesTest {
protected:
  // A virtual CD "Five" of five media files, open, with two titles ticked in the cross-folder
  // list: one plays media 3, one (in a sub-folder) media 1 and 3.
  TForm1& OpenFive()
  {
    const AnsiString disc = ExeDir() + "vcd\\Five\\";
    ForceDirectories(disc);
    TDataFile* d = new TDataFile(disc + "vcd.ini");
    for (const char* l : {"[system]", "code=FIVE", "[files]", "100=vcd\\Five\\m1.wav",
                          "200=vcd\\Five\\m2.wav", "300=vcd\\Five\\m3.wav", "100=vcd\\Five\\m4.wav",
                          "500=vcd\\Five\\m5.wav", "[titles]", "1=One"})
      d->Add(l);
    d->SaveAndFree();
    // Each file gets different content, RIFF1 to RIFF5.
    for (int n = 1; n <= 5; ++n) {
      TStringList media;
      media.Add("RIFF" + std::to_string(n));
      media.SaveToFile(disc + "m" + std::to_string(n) + ".wav");
    }
    TForm1& f = Create();
    // These fields describe the open disc and have to agree with each other: the serial is the
    // code in vcd.ini, and the titles folder is derived from the same serial.
    f.DiscSerial = "FIVE";
    f.DiscFolder = "Five";
    f.CurrentDrive = 'C';
    f.CurrentDriveState = dsVirtualCD;
    f.DiscTitleDir = ExcludeTrailingBackslash(DiscTitlesPath(ExeDir(), "FIVE"));
    const AnsiString titles = f.DiscTitleDir + "\\";
    WriteTitle(f, titles + "t1.qvc", {3});
    WriteTitle(f, titles + "sub\\t2.qvc", {1, 3});
    return f;
  }
  static void WriteTitle(TForm1& f, const AnsiString& file, std::vector<int> media)
  {
    // Saves a title with one card of 1000 ms for each media number given. If saving fails, the
    // assertion leaves this helper alone, so the title is not listed and the calling test runs on.
    ForceDirectories(ExtractFilePath(file));
    TPlayPackage package;
    package.SetHeaderValue("VolSerialNum", "FIVE");
    for (int m : media)
      package.Cards.Add("Text", "", "", "", MakePos(m, 0), MakePos(m, 1000), mtfTrackMilliseconds,
                        0, "", 0);
    ASSERT_TRUE(package.SaveToFile(file, "", "", ""));
    f.clbSelTitles->Items()->Add(file);
    // The entry just added is the last one, so it has to be in the list before it can be ticked.
    f.clbSelTitles->SetChecked(f.clbSelTitles->Items()->Count() - 1, true);
  }
  // Answers the folder chooser, the question and the closing message. The chooser is confirmed
  // without picking anything, so the destination is the remembered C:\Out, which is created first.
  void Run(TForm1& f, ModalResponder& responder)
  {
    f.LastCutOutFolder = "C:\\Out";
    ForceDirectories("C:\\Out");
    responder.ExpectClick("TSelectDir", "Button1").ExpectClick("TMessageForm", "Yes");
    responder.ExpectClick("TMessageForm", "OK");
    f.acSendVCDCutUpToExecute(nullptr);
  }
};

// The ticked titles use media {3} and {1, 3}, so media 1 and 3 are copied and the other three
// lines become nil. The copy gets a new code, which must appear in vcd.ini, in the name of the
// media folder and in every title taken along.
TEST_F(CutOutTest, TheNewDiscHoldsOnlyTheMediaOfTheTickedTitlesAndItsTitlesCarryItsCode)
{
  TForm1& f = OpenFive();
  ModalResponder responder;
  Run(f, responder);
  EXPECT_EQ("終了しました", responder.Messages().back());
  const AnsiString code = "FIVE-n250401100000";
  const AnsiString out = "C:\\Out\\";
  const AnsiString media = "media\\cut" + code + "\\";
  EXPECT_EQ((std::vector<std::string>{"100=" + media + "m1.wav", "200=nil",
                                      "300=" + media + "m3.wav", "100=nil", "500=nil"}),
            Lines(out + "vcd\\Five\\vcd.ini", "files"));
  EXPECT_EQ("code=" + std::string(code), Lines(out + "vcd\\Five\\vcd.ini", "system").at(0));
  // Sections that have nothing to do with media or code are carried over unchanged.
  EXPECT_EQ((std::vector<std::string>{"1=One"}), Lines(out + "vcd\\Five\\vcd.ini", "titles"));
  EXPECT_FALSE(FileExists(out + "vcd\\Five\\vcd.ini1"));
  EXPECT_TRUE(FileExists(out + media + "m1.wav"));
  EXPECT_TRUE(FileExists(out + media + "m3.wav"));
  EXPECT_FALSE(FileExists(out + media + "m2.wav"));
  // The open disc is left as it was.
  EXPECT_EQ("code=FIVE", Lines(ExeDir() + "vcd\\Five\\vcd.ini", "system").at(0));
  // The titles moved with the new code, also below sub-folders.
  EXPECT_FALSE(DirectoryExists(DiscTitlesPath(out, "FIVE")));
  // The sub-folder is kept below the new titles folder, so t2 is looked for under sub again.
  const AnsiString titles = DiscTitlesFolder(out, code);
  for (const char* t : {"t1.qvc", "sub\\t2.qvc"}) {
    SCOPED_TRACE(t);
    TStringList lines;
    ASSERT_TRUE(LoadCompressedLines(titles + t, lines));
    // Thirteen characters are the length of "VolSerialNum=". Counting the matches proves that the
    // old line was replaced, not joined by a second one.
    int codes = 0;
    for (int i = 0; i < lines.Count(); ++i)
      if (lines[i].compare(0, 13, "VolSerialNum=") == 0) {
        EXPECT_EQ("VolSerialNum=" + std::string(code), lines[i]);
        ++codes;
      }
    EXPECT_EQ(1, codes);
  }

  // A second cut-out into the same folder is refused before anything is written.
  ModalResponder again;
  // The refusal follows directly on the folder chooser; the Yes question of a normal run does not
  // come.
  again.ExpectClick("TSelectDir", "Button1").ExpectClick("TMessageForm", "OK");
  f.acSendVCDCutUpToExecute(nullptr);
  EXPECT_EQ("送り先のフォルダには 同じ仮想ディスクがあり、転送できません", again.Messages().back());
}

TEST_F(CutOutTest, MediaOfTheSameNameFromDifferentFoldersKeepTheirOwnBytes)
{
  TForm1& f = OpenFive();
  const AnsiString disc = ExeDir() + "vcd\\Five\\";
  {
    TDataFile* d = new TDataFile(disc + "vcd.ini");
    TStringList files;
    for (const char* l : {"100=vcd\\Five\\a\\tone.wav", "200=vcd\\Five\\m2.wav",
                          "300=vcd\\Five\\b\\Tone.wav", "100=vcd\\Five\\m4.wav",
                          "500=vcd\\Five\\a\\tone.wav"})
      files.Add(l);
    // Gives the [files] section its new lines after OpenFive has set up the rest of the disc.
    d->WriteSection("files", files);
    d->SaveAndFree();
  }
  WriteHostBytes(HostPath(disc + "a\\tone.wav"), "tone from a");
  WriteHostBytes(HostPath(disc + "b\\Tone.wav"), "tone from b");
  // Adds media 5 to the 1 and 3 already in use, so that one file is reached through two lines.
  WriteTitle(f, f.DiscTitleDir + "\\t5.qvc", {5});
  ModalResponder responder;
  Run(f, responder);
  EXPECT_EQ("終了しました", responder.Messages().back());
  const AnsiString out = "C:\\Out\\";
  const AnsiString media = "media\\cutFIVE-n250401100000\\";
  // Line 5 names the same file as line 1 and shares its copy.
  EXPECT_EQ((std::vector<std::string>{"100=" + media + "tone.wav", "200=nil",
                                      "300=" + media + "Tone[2].wav", "100=nil",
                                      "500=" + media + "tone.wav"}),
            Lines(out + "vcd\\Five\\vcd.ini", "files"));
  // Comparing the bytes shows that each line leads to its own source, which the names alone would
  // not prove.
  EXPECT_EQ("tone from a", ReadHostBytes(HostPath(out + media + "tone.wav")));
  EXPECT_EQ("tone from b", ReadHostBytes(HostPath(out + media + "Tone[2].wav")));
}

// A missing source does not break off the cut-out; it changes the closing message from the usual
// one to a list of full paths.
TEST_F(CutOutTest, MediaThatCouldNotBeCopiedAreListedAtTheEnd)
{
  TForm1& f = OpenFive();
  // Both ticked titles use media 3, yet its path is reported once.
  DeleteFile(ExeDir() + "vcd\\Five\\m3.wav");
  ModalResponder responder;
  Run(f, responder);
  EXPECT_EQ("次のメディアファイルを転送できませんでした\r\n\r\n" + ExeDir() +
                "vcd\\Five\\m3.wav\r\n",
            responder.Messages().back());
}

// Cards name pictures without a folder. One picture is found in pic below the titles folder and
// copied, the other does not exist and is reported by name.
TEST_F(CutOutTest, TheTitlesPicturesGoAlongAndMissingOnesAreNamed)
{
  TForm1& f = OpenFive();
  const AnsiString titles = f.DiscTitleDir + "\\";
  // Written below the titles folder of the open disc, where the card's bare "a.jpg" has to lead.
  WriteHostBytes(HostPath(titles + "pic\\a.jpg"), "picture a");
  {
    TPlayPackage package;
    package.SetHeaderValue("VolSerialNum", "FIVE");
    package.Cards.Add("A", "", "", "a.jpg", MakePos(2, 0), MakePos(2, 1000), mtfTrackMilliseconds,
                      0, "", 0);
    package.Cards.Add("B", "", "", "gone.jpg", MakePos(2, 1000), MakePos(2, 2000),
                      mtfTrackMilliseconds, 0, "", 0);
    ASSERT_TRUE(package.SaveToFile(titles + "pictured.qvc", "", "", ""));
    f.clbSelTitles->Items()->Add(titles + "pictured.qvc");
    f.clbSelTitles->SetChecked(f.clbSelTitles->Items()->Count() - 1, true);
  }
  ModalResponder responder;
  Run(f, responder);
  // The picture keeps its pic sub-folder but moves under the titles folder of the new code.
  const AnsiString copied = DiscTitlesFolder("C:\\Out\\", "FIVE-n250401100000") + "pic\\a.jpg";
  ASSERT_TRUE(FileExists(copied));
  EXPECT_EQ("picture a", ReadHostBytes(HostPath(copied)));
  // The count and the list cover the missing picture and leave out a.jpg, which was copied.
  EXPECT_EQ("1 個の関連ファイルが見つかりませんでした\r\n\r\ngone.jpg\r\n",
            responder.Messages().back());
}

// The form is made without any title in the list, so the request for titles comes before a folder
// can be chosen.
TEST_F(CutOutTest, NothingTickedAsksForTitles)
{
  TForm1& f = Create();
  ModalResponder responder;
  responder.ExpectClick("TMessageForm", "OK");
  f.acSendVCDCutUpToExecute(nullptr);
  EXPECT_EQ("フォルダ横断選択を使うか、ファイル名をＤ＆Ｄします", responder.Messages()[0]);
}

}  // namespace disccopies_test
