// TdlgMonitor: arrangements, the operation bar, assist modes and pop-up bars, hover groups, the
// main text's width and the view settings kept while an exercise borrows them.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/LightDictate.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/pictures/ImageField.h"
#include "foundation/pictures/ImageWithBackG.h"
#include "foundation/system/MySysUtilsWindows.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/Font.h"
#include "platform/sys/Application.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"

#include <algorithm>
#include <climits>

namespace {

// The left margin of the main text at its narrowest: the text then fills the width.
constexpr int kMinMargin = 8;

// How far beyond the window's edge a bar is put to come after every other bar of its side.
constexpr int kBarBeyondEdge = 10000;

void ShowControl(TControl* c, bool visible)
{
  if (c)
    c->SetVisible(visible);
}

}  // namespace

// An open hover group reaches to its last shown button; a closed one folds back to its label.
void FitGroup(TPanel* group, TControl* label, bool open)
{
  if (!group || !label)
    return;
  int right = label->Left() + label->Width() + 4;
  if (open)
    for (int i = 0; i < group->ControlCount(); ++i) {
      TControl* c = group->Controls(i);
      if (c->Visible())
        right = std::max(right, c->Left() + c->Width() + 2);
    }
  group->SetWidth(right);
}

// ---- arrangements and the operation bar

void TdlgMonitor::SetArrangement(int SubAlign, int ImageAlign)
{
  // The sub text takes its side first; the picture then goes to its own, which may be the same.
  SetSubTextAlign(SubAlign);
  SetImageAlign(ImageAlign);
}

void TdlgMonitor::ComputePlacementRects(const TRect& Area)
{
  const int width = Area.Width(), height = Area.Height();
  const int half = std::max(height / 2, MinHeight() > 0 ? MinHeight() : 480);
  const int whole[4] = {Area.Left, Area.Top, width, height};
  const int upper[4] = {Area.Left, Area.Top, width, half};
  // The lower half ends where the work area ends, whatever the task bar takes at the top.
  const int lower[4] = {Area.Left, Area.Top + height - half, width, half};
  for (int j = 0; j < 4; ++j) {
    WorkArea[j] = PlaceRects[0][j] = whole[j];
    UpperHalf[j] = PlaceRects[1][j] = upper[j];
    LowerHalf[j] = PlaceRects[2][j] = lower[j];
  }
}

void TdlgMonitor::SetOperationBarTop(bool Top)
{
  if (Top == OperationBarTop)
    return;
  OperationBarTop = Top;
  if (MainWindow)
    MainWindow->SetOperationBarAtTop(Top);
  if (pnTelop && pnTelop->Align() == alNone)
    return;
  // Aligned bars keep the order of their places: switched to the other side they keep their
  // order, and the title bar stays above all.
  const TAlign side = Top ? alTop : alBottom;
  for (TControl* c : {static_cast<TControl*>(pnFunctionKey), static_cast<TControl*>(pnBtnMonitor),
                      static_cast<TControl*>(pnBtnMonitorOp)})
    if (c)
      c->SetAlign(side);
  if (Top) {
    if (pnTelop)
      pnTelop->SetAlign(side);
    if (pnBtnDictate)
      pnBtnDictate->SetAlign(side);
  } else {
    if (pnBtnDictate)
      pnBtnDictate->SetAlign(side);
    if (pnTelop)
      pnTelop->SetAlign(side);
  }
}

void TdlgMonitor::KeepBarOrder()
{
  if (!pnTelop || pnTelop->Align() == alNone)
    return;
  // An aligned bar takes its place among the others by where it stood: one hidden for a while
  // comes back at the place it had then, which the bars shown meanwhile have taken. From the
  // edge inwards (the order SetOperationBarTop gives), each is sent past all the bars already
  // placed.
  const TAlign side = OperationBarTop ? alTop : alBottom;
  TControl* const order[] = {pnFunctionKey, pnBtnMonitor, OperationBarTop ? pnTelop : pnBtnDictate,
                             OperationBarTop ? pnBtnDictate : pnTelop};
  for (TControl* c : order)
    if (c && c->Visible() && c->Align() == side && c->Parent() == pnBase)
      c->SetTop(side == alTop ? pnBase->ClientHeight() + kBarBeyondEdge
                              : -kBarBeyondEdge - c->Height());
}

