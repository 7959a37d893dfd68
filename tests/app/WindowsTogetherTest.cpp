// The real main window and the real monitor answer each other: the play mode and tags the main
// window reads are the monitor's, the tempo and text sizes reach the monitor's controls, the
// learner and the exercises' settings reach its dictation page, and each question starts without
// the score of the one before.
#include "DemoDisc.h"
#include "RealWindows.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/data/Consts.h"
#include "foundation/pictures/ExtraImage.h"
#include "foundation/pictures/ImageField.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/gfx/Font.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

namespace {

class WindowsTogether : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;

  void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenRealWindows(nullptr, false)); }
  void TearDown() override { CloseRealWindows(); }
  TForm1& F() { return *Form1; }
  TdlgMonitor& M() { return *dlgMonitor; }
  // What the main window sees of the monitor: only its interface.
  IMonitor& Seen() { return *F().Monitor; }
};

TEST_F(WindowsTogether, TheMainWindowReadsTheMonitorsPlayModeAndTags)
{
  for (int mode = 0; mode <= 10; ++mode) {
    M().SetPlayMode(mode);
    EXPECT_EQ(Seen().PlayMode(), mode);
  }
  M().SetItemData("SST=12,SLG=30");
  EXPECT_EQ(Seen().ItemData(), "SST=12,SLG=30");
}

TEST_F(WindowsTogether, TheTempoReachesTheMonitorsLabel)
{
  const char* const labels[] = {"テンポ／ゆっくり", "テンポ／ふつう", "テンポ／はやい",
                                "テンポ／なめらか", "テンポ／とまる", "テンポ／あわせる",
                                "テンポ／とばす"};
  for (int tempo : {5, 0, 6, 3, 1, 4, 2}) {
    F().SetTempo(tempo);
    EXPECT_EQ(M().lbTempo->Caption(), labels[tempo]);
  }
}

TEST_F(WindowsTogether, AutoPauseShowsTheMonitorsExtendButton)
{
  F().SetAutoPause(true);
  EXPECT_TRUE(M().sbNobashi->Visible());
  F().SetAutoPause(false);
  EXPECT_FALSE(M().sbNobashi->Visible());
}

TEST_F(WindowsTogether, TheMonitorsSizeActionsChangeItsTextSizes)
{
  F().SelectFontSizeItem(24, F().cbFontSize);
  ASSERT_EQ(M().MainEdit->Font()->Size(), 24);
  struct Case {
    TAction* TdlgMonitor::*action;
    int size;
  };
  // ﾒｲﾝ字拡大 twice, then ﾒｲﾝ字縮小 three times: each a step of the size list.
  const Case cases[] = {{&TdlgMonitor::acFontBig, 26},
                        {&TdlgMonitor::acFontBig, 28},
                        {&TdlgMonitor::acFontSmall, 26},
                        {&TdlgMonitor::acFontSmall, 24},
                        {&TdlgMonitor::acFontSmall, 22}};
  for (const Case& c : cases) {
    (M().*c.action)->Execute();
    EXPECT_EQ(M().MainEdit->Font()->Size(), c.size);
    EXPECT_EQ(M().AnswerEdit->Font()->Size(), c.size);
  }
  // The sub text's size reaches the sub editor; the dictation's sub editor stays at most 24.
  F().SelectFontSizeItem(32, F().cbFontSizeSub);
  EXPECT_EQ(M().SubEdit->Font()->Size(), 32);
  EXPECT_EQ(M().AnswerSubEdit->Font()->Size(), 24);
}

TEST_F(WindowsTogether, TheSlideInSettingsReachThePictureField)
{
  F().SetSliderType(3);
  F().SetSliderDir(4);
  F().SetSliderTempo(2);
  EXPECT_EQ(M().PictureField->SliderType(), TSliderType(3));
  EXPECT_EQ(M().PictureField->SliderDir(), TSliderDir(4));
  EXPECT_EQ(M().PictureField->SliderTempo(), TSliderTempo(2));
  Seen().SetPictureSlider(true);
  EXPECT_TRUE(M().PictureField->Slider());
  Seen().SetPictureSlider(false);
  EXPECT_FALSE(M().PictureField->Slider());
}

TEST_F(WindowsTogether, TheLearnerBorderLineAndIntervalsReachTheDictationPage)
{
  M().SetReplayInterval(3);
  F().SetLearner("はなこ");
  EXPECT_EQ(M().lbDicUser->Caption(), ">はなこ");
  // Another learner: the review intervals are back to their defaults.
  EXPECT_EQ(M().UpdateInterval, 20);
  EXPECT_EQ(M().ReplayInterval, 7);
  M().SetReplayInterval(2);
  F().SetLearningRecordFile("C:\\Orva\\learners\\はなこ\\a.dct");
  EXPECT_EQ(M().ReplayInterval, 7);
  F().SetBorderLine(80);
  EXPECT_EQ(M().BorderLine, 80);
  EXPECT_EQ(M().lbBorderLine->Caption(), "80 ％以下");
}

