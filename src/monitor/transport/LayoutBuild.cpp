// TdlgMonitor: the layout's controls and actions, the window's own title bar and frame, and what
// the main window's hook and display settings ask of them.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/LightDictate.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/pictures/ExtraBoard.h"
#include "foundation/pictures/ImageField.h"
#include "foundation/pictures/ImageWithBackG.h"
#include "foundation/system/MySysUtilsWindows.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Picture.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/program/PlayFDemo.h"

#include <algorithm>

namespace {

// A point more than 20 pixels outside the control (the widened rectangle not reaching past the
// parent's left and top).
bool AwayFrom(const TControl* c, const TPoint& screen)
{
  if (!c || !c->Parent())
    return false;
  TRect r = c->BoundsRect();
  r.Left = std::max(0, r.Left - 20);
  r.Top = std::max(0, r.Top - 20);
  r.Right += 20;
  r.Bottom += 20;
  const TPoint p = c->Parent()->ScreenToClient(screen);
  return p.x < r.Left || p.x >= r.Right || p.y < r.Top || p.y >= r.Bottom;
}

bool Inside(const TControl* c, const TPoint& screen)
{
  if (!c)
    return false;
  const TPoint p = c->ScreenToClient(screen);
  return p.x >= 0 && p.y >= 0 && p.x < c->Width() && p.y < c->Height();
}

}  // namespace

void TdlgMonitor::BuildLayout()
{
  SetMinSize(640, 480);
  BuildLayoutActions();
  BuildTitleBarChrome();
  BuildHoverLabels();
  BuildLayoutMenus();

  // The frame: the base panel shows a thin edge around the pages, where the mouse sizes the
  // window.
  pnBase->SetBorderWidth(3);
  pnBase->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
    pnBaseMouseMove(s, sh, x, y);
  };
  pnBase->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    pnBaseMouseDown(s, b, sh, x, y);
  };
  pnMonitor->OnResize = [this](TObject* s) { pnMonitorResize(s); };
  pnMainBase->OnResize = [this](TObject* s) { pnMainBaseResize(s); };
  pnMainLeft->OnResize = [this](TObject* s) { pnMainLeftResize(s); };
  spMainBase->OnMoved = [this](TObject* s) { pnMainLeftResize(s); };
  OnMouseWheelDown = [this](TObject* s, TShiftState sh, const TPoint& at, bool& handled) {
    WheelPoint = at;
    FormMouseWheelDown(s, sh, handled);
  };
  OnMouseWheelUp = [this](TObject* s, TShiftState sh, const TPoint& at, bool& handled) {
    WheelPoint = at;
    FormMouseWheelUp(s, sh, handled);
  };

  // The bars are laid out at the bottom when the window is built; they belong at the top.
  OperationBarTop = false;
  SetOperationBarTop(true);

  // The sticky keys' buttons come up again when the program lets go of a latch by itself.
  LatchListener = AddModifierLatchListener([this](WORD vk, bool on) {
    if (on)
      return;
    if (vk == VK_SHIFT && StickyShift)
      SetStickyShift(false);
    if (vk == VK_CONTROL && StickyCtrl)
      SetStickyCtrl(false);
  });
}

