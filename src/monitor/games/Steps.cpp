// TdlgMonitor: the exercise steps and the exercise timer.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/LightDictate.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/text/CharSet.h"
#include "foundation/text/Strings.h"
#include "foundation/text/StringsCanvas.h"
#include "monitor/games/AnimeImage.h"
#include "monitor/games/Karutatori.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Font.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Random.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/sys/Timer.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFMedia.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/PlayPackage.h"

// The text card comes with the choice exercises; where it is built, a question that runs out of
// time shows so on it.
#if __has_include("monitor/games/TextCardGame.h")
#include "monitor/games/TextCardGame.h"
// Guards the use of TextCardGame in ExerciseStep, so that this unit also builds without that
// header.
#define ORVA_TEXT_CARD_GAME 1
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace {

// Both ends belong to the span, so a single mode is written with the same number twice.
struct TSpan {
  int Low, High;
};

bool Among(int value, std::initializer_list<TSpan> spans)
{
  for (const TSpan& s : spans)
    if (value >= s.Low && value <= s.High)
      return true;
  return false;
}

// Usage modes of the question exercises, which this dispatcher presents and judges.
bool IsQuestionUsingMode(int m)
{
  return Among(
      m,
      {{10, 10}, {20, 20}, {27, 31}, {33, 39}, {41, 45}, {48, 48}, {54, 54}, {58, 58}, {66, 67}});
}

// Usage modes of light dictation: each step starts the time pressure anew.
bool IsLightDictationUsingMode(int m)
{
  return Among(m, {{11, 19}, {46, 47}});
}

// Usage modes whose question runs against the clock from its first step.
bool IsTimedUsingMode(int m)
{
  // These are exactly the question modes and the light dictation modes taken together. A mode
  // added to one of those lists but not here would be asked without the timer being enabled at the
  // end of ExerciseStep.
  return Among(m, {{10, 20}, {27, 31}, {33, 39}, {41, 48}, {54, 54}, {58, 58}, {66, 67}});
}

// Monitor modes that ring the chime when a question is asked.
bool ChimesOnQuestion(int mode)
{
  return Among(mode, {{6, 7}, {15, 25}, {27, 28}, {30, 41}, {47, 48}, {50, 50}, {52, 52}});
}

// Monitor modes that ask on the text card.
[[maybe_unused]] bool IsTextCardMode(int mode)
{
  return Among(mode, {{24, 26}, {28, 31}, {37, 37}, {41, 41}, {47, 48}, {52, 52}});
}

bool IsShootingMode(int mode)
{
  // Mode 35 lies between the spans but is the balloon question, which has its own branches in
  // ExerciseStep and in the timer.
  return Among(mode, {{32, 34}, {36, 36}});
}

const char* const CorrectWords[] = {"Win",   "Nice",    "Good",       "OK",
                                    "Right", "Correct", "Well done!", "Good for you!"};
const char* const WrongWords[] = {"Error", "Wrong", "Mistake", "Incorrect"};
const char* const LossWords[] = {"Loss", "Pass the Time Limit", "Pass the Deadline",
                                 "You've Lost!"};

// The array's length comes from its type, so words can be added to a list without changing a
// count. The same word may come twice in a row.
template <std::size_t N>
AnsiString AnyOf(const char* const (&words)[N])
{
  return words[Random(static_cast<int>(N))];
}

// The hourglass over the application while a step runs, and the step's busy mark; both as they
// were on every way out (a step may run inside another one's wait).
class TStepScope {
public:
  // The busy mark is held by reference and must outlive the scope. Its former value is kept, so
  // when a step ends inside another one's wait, the outer step is still marked busy and still
  // shows the hourglass.
  explicit TStepScope(bool& busy) : busy_(busy), wasBusy_(busy)
  {
    busy_ = true;
    if (Screen) {
      cursor_ = Screen->Cursor();
      Screen->SetCursor(crHourGlass);
    }
  }
  ~TStepScope()
  {
    busy_ = wasBusy_;
    if (Screen)
      Screen->SetCursor(cursor_);
  }
  TStepScope(const TStepScope&) = delete;
  TStepScope& operator=(const TStepScope&) = delete;

private:
  bool& busy_;
  bool wasBusy_;
  TCursor cursor_ = crDefault;
};

}  // namespace

