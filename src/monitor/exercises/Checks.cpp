// TdlgMonitor: exercise progress, the answer check, scores and the message buttons.
#include "monitor/dlgMonitorU.h"

#include "monitor/exercises/LearningRecord.h"

#include "foundation/controls/LightDictate.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/controls/VirtualKeyBoard.h"
#include "foundation/messages/myMessages.h"
#include "foundation/text/Strings.h"
#include "monitor/exercises/CheckScores.h"
#include "monitor/exercises/Dictate.h"
#include "monitor/exercises/ItemUsable.h"
#include "monitor/games/Karutatori.h"
#include "monitor/exercises/LearningRecord.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Timer.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/UpDown.h"
#include "seams/IMainWindow.h"
#include "seams/IWindows.h"
#include "titledata/learners/HistoryStats.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/phrases/PlayCardTags.h"
#include "titledata/program/PlayFMedia.h"
#include "titledata/program/PlayFModes.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// Matches the two prompt texts exactly, so a prompt with even one character added counts as a
// typed answer in AnswerReadiness.
bool IsPrompt(const AnsiString& Text)
{
  return Text == "Write Down Here!" || Text == "ここに書き込みましょう";
}

}  // namespace

// Builds in dependency order: the actions first, because the button table below copies their
// pointers, then the message bar, the score labels, the report, the threshold panel and last the
// event handlers. The pages, panels and editors it hangs these on must exist before the call.
void TdlgMonitor::BuildChecks()
{
  // Stores the new action in the member passed by reference. The inner handler captures this and
  // the member pointer by value, because the action goes on living after this helper is gone.
  auto action = [this](TAction*& field, const char* name, const char* caption, const char* hint,
                       void (TdlgMonitor::*handler)(TObject*), TShortCut key = 0) {
    field = NewAction(ActionList1, name, caption, key, -1,
                      [this, handler](TObject* s) { (this->*handler)(s); });
    if (hint)
      field->SetHint(hint);
  };
  action(acDictateCheck, "acDictateCheck", "一致度", "一致度を調べる",
         &TdlgMonitor::acDictateCheckExecute);
  action(acMsgDictate, "acMsgDictate", "評価（Shift+Enter）", nullptr,
         &TdlgMonitor::acMsgDictateExecute);
  action(acMsgStep, "acMsgStep", "次にすすむ（Shit+Enter, ＋）", nullptr,
         &TdlgMonitor::acMsgStepExecute);
  action(acMsgNext, "acMsgNext", "ここをパス（Ctrl+Enter）", nullptr,
         &TdlgMonitor::acMsgNextExecute);
  action(acMsgPlay, "acMsgPlay", "再生（Enter）", nullptr, &TdlgMonitor::acMsgPlayExecute);
  action(acMsgText, "acMsgText", "こたえ", "こたえの文を参照する", &TdlgMonitor::acMsgTextExecute);
  action(acMsgPause, "acMsgPause", "一時停止", nullptr, &TdlgMonitor::acMsgPauseExecute);
  action(acChangeSheet, "acChangeSheet", "", "ディクテイションモードへ",
         &TdlgMonitor::acChangeSheetExecute, static_cast<TShortCut>(scCtrl | 'A'));
  action(acPlayBackward, "acPlayBackward", "もどる", "ひとつ前にもどる [ - ], [ B ]",
         &TdlgMonitor::acPlayBackwardExecute);
  action(acAutoPause, "acAutoPause", "ｵｰﾄﾎﾟｰｽﾞ", nullptr, &TdlgMonitor::acAutoPauseExecute);
  acPlayForward->SetHint("ひとつ次に進む [ + ], [ N ]");
  acMsgPause->SetVisible(false);
  acMsgPause->SetEnabled(false);

  // The message bar under the answer: replay, check, next, skip, reveal; the score at its end.
  pnMsgBar = NewControl<TPanel>(this, pnDicEdit, "pnMsgBar", 0, 344, 463, 26);
  pnMsgBar->SetAlign(alBottom);
  pnMsgBar->SetCaption("");
  // The table keeps addresses of the button members but the present values of the action members,
  // so an action created after it would reach its button as an old pointer.
  const struct {
    TSpeedButton** field;
    const char* name;
    TAction* action;
    int width;
  } buttons[] = {{&sbMsgPlay, "sbMsgPlay", acMsgPlay, 92},
                 {&sbMsgDictate, "sbMsgDictate", acMsgDictate, 126},
                 {&sbMsgStep, "sbMsgStep", acMsgStep, 176},
                 {&sbMsgNext, "sbMsgNext", acMsgNext, 148},
                 {&sbMsgText, "sbMsgText", acMsgText, 56}};
  // Running left edge: the buttons start at 2, 96, 224, 402 and 552, and left ends at 610, well
  // beyond the panel's first width of 463. The resize handler below does the wrapping.
  int left = 2;
  for (const auto& b : buttons) {
    *b.field = NewControl<TSpeedButton>(this, pnMsgBar, b.name, left, 2, b.width, 22);
    (*b.field)->SetAction(b.action);
    left += b.width + 2;
  }
  // "一時停止" stands where "次にすすむ" stands: shown while the automatic advance waits, when the
  // step button is not.
  sbMsgPause = NewControl<TSpeedButton>(this, pnMsgBar, "sbMsgPause", sbMsgStep->Left(), 2,
                                        sbMsgStep->Width(), 22);
  sbMsgPause->SetAction(acMsgPause);
  lbPerfect = NewControl<TLabel>(this, pnMsgBar, "lbPerfect", left + 4, 6, 60, 14);
  lbPerfect->SetCaption("");
  // Measured now: the empty caption it had already leaves the label at the size it was made with,
  // which the bar's rows would count until the first score.
  lbPerfect->SetAutoSize(true);
  // A bar narrower than its buttons (a small screen) lays them out in two rows.
  pnMsgBar->OnResize = [this](TObject*) {
    // Hidden buttons take their place too, so the layout doesn't jump when UpdateMessageButtons
    // shows or hides one.
    int x = 2, row = 0;
    for (TSpeedButton* b : {sbMsgPlay, sbMsgDictate, sbMsgStep, sbMsgNext, sbMsgText}) {
      // The test x > 2 keeps a button wider than the whole bar on the row it starts, instead of
      // opening an empty row before it. At a client width of 463 the fourth button would end at
      // 402 + 148 = 550, so it starts row 1 at x = 2.
      if (x > 2 && x + b->Width() > pnMsgBar->ClientWidth()) {
        x = 2;
        ++row;
      }
      b->SetBounds(x, 2 + row * 24, b->Width(), b->Height());
      x += b->Width() + 2;
    }
    // The pause button isn't in the loop above; it has to follow the step button to whichever row
    // that one landed on.
    sbMsgPause->SetBounds(sbMsgStep->Left(), sbMsgStep->Top(), sbMsgPause->Width(),
                          sbMsgPause->Height());
    if (x > 2 && x + 4 + lbPerfect->Width() > pnMsgBar->ClientWidth()) {
      x = 2;
      ++row;
    }
    lbPerfect->SetBounds(x + 4, 6 + row * 24, lbPerfect->Width(), lbPerfect->Height());
    // Setting the height from inside the resize handler can bring the handler back; the comparison
    // ends that as soon as the height fits the rows, 26 for one and 50 for two.
    if (pnMsgBar->Height() != 26 + row * 24)
      pnMsgBar->SetHeight(26 + row * 24);
  };
  lbPerfect2 = NewControl<TLabel>(this, pnDicImage, "lbPerfect2", 8, 8, 200, 40);
  lbPerfect2->SetCaption("");
  lbPerfect2->Font()->SetSize(24);
  lbPerfect2->Font()->SetColor(clYellow);
  // On a ground of its own: the picture under it may be white, where yellow alone is not read.
  lbPerfect2->SetColor(clBlack);
  lbPerfect2->SetTransparent(false);
  lbPerfect2->SetVisible(false);

  // The report of a dictation check, above the thresholds.
  mmMessage = NewControl<TMemo>(this, pnDicImage, "mmMessage", 0, 252, 340, 200);
  mmMessage->SetAlign(alBottom);
  mmMessage->SetReadOnly(true);
  mmMessage->SetVisible(false);

  // The recorded exercise's learner and thresholds, and the sound test.
  pnDicSettings = NewControl<TPanel>(this, pnDicImage, "pnDicSettings", 0, 452, 340, 80);
  pnDicSettings->SetAlign(alBottom);
  pnDicSettings->SetCaption("");
  lbDicUser = NewControl<TLabel>(this, pnDicSettings, "lbDicUser", 4, 2, 200, 14);
  lbDicUser->SetCaption("");
  // One row per threshold: where its label and up-down are stored, their names, the title, the
  // upper limit, the click handler and the top edge. The lower limit is 1 for all of them.
  const struct {
    TLabel** label;
    TUpDown** upDown;
    const char* labelName;
    const char* upDownName;
    const char* title;
    int max;
    void (TdlgMonitor::*click)(TObject*);
    int top;
  } thresholds[] = {
      {&lbBorderLine, &udBorderLine, "lbBorderLine", "udBorderLine", "得点", 99,
       &TdlgMonitor::udBorderLineClick, 18},
      {&lbDicInterval, &udDicInterval, "lbDicInterval", "udDicInterval", "再出題", 60,
       &TdlgMonitor::udDicIntervalClick, 38},
      {&lbDicRecInterval, &udDicRecInterval, "lbDicRecInterval", "udDicRecInterval", "記録", 60,
       &TdlgMonitor::udDicRecIntervalClick, 58},
  };
  for (const auto& t : thresholds) {
    TLabel* title = NewControl<TLabel>(this, pnDicSettings, AnsiString(t.labelName) + "Title", 4,
                                       t.top + 2, 50, 14);
    title->SetCaption(t.title);
    *t.upDown = NewControl<TUpDown>(this, pnDicSettings, t.upDownName, 56, t.top, 16, 18);
    (*t.upDown)->SetMin(1);
    (*t.upDown)->SetMax(t.max);
    // Copied out of the table, which ends with this method, while the click handler built from it
    // stays in use.
    auto click = t.click;
    (*t.upDown)->OnClick = [this, click](TObject* s, TUDBtnType) { (this->*click)(s); };
    *t.label = NewControl<TLabel>(this, pnDicSettings, t.labelName, 76, t.top + 2, 80, 14);
  }
  // Position and caption are written directly here: SetReplayInterval and SetUpdateInterval return
  // before the caption when the value hasn't changed, so they would leave these labels empty.
  udBorderLine->SetPosition(BorderLine);
  lbBorderLine->SetCaption(Format("%2D %S以下", {BorderLine, "％"}));
  udDicInterval->SetPosition(ReplayInterval);
  lbDicInterval->SetCaption(Format("%2D 分以上", {ReplayInterval}));
  udDicRecInterval->SetPosition(UpdateInterval);
  lbDicRecInterval->SetCaption(Format("%2D 分以上", {UpdateInterval}));
  sbWaveVolume = NewControl<TSpeedButton>(this, pnDicSettings, "sbWaveVolume", 170, 18, 70, 20);
  sbWaveVolume->SetCaption("ピポ音量");
  sbWaveVolume->OnClick = [this](TObject* s) { sbWaveVolumeClick(s); };
  lbLastData = NewControl<TLabel>(this, pnDicSettings, "lbLastData", 170, 42, 160, 14);
  lbLastData->SetCaption("");
  lbLastData2 = NewControl<TLabel>(this, pnDicSettings, "lbLastData2", 170, 58, 160, 14);
  lbLastData2->SetCaption("");

  // The pages and the editors.
  tsDictate->OnShow = [this](TObject* s) { tsDictateShow(s); };
  tsDictate->OnResize = [this](TObject* s) { tsDictateResize(s); };
  tsMonitor->OnShow = [this](TObject* s) { tsMonitorShow(s); };
  AnswerEdit->OnChange = [this](TObject* s) { AnswerEditChange(s); };
  AnswerEdit->OnEnter = [this](TObject* s) { AnswerEditEnter(s); };
  AnswerEdit->OnKeyPress = [this](TObject* s, char& k) { AnswerEditKeyPress(s, k); };
  // The handler already on the editor is kept and called after the new one, so what was attached
  // earlier still runs on each change.
  TNotifyEvent mainChange = MainEdit->OnChange;
  MainEdit->OnChange = [this, mainChange](TObject* s) {
    if (acBookShelf2)
      acBookShelf2->SetEnabled(false);
    if (mainChange)
      mainChange(s);
  };
  // Changing the text disables acBookShelf2; releasing a key enables it again when the selection
  // holds more than blanks.
  MainEdit->OnKeyUp = [this](TObject*, WORD&, TShiftState) {
    if (acBookShelf2)
      acBookShelf2->SetEnabled(!TrimBlanks(MainEdit->SelText()).empty());
  };

  // The tempo buttons and the auto-pause button of the operation bar, when it has them.
  const struct {
    TSpeedButton* button;
    int tempo;
  } tempos[] = {{sbPISlow, 0}, {sbPINormal, 1}, {sbPIRapid, 2}, {sbPIOff, 3}};
  for (const auto& t : tempos)
    if (t.button && !t.button->OnClick) {
      // A button that already has a click handler is left alone. The tempo is copied, as the table
      // doesn't outlive this method.
      const int tempo = t.tempo;
      t.button->OnClick = [this, tempo](TObject*) { SetTempoButton(tempo); };
    }
  if (sbAutoPause && !sbAutoPause->Action())
    sbAutoPause->SetAction(acAutoPause);
}

