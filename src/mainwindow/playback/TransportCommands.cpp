// TForm1: the transport commands: play, play the selection, next and previous, the skips, the
// keys of the main window and the position timer.
#include "mainwindow/PlayU.h"
#include "titledata/learners/HistoryFileModes.h"
#include "platform/sys/Application.h"
#include "platform/sys/Random.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"

#include "foundation/data/Consts.h"
#include "foundation/text/Strings.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/MediaTypes.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Timer.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMonitor.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFTime.h"
#include "titledata/title/PlayPackage.h"

#include <cstdio>
#include <cstdlib>

// Turns the play, step, skip and key commands into calls on the main player and keeps the position
// display current while it runs. A play of phrases goes through acPlayLVExecute, which fills
// PlayOrder with list rows, sizes lvForPlay to match and hands over to mpPlayList. Next and
// previous move the selection in the view that belongs to PlaySource and then call PlayCurrent.
// PlayRange sets the player on a range and enables Timer1, which switches itself off once the
// player neither plays nor records.
void TForm1::acPlayExecute(TObject*)
{
  if (CheckSystemResources(10))
    return;
  // Kept so that both the normal end and the exception path can put back the user's own setting
  // after a silent start.
  const bool muted = Muted;
  if (KeyIsDown(VK_SHIFT) || MuteOpen || Muted)
    SetMute(true);
  // MuteOpen is used up by one play; the next one sounds again unless it is set anew.
  SetMuteOpen(false);
  SetRepeatCounter(RepeatCount - 1);
  if (UsingMode == 0)
    SetUsingMode(1);
  try {
    // Source 2 needs a play order built first. A source outside 1 to 5 starts nothing here.
    if (PlaySource == 1 || (PlaySource >= 3 && PlaySource <= 5))
      PlayCurrent();
    else if (PlaySource == 2)
      acPlayLVExecute(this);
  } catch (...) {
    SetMute(muted);
    throw;
  }
  // The silence applies to the first entry's start only.
  SetMute(muted);
}

// Null for a source without a list of its own, so callers test the result before moving a
// selection.
TListView* TForm1::ViewOfPlaySource()
{
  switch (PlaySource) {
  case 1:
  case 3:
    return lvCDTrack;
  case 2:
    return lvPhrases;
  case 4:
    return lvVCDTrack;
  case 5:
    return lvForPlay;
  default:
    return nullptr;
  }
}

