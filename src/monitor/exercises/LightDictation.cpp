// TdlgMonitor: light dictation: the typing editor's events, the options of the group "動作モード",
// the automatic advance with its pause request, and the on-screen keyboard.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/LightDictate.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/controls/VirtualKeyBoard.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/sys/Timer.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/program/PlayFMedia.h"

#include <algorithm>

namespace {

constexpr int kRepeatForever = 2147483647;

// Each error costs ten points: 3 errors give 70, and from the tenth on the score stays 0.
int LightDictationScore(const TLightDictate* edit)
{
  return std::max(0, 100 - 10 * edit->ErrorCount());
}

}  // namespace

// Builds the option group and wires the advance timer. LightDictate and tmLightDictate must exist
// already, as both are used here.
void TdlgMonitor::BuildLightDictationOptions()
{
  gbLightDictation = NewControl<TGroupBox>(this, pnDicImage, "gbLightDictation", 8, 8, 324, 132);
  gbLightDictation->SetCaption("動作モード");
  gbLightDictation->SetAnchors(TAnchors() << akLeft << akTop);
  gbLightDictation->SetVisible(false);
  bvDicOptions = NewControl<TBevel>(this, pnDicImage, "bvDicOptions", 0, 0, 340, 0);
  bvDicOptions->SetShape(bsSpacer);
  bvDicOptions->SetAlign(alTop);
  bvDicOptions->SetVisible(false);
  const struct {
    TCheckBox** field;
    const char* name;
    const char* caption;
    const char* hint;
    void (TdlgMonitor::*click)(TObject*);
  } boxes[] = {
      {&cbLightDicUnderBar, "cbLightDicUnderBar", "文字数だけ下線を表示する",
       "単語の文字数分だけ、アンダーバーを表示する", &TdlgMonitor::cbLightDicUnderBarClick},
      {&cbLightDicCase, "cbLightDicCase", "大文字小文字を区別しない", "",
       &TdlgMonitor::cbLightDicCaseClick},
      {&cbLightDicAutoRepeat, "cbLightDicAutoRepeat", "音声を自動的に繰り返す", "",
       &TdlgMonitor::cbLightDicAutoRepeatClick},
      {&cbLightDicAutoNext, "cbLightDicAutoNext", "自動的につぎに進む",
       "１つ終わると自動的に次に進みます", &TdlgMonitor::cbLightDicAutoNextClick},
  };
  int top = 18;
  for (const auto& b : boxes) {
    TCheckBox* box = NewControl<TCheckBox>(this, gbLightDictation, b.name, 10, top, 300, 18);
    box->SetCaption(b.caption);
    box->SetHint(b.hint);
    box->SetChecked(true);  // before the click handler: setting by program runs it
    // The lambda outlives this function, while b refers to the local table, so the member pointer
    // is copied and captured by value.
    auto click = b.click;
    box->OnClick = [this, click](TObject* s) { (this->*click)(s); };
    *b.field = box;
    top += 20;
  }
  // After four boxes top is 18 + 4 * 20 = 98, which puts the slider right below them.
  tbLightDicAutoNext =
      NewControl<TTrackBar>(this, gbLightDictation, "tbLightDicAutoNext", 26, top, 180, 24);
  tbLightDicAutoNext->SetMin(0);
  tbLightDicAutoNext->SetMax(7);
  lbLightDicAutoNext =
      NewControl<TLabel>(this, gbLightDictation, "lbLightDicAutoNext", 212, top + 4, 80, 16);
  tbLightDicAutoNext->OnChange = [this](TObject* s) { tbLightDicAutoNextChange(s); };
  tbLightDicAutoNext->OnEnter = [this](TObject* s) { tbLightDicAutoNextEnter(s); };
  tbLightDicAutoNext->SetPosition(1);
  // Called directly so that the label has its text even if setting the position raises no change
  // event.
  tbLightDicAutoNextChange(tbLightDicAutoNext);
  // The boxes were ticked before their handlers were attached, so the editor is brought into the
  // matching state by hand.
  LightDictate->ShowUnderbars = true;
  LightDictate->SetCaseCheck(false);

  tmLightDictate->OnTimer = [this](TObject* s) { tmLightDictateTimer(s); };
}

