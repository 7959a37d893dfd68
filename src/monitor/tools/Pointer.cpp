// TdlgMonitor: the small commands around the main text: the centred window and the resize
// handlers, the pen-width entries, the sub text's faces, the widening menu, Escape, the sizes of
// the feedback pictures, the slide settings and the game font size.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/NewEdit.h"
#include "foundation/pictures/ImageField.h"
#include "foundation/pictures/TitlePictures.h"
#include "monitor/games/AnimeImage.h"
#include "platform/classes/Lists.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Font.h"
#include "platform/sys/Application.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Menus.h"
#include "seams/IMainWindow.h"
#include "seams/IWindows.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/program/PlayFMenus.h"

#include <algorithm>
#include <memory>

namespace {

// The usage modes whose exercise has an answer editor on the dictation page.
bool HasAnswerPage(int Mode)
{
  // The gaps count as much as the ranges: 10, 20 and 41, for example, give false. So does 0, the
  // mode EscapePressed uses when there is no main window.
  return (Mode >= 6 && Mode <= 9) || (Mode >= 11 && Mode <= 19) || (Mode >= 21 && Mode <= 26) ||
         Mode == 32 || Mode == 40 || (Mode >= 42 && Mode <= 44) || Mode == 46 || Mode == 47 ||
         Mode == 49 || Mode == 63 || Mode == 66;
}

bool IsDoubleByteName(const AnsiString& Name)
{
  // The cast is needed because plain char may be signed: a byte such as 0x83 would then compare as
  // negative and never reach 0x80. One high byte anywhere is enough, so a name that starts in
  // ASCII still counts.
  for (char c : Name)
    if (static_cast<unsigned char>(c) >= 0x80)
      return true;
  return false;
}

// Name and charset are set together, so a face with a Japanese name is not left with the charset
// of the face before it.
void SetFace(TFont* Font, const AnsiString& Name)
{
  Font->SetName(Name);
  Font->SetCharset(IsDoubleByteName(Name) ? SHIFTJIS_CHARSET : ANSI_CHARSET);
}

// Undoes a flag on every way out.
struct TFlagDown {
  IMainWindow* main;
  ~TFlagDown()
  {
    if (main)
      main->SetPopupOpen(false);
  }
};

}  // namespace