void TForm1::acPlayLVExecute(TObject*)
{
  if (CheckSystemResources(10))
    return;
  TListView* view = nullptr;
  TPlayCards* list = nullptr;
  switch (PlaySource) {
  case 1:
  case 3:
    view = lvCDTrack;
    list = CDTracks;
    break;
  case 2:
    view = lvPhrases;
    list = &Package->Cards;
    break;
  case 4:
    view = lvVCDTrack;
    list = &Package->VirtualTracks;
    break;
  case 6:
  case 9:
    view = lvTemp;
    // The card list must be picked before the next line overwrites PlaySource with 5, or 6 and 9
    // could no longer be told apart.
    list = PlaySource == 6 ? &Package->KHSCards : &Package->KHGCards;
    SetPlaySource(5);
    break;
  default:
    ActiveList = nullptr;
    return;
  }
  PlayOrderView = view;
  ActiveList = list;
  const int rows = view->Items()->Count();
  if (rows == 0)
    return;
  if (view->SelCount() == 0)
    view->SetItemIndex(0);
  if (view == lvForPlay) {
    mpPlayList();
    return;
  }

  PlayOrder.clear();
  int startRow = 0;
  const int selectedRow = view->ItemIndex();
  // PlayOrder holds row numbers that also index the card list, so a row beyond the list's end is
  // refused before its card is read. CD tracks are not filtered by mode.
  auto usable = [&](int i) {
    if (list == CDTracks)
      return true;
    return i < list->Count() && IsItemUsableForMode(UsingMode, list->Item(i));
  };
  if (UsingMode == 74) {
    for (int i = 0; i < rows; ++i)
      PlayOrder.push_back(i);
  } else if (view->SelCount() < 2) {
    // With fewer than two rows selected the whole list is queued and the selected row merely sets
    // the start. startRow counts places in PlayOrder, not view rows: of rows 0 to 4 with row 1
    // unusable and row 3 selected, the order is 0, 2, 3, 4 and startRow is 2. If the selected row
    // is itself unusable, play starts at 0.
    for (int i = 0; i < rows; ++i) {
      if (!usable(i))
        continue;
      if (i == selectedRow)
        startRow = static_cast<int>(PlayOrder.size());
      PlayOrder.push_back(i);
    }
  } else {
    for (int i = 0; i < rows; ++i)
      if (view->Items()->Item(i)->Selected() && usable(i))
        PlayOrder.push_back(i);
  }
  // Row p of lvForPlay stands for PlayOrder[p], so the two must have the same length before a row
  // is selected below.
  lvForPlay->Items()->SetCount(static_cast<int>(PlayOrder.size()));
  if (RandomPlay) {
    const int pack = PackCount < 1 ? 1 : PackCount;
    const int blocks = static_cast<int>(PlayOrder.size()) / pack;
    // Shuffles whole blocks of PackCount entries, from the last block down, so entries of one pack
    // stay together and in order. Ten entries with a pack of 3 give three blocks; the tenth entry
    // belongs to none and stays last.
    for (int k = blocks - 1; k >= 1; --k) {
      const int j = Random(k + 1);
      if (j != k)
        for (int e = 0; e < pack; ++e)
          std::swap(PlayOrder[static_cast<std::size_t>(k * pack + e)],
                    PlayOrder[static_cast<std::size_t>(j * pack + e)]);
    }
    SetPlaySource(5);
    startRow = 0;
  }
  if (PlayOrder.empty())
    return;
  lvForPlay->SetItemIndex(startRow);
  if (UsingMode == 74) {
    lvForPlay->SetItemIndex(0);
  } else if (IsHistoryFileMode(UsingMode) && Monitor) {
    // A continued exercise asks only what is left: the entries already answered well enough go
    // to the front in their order, and it starts at the first one to ask.
    std::vector<int> answered, toAsk;
    // The check takes a place in the order, not a card number, so PlayOrder stays untouched until
    // the loop is done. If places 1 and 3 of the order 4, 7, 9, 12 are still to be asked, the
    // result is 4, 9, 7, 12 and play starts at place 2.
    for (int p = 0; p < static_cast<int>(PlayOrder.size()); ++p)
      (Monitor->CheckDictateCondition(p) ? toAsk : answered)
          .push_back(PlayOrder[static_cast<std::size_t>(p)]);
    if (toAsk.empty()) {
      Monitor->ReportAllAnswered();
      SetUsingMode(1);
      Monitor->RestoreViewState();
      return;
    }
    PlayOrder = answered;
    PlayOrder.insert(PlayOrder.end(), toAsk.begin(), toAsk.end());
    lvForPlay->SetItemIndex(static_cast<int>(answered.size()));
  }
  if (PlaySource >= 1 && PlaySource <= 5)
    mpPlayList();
}

