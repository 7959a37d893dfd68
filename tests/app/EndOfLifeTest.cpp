// The end of a life with the windows a learner leaves behind: the main window frees its player and
// its pictures last of what uses them, whichever window showed them and in whatever state the
// windows were left. A panel or list left holding something freed would write into freed memory
// (the sanitizer build reports it; the checks below see the pointer left behind).
#include "RealWindows.h"

#include "app/AppWindowFactory.h"
#include "foundation/controls/Floater.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/gfx/ImageList.h"
#include "platform/sys/Application.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListView.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/OrvaVideoPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class EndOfLife : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  TAppWindowFactory windows;

  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(OpenRealWindows(&windows, true));
    ASSERT_NO_FATAL_FAILURE(ShowThePlayerPastTheLauncher());
  }
  void TearDown() override
  {
    if (Form1)
      CloseRealWindows();
  }
  TForm1& F() { return *Form1; }
  TdlgMonitor& M() { return *dlgMonitor; }

  void PlayFirstTitle()
  {
    F().lvTitles->SetItemIndex(0);
    F().PlaySelectedTitle();
    ASSERT_TRUE(F().DataState & dstTitleOpen);
    for (int t = 0; t < 2000 && !M().Visible(); t += 10)
      clock.Advance(10);
    ASSERT_TRUE(M().Visible());
  }
};

// The player list floated on its video page, its window closed with the page still on it, then the
// monitor shown: both video panels hold the main player, and the main window frees the player
// before the floated page's panel goes.
TEST_F(EndOfLife, TheMainPlayerFreedLeavesNoVideoPanelHoldingIt)
{
  F().acPlayerListFloater->Execute();
  TForm* floated = F().Floater->FloatingWindow();
  ASSERT_NE(nullptr, floated);
  F().pcPlayerList->SetActivePage(F().tsVideo);
  ASSERT_EQ(F().MainPlayer, F().VideoPagePanel->Player());
  floated->Close();
  Application->ProcessMessages();
  ASSERT_NO_FATAL_FAILURE(PlayFirstTitle());
  ASSERT_EQ(F().MainPlayer, M().VideoPanel->Player());
  ASSERT_EQ(F().MainPlayer, F().VideoPagePanel->Player());

  // The monitor lets go first, as the program's end frees it first: the picture goes back to the
  // page that still holds the player.
  M().VideoPanel->SetPlayer(nullptr);
  EXPECT_EQ(F().VideoPagePanel, F().MainPlayer->VideoPlayer());
  M().VideoPanel->SetPlayer(F().MainPlayer);

  // When the main window's end has freed the player, the floated page's panel holds nothing.
  TOrvaVideoPlayer* page = F().VideoPagePanel;
  TOrvaMediaPlayer* heldAtTheEnd = F().MainPlayer;  // anything but nullptr
  const TNotifyEvent destroy = F().OnDestroy;
  F().OnDestroy = [&, destroy](TObject* s) {
    destroy(s);
    heldAtTheEnd = page->Player();
  };
  CloseRealWindows();
  EXPECT_EQ(nullptr, heldAtTheEnd);
}

// 終わる with a title open and the monitor up: the lists, tool bars and menus that show the main
// window's pictures (its own and the other windows') go before the pictures do.
TEST_F(EndOfLife, TheMainWindowsPicturesGoAfterEverythingThatShowsThem)
{
  ASSERT_NO_FATAL_FAILURE(PlayFirstTitle());
  ASSERT_GT(F().lvPhrases->Items()->Count(), 0);
  F().miClose->Click();
  Application->ProcessMessages();
  ASSERT_FALSE(F().Visible());
  // Each picture list the form frees is swapped for one that counts what is left of the form
  // when it goes; the lists keep showing the form's own, freed here after the form.
  struct TWatchedPictures : TImageList {
    const TForm1* Form = nullptr;
    int* Into = nullptr;
    ~TWatchedPictures() override { *Into = Form->ComponentCount(); }
  };
  TImageList** lists[] = {&F().ilTitles, &F().ilIcon, &F().ilTitleStates};
  int left[3] = {-1, -1, -1};
  std::vector<std::unique_ptr<TImageList>> shown;
  for (int i = 0; i < 3; ++i) {
    auto* watched = new TWatchedPictures;
    watched->Form = Form1;
    watched->Into = &left[i];
    shown.emplace_back(*lists[i]);
    *lists[i] = watched;
  }
  CloseRealWindows();
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(0, left[i]) << "picture list " << i;
}

}  // namespace