// Needs the controls and menus it touches to exist already, so it has to run after the steps that
// make them. It is meant to run once: a second run would wrap the mouse handlers again and each
// event would be handled twice.
void TdlgMonitor::BuildPointer()
{
  // The main text's own pointer handling comes before any other a build step gave it.
  TMouseEvent down = MainEdit->OnMouseDown;
  // The earlier handler is captured by value, so it outlives this method and is still called after
  // the window's own handling. It may be empty, hence the test.
  MainEdit->OnMouseDown = [this, down](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    MainEditMouseDown(s, b, sh, x, y);
    if (down)
      down(s, b, sh, x, y);
  };
  TMouseMoveEvent move = MainEdit->OnMouseMove;
  MainEdit->OnMouseMove = [this, move](TObject* s, TShiftState sh, int x, int y) {
    MainEditMouseMove(s, sh, x, y);
    if (move)
      move(s, sh, x, y);
  };

  acWindCenter = NewAction(ActionList1, "acWindCenter", "窓：中央", 0, -1,
                           [this](TObject* s) { acWindCenterExecute(s); });
  // The window's placements side by side in the tools menu, before the demonstration's size: the
  // title bar's button offers only the whole work area.
  TMenuItem* tools = pmTools->Items();
  const auto* demo = dynamic_cast<TMenuItem*>(FindComponent("miWindDemoStyle"));
  // Each insertion moves on by one, which keeps the list's order. With the demonstration entry at
  // 5, the four entries take 5 to 8 and it ends at 9; without it they are appended. Each item is
  // named after its action with "ac" replaced by "mi".
  int at = demo ? tools->IndexOf(demo) : tools->Count();
  for (TAction* a : {acWindMax, acWindUpperHalf, acWindBelowHalf, acWindCenter})
    tools->Insert(at++, NewMenuItem(this, "mi" + a->Name().substr(2), a));

  tsMonitor->OnResize = [this](TObject* s) { tsMonitorResize(s); };
  pnText1->OnResize = [this](TObject* s) { pnText1Resize(s); };
  pnMainText->OnResize = [this](TObject* s) { pnMainTextResize(s); };

  // The sub text's faces.
  TMenuItem* faces = NewMenuItem(this, "miSubFonts", "フォント(&F)");
  pmSubText->Items()->Add(faces);
  faces->Add(
      NewMenuItem(this, "miSubFontMin", "明朝体", [this](TObject* s) { miSubFontMinClick(s); }));
  faces->Add(NewMenuItem(this, "miSubFontGoth", "ゴチック体",
                         [this](TObject* s) { miSubFontGothClick(s); }));
  faces->Add(NewMenuItem(this, "miSubFontMaruGo", "丸ゴシック体",
                         [this](TObject* s) { miSubFontMaruGoClick(s); }));

  // The widening of a replay, right of the auto-pause button it belongs to.
  TWinControl* row = pnPlayButtons ? static_cast<TWinControl*>(pnPlayButtons) : pnBtnMonitor;
  const TControl* last = sbAutoPause ? static_cast<TControl*>(sbAutoPause) : nullptr;
  // Starts two pixels past the right edge of the auto-pause button: at left 100 and width 20 that
  // is 122. Without that button it starts at 4.
  sbNobashi = NewControl<TSpeedButton>(this, row, "sbNobashi",
                                       last ? last->Left() + last->Width() + 2 : 4, 2, 20, 24);
  sbNobashi->SetCaption("▼");
  sbNobashi->SetHint("前後にのばして再生する秒数");
  sbNobashi->OnClick = [this](TObject* s) { sbNobashiClick(s); };

  // The slide-in button sits on the picture tools, when they are there.
  if (tbImage && !tbSlider)
    tbSlider = NewToolButton(this, tbImage, "tbSlider", "スライド", "画像の紙芝居風スライド表示");
  // With the main window's pictures the caption gives way to the slide-show picture.
  if (tbSlider)
    tbSlider->SetImageIndex(picSlideShow);
  // Applies equally to a button made here and to one made earlier; with neither, the pointer stays
  // null and is skipped.
  if (tbSlider)
    tbSlider->OnClick = [this](TObject* s) { tbSliderClick(s); };
}

void TdlgMonitor::acWindCenterExecute(TObject*)
{
  // Must come before WorkArea is read. WorkArea holds left, top, width and height: for 0, 0, 1920,
  // 1040 the window gets 960 by 520 at 480, 260, unless its minimum size is larger.
  ComputePlacementRects();
  const int w = std::max(WorkArea[2] / 2, MinWidth());
  const int h = std::max(WorkArea[3] / 2, MinHeight());
  SetWindowBounds(WorkArea[0] + (WorkArea[2] - w) / 2, WorkArea[1] + (WorkArea[3] - h) / 2, w, h);
  SetWindowState(wsNormal);
  Repaint();
}

void TdlgMonitor::tsMonitorResize(TObject*)
{
  // Setting the alignment can resize the panels and fire a resize again; the flag makes such a
  // nested call return at once instead of recursing.
  if (PointerResizing)
    return;
  PointerResizing = true;
  // Passes the present alignment back in, so the layout is redone for the new size without
  // changing side.
  if (Active())
    SetImageAlign(static_cast<int>(pnImage->Align()));
  PointerResizing = false;
  Repaint();
}

