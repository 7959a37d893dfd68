// TdlgMonitor: arrangements, the operation bar, assist modes and the window's own frame.
// Placeholders without effect are filled when this concern is built.
#include "monitor/dlgMonitorU.h"

#include "platform/sys/Timer.h"
#include "seams/IMainWindow.h"

void TdlgMonitor::BuildLayout()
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

void TdlgMonitor::FormMouseWheelDown(TObject*, TShiftState, bool&)
{}

void TdlgMonitor::FormMouseWheelUp(TObject*, TShiftState, bool&)
{}
