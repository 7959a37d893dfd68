// The disc menu as it is built from the current drive's folders, its drive change and columns,
// LAN drives, and finding a title's disc by its code.
#include "mainwindow/PlayU.h"

#include "foundation/data/Consts.h"
#include "foundation/data/DataFile.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "mainwindow/discmenu/DiscMenu.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestDrives.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/PlayTitles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace discmenu_test {

// Exercises the main window's disc menu and disc lookup against simulated drives. The tests lay
// out vcd folders and titles on disk, create the window, then open the menu, click its entries or
// ask for a title's disc, and check captions, the open disc and messages. Drives have to exist
// before the window reads its drive list; one added later needs mpGetCDDataExecute again. The
// window lives in the global Form1, and the windows it opens through its factory go to a recording
// fake. Expected menus and message boxes are announced to a ModalResponder before the call that
// raises them.
std::vector<std::string> Captions(TMenuItem* parent)
{
  std::vector<std::string> out;
  for (int i = 0; i < parent->Count(); ++i)
    out.push_back(parent->Items(i)->Caption());
  return out;
}

// Holds the simulated world and the fakes the window points to. The window keeps bare pointers to
// monitor_ and windows_, so it is freed in TearDown, before these members are destroyed.
class DiscMenuTest : public ::testing::Test {
protected:
  // Form1 is still null if a test stops on a failed assertion before Create, hence the check.
  // Setting it back to null keeps the next test from seeing a freed window.
  void TearDown() override
  {
    if (Form1) {
      Form1->Free();
      Form1 = nullptr;
    }
  }

  // Makes the window in the order it needs: the fakes go in before AfterConstruction, reopening
  // the last title is switched off, and the drives are read last. The caller gets a reference, but
  // Form1 stays the owner that TearDown frees.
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

  // A description with a code and no media in Folder (a drive path ending in "\").
  static void Describe(const AnsiString& folder, const AnsiString& code)
  {
    ForceDirectories(folder);
    TDataFile* file = new TDataFile(folder + "vcd.ini");
    // The empty second line holds the place of the code, so that it stays inside [system]: code
    // "K" gives "[system]", "code=K", "[files]", "0=nil".
    for (const char* l : {"[system]", "", "[files]", "0=nil"})
      file->Add(l);
    file->SetStrings(1, "code=" + code);
    // The object is gone after this call, so nothing may use file below it.
    file->SaveAndFree();
  }

  // The code is looked up again when the menu is built, so a test can change the user after Create
  // and see the effect at the next popup.
  static void SetUserCode(const AnsiString& code)
  {
    ForceDirectories(DataDir());
    TIniFile ini(DataDir() + "Play.ini");
    ini.WriteString("system", "usercode", code);
  }

  // Pops the disc menu up and leaves it built; nothing is chosen.
  void Popup(TForm1& f)
  {
    ModalResponder responder;
    // A null result stands for a menu closed without a choice; the built entries remain in pmVCDs
    // for the test to look at.
    responder.ExpectPopup([](TPopupMenu&) -> TMenuItem* { return nullptr; });
    f.PopupDiscMenu();
  }

  // The root comes first because drives_ is constructed from it, and members are destroyed in
  // reverse order.
  TestRoot root_;
  TestDrives drives_{root_};
  TVirtualClock clock_;
  SimMediaScope sim_;
  TFakeMonitor monitor_;
  TFakeWindowFactory windows_;
};