// Step 1 asks a question; 2, 3 and 4 judge it as right, out of time and wrong; 5 hands over to the
// message dictation. The step is kept in AnswerState, which the exercise timer reads to decide
// whether a question is still open, and that timer calls back here with its verdict. Question
// modes and light dictation modes do not overlap, so a call does the work of one kind at most.
void TdlgMonitor::ExerciseStep(int Step)
{
  TStepScope scope(ExerciseStepBusy);
  if (MainWindow)
    MainWindow->StopPauseTimer();
  if (Step >= 2 && Step <= 4 && acStop)
    acStop->Execute();
  if (!MainWindow)
    return;
  const int usingMode = MainWindow->CurrentUsingMode();

  const int row = MainWindow->SelectedPlayOrderRow();
  // Without a selected row there is nothing to ask or judge. The light dictation part at the end
  // does not need a row and runs all the same.
  if (IsQuestionUsingMode(usingMode) && row >= 0) {
    // Set before the waits below, so that a tick arriving in one of them finds the question
    // already judged.
    AnswerState = static_cast<unsigned char>(Step);
    MainWindow->CancelWait();
    // In mode 15 the timer runs on through the verdict, because its ticks make the feedback
    // pictures blink.
    if (MonitorMode != 15)
      tmKarutatori->SetEnabled(false);
    if (Step == 5) {
      if (acMsgDictate)
        acMsgDictate->Execute();
    } else {
      AnsiString word;
      TColor colour = clRed;
      TColor second = static_cast<TColor>(0xFFFF);
      if (Step == 1) {
        // Off for mode 15 too, so that no tick measures the new question against the old start
        // time. The early returns below leave it off.
        tmKarutatori->SetEnabled(false);
        ShowRecordNotice("");
        if (ChimesOnQuestion(MonitorMode))
          PlayResourceSound(4);
        const std::vector<int> order = MainWindow->PlayOrderItems();
        // The play order may have fewer entries than the selected row calls for, and the entry
        // found is checked against the list chosen for the mode before it is used as an index.
        if (row >= static_cast<int>(order.size()))
          return;
        const int item = order[static_cast<std::size_t>(row)];
        TPlayPackage* package = MainWindow->OpenPackage();
        if (!package)
          return;
        TPlayCards* list = &package->Cards;
        if (MonitorMode == 37)
          list = &package->KHSCards;
        else if (MonitorMode == 40)
          list = &package->KHGCards;
        else if (MonitorMode == 41)
          list = &package->VirtualTracks;
        if (item < 0 || item >= list->Count())
          return;
        // Clears the feedback of the question before, so that the blinking starts from hidden
        // pictures.
        for (TImage* picture : {imKarutatoriAnswer, imKarutatoriLoss, imKarutatoriTouch, imBikkuri,
                                imMaru, imRedCross})
          if (picture)
            picture->SetVisible(false);
        const TPlayCardItem phrase = list->Item(item);
        switch (MonitorMode) {
        case 15:
          PresentKarutaQuestion(item);
          break;
        case 24:
        case 28:
        case 47:
        case 52:
          BuildWordChoiceQuestion(row, MonitorMode == 24   ? 33
                                       : MonitorMode == 28 ? 29
                                       : MonitorMode == 47 ? 48
                                                           : 67);
          break;
        case 25:
        case 26:
        case 29:
        case 30:
          BuildMeaningChoiceQuestion(row, MonitorMode == 25   ? 34
                                          : MonitorMode == 26 ? 35
                                          : MonitorMode == 29 ? 30
                                                              : 31);
          break;
        case 31:
          BuildAccentQuestion(phrase);
          break;
        case 32:
        case 33:
        case 34:
        case 36:
          StartShootingQuestion(list, item, MonitorMode);
          break;
        case 35:
          if (lbKaruta)
            lbKaruta->SetVisible(false);
          StartBalloonQuestion(list, item);
          break;
        case 37:
          // Each question's limit starts from the base: a long question before does not lend
          // its time to a short one.
          TimeLimit = BaseTimeLimit;
          SetTimeLimitForText(phrase.MainText);
          BuildBestChoiceQuestion(phrase);
          break;
        case 38:
        case 40:
          // SetTimeLimitForText leaves the limit alone for a short text, so the base has to be set
          // first.
          TimeLimit = BaseTimeLimit;
          SetTimeLimitForText(MainText);
          if (AnswerSubEdit)
            AnswerSubEdit->SetEnabled(true);
          break;
        case 39:
        case 51:
          TimeLimit = BaseTimeLimit;
          // Only the practised range is measured, not the whole text.
          SetTimeLimitForText(PracticeRangeText(MainText, ItemTags));
          if (AnswerSubEdit)
            AnswerSubEdit->SetEnabled(true);
          break;
        case 41:
          // The recording's length is added to the base, so that listening does not use up the
          // time to answer: a duration of 6500 and a base of 20000 give 26500.
          TimeLimit = list->GetDuration(item) + BaseTimeLimit;
          BuildSentenceChoiceQuestion(phrase);
          break;
        case 42:
          StartTypingQuestion(list, item);
          break;
        case 48:
          TimeLimit = BaseTimeLimit;
          SetTimeLimitForText(phrase.MainText);
          BuildTrueFalseQuestion(phrase);
          break;
        case 49:
          BuildSlotMachineQuestion(phrase);
          break;
        default:
          break;
        }
      } else if (Step == 2) {
        word = AnyOf(CorrectWords);
        colour = clBlack;
        second = clLime;
        PlayResourceSound(0);
        MainWindow->SetRepeatCounter(0);
      } else if (Step == 3) {
#ifdef ORVA_TEXT_CARD_GAME
        if (IsTextCardMode(MonitorMode) && TextCardGame)
          TextCardGame->SetState(3);
#endif
        word = AnyOf(LossWords);
        PlayResourceSound(1);
        MainWindow->SetRepeatCounter(0);
      } else if (Step == 4) {
        word = AnyOf(WrongWords);
        PlayResourceSound(2);
        MainWindow->SetRepeatCounter(0);
      }

      // What the game shows over its page once answered.
      AnsiString gameText;
      bool hasGameText = false;
      int gameTextSize = 24;
      const bool answered = Step >= 2 && Step <= 4;
      if (MonitorMode == 35 && BalloonBoard) {
        // Step 3 is left out because the timer asks for it in this mode only after the board has
        // stopped by itself.
        if ((Step == 2 || Step == 4) && BalloonBoard->IsRunning())
          BalloonBoard->AnimationTimer()->SetEnabled(false);
        if (answered) {
          gameText = "● " + BalloonBoard->ResultText;
          gameTextSize = BalloonBoard->TextFontSize();
          hasGameText = true;
        }
      } else if (MonitorMode == 42 && KeyGame) {
        if ((Step == 2 || Step == 4) && KeyGame->TimerOn() && KeyGame->Balloons)
          KeyGame->Balloons->AnimationTimer()->SetEnabled(false);
        if (lbKaruta)
          lbKaruta->SetVisible(false);
        if (answered) {
          gameText = "● " + KeyGame->ResultText;
          hasGameText = true;
        }
      } else if (IsShootingMode(MonitorMode) && answered) {
        // The targets go before the answer is shown, so that they do not fly on over the text.
        FreeShootingTargets();
        if (MePlayer) {
          MePlayer->SetNotify(false);
          if (MePlayer->DeviceID() != 0) {
            MePlayer->Close();
            MePlayer->SetFileName("");
          }
        }
        if (lbKaruta) {
          // On a timeout the timer has already put the answer into this caption. It is read here
          // because ShowGameText then sets the caption anew, with its own font and layout.
          gameText = lbKaruta->Caption();
          gameTextSize = std::min(72, ShootingSize);
          hasGameText = true;
        }
      }
      if (hasGameText)
        ShowGameText(gameText, gameTextSize);

      // The game's text is already up during this wait, and the verdict word follows half a second
      // later. The slot machine, mode 49, goes on without a pause.
      if (Step > 1 && MonitorMode != 49)
        MainWindow->InterruptibleWait(500);
      // Both labels carry the same word in different colours. Step 1 comes through here too, with
      // an empty word, and so wipes the last verdict.
      if (lbPerfect) {
        lbPerfect->Font()->SetColor(colour);
        lbPerfect->SetCaption(word);
      }
      if (lbPerfect2) {
        lbPerfect2->Font()->SetColor(second);
        lbPerfect2->SetCaption(word);
        // Drawn on black over the picture: a new question has no word yet, and would show an
        // empty black block until its answer.
        lbPerfect2->SetVisible(!word.empty());
      }
      if (answered) {
        if (acDictateCheck)
          acDictateCheck->Execute();
        // The verdict stays for a second before the step returns, except while background music is
        // on or in the slot machine's mode.
        if (!MainWindow->IsBackMusicOn() && MonitorMode != 49)
          MainWindow->InterruptibleWait(1000);
      }
      UpdateMessageButtons();
    }

    if (Step >= 1 && Step <= 4) {
      if (sbTrue)
        sbTrue->SetVisible(false);
      if (sbFalse)
        sbFalse->SetVisible(false);
    }
    // The clock starts after the question has been built, so the time spent on building does not
    // count. For using modes 28, 36, 37 and 39 this place does not start it.
    if (Step == 1 && usingMode != 28 && usingMode != 36 && usingMode != 37 && usingMode != 39) {
      QuestionStart = GetTickCount();
      tmKarutatori->SetEnabled(IsTimedUsingMode(usingMode));
    }
  }

  if (IsLightDictationUsingMode(usingMode)) {
    // Counted from the base each time, so that a limit raised for one text is not carried over to
    // the next.
    TimeLimit = BaseTimeLimit;
    SetTimeLimitForText(MainText);
    QuestionStart = GetTickCount();
    tmKarutatori->SetEnabled(true);
  }
}

