/*
 * Adds the editing commands to a picture-field control: fields are added, replaced, extended,
 * deleted, ordered, named and saved through actions shared by a toolbar and menus. The handlers
 * read selected_ when they run, change fields_, and then select again through SetSelected.
 * UpdateActions derives the enabled states, the hints and the name box from the selection, the
 * field count, the drawn strokes and the modified state, so code that changes one of these has to
 * call it afterwards. The actions must exist before that first call, while the toolbar is optional
 * until SetupToolBar builds it.
 */
#include "foundation/pictures/ImageField.h"

#include "platform/fs/FileSys.h"
#include "platform/gfx/Canvas.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

#include <algorithm>

namespace {
// The selection kept while hovering selects fields; one for the whole program.
int rememberedSelection = -1;
}  // namespace

TImageFieldEditable::TImageFieldEditable(TComponent* AOwner) : TImageField(AOwner)
{
  // The actions come first because UpdateActions, which SetSelected and other methods call, uses
  // them without a null check.
  MakeActions();
  listMenu_ = new TPopupMenu(this);
}

TImageFieldEditable::~TImageFieldEditable() = default;

void TImageFieldEditable::MakeActions()
{
  actionList_ = new TActionList(this);
  // The caption doubles as the hint, and the wrapper drops the sender, so the handlers take no
  // arguments. The enabled value given here holds only until UpdateActions first runs, for the
  // actions it covers.
  auto make = [this](const char* name, const AnsiString& caption, int image, bool enabled,
                     std::function<void()> act) {
    TAction* a = NewAction(actionList_, name, caption, scNone, image, [act](TObject*) { act(); });
    a->SetHint(caption);
    a->SetEnabled(enabled);
    return a;
  };
  acBringToTop = make("acBringToTop", "最前面へ移動", 0, false, [this] { MoveSelected(0); });
  // Passes selected_ - 1 without a check: MoveSelected ignores a target outside the list and a
  // missing selection.
  acBringUp = make("acBringUp", "前面へ移動", 1, false, [this] { MoveSelected(selected_ - 1); });
  acBringDown =
      make("acBringDown", "背面へ移動", 2, false, [this] { MoveSelected(selected_ + 1); });
  acBringToBottom =
      make("acBringToBottom", "最背面へ移動", 3, false, [this] { MoveSelected(Count() - 1); });
  // With nothing selected (-1) this picks field 0, and at the last field it stays there instead of
  // wrapping round.
  acSelectNext = make("acSelectNext", "すすむ", 4, true, [this] {
    if (Count() > 0)
      SetSelected(std::min(selected_ + 1, Count() - 1));
  });
  // With nothing selected this starts from the last field; at field 0 it stays there.
  acSelectBack = make("acSelectBack", "もどる", 5, true, [this] {
    if (Count() > 0)
      SetSelected(selected_ < 0 ? Count() - 1 : std::max(selected_ - 1, 0));
  });
  acToolBarClose =
      make("acToolBarClose", "ツールバーをとじる", 6, false, [this] { SetShowToolBar(false); });
  acDoDeleteCard = make("acDoDeleteCard", "領域を削除する(&D)", 7, false, [this] {
    // The index is kept in a local because selected_ is set to -1 before the new selection is
    // worked out.
    const int i = selected_;
    if (i < 0)
      return;
    DeleteField(i);
    Lines()->Clear();
    selected_ = -1;
    Redraw();
    // Selects the field that moved into the gap, or the new last one. Of 3 fields, deleting index
    // 2 selects 1 and deleting index 0 selects the new 0; deleting the only field gives -1, no
    // selection.
    SetSelected(i < Count() ? i : Count() - 1);
    UpdateActions();
  });
  acDoChangeCard = make("acDoChangeCard", "囲んだ領域を再登録する(&C)", 18, false, [this] {
    // The action is enabled by drawn strokes alone, so a missing selection has to be caught here.
    const int i = selected_;
    if (i < 0)
      return;
    // The name is read before the delete, since the replacement is a new card with a default name.
    const AnsiString name = GetFieldName(i);
    DeleteField(i);
    AddStrokesAsField();
    SetFieldName(Count() - 1, name);
    Lines()->Clear();
    // The new card was added at the end and goes back to the old place. With 4 fields and i = 1,
    // the delete leaves 3, the new card gets index 3 and is moved to 1, so the order of the others
    // is unchanged.
    fields_.Move(Count() - 1, i);
    selected_ = -1;
    Redraw();
    SetSelected(i);
  });
  acDoAddCard = make("acDoAddCard", "囲んだ領域を新規登録する(&A)", 10, false, [this] {
    // The strokes are stored before the drawn lines are cleared; the new field is the last one,
    // which is why Count() - 1 is selected at the end.
    AddStrokesAsField();
    Lines()->Clear();
    if (selected_ >= 0) {
      selected_ = -1;
      Redraw();
    }
    SetSelected(Count() - 1);
  });
  acDoAddField = make("acDoAddField", "囲んだ領域を追加登録する(&B)", 19, false, [this] {
    if (selected_ < 0)
      return;
    AppendStrokesToField(selected_);
    SetModified(true);
    Lines()->Clear();
    Redraw();
    ShowSelected();
    // SetModified already updated the actions, but at that point the lines were still drawn. This
    // second call lets the stroke commands follow the cleared lines.
    UpdateActions();
  });
  acDoDataFileSave =
      make("acDoDataFileSave", "領域データを保存する(&S)", 11, false, [this] { SaveDataFileAs(); });
  acDoLoadData =
      make("acDoLoadData", "領域データを読み込む(&L)", 13, true, [this] { DoLoadData(); });
  acDoLineErase = make("acDoLineErase", "線をすべて消す(&X)", 12, false, [this] {
    EraseLine();
    ShowSelected();
    UpdateActions();
  });
  acDoLoadImage =
      make("acDoLoadImage", "イメージを読み込む(&O)", 14, true, [this] { DoLoadImage(); });
  acListPopUp = make("acListPopUp", "イメージ一覧(&R)", 17, true, [this] { ListPopUp(); });
  acSelectFixedOnOff = make("acSelectFixedOnOff", "マウスでイメージを選択する⇔しない(&F)", 15, true,
                            [this] { SelectFixedOnOff(); });
}

