// The real main window and the real monitor, wired as the program's start wires them: a demo title
// plays with the monitor following, and the monitor's own stop, replay and next drive the player.
#include "RealWindows.h"
#include "DemoDisc.h"
#include "mainwindow/PlayU.h"
#include "foundation/controls/PlayU2.h"
#include "monitor/dlgMonitorU.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ToolBar.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

namespace {

class MonitorTransport : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;

  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(OpenRealWindows(nullptr, false));
  }
  void TearDown() override { CloseRealWindows(); }
  TForm1& F() { return *Form1; }
  TdlgMonitor& M() { return *dlgMonitor; }
  TOrvaMediaPlayer& Player() { return *F().MainPlayer; }
  // Plays the demo title from the title page, as the user's play button does.
  void PlayTitle()
  {
    F().lvTitles->SetItemIndex(1);
    F().PlaySelectedTitle();
    ASSERT_TRUE(F().DataState & dstTitleOpen);
    ASSERT_GE(F().Package->Cards.Count(), 3);
  }
  // The time from now at which the phrase's middle plays (its start and end in the player's own
  // units, which for these media are milliseconds).
  int MiddleOf(int phrase)
  {
    const TPlayCardItem item = F().Package->Cards.Item(phrase);
    return (PosMilliseconds(item.StartPos) + PosMilliseconds(item.EndPos)) / 2;
  }
  bool Playing() { return Player().DeviceID() != 0 && Player().Mode() == mpPlaying; }
};

TEST_F(MonitorTransport, TheMonitorFollowsAndItsStopReplayAndNextDriveThePlayer)
{
  PlayTitle();
  EXPECT_TRUE(M().Visible());
  ASSERT_TRUE(Playing());
  // The monitor got the play state and follows.
  EXPECT_TRUE(M().PlayState & 4);
  EXPECT_TRUE(M().tmMonitor->Enabled());
  EXPECT_TRUE(M().sbStop->Visible());
  clock.Advance(300);
  EXPECT_EQ(M().MainText, F().Package->Cards.Item(0).MainText);

  // Its stop stops the player and its buttons show it.
  M().acStop->Execute();
  EXPECT_FALSE(Playing());
  EXPECT_FALSE(M().PlayState & 4);
  EXPECT_FALSE(M().sbStop->Visible());
  EXPECT_FALSE(M().tmMonitor->Enabled());

  // Its replay plays the current phrase again and the monitor follows again.
  M().acReplay->Execute();
  ASSERT_TRUE(Playing());
  EXPECT_TRUE(M().tmMonitor->Enabled());
  EXPECT_EQ(F().lvPhrases->ItemIndex(), 0);

  // Its next goes on to the following phrase, whose text the monitor shows.
  M().acNext->Execute();
  ASSERT_TRUE(Playing());
  EXPECT_EQ(F().lvPhrases->ItemIndex(), 1);
  clock.Advance(200);
  EXPECT_EQ(M().MainText, F().Package->Cards.Item(1).MainText);
}

// The phrase's memo edited after the monitor showed it: playing the phrase's first second shows
// the texts it has now, not the ones the monitor kept.
TEST_F(MonitorTransport, FirstSecondShowsThePhrasesTextsAsEditedSinceTheMonitorShowedIt)
{
  PlayTitle();
  ASSERT_TRUE(Playing());
  clock.Advance(300);
  ASSERT_EQ(M().MainText, F().Package->Cards.Item(0).MainText);
  const AnsiString before = M().SubText;
  M().acStop->Execute();

  F().lvPhrases->ClearSelection();
  F().lvPhrases->SetItemIndex(0);
  ASSERT_EQ(F().lvPhrases->SelCount(), 1);
  {
    ModalResponder responder;
    responder.Expect("TInputQueryForm", [](FormDriver& d) {
      d.SetText("Edit", "abc");
      return int(mrOk);
    });
    F().acSWInputMemo->Execute();
    ASSERT_EQ(0, responder.Pending());
  }
  const TPlayCardItem item = F().Package->Cards.Item(0);
  ASSERT_EQ(item.SubText, "abc");
  ASSERT_NE(before, "abc");

  F().acSecPlayTop->Execute();
  ASSERT_TRUE(Playing());
  EXPECT_TRUE(M().Visible());
  EXPECT_EQ(M().SubText, DecodeLineBreaks(F().ComposeSubText(item, F().EESOrder)));
  EXPECT_EQ(M().MainText, DecodeLineBreaks(item.MainText));
  clock.Advance(300);
  EXPECT_EQ(M().SubText, DecodeLineBreaks(F().ComposeSubText(item, F().EESOrder)));
}

