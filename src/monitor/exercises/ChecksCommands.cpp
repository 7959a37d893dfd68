// TdlgMonitor: the answer check and the dictation page's message commands (check, step, skip,
// replay, reveal), moving between questions, auto-pause and the answer editors' events.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/LightDictate.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/controls/VirtualKeyBoard.h"
#include "foundation/messages/myMessages.h"
#include "foundation/text/Strings.h"
#include "monitor/exercises/CheckScores.h"
#include "monitor/exercises/Dictate.h"
#include "platform/classes/StringList.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/sys/Timer.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Ime.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/learners/ExerciseModes.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFMedia.h"
#include "titledata/program/PlayFTime.h"
#include "titledata/title/DictationRecord.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Held for the whole of acMsgStepExecute: a step asked for while the first one is still playing or
// handling input returns at once.
bool StepBusy = false;
// Held while AnswerEditChange updates the buttons, so that a change event raised from inside that
// update is dropped instead of recursing.
bool AnswerChangeBusy = false;
// A check plays the phrase again and shows its score for a moment, and what the user does
// meanwhile is handled inside it: a second press of the check key then must not check the same
// answer again.
bool CheckBusy = false;
// Checks made so far: the step to the next question plays it and handles what the user does
// meanwhile, who may answer the new question and check it before the step is over.
unsigned ChecksMade = 0;
// The tempo in force before the last press of the auto-pause button; acAutoPauseExecute reads it
// to go back and then overwrites it. It starts at 1, a value the button can return to directly.
unsigned char TempoBeforeAutoPause = 1;

// Ends the editors' updates and the kept scroll position on every way out of the check.
class TCheckUpdates {
public:
  // Both editors are borrowed and must outlive the object. The position is kept from inside the
  // two updates.
  TCheckUpdates(TNewULEdit* main, TNewEditEx* answer) : main_(main), answer_(answer)
  {
    main_->Lines()->BeginUpdate();
    answer_->Lines()->BeginUpdate();
    answer_->BeginKeepPosition();
  }
  // The exact reverse of the constructor: the position is let go while both editors are still held
  // in their updates, and the updates end last.
  ~TCheckUpdates()
  {
    answer_->EndKeepPosition();
    answer_->Lines()->EndUpdate();
    main_->Lines()->EndUpdate();
  }

private:
  TNewULEdit* main_;
  TNewEditEx* answer_;
};

// Each single-byte character of Chars replaced by a blank; a double-byte character is stepped over
// whole, its trail byte may be any of them ("{" in 本, "_" in ダ).
AnsiString BlankOutChars(const AnsiString& Text, const char* Chars)
{
  AnsiString out = Text;
  for (std::size_t i = 0; i < out.size(); i += CharLengthAt(out, i)) {
    // strchr also finds the string's own terminator, so without the zero test a NUL byte in the
    // text would count as one of Chars.
    if (CharLengthAt(out, i) == 1 && out[i] != '\0' && std::strchr(Chars, out[i]))
      out[i] = ' ';
  }
  return out;
}

// Every "_" a blank, every run of blanks one blank.
AnsiString NormaliseBlanks(const AnsiString& Text)
{
  // A trail byte is never a blank, so byte by byte is safe here.
  AnsiString out;
  // Underscores turn into blanks before the runs are looked at, so a mixed run shrinks too: "a_
  // _b" becomes "a b". A run at the very start also leaves one blank, as the first one is added
  // while out is still empty.
  for (char c : BlankOutChars(Text, "_")) {
    if (c == ' ' && !out.empty() && out.back() == ' ')
      continue;
    out += c;
  }
  return out;
}

// Takes the main window's using mode, not MonitorMode; the two are numbered differently. For the
// listed modes the step and skip commands move on through StepForwardMuted.
bool StepsMuted(int UsingMode)
{
  return InModes(
      UsingMode,
      {{7, 9}, {14, 19}, {21, 29}, {31, 34}, {36, 39}, {41, 42}, {44, 45}, {48, 48}, {63, 63}});
}

}  // namespace

