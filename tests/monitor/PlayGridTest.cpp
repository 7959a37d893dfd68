// The monitor's transport, play state, replay, play modes, the grid page and the item lists, with
// the fake main window and the simulated engine on the virtual clock.
#include "monitor/dlgMonitorU.h"
#include "support/TestBytes.h"

#include "platform/gfx/Font.h"
#include "platform/sys/Timer.h"
#include "platform/text/Cp932.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <algorithm>
#include <cstdint>

namespace {

class PlayGrid : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock{0};
  SimMediaScope sim;
  TOrvaMediaPlayer mp;
  TPlayPackage package;
  TFakeMainWindow main;
  TdlgMonitor* mon = nullptr;
  // The monitor actions that ran, by name, in order (their own work replaced).
  std::vector<std::string> ran;

  void SetUp() override
  {
    MakeToneWave(root.DriveC() + "/vcd/one.wav", 20000);
    MakeToneWave(root.DriveC() + "/vcd/two.wav", 20000);
    mp.SetMediaType(mtVirtualCD);
    mp.AddMedia("C:\\vcd\\one.wav", 20000, 0, mtfTrackMilliseconds);
    mp.AddMedia("C:\\vcd\\two.wav", 20000, 0, mtfTrackMilliseconds);
    Add("First phrase.", "最初||です", 1000, 3000);
    Add("Second phrase.", "二番目", 4000, 6000);
    Add("Third phrase.", "三番目", 9000, 11000);
    Add("Other file.", "別", 1000, 3000, 2);
    main.Package = &package;
    main.MainPlayer = &mp;
    main.PlaySourceValue = 2;
    main.UsingModeValue = 1;
    main.TimeFormat = mtfTrackMilliseconds;
    main.HasSubText = true;
    main.PlayOrder = {0, 1, 2, 3};
    mon = new TdlgMonitor(nullptr);
    mon->MainWindow = &main;
  }
  void TearDown() override { delete mon; }

  void Add(const AnsiString& text, const AnsiString& sub, int start, int end, int media = 1)
  {
    package.Cards.Add(text, sub, "", "", MakePos(media, start), MakePos(media, end),
                      mtfTrackMilliseconds, 0, "", 0);
  }
  // The play actions only note that they ran.
  void RecordPlayActions()
  {
    const std::pair<TAction*, const char*> actions[] = {{mon->acPlayOnce, "once"},
                                                        {mon->acPlayAuto, "auto"},
                                                        {mon->acPlayRepeat, "repeat"},
                                                        {mon->acPlayVCD, "vcd"},
                                                        {mon->acPlayVCDPause, "vcdpause"}};
    for (const auto& a : actions) {
      const std::string name = a.second;
      a.first->OnExecute = [this, name](TObject*) { ran.push_back(name); };
    }
    if (mon->acPlayThisPage)
      mon->acPlayThisPage->OnExecute = [this](TObject*) { ran.push_back("page"); };
  }
  void PlayPhrase(int media, int start, int end)
  {
    mp.SetMStartPos(MakePos(media, start));
    mp.SetMEndPos(MakePos(media, end));
    mp.PlayRetry();
  }
  // Whether a refused range still stopped or played something (the message box's coming and
  // going only activates the window again).
  bool Played() const
  {
    for (const std::string& c : main.Calls)
      if (c == "Stop" || c == "SetPlaySource(8)" || c.compare(0, 9, "PlayRange") == 0 ||
          c.compare(0, 19, "SetMonitorGridRange") == 0)
        return true;
    return false;
  }
  void ShowGrid()
  {
    mon->ShowForm();
    mon->MonitorMode = moGridLists;
    mon->pcTopMonitor->SetActivePage(mon->tsGlidLists);
  }
};

TEST_F(PlayGrid, PlayStateDrivesButtonsAndTimers)
{
  mon->ShowForm();
  struct Case {
    unsigned bits;
    bool stop, pause;
    const char* pauseCaption;
    bool follow, editing;
  } cases[] = {{127, true, true, "ポーズ", true, false},
               {123, false, true, "再開", false, true},
               {129, false, false, "再開", false, true},
               {511, true, true, "ポーズ", true, false}};
  for (const Case& c : cases) {
    mon->SetPlayState(c.bits);
    EXPECT_EQ(mon->sbStop->Visible(), c.stop) << c.bits;
    EXPECT_EQ(mon->sbPause->Visible(), c.pause) << c.bits;
    EXPECT_EQ(mon->sbPause->Caption(), c.pauseCaption) << c.bits;
    EXPECT_EQ(mon->tmMonitor->Enabled(), c.follow) << c.bits;
    EXPECT_EQ(main.PositionTimer, c.follow) << c.bits;
    EXPECT_EQ(mon->acEidt->Enabled(), c.editing) << c.bits;
    EXPECT_EQ(mon->acSaveControlState->Enabled(), c.editing) << c.bits;
    EXPECT_FALSE(mon->tmGridLists->Enabled()) << c.bits;
  }
  // The grid page follows with its own timer.
  mon->MonitorMode = moGridLists;
  mon->SetPlayState(127);
  EXPECT_TRUE(mon->tmGridLists->Enabled());
  EXPECT_TRUE(mon->tmMonitor->Enabled());
}

