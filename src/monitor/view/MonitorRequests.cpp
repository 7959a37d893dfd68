// TdlgMonitor: the main window's requests that the monitor answers with its own actions and
// controls: playing from the top, the page, the virtual tracks and the replay; the text sizes and
// faces; the tempo and auto-pause buttons; the picture's slide-in; the learner and the review
// settings of the exercises.
#include "monitor/dlgMonitorU.h"

#include "titledata/media/OrvaVideoPlayer.h"

#include "foundation/controls/LightDictate.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/pictures/ExtraImage.h"
#include "foundation/pictures/ImageField.h"
#include "foundation/text/CharSet.h"
#include "platform/gfx/Font.h"
#include "platform/text/Format.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Grids.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"

#include <algorithm>

namespace {

void Execute(TAction* Action)
{
  if (Action)
    Action->Execute();
}

// A rich edit takes the size for the whole of its text; its selection stays and its
// selection-change event does not fire meanwhile.
void ApplySizeToAllText(TRichEdit* Edit, int Size)
{
  if (!Edit)
    return;
  Edit->Font()->SetSize(Size);
  TNotifyEvent changed = Edit->OnSelectionChange;
  Edit->OnSelectionChange = nullptr;
  const int start = Edit->SelStart();
  const int length = Edit->SelLength();
  Edit->SelectAll();
  Edit->SelAttributes()->SetSize(Size);
  Edit->SetSelStart(start);
  Edit->SetSelLength(length);
  Edit->OnSelectionChange = changed;
}

// The same for a whole font (face, size, colour and style).
void ApplyFontToAllText(TRichEdit* Edit, const TFont& Font)
{
  if (!Edit)
    return;
  Edit->Font()->Assign(Font);
  TNotifyEvent changed = Edit->OnSelectionChange;
  Edit->OnSelectionChange = nullptr;
  const int start = Edit->SelStart();
  const int length = Edit->SelLength();
  Edit->SelectAll();
  Edit->SelAttributes()->SetName(Font.Name());
  Edit->SelAttributes()->SetCharset(Font.Charset());
  Edit->SelAttributes()->SetSize(Font.Size());
  Edit->SelAttributes()->SetColor(Font.Color());
  Edit->SelAttributes()->SetStyle(Font.Style());
  Edit->SetSelStart(start);
  Edit->SetSelLength(length);
  Edit->OnSelectionChange = changed;
}

const char* const kTempoNames[] = {"ゆっくり", "ふつう", "はやい", "なめらか",
                                   "とまる",   "あわせる", "とばす"};

}  // namespace

// ---- playing

void TdlgMonitor::PlayTop()
{
  Execute(acPlayTop);
}

void TdlgMonitor::PlayThisPage()
{
  Execute(acPlayThisPage);
}

void TdlgMonitor::PlayVirtualTracks()
{
  // One track after another: what the monitor's "連続演奏" does.
  PlayVirtualTracks(3);
}

void TdlgMonitor::Replay()
{
  Execute(acReplay);
}

void TdlgMonitor::RefreshItemCounter()
{
  ShowPlayCounter();
}

// ---- the tempo and auto-pause buttons

void TdlgMonitor::SetTempo(int Tempo)
{
  if (Tempo < 0 || Tempo > 6)
    return;
  TSpeedButton* pressed[] = {sbPISlow, sbPINormal, sbPIRapid, sbPIOff,
                             sbPIPause, sbPIVariable, sbPIRapid};
  for (TSpeedButton* b : {sbPISlow, sbPINormal, sbPIRapid, sbPIOff, sbPIPause, sbPIVariable})
    if (b)
      b->SetDown(b == pressed[Tempo]);
  if (lbTempo)
    lbTempo->SetCaption(AnsiString("テンポ／") + kTempoNames[Tempo]);
  // The caret walks at the new tempo from the next step on.
  FollowSoon();
}

void TdlgMonitor::SetAutoPause(bool Value)
{
  if (sbAutoPause) {
    sbAutoPause->SetDown(Value);
    sbAutoPause->SetHint(Value ? Format("オートポーズ（%S ⇒ %S）", {"有効", "無効"})
                               : Format("オートポーズ（%S ⇒ %S）", {"無効", "有効"}));
  }
  if (sbNobashi)
    sbNobashi->SetVisible(Value);
}

// ---- the texts' sizes and faces

void TdlgMonitor::SetMainFontSize(int Size)
{
  ApplySizeToAllText(MainEdit, Size);
  ApplySizeToAllText(AnswerEdit, Size);
  ApplySizeToAllText(LightDictate, Size);
  if (sboxKarutatori)
    sboxKarutatori->Font()->SetSize(Size);
}

void TdlgMonitor::SetSubFontSize(int Size)
{
  ApplySizeToAllText(SubEdit, Size);
  const int answerSize = std::min(Size, 24);
  if (pnDicSubEdit)
    pnDicSubEdit->Font()->SetSize(answerSize);
  ApplySizeToAllText(AnswerSubEdit, answerSize);
}

void TdlgMonitor::SetMainFontName(const AnsiString& Name, int Charset)
{
  for (TRichEdit* edit : {static_cast<TRichEdit*>(MainEdit), static_cast<TRichEdit*>(AnswerEdit),
                          static_cast<TRichEdit*>(LightDictate)}) {
    if (!edit)
      continue;
    edit->Font()->SetName(Name);
    edit->Font()->SetCharset(static_cast<TFontCharset>(Charset));
  }
}

