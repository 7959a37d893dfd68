/*
 * Builds a real main window against a fresh test world, a virtual clock and a fake monitor, and
 * checks how it reads its settings, closes, switches play source and data state, waits, and keeps
 * its histories. The usual path is to write Play.ini or title files first, make the window, drive
 * its handlers directly, and read the results from its fields, the monitor's recorded calls or the
 * ini file. The window lives in the global Form1, so a test that makes several in a loop frees one
 * and clears the pointer before making the next. The MainHelpers tests call free functions and
 * make no window.
 */
#include "mainwindow/PlayU.h"

#include "foundation/system/LinkBoxWindow.h"
#include "mainwindow/shell/MainHelpers.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/Registry.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/Timer.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Ime.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/PlayTitles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace mainwindow_test {

// A main window made as the program's start makes it, in a fresh test world, with a fake monitor.
class MainWindowTest : public ::testing::Test {
protected:
  // Makes only the clock. The window is left to Create, so a test can first write the settings or
  // files that the start is to read.
  void SetUp() override { clock_ = std::make_unique<TVirtualClock>(); }
  // Form1 is null when a test made no window or freed its last one itself, so the check avoids
  // freeing it twice.
  void TearDown() override
  {
    if (Form1) {
      Form1->Free();
      Form1 = nullptr;
    }
  }

  // The monitor is attached before AfterConstruction, so the start's work already finds the fake
  // one. Form1 is overwritten without a check: calling this again while a window is alive would
  // lose the earlier one.
  TForm1& Create()
  {
    Form1 = new TForm1(nullptr);
    Form1->Monitor = &monitor_;
    Form1->AfterConstruction();
    return *Form1;
  }

  AnsiString PlayIni() const { return DataDir() + "Play.ini"; }
  // Takes part in a start only when called before Create. The data folder is made here because no
  // window may have run yet in this world.
  void WriteSetting(const AnsiString& key, const AnsiString& value)
  {
    ForceDirectories(DataDir());
    TIniFile ini(PlayIni());
    ini.WriteString("Orva", key, value);
  }
  AnsiString ReadSetting(const AnsiString& key, const AnsiString& section = "Orva")
  {
    TIniFile ini(PlayIni());
    return ini.ReadString(section, key, "<none>");
  }

  // A title open with unsaved edits.
  void OpenEditedTitle(TForm1& f)
  {
    // The title is put together by hand rather than loaded, so it gets no file name here. A test
    // that wants a save to succeed has to supply one, as YesClosesOnceTheTitleIsSaved does.
    f.Package->Cards.Add("Hello.", "こんにちは。", "", "", 0, 1000, 0, 0, "", 0);
    f.SetDataState(f.DataState | dstTitleOpen | dstDiscRead);
    f.SetTitleName("Greetings");
    f.SetModified(true);
  }

  // These members outlive TearDown, so the window is freed while its monitor, the clock and the
  // test world still exist.
  TestRoot root_;
  std::unique_ptr<TVirtualClock> clock_;
  TFakeMonitor monitor_;
};

TEST_F(MainWindowTest, AFirstStartWritesTheStartAndUserAndKeepsTheDefaults)
{
  ASSERT_FALSE(FileExists(PlayIni()));
  TForm1& f = Create();
  ASSERT_TRUE(FileExists(PlayIni()));
  EXPECT_NE("<none>", ReadSetting("起動時間"));
  EXPECT_NE("<none>", ReadSetting("LogOnUser"));
  EXPECT_TRUE(f.SettingsRead);
  // The default position leaves five sixths of the free width to the left of the window: on a
  // screen 1024 wide, a window of 424 would start at 600 * 5 / 6 = 500.
  EXPECT_EQ((1024 - f.Width()) * 5 / 6, f.WindowLeft);
  EXPECT_EQ(100, f.WindowTop);
  EXPECT_EQ(500, f.ControlPanelHeight);
  EXPECT_EQ(6000, f.GuidanceInterval);
  EXPECT_EQ(8, f.PanelImage);
  EXPECT_EQ(6, f.DefaultKarutaCardCount);
  EXPECT_EQ(32768, f.CDVolume);
  EXPECT_EQ(1, f.rgMonitorDispWave->ItemIndex());
  EXPECT_EQ(0, f.rgShowHint->ItemIndex());
  // The launcher message is registered while the setting is on.
  EXPECT_NE(0u, f.ShowContentsTableMsg);
}