void TdlgMonitor::LightDictateSuccess(TObject*)
{}

void TdlgMonitor::LightDictateError(TObject*)
{
  // A question ended by its tenth error takes no further errors.
  if (!LightDictate->Enabled())
    return;
  PlayResourceSound(3);
  Sleep(150);
  const AnsiString score = IntToStr(LightDictationScore(LightDictate));
  for (TLabel* label : {lbPerfect, lbPerfect2})
    if (label)
      label->SetCaption(score);
  // The tenth error ends the question: completing it disables the editor, which makes the check at
  // the top turn away later errors.
  if (LightDictate->ErrorCount() >= 10) {
    LightDictateComplete(LightDictate);
    if (acChangeSheet)
      acChangeSheet->Execute();
  }
}

void TdlgMonitor::LightDictateComplete(TObject*)
{
  // Disabled before the score is shown and the check runs, so that errors arriving meanwhile are
  // ignored.
  LightDictate->SetEnabled(false);
  ShowScore(LightDictationScore(LightDictate));
  UpdateMessageButtons();
  if (acDictateCheck)
    acDictateCheck->Execute();
}

void TdlgMonitor::FocusTypingEditor(bool AnswerToo)
{
  if (LightDictate->CanFocus())
    LightDictate->SetFocus();
  // The second SetFocus moves the focus on, so the answer editor ends up with it whenever it can
  // take it.
  if (AnswerToo && AnswerEdit->CanFocus())
    AnswerEdit->SetFocus();
}

void TdlgMonitor::cbLightDicUnderBarClick(TObject*)
{
  LightDictate->ShowUnderbars = cbLightDicUnderBar->Checked();
  FocusTypingEditor(false);
}

void TdlgMonitor::cbLightDicCaseClick(TObject*)
{
  // Inverted, because a ticked box means that letter case is ignored.
  LightDictate->SetCaseCheck(!cbLightDicCase->Checked());
  FocusTypingEditor(false);
}

void TdlgMonitor::cbLightDicAutoRepeatClick(TObject*)
{
  // Unticked, the count falls back to 0 in monitor mode 4 and to 1 in the others.
  if (MainWindow)
    MainWindow->SetRepeatCount(cbLightDicAutoRepeat->Checked() ? kRepeatForever
                               : MonitorMode == 4              ? 0
                                                               : 1);
  FocusTypingEditor(true);
}

void TdlgMonitor::cbLightDicAutoNextClick(TObject*)
{
  // If the step button is already showing, ticking the box takes that step at once instead of
  // leaving it to the learner.
  TTabSheet* page = pcTopMonitor->ActivePage();
  if (IsMonitorActive() && page && (page == tsKarutatori || page == tsDictate) && acMsgStep &&
      acMsgStep->Visible() && cbLightDicAutoNext->Checked())
    acMsgStep->Execute();
  FocusTypingEditor(true);
}

void TdlgMonitor::tbLightDicAutoNextChange(TObject*)
{
  lbLightDicAutoNext->SetCaption(IntToStr(tbLightDicAutoNext->Position()) + " 秒後");
}

void TdlgMonitor::tbLightDicAutoNextEnter(TObject*)
{
  FocusTypingEditor(false);
}

// Waits while keeping the window responsive. Returns true once the time is up, and false as soon
// as the form is hidden or its close timer runs, when the caller must not step on.
bool TdlgMonitor::WaitForAutoNext(int Milliseconds)
{
  const std::uint32_t start = GetTickCount();
  for (;;) {
    if (!Visible() || tmClose->Enabled())
      return false;
    // The unsigned difference stays right when the tick counter wraps round to 0.
    const int spent = static_cast<int>(GetTickCount() - start);
    if (spent >= Milliseconds)
      return true;
    // Short slices let the closing test above run often: 120 ms is waited as about 50, 50 and 20.
    WaitForEvents(static_cast<std::uint32_t>(std::min(Milliseconds - spent, 50)));
    Application->ProcessMessages();
  }
}