bool IsWrittenMonitorMode(int Mode)
{
  // The ranges include both ends. Mode 15, the karuta game in FindNextQuestion, falls in the gap
  // between 14 and 16 and so isn't a written mode.
  return InModes(Mode, {{4, 14}, {16, 23}, {27, 27}, {38, 40}, {43, 46}, {50, 51}});
}

bool IsExerciseUsingMode(int Mode)
{
  // FindNextQuestion moves through these modes row by row without testing the learner's record,
  // except for mode 20, which it excludes itself.
  return (Mode >= 6 && Mode <= 50) || Mode == 54 || Mode == 58 || Mode == 60 || Mode == 63 ||
         Mode == 66 || Mode == 67;
}

// Reads the statistics from the learning record file again on each call and combines them with a
// fresh count of what is left, so the labels, bars and grade picture agree with each other. Its
// mode list is narrower than IsExerciseUsingMode: modes 50 and 60 pass there but show no progress
// here.
void TdlgMonitor::ShowExerciseProgress()
{
  if (!MainWindow)
    return;
  const int usingMode = MainWindow->CurrentUsingMode();
  if (!((usingMode >= 6 && usingMode <= 49) || usingMode == 54 || usingMode == 58 ||
        usingMode == 63 || usingMode == 66 || usingMode == 67))
    return;
  TDictationSummary summary;
  if (IWindowFactory* windows = MainWindow->WindowFactory())
    if (auto history = windows->NewLearningHistory(this))
      summary = history->GetHistoryStats(MainWindow->LearningRecordFileName());
  // Whole-number mean over the answered questions; before the first answer it is 0 instead of a
  // division by zero.
  const int average = summary.AnsweredCount > 0 ? summary.ScoreSum / summary.AnsweredCount : 0;
  lbReportAv->SetCaption(Format(" 平均: %D %S ", {average, "%"}));
  const int remaining = RemainingQuestionCount();
  const int questions = summary.QuestionCount;
  lbReportRm->SetCaption(Format(" 残量: %D/%D ", {remaining, questions}));
  // The bar lies inside its frame, 4 pixels narrower in all: in a frame 104 wide an average of 75
  // gives 75 pixels. The lower bound keeps a very narrow frame from producing a negative width.
  pnAverageBar->SetWidth(std::max(0, average * (bvAverageBar->Width() - 4) / 100));
  // Without any question the divisor is 1: the bar then stops at its frame.
  pnRemainBar->SetWidth(std::clamp(remaining * (bvRemainBar->Width() - 4) / std::max(1, questions),
                                   0, std::max(0, bvRemainBar->Width() - 4)));
  // Progress is the share already done: 10 left of 40 gives 100 - 25 = 75. Without questions it
  // stays 0.
  const int progress = questions < 1 ? 0 : 100 - remaining * 100 / questions;
  if (TImageList* images = MainWindow->TitleImages()) {
    // No grade yet (nothing asked): no picture.
    TBitmap grade;
    if (images->GetBitmap(GradeFromScores(progress, average), &grade))
      GradeImage->Picture()->Assign(grade);
    else
      GradeImage->Picture()->SetGraphic(nullptr);
  }
}