TEST_F(WindowsTogether, PerfectIsGoneWhenTheNextQuestionIsShown)
{
  M().ShowMainText("This is the first question.");
  M().ShowScore(100);
  ASSERT_EQ(M().lbPerfect->Caption(), "Perfect!!");
  M().ShowMainText("And this is the next one.");
  EXPECT_NE(M().lbPerfect->Caption(), "Perfect!!");
  EXPECT_EQ(M().LastScore, -1);
}

// The monitor's rectangle of the display key ("left, top, right, bottom") places the monitor at
// that size, and the value kept from it, applied again at the next title switch, leaves it so.
TEST_F(WindowsTogether, TheMonitorsRectangleKeepsItsSizeThroughTitleSwitches)
{
  F().ApplyDisplaySetting(dkMoWiBd, "40, 30, 840, 630");
  F().TitleFileName = "C:\\a.qvc";  // with a title open the kept value is applied again
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(M().Left(), 40);
    EXPECT_EQ(M().Top(), 30);
    EXPECT_EQ(M().Width(), 800);
    EXPECT_EQ(M().Height(), 600);
    const AnsiString kept = F().CurrentDisplayValue(dkMoWiBd);
    EXPECT_EQ(kept, "40,30,840,630");
    F().ApplyDisplaySetting(dkMoWiBd, kept);
  }
}

TEST_F(WindowsTogether, DisplayKeysAppliedToTheMonitorAreReadBackFromIt)
{
  // Each key the monitor keeps: applied through the main window, then read back as the
  // display-state dialog collects it.
  struct Case {
    int key;
    const char* value;
    const char* readBack;
  };
  const Case cases[] = {
      {dkSTxAln, "alTop", "alTop"},
      {dkImgAln, "alLeft", "alLeft"},
      {dkTxIRat, "55", "55"},
      {dkMSbRat, "40", "40"},
      {dkMoWiSt, "wsBottom", "wsBottom"},
      {dkMoWiSt, "wsBounds", "wsBounds"},
      {dkMoWiBd, "10,20,900,600", "10,20,900,600"},
      {dkGTxFNm, "Arial", "Arial"},
      {dkGTxFSz, "18", "18"},
      {dkGPicW, "150", "150"},
      {dkGPicH, "90", "90"},
      {dkMaskOn, "On", "On"},
      {dkVHidFx, "akBottom", "akBottom"},
      {dkVHidSt, "akLeft,akTop", "akLeft,akTop,akBottom"},  // the fixed side joins
      {dkVHidRt, "5,10,60,0", "5,10,50,0"},                 // at most 50 percent
      {dkVHidIn, "akRight", "akRight"},
      {dkMutTag, "A,B", "A,B"},
      {dkColTag, "A,255,B,65280", "A,255,B,65280"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(DisplayKeys[static_cast<std::size_t>(c.key)]);
    F().ApplyDisplaySetting(c.key, c.value);
    EXPECT_EQ(F().CurrentDisplayValue(c.key), c.readBack);
  }
  EXPECT_EQ(M().pnGridImage->Width(), 150);
  EXPECT_EQ(M().pnGridMemo->Height(), 90);
}

TEST_F(WindowsTogether, TheMonitorsSoundControlsFollowTheCurrentMedia)
{
  TControl* const controls[] = {M().sbNobashi, M().sb3Beats,    M().pnPlayInterval,
                                M().pnContCnt, M().pnContCnter, M().tbVolume};
  F().SetCurrentMediaNo(0);
  for (TControl* c : controls)
    EXPECT_FALSE(c->Enabled()) << c->Name();
  EXPECT_FALSE(M().acVolUp->Enabled());
  F().SetCurrentMediaNo(2);
  for (TControl* c : controls)
    EXPECT_TRUE(c->Enabled()) << c->Name();
  EXPECT_TRUE(M().acVolUp->Enabled());
}

TEST_F(WindowsTogether, TheKeyboardStyleChosenForTheExercisesIsTheMonitorsKeyboard)
{
  for (bool children : {true, false})
    for (bool lower : {true, false}) {
      Seen().SetKeyboardStyle(children, lower);
      EXPECT_EQ(Seen().KeyboardChildren(), children);
      EXPECT_EQ(Seen().KeyboardLowerCase(), lower);
    }
  // The typing exercise's letters from a link command reach the typing control.
  Seen().SetTypingHeadCount(3);
  EXPECT_EQ(M().HeadLetters(), 3);
  Seen().SetTypingHintCount(2);
  EXPECT_EQ(M().HintLetters(), 2);
}

TEST_F(WindowsTogether, ThePictureFieldLentToAnotherWindowComesBackWithItsLock)
{
  TImageFieldEditable* field = M().PictureField;
  TPanel* host = new TPanel(nullptr);
  const bool lock = field->DisableSelectFixedOnOff();
  ASSERT_TRUE(lock);
  Seen().LendPictureField(host);
  EXPECT_EQ(field->Parent(), host);
  EXPECT_FALSE(field->DisableSelectFixedOnOff());
  // Lent twice (a second karuta round) and given back once: the lock it had at first.
  Seen().LendPictureField(host);
  Seen().LendPictureField(nullptr);
  EXPECT_EQ(field->Parent(), M().pnImage);
  EXPECT_EQ(field->DisableSelectFixedOnOff(), lock);
  host->Free();
}

}  // namespace
