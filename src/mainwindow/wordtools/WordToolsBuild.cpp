// TForm1: the controls, actions and menus of the word tools, the reorder tool, track names and
// the item filter search.
#include "mainwindow/PlayU.h"

#include "mainwindow/wordtools/WordToolsState.h"
#include "platform/classes/StringList.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/UpDown.h"

// Creates the word tools' actions, menu entries and controls once and ties each to its form method
// through a lambda. The shared state object comes first because the reorder tool saves the panel
// layout in it. The reorder page is built from the outside in: tab, mode group, then a panel with
// the block count, page number, grid, list and move buttons. Tab and panel start hidden, and the
// handlers reveal them as the user proceeds. The page number's text and range are set before its
// change handler is attached.
void TForm1::BuildWordTools()
{
  WordTools = std::make_shared<TWordToolsState>();

  auto act = [this](const char* name, const char* caption, TShortCut key = 0) {
    return NewAction(ActionList1, name, caption, key);
  };
  acGatherCard = act("acGatherCard", "言葉カードの収集");
  acGatherCard->OnExecute = [this](TObject*) { GatherWordCards(9); };
  acGatherCardA = act("acGatherCardA", "言葉カードの収集");
  // Selects all the listed titles, then runs the plain gathering action, so both entries share one
  // path.
  acGatherCardA->OnExecute = [this](TObject*) {
    lvTitles->SelectAll();
    acGatherCard->Execute();
  };
  acGatherCardB = act("acGatherCardB", "音の辞典を開く(&W)");
  // Also takes every listed title, but calls the gathering directly with a different dialogue
  // kind.
  acGatherCardB->OnExecute = [this](TObject*) {
    lvTitles->SelectAll();
    GatherWordCards(13);
  };
  acGatherCardHomeA = act("acGatherCardHomeA", "言葉カードの収集");
  acGatherCardHomeA->OnExecute = [this](TObject*) { GatherCardsFromFolder(32); };
  acGatherCardHomeB = act("acGatherCardHomeB", "音の辞典を開く(&W)");
  acGatherCardHomeB->OnExecute = [this](TObject*) { GatherCardsFromFolder(13); };
  // Availability is tested here once, while the form is being built; the two actions keep that
  // state unless something else changes it.
  for (TAction* a : {acGatherCardB, acGatherCardHomeB})
    a->SetEnabled(SoundDictionaryAvailable());
  // The folder tree's menu gathers from the folder selected in it.
  pmVCDFolders->Items()->Add(NewMenuItem(this, "miGatherCardHomeBar", "-"));
  // Dropping the first two letters of the action's name turns "acGatherCardHomeA" into the menu
  // item name "miGatherCardHomeA".
  for (TAction* a : {acGatherCardHomeA, acGatherCardHomeB})
    pmVCDFolders->Items()->Add(NewMenuItem(this, AnsiString("mi") + a->Name().substr(2), a));
  acConsultWords = act("acConsultWords", "単語をひく(&D)");
  acConsultWords->OnExecute = [this](TObject* s) { acConsultWordsExecute(s); };
  acWordsWords = act("acWordsWords", "単語帳を作成(&L)");
  acWordsWords->OnExecute = [this](TObject* s) { acWordsWordsExecute(s); };
  // A menu item with its own click handler rather than an action, which is why it is added
  // separately after the loop.
  miTextCopy = NewMenuItem(this, "miTextCopy", "タイトルのテキスト・コピー(&C)",
                           [this](TObject* s) { miTextCopyClick(s); });
  // Here the whole action name is kept, giving names such as "miacGatherCardA"; code that finds
  // these items by name has to use that form.
  for (TAction* a : {acGatherCardA, acConsultWords, acWordsWords})
    pmTitles->Items()->Add(NewMenuItem(this, AnsiString("mi") + a->Name(), a));
  pmTitles->Items()->Add(miTextCopy);

  edTextSearch = NewControl<TEdit>(this, pnFilter, "edTextSearch", 466, 1, 118, 21);
  SpeedButton26 = NewControl<TSpeedButton>(this, pnFilter, "SpeedButton26", 588, 0, 40, 23);
  SpeedButton26->SetCaption("貼付");
  SpeedButton26->OnClick = [this](TObject* s) { SpeedButton26Click(s); };

  // The reorder tool's page.
  acCDPReplace->SetCaption("配列の組換え(&U)");
  acCDPReplace->OnExecute = [this](TObject* s) { acCDPReplaceExecute(s); };
  tsCDPReplace = NewTabSheet(this, pcControl, "tsCDPReplace", "配列組換");
  // ShowReorderTool shows and hides this tab; its flag and the tab's visibility have to change
  // together.
  tsCDPReplace->SetTabVisible(false);
  rgCDPReplace = NewControl<TRadioGroup>(this, tsCDPReplace, "rgCDPReplace", 8, 8, 150, 68);
  rgCDPReplace->SetCaption("組み替え方法");
  // The position of these two entries is the mode: index 0 gives mode 1 and index 1 gives mode 2,
  // so reordering them would swap the two operations.
  rgCDPReplace->Items()->Add("ブロック内");
  rgCDPReplace->Items()->Add("ブロック間");
  rgCDPReplace->OnClick = [this](TObject* s) { rgCDPReplaceClick(s); };
  lbCDPReplaceNote = NewControl<TLabel>(this, tsCDPReplace, "lbCDPReplaceNote", 166, 36, 220, 16);
  lbCDPReplaceNote->SetCaption("← 組み替え方法を選んでください");

  pnCDPReplace = NewControl<TPanel>(this, tsCDPReplace, "pnCDPReplace", 8, 82, 616, 250);
  pnCDPReplace->SetBevelOuter(bvNone);
  // Remains hidden until a mode is picked, as block counts cannot be offered before that.
  pnCDPReplace->SetVisible(false);
  cbCDPReplace = NewControl<TComboBox>(this, pnCDPReplace, "cbCDPReplace", 0, 0, 70, 21);
  // Restricts input to the listed counts, all of which divide the selection evenly.
  cbCDPReplace->SetStyle(csDropDownList);
  cbCDPReplace->OnChange = [this](TObject* s) { cbCDPReplaceClick(s); };
  edCDPReplace = NewControl<TEdit>(this, pnCDPReplace, "edCDPReplace", 80, 0, 48, 21);
  edCDPReplace->SetText("1");
  udCDPReplace = NewControl<TUpDown>(this, pnCDPReplace, "udCDPReplace", 128, 0, 16, 21);
  // Pages are counted from 1; the upper limit is set later, when the block count and mode are
  // known.
  udCDPReplace->SetMin(1);
  udCDPReplace->SetAssociate(edCDPReplace);
  // Attached after the initial text and the link to the up-down, so building the form does not
  // start a preview.
  edCDPReplace->OnChange = [this](TObject* s) { edCDPReplaceChange(s); };
  lbReplaceBlockDis = NewControl<TLabel>(this, pnCDPReplace, "lbReplaceBlockDis", 156, 4, 160, 16);
  lbReplaceBlockDis->SetCaption("新規ブロック");

  sgCDPReplace = NewControl<TStringGrid>(this, pnCDPReplace, "sgCDPReplace", 0, 30, 270, 210);
  // A string grid has a fixed heading row by default. Here row 0 is the first block and must be
  // selectable and movable like the others.
  sgCDPReplace->SetFixedRows(0);
  // Whole rows and ranges of them can be selected, which is what the block buttons read to move
  // several blocks together.
  sgCDPReplace->SetOptions(sgCDPReplace->Options() | goRowSelect | goRangeSelect);
  sgCDPReplace->OnEnter = [this](TObject* s) { sgCDPReplaceEnter(s); };
  sgCDPReplace->OnExit = [this](TObject* s) { sgCDPReplaceExit(s); };
  lbCDPReplace = NewControl<TListBox>(this, pnCDPReplace, "lbCDPReplace", 306, 30, 270, 210);
  // Several entries can be moved in one step; the item buttons walk through the selected ones.
  lbCDPReplace->SetMultiSelect(true);
  lbCDPReplace->OnEnter = [this](TObject* s) { lbCDPReplaceEnter(s); };
  lbCDPReplace->OnExit = [this](TObject* s) { lbCDPReplaceExit(s); };
  // Builds one move button. The method pointer is captured by value because the click handler runs
  // long after this helper has returned.
  auto mover = [this](const char* name, const char* caption, int left, int top,
                      void (TForm1::*handler)(TObject*)) {
    TSpeedButton* b = NewControl<TSpeedButton>(this, pnCDPReplace, name, left, top, 24, 24);
    b->SetCaption(caption);
    // Starts disabled; entering the grid or the list box enables the pair beside it. Speed buttons
    // do not take keyboard focus, so clicking one does not trigger the exit handler that would
    // disable it.
    b->SetEnabled(false);
    b->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
    return b;
  };
  sbCDPReplaceBlockUp =
      mover("sbCDPReplaceBlockUp", "▲", 274, 30, &TForm1::sbCDPReplaceBlockUpClick);
  sbCDPReplaceBlockDown =
      mover("sbCDPReplaceBlockDown", "▼", 274, 58, &TForm1::sbCDPReplaceBlockDownClick);
  sbCDPReplaceItemUp = mover("sbCDPReplaceItemUp", "▲", 580, 30, &TForm1::sbCDPReplaceItemUpClick);
  sbCDPReplaceItemDown =
      mover("sbCDPReplaceItemDown", "▼", 580, 58, &TForm1::sbCDPReplaceItemDownClick);

  Button8 = NewControl<TButton>(this, tsCDPReplace, "Button8", 8, 340, 75, 25);
  Button8->SetCaption("更新");
  // Applies the new order and closes the page on success; a refused selection leaves the page
  // open.
  Button8->OnClick = [this](TObject* s) { Button8Click(s); };
  Button1 = NewControl<TButton>(this, tsCDPReplace, "Button1", 90, 340, 75, 25);
  Button1->SetCaption("閉じる");
  Button1->OnClick = [this](TObject* s) { Button1Click(s); };

  // One action serves both CD tracks and virtual tracks; the handler decides by the active item
  // view and does nothing in other views.
  acEditTitle = act("acEditTitle", "タイトル名を変更(&T)", scCtrl | 'T');
  acEditTitle->OnExecute = [this](TObject* s) { acEditTitleExecute(s); };

  // The item filter search.
  acItemFilter = act("acItemFilter", "フィルター検索(&F)", scCtrl | 'F');
  acItemFilter->OnExecute = [this](TObject* s) { acItemFilterExecute(s); };
  acItemFilterNect = act("acItemFilterNect", "次を検索");
  acItemFilterNect->OnExecute = [this](TObject* s) { acItemFilterNectExecute(s); };
  acItemFilterBack = act("acItemFilterBack", "前を検索");
  acItemFilterBack->OnExecute = [this](TObject* s) { acItemFilterBackExecute(s); };

  // The play-source switches of the main menu stay entries of their own (a sub-menu would never
  // run its entry's switch); the title editing is on the item list's menu.
}