// Compares the answer in the way its mode asks for and returns the score for the record, which the
// check hands to WriteDictationRecord beside LastScore. The first matching branch wins, so the
// tests on explicit modes go before the one on the using mode. Several branches rewrite or
// reparent MainEdit, and the callers build on that.
int TdlgMonitor::ScoreAnswer(TDictater& Dictater)
{
  const int usingMode = MainWindow->CurrentUsingMode();
  const int mode = MonitorMode;
  if (mode == 7 || (mode >= 16 && mode <= 20)) {
    Dictater.Compare(MainEdit, AnswerEdit);
    ShowScore(ParticleChoiceScore(Dictater.RefMissed, Dictater.RefCaseOnly, Dictater.RefSimilar));
    return LearningStateScore(ItemTags, usingMode, LastScore);
  }
  if (mode == 21 || mode == 22 || mode == 23 || mode == 27) {
    Dictater.Compare(MainEdit, AnswerEdit);
    // The number of blanks in the question comes from BlankQueue, the mistakes from the words of
    // the original text.
    ShowScore(ClozeScore(static_cast<int>(BlankQueue.size()), Dictater.RefMissed,
                         Dictater.RefCaseOnly, Dictater.RefSimilar));
    return std::min(100, LastScore);
  }
  if (mode == 6 || (mode >= 38 && mode <= 40) || mode == 51) {
    // The blank in front shifts each byte offset in the editor by one against MainText.
    MainEdit->SetText(" " + MainText);
    Dictater.Compare(MainEdit, AnswerEdit);
    const int blocks = WordBlocks ? WordBlocks->Count() : 0;
    // Every word of the original that is not an exact match counts as a mistake: 2 missed, 1
    // differing in case and 1 similar make 4.
    ShowScore(WordOrderScore(blocks, DoubleByteShare(MainText) > 70, Dictater.Score,
                             Dictater.RefMissed + Dictater.RefCaseOnly + Dictater.RefSimilar));
    return std::min(100, LastScore);
  }
  if (mode == 50) {
    // Hidden before it moves to the answer's panel; acChangeSheetExecute shows it there when the
    // score is below 100.
    MainEdit->SetVisible(false);
    MainEdit->SetParent(pnDicEdit);
    // acMsgDictateExecute recognises this leading blank and moves its practice range by one byte
    // to match, so the two must change together.
    MainEdit->SetText(" " + MainText);
    Dictater.Compare(MainEdit, AnswerEdit);
    // All or nothing: a comparison score of 99 still gives 0.
    ShowScore(Dictater.Score == 100 ? 100 : 0);
    return ParticleRuleScore(ItemTags, usingMode, LastScore);
  }
  if (IsFullBorderMode(usingMode)) {
    // No text is compared here: the state the answer has reached decides between 100 and 0.
    LastScore = AnswerState == 2 ? 100 : 0;
    return LearningStateScore(ItemTags, usingMode, LastScore);
  }
  if ((mode >= 8 && mode <= 14) || (mode >= 43 && mode <= 46))
    return LightDictationScore(LightDictate->ErrorCount());
  if (mode == 4 || mode == 5) {
    // Each bracket is replaced by one blank, so words keep their byte positions while the brackets
    // themselves take no part in the comparison.
    MainEdit->SetText(BlankOutChars(MainEdit->Text(), "[](){}"));
    Dictater.Compare(MainEdit, AnswerEdit);
    FillDictationReport(Dictater);
    // Above the thresholds at the bottom of the picture side.
    mmMessage->SetTop(pnDicSettings->Top() - mmMessage->Height());
    mmMessage->SetVisible(true);
    ArrangeDictationScore();
    ShowScore(Dictater.Score);
    return Dictater.Score;
  }
  // The remaining modes compare nothing and record the score already reached.
  return LastScore;
}

// Writes two blocks with the same four labels: first how the words of the original fared, then how
// the written words did.
void TdlgMonitor::FillDictationReport(const TDictater& d)
{
  // The arguments follow the order of the labels: exact, differing in case, similar, missed. Both
  // calls below must keep to it.
  auto counts = [](TStrings* lines, int exact, int caseOnly, int similar, int missed) {
    lines->Add(Format("    完全一致単語数：   %2D 個", {exact}));
    lines->Add(Format("        一致単語数：   %2D 個", {caseOnly}));
    lines->Add(Format("    はぼ一致単語数：   %2D 個", {similar}));
    lines->Add(Format("  完全不一致単語数：   %2D 個", {missed}));
  };
  // Filled apart and handed over whole: the memo keeps no empty line at its end while it grows.
  TStringList report;
  TStrings* lines = &report;
  lines->Add(Format("一致度：     %D %S", {d.Score, "％"}));
  lines->Add("");
  lines->Add(Format("原文の単語数：     %2D 個", {d.RefCount}));
  counts(lines, d.RefExact, d.RefCaseOnly, d.RefSimilar, d.RefMissed);
  lines->Add("");
  lines->Add(Format("書き取った単語数： %2D 個", {d.InputCount}));
  counts(lines, d.InputExact, d.InputCaseOnly, d.InputSimilar, d.InputMissed);
  mmMessage->SetLines(&report);
}

