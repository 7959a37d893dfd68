// TForm1: the window's chrome: the caption line, the panel pictures, the item list's length, the
// text panes, the caret and the system menu button.
#include "mainwindow/PlayU.h"

#include "mainwindow/shell/ControlPages.h"
#include "mainwindow/shell/PanelPictures.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Timer.h"
#include "platform/text/Format.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMonitor.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The control panel's colour for each panel picture (0: the system's button face).
const TColor kPanelColours[PanelPictureCount] = {clBtnFace, 0xE7E7E7, 0xCEEFEF, 0xFFC6AD, 0xD7DBD5,
                                                 0xD7DBD5,  0xCEEFEF, 0xFFC6AD, 0xB5EFB5, 0x24FFBF,
                                                 0x73A5DE,  0xE7A866, 0x24FFBF, 0xE7E7E7, 0xC7ACA5};

// When each grow button was last pressed.
std::uint32_t g_lastGrowPress = 0;
std::uint32_t g_lastShortenPress = 0;

}  // namespace

void TForm1::BuildChrome()
{
  imFormTitle = NewControl<TImage>(this, cbTitle, "imFormTitle", 0, 0, 640, 26);
  imFormTitle->SetAlign(alClient);
  imFormTitle->SetStretch(true);
  // The title leaves the band's right end to point help, minimise and close.
  lbFormTitle = NewControl<TLabel>(this, cbTitle, "lbFormTitle", 92, 4, 468, 18);
  lbFormTitle->SetTransparent(true);
  lbFormTitle->SetAutoSize(false);
  // A long title shows its start, cut with "…" at the box; the hint holds it whole.
  lbFormTitle->SetEndEllipsis(true);
  // A maximised window widens the band: the title stays centred over it, and the band's own
  // buttons (point help, minimise, close) stay at its right end, where a caption's buttons are.
  lbFormTitle->SetAnchors(TAnchors() << akLeft << akTop << akRight);
  lbFormTitle->Font()->SetStyle(TFontStyles() << fsBold);
  sbMainMenu = NewControl<TSpeedButton>(this, cbTitle, "sbMainMenu", 2, 1, 32, 24);
  sbMainMenu->SetCaption("Orva");
  sbMainMenu->SetFlat(true);
  sbMainMenu->SetHint("システム関連メニュー");
  sbMainMenu->OnClick = [this](TObject* s) { sbMainMenuClick(s); };
  // The usage-mode menu (its action comes with the title page's commands).
  sbMenus = NewControl<TSpeedButton>(this, cbTitle, "sbMenus", 36, 1, 52, 24);
  sbMenus->SetCaption("メニュー");
  sbMenus->SetFlat(true);

  imPanelCD = NewControl<TImage>(this, pnMainCD, "imPanelCD", 0, 0, 640, 82);
  imPanelCD->SetAlign(alClient);
  imPanelCD->SetStretch(true);
  imPanelCD->SendToBack();
  imTelop = NewControl<TImage>(this, pnTelop, "imTelop", 0, 0, 470, 26);
  imTelop->SetAlign(alClient);
  imTelop->SetStretch(true);
  imTelop->SendToBack();
  lbTelop->SetTransparent(true);

  // The pictures themselves, kept hidden; the number's picture is handed to the strips.
  struct Holder {
    TImage* TForm1::*member;
    const char* name;
  };
  const Holder holders[] = {{&TForm1::imGrayPaper, "imGrayPaper"},
                            {&TForm1::imGoldenMetaric, "imGoldenMetaric"},
                            {&TForm1::imDarkBlueMetaric, "imDarkBlueMetaric"},
                            {&TForm1::imAquaPinkMetaric, "imAquaPinkMetaric"},
                            {&TForm1::imAquaPinkMetaric2, "imAquaPinkMetaric2"},
                            {&TForm1::imGoldenMetaric2, "imGoldenMetaric2"},
                            {&TForm1::imDarkBlueMetaric2, "imDarkBlueMetaric2"},
                            {&TForm1::imGreenPaper, "imGreenPaper"},
                            {&TForm1::imRainbow1, "imRainbow1"},
                            {&TForm1::imWood, "imWood"},
                            {&TForm1::imJeans, "imJeans"},
                            {&TForm1::imFireYellow, "imFireYellow"},
                            {&TForm1::imBeige, "imBeige"},
                            {&TForm1::imMetalBright, "imMetalBright"}};
  int number = 1;
  for (const Holder& h : holders) {
    TImage* im = NewControl<TImage>(this, this, h.name, 0, 0, 256, 96);
    im->SetVisible(false);
    TBitmap bitmap;
    bitmap.SetSize(256, 96);
    PaintPanelPicture(number++, bitmap);
    im->Picture()->SetGraphic(&bitmap);
    this->*h.member = im;
  }

  tsBackImage = NewTabSheet(this, pcControl, "tsBackImage", "パネルイメージ");
  struct Choice {
    TRadioButton* TForm1::*member;
    const char* name;
    const char* caption;
    void (TForm1::*handler)(TObject*);
  };
  const Choice choices[] = {
      {&TForm1::rbBackImage0, "rbBackImage0", "なし", &TForm1::rbBackImage0Click},
      {&TForm1::rbBackImage1, "rbBackImage1", "和紙風", &TForm1::rbBackImge1Click},
      {&TForm1::rbBackImage2, "rbBackImage2", "ゴールド横", &TForm1::rbBackImage2Click},
      {&TForm1::rbBackImage3, "rbBackImage3", "アクア横", &TForm1::rbBackImage3Click},
      {&TForm1::rbBackImage4, "rbBackImage4", "グレー横", &TForm1::rbBackImage4Click},
      {&TForm1::rbBackImage5, "rbBackImage5", "グレー縦", &TForm1::rbBackImage5Click},
      {&TForm1::rbBackImage6, "rbBackImage6", "ゴールド縦", &TForm1::rbBackImage6Click},
      {&TForm1::rbBackImage7, "rbBackImage7", "アクア縦", &TForm1::rbBackImage7Click},
      {&TForm1::rbBackImage8, "rbBackImage8", "和紙風", &TForm1::rbBackImage8Click},
      {&TForm1::rbBackImage9, "rbBackImage9", "虹", &TForm1::rbBackImage9Click},
      {&TForm1::rbBackImage10, "rbBackImage10", "木目", &TForm1::rbBackImage10Click},
      {&TForm1::rbBackImage11, "rbBackImage11", "青磁", &TForm1::rbBackImage11Click},
      {&TForm1::rbFireYellow, "rbFireYellow", "燃える黄", &TForm1::rbFireYellowClick},
      {&TForm1::rbBeige, "rbBeige", "ベージュ", &TForm1::rbBeigeClick}};
  int row = 0;
  for (const Choice& c : choices) {
    TRadioButton* rb = NewControl<TRadioButton>(this, tsBackImage, c.name, 16 + (row / 7) * 160,
                                                16 + (row % 7) * 26, 150, 22);
    rb->SetCaption(c.caption);
    auto handler = c.handler;
    rb->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
    this->*c.member = rb;
    ++row;
  }

  pnFormGrow = NewControl<TPanel>(this, pnPlayList, "pnFormGrow", 620, 0, 20, 300);
  pnFormGrow->SetAlign(alRight);
  auto small = [this](const char* name, const char* caption, const char* hint) {
    TSpeedButton* b = NewControl<TSpeedButton>(this, pnFormGrow, name, 0, 0, 20, 20);
    b->SetCaption(caption);
    b->SetHint(hint);
    b->SetFlat(true);
    return b;
  };
  // The list's own close heads its column beside the list, so that opening the list moves
  // nothing on the disc row above it.
  sbPlayerListClose = small("sbPlayerListClose", "×", "一覧を閉じる");
  sbItemBottom = small("sbItemBottom", "▽", "最後の項目へ");
  sbItemBottom->SetTop(sbPlayerListClose->Top() + sbPlayerListClose->Height());
  sbFormShorten = small("sbFormShorten", "▲", "一覧を短くする");
  sbFormGrow = small("sbFormGrow", "▼", "一覧を長くする");
  sbPlayerListFloater = small("sbPlayerListFloater", "□", "一覧を別の窓にする");
  sbFormGrow->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    sbFormGrowMouseDown(s, b, sh, x, y);
  };
  sbFormGrow->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    sbFormGrowMouseUp(s, b, sh, x, y);
  };
  sbFormShorten->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    sbFormShortenMouseDown(s, b, sh, x, y);
  };
  sbFormShorten->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    sbFormShortenMouseUp(s, b, sh, x, y);
  };
  pnFormGrow->OnResize = [this](TObject* s) { pnFormGrowResize(s); };
  tmFormGrow = Own(new TTimer(this));
  tmFormGrow->SetInterval(100);
  tmFormGrow->SetEnabled(false);
  tmFormGrow->OnTimer = [this](TObject* s) { tmFormGrowTimer(s); };
  pnFormGrowResize(pnFormGrow);

  sbShowMain = NewControl<TSpeedButton>(this, pnMainCD, "sbShowMain", 411, 58, 26, 22);
  sbShowMain->SetCaption("英");
  sbShowMain->SetHint("メインテキストを表示する");
  sbShowMain->SetAllowAllUp(true);
  sbShowMain->SetGroupIndex(11);
  sbShowSub = NewControl<TSpeedButton>(this, pnMainCD, "sbShowSub", 439, 58, 26, 22);
  sbShowSub->SetCaption("訳");
  sbShowSub->SetHint("サブテキストを表示する");
  sbShowSub->SetAllowAllUp(true);
  sbShowSub->SetGroupIndex(12);
  acTextStyle = NewAction(ActionList1, "acTextStyle", "テキストの表示");
  acTextStyle->OnExecute = [this](TObject* s) { acTextStyleExecute(s); };

  miChangePanelImage = NewMenuItem(this, "miChangePanelImage", "パネルイメージの変更(&I)...",
                                   [this](TObject* s) { miChangePanelImageClick(s); });
  pmMain->Items()->Add(miChangePanelImage);
  miAbout = NewMenuItem(this, "miAbout", "バージョン情報(&A)...",
                        [this](TObject* s) { miAboutClick(s); });
  pmMain->Items()->Add(miAbout);
  // Quitting takes the window's own close, so unsaved work is asked about as at the frame's close.
  acQuit = NewAction(ActionList1, "acQuit", "終わる");
  acQuit->SetHint("終わる");
  acQuit->OnExecute = [this](TObject* s) { acQuitExecute(s); };
  miClose = NewMenuItem(this, "miClose", "終わる(&X)", [this](TObject* s) { miCloseClick(s); });
  pmMain->Items()->Add(miClose);
  sbClose = NewControl<TSpeedButton>(this, cbTitle, "sbClose", 614, 2, 22, 22);
  sbClose->SetAnchors(TAnchors() << akTop << akRight);
  sbClose->SetAction(acQuit);
  sbClose->SetCaption("×");
  sbClose->SetFlat(true);
  sbClose->OnClick = [this](TObject* s) { sbCloseClick(s); };
}

