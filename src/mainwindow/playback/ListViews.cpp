// TForm1: the rows of the owner-data item views, produced on demand from the lists, and the play
// order that lvForPlay plays.
#include "mainwindow/PlayU.h"
#include "platform/text/Numbers.h"

#include "foundation/data/Consts.h"
#include "foundation/system/MySysUtilsLists.h"
#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Random.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/phrases/PlayCardTags.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/PlayPackage.h"

#include <initializer_list>

namespace {

// At most 200 bytes, never ending inside a double-byte character.
AnsiString Cut200(const AnsiString& s)
{
  if (s.size() <= 200)
    return s;
  // Whole characters are counted, a lead byte taking its trail byte with it. After 199 single
  // bytes a double-byte character would reach 201, so the text ends at 199.
  std::size_t n = 0;
  while (n < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[n]);
    const std::size_t w = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ? 2 : 1;
    if (n + w > 200)
      break;
    n += w;
  }
  return s.substr(0, n);
}

bool IsCardFilterMode(int m)
{
  // Inclusive ranges of the modes in which RebuildPlayOrder leaves out cards that are not enabled.
  // Modes 4 and 27 fall between the ranges and keep every card.
  for (const auto& r : std::initializer_list<std::pair<int, int>>{
           {3, 3}, {5, 26}, {28, 49}, {54, 54}, {58, 58}, {63, 63}, {66, 67}})
    if (m >= r.first && m <= r.second)
      return true;
  return false;
}

}  // namespace

void TForm1::lvPhrasesData(TObject*, TListItem* Item)
{
  if (!Item || !pnPlayList->Visible() || !ActiveList)
    return;
  const int row = Item->Index();
  // The view can ask for a row that the current list does not have; such a row stays unfilled.
  if (row < 0 || row >= ActiveList->Count())
    return;
  Item->SetCaption(Format("%3D", {row + 1}));
  TStringList* sub = Item->SubItems();
  sub->Clear();
  sub->Add("");
  sub->Add("");
  const TPlayCardItem item = ActiveList->Item(row);
  sub->Add(Cut200(PracticeRangeText(item.MainText, item.DataText)));
  sub->Add(Cut200(item.SubText));
  sub->Add(item.Picture);
  // Outside edit mode the column is added empty rather than left out, so the number of columns
  // stays the same.
  sub->Add(EditMode ? Cut200(item.DataText) : AnsiString());
  // Image 32 unless CAN is "No"; then 33 unless KRT is "No" too, which leaves the row without an
  // image.
  if (GetCommaTextValue(item.DataText, "CAN") != "No")
    Item->SetImageIndex(32);
  else
    Item->SetImageIndex(GetCommaTextValue(item.DataText, "KRT") != "No" ? 33 : -1);
}

void TForm1::lvVCDTrackData(TObject*, TListItem* Item)
{
  if (!Item || Item->Index() >= Package->VirtualTracks.Count())
    return;
  const int row = Item->Index();
  Item->SetCaption(IntToStr(row + 1));
  TStringList* sub = Item->SubItems();
  sub->Clear();
  sub->Add(EditMode ? Package->VirtualTracks.GetStartPosText(row) : AnsiString());
  sub->Add(EditMode ? Package->VirtualTracks.GetEndPosText(row) : AnsiString());
  const TPlayCardItem item = Package->VirtualTracks.Item(row);
  sub->Add(item.MainText);
  sub->Add(item.SubText);
}

void TForm1::lvCDTrackData(TObject*, TListItem* Item)
{
  if (!Item || !CDTracks)
    return;
  const int track = Item->Index() + 1;
  int index = -1;
  // Entries are found by the track number in Object, not by their place in the list, so row 4
  // looks for track 5. A track without an entry leaves the row unfilled.
  for (int i = 0; i < CDTracks->Count(); ++i)
    if (CDTracks->Item(i).Object == track) {
      index = i;
      break;
    }
  if (index < 0)
    return;
  const TPlayCardItem item = CDTracks->Item(index);
  Item->SetCaption(Format(" %2D", {track}));
  TStringList* sub = Item->SubItems();
  sub->Clear();
  sub->Add(item.MainText);
  sub->Add(item.SubText);
  if (CurrentDriveState == dsAudioCD) {
    Item->SetImageIndex(10);
  } else if (!item.MediaFile.empty() && FileExists(item.MediaFile)) {
    const AnsiString kind = MediaKindOfFile(item.MediaFile);
    Item->SetImageIndex(kind == "video" ? 27 : kind == "audio" ? 12 : -1);
  } else {
    // Without a disc in the drive as audio CD, a row that names no file gets 12, like an audio
    // file; a named file that does not exist gets 64.
    Item->SetImageIndex(item.MediaFile.empty() ? 12 : 64);
  }
  const int startTrack = CDTracks->GetStartTrack(index);
  // The extra column appears only when the entry starts on another track than its own, and shows
  // that track and the entry's number.
  if (startTrack != track)
    sub->Add(Format("%3D %3D", {startTrack, index + 1}));
}

void TForm1::lvForPlayData(TObject*, TListItem* Item)
{
  // Mirrors a selected row of the play order into the view the order was built from.
  if (!Item || !Item->Selected() || !PlayOrderView || !ActiveList)
    return;
  const int row = Item->Index();
  const int viewRows = PlayOrderView->Items()->Count();
  // Different counts mean that the view does not show the list the order refers to, so its rows
  // cannot be matched.
  if (viewRows != ActiveList->Count() || row >= ActiveList->Count())
    return;
  if (row >= static_cast<int>(PlayOrder.size())) {
    ShowMessage(Format("Error: PlayList %D %D", {row, static_cast<int>(PlayOrder.size())}));
    return;
  }
  // The play order holds list indices: with the order 4, 2, 0, selecting row 1 here selects row 2
  // in the view.
  const int d = PlayOrder[static_cast<std::size_t>(row)];
  if (d >= 0 && d < viewRows) {
    PlayOrderView->ClearSelection();
    PlayOrderView->SetItemIndex(d);
    return;
  }
  ShowMessage(Format("Error: myLV %D %D", {d, viewRows}));
  // Dropping both pointers makes later calls return at the first check instead of showing the
  // message again.
  ActiveList = nullptr;
  PlayOrderView = nullptr;
}

// Must run again whenever the list, the mode's filter or RandomPlay is to take effect, since the
// order holds indices and not the cards themselves.
void TForm1::RebuildPlayOrder()
{
  // Cleared before the check, so a missing or empty list leaves an empty order and not the one
  // before.
  PlayOrder.clear();
  if (!ActiveList || ActiveList->Count() == 0)
    return;
  for (int i = 0; i < ActiveList->Count(); ++i) {
    if (IsCardFilterMode(UsingMode) && !IsCardEnabled(ActiveList->Item(i)))
      continue;
    PlayOrder.push_back(i);
  }
  Package->TextGroups.Clear();
  // Swaps from the end down, each place with a random one at or before it: with three entries,
  // place 2 with one of 0 to 2, then place 1 with 0 or 1. Only the order changes; each index stays
  // in it once.
  if (RandomPlay)
    for (int k = static_cast<int>(PlayOrder.size()) - 1; k >= 1; --k)
      std::swap(PlayOrder[static_cast<std::size_t>(k)],
                PlayOrder[static_cast<std::size_t>(Random(k + 1))]);
}