// Runs one check: tidies the answer, scores it, plays the phrase again, writes the result into the
// selected card and then changes the sheet. An early return, such as for a missing entry or
// package, leaves out the sheet change as well.
void TdlgMonitor::acDictateCheckExecute(TObject*)
{
  if (!MainWindow)
    return;
  TReentryGuard checking(CheckBusy);
  if (!checking)
    return;
  MainWindow->StopPauseTimer();
  // A written answer of nothing but blanks is not checked, except in modes 38, 39 and 51.
  // Returning here keeps the check on offer and leaves ChecksMade alone.
  if (IsWrittenMonitorMode(MonitorMode) && TrimBlanks(AnswerEdit->Text()).empty() &&
      MonitorMode != 38 && MonitorMode != 39 && MonitorMode != 51)
    return;
  // The answer is being checked: the check is no longer offered for it.
  acMsgDictate->SetVisible(false);
  // Raised before the phrase is played, so a step still running around this check finds the number
  // changed whatever happens further down.
  ++ChecksMade;
  {
    // The block ends this object before the sheet change below, which moves and scrolls the same
    // editors.
    TCheckUpdates updates(MainEdit, AnswerEdit);
    if (InModes(MonitorMode, {{7, 7}, {16, 23}, {27, 27}, {50, 50}})) {
      const AnsiString normal = NormaliseBlanks(AnswerEdit->Text());
      // An answer that is already normal is not set again, which would raise a needless change.
      if (normal != AnswerEdit->Text())
        AnswerEdit->SetText(normal);
    }
    ShowGuide(0);
    TDictater dictater;
    // Scored before the replay, because the user can act on the page while the phrase plays.
    const int recordScore = ScoreAnswer(dictater);

    if (IsMonitorShown() && !MainWindow->IsBackMusicOn() && MonitorMode != 49) {
      MainWindow->SetRepeatCounter(0);
      MainWindow->PlayListWithText();
      // The timer for moving on by itself runs only with the box present and ticked; otherwise
      // this line switches it off.
      tmLightDictate->SetEnabled(cbLightDicAutoNext && cbLightDicAutoNext->Checked());
    }
    const int entry = MainWindow->SelectedPlayOrderItem();
    if (entry < 0) {
      ShowMessage("結果を書き込めませんでした");
      return;
    }
    TPlayPackage* package = MainWindow->OpenPackage();
    if (!package)
      return;
    // The same entry number indexes a different list depending on the mode; the result must go
    // into the list the question came from.
    TPlayCards* list = MonitorMode == 37   ? &package->KHSCards
                       : MonitorMode == 40 ? &package->KHGCards
                       : MonitorMode == 41 ? &package->VirtualTracks
                                           : &package->Cards;
    // entry counts from 0, so with 5 cards an entry of 5 is already past the end.
    if (entry >= list->Count()) {
      ShowMessage("結果を書き込めませんでした");
      return;
    }
    // Stays 0 outside modes 16 to 20. There the number stored under KUN is used once the card has
    // been tried; before the first try the blanks now in the queue count. With KUN at 3 and 5
    // blanks queued, a new card gets 5 and one tried twice gets 3.
    int blanks = 0;
    if (MonitorMode >= 16 && MonitorMode <= 20) {
      blanks = StrToIntDef(GetCommaTextValue(ItemTags, "KUN"), 0);
      TDictationRecord record;
      ReadDictationRecord(ItemTags, static_cast<TUsingMode>(MainWindow->CurrentUsingMode()),
                          record);
      if (record.TryCount <= 0)
        blanks = static_cast<int>(BlankQueue.size());
    }
    WriteDictationRecord(list, entry, LastScore, recordScore, blanks);
    ShowExerciseProgress();
    mmMessage->SetSelStart(0);
    mmMessage->SetSelLength(0);
    if (InModes(MonitorMode, {{4, 4}, {8, 10}, {14, 14}, {43, 44}}) &&
        !TrimBlanks(AnswerSubEdit->Text()).empty()) {
      VirtualKeyBoard->SetVisible(false);
      // The bit is added to the panes already shown: 1 becomes 5, and 5 stays 5.
      SetTextPanes(TextPanes | 4);
    }
  }
  // Runs after the editors' updates have ended but with CheckBusy still held, so a check started
  // from the sheet change is refused.
  if (InModes(MonitorMode, {{4, 7}, {16, 23}, {27, 27}, {38, 40}, {50, 51}}))
    acChangeSheet->Execute();
}

