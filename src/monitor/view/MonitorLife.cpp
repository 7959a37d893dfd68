// TdlgMonitor: construction, showing, activation, hiding, closing and placement of the window.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/NewEdit.h"
#include "foundation/pictures/ImageField.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/Font.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/media/OrvaMediaPlayer.h"

TdlgMonitor* dlgMonitor = nullptr;

namespace {

// The recorded exercises: their results go into learning-result files.
bool IsRecordedMode(int usingMode)
{
  return (usingMode >= 6 && usingMode <= 50) || usingMode == 54 || usingMode == 58 ||
         usingMode == 60 || usingMode == 63 || usingMode == 66 || usingMode == 67 ||
         usingMode == 74;
}

}  // namespace

TdlgMonitor::TdlgMonitor(TComponent* AOwner) : TForm(AOwner)
{
  SetName("dlgMonitor");
  SetCaption("Orva / Monitor");
  SetBorderStyle(bsNone);
  SetKeyPreview(true);
  SetClientWidth(803);
  SetClientHeight(604);
  Font()->SetName("ＭＳ Ｐゴシック");
  Font()->SetSize(9);
  FormCreate(this);
}

TdlgMonitor::~TdlgMonitor() = default;

void TdlgMonitor::FormCreate(TObject*)
{
  SetEditModified(false);
  Hiding = false;
  BuildActions();
  BuildTimers();
  BuildView();
  ComputePlacementRects();
  OnShow = [this](TObject* s) { FormShow(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnHide = [this](TObject* s) { FormHide(s); };
  OnCloseQuery = [this](TObject* s, bool& c) { FormCloseQuery(s, c); };
}

void TdlgMonitor::BuildActions()
{
  ActionList1 = new TActionList(this);
  ActionList1->SetName("ActionList1");
  acClose =
      NewAction(ActionList1, "acClose", "とじる", 0, -1, [this](TObject* s) { acCloseExecute(s); });
  acStop =
      NewAction(ActionList1, "acStop", "停止", 0, -1, [this](TObject* s) { acStopExecute(s); });
  acReplay = NewAction(ActionList1, "acReplay", "もう一度", 0, -1,
                       [this](TObject* s) { acReplayExecute(s); });
  acPlayForward = NewAction(ActionList1, "acPlayForward", "次へ", 0, -1,
                            [this](TObject* s) { acPlayForwardExecute(s); });
  acWindMax = NewAction(ActionList1, "acWindMax", "窓：最大化", 0, -1,
                        [this](TObject* s) { acWindMaxExecute(s); });
  acWindUpperHalf = NewAction(ActionList1, "acWindUpperHalf", "窓：上半分", 0, -1,
                              [this](TObject* s) { acWindUpperHalfExecute(s); });
  acWindBelowHalf = NewAction(ActionList1, "acWindBelowHalf", "窓：下半分", 0, -1,
                              [this](TObject* s) { acWindBelowHalfExecute(s); });
}

void TdlgMonitor::BuildTimers()
{
  auto timer = [this](unsigned interval) {
    TTimer* t = new TTimer(this);
    t->SetInterval(interval);
    t->SetEnabled(false);
    return t;
  };
  tmMonitor = timer(10);
  tmMonitor->OnTimer = [this](TObject* s) { tmMonitorTimer(s); };
  tmGridLists = timer(100);
  tmTelop = timer(100);
  tmKarutatori = timer(100);
  tmLightDictate = timer(100);
  tmClose = timer(30);
  tmClose->OnTimer = [this](TObject* s) { tmCloseTimer(s); };
}

void TdlgMonitor::BuildView()
{
  // The title bar the window draws itself, with the close button.
  pnTitleBar = NewControl<TPanel>(this, this, "pnTitleBar", 0, 0, 803, 22);
  pnTitleBar->SetAlign(alTop);
  pnTitleBar->SetCaption("");
  lbTitleBar = NewControl<TLabel>(this, pnTitleBar, "lbTitleBar", 8, 4, 600, 14);
  lbTitleBar->SetCaption("Orva / Monitor");
  sbClose = NewControl<TSpeedButton>(this, pnTitleBar, "sbClose", 740, 1, 60, 20);
  sbClose->SetAction(acClose);

  // The operation bar: the borrowed controls' homes, the position bar, the track label.
  pnBtnMonitor = NewControl<TPanel>(this, this, "pnBtnMonitor", 0, 22, 803, 30);
  pnBtnMonitor->SetAlign(alBottom);
  pnBtnMonitor->SetCaption("");
  pnTimeDoc = NewControl<TPanel>(this, pnBtnMonitor, "pnTimeDoc", 4, 2, 120, 24);
  pnTimeDoc->SetCaption("");
  pnContCnt = NewControl<TPanel>(this, pnBtnMonitor, "pnContCnt", 128, 2, 60, 24);
  pnContCnt->SetCaption("");
  pnPlayInterval = NewControl<TPanel>(this, pnBtnMonitor, "pnPlayInterval", 192, 2, 80, 24);
  pnPlayInterval->SetCaption("");
  tbSelPos = NewControl<TTrackBar>(this, pnBtnMonitor, "tbSelPos", 280, 2, 300, 24);
  tbSelPos->SetHint("シフトキーで再生中の個所を選択");
  // Its range is a phrase's length in milliseconds: a tick per unit would be thousands of marks
  // drawn at every step.
  tbSelPos->SetTickStyle(tsNone);
  lbTempoWPM = NewControl<TLabel>(this, pnBtnMonitor, "lbTempoWPM", 590, 0, 120, 12);
  lbTempoWPM->SetCaption("");
  lbPlayThisTrack = NewControl<TLabel>(this, pnBtnMonitor, "lbPlayThisTrack", 590, 8, 200, 16);
  lbPlayThisTrack->SetVisible(false);

  // The monitor page: texts on one side, picture on the other.
  pnMonitor = NewControl<TPanel>(this, this, "pnMonitor", 0, 22, 803, 552);
  pnMonitor->SetAlign(alClient);
  pnMonitor->SetCaption("");
  tsMonitor = NewControl<TPanel>(this, pnMonitor, "tsMonitor", 0, 0, 803, 552);
  tsMonitor->SetAlign(alClient);
  tsMonitor->SetCaption("");
  tsMonitor->SetBevelOuter(bvNone);

  pnImage = NewControl<TPanel>(this, tsMonitor, "pnImage", 560, 0, 240, 552);
  pnImage->SetAlign(alRight);
  pnImage->SetCaption("");
  spImage = NewControl<TSplitter>(this, tsMonitor, "spImage", 556, 0, 4, 552);
  spImage->SetAlign(alRight);
  pnText1 = NewControl<TPanel>(this, tsMonitor, "pnText1", 0, 0, 556, 552);
  pnText1->SetAlign(alClient);
  pnText1->SetCaption("");
  pnText1->SetBevelOuter(bvNone);
  pnText = pnText1;

  pnSubText = NewControl<TPanel>(this, pnText1, "pnSubText", 0, 386, 556, 166);
  pnSubText->SetAlign(alBottom);
  pnSubText->SetCaption("");
  pnSubText->SetBevelOuter(bvNone);
  spSubText = NewControl<TSplitter>(this, pnText1, "spSubText", 0, 382, 556, 4);
  spSubText->SetAlign(alBottom);
  spSubText->SetHeight(4);  // a splitter turned from the left edge to the bottom turns its size
  pnMainBase = NewControl<TPanel>(this, pnText1, "pnMainBase", 0, 0, 556, 382);
  pnMainBase->SetAlign(alClient);
  pnMainBase->SetCaption("");
  pnMainBase->SetBevelOuter(bvNone);
  pnMainText = NewControl<TPanel>(this, pnMainBase, "pnMainText", 0, 0, 556, 382);
  pnMainText->SetAlign(alClient);
  pnMainText->SetCaption("");
  pnMainText->SetBevelOuter(bvNone);

  MainEdit = NewControl<TNewULEdit>(this, pnMainText, "MainEdit", 0, 0, 556, 382);
  MainEdit->SetAlign(alClient);
  MainEdit->SetReadOnly(true);
  MainEdit->SetHideSelection(false);
  MainEdit->Font()->SetSize(20);
  MainEdit->SetShowUnderLine(true);
  MainText = "　";

  SubEdit = NewControl<TNewEdit>(this, pnSubText, "SubEdit", 0, 0, 556, 166);
  SubEdit->SetAlign(alClient);
  SubEdit->SetReadOnly(true);
  SubEdit->SetColor(MainEdit->Color());
  SubEdit->Font()->SetColor(MainEdit->Font()->Color());
  SubEdit->Font()->SetSize(14);
  SubText = "　";

  // The dictation page: the answer editors and the record label.
  pnDictate = NewControl<TPanel>(this, this, "pnDictate", 0, 0, 10, 10);
  pnDictate->SetVisible(false);
  pnDicImage = NewControl<TPanel>(this, pnDictate, "pnDicImage", 0, 0, 340, 10);
  pnDicImage->SetColor(clBlack);
  pnDicEdit = NewControl<TPanel>(this, pnDictate, "pnDicEdit", 0, 0, 10, 10);
  pnDicSubEdit = NewControl<TPanel>(this, pnDictate, "pnDicSubEdit", 0, 0, 10, 96);
  const TColor khaki = RGB(214, 208, 160);
  AnswerEdit = NewControl<TNewEditEx>(this, pnDicEdit, "AnswerEdit", 0, 0, 10, 10);
  AnswerEdit->SetAlign(alClient);
  AnswerEdit->SetColor(khaki);
  AnswerEdit->Font()->SetColor(clNavy);
  AnswerSubEdit = NewControl<TNewEdit>(this, pnDicSubEdit, "AnswerSubEdit", 0, 0, 10, 10);
  AnswerSubEdit->SetAlign(alClient);
  AnswerSubEdit->SetColor(khaki);
  lbDicRecord = NewControl<TLabel>(this, pnDictate, "lbDicRecord", 0, 0, 300, 32);
  lbBuntou = NewControl<TLabel>(this, pnDictate, "lbBuntou", 0, 0, 40, 16);
  lbBunmatu = NewControl<TLabel>(this, pnDictate, "lbBunmatu", 0, 0, 40, 16);
  lbWordInputBack = NewControl<TLabel>(this, pnDictate, "lbWordInputBack", 0, 0, 300, 16);

  PictureField = NewControl<TImageFieldEditable>(this, pnImage, "PictureField", 0, 0, 240, 552);
  PictureField->SetAlign(alClient);
  PictureField->SetColor(MainEdit->Color());
  PictureField->SetCanEdit(false);
}

int TdlgMonitor::MonitorModeOfUsingMode(int UsingMode, bool GridMode, bool SearchHitList)
{
  static const int table[][2] = {
      {6, 4},   {7, 5},   {8, 6},   {9, 7},   {10, 41}, {11, 8},  {12, 9},  {13, 10}, {14, 11},
      {15, 12}, {16, 13}, {17, 45}, {18, 46}, {19, 14}, {20, 15}, {21, 21}, {22, 19}, {23, 17},
      {24, 18}, {25, 16}, {26, 20}, {27, 31}, {28, 32}, {29, 28}, {30, 29}, {31, 30}, {32, 23},
      {33, 24}, {34, 25}, {35, 26}, {36, 33}, {37, 34}, {38, 35}, {39, 36}, {40, 27}, {41, 37},
      {42, 38}, {43, 39}, {44, 40}, {45, 42}, {46, 43}, {47, 44}, {48, 47}, {49, 22}, {54, 48},
      {58, 49}, {63, 50}, {66, 51}, {67, 52}};
  for (const auto& row : table)
    if (row[0] == UsingMode)
      return row[1];
  if (GridMode)
    return moGridLists;
  if (SearchHitList)
    return moSearchList;
  return moMonitor;
}

void TdlgMonitor::ShowMonitor()
{
  ShowForm();
}

void TdlgMonitor::FormShow(TObject*)
{
  ComputePlacementRects();
  tmTelop->SetEnabled(tmTelop->OnTimer != nullptr);
  MainEdit->SetVisible(true);
  const int usingMode = MainWindow ? MainWindow->CurrentUsingMode() : 1;
  SetMonitorMode(MonitorModeOfUsingMode(usingMode, MainWindow && MainWindow->IsMonitorGridMode(),
                                        MainWindow && MainWindow->IsSearchHitListActive()));
  CurrentIndex = -1;
  LastPosition = -1;
  if (MainWindow) {
    MainWindow->MonitorBoundsValue(WindowLeft, WindowTop, WindowWidth, WindowHeight);
    SetWindowPlacement(MainWindow->MonitorPlacementValue());
    SetTextPanes(MainWindow->CurrentTextPanes());
    SetImagePane(MainWindow->IsImageShowOn() &&
                 (MonitorMode == moMonitor || MonitorMode == moSearchList));
  }
  ApplyRatios();
}

void TdlgMonitor::FormActivate(TObject*)
{
  if (!MainWindow)
    return;
  MainWindow->HideMainWindow();
  MainWindow->LendControls(pnTimeDoc, pnContCnt, pnPlayInterval);
  SetMute(MainWindow->IsMuted());
  tmMonitor->SetInterval(10);
}

void TdlgMonitor::FormHide(TObject*)
{
  Hiding = true;
  if (MainWindow) {
    MainWindow->SetRepeatPlay(false);
    MainWindow->CancelWait();
  }
  PictureFile = "";
  PictureField->Reset();
  if (MainWindow)
    MainWindow->EndUsingMode();
  MonitorMode = moNone;
  tmLightDictate->SetEnabled(false);
  tmKarutatori->SetEnabled(false);
  tmGridLists->SetEnabled(false);
  tmTelop->SetEnabled(false);
  tmMonitor->SetEnabled(false);

  if (MainWindow) {
    const int placement = PlacementOfBounds(Left(), Top(), Width(), Height());
    MainWindow->SetMonitorPlacement(placement);
    MainWindow->SetMonitorBounds(Left(), Top(), Width(), Height());
    MainWindow->TakeBackControls();
  }
  if (MainWindow && MainWindow->SearchWindowExists()) {
    Hiding = false;
    return;
  }
  const int usingMode = MainWindow ? MainWindow->CurrentUsingMode() : 0;
  if (MainWindow && !IsRecordedMode(usingMode))
    MainWindow->SetTextPanes(TextPanes);
  if (MainWindow)
    MainWindow->ReturnFromMonitor();
  MainText = "　";
  MainEdit->SetText("");
  MainEdit->ResetUnderLine();
  SubText = "";
  SubEdit->SetText("");
  Hiding = false;
}

void TdlgMonitor::FormCloseQuery(TObject*, bool& CanClose)
{
  CanClose = !ExerciseStepBusy;
}

void TdlgMonitor::acCloseExecute(TObject*)
{
  acStop->Execute();
  if ((MainWindow && MainWindow->IsInNotify()) || VoiceBusy || AutoNextBusy) {
    tmClose->SetEnabled(true);
    return;
  }
  if (CloseBusy)
    return;
  CloseBusy = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{CloseBusy};
  if (MainWindow)
    MainWindow->InterruptibleWait(300);
  Close();
}

void TdlgMonitor::tmCloseTimer(TObject*)
{
  if ((MainWindow && MainWindow->IsInNotify()) || VoiceBusy || AutoNextBusy)
    return;
  tmClose->SetEnabled(false);
  acClose->Execute();
}

void TdlgMonitor::acStopExecute(TObject*)
{
  if (MainWindow)
    MainWindow->ExecuteStop();
}

void TdlgMonitor::acReplayExecute(TObject*)
{
  if (MainWindow)
    MainWindow->ExecutePlay();
}

void TdlgMonitor::acPlayForwardExecute(TObject*)
{
  if (MainWindow)
    MainWindow->ExecuteNext();
}

void TdlgMonitor::ComputePlacementRects()
{
  const TRect area = Screen->WorkAreaRect();
  const int half = area.Height() / 2;
  const int rects[3][4] = {{area.Left, area.Top, area.Width(), area.Height()},
                           {area.Left, area.Top, area.Width(), half},
                           {area.Left, area.Top + half, area.Width(), area.Height() - half}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j)
      PlaceRects[i][j] = rects[i][j];
}

int TdlgMonitor::PlacementOfBounds(int Left, int Top, int Width, int Height) const
{
  // Classified against the rectangles the placement actions set, so that a window those
  // actions placed is recognised whatever the taskbar takes of the screen.
  const int r[4] = {Left, Top, Width, Height};
  auto same = [&r](const int(&rect)[4]) {
    return r[0] == rect[0] && r[1] == rect[1] && r[2] == rect[2] && r[3] == rect[3];
  };
  if (same(PlaceRects[0]))
    return 2;
  if (same(PlaceRects[1]))
    return 0;
  if (same(PlaceRects[2]))
    return 1;
  return 3;
}

void TdlgMonitor::SetWindowBounds(int Left, int Top, int Width, int Height)
{
  WindowLeft = Left;
  WindowTop = Top;
  WindowWidth = Width;
  WindowHeight = Height;
  SetBounds(Left, Top, Width, Height);
}

void TdlgMonitor::SetWindowPlacement(int Value)
{
  switch (Value) {
  case 0:
  case 1:
  case 2: {
    const int index = Value == 2 ? 0 : Value + 1;
    WindowPlacement = Value;
    const int(&r)[4] = PlaceRects[index];
    SetWindowBounds(r[0], r[1], r[2], r[3]);
    break;
  }
  default:
    SetWindowBounds(WindowLeft, WindowTop, WindowWidth, WindowHeight);
    break;
  }
}

void TdlgMonitor::acWindMaxExecute(TObject*)
{
  ComputePlacementRects();
  SetWindowPlacement(2);
  Repaint();
}

void TdlgMonitor::acWindUpperHalfExecute(TObject*)
{
  ComputePlacementRects();
  SetWindowPlacement(0);
  Repaint();
}

void TdlgMonitor::acWindBelowHalfExecute(TObject*)
{
  ComputePlacementRects();
  SetWindowPlacement(1);
  Repaint();
}

void TdlgMonitor::SwallowKey(TObject*, char& Key)
{
  Key = 0;
}