void TForm1::acQuitExecute(TObject*) { Close(); }

void TForm1::miCloseClick(TObject*) { Close(); }

void TForm1::sbCloseClick(TObject*) { Close(); }

void TForm1::SetDiscCaption(const AnsiString& Value)
{
  if (Value == DiscCaption)
    return;
  DiscCaption = Value;
  UpdateCaptionLine();
}

void TForm1::SetTitleCaption(const AnsiString& Value)
{
  if (Value == TitleCaption)
    return;
  TitleCaption = Value;
  UpdateCaptionLine();
}

void TForm1::UpdateCaptionLine()
{
  const AnsiString text = Format("[ %s ] %s", {DiscCaption, TitleCaption});
  lbFormTitle->SetCaption(text);
  // Measured in the label's own font.
  TBitmap measure;
  measure.Canvas()->Font()->Assign(*lbFormTitle->Font());
  const bool fits = measure.Canvas()->TextWidth(text) < lbFormTitle->Width();
  lbFormTitle->SetAlignment(fits ? taCenter : taLeftJustify);
  lbFormTitle->SetHint(fits ? AnsiString() : text);
  lbFormTitle->SetShowHint(!fits);
}

void TForm1::SetPanelImage(int Number)
{
  PanelImage = Number;
  if (Number >= 0 && Number < PanelPictureCount) {
    TRadioButton* radios[] = {rbBackImage0, rbBackImage1, rbBackImage2,  rbBackImage3,
                              rbBackImage4, rbBackImage5, rbBackImage6,  rbBackImage7,
                              rbBackImage8, rbBackImage9, rbBackImage10, rbBackImage11,
                              rbFireYellow, rbBeige,      nullptr};
    if (radios[Number])
      radios[Number]->SetChecked(true);
    TImage* pictures[] = {nullptr,
                          imGrayPaper,
                          imGoldenMetaric,
                          imDarkBlueMetaric,
                          imAquaPinkMetaric,
                          imAquaPinkMetaric2,
                          imGoldenMetaric2,
                          imDarkBlueMetaric2,
                          imGreenPaper,
                          imRainbow1,
                          imWood,
                          imJeans,
                          imFireYellow,
                          imBeige,
                          imMetalBright};
    TImage* from = pictures[Number];
    for (TImage* to : {imFormTitle, imTelop, imPanelCD}) {
      if (from)
        to->SetPicture(from->Picture());
      else
        to->Picture()->SetGraphic(nullptr);
    }
    const TBitmap* bitmap =
        from ? dynamic_cast<const TBitmap*>(from->Picture()->Graphic()) : nullptr;
    cbTitle->SetBitmap(bitmap);
    pnControl->SetColor(kPanelColours[Number]);
  }
  if (Monitor) {
    const auto* title = dynamic_cast<const TBitmap*>(imFormTitle->Picture()->Graphic());
    Monitor->SetPanelPictures(title,
                              dynamic_cast<const TBitmap*>(imGoldenMetaric->Picture()->Graphic()),
                              dynamic_cast<const TBitmap*>(imFireYellow->Picture()->Graphic()));
  }
}

