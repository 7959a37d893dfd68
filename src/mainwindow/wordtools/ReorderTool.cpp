// TForm1: the reorder tool, which cuts the selected run of items into equal blocks and
// rearranges the items inside every block or across the blocks, and the renaming of CD and
// virtual tracks.
#include "mainwindow/PlayU.h"

#include "mainwindow/wordtools/WordToolsState.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/UpDown.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/phrases/UndoPlayCardList.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>
#include <cstdint>

namespace {

// Splits the s selected rows, starting at the first selected one, into N blocks of m = s / N items
// and lets the user preview and apply a new order. Picking a mode fills the list of possible block
// counts; a block count builds the grid (one row per block) and the list box, and a page number K
// picks what the list box shows. The integers stored as entry objects hold original positions, so
// they survive when entries are exchanged. Applying rewrites the cards under one undo group and
// closes the tool. Track renaming at the end is separate and depends on which item view is active.
void* IntObj(int v)
{
  return reinterpret_cast<void*>(static_cast<std::intptr_t>(v));
}
// Reverses IntObj. The pointer-sized slot holds a plain number and must not be dereferenced or
// freed; going through intptr_t keeps the casts valid when pointers are wider than int.
int ObjInt(void* p)
{
  return static_cast<int>(reinterpret_cast<std::intptr_t>(p));
}

// The reorder mode the radio group shows: 1 within blocks, 2 between blocks, 0 none.
int ReorderMode(const TRadioGroup* Group)
{
  return Group->ItemIndex() + 1;
}

// The first selected row of the view, -1 when none.
int FirstSelectedRow(TListView* View)
{
  for (int i = 0; i < View->Items()->Count(); ++i)
    if (View->Items()->Item(i)->Selected())
      return i;
  return -1;
}

// Gives an empty string for a missing package or an index outside the cards, so preview code can
// pass computed positions, even negative ones, without checking them first.
AnsiString MainTextOf(TPlayPackage* Package, int Index)
{
  if (!Package || Index < 0 || Index >= Package->Cards.Count())
    return AnsiString();
  return Package->Cards.Item(Index).MainText;
}

}  // namespace

void TForm1::acCDPReplaceExecute(TObject*)
{
  // The mode is cleared before the page is toggled, so the tool opens with no mode chosen and its
  // panel hidden.
  rgCDPReplace->SetItemIndex(-1);
  pnCDPReplace->SetVisible(false);
  ShowReorderTool(ReorderToolShown == 0);
}

void TForm1::ShowReorderTool(bool Shown)
{
  // Asking for the state already shown must do nothing: a second show would save the widened
  // layout over the user's own, and a second hide would restore an outdated one.
  if ((ReorderToolShown != 0) == Shown)
    return;
  ReorderToolShown = Shown ? 1 : 0;
  tsCDPReplace->SetTabVisible(Shown);
  if (Shown) {
    SetPlaySource(2);
    // Saved before the layout is changed below, because hiding the tool goes back to this value.
    WordTools->SavedPanelLayout = PanelLayout;
    pcControl->SetActivePage(tsCDPReplace);
    SetPanelLayout(PanelLayout | 3);
  } else {
    // The saved layout returns with its lowest bit cleared, even if that bit was set when the tool
    // was opened.
    SetPanelLayout(WordTools->SavedPanelLayout & ~1);
  }
}

void TForm1::rgCDPReplaceClick(TObject*)
{
  // The move buttons follow keyboard focus in the grid or the list box, so a mode change switches
  // them off until one of the two is entered again.
  for (TSpeedButton* b :
       {sbCDPReplaceItemUp, sbCDPReplaceItemDown, sbCDPReplaceBlockUp, sbCDPReplaceBlockDown})
    b->SetEnabled(false);
  SetReorderMode(rgCDPReplace->ItemIndex() + 1);
}

