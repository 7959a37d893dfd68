// TForm1: the play-from menus.
#include "mainwindow/PlayU.h"

#include "foundation/data/Consts.h"
#include "foundation/text/Strings.h"
#include "mainwindow/playfrom/PlayFromText.h"
#include "platform/fs/FileSys.h"
#include "platform/text/Format.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFText.h"

#include <algorithm>
#include <map>
#include <vector>

// Fills a popup menu or a submenu with entries for the rows of a list, so that a click can start
// play from that row. BuildPlayFromMenu empties the target, maps each view row to an item of the
// card list, adds a from-the-top entry and then the row entries, in groups of 32 when there are 33
// rows or more. The row travels in the entry's tag, where the click handler reads it back. Entry
// texts are cut by bytes, stepping over whole double-byte characters so that a cut never lands
// inside one.
AnsiString CutMenuText(const AnsiString& Text)
{
  if (Text.size() <= PlayFromTextBytes)
    return Text;
  // A double-byte character is never split: when the last byte kept would be a lead byte, one
  // byte less is kept.
  std::size_t keep = 0;
  while (keep < PlayFromTextBytes) {
    const std::size_t step = IsLeadByte(Text[keep]) ? 2 : 1;
    if (keep + step > PlayFromTextBytes)
      break;
    keep += step;
  }
  return Text.substr(0, keep) + "･･";
}

namespace {

// The rows of a view that are selected, found once (an owner-data view is asked row by row
// otherwise).
std::vector<bool> SelectedRows(TListView* View, int Rows)
{
  // One flag per row, so callers may index it with any row below Rows; selected items outside that
  // range are dropped.
  std::vector<bool> rows(static_cast<std::size_t>(Rows), false);
  // A single selection is read from ItemIndex directly, without a search through the view.
  if (View->SelCount() == 1) {
    const int i = View->ItemIndex();
    if (i >= 0 && i < Rows)
      rows[static_cast<std::size_t>(i)] = true;
    return rows;
  }
  // Starting from nullptr and passing the last hit back in, the search jumps from one selected
  // item to the next until none is left.
  for (TListItem* item = View->GetNextItem(nullptr, sdAll, TItemStates() << isSelected); item;
       item = View->GetNextItem(item, sdAll, TItemStates() << isSelected))
    if (item->Index() >= 0 && item->Index() < Rows)
      rows[static_cast<std::size_t>(item->Index())] = true;
  return rows;
}

// Appends an entry to Parent and returns it, so the caller can add a picture, check mark or
// default state. A null Handler suits separators, group headings and the cancel entry, which start
// no play.
TMenuItem* NewEntry(TMenuItem* Parent, const AnsiString& Caption, int Tag, TNotifyEvent Handler)
{
  auto* item = new TMenuItem(nullptr);
  item->SetCaption(Caption);
  item->SetTag(Tag);
  item->OnClick = std::move(Handler);
  Parent->Add(item);
  return item;
}

}  // namespace