void TdlgMonitor::acOperationBarTopExecute(TObject*)
{
  SetOperationBarTop(!OperationBarTop);
}

void TdlgMonitor::SetOperationBar(int Mode)
{
  OperationBarMode = Mode;
  const TAlign side = OperationBarTop ? alTop : alBottom;
  if (pnTelop) {
    pnTelop->SetAlign(Mode == 2 ? alNone : side);
    pnTelop->SetVisible(Mode != 2);
    // Free of the edges, the line stands centred at half the window's height.
    if (Mode == 2)
      pnTelop->SetBounds((ClientWidth() - pnTelop->Width()) / 2, ClientHeight() / 2,
                         pnTelop->Width(), pnTelop->Height());
  }
  pnBtnMonitor->SetAlign(side);
  pnBtnMonitor->SetVisible(Mode == 0);
  pnFunctionKey->SetAlign(side);
  pnFunctionKey->SetVisible(Mode == 0);
  pnTitleBar->SetVisible(Mode != 2);
  if (Mode != 2)
    SetOperationBarTop(OperationBarTop);
  const int usingMode = MainWindow ? MainWindow->CurrentUsingMode() : 1;
  if (sbShowOperationBar) {
    // At the page's bottom right, above the guidance line when that runs along the bottom, so
    // that it covers none of the line's buttons.
    int bottom = pnBase->ClientHeight() - 4;
    if (pnTelop && pnTelop->Visible() && pnTelop->Align() == alBottom)
      bottom = pnTelop->Top() - 2;
    sbShowOperationBar->SetTop(bottom - sbShowOperationBar->Height());
    sbShowOperationBar->SetVisible(Mode != 0 && (usingMode == 0 || usingMode == 1));
    sbShowOperationBar->BringToFront();
  }
}

// The called-back bar floating at its side of the page, whole inside it: placed as it comes up,
// and again when the window takes another size while it floats.
void PlaceFloatingOperationBar(TdlgMonitor& m)
{
  TPanel* bar = m.pnBtnMonitor;
  TWinControl* parent = bar->Parent();
  const int width = parent ? parent->ClientWidth() : m.ClientWidth();
  const int height = parent ? parent->ClientHeight() : m.ClientHeight();
  // Hidden, the bar kept the width it had when last shown, which the window may have changed
  // since: it takes the page's width first, and lays its rows (and its height) for it.
  bar->SetWidth(width);
  int top = height - bar->Height();
  if (m.OperationBarTop) {
    // Under the function keys' top edge. The keys' bar, hidden with it, keeps the place it had
    // when last shown, at the bottom too: hidden, its place at the top is under the title bar.
    TPanel* title = m.pnTitleBar;
    int keys = title && title->Visible() ? title->Top() + title->Height() : 0;
    if (m.pnFunctionKey->Visible())
      keys = m.pnFunctionKey->Top();
    top = keys + 2;
  }
  top = std::max(0, std::min(top, height - bar->Height()));
  bar->SetBounds((width - bar->Width()) / 2, top, bar->Width(), bar->Height());
}

void TdlgMonitor::sbShowOperationBarMouseMove(TObject*, TShiftState, int, int)
{
  const int mode = MainWindow ? MainWindow->OperationBarMode() : OperationBarMode;
  if (mode != 1 && mode != 2)
    return;
  // The hidden bar comes up over the window's edge, floating, until the mouse leaves it.
  pnBtnMonitor->SetAlign(alNone);
  PlaceFloatingOperationBar(*this);
  pnBtnMonitor->SetVisible(true);
  pnBtnMonitor->BringToFront();
}