// What counts as one question depends on the usage mode: a row of the play order, a card of the
// game, a dash in a card's marks, or a card of the package. Without a main window or an open
// package the answer is 0.
int TdlgMonitor::RemainingQuestionCount()
{
  if (!MainWindow)
    return 0;
  const int usingMode = MainWindow->CurrentUsingMode();
  TPlayPackage* package = MainWindow->OpenPackage();
  if (!package)
    return 0;
  // Takes positions in the play order, not list indexes. The list's count is just the upper limit
  // of the search, since CheckDictateCondition refuses positions past the end of the play order.
  auto countUsable = [this](int positions) {
    int n = 0;
    for (int p = 0; p < positions; ++p)
      if (CheckDictateCondition(p))
        ++n;
    return n;
  };
  switch (usingMode) {
  case 41:
    return countUsable(package->KHSCards.Count());
  case 10:
    return countUsable(package->VirtualTracks.Count());
  case 44:
    return countUsable(package->KHGCards.Count());
  case 20: {
    // The cards on the table still to be asked, and the candidates the later rounds will deal.
    if (!Karutatori)
      return 0;
    // The candidates in Usable count as they are, while the cards on the table are tested again,
    // because one answered in this round may no longer be due. Entries outside the card list are
    // skipped.
    int n = static_cast<int>(Karutatori->Usable.size());
    for (int phrase : Karutatori->Cards)
      if (phrase >= 0 && phrase < package->Cards.Count() &&
          IsItemUsableFor(package->Cards.Item(phrase), umKarutatori, ReplayInterval, BorderLine,
                          MainWindow))
        ++n;
    return n;
  }
  case 63: {
    // Here the unit is the dash, not the card: two cards with 3 and 2 dashes leave 5 questions.
    int dashes = 0;
    for (int i = 0; i < package->Cards.Count(); ++i)
      dashes += CountJSRDashes(package->Cards.Item(i));
    return dashes;
  }
  default: {
    // Goes over the package's cards directly, so a card that isn't in the current play order is
    // counted too.
    int n = 0;
    for (int i = 0; i < package->Cards.Count(); ++i)
      if (IsItemUsableFor(package->Cards.Item(i), static_cast<TUsingMode>(usingMode),
                          ReplayInterval, BorderLine, MainWindow))
        ++n;
    return n;
  }
  }
}

