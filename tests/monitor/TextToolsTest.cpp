// The monitor's text tools: the colour bar that follows the selection, the operation bar and the
// tools menu's switches, line spacing set on the paragraphs, selection play and voice training
// of a selection (scaled onto the wave file of another media), the position bar of a video.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/NewEdit.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/Menus.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/ToolBar.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/Screenshots.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/title/PlayPackage.h"

#include <QPixmap>
#include <QWidget>

#include "foundation/text/MaskStringList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// A hundred characters: a selection of n characters is n percent of the phrase.
const AnsiString kHundred =
    "abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi "
    "abcdefghij";

// The calls of that name, with their arguments.
std::vector<std::string> Of(const std::vector<std::string>& calls, const std::string& name)
{
  std::vector<std::string> out;
  for (const std::string& c : calls)
    if (c.compare(0, name.size() + 1, name + "(") == 0)
      out.push_back(c);
  return out;
}

class TextTools : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock{0};
  SimMediaScope sim;
  TOrvaMediaPlayer mp;
  TPlayPackage package;
  TFakeMainWindow main;
  TFakeWindowFactory windows;
  TdlgMonitor* mon = nullptr;

  void SetUp() override
  {
    main.Package = &package;
    main.MainPlayer = &mp;
    main.TimeFormat = mtfTrackMilliseconds;
    main.UsingModeValue = 1;
    main.Factory = &windows;
    main.MediaNo = 1;
    mon = new TdlgMonitor(nullptr);
    mon->MainWindow = &main;
    mon->MonitorMode = 1;
  }
  void TearDown() override { delete mon; }

  // The main player on one media file of the given length (ms), opened; the file's one phrase
  // spans all of it and shows kHundred.
  void OpenMedia(const std::string& name, int lengthMs)
  {
    WriteHostBytes(root.DriveC() + "/vcd/" + name, "m");
    sim.Engine().SetMedia(root.DriveC() + "/vcd/" + name, {static_cast<double>(lengthMs)});
    mp.SetMediaType(mtVirtualCD);
    mp.AddMedia("C:\\vcd\\" + name, lengthMs, 0, mtfTrackMilliseconds);
    mp.SetMStartPos(MakePos(1, 0));
    mp.SetMEndPos(MakePos(1, lengthMs));
    package.Cards.Add(kHundred, "", "", "nil", MakePos(1, 0), MakePos(1, lengthMs),
                      mtfTrackMilliseconds, 0, "", 0);
    main.EditStart = MakePos(1, 0);
    ShowText(kHundred);
  }
  void ShowText(const AnsiString& text)
  {
    mon->MainText = text;
    mon->MainEdit->SetText(text);
  }
  void Select(int start, int length)
  {
    mon->MainEdit->SetSelStart(start);
    mon->MainEdit->SetSelLength(length);
  }
  bool Called(const std::string& call) const
  {
    return std::find(main.Calls.begin(), main.Calls.end(), call) != main.Calls.end();
  }
  TMenuItem* Item(const char* name)
  {
    auto* item = dynamic_cast<TMenuItem*>(mon->FindComponent(name));
    EXPECT_TRUE(item) << name;
    return item;
  }
};

TEST_F(TextTools, TheColourBarFollowsTheSelectionAndItsPlayButtonsTheSound)
{
  const struct {
    int mode;
    int length;
    bool backMusic;
    int mediaNo;
    bool shown;
    bool playable;
  } cases[] = {
      {1, 5, false, 1, true, true},   {3, 5, false, 1, true, true},
      {2, 5, false, 1, false, false}, {4, 5, false, 1, false, false},
      {1, 0, false, 1, false, false}, {1, 5, true, 1, true, false},
      {1, 5, false, 0, true, false},
  };
  ShowText("hello world");
  for (const auto& c : cases) {
    mon->MonitorMode = c.mode;
    main.BackMusic = c.backMusic;
    main.MediaNo = c.mediaNo;
    Select(0, 0);
    Select(2, c.length);
    const std::string at = "mode " + std::to_string(c.mode) + " length " +
                           std::to_string(c.length) + " music " + std::to_string(c.backMusic) +
                           " media " + std::to_string(c.mediaNo);
    EXPECT_EQ(mon->cbTextColor->Visible(), c.shown) << at;
    EXPECT_EQ(mon->acPlaySelect->Enabled(), c.playable) << at;
    if (c.shown) {
      EXPECT_EQ(mon->acSelectVoice->Enabled(), c.playable) << at;
      EXPECT_EQ(mon->tbPlaySelect->Enabled(), c.playable) << at;
      EXPECT_EQ(mon->tbSelectVoice->Enabled(), c.playable) << at;
    }
  }
  // The bar's close button drops the selection with the bar.
  mon->MonitorMode = 1;
  main.BackMusic = false;
  main.MediaNo = 1;
  Select(1, 4);
  ASSERT_TRUE(mon->cbTextColor->Visible());
  mon->tbTextColorClose->Click();
  EXPECT_FALSE(mon->cbTextColor->Visible());
  EXPECT_EQ(mon->MainEdit->SelLength(), 0);
}