void TImageFieldEditable::SetupToolBar(TWinControl* panel)
{
  // The control itself is reparented on each call, while the bar is built only once.
  // SetParentWithToolBar is the method that moves an existing bar along.
  SetParent(panel);
  if (toolBar_)
    return;
  toolBar_ = new TPanel(this);
  toolBar_->SetParent(panel);
  toolBar_->Hide();
  toolBar_->SetShowHint(true);
  toolBar_->SetColor(clNavy);
  toolBar_->SetBevelOuter(bvNone);
  toolBar_->SetBevelInner(bvRaised);
  const int button = 24, separator = 8, indent = 16, rowHeight = 24;
  int x = indent, y = 0, widest = 0;
  auto addButton = [&](TAction* action) {
    auto* b = NewControl<TButton>(this, toolBar_, "", x, y, button, rowHeight);
    b->SetAction(action);
    b->SetShowHint(true);
    b->SetCursor(crArrow);
    // x is the running left edge of the current row: buttons advance it by 24 and separators by 8,
    // so the order of the calls below is the order on the bar.
    x += button;
  };
  auto addSeparator = [&] { x += separator; };
  addButton(acDoLoadData);
  addButton(acDoDataFileSave);
  addSeparator();
  addButton(acDoLoadImage);
  addSeparator();
  addButton(acDoLineErase);
  addButton(acDoChangeCard);
  addButton(acDoAddField);
  addButton(acDoAddCard);
  addButton(acDoDeleteCard);
  addSeparator();
  addButton(acSelectFixedOnOff);
  addSeparator();
  addButton(acBringToBottom);
  addButton(acBringDown);
  addButton(acBringUp);
  addButton(acBringToTop);
  addButton(acToolBarClose);
  // The first row ends at 16 + 14 * 24 + 4 * 8 = 384. The second row ends at 328, so the bar
  // becomes 384 + 16 = 400 wide and 2 * 24 = 48 high.
  widest = x;
  x = indent;
  y += rowHeight;
  addSeparator();
  nameEdit_ = NewControl<TEdit>(this, toolBar_, "", x, y, 200, rowHeight);
  nameEdit_->OnKeyDown = [this](TObject*, WORD& key, TShiftState) {
    if (key == VK_RETURN)
      RenameSelected(nameEdit_->Text());
  };
  x += 200;
  numberPanel_ = NewControl<TPanel>(this, toolBar_, "", x, y, 24, rowHeight);
  numberPanel_->SetBevelOuter(bvNone);
  numberPanel_->SetCaption("");
  x += 24;
  addButton(acListPopUp);
  addSeparator();
  addButton(acSelectNext);
  addButton(acSelectBack);
  widest = std::max(widest, x);
  const TRect image = GetImageBounds();
  toolBar_->SetBounds(Left() + image.Left + 2, Top() + image.Top + 2, widest + indent,
                      y + rowHeight);
  toolBar_->BringToFront();
  // The bar can be dragged over the picture by its body.
  toolBar_->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int x0, int y0) {
    dragPoint_ = TPoint(x0, y0);
  };
  toolBar_->OnMouseMove = [this](TObject*, TShiftState shift, int x1, int y1) {
    if (!shift.Contains(ssLeft))
      return;
    // The mouse position is relative to the bar, so the bar moves by the distance from the grabbed
    // point, which puts that point back under the cursor. Grabbed at x = 10 and reported at 14, it
    // moves 4 to the right. dragPoint_ therefore stays fixed during the drag.
    toolBar_->SetBounds(toolBar_->Left() + x1 - dragPoint_.x, toolBar_->Top() + y1 - dragPoint_.y,
                        toolBar_->Width(), toolBar_->Height());
  };
  // The bar starts hidden, so there is nothing to close yet; SetShowToolBar keeps this action in
  // step with the visibility.
  acToolBarClose->SetEnabled(false);
  UpdateActions();
}