void TdlgMonitor::SetSubFontName(const AnsiString& Name)
{
  if (SubEdit)
    SubEdit->Font()->SetName(Name);
}

void TdlgMonitor::SetGridFont(const AnsiString& Name, int Size)
{
  // An empty name keeps the face, a size of 0 the size.
  if (!StringGrid1)
    return;
  if (!Name.empty())
    StringGrid1->Font()->SetName(Name);
  if (Size > 0)
    StringGrid1->Font()->SetSize(Size);
  if (mmGrid)
    mmGrid->Font()->Assign(*StringGrid1->Font());
}

void TdlgMonitor::MainFontBigger()
{
  Execute(acFontBig);
}

void TdlgMonitor::MainFontSmaller()
{
  Execute(acFontSmall);
}

TControl* TdlgMonitor::FontBox(const AnsiString& Box) const
{
  if (Box == "Form")
    return const_cast<TdlgMonitor*>(this);
  if (Box == "MainEdit")
    return MainEdit;
  if (Box == "AnswerEdit")
    return AnswerEdit;
  if (Box == "LightDictate")
    return LightDictate;
  if (Box == "SubEdit")
    return SubEdit;
  return nullptr;
}

void TdlgMonitor::SetBoxFont(const AnsiString& Box, const TFont& Font)
{
  TControl* box = FontBox(Box);
  if (auto* edit = dynamic_cast<TRichEdit*>(box))
    ApplyFontToAllText(edit, Font);
  else if (box)
    box->Font()->Assign(Font);
}

void TdlgMonitor::GetBoxFont(const AnsiString& Box, TFont& Font) const
{
  if (TControl* box = FontBox(Box))
    Font.Assign(*box->Font());
}

bool TdlgMonitor::MainEditFocused() const
{
  return MainEdit && MainEdit->Focused();
}

void TdlgMonitor::ScrollMainTextToCaret()
{
  if (MainEdit)
    MainEdit->ScrollToCaret();
}

void TdlgMonitor::ScrollAnswerToCaret()
{
  if (AnswerEdit)
    AnswerEdit->ScrollToCaret();
}

// ---- the picture

void TdlgMonitor::SetPictureSlider(bool Value)
{
  if (PictureField)
    PictureField->SetSlider(Value);
}

void TdlgMonitor::SetSliderSettings(int Type, int Dir, int Tempo)
{
  if (!PictureField)
    return;
  PictureField->SetSliderType(static_cast<TSliderType>(std::clamp(Type, 0, 7)));
  PictureField->SetSliderDir(static_cast<TSliderDir>(std::clamp(Dir, 0, 5)));
  PictureField->SetSliderTempo(static_cast<TSliderTempo>(std::clamp(Tempo, 0, 4)));
}

void TdlgMonitor::ShowPictureField(bool Value)
{
  if (!PictureField)
    return;
  if (Value) {
    PictureField->SetVisible(true);
    if (PictureField->Parent() == pnDicImage) {
      // In front of the video only: the score, the options and the settings of the dictation
      // page stay in front of the picture.
      PictureField->SendToBack();
      if (VideoPanel && VideoPanel->Parent() == pnDicImage)
        VideoPanel->SendToBack();
    } else {
      PictureField->BringToFront();
    }
  } else if (VideoPanel && VideoPanel->Parent()) {
    // The video panel takes the picture's place when the player holds a video, in the monitor
    // or beside the answer on the dictation page.
    pnImageResize(VideoPanel->Parent());
  }
}

// ---- the learner and the exercises' review settings

void TdlgMonitor::SetLearner(const AnsiString& Name)
{
  if (lbDicUser)
    lbDicUser->SetCaption(">" + Name);
}

// ---- the typing control

const TCharSet* TdlgMonitor::TypedChars() const
{
  return LightDictate ? &LightDictate->AcceptedChars : nullptr;
}

void TdlgMonitor::SetTypedChars(const AnsiString& Chars)
{
  if (LightDictate)
    LightDictate->AcceptedChars = TCharSet(Chars.c_str());
}

int TdlgMonitor::HeadLetters() const
{
  return LightDictate ? LightDictate->HeadLength : 0;
}

void TdlgMonitor::SetHeadLetters(int Count)
{
  if (LightDictate)
    LightDictate->HeadLength = Count;
}

int TdlgMonitor::HintLetters() const
{
  return LightDictate ? LightDictate->HintLength : 0;
}

void TdlgMonitor::SetHintLetters(int Count)
{
  if (LightDictate)
    LightDictate->HintLength = Count;
}

void TdlgMonitor::SetShowUnderbars(bool Value)
{
  if (LightDictate)
    LightDictate->ShowUnderBars = Value;
}

void TdlgMonitor::SetWormEaten(bool Value)
{
  if (LightDictate)
    LightDictate->WormEaten = Value;
}

bool TdlgMonitor::UnderbarsChecked() const
{
  return cbLightDicUnderBar && cbLightDicUnderBar->Checked();
}

void TdlgMonitor::FocusAnswerEdit()
{
  if (AnswerEdit && AnswerEdit->CanFocus())
    AnswerEdit->SetFocus();
}

void TdlgMonitor::FocusTypingControl()
{
  if (LightDictate && LightDictate->CanFocus())
    LightDictate->SetFocus();
}

bool TdlgMonitor::ButtonPanelShown() const
{
  return pnBtnMonitor && pnBtnMonitor->Visible();
}