// Gives the lower editor a third of the page in the listed modes and half in the others: 200 or
// 300 of a page 600 high. The fonts are fitted afterwards because the new height changes how many
// lines are visible.
void TdlgMonitor::SetDictateSubHeight()
{
  if (!tsDictate || !pnDicSubEdit)
    return;
  const bool third =
      InModes(MonitorMode, {{4, 5}, {7, 14}, {16, 20}, {23, 23}, {38, 39}, {43, 46}, {50, 51}});
  pnDicSubEdit->SetHeight(tsDictate->Height() / (third ? 3 : 2));
  FitExerciseFonts();
}

void TdlgMonitor::tsDictateResize(TObject*)
{
  // Steps in when fewer than 10 pixels would remain beside the lower editor: a page shrunk to 205
  // with an editor of 200 leaves 5, so the editor goes to 102. Otherwise the height chosen before
  // is kept.
  if (pcTopMonitor->ActivePage() == tsDictate && tsDictate->Height() - pnDicSubEdit->Height() < 10)
    pnDicSubEdit->SetHeight(tsDictate->Height() / 2);
}

// Two uses in one: a score from 0 up shows the result of a check, and a negative one resets the
// display for a question not yet answered. The value stays in LastScore, where
// UpdateMessageButtons reads a negative number as still open and offers the skip button.
void TdlgMonitor::ShowScore(int Score)
{
  LastScore = Score;
  // The sound goes by band: 0 to 69, 70 to 99, and exactly 100. A reset matches none of them and
  // stays silent.
  if (Score >= 0 && Score < 70)
    PlayResourceSound(1);
  else if (Score >= 70 && Score < 100)
    PlayResourceSound(2);
  else if (Score == 100)
    PlayResourceSound(0);
  tmKarutatori->SetEnabled(false);
  const int usingMode = MainWindow ? MainWindow->CurrentUsingMode() : 0;
  if (Score >= 100) {
    lbPerfect->SetCaption("Perfect!!");
    lbPerfect2->SetCaption("Perfect!!");
    lbPerfect2->SetVisible(true);
  } else if (Score < 0) {
    // Light dictation counts down from 100 by 10 for each error, so its display starts at 100
    // while the other exercises start empty.
    const AnsiString reset = IsLightUsingModeOf(usingMode) ? "100" : "";
    lbPerfect->SetCaption(reset);
    lbPerfect2->SetCaption(reset);
    // The big score over the picture is a checked answer's: until the check it is not there,
    // neither as an empty black block nor as the count a light dictation starts from.
    lbPerfect2->SetVisible(false);
    ShowRecordNotice(" ");
    // The lower editor is shown and enabled by the same test, so it can't take input while hidden.
    const bool sub = InModes(
        MonitorMode, {{1, 1}, {5, 7}, {11, 14}, {16, 21}, {23, 23}, {38, 40}, {45, 46}, {50, 51}});
    pnDicSubEdit->SetVisible(sub);
    AnswerSubEdit->SetEnabled(sub);
    VirtualKeyBoard->SetVisible(IsLightMonitorModeOf(MonitorMode));
    if (IsLightUsingModeOf(usingMode))
      ExerciseStep(0);
  } else {
    // In light dictation the figure comes from the editor's current error count, not from Score: 3
    // errors show 70, without a percent sign.
    const AnsiString shown =
        IsLightUsingModeOf(usingMode)
            ? AnsiString(std::to_string(LightDictationScore(LightDictate->ErrorCount())))
            : Format("%D %S", {Score, "%"});
    lbPerfect->SetCaption(shown);
    lbPerfect2->SetCaption(shown);
    lbPerfect2->SetVisible(true);
  }
  // Holds the calling thread for half a second after a checked answer, window updates included; a
  // reset goes on at once.
  if (Score >= 0 && Score <= 100)
    Sleep(500);
}

