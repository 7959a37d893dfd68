// The real main window and the real monitor play the demo titles on the simulated media: each
// play mode stages its text and sound as the monitor shows them, a page plays to its end and
// stops, the tempo that follows the phrase walks the caret over the phrase's own part of the
// page, and the title repeated from the monitor starts again from the top.
#include "DemoDisc.h"
#include "RealWindows.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/pictures/ExtraImage.h"
#include "foundation/pictures/ImageField.h"
#include "foundation/text/Strings.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ToolBar.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class PlayModesTogether : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;

  void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenRealWindows(nullptr, false)); }
  void TearDown() override { CloseRealWindows(); }
  TForm1& F() { return *Form1; }
  TdlgMonitor& M() { return *dlgMonitor; }
  bool Playing()
  {
    TOrvaMediaPlayer& p = *F().MainPlayer;
    return p.DeviceID() != 0 && p.Mode() == mpPlaying;
  }
  // Opens the demo title whose file name holds Name from the title page and stops it.
  void OpenTitle(const char* Name)
  {
    for (int row = 0; row < F().lvTitles->Items()->Count(); ++row) {
      F().lvTitles->SetItemIndex(row);
      F().PlaySelectedTitle();
      if ((F().DataState & dstTitleOpen) && F().TitleFileName.find(Name) != AnsiString::npos) {
        F().acStop->Execute();
        clock.Advance(100);
        return;
      }
    }
    FAIL() << "no demo title " << Name;
  }
};

// What the player did while the clock ran: the phrase rows it played, in order (a row once for
// each stretch it stayed selected while sounding), and how often the player started.
struct TPlayed {
  std::vector<int> Rows;
  int Starts = 0;
};

TEST_F(PlayModesTogether, EachPlainModePlaysItsPhrasesAndStopsWhereItSays)
{
  struct Case {
    const char* title;
    int mode;
    TAction* TdlgMonitor::*action;
    int from;
    std::vector<int> rows;
    int starts;  // -1: at least three (the repeat never ends)
    bool stillPlaying;
    int modeAfter;
  };
  const Case cases[] = {
      // One phrase and stop.
      {"01greetings", 0, &TdlgMonitor::acPlayOnce, 2, {2}, 1, false, 0},
      // In order to the end of the title.
      {"01greetings", 1, &TdlgMonitor::acPlayAuto, 2, {2, 3, 4}, 3, false, 1},
      // The chosen phrase again and again.
      {"01greetings", 2, &TdlgMonitor::acPlayRepeat, 1, {1}, -1, true, 2},
      // "ここ": the page of the chosen phrase from its first phrase, then stop; the mode goes back
      // to playing in order.
      {"02station", 5, &TdlgMonitor::acPlayThisPage, 1, {0, 1, 2}, 3, false, 1},
      // Virtual tracks, one after another without a stop.
      {"03questions", 3, &TdlgMonitor::acPlayVCD, 0, {0, 1, 2, 3, 4, 5}, 2, false, 3},
      // Virtual tracks, stopping after the first.
      {"03questions", 4, &TdlgMonitor::acPlayVCDPause, 0, {0, 1, 2}, 1, false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.title << " mode " << c.mode);
    ASSERT_NO_FATAL_FAILURE(OpenTitle(c.title));
    F().lvPhrases->ClearSelection();
    F().lvPhrases->SetItemIndex(c.from);
    (M().*c.action)->Execute();
    TPlayed played;
    int commands = 0;
    for (int t = 0; t < 14000; t += 10) {
      if (sim.Engine().PlayCommands() != commands)
        ++played.Starts;
      commands = sim.Engine().PlayCommands();
      const int row = F().lvPhrases->ItemIndex();
      if (Playing() && (played.Rows.empty() || played.Rows.back() != row))
        played.Rows.push_back(row);
      clock.Advance(10);
    }
    EXPECT_EQ(played.Rows, c.rows) << testing::PrintToString(played.Rows);
    if (c.starts < 0)
      EXPECT_GE(played.Starts, 3);
    else
      EXPECT_EQ(played.Starts, c.starts);
    EXPECT_EQ(Playing(), c.stillPlaying);
    EXPECT_EQ(M().PlayMode(), c.modeAfter);
    F().acStop->Execute();
  }
}