void TForm1::miChangePanelImageClick(TObject*)
{
  SetPanelLayout(PanelLayout & ~1);
  if (CDPanelFlag)
    pnMainCD->SetVisible(true);
  pcControl->SetActivePage(tsBackImage);
  SetPanelLayout(PanelLayout | 1);
}

void TForm1::sbFormGrowMouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
  const std::uint32_t now = GetTickCount();
  if (now - g_lastGrowPress < 300)
    SetItemListHeight(pnPlayList->Height() + Screen->Height() - Top() - Height());
  g_lastGrowPress = now;
  tmFormGrow->SetTag(10);
  tmFormGrow->SetEnabled(true);
}

void TForm1::sbFormShortenMouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
  const std::uint32_t now = GetTickCount();
  if (now - g_lastShortenPress < 300)
    SetItemListHeight(MinItemListHeight);
  g_lastShortenPress = now;
  tmFormGrow->SetTag(-10);
  tmFormGrow->SetEnabled(true);
}

void TForm1::sbFormGrowMouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
  tmFormGrow->SetEnabled(false);
  tmFormGrow->SetTag(0);
}

void TForm1::sbFormShortenMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                  int Y)
{
  sbFormGrowMouseUp(Sender, Button, Shift, X, Y);
}

void TForm1::tmFormGrowTimer(TObject*)
{
  const int step = tmFormGrow->Tag();
  if (Top() + Height() < Screen->Height() || step < 0)
    SetItemListHeight(pnPlayList->Height() + step);
}

