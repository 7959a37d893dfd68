/*
 * Builds message and input boxes as ordinary forms, laid out in code from the average character
 * size of the message font, and runs them modally. The message calls all end in MessageDlgPos,
 * which has CreateMessageDialog measure the text and buttons, size the form and add the controls,
 * then places the box and returns the modal result. InputQuery lays out its own form and copies
 * the edit's text back only after OK. The button table and the cached caption widths are shared by
 * all message boxes and indexed by button kind.
 */
#include "platform/ui/Dialogs.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Picture.h"
#include "platform/gfx/QtGfx.h"
#include "platform/sys/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

#include <algorithm>

namespace {

struct Kind {
  const char* name;
  const char* caption;
  TModalResult result;
};

// Indexed directly by TMsgDlgBtn, so the rows must keep the order of that enum, and a new kind
// needs a row here and a slot in g_buttonWidths.
const Kind kKinds[] = {
  {"Yes", "はい(&Y)", mrYes},           {"No", "いいえ(&N)", mrNo},
  {"OK", "OK", mrOk},                   {"Cancel", "キャンセル", mrCancel},
  {"Abort", "中止(&A)", mrAbort},       {"Retry", "再試行(&R)", mrRetry},
  {"Ignore", "無視(&I)", mrIgnore},     {"All", "すべて(&A)", mrAll},
  {"NoToAll", "すべていいえ(&O)", mrNoToAll}, {"YesToAll", "すべてはい(&A)", mrYesToAll},
  {"Help", "ヘルプ(&H)", mrNone},
};

// The widths of the button captions, measured once for the run.
int g_buttonWidths[11] = {};

}  // namespace

AnsiString MsgDlgTitle(TMsgDlgType type)
{
  switch (type) {
  case mtWarning: return "警告";
  case mtError: return "エラー";
  case mtInformation: return "情報";
  case mtConfirmation: return "確認";
  default: return Application->Title();
  }
}

int BoxTitleWidth(const AnsiString& title, const TFont* font)
{
  // The bar's icon, its buttons (a window manager may give a box all three) and the frame's edges
  // take about this much beside the title.
  constexpr int kBarRoom = 120;
  TCanvas canvas;
  canvas.Font()->Assign(*font);
  // A long title (a name the user gave) is cut short by the window manager rather than carry the
  // box past the screen's edge, where its close box could not be reached.
  const int widest = Screen->WorkAreaWidth() - 2 * FrameMetricsOf(bsDialog).border;
  // With a work area of 1920 and a border of 4, a title of 200 gives 320, and one of 2500 is held
  // to 1912.
  return std::min(canvas.TextWidth(title) + kBarRoom, widest);
}

AnsiString MsgDlgButtonCaption(TMsgDlgBtn kind) { return kKinds[kind].caption; }
AnsiString MsgDlgButtonName(TMsgDlgBtn kind) { return kKinds[kind].name; }
TModalResult MsgDlgButtonResult(TMsgDlgBtn kind) { return kKinds[kind].result; }

void LoadMessageIcon(TPicture* picture, TMsgDlgType type)
{
  // QApplication::style() needs the widget application, so without one the picture is left as it
  // was.
  if (!picture || type == mtCustom || !qobject_cast<QApplication*>(QCoreApplication::instance()))
    return;
  QStyle::StandardPixmap which = QStyle::SP_MessageBoxInformation;
  switch (type) {
  case mtWarning: which = QStyle::SP_MessageBoxWarning; break;
  case mtError: which = QStyle::SP_MessageBoxCritical; break;
  case mtConfirmation: which = QStyle::SP_MessageBoxQuestion; break;
  default: break;
  }
  const QImage img = QApplication::style()->standardIcon(which).pixmap(32, 32).toImage();
  if (img.isNull())
    return;
  // pixmap() may return another size than the one asked for, so the image is scaled to the 32 x 32
  // the layout reserves; ARGB32 keeps the icon's alpha.
  SetBitmapImage(*picture->Bitmap(), img.scaled(32, 32).convertToFormat(QImage::Format_ARGB32));
  picture->Bitmap()->SetTransparent(true);
}