void TdlgMonitor::pnMonitorResize(TObject*)
{
  WindowRect[0] = Left();
  WindowRect[1] = Top();
  WindowRect[2] = Width();
  WindowRect[3] = Height();
  UpdateGridColumns();
  // A pop-up bar that is up stays whole in the panel when the window is made smaller under it;
  // moved no further than that, it stays where it came up or where it was dragged.
  auto keepInside = [this](TCoolBar* bar, bool up) {
    if (!bar || !up)
      return;
    const int left = std::max(0, std::min(bar->Left(), pnMonitor->ClientWidth() - bar->Width()));
    const int top = std::max(0, std::min(bar->Top(), pnMonitor->ClientHeight() - bar->Height()));
    bar->SetBounds(left, top, bar->Width(), bar->Height());
  };
  keepInside(cbKey, MouseKeyBarUp);
  keepInside(cbImageBoard, ImageBoardBarUp);
  keepInside(cbTextBoard, TextBoardBarUp);
  // The text board's switch keeps to the left end of its bar's row.
  if (TextBoardBarUp && cbTextBoardOn)
    cbTextBoardOn->SetTop(cbTextBoard->Top());
}

// ---- assist modes

void TdlgMonitor::SetAssistMode(bool& Flag, bool On, TAction* Action, TSpeedButton* Button,
                                int Cursor)
{
  Flag = On;
  if (Action)
    Action->SetChecked(On);
  if (Button) {
    Button->SetDown(On);
    Button->Font()->SetColor(On ? clRed : clGray);
  }
  Screen->SetCursor(On ? Cursor : crDefault);
}

void TdlgMonitor::SetSwapMouseButtons(bool On)
{
  SetAssistMode(SwapMouseButtons, On, acMouseChangeLR, sbMouseChangeLR, 14);
}

void TdlgMonitor::SetClickAsDoubleClick(bool On)
{
  SetAssistMode(ClickAsDoubleClick, On, acMouseDoubleClick, sbMouseDoubleClick, 13);
}

void TdlgMonitor::SetPinpointPlay(bool On)
{
  SetAssistMode(PinpointPlay, On, acMousePlayOnce, sbMousePlayOnce, 12);
}

void TdlgMonitor::SetLatch(bool& Flag, WORD Key, bool On, TAction* Action, TSpeedButton* Button)
{
  Flag = On;
  if (Action)
    Action->SetChecked(On);
  if (Button) {
    Button->SetDown(On);
    Button->Font()->SetColor(On ? clRed : clGray);
  }
  // Held inside the program only: the keyboard of the system never sees it.
  SetModifierLatch(Key, On);
}

void TdlgMonitor::SetStickyShift(bool On)
{
  SetLatch(StickyShift, VK_SHIFT, On, acKeyShift, sbKeyShift);
}

void TdlgMonitor::SetStickyCtrl(bool On)
{
  SetLatch(StickyCtrl, VK_CONTROL, On, acKeyCtrl, sbKeyCtrl);
}

int TdlgMonitor::MouseModeTarget(const TMessageReceiver* Window) const
{
  for (auto* c = dynamic_cast<const TControl*>(Window); c; c = c->Parent()) {
    if (c == MainEdit || c == SubEdit)
      return 1;
    if (c == static_cast<const void*>(WritingBoard) || c == static_cast<const void*>(PictureField))
      return 2;
    if (c == this)
      return 0;
  }
  return 0;
}

// ---- pop-up bars and hover labels

void TdlgMonitor::PlaceAssistBar(TCoolBar* Bar, TControl* Label)
{
  // Over the telop, at the label's left, in the monitor panel's own coordinates.
  TControl* below = pnTelop && pnTelop->Visible() ? static_cast<TControl*>(pnTelop)
                                                  : static_cast<TControl*>(pnBtnMonitor);
  const TPoint belowTop = pnMonitor->ScreenToClient(below->ClientToScreen(TPoint(0, 0)));
  const TPoint labelAt = pnMonitor->ScreenToClient(Label->ClientToScreen(TPoint(0, 0)));
  const int top = std::min(std::max(0, belowTop.y - Bar->Height() + 4),
                           std::max(0, pnMonitor->ClientHeight() - Bar->Height()));
  const int left = std::max(0, std::min(labelAt.x, pnMonitor->ClientWidth() - Bar->Width()));
  Bar->SetBounds(left, top, Bar->Width(), Bar->Height());
}

