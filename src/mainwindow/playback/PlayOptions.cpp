// TForm1: the play options that shape playing: the repeat counter, the interval between showing
// and sounding, the timed pause that walks the monitor's caret, widening an item to its
// neighbours and the comment order of the sub text.
#include "mainwindow/PlayU.h"

#include "foundation/pictures/TitlePictures.h"
#include "platform/sys/Application.h"

#include "foundation/controls/PlayU2.h"
#include "foundation/data/Consts.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Clock.h"
#include "platform/text/Numbers.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMonitor.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFModes.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>
#include <cstdint>

// The setters store a play option in the form and carry what it changes to the controls and to the
// monitor, which may be null and is tested before use. SetPlayInterval ends in
// UpdatePlayOptionsLabel, which reads the combo boxes rather than the stored fields, so the combos
// must be right by then. WaitWithCaretWalk keeps the messages flowing while it waits, so other
// handlers can run and cancel it. GetWideningToNeighbours builds on FindNeighbourItem; both
// compare positions in the player's units and take milliseconds only at their edges.
void TForm1::SetRepeatCounter(int N)
{
  // Once at 9 or more it never falls: the endless repeat.
  RepeatsLeft = N < 9 ? N : N + 1;
  // The text goes by the combo's row, not by N: row 0 or no row shows nothing, rows 1 to 8 the
  // number left, later rows the endless sign.
  const int index = cbContCnt->ItemIndex();
  const AnsiString text = index > 8 ? AnsiString("∞") : index > 0 ? IntToStr(RepeatsLeft) : "";
  pnContCnter->SetCaption(text);
  if (Monitor)
    Monitor->SetRepeatCounterText(text);
}

void TForm1::SetPlayInterval(int Ms)
{
  PlayInterval = Ms;
  // Each row keeps its milliseconds as an integer in its object slot. If no row matches, the
  // selection stays as it was.
  for (int i = 0; i < cbPlayInterval->Items()->Count(); ++i)
    if (static_cast<int>(reinterpret_cast<std::intptr_t>(cbPlayInterval->Items()->Objects(i))) ==
        Ms) {
      cbPlayInterval->SetItemIndex(i);
      break;
    }
  UpdatePlayOptionsLabel();
}

void TForm1::SetMuteOpen(bool Value)
{
  MuteOpen = Value;
  if (sbMuteOpen) {
    sbMuteOpen->SetDown(Value);
    ShowListPicture(sbMuteOpen, ilTitles, Value ? 64 : 8, false);
  }
}

void TForm1::SetSkipPercent(int Percent)
{
  SkipPercent = Percent;
}

// Returns true when the time has run out and false when WaitCancelled was set meanwhile. The wait
// is cut to 10 seconds. A negative Len means the whole main text shown; a negative Ms only places
// the caret.
bool TForm1::WaitWithCaretWalk(int Ms, int Start, int Len)
{
  WaitCancelled = false;
  const unsigned t0 = GetTickCount();
  const int limit = std::min(Ms, 10000);
  if (Len < 0)
    Len = Monitor ? static_cast<int>(Monitor->ShownMainText().size()) : 0;
  if (Monitor)
    Monitor->SetMainTextCaret(Start);
  if (limit < 0)
    return true;
  for (;;) {
    // Unsigned subtraction keeps the difference right when the tick count wraps to 0.
    const int elapsed = static_cast<int>(GetTickCount() - t0);
    if (elapsed >= limit)
      return true;
    // With Len 40 and a limit of 2000, the caret stands at Start + 10 after 500 ms. The product is
    // 64 bits wide so that it cannot overflow; a limit of 0 has already returned above, so nothing
    // divides by it.
    if (Monitor)
      Monitor->SetMainTextCaret(Start +
                                static_cast<int>(static_cast<std::int64_t>(Len) * elapsed / limit));
    if (WaitCancelled)
      return false;
    // Slices of at most 50 ms keep the caret moving and notice a cancel soon; the last one is
    // shorter so as not to overrun the limit.
    WaitForEvents(static_cast<unsigned>(std::min(limit - elapsed, 50)));
    Application->ProcessMessages();
  }
}

void TForm1::UpdatePlayOptionsLabel()
{
  if (!Monitor)
    return;
  if (Monitor->ShowsPlayOptions()) {
    Monitor->SetOptionsLabel("時差");
    return;
  }
  AnsiString text = "ツール";
  if (cbPlayInterval->ItemIndex() > 0)
    text += "\r\n再生時差 " + cbPlayInterval->Items()->Strings(cbPlayInterval->ItemIndex()) + " 秒";
  if (cbContCnt->ItemIndex() > 0)
    text += "\r\n繰り返し " + cbContCnt->Items()->Strings(cbContCnt->ItemIndex()) + " 回";
  Monitor->SetOptionsLabel(text);
}

