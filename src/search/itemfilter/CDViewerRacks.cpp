// TdgItemFilter: the CD viewer's racks and discs (mode 6): the rack tree and the disc list, new
// racks and discs, renames, uninstalls, the pop-up menu, moving discs and racks by dragging them,
// and the drag of the discs' description files to other programs.
#include "search/itemfilter/dgItemFilterU.h"

#include "foundation/messages/myMessages.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DragSource.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "search/itemfilter/VcdFolders.h"
#include "seams/IMainWindow.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/program/PlayFDiscData.h"
#include "titledata/program/PlayFFolders.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Shown by tvCDRackDragDrop when MoveVcdFolder returns false, for a rack or a disc. In a drag of
// several discs it appears once for each disc that fails, since the loop goes on to the next.
const char* const kMoveFailed =
    "失敗しました\r\n\r\n移動できない属性か、同じ名前のものがすでにあります\r\n\r\n"
    "それ以外の場合には、いったんプレーヤーオルバを終了して、再起動してみてください\r\n\r\n";

// Tests the first five letters, whatever their case, so "Links" and "links_old" match as well as
// "links", while a shorter name such as "lin" does not. A folder matched here is listed neither as
// a rack nor as a disc.
bool IsLinksFolder(const AnsiString& Name)
{
  return LowerCase(Name).compare(0, 5, "links") == 0;
}

// Adds the racks in Folder under Parent and calls itself for each one, so the tree mirrors the
// folders at any depth. A folder holding a vcd.ini is a disc: it gets no node and is not entered,
// which leaves it to ListDiscs.
void AddRacks(TTreeView* Tree, TTreeNode* Parent, const AnsiString& Folder)
{
  const AnsiString dir = IncludeTrailingBackslash(Folder);
  for (const TSearchRec& e : WalkEntries(dir, "*.*", faDirectory)) {
    if (!(e.Attr & faDirectory) || IsLinksFolder(e.Name) || FileExists(dir + e.Name + "\\vcd.ini"))
      continue;
    TTreeNode* node = Tree->Items()->AddChild(Parent, e.Name);
    node->SetImageIndex(14);
    node->SetSelectedIndex(13);
    AddRacks(Tree, node, dir + e.Name);
  }
}

// The rack paths below Folder ("rack", "rack\\inner"), as the tree lists them.
void CollectRacks(const AnsiString& Folder, const AnsiString& Prefix, std::vector<AnsiString>& Out)
{
  const AnsiString dir = IncludeTrailingBackslash(Folder);
  for (const TSearchRec& e : WalkEntries(dir, "*.*", faDirectory)) {
    // Keep this test the same as the one in AddRacks. ReadRacksAgainIfChanged compares this list
    // with the tree, and if the two disagreed about a folder it would see a change at each call
    // and rebuild the tree for nothing.
    if (!(e.Attr & faDirectory) || IsLinksFolder(e.Name) || FileExists(dir + e.Name + "\\vcd.ini"))
      continue;
    Out.push_back(Prefix + e.Name);
    CollectRacks(dir + e.Name, Prefix + e.Name + "\\", Out);
  }
}

// The disc names in a rack's folder, as the disc list shows them.
std::vector<AnsiString> DiscsIn(const AnsiString& Folder)
{
  std::vector<AnsiString> discs;
  const AnsiString dir = IncludeTrailingBackslash(Folder);
  // The conditions mirror those of ListDiscs, because ReadRacksAgainIfChanged holds this list
  // against the captions shown there.
  for (const TSearchRec& e : WalkEntries(dir, "*.*", faDirectory))
    if ((e.Attr & faDirectory) && !IsLinksFolder(e.Name) && FileExists(dir + e.Name + "\\vcd.ini"))
      discs.push_back(e.Name);
  return discs;
}

// Two lists of names alike but for their order and the case of their letters.
bool SameNames(std::vector<AnsiString> A, std::vector<AnsiString> B)
{
  // Equal sizes are settled first, so the loop below can index B by A's positions. The lists come
  // by value because they are sorted here, which leaves the callers' order alone.
  if (A.size() != B.size())
    return false;
  const auto byName = [](const AnsiString& x, const AnsiString& y) {
    return LowerCase(x) < LowerCase(y);
  };
  // Sorting on the lower-cased names brings matching names to the same position: {"b", "A"} and
  // {"a", "B"} both end up as a, b, and then compare alike pair by pair.
  std::sort(A.begin(), A.end(), byName);
  std::sort(B.begin(), B.end(), byName);
  for (std::size_t i = 0; i < A.size(); ++i)
    if (!SameFileName(A[i], B[i]))
      return false;
  return true;
}

// Climbs from Node to the root looking for Ancestor. The climb starts at Node itself, so a node
// counts as below itself; a null Node gives false.
bool IsBelow(TTreeNode* Node, TTreeNode* Ancestor)
{
  for (TTreeNode* n = Node; n; n = n->Parent())
    if (n == Ancestor)
      return true;
  return false;
}

// The shown nodes of the tree, top to bottom.
std::vector<TTreeNode*> ShownNodes(TTreeView* Tree)
{
  std::vector<TTreeNode*> nodes;
  for (int i = 0; i < Tree->Items()->Count(); ++i) {
    TTreeNode* n = Tree->Items()->Item(i);
    bool shown = true;
    // A node is visible when its whole chain of ancestors is expanded. One collapsed ancestor ends
    // the climb: with A open and B inside it closed, B is listed but B's children are not.
    for (TTreeNode* p = n->Parent(); p && shown; p = p->Parent())
      shown = p->Expanded();
    if (shown)
      nodes.push_back(n);
  }
  return nodes;
}

}  // namespace