// The nine entries are a separator, the viewer, another separator, three folders and three discs.
// Folders and discs are told apart by whether the folder holds a description of its own.
TEST_F(DiscMenuTest, FoldersComeFirstThenTheDiscsByNameWithTheFolderItselfAsVirtualCD)
{
  const AnsiString vcd = ExeDir() + "vcd\\";
  Describe(vcd, "TOP");
  Describe(vcd + "Zulu\\", "Z");
  Describe(vcd + "alpha\\", "A");
  Describe(vcd + "Set\\Inner\\", "INNER");
  Describe(vcd + "demo2\\Kept\\", "K");
  ForceDirectories(vcd + "Empty");
  // These folders hold valid discs and are still left out of the menu. The names match whole and
  // without regard to case: "PICTURES" and "DEMO" are hidden, while "demo2" above stays visible.
  for (const char* hidden : {"links", "Links2", "pic", "PICTURES", "DEMO"})
    Describe(vcd + hidden + "\\", "HIDDEN");
  TForm1& f = Create();
  Popup(f);
  TMenuItem* items = f.pmVCDs->Items();
  // One drive: no drive change; the program's drive: no eject.
  ASSERT_EQ(9, items->Count());
  EXPECT_EQ("-", items->Items(0)->Caption());
  EXPECT_EQ("ＣＤビューアー(&V)", items->Items(1)->Caption());
  EXPECT_EQ(imgVCDRack, items->Items(1)->ImageIndex());
  EXPECT_EQ("-", items->Items(2)->Caption());
  std::vector<std::string> folders = Captions(items);
  // Entries 3 to 5 are the folders. They are sorted before comparing, so the test does not depend
  // on the order in which the file system lists them.
  folders = std::vector<std::string>(folders.begin() + 3, folders.begin() + 6);
  std::sort(folders.begin(), folders.end());
  EXPECT_EQ((std::vector<std::string>{"Empty", "Set", "demo2"}), folders);
  for (int i = 3; i < 6; ++i)
    EXPECT_EQ(imgVCDFolder, items->Items(i)->ImageIndex());
  // The discs sort without regard to case, and the folder's own entry sorts among them under its
  // caption: alpha, VirtualCD, Zulu. A plain byte order would put "alpha" last.
  EXPECT_EQ("alpha", items->Items(6)->Caption());
  EXPECT_EQ("VirtualCD", items->Items(7)->Caption());
  EXPECT_EQ("Zulu", items->Items(8)->Caption());
  for (int i = 6; i < 9; ++i)
    EXPECT_EQ(imgVCDDisc, items->Items(i)->ImageIndex());
  TMenuItem* empty = items->Find("Empty");
  ASSERT_NE(nullptr, empty);
  // A folder with no disc below it is listed but cannot be opened.
  EXPECT_FALSE(empty->Enabled());
  TMenuItem* inner = items->Find("Set")->Find("Inner");
  ASSERT_NE(nullptr, inner);
  // The path is made of the captions from the top entry down, each after a backslash, so it starts
  // with one. The vcd folder's own disc gets a path too, although no folder of that name exists.
  EXPECT_EQ("\\Set\\Inner", VCDMenuPath(inner));
  EXPECT_EQ("\\VirtualCD", VCDMenuPath(items->Items(7)));

  // Choosing a disc item reads that virtual CD; the folder's own item reads the folder.
  inner->Click();
  EXPECT_EQ("INNER", f.DiscSerial);
  items->Items(7)->Click();
  EXPECT_EQ("TOP", f.DiscSerial);
}

// 67 discs and the three fixed entries (separator, viewer, separator) make 70. A column takes 33
// entries, so columns start at 0, 33 and 66.
TEST_F(DiscMenuTest, SeventyItemsMakeThreeColumnsAndASecondDriveBringsTheDriveChange)
{
  const AnsiString vcd = ExeDir() + "vcd\\";
  for (int i = 0; i < 67; ++i)
    Describe(vcd + "D" + std::to_string(100 + i) + "\\", "C" + std::to_string(i));
  TForm1& f = Create();
  Popup(f);
  TMenuItem* items = f.pmVCDs->Items();
  ASSERT_EQ(70, items->Count());
  std::vector<int> breaks;
  for (int i = 0; i < items->Count(); ++i)
    if (items->Items(i)->Break() != mbNone)
      breaks.push_back(i);
  // The first column needs no break of its own, so three columns show as two breaks.
  EXPECT_EQ((std::vector<int>{33, 66}), breaks);
  EXPECT_EQ(nullptr, items->Find("ドライブの変更(&C)"));

  drives_.AddFixed('J');
  ForceDirectories("J:\\orva\\player\\vcd");
  // The new drive enters the list when the drives are read again; the popup after it then offers
  // the change.
  f.mpGetCDDataExecute(nullptr);
  Popup(f);
  TMenuItem* change = items->Items(0);
  EXPECT_EQ("ドライブの変更(&C)", change->Caption());
  EXPECT_EQ((std::vector<std::string>{"&0 C：--Virtual CD--", "&1 J：--Virtual CD--"}),
            Captions(change));
  // The tick marks the current drive, which stays C although J has joined the list.
  EXPECT_TRUE(change->Items(0)->Checked());
  EXPECT_FALSE(change->Items(1)->Checked());
  // The drive change is one entry put on top of the earlier 70; its two drives sit in a submenu
  // and do not count here.
  EXPECT_EQ(71, items->Count());
}