TEST_F(MainWindowTest, SettingsAreClampedToTheirBounds)
{
  // Left, Top, Height, NumKarutaCards and 背景画 are numbers outside their range and end at the
  // nearer bound. ShowInterval is no number at all, so it takes its default of 6000 instead of a
  // bound.
  WriteSetting("Left", "99999");
  WriteSetting("Top", "-500");
  WriteSetting("Height", "100");
  WriteSetting("NumKarutaCards", "40");
  WriteSetting("背景画", "-3");
  WriteSetting("ShowInterval", "x");
  WriteSetting("ShowHint", "7");
  WriteSetting("AdmitNoDisp", "yes");
  WriteSetting("ShowContentsTable", "0");
  TForm1& f = Create();
  EXPECT_EQ(1024 - f.Width(), f.WindowLeft);
  EXPECT_EQ(0, f.WindowTop);
  EXPECT_EQ(300, f.ControlPanelHeight);
  EXPECT_EQ(16, f.DefaultKarutaCardCount);
  EXPECT_EQ(0, f.PanelImage);
  EXPECT_EQ(6000, f.GuidanceInterval);
  EXPECT_EQ(1, f.rgShowHint->ItemIndex());
  // "yes" counts as on, and closing writes it back in the plain form "1", as checked below.
  EXPECT_TRUE(f.cbAdmitNoDisp->Checked());
  // This box runs opposite to its setting: a stored "0" shows as checked, registers no launcher
  // message, and is written back as "0".
  EXPECT_TRUE(f.cbShowContentsTable->Checked());
  EXPECT_EQ(0u, f.ShowContentsTableMsg);

  // Starts as the opposite of the expected answer, so the assertion shows that the query really
  // set it.
  bool canClose = false;
  f.FormCloseQuery(&f, canClose);
  ASSERT_TRUE(canClose);
  TCloseAction action = caFree;
  f.FormClose(&f, action);
  EXPECT_EQ("1", ReadSetting("AdmitNoDisp"));
  // Height is written only while the control panel alone shows the title list.
  EXPECT_EQ("100", ReadSetting("Height"));
  EXPECT_EQ("0", ReadSetting("ShowContentsTable"));
  EXPECT_EQ("0", ReadSetting("InitMonitor"));
  EXPECT_NE("<none>", ReadSetting("終了時間"));
  // The monitor's main-text face is what closing keeps.
  EXPECT_EQ(monitor_.FontName, ReadSetting("MainFontName"));
}

TEST_F(MainWindowTest, BoundedIntegersTakeTheDefaultForMalformedTextThenClamp)
{
  // Text that is not a number yields def. A number is then held between lo and hi: "-3" becomes 0
  // rather than the default 8, "100" rises to 300 and "40" falls to 16.
  const struct {
    const char* text;
    int def, lo, hi, expected;
  } cases[] = {
      {"5", 1, 0, 9, 5},           {"", 5, 0, 9, 5},     {"abc", 5, 0, 9, 5}, {"-3", 8, 0, 14, 0},
      {"100", 500, 300, 600, 300}, {"40", 6, 2, 16, 16},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, TForm1::ReadBoundedInteger(c.text, c.def, c.lo, c.hi)) << c.text;
}