void TdlgMonitor::BuildLayoutActions()
{
  auto action = [this](TAction*& field, const char* name, const char* caption, TShortCut key,
                       TNotifyEvent handler) {
    field = NewAction(ActionList1, name, caption, key, -1, std::move(handler));
  };
  auto run = [this](void (TdlgMonitor::*handler)(TObject*)) {
    return TNotifyEvent([this, handler](TObject* s) { (this->*handler)(s); });
  };
  action(acOperationBarTop, "acOperationBarTop", "操作バー上⇔下",
         ShortCut(VK_F6, TShiftState() << ssCtrl), run(&TdlgMonitor::acOperationBarTopExecute));
  action(acMouseChangeLR, "acMouseChangeLR", "左右", 0,
         [this](TObject*) { SetSwapMouseButtons(!SwapMouseButtons); });
  acMouseChangeLR->SetHint("次のクリックを右クリックにする");
  action(acMouseDoubleClick, "acMouseDoubleClick", "ダブル", 0,
         [this](TObject*) { SetClickAsDoubleClick(!ClickAsDoubleClick); });
  acMouseDoubleClick->SetHint("次のクリックをダブルクリックにする");
  action(acMousePlayOnce, "acMousePlayOnce", "ピンポイント再生", 0,
         [this](TObject*) { SetPinpointPlay(!PinpointPlay); });
  action(acKeyShift, "acKeyShift", "Shift", 0, [this](TObject*) { SetStickyShift(!StickyShift); });
  acKeyShift->SetHint("シフトキーを押したままにする");
  action(acKeyCtrl, "acKeyCtrl", "Ctrl", 0, [this](TObject*) { SetStickyCtrl(!StickyCtrl); });
  acKeyCtrl->SetHint("コントロールキーを押したままにする");
  action(acWindDemoStyle, "acWindDemoStyle", "使い方デモ用のスタイルにする",
         ShortCut(VK_F12, TShiftState() << ssShift << ssCtrl),
         run(&TdlgMonitor::acWindDemoStyleExecute));
  action(acMonitorDispType, "acMonitorDispType", "画面の表示タイプ切り替え",
         ShortCut(VK_F3, TShiftState() << ssCtrl), run(&TdlgMonitor::acMonitorDispTypeExecute));

  // The eight arrangements: the sub text's side, then the picture's.
  const struct {
    TAction** field;
    const char* name;
    const char* caption;
    int sub, image;
  } arrangements[] = {
      {&acWinDR, "acWinDR", "英文上、画像右", 2, 4}, {&acWinUR, "acWinUR", "英文下、画像右", 1, 4},
      {&acWinDL, "acWinDL", "英文上、画像左", 2, 3}, {&acWinUL, "acWinUL", "英文下、画像左", 1, 3},
      {&acWinDU, "acWinDU", "英文中、画像上", 2, 1}, {&acWinUD, "acWinUD", "英文中、画像下", 1, 2},
      {&acWinUU, "acWinUU", "英文下、画像上", 1, 1}, {&acWinDD, "acWinDD", "英文上、画像下", 2, 2}};
  for (const auto& a : arrangements) {
    const int sub = a.sub, image = a.image;
    action(*a.field, a.name, a.caption, 0,
           [this, sub, image](TObject*) { SetArrangement(sub, image); });
  }
}

void TdlgMonitor::BuildTitleBarChrome()
{
  // Behind the caption: the active picture and its grey twin, which goes to the front while the
  // program is not the active one.
  imTitleBarGray = NewControl<TImage>(this, pnTitleBar, "imTitleBarGray", 0, 0, 803, 22);
  imTitleBarGray->SetAlign(alClient);
  imTitleBar = NewControl<TImage>(this, pnTitleBar, "imTitleBar", 0, 0, 803, 22);
  imTitleBar->SetAlign(alClient);
  imTitleBarGray->SendToBack();
  imTitleBar->SendToBack();
  pnTitleBar->SetColor(clNavy);
  lbTitleBar->Font()->SetColor(clWhite);
  lbTitleBar->SetTransparent(true);
  auto drag = [this](TObject*, TMouseButton b, TShiftState, int, int) {
    // A shop's demonstration keeps the window where it is; its frame still sizes it.
    if (b == mbLeft && !StoreDemoOn)
      StartSystemMove();
  };
  for (TControl* c : {static_cast<TControl*>(imTitleBar), static_cast<TControl*>(imTitleBarGray),
                      static_cast<TControl*>(lbTitleBar)})
    c->OnMouseDown = drag;
  imTitleBarLeft->OnMouseDown = [this](TObject*, TMouseButton b, TShiftState, int, int) {
    if (b == mbLeft)
      StartSystemResize(WMSZ_TOPLEFT);
  };
  imTitleBarLeft->SetCursor(crSizeNWSE);

  // Right end of the bar: tools, minimise, maximise, close and the size grip.
  const int w = pnTitleBar->Width();
  imSizeGrip = NewControl<TImage>(this, pnTitleBar, "imSizeGrip", w - 14, 0, 14, 22);
  imSizeGrip->SetAnchors(TAnchors() << akTop << akRight);
  imSizeGrip->SetCursor(crSizeNESW);
  imSizeGrip->OnMouseDown = [this](TObject*, TMouseButton b, TShiftState, int, int) {
    if (b == mbLeft)
      StartSystemResize(WMSZ_TOPRIGHT);
  };
  {
    // The grip's diagonal strokes.
    TBitmap* grip = imSizeGrip->Picture()->Bitmap();
    grip->SetSize(14, 22);
    TCanvas* canvas = grip->Canvas();
    canvas->Brush()->SetColor(clNavy);
    canvas->FillRect(TRect(0, 0, 14, 22));
    canvas->Pen()->SetColor(clSilver);
    for (int i = 0; i < 3; ++i) {
      canvas->MoveTo(3 + 4 * i, 4);
      canvas->LineTo(13, 14 - 4 * i);
    }
  }
  sbClose->SetLeft(w - 14 - 62);
  sbClose->SetHint("閉じる(エスケープキー)");
  sbWindMax =
      NewControl<TSpeedButton>(this, pnTitleBar, "sbWindMax", sbClose->Left() - 24, 1, 22, 20);
  sbWindMax->SetAnchors(TAnchors() << akTop << akRight);
  sbWindMax->SetCaption("□");
  sbWindMax->SetHint("窓：最大化(Ctrl+F9)");
  sbWindMax->OnClick = [this](TObject*) { acWindMax->Execute(); };
  sbMinimize =
      NewControl<TSpeedButton>(this, pnTitleBar, "sbMinimize", sbWindMax->Left() - 24, 1, 22, 20);
  sbMinimize->SetAnchors(TAnchors() << akTop << akRight);
  sbMinimize->SetCaption("＿");
  sbMinimize->SetHint("最小化");
  sbMinimize->OnClick = [this](TObject*) { SetWindowState(wsMinimized); };
  sbShowOption->SetLeft(sbMinimize->Left() - 4 - sbShowOption->Width());
}

