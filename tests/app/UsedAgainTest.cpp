// Windows used again in one life of the program: the real main window, monitor and learner page,
// an exercise or a game run twice with something else between. The second use starts as the first
// did, and what the learner set in the main window and the monitor is still set afterwards.
#include "DemoDisc.h"
#include "RealWindowsApp.h"
#include "dialogue/dlgMask.h"
#include "foundation/controls/LightDictate.h"
#include "foundation/controls/PlayU2.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "monitor/games/AnimeImage.h"
#include "monitor/games/TextCardGame.h"
#include "foundation/pictures/ImageWithBackG.h"
#include "platform/gfx/Bitmap.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/StdCtrls.h"
#include "search/itemfilter/dgItemFilterU.h"
#include "foundation/text/Strings.h"
#include "titledata/title/PlayPackage.h"
#include "platform/text/Cp932.h"
#include "platform/text/StrFuncs.h"
#include "foundation/data/Consts.h"
#include "support/FakeSeams.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/WavePanel.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/program/PlayFFolders.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QScrollArea>
#include <QWidget>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// The monitor's place as the main window keeps it for the monitor's next showing.
struct MonitorPlaceSeen {
  int placement = -1;
  int bounds[4] = {0, 0, 0, 0};
  bool operator==(const MonitorPlaceSeen& o) const
  {
    return placement == o.placement && bounds[0] == o.bounds[0] && bounds[1] == o.bounds[1] &&
           bounds[2] == o.bounds[2] && bounds[3] == o.bounds[3];
  }
};

std::string DescribePlace(const MonitorPlaceSeen& s)
{
  return "placement " + std::to_string(s.placement) + ", " + std::to_string(s.bounds[0]) + "," +
         std::to_string(s.bounds[1]) + "-" + std::to_string(s.bounds[2]) + "," +
         std::to_string(s.bounds[3]);
}

// The learner page is the real dialogue window; the learning-history window stays a fake.
class UsedAgain : public RealWindowsApp<TRealDialogueFactory, true> {
protected:
  // A title of the demo disc chosen in the title list and played: the monitor follows it.
  void PlayTitle(int row)
  {
    F().lvTitles->SetItemIndex(row);
    F().PlaySelectedTitle();
    ASSERT_TRUE(F().DataState & dstTitleOpen);
    for (int t = 0; t < 2000 && !M().Visible(); t += 10)
      clock.Advance(10);
    ASSERT_TRUE(M().Visible());
    // The window system activates the window that came up.
    M().FormActivate(&M());
  }
  // The row of the title list that holds the demo title named (file name without extension).
  int RowOf(const char* name)
  {
    int focused = -1;
    const std::vector<AnsiString> files = F().TitleListFiles(focused);
    for (std::size_t i = 0; i < files.size(); ++i)
      if (SameText(ChangeFileExt(ExtractFileName(files[i]), ""), name))
        return static_cast<int>(i);
    ADD_FAILURE() << name << " is not in the title list";
    return 0;
  }
  void CloseTheMonitor()
  {
    M().acClose->Execute();
    clock.Advance(100);
    ASSERT_FALSE(M().Visible());
  }
  MonitorPlaceSeen PlaceNow()
  {
    MonitorPlaceSeen s;
    s.placement = F().MonitorPlacement;
    for (int i = 0; i < 4; ++i)
      s.bounds[i] = F().MonitorBounds[i];
    return s;
  }
  // The usage mode started for Taro as the learner starts it, from the title of the title list's
  // row: a new learner the first time, then chosen from the learner page's list.
  void StartForTaro(TUsingMode Mode, int row)
  {
    ASSERT_NO_FATAL_FAILURE(TitleStoppedForTaro(row, Mode));
    if (M().Visible()) {
      ASSERT_NO_FATAL_FAILURE(CloseTheMonitor());
    }
    ASSERT_NO_FATAL_FAILURE(StartAsTaro(Mode));
    for (int t = 0; t < 3000 && !M().Visible(); t += 10)
      clock.Advance(10);
    ASSERT_TRUE(M().Visible());
    M().FormActivate(&M());
  }
};