// Shows a text centred on the page in the label lbKaruta. The font and the page's width are set
// before the caption, so that the text wraps to the page, and the position is worked out last from
// the size the label then has.
void TdlgMonitor::ShowGameText(const AnsiString& Text, int Size)
{
  if (!lbKaruta)
    return;
  TWinControl* parent = lbKaruta->Parent();
  lbKaruta->SetTransparent(true);
  lbKaruta->Font()->SetName("ＭＳ Ｐゴシック");
  lbKaruta->Font()->SetCharset(SHIFTJIS_CHARSET);
  lbKaruta->Font()->SetSize(Size);
  lbKaruta->SetAutoSize(true);
  lbKaruta->SetWordWrap(true);
  const int width = parent ? parent->ClientWidth() : lbKaruta->Width();
  const int height = parent ? parent->ClientHeight() : lbKaruta->Height();
  lbKaruta->SetWidth(width);
  lbKaruta->SetCaption(Text);
  // The typing game's keyboard keeps the bottom of the page.
  const int board = MonitorMode == 42 && KeyGame && KeyGame->Visible() ? KeyGame->Height() : 0;
  lbKaruta->SetLeft((width - lbKaruta->Width()) / 2);
  // With a page 600 high, a keyboard of 200 and a text of 100, the text starts at 150, in the
  // middle of what the keyboard leaves free.
  lbKaruta->SetTop((height - board - lbKaruta->Height()) / 2);
  lbKaruta->SetVisible(true);
  lbKaruta->BringToFront();
}

