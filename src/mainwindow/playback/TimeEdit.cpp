// TForm1: the time-edit panel (start and end of the item about to play as track, minute, second
// and frame or milliseconds), loading an item's times into it, and single plays of a row.
#include "mainwindow/PlayU.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Timer.h"

#include "platform/classes/StringList.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Spin.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFTime.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>
#include <cstdint>

namespace {

// Packed player positions are split into the panel's fields by SetTimeFields and packed again by
// TimeFields, so the fields themselves hold the range about to play. LoadItemTimes is the way in
// from a list row: it finds the item, then sets the start before the end, because the progress
// bar's span is measured from both. The change handlers form a cascade from track to minute to
// second to frame, each setting the range of the next field from the track's end. SetTimeFields
// therefore writes the coarse field before the fine one.
int ObjectInt(TStringList* items, int i)
{
  return static_cast<int>(reinterpret_cast<std::intptr_t>(items->Objects(i)));
}

// The search goes by the track number kept as the entry's object, not by its row; -1 means the
// track has no entry.
int IndexOfTrack(TComboBox* combo, int track)
{
  for (int i = 0; i < combo->Items()->Count(); ++i)
    if (ObjectInt(combo->Items(), i) == track)
      return i;
  return -1;
}

}  // namespace

void TForm1::FillTrackCombos()
{
  const int count = MainPlayer->MediaCount();
  // The count alone decides on a rebuild, and looking at the start combo is enough because both
  // are filled together here. Leaving early also keeps the chosen entries, which Clear would drop.
  if (cbStartTra->Items()->Count() == count)
    return;
  for (TComboBox* combo : {cbStartTra, cbEndTra}) {
    combo->Items()->Clear();
    for (int t = 1; t <= count; ++t)
      combo->Items()->AddObject(IntToStr(t),
                                reinterpret_cast<void*>(static_cast<std::intptr_t>(t)));
  }
}

void TForm1::SetTimeFields(bool Start, int Pos)
{
  TComboBox* combo = Start ? cbStartTra : cbEndTra;
  const int track = MainPlayer->MediaNoOf(Pos);
  SetCurrentMediaNo(track);
  FillTrackCombos();
  const int index = IndexOfTrack(combo, track);
  if (index < 0) {
    ShowMessage("この項目のトラックは削除されて、使えません\r\n");
    return;
  }
  // While times are being edited the fields belong to the user: the media number and the combos
  // are brought up to date above, but nothing typed is overwritten.
  if (TimeEditMode)
    return;
  TSplitPosition split;
  MainPlayer->SplitPosition(Pos, split);
  combo->SetItemIndex(index);
  // The track's handler resets the minutes and the ranges below them, so it has to run before the
  // split values are written; afterwards it would wipe them.
  if (Start)
    cbStartTraChange(combo);
  else
    cbEndTraChange(combo);
  (Start ? seStartMin : seEndMin)->SetText(IntToStr(split.Minute));
  (Start ? seStartSec : seEndSec)->SetText(IntToStr(split.Second));
  (Start ? seStartFra : seEndFra)->SetText(IntToStr(split.FrameOrMs));
}

// Text that is not a number counts as 0, and without a chosen track the whole position is 0.
int TForm1::TimeFields(bool Start)
{
  TComboBox* combo = Start ? cbStartTra : cbEndTra;
  if (combo->ItemIndex() < 0)
    return 0;
  const int track = ObjectInt(combo->Items(), combo->ItemIndex());
  const int minute = StrToIntDef((Start ? seStartMin : seEndMin)->Text(), 0);
  const int second = StrToIntDef((Start ? seStartSec : seEndSec)->Text(), 0);
  int third = StrToIntDef((Start ? seStartFra : seEndFra)->Text(), 0);
  // The first frames of the first track read as its very start.
  if (Start && combo->ItemIndex() == 0 && minute == 0 && second == 0 && third < 3) {
    // The field is rewritten as well, so reading the start can change what the panel shows: 0:00
    // and 2 on the first track becomes 0, while 3 stays.
    third = 0;
    seStartFra->SetText("0");
  }
  return MainPlayer->MakePosition(static_cast<std::uint8_t>(track),
                                  static_cast<std::uint8_t>(minute),
                                  static_cast<std::uint8_t>(second), third);
}

void TForm1::SetEditStartPos(int Pos)
{
  // With no device open the player's range is collapsed onto the new start; an open player keeps
  // the range it has.
  if (MainPlayer->DeviceID() == 0) {
    MainPlayer->SetMStartPos(Pos);
    MainPlayer->SetMEndPos(Pos);
  }
  SetTimeFields(true, Pos);
}