void TForm1::SetItemListHeight(int Height)
{
  // The height asked for is the list's own: what a maximised window lent it is given up.
  pnPlayList->SetTag(0);
  const int old = pnPlayList->Height();
  const int height = std::max(MinItemListHeight, Height);
  if (height == old)
    return;
  pnPlayList->SetHeight(height);
  ArrangePanels();
}

void TForm1::ArrangePanels()
{
  const std::initializer_list<TControl*> rows{pnMainCD, pnControl, pnPlayList};
  // A maximised window has the height the window manager gave it: its last row takes what the
  // rows leave. The row's tag holds the height lent (low 16 bits) and the height it made (high):
  // the loan is given back when the window is restored, unless the row was sized anew meanwhile.
  TControl* last = nullptr;
  int top = cbTitle->Top() + cbTitle->Height();
  for (TControl* row : rows)
    if (row) {
      if (row->Tag() > 0) {
        // The record goes before the height: the new height resizes the window's rows, whose
        // handlers arrange them again inside this pass, and what that pass lends is recorded
        // anew, not dropped after it.
        const int lent = row->Tag() & 0xFFFF;
        const int made = row->Tag() >> 16;
        row->SetTag(0);
        if (row->Height() == made)
          row->SetHeight(std::max(0, row->Height() - lent));
      }
      if (row->Visible()) {
        last = row;
        top += row->Height();
      }
    }
  // The window's least size follows its rows; a maximised window has the size the window manager
  // gives it, and takes its rows' once restored.
  if (pnControl && pnPlayList && WindowState() != wsMaximized)
    KeepLeastSize(*this, top);
  if (WindowState() == wsMaximized && last && pnControl && pnPlayList && ClientHeight() > top) {
    const int lent = std::min(ClientHeight() - top, 0xFFFF);
    last->SetHeight(last->Height() + lent);
    last->SetTag((last->Height() << 16) | lent);
  }
  top = cbTitle->Top() + cbTitle->Height();
  for (TControl* row : rows)
    if (row && row->Visible()) {
      row->SetTop(top);
      top += row->Height();
    }
  // The window is as tall as the rows it shows, whichever way a row came to change: no strip of
  // nothing under them, and no height carried over from a view the user has left.
  if (pnControl && pnPlayList && ClientHeight() != top)
    SetClientHeight(top);
}

