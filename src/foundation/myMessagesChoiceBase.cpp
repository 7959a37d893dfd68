/*
 * Gives the choice dialogs their shared base, with text measured through Qt font metrics.
 * DialogUnitsFor derives margins, gaps and button sizes from the font, and DialogTextSize gives
 * the wrapped size of the question. The constructor stores both in u_ and text_ before it places
 * the label, and AddButton relies on u_ for its sizes.
 */
#include "foundation/myMessagesChoice.h"

#include "platform/gfx/QtGfx.h"
#include "platform/sys/Application.h"
#include "platform/sys/ShellOpen.h"
#include "platform/fs/FileSys.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

#include <QFontMetrics>

#include <algorithm>
#include <map>

namespace {

// The hotkey mark is stripped first, since it should not count towards the width; 8 pixels of room
// are added.
int CaptionWidth(const QFontMetrics& fm, const char* caption)
{
  return fm.horizontalAdvance(ToQString(StripHotkey(caption))) + 8;
}

}  // namespace

TDialogUnits DialogUnitsFor(const TFont* font)
{
  TDialogUnits u;
  const QFontMetrics fm(ToQFont(*font));
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // Average letter width over the 52 letters, in whole pixels: 338 gives 6.
  u.cx = fm.horizontalAdvance(letters) / 52;
  u.cy = fm.height();
  // Multiplying before dividing keeps the fractions: with cx 6 and cy 16, hSpacing is 10 * 6 / 4 =
  // 15, where 10 * (6 / 4) would give 10. vMargin becomes 16, vSpacing 20 and buttonHeight 28.
  u.hMargin = 8 * u.cx / 4;
  u.hSpacing = 10 * u.cx / 4;
  u.vMargin = 8 * u.cy / 8;
  u.vSpacing = 10 * u.cy / 8;
  u.buttonHeight = 14 * u.cy / 8;
  u.buttonSpacing = 4 * u.cx / 4;
  // The widths of the widest standard captions, measured once per run and font.
  static std::map<QString, int> cache;
  // The captions are fixed, so the font's description is enough as a key; another size or style
  // gets its own entry.
  const QString key = ToQFont(*font).toString();
  auto it = cache.find(key);
  if (it == cache.end()) {
    int w = 0;
    for (const char* c : {"はい(&Y)", "キャンセル", "ヘルプ(&H)"})
      w = std::max(w, CaptionWidth(fm, c));
    it = cache.emplace(key, w).first;
  }
  // With cx 6 the lower limit is 75, so a widest caption of 68 still gives 75 and one of 90 gives
  // 90.
  u.buttonWidth = std::max(50 * u.cx / 4, it->second);
  return u;
}

TSize DialogTextSize(const TFont* font, const AnsiString& text)
{
  const QFontMetrics fm(ToQFont(*font));
  // The rectangle supplies the wrapping width, half the screen; its height of 0 does not limit the
  // result.
  const QRect r = fm.boundingRect(QRect(0, 0, Screen->Width() / 2, 0), Qt::TextWordWrap | Qt::AlignLeft,
                                  ToQString(text));
  return TSize(r.width(), r.height());
}

TChoiceDialog::TChoiceDialog(TComponent* AOwner, const AnsiString& message, const AnsiString& helpFile,
                             const AnsiString& anchor)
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
  if (AnsiString(name) == "btHelp") {
    // Checked once, when the button is made: with no help file on disk the button exists but stays
    // hidden.
    b->SetVisible(!HelpFile.empty() && FileExists(HelpFile));
    b->OnClick = [this](TObject*) { ShellOpenDocument(HelpFile, Anchor); };
  }
  return b;
}

// Each axis is decided alone: left 50 with top -1 puts the form at 50 and centres it vertically.
// The size stays unchanged.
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
