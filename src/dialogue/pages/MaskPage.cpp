// TfrmDiaologue: the mask page: the words the monitor hides or replaces in the open title's texts,
// how masked text looks, and recording them in the title's header.
#include "dialogue/dlgMask.h"

#include "foundation/messages/myMessages.h"
#include "foundation/text/MaskStringList.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/Font.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "seams/IMainWindow.h"
#include "seams/IMonitor.h"
#include "titledata/title/PlayPackage.h"

#include <cstdint>

namespace {

// Edits the texts to mask and the look of masked text on the page's own rows and controls. The
// open title's header fills Masks, and Masks fills the rows. Closing with mrOk takes the rows back
// to Masks and on to the title's mask list, while the header is rewritten only by the save action.
// Each row carries its option bits in its data pointer, and SetMaskRow writes text, columns and
// bits together so that they stay in step.
int RowOptions(const TListItem* Row)
{
  // Data holds the number itself, not an address, so it must not be dereferenced or freed. Going
  // through intptr_t makes the narrowing from pointer size to int explicit.
  return static_cast<int>(reinterpret_cast<std::intptr_t>(Row->Data()));
}

// Sub-item 0 is the replacement, 1 the letter case option and 2 the whole word option. The object
// pointer serves as a flag, null for off, and a row without that column counts as off.
bool OptionColumnOn(const TListItem* Row, int Column)
{
  return Row->SubItems()->Count() > Column && Row->SubItems()->Objects(Column) != nullptr;
}

}  // namespace