// Raises the limit in proportion to the number of words beyond seven, up to two or three times the
// base. A text of seven words or fewer leaves TimeLimit as it was, so callers set it to the base
// first.
void TdlgMonitor::SetTimeLimitForText(const AnsiString& Text)
{
  TStringList words;
  SplitWords(&words, Text);
  const std::int64_t n = words.Count();
  if (n <= 7)
    return;
  const std::int64_t k = Among(MonitorMode, {{38, 41}, {48, 48}, {51, 51}}) ? 2 : 3;
  const std::int64_t base = BaseTimeLimit;
  // With a base of 20000, 14 words give 40000. Thirty words would give 85714 and are held at
  // 60000, or at 40000 in the modes with the factor 2. The product is formed in 64 bits so that it
  // cannot overflow an int.
  TimeLimit = static_cast<int>(std::min(base * n / 7, base * k));
}

// Gives the number of errors up to which an idle learner is pushed. It rises as time runs out: -2
// with the full time left, 1 at half, 3 at a quarter and 8 at zero or below.
int TdlgMonitor::PressureErrorCeiling(int Remaining, int Limit)
{
  // e = round(10 x sqrt(Remaining / Limit)), compared in whole numbers: 10 sqrt(q) lies above
  // k + 1/2 exactly when 400 Remaining > (2k + 1)^2 Limit, and a tie is a half.
  int e = 0;
  if (Remaining > 0 && Limit > 0) {
    const std::int64_t a = 400LL * Remaining;
    for (int k = 0;; ++k) {
      const std::int64_t b = static_cast<std::int64_t>(2 * k + 1) * (2 * k + 1) * Limit;
      if (a < b) {
        e = k;
        break;
      }
      if (a == b) {
        // A tie goes to the even number: 9/400 of the limit gives exactly 1.5 and becomes 2.
        e = k % 2 == 0 ? k : k + 1;
        break;
      }
    }
  }
  return 8 - e;
}