// The check as the user calls it from the page: runs acDictateCheck, then lines the main text up
// with the answer or, in mode 50, cuts it down to the practised part.
void TdlgMonitor::acMsgDictateExecute(TObject*)
{
  if (CheckBusy)
    return;
  tmKarutatori->SetEnabled(false);
  AnswerSubEdit->SetEnabled(false);
  bool cut = false;
  // A second layer of updates around those of the check, so that the cutting and scrolling after
  // it are not drawn step by step. Both exits, normal and by exception, must end it.
  AnswerEdit->Lines()->BeginUpdate();
  MainEdit->Lines()->BeginUpdate();
  try {
    acDictateCheck->Execute();
  } catch (...) {
    MainEdit->Lines()->EndUpdate();
    AnswerEdit->Lines()->EndUpdate();
    throw;
  }
  if (MonitorMode == 50 && MainWindow && MainWindow->OpenPackage()) {
    TPlayPackage* package = MainWindow->OpenPackage();
    const int item = MainWindow->SelectedPlayOrderItem();
    if (item >= 0 && item < package->Cards.Count() && PracticeLength > 0) {
      // The check put a blank in front of the main text: the range lies one byte further on.
      // Cut away around it rather than setting its text, so that it keeps the comparison's
      // colours.
      const AnsiString text = MainEdit->Text();
      const int size = static_cast<int>(text.size());
      // With PracticeStart 4, PracticeLength 6 and the blank in front, start is 5 and end is 11.
      // Both are limited to the text's size.
      const int shift = text == " " + MainText ? 1 : 0;
      const int start = std::min(PracticeStart + shift, size);
      const int end = std::min(start + PracticeLength, size);
      // The tail goes first: removing the head first would move every offset behind it and make
      // end wrong.
      MainEdit->SetSelStart(end);
      MainEdit->SetSelLength(size - end);
      MainEdit->SetSelText("");
      MainEdit->SetSelStart(0);
      MainEdit->SetSelLength(start);
      MainEdit->SetSelText("");
      cut = true;
    }
  }
  MainEdit->Lines()->EndUpdate();
  AnswerEdit->Lines()->EndUpdate();
  if (!cut) {
    MainEdit->SetSelStart(AnswerEdit->SelStart());
    MainEdit->SetTopLine(AnswerEdit->GetTopLine());
  }
  // Read after the check, so the text remembered as checked is the one with its blanks already
  // normalised.
  SetCheckedAnswer(AnswerEdit->Text());
}

// Plays the next item with the sound off. The sound is switched on again on both ways out, an
// exception included, and not put back to an earlier state.
void TdlgMonitor::StepForwardMuted()
{
  SetMute(true);
  try {
    acPlayForward->Execute();
  } catch (...) {
    SetMute(false);
    throw;
  }
  SetMute(false);
}

void TdlgMonitor::AdvanceExercise()
{
  // Goes through the action, so a step asked for by the program passes the same StepBusy guard as
  // one asked for by the user.
  if (acMsgStep)
    acMsgStep->Execute();
}