TEST_F(PlayGrid, AnUnchangedPlayStateDoesNothingEvenAfterTheMonitorShowed)
{
  mon->SetPlayState(127);
  EXPECT_FALSE(mon->tmMonitor->Enabled());  // hidden: nothing to follow
  mon->ShowForm();
  mon->SetPlayState(127);
  EXPECT_FALSE(mon->tmMonitor->Enabled());
  EXPECT_EQ(mon->PlayState, 127);
}

TEST_F(PlayGrid, TransportActionsRunTheMainWindowsAndMuteGoesBothWaysOnce)
{
  const std::pair<TAction*, const char*> cases[] = {
      {mon->acStop, "Stop"}, {mon->acPause, "Pause"}, {mon->acNext, "Next"},
      {mon->acPrev, "Prev"}, {mon->acVolUp, "VolUp"}, {mon->acVolDown, "VolDown"},
      {mon->acPlay, "Play"}};
  for (const auto& c : cases) {
    main.Calls.clear();
    c.first->Execute();
    EXPECT_EQ(main.Calls, std::vector<std::string>{c.second}) << c.second;
  }
  main.Calls.clear();
  EXPECT_EQ(mon->acMute->Caption(), "音を消す");
  mon->acMute->Execute();
  EXPECT_TRUE(mon->Muted);
  EXPECT_EQ(mon->acMute->Caption(), "音を出す");
  EXPECT_EQ(mon->acMute->Hint(), "音を出す(F5)");
  EXPECT_TRUE(mon->acMute->Checked());
  EXPECT_EQ(main.Calls, std::vector<std::string>{"SetMute(1)"});
  // The main window telling back the same value ends the exchange.
  mon->SetMute(true);
  EXPECT_EQ(main.Calls.size(), 1u);
  mon->acMute->Execute();
  EXPECT_EQ(main.Calls.back(), "SetMute(0)");
  EXPECT_EQ(mon->acMute->Caption(), "音を消す");
}

TEST_F(PlayGrid, ReplayFollowsThePlayModeAndTheTempo)
{
  RecordPlayActions();
  struct Case {
    int playMode, tempo;
    const char* action;  // a monitor action, or the main window's call
  } cases[] = {{0, 1, "once"}, {2, 3, "vcd"},  {2, 4, "once"},  {2, 6, ""},
               {2, 0, "auto"}, {2, 5, "auto"}, {3, 1, "vcd"},   {4, 1, "vcdpause"},
               {5, 2, "auto"}, {5, 4, "once"}, {5, 3, "page"},  {5, 6, "page"},
               {1, 1, "Play"}, {6, 1, "Play"}, {10, 1, "Play"}, {11, 1, "PlayList"}};
  for (const Case& c : cases) {
    // The page play is the pages' action, made with them.
    if (!mon->acPlayThisPage && std::string(c.action) == "page")
      continue;
    ran.clear();
    main.Calls.clear();
    mon->CurrentPlayMode = c.playMode;
    main.Tempo = c.tempo;
    mon->acReplay->Execute();
    std::vector<std::string> did = ran;
    did.insert(did.end(), main.Calls.begin(), main.Calls.end());
    if (*c.action)
      EXPECT_EQ(did, std::vector<std::string>{c.action}) << c.playMode << "/" << c.tempo;
    else
      EXPECT_TRUE(did.empty()) << c.playMode << "/" << c.tempo;
  }
}