void TForm1::StorePackCount(int N)
{
  if (N == StoredPackCount)
    return;
  StoredPackCount = N;
  SetPackCount(N);
  // The open title keeps it as its own default; 1, the default of every title, is no line. The
  // header in memory takes it too: the saves that write the title from it keep it then.
  if (Package && (DataState & dstTitleOpen)) {
    TitlePackCount = N;
    if (N == 1)
      Package->DeleteHeaderValue("SPackCnt");
    else
      Package->SetHeaderValue("SPackCnt", IntToStr(N));
  }
  if (!TitleFileName.empty() && FileExists(TitleFileName))
    SetDataFileValue("SPackCnt", IntToStr(N), "1", TitleFileName);
  if (btSPackCnt)
    btSPackCnt->SetEnabled(false);
}

void TForm1::SetExtendSeconds(int Choice)
{
  ExtendSeconds = Choice;
  if (Monitor)
    Monitor->SetWideningMark(Choice != 0);
  if (Choice != 0)
    RememberWidenedItem();
}

void TForm1::RememberWidenedItem()
{
  WidenedItemIndex = lvPhrases->ItemIndex();
}

// Walks from Index, backwards for a distance of 0 or less and forwards otherwise, and returns the
// farthest item reached, or -1. The walk ends at the first item on another track or out of reach,
// so nothing beyond a gap is found.
int TForm1::FindNeighbourItem(int Index, int DistanceMs)
{
  if (!MainPlayer || Index < 0 || Index >= Package->Cards.Count())
    return -1;
  const TPlayCardItem given = Package->Cards.Item(Index);
  const int track = Package->Cards.GetStartTrack(Index);
  const int units = MainPlayer->MsToUnitsOf(DistanceMs, track);
  int found = -1;
  if (DistanceMs <= 0) {
    for (int j = Index - 1; j >= 0; --j) {
      if (Package->Cards.GetStartTrack(j) != track ||
          Package->Cards.GetEndValue(j) < Package->Cards.GetStartValue(Index) + units)
        break;
      found = j;
    }
  } else {
    const int last = std::min(Package->Cards.Count(), lvPhrases->Items()->Count()) - 1;
    for (int j = Index + 1; j < last; ++j) {
      if (Package->Cards.GetStartTrack(j) != track ||
          Package->Cards.GetStartValue(j) > Package->Cards.GetEndValue(Index) + units)
        break;
      found = j;
    }
  }
  (void)given;
  return found;
}

// Stretches the distance to take in the whole neighbour. For an item starting at 10 s and a
// distance of -2000, a neighbour from 5 s to 9 s is in reach, and the result is -5000.
int TForm1::GetWideningToNeighbours(int Index, int DistanceMs, bool UseNeighbours)
{
  if (!UseNeighbours)
    return DistanceMs;
  const int j = FindNeighbourItem(Index, DistanceMs);
  if (j < 0 || Package->Cards.Item(j).MainText.empty())
    return DistanceMs;
  const int track = Package->Cards.GetStartTrack(Index);
  const int units = DistanceMs <= 0
                        ? Package->Cards.GetStartValue(j) - Package->Cards.GetStartValue(Index)
                        : Package->Cards.GetEndValue(j) - Package->Cards.GetEndValue(Index);
  // MainPlayer needs no test here: FindNeighbourItem gives -1 without it.
  return MainPlayer->UnitsToMs(units, track);
}

void TForm1::SetEESOrder(const AnsiString& Order)
{
  // An empty order means "JE" but is compared before it is replaced, so it goes on to the redraw
  // even when "JE" is already set.
  if (Order == EESOrder)
    return;
  EESOrder = Order.empty() ? AnsiString("JE") : Order;
  if (UsingMode == 1 && Monitor) {
    const int row = lvPhrases->ItemIndex();
    if (row >= 0 && row < Package->Cards.Count())
      Monitor->ShowSubText(ComposeSubText(Package->Cards.Item(row), EESOrder));
  }
}

// Gives null for an order that is none of the four.
TAction* TForm1::EESOrderAction(const AnsiString& Order)
{
  return Order == "E"    ? acEES_E
         : Order == "EJ" ? acEES_EJ
         : Order == "J"  ? acEES_J
         : Order == "JE" ? acEES_JE
                         : nullptr;
}

void TForm1::PlayItemFromMenu(TObject* Sender)
{
  SetRandomPlay(false);
  SetPlaySource(2);
  if (Monitor)
    Monitor->SetPlayMode(10);
  const TMenuItem* item = dynamic_cast<TMenuItem*>(Sender);
  // The entry's Tag picks the item. Any other sender still switches the source and mode, but
  // starts nothing.
  if (item)
    PlayListViewItem(lvPhrases, item->Tag());
}

void TForm1::SetCurrentMediaNo(int N)
{
  CurrentMediaNo = N;
  if (Monitor)
    Monitor->SetSoundControlsEnabled(N > 0);
}
