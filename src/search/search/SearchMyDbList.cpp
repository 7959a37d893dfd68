// TFrmSearch: the hits of the opened My Database list: the flat tree with media icons and ticks,
// moved media found again below "media", and the edit commands (ticks, the window's own edit
// buffer, paste, text, information, undo all, moving hits).
#include "search/search/PSearchU.h"

#include "foundation/messages/myMessages.h"
#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "seams/IMainWindow.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardLine.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFMenus.h"
#include "titledata/program/PlayFPaths.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/SearchedCards.h"

namespace {

// A node's data pointer carries no object: it is the hit's index in the list, cast to a pointer.
// It has to stay right for each node, since captions, locations and copied lines are all fetched
// through it. Rows may be moved or inserted without touching it, so the tree's order and the
// list's order can differ. A node left without data would read as hit 0.
int HitIndexOf(const TTreeNode* n) { return static_cast<int>(reinterpret_cast<std::intptr_t>(n->Data())); }

}  // namespace

// ---- finding moved media

AnsiString TMediaFinder::Find(const AnsiString& FileName)
{
  // The walk waits for the first Find, so a finder that is made but never asked costs no disk
  // access. Later calls answer from the map alone and do not see files added since.
  if (!walked_) {
    walked_ = true;
    // One walk, depth first in directory order: the first path seen for a name wins.
    // A linked folder is never entered (two links into the tree would walk it over and over);
    // a linked file is found as itself.
    auto walk = [&](auto& self, const AnsiString& folder) -> void {
      // Subfolders are put aside and walked after the loop, so a folder's own files are entered
      // before those below it: media\a.mp3 wins over media\x\a.mp3.
      std::vector<AnsiString> subFolders;
      for (const TSearchRec& f : WalkEntries(folder, "*", faAnyFile, /*withLinks*/ true)) {
        if (f.Attr & faDirectory) {
          if (!(f.Attr & faSymLink))
            subFolders.push_back(folder + f.Name + "\\");
        } else {
          // emplace leaves an existing key alone, which is what keeps the first path. The key is
          // upper case, so names match whatever their case; the value keeps the spelling found on
          // disk.
          first_.emplace(AnsiUpperCase(f.Name), folder + f.Name);
        }
      }
      for (const AnsiString& sub : subFolders)
        self(self, sub);
    };
    // The lambda has no name for itself inside its body, so it is handed in as its own argument.
    // The trailing backslash is needed because names are simply appended to the folder.
    walk(walk, IncludeTrailingBackslash(folder_));
  }
  const auto it = first_.find(AnsiUpperCase(FileName));
  return it == first_.end() ? AnsiString() : it->second;
}

bool TFrmSearch::MediaFileExists(const AnsiString& Path)
{
  // A list's files mostly share a few folders: a folder that is not there is asked once.
  const AnsiString folder = ExtractFilePath(Path);
  // Answers are kept per folder until a fill or a paste clears the map. Only the folder is
  // remembered; the file itself is asked for each time, and not at all when its folder is missing.
  auto it = mediaFolders_.find(folder);
  if (it == mediaFolders_.end())
    it = mediaFolders_.emplace(folder, DirectoryExists(ExcludeTrailingBackslash(folder))).first;
  return it->second && FileExists(Path);
}

// Returns the icon for a hit and may change Path: when the file is not where Path says but its
// name turns up below "media", Path becomes that place. Callers that want to keep the new place
// compare Path before and after.
int TFrmSearch::MediaCheck(AnsiString& Path, int MediaType)
{
  // Type 0 is settled before any disk access, so such hits cost nothing and Path stays as it was.
  if (MediaType == 0)
    return sniAway;
  if (Path.empty() || !MediaFileExists(Path)) {
    if (!mediaFinder_)
      mediaFinder_ = std::make_unique<TMediaFinder>(MainWindow->GetPlayerPath() + "media");
    // An empty path has no name to look for and ends as unplayable without starting the walk.
    const AnsiString found = Path.empty() ? AnsiString() : mediaFinder_->Find(ExtractFileName(Path));
    if (found.empty())
      return sniUnplayable;
    Path = found;
  }
  // The kind of an extension is read from the registry: once per extension and fill.
  const AnsiString ext = AnsiUpperCase(ExtractFileExt(Path));
  // The map holds true for video and false for any other kind, under the upper-case extension, so
  // ".MP3" and ".mp3" share one entry.
  auto kind = mediaKinds_.find(ext);
  if (kind == mediaKinds_.end())
    kind = mediaKinds_.emplace(ext, MediaKindOfFile(Path) == "video").first;
  return kind->second ? sniVideo : sniPlayable;
}

