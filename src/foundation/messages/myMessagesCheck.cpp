/*
 * Builds two modal dialogs that show a string list as scrolling check boxes, one of them with a
 * colour button per row. The list carries data both ways: the object slot beside each string
 * supplies the starting tick or colour, and closing the dialog writes the new state into the same
 * slot. The base constructor lays out the frame and buttons, and fills the rows only for the plain
 * dialog; the colour dialog adds its own afterwards. Closing writes back without testing the modal
 * result, so callers tell OK from Cancel by the returned value. The list must outlive the dialog.
 */
#include "foundation/messages/myMessagesChoice.h"

#include "foundation/system/MySysUtilsLists.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/StdCtrls.h"

#include <algorithm>

namespace {

constexpr int kBoxHeight = 128;
constexpr int kColourButtonSide = 22;

// The inside width of the box as laid out (its viewport is not measured until it is shown).
int BoxClientWidth(TScrollBox* box)
{
  // A bordered box 400 wide gives 396, a borderless one the full 400.
  return box->Width() - (box->BorderStyle() == bsNone ? 0 : 4);
}

// A choice wider than its row (a long word, a long tag) ends at the row's edge in "…" and shows
// whole in its hint.
void ShowWhole(TCheckBox* box)
{
  // The hint is copied from the caption, so the caption must already be set.
  box->SetEndEllipsis(true);
  box->SetHint(box->Caption());
  box->SetShowHint(true);
}

}  // namespace

// With colours set, the rows are left to the derived constructor; the two colour arguments are not
// used here. A null list gives a dialog without rows.
TMessageDlgCheckBoxes::TMessageDlgCheckBoxes(TComponent* AOwner, const AnsiString& message,
                                             TStrings* items, const AnsiString& helpFile,
                                             const AnsiString& anchor, bool colours, TColor, TColor)
  : TChoiceDialog(AOwner, message, helpFile, anchor), List(items)
{
  SetName("MessageDlgCheckBoxes");
  SetBorderStyle(bsSizeable);
  if (!colours)
    SetFormStyle(fsStayOnTop);
  const int count = items ? items->Count() : 0;
  // A lone plain item needs no All or Clear and gets a borderless box one row high.
  const bool single = count == 1 && !colours;

  btOK = AddButton("btOK", "OK", mrOk);
  btCancel = AddButton("btCancel", "Cancel", mrCancel);
  btAllSel = AddButton("btAllSel", "All", mrNone);
  btAllSel->SetHint("すべて選択");
  btAllSel->SetShowHint(true);
  btAllClear = AddButton("btAllClear", "Clear", mrNone);
  btAllClear->SetHint("すべて解除");
  btAllClear->SetShowHint(true);
  btHelp = AddButton("btHelp", "Help", mrNone);
  // The two buttons are hidden, not left out: they keep their places in the row, and the layout
  // reckons with five buttons either way.
  btAllSel->SetVisible(!single);
  btAllClear->SetVisible(!single);

  // Five buttons and the four gaps between them: widths of 75 and gaps of 6 make 399.
  const int rowWidth = 5 * u_.buttonWidth + 4 * u_.buttonSpacing;
  SetClientWidth(std::max(text_.cx, rowWidth) + 2 * u_.hMargin);
  // Adds up text, button row, list and the gaps between, so that the full-height list ends one
  // margin above the bottom edge.
  SetClientHeight(text_.cy + u_.buttonHeight + u_.vSpacing + 2 * u_.vMargin +
                  (single ? u_.buttonHeight + u_.vSpacing : u_.vSpacing + kBoxHeight));
  // The size as laid out is the smallest allowed; enlarging the dialog stretches the list through
  // its anchors.
  SetMinSize(Width(), Height());
  const int buttonTop = u_.vMargin + text_.cy + u_.vSpacing;
  int x = (ClientWidth() - rowWidth) / 2;
  for (TButton* b : {btOK, btCancel, btAllSel, btAllClear, btHelp}) {
    b->SetBounds(x, buttonTop, u_.buttonWidth, u_.buttonHeight);
    x += u_.buttonWidth + u_.buttonSpacing;
  }

  ScrollBox1 = new TScrollBox(this);
  ScrollBox1->SetName("ScrollBox1");
  ScrollBox1->SetParent(this);
  // The box needs its size before any row is added, because the rows take their width from it.
  ScrollBox1->SetBounds(Message->Left(), u_.vMargin + text_.cy + u_.buttonHeight + 2 * u_.vSpacing,
                        rowWidth, single ? u_.buttonHeight + 4 : kBoxHeight);
  if (single)
    ScrollBox1->SetBorderStyle(bsNone);
  ScrollBox1->SetAnchors(TAnchors() << akLeft << akTop << akRight << akBottom);

  if (!colours) {
    for (int i = 0; i < count; ++i) {
      auto* c = new TCheckBox(this);
      c->SetName("CheckBox" + std::to_string(i + 1));
      c->SetParent(ScrollBox1);
      c->SetCaption(items->Strings(i));
      // Rows are stacked by their own height: at 17 pixels each, the third starts at 34.
      c->SetBounds(2, i * c->Height(), BoxClientWidth(ScrollBox1) - 8, c->Height());
      ShowWhole(c);
      // Any object that is not null counts as ticked, whatever its value.
      c->SetChecked(items->Objects(i) != nullptr);
      Boxes.push_back(c);
    }
    // Called once all rows are in place, so the scrolling range covers the last of them.
    ScrollBox1->UpdateRange();
  }

  // Boxes is read at the click, so this and Clear also reach rows that the derived constructor
  // adds later. Neither touches the colours.
  btAllSel->OnClick = [this](TObject*) {
    for (TCheckBox* c : Boxes)
      c->SetChecked(true);
  };
  btAllClear->OnClick = [this](TObject*) {
    for (TCheckBox* c : Boxes)
      c->SetChecked(false);
  };
  OnActivate = [this](TObject*) { ProcessOnActivate(); };
  // The colour dialog replaces this handler with one that stores colours, so only one of the two
  // runs.
  OnClose = [this](TObject*, TCloseAction&) { WriteBack(); };
}

