/*
 * Lays out message boxes control by control on empty forms, shows them modally and hands back the
 * modal result. The standard, timed and Help boxes share one builder, which measures the text and
 * buttons, sizes the form and creates the controls; the large-type box and the
 * one-button-per-caption box do their own layout. Distances come from the font on a measuring
 * canvas, so the font has to be set before anything is measured. Extras such as Copy, Help and the
 * timer are wired after building, since they look up finished buttons, and placement waits for the
 * final size. Button widths are cached across calls.
 */
#include "foundation/messages/myMessages.h"

#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Canvas.h"
#include "platform/sys/Application.h"
#include "platform/sys/ShellOpen.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

#include <algorithm>
#include <memory>

namespace {

// One button kind; the name doubles as the component name by which ButtonOf finds the button
// again.
struct Kind {
  const char* name;
  const char* caption;
  int result;
};

// Indexed by the kind's bit number, so the order of the rows must match the button enumeration,
// with mbCopy (11) last. Help and Copy carry mrNone, which is why pressing them leaves the box
// open.
const Kind kKinds[12] = {
    {"Yes", "はい(&Y)", mrYes},
    {"No", "いいえ(&N)", mrNo},
    {"OK", "OK", mrOk},
    {"Cancel", "キャンセル", mrCancel},
    {"Abort", "中止(&A)", mrAbort},
    {"Retry", "再試行(&R)", mrRetry},
    {"Ignore", "無視(&I)", mrIgnore},
    {"All", "すべて(&A)", mrAll},
    {"NoToAll", "すべていいえ(&O)", mrNoToAll},
    {"YesToAll", "すべてはい(&A)", mrYesToAll},
    {"Help", "ヘルプ(&H)", mrNone},
    {"Copy", "コピー(&C)", mrNone},
};

// Zero means not yet measured. A measured width includes 8 pixels of padding, so it cannot be
// mistaken for that.
int g_widths[12] = {};

// Tests one bit of the set: {OK, Cancel} is 12, and 12 >> 3 leaves 1, so Cancel (kind 3) is in it.
bool Has(TMsgDlgButtons set, int kind)
{
  return (set.Bits() >> kind) & 1u;
}

// What the standard boxes share: the form, its units and the blocks measured.
struct Layout {
  TMessageUnits u;
  int buttonWidth = 0;
  int count = 0;
  TRect text;
  int iconTextWidth = 0;
  int iconTextHeight = 0;
};

// Steps 1 to 7 and 8 to 11 of a standard box on an empty form of any of the classes.
Layout BuildStandard(TForm* f, const AnsiString& msg, TMsgDlgType type, TMsgDlgButtons buttons)
{
  f->SetBorderStyle(bsDialog);
  // The font comes first: the canvas copies it, and the units, the text and the buttons are all
  // measured with that copy.
  GetMessageFont(f->Font());
  TCanvas canvas;
  canvas.Font()->Assign(*f->Font());
  Layout l;
  l.u = MessageUnits(&canvas);
  l.buttonWidth = l.u.ButtonWidth;
  for (int k = 0; k < 12; ++k) {
    if (!Has(buttons, k))
      continue;
    ++l.count;
    // All buttons of a box get one width, that of the widest caption present and no less than 50
    // horizontal units.
    l.buttonWidth = std::max(l.buttonWidth, CachedButtonWidth(k, &canvas));
  }
  // Half the screen is the wrapping width. DT_CALCRECT draws nothing but adjusts the rectangle to
  // the text, so Right and Bottom hold its size afterwards.
  l.text = TRect(0, 0, Screen->Width() / 2, 0);
  DrawText(&canvas, msg, -1, &l.text, DT_EXPANDTABS | DT_CALCRECT | DT_WORDBREAK);
  // A text longer than the screen is high is cut at the bottom of the work area; the buttons stay
  // (and Copy still gives the whole text).
  const int textRoom =
      BoxClientLimit(bsDialog).y - (l.u.VertMargin + l.u.VertSpacing + l.u.ButtonHeight + l.u.VertMargin);
  // With a client limit of 700 and 80 taken by margins, spacing and buttons, text taller than 620
  // is cut to 620.
  const bool cut = l.text.Bottom > textRoom;
  if (cut)
    l.text.Bottom = std::max(0, textRoom);
  l.iconTextWidth = l.text.Right;
  l.iconTextHeight = l.text.Bottom;
  // Every type but mtCustom reserves room for a 32-pixel icon. A text of 200 by 16 with a spacing
  // of 15 makes a block of 247 by 32.
  if (type != mtCustom) {
    l.iconTextWidth += l.u.HorzSpacing + 32;
    l.iconTextHeight = std::max(l.iconTextHeight, 32);
  }
  // One gap fewer than buttons: three of 75 with gaps of 6 take 237. Without the test for zero, an
  // empty set would give a negative width.
  const int row = l.count ? l.count * l.buttonWidth + (l.count - 1) * l.u.ButtonSpacing : 0;
  f->SetClientWidth(std::max(std::max(l.iconTextWidth, row) + 2 * l.u.HorzMargin,
                             BoxTitleWidth(MsgDlgTitle(type), f->Font())));
  f->SetClientHeight(l.u.VertMargin + l.iconTextHeight + l.u.VertSpacing + l.u.ButtonHeight +
                     l.u.VertMargin);
  // Centring uses the outer width and height, so it has to follow the setting of the client size.
  f->SetLeft(Screen->Width() / 2 - f->Width() / 2);
  f->SetTop(Screen->Height() / 2 - f->Height() / 2);
  f->SetCaption(MsgDlgTitle(type));
  AddMessageIconAndText(f, msg, type, l.text, l.iconTextWidth, l.u.HorzMargin, l.u.VertMargin);
  // Retry stays the default even when it is not in the set: then no button is default.
  const int defaultKind = Has(buttons, mbOK) ? mbOK : Has(buttons, mbYes) ? mbYes : mbRetry;
  // Escape answers Cancel, else No, else OK. With {Yes, No}, Enter gives Yes and Escape No; a lone
  // OK takes both keys.
  const int cancelKind = Has(buttons, mbCancel) ? mbCancel : Has(buttons, mbNo) ? mbNo : mbOK;
  int x = (f->ClientWidth() - row) / 2;
  for (int k = 0; k < 12; ++k) {
    if (!Has(buttons, k))
      continue;
    // The form owns the button and frees it, so no pointer needs keeping.
    auto* b = new TButton(f);
    b->SetName(kKinds[k].name);
    b->SetParent(f);
    b->SetCaption(kKinds[k].caption);
    b->SetModalResult(kKinds[k].result);
    b->SetDefault(k == defaultKind);
    b->SetCancel(k == cancelKind);
    b->SetBounds(x, l.u.VertMargin + l.iconTextHeight + l.u.VertSpacing, l.buttonWidth,
                 l.u.ButtonHeight);
    x += l.buttonWidth + l.u.ButtonSpacing;
  }
  return l;
}

// Null when the kind was not in the set. Works only after BuildStandard, which gives the buttons
// these names; the large-type box uses other ones.
TButton* ButtonOf(TForm* f, int kind)
{
  return dynamic_cast<TButton*>(f->FindComponent(kKinds[kind].name));
}

// Copy puts the box's message on the clipboard, with the hint that says so.
void WireCopy(TForm* f, const AnsiString* text)
{
  // Only the pointer to the text is captured and it is read at the click, so the string must live
  // as long as the form. The callers pass the form's own MessageText.
  TButton* b = ButtonOf(f, mbCopy);
  if (!b)
    return;
  auto* action = new TAction(f);
  action->SetName("acCopyMessage");
  action->SetCaption(kKinds[mbCopy].caption);
  action->SetHint("この窓のメッセージをコピーする");
  action->OnExecute = [text](TObject*) { Clipboard()->SetAsText(*text); };
  b->SetAction(action);
  b->SetShowHint(true);
}

// Moves a built box; -1 leaves that axis where BuildStandard centred it. Left 100 with Top -1 sets
// the box at 100 across and keeps it centred vertically, then KeepBoxOnScreen is applied. With
// both at -1 the form's own screen centring takes over.
void Place(TForm* f, int left, int top)
{
  if (left != -1)
    f->SetLeft(left);
  if (top != -1)
    f->SetTop(top);
  if (left == -1 && top == -1)
    f->SetPosition(poScreenCenter);
  else
    KeepBoxOnScreen(f);
}

}  // namespace