// Takes the page to the next question: stops the player, sets up editors and repeat count for the
// mode, moves forward, then clears the last check. The mode is read once at the start, since
// playing the next question lets other events in.
void TdlgMonitor::acMsgStepExecute(TObject*)
{
  if (StepBusy || !MainWindow)
    return;
  StepBusy = true;
  // Clears StepBusy on every way out, the early returns and exceptions included; left set, it
  // would block all further steps.
  struct TClear {
    ~TClear() { StepBusy = false; }
  } clear;
  acMsgStep->SetVisible(false);
  acStop->Execute();
  const unsigned checksBefore = ChecksMade;
  const int mode = MonitorMode;
  const int usingMode = MainWindow->CurrentUsingMode();
  // The page of an exercise the main window has ended (the learning history left by its close
  // button over it) asks no next question: the step takes the monitor over to the plain player's
  // view, which the questions' setup (a count repeating without end) must not reach.
  if (usingMode == 0 || usingMode == 1) {
    SetMonitorMode(MonitorModeOfUsingMode(usingMode, MainWindow->IsMonitorGridMode(),
                                          MainWindow->IsSearchHitListActive()));
    return;
  }
  auto toDictatePage = [this] {
    if (pcTopMonitor->ActivePage() != tsDictate)
      acChangeSheet->Execute();
  };
  if (InModes(mode, {{4, 5}, {8, 14}, {27, 27}, {43, 46}})) {
    MainEdit->SetParent(pnMainText);
    MainEdit->SetAlign(alClient);
    AnswerEdit->SetText("");
    MainText = "";
    // Of these modes only mode 4 depends on the box: unticked or missing, it gets 0, while mode 5,
    // for example, repeats without end.
    const bool repeat = mode != 4 || (cbLightDicAutoRepeat && cbLightDicAutoRepeat->Checked());
    MainWindow->SetRepeatCount(repeat ? INT_MAX : 0);
    toDictatePage();
  } else if (InModes(mode, {{31, 36}, {42, 42}})) {
    MainWindow->SetRepeatCount(1);
  } else if (InModes(mode, {{6, 7}, {16, 23}, {38, 40}, {50, 51}})) {
    bool asDictate = mode == 39;
    // Mode 51 takes two steps for each question. With a repeat count other than 0, the step finds
    // the next question, plays it with the count at 0 and returns. The following step sees that 0
    // and opens the answer page with INT_MAX, which sends the step after it to the next question
    // again.
    if (mode == 51) {
      if (MainWindow->RepeatCountValue() == 0) {
        tbSelPos->SetVisible(false);
        tmMonitor->SetEnabled(false);
        asDictate = true;
      } else {
        AnswerEdit->SetText("");
        AnswerSubEdit->SetText("");
        MainEdit->SetParent(pnMainText);
        MainEdit->SetAlign(alClient);
        int row = MainWindow->SelectedPlayOrderRow();
        if (row >= 0) {
          // row goes in as the current row and is used afterwards as the one found. 34 searches
          // forward; acPlayBackwardExecute passes 33 to search back.
          if (!FindNextQuestion(row, 34)) {
            CloseAtExerciseEnd();
            return;
          }
          MainWindow->SelectPlayOrderRow(row);
          MainWindow->SetRepeatCount(0);
          MainWindow->ExecutePlayList();
          tbSelPos->SetVisible(true);
          tmMonitor->SetEnabled(true);
          return;
        }
        // With no row selected the last one is taken, and the step goes on to the answer page
        // without searching.
        MainWindow->SelectPlayOrderRow(MainWindow->PlayOrderCount() - 1);
        asDictate = true;
      }
    }
    if (asDictate) {
      MainWindow->SetRepeatCount(INT_MAX);
      MainEdit->ResetUnderLine();
      MainEdit->SetParent(pnMainText);
      MainEdit->SetAlign(alClient);
      pnWordInputBack->SetVisible(true);
    } else {
      MainEdit->SetShowUnderLine(false);
      MainEdit->ClearUnderLines();
      MainEdit->SetParent(pnMainText);
      MainEdit->SetAlign(alClient);
      MainWindow->SetRepeatCount(1);
    }
    MainText = " ";
    SubText = " ";
    toDictatePage();
  } else {
    if (IsRepeatPauseMode(usingMode))
      MainWindow->SetRepeatCount(INT_MAX);
    else
      toDictatePage();
  }
  if (mode == 15) {
    MainWindow->SetRepeatCount(MainWindow->RepeatCountValue());
    ExerciseStep(0);
  } else if (InModes(mode, {{24, 26}, {28, 42}, {47, 49}, {51, 52}})) {
    ExerciseStep(0);
  }
  if (InModes(mode, {{6, 7}, {16, 23}, {27, 27}, {50, 50}}))
    PlayResourceSound(4);
  if (StepsMuted(usingMode) || MainWindow->IsBackMusicOn()) {
    StepForwardMuted();
  } else {
    // The interval is changed for this one move and put back on both ways out; otherwise the
    // user's own setting would be lost.
    const int interval = MainWindow->PlayIntervalValue();
    if (InModes(mode, {{4, 5}, {8, 14}, {22, 22}, {27, 27}, {43, 46}}))
      MainWindow->SetPlayInterval(1500);
    try {
      acPlayForward->Execute();
    } catch (...) {
      MainWindow->SetPlayInterval(interval);
      throw;
    }
    MainWindow->SetPlayInterval(interval);
  }
  // The next question, answered and checked while the step was still going on, keeps its check
  // and its report: cleared, its answer would be offered for a second check.
  if (ChecksMade != checksBefore) {
    // Returning here also leaves the report's visibility as the check set it.
    UpdateMessageButtons();
    return;
  }
  // Forgets the last checked answer, so that the new question's answer can be offered for a check.
  SetCheckedAnswer("");
  mmMessage->SetVisible(
      InModes(mode, {{24, 26}, {28, 31}, {37, 37}, {41, 41}, {47, 47}, {52, 52}}));
  ArrangeDictationScore();
}

