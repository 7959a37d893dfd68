// The drive list, the drive poll and the tray, virtual CDs and their description file, and the
// current disc, in the test world's drives.
#include "mainwindow/PlayU.h"

#include "DemoDisc.h"
#include "foundation/data/Consts.h"
#include "foundation/data/DataFile.h"
#include "foundation/system/DataPath.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "mainwindow/discs/DiscPaths.h"
#include "platform/classes/StringList.h"
#include "platform/fs/Drives.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/Messages.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestCdImage.h"
#include "support/TestDrives.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace discs_test {

std::vector<std::string> Entries(TComboBox* combo)
{
  std::vector<std::string> out;
  for (int i = 0; i < combo->Items()->Count(); ++i)
    out.push_back(combo->Items()->Strings(i));
  return out;
}

std::vector<std::string> Items(TStrings* items)
{
  std::vector<std::string> out;
  for (int i = 0; i < items->Count(); ++i)
    out.push_back(items->Strings(i));
  return out;
}

class DiscsTest : public ::testing::Test {
protected:
  void SetUp() override { clock_ = std::make_unique<TVirtualClock>(); }
  void TearDown() override
  {
    if (Form1) {
      Form1->Free();
      Form1 = nullptr;
    }
  }

  TForm1& Create()
  {
    Form1 = new TForm1(nullptr);
    Form1->Monitor = &monitor_;
    Form1->AfterConstruction();
    return *Form1;
  }

  // A description file in a virtual CD of the program's drive, written as the lines given.
  AnsiString WriteDescription(const AnsiString& name, const std::vector<std::string>& lines)
  {
    const AnsiString folder = ExeDir() + "vcd\\" + name + "\\";
    ForceDirectories(folder);
    TDataFile* file = new TDataFile(folder + "vcd.ini");
    for (const std::string& l : lines)
      file->Add(l);
    file->SaveAndFree();
    return folder;
  }

  TestRoot root_;
  TestDrives drives_{root_};
  std::unique_ptr<TVirtualClock> clock_;
  SimMediaScope sim_;
  TFakeMonitor monitor_;
};

TEST_F(DiscsTest, TheScanClassifiesEveryDriveByItsLabel)
{
  drives_.AddCdrom('D', "Audio CD", 1);
  drives_.AddCdrom('E', "audio cd", 2);  // other letter case: no audio CD
  drives_.AddCdrom('F', "Quodisc", 3);
  drives_.AddCdrom('G', "DATA", 4);
  drives_.AddCdrom('H', "", 5, false);
  drives_.AddFixed('I');  // no virtual CDs on it: not listed
  const std::string j = drives_.AddFixed('J');
  ForceDirectories("J:\\orva\\player\\vcd");
  drives_.AddRemovable('K', "STICK", 6, false);
  drives_.AddFloppy('A');
  drives_.AddRemote('L');
  (void)j;
  TForm1& f = Create();
  f.ReopenLastTitle = false;
  f.mpGetCDDataExecute(nullptr);
  // The program's own drive is listed even without a "vcd" folder.
  EXPECT_EQ((std::vector<std::string>{"C：--Virtual CD--", "D：--Audio CD--", "E：  Not Audio",
                                      "F：--Quodisc--", "G：  Not Audio", "H：  No Disk",
                                      "J：--Virtual CD--"}),
            Entries(f.cbCDDrives));
  // No drive had a disc to start with but the program's own: it is the one selected.
  EXPECT_EQ('C', f.CurrentDrive);
}

