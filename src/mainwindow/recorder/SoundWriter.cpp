// TForm1: the sound writer's field: typing while the item repeats, stepping, splitting, the Ctrl
// keys of the player.
#include "mainwindow/PlayU.h"

#include "foundation/controls/PlayU2.h"
#include "foundation/messages/myMessages.h"
#include "mainwindow/recorder/PhrasingBar.h"
#include "platform/gfx/Colors.h"
#include "platform/sys/Clock.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/sys/Timer.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>

namespace {

// Runs the text field in which an item is transcribed while its sound repeats. Entering the field
// picks one list row, loads its text and starts play; leaving it offers unsaved text for storing
// and ends the repeat. In between, the key handler stores and steps, splits, or hands Ctrl to the
// player. The selected list row doubles as the card index, so text must be stored before the
// selection moves. Changes to the number of cards go through a shared step that resizes the list
// and rebuilds the play order.
const char* const kWriterHelp =
    "次へ[Enter]　　もどる[Shift+Enter]　　ポーズ[Ctrl左]　　先頭へ[Ctrl２度押し]　　延長[Ctrl右]"
    "\r\n\r\n"
    "分割[Alt+Enter]　　やり直し[Alt+Z]　　メモ[Alt+M]　　話者[Alt+W]　　音量[F6/F7]";
const char* const kWriterIdle = " ↓ ここに入力をはじめると自動的に再生を繰り返す";

// Two Ctrl presses closer than this restart the item.
constexpr unsigned kDoubleCtrlMs = 300;

}  // namespace

// Gives the selected row only when it is also a valid card index, else -1; callers take -1 as
// nothing to work on.
int TForm1::WriterItem()
{
  if (!Package || !lvPhrases)
    return -1;
  const int row = lvPhrases->ItemIndex();
  return row >= 0 && row < Package->Cards.Count() ? row : -1;
}

void TForm1::ShowWriterHelp(bool Focused)
{
  lbSWMessage->SetCaption(Focused ? kWriterHelp : kWriterIdle);
  // Placed after the caption is set, so that a label height that follows the text already counts:
  // the help has three lines, the idle hint one.
  lbSWMessage->SetTop(edPhraseText->Top() - lbSWMessage->Height() - 4);
  if (Focused) {
    sbSW_KeyHelp->SetLeft(edPhraseText->Left() + edPhraseText->Width() - sbSW_KeyHelp->Width());
    sbSW_KeyHelp->SetTop(lbSWMessage->Top() + lbSWMessage->Height() - sbSW_KeyHelp->Height());
  }
  sbSW_KeyHelp->SetVisible(Focused);
}

void TForm1::ColourWriterField()
{
  edPhraseText->SetColor(Active() && edPhraseText->Focused() ? clWindow : clActiveBorder);
}

void TForm1::edPhraseTextEnter(TObject*)
{
  // The two SetFocus calls below can raise this event again; the nested call returns here instead
  // of restarting play.
  TReentryGuard guard(WriterEntering);
  if (!guard)
    return;
  const int rows = lvPhrases->Items()->Count();
  if (rows > 0) {
    int row = lvPhrases->ItemIndex();
    // Clearing first leaves a single row selected afterwards. With no selection, the topmost
    // visible row is taken, or row 0.
    if (row >= 0)
      lvPhrases->ClearSelection();
    else
      row = lvPhrases->TopItem() ? lvPhrases->TopItem()->Index() : 0;
    StopPlay();
    lvPhrases->SetItemIndex(row);
    // The field starts from the item's text, so that Enter never stores an empty field over it.
    edPhraseText->SetText(Package->Cards.Item(row).MainText);
    // The item repeats without end while the text is typed.
    SetRepeatCount(10);
    // The box's index is one below the count: 10 goes with entry 9, as 1 goes with entry 0 on
    // leaving.
    cbContCnt->SetItemIndex(9);
    acPlayExecute(this);
  }
  ShowWriterHelp(true);
  if (MainPlayer && MainPlayer->IsVideo()) {
    // The video window must not keep the keys.
    SetFocus();
    edPhraseText->SetFocus();
  }
  ColourWriterField();
}

void TForm1::edPhraseTextExit(TObject*)
{
  const int c = WriterItem();
  const AnsiString text = edPhraseText->Text();
  // Asks only when the field holds more than blanks and differs from the stored text.
  if (c >= 0 && !Trim(text).empty() && text != Package->Cards.Item(c).MainText &&
      MyMessageDlg("編集中です。書き換えた内容を適用しますか？", mtCustom, mbYesNo()) == mrYes) {
    Package->Cards.SetMainText(c, text);
    RedrawWriterRow(c);
  }
  // What was not applied is let go: the field shows the item as it stays.
  if (c >= 0)
    edPhraseText->SetText(Package->Cards.Item(c).MainText);
  SetRepeatCount(1);
  cbContCnt->SetItemIndex(0);
  ShowWriterHelp(false);
  edPhraseText->SetColor(clActiveBorder);
}