// Light dictation twice, an ordinary play of the title between: each exercise starts with the
// monitor as the first did, and after each the main window plays a phrase once again and the
// monitor comes back where the learner had put it.
TEST_F(UsedAgain, AnExerciseLeavesTheRepeatCountAndTheMonitorsPlaceAsTheLearnerSetThem)
{
  // The learner puts the monitor in the upper half of the screen while listening.
  ASSERT_NO_FATAL_FAILURE(PlayTitle(0));
  M().acWindUpperHalf->Execute();
  ASSERT_NO_FATAL_FAILURE(CloseTheMonitor());
  ASSERT_EQ(F().MonitorPlacement, 0);
  const MonitorPlaceSeen placed = PlaceNow();
  ASSERT_EQ(F().RepeatCount, 1);

  int firstMode = -1;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first exercise" : "second exercise");
    ASSERT_NO_FATAL_FAILURE(StartForTaro(umLightDictate, 0));
    if (round == 0)
      firstMode = M().MonitorMode;
    EXPECT_EQ(M().MonitorMode, firstMode);
    // The first question answered without a slip; from the next on, the exercise repeats its
    // phrase until answered.
    TLightDictate& typing = *M().LightDictate;
    for (char c : typing.TargetText())
      if (typing.AcceptedChars.Contains(c)) {
        char key = c;
        typing.KeyPress(key);
        clock.Advance(20);
      }
    EXPECT_TRUE(typing.Completed);
    for (int t = 0; t < 8000 && F().RepeatCount != INT_MAX; t += 10)
      clock.Advance(10);
    EXPECT_EQ(F().RepeatCount, INT_MAX) << M().MonitorMode;
    ASSERT_NO_FATAL_FAILURE(CloseTheMonitor());
    EXPECT_EQ(F().UsingMode, 0);
    EXPECT_EQ(F().RepeatCount, 1);
    EXPECT_EQ(F().cbContCnt->ItemIndex(), 0);
    EXPECT_TRUE(PlaceNow() == placed) << DescribePlace(PlaceNow()) << " for " << DescribePlace(placed);

    // The title played again as the learner plays it: once a phrase, in the monitor placed as
    // before.
    ASSERT_NO_FATAL_FAILURE(PlayTitle(0));
    EXPECT_EQ(F().RepeatCount, 1);
    EXPECT_EQ(M().Left(), placed.bounds[0]);
    EXPECT_EQ(M().Top(), placed.bounds[1]);
    EXPECT_EQ(M().Width(), placed.bounds[2] - placed.bounds[0]);
    EXPECT_EQ(M().Height(), placed.bounds[3] - placed.bounds[1]);
    ASSERT_NO_FATAL_FAILURE(CloseTheMonitor());
    EXPECT_TRUE(PlaceNow() == placed) << DescribePlace(PlaceNow()) << " for " << DescribePlace(placed);
  }
}


// An exercise started while another runs with the monitor up (the learner picks one in the
// monitor's menu): the first gives the learner's place back before the second takes it, so the
// place the learner had comes back when the second ends, not the first exercise's.
TEST_F(UsedAgain, AnExerciseStartedDuringAnotherGivesBackTheLearnersPlace)
{
  ASSERT_NO_FATAL_FAILURE(PlayTitle(0));
  M().acWindUpperHalf->Execute();
  ASSERT_NO_FATAL_FAILURE(CloseTheMonitor());
  const MonitorPlaceSeen placed = PlaceNow();
  ASSERT_NO_FATAL_FAILURE(StartForTaro(umLightDictate, 0));
  ASSERT_NE(F().MonitorPlacement, placed.placement) << "the exercise places the monitor itself";
  ASSERT_NO_FATAL_FAILURE(StartAsTaro(umLightDicVowel));
  for (int t = 0; t < 3000 && !M().Visible(); t += 10)
    clock.Advance(10);
  ASSERT_TRUE(M().Visible());
  ASSERT_NO_FATAL_FAILURE(CloseTheMonitor());
  EXPECT_EQ(F().UsingMode, 0);
  EXPECT_TRUE(PlaceNow() == placed) << DescribePlace(PlaceNow()) << " for " << DescribePlace(placed);
}

// An exercise's edits let go at the monitor's close end the exercise before the monitor hides:
// the place the learner had comes back all the same, not the exercise's own nor a size the
// learner gave the window meanwhile.
TEST_F(UsedAgain, AnExerciseEndedByLettingItsEditsGoGivesBackTheLearnersPlace)
{
  ASSERT_NO_FATAL_FAILURE(PlayTitle(0));
  M().acWindUpperHalf->Execute();
  ASSERT_NO_FATAL_FAILURE(CloseTheMonitor());
  const MonitorPlaceSeen placed = PlaceNow();
  ASSERT_NO_FATAL_FAILURE(StartForTaro(umLightDictate, 0));
  M().SetBounds(40, 30, 800, 480);
  F().TitleEdited = true;
  ModalResponder r;
  r.Expect("TMessageDlgRadioButtons", [](FormDriver& d) {
    d.Click("CheckBox3");  // 保存しない
    d.Click("btOK");
    return mrNone;
  });
  ASSERT_NO_FATAL_FAILURE(CloseTheMonitor());
  EXPECT_EQ(0, r.Pending());
  EXPECT_LE(F().UsingMode, 1);
  EXPECT_TRUE(PlaceNow() == placed) << DescribePlace(PlaceNow()) << " for " << DescribePlace(placed);
}