void TfrmDiaologue::BuildMaskPage()
{
  auto action = [this](TAction*& field, const char* name, const char* caption,
                       void (TfrmDiaologue::*handler)(TObject*)) {
    // The field reference is good only during this call, so the stored handler captures just this
    // and the member pointer, by value.
    field = NewAction(ActionList1, name, caption, 0, -1,
                      [this, handler](TObject* s) { (this->*handler)(s); });
  };
  action(acAllMaskDel, "acAllMaskDel", "すべて削除", &TfrmDiaologue::acAllMaskDelExecute);
  acAllMaskDel->SetHint("マスク文字の設定をすべて削除します");
  action(acMaskDel, "acMaskDel", "削除", &TfrmDiaologue::acMaskDelExecute);
  action(acMaskEdit, "acMaskEdit", "変更", &TfrmDiaologue::acMaskEditExecute);
  action(acAddMask, "acAddMask", "⇒ 設定 ⇒", &TfrmDiaologue::acAddMaskExecute);
  action(acMaskSave, "acMaskSave", "保存", &TfrmDiaologue::acMaskSaveExecute);
  acMaskSave->SetHint("マスクの設定をタイトルに保存する");
  // Off until there is something to work on: text in meMaskSource for adding, a selected row for
  // changing or deleting.
  for (TAction* a : {acMaskDel, acMaskEdit, acAddMask})
    a->SetEnabled(false);

  // The input side: what to mask, what shows in its place, how it is found.
  Panel5 = NewControl<TPanel>(this, tsMask, "Panel5", 4, 4, 220, 280);
  Panel5->SetCaption("");
  auto label = [this](TWinControl* parent, const char* name, const char* caption, int left,
                      int top) {
    TLabel* l = NewControl<TLabel>(this, parent, name, left, top, 200, 16);
    l->SetCaption(caption);
  };
  label(Panel5, "lbMaskSource", "マスクする文字", 8, 6);
  meMaskSource = NewControl<TEdit>(this, Panel5, "meMaskSource", 8, 24, 200, 21);
  meMaskSource->OnChange = [this](TObject* s) { meMaskSourceChange(s); };
  label(Panel5, "lbMaskDest", "置き換える文字", 8, 52);
  meMaskDest = NewControl<TEdit>(this, Panel5, "meMaskDest", 8, 70, 200, 21);
  meMaskDest->OnEnter = [this](TObject* s) { meMaskDestEnter(s); };
  cbMaskCase = NewControl<TCheckBox>(this, Panel5, "cbMaskCase", 8, 100, 200, 17);
  cbMaskCase->SetCaption("大文字小文字を区別する");
  cbMaskCase->SetChecked(false);
  cbMaskWord = NewControl<TCheckBox>(this, Panel5, "cbMaskWord", 8, 122, 200, 17);
  cbMaskWord->SetCaption("単語で検索する");
  cbMaskWord->SetChecked(true);
  auto button = [this](TButton*& field, const char* name, TAction* a, int left, int top) {
    field = NewControl<TButton>(this, Panel5, name, left, top, 96, 25);
    field->SetAction(a);
  };
  button(btAddMask, "btAddMask", acAddMask, 112, 150);
  button(btMaskEdit, "btMaskEdit", acMaskEdit, 8, 184);
  button(btMaskDel, "btMaskDel", acMaskDel, 112, 184);
  button(btAllMaskDel, "btAllMaskDel", acAllMaskDel, 8, 218);
  // Copies the hint as it is now, so it has to be set on the action beforehand.
  btAllMaskDel->SetHint(acAllMaskDel->Hint());
  btAllMaskDel->SetShowHint(true);

  // The masks: one row each, sorted by the text to mask.
  lvMasking = NewControl<TListView>(this, tsMask, "lvMasking", 230, 4, 366, 280);
  lvMasking->SetViewStyle(vsReport);
  lvMasking->SetReadOnly(true);
  lvMasking->SetRowSelect(true);
  lvMasking->SetHideSelection(false);
  // Alphabetical: letter case decides only between texts otherwise equal, and double-byte
  // characters compare whole (ア, 83 41, is no "A").
  lvMasking->OnCompare = [](TObject*, TListItem* a, TListItem* b, int, int& compare) {
    compare = AnsiCompareText(a->Caption(), b->Caption());
    if (compare == 0)
      compare = AnsiCompareStr(a->Caption(), b->Caption());
  };
  // The first column shows the row's caption, the other three its sub-items 0 to 2, in the order
  // in which SetMaskRow adds them.
  for (auto [caption, width] : {std::pair<const char*, int>{"マスクする文字", 90},
                                {"置き換え文字", 90}, {"大小区別", 70}, {"単語検索", 70}}) {
    TListColumn* column = lvMasking->Columns()->Add();
    column->SetCaption(caption);
    column->SetWidth(width);
  }
  lvMasking->OnSelectItem = [this](TObject* s, TListItem* i, bool sel) {
    lvMaskingSelectItem(s, i, sel);
  };

  // How masked text looks.
  Panel6 = NewControl<TPanel>(this, tsMask, "Panel6", 4, 290, 300, 140);
  Panel6->SetCaption("");
  MaskEdit1 = NewControl<TEdit>(this, Panel6, "MaskEdit1", 8, 8, 120, 21);
  MaskEdit1->SetReadOnly(true);
  MaskEdit1->SetText("Maskの色");
  sbMaskColor = NewControl<TSpeedButton>(this, Panel6, "sbMaskColor", 130, 8, 22, 21);
  sbMaskColor->SetCaption("▼");
  pmMaskColor = new TPopupMenu(this);
  pmMaskColor->SetName("pmMaskColor");
  struct {
    const char* name;
    const char* caption;
    TColor colour;
  } colours[] = {{"acRed", "赤", clRed},       {"acGreen", "緑", clGreen},
                 {"acAqua", "水", clAqua},     {"acBlack", "黒", clBlack},
                 {"acBlue", "青", clBlue},     {"acYellow", "黄", clYellow},
                 {"acWhite", "白", clWhite},   {"acGray", "灰", clGray},
                 {"acPurple", "紫", clPurple}};
  for (const auto& c : colours) {
    // The handler runs from the menu long after the colours array is gone, so it captures this
    // copy.
    const TColor colour = c.colour;
    TAction* a = NewAction(ActionList1, c.name, c.caption, 0, -1,
                           [this, colour](TObject*) { SetMaskColor(colour); });
    pmMaskColor->Items()->Add(NewMenuItem(this, AnsiString("mi") + c.name, a));
  }
  pmMaskColor->Items()->Add(NewMenuItem(this, "miMaskColorLine", "-"));
  TAction* back = NewAction(ActionList1, "acBackColor", "背景色", 0, -1, [this](TObject*) {
    // The colour of the monitor's main text: masked text then vanishes into the page.
    if (Monitor)
      SetMaskColor(static_cast<TColor>(Monitor->MainTextColor()));
  });
  pmMaskColor->Items()->Add(NewMenuItem(this, "miacBackColor", back));
  TAction* standard = NewAction(ActionList1, "acDefaultColor", "既定値にもどす", 0, -1,
                                [this](TObject*) { SetMaskColor(clWindowText); });
  pmMaskColor->Items()->Add(NewMenuItem(this, "miacDefaultColor", standard));
  sbMaskColor->OnClick = [this](TObject*) {
    // Popup takes screen coordinates; the point (0, Height) makes the menu open at the lower left
    // corner of the sample box.
    const TPoint p = MaskEdit1->ClientToScreen(TPoint{0, MaskEdit1->Height()});
    pmMaskColor->Popup(p.x, p.y);
  };
  rgMaskCaseBackColor = NewControl<TRadioGroup>(this, Panel6, "rgMaskCaseBackColor", 8, 36, 200, 60);
  rgMaskCaseBackColor->SetCaption("背景色のときの置き換え方");
  rgMaskCaseBackColor->Items()->Add("アンダーバー");
  rgMaskCaseBackColor->Items()->Add("空白");
  // Index 0 stands for MaskUnderBar being true, both in loading and in storing, so the two items
  // have to keep their order.
  rgMaskCaseBackColor->SetItemIndex(0);
  cbMaskReverse = NewControl<TCheckBox>(this, Panel6, "cbMaskReverse", 8, 104, 280, 17);
  cbMaskReverse->SetCaption("反転： 指定した文字を残す");

  // A word list pasted and added in one go.
  ToolBar2 = NewControl<TToolBar>(this, tsMask, "ToolBar2", 310, 290, 286, 26);
  ToolButton17 = NewToolButton(this, ToolBar2, "ToolButton17", "貼り付け↓",
                               "クリップボードにある単語リストを貼り付けます", [this](TObject*) {
                                 // Replaces the text in the memo; nothing becomes a mask until the
                                 // list is registered.
                                 mmMask->SetText(Clipboard()->AsText());
                               });
  ToolButton21 = NewToolButton(this, ToolBar2, "ToolButton21", "一括登録↑",
                               "単語リストをまとめてマスクに登録します",
                               [this](TObject* s) { ToolButton21Click(s); });
  ToolButton22 = NewToolButton(this, ToolBar2, "ToolButton22", "クリア",
                               "単語リストをクリアします", [this](TObject*) { mmMask->Clear(); });
  mmMask = NewControl<TMemo>(this, tsMask, "mmMask", 310, 318, 286, 112);
  mmMask->SetScrollBars(ssVertical);

  Button1 = NewControl<TButton>(this, tsMask, "Button1", 330, 440, 80, 25);
  Button1->SetCaption("OK");
  Button1->SetModalResult(mrOk);
  Button7 = NewControl<TButton>(this, tsMask, "Button7", 420, 440, 80, 25);
  Button7->SetCaption("キャンセル");
  Button7->SetModalResult(mrCancel);
  Button2 = NewControl<TButton>(this, tsMask, "Button2", 510, 440, 80, 25);
  Button2->SetCaption("ヘルプ");
  Button2->OnClick = [this](TObject*) {
    if (Main)
      Main->ShowHelpPage("professional.html", "miMask");
  };
}