// A hover group's width for its label and, open, its shown buttons (the transport's layout).
void FitGroup(TPanel* group, TControl* label, bool open);
// The called-back operation bar at its side of the page (the transport's layout).
void PlaceFloatingOperationBar(TdlgMonitor& m);

namespace {

// The operation bar's rows hold their controls side by side from a width of this much on.
constexpr int kOperationRowsWidth = 790;
constexpr int kOperationRowHeight = 30;

// A narrower operation bar (the window at its least size) keeps every control whole in a row of
// its own between its two: the pane switches, the play counter, the reading speed, the pop-up
// bars' labels and the volumes, which stand at the first row's right end, move to its left; the
// training menu and the title buttons, at the transport row's right end, move to its right.
// Wide again, each goes back where it was.
void FitOperationBarRows(TdlgMonitor& m)
{
  TPanel* bar = m.pnBtnMonitor;
  TPanel* transport = m.pnPlayButtons;
  if (!bar || !transport || !m.sbShowMain)
    return;
  const int width = bar->ClientWidth();
  const bool narrow = width < kOperationRowsWidth;
  // The transport row's right end keeps its distance from the bar's right edge in either row,
  // placed from the bar's width at every change of it (the row below may not have followed yet).
  const struct {
    TControl* control;
    int right;
  } titleEnd[] = {{m.sbJumpToLinkPage, 250}, {m.sbTitleMemoOpen, 200}, {m.sbTitlePlay, 154},
                  {m.sbAutoPlayTitle, 96},   {m.tbTitleRepeat, 74},    {m.sbShowChange, 250}};
  TWinControl* row = narrow ? static_cast<TWinControl*>(bar) : transport;
  const int top = narrow ? kOperationRowHeight + 2 : 2;
  for (const auto& t : titleEnd)
    if (t.control) {
      if (t.control->Parent() != row)
        t.control->SetParent(row);
      t.control->SetAnchors(TAnchors() << akLeft << akTop);
      t.control->SetBounds(width - t.right, top, t.control->Width(), t.control->Height());
    }
  // The training menu stands left of the title buttons in the middle row; the transport row is
  // wide enough for it at its own place.
  if (m.sbMenu) {
    if (m.sbMenu->Parent() != row)
      m.sbMenu->SetParent(row);
    m.sbMenu->SetBounds(narrow ? width - 250 - 4 - m.sbMenu->Width() : 560, top,
                        m.sbMenu->Width(), m.sbMenu->Height());
  }
  const bool isNarrow = m.sbShowMain->Top() >= kOperationRowHeight;
  if (narrow == isNarrow)
    return;
  // The first row's right end, as it was built: the first pane switch is its left edge.
  const int dx = narrow ? 4 - m.sbShowMain->Left() : 524 - m.sbShowMain->Left();
  const int dy = narrow ? kOperationRowHeight : -kOperationRowHeight;
  TControl* const rowEnd[] = {m.sbShowMain,     m.sbShowSub,    m.sbShowImage, m.sbMaskString,
                              m.sbMaskNegative, m.lbMonitor,    m.lbTempoWPM,  m.lbKeyBar,
                              m.lbTextBoard,    m.lbImageBoard, m.bvKeyBar,    m.bvTextBoard,
                              m.bvImageBoard,   m.tbVolume,     m.tbWaveVolume};
  // Moved first: the bar's own change of height asks for this again, and finds it done.
  for (TControl* c : rowEnd)
    if (c && c->Parent() == bar)
      c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
  // At the bottom it grows and shrinks at its top edge: the window's alignment that changed its
  // width has placed its top already, and lays it no second time.
  const int grow = narrow ? kOperationRowHeight : -kOperationRowHeight;
  const int barTop = bar->Align() == alBottom ? bar->Top() - grow : bar->Top();
  bar->SetBounds(bar->Left(), barTop, bar->Width(), bar->Height() + grow);
}

}  // namespace