// Builds the page's controls, actions and menu and wires their events. The order matters:
// pmCDViewer must exist before the controls that take it as their menu, and the actions before the
// menu items made from them. lvWaveFiles, ActionList1 and acVTrackReNum are used here without
// being created in this function, so they must be there by the time they are reached.
void TdgItemFilter::BuildCDViewerPage()
{
  tsCDViewer = NewPage("tsCDViewer");
  tsCDViewer->OnShow = [this](TObject* s) { tsCDViewerShow(s); };
  pmCDViewer = new TPopupMenu(this);
  pmCDViewer->SetName("pmCDViewer");
  pmCDViewer->OnPopup = [this](TObject* s) { pmCDViewerPopup(s); };

  ToolBar1 = NewControl<TToolBar>(this, tsCDViewer, "ToolBar1", 0, 0, 600, 26);
  ToolBar1->SetAlign(alTop);
  ToolBar1->SetShowCaptions(true);
  ToolBar1->SetFlat(true);
  SpeedButton29 = NewControl<TSpeedButton>(this, ToolBar1, "SpeedButton29", 0, 0, 24, 22);
  SpeedButton29->SetCaption("×");
  SpeedButton29->SetHint("ここを閉じる");
  SpeedButton29->SetShowHint(true);
  SpeedButton29->SetFlat(true);
  SpeedButton29->OnClick = [this](TObject* s) { SpeedButton29Click(s); };
  ToolButton2 = NewToolButton(this, ToolBar1, "ToolButton2", "ひらく(&O)", "選択中のＣＤを開く",
                              [this](TObject* s) { ToolButton2Click(s); });
  ToolButton5 = NewToolButton(this, ToolBar1, "ToolButton5", "ツール(&T)", "",
                              [this](TObject* s) { ToolButton5Click(s); });
  ToolButton5->SetDropdownMenu(pmCDViewer);
  tbViewerHelp = NewToolButton(this, ToolBar1, "tbViewerHelp", "ヘルプ(&H)", "",
                               [this](TObject* s) { tbViewerHelpClick(s); });
  BuildCDViewerTracks();

  pnCDRack = NewControl<TPanel>(this, tsCDViewer, "pnCDRack", 0, 58, 150, 360);
  pnCDRack->SetAlign(alLeft);
  pnCDRack->SetBevelOuter(bvNone);
  lbCDRack = NewControl<TLabel>(this, pnCDRack, "lbCDRack", 0, 0, 150, 16);
  lbCDRack->SetAlign(alTop);
  lbCDRack->SetCaption("  ＣＤラック");
  tvCDRack = NewControl<TTreeView>(this, pnCDRack, "tvCDRack", 0, 16, 150, 344);
  tvCDRack->SetAlign(alClient);
  tvCDRack->SetReadOnly(true);
  tvCDRack->SetHideSelection(false);
  // The tree starts its drags by itself. The disc list has no such setting, because
  // lvVCDsMouseMove first has to tell a move from a file drag and may refuse the move.
  tvCDRack->SetDragMode(dmAutomatic);
  tvCDRack->SetPopupMenu(pmCDViewer);
  tvCDRack->OnClick = [this](TObject* s) { tvCDRackClick(s); };
  tvCDRack->OnChange = [this](TObject* s, TTreeNode* n) { tvCDRackChange(s, n); };
  tvCDRack->OnDragOver = [this](TObject* s, TObject* src, int x, int y, TDragState st,
                                bool& a) { tvCDRackDragOver(s, src, x, y, st, a); };
  tvCDRack->OnDragDrop = [this](TObject* s, TObject* src, int x, int y) {
    tvCDRackDragDrop(s, src, x, y);
  };
  // The starting positions follow from the widths: the rack panel covers 0 to 150, this splitter
  // 150 to 153, the disc list 153 to 293, and the second splitter begins at 293. Keep them in step
  // when changing a width, so that the left-aligned controls stay in this order.
  spCDRack = NewControl<TSplitter>(this, tsCDViewer, "spCDRack", 150, 58, 3, 360);
  spCDRack->SetAlign(alLeft);
  lvVCDs = NewControl<TListView>(this, tsCDViewer, "lvVCDs", 153, 58, 140, 360);
  lvVCDs->SetAlign(alLeft);
  lvVCDs->SetViewStyle(vsReport);
  lvVCDs->SetMultiSelect(true);
  lvVCDs->SetReadOnly(true);
  lvVCDs->SetHideSelection(false);
  lvVCDs->Columns()->Add()->SetCaption("仮想ＣＤ");
  lvVCDs->Column(0)->SetWidth(130);
  lvVCDs->SetPopupMenu(pmCDViewer);
  lvVCDs->OnClick = [this](TObject* s) { lvVCDsClick(s); };
  lvVCDs->OnSelectItem = [this](TObject* s, TListItem* i, bool sel) { lvVCDsSelectItem(s, i, sel); };
  lvVCDs->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    lvVCDsMouseDown(s, b, sh, x, y);
  };
  lvVCDs->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
    lvVCDsMouseMove(s, sh, x, y);
  };
  lvVCDs->OnDragOver = [this](TObject* s, TObject* src, int x, int y, TDragState st, bool& a) {
    lvVCDsDragOver(s, src, x, y, st, a);
  };
  lvVCDs->OnDragDrop = [this](TObject* s, TObject* src, int x, int y) {
    lvVCDsDragDrop(s, src, x, y);
  };
  spVCDs = NewControl<TSplitter>(this, tsCDViewer, "spVCDs", 293, 58, 3, 360);
  spVCDs->SetAlign(alLeft);
  // The track list is not made here but moved onto this page, where it fills what the left-aligned
  // controls leave. It shares the pop-up menu, so pmCDViewerPopup has a case for it.
  lvWaveFiles->SetParent(tsCDViewer);
  lvWaveFiles->SetAlign(alClient);
  lvWaveFiles->SetPopupMenu(pmCDViewer);

  pcCDViewer = NewControl<TPageControl>(this, tsCDViewer, "pcCDViewer", 0, 0, 10, 10);
  pcCDViewer->SetVisible(false);
  tsFindMediaPath = NewTabSheet(this, pcCDViewer, "tsFindMediaPath", "tsFindMediaPath");
  tsSendVCDs = NewTabSheet(this, pcCDViewer, "tsSendVCDs", "tsSendVCDs");

  // The menu items below are made from these actions, so pmCDViewerPopup sets captions and enabled
  // states on the actions and not on the items.
  acCreateCVRack = NewAction(ActionList1, "acCreateCVRack", "新規ＣＤラック作成(&R)", 0, -1,
                             [this](TObject* s) { acCreateCVRackExecute(s); });
  acCreateVCD = NewAction(ActionList1, "acCreateVCD", "新規仮想ＣＤ作成(&V)", 0, -1,
                          [this](TObject* s) { acCreateVCDExecute(s); });
  acCDReName = NewAction(ActionList1, "acCDReName", "名前を変更(&T)", 0, -1,
                         [this](TObject* s) { acCDReNameExecute(s); });
  acCDDelete = NewAction(ActionList1, "acCDDelete", "削除(&D)", 0, -1,
                         [this](TObject* s) { acCDDeleteExecute(s); });
  TMenuItem* items = pmCDViewer->Items();
  items->Add(miCreateCVRack = NewMenuItem(this, "miCreateCVRack", acCreateCVRack));
  items->Add(miCreateVCD = NewMenuItem(this, "miCreateVCD", acCreateVCD));
  items->Add(NewMenuItem(this, "N_CDViewer1", "-"));
  items->Add(miCDReName = NewMenuItem(this, "miCDReName", acCDReName));
  items->Add(miCDDelete = NewMenuItem(this, "miCDDelete", acCDDelete));
  items->Add(miVTrackReNum = NewMenuItem(this, "miVTrackReNum", acVTrackReNum));
  acVTrackReNum->SetCaption("トラックの番号を打ち直す(&N)");
  // Tools of the menu that this player never offers: hidden every time the menu opens.
  items->Add(miChangeFile = NewMenuItem(this, "miChangeFile", "メディアファイルの変更(&C)"));
  items->Add(miSendTo = NewMenuItem(this, "miSendTo", "送る(&S)"));
  // This item is kept in no field: pmCDViewerPopup hides its parent miSendTo, which puts it out of
  // reach too.
  miSendTo->Add(NewMenuItem(this, "miSendToFind", "検索(&F)"));
  miSendTo->Add(miSendToBellow = NewMenuItem(this, "miSendToBellow", "転送リストに追加(&A)"));
  items->Add(miFindMediaPath = NewMenuItem(this, "miFindMediaPath", "メディアファイルの検索(&F)"));
  items->Add(miAutoCreateMuteTitleFromText =
                 NewMenuItem(this, "miAutoCreateMuteTitleFromText", "無音の新規タイトル作成(&B)"));
  items->Add(miVideo = NewMenuItem(this, "miVideo", "動画/.mp3 の処理(&M)"));
  items->Add(miMakeWAV = NewMenuItem(this, "miMakeWAV", ".wav ファイルを作成(&W)"));
  items->Add(miLoadWAV = NewMenuItem(this, "miLoadWAV", ".wav ファイルを取り込む(&L)"));
  items->Add(miCreateTitleFromWav = NewMenuItem(this, "miCreateTitleFromWav", "新規タイトルの作成(&A)"));
}

