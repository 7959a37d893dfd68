// TfrmDiaologue: showing, activation, hiding, closing and destruction; the message hook while the
// window exists; the shared timer; keys, volume bar, window drag and hint line.
#include "dialogue/dlgMask.h"

#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/PosterSheets.h"
#include "foundation/data/Consts.h"
#include "foundation/text/MaskStringList.h"
#include "platform/sys/Messages.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "seams/IMonitor.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/WavePanel.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFDemo.h"

#include <utility>

// ---- showing and closing

void TfrmDiaologue::FormShow(TObject*)
{
  // Centred for the size the window has now (the designed one, or the caller's).
  const int left = (Screen->Width() - Width()) / 2;
  const int top = (Screen->Height() - Height()) / 2;
  // The trapping page opens where the main window keeps it.
  const int callerLeft = Left(), callerTop = Top();
  SavedCaretOn = Main ? Main->IsCaretOn() : false;
  pnVoiceRecord->SetEnabled(Kind == dkSelPlay || Kind == dkVoiceTraining);
  SetBounds(left, top, Width(), Height());
  ShowStepOfKind();
  // The kind's size is kept centred on the same middle.
  if (Kind == dkTrapping || Kind == dkHojuwWrite)
    SetBounds(callerLeft, callerTop, Width(), Height());
  else
    SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
}

void TfrmDiaologue::FormActivate(TObject*)
{
  if (Main)
    tbVolume->SetPosition(Main->CurrentVolume());
  ActivationStepOfKind();
  ReloadMaterialWhenActive();  // the poster's material after the text editor (material)
}

void TfrmDiaologue::FormHide(TObject*)
{
  tmKaruta->SetEnabled(false);
  ReadingMeasurement = false;
  // A page's activation step runs again at its next showing.
  PlayBarPageReady = false;
  GatherPageReady = false;
  if (Main)
    Main->SetCaret(SavedCaretOn);
}

void TfrmDiaologue::FormCloseQuery(TObject*, bool& CanClose)
{
  CanClose = CloseQuestionOfKind();
}

void TfrmDiaologue::FormClose(TObject*, TCloseAction&)
{
  if (MainPlayerPlaying() && Main)
    Main->ExecuteStop();
  CloseStepOfKind();
}

void TfrmDiaologue::FormDestroy(TObject*)
{
  delete Masks;
  Masks = nullptr;
  delete GatheredCardList;
  GatheredCardList = nullptr;
  // The poster's pages: the image layers first, while their posters still stand.
  PosterLayers.clear();
  delete PosterSheets;
  PosterSheets = nullptr;
  delete MaterialTitles;
  MaterialTitles = nullptr;
  // The word-book program is looked for among the player's own windows only.
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* form = Screen->Forms(i);
    if (form != this && form->Caption() == "Orva / Words") {
      form->SetWindowState(wsMinimized);
      form->SetVisible(false);
    }
  }
  GiveBackLoans();
}

void TfrmDiaologue::GiveBackLoans()
{
  if (BoardLent && Monitor) {
    BoardLent = false;
    // A board still shown over the voice panel is put away first, so that the monitor gets it
    // back hidden, with its switch showing so.
    if (Monitor->LentBoardShown()) {
      Monitor->HideLentBoard();
      Monitor->SetExtraBoardImageIndex(113);
    }
    Monitor->TakeBackWritingBoard();
  }
  if (ReadingEdit && Monitor) {
    Monitor->LendMainTextEditor(nullptr, nullptr);
    ReadingEdit = nullptr;
  }
  Hook.reset();
}

bool TfrmDiaologue::MainPlayerPlaying()
{
  TOrvaMediaPlayer* player = Main ? Main->Player() : nullptr;
  return player && player->DeviceID() != 0 && player->Mode() == mpPlaying;
}

int TfrmDiaologue::ShowModal()
{
  return TForm::ShowModal();
}

// ---- the message hook

void TfrmDiaologue::AppMessageHook(TMsg& Msg, bool& Handled)
{
  // Only this hook runs while the window exists; the main window's comes back with its end.
  if (StoreDemoOn)
    DemoIdleWatch(Msg);
  if (WordsGatherMessage != 0 && Msg.message == WordsGatherMessage) {
    acGatherCard->Execute();
    Handled = true;
    return;
  }
  if (Kind == dkPoster && Msg.message == WM_MOUSEMOVE && Msg.hwnd)
    PosterMouseAway(TPoint(Msg.pt.x, Msg.pt.y));
  if (Kind == dkPoster && Msg.message == WM_DROPFILES)
    Handled = PosterDroppedFiles(Msg);
}

void TfrmDiaologue::acGatherCardExecute(TObject*)
{
  GatherWords();
}

// ---- the shared timer

void TfrmDiaologue::tmKarutaTimer(TObject*)
{
  try {
    // The trapping page's caret follows the playing; the reading page counts its seconds.
    if (Kind == dkTrapping || Kind == dkHojuwWrite)
      TrappingFollowTick();
    if (Kind == dkReading)
      ReadingTick();
  } catch (...) {
    // A tick that fails is dropped: the next one tries again.
  }
}

// ---- keys
//
// Each kind's keys are rows of two tables: key-down rows run a step of the window, character
// rows turn a character into another key stroke. A row of kind -1 holds for every kind; the
// first row that fits wins and the key goes no further.