void TdlgMonitor::BuildHoverLabels()
{
  auto label = [this](TLabel*& field, TWinControl* parent, const char* name, const char* caption,
                      int left, int top) {
    field = NewControl<TLabel>(this, parent, name, left, top, 30, 16);
    field->SetCaption(caption);
    field->SetAutoSize(true);
    field->SetCursor(crHandPoint);
  };
  auto bevel = [this](TBevel*& field, TWinControl* parent, const char* name, const TLabel* over) {
    field = NewControl<TBevel>(this, parent, name, over->Left() - 2, over->Top() - 2,
                               over->Width() + 4, over->Height() + 4);
    field->SetShape(bsFrame);
  };

  // The hover groups of the operation bar: each opens from its label and folds back to it.
  tbSelPos->SetBounds(tbSelPos->Left() + 86, tbSelPos->Top(), tbSelPos->Width() - 86,
                      tbSelPos->Height());
  auto group = [this](TPanel*& field, const char* name, int left, int width) {
    field = NewControl<TPanel>(this, pnBtnMonitor, name, left, 1, width, 28);
    field->SetCaption("");
    field->SetBevelOuter(bvNone);
  };
  group(pnOptionGroup, "pnOptionGroup", 128, 36);
  if (!lbPlayInterval)
    label(lbPlayInterval, pnOptionGroup, "lbPlayInterval", "ツール", 2, 7);
  lbPlayInterval->OnMouseMove = [this](TObject*, TShiftState, int, int) { ShowPlayOptions(true); };
  // The play options: repeat count and the interval before a phrase.
  int left = lbPlayInterval->Left() + lbPlayInterval->Width() + 6;
  lbContCnt = NewControl<TLabel>(this, pnOptionGroup, "lbContCnt", left, 7, 50, 16);
  lbContCnt->SetCaption("くりかえし");
  lbContCnt->SetAutoSize(true);
  left += lbContCnt->Width() + 4;
  pnContCnt->SetParent(pnOptionGroup);
  pnContCnt->SetBounds(left, 1, 60, 24);
  left += 62;
  pnContCnter = NewControl<TPanel>(this, pnOptionGroup, "pnContCnter", left, 3, 22, 20);
  pnContCnter->SetCaption("");
  pnContCnter->SetBevelOuter(bvLowered);
  left += 24;
  lbContCnt2 = NewControl<TLabel>(this, pnOptionGroup, "lbContCnt2", left, 7, 24, 16);
  lbContCnt2->SetCaption("回数");
  lbContCnt2->SetAutoSize(true);
  left += lbContCnt2->Width() + 8;
  bvContCnt = NewControl<TBevel>(this, pnOptionGroup, "bvContCnt", left - 4, 2, 2, 24);
  bvContCnt->SetShape(bsLeftLine);
  pnPlayInterval->SetParent(pnOptionGroup);
  pnPlayInterval->SetBounds(left, 1, 80, 24);
  left += 82;
  lbPlayInterval2 = NewControl<TLabel>(this, pnOptionGroup, "lbPlayInterval2", left, 7, 14, 16);
  lbPlayInterval2->SetCaption("秒");
  lbPlayInterval2->SetAutoSize(true);

  group(pnPageGroup, "pnPageGroup", 170, 38);
  if (!lbPlayThisPage)
    label(lbPlayThisPage, pnPageGroup, "lbPlayThisPage", "ページ", 2, 7);
  lbPlayThisPage->OnMouseMove = [this](TObject*, TShiftState, int, int) { ShowPageButtons(true); };
  group(pnTempoGroup, "pnTempoGroup", 212, 106);
  if (!lbTempo)
    label(lbTempo, pnTempoGroup, "lbTempo", "テンポ／ふつう", 2, 7);
  lbTempo->OnMouseMove = [this](TObject*, TShiftState, int, int) { ShowTempoButtons(true); };
  // The label sizes itself to the tempo's name; its group, folded or open, keeps it whole.
  lbTempo->OnResize = [this](TObject*) { FitGroup(pnTempoGroup, lbTempo, TempoButtonsShown); };
  // The virtual tracks' group, offered while they play (the main window shows its label).
  group(pnTrackGroup, "pnTrackGroup", 320, 46);
  lbPlayThisTrack->SetParent(pnTrackGroup);
  lbPlayThisTrack->SetBounds(2, 7, 40, 16);
  lbPlayThisTrack->SetCaption("トラック");
  lbPlayThisTrack->SetAutoSize(true);
  lbPlayThisTrack->SetCursor(crHandPoint);
  lbPlayThisTrack->OnMouseMove = [this](TObject*, TShiftState, int, int) {
    ShowTrackButtons(true);
  };

  // The buttons each group opens to, right of its label (the tempo label's longest caption).
  auto groupButton = [this](TSpeedButton*& field, TPanel* group, const char* name,
                            const char* caption, int& left, int width) {
    field = NewControl<TSpeedButton>(this, group, name, left, 2, width, 24);
    field->SetCaption(caption);
    field->SetVisible(false);
    left += width + 2;
  };
  // Their commands are made with the keys, after this: the buttons take them there.
  int pageLeft = 40;
  groupButton(sbPlayPrevPage, pnPageGroup, "sbPlayPrevPage", "まえ", pageLeft, 40);
  groupButton(sbPlayThisPage, pnPageGroup, "sbPlayThisPage", "ここ", pageLeft, 40);
  groupButton(sbPlayNextPage, pnPageGroup, "sbPlayNextPage", "つぎ", pageLeft, 40);
  groupButton(sbPlayPageList, pnPageGroup, "sbPlayPageList", "▼", pageLeft, 20);
  sbPlayPageList->SetHint("項目一覧");
  int trackLeft = 48;
  groupButton(sbPlayPreTrack, pnTrackGroup, "sbPlayPreTrack", "まえ", trackLeft, 40);
  groupButton(sbPlayThisTrack, pnTrackGroup, "sbPlayThisTrack", "ここ", trackLeft, 40);
  groupButton(sbPlayNextTrack, pnTrackGroup, "sbPlayNextTrack", "つぎ", trackLeft, 40);
  int tempoLeft = 110;
  const struct {
    TSpeedButton** field;
    const char* name;
    const char* caption;
    const char* hint;
  } tempos[] = {{&sbPIPause, "sbPIPause", "１", "テンポ／とまる"},
                {&sbPIVariable, "sbPIVariable", "あ", "テンポ／あわせる"},
                {&sbPISlow, "sbPISlow", "ゆ", "テンポ／ゆっくり"},
                {&sbPINormal, "sbPINormal", "ふ", "テンポ／ふつう"},
                {&sbPIRapid, "sbPIRapid", "は", "テンポ／はやい"},
                {&sbPIOff, "sbPIOff", "な", "テンポ／なめらか"}};
  for (const auto& t : tempos) {
    groupButton(*t.field, pnTempoGroup, t.name, t.caption, tempoLeft, 22);
    (*t.field)->SetHint(t.hint);
    // One of them is down: the tempo in force.
    (*t.field)->SetGroupIndex(8);
  }
  // The main window starts at ふつう, as the tempo label says.
  sbPINormal->SetDown(true);

  // The pop-up bars' labels, at the right of the function keys' bar's neighbour: the tools of
  // the mouse, the text board and the picture board.
  label(lbKeyBar, pnBtnMonitor, "lbKeyBar", "ﾏｳｽ", 694, 15);
  label(lbTextBoard, pnBtnMonitor, "lbTextBoard", "文", 720, 15);
  label(lbImageBoard, pnBtnMonitor, "lbImageBoard", "画", 738, 15);
  bevel(bvKeyBar, pnBtnMonitor, "bvKeyBar", lbKeyBar);
  bevel(bvTextBoard, pnBtnMonitor, "bvTextBoard", lbTextBoard);
  bevel(bvImageBoard, pnBtnMonitor, "bvImageBoard", lbImageBoard);
  auto opener = [](TLabel* l, std::function<void()> open) {
    l->OnClick = [open](TObject*) { open(); };
    l->OnMouseMove = [open](TObject*, TShiftState, int, int) { open(); };
  };
  opener(lbKeyBar, [this] { PopUpMouseKeyBar(true); });
  opener(lbTextBoard, [this] { PopUpTextBoardBar(true); });
  opener(lbImageBoard, [this] { PopUpImageBoardBar(true); });
  // Offered by the monitor modes as they need them.
  ShowTextBoardLabel(false);
  pnBtnMonitor->OnResize = [this](TObject*) { FitOperationBarRows(*this); };
  // A called-back bar floats where it came up: the page's new size lays it again.
  pnBase->OnResize = [this](TObject*) {
    if (pnBtnMonitor->Visible() && pnBtnMonitor->Align() == alNone)
      PlaceFloatingOperationBar(*this);
  };

  // The small button that calls a hidden operation bar back, at the window's bottom right.
  sbShowOperationBar = NewControl<TSpeedButton>(
      this, pnBase, "sbShowOperationBar", pnBase->Width() - 24, pnBase->Height() - 24, 20, 20);
  sbShowOperationBar->SetAnchors(TAnchors() << akRight << akBottom);
  sbShowOperationBar->SetCaption("▲");
  sbShowOperationBar->SetVisible(false);
  sbShowOperationBar->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
    sbShowOperationBarMouseMove(s, sh, x, y);
  };
}

