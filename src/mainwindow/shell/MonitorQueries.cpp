// TForm1: what the monitor reads of this window while it follows playback and records exercises.
#include "mainwindow/PlayU.h"

#include "mainwindow/display/dlgSaveCtrlState.h"
#include "platform/classes/StringList.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/media/OrvaMediaPlayer.h"

int TForm1::SelectedPlayOrderItem() const
{
  const int row = lvForPlay ? lvForPlay->ItemIndex() : -1;
  if (row < 0 || row >= static_cast<int>(PlayOrder.size()))
    return -1;
  return PlayOrder[static_cast<std::size_t>(row)];
}

unsigned char TForm1::PlayerTimeFormat()
{
  return MainPlayer ? MainPlayer->MTimeFormat() : 0;
}

int TForm1::SelectedPhraseRow() const
{
  return lvPhrases ? lvPhrases->ItemIndex() : -1;
}

void TForm1::SelectPhraseRow(int Index, bool Focus)
{
  if (!lvPhrases || Index < 0 || Index >= lvPhrases->Items()->Count())
    return;
  lvPhrases->ClearSelection();
  lvPhrases->SetItemIndex(Index);
  if (Focus)
    lvPhrases->SetItemFocused(lvPhrases->Items()->Item(Index));
  lvPhrases->Items()->Item(Index)->MakeVisible(false);
  // With the phrase list giving the play order, its row of the same phrase follows.
  if (PlayOrderView != lvPhrases || !lvForPlay)
    return;
  for (std::size_t r = 0; r < PlayOrder.size(); ++r)
    if (PlayOrder[r] == Index) {
      const int row = static_cast<int>(r);
      lvForPlay->ClearSelection();
      lvForPlay->SetItemIndex(row);
      if (Focus)
        lvForPlay->SetItemFocused(lvForPlay->Items()->Item(row));
      lvForPlay->Items()->Item(row)->MakeVisible(false);
      break;
    }
}

void TForm1::SetPhraseListTag(int Index)
{
  if (lvPhrases)
    lvPhrases->SetTag(Index);
}

TMainListView TForm1::CurrentListView() const
{
  const TWinControl* active = ActiveControl();
  if (active && active == lvVCDTrack)
    return lvkVirtualTracks;
  if (active && active == lvPhrases)
    return lvkPhrases;
  return lvkOther;
}

bool TForm1::WriteTitleFile(const AnsiString& FileName, TStringList* Header, TPlayCards* KHG,
                            TPlayCards* KHS, TPlayCards* VirtualTracks, TPlayCards* Items)
{
  return WriteTitleFile(FileName, static_cast<const TStringList*>(Header),
                        static_cast<const TPlayCards*>(KHG), static_cast<const TPlayCards*>(KHS),
                        static_cast<const TPlayCards*>(VirtualTracks),
                        static_cast<const TPlayCards*>(Items));
}

void TForm1::MonitorBoundsValue(int& Left, int& Top, int& Width, int& Height) const
{
  // Kept as left, top, right and bottom, as the display key stores them.
  Left = MonitorBounds[0];
  Top = MonitorBounds[1];
  Width = MonitorBounds[2] - MonitorBounds[0];
  Height = MonitorBounds[3] - MonitorBounds[1];
}

void TForm1::StepFontSizeChoice(bool SubText, int Step)
{
  TComboBox* box = SubText ? cbFontSizeSub : cbFontSize;
  if (!box || box->Items()->Count() == 0)
    return;
  const int last = box->Items()->Count() - 1;
  int i = box->ItemIndex() + Step;
  i = i < 0 ? 0 : (i > last ? last : i);
  if (i == box->ItemIndex())
    return;
  box->SetItemIndex(i);
  if (SubText)
    cbFontSizeSubChange(box);
  else
    cbFontSizeChange(box);
}

void TForm1::ShowDisplayStateDialog()
{
  if (dlgSaveCtrlState)
    dlgSaveCtrlState->ShowModal();
}

bool TForm1::OperationBarAtTop() const
{
  return !rgOperationBarTop || rgOperationBarTop->ItemIndex() != 1;
}

void TForm1::SetOperationBarAtTop(bool Top)
{
  if (rgOperationBarTop)
    rgOperationBarTop->SetItemIndex(Top ? 0 : 1);
}

int TForm1::MainFontSizeIndex() const
{
  return cbFontSize ? cbFontSize->ItemIndex() : -1;
}

void TForm1::SetMainFontSizeIndex(int Index)
{
  if (!cbFontSize || Index < 0 || Index >= cbFontSize->Items()->Count())
    return;
  cbFontSize->SetItemIndex(Index);
  cbFontSizeChange(cbFontSize);
}