// Stores 1 or 0 per row. The loop stops at the shorter of rows and list, so a list that has shrunk
// meanwhile is not indexed past its end.
void TMessageDlgCheckBoxes::WriteBack()
{
  for (std::size_t i = 0; i < Boxes.size() && List && static_cast<int>(i) < List->Count(); ++i)
    List->SetObjects(static_cast<int>(i), IntItem(Boxes[i]->Checked() ? 1 : 0));
}

// Passes true for colours, so the base class makes the frame and no rows.
TMessageDlgColorizeCheckBoxes::TMessageDlgColorizeCheckBoxes(
    TComponent* AOwner, const AnsiString& message, TStrings* items, const AnsiString& helpFile,
    const AnsiString& anchor, TColor plainColour, TColor secondColour)
  : TMessageDlgCheckBoxes(AOwner, message, items, helpFile, anchor, true, plainColour,
                          secondColour),
    PlainColour(plainColour),
    SecondColour(secondColour)
{
  SetName("MessageDlgColorizeCheckBoxes");
  const int count = items ? items->Count() : 0;
  for (int i = 0; i < count; ++i) {
    // The slot holds the colour as an integer; clDefault stands for an unticked row, which is
    // shown in PlainColour.
    const TColor colour = static_cast<TColor>(ListInt(items->Objects(i)));
    auto* b = new TSpeedButton(this);
    b->SetName("SpeedButton" + std::to_string(i + 1));
    b->SetFlat(true);
    b->SetParent(ScrollBox1);
    b->SetCaption("■");
    b->SetBounds(2, i * kColourButtonSide, kColourButtonSide, kColourButtonSide);
    b->Font()->SetColor(colour == clDefault ? PlainColour : colour);
    b->OnClick = [this, i](TObject*) {
      const TPoint at = Mouse->CursorPos();
      ChooseColour(i, at.x, at.y);
    };
    auto* c = new TCheckBox(this);
    c->SetName("CheckBox" + std::to_string(i + 1));
    c->SetParent(ScrollBox1);
    c->SetCaption(items->Strings(i));
    // Centred on the button's height: a box 17 high beside a button of 22 sits 2 pixels lower. Its
    // left edge is 2 + 22 + 6 = 30.
    c->SetBounds(b->Left() + b->Width() + 6, b->Top() + (b->Height() - c->Height()) / 2,
                 BoxClientWidth(ScrollBox1) - 3 * b->Width(), c->Height());
    ShowWhole(c);
    c->SetChecked(colour != clDefault);
    // The three vectors grow together, so one index means the same row in each.
    ColourButtons.push_back(b);
    Colours.push_back(colour == clDefault ? PlainColour : colour);
    Boxes.push_back(c);
  }
  ScrollBox1->UpdateRange();

  // The colour menu: the palette, the text's own two colours, another colour, cancel.
  menu_ = new TPopupMenu(this);
  menu_->SetName("ColourMenu");
  menu_->SetOwnerDraw(true);
  auto* swatches = new TImageList(16, 16);
  menu_->SetImages(swatches);
  const TColor palette[] = {
      clRed,    clBlue,   clGreen,   clMaroon, clNavy,   clLime,  clOlive,
      clPurple, clTeal,   clFuchsia, clAqua,   clYellow, clBlack, RGB(0x40, 0x40, 0x40),
      clGray,   clSilver, clWhite};
  // Picking an item only records its colour in chosen_; ChooseColour applies it after the menu
  // closes. The number keeps component names distinct.
  auto addColour = [this, swatches](TColor colour, int n) {
    TMenuItem* item = NewMenuItem(menu_, "miColour" + std::to_string(n), "━━━━━",
                                  [this, colour](TObject*) { chosen_ = colour; });
    TBitmap swatch;
    swatch.SetSize(16, 16);
    swatch.Canvas()->Brush()->SetColor(colour);
    swatch.Canvas()->FillRect(TRect(0, 0, 16, 16));
    item->SetImageIndex(swatches->Add(&swatch, nullptr));
    menu_->Items()->Add(item);
  };
  auto addLine = [this](int n) {
    menu_->Items()->Add(NewMenuItem(menu_, "miLine" + std::to_string(n), "-"));
  };
  // The 17 palette colours take 1 to 17, leaving 18 and 19 for the plain and second colours.
  int n = 1;
  for (TColor c : palette)
    addColour(c, n++);
  addLine(1);
  addColour(PlainColour, n++);
  addColour(SecondColour, n++);
  addLine(2);
  menu_->Items()->Add(NewMenuItem(menu_, "miOther", "その他の色", [this](TObject*) {
    // Cancelling the colour dialog leaves chosen_ at clDefault, the same as no choice.
    TColorDialog dialog(nullptr);
    if (dialog.Execute())
      chosen_ = dialog.Color();
  }));
  menu_->Items()->Add(NewMenuItem(menu_, "miCancel", "キャンセル"));
  // Ownership passes to the dialog here; the menu merely refers to the list.
  swatchList_.reset(swatches);

  // An unticked row stores clDefault, so the colour its button showed is not kept.
  OnClose = [this](TObject*, TCloseAction&) {
    for (std::size_t i = 0; i < Boxes.size() && List && static_cast<int>(i) < List->Count(); ++i)
      List->SetObjects(static_cast<int>(i),
                       IntItem(static_cast<int>(Boxes[i]->Checked() ? Colours[i] : clDefault)));
  };
}