// Direction 2 steps back and 3 steps forward. True means that a row was newly selected; callers
// start a play only then.
bool TForm1::MoveListSelection(TListView* View, int Direction)
{
  bool moved = false;
  try {
    const int rows = View->Items()->Count();
    if (rows >= 2) {
      const int r = View->ItemIndex();
      // With no row selected, either direction selects the first row, and that counts as a move.
      if (r < 0) {
        View->SetItemIndex(0);
        View->SetItemFocused(View->Items()->Item(0));
        moved = true;
      } else {
        // Clamping makes the target equal the current row at either end, which is how the end is
        // noticed: with 5 rows, stepping on from row 4 gives min(5, 4) = 4, so nothing moves.
        const int target = Direction == 2 ? std::max(r - 1, 0) : std::min(r + 1, rows - 1);
        if (target != r) {
          View->ClearSelection();
          View->SetItemIndex(target);
          TListItem* item = View->Items()->Item(target);
          item->MakeVisible(false);
          View->SetItemFocused(item);
          moved = true;
        }
      }
    }
  } catch (const std::exception&) {
    moved = false;
  }
  if (!moved) {
    SetTelops(Direction == 2 ? "まえはありません" : "つぎはありません");
    // Stepping past the last card in this mode ends the timed reading and shows its result.
    if (Direction == 3 && UsingMode == 76) {
      int words = 0;
      AnsiString text;
      // The blank between cards keeps the last word of one and the first of the next from being
      // counted as a single word.
      for (int i = 0; i < Package->Cards.Count(); ++i)
        text += (i ? " " : "") + Package->Cards.GetRangeText(i);
      words = CountWordRuns(text);
      // At least one second, since the rate divides by it. 120 words in 90 seconds give 120 * 60 /
      // 90 = 80.
      const int seconds = std::max(1, static_cast<int>((GetTickCount() - ReadingStartTick) / 1000));
      const AnsiString line(70, '-');
      ShowMessage("マイペースリーディング 終了\r\n\r\n" + line + "\r\n\r\n" +
                  Format("WPM = %D", {words * 60 / seconds}) + "\r\n\r\n" + line + "\r\n\r\n" +
                  Format("文の単語数　： %D 個", {words}) + "\r\n\r\n" +
                  Format("かかった時間： %D 秒", {seconds}) + "\r\n\r\n" +
                  "WPM とは １分間に読んだ単語数");
    }
  }
  return moved;
}

void TForm1::SetTelops(const AnsiString& Text)
{
  if (Monitor)
    Monitor->SetTelopText(Text);
  lbTelop->SetCaption(Text);
}

void TForm1::acNextExecute(TObject*)
{
  SetRepeatCounter(RepeatCount - 1);
  TListView* view = ViewOfPlaySource();
  if (view && MoveListSelection(view, 3))
    PlayCurrent();
}

void TForm1::acPrevExecute(TObject*)
{
  SetRepeatCounter(RepeatCount - 1);
  TListView* view = ViewOfPlaySource();
  if (view && MoveListSelection(view, 2)) {
    // Set before PlayCurrent, so the flag is already up when the play begins.
    if (view == lvPhrases || view == lvForPlay)
      SteppedBack = true;
    PlayCurrent();
  }
}

// Steps through the phrase list whatever PlaySource is, and unlike acNextExecute leaves the repeat
// counter alone.
void TForm1::PlayNextItem()
{
  if (MoveListSelection(lvPhrases, 3))
    PlayCurrent();
}

void TForm1::PlayPreviousItem()
{
  if (MoveListSelection(lvPhrases, 2)) {
    SteppedBack = true;
    PlayCurrent();
  }
}

void TForm1::acStepExecute(TObject*)
{
  if (MainPlayer->DeviceID() == 0 || MainPlayer->Mode() != mpPlaying)
    return;
  MainPlayer->SkipForward(5);
  MainPlayer->SetNotify(true);
  MainPlayer->PlayRetry();
}

void TForm1::acBackExecute(TObject*)
{
  if (MainPlayer->DeviceID() == 0 || MainPlayer->Mode() != mpPlaying)
    return;
  MainPlayer->SkipBack(5.0f);
  MainPlayer->SetNotify(true);
  MainPlayer->PlayRetry();
}

