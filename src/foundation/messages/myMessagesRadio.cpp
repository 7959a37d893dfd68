#include "foundation/messages/myMessagesChoice.h"

#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Picture.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/StdCtrls.h"

#include <algorithm>
#include <exception>

namespace {

constexpr int kRadioBoxHeight = 136;
constexpr int kTreeHeight = 264;

// The picture above the question: 235 pixels wide, its height to scale.
int AddPicture(TChoiceDialog* dlg, TImage*& image, const AnsiString& file, int hMargin, int vMargin)
{
  if (file.empty() || !FileExists(file))
    return 0;
  image = new TImage(dlg);
  image->SetName("Image");
  image->SetParent(dlg);
  try {
    image->Picture()->LoadFromFile(file);
  } catch (const std::exception&) {
    image->Free();
    image = nullptr;
    return 0;
  }
  const int pw = image->Picture()->Width(), ph = image->Picture()->Height();
  const int h = pw > 0 ? ph * 235 / pw : 0;
  image->SetStretch(true);
  image->SetBounds(hMargin, vMargin / 2, 235, h);
  return h;
}

}  // namespace

// The frame the radio and tree dialogs share: picture, question, three buttons and the list area
// below them. Returns the list area's top.
int LayOutListDialog(TChoiceDialog* dlg, const TDialogUnits& u, const TSize& text, TImage*& image,
                     const AnsiString& pictureFile, int listHeight)
{
  const int pic = AddPicture(dlg, image, pictureFile, u.hMargin, u.vMargin);
  const int rowWidth = 3 * u.buttonWidth + 2 * u.buttonSpacing;
  dlg->SetBorderStyle(bsSizeable);
  dlg->SetClientWidth(std::max(text.cx, rowWidth) + 2 * u.hMargin);
  dlg->SetClientHeight(u.buttonHeight + pic + 3 * u.vSpacing + text.cy + 2 * u.vMargin +
                       listHeight);
  dlg->SetMinSize(dlg->Width(), dlg->Height());
  dlg->Message->SetTop(u.vMargin + pic);
  const int buttonTop = u.vMargin + pic + u.vSpacing + text.cy + u.vSpacing;
  // With the help button hidden the other two keep their places.
  int x = (dlg->ClientWidth() - rowWidth) / 2;
  for (TButton* b : {dlg->btOK, dlg->btCancel, dlg->btHelp}) {
    b->SetBounds(x, buttonTop, u.buttonWidth, u.buttonHeight);
    x += u.buttonWidth + u.buttonSpacing;
  }
  return buttonTop + u.buttonHeight + u.vSpacing;
}

// Widens the form so that content of this width fits the list area, makes it this high (within
// the screen and never below its minimum) and centres it vertically.
void FitListDialog(TChoiceDialog* dlg, TControl* list, int contentWidth, int height, int minHeight)
{
  const int extra = contentWidth + 24 - list->Width();
  // Widened no further than the screen's work area: wider content scrolls or is cut there.
  if (extra > 0)
    dlg->SetWidth(
        std::max(dlg->Width(), std::min(dlg->Width() + extra, Screen->WorkAreaRect().Width())));
  const int h = std::max(minHeight, std::min(height, Screen->Height()));
  dlg->SetBounds(dlg->Left(), (Screen->Height() - h) / 2, dlg->Width(), h);
}

TMessageDlgRadioButtons::TMessageDlgRadioButtons(TComponent* AOwner, const AnsiString& message,
                                                 TStrings* items, int defaultIndex,
                                                 const AnsiString& helpFile,
                                                 const AnsiString& pictureFile,
                                                 const AnsiString& anchor)
  : TChoiceDialog(AOwner, message, helpFile, anchor)
{
  SetName("MessageDlgRadioButtons");
  btOK = AddButton("btOK", "OK", mrOk);
  btCancel = AddButton("btCancel", "Cancel", mrCancel);
  btHelp = AddButton("btHelp", "Help", mrNone);
  const int listTop = LayOutListDialog(this, u_, text_, Image, pictureFile, kRadioBoxHeight);

  ScrollBox1 = new TScrollBox(this);
  ScrollBox1->SetName("ScrollBox1");
  ScrollBox1->SetParent(this);
  ScrollBox1->SetBounds(Message->Left(), listTop, ClientWidth() - 2 * Message->Left(),
                        kRadioBoxHeight);
  ScrollBox1->HorzScrollBar()->SetVisible(false);
  ScrollBox1->SetFlat(true);
  ScrollBox1->SetAnchors(TAnchors() << akLeft << akTop << akRight << akBottom);

  const int minHeight = Height();
  TBitmap measure;
  measure.Canvas()->Font()->Assign(*Font());
  int widest = 0, radioHeight = 17;
  const int count = items ? items->Count() : 0;
  for (int i = 0; i < count; ++i) {
    auto* r = new TRadioButton(this);
    r->SetName("CheckBox" + std::to_string(i + 1));
    r->SetParent(ScrollBox1);
    r->SetCaption(items->Strings(i));
    radioHeight = r->Height();
    // A choice shows on one line: measured so, not wrapped as the question is.
    TRect line(0, 0, 0, 0);
    DrawText(measure.Canvas(), items->Strings(i), -1, &line, DT_CALCRECT | DT_SINGLELINE);
    r->SetBounds(2, i * (radioHeight + 4) + 8, line.Width() + 32, radioHeight);
    widest = std::max(widest, r->Left() + r->Width());
    r->OnClick = [this, i](TObject*) { ItemIndex = i; };
    r->OnDblClick = [this, i](TObject*) {
      ItemIndex = i;
      SetModalResult(mrOk);
    };
    if (i == defaultIndex) {
      r->SetChecked(true);
      ItemIndex = i;
    }
  }
  FitListDialog(this, ScrollBox1, widest, count * (radioHeight + 4) + 148, minHeight);
  // A choice wider than the screen lets the box give: its name ends in "…" there, and its hint
  // holds it whole.
  const int room = ScrollBox1->Width() - 24;
  for (int i = 0; i < count; ++i) {
    auto* r = static_cast<TRadioButton*>(ScrollBox1->Controls(i));
    if (r->Left() + r->Width() <= room)
      continue;
    r->SetWidth(std::max(0, room - r->Left()));
    r->SetEndEllipsis(true);
    r->SetHint(r->Caption());
    r->SetShowHint(true);
  }
  ScrollBox1->UpdateRange();
  OnActivate = [this](TObject*) { ProcessOnActivate(); };
}

int MessageDlgRadioButtons(const AnsiString& Msg, TStrings* Items, int DefaultIndex,
                           const AnsiString& HelpFile, const AnsiString& PictureFile,
                           const AnsiString& Anchor, int Left, int Top)
{
  if (!Items)
    return -1;
  TOwnedPtr<TMessageDlgRadioButtons> dlg(NewForm<TMessageDlgRadioButtons>(
      nullptr, Msg, Items, DefaultIndex, HelpFile, PictureFile, Anchor));
  dlg->PlaceAt(Left, Top == -1 ? dlg->Top() : Top);
  return dlg->ShowModal() == mrOk ? dlg->ItemIndex : -1;
}

int MessageDlgRadioButtons(const AnsiString& Msg, TStrings* Items, int DefaultIndex,
                           const AnsiString& HelpFile, const AnsiString& PictureFile,
                           const AnsiString& Anchor)
{
  return MessageDlgRadioButtons(Msg, Items, DefaultIndex, HelpFile, PictureFile, Anchor, -1, -1);
}

int TreeListHeight()
{
  return kTreeHeight;
}