void TdlgMonitor::BuildAssistBar()
{
  // The assist buttons for users who cannot hold a key or press the right button, on their
  // pop-up bar (made with the other pop-up bars, after the layout's build step).
  const struct {
    TSpeedButton** field;
    const char* name;
    TAction* action;
    int width;
  } buttons[] = {{&sbMousePlayOnce, "sbMousePlayOnce", acMousePlayOnce, 96},
                 {&sbMouseChangeLR, "sbMouseChangeLR", acMouseChangeLR, 44},
                 {&sbMouseDoubleClick, "sbMouseDoubleClick", acMouseDoubleClick, 52},
                 {&sbKeyCtrl, "sbKeyCtrl", acKeyCtrl, 44},
                 {&sbKeyShift, "sbKeyShift", acKeyShift, 48}};
  int left = 10, group = 11;
  for (const auto& b : buttons) {
    TSpeedButton* button = NewControl<TSpeedButton>(this, cbKey, b.name, left, 2, b.width, 22);
    TAction* a = b.action;
    button->SetCaption(a->Caption());
    button->SetHint(a->Hint());
    button->SetGroupIndex(group++);
    button->SetAllowAllUp(true);
    button->Font()->SetColor(clGray);
    // The button's own down state follows the mode, which the action sets.
    button->OnClick = [a](TObject*) { a->Execute(); };
    *b.field = button;
    left += b.width + 2;
  }
  cbKey->SetWidth(left + 4);
  cbKey->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    cbKeyMouseDown(s, b, sh, x, y);
  };
}