void TForm1::SetReorderMode(int Mode)
{
  // Brings the radio group into line when the mode comes from elsewhere; a mode other than 1 or 2
  // leaves no button chosen.
  if (rgCDPReplace->ItemIndex() != Mode - 1)
    rgCDPReplace->SetItemIndex(Mode >= 1 && Mode <= 2 ? Mode - 1 : -1);
  if (Mode < 1 || Mode > 2) {
    pnCDPReplace->SetVisible(false);
    return;
  }
  pnCDPReplace->SetVisible(true);
  if (!cbCDPReplace)
    return;
  FillBlockCounts();
  if (ReorderMode(rgCDPReplace) != Mode)
    return;  // no block count fits the selection: the mode was cleared
  // Filling the block counts has already built the grid and list through cbCDPReplaceClick; this
  // returns the preview to its first page.
  udCDPReplace->SetPosition(1);
  ShowReorderBlock(1);
}

void TForm1::FillBlockCounts()
{
  cbCDPReplace->Clear();
  // A selection of none or one cannot be divided, so the whole list is taken instead.
  if (lvPhrases->SelCount() < 2)
    lvPhrases->SelectAll();
  const int s = lvPhrases->SelCount();
  // Offers the divisors that leave at least two blocks of at least two items. With 12 rows
  // selected these are 2, 3, 4 and 6; a prime count such as 7, or fewer than 4 rows, offers
  // nothing and ends in the message below.
  for (int d = 2; d <= s / 2; ++d)
    if (s % d == 0)
      cbCDPReplace->Items()->Add(IntToStr(d));
  if (cbCDPReplace->Count() > 0) {
    cbCDPReplace->SetItemIndex(0);
    cbCDPReplaceClick(cbCDPReplace);
    return;
  }
  ShowMessage("選択されている項目の数ではブロックに分割できません");
  rgCDPReplace->SetItemIndex(-1);
  pnCDPReplace->SetVisible(false);
}

void TForm1::cbCDPReplaceClick(TObject*)
{
  const int i = cbCDPReplace->ItemIndex();
  SetReorderBlockCount(
      StrToIntDef(i >= 0 ? cbCDPReplace->Items()->Strings(i) : cbCDPReplace->Text(), 2));
}

void TForm1::SetReorderBlockCount(int N)
{
  // Stored even when it is 1 or less; ShowReorderBlock and edCDPReplaceChange test it before using
  // the blocks.
  ReorderBlockCount = N;
  if (N <= 1)
    return;
  const int s = lvPhrases->SelCount();
  const int f = FirstSelectedRow(lvPhrases);
  const int m = s / N;
  const int items = Package ? Package->Cards.Count() : 0;
  sgCDPReplace->SetColCount(2);
  sgCDPReplace->SetRowCount(N);
  sgCDPReplace->SetScrollBars(ssBoth);
  sgCDPReplace->SetColWidths(0, 20);
  sgCDPReplace->SetColWidths(1, sgCDPReplace->ClientWidth() - 1);
  // Font height can be negative, as it is when it gives the character height without leading,
  // hence the absolute value.
  const int fontHeight = std::abs(sgCDPReplace->Font()->Height());
  // Shares the visible height among the N rows but never goes below the font height. With 211
  // pixels, 3 blocks and a 1-pixel line, a row gets 210 / 3 - 1 = 69.
  sgCDPReplace->SetDefaultRowHeight(
      std::max((sgCDPReplace->ClientHeight() - 1) / N - sgCDPReplace->GridLineWidth(), fontHeight));
  for (int i = 0; i < N; ++i) {
    // A block is represented by its first item. With f = 5 and m = 4, the rows show items 5, 9, 13
    // and so on.
    const int item = f + i * m;
    sgCDPReplace->SetCells(0, i, IntToStr(i + 1));
    sgCDPReplace->SetCells(1, i, item < items ? MainTextOf(Package, item) : AnsiString());
    sgCDPReplace->SetObjects(0, i, IntObj(i));
  }
  sgCDPReplace->SetSelection({1, 0, 1, 0});
  // The page range depends on the mode. For 12 items in 3 blocks of 4, working within blocks gives
  // 3 pages of 4 items, while working between blocks gives 4 new blocks of 3 items, one from each
  // old block.
  udCDPReplace->SetMax(ReorderMode(rgCDPReplace) == 2 ? std::max(m, 1) : N);
  udCDPReplace->SetPosition(1);
  lbCDPReplace->Clear();
  // Entries start empty, with their offset inside a block as object; ShowReorderBlock fills in the
  // texts.
  for (int j = 0; j < m; ++j)
    lbCDPReplace->Items()->AddObject("", IntObj(j));
  ShowReorderBlock(udCDPReplace->Position());
}