TEST_F(MainWindowTest, AnUnreadableSettingsFileIsNeverOverwritten)
{
  TForm1& f = Create();
  f.SettingsRead = false;  // as after an error while reading
  // Both times are checked after closing: the end time must be absent, and the start time must
  // still equal this marker.
  const AnsiString marker = ReadSetting("起動時間");
  // Time moves on before closing, so a start time stamped again could be told from the marker.
  clock_->Advance(5000);
  TCloseAction action = caFree;
  f.FormClose(&f, action);
  EXPECT_EQ("<none>", ReadSetting("終了時間"));
  EXPECT_EQ(marker, ReadSetting("起動時間"));
}

TEST_F(MainWindowTest, ClosingAsksAboutAnEditedTitle)
{
  // No discards the edits and closes, and Cancel stays. Yes stays as well here, because the save
  // it starts is itself cancelled at the name question.
  const struct {
    int answer;
    bool closes;
  } cases[] = {{mrNo, true}, {mrCancel, false}, {mrYes, false}};
  for (const auto& c : cases) {
    TForm1& f = Create();
    OpenEditedTitle(f);
    ModalResponder r;
    AnsiString text;
    r.Expect("", [&](FormDriver& d) {
      text = d.Text("Message");
      return c.answer;
    });
    // Yes saves through the overwrite command, which asks for a name for a title without a
    // file; cancelled, nothing is saved.
    if (c.answer == mrYes)
      r.ExpectResult("", mrCancel);
    // Set to the opposite of what the case expects, so a query that left the flag alone would
    // fail.
    bool canClose = !c.closes;
    f.FormCloseQuery(&f, canClose);
    // Yes with a title that cannot be saved (no file to write) keeps the window open.
    EXPECT_EQ(c.closes, canClose) << c.answer;
    EXPECT_EQ("ファイルが編集されています。保存しますか？\r\n\r\n< Greetings >", text);
    // Freed within the loop because the next Create overwrites Form1; cleared so that TearDown
    // does not free the last window again.
    f.Free();
    Form1 = nullptr;
  }
}

TEST_F(MainWindowTest, YesClosesOnceTheTitleIsSaved)
{
  TForm1& f = Create();
  OpenEditedTitle(f);
  // Here the title carries the open disc's serial number, has a file name, and its folder exists.
  // The save therefore goes through without a name question, and the single Yes queued below is
  // the only answer needed.
  f.Package->SetHeaderValue("VolSerialNum", "DISC0001");
  f.DiscSerial = "DISC0001";
  f.TitleFileName = ExeDir() + "titles\\greetings.qvc";
  ForceDirectories(ExeDir() + "titles");
  ModalResponder r;
  r.ExpectResult("", mrYes);
  bool canClose = false;
  f.FormCloseQuery(&f, canClose);
  EXPECT_TRUE(canClose);
  EXPECT_TRUE(FileExists(f.TitleFileName));
  EXPECT_FALSE(f.IsTitleModified());
}

TEST_F(MainWindowTest, TheFirstActivationOpensTheLinkBoxAndStartsTheDrivePoll)
{
  TForm1& f = Create();
  // Construction leaves the link box at "busy" and the drive poll stopped. The first activation
  // clears the text and starts the timer.
  EXPECT_EQ("busy", f.LinkBox->Text());
  EXPECT_FALSE(f.tmCDIsThere->Enabled());
  // The program's drive holds no virtual CD: the disc menu is offered.
  ModalResponder responder;
  responder.ExpectPopup([](TPopupMenu& menu) -> TMenuItem* {
    EXPECT_EQ("pmVCDs", menu.Name());
    return nullptr;
  });
  f.FormActivate(&f);
  EXPECT_EQ("", f.LinkBox->Text());
  EXPECT_TRUE(f.tmCDIsThere->Enabled());
  EXPECT_EQ(3400u, f.tmCDIsThere->Interval());
  EXPECT_TRUE(f.StartupScanDone);
  // The count of SetMute calls serves as the trace of first-time work: it is one here and must
  // still be one after the second activation.
  EXPECT_EQ(1u, monitor_.CallsOf("SetMute").size());
  EXPECT_EQ(48, f.DefaultDisplayKeys->Count());
  EXPECT_EQ("24", f.cbFontSize->Text());
  EXPECT_EQ("20", f.cbFontSizeSub->Text());
  // Later activations do not repeat the first one's work.
  f.FormActivate(&f);
  EXPECT_EQ(1u, monitor_.CallsOf("SetMute").size());
  EXPECT_EQ(imClose, LastImeRequest(&f));
}