// ---- the folder model ----------------------------------------------------------------------

AnsiString TdgItemFilter::RackPath(TTreeNode* Node)
{
  AnsiString path;
  // The climb stops before the top node, which stands for the vcd folder itself and has no parent.
  // With rack B inside rack A the result is "A\B"; the top node and a null node both give an empty
  // path.
  for (TTreeNode* n = Node; n && n->Parent(); n = n->Parent())
    path = n->Text() + (path.empty() ? AnsiString() : "\\" + path);
  return path;
}

// Gives the folder without a closing backslash, so callers add their own. A null node yields the
// vcd folder just as the top node does; a caller that must tell them apart has to test the node
// first, as ReadRacksAgainIfChanged does.
AnsiString TdgItemFilter::RackFolder(TTreeNode* Node)
{
  const AnsiString path = RackPath(Node);
  return path.empty() ? VcdFolder() : VcdFolder() + "\\" + path;
}

// The folder is worked out from CurrentRack, not from the item, so it is right only while the list
// shows that rack's discs. Change CurrentRack and the list together.
AnsiString TdgItemFilter::DiscFolderOf(TListItem* Item)
{
  return Item ? RackFolder(CurrentRack) + "\\" + Item->Caption() : AnsiString();
}

// Empty unless exactly one disc is selected. With several selected SetCurrentVcdIni therefore
// receives an empty path, and no single disc is the current one.
AnsiString TdgItemFilter::SelectedVcdIni()
{
  if (lvVCDs->SelCount() != 1 || !lvVCDs->Selected())
    return AnsiString();
  return DiscFolderOf(lvVCDs->Selected()) + "\\vcd.ini";
}

// ---- showing, the tree and the list --------------------------------------------------------

void TdgItemFilter::tsCDViewerShow(TObject*)
{
  SetBorderStyle(bsSizeable);
  SetBorderIcons(TBorderIcons::None() << biSystemMenu);
  SetCaption("ＣＤビューアー");
  StatusBar1->SetSimpleText(" 項目をドラッグ＆ドロップして配置を編集できます");
  const AnsiString path = DiscPathBelowVcd();
  // Splits the path into rack and disc. "\A\B\Disc" gives "\A\B", which loses its leading
  // backslash to match what RackPath returns, and "Disc". A disc directly in the vcd folder,
  // "\Disc", leaves an empty rack.
  AnsiString rack = ExtractFileDir(path);
  while (!rack.empty() && rack[0] == '\\')
    rack.erase(0, 1);
  const AnsiString disc = ExtractFileName(path);
  // File numbers run one above SelectFileIndex: index 0 asks for file 1, and index -1 becomes 0,
  // the number passed elsewhere when no particular track is wanted.
  LoadRacks(rack, disc, true, SelectFileIndex + 1);
  pcCDViewer->Hide();
  // Rename and delete act on whichever list has the focus, so opening the page here makes them
  // refer to the discs.
  SetActiveControl(lvVCDs);
}

