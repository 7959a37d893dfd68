// TFrmSearch: the controls of the result tree's tools and of the My Database page, and the video
// panel shown over the whole screen.
#include "search/search/PSearchU.h"

#include <algorithm>

#include "platform/classes/StringList.h"
#include "platform/gfx/ImageList.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "seams/IMainWindow.h"
#include "titledata/program/PlayFMenus.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "platform/media/MediaPlayer.h"
#include "titledata/title/SearchedCards.h"

// A bare black window without a border, host for the video panel while it fills the screen.
// SetFullScreen creates it and sets its size.
TMyFullScreenWindow::TMyFullScreenWindow(TComponent* AOwner) : TForm(AOwner)
{
  SetName("MyFullScreenWindow");
  SetBorderStyle(bsNone);
  SetColor(clBlack);
  // The window gets keys before its focused control does, so the handlers SetFullScreen attaches
  // also work when something inside has the focus.
  SetKeyPreview(true);
}

// Creates the tools, actions, menus and controls in code and connects them to their handlers.
// Order matters where a pointer is passed on at once: actions come before the menu items that take
// them, and parents before their children. Handlers capture only the form and read its members
// when they run, so a button may name a menu that is created further down.
void TFrmSearch::BuildToolsAndMyDatabase()
{
  CastList = new TStringList;
  // The list must be sorted for dupIgnore to work: a string list checks for duplicates only when
  // it is sorted. Adding a name twice then keeps one entry.
  CastList->SetSorted(true);
  CastList->SetDuplicates(dupIgnore);
  DropFiles = new TStringList;

  // ---- the result tree's menu and tools
  pmEdit = new TPopupMenu(this);
  pmEdit->SetName("pmEdit");
  // The number tells CopyHits which rows to take: 0 the selected ones, 1 the others, 2 all.
  miSelectOnly = NewMenuItem(this, "miSelectOnly", "選択した項目だけ(only &Selected)",
                             [this](TObject*) { CopyHits(0); });
  miUnSelectOnly = NewMenuItem(this, "miUnSelectOnly", "選択していない項目だけ(&Except Selected)",
                               [this](TObject*) { CopyHits(1); });
  miAll = NewMenuItem(this, "miAll", "すべての項目(&All)", [this](TObject*) { CopyHits(2); });
  // CheckAllHits gets the codes that CheckAllNodes uses for the other tree: 0 ticks, 1 unticks, 2
  // reverses.
  N4 = NewMenuItem(this, "N4", "すべてチェックする(&Check)", [this](TObject*) { CheckAllHits(0); });
  Off1 = NewMenuItem(this, "Off1", "すべてのチェックをはずす(&Off)",
                     [this](TObject*) { CheckAllHits(1); });
  Rev1 = NewMenuItem(this, "Rev1", "チェックを反転(&Reverse)", [this](TObject*) { CheckAllHits(2); });
  miSearchEdit = NewMenuItem(this, "miSearchEdit", "マイ データベースに送る",
                             [this](TObject* s) { miSearchEditClick(s); });
  // The order in this list is the order in the menu. An item with the caption "-" is a separator;
  // it needs no member, as nothing refers to it later.
  for (TMenuItem* i : {miSelectOnly, miUnSelectOnly, miAll, NewMenuItem(this, "", "-"), N4, Off1,
                       Rev1, NewMenuItem(this, "", "-"), miSearchEdit})
    pmEdit->Items()->Add(i);
  pmEdit->OnPopup = [this](TObject* s) { pmEditPopup(s); };
  tbEdit->SetVisible(true);
  // The same menu opens below the button on a plain click.
  tbEdit->OnClick = [this](TObject*) { PopupMenuUnder(pmEdit, tbEdit); };
  tbToMyDatabase3 = NewToolButton(this, tbSearchTools, "tbToMyDatabase3", "マイ データベースに送る",
                                  "マイ データベースに送る",
                                  [this](TObject* s) { miSearchEditClick(s); });
  pmCast = new TPopupMenu(this);
  pmCast->SetName("pmCast");
  for (TSpeedButton* b : {sbTag, sbTag2}) {
    b->SetHint("開いているディスクに含まれているタグとキャスト一覧");
    b->OnClick = [this](TObject* s) { sbTagClick(s); };
  }
  for (TCheckBox* b : {cbSearchInTag, cbSearchInTack, cbSearchInPic})
    b->OnClick = [this](TObject* s) { cbSearchInTagClick(s); };
  tvSearch->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    tvSearchMouseUp(s, b, sh, x, y);
  };

  // ---- the My Database page
  auto action = [this](TAction*& a, const char* name, const char* caption, TNotifyEvent run) {
    // The member is passed by reference, so it holds the action from here on. The menus built
    // below attach to these actions, so enabling or disabling an action acts on its menu items as
    // well.
    a = NewAction(ActionList1, name, caption, 0, -1, std::move(run));
  };
  action(acSearchEditSave, "acSearchEditSave", "上書き保存(&Save)",
         [this](TObject* s) { acSearchEditSaveExecute(s); });
  action(acSearchEditSaveAs, "acSearchEditSaveAs", "名前を付けて保存(save &As)",
         [this](TObject* s) { acSearchEditSaveAsExecute(s); });
  action(acSearchEditLoad, "acSearchEditLoad", "開く(&Open)",
         [this](TObject* s) { acSearchEditLoadExecute(s); });
  action(acSearchEditLoadAdd, "acSearchEditLoadAdd", "追加で読み込む(&Insert)",
         [this](TObject* s) { acSearchEditLoadAddExecute(s); });
  // Copy and move share one method; true means move.
  action(acDropCopyFile, "acDropCopyFile", "コピー(&Copy)", [this](TObject*) { DropListFiles(false); });
  action(acDropMoveFile, "acDropMoveFile", "移動(&Move)", [this](TObject*) { DropListFiles(true); });
  // The codes are those of CheckAllNodes: 0 ticks all, 1 unticks all, 2 reverses.
  action(acCheckAllOn, "acCheckAllOn", "すべてチェック(all o&N)", [this](TObject*) { CheckAllNodes(0); });
  action(acCheckAllOff, "acCheckAllOff", "すべてのチェックを解除(all of&F)",
         [this](TObject*) { CheckAllNodes(1); });
  action(acCheckRev, "acCheckRev", "チェックを反転(&Reverse)", [this](TObject*) { CheckAllNodes(2); });
  action(acCheckCopy, "acCheckCopy", "チェック項目をコピー(&Copy)",
         [this](TObject* s) { acCheckCopyExecute(s); });
  action(acCheckTear, "acCheckTear", "チェック項目を切り取り(&Tear)",
         [this](TObject* s) { acCheckTearExecute(s); });
  action(acCheckCopyAdd, "acCheckCopyAdd", "チェック項目を追加でコピー(&Add)",
         [this](TObject* s) { acCheckCopyAddExecute(s); });
  action(acCheckDelete, "acCheckDelete", "チェック項目を削除(&Delete)",
         [this](TObject* s) { acCheckDeleteExecute(s); });
  action(acPaste, "acPaste", "貼り付け(&Paste)", [this](TObject* s) { acPasteExecute(s); });
  action(acEditText, "acEditText", "テキストを変更(&Edit)",
         [this](TObject* s) { acEditTextExecute(s); });
  action(acCheckToNumers, "acCheckToNumers", "チェック項目の番号リスト(for Brevin)",
         [this](TObject* s) { acCheckToNumersExecute(s); });
  // Both text commands run the same method; the flag decides whether the location is added in
  // angle brackets.
  action(acCheckCopyAsText, "acCheckCopyAsText", "テキストだけ(&Text)",
         [this](TObject*) { acCheckCopyAsTextExecute(false); });
  action(acCheckCopyAsText2, "acCheckCopyAsText2", "ディスク名付き(&Disk)",
         [this](TObject*) { acCheckCopyAsTextExecute(true); });
  action(acInfomation, "acInfomation", "項目情報(&Infomation)",
         [this](TObject* s) { acInfomationExecute(s); });
  action(acAllUndo, "acAllUndo", "全ての編集を取り消す(all &Undo)",
         [this](TObject* s) { acAllUndoExecute(s); });

  Panel5->SetVisible(false);
  tbMyDataBase = NewControl<TToolBar>(this, pnMyDataBaseTop, "tbMyDataBase", 0, 0, 710, 26);
  tbMyDataBase->SetShowCaptions(true);
  ToolButton17 = NewToolButton(this, tbMyDataBase, "ToolButton17", "とじる", "とじる",
                               [this](TObject*) { Close(); });
  ToolButton37 = NewToolButton(this, tbMyDataBase, "ToolButton37", "　　検索窓へ　　", "検索窓に移る",
                               [this](TObject*) { ShowSearchPage(0); });
  ToolButton24 = NewToolButton(this, tbMyDataBase, "ToolButton24", "検索", "検索窓に移る",
                               [this](TObject*) { ShowSearchPage(0); });
  // pmMyFindsFolder does not exist yet at this point. That is fine, because the handler reads the
  // member only when the button is clicked.
  tbSearchedEditFolder = NewToolButton(this, tbMyDataBase, "tbSearchedEditFolder", "フォルダ", "フォルダ",
                                       [this](TObject*) { PopupMenuUnder(pmMyFindsFolder, tbSearchedEditFolder); });
  // Gets its click handler further down, since that one needs the separator created along with the
  // list's menu.
  tbSearchedEditFile = NewToolButton(this, tbMyDataBase, "tbSearchedEditFile", "ファイル", "ファイル");
  tbSearchEdit = NewToolButton(this, tbMyDataBase, "tbSearchEdit", "編集(&Edit)", "編集",
                               [this](TObject*) { PopupMenuUnder(pmSearchEdit, tbSearchEdit); });
  ToolButton33 = NewToolButton(this, tbMyDataBase, "ToolButton33", "ヘルプ", "ヘルプ",
                               [this](TObject*) { MainWindow->ShowOperationHelp("_mydatabase"); });
  ToolBar1 = NewControl<TToolBar>(this, pnMyDataBaseTop, "ToolBar1", 0, 28, 300, 26);
  ToolBar1->SetShowCaptions(true);
  ToolButton11 = NewToolButton(this, ToolBar1, "ToolButton11", "再生", "再生",
                               [this](TObject* s) { ToolButton11Click(s); });
  ToolButton12 = NewToolButton(this, ToolBar1, "ToolButton12", "停止", "停止", [this](TObject* s) {
    // The checks run in this order: there must be a player, it must have a device open, and it
    // must be playing. Otherwise the button does nothing.
    if (SearchPlayer && SearchPlayer->DeviceID() != 0 && SearchPlayer->Mode() == mpPlaying)
      tbStopClick(s);
  });
  ToolButton15 = NewToolButton(this, ToolBar1, "ToolButton15", "↑", "ひとつ上に上げる", [this](TObject*) {
    if (TTreeNode* n = tvMyDataBase->Selected()) {
      SetMyDbModified(true);
      // MoveMyDbNode inserts before the given row, so one up is the index less 1. On the first row
      // that gives -1, which it ignores.
      MoveMyDbNode(n->AbsoluteIndex(), n->AbsoluteIndex() - 1);
    }
  });
  ToolButton16 = NewToolButton(this, ToolBar1, "ToolButton16", "↓", "ひとつ下に下げる", [this](TObject*) {
    if (TTreeNode* n = tvMyDataBase->Selected()) {
      SetMyDbModified(true);
      // One down is the index plus 2, because the target is counted with the row still in place:
      // row 1 goes before row 3 and ends as row 2. On the last of 5 rows the target is 6, beyond
      // the end, and is ignored.
      MoveMyDbNode(n->AbsoluteIndex(), n->AbsoluteIndex() + 2);
    }
  });
  // Each button as wide as its caption, so that every tool of a bar stays in sight.
  for (TToolBar* bar : {tbSearchTools, tbMyDataBase, ToolBar1}) {
    for (int i = 0; i < bar->ButtonCount(); ++i)
      bar->Buttons(i)->SetAutoSize(true);
    // The buttons are laid out after all of them have their new width, so that each starts where
    // the one before it ends.
    bar->LayoutButtons();
  }
  // The parent is set before the bounds, because the position counts from the new parent's corner.
  cbMonitor2->SetParent(pnMyDataBaseTop);
  cbMonitor2->SetBounds(310, 32, 110, 18);
  lbMyDataBaseInfo->SetBounds(240, 62, 460, 14);

  // Holds the left column of the page: the folder tree on top, a splitter, and the list of files
  // in what remains.
  pnMyFinds = NewControl<TPanel>(this, tsMyDataBase, "pnMyFinds", 0, 84, 230, 380);
  pnMyFinds->SetAlign(alLeft);
  pnMyFinds->SetCaption("");
  pnMyFinds->SetBevelOuter(bvNone);
  tvMyFinds = NewControl<TTreeView>(this, pnMyFinds, "tvMyFinds", 0, 0, 230, 180);
  tvMyFinds->SetAlign(alTop);
  tvMyFinds->SetReadOnly(true);
  tvMyFinds->SetHideSelection(false);
  tvMyFinds->SetImages(MainWindow->TitleImages());
  tvMyFinds->SetDragMode(dmAutomatic);
  // Starts at 181, just below the tree's 180, and is aligned to the top like the tree, so that
  // dragging it changes the tree's height.
  spMyFinds = NewControl<TSplitter>(this, pnMyFinds, "spMyFinds", 0, 181, 230, 4);
  spMyFinds->SetAlign(alTop);
  spMyFinds->SetHeight(4);
  // A short window (a small screen) leaves the tree at most half the column, the list the rest.
  pnMyFinds->OnResize = [this](TObject*) {
    // At a client height of 380 with the 4 high splitter the limit is 188, and a tree of 180 stays
    // as it is. At 204 the limit is 100 and the tree is cut to that. The tree is only ever made
    // lower here, never higher, and the limit does not fall below 20.
    const int most = std::max(20, (pnMyFinds->ClientHeight() - spMyFinds->Height()) / 2);
    if (tvMyFinds->Height() > most)
      tvMyFinds->SetHeight(most);
  };
  lvMyFinds = NewControl<TListView>(this, pnMyFinds, "lvMyFinds", 0, 185, 230, 195);
  // Takes the space left by the tree and the splitter, so it needs no resizing of its own.
  lvMyFinds->SetAlign(alClient);
  lvMyFinds->SetViewStyle(vsReport);
  // Several lists can be selected at once.
  lvMyFinds->SetMultiSelect(true);
  lvMyFinds->SetRowSelect(true);
  lvMyFinds->SetReadOnly(true);
  lvMyFinds->SetHideSelection(false);
  lvMyFinds->SetDragMode(dmAutomatic);
  struct {
    const char* caption;
    int width;
    TAlignment align;
  } columns[] = {{"名前", 100, taLeftJustify}, {"件数", 40, taRightJustify}, {"更新日時", 200, taLeftJustify}};
  // Columns appear in the order of the table; the count in the middle is right-aligned so its
  // digits line up.
  for (const auto& c : columns) {
    TListColumn* col = lvMyFinds->Columns()->Add();
    col->SetCaption(c.caption);
    col->SetWidth(c.width);
    col->SetAlignment(c.align);
  }
  // Placed at 230, the width of the column beside it, and aligned left as well, so it sits between
  // the column and the hit tree. tvMyDataBaseChange reads its position to place the info label.
  spMyDataBase = NewControl<TSplitter>(this, tsMyDataBase, "spMyDataBase", 230, 84, 4, 380);
  spMyDataBase->SetAlign(alLeft);
  // The ticks are state images: a node's state index picks the ticked or unticked box from this
  // list, apart from the media icon, which is its image index.
  tvMyDataBase->SetStateImages(ImageList1);
  // Texts cannot be edited in the row itself. They change through acEditText, which keeps the
  // hit's caption in step.
  tvMyDataBase->SetReadOnly(true);
  // Dragging starts from the mouse alone, without a call to begin it. A mere click can therefore
  // arrive as a drop on the same row, which tvMyDataBaseDragDrop lets pass.
  tvMyDataBase->SetDragMode(dmAutomatic);
  tvMyDataBase->SetHideSelection(false);

  pmMyFindsFolder = new TPopupMenu(this);
  pmMyFindsFolder->SetName("pmMyFindsFolder");
  Create2 = NewMenuItem(this, "Create2", "フォルダの新規作成(&Create)", [this](TObject* s) { Create2Click(s); });
  Name1 = NewMenuItem(this, "Name1", "名前の変更(&Name)", [this](TObject* s) { Name1Click(s); });
  miMyFindsDelete = NewMenuItem(this, "miMyFindsDelete", "削除(&Delete)",
                                [this](TObject* s) { miMyFindsDeleteClick(s); });
  // The cancel item has no handler: choosing it just closes the menu.
  for (TMenuItem* i : {Create2, Name1, NewMenuItem(this, "", "-"), miMyFindsDelete,
                       NewMenuItem(this, "", "-"), NewMenuItem(this, "", "キャンセル")})
    pmMyFindsFolder->Items()->Add(i);
  pmMyFindsFolder->OnPopup = [this](TObject* s) { pmMyFindsFolderPopup(s); };
  tvMyFinds->SetPopupMenu(pmMyFindsFolder);

  pmLvMyFinds = new TPopupMenu(this);
  pmLvMyFinds->SetName("pmLvMyFinds");
  // These four take caption and handler from their actions; the items after them have handlers of
  // their own.
  Save1 = NewMenuItem(this, "Save1", acSearchEditSave);
  saveAs1 = NewMenuItem(this, "saveAs1", acSearchEditSaveAs);
  miLvMyFindsOpen = NewMenuItem(this, "miLvMyFindsOpen", acSearchEditLoad);
  miLvMyFindsInsert = NewMenuItem(this, "miLvMyFindsInsert", acSearchEditLoadAdd);
  miLvMyFindsCopy = NewMenuItem(this, "miLvMyFindsCopy", "コピー(&Copy)",
                                [this](TObject* s) { miLvMyFindsCopyClick(s); });
  miLvMyFindsName = NewMenuItem(this, "miLvMyFindsName", "名前の変更(&Name)",
                                [this](TObject* s) { miLvMyFindsNameClick(s); });
  miLvMyFindsDelete = NewMenuItem(this, "miLvMyFindsDelete", "削除(&Delete)",
                                  [this](TObject* s) { miLvMyFindsDeleteClick(s); });
  // Kept in a variable, unlike the other separators, because it is shown and hidden together with
  // the two save items.
  TMenuItem* saveSeparator = NewMenuItem(this, "", "-");
  for (TMenuItem* i : {Save1, saveAs1, saveSeparator, miLvMyFindsOpen, miLvMyFindsInsert,
                       NewMenuItem(this, "", "-"), miLvMyFindsCopy, miLvMyFindsName,
                       miLvMyFindsDelete, NewMenuItem(this, "", "-"),
                       NewMenuItem(this, "", "キャンセル")})
    pmLvMyFinds->Items()->Add(i);
  pmLvMyFinds->OnPopup = [this](TObject* s) { pmLvMyFindsPopup(s); };
  lvMyFinds->SetPopupMenu(pmLvMyFinds);
  // The list's own menu shows the saves only when opened by the button "ファイル".
  for (TMenuItem* i : {Save1, saveAs1, saveSeparator})
    i->SetVisible(false);
  // The separator is a local, so its pointer is captured by value; the menu item itself lives on
  // with the form. The save items are visible only around the popup call. This relies on
  // PopupMenuUnder coming back after the menu has closed; if it returned earlier, they would be
  // hidden again while the menu is still open.
  tbSearchedEditFile->OnClick = [this, saveSeparator](TObject*) {
    for (TMenuItem* i : {Save1, saveAs1, saveSeparator})
      i->SetVisible(true);
    PopupMenuUnder(pmLvMyFinds, tbSearchedEditFile);
    for (TMenuItem* i : {Save1, saveAs1, saveSeparator})
      i->SetVisible(false);
  };

  pmDropFiles = new TPopupMenu(this);
  pmDropFiles->SetName("pmDropFiles");
  // The two choices for dropped files run the copy and move actions made above.
  for (TMenuItem* i : {NewMenuItem(this, "miDropCopy", acDropCopyFile),
                       NewMenuItem(this, "miDropMove", acDropMoveFile), NewMenuItem(this, "", "-"),
                       NewMenuItem(this, "", "キャンセル")})
    pmDropFiles->Items()->Add(i);

  pmSearchEdit = new TPopupMenu(this);
  pmSearchEdit->SetName("pmSearchEdit");
  // Has no action and only opens the submenu with the two text forms. pmSearchEditPopup therefore
  // enables it separately.
  miCopyText = NewMenuItem(this, "miCopyText", "チェック項目のテキストをコピー(&Text)");
  miCopyText->Add(NewMenuItem(this, "Text1", acCheckCopyAsText));
  miCopyText->Add(NewMenuItem(this, "Disk1", acCheckCopyAsText2));
  // The groups run from ticks through the edit buffer and single hits to undoing everything. The
  // list sets the order shown, so a new command goes in where it should appear.
  for (TMenuItem* i :
       {NewMenuItem(this, "All1", acCheckAllOn), NewMenuItem(this, "miCheckAllOff", acCheckAllOff),
        NewMenuItem(this, "Reverse1", acCheckRev), NewMenuItem(this, "", "-"),
        NewMenuItem(this, "Copy1", acCheckCopy), NewMenuItem(this, "X1", acCheckTear),
        NewMenuItem(this, "Add1", acCheckCopyAdd), NewMenuItem(this, "Delete3", acCheckDelete),
        NewMenuItem(this, "Paste1", acPaste), NewMenuItem(this, "", "-"),
        NewMenuItem(this, "Edit1", acEditText), NewMenuItem(this, "miCheckToNumers", acCheckToNumers),
        miCopyText, NewMenuItem(this, "Infomation1", acInfomation), NewMenuItem(this, "", "-"),
        NewMenuItem(this, "Cansel1", acAllUndo), NewMenuItem(this, "", "-"),
        NewMenuItem(this, "", "キャンセル")})
    pmSearchEdit->Items()->Add(i);
  // Runs before the menu is shown, whether it was opened by the button or by a right click, so
  // both ways show the same commands enabled.
  pmSearchEdit->OnPopup = [this](TObject* s) { pmSearchEditPopup(s); };

  tvMyFinds->OnChange = [this](TObject* s, TTreeNode* n) { tvMyFindsChange(s, n); };
  tvMyFinds->OnDragOver = [this](TObject* s, TObject* src, int x, int y, TDragState st, bool& a) {
    tvMyFindsDragOver(s, src, x, y, st, a);
  };
  tvMyFinds->OnDragDrop = [this](TObject* s, TObject* src, int x, int y) {
    tvMyFindsDragDrop(s, src, x, y);
  };
  lvMyFinds->OnColumnClick = [this](TObject* s, TListColumn* c) { lvMyFindsColumnClick(s, c); };
  // A double click opens the list just as the menu's open command does.
  lvMyFinds->OnDblClick = [this](TObject* s) { acSearchEditLoadExecute(s); };
  tvMyDataBase->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    tvMyDataBaseMouseUp(s, b, sh, x, y);
  };
  tvMyDataBase->OnChange = [this](TObject* s, TTreeNode* n) { tvMyDataBaseChange(s, n); };
  tvMyDataBase->OnDragOver = [this](TObject* s, TObject* src, int x, int y, TDragState st, bool& a) {
    tvMyDataBaseDragOver(s, src, x, y, st, a);
  };
  tvMyDataBase->OnDragDrop = [this](TObject* s, TObject* src, int x, int y) {
    tvMyDataBaseDragDrop(s, src, x, y);
  };
  // A double click on a hit does the same as the play button.
  tvMyDataBase->OnDblClick = [this](TObject* s) { ToolButton11Click(s); };
}