TEST_F(PlayGrid, WidenedReplayMovesBothEndsAndFollows)
{
  mon->ShowForm();
  mon->CurrentPlayMode = 0;
  main.ExtendSeconds = 3;
  main.Anchor = 1;
  // Back to a neighbour 3000 ms before the phrase's start, forward the full distance.
  main.Widening = [](int, int ms) { return ms < 0 ? -3000 : ms; };
  mp.SetMStartPos(MakePos(1, 0));  // the device is open
  mon->acReplay->Execute();
  EXPECT_EQ(mp.MStartPos(), MakePos(1, 1000));
  EXPECT_EQ(mp.MEndPos(), MakePos(1, 9000));
  EXPECT_EQ(mp.Mode(), mpPlaying);
  EXPECT_TRUE(mon->tmMonitor->Enabled());
  EXPECT_TRUE(main.PositionTimer);
  EXPECT_TRUE(mon->PlayState & 4);

  // No anchor: nothing plays and the state stays.
  mp.Stop();
  main.Anchor = -1;
  mon->PlayState = 0;
  mon->acReplay->Execute();
  EXPECT_EQ(mon->PlayState, 0);
}

TEST_F(PlayGrid, GridRangesPlayAsOneStretchOrAreRefused)
{
  RecordPlayActions();
  ShowGrid();
  mon->FillGridList();
  mon->StringGrid1->SetSelection({1, 0, 2, 1});
  mon->acReplay->Execute();
  EXPECT_TRUE(Has(main.Calls, "SetMonitorGridRange(0,1)"));
  EXPECT_TRUE(Has(main.Calls, "Stop"));
  EXPECT_TRUE(Has(main.Calls, "SetPlaySource(8)"));
  EXPECT_EQ(main.Calls.back(), "PlayRange(" + std::to_string(MakePos(1, 1000)) + "," +
                                   std::to_string(MakePos(1, 6000)) + ",1,1)");

  // From track 1 to track 2.
  main.Calls.clear();
  {
    ModalResponder r;
    r.Expect("TMessageForm", [](FormDriver& f) {
      EXPECT_EQ(f.Text("Message"), "この範囲は、トラックが違うので再生できません");
      return mrOk;
    });
    mon->StringGrid1->SetSelection({1, 2, 2, 3});
    mon->acReplay->Execute();
  }
  EXPECT_FALSE(Played());

  // A range that does not run forward.
  package.Cards.SetEndPos(2, MakePos(1, 500));
  {
    ModalResponder r;
    r.Expect("TMessageForm", [](FormDriver& f) {
      EXPECT_EQ(f.Text("Message"), "この範囲は再生できません");
      return mrOk;
    });
    mon->StringGrid1->SetSelection({1, 1, 2, 2});
    mon->acReplay->Execute();
  }
  EXPECT_FALSE(Played());

  // A single row replays by the play mode.
  mon->StringGrid1->SetSelection({1, 1, 2, 1});
  mon->CurrentPlayMode = 2;
  mon->acReplay->Execute();
  EXPECT_EQ(ran, std::vector<std::string>{"repeat"});
}

TEST_F(PlayGrid, VirtualTrackReplayPlaysThePhraseToItsTracksEnd)
{
  mon->ShowForm();
  package.VirtualTracks.Add("Track", "", "", "", MakePos(1, 500), MakePos(1, 7000),
                            mtfTrackMilliseconds, 0, "", 0);
  main.PlaySourceValue = 4;
  main.PhraseRow = 1;
  mon->acReplay->Execute();
  EXPECT_EQ(main.EditStart, MakePos(1, 4000));
  EXPECT_EQ(main.EditEnd, MakePos(1, 7000));
  EXPECT_EQ(main.TrackRow, 0);
  EXPECT_EQ(main.OrderRow, 0);
  EXPECT_EQ(mp.MEndPos(), MakePos(1, 7000));
  EXPECT_EQ(mp.Mode(), mpPlaying);
  EXPECT_EQ(mon->PlayState, 351);

  // Muted, the phrase outside every track is only shown.
  mp.Stop();
  main.Muted = true;
  main.PhraseRow = 2;
  mon->acReplay->Execute();
  EXPECT_EQ(main.EditEnd, MakePos(1, 11000));
  EXPECT_EQ(mon->MainText, "Third phrase.");
  EXPECT_NE(mp.Mode(), mpPlaying);
}