TEST_F(MonitorTransport, WidenedReplayReachesBackToANearNeighbourOrTheFullDistance)
{
  PlayTitle();
  M().acStop->Execute();
  TPlayCardList& cards = F().Package->Cards;
  ASSERT_GE(Player().MediaLength(1), 4800);
  // Phrase 1 runs from 0.9 s to 1.4 s; phrase 0 ends 0.6 s before it, phrase 2 starts 3.1 s
  // after it. (Its start stays under a second: the time fields' seconds of a virtual CD's media
  // are bounded by the track list, which knows no lengths here.)
  const auto place = [&cards](int i, int from, int to) {
    cards.SetStartPos(i, MakePos(1, from));
    cards.SetEndPos(i, MakePos(1, to));
  };
  place(0, 100, 300);
  place(1, 900, 1400);
  place(2, 4500, 4700);
  F().lvPhrases->SetItemIndex(1);
  M().SetPlayMode(0);
  F().SetExtendSeconds(3);
  M().acReplay->Execute();
  ASSERT_TRUE(Playing());
  // Back to the neighbour's start; forward the full distance, no phrase starting within it.
  EXPECT_EQ(Player().MStartPos(), MakePos(1, 100));
  EXPECT_EQ(Player().MEndPos(), MakePos(1, 4400));
  EXPECT_TRUE(M().tmMonitor->Enabled());
  EXPECT_TRUE(M().PlayState & 4);

  // With the next phrase starting 2.9 s after, the end reaches to its end.
  M().acStop->Execute();
  place(2, 4300, 4700);
  M().acReplay->Execute();
  ASSERT_TRUE(Playing());
  EXPECT_EQ(Player().MEndPos(), MakePos(1, 4700));
}

// Closing the monitor ends what its session switched on in the main window: the waits as long as
// the phrase, going on to the next title and the shaded text read.
TEST_F(MonitorTransport, ClosingTheMonitorEndsTheSessionsSwitchesInTheMainWindow)
{
  PlayTitle();
  ASSERT_TRUE(M().Visible());
  F().SetSoundLengthDelay(true);
  F().SetAutoPlayTitles(true);
  F().SetShadowText(true);
  M().acClose->Execute();
  ASSERT_FALSE(M().Visible());
  EXPECT_FALSE(F().SoundLengthDelay);
  EXPECT_FALSE(F().AutoPlayTitles);
  EXPECT_FALSE(F().ShadowText);
  EXPECT_EQ(89, F().tbPlayTitle->ImageIndex());
}

// The grid page gives back on leaving the tempo it found, except when the monitor closes on it: the
// learner's tempo then stays, also when the monitor later opens again on its usual page.
TEST_F(MonitorTransport, TheGridPagesTempoIsNotGivenBackLateWhenTheMonitorShowsAgain)
{
  PlayTitle();
  M().acStop->Execute();
  M().sbPINormal->UserClick();
  M().acStop->Execute();
  ASSERT_EQ(F().CurrentTempo(), 1);
  M().acShowChange->Execute();
  ASSERT_EQ(M().MonitorMode, moGridLists);
  M().sbPISlow->UserClick();
  M().acStop->Execute();
  ASSERT_EQ(F().CurrentTempo(), 0);
  M().acClose->Execute();
  ASSERT_FALSE(M().Visible());
  EXPECT_EQ(F().CurrentTempo(), 0);
  PlayTitle();
  ASSERT_TRUE(M().Visible());
  EXPECT_EQ(M().MonitorMode, moMonitor);
  EXPECT_EQ(F().CurrentTempo(), 0);
  M().acStop->Execute();
}