// ---- full screen

void TFrmSearch::SetFullScreen(bool On)
{
  // Asking for the state that already holds does nothing, so callers need not check first and the
  // panel is not moved twice.
  if (On == FullScreen)
    return;
  // The flag changes before any window is touched, so a repeated call made by an event during the
  // switch returns at once.
  FullScreen = On;
  if (On) {
    // The mark's background is matched to the video panel before it is shown.
    pnOrvaMark->SetColor(pnSearchVideo->Color());
    pnOrvaMark->SetVisible(true);
    // The window is created at the first use and then kept: leaving full screen only hides it. The
    // form owns it and frees it.
    if (!FullScreenHost) {
      FullScreenHost = new TMyFullScreenWindow(this);
      // Keys pressed in the host go to the form's own handlers, so its shortcuts keep working
      // while the other window has the focus.
      FullScreenHost->OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
      FullScreenHost->OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
    }
    // Set at each switch and not only on creation, so a screen size changed in between is
    // followed.
    FullScreenHost->SetBounds(0, 0, Screen->Width(), Screen->Height());
    FullScreenHost->SetCaption("Orva / Database Search");
    // The one video panel moves between the two windows; there is no second panel for full screen.
    // It is in place and filling the host before the host is shown.
    pnSearchVideo->SetParent(FullScreenHost);
    pnSearchVideo->SetAlign(alClient);
    pnSearchVideo->SetVisible(true);
    FullScreenHost->Show();
  } else {
    // The timer and the player's notifications are stopped first, so neither starts something new
    // while the panel is on its way back.
    AutoAdvance->SetEnabled(false);
    if (SearchPlayer)
      SearchPlayer->SetNotify(false);
    // The panel is hidden during the move and shown again only when it sits in its page, so the
    // steps between do not appear on screen.
    pnSearchVideo->SetVisible(false);
    pnOrvaMark->SetVisible(false);
    if (FullScreenHost)
      FullScreenHost->Hide();
    // Back to the page it lives on outside full screen. This has to happen on each way out, or the
    // panel would stay inside the hidden host.
    pnSearchVideo->SetParent(tsVideo);
    pnSearchVideo->SetAlign(alClient);
    pnSearchVideo->SetVisible(true);
  }
}
