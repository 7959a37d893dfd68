// TdlgMonitor: the keys of every page, pages, tracks and selections, the tempo buttons.
// Placeholders without effect are filled when this concern is built.
#include "monitor/dlgMonitorU.h"

#include "platform/sys/Timer.h"
#include "seams/IMainWindow.h"

void TdlgMonitor::BuildKeysPages()
{}

void TdlgMonitor::FormKeyDown(TObject*, WORD&, TShiftState)
{}

void TdlgMonitor::FormKeyPress(TObject*, char&)
{}

void TdlgMonitor::FormKeyUp(TObject*, WORD&, TShiftState)
{}

void TdlgMonitor::EnterStep()
{}

bool TdlgMonitor::SelectNextPage()
{
  return false;
}

bool TdlgMonitor::SelectPrevPage()
{
  return false;
}

void TdlgMonitor::acNextPageExecute(TObject*)
{}

void TdlgMonitor::acPrevPageExecute(TObject*)
{}

void TdlgMonitor::acThisPageExecute(TObject*)
{}

void TdlgMonitor::acPlayThisPageExecute(TObject*)
{}

void TdlgMonitor::acPlayNextPageExecute(TObject*)
{}

void TdlgMonitor::acPlayPrevPageExecute(TObject*)
{}

void TdlgMonitor::acPlayTopExecute(TObject*)
{}

void TdlgMonitor::acPlayThisTrackExecute(TObject*)
{}

void TdlgMonitor::acPlayPreTrackExecute(TObject*)
{}

void TdlgMonitor::acPlayNextTrackExecute(TObject*)
{}

void TdlgMonitor::ShowPlayCounter()
{}

int TdlgMonitor::VirtualTrackAtPhrase()
{
  return 0;
}

bool TdlgMonitor::SelectionToTimeRange(int&, int&)
{
  return false;
}

void TdlgMonitor::acShowWaveExecute(TObject*)
{}

void TdlgMonitor::pnImageResize(TObject*)
{}

void TdlgMonitor::miVideoHideCaptionClick(TObject*)
{}

void TdlgMonitor::ShowChoiceCard(TObject*, TMouseButton, TShiftState, int, int)
{}

void TdlgMonitor::SetTempoButton(int)
{}