// The learner's repeat count and tempo come back when an exercise ends: closed at the monitor
// (smooth tempo), or let go for another title opened to be played in order (quick tempo, which
// that play keeps).
TEST_F(UsedAgain, AnExerciseGivesBackTheLearnersRepeatCountAndTempo)
{
  struct Case {
    const char* end;
    int tempo;
  };
  for (const Case& c : {Case{"monitor closed", 3}, Case{"another title played", 2}}) {
    SCOPED_TRACE(c.end);
    ASSERT_NO_FATAL_FAILURE(TitleStoppedForTaro(0, umDictation));
    F().cbContCnt->SetItemIndex(3);
    F().cbContCnt->OnChange(F().cbContCnt);
    ASSERT_TRUE(M().Visible());
    M().SetTempoButton(c.tempo);
    const int playMode = M().PlayMode();
    if (M().Visible()) {
      ASSERT_NO_FATAL_FAILURE(CloseTheMonitor());
    }
    ASSERT_EQ(F().RepeatCount, 4);
    ASSERT_EQ(F().Tempo, c.tempo);
    ASSERT_NO_FATAL_FAILURE(StartAsTaro(umDictation));
    for (int t = 0; t < 3000 && !M().Visible(); t += 10)
      clock.Advance(10);
    ASSERT_TRUE(M().Visible());
    M().FormActivate(&M());
    clock.Advance(500);
    ASSERT_EQ(F().UsingMode, umDictation);
    if (c.tempo == 3) {
      ASSERT_NO_FATAL_FAILURE(CloseTheMonitor());
    } else {
      F().lvTitles->SetItemIndex(1);
      F().acSelTitleAuto->Execute();
      EXPECT_LE(F().UsingMode, 1);
    }
    EXPECT_EQ(F().RepeatCount, 4);
    EXPECT_EQ(F().cbContCnt->ItemIndex(), 3);
    EXPECT_EQ(F().Tempo, c.tempo);
    EXPECT_EQ(M().PlayMode(), playMode);
    if (M().Visible()) {
      ASSERT_NO_FATAL_FAILURE(CloseTheMonitor());
    }
  }
}

// What the learner sees at a point of the games' page: the topmost shown control there is the
// board (or one of its parts).
::testing::AssertionResult ShowsOnPage(TTabSheet* page, TControl* board, const QPoint& at)
{
  QWidget* top = page->Widget()->childAt(at);
  if (top && board->Widget() && (top == board->Widget() || board->Widget()->isAncestorOf(top)))
    return ::testing::AssertionSuccess();
  // Named by the monitor's control that is in front instead.
  std::string inFront = top ? top->metaObject()->className() : "nothing";
  std::function<void(TComponent*)> walk = [&](TComponent* c) {
    for (int i = 0; i < c->ComponentCount(); ++i) {
      auto* k = dynamic_cast<TControl*>(c->Components(i));
      if (k && top && k->Widget() == top)
        inFront = typeid(*k).name() + (" " + ToUtf8(k->Name()));
      walk(c->Components(i));
    }
  };
  walk(dlgMonitor);
  return ::testing::AssertionFailure() << "in front: " << inFront;
}