// Tells whether the row at Position can be asked now. The play order turns the position into an
// item number, the usage mode chooses the list that number points into, and the item is then
// judged by the replay interval and the border line. A position outside the play order gives
// false.
bool TdlgMonitor::CheckDictateCondition(int Position)
{
  if (!MainWindow)
    return false;
  if (Position < 0 || Position >= MainWindow->PlayOrderCount())
    return false;
  const int item = MainWindow->PlayOrderItemAt(Position);
  const int usingMode = MainWindow->CurrentUsingMode();
  TPlayPackage* package = MainWindow->OpenPackage();
  if (!package)
    return false;
  // The item number comes from the play order, not from the list, so it is checked against the
  // chosen list before use.
  auto usable = [&](TPlayCards& list) {
    if (item < 0 || item >= list.Count())
      return false;
    return IsItemUsableFor(list.Item(item), static_cast<TUsingMode>(usingMode), ReplayInterval,
                           BorderLine, MainWindow);
  };
  switch (usingMode) {
  case 41:
    return usable(package->KHSCards);
  case 10:
    return usable(package->VirtualTracks);
  case 44:
    return usable(package->KHGCards);
  case 1:
    if (MainWindow->PlayOrderRowCount() != MainWindow->PlayOrderCount())
      ShowMessage("error CheckDictateCondition");
    // Mode 1 asks just for an existing track; the learner's record and the thresholds play no
    // part.
    return item >= 0 && item < package->VirtualTracks.Count();
  default:
    // The displayed rows and the play order must match one to one; when their counts differ, a
    // position can't be tied to a card, so the row is refused after the message.
    if (MainWindow->PlayOrderRowCount() != MainWindow->PlayOrderCount()) {
      ShowMessage("error CheckDictateCondition");
      return false;
    }
    return usable(package->Cards);
  }
}

// Moves Position to the next question and returns true, or runs the end of the exercise and
// returns false. Direction 33 goes backwards, other values forwards. A new karuta round also moves
// Position, so after false it needn't hold the value passed in.
bool TdlgMonitor::FindNextQuestion(int& Position, int Direction)
{
  if (!MainWindow)
    return false;
  ExerciseCloseAsked = false;
  const int step = Direction == 33 ? -1 : 1;
  // A round that deals nothing askable is not dealt again and again.
  std::size_t rounds = 0;
  for (;;) {
    // Mode and row count are read again on each pass, because a newly dealt round replaces the
    // play order.
    const int usingMode = MainWindow->CurrentUsingMode();
    const int rows = MainWindow->PlayOrderCount();
    // These modes take the neighbouring row untested and don't wrap: stepping past either end
    // finishes the exercise.
    if (IsExerciseUsingMode(usingMode) && usingMode != 20) {
      const int p = Position + step;
      if (p >= 0 && p < rows) {
        Position = p;
        return true;
      }
    } else if (rows > 0) {
      // Searches once around the rows, wrapping at both ends. With 5 rows and Position 3 going
      // forward it tries 4, 0, 1, 2 and then 3 itself.
      int p = Position;
      for (int tries = 0; tries < rows; ++tries) {
        p += step;
        if (p < 0)
          p = rows - 1;
        else if (p >= rows)
          p = 0;
        if (CheckDictateCondition(p)) {
          // Coming back to the row it started from means no other row can be asked, so the search
          // ends without success even though that row is still usable.
          if (p != Position) {
            Position = p;
            return true;
          }
          break;
        }
      }
    }
    // The feedback pictures may sit on a card that a new round frees.
    ReturnFeedbackPictures();
    // The karuta game deals its next round and asks it from the first row.
    if (MonitorMode == 15 && Karutatori && rounds++ <= Karutatori->Candidates.size() &&
        Karutatori->NextRound()) {
      // The new order must be in place before the loop goes round, as the row count and the start
      // position below are taken from it.
      MainWindow->SetPlayOrderItems(Karutatori->PlayOrder);
      ExerciseStep(0);
      // One before the first row, so that the first card of the round is asked too.
      Position = Direction == 33 ? MainWindow->PlayOrderCount() : -1;
      continue;
    }
    break;
  }
  FinishExercise(Position, Direction);
  return false;
}