void TdlgMonitor::BuildLayoutMenus()
{
  // The arrangements, the colour scheme, the alignment and the indent in the tools menu.
  miArrangement = NewMenuItem(this, "miArrangement", "画像とテキストの配置(&G)");
  pmTools->Items()->Add(miArrangement);
  for (TAction* a : {acWinDR, acWinUR, acWinDL, acWinUL, acWinDU, acWinUD, acWinUU, acWinDD})
    miArrangement->Add(NewMenuItem(this, "mi" + a->Name().substr(2), a));
  // The picture alone to one side, the sub text left where it is.
  miArrangement->Add(NewMenuItem(this, "miArrangementLine", "-"));
  for (TAction* a : {acImageTop, acImageBottom, acImageLeft, acImageRight})
    miArrangement->Add(NewMenuItem(this, "mi" + a->Name().substr(2), a));
  pmTools->Items()->Add(NewMenuItem(this, "miOperationBarTop", acOperationBarTop));
  pmTools->Items()->Add(NewMenuItem(this, "miMonitorDispType", acMonitorDispType));
  miCinema = NewMenuItem(this, "miCinema", "シネマモード(&C)", [this](TObject*) {
    if (MainWindow)
      MainWindow->SetMonitorDisplayType(2);
  });
  pmTools->Items()->Add(miCinema);
  miRightJustify = NewMenuItem(this, "miRightJustify", "右詰(&R)", [this](TObject*) {
    if (MainWindow)
      MainWindow->SetMainTextAlign(1);
  });
  pmTools->Items()->Add(miRightJustify);
  miIndent = NewMenuItem(this, "miIndent", "インデント(&I)");
  pmTools->Items()->Add(miIndent);
  const struct {
    const char* name;
    const char* caption;
    int tag;
  } indents[] = {{"miIndentStandard", "先頭１字下げ", 1},
                 {"miIndentFlat", "フラット", 2},
                 {"miIndentDialog", "会話用", 3},
                 {"miIndentOrva", "先頭１字あげ", 0}};
  for (const auto& i : indents) {
    TMenuItem* m = NewMenuItem(this, i.name, i.caption);
    m->OnClick = [this, m](TObject*) { miMaintextIndentClick(m); };
    m->SetTag(i.tag);
    miIndent->Add(m);
  }
  pmTools->Items()->Add(NewMenuItem(this, "miWindDemoStyle", acWindDemoStyle));
}