// The same LAN drive is opened twice, first by a user missing from the member list and then by a
// member. The refusal shows a message and leaves out the discs, but not the way to another drive.
TEST_F(DiscMenuTest, ALanDriveOffersItsDiscsOnlyToItsMembers)
{
  drives_.AddRemote('L');
  TDataFile* lan = new TDataFile("L:\\landrive.ini");
  for (const char* l : {"[system]", "path=share\\player\\", "[members]", "1=teacher", "pupil"})
    lan->Add(l);
  lan->SaveAndFree();
  Describe("L:\\share\\player\\vcd\\Lesson\\", "LAN-1");
  SetUserCode("visitor");
  TForm1& f = Create();
  ASSERT_EQ(2, f.cbCDDrives->Items()->Count());
  EXPECT_EQ("L：[LAN]", f.cbCDDrives->Items()->Strings(1));
  // The drive is set by hand here, so the box's row, the drive letter and the drive state all have
  // to be set to agree.
  f.cbCDDrives->SetItemIndex(1);
  f.CurrentDrive = 'L';
  f.CurrentDriveState = dsLAN;
  {
    // This responder lives in its own block so that it is gone before Popup makes another one. It
    // expects the message first and the menu after it.
    ModalResponder responder;
    responder.ExpectClick("TMessageForm", "OK");
    responder.ExpectPopup([](TPopupMenu&) -> TMenuItem* { return nullptr; });
    f.PopupDiscMenu();
    ASSERT_EQ(1u, responder.Messages().size());
    EXPECT_EQ("このユーザーにはＬＡＮへのアクセス権がありません\r\n\r\n管理者に相談してください",
              responder.Messages()[0]);
  }
  // The drive change is still offered.
  EXPECT_EQ((std::vector<std::string>{"ドライブの変更(&C)"}), Captions(f.pmVCDs->Items()));

  // Members are compared without regard to case; a line without "=" is a member too.
  SetUserCode("PUPIL");
  Popup(f);
  TMenuItem* items = f.pmVCDs->Items();
  // The viewer entry is missing on the LAN drive, so the disc is the third entry, index 2.
  EXPECT_EQ((std::vector<std::string>{"ドライブの変更(&C)", "-", "Lesson"}), Captions(items));
  // The disc's title page opens on its titles, in the LAN's own player folder.
  const AnsiString title = f.GetDiscTitleDir("LAN-1") + "\\lesson.qvc";
  ForceDirectories(ExtractFilePath(title));
  // The title carries the disc's code in its header and lies in that disc's title folder, which is
  // what gives the title list its one row below.
  TPlayPackage package;
  package.SetHeaderValue("VolSerialNum", "LAN-1");
  package.SetHeaderValue("VolFileTitle", "Lesson one");
  ASSERT_TRUE(package.SaveToFile(title, "", "", ""));
  // Nothing is expected of this responder; the empty Seen list afterwards shows that opening the
  // disc raised no dialog.
  ModalResponder none;
  items->Items(2)->Click();
  EXPECT_EQ("LAN-1", f.DiscSerial);
  EXPECT_TRUE(none.Seen().empty());
  EXPECT_EQ(f.tsTitleList, f.pcControl->ActivePage());
  EXPECT_EQ(1, f.lvTitles->Items()->Count());
}

// A title of the disc with that code, with no items, in the program's title folder.
AnsiString WriteTitle(const AnsiString& name, const AnsiString& code)
{
  const AnsiString file = ExeDir() + "titles\\Loose\\" + name + ".qvc";
  ForceDirectories(ExtractFilePath(file));
  TPlayPackage package;
  package.SetHeaderValue("VolSerialNum", code);
  // A failed ASSERT returns without a value, which a function returning a string cannot do, so
  // this is an EXPECT.
  EXPECT_TRUE(package.SaveToFile(file, "", "", ""));
  return file;
}

// The title lies in a folder that names no disc, so the code in its header is the link to the
// virtual CD. The second disc shows that the code decides, not the first one found.
TEST_F(DiscMenuTest, ATitleOpensOnItsVirtualCdTwoFoldersDown)
{
  Describe(ExeDir() + "vcd\\Set\\Inner\\", "DEEP-1");
  Describe(ExeDir() + "vcd\\Other\\", "OTHER");
  const AnsiString title = WriteTitle("deep", "DEEP-1");
  TForm1& f = Create();
  ASSERT_TRUE(f.OpenTitleFileOnItsDisc(title));
  EXPECT_EQ("DEEP-1", f.DiscSerial);
  // DiscFolder is relative to the vcd folder and has no leading backslash, unlike the path
  // VCDMenuPath gives.
  EXPECT_EQ("Set\\Inner", f.DiscFolder);
  EXPECT_EQ('C', f.CurrentDrive);
}