// The games one after another on the word title, the falling and the typing game twice with others
// between: each starts on a clean page, its own board in front, and no picture or board of a game
// before it over it.
TEST_F(UsedAgain, EachGameStartsOnACleanPage)
{
  const TUsingMode falling = umShootingPVE, typing = umTyping, balloons = umBaloonJE,
                   cards = umWordJE;
  for (TUsingMode mode : {falling, typing, falling, balloons, cards, typing}) {
    SCOPED_TRACE(ToUtf8(UsingModeCaptions[static_cast<std::size_t>(mode)]));
    ASSERT_NO_FATAL_FAILURE(StartForTaro(mode, RowOf("04words")));
    // The first question is put: the game's board is up.
    TControl* board = mode == falling    ? static_cast<TControl*>(M().imGame)
                      : mode == typing   ? static_cast<TControl*>(M().KeyGame)
                      : mode == balloons ? static_cast<TControl*>(M().BalloonBoard)
                                         : nullptr;
    for (int t = 0; t < 8000 && (board ? !board->Visible() : M().AnswerState != 1); t += 10)
      clock.Advance(10);
    ASSERT_TRUE(board ? board->Visible() : M().AnswerState == 1) << "no question was put";
    TTabSheet* page = M().tsKarutatori;
    ASSERT_TRUE(page->Showing());
    const QPoint middle(page->Width() / 2, page->Height() / 2);
    EXPECT_EQ(M().imGame->Visible(), mode == falling);
    EXPECT_EQ(M().KeyGame->Visible(), mode == typing);
    EXPECT_EQ(M().BalloonBoard->Visible(), mode == balloons);
    if (mode == falling) {
      EXPECT_TRUE(ShowsOnPage(page, M().imGame, middle)) << "the falling game's picture is hidden";
    } else if (mode == typing) {
      TControl* keys = M().KeyGame;
      const QPoint onKeys(keys->Left() + keys->Width() / 2, keys->Top() + keys->Height() / 2);
      EXPECT_TRUE(ShowsOnPage(page, keys, onKeys)) << "the keyboard is hidden";
      const QPoint above(page->Width() / 2, keys->Top() / 2);
      EXPECT_TRUE(ShowsOnPage(page, M().KeyGame->Balloons, above)) << "the balloons are hidden";
    } else if (mode == balloons) {
      EXPECT_TRUE(ShowsOnPage(page, M().BalloonBoard, middle)) << "the balloons are hidden";
    } else {
      EXPECT_TRUE(ShowsOnPage(page, M().sboxKarutatori, middle)) << "the cards are hidden";
    }
    ASSERT_NO_FATAL_FAILURE(CloseTheMonitor());
  }
}

// The choice board as it puts its question: the paper behind the cards fills the board's whole
// view, and the view's far corners show the paper's tiles there, not the box's plain grey.
::testing::AssertionResult PaperedToTheEdges(TTextCardGame* card, const QImage& tile)
{
  TScrollBox* host = card->Host;
  if (!host || !host->Showing())
    return ::testing::AssertionFailure() << "the board is not shown";
  QWidget* view = static_cast<QScrollArea*>(host->Widget())->viewport();
  const int w = view->width(), h = view->height();
  if (host->ClientWidth() != w || host->ClientHeight() != h)
    return ::testing::AssertionFailure() << "client " << host->ClientWidth() << "x"
                                         << host->ClientHeight() << ", view " << w << "x" << h;
  const TRect paper = card->Background->BoundsRect();
  if (paper != TRect(0, 0, w, h))
    return ::testing::AssertionFailure()
           << "paper " << paper.Width() << "x" << paper.Height() << " at " << paper.Left << ","
           << paper.Top << " on a view of " << w << "x" << h;
  const QImage shot = view->grab().toImage();
  for (const QPoint& p : {QPoint(w - 1, h - 1), QPoint(w - 1, 0), QPoint(0, h - 1)})
    if (shot.pixel(p) != tile.pixel(p.x() % tile.width(), p.y() % tile.height()))
      return ::testing::AssertionFailure() << "no paper at " << p.x() << "," << p.y() << " of "
                                           << w << "x" << h;
  return ::testing::AssertionSuccess();
}

// The choice game started again and again, the same game first, then after a game of another
// kind and after a dictation: the monitor shrinks as it closes and grows back while hidden, and
// each start papers the board to the monitor's size.
TEST_F(UsedAgain, EachStartOfTheChoiceGamePapersTheWholeBoard)
{
  const TUsingMode pictures = umWordPicEng, words = umWordJE, falling = umShootingPVE,
                   slotMachine = umSlotMachine, dictation = umDictation;
  const TBitmap* paper = F().PaperPicture("imGrayPaper");
  ASSERT_TRUE(paper);
  const QImage tile = paper->PaintImage();
  ASSERT_FALSE(tile.isNull());
  for (TUsingMode mode : {pictures, pictures, falling, words, slotMachine, dictation, pictures}) {
    SCOPED_TRACE(ToUtf8(UsingModeCaptions[static_cast<std::size_t>(mode)]));
    ASSERT_NO_FATAL_FAILURE(StartForTaro(mode, RowOf("04words")));
    if (mode == pictures || mode == words) {
      for (int t = 0; t < 3000 && M().AnswerState != 1; t += 10)
        clock.Advance(10);
      ASSERT_EQ(1, M().AnswerState) << "no question was put";
      EXPECT_TRUE(PaperedToTheEdges(M().TextCardGame, tile));
      // Answered, as the learner does before closing.
      TTextCardGame* card = M().TextCardGame;
      ASSERT_GE(card->FirstCorrect, 0);
      card->ChoiceClick(card->ChoiceLabels[static_cast<std::size_t>(card->FirstCorrect)]);
      for (int t = 0; t < 3000 && M().AnswerState != 2; t += 10)
        clock.Advance(10);
      EXPECT_EQ(2, M().AnswerState);
    } else {
      clock.Advance(1000);
    }
    ASSERT_NO_FATAL_FAILURE(CloseTheMonitor());
  }
}