// Reduces DiscPath to the part below the vcd folder. With the vcd folder at C:\vcd,
// "C:\vcd\A\Disc" is cut after 6 characters to "\A\Disc". A path already relative may come without
// the leading backslash, so callers have to accept both forms.
AnsiString TdgItemFilter::DiscPathBelowVcd()
{
  AnsiString path = DiscPath;
  // A full path below the vcd folder is taken as the same disc.
  if (LiesStrictlyInside(path, VcdFolder()) && !ExtractFileDrive(path).empty())
    path = ExcludeTrailingBackslash(ExpandFileName(path)).substr(VcdFolder().size());
  return ExcludeTrailingBackslash(path);
}

// The way back from DiscPathBelowVcd to a full folder. An empty DiscPath stays empty and does not
// turn into the vcd folder, so MoveVcdFolder can tell that no disc is open.
AnsiString TdgItemFilter::DiscPathFolder()
{
  AnsiString path = DiscPathBelowVcd();
  while (!path.empty() && path[0] == '\\')
    path.erase(0, 1);
  return path.empty() ? AnsiString() : VcdFolder() + "\\" + path;
}

// Selects Rack in the tree, then lists its discs through ListDiscs. Rack is a path as RackPath
// gives it, and an empty one means no rack in particular. Without Rebuild the existing nodes and
// pointers to them stay valid; with it they are all replaced. FileNumber is handed on, and a
// negative one leaves the tracks as they are.
void TdgItemFilter::LoadRacks(const AnsiString& Rack, const AnsiString& Disc, bool Rebuild,
                              int FileNumber)
{
  TTreeNodes* nodes = tvCDRack->Items();
  // The rack chosen here lists its discs below, with the disc and track asked for.
  TReentryGuard loading(placingRacks_);
  nodes->BeginUpdate();
  if (Rebuild) {
    // Both fields point at nodes that Clear is about to remove, so they are reset first.
    CurrentRack = nullptr;
    DragStartRack = nullptr;
    nodes->Clear();
    TTreeNode* top = nodes->AddChild(nullptr, "仮想ＣＤ");
    top->SetImageIndex(14);
    top->SetSelectedIndex(13);
    AddRacks(tvCDRack, top, VcdFolder());
  }
  bool found = false;
  if (!Rack.empty()) {
    // Compares whole paths, not names, because racks of the same name may sit under different
    // parents. The top node is passed over: its path is empty.
    for (int i = 0; i < nodes->Count() && !found; ++i) {
      TTreeNode* node = nodes->Item(i);
      if (node->Parent() && SameFileName(RackPath(node), Rack)) {
        node->Expand(false);
        tvCDRack->SetSelected(node);
        found = true;
      }
    }
  } else {
    tvCDRack->FullExpand();
  }
  // After a rebuild nothing is selected if Rack was empty or matched no node, for instance because
  // its folder is gone. The top node then takes its place, so there is a current rack to list.
  if (!tvCDRack->Selected() && nodes->GetFirstNode()) {
    tvCDRack->SetSelected(nodes->GetFirstNode());
    tvCDRack->FullExpand();
  }
  nodes->EndUpdate();
  loading.Release();
  // While the guard held, tvCDRackChange ignored the new selection, so CurrentRack is set by hand.
  // It has to come before ListDiscs, which takes its folder from it.
  CurrentRack = tvCDRack->Selected();
  ListDiscs(Disc, FileNumber);
  if (CurrentRack)
    CurrentRack->MakeVisible();
}

// Fills the list from CurrentRack's folder and selects Disc, or the first disc if Disc is empty or
// not found. listingDiscs_ is up while this goes on, so lvVCDsSelectItem does not load tracks for
// each passing selection; they are loaded once at the end.
void TdgItemFilter::ListDiscs(const AnsiString& Disc, int FileNumber)
{
  listingDiscs_ = true;
  TListItems* items = lvVCDs->Items();
  items->BeginUpdate();
  items->Clear();
  if (CurrentRack) {
    const AnsiString dir = IncludeTrailingBackslash(RackFolder(CurrentRack));
    for (const TSearchRec& e : WalkEntries(dir, "*.*", faDirectory)) {
      if (!(e.Attr & faDirectory) || IsLinksFolder(e.Name) ||
          !FileExists(dir + e.Name + "\\vcd.ini"))
        continue;
      TListItem* item = items->Add();
      item->SetCaption(e.Name);
      item->SetImageIndex(28);
    }
  }
  items->EndUpdate();
  TListItem* chosen = nullptr;
  for (int i = 0; i < items->Count() && !chosen && !Disc.empty(); ++i)
    if (SameFileName(items->Item(i)->Caption(), Disc))
      chosen = items->Item(i);
  if (!chosen && items->Count() > 0)
    chosen = items->Item(0);
  if (chosen) {
    chosen->SetSelected(true);
    lvVCDs->SetItemFocused(chosen);
    chosen->MakeVisible(false);
  }
  listingDiscs_ = false;
  // A negative number keeps the present disc's tracks and CurrentVcdIni, which SelectRack uses
  // while tracks are being dragged.
  if (FileNumber >= 0) {
    // Assigned directly and not through SetCurrentVcdIni, which would return early for an
    // unchanged path and would load with file number 0 in place of FileNumber.
    CurrentVcdIni = SelectedVcdIni();
    LoadTracks(FileNumber, true);
  }
}