// Passes over the current question without checking it.
void TdlgMonitor::acMsgNextExecute(TObject*)
{
  if (!MainWindow)
    return;
  // The question is put to the user only when AnswerReadiness gives 1. Any reply but Yes, closing
  // the box included, stays on the current item.
  if (AnswerReadiness() == 1 && MyMessageDlg("現在の項目を無視して次にすすみます。いいですか？",
                                             mtCustom, TMsgDlgButtons() << mbYes << mbNo) != mrYes)
    return;
  if (TOrvaMediaPlayer* player = MainWindow->Player())
    if (player->DeviceID() != 0 && player->Mode() == mpPlaying)
      player->Pause();
  if (pcTopMonitor->ActivePage() != tsDictate)
    acChangeSheet->Execute();
  if (lbLastData)
    lbLastData->SetCaption("");
  if (lbLastData2)
    lbLastData2->SetCaption("");
  if (StepsMuted(MainWindow->CurrentUsingMode())) {
    ExerciseStep(0);
    StepForwardMuted();
  } else {
    acPlayForward->Execute();
  }
  // Tests MonitorMode as it is after the move, unlike acMsgStepExecute, which goes by the mode
  // noted before it.
  if (InModes(MonitorMode, {{6, 7}, {15, 25}, {27, 28}, {30, 41}, {47, 48}, {50, 50}, {52, 52}}))
    PlayResourceSound(4);
  mmMessage->SetVisible(false);
  ArrangeDictationScore();
  SetCheckedAnswer("");
}

void TdlgMonitor::acMsgPlayExecute(TObject*)
{
  if (!MainWindow)
    return;
  MainWindow->SetRepeatCount(1);
  MainWindow->PlayListWithText();
}

void TdlgMonitor::acMsgTextExecute(TObject*)
{
  // In the light modes the whole target text is put in as if typed; elsewhere the sheet change
  // reveals the text.
  if (IsLightMonitorModeOf(MonitorMode))
    LightDictate->SetText(LightDictate->TargetText());
  else
    acChangeSheet->Execute();
}

void TdlgMonitor::acMsgPauseExecute(TObject*)
{
  SetPauseRequest(true);
}

