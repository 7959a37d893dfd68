// TdlgMonitor: construction, showing, activation, hiding, closing and placement of the window.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/LightDictate.h"
#include "foundation/pictures/ImageWithBackG.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/pictures/ExtraBoard.h"
#include "foundation/pictures/ImageField.h"
#include "platform/gfx/Colors.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Font.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/OrvaVideoPlayer.h"
#include "titledata/program/PlayFMenus.h"

#include <algorithm>
#include <iterator>
#include "foundation/system/MySysUtilsWindows.h"
#include "platform/ui/KeyInput.h"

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

TdlgMonitor::~TdlgMonitor()
{
  FormDestroy(this);
}

void TdlgMonitor::FormCreate(TObject*)
{
  SetEditModified(false);
  Hiding = false;
  BuildActions();
  BuildTimers();
  BuildView();
  BuildMenus();
  BuildTransport();
  BuildExercises();
  BuildGames();
  BuildTools();
  BuildPageExtras();
  ComputePlacementRects();
  // The pens: red, yellow with Shift, lime with Ctrl; five points wide.
  PenColor = clRed;
  ShiftPenColor = clYellow;
  CtrlPenColor = clLime;
  PictureField->SetPenColor(PenColor);
  WritingBoard->SetPenColor(PenColor);
  SetPenWidth(5);
  FunctionKeyShift = 127;
  MainEdit->SetText("");
  SubEdit->SetText("");
  AnswerEdit->SetText("");
  LightDictate->SetText("");
  OnShow = [this](TObject* s) { FormShow(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnHide = [this](TObject* s) { FormHide(s); };
  OnCloseQuery = [this](TObject* s, bool& c) { FormCloseQuery(s, c); };
  OnResize = [this](TObject* s) { FormResize(s); };
  SetUpHover(this);
}

void TdlgMonitor::FormDestroy(TObject*)
{
  tmMonitor->SetEnabled(false);
  RemoveModifierLatchListener(LatchListener);
  SetStickyShift(false);
  SetStickyCtrl(false);
  FreeKarutatori();
  FreeShootingTargets();
  if (MePlayer && MePlayer->Mode() == mpPlaying)
    MePlayer->Stop();
  delete MePlayer;
  MePlayer = nullptr;
  delete SearchWordHistory;
  delete ExerciseWords;
  delete ExerciseChoices;
  delete WordBlocks;
  SearchWordHistory = ExerciseWords = ExerciseChoices = WordBlocks = nullptr;
}

void TdlgMonitor::FormResize(TObject*)
{
  SetDictateSubHeight();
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
  TakeMainWindowLooks();
  ComputePlacementRects();
  ShowReadingSpeed();
  SetTitleBarCaption();
  tmTelop->SetEnabled(tmTelop->OnTimer != nullptr);
  MainEdit->SetParent(pnMainText);
  MainEdit->SetAlign(alClient);
  MainEdit->SetVisible(true);
  const int usingMode = MainWindow ? MainWindow->CurrentUsingMode() : 1;
  // The exercises of the dictation page show their picture beside the answer.
  static const int dictationPage[] = {6,  7,  8,  9,  11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22,
                                      23, 24, 25, 26, 32, 40, 42, 43, 44, 46, 47, 49, 63, 66};
  const bool onDictationPage = std::find(std::begin(dictationPage), std::end(dictationPage),
                                         usingMode) != std::end(dictationPage);
  PictureField->SetParent(onDictationPage ? pnDicImage : pnImage);
  PictureField->SetAlign(alClient);
  // A phrase without a picture shows the picture's usual ground, that of the text, on the
  // dictation page as in the monitor (the page's black stays around the score and options).
  PictureField->SetColor(MainEdit->Color());
  // The video shares the picture's place: the panel is the main player's display there, laid
  // out at the video's shape, and the picture gives way to it while a video is loaded.
  VideoPanel->SetParent(PictureField->Parent());
  // Moved in, they would lie on top of what the dictation page shows in front of them: the
  // score, the light dictation's options, the key guide and the exercise's settings.
  if (onDictationPage) {
    VideoPanel->SendToBack();
    PictureField->SendToBack();
  }
  VideoPanel->SetPlayer(MainWindow ? MainWindow->Player() : nullptr);
  pnImageResize(VideoPanel->Parent());
  SetMonitorMode(MonitorModeOfUsingMode(usingMode, MainWindow && MainWindow->IsMonitorGridMode(),
                                        MainWindow && MainWindow->IsSearchHitListActive()));
  // The training menu is offered while the monitor only follows the play.
  if (sbMenu)
    sbMenu->SetVisible(MonitorMode == moMonitor);
  ShowTitleButtons();
  SetLineSpacing(MainEdit, 1);
  FillGridList();
  CurrentIndex = -1;
  LastPosition = -1;
  // The counter comes up on the phrase selected now: a count of the title shown before is never
  // left over, also when the play that shows the monitor selects no other row.
  ShowPlayCounter();
  if (MainWindow) {
    MainWindow->MonitorBoundsValue(WindowLeft, WindowTop, WindowWidth, WindowHeight);
    SetWindowPlacement(MainWindow->MonitorPlacementValue());
    SetTextPanes(MainWindow->CurrentTextPanes());
    SetImagePane(MainWindow->IsImageShowOn() &&
                 (MonitorMode == moMonitor || MonitorMode == moSearchList));
  }
  ApplyRatios();
  SetDictateSubHeight();
  SetCheckedAnswer("");
}

void TdlgMonitor::FormActivate(TObject*)
{
  UpdateFunctionKeys(TShiftState());
  FunctionKeyShift = 127;
  if (!MainWindow)
    return;
  MainWindow->HideMainWindow();
  MainWindow->LendControls(pnTimeDoc, pnContCnt, pnPlayInterval);
  SetMute(MainWindow->IsMuted());
  tmMonitor->SetInterval(10);
  if (lbKaruta)
    lbKaruta->SetVisible(false);
  FunctionKeyShift = 127;
  tbVolume->SetPosition(MainWindow->CurrentVolume());
  ActivateGame(MonitorMode);
  SetOperationBarTop(MainWindow->OperationBarAtTop());
}

void TdlgMonitor::FormHide(TObject*)
{
  Hiding = true;
  const int shownMode = MonitorMode;
  if (MonitorMode == 15)
    ResetKarutaPage();
  if (MainWindow) {
    // Nothing of the monitor's session goes on in the main window: no pause pending, no title
    // repeated, no last words of a play left on its guidance line.
    MainWindow->StopPauseTimer();
    MainWindow->SetRepeatPlay(false);
    MainWindow->SetSoundLengthDelay(false);
    MainWindow->SetAutoPlayTitles(false);
    MainWindow->SetRepeatTitleSwitch(false);
    MainWindow->SetTelopCaption("");
    MainWindow->CancelWait();
    if (shownMode != 1 && shownMode != 2) {
      MainWindow->SetCoverUp(false);
      MainWindow->SetPullUp(false);
    }
    MainWindow->SetShadowText(false);
  }
  // The game voice player is silenced and let go of its file.
  MePlayer->SetNotify(false);
  MePlayer->OnNotify = nullptr;
  if (MePlayer->Mode() == mpPlaying)
    MePlayer->Stop();
  if (MePlayer->DeviceID() != 0) {
    MePlayer->Close();
    MePlayer->SetFileName("");
  }
  // The video panel and the picture field leave the window until it shows again.
  TOrvaMediaPlayer* player = MainWindow ? MainWindow->Player() : nullptr;
  VideoPanel->SetPlayer(nullptr);
  VideoPanel->SetParent(nullptr);
  if (player) {
    player->SetDisplay(nullptr);
    if (player->IsVideo())
      player->Close();
  }
  PictureFile = "";
  PictureField->Reset();
  PictureField->SetParent(nullptr);
  WritingBoard->SetRectangleMode(0);
  WritingBoard->SetVisible(false);
  ShowTextBoardBar(false);
  cbTextColor->SetVisible(false);
  if (CurrentPlayMode == 9 || CurrentPlayMode == 10)
    SetVolumeOff(false);
  SetStickyCtrl(false);
  SetStickyShift(false);
  SetSwapMouseButtons(false);
  // A recorded exercise keeps the display it was done with in its result file.
  if (MainWindow && IsRecordedMode(MainWindow->CurrentUsingMode()))
    MainWindow->StoreDisplayStateQuietly();
  if (ViewSaved)
    RestoreViewState();
  // The dictation page's margins come back; a typing editor's selected text goes.
  if ((shownMode >= 4 && shownMode <= 7) || (shownMode >= 16 && shownMode <= 23) ||
      shownMode == 27 || (shownMode >= 38 && shownMode <= 40) || shownMode == 50 ||
      shownMode == 51) {
    pnMainLeft->SetVisible(true);
    spMainBase->SetVisible(true);
    RightMargin->SetVisible(true);
  } else if ((shownMode >= 8 && shownMode <= 14) || (shownMode >= 43 && shownMode <= 46)) {
    LightDictate->ClearSelection();
  }
  // The place the learner sees goes back before the mode ends: ending an exercise reads its
  // title again, whose display keys move and size this window while it hides.
  if (MainWindow) {
    const int placement = PlacementOfBounds(Left(), Top(), Width(), Height());
    MainWindow->SetMonitorPlacement(placement);
    MainWindow->SetMonitorBounds(Left(), Top(), Width(), Height());
  }
  // Ending the mode gives back the repeat count and tempo the learner had before the exercise,
  // so that its endless repeats do not go on into the next ordinary play.
  if (MainWindow)
    MainWindow->EndUsingMode();
  MonitorMode = moNone;
  if (CurrentPlayMode >= 6 && CurrentPlayMode <= 10)
    SetPlayMode(1);
  tmLightDictate->SetEnabled(false);
  tmKarutatori->SetEnabled(false);
  lbTimer->SetCaption("");
  bvTimerBar->SetVisible(false);
  pnTimerBar->SetVisible(false);
  tmGridLists->SetEnabled(false);
  ShowImageBoardLabel(false);
  ShowMouseKeyLabel(false);
  cbTextBoard->SetVisible(false);
  cbTextBoardOn->SetVisible(false);
  cbTextColor->SetVisible(false);
  cbKey->SendToBack();
  cbImageBoard->SendToBack();
  SetGridVideo(false);
  EndTelopWait();
  tmTelop->SetEnabled(false);
  tmMonitor->SetEnabled(false);

  if (MainWindow)
    MainWindow->TakeBackControls();
  PictureField->SetVisible(true);
  if (MainWindow && MainWindow->SearchWindowExists()) {
    Hiding = false;
    return;
  }
  const int usingMode = MainWindow ? MainWindow->CurrentUsingMode() : 0;
  if (MainWindow && !IsRecordedMode(usingMode))
    MainWindow->SetTextPanes(TextPanes);
  if (MainWindow)
    MainWindow->ReturnFromMonitor();
  AnswerEdit->SetText("　");
  AnswerSubEdit->SetText("　");
  if (imUFO)
    imUFO->SetVisible(false);
  tmKarutatori->SetEnabled(false);
  OverlayEdit->SendToBack();
  FreeShootingTargets();
  StopGames();
  MainText = "　";
  MainEdit->SetText("");
  MainEdit->ResetUnderLine();
  SubText = "";
  SubEdit->SetText("");
  Hiding = false;
  Repaint();
  pnBase->SetVisible(true);
}

void TdlgMonitor::FormCloseQuery(TObject*, bool& CanClose)
{
  CanClose = !ExerciseStepBusy;
  // Texts typed into the editors by hand go into the phrase first, so that the title's save
  // question below covers them; nothing typed goes without a word.
  if (CanClose)
    CanClose = SettleHandEdits();
  // Closing goes back to the title list, which lets an edited title go only after the save
  // question: it is asked while the monitor is still there, so that Cancel keeps both.
  if (CanClose && MainWindow && !MainWindow->SearchWindowExists()) {
    const int modeBefore = MainWindow->CurrentUsingMode();
    CanClose = MainWindow->SettleTitleEdits();
    // Letting the title go ends an exercise still on, which gives back the place the learner had
    // the monitor at before it; the window goes there, so that hiding it hands over that place and
    // not the one it had during the exercise.
    if (CanClose && modeBefore > 1 && MainWindow->CurrentUsingMode() <= 1) {
      MainWindow->MonitorBoundsValue(WindowLeft, WindowTop, WindowWidth, WindowHeight);
      ComputePlacementRects();
      SetWindowPlacement(MainWindow->MonitorPlacementValue());
    }
  }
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
  // Whatever started to play meanwhile is stopped at every try.
  acStop->Execute();
  if ((MainWindow && MainWindow->IsInNotify()) || VoiceBusy || AutoNextBusy)
    return;
  tmClose->SetEnabled(false);
  acClose->Execute();
}

void TdlgMonitor::ComputePlacementRects()
{
  // The work area of the display that holds the window.
  TRect area;
  GetMonitorRectOf(this, area);
  ComputePlacementRects(area);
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

void TdlgMonitor::WindowBoundsValue(int& Left, int& Top, int& Width, int& Height) const
{
  Left = this->Left();
  Top = this->Top();
  Width = this->Width();
  Height = this->Height();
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
    // The kept rectangle, which the display key then names as the placement.
    WindowPlacement = Value;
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

void TdlgMonitor::acSaveControlStateExecute(TObject*)
{
  TOrvaMediaPlayer* player = MainWindow ? MainWindow->Player() : nullptr;
  if (player && player->Mode() == mpPlaying) {
    ShowMessage("再生中は使えません");
    return;
  }
  UpdateFunctionKeys(TShiftState());
  if (MainWindow)
    MainWindow->ShowDisplayStateDialog();
}

void TdlgMonitor::acShowOptionExecute(TObject*)
{
  PopupMenuUnder(pmTools, sbShowOption);
}