// Compares the tree and the disc list with the folders on disk and rebuilds only on a difference,
// so an unchanged disk leaves selection and playback undisturbed. After a rebuild the same rack,
// disc and track are asked for again as far as they still exist.
void TdgItemFilter::ReadRacksAgainIfChanged()
{
  std::vector<AnsiString> shownRacks, racks, shownDiscs, discs;
  TTreeNodes* nodes = tvCDRack->Items();
  // The top node is left out because CollectRacks does not list the vcd folder itself.
  for (int i = 0; i < nodes->Count(); ++i)
    if (nodes->Item(i)->Parent())
      shownRacks.push_back(RackPath(nodes->Item(i)));
  CollectRacks(VcdFolder(), "", racks);
  for (int i = 0; i < lvVCDs->Items()->Count(); ++i)
    shownDiscs.push_back(lvVCDs->Items()->Item(i)->Caption());
  const AnsiString rack = RackPath(CurrentRack);
  // The null test is needed: RackFolder gives the vcd folder for a null node, so the folder test
  // alone would pass.
  const bool rackThere = CurrentRack && DirectoryExists(RackFolder(CurrentRack));
  if (rackThere)
    discs = DiscsIn(RackFolder(CurrentRack));
  // No current disc is not a change. Without the first half, a rack with no discs would be read
  // again at each call.
  const bool discThere = CurrentVcdIni.empty() || FileExists(CurrentVcdIni);
  if (rackThere && discThere && SameNames(shownRacks, racks) && SameNames(shownDiscs, discs))
    return;
  // Name and file number are copied out now, since LoadRacks clears the lists these items belong
  // to. A track item carries its file number in Data.
  TListItem* disc = lvVCDs->Selected();
  const AnsiString discName = disc ? disc->Caption() : AnsiString();
  TListItem* track = lvWaveFiles->Selected();
  int file = 0;
  if (discThere && track)
    file = static_cast<int>(reinterpret_cast<std::intptr_t>(track->Data()));
  if (!discThere) {
    // The track playing may belong to the disc that went.
    ViewerPlayer->Close();
    CurrentVcdIni.clear();
  }
  LoadRacks(rackThere ? rack : AnsiString(), discName, true, file);
}

// Makes Node the current rack and lists its discs. A click can arrive both as a change and as a
// click; the second call finds Node already current and does nothing.
void TdgItemFilter::SelectRack(TTreeNode* Node)
{
  if (!Node || Node == CurrentRack)
    return;
  CurrentRack = Node;
  // During a track drag -1 lets the disc list change while the dragged tracks stay listed.
  // Otherwise 0 goes on to load the tracks of the rack's first disc.
  ListDiscs("", tracksDragging_ ? -1 : 0);
}

// Both the click and the selection event of the disc list end here, and the comparison keeps one
// choice from loading the tracks twice. An empty path that differs from the current one is passed
// on to LoadTracks like any other.
void TdgItemFilter::SetCurrentVcdIni(const AnsiString& Path)
{
  if (Path == CurrentVcdIni)
    return;
  CurrentVcdIni = Path;
  LoadTracks(0, true);
}

void TdgItemFilter::tvCDRackClick(TObject*)
{
  SelectRack(tvCDRack->Selected());
}

// A rack reached by the keys (or left behind when the one selected goes) is the rack whose discs
// are listed, as a clicked one is: the list never shows another rack's discs.
void TdgItemFilter::tvCDRackChange(TObject*, TTreeNode* Node)
{
  if (!placingRacks_)
    SelectRack(Node);
}

void TdgItemFilter::lvVCDsClick(TObject*)
{
  SetCurrentVcdIni(SelectedVcdIni());
}

void TdgItemFilter::lvVCDsSelectItem(TObject*, TListItem*, bool)
{
  if (!listingDiscs_)
    SetCurrentVcdIni(SelectedVcdIni());
}

// ---- open, close, help and the tool menu ---------------------------------------------------

void TdgItemFilter::ToolButton2Click(TObject*)
{
  TListItem* disc = lvVCDs->Selected();
  if (!disc) {
    ShowMessage("仮想ディスクを選択してください");
    return;
  }
  // For a disc directly in the vcd folder RackPath is empty and this gives "\Disc"; in rack A it
  // gives "A\Disc". tsCDViewerShow and DiscPathFolder strip a leading backslash, so either form is
  // understood.
  DiscPath = RackPath(CurrentRack) + "\\" + disc->Caption();
  SetModalResult(mrOk);
}

void TdgItemFilter::SpeedButton29Click(TObject*)
{
  SetModalResult(mrCancel);
}

void TdgItemFilter::ToolButton5Click(TObject*)
{
  ToolButton5->CheckMenuDropdown();
}

// ---- new racks and discs, renames ----------------------------------------------------------

void TdgItemFilter::acCreateCVRackExecute(TObject*)
{
  TTreeNode* rack = tvCDRack->Selected();
  if (!rack)
    return;
  // The prompt's title shows where the rack will go: for rack A\B it reads "A/B/･･･".
  const AnsiString caption = StringReplace(RackPath(rack), "\\", "/", rfReplaceAll) + "/･･･";
  AnsiString name = "新しいＣＤラック";
  // A refused name is asked for again, its text kept to mend; only a cancel or an empty name
  // ends without a rack.
  do {
    if (!InputQuery(caption, "新しいＣＤラックの名前", name) || name.empty())
      return;
  } while (!CheckVcdName(name));
  const AnsiString folder = RackFolder(rack) + "\\" + name;
  ForceDirectories(folder);
  // Success is judged by whether the folder is there afterwards, not by what ForceDirectories
  // returns.
  if (!DirectoryExists(folder)) {
    ShowMessage("作成できませんでした");
    return;
  }
  const AnsiString path = RackPath(rack);
  // Rebuilds the tree so that the new folder gets its node. Directly under the top the path is the
  // bare name; a leading backslash would keep LoadRacks from matching it.
  LoadRacks(path.empty() ? name : path + "\\" + name, "", true, 0);
}