// The MaskColor field is what gets stored later; the sample box only shows it.
void TfrmDiaologue::SetMaskColor(TColor Color)
{
  MaskColor = Color;
  MaskEdit1->Font()->SetColor(Color);
}

// Fills a new row or overwrites an old one. Bit 2 is letter case and bit 1 whole word: options 3
// shows する in both columns, options 1 shows しない and then する.
void TfrmDiaologue::SetMaskRow(TListItem* Row, const AnsiString& Source, const AnsiString& Dest,
                               int Options)
{
  const bool matchCase = (Options & 2) != 0;
  const bool wholeWord = (Options & 1) != 0;
  Row->SetCaption(Source);
  // A reused row would otherwise keep showing its old columns, with the new ones added behind
  // them.
  Row->SubItems()->Clear();
  Row->SubItems()->Add(Dest);
  Row->SubItems()->AddObject(matchCase ? "する" : "しない",
                             reinterpret_cast<void*>(static_cast<std::intptr_t>(matchCase)));
  Row->SubItems()->AddObject(wholeWord ? "する" : "しない",
                             reinterpret_cast<void*>(static_cast<std::intptr_t>(wholeWord)));
  // The number is kept as a whole; storing reads it back from here and not from the columns.
  Row->SetData(reinterpret_cast<void*>(static_cast<std::intptr_t>(Options)));
}