// A horizontal unit is a quarter of the average character width; MulDiv rounds to the nearest
// pixel. With cx 6, 50 units are 75 pixels.
int TMessageUnits::Horz(int units) const
{
  return MulDiv(units, cx, 4);
}
// A vertical unit is an eighth of the character height: with cy 13, 14 units are 22.75, rounded to
// 23.
int TMessageUnits::Vert(int units) const
{
  return MulDiv(units, cy, 8);
}

// The average width is taken over the 52 letters and truncated: 330 pixels give 6. cx and cy must
// be filled in before the other measures, because Horz and Vert read them.
TMessageUnits MessageUnits(TCanvas* canvas)
{
  TMessageUnits u;
  const TSize s = canvas->TextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  u.cx = s.cx / 52;
  u.cy = s.cy;
  u.HorzMargin = u.Horz(8);
  u.VertMargin = u.Vert(8);
  u.HorzSpacing = u.Horz(10);
  u.VertSpacing = u.Vert(10);
  u.ButtonWidth = u.Horz(50);
  u.ButtonHeight = u.Vert(14);
  u.ButtonSpacing = u.Horz(4);
  return u;
}

// The kind indexes the table directly, here and in the next two functions, so it must lie between
// 0 and 11.
AnsiString MyButtonName(int kind)
{
  return kKinds[kind].name;
}
AnsiString MyButtonCaption(int kind)
{
  return kKinds[kind].caption;
}
int MyButtonResult(int kind)
{
  return kKinds[kind].result;
}