void TdlgMonitor::ReportAllAnswered()
{
  // No position is the current one: every row is tested for what is left to ask.
  FinishExercise(-1, 34);
}

// The exercise is over: the learner's statistics in the finished dialog, and what its buttons
// ask for.
void TdlgMonitor::FinishExercise(int Position, int Direction)
{
  // Without a window factory there is neither a history nor a dialog, so the exercise ends with
  // nothing shown or changed.
  IWindowFactory* windows = MainWindow->WindowFactory();
  if (!windows)
    return;
  TDictationSummary summary;
  if (auto history = windows->NewLearningHistory(this))
    summary = history->GetHistoryStats(MainWindow->LearningRecordFileName());
  const int average = summary.AnsweredCount > 0 ? summary.ScoreSum / summary.AnsweredCount : 0;
  // The thresholds are kept because the border line is set to the learner's average for the test
  // below. The OK and clear-history answers put the kept values back; the remaining answer leaves
  // the average in force.
  const int keptBorder = BorderLine;
  const int keptReplay = ReplayInterval;
  SetBorderLine(average);
  bool nothingLeft = true;
  {
    // The first step again with the new border line: is anything left to ask?
    const int usingMode = MainWindow->CurrentUsingMode();
    const int rows = MainWindow->PlayOrderCount();
    const int step = Direction == 33 ? -1 : 1;
    // Follows the same split as FindNextQuestion: in the row-by-row modes a further row is enough,
    // in the others some row besides the current one must pass the test. ReportAllAnswered passes
    // -1, which excludes no row.
    if (IsExerciseUsingMode(usingMode) && usingMode != 20)
      nothingLeft = !(Position + step >= 0 && Position + step < rows);
    else
      for (int p = 0; p < rows && nothingLeft; ++p)
        if (p != Position && CheckDictateCondition(p))
          nothingLeft = false;
  }
  auto filter = windows->NewItemFilter(this);
  if (!filter)
    return;
  const int usingMode = MainWindow->CurrentUsingMode();
  filter->SetExerciseFinished(ReplayInterval, lbDicUser->Caption(),
                              ExerciseNameOfMode(static_cast<TUsingMode>(usingMode), ""), summary,
                              nothingLeft);
  filter->SetMode(8);
  // Three outcomes: mrOk changes nothing and stays open, mrAbort clears the history and closes,
  // and any other result keeps the average as border line, sets the replay interval to 1 minute
  // and closes.
  const int result = filter->ShowModal();
  if (result == mrOk) {
    SetBorderLine(keptBorder);
    SetReplayInterval(keptReplay);
  } else if (result == mrAbort) {
    DeleteFile(MainWindow->LearningRecordFileName());
    // The open result file still holds the records: cleared with the file, or the next check
    // would write them all back. Their file is gone with them, so the clearing is no edit of the
    // title's: nothing to undo, and no save question when the exercise closes.
    if (TPlayPackage* package = MainWindow->OpenPackage()) {
      package->Cards.DisableUndo();
      package->VirtualTracks.DisableUndo();
      // The destructor turns undo back on when this block is left, also when clearing a record
      // throws, so later edits can be undone as before.
      struct UndoBack {
        TPlayPackage& package;
        ~UndoBack()
        {
          package.Cards.EnableUndo();
          package.VirtualTracks.EnableUndo();
        }
      } undoBack{*package};
      for (TPlayCards* list : std::initializer_list<TPlayCards*>{
               &package->Cards, &package->VirtualTracks, &package->KHSCards, &package->KHGCards})
        for (int i = 0; i < list->Count(); ++i) {
          const AnsiString tags = list->Item(i).DataText;
          const AnsiString cleared = ClearedDictationRecord(tags);
          // Writes back just the items whose tags really change, which leaves items without a
          // dictation record untouched.
          if (cleared != tags)
            list->SetDataText(i, cleared);
        }
    }
    SetBorderLine(keptBorder);
    SetReplayInterval(keptReplay);
    ShowMessage(AnsiString("履歴をクリアしました") + "\r\n\r\n" +
                "いったん閉じますので、もくじのメニューから再開してください");
  } else {
    SetReplayInterval(1);
    ShowMessage(AnsiString("いったん閉じますので、もくじのメニューから再開してください") +
                "\r\n\r\n");
  }
  // Closed as the message says; the exercise starts again from the contents menu.
  if (result != mrOk && Visible()) {
    // Set before the close and left set if the learner refuses it, so that CloseAtExerciseEnd
    // doesn't ask a second time for the same ending.
    ExerciseCloseAsked = true;
    acClose->Execute();
  }
  // The learner kept the title's own edits at the close, and the exercise goes on: it goes on
  // over a result file made afresh, as cleared as the records in the window, and shows them so.
  if (result == mrAbort && Visible()) {
    const AnsiString record = MainWindow->LearningRecordFileName();
    // Creates the file only when it is missing, so an existing one isn't overwritten.
    if (!record.empty() && !FileExists(record))
      MainWindow->CreateLearningHistoryFile(MainWindow->ExerciseTitleFile(), record);
    ShowExerciseProgress();
  }
}