// ---- the tree

void TFrmSearch::LoadMyDbTree(TSearchedCards* Hits, TTreeView* Tree)
{
  Tree->Items()->BeginUpdate();
  Tree->Items()->Clear();
  // The three caches go together, so no answer from an earlier fill decides an icon in this one.
  mediaFinder_.reset();  // each fill walks "media" afresh, at most once
  mediaKinds_.clear();
  mediaFolders_.clear();
  const AnsiString program = MainWindow->GetPlayerPath();
  bool changed = false;
  for (int i = 0; i < Hits->Count(); ++i) {
    TSearchedCardItem* hit = Hits->Items(i);
    AnsiString media = hit->MediaFile.empty() ? AnsiString() : AbsolutePathFrom(hit->MediaFile, program);
    // A path without a colon names no drive. When it is not found from the program folder it is
    // tried on the current drive: with drive D, "media\a.mp3" becomes
    // "D:\orva\player\media\a.mp3".
    if (!media.empty() && !MediaFileExists(media) && hit->MediaFile.find(':') == AnsiString::npos)
      media = AnsiString(1, MainWindow->CurrentDriveLetter()) + ":\\" + "orva\\player" + "\\" +
              hit->MediaFile;
    // Taken after the try on the current drive, so a difference further down can only come from
    // MediaCheck finding the file below "media". A path that merely needed the other drive is not
    // written back to the hit.
    const AnsiString stored = media;
    const int icon = MediaCheck(media, hit->MediaType);
    if ((icon == sniPlayable || icon == sniVideo) && media != stored) {
      const AnsiString relative = RelativePathTo(media, program);
      // The hit stores the path relative to the program folder. The list counts as changed only if
      // that text really differs from what it already held.
      if (relative != hit->MediaFile) {
        hit->MediaFile = relative;
        changed = true;
      }
    }
    // The loop index becomes the node's data, so right after a fill row i stands for hit i.
    TTreeNode* node = Tree->Items()->AddObject(nullptr, hit->Caption,
                                               reinterpret_cast<void*>(static_cast<std::intptr_t>(i)));
    node->SetImageIndex(icon);
    node->SetSelectedIndex(icon);
    node->SetStateIndex(sniUnchecked);
  }
  Tree->Items()->EndUpdate();
  // Places found again are saved at once, so the next fill need not search for them. A list that
  // has no file yet keeps them in memory only.
  if (changed && !Hits->FileName().empty())
    Hits->SaveToFile(Hits->FileName());
  UpdateCheckCounter();
}

void TFrmSearch::UpdateCheckCounter()
{
  // Can be called before the controls and the phrase list exist; then there is nothing to count.
  if (!tvSearch || !tvMyDataBase || !HitPhrases)
    return;
  TTreeView* tree = PageMode == 1 ? tvMyDataBase : tvSearch;
  // On the My Database page the rows are counted, not the hits: cutting and deleting remove nodes
  // while MyDbHits keeps its entries. With 120 rows and 3 ticks the text reads "120 個中チェック 3 個".
  const int total = PageMode == 1 ? tvMyDataBase->Items()->Count() : HitPhrases->Count();
  int ticked = 0;
  for (TTreeNode* n = tree->Items()->GetFirstNode(); n; n = n->GetNext())
    if (n->StateIndex() == sniChecked)
      ++ticked;
  SetStatusText(Format("%D 個中チェック %D 個", {total, ticked}));
  pbItems->SetMax(total);
}

void TFrmSearch::tvMyDataBaseMouseUp(TObject*, TMouseButton Button, TShiftState, int X, int Y)
{
  // With nothing selected and no row under the mouse, neither a tick nor the menu makes sense.
  if (!tvMyDataBase->Selected() && !tvMyDataBase->GetNodeAt(X, Y))
    return;
  // A click that changed a tick is used up here and opens no menu.
  if (ToggleCheckAt(tvMyDataBase, X, Y))
    return;
  if (Button == mbRight && OpenMode != 3) {
    // The row under the mouse is selected before the menu opens, because pmSearchEditPopup and the
    // commands for text, information and paste all work on the selected node.
    if (TTreeNode* node = tvMyDataBase->GetNodeAt(X, Y))
      tvMyDataBase->SetSelected(node);
    const TPoint at = tvMyDataBase->ClientToScreen(Point(X, Y));
    pmSearchEdit->Popup(at.x, at.y);
  }
}