// The title file stays on C while its disc is on J, so the lookup has to leave the current drive
// and make J the new one.
TEST_F(DiscMenuTest, ATitleWhoseVirtualCdIsOnAUsbStickOpensThere)
{
  drives_.AddRemovable('J', "STICK", 7);
  Describe("J:\\orva\\player\\vcd\\Stick\\", "USB-1");
  Describe(ExeDir() + "vcd\\Home\\", "HOME");
  const AnsiString title = WriteTitle("carried", "USB-1");
  TForm1& f = Create();
  ASSERT_EQ(2, f.cbCDDrives->Items()->Count());
  ASSERT_TRUE(f.OpenTitleFileOnItsDisc(title));
  EXPECT_EQ('J', f.CurrentDrive);
  EXPECT_EQ("USB-1", f.DiscSerial);
  EXPECT_EQ("Stick", f.DiscFolder);
}

// Covers the ways a lookup ends without a disc: no such file, a file that is no title, and a valid
// title while no drive is listed. The last case alone waits and ends in a message.
TEST_F(DiscMenuTest, ATitleWithoutCodeOpensNothingAndAnEmptyDriveListIsAwaitedTenSeconds)
{
  const AnsiString title = WriteTitle("nocode", "X");
  TForm1& f = Create();
  const AnsiString missing = ExeDir() + "titles\\none.qvc";
  EXPECT_FALSE(f.OpenTitleFileOnItsDisc(missing));
  // A file that is no title: no code, no message.
  TStringList plain;
  plain.Add("hello");
  plain.SaveToFile(ExeDir() + "titles\\plain.qvc");
  EXPECT_FALSE(f.OpenTitleFileOnItsDisc(ExeDir() + "titles\\plain.qvc"));

  // An emptied list stands for drives that have not been read yet.
  f.cbCDDrives->Items()->Clear();
  const std::int64_t before = clock_.Milliseconds();
  ModalResponder responder;
  responder.ExpectClick("", "OK");
  EXPECT_FALSE(f.OpenTitleFileOnItsDisc(title));
  // The time is that of the virtual clock, so the test itself does not take ten seconds. The upper
  // bound leaves 200 ms for the step in which the wait notices its end.
  EXPECT_GE(clock_.Milliseconds() - before, 10000);
  EXPECT_LT(clock_.Milliseconds() - before, 10200);
}