TEST_F(DiscsTest, ATwelveTrackAudioCdListsItsTracksNamedAfterTheDrive)
{
  std::vector<TestCdTrack> tracks;
  for (int i = 0; i < 12; ++i)
    tracks.push_back({75 * (2 + i)});
  AddCdImageDrive('D', MakeCdImage(root_.Host() + "/discs", "twelve", tracks));
  TForm1& f = Create();
  // The program's drive, selected by the scan, holds no virtual CD: the disc menu is offered.
  ModalResponder responder;
  responder.ExpectPopup([](TPopupMenu&) -> TMenuItem* { return nullptr; });
  f.mpGetCDDataExecute(nullptr);
  ASSERT_EQ("D：--Audio CD--", f.cbCDDrives->Items()->Strings(1));
  f.cbCDDrives->SelectByUser(1);
  EXPECT_EQ('D', f.CurrentDrive);
  ASSERT_EQ(12, f.CDTracks->Count());
  ASSERT_EQ(12, f.MainPlayer->MediaCount());
  std::vector<std::string> numbers;
  for (int n = 1; n <= 12; ++n) {
    const TPlayCardItem item = f.CDTracks->Item(n - 1);
    EXPECT_EQ("トラック " + std::to_string(n), item.SubText);
    EXPECT_EQ(n, item.Object);
    EXPECT_EQ("D:", f.MainPlayer->MediaFile(n - 1));
    numbers.push_back(std::to_string(n));
  }
  // Track 3 lasts 4 seconds.
  EXPECT_EQ(" 0:04", f.CDTracks->Item(2).MainText);
  EXPECT_EQ(numbers, Items(f.cbStartTra->Items()));
  EXPECT_EQ(numbers, Items(f.cbEndTra->Items()));
  EXPECT_EQ(12, f.lvCDTrack->Items()->Count());
  EXPECT_TRUE(f.DataState & dstDiscRead);
  // The disc's identity is the current disc code.
  const std::vector<std::string> memo = Items(f.mmDiscData->Lines());
  ASSERT_EQ(3u, memo.size());
  EXPECT_EQ("MediaID = " + f.DiscSerial, memo[2]);
  EXPECT_EQ('E', f.DiscSerial[0]);
  // The list view shows number, playing time and sub text.
  TListItem* row = f.lvCDTrack->Items()->Item(11);
  EXPECT_EQ(" 12", row->Caption());  // the number right-aligned in two places
  EXPECT_EQ("トラック 12", row->SubItems()->Strings(1));
}

TEST_F(DiscsTest, ThePollFollowsDiscsComingAndGoing)
{
  drives_.AddCdrom('D', "DATA", 1, false);
  const std::string stick = drives_.AddRemovable('E', "STICK", 7);
  ForceDirectories("E:\\orva\\player\\vcd\\Lessons");
  TForm1& f = Create();
  f.ReopenLastTitle = false;
  f.mpGetCDDataExecute(nullptr);
  ASSERT_EQ((std::vector<std::string>{"C：--Virtual CD--", "D：  No Disk", "E：--Virtual CD--"}),
            Entries(f.cbCDDrives));

  // A disc arrives in the empty drive while the program's drive (a virtual-CD drive) is selected:
  // only the list changes.
  f.cbCDDrives->SetItemIndex(0);
  drives_.Insert('D', "Quodisc", 9);
  f.tmCDIsThereTimer(nullptr);
  EXPECT_EQ("D：--Quodisc--", f.cbCDDrives->Items()->Strings(1));
  EXPECT_EQ(0, f.cbCDDrives->ItemIndex());
  EXPECT_TRUE(f.tmCDIsThere->Enabled());

  // Taken out again: the drive is listed as empty.
  drives_.Eject('D');
  f.tmCDIsThereTimer(nullptr);
  EXPECT_EQ("D：  No Disk", f.cbCDDrives->Items()->Strings(1));

  // The stick that held the open virtual CDs is pulled out.
  f.cbCDDrives->SetItemIndex(2);
  f.CurrentDrive = 'E';
  f.SetDataState(dstDiscRead);
  RemoveDrive('E');
  ModalResponder responder;
  responder.ExpectResult("", mrOk);
  f.tmCDIsThereTimer(nullptr);
  EXPECT_EQ((std::vector<AnsiString>{"開いていたドライブ < E > が取り外されました"}),
            responder.Messages());
  EXPECT_EQ((std::vector<std::string>{"C：--Virtual CD--", "D：  No Disk"}), Entries(f.cbCDDrives));
  EXPECT_EQ(0, f.CurrentDrive);
  EXPECT_FALSE(f.DataState & dstDiscRead);

  // A stick that comes is added, and the list is kept in order.
  drives_.AddRemovable('B', "NEW", 8);
  ForceDirectories("B:\\orva\\player\\vcd");
  f.tmCDIsThereTimer(nullptr);
  EXPECT_EQ((std::vector<std::string>{"B：--Virtual CD--", "C：--Virtual CD--", "D：  No Disk"}),
            Entries(f.cbCDDrives));
}

