// The poster board with the real main window and dialogue window on the demo disc's word title:
// "ポスター(&P)" opens it full screen over the title's picture cards with the main window hidden,
// "もどる" asks about the unsaved board and brings the main window back; the strip's button opens
// it empty after closing the title, and the launcher comes to the front afterwards.
#include "DemoDisc.h"
#include "dialogue/dlgMask.h"
#include "dialogue/poster/PosterCards.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/fs/FilePaths.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ScrollBox.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "WordTitleApp.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

namespace {

class PosterBoardApp : public WordTitleApp {
protected:
  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(WordTitleApp::SetUp());
    Form1->Show();
  }
};

TEST_F(PosterBoardApp, TheMenuShowsTheTitlesCardsAndBackReturnsToTheMainWindow)
{
  ModalResponder r;
  int cards = 0, usingMode = -1;
  bool mainShown = true, trayShown = false;
  AnsiString caption, page;
  int width = 0, height = 0;
  r.Expect("TfrmDiaologue", [&](FormDriver& f) {
    auto& d = dynamic_cast<TfrmDiaologue&>(f.Form());
    usingMode = Form1->CurrentUsingMode();
    mainShown = Form1->Visible();
    d.FormActivate(nullptr);
    caption = d.Caption();
    page = d.PageControl1->ActivePage()->Name();
    width = d.Width();
    height = d.Height();
    cards = d.CurrentPoster()->CardCount();
    trayShown = d.sbPoster->Visible();
    f.Click("sbClosePoster");
    return mrNone;
  });
  // Cards lie on the board: closing asks first.
  r.Expect("TMyMessageForm", [](FormDriver& f) {
    EXPECT_EQ("保存していない内容は消されます。とじますか？", f.Text("Message"));
    return mrYes;
  });
  ASSERT_TRUE(Form1->acPoster->Enabled());
  Form1->acPoster->Execute();
  EXPECT_EQ(0, r.Pending());
  EXPECT_EQ(umPoster, usingMode);
  EXPECT_FALSE(mainShown);
  EXPECT_EQ("ポスター", caption);
  EXPECT_EQ("tsPoster", page);
  EXPECT_EQ(Screen->Width(), width);
  EXPECT_EQ(Screen->Height(), height);
  EXPECT_EQ(8, cards);
  EXPECT_TRUE(trayShown);
  // The main window is back, listening, with its title.
  EXPECT_TRUE(Form1->Visible());
  EXPECT_EQ(umListen, Form1->CurrentUsingMode());
  EXPECT_TRUE(SameFileName(Form1->CurrentTitleFile(), title));
  EXPECT_EQ(0, windows.LauncherRaised);
}

TEST_F(PosterBoardApp, TheStripsButtonClosesTheTitleFirstAndTheLauncherComesToTheFront)
{
  windows.LauncherAround = true;
  ModalResponder r;
  int cards = -1;
  bool trayShown = true;
  AnsiString titleMeanwhile = "unset";
  r.Expect("TfrmDiaologue", [&](FormDriver& f) {
    auto& d = dynamic_cast<TfrmDiaologue&>(f.Form());
    titleMeanwhile = Form1->CurrentTitleFile();
    d.FormActivate(nullptr);
    cards = d.CurrentPoster()->CardCount();
    trayShown = d.sbPoster->Visible();
    // An empty board closes without a question.
    f.Click("sbClosePoster");
    return mrNone;
  });
  Form1->sbPoster->Click();
  EXPECT_EQ(0, r.Pending());
  EXPECT_EQ("", titleMeanwhile);
  EXPECT_EQ(0, cards);
  EXPECT_FALSE(trayShown);
  EXPECT_TRUE(Form1->Visible());
  EXPECT_EQ(1, windows.LauncherRaised);
}

}  // namespace