void TForm1::edPhraseTextKeyPress(TObject*, char& Key)
{
  // The key-down handler has already acted on Enter and Esc; their characters must not reach the
  // field as well.
  if (Key == '\r' || Key == 0x1B)
    Key = 0;
}

void TForm1::edPhraseTextKeyDown(TObject*, WORD& Key, TShiftState Shift)
{
  const bool shift = Shift.Contains(ssShift), ctrl = Shift.Contains(ssCtrl),
             alt = Shift.Contains(ssAlt);
  switch (Key) {
  case VK_RETURN:
    Key = 0;
    if (alt && !shift && !ctrl) {
      SplitWriterItem();
      return;
    }
    // Enter with any other Ctrl or Alt combination is swallowed without effect.
    if (ctrl || alt)
      return;
    if (WriterItem() < 0)
      return;
    if (Paused)
      PauseOrResume();
    // Stored before stepping, because the store writes to the selected row and stepping moves the
    // selection.
    StoreWriterText();
    if (shift)
      acPrevExecute(this);
    else
      acNextExecute(this);
    // Asked anew, since the selected item may now be another one.
    if (WriterItem() >= 0)
      edPhraseText->SetText(Package->Cards.Item(WriterItem()).MainText);
    return;
  case VK_CONTROL:
    // VK_CONTROL stands for both keys, so the state of each side is read. With both down it counts
    // as the left one.
    if (WriterItem() >= 0)
      WriterCtrlKey(KeyIsDown(VK_RCONTROL) && !KeyIsDown(VK_LCONTROL));
    return;
  case VK_MENU:
    Key = 0;  // Alt alone must not take the keyboard into the menu
    return;
  case VK_ESCAPE:
    if (PlayControlState & (pcsPlaying | pcsPauseShown))
      StopPlay();
    Key = 0;
    return;
  default:
    return;
  }
}

// The caller has checked that an item is selected; the card index below relies on it.
void TForm1::WriterCtrlKey(bool Right)
{
  const unsigned now = GetTickCount();
  const bool twice = LastCtrlTickSet && now - LastCtrlTick < kDoubleCtrlMs;
  LastCtrlTick = now;
  LastCtrlTickSet = true;
  // The first press of the pair has already acted as a single one and may have paused the player,
  // so the pause is lifted before the replay.
  if (twice) {
    if (Paused)
      PauseOrResume();
    acPlayExecute(this);
    return;
  }
  if (!MainPlayer || MainPlayer->DeviceID() == 0)
    return;
  // Plays on from where the player stands, not from the item's start. Both the lengthening and the
  // rewind end with it.
  auto playOn = [this] {
    SetPaused(false);
    MainPlayer->SetStartPos(MainPlayer->Position());
    MainPlayer->SetNotify(true);
    MainPlayer->PlayRetry();
    Timer1->SetEnabled(true);
    acPause->SetHint("演奏を一時中止（スペースキー）");
    SetPlayControlState(511);
  };
  // Only the player's end moves; the card keeps its stored end. Each further press adds another
  // second.
  if (Right) {
    // The item sounds a second longer.
    MainPlayer->SetMEndPos(MainPlayer->OffsetPosition(MainPlayer->MEndPos(), 1000));
    playOn();
    return;
  }
  if (!Paused) {
    if (MainPlayer->Mode() == mpPlaying)
      PauseOrResume();
    return;
  }
  const int c = WriterItem();
  // The slider counts half seconds: position 3 gives 1500 ms.
  const int back = tbSWBackSec->Position() * 500;
  const int position = MainPlayer->Position();
  const int start = Package->Cards.GetStartValue(c);
  // Rewinds only if that lands later than two seconds before the item's start. With a start at 10
  // s and 3 s back, a pause at 12 s goes to 9 s, but one at 10.5 s would reach 7.5 s and simply
  // resumes.
  if (position - MainPlayer->MsToUnits(back) > start - MainPlayer->MsToUnits(2000)) {
    // Kept and set again after SkipBack, so that the item still stops at the same end.
    const TPlayCardPos end = MainPlayer->MEndPos();
    MainPlayer->SkipBack(back / 1000.0f);
    MainPlayer->SetMEndPos(end);
    playOn();
  } else {
    PauseOrResume();
  }
}

void TForm1::StoreWriterText()
{
  const int c = WriterItem();
  if (c < 0)
    return;
  // The trimmed text is both compared and stored, and an emptied field is stored as empty.
  const AnsiString text = Trim(edPhraseText->Text());
  if (text != Package->Cards.Item(c).MainText) {
    Package->Cards.SetMainText(c, text);
    RedrawWriterRow(c);
  }
}

void TForm1::RedrawWriterRow(int Index)
{
  if (Index >= 0 && Index < lvPhrases->Items()->Count())
    lvPhrases->UpdateItems(Index, Index);
}