// Reveals the original beside the answer. In the answer editor modes a score below 100 puts the
// main text into the lower half of the answer's panel, scrolled to the same place; a full score
// leaves it where it is.
void TdlgMonitor::acChangeSheetExecute(TObject*)
{
  ShowGuide(0);
  const int usingMode = MainWindow ? MainWindow->CurrentUsingMode() : 0;
  if (IsAnswerEditorMode(usingMode)) {
    if (LastScore < 100) {
      VirtualKeyBoard->SetVisible(false);
      MainEdit->SetParent(pnDicEdit);
      MainEdit->SetAlign(alBottom);
      MainEdit->SetHeight(pnDicEdit->Height() / 2);
      MainEdit->SetVisible(true);
      AnswerEdit->ScrollCaret();
      MainEdit->SetSelStart(AnswerEdit->SelStart());
      MainEdit->SetTopLine(AnswerEdit->GetTopLine());
      // Passing through false makes the second call a real change even when the underlines were
      // already on.
      MainEdit->SetShowUnderLine(false);
      MainEdit->SetShowUnderLine(true);
      if (MainEdit->CanFocus())
        MainEdit->SetFocus();
      MainEdit->ScrollCaret();
    }
    pnWordInputBack->SetVisible(false);
    if (!TrimBlanks(SubEdit->Text()).empty()) {
      AnswerSubEdit->SetText(SubEdit->Text());
      // The style applies to the selection, so all the text is selected to clear it and the
      // selection is dropped afterwards.
      AnswerSubEdit->SelectAll();
      AnswerSubEdit->SelAttributes()->SetStyle(TFontStyles());
      AnswerSubEdit->SetSelLength(0);
    }
  }
  UpdateMessageButtons();
}

// Exercises look for the next question and close at the end of the list; play source 4 moves by
// phrase; everything else is left to the main window.
void TdlgMonitor::acPlayForwardExecute(TObject*)
{
  if (!MainWindow)
    return;
  MainWindow->SetPausedState(false);
  if (IsExerciseUsingMode(MainWindow->CurrentUsingMode())) {
    int row = MainWindow->SelectedPlayOrderRow();
    if (FindNextQuestion(row, 34)) {
      MainWindow->SelectPlayOrderRow(row);
      MainWindow->ExecutePlayList();
    } else {
      CloseAtExerciseEnd();
    }
    return;
  }
  if (MainWindow->CurrentPlaySource() == 4) {
    StepVirtualTrackPhrase(true);
    return;
  }
  MainWindow->ExecuteNext();
}

void TdlgMonitor::acPlayBackwardExecute(TObject*)
{
  if (!MainWindow)
    return;
  MainWindow->SetPausedState(false);
  if (IsExerciseUsingMode(MainWindow->CurrentUsingMode())) {
    int row = MainWindow->SelectedPlayOrderRow();
    // Unlike the way forward, finding nothing here closes nothing: the first question simply
    // stays.
    if (FindNextQuestion(row, 33)) {
      MainWindow->SelectPlayOrderRow(row);
      MainWindow->ExecutePlayList();
    }
    return;
  }
  if (MainWindow->CurrentPlaySource() == 4) {
    StepVirtualTrackPhrase(false);
    return;
  }
  MainWindow->ExecutePrev();
}

// Moves one phrase within the open package and either plays it or, when there is nothing to play
// it with, shows its texts directly.
void TdlgMonitor::StepVirtualTrackPhrase(bool Forward)
{
  TPlayPackage* package = MainWindow->OpenPackage();
  const int count = package ? package->Cards.Count() : 0;
  const int row = MainWindow->SelectedPhraseRow();
  // Without a selection the first phrase is the target. Otherwise the move stops at the ends: on
  // row 4 of 5 phrases a forward step gives 4 again, which the next test reports as no next
  // phrase.
  const int target = row < 0 ? 0 : std::clamp(row + (Forward ? 1 : -1), 0, count - 1);
  // Past this test there are at least two phrases, so package is known not to be null.
  if (count < 2 || target == row) {
    const AnsiString none = Forward ? "つぎはありません" : "まえはありません";
    SetTelopText(none);
    MainWindow->SetTelopCaption(none);
    return;
  }
  MainWindow->SelectPhraseRow(target, true);
  const TPlayCardItem item = package->Cards.Item(target);
  if (Forward) {
    // Past the end of the track being played: the next track is the main window's step.
    if (ComparePositions(item.StartPos, MainWindow->EditEndPos(), MainWindow->PlayerTimeFormat()) <=
        0) {
      MainWindow->ExecuteNext();
      return;
    }
  } else {
    // Only the way back takes over the phrase's own end; going forward, playback keeps the end
    // already set. SetMEndPos below reads whichever applies.
    MainWindow->SetEditStartPos(item.StartPos);
    MainWindow->SetEditEndPos(item.EndPos);
  }
  TOrvaMediaPlayer* player = MainWindow->Player();
  if (player) {
    // Notification is off while the range and position change and comes on again just before
    // playing.
    player->SetNotify(false);
    player->SetMStartPos(item.StartPos);
    player->SetMEndPos(MainWindow->EditEndPos());
    if (player->DeviceID() != 0 &&
        (player->MediaType() == mtQuodisc || player->MediaType() == mtVirtualCD))
      player->SetPosition(PosMilliseconds(item.StartPos));
  }
  // No playback will bring the phrase up here, so its data, texts and picture are set by hand and
  // the play state stays as it is.
  if (Muted || !player || player->DeviceID() == 0) {
    SetItemData(item.DataText);
    ShowSubText(MainWindow->ComposeSubText(item, MainWindow->CurrentEESOrder()));
    ShowPicture(item.Picture);
    ShowMainText(item.MainText);
    return;
  }
  player->SetNotify(true);
  player->PlayRetry();
  SetPlayState(351);
}