void GetMessageFont(TFont* font)
{
  // The message font of a Japanese desktop.
  font->SetName("ＭＳ Ｐゴシック");
  font->SetCharset(SHIFTJIS_CHARSET);
  font->SetHeight(-12);
  font->SetStyle(TFontStyles());
  font->SetColor(clWindowText);
}

TPoint GetAveCharSize(const TFont* font)
{
  TCanvas canvas;
  canvas.Font()->Assign(*font);
  const TSize s = canvas.TextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // Whole-number division drops the remainder: an extent of 330 gives 6. Callers scale by this
  // size, taking 4 units to a character's width and 8 to its height.
  return TPoint(s.cx / 52, s.cy);
}

TPoint BoxClientLimit(TFormBorderStyle style)
{
  const TFrameMetrics m = FrameMetricsOf(style);
  const TRect area = Screen->WorkAreaRect();
  // The border counts on both sides, the caption once; a work area smaller than the frame gives 0,
  // not a negative size.
  return TPoint(std::max(0, area.Width() - 2 * m.border), std::max(0, area.Height() - 2 * m.border - m.caption));
}

void KeepBoxOnScreen(TCustomForm* box)
{
  const TRect area = Screen->WorkAreaRect();
  // The outer max wins, so a box wider than the area keeps its left edge visible. In an area from
  // 0 to 1920, a box 400 wide placed at 1700 moves to 1520.
  const int left = std::max(area.Left, std::min(box->Left(), area.Right - box->Width()));
  const int top = std::max(area.Top, std::min(box->Top(), area.Bottom - box->Height()));
  if (left != box->Left() || top != box->Top())
    box->SetBounds(left, top, box->Width(), box->Height());
}

void AddMessageIconAndText(TForm* f, const AnsiString& msg, TMsgDlgType type, const TRect& text,
                           int iconTextWidth, int horzMargin, int vertMargin)
{
  if (type != mtCustom) {
    auto* image = new TImage(f);
    image->SetName("Image");
    image->SetParent(f);
    LoadMessageIcon(image->Picture(), type);
    image->SetBounds(horzMargin, vertMargin, 32, 32);
  }
  auto* label = new TLabel(f);
  label->SetName("Message");
  label->SetParent(f);
  // The label takes the measured block as it is: a text cut at the bottom of the work area keeps
  // the height it was given.
  label->SetAutoSize(false);
  label->SetWordWrap(true);
  label->SetCaption(msg);
  // iconTextWidth less the text's width is what the icon and its gap take: 247 - 200 puts the
  // label 47 right of the margin, and without an icon the difference is 0.
  label->SetBounds(iconTextWidth - text.Right + horzMargin, vertMargin, text.Right, text.Bottom);
}