TEST_F(TextTools, TheOperationBarStepsOnlyOutsideTheExercises)
{
  for (int mode : {0, 1, 2, 3}) {
    mon->MonitorMode = mode;
    main.BarMode = 1;
    mon->acShowBtnBar->Execute();
    EXPECT_EQ(main.BarMode, 2) << mode;
    mon->acShowBtnBar->Execute();
    EXPECT_EQ(main.BarMode, 0) << mode;
  }
  main.Calls.clear();
  for (int mode : {4, 30, 52}) {
    mon->MonitorMode = mode;
    mon->acShowBtnBar->Execute();
  }
  EXPECT_TRUE(Of(main.Calls, "SetOperationBarMode").empty());
}

TEST_F(TextTools, TheToolsMenuSwitchesTheMainWindowsSettings)
{
  main.CaretOn = false;
  main.UnderlineOn = true;
  const struct {
    const char* item;
    const char* call;
  } cases[] = {{"C1", "SetCaret(1)"},
               {"U3", "SetUnderline(0)"},
               {"N20", "SetMonitorDisplayType(0)"},
               {"B5", "SetMonitorDisplayType(1)"},
               {"L6", "SetMainTextAlign(0)"},
               {"C3", "SetMainTextAlign(2)"}};
  for (const auto& c : cases) {
    main.Calls.clear();
    if (TMenuItem* item = Item(c.item))
      item->Click();
    EXPECT_EQ(main.Calls, std::vector<std::string>{c.call}) << c.item;
  }
  // The mask switch is offered on a title with masks.
  TMaskStringList list;
  list.AddMask("station", "", 0);
  main.MaskList = &list;
  mon->ShowTextBoardBar(false);
  const bool masks = mon->MasksOn;
  mon->acMaskString->Execute();
  EXPECT_NE(mon->MasksOn, masks);
}

TEST_F(TextTools, LineSpacingIsSetOnEveryParagraphAndTheEditorIsLeftAsItWas)
{
  ShowText("one\r\ntwo\r\nthree");
  ASSERT_TRUE(mon->MainEdit->ShowUnderLine());
  Select(5, 3);
  const bool bar = mon->cbTextColor->Visible();
  const struct {
    TAction* TdlgMonitor::*action;
    int tag;
    TLineSpacingRule rule;
  } cases[] = {{&TdlgMonitor::acLineSpaceWide, 2, lsDouble},
               {&TdlgMonitor::acLineSpaceMiddle, 5, lsOneAndHalf},
               {&TdlgMonitor::acLineSpaceNormal, 1, lsSingle}};
  for (const auto& c : cases) {
    (mon->*c.action)->Execute();
    EXPECT_EQ(mon->MainEdit->Tag(), c.tag);
    EXPECT_EQ(mon->acLineSpaceWide->Checked(), c.tag == 2);
    EXPECT_EQ(mon->acLineSpaceMiddle->Checked(), c.tag == 5);
    EXPECT_EQ(mon->acLineSpaceNormal->Checked(), c.tag == 1);
    EXPECT_EQ(mon->MainEdit->SelStart(), 5);
    EXPECT_EQ(mon->MainEdit->SelLength(), 3);
    EXPECT_TRUE(mon->MainEdit->ShowUnderLine());
    EXPECT_FALSE(mon->KeyBarLocked);
    EXPECT_EQ(mon->cbTextColor->Visible(), bar);
    for (int start : {0, 5, 10}) {
      Select(start, 1);
      EXPECT_EQ(mon->MainEdit->Paragraph()->LineSpacing(), c.rule) << c.tag << " at " << start;
    }
    Select(5, 3);
  }
  // An empty editor has nothing to space but keeps the choice.
  ShowText("");
  mon->acLineSpaceMiddle->Execute();
  EXPECT_EQ(mon->MainEdit->Tag(), 5);
  EXPECT_TRUE(mon->acLineSpaceMiddle->Checked());
}

TEST_F(TextTools, AWiderSpacingHoldsForTheNextTextOfPlainListening)
{
  mon->acLineSpaceWide->Execute();
  mon->SetItemData("SST=0,SLG=3");
  mon->ShowMainText("first line||second line");
  ASSERT_EQ(mon->MainEdit->Text(), "first line\r\nsecond line");
  // Painting the new text is no selection of the user's.
  EXPECT_FALSE(mon->cbTextColor->Visible());
  for (int start : {0, 12}) {
    Select(start, 1);
    EXPECT_EQ(mon->MainEdit->Paragraph()->LineSpacing(), lsDouble) << start;
  }
}