void TForm1::PlayRange(int Start, int End, bool Notify, bool MonitorTimer)
{
  // An End equal to Start is refused as well, before the player or the timer is touched.
  if (ComparePositions(Start, End, MainPlayer->MTimeFormat()) <= 0) {
    ShowMessage("設定時間が不適切です");
    return;
  }
  // A standard exception from the player is dropped here; the timer and control state further down
  // then stay as they were.
  try {
    if (MainPlayer->DeviceID() != 0) {
      MainPlayer->SetNotify(false);
      // Coming out of a pause, Start is not applied; the new end is set in both cases.
      if (Paused)
        SetPaused(false);
      else
        MainPlayer->SetMStartPos(Start);
      MainPlayer->SetMEndPos(End);
      MainPlayer->SetNotify(Notify);
      MainPlayer->PlayRetry();
    }
    if (Monitor)
      Monitor->SetSyncTimer(MonitorTimer);
    Timer1->SetEnabled(true);
    SetPlayControlState(PlayControlState | pcsPlaying | pcsPauseShown);
  } catch (const std::exception&) {}
}

void TForm1::Timer1Timer(TObject*)
{
  // Whoever starts the player must enable the timer again, as PlayRange does.
  if (MainPlayer->DeviceID() == 0 ||
      (MainPlayer->Mode() != mpPlaying && MainPlayer->Mode() != mpRecording)) {
    Timer1->SetEnabled(false);
    return;
  }
  // The pointer resting on the monitor's picture disappears after a while, unless one of the
  // monitor's menus is open.
  if (UsingMode == umListen && Monitor && Monitor->IsMonitorActive() && !PopupOpen &&
      Monitor->PointerOverPicture())
    SetCursorHidden(true);
  TSplitPosition split;
  const int position = MainPlayer->MPosition();
  MainPlayer->SplitPosition(position, split);
  // Track numbers count from 1. Zero means the track is not in CDTracks and keeps the n - 1
  // lookups below from running.
  int n = split.Track;
  if (!CDTracks || CDTracks->Count() < n)
    n = 0;
  if (UsingMode != 4 && UsingMode != 59) {
    const int shown = PlaySource == 1 && n > 0 ? CDTracks->Item(n - 1).Object : n;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "[%d] ", shown);
    AnsiString text = buffer;
    if (n > 0 && MainPlayer->MediaTimeFormat(n - 1) == mtfFrames) {
      const double perFrame = MainPlayer->MediaMillPerFrame(n - 1);
      if (perFrame > 0) {
        // 1950 frames of 40 ms make 78 seconds, shown as 01:18. Without a frame length the bare
        // frame number is shown instead.
        const int seconds = static_cast<int>(Round(split.FrameOrMs * perFrame / 1000.0));
        std::snprintf(buffer, sizeof buffer, "%.2d:%.2d", seconds / 60, seconds % 60);
      } else {
        std::snprintf(buffer, sizeof buffer, " %.0d", split.FrameOrMs);
      }
    } else {
      std::snprintf(buffer, sizeof buffer, "%.2d:%.2d", split.Minute, split.Second);
    }
    lbTrack->SetCaption(text + buffer);
  }
  // The record icon blinks while the voice is recorded.
  if (MediaPlayer2 && MediaPlayer2->DeviceID() != 0 && MediaPlayer2->Mode() == mpRecording) {
    const int image = acRecord->ImageIndex();
    acRecord->SetImageIndex(acRecord->Tag());
    acRecord->SetTag(image);
  }
  const std::uint8_t format = MainPlayer->MTimeFormat();
  // Both positions are converted to plain units before subtracting, since a position can carry its
  // track along with the time.
  pbCD->SetPosition(PosToUnits(position, format) - PosToUnits(MainPlayer->MStartPos(), format));
  pbCD->SetVisible(MainPlayer->Mode() != mpStopped);
}