// The first canvas to ask for a kind fixes its width for later calls, whatever font they bring,
// until ResetButtonWidthCache clears it.
int CachedButtonWidth(int kind, TCanvas* canvas)
{
  if (g_widths[kind] == 0) {
    TRect r(0, 0, 0, 0);
    DrawText(canvas, kKinds[kind].caption, -1, &r, DT_CALCRECT | DT_LEFT | DT_SINGLELINE);
    g_widths[kind] = r.Width() + 8;
  }
  return g_widths[kind];
}

void ResetButtonWidthCache()
{
  std::fill(std::begin(g_widths), std::end(g_widths), 0);
}

int MyMessageDlg(const AnsiString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons)
{
  TOwnedPtr<TMyMessageForm> f(NewForm<TMyMessageForm>(nullptr));
  // Kept in the form because Copy reads the text from there while the box is open.
  f->MessageText = Msg;
  BuildStandard(f.get(), Msg, DlgType, Buttons);
  f->SetFormStyle(fsStayOnTop);
  WireCopy(f.get(), &f->MessageText);
  return f->ShowModal();
}

int MyMessageDlg(const AnsiString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int Left,
                 int Top)
{
  TOwnedPtr<TMyMessageForm> f(NewForm<TMyMessageForm>(nullptr));
  f->MessageText = Msg;
  BuildStandard(f.get(), Msg, DlgType, Buttons);
  f->SetFormStyle(fsStayOnTop);
  WireCopy(f.get(), &f->MessageText);
  // Has to come after BuildStandard, which would otherwise overwrite the coordinates with centred
  // ones.
  Place(f.get(), Left, Top);
  return f->ShowModal();
}

int MyTimerMessageDlg(const AnsiString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                      int Interval)
{
  return MyTimerMessageDlg(Msg, DlgType, Buttons, Interval, -1, -1);
}

int MyTimerMessageDlg(const AnsiString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                      int Interval, int Left, int Top)
{
  TOwnedPtr<TMyTimerMessageForm> f(NewForm<TMyTimerMessageForm>(nullptr));
  f->MessageText = Msg;
  BuildStandard(f.get(), Msg, DlgType, Buttons);
  WireCopy(f.get(), &f->MessageText);
  // When neither coordinate is given, the centring done by BuildStandard stands.
  if (Left != -1 || Top != -1)
    Place(f.get(), Left, Top);
  // The timer belongs to the application, not the form, and goes after the box.
  auto timer = std::make_unique<TTimer>();
  timer->SetEnabled(false);
  // Anything below 1 is raised to 1; a negative interval cast to unsigned would become an enormous
  // wait.
  timer->SetInterval(static_cast<unsigned>(std::max(1, Interval)));
  TMyTimerMessageForm* form = f.get();
  TTimer* t = timer.get();
  // Fires once: the timer stops itself, then setting the modal result ends ShowModal. The caller
  // cannot tell this from a press of Cancel, as both return mrCancel.
  timer->OnTimer = [form, t](TObject*) {
    t->SetEnabled(false);
    form->SetModalResult(mrCancel);
  };
  f->Timer = t;
  // Counting starts when the box appears, so the time spent building it is not taken from the
  // interval.
  f->OnShow = [t](TObject*) { t->SetEnabled(true); };
  const int result = f->ShowModal();
  // The form only borrows the timer. As the later local, the timer is destroyed before the form,
  // so the pointer is cleared while it is still valid.
  f->Timer = nullptr;
  return result;
}