void TImageFieldEditable::SetParentWithToolBar(TWinControl* window)
{
  SetParent(window);
  if (toolBar_) {
    toolBar_->SetParent(window);
    toolBar_->BringToFront();
  }
}

bool TImageFieldEditable::ShowToolBar() const
{
  return toolBar_ && toolBar_->Visible();
}

void TImageFieldEditable::SetShowToolBar(bool flag)
{
  // Without edit permission or before SetupToolBar the request is ignored, for hiding as well as
  // for showing.
  if (!canEdit_ || !toolBar_)
    return;
  toolBar_->SetVisible(flag);
  acToolBarClose->SetEnabled(flag);
  if (flag)
    toolBar_->BringToFront();
}

void TImageFieldEditable::SetModified(bool flag)
{
  // Field changes and name changes have separate flags; both are set together here, then the save
  // action is refreshed.
  fields_.SetModified(flag);
  namesModified_ = flag;
  UpdateActions();
}

bool TImageFieldEditable::SaveDataFileAs()
{
  TSaveDialog dialog(nullptr);
  dialog.SetFilter(FieldFileFilter());
  dialog.SetDefaultExt("ifp");
  // Another field file of the chosen name is replaced only when the user agrees.
  dialog.SetOptions(dialog.Options() << ofOverwritePrompt);
  // Proposes the current data file, or else the picture's path without its extension, so that the
  // default extension can complete it: "photo.bmp" gives "photo".
  const AnsiString proposed = !DataFile().empty() ? DataFile() : ChangeFileExt(ImageFile(), "");
  dialog.SetFileName(proposed);
  dialog.SetInitialDir(ExtractFilePath(proposed));
  if (!dialog.Execute())
    return false;
  if (!WriteDataFile(dialog.FileName()))
    return false;
  // The flag is cleared only after a successful write, so a cancelled dialog or a failed write
  // leaves the changes marked as unsaved.
  SetModified(false);
  return true;
}

bool TImageFieldEditable::WriteDataFile(const AnsiString& fileName)
{
  return fields_.SaveToFile(fileName, ImageFile());
}

void TImageFieldEditable::AddStrokesAsField()
{
  fields_.Add(ShownStrokes());
  UpdateActions();
}