void TdlgMonitor::pnText1Resize(TObject*)
{
  // Shares its flag with tsMonitorResize, so neither handler can start the other's work while one
  // is running.
  if (PointerResizing)
    return;
  PointerResizing = true;
  if (Active())
    SetSubTextAlign(static_cast<int>(pnSubText->Align()));
  PointerResizing = false;
  // The window's bounds are noted even while it is inactive, but not by a nested call, which has
  // returned above.
  WindowLeft = Left();
  WindowTop = Top();
  WindowWidth = Width();
  WindowHeight = Height();
  Repaint();
}

void TdlgMonitor::pnMainTextResize(TObject*)
{
  pnMainBase->Realign();
  MainEdit->Repaint();
}

void TdlgMonitor::miPenWidthDrawItem(TObject* Sender, TCanvas* Canvas, const TRect& Rect,
                                     bool Selected)
{
  const auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item || !Canvas)
    return;
  // The tag carries the pen width; miPenWidthClick reads the same tag, so what is drawn is what
  // gets chosen.
  const int width = item->Tag();
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(Selected ? clHighlight : clMenu);
  Canvas->FillRect(Rect);
  Canvas->Pen()->SetColor(PenColor);
  Canvas->Pen()->SetWidth(width);
  // The width in use slants the other way and its number is bold and underlined.
  if (width == PictureField->PenWidth()) {
    // The line starts 22 pixels in, leaving the left edge for the number.
    Canvas->MoveTo(Rect.Left + 22, Rect.Bottom);
    Canvas->LineTo(Rect.Right, Rect.Top);
    Canvas->Font()->SetStyle(TFontStyles() << fsBold << fsUnderline);
  } else {
    Canvas->MoveTo(Rect.Left + 22, Rect.Top);
    Canvas->LineTo(Rect.Right, Rect.Bottom);
  }
  // A clear brush lets the number be written without painting a box over the background and line.
  Canvas->Brush()->SetStyle(bsClear);
  Canvas->TextOut(Rect.Left, Rect.Top, IntToStr(width));
}

void TdlgMonitor::miPenWidthClick(TObject* Sender)
{
  if (const auto* item = dynamic_cast<TMenuItem*>(Sender))
    SetPenWidth(item->Tag());
}

void TdlgMonitor::miSubFontMinClick(TObject*)
{
  SetFace(SubEdit->Font(), "ＭＳ Ｐ明朝");
}

void TdlgMonitor::miSubFontGothClick(TObject*)
{
  SetFace(SubEdit->Font(), "ＭＳ ゴシック");
}

void TdlgMonitor::miSubFontMaruGoClick(TObject*)
{
  // Adds bold to the present style, so others such as italic stay.
  SubEdit->Font()->SetStyle(SubEdit->Font()->Style() << fsBold);
  SetFace(SubEdit->Font(), "AR丸ゴシック体M");
}

void TdlgMonitor::sbNobashiClick(TObject*)
{
  if (!MainWindow)
    return;
  // The main window leaves its deactivation handling alone while the menu is open.
  MainWindow->SetPopupOpen(true);
  // Declared before the menu and so destroyed after it: the flag drops only once the menu is gone,
  // also when an exception leaves the method.
  TFlagDown down{MainWindow};
  std::unique_ptr<TPopupMenu> menu(new TPopupMenu(this));
  const int current = MainWindow->CurrentExtendSeconds();
  for (int seconds : {0, 1, 2, 3, 6, 9, 12, 15}) {
    // The menu owns its items, so they are freed with it. The choice travels in the tag, and a
    // current value outside the list, such as 5, leaves no entry ticked.
    TMenuItem* item = NewMenuItem(menu.get(), "", IntToStr(seconds) + " sec", [this](TObject* s) {
      if (const auto* chosen = dynamic_cast<TMenuItem*>(s))
        if (MainWindow)
          MainWindow->SetWideningSeconds(chosen->Tag());
    });
    item->SetTag(seconds);
    item->SetChecked(seconds == current);
    menu->Items()->Add(item);
  }
  PopupMenuUnder(menu.get(), sbNobashi);
  // Lets messages still queued, such as the menu choice, be handled while the menu and its items
  // exist; both are freed on return.
  Application->ProcessMessages();
}