// An end past the end of its own track is pulled back to that track's end before it is shown. The
// start must be in the fields already, as the span below is measured from it.
void TForm1::SetEditEndPos(int Pos)
{
  const int track = MainPlayer->MediaNoOf(Pos);
  const std::uint8_t format = MainPlayer->MTimeFormat();
  if (CDTracks)
    for (int i = 0; i < CDTracks->Count(); ++i) {
      const TPlayCardItem t = CDTracks->Item(i);
      if (t.Object == track && PosToUnits(Pos, format) > PosToUnits(t.EndPos, format)) {
        Pos = t.EndPos;
        break;
      }
    }
  SetTimeFields(false, Pos);
  // Both ends are read back from the fields, not taken from Pos, so in time-edit mode the bar
  // follows what the user typed. A start of 6000 units and an end of 9000 give 3000; an end before
  // the start gives 0.
  const int span =
      std::max(PosToUnits(TimeFields(false), format) - PosToUnits(TimeFields(true), format), 0);
  if (pbCD->Position() > span)
    pbCD->SetPosition(pbCD->Min());
  pbCD->SetMax(span);
}

int TForm1::GetEditStartPos()
{
  return TimeFields(true);
}

int TForm1::GetEditEndPos()
{
  return TimeFields(false);
}

void TForm1::SetPaused(bool Value)
{
  // The position is taken only when the flag really changes and a device is open, so setting the
  // same value twice keeps the first PausePosition. PauseOrResume resumes a range from it.
  if (Value != Paused && MainPlayer && MainPlayer->DeviceID() != 0)
    PausePosition = MainPlayer->MPosition();
  Paused = Value;
}

// Returns true only when both start and end reached the panel. The row is made the single
// selected, focused and visible one first, even if its item then proves unusable.
bool TForm1::LoadItemTimes(TListItem* Item)
{
  if (!Item)
    return false;
  TListView* view = Item->ListView();
  const int row = Item->Index();
  if (!view || row < 0 || row >= view->Items()->Count())
    return false;
  if (view->SelCount() != 1 || view->ItemIndex() != row)
    view->SetItemIndex(row);
  TListItem* shown = view->Items()->Item(row);
  view->SetItemFocused(shown);
  shown->MakeVisible(false);

  int index = row;
  if (view == lvForPlay) {
    // The play list shows items in playing order, so its row is looked up in PlayOrder. An order
    // shorter than the list is rebuilt once, and a row still outside it is refused.
    if (row >= static_cast<int>(PlayOrder.size()))
      RebuildPlayOrder();
    if (row >= static_cast<int>(PlayOrder.size()))
      return false;
    index = PlayOrder[static_cast<std::size_t>(row)];
  }
  TPlayCards* list = view == lvPhrases    ? static_cast<TPlayCards*>(&Package->Cards)
                     : view == lvVCDTrack ? &Package->VirtualTracks
                     : view == lvCDTrack  ? CDTracks
                                          : ActiveList;
  if (!list)
    return false;
  if (list == CDTracks) {
    // The CD list is kept by track number.
    int found = -1;
    // The row stands for a track number one higher, so row 2 looks for track 3 wherever it is
    // kept. No match leaves -1, which the range check below turns away.
    for (int i = 0; i < CDTracks->Count(); ++i)
      if (CDTracks->Item(i).Object == index + 1)
        found = i;
    index = found;
  }
  if (index < 0 || index >= list->Count())
    return false;
  const TPlayCardItem item = list->Item(index);
  const int startTrack = MainPlayer->MediaNoOf(item.StartPos);
  const int endTrack = MainPlayer->MediaNoOf(item.EndPos);
  if (startTrack < 1 || startTrack > MainPlayer->MediaCount())
    return false;
  SetEditStartPos(item.StartPos);
  // The end track is checked only after the start is set, so a false from here leaves the new
  // start in the fields.
  if (endTrack < 1 || endTrack > MainPlayer->MediaCount())
    return false;
  SetEditEndPos(item.EndPos);
  return true;
}

void TForm1::PlayItemFromList(TListItem* Item)
{
  if (!LoadItemTimes(Item))
    return;
  MainPlayer->OnNotify = [this](TObject* s) { mpNotify1(s); };
  mpPlay->Execute();
}

void TForm1::PlayListViewItem(TListView* View, int Row)
{
  // Pending messages may change the list, so the row is checked against the count only after they
  // are handled.
  Application->ProcessMessages();
  if (Row < 0 || Row >= View->Items()->Count())
    return;
  View->ClearSelection();
  View->SetItemIndex(Row);
  acPlay->Execute();
}