TEST_F(DiscsTest, InsertingAnAudioCdWhileNothingIsOpenSelectsAndReadsIt)
{
  const std::string cue = MakeCdImage(root_.Host() + "/discs", "three", {{150}, {225}, {113}});
  drives_.AddCdrom('D', "", 0, false);
  TForm1& f = Create();
  // The program's drive, selected by the scan, holds no virtual CD: the disc menu is offered.
  ModalResponder responder;
  responder.ExpectPopup([](TPopupMenu&) -> TMenuItem* { return nullptr; });
  f.mpGetCDDataExecute(nullptr);
  // Nothing is open: no entry is selected.
  f.cbCDDrives->SetItemIndex(-1);
  AddCdImageDrive('D', cue);
  f.tmCDIsThereTimer(nullptr);
  EXPECT_EQ("D：--Audio CD--", f.cbCDDrives->Items()->Strings(1));
  EXPECT_EQ('D', f.CurrentDrive);
  EXPECT_EQ(3, f.CDTracks->Count());
  ASSERT_TRUE(f.DataState & dstDiscRead);

  // Taken out of the current drive: listed as empty, the disc no longer read.
  EjectMedia('D');
  f.tmCDIsThereTimer(nullptr);
  EXPECT_EQ("D：  No Disk", f.cbCDDrives->Items()->Strings(1));
  EXPECT_FALSE(f.DataState & dstDiscRead);
  EXPECT_EQ("", f.DiscSerial);
}

// A title with unsaved edits, as the poll finds it when the disc under it goes.
void EditTitle(TForm1& f)
{
  f.SetDataState(f.DataState | dstTitleOpen);
  f.TitleFileName = "C:\\t\\greetings.qvc";
  f.SetTitleName("Greetings");
  f.SetModified(true);
}

TEST_F(DiscsTest, ARemovedAudioCdAsksAboutAnEditedTitleOnceAndCancelKeepsIt)
{
  const std::string cue = MakeCdImage(root_.Host() + "/discs", "three", {{150}, {225}, {113}});
  drives_.AddCdrom('D', "", 0, false);
  TForm1& f = Create();
  {
    ModalResponder responder;
    responder.ExpectPopup([](TPopupMenu&) -> TMenuItem* { return nullptr; });
    f.mpGetCDDataExecute(nullptr);
  }
  f.cbCDDrives->SetItemIndex(-1);
  AddCdImageDrive('D', cue);
  f.tmCDIsThereTimer(nullptr);
  ASSERT_EQ('D', f.CurrentDrive);
  ASSERT_TRUE(f.DataState & dstDiscRead);
  EditTitle(f);

  EjectMedia('D');
  {
    ModalResponder responder;
    responder.ExpectResult("TMessageDlgRadioButtons", mrCancel);
    f.tmCDIsThereTimer(nullptr);
    EXPECT_EQ(0, responder.Pending());
  }
  EXPECT_EQ("D：  No Disk", f.cbCDDrives->Items()->Strings(1));
  EXPECT_EQ("C:\\t\\greetings.qvc", f.TitleFileName);
  EXPECT_TRUE(f.DataState & dstTitleOpen);
  EXPECT_TRUE(f.IsTitleModified());
  // The drive is listed as empty now: the next polls ask nothing.
  {
    ModalResponder responder;
    f.tmCDIsThereTimer(nullptr);
    EXPECT_TRUE(responder.Seen().empty());
  }
  EXPECT_TRUE(f.IsTitleModified());
}