// Brings Masks onto the page, replacing the rows there; StoreMaskList is its counterpart.
void TfrmDiaologue::LoadMaskList()
{
  SetMaskColor(static_cast<TColor>(Masks->MaskColor));
  rgMaskCaseBackColor->SetItemIndex(Masks->MaskUnderBar ? 0 : 1);
  cbMaskReverse->SetChecked(Masks->MaskReverse);
  lvMasking->Items()->Clear();
  for (int i = 0; i < Masks->Count(); ++i)
    SetMaskRow(lvMasking->Items()->Add(), Masks->GetFindText(i), Masks->GetReplaceText(i),
               Masks->GetSearchOptions(i));
  acAllMaskDel->SetEnabled(lvMasking->Items()->Count() > 0);
}

// Writes the page into List in place of the masks it held, in the order of the rows. A null List
// is ignored.
void TfrmDiaologue::StoreMaskList(TMaskStringList* List)
{
  if (!List)
    return;
  List->MaskColor = static_cast<std::int32_t>(MaskColor);
  List->MaskReverse = cbMaskReverse->Checked();
  List->MaskUnderBar = rgMaskCaseBackColor->ItemIndex() == 0;
  List->Clear();
  for (int i = 0; i < lvMasking->Items()->Count(); ++i) {
    const TListItem* row = lvMasking->Items()->Item(i);
    List->AddMask(row->Caption(), row->SubItems()->Count() > 0 ? row->SubItems()->Strings(0) : "",
                  RowOptions(row));
  }
}

void TfrmDiaologue::ShowMaskPage()
{
  // Emptied first, so without an open title no masks from an earlier one are shown.
  Masks->Clear();
  TPlayPackage* package = Main ? Main->OpenPackage() : nullptr;
  if (package)
    Masks->LoadFromList(&package->Header);
  LoadMaskList();
}

// The replacement belonged to the previous source text, so it is emptied on a change. Code that
// fills both fields has to set the source first.
void TfrmDiaologue::meMaskSourceChange(TObject*)
{
  acAddMask->SetEnabled(!meMaskSource->Text().empty());
  meMaskDest->SetText("");
}

// Offers the source text as a starting point, selected so that typing replaces it. A replacement
// already entered is left alone.
void TfrmDiaologue::meMaskDestEnter(TObject*)
{
  if (!meMaskDest->Text().empty())
    return;
  meMaskDest->SetText(meMaskSource->Text());
  meMaskDest->SelectAll();
}