// While a virtual track plays, すすむ and もどる step phrase by phrase inside it: on plays the track
// on from the next phrase, past the track's end the main window steps to the next track, back
// plays the phrase alone.
TEST_F(PlayGrid, ForwardAndBackwardStepThroughThePhrasesOfTheTrackPlaying)
{
  mon->ShowForm();
  main.PlaySourceValue = 4;
  main.PhraseRow = 0;
  main.EditStart = MakePos(1, 500);
  main.EditEnd = MakePos(1, 7000);
  mon->acPlayForward->Execute();
  EXPECT_EQ(main.PhraseRow, 1);
  EXPECT_EQ(mp.MStartPos(), MakePos(1, 4000));
  EXPECT_EQ(mp.MEndPos(), MakePos(1, 7000));
  EXPECT_EQ(mp.Mode(), mpPlaying);
  EXPECT_FALSE(Has(main.Calls, "Next"));

  // The third phrase starts after the track: the next track.
  mon->acPlayForward->Execute();
  EXPECT_EQ(main.PhraseRow, 2);
  EXPECT_EQ(main.Calls.back(), "Next");

  // Back: the phrase's own range.
  mp.Stop();
  main.PhraseRow = 1;
  mon->acPlayBackward->Execute();
  EXPECT_EQ(main.PhraseRow, 0);
  EXPECT_EQ(main.EditStart, MakePos(1, 1000));
  EXPECT_EQ(main.EditEnd, MakePos(1, 3000));
  EXPECT_EQ(mp.MStartPos(), MakePos(1, 1000));
  EXPECT_EQ(mp.MEndPos(), MakePos(1, 3000));
  EXPECT_EQ(mp.Mode(), mpPlaying);
  EXPECT_FALSE(Has(main.Calls, "Prev"));

  // Nothing before the first phrase.
  mon->acPlayBackward->Execute();
  EXPECT_EQ(main.PhraseRow, 0);
  EXPECT_EQ(main.MainTelop, "まえはありません");

  // Muted, the phrase is only shown.
  mp.Stop();
  mon->Muted = true;
  main.EditEnd = MakePos(1, 12000);
  mon->acPlayForward->Execute();
  EXPECT_EQ(main.PhraseRow, 1);
  EXPECT_EQ(mon->MainText, "Second phrase.");
  EXPECT_NE(mp.Mode(), mpPlaying);
}

TEST_F(PlayGrid, VirtualTracksPlayOnceAtATimeByWhatIsSelected)
{
  int nested = 0;
  mon->acReplay->OnExecute = [&](TObject*) {
    ++nested;
    mon->PlayVirtualTracks(4);  // a nested loop bringing the request back
  };
  mon->CurrentPlayMode = 1;
  main.PhraseRow = 1;
  mon->PlayVirtualTracks(3);
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(mon->CurrentPlayMode, 3);
  EXPECT_TRUE(Has(main.Calls, "RebuildPlayOrder"));

  // Already in virtual-track play: an empty play order plays through the main window.
  main.Calls.clear();
  main.PlayOrder.clear();
  mon->PlayVirtualTracks(4);
  EXPECT_EQ(mon->CurrentPlayMode, 4);
  EXPECT_EQ(main.Calls.back(), "Play");
  EXPECT_FALSE(Has(main.Calls, "RebuildPlayOrder"));

  // No phrase selected: the selected track's times go to the time-edit panel first.
  package.VirtualTracks.Add("Track", "", "", "", MakePos(1, 500), MakePos(1, 7000),
                            mtfTrackMilliseconds, 0, "", 0);
  mon->CurrentPlayMode = 0;
  main.PhraseRow = -1;
  main.TrackRow = 0;
  nested = 0;
  mon->PlayVirtualTracks(3);
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(main.EditStart, MakePos(1, 500));
  EXPECT_EQ(main.EditEnd, MakePos(1, 7000));
}

TEST_F(PlayGrid, ThreeBeatButtonSwitchesOnWithCtrlForTheVariantAndRemembersTheTempo)
{
  int replays = 0;
  mon->acReplay->OnExecute = [&](TObject*) { ++replays; };
  main.Tempo = 0;
  mon->CurrentPlayMode = 1;
  mon->sb3BeatsClick(mon->sb3Beats);
  EXPECT_EQ(mon->CurrentPlayMode, 6);
  EXPECT_TRUE(mon->sb3Beats->Down());
  EXPECT_EQ(mon->Saved3BeatsTempo, 0);
  EXPECT_EQ(replays, 1);
  // Switching off hands the remembered tempo on and remembers the one in force; the tempo
  // button replays while three-beat play is still in force and the player is idle.
  mon->sb3BeatsClick(mon->sb3Beats);
  EXPECT_EQ(mon->Saved3BeatsTempo, 2);
  EXPECT_EQ(replays, 2);

  mon->CurrentPlayMode = 1;
  const TKeyStateSource old = SetKeyStateSource([](WORD vk) { return vk == VK_CONTROL; });
  mon->sb3BeatsClick(mon->sb3Beats);
  SetKeyStateSource(old);
  EXPECT_EQ(mon->CurrentPlayMode, 7);
}