void TForm1::ShowReorderBlock(int K)
{
  if (K < 1)
    return;
  ReorderBlock = K;
  lbReplaceBlockDis->SetCaption(Format("組換後第 %D ﾌﾞﾛｯｸ", {K}));
  const int n = ReorderBlockCount;
  if (n <= 1)
    return;
  const int s = lvPhrases->SelCount();
  const int f = FirstSelectedRow(lvPhrases);
  const int m = s / n;
  const int items = Package ? Package->Cards.Count() : 0;
  TStrings* entries = lbCDPReplace->Items();
  if (ReorderMode(rgCDPReplace) == 1) {
    // One order serves all blocks: only the texts change with K, looked up through each entry's
    // stored offset, so moves made on one page remain visible on the next.
    for (int i = 0; i < entries->Count(); ++i)
      entries->SetStrings(i, MainTextOf(Package, f + (K - 1) * m + ObjInt(entries->Objects(i))));
  } else if (ReorderMode(rgCDPReplace) == 2) {
    entries->BeginUpdate();
    entries->Clear();
    // New block K takes the K-th item of each old block. With m = 4 and K = 2 it shows items f +
    // 1, f + 5 and f + 9. The list is rebuilt with fresh objects each time.
    for (int b = 0, item = f + K - 1; b < n && item < items; ++b, item += m)
      entries->AddObject(MainTextOf(Package, item), IntObj(b));
    entries->EndUpdate();
  }
}

void TForm1::edCDPReplaceChange(TObject*)
{
  // Empty or non-numeric text becomes 0 and is ignored, so the preview stays as it is while the
  // user is still typing.
  const int k = StrToIntDef(edCDPReplace->Text(), 0);
  if (k >= 1 && k <= udCDPReplace->Max() && ReorderBlockCount > 1 && ReorderMode(rgCDPReplace) >= 1)
    ShowReorderBlock(k);
}

void TForm1::lbCDPReplaceEnter(TObject*)
{
  sbCDPReplaceItemUp->SetEnabled(true);
  sbCDPReplaceItemDown->SetEnabled(true);
}

void TForm1::lbCDPReplaceExit(TObject*)
{
  sbCDPReplaceItemUp->SetEnabled(false);
  sbCDPReplaceItemDown->SetEnabled(false);
}

void TForm1::sgCDPReplaceEnter(TObject*)
{
  sbCDPReplaceBlockUp->SetEnabled(true);
  sbCDPReplaceBlockDown->SetEnabled(true);
}

void TForm1::sgCDPReplaceExit(TObject*)
{
  sbCDPReplaceBlockUp->SetEnabled(false);
  sbCDPReplaceBlockDown->SetEnabled(false);
}

namespace {

// Exchanges two entries of the list box with their objects; the entry moved to To is selected.
void MoveEntry(TListBox* List, int From, int To)
{
  TStrings* entries = List->Items();
  entries->Exchange(From, To);
  List->SetSelected(From, false);
  List->SetSelected(To, true);
}

}  // namespace