int MessageHttpDlg(const AnsiString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                   const AnsiString& HtmlFile, const AnsiString& Anchor)
{
  return MessageHttpDlg(Msg, DlgType, Buttons, HtmlFile, Anchor, -1, -1);
}

int MessageHttpDlg(const AnsiString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                   const AnsiString& HtmlFile, const AnsiString& Anchor, int Left, int Top)
{
  TOwnedPtr<TMessageHttpForm> f(NewForm<TMessageHttpForm>(nullptr));
  f->HtmlFile = HtmlFile;
  f->Anchor = Anchor;
  BuildStandard(f.get(), Msg, DlgType, Buttons);
  // Without Help in the set there is no button to wire, and the file and anchor go unused.
  if (TButton* help = ButtonOf(f.get(), mbHelp)) {
    TMessageHttpForm* form = f.get();
    help->OnClick = [form](TObject*) { OpenHtmlFile(form->HtmlFile, form->Anchor, form); };
  }
  if (Left != -1 || Top != -1)
    Place(f.get(), Left, Top);
  return f->ShowModal();
}

int MyBigMessageDlg(const AnsiString& Msg, TMsgDlgType /*DlgType*/, TMsgDlgButtons Buttons,
                    int Left, int Top, int FontSize)
{
  TOwnedPtr<TMyBigMessageForm> f(NewForm<TMyBigMessageForm>(nullptr));
  f->SetBorderStyle(bsDialog);
  GetMessageFont(f->Font());
  // Set before the canvas copies the font, so margins, spacing and buttons grow with the type
  // size.
  f->Font()->SetSize(FontSize);
  TCanvas canvas;
  canvas.Font()->Assign(*f->Font());
  const TMessageUnits u = MessageUnits(&canvas);
  // Its buttons are measured in its own large font, apart from the widths the other boxes share:
  // cached, they would make every later box's buttons as wide as these.
  auto measured = [&canvas](int kind) {
    TRect r(0, 0, 0, 0);
    DrawText(&canvas, kKinds[kind].caption, -1, &r, DT_CALCRECT | DT_LEFT | DT_SINGLELINE);
    return r.Width() + 8;
  };
  // Only the first four kinds make buttons here, with captions of their own.
  static const Kind kBig[4] = {{"btYes", "YES", mrYes},
                               {"btNo", "NO", mrNo},
                               {"btOK", "OK", mrYes},
                               {"btCancel", "Cancel", mrNo}};
  int buttonWidth = u.ButtonWidth;
  int count = 0;
  for (int k = 0; k < 12; ++k) {
    if (!Has(Buttons, k))
      continue;
    buttonWidth = std::max(buttonWidth, measured(k));
    // Counts just the kinds that the second loop turns into buttons, so the row is centred for
    // what is really there.
    if (k < 4)
      ++count;
  }
  // The box is no wider than the screen's work area holds, its frame and margins included: the
  // text wraps inside that.
  const int widest = BoxClientLimit(bsDialog).x;
  // The tighter of two limits wins: on a screen 1920 wide with a client limit of 1910 and margins
  // of 20, the text wraps at 1818, not 1870.
  TRect text(0, 0, std::min(Screen->Width() - 102, widest - 2 * u.HorzMargin), 0);
  DrawText(&canvas, Msg, -1, &text, DT_EXPANDTABS | DT_CALCRECT | DT_WORDBREAK);
  const int textRoom = BoxClientLimit(bsDialog).y - (u.VertMargin + u.VertSpacing + u.ButtonHeight + u.VertMargin);
  const bool cut = text.Bottom > textRoom;
  if (cut)
    text.Bottom = std::max(0, textRoom);
  const int row = count ? count * buttonWidth + (count - 1) * u.ButtonSpacing : 0;
  // The work area caps the width, so a long application title cannot push the box beyond it.
  f->SetClientWidth(std::min(widest, std::max(std::max(text.Right, row) + 2 * u.HorzMargin,
                                              BoxTitleWidth(Application->Title(), f->Font()))));
  f->SetClientHeight(u.VertMargin + text.Bottom + u.VertSpacing + u.ButtonHeight + u.VertMargin);
  f->SetCaption(Application->Title());
  auto* label = new TLabel(f.get());
  label->SetName("Message");
  label->SetParent(f.get());
  // A cut text needs a fixed label: sizing itself to the caption, it would grow back over the
  // buttons.
  label->SetAutoSize(!cut);
  label->SetWordWrap(true);
  label->SetCaption(Msg);
  label->SetBounds(u.HorzMargin, u.VertMargin, text.Right, text.Bottom);
  int x = (f->ClientWidth() - row) / 2;
  for (int k = 0; k < 4; ++k) {
    if (!Has(Buttons, k))
      continue;
    auto* b = new TButton(f.get());
    b->SetName(kBig[k].name);
    b->SetParent(f.get());
    b->SetCaption(kBig[k].caption);
    b->SetModalResult(kBig[k].result);
    // Enter goes to a button answering mrYes and Escape to one answering mrNo, in line with the
    // results in kBig.
    b->SetDefault(k == mbYes || k == mbOK);
    b->SetCancel(k == mbNo || k == mbCancel);
    b->Font()->SetSize(FontSize);
    b->SetBounds(x, u.VertMargin + text.Bottom + u.VertSpacing, buttonWidth, u.ButtonHeight);
    x += buttonWidth + u.ButtonSpacing;
  }
  // Each axis is centred by itself when its coordinate is -1.
  f->SetLeft(Left != -1 ? Left : (Screen->Width() - f->Width()) / 2);
  f->SetTop(Top != -1 ? Top : (Screen->Height() - f->Height()) / 2);
  if (Left == -1 && Top == -1)
    f->SetPosition(poScreenCenter);
  else
    KeepBoxOnScreen(f.get());
  // The box has no caption of its own to drag: its body moves it.
  TMyBigMessageForm* form = f.get();
  f->OnMouseDown = [form](TObject*, TMouseButton button, TShiftState, int, int) {
    if (button == mbLeft)
      form->StartSystemMove();
  };
  return f->ShowModal();
}