// Reads and clears the flag in one step: if FinishExercise has already asked to close, this call
// does nothing, and the next one closes.
void TdlgMonitor::CloseAtExerciseEnd()
{
  if (!std::exchange(ExerciseCloseAsked, false))
    acClose->Execute();
}

// Returns 0 while there is nothing to check, 1 when an answer waits for its check, and 2 when the
// question is settled. Each group of modes has its own source: AnswerState, the light dictation
// editor, or the typed text.
int TdlgMonitor::AnswerReadiness()
{
  // This test comes first on purpose of order: modes 38 to 40 and 51 are also written modes, but
  // here AnswerState decides and the text isn't looked at.
  if (InModes(MonitorMode, {{15, 15}, {24, 26}, {28, 42}, {47, 49}, {51, 52}}))
    return AnswerState >= 2 ? 2 : 0;
  // Ten errors settle the question as well as completion does, since LightDictationScore has then
  // reached 100 - 10 * 10 = 0.
  if (IsLightMonitorModeOf(MonitorMode))
    return LightDictate->Completed || LightDictate->ErrorCount() >= 10 ? 2 : 0;
  const AnsiString text = AnswerEdit->Text();
  // The untouched prompt, blanks alone, or a selected run of five underscores count as no answer.
  if (IsPrompt(text) || TrimBlanks(text).empty() || AnswerEdit->SelText() == "_____")
    return 0;
  // The text just checked counts as settled; changing one character makes it differ from
  // CheckedAnswer and brings the check button back.
  if (text == CheckedAnswer)
    return 2;
  // Besides returning a value this sets the button's visibility, and does so just on the way to 1;
  // the earlier returns leave it as it was.
  if (sbWordInputBack)
    sbWordInputBack->SetVisible(MonitorMode == 6 || MonitorMode == 23);
  return 1;
}

// The buttons are refreshed here because AnswerReadiness compares the text with CheckedAnswer:
// storing the current text turns 1 into 2, which takes the check button away.
void TdlgMonitor::SetCheckedAnswer(const AnsiString& Text)
{
  CheckedAnswer = Text;
  UpdateMessageButtons();
}

// Derives the message buttons from the readiness, the mode and LastScore, so it has to run after
// any of these changes.
void TdlgMonitor::UpdateMessageButtons()
{
  const int readiness = AnswerReadiness();
  const bool backMusic = MainWindow && MainWindow->IsBackMusicOn();
  acMsgPlay->SetVisible(!InModes(MonitorMode, {{32, 34}, {36, 36}, {42, 42}, {49, 49}}) &&
                        !backMusic);
  acMsgDictate->SetVisible(readiness == 1 && pcTopMonitor->ActivePage() == tsDictate);
  // Pause and answer text are switched off on every refresh; whoever shows them must do so after
  // this call, or they vanish again.
  acMsgPause->SetVisible(false);
  acMsgPause->SetEnabled(false);
  acMsgText->SetVisible(false);
  acMsgText->SetEnabled(false);
  const bool autoNext = cbLightDicAutoNext && cbLightDicAutoNext->Checked();
  // With automatic advance checked, the step button is left out, except in mode 51, which keeps
  // it.
  acMsgStep->SetVisible(readiness == 2 && MonitorMode >= 4 && MonitorMode <= 52 &&
                        (!autoNext || MonitorMode == 51));
  // Skipping is offered until a score exists: ShowScore's reset makes LastScore negative, and a
  // checked answer makes it 0 or more.
  const bool skip = InModes(MonitorMode, {{4, 14}, {16, 23}, {27, 27}, {43, 46}}) && LastScore < 0;
  acMsgNext->SetVisible(skip);
  acMsgNext->SetEnabled(skip);
}

// Leaves the progress display alone, so FinishExercise can try the average and put the kept value
// back without recounting the questions.
void TdlgMonitor::SetBorderLine(int Percent)
{
  udBorderLine->SetPosition(Percent);
  lbBorderLine->SetCaption(Format("%2D %S以下", {Percent, "％"}));
  BorderLine = Percent;
}

// Keeps the replay interval no longer than the recording interval and recounts the questions when
// it really changes, since usability depends on it.
void TdlgMonitor::SetReplayInterval(int Minutes)
{
  Minutes = std::min(Minutes, UpdateInterval);
  // Set before the early return so a click past the limit is taken back: with both intervals at
  // 10, a click to 11 is cut to 10 and the control returns to 10 although nothing else changes.
  udDicInterval->SetPosition(Minutes);
  if (Minutes == ReplayInterval)
    return;
  ReplayInterval = Minutes;
  lbDicInterval->SetCaption(Format("%2D 分以上", {Minutes}));
  ShowExerciseProgress();
}