void TForm1::sbCDPReplaceItemDownClick(TObject*)
{
  const int count = lbCDPReplace->Count();
  if (count == 0 || lbCDPReplace->Selected(count - 1)) {
    ShowMessage("設定が不適切です");
    return;
  }
  // Runs from the bottom up so that an entry moves one place only. With 1 and 2 selected, 2 goes
  // to 3, then 1 to 2; going from the top, the first entry would be found again at each step and
  // carried to the end.
  for (int i = count - 2; i >= 0; --i)
    if (lbCDPReplace->Selected(i))
      MoveEntry(lbCDPReplace, i, i + 1);
}

void TForm1::sbCDPReplaceItemUpClick(TObject*)
{
  const int count = lbCDPReplace->Count();
  if (count == 0 || lbCDPReplace->Selected(0)) {
    ShowMessage("設定が不適切です");
    return;
  }
  // The mirror of moving down: ascending order keeps an entry just moved to i - 1 from being met
  // again.
  for (int i = 1; i < count; ++i)
    if (lbCDPReplace->Selected(i))
      MoveEntry(lbCDPReplace, i, i - 1);
}

// The grid's range is a set of at most 256 rows.
void TForm1::sbCDPReplaceBlockDownClick(TObject*)
{
  TGridRect range = sgCDPReplace->Selection();
  const int last = sgCDPReplace->RowCount() - 1;
  if (range.Bottom >= last) {
    ShowMessage("設定が不適切です");
    return;
  }
  // Working from the lowest row of the range upward carries the row beneath it to the top. For
  // rows 1 to 2, the exchanges 2/3 and 1/2 bring old row 3 to row 1.
  for (int r = last - 1; r >= 0; --r)
    if (r >= range.Top && r <= range.Bottom && r <= 255)
      sgCDPReplace->ExchangeRows(r, r + 1);
  ++range.Top;
  ++range.Bottom;
  sgCDPReplace->SetSelection(range);
}

void TForm1::sbCDPReplaceBlockUpClick(TObject*)
{
  TGridRect range = sgCDPReplace->Selection();
  if (range.Top <= 0) {
    ShowMessage("設定が不適切です");
    return;
  }
  // Ascending exchanges pass the row above the range down through it. For rows 1 to 2, old row 0
  // ends at row 2.
  for (int r = 1; r < sgCDPReplace->RowCount(); ++r)
    if (r >= range.Top && r <= range.Bottom && r <= 255)
      sgCDPReplace->ExchangeRows(r, r - 1);
  --range.Top;
  --range.Bottom;
  sgCDPReplace->SetSelection(range);
}

// The grid's order is shown only: applying reads the list box alone.
void TForm1::Button8Click(TObject*)
{
  const int n = ReorderBlockCount;
  const int s = lvPhrases->SelCount();
  const int f = FirstSelectedRow(lvPhrases);
  const int m = n > 0 ? s / n : 0;
  // The selection may have changed since the block count was chosen. With n = 3 and 10 rows, m is
  // 3 and 9 differs from 10, so it is refused; with no rows the products match at 0 and f < 0
  // refuses it.
  if (!Package || n <= 0 || n * m != s || f < 0 || lvPhrases->Items()->Count() < f + n * m ||
      Package->Cards.Count() < f + n * m) {
    ShowMessage("項目の選択が適切ではありません");
    return;
  }
  TUndoPlayCardList& cards = Package->Cards;
  TPlayCardList temp;
  cards.BeginGroupUndo("配列組換え");
  try {
    if (ReorderMode(rgCDPReplace) == 1) {
      TStrings* entries = lbCDPReplace->Items();
      // Objects still equal to their positions mean no entry was moved, and the cards need no
      // rewriting.
      bool identity = true;
      for (int j = 0; j < entries->Count(); ++j)
        identity = identity && ObjInt(entries->Objects(j)) == j;
      if (!identity && entries->Count() == m) {
        // Each block is gathered into temp in its new order before being written back, since
        // writing directly would overwrite cards still to be read. Objects 1, 0, 2, 3 swap the
        // first two cards of every block.
        for (int p = f; p < f + n * m; p += m) {
          temp.Clear();
          for (int j = 0; j < m; ++j)
            temp.AddRec(cards.Item(p + ObjInt(entries->Objects(j))));
          for (int j = 0; j < m; ++j)
            cards.Put(p + j, temp.Item(j));
        }
      }
    } else if (ReorderMode(rgCDPReplace) == 2) {
      // Deletes from the end so the remaining indexes stay valid, which leaves temp in reverse
      // order.
      for (int r = f + n * m - 1; r >= f; --r) {
        temp.AddRec(cards.Item(r));
        cards.Delete(r);
      }
      // Inserting always at f reverses the order again. For a b c d e f with n = 2 and m = 3, temp
      // is f e d c b a; the inserts are f, c, e, b, d, a, and the result is a d b e c f.
      for (int c = 0; c < n * m; ++c)
        cards.InsertRec(f, temp.Item(c / n + (c % n) * m));
    }
  } catch (...) {
    // The undo group is closed on this path too, so a failure does not leave it open for later
    // edits.
    lvPhrases->Repaint();
    cards.EndGroupUndo();
    throw;
  }
  lvPhrases->Items()->SetCount(cards.Count());
  lvPhrases->Repaint();
  cards.EndGroupUndo();
  RebuildPlayOrder();
  ShowReorderTool(false);
}