void TdgItemFilter::acCreateVCDExecute(TObject*)
{
  TTreeNode* rack = tvCDRack->Selected();
  if (!rack)
    return;
  const AnsiString caption = StringReplace(RackPath(rack), "\\", "/", rfReplaceAll) + "/･･･";
  AnsiString name = "新しい仮想ＣＤ";
  AnsiString folder;
  // A refused name is asked for again, as for a new rack.
  for (;;) {
    if (!InputQuery(caption, "[ " + rack->Text() + " ] に追加する新しい仮想ＣＤの名前", name) ||
        name.empty())
      return;
    if (!CheckVcdName(name))
      continue;
    folder = RackFolder(rack) + "\\" + name;
    // A folder of that name is a rack or a disc already: a description written into it would
    // turn its discs and files into parts of the new disc, and uninstalling that would take them
    // along.
    if (!DirectoryExists(folder))
      break;
    ShowMessage("< " + name + " > は すでに存在します");
  }
  ForceDirectories(folder);
  if (!DirectoryExists(folder)) {
    ShowMessage("作成できませんでした");
    return;
  }
  TStringList none;
  // It is the vcd.ini that makes a folder a disc for ListDiscs; without it the new folder would
  // show up as a rack. The list of media files is empty, and without a main window the code prefix
  // is empty and the program's own folder is used.
  RegisterMediaFiles(folder + "\\vcd.ini", &none, main_ ? main_->DiscCodePrefix() : AnsiString(),
                     IncludeTrailingBackslash(main_ ? main_->GetPlayerDir() : ExeFolder()));
  // No rack was added, so the tree stays as it is and only the discs are listed again. ListDiscs
  // reads from CurrentRack, which must be the rack that received the disc.
  CurrentRack = rack;
  ListDiscs(name, 0);
}

bool TdgItemFilter::RenameRack(TTreeNode* Node, const AnsiString& Name)
{
  if (!Node || !Node->Parent() || !CheckVcdName(Name))
    return false;
  const AnsiString folder = RackFolder(Node);
  if (!MoveVcdFolder(folder, ExtractFilePath(folder) + Name))
    return false;
  // The text changes only after the folder has moved. RackFolder builds the path from the node
  // texts, so a new text set earlier, or kept after a failed move, would point at a folder that
  // does not exist.
  Node->SetText(Name);
  return true;
}

bool TdgItemFilter::RenameDisc(TListItem* Item, const AnsiString& Name)
{
  if (!Item || !CheckVcdName(Name))
    return false;
  const AnsiString folder = DiscFolderOf(Item);
  if (!MoveVcdFolder(folder, ExtractFilePath(folder) + Name))
    return false;
  // As with a rack, the caption is part of the disc's path and follows only once the folder has
  // its new name.
  Item->SetCaption(Name);
  return true;
}

// The common step behind renames and drags: moves the folder, then corrects CurrentVcdIni and
// DiscPath if they lay in it. It does not touch the tree or the disc list; the callers bring those
// up to date after a true result.
bool TdgItemFilter::MoveVcdFolder(const AnsiString& From, const AnsiString& To)
{
  if (!MoveFolderWithItsMedia(From, To, VcdFolder()))
    return false;
  // The disc shown and the disc the main window has open may have gone along.
  const AnsiString from = ExcludeTrailingBackslash(ExpandFileName(From));
  const AnsiString to = ExcludeTrailingBackslash(ExpandFileName(To));
  // Swaps the front of a path from the old folder to the new. With from C:\vcd\A and to C:\vcd\B,
  // "C:\vcd\A\Disc\vcd.ini" keeps its "\Disc\vcd.ini" behind C:\vcd\B. Path must be from itself or
  // lie inside it, or the cut falls in the wrong place.
  const auto moved = [&](const AnsiString& Path) {
    return to + ExcludeTrailingBackslash(ExpandFileName(Path)).substr(from.size());
  };
  if (LiesStrictlyInside(CurrentVcdIni, from)) {
    CurrentVcdIni = moved(CurrentVcdIni);
    TListItem* shown = lvWaveFiles->Selected();
    LoadTracks(shown ? static_cast<int>(reinterpret_cast<std::intptr_t>(shown->Data())) : 0, true);
  }
  const AnsiString open = DiscPathFolder();
  // DiscPath names a folder, so it equals from when the disc itself moved and lies inside it when
  // a rack above it moved. CurrentVcdIni names a file in the disc and needs only the inside test.
  if (!open.empty() && (SameFileName(open, from) || LiesStrictlyInside(open, from)))
    DiscPath = moved(open).substr(VcdFolder().size());
  return true;
}

void TdgItemFilter::acCDReNameExecute(TObject*)
{
  TWinControl* focused = ActiveControl();
  if (focused == tvCDRack) {
    TTreeNode* node = tvCDRack->Selected();
    if (!node)
      return;
    if (!node->Parent()) {
      ShowMessage(node->Text() + " の名前は変更できません");
      return;
    }
    AnsiString name = node->Text();
    // A cancel or an unchanged name moves nothing. The comparison heeds case, so "jazz" to "Jazz"
    // counts as a change.
    if (InputQuery("ＣＤラックの名前を変更", "現在の名前： " + node->Text(), name) &&
        name != node->Text())
      RenameRack(node, name);
  } else if (focused == lvVCDs) {
    TListItem* item = lvVCDs->Selected();
    if (!item)
      return;
    AnsiString name = item->Caption();
    if (InputQuery("仮想ＣＤの名前を変更", "現在の名前： " + item->Caption(), name) &&
        name != item->Caption())
      RenameDisc(item, name);
  } else if (focused == lvWaveFiles) {
    TListItem* item = lvWaveFiles->Selected();
    if (!item || lvWaveFiles->SelCount() != 1)
      return;
    const AnsiString current = item->SubItems()->Strings(1);
    AnsiString title = current;
    if (InputQuery("トラック（曲）の名前を変更", "現在の名前： " + current, title))
      RenameTrack(static_cast<int>(reinterpret_cast<std::intptr_t>(item->Data())), title);
  }
}

// ---- uninstalling --------------------------------------------------------------------------