void TForm1::acSecPlayTailExecute(TObject*)
{
  // Only the phrase list and the virtual tracks have a tail to play; with another source the
  // command does nothing.
  TListView* view = PlaySource == 2 ? lvPhrases : PlaySource == 4 ? lvVCDTrack : nullptr;
  if (!view || view->ItemIndex() < 0 || !LoadItemTimes(view->Items()->Item(view->ItemIndex())))
    return;
  const std::uint8_t format = MainPlayer->MTimeFormat();
  const int second = format == mtfTrackMilliseconds ? 1000 : format == mtfFrames ? 14 : 75;
  const int start = GetEditStartPos();
  const int end = GetEditEndPos();
  // One second back from the end, but never before the item's own start nor the track's.
  int from = PosToUnits(end, format) >= second
                 ? AddToPos(end, -second, format)
                 : MainPlayer->MakePosition(static_cast<std::uint8_t>(MainPlayer->MediaNoOf(end)),
                                            0, 0, 0);
  // Units are compared only when both ends lie on one track. At 75 units a second, a start at 3000
  // and an end at 3050 give 2975, which is raised to 3000.
  if (MainPlayer->MediaNoOf(start) == MainPlayer->MediaNoOf(end) &&
      PosToUnits(from, format) < PosToUnits(start, format))
    from = start;
  MainPlayer->OnNotify = [this](TObject* s) { mpNotify1(s); };
  // Notification is off while the two ends are replaced, and on again before playing so that the
  // end of the tail is reported.
  MainPlayer->SetNotify(false);
  MainPlayer->SetMStartPos(from);
  MainPlayer->SetMEndPos(end);
  MainPlayer->SetNotify(true);
  if (MainPlayer->DeviceID() != 0)
    MainPlayer->PlayRetry();
  Timer1->SetEnabled(true);
  SetPlayControlState(102);
}

void TForm1::FrameFieldMouseDown(bool Start, int Y)
{
  const int i = Start ? 0 : 1;
  const unsigned now = GetTickCount();
  // A second press on the same field within 300 ms nudges it. Each press renews the tick, so quick
  // clicks keep nudging, and the unsigned difference stays right when the tick counter wraps.
  const bool nudge = FramePressed[i] && now - FramePressTick[i] <= 300;
  FramePressed[i] = true;
  FramePressTick[i] = now;
  if (!nudge)
    return;
  TSpinEdit* minute = Start ? seStartMin : seEndMin;
  TSpinEdit* second = Start ? seStartSec : seEndSec;
  TSpinEdit* third = Start ? seStartFra : seEndFra;
  const int delta = Y < third->Height() / 2 ? 10 : -10;
  // Counted in 64 bits: a video entry counts its frames without a limit a second.
  const std::int64_t perSecond = MainPlayer->UnitsPerSecond();
  // The three fields become one count so that the nudge carries over: at 75 a second, 0:01 and 70
  // plus 10 is 155, shown as 0:02 and 5. Below zero it stops at 0:00.
  std::int64_t t =
      (std::int64_t(StrToIntDef(minute->Text(), 0)) * 60 + StrToIntDef(second->Text(), 0)) *
          perSecond +
      StrToIntDef(third->Text(), 0) + delta;
  t = std::max<std::int64_t>(t, 0);
  third->SetText(IntToStr(static_cast<int>(t % perSecond)));
  // The minute goes before the second because its change handler resets the seconds.
  minute->SetText(IntToStr(static_cast<int>(t / perSecond / 60)));
  second->SetText(IntToStr(static_cast<int>(t / perSecond % 60)));
}

namespace {

int FieldValue(TSpinEdit* e)
{
  return StrToIntDef(e->Text(), 0);
}

// A field whose maximum is nothing has nothing to choose.
void SetMaximum(TSpinEdit* e, int v)
{
  e->SetMaxValue(v);
  e->SetEnabled(v > 0);
}

// A field set to the value it already shows raises no change, yet the fields after it must still
// take their ranges from the new track: a start at 0:06 of a short track would else keep the
// seconds' range of the track before and be cut to 0:00.
template <class Follow>
void SetValueAndFollow(TSpinEdit* e, int v, Follow follow)
{
  const AnsiString before = e->Text();
  e->SetValue(v);
  if (e->Text() == before)
    follow();
}

}  // namespace

// End is filled only when true is returned; the handlers leave their fields alone otherwise.
bool TForm1::TimeTrackEnd(TComboBox* Combo, TSplitPosition& End)
{
  const int index = Combo->ItemIndex();
  if (index < 0 || index >= lvCDTrack->Items()->Count() || !CDTracks)
    return false;
  const int track = ObjectInt(Combo->Items(), index);
  for (int i = 0; i < CDTracks->Count(); ++i)
    if (CDTracks->Item(i).Object == track) {
      MainPlayer->SplitPosition(CDTracks->Item(i).EndPos, End);
      return true;
    }
  return false;
}

