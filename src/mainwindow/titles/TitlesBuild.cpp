// TForm1: the titles concern's controls, actions and menus, created and wired in one place.
#include "mainwindow/PlayU.h"

#include "platform/classes/StringList.h"
#include "platform/gfx/ImageList.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"

// Wires up the title page: it creates the commands, the folder tree's panel, the filter box, the
// toolbar and the popup menus, and connects them to the form's handlers. Actions come first,
// because BuildTitleMenus, called near the end, puts those same action objects into the menus.
// Several objects are used without being created here, among them ActionList1, the file actions,
// tvTitles, lvTitles, pmTitles and pmTools, so they must exist before this runs. The handlers
// capture the form itself and read its fields when they fire, not when they are wired, so the form
// has to outlive the controls' events.
void TForm1::BuildTitles()
{
  const auto act = [this](const char* name, const char* caption, TNotifyEvent onExecute) {
    return NewAction(ActionList1, name, caption, 0, -1, std::move(onExecute));
  };
  acFileSave->OnExecute = [this](TObject* s) { acFileSaveExecute(s); };
  acFileOverWrite->OnExecute = [this](TObject* s) { acFileOverWriteExecute(s); };
  acFileClose->OnExecute = [this](TObject* s) { acFileCloseExecute(s); };
  acFileLoadAdd->OnExecute = [this](TObject* s) { acFileLoadAddExecute(s); };
  acFileTitle->OnExecute = [this](TObject* s) { acFileTitleExecute(s); };
  // Shares its handler with acFileSave, so a change to acFileSaveExecute affects both commands.
  acFileSave2 =
      act("acFileSave2", "名前を付けて保存(&A)...", [this](TObject* s) { acFileSaveExecute(s); });
  acOpenMokuji = act("acOpenMokuji", "もくじ", [this](TObject* s) { acOpenMokujiExecute(s); });
  acShowMenuTogle =
      act("acShowMenuTogle", "メニュー", [this](TObject* s) { acShowMenuTogleExecute(s); });
  sbMenus->SetAction(acShowMenuTogle);
  sbMenus->SetHint("トレーニングメニュー");
  acDeleteTitle =
      act("acDeleteTitle", "タイトルを削除(&D)", [this](TObject* s) { acDeleteTitleExecute(s); });
  acDelete =
      act("acDelete", "履歴から削除し、未読にする(&D)", [this](TObject* s) { acDeleteExecute(s); });
  // Steps through the view styles, with the third one offered only while there are pictures. With
  // pictures the cycle is 0, 1, 2, 0; without them it is 0, 1, 0. If the style is 2 when the
  // pictures are gone, (2 + 1) % 2 gives 1, so the result is still a valid style. The count is
  // read at each click, so it follows the current list.
  acStyleReport = act("acStyleReport", "表示形式", [this](TObject*) {
    SetTitleViewStyle((TitleViewStyle + 1) % (TitlePictureCount > 0 ? 3 : 2));
  });
  // Returns a handler bound to one sort kind. The kind is captured by value because the handler
  // runs long after this call has returned, and it is stored before SortTitles so that the sort
  // can use it.
  const auto sortBy = [this](int kind) {
    return [this, kind](TObject*) {
      SetTitleSortType(kind);
      SortTitles();
    };
  };
  acSortTitle = act("acSortTitle", "タイトル順", sortBy(0));
  acSortDate = act("acSortDate", "日付順", sortBy(1));
  acSortSize = act("acSortSize", "サイズ順", sortBy(2));
  acSortReverse = act("acSortReverse", "逆順", [this](TObject*) {
    // The flag is flipped first: both the hint below and SortTitles come after the setter, so they
    // work from the state it leaves behind.
    SetTitleSortReverse(!TitleSortReverse);
    acSortReverse->SetHint(TitleSortReverse ? "降順 ⇒ 昇順" : "昇順 ⇒ 降順");
    SortTitles();
  });
  // Makes a handler that changes the font size by one step, kept within 9 to 32: at 32 a step up
  // gives 33, which is cut back to 32, and at 9 a step down stays at 9. The list's size is the one
  // that counts; the tree is set to the same result, so a different size in the tree is
  // overwritten at the first click.
  const auto fontBy = [this](int step) {
    return [this, step](TObject*) {
      const int size = std::min(32, std::max(9, lvTitles->Font()->Size() + step));
      lvTitles->Font()->SetSize(size);
      tvTitles->Font()->SetSize(size);
    };
  };
  acFontSmall = act("acFontSmall", "文字を小さく", fontBy(-1));
  acFontLarge = act("acFontLarge", "文字を大きく", fontBy(1));
  acStorageCreate = act("acStorageCreate", "新しい倉庫を作る(&N)",
                        [this](TObject* s) { acStorageCreateExecute(s); });
  acStorageChangeName = act("acStorageChangeName", "倉庫の名前を変える(&R)",
                            [this](TObject* s) { acStorageChangeNameExecute(s); });
  acStorageDelete = act("acStorageDelete", "倉庫を削除する(&D)",
                        [this](TObject* s) { acStorageDeleteExecute(s); });

  acLoadTitleFromNet = act("acLoadTitleFromNet", "ネットからタイトル/関連情報を入手する(&L)",
                           [this](TObject* s) { acLoadTitleFromNetExecute(s); });
  acMakeShortCut = act("acMakeShortCut", "ショートカットを作る",
                       [this](TObject* s) { acMakeShortCutExecute(s); });

  // The hidden track-tools page that writes the disc's track names.
  TabSheet1 = new TTabSheet(this);
  TabSheet1->SetName("TabSheet1");
  TabSheet1->SetCaption("ﾄﾗｯｸ");
  TabSheet1->SetPageControl(pcControl);
  TabSheet1->SetTabVisible(false);
  mmEditTrackTitles = NewControl<TMemo>(this, TabSheet1, "mmEditTrackTitles", 8, 40, 400, 300);
  const auto button = [this](const char* name, const char* caption, int left,
                             TNotifyEvent onClick) {
    TButton* b = NewControl<TButton>(this, TabSheet1, name, left, 8, 120, 25);
    b->SetCaption(caption);
    b->OnClick = std::move(onClick);
  };
  // The buttons are 120 wide and start 128 apart (8, 136, 264), which leaves gaps of 8. They end
  // at 8 + 25 = 33, above the memo's top at 40, so a taller button would need the memo moved.
  button("Button7", "貼り付ける", 8, [this](TObject* s) { Button7Click(s); });
  button("Button4", "Track12=タイトル」にする", 136, [this](TObject* s) { Button4Click(s); });
  button("Button3", "PlayCDs 作成", 264, [this](TObject* s) { Button3Click(s); });

  acTitleMove =
      act("acTitleMove", "ここに移動する(&M)", [this](TObject* s) { acTitleMoveExecute(s); });
  acTitleCopy =
      act("acTitleCopy", "ここにコピーする(&C)", [this](TObject* s) { acTitleCopyExecute(s); });
  acClearTitleRecord = act("acClearTitleRecord", "タイトル履歴を削除(&E)",
                           [this](TObject* s) { acClearTitleRecordExecute(s); });
  // Runs the other action instead of calling the handler, so both menu entries go through
  // acClearTitleRecord.
  acClearTitleRecords = act("acClearTitleRecords", "すべて未読にする",
                            [this](TObject*) { acClearTitleRecord->Execute(); });
  acOpenTitleFromLists = act("acOpenTitleFromLists", "選択したタイトルを開く",
                             [this](TObject*) { OpenSelectedTitles(); });
  acOpenTitleFromLists->SetEnabled(false);
  acSaveToDefault->OnExecute = [this](TObject* s) { acSaveToDefaultExecute(s); };

  SaveDialog1 = new TSaveDialog(this);
  // Unlike SaveDialog1, the string list and the two image lists are not given the form as owner.
  TitleCategories = new TStringList;
  ilIcon = new TImageList(110, 75);
  ilTitleStates = new TImageList;

  pnTitles = NewControl<TPanel>(this, pnLVTitles, "pnTitles", 0, 24, 160, 446);
  pnTitles->SetAlign(alLeft);
  // The existing tree moves into the new panel and fills it, so the panel's width decides the
  // tree's. The starting 160 is provisional: BuildFolderTree later sets the width to the tree's
  // own, limited to half the page but not less than 145.
  tvTitles->SetParent(pnTitles);
  tvTitles->SetAlign(alClient);
  tvTitles->SetReadOnly(false);
  tvTitles->SetImages(ilTitles);
  // BuildFolderTree takes this handler off while it restores the selection and then puts it back,
  // so it must be set on the tree itself and not be assumed present during a rebuild.
  tvTitles->OnChange = [this](TObject* s, TTreeNode* n) { tvTitlesChange(s, n); };
  // In-place editing renames a real folder through tvTitlesEdited. The root stands for the disc's
  // title folder itself, so only nodes at level 1 or deeper may be edited.
  tvTitles->OnEditing = [](TObject*, TTreeNode* n, bool& allow) { allow = n && n->Level() > 0; };
  // The text goes by reference because tvTitlesEdited writes to it: the trimmed name on success,
  // or the node's old text when the name is refused or the rename fails.
  tvTitles->OnEdited = [this](TObject* s, TTreeNode* n, AnsiString& text) {
    tvTitlesEdited(s, n, text);
  };
  lbSelTitlePage = NewControl<TLabel>(this, pnFilter, "lbSelTitlePage", 4, 4, 292, 16);

  cbFilter = NewControl<TComboBox>(this, pnFilter, "cbFilter", 300, 1, 160, 21);
  cbFilter->Items()->Add("（すべて）");
  cbFilter->Items()->Add("(新規追加)");
  cbFilter->SetItemIndex(0);
  // Attached after the first item is chosen, so that initial choice cannot reach cbFilterChange
  // while the page is still being built.
  cbFilter->OnChange = [this](TObject* s) { cbFilterChange(s); };

  // The order here fixes the column indexes, 0 to 4; code that addresses a column or sub-item by
  // number depends on it.
  static const char* const columns[] = {"タイトル", "作成日時", "ｻｲｽﾞ", "属性", "ファイル名"};
  for (const char* caption : columns)
    lvTitles->Columns()->Add()->SetCaption(caption);
  lvTitles->SetMultiSelect(true);
  lvTitles->SetReadOnly(true);
  lvTitles->SetRowSelect(true);
  // Both image lists must already have been created above; the 110 by 75 one serves the large icon
  // view.
  lvTitles->SetLargeImages(ilIcon);
  lvTitles->SetStateImages(ilTitleStates);
  BuildTitleMarks();
  BuildFileLoadMenu();
  lvTitles->OnCustomDrawItem = [this](TListView* s, TListItem* i, TCustomDrawState st, bool& d) {
    lvTitlesCustomDrawItem(s, i, st, d);
  };
  lvTitles->OnColumnClick = [this](TObject* s, TListColumn* c) { lvTitlesColumnClick(s, c); };
  lvTitles->OnSelectItem = [this](TObject* s, TListItem* i, bool sel) {
    lvTitlesSelectItem(s, i, sel);
  };
  // The title page's own bar: open the selected title, play it, close the page.
  tbTitleList = NewControl<TToolBar>(this, tsTitleList, "tbTitleList", 0, 0, 632, 26);
  tbTitleList->SetAlign(alTop);
  tbTitleList->SetShowCaptions(true);
  const auto barButton = [this](const char* name, const char* caption, const char* hint,
                                TNotifyEvent onClick) {
    return NewToolButton(this, tbTitleList, name, caption, hint, std::move(onClick));
  };
  tbOpenSeleTitles = barButton("tbOpenSeleTitles", "ひらく", "選択したタイトルを開きます",
                               [this](TObject* s) { tbOpenSeleTitlesClick(s); });
  tbPlayTitle = barButton("tbPlayTitle", "再生", "選択したタイトルを再生します",
                          [this](TObject*) { PlaySelectedTitle(); });
  tbCloseTitleList = barButton("tbCloseTitleList", "とじる", "タイトルリストを閉じます",
                               [this](TObject*) { CloseTitleList(); });
  // A double click plays the title, as the play button does; opening it without playing is left to
  // the open button and the menu.
  lvTitles->OnDblClick = [this](TObject*) { PlaySelectedTitle(); };
  tbMenu = barButton("tbMenu", "タイトル操作", "選択したタイトルのメニューです",
                     [this](TObject* s) { tbMenuClick(s); });
  tbRirekiOpen = barButton("tbRirekiOpen", "履歴", "前に開いたタイトルを開きます",
                           [this](TObject* s) { tbRirekiOpenClick(s); });
  tbTool = barButton("tbTool", "ツール", "タイトルリストのツールです",
                     [this](TObject* s) { tbToolClick(s); });
  // Must stay below the creation of all the actions above, since the menu builder reads each
  // action's name and would otherwise meet an unset pointer.
  BuildTitleMenus();
  // Back on the title page from another page, the list has the room it had, the title page's
  // remembered height, not the height the other page set.
  tsTitleList->OnShow = [this](TObject* s) { tsTitleListShow(s); };

  // Titles go into a storage folder, and folders into another, by dragging them onto the tree.
  lvTitles->SetDragMode(dmAutomatic);
  tvTitles->SetDragMode(dmAutomatic);
  lvTitles->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    lvTitlesMouseDown(s, b, sh, x, y);
  };
  // Both the list and the tree can start a drag that ends here, so the source is passed on for the
  // handler to tell titles from folders. The answer is returned through accept.
  tvTitles->OnDragOver = [this](TObject* s, TObject* src, int x, int y, TDragState st,
                                bool& accept) { tvTitlesDragOver(s, src, x, y, st, accept); };
  tvTitles->OnDragDrop = [this](TObject* s, TObject* src, int x, int y) {
    tvTitlesDragDrop(s, src, x, y);
  };
}