TEST_F(PlayGrid, TheGridListsThePhrasesWithTheirTranslations)
{
  package.Cards.SetDataText(1, "SST=7,SLG=6,EES=comment");
  mon->ShowForm();
  TStringGrid* g = mon->StringGrid1;
  ASSERT_EQ(g->RowCount(), 4);
  EXPECT_EQ(g->Cells(0, 0), "1");
  EXPECT_EQ(g->Cells(1, 0), "First phrase.");
  EXPECT_EQ(g->Cells(2, 0), "最初\r\nです");
  EXPECT_EQ(g->Cells(1, 1), "   phrase");
  EXPECT_EQ(g->Selection().Top, -1);
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(g->Objects(0, 3)), -1);
  EXPECT_EQ(mon->ListLanguage, 1);
  EXPECT_TRUE(mon->ShowMemo);
  EXPECT_EQ(g->Font()->Name(), "ＭＳ ゴシック");
  EXPECT_EQ(mon->sbGothic->Font()->Color(), TColor(0xFF));
  EXPECT_EQ(mon->sbPops->Font()->Color(), clWindowText);

  // Without sub texts the comments stand in; outside listening nothing is filled.
  main.HasSubText = false;
  main.HasSubComment = true;
  mon->FillGridList();
  EXPECT_EQ(g->Cells(2, 1), "comment");
  EXPECT_EQ(g->Cells(2, 0), "");
  main.UsingModeValue = 6;
  package.Cards.Add("Fifth.", "", "", "", MakePos(1, 12000), MakePos(1, 13000),
                    mtfTrackMilliseconds, 0, "", 0);
  mon->FillGridList();
  EXPECT_EQ(g->RowCount(), 4);
}

TEST_F(PlayGrid, ColumnsFollowTheLayoutAndRowsOnlyGrowUntilItChanges)
{
  mon->ShowForm();
  TStringGrid* g = mon->StringGrid1;
  g->SetAlign(alNone);
  g->SetWidth(g->ColWidths(0) + 4 + 401 + (g->Width() - g->ClientWidth()));
  const int w = g->ClientWidth() - g->ColWidths(0) - 4;
  ASSERT_EQ(w % 2, 1);
  const struct {
    int layout, col1, col2;
  } cases[] = {{0, 0, w}, {1, w, 0}, {2, w / 2, w / 2}};
  for (const auto& c : cases) {
    mon->ListLanguage = c.layout;
    mon->UpdateGridColumns();
    EXPECT_EQ(g->ColWidths(1), c.col1) << c.layout;
    EXPECT_EQ(g->ColWidths(2), c.col2) << c.layout;
    EXPECT_EQ(g->ColWidths(3), 0) << c.layout;
  }
  EXPECT_EQ(g->ColWidths(1) + g->ColWidths(2) + 1, w);

  // A long text wraps into a taller row; a shorter one later leaves the row as it was.
  mon->ListLanguage = -1;
  mon->SetListLanguage(1);
  g->SetCells(1, 0,
              "A long sentence that cannot stand on one line of a narrow grid at all, "
              "so that it wraps onto several lines when the grid draws it.");
  g->DrawVisibleCells();
  const int tall = g->RowHeights(0);
  EXPECT_GT(tall, 60);
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(g->Objects(0, 0)), tall);
  g->SetCells(1, 0, "Short.");
  g->DrawVisibleCells();
  EXPECT_EQ(g->RowHeights(0), tall);
  // A new layout measures again.
  mon->SetListLanguage(2);
  g->DrawVisibleCells();
  EXPECT_LT(g->RowHeights(0), tall);
}

TEST_F(PlayGrid, ACellIsMeasuredAgainWhenItsTextOrItsFontChanges)
{
  mon->ShowForm();
  TStringGrid* g = mon->StringGrid1;
  const AnsiString longText =
      "A long sentence that cannot stand on one line of a narrow grid at all, "
      "so that it wraps onto several lines when the grid draws it.";
  // Each step draws with the row's measure forgotten (as a new layout does), so the row's
  // height is what the cell measures now.
  auto measured = [&] {
    mon->UpdateGridColumns();
    g->DrawVisibleCells();
    return g->RowHeights(0);
  };
  g->SetCells(1, 0, "Short.");
  const int shortHeight = measured();
  g->SetCells(1, 0, longText);
  const int longHeight = measured();
  EXPECT_GT(longHeight, shortHeight);
  g->SetCells(1, 0, "Short.");
  EXPECT_EQ(measured(), shortHeight);
  g->Font()->SetSize(g->Font()->Size() + 10);
  EXPECT_GT(measured(), shortHeight);
  g->Font()->SetSize(g->Font()->Size() - 10);
  EXPECT_EQ(measured(), shortHeight);
}

