// TdlgMonitor: monitor modes, the guidance line and the title bar caption.
// Placeholders without effect are filled when this concern is built.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/NewEdit.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "seams/IMainWindow.h"

void TdlgMonitor::BuildMonitorModes()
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

void TdlgMonitor::SetMonitorMode(int Mode)
{
  MonitorMode = Mode;
  SetPlayState(PlayState);
}

void TdlgMonitor::ShowGuide(unsigned)
{}

AnsiString TdlgMonitor::MainTextFontName() const
{
  return MainEdit->Font()->Name();
}