void TdlgMonitor::PopUpAssistBar(TCoolBar* Bar, TLabel* Label, bool& Up, bool On)
{
  if (On == Up)
    return;
  Up = On;
  if (On) {
    PlaceAssistBar(Bar, Label);
    Bar->SetVisible(true);
    Bar->BringToFront();
  } else {
    Bar->SetVisible(false);
    Bar->SendToBack();
    if (Visible())
      Application->ProcessMessages();
  }
}

void TdlgMonitor::PopUpMouseKeyBar(bool On)
{
  PopUpAssistBar(cbKey, lbKeyBar, MouseKeyBarUp, On);
}

void TdlgMonitor::PopUpTextBoardBar(bool On)
{
  const bool wasUp = TextBoardBarUp;
  PopUpAssistBar(cbTextBoard, lbTextBoard, TextBoardBarUp, On);
  // The switch of the text board sits at the left end of the bar's row.
  if (On && !wasUp)
    cbTextBoardOn->SetBounds(0, cbTextBoard->Top(), cbTextBoardOn->Width(),
                             cbTextBoardOn->Height());
}

void TdlgMonitor::PopUpImageBoardBar(bool On)
{
  PopUpAssistBar(cbImageBoard, lbImageBoard, ImageBoardBarUp, On);
}

void TdlgMonitor::ShowMouseKeyLabel(bool On)
{
  MouseKeyLabelOn = On;
  ShowControl(lbKeyBar, On);
  ShowControl(bvKeyBar, On);
}

void TdlgMonitor::ShowTextBoardLabel(bool On)
{
  TextBoardLabelOn = On;
  ShowControl(lbTextBoard, On);
  ShowControl(bvTextBoard, On);
}

void TdlgMonitor::ShowImageBoardLabel(bool On)
{
  ImageBoardLabelOn = On;
  ShowControl(lbImageBoard, On);
  ShowControl(bvImageBoard, On);
}

void TdlgMonitor::cbKeyMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y)
{
  if (Button == mbLeft)
    cbKey->StartMoveDrag(X, Y);
}

// ---- hover groups

void TdlgMonitor::ShowTrackButtons(bool Value)
{
  if (Value == TrackButtonsOpen || (Value && acPlayThisTrack && !acPlayThisTrack->Enabled()))
    return;
  TrackButtonsOpen = Value;
  // Only what can be used now is offered.
  for (TAction* a : {acPlayThisTrack, acPlayPreTrack, acPlayNextTrack})
    if (a)
      a->SetVisible(Value && a->Enabled());
  ShowControl(sbPlayVTrackList, Value && sbPlayVTrackList && sbPlayVTrackList->Enabled());
  FitGroup(pnTrackGroup, lbPlayThisTrack, Value);
  if (pnTrackGroup && Value)
    pnTrackGroup->BringToFront();
}

void TdlgMonitor::ShowPageButtons(bool On)
{
  if (On == PageButtonsShown)
    return;
  PageButtonsShown = On;
  for (TAction* a : {acPlayThisPage, acPlayPrevPage, acPlayNextPage})
    if (a)
      a->SetVisible(On);
  ShowControl(sbPlayPageList, On);
  FitGroup(pnPageGroup, lbPlayThisPage, On);
  if (pnPageGroup && On)
    pnPageGroup->BringToFront();
}

void TdlgMonitor::ShowTempoButtons(bool On)
{
  if (On == TempoButtonsShown)
    return;
  TempoButtonsShown = On;
  for (TSpeedButton* b : {sbPIPause, sbPIVariable, sbPISlow, sbPINormal, sbPIRapid, sb3Beats})
    ShowControl(b, On);
  const bool offOffered = On && (MonitorMode == moMonitor || MonitorMode == moGridLists) &&
                          MainWindow && MainWindow->HasVirtualTracks() &&
                          !MainWindow->IsBackMusicOn();
  ShowControl(sbPIOff, offOffered);
  ShowControl(lbTempoWPM, !On);
  FitGroup(pnTempoGroup, lbTempo, On);
  if (pnTempoGroup && On)
    pnTempoGroup->BringToFront();
}