// ---- what the main window's hook asks

void TdlgMonitor::FollowMouse(const TPoint& Screen, bool IntervalDropped)
{
  const int barMode = MainWindow ? MainWindow->OperationBarMode() : OperationBarMode;
  const int usingMode = MainWindow ? MainWindow->CurrentUsingMode() : 1;
  // The hidden telop comes up at the edge of the operation bar that the mouse nears.
  if (pnTelop && !pnTelop->Visible()) {
    const TPoint origin = ClientToScreen(TPoint(0, 0));
    if (!OperationBarTop && Screen.y > origin.y + ClientHeight() - pnTelop->Height()) {
      pnTelop->SetTop(ClientHeight() - pnTelop->Height());
      pnTelop->SetVisible(true);
      pnTelop->BringToFront();
    } else if (OperationBarTop && Screen.y < origin.y + pnTelop->Height()) {
      pnTelop->SetTop(0);
      pnTelop->SetVisible(true);
      pnTelop->BringToFront();
    }
  }
  auto hideAway = [&Screen](TControl* c) {
    if (c && c->Visible() && AwayFrom(c, Screen))
      c->SetVisible(false);
  };
  if (barMode == 2 && usingMode == 1)
    hideAway(pnTelop);
  if (barMode == 1 || barMode == 2)
    hideAway(pnBtnMonitor);
  if (ImageBoardBarUp && AwayFrom(cbImageBoard, Screen))
    PopUpImageBoardBar(false);
  if (TextBoardBarUp && AwayFrom(cbTextBoard, Screen))
    PopUpTextBoardBar(false);
  if (TrackButtonsOpen && lbPlayThisTrack && AwayFrom(lbPlayThisTrack->Parent(), Screen))
    ShowTrackButtons(false);
  if (PageButtonsShown && lbPlayThisPage && AwayFrom(lbPlayThisPage->Parent(), Screen))
    ShowPageButtons(false);
  if (TempoButtonsShown && lbTempo && AwayFrom(lbTempo->Parent(), Screen))
    ShowTempoButtons(false);
  if (PlayOptionsShown && !IntervalDropped && lbPlayInterval &&
      AwayFrom(lbPlayInterval->Parent(), Screen))
    ShowPlayOptions(false);
  if (MouseKeyBarUp && AwayFrom(cbKey, Screen))
    PopUpMouseKeyBar(false);
  if (pcTopMonitor->ActivePage() == tsMonitor && Inside(pcTopMonitor, Screen))
    ShowGuide(0);
}

void TdlgMonitor::SetTitleBarActive(bool Value)
{
  pnTitleBar->SetColor(Value ? clNavy : clGray);
  lbTitleBar->Font()->SetColor(Value ? clWhite : clSilver);
  // The picture of the other state goes behind.
  (Value ? imTitleBarGray : imTitleBar)->SendToBack();
  imSizeGrip->Picture()->Bitmap()->Canvas()->Brush()->SetColor(Value ? clNavy : clGray);
  pnTitleBar->Invalidate();
}

void TdlgMonitor::SetStoreDemoLook()
{
  StoreDemoLook = true;
  // The demo window stays as the disc sets it: its window buttons go, and with them what they do.
  for (TSpeedButton* b : {sbMinimize, sbWindMax}) {
    b->SetVisible(false);
    b->SetEnabled(false);
  }
  // The placements go with the button: their menu entries and their key are not offered. The
  // display-state placement still runs them by name.
  for (TAction* a : {acWindMax, acWindUpperHalf, acWindBelowHalf, acWindCenter})
    if (a)
      a->SetVisible(false);
  imSizeGrip->SetVisible(false);
}

// ---- what the display settings ask