// The title ends while another window of the program is in use: the monitor's own refusal box
// (ﾒﾆｭｰ pressed while the last phrase sounds), or the main window, where it may also be stopped.
// Back on the monitor, its buttons and its menus see the player stopped, as after its own stop.
TEST_F(MonitorTransport, AnEndWhileAnotherWindowIsInUseReachesTheMonitorsMenus)
{
  enum End { InTheRefusalBox, InTheMainWindow, StoppedInTheMainWindow };
  for (const End end : {InTheRefusalBox, InTheMainWindow, StoppedInTheMainWindow}) {
    SCOPED_TRACE(testing::Message() << "end " << end);
    PlayTitle();
    ASSERT_TRUE(Playing());
    ASSERT_TRUE(M().PlayState & 4);
    // Each phrase the monitor shows brings it to the front: the turn comes during the last one.
    const int last = end == StoppedInTheMainWindow ? 0 : F().lvForPlay->Items()->Count() - 1;
    for (int t = 0; t < 60000 && F().lvForPlay->ItemIndex() != last; t += 10)
      clock.Advance(10);
    clock.Advance(100);
    ASSERT_TRUE(Playing());
    ASSERT_EQ(F().lvForPlay->ItemIndex(), last);
    if (end == InTheRefusalBox) {
      ModalResponder r;
      r.Expect("TMessageForm", [&](FormDriver&) {
        EXPECT_FALSE(M().Active());
        for (int t = 0; t < 60000 && Playing(); t += 100)
          clock.Advance(100);
        return int(mrOk);
      });
      M().sbMenu->Click();
      ASSERT_EQ(r.Messages(), std::vector<AnsiString>{"再生中は使えません"});
    } else {
      F().Show();
      F().Activate();
      ASSERT_TRUE(F().Active());
      ASSERT_FALSE(M().Active());
      if (end == InTheMainWindow) {
        for (int t = 0; t < 60000 && Playing(); t += 100)
          clock.Advance(100);
      } else {
        F().acStop->Execute();
      }
    }
    ASSERT_FALSE(Playing());
    if (end != StoppedInTheMainWindow) {
      ASSERT_TRUE(F().ListEnded);
    }
    clock.Advance(500);
    EXPECT_FALSE(M().PlayState & 4);
    EXPECT_FALSE(M().sbStop->Visible());
    EXPECT_FALSE(M().tmMonitor->Enabled());

    M().Activate();
    ASSERT_TRUE(M().Active());
    ModalResponder r;
    r.ExpectPopup(nullptr);
    r.ExpectPopup(nullptr);
    M().sbMenu->Click();
    M().sbTitlePlay->Click();
    EXPECT_EQ(r.Messages(), std::vector<AnsiString>{});
    EXPECT_EQ(0, r.Pending());
  }
}

// A title opened from the launcher repeats each phrase after a pause that runs on the timer. The
// repeat plays on over the monitor in use; when the pause ends while the user works in the main
// window or under a box, no repeat comes, and both windows show the player stopped rather than
// playing on.
TEST_F(MonitorTransport, ARepeatFromTheLauncherPlaysOnOverTheMonitorOrEndsShownStopped)
{
  enum Where { OnTheMonitor, InTheMainWindow, InTheRefusalBox };
  for (const Where where : {OnTheMonitor, InTheMainWindow, InTheRefusalBox}) {
    SCOPED_TRACE(testing::Message() << "pause ends " << where);
    const bool away = where != OnTheMonitor;
    F().SetFromContentsTable(true);
    F().SetRepeatCount(3);
    PlayTitle();
    ASSERT_TRUE(Playing());
    ASSERT_TRUE(M().Active());
    const int row = F().lvForPlay->ItemIndex();
    for (int t = 0; t < 60000 && Playing(); t += 10)
      clock.Advance(10);
    ASSERT_FALSE(Playing());
    // The pause before the repeat is running.
    ASSERT_TRUE(F().PauseTimer->Enabled());
    auto waitOut = [&] {
      for (int t = 0; t < 20000 && F().PauseTimer->Enabled(); t += 10)
        clock.Advance(10);
    };
    if (where == InTheMainWindow) {
      F().Show();
      F().Activate();
      ASSERT_TRUE(F().Active());
      ASSERT_FALSE(M().Active());
      waitOut();
    } else if (where == InTheRefusalBox) {
      // The monitor still shows the play, so its menu refuses; the pause ends under that box.
      ModalResponder r;
      r.Expect("TMessageForm", [&](FormDriver&) {
        EXPECT_FALSE(M().Active());
        waitOut();
        EXPECT_FALSE(Playing());
        return int(mrOk);
      });
      M().sbMenu->Click();
      ASSERT_EQ(r.Messages(), std::vector<AnsiString>{"再生中は使えません"});
    } else {
      waitOut();
    }
    ASSERT_FALSE(F().PauseTimer->Enabled());
    clock.Advance(500);
    EXPECT_EQ(F().lvForPlay->ItemIndex(), row);
    if (!away) {
      EXPECT_TRUE(Playing());
      EXPECT_TRUE(F().PlayControlState & pcsPlaying);
      EXPECT_TRUE(M().PlayState & 4);
    } else {
      EXPECT_FALSE(Playing());
      EXPECT_FALSE(F().PlayControlState & pcsPlaying);
      EXPECT_FALSE(M().PlayState & 4);
      EXPECT_FALSE(M().sbStop->Visible());
      EXPECT_FALSE(M().tmMonitor->Enabled());
      // Back on the monitor, its play starts the title again without a stop first.
      M().Activate();
      ASSERT_TRUE(M().Active());
      M().acReplay->Execute();
      EXPECT_TRUE(Playing());
    }
    M().acStop->Execute();
    ASSERT_FALSE(Playing());
  }
}

}  // namespace