void TdlgMonitor::ShowPlayOptions(bool On)
{
  if (On == PlayOptionsShown)
    return;
  PlayOptionsShown = On;
  for (TControl* c : {static_cast<TControl*>(pnPlayInterval),
                      static_cast<TControl*>(lbPlayInterval2), static_cast<TControl*>(lbContCnt),
                      static_cast<TControl*>(pnContCnt), static_cast<TControl*>(pnContCnter),
                      static_cast<TControl*>(lbContCnt2), static_cast<TControl*>(bvContCnt)})
    ShowControl(c, On);
  // The group's panel opens over its neighbours and folds back to its label.
  if (pnOptionGroup && lbPlayInterval) {
    int right = lbPlayInterval->Left() + lbPlayInterval->Width() + 4;
    if (On)
      for (int i = 0; i < pnOptionGroup->ControlCount(); ++i) {
        TControl* c = pnOptionGroup->Controls(i);
        if (c->Visible())
          right = std::max(right, c->Left() + c->Width() + 4);
      }
    pnOptionGroup->SetWidth(right);
    if (On)
      pnOptionGroup->BringToFront();
  }
  if (MainWindow)
    MainWindow->UpdatePlayOptionsLabel();
}

// ---- the window's frame

int TdlgMonitor::FrameSideAt(int X, int Y, int Width, int Height)
{
  const bool top = Y <= 6, bottom = Y > Height - 7, left = X <= 6, right = X > Width - 7;
  if (top && left)
    return WMSZ_TOPLEFT;
  if (top && right)
    return WMSZ_TOPRIGHT;
  if (bottom && left)
    return WMSZ_BOTTOMLEFT;
  if (bottom && right)
    return WMSZ_BOTTOMRIGHT;
  if (top)
    return WMSZ_TOP;
  if (bottom)
    return WMSZ_BOTTOM;
  if (left)
    return WMSZ_LEFT;
  if (right)
    return WMSZ_RIGHT;
  return 0;
}

TCursor TdlgMonitor::FrameCursor(int Side)
{
  switch (Side) {
  case WMSZ_TOPLEFT:
  case WMSZ_BOTTOMRIGHT:
    return crSizeNWSE;
  case WMSZ_TOPRIGHT:
  case WMSZ_BOTTOMLEFT:
    return crSizeNESW;
  case WMSZ_TOP:
  case WMSZ_BOTTOM:
    return crSizeNS;
  case WMSZ_LEFT:
  case WMSZ_RIGHT:
    return crSizeWE;
  default:
    return crDefault;
  }
}

void TdlgMonitor::pnBaseMouseMove(TObject*, TShiftState, int X, int Y)
{
  pnBase->SetCursor(FrameCursor(FrameSideAt(X, Y, pnBase->Width(), pnBase->Height())));
}

void TdlgMonitor::pnBaseMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y)
{
  if (Button != mbLeft)
    return;
  const int side = FrameSideAt(X, Y, pnBase->Width(), pnBase->Height());
  if (side == 0)
    return;
  if (side == WMSZ_LEFT)
    pnBase->SetCursor(crSizeWE);
  StartSystemResize(side);
}

void TdlgMonitor::acWindDemoStyleExecute(TObject*)
{
  SetWindowBounds(0, 0, 884, 660);
  SetWindowState(wsNormal);
  Repaint();
}

void TdlgMonitor::acMonitorDispTypeExecute(TObject*)
{
  if (MainWindow)
    MainWindow->SetMonitorDisplayType((MainWindow->MonitorStyleValue() + 1) % 3);
}

void TdlgMonitor::miMaintextIndentClick(TObject* Sender)
{
  auto* item = dynamic_cast<TComponent*>(Sender);
  if (item && MainWindow)
    MainWindow->SetTextIndent(item->Tag());
}

void TdlgMonitor::SetMainEditCursorMode(int Mode)
{
  MainEditCursorMode = Mode;
  MainEdit->SetCursor(Mode == 1 || Mode == 2 ? crHandPoint : crDefault);
}

// ---- the main text's width