void TImageFieldEditable::AppendStrokesToField(int index)
{
  if (TPolyPointList* strokes = GetFieldStrokes(index)) {
    strokes->AppendStrokes(ShownStrokes());
    // The strokes are edited through a pointer, which the field list cannot notice, so its flag is
    // set by hand.
    fields_.SetModified(true);
  }
}

void TImageFieldEditable::DeleteField(int index)
{
  // selected_ is not adjusted here and may point past the end for a moment; UpdateActions
  // tolerates that, and the caller has to choose a new selection.
  fields_.Delete(index);
  UpdateActions();
}

void TImageFieldEditable::RenameSelected(const AnsiString& name)
{
  lastName_ = name;
  if (nameEdit_)
    nameEdit_->SetText(name);
  // The text is read back from the edit box when there is one, so the name used is the one the box
  // holds. lastName_ is set even if no field is selected.
  const AnsiString text = nameEdit_ ? nameEdit_->Text() : name;
  if (selected_ < 0 || selected_ >= Count() || text == GetFieldName(selected_))
    return;
  SetFieldName(selected_, Trim(text));
  if (numberPanel_)
    numberPanel_->SetCaption(IntToStr(selected_ + 1));
  // This also runs UpdateActions, which writes the stored name back into the edit box, without the
  // blanks that Trim removed.
  SetModified(true);
}

void TImageFieldEditable::CutOutStrokes(int margin)
{
  const TPolyPointList strokes = ShownStrokes();
  TBitmap cut;
  ExtractFieldImage(ColorPicture(), &cut, strokes.Points, strokes.StrokeCounts, margin);
  // Calls the TExtraImage version directly: the override in this class would also replace
  // ColorPicture(), the picture that later cut-outs start from. An empty cut-out changes nothing.
  if (!cut.Empty())
    TExtraImage::AssignBitmap(&cut);
}

void TImageFieldEditable::SavePictureAsBitmap(const AnsiString& fileName)
{
  // The extension is forced to .bmp, so the file written can differ from the name passed in.
  // Without a picture nothing is written.
  if (!SourceBitmap()->Empty())
    SourceBitmap()->SaveToFile(ChangeFileExt(fileName, ".bmp"));
}

void TImageFieldEditable::AssignBitmap(const TBitmap* bitmap)
{
  if (!bitmap)
    return;
  // The colour original is replaced along with the shown bitmap, so GetOriginalBitmap and
  // CutOutStrokes work from the new picture.
  ColorPicture()->Assign(*bitmap);
  TExtraImage::AssignBitmap(bitmap);
}

void TImageFieldEditable::GetOriginalBitmap(TBitmap* bitmap)
{
  if (bitmap)
    bitmap->Assign(*ColorPicture());
}

void TImageFieldEditable::Reset()
{
  ForgetDimmedMarker();
  ClearAll();
  UpdateActions();
}

void TImageFieldEditable::SetSelected(int value)
{
  TImageField::SetSelected(value);
  UpdateActions();
}

void TImageFieldEditable::MoveSelected(int newIndex)
{
  // Index 0 is the front and Count() - 1 the back. The limits are checked here for the four
  // ordering actions, and the moved field stays selected at its new index.
  const int i = selected_;
  if (i < 0 || newIndex < 0 || newIndex >= Count() || newIndex == i)
    return;
  fields_.Move(i, newIndex);
  SetSelected(newIndex);
}