void TdgItemFilter::acCDDeleteExecute(TObject*)
{
  TWinControl* focused = ActiveControl();
  if (focused == tvCDRack) {
    TTreeNode* node = tvCDRack->Selected();
    // The top node stands for the whole vcd folder and cannot be uninstalled.
    if (!node || !node->Parent())
      return;
    if (MyMessageDlg(node->Text() + "\r\n\r\n" + "をアンイストールしますか？" + "\r\n\r\n\r\n" +
                         "タイトルやウェーブファイルも削除されます",
                     mtCustom, TMsgDlgButtons() << mbYes << mbNo) == mrYes) {
      // The track playing may be among the files to be deleted, and a file held open can block its
      // deletion, so the player is closed first.
      ViewerPlayer->Close();
      if (UninstallVirtualDiscs(RackFolder(node)))
        ShowMessage("終了しました");
    }
    LoadRacks("", "", true, 0);
  } else if (focused == lvVCDs) {
    // The folders are collected before anything is deleted, and their names make up the question,
    // so what the user confirms is exactly what the loop below works through.
    std::vector<AnsiString> folders;
    AnsiString text;
    for (int i = 0; i < lvVCDs->Items()->Count(); ++i) {
      TListItem* item = lvVCDs->Items()->Item(i);
      if (!item->Selected())
        continue;
      text += item->Caption() + "\r\n";
      folders.push_back(DiscFolderOf(item));
    }
    if (folders.empty())
      return;
    if (MyMessageDlg(text + "\r\n" + "以上をアンイストールしますか？" + "\r\n\r\n\r\n" +
                         "タイトルやウェーブファイルも削除されます",
                     mtCustom, TMsgDlgButtons() << mbYes << mbNo) == mrYes) {
      ViewerPlayer->Close();
      bool finished = true;
      // The first failure ends the run and the discs after it are left alone. The tree is read
      // again in either case, so it shows what remains.
      for (const AnsiString& folder : folders)
        if (!UninstallVirtualDiscs(folder)) {
          finished = false;
          break;
        }
      if (finished)
        ShowMessage("終了しました");
      // A rack left empty went with its last disc: the tree is read again.
      const AnsiString rack = RackPath(CurrentRack);
      CurrentVcdIni.clear();
      // If the rack went too, its path matches no node and LoadRacks falls back to the top.
      LoadRacks(rack, "", true, 0);
      return;
    }
    CurrentVcdIni.clear();
    ListDiscs("", 0);
  } else if (focused == lvWaveFiles) {
    RemoveTrackRegistrations();
  }
}

// ---- the pop-up menu -----------------------------------------------------------------------

void TdgItemFilter::pmCDViewerPopup(TObject*)
{
  for (TMenuItem* item : {miChangeFile, miSendTo, miSendToBellow, miFindMediaPath,
                          miAutoCreateMuteTitleFromText, miVideo, miMakeWAV, miLoadWAV,
                          miCreateTitleFromWav}) {
    item->SetVisible(false);
    item->SetEnabled(false);
  }
  acVTrackReNum->SetVisible(false);
  acVTrackReNum->SetEnabled(false);
  AnsiString deleteCaption = "削除", renameCaption = "名前を変更";
  bool canDelete = false, canRename = false;
  TWinControl* focused = ActiveControl();
  if (focused == tvCDRack && tvCDRack->Selected()) {
    TTreeNode* node = tvCDRack->Selected();
    // Brings the disc list into line with the rack whose name the menu is about to show.
    SelectRack(node);
    // With a rack called A the entry reads "[ A ] をアンイストール".
    deleteCaption = Format("[ %S ] を%S", {node->Text(), AnsiString("アンイストール")});
    renameCaption = Format("[ %S ] の%S", {node->Text(), AnsiString("名前を変更")});
    canDelete = node->Parent() != nullptr;
    canRename = node->Parent() != nullptr;
  } else if (focused == lvVCDs && lvVCDs->Selected()) {
    AnsiString name = lvVCDs->Selected()->Caption();
    // Several discs are shown as the selected one's name followed by " など". Uninstalling takes
    // them together, but a rename needs exactly one.
    if (lvVCDs->SelCount() > 1)
      name += " など";
    deleteCaption = Format("[ %S ] を%S", {name, AnsiString("アンイストール")});
    renameCaption = Format("[ %S ] の%S", {name, AnsiString("名前を変更")});
    canDelete = true;
    canRename = lvVCDs->SelCount() == 1;
  } else if (focused == lvWaveFiles && lvWaveFiles->Selected()) {
    TListItem* item = lvWaveFiles->Selected();
    AnsiString name = item->Caption() + " " + item->SubItems()->Strings(1);
    if (lvWaveFiles->SelCount() > 1)
      name += " など";
    deleteCaption = Format("[ %S ] を%S", {name, AnsiString("削除")});
    renameCaption = Format("[ %S ] の%S", {name, AnsiString("名前を変更")});
    canDelete = true;
    canRename = lvWaveFiles->SelCount() == 1;
  }
  acCDDelete->SetCaption(deleteCaption);
  acCDReName->SetCaption(renameCaption);
  acCDDelete->SetEnabled(canDelete);
  acCDReName->SetEnabled(canRename);
  // New racks and discs go into the tree's selected rack, so these two commands depend on that and
  // not on which list has the focus.
  const bool rack = tvCDRack->Selected() != nullptr;
  acCreateCVRack->SetEnabled(rack);
  acCreateVCD->SetEnabled(rack);
}

// ---- moving discs and racks by dragging ----------------------------------------------------

void TdgItemFilter::lvVCDsMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y)
{
  // Keeps the point of the press, from which lvVCDsMouseMove measures how far the mouse has gone.
  if (Button == mbLeft) {
    DiscMouseDownX = X;
    DiscMouseDownY = Y;
  }
}