void TForm1::pnFormGrowResize(TObject*)
{
  const int top = sbItemBottom->Top() + sbItemBottom->Height();
  const int h = (pnFormGrow->Height() - top - sbPlayerListFloater->Height()) / 2;
  sbFormShorten->SetBounds(0, top, pnFormGrow->Width(), h);
  sbFormGrow->SetBounds(0, top + h, pnFormGrow->Width(), h);
  sbPlayerListFloater->SetBounds(0, top + 2 * h, pnFormGrow->Width(),
                                 sbPlayerListFloater->Height());
}

void TForm1::SetTextPanes(unsigned char Bits)
{
  ShowTexts = Bits;
  sbShowMain->SetDown(Bits & 2);
  sbShowSub->SetDown(Bits & 4);
}

void TForm1::acTextStyleExecute(TObject*)
{
  switch (ShowTexts) {
  case 6:
    SetTextPanes(2);
    break;
  case 2:
    SetTextPanes(4);
    break;
  case 4:
    SetTextPanes(0);
    break;
  default:
    SetTextPanes(6);
    break;
  }
}

void TForm1::SetCaret(bool Value)
{
  CaretOn = Value;
  if (Monitor)
    Monitor->SetCaretButton(Value);
}

void TForm1::sbMainMenuClick(TObject*)
{
  const TPoint at = sbMainMenu->ClientToScreen(TPoint(0, sbMainMenu->Height()));
  pmMain->Popup(at.x, at.y);
}