// The other half of the same limit: lowering this interval from 12 to 8 pulls a replay interval of
// 10 down to 8 as well, while raising it leaves the replay interval as it is.
void TdlgMonitor::SetUpdateInterval(int Minutes)
{
  udDicRecInterval->SetPosition(Minutes);
  if (Minutes == UpdateInterval)
    return;
  UpdateInterval = Minutes;
  if (Minutes < ReplayInterval)
    SetReplayInterval(Minutes);
  lbDicRecInterval->SetCaption(Format("%2D 分以上", {Minutes}));
}

void TdlgMonitor::udBorderLineClick(TObject*)
{
  SetBorderLine(udBorderLine->Position());
}

void TdlgMonitor::udDicIntervalClick(TObject*)
{
  SetReplayInterval(udDicInterval->Position());
}

void TdlgMonitor::udDicRecIntervalClick(TObject*)
{
  SetUpdateInterval(udDicRecInterval->Position());
}

void TdlgMonitor::sbWaveVolumeClick(TObject*)
{
  // Plays the sound of a full score, so the learner hears the volume on a real signal.
  PlayResourceSound(0);
}

void TdlgMonitor::tbWaveVolumeChange(TObject*)
{
  // Changes of the slider are passed on just while the monitor is active, so setting its position
  // at other times doesn't alter the volume.
  if (MainWindow && IsMonitorActive())
    MainWindow->SetWaveVolumeValue(tbWaveVolume->Position());
}

// Brings the page up to date whenever it appears, as the mode and the records may have changed
// while it was hidden. The fonts are fitted only while the monitor is active.
void TdlgMonitor::tsDictateShow(TObject*)
{
  SetImageAlign(2);
  SetSubTextAlign(2);
  acChangeSheet->SetHint("モニターを表示");
  ShowGuide(0);
  ShowExerciseProgress();
  if (IsMonitorActive())
    FitExerciseFonts();
}

void TdlgMonitor::tsMonitorShow(TObject*)
{
  MainEdit->SetVisible(true);
  acChangeSheet->SetHint("ディクテイションへ");
}

// Shrinks the fonts of the lower editor and then the answer editor until the text fits. It never
// enlarges them, so a smaller size stays for later, shorter texts.
void TdlgMonitor::FitExerciseFonts()
{
  if (!MainWindow || !InModes(MonitorMode, {{6, 6}, {16, 20}, {23, 23}, {38, 40}, {50, 51}}))
    return;
  // Each step makes the font one size smaller; the loops end when the choice stops moving.
  for (int guard = 0; guard < 64; ++guard) {
    const int choice = MainWindow->FontSizeChoice(true);
    // Fitting means at least one visible line to spare: 5 lines in an editor showing 5 still
    // shrink. At choice 2 or below the font isn't reduced further, even if the text is too long.
    if (AnswerSubEdit->LineCount() < AnswerSubEdit->VisibleLineCount() || choice <= 2)
      break;
    acSubFontSmall->Execute();
    if (MainWindow->FontSizeChoice(true) == choice)
      break;
  }
  for (int guard = 0; guard < 64; ++guard) {
    const int choice = MainWindow->FontSizeChoice(false);
    if (AnswerEdit->LineCount() < AnswerEdit->VisibleLineCount() || choice <= 2)
      break;
    acFontSmall->Execute();
    if (MainWindow->FontSizeChoice(false) == choice)
      break;
  }
}

// Relabels the twelve function buttons for the plain or the Ctrl set of shortcuts by looking up
// the matching action for each key.
void TdlgMonitor::UpdateFunctionKeys(TShiftState Shift)
{
  if (!KeyBarLocked) {
    const bool ctrl = Shift.Contains(ssCtrl);
    Shift = TShiftState();
    if (ctrl)
      Shift << ssCtrl;
  }
  const unsigned char state = Shift.Contains(ssCtrl) ? 1 : 0;
  // Only Ctrl makes a difference, so repeated key events with the same state end here without
  // searching the actions or repainting.
  if (state == FunctionKeyShift)
    return;
  FunctionKeyShift = state;
  const AnsiString prefix = state ? "Ctrl+F" : "F";
  for (int i = 1; i <= 12; ++i) {
    TSpeedButton* button = sbFunc[i - 1];
    if (!button)
      continue;
    TAction* found = nullptr;
    const AnsiString key = prefix + std::to_string(i);
    // Compares shortcut texts such as "Ctrl+F5"; actions without a shortcut are passed over, and
    // the first match in list order wins when two share a key.
    for (int a = 0; a < ActionList1->ActionCount() && !found; ++a) {
      TAction* action = ActionList1->Actions(a);
      if (action->ShortCut() && ShortCutToText(action->ShortCut()) == key)
        found = action;
    }
    if (found) {
      button->SetAction(found);
      FitFunctionKeyCaption(button);
    } else {
      // The action is detached first and the rest cleared one by one, so that no handler, caption,
      // picture or hint of the former action stays on a key without function.
      button->SetAction(nullptr);
      button->OnClick = nullptr;
      button->SetCaption("");
      button->SetGlyph(nullptr);
      button->SetHint("");
    }
  }
  pnFunctionKey->Repaint();
}
