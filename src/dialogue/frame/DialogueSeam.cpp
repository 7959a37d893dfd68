// TfrmDiaologue: what the callers set before showing the window and read afterwards.
#include "dialogue/dlgMask.h"

#include "platform/classes/StringList.h"
#include "platform/sys/Timer.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/media/WavePanel.h"
#include "titledata/phrases/PlayCardList.h"

// Passes callers' values into fields and page controls that the kind's set-up, show and activation
// steps work from, and hands results back. The page controls exist once the constructor has run,
// but the memo and the wave panel come only with FormCreate. Nearly every call takes effect at
// once, so where two set the same border, icons or bounds, the later one wins.
void TfrmDiaologue::SetFullScreen(bool BorderIcons)
{
  SetBorderStyle(bsToolWindow);
  TBorderIcons icons = TBorderIcons::None();
  if (BorderIcons)
    icons << biSystemMenu << biMinimize;
  SetBorderIcons(icons);
  SetBounds(0, 0, Screen->Width(), Screen->Height());
}

void TfrmDiaologue::SetCards(TPlayCards* Cards)
{
  Phrases = Cards;
}

void TfrmDiaologue::SetPackage(TPlayPackage* Pkg)
{
  Package = Pkg;
}

void TfrmDiaologue::SetBackupPackage(TPlayPackage* Pkg)
{
  BackupPackage = Pkg;
}

void TfrmDiaologue::SetMaximizeBox()
{
  // Adds to the icons already set; a later SetFullScreen would drop it, since that starts from an
  // empty set.
  SetBorderIcons(BorderIcons() << biMaximize);
}

void TfrmDiaologue::SetTexts(const AnsiString& Main, const AnsiString& Sub)
{
  // Here Main is the text parameter, which hides the main window's field.
  PracticeText = Main;
  PracticeSubText = Sub;
}

// FormShow centres the window again, so Left and Top last through showing only for dkTrapping and
// dkHojuwWrite.
void TfrmDiaologue::SetBounds(int Left, int Top, int Width, int Height)
{
  TForm::SetBounds(Left, Top, Width, Height);
}

void TfrmDiaologue::GetBounds(int& Left, int& Top, int& Width, int& Height) const
{
  Left = this->Left();
  Top = this->Top();
  Width = this->Width();
  Height = this->Height();
}

void TfrmDiaologue::SetSelectedTitles(const TStringList& Files)
{
  SelectedTitleList = std::make_unique<TStringList>();
  SelectedTitleList->Assign(Files);
}

int TfrmDiaologue::GatherSortCount() const
{
  return rgGatherCardSort->Items()->Count();
}

void TfrmDiaologue::SetGatherSort(int Index)
{
  rgGatherCardSort->SetItemIndex(Index);
}

int TfrmDiaologue::GatherSort() const
{
  return rgGatherCardSort->ItemIndex();
}

void TfrmDiaologue::SetSizeable()
{
  SetBorderStyle(bsSizeable);
}

void TfrmDiaologue::SetWordList(const TStringList& Words)
{
  MessageMemo->SetText(Words.Text());
}

void TfrmDiaologue::GatherAndConfirm()
{
  // The word book's gathering: the window is never shown.
  acGatherCard->Execute();
  // Looked at only after the gathering has returned; if disabled, nothing is confirmed and the
  // caller gets no sign.
  if (acGatherCardOK->Enabled())
    acGatherCardOK->Execute();
}

// The window keeps ownership: FormDestroy deletes the list, so use it before then and allow for
// null.
const TPlayCards* TfrmDiaologue::GatheredCards() const
{
  return GatheredCardList;
}

TWinControl* TfrmDiaologue::PictureHost()
{
  return pnDlgImage;
}

void TfrmDiaologue::ShowImageButton(bool Visible)
{
  sbShowImage->SetVisible(Visible);
}

void TfrmDiaologue::SetSelectionPlayer(TOrvaMediaPlayer* Player)
{
  // Replaces the main window's player that FormCreate attached.
  SelWavePlayer->SetAttachedPlayer(Player);
}

void TfrmDiaologue::SetSelStart(int Pos)
{
  SelStart = Pos;
}

void TfrmDiaologue::SetSelEnd(int Pos)
{
  SelEnd = Pos;
}

bool TfrmDiaologue::MeasuresReading() const
{
  // The timer also serves the trapping page, so its running alone proves nothing; FormHide clears
  // both.
  return ReadingMeasurement && tmKaruta->Enabled();
}

void TfrmDiaologue::SetKarutaCounter(const AnsiString& Text)
{
  lbKaruta->SetCaption(Text);
}

bool TfrmDiaologue::IsActiveForm() const
{
  return Screen->ActiveForm() == this;
}