TEST_F(PlayGrid, SelectingAGridRowShowsThePhraseAndScrollsItToTheMiddle)
{
  for (int i = 0; i < 40; ++i)
    Add("More " + IntToStr(i), "", 12000 + i * 100, 12050 + i * 100);
  ShowGrid();
  mon->FillGridList();
  TStringGrid* g = mon->StringGrid1;
  g->SetHeight(300);
  const int visible = g->VisibleRowCount();
  ASSERT_GT(visible, 2);
  main.Calls.clear();
  mon->SelectGridRow(30);
  EXPECT_EQ(g->TopRow(), 30 - visible / 2);
  EXPECT_EQ(g->Selection().Top, 30);
  EXPECT_EQ(main.PhraseRow, 30);
  EXPECT_EQ(mon->MainText, "More 26");
  // The same row again changes nothing; rows outside the list are ignored.
  main.Calls.clear();
  mon->SelectGridRow(30);
  mon->SelectGridRow(-1);
  mon->SelectGridRow(44);
  EXPECT_TRUE(main.Calls.empty());
}

class PlayGridLong : public PlayGrid {
protected:
  void SetUp() override
  {
    PlayGrid::SetUp();
    for (int i = 0; i < 40; ++i)
      Add("More " + IntToStr(i), "", 12000 + i * 100, 12050 + i * 100);
    main.PlayOrder.clear();
    for (int i = 0; i < package.Cards.Count(); ++i)
      main.PlayOrder.push_back(i);
    ShowGrid();
    mon->FillGridList();
    grid = mon->StringGrid1;
    grid->SetAlign(alNone);
    grid->SetHeight(300);
    visible = grid->VisibleRowCount();
  }
  TStringGrid* grid = nullptr;
  int visible = 0;
};

TEST_F(PlayGridLong, ScrollingThePlayingRowOutOfItsBandStops)
{
  ASSERT_GT(visible, 5);
  main.PhraseRow = 20;
  main.OrderRow = 20;
  struct Case {
    int top;
    bool stops;
  } cases[] = {{19, false}, {20, true}, {20 - visible + 3, false}, {20 - visible + 2, true}};
  for (const Case& c : cases) {
    PlayPhrase(1, 12000, 16000);
    grid->SetTopRow(0);
    main.Calls.clear();
    grid->ScrollToRowByUser(c.top);
    EXPECT_EQ(grid->TopRow(), c.top);
    EXPECT_EQ(Has(main.Calls, "Stop"), c.stops) << c.top;
  }
  // While stopped, scrolling does nothing.
  mp.Stop();
  main.Calls.clear();
  grid->ScrollToRowByUser(0);
  EXPECT_FALSE(Has(main.Calls, "Stop"));
}

TEST_F(PlayGridLong, TheMemoTakesTheSelectedRowsOtherLanguageBeforeThePaint)
{
  // With one language listed, the memo gives the selected row's other one. It changes with the
  // selection, so that the grid and the memo go to the screen in one paint.
  for (int r = 0; r < grid->RowCount(); ++r) {
    grid->SetCells(1, r, "Row " + IntToStr(r));
    grid->SetCells(2, r, "訳 " + IntToStr(r));
  }
  struct Case {
    int language;
    int row;
    const char* memo;
  } cases[] = {{1, 12, "訳 12"}, {1, 13, "訳 13"}, {0, 30, "Row 30"}, {0, 31, "Row 31"}};
  for (const Case& c : cases) {
    mon->SetListLanguage(c.language);
    mon->SetShowMemo(true);
    mon->SelectGridRow(c.row);
    EXPECT_EQ(mon->mmGrid->Text(), c.memo) << c.row;
    // The paint that follows leaves it so.
    grid->DrawVisibleCells();
    EXPECT_EQ(mon->mmGrid->Text(), c.memo) << c.row;
  }
  // Both languages listed: the memo keeps what it had.
  mon->SetListLanguage(2);
  const AnsiString kept = mon->mmGrid->Text();
  mon->SelectGridRow(20);
  grid->DrawVisibleCells();
  EXPECT_EQ(mon->mmGrid->Text(), kept);
}

