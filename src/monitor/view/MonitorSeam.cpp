// TdlgMonitor: what the main window asks of the monitor, and the play state that switches the
// synchronisation on and off.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/NewEdit.h"
#include "foundation/pictures/ImageField.h"
#include "platform/gfx/Font.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/program/PlayFText.h"

bool TdlgMonitor::IsMonitorActive() const
{
  return Active();
}

void TdlgMonitor::SetMute(bool Value)
{
  Muted = Value;
}

void TdlgMonitor::SetTrappingOn(bool Value)
{
  TrappingOn = Value;
}

void TdlgMonitor::SetPlayMode(int Mode)
{
  PlayMode = Mode;
}

void TdlgMonitor::ShowTrackButtons(bool Value)
{
  TrackButtonsOpen = Value;
}

void TdlgMonitor::SetTrackLabelVisible(bool Value)
{
  lbPlayThisTrack->SetVisible(Value);
}

void TdlgMonitor::SetTrackActionsEnabled(bool Value)
{
  TrackActionsEnabled = Value;
}

void TdlgMonitor::SetTrackListEnabled(bool Value)
{
  TrackListEnabled = Value;
}

void TdlgMonitor::SetPlayControlState(unsigned Bits)
{
  PlayControlState = Bits;
  SetPlayState(Bits);
}

void TdlgMonitor::MatchDictionarySubTextFont()
{}

void TdlgMonitor::ShowGuide(unsigned)
{}

AnsiString TdlgMonitor::MainTextFontName() const
{
  return MainEdit->Font()->Name();
}

int TdlgMonitor::MainTextFontCharset() const
{
  return MainEdit->Font()->Charset();
}

void TdlgMonitor::SetItemData(const AnsiString& Tags)
{
  ItemData = Tags;
  GetPracticeRange(Tags, PracticeStart, PracticeLength);
}

void TdlgMonitor::SetMonitorMode(int Mode)
{
  MonitorMode = Mode;
  SetPlayState(PlayState);
}

void TdlgMonitor::SetPlayState(unsigned Bits)
{
  PlayState = static_cast<unsigned short>(Bits);
  // The monitor follows the player only while it plays, shows and is in a following view.
  const bool follow =
      (Bits & 4) != 0 && Visible() && (MonitorMode == moMonitor || MonitorMode == moGridLists);
  if (follow)
    UpdatePhraseLength();
  tmMonitor->SetEnabled(follow);
  // The guidance line runs while the monitor does not follow; a timer without its handler
  // would only wake the program.
  tmTelop->SetEnabled(!follow && Visible() && tmTelop->OnTimer != nullptr);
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
  SetTextPanes(TextPanes ^ Pane);
}

bool TdlgMonitor::PicturePaneShown() const
{
  return pnImage->Visible();
}

void TdlgMonitor::SetMainTextCaret(int Pos)
{
  MainEdit->SetSelStart(Pos);
  MainEdit->SetSelLength(0);
}

void TdlgMonitor::SyncOnce()
{
  tmMonitorTimer(tmMonitor);
}

void TdlgMonitor::SetSyncTimer(bool On)
{
  tmMonitor->SetEnabled(On);
}

void TdlgMonitor::StopTelopTimer()
{
  tmTelop->SetEnabled(false);
}
