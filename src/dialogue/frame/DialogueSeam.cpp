// TfrmDiaologue: what the callers set before showing the window and read afterwards, for the
// kinds whose pages are not here yet as much as for those that are.
#include "dialogue/dlgMask.h"

#include "platform/classes/StringList.h"
#include "platform/sys/Timer.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/media/WavePanel.h"
#include "titledata/phrases/PlayCardList.h"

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
  SetBorderIcons(BorderIcons() << biMaximize);
}

void TfrmDiaologue::SetTexts(const AnsiString& Main, const AnsiString& Sub)
{
  PracticeText = Main;
  PracticeSubText = Sub;
}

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

void TfrmDiaologue::SetSelectedTitles(const TStringList&) {}

int TfrmDiaologue::GatherSortCount() const
{
  return 1;
}

void TfrmDiaologue::SetGatherSort(int) {}

int TfrmDiaologue::GatherSort() const
{
  return 0;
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
  // Gathering comes with the word cards: nothing is gathered yet.
}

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