void TMessageDlgColorizeCheckBoxes::ChooseColour(int index, int x, int y)
{
  if (index < 0 || index >= static_cast<int>(ColourButtons.size()))
    return;
  // Cleared before each popup; otherwise closing the menu without a choice would apply the
  // previous pick again.
  chosen_ = clDefault;
  menu_->Popup(x, y);
  if (chosen_ == clDefault)
    return;
  Colours[static_cast<std::size_t>(index)] = chosen_;
  ColourButtons[static_cast<std::size_t>(index)]->Font()->SetColor(chosen_);
  // Picking the plain colour unticks the row, and another colour ticks it.
  Boxes[static_cast<std::size_t>(index)]->SetChecked(chosen_ != PlainColour);
}

int MessageDlgCheckBoxes(const AnsiString& Msg, TStrings* Items, const AnsiString& HelpFile,
                         const AnsiString& Anchor, int Left, int Top)
{
  // The plain dialog ignores both colours, hence the clDefault placeholders. The ticks come back
  // through Items, not the return value.
  TOwnedPtr<TMessageDlgCheckBoxes> dlg(NewForm<TMessageDlgCheckBoxes>(
      nullptr, Msg, Items, HelpFile, Anchor, false, clDefault, clDefault));
  dlg->PlaceAt(Left, Top);
  return dlg->ShowModal();
}

int MessageDlgCheckBoxes(const AnsiString& Msg, TStrings* Items, const AnsiString& HelpFile,
                         const AnsiString& Anchor)
{
  return MessageDlgCheckBoxes(Msg, Items, HelpFile, Anchor, -1, -1);
}

int MessageDlgColorizeCheckBoxes(const AnsiString& Msg, TStrings* Items, const AnsiString& HelpFile,
                                 const AnsiString& Anchor, TColor PlainColour, TColor SecondColour,
                                 int Left, int Top)
{
  TOwnedPtr<TMessageDlgColorizeCheckBoxes> dlg(NewForm<TMessageDlgColorizeCheckBoxes>(
      nullptr, Msg, Items, HelpFile, Anchor, PlainColour, SecondColour));
  // Positioned after construction, when the size is settled.
  dlg->PlaceAt(Left, Top);
  return dlg->ShowModal();
}

int MessageDlgColorizeCheckBoxes(const AnsiString& Msg, TStrings* Items, const AnsiString& HelpFile,
                                 const AnsiString& Anchor, TColor PlainColour, TColor SecondColour)
{
  return MessageDlgColorizeCheckBoxes(Msg, Items, HelpFile, Anchor, PlainColour, SecondColour, -1,
                                      -1);
}

// Members are destroyed after this body but before the base class frees the menu it owns.
// Detaching the images first keeps the menu from pointing at a deleted list.
TMessageDlgColorizeCheckBoxes::~TMessageDlgColorizeCheckBoxes()
{
  if (menu_)
    menu_->SetImages(nullptr);
}
