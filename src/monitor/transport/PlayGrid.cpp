// TdlgMonitor: the play state, the transport actions, the play modes and the grid page.
// Placeholders without effect are filled when this concern is built.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/NewEdit.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "seams/IMainWindow.h"

void TdlgMonitor::BuildPlayGrid()
{}

void TdlgMonitor::PlayListEntry()
{}

void TdlgMonitor::acPauseExecute(TObject*)
{}

void TdlgMonitor::acNextExecute(TObject*)
{}

void TdlgMonitor::acPrevExecute(TObject*)
{}

void TdlgMonitor::acVolUpExecute(TObject*)
{}

void TdlgMonitor::acVolDownExecute(TObject*)
{}

void TdlgMonitor::acMuteExecute(TObject*)
{}

void TdlgMonitor::PlayVirtualTracks(int)
{}

void TdlgMonitor::acPlayOnceExecute(TObject*)
{}

void TdlgMonitor::acPlayAutoExecute(TObject*)
{}

void TdlgMonitor::acPlayRepeatExecute(TObject*)
{}

void TdlgMonitor::acPlayExecute(TObject*)
{}

void TdlgMonitor::sb3BeatsClick(TObject*)
{}

void TdlgMonitor::FillGridList()
{}

void TdlgMonitor::SetListLanguage(int)
{}

void TdlgMonitor::SetShowMemo(bool)
{}

void TdlgMonitor::SetGridFont(int)
{}

void TdlgMonitor::UpdateGridColumns()
{}

int TdlgMonitor::GridCurrentRow() const
{
  return -1;
}

void TdlgMonitor::SelectGridRow(int)
{}

void TdlgMonitor::SetGridVideo(bool)
{}

void TdlgMonitor::CueVideoAtGridRow()
{}

void TdlgMonitor::tsGlidListsShow(TObject*)
{}

void TdlgMonitor::tsGlidListsHide(TObject*)
{}

void TdlgMonitor::tmGridListsTimer(TObject*)
{}

void TdlgMonitor::SetMute(bool Value)
{
  Muted = Value;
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