TEST_F(PlayGridLong, TheRowsAFollowScrollBringsAreMeasuredBeforeTheyArePainted)
{
  const AnsiString longText =
      "A long sentence that cannot stand on one line of a narrow grid at all, so that it wraps "
      "onto several lines when the grid draws it.";
  for (int r = 25; r < grid->RowCount(); r += 2)
    grid->SetCells(1, r, longText);
  grid->SetWidth(300);
  mon->SelectGridRow(30);
  const int top = grid->TopRow();
  ASSERT_GT(top, 20);
  // Before any paint, every row from the top row to the bottom edge has its height.
  std::vector<int> heights;
  for (int r = top, room = grid->ClientHeight(); r < grid->RowCount() && room > 0; ++r) {
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(grid->Objects(0, r)), grid->RowHeights(r)) << r;
    heights.push_back(grid->RowHeights(r));
    room -= grid->RowHeights(r);
  }
  ASSERT_GT(heights.size(), 2u);
  EXPECT_GT(std::max(heights[0], heights[1]), 2 * std::min(heights[0], heights[1]));
  // The heights a paint measures afresh.
  mon->UpdateGridColumns();
  grid->DrawVisibleCells();
  for (std::size_t i = 0; i < heights.size(); ++i)
    EXPECT_EQ(grid->RowHeights(top + static_cast<int>(i)), heights[i]) << top + i;
}

TEST_F(PlayGridLong, TheFollowTimerKeepsThePlayingRowSelected)
{
  main.PhraseRow = 25;
  mon->tmGridListsTimer(nullptr);  // stopped: nothing follows
  EXPECT_EQ(grid->Selection().Top, -1);
  PlayPhrase(1, 14500, 14550);
  mon->tmGridListsTimer(nullptr);
  EXPECT_EQ(grid->Selection().Top, 25);
  EXPECT_EQ(grid->TopRow(), 25 - visible / 2);
  EXPECT_EQ(mon->MainText, "More 21");
}

// The grid scrolling itself to follow playback is no scroll of the user's: at the first and last
// rows the followed row lies outside the band a user's scroll may leave it in, and plays on.
TEST_F(PlayGridLong, FollowingThePlayingRowToEitherEndDoesNotStopIt)
{
  for (int row : {0, package.Cards.Count() - 1}) {
    SCOPED_TRACE(row);
    main.PhraseRow = row;
    PlayPhrase(1, 12000, 16000);
    grid->SetTopRow(20);
    main.Calls.clear();
    mon->tmGridListsTimer(nullptr);
    EXPECT_EQ(grid->Selection().Top, row);
    EXPECT_FALSE(Has(main.Calls, "Stop"));
    EXPECT_EQ(mp.Mode(), mpPlaying);
  }
}

TEST_F(PlayGridLong, ShowingThePageStartsNearTheCurrentRowAndAShortGridAtItsTop)
{
  main.PhraseRow = 30;
  mon->tsGlidListsShow(nullptr);
  EXPECT_EQ(grid->Selection().Top, 30);
  EXPECT_TRUE(mon->tmGridLists->Enabled());
  mon->tsGlidListsHide(nullptr);
  EXPECT_FALSE(mon->tmGridLists->Enabled());

  // Fewer rows than a third of what the grid shows.
  grid->SetHeight(2000);
  package.Cards.Clear();
  Add("Only.", "", 1000, 2000);
  mon->FillGridList();
  main.PhraseRow = 0;
  mon->tsGlidListsShow(nullptr);
  EXPECT_EQ(grid->TopRow(), 0);
  EXPECT_EQ(grid->Selection().Top, 0);
}

TEST_F(PlayGridLong, ADoubleClickPlaysByThePlayMode)
{
  RecordPlayActions();
  const struct {
    int playMode;
    const char* action;
  } cases[] = {{0, "once"},   {1, "auto"}, {6, "auto"},     {10, "auto"},
               {2, "repeat"}, {3, "vcd"},  {4, "vcdpause"}, {11, ""}};
  for (const auto& c : cases) {
    ran.clear();
    mon->CurrentPlayMode = c.playMode;
    grid->DoubleClickCellByUser(1, 3);
    if (*c.action)
      EXPECT_EQ(ran, std::vector<std::string>{c.action}) << c.playMode;
    else
      EXPECT_TRUE(ran.empty()) << c.playMode;
  }
  // The click itself selected the row and stopped.
  EXPECT_EQ(main.PhraseRow, 3);
  EXPECT_TRUE(Has(main.Calls, "Stop"));
}

