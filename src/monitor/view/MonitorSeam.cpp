// TdlgMonitor: what the main window asks of the monitor, and the play state that switches the
// synchronisation on and off.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/NewEdit.h"
#include "foundation/pictures/ImageField.h"
#include "platform/gfx/Font.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/phrases/PlayCardQueries.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/PlayPackage.h"

// Turns a play mode number into tempo, repeat count, play source and auto-pause on the main
// window, and passes smaller requests on to the monitor's controls and timers. SetPlayMode stores
// the mode before anything else, so without a main window just that number and the three-beat
// button change. The tags kept by SetItemData give tmMonitorTimer its caret range and ShowPicture
// its field names, so they go in before the picture.
bool TdlgMonitor::IsMonitorActive() const
{
  return Active();
}

void TdlgMonitor::SetPlayMode(int Mode)
{
  const int old = CurrentPlayMode;
  // Leaving the three-beat modes gives back a single play at an ordinary tempo.
  if (MainWindow && old >= 6 && old <= 10 && !(Mode >= 6 && Mode <= 10)) {
    MainWindow->SetRepeatCount(1);
    // From mode 8 to mode 1 the repeat count goes back to 1, while a tempo of 5 stays: just 3, 4
    // and 6 are replaced.
    const int t = MainWindow->CurrentTempo();
    if (t == 3 || t == 4 || t == 6)
      MainWindow->SetTempo(1);
  }
  CurrentPlayMode = Mode;
  if (sb3Beats)
    sb3Beats->SetDown(Mode == 6 || Mode == 7);
  if (!MainWindow)
    return;
  // Read afresh, because the reset above may have changed it.
  const int tempo = MainWindow->CurrentTempo();
  switch (Mode) {
  case 0:
    MainWindow->SetTempo(4);
    break;
  case 1:
    if (tempo == 3 || tempo == 4 || tempo == 6)
      MainWindow->SetTempo(1);
    break;
  case 3:
  case 4:
    if (tempo != 3)
      MainWindow->SetTempo(3);
    break;
  case 6:
  case 7: {
    MainWindow->SetTempo(2);
    TPlayPackage* package = MainWindow->OpenPackage();
    // Title cards with pictures get a fourth round; no open package counts as no pictures and
    // gives 3.
    MainWindow->SetRepeatCount(package && HasPictures(package->Cards) ? 4 : 3);
    break;
  }
  case 8:
    MainWindow->SetTempo(5);
    MainWindow->SetRepeatCount(2);
    break;
  case 9:
    MainWindow->SetTempo(1);
    MainWindow->SetRepeatCount(4);
    break;
  case 10:
    MainWindow->SetTempo(2);
    MainWindow->SetRepeatCount(3);
    break;
  default:
    break;
  }
  // Source 5 survives a change of mode. Source 4, for modes 3 and 4, makes tmMonitorTimer look
  // phrases up by position.
  if (MainWindow->CurrentPlaySource() != 5)
    MainWindow->SetPlaySource(Mode == 3 || Mode == 4 ? 4 : 2);
  MainWindow->SetAutoPause(Mode == 0 || Mode == 2 || Mode == 4);
  MainWindow->SetRepeatPlay(Mode == 2);
  // The marker stands over the button group in use.
  PlacePlayModeMarker(Mode == 3 || Mode == 4 ? sbPrev
                      : Mode == 5            ? sbPlayPrevPage
                                             : sbPlayBackward);
}

void TdlgMonitor::SetTrackLabelVisible(bool Value)
{
  lbPlayThisTrack->SetVisible(Value);
}

void TdlgMonitor::SetTrackActionsEnabled(bool Value)
{
  TrackActionsEnabled = Value;
  for (TAction* a : {acPlayThisTrack, acPlayPreTrack, acPlayNextTrack})
    if (a)
      a->SetEnabled(Value);
}

void TdlgMonitor::SetTrackListEnabled(bool Value)
{
  TrackListEnabled = Value;
  if (sbPlayVTrackList)
    sbPlayVTrackList->SetEnabled(Value);
}

void TdlgMonitor::SetPlayControlState(unsigned Bits)
{
  PlayControlState = Bits;
  SetPlayState(Bits);
}

void TdlgMonitor::MatchDictionarySubTextFont()
{}

int TdlgMonitor::MainTextFontCharset() const
{
  return MainEdit->Font()->Charset();
}

// The result is that of GetPracticeRange, which also fills the start and length that limit the
// caret's walk.
bool TdlgMonitor::SetItemData(const AnsiString& Tags)
{
  ItemTags = Tags;
  return GetPracticeRange(Tags, PracticeStart, PracticeLength);
}

bool TdlgMonitor::IsMonitorShown() const
{
  return Visible();
}

bool TdlgMonitor::IsMonitorVisible() const
{
  return Visible();
}

void TdlgMonitor::CloseMonitor()
{
  acClose->Execute();
}

void TdlgMonitor::RepaintMonitor()
{
  Repaint();
}

void TdlgMonitor::ClearPicture()
{
  // Forgetting the name keeps ShowPicture from taking the next request for the same picture as
  // already shown; ResetPictureField keeps the name.
  PictureFile = "";
  PictureField->Reset();
}

void TdlgMonitor::ResetPictureField()
{
  PictureField->Reset();
}

void TdlgMonitor::ReturnPictureField()
{
  PictureField->SetParentWithToolBar(pnImage);
  PictureField->SetAlign(alClient);
}

void TdlgMonitor::TogglePane(int Pane)
{
  // Pane is a bit mask: with panes 3, toggling 1 leaves 2, and toggling it again gives 3.
  SetTextPanes(TextPanes ^ Pane);
}

bool TdlgMonitor::PicturePaneShown() const
{
  return pnImage->Visible();
}

void TdlgMonitor::SetMainTextCaret(int Pos)
{
  if (EditsByHand())
    return;
  MainEdit->SetSelStart(Pos);
  MainEdit->SetSelLength(0);
}

void TdlgMonitor::SyncOnce()
{
  // Runs a tick directly; it does nothing while another tick is running or the position has not
  // moved.
  tmMonitorTimer(tmMonitor);
}

void TdlgMonitor::SetSyncTimer(bool On)
{
  // The last tick may have left a long wait, so the step is shortened before the timer starts.
  if (On)
    tmMonitor->SetInterval(kFollowStep);
  tmMonitor->SetEnabled(On);
}

void TdlgMonitor::StopTelopTimer()
{
  // Stopped on purpose: it is not woken again until the monitor starts it.
  TelopIdle = false;
  EndTelopWait();
  tmTelop->SetEnabled(false);
}