TMessageForm* CreateMessageDialog(const AnsiString& msg, TMsgDlgType type, TMsgDlgButtons buttons)
{
  // The pointer owns the form while it is being built; release() at the end hands it to the
  // caller, who must free it.
  TOwnedPtr<TMessageForm> form(NewForm<TMessageForm>(nullptr));
  TMessageForm* f = form.get();
  f->SetBorderStyle(bsDialog);
  GetMessageFont(f->Font());
  TCanvas canvas;
  canvas.Font()->Assign(*f->Font());
  const TPoint units = GetAveCharSize(f->Font());
  // Margins, gaps and button sizes are dialog units turned into pixels. With units of 6 x 12,
  // horzMargin is 12, a button is at least 75 x 21 and buttonSpacing is 6.
  const int horzMargin = MulDiv(8, units.x, 4);
  const int vertMargin = MulDiv(8, units.y, 8);
  const int horzSpacing = MulDiv(10, units.x, 4);
  const int vertSpacing = MulDiv(10, units.y, 8);
  int buttonWidth = MulDiv(50, units.x, 4);
  const int buttonHeight = MulDiv(14, units.y, 8);
  const int buttonSpacing = MulDiv(4, units.x, 4);
  int count = 0;
  for (int b = mbYes; b <= mbHelp; ++b) {
    if (!buttons.Contains(static_cast<TMsgDlgBtn>(b)))
      continue;
    ++count;
    // 0 means not yet measured. The width is kept per kind and not per font, which holds because
    // each box built here uses GetMessageFont's font.
    if (g_buttonWidths[b] == 0) {
      TRect r(0, 0, 0, 0);
      DrawText(&canvas, kKinds[b].caption, -1, &r, DT_CALCRECT | DT_LEFT | DT_SINGLELINE);
      g_buttonWidths[b] = r.Width() + 8;
    }
    // All buttons share the widest width, so the group can be laid out by count alone.
    buttonWidth = std::max(buttonWidth, g_buttonWidths[b]);
  }
  // The text wraps at half the screen's width; this call only measures, and the label draws later.
  TRect text(0, 0, Screen->Width() / 2, 0);
  DrawText(&canvas, msg, -1, &text, DT_EXPANDTABS | DT_CALCRECT | DT_WORDBREAK);
  // A text longer than the screen is high is cut at the bottom of the work area (the buttons stay).
  const int textRoom = BoxClientLimit(bsDialog).y - (buttonHeight + vertSpacing + vertMargin * 2);
  const bool cut = text.Bottom > textRoom;
  if (cut)
    text.Bottom = std::max(0, textRoom);
  int iconTextWidth = text.Right;
  int iconTextHeight = text.Bottom;
  if (type != mtCustom) {
    iconTextWidth += 32 + horzSpacing;
    iconTextHeight = std::max(iconTextHeight, 32);
  }
  // Three buttons of 75 with gaps of 6 make 237; the test for 0 keeps an empty set from giving a
  // negative width.
  const int groupWidth = count ? buttonWidth * count + buttonSpacing * (count - 1) : 0;
  f->SetClientWidth(std::max(std::max(iconTextWidth, groupWidth) + horzMargin * 2,
                             BoxTitleWidth(MsgDlgTitle(type), f->Font())));
  f->SetClientHeight(iconTextHeight + buttonHeight + vertSpacing + vertMargin * 2);
  // The outer size is read here, so the client size has to be set first.
  f->SetLeft(Screen->Width() / 2 - f->Width() / 2);
  f->SetTop(Screen->Height() / 2 - f->Height() / 2);
  f->SetCaption(MsgDlgTitle(type));
  AddMessageIconAndText(f, msg, type, text, iconTextWidth, horzMargin, vertMargin);
  // Yes, No and Cancel together make Yes the default and Cancel the cancel button; a box with OK
  // alone uses it for both.
  const TMsgDlgBtn defaultButton = buttons.Contains(mbOK) ? mbOK : buttons.Contains(mbYes) ? mbYes : mbRetry;
  const TMsgDlgBtn cancelButton = buttons.Contains(mbCancel) ? mbCancel : buttons.Contains(mbNo) ? mbNo : mbOK;
  int x = (f->ClientWidth() - groupWidth) / 2;
  // The buttons stand in enum order, whatever order the caller added them in.
  for (int b = mbYes; b <= mbHelp; ++b) {
    if (!buttons.Contains(static_cast<TMsgDlgBtn>(b)))
      continue;
    auto* button = new TButton(f);
    button->SetName(kKinds[b].name);
    button->SetParent(f);
    button->SetCaption(kKinds[b].caption);
    button->SetModalResult(kKinds[b].result);
    button->SetDefault(b == defaultButton);
    button->SetCancel(b == cancelButton);
    button->SetBounds(x, iconTextHeight + vertMargin + vertSpacing, buttonWidth, buttonHeight);
    x += buttonWidth + buttonSpacing;
  }
  return form.release();
}