// Adds a mask or overwrites the one with the same text. Both texts are trimmed, so a source of
// blanks alone is refused.
void TfrmDiaologue::acAddMaskExecute(TObject*)
{
  const AnsiString source = Trim(meMaskSource->Text());
  if (source.empty()) {
    MyMessageDlg("マスクする文字の設定がありません", mtInformation, TMsgDlgButtons() << mbOK);
    return;
  }
  AnsiString dest = Trim(meMaskDest->Text());
  if (dest.empty()) {
    const AnsiString br = "\r\n\r\n";
    // Yes takes the source text as its own replacement; with another answer nothing is added.
    if (MessageDlg("置き換え文字の設定がありません" + br +
                       Format("マスクする文字 < %S > と同じにしますか？", {source}) + br,
                   mtConfirmation, TMsgDlgButtons() << mbYes << mbCancel) != mrYes)
      return;
    dest = source;
  }
  // The same letters (exactly) reuse their row; another letter case is another mask.
  TListItem* row = nullptr;
  // With a row cat present, adding cat again changes that row, while Cat gets a row of its own.
  for (int i = lvMasking->Items()->Count() - 1; i >= 0 && !row; --i)
    if (lvMasking->Items()->Item(i)->Caption() == source)
      row = lvMasking->Items()->Item(i);
  if (!row)
    row = lvMasking->Items()->Add();
  // With case off and whole word on this gives 0 | 1 = 1; with both on, 2 | 1 = 3.
  const int options = (cbMaskCase->Checked() ? 2 : 0) | (cbMaskWord->Checked() ? 1 : 0);
  SetMaskRow(row, source, dest, options);
  // A new row is added at the end, so the list is sorted again.
  lvMasking->AlphaSort();
  acAllMaskDel->SetEnabled(true);
}

// Only copies the row into the input fields. The row itself changes when the mask is added again,
// and under a different source text that makes a second row beside the old one.
void TfrmDiaologue::acMaskEditExecute(TObject*)
{
  const TListItem* row = lvMasking->Selected();
  if (!row)
    return;
  // The source comes first, because its change handler empties the replacement field.
  meMaskSource->SetText(row->Caption());
  meMaskDest->SetText(row->SubItems()->Count() > 0 ? row->SubItems()->Strings(0) : "");
  cbMaskCase->SetChecked(OptionColumnOn(row, 1));
  cbMaskWord->SetChecked(OptionColumnOn(row, 2));
}

void TfrmDiaologue::acMaskDelExecute(TObject*)
{
  TListItem* row = lvMasking->Selected();
  if (!row)
    return;
  // Read before the deletion, after which row no longer points to a usable item.
  const int index = row->Index();
  lvMasking->Items()->Delete(index);
  const int count = lvMasking->Items()->Count();
  if (count == 0) {
    acMaskDel->SetEnabled(false);
    acMaskEdit->SetEnabled(false);
    return;
  }
  // Selects the row that moved up into the gap, or the new last one. Of five rows, deleting index
  // 1 selects 1 again, while deleting index 4 leaves four rows and selects 3.
  lvMasking->SetItemIndex(index < count ? index : count - 1);
}

// After a Yes, empties the rows and Masks. The title's header is not touched here.
void TfrmDiaologue::acAllMaskDelExecute(TObject*)
{
  if (MyMessageDlg("マスク文字の設定をすべて削除しますか？", mtCustom, mbYesNo()) != mrYes)
    return;
  // Goes from the end, so a deletion does not shift the rows still to be deleted.
  for (int i = lvMasking->Items()->Count() - 1; i >= 0; --i)
    lvMasking->Items()->Delete(i);
  for (TAction* a : {acAllMaskDel, acMaskDel, acMaskEdit})
    a->SetEnabled(false);
  Masks->Clear();
}

