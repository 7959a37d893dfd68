// TForm1: the controls, actions and menus of this concern.
#include "mainwindow/PlayU.h"

#include "foundation/pictures/TitlePictures.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"
#include "titledata/program/PlayFMenus.h"

void TForm1::BuildEditing()
{
  auto act = [this](const char* name, const char* caption, TShortCut key, TNotifyEvent run) {
    return NewAction(ActionList1, name, caption, key, -1, std::move(run));
  };
  acDelList = act("acDelList", "削除(&D)", ShortCut(VK_DELETE, TShiftState() << ssCtrl),
                  [this](TObject* s) { acDelListExecute(s); });
  acClearListAll =
      act("acClearListAll", "クリア(&C)", 0, [this](TObject* s) { acClearListAllExecute(s); });
  acItemsCut = act("acItemsCut", "切り取り(&X)", ShortCut('X', TShiftState() << ssCtrl),
                   [this](TObject* s) { acItemsCutExecute(s); });
  acItemsCopy = act("acItemsCopy", "コピー", ShortCut('C', TShiftState() << ssCtrl),
                    [this](TObject* s) { acItemsCopyExecute(s); });
  acItemsPaste = act("acItemsPaste", "貼り付け", ShortCut(VK_INSERT, TShiftState()),
                     [this](TObject* s) { acItemsPasteExecute(s); });
  // Ctrl with the paste key pastes below the selected row.
  acItemsPasteDown =
      act("acItemsPasteDown", "下に貼り付け", ShortCut(VK_INSERT, TShiftState() << ssCtrl),
          [this](TObject* s) { acItemsPasteDownExecute(s); });
  acEditMemo = act("acEditMemo", "メモ編集(&E)", ShortCut('E', TShiftState() << ssCtrl),
                   [this](TObject* s) { acEditMemoExecute(s); });
  acEditMemo->SetHint("項目の編集窓を開く");
  acCDPSort =
      act("acCDPSort", "時間順に並び替える(&S)", 0, [this](TObject* s) { acCDPSortExecute(s); });
  acPopupPlayList =
      act("acPopupPlayList", "", 0, [this](TObject* s) { acPopupPlayListExecute(s); });
  acPopupPlayList->SetHint("再生リスト一覧");
  acUndo = act("acUndo", "Undo やりなおし", ShortCut('Z', TShiftState() << ssCtrl),
               [this](TObject* s) { acUndoExecute(s); });
  acRedo =
      act("acRedo", "Redo やり直しのやりなおし", ShortCut('Z', TShiftState() << ssCtrl << ssShift),
          [this](TObject* s) { acRedoExecute(s); });
  acUndo->SetEnabled(false);
  acRedo->SetEnabled(false);

  // The item list's menu.
  pmCDPhrase = new TPopupMenu(this);
  pmCDPhrase->SetName("pmCDPhrase");
  pmCDPhrase->OnPopup = [this](TObject* s) { pmCDPhrasePopup(s); };
  auto run = [](TAction* a) { return [a](TObject*) { a->Execute(); }; };
  miItemCut = NewMenuItem(this, "miItemCut", "切り取り(&X)", run(acItemsCut));
  miItemCopy = NewMenuItem(this, "miItemCopy", "コピー(&C)", run(acItemsCopy));
  miItemPaste = NewMenuItem(this, "miItemPaste", "貼り付け(&V)", run(acItemsPaste));
  TMenuItem* root = pmCDPhrase->Items();
  auto add = [this, root](TAction* a, const char* name) {
    if (a)
      root->Add(NewMenuItem(this, name, a));
  };
  root->Add(miItemCut);
  root->Add(miItemCopy);
  add(acItemsCopyAdd, "miItemCopyAdd");
  root->Add(miItemPaste);
  add(acItemsPasteDown, "miItemPasteDown");
  root->Add(NewMenuItem(this, "N_ItemEdit1", "-"));
  add(acDelList, "miDelList");
  add(acClearListAll, "miClearListAll");
  if (TMenuItem* clear = root->Items(root->Count() - 1); clear->Action() == acClearListAll)
    clear->SetCaption("すべてクリア(&C)");
  root->Add(NewMenuItem(this, "N_ItemEdit2", "-"));
  add(acEditMemo, "miEditMemo");
  add(acEditTitle, "miEditTitle");
  add(acItemsInsert, "miItemsInsert");
  add(acItemsPack, "miItemsPack");
  if (miCopyMainTextSelSpaceBelow)
    root->Add(miCopyMainTextSelSpaceBelow);
  add(acMakeVTrack, "miMakeVTrack");
  add(acEditMasterImage, "miEditMasterImage");
  // The item's picture field and the index of the title's pictures.
  add(acEditImageField, "miEditImageField");
  add(acShowPicIndex, "miShowPicIndex");
  add(acItemFilter, "miItemFilter");
  // The search's next and previous hits and the replacement act on the list too.
  for (TAction* a : {acItemFilterNect, acItemFilterBack, acCDPReplace})
    add(a, (AnsiString("mi") + a->Name().substr(2)).c_str());
  add(acCDPSort, "miCDPSort");
  add(acCopyText, "miCopyText");
  // The sound writer's input field under the list, shown and hidden from the list's menu.
  TMenuItem* writer = NewMenuItem(this, "miSoundWriter", "書き起こし入力欄(&W)");
  writer->OnClick = [this, writer](TObject*) {
    const bool on = !pnPhraseText->Visible() && !TitleFileName.empty();
    for (TControl* c : std::initializer_list<TControl*>{pnPhraseText, pnSWSleep, pnSWBackSec,
                                                        pnPhrasingBar, lbSWMessage}) {
      c->SetVisible(on);
      c->SetEnabled(on);
    }
    writer->SetChecked(on);
  };
  root->Add(writer);
  root->Add(NewMenuItem(this, "N_ItemEdit3", "-"));
  miUndoList = NewMenuItem(this, "miUndoList", "やり直しの履歴");
  // Greyed until the menu fills it with the list's history.
  miUndoList->SetEnabled(false);
  root->Add(miUndoList);
  miCardData = NewMenuItem(this, "miCardData", "カードデータ");
  miCardData->SetVisible(false);
  root->Add(miCardData);
  // Going on to the next item after one is played, ticked while on.
  root->Add(NewMenuItem(this, "N_ItemPlay", "-"));
  add(acContinue, "miContinue");
  // Repeating and shuffling the selected items beside going on to the next one.
  add(acLoop, "miLoop");
  add(acRandom, "miRandom");
  for (TListView* lv : {lvPhrases, lvVCDTrack})
    lv->SetPopupMenu(pmCDPhrase);

  // Moving rows by dragging them.
  for (TListView* lv : {lvPhrases, lvVCDTrack}) {
    lv->SetDragMode(dmAutomatic);
    lv->OnDragOver = [this](TObject* s, TObject* src, int x, int y, TDragState st, bool& a) {
      xlvPhrasesDragOver(s, src, x, y, st, a);
    };
    lv->OnDragDrop = [this](TObject* s, TObject* src, int x, int y) {
      xlvPhrasesDragDrop(s, src, x, y);
    };
  }
  lvPhrases->OnEndDrag = [this](TObject* s, TObject* t, int x, int y) {
    lvPhrasesEndDrag(s, t, x, y);
  };
  lvVCDTrack->OnCompare = [this](TObject* s, TListItem* a, TListItem* b, int d, int& c) {
    xlvPhrasesCompare(s, a, b, d, c);
  };
  lvPhrases->OnSelectItem = [this](TObject* s, TListItem* i, bool selected) {
    lvPhrasesSelectItem(s, i, selected);
  };

  // The play-from menu.
  pmFrase = new TPopupMenu(this);
  pmFrase->SetName("pmFrase");
  pmFrase->OnPopup = [this](TObject* s) { pmFrasePopup(s); };
  if (!sbPlayList->OnClick)
    sbPlayList->OnClick = [this](TObject*) { acPopupPlayList->Execute(); };
  if (!sbPopupTrack->OnClick)
    sbPopupTrack->OnClick = [this](TObject*) { PopupMenuUnder(pmFrase, sbPopupTrack); };

  // The page shows.
  tsPhrSheet->OnShow = [this](TObject* s) { tsPhrSheetShow(s); };
  tsPlaySheet->OnShow = [this](TObject* s) { tsPlaySheetShow(s); };
  tsCDTrack->OnShow = [this](TObject* s) { tsCDTrackShow(s); };
  tsBackImage->OnShow = [this](TObject* s) { tsBackImageShow(s); };

  // The history buttons and the edit tool bar's undo, redo, stop and blank buttons.
  auto speed = [this](TWinControl* parent, const char* name, int left, int top, const char* caption,
                      const char* hint) {
    TSpeedButton* b = NewControl<TSpeedButton>(this, parent, name, left, top, 24, 22);
    b->SetCaption(caption);
    b->SetHint(hint);
    return b;
  };
  sbGroupUndoList = speed(pnEditPro, "sbGroupUndoList", 568, 56, "履", "編集の履歴");
  SpeedButton11 = speed(pnWaveMenu, "SpeedButton11", 64, 2, "履", "編集の履歴");
  for (TSpeedButton* b : {sbGroupUndoList, SpeedButton11})
    b->OnClick = [this](TObject* s) { sbGroupUndoListClick(s); };
  // The generic editing pictures go with the actions, so menus that show pictures have them too.
  acUndo->SetImageIndex(picUndo);
  acRedo->SetImageIndex(picRedo);
  acItemsCut->SetImageIndex(picCut);
  acItemsCopy->SetImageIndex(picCopy);
  acItemsPaste->SetImageIndex(picPaste);
  acDelList->SetImageIndex(picDeleteItems);
  tbDispWave->SetImages(ilTitles);
  tbUndoEd = NewToolButton(this, tbDispWave, "tbUndoEd", "", "");
  tbUndoEd->SetAction(acUndo);
  tbRedoEd = NewToolButton(this, tbDispWave, "tbRedoEd", "", "");
  tbRedoEd->SetAction(acRedo);
  tbDispWaveStop = NewToolButton(this, tbDispWave, "tbDispWaveStop", "停止", "停止",
                                 [this](TObject* s) { tbDispWaveStopClick(s); });
  ToolButton21 = NewToolButton(this, tbDispWave, "ToolButton21", "", "空白の項目を挿入する",
                               [this](TObject* s) { ToolButton21Click(s); });
  ToolButton21->SetImageIndex(picInsertBlankItem);
  miMemuTools =
      NewMenuItem(this, "miMemuTools", "ツール(&T)", [this](TObject* s) { miMemuToolsClick(s); });
  MainMenu1->Items()->Add(miMemuTools);

  // The nudge buttons repeat while held; a click alone does nothing. They stand on the edit panel
  // right of the wave-edit choice, clear of the time panel's tool bar.
  sbPhraseBack = speed(pnEditPro, "sbPhraseBack", 568, 8, "<", "ひとつもどす");
  sbPhraseForeward = speed(pnEditPro, "sbPhraseForeward", 594, 8, ">", "ひとつすすめる");
  sbPhraseWiden = speed(pnEditPro, "sbPhraseWiden", 568, 32, "<>", "広げる");
  sbPhraseNarrow = speed(pnEditPro, "sbPhraseNarrow", 594, 32, "><", "狭める");
  for (TSpeedButton* b : {sbPhraseBack, sbPhraseForeward, sbPhraseWiden, sbPhraseNarrow}) {
    b->OnMouseDown = [this](TObject* s, TMouseButton m, TShiftState sh, int x, int y) {
      PhraseNudgeMouseDown(s, m, sh, x, y);
    };
    b->OnMouseUp = [this](TObject* s, TMouseButton m, TShiftState sh, int x, int y) {
      PhraseNudgeMouseUp(s, m, sh, x, y);
    };
  }
  // The timer that grows the list runs the held nudge button too.
  TNotifyEvent grow = tmFormGrow->OnTimer;
  tmFormGrow->OnTimer = [this, grow](TObject* s) {
    if (grow)
      grow(s);
    PhraseNudgeTimer(s);
  };
  IsTitleModified();
}
