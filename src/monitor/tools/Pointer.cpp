// TdlgMonitor: pointer events on the main text, quick-click and pinpoint replay, the hidden-word
// overlay, resize handlers, pen and sub-text font menus, Escape, slide settings, game font size.
// Placeholders without effect: each is filled when this concern is built.
#include "monitor/dlgMonitorU.h"

#include "platform/ui/Buttons.h"

void TdlgMonitor::BuildPointer()
{}

void TdlgMonitor::MainEditMouseDown(TObject*, TMouseButton, TShiftState, int, int)
{}

void TdlgMonitor::MainEditMouseMove(TObject*, TShiftState, int, int)
{}

void TdlgMonitor::acWindCenterExecute(TObject*)
{}

void TdlgMonitor::tsMonitorResize(TObject*)
{}

void TdlgMonitor::pnText1Resize(TObject*)
{}

void TdlgMonitor::pnMainTextResize(TObject*)
{}

void TdlgMonitor::miPenWidthDrawItem(TObject*, TCanvas*, const TRect&, bool)
{}

void TdlgMonitor::miPenWidthClick(TObject*)
{}

void TdlgMonitor::miSubFontMinClick(TObject*)
{}

void TdlgMonitor::miSubFontGothClick(TObject*)
{}

void TdlgMonitor::miSubFontMaruGoClick(TObject*)
{}

void TdlgMonitor::sbNobashiClick(TObject*)
{}

void TdlgMonitor::EscapePressed()
{}

void TdlgMonitor::SizeFeedbackPictures(bool)
{}

void TdlgMonitor::tbSliderClick(TObject*)
{}

void TdlgMonitor::ShowSliderSettings()
{}

void TdlgMonitor::SetGameFontSize(int)
{}