int MessageDlgPos(const AnsiString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int /*helpContext*/, int x, int y)
{
  TOwnedPtr<TMessageForm> form(CreateMessageDialog(msg, type, buttons));
  // A negative coordinate means not given: with only one given, the other keeps the centred place
  // from CreateMessageDialog. Centring by the form itself is used only when both are missing.
  if (x >= 0)
    form->SetLeft(x);
  if (y >= 0)
    form->SetTop(y);
  if (x < 0 && y < 0)
    form->SetPosition(poScreenCenter);
  else
    KeepBoxOnScreen(form.get());
  return form->ShowModal();
}

int MessageDlg(const AnsiString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext)
{
  return MessageDlgPos(msg, type, buttons, helpContext, -1, -1);
}

void ShowMessagePos(const AnsiString& msg, int x, int y) { MessageDlgPos(msg, mtCustom, mbOKOnly(), 0, x, y); }

void ShowMessage(const AnsiString& msg) { ShowMessagePos(msg, -1, -1); }

bool InputQuery(const AnsiString& caption, const AnsiString& prompt, AnsiString& value)
{
  TOwnedPtr<TInputQueryForm> form(NewForm<TInputQueryForm>(nullptr));
  TInputQueryForm* f = form.get();
  GetMessageFont(f->Font());
  const TPoint units = GetAveCharSize(f->Font());
  f->SetBorderStyle(bsDialog);
  f->SetCaption(caption);
  f->SetClientWidth(std::max(MulDiv(180, units.x, 4), BoxTitleWidth(caption, f->Font())));
  f->SetPosition(poScreenCenter);
  auto* label = new TLabel(f);
  label->SetName("Prompt");
  label->SetParent(f);
  // The layout runs downwards: the edit's top is read from the label's height, the buttons' from
  // the edit and the client height from Cancel, so these steps keep their order.
  label->SetBounds(MulDiv(8, units.x, 4), MulDiv(8, units.y, 8), MulDiv(164, units.x, 4), label->Height());
  label->SetWordWrap(true);
  label->SetCaption(prompt);
  auto* edit = new TEdit(f);
  edit->SetName("Edit");
  edit->SetParent(f);
  edit->SetBounds(label->Left(), label->Top() + label->Height() + 5, MulDiv(164, units.x, 4), edit->Height());
  edit->SetMaxLength(255);
  edit->SetText(value);
  edit->SelectAll();
  f->SetActiveControl(edit);
  const int buttonTop = edit->Top() + edit->Height() + 15;
  const int buttonWidth = MulDiv(50, units.x, 4);
  const int buttonHeight = MulDiv(14, units.y, 8);
  auto* ok = new TButton(f);
  ok->SetName("OK");
  ok->SetParent(f);
  ok->SetCaption("OK");
  ok->SetModalResult(mrOk);
  ok->SetDefault(true);
  // With a character width of 6, OK spans 57 to 132 and Cancel 138 to 213, centred in the basic
  // client width of 270.
  ok->SetBounds(MulDiv(38, units.x, 4), buttonTop, buttonWidth, buttonHeight);
  auto* cancel = new TButton(f);
  cancel->SetName("Cancel");
  cancel->SetParent(f);
  cancel->SetCaption("キャンセル");
  cancel->SetModalResult(mrCancel);
  cancel->SetCancel(true);
  cancel->SetBounds(MulDiv(92, units.x, 4), buttonTop, buttonWidth, buttonHeight);
  f->SetClientHeight(cancel->Top() + cancel->Height() + 13);
  if (f->ShowModal() != mrOk)
    return false;
  value = edit->Text();
  return true;
}

AnsiString InputBox(const AnsiString& caption, const AnsiString& prompt, const AnsiString& defaultValue)
{
  AnsiString value = defaultValue;
  // The result can be ignored, since a cancelled InputQuery leaves value holding the default.
  InputQuery(caption, prompt, value);
  return value;
}