TEST_F(TextTools, SelectionPlayPlaysTheSelectedStretchOfTheMainPlayer)
{
  OpenMedia("talk.mp3", 100000);
  Select(10, 10);
  mon->acPlaySelect->Execute();
  EXPECT_EQ(mp.Mode(), mpPlaying);
  EXPECT_EQ(mp.StartPos(), 10000);
  EXPECT_EQ(mp.EndPos(), 20000);
  EXPECT_FALSE(mp.Notify());

  // From a pause the monitor stops first.
  mp.PauseOnly();
  ASSERT_EQ(mp.Mode(), mpPaused);
  Select(50, 10);
  mon->acPlaySelect->Execute();
  EXPECT_TRUE(Called("Stop"));
  EXPECT_EQ(mp.StartPos(), 50000);
  EXPECT_EQ(mp.EndPos(), 60000);
  EXPECT_EQ(mp.Mode(), mpPlaying);

  // A selection without a media range is refused.
  main.Package = nullptr;
  mp.Stop();
  ModalResponder r;
  r.ExpectResult("TMessageForm", mrOk);
  mon->acPlaySelect->Execute();
  ASSERT_EQ(r.Seen().size(), 1u);
  EXPECT_EQ(r.Seen()[0].message, "この選択範囲は演奏できません");
  EXPECT_NE(mp.Mode(), mpPlaying);
}

TEST_F(TextTools, VoiceTrainingOnAWaveDrawnMediaOpensThePageOverTheMainPlayer)
{
  OpenMedia("talk.wav", 100000);
  main.WaveData = true;
  Select(10, 10);
  TOrvaMediaPlayer* given = nullptr;
  windows.OnDialogueShown = [&] { given = windows.SelectionPlayer; };
  mon->acSelectVoice->Execute();
  EXPECT_EQ(given, &mp);
  EXPECT_EQ(windows.Calls,
            (std::vector<std::string>{"Dialogue.Player", "Dialogue.SelStart(2560000)",
                                      "Dialogue.SelEnd(5120000)",
                                      "Dialogue.Texts(" + kHundred.substr(10, 10) + ",)",
                                      "Dialogue.Kind(2)", "Dialogue.ShowModal"}));
}

// The selection's share of the main media is the same share of the wave beside it, the products
// taken in 64 bits.
TEST_F(TextTools, VoiceTrainingScalesTheSelectionOntoTheWaveBesideTheMedia)
{
  const struct {
    int mainMs, waveMs;
    int from, length;
    int start, end;
  } cases[] = {{100000, 50000, 10, 10, 5000, 10000}, {4000000, 2000000, 90, 5, 1800000, 1900000}};
  int n = 0;
  for (const auto& c : cases) {
    const std::string name = "talk" + std::to_string(++n);
    mp.ClearMedia();
    package.Cards.Clear();
    windows.Calls.clear();
    OpenMedia(name + ".mp3", c.mainMs);
    ASSERT_EQ(mp.Length(), c.mainMs);
    WriteHostBytes(root.DriveC() + "/vcd/" + name + ".wav", "w");
    sim.Engine().SetMedia(root.DriveC() + "/vcd/" + name + ".wav", {static_cast<double>(c.waveMs)});
    Select(c.from, c.length);
    AnsiString file;
    int length = 0;
    windows.OnDialogueShown = [&] {
      file = windows.SelectionPlayer->FileName();
      length = windows.SelectionPlayer->Length();
    };
    mon->acSelectVoice->Execute();
    EXPECT_EQ(file, "C:\\vcd\\" + name + ".wav");
    EXPECT_EQ(length, c.waveMs);
    EXPECT_EQ(
        Of(windows.Calls, "Dialogue.SelStart"),
        std::vector<std::string>{"Dialogue.SelStart(" + std::to_string(MakePos(0, c.start)) + ")"})
        << c.mainMs;
    EXPECT_EQ(
        Of(windows.Calls, "Dialogue.SelEnd"),
        std::vector<std::string>{"Dialogue.SelEnd(" + std::to_string(MakePos(0, c.end)) + ")"})
        << c.mainMs;
  }
}