TEST_F(PlayGridLong, TheSearchButtonsSelectTheFoundRow)
{
  RecordPlayActions();
  main.FilterWord1 = "More";
  main.FilterWord2 = "7";
  main.OnItemFilter = [this] {
    main.PhraseRow = 11;
    main.OrderRow = 11;
  };
  mon->bnSearchListClick(mon->bnSearchList);
  EXPECT_EQ(main.Tempo, 4);
  EXPECT_EQ(ran, std::vector<std::string>{"once"});
  EXPECT_TRUE(Has(main.Calls, "Stop"));
  EXPECT_EQ(grid->Selection().Top, 11);
  EXPECT_TRUE(mon->bnSearchListNext->Visible());
  EXPECT_EQ(mon->bnSearchListBack->Hint(), "検索： More, 7");

  // In random order the row that shows the found phrase is selected.
  main.RandomPlay = true;
  main.PlayOrder = {5, 17, 2};
  main.OnFindFiltered = [this](int direction) {
    EXPECT_EQ(direction, 1);
    main.PhraseRow = 17;
  };
  mon->bnSearchListBackClick(mon->bnSearchListBack);
  EXPECT_EQ(grid->Selection().Top, 1);
  EXPECT_EQ(main.OrderRow, 1);
}

// The search word's notice in the guide line: a word too long for the box shows its start cut
// with "…" inside the box, the line's hint and caption keep it whole; the scrolled guidance that
// follows runs through the box uncut.
TEST_F(PlayGridLong, ALongSearchWordsNoticeIsCutAtTheTelopsBoxAndWholeInItsHint)
{
  main.FilterWord1 = AnsiString(200, 'x');
  main.OnItemFilter = [this] {
    main.PhraseRow = 11;
    main.OrderRow = 11;
  };
  mon->bnSearchListClick(mon->bnSearchList);
  ASSERT_TRUE(mon->bnSearchListNext->Visible());
  const AnsiString notice = "検索： " + main.FilterWord1;
  TLabel* telop = mon->lbMonitorTelop;
  auto* label = static_cast<QLabel*>(telop->Widget());
  const auto drawnWidth = [&] { return label->fontMetrics().horizontalAdvance(label->text()); };
  const int box = label->contentsRect().width();
  ASSERT_GT(label->fontMetrics().horizontalAdvance(ToQString(notice)), box);

  mon->HoverNotice(mon->bnSearchListNext, TShiftState(), 5, 5);
  EXPECT_EQ(telop->Caption(), notice);
  EXPECT_LE(drawnWidth(), box);
  EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
  EXPECT_TRUE(label->text().startsWith(ToQString("検索： xxx")));
  EXPECT_EQ(telop->Hint(), notice);
  EXPECT_TRUE(telop->ShowHint());

  // A message of the program put there whole is cut the same way.
  mon->SetTelopText(notice + " ");
  EXPECT_LE(drawnWidth(), box);
  EXPECT_EQ(telop->Hint(), notice + " ");

  // A short notice shows whole with no hint of its own.
  mon->SetTelopText("つぎはありません");
  EXPECT_EQ(label->text(), ToQString("つぎはありません"));
  EXPECT_FALSE(telop->ShowHint());

  // A step of the scrolled guidance is drawn as it is, past the box.
  mon->ScrollTelop(notice);
  EXPECT_EQ(label->text(), ToQString(telop->Caption()));
  EXPECT_FALSE(telop->ShowHint());
}

TEST_F(PlayGridLong, ItemListEntriesPlayByTempo)
{
  TMenuItem entry(nullptr);
  entry.SetTag(4);
  struct Case {
    int tempo, playMode;
    std::vector<std::string> calls;
    int modeAfter;
  } cases[] = {
      {4, 1, {"SelectPlayOrderRow(4)", "Play"}, 0}, {3, 3, {"SelectPhraseRow(4,1)"}, 3},
      {1, 1, {"SelectPlayOrderRow(4)"}, 1},         {6, 4, {"SelectPhraseRow(4,1)"}, 4},
      {2, 7, {"SelectPhraseRow(4,1)"}, 7},
  };
  RecordPlayActions();
  mon->acReplay->OnExecute = [this](TObject*) { ran.push_back("replay"); };
  for (const Case& c : cases) {
    main.Tempo = c.tempo;
    mon->CurrentPlayMode = c.playMode;
    mon->pmItemListPopup(mon->pmItemList);
    ASSERT_TRUE(main.ItemListHandler);
    main.Calls.clear();
    ran.clear();
    main.ItemListHandler(&entry);
    std::vector<std::string> calls;
    for (const std::string& call : main.Calls)
      if (call.compare(0, 6, "Select") == 0 || call == "Play")
        calls.push_back(call);
    EXPECT_EQ(calls, c.calls) << c.tempo << "/" << c.playMode;
    EXPECT_EQ(mon->CurrentPlayMode, c.modeAfter) << c.tempo << "/" << c.playMode;
  }
  EXPECT_EQ(ran, std::vector<std::string>{"replay"});
}

}  // namespace
