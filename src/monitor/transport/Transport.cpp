// TdlgMonitor: the play state, keys, play modes and the grid, monitor modes and the guidance
// line, layout and chrome, pages and tracks.
// Placeholders without effect: each is filled when this concern is built.
#include "monitor/dlgMonitorU.h"

// Gives the form's handlers and helpers bodies that leave everything as it is, so wiring an event
// to them or calling them has no effect. No state is shared and the order of calls makes no
// difference. Where a method must return a value, it gives a fixed one that reads as nothing found
// or nothing done: -1, 0 or false. Arguments passed by reference come back with the value the
// caller put in.
void TdlgMonitor::BuildTransport()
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

// The key code comes in by reference and is not written, so a caller that reads it back afterwards
// finds the same key.
void TdlgMonitor::FormKeyDown(TObject*, WORD&, TShiftState)
{}

// As with the key code in FormKeyDown, the character is handed back as it came.
void TdlgMonitor::FormKeyPress(TObject*, char&)
{}

void TdlgMonitor::FormKeyUp(TObject*, WORD&, TShiftState)
{}

void TdlgMonitor::EnterStep()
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

// A caller must test the result before using it as an index.
int TdlgMonitor::GridCurrentRow() const
{
  // -1 lies outside a row count that starts at 0, so it cannot be mistaken for the first row.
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

void TdlgMonitor::acShowChangeExecute(TObject*)
{}

void TdlgMonitor::ScrollTelop(const AnsiString&)
{}

void TdlgMonitor::SetTelopText(const AnsiString&)
{}

void TdlgMonitor::tmTelopTimer(TObject*)
{}

void TdlgMonitor::HoverNotice(TObject*, TShiftState, int, int)
{}

void TdlgMonitor::imTelopMouseMove(TObject*, TShiftState, int, int)
{}

void TdlgMonitor::pnFunctionKeyResize(TObject*)
{}

void TdlgMonitor::FormClose(TObject*)
{}

void TdlgMonitor::SetTitleBarCaption()
{}

void TdlgMonitor::SetOperationBarTop(bool)
{}

void TdlgMonitor::acOperationBarTopExecute(TObject*)
{}

void TdlgMonitor::pnMonitorResize(TObject*)
{}

void TdlgMonitor::SetSwapMouseButtons(bool)
{}

void TdlgMonitor::SetClickAsDoubleClick(bool)
{}

void TdlgMonitor::SetPinpointPlay(bool)
{}

void TdlgMonitor::SetStickyShift(bool)
{}

void TdlgMonitor::SetStickyCtrl(bool)
{}

void TdlgMonitor::cbKeyMouseDown(TObject*, TMouseButton, TShiftState, int, int)
{}

void TdlgMonitor::PopUpMouseKeyBar(bool)
{}

void TdlgMonitor::PopUpTextBoardBar(bool)
{}

void TdlgMonitor::PopUpImageBoardBar(bool)
{}

void TdlgMonitor::ShowMouseKeyLabel(bool)
{}

void TdlgMonitor::ShowTextBoardLabel(bool)
{}

void TdlgMonitor::ShowImageBoardLabel(bool)
{}

void TdlgMonitor::ShowPageButtons(bool)
{}

void TdlgMonitor::ShowTempoButtons(bool)
{}

void TdlgMonitor::ShowPlayOptions(bool)
{}

void TdlgMonitor::sbShowOperationBarMouseMove(TObject*, TShiftState, int, int)
{}

void TdlgMonitor::pnBaseMouseDown(TObject*, TMouseButton, TShiftState, int, int)
{}

void TdlgMonitor::pnBaseMouseMove(TObject*, TShiftState, int, int)
{}

void TdlgMonitor::acWindDemoStyleExecute(TObject*)
{}

void TdlgMonitor::acMonitorDispTypeExecute(TObject*)
{}

void TdlgMonitor::miMaintextIndentClick(TObject*)
{}

void TdlgMonitor::SetMainEditCursorMode(int)
{}

void TdlgMonitor::pnMainBaseResize(TObject*)
{}

void TdlgMonitor::pnMainLeftResize(TObject*)
{}

void TdlgMonitor::SaveViewState()
{}

void TdlgMonitor::RestoreViewState()
{}

void TdlgMonitor::KeepViewState()
{}

// The bool reference is not written, so its value after the call is whatever the caller set; the
// caller has to initialise it.
void TdlgMonitor::FormMouseWheelDown(TObject*, TShiftState, bool&)
{}

void TdlgMonitor::FormMouseWheelUp(TObject*, TShiftState, bool&)
{}

// The result is false on every call, so a loop that runs while this returns true ends at once.
bool TdlgMonitor::SelectNextPage()
{
  return false;
}

// Gives the same fixed answer as SelectNextPage, so both directions look alike to a caller.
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

// The result is 0 whatever the phrase, so it does not tell one phrase from another.
int TdlgMonitor::VirtualTrackAtPhrase()
{
  return 0;
}

// Both int references stay unwritten when the result is false. A caller may use them only after
// true, or must give them values of its own first.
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