void TdgItemFilter::lvVCDsMouseMove(TObject*, TShiftState Shift, int X, int Y)
{
  if (!Shift.Contains(ssLeft) || lvVCDs->SelCount() == 0 || lvVCDs->Dragging())
    return;
  // Up to 4 pixels either way still counts as a click. From a press at (100, 50), a move to (104,
  // 54) does nothing, while (105, 50) starts the drag.
  if (std::abs(X - DiscMouseDownX) <= 4 && std::abs(Y - DiscMouseDownY) <= 4)
    return;
  if (Shift.Contains(ssCtrl)) {
    StartDiscFileDrag();
    return;
  }
  for (int i = 0; i < lvVCDs->Items()->Count(); ++i) {
    TListItem* item = lvVCDs->Items()->Item(i);
    if (!item->Selected())
      continue;
    std::string bytes;
    // A disc whose page mentions "/links/index.html" relies on a links folder outside its own, so
    // moving it alone would break its electronic text. One such disc stops the drag for the whole
    // selection, and the message asks for the rack to be moved as a whole. A page that is absent
    // or cannot be read does not count.
    const AnsiString page = DiscFolderOf(item) + "\\links\\index.html";
    if (FileExists(page) && ReadFileBytes(page, bytes) &&
        bytes.find("/links/index.html") != std::string::npos) {
      ShowMessage(AnsiString("選択されているディスクには、移動すると電子テキストがつかえなくなる物が"
                             "含まれています") +
                  "\r\n\r\n" + "ラックごと移動させてください" + "\r\n\r\n");
      return;
    }
  }
  // The distance has already been tested above, so the drag begins at once.
  lvVCDs->BeginDrag(true);
}

void TdgItemFilter::StartDiscFileDrag()
{
  // The names are relative to the rack's folder, which is passed beside them: a disc called Disc
  // becomes "Disc\vcd.ini".
  TStringList names;
  for (int i = 0; i < lvVCDs->Items()->Count(); ++i)
    if (lvVCDs->Items()->Item(i)->Selected())
      names.Add(lvVCDs->Items()->Item(i)->Caption() + "\\vcd.ini");
  std::vector<std::string> urls;
  if (GetShellDataObject(RackFolder(CurrentRack), names, urls))
    DoFileDrag(lvVCDs, urls);
}

// Accepts racks and discs, which tvCDRackDragDrop can move. Tracks are not dropped on the tree:
// holding them over a rack selects it, so that its discs are listed while the drag goes on.
// Holding over a rack with inner racks opens it.
void TdgItemFilter::tvCDRackDragOver(TObject*, TObject* Source, int X, int Y, TDragState,
                                     bool& Accept)
{
  TTreeNode* node = tvCDRack->GetNodeAt(X, Y);
  if (node && node->HasChildren())
    node->Expand(false);
  Accept = Source == tvCDRack || Source == lvVCDs;
  if (Source == lvWaveFiles && node && node != CurrentRack) {
    tvCDRack->SetSelected(node);
    SelectRack(node);
  }
  // Near the edges the tree scrolls a line, so that a far rack can be reached.
  const std::vector<TTreeNode*> shown = ShownNodes(tvCDRack);
  TTreeNode* top = tvCDRack->TopItem();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] != top)
      continue;
    // Each event moves the top line by one at most. In a tree 300 pixels high, Y = 29 scrolls up
    // and Y = 281 scrolls down; anything from 30 to 280 leaves it still, and so does reaching
    // either end of the shown nodes.
    if (Y < 30 && i > 0)
      tvCDRack->SetTopItem(shown[i - 1]);
    else if (Y > tvCDRack->ClientHeight() - 20 && i + 1 < shown.size())
      tvCDRack->SetTopItem(shown[i + 1]);
    break;
  }
}

void TdgItemFilter::tvCDRackDragDrop(TObject*, TObject* Source, int X, int Y)
{
  TTreeNode* target = tvCDRack->GetNodeAt(X, Y);
  if (!target)
    return;
  if (Source == lvVCDs) {
    if (target == tvCDRack->Selected() || target == CurrentRack)
      return;
    AnsiString first;
    // Both folders are fixed before the loop. MoveVcdFolder may reload the tracks but leaves the
    // disc list alone, so the selection being walked stays intact until LoadRacks.
    const AnsiString from = RackFolder(CurrentRack);
    const AnsiString to = RackFolder(target);
    for (int i = 0; i < lvVCDs->Items()->Count(); ++i) {
      TListItem* item = lvVCDs->Items()->Item(i);
      if (!item->Selected())
        continue;
      if (first.empty())
        first = item->Caption();
      if (!MoveVcdFolder(from + "\\" + item->Caption(), to + "\\" + item->Caption()))
        ShowMessage(kMoveFailed);
    }
    const bool wasCurrent = LiesStrictlyInside(CurrentVcdIni, from);
    if (wasCurrent)
      CurrentVcdIni.clear();
    // Moving discs changes no rack nodes, so the tree is not rebuilt and target remains valid. The
    // target becomes the current rack, with the first of the dragged discs selected if it is
    // there.
    LoadRacks(RackPath(target), first, false, 0);
  } else if (Source == tvCDRack) {
    TTreeNode* rack = tvCDRack->Selected();
    // A press and release on the rack itself is a click, not a move.
    if (!rack || !rack->Parent() || target == rack)
      return;
    // On its own parent the rack would stay where it is, and on a rack inside it the folder would
    // have to move into itself. With B inside A, neither B onto A nor A onto B is allowed.
    if (target == rack->Parent() || IsBelow(target, rack)) {
      ShowMessage("親子関係にあるＣＤラックには移動できません");
      return;
    }
    // The folder moves first, and the node follows only on success, so the tree does not show a
    // place the rack never reached.
    if (MoveVcdFolder(RackFolder(rack), RackFolder(target) + "\\" + rack->Text())) {
      // The moved rack stays the chosen one, its discs listed, in its new place.
      TReentryGuard moving(placingRacks_);
      // The node itself moves, with its inner racks, so CurrentRack stays valid if it points
      // there. RackPath climbs the parents and gives the new path at once, without a rebuild.
      rack->MoveTo(target, naAddChild);
      tvCDRack->SetSelected(rack);
    } else
      ShowMessage(kMoveFailed);
  }
}