void TdlgMonitor::ShowTimeLeft(int Remaining)
{
  if (lbTimer)
    lbTimer->SetCaption(Format(" あと %D 秒 ", {Remaining / 1000}));
  KeepTimeLeftInside();
  if (bvTimerBar)
    bvTimerBar->SetVisible(true);
  if (pnTimerBar && bvTimerBar) {
    // At least 1, so that a limit of zero does not divide by zero.
    const std::int64_t limit = std::max(TimeLimit, 1);
    // With a bar 204 wide and a limit of 20000, 5000 ms left give a width of 50. At full time the
    // inner bar stays 4 pixels short of its frame.
    const std::int64_t width =
        std::llabs(static_cast<std::int64_t>(Remaining)) * (bvTimerBar->Width() - 4) / limit;
    pnTimerBar->SetWidth(static_cast<int>(std::max<std::int64_t>(0, width)));
    pnTimerBar->SetVisible(true);
  }
}

void TdlgMonitor::HideTimeLeft()
{
  if (lbTimer)
    lbTimer->SetCaption("");
  if (bvTimerBar)
    bvTimerBar->SetVisible(false);
  if (pnTimerBar)
    pnTimerBar->SetVisible(false);
}

// Each tick works out the time left and acts on it by mode: it judges the question through
// ExerciseStep, shows the time or makes the feedback blink.
void TdlgMonitor::tmKarutatoriTimer(TObject*)
{
  // A step called from here may wait while messages are processed, and a tick arriving meanwhile
  // would judge the same question twice.
  TReentryGuard guard(TimerBusy);
  if (!guard)
    return;
  // A question judged plays its phrase, which may end in a box of its own: while a box is up the
  // judgement waits for the user's answer to it (the question's time runs on).
  if (Screen && Screen->ModalFormShown())
    return;
  const unsigned now = GetTickCount();
  const int mode = MonitorMode;
  // A shooting question's time runs from the launch of its right target, not from the question:
  // the targets before it fly first, each after the voice of the one before.
  const unsigned start = IsShootingMode(mode) ? ShotStartTick : QuestionStart;
  // Unsigned arithmetic keeps this right when the tick count wraps to zero. A start of 4294967000
  // with a limit of 1000 ends at 704, so at tick 200 there are 504 ms left. Past the end the cast
  // gives a negative number.
  const int remaining = static_cast<int>(start + static_cast<unsigned>(TimeLimit) - now);
  const bool expired = remaining < 0;

  if (IsShootingMode(mode)) {
    // Only an open question can run out. ExerciseStep puts 3 into AnswerState, so the next tick
    // does not judge it again.
    if (expired && AnswerState == 1) {
      if (lbKaruta)
        lbKaruta->SetVisible(false);
      AnsiString answer, sub;
      const int index = ShootingAnswerIndex >= 0 ? ShootingAnswerIndex : ShootingIndex;
      // The index may be unset or lie outside the list. The answer then stays empty, but the
      // question is still closed.
      if (ShootingCards && index >= 0 && index < ShootingCards->Count()) {
        const TPlayCardItem target = ShootingCards->Item(index);
        const AnsiString comment = GetCommaTextValue(target.DataText, "EES");
        answer = TrimToChars(ShootingCards->GetRangeText(index),
                             TCharSet("'-") + TCharSet::Range('0', '9') +
                                 TCharSet::Range('A', 'Z') + TCharSet::Range('a', 'z')) +
                 "\r\n\r\n";
        if (mode == 32)
          answer += comment + "\r\n";
        sub = DecodeLineBreaks(target.SubText);
        if (mode == 32)
          sub += "\r\n" + comment;
      }
      AnsiString wrapped;
      if (lbKaruta) {
        // The label's font is measured on a canvas of its own, so that the text can be wrapped to
        // the page before the label shows it.
        TBitmap measure;
        measure.Canvas()->Font()->Assign(*lbKaruta->Font());
        const int width = lbKaruta->Parent() ? lbKaruta->Parent()->ClientWidth() : 640;
        WrapTextToWidth(measure.Canvas(), sub, "\r\n", wrapped, 0, width, TCharSet(" \t-."));
        // This has to come before the step, which takes the caption as the text to show.
        lbKaruta->SetCaption(Format("● %S%S%S", {answer, AnsiString("\r\n\r\n"), wrapped}));
      }
      ExerciseStep(3);
    }
  } else if (mode == 35) {
    // The balloon board keeps its own time: the question is lost when the board stops, whatever
    // TimeLimit says.
    if (BalloonBoard && !BalloonBoard->IsRunning())
      ExerciseStep(3);
  } else if (mode == 42) {
    if (KeyGame && !KeyGame->TimerOn()) {
      if (expired && AnswerState == 1)
        ExerciseStep(3);
      else
        ExerciseStep(SameText(KeyGame->GetTyped(), KeyGame->Word) ? 2 : 4);
    }
  } else if (Among(mode, {{15, 15}, {24, 26}, {28, 31}, {37, 37}, {41, 41}, {47, 49}, {52, 52}})) {
    if (expired && AnswerState == 1) {
      ExerciseStep(3);
      LastBlinkTick = GetTickCount();
    }
    // Read anew, because the step above may have waited. For the same reason the time shown is
    // worked out again from QuestionStart and not taken from the value at the top.
    const unsigned tick = GetTickCount();
    if (AnswerState == 1)
      ShowTimeLeft(static_cast<int>(QuestionStart + static_cast<unsigned>(TimeLimit) - tick));
    else if (AnswerState != 2 && AnswerState != 4)
      HideTimeLeft();
    if (tick - LastBlinkTick > 1000) {
      BlinkFeedback();
      LastBlinkTick = tick;
    }
  } else if (Among(mode, {{8, 14}, {43, 46}})) {
    if (!LightDictate)
      return;
    if (expired) {
      // The count is set to 9 first, so that the error raised next starts from there however few
      // the learner had made.
      LightDictate->SetErrorCount(9);
      LightDictate->DoError();
    } else if (LightDictate->ErrorCount() <= 9) {
      // A learner who does not start typing is pushed along: errors come as the time runs out.
      if (LightDictate->KeyCount() == 0 && LightDictate->ErrorCount() < 5 &&
          LightDictate->ErrorCount() < PressureErrorCeiling(remaining, TimeLimit))
        LightDictate->DoError();
      ShowTimeLeft(remaining);
    }
  } else if (Among(mode, {{38, 40}, {51, 51}})) {
    if (expired)
      ExerciseStep(mode == 40 ? 3 : 5);
    // Tested after the step, which changes AnswerState, so a question just closed does not show a
    // negative time.
    if (AnswerState == 1)
      ShowTimeLeft(remaining);
  }
}