void TForm1::FormKeyPress(TObject*, char& Key)
{
  // The sound writer's field and the text search have every key to themselves.
  TWinControl* const focus = ActiveControl();
  if (focus && (focus == edPhraseText || focus == edTextSearch))
    return;
  // What is typed into any other field (the title list's filter, a count, a time) is its text: a
  // letter, a sign, a blank or Enter there neither plays, steps nor pauses. Esc types nothing and
  // still stops.
  if (Key != 27 && TakesTypedText(focus))
    return;
  const bool listShown = PanelLayout & 2;
  const bool shift = KeyIsDown(VK_SHIFT);
  if (Key == '\r' || ((Key == 'h' || Key == 'H') && listShown)) {
    Key = 0;
    // Shift with Enter is swallowed; passed on, acPlayExecute would read the held Shift as a wish
    // for a silent start.
    if (shift)
      return;
    if ((PanelLayout & 3) == 0 && PlaySource == 1) {
      acPlay->Execute();
    } else if (PanelLayout == 2) {
      SetPlaySource(2);
      if (Monitor)
        Monitor->SetPlayMode(0);
      acPlay->Execute();
    }
    return;
  }
  if (Key == 'y' || Key == 'Y') {
    Key = 0;
    acSecPlayTail->Execute();
    return;
  }
  // Ctrl+Enter arrives as a line feed, and that combination is the shortcut of acSecPlayTop.
  if (Key == '\n')
    return;
  if (Key == 27) {
    Key = 0;
    const bool recording = MediaPlayer2 && MediaPlayer2->DeviceID() != 0 &&
                           MediaPlayer2->Mode() == mpRecording;
    // Esc works in two stages: while something plays or records it just stops that, and a further
    // press closes the panels.
    if ((MainPlayer->DeviceID() != 0 && MainPlayer->Mode() == mpPlaying) || recording) {
      acStop->Execute();
      acWStop->Execute();
    } else {
      // Editing mode and the reorder tool end first: closing the tool gives back a layout of
      // its own, and Esc leaves both panels hidden.
      if (EditMode)
        SetEditMode(false);
      if (ReorderToolShown)
        ShowReorderTool(false);
      SetPanelLayout(0);
      pnMainCD->SetHeight(82);
      if (DataState & dstDiscRead)
        CDPanelFlag = true;
    }
    return;
  }
  if (Key == ' ' || Key == '.') {
    Key = 0;
    PauseOrResume();
    return;
  }
  // While times are edited, or with the list hidden, these keys fall through to PageKeyCommand.
  if (listShown && !TimeEditMode) {
    const bool controlShown = pnControl->Visible();
    if (Key == '+' || Key == ';' || Key == 'N' || Key == 'n') {
      Key = 0;
      if (controlShown)
        sbEditNext->Click();
      else
        acNext->Execute();
      return;
    }
    if (Key == '-' || Key == 'B' || Key == 'b') {
      Key = 0;
      if (controlShown)
        sbEditBack->Click();
      else
        acPrev->Execute();
      return;
    }
  }
  PageKeyCommand(Key);
}

namespace {

// What an arrow key does in the phrase list: the row beside the selected one becomes the only
// selected row, focused and in sight. False when there is none.
bool StepPhraseRow(TListView* view, int delta)
{
  const int row = view->ItemIndex();
  const int target = row + delta;
  // The test on row matters for a step forward: with nothing selected, -1 + 1 = 0 would pass as a
  // valid target.
  if (row < 0 || target < 0 || target >= view->Items()->Count())
    return false;
  view->ClearSelection();
  view->SetItemIndex(target);
  TListItem* item = view->Items()->Item(target);
  view->SetItemFocused(item);
  item->MakeVisible(false);
  return true;
}

}  // namespace

void TForm1::sbEditBackClick(TObject*)
{
  if (!StepPhraseRow(lvPhrases, -1))
    return;
  // Lets messages queued by the row change be handled before the play starts.
  Application->ProcessMessages();
  sbPlay2->Click();
}

void TForm1::sbEditNextClick(TObject*)
{
  if (!StepPhraseRow(lvPhrases, 1))
    return;
  Application->ProcessMessages();
  sbPlay2->Click();
}

void TForm1::sbPlay2Click(TObject*)
{
  // In layout 3 the edit buttons still move the row, but no play follows.
  if (PanelLayout != 3)
    acPlay->Execute();
}