TEST_F(DiscsTest, ALostLanDriveAsksAboutAnEditedTitleAndCancelKeepsIt)
{
  drives_.AddRemote('N');
  TDataFile* lan = new TDataFile("N:\\landrive.ini");
  lan->Add("[system]");
  lan->SaveAndFree();
  TForm1& f = Create();
  f.ReopenLastTitle = false;
  f.mpGetCDDataExecute(nullptr);
  const int entry = [&] {
    for (int i = 0; i < f.cbCDDrives->Items()->Count(); ++i)
      if (f.cbCDDrives->Items()->Strings(i)[0] == 'N')
        return i;
    return -1;
  }();
  ASSERT_GE(entry, 0);
  f.cbCDDrives->SetItemIndex(entry);
  f.CurrentDrive = 'N';
  f.SetDataState(dstDiscRead);
  EditTitle(f);
  RemoveDrive('N');
  ModalResponder responder;
  responder.ExpectResult("", mrOk).ExpectResult("TMessageDlgRadioButtons", mrCancel);
  f.tmCDIsThereTimer(nullptr);
  EXPECT_EQ(0, responder.Pending());
  EXPECT_EQ("LAN が切断されました", responder.Messages().at(0));
  // The drive is gone from the list; the title stays, to be saved elsewhere.
  for (int i = 0; i < f.cbCDDrives->Items()->Count(); ++i)
    EXPECT_NE('N', f.cbCDDrives->Items()->Strings(i)[0]);
  EXPECT_TRUE(f.DataState & dstTitleOpen);
  EXPECT_TRUE(f.IsTitleModified());
}

TEST_F(DiscsTest, APollDuringPlaybackChangesNothing)
{
  MakeToneWave(root_.DriveC() + "/m/a.wav", 5000);
  drives_.AddCdrom('D', "DATA", 1, false);
  TForm1& f = Create();
  f.ReopenLastTitle = false;
  f.mpGetCDDataExecute(nullptr);
  f.MainPlayer->SetDeviceType(dtAutoSelect);
  f.MainPlayer->SetFileName("C:\\m\\a.wav");
  f.MainPlayer->Open();
  f.MainPlayer->Play();
  ASSERT_EQ(mpPlaying, f.MainPlayer->Mode());
  drives_.Insert('D', "Audio CD", 3);
  f.tmCDIsThereTimer(nullptr);
  EXPECT_EQ("D：  No Disk", f.cbCDDrives->Items()->Strings(1));
  EXPECT_TRUE(f.tmCDIsThere->Enabled());
}

TEST_F(DiscsTest, TheEjectOnAnEmptyDriveClosesTheTrayFirstThenOpensIt)
{
  // The tray is open with a disc in it.
  drives_.AddCdrom('D', "DATA", 1, false);
  TForm1& f = Create();
  f.ReopenLastTitle = false;
  f.mpGetCDDataExecute(nullptr);
  f.cbCDDrives->SetItemIndex(1);
  f.CurrentDrive = 'D';
  f.acEjectExecute(nullptr);
  EXPECT_TRUE(DriveIsReady('D'));
  EXPECT_EQ("ＣＤを検出中", f.lbTelop->Caption());
  f.acEjectExecute(nullptr);
  EXPECT_FALSE(DriveIsReady('D'));
}

TEST_F(DiscsTest, JoiningARelativePathClimbsOneFolderPerStep)
{
  EXPECT_EQ("D:\\orva\\player\\m\\a.wav", JoinRelativeToBase("m\\a.wav", "D:\\orva\\player\\"));
  EXPECT_EQ("D:\\orva\\m\\a.wav", JoinRelativeToBase("..\\m\\a.wav", "D:\\orva\\player"));
  EXPECT_EQ("D:\\a.wav", JoinRelativeToBase("..\\..\\a.wav", "D:\\orva\\player"));
  // ソ and 表 end in 0x5C: a folder so named keeps its last character.
  EXPECT_EQ("D:\\ソ\\a.wav", JoinRelativeToBase("a.wav", "D:\\ソ\\"));
  EXPECT_EQ("D:\\表\\a.wav", JoinRelativeToBase("..\\a.wav", "D:\\表\\ソ"));
}

