// TdgItemFilter: the summary page (mode 8) the monitor shows when every question of a pass was
// asked: the average match, the repetition, the wait hints and a memo of what comes next.
#include "search/itemfilter/dgItemFilterU.h"

#include "platform/classes/StringList.h"

#include "platform/text/Format.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMonitor.h"

// Creates the controls with their fixed captions and results. The figures, the memo and the final
// places of several labels come from BuildSummaryTexts, so the page is not ready to show before
// that has run.
void TdgItemFilter::BuildDictationCompletedPage()
{
  tsDictationCompleted = NewPage("tsDictationCompleted");
  TTabSheet* p = tsDictationCompleted;
  lbIcchido = NewControl<TLabel>(this, p, "lbIcchido", 16, 100, 100, 13);
  lbIcchido->SetCaption("平均一致度");
  lbDicPerfect = NewControl<TLabel>(this, p, "lbDicPerfect", 32, 122, 160, 48);
  lbDicPerfect->Font()->SetSize(36);
  lbDicPerfect->Font()->SetColor(clPurple);
  lbDicPerfect->SetTransparent(true);
  lbDicPerfect->SetAutoSize(true);
  lbDicPerfect->SetVisible(false);
  lbDicPerfect2 = NewControl<TLabel>(this, p, "lbDicPerfect2", 46, 118, 160, 48);
  lbDicPerfect2->Font()->SetSize(36);
  lbDicPerfect2->Font()->SetColor(clLime);
  // Transparent, or the background of this label would cover the purple one that it overlaps.
  lbDicPerfect2->SetTransparent(true);
  lbDicPerfect2->SetAutoSize(true);
  lbDicPerfect2->SetVisible(false);
  Label3 = NewControl<TLabel>(this, p, "Label3", 16, 200, 100, 13);
  Label3->SetCaption("反復度合い");
  lbRepeat = NewControl<TLabel>(this, p, "lbRepeat", 32, 220, 160, 20);
  lbRepeat->Font()->SetSize(14);
  lbRepeat->SetAutoSize(true);
  lbMsgInterval = NewControl<TLabel>(this, p, "lbMsgInterval", 16, 260, 240, 40);
  lbMsgInterval->SetAutoSize(true);
  lbRepeatSoon = NewControl<TLabel>(this, p, "lbRepeatSoon", 16, 310, 240, 40);
  lbRepeatSoon->SetAutoSize(true);
  btDictationClose = NewControl<TButton>(this, p, "btDictationClose", 16, 16, 120, 25);
  btDictationClose->SetCaption("終わる");
  btDictationClose->SetDefault(true);
  btDictationClose->SetModalResult(mrOk);
  btDictationCompleted = NewControl<TButton>(this, p, "btDictationCompleted", 142, 16, 120, 25);
  btDictationCompleted->SetCaption("つづける");
  btDictationCompleted->SetCancel(true);
  // The codes run against expectation: ending is mrOk and going on is mrCancel, so Enter ends the
  // exercise and Escape continues it. A caller must not read mrCancel as a wish to stop.
  btDictationCompleted->SetModalResult(mrCancel);
  btDictationForceContinue =
      NewControl<TButton>(this, p, "btDictationForceContinue", 16, 50, 246, 25);
  btDictationForceContinue->SetCaption("履歴をクリアしてはじめる");
  // This button has no modal result of its own; its handler sets mrAbort once the history is gone.
  btDictationForceContinue->OnClick = [this](TObject* s) { btDictationForceContinueClick(s); };
}

void TdgItemFilter::SetExerciseFinished(int ReplayMinutes, const AnsiString& Learner,
                                        const AnsiString& Exercise,
                                        const TDictationSummary& Stats, bool NothingLeft)
{
  // The values are only stored here. BuildSummaryTexts turns them into text, so it has to run
  // after this call.
  ReplayInterval = ReplayMinutes;
  LearnerName = Learner;
  ExerciseName = Exercise;
  Summary = Stats;
  ShowWaitHints = NothingLeft;
}

