// TdgMemo: the picture-field page (mode 7), where the named fields of the items' pictures are
// drawn and an item records its field, and the close-up page (mode 9), where a region of a
// picture is cut out. Both work on the monitor's picture field, lent for the time.
#include "mainwindow/itemeditor/dgMemoU.h"

#include "foundation/messages/myMessages.h"
#include "foundation/pictures/ImageField.h"
#include "foundation/text/Strings.h"
#include "mainwindow/PlayU.h"
#include "platform/fs/FilePaths.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "titledata/title/PlayPackage.h"

// Builds the toolbars and panels of the two picture pages and handles their buttons. Field must
// point to the lent picture field before a handler can do anything; without it each one returns or
// does nothing. On the field page ShowImageFieldItem loads an item's picture and remembers its
// index in ImageFieldItem, which ToolButton22Click later uses to write tags to that card. On the
// close-up page the cut and undo handlers switch the buttons between drawing and having cut.
void TdgMemo::BuildFieldPages()
{
  tbImageField = NewControl<TToolBar>(this, tsImageField, "tbImageField", 0, 0, 692, 28);
  tbImageField->SetAlign(alTop);
  tbImageField->SetShowCaptions(true);
  ToolButton28 =
      NewToolButton(this, tbImageField, "ToolButton28", "▲", "項目テキストをフィールド名にコピー",
                    [this](TObject* s) { ToolButton28Click(s); });
  ToolButton8 = NewToolButton(this, tbImageField, "ToolButton8", "←", "",
                              [this](TObject* s) { ToolButton8Click(s); });
  ToolButton24 = NewToolButton(this, tbImageField, "ToolButton24", "→", "",
                               [this](TObject* s) { ToolButton24Click(s); });
  ToolButton22 = NewToolButton(this, tbImageField, "ToolButton22", "適用", "タイトルに記録する",
                               [this](TObject* s) { ToolButton22Click(s); });
  TPanel* info = NewControl<TPanel>(this, tsImageField, "pnImageFieldInfo", 0, 28, 692, 28);
  info->SetAlign(alTop);
  info->SetBevelOuter(bvNone);
  stImageField = NewControl<TStaticText>(this, info, "stImageField", 4, 4, 40, 20);
  edImageField = NewControl<TEdit>(this, info, "edImageField", 48, 2, 300, 21);
  stIFfilename = NewControl<TStaticText>(this, info, "stIFfilename", 354, 4, 190, 20);
  Button11 = NewControl<TButton>(this, info, "Button11", 552, 2, 80, 24);
  Button11->SetCaption("閉じる");
  Button11->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
  pnImageField = NewControl<TPanel>(this, tsImageField, "pnImageField", 0, 56, 692, 400);
  pnImageField->SetAlign(alClient);
  pnImageField->SetBevelOuter(bvNone);

  tbCloseUp = NewControl<TToolBar>(this, tsImageCloseUp, "tbCloseUp", 0, 0, 692, 28);
  tbCloseUp->SetAlign(alTop);
  tbCloseUp->SetShowCaptions(true);
  tbImageCloseUp = NewToolButton(this, tbCloseUp, "tbImageCloseUp", "選択領域を切り出す", "",
                                 [this](TObject* s) { tbImageCloseUpClick(s); });
  tbImageCloseUpUndo = NewToolButton(this, tbCloseUp, "tbImageCloseUpUndo", "やり直す", "",
                                     [this](TObject* s) { tbImageCloseUpUndoClick(s); });
  tbImageCloseUpEraseLine =
      NewToolButton(this, tbCloseUp, "tbImageCloseUpEraseLine", "線を消す", "",
                    [this](TObject* s) { tbImageCloseUpEraseLineClick(s); });
  // This button and the next get no handler here; FormActivate hides and disables both in mode 9.
  tbImageCloseUpUse = NewToolButton(this, tbCloseUp, "tbImageCloseUpUse", "保存しないで利用", "");
  tbImageCloseUpSave = NewToolButton(this, tbCloseUp, "tbImageCloseUpSave", "ファイルに保存", "");
  tbImageCloseUpOK = NewToolButton(this, tbCloseUp, "tbImageCloseUpOK", "OK", "",
                                   [this](TObject* s) { tbImageCloseUpOKClick(s); });
  ToolButton34 = NewToolButton(this, tbCloseUp, "ToolButton34", "キャンセル", "",
                               [this](TObject*) { SetModalResult(mrCancel); });
  pnImageCloseUp = NewControl<TPanel>(this, tsImageCloseUp, "pnImageCloseUp", 0, 28, 692, 428);
  pnImageCloseUp->SetAlign(alClient);
  pnImageCloseUp->SetBevelOuter(bvNone);
}

// ---- the picture-field page ---------------------------------------------------------------------

int TdgMemo::AskSaveFields()
{
  const int answer = MyMessageDlg("イメージファイルが編集されています。保存しますか？\r\n\r\n< " +
                                      ExtractFileName(Field->DataFile()) + " >",
                                  mtConfirmation, TMsgDlgButtons() << mbYes << mbNo << mbCancel);
  if (answer == mrCancel)
    return 1;
  // SaveDataFileAs is reached only after a yes, so a no falls through to 0 and the callers then
  // drop the changes.
  if (answer == mrYes && !Field->SaveDataFileAs())
    return 2;
  return 0;
}