TEST_F(DiscsTest, ADescriptionListsItsMediaAsTracks)
{
  MakeToneWave(HostPath(ExeDir() + "vcd\\Two\\a.wav"), 61500);
  MakeToneWave(HostPath(ExeDir() + "vcd\\Two\\b.wav"), 61500);
  WriteDescription("Two", {"[system]", "code=TWO-1", "[files]", "61500=vcd\\Two\\a.wav",
                           "61500=vcd\\Two\\b.wav", "0=nil", "[tracks]", "1=2", "2=1", "[titles]",
                           "2=Second"});
  TForm1& f = Create();
  const AnsiString code = f.OpenDiscDescription(3, mtVirtualCD, ExeDir() + "vcd\\Two\\");
  EXPECT_EQ("TWO-1", code);
  ASSERT_EQ(3, f.CDTracks->Count());
  // Two files of equal length keep their own lines and both play.
  EXPECT_EQ(" 1:01", f.CDTracks->Item(0).MainText);
  EXPECT_EQ("a", f.CDTracks->Item(0).SubText);
  EXPECT_EQ(2, f.CDTracks->Item(0).Object);  // played by track 2
  EXPECT_EQ("Second", f.CDTracks->Item(1).SubText);
  EXPECT_EQ(1, f.CDTracks->Item(1).Object);
  EXPECT_EQ(-1, f.CDTracks->Item(2).Object);
  EXPECT_EQ("nil", f.MainPlayer->MediaFile(2));
  EXPECT_EQ(3, f.MainPlayer->MediaCount());
  EXPECT_EQ(mtVirtualCD, f.MainPlayer->MediaType());
  EXPECT_EQ((std::vector<std::string>{"2", "1", "0"}), Items(f.cbStartTra->Items()));
  EXPECT_EQ(2, f.lvCDTrack->Items()->Count());
}

TEST_F(DiscsTest, ADescriptionWithoutTracksPlaysEveryFileAndSearchesForNone)
{
  WriteDescription("NoTracks", {"[system]", "code=NT", "[files]", "1000=gone\\a.wav",
                                "2000=vcd\\NoTracks\\b.mpg"});
  WriteHostBytes(HostPath(ExeDir() + "vcd\\NoTracks\\b.mpg"), "");
  TForm1& f = Create();
  ModalResponder responder;  // no search window comes up
  f.OpenDiscDescription(3, mtVirtualCD, ExeDir() + "vcd\\NoTracks\\");
  ASSERT_EQ(2, f.CDTracks->Count());
  EXPECT_EQ(-1, f.CDTracks->Item(0).Object);
  EXPECT_EQ(-1, f.CDTracks->Item(1).Object);
  EXPECT_EQ((std::vector<std::string>{"-1", "-1", "0"}), Items(f.cbEndTra->Items()));
  // A video without its frame time: 2000 frames at 33.37 ms.
  EXPECT_EQ(" 1:06", f.CDTracks->Item(1).MainText);
  EXPECT_TRUE(responder.Seen().empty());
}

TEST_F(DiscsTest, AMissingDescriptionIsReportedAndGivesNoCode)
{
  TForm1& f = Create();
  ModalResponder responder;
  responder.ExpectResult("", mrOk);
  EXPECT_EQ("", f.OpenDiscDescription(3, mtVirtualCD, ExeDir() + "vcd\\None\\"));
  ASSERT_EQ(1u, responder.Seen().size());
  EXPECT_EQ(ExeDir() + "vcd\\None\\ フォルダが見つかりません", responder.Seen()[0].message);
}

