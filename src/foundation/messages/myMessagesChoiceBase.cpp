/*
 * Holds what the choice dialogs have in common: units measured from the form's font, the wrapped
 * size of the question, the buttons and the place on screen. The constructor fills u_ and text_
 * first, because derived constructors work out their client size and control positions from them,
 * and AddButton takes its button size from u_. PlaceAt comes after the layout, since it centres by
 * the form's current size.
 */
#include "foundation/messages/myMessagesChoice.h"

#include "foundation/messages/myMessages.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/sys/Application.h"
#include "platform/ui/StdCtrls.h"

#include <algorithm>

namespace {

// A canvas that measures with the dialog's font.
struct MeasureCanvas {
  explicit MeasureCanvas(const TFont* font)
  {
    bmp.SetSize(1, 1);
    bmp.Canvas()->SetFont(font);
  }
  TCanvas* operator->() { return bmp.Canvas(); }
  TCanvas* get() { return bmp.Canvas(); }
  TBitmap bmp;
};

}  // namespace

TDialogUnits DialogUnitsFor(const TFont* font)
{
  MeasureCanvas canvas(font);
  const TMessageUnits m = MessageUnits(canvas.get());
  TDialogUnits u;
  u.cx = m.cx;
  u.cy = m.cy;
  u.hMargin = m.HorzMargin;
  u.hSpacing = m.HorzSpacing;
  u.vMargin = m.VertMargin;
  u.vSpacing = m.VertSpacing;
  u.buttonHeight = m.ButtonHeight;
  u.buttonSpacing = m.ButtonSpacing;
  u.buttonWidth = m.ButtonWidth;
  // One width has to fit all standard captions, so the largest wins: 75 from the units against 70,
  // 82 and 60 gives 82.
  for (int kind : {mbYes, mbCancel, mbHelp})
    u.buttonWidth = std::max(u.buttonWidth, CachedButtonWidth(kind, canvas.get()));
  return u;
}

TSize DialogTextSize(const TFont* font, const AnsiString& text)
{
  MeasureCanvas canvas(font);
  // The right edge sets where lines wrap, 960 on a screen 1920 wide. DT_CALCRECT draws nothing and
  // rewrites r to the size the text needs.
  TRect r(0, 0, Screen->Width() / 2, 0);
  DrawText(canvas.get(), text, -1, &r, DT_CALCRECT | DT_WORDBREAK);
  return TSize(r.Width(), r.Height());
}

TChoiceDialog::TChoiceDialog(TComponent* AOwner, const AnsiString& message,
                             const AnsiString& helpFile, const AnsiString& anchor)
  : TForm(AOwner), HelpFile(helpFile), Anchor(anchor)
{
  SetBorderStyle(bsDialog);
  SetCaption(Application->Title());
  u_ = DialogUnitsFor(Font());
  text_ = DialogTextSize(Font(), message);
  Message = new TLabel(this);
  Message->SetName("Message");
  Message->SetParent(this);
  Message->SetWordWrap(true);
  Message->SetAutoSize(false);
  Message->SetCaption(message);
  Message->SetBounds(u_.hMargin, u_.vMargin, text_.cx, text_.cy);
}

TButton* TChoiceDialog::AddButton(const char* name, const char* caption, int result)
{
  auto* b = new TButton(this);
  b->SetName(name);
  b->SetParent(this);
  b->SetCaption(caption);
  b->SetModalResult(result);
  b->SetBounds(0, 0, u_.buttonWidth, u_.buttonHeight);
  if (result == mrOk)
    b->SetDefault(true);
  if (result == mrCancel)
    b->SetCancel(true);
  // The name picks out the help button, not the result: the dialogs pass mrNone for it, so a click
  // leaves the question open.
  if (AnsiString(name) == "btHelp") {
    b->SetVisible(!HelpFile.empty() && FileExists(HelpFile));
    b->OnClick = [this](TObject*) { OpenHtmlFile(HelpFile, Anchor, this); };
  }
  return b;
}

// -1 centres that axis, so it cannot serve as a coordinate: a form 400 wide on a screen 1000 wide
// gets left 300.
void TChoiceDialog::PlaceAt(int left, int top)
{
  int l = (Screen->Width() - Width()) / 2;
  int t = (Screen->Height() - Height()) / 2;
  if (left != -1)
    l = left;
  if (top != -1)
    t = top;
  SetBounds(l, t, Width(), Height());
}

void TChoiceDialog::ProcessOnActivate()
{
  Application->ProcessMessages();
}