void TdgMemo::ShowImageFieldItem(int Index)
{
  if (!Form1 || !Field)
    return;
  TListView* rows = Form1->lvPhrases;
  TPlayCardList& cards = Form1->Package->Cards;
  // The arrow buttons pass the row index minus or plus one unclamped, so stepping off either end
  // stops here. The index must fit both the list and the cards, as it is used for both.
  if (Index < 0 || Index >= rows->Items()->Count() || Index >= cards.Count())
    return;
  rows->ClearSelection();
  rows->SetItemIndex(Index);
  const AnsiString picture = Form1->ExpandPicturePath(cards.Item(Index).Picture);
  // The question comes only when the picture changes. Two neighbouring items with the same picture
  // share the edited fields, so stepping between them asks nothing and keeps the edits.
  if (Field->IsModified() && !SameText(Field->ImageFile(), picture)) {
    if (AskSaveFields() != 0)
      return;
    // By now the fields are saved or given up. Clearing them and the modified flag keeps the old
    // picture's fields off the new one and stops FormClose from asking about them again.
    Field->ClearFields();
    Field->SetModified(false);
  }
  Field->SetImageFile(picture);
  // The field data lies beside the picture: "pic\a.jpg" gives "pic\a.ifp". An empty path stays
  // empty instead of becoming a bare ".ifp".
  Field->SetDataFile(picture.empty() ? AnsiString() : ChangeFileExt(picture, ".ifp"));
  stIFfilename->SetCaption(ExtractFileName(Field->DataFile()));
  edImageField->SetText(cards.GetRangeText(Index));
  stImageField->SetCaption(IntToStr(Index));
  // Set last, so a return further up leaves ToolButton22Click with the item that was fully shown
  // before.
  ImageFieldItem = Index;
}

void TdgMemo::ToolButton28Click(TObject*)
{
  if (Field)
    Field->RenameSelected(edImageField->Text());
}

void TdgMemo::ToolButton8Click(TObject*)
{
  if (Form1)
    ShowImageFieldItem(Form1->lvPhrases->ItemIndex() - 1);
}

void TdgMemo::ToolButton24Click(TObject*)
{
  // With no row selected the index is -1, so this button starts at item 0, while the one above
  // computes -2 and does nothing.
  if (Form1)
    ShowImageFieldItem(Form1->lvPhrases->ItemIndex() + 1);
}

void TdgMemo::ToolButton22Click(TObject*)
{
  if (!Form1 || !Field)
    return;
  TPlayCardList& cards = Form1->Package->Cards;
  // ImageFieldItem is -1 until an item has been shown, and the cards are checked again because the
  // index was stored earlier.
  if (ImageFieldItem < 0 || ImageFieldItem >= cards.Count())
    return;
  AnsiString tags = cards.Item(ImageFieldItem).DataText;
  // Only the file name is kept, without its folder, together with the index of the selected field.
  // For "pic\a.jpg" with field 2 selected the card gets IFF=a.ifp and IFI=2. The tags go straight
  // to the card and do not pass through DataText.
  tags = SetCommaTextValue(tags, "IFF", ExtractFileName(Field->DataFile()));
  tags = SetCommaTextInt(tags, "IFI", Field->Selected());
  cards.SetDataText(ImageFieldItem, tags);
}

// ---- the close-up page --------------------------------------------------------------------------

void TdgMemo::tbImageCloseUpClick(TObject*)
{
  if (!Field)
    return;
  const TPolyPointListEx* lines = Field->Lines();
  // There must be at least one stroke and a current one, or there is no region to cut.
  if (lines->Count() == 0 || lines->CurrentStroke < 0) {
    ShowMessage("ペンか、マウスの左クリックによるドラッグで 領域を囲ってください");
    return;
  }
  Field->CutOutStrokes(-2);
  // From here to the undo the page is in its cut state: no drawing, no second cut, and only OK and
  // undo can be used.
  Field->SetCanDrawLine(false);
  tbImageCloseUpOK->SetEnabled(true);
  tbImageCloseUpUndo->SetEnabled(true);
  tbImageCloseUp->SetEnabled(false);
  tbImageCloseUpEraseLine->SetEnabled(false);
  // The strokes go only after the cut, which needs them, so that the result is shown without the
  // outline.
  Field->EraseLine();
}

void TdgMemo::tbImageCloseUpUndoClick(TObject*)
{
  if (!Field)
    return;
  Field->EraseLine();
  // The original is fetched into a local bitmap and assigned back, which drops the cut; the lines
  // below then reverse each switch made by tbImageCloseUpClick.
  TBitmap whole;
  Field->GetOriginalBitmap(&whole);
  Field->AssignBitmap(&whole);
  tbImageCloseUpUndo->SetEnabled(false);
  tbImageCloseUpOK->SetEnabled(false);
  tbImageCloseUp->SetEnabled(true);
  tbImageCloseUpEraseLine->SetEnabled(true);
  Field->SetCanDrawLine(true);
}

void TdgMemo::tbImageCloseUpEraseLineClick(TObject*)
{
  if (Field)
    Field->EraseLine();
}

void TdgMemo::tbImageCloseUpOKClick(TObject*)
{
  // The caller reads CloseUpFile after the dialog closes; empty goes with a cut that was not
  // written to a file. FormActivate disables OK, so it can be reached only once a cut has enabled
  // it.
  CloseUpFile.clear();
  SetModalResult(mrOk);
}