TEST_F(DiscsTest, MediaFoundElsewhereAreWrittenBackRelativeToTheProgramFolder)
{
  // The description names a folder that is not there; the file is on the desktop.
  AnsiString desktop;
  ASSERT_TRUE(GetSpecialFolderPath(nullptr, CSIDL_DESKTOPDIRECTORY, desktop));
  MakeToneWave(HostPath(desktop + "talk.wav"), 1200);
  const AnsiString folder = WriteDescription(
      "Moved", {"[system]", "code=MV", "[files]", "1200=C:\\old\\talk.wav", "[tracks]", "1=1"});
  TForm1& f = Create();
  f.CurrentDrive = 'C';
  f.OpenDiscDescription(3, mtVirtualCD, folder);
  ASSERT_EQ(1, f.CDTracks->Count());
  const TDataFile file(folder + "vcd.ini");
  const AnsiString stored = file.ReadString("files", "1200", "");
  EXPECT_NE("C:\\old\\talk.wav", stored);
  EXPECT_EQ("talk.wav", ExtractFileName(stored));
  EXPECT_NE("nil", f.MainPlayer->MediaFile(0));
}

TEST_F(DiscsTest, TheDemoDiscOpensThroughTheScan)
{
  ASSERT_TRUE(MakeDemoDisc(ExeDir(), true));
  TForm1& f = Create();
  TFakeSearchWindow search;
  f.OpenSearchWindow = &search;
  f.mpGetCDDataExecute(nullptr);
  EXPECT_EQ('C', f.CurrentDrive);
  EXPECT_EQ(DemoDiscCode, f.DiscSerial);
  EXPECT_TRUE(f.DataState & dstDiscRead);
  EXPECT_TRUE(f.pnMainCD->Visible());
  // The disc row stands right under the caption bar.
  EXPECT_EQ(f.cbTitle->Top() + f.cbTitle->Height(), f.pnMainCD->Top());
  ASSERT_GT(f.CDTracks->Count(), 0);
  for (int i = 0; i < f.CDTracks->Count(); ++i)
    EXPECT_TRUE(FileExists(f.CDTracks->Item(i).MediaFile)) << f.CDTracks->Item(i).MediaFile;
  EXPECT_EQ(f.CDTracks->Count(), f.MainPlayer->MediaCount());
  EXPECT_EQ(std::string("SetCurrentDisc(") + DemoDiscCode + ")", search.Calls.back());
  EXPECT_EQ(ExeDir() + "titles\\G\\" + DemoDiscCode, f.DiscTitleDir);

  f.CloseDisc();
  EXPECT_EQ("", f.DiscSerial);
  EXPECT_EQ(0, f.CDTracks->Count());
  EXPECT_EQ("SetCurrentDisc()", search.Calls.back());
}

TEST_F(DiscsTest, APollEndsWhenTheWindowClosesWhileMessagesRun)
{
  drives_.AddCdrom('D', "DATA", 1, false);
  TForm1& f = Create();
  f.ReopenLastTitle = false;
  f.mpGetCDDataExecute(nullptr);
  drives_.Insert('D', "Quodisc", 9);
  // The user closes the window while the poll lets messages run.
  PostMessage(&f, WM_CLOSE, 0, 0);
  f.tmCDIsThereTimer(nullptr);
  EXPECT_EQ("D：  No Disk", f.cbCDDrives->Items()->Strings(1));
  EXPECT_FALSE(f.tmCDIsThere->Enabled());
}

TEST_F(DiscsTest, TheOneVirtualCdOfADataDiscIsOpenedWhenTheDiscIsSelected)
{
  const std::string disc = drives_.AddCdrom('D', "Quodisc", 3);
  // A disc is not written by the program: its description is made on C: and burnt onto it.
  const AnsiString made = WriteDescription("Burn", {"[system]", "code=QD-1", "[files]", "0=nil"});
  WriteHostBytes(disc + "/VirtualCD/Lesson/vcd.ini", ReadHostBytes(HostPath(made + "vcd.ini")));
  DeleteFolderTree(ExcludeTrailingBackslash(made));
  TForm1& f = Create();
  // The program's drive, selected by the scan, holds no virtual CD: the disc menu is offered.
  ModalResponder responder;
  responder.ExpectPopup([](TPopupMenu&) -> TMenuItem* { return nullptr; });
  f.mpGetCDDataExecute(nullptr);
  f.cbCDDrives->SelectByUser(1);
  EXPECT_EQ('D', f.CurrentDrive);
  EXPECT_EQ("QD-1", f.DiscSerial);
  EXPECT_EQ("Lesson", f.DiscFolder);
  EXPECT_EQ(mtQuodisc, f.MainPlayer->MediaType());
  EXPECT_TRUE(f.DataState & dstDiscRead);
}