void TFrmSearch::tvMyDataBaseChange(TObject*, TTreeNode* Node)
{
  // Without a node the label is cleared, so no location of an earlier hit stays behind.
  lbMyDataBaseInfo->SetCaption(Node ? MyDbHits->GetHitLocation(HitIndexOf(Node)) : AnsiString());
  // The label follows the splitter but never starts left of the toolbar's width: with the splitter
  // at 230 and a bar 710 wide it starts at 710.
  if (spMyDataBase->Left() > 0)
    lbMyDataBaseInfo->SetLeft(std::max(spMyDataBase->Left(), tbMyDataBase->Width()));
}

// ---- ticks and the edit buffer

std::vector<TTreeNode*> TFrmSearch::TickedNodes() const
{
  // The result is a snapshot in tree order. Callers may delete its nodes while going through it,
  // which would not work while stepping with GetNext from a node just deleted.
  std::vector<TTreeNode*> nodes;
  for (TTreeNode* n = tvMyDataBase->Items()->GetFirstNode(); n; n = n->GetNext())
    if (n->StateIndex() == sniChecked)
      nodes.push_back(n);
  return nodes;
}

void TFrmSearch::pmSearchEditPopup(TObject*)
{
  const bool any = !TickedNodes().empty();
  // The menu items hang on these actions, so enabling is set here each time the menu opens, from
  // the ticks as they are now.
  for (TAction* a : {acCheckCopy, acCheckTear, acCheckCopyAdd, acCheckDelete, acCheckAllOff})
    a->SetEnabled(any);
  // This item only opens a submenu and has no action of its own, so it is switched by hand.
  miCopyText->SetEnabled(any);
  acEditText->SetEnabled(tvMyDataBase->Selected() != nullptr);
  acPaste->SetEnabled(!EditBuffer.empty());
}

// How is 0 to tick all, 1 to untick all, and any other value to reverse each tick.
void TFrmSearch::CheckAllNodes(int How)
{
  for (TTreeNode* n = tvMyDataBase->Items()->GetFirstNode(); n; n = n->GetNext()) {
    if (How == 0)
      n->SetStateIndex(sniChecked);
    else if (How == 1)
      n->SetStateIndex(sniUnchecked);
    else
      n->SetStateIndex(n->StateIndex() == sniUnchecked ? sniChecked : sniUnchecked);
  }
  tvMyDataBase->Invalidate();
  UpdateCheckCounter();
}

// Writes the ticked hits as list lines in tree order, each ended by CR LF. acPasteExecute hands
// such lines back to AppendText, so both sides must keep to the same line format.
AnsiString TFrmSearch::TickedHitLines() const
{
  AnsiString text;
  for (TTreeNode* n : TickedNodes())
    if (const TSearchedCardItem* hit = MyDbHits->Items(HitIndexOf(n)))
      text += HitToLine(*hit) + "\r\n";
  return text;
}

// EditBuffer belongs to the window and is not the system clipboard. The old content is replaced,
// so with no ticks the buffer ends up empty.
void TFrmSearch::acCheckCopyExecute(TObject*) { EditBuffer = TickedHitLines(); }

void TFrmSearch::acCheckTearExecute(TObject*)
{
  // The copy must come first: it reads the ticked nodes that the loop then deletes.
  acCheckCopyExecute(nullptr);
  // Only rows go. The hits stay in MyDbHits, so the indexes held by the remaining nodes still
  // point to the right entries.
  for (TTreeNode* n : TickedNodes())
    n->Delete();
  SetMyDbModified(true);
}

void TFrmSearch::acCheckCopyAddExecute(TObject*)
{
  // The extra line end leaves a blank line at the joint, also when the buffer was empty.
  // acPasteExecute drops blank lines, so "A", blank, "B" is pasted as two hits.
  EditBuffer = EditBuffer + "\r\n" + TickedHitLines();
}

void TFrmSearch::acCheckDeleteExecute(TObject*)
{
  // One snapshot serves both the number in the question and the deletion, so exactly the rows
  // counted are removed. Any answer but Yes leaves the tree alone.
  const std::vector<TTreeNode*> nodes = TickedNodes();
  if (MyMessageDlg(Format("%D 個の項目を削除します", {static_cast<int>(nodes.size())}) +
                       "\r\n\r\n" + "よろしいか？",
                   mtConfirmation, TMsgDlgButtons() << mbYes << mbNo) != mrYes)
    return;
  for (TTreeNode* n : nodes)
    n->Delete();
  SetMyDbModified(true);
}