TEST_F(MainWindowTest, ClosingWithNothingEditedAsksNothing)
{
  TForm1& f = Create();
  ModalResponder r;  // any question fails the test
  bool canClose = false;
  f.FormCloseQuery(&f, canClose);
  EXPECT_TRUE(canClose);
}

TEST_F(MainWindowTest, PlaySourceDecidesTheListControls)
{
  TForm1& f = Create();
  f.SetDataState(dstDiscRead | dstTitleOpen);
  // The last column is a pointer to the button expected to be down. Sources 1 and 3 share the CD
  // track button, and source 7 has none, so its null matches no button in the inner loop and all
  // four must be up.
  const struct {
    unsigned char source;
    bool listControls, textActions, pageTools, deleteTool;
    TSpeedButton* TForm1::*down;
  } cases[] = {
      {1, true, false, false, false, &TForm1::sbCDTrackBtn},
      {2, true, true, true, true, &TForm1::sbCDPhraseBtn},
      {3, false, false, false, false, &TForm1::sbCDTrackBtn},
      {4, true, true, false, true, &TForm1::sbVCDTrackBtn},
      {5, true, false, false, false, &TForm1::sbMonitorBtn},
      {7, false, false, false, false, nullptr},
  };
  for (const auto& c : cases) {
    f.SetPlaySource(c.source);
    SCOPED_TRACE(static_cast<int>(c.source));
    EXPECT_EQ(c.listControls, f.sbPlayList->Enabled());
    EXPECT_EQ(c.listControls, f.acAutoPause->Enabled());
    EXPECT_EQ(c.listControls, f.acRandom->Enabled());
    EXPECT_EQ(c.textActions, f.acShowMain->Enabled());
    EXPECT_EQ(c.pageTools, f.tbEditPagesJoint->Enabled());
    EXPECT_EQ(c.deleteTool, f.tbEditPagesDel->Enabled());
    for (TSpeedButton* TForm1::*b : {&TForm1::sbCDTrackBtn, &TForm1::sbCDPhraseBtn,
                                     &TForm1::sbVCDTrackBtn, &TForm1::sbMonitorBtn})
      EXPECT_EQ(b == c.down, (f.*b)->Down());
  }
  f.SetPlaySource(2);
  // The image marks the chosen source: 61 on the phrase item now in use, 60 on the track item and
  // its action.
  EXPECT_EQ(61, f.miCDPhrase->ImageIndex());
  EXPECT_EQ(60, f.miCDTrack->ImageIndex());
  EXPECT_EQ(60, f.acCDTrackBtn->ImageIndex());
}

TEST_F(MainWindowTest, RangePlayIsNeverRecordedAsThePreviousSource)
{
  TForm1& f = Create();
  f.SetDataState(dstDiscRead | dstTitleOpen);
  // Going from 2 to 7 records 2. Going on from 7 to 4 leaves that 2 in place, since 7 is not
  // recorded, and going from 4 to 1 records 4.
  f.SetPlaySource(2);
  f.SetPlaySource(7);
  EXPECT_EQ(2, f.PrevPlaySource);
  f.SetPlaySource(4);
  EXPECT_EQ(2, f.PrevPlaySource);
  f.SetPlaySource(1);
  EXPECT_EQ(4, f.PrevPlaySource);
  // Virtual tracks play with the smooth tempo; the monitor's track buttons are closed each time.
  f.SetPlaySource(4);
  EXPECT_EQ(3, f.Tempo);
  EXPECT_FALSE(monitor_.CallsOf("ShowTrackButtons").empty());
  EXPECT_EQ("ShowTrackButtons(0)", monitor_.CallsOf("ShowTrackButtons").back());
}