void TfrmDiaologue::lvMaskingSelectItem(TObject*, TListItem*, bool)
{
  // The event also comes when a row loses its selection, so the list's count decides and not the
  // event's arguments.
  const bool any = lvMasking->SelCount() > 0;
  acMaskEdit->SetEnabled(any);
  acMaskDel->SetEnabled(any);
}

// Registers each non-blank line through the same action as a single entry. The two check boxes
// therefore apply to the whole list, and a repeated word only rewrites its row.
void TfrmDiaologue::ToolButton21Click(TObject*)
{
  TStringList lines;
  lines.SetText(mmMask->Text());
  for (int i = 0; i < lines.Count(); ++i) {
    const AnsiString word = Trim(lines[i]);
    if (word.empty())
      continue;
    meMaskSource->SetText(word);
    // With the replacement filled in, acAddMaskExecute has no question to ask for each word.
    meMaskDest->SetText(word);
    acAddMask->Execute();
  }
}

// Puts the page's masks into the title's mask list and into the header lines of the open package.
// Without either of them it does nothing. The title is then marked as modified; no file is written
// here.
void TfrmDiaologue::acMaskSaveExecute(TObject*)
{
  TMaskStringList* masks = Main ? Main->TitleMasks() : nullptr;
  TPlayPackage* package = Main ? Main->OpenPackage() : nullptr;
  if (!masks || !package)
    return;
  StoreMaskList(masks);
  TStringList settings;
  settings.SetText(masks->SaveToText());
  TStringList& header = package->Header;
  // Goes backwards because Delete moves the later lines up; a forward loop would miss the line
  // after each deleted one. Repeated names are all removed.
  for (int i = header.Count() - 1; i >= 0; --i) {
    const AnsiString name = header.Names(i);
    if (name == "Mask" || name == "MaskColor" || name == "MaskReverse" || name == "MaskUnderBar")
      header.Delete(i);
  }
  // Each line is inserted at the top, so the last goes in first: a, b, c are inserted as c, b, a
  // and end up as a, b, c. With no masks left, the old lines go and no new ones are written.
  if (masks->Count() > 0)
    for (int i = settings.Count() - 1; i >= 0; --i)
      header.Insert(0, settings[i]);
  Main->SetModified(true);
}

// Takes the page over when the window was accepted; with another result the title's masks and the
// monitor are left as they are.
void TfrmDiaologue::CloseMaskPage()
{
  if (ModalResult() != mrOk)
    return;
  TMaskStringList* masks = Main ? Main->TitleMasks() : nullptr;
  StoreMaskList(Masks);
  // The comparison has to come before the title's masks are overwritten below, or no difference
  // could show. The question appears only when the two texts differ apart from blanks at their
  // ends.
  if (masks && Trim(Masks->SaveToText()) != Trim(masks->SaveToText()) &&
      MyMessageDlg("マスクの設定をタイトルに記録しますか？", mtCustom, mbYesNo()) == mrYes)
    acMaskSave->Execute();
  // Done whatever the answer was: after a No the masks still go into the title's list, but are not
  // recorded in its header.
  if (masks) {
    masks->Clear();
    for (int i = 0; i < lvMasking->Items()->Count(); ++i) {
      const TListItem* row = lvMasking->Items()->Item(i);
      masks->AddMask(row->Caption(),
                     row->SubItems()->Count() > 0 ? row->SubItems()->Strings(0) : "",
                     RowOptions(row));
    }
    masks->MaskColor = static_cast<std::int32_t>(MaskColor);
    masks->MaskUnderBar = rgMaskCaseBackColor->ItemIndex() == 0;
    masks->MaskReverse = cbMaskReverse->Checked();
  }
  // Masking is on exactly when the title's list holds at least one mask, so accepting an empty
  // page switches it off.
  if (Monitor)
    Monitor->SetMaskOn(masks && masks->Count() > 0);
}
