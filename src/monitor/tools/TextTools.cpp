// TdlgMonitor: the operation bar, masks, caret and underline, colour scheme, alignment, line
// spacing, text colours and the colour bar, selection play and voice training, menu and contents.
// Placeholders without effect: each is filled when this concern is built.
#include "monitor/dlgMonitorU.h"

#include "platform/ui/Buttons.h"

void TdlgMonitor::BuildTextTools()
{}

void TdlgMonitor::acShowBtnBarExecute(TObject*)
{}

void TdlgMonitor::acMaskStringExecute(TObject*)
{}

void TdlgMonitor::C1Click(TObject*)
{}

void TdlgMonitor::U3Click(TObject*)
{}

void TdlgMonitor::N20Click(TObject*)
{}

void TdlgMonitor::B5Click(TObject*)
{}

void TdlgMonitor::L6Click(TObject*)
{}

void TdlgMonitor::C3Click(TObject*)
{}

void TdlgMonitor::acLineSpaceNormalExecute(TObject*)
{}

void TdlgMonitor::acLineSpaceMiddleExecute(TObject*)
{}

void TdlgMonitor::acLineSpaceWideExecute(TObject*)
{}

void TdlgMonitor::SetLineSpacing(TNewEdit*, int)
{}

void TdlgMonitor::acOrangeExecute(TObject*)
{}

void TdlgMonitor::acTextColorExecute(TObject*)
{}

void TdlgMonitor::tbTextColorCloseClick(TObject*)
{}

void TdlgMonitor::MainEditSelectionChange(TObject*)
{}

void TdlgMonitor::acPlaySelectExecute(TObject*)
{}

void TdlgMonitor::acSelectVoiceExecute(TObject*)
{}

void TdlgMonitor::tbSelPosChange(TObject*)
{}

void TdlgMonitor::sbMenuClick(TObject*)
{}

void TdlgMonitor::ContentsItemClick(TObject*)
{}

void TdlgMonitor::SpeedButton1Click(TObject*)
{
  // Every word taken is given back, the last first; each step disables the button when no
  // saved answer is left.
  while (sbWordInputBack && sbWordInputBack->Enabled())
    sbWordInputBackClick(sbWordInputBack);
}

void TdlgMonitor::acMsgStopExecute(TObject*)
{}