void TForm1::Button1Click(TObject*)
{
  ShowReorderTool(false);
}

void TForm1::acEditTitleExecute(TObject*)
{
  TWinControl* view = ActiveItemView();
  if (view && view == lvCDTrack) {
    const int i = lvCDTrack->ItemIndex();
    if (i < 0 || !CDTracks || i >= CDTracks->Count())
      return;
    const AnsiString old = CDTracks->Item(i).SubText;
    AnsiString text = old;
    // Cancelling and confirming the old title unchanged both end here without touching the list or
    // the file.
    if (!InputQuery("トラックのタイトル", "タイトルを変更します", text) || text == old)
      return;
    // An empty title shows the numbered default name in the list, while the stored entry is
    // deleted below instead of saving that default.
    CDTracks->SetSubText(i, text.empty() ? "トラック " + IntToStr(i + 1) : text);
    const AnsiString folder = DiscTitlesFolder(ExeDir(), DiscSerial);
    // Without a disc serial or a usable folder the new name stays in the list but is not written
    // to disk.
    if (!DiscSerial.empty() && !folder.empty() && ForceDirectories(folder)) {
      TIniFile ini(folder + "PlayCDs.ini");
      // The number is padded to two digits, so the first track's key is "Track01"; the disc serial
      // is the section.
      const AnsiString key = Format("%S%.2D", {AnsiString("Track"), i + 1});
      if (text.empty())
        ini.DeleteKey(DiscSerial, key);
      else
        ini.WriteString(DiscSerial, key, text);
    }
    lvCDTrack->Repaint();
  } else if (view && view == lvVCDTrack && Package) {
    const int row = lvVCDTrack->ItemIndex();
    TUndoPlayCardList& tracks = Package->VirtualTracks;
    if (row < 0 || row >= tracks.Count())
      return;
    const AnsiString old = tracks.Item(row).SubText;
    AnsiString text = old;
    if (!InputQuery("仮想トラックのタイトル", "タイトルを変更します", text) || text == old)
      return;
    TStringList lines;
    lines.SetText(DecodeLineBreaks(text));
    tracks.BeginGroupUndo("タイトル名変更");
    // Several lines rename consecutive tracks from the chosen row on, as one undo step; lines
    // beyond the last track are dropped.
    for (int j = 0; j < lines.Count() && row + j < tracks.Count(); ++j)
      tracks.SetSubText(row + j, lines[j]);
    tracks.EndGroupUndo();
    lvVCDTrack->Repaint();
  }
}