void TFrmSearch::acPasteExecute(TObject*)
{
  if (EditBuffer.empty())
    return;
  TStringList lines, kept;
  lines.SetText(EditBuffer);
  for (int i = 0; i < lines.Count(); ++i)
    if (!Trim(lines.Strings(i)).empty())
      kept.Add(lines.Strings(i));
  // New hits go to the end of the list wherever their rows land. With 10 hits and 3 pasted lines
  // the loop handles 10 to 12; if nothing was added it does not run.
  const int first = MyDbHits->Count();
  MyDbHits->AppendText(kept.Text());
  // Every new row is inserted before this same node, so pasted rows stand above the selection in
  // the order of the buffer. Without a selection they go to the end.
  TTreeNode* before = tvMyDataBase->Selected();
  const AnsiString program = MainWindow->GetPlayerPath();
  // Files may have come or gone since the last fill, so paste starts with empty caches too.
  mediaFinder_.reset();
  mediaKinds_.clear();
  mediaFolders_.clear();
  for (int i = first; i < MyDbHits->Count(); ++i) {
    const TSearchedCardItem* hit = MyDbHits->Items(i);
    AnsiString media = hit->MediaFile.empty() ? AnsiString() : AbsolutePathFrom(hit->MediaFile, program);
    const int icon = MediaCheck(media, hit->MediaType);
    void* data = reinterpret_cast<void*>(static_cast<std::intptr_t>(i));
    TTreeNode* node = before ? tvMyDataBase->Items()->Insert(before, hit->Caption)
                             : tvMyDataBase->Items()->AddObject(nullptr, hit->Caption, data);
    // Insert takes no data, so the index is set here for both ways of adding the row.
    node->SetData(data);
    node->SetImageIndex(icon);
    node->SetSelectedIndex(icon);
    node->SetStateIndex(sniUnchecked);
  }
  SetMyDbModified(true);
}

void TFrmSearch::acEditTextExecute(TObject*)
{
  TTreeNode* node = tvMyDataBase->Selected();
  if (!node)
    return;
  AnsiString text = node->Text();
  if (!InputQuery("テキスト変更", node->Text(), text))
    return;
  // The list and the node each hold the text, so both are changed; otherwise the row would differ
  // from its hit.
  MyDbHits->SetCaption(HitIndexOf(node), text);
  node->SetText(text);
  SetMyDbModified(true);
}

void TFrmSearch::acInfomationExecute(TObject*)
{
  TTreeNode* node = tvMyDataBase->Selected();
  if (!node)
    return;
  const TSearchedCardItem* hit = MyDbHits->Items(HitIndexOf(node));
  if (!hit)
    return;
  TPlayCardItem p;
  // The card line is parsed into a card used for this display only; nothing goes back to the hit.
  LineToCard(hit->CardLine, mtfTrackMilliseconds, p);
  const AnsiString text =
      Format("メインテキスト=%S", {PracticeRangeText(p.MainText, p.DataText)}) + "\r\n" +
      Format("サブテキスト=%S", {p.SubText}) + "\r\n" +
      Format("コメント=%S", {Trim(GetCommaTextValue(p.DataText, "EES"))}) + "\r\n" +
      Format("話者=%S", {Trim(GetCommaTextValue(p.DataText, "TAG"))}) + "\r\n" +
      Format("タグ=%S", {Trim(GetCommaTextValue(p.DataText, "TACK"))}) + "\r\n" +
      Format("検索語=%S", {hit->SearchWords}) + "\r\n" +
      Format("タイトル=%S", {MyDbHits->GetHitLocation(HitIndexOf(node))}) + "\r\n";
  MyMessageDlg(text, mtCustom, TMsgDlgButtons() << mbOK << mbCopy);
}

void TFrmSearch::acAllUndoExecute(TObject*)
{
  const AnsiString file = MyDbHits->FileName();
  // A list that was never saved or loaded has no state on disk to return to.
  if (file.empty())
    return;
  // Without its file (deleted meanwhile) there is nothing to go back to: the list stays as it is,
  // still marked changed, for no file holds it.
  if (!FileExists(file)) {
    MyMessageDlg("< " + ListNameOf(file) + " > が見つかりません", mtInformation,
                 TMsgDlgButtons() << mbOK);
    return;
  }
  MyDbHits->LoadFromFile(file);
  // Reloading replaces the hits, so the tree is filled again at once: the old nodes' indexes
  // belong to the list as it was before.
  LoadMyDbTree(MyDbHits, tvMyDataBase);
  SetMyDbModified(false);
}