// "履歴をクリアしてはじめる" on the page that ends an exercise, the exercise's result file being the
// open title then: the history goes and a fresh result file is made from the exercise's title,
// with no warning.
TEST_F(UsedAgain, ClearingTheHistoryAtTheExercisesEndMakesAFreshResultFileOfItsTitle)
{
  ASSERT_NO_FATAL_FAILURE(StartForTaro(umLightDictate, 0));
  const AnsiString record = F().LearningRecordFile;
  const AnsiString title = F().SelectedTitleFile;
  ASSERT_TRUE(SameFileName(F().TitleFileName, record));
  // One question answered: the result file holds its record.
  TLightDictate& typing = *M().LightDictate;
  for (char c : typing.TargetText())
    if (typing.AcceptedChars.Contains(c)) {
      char key = c;
      typing.KeyPress(key);
      clock.Advance(20);
    }
  ASSERT_TRUE(typing.Completed);
  clock.Advance(500);
  auto recorded = [](const AnsiString& file) {
    TPlayPackage saved;
    EXPECT_TRUE(saved.LoadFromFile(file, false, 3));
    int n = 0;
    for (int i = 0; i < saved.Cards.Count(); ++i)
      if (!GetCommaTextValue(saved.Cards.Item(i).DataText, "DCT").empty())
        ++n;
    return n;
  };
  ASSERT_GT(recorded(record), 0);

  std::unique_ptr<TdgItemFilter> page(NewForm<TdgItemFilter>(&F(), Form1, dlgMonitor));
  page->SetMode(8);
  ModalResponder responder;
  responder.Expect("TMyMessageForm", [](FormDriver& f) {
    EXPECT_NE(f.Text("Message").find("学習履歴をクリアしますか"), AnsiString::npos);
    return mrYes;
  });
  page->btDictationForceContinue->Click();
  EXPECT_EQ(responder.Pending(), 0);
  ASSERT_TRUE(FileExists(record));
  EXPECT_EQ(recorded(record), 0);
  TPlayPackage made, source;
  ASSERT_TRUE(made.LoadFromFile(record, false, 3));
  ASSERT_TRUE(source.LoadFromFile(title, false, 3));
  EXPECT_EQ(made.Cards.Count(), source.Cards.Count());
}


// The voice-training page opened from the main window with the title open and nothing played yet,
// then again after the title played: both times it shows the model voice's wave of the title's
// sound file over its selection.
TEST_F(UsedAgain, TheVoiceTrainingPageShowsTheModelWaveAlsoBeforeAnythingPlayed)
{
  int focused = -1;
  const AnsiString title = F().TitleListFiles(focused).at(0);
  ASSERT_TRUE(F().OpenTitle(title, true));
  F().SetCurrentTitleFile(title);
  ASSERT_TRUE(F().Player()->FileName().empty());
  std::vector<AnsiString> shown;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "before anything played" : "after the title played");
    ModalResponder responder;
    responder.Expect("TfrmDiaologue", [&](FormDriver& f) {
      auto& page = dynamic_cast<TfrmDiaologue&>(f.Form());
      page.FormActivate(nullptr);
      EXPECT_TRUE(page.pnVoiceTraining->Visible());
      shown.push_back(page.SelWavePlayer->TargetFile());
      return mrCancel;
    });
    F().acVoiceTraining->Execute();
    EXPECT_EQ(responder.Pending(), 0);
    if (round == 0) {
      ASSERT_NO_FATAL_FAILURE(PlayTitle(0));
      ASSERT_NO_FATAL_FAILURE(CloseTheMonitor());
    }
  }
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_FALSE(shown[1].empty());
  EXPECT_EQ(ToUtf8(shown[0]), ToUtf8(shown[1]));
}

}  // namespace