void TdgItemFilter::BuildSummaryTexts()
{
  TTabSheet* p = tsDictationCompleted;
  // Memo1 is not created with this page but moved onto it. The parent is set first, since bounds
  // and anchors are relative to it.
  Memo1->SetParent(p);
  // The memo starts to the right of the buttons, at 142 + 120 + 8 = 270 as built. A page 700 wide
  // then leaves 700 - 270 - 8 = 422 for it, and the floor of 100 keeps a usable size while the
  // page is still small.
  const int left = btDictationCompleted->Left() + btDictationCompleted->Width() + 8;
  // As wide and as high as the page leaves it, whatever size the page has now: its anchors then
  // keep it so as the window takes its size.
  Memo1->SetBounds(left, 8, std::max(100, p->ClientWidth() - left - 8),
                   std::max(100, p->ClientHeight() - 16));
  Memo1->SetAnchors(TAnchors() << akLeft << akTop << akRight << akBottom);
  Memo1->Show();
  btDictationCompleted->SetEnabled(true);
  btDictationCompleted->Show();
  btDictationForceContinue->SetEnabled(true);
  btDictationForceContinue->Show();

  // The average is a whole number with the fraction dropped: a sum of 250 over 3 answers shows as
  // 83. With no answers it is 0, which also avoids a division by zero.
  const int average = Summary.AnsweredCount <= 0 ? 0 : Summary.ScoreSum / Summary.AnsweredCount;
  // The cast keeps the fraction: 7 tries over 4 questions are 1.75, where a whole-number division
  // would give 1.
  const double repeat =
      Summary.QuestionCount <= 0 ? 0.0 : static_cast<double>(Summary.TrySum) / Summary.QuestionCount;
  // The percent sign goes in as an argument, because Format would take one in the pattern for the
  // start of a placeholder.
  const AnsiString percent = Format("%D %S", {average, AnsiString("%")});
  lbDicPerfect->SetLeft(lbIcchido->Left() + 16);
  lbDicPerfect->SetTop(122);
  // The lime score lies a little up and to the left of the purple one, which shows as its
  // shadow: further apart, the two read as the score written twice.
  lbDicPerfect2->SetLeft(lbDicPerfect->Left() - 2);
  lbDicPerfect2->SetTop(lbDicPerfect->Top() - 2);
  for (TLabel* label : {lbDicPerfect, lbDicPerfect2}) {
    label->SetCaption(percent);
    label->Show();
  }
  lbRepeat->SetCaption(Format("%F %S", {repeat, AnsiString("回")}));
  // Each label is placed after the one above it has its caption, since an auto-sized label takes
  // its height from its text. Placing them earlier could let a two-line hint run into the next
  // label.
  lbMsgInterval->SetTop(lbRepeat->Top() + lbRepeat->Height() + 12);
  lbMsgInterval->SetCaption(Format("続けるには%Sあと %D 分ほど%Sお待ちください",
                                   {AnsiString("\r\n"), ReplayInterval, AnsiString("\r\n")}));
  lbRepeatSoon->SetTop(lbMsgInterval->Top() + lbMsgInterval->Height() + 12);
  lbRepeatSoon->SetCaption(
      Format("すぐにもう一度演習したい場合には%S右のコメントをお読みください", {AnsiString("\r\n")}));
  lbMsgInterval->SetVisible(ShowWaitHints);
  lbRepeatSoon->SetVisible(ShowWaitHints);

  const AnsiString br = "\r\n\r\n";
  AnsiString text = "このタイトルでの " + ExerciseName + " は一通り終了しました" + br +
                    Format("--- 現在までの成績 ---  平均一致度 %D %S", {average, AnsiString("%")}) +
                    br;
  // The wait labels and this part of the memo exclude each other: when nothing is left, the labels
  // say how long to wait; otherwise the memo offers to go on with the items that are still open to
  // practice.
  if (!ShowWaitHints)
    text += Format("一致度が %D %S 以下で", {average, AnsiString("%")}) + br +
            Format("再生間合いが %D 分以下のものを続けて練習することはできます", {ReplayInterval}) +
            br + "つづけますか？" + br + br + "\r\n";
  // Without a monitor the notice below names 0 minutes.
  const int update = monitor_ ? monitor_->RecordUpdateInterval() : 0;
  text += AnsiString("         (( 注意 ))") + br +
          Format(" 更新間合い時間 %D 分以内の結果は記録されません", {update}) + br + br +
          "このタイトルでもう一度はじめから " + ExerciseName + " をするには" + br +
          Format("[ メインパネル/メニュー/" + ExerciseName + "/%S ]", {LearnerName}) + br +
          "を開いて、このタイトルの学習結果を削除するか" + br +
          Format("現在のユーザー名 [ %S ] 以外を登録して使いましょう", {LearnerName}) + br;
  Memo1->SetText(text);
  // Puts the caret at the start, so that the memo is read from its first line.
  Memo1->SetSelStart(0);
}

// While the old history still stands, a refusal or a failed removal sets no result, and the page
// stays open with its other buttons to choose from.
void TdgItemFilter::btDictationForceContinueClick(TObject*)
{
  // A history that is gone stays gone even when making the new record file failed.
  if (ClearLearningHistory() || historyCleared_)
    SetModalResult(mrAbort);
}