void TdlgMonitor::SetDisplayColours(unsigned Splitter, unsigned Editor, unsigned Text,
                                    unsigned Window, bool Border, bool BackPicture, bool Exercise)
{
  const TColor splitter = static_cast<TColor>(Splitter), editor = static_cast<TColor>(Editor),
               text = static_cast<TColor>(Text), window = static_cast<TColor>(Window);
  if (Exercise) {
    SetColor(clWindow);
  } else {
    SetColor(window);
    pnBase->SetColor(window);
    pnMonitor->SetParentColor(true);
  }
  const TBorderStyle border = Border ? bsSingle : bsNone;
  MainEdit->SetColor(editor);
  MainEdit->SetBorderStyle(border);
  MainEdit->Font()->SetColor(text);
  MainEdit->SetSelStart(0);
  MainEdit->SetSelLength(static_cast<int>(MainEdit->Text().size()));
  MainEdit->SelAttributes()->SetColor(text);
  MainEdit->SetSelLength(0);
  MainEdit->UpdateUnderLinesIfShown();
  SubEdit->SetColor(editor);
  SubEdit->SetBorderStyle(border);
  SetRichEditColor(SubEdit, text);
  pnImage->SetColor(window);
  pnImage->Invalidate();
  for (TSplitter* s : {spSubText, spImage, spMainBase})
    s->SetColor(splitter);
  WritingBoard->SetBackColor(MainEdit->Color());
  pnMainLeft->SetColor(editor);
  LeftMargin->SetVisible(BackPicture);
  RightMargin->SetVisible(BackPicture);
}

void TdlgMonitor::SetMainTextAlign(int Alignment)
{
  const TAlignment a = Alignment == 1 ? taRightJustify : Alignment == 2 ? taCenter : taLeftJustify;
  // Every paragraph of an editor takes it; its selection stays as it was.
  auto paragraphs = [a](TRichEdit* edit) {
    const bool hide = edit->HideSelection();
    edit->SetHideSelection(true);
    const int start = edit->SelStart(), length = edit->SelLength();
    edit->SelectAll();
    edit->Paragraph()->SetAlignment(a);
    edit->SetSelStart(start);
    edit->SetSelLength(length);
    edit->SetHideSelection(hide);
  };
  MainEdit->SetTextAlign(a);
  paragraphs(MainEdit);
  MainEdit->UpdateUnderLinesIfShown();
  AnswerEdit->SetTextAlign(a);
  AnswerSubEdit->SetTextAlign(a);
  paragraphs(LightDictate);
  paragraphs(SubEdit);
}

void TdlgMonitor::SetTextIndent(int Type)
{
  const TIndentType t =
      Type >= itOrva && Type <= itDialog ? static_cast<TIndentType>(Type) : itOrva;
  MainEdit->SetTextIndent(t);
  AnswerEdit->SetTextIndent(t);
  ApplyTextIndent();
}

void TdlgMonitor::ApplyTextIndent()
{
  // One character is the font's size in points: the head line goes in by one (standard), stays
  // one out of the others (the player's own), or the following lines hang under a speaker's name.
  const int one = MainEdit->Font()->Size();
  int first = 0, left = 0;
  switch (MainEdit->TextIndent()) {
  case itStandard:
    first = one;
    left = -one;
    break;
  case itOrva:
    left = one;
    break;
  case itDialog:
    left = 4 * one;
    break;
  default:
    break;
  }
  const bool hide = MainEdit->HideSelection();
  MainEdit->SetHideSelection(true);
  const int start = MainEdit->SelStart(), length = MainEdit->SelLength();
  MainEdit->SelectAll();
  MainEdit->Paragraph()->SetFirstIndent(first);
  MainEdit->Paragraph()->SetLeftIndent(left);
  MainEdit->SetSelStart(start);
  MainEdit->SetSelLength(length);
  MainEdit->SetHideSelection(hide);
}

void TdlgMonitor::SetUnderlineButton(bool Value)
{
  if (!sbUnderline)
    return;
  sbUnderline->SetDown(Value);
  sbUnderline->Font()->SetColor(Value ? clRed : clGray);
}

void TdlgMonitor::SetCaretButton(bool Value)
{
  if (!sbCaret)
    return;
  sbCaret->SetDown(Value);
  sbCaret->Font()->SetColor(Value ? clRed : clGray);
  sbCaret->SetHint(Value ? "キャレットを解除する" : "キャレットをつける");
}

void TdlgMonitor::SetOptionsLabel(const AnsiString& Text)
{
  // The operation bar is one line high, and the hover groups and the position bar fill it: the
  // label shows the text's first line; the interval and the repeat count its further lines name
  // show in the group's own boxes as the pointer opens it.
  const std::size_t end = Text.find("\r\n");  // ASCII: CR and LF are never a trail byte
  lbPlayInterval->SetCaption(end == AnsiString::npos ? Text : Text.substr(0, end));
  lbPlayInterval->SetHint(Text);
  if (pnOptionGroup && !PlayOptionsShown)
    pnOptionGroup->SetWidth(lbPlayInterval->Left() + lbPlayInterval->Width() + 4);
}

void TdlgMonitor::SetRepeatCounterText(const AnsiString& Text)
{
  pnContCnter->SetCaption(Text);
}