void TFrmSearch::acCheckCopyAsTextExecute(bool WithDisc)
{
  // Unlike the edit buffer this is plain text for the system clipboard, taken from the rows. With
  // WithDisc a row "Hello" whose location is L becomes "Hello<L>".
  AnsiString text;
  for (TTreeNode* n : TickedNodes())
    text += (WithDisc ? Format("%S<%S>", {n->Text(), MyDbHits->GetHitLocation(HitIndexOf(n))})
                      : n->Text()) +
            "\r\n";
  Clipboard()->SetAsText(text);
}

// ---- moving hits

void TFrmSearch::MoveMyDbNode(int S, int T)
{
  TTreeNodes* nodes = tvMyDataBase->Items();
  const int count = nodes->Count();
  // T is the row to insert before, counted while the source is still in place; T equal to the
  // count means the end. T == S and T == S + 1 would both leave the row where it is. Indexes out
  // of range are ignored, which lets callers pass S - 1 or S + 2 without checking for the ends.
  if (T == S || T == S + 1 || T < 0 || T > count || S < 0 || S >= count)
    return;
  // A move is a copy plus a deletion. With S = 1 and T = 3 the copy becomes row 3, and once the
  // source is gone it is row 2, just above the old row 3.
  TTreeNode* source = nodes->Item(S);
  TTreeNode* copy = T == count ? nodes->Add(nullptr, source->Text())
                               : nodes->Insert(nodes->Item(T), source->Text());
  // The data must be set before the copy is selected, because tvMyDataBaseChange reads the hit
  // index from it.
  copy->SetData(source->Data());
  copy->SetImageIndex(source->ImageIndex());
  copy->SetSelectedIndex(source->SelectedIndex());
  copy->SetStateIndex(source->StateIndex());
  tvMyDataBase->SetSelected(copy);
  source->Delete();
}

void TFrmSearch::tvMyDataBaseDragOver(TObject*, TObject* Source, int, int, TDragState,
                                      bool& Accept)
{
  // Only rows of this tree can be dropped here; drags from other controls are refused.
  Accept = Source == tvMyDataBase;
  // Near the edges the list scrolls along with the drag.
  const TPoint p = tvMyDataBase->ScreenToClient(Mouse->CursorPos());
  if (TTreeNode* top = tvMyDataBase->TopItem()) {
    const int i = top->AbsoluteIndex();
    // Within 10 pixels of the top or bottom edge each drag event scrolls by one row, and stops at
    // the first row or when no row follows the top one.
    if (p.y < 10 && i > 0)
      tvMyDataBase->SetTopItem(tvMyDataBase->Items()->Item(i - 1));
    else if (p.y > tvMyDataBase->ClientHeight() - 10 && top->GetNext())
      tvMyDataBase->SetTopItem(top->GetNext());
  }
}

void TFrmSearch::tvMyDataBaseDragDrop(TObject*, TObject* Source, int X, int Y)
{
  TTreeNode* source = tvMyDataBase->Selected();
  if (Source != tvMyDataBase || !source)
    return;
  TTreeNode* at = tvMyDataBase->GetNodeAt(X, Y);
  const int count = tvMyDataBase->Items()->Count();
  // A drop on a row inserts before it; above the tree it means the front, and elsewhere off the
  // rows the end.
  const int target = at ? at->AbsoluteIndex() : (Y < 0 ? 0 : count);
  // A drop on the dragged node itself is a click (the tree drags at once), not a move.
  if (at == source)
    return;
  SetMyDbModified(true);
  MoveMyDbNode(source->AbsoluteIndex(), target);
}

void TFrmSearch::ToolButton11Click(TObject*)
{
  // With nothing selected, NextPlayable is asked for a node to start from. The selection is read
  // again afterwards, since it may have found none.
  if (!tvMyDataBase->Selected())
    if (TTreeNode* first = NextPlayable(nullptr, true, true))
      tvMyDataBase->SetSelected(first);
  TTreeNode* node = tvMyDataBase->Selected();
  if (node && IsPlayableNode(node))
    PlayHit(HitOfNode(node));
}