// RowView supplies the rows and SelView the selection the play uses; they may be the same view.
// Menu wins over ParentItem when both are given.
void TForm1::BuildPlayFromMenu(TPopupMenu* Menu, TMenuItem* ParentItem, TListView* RowView,
                               TListView* SelView, bool TrackStyle, TNotifyEvent Handler,
                               TPlayCards* List)
{
  TMenuItem* root = Menu ? Menu->Items() : ParentItem;
  if (!root)
    return;
  // Cleared before the remaining checks, so a list with nothing to show leaves an empty menu and
  // not the entries of the last fill.
  root->Clear();
  if (!RowView || !SelView || !List || SelView->Items()->Count() == 0)
    return;
  // Filling the menu can change the view: with nothing selected, its first row becomes the
  // selected one.
  if (SelView->ItemIndex() < 0)
    SelView->SetItemIndex(0);
  const int rowCount = RowView->Items()->Count();
  if (rowCount == 0)
    return;
  // Entries stop at 4096 rows, while rowCount keeps the true number for the selection flags and
  // the group ends.
  const int rows = std::min(rowCount, PlayFromMaxRows);

  // The item a row refers to: through the play order when the rows are another view's, and for
  // the CD tracks the track of that number.
  std::map<int, int> trackIndex;
  // CD tracks are found by track number, held in Object, and not by place in the list. If two
  // items carry the same number, the first is kept.
  if (List == CDTracks)
    for (int i = 0; i < CDTracks->Count(); ++i)
      trackIndex.emplace(CDTracks->Item(i).Object, i);
  // Returns -1 when a row has no item. With PlayOrder {2, 0, 1} and two different views, row 0
  // gives index 2; for CDTracks that becomes a lookup of track 3, since track numbers start at 1.
  auto itemOfRow = [&](int row) {
    int index = row;
    if (RowView != SelView)
      index =
          row < static_cast<int>(PlayOrder.size()) ? PlayOrder[static_cast<std::size_t>(row)] : -1;
    if (List == CDTracks) {
      auto it = trackIndex.find(index + 1);
      index = it == trackIndex.end() ? -1 : it->second;
    }
    return index >= 0 && index < List->Count() ? index : -1;
  };

  // Decides once for the whole menu whether track entries show a bracketed main text. The search
  // ends at the first hit or after 1025 rows, so a main text further down does not turn the
  // brackets on.
  bool mainTexts = false;
  for (int r = 0; r < std::min(rows, 1025) && !mainTexts; ++r) {
    const int i = itemOfRow(r);
    mainTexts = i >= 0 && !List->Item(i).MainText.empty();
  }

  const int rowSelected = RowView->ItemIndex();
  if (List->Count() > 1) {
    NewEntry(root, "先頭から再生する", 0, Handler)->SetDefault(true);
    // Row 0 is left out because it would repeat the from-the-top entry. The caption counts from 1
    // and the tag from 0: row 4 reads 5 and carries 4.
    if (rowSelected > 0 && SelView->ItemIndex() > 0 && UsingMode != 3 && UsingMode != 5)
      NewEntry(root, Format("現在位置( %D )から再生する", {rowSelected + 1}), rowSelected, Handler);
    NewEntry(root, "-", 0, nullptr);
  }

  // Sized by rowCount, which is never less than rows, so the lookup by row in addRow stays in
  // range.
  const std::vector<bool> marked = SelectedRows(TrackStyle ? SelView : RowView, rowCount);
  // The picture of an entry by its media file, looked up once per media entry.
  std::map<int, int> imageOfTrack;
  auto trackImage = [&](const TPlayCardItem& item) {
    if (CurrentDriveState == dsAudioCD)
      return 10;
    // Track numbers start at 1 and media entries at 0, hence the track - 1 below.
    const int track = TrackOfPos(item.StartPos);
    auto it = imageOfTrack.find(track);
    if (it != imageOfTrack.end())
      return it->second;
    const AnsiString file = MainPlayer ? MainPlayer->MediaFile(track - 1) : AnsiString();
    int image = -1;
    if (!FileExists(file)) {
      image = file.empty() ? 12 : 64;
    } else {
      const AnsiString kind = MediaKindOfFile(file);
      image = kind == "video" ? 27 : kind == "audio" ? 12 : -1;
    }
    // A result of -1 is stored too, so a media file of another kind is not looked up again for the
    // next row.
    imageOfTrack.emplace(track, image);
    return image;
  };
  auto addRow = [&](TMenuItem* parent, int row) {
    const int index = itemOfRow(row);
    // A row without an item still gets an entry, built from an empty item, so the rows after it
    // keep their place.
    const TPlayCardItem item = index >= 0 ? List->Item(index) : TPlayCardItem();
    AnsiString first, second;
    int number, image;
    if (TrackStyle) {
      number = row + 1;
      if (mainTexts)
        first = "[" + item.MainText + "] ";
      second = item.SubText;
      image = trackImage(item);
    } else {
      // The number shown is the item's place in the list, not the row: in a reordered view row 0
      // may show 3 while its tag stays 0.
      number = index + 1;
      // The text falls back in steps: the practice range, then the sub text between slashes, then
      // the EES value in brackets.
      second = PracticeRangeText(item.MainText, item.DataText);
      if (second.empty())
        second = !item.SubText.empty() ? Format("/%S/", {item.SubText})
                                       : Format("[%S]", {GetCommaTextValue(item.DataText, "EES")});
      image = 10;
    }
    // The two texts are cut separately, so a long first text cannot push the second one out.
    TMenuItem* entry =
        NewEntry(parent, Format("%3D %S %S", {number, CutMenuText(first), CutMenuText(second)}),
                 row, Handler);
    entry->SetImageIndex(image);
    if (marked[static_cast<std::size_t>(row)]) {
      entry->SetChecked(true);
      entry->SetDefault(true);
    }
  };

  if (rowCount < 33) {
    for (int r = 0; r < rows; ++r)
      addRow(root, r);
  } else {
    // 70 rows give the groups 1 to 32, 33 to 64 and 65 to 70. Since 4096 is a multiple of 32, the
    // row limit falls on a group's end; the inner min matters if the limit becomes another number.
    for (int first = 0; first < rows; first += 32) {
      const int last = std::min(rowCount, first + 32);
      TMenuItem* group = NewEntry(root, Format("%3D ～ %3D", {first + 1, last}), first, nullptr);
      group->SetChecked(rowSelected >= first && rowSelected < last);
      // A new column starts after each 32 groups, at rows 1024, 2048 and 3072, so a full menu of
      // 128 groups stands in four columns.
      if (first > 0 && first % 1024 == 0)
        group->SetBreak(mbBarBreak);
      for (int r = first; r < std::min(last, rows); ++r)
        addRow(group, r);
    }
  }

  // A submenu gets no cancel entry; in a popup it has no handler, so choosing it just closes the
  // menu.
  if (Menu) {
    NewEntry(root, "-", 0, nullptr);
    NewEntry(root, "キャンセル", 0, nullptr);
  }
}