TEST_F(DiscsTest, MissingMediaAreOfferedToTheSearchWindowAndPlayAsNilWhenNotFound)
{
  const AnsiString folder =
      WriteDescription("Lost", {"[system]", "code=LOST", "[files]", "1500=lost\\talk.wav",
                                "800=lost\\song.wmv", "[tracks]", "1=1", "2=2"});
  TForm1& f = Create();
  ModalResponder responder;
  AnsiString label, status;
  std::vector<AnsiString> wanted;
  responder.Expect("TFrmSearchFiles", [&](FormDriver& form) {
    label = form.Get<TLabel>("Label1").Caption();
    status = form.Get<TPanel>("pnSearchingFolder").Caption();
    TCheckListBox& list = form.Get<TCheckListBox>("clFiles");
    for (int i = 0; i < list.Items()->Count(); ++i)
      wanted.push_back(list.Items()->Strings(i));
    return mrCancel;
  });
  f.OpenDiscDescription(3, mtVirtualCD, folder);
  // The count stands in the status line; the drop instruction above stays.
  EXPECT_EQ("2 個のファイルが見つかりません", status);
  EXPECT_EQ(0u, label.find("ファイルの場所がわかっているときには"));
  EXPECT_EQ((std::vector<AnsiString>{"talk.wav", "song.wmv"}), wanted);
  EXPECT_EQ("nil", f.MainPlayer->MediaFile(0));
  // Still missing: the description keeps its paths.
  const TDataFile file(folder + "vcd.ini");
  EXPECT_EQ("lost\\talk.wav", file.ReadString("files", "1500", ""));
}

TEST_F(DiscsTest, AWmvFileIsTimedInMilliseconds)
{
  WriteDescription("Wmv", {"[system]", "code=W", "[files]", "61000=vcd\\Wmv\\clip.wmv",
                           "3000=vcd\\Wmv\\clip.mpg", "[millsec]", "2=x"});
  WriteHostBytes(HostPath(ExeDir() + "vcd\\Wmv\\clip.wmv"), "");
  WriteHostBytes(HostPath(ExeDir() + "vcd\\Wmv\\clip.mpg"), "");
  TForm1& f = Create();
  f.OpenDiscDescription(3, mtVirtualCD, ExeDir() + "vcd\\Wmv\\");
  ASSERT_EQ(2, f.CDTracks->Count());
  EXPECT_EQ(" 1:01", f.CDTracks->Item(0).MainText);
  EXPECT_EQ(mtfTrackMilliseconds, f.MainPlayer->MediaTimeFormat(0));
  EXPECT_EQ(mtfFrames, f.MainPlayer->MediaTimeFormat(1));
  // A frame time that is no number: the length stands as it is.
  EXPECT_EQ("3000", f.CDTracks->Item(1).MainText);
}

TEST_F(DiscsTest, ACodeErrorMakesNoDiscCurrent)
{
  WriteDescription("NoCode", {"[files]", "0=nil"});
  TForm1& f = Create();
  f.SetCurrentDisc("ABC");
  ASSERT_EQ("ABC", f.DiscSerial);
  EXPECT_EQ("code error", f.OpenDiscDescription(3, mtVirtualCD, ExeDir() + "vcd\\NoCode\\"));
  f.SetCurrentDisc("code error");
  EXPECT_EQ("", f.DiscSerial);
}

