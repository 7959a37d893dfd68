// TForm1: the controls, actions and menus of this concern: the page-edit tab's buttons and
// sizing, the picture index, the picture-field editor and the trimming of pictures.
#include "mainwindow/PlayU.h"

#include "foundation/pictures/ImageField.h"
#include "mainwindow/itemeditor/dgMemoU.h"
#include "mainwindow/shell/ControlPages.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ToolBar.h"
#include "seams/IMonitor.h"
#include "seams/IWindows.h"
#include "titledata/phrases/UndoPlayCardList.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>

void TForm1::BuildItemEditor()
{
  if (!ChooseMasterPicture)
    ChooseMasterPicture = [this](const AnsiString& Picture, AnsiString& Chosen) {
      return ChooseMasterPictureInEditor(Picture, Chosen);
    };
  tsEditPages->SetCaption("頁編集");
  tsEditPages->OnShow = [this](TObject* s) { tsEditPagesShow(s); };
  tsEditPages->OnHide = [this](TObject* s) { tsEditPagesHide(s); };
  tbEditPagesBack = NewToolButton(this, tbEditPages, "tbEditPagesBack", "前へ", "前の項目へ",
                                  [this](TObject*) { MoveListSelection(lvPhrases, 2); });
  tbPlay2 = NewToolButton(this, tbEditPages, "tbPlay2", "再生", "タイミングを再生",
                          [this](TObject* s) { tbPlay2Click(s); });
  tbPlay3 = NewToolButton(this, tbEditPages, "tbPlay3", "もどる", "",
                          [this](TObject* s) { tbPlay3Click(s); });

  acShowPicIndex = NewAction(ActionList1, "acShowPicIndex", "画像一覧", 0, -1,
                             [this](TObject* s) { acShowPicIndexExecute(s); });
  acShowPicIndex->SetHint("画像一覧窓をひらく");
  acEditImageField = NewAction(ActionList1, "acEditImageField", "イメージフィールドの編集(&F)", 0,
                               -1, [this](TObject* s) { acEditImageFieldExecute(s); });
}

void TForm1::tsEditPagesShow(TObject*)
{
  pnDispWave->SetVisible(false);
  tbDispWave->SetVisible(false);
  // The wave's menu and position bar go with the wave.
  pnWaveMenu->SetVisible(false);
  pnNTBWave->SetVisible(false);
  EditPagesControlHeight = pnControl->Height();
  // The page's bar leaves the room below it to the phrase list, which the page works on: the
  // list takes what the control panel gives up, so the window keeps its height. Without the list
  // the panel keeps its room, and the window its height.
  if (!pnPlayList->Visible())
    return;
  const int old = pnControl->Height();
  pnControl->SetHeight(tbEditPages->Height() + 12);
  // As far as the page's own buttons need it back.
  FitControlPanelToPage(*this);
  ShareEditPageRoom(old);
}

void TForm1::ShareEditPageRoom(int OldHeight)
{
  // The page's rows take their room from the list or give it back to it, so the window keeps its
  // height as far as the list's least height allows.
  if (pnPlayList->Visible())
    pnPlayList->SetHeight(
        std::max(MinItemListHeight, pnPlayList->Height() + OldHeight - pnControl->Height()));
  ArrangePanels();
}

void TForm1::tsEditPagesHide(TObject*)
{
  // The control panel takes back the height it had before the tab showed; the item list gives
  // up what it gained from it.
  const int height = EditPagesControlHeight > 0 ? EditPagesControlHeight : ControlPanelHeight;
  const int given = height - pnControl->Height();
  if (pnPlayList->Visible())
    pnPlayList->SetHeight(std::max(MinItemListHeight, pnPlayList->Height() - given));
  pnControl->SetHeight(height);
  EditPagesControlHeight = 0;
  ArrangePanels();
}

void TForm1::acShowPicIndexExecute(TObject*)
{
  if (!Windows)
    return;
  std::unique_ptr<IItemFilter> filter = Windows->NewItemFilter(this);
  filter->SetMode(16);
  filter->SetSizeableToolWindow();
  filter->ShowModal();
}