void TdlgMonitor::acAutoPauseExecute(TObject*)
{
  if (!MainWindow)
    return;
  // Read before the buttons below change it, and stored at the end as the tempo to return to.
  const int tempo = MainWindow->CurrentTempo();
  // Switching on presses button 4. Switching off goes back to a remembered 0, 1, 2 or 5; for other
  // values bit 16 of the data state chooses, so a state of 24 gives button 3 and a state of 8
  // gives 1. In play mode 8 only the pause is cleared and the tempo button is left alone.
  if (!MainWindow->IsAutoPauseOn())
    SetTempoButton(4);
  else if (CurrentPlayMode == 8)
    MainWindow->SetAutoPause(false);
  else if (TempoBeforeAutoPause <= 2 || TempoBeforeAutoPause == 5)
    SetTempoButton(TempoBeforeAutoPause);
  else
    SetTempoButton((MainWindow->CurrentDataState() & 16) ? 3 : 1);
  TempoBeforeAutoPause = static_cast<unsigned char>(tempo);
}

void TdlgMonitor::AnswerEditChange(TObject*)
{
  if (AnswerChangeBusy)
    return;
  AnswerChangeBusy = true;
  if (IsMonitorShown() && IsWrittenMonitorMode(MonitorMode))
    UpdateMessageButtons();
  AnswerChangeBusy = false;
}

// Acts only while the editor still holds one of its two prompts, which it selects so that the
// first typed character replaces it. Real answers keep their caret and input method.
void TdlgMonitor::AnswerEditEnter(TObject*)
{
  const AnsiString text = AnswerEdit->Text();
  if (text != "Write Down Here!" && text != "ここに書き込みましょう")
    return;
  AnswerEdit->SelectAll();
  // Latin answers type with the input method closed, Japanese ones in hiragana.
  const TImeMode mode = DoubleByteShare(MainEdit->Text()) < 71 ? imClose : imHira;
  AnswerEdit->SetImeMode(mode);
  RequestImeMode(AnswerEdit, mode);
}

// Setting Key to 0 swallows the key. The colour test at the end compares as unsigned, since a lead
// byte such as 0x82 is negative in a signed char and would fail; control keys such as backspace
// leave the colour alone.
void TdlgMonitor::AnswerEditKeyPress(TObject*, char& Key)
{
  UpdateMessageButtons();
  if (Key == '\r' || Key == '\n') {
    // The answer stays free of typed line breaks in every mode.
    Key = 0;
    return;
  }
  // In these modes typed characters are refused, so the answer has to be filled in by other means
  // than this editor's keys.
  if (InModes(MonitorMode, {{6, 6}, {16, 20}, {23, 23}, {38, 40}, {50, 51}})) {
    Key = 0;
    return;
  }
  // The prompt is removed before the first character goes in, in case it is no longer selected.
  const AnsiString text = AnswerEdit->Text();
  if (text == "Write Down Here!" || text == "ここに書き込みましょう")
    AnswerEdit->SetText("");
  // A check's colours are its verdict on the words it compared. What is typed since has had
  // none: it shows in the editor's own colour, not in that of the word it replaces or follows.
  if (static_cast<unsigned char>(Key) >= 0x20)
    AnswerEdit->SelAttributes()->SetColor(AnswerEdit->Font()->Color());
}