TEST_F(MainWindowTest, DataStateBringsTheTitleAndDiscControlsInLine)
{
  TForm1& f = Create();
  f.SetDataState(dstDiscRead);
  EXPECT_TRUE(f.acPlay->Enabled());
  EXPECT_FALSE(f.acFileClose->Enabled());
  EXPECT_FALSE(f.sbCDPhraseBtn->Visible());
  EXPECT_EQ(1, f.PlaySource);  // disc data with no source chooses the CD tracks
  // Only the bits under the mask 0x187 are compared here, so other bits may be set. After the
  // state is cleared at the end of the test, the whole value is compared.
  EXPECT_EQ(unsigned(pcsEditPlay | pcsRecord | pcsDiscData), f.PlayControlState & 0x187);

  f.SetDataState(dstDiscRead | dstTitleOpen | dstVirtualTracks | dstPlayOrderFilled);
  EXPECT_TRUE(f.acFileClose->Enabled());
  EXPECT_TRUE(f.sbCDPhraseBtn->Visible());
  EXPECT_TRUE(f.sbVCDTrackBtn->Visible());
  EXPECT_TRUE(f.sbMonitorBtn->Visible());
  EXPECT_TRUE(f.miVTrack->Enabled());
  EXPECT_FALSE(f.acSelTitleRepeat->Visible());

  // The same value again does nothing, not even the refresh the monitor would see.
  const std::size_t calls = monitor_.Calls.size();
  f.SetDataState(f.DataState);
  EXPECT_EQ(calls, monitor_.Calls.size());

  // Without bit 8 the CD-track variant of the title does not stay.
  f.SetPlaySource(3);
  f.SetDataState(dstDiscRead | dstTitleOpen);
  EXPECT_EQ(1, f.PlaySource);

  // A phrase is put in first so that the count of 0 below shows that clearing the state empties
  // the package.
  f.Package->Cards.Add("a", "", "", "", 0, 10, 0, 0, "", 0);
  f.SetDataState(0);
  EXPECT_EQ(0, f.PlaySource);
  EXPECT_EQ(0, f.Package->Cards.Count());
  EXPECT_FALSE(f.acPlay->Enabled());
  EXPECT_FALSE(f.pnPlayList->Visible());
  EXPECT_EQ(unsigned(pcsDiscData), f.PlayControlState);
}

TEST_F(MainWindowTest, MutingTwiceChangesNothingTheSecondTime)
{
  TForm1& f = Create();
  // Calls made while the window was being set up are counted first, so only the one added by the
  // two SetMute(true) calls is measured.
  const std::size_t before = monitor_.CallsOf("SetMute").size();
  f.SetMute(true);
  f.SetMute(true);
  EXPECT_EQ(before + 1, monitor_.CallsOf("SetMute").size());
  // The hint names what the next press will do: while muted it offers to turn the sound on,
  // otherwise to turn it off.
  EXPECT_EQ("音を出す(F5)", f.acMute->Hint());
  f.acMuteExecute(nullptr);
  EXPECT_FALSE(f.Muted);
  EXPECT_EQ("音を消す(F5)", f.acMute->Hint());
}