namespace {

struct TKeyDownRow {
  int Kind;
  WORD Key;
  void (TfrmDiaologue::*Run)();
};

const TKeyDownRow kKeyDownRows[] = {
    {-1, VK_ESCAPE, &TfrmDiaologue::StopOrClose},
    {-1, VK_F6, &TfrmDiaologue::VolumeDown},
    {-1, VK_F7, &TfrmDiaologue::VolumeUp},
};

struct TKeyPressRow {
  int Kind;
  char Character;
  WORD Stroke;
};

// The learner page: the number pad steps through the learners and "=" backs out, for keyboards
// without arrows.
const TKeyPressRow kKeyPressRows[] = {
    {dkSelDicUser, '2', VK_DOWN},
    {dkSelDicUser, '8', VK_UP},
    {dkSelDicUser, '=', VK_ESCAPE},
};

}  // namespace

void TfrmDiaologue::FormKeyDown(TObject*, WORD& Key, TShiftState Shift)
{
  AltAlone = Key == VK_MENU;
  if (Kind == dkPoster && PosterKeyDown(Key, Shift)) {
    Key = 0;
    return;
  }
  if (PlayBarKeyDown(Key, Shift)) {
    Key = 0;
    return;
  }
  for (const TKeyDownRow& row : kKeyDownRows)
    if ((row.Kind < 0 || row.Kind == Kind) && row.Key == Key) {
      (this->*row.Run)();
      Key = 0;
      return;
    }
}

void TfrmDiaologue::FormKeyPress(TObject*, char& Key)
{
  // The poster board's keys are all taken as keys, never as characters.
  if (Kind == dkPoster) {
    Key = 0;
    return;
  }
  if (Kind == dkTrapping && TrappingKeyPress(Key))
    return;
  if (Kind == dkConsultWords && Key == '\r') {
    Key = 0;
    tbConsultWords->Click();
    return;
  }
  if (PlayBarKeyPress(Key)) {
    Key = 0;
    return;
  }
  if (Kind == dkReading && ReadingKeyPress(Key))
    return;
  for (const TKeyPressRow& row : kKeyPressRows)
    if ((row.Kind < 0 || row.Kind == Kind) && row.Character == Key) {
      Key = 0;
      TWinControl* target = ActiveControl() ? ActiveControl() : static_cast<TWinControl*>(this);
      SendKeyDown(target, row.Stroke);
      return;
    }
}

void TfrmDiaologue::StopOrClose()
{
  // Playing stops first; only a window with nothing playing closes (the poster never by a key).
  if (MainPlayerPlaying()) {
    if (Main)
      Main->ExecuteStop();
  } else if (PageControl1->ActivePage() == tsKaruta && Height() > MinHeight()) {
    // An open picture folds away before the window closes.
    sbShowImageClick(this);
  } else if (Kind != dkPoster) {
    SetModalResult(mrCancel);
  }
}

void TfrmDiaologue::VolumeDown()
{
  if (Main)
    Main->ExecuteVolDown();
}

void TfrmDiaologue::VolumeUp()
{
  if (Main)
    Main->ExecuteVolUp();
}

void TfrmDiaologue::FormKeyUp(TObject*, WORD& Key, TShiftState)
{
  if (Key == VK_MENU && std::exchange(AltAlone, false)) {
    Key = 0;
    StopOrClose();
    return;
  }
  PlayBarKeyUp(Key);
}

void TfrmDiaologue::FormMouseWheel(bool Down, TShiftState Shift, const TPoint& MousePos,
                                   bool& Handled)
{
  switch (Kind) {
  case dkKaruta:
    Handled = PlayBarMouseWheel(Down, Shift, MousePos);
    break;
  case dkPoster:
    Handled = PosterWheel(Down, MousePos);
    break;
  default:
    break;
  }
}

// ---- volume, drag and hints

void TfrmDiaologue::tbVolumeChange(TObject*)
{
  if (Main)
    Main->SetVolume(tbVolume->Position());
  if (Kind == dkReading)
    ShowMuteState();
}

void TfrmDiaologue::tbVolumeKeyDown(TObject*, WORD& Key, TShiftState)
{
  // While reading, the arrow keys belong to the text.
  if (Main && Main->CurrentUsingMode() == umReading &&
      (Key == VK_LEFT || Key == VK_UP || Key == VK_RIGHT || Key == VK_DOWN))
    Key = 0;
}

void TfrmDiaologue::Panel1MouseDown(TObject*, TMouseButton Button, TShiftState, int, int)
{
  if (Button == mbLeft)
    StartSystemMove();
}

void TfrmDiaologue::sbCloseMouseMove(TObject* Sender, TShiftState, int, int)
{
  if (auto* control = dynamic_cast<TControl*>(Sender))
    lbTelop->SetCaption(control->Hint());
}

void TfrmDiaologue::MoveVolumeOnto(TWinControl* Page, int Left, int Top)
{
  imVolume->SetParent(Page);
  imVolume->SetBounds(Left, Top, imVolume->Width(), imVolume->Height());
  tbVolume->SetParent(Page);
  tbVolume->SetBounds(Left + imVolume->Width() + 2, Top, tbVolume->Width(), tbVolume->Height());
}