// Target may lie within First..Last, as all texts are gathered before any is written. An empty
// text in the middle still adds its blank.
void TForm1::JoinItemTexts(int Target, int First, int Last)
{
  AnsiString main, sub;
  for (int i = First; i <= Last; ++i) {
    const TPlayCardItem item = Package->Cards.Item(i);
    main += " " + item.MainText;
    sub += " " + item.SubText;
  }
  Package->Cards.SetMainText(Target, Trim(main));
  Package->Cards.SetSubText(Target, Trim(sub));
}

// The row count is set before the redraw. All rows from From on are redrawn because their cards
// have shifted; when From equals the new count there are none.
void TForm1::WriterItemsChanged(int From)
{
  const int count = Package->Cards.Count();
  lvPhrases->Items()->SetCount(count);
  if (From < count)
    lvPhrases->UpdateItems(std::max(0, From), count - 1);
  RebuildPlayOrder();
}

void TForm1::DeleteItemRange(int First, int Last)
{
  if (First > Last)
    return;
  // Deleted from the end, so that the indices still to come stay valid.
  for (int i = Last; i >= First; --i)
    Package->Cards.Delete(i);
  WriterItemsChanged(First);
}

void TForm1::InsertItemAt(const TPlayCardItem& Item, int Index)
{
  Package->Cards.InsertRec(Index, Item);
  WriterItemsChanged(Index);
}

// Cuts at the player's position: item c ends there, and what follows goes to a new item or to a
// neighbour, depending on how much is left.
void TForm1::SplitWriterItem()
{
  const int c = WriterItem();
  if (c < 0 || !MainPlayer || MainPlayer->DeviceID() == 0)
    return;
  TUndoPlayCardList& cards = Package->Cards;
  const int v = MainPlayer->Position();
  const TPlayCardPos p = MakePos(cards.GetStartTrack(c), v);
  // After a rewind the player may stand at or before the item's start: a point there would cut
  // nothing of this item and swallow the ones after it.
  if (v <= cards.GetStartValue(c)) {
    MessageBeep();
    return;
  }
  edPhraseText->SetText(Trim(edPhraseText->Text()));
  // The typed text and the cut form one undo step; the handler below closes the group on failure
  // too.
  cards.BeginGroupUndo("分割");
  try {
    StoreWriterText();
    const int n = cards.Count();
    int i = n - 1;
    // Play may have run past item c, so the item holding the position is searched for. With starts
    // 0, 10 and 20, c = 0 and v = 20, i is 1; past the last start it is the last item.
    for (int k = c; k < n - 1; ++k)
      if (cards.GetStartValue(k) < v && v <= cards.GetStartValue(k + 1)) {
        i = k;
        break;
      }
    // The remainder and the item's copy are taken before SetEndPos below, which would change both
    // when i is c.
    const int rest = cards.GetEndValue(i) - v;
    const bool last = i == n - 1;
    TPlayCardItem item = cards.Item(i);
    item.StartPos = p;
    item.MainText.clear();
    item.SubText.clear();
    item.Picture.clear();
    item.DataText.clear();
    if (rest < 0 && last)
      item.EndPos = MakePos(cards.GetStartTrack(c), MainPlayer->Length());
    cards.SetEndPos(c, p);
    const int three = MainPlayer->MsToUnits(3000);
    const int two = MainPlayer->MsToUnits(2000);
    // For an item from 10 to 20 s, a cut at 14 s leaves 6 s and makes a new empty item. A cut at
    // 18 s leaves under three seconds, so the next item starts at 18 s instead, unless there is
    // none.
    if (i == c) {
      if (rest >= three || last)
        InsertItemAt(item, c + 1);
      else
        cards.SetStartPos(c + 1, p);
    } else if (rest >= two) {
      // Texts are joined before the deletion that removes their items. With c = 2 and i = 4, item
      // 2 takes the texts of 2 and 3, and item 3 goes.
      JoinItemTexts(c, c, i - 1);
      cards.SetStartPos(i, p);
      DeleteItemRange(c + 1, i - 1);
    } else if (!last) {
      cards.SetStartPos(i + 1, p);
      // With nothing left of item i its text goes to c; otherwise its text goes to the front of
      // the next item's.
      if (rest < 1) {
        JoinItemTexts(c, c, i);
      } else {
        JoinItemTexts(c, c, i - 1);
        JoinItemTexts(i + 1, i, i + 1);
      }
      DeleteItemRange(c + 1, i);
    } else {
      // The new item carries the last item's end and text; the last item itself stays.
      JoinItemTexts(c, c, i - 1);
      item.EndPos = cards.Item(i).EndPos;
      item.MainText = cards.Item(i).MainText;
      InsertItemAt(item, i + 1);
      DeleteItemRange(c + 1, i - 1);
    }
  } catch (...) {
    cards.EndGroupUndo();
    WriterItemsChanged(c);
    throw;
  }
  cards.EndGroupUndo();
  WriterItemsChanged(c);
  lvPhrases->SetItemIndex(c);
  edPhraseText->SetText(cards.Item(c).MainText);
  PhrasingBar->Redraw();
  if (Paused)
    PauseOrResume();
  acPlayExecute(this);
}