TEST_F(MainWindowTest, AWaitLastsAtMostTenSecondsAndASecondWaitCancelsIt)
{
  TForm1& f = Create();
  const std::uint32_t start = GetTickCount();
  // The request for 50000 ms is cut to 10000. Time here comes from the virtual clock, so the
  // elapsed ticks can be compared exactly.
  EXPECT_TRUE(f.InterruptibleWait(50000));
  EXPECT_EQ(10000u, GetTickCount() - start);

  // A wait started while one runs returns true at once and makes the running one return false.
  TTimer nested(nullptr);
  // Fires 1000 ms into the outer wait of 8000, which is how a second wait comes to start while the
  // first is still running.
  nested.SetInterval(1000);
  bool nestedResult = false;
  std::uint32_t nestedAt = 0;
  nested.OnTimer = [&](TObject*) {
    // The timer stops itself before the inner wait, so it cannot start a further one.
    nested.SetEnabled(false);
    nestedAt = GetTickCount();
    nestedResult = f.InterruptibleWait(5000);
    // The inner call takes no time itself: the tick count is unchanged when it returns, and its
    // only effect is to end the outer wait early.
    EXPECT_EQ(nestedAt, GetTickCount());
  };
  nested.SetEnabled(true);
  const std::uint32_t outerStart = GetTickCount();
  EXPECT_FALSE(f.InterruptibleWait(8000));
  EXPECT_TRUE(nestedResult);
  EXPECT_EQ(1000u, nestedAt - outerStart);
  EXPECT_LT(GetTickCount() - outerStart, 8000u);
  EXPECT_FALSE(f.Waiting);
  // A negative time counts as a wait that completed. The result also shows that the cancelled wait
  // left nothing behind to upset the next one.
  EXPECT_TRUE(f.InterruptibleWait(-5));
}

TEST_F(MainWindowTest, TheHistoryKeepsAtMostTwentySixEntriesAndDropsOnlyMissingTitles)
{
  TForm1& f = Create();
  f.DiscSerial = "DISC0001";
  ForceDirectories(ExeDir() + "titles");
  // Entries 0 to 19 belong to the open disc and 20 to 29 to another. Files t21, t24 and t27 are
  // missing too, but their entries stay because that disc is not the open one.
  for (int i = 0; i < 30; ++i) {
    const AnsiString file = "titles\\t" + IntToStr(i) + ".qvc";
    // Every third title of the open disc is gone; titles of another disc cannot be looked for.
    if (i % 3 != 0)
      WriteHostBytes(HostPath(ExeDir() + file), "x");
    const AnsiString disc = i < 20 ? "DISC0001" : "OTHER";
    f.TitleHistory->AddCommaText("\"DriveState=--Virtual CD--\",VolSerialNum=" + disc +
                                 ",CDName=name,TitleFile=" + file);
  }
  TCloseAction action = caFree;
  f.FormClose(&f, action);
  TIniFile ini(PlayIni());
  TStringList keys;
  ini.ReadSection("タイトル履歴", keys);
  // 20 of the open disc, 7 of them missing (0, 3, ..., 18), and 10 of another disc kept: 23.
  EXPECT_EQ(23, keys.Count());
  // Keys are letters from A in list order. The entry for t0 was dropped as missing, so t1 takes
  // the first key.
  EXPECT_EQ("A", keys.Strings(0));
  EXPECT_TRUE(ini.ReadString("タイトル履歴", "A", "").find("t1.qvc") != AnsiString::npos);
}