// Fills the popup menus from the shared actions, so enabling or disabling an action shows in its
// menu entry too. pmTitles and pmTools already exist, while the folder menu and the drop menu are
// created here. Entries appear in the order they are added.
void TForm1::BuildTitleMenus()
{
  // Names the item after its action by replacing the first two letters: acDeleteTitle becomes
  // miDeleteTitle. Action names therefore need at least two characters, and adding one action to
  // two menus would produce the same component name twice.
  const auto add = [this](TPopupMenu* menu, TAction* action) {
    menu->Items()->Add(NewMenuItem(this, "mi" + action->Name().substr(2), action));
  };
  const auto separator = [this](TPopupMenu* menu, const char* name) {
    menu->Items()->Add(NewMenuItem(this, name, "-"));
  };

  // This item has its own click handler and no action, so it is kept in a field and inserted
  // directly instead of through the helper.
  miChangeTitle = NewMenuItem(this, "miChangeTitle", "タイトル名変更(&T)",
                              [this](TObject* s) { miChangeTitleClick(s); });
  add(pmTitles, acOpenTitleFromLists);
  pmTitles->Items()->Add(miChangeTitle);
  add(pmTitles, acDeleteTitle);
  separator(pmTitles, "miTitlesSep1");
  add(pmTitles, acDelete);
  add(pmTitles, acClearTitleRecord);
  add(pmTitles, acClearTitleRecords);
  pmTitles->OnPopup = [this](TObject* s) { pmTitlesPopup(s); };
  lvTitles->SetPopupMenu(pmTitles);

  // The tools of the page: closing and naming the open title, how the list shows, the disc's page.
  add(pmTools, acFileClose);
  add(pmTools, acFileTitle);
  separator(pmTools, "miToolsSep1");
  for (TAction* a : {acStyleReport, acSortTitle, acSortDate, acSortSize, acSortReverse})
    add(pmTools, a);
  separator(pmTools, "miToolsSep2");
  for (TAction* a : {acFontSmall, acFontLarge, acSaveToDefault})
    add(pmTools, a);
  separator(pmTools, "miToolsSep3");
  add(pmTools, acLoadTitleFromNet);
  add(pmTools, acMakeShortCut);
  pmTools->OnPopup = [this](TObject* s) { pmToolsPopup(s); };

  pmVCDFolders = new TPopupMenu(this);
  pmVCDFolders->SetName("pmVCDFolders");
  for (TAction* a : {acStorageCreate, acStorageChangeName, acStorageDelete})
    add(pmVCDFolders, a);
  // The menu acts on the selected folder: ホーム can be neither renamed nor deleted, whatever
  // another bar left the commands at.
  pmVCDFolders->OnPopup = [this](TObject*) {
    // With nothing selected both commands are turned off. The create command is left alone, since
    // acStorageCreateExecute itself returns when there is no selection. tvTitlesChange and
    // BuildFolderTree apply the same level test, so a change to the rule belongs in all three.
    TTreeNode* node = tvTitles->Selected();
    const bool below = node && node->Level() > 0;
    acStorageChangeName->SetEnabled(below);
    acStorageDelete->SetEnabled(below);
  };
  tvTitles->SetPopupMenu(pmVCDFolders);

  pmTitleDrop = new TPopupMenu(this);
  pmTitleDrop->SetName("pmTitleDrop");
  add(pmTitleDrop, acTitleCopy);
  add(pmTitleDrop, acTitleMove);
  separator(pmTitleDrop, "miTitleDropSep");
  // Has neither action nor handler: choosing it just closes the menu, and the drop leads to no
  // copy or move.
  pmTitleDrop->Items()->Add(NewMenuItem(this, "miTitleDropCancel", "キャンセル"));
}