void TForm1::cbStartTraChange(TObject*)
{
  TSplitPosition last;
  if (!TimeTrackEnd(cbStartTra, last))
    return;
  SetMaximum(seStartMin, last.Minute);
  SetValueAndFollow(seStartMin, 0, [this] { seStartMinChange(seStartMin); });
  // The end track may not lie before the start track, so it is moved along and its fields are set
  // anew.
  if (cbEndTra->ItemIndex() < cbStartTra->ItemIndex()) {
    cbEndTra->SetItemIndex(cbStartTra->ItemIndex());
    cbEndTraChange(cbEndTra);
  }
}

void TForm1::cbEndTraChange(TObject*)
{
  TSplitPosition last;
  if (!TimeTrackEnd(cbEndTra, last))
    return;
  SetMaximum(seEndMin, last.Minute);
  if (cbEndTra->ItemIndex() < cbStartTra->ItemIndex())
    cbEndTra->SetItemIndex(cbStartTra->ItemIndex());
  seEndMin->SetMinValue(cbEndTra->ItemIndex() == cbStartTra->ItemIndex() ? FieldValue(seStartMin)
                                                                         : 0);
  // A newly chosen end track defaults to its last minute, and the handler that follows takes the
  // last second.
  SetValueAndFollow(seEndMin, seEndMin->MaxValue(), [this] { seEndMinChange(seEndMin); });
}

void TForm1::seStartMinChange(TObject*)
{
  TSplitPosition last;
  if (seStartMin->Text().empty() || !TimeTrackEnd(cbStartTra, last))
    return;
  if (FieldValue(seStartMin) > seStartMin->MaxValue())
    seStartMin->SetValue(seStartMin->MaxValue());
  // In a track ending at 4:31, minute 4 allows seconds up to 31 and the minutes before it up to
  // 59.
  if (FieldValue(seStartMin) == last.Minute)
    SetMaximum(seStartSec, last.Second);
  else
    SetMaximum(seStartSec, 59);
  SetValueAndFollow(seStartSec, 0, [this] { seStartSecChange(seStartSec); });
  const bool same = cbEndTra->ItemIndex() == cbStartTra->ItemIndex() &&
                    FieldValue(seEndMin) == FieldValue(seStartMin);
  seEndMin->SetMinValue(same ? FieldValue(seStartMin) : 0);
}

void TForm1::seEndMinChange(TObject*)
{
  TSplitPosition last;
  if (seEndMin->Text().empty() || !TimeTrackEnd(cbEndTra, last))
    return;
  if (FieldValue(seEndMin) == last.Minute)
    SetMaximum(seEndSec, last.Second);
  else
    SetMaximum(seEndSec, 59);
  SetValueAndFollow(seEndSec, seEndSec->MaxValue(), [this] { seEndSecChange(seEndSec); });
  const bool same = cbEndTra->ItemIndex() == cbStartTra->ItemIndex() &&
                    FieldValue(seEndMin) == FieldValue(seStartMin);
  // With start and end in the same minute of one track, the end's seconds may not go below the
  // start's: a start at 2:10 keeps them at 10 or more.
  seEndSec->SetMinValue(same ? FieldValue(seStartSec) : 0);
}

void TForm1::seStartSecChange(TObject*)
{
  TSplitPosition last;
  if (seStartSec->Text().empty() || !TimeTrackEnd(cbStartTra, last))
    return;
  if (FieldValue(seStartSec) > seStartSec->MaxValue())
    seStartSec->SetValue(seStartSec->MaxValue());
  // Only the track's very last second is cut short at its last frame. SetMaxValue is called
  // directly, so a maximum of 0 does not disable this field.
  if (FieldValue(seStartMin) == last.Minute && FieldValue(seStartSec) == last.Second)
    seStartFra->SetMaxValue(last.FrameOrMs);
  else
    seStartFra->SetMaxValue(
        MainPlayer->MTimeFormat() == mtfFrames ? 2147483647 : MainPlayer->UnitsPerSecond() - 1);
}

void TForm1::seEndSecChange(TObject*)
{
  TSplitPosition last;
  if (seEndSec->Text().empty() || !TimeTrackEnd(cbEndTra, last))
    return;
  if (FieldValue(seEndMin) == last.Minute && FieldValue(seEndSec) == last.Second)
    seEndFra->SetMaxValue(last.FrameOrMs);
  else
    seEndFra->SetMaxValue(MainPlayer->UnitsPerSecond() - 1);
  // Lowering the maximum is followed by cutting the value, so the end never stays past the track's
  // last frame.
  if (FieldValue(seEndFra) > seEndFra->MaxValue())
    seEndFra->SetValue(seEndFra->MaxValue());
}