// A damaged settings file with thousands of history entries: the start reads no more of them
// than closing writes, into the history and into the recent discs alike, in the order of the file.
TEST_F(MainWindowTest, AStartReadsNoMoreHistoryEntriesThanClosingWrites)
{
  // One count lies below the limit of 26 and is read whole; the other lies far above it and must
  // be cut.
  for (int entries : {3, 4000}) {
    SCOPED_TRACE(entries);
    ForceDirectories(DataDir());
    AnsiString text = "[タイトル履歴]\r\n";
    // Two entries a disc, the discs named with "\" as a title's folder gives them.
    for (int i = 0; i < entries; ++i)
      text += "K" + IntToStr(i) + "=\"DriveState=--Virtual CD--\",VolSerialNum=D1,CDName=\\rack\\d" +
              IntToStr(i / 2) + ",TitleFile=titles\\t" + IntToStr(i) + ".qvc\r\n";
    WriteHostBytes(HostPath(PlayIni()), text);
    TForm1& f = Create();
    const int read = std::min(entries, 26);
    ASSERT_EQ(read, f.TitleHistory->Count());
    EXPECT_EQ("titles\\t0.qvc", f.TitleHistory->Get(0).TitleFile);
    EXPECT_EQ("titles\\t" + IntToStr(read - 1) + ".qvc", f.TitleHistory->Get(read - 1).TitleFile);
    // Two entries share a disc, so the discs number half the entries read, rounded up: 3 entries
    // give 2 discs and 26 give 13.
    ASSERT_EQ((read + 1) / 2, f.PopupVirtualCDs->Count());
    // The recent discs follow the order of the file and use forward slashes: "\rack\d0" is listed
    // as "/rack/d0".
    for (int i = 0; i < f.PopupVirtualCDs->Count(); ++i)
      EXPECT_EQ("/rack/d" + IntToStr(i), f.PopupVirtualCDs->Strings(i));
    f.Free();
    Form1 = nullptr;
  }
}

TEST_F(MainWindowTest, TheLastTitlesIndexIsThePhraseSelectedAtClosing)
{
  // A value neither pass should end with, so an index left unwritten would show.
  WriteSetting("LastTitIdx", "7");
  ForceDirectories(ExeDir() + "titles");
  // With the file present, the history entry that names it cannot be dropped as missing.
  WriteHostBytes(HostPath(ExeDir() + "titles\\t.qvc"), "x");
  for (int selected : {2, -1}) {
    SCOPED_TRACE(selected);
    TForm1& f = Create();
    f.TitleHistory->AddCommaText(
        "\"DriveState=--Virtual CD--\",VolSerialNum=D1,CDName=name,TitleFile=titles\\t.qvc");
    for (const char* text : {"a", "b", "c"})
      f.Package->Cards.Add(text, "", "", "", 0, 1000, 0, 0, "", 0);
    // The list gets its three rows by hand, matching the phrases just added, so that row 2 exists
    // to be selected.
    f.lvPhrases->Items()->SetCount(3);
    f.lvPhrases->SetItemIndex(selected);
    TCloseAction action = caFree;
    f.FormClose(&f, action);
    // No selection (-1) is stored as 0. The second pass starts with the "2" that the first one
    // wrote, so reading "0" proves it was written anew.
    EXPECT_EQ(selected < 0 ? "0" : "2", ReadSetting("LastTitIdx"));
    f.Free();
    Form1 = nullptr;
  }
}

TEST(MainHelpers, PicturesFitKeepingTheirAspect)
{
  // A picture of 400 by 300 is halved to 200 by 150 and centred, leaving 25 above and below. The
  // last argument limits enlargement: 10 by 10 grows at most 8 times to 80 by 80, centred from 60
  // to 140. With 0 there is no limit and the picture fills the box.
  EXPECT_EQ(TRect(0, 25, 200, 175), FitRectKeepingAspect(200, 200, 400, 300, 8));
  EXPECT_EQ(TRect(60, 60, 140, 140), FitRectKeepingAspect(200, 200, 10, 10, 8));
  EXPECT_EQ(TRect(0, 0, 200, 200), FitRectKeepingAspect(200, 200, 10, 10, 0));
}