// A history entry names a drive state and a folder, and both have to match what the drive list and
// the disk hold now.
TEST_F(DiscMenuTest, AHistoryEntryIsCheckedAgainstTheDriveList)
{
  Describe(ExeDir() + "vcd\\Set\\Inner\\", "DEEP-1");
  TForm1& f = Create();
  // The rows cover both slash directions, a folder that is gone and unsuitable drive states. In
  // the message for a missing folder the path appears with a forward slash, even though the entry
  // had a backslash.
  struct Case {
    const char* state;
    const char* disc;
    bool present;
    const char* message;
  } cases[] = {
      {"--Virtual CD--", "Set/Inner", true, ""},
      {"--Virtual CD--", "Set\\Inner", true, ""},
      {"--Virtual CD--", "Set\\Gone", false, "この VCD はありません\r\n\r\nSet/Gone"},
      {"[LAN]", "Set/Inner", false, "メディアのタイプが不正です\r\n\r\n"},
      {"  Not Audio", "Set/Inner", false, "メディアのタイプが不正です\r\n\r\n"},
      {"--Quodisc--", "Disc", false, "このタイプのドライブは見つかりません\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " " + c.disc);
    ModalResponder responder;
    if (!c.present)
      responder.ExpectClick("TMessageForm", "OK");
    // Starting from -1, the 3 and 0 checked below can come only from the call.
    int kind = -1, drive = -1;
    EXPECT_EQ(c.present, f.CheckHistoryEntryDisc(TTitleCardItem{c.state, "DEEP-1", c.disc, "t.qvc"},
                                                 true, kind, drive));
    if (c.present) {
      EXPECT_EQ(3, kind);
      EXPECT_EQ(0, drive);
    } else {
      ASSERT_EQ(1u, responder.Messages().size());
      EXPECT_EQ(c.message, responder.Messages()[0]);
    }
  }
  // Without messages asked for, none comes.
  int kind = 0, drive = 0;
  EXPECT_FALSE(f.CheckHistoryEntryDisc(TTitleCardItem{"[LAN]", "", "", ""}, false, kind, drive));
  // A trailing blank does not keep the text from being recognised.
  EXPECT_EQ(5, DriveStateOfText("[LAN] "));
  EXPECT_EQ(dsQuodisc, DriveStateOfText("--Quodisc--"));
}

// The fake viewer hands back FilterFolder, and the window then reads that disc. When it is
// cancelled, disc Two, which was already open, stays the current one.
TEST_F(DiscMenuTest, TheRackReadsTheDiscItHandsBackOrTheCurrentOneAgain)
{
  Describe(ExeDir() + "vcd\\One\\", "ONE");
  Describe(ExeDir() + "vcd\\Two\\", "TWO");
  TForm1& f = Create();
  f.GetVirtualCDDataExecute("One", false);
  ASSERT_EQ("ONE", f.DiscSerial);
  windows_.FilterFolder = "Two";
  f.acCDViewer->Execute();
  // The viewer is told the open disc's folder before it is shown, so it can start from there.
  EXPECT_EQ((std::vector<std::string>{"Filter.Mode(6)", "Filter.Folder(One)", "Filter.ShowModal"}),
            windows_.Calls);
  EXPECT_EQ("TWO", f.DiscSerial);
  windows_.Calls.clear();
  windows_.ModalResult = mrCancel;
  f.acCDViewer->Execute();
  EXPECT_EQ("TWO", f.DiscSerial);
  EXPECT_EQ("Two", f.DiscFolder);
}

// The fake does not remove anything itself, so OnUninstall deletes the folder; the window then
// finds the disc gone and drops its serial and its disc-read flag.
TEST_F(DiscMenuTest, RemovingTheOpenVirtualCdLeavesNoDiscOpen)
{
  Describe(ExeDir() + "vcd\\One\\", "ONE");
  TForm1& f = Create();
  f.GetVirtualCDDataExecute("One", false);
  ASSERT_EQ("ONE", f.DiscSerial);
  windows_.OnUninstall = [](const AnsiString& folder) { DeleteFolderTree(folder); };
  ModalResponder r;
  r.ExpectResult("", mrYes);
  f.acUninstallVCD->Execute();
  // Zero pending answers proves that the confirmation was really asked before the removal.
  EXPECT_EQ(0, r.Pending());
  EXPECT_EQ((std::vector<std::string>{"Filter.Uninstall(" + ExeDir() + "vcd\\One)"}),
            windows_.Calls);
  EXPECT_EQ("", f.DiscSerial);
  EXPECT_FALSE(f.DataState & dstDiscRead);
}

TEST_F(DiscMenuTest, TheDiscSettingsPageWritesTheThreeChoicesIntoTheDescription)
{
  Describe(ExeDir() + "vcd\\One\\", "ONE");
  TForm1& f = Create();
  f.GetVirtualCDDataExecute("One", false);
  f.miVCDInitialsClick(nullptr);
  EXPECT_EQ(f.tsVCDInitials, f.pcControl->ActivePage());
  EXPECT_TRUE(f.pnControl->Visible());
  EXPECT_EQ(185, f.pnControl->Height());
  // The description has no [initials] section yet, so this 1 is the level shown when nothing is
  // stored.
  EXPECT_EQ(1, f.rgVCDGameLevel->ItemIndex());
  f.rgVCDTrainingOrder->SetItemIndex(2);
  f.rgVCDReadingDefMode->SetItemIndex(1);
  f.rgVCDGameLevel->SetItemIndex(5);
  f.Button18Click(nullptr);
  TDataFile file(ExeDir() + "vcd\\One\\vcd.ini");
  // The file is opened here just to be read, and this keeps the test from writing it back.
  file.NoSave = true;
  TStringList lines;
  file.ReadSection("initials", lines);
  // The chosen row numbers are stored as they are, here 1, 2 and 5, inside the disc's own vcd.ini.
  EXPECT_EQ("ReadingDefMode=1\r\nTrainingOrder=2\r\nVCDGameLevel=5\r\n", lines.Text());
  // A second click closes the page.
  f.miVCDInitialsClick(nullptr);
  EXPECT_FALSE(f.pnControl->Visible());
}

}  // namespace discmenu_test