void TdlgMonitor::pnMainBaseResize(TObject*)
{
  const int width = MainWindow ? MainWindow->MainTextWidthValue() : INT_MAX;
  if (width == INT_MAX) {
    pnMainLeft->SetWidth(kMinMargin);
  } else {
    // Centres a main text of that many pixels.
    const int margin = (pnMainBase->ClientWidth() - width - spMainBase->Width()) / 2;
    pnMainLeft->SetWidth(std::max(margin, 1));
  }
}

void TdlgMonitor::pnMainLeftResize(TObject*)
{
  // Told while the panel changes size, before its picture and the text are laid out again: the
  // widths come from the panel itself.
  const int margin = pnMainLeft->Width();
  RightMargin->SetWidth(margin);
  spMainBase->SetLeft(margin + 1);
  const int editor = pnMainBase->ClientWidth() - 2 * margin - spMainBase->Width();
  // Only a change is told: the margins follow every resize of the window.
  const int width = margin <= kMinMargin ? INT_MAX : editor;
  if (MainWindow && width != MainWindow->MainTextWidthValue())
    MainWindow->SetMainTextWidth(width);
}

void TdlgMonitor::LayoutMainText()
{
  pnMainBaseResize(pnMainBase);
}

// ---- the view settings an exercise borrows

void TdlgMonitor::KeepViewState()
{
  if (!MainWindow)
    return;
  KeptView.kept = true;
  KeptView.caret = MainWindow->IsCaretOn();
  KeptView.underline = MainWindow->IsUnderlineOn();
  KeptView.panes = MainWindow->CurrentTextPanes();
  KeptView.picture = MainWindow->IsImageShowOn();
  KeptView.fontSizeIndex = MainWindow->FontSizeChoice(false);
  KeptView.interval = MainWindow->PlayIntervalValue();
  KeptView.menu = MainEdit->PopupMenu();
}

void TdlgMonitor::SaveViewState()
{
  ViewSaved = true;
  KeepViewState();
}

void TdlgMonitor::RestoreViewState()
{
  ViewSaved = false;
  if (!KeptView.kept || !MainWindow)
    return;
  MainWindow->SetCaret(KeptView.caret);
  MainWindow->SetUnderline(KeptView.underline);
  MainWindow->SetTextPanes(KeptView.panes);
  MainWindow->SetImageShow(KeptView.picture);
  MainWindow->SetMainFontSizeIndex(KeptView.fontSizeIndex);
  MainWindow->SetPlayInterval(KeptView.interval);
  MainEdit->SetPopupMenu(KeptView.menu);
}

// ---- the mouse wheel

void TdlgMonitor::RouteMouseWheel(bool Down, const TPoint& Screen)
{
  auto under = [&Screen](TControl* c) {
    if (!c || !c->Visible())
      return false;
    for (TControl* p = c; p; p = p->Parent())
      if (!p->Visible())
        return false;
    const TPoint at = c->ScreenToClient(Screen);
    return at.x >= 0 && at.y >= 0 && at.x < c->Width() && at.y < c->Height();
  };
  const int step = Down ? 1 : -1;
  if (under(MainEdit)) {
    MainEdit->LineScroll(step);
    MainEdit->UpdateUnderLinesIfShown();
  }
  if (under(SubEdit))
    SubEdit->LineScroll(step);
  if (under(sboxKarutatori)) {
    const int font = std::abs(sboxKarutatori->Font()->Height());
    TControlScrollBar* bar = sboxKarutatori->VertScrollBar();
    bar->SetPosition(bar->Position() + step * std::max(font, 1));
  }
  if (under(PictureField) && PictureField->Parent() && PictureField->Parent()->Visible()) {
    bool handled = true;
    if (Down)
      PictureField->MouseWheelZoomIn(this, TShiftState(), handled, Screen);
    else
      PictureField->MouseWheelZoomOut(this, TShiftState(), handled, Screen);
  }
}

void TdlgMonitor::FormMouseWheelDown(TObject*, TShiftState, bool& Handled)
{
  RouteMouseWheel(true, WheelPoint);
  Handled = true;
}

void TdlgMonitor::FormMouseWheelUp(TObject*, TShiftState, bool& Handled)
{
  RouteMouseWheel(false, WheelPoint);
  Handled = true;
}