// Each call swaps what is visible, and the timer calls it about once a second, so the pictures
// alternate. If one of the six is missing, nothing is done.
void TdlgMonitor::BlinkFeedback()
{
  TImage* touch = imKarutatoriTouch;
  TImage* answer = imKarutatoriAnswer;
  TImage* loss = imKarutatoriLoss;
  if (!touch || !answer || !loss || !imMaru || !imRedCross || !imBikkuri)
    return;
  if (MonitorMode == 15) {
    // The phrase's card was not dealt: its pictures stay hidden on the page.
    if (answer->Parent() == tsKarutatori)
      return;
    for (TImage* mark : {imMaru, imRedCross, imBikkuri}) {
      TWinControl* card = mark->Parent();
      if (!card)
        continue;
      // A square mark with 4 pixels free on the card's shorter side: on a card of 120 by 160 it is
      // 112 wide and stands at (4, 24).
      const int side = std::max(1, std::min(card->ClientWidth(), card->ClientHeight()) - 8);
      // Automatic sizing must be off, or the mark would go back to its picture's own size.
      mark->SetAutoSize(false);
      mark->SetStretch(true);
      mark->SetBounds((card->ClientWidth() - side) / 2, (card->ClientHeight() - side) / 2, side,
                      side);
    }
  } else {
    for (TImage* mark : {imMaru, imRedCross, imBikkuri})
      mark->SetAutoSize(true);
  }
  auto centre = [](TImage* mark) {
    if (TWinControl* p = mark->Parent())
      mark->SetBounds((p->ClientWidth() - mark->Width()) / 2,
                      (p->ClientHeight() - mark->Height()) / 2, mark->Width(), mark->Height());
  };
  // Right: the touch picture takes turns with the answer and its mark. Out of time: the loss
  // picture takes turns with imBikkuri. Wrong: touch and answer show together and take turns with
  // the two marks. In any other state nothing blinks.
  switch (AnswerState) {
  case 2: {
    touch->SetVisible(!touch->Visible());
    answer->SetVisible(!touch->Visible());
    centre(imMaru);
    imMaru->SetVisible(!touch->Visible());
    if (!touch->Visible())
      imMaru->BringToFront();
    break;
  }
  case 3:
    loss->SetVisible(!loss->Visible());
    imBikkuri->SetVisible(!loss->Visible());
    break;
  case 4: {
    // Read once before the change, because the touch picture's state is altered first and the
    // other three are set from the old value.
    const bool was = touch->Visible();
    touch->SetVisible(!was);
    answer->SetVisible(!was);
    imBikkuri->SetVisible(was);
    imRedCross->SetVisible(was);
    break;
  }
  default:
    break;
  }
}