int MyMessageDlgEx(const AnsiString& Title, const AnsiString& Msg, const TStrings* Captions)
{
  TOwnedPtr<TForm> f(NewForm<TForm>(nullptr));
  f->SetBorderStyle(bsDialog);
  f->SetCaption(Title);
  f->SetPosition(poScreenCenter);
  TCanvas canvas;
  canvas.Font()->Assign(*f->Font());
  const TMessageUnits u = MessageUnits(&canvas);
  auto* label = new TLabel(f.get());
  label->SetName("Message");
  label->SetParent(f.get());
  label->SetAutoSize(true);
  label->SetLeft(u.Horz(8));
  label->SetTop(u.Vert(8));
  label->SetCaption(Msg);
  // A line wider than the screen (a long name) wraps within it.
  const int room = BoxClientLimit(bsDialog).x - label->Left() - 2 * u.Vert(8);
  if (label->Width() > room) {
    label->SetWordWrap(true);
    label->SetWidth(room);
  }
  // Read after any wrapping, since a wrapped label is taller and the buttons must start below it.
  const int rowTop = label->Top() + label->Height() + u.Vert(8);
  const int height = u.Vert(14);
  int x = label->Left();
  int right = x;
  // A null list counts as empty and gives a box without buttons.
  const int n = Captions ? Captions->Count() : 0;
  for (int i = 0; i < n; ++i) {
    const AnsiString& caption = Captions->Strings(i);
    auto* b = new TButton(f.get());
    b->SetName("MyMessageDlgEx" + std::to_string(i));
    b->SetParent(f.get());
    b->SetCaption(caption);
    // Results count from 1, so the second button shares the value 2 with the close box.
    b->SetModalResult(i + 1);
    b->SetDefault(i == 0);
    // Width is estimated from the caption's length, not measured. With cx 6, five units are 8
    // pixels: a length of 12 gives 96, while 9 gives 72 and is raised to the minimum of 75.
    const int width = std::max(u.Horz(50), u.Horz(5) * static_cast<int>(caption.size()));
    b->SetBounds(x, rowTop, width, height);
    right = x + width;
    x = right + u.Vert(8);
  }
  f->SetClientWidth(
      std::max(std::max(right, label->Width()) + 2 * u.Vert(8), BoxTitleWidth(Title, f->Font())));
  f->SetClientHeight(rowTop + height + 2 * u.Vert(8));
  return f->ShowModal();
}

void OpenHtmlFile(const AnsiString& FileName, const AnsiString& Anchor, TWinControl* /*Owner*/)
{
  // Checked first so that a missing file gets its own message; the anchor is kept apart from the
  // name, which can thus be tested as a plain path.
  if (!FileExists(FileName)) {
    ShowMessage("ファイルがありません " + FileName);
    return;
  }
  // Browsers already showing the page are left alone: other programs' windows are not ours to close.
  if (!ShellOpenDocument(FileName, Anchor))
    ShowMessage(AnsiString("このファイルが開けません") + "\r\n\r\n" + FileName);
}