// A current disc offers the learning history; the sound dictionary needs the disc's word
// dictionary and the word-book program; gathering from the tree needs a folder chosen in it.
TEST_F(DiscsTest, TheLearningHistoryAndTheSoundDictionaryFollowTheCurrentDisc)
{
  TForm1& f = Create();
  f.SetCurrentDisc("ABC");
  EXPECT_TRUE(f.miGakushuRireki->Enabled());
  EXPECT_FALSE(f.acGatherCardB->Enabled());
  EXPECT_FALSE(f.acGatherCardHomeB->Enabled());
  ASSERT_FALSE(f.DiscTitleDir.empty());
  ForceDirectories(f.DiscTitleDir);
  WriteHostBytes(HostPath(f.DiscTitleDir + "\\WordsDic.dat"), "");
  f.SetCurrentDisc("ABC");
  EXPECT_FALSE(f.acGatherCardHomeB->Enabled());  // no word-book program yet
  WriteHostBytes(HostPath("C:\\WordsOv.exe"), "");
  f.SetCurrentDisc("ABC");
  EXPECT_TRUE(f.acGatherCardB->Enabled());
  EXPECT_TRUE(f.acGatherCardHomeB->Enabled());
  f.SetCurrentDisc("code error");
  EXPECT_FALSE(f.miGakushuRireki->Enabled());

  ModalResponder responder;
  responder.ExpectResult("TMessageForm", mrOk);
  f.tvTitles->SetSelected(nullptr);
  f.acGatherCardHomeA->Execute();
  ASSERT_EQ(1u, responder.Seen().size());
  EXPECT_EQ("収集するフォルダを選択しましょう", responder.Seen()[0].message);
}

TEST_F(DiscsTest, ReselectingTheCurrentDriveKeepsThePlayerOpen)
{
  MakeToneWave(root_.DriveC() + "/m/a.wav", 5000);
  TForm1& f = Create();
  f.ReopenLastTitle = false;
  f.mpGetCDDataExecute(nullptr);
  ASSERT_EQ('C', f.CurrentDrive);
  f.MainPlayer->SetDeviceType(dtAutoSelect);
  f.MainPlayer->SetFileName("C:\\m\\a.wav");
  f.MainPlayer->Open();
  f.SelectDrive('C');
  EXPECT_NE(0u, f.MainPlayer->DeviceID());
}

TEST_F(DiscsTest, ADriveIsNotSelectedWhileATitleStaysOpen)
{
  drives_.AddCdrom('D', "DATA", 1);
  TForm1& f = Create();
  f.ReopenLastTitle = false;
  f.mpGetCDDataExecute(nullptr);
  f.SetDataState(dstDiscRead | dstTitleOpen);
  f.TitleFileName = "C:\\t\\greetings.qvc";
  f.SetTitleName("Greetings");
  f.SetModified(true);
  // The save question is cancelled, so the title stays open.
  ModalResponder responder;
  responder.ExpectResult("", mrCancel).ExpectResult("", mrOk);
  f.SelectDrive('D');
  ASSERT_FALSE(responder.Messages().empty());
  EXPECT_EQ("開いているタイトルを閉じてください", responder.Messages().back());
  EXPECT_EQ('C', f.CurrentDrive);
}

TEST_F(DiscsTest, TheTitleFolderOfADiscFollowsTheKindOfTheCurrentDrive)
{
  drives_.AddFixed('J');
  drives_.AddRemote('N');
  TDataFile* lan = new TDataFile("N:\\landrive.ini");
  lan->Add("[system]");
  lan->Add("path=share\\orva");
  lan->SaveAndFree();
  TForm1& f = Create();
  const struct {
    char drive;
    TDriveState state;
    AnsiString base;
  } cases[] = {
      {'D', dsAudioCD, ExeDir()},
      {'D', dsQuodisc, ExeDir()},
      {'C', dsVirtualCD, ExeDir()},
      {'J', dsVirtualCD, "J:\\orva\\player\\"},
      // The LAN keeps its titles in its shared player folder, not under "orva\player".
      {'N', dsLAN, "N:\\share\\orva\\"},
  };
  for (const auto& c : cases) {
    f.CurrentDrive = c.drive;
    f.CurrentDriveState = c.state;
    const AnsiString dir = ExcludeTrailingBackslash(DiscTitlesPath(c.base, "GSAMPLE"));
    EXPECT_EQ(dir, f.GetDiscTitleDir("GSAMPLE")) << c.drive << " " << int(c.state);
    EXPECT_EQ(dir + "\\", f.GetDiscTitlePath("GSAMPLE"));
  }
}

}  // namespace discs_test