TEST(MainHelpers, DisplayKeyParsersIgnoreCaseAndFallBackToTheDefault)
{
  // The second argument is what an unknown word returns, as "maybe" returns 7. The other parsers
  // are given 0, which differs from each value expected of them.
  EXPECT_EQ(1, StrToOffOn("ON", 0));
  EXPECT_EQ(7, StrToOffOn("maybe", 7));
  EXPECT_EQ(5, StrToAlign("alclient", 0));
  EXPECT_EQ(2, StrToOffOnFull("hsFull", 0));
  EXPECT_EQ(3, StrToWindowPlacement("wsBounds", 0));
  EXPECT_EQ(2, StrToAlignment("taCenter", 0));
  // Keys match whatever their case, so "A" finds "a=b"; a key that is absent gives an empty
  // string.
  EXPECT_EQ("b", LookupCommaTextValue("x=1,a=b,\"c=d e\"", "A"));
  EXPECT_EQ("", LookupCommaTextValue("x=1", "y"));
}

}  // namespace mainwindow_test

namespace mainwindow_test {

TEST(MainHelpers, ThePronunciationFontIsRecordedOncePerFace)
{
  TestRoot root;
  LinkEudcFont("C:\\Orva\\pron.ttf", "ＭＳ ゴシック");
  TRegistry reg;
  reg.SetRootKey(HKEY_CURRENT_USER);
  // Opened without leave to create it, so the key must already have been made by LinkEudcFont. The
  // face name is the value's name and the font file its data.
  ASSERT_TRUE(reg.OpenKey("EUDC\\932", false));
  EXPECT_EQ("C:\\Orva\\pron.ttf", reg.ReadString("ＭＳ ゴシック"));
  // A value that names the file already stays as it is.
  reg.WriteString("ＭＳ ゴシック", "D:\\x.ttf;C:\\Orva\\pron.ttf");
  // The value may list several files separated by ";". The second call finds its file in the list
  // and neither repeats it nor removes the other.
  LinkEudcFont("C:\\Orva\\pron.ttf", "ＭＳ ゴシック");
  EXPECT_EQ("D:\\x.ttf;C:\\Orva\\pron.ttf", reg.ReadString("ＭＳ ゴシック"));
}

TEST_F(MainWindowTest, IniHistoryKeepsTheMostRecentFirstUnderThreeDigitKeys)
{
  ForceDirectories(DataDir());
  const AnsiString file = DataDir() + "history.ini";
  TForm1::PutIniHistoryEntry(file, "Links", 3, "C:\\a");
  TForm1::PutIniHistoryEntry(file, "Links", 3, "C:\\b");
  TForm1::PutIniHistoryEntry(file, "Links", 3, "C:\\c");
  // Chosen again, an entry moves to the top; past the maximum the oldest goes.
  TForm1::PutIniHistoryEntry(file, "Links", 3, "C:\\a");
  // The order runs c, b, a after three entries, then a, c, b once a is chosen again. Adding d
  // makes four, one over the maximum of 3, so b is dropped and d, a, c remain.
  TForm1::PutIniHistoryEntry(file, "Links", 3, "C:\\d");
  // The ini file keeps its keys trimmed, as it reads them; "  1" finds "1".
  EXPECT_EQ("[Links]\r\n1=C:\\d\r\n2=C:\\a\r\n3=C:\\c\r\n", ReadHostBytes(HostPath(file)));
  EXPECT_EQ("C:\\a", TIniFile(file).ReadString("Links", "  2", ""));

  // Play.ini's sections are read as their values, and as nothing without the file.
  TStringList values;
  // The leftover entry shows that the read empties the list even when there is nothing to read:
  // the history above went to history.ini, and Play.ini does not exist yet.
  values.Add("stale");
  TForm1::ReadPlayIniSection("Links", &values);
  EXPECT_EQ(0, values.Count());
  TForm1::PutIniHistoryEntry(PlayIni(), "Links", 26, "D:\\x");
  TForm1::PutIniHistoryEntry(PlayIni(), "Links", 26, "D:\\y");
  TForm1::ReadPlayIniSection("Links", &values);
  ASSERT_EQ(2, values.Count());
  // Values come back in key order, which puts the entry added last first.
  EXPECT_EQ("D:\\y", values.Strings(0));
  EXPECT_EQ("D:\\x", values.Strings(1));
}

}  // namespace mainwindow_test