TEST_F(TextTools, VoiceTrainingRefusesWhatItCannotPlace)
{
  // No wave file beside the media: its extension is named.
  OpenMedia("talk.mp3", 100000);
  Select(10, 10);
  {
    ModalResponder r;
    r.ExpectResult("TMessageForm", mrOk);
    mon->acSelectVoice->Execute();
    ASSERT_EQ(r.Seen().size(), 1u);
    EXPECT_EQ(r.Seen()[0].message, "このファイル形式（.mp3）には対応していません");
  }
  // A wave beside a main media of no length: nothing to divide by.
  mp.ClearMedia();
  package.Cards.Clear();
  OpenMedia("empty.mp3", 0);
  MakeToneWave(root.DriveC() + "/vcd/empty.wav", 1000);
  ASSERT_EQ(mp.Length(), 0);
  package.Cards.Clear();
  package.Cards.Add(kHundred, "", "", "nil", MakePos(1, 0), MakePos(1, 100000),
                    mtfTrackMilliseconds, 0, "", 0);
  Select(10, 10);
  {
    ModalResponder r;
    r.ExpectResult("TMessageForm", mrOk);
    mon->acSelectVoice->Execute();
    ASSERT_EQ(r.Seen().size(), 1u);
    EXPECT_EQ(r.Seen()[0].message, "この選択範囲は演奏できません");
  }
  EXPECT_TRUE(windows.Calls.empty());
}

TEST_F(TextTools, ThePositionBarSeeksAVideoOnlyWhenMovedAwayFromThePlay)
{
  WriteHostBytes(root.DriveC() + "/vcd/film.mpg", "v");
  sim.Engine().SetMedia(root.DriveC() + "/vcd/film.mpg", {60000, 25, 320, 240});
  mp.SetMediaType(mtVirtualCD);
  mp.AddMedia("C:\\vcd\\film.mpg", 60000, 4000, mtfTrackMilliseconds);
  mp.SetMStartPos(MakePos(1, 100));
  mp.SetMEndPos(MakePos(1, 1400));
  ASSERT_TRUE(mp.IsVideo());
  mp.Play();
  ASSERT_EQ(mp.Mode(), mpPlaying);
  mon->tbSelPos->SetMax(1300);
  const int here = mp.Position() - mp.StartPos();
  const int plays = sim.Engine().PlayCommands();
  mon->tbSelPos->SetPosition(here + 40);
  EXPECT_EQ(sim.Engine().PlayCommands(), plays);
  mon->tbSelPos->SetPosition(here + 400);
  EXPECT_EQ(sim.Engine().PlayCommands(), plays + 1);
  EXPECT_EQ(mp.Mode(), mpPlaying);
  EXPECT_NEAR(mp.Position(), mp.StartPos() + here + 400, 1);
  // Not playing, the bar only moves the position.
  mp.Stop();
  mon->tbSelPos->SetPosition(700);
  EXPECT_EQ(mp.Position(), 100 + 700);
  EXPECT_EQ(sim.Engine().PlayCommands(), plays + 1);
}

TEST_F(TextTools, TheMenuButtonAndTheContentsEntry)
{
  ModalResponder r;
  r.ExpectResult("TMessageForm", mrOk);
  mon->PlayState = 4;
  mon->sbMenu->Click();
  ASSERT_EQ(r.Seen().size(), 1u);
  EXPECT_EQ(r.Seen()[0].message, "再生中は使えません");
  EXPECT_FALSE(Called("PopUpModeMenu"));
  mon->PlayState = 0;
  mon->sbMenu->Click();
  EXPECT_TRUE(Called("PopUpModeMenu"));

  // The contents entry closes the monitor, whose close gives the main window back on its
  // contents page: once, or the save question of an edited title would come twice.
  mon->ShowForm();
  main.Calls.clear();
  mon->ContentsItemClick(nullptr);
  EXPECT_FALSE(mon->Visible());
  EXPECT_TRUE(Called("Stop"));
  EXPECT_EQ(1, std::count(main.Calls.begin(), main.Calls.end(), "ReturnFromMonitor"));
  EXPECT_FALSE(Called("OpenMokuji"));
  // While the search window keeps the main window hidden the close does not return to it, and
  // the entry opens the contents itself.
  main.SearchExists = true;
  mon->ShowForm();
  main.Calls.clear();
  mon->ContentsItemClick(nullptr);
  EXPECT_FALSE(mon->Visible());
  EXPECT_FALSE(Called("ReturnFromMonitor"));
  EXPECT_TRUE(Called("OpenMokuji"));
}

// The colour bar over a selection of a text spaced wide, for looking at by eye: ORVA_SCREENSHOT_DIR names the folder (default
// /tmp).
TEST_F(TextTools, DISABLED_ColourBarScreenshot)
{
  mon->ShowForm();
  mon->SetBounds(20, 20, 900, 640);
  mon->MonitorMode = 1;
  mon->MainEdit->Font()->SetSize(24);
  ShowText("The station is near the park.\r\nWalk straight on and turn left at the bank.");
  mon->acLineSpaceWide->Execute();
  Select(4, 7);
  Pump(300);
  ASSERT_TRUE(mon->cbTextColor->Visible());
  EXPECT_TRUE(
      mon->Widget()->grab().save(QString::fromStdString(ShotPath("texttools-colorbar.png"))));
}

}  // namespace