void TdlgMonitor::tmLightDictateTimer(TObject*)
{
  // The next question plays its phrase, which may end in a box of its own: while a box is up the
  // timer waits for the user's answer to it.
  if (Screen && Screen->ModalFormShown())
    return;
  // Offered before the checks below, so the learner can already ask for a pause while the phrase
  // is playing.
  if (acMsgPause) {
    acMsgPause->SetVisible(true);
    acMsgPause->SetEnabled(true);
  }
  // The timer is left on here and while the player runs, so a later tick tries again.
  if (ExerciseStepBusy) {
    Application->ProcessMessages();
    return;
  }
  TOrvaMediaPlayer* player = MainWindow ? MainWindow->Player() : nullptr;
  if ((player && player->Mode() == mpPlaying) || AutoNextBusy)
    return;
  // WaitForAutoNext processes messages, so other handlers can run during the wait; the flag turns
  // away a nested call. Done clears it and hides the pause button on every return.
  AutoNextBusy = true;
  struct Done {
    TdlgMonitor* mon;
    ~Done()
    {
      mon->AutoNextBusy = false;
      if (mon->acMsgPause) {
        mon->acMsgPause->SetVisible(false);
        mon->acMsgPause->SetEnabled(false);
      }
    }
  } done{this};
  // One advance per start of the timer; only the box case below switches it on again for another
  // attempt.
  tmLightDictate->SetEnabled(false);
  // The better the answer, the sooner the next question; never more than three seconds.
  const int wait = std::min(3000, 1000 * tbLightDicAutoNext->Position() + 30 * (100 - LastScore));
  if (!WaitForAutoNext(wait))
    return;
  // A box may have opened during the wait, so the test is repeated before stepping.
  if (Screen && Screen->ModalFormShown()) {
    tmLightDictate->SetEnabled(true);
    return;
  }
  // The request is taken first, so it is used up even when there is no step action.
  if (!TakePauseRequest() && acMsgStep)
    acMsgStep->Execute();
}

// Only leaves a flag for the timer, which reads it after its wait; a running wait is not cut
// short.
void TdlgMonitor::SetPauseRequest(bool Value)
{
  PauseRequested = Value;
  if (!Value)
    return;
  // The learner steps on by hand now.
  if (acMsgPause) {
    acMsgPause->SetVisible(false);
    acMsgPause->SetEnabled(false);
  }
  if (acMsgStep)
    acMsgStep->SetVisible(true);
}

// Reading clears the request, so one pause holds back one advance only.
bool TdlgMonitor::TakePauseRequest()
{
  const bool requested = PauseRequested;
  PauseRequested = false;
  return requested;
}

void TdlgMonitor::VirtualKeyPressed(TObject* Sender)
{
  auto* key = dynamic_cast<TSpeedButton*>(Sender);
  // Without an editor that can take the focus the key does nothing, not even the "#" switch.
  if (!key || !LightDictate->CanFocus())
    return;
  const AnsiString caption = UpperCase(key->Caption());
  if (caption.empty())
    return;
  // "#" switches the keyboard between capitals and small letters and is not typed itself.
  if (caption == "#") {
    VirtualKeyBoard->SetLowerCase(!VirtualKeyBoard->LowerCase);
    return;
  }
  LightDictate->SetFocus();
  PlayResourceSound(3);
  // The key reaches the typing editor as the learner's own key would, as the keyboard shows it:
  // through this program's key path, never through the system's keyboard.
  char typed = caption[0];
  // The caption was raised to capitals above, so small letters are restored here: "Q" is sent as
  // "q", while digits and signs pass unchanged.
  if (VirtualKeyBoard->LowerCase && typed >= 'A' && typed <= 'Z')
    typed = static_cast<char>(typed - 'A' + 'a');
  PostCharKey(LightDictate, typed);
}
