// TdlgMonitor: cover-up and pull-up, speaker colours and muting, reading speed, text style; trapping,
// sound off and playing from the picture field.
// Placeholders without effect: each is filled when this concern is built.
#include "monitor/dlgMonitorU.h"

#include "platform/ui/Buttons.h"

void TdlgMonitor::BuildReading()
{}

void TdlgMonitor::ColorizeTagRanges(TNewEdit*, TPlayCards*, int, int)
{}

void TdlgMonitor::RefreshMainText()
{}

void TdlgMonitor::acCoverUpExecute(TObject*)
{}

void TdlgMonitor::acPullUpExecute(TObject*)
{}

void TdlgMonitor::SetPinpointColorize(bool)
{}

void TdlgMonitor::tbDialogColorizeClick(TObject*)
{}

void TdlgMonitor::SetPinpointMute(bool)
{}

void TdlgMonitor::tbDialogMuteClick(TObject*)
{}

void TdlgMonitor::ApplyPinpointMute(int)
{}

void TdlgMonitor::ShowReadingSpeed()
{}

void TdlgMonitor::ApplyTextStyle(TNewEdit*, int)
{}

void TdlgMonitor::acTrappingOnOffExecute(TObject*)
{}

void TdlgMonitor::ApplyTrapping(TNewEdit*, TPlayCards*, bool, int, int)
{}

void TdlgMonitor::pmTrappingPopup(TObject*)
{}

void TdlgMonitor::TrapLettersMenuClick(TObject*)
{}

void TdlgMonitor::SetTrapLetters(int)
{}

void TdlgMonitor::SetTrapReverse(bool)
{}

void TdlgMonitor::SetTrapHighlight(bool)
{}

void TdlgMonitor::SetTrapHide(bool)
{}

void TdlgMonitor::acTrappingReverseExecute(TObject*)
{}

void TdlgMonitor::acTrappingHighlightExecute(TObject*)
{}

void TdlgMonitor::acTrappingHideExecute(TObject*)
{}

void TdlgMonitor::SetVolumeOff(bool)
{}

void TdlgMonitor::acVolumeOffExecute(TObject*)
{}

void TdlgMonitor::PictureFieldClick(TObject*)
{}