void TImageFieldEditable::UpdateActions()
{
  // The upper limit matters as well: after DeleteField of the last field, selected_ still equals
  // Count() until the caller selects again.
  const bool valid = selected_ >= 0 && selected_ < Count();
  acBringToTop->SetEnabled(valid && selected_ > 0);
  acBringUp->SetEnabled(valid && selected_ > 0);
  acBringDown->SetEnabled(valid && selected_ < Count() - 1);
  acBringToBottom->SetEnabled(valid && selected_ < Count() - 1);
  acDoDataFileSave->SetEnabled(IsModified());
  acSelectNext->SetEnabled(Count() > 0);
  acSelectBack->SetEnabled(Count() > 0);
  // Shown counting from 1, so no selection among 5 fields reads "(0 / 5)" and the first field "(1
  // / 5)".
  acSelectNext->SetHint(Format("すすむ (%D / %D)", {selected_ + 1, Count()}));
  acSelectBack->SetHint(Format("もどる (%D / %D)", {selected_ + 1, Count()}));
  acDoDeleteCard->SetEnabled(valid);
  const bool strokes = Lines()->CurrentStroke >= 0;
  acDoChangeCard->SetEnabled(strokes);
  acDoAddCard->SetEnabled(strokes);
  acDoLineErase->SetEnabled(strokes);
  // valid is tested before GetFieldStrokes is dereferenced; that order has to stay. A field
  // without strokes cannot be extended.
  acDoAddField->SetEnabled(strokes && valid && GetFieldStrokes(selected_)->Count() > 0);
  if (nameEdit_)
    nameEdit_->SetText(valid ? GetFieldName(selected_) : AnsiString());
  if (numberPanel_)
    numberPanel_->SetCaption(valid ? IntToStr(selected_ + 1) : AnsiString());
}

void TImageFieldEditable::ImageMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                       int X, int Y)
{
  // The base class handles the click first, as it may change the strokes or the selection that
  // UpdateActions reads.
  TImageField::ImageMouseUp(Sender, Button, Shift, X, Y);
  UpdateActions();
}

void TImageFieldEditable::BuildPopupMenu(TPopupMenu* menu)
{
  TImageField::BuildPopupMenu(menu);
  TMenuItem* root = menu->Items();
  int at = 0;
  // The growing position puts these items ahead of those the base class added, in the order of the
  // insert calls.
  auto insert = [&](TMenuItem* item) { root->Insert(at++, item); };
  if (linkPopupMenu_ && linkPopupMenu_->Items()->Count() > 0) {
    TMenuItem* links = linkPopupMenu_->Items();
    for (int i = 0; i < links->Count(); ++i) {
      TMenuItem* source = links->Items(i);
      // Makes a copy whose click is passed on to the source item. The source must therefore
      // outlive this menu, and its enabled state is the one at building time.
      TMenuItem* item =
          NewMenuItem(menu, "", source->Caption(), [source](TObject*) { source->Click(); });
      item->SetEnabled(source->Enabled());
      item->SetImageIndex(source->ImageIndex());
      insert(item);
    }
    insert(NewMenuItem(menu, "", "-"));
  }
  if (Count() > 0) {
    TMenuItem* item = NewMenuItem(menu, "", acSelectFixedOnOff);
    item->SetEnabled(disableSelectFixedOnOff_);
    insert(item);
    insert(NewMenuItem(menu, "", "-"));
  }
}

void TImageFieldEditable::ListPopUp()
{
  TMenuItem* root = listMenu_->Items();
  // The list is rebuilt on each opening, so it follows added, renamed and moved fields. Captions
  // count from 1 while the captured index counts from 0.
  root->Clear();
  for (int i = 0; i < Count(); ++i) {
    root->Add(NewMenuItem(listMenu_, "", Format("%D  %S", {i + 1, GetFieldName(i)}),
                          [this, i](TObject*) { SetSelected(i); }));
  }
  TPoint at = numberPanel_ ? numberPanel_->ClientToScreen(TPoint(0, numberPanel_->Height()))
                           : ClientToScreen(TPoint(0, 0));
  listMenu_->Popup(at.x, at.y);
}

void TImageFieldEditable::SelectFixedOnOff()
{
  if (!MouseSense()) {
    SetMouseSense(true);
    // Remembers the selection before hovering can change it; switching hovering off again restores
    // it.
    rememberedSelection = selected_;
    acSelectFixedOnOff->SetImageIndex(15);
  } else {
    SetMouseSense(false);
    acSelectFixedOnOff->SetImageIndex(16);
    // Fields may have gone in the meantime, so the index is clamped: 4 with 3 fields left becomes
    // 2, and -1 becomes 0. The Count() test is needed because std::clamp is undefined when the
    // upper limit is below the lower one.
    if (Count() > 0)
      SetSelected(std::clamp(rememberedSelection, 0, Count() - 1));
  }
}