TEST_F(PlayModesTogether, TheThreeBeatModesStageTextPictureAndSoundBeatByBeat)
{
  // The first phrase of the greetings: a picture, a sub text, and the range text "Good morning.".
  ASSERT_NO_FATAL_FAILURE(OpenTitle("01greetings"));
  const AnsiString r = "Good morning.";
  const AnsiString brackets = "[" + AnsiString(r.size(), ' ') + "]";
  const AnsiString sub = F().Package->Cards.Item(0).SubText;
  const AnsiString picture = F().Package->Cards.Item(0).Picture;
  ASSERT_FALSE(sub.empty());
  ASSERT_FALSE(picture.empty());
  struct Beat {
    AnsiString main, sub, picture;
    bool silent;
  };
  struct Case {
    int mode;
    int tempo, repeats;
    std::vector<Beat> beats;
  };
  const std::vector<Case> cases = {
      // Three beats: hidden, then the text, then the text with its picture, then everything.
      {6,
       2,
       4,
       {{brackets, "", "", false},
        {r, "", "", false},
        {r, "", picture, false},
        {r, sub, picture, false}}},
      // With Ctrl: the other way round.
      {7,
       2,
       4,
       {{r, sub, picture, false},
        {r, "", picture, false},
        {r, "", "", false},
        {brackets, "", "", false}}},
      // Shadowing: the text, then its place only.
      {8, 5, 2, {{r, sub, picture, false}, {brackets, sub, picture, false}}},
      // Translation first: nothing, the place, the text, all silent but the last.
      {9,
       1,
       4,
       {{"", sub, picture, true},
        {brackets, sub, picture, true},
        {r, sub, picture, true},
        {r, sub, picture, false}}},
      // Reading: the text throughout, silent and without its picture until the last.
      {10, 2, 3, {{r, sub, "", true}, {r, sub, "", true}, {r, sub, picture, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    F().acStop->Execute();
    M().SetPlayMode(c.mode);
    EXPECT_EQ(F().Tempo, c.tempo);
    EXPECT_EQ(F().RepeatCount, c.repeats);
    F().lvPhrases->ClearSelection();
    F().lvPhrases->SetItemIndex(0);
    M().acReplay->Execute();
    // One beat each time the player starts, as long as the first phrase is the one playing.
    std::vector<Beat> seen;
    int commands = 0;
    for (int t = 0; t < 12000 && F().lvPhrases->ItemIndex() == 0; t += 10) {
      if (sim.Engine().PlayCommands() != commands)
        seen.push_back({M().MainText, M().SubText, M().PictureFile, M().VolumeOff});
      commands = sim.Engine().PlayCommands();
      clock.Advance(10);
    }
    ASSERT_EQ(seen.size(), c.beats.size());
    for (std::size_t b = 0; b < seen.size(); ++b) {
      SCOPED_TRACE(testing::Message() << "beat " << b + 1);
      EXPECT_EQ(seen[b].main, c.beats[b].main);
      EXPECT_EQ(seen[b].sub, c.beats[b].sub);
      EXPECT_EQ(seen[b].picture, c.beats[b].picture);
      EXPECT_EQ(seen[b].silent, c.beats[b].silent);
    }
    // The next phrase follows.
    EXPECT_EQ(F().lvPhrases->ItemIndex(), 1);
  }
}

TEST_F(PlayModesTogether, TempoAwaseruWalksTheCaretOverThePhrasesOwnPartOfThePage)
{
  // The station's first page: three phrases sharing one text, each with its own part.
  ASSERT_NO_FATAL_FAILURE(OpenTitle("02station"));
  const TPlayCardItem second = F().Package->Cards.Item(1);
  ASSERT_EQ(second.MainText, F().Package->Cards.Item(0).MainText);
  const int start = StrToIntDef(GetCommaTextValue(second.DataText, "SST"), -1);
  const int length = StrToIntDef(GetCommaTextValue(second.DataText, "SLG"), -1);
  ASSERT_GT(start, 0);
  ASSERT_GT(length, 0);
  ASSERT_LT(start + length, static_cast<int>(second.MainText.size()));

  M().SetPlayMode(1);
  F().SetTempo(5);
  // Where the caret goes while the second phrase is the one chosen.
  std::vector<int> carets;
  TNotifyEvent before = M().MainEdit->OnSelectionChange;
  M().MainEdit->OnSelectionChange = [&](TObject* Sender) {
    if (F().lvPhrases->ItemIndex() == 1 && !Playing())
      carets.push_back(M().MainEdit->SelStart());
    if (before)
      before(Sender);
  };
  F().lvPhrases->ClearSelection();
  F().lvPhrases->SetItemIndex(1);
  M().acPlayAuto->Execute();
  for (int t = 0; t < 8000 && F().lvPhrases->ItemIndex() == 1; t += 10)
    clock.Advance(10);
  M().MainEdit->OnSelectionChange = before;
  // The pause after it walked from the start of its part towards its end, and stayed in it.
  ASSERT_GE(carets.size(), 3u);
  EXPECT_EQ(*std::min_element(carets.begin(), carets.end()), start);
  EXPECT_GT(*std::max_element(carets.begin(), carets.end()), start + length / 2);
  EXPECT_LE(*std::max_element(carets.begin(), carets.end()), start + length);
  EXPECT_EQ(F().lvPhrases->ItemIndex(), 2);
}

TEST_F(PlayModesTogether, RepeatTitleFromTheMonitorPlaysTheTitleAgainFromTheTop)
{
  ASSERT_NO_FATAL_FAILURE(OpenTitle("01greetings"));
  M().SetPlayMode(1);
  F().SetTempo(2);
  // "繰返" on the monitor's title bar.
  M().tbRepeatThisTitle->Click();
  EXPECT_TRUE(F().RepeatTitle);
  F().lvPhrases->ClearSelection();
  F().lvPhrases->SetItemIndex(3);
  M().acPlayAuto->Execute();
  std::vector<int> rows;
  for (int t = 0; t < 9000; t += 10) {
    const int row = F().lvPhrases->ItemIndex();
    if (Playing() && (rows.empty() || rows.back() != row))
      rows.push_back(row);
    clock.Advance(10);
  }
  // The last two phrases, then the title again from its first.
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(std::vector<int>(rows.begin(), rows.begin() + 4), (std::vector<int>{3, 4, 0, 1}));

  // Off again: the title ends with the last phrase.
  F().acStop->Execute();
  M().tbRepeatThisTitle->Click();
  EXPECT_FALSE(F().RepeatTitle);
  F().lvPhrases->ClearSelection();
  F().lvPhrases->SetItemIndex(4);
  M().acPlayAuto->Execute();
  clock.Advance(6000);
  EXPECT_FALSE(Playing());
  EXPECT_EQ(F().lvPhrases->ItemIndex(), 4);
}

TEST_F(PlayModesTogether, APictureSlidesInWhenTheNextPhraseBringsAnotherOne)
{
  ASSERT_NO_FATAL_FAILURE(OpenTitle("01greetings"));
  // "Nice to meet you." has no picture; "See you tomorrow." brings the morning picture.
  ASSERT_TRUE(F().Package->Cards.Item(3).Picture.empty());
  const AnsiString picture = F().Package->Cards.Item(4).Picture;
  ASSERT_FALSE(picture.empty());
  M().SetPlayMode(1);
  F().SetTempo(2);
  F().SetImageShow(true);
  for (bool slideIn : {false, true}) {
    SCOPED_TRACE(slideIn ? "slide-in on" : "slide-in off");
    F().SetSliderOn(slideIn);
    F().lvPhrases->ClearSelection();
    F().lvPhrases->SetItemIndex(3);
    M().acPlayAuto->Execute();
    M().Activate();
    const int turnsBefore = M().PictureField->LastSliderFrames();
    for (int t = 0; t < 5000 && F().lvPhrases->ItemIndex() != 4; t += 10)
      clock.Advance(10);
    clock.Advance(300);
    ASSERT_EQ(F().lvPhrases->ItemIndex(), 4);
    EXPECT_EQ(M().PictureFile, picture);
    // The page turn ran its frames (and is not armed for the next picture).
    EXPECT_EQ(M().PictureField->LastSliderFrames() > 0, slideIn) << turnsBefore;
    EXPECT_FALSE(M().PictureField->Slider());
    F().acStop->Execute();
    M().PictureField->Reset();
    M().ShowPicture("");
  }
}

}  // namespace