void TdlgMonitor::EscapePressed()
{
  // The cases are tried in order and each press carries out just one, so playback is stopped
  // before anything else is left or closed.
  if (MainPlayerPlaying()) {
    acStop->Execute();
    return;
  }
  const int usingMode = MainWindow ? MainWindow->CurrentUsingMode() : 0;
  if (HasAnswerPage(usingMode) && pcTopMonitor->ActivePage() == tsMonitor) {
    if (acChangeSheet)
      acChangeSheet->Execute();
    // Returns even without the action, so Escape on the answer exercise's monitor page never falls
    // through to closing the window.
    return;
  }
  if (!MainWindow || !MainWindow->IsWaiting()) {
    // With text selected, the first press only clears the selection and hides the colour box; the
    // next can close the window.
    if (MainEdit->SelLength() > 0) {
      MainEdit->SetSelLength(0);
      if (cbTextColor)
        cbTextColor->SetVisible(false);
    } else {
      acClose->Execute();
    }
    return;
  }
  // MainWindow cannot be null here, as the test above has returned in that case.
  MainWindow->CancelWait();
  acStop->Execute();
}

void TdlgMonitor::SizeFeedbackPictures(bool Large)
{
  for (TImage* image : {imMaru, imRedCross, imBikkuri}) {
    if (!image)
      continue;
    if (!Large) {
      image->SetAutoSize(true);
      continue;
    }
    // Automatic sizing has to be off first, or the control would keep following the picture's own
    // size instead of the bounds set below.
    image->SetAutoSize(false);
    image->SetStretch(true);
    image->Repaint();
    const TWinControl* parent = image->Parent();
    if (!parent)
      continue;
    // The largest centred square with a margin of 4: a parent of 300 by 200 gives a side of 192 at
    // 54, 4.
    const int side = std::min(parent->Width(), parent->Height()) - 8;
    image->SetBounds((parent->Width() - side) / 2, (parent->Height() - side) / 2, side, side);
  }
}

void TdlgMonitor::tbSliderClick(TObject*)
{
  ShowSliderSettings();
}

void TdlgMonitor::ShowSliderSettings()
{
  IWindowFactory* windows = MainWindow ? MainWindow->WindowFactory() : nullptr;
  // A factory implies a main window, so the calls below use MainWindow without testing it again.
  if (!windows)
    return;
  std::unique_ptr<IItemFilter> dialog = windows->NewItemFilter(this);
  dialog->SetMode(24);
  dialog->HideSliderNextTime();
  // Sliding is switched off before the dialog opens and stays off unless it is confirmed.
  MainWindow->SetSlideIn(false);
  if (dialog->ShowModal() != mrOk)
    return;
  MainWindow->SetSlideIn(true);
  MainWindow->SetSlideInKind(dialog->SliderType(), dialog->SliderDir(), dialog->SliderTempo());
  SetTempoButton(4);
}

void TdlgMonitor::SetGameFontSize(int Size)
{
  // Kept even when no sprites exist yet; the rest only updates those already on the board.
  ShootingSize = Size;
  if ((MonitorMode >= 32 && MonitorMode <= 34) || MonitorMode == 36) {
    if (!ShootingTargets)
      return;
    for (int i = 0; i < ShootingTargets->Count(); ++i) {
      // The list holds untyped pointers, so this unchecked cast relies on every entry being a
      // TMovingImage.
      auto* sprite = static_cast<TMovingImage*>(ShootingTargets->Items(i));
      sprite->SetTextFontSize(Size);
      // Set again, so that it is drawn at the new size.
      sprite->SetCaption(AnsiString(sprite->Caption()));
    }
  } else if (MonitorMode == 35 && BalloonBoard) {
    for (TMovingImage* sprite : BalloonBoard->Sprites) {
      sprite->SetTextFontSize(Size);
      sprite->SetCaption(AnsiString(sprite->Caption()));
    }
  }
}