void TForm1::acEditImageFieldExecute(TObject*)
{
  if (pnControl->Visible() && pcControl->ActivePage() == tsTitleList) {
    if (lvTitles->SelCount() != 1 || !OpenSelectedTitles())
      return;
  }
  TImageFieldEditable* field = Monitor ? Monitor->EditablePictureField() : nullptr;
  TPlayCardList& cards = Package->Cards;
  const int a = lvPhrases->ItemIndex();
  if (!field || a < 0 || a >= cards.Count())
    return;
  if (ExpandPicturePath(cards.Item(a).Picture).empty())
    return;
  Package->Cards.BeginGroupUndo("イメージフィールド");
  TdgMemo* memo = NewForm<TdgMemo>(this);
  dgMemo = memo;
  const TNotifyEvent click = field->OnFieldClick;
  struct GiveBack {
    TForm1* f;
    TdgMemo* memo;
    TImageFieldEditable* field;
    TNotifyEvent click;
    ~GiveBack()
    {
      field->OnFieldClick = click;
      field->SetShowToolBar(false);
      field->SetCanEdit(false);
      f->Monitor->ReturnPictureField();
      memo->Free();
      f->Package->Cards.EndGroupUndo();
    }
  } giveBack{this, memo, field, click};
  field->SetParentWithToolBar(memo->pnImageField);
  field->SetAlign(alClient);
  field->SetCanEdit(true);
  field->SetShowToolBar(true);
  field->OnFieldClick = nullptr;
  memo->tbMemo->SetVisible(false);
  memo->Field = field;
  memo->SetEditMode(7);
  memo->ShowImageFieldItem(a);
  memo->SetCaption("イメージフィールドの編集(&F)");
  memo->ShowModal();
}

bool TForm1::TrimPicture(const TBitmap& Picture, TBitmap& Result, AnsiString& SavedFile)
{
  SavedFile = "";
  TImageFieldEditable* field = Monitor ? Monitor->EditablePictureField() : nullptr;
  if (!field)
    return false;
  TdgMemo* memo = NewForm<TdgMemo>(this);
  dgMemo = memo;
  struct GiveBack {
    TForm1* f;
    TdgMemo* memo;
    TImageFieldEditable* field;
    TNotifyEvent click;
    bool draw;
    ~GiveBack()
    {
      field->OnFieldClick = click;
      field->SetCanDrawLine(draw);
      field->EraseLine();
      f->Monitor->ReturnPictureField();
      memo->Free();
    }
  } giveBack{this, memo, field, field->OnFieldClick, field->CanDrawLine()};
  field->OnFieldClick = nullptr;
  field->SetParent(memo->pnImageCloseUp);
  field->SetAlign(alClient);
  field->AssignBitmap(&Picture);
  field->SetCanDrawLine(true);
  memo->tbMemo->SetVisible(false);
  memo->Field = field;
  memo->SetEditMode(9);
  if (memo->ShowModal() != mrOk)
    return false;
  Result.Assign(*field->SourceBitmap());
  SavedFile = memo->CloseUpFile;
  return true;
}

bool TForm1::ChooseMasterPictureInEditor(const AnsiString& Picture, AnsiString& Chosen)
{
  TdgMemo* memo = NewForm<TdgMemo>(this);
  dgMemo = memo;
  struct FreeAfter {
    TdgMemo* memo;
    ~FreeAfter() { memo->Free(); }
  } freeAfter{memo};
  memo->SetEditMode(0);
  for (TControl* c : std::initializer_list<TControl*>{memo->edMain, memo->edSubMemo, memo->edPhrase,
                                                      memo->lbMain, memo->lbSubMemo, memo->lbPhrase})
    if (c)
      c->SetEnabled(false);
  memo->SetPicture(Picture);
  if (memo->ShowModal() != mrOk)
    return false;
  Chosen = memo->PictureFile;
  return true;
}
